// The class master's grade-book header and column-order tab against the
// demo back end: the header form and its request, the columns with their
// suggestion fields, the column-25 notice, the stored grade-book PDF.

#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/cadre/diriginte_catalog_tab.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_screen.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::CatalogOrdineTab;
using zentrix::cadre::DiriginteScreen;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("catalog_ordine.php"));

struct Fixture : ScreenFixture {
    std::unique_ptr<DiriginteScreen> screen;

    CatalogOrdineTab *open()
    {
        screen = ScreenFixture::open<DiriginteScreen>(QSize(1000, 900));
        screen->showTab(DiriginteScreen::CatalogTab);
        waitLoaded(screen.get());
        return qobject_cast<CatalogOrdineTab *>(screen->currentPage());
    }
};

QLineEdit *field(QWidget *dialog, const QString &key)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("field_") + key);
}

void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    edit->del();
    edit->insert(text);
}

QJsonObject column(const QJsonValue &ordine, const QString &standard, int id)
{
    return QJsonObject{{QStringLiteral("id_catalog_ordine_profesori_la_catedra"), id},
                       {QStringLiteral("ordine"), ordine},
                       {QStringLiteral("numele_prenumele"), QStringLiteral("Profesor %1").arg(id)},
                       {QStringLiteral("disci_standard"), standard}};
}

FakeReply catalogReply(const QJsonValue &header, const QJsonArray &profesori)
{
    return FakeReply::envelope(QJsonObject{{QStringLiteral("header"), header},
                                           {QStringLiteral("diriginte_info"),
                                            QJsonObject{{QStringLiteral("unitate"), QStringLiteral("Școala Nr. 1")},
                                                        {QStringLiteral("denumire_clasa"), QStringLiteral("a VII-a B")},
                                                        {QStringLiteral("an_scolar"), QStringLiteral("2025-2026")},
                                                        {QStringLiteral("nume"), QStringLiteral("Popescu Ion")}}},
                                           {QStringLiteral("profesori"), profesori}});
}

// The node of list's row named name in the accessibility tree, or null.
QAccessibleInterface *rowNode(QAbstractItemView *list, const QString &name)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(list);
    // The rows as a screen reader has them: Qt tells the tree of a list
    // refilled only while assistive technology listens, which it does not
    // on the test platform.
    QAccessibleTableModelChangeEvent refilled(list, QAccessibleTableModelChangeEvent::ModelReset);
    if (node && node->tableInterface())
        node->tableInterface()->modelChange(&refilled);
    for (int i = 0; node && i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    return nullptr;
}

// Whether the list shows, with name its current row, in view, as the tree
// reports it.
QString currentShown(QAbstractItemView *list, const QString &name)
{
    if (!list->isVisible())
        return QStringLiteral("list closed");
    QAccessibleInterface *row = rowNode(list, name);
    if (!row)
        return QStringLiteral("no row ") + name;
    // The row the keys lit is selected; the focus stays in the field,
    // which keeps the keyboard.
    if (!row->state().selected || row->state().focused)
        return QStringLiteral("row not current: ") + list->currentIndex().data().toString();
    const QRect shown = QAccessible::queryAccessibleInterface(list)->rect();
    if (!shown.contains(row->rect()))
        return QStringLiteral("row out of view");
    return {};
}

const QJsonObject kHeader{{QStringLiteral("id_catalog_ordine_discipline_predate"), 7},
                          {QStringLiteral("unitatea_de_invatamant"), QStringLiteral("Școala Nr. 1")}};

} // namespace

class TestDiriginteCatalogTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coloana25Notice_data();
    void coloana25Notice();
    void columnNumberAsTextIsNotConduct();
    void headerSaveSendsTheTypedCounty();
    void catalogNotSetOrRefused();
    void columnsEditedWithSuggestions();
    void suggestionChosenByKeysOrTreeCloses();
    void suggestionsFollowTextWrittenThroughTheTree_data();
    void suggestionsFollowTextWrittenThroughTheTree();
    void columnDeleted_data();
    void columnDeleted();
    void columnDeletedByKeysOrTree_data();
    void columnDeletedByKeysOrTree();
    void openColumnEditorLeavesThePageOutOfTheTree();
    void storedPdfAddress_data();
    void storedPdfAddress();
    void columnsGetTheRoomAt1280x800();
    void failuresReadAsTheirOwnText_data();
    void failuresReadAsTheirOwnText();
};

