#include "core/app_context.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/pages/zentrix_app_bar.h"
#include "await.h"
#include "recording_navigator.h"
#include "scenario/demo_scenario.h"
#include "screenshot.h"
#include "test_env.h"

#include <QJsonArray>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

class TestShellWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anScolarLoad_data();
    void anScolarLoad();
    void anScolarFailureKeepsSelection();
    void anScolarSelect_data();
    void anScolarSelect();
    void appBarSubtitle_data();
    void appBarSubtitle();
    void appBarFollowsState();
    void appBarButtons();
    void helpDialogRendersMarkdown();
    void helpDialogMissingAsset();
    void helpDialogQuoteHasLeftBorder();
    void helpDialogClosesOnClickOutside();
};

namespace {

QJsonObject an(const QJsonValue &id, const QJsonValue &year, const QJsonValue &curent = 0,
               const QJsonValue &deschis = QJsonValue::Undefined)
{
    QJsonObject o{{QStringLiteral("id_an_scolar"), id}, {QStringLiteral("an"), year},
                  {QStringLiteral("an_curent"), curent}};
    if (!deschis.isUndefined())
        o.insert(QStringLiteral("catalog_deschis"), deschis);
    return o;
}

FakeReply years(const QJsonArray &ani)
{
    return FakeReply::envelope(QJsonObject{{QStringLiteral("ani"), ani}});
}

QList<int> ids(const AnScolarState &state)
{
    QList<int> out;
    for (const AnScolarInfo &o : state.ani)
        out << o.idAnScolar;
    return out;
}

} // namespace

void TestShellWidgets::anScolarLoad_data()
{
    QTest::addColumn<QJsonArray>("ani");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("label");
    QTest::newRow("current in the middle") << QJsonArray{an(3, 2022), an(5, 2024), an(4, 2023, 1)} << QList<int>{5, 4, 3}
                                           << 4 << "2023/2024";
    QTest::newRow("no current: newest") << QJsonArray{an(3, 2022), an(5, 2024), an(4, 2023)} << QList<int>{5, 4, 3} << 5
                                        << "2024/2025";
    QTest::newRow("current as text") << QJsonArray{an(QStringLiteral("8"), 2025, QStringLiteral("1")), an(9, 2026)}
                                     << QList<int>{9, 8} << 8 << "2025/2026";
    QTest::newRow("empty list") << QJsonArray() << QList<int>() << 0 << "—";
}

void TestShellWidgets::anScolarLoad()
{
    QFETCH(QJsonArray, ani);
    QFETCH(QList<int>, order);
    QFETCH(int, selected);
    QFETCH(QString, label);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("an_scolar"), years(ani));
    AnScolarNotifier &notifier = env.context().anScolar();
    QCOMPARE(notifier.state().labelSelectat(), QStringLiteral("—"));
    bool sawLoading = false;
    connect(&notifier, &AnScolarNotifier::changed, this, [&] { sawLoading |= notifier.state().isLoading; });
    await(notifier.load());
    QVERIFY(sawLoading);
    QVERIFY(!notifier.state().isLoading);
    QCOMPARE(ids(notifier.state()), order);
    QCOMPARE(notifier.state().idSelectat, selected);
    QCOMPARE(notifier.state().labelSelectat(), label);
}

void TestShellWidgets::anScolarFailureKeepsSelection()
{
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("an_scolar"), years({an(5, 2024, 1), an(4, 2023)}));
    AnScolarNotifier &notifier = env.context().anScolar();
    await(notifier.load());
    notifier.selectAn(notifier.state().ani.at(1));
    QCOMPARE(notifier.state().labelSelectat(), QStringLiteral("2023/2024"));
    for (const FakeReply &reply : {FakeReply::failure(QStringLiteral("x"), 500), years({QJsonValue(7)})}) {
        env.backend().replyOnce(paths::kMain, QStringLiteral("an_scolar"), reply);
        await(notifier.load());
        QVERIFY(!notifier.state().isLoading);
        QCOMPARE(notifier.state().ani.size(), 2);
        QCOMPARE(notifier.state().idSelectat, 4);
    }
    // A later load selects the current year again.
    await(notifier.load());
    QCOMPARE(notifier.state().idSelectat, 5);
}

