// The class master's screen against the demo back end: the tabs, choosing
// and excusing unexcused absences, and the address, register and contact
// editors with their requests; refusals and failures as one table.

#include "busy_button_probe.h"
#include "widgets/behaviour/start_up.h"
#include "card_list_probe.h"
#include "drawn_words.h"
#include "screen_fixture.h"

#include "screens/cadre/diriginte_absente_tab.h"
#include "screens/cadre/diriginte_adrese_tab.h"
#include "screens/cadre/diriginte_contacte_tab.h"
#include "screens/cadre/diriginte_registru_tab.h"
#include "screens/cadre/diriginte_screen.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/placeholder_page.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/stat_chip.h"

#include "screenshot.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::AbsenteNemotivateTab;
using zentrix::cadre::AbsenteRowsModel;
using zentrix::cadre::AdreseEleviTab;
using zentrix::cadre::ContacteParintiTab;
using zentrix::cadre::DiriginteScreen;
using zentrix::cadre::RegistruMatricolTab;

namespace {

const QString kAbsente = paths::cadreScript(QStringLiteral("absente_nemotivate.php"));
const QString kMotiveaza = paths::cadreScript(QStringLiteral("motiveaza_absenta.php"));
const QString kRegisters = paths::cadreScript(QStringLiteral("diriginte_date.php"));

#define CHECK_ACCESSIBLE(widget)                                                                                   \
    do {                                                                                                           \
        const QStringList problems_ = accessibilityProblems(widget);                                              \
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join(QLatin1Char('\n'))));                             \
    } while (false)

struct Fixture : ScreenFixture {
    std::unique_ptr<DiriginteScreen> open(DiriginteScreen::Tab tab = DiriginteScreen::AbsenteTab)
    {
        auto screen = ScreenFixture::open<DiriginteScreen>(QSize(1000, 760));
        if (tab != DiriginteScreen::AbsenteTab) {
            screen->showTab(tab);
            waitLoaded(screen.get());
        }
        return screen;
    }

    const DemoClass &masterClass() const { return *school->masterClassOf(demo::kTeacherCnp); }

    // The ids of the unexcused absences of the master class.
    QList<int> openAbsences() const
    {
        QList<int> ids;
        for (const DemoPupil &p : school->pupilsOf(masterClass().id))
            for (const QJsonObject &a : school->absencesOf(p.id))
                if (a.value(QStringLiteral("motivat")).toInt() == 0 && !a.value(QStringLiteral("motivat")).toBool())
                    ids << a.value(QStringLiteral("id_absenta")).toInt();
        return ids;
    }

    int gets(const QString &path, const QString &action = {})
    {
        int n = 0;
        for (const RecordedRequest &r : backend().requestsFor(path, action))
            n += r.method == "GET" ? 1 : 0;
        return n;
    }
};

template <typename T>
T *page(DiriginteScreen *screen)
{
    return qobject_cast<T *>(screen->currentPage());
}

// The editor the edit button of a register row opens.
FormDialog *openEditor(QWidget *tab, const QString &listName, int row, const QString &dialogName)
{
    CardListView *list = cardList(tab, listName);
    if (!list || row >= rowCount(list))
        return nullptr;
    clickAction(list, row, cadre::kEditAction);
    return shownDialog<FormDialog>(tab, dialogName);
}

QLineEdit *field(QWidget *dialog, const QString &key)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("field_") + key);
}

void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    edit->del();
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // Key clicks know ASCII only; other text goes in as the field takes it.
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

QJsonObject absencesReply(const QJsonArray &elevi)
{
    return QJsonObject{{QStringLiteral("success"), true},
                       {QStringLiteral("total_absente_nemotivate"), 9},
                       {QStringLiteral("elevi"), elevi}};
}

QJsonObject absence(const QJsonValue &id, const QString &date, const char *key = "id_absenta")
{
    QJsonObject a{{QStringLiteral("data"), date}, {QStringLiteral("disciplina"), QStringLiteral("Fizică")}};
    if (!id.isUndefined())
        a.insert(QLatin1String(key), id);
    return a;
}

} // namespace

class TestDiriginteScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sixTabsEachBuiltWhenShown();
    void motivatesChosenAbsences();
    void selectAllTakesEveryShownAbsence();
    void absenceRowsAsTheServerSendsThem();
    void refusedAndFailedCases_data();
    void refusedAndFailedCases();
    void addressEditorSendsEveryFieldAsTyped();
    void registerEditorNumbers_data();
    void registerEditorNumbers();
    void contactSwitch_data();
    void contactSwitch();
    void contactEditorSavesAndReloads();
    void accessibleEverywhere();
};

