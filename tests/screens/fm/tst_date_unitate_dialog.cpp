// The unit-data dialog against the demo back end: it reads the stored row,
// saves the trimmed fields, reports the server's verdict and closes; after a
// failed read the empty form can be filled in and saved, or read again.
#include "screens/fm/date_unitate_dialog.h"
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

namespace {

const QString kGet = QStringLiteral("fm_date_suplimentare_get");
const QString kSave = QStringLiteral("fm_date_suplimentare_save");

ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options o;
    o.account = UserType::zentrix3;
    return o;
}

// Whether dialog's middle is (within a few pixels) the middle of window.
bool centredOver(QWidget *window, QWidget *dialog)
{
    const QPoint want = window->mapToGlobal(window->rect().center());
    const QPoint got = dialog->mapToGlobal(dialog->rect().center());
    if ((want - got).manhattanLength() <= 4)
        return true;
    qWarning("dialog's middle at %d,%d, the window's at %d,%d", got.x(), got.y(), want.x(), want.y());
    return false;
}

} // namespace

class TestDateUnitateDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readsTheStoredRow();
    void savesTrimmedFieldsAndCloses();
    void newRowWithTheDefaultMinistry();
    void failedReadLeavesTheFormToFillIn();
    void retryReadsTheRowAndStaysCentred();
    void failedSaveKeepsTheValues();
    void linesAreToldToAScreenReader_data();
    void linesAreToldToAScreenReader();
    void saveTurnsItsCircleUntilTheServerAnswers();
    void accessibleControls();
    void tabLeavesTheLetterheadReturnBreaksItsLine();
    void layoutAt1280x800();

private:
    DateUnitateDialog *open();
    QLineEdit *edit(const QString &name) { return m_dialog->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) { return m_dialog->findChild<QPushButton *>(name); }
    QString shown(const QString &name)
    {
        auto *l = m_dialog->findChild<QLabel *>(name);
        return l && l->isVisible() ? l->text() : QString();
    }

    std::unique_ptr<ScreenFixture> m_fx;
    std::unique_ptr<QWidget> m_host;
    DateUnitateDialog *m_dialog = nullptr;
};

void TestDateUnitateDialog::init()
{
    m_fx = std::make_unique<ScreenFixture>(schoolAccount());
    QVERIFY(m_fx->signedIn());
    m_host = std::make_unique<QWidget>();
    m_host->resize(800, 800);
    m_host->show();
}

void TestDateUnitateDialog::cleanup()
{
    m_dialog = nullptr;
    m_host.reset();
    m_fx.reset();
}

DateUnitateDialog *TestDateUnitateDialog::open()
{
    m_dialog = new DateUnitateDialog(m_fx->context(), m_host.get());
    m_dialog->show();
    return m_dialog;
}

void TestDateUnitateDialog::readsTheStoredRow()
{
    open();
    QVERIFY(!button(QStringLiteral("saveButton"))->isEnabled());
    QTRY_VERIFY(m_dialog->isLoaded());
    const QJsonObject row = *m_fx->school->fm.dateUnitate;
    QCOMPARE(edit(QStringLiteral("director"))->text(), row.value(QStringLiteral("director")).toString());
    QCOMPARE(edit(QStringLiteral("cif"))->text(), QStringLiteral("4353125"));
    QCOMPARE(edit(QStringLiteral("minister"))->text(), QStringLiteral("MINISTERUL EDUCAȚIEI"));
    QCOMPARE(m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("antet"))->toPlainText(),
             row.value(QStringLiteral("antet")).toString());
    QVERIFY(button(QStringLiteral("saveButton"))->isEnabled());
    // The fiscal code takes at most 10 characters.
    edit(QStringLiteral("cif"))->clear();
    QTest::keyClicks(edit(QStringLiteral("cif")), QStringLiteral("123456789012"));
    QCOMPARE(edit(QStringLiteral("cif"))->text(), QStringLiteral("1234567890"));
}

