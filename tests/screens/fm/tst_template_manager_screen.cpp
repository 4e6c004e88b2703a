// The subject templates: the level filter, create, edit, duplicate and
// delete, and what the editor sends.

#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "fm_screen_helpers.h"
#include "drawn_contrast.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "scenario/demo_fm.h"
#include "scenario/demo_school.h"

#include "screens/fm/template_cards.h"
#include "screens/fm/template_editor_dialog.h"
#include "screens/fm/template_manager_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/table_rows.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QStyleOptionFrame>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;
using zentrix::testing::fmtest::schoolAccount;
using zentrix::testing::fmtest::waitSnack;

namespace {

const QString kLista = QStringLiteral("fm_template_lista");
const QString kSalveaza = QStringLiteral("fm_template_salveaza");

QStringList subjectsSent(const QJsonObject &body)
{
    QStringList items;
    for (const QJsonValue &v : body.value(QStringLiteral("discipline")).toArray())
        items << QStringLiteral("%1 %2").arg(v.toObject().value(QStringLiteral("ordine")).toInt()).arg(
            v.toObject().value(QStringLiteral("disciplina")).toString());
    return items;
}

int rowNamed(CardListView *list, const QString &name)
{
    return int(rowTexts(list).indexOf(name));
}

// A primary-school template with id 5 named "T" holding subjects.
TemplateDiscipline templateOf(const QStringList &subjects)
{
    TemplateDiscipline tpl;
    tpl.idTemplate = 5;
    tpl.denumire = QStringLiteral("T");
    tpl.nivel = NivelFM::primar;
    for (const QString &name : subjects)
        tpl.discipline << TemplateDisciplinaItem{int(tpl.discipline.size()) + 1, name};
    return tpl;
}

} // namespace

class TestTemplateManagerScreen : public QObject {
    Q_OBJECT
private slots:
    void filterByLevel();
    void levelChipsTurnedWithoutTheMouse_data();
    void levelChipsTurnedWithoutTheMouse();
    void templatesAsATable();
    void newTemplateLeavesBlankRowsOut();
    void editorRows();
    void rowDeleteButtons();
    void rowDeletedThroughTheTree();
    void rowChosenThroughTheTreeTakesTheKeyboard();
    void altDeleteRemovesTheRowBeingEdited();
    void rowFieldShowsItsLettersWhole();
    void rowFieldNameFollowsItsPosition();
    void chosenSubjectRowReads();
    void subjectRowsAreFieldsInTheTree();
    void subjectRowEditedThroughTheTree();
    void subjectWrittenThroughTheTreeIsCreated_data();
    void subjectWrittenThroughTheTreeIsCreated();
    void editedSubjectRowReads();
    void editorChecksBeforeSending_data();
    void editorChecksBeforeSending();
    void editUpdatesAndShowsARefusalInTheEditor();
    void duplicateCreatesANewTemplate();
    void deletion_data();
    void deletion();
    void modifiedText_data();
    void modifiedText();
    void chosenLevelChipShows();
};

void TestTemplateManagerScreen::filterByLevel()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1000, 700));
    const int all = rowCount(screen->list());
    QVERIFY(all > 0);
    QVERIFY(f.backend().last(paths::kMain, kLista).text(QStringLiteral("nivel")).isEmpty());
    screen->findChild<QPushButton *>(QStringLiteral("filter_gim"))->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("nivel")), QStringLiteral("gim"));
    QTRY_VERIFY(rowCount(screen->list()) < all);

    // A level with no template says so.
    f.school->fm.templates.erase(std::remove_if(f.school->fm.templates.begin(), f.school->fm.templates.end(),
                                                [](const QJsonObject &t) { return t.value(QStringLiteral("nivel")) == QStringLiteral("primar"); }),
                                 f.school->fm.templates.end());
    screen->findChild<QPushButton *>(QStringLiteral("filter_primar"))->click();
    auto *view = screen->findChild<LoadStateView *>();
    QTRY_COMPARE(view->state(), LoadStateView::State::Empty);
    bool found = false;
    for (QLabel *label : view->findChildren<QLabel *>())
        found = found || label->text().startsWith(QStringLiteral("Niciun template pentru nivel Primar."));
    QVERIFY(found);
    // A large grey icon above the words.
    auto *icon = view->findChild<QLabel *>(QStringLiteral("emptyIcon"));
    QVERIFY(icon && icon->isVisible());
    QCOMPARE(icon->pixmap().height(), 64);

    screen->findChild<QToolButton *>(QStringLiteral("helpButton"))->click();
    auto *help = shownDialog<HelpDialog>(screen.get(), QStringLiteral("helpDialog"));
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Ghid: Templates discipline"));
    QVERIFY(help->document());
    help->close();
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestTemplateManagerScreen::levelChipsTurnedWithoutTheMouse_data()
{
    addTurnedWithoutTheMouseRows();
}