void TestDiriginteScreen::sixTabsEachBuiltWhenShown()
{
    Fixture f;
    auto screen = f.open();
    QTabWidget *tabs = screen->tabs();
    QStringList labels;
    for (int i = 0; i < tabs->count(); ++i)
        labels << tabs->tabText(i);
    QCOMPARE(labels, (QStringList{QStringLiteral("Motivare Absențe"), QStringLiteral("Carnet Elev"),
                                  QStringLiteral("Adrese"), QStringLiteral("Matricol"),
                                  QStringLiteral("Contact Părinți"), QStringLiteral("Catalog")}));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(page<AbsenteNemotivateTab>(screen.get()));
    QCOMPARE(f.gets(kAbsente), 1);

    screen->showTab(DiriginteScreen::CatalogTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(screen->currentPage()->objectName(), QStringLiteral("catalogTab"));
    screen->showTab(DiriginteScreen::RegistruTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QVERIFY(page<RegistruMatricolTab>(screen.get()));
    // Shown again, a tab is built anew and loads again.
    screen->showTab(DiriginteScreen::AbsenteTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(f.gets(kAbsente), 2);
    QTest::keyClick(screen->currentPage(), Qt::Key_F5);
    QTRY_COMPARE(f.gets(kAbsente), 3);
}

void TestDiriginteScreen::motivatesChosenAbsences()
{
    Fixture f;
    const QList<int> before = f.openAbsences();
    QVERIFY(before.size() >= 3);
    auto screen = f.open();
    auto *tab = page<AbsenteNemotivateTab>(screen.get());
    AbsenteRowsModel *rows = tab->rows();
    CardListView *list = cardList(tab, QStringLiteral("absenteList"));
    QVERIFY(list);
    QVERIFY(visibleChild<QLabel>(tab, QStringLiteral("totalText"))->text()
            == QStringLiteral("Total absențe nemotivate: ") + QString::number(before.size()));
    auto *motiveaza = tab->findChild<QPushButton *>(QStringLiteral("motiveazaButton"));
    QVERIFY(!motiveaza->isVisibleTo(tab));

    // Pupils open by click and by keyboard until three absences show.
    QVERIFY(clickRow(list, 0));
    QCOMPARE(rowData(list, 0, AbsenteRowsModel::ExpandedRole).toBool(), true);
    const auto choosable = [&] {
        QList<int> found;
        for (int row = 0; row < rowCount(list); ++row)
            if (rowData(list, row, AbsenteRowsModel::AbsenceIdRole).toInt() > 0)
                found << row;
        return found;
    };
    for (int row = 1; row < rowCount(list) && choosable().size() < 3; ++row) {
        if (rowData(list, row, AbsenteRowsModel::KindRole).toInt() == AbsenteRowsModel::ElevRow
            && !rowData(list, row, AbsenteRowsModel::ExpandedRole).toBool()) {
            focusRow(list, row);
            QTest::keyClick(list, Qt::Key_Return);
        }
    }
    const QList<int> shown = choosable();
    QVERIFY(shown.size() >= 3);
    // Chosen by click, by Space and through the accessibility tree.
    QList<int> chosen;
    QVERIFY(clickRow(list, shown.at(0)));
    focusRow(list, shown.at(1));
    QTest::keyClick(list, Qt::Key_Space);
    QAccessibleInterface *item = rowAccessible(list, shown.at(2));
    QVERIFY(item && item->state().checkable && !item->state().checked);
    QCOMPARE(item->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Selectează"));
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(rowAccessible(list, shown.at(2))->state().checked);
    for (int row : shown.mid(0, 3)) {
        QCOMPARE(rowData(list, row, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        chosen << rowData(list, row, AbsenteRowsModel::AbsenceIdRole).toInt();
    }
    QCOMPARE(rows->selection(), chosen);
    QCOMPARE(visibleChild<QLabel>(tab, QStringLiteral("selectionText"))->text(), QStringLiteral("3 selectate"));
    QVERIFY(motiveaza->isVisibleTo(tab));

    QTest::mouseClick(motiveaza, Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("3 absențe motivate"));
    const RecordedRequest put = f.backend().last(kMotiveaza);
    QCOMPARE(put.method, QByteArray("PUT"));
    QJsonArray expected;
    for (int id : chosen)
        expected.append(id);
    QCOMPARE(put.json().value(QStringLiteral("absente")).toArray(), expected);
    // Reloaded: the excused ones are gone, nothing is chosen.
    QTRY_COMPARE(f.gets(kAbsente), 2);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QVERIFY(rows->selection().isEmpty());
    QVERIFY(!motiveaza->isVisibleTo(tab));
    QCOMPARE(f.openAbsences().size(), before.size() - 3);
    rows->expandAll();
    for (int id : chosen)
        QVERIFY(rows->rowsOfAbsence(id).isEmpty());
}

void TestDiriginteScreen::selectAllTakesEveryShownAbsence()
{
    Fixture f;
    // Pupil A comes grouped (its flat list is not what the card shows);
    // pupil B comes flat, with ids missing, 0, not a number and repeated.
    const QJsonObject grouped{
        {QStringLiteral("nume"), QStringLiteral("Popa Ana")},
        {QStringLiteral("total_absente"), 2},
        {QStringLiteral("discipline"),
         QJsonArray{QJsonObject{{QStringLiteral("disciplina"), QStringLiteral("Istorie")},
                                {QStringLiteral("absente"),
                                 QJsonArray{absence(11, QStringLiteral("01.10.2025")),
                                            absence(QStringLiteral("12"), QStringLiteral("02.10.2025"), "id")}}}}},
        {QStringLiteral("absente"), QJsonArray{absence(99, QStringLiteral("03.10.2025"))}}};
    const QJsonObject flatPupil{
        {QStringLiteral("nume_complet"), QStringLiteral("Rusu Dan")},
        {QStringLiteral("total_absente"), QStringLiteral("5")},
        {QStringLiteral("absente"),
         QJsonArray{absence(21, QStringLiteral("04.10.2025"), "id_note_catalog"),
                    absence(QJsonValue::Undefined, QStringLiteral("05.10.2025")),
                    absence(0, QStringLiteral("06.10.2025")),
                    absence(QStringLiteral("abc"), QStringLiteral("07.10.2025")),
                    absence(21.5, QStringLiteral("08.10.2025")),
                    absence(21, QStringLiteral("09.10.2025"))}}};
    f.backend().reply(kAbsente, {}, FakeReply::json(absencesReply(QJsonArray{grouped, flatPupil})));
    f.backend().reply(kMotiveaza, {}, FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    auto screen = f.open();
    auto *tab = page<AbsenteNemotivateTab>(screen.get());
    AbsenteRowsModel *rows = tab->rows();
    // Chosen while folded: what every card shows when opened.
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("selectAllButton")), Qt::LeftButton);
    QCOMPARE(rows->selection(), (QList<int>{11, 12, 21}));
    QCOMPARE(visibleChild<QLabel>(tab, QStringLiteral("selectionText"))->text(), QStringLiteral("3 selectate"));

    rows->expandAll();
    CardListView *list = cardList(tab, QStringLiteral("absenteList"));
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Popa Ana"), QStringLiteral("Istorie"),
                                          QStringLiteral("Istorie — 01.10.2025"), QStringLiteral("Istorie — 02.10.2025"),
                                          QStringLiteral("Rusu Dan"), QStringLiteral("Fizică — 04.10.2025"),
                                          QStringLiteral("Fizică — 05.10.2025"), QStringLiteral("Fizică — 06.10.2025"),
                                          QStringLiteral("Fizică — 07.10.2025"), QStringLiteral("Fizică — 08.10.2025"),
                                          QStringLiteral("Fizică — 09.10.2025")}));
    // Rows without a readable id cannot be chosen, by click or otherwise.
    for (int row : {6, 7, 8, 9}) {
        QVERIFY(!list->cardModel()->isOpenable(row));
        QVERIFY(clickRow(list, row));
        QCOMPARE(rowData(list, row, AbsenteRowsModel::AbsenceIdRole).toInt(), 0);
    }
    QCOMPARE(rows->selection(), (QList<int>{11, 12, 21}));
    // The same id on two rows: both show it chosen, letting one go lets
    // both go.
    QCOMPARE(rowData(list, 10, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(clickRow(list, 10));
    QCOMPARE(rows->selection(), (QList<int>{11, 12}));
    QCOMPARE(rowData(list, 5, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QVERIFY(clickRow(list, 5));

    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("motiveazaButton")), Qt::LeftButton);
    QTRY_COMPARE(f.backend().count(kMotiveaza), 1);
    QCOMPARE(f.backend().last(kMotiveaza).json().value(QStringLiteral("absente")).toArray(), (QJsonArray{11, 12, 21}));
    QTRY_COMPARE(snackText(tab), QStringLiteral("3 absențe motivate"));

    // "Deselectează" lets everything go and hides the count and the button.
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("selectAllButton")), Qt::LeftButton);
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("deselectButton")), Qt::LeftButton);
    QVERIFY(rows->selection().isEmpty());
    QVERIFY(!tab->findChild<QPushButton *>(QStringLiteral("motiveazaButton"))->isVisibleTo(tab));
    QVERIFY(!tab->findChild<QLabel *>(QStringLiteral("selectionText"))->isVisibleTo(tab));
}