void TestDiriginteCatalogTab::coloana25Notice_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QString>("notice");
    const QString missing = QStringLiteral("Coloana 25 (PURTARE) nu este configurată!");
    const QString other = QStringLiteral("Coloana 25 ar trebui să fie PURTARE");
    QTest::newRow("no columns") << QJsonArray() << missing;
    QTest::newRow("no column 25") << QJsonArray{column(1, QStringLiteral("Matematică"), 1)} << missing;
    QTest::newRow("conduct") << QJsonArray{column(25, QStringLiteral("PURTARE"), 1)} << QString();
    QTest::newRow("conduct in lower case") << QJsonArray{column(25, QStringLiteral("purtare"), 1)} << QString();
    QTest::newRow("within a longer name") << QJsonArray{column(25, QStringLiteral("Purtare (conduită)"), 1)}
                                          << QString();
    QTest::newRow("another subject") << QJsonArray{column(25, QStringLiteral("Sport"), 1)} << other;
    QTest::newRow("only the first column 25 counts")
        << QJsonArray{column(25, QStringLiteral("Sport"), 1), column(25, QStringLiteral("PURTARE"), 2)} << other;
    QTest::newRow("no subject") << QJsonArray{column(25, QString(), 1)} << other;
    QTest::newRow("25 as a text") << QJsonArray{column(QStringLiteral("25"), QStringLiteral("PURTARE"), 1)} << missing;
}

void TestDiriginteCatalogTab::coloana25Notice()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QString, notice);
    Fixture f;
    f.backend().reply(kScript, QStringLiteral("get_catalog"), catalogReply(kHeader, rows));
    CatalogOrdineTab *tab = f.open();
    QVERIFY(tab);
    auto *label = tab->findChild<QLabel *>(QStringLiteral("coloana25Notice"));
    QCOMPARE(label->isVisibleTo(tab), !notice.isEmpty());
    QCOMPARE(label->text(), notice);
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    QCOMPARE(rowCount(list), int(rows.size()));
    QCOMPARE(visibleChild<QLabel>(tab, QStringLiteral("noColumnsText")) != nullptr, rows.isEmpty());
}

// Only the number 25 marks the conduct column: the text "25" shows its
// number on an indigo badge, and the number 25 on an orange one.
void TestDiriginteCatalogTab::columnNumberAsTextIsNotConduct()
{
    Fixture f;
    f.backend().reply(kScript, QStringLiteral("get_catalog"),
                      catalogReply(kHeader, QJsonArray{column(QStringLiteral("25"), QStringLiteral("PURTARE"), 1),
                                                       column(25, QStringLiteral("Sport"), 2)}));
    CatalogOrdineTab *tab = f.open();
    QVERIFY(tab);
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    QCOMPARE(rowCount(list), 2);
    const auto look = [list](int row) { return list->model()->index(row, 0).data(cadre::kLookRole).value<cadre::RowLook>(); };
    QCOMPARE(look(0).badge, QStringLiteral("25"));
    QCOMPARE(look(0).circle, AppTheme::indigoLight);
    QCOMPARE(look(1).badge, QStringLiteral("25"));
    QCOMPARE(look(1).circle, AppTheme::warningLight);
    QCOMPARE(tab->findChild<QLabel *>(QStringLiteral("coloana25Notice"))->text(),
             QStringLiteral("Coloana 25 ar trebui să fie PURTARE"));
}

void TestDiriginteCatalogTab::headerSaveSendsTheTypedCounty()
{
    Fixture f;
    CatalogOrdineTab *tab = f.open();
    QVERIFY(tab);
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("editHeaderButton")), Qt::LeftButton);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("headerEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează Antet Catalog"));
    QCOMPARE(field(dialog, QStringLiteral("judet"))->text(), f.school->countyName);
    retype(field(dialog, QStringLiteral("judet")), QStringLiteral(" Vrancea "));
    retype(field(dialog, QStringLiteral("secretar")), QString());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Antetul catalogului a fost salvat"));
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("save_header")).json();
    // The typed county reaches the server; the county code travels as X-Judet.
    QCOMPARE(body.value(QStringLiteral("judet")).toString(), QStringLiteral("Vrancea"));
    QCOMPARE(body.value(QStringLiteral("secretar")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("id_catalog_ordine_discipline_predate")).toInt(), 88);
    QCOMPARE(body.value(QStringLiteral("siiir_unitate")).toString(), f.school->unitSiiir);
    QVERIFY(!body.contains(QStringLiteral("id_filiera")));
    // Reloaded with the saved header.
    QVERIFY(ScreenFixture::waitLoaded(f.screen.get()));
    QTRY_VERIFY(tab->data().catalog.header && tab->data().catalog.header->judet == QStringLiteral("Vrancea"));
    QStringList values;
    for (QLabel *value : visibleChildren<QLabel>(tab, QStringLiteral("headerValue")))
        values << value->text();
    QVERIFY(values.contains(QStringLiteral("Vrancea")));
    QVERIFY(!values.contains(f.school->secretary));
}