// The level chips of the list and of the editor do what a click does when
// a screen reader toggles them, or Space turns them: the list asks for
// that level's templates and shows only them, and the editor saves the
// template at the level chosen.
void TestTemplateManagerScreen::levelChipsTurnedWithoutTheMouse()
{
    QFETCH(TurnBy, by);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1000, 700));
    const int all = rowCount(screen->list());
    int gim = 0;
    for (const QJsonObject &t : std::as_const(f.school->fm.templates))
        gim += t.value(QStringLiteral("nivel")) == QStringLiteral("gim");
    QVERIFY(gim > 0 && gim < all);
    QVERIFY(turnButton(screen->findChild<QPushButton *>(QStringLiteral("filter_gim")), by));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("nivel")), QStringLiteral("gim"));
    QTRY_COMPARE(rowCount(screen->list()), gim);
    QVERIFY(QAccessible::queryAccessibleInterface(screen->findChild<QPushButton *>(QStringLiteral("filter_gim")))
                ->state().checked);

    screen->findChild<QPushButton *>(QStringLiteral("addTemplate"))->click();
    auto *editor = shownDialog<TemplateEditorDialog>(screen.get(), QStringLiteral("templateEditorDialog"));
    QVERIFY(editor);
    const QPointer<TemplateEditorDialog> guard(editor);
    editor->findChild<QLineEdit *>(QStringLiteral("templateName"))->setText(QStringLiteral("Clasa a V-a"));
    editor->setRowText(0, QStringLiteral("Română"));
    QVERIFY(turnButton(editor->findChild<QPushButton *>(QStringLiteral("level_primar")), by));
    QTRY_VERIFY(editor->findChild<QPushButton *>(QStringLiteral("level_primar"))->isChecked());
    editor->confirmButton()->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(f.backend().last(paths::kMain, kSalveaza).json().value(QStringLiteral("nivel")).toString(),
             QStringLiteral("primar"));
}

// The templates are a table: actions, name, level, number of subjects and
// when it last changed, one row each in the server's order.
void TestTemplateManagerScreen::templatesAsATable()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1280, 800));
    CardListView *list = screen->list();
    auto *delegate = qobject_cast<TableRowDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->titles(), (QStringList{"Acțiuni", "Denumire", "Nivel", "Nr. discipline", "Modificat"}));
    QVERIFY(screen->table()->heading()->isVisible());
    QVERIFY(!screen->table()->sideways()->isVisible());
    QCOMPARE(rowCount(list), int(f.school->fm.templates.size()));
    const QJsonObject first = f.school->fm.templates.first();
    const QStringList cells = rowData(list, 0, TemplateListModel::CellsRole).toStringList();
    QCOMPARE(cells.size(), 5);
    QCOMPARE(cells.at(1), first.value(QStringLiteral("denumire")).toString());
    QCOMPARE(cells.at(2), nivelLabel(nivelFromText(first.value(QStringLiteral("nivel")).toString())));
    QCOMPARE(cells.at(4), modificatText(first.value(QStringLiteral("data_modificare")).toString()));
    QVERIFY(!cells.at(4).isEmpty());
    // The three buttons in the first column, before the name.
    const QRect remove = list->actionRect(0, TemplateListModel::kDelete);
    QVERIFY(list->actionRect(0, TemplateListModel::kEdit).right() < list->actionRect(0, TemplateListModel::kDuplicate).left());
    QVERIFY(remove.right() < delegate->widths(list->viewport()->width() - 2 * TableRowDelegate::kInset).first() + TableRowDelegate::kInset);
    saveScreenshot(screen.get(), QStringLiteral("template_manager_tabel"));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // A narrow window scrolls the table sideways.
    screen->resize(640, 800);
    QTRY_VERIFY(screen->table()->sideways()->isVisible());
}

void TestTemplateManagerScreen::newTemplateLeavesBlankRowsOut()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1000, 700));
    const int before = rowCount(screen->list());
    screen->findChild<QPushButton *>(QStringLiteral("addTemplate"))->click();
    auto *editor = shownDialog<TemplateEditorDialog>(screen.get(), QStringLiteral("templateEditorDialog"));
    QVERIFY(editor);
    const QPointer<TemplateEditorDialog> guard(editor);
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("Adaugă template de discipline"));
    QCOMPARE(editor->confirmButton()->text(), QStringLiteral("Creează template"));
    QCOMPARE(editor->nivel(), NivelFM::lic);
    QVERIFY(editor->findChild<QPushButton *>(QStringLiteral("level_lic"))->isChecked());
    QCOMPARE(editor->rows(), QStringList{QString()});
    QVERIFY(!editor->canRemoveRows());
    const QStringList problems = accessibilityProblems(editor);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    editor->findChild<QLineEdit *>(QStringLiteral("templateName"))->setText(QStringLiteral("  Clasa a IX-a real "));
    editor->findChild<QPushButton *>(QStringLiteral("level_gim"))->click();
    editor->setRowText(0, QStringLiteral(" Română "));
    editor->findChild<QPushButton *>(QStringLiteral("addSubject"))->click();
    editor->findChild<QPushButton *>(QStringLiteral("addSubject"))->click();
    editor->setRowText(2, QStringLiteral("Matematică"));
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("subjectCount"))->text(), QStringLiteral("3 discipline"));
    editor->confirmButton()->click();
    QTRY_VERIFY(!guard);
    const QJsonObject body = f.backend().last(paths::kMain, kSalveaza).json();
    QVERIFY(!body.contains(QStringLiteral("id_template")));
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), QStringLiteral("Clasa a IX-a real"));
    QCOMPARE(body.value(QStringLiteral("nivel")).toString(), QStringLiteral("gim"));
    QCOMPARE(subjectsSent(body), (QStringList{QStringLiteral("1 Română"), QStringLiteral("2 Matematică")}));
    QTRY_COMPARE(rowCount(screen->list()), before + 1);
}

