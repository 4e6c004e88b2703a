// The contract detail page against the demo back end: its rows, the
// attached modules (attach, reorder, remove, what each sends and how a
// refusal shows) and the linked documents.

#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "drawn_words.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/demo_school.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/documente_conexe_tab.h"
#include "screens/contracte/module_atasate_tab.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kRefusal = QStringLiteral("Lista de module nu a putut fi salvată.");

// The library module ids of the company, in library order.
QList<int> libraryIds(ScreenFixture &f)
{
    QList<int> ids;
    for (const QJsonObject &m : companyUnit(f).module)
        ids << m.value(QStringLiteral("id")).toInt();
    return ids;
}

// Attaches to contract id the library modules at the given places, in
// that order (numbered from 1, as the demo keeps them).
void attachOnly(ScreenFixture &f, int id, const QList<int> &places)
{
    const QList<int> ids = libraryIds(f);
    QJsonArray rows;
    for (const int place : places)
        rows.append(QJsonObject{{QStringLiteral("modul_id"), ids.at(place)}, {QStringLiteral("ordine"), rows.size() + 1}});
    companyUnit(f).contractModule.insert(id, rows);
}

QJsonObject lastBody(ScreenFixture &f, const QString &path, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == path && it->action() == action)
            return it->json();
    return {};
}

// The module list a set_module body carries, as (modul_id, ordine) pairs.
QList<QPair<int, int>> sentModules(const QJsonObject &body)
{
    QList<QPair<int, int>> out;
    for (const QJsonValue &v : body.value(QStringLiteral("module")).toArray())
        out << qMakePair(v.toObject().value(QStringLiteral("modul_id")).toInt(),
                         v.toObject().value(QStringLiteral("ordine")).toInt());
    return out;
}

// The attached modules' library ids, in display order.
QList<int> shownIds(ModuleAtasateTab *tab)
{
    QList<int> ids;
    for (const ModulAtasat &m : tab->attached())
        ids << m.modulId.value_or(-1);
    return ids;
}

// The ids at the given library places.
QList<int> idsAt(ScreenFixture &f, const QList<int> &places)
{
    const QList<int> ids = libraryIds(f);
    QList<int> out;
    for (const int place : places)
        out << ids.at(place);
    return out;
}

QList<QPair<int, int>> numbered(const QList<int> &ids)
{
    QList<QPair<int, int>> out;
    for (int i = 0; i < ids.size(); ++i)
        out << qMakePair(ids.at(i), i);
    return out;
}

std::unique_ptr<ContractDetailScreen> openDetail(ScreenFixture &f, const Contract &contract)
{
    auto page = f.open<ContractDetailScreen>(QSize(1280, 800), contract);
    waitUntil([&] { return !page->moduleTab()->isLoading() && !page->documenteTab()->isLoading(); });
    return page;
}

CardListView *moduleList(ContractDetailScreen *page)
{
    return page->findChild<CardListView *>(QStringLiteral("moduleAtasateList"));
}

QString infoValue(QWidget *page, int row)
{
    auto *label = page->findChild<QLabel *>(QStringLiteral("info_%1").arg(row));
    return label ? label->text() : QStringLiteral("<none>");
}

int infoRows(QWidget *page)
{
    int rows = 0;
    while (page->findChild<QLabel *>(QStringLiteral("info_%1").arg(rows)))
        ++rows;
    return rows;
}

} // namespace

class TestContractDetailScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void detailRows_data();
    void detailRows();
    void opensOnDetailsAndLoadsBoth();
    void attach_data();
    void attach();
    void attachWithEverythingAttached();
    void reorder_data();
    void reorder();
    void remove_data();
    void remove();
    void refusedWrites_data();
    void refusedWrites();
    void actionsWaitForARunningWrite();
    void addDocument_data();
    void addDocument();
    void addDocumentNeedsATitle();
    void deleteDocument_data();
    void deleteDocument();
    void preview_data();
    void preview();
    void accessible();
};

