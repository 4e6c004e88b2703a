# Refuses, in the screens, what the page runner, the shared widgets and the
# services do for them (run with the layer check, beside the compiler,
# before any program links, and as the CTest
# check_screen_rules_follow_the_page_runner).
#
#   cmake -DROOT=<source root, e.g. src/app> -P check_screen_rules.cmake
#
# Refused under ROOT/screens (comments aside: "//" to the end of a line and
# "/* ... */", on one line or over several):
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
#   reason. A prefix put on a task (withFailurePrefix(, core/async.h) is
#   refused too, whatever it holds: a load says its own prefix through
#   LoadTexts::failurePrefix, a form through its failurePrefix.
#   A prefix held in a variable or constant (kEroare = "Eroare la salvare: ",
#   declared in the file or its header) counts as its text: refused where it
#   is put before a text (kEroare + text, kEroare.arg(, failureAfter(kEroare,
#   ...)), allowed where it is handed to the runner.
# - a hand F5 shortcut (QKeySequence::Refresh, Qt::Key_F5, Qt::Key_Refresh,
#   or the key written as a text, "F5", "Ctrl+F5"): reloadOnF5 or
#   PageBar::addRefresh (widgets/pages/page_bar.h).
# - a date parsed by hand (QDate/QDateTime/QTime::fromString, a toDate,
#   toDateTime or toTime call, through "." or "->"): json::parseIsoDate,
#   parseIsoMoment and parseDayFirstDate (core/json.h) or the models read
#   dates.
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
# - a write built by hand around run: a run( or runBusy( whose task (the
#   rest of its line, or the next line when the call's line ends at its
#   "(") takes a writer<...>(). PageWork::write and writeSaying show the
#   write's texts and follow it with the page's success form; a partial
#   result is raised from a member coroutine awaiting PageWork::step. The
#   runs left are listed in run_write_exceptions below, each with its
#   reason.
# - a calendar of its own (QCalendarWidget): a day is chosen in the one
#   pickDate dialog (widgets/forms/date_time_picker.h), in Romanian, its calendar
#   named, Return on a day taking it.
# - the keyboard held or moved along by hand (clearFocus(, a window's
#   setFocus(, focusNextChild(, focusPreviousChild(, focusNextPrevChild():
#   while a page works the keyboard waits on its window for the control that
#   started the work and comes back to it, or to what replaced it, never to a
#   way out (installKeyboardKeeper, widgets/behaviour/keyboard_keeper.h).
#   The places left are listed in keyboard_exceptions below, each with its
#   reason.
# - a button's words swapped for a busy text by hand (button->setText( with
#   a text ending in "..." or "…", the button declared in the file or its
#   header as a QPushButton, QToolButton or QAbstractButton, or made there as
#   one) where the file never hands that button to setButtonBusy: a button
#   that shows its work does so through the one busy look
#   (widgets/forms/busy_button.h: its words read on the deepened grey, a
#   turning indicator, read busy in the tree).

# Empty lines stay list elements (list(GET) counts them), so line numbers
# hold.
cmake_policy(SET CMP0007 NEW)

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
  "QKeySequence::Refresh|Qt::Key_(F5([^0-9]|$)|Refresh)|\"([A-Za-z]+[+])*[Ff]5\""
  "([fF]romJson|FromReply)[ \t]*\\("
  "(navigator|pushPage)[ \t]*\\(|\"core/navigator\\.h\""
  "(QDate|QDateTime|QTime)[ \t]*::[ \t]*fromString|(\\.|->)[ \t]*to(Date|DateTime|Time)[ \t]*\\("
  "withFailurePrefix[ \t]*\\("
  "QCalendarWidget"
  "clearFocus[ \t]*\\(|window[ \t]*\\([ \t]*\\)[ \t]*->[ \t]*setFocus[ \t]*\\(|focus(Next|Previous|NextPrev)Child[ \t]*\\(")
