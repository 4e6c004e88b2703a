// The lists of contracts, letters and handover reports against the demo
// back end: real status, chips and search, deleting drafts and duplicating
// with the modules copied, through the real widgets.

#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "drawn_contrast.h"
#include "drawn_icon.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "screens/contracte/adresa_detail_screen.h"
#include "screens/contracte/adresa_form_screen.h"
#include "screens/contracte/adrese_list_screen.h"
#include "screens/contracte/biblioteca_mea_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/proces_verbal_detail_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/contracte_pages.h"
#include "screens/contracte/dashboard_screen.h"
#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/module_screen.h"
#include "screens/contracte/procese_verbale_list_screen.h"
#include "screens/contracte/record_form_kit.h"
#include "screens/contracte/record_list_kit.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/contracte/template_catalogue_cards.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/icons.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kListeContracte = QStringLiteral("/contracte_admin/api/contracte.php");
const QString kListeAdrese = QStringLiteral("/contracte_admin/api/adrese.php");
const QString kListePv = QStringLiteral("/contracte_admin/api/procese_verbale.php");

std::unique_ptr<ScreenFixture> listeFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

// The list of a kind ("contracte", "adrese", else the handover reports),
// the script that serves it and the number of a draft the demo holds.
struct KindList
{
    std::unique_ptr<RecordListPage> page;
    QString script;
    QString draft;
};

KindList openListOf(ScreenFixture &f, const QString &kind)
{
    KindList list;
    if (kind == QLatin1String("contracte")) {
        list.page = f.open<ContracteListScreen>(QSize(1280, 800));
        list.script = kListeContracte;
        list.draft = QStringLiteral("ES-21/2025");
    } else if (kind == QLatin1String("adrese")) {
        list.page = f.open<AdreseListScreen>(QSize(1280, 800));
        list.script = kListeAdrese;
        list.draft = QStringLiteral("300/2025");
    } else {
        list.page = f.open<ProceseVerbaleListScreen>(QSize(1280, 800));
        list.script = kListePv;
        list.draft = QStringLiteral("PV-7/2025");
    }
    return list;
}

QColor listeSnackColor(QWidget *anchor)
{
    SnackBar *bar = SnackBar::current(anchor);
    return bar ? bar->color() : QColor();
}

QList<RecordedRequest> listeRequests(ScreenFixture &f, const QString &path, const QString &action)
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &r : f.backend().requests())
        if (r.path == path && r.action() == action)
            found << r;
    return found;
}

QString isoDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QJsonObject listeContract(int id, const QString &numar, const QString &status, const QString &inregistrare,
                          const QJsonValue &sfarsit, const QString &periodicitate = QStringLiteral("anual"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("client_id"), 1},
                       {QStringLiteral("numar_contract"), numar},
                       {QStringLiteral("titlu"), QStringLiteral("Contract ") + numar},
                       {QStringLiteral("data_inregistrare"), inregistrare},
                       {QStringLiteral("data_inceput"), QStringLiteral("2025-03-01")},
                       {QStringLiteral("data_sfarsit"), sfarsit},
                       {QStringLiteral("tip_periodicitate"), periodicitate},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("client_denumire"), QStringLiteral("Client ") + numar},
                       {QStringLiteral("categorie_tip"), QStringLiteral("Servicii IT")},
                       {QStringLiteral("categorie_obiect"), id == 5 ? QStringLiteral("Găzduire") : QString()}};
}

// Contracts whose real status depends on today.
void scriptContracte(ScreenFixture &f)
{
    const QDate today = QDate::currentDate();
    f.backend().reply(
        kListeContracte, QStringLiteral("list"),
        kit::list({listeContract(1, QStringLiteral("9"), QStringLiteral("activ"), QStringLiteral("2025-02-01"),
                                 isoDay(today)),
                   listeContract(2, QStringLiteral("10"), QStringLiteral("activ"), QStringLiteral("2025-02-01"),
                                 isoDay(today.addDays(1))),
                   listeContract(3, QStringLiteral("A-9"), QStringLiteral("suspendat"), QStringLiteral("2025-01-01"),
                                 QJsonValue::Null),
                   listeContract(4, QStringLiteral("A-10"), QStringLiteral("draft"), QStringLiteral("2025-01-01"),
                                 QJsonValue::Null, QStringLiteral("lunar")),
                   listeContract(5, QStringLiteral("7"), QStringLiteral("reziliat"), QStringLiteral("2024-12-01"),
                                 QStringLiteral("nu știu"), QStringLiteral("lunar")),
                   listeContract(6, QStringLiteral("8"), QStringLiteral("activ"), QStringLiteral("2025-03-01"),
                                 QStringLiteral("altădată"))}));
}

// Types text into a field key by key (letters QTest cannot press are
// inserted as typed).
void typeInto(QLineEdit *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            field->insert(QString(c));
    }
}

QStringList numere(const QList<Contract> &contracte)
{
    QStringList out;
    for (const Contract &c : contracte)
        out << c.numarContract;
    return out;
}

// "modul_id:ordine" of each entry of a stored module list.
QStringList moduleOrder(const QJsonArray &module)
{
    QStringList out;
    for (const QJsonValue &v : module)
        out << QStringLiteral("%1:%2").arg(v.toObject().value(QStringLiteral("modul_id")).toInt())
                   .arg(v.toObject().value(QStringLiteral("ordine")).toInt());
    return out;
}

// A list page whose delete request fails before any reply.
struct FailingDeleteStart {
    virtual ~FailingDeleteStart() = default;
    virtual void start() = 0;
};

template <typename Page>
class FailingDelete : public Page, public FailingDeleteStart {
public:
    using Page::Page;
    void start() override
    {
        const RecordRow *row = this->rowOf(0);
        if (!row)
            return;
        this->runDelete(*row, QStringLiteral("Șterge"), QStringLiteral("Sigur?"), QStringLiteral("Șters"),
                        [](PageWork &) -> QCoro::Task<Saved> {
                            throw ServiceError(QStringLiteral("conexiune pierdută"));
                            co_return Saved{};
                        });
    }
};

} // namespace

class TestRecordListScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void contractsShowRealStatusAndOrder();
    void cardButtonsAndSearchShowTheirIcons();
    void contractFilters_data();
    void contractFilters();
    void dashboardHostsTheLists();
    void monthlyDuplicateCopiesTheModules();
    void duplicateDatesAreThePagesDateFields();
    void refusedDuplicateKeepsTheDialog();
    void duplicateWithoutModulesWarns();
    void cancelledDuplicateWritesNothing();
    void deleteDraft_data();
    void deleteDraft();
    void openingPushesDetailAndForm_data();
    void openingPushesDetailAndForm();
    void failedDeleteRequest_data();
    void failedDeleteRequest();
    void deleteFailureShowsItsTextInRed_data();
    void deleteFailureShowsItsTextInRed();
    void letterFilters_data();
    void letterFilters();
    void letterDuplicateAndDelete();
    void rowWhoseDeletionRunsTakesNoAction_data();
    void rowWhoseDeletionRunsTakesNoAction();
    void rowWhoseDeletionRunsStaysBusyInAListMadeAnew_data();
    void rowWhoseDeletionRunsStaysBusyInAListMadeAnew();
    void reportDuplicateRollsTheMonth();
    void reportFiltersAndDraftsOnly();
};