void TestTemplateManagerScreen::editorRows()
{
    ScreenFixture f(schoolAccount());
    QWidget host;
    TemplateEditorDialog editor(f.context(), templateOf({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
                                &host);
    QCOMPARE(editor.rows(), (QStringList{"A", "B", "C"}));
    // A row tells every key it takes: edit, move and delete.
    auto *rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QCOMPARE(rows->item(0)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("F2: editează. Alt+Sus, Alt+Jos: mută disciplina. Alt+Delete: șterge disciplina"));
    editor.moveRow(0, 3);
    QCOMPARE(editor.rows(), (QStringList{"B", "C", "A"}));
    editor.moveRow(2, 0);
    QCOMPARE(editor.rows(), (QStringList{"A", "B", "C"}));
    editor.removeRow(1);
    editor.removeRow(1);
    QCOMPARE(editor.rows(), QStringList{"A"});
    editor.removeRow(0);
    QCOMPARE(editor.rows(), QStringList{"A"});
    QVERIFY(!editor.canRemoveRows());
}

// The chosen subject row is drawn so its text reads (at least 4.5:1).
void TestTemplateManagerScreen::chosenSubjectRowReads()
{
    ScreenFixture f(schoolAccount());
    startWidgets(*qApp);
    QWidget host;
    TemplateEditorDialog editor(f.context(), templateOf({QStringLiteral("Limba română"), QStringLiteral("Matematică")}),
                                &host);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QVERIFY(rows);
    // Chosen, and not being edited (a row being edited shows its field:
    // Escape closes it and the row stays chosen).
    rows->setFocus();
    rows->clearSelection();
    rows->item(1)->setSelected(true);
    QVERIFY(rows->item(1)->isSelected());
    QCOMPARE(rows->currentRow(), 1);
    if (QLineEdit *field = rows->viewport()->findChild<QLineEdit *>(); field && field->isVisible()) {
        const QPointer<QLineEdit> closing(field);
        QTest::keyClick(field, Qt::Key_Escape);
        QTRY_VERIFY(!closing || !closing->isVisible());
    }
    QVERIFY(rows->item(1)->isSelected());
    const QRect row = rows->visualItemRect(rows->item(1));
    // The subject's text, left of the delete button.
    const QRect text(row.left() + 64, row.top() + 1, row.width() - 64 - 40, row.height() - 2);
    const double contrast = drawnContrast(rows->viewport()->grab(text).toImage());
    saveScreenshot(&editor, QStringLiteral("fm_template_rand_ales"));
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

// To assistive technology a subject row is a field: editable, its subject
// (or nothing, while blank) as its value; a value written there changes the
// row as typing does, and the row's name follows.
void TestTemplateManagerScreen::subjectRowsAreFieldsInTheTree()
{
    ScreenFixture f(schoolAccount());
    startWidgets(*qApp);
    QWidget host;
    TemplateEditorDialog editor(f.context(), templateOf({QStringLiteral("Limba română")}), &host);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.findChild<QPushButton *>(QStringLiteral("addSubject"))->click();
    saveScreenshot(&editor, QStringLiteral("fm_template_rand_nou"));
    auto *rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    QVERIFY(list && list->tableInterface());
    QCOMPARE(list->tableInterface()->rowCount(), 2);
    const auto cell = [&](int row) { return list->tableInterface()->cellAt(row, 0); };
    QVERIFY(cell(0)->state().editable);
    QCOMPARE(cell(0)->text(QAccessible::Value), QStringLiteral("Limba română"));
    QCOMPARE(cell(0)->text(QAccessible::Name), QStringLiteral("1. Limba română"));
    QVERIFY(cell(1)->state().editable);
    QCOMPARE(cell(1)->text(QAccessible::Value), QString());
    QCOMPARE(cell(1)->text(QAccessible::Name), QStringLiteral("2. Disciplină necompletată"));
    // Written through the tree.
    cell(1)->setText(QAccessible::Value, QStringLiteral("Matematică"));
    QCOMPARE(editor.rows(), (QStringList{QStringLiteral("Limba română"), QStringLiteral("Matematică")}));
    QCOMPARE(cell(1)->text(QAccessible::Value), QStringLiteral("Matematică"));
    QCOMPARE(cell(1)->text(QAccessible::Name), QStringLiteral("2. Matematică"));
    const QStringList problems = accessibilityProblems(&editor);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Through the tree alone: a subject row reads its subject as a field's
// text, its action opens it for editing, and the field that edits it is in
// the tree, named for the row and holding the keyboard while it is open.
// A subject written through the tree, into a row or into the field open
// on it, is what "Creează template" sends, pressed through the tree too.
void TestTemplateManagerScreen::subjectWrittenThroughTheTreeIsCreated_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the open field's value") << "field value";
    QTest::newRow("the open field's text inserted") << "field insert";
    QTest::newRow("the row's value while its field is open") << "row value";
    // A screen reader that counts the text in bytes leaves a NUL at its end.
    QTest::newRow("the row's value, a NUL at its end") << "row value nul";
}

void TestTemplateManagerScreen::subjectWrittenThroughTheTreeIsCreated()
{
    QFETCH(QString, how);
    ScreenFixture f(schoolAccount());
    startWidgets(*qApp);
    QWidget host;
    auto *editor = new TemplateEditorDialog(f.context(), std::nullopt, &host);
    const QPointer<TemplateEditorDialog> guard(editor);
    editor->show();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QCOMPARE(editor->confirmButton()->text(), QStringLiteral("Creează template"));
    QAccessible::queryAccessibleInterface(editor->findChild<QLineEdit *>(QStringLiteral("templateName")))
        ->setText(QAccessible::Value, QStringLiteral("Clasa a V-a"));
    auto *rows = editor->findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    QVERIFY(list && list->tableInterface());
    QAccessibleInterface *row = list->tableInterface()->cellAt(0, 0);
    QVERIFY(row && row->actionInterface());
    row->actionInterface()->doAction(QStringLiteral("Editează"));
    QLineEdit *field = nullptr;
    QTRY_VERIFY((field = rows->viewport()->findChild<QLineEdit *>()) && field->isVisible());
    QAccessibleInterface *fieldNode = QAccessible::queryAccessibleInterface(field);
    QVERIFY(fieldNode);
    if (how == QLatin1String("field value")) {
        fieldNode->setText(QAccessible::Value, QStringLiteral("Matematică"));
    } else if (how == QLatin1String("field insert")) {
        QVERIFY(fieldNode->editableTextInterface());
        fieldNode->editableTextInterface()->insertText(0, QStringLiteral("Matematică"));
    } else if (how == QLatin1String("row value nul")) {
        list->tableInterface()->cellAt(0, 0)->setText(QAccessible::Value, QStringLiteral("Matematică") + QChar(0));
    } else {
        list->tableInterface()->cellAt(0, 0)->setText(QAccessible::Value, QStringLiteral("Matematică"));
    }
    if (how != QLatin1String("row value nul"))
        QCOMPARE(field->text(), QStringLiteral("Matematică"));
    const int writes = f.backend().count(paths::kMain, kSalveaza);
    QAccessible::queryAccessibleInterface(editor->confirmButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(f.backend().count(paths::kMain, kSalveaza), writes + 1);
    const QJsonObject body = f.backend().last(paths::kMain, kSalveaza).json();
    QCOMPARE(subjectsSent(body), QStringList{QStringLiteral("1 Matematică")});
    QTRY_VERIFY(!guard || !guard->isVisible());
}

void TestTemplateManagerScreen::subjectRowEditedThroughTheTree()
{
    ScreenFixture f(schoolAccount());
    startWidgets(*qApp);
    QWidget host;
    TemplateEditorDialog editor(f.context(), templateOf({QStringLiteral("Limba română"), QStringLiteral("Matematică")}),
                                &host);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    QVERIFY(list && list->tableInterface());
    QAccessibleInterface *row = list->tableInterface()->cellAt(1, 0);
    QVERIFY(row);
    QAccessibleTextInterface *text = row->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Matematică"));
    QVERIFY(row->actionInterface());
    const QStringList actions = row->actionInterface()->actionNames();
    QVERIFY2(actions.contains(QStringLiteral("Editează")), qPrintable(actions.join(QLatin1Char(','))));
    const int rowsOnly = list->childCount();

    row->actionInterface()->doAction(QStringLiteral("Editează"));
    QLineEdit *field = nullptr;
    QTRY_VERIFY((field = rows->viewport()->findChild<QLineEdit *>()) && field->isVisible());
    QTRY_COMPARE(editor.focusWidget(), field);
    QCOMPARE(field->text(), QStringLiteral("Matematică"));
    // In the tree, after the rows, named for its row, and holding the keyboard.
    QCOMPARE(list->childCount(), rowsOnly + 1);
    QAccessibleInterface *fieldNode = list->child(rowsOnly);
    QVERIFY(fieldNode);
    QCOMPARE(fieldNode->object(), field);
    QCOMPARE(fieldNode->text(QAccessible::Name), QStringLiteral("Disciplina 2"));
    QCOMPARE(list->indexOfChild(fieldNode), rowsOnly);
    QAccessibleInterface *focused = list->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->object(), field);
    // What is typed there is the row's subject.
    field->selectAll();
    field->insert(QStringLiteral("Fizică"));
    const QPointer<QLineEdit> closing(field);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!closing || !closing->isVisible());
    QCOMPARE(editor.rows(), (QStringList{QStringLiteral("Limba română"), QStringLiteral("Fizică")}));
    QTRY_COMPARE(list->childCount(), rowsOnly);
}

// A subject row opened for editing shows its subject chosen, light on the
// selection's blue (at least 4.5:1), in a field named for the row.
void TestTemplateManagerScreen::editedSubjectRowReads()
{
    ScreenFixture f(schoolAccount());
    startWidgets(*qApp);
    QWidget host;
    TemplateEditorDialog editor(f.context(), templateOf({QStringLiteral("Limba română"), QStringLiteral("Matematică")}),
                                &host);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
    QLineEdit *field = nullptr;
    QTRY_VERIFY((field = rows->viewport()->findChild<QLineEdit *>()) && field->isVisible() && field->hasSelectedText());
    QCOMPARE(field->selectedText(), QStringLiteral("Matematică"));
    QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), QStringLiteral("Disciplina 2"));
    saveScreenshot(&editor, QStringLiteral("fm_template_rand_editat"));
    const QImage shot = editor.grab(QRect(field->mapTo(&editor, QPoint(0, 0)), field->size())).toImage();
    QRect band;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == AppTheme::primary)
                band |= QRect(x, y, 1, 1);
    QVERIFY2(band.width() > 30 && band.height() > 8, qPrintable(QStringLiteral("%1x%2").arg(band.width()).arg(band.height())));
    const double contrast = drawnContrast(shot.copy(band));
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