void TestDiriginteCatalogTab::catalogNotSetOrRefused()
{
    Fixture f;
    // A refusal shows the error, never the invitation to write a header.
    f.backend().reply(kScript, QStringLiteral("get_catalog"), FakeReply::failure(QStringLiteral("Sesiune expirată")));
    CatalogOrdineTab *tab = f.open();
    QCOMPARE(tab->body()->state(), LoadStateView::State::Error);
    QVERIFY(tab->body()->errorText().contains(QStringLiteral("Sesiune expirată")));
    QVERIFY(!visibleChild<QLabel>(tab, QStringLiteral("unsetText")));

    // An empty header (a list) is a grade book not configured yet.
    f.backend().reply(kScript, QStringLiteral("get_catalog"), catalogReply(QJsonArray(), QJsonArray()));
    QTest::mouseClick(visibleChild<QPushButton>(tab, QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_COMPARE(tab->body()->state(), LoadStateView::State::Content);
    QVERIFY(visibleChild<QLabel>(tab, QStringLiteral("unsetText")));
    QTest::mouseClick(visibleChild<QPushButton>(tab, QStringLiteral("configureButton")), Qt::LeftButton);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("headerEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Creează Antet Catalog"));
    QCOMPARE(field(dialog, QStringLiteral("unitatea_de_invatamant"))->text(), QStringLiteral("Școala Nr. 1"));
    QCOMPARE(field(dialog, QStringLiteral("denumire_clasa"))->text(), QStringLiteral("a VII-a B"));
    QCOMPARE(field(dialog, QStringLiteral("anul_scolar"))->text(), QStringLiteral("2025-2026"));
    QCOMPARE(field(dialog, QStringLiteral("diriginte"))->text(), QStringLiteral("Popescu Ion"));
    QCOMPARE(field(dialog, QStringLiteral("judet"))->text(), QString());
    dialog->reject();
}

void TestDiriginteCatalogTab::columnsEditedWithSuggestions()
{
    Fixture f;
    CatalogOrdineTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    QVERIFY(rowCount(list) > 1);
    const cadre::ProfesorColoana first = tab->data().catalog.profesori.first();
    clickAction(list, 0, cadre::kEditAction);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("columnEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează Disciplină"));
    QLineEdit *teacher = field(dialog, QStringLiteral("profesor"));
    QCOMPARE(teacher->text(), first.numelePrenumele);
    // A suggestion chosen: its entry's id and text are sent.
    const cadre::CadruDisciplina entry = tab->data().cadre.at(1);
    retype(teacher, entry.numelePrenumeleDisciplina.section(QStringLiteral(" — "), 1).toLower());
    QCompleter *completer = teacher->completer();
    QVERIFY(completer);
    completer->complete();
    QTRY_VERIFY(completer->popup()->isVisible());
    QAbstractItemView *popup = completer->popup();
    // The list is named in the accessibility tree as the other pickers' are.
    QAccessibleInterface *listNode = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(listNode);
    QCOMPARE(listNode->text(QAccessible::Name), QStringLiteral("Sugestii"));
    // The list stands inside the windows and the screen, at most 200 high,
    // beside the field, never over it.
    const QRect windows =
        (dialog->geometry() | tab->window()->geometry()) & QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(windows.contains(popup->geometry()));
    QVERIFY(popup->height() <= 200);
    QVERIFY(!popup->geometry().intersects(QRect(teacher->mapToGlobal(QPoint(0, 0)), teacher->size())));
    int found = -1;
    for (int row = 0; row < popup->model()->rowCount(); ++row)
        if (popup->model()->index(row, 0).data().toString() == entry.numelePrenumeleDisciplina)
            found = row;
    QVERIFY(found >= 0);
    // The offscreen platform cannot click into a popup: the choice is made
    // as the popup makes it.
    popup->hide();
    teacher->setText(entry.numelePrenumeleDisciplina);
    QVERIFY(QMetaObject::invokeMethod(completer, "activated", Q_ARG(QString, entry.numelePrenumeleDisciplina)));
    QCOMPARE(teacher->text(), entry.numelePrenumeleDisciplina);
    retype(field(dialog, QStringLiteral("ordine")), QStringLiteral("3"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Coloana a fost salvată"));
    QJsonObject body = f.backend().last(kScript, QStringLiteral("save_profesor")).json();
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), first.idCatalogOrdineProfesoriLaCatedra);
    QCOMPARE(body.value(QStringLiteral("ordine")), QJsonValue(3));
    QCOMPARE(body.value(QStringLiteral("cadru_disciplina")), QJsonValue(QString::number(entry.idDisciplineNotare)));
    QCOMPARE(body.value(QStringLiteral("numele_prenumele")), QJsonValue(entry.numelePrenumeleDisciplina));
    QCOMPARE(body.value(QStringLiteral("id_catalog_ordine_discipline_predate")).toInt(), 88);
    QVERIFY(!body.contains(QStringLiteral("cds_optional")));
    QVERIFY(ScreenFixture::waitLoaded(f.screen.get()));

    // A new column whose teacher was typed, never chosen: no teacher sent.
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("addColumnButton")), Qt::LeftButton);
    dialog = shownDialog<FormDialog>(tab, QStringLiteral("columnEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Adaugă Disciplină"));
    retype(field(dialog, QStringLiteral("profesor")), QStringLiteral("Nume scris de mână"));
    QTest::keyClicks(field(dialog, QStringLiteral("ordine")), QStringLiteral("3x6"));
    retype(field(dialog, QStringLiteral("disci_standard")), QStringLiteral(" Robotică "));
    retype(field(dialog, QStringLiteral("cds_optional")), QStringLiteral("CDS"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("save_profesor")), 2);
    body = f.backend().last(kScript, QStringLiteral("save_profesor")).json();
    QCOMPARE(body.value(QStringLiteral("ordine")), QJsonValue(36));
    QCOMPARE(body.value(QStringLiteral("numele_prenumele")), QJsonValue(QString()));
    QCOMPARE(body.value(QStringLiteral("cadru_disciplina")), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value(QStringLiteral("disci_standard")), QJsonValue(QStringLiteral("Robotică")));
    QCOMPARE(body.value(QStringLiteral("cds_optional")), QJsonValue(QStringLiteral("CDS")));
    QVERIFY(!body.contains(QStringLiteral("id")));
    // The demo server refuses column 36: the form stays open with what was
    // typed, the refusal in its own words.
    QTRY_VERIFY(snackText(dialog).startsWith(QStringLiteral("Exception: ")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(field(dialog, QStringLiteral("disci_standard"))->text(), QStringLiteral(" Robotică "));
    dialog->reject();
}

// Nothing is suggested while the field is empty; a suggestion is chosen by
// the keys (Down…Return) or through the tree's action as by a click: the
// list closes, the field shows the choice, and Down opens the list again
// with that row current and in view; the choice made through the tree is
// the one saved.
void TestDiriginteCatalogTab::suggestionChosenByKeysOrTreeCloses()
{
    Fixture f;
    CatalogOrdineTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    QVERIFY(rowCount(list) > 0);
    clickAction(list, 0, cadre::kEditAction);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("columnEditor"));
    QVERIFY(dialog);
    // The keyboard in the dialog, as a user has it.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit *teacher = field(dialog, QStringLiteral("profesor"));
    const QList<cadre::CadruDisciplina> cadre = tab->data().cadre;
    QVERIFY(cadre.size() >= 3);
    retype(teacher, QString());
    QAbstractItemView *popup = teacher->completer()->popup();

    // The empty field suggests nothing, Down included.
    QTest::keyClick(teacher, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(!popup->isVisible());
    // What is typed lists the teachers whose entry holds it (a space is in
    // every one); erased, the list goes.
    QTest::keyClicks(teacher, QStringLiteral(" "));
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), cadre.size());
    QTest::keyClick(teacher, Qt::Key_Backspace);
    QCOMPARE(teacher->text(), QString());
    QTRY_VERIFY(!popup->isVisible());
    QTest::keyClick(teacher, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(!popup->isVisible());
    // Typed again: Down twice and Return choose the second.
    QTest::keyClicks(teacher, QStringLiteral(" "));
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), cadre.size());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    const QString byKeys = popup->currentIndex().data().toString();
    QVERIFY(!byKeys.isEmpty());
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(teacher->text(), byKeys);
    QTest::keyClick(teacher, Qt::Key_Down);
    QTRY_COMPARE(currentShown(popup, byKeys), QString());
    QCOMPARE(popup->model()->rowCount(), cadre.size());

    // The last teacher chosen through the tree: the list closes, and opens
    // again on that teacher.
    const cadre::CadruDisciplina last = cadre.last();
    QAccessibleInterface *row = rowNode(popup, last.numelePrenumeleDisciplina);
    QVERIFY(row && row->actionInterface());
    QCOMPARE(row->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Alege"));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(teacher->text(), last.numelePrenumeleDisciplina);
    teacher->setFocus();
    QTest::keyClick(teacher, Qt::Key_Down);
    QTRY_COMPARE(currentShown(popup, last.numelePrenumeleDisciplina), QString());
    QCOMPARE(teacher->text(), last.numelePrenumeleDisciplina);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());

    // The teacher chosen through the tree is the one sent.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Coloana a fost salvată"));
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("save_profesor")).json();
    QCOMPARE(body.value(QStringLiteral("cadru_disciplina")), QJsonValue(QString::number(last.idDisciplineNotare)));
    QCOMPARE(body.value(QStringLiteral("numele_prenumele")), QJsonValue(last.numelePrenumeleDisciplina));
}