void TestDateUnitateDialog::savesTrimmedFieldsAndCloses()
{
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    edit(QStringLiteral("director"))->setText(QStringLiteral("  POPESCU ANA  "));
    edit(QStringLiteral("secretar"))->setText(QStringLiteral("   "));
    QSignalSpy finished(m_dialog, &QDialog::finished);
    button(QStringLiteral("saveButton"))->click();
    QTRY_COMPARE(shown(QStringLiteral("successBox")), QStringLiteral("Date actualizate."));
    saveScreenshot(m_dialog, QStringLiteral("date_unitate_saved"));
    QVERIFY(!button(QStringLiteral("saveButton"))->isEnabled());
    const QJsonObject body = m_fx->backend().last(paths::kMain, kSave).json();
    QCOMPARE(body.value(QStringLiteral("director")).toString(), QStringLiteral("POPESCU ANA"));
    QCOMPARE(body.value(QStringLiteral("secretar")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("cif")).toString(), QStringLiteral("4353125"));
    QVERIFY(finished.wait(DateUnitateDialog::kCloseDelayMs + 2000));
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(m_fx->school->fm.dateUnitate->value(QStringLiteral("director")).toString(), QStringLiteral("POPESCU ANA"));
}

// While the server decides, "Salvează" reads "Se salvează…", is disabled,
// read busy and turns a small progress circle; a refusal gives it back as
// it was, with what was typed.
void TestDateUnitateDialog::saveTurnsItsCircleUntilTheServerAnswers()
{
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    QPushButton *save = button(QStringLiteral("saveButton"));
    const QImage idle = drawnIcon(save);
    m_fx->backend().replyOnce(paths::kMain, kSave,
                              FakeReply::failure(QStringLiteral("Refuzat de server: date unitate"), 500).delayed(600));
    edit(QStringLiteral("director"))->setText(QStringLiteral("POPESCU ANA"));
    save->click();
    const QStringList busy = busyButtonProblems(save, QStringLiteral("Se salvează…"), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    saveScreenshot(m_dialog, QStringLiteral("date_unitate_saving"));
    QTRY_VERIFY(save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("Salvează"));
    const QStringList idleAgain = idleButtonProblems(save, idle);
    QVERIFY2(idleAgain.isEmpty(), qPrintable(idleAgain.join(QStringLiteral("; "))));
    QCOMPARE(edit(QStringLiteral("director"))->text(), QStringLiteral("POPESCU ANA"));
}

void TestDateUnitateDialog::newRowWithTheDefaultMinistry()
{
    m_fx->school->fm.dateUnitate.reset();
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    QCOMPARE(edit(QStringLiteral("director"))->text(), QString());
    QCOMPARE(edit(QStringLiteral("minister"))->text(), DateUnitateDialog::kMinisterImplicit);
    button(QStringLiteral("saveButton"))->click();
    QTRY_COMPARE(shown(QStringLiteral("successBox")), QStringLiteral("Date salvate (rând nou creat)."));
}

// A failed read is said in the error box; the dialog opens at its full
// size over the middle of the window, its five fields empty (the ministry's
// default not filled in), enabled, and what is typed in them is saved.
void TestDateUnitateDialog::failedReadLeavesTheFormToFillIn()
{
    startWidgets(*qApp);
    m_fx->backend().replyOnce(paths::kMain, kGet, FakeReply::json(QJsonObject{{QStringLiteral("message"), "Indisponibil"}}, 503));
    open();
    QTRY_VERIFY(!shown(QStringLiteral("errorBox")).isEmpty());
    QVERIFY(shown(QStringLiteral("errorBox")).startsWith(QStringLiteral("Eroare încărcare: ")));
    QVERIFY(button(QStringLiteral("retryButton"))->isVisible());
    QTRY_COMPARE(m_dialog->width(), 720);
    QVERIFY(centredOver(m_host.get(), m_dialog));
    auto *antet = m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("antet"));
    QTRY_VERIFY(antet->visibleRegion().boundingRect().height() == antet->height());
    QList<QWidget *> fields{antet};
    for (const QString &name : {QStringLiteral("director"), QStringLiteral("secretar"), QStringLiteral("minister"),
                                QStringLiteral("cif")})
        fields << edit(name);
    for (QWidget *field : fields) {
        QVERIFY2(field->isVisible() && field->isEnabled(), qPrintable(field->objectName()));
        QVERIFY2(field->height() >= field->minimumSizeHint().height(), qPrintable(field->objectName()));
        QVERIFY2(field->visibleRegion().boundingRect().height() == field->height(), qPrintable(field->objectName()));
    }
    for (QLineEdit *line : m_dialog->findChildren<QLineEdit *>())
        QVERIFY2(line->text().isEmpty(), qPrintable(line->objectName()));
    QVERIFY(antet->toPlainText().isEmpty());
    QVERIFY(button(QStringLiteral("saveButton"))->isEnabled());
    saveScreenshot(m_dialog, QStringLiteral("date_unitate_load_failed"));

    QTest::keyClicks(edit(QStringLiteral("director")), QStringLiteral("POPESCU ANA"));
    QTest::keyClicks(edit(QStringLiteral("cif")), QStringLiteral("4353125"));
    button(QStringLiteral("saveButton"))->click();
    QTRY_COMPARE(m_fx->backend().count(paths::kMain, kSave), 1);
    const QJsonObject body = m_fx->backend().last(paths::kMain, kSave).json();
    QCOMPARE(body.value(QStringLiteral("director")).toString(), QStringLiteral("POPESCU ANA"));
    QCOMPARE(body.value(QStringLiteral("cif")).toString(), QStringLiteral("4353125"));
    QCOMPARE(body.value(QStringLiteral("minister")).toString(), QString());
    QTRY_VERIFY(!shown(QStringLiteral("successBox")).isEmpty());
    QVERIFY(!button(QStringLiteral("retryButton"))->isVisible());
}