// Every subject row has its own delete button: a click on the second row's
// removes that row, whatever row is current, and only it; the last row's
// button does nothing.
void TestTemplateManagerScreen::rowDeleteButtons()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1280, 800));
    const QString name = rowTexts(screen->list()).first();
    clickAction(screen->list(), 0, TemplateListModel::kDuplicate);
    auto *editor = shownDialog<TemplateEditorDialog>(screen.get(), QStringLiteral("templateEditorDialog"));
    QVERIFY(editor);
    const QPointer<TemplateEditorDialog> guard(editor);
    const QStringList subjects = editor->rows();
    QVERIFY(subjects.size() >= 3);
    auto *rows = editor->findChild<QListWidget *>(QStringLiteral("subjectRows"));
    QVERIFY(rows);
    QVERIFY(editor->canRemoveRows());
    saveScreenshot(editor, QStringLiteral("template_editor_rows"));

    // Nothing current: the clicked row goes, not the last one.
    rows->setCurrentRow(-1);
    const QRect second = editor->deleteButtonRect(1);
    QVERIFY(!second.isEmpty());
    QVERIFY(rows->viewport()->rect().contains(second));
    QCOMPARE(editor->deleteButtonAt(second.center()), 1);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, second.center());
    QStringList expected = subjects;
    expected.removeAt(1);
    QCOMPARE(editor->rows(), expected);
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("subjectCount"))->text(),
             QString::number(expected.size()) + QStringLiteral(" discipline"));

    // The current row is not what a click removes either.
    rows->setCurrentRow(0);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, editor->deleteButtonRect(int(expected.size()) - 1).center());
    expected.removeLast();
    QCOMPARE(editor->rows(), expected);

    // Alt+Delete removes the current row.
    rows->setFocus();
    rows->setCurrentRow(0);
    QTest::keyClick(rows, Qt::Key_Delete, Qt::AltModifier);
    expected.removeFirst();
    QCOMPARE(editor->rows(), expected);

    while (editor->rows().size() > 1)
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, editor->deleteButtonRect(0).center());
    QVERIFY(!editor->canRemoveRows());
    const QStringList last = editor->rows();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, editor->deleteButtonRect(0).center());
    QCOMPARE(editor->rows(), last);

    editor->confirmButton()->click();
    QTRY_VERIFY(!guard);
    const QJsonObject body = f.backend().last(paths::kMain, kSalveaza).json();
    QCOMPARE(subjectsSent(body), QStringList{QStringLiteral("1 ") + last.first()});
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), name + QStringLiteral(" (copie)"));
}

