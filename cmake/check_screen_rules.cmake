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
#   co_return or co_yield), in any form (QPointer<T> p(x), QPointer p(x),
#   QPointer(x)), and a member QPointer (declared in the file's header)
#   tested there: a flow awaits through PageWork::step, stepBusy and ask,
#   which stop it when the page closes.
# - a QPointer to the object itself (QPointer<T> p(this), QPointer(this)):
#   the page runner runs a follow-up only while its page lives.
# - a failure prefix added by hand, "Eroare: " or any other "Eroare …: "
#   (or "Eroare …:" and a new line; backslashes are read as "/")
#   ("Eroare: " + text, "Eroare ștergere: " + text, "Eroare: %1".arg,
#   failureAfter("Eroare import: ", text)): PageWork::write (WriteTexts),
#   showFailure and the failure forms show a failure after its prefix.
#   The texts left are listed in prefix_exceptions below, each with its
#   reason.
# - a hand F5 shortcut (QKeySequence::Refresh, Qt::Key_F5): reloadOnF5 or
#   PageBar::addRefresh (widgets/page_bar.h).
# - a date parsed by hand (QDate/QDateTime/QTime::fromString, a toDate,
#   toDateTime or toTime call): json::parseIsoDate, parseIsoMoment and
#   parseDayFirstDate (core/json.h) or the models read dates.
# - a navigator looked up (navigator(), pushPage(), or its header
#   core/navigator.h included: AppContext::push, go and pop reach it).
# - a model read from JSON (fromJson(, listFromJson(, listFromReply( ...):
#   services answer models; a screen never reads JSON into one.
# - JSON in a screen at all: a QJson* type (QJsonObject, QJsonArray,
#   QJsonValue, QJsonDocument, ...), a value read through core/json.h
#   (json::textOf, objectOf, arrayOf, optionalText, toInt, ...) or a reply
#   read through core/envelope.h (envelope::statusMessage of an HttpError
#   aside). Services answer models and raise refusals; a screen shows them.
#   A file listed in json_exceptions below, with its reason, may hold JSON
#   (none does now).

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_screen_rules: pass -DROOT=<source root>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# Screens allowed to hold JSON, "file|reason": none now; none joins the list
# without a reason.
set(json_exceptions
)

set(json_rule "QJson[A-Za-z]+|json::(textOf|objectOf|arrayOf|optionalText|to[A-Z][A-Za-z0-9]*|isTrue|isNumberOne)[ \t]*\\(|envelope::(is|message|whole|flag|raise|object|list|has|created|error|refusal)")
set(json_text "JSON in a screen (the service answers a model; core/json.h and core/envelope.h stay out of screens)")

set(rules
  "startTask[ \t]*\\("
  "QPointer[ \t]*(<[^;]*>)?[ \t]*([a-zA-Z_][a-zA-Z0-9_]*)?[ \t]*[({=][ \t]*this[ \t]*[)};]"
  "\"Eroare[^\"]*:( |/n)(%1)?\"[a-zA-Z0-9_]*[ \t]*\\)?[ \t]*(\\+|\\.arg[ \t]*\\()|failureAfter[ \t]*\\([^,]*\"Eroare[^\"]*:( |/n)\""
  "QKeySequence::Refresh|Qt::Key_F5([^0-9]|$)"
  "([fF]romJson|FromReply)[ \t]*\\("
  "(navigator|pushPage)[ \t]*\\(|\"core/navigator\\.h\""
  "(QDate|QDateTime|QTime)[ \t]*::[ \t]*fromString|\\.to(Date|DateTime|Time)[ \t]*\\(")
set(rule_texts
  "startTask (run the work through the page's PageWork: load, write, run, flow)"
  "a QPointer to itself (the page runner follows a task up only while its page lives)"
  "a failure prefix added by hand (PageWork::write's WriteTexts, showFailure or the failure form)"
  "hand F5 shortcut (reloadOnF5 or PageBar::addRefresh)"
  "a model read from JSON (the service answers the model)"
  "a navigator lookup (AppContext::push, go, pop)"
  "a date parsed by hand (json::parseIsoDate, parseIsoMoment, parseDayFirstDate or the model)")

# Where an "Eroare …: " prefix is still put before a text by hand: file, a
# pattern of the line, and why.
set(prefix_exceptions
  "screens/lucrari/lucrare_table_model.cpp|parts <<|a cell's check text, no request"
  "screens/lucrari/lucrare_grid.cpp|setAccessibleDescription|the cell's check text read out, no request"
  "screens/fm/adauga_document_dialog.cpp|State|a search's state written in place in the dialog's label"
  "screens/fm/date_unitate_dialog.cpp|m_error->setText|the dialog's own error line, which keeps the dialog open with what was typed"
  "screens/cadre/diriginte_catalog_tab.cpp|adresa PDF-ului|a local check of the PDF's address, no request"
  "screens/teste/rezultate_lansare_screen.cpp|errorString|a local file that could not be deleted, no request"
  "screens/cadre/diriginte_carnet_tab.cpp|Eroare PDF: |a record book's PDF made here failed, no request (the tab has no page runner)"
  "screens/update/update_screen.cpp|Eroare la descărcare:|the update page's own failure line, shown in its body under the download")