void TestShellWidgets::anScolarSelect_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("label");
    QTest::newRow("open") << an(7, 2025, 1, 1) << 7 << 2025 << true << "2025/2026";
    QTest::newRow("open as text is closed") << an(7, 2024, 1, QStringLiteral("1")) << 7 << 2024 << false << "2024/2025";
    QTest::newRow("absent is closed") << an(6, 2024) << 6 << 2024 << false << "2024/2025";
    QTest::newRow("id zero has no label") << an(0, 2024) << 0 << 2024 << false << "—";
}

void TestShellWidgets::anScolarSelect()
{
    QFETCH(QJsonObject, entry);
    QFETCH(int, id);
    QFETCH(int, year);
    QFETCH(bool, open);
    QFETCH(QString, label);
    TestEnv env;
    env.context().anScolar().selectAn(AnScolarInfo::fromJson(entry));
    const AnScolarState &state = env.context().anScolar().state();
    QCOMPARE(state.idSelectat, id);
    QCOMPARE(state.anSelectat, year);
    QCOMPARE(state.catalogDeschis, open);
    QCOMPARE(state.labelSelectat(), label);
}

void TestShellWidgets::appBarSubtitle_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("signed out") << false << 0 << "";
    QTest::newRow("no year") << true << 0 << "BACĂU | — | Maria Ionescu | v1.11.4";
    QTest::newRow("year 2024") << true << 2024 << "BACĂU | 2024/2025 | Maria Ionescu | v1.11.4";
}

void TestShellWidgets::appBarSubtitle()
{
    QFETCH(bool, signedIn);
    QFETCH(int, selected);
    QFETCH(QString, subtitle);
    AnScolarState years;
    if (selected) {
        years.idSelectat = 6;
        years.anSelectat = selected;
    }
    std::optional<UserSession> session;
    if (signedIn) {
        session = UserSession();
        session->judetDenumire = QStringLiteral("Bacău");
        session->numePrenume = QStringLiteral("Maria Ionescu");
    }
    QCOMPARE(ZentrixAppBar::subtitleFor(session, years), subtitle);
}

void TestShellWidgets::appBarFollowsState()
{
    TestEnv env;
    installDemoScenario(env.backend());
    ZentrixAppBar bar(env.context(), QStringLiteral("Condică de Prezență"));
    bar.show();
    QCOMPARE(bar.title(), QStringLiteral("Condică de Prezență"));
    QCOMPARE(bar.height(), 56);
    QCOMPARE(bar.subtitle(), QString());
    QVERIFY(await(env.context().auth().loginDirect(demo::kSchoolUser, demo::kPassword, QStringLiteral("bc"),
                                                   UserType::zentrix3)));
    QCOMPARE(bar.subtitle(), QStringLiteral("BACĂU | — | Maria Ionescu | v1.11.4"));
    await(env.context().anScolar().load());
    QCOMPARE(bar.subtitle(), QStringLiteral("BACĂU | 2025/2026 | Maria Ionescu | v1.11.4"));
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("appBarSubtitle"))->text(), bar.subtitle());
    await(env.context().auth().logout());
    QCOMPARE(bar.subtitle(), QString());
    QVERIFY(!bar.findChild<QLabel *>(QStringLiteral("appBarSubtitle"))->isVisible());
}

