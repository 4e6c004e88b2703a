// The contracts module's document store ("Documentele mele") against the
// demo back end: the cards, the filters sent to the server, the status
// badge, deleting only what is not finalised, the metadata form and the
// download.

#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "drawn_contrast.h"
#include "drawn_icon.h"
#include "form_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"

#include "screens/contracte/documente_mele_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/icons.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QAction>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kDocumenteStore = QStringLiteral("/contracte_admin/api/documente_mele.php");

std::unique_ptr<ScreenFixture> documenteFixture(const QString &user = demo::kCompanyUser)
{
    auto f = contracteSignedIn(user);
    return f;
}

const RecordedRequest *documenteLast(ScreenFixture &f, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kDocumenteStore && it->action() == action)
            return &*it;
    return nullptr;
}

QStringList documenteTitles(const QList<DocumentMeu> &documents)
{
    QStringList titles;
    for (const DocumentMeu &d : documents)
        titles << d.titlu;
    return titles;
}

// The type chips shown after "Toate".
QStringList documenteChips(QWidget *page)
{
    QStringList shown;
    for (QPushButton *chip : page->findChildren<QPushButton *>())
        if (chip->objectName().startsWith(QLatin1String("documenteTip_")) && chip->isVisibleTo(page))
            shown << chip->objectName().mid(13) + (chip->isChecked() ? QStringLiteral("*") : QString());
    return shown;
}

int documenteRow(DocumenteMeleScreen *page, const QString &titlu)
{
    return int(documenteTitles(page->shown()).indexOf(titlu));
}

} // namespace

class TestDocumenteMeleScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void cards();
    void refreshSignReads();
    void filters_data();
    void filters();
    void texts_data();
    void texts();
    void statusBadge_data();
    void statusBadge();
    void deleteOnlyWhatIsNotFinalised();
    void refusedDeleteKeepsTheDocument();
    void newDocumentForm();
    void refusedFormStaysOpen();
    void editedMetadata();
    void theChosenDateIsSent_data();
    void theChosenDateIsSent();
    void download_data();
    void download();
    void searchClearSaysWhatItDoes();
    void statusBadgeFollowsTheTitle_data();
    void statusBadgeFollowsTheTitle();
    void intervalClearInsideItsChip();
    void keyboardReachesEveryAction();
    void emptySearchHasNoClearButtonInTheTree();
};

void TestDocumenteMeleScreen::cards()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    CardListView *list = cardList(page.get(), QStringLiteral("documenteMeleList"));
    QVERIFY(list);
    const int contract = documenteRow(page.get(), QStringLiteral("Contract ES-22/2025 semnat"));
    const int raport = documenteRow(page.get(), QStringLiteral("Raport activitate octombrie"));
    QCOMPARE(rowData(list, contract, Qt::AccessibleTextRole).toString(),
             QStringLiteral("Contract ES-22/2025 semnat, Salvat"));
    const QString description = rowData(list, raport, Qt::AccessibleDescriptionRole).toString();
    QVERIFY2(description.startsWith(QStringLiteral("Raport. Nr: ")) && description.contains(QStringLiteral("01.10.2025"))
                 && description.contains(QStringLiteral("raport_octombrie.pdf · ")),
             qPrintable(description));
    // The status badge's action says what it does, not where to click
    // (its tool tip, for the pointer, keeps its own words).
    const QStringList actions = accessibleActions(list, contract);
    QVERIFY2(actions.contains(QStringLiteral("Marchează ca Nesalvat (poți reedita)"))
                 && actions.contains(QStringLiteral("Editează conținut în Word"))
                 && actions.contains(QStringLiteral("Descarcă")),
             qPrintable(actions.join(QLatin1Char('|'))));
    QVERIFY(accessibleActions(list, raport)
                .contains(QStringLiteral("Marchează ca Salvat (blochează editări neintenționate)")));
    for (const QString &action : accessibleActions(list, contract) + accessibleActions(list, raport))
        QVERIFY2(!action.contains(QStringLiteral("click"), Qt::CaseInsensitive), qPrintable(action));
    // Chips only for the types of the documents read.
    QCOMPARE(documenteChips(page.get()), (QStringList{"toate*", "contract", "raport"}));
    saveScreenshot(page.get(), QStringLiteral("contracte_documente_mele"));
}