// Through the tree: every subject row offers its delete button as the
// action "Șterge disciplina" (none while one row is left), which removes
// that row; Alt+Delete removes the row chosen through the tree, not the
// one the keyboard stood on before.
void TestTemplateManagerScreen::rowDeletedThroughTheTree()
{
    ScreenFixture f(schoolAccount());
    startWidgets(*qApp);
    QWidget host;
    const QStringList subjects{QStringLiteral("Română"), QStringLiteral("Matematică"), QStringLiteral("Fizică"),
                               QStringLiteral("Chimie")};
    TemplateEditorDialog editor(f.context(), templateOf(subjects), &host);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
    rows->setFocus();
    rows->setCurrentRow(0);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(rows);
    QVERIFY(list && list->tableInterface());
    const auto actionsOf = [&](int row) {
        QAccessibleInterface *cell = list->tableInterface()->cellAt(row, 0);
        return cell && cell->actionInterface() ? cell->actionInterface() : nullptr;
    };
    const QString remove = QStringLiteral("Șterge disciplina");

    // Chosen through the tree, then Alt+Delete.
    QAccessibleActionInterface *third = actionsOf(2);
    QVERIFY(third);
    third->doAction(QAccessibleActionInterface::toggleAction());
    QTest::keyClick(rows, Qt::Key_Delete, Qt::AltModifier);
    QStringList expected = subjects;
    expected.removeAt(2);
    QCOMPARE(editor.rows(), expected);

    // Each row's own delete action, read in words, with its key.
    for (int row = 0; row < rows->count(); ++row) {
        QAccessibleActionInterface *actions = actionsOf(row);
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(remove), qPrintable(actions->actionNames().join(QLatin1Char(','))));
        // A row's first action is still what a click on it does.
        QVERIFY(actions->actionNames().first() != remove);
        QCOMPARE(actions->localizedActionName(remove), remove);
        QCOMPARE(actions->keyBindingsForAction(remove), QStringList{QStringLiteral("Alt+Delete")});
    }
    actionsOf(1)->doAction(remove);
    expected.removeAt(1);
    QTRY_COMPARE(editor.rows(), expected);
    actionsOf(0)->doAction(remove);
    expected.removeAt(0);
    QTRY_COMPARE(editor.rows(), expected);
    // The last row cannot go: no action offers it.
    QCOMPARE(rows->count(), 1);
    QVERIFY(!actionsOf(0)->actionNames().contains(remove));
    const QStringList problems = accessibilityProblems(&editor);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