void TestShellWidgets::appBarButtons()
{
    TestEnv env;
    RecordingNavigator navigator;
    env.context().setNavigator(&navigator);
    QVERIFY(env.signIn(UserType::zentrix3));
    ZentrixAppBar bar(env.context(), QStringLiteral("Lucrări"));
    bar.show();
    auto *back = bar.findChild<QToolButton *>(QStringLiteral("appBarMeniuPrincipal"));
    auto *home = bar.findChild<QToolButton *>(QStringLiteral("appBarMeniu"));
    auto *exit = bar.findChild<QToolButton *>(QStringLiteral("appBarIesire"));
    QCOMPARE(back->toolTip(), QStringLiteral("Meniu principal"));
    QCOMPARE(home->toolTip(), QStringLiteral("Meniu"));
    QCOMPARE(exit->toolTip(), QStringLiteral("Ieșire"));
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(home, Qt::LeftButton);
    QCOMPARE(navigator.calls, (QStringList{QStringLiteral("go /meniu"), QStringLiteral("go /meniu")}));
    QTest::mouseClick(exit, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return navigator.calls.size() == 3; }));
    QCOMPARE(navigator.calls.last(), QStringLiteral("go /login"));
    QVERIFY(!env.context().auth().session());
    QVERIFY(!env.preferences().contains(QStringLiteral("token")));
    env.context().setNavigator(nullptr);
}

void TestShellWidgets::helpDialogRendersMarkdown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ghid.md"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Ghid\n\nText cu **îngroșat** și `cod`.\n\n## Coloane\n\n"
               "| Câmp | Descriere |\n|---|---|\n| CNP | 13 cifre |\n| Nume | <b>text</b> |\n\n> Notă\n");
    file.close();
    QWidget parent;
    parent.resize(1000, 600);
    HelpDialog *dialog = HelpDialog::showHelp(&parent, path, QStringLiteral("Ghid: Baza proprie elevi"));
    QPointer<HelpDialog> guard(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->height() <= 560 && dialog->width() <= 720);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("helpTitle"))->text(), QStringLiteral("Ghid: Baza proprie elevi"));
    QTextDocument *doc = dialog->document();
    QVERIFY(doc);
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Text cu îngroșat și cod.")));
    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->format().border(), 0.6);
    QCOMPARE(table->format().borderBrush().color(), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("Câmp"));
    QCOMPARE(table->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(table->cellAt(1, 0).firstCursorPosition().charFormat().fontWeight() < int(QFont::Bold));
    // Raw HTML in a page stays text.
    QCOMPARE(table->cellAt(2, 1).firstCursorPosition().block().text(), QStringLiteral("<b>text</b>"));
    QCOMPARE(doc->begin().blockFormat().headingLevel(), 1);
    QCOMPARE(doc->begin().begin().fragment().charFormat().foreground().color(), QColor(0x15, 0x65, 0xC0));
    saveScreenshot(dialog, QStringLiteral("help_dialog"));
    auto *close = dialog->findChild<QToolButton *>(QStringLiteral("helpClose"));
    QCOMPARE(close->toolTip(), QStringLiteral("Închide"));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(waitUntil([&] { return guard.isNull(); }));
}

void TestShellWidgets::helpDialogMissingAsset()
{
    HelpDialog dialog(QStringLiteral("assets/help/nu_exista.md"), QStringLiteral("Ghid"));
    QVERIFY(!dialog.document());
    const QString text = dialog.findChild<QLabel *>(QStringLiteral("helpErrorText"))->text();
    QVERIFY2(text.startsWith(QStringLiteral("Help indisponibil: ")) && text.size() > 19, qPrintable(text));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("helpErrorPath"))->text(),
             QStringLiteral("Cale: assets/help/nu_exista.md"));

    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("gol.md"));
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    HelpDialog blank(empty, QStringLiteral("Ghid"));
    QCOMPARE(blank.findChild<QLabel *>(QStringLiteral("helpErrorText"))->text(),
             QStringLiteral("Help indisponibil: fișier lipsă"));
}