void TestDocumenteMeleScreen::filters_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QString>("intervalChip");

    const QString raport = QStringLiteral("Raport activitate octombrie");
    const QString contract = QStringLiteral("Contract ES-22/2025 semnat");
    QTest::newRow("type chip") << "chip raport" << "raport" << "" << "" << "" << QStringList{raport}
                               << QStringList{"toate", "raport*"} << "Interval dată";
    QTest::newRow("the chosen chip again clears it")
        << "chip raport|chip raport" << "" << "" << "" << "" << QStringList{contract, raport}
        << QStringList{"toate*", "contract", "raport"} << "Interval dată";
    QTest::newRow("a type with nothing keeps its chip")
        << "search octombrie|chip raport|search ES-22" << "raport" << "ES-22" << "" << "" << QStringList{}
        << QStringList{"toate", "raport*"} << "Interval dată";
    QTest::newRow("search on Enter") << "search  octombrie " << "" << "octombrie" << "" << ""
                                     << QStringList{raport} << QStringList{"toate*", "raport"} << "Interval dată";
    QTest::newRow("one day") << "interval 2025-10-01 2025-10-01" << "" << "" << "2025-10-01" << "2025-10-01"
                             << QStringList{contract, raport} << QStringList{"toate*", "contract", "raport"}
                             << "01.10.25";
    QTest::newRow("interval outside") << "interval 2024-03-01 2024-03-31" << "" << "" << "2024-03-01"
                                      << "2024-03-31" << QStringList{} << QStringList{"toate*"} << "01.03.24 - 31.03.24";
    QTest::newRow("interval cleared") << "interval 2024-03-01 2024-03-31|clear interval" << "" << "" << "" << ""
                                      << QStringList{contract, raport} << QStringList{"toate*", "contract", "raport"}
                                      << "Interval dată";
    QTest::newRow("all filters together")
        << "chip contract|search ES|interval 2025-09-01 2025-10-31" << "contract" << "ES" << "2025-09-01"
        << "2025-10-31" << QStringList{contract} << QStringList{"toate", "contract*"} << "01.09.25 - 31.10.25";
}

void TestDocumenteMeleScreen::filters()
{
    QFETCH(QString, step);
    QFETCH(QString, tip);
    QFETCH(QString, q);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, chips);
    QFETCH(QString, intervalChip);
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("documenteSearch"));
    for (const QString &s : step.split(QLatin1Char('|'))) {
        const int reads = f->backend().count(kDocumenteStore, QStringLiteral("list"));
        if (s.startsWith(QLatin1String("chip "))) {
            page->findChild<QPushButton *>(QStringLiteral("documenteTip_") + s.mid(5))->click();
        } else if (s.startsWith(QLatin1String("search "))) {
            search->setText(s.mid(7));
            // Typing alone asks nothing.
            QCOMPARE(f->backend().count(kDocumenteStore, QStringLiteral("list")), reads);
            QTest::keyClick(search, Qt::Key_Return);
        } else if (s.startsWith(QLatin1String("interval "))) {
            const QStringList days = s.mid(9).split(QLatin1Char(' '));
            auto *dialog = qobject_cast<FormDialog *>(page->pickInterval());
            QVERIFY(dialog);
            QVERIFY(chooseDateByKeyboard(dialog->findChild<DateBox *>(QStringLiteral("intervalStart")),
                                         QDate::fromString(days.at(0), Qt::ISODate)));
            QVERIFY(chooseDateByKeyboard(dialog->findChild<DateBox *>(QStringLiteral("intervalEnd")),
                                         QDate::fromString(days.at(1), Qt::ISODate)));
            // Choosing the days asks nothing; "Alege" reloads once.
            QCOMPARE(f->backend().count(kDocumenteStore, QStringLiteral("list")), reads);
            dialog->confirmButton()->click();
            QTRY_VERIFY(f->backend().count(kDocumenteStore, QStringLiteral("list")) > reads);
            QVERIFY(f->settle());
            QCOMPARE(f->backend().count(kDocumenteStore, QStringLiteral("list")), reads + 1);
        } else if (s == QLatin1String("clear interval")) {
            auto *clear = page->findChild<QToolButton *>(QStringLiteral("documenteIntervalSterge"));
            QVERIFY(clear->isVisibleTo(page.get()));
            clear->click();
        }
        QTRY_VERIFY(f->backend().count(kDocumenteStore, QStringLiteral("list")) > reads);
        QVERIFY(f->settle());
        QVERIFY(ScreenFixture::waitLoaded(page.get()));
    }
    const RecordedRequest *list = documenteLast(*f, QStringLiteral("list"));
    QVERIFY(list);
    // A filter without a value is not sent at all.
    for (const auto &[key, value] : {std::pair(QStringLiteral("tip"), tip), std::pair(QStringLiteral("q"), q),
                                     std::pair(QStringLiteral("data_start"), start),
                                     std::pair(QStringLiteral("data_end"), end)}) {
        QCOMPARE(list->hasQuery(key), !value.isEmpty());
        QCOMPARE(list->queryValue(key), value);
    }
    QCOMPARE(documenteTitles(page->shown()), titles);
    QCOMPARE(documenteChips(page.get()), chips);
    auto *intervalButton = page->findChild<QPushButton *>(QStringLiteral("documenteInterval"));
    QCOMPARE(intervalButton->text(), intervalChip);
    QCOMPARE(intervalButton->isChecked(), !start.isEmpty());
    QVERIFY(fieldShowsSearchIcon(page->findChild<QLineEdit *>(QStringLiteral("documenteSearch"))));
    if (titles.isEmpty()) {
        auto *body = page->findChild<LoadStateView *>();
        QCOMPARE(body->emptyText(),
                 QStringLiteral("Niciun document încă\nFolosește un template din Bibliotecă sau încarcă unul nou"));
        // The open folder above the words; the second line smaller, below.
        const QList<EmptyLine> lines = emptyLines(body);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).text, QStringLiteral("Niciun document încă"));
        QCOMPARE(lines.at(1).text, QStringLiteral("Folosește un template din Bibliotecă sau încarcă unul nou"));
        QVERIFY(lines.at(1).pixelSize < lines.at(0).pixelSize);
        saveScreenshot(page.get(), QStringLiteral("contracte_documente_goale"));
    }
}

