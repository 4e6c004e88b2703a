# The screens' page-runner check: the program's own screens pass; a planted
# screen that starts its own task, holds a QPointer in a coroutine (in any
# form, or tests a member one there), guards itself with a QPointer, makes
# its own F5 shortcut, reads JSON into a model, holds JSON at all (outside
# the check's named exceptions), builds a write by hand around run (outside
# the check's listed runs), looks the navigator up, parses a date or
# puts "Eroare: " before a failure by hand, builds its own calendar, or holds
# or moves the keyboard by hand (the keyboard's keeper does it), or swaps a
# button's words for a busy text without the busy look (setButtonBusy), is
# refused, naming the file and line; so is any other "Eroare …: " put before a text by hand, directly
# or through a name that holds it. Comments, "//" and "/* */", are not code.
#
#   cmake -DCHECKER=<check_screen_rules.cmake> -DSOURCE=<src/app> -DWORK=<scratch folder>
#         -P check_screen_rules_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/check_harness.cmake)

# A sound screen: a flow through its runner, a QPointer outside any
# coroutine, F5 through the shared helper, words in comments, a member
# QPointer handed to ask, a prefix handed to the runner.
function(plant_sound root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/screens/a/page.h"
    "class Page : public QWidget {\n    QPointer<QDialog> m_dialog;\n    QPointer<QWidget> m_other;\n};\n")
  file(WRITE "${root}/screens/a/page.cpp"
    "#include \"widgets/forms/page_work.h\"\n"
    "QCoro::Task<> Page::flow()\n{\n    // startTask( and QPointer<Page> in a comment\n"
    "    const bool yes = co_await m_work->ask(dialog);\n    if (!yes)\n        co_return;\n}\n"
    "void Page::start()\n{\n    QPointer<QDialog> sheet(dialog);\n    m_work->flow(flow(), QStringLiteral(\"Eroare: \"));\n"
    "    reloadOnF5(this, [this] { load(); });\n}\n")
  file(WRITE "${root}/widgets/forms/page_work.cpp" "void PageWork::run() { startTask(finish()); }\n")
endfunction()

function(expect_refused name text expected)
  set(root "${WORK}/${name}")
  plant_sound("${root}")
  file(APPEND "${root}/screens/a/page.cpp" "${text}")
  run_checker("${root}")
  judge_refusal("${name}" "${expected}")
endfunction()

plant_sound("${WORK}/sound")
expect_passes("sound tree" "${WORK}/sound")

expect_passes("the program's screens" "${SOURCE}")

expect_refused(start_task "void Page::go()\n{\n    startTask(flow(), this);\n}\n"
  "screens/a/page.cpp:17: startTask")
expect_refused(pointer_in_coroutine
  "QCoro::Task<> Page::other()\n{\n    QPointer<Page> self(this);\n    co_await m_work->step(load());\n}\n"
  "screens/a/page.cpp:17: QPointer in a coroutine")
expect_refused(pointer_deduced_in_coroutine
  "QCoro::Task<> Page::other()\n{\n    auto grid = QPointer(m_grid);\n    co_await m_work->step(load());\n}\n"
  "screens/a/page.cpp:17: QPointer in a coroutine")
expect_refused(member_pointer_tested_in_coroutine
  "QCoro::Task<> Page::other()\n{\n    co_await m_work->ask(m_dialog);\n    if (m_other)\n        m_other->hide();\n}\n"
  "screens/a/page.cpp:18: a member QPointer tested in a coroutine")
expect_refused(member_pointer_negated_in_coroutine
  "QCoro::Task<> Page::other()\n{\n    co_await m_work->step(load());\n    if (!m_dialog || busy)\n        co_return;\n}\n"
  "screens/a/page.cpp:18: a member QPointer tested in a coroutine")
expect_refused(self_guard
  "void Page::go()\n{\n    QPointer<Page> page(this);\n    connect(d, &D::done, [page] { if (page) page->load(); });\n}\n"
  "screens/a/page.cpp:17: a QPointer to itself")
expect_refused(self_guard_deduced "void Page::go()\n{\n    QPointer self(this);\n}\n"
  "screens/a/page.cpp:17: a QPointer to itself")