void TestRecordListScreens::contractsShowRealStatusAndOrder()
{
    auto f = listeFixture();
    scriptContracte(*f);
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 6);
    // Later registration first; same date: numbers larger first, texts in
    // descending text order.
    QCOMPARE(numere(page->shown()), (QStringList{"8", "10", "9", "A-9", "A-10", "7"}));
    CardListView *list = page->list();
    const auto statusOf = [&](const QString &numar) {
        return rowData(list, rowOfNumber(list, numar), RecordListModel::StatusLabelRole).toString();
    };
    QCOMPARE(statusOf(QStringLiteral("9")), QStringLiteral("Expirat"));
    QCOMPARE(statusOf(QStringLiteral("10")), QStringLiteral("Activ"));
    QCOMPARE(statusOf(QStringLiteral("8")), QStringLiteral("Activ"));
    QCOMPARE(statusOf(QStringLiteral("A-9")), QStringLiteral("Suspendat"));
    QCOMPARE(rowData(list, rowOfNumber(list, QStringLiteral("9")), RecordListModel::StatusColorRole).value<QColor>(),
             AppTheme::error);
    // Only the stored draft can be deleted; the expired active one cannot.
    const int draft = rowOfNumber(list, QStringLiteral("A-10"));
    QCOMPARE(accessibleActions(list, draft),
             (QStringList{"Deschide", "Duplică pe luna următoare", "Șterge ciornă"}));
    QCOMPARE(accessibleActions(list, rowOfNumber(list, QStringLiteral("9"))), (QStringList{"Deschide", "Duplică"}));
    // The month badge of a monthly contract, and the lines read out.
    QCOMPARE(rowData(list, draft, RecordListModel::MonthRole).toString(), QStringLiteral("Martie 2025"));
    const QString described = rowData(list, draft, Qt::AccessibleDescriptionRole).toString();
    QCOMPARE(described, QStringLiteral("Martie 2025, A-10 • Client A-10, 01/03/2025, stare: Ciornă"));
    QCOMPARE(rowData(list, rowOfNumber(list, QStringLiteral("7")), RecordListModel::Line2Role).toString(),
             QStringLiteral("01/03/2025 → nu știu"));
    saveScreenshot(page.get(), QStringLiteral("contracte_lista"));
}

// What the list draws: a draft's card shows the copy in blue and the bin in
// red outline, in that order; the search field its magnifier in front.
void TestRecordListScreens::cardButtonsAndSearchShowTheirIcons()
{
    auto f = listeFixture();
    scriptContracte(*f);
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 6);
    CardListView *list = page->list();
    const QModelIndex draft = list->model()->index(rowOfNumber(list, QStringLiteral("A-10")), 0);
    list->scrollTo(draft);
    auto *delegate = qobject_cast<CardDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    const QList<QRect> buttons = delegate->actionRects(list->visualRect(draft), draft);
    QCOMPARE(buttons.size(), 2);
    const QImage drawn = list->viewport()->grab().toImage();
    const int side = delegate->metrics().iconSize;
    const auto iconIn = [&](const QRect &button) {
        return drawn.copy(button.x() + (button.width() - side) / 2, button.y() + (button.height() - side) / 2, side,
                          side);
    };
    const auto ink = [](const QColor &hue) {
        return AppTheme::readable(hue, AppTheme::surface, AppTheme::kIconContrast).ink;
    };
    const QImage copy = makeIconPixmap(IconKind::copy, ink(AppTheme::accentBlue), side).toImage();
    const QImage bin = makeIconPixmap(IconKind::deleteOutline, ink(AppTheme::error), side).toImage();
    QVERIFY2(showsIcon(iconIn(buttons.at(0)), copy, AppTheme::surface),
             qPrintable(QString::number(iconDistance(iconIn(buttons.at(0)), copy, AppTheme::surface))));
    QVERIFY2(showsIcon(iconIn(buttons.at(1)), bin, AppTheme::surface),
             qPrintable(QString::number(iconDistance(iconIn(buttons.at(1)), bin, AppTheme::surface))));
    // The bin is red: its darkest pixel is of the error's hue.
    const QImage binDrawn = iconIn(buttons.at(1));
    QColor darkest = AppTheme::surface;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (binDrawn.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = binDrawn.pixelColor(x, y);
    QVERIFY2(darkest.hsvHue() <= 10 || darkest.hsvHue() >= 350, qPrintable(darkest.name()));
    // Unchanged in the tree: the buttons' names.
    QCOMPARE(accessibleActions(list, draft.row()), (QStringList{"Deschide", "Duplică pe luna următoare", "Șterge ciornă"}));

    auto *search = page->findChild<QLineEdit *>(QStringLiteral("contracteSearch"));
    QVERIFY(search);
    auto *magnifier = search->findChild<QLabel *>(QStringLiteral("fieldDecoration"));
    QVERIFY(magnifier && magnifier->isVisible());
    QVERIFY(magnifier->geometry().right() < search->width() / 2);
    const QImage lens = makeIconPixmap(IconKind::search, AppTheme::textSecondary, 18).toImage();
    const QImage shown = search->grab(magnifier->geometry()).toImage();
    QVERIFY2(showsIcon(shown, lens, testing::mostDrawn(shown)),
             qPrintable(QString::number(iconDistance(shown, lens, testing::mostDrawn(shown)))));
    saveScreenshot(page.get(), QStringLiteral("contracte_lista_butoane"));
}

void TestRecordListScreens::contractFilters_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all") << "toate" << "" << QStringList{"8", "10", "9", "A-9", "A-10", "7"};
    QTest::newRow("active excludes the one past its end") << "activ" << "" << QStringList{"8", "10"};
    QTest::newRow("expired includes it") << "expirat" << "" << QStringList{"9"};
    QTest::newRow("drafts") << "draft" << "" << QStringList{"A-10"};
    QTest::newRow("terminated") << "reziliat" << "" << QStringList{"7"};
    QTest::newRow("monthly of every status") << "lunare" << "" << QStringList{"A-10", "7"};
    QTest::newRow("capitals and blanks") << "toate" << "  CLIENT A-  " << QStringList{"A-9", "A-10"};
    QTest::newRow("category object") << "toate" << "găzduire" << QStringList{"7"};
    QTest::newRow("category type") << "toate" << "servicii it" << QStringList{"8", "10", "9", "A-9", "A-10", "7"};
    QTest::newRow("number under a chip") << "lunare" << "a-10" << QStringList{"A-10"};
    QTest::newRow("nothing") << "toate" << "zzz" << QStringList{};
}

void TestRecordListScreens::contractFilters()
{
    QFETCH(QString, chip);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    auto f = listeFixture();
    scriptContracte(*f);
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 6);
    auto *button = page->findChild<QPushButton *>(QStringLiteral("contracteChip_") + chip);
    QVERIFY(button);
    button->click();
    typeInto(page->searchField(), search);
    QCOMPARE(page->filterValue(), chip);
    QCOMPARE(numere(page->shown()), shown);
    if (shown.isEmpty())
        QVERIFY(!page->list()->isVisible());
}

void TestRecordListScreens::dashboardHostsTheLists()
{
    auto f = listeFixture();
    const QList<std::pair<ContractePage, QString>> pages{{ContractePage::Contracte, QStringLiteral("contracteScreen")},
                                                         {ContractePage::Adrese, QStringLiteral("adreseScreen")},
                                                         {ContractePage::ProceseVerbale, QStringLiteral("proceseScreen")}};
    for (const auto &[which, name] : pages) {
        std::unique_ptr<QWidget> page(makeContractePage(f->context(), which, nullptr));
        QCOMPARE(page->objectName(), name);
        page->resize(1280, 800);
        page->show();
        QVERIFY(ScreenFixture::waitLoaded(page.get()));
        QTRY_VERIFY(rowCount(page->findChild<CardListView *>()) > 0);
    }
}