void TestDocumenteMeleScreen::texts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one day") << "interval" << "2024-03-15 2024-03-15" << "15.03.24";
    QTest::newRow("a month") << "interval" << "2024-03-01 2024-03-31" << "01.03.24 - 31.03.24";
    QTest::newRow("a date") << "date" << "2024-03-07" << "07.03.2024";
    QTest::newRow("a date and time") << "date" << "2024-03-07 10:30:00" << "07.03.2024";
    QTest::newRow("not a date") << "date" << "7 martie" << "7 martie";
    QTest::newRow("not a day") << "date" << "2024-02-30" << "2024-02-30";
}

void TestDocumenteMeleScreen::texts()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    if (kind == QLatin1String("interval")) {
        const QStringList days = input.split(QLatin1Char(' '));
        QCOMPARE(DocumenteMeleScreen::formatInterval(QDate::fromString(days.at(0), Qt::ISODate),
                                                     QDate::fromString(days.at(1), Qt::ISODate)),
                 shown);
    } else {
        QCOMPARE(DocumenteMeleScreen::formatDate(input), shown);
    }
}

void TestDocumenteMeleScreen::statusBadge_data()
{
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("snack");
    QTest::newRow("draft is finalised") << "Raport activitate octombrie" << "finalizat" << "✓ Document SALVAT";
    QTest::newRow("finalised is reopened") << "Contract ES-22/2025 semnat" << "draft"
                                           << "✎ Document NESALVAT (poți modifica)";
}

void TestDocumenteMeleScreen::statusBadge()
{
    QFETCH(QString, titlu);
    QFETCH(QString, sent);
    QFETCH(QString, snack);
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    CardListView *list = cardList(page.get(), QStringLiteral("documenteMeleList"));
    const int row = documenteRow(page.get(), titlu);
    const QString action = sent == QLatin1String("draft") ? QStringLiteral("status_salvat")
                                                         : QStringLiteral("status_nesalvat");
    const int reads = f->backend().count(kDocumenteStore, QStringLiteral("list"));
    clickAction(list, row, action);
    QTRY_COMPARE(snackText(page.get()), snack);
    const RecordedRequest *update = documenteLast(*f, QStringLiteral("update"));
    QVERIFY(update);
    // Only the id and the new status.
    QCOMPARE(update->json().keys(), (QStringList{"id", "status"}));
    QCOMPARE(update->json().value(QStringLiteral("status")).toString(), sent);
    QCOMPARE(SnackBar::current(page.get())->durationMs(), 2000);
    QTRY_VERIFY(f->backend().count(kDocumenteStore, QStringLiteral("list")) > reads);
    QTRY_COMPARE(page->shown().at(documenteRow(page.get(), titlu)).status, sent);
}