set(prefix_rule_index 2)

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
  # The member QPointers the file's header declares.
  set(members "")
  string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
  if(NOT header STREQUAL source AND EXISTS "${ROOT}/${header}")
    file(STRINGS "${ROOT}/${header}" declared REGEX "QPointer[ \t]*<[^;]*>[ \t]*m_[a-zA-Z0-9_]+")
    foreach(declaration IN LISTS declared)
      string(REGEX MATCH "m_[a-zA-Z0-9_]+" member "${declaration}")
      list(APPEND members "${member}")
    endforeach()
  endif()
  # if (m_x), if (!m_x), !m_x, m_x && ..., ... || m_x, m_x ? ..., m_x == ...
  set(member_tests "")
  if(members)
    list(JOIN members "|" names)
    list(APPEND member_tests
      "(if|while)[ \t]*\\([ \t]*!?[ \t]*(${names})[ \t]*\\)"
      "![ \t]*(${names})([^a-zA-Z0-9_]|$)"
      "(^|[^a-zA-Z0-9_>.])(${names})[ \t]*(&&|\\|\\||\\?|[!=]=)"
      "(&&|\\|\\|)[ \t]*(${names})([^a-zA-Z0-9_]|$)")
  endif()
  set(json_allowed OFF)
  foreach(exception IN LISTS json_exceptions)
    string(REGEX REPLACE "\\|.*$" "" excepted "${exception}")
    if(source STREQUAL excepted)
      set(json_allowed ON)
    endif()
  endforeach()
  set(number 0)
  set(coroutine OFF)
  set(pointers "")
  set(tested "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(STRIP "${line}" shown)
    set(index 0)
    foreach(rule IN LISTS rules)
      set(excepted OFF)
      if(index EQUAL prefix_rule_index AND code MATCHES "${rule}")
        foreach(exception IN LISTS prefix_exceptions)
          string(REPLACE "|" ";" parts "${exception}")
          list(GET parts 0 file)
          list(GET parts 1 pattern)
          if(source STREQUAL file AND code MATCHES "${pattern}")
            set(excepted ON)
          endif()
        endforeach()
      endif()
      if(NOT excepted AND code MATCHES "${rule}")
        list(GET rule_texts ${index} text)
        string(APPEND problems "  ${source}:${number}: ${text}: ${shown}\n")
        math(EXPR count "${count} + 1")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    if(NOT json_allowed AND code MATCHES "${json_rule}")
      string(APPEND problems "  ${source}:${number}: ${json_text}: ${shown}\n")
      math(EXPR count "${count} + 1")
    endif()
    # A top-level function ends at a closing brace in the first column.
    if(code MATCHES "(^|[^a-zA-Z0-9_])co_(await|return|yield)([^a-zA-Z0-9_]|$)")
      set(coroutine ON)
    endif()
    if(code MATCHES "QPointer[ \t]*[<(]|QPointer[ \t]+[a-zA-Z_]")
      list(APPEND pointers "${number}")
    endif()
    foreach(test IN LISTS member_tests)
      if(code MATCHES "${test}")
        list(APPEND tested "${number}")
        break()
      endif()
    endforeach()
    if(code MATCHES "^}")
      if(coroutine AND pointers)
        foreach(at IN LISTS pointers)
          string(APPEND problems "  ${source}:${at}: QPointer in a coroutine (await through "
                                 "PageWork::step, stepBusy or ask, which stop the flow when the page closes)\n")
          math(EXPR count "${count} + 1")
        endforeach()
      endif()
      if(coroutine AND tested)
        foreach(at IN LISTS tested)
          string(APPEND problems "  ${source}:${at}: a member QPointer tested in a coroutine (await through "
                                 "PageWork::step, stepBusy or ask, which stop the flow when the page closes)\n")
          math(EXPR count "${count} + 1")
        endforeach()
      endif()
      set(coroutine OFF)
      set(pointers "")
      set(tested "")
    endif()
  endforeach()
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "check_screen_rules: ${count} problem(s) in the screens "
                      "(the page runner, widgets/page_work.h, and the shared widgets do this work):\n${problems}")
endif()
list(LENGTH sources checked)
message(STATUS "Screen rules kept: ${checked} screen files leave their work to the page runner")
