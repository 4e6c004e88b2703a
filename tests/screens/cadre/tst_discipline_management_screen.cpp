// The subject manager against the demo back end: the list, add, rename,
// the validity switch and deletion, and the opener's callback.
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "keyboard_on.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/cadre/discipline_cards.h"
#include "screens/cadre/discipline_management_screen.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::DisciplinaListModel;
using zentrix::cadre::DisciplineManagementScreen;

namespace {

struct Fixture : ScreenFixture {
    int changes = 0;

    std::unique_ptr<DisciplineManagementScreen> open()
    {
        auto screen = ScreenFixture::open<DisciplineManagementScreen>(QSize(800, 700));
        QObject::connect(screen.get(), &DisciplineManagementScreen::disciplineChanged, [this] { ++changes; });
        settle();
        return screen;
    }

    RecordedRequest lastDiscipline() { return backend().last(paths::kCadre, QStringLiteral("discipline")); }
};

int rowNamed(CardListView *list, const QString &name)
{
    return int(rowTexts(list).indexOf(name));
}

} // namespace

class TestDisciplineManagementScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listFromTheDemo();
    void add();
    void blankNameIsNotSent();
    void rename();
    void toggle_data();
    void toggle();
    void deleteOne();
    void deleteRefusedForASubjectWithGrades();
    void noChangeNoCallback();
    void accessible();
    void failedFirstLoadShowsOnlyItsError();
};

void TestDisciplineManagementScreen::listFromTheDemo()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("disciplineList"));
    QVERIFY(list);
    QCOMPARE(rowTexts(list), (QStringList{"Matematică", "Informatică și TIC", "Matematică și explorarea mediului",
                                          "Opțional — Robotică"}));
    QCOMPARE(rowTexts(list, CardListModel::SubtitleRole).last(), QStringLiteral("Nu apare la notare"));
    QCOMPARE(rowTexts(list, CardListModel::SubtitleRole).first(), QStringLiteral("Apare la notare"));
    QCOMPARE(accessibleActions(list, 0), (QStringList{"Dezactivează Matematică", "Acțiuni pentru Matematică"}));
    QCOMPARE(accessibleActions(list, 3).first(), QStringLiteral("Activează Opțional — Robotică"));
    saveScreenshot(screen.get(), QStringLiteral("discipline_management"));
}

void TestDisciplineManagementScreen::add()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QPushButton *>(QStringLiteral("fabButton"))->click();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("addDisciplinaDialog"));
    QVERIFY(dialog);
    auto *confirm = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QVERIFY(!confirm->isEnabled());
    dialog->findChild<QLineEdit *>(QStringLiteral("denumireField"))->insert(QStringLiteral("  Robotică & AI  "));
    confirm->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Disciplină adăugată"));
    const RecordedRequest r = f.backend().requestsFor(paths::kCadre, QStringLiteral("discipline")).at(1);
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.json().value(QStringLiteral("denumire")).toString(), QStringLiteral("Robotică & AI"));
    CardListView *list = cardList(screen.get(), QStringLiteral("disciplineList"));
    QTRY_VERIFY(rowNamed(list, QStringLiteral("Robotică & AI")) >= 0);
    QCOMPARE(f.changes, 1);
}

void TestDisciplineManagementScreen::blankNameIsNotSent()
{
    Fixture f;
    auto screen = f.open();
    screen->showAddDialog();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("addDisciplinaDialog"));
    dialog->findChild<QLineEdit *>(QStringLiteral("denumireField"))->insert(QStringLiteral("   "));
    auto *confirm = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QVERIFY(!confirm->isEnabled());
    confirm->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requestsFor(paths::kCadre, QStringLiteral("discipline")).last().method, QByteArray("GET"));
    QCOMPARE(f.changes, 0);
    dialog->close();
}

void TestDisciplineManagementScreen::rename()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("disciplineList"));
    const int row = rowNamed(list, QStringLiteral("Opțional — Robotică"));
    clickAction(list, row, DisciplinaListModel::kMenu);
    QMenu *menu = shownMenu(screen.get(), QStringLiteral("disciplinaMenu"));
    QVERIFY(menu);
    menuAction(menu, QStringLiteral("editDisciplinaAction"))->trigger();
    menu->close();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("editDisciplinaDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("renameWarningText"))->text(),
             QStringLiteral("Atenție! Schimbarea denumirii va afecta toate notele existente cu această disciplină."));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("denumireField"));
    QCOMPARE(field->text(), QStringLiteral("Opțional — Robotică"));
    field->clear();
    field->insert(QStringLiteral("Robotică"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Disciplină actualizată"));
    const RecordedRequest r = f.backend().requestsFor(paths::kCadre, QStringLiteral("discipline")).at(1);
    QCOMPARE(r.method, QByteArray("PUT"));
    QCOMPARE(r.queryValue(QStringLiteral("id")), QStringLiteral("14"));
    // Only the name is sent.
    QVERIFY(r.json().contains(QStringLiteral("denumire")));
    QVERIFY(!r.json().contains(QStringLiteral("valid")));
    QTRY_VERIFY(rowNamed(list, QStringLiteral("Robotică")) >= 0);
    QCOMPARE(f.changes, 1);
}

void TestDisciplineManagementScreen::toggle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("valid");
    QTest::addColumn<QString>("message");
    // The switch is clicked, or the card holding the keyboard is switched
    // by Space or Return (what the tree reads it by: a check box).
    QTest::addColumn<int>("key");
    QTest::newRow("deactivate") << "Matematică" << DisciplinaListModel::kDeactivate << 0 << "Disciplină dezactivată" << 0;
    QTest::newRow("activate") << "Opțional — Robotică" << DisciplinaListModel::kActivate << 1 << "Disciplină activată" << 0;
    QTest::newRow("deactivate by Space")
        << "Matematică" << DisciplinaListModel::kDeactivate << 0 << "Disciplină dezactivată" << int(Qt::Key_Space);
    QTest::newRow("activate by Space")
        << "Opțional — Robotică" << DisciplinaListModel::kActivate << 1 << "Disciplină activată" << int(Qt::Key_Space);
    QTest::newRow("deactivate by Return")
        << "Matematică" << DisciplinaListModel::kDeactivate << 0 << "Disciplină dezactivată" << int(Qt::Key_Return);
}

