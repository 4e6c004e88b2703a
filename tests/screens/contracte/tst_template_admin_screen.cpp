// The administration of the global template catalogue against the demo
// back end: the super-administrator (the company) adds, edits and deletes
// templates with their files; another unit (the school) may open the page
// but the server refuses its changes, and the form keeps what was typed.

#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "drawn_icon.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/contracte/template_catalogue_cards.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/icons.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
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

const QString kAdminPath = QStringLiteral("/contracte_admin/api/templates_global.php");

std::unique_ptr<ScreenFixture> adminFixture(const QString &user)
{
    auto f = contracteSignedIn(user);
    return f;
}

void adminType(QWidget *dialog, const QString &key, const QString &text)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("template_") + key)) {
        edit->clear();
        edit->setText(text);
        return;
    }
    auto *area = dialog->findChild<QPlainTextEdit *>(QStringLiteral("template_") + key);
    QVERIFY2(area, qPrintable(key));
    area->setPlainText(text);
}

QString adminField(QWidget *dialog, const QString &key)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("template_") + key))
        return edit->text();
    if (auto *area = dialog->findChild<QPlainTextEdit *>(QStringLiteral("template_") + key))
        return area->toPlainText();
    return QStringLiteral("<none>");
}

// A file the open dialog will answer with.
QString adminPickable(ScreenFixture &f, const QString &name, int size)
{
    const QString folder = f.env.platform().root() + QStringLiteral("/picked");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
    f.env.platform().dialogAnswers.enqueue(path);
    return path;
}

QStringList adminNames(const QList<TemplateGlobal> &list)
{
    QStringList names;
    for (const TemplateGlobal &t : list)
        names << t.denumire;
    return names;
}

} // namespace

class TestTemplateAdminScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void listsTheCatalogue();
    void emptyCatalogue();
    void addWithItsFile();
    void formChecks_data();
    void formChecks();
    void editSendsClearedSourceAndTagsEmpty();
    void editWithANewFile();
    void editKeepsAnUnknownCategory();
    void rowEditsByItsKeys_data();
    void rowEditsByItsKeys();
    void refusedForAnotherUnit_data();
    void refusedForAnotherUnit();
    void deleteConfirmed();
};

void TestTemplateAdminScreen::listsTheCatalogue()
{
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    QCOMPARE(page->findChild<PageBar *>()->title(), QStringLiteral("Gestionare bibliotecă template-uri"));
    CardListView *list = cardList(page.get(), QStringLiteral("templateAdminList"));
    QVERIFY(list);
    const QStringList subtitles = rowTexts(list, CardListModel::SubtitleRole);
    const int contract = int(adminNames(page->templates()).indexOf(QStringLiteral("Contract individual de muncă — model cadru")));
    QVERIFY(subtitles.at(contract).endsWith(QStringLiteral(" descărcări · Ordinul MMJS nr. 1616/2011")));
    const int adeverinta = int(adminNames(page->templates()).indexOf(QStringLiteral("Adeverință de elev")));
    QVERIFY2(subtitles.at(adeverinta).endsWith(QStringLiteral("KB · 3 descărcări")), qPrintable(subtitles.at(adeverinta)));
    QVERIFY(subtitles.at(adeverinta).startsWith(page->templates().at(adeverinta).fisierNume + QStringLiteral(" · ")));
    QCOMPARE(rowData(list, adeverinta, CardListModel::BadgeRole).toString(), QStringLiteral("Adeverință"));
    QCOMPARE(accessibleActions(list, 0), (QStringList{QStringLiteral("Editează"), QStringLiteral("Șterge")}));
    QVERIFY2(accessibilityProblems(page.get()).isEmpty(), qPrintable(accessibilityProblems(page.get()).join(QLatin1Char('\n'))));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca_gestionare"));
}