void TestDiriginteCatalogTab::suggestionsFollowTextWrittenThroughTheTree_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("way");
    for (const char *field : {"profesor", "disci_standard"})
        for (const char *way : {"value", "replace", "insert"})
            QTest::addRow("%s, %s", field, way) << QString::fromLatin1(field) << QString::fromLatin1(way);
}

// Text a screen reader or an automation writes into a suggestion field
// (its value, or its editable text) shows the suggestions that hold it,
// as typing does; erased the same way, the list goes; a choice made
// through the tree fills the field without opening the list again.
void TestDiriginteCatalogTab::suggestionsFollowTextWrittenThroughTheTree()
{
    QFETCH(QString, field);
    QFETCH(QString, way);
    Fixture f;
    CatalogOrdineTab *tab = f.open();
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("addColumnButton")), Qt::LeftButton);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("columnEditor"));
    QVERIFY(dialog);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("field_") + field);
    QVERIFY(edit);
    edit->setFocus();
    const QStringList all = field == QLatin1String("profesor") ? [&] {
        QStringList texts;
        for (const cadre::CadruDisciplina &entry : tab->data().cadre)
            texts << entry.numelePrenumeleDisciplina;
        return texts;
    }()
                                                               : tab->data().lookups.disciplineFm;
    QVERIFY(all.size() >= 2);
    // A piece of the last entry, in another case: the suggestions are
    // those holding it.
    const QString piece = all.last().mid(1, 3).toUpper();
    QStringList expected;
    for (const QString &text : all)
        if (text.contains(piece, Qt::CaseInsensitive))
            expected << text;

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(node && node->editableTextInterface() && node->textInterface());
    if (way == QLatin1String("value")) {
        node->setText(QAccessible::Value, piece);
    } else if (way == QLatin1String("replace")) {
        node->editableTextInterface()->replaceText(0, node->textInterface()->characterCount(), piece);
    } else {
        node->editableTextInterface()->insertText(0, piece.left(1));
        node->editableTextInterface()->insertText(1, piece.mid(1));
    }
    QCOMPARE(edit->text(), piece);
    QAbstractItemView *popup = edit->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(popup);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Sugestii"));
    QStringList shown;
    for (int row = 0; row < popup->model()->rowCount(); ++row)
        shown << popup->model()->index(row, 0).data().toString();
    QCOMPARE(shown, expected);
    QAccessibleInterface *row = rowNode(popup, all.last());
    QVERIFY(row);

    // Erased through the tree: the list goes.
    node->editableTextInterface()->deleteText(0, node->textInterface()->characterCount());
    QCOMPARE(edit->text(), QString());
    QTRY_VERIFY(!popup->isVisible());

    // Written again and chosen through the tree: the field shows the
    // choice and the list stays shut.
    node->setText(QAccessible::Value, piece);
    QTRY_VERIFY(popup->isVisible());
    row = rowNode(popup, all.last());
    QVERIFY(row && row->actionInterface());
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(edit->text(), all.last());
    QCoreApplication::processEvents();
    QVERIFY(!popup->isVisible());
    dialog->reject();
}