void TestContractDetailScreen::detailRows_data()
{
    QTest::addColumn<QString>("observatii");
    QTest::addColumn<double>("valoare"); // negative: none
    QTest::addColumn<QString>("obiect");  // "-": none
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("valoareText");
    QTest::addColumn<QString>("categorie");
    QTest::newRow("whole value, no remarks") << "" << 1500.0 << "Mentenanță" << 10 << "1500.0 RON"
                                             << "Servicii IT — Mentenanță";
    QTest::newRow("fraction, remarks") << "Plată trimestrială" << 1234.5 << "Mentenanță" << 11 << "1234.5 RON"
                                       << "Servicii IT — Mentenanță";
    QTest::newRow("no value, no object") << "" << -1.0 << "-" << 10 << "-" << "Servicii IT ";
}

void TestContractDetailScreen::detailRows()
{
    QFETCH(QString, observatii);
    QFETCH(double, valoare);
    QFETCH(QString, obiect);
    QFETCH(int, rows);
    QFETCH(QString, valoareText);
    QFETCH(QString, categorie);
    auto f = contracteSignedIn(demo::kCompanyUser);
    Contract c;
    c.numarContract = QStringLiteral("ES-90/2025");
    c.titlu = QStringLiteral("Contract de test");
    c.clientDenumire = QStringLiteral("Școala Gimnazială Nr. 1");
    c.categorieTip = QStringLiteral("Servicii IT");
    if (obiect != QLatin1String("-"))
        c.categorieObiect = obiect;
    c.status = QStringLiteral("activ");
    c.dataInceput = QStringLiteral("2025-01-01");
    c.dataInregistrare = QStringLiteral("2024-12-20");
    if (valoare >= 0)
        c.valoareTotala = valoare;
    if (!observatii.isEmpty())
        c.observatii = observatii;
    const int before = int(f->backend().requests().size());
    auto page = f->open<ContractDetailScreen>(QSize(1280, 800), c);
    QCOMPARE(page->tabs()->currentIndex(), 0);
    QCOMPARE(infoRows(page.get()), rows);
    QCOMPARE(infoValue(page.get(), 0), QStringLiteral("ES-90/2025"));
    QCOMPARE(infoValue(page.get(), 2), categorie);
    QCOMPARE(infoValue(page.get(), 3), QStringLiteral("Activ"));
    QCOMPARE(infoValue(page.get(), 5), QStringLiteral("Nu"));
    QCOMPARE(infoValue(page.get(), 6), QStringLiteral("2024-12-20"));
    QCOMPARE(infoValue(page.get(), 8), QStringLiteral("-"));
    QCOMPARE(infoValue(page.get(), 9), valoareText);
    if (rows == 11)
        QCOMPARE(infoValue(page.get(), 10), observatii);
    // Each value is read with its caption.
    const auto read = [&page](int row) {
        auto *label = page->findChild<QLabel *>(QStringLiteral("info_%1").arg(row));
        return label ? QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name) : QString();
    };
    QCOMPARE(read(0), QStringLiteral("Număr contract: ES-90/2025"));
    QCOMPARE(read(1), QStringLiteral("Client: Școala Gimnazială Nr. 1"));
    QCOMPARE(read(7), QStringLiteral("Data început: 2025-01-01"));
    // A record without an id reads nothing.
    QVERIFY(f->settle());
    QCOMPARE(int(f->backend().requests().size()), before);
}