void TestTemplateAdminScreen::emptyCatalogue()
{
    auto f = adminFixture(demo::kCompanyUser);
    f->backend().replyOnce(kAdminPath, QStringLiteral("list"), kit::list({}));
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_VERIFY(visibleChild(page.get(), QStringLiteral("templateAdminEmpty")));
    QCOMPARE(visibleChild<QLabel>(page.get(), QStringLiteral("templateAdminEmptyText"))->text(),
             QStringLiteral("Nu există template-uri globale"));
    // Above the words, the open folder, large and light grey.
    QVERIFY(labelShowsIcon(page->findChild<QLabel *>(QStringLiteral("templateAdminEmptyIcon")),
                           makeIconPixmap(IconKind::folderOpen, AppTheme::textFaint, 64).toImage()));
    saveScreenshot(page.get(), QStringLiteral("contracte_admin_gol"));
    visibleChild<QPushButton>(page.get(), QStringLiteral("templateAdminFirst"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("templateGlobalForm"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Template nou"));
    QVERIFY2(accessibilityProblems(page.get()).isEmpty(), qPrintable(accessibilityProblems(page.get()).join(QLatin1Char('\n'))));
    dialog->reject();
}

void TestTemplateAdminScreen::addWithItsFile()
{
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    page->findChild<QPushButton *>(QStringLiteral("templateAdminAdd"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("templateGlobalForm"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("template_categorie"))->currentText(), QStringLiteral("Cerere"));
    // The keyboard starts on the first field, never on "Salvează".
    QTRY_COMPARE(dialog->focusWidget(), dialog->findChild<QComboBox *>(QStringLiteral("template_categorie")));
    auto *file = dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"));
    QCOMPARE(file->text(), QStringLiteral("Alege fișier *"));
    adminType(dialog, QStringLiteral("denumire"), QStringLiteral("  Cerere de transfer  "));
    adminType(dialog, QStringLiteral("descriere"), QStringLiteral("   "));
    adminType(dialog, QStringLiteral("sursa"), QStringLiteral("  "));
    adminPickable(*f, QStringLiteral("cerere transfer.docx"), 1536);
    file->click();
    QCOMPARE(file->text(), QStringLiteral("Fișier nou: cerere transfer.docx"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("templateFileSize"))->text(), QStringLiteral("1.5 KB"));
    QVERIFY(f->env.platform().calls.contains(QStringLiteral("openFileDialog Selectează fișierul template")));
    QVERIFY2(accessibilityProblems(dialog).isEmpty(), qPrintable(accessibilityProblems(dialog).join(QLatin1Char('\n'))));
    saveScreenshot(dialog, QStringLiteral("contracte_biblioteca_template_nou"));
    QPointer<FormDialog> open(dialog);
    dialog->confirmButton()->click();
    QTRY_VERIFY(!open);
    const QJsonObject body = f->backend().last(kAdminPath, QStringLiteral("upload")).json();
    QCOMPARE(body.value(QStringLiteral("categorie")).toString(), QStringLiteral("cerere"));
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), QStringLiteral("Cerere de transfer"));
    QVERIFY(body.value(QStringLiteral("descriere")).isString());
    QCOMPARE(body.value(QStringLiteral("descriere")).toString(), QString());
    QVERIFY(body.value(QStringLiteral("sursa_oficiala")).isNull());
    QVERIFY(body.value(QStringLiteral("tags")).isNull());
    QCOMPARE(body.value(QStringLiteral("fisier_nume")).toString(), QStringLiteral("cerere transfer.docx"));
    QCOMPARE(QByteArray::fromBase64(body.value(QStringLiteral("fisier_base64")).toString().toLatin1()),
             QByteArray(1536, 'x'));
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Model adăugat în bibliotecă."));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::green);
    QTRY_COMPARE(page->templates().size(), 5);
    QVERIFY(adminNames(page->templates()).contains(QStringLiteral("Cerere de transfer")));
}

void TestTemplateAdminScreen::formChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("shown");
    // The name is checked before the file.
    QTest::newRow("name of blanks") << "   " << false << "Denumirea e obligatorie";
    QTest::newRow("no file") << "Cerere" << false << "Selectează un fișier";
}

void TestTemplateAdminScreen::formChecks()
{
    QFETCH(QString, name);
    QFETCH(bool, withFile);
    QFETCH(QString, shown);
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    FormDialog *dialog = page->openForm(std::nullopt);
    adminType(dialog, QStringLiteral("denumire"), name);
    adminType(dialog, QStringLiteral("tags"), QStringLiteral("elev"));
    if (withFile) {
        adminPickable(*f, QStringLiteral("a.pdf"), 10);
        dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->click();
    }
    // A cancelled pick keeps the form as it was.
    dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->click();
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->text(), QStringLiteral("Alege fișier *"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), shown);
    QCOMPARE(SnackBar::current(dialog)->color(), SnackBar::red);
    QVERIFY(dialog->isVisible());
    QCOMPARE(adminField(dialog, QStringLiteral("tags")), QStringLiteral("elev"));
    QCOMPARE(f->backend().count(kAdminPath, QStringLiteral("upload")), 0);
    // Once the input it judged changes (the file picked, the name typed),
    // the message goes.
    if (shown == QLatin1String("Selectează un fișier")) {
        adminPickable(*f, QStringLiteral("nota.txt"), 1536);
        dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->click();
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->text(),
                 QStringLiteral("Fișier nou: nota.txt"));
    } else {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("template_denumire")), QStringLiteral("C"));
    }
    QVERIFY(!SnackBar::current(dialog));
}