void TestDiriginteScreen::absenceRowsAsTheServerSendsThem()
{
    Fixture f;
    const QJsonObject none{{QStringLiteral("total_absente"), 0}};
    f.backend().reply(kAbsente, {}, FakeReply::json(absencesReply(QJsonArray{none})));
    auto screen = f.open();
    auto *tab = page<AbsenteNemotivateTab>(screen.get());
    CardListView *list = cardList(tab, QStringLiteral("absenteList"));
    QCOMPARE(rowTexts(list), QStringList{QString()});
    QCOMPARE(rowAccessible(list, 0)->text(QAccessible::Name), QStringLiteral(", 0 absențe nemotivate"));
    tab->rows()->expandAll();
    QCOMPARE(rowCount(list), 1);

    // A reply without pupils is an empty class, whatever its total.
    f.backend().reply(kAbsente, {}, FakeReply::json(absencesReply(QJsonArray())));
    tab->reload();
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(tab->body()->state(), LoadStateView::State::Empty);
    QCOMPARE(tab->body()->emptyText(), QStringLiteral("Nu există absențe nemotivate"));
}

void TestDiriginteScreen::refusedAndFailedCases_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("message");

    const auto refused = [](const char *message) { return FakeReply::failure(QString::fromUtf8(message)); };
    const FakeReply broken = FakeReply::text("<br />Fatal error", 500);
    const QString absente = kAbsente;
    const QString registers = kRegisters;
    const int absences = DiriginteScreen::AbsenteTab;
    QTest::newRow("absences load refused") << absences << absente << QString() << refused("Nu sunteți diriginte")
                                           << "Exception: Nu sunteți diriginte";
    QTest::newRow("absences load fails") << absences << absente << QString() << broken << "500";
    QTest::newRow("addresses load refused") << int(DiriginteScreen::AdreseTab) << registers << "adrese"
                                            << refused("Sesiune expirată") << "Exception: Sesiune expirată";
    QTest::newRow("register load refused") << int(DiriginteScreen::RegistruTab) << registers << "registru"
                                           << refused("Sesiune expirată") << "Exception: Sesiune expirată";
    QTest::newRow("contacts load fails") << int(DiriginteScreen::ContacteTab) << registers << "contacte" << broken
                                         << "500";
    // A refused motivation reads as the failure's text form alone, no
    // "Eroare: " before it.
    QTest::newRow("motivation refused") << absences << kMotiveaza << QString()
                                        << refused("Absențele sunt deja motivate")
                                        << "Exception: Absențele sunt deja motivate";
    QTest::newRow("motivation fails") << absences << kMotiveaza << QString() << broken
                                      << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    QTest::newRow("address save refused") << int(DiriginteScreen::AdreseTab) << registers << "adresa"
                                          << refused("Câmpuri invalide") << "Exception: Câmpuri invalide";
    // An empty 200 confirms nothing: no "Salvat", the editor stays open.
    QTest::newRow("address save answered by nothing")
        << int(DiriginteScreen::AdreseTab) << registers << "adresa" << FakeReply::text(QByteArray())
        << "Răspunsul serverului nu are forma așteptată.";
    QTest::newRow("register save fails") << int(DiriginteScreen::RegistruTab) << registers << "registru_save"
                                         << broken << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    QTest::newRow("register save refused") << int(DiriginteScreen::RegistruTab) << registers << "registru_save"
                                           << refused("Registru refuzat") << "Exception: Registru refuzat";
    QTest::newRow("contact save refused") << int(DiriginteScreen::ContacteTab) << registers << "contact_save"
                                          << refused("Email invalid") << "Exception: Email invalid";
}