void TestRecordListScreens::monthlyDuplicateCopiesTheModules()
{
    auto f = listeFixture();
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    DemoContracteUnit *unit = f->school->contracte.unitFor(demo::kCompanyUser);
    const int sourceId = unit->contracte.last().value(QStringLiteral("id")).toInt();
    CardListView *list = page->list();
    const int row = rowOfNumber(list, QStringLiteral("ES-25/2025"));
    QVERIFY(row >= 0);
    clickAction(list, row, RecordListModel::kDuplicate);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("contractDuplicateDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Duplică contract pe Iunie 2025"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("duplicateNumber"))->text(), QStringLiteral("ES-25/2026"));
    const auto date = [dialog](int i) { return dialog->findChild<DateBox *>(QStringLiteral("duplicateDate%1").arg(i)); };
    QCOMPARE(date(0)->date(), QDate::currentDate());
    QCOMPARE(date(1)->date(), QDate(2025, 6, 1));
    // 31 August moves to the last day of September.
    QCOMPARE(date(2)->date(), QDate(2026, 9, 30));
    QCOMPARE(date(1)->text(), QStringLiteral("01/06/2025"));
    // The card's actions wait while the dialog is open: it announces none,
    // not even its opening, which would do nothing.
    QCOMPARE(accessibleActions(list, row), QStringList());
    date(1)->setDate(QDate(2025, 7, 15));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Contract duplicat pentru Iulie 2025"));
    QCOMPARE(listeSnackColor(page.get()), SnackBar::green);
    const QList<RecordedRequest> adds = listeRequests(*f, kListeContracte, QStringLiteral("add"));
    QCOMPARE(adds.size(), 1);
    const QJsonObject body = adds.first().json();
    QCOMPARE(body.value(QStringLiteral("numar_contract")).toString(), QStringLiteral("ES-25/2026"));
    QCOMPARE(body.value(QStringLiteral("data_inceput")).toString(), QStringLiteral("2025-07-15"));
    QCOMPARE(body.value(QStringLiteral("data_sfarsit")).toString(), QStringLiteral("2026-09-30"));
    QCOMPARE(body.value(QStringLiteral("luna_regenerare")).toInt(), 7);
    QCOMPARE(body.value(QStringLiteral("an_regenerare")).toInt(), 2025);
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(body.value(QStringLiteral("tip_periodicitate")).toString(), QStringLiteral("lunar"));
    QVERIFY(!body.contains(QStringLiteral("id")));
    // The source's modules, in order, on the new contract.
    const QList<RecordedRequest> sets = listeRequests(*f, kListeContracte, QStringLiteral("set_module"));
    QCOMPARE(sets.size(), 1);
    const int newId = unit->contracte.last().value(QStringLiteral("id")).toInt();
    QVERIFY(newId != sourceId);
    QCOMPARE(sets.first().json().value(QStringLiteral("contract_id")).toInt(), newId);
    QCOMPARE(moduleOrder(unit->contractModule.value(newId)), moduleOrder(unit->contractModule.value(sourceId)));
    QVERIFY(!moduleOrder(unit->contractModule.value(sourceId)).isEmpty());
    QTRY_COMPARE(page->shown().size(), 6);
    QTRY_VERIFY(!accessibleActions(list, rowOfNumber(list, QStringLiteral("ES-25/2025"))).isEmpty());
}

// The duplicate's dates are the program's date fields: each shows its date
// as "dd/MM/yyyy", is one keyboard stop, opens the calendar with Space, and
// a day chosen there with the keys is the one sent as YYYY-MM-DD.
void TestRecordListScreens::duplicateDatesAreThePagesDateFields()
{
    auto f = listeFixture();
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    CardListView *list = page->list();
    list->triggerAction(rowOfNumber(list, QStringLiteral("ES-25/2025")), RecordListModel::kDuplicate);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("contractDuplicateDialog"));
    QVERIFY(dialog);
    // No spin box with its arrows and three stops per date.
    QVERIFY(dialog->findChildren<QAbstractSpinBox *>().isEmpty());
    QList<QPushButton *> dates;
    for (int i = 0; i < 3; ++i) {
        auto *field = dialog->findChild<QPushButton *>(QStringLiteral("duplicateDate%1").arg(i));
        QVERIFY2(field, qPrintable(QString::number(i)));
        dates << field;
    }
    const QStringList shown{QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("01/06/2025"),
                            QStringLiteral("30/09/2026")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dates.at(i)->text(), shown.at(i));
        QVERIFY(dates.at(i)->isVisible());
    }
    // Each date is one stop after the number.
    auto *number = dialog->findChild<QLineEdit *>(QStringLiteral("duplicateNumber"));
    dialog->activateWindow();
    number->setFocus();
    QTRY_VERIFY(number->hasFocus());
    for (QPushButton *field : dates) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }
    // Space on the start date opens the calendar on it; the next day,
    // taken with Enter, replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), dates.at(1));
    QTest::keyClick(dates.at(1), Qt::Key_Space);
    auto *picker = shownDialog<FormDialog>(dialog, QStringLiteral("datePickerDialog"));
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2025, 6, 1));
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2040, 1, 1));
    QTRY_VERIFY(QApplication::focusWidget() && calendar->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2025, 6, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!picker->isVisible());
    QTRY_COMPARE(dates.at(1)->text(), QStringLiteral("02/06/2025"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Contract duplicat pentru Iunie 2025"));
    const QList<RecordedRequest> adds = listeRequests(*f, kListeContracte, QStringLiteral("add"));
    QCOMPARE(adds.size(), 1);
    const QJsonObject body = adds.first().json();
    QCOMPARE(body.value(QStringLiteral("data_inregistrare")).toString(), isoDay(QDate::currentDate()));
    QCOMPARE(body.value(QStringLiteral("data_inceput")).toString(), QStringLiteral("2025-06-02"));
    QCOMPARE(body.value(QStringLiteral("data_sfarsit")).toString(), QStringLiteral("2026-09-30"));
    QCOMPARE(body.value(QStringLiteral("luna_regenerare")).toInt(), 6);
}

void TestRecordListScreens::refusedDuplicateKeepsTheDialog()
{
    auto f = listeFixture();
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    CardListView *list = page->list();
    const int row = rowOfNumber(list, QStringLiteral("ES-22/2025"));
    list->triggerAction(row, RecordListModel::kDuplicate);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("contractDuplicateDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Duplică contract"));
    auto *number = dialog->findChild<QLineEdit *>(QStringLiteral("duplicateNumber"));
    number->setText(QStringLiteral("   "));
    dialog->confirmButton()->click();
    // The demo server refuses a blank number; the dialog keeps what was typed.
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Numărul contractului este obligatoriu."));
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    QCOMPARE(number->text(), QStringLiteral("   "));
    QVERIFY(listeRequests(*f, kListeContracte, QStringLiteral("set_module")).isEmpty());
    // Busy behind the dialog, the card announces nothing.
    QCOMPARE(accessibleActions(list, row), QStringList());
    dialog->cancelButton()->click();
    QTRY_COMPARE(accessibleActions(list, row).value(1), QStringLiteral("Duplică"));
    QCOMPARE(page->shown().size(), 5);
}

void TestRecordListScreens::duplicateWithoutModulesWarns()
{
    auto f = listeFixture();
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    f->backend().replyOnce(kListeContracte, QStringLiteral("get_module"), kit::refuse(QStringLiteral("Indisponibil")));
    CardListView *list = page->list();
    list->triggerAction(rowOfNumber(list, QStringLiteral("ES-21/2025")), RecordListModel::kDuplicate);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("contractDuplicateDialog"));
    QVERIFY(dialog);
    dialog->confirmButton()->click();
    QTRY_VERIFY(snackText(page.get()).endsWith(QStringLiteral(", dar modulele nu au putut fi copiate.")));
    QCOMPARE(listeSnackColor(page.get()), SnackBar::orange);
    QVERIFY(listeRequests(*f, kListeContracte, QStringLiteral("set_module")).isEmpty());
    QTRY_COMPARE(page->shown().size(), 6);
}

void TestRecordListScreens::cancelledDuplicateWritesNothing()
{
    auto f = listeFixture();
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    CardListView *list = page->list();
    list->triggerAction(0, RecordListModel::kDuplicate);
    QPointer<FormDialog> dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("contractDuplicateDialog"));
    QVERIFY(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QTRY_COMPARE(accessibleActions(list, 0).size(), 2);
    QVERIFY(listeRequests(*f, kListeContracte, QStringLiteral("add")).isEmpty());
}