void TestContractDetailScreen::opensOnDetailsAndLoadsBoth()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    auto page = openDetail(*f, contract);
    QCOMPARE(page->findChild<PageBar *>() != nullptr, true);
    QCOMPARE(page->tabs()->count(), 3);
    QCOMPARE(page->tabs()->tabText(0), QStringLiteral("Detalii"));
    QCOMPARE(page->tabs()->tabText(1), QStringLiteral("Module"));
    QCOMPARE(page->tabs()->tabText(2), QStringLiteral("Documente"));
    QCOMPARE(page->tabs()->currentIndex(), 0);
    saveScreenshot(page.get(), QStringLiteral("contract_detail_detalii"));

    page->tabs()->setCurrentIndex(1);
    CardListView *list = moduleList(page.get());
    QTRY_COMPARE(rowCount(list), 3);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("moduleCount"))->text(), QStringLiteral("3 module"));
    // A title that carries its place reads its number once.
    QCOMPARE(rowData(list, 0, Qt::AccessibleTextRole).toString(), QStringLiteral("1. Părțile contractante"));
    QCOMPARE(rowData(list, 1, Qt::AccessibleTextRole).toString(), QStringLiteral("2. Obiectul contractului"));
    // Opening a card shows its text and "Elimină".
    list->openRow(1);
    QVERIFY(!rowData(list, 1, Qt::AccessibleDescriptionRole).toString().isEmpty());
    QVERIFY(accessibleActions(list, 1).contains(QStringLiteral("Elimină")));
    QVERIFY(!accessibleActions(list, 0).contains(QStringLiteral("Elimină")));
    saveScreenshot(page.get(), QStringLiteral("contract_detail_module"));

    page->tabs()->setCurrentIndex(2);
    CardListView *documents = page->findChild<CardListView *>(QStringLiteral("documenteConexeList"));
    QTRY_COMPARE(rowCount(documents), 2);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("documenteCount"))->text(), QStringLiteral("2 documente"));
    // The count reads on the page, as drawn.
    const double countReads = drawnWordContrast(page.get(), QStringLiteral("2 documente"));
    QVERIFY2(countReads >= 4.5, qPrintable(QStringLiteral("%1:1").arg(countReads, 0, 'f', 2)));
    QCOMPARE(rowTexts(documents), (QStringList{QStringLiteral("Act adițional nr. 1"), QStringLiteral("Anexa 1 — Lista serviciilor")}));
    QCOMPARE(rowData(documents, 0, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Act adițional • 1 • 2025-11-03, Finalizat"));
    QCOMPARE(rowData(documents, 1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Anexă, Ciornă"));
    saveScreenshot(page.get(), QStringLiteral("contract_detail_documente"));
}

void TestContractDetailScreen::attach_data()
{
    QTest::addColumn<QList<int>>("attached"); // library places attached before
    QTest::addColumn<bool>("idOnly");          // the server's rows carry only `id`
    QTest::addColumn<QList<int>>("offered");   // library places offered
    QTest::addColumn<QList<int>>("sent");      // library places sent, numbered 0..n
    QTest::newRow("first and last attached") << QList<int>{0, 2} << false << QList<int>{1} << QList<int>{0, 2, 1};
    QTest::newRow("none attached") << QList<int>{} << false << QList<int>{0, 1, 2} << QList<int>{0};
    QTest::newRow("rows without modul_id") << QList<int>{2, 0} << true << QList<int>{1} << QList<int>{2, 0, 1};
}

void TestContractDetailScreen::attach()
{
    QFETCH(QList<int>, attached);
    QFETCH(bool, idOnly);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, sent);
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-23/2025"));
    attachOnly(*f, *contract.id, attached);
    if (idOnly) {
        QList<QJsonObject> rows;
        for (const int place : attached) {
            const QJsonObject &m = companyUnit(*f).module.at(place);
            rows << QJsonObject{{QStringLiteral("id"), m.value(QStringLiteral("id"))},
                                {QStringLiteral("titlu"), m.value(QStringLiteral("titlu"))},
                                {QStringLiteral("ordine"), int(rows.size()) + 1}};
        }
        f->backend().replyOnce(kContracteScript, QStringLiteral("get_module"), kit::list(rows));
    }
    auto page = openDetail(*f, contract);
    page->tabs()->setCurrentIndex(1);
    ModuleAtasateTab *tab = page->moduleTab();
    QCOMPARE(shownIds(tab), idsAt(*f, attached));
    QList<int> offeredIds;
    for (const ModulContract &m : tab->offered())
        offeredIds << m.id.value_or(-1);
    QCOMPARE(offeredIds, idsAt(*f, offered));

    page->findChild<QPushButton *>(QStringLiteral("adaugaModul"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("modulOfertaDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Adaugă modul"));
    CardListView *offer = dialog->findChild<CardListView *>(QStringLiteral("modulOfertaList"));
    QCOMPARE(rowCount(offer), offered.size());
    saveScreenshot(dialog, QStringLiteral("contract_detail_oferta"));
    const int writes = f->backend().count(kContracteScript, QStringLiteral("set_module"));
    QTest::mouseClick(offer->viewport(), Qt::LeftButton, {}, offer->visualRect(offer->model()->index(0, 0)).center());
    QTRY_COMPARE(f->backend().count(kContracteScript, QStringLiteral("set_module")), writes + 1);
    QCOMPARE(lastBody(*f, kContracteScript, QStringLiteral("set_module")).value(QStringLiteral("contract_id")).toInt(),
             *contract.id);
    QCOMPARE(sentModules(lastBody(*f, kContracteScript, QStringLiteral("set_module"))), numbered(idsAt(*f, sent)));
    // The list comes back from the server with the new module.
    QTRY_COMPARE(shownIds(tab), idsAt(*f, sent));
    QCOMPARE(snackText(page.get()), QString());
}

void TestContractDetailScreen::attachWithEverythingAttached()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = openDetail(*f, demoContract(*f, QStringLiteral("ES-22/2025")));
    page->tabs()->setCurrentIndex(1);
    QCOMPARE(page->moduleTab()->attached().size(), 3);
    page->findChild<QPushButton *>(QStringLiteral("adaugaModul"))->click();
    QCOMPARE(snackText(page.get()), QStringLiteral("Toate modulele sunt deja atașate"));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::neutral);
    for (QDialog *d : page->findChildren<QDialog *>(QStringLiteral("modulOfertaDialog")))
        QVERIFY(!d->isVisible());
}

void TestContractDetailScreen::reorder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order"); // library places afterwards; empty: nothing moves
    QTest::newRow("row 0 dropped after row 2") << "call" << 0 << 3 << QList<int>{1, 2, 0};
    QTest::newRow("row 2 dropped first") << "call" << 2 << 0 << QList<int>{2, 0, 1};
    QTest::newRow("dropped on its own place") << "call" << 1 << 2 << QList<int>{};
    QTest::newRow("Mută jos") << "down" << 0 << 0 << QList<int>{1, 0, 2};
    QTest::newRow("Mută sus") << "up" << 2 << 0 << QList<int>{0, 2, 1};
    QTest::newRow("Ctrl+Down") << "key" << 1 << 0 << QList<int>{0, 2, 1};
    QTest::newRow("handle dragged to the end") << "drag" << 0 << 3 << QList<int>{1, 2, 0};
    QTest::newRow("handle dragged to the top") << "drag" << 2 << 0 << QList<int>{2, 0, 1};
}