expect_refused(self_guard_braced "void Page::go()\n{\n    auto f = [self = QPointer<Page>{this}] {};\n}\n"
  "screens/a/page.cpp:17: a QPointer to itself")
expect_refused(failure_prefix
  "void Page::fail(const QString &text)\n{\n    SnackBar::error(this, QStringLiteral(\"Eroare: \") + text);\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_on_task
  "QCoro::Task<Lista> Page::read()\n{\n    co_return co_await withFailurePrefix(load(), QStringLiteral(\"Eroare încărcare: \"));\n}\n"
  "screens/a/page.cpp:17: a failure prefix put on a task")
expect_refused(failure_prefix_held_on_task
  "QCoro::Task<> Page::upload()\n{\n    auto sent = send();\n    const QString prefix = kEroareUpload;\n    co_await withFailurePrefix (std::move(sent), prefix);\n}\n"
  "screens/a/page.cpp:19: a failure prefix put on a task")
expect_refused(failure_prefix_plain
  "void Page::fail(const QString &text)\n{\n    SnackBar::show(this, QString(\"Eroare: \") + text);\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_arg
  "void Page::fail(const QString &text)\n{\n    m_state->setText(QStringLiteral(\"Eroare: %1\").arg(text));\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_new_line
  "void Page::fail(const QString &text)\n{\n    show(QStringLiteral(\"Eroare la descărcare:\\n\") + text);\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_named
  "void Page::fail(const QString &text)\n{\n    SnackBar::error(this, QStringLiteral(\"Eroare ștergere: \") + text, kSnackMs);\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_named_arg
  "void Page::fail(const QString &text)\n{\n    m_state->setText(QStringLiteral(\"Eroare la descărcare: %1\").arg(text));\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_named_after
  "void Page::fail(const QString &text)\n{\n    SnackBar::error(this, failureAfter(QStringLiteral(\"Eroare import: \"), text));\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(failure_prefix_after
  "void Page::fail(const QString &text)\n{\n    SnackBar::error(this, failureAfter(QStringLiteral(\"Eroare: \"), text));\n}\n"
  "screens/a/page.cpp:17: a failure prefix added by hand")