void TestDocumenteMeleScreen::deleteOnlyWhatIsNotFinalised()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    CardListView *list = cardList(page.get(), QStringLiteral("documenteMeleList"));
    const int contract = documenteRow(page.get(), QStringLiteral("Contract ES-22/2025 semnat"));
    clickAction(list, contract, QStringLiteral("meniu"));
    QMenu *menu = shownMenu(page.get(), QStringLiteral("documentMenu"));
    QVERIFY(menu);
    QAction *locked = menuAction(menu, QStringLiteral("deleteAction"));
    QVERIFY(locked && !locked->isEnabled());
    QCOMPARE(locked->text(), QStringLiteral("Șterge (doar Nesalvat)"));
    // A grey bin in outline.
    QVERIFY(showsIcon(locked->icon().pixmap(18, 18).toImage(),
                      makeIconPixmap(IconKind::deleteOutline, AppTheme::textMuted, 18).toImage(), Qt::transparent));
    // Under it, on screen and in the tree, what makes it deletable.
    const QString why = QStringLiteral("Click pe „Salvat\" întâi ca să-l faci Nesalvat");
    const QRect entry = menu->actionGeometry(locked);
    QStringList shownLines;
    for (const QLabel *label : menu->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty()
            && entry.contains(QRect(label->mapTo(menu, QPoint(0, 0)), label->size())))
            shownLines << label->text();
    QCOMPARE(shownLines, (QStringList{QStringLiteral("Șterge (doar Nesalvat)"), why}));
    const QLabel *line = menu->findChild<QLabel *>(QStringLiteral("menuEntrySubtitle"));
    const QRect lineRect(line->mapTo(menu, QPoint(0, 0)), line->size());
    const QImage drawn = menu->grab().toImage();
    int ink = 0;
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x)
            if (qGray(drawn.pixel(x, y)) < 200)
                ++ink;
    QVERIFY2(ink > 40, qPrintable(QString::number(ink)));
    saveScreenshot(menu, QStringLiteral("contracte_documente_meniu_salvat"));
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(tree);
    QAccessibleInterface *node = nullptr;
    for (int i = 0; i < tree->childCount(); ++i)
        if (tree->child(i) && tree->child(i)->text(QAccessible::Name) == QStringLiteral("Șterge (doar Nesalvat)"))
            node = tree->child(i);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::MenuItem);
    QCOMPARE(node->text(QAccessible::Description), why);
    QVERIFY(node->state().disabled);
    QCOMPARE(node->parent() ? node->parent()->object() : nullptr, menu);
    QVERIFY(node->rect().intersects(QRect(menu->mapToGlobal(entry.topLeft()), entry.size())));
    QVERIFY(popupProblems(menu).isEmpty());
    menu->close();

    const int raport = documenteRow(page.get(), QStringLiteral("Raport activitate octombrie"));
    clickAction(list, raport, QStringLiteral("meniu"));
    menu = shownMenu(page.get(), QStringLiteral("documentMenu"));
    QVERIFY(menu);
    QAction *remove = menuAction(menu, QStringLiteral("deleteAction"));
    QVERIFY(remove && remove->isEnabled());
    QCOMPARE(remove->text(), QStringLiteral("Șterge"));
    // The red bin in outline.
    QVERIFY(showsIcon(remove->icon().pixmap(18, 18).toImage(),
                      makeIconPixmap(IconKind::deleteOutline, AppTheme::errorStrong, 18).toImage(), Qt::transparent));
    remove->trigger();
    auto *confirm = shownDialog<FormDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("Confirmă ștergerea"));
    QCOMPARE(qobject_cast<ConfirmDialog *>(confirm)->questionLabel()->text(),
             QStringLiteral("Ștergi documentul \"Raport activitate octombrie\"?"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Document șters."));
    QTRY_COMPARE(documenteTitles(page->shown()), QStringList{QStringLiteral("Contract ES-22/2025 semnat")});
}

// A refused delete shows the server's text alone, in red; the document
// stays in the list.
void TestDocumenteMeleScreen::refusedDeleteKeepsTheDocument()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    const QStringList before = documenteTitles(page->shown());
    f->backend().replyOnce(kDocumenteStore, QStringLiteral("delete"), kit::refuse(QStringLiteral("Documentul este blocat.")));
    page->confirmDelete(documenteRow(page.get(), QStringLiteral("Raport activitate octombrie")));
    auto *confirm = shownDialog<ConfirmDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Documentul este blocat."));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kDocumenteStore, QStringLiteral("delete")), 1);
    QCOMPARE(documenteTitles(page->shown()), before);
}

