# Refuses a read of the reply envelope's own keys outside core/: whether a
# reply succeeded and which message it carries are read by core/envelope.h
# only (and core/errors.h's serverMessage), so every area follows the same
# rules.
#
#   cmake -DROOT=<source root, e.g. src/app> -P check_reply_readers.cmake
#
# Refused under ROOT, outside ROOT/core: reading the key "success", "error"
# or "message" of a JSON object (.value, .contains, .take, .find,
# .constFind, [..]), and a named constant holding one of these keys (a read
# through a name). Writing the keys (a request body, a reply of the fake
# back end) stays allowed. (`mesaj` is left out: records carry it as a field
# of their own; a reply's is read through envelope::mesajValue. A model read
# from JSON in a screen is refused by check_screen_rules.cmake.)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_reply_readers: pass -DROOT=<source root>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(key "\"(success|error|message)\"")
set(wrapper "(QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)[ \t]*[({][ \t]*")
set(patterns
  "(\\.|->)(value|contains|take|find|constFind|subscript)[ \t]*\\([ \t]*(${wrapper}|u)?${key}"
  "=[ \t]*${wrapper}${key}")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(SORT sources)
set(problems "")
set(count 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^core/")
    continue()
  endif()
  # One list element per line: the characters a CMake list treats
  # specially are replaced first; a subscript reads as a call.
  file(READ "${ROOT}/${source}" content)
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" ".subscript(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*(#|//)") # preprocessor lines and comments
      continue()
    endif()
    foreach(pattern IN LISTS patterns)
      if(line MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        string(REPLACE ".subscript(" "[" shown "${shown}")
        string(APPEND problems "  ${source}:${number}: ${shown}\n")
        math(EXPR count "${count} + 1")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "check_reply_readers: ${count} read(s) of a reply's success, error or message outside core/ "
                      "(use core/envelope.h):\n${problems}")
endif()