void TestRecordListScreens::deleteDraft_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<int>("left");
    QTest::newRow("deleted") << "yes" << "" << "Contract șters" << 4;
    QTest::newRow("refused") << "yes" << "Contractul are documente" << "Contractul are documente" << 5;
    QTest::newRow("refused without a message") << "yes" << "-" << "Eroare" << 5;
    // Only the boolean true confirms a deletion: anything else is no success.
    QTest::newRow("success as text") << "yes" << "text" << "Eroare" << 5;
    QTest::newRow("answered no") << "no" << "" << "" << 5;
}

void TestRecordListScreens::deleteDraft()
{
    QFETCH(QString, answer);
    QFETCH(QString, refusal);
    QFETCH(QString, snack);
    QFETCH(int, left);
    auto f = listeFixture();
    auto page = f->open<ContracteListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    if (refusal == QLatin1String("-"))
        f->backend().replyOnce(kListeContracte, QStringLiteral("delete"),
                               FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    else if (refusal == QLatin1String("text"))
        f->backend().replyOnce(kListeContracte, QStringLiteral("delete"),
                               FakeReply::json(QJsonObject{{QStringLiteral("success"), QStringLiteral("true")}}));
    else if (!refusal.isEmpty())
        f->backend().replyOnce(kListeContracte, QStringLiteral("delete"), kit::refuse(refusal));
    const int draftId =
        f->school->contracte.unitFor(demo::kCompanyUser)->contracte.first().value(QStringLiteral("id")).toInt();
    CardListView *list = page->list();
    const int row = rowOfNumber(list, QStringLiteral("ES-21/2025"));
    clickAction(list, row, RecordListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("Șterge ciornă"));
    QCOMPARE(confirm->questionLabel()->text(),
             QStringLiteral("Sigur doriți să ștergeți contractul \"Mentenanță catalog electronic\" (ES-21/2025)?"));
    QCOMPARE(confirm->confirmButton()->text(), QStringLiteral("Da, șterge"));
    if (answer == QLatin1String("no")) {
        confirm->cancelButton()->click();
        QTRY_COMPARE(accessibleActions(list, row).value(2), QStringLiteral("Șterge ciornă"));
        QVERIFY(listeRequests(*f, kListeContracte, QStringLiteral("delete")).isEmpty());
        return;
    }
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), snack);
    QCOMPARE(listeSnackColor(page.get()), left == 4 ? SnackBar::green : SnackBar::red);
    const QList<RecordedRequest> deletes = listeRequests(*f, kListeContracte, QStringLiteral("delete"));
    QCOMPARE(deletes.size(), 1);
    QCOMPARE(deletes.first().json().value(QStringLiteral("id")).toInt(), draftId);
    QTRY_COMPARE(page->shown().size(), left);
    if (left == 5)
        QTRY_COMPARE(accessibleActions(list, rowOfNumber(list, QStringLiteral("ES-21/2025"))).value(2),
                     QStringLiteral("Șterge ciornă"));
}

void TestRecordListScreens::openingPushesDetailAndForm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("addText");
    QTest::newRow("contracts") << "contracte" << "Contract nou";
    QTest::newRow("letters") << "adrese" << "Adresă nouă";
    QTest::newRow("reports") << "procese" << "Proces verbal nou";
}

// A card opens its record's detail, the floating add button a new form;
// the list reads itself again when the pushed page closes.
void TestRecordListScreens::openingPushesDetailAndForm()
{
    QFETCH(QString, kind);
    QFETCH(QString, addText);
    auto f = listeFixture();
    KindList opened = openListOf(*f, kind);
    std::unique_ptr<RecordListPage> &page = opened.page;
    const QString script = opened.script;
    QTRY_VERIFY(page->list()->model()->rowCount() > 0);
    QVERIFY(f->settle());
    const int reads = f->backend().count(script, QStringLiteral("list"));

    page->list()->openRow(0);
    if (kind == QLatin1String("contracte"))
        QTRY_VERIFY(f->navigator.top<ContractDetailScreen>() != nullptr);
    else if (kind == QLatin1String("adrese"))
        QTRY_VERIFY(f->navigator.top<AdresaDetailScreen>() != nullptr);
    else
        QTRY_VERIFY(f->navigator.top<ProcesVerbalDetailScreen>() != nullptr);
    f->navigator.pop();
    QTRY_COMPARE(f->backend().count(script, QStringLiteral("list")), reads + 1);

    // "Add" floats in the page's bottom right corner, over the list, and
    // is read with the words it shows.
    auto *add = page->findChild<QPushButton *>(kind + QStringLiteral("Add"));
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->text(), addText);
    const QRect placed(add->mapTo(page.get(), QPoint(0, 0)), add->size());
    QVERIFY2(page->width() - placed.right() < 40 && page->height() - placed.bottom() < 40,
             qPrintable(QStringLiteral("%1,%2").arg(placed.right()).arg(placed.bottom())));
    const QRect listRect(page->list()->mapTo(page.get(), QPoint(0, 0)), page->list()->size());
    QVERIFY(listRect.contains(placed));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(add);
    QVERIFY(node);
    QVERIFY2(node->text(QAccessible::Name).contains(addText), qPrintable(node->text(QAccessible::Name)));
    saveScreenshot(page.get(), kind + QStringLiteral("_lista_adauga"));
    QVERIFY(node->actionInterface());
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (kind == QLatin1String("contracte"))
        QTRY_VERIFY(f->navigator.top<ContractFormScreen>() != nullptr);
    else if (kind == QLatin1String("adrese"))
        QTRY_VERIFY(f->navigator.top<AdresaFormScreen>() != nullptr);
    else
        QTRY_VERIFY(f->navigator.top<ProcesVerbalFormScreen>() != nullptr);
    // Left without saving: nothing changed, nothing is read again.
    f->navigator.pop();
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(script, QStringLiteral("list")), reads + 1);
    if (kind != QLatin1String("adrese"))
        return;
    // Saved: the list shows the new letter.
    page->findChild<QPushButton *>(kind + QStringLiteral("Add"))->click();
    QTRY_VERIFY(f->navigator.top<AdresaFormScreen>() != nullptr);
    QPointer<AdresaFormScreen> form = f->navigator.top<AdresaFormScreen>();
    QVERIFY(ScreenFixture::waitLoaded(form));
    QVERIFY(f->settle());
    form->findChild<QLineEdit *>(QStringLiteral("adresa_numar_adresa"))->setText(QStringLiteral("320/2026"));
    form->findChild<QLineEdit *>(QStringLiteral("adresa_subiect"))->setText(QStringLiteral("Convocare"));
    form->saveButton()->click();
    QTRY_VERIFY2(!form, qPrintable(form ? snackText(form) : QString()));
    QTRY_COMPARE(f->backend().count(script, QStringLiteral("list")), reads + 2);
    QTRY_VERIFY(rowOfNumber(page->list(), QStringLiteral("320/2026")) >= 0);
}

void TestRecordListScreens::failedDeleteRequest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("contracts") << "contracte";
    QTest::newRow("letters") << "adrese";
    QTest::newRow("reports") << "procese";
}

// A delete whose work fails says the failure's own words alone, in red.
void TestRecordListScreens::failedDeleteRequest()
{
    QFETCH(QString, kind);
    auto f = listeFixture();
    std::unique_ptr<RecordListPage> page;
    if (kind == QLatin1String("contracte"))
        page = f->open<FailingDelete<ContracteListScreen>>(QSize(1280, 800));
    else if (kind == QLatin1String("adrese"))
        page = f->open<FailingDelete<AdreseListScreen>>(QSize(1280, 800));
    else
        page = f->open<FailingDelete<ProceseVerbaleListScreen>>(QSize(1280, 800));
    QTRY_VERIFY(page->list()->model()->rowCount() > 0);
    dynamic_cast<FailingDeleteStart *>(page.get())->start();
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("conexiune pierdută"));
    QCOMPARE(listeSnackColor(page.get()), SnackBar::red);
}