void TestDocumenteMeleScreen::newDocumentForm()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    page->findChild<QPushButton *>(QStringLiteral("documentNou"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("documentFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Document nou"));
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("documentTip"))->currentData().toString(),
             QStringLiteral("cerere"));
    auto *file = dialog->findChild<QPushButton *>(QStringLiteral("documentFisier"));
    QCOMPARE(file->text(), QStringLiteral("Alege fișier *"));
    // A title of spaces is refused before the file is looked at.
    dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"))->setText(QStringLiteral("   "));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Titlul e obligatoriu"));
    dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"))->setText(QStringLiteral(" Decizie numire "));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Selectează un fișier"));
    QCOMPARE(f->backend().count(kDocumenteStore, QStringLiteral("upload")), 0);

    const QString picked = f->env.platform().root() + QStringLiteral("/decizie.docx");
    {
        QFile out(picked);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("PK decizie");
    }
    f->env.platform().dialogAnswers.enqueue(picked);
    file->click();
    QCOMPARE(file->text(), QStringLiteral("Fișier nou: decizie.docx"));
    saveScreenshot(dialog, QStringLiteral("contracte_document_form"));
    QPointer<FormDialog> open(dialog);
    QVERIFY(confirmForm(dialog));
    QTRY_VERIFY(!open);
    const RecordedRequest *upload = documenteLast(*f, QStringLiteral("upload"));
    QVERIFY(upload);
    const QJsonObject body = upload->json();
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Decizie numire"));
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("cerere"));
    QCOMPARE(body.value(QStringLiteral("fisier_nume")).toString(), QStringLiteral("decizie.docx"));
    QCOMPARE(QByteArray::fromBase64(body.value(QStringLiteral("fisier_base64")).toString().toLatin1()),
             QByteArrayLiteral("PK decizie"));
    QVERIFY(body.value(QStringLiteral("numar_document")).isNull());
    QVERIFY(body.value(QStringLiteral("observatii")).isNull());
    QCOMPARE(body.value(QStringLiteral("data_document")).toString(),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QTRY_COMPARE(page->shown().size(), 3);
}

void TestDocumenteMeleScreen::refusedFormStaysOpen()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    const DocumentMeu raport = page->shown().at(documenteRow(page.get(), QStringLiteral("Raport activitate octombrie")));
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(raport));
    QVERIFY(dialog);
    auto *title = dialog->findChild<QLineEdit *>(QStringLiteral("documentTitlu"));
    title->setText(QStringLiteral("Raport nou"));
    f->backend().replyOnce(kDocumenteStore, QStringLiteral("update"),
                           kit::refuse(QStringLiteral("Documentul este blocat.")));
    QVERIFY(confirmForm(dialog));
    QCOMPARE(refusalOver(dialog), QStringLiteral("Documentul este blocat."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Raport nou"));
}

void TestDocumenteMeleScreen::theChosenDateIsSent_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QString>("sent");
    QTest::newRow("stored date, another chosen") << QStringLiteral("2025-10-01") << QStringLiteral("01.10.2025")
                                                 << QDate(2024, 2, 29) << QStringLiteral("2024-02-29");
    QTest::newRow("unreadable date, none chosen") << QStringLiteral("octombrie") << QStringLiteral("-") << QDate()
                                                  << QString();
    QTest::newRow("unreadable date, a day chosen") << QStringLiteral("octombrie") << QStringLiteral("-")
                                                   << QDate(2020, 1, 1) << QStringLiteral("2020-01-01");
}

// The form's "Data" shows the stored day as dd.MM.yyyy, or "-" when it
// cannot be read; a day chosen in its calendar by keyboard is sent
// year-month-day, and without a day none is sent.
void TestDocumenteMeleScreen::theChosenDateIsSent()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QDate, chosen);
    QFETCH(QString, sent);
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    DocumentMeu raport = page->shown().at(documenteRow(page.get(), QStringLiteral("Raport activitate octombrie")));
    raport.dataDocument = stored;
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(raport));
    QVERIFY(dialog);
    auto *date = dialog->findChild<DateBox *>(QStringLiteral("documentData"));
    QVERIFY(date);
    QCOMPARE(date->text(), shown);
    QCOMPARE(QAccessible::queryAccessibleInterface(date)->text(QAccessible::Name), QStringLiteral("Data"));
    if (chosen.isValid()) {
        QVERIFY(chooseDateByKeyboard(date, chosen));
        QCOMPARE(date->text(), chosen.toString(QStringLiteral("dd.MM.yyyy")));
    }
    saveScreenshot(dialog, QStringLiteral("contracte_documente_data_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QPointer<FormDialog> open(dialog);
    QVERIFY(confirmForm(dialog));
    QTRY_VERIFY(!open);
    const QJsonObject body = documenteLast(*f, QStringLiteral("update"))->json();
    QCOMPARE(body.contains(QStringLiteral("data_document")), !sent.isEmpty());
    QCOMPARE(body.value(QStringLiteral("data_document")).toString(), sent);
}

void TestDocumenteMeleScreen::editedMetadata()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    const DocumentMeu raport = page->shown().at(documenteRow(page.get(), QStringLiteral("Raport activitate octombrie")));
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(raport));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează document"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("documentFisier"))->text(),
             QStringLiteral("Înlocuiește fișier (raport_octombrie.pdf)"));
    QCOMPARE(dialog->findChild<DateBox *>(QStringLiteral("documentData"))->date(), QDate(2025, 10, 1));
    QCOMPARE(dialog->findChild<DateBox *>(QStringLiteral("documentData"))->text(), QStringLiteral("01.10.2025"));
    dialog->findChild<QLineEdit *>(QStringLiteral("documentNumar"))->clear();
    QPointer<FormDialog> open(dialog);
    QVERIFY(confirmForm(dialog));
    QTRY_VERIFY(!open);
    const QJsonObject body = documenteLast(*f, QStringLiteral("update"))->json();
    // A cleared number is sent empty; no file was picked, so none goes.
    QCOMPARE(body.value(QStringLiteral("numar_document")).toString(QStringLiteral("<null>")), QString());
    QCOMPARE(body.value(QStringLiteral("data_document")).toString(), QStringLiteral("2025-10-01"));
    QCOMPARE(body.value(QStringLiteral("observatii")).toString(QStringLiteral("<null>")), QString());
    QVERIFY(!body.contains(QStringLiteral("fisier_base64")));
    QVERIFY(!body.contains(QStringLiteral("fisier_nume")));
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Document actualizat."));
}