void TestContractDetailScreen::reorder()
{
    QFETCH(QString, how);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    auto page = openDetail(*f, contract);
    page->tabs()->setCurrentIndex(1);
    CardListView *list = moduleList(page.get());
    QTRY_COMPARE(rowCount(list), 3);
    const int writes = f->backend().count(kContracteScript, QStringLiteral("set_module"));
    const int reads = f->backend().count(kContracteScript, QStringLiteral("get_module"));
    if (how == QLatin1String("call")) {
        page->moduleTab()->reorder(from, to);
    } else if (how == QLatin1String("down")) {
        clickAction(list, from, QStringLiteral("down"));
    } else if (how == QLatin1String("up")) {
        clickAction(list, from, QStringLiteral("up"));
    } else if (how == QLatin1String("key")) {
        focusRow(list, from);
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    } else {
        QWidget *viewport = list->viewport();
        const QRect handle = list->visualRect(list->model()->index(from, 0)).adjusted(12, 0, 0, 0);
        const QPoint start(handle.left() + 18, list->visualRect(list->model()->index(from, 0)).top() + 28);
        const QPoint end = to >= rowCount(list)
            ? QPoint(start.x(), list->visualRect(list->model()->index(rowCount(list) - 1, 0)).bottom() - 2)
            : QPoint(start.x(), list->visualRect(list->model()->index(to, 0)).top() + 2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), viewport->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }
    if (order.isEmpty()) {
        QVERIFY(f->settle());
        QCOMPARE(f->backend().count(kContracteScript, QStringLiteral("set_module")), writes);
        QCOMPARE(shownIds(page->moduleTab()), idsAt(*f, {0, 1, 2}));
        return;
    }
    // The new order shows at once and is sent numbered from 0.
    QCOMPARE(shownIds(page->moduleTab()), idsAt(*f, order));
    QTRY_COMPARE(f->backend().count(kContracteScript, QStringLiteral("set_module")), writes + 1);
    QCOMPARE(sentModules(lastBody(*f, kContracteScript, QStringLiteral("set_module"))), numbered(idsAt(*f, order)));
    QVERIFY(f->settle());
    // Nothing is read again after an accepted order.
    QCOMPARE(f->backend().count(kContracteScript, QStringLiteral("get_module")), reads);
    QCOMPARE(rowData(list, 0, CardListModel::BadgeRole).toString(), QStringLiteral("1"));
    // Each card reads its place once, before a title that may carry the
    // number of its former place.
    static const QRegularExpression twoNumbers(QStringLiteral("^\\d+[.)]\\s+\\d+[.)]"));
    for (int row = 0; row < rowCount(list); ++row) {
        const QString name = rowData(list, row, Qt::AccessibleTextRole).toString();
        const QString place = QString::number(row + 1);
        QVERIFY2(name.startsWith(place + QLatin1String(". "))
                     || name.startsWith(QStringLiteral("Poziția ") + place + QLatin1String(": ")),
                 qPrintable(name));
        QVERIFY2(!twoNumbers.match(name).hasMatch(), qPrintable(name));
    }
}

