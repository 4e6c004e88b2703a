# Refuses a service that answers JSON: a public member function of a
# service class (a class or struct under ROOT/services whose name ends in
# Service or ServiceBase) whose return type holds QJsonObject, QJsonArray,
# QJsonDocument or QJsonValue (QCoro::Task<QJsonObject>, QList<QJsonObject>,
# std::optional<QJsonArray>, ...). Services answer models, files and
# counts; a reply read as sent stays in a private or protected member, read
# only by the calls that answer the model (run with the layer check, beside
# the compiler, before any program links, and as the CTest
# check_service_returns_typed).
#
#   cmake -DROOT=<source root, e.g. src/app> -P check_service_returns.cmake
#
# Read in the headers under ROOT/services, comments aside: a member
# declared in a public section of a service class (a struct's members are
# public until a label says otherwise), its return type on its line or on
# the line before its name, and a conversion to one of these types
# (operator QJsonObject). Parameters of these types, data members and
# inline bodies are not read; functions outside a class (the builders of a
# request's body beside a service) are not service members. The classes
# still allowed are listed in class_exceptions below, each with its reason.

# Empty lines stay list elements, so line numbers hold.
cmake_policy(SET CMP0007 NEW)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_service_returns: pass -DROOT=<source root>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/check_lines.cmake)

# Service classes allowed to answer JSON publicly, "file|class|why".
set(class_exceptions
  "services/contracte/api_service.h|ApiService|the contracts module's own transport, which hands its reply envelopes to ModuleServiceBase and ContracteAdminService only, while the module's services answer models")

# Answers in `output` whether the class `name` of `header` is listed in
# class_exceptions.
function(listed_class header name output)
  set(excepted OFF)
  foreach(exception IN LISTS class_exceptions)
    string(REPLACE "|" ";" parts "${exception}")
    list(GET parts 0 file)
    list(GET parts 1 class)
    if(header STREQUAL file AND name STREQUAL class)
      set(excepted ON)
    endif()
  endforeach()
  set(${output} ${excepted} PARENT_SCOPE)
endfunction()

set(json_type "(^|[^a-zA-Z0-9_])QJson(Object|Array|Document|Value)([^a-zA-Z0-9_]|$)")
# The type, then a name and its "(", the line's first (the type is no
# parameter's), or a conversion operator to it.
set(declaration "^([^(]*[^a-zA-Z0-9_(])?QJson(Object|Array|Document|Value)([^a-zA-Z0-9_(][^(]*)?[^a-zA-Z0-9_:~(][a-zA-Z_][a-zA-Z0-9_]*[ \t]*\\(|operator[ \t]+QJson(Object|Array|Document|Value)[ \t]*\\(")
# A return type alone on its line (no "(", ";", "{" or "}"), its name on the
# next line.
set(type_alone "${json_type}[^(;{}]*$")
set(name_first "^[ \t]*[a-zA-Z_][a-zA-Z0-9_]*[ \t]*\\(")
set(class_head "^[ \t]*(template[ \t]*<[^>]*>[ \t]*)?(class|struct)[ \t]+([a-zA-Z_][a-zA-Z0-9_]*)([^;]*)$")
set(rule_text "a service's public member answers JSON (answer a model; read the reply in a private member)")

file(GLOB_RECURSE headers RELATIVE "${ROOT}" "${ROOT}/services/*.h")
list(SORT headers)
set(problems "")
set(count 0)
set(classes 0)
foreach(header IN LISTS headers)
  read_lines("${ROOT}/${header}" raw)
  strip_comments(raw lines)
  # One entry per open brace: "public" or "private" for a service class's
  # body in that section, "other" for any other brace (a namespace, another
  # class, an inline body).
  set(scopes "")
  set(pending "")
  set(type_line "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Texts and characters hold no brace that counts.
    string(REGEX REPLACE "\"[^\"]*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "'[^']*'" "''" code "${code}")
    math(EXPR at "${number} - 1")
    list(GET raw ${at} shown)
    string(STRIP "${shown}" shown)
    # A class's head (a declaration ahead, "class X;", is none; ";" reads
    # as ",").
    if(NOT code MATCHES "^[ \t]*(friend|enum)[ \t]|^[ \t]*(class|struct)[ \t]+[a-zA-Z0-9_]+[ \t]*,[ \t]*$"
       AND code MATCHES "${class_head}")
      set(name "${CMAKE_MATCH_3}")
      set(kind "${CMAKE_MATCH_2}")
      set(pending "other")
      if(name MATCHES "Service(Base)?$")
        set(pending "private")
        if(kind STREQUAL "struct")
          set(pending "public")
        endif()
        listed_class("${header}" "${name}" excepted)
        if(excepted)
          set(pending "other")
        else()
          math(EXPR classes "${classes} + 1")
        endif()
      endif()
    endif()
    set(scope "")
    if(scopes)
      list(GET scopes -1 scope)
    endif()
    if(NOT scope STREQUAL "other" AND NOT scope STREQUAL ""
       AND code MATCHES "^[ \t]*(public|private|protected)[ \t]*:")
      set(label "${CMAKE_MATCH_1}")
      if(label STREQUAL "protected")
        set(label "private")
      endif()
      list(POP_BACK scopes)
      list(APPEND scopes "${label}")
      set(scope "${label}")
    endif()
    if(scope STREQUAL "public")
      if(code MATCHES "${declaration}")
        string(APPEND problems "  ${header}:${number}: ${rule_text}: ${shown}\n")
        math(EXPR count "${count} + 1")
      elseif(type_line AND code MATCHES "${name_first}")
        string(APPEND problems "  ${header}:${type_line}: ${rule_text}: ${type_shown} ${shown}\n")
        math(EXPR count "${count} + 1")
      endif()
    endif()
    set(type_line "")
    if(scope STREQUAL "public" AND code MATCHES "${type_alone}")
      set(type_line ${number})
      set(type_shown "${shown}")
    endif()
    string(REGEX MATCHALL "[{}]" braces "${code}")
    foreach(brace IN LISTS braces)
      if(brace STREQUAL "{")
        if(pending)
          list(APPEND scopes "${pending}")
          set(pending "")
        else()
          list(APPEND scopes "other")
        endif()
      elseif(scopes)
        list(POP_BACK scopes)
      endif()
    endforeach()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "check_service_returns: ${count} public service member(s) answer JSON "
                      "(services answer models; a reply read as sent stays private):\n${problems}")
endif()
message(STATUS "Service returns typed: ${classes} service classes answer no JSON publicly")