// "Reîncearcă" reads the row again; the dialog keeps its place over the
// middle of the window.
void TestDateUnitateDialog::retryReadsTheRowAndStaysCentred()
{
    startWidgets(*qApp);
    m_fx->backend().replyOnce(paths::kMain, kGet, FakeReply::json(QJsonObject{{QStringLiteral("message"), "Indisponibil"}}, 503));
    open();
    QTRY_VERIFY(button(QStringLiteral("retryButton"))->isVisible());
    button(QStringLiteral("retryButton"))->click();
    QTRY_VERIFY(m_dialog->isLoaded());
    QVERIFY(!button(QStringLiteral("retryButton"))->isVisible());
    QVERIFY(shown(QStringLiteral("errorBox")).isEmpty());
    QCOMPARE(edit(QStringLiteral("cif"))->text(), QStringLiteral("4353125"));
    QCOMPARE(m_dialog->width(), 720);
    QVERIFY(centredOver(m_host.get(), m_dialog));
}

void TestDateUnitateDialog::failedSaveKeepsTheValues()
{
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    edit(QStringLiteral("director"))->setText(QStringLiteral("NOU"));
    m_fx->backend().replyOnce(paths::kMain, kSave, FakeReply::failure(QStringLiteral("Acces interzis")));
    button(QStringLiteral("saveButton"))->click();
    QTRY_COMPARE(shown(QStringLiteral("errorBox")), QStringLiteral("Eroare salvare: Acces interzis"));
    QVERIFY(m_dialog->isVisible());
    QVERIFY(button(QStringLiteral("saveButton"))->isEnabled());
    QCOMPARE(edit(QStringLiteral("director"))->text(), QStringLiteral("NOU"));
}

// The error and success lines are told to a screen reader the moment they
// show, as alerts reading their text, as the sign-in refusal is.
void TestDateUnitateDialog::linesAreToldToAScreenReader_data()
{
    QTest::addColumn<QString>("fails"); // "read", "save" or nothing
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line");
    QTest::newRow("saved") << "" << "successBox" << "Date actualizate.";
    QTest::newRow("save refused") << "save" << "errorBox" << "Eroare salvare: Acces interzis";
    QTest::newRow("read failed") << "read" << "errorBox" << "Eroare încărcare: ";
}