void TestDisciplineManagementScreen::toggle()
{
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(int, valid);
    QFETCH(QString, message);
    QFETCH(int, key);
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("disciplineList"));
    const int row = rowNamed(list, name);
    if (key == 0) {
        clickAction(list, row, action);
    } else {
        QVERIFY(showWithKeyboardOn(*screen, list, Qt::TabFocusReason));
        list->setCurrentIndex(list->model()->index(row, 0));
        QCOMPARE(rowAccessible(list, row)->role(), QAccessible::CheckBox);
        QCOMPARE(rowAccessible(list, row)->state().checked, valid == 0);
        QTest::keyClick(list, Qt::Key(key));
    }
    QTRY_COMPARE(snackText(screen.get()), message);
    const RecordedRequest put = f.backend().requestsFor(paths::kCadre, QStringLiteral("discipline")).at(1);
    QCOMPARE(put.method, QByteArray("PUT"));
    // Only the validity is sent.
    QCOMPARE(put.json().value(QStringLiteral("valid")).toInt(), valid);
    QVERIFY(!put.json().contains(QStringLiteral("denumire")));
    QTRY_COMPARE(rowData(list, row, DisciplinaListModel::ValidRole).toBool(), valid == 1);
    QCOMPARE(rowAccessible(list, row)->state().checked, valid == 1);
    QCOMPARE(f.changes, 1);
}

void TestDisciplineManagementScreen::deleteOne()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("disciplineList"));
    const int before = rowCount(list);
    screen->confirmDelete(screen->discipline().last());
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("deleteDisciplinaDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Ștergeți \"Opțional — Robotică\"?\n\nNu se poate șterge dacă are note în catalog."));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Disciplină ștearsă"));
    QTRY_COMPARE(f.lastDiscipline().method, QByteArray("GET"));
    QTRY_COMPARE(rowCount(list), before - 1);
    QCOMPARE(f.changes, 1);
}

void TestDisciplineManagementScreen::deleteRefusedForASubjectWithGrades()
{
    Fixture f;
    auto screen = f.open();
    screen->confirmDelete(screen->discipline().first());
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("deleteDisciplinaDialog"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Exception: Disciplina are note în catalog și nu poate fi ștearsă"));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
    QCOMPARE(f.changes, 0);
    QCOMPARE(screen->discipline().size(), 4);
}

void TestDisciplineManagementScreen::noChangeNoCallback()
{
    Fixture f;
    {
        auto screen = f.open();
        QCOMPARE(screen->discipline().size(), 4);
    }
    QCOMPARE(f.changes, 0);
}

void TestDisciplineManagementScreen::accessible()
{
    Fixture f;
    auto screen = f.open();
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A first load that fails says so ("Eroare: " and its text, in the snack
// bar of the page's messages), and no text beside it says "Nu aveți
// discipline", which the server did not say; a list read later shows.
void TestDisciplineManagementScreen::failedFirstLoadShowsOnlyItsError()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("discipline"),
                          FakeReply::failure(QStringLiteral("Serviciu indisponibil"), 503));
    auto screen = f.open();
    QTRY_VERIFY(snackText(screen.get()).startsWith(QStringLiteral("Eroare: ")));
    auto *body = screen->findChild<LoadStateView *>();
    QVERIFY(body->state() != LoadStateView::State::Loading);
    QCOMPARE(screen->discipline().size(), 0);
    for (QLabel *shown : screen->findChildren<QLabel *>())
        if (shown->isVisible())
            QVERIFY2(!shown->text().contains(QStringLiteral("Nu aveți discipline")), qPrintable(shown->text()));
    screen->load();
    QTRY_COMPARE(screen->discipline().size(), 4);
    QCOMPARE(body->state(), LoadStateView::State::Content);
}

QTEST_MAIN(TestDisciplineManagementScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_discipline_management_screen.moc"