void TestTemplateAdminScreen::editSendsClearedSourceAndTagsEmpty()
{
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const int at = int(adminNames(page->templates()).indexOf(QStringLiteral("Contract individual de muncă — model cadru")));
    const TemplateGlobal stored = page->templates().at(at);
    CardListView *list = cardList(page.get(), QStringLiteral("templateAdminList"));
    clickAction(list, at, TemplateAdminModel::kEdit);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("templateGlobalForm"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează template"));
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("template_categorie"))->currentText(), QStringLiteral("Contract"));
    QCOMPARE(adminField(dialog, QStringLiteral("sursa")), QStringLiteral("Ordinul MMJS nr. 1616/2011"));
    QCOMPARE(adminField(dialog, QStringLiteral("tags")), QStringLiteral("cim,munca,personal"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->text(),
             QStringLiteral("Înlocuiește (") + stored.fisierNume + QStringLiteral(")"));
    adminType(dialog, QStringLiteral("sursa"), QString());
    adminType(dialog, QStringLiteral("tags"), QStringLiteral("  "));
    adminType(dialog, QStringLiteral("descriere"), QString());
    dialog->findChild<QComboBox *>(QStringLiteral("template_categorie"))->setCurrentIndex(2);
    dialog->confirmButton()->click();
    QTRY_COMPARE(f->backend().count(kAdminPath, QStringLiteral("update")), 1);
    const QJsonObject body = f->backend().last(kAdminPath, QStringLiteral("update")).json();
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), stored.id);
    QCOMPARE(body.value(QStringLiteral("categorie")).toString(), QStringLiteral("cerere"));
    // An emptied description, official source or tag list goes as "", so
    // the server clears what it held.
    for (const char *key : {"descriere", "sursa_oficiala", "tags"}) {
        QVERIFY2(body.value(QLatin1String(key)).isString(), key);
        QCOMPARE(body.value(QLatin1String(key)).toString(), QString());
    }
    QVERIFY(!body.contains(QStringLiteral("fisier_nume")));
    QVERIFY(!body.contains(QStringLiteral("fisier_base64")));
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Model actualizat."));
    // Read again: the new category, the source gone from the card.
    QTRY_COMPARE(page->templates().at(at).categorie, QStringLiteral("cerere"));
    QVERIFY(!rowTexts(list, CardListModel::SubtitleRole).at(at).contains(QStringLiteral("Ordinul MMJS nr. 1616/2011")));
    QVERIFY(rowTexts(list, CardListModel::SubtitleRole).at(at).endsWith(QStringLiteral(" descărcări")));
    const TemplateGlobal changed = page->templates().at(at);
    QCOMPARE(changed.tags.value_or(QString()), QString());
    QCOMPARE(changed.sursaOficiala.value_or(QString()), QString());

    // Opened again with nothing in them, the fields stay empty and are not
    // sent.
    clickAction(list, at, TemplateAdminModel::kEdit);
    auto *again = shownDialog<FormDialog>(page.get(), QStringLiteral("templateGlobalForm"));
    QVERIFY(again);
    QCOMPARE(adminField(again, QStringLiteral("sursa")), QString());
    again->confirmButton()->click();
    QTRY_COMPARE(f->backend().count(kAdminPath, QStringLiteral("update")), 2);
    const QJsonObject second = f->backend().last(kAdminPath, QStringLiteral("update")).json();
    for (const char *key : {"sursa_oficiala", "tags"})
        QVERIFY2(!second.contains(QLatin1String(key)), key);
}