namespace {

// The subject editor of a template with subjects, shown and active.
struct ShownEditor {
    explicit ShownEditor(ScreenFixture &f, const QStringList &subjects)
        : editor(f.context(), templateOf(subjects), &host)
    {
        startWidgets(*qApp);
        editor.show();
        editor.activateWindow();
        rows = editor.findChild<QListWidget *>(QStringLiteral("subjectRows"));
        list = QAccessible::queryAccessibleInterface(rows);
    }
    QAccessibleInterface *row(int i) const { return list->tableInterface()->cellAt(i, 0); }
    // The field that edits a row, while one is open.
    QLineEdit *field() const
    {
        QLineEdit *line = rows->viewport()->findChild<QLineEdit *>();
        return line && line->isVisible() ? line : nullptr;
    }
    // What a screen reader says has the keyboard.
    QString focusedName() const
    {
        QWidget *focus = QApplication::focusWidget();
        QAccessibleInterface *node = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
        if (node && node->focusChild())
            node = node->focusChild();
        return node ? node->text(QAccessible::Name) : QString();
    }
    // With the keyboard on the dialog's main button, row i chosen through
    // the tree (its Toggle).
    bool chooseFromTheButton(int i)
    {
        if (!QTest::qWaitForWindowActive(&editor) || !list || !list->tableInterface())
            return false;
        editor.confirmButton()->setFocus();
        if (!waitUntil([&] { return QApplication::focusWidget() == editor.confirmButton(); }))
            return false;
        row(i)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        return true;
    }
    QWidget host;
    TemplateEditorDialog editor;
    QListWidget *rows = nullptr;
    QAccessibleInterface *list = nullptr;
};

const QStringList kFourSubjects{QStringLiteral("Comunicare în limba română"),
                                QStringLiteral("Matematică și explorarea mediului"),
                                QStringLiteral("Muzică și mișcare"), QStringLiteral("Arte vizuale")};

} // namespace

// A row chosen through the tree (its Toggle) while the keyboard is on the
// dialog's button becomes the row the keyboard is on, read as such, and
// Alt+Delete pressed then removes that row.
void TestTemplateManagerScreen::rowChosenThroughTheTreeTakesTheKeyboard()
{
    ScreenFixture f(schoolAccount());
    ShownEditor e(f, kFourSubjects);
    QVERIFY(e.chooseFromTheButton(1));
    QVERIFY(e.row(1)->state().selected);
    QTRY_VERIFY(e.rows->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(e.rows->currentRow(), 1);
    QTRY_VERIFY(e.focusedName() == QStringLiteral("Disciplina 2")
                || e.focusedName() == QStringLiteral("2. ") + kFourSubjects.at(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::AltModifier);
    QStringList expected = kFourSubjects;
    expected.removeAt(1);
    QCOMPARE(e.editor.rows(), expected);
}

// Alt+Delete removes the row that has the keyboard, the one read out
// ("Disciplina N", or the row "N. …"): after a row was chosen through the
// tree, the keyboard then coming back into the rows (Shift+Tab).
void TestTemplateManagerScreen::altDeleteRemovesTheRowBeingEdited()
{
    ScreenFixture f(schoolAccount());
    ShownEditor e(f, kFourSubjects);
    QVERIFY(e.chooseFromTheButton(1));
    e.rows->setFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(e.rows->isAncestorOf(QApplication::focusWidget()));
    QTRY_VERIFY(!e.focusedName().isEmpty());
    const QString said = e.focusedName();
    static const QRegularExpression number(QStringLiteral("^(?:Disciplina )?(\\d+)"));
    const QRegularExpressionMatch match = number.match(said);
    QVERIFY2(match.hasMatch(), qPrintable(said));
    const int row = match.captured(1).toInt() - 1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::AltModifier);
    QStringList expected = kFourSubjects;
    expected.removeAt(row);
    QVERIFY2(e.editor.rows() == expected,
             qPrintable(said + QStringLiteral(" -> ") + e.editor.rows().join(QStringLiteral(", "))));
}

// A row's field shows its text whole: as tall as its letters need, so the
// comma under "ș" and the tails under the line are drawn.
void TestTemplateManagerScreen::rowFieldShowsItsLettersWhole()
{
    ScreenFixture f(schoolAccount());
    ShownEditor e(f, kFourSubjects);
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    QAccessibleInterface *third = e.row(2);
    third->actionInterface()->doAction(QStringLiteral("Editează"));
    QTRY_VERIFY(e.field() && e.field()->hasFocus());
    QLineEdit *field = e.field();
    QCOMPARE(field->text(), QStringLiteral("Muzică și mișcare"));
    field->deselect();
    saveScreenshot(&e.editor, QStringLiteral("fm_template_rand_litere"));
    QVERIFY2(field->height() >= field->sizeHint().height(),
             qPrintable(QStringLiteral("%1 < %2").arg(field->height()).arg(field->sizeHint().height())));
    // The room its text has, inside the frame and the padding, holds the
    // font's whole height (ascent and descent).
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field)
                           .marginsRemoved(field->textMargins());
    const QFontMetrics metrics(field->font());
    QVERIFY2(room.height() >= metrics.height(),
             qPrintable(QStringLiteral("%1 < %2").arg(room.height()).arg(metrics.height())));
    // And the field lies inside its row.
    const QRect row = e.rows->visualItemRect(e.rows->item(2));
    QVERIFY2(row.contains(field->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(field->x()).arg(field->y()).arg(field->width()).arg(field->height())));
}