void TestDiriginteScreen::refusedAndFailedCases()
{
    QFETCH(int, tab);
    QFETCH(QString, path);
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, message);
    // The program's look: a busy button's words are measured as drawn.
    startWidgets(*qApp);
    Fixture f;
    f.backend().reply(path, action, reply);
    auto screen = f.open(DiriginteScreen::Tab(tab));
    auto *current = qobject_cast<cadre::DiriginteTab *>(screen->currentPage());
    QVERIFY(current);
    const bool isLoad = action.isEmpty() ? path == kAbsente : !action.contains(QStringLiteral("_")) && action != QStringLiteral("adresa");

    if (isLoad) {
        // The error with its message and "Reîncearcă", never the empty text.
        QCOMPARE(current->body()->state(), LoadStateView::State::Error);
        QVERIFY2(current->body()->errorText().contains(message), qPrintable(current->body()->errorText()));
        auto *retry = visibleChild<QPushButton>(current, QStringLiteral("retryButton"));
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("Reîncearcă"));
        const int before = f.backend().count(path, action);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(f.backend().count(path, action), before + 1);
        return;
    }

    QCOMPARE(current->body()->state(), LoadStateView::State::Content);
    const int loads = f.backend().requests().size();
    if (tab == DiriginteScreen::AbsenteTab) {
        auto *absences = page<AbsenteNemotivateTab>(screen.get());
        QTest::mouseClick(absences->findChild<QPushButton *>(QStringLiteral("selectAllButton")), Qt::LeftButton);
        const QList<int> chosen = absences->rows()->selection();
        QVERIFY(!chosen.isEmpty());
        // Answered slowly: while it runs, "Motivează" reads on the deepened
        // grey beside the turning sign, read busy.
        FakeReply slow = reply;
        f.backend().replyOnce(path, action, slow.delayed(1500));
        auto *motiveaza = absences->findChild<QPushButton *>(QStringLiteral("motiveazaButton"));
        const QImage idle = drawnIcon(motiveaza);
        QTest::mouseClick(motiveaza, Qt::LeftButton);
        const QStringList busy = busyLookProblems(motiveaza, QStringLiteral("Motivează"), idle);
        QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
        QTRY_COMPARE(snackText(absences), message);
        QCOMPARE(SnackBar::current(absences)->color(), SnackBar::red);
        QVERIFY(!snackText(absences).contains(QStringLiteral("absențe motivate")));
        // Nothing reloads; the selection stays for another try.
        QVERIFY(f.settle());
        QCOMPARE(f.backend().requests().size(), loads + 1);
        QCOMPARE(absences->rows()->selection(), chosen);
        QVERIFY(absences->findChild<QPushButton *>(QStringLiteral("motiveazaButton"))->isEnabled());
        return;
    }

    const QString list = tab == DiriginteScreen::AdreseTab     ? QStringLiteral("adreseList")
                         : tab == DiriginteScreen::RegistruTab ? QStringLiteral("registruList")
                                                               : QStringLiteral("contacteList");
    const QString editor = tab == DiriginteScreen::AdreseTab     ? QStringLiteral("adresaEditor")
                           : tab == DiriginteScreen::RegistruTab ? QStringLiteral("registruEditor")
                                                                 : QStringLiteral("contactEditor");
    const QString key = tab == DiriginteScreen::AdreseTab     ? QStringLiteral("strada")
                        : tab == DiriginteScreen::RegistruTab ? QStringLiteral("volumul")
                                                              : QStringLiteral("email");
    FormDialog *dialog = openEditor(current, list, 0, editor);
    QVERIFY(dialog);
    retype(field(dialog, key), QStringLiteral("valoare tastată"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(f.backend().requests().size(), loads + 1);
    QTRY_VERIFY(!dialog->isBusy());
    // The editor stays open with what was typed; the message is red.
    QVERIFY(dialog->isVisible());
    QCOMPARE(field(dialog, key)->text(), QStringLiteral("valoare tastată"));
    // The failure's own text, nothing before it.
    QTRY_COMPARE(snackText(dialog), message);
    QCOMPARE(SnackBar::current(dialog)->color(), SnackBar::red);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requests().size(), loads + 1);
    dialog->reject();
}