// While "Adaugă Disciplină" is open over the grade book, nothing of the
// page beneath can be reached through the tree (a row's action opened a
// second editor over the first); once it closes the page is back.
void TestDiriginteCatalogTab::openColumnEditorLeavesThePageOutOfTheTree()
{
    Fixture f;
    CatalogOrdineTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    QVERIFY(rowCount(list) > 0);
    auto *add = tab->findChild<QPushButton *>(QStringLiteral("addColumnButton"));
    QVERIFY(listedUnderApplication(list));
    QVERIFY(listedUnderApplication(add));
    QTest::mouseClick(add, Qt::LeftButton);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("columnEditor"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Adaugă Disciplină"));
    QVERIFY(listedUnderApplication(dialog->confirmButton()));
    QVERIFY(!listedUnderApplication(list));
    QVERIFY(!listedUnderApplication(add));
    const QStringList problems = accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    const QPointer<FormDialog> closing(dialog);
    dialog->reject();
    QTRY_VERIFY(!closing || !closing->isVisible());
    QVERIFY(listedUnderApplication(list));
}

void TestDiriginteCatalogTab::columnDeleted_data()
{
    QTest::addColumn<QString>("outcome"); // "deleted", "refused", "dropped"
    QTest::newRow("deleted") << "deleted";
    QTest::newRow("refused by the server") << "refused";
    QTest::newRow("connection dropped") << "dropped";
}

// A column is deleted once confirmed: the tab reports the write in its
// snack bar, green and read again on success, red in the failure's own
// words with the rows kept when the server refuses or the request fails on the way.
void TestDiriginteCatalogTab::columnDeleted()
{
    QFETCH(QString, outcome);
    Fixture f;
    if (outcome == QLatin1String("refused"))
        f.backend().reply(kScript, QStringLiteral("delete_profesor"),
                          FakeReply::failure(QStringLiteral("Coloana are note trecute")));
    else if (outcome == QLatin1String("dropped"))
        f.backend().reply(kScript, QStringLiteral("delete_profesor"), FakeReply::dropped());
    CatalogOrdineTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    const int rows = rowCount(list);
    const cadre::ProfesorColoana first = tab->data().catalog.profesori.first();
    const int reads = f.backend().count(kScript, QStringLiteral("get_catalog"));
    clickAction(list, 0, cadre::kDeleteAction);
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("confirmDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Confirmare ștergere"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Ștergeți \"") + first.numelePrenumele + QStringLiteral("\" din coloana ")
                 + QString::number(first.ordine) + QStringLiteral("?"));
    const QPointer<FormDialog> closing(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    if (outcome == QLatin1String("deleted")) {
        QTRY_COMPARE(snackText(tab), QStringLiteral("Disciplină ștearsă"));
        QCOMPARE(SnackBar::current(tab)->color(), SnackBar::green);
    } else {
        if (outcome == QLatin1String("refused"))
            QTRY_COMPARE(snackText(tab), QStringLiteral("Exception: Coloana are note trecute"));
        else
            QTRY_COMPARE(snackText(tab), QStringLiteral("Nu s-a putut comunica cu serverul."));
        QCOMPARE(SnackBar::current(tab)->color(), SnackBar::red);
    }
    QVERIFY(!closing || !closing->isVisible());
    QCOMPARE(f.backend().last(kScript, QStringLiteral("delete_profesor")).json().value(QStringLiteral("id")).toInt(),
             first.idCatalogOrdineProfesoriLaCatedra);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("delete_profesor")), 1);
    if (outcome == QLatin1String("deleted")) {
        QVERIFY(ScreenFixture::waitLoaded(f.screen.get()));
        QTRY_COMPARE(rowCount(cardList(tab, QStringLiteral("coloaneList"))), rows - 1);
        QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("get_catalog")), reads + 1);
    } else {
        QVERIFY(f.settle());
        QCOMPARE(rowCount(cardList(tab, QStringLiteral("coloaneList"))), rows);
        QCOMPARE(f.backend().count(kScript, QStringLiteral("get_catalog")), reads);
    }
}