void TestRecordListScreens::deleteFailureShowsItsTextInRed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("snack");
    const struct {
        const char *name;
        FakeReply reply;
        QString snack;
    } failures[] = {
        {"refused with a message", kit::refuse(QStringLiteral("Înregistrarea are documente")),
         QStringLiteral("Înregistrarea are documente")},
        {"refused without a message", FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}),
         QStringLiteral("Eroare")},
        {"no answer", FakeReply::dropped(), QStringLiteral("Eroare rețea: Nu s-a putut comunica cu serverul.")},
        {"error page 500", FakeReply::bytes("<h1>Internal Server Error</h1>", "text/html", 500),
         QStringLiteral("Server 500: Internal Server Error")},
        {"page instead of JSON", FakeReply::text("<b>Warning</b>: x"), QStringLiteral("Server 200: Warning : x")},
        {"empty reply 200", FakeReply::bytes(QByteArray(), "application/json", 200),
         QStringLiteral("Răspuns JSON invalid: valoare nepermisă (poziția 0)")},
    };
    for (const char *kind : {"contracte", "adrese", "procese"})
        for (const auto &failure : failures)
            QTest::addRow("%s: %s", kind, failure.name) << QString::fromLatin1(kind) << failure.reply << failure.snack;
}

// Whatever makes a draft's delete fail (the server's refusal, no answer, an
// error page, a reply that is not the module's), every list says it in the
// failure's own words alone, drawn on red, and keeps the draft without
// reading the list again.
void TestRecordListScreens::deleteFailureShowsItsTextInRed()
{
    QFETCH(QString, kind);
    QFETCH(FakeReply, reply);
    QFETCH(QString, snack);
    auto f = listeFixture();
    KindList opened = openListOf(*f, kind);
    std::unique_ptr<RecordListPage> &page = opened.page;
    const QString script = opened.script;
    const QString draft = opened.draft;
    CardListView *list = page->list();
    QTRY_VERIFY(rowOfNumber(list, draft) >= 0);
    const int shown = rowCount(list);
    const int reads = f->backend().count(script, QStringLiteral("list"));
    f->backend().replyOnce(script, QStringLiteral("delete"), reply);
    clickAction(list, rowOfNumber(list, draft), RecordListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), snack);
    SnackBar *bar = SnackBar::current(page.get());
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->color(), SnackBar::red);
    // As drawn: the red message's own shade, never the plain grey.
    const QColor drawn = mostDrawn(bar->grab().toImage());
    QCOMPARE(drawn.name(), AppTheme::messageColors(SnackBar::red).background.name());
    QVERIFY(drawn != AppTheme::messageColors(SnackBar::neutral).background);
    QCOMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);
    // The draft stays, its delete offered again; the list is not read again.
    QTRY_COMPARE(accessibleActions(list, rowOfNumber(list, draft)).value(2), QStringLiteral("Șterge ciornă"));
    QCOMPARE(rowCount(list), shown);
    QCOMPARE(f->backend().count(script, QStringLiteral("list")), reads);
}

void TestRecordListScreens::letterFilters_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all, newest first, numbers on the same day") << "toate" << ""
                                                                << QStringList{"12", "11", "9", "B", "A"};
    QTest::newRow("sent") << "trimisa" << "" << QStringList{"11"};
    QTest::newRow("archived") << "arhivata" << "" << QStringList{"9"};
    QTest::newRow("drafts") << "draft" << "" << QStringList{"12", "B", "A"};
    QTest::newRow("addressee") << "toate" << "ISJ" << QStringList{"12"};
    QTest::newRow("client") << "toate" << "papetăria" << QStringList{"11"};
    QTest::newRow("subject") << "toate" << "OFERTĂ" << QStringList{"9"};
}

void TestRecordListScreens::letterFilters()
{
    QFETCH(QString, chip);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    auto f = listeFixture();
    const auto letter = [](int id, const QString &numar, const QString &data, const QString &status,
                           const QJsonValue &client, const QJsonValue &destinatar, const QString &subiect) {
        return QJsonObject{{QStringLiteral("id"), id},           {QStringLiteral("numar_adresa"), numar},
                           {QStringLiteral("subiect"), subiect}, {QStringLiteral("data_adresa"), data},
                           {QStringLiteral("status"), status},   {QStringLiteral("client_denumire"), client},
                           {QStringLiteral("destinatar"), destinatar}};
    };
    f->backend().reply(kListeAdrese, QStringLiteral("list"),
                       kit::list({letter(1, QStringLiteral("9"), QStringLiteral("2025-10-05"), QStringLiteral("arhivata"),
                                         QStringLiteral("Liceul X"), QJsonValue::Null, QStringLiteral("Cerere ofertă")),
                                  letter(2, QStringLiteral("12"), QStringLiteral("2025-10-05"), QStringLiteral("draft"),
                                         QJsonValue::Null, QStringLiteral("ISJ Bacău"), QStringLiteral("Raport")),
                                  letter(3, QStringLiteral("11"), QStringLiteral("2025-10-05"), QStringLiteral("trimisa"),
                                         QStringLiteral("SC Papetăria"), QJsonValue::Null, QStringLiteral("Notificare")),
                                  letter(4, QStringLiteral("A"), QStringLiteral("2025-01-05"), QStringLiteral("draft"),
                                         QJsonValue::Null, QJsonValue::Null, QStringLiteral("Fără destinatar")),
                                  letter(5, QStringLiteral("B"), QStringLiteral("2025-01-05"), QStringLiteral("draft"),
                                         QJsonValue::Null, QJsonValue::Null, QStringLiteral("Alta"))}));
    auto page = f->open<AdreseListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 5);
    CardListView *list = page->list();
    QCOMPARE(rowData(list, 0, RecordListModel::Line2Role).toString(), QStringLiteral("ISJ Bacău"));
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("12 • 05/10/2025"));
    QCOMPARE(rowData(list, 4, RecordListModel::Line2Role).toString(), QString());
    page->setFilter(chip);
    typeInto(page->searchField(), search);
    QStringList numbers;
    for (const Adresa &a : page->shown())
        numbers << a.numarAdresa;
    QCOMPARE(numbers, shown);
}

