# Refuses, in the screens, what the page runner, the shared widgets and the
# services do for them (run with the layer check, before every library is
# built, and as the CTest check_screen_rules_follow_the_page_runner).
#
#   cmake -DROOT=<source root, e.g. src/app> -P check_screen_rules.cmake
#
# Refused under ROOT/screens (comments aside):
# - startTask( : a screen's work runs through its PageWork (load, write,
#   run, flow, ...), whose follow-ups run only while the page lives.
# - QPointer in a coroutine (a top-level function whose body holds co_await,
#   co_return or co_yield): a flow awaits through PageWork::step, stepBusy
#   and ask, which stop it when the page closes.
# - a hand F5 shortcut (QKeySequence::Refresh, Qt::Key_F5): reloadOnF5 or
#   PageBar::addRefresh (widgets/page_bar.h).
# - a date parsed by hand (QDate/QDateTime/QTime::fromString, a toDate,
#   toDateTime or toTime call): json::parseIsoDate, parseIsoMoment and
#   parseDayFirstDate (core/json.h) or the models read dates.
# - a navigator looked up (navigator(), pushPage(): AppContext::push, go and
#   pop reach it).
# - a model read from JSON (fromJson(, listFromJson(, listFromReply( ...):
#   services answer models; a screen never reads JSON into one.

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_screen_rules: pass -DROOT=<source root>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(rules
  "startTask[ \t]*\\("
  "QKeySequence::Refresh|Qt::Key_F5([^0-9]|$)"
  "([fF]romJson|FromReply)[ \t]*\\("
  "(navigator|pushPage)[ \t]*\\("
  "(QDate|QDateTime|QTime)[ \t]*::[ \t]*fromString|\\.to(Date|DateTime|Time)[ \t]*\\(")
set(rule_texts
  "startTask (run the work through the page's PageWork: load, write, run, flow)"
  "hand F5 shortcut (reloadOnF5 or PageBar::addRefresh)"
  "a model read from JSON (the service answers the model)"
  "a navigator lookup (AppContext::push, go, pop)"
  "a date parsed by hand (json::parseIsoDate, parseIsoMoment, parseDayFirstDate or the model)")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/screens/*.h" "${ROOT}/screens/*.cpp")
list(SORT sources)
set(problems "")
set(count 0)
foreach(source IN LISTS sources)
  # One list element per line: the characters a CMake list treats
  # specially are replaced first (none of them is looked for).
  file(READ "${ROOT}/${source}" content)
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  set(coroutine OFF)
  set(pointers "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(STRIP "${line}" shown)
    set(index 0)
    foreach(rule IN LISTS rules)
      if(code MATCHES "${rule}")
        list(GET rule_texts ${index} text)
        string(APPEND problems "  ${source}:${number}: ${text}: ${shown}\n")
        math(EXPR count "${count} + 1")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    # A top-level function ends at a closing brace in the first column.
    if(code MATCHES "(^|[^a-zA-Z0-9_])co_(await|return|yield)([^a-zA-Z0-9_]|$)")
      set(coroutine ON)
    endif()
    if(code MATCHES "QPointer[ \t]*<")
      list(APPEND pointers "${number}")
    endif()
    if(code MATCHES "^}")
      if(coroutine AND pointers)
        foreach(at IN LISTS pointers)
          string(APPEND problems "  ${source}:${at}: QPointer in a coroutine (await through "
                                 "PageWork::step, stepBusy or ask, which stop the flow when the page closes)\n")
          math(EXPR count "${count} + 1")
        endforeach()
      endif()
      set(coroutine OFF)
      set(pointers "")
    endif()
  endforeach()
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "check_screen_rules: ${count} problem(s) in the screens "
                      "(the page runner, widgets/page_work.h, and the shared widgets do this work):\n${problems}")
endif()
list(LENGTH sources checked)
message(STATUS "Screen rules kept: ${checked} screen files leave their work to the page runner")