void TestDiriginteScreen::addressEditorSendsEveryFieldAsTyped()
{
    Fixture f;
    auto screen = f.open(DiriginteScreen::AdreseTab);
    auto *tab = page<AdreseEleviTab>(screen.get());
    const QList<DemoPupil> pupils = f.school->pupilsOf(f.masterClass().id);
    // Every third pupil of the demo class has no address yet.
    const int row = 2;
    QCOMPARE(tab->rows().at(row).complete(), false);
    const QString total = QString::number(pupils.size());
    const auto bandText = [tab] { return tab->findChild<cadre::ProgressBand *>()->text(); };
    const int completeBefore = pupils.size() - pupils.size() / 3;
    QCOMPARE(bandText(), QStringLiteral("Adrese completate: %1 / %2").arg(completeBefore).arg(total));
    // Whether a pupil's address is complete is read with the row, not
    // only drawn as the ✓ or ✗ in its circle.
    CardListView *list = cardList(tab, QStringLiteral("adreseList"));
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(rowAccessible(list, row)->text(QAccessible::Name),
             pupils.at(row).fullName() + QStringLiteral(", adresă necompletată"));
    QVERIFY2(rowAccessible(list, 0)->text(QAccessible::Name)
                 .startsWith(pupils.at(0).fullName() + QStringLiteral(", adresă completată")),
             qPrintable(rowAccessible(list, 0)->text(QAccessible::Name)));

    FormDialog *dialog = openEditor(tab, QStringLiteral("adreseList"), row, QStringLiteral("adresaEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Adresă — ") + tab->rows().at(row).nume.editor);
    for (const cadre::AdresaCamp &c : cadre::adresaCampuri())
        QVERIFY2(field(dialog, QLatin1String(c.key)) && field(dialog, QLatin1String(c.key))->text().isEmpty(), c.key);
    retype(field(dialog, QStringLiteral("judet")), QStringLiteral("  Vrancea "));
    retype(field(dialog, QStringLiteral("localitate")), QStringLiteral("Focșani"));
    retype(field(dialog, QStringLiteral("strada")), QStringLiteral("Str. Cuza Vodă"));
    retype(field(dialog, QStringLiteral("numar")), QStringLiteral(" 7 "));
    retype(field(dialog, QStringLiteral("nume_tata")), QStringLiteral("Rusu"));
    const int loads = f.gets(kRegisters, QStringLiteral("adrese"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Adresa a fost salvată"));
    QCOMPARE(SnackBar::current(tab)->color(), SnackBar::green);

    const QJsonObject body = f.backend().last(kRegisters, QStringLiteral("adresa")).json();
    QCOMPARE(body.value(QStringLiteral("cnp")).toString(), pupils.at(row).cnp);
    // The typed county reaches the server (the county code goes as X-Judet).
    QCOMPARE(body.value(QStringLiteral("judet")).toString(), QStringLiteral("Vrancea"));
    QCOMPARE(body.value(QStringLiteral("numar")).toString(), QStringLiteral("7"));
    QCOMPARE(body.value(QStringLiteral("nume_tata")).toString(), QStringLiteral("Rusu"));
    for (const char *key : {"bloc", "scara", "etaj", "apartament", "cod_postal", "locul_nasterii",
                            "judet_sector_nasterii", "mama", "nume_mama", "tata", "mediu"}) {
        QVERIFY2(body.contains(QLatin1String(key)), key);
        QCOMPARE(body.value(QLatin1String(key)), QJsonValue(QString()));
    }
    QCOMPARE(f.school->adrese.value(pupils.at(row).cnp).value(QStringLiteral("judet")).toString(),
             QStringLiteral("Vrancea"));

    // Reloaded: the row is complete and shows the new street and locality.
    QTRY_COMPARE(f.gets(kRegisters, QStringLiteral("adrese")), loads + 1);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QVERIFY(tab->rows().at(row).complete());
    list = cardList(tab, QStringLiteral("adreseList"));
    QCOMPARE(rowAccessible(list, row)->text(QAccessible::Name),
             pupils.at(row).fullName() + QStringLiteral(", adresă completată, Str. Cuza Vodă 7, Focșani"));
    QCOMPARE(bandText(), QStringLiteral("Adrese completate: %1 / %2").arg(completeBefore + 1).arg(total));

    // Cancelling sends nothing.
    const int requests = f.backend().requests().size();
    dialog = openEditor(tab, QStringLiteral("adreseList"), 0, QStringLiteral("adresaEditor"));
    QVERIFY(dialog);
    QCOMPARE(field(dialog, QStringLiteral("judet"))->text(), f.school->countyName);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requests().size(), requests);
}

void TestDiriginteScreen::registerEditorNumbers_data()
{
    QTest::addColumn<QString>("numar");
    QTest::addColumn<QString>("volumul");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<int>("sentNumar");
    QTest::addColumn<QString>("sentVolumul");
    QTest::addColumn<int>("sentPagina");
    QTest::addColumn<QString>("line");
    QTest::newRow("all typed") << "1250" << " IV " << "41" << 1250 << "IV" << 41 << "Nr: 1250, Vol: IV, Pag: 41";
    QTest::newRow("numbers empty") << "" << "" << "" << 0 << "" << 0 << "Nr: 0, Vol: Pag: 0";
    QTest::newRow("letters are not typed") << "12a3" << "V-bis" << "x9" << 123 << "V-bis" << 9
                                           << "Nr: 123, Vol: V-bis, Pag: 9";
}

void TestDiriginteScreen::registerEditorNumbers()
{
    QFETCH(QString, numar);
    QFETCH(QString, volumul);
    QFETCH(QString, pagina);
    Fixture f;
    auto screen = f.open(DiriginteScreen::RegistruTab);
    auto *tab = page<RegistruMatricolTab>(screen.get());
    // The second pupil of the demo class has no register entry.
    const int row = 1;
    QVERIFY(!tab->rows().at(row).complete());
    CardListView *list = cardList(tab, QStringLiteral("registruList"));
    QCOMPARE(rowAccessible(list, row)->text(QAccessible::Name),
             tab->rows().at(row).nume.lista + QStringLiteral(", Fără date registru"));
    FormDialog *dialog = openEditor(tab, QStringLiteral("registruList"), row, QStringLiteral("registruEditor"));
    QVERIFY(dialog);
    QVERIFY(dialog->titleLabel()->text().startsWith(QStringLiteral("Registru Matricol — ")));
    retype(field(dialog, QStringLiteral("numar")), numar);
    retype(field(dialog, QStringLiteral("volumul")), volumul);
    retype(field(dialog, QStringLiteral("pagina")), pagina);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Datele din registru au fost salvate"));
    const QJsonObject body = f.backend().last(kRegisters, QStringLiteral("registru_save")).json();
    // Numbers go as numbers (an empty one as 0), the volume as trimmed text.
    QTEST(body.value(QStringLiteral("numar")).toInt(-1), "sentNumar");
    QVERIFY(body.value(QStringLiteral("numar")).isDouble());
    QTEST(body.value(QStringLiteral("volumul")).toString(), "sentVolumul");
    QTEST(body.value(QStringLiteral("pagina")).toInt(-1), "sentPagina");
    QVERIFY(body.value(QStringLiteral("pagina")).isDouble());
    QCOMPARE(body.value(QStringLiteral("cnp")).toString(), f.school->pupilsOf(f.masterClass().id).at(row).cnp);
    // Reloaded with the saved entry.
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QTRY_VERIFY(tab->rows().at(row).complete());
    QTEST(rowAccessible(cardList(tab, QStringLiteral("registruList")), row)->text(QAccessible::Name)
              .section(QStringLiteral(", "), 1),
          "line");
}

void TestDiriginteScreen::contactSwitch_data()
{
    QTest::addColumn<QJsonValue>("primesc");
    QTest::addColumn<bool>("on");
    QTest::newRow("true") << QJsonValue(true) << true;
    QTest::newRow("1") << QJsonValue(1) << true;
    QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("false") << QJsonValue(false) << false;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
}

void TestDiriginteScreen::contactSwitch()
{
    QFETCH(QJsonValue, primesc);
    QFETCH(bool, on);
    Fixture f;
    const DemoPupil pupil = f.school->pupilsOf(f.masterClass().id).first();
    QJsonObject row{{QStringLiteral("id_elevi_siiir"), QString::number(pupil.id)},
                    {QStringLiteral("nume"), pupil.fullName()},
                    {QStringLiteral("telefon"), QStringLiteral("0740 111 222")},
                    {QStringLiteral("email"), QStringLiteral("  ")}};
    if (!primesc.isUndefined())
        row.insert(QStringLiteral("primesc_email"), primesc);
    f.backend().reply(kRegisters, QStringLiteral("contacte"),
                      FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                                  {QStringLiteral("elevi"), QJsonArray{row}}}));
    auto screen = f.open(DiriginteScreen::ContacteTab);
    auto *tab = page<ContacteParintiTab>(screen.get());
    // The header counts and the card read the same rule as the editor.
    QCOMPARE(tab->findChild<StatChip *>(QStringLiteral("notificariChip"))->value(), on ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(tab->findChild<StatChip *>(QStringLiteral("cuEmailChip"))->value(), QStringLiteral("1"));
    const QString name = rowAccessible(cardList(tab, QStringLiteral("contacteList")), 0)->text(QAccessible::Name);
    QCOMPARE(name.endsWith(QStringLiteral("Email activ")), on);
    if (on) {
        // The green words read on the card, as drawn.
        QWidget *cards = cardList(tab, QStringLiteral("contacteList"))->viewport();
        const double reads = drawnWordContrast(cards, QStringLiteral("Email activ"));
        QVERIFY2(reads >= 4.5, qPrintable(QStringLiteral("%1:1").arg(reads, 0, 'f', 2)));
    }
    FormDialog *dialog = openEditor(tab, QStringLiteral("contacteList"), 0, QStringLiteral("contactEditor"));
    QVERIFY(dialog);
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("field_primesc_email"));
    QCOMPARE(box->isChecked(), on);
    // Saved untouched: the value the server sent is kept.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Contactul a fost salvat"));
    const QJsonObject body = f.backend().last(kRegisters, QStringLiteral("contact_save")).json();
    QCOMPARE(body.value(QStringLiteral("primesc_email")), QJsonValue(on ? 1 : 0));
    QCOMPARE(body.value(QStringLiteral("id_elevi_siiir")), QJsonValue(QString::number(pupil.id)));
    QCOMPARE(body.value(QStringLiteral("email")), QJsonValue(QString()));
    QCOMPARE(body.value(QStringLiteral("telefon")), QJsonValue(QStringLiteral("0740 111 222")));
}