void TestDiriginteCatalogTab::columnDeletedByKeysOrTree_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("row");
    QTest::newRow("Delete") << "Delete" << 1;
    QTest::newRow("Alt+Delete") << "Alt+Delete" << 1;
    QTest::newRow("keypad Delete") << "keypad Delete" << 0;
    QTest::newRow("tree action") << "tree" << 1;
}

// Delete or Alt+Delete on the focused row (which the row's description
// tells), or the row's action in the tree, open the same confirmation as
// the row's button; confirmed, the column is deleted.
void TestDiriginteCatalogTab::columnDeletedByKeysOrTree()
{
    QFETCH(QString, way);
    QFETCH(int, row);
    Fixture f;
    CatalogOrdineTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    const int rows = rowCount(list);
    QVERIFY(rows > row);
    const cadre::ProfesorColoana chosen = tab->data().catalog.profesori.at(row);
    const QString deleteName = QStringLiteral("Șterge ") + chosen.numelePrenumele;
    QAccessibleInterface *node = rowAccessible(list, row);
    QVERIFY(node && node->actionInterface());
    QVERIFY2(node->text(QAccessible::Description).endsWith(QStringLiteral(". Delete, Alt+Delete: șterge disciplina")),
             qPrintable(node->text(QAccessible::Description)));
    QCOMPARE(node->actionInterface()->keyBindingsForAction(deleteName),
             QStringList({QStringLiteral("Delete"), QStringLiteral("Alt+Delete")}));
    const auto confirmShown = [tab] {
        for (FormDialog *dialog : tab->findChildren<FormDialog *>(QStringLiteral("confirmDialog")))
            if (dialog->isVisible())
                return true;
        return false;
    };
    if (way == QLatin1String("tree")) {
        QVERIFY(accessibleActions(list, row).contains(deleteName));
        node->actionInterface()->doAction(deleteName);
    } else {
        focusRow(list, row);
        QVERIFY(rowAccessible(list, row)->state().focused);
        // Other keys with Delete leave the row alone.
        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QVERIFY(!confirmShown());
        const Qt::KeyboardModifiers modifiers = way == QLatin1String("Alt+Delete") ? Qt::AltModifier
                                                : way == QLatin1String("keypad Delete") ? Qt::KeypadModifier
                                                                                        : Qt::NoModifier;
        QTest::keyClick(list, Qt::Key_Delete, modifiers);
    }
    auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("confirmDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Confirmare ștergere"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Ștergeți \"") + chosen.numelePrenumele + QStringLiteral("\" din coloana ")
                 + QString::number(chosen.ordine) + QStringLiteral("?"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(tab), QStringLiteral("Disciplină ștearsă"));
    QCOMPARE(f.backend().count(kScript, QStringLiteral("delete_profesor")), 1);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("delete_profesor")).json().value(QStringLiteral("id")).toInt(),
             chosen.idCatalogOrdineProfesoriLaCatedra);
    QVERIFY(ScreenFixture::waitLoaded(f.screen.get()));
    QTRY_COMPARE(rowCount(cardList(tab, QStringLiteral("coloaneList"))), rows - 1);
}