void TestTemplateAdminScreen::editWithANewFile()
{
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const TemplateGlobal stored = page->templates().first();
    FormDialog *dialog = page->openForm(stored);
    adminPickable(*f, QStringLiteral("nou.pdf"), 3000);
    dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->click();
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->text(), QStringLiteral("Fișier nou: nou.pdf"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("templateFileSize"))->text(), QStringLiteral("2.9 KB"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(f->backend().count(kAdminPath, QStringLiteral("update")), 1);
    const QJsonObject body = f->backend().last(kAdminPath, QStringLiteral("update")).json();
    QCOMPARE(body.value(QStringLiteral("fisier_nume")).toString(), QStringLiteral("nou.pdf"));
    QCOMPARE(QByteArray::fromBase64(body.value(QStringLiteral("fisier_base64")).toString().toLatin1()).size(), 3000);
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), stored.denumire);
    QTRY_COMPARE(page->templates().first().fisierDimensiune, qint64(3000));
}

void TestTemplateAdminScreen::editKeepsAnUnknownCategory()
{
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    TemplateGlobal stored = page->templates().first();
    stored.categorie = QStringLiteral("circulara");
    FormDialog *dialog = page->openForm(stored);
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("template_categorie"))->currentText(), QStringLiteral("circulara"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(f->backend().count(kAdminPath, QStringLiteral("update")), 1);
    QCOMPARE(f->backend().last(kAdminPath, QStringLiteral("update")).json().value(QStringLiteral("categorie")).toString(),
             QStringLiteral("circulara"));
}