void TestDocumenteMeleScreen::download_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("snack");
    QTest::newRow("saved") << true << false << "Salvat: raport_octombrie.pdf";
    QTest::newRow("cancelled") << false << false << "Se descarcă...";
    QTest::newRow("no file on the server") << true << true << "Eroare la descărcare";
}

void TestDocumenteMeleScreen::download()
{
    QFETCH(bool, chosen);
    QFETCH(bool, missing);
    QFETCH(QString, snack);
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    const QString target = f->env.platform().root() + QStringLiteral("/salvat.pdf");
    f->env.platform().dialogAnswers.enqueue(chosen ? target : QString());
    if (missing)
        f->backend().replyOnce(kDocumenteStore, QStringLiteral("download"), FakeReply::text("lipsă", 404));
    const int row = documenteRow(page.get(), QStringLiteral("Raport activitate octombrie"));
    clickAction(cardList(page.get(), QStringLiteral("documenteMeleList")), row, QStringLiteral("descarca"));
    QVERIFY(f->settle());
    QTRY_COMPARE(snackText(page.get()), snack);
    QCOMPARE(QFile::exists(target), chosen && !missing);
    if (chosen && !missing) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QCOMPARE(f->env.platform().suggestedPaths.value(0).section(QLatin1Char('/'), -1),
                 QStringLiteral("raport_octombrie.pdf"));
    }
}

// The search field's clear button, shown once something is typed, tells
// its words by tool tip and in the tree.
void TestDocumenteMeleScreen::searchClearSaysWhatItDoes()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("documenteSearch"));
    search->setText(QStringLiteral("contract"));
    QToolButton *clear = nullptr;
    for (QToolButton *button : search->findChildren<QToolButton *>())
        if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("_q_qlineeditclearaction"))
            clear = button;
    QVERIFY(clear);
    QTRY_VERIFY(clear->isVisible());
    QCOMPARE(clear->toolTip(), QStringLiteral("Golește căutarea"));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(clear);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Golește căutarea"));
}