void TestRecordListScreens::letterDuplicateAndDelete()
{
    auto f = listeFixture();
    auto page = f->open<AdreseListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    CardListView *list = page->list();
    // Only the draft has a delete button.
    QCOMPARE(accessibleActions(list, rowOfNumber(list, QStringLiteral("301/2025"))), (QStringList{"Deschide", "Duplică"}));
    const int draft = rowOfNumber(list, QStringLiteral("300/2025"));
    QCOMPARE(rowData(list, draft, RecordListModel::StatusLabelRole).toString(), QStringLiteral("Ciornă"));

    list->triggerAction(rowOfNumber(list, QStringLiteral("302/2025")), RecordListModel::kDuplicate);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("adresaDuplicateDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Duplică adresă"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("duplicateNumber"))->text(), QStringLiteral("302/2026"));
    QCOMPARE(dialog->findChild<DateBox *>(QStringLiteral("duplicateDate0"))->date(), QDate::currentDate());
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Adresă duplicată"));
    const QJsonObject body = listeRequests(*f, kListeAdrese, QStringLiteral("add")).value(0).json();
    QCOMPARE(body.value(QStringLiteral("numar_adresa")).toString(), QStringLiteral("302/2026"));
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(body.value(QStringLiteral("data_adresa")).toString(), isoDay(QDate::currentDate()));
    QCOMPARE(listeRequests(*f, kListeAdrese, QStringLiteral("set_module")).size(), 1);
    QTRY_COMPARE(page->shown().size(), 4);

    list->triggerAction(rowOfNumber(list, QStringLiteral("300/2025")), RecordListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("Șterge adresă"));
    QCOMPARE(confirm->questionLabel()->text(),
             QStringLiteral("Sigur doriți să ștergeți adresa \"Notificare actualizare platformă\" (300/2025)?"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Adresă ștearsă"));
    QTRY_COMPARE(page->shown().size(), 3);
    saveScreenshot(page.get(), QStringLiteral("contracte_adrese"));
}

void TestRecordListScreens::reportDuplicateRollsTheMonth()
{
    auto f = listeFixture();
    auto page = f->open<ProceseVerbaleListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    CardListView *list = page->list();
    // PV-9/2025: period 9 / 2025, dated 28 September 2025.
    const int row = rowOfNumber(list, QStringLiteral("PV-9/2025"));
    QVERIFY(row >= 0);
    QVERIFY(rowData(list, row, RecordListModel::Line2Role).toString().startsWith(QStringLiteral("28/09/2025 • Contract ")));
    list->triggerAction(row, RecordListModel::kDuplicate);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("pvDuplicateDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Duplică proces verbal"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("duplicateNumber"))->text(), QStringLiteral("PV-9/2026"));
    auto *date = dialog->findChild<DateBox *>(QStringLiteral("duplicateDate0"));
    QCOMPARE(date->date(), QDate(2025, 10, 28));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("duplicateNote"))->text(),
             QStringLiteral("Perioadă referință: luna 10 / 2025 (auto-incrementat)"));
    saveScreenshot(dialog, QStringLiteral("contracte_pv_duplicat"));
    // A date chosen by hand leaves the period as rolled.
    date->setDate(QDate(2025, 11, 3));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("PV duplicat"));
    const QJsonObject body = listeRequests(*f, kListePv, QStringLiteral("add")).value(0).json();
    QCOMPARE(body.value(QStringLiteral("numar_pv")).toString(), QStringLiteral("PV-9/2026"));
    QCOMPARE(body.value(QStringLiteral("data_pv")).toString(), QStringLiteral("2025-11-03"));
    QCOMPARE(body.value(QStringLiteral("perioada_referinta_luna")).toInt(), 10);
    QCOMPARE(body.value(QStringLiteral("perioada_referinta_an")).toInt(), 2025);
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(body.value(QStringLiteral("aplica_semnatura")).toInt(), 0);
    QCOMPARE(listeRequests(*f, kListePv, QStringLiteral("set_module")).size(), 1);
    QTRY_COMPARE(page->shown().size(), 4);
    saveScreenshot(page.get(), QStringLiteral("contracte_procese"));
}

void TestRecordListScreens::reportFiltersAndDraftsOnly()
{
    auto f = listeFixture();
    auto page = f->open<ProceseVerbaleListScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const auto numbers = [&page] {
        QStringList out;
        for (const ProcesVerbal &pv : page->shown())
            out << pv.numarPv;
        return out;
    };
    QCOMPARE(numbers(), (QStringList{"PV-9/2025", "PV-8/2025", "PV-7/2025"}));
    page->findChild<QPushButton *>(QStringLiteral("proceseChip_trimis"))->click();
    QCOMPARE(numbers(), QStringList{"PV-9/2025"});
    QCOMPARE(accessibleActions(page->list(), 0), (QStringList{"Deschide", "Duplică"}));
    page->findChild<QPushButton *>(QStringLiteral("proceseChip_draft"))->click();
    QCOMPARE(numbers(), QStringList{"PV-7/2025"});
    QCOMPARE(accessibleActions(page->list(), 0), (QStringList{"Deschide", "Duplică", "Șterge ciornă"}));
    // A refused delete shows the server's message and keeps the report.
    f->backend().replyOnce(kListePv, QStringLiteral("delete"), kit::refuse(QStringLiteral("PV-ul este semnat")));
    page->list()->triggerAction(0, RecordListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->questionLabel()->text(),
             QStringLiteral("Sigur doriți să ștergeți PV-ul \"Proces-verbal de recepție servicii\" (PV-7/2025)?"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("PV-ul este semnat"));
    QCOMPARE(listeSnackColor(page.get()), SnackBar::red);
    QCOMPARE(numbers(), QStringList{"PV-7/2025"});
}

QTEST_MAIN(TestRecordListScreens)

void TestRecordListScreens::rowWhoseDeletionRunsTakesNoAction_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refused");
    for (const char *kind : {"contracte", "adrese", "procese", "clienti", "templateAdmin", "documente", "module",
                             "biblioteca", "documenteConexe"}) {
        QTest::addRow("%s: refused", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s: deleted", kind) << QString::fromLatin1(kind) << false;
    }
}

namespace {

// The card titled title; -1 when none shows.
int rowOfTitle(CardListView *view, const QString &title)
{
    for (int row = 0; row < rowCount(view); ++row)
        if (rowData(view, row, Qt::DisplayRole).toString() == title)
            return row;
    return -1;
}

// A list whose cards are deleted: the page, its list, the script that
// serves it, the card of the record deleted, its delete button and the
// words a refusal (refusal) shows in.
struct DeletingList {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
    CardListView *list = nullptr;
    QString script;
    std::function<int()> row;
    QString deleteAction;
    std::function<QString(const QString &)> shown;
    // Whether a card opens (Return); a card that does not shows its menu
    // by the menu key, reading menu once its card is free again.
    bool opens = true;
    QStringList menu;
    // Closes the page and opens it anew, as leaving the list and coming
    // back does.
    std::function<void(DeletingList &)> remake;
    // Where the demo company keeps the records listed, when the test can
    // take one away as the server deletes it.
    QList<QJsonObject> DemoContracteUnit::*held = nullptr;
};

// A list of cards that do not open, whose card titled title is deleted
// through the menu entry deleteAction of script.
template <typename Screen>
DeletingList cardsDeleted(const QString &user, const QString &listName, const QString &script, const QString &title,
                          const QString &deleteAction, QStringList menu)
{
    DeletingList d;
    d.fixture = contracteSignedIn(user);
    auto page = d.fixture->open<Screen>(QSize(1280, 800));
    d.list = page->template findChild<CardListView *>(listName);
    d.page = std::move(page);
    d.script = script;
    CardListView *list = d.list;
    d.row = [list, title] { return rowOfTitle(list, title); };
    d.deleteAction = deleteAction;
    d.shown = [](const QString &refusal) { return refusal; };
    d.opens = false;
    d.menu = std::move(menu);
    d.remake = [listName, title](DeletingList &again) {
        again.page.reset();
        auto made = again.fixture->open<Screen>(QSize(1280, 800));
        again.list = made->template findChild<CardListView *>(listName);
        again.page = std::move(made);
        again.row = [list = again.list, title] { return rowOfTitle(list, title); };
    };
    return d;
}

// The documents tab of contract ES-22/2025, its document "Anexa 1 — Lista
// serviciilor" deleted; made anew as leaving the contract's page and
// opening it again does.
DeletingList contractDocuments()
{
    DeletingList d;
    d.fixture = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*d.fixture, QStringLiteral("ES-22/2025"));
    const QString title = QStringLiteral("Anexa 1 — Lista serviciilor");
    d.remake = [contract, title](DeletingList &again) {
        again.page.reset();
        auto made = again.fixture->open<ContractDetailScreen>(QSize(1280, 800), contract);
        made->tabs()->setCurrentIndex(2);
        again.list = made->findChild<CardListView *>(QStringLiteral("documenteConexeList"));
        again.page = std::move(made);
        again.row = [list = again.list, title] { return rowOfTitle(list, title); };
    };
    d.remake(d);
    d.script = QStringLiteral("/contracte_admin/api/documente.php");
    d.held = &DemoContracteUnit::documente;
    d.deleteAction = QStringLiteral("delete");
    d.shown = [](const QString &refusal) { return QStringLiteral("Eroare: ") + refusal; };
    d.opens = false;
    d.menu = QStringList{QStringLiteral("Șterge documentul")};
    return d;
}

// A list of records (contracts, letters, handover reports: kind) on the
// contracts module's dashboard, whose draft is deleted; made anew as the
// user does, choosing another page of the module and the list again.
DeletingList recordsOnDashboard(const QString &kind)
{
    DeletingList d;
    d.fixture = listeFixture();
    const bool contracte = kind == QLatin1String("contracte");
    const bool adrese = kind == QLatin1String("adrese");
    const ContractePage tab =
        contracte ? ContractePage::Contracte : (adrese ? ContractePage::Adrese : ContractePage::ProceseVerbale);
    const QString listName = contracte ? QStringLiteral("contracteList")
                                       : (adrese ? QStringLiteral("adreseList") : QStringLiteral("proceseList"));
    const QString draft = contracte ? QStringLiteral("ES-21/2025")
                                    : (adrese ? QStringLiteral("300/2025") : QStringLiteral("PV-7/2025"));
    d.script = contracte ? kListeContracte : (adrese ? kListeAdrese : kListePv);
    d.held = contracte ? &DemoContracteUnit::contracte : (adrese ? &DemoContracteUnit::adrese : &DemoContracteUnit::procese);
    auto board = d.fixture->open<DashboardScreen>(QSize(1280, 800));
    DashboardScreen *dashboard = board.get();
    d.page = std::move(board);
    const auto choose = [dashboard](ContractePage page) {
        dashboard->findChild<QToolButton *>(QStringLiteral("rail_") + QString::number(int(page)))->click();
    };
    const auto shown = [dashboard, listName, draft](DeletingList &on) {
        on.list = dashboard->currentPage() ? dashboard->currentPage()->findChild<CardListView *>(listName) : nullptr;
        on.row = [list = on.list, draft] { return list ? rowOfNumber(list, draft) : -1; };
    };
    if (dashboard->selectedIndex() != int(tab))
        choose(tab);
    shown(d);
    d.remake = [dashboard, choose, shown, tab](DeletingList &again) {
        const QPointer<QWidget> left = dashboard->currentPage();
        choose(ContractePage::Clienti);
        QTRY_VERIFY(!left);
        choose(tab);
        shown(again);
    };
    d.deleteAction = RecordListModel::kDelete;
    d.shown = [](const QString &refusal) { return refusal; };
    return d;
}

DeletingList deletingList(const QString &kind)
{
    if (kind == QLatin1String("documenteConexe"))
        return contractDocuments();
    DeletingList d;
    if (kind == QLatin1String("clienti")) {
        d.fixture = contracteSignedIn(demo::kSchoolUser);
        auto page = d.fixture->open<ClientiScreen>(QSize(1280, 800));
        d.list = page->findChild<CardListView *>(QStringLiteral("clientiList"));
        d.page = std::move(page);
        d.script = QStringLiteral("/contracte_admin/api/clienti.php");
        CardListView *list = d.list;
        d.row = [list] { return rowOfTitle(list, QStringLiteral("SC Papetăria Bacău SRL")); };
        d.deleteAction = QStringLiteral("delete");
        d.shown = [](const QString &refusal) { return QStringLiteral("Eroare: ") + refusal; };
        d.opens = false;
        d.menu = QStringList{QStringLiteral("Editează"), QStringLiteral("Șterge")};
        d.remake = [](DeletingList &again) {
            again.page.reset();
            auto made = again.fixture->open<ClientiScreen>(QSize(1280, 800));
            again.list = made->findChild<CardListView *>(QStringLiteral("clientiList"));
            again.page = std::move(made);
            again.row = [list = again.list] { return rowOfTitle(list, QStringLiteral("SC Papetăria Bacău SRL")); };
        };
        return d;
    }
    const QString api = QStringLiteral("/contracte_admin/api/");
    if (kind == QLatin1String("templateAdmin"))
        return cardsDeleted<TemplateAdminScreen>(demo::kCompanyUser, QStringLiteral("templateAdminList"),
                                                 api + QStringLiteral("templates_global.php"),
                                                 QStringLiteral("Decizie de numire a comisiei"),
                                                 TemplateAdminModel::kDelete, {QStringLiteral("Editează"), QStringLiteral("Șterge")});
    if (kind == QLatin1String("documente"))
        return cardsDeleted<DocumenteMeleScreen>(demo::kCompanyUser, QStringLiteral("documenteMeleList"),
                                                 api + QStringLiteral("documente_mele.php"),
                                                 QStringLiteral("Raport activitate octombrie"),
                                                 QStringLiteral("deleteAction"),
                                                 {QStringLiteral("Marchează ca Salvat (blochează editări neintenționate)"),
                                                  QStringLiteral("Editează conținut în Word"),
                                                  QStringLiteral("Descarcă"), QStringLiteral("Editează metadata"),
                                                  QStringLiteral("Șterge")});
    if (kind == QLatin1String("module"))
        return cardsDeleted<ModuleScreen>(demo::kCompanyUser, QStringLiteral("moduleList"),
                                          api + QStringLiteral("module.php"),
                                          QStringLiteral("2. Obiectul contractului"), QStringLiteral("delete"), {QStringLiteral("Editează"), QStringLiteral("Șterge")});
    if (kind == QLatin1String("biblioteca"))
        return cardsDeleted<BibliotecaMeaScreen>(demo::kSchoolUser, QStringLiteral("bibliotecaMeaList"),
                                                 api + QStringLiteral("templateuri.php"),
                                                 QStringLiteral("Adeverință de salariat"),
                                                 QStringLiteral("deleteAction"),
                                                 {QStringLiteral("Folosește (creează document)"),
                                                  QStringLiteral("Editează în Word"), QStringLiteral("Descarcă"),
                                                  QStringLiteral("Proprietăți generale"), QStringLiteral("Șterge")});
    d.fixture = listeFixture();
    KindList opened = openListOf(*d.fixture, kind);
    d.list = opened.page->list();
    d.page = std::move(opened.page);
    d.script = opened.script;
    CardListView *list = d.list;
    d.row = [list, draft = opened.draft] { return rowOfNumber(list, draft); };
    d.deleteAction = RecordListModel::kDelete;
    d.shown = [](const QString &refusal) { return refusal; };
    return d;
}

} // namespace