expect_refused(refresh_key "void Page::keys()\n{\n    new QShortcut(QKeySequence::Refresh, this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(key_f5 "void Page::keys()\n{\n    new QShortcut(QKeySequence(Qt::Key_F5), this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(f5_text "void Page::keys()\n{\n    new QShortcut(QKeySequence(QStringLiteral(\"F5\")), this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(f5_text_with_modifier "void Page::keys()\n{\n    auto *s = new QShortcut(QKeySequence(\"Ctrl+F5\"), this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(key_refresh "void Page::keys()\n{\n    new QShortcut(QKeySequence(Qt::Key_Refresh), this);\n}\n"
  "screens/a/page.cpp:17: hand F5 shortcut")
expect_refused(from_json "void Page::read(const QJsonObject &o)\n{\n    auto m = Model::fromJson(o);\n}\n"
  "screens/a/page.cpp:17: a model read from JSON")
expect_refused(list_from_json "void Page::read(const QJsonArray &a)\n{\n    m_rows = Rand::listFromJson(a);\n}\n"
  "screens/a/page.cpp:17: a model read from JSON")
expect_refused(navigator "void Page::open(QWidget *p)\n{\n    m_context.navigator()->pushPage(p);\n}\n"
  "screens/a/page.cpp:17: a navigator lookup")
expect_refused(navigator_header "#include \"core/navigator.h\"\n"
  "screens/a/page.cpp:15: a navigator lookup")
expect_refused(date_from_string "void Page::show(const QString &t)\n{\n    const QDate d = QDate::fromString(t.left(10), QStringLiteral(\"yyyy-MM-dd\"));\n}\n"
  "screens/a/page.cpp:17: a date parsed by hand")
expect_refused(moment_from_string "void Page::show(const QString &t)\n{\n    auto m = QDateTime::fromString(t, Qt::ISODate);\n}\n"
  "screens/a/page.cpp:17: a date parsed by hand")
expect_refused(locale_to_date "void Page::show(const QString &t)\n{\n    auto d = QLocale().toDate(t, QStringLiteral(\"dd.MM.yyyy\"));\n}\n"
  "screens/a/page.cpp:17: a date parsed by hand")
expect_refused(date_through_pointer "void Page::show(const QString &t)\n{\n    auto d = m_locale->toDate(t, QStringLiteral(\"dd.MM.yyyy\"));\n}\n"
  "screens/a/page.cpp:17: a date parsed by hand")
expect_refused(list_from_reply "void Page::read(const QJsonObject &o)\n{\n    m_rows = Gasit::listFromReply(o);\n}\n"
  "screens/a/page.cpp:17: a model read from JSON")

expect_refused(json_object "void Page::show(const Row &r)\n{\n    const QJsonObject o = r.raw;\n}\n"
  "screens/a/page.cpp:17: JSON in a screen")
expect_refused(json_array_header "void Page::show(QList<int> ids)\n{\n    for (const QJsonValue &v : QJsonArray()) {}\n}\n"
  "screens/a/page.cpp:17: JSON in a screen")
expect_refused(json_text_of "void Page::show(const Row &r)\n{\n    m_name->setText(json::textOf(r.value));\n}\n"
  "screens/a/page.cpp:17: JSON in a screen")
expect_refused(json_to_int "void Page::show(const Row &r)\n{\n    m_id = zentrix::json::toInt(r.value, 0);\n}\n"
  "screens/a/page.cpp:17: JSON in a screen")
expect_refused(envelope_read "void Page::sent(const Reply &r)\n{\n    if (envelope::isOk(r)) close();\n}\n"
  "screens/a/page.cpp:17: JSON in a screen")

# Block comments: what they hold is not code, over one line or several;
# code before or after one on the same line still is, and the lines after
# one keep their numbers.
set(root "${WORK}/block_comment")
plant_sound("${root}")
file(APPEND "${root}/screens/a/page.cpp"
  "/* startTask(flow(), this);\n   QPointer<Page> self(this);\n   SnackBar::error(this, QStringLiteral(\"Eroare: \") + text); */\n"
  "void Page::keys() { /* new QShortcut(QKeySequence(\"F5\"), this); */ }\n")
expect_passes("code inside block comments" "${root}")
expect_refused(code_after_block_comment "/* started\n   here */ void Page::go() { startTask(flow(), this); }\n"
  "screens/a/page.cpp:16: startTask")
expect_refused(code_before_block_comment "void Page::go() { startTask(flow(), this); } /* and\n   more */\n"
  "screens/a/page.cpp:15: startTask")
expect_refused(line_after_block_comment
  "/* one\n   two\n   three */\nvoid Page::fail(const QString &t)\n{\n    m_state->setText(QStringLiteral(\"Eroare: %1\").arg(t));\n}\n"
  "screens/a/page.cpp:20: a failure prefix added by hand")

# A prefix held in a name: refused where it is put before a text (the
# name declared in the file or in its header), allowed where the runner
# takes it.
expect_refused(failure_prefix_held
  "const QString kEroareSalvare = QStringLiteral(\"Eroare la salvare: \");\nvoid Page::fail(const QString &text)\n{\n    showError(kEroareSalvare + text);\n}\n"
  "screens/a/page.cpp:18: a failure prefix added by hand through a name that holds it")
expect_refused(failure_prefix_held_arg
  "void Page::fail(const QString &text)\n{\n    const QString prefix(QStringLiteral(\"Eroare: %1\"));\n    m_state->setText(prefix.arg(text));\n}\n"
  "screens/a/page.cpp:18: a failure prefix added by hand through a name that holds it")
expect_refused(failure_prefix_held_after
  "void Page::fail(const QString &text)\n{\n    m_prefix = QStringLiteral(\"Eroare import: \");\n    show(failureAfter(m_prefix, text));\n}\n"
  "screens/a/page.cpp:18: a failure prefix added by hand through a name that holds it")
set(root "${WORK}/failure_prefix_held_in_header")
plant_sound("${root}")
file(APPEND "${root}/screens/a/page.h" "inline const QString kEroarePdf = QStringLiteral(\"Eroare PDF: \");\n")
file(APPEND "${root}/screens/a/page.cpp" "void Page::fail(const QString &text)\n{\n    SnackBar::error(this, kEroarePdf + text);\n}\n")
run_checker("${root}")
judge_refusal("failure_prefix_held_in_header" "screens/a/page.cpp:17: a failure prefix added by hand through a name that holds it")
set(root "${WORK}/held_prefix_to_the_runner")
plant_sound("${root}")
file(APPEND "${root}/screens/a/page.cpp"
  "const QString kEroareSalvare = QStringLiteral(\"Eroare la salvare: \");\n"
  "void Page::save()\n{\n    m_work->write(task(), PageWork::WriteTexts{QString(), kEroareSalvare});\n"
  "    m_work->run(task(), {}, m_work->showFailure(kEroareSalvare));\n}\n")
expect_passes("a held prefix handed to the runner" "${root}")

# A write run by hand: a run or runBusy whose task takes a writer, on the
# call's line or on the next when the call ends at its "(".
expect_refused(write_around_run
  "void Page::save()\n{\n    m_work->run<Saved>(m_work->writer<Service>()->save(m_row), [this](Saved) { reload(); });\n}\n"
  "screens/a/page.cpp:17: a write built by hand around run")
expect_refused(write_around_run_busy
  "void Page::save()\n{\n    m_work->runBusy<std::optional<Saved>>(\n        save(m_work->writer<Service>(), m_row),\n        [this](auto) { reload(); });\n}\n"
  "screens/a/page.cpp:17: a write built by hand around run")
expect_refused(write_around_plain_run
  "void Page::save()\n{\n    work.run(\n        work.writer<Service>()->remove(m_id), [this] { reload(); });\n}\n"
  "screens/a/page.cpp:17: a write built by hand around run")
# A listed run passes in its own file only.
set(root "${WORK}/listed_run")
plant_sound("${root}")
file(WRITE "${root}/screens/lucrari/lucrare_detail_screen.cpp"
  "void Detail::save()\n{\n    m_work->run<LucrareSaveOutcome>(drain(m_queue, m_work->writer<LucrariApiService>(), m_id),\n"
  "                                    [this](LucrareSaveOutcome o) { finish(o); });\n}\n")
expect_passes("a listed run" "${root}")
expect_refused(listed_run_elsewhere
  "void Page::save()\n{\n    m_work->run<LucrareSaveOutcome>(drain(m_queue, m_work->writer<LucrariApiService>(), m_id),\n        [](auto) {});\n}\n"
  "screens/a/page.cpp:17: a write built by hand around run")
# Through write, or a read whose follow-up starts a write on a later line,
# no write is run by hand.
set(root "${WORK}/write_through_the_runner")
plant_sound("${root}")
file(APPEND "${root}/screens/a/page.cpp"
  "void Page::save()\n{\n    m_work->write(m_work->writer<Service>()->save(m_row), QStringLiteral(\"Salvat\"));\n"
  "    m_work->run<Row>(m_work->service<Service>()->read(m_id),\n        [this](Row r) {\n"
  "            m_work->write(m_work->writer<Service>()->save(r), QString());\n        });\n}\n")
expect_passes("writes through the runner" "${root}")

# An HTTP error's status worded and a date read through core/json.h stay
# allowed.
set(root "${WORK}/status_message")
plant_sound("${root}")
file(APPEND "${root}/screens/a/page.cpp"
  "void Page::failed(const HttpError &e)\n{\n    show(envelope::statusMessage(e).value_or(json::parseIsoDate(t)));\n}\n")
expect_passes("a status message" "${root}")

# No screen is named in the check's exceptions now: the contracts preview,
# which once was, is refused when it holds JSON.
set(root "${WORK}/excepted")
plant_sound("${root}")
file(WRITE "${root}/screens/contracte/document_preview_screen.cpp"
  "void Preview::field(const QJsonObject &o)\n{\n}\n")
run_checker("${root}")
judge_refusal("a screen once excepted" "screens/contracte/document_preview_screen.cpp:1: JSON in a screen")

expect_refused(own_calendar
  "void Page::pick()\n{\n    auto *calendar = new QCalendarWidget(dialog);\n}\n"
  "screens/a/page.cpp:17: a calendar of its own")
expect_refused(keyboard_held_on_the_window
  "void Page::setBusy(bool busy)\n{\n    window()->setFocus(Qt::OtherFocusReason);\n}\n"
  "screens/a/page.cpp:17: the keyboard held or moved along by hand")
expect_refused(keyboard_let_go
  "void Page::setBusy(bool busy)\n{\n    m_save->clearFocus();\n}\n"
  "screens/a/page.cpp:17: the keyboard held or moved along by hand")
expect_refused(keyboard_moved_along
  "void Page::saved()\n{\n    focusNextChild();\n}\n"
  "screens/a/page.cpp:17: the keyboard held or moved along by hand")

# The class master's record book tab shows its PDF failure through its
# runner: a prefix put there by hand is refused like anywhere else.
set(root "${WORK}/record_book_tab")
plant_sound("${root}")
file(WRITE "${root}/screens/cadre/diriginte_carnet_tab.cpp"
  "void CarnetElevTab::generatePdf()\n{\n    SnackBar::error(this, QStringLiteral(\"Eroare PDF: \") + currentExceptionText());\n}\n")
run_checker("${root}")
judge_refusal("a record book's PDF failure by hand" "screens/cadre/diriginte_carnet_tab.cpp:3: a failure prefix added by hand")

# A button whose words are swapped for a busy text goes through the busy
# look: refused without setButtonBusy (a member button, a step's button, a
# button made in the file, "..." or "…"); passed with it, and a label's
# busy text is no button's.
function(plant_busy_text name header body)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/screens/b/form.h" "${header}")
  file(WRITE "${root}/screens/b/form.cpp" "${body}${ARGN}")
endfunction()
set(member_button "class Form : public QWidget {\n    QPushButton *m_save = nullptr;\n    QLabel *m_state = nullptr;\n};\n")
plant_busy_text(busy_text_by_hand "${member_button}"
  "void Form::setSaving(bool saving)\n{\n    m_save->setEnabled(!saving);\n"
  "    m_save->setText(saving ? QStringLiteral(\"Se salvează...\") : QStringLiteral(\"Salvează\"));\n}\n")
run_checker("${WORK}/busy_text_by_hand")
judge_refusal("a member button's busy text by hand" "screens/b/form.cpp:4: a button's words swapped for a busy text by hand")
plant_busy_text(busy_step_button "struct Step {\n    QAbstractButton *next;\n};\n"
  "void Form::show()\n{\n    last.next->setEnabled(!m_busy);\n    last.next->setText(m_busy ? u\"Generez…\"_s : u\"Generează\"_s);\n}\n")
run_checker("${WORK}/busy_step_button")
judge_refusal("a step's button's busy text by hand" "screens/b/form.cpp:4: a button's words swapped for a busy text by hand")
plant_busy_text(busy_made_button "class Form {};\n"
  "Form::Form()\n{\n    auto *send = new QPushButton(QStringLiteral(\"Trimite\"));\n"
  "    connect(send, &QPushButton::clicked, this, [send] { send->setText(QStringLiteral(\"Se trimite...\")); });\n}\n")
run_checker("${WORK}/busy_made_button")
judge_refusal("a made button's busy text by hand" "screens/b/form.cpp:4: a button's words swapped for a busy text by hand")
plant_busy_text(busy_look "${member_button}"
  "void Form::setSaving(bool saving)\n{\n    setButtonBusy(m_save, saving, AppTheme::onPrimary);\n"
  "    m_save->setText(saving ? QStringLiteral(\"Se salvează...\") : QStringLiteral(\"Salvează\"));\n\
    m_state->setText(QStringLiteral(\"Se caută…\"));\n    // m_save->setText(QStringLiteral(\"Se salvează...\"));\n}\n")
expect_passes("a busy button through the busy look, a label's busy text" "${WORK}/busy_look")

finish_checks("screen rule check")