// After a row above it is removed, the field open on a row is named for
// the row's new position, as the count says.
void TestTemplateManagerScreen::rowFieldNameFollowsItsPosition()
{
    ScreenFixture f(schoolAccount());
    ShownEditor e(f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    e.rows->setFocus();
    e.rows->setCurrentRow(1);
    QTRY_VERIFY(e.field() && e.field()->hasFocus());
    QCOMPARE(e.focusedName(), QStringLiteral("Disciplina 2"));
    QTest::keyClick(e.field(), Qt::Key_Delete, Qt::AltModifier);
    QCOMPARE(e.editor.rows(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(e.editor.findChild<QLabel *>(QStringLiteral("subjectCount"))->text(), QStringLiteral("2 discipline"));
    // The keyboard is on the field of the row that took its place.
    QTRY_VERIFY(e.field() && e.field()->hasFocus());
    QCOMPARE(e.field()->text(), QStringLiteral("C"));
    QTRY_COMPARE(e.focusedName(), QStringLiteral("Disciplina 2"));
    // Moved up with the keys: named for its new place again.
    QTest::keyClick(e.field(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(e.editor.rows(), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
    QTRY_VERIFY(e.field() && e.field()->hasFocus());
    QTRY_COMPARE(e.focusedName(), QStringLiteral("Disciplina 1"));
}

void TestTemplateManagerScreen::editorChecksBeforeSending_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("error");
    QTest::newRow("no name") << QStringLiteral("   ") << QStringLiteral("Română") << QStringLiteral("Denumire obligatorie.");
    QTest::newRow("no subject") << QStringLiteral("Clasa a V-a") << QStringLiteral("   ") << QStringLiteral("Adaugă măcar o disciplină.");
}

void TestTemplateManagerScreen::editorChecksBeforeSending()
{
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(QString, error);
    ScreenFixture f(schoolAccount());
    QWidget host;
    TemplateEditorDialog editor(f.context(), std::nullopt, &host);
    editor.findChild<QLineEdit *>(QStringLiteral("templateName"))->setText(name);
    editor.setRowText(0, subject);
    editor.confirmButton()->click();
    QCOMPARE(editor.errorText(), error);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kSalveaza), 0);
}

void TestTemplateManagerScreen::editUpdatesAndShowsARefusalInTheEditor()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1000, 700));
    clickAction(screen->list(), 0, TemplateListModel::kEdit);
    auto *editor = shownDialog<TemplateEditorDialog>(screen.get(), QStringLiteral("templateEditorDialog"));
    QVERIFY(editor);
    const QPointer<TemplateEditorDialog> guard(editor);
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("Editează template de discipline"));
    QCOMPARE(editor->confirmButton()->text(), QStringLiteral("Actualizează"));
    const qint64 id = qint64(f.school->fm.templates.first().value(QStringLiteral("id_template")).toDouble());
    QCOMPARE(f.backend().last(paths::kMain, QStringLiteral("fm_template_obtine")).number(QStringLiteral("id_template")), id);

    f.backend().replyOnce(paths::kMain, kSalveaza, FakeReply::failure(QStringLiteral("Există deja un template cu acest nume.")));
    editor->confirmButton()->click();
    QTRY_COMPARE(editor->errorText(), QStringLiteral("Există deja un template cu acest nume."));
    QVERIFY(editor->isVisible());

    editor->setRowText(0, QStringLiteral("Limba română"));
    editor->confirmButton()->click();
    QTRY_VERIFY(!guard);
    const QJsonObject body = f.backend().last(paths::kMain, kSalveaza).json();
    QCOMPARE(qint64(body.value(QStringLiteral("id_template")).toDouble()), id);
    QCOMPARE(subjectsSent(body).first(), QStringLiteral("1 Limba română"));
}