namespace {

bool documenteNear(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

void TestDocumenteMeleScreen::statusBadgeFollowsTheTitle_data()
{
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<bool>("finalizat");
    QTest::newRow("Nesalvat") << "Raport activitate octombrie" << false;
    QTest::newRow("Salvat") << "Contract ES-22/2025 semnat" << true;
}

void TestDocumenteMeleScreen::statusBadgeFollowsTheTitle()
{
    QFETCH(QString, titlu);
    QFETCH(bool, finalizat);
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    CardListView *list = cardList(page.get(), QStringLiteral("documenteMeleList"));
    const int row = documenteRow(page.get(), titlu);
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QImage shot = list->viewport()->grab().toImage();
    // The badge: the status's light tint, wherever the card draws it.
    const QColor tint = finalizat ? AppTheme::successLight : AppTheme::warningLight;
    QRect badge;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (shot.pixelColor(x, y) == tint)
                badge |= QRect(x, y, 1, 1);
    QVERIFY2(badge.width() > 30 && badge.height() >= 12,
             qPrintable(QStringLiteral("%1x%2").arg(badge.width()).arg(badge.height())));
    // The title's letters on its line, left of the buttons at the card's edge.
    const int lineTop = rect.top() + 10;
    const int lineBottom = rect.top() + 32;
    QRect title;
    for (int y = lineTop; y <= lineBottom; ++y)
        for (int x = rect.left() + 60; x < badge.left(); ++x)
            if (documenteNear(shot.pixelColor(x, y), AppTheme::textPrimary, 24))
                title |= QRect(x, y, 1, 1);
    QVERIFY(!title.isEmpty());
    // Right after the title, on its line.
    QVERIFY2(badge.left() > title.right() && badge.left() - title.right() <= 16,
             qPrintable(QStringLiteral("title ends %1, badge starts %2").arg(title.right()).arg(badge.left())));
    QVERIFY(badge.center().y() >= title.top() && badge.center().y() <= title.bottom());
    QVERIFY(badge.right() < rect.center().x());
    // Its word reads on it.
    const double reads = drawnContrast(shot.copy(badge));
    QVERIFY2(reads >= 4.5, qPrintable(QString::number(reads)));
    saveScreenshot(list->viewport(), QStringLiteral("contracte_documente_insigna_") + (finalizat ? QLatin1String("salvat") : QLatin1String("nesalvat")));
    // Pressed where it is drawn, it toggles the status.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, badge.center());
    QTRY_VERIFY(documenteLast(*f, QStringLiteral("update")));
    QCOMPARE(documenteLast(*f, QStringLiteral("update"))->json().value(QStringLiteral("status")).toString(),
             finalizat ? QStringLiteral("draft") : QStringLiteral("finalizat"));
}

void TestDocumenteMeleScreen::intervalClearInsideItsChip()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    const int reads = f->backend().count(kDocumenteStore, QStringLiteral("list"));
    auto *dialog = qobject_cast<FormDialog *>(page->pickInterval());
    QVERIFY(dialog);
    QVERIFY(chooseDateByKeyboard(dialog->findChild<DateBox *>(QStringLiteral("intervalStart")), QDate(2025, 9, 1)));
    QVERIFY(chooseDateByKeyboard(dialog->findChild<DateBox *>(QStringLiteral("intervalEnd")), QDate(2025, 10, 31)));
    saveScreenshot(dialog, QStringLiteral("contracte_documente_interval_dialog"));
    dialog->confirmButton()->click();
    QTRY_VERIFY(f->backend().count(kDocumenteStore, QStringLiteral("list")) > reads);
    QVERIFY(f->settle());
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    auto *chip = page->findChild<QPushButton *>(QStringLiteral("documenteInterval"));
    QVERIFY(chip && chip->isChecked());
    QCOMPARE(chip->text(), QStringLiteral("01.09.25 - 31.10.25"));
    QWidget *strip = chip->parentWidget();
    const QImage shot = strip->grab().toImage();
    const QRect chipRect = chip->geometry();
    // The "×" in its dark grey (the only grey ink there: the chip's words
    // and calendar are blue), looked for from the chip's left to a little
    // past its right end.
    QRect cross;
    for (int y = chipRect.top(); y <= chipRect.bottom(); ++y)
        for (int x = chipRect.left(); x <= std::min(shot.width() - 1, chipRect.right() + 40); ++x) {
            const QColor seen = shot.pixelColor(x, y);
            if (seen.hsvSaturation() < 40 && seen.value() < 170)
                cross |= QRect(x, y, 1, 1);
        }
    QVERIFY2(cross.width() >= 6 && cross.height() >= 6,
             qPrintable(QStringLiteral("%1x%2").arg(cross.width()).arg(cross.height())));
    // Inside the chip, at its right end, on the chip's own fill.
    QVERIFY2(chipRect.adjusted(2, 2, -2, -2).contains(cross),
             qPrintable(QStringLiteral("chip %1..%2, × %3..%4")
                            .arg(chipRect.left()).arg(chipRect.right()).arg(cross.left()).arg(cross.right())));
    QVERIFY(cross.center().x() > chipRect.center().x());
    QVERIFY(documenteNear(shot.pixelColor(cross.left() - 3, cross.center().y()), AppTheme::primaryContainer, 24));
    saveScreenshot(strip, QStringLiteral("contracte_documente_interval"));
    // Pressed where it is drawn, it clears the interval.
    QWidget *under = strip->childAt(cross.center());
    QVERIFY(under);
    const int before = f->backend().count(kDocumenteStore, QStringLiteral("list"));
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(strip, cross.center()));
    QTRY_VERIFY(f->backend().count(kDocumenteStore, QStringLiteral("list")) > before);
    QTRY_VERIFY(!chip->isChecked());
    QCOMPARE(chip->text(), QStringLiteral("Interval dată"));
}