void TestContractDetailScreen::remove_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("the middle one") << 1 << QList<int>{0, 2};
    QTest::newRow("the first one") << 0 << QList<int>{1, 2};
    QTest::newRow("the last one") << 2 << QList<int>{0, 1};
}

void TestContractDetailScreen::remove()
{
    QFETCH(int, row);
    QFETCH(QList<int>, left);
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = openDetail(*f, demoContract(*f, QStringLiteral("ES-22/2025")));
    page->tabs()->setCurrentIndex(1);
    CardListView *list = moduleList(page.get());
    QTRY_COMPARE(rowCount(list), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QTRY_VERIFY(accessibleActions(list, row).contains(QStringLiteral("Elimină")));
    clickAction(list, row, QStringLiteral("remove"));
    QTRY_COMPARE(shownIds(page->moduleTab()), idsAt(*f, left));
    QCOMPARE(sentModules(lastBody(*f, kContracteScript, QStringLiteral("set_module"))), numbered(idsAt(*f, left)));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("moduleCount"))->text(), QStringLiteral("2 module"));
}

void TestContractDetailScreen::refusedWrites_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("attach") << "attach";
    QTest::newRow("remove") << "remove";
    QTest::newRow("reorder") << "reorder";
}

void TestContractDetailScreen::refusedWrites()
{
    QFETCH(QString, write);
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    if (write == QLatin1String("attach"))
        attachOnly(*f, *contract.id, {0, 1});
    auto page = openDetail(*f, contract);
    page->tabs()->setCurrentIndex(1);
    ModuleAtasateTab *tab = page->moduleTab();
    const QList<int> before = shownIds(tab);
    f->backend().replyOnce(kContracteScript, QStringLiteral("set_module"), kit::refuse(kRefusal));
    if (write == QLatin1String("attach"))
        tab->attach(tab->offered().first());
    else if (write == QLatin1String("remove"))
        tab->remove(0);
    else
        tab->reorder(0, 3);
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare: ") + kRefusal);
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    // What shows is what the server kept.
    QTRY_VERIFY(!tab->isLoading() && !tab->isBusy());
    QVERIFY(f->settle());
    QCOMPARE(shownIds(tab), before);
    QVERIFY(page->findChild<QPushButton *>(QStringLiteral("adaugaModul"))->isEnabled());
}

void TestContractDetailScreen::actionsWaitForARunningWrite()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    auto page = openDetail(*f, contract);
    page->tabs()->setCurrentIndex(1);
    ModuleAtasateTab *tab = page->moduleTab();
    auto ok = kit::ok(QJsonValue::Undefined, QStringLiteral("Module salvate."));
    f->backend().replyOnce(kContracteScript, QStringLiteral("set_module"), ok.delayed(400));
    auto *add = page->findChild<QPushButton *>(QStringLiteral("adaugaModul"));
    const int writes = f->backend().count(kContracteScript, QStringLiteral("set_module"));
    tab->reorder(0, 2);
    QVERIFY(tab->isBusy());
    QVERIFY(!add->isEnabled());
    QVERIFY(!moduleList(page.get())->isEnabled());
    // Other changes are not taken while the first runs.
    tab->remove(0);
    tab->reorder(1, 0);
    add->click();
    QTRY_VERIFY(!tab->isBusy());
    QVERIFY(add->isEnabled());
    QVERIFY(moduleList(page.get())->isEnabled());
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kContracteScript, QStringLiteral("set_module")), writes + 1);
    QCOMPARE(shownIds(tab), idsAt(*f, {1, 0, 2}));
}