void TestDiriginteCatalogTab::storedPdfAddress_data()
{
    QTest::addColumn<QString>("url"); // "" for the demo's own reply; "-" for an empty address
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reply"); // "ok", "refused" (not ok, with its data), "dropped"
    QTest::addColumn<QString>("outcome"); // "open", "refuse", "missing", "failed"
    QTest::newRow("https") << "https://cdn.example.ro/catalog_7B.pdf" << true << "ok" << "open";
    QTest::newRow("the configured server") << "" << true << "ok" << "open";
    QTest::newRow("plain http elsewhere") << "http://files.example.ro/catalog.pdf" << true << "ok" << "refuse";
    QTest::newRow("a local file") << "file:///etc/passwd" << true << "ok" << "refuse";
    QTest::newRow("javascript") << "javascript:alert(1)" << true << "ok" << "refuse";
    QTest::newRow("not generated") << "https://cdn.example.ro/catalog_7B.pdf" << false << "ok" << "missing";
    QTest::newRow("empty address") << "-" << true << "ok" << "missing";
    // A reply that is not ok means no file is ready: the dialog, not an error.
    QTest::newRow("refused") << "-" << false << "refused" << "missing";
    QTest::newRow("refused with a file") << "https://cdn.example.ro/catalog_7B.pdf" << true << "refused" << "missing";
    // Only a request that failed is an error.
    QTest::newRow("connection dropped") << "-" << false << "dropped" << "failed";
}

void TestDiriginteCatalogTab::storedPdfAddress()
{
    QFETCH(QString, url);
    QFETCH(bool, exists);
    QFETCH(QString, reply);
    QFETCH(QString, outcome);
    Fixture f;
    const QJsonObject data{{QStringLiteral("url"), url == QLatin1String("-") ? QString() : url},
                           {QStringLiteral("exista_fisier"), exists}};
    if (reply == QLatin1String("dropped"))
        f.backend().reply(kScript, QStringLiteral("get_pdf"), FakeReply::dropped());
    else if (reply == QLatin1String("refused"))
        f.backend().reply(kScript, QStringLiteral("get_pdf"),
                          FakeReply::envelope(data, false, QStringLiteral("Nu există catalog")));
    else if (!url.isEmpty())
        f.backend().reply(kScript, QStringLiteral("get_pdf"), FakeReply::envelope(data));
    CatalogOrdineTab *tab = f.open();
    const int calls = f.env.platform().calls.size();
    QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("pdfButton")), Qt::LeftButton);
    if (outcome == QLatin1String("missing")) {
        auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("pdfMissingDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("PDF-ul nu a fost generat"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("PDF-ul catalogului nu a fost încă generat de secretarul unității școlare.\n\n"
                                "Asigurați-vă că antetul catalogului este completat și disciplinele sunt adăugate, "
                                "apoi solicitați secretarului să genereze PDF-ul din aplicația ZENTRIX."));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Am înțeles"));
        QVERIFY(!dialog->confirmButton());
        // Nothing is opened and no error is shown beside it.
        QCOMPARE(snackText(tab), QString());
        QCOMPARE(f.env.platform().calls.size(), calls);
        dialog->reject();
    } else if (outcome == QLatin1String("open")) {
        QTRY_COMPARE(f.env.platform().calls.size(), calls + 1);
        QVERIFY(f.env.platform().calls.last().startsWith(QStringLiteral("openUrl ")));
        if (!url.isEmpty())
            QCOMPARE(f.env.platform().calls.last(), QStringLiteral("openUrl ") + url);
        QVERIFY(snackText(tab).contains(QStringLiteral("Se deschide")));
    } else if (outcome == QLatin1String("failed")) {
        QTRY_COMPARE(snackText(tab), QStringLiteral("Nu s-a putut comunica cu serverul."));
        QCOMPARE(SnackBar::current(tab)->color(), SnackBar::red);
        QVERIFY(f.settle());
        QVERIFY(!tab->findChild<FormDialog *>(QStringLiteral("pdfMissingDialog")));
        QCOMPARE(f.env.platform().calls.size(), calls);
    } else {
        QTRY_VERIFY(snackText(tab).startsWith(QStringLiteral("Eroare: ")));
        QVERIFY(snackText(tab).contains(url));
        QCOMPARE(SnackBar::current(tab)->color(), SnackBar::red);
        QVERIFY(f.settle());
        QCOMPARE(f.env.platform().calls.size(), calls);
    }
}