// Every action of a card is reached without the mouse: Return runs its
// main button ("Editează conținut în Word"), the menu key and Shift+F10 list
// its buttons and its "⋮" entries, and the tree offers them all, the main
// one first, read with Return.
void TestDocumenteMeleScreen::keyboardReachesEveryAction()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    CardListView *list = cardList(page.get(), QStringLiteral("documenteMeleList"));
    const int contract = documenteRow(page.get(), QStringLiteral("Contract ES-22/2025 semnat"));
    const int raport = documenteRow(page.get(), QStringLiteral("Raport activitate octombrie"));
    const QStringList buttons{QStringLiteral("Marchează ca Nesalvat (poți reedita)"),
                              QStringLiteral("Editează conținut în Word"), QStringLiteral("Descarcă")};
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        focusRow(list, contract);
        QTest::keyClick(list, key, modifiers);
        QMenu *menu = shownMenu(list, QStringLiteral("rowMenu"));
        QVERIFY(menu);
        const QStringList listed = buttons + QStringList{QStringLiteral("Editează metadata"),
                                                         QStringLiteral("Șterge (doar Nesalvat)")};
        QCOMPARE(menuTexts(menu), listed);
        QCOMPARE(menu->accessibleName(), QStringLiteral("Acțiuni pentru Contract ES-22/2025 semnat, Salvat"));
        QVERIFY2(popupProblems(menu).isEmpty(), qPrintable(popupProblems(menu).join(QLatin1Char('\n'))));
        saveScreenshot(menu, QStringLiteral("contracte_documente_meniu_tastatura"));
        menu->close();
        QVERIFY(f->settle());
    }
    // An entry of the "⋮" menu chosen from the keyboard's menu opens its form.
    focusRow(list, raport);
    QTest::keyClick(list, Qt::Key_Menu);
    QMenu *menu = shownMenu(list, QStringLiteral("rowMenu"));
    QVERIFY(menu);
    QVERIFY(menuTexts(menu).contains(QStringLiteral("Șterge")));
    menuAction(menu, QStringLiteral("metaAction"))->trigger();
    QPointer<FormDialog> form = shownDialog<FormDialog>(page.get(), QStringLiteral("documentFormDialog"));
    QVERIFY(form);
    form->reject();
    QVERIFY(f->settle());

    // The tree: the main button first, read with Return, every button and
    // every entry that can be chosen now.
    QStringList actions = accessibleActions(list, contract);
    QCOMPARE(actions.value(0), QStringLiteral("Editează conținut în Word"));
    for (const QString &action : buttons + QStringList{QStringLiteral("Editează metadata")})
        QVERIFY2(actions.contains(action), qPrintable(actions.join(QLatin1Char('|'))));
    QVERIFY2(!actions.contains(QStringLiteral("Șterge (doar Nesalvat)")), qPrintable(actions.join(QLatin1Char('|'))));
    QVERIFY(accessibleActions(list, raport).contains(QStringLiteral("Șterge")));
    QVERIFY(actionKeys(list, contract, QStringLiteral("Editează conținut în Word")).contains(QStringLiteral("Return")));
    QVERIFY(runAccessibleAction(list, raport, QStringLiteral("Editează metadata")));
    form = shownDialog<FormDialog>(page.get(), QStringLiteral("documentFormDialog"));
    QVERIFY(form);
    form->reject();
    QVERIFY(f->settle());

    // Return runs the main button: the document is fetched for editing.
    const int downloads = f->backend().count(kDocumenteStore, QStringLiteral("download"));
    focusRow(list, contract);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(f->backend().count(kDocumenteStore, QStringLiteral("download")), downloads + 1);
    QVERIFY(f->settle());
}

// While the search field is empty its clear button clears nothing: the
// tree holds no "Golește căutarea" until a text is typed.
void TestDocumenteMeleScreen::emptySearchHasNoClearButtonInTheTree()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("documenteSearch"));
    const auto clearButtons = [search] {
        QStringList found;
        walkListed(QAccessible::queryAccessibleInterface(search), [&found](QAccessibleInterface *node) {
            if (node->text(QAccessible::Name) == QStringLiteral("Golește căutarea"))
                found << node->text(QAccessible::Name);
            return true;
        });
        return found.size();
    };
    QCOMPARE(clearButtons(), 0);
    QStringList problems = treeProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("contract"));
    QTRY_COMPARE(clearButtons(), 1);
    search->clear();
    QTRY_COMPARE(clearButtons(), 0);
}

// "Reîncarcă" draws its dark sign on its light square (the theme's
// container blue, never a fill deepened for white words it has not), where
// it reads.
void TestDocumenteMeleScreen::refreshSignReads()
{
    auto f = documenteFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    auto *refresh = page->findChild<QToolButton *>(QStringLiteral("documenteRefresh"));
    QVERIFY(refresh && refresh->isVisible());
    const QImage drawn =
        refresh->grab(refresh->rect().adjusted(4, 4, -4, -4)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mostDrawn(drawn).rgb(), QColor(AppTheme::primaryContainer).rgb());
    QVERIFY2(drawnContrast(drawn) >= 4.5, qPrintable(QString::number(drawnContrast(drawn))));
}

QTEST_MAIN(TestDocumenteMeleScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_documente_mele_screen.moc"
