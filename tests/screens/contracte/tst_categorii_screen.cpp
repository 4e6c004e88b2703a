// The contract categories page against the demo back end: the list and its
// search, the category dialog, refusals and failed loads.

#include "await.h"
#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/categorii_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/module_service_base.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kCategoriiPath = QStringLiteral("/contracte_admin/api/categorii.php");

std::unique_ptr<ScreenFixture> categoriiFixture()
{
    auto f = contracteSignedIn(demo::kSchoolUser);
    return f;
}

QJsonObject lastCategorieBody(ScreenFixture &f, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kCategoriiPath && it->action() == action)
            return it->json();
    return {};
}

QStringList types(const QList<CategorieContract> &categorii)
{
    QStringList out;
    for (const CategorieContract &c : categorii)
        out << c.tip;
    return out;
}

} // namespace

class TestCategoriiScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void listShowsTheCategories();
    void rowEditsByItsKeys_data();
    void rowEditsByItsKeys();
    void search_data();
    void search();
    void save_data();
    void save();
    void refusedSaveKeepsTheDialog_data();
    void refusedSaveKeepsTheDialog();
    void failedLoad_data();
    void failedLoad();
    void failuresSaidOnce_data();
    void failuresSaidOnce();
};

void TestCategoriiScreen::listShowsTheCategories()
{
    auto f = categoriiFixture();
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *list = page->findChild<CardListView *>(QStringLiteral("categoriiList"));
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Individual de munca, Normă didactică"));
    // A category without an object has an empty second line.
    QCOMPARE(list->model()->index(2, 0).data(CardListModel::SubtitleRole).toString(), QString());
    saveScreenshot(page.get(), QStringLiteral("contracte_categorii"));
}

void TestCategoriiScreen::rowEditsByItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A category's card announces "Editează" alone and reads it with Return:
// Return and Space with the keyboard on it open its edit, as its button
// does.
void TestCategoriiScreen::rowEditsByItsKeys()
{
    QFETCH(int, key);
    auto f = categoriiFixture();
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *list = page->findChild<CardListView *>(QStringLiteral("categoriiList"));
    QVERIFY(actionKeys(list, 1, QStringLiteral("Editează")).contains(QStringLiteral("Return")));
    focusRow(list, 1);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("categorieFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează categorie"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("categorieTip"))->text(), page->shown().at(1).tip);
    dialog->reject();
}

void TestCategoriiScreen::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("empty");
    QTest::newRow("object in another case") << "normă" << QStringList{"Individual de munca"} << "";
    QTest::newRow("type in capitals") << "  CIVIL " << QStringList{"Civil furnizare servicii"} << "";
    QTest::newRow("description, not shown on the card") << "întreținere" << QStringList{"Prestări servicii"} << "";
    QTest::newRow("nothing") << "zzz" << QStringList{} << "Niciun rezultat";
}

void TestCategoriiScreen::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QFETCH(QString, empty);
    auto f = categoriiFixture();
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const int reads = f->backend().count(kCategoriiPath, QStringLiteral("list"));
    auto *field = page->findChild<QLineEdit *>(QStringLiteral("categoriiSearch"));
    field->setText(query);
    QCOMPARE(types(page->shown()), shown);
    if (!empty.isEmpty())
        QCOMPARE(page->findChild<LoadStateView *>()->emptyText(), empty);
    field->clear();
    QCOMPARE(page->shown().size(), 3);
    QCOMPARE(f->backend().count(kCategoriiPath, QStringLiteral("list")), reads);
}

void TestCategoriiScreen::save_data()
{
    QTest::addColumn<int>("row"); // -1: a new category
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("obiect");
    QTest::addColumn<int>("shared");
    QTest::newRow("new") << -1 << "  Contract de sponsorizare " << "" << 0;
    QTest::newRow("edit keeps the sharing flag") << 0 << "Individual de muncă" << "Normă didactică" << 1;
    QTest::newRow("edit of an unshared one") << 1 << "Civil furnizare servicii" << "Inspecție" << 0;
}

void TestCategoriiScreen::save()
{
    QFETCH(int, row);
    QFETCH(QString, tip);
    QFETCH(QString, obiect);
    QFETCH(int, shared);
    auto f = categoriiFixture();
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    std::optional<CategorieContract> edited;
    if (row >= 0) {
        edited = page->shown().at(row);
        page->findChild<CardListView *>(QStringLiteral("categoriiList"))->triggerAction(row, QStringLiteral("edit"));
    } else {
        page->findChild<QPushButton *>(QStringLiteral("categoriiAdauga"))->click();
    }
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("categorieFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), edited ? QStringLiteral("Editează categorie") : QStringLiteral("Categorie nouă"));
    auto *tipField = dialog->findChild<QLineEdit *>(QStringLiteral("categorieTip"));
    QCOMPARE(tipField->text(), edited ? edited->tip : QString());
    tipField->setText(tip);
    dialog->findChild<QLineEdit *>(QStringLiteral("categorieObiect"))->setText(obiect);
    if (!edited)
        saveScreenshot(dialog, QStringLiteral("contracte_categorie_form"));
    QPointer<FormDialog> open(dialog);
    dialog->confirmButton()->click();
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QTRY_VERIFY(!open);
    QTRY_VERIFY(types(page->shown()).contains(tip.trimmed()));
    const QJsonObject body = lastCategorieBody(*f, edited ? QStringLiteral("update") : QStringLiteral("add"));
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), tip.trimmed());
    // An empty field goes out as an empty text.
    QVERIFY(body.value(QStringLiteral("obiect")).isString());
    QCOMPARE(body.value(QStringLiteral("obiect")).toString(), obiect);
    QCOMPARE(body.value(QStringLiteral("partajat_unitati_scolare")).toInt(), shared);
    if (edited)
        QCOMPARE(body.value(QStringLiteral("id")).toInt(), *edited->id);
    else
        QVERIFY(!body.contains(QStringLiteral("id")));
}