set(rule_texts
  "startTask (run the work through the page's PageWork: load, write, run, flow)"
  "a QPointer to itself (the page runner follows a task up only while its page lives)"
  "a failure prefix added by hand (PageWork::write's WriteTexts, showFailure or the failure form)"
  "hand F5 shortcut (reloadOnF5 or PageBar::addRefresh)"
  "a model read from JSON (the service answers the model)"
  "a navigator lookup (AppContext::push, go, pop)"
  "a date parsed by hand (json::parseIsoDate, parseIsoMoment, parseDayFirstDate or the model)"
  "a failure prefix put on a task (LoadTexts::failurePrefix, the form's failurePrefix or WriteTexts)"
  "a calendar of its own (pickDate, widgets/forms/date_time_picker.h)"
  "the keyboard held or moved along by hand (the keyboard's keeper, widgets/behaviour/keyboard_keeper.h)")

# Where an "Eroare …: " prefix is still put before a text by hand: file, a
# pattern of the line, and why.
set(prefix_exceptions
  "screens/lucrari/lucrare_table_model.cpp|parts <<|a cell's check text, no request"
  "screens/lucrari/lucrare_grid.cpp|setAccessibleDescription|the cell's check text read out, no request"
  "screens/fm/adauga_document_dialog.cpp|State|a search's state written in place in the dialog's label"
  "screens/fm/date_unitate_dialog.cpp|m_error->setText|the dialog's own error line, which keeps the dialog open with what was typed"
  "screens/cadre/diriginte_catalog_tab.cpp|adresa PDF-ului|a local check of the PDF's address, no request"
  "screens/teste/rezultate_lansare_screen.cpp|errorString|a local file that could not be deleted, no request"
  "screens/update/update_screen.cpp|Eroare la descărcare:|the update page's own failure line, shown in its body under the download")
set(prefix_rule_index 2)

# Where the keyboard is still moved along by hand: file, a pattern of the
# line, and why.
set(keyboard_exceptions
  "screens/lucrari/lucrare_grid.cpp|QWidget::focusNextPrevChild|Tab in the grid's cell editor goes to the next cell, as the view's own Tab does")
set(keyboard_rule_index 9)

# A text set on a named control that ends in "..." or "…" ("Se creează...",
# "Generez..."): the control's name is the regex's second group.
set(busy_text_rule "(^|[^a-zA-Z0-9_])([a-zA-Z_][a-zA-Z0-9_]*)[ \t]*->[ \t]*setText[ \t]*\\(.*\"[^\"]*(\\.\\.\\.|…)\"")
set(busy_text_text "a button's words swapped for a busy text by hand (setButtonBusy, widgets/forms/busy_button.h: the busy look, its indicator, read busy)")

# Answers in `output` whether `name` is a button in the lines of `path`:
# declared as a pointer to one, or made as one (new QPushButton, a
# ...Button( helper).
function(names_a_button path name output)
  set(found OFF)
  if(EXISTS "${path}")
    file(STRINGS "${path}" lines REGEX "${name}")
    foreach(line IN LISTS lines)
      if(line MATCHES "Q(Push|Tool|Abstract)Button[ \t]*\\*[ \t]*(const[ \t]+)?${name}([^a-zA-Z0-9_]|$)"
         OR line MATCHES "(^|[^a-zA-Z0-9_])${name}[ \t]*(=|\\()[ \t]*(new[ \t]+Q[A-Za-z]*Button|[a-zA-Z_:]*[Bb]utton[ \t]*\\()")
        set(found ON)
      endif()
    endforeach()
  endif()
  set(${output} ${found} PARENT_SCOPE)
endfunction()

# A run( or runBusy( call (template arguments hold no "("): the rest of the
# line after its "(" is the regex's fourth group.
set(run_rule "(^|[^a-zA-Z0-9_])run(Busy)?[ \t]*(<[^(;]*>)?[ \t]*\\((.*)$")
set(writer_rule "writer[ \t]*<")
set(run_write_text "a write built by hand around run (PageWork::write or writeSaying; a partial result raised from a member coroutine through PageWork::step)")
# The writes still run by hand, "file|pattern of the run's line|why": none
# of them is a success snack bar and a reload.
set(run_write_exceptions
  "screens/lucrari/lucrare_detail_screen.cpp|run<LucrareSaveOutcome>|the save queue, which closes the page or opens an error dialog"
  "screens/fm/date_unitate_dialog.cpp|run<DateUnitateSalvate>|the dialog's own success and error lines, which keep it open with what was typed"
  "screens/contracte/clienti_screen.cpp|runBusy<SyncCadreOutcome>|the staff synchronisation's counts, shown in a result dialog"
  "screens/contracte/word_edit_cycle.cpp|run<Saved>|the edit dialog's saved label, and a bare red snack bar on failure (its writer is taken inside the target's upload)")