void TestContractDetailScreen::addDocument_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::addColumn<QString>("tip");
    QTest::newRow("preset type, blank number") << -1 << "  Proces verbal predare " << "" << "" << "proces_verbal";
    QTest::newRow("annex with a number") << 3 << "Anexa 2" << " 7 " << "" << "anexa";
    QTest::newRow("refused keeps the form") << 4 << "Notă" << "3" << "Titlul există deja." << "alt_document";
}

void TestContractDetailScreen::addDocument()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, number);
    QFETCH(QString, refusal);
    QFETCH(QString, tip);
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    auto page = openDetail(*f, contract);
    page->tabs()->setCurrentIndex(2);
    if (!refusal.isEmpty())
        f->backend().replyOnce(kDocumenteScript, QStringLiteral("add"), kit::refuse(refusal));
    page->findChild<QPushButton *>(QStringLiteral("adaugaDocument"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("documentConexDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Document conex nou"));
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("documentTip"));
    QCOMPARE(combo->currentText(), QStringLiteral("Proces verbal"));
    QCOMPARE(combo->count(), 5);
    if (type >= 0)
        combo->setCurrentIndex(type);
    dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"))->setText(title);
    dialog->findChild<QLineEdit *>(QStringLiteral("documentNumar"))->setText(number);
    saveScreenshot(dialog, QStringLiteral("contract_detail_document_nou"));
    QPointer<FormDialog> open(dialog);
    dialog->confirmButton()->click();
    QTRY_VERIFY(f->backend().count(kDocumenteScript, QStringLiteral("add")) == 1);
    const QJsonObject body = lastBody(*f, kDocumenteScript, QStringLiteral("add"));
    QCOMPARE(body.value(QStringLiteral("contract_id")).toInt(), *contract.id);
    QCOMPARE(body.value(QStringLiteral("tip_document")).toString(), tip);
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), title.trimmed());
    QCOMPARE(body.value(QStringLiteral("numar_document")), QJsonValue(number.trimmed()));
    QCOMPARE(body.value(QStringLiteral("data_document")).toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QVERIFY(body.value(QStringLiteral("continut")).isNull());
    QVERIFY(!body.contains(QStringLiteral("id")));
    if (refusal.isEmpty()) {
        QTRY_VERIFY(!open);
        QTRY_COMPARE(page->documenteTab()->documents().size(), 3);
        QCOMPARE(page->documenteTab()->documents().last().titlu, title.trimmed());
    } else {
        QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare: ") + refusal);
        QVERIFY(open && open->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"))->text(), title);
        QCOMPARE(page->documenteTab()->documents().size(), 2);
        dialog->reject();
    }
}

void TestContractDetailScreen::addDocumentNeedsATitle()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = openDetail(*f, demoContract(*f, QStringLiteral("ES-22/2025")));
    page->tabs()->setCurrentIndex(2);
    page->findChild<QPushButton *>(QStringLiteral("adaugaDocument"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("documentConexDialog"));
    QVERIFY(dialog);
    QVERIFY(!dialog->confirmButton()->isEnabled());
    dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"))->setText(QStringLiteral("   "));
    QVERIFY(!dialog->confirmButton()->isEnabled());
    dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"))->setText(QStringLiteral("Declarație"));
    QVERIFY(dialog->confirmButton()->isEnabled());
    dialog->reject();
    QCOMPARE(f->backend().count(kDocumenteScript, QStringLiteral("add")), 0);
}

void TestContractDetailScreen::deleteDocument_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << "" << true;
    QTest::newRow("answered Nu") << "" << false;
    QTest::newRow("refused") << "Documentul este folosit." << true;
}