// While a card's deletion waits for the server, the card reads busy and
// answers nothing: Return, Space, the menu key, a double click and the
// tree's actions neither open the record (whose page would outlive it),
// nor edit it, nor ask to delete it again. A refusal is shown and the card
// answers again, the keyboard's row on it.
void TestRecordListScreens::rowWhoseDeletionRunsTakesNoAction()
{
    QFETCH(QString, kind);
    QFETCH(bool, refused);
    DeletingList d = deletingList(kind);
    ScreenFixture *f = d.fixture.get();
    QWidget *page = d.page.get();
    CardListView *list = d.list;
    const QString script = d.script;
    QTRY_VERIFY(d.row() >= 0);
    QVERIFY(f->settle());
    const QString refusal = QStringLiteral("Înregistrarea are documente");
    auto gate = std::make_shared<ReplyGate>();
    f->backend().holdAnswers(script, QStringLiteral("delete"), gate);
    f->backend().replyOnce(script, QStringLiteral("delete"), refused ? kit::refuse(refusal) : kit::ok());
    // What the card reads while free: busy, it still says which record it
    // is (a full stop ending its last sentence gives way to the comma).
    const QString name = rowAccessible(list, d.row())->text(QAccessible::Name);
    QString described = rowAccessible(list, d.row())->text(QAccessible::Description);
    if (described.endsWith(QLatin1Char('.')) && !described.endsWith(QStringLiteral("..")))
        described.chop(1);
    // The card's delete button, from the keyboard: its menu.
    QWidget *window = list->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    focusRow(list, d.row());
    QTest::keyClick(list, Qt::Key_Menu);
    QMenu *menu = shownMenu(list, QStringLiteral("rowMenu"));
    QVERIFY(menu);
    QAction *remove = nullptr;
    for (QAction *action : menu->actions())
        if (action->objectName() == d.deleteAction)
            remove = action;
    QVERIFY(remove);
    menu->setActiveAction(remove);
    QTest::keyClick(menu, Qt::Key_Return);
    const QPointer<ConfirmDeleteDialog> confirm = shownDialog<ConfirmDeleteDialog>(page, QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QTest::keyClick(confirm->confirmButton(), Qt::Key_Space);
    QTRY_COMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);
    QTRY_VERIFY(!confirm || !confirm->isVisible());

    const int row = d.row();
    QVERIFY(row >= 0);
    QVERIFY(rowAccessible(list, row)->state().busy);
    QVERIFY(rowAccessible(list, row)->text(QAccessible::Description).endsWith(QStringLiteral("se lucrează")));
    QCOMPARE(rowAccessible(list, row)->text(QAccessible::Name), name);
    QCOMPARE(rowAccessible(list, row)->text(QAccessible::Description),
             described.isEmpty() ? QStringLiteral("se lucrează") : described + QStringLiteral(", se lucrează"));
    // Nothing is announced that would do nothing; the keyboard stays on the
    // card.
    QCOMPARE(accessibleActions(list, row), QStringList());
    // The question closed gives the window back.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QTRY_VERIFY(rowAccessible(list, row)->state().focused);
    const std::size_t pushed = f->navigator.pages.size();
    focusRow(list, row);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Menu, Qt::Key_Delete})
        QTest::keyClick(list, key);
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    for (const QString &action : {d.deleteAction, QStringLiteral("edit"), QString(RecordListModel::kDuplicate)})
        clickAction(list, row, action);
    if (QAccessibleActionInterface *actions = rowAccessible(list, row)->actionInterface())
        for (const QString &action : actions->actionNames())
            actions->doAction(action);
    QApplication::processEvents();
    QCOMPARE(f->navigator.pages.size(), pushed);
    for (QMenu *shown : list->findChildren<QMenu *>())
        QVERIFY2(!shown->isVisible(), qPrintable(shown->objectName()));
    // No second question, no edit of the record deleted.
    for (auto *dialog : page->findChildren<QDialog *>())
        QVERIFY2(!dialog->isVisible(), qPrintable(dialog->objectName()));
    QCOMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);

    const int reads = listeRequests(*f, script, QStringLiteral("list")).size();
    gate->open();
    if (!refused) {
        QTRY_VERIFY(listeRequests(*f, script, QStringLiteral("list")).size() > reads);
        // Read again (the server here kept the record), the keyboard's row
        // is its card, free again.
        QTRY_VERIFY(list->currentIndex().isValid() && !rowAccessible(list, list->currentIndex().row())->state().busy);
        QCOMPARE(list->currentIndex().row(), d.row());
        QCOMPARE(f->navigator.pages.size(), pushed);
        return;
    }
    QTRY_COMPARE(snackText(page), d.shown(refusal));
    QCOMPARE(listeSnackColor(page), SnackBar::red);
    const int kept = d.row();
    QVERIFY(kept >= 0);
    QTRY_VERIFY(!rowAccessible(list, kept)->state().busy);
    QCOMPARE(list->currentIndex().row(), kept);
    // Usable again: Return opens the record; a card that does not open
    // offers its buttons again by the menu key.
    if (d.opens) {
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(f->navigator.pages.size(), pushed + 1);
        return;
    }
    QTest::keyClick(list, Qt::Key_Menu);
    QMenu *again = shownMenu(list, QStringLiteral("rowMenu"));
    QVERIFY(again);
    QCOMPARE(menuTexts(again), d.menu);
    again->close();
}