# Answers in `output` whether the line `code` of `source` is one of the
# exceptions of the list named `exceptions` ("file|pattern of the line|why").
function(listed exceptions source code output)
  set(excepted OFF)
  foreach(exception IN LISTS ${exceptions})
    string(REPLACE "|" ";" parts "${exception}")
    list(GET parts 0 file)
    list(GET parts 1 pattern)
    if(source STREQUAL file AND code MATCHES "${pattern}")
      set(excepted ON)
    endif()
  endforeach()
  set(${output} ${excepted} PARENT_SCOPE)
endfunction()

# A variable or constant that holds an "Eroare …: " prefix: assigned one
# (name = "Eroare …: ", name = QStringLiteral("Eroare …: ")) or declared with
# one (QString name("Eroare …: "), char name() = ...). The name is the
# regex's second group.
set(prefix_literal "(QStringLiteral|QString|QLatin1String|QStringView|u8?)?[ \t]*[({]?[ \t]*\"Eroare[^\"]*:( |/n)(%1)?\"")
set(prefix_holders
  "(^|[^a-zA-Z0-9_])([a-zA-Z_][a-zA-Z0-9_]*)(\\(\\))?[ \t]*=[ \t]*${prefix_literal}"
  "(QString|QLatin1String|QStringView|auto|char)[ \t]*[&*]?[ \t]+(const[ \t]+)?([a-zA-Z_][a-zA-Z0-9_]*)(\\(\\))?[ \t]*[({][ \t]*${prefix_literal}")
set(prefix_holder_groups 2 3)
set(held_text "a failure prefix added by hand through a name that holds it (PageWork::write's WriteTexts, showFailure or the failure form)")

include(${CMAKE_CURRENT_LIST_DIR}/check_lines.cmake)

# The names that hold a failure prefix in the file at path (only its lines
# with such a text are read, their comments left out).
function(prefix_holder_names path output)
  set(names "")
  file(STRINGS "${path}" candidates REGEX "\"Eroare[^\"]*:( |\\\\n)(%1)?\"")
  foreach(line IN LISTS candidates)
    string(REPLACE "\\" "/" line "${line}")
    string(REGEX REPLACE "/[*].*[*]/" " " line "${line}")
    string(REGEX REPLACE "//.*$" "" line "${line}")
    set(index 0)
    foreach(holder IN LISTS prefix_holders)
      if(line MATCHES "${holder}")
        list(GET prefix_holder_groups ${index} group)
        list(APPEND names "${CMAKE_MATCH_${group}}")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set(${output} "${names}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/screens/*.h" "${ROOT}/screens/*.cpp")