void TestContractDetailScreen::deleteDocument()
{
    QFETCH(QString, refusal);
    QFETCH(bool, confirm);
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = openDetail(*f, demoContract(*f, QStringLiteral("ES-22/2025")));
    page->tabs()->setCurrentIndex(2);
    CardListView *list = page->findChild<CardListView *>(QStringLiteral("documenteConexeList"));
    QTRY_COMPARE(rowCount(list), 2);
    const int id = *page->documenteTab()->documents().at(1).id;
    if (!refusal.isEmpty())
        f->backend().replyOnce(kDocumenteScript, QStringLiteral("delete"), kit::refuse(refusal));
    clickAction(list, 1, QStringLiteral("delete"));
    auto *dialog = shownDialog<ConfirmDeleteDialog>(page.get(), QString());
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Șterge document"));
    QVERIFY(dialog->findChildren<QLabel *>().size() > 0);
    bool asks = false;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        asks = asks || label->text() == QStringLiteral("Sigur doriți să ștergeți \"Anexa 1 — Lista serviciilor\"?");
    QVERIFY(asks);
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Nu"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Da, șterge"));
    if (!confirm) {
        dialog->cancelButton()->click();
        QVERIFY(f->settle());
        QCOMPARE(f->backend().count(kDocumenteScript, QStringLiteral("delete")), 0);
        return;
    }
    dialog->confirmButton()->click();
    QTRY_COMPARE(f->backend().count(kDocumenteScript, QStringLiteral("delete")), 1);
    QCOMPARE(lastBody(*f, kDocumenteScript, QStringLiteral("delete")).value(QStringLiteral("id")).toInt(), id);
    if (refusal.isEmpty()) {
        QTRY_COMPARE(rowCount(list), 1);
    } else {
        QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare: ") + refusal);
        QVERIFY(f->settle());
        QCOMPARE(rowCount(list), 2);
    }
}

void TestContractDetailScreen::preview_data()
{
    QTest::addColumn<bool>("modules");
    QTest::newRow("with modules") << true;
    QTest::newRow("without modules") << false;
}

void TestContractDetailScreen::preview()
{
    QFETCH(bool, modules);
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    if (!modules)
        attachOnly(*f, *contract.id, {});
    auto page = openDetail(*f, contract);
    const int reads = f->backend().count(kClientiScript, QStringLiteral("list"));
    visibleChild<QToolButton>(page.get(), QStringLiteral("vizionareContract"))->click();
    if (modules) {
        QTRY_COMPARE(f->backend().count(kClientiScript, QStringLiteral("list")), reads + 1);
        QTRY_VERIFY(f->navigator.top<ContractPreviewScreen>() != nullptr);
        QCOMPARE(f->navigator.top<ContractPreviewScreen>()->objectName(), QStringLiteral("contractPreviewScreen"));
    } else {
        QCOMPARE(snackText(page.get()), QStringLiteral("Adăugați module pentru a previzualiza contractul"));
        QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::orange);
        QVERIFY(f->settle());
        QCOMPARE(f->backend().count(kClientiScript, QStringLiteral("list")), reads);
    }
}

void TestContractDetailScreen::accessible()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    const Contract contract = demoContract(*f, QStringLiteral("ES-22/2025"));
    attachOnly(*f, *contract.id, {0, 1});
    auto page = openDetail(*f, contract);
    for (int tab = 0; tab < page->tabs()->count(); ++tab) {
        page->tabs()->setCurrentIndex(tab);
        const QStringList problems = accessibilityProblems(page.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    moduleList(page.get())->openRow(0);
    page->tabs()->setCurrentIndex(1);
    QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    page->findChild<QPushButton *>(QStringLiteral("adaugaModul"))->click();
    auto *offer = shownDialog<FormDialog>(page.get(), QStringLiteral("modulOfertaDialog"));
    QVERIFY(offer);
    problems = accessibilityProblems(offer);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    offer->reject();
    page->tabs()->setCurrentIndex(2);
    page->findChild<QPushButton *>(QStringLiteral("adaugaDocument"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("documentConexDialog"));
    QVERIFY(dialog);
    problems = accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    dialog->reject();
}

QTEST_MAIN(TestContractDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contract_detail_screen.moc"
