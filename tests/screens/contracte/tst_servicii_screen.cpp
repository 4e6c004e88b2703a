// The priced services page against the demo back end: the cards, the
// service dialog (prices with a point or a comma, the currency kept) and
// refusals.

#include "await.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/servicii_screen.h"
#include "services/contracte/contracte_admin_service.h"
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

const QString kServiciiPath = QStringLiteral("/contracte_admin/api/servicii.php");

std::unique_ptr<ScreenFixture> serviciiFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

QJsonObject lastServiciuBody(ScreenFixture &f, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kServiciiPath && it->action() == action)
            return it->json();
    return {};
}

int rowOf(const QList<Serviciu> &servicii, const QString &denumire)
{
    for (int i = 0; i < servicii.size(); ++i)
        if (servicii.at(i).denumire == denumire)
            return i;
    return -1;
}

} // namespace

class TestServiciiScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void numbers_data();
    void numbers();
    void cards_data();
    void cards();
    void addWithAPrice_data();
    void addWithAPrice();
    void editKeepsTheCurrency();
    void refusedSaveKeepsTheDialog();
    void emptyList();
};

void TestServiciiScreen::numbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read"); // "" for none
    QTest::newRow("point") << "12.5" << "12.5";
    QTest::newRow("comma") << "12,5" << "12.5";
    QTest::newRow("blanks and whole") << " 150 " << "150.0";
    QTest::newRow("letters") << "abc" << "";
    QTest::newRow("empty") << "  " << "";
}

void TestServiciiScreen::numbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QCOMPARE(serviciiNumber(serviciiReadPrice(typed)), read);
}

void TestServiciiScreen::cards_data()
{
    QTest::addColumn<QString>("denumire");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("whole price") << "Licență catalog electronic" << "an • 2400.0 RON";
    QTest::newRow("price as text") << "Instruire personal" << "oră • 120.5 RON";
    QTest::newRow("no price") << "Găzduire documente" << "lună • ";
}

void TestServiciiScreen::cards()
{
    QFETCH(QString, denumire);
    QFETCH(QString, subtitle);
    auto f = serviciiFixture();
    auto page = f->open<ServiciiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *list = page->findChild<CardListView *>(QStringLiteral("serviciiList"));
    const int row = rowOf(page->shown(), denumire);
    QVERIFY(row >= 0);
    QCOMPARE(list->model()->index(row, 0).data(CardListModel::SubtitleRole).toString(), subtitle);
    QCOMPARE(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(), denumire + QStringLiteral(", ") + subtitle);
    saveScreenshot(page.get(), QStringLiteral("contracte_servicii"));
}

void TestServiciiScreen::addWithAPrice_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("sent"); // NaN: null
    QTest::newRow("decimal comma") << "12,5" << 12.5;
    QTest::newRow("decimal point") << "12.5" << 12.5;
    QTest::newRow("no price") << "" << qQNaN();
    QTest::newRow("unreadable") << "doisprezece" << qQNaN();
}

void TestServiciiScreen::addWithAPrice()
{
    QFETCH(QString, price);
    QFETCH(double, sent);
    auto f = serviciiFixture();
    auto page = f->open<ServiciiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    page->findChild<QPushButton *>(QStringLiteral("serviciiAdauga"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("serviciuFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Serviciu nou"));
    dialog->findChild<QLineEdit *>(QStringLiteral("serviciuDenumire"))->setText(QStringLiteral(" Consultanță "));
    dialog->findChild<QLineEdit *>(QStringLiteral("serviciuUm"))->setText(QStringLiteral("oră"));
    dialog->findChild<QLineEdit *>(QStringLiteral("serviciuPret"))->setText(price);
    if (price == QLatin1String("12,5"))
        saveScreenshot(dialog, QStringLiteral("contracte_serviciu_form"));
    QPointer<FormDialog> open(dialog);
    dialog->confirmButton()->click();
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QTRY_VERIFY(!open);
    QTRY_COMPARE(page->shown().size(), 4);
    const QJsonObject body = lastServiciuBody(*f, QStringLiteral("add"));
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), QStringLiteral("Consultanță"));
    QCOMPARE(body.value(QStringLiteral("unitate_masura")).toString(), QStringLiteral("oră"));
    QVERIFY(body.value(QStringLiteral("descriere")).isString());
    QCOMPARE(body.value(QStringLiteral("moneda")).toString(), QStringLiteral("RON"));
    if (qIsNaN(sent))
        QVERIFY(body.value(QStringLiteral("pret_unitar")).isNull());
    else
        QCOMPARE(body.value(QStringLiteral("pret_unitar")).toDouble(), sent);
    if (!qIsNaN(sent)) {
        auto *list = page->findChild<CardListView *>(QStringLiteral("serviciiList"));
        const int row = rowOf(page->shown(), QStringLiteral("Consultanță"));
        QCOMPARE(list->model()->index(row, 0).data(CardListModel::SubtitleRole).toString(), QStringLiteral("oră • 12.5 RON"));
    }
}

void TestServiciiScreen::editKeepsTheCurrency()
{
    auto f = serviciiFixture();
    auto page = f->open<ServiciiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const int row = rowOf(page->shown(), QStringLiteral("Găzduire documente"));
    const Serviciu eur = page->shown().at(row);
    QCOMPARE(eur.moneda, QStringLiteral("EUR"));
    page->findChild<CardListView *>(QStringLiteral("serviciiList"))->triggerAction(row, QStringLiteral("edit"));
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("serviciuFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează serviciu"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("serviciuPret"))->text(), QString());
    dialog->findChild<QLineEdit *>(QStringLiteral("serviciuPret"))->setText(QStringLiteral("9,99"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(page->shown().at(row).pretUnitar.value_or(0), 9.99);
    const QJsonObject body = lastServiciuBody(*f, QStringLiteral("update"));
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), *eur.id);
    QCOMPARE(body.value(QStringLiteral("moneda")).toString(), QStringLiteral("EUR"));
    QCOMPARE(body.value(QStringLiteral("pret_unitar")).toDouble(), 9.99);
}

void TestServiciiScreen::refusedSaveKeepsTheDialog()
{
    auto f = serviciiFixture();
    auto page = f->open<ServiciiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("serviciuPret"))->setText(QStringLiteral("75"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare: Denumirea serviciului este obligatorie."));
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("serviciuPret"))->text(), QStringLiteral("75"));
    QCOMPARE(page->shown().size(), 3);
}

void TestServiciiScreen::emptyList()
{
    auto f = serviciiFixture();
    f->backend().replyOnce(kServiciiPath, QStringLiteral("list"), kit::list({}));
    auto page = f->open<ServiciiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->findChild<LoadStateView *>()->emptyText(), QStringLiteral("Niciun serviciu"));
}

QTEST_MAIN(TestServiciiScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_servicii_screen.moc"