list(SORT sources)
set(problems "")
set(count 0)
foreach(source IN LISTS sources)
  read_lines("${ROOT}/${source}" raw)
  # Block comments are taken out line by line only where there are any.
  string(FIND "${raw}" "/*" block)
  if(block EQUAL -1)
    set(blocks OFF)
    set(lines "${raw}")
  else()
    set(blocks ON)
    strip_comments(raw lines)
  endif()
  # The names that hold a failure prefix, here or in the file's header.
  prefix_holder_names("${ROOT}/${source}" holders)
  # The member QPointers the file's header declares.
  set(members "")
  string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
  if(NOT header STREQUAL source AND EXISTS "${ROOT}/${header}")
    prefix_holder_names("${ROOT}/${header}" header_holders)
    list(APPEND holders ${header_holders})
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
  # name + text, name.arg(, failureAfter(name, ...): the prefix put by hand.
  set(held_rule "")
  if(holders)
    list(REMOVE_DUPLICATES holders)
    list(JOIN holders "|" names)
    set(held_rule "(^|[^a-zA-Z0-9_.>])(${names})[ \t]*\\)?[ \t]*(\\+|\\.arg[ \t]*\\()|failureAfter[ \t]*\\([ \t]*(${names})[ \t]*,")
  endif()
  set(json_allowed OFF)
  foreach(exception IN LISTS json_exceptions)
    string(REGEX REPLACE "\\|.*$" "" excepted "${exception}")
    if(source STREQUAL excepted)
      set(json_allowed ON)
    endif()
  endforeach()
  set(busy_texts "")
  set(busied "")
  set(number 0)
  set(run_waiting "")
  set(coroutine OFF)
  set(pointers "")
  set(tested "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(blocks)
      set(code "${line}")
      math(EXPR at "${number} - 1")
      list(GET raw ${at} shown)
    else()
      string(REGEX REPLACE "//.*$" "" code "${line}")
      set(shown "${line}")
    endif()
    string(STRIP "${shown}" shown)
    set(index 0)
    foreach(rule IN LISTS rules)
      set(excepted OFF)
      if(index EQUAL prefix_rule_index AND code MATCHES "${rule}")
        listed(prefix_exceptions "${source}" "${code}" excepted)
      endif()
      if(index EQUAL keyboard_rule_index AND code MATCHES "${rule}")
        listed(keyboard_exceptions "${source}" "${code}" excepted)
      endif()
      if(NOT excepted AND code MATCHES "${rule}")
        list(GET rule_texts ${index} text)
        string(APPEND problems "  ${source}:${number}: ${text}: ${shown}\n")
        math(EXPR count "${count} + 1")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    if(held_rule AND code MATCHES "${held_rule}")
      listed(prefix_exceptions "${source}" "${code}" excepted)
      if(NOT excepted)
        string(APPEND problems "  ${source}:${number}: ${held_text}: ${shown}\n")
        math(EXPR count "${count} + 1")
      endif()
    endif()
    # The task of a run whose call ended at its "(" on the line before.
    if(run_waiting)
      if(code MATCHES "${writer_rule}")
        listed(run_write_exceptions "${source}" "${run_waiting_call}" excepted)
        if(NOT excepted)
          string(APPEND problems "  ${source}:${run_waiting}: ${run_write_text}: ${run_waiting_shown}\n")
          math(EXPR count "${count} + 1")
        endif()
      endif()
      set(run_waiting "")
    endif()
    if(code MATCHES "${run_rule}")
      string(STRIP "${CMAKE_MATCH_4}" task)
      if(task STREQUAL "")
        set(run_waiting ${number})
        set(run_waiting_call "${code}")
        set(run_waiting_shown "${shown}")
      elseif(task MATCHES "${writer_rule}")
        listed(run_write_exceptions "${source}" "${code}" excepted)
        if(NOT excepted)
          string(APPEND problems "  ${source}:${number}: ${run_write_text}: ${shown}\n")
          math(EXPR count "${count} + 1")
        endif()
      endif()
    endif()
    if(NOT json_allowed AND code MATCHES "${json_rule}")
      string(APPEND problems "  ${source}:${number}: ${json_text}: ${shown}\n")
      math(EXPR count "${count} + 1")
    endif()
    if(code MATCHES "${busy_text_rule}")
      list(APPEND busy_texts "${number}|${CMAKE_MATCH_2}")
    endif()
    if(code MATCHES "setButtonBusy[ \t]*\\([^,]*[^a-zA-Z0-9_]([a-zA-Z_][a-zA-Z0-9_]*)[ \t]*,|setButtonBusy[ \t]*\\([ \t]*([a-zA-Z_][a-zA-Z0-9_]*)[ \t]*,")
      list(APPEND busied "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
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
  # A busy text on a button the file never makes busy.
  foreach(candidate IN LISTS busy_texts)
    string(REPLACE "|" ";" parts "${candidate}")
    list(GET parts 0 at)
    list(GET parts 1 name)
    list(FIND busied "${name}" made_busy)
    if(made_busy EQUAL -1)
      names_a_button("${ROOT}/${source}" "${name}" button)
      if(NOT button AND NOT header STREQUAL source)
        names_a_button("${ROOT}/${header}" "${name}" button)
      endif()
      if(button)
        math(EXPR index "${at} - 1")
        list(GET raw ${index} shown)
        string(STRIP "${shown}" shown)
        string(APPEND problems "  ${source}:${at}: ${busy_text_text}: ${shown}\n")
        math(EXPR count "${count} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "check_screen_rules: ${count} problem(s) in the screens "
                      "(the page runner, widgets/forms/page_work.h, and the shared widgets do this work):\n${problems}")
endif()
list(LENGTH sources checked)
message(STATUS "Screen rules kept: ${checked} screen files leave their work to the page runner")