void TestTemplateAdminScreen::rowEditsByItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A template's card does not open and carries "Editează" and "Șterge":
// Return and Space with the keyboard on it open that template's edit,
// filled with its data, as its button does; never its deletion, and
// nothing goes to the server.
void TestTemplateAdminScreen::rowEditsByItsKeys()
{
    QFETCH(int, key);
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    QVERIFY(f->settle());
    const int at = int(adminNames(page->templates()).indexOf(QStringLiteral("Contract individual de muncă — model cadru")));
    QVERIFY(at >= 0);
    const TemplateGlobal stored = page->templates().at(at);
    CardListView *list = cardList(page.get(), QStringLiteral("templateAdminList"));
    const qsizetype asked = f->backend().requests().size();
    focusRow(list, at);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("templateGlobalForm"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează template"));
    QCOMPARE(adminField(dialog, QStringLiteral("denumire")), stored.denumire);
    QCOMPARE(adminField(dialog, QStringLiteral("sursa")), QStringLiteral("Ordinul MMJS nr. 1616/2011"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->text(),
             QStringLiteral("Înlocuiește (") + stored.fisierNume + QStringLiteral(")"));
    QVERIFY(f->settle());
    QVERIFY(visibleChildren<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog")).isEmpty());
    QCOMPARE(f->backend().requests().size(), asked);
    dialog->reject();
    QVERIFY(f->settle());
    QCOMPARE(f->backend().requests().size(), asked);
    // The tree reads "Editează" with Return, "Șterge" without.
    QVERIFY(actionKeys(list, at, QStringLiteral("Editează")).contains(QStringLiteral("Return")));
    QVERIFY(!actionKeys(list, at, QStringLiteral("Șterge")).contains(QStringLiteral("Return")));
}

void TestTemplateAdminScreen::refusedForAnotherUnit_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("add") << "upload";
    QTest::newRow("edit") << "update";
    QTest::newRow("delete") << "delete";
}

void TestTemplateAdminScreen::refusedForAnotherUnit()
{
    QFETCH(QString, write);
    // The school is no super-administrator: the page opens, the server
    // refuses, and the form stays open with what was typed.
    auto f = adminFixture(demo::kSchoolUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const QString refusal = QStringLiteral("Doar administratorul platformei poate modifica biblioteca de modele.");
    if (write == QLatin1String("delete")) {
        page->confirmDelete(page->templates().first())->confirmButton()->click();
        QTRY_COMPARE(snackText(page.get()), refusal);
        QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
        QVERIFY(f->settle());
        QCOMPARE(page->templates().size(), 4);
        QCOMPARE(f->backend().count(kAdminPath, QStringLiteral("list")), 1);
        return;
    }
    const bool adding = write == QLatin1String("upload");
    FormDialog *dialog = page->openForm(adding ? std::nullopt : std::optional(page->templates().first()));
    adminType(dialog, QStringLiteral("denumire"), QStringLiteral("Model al școlii"));
    adminType(dialog, QStringLiteral("tags"), QStringLiteral("scoala"));
    if (adding) {
        adminPickable(*f, QStringLiteral("model.docx"), 100);
        dialog->findChild<QPushButton *>(QStringLiteral("templateFileButton"))->click();
    }
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), refusal);
    QCOMPARE(SnackBar::current(dialog)->color(), SnackBar::red);
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    // The refusal has its own place: "Sursă oficială" and every other field
    // stay in sight.
    QCOMPARE(messageProblems(dialog).join(QStringLiteral(", ")), QString());
    saveScreenshot(dialog, QStringLiteral("template_admin_refused_") + write);
    QCOMPARE(adminField(dialog, QStringLiteral("denumire")), QStringLiteral("Model al școlii"));
    QCOMPARE(adminField(dialog, QStringLiteral("tags")), QStringLiteral("scoala"));
    QCOMPARE(f->backend().count(kAdminPath, write), 1);
    QVERIFY(!adminNames(page->templates()).contains(QStringLiteral("Model al școlii")));
    QCOMPARE(f->backend().count(kAdminPath, QStringLiteral("list")), 1);
}

void TestTemplateAdminScreen::deleteConfirmed()
{
    auto f = adminFixture(demo::kCompanyUser);
    auto page = f->open<TemplateAdminScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const TemplateGlobal first = page->templates().first();
    CardListView *list = cardList(page.get(), QStringLiteral("templateAdminList"));
    clickAction(list, 0, TemplateAdminModel::kDelete);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("Confirmă ștergerea"));
    QCOMPARE(confirm->questionLabel()->text(), QStringLiteral("Ștergi template-ul \"") + first.denumire
                                                   + QStringLiteral("\"?\nAceastă acțiune nu poate fi anulată."));
    QCOMPARE(confirm->confirmButton()->text(), QStringLiteral("Șterge"));
    // "Anulează" sends nothing.
    confirm->cancelButton()->click();
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kAdminPath, QStringLiteral("delete")), 0);

    FormDialog *again = page->confirmDelete(first);
    again->confirmButton()->click();
    QTRY_COMPARE(page->templates().size(), 3);
    QCOMPARE(f->backend().last(kAdminPath, QStringLiteral("delete")).json().value(QStringLiteral("id")).toInt(), first.id);
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Model șters."));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::green);

    // Accepted without a message: no words of the program's own.
    SnackBar::current(page.get())->close();
    QTRY_COMPARE(snackText(page.get()), QString());
    f->backend().replyOnce(kAdminPath, QStringLiteral("delete"), kit::ok());
    const int reads = f->backend().count(kAdminPath, QStringLiteral("list"));
    page->confirmDelete(page->templates().first())->confirmButton()->click();
    QTRY_VERIFY(f->backend().count(kAdminPath, QStringLiteral("list")) > reads);
    QVERIFY(f->settle());
    QCOMPARE(snackText(page.get()), QString());

    // Refused: the server's message in red, the list as it was.
    f->backend().replyOnce(kAdminPath, QStringLiteral("delete"), kit::refuse(QStringLiteral("Modelul e folosit")));
    page->confirmDelete(page->templates().first())->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Modelul e folosit"));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QVERIFY(f->settle());
    QCOMPARE(page->templates().size(), 3);
}

QTEST_MAIN(TestTemplateAdminScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_template_admin_screen.moc"