namespace {

QString writeHelpPage(const QTemporaryDir &dir, const QByteArray &markdown)
{
    const QString path = dir.filePath(QStringLiteral("ghid.md"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(markdown) != markdown.size())
        qFatal("cannot write the help page");
    return path;
}

} // namespace

void TestShellWidgets::helpDialogQuoteHasLeftBorder()
{
    QTemporaryDir dir;
    QByteArray markdown("# Ghid\n\n");
    for (int i = 0; i < 30; ++i)
        markdown += "Paragraf de umplutură.\n\n";
    markdown += "> Notă importantă despre import\n";
    const QString path = writeHelpPage(dir, markdown);
    QWidget parent;
    parent.resize(1000, 700);
    parent.show();
    HelpDialog *dialog = HelpDialog::showHelp(&parent, path, QStringLiteral("Ghid"));
    QPointer<HelpDialog> guard(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *body = dialog->findChild<QTextBrowser *>(QStringLiteral("helpBody"));
    QVERIFY(body);
    QTextBlock quote = body->document()->lastBlock();
    while (quote.isValid() && !quote.text().contains(QStringLiteral("Notă")))
        quote = quote.previous();
    QVERIFY(quote.isValid());
    QVERIFY(quote.charFormat().fontItalic() || quote.begin().fragment().charFormat().fontItalic());
    QCOMPARE(quote.blockFormat().background().color(), QColor(0xFA, 0xFA, 0xFA));
    // Scrolled into view, the quote's row shows a 3-pixel blue border and
    // then the quote's grey background.
    body->setTextCursor(QTextCursor(quote));
    body->ensureCursorVisible();
    const QRectF rect = body->document()->documentLayout()->blockBoundingRect(quote).translated(
        -body->horizontalScrollBar()->value(), -body->verticalScrollBar()->value());
    QVERIFY(rect.center().y() > 0 && rect.center().y() < body->viewport()->height());
    const QImage image = body->viewport()->grab().toImage();
    const int y = int(rect.center().y());
    const QRgb blue = QColor(0x15, 0x65, 0xC0).rgb();
    int start = -1;
    for (int x = 0; x < image.width() && start < 0; ++x) {
        if (image.pixel(x, y) == blue)
            start = x;
    }
    QVERIFY2(start >= 0, "no border on the quote's row");
    int width = 0;
    while (start + width < image.width() && image.pixel(start + width, y) == blue)
        ++width;
    QCOMPARE(width, HelpDialog::kQuoteBorderWidth);
    // Then the grey box, with room before the text.
    for (int x = start + width; x < start + width + 6; ++x)
        QCOMPARE(QColor(image.pixel(x, y)), QColor(0xFA, 0xFA, 0xFA));
    // A paragraph above has no border.
    const QRectF first = body->document()->documentLayout()->blockBoundingRect(quote.previous()).translated(
        -body->horizontalScrollBar()->value(), -body->verticalScrollBar()->value());
    if (first.top() >= 0) {
        const int py = int(first.center().y());
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixel(x, py) != blue);
    }
    dialog->close();
    QVERIFY(waitUntil([&] { return guard.isNull(); }));
}

void TestShellWidgets::helpDialogClosesOnClickOutside()
{
    QTemporaryDir dir;
    const QString path = writeHelpPage(dir, "# Ghid\n\nText.\n");
    QWidget parent;
    parent.resize(1000, 700);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    HelpDialog *dialog = HelpDialog::showHelp(&parent, path, QStringLiteral("Ghid"));
    QPointer<HelpDialog> guard(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Centred over the window, inside it.
    const QRect window(parent.mapToGlobal(QPoint(0, 0)), parent.size());
    QVERIFY(window.contains(QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size())));
    // Clicks go through the windowing system, as a user's do. One inside
    // keeps it open.
    auto *body = dialog->findChild<QTextBrowser *>(QStringLiteral("helpBody"));
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                      body->viewport()->mapTo(dialog, QPoint(20, 20)));
    QCoreApplication::processEvents();
    QVERIFY(dialog->isVisible());
    // A click on the window beside it closes it.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(waitUntil([&] { return guard.isNull(); }));

    // Escape closes it too.
    dialog = HelpDialog::showHelp(&parent, path, QStringLiteral("Ghid"));
    guard = dialog;
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return guard.isNull(); }));
}

QTEST_MAIN(TestShellWidgets)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_shell_widgets.moc"