void TestTemplateManagerScreen::duplicateCreatesANewTemplate()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1000, 700));
    const QString name = rowTexts(screen->list()).first();
    const int before = rowCount(screen->list());
    clickAction(screen->list(), 0, TemplateListModel::kDuplicate);
    auto *editor = shownDialog<TemplateEditorDialog>(screen.get(), QStringLiteral("templateEditorDialog"));
    QVERIFY(editor);
    const QPointer<TemplateEditorDialog> guard(editor);
    QCOMPARE(editor->titleLabel()->text(), QStringLiteral("Adaugă template de discipline"));
    QCOMPARE(editor->confirmButton()->text(), QStringLiteral("Creează template"));
    QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("templateName"))->text(), name + QStringLiteral(" (copie)"));
    editor->confirmButton()->click();
    QTRY_VERIFY(!guard);
    const QJsonObject body = f.backend().last(paths::kMain, kSalveaza).json();
    QVERIFY(!body.contains(QStringLiteral("id_template")));
    QTRY_COMPARE(rowCount(screen->list()), before + 1);
    QVERIFY(rowNamed(screen->list(), name + QStringLiteral(" (copie)")) >= 0);

    f.backend().replyOnce(paths::kMain, QStringLiteral("fm_template_obtine"), FakeReply::failure(QStringLiteral("Template inexistent.")));
    clickAction(screen->list(), 1, TemplateListModel::kDuplicate);
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Eroare clonare: Template inexistent.")));
    QCOMPARE(SnackBar::current(screen.get())->durationMs(), 2000);
}

void TestTemplateManagerScreen::deletion_data()
{
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<int>("change");
    QTest::newRow("confirmed") << false << FakeReply::envelope() << QStringLiteral("Template șters") << -1;
    QTest::newRow("no success flag") << true << FakeReply::json(QJsonObject{}) << QStringLiteral("Ștergere eșuată") << 0;
    QTest::newRow("refused") << true << FakeReply::failure(QStringLiteral("Template folosit."))
                             << QStringLiteral("Eroare ștergere: Template folosit.") << 0;
    QTest::newRow("refused without a reason") << true << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}})
                                              << QStringLiteral("Ștergere eșuată") << 0;
}

void TestTemplateManagerScreen::deletion()
{
    QFETCH(bool, scripted);
    QFETCH(FakeReply, reply);
    QFETCH(QString, snack);
    QFETCH(int, change);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1000, 700));
    const int before = rowCount(screen->list());
    const QString name = rowTexts(screen->list()).first();
    if (scripted)
        f.backend().replyOnce(paths::kMain, QStringLiteral("fm_template_sterge"), reply);
    clickAction(screen->list(), 0, TemplateListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("Ștergere template"));
    QCOMPARE(confirm->questionLabel()->text(), QStringLiteral("Sigur ștergi template-ul „") + name + QStringLiteral("\"?"));
    // What deleting leaves alone, in small grey words under the question.
    auto *note = confirm->findChild<QLabel *>(QStringLiteral("stergereNota"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Documentele deja create cu acest template NU sunt afectate.\n"
                                          "Doar nu vei mai putea folosi template-ul la elevi noi."));
    QVERIFY(note->font().pixelSize() < confirm->questionLabel()->font().pixelSize()
            || note->font().pointSizeF() < confirm->questionLabel()->font().pointSizeF());
    // A red delete button with its icon; Enter does not delete.
    QVERIFY(!confirm->confirmButton()->icon().isNull());
    QVERIFY(!confirm->confirmButton()->isDefault());
    confirm->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), snack));
    QVERIFY(f.settle());
    QTRY_COMPARE(rowCount(screen->list()), before + change);
    if (change == 0)
        QCOMPARE(rowTexts(screen->list()).first(), name);
}

void TestTemplateManagerScreen::modifiedText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date and time") << QStringLiteral("2025-09-10 12:30:00") << QStringLiteral("10.09.2025 12:30");
    QTest::newRow("ISO") << QStringLiteral("2025-09-10T08:05:00") << QStringLiteral("10.09.2025 08:05");
    QTest::newRow("not a date") << QStringLiteral("ieri") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestTemplateManagerScreen::modifiedText()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(modificatText(stored), shown);
    QCOMPARE(modificatText(std::nullopt), QString());
}

// With the program's theme, only the chosen level's chip is filled: the
// button style of the program does not fill every chip.
void TestTemplateManagerScreen::chosenLevelChipShows()
{
    startWidgets(*qApp);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<TemplateManagerScreen>(QSize(1280, 800));
    const auto fill = [&](const char *name) {
        auto *chip = screen->findChild<QPushButton *>(QString::fromLatin1(name));
        const QImage image = chip->grab().toImage();
        return image.pixelColor(8, image.height() / 2);
    };
    QCOMPARE(fill("filter_toate"), AppTheme::primary);
    for (const char *name : {"filter_primar", "filter_gim", "filter_lic"})
        QCOMPARE(fill(name), AppTheme::surface);
    screen->findChild<QPushButton *>(QStringLiteral("filter_gim"))->click();
    QVERIFY(f.settle());
    QCOMPARE(fill("filter_gim"), AppTheme::primary);
    QCOMPARE(fill("filter_toate"), AppTheme::surface);
}

QTEST_MAIN(TestTemplateManagerScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_template_manager_screen.moc"