// At 1280 × 800 with the program's theme, a class with many columns: the
// list shows every column at full height and scrolls together with the
// header card above it, instead of squeezing into what the card leaves.
void TestDiriginteCatalogTab::columnsGetTheRoomAt1280x800()
{
    startWidgets(*qApp);
    QJsonArray rows;
    for (int i = 1; i <= 15; ++i)
        rows.append(column(i == 15 ? 25 : i, i == 15 ? QStringLiteral("PURTARE") : QStringLiteral("Disciplina %1").arg(i), i));
    Fixture f;
    f.backend().reply(kScript, QStringLiteral("get_catalog"), catalogReply(kHeader, rows));
    f.screen = f.ScreenFixture::open<DiriginteScreen>(QSize(1280, 800));
    f.screen->showTab(DiriginteScreen::CatalogTab);
    f.waitLoaded(f.screen.get());
    auto *tab = qobject_cast<CatalogOrdineTab *>(f.screen->currentPage());
    QVERIFY(tab);
    auto *list = tab->findChild<CardListView *>(QStringLiteral("coloaneList"));
    QTRY_COMPARE(list->model()->rowCount(), 15);
    QTRY_VERIFY(list->height() >= 15 * list->sizeHintForRow(0));
    auto *scroll = tab->findChild<QScrollArea *>(QStringLiteral("catalogScroll"));
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(list->isAncestorOf(list->viewport()) && scroll->widget()->isAncestorOf(list));
    saveScreenshot(f.screen.get(), QStringLiteral("diriginte_catalog_1280x800"));
}

QTEST_MAIN(TestDiriginteCatalogTab)

// Every failure of the tab's writes and of its PDF reads in red as the
// failure's own text, nothing before it: a refusal in its display form,
// a failed request what the client made of it. A form stays open with it.
void TestDiriginteCatalogTab::failuresReadAsTheirOwnText_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    const FakeReply broken = FakeReply::text("<br />Fatal error", 500);
    const QString serverFailed = QStringLiteral("Serverul a răspuns cu eroarea 500 (eroare internă a serverului).");
    QTest::newRow("header save refused") << "save_header"
                                         << FakeReply::failure(QStringLiteral("Datele nu au putut fi salvate"))
                                         << "Exception: Datele nu au putut fi salvate";
    QTest::newRow("header save fails") << "save_header" << broken << serverFailed;
    QTest::newRow("column save refused") << "save_profesor" << FakeReply::failure(QStringLiteral("Coloana ocupată"))
                                         << "Exception: Coloana ocupată";
    QTest::newRow("column save fails") << "save_profesor" << broken << serverFailed;
    QTest::newRow("delete refused") << "delete_profesor" << FakeReply::failure(QStringLiteral("Coloana are note"))
                                    << "Exception: Coloana are note";
    QTest::newRow("delete fails") << "delete_profesor" << broken << serverFailed;
    QTest::newRow("PDF fails") << "get_pdf" << broken << serverFailed;
}

void TestDiriginteCatalogTab::failuresReadAsTheirOwnText()
{
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    Fixture f;
    f.backend().reply(kScript, action, reply);
    CatalogOrdineTab *tab = f.open();
    QVERIFY(tab);
    CardListView *list = cardList(tab, QStringLiteral("coloaneList"));
    QPointer<QWidget> place = tab;
    // A form left open by a failed check closes with the test.
    const auto closeForm = qScopeGuard([&place, tab] {
        if (place && place != tab)
            qobject_cast<QDialog *>(place.data())->reject();
    });
    if (action == QLatin1String("save_header")) {
        QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("editHeaderButton")), Qt::LeftButton);
        auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("headerEditor"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        place = dialog;
    } else if (action == QLatin1String("save_profesor")) {
        clickAction(list, 0, cadre::kEditAction);
        auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("columnEditor"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        place = dialog;
    } else if (action == QLatin1String("delete_profesor")) {
        clickAction(list, 0, cadre::kDeleteAction);
        auto *dialog = shownDialog<FormDialog>(tab, QStringLiteral("confirmDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("pdfButton")), Qt::LeftButton);
    }
    QTRY_COMPARE(snackText(place), shown);
    QCOMPARE(SnackBar::current(place)->color(), SnackBar::red);
    QCOMPARE(SnackBar::red, QColor(0xF4, 0x43, 0x36));
    QCOMPARE(f.backend().count(kScript, action), 1);
    // A form stays open with what was typed.
    if (place != tab)
        QVERIFY(place->isVisible());
}

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_diriginte_catalog_tab.moc"