void TestDiriginteScreen::contactEditorSavesAndReloads()
{
    Fixture f;
    auto screen = f.open(DiriginteScreen::ContacteTab);
    auto *tab = page<ContacteParintiTab>(screen.get());
    const QList<DemoPupil> pupils = f.school->pupilsOf(f.masterClass().id);
    // The fifth pupil has no e-mail and no notifications.
    const int row = 4;
    QVERIFY(!tab->rows().at(row).hasEmail());
    const QString withEmail = tab->findChild<StatChip *>(QStringLiteral("cuEmailChip"))->value();
    FormDialog *dialog = openEditor(tab, QStringLiteral("contacteList"), row, QStringLiteral("contactEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Contact — ") + tab->rows().at(row).nume.editor);
    retype(field(dialog, QStringLiteral("email")), QStringLiteral(" mama@example.ro "));
    QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("field_primesc_email")), Qt::LeftButton);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Contactul a fost salvat"));
    const QJsonObject body = f.backend().last(kRegisters, QStringLiteral("contact_save")).json();
    QCOMPARE(body.value(QStringLiteral("email")), QJsonValue(QStringLiteral("mama@example.ro")));
    QCOMPARE(body.value(QStringLiteral("primesc_email")), QJsonValue(1));
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QTRY_VERIFY(tab->rows().at(row).primescEmail);
    QCOMPARE(tab->findChild<StatChip *>(QStringLiteral("cuEmailChip"))->value(),
             QString::number(withEmail.toInt() + 1));
    QVERIFY(rowAccessible(cardList(tab, QStringLiteral("contacteList")), row)
                ->text(QAccessible::Name)
                .endsWith(QStringLiteral("Email: mama@example.ro, Email activ")));

    // The header's refresh button loads again.
    const int loads = f.gets(kRegisters, QStringLiteral("contacte"));
    QTest::mouseClick(tab->findChild<QToolButton *>(QStringLiteral("contacteRefresh")), Qt::LeftButton);
    QTRY_COMPARE(f.gets(kRegisters, QStringLiteral("contacte")), loads + 1);
}