void TestRecordListScreens::rowWhoseDeletionRunsStaysBusyInAListMadeAnew_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refused");
    for (const char *kind : {"contracte", "adrese", "procese", "clienti", "templateAdmin", "documente", "module",
                             "biblioteca", "documenteConexe"}) {
        QTest::addRow("%s: refused", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s: deleted", kind) << QString::fromLatin1(kind) << false;
    }
}

// The mark of a deletion running outlives the list that asked: the list
// made anew while the server has not answered (the user left it and came
// back) shows the card busy and answers nothing on it; the answer frees
// it there, and a deletion done reads the list again.
void TestRecordListScreens::rowWhoseDeletionRunsStaysBusyInAListMadeAnew()
{
    QFETCH(QString, kind);
    QFETCH(bool, refused);
    const bool records = kind == QLatin1String("contracte") || kind == QLatin1String("adrese")
        || kind == QLatin1String("procese");
    DeletingList d = records ? recordsOnDashboard(kind) : deletingList(kind);
    ScreenFixture *f = d.fixture.get();
    const QString script = d.script;
    QVERIFY(d.list);
    QTRY_VERIFY(d.row() >= 0);
    QVERIFY(f->settle());
    auto gate = std::make_shared<ReplyGate>();
    f->backend().holdAnswers(script, QStringLiteral("delete"), gate);
    f->backend().replyOnce(script, QStringLiteral("delete"),
                           refused ? kit::refuse(QStringLiteral("Înregistrarea are documente")) : kit::ok());
    const int record = rowData(d.list, d.row(), CardListModel::RecordRole).toInt();
    focusRow(d.list, d.row());
    QTest::keyClick(d.list, Qt::Key_Menu);
    QMenu *menu = shownMenu(d.list, QStringLiteral("rowMenu"));
    QVERIFY(menu);
    QAction *remove = nullptr;
    for (QAction *action : menu->actions())
        if (action->objectName() == d.deleteAction)
            remove = action;
    QVERIFY(remove);
    menu->setActiveAction(remove);
    QTest::keyClick(menu, Qt::Key_Return);
    const QPointer<ConfirmDeleteDialog> confirm =
        shownDialog<ConfirmDeleteDialog>(d.page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QTest::keyClick(confirm->confirmButton(), Qt::Key_Space);
    QTRY_COMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);

    d.remake(d);
    CardListView *list = d.list;
    QVERIFY(list);
    QTRY_VERIFY(d.row() >= 0);
    const int row = d.row();
    QVERIFY(rowAccessible(list, row)->state().busy);
    QVERIFY(rowAccessible(list, row)->text(QAccessible::Description).endsWith(QStringLiteral("se lucrează")));
    QCOMPARE(accessibleActions(list, row), QStringList());
    focusRow(list, row);
    const std::size_t pushed = f->navigator.pages.size();
    const qsizetype sent = f->backend().requests().size();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Menu, Qt::Key_Delete})
        QTest::keyClick(list, key);
    QApplication::processEvents();
    // No page of the record being deleted, nothing asked of the server.
    QCOMPARE(f->navigator.pages.size(), pushed);
    QCOMPARE(f->backend().requests().size(), sent);
    for (QMenu *shown : list->findChildren<QMenu *>())
        QVERIFY2(!shown->isVisible(), qPrintable(shown->objectName()));
    for (auto *dialog : d.page->findChildren<QDialog *>())
        QVERIFY2(!dialog->isVisible(), qPrintable(dialog->objectName()));
    QCOMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);

    const int reads = listeRequests(*f, script, QStringLiteral("list")).size();
    // Deleted: the server no longer lists the record as it answers.
    if (!refused && d.held)
        (companyUnit(*f).*d.held).removeIf([record](const QJsonObject &o) {
            return o.value(QStringLiteral("id")).toInt() == record;
        });
    gate->open();
    if (!refused) {
        // The list made anew reads again what the deletion changed: the
        // card is gone.
        QTRY_VERIFY(listeRequests(*f, script, QStringLiteral("list")).size() > reads);
        if (d.held)
            QTRY_COMPARE(d.row(), -1);
        else
            QTRY_VERIFY(d.row() < 0 || !rowAccessible(list, d.row())->state().busy);
        QCOMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);
        QCOMPARE(f->navigator.pages.size(), pushed);
        return;
    }
    QTRY_VERIFY(d.row() >= 0 && !rowAccessible(list, d.row())->state().busy);
    focusRow(list, d.row());
    if (d.opens) {
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(f->navigator.pages.size(), pushed + 1);
        QCOMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);
        return;
    }
    QTest::keyClick(list, Qt::Key_Menu);
    QMenu *again = shownMenu(list, QStringLiteral("rowMenu"));
    QVERIFY(again);
    QCOMPARE(menuTexts(again), d.menu);
    again->close();
    QCOMPARE(listeRequests(*f, script, QStringLiteral("delete")).size(), 1);
}

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_record_list_screens.moc"
