# The screens' page-runner check: the program's own screens pass (with the
# listed fromJson files still calling it); a planted screen that starts its
# own task, holds a QPointer in a coroutine, makes its own F5 shortcut or
# reads JSON into a model is refused, naming the file and line; a listed
# exception that no longer calls fromJson is refused in the strict run.
#
#   cmake -DCHECKER=<check_screen_rules.cmake> -DSOURCE=<src/app> -DWORK=<scratch folder>
#         -P check_screen_rules_test.cmake

set(failures 0)

function(run_checker root strict)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DSTRICT=${strict} -P ${CHECKER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(checker_rc ${rc} PARENT_SCOPE)
  set(checker_text "${text}" PARENT_SCOPE)
endfunction()

# A sound screen: a flow through its runner, a QPointer outside any
# coroutine, F5 through the shared helper, words in comments.
function(plant_sound root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/screens/a/page.cpp"
    "#include \"widgets/page_work.h\"\n"
    "QCoro::Task<> Page::flow()\n{\n    // startTask( and QPointer<Page> in a comment\n"
    "    const bool yes = co_await m_work->ask(dialog);\n    if (!yes)\n        co_return;\n}\n"
    "void Page::start()\n{\n    QPointer<QDialog> sheet(dialog);\n    m_work->flow(flow());\n"
    "    reloadOnF5(this, [this] { load(); });\n}\n")
  file(WRITE "${root}/widgets/page_work.cpp" "void PageWork::run() { startTask(finish()); }\n")
endfunction()

function(expect_refused name text expected)
  set(root "${WORK}/${name}")
  plant_sound("${root}")
  file(APPEND "${root}/screens/a/page.cpp" "${text}")
  run_checker("${root}" OFF)
  string(FIND "${checker_text}" "${expected}" at)
  if(checker_rc EQUAL 0 OR at EQUAL -1)
    message("FAIL ${name}: expected a refusal naming '${expected}', got rc=${checker_rc}: ${checker_text}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  else()
    message("PASS ${name}")
  endif()
endfunction()

plant_sound("${WORK}/sound")
run_checker("${WORK}/sound" OFF)
if(NOT checker_rc EQUAL 0)
  message("FAIL sound tree refused: ${checker_text}")
  math(EXPR failures "${failures} + 1")
else()
  message("PASS sound tree")
endif()

run_checker("${SOURCE}" ON)
if(NOT checker_rc EQUAL 0)
  message("FAIL the program's screens: ${checker_text}")
  math(EXPR failures "${failures} + 1")
else()
  message("PASS the program's screens")
endif()

expect_refused(start_task "void Page::go()\n{\n    startTask(flow(), this);\n}\n"
  "screens/a/page.cpp:17: startTask")
expect_refused(pointer_in_coroutine
  "QCoro::Task<> Page::other()\n{\n    QPointer<Page> self(this);\n    co_await m_work->step(load());\n}\n"
  "screens/a/page.cpp:17: QPointer in a coroutine")
expect_refused(refresh_key "void Page::keys()\n{\n    new QShortcut(QKeySequence::Refresh, this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(key_f5 "void Page::keys()\n{\n    new QShortcut(QKeySequence(Qt::Key_F5), this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(from_json "void Page::read(const QJsonObject &o)\n{\n    auto m = Model::fromJson(o);\n}\n"
  "screens/a/page.cpp:17: fromJson")

# A listed exception that no longer reads JSON: refused when strict only.
set(root "${WORK}/stale_exception")
plant_sound("${root}")
file(WRITE "${root}/screens/fm/baza_proprie_screen.cpp" "void f() {}\n")
run_checker("${root}" OFF)
if(NOT checker_rc EQUAL 0)
  message("FAIL stale exception refused by the build's run: ${checker_text}")
  math(EXPR failures "${failures} + 1")
endif()
run_checker("${root}" ON)
string(FIND "${checker_text}" "screens/fm/baza_proprie_screen.cpp: no longer calls fromJson" at)
if(checker_rc EQUAL 0 OR at EQUAL -1)
  message("FAIL stale exception kept: rc=${checker_rc}: ${checker_text}")
  math(EXPR failures "${failures} + 1")
else()
  message("PASS stale exception")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} screen rule check case(s) failed")
endif()