void TestDiriginteScreen::accessibleEverywhere()
{
    Fixture f;
    auto screen = f.open();
    page<AbsenteNemotivateTab>(screen.get())->rows()->expandAll();
    CHECK_ACCESSIBLE(screen.get());
    const QList<QPair<DiriginteScreen::Tab, QPair<QString, QString>>> editors = {
        {DiriginteScreen::AdreseTab, {QStringLiteral("adreseList"), QStringLiteral("adresaEditor")}},
        {DiriginteScreen::RegistruTab, {QStringLiteral("registruList"), QStringLiteral("registruEditor")}},
        {DiriginteScreen::ContacteTab, {QStringLiteral("contacteList"), QStringLiteral("contactEditor")}},
    };
    for (const auto &[tab, names] : editors) {
        screen->showTab(tab);
        QVERIFY(ScreenFixture::waitLoaded(screen.get()));
        CHECK_ACCESSIBLE(screen.get());
        FormDialog *dialog = openEditor(screen->currentPage(), names.first, 0, names.second);
        QVERIFY(dialog);
        CHECK_ACCESSIBLE(dialog);
        saveScreenshot(dialog, QStringLiteral("diriginte_") + names.second);
        dialog->reject();
        saveScreenshot(screen.get(), QStringLiteral("diriginte_") + names.first);
    }
    for (DiriginteScreen::Tab tab : {DiriginteScreen::CarnetTab, DiriginteScreen::CatalogTab}) {
        screen->showTab(tab);
        QVERIFY(ScreenFixture::waitLoaded(screen.get()));
        CHECK_ACCESSIBLE(screen.get());
        saveScreenshot(screen.get(), QStringLiteral("diriginte_tab%1").arg(int(tab)));
    }
}

QTEST_MAIN(TestDiriginteScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_diriginte_screen.moc"