void TestDateUnitateDialog::linesAreToldToAScreenReader()
{
    QFETCH(QString, fails);
    QFETCH(QString, box);
    QFETCH(QString, line);
    startWidgets(*qApp);
    ScreenReader reader;
    QVERIFY(reader.attached());
    if (fails == QLatin1String("read"))
        m_fx->backend().replyOnce(paths::kMain, kGet,
                                  FakeReply::json(QJsonObject{{QStringLiteral("message"), "Indisponibil"}}, 503));
    if (fails == QLatin1String("save"))
        m_fx->backend().replyOnce(paths::kMain, kSave, FakeReply::failure(QStringLiteral("Acces interzis")));
    open();
    if (fails != QLatin1String("read")) {
        QTRY_VERIFY(m_dialog->isLoaded());
        button(QStringLiteral("saveButton"))->click();
    }
    QTRY_VERIFY2(shown(box).startsWith(line), qPrintable(shown(box)));
    auto *label = m_dialog->findChild<QLabel *>(box);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(label);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QTRY_VERIFY2(reader.alerts().contains(label->text()), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
}

void TestDateUnitateDialog::accessibleControls()
{
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    const QStringList problems = accessibilityProblems(m_dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The letterhead holds several lines: Return breaks the line, Tab goes on
// to the buttons, and "Salvează" is reached going forward and saves by
// Return what was typed.
void TestDateUnitateDialog::tabLeavesTheLetterheadReturnBreaksItsLine()
{
    startWidgets(*qApp);
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    auto *antet = m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("antet"));
    QLineEdit *cif = edit(QStringLiteral("cif"));
    cif->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cif, Qt::Key_Tab);
    QTRY_VERIFY(antet->hasFocus());
    QTest::keyClick(antet, Qt::Key_A, Qt::ControlModifier);
    typeText(antet, QStringLiteral("Str. Lungă 3"));
    QTest::keyClick(antet, Qt::Key_Return);
    typeText(antet, QStringLiteral("Tel 0211"));
    QCOMPARE(antet->toPlainText(), QStringLiteral("Str. Lungă 3\nTel 0211"));

    // Forward from the letterhead, without coming back to a field.
    QPushButton *save = button(QStringLiteral("saveButton"));
    QStringList passed;
    for (int i = 0; i < 4 && !save->hasFocus(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        passed << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QVERIFY2(save->hasFocus(), qPrintable(passed.join(QLatin1Char(' '))));
    QCOMPARE(antet->toPlainText(), QStringLiteral("Str. Lungă 3\nTel 0211"));
    QTest::keyClick(save, Qt::Key_Return);
    QTRY_COMPARE(m_fx->backend().count(paths::kMain, kSave), 1);
    QCOMPARE(m_fx->backend().last(paths::kMain, kSave).json().value(QStringLiteral("antet")).toString(),
             QStringLiteral("Str. Lungă 3\nTel 0211"));
}

// With the program's theme in a 1280 × 800 window: the ministry line takes
// three quarters of a row and shows whole; when an error box appears in a
// short dialog, the fields scroll and the buttons keep their full height.
void TestDateUnitateDialog::layoutAt1280x800()
{
    startWidgets(*qApp);
    m_host->resize(1280, 800);
    m_fx->school->fm.dateUnitate.reset();
    open();
    QTRY_VERIFY(m_dialog->isLoaded());
    // Opened at its full width, as tall as the form.
    QCOMPARE(m_dialog->width(), 720);
    auto *antet = m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("antet"));
    QTRY_VERIFY(antet->visibleRegion().boundingRect().height() == antet->height());
    QLineEdit *minister = edit(QStringLiteral("minister"));
    QLineEdit *cif = edit(QStringLiteral("cif"));
    const double ratio = double(minister->width()) / cif->width();
    QVERIFY2(ratio > 2.5 && ratio < 3.6, qPrintable(QString::number(ratio)));
    QCOMPARE(minister->text(), DateUnitateDialog::kMinisterImplicit);
    QVERIFY(minister->fontMetrics().horizontalAdvance(minister->text()) < minister->contentsRect().width() - 16);
    QVERIFY(qAbs(edit(QStringLiteral("director"))->width() - edit(QStringLiteral("secretar"))->width()) <= 8);
    saveScreenshot(m_dialog, QStringLiteral("date_unitate_1280x800"));

    m_dialog->resize(m_dialog->width(), 420);
    m_fx->backend().replyOnce(paths::kMain, kSave, FakeReply::failure(QStringLiteral("Acces interzis pentru această unitate")));
    button(QStringLiteral("saveButton"))->click();
    QTRY_VERIFY(!shown(QStringLiteral("errorBox")).isEmpty());
    QTRY_VERIFY(button(QStringLiteral("saveButton"))->isEnabled());
    for (const QString &name : {QStringLiteral("saveButton"), QStringLiteral("cancelButton")}) {
        QPushButton *b = button(name);
        QVERIFY2(b->height() >= b->sizeHint().height(), qPrintable(name));
        QVERIFY2(b->geometry().bottom() < m_dialog->height(), qPrintable(name));
    }
    saveScreenshot(m_dialog, QStringLiteral("date_unitate_error_short"));
}

QTEST_MAIN(TestDateUnitateDialog)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_date_unitate_dialog.moc"