void TestCategoriiScreen::refusedSaveKeepsTheDialog_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("scripted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("new without a type") << -1 << "   " << "" << "Eroare: Tipul categoriei este obligatoriu.";
    QTest::newRow("update refused") << 0 << "CIM" << "Categoria este folosită de contracte"
                                    << "Eroare: Categoria este folosită de contracte";
}

void TestCategoriiScreen::refusedSaveKeepsTheDialog()
{
    QFETCH(int, row);
    QFETCH(QString, tip);
    QFETCH(QString, scripted);
    QFETCH(QString, shown);
    auto f = categoriiFixture();
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    if (!scripted.isEmpty())
        f->backend().replyOnce(kCategoriiPath, QStringLiteral("update"), kit::refuse(scripted));
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(row >= 0 ? std::optional(page->shown().at(row)) : std::nullopt));
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("categorieTip"))->setText(tip);
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("categorieDescriere"))->setPlainText(QStringLiteral("Descriere păstrată"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), shown);
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("categorieTip"))->text(), tip);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("categorieDescriere"))->toPlainText(),
             QStringLiteral("Descriere păstrată"));
    QCOMPARE(page->shown().size(), 3);
}

void TestCategoriiScreen::failedLoad_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("empty");
    QTest::newRow("empty list") << false << "Nicio categorie";
    QTest::newRow("refused list") << true << "";
}

void TestCategoriiScreen::failedLoad()
{
    QFETCH(bool, refused);
    QFETCH(QString, empty);
    auto f = categoriiFixture();
    f->backend().replyOnce(kCategoriiPath, QStringLiteral("list"),
                           refused ? kit::refuse(QStringLiteral("Sesiune expirată")) : kit::list({}));
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    auto *body = page->findChild<LoadStateView *>();
    if (refused) {
        // The failure is told, not shown as an empty list.
        QTRY_VERIFY(body->errorText().contains(QStringLiteral("Sesiune expirată")));
        QVERIFY(body->emptyText() != QStringLiteral("Nicio categorie"));
    } else {
        QTRY_COMPARE(body->emptyText(), empty);
    }
}

// What the page shows for a list that did not come: the failure after the
// page's "Eroare: ", said once; a reply too large as such, a refused one by
// its status and meaning, never as a network failure.
void TestCategoriiScreen::failuresSaidOnce_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    const QByteArray overCap(9 * 1024 * 1024, 'x');
    QTest::newRow("connection dropped") << FakeReply::dropped()
                                        << QStringLiteral("Eroare rețea: Nu s-a putut comunica cu serverul.");
    QTest::newRow("reply over the cap") << FakeReply::bytes("[" + overCap + "]", "application/json")
                                        << QStringLiteral("Eroare: Răspunsul serverului este prea mare.");
    QTest::newRow("401 over the cap")
        << FakeReply::bytes(overCap, "text/html", 401)
        << QStringLiteral("Eroare: Server 401: autentificare necesară");
    // A page that is not JSON: "Server " + its status + ": " + its plain
    // short text, shown as text (its markup never drawn).
    QTest::newRow("403 error page") << FakeReply::bytes("<h1>Forbidden</h1>", "text/html", 403)
                                    << QStringLiteral("Eroare: Server 403: Forbidden");
    QTest::newRow("error page in bold") << FakeReply::bytes("<b>Serviciu</b> <i>oprit</i>", "text/html", 503)
                                        << QStringLiteral("Eroare: Server 503: Serviciu oprit");
    QTest::newRow("refusal named an error") << kit::refuse(QStringLiteral("Eroare la citirea categoriilor"))
                                            << QStringLiteral("Eroare la citirea categoriilor");
    // A server's insides (a query, a file path, a PHP error) are never
    // shown: a refusal says the page's text, whatever its status.
    QTest::newRow("query in an error status")
        << FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                       {QStringLiteral("message"),
                                        QStringLiteral("SQLSTATE[42S22]: Unknown column 'tip' in "
                                                       "/var/www/contracte_admin/api/categorii.php:42")}},
                           500)
        << QStringLiteral("Eroare: ") + ModuleServiceBase::kListaEsuata;
    // An error status without a message: the refusal as written, said by
    // the page's own text, no sentence of the client's added.
    QTest::newRow("error status without a message")
        << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}, 500)
        << QStringLiteral("Eroare: ") + ModuleServiceBase::kListaEsuata;
    QTest::newRow("PHP error in a refusal")
        << kit::refuse(QStringLiteral("<b>Fatal error</b>: Uncaught TypeError in categorii.php on line 7"))
        << QStringLiteral("Eroare: ") + ModuleServiceBase::kListaEsuata;
}

void TestCategoriiScreen::failuresSaidOnce()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    auto f = categoriiFixture();
    f->backend().reply(kCategoriiPath, QStringLiteral("list"), reply);
    auto page = f->open<CategoriiScreen>(QSize(1280, 800));
    auto *body = page->findChild<LoadStateView *>();
    QTRY_VERIFY(!body->errorText().isEmpty());
    QCOMPARE(body->errorText(), shown);
}

QTEST_MAIN(TestCategoriiScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_categorii_screen.moc"
