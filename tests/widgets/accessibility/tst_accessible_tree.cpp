// What the program adds to the accessibility tree: open pop-ups are
// children of the application's node (menus, a drop-down's list) and leave
// it when they close; a menu entry or a drop-down entry chosen through its
// accessible action runs and closes the pop-up; names lose their decorative
// marks.

#include "accessibility_walker.h"
#include "keyboard_on.h"
#include "screen_reader.h"
#include "screenshot.h"

#include "widgets/accessible_marks.h"
#include "widgets/controls/action_menu.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/item_press.h"
#include "widgets/pages/page_bar.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/tile_grid.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/field_date.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/accessibility/shown_children_accessible.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>
#include <QDialog>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QListWidget>
#include <QTreeView>
#include <QTableView>
#include <QListView>
#include <QLocale>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QPushButton>
#include <QProgressBar>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QActionGroup>
#include <algorithm>
#include <functional>
#include <memory>
#include <cmath>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <tuple>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

namespace {

// The application's children, as assistive technology lists them.
QList<QObject *> applicationChildren()
{
    QList<QObject *> children;
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; app && i < app->childCount(); ++i)
        if (QAccessibleInterface *child = app->child(i)) {
            children << child->object();
            // The tree is the same both ways.
            if (app->indexOfChild(child) != i || child->parent() != app)
                children << nullptr;
        }
    return children;
}

QAccessibleInterface *entryNamed(QAccessibleInterface *parent, const QString &name)
{
    if (QAccessibleTableInterface *table = parent->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (QAccessibleInterface *cell = table->cellAt(row, 0); cell && cell->text(QAccessible::Name) == name)
                return cell;
        return nullptr;
    }
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface *child = parent->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    return nullptr;
}

class NamedCards : public CardListModel {
public:
    using CardListModel::CardListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Card %1").arg(index.row() + 1)) : QVariant();
    }
};

class PlainCards : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 60; }
    void paintCard(QPainter *, const QRect &, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

// Cards that paint their row's words followed by a word of their own.
class WordedCards : public CardDelegate {
public:
    WordedCards(QString extra, QObject *parent) : CardDelegate(CardDelegate::Metrics{}, parent), m_extra(std::move(extra)) {}

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 60; }
    void paintCard(QPainter *painter, const QRect &rect, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        painter->drawText(rect.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString() + m_extra);
    }

private:
    QString m_extra;
};

} // namespace

class TestAccessibleTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void menusAreInTheTreeWhileOpen();
    void fieldsDescribeWhatTheirNameLacks_data();
    void fieldsDescribeWhatTheirNameLacks();
    void refreshKeyIsReadAsItsKey();
    void dropDownListIsChosenThroughTheTree();
    void decorativeMarksLeaveNames_data();
    void decorativeMarksLeaveNames();
    void labelsAreReadWithoutMarks();
    void marksBetweenWords_data();
    void marksBetweenWords();
    void aDayIsChosenThroughTheTree_data();
    void aDayIsChosenThroughTheTree();
    void calendarCaptionsAreNoDays();
    void calendarTellsWhichDayIsToday();
    void rowsOfAHiddenPageAreNotShowing();
    void wordsPaintedOnARowAreReadByIt_data();
    void wordsPaintedOnARowAreReadByIt();
    void closedDropDownListIsNotShowing();
    void closedDropDownEntryIsChosenThroughTheTree_data();
    void closedDropDownEntryIsChosenThroughTheTree();
    void menusAreNamedForWhatTheyActOn_data();
    void menusAreNamedForWhatTheyActOn();
    void actionsSayWhatTheyDoInRomanian_data();
    void actionsSayWhatTheyDoInRomanian();
    void qtActionsReadRomanianNames_data();
    void qtActionsReadRomanianNames();
    void aPressIsDescribedByWhatItDoes_data();
    void aPressIsDescribedByWhatItDoes();
    void progressBarsOfferNoStepping_data();
    void progressBarsOfferNoStepping();
    void exclusiveChoicesAreRadioButtons_data();
    void exclusiveChoicesAreRadioButtons();
    void monthAndYearAreChosenThroughTheTree();
    void aDateFieldOpensItsCalendarThroughTheTree();
    void aScreensDateIsTheProgramsDateField_data();
    void aScreensDateIsTheProgramsDateField();
    void aCaptionIsReadOnceWithItsValue_data();
    void aCaptionIsReadOnceWithItsValue();
    void onlyWhatShowsIsListed();
    void aModalDialogLeavesWhatItBlocksOutOfTheTree();
    void everyActionSaysWhatItDoes_data();
    void everyActionSaysWhatItDoes();
    void tabsAreSelectedAndFocusedOnlyWithTheKeyboard();
    void theYearStepsOnceAndShowsWhole();
    void theMonthMenuStartsAtTheMonthShown();
    void focusFromTheTreeIsDrawnAsByTab_data();
    void focusFromTheTreeIsDrawnAsByTab();
    void thePickerOpensWithOneFocus();
    void aSwitchIsReadOnce();
    void childrenReadAsTheyShow_data();
    void childrenReadAsTheyShow();
    void aColumnGoesWithTheKeyboardInside();
    void theCurrentRowAloneHoldsTheFocus_data();
    void theCurrentRowAloneHoldsTheFocus();
    void focusEventsNameTheDayMovedTo();
    void crossingAMonthTellsTheNewDaysName();
    void anArrowKeepingTheKeyboardTellsNoDay_data();
    void anArrowKeepingTheKeyboardTellsNoDay();
    void anArrowPressedThroughTheTreeTellsTheNewDayOnce_data();
    void anArrowPressedThroughTheTreeTellsTheNewDayOnce();
    void eachOpeningOfThePickerTellsItsDayOnce();
    void thePickerIsTabbedAsItIsDrawn();
    void anOpenDropDownTellsItsEntryFocused();
    void aViewWithoutCurrentRowIsToldFocused();
};

void TestAccessibleTree::menusAreInTheTreeWhileOpen()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(applicationChildren().contains(&window));

    auto *menu = new QMenu(&window);
    QAction *first = menu->addAction(QStringLiteral("Editează"));
    menu->addAction(QStringLiteral("Șterge"));
    QSignalSpy triggered(first, &QAction::triggered);
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(applicationChildren().contains(menu));
    QVERIFY(!applicationChildren().contains(nullptr));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(node->role(), QAccessible::PopupMenu);
    QAccessibleInterface *entry = entryNamed(node, QStringLiteral("Editează"));
    QVERIFY(entry);
    // Chosen through its action: it runs, and the menu closes.
    entry->actionInterface()->doAction(entry->actionInterface()->actionNames().first());
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(!applicationChildren().contains(menu));
    QVERIFY(applicationChildren().contains(&window));
}

void TestAccessibleTree::dropDownListIsChosenThroughTheTree()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Merit"), QStringLiteral("Performanță"), QStringLiteral("Socială")});
    layout->addWidget(combo);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy activated(combo, &QComboBox::activated);
    QAccessible::queryAccessibleInterface(combo)->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    QWidget *popup = nullptr;
    QTRY_VERIFY((popup = QApplication::activePopupWidget()) != nullptr);
    QVERIFY(applicationChildren().contains(popup));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(combo->view());
    QAccessibleInterface *entry = entryNamed(list, QStringLiteral("Performanță"));
    QVERIFY(entry);
    QCOMPARE(entry->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Alege"));
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Performanță"));
    // Once: the drop-down taking the entry chooses nothing more.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 1);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!applicationChildren().contains(popup));

    // "Toggle", the only action Qt gives the entry, chooses too.
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    entry = entryNamed(QAccessible::queryAccessibleInterface(combo->view()), QStringLiteral("Socială"));
    QVERIFY(entry);
    entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(activated.count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Socială"));
}

void TestAccessibleTree::decorativeMarksLeaveNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("leading symbol") << QStringLiteral("\u2637 CONTRACTE") << QStringLiteral("CONTRACTE");
    QTest::newRow("pictograph") << QStringLiteral("\U0001F4DA Bibliotecă") << QStringLiteral("Bibliotecă");
    QTest::newRow("emoji with selector") << QStringLiteral("\u270D\uFE0F  Semnătură & Ștampilă")
                                         << QStringLiteral("Semnătură & Ștampilă");
    QTest::newRow("trailing mark") << QStringLiteral("Auto-populare \u26A1") << QStringLiteral("Auto-populare");
    QTest::newRow("arrow between words stays") << QStringLiteral("01.03 \u2192 05.03") << QStringLiteral("01.03 \u2192 05.03");
    QTest::newRow("punctuation stays") << QStringLiteral("— nespecificată —") << QStringLiteral("— nespecificată —");
    QTest::newRow("plain") << QStringLiteral("Data început *") << QStringLiteral("Data început *");
    QTest::newRow("only marks") << QStringLiteral("\u22EE") << QString();
}

void TestAccessibleTree::decorativeMarksLeaveNames()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(withoutDecorativeMarks(text), read);
}


void TestAccessibleTree::labelsAreReadWithoutMarks()
{
    QWidget window;
    QLabel *label = plainLabel(QStringLiteral("\u2637 CONTRACTE"), &window);
    QCOMPARE(label->text(), QStringLiteral("\u2637 CONTRACTE"));
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), QStringLiteral("CONTRACTE"));
    QLabel *plain = plainLabel(QStringLiteral("Data început"), &window);
    QVERIFY(plain->accessibleName().isEmpty());
}

void TestAccessibleTree::marksBetweenWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readsAMark");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("separating bullet") << QStringLiteral("Licență catalog electronic, an \u2022 2400.0 RON") << true
                                       << QStringLiteral("Licență catalog electronic, an, 2400.0 RON");
    QTest::newRow("middle dot and a sign") << QStringLiteral("Management  (6 \u00B7\u26A11)") << true
                                           << QStringLiteral("Management (6, 1)");
    QTest::newRow("status dot") << QStringLiteral("\u25CF ACTIV, 4 intrebari") << true
                                << QStringLiteral("ACTIV, 4 intrebari");
    QTest::newRow("pictographs inside") << QStringLiteral("Fișă. \U0001F464 Cozma Ana \u00B7 \U0001F4C5 An 2025")
                                        << true << QStringLiteral("Fișă. Cozma Ana, An 2025");
    QTest::newRow("only a mark") << QStringLiteral("\u25A6") << true << QString();
    QTest::newRow("arrow between words") << QStringLiteral("01.03 \u2192 05.03") << false
                                         << QStringLiteral("01.03 \u2192 05.03");
    QTest::newRow("arrow leading") << QStringLiteral("\u2193 Data") << true << QStringLiteral("Data");
    QTest::newRow("words") << QStringLiteral("Biologie, 4 note, 0 absențe") << false
                           << QStringLiteral("Biologie, 4 note, 0 absențe");
    QTest::newRow("chapter pointer") << QStringLiteral("1.  \U0001F44B  Bun venit  \u203A") << true
                                     << QStringLiteral("1. Bun venit");
    QTest::newRow("check mark leading") << QStringLiteral("\u2713 Datele unității au fost actualizate") << true
                                        << QStringLiteral("Datele unității au fost actualizate");
    QTest::newRow("double pointer") << QStringLiteral("Vezi toate \u00BB") << true << QStringLiteral("Vezi toate");
    QTest::newRow("outline symbol") << QStringLiteral("\u2637 CONTRACTE") << true << QStringLiteral("CONTRACTE");
    QTest::newRow("pointer between words") << QStringLiteral("Management \u203A Registre") << false
                                           << QStringLiteral("Management \u203A Registre");
    QTest::newRow("quotation") << QStringLiteral("Câmp obligatoriu: \u00ABNume\u00BB") << false
                               << QStringLiteral("Câmp obligatoriu: \u00ABNume\u00BB");
    QTest::newRow("degrees") << QStringLiteral("Temperatura 25 \u00B0C") << false
                             << QStringLiteral("Temperatura 25 \u00B0C");
}

void TestAccessibleTree::fieldsDescribeWhatTheirNameLacks_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString hint = QStringLiteral("Descrie sugestia ta sau atașează modelul SCIM lipsă...");
    // A hint that only says the name again with dots adds nothing.
    QTest::newRow("search hint with dots") << false << QStringLiteral("Caută contract") << QStringLiteral("Caută contract...")
                                           << QString() << QStringLiteral("Caută contract") << QString();
    QTest::newRow("search hint with an ellipsis")
        << false << QStringLiteral("Caută nume, prenume, CNP") << QStringLiteral("Caută nume, prenume, CNP…") << QString()
        << QStringLiteral("Caută nume, prenume, CNP") << QString();
    // A text edit reads its hint as a line does, before any error.
    QTest::newRow("required text edit") << true << QStringLiteral("Mesaj *") << hint << QString() << QStringLiteral("Mesaj")
                                        << QStringLiteral("Câmp obligatoriu. ") + hint;
    QTest::newRow("required text edit in error")
        << true << QStringLiteral("Mesaj *") << hint << QStringLiteral("Minim 10 caractere") << QStringLiteral("Mesaj")
        << QStringLiteral("Câmp obligatoriu. ") + hint + QStringLiteral(" Eroare: Minim 10 caractere");
    QTest::newRow("required line") << false << QStringLiteral("Nume *") << QString() << QString() << QStringLiteral("Nume")
                                   << QStringLiteral("Câmp obligatoriu");
    QTest::newRow("line with a hint") << false << QStringLiteral("Email pentru răspuns")
                                      << QStringLiteral("ex. nume.prenume@exemplu.ro") << QString()
                                      << QStringLiteral("Email pentru răspuns") << QStringLiteral("ex. nume.prenume@exemplu.ro");
}

// A field's node says its caption without the required mark, says that it
// is required and what its hint asks at all times, and an error after
// them with one full stop between.
void TestAccessibleTree::fieldsDescribeWhatTheirNameLacks()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, error);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QWidget *field = nullptr;
    if (multiLine) {
        auto *edit = new QPlainTextEdit(&window);
        edit->setPlaceholderText(hint);
        field = edit;
    } else {
        auto *edit = new QLineEdit(&window);
        edit->setPlaceholderText(hint);
        field = edit;
    }
    auto *note = new QLabel(&window);
    column->addWidget(captionedField(caption, field, &window));
    column->addWidget(note);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    showFieldError(field, note, error);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->text(QAccessible::Description), description);
    // The caption above it reads without the mark too.
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->buddy() == field)
            QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), name);
    const QStringList problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A refresh button whose page F5 reloads: its tool tip shows the key to
// the pointer, the tree reads the key among its press's bindings, never in
// a description that says its name again.
void TestAccessibleTree::refreshKeyIsReadAsItsKey()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *refresh = new QToolButton(&window);
    refresh->setAccessibleName(QStringLiteral("Reîmprospătare"));
    refresh->setToolTip(QStringLiteral("Reîmprospătare (F5)"));
    column->addWidget(refresh);
    int reloads = 0;
    reloadOnF5(&window, [&reloads] { ++reloads; }, refresh);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(refresh);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Reîmprospătare"));
    QCOMPARE(node->text(QAccessible::Description), QString());
    QCOMPARE(node->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QStringLiteral("F5")});
    refresh->setFocus();
    QTest::keyClick(refresh, Qt::Key_F5);
    QCOMPARE(reloads, 1);
    const QStringList problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAccessibleTree::marksBetweenWords()
{
    QFETCH(QString, text);
    QFETCH(bool, readsAMark);
    QFETCH(QString, spoken);
    QCOMPARE(readsDecorativeMark(text), readsAMark);
    QCOMPARE(spokenWords(text), spoken);
    QVERIFY(!readsDecorativeMark(spokenWords(text)));
}

// The day cell of the calendar's grid named name, or null.
QAccessibleInterface *dayCell(QCalendarWidget *calendar, const QString &name)
{
    QWidget *grid = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
    QAccessibleInterface *table = grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
    for (int i = 0; table && i < table->childCount(); ++i)
        if (QAccessibleInterface *cell = table->child(i); cell && cell->text(QAccessible::Name) == name)
            return cell;
    return nullptr;
}

void TestAccessibleTree::aDayIsChosenThroughTheTree_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QDate>("day");
    // Shown on November's page: a day of the month, then the first days of
    // December and the last of October, which the page shows too.
    QTest::newRow("press") << QAccessibleActionInterface::pressAction() << QDate(2027, 11, 20);
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction() << QDate(2027, 11, 20);
    QTest::newRow("next month's day") << QAccessibleActionInterface::toggleAction() << QDate(2027, 12, 1);
    QTest::newRow("previous month's day") << QAccessibleActionInterface::pressAction() << QDate(2027, 10, 26);
}

void TestAccessibleTree::aDayIsChosenThroughTheTree()
{
    QFETCH(QString, action);
    QFETCH(QDate, day);
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QDate> chosen;
    pickDate(&window, QStringLiteral("Data sfârșit"), QDate(2027, 11, 14), QDate(2020, 1, 1), QDate(2030, 12, 31),
             [&chosen](const QDate &date) { chosen << date; });
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("datePicker"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    // The cell is read by its whole date, so a day of another month reads
    // as such; its action chooses it, as a click does.
    const QString name = QLocale(QLocale::Romanian, QLocale::Romania).toString(day, QStringLiteral("dddd, d MMMM yyyy"));
    QAccessibleInterface *cell = dayCell(calendar, name);
    QVERIFY2(cell, qPrintable(name));
    QCOMPARE(cell->role(), QAccessible::Cell);
    QVERIFY(!cell->state().selected);
    QVERIFY(cell->actionInterface()->actionNames().contains(action));
    cell->actionInterface()->doAction(action);
    QCOMPARE(calendar->selectedDate(), day);
    cell = dayCell(calendar, name);
    QVERIFY(cell && cell->state().selected);
    QAccessibleInterface *grid = cell->parent();
    QVERIFY(grid->text(QAccessible::Description).endsWith(name));
    // "Alege" takes that day.
    auto *choose = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QVERIFY(choose);
    QAccessible::queryAccessibleInterface(choose)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(chosen, QList<QDate>{day});
}

void TestAccessibleTree::calendarCaptionsAreNoDays()
{
    QWidget window;
    window.resize(600, 500);
    auto *calendar = new QCalendarWidget(&window);
    calendar->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(QDate(2026, 12, 14));
    calendar->resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *days = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    // A weekday row and a week-number column around the days.
    QCOMPARE(table->columnCount(), 8);
    QAccessibleInterface *monday = table->cellAt(0, 1);
    QCOMPARE(monday->role(), QAccessible::ColumnHeader);
    QCOMPARE(monday->text(QAccessible::Name), QStringLiteral("luni"));
    QVERIFY(!monday->actionInterface() || monday->actionInterface()->actionNames().isEmpty());
    QAccessibleInterface *week = table->cellAt(1, 0);
    QCOMPARE(week->role(), QAccessible::RowHeader);
    QVERIFY(week->text(QAccessible::Name).startsWith(QStringLiteral("Săptămâna ")));
    QVERIFY(!week->actionInterface() || week->actionInterface()->actionNames().isEmpty());
    // A click still chooses the day under the pointer.
    QAccessibleInterface *twentieth = dayCell(calendar, QStringLiteral("duminică, 20 decembrie 2026"));
    QVERIFY(twentieth);
    const QRect global = twentieth->rect();
    auto *view = static_cast<QAbstractItemView *>(days);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->viewport()->mapFromGlobal(global.center()));
    QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 20));
    QVERIFY(twentieth->state().selected);
}

// A screen reader hears which day is today, as the ring shows it; the
// day's name stays its date alone, and other days say nothing more.
void TestAccessibleTree::calendarTellsWhichDayIsToday()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QDate today = QDate::currentDate();
    // Another day chosen, so today carries only its ring.
    const QDate other = today.day() > 15 ? today.addDays(-3) : today.addDays(3);
    pickDate(&window, QStringLiteral("Data"), other, today.addYears(-1), today.addYears(1), [](const QDate &) {});
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("datePicker"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    const QLocale ro(QLocale::Romanian, QLocale::Romania);
    QAccessibleInterface *todayCell = dayCell(calendar, ro.toString(today, QStringLiteral("dddd, d MMMM yyyy")));
    QVERIFY(todayCell);
    QCOMPARE(todayCell->text(QAccessible::Description), QStringLiteral("astăzi"));
    QAccessibleInterface *otherCell = dayCell(calendar, ro.toString(other, QStringLiteral("dddd, d MMMM yyyy")));
    QVERIFY(otherCell);
    QVERIFY(otherCell->state().selected);
    QCOMPARE(otherCell->text(QAccessible::Description), QString());
    // Chosen, today still says so.
    todayCell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(calendar->selectedDate(), today);
    todayCell = dayCell(calendar, ro.toString(today, QStringLiteral("dddd, d MMMM yyyy")));
    QVERIFY(todayCell && todayCell->state().selected);
    QCOMPARE(todayCell->text(QAccessible::Description), QStringLiteral("astăzi"));
}

// A page behind another (a stack's page, a tab not chosen) shows none of
// its rows: a list, a grid of tiles and a card list alike.
void TestAccessibleTree::rowsOfAHiddenPageAreNotShowing()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *stack = new QStackedWidget(&window);
    layout->addWidget(stack);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *list = new QListWidget(page);
    list->setAccessibleName(QStringLiteral("Listă"));
    list->addItems({QStringLiteral("Unu"), QStringLiteral("Doi")});
    column->addWidget(list);
    auto *tiles = new TileGrid(page);
    tiles->setAccessibleName(QStringLiteral("Clase"));
    auto *tileModel = new QStandardItemModel(tiles);
    tileModel->appendRow(new QStandardItem(QStringLiteral("5A")));
    tileModel->appendRow(new QStandardItem(QStringLiteral("7B")));
    tiles->setModel(tileModel);
    column->addWidget(tiles);
    auto *cards = new CardListView(QStringLiteral("cards"), page);
    cards->setAccessibleName(QStringLiteral("Carduri"));
    cards->setCards(new NamedCards(cards), new PlainCards(CardDelegate::Metrics{}, cards), true);
    column->addWidget(cards);
    stack->addWidget(page);
    auto *other = new QLabel(QStringLiteral("Forum"));
    stack->addWidget(other);
    window.resize(600, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto showing = [](QWidget *view) {
        QStringList names;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(view);
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *row = node->child(i); row && !row->object() && !row->state().invisible)
                names << row->text(QAccessible::Name);
        return names;
    };
    QCOMPARE(showing(list), (QStringList{QStringLiteral("Unu"), QStringLiteral("Doi")}));
    QCOMPARE(showing(tiles).size(), 2);
    QCOMPARE(showing(cards).size(), 3);
    stack->setCurrentWidget(other);
    QVERIFY(!list->isVisible());
    QCOMPARE(showing(list), QStringList());
    QCOMPARE(showing(tiles), QStringList());
    QCOMPARE(showing(cards), QStringList());
    QCOMPARE(testing::accessibilityProblems(&window), QStringList());
}

void TestAccessibleTree::wordsPaintedOnARowAreReadByIt_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("unread"); // the words the walker finds unread, "" for none
    QTest::newRow("the row's own words") << QString() << QString();
    QTest::newRow("a mark after them") << QStringLiteral(" \u2022") << QString();
    QTest::newRow("a word the row does not read") << QStringLiteral(" Restanță") << QStringLiteral("Card 1 Restanță");
}

// The walker reads what a row paints and names words the row does not read
// out, marks aside.
void TestAccessibleTree::wordsPaintedOnARowAreReadByIt()
{
    QFETCH(QString, extra);
    QFETCH(QString, unread);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *cards = new CardListView(QStringLiteral("carduri"), &window);
    cards->setAccessibleName(QStringLiteral("Carduri"));
    cards->setCards(new NamedCards(cards), new WordedCards(extra, cards), true);
    column->addWidget(cards);
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList painted;
    for (const QString &problem : testing::accessibilityProblems(&window))
        if (problem.contains(QStringLiteral(" paints ")))
            painted << problem;
    if (unread.isEmpty()) {
        QVERIFY2(painted.isEmpty(), qPrintable(painted.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(!painted.isEmpty(), "no painted word found unread");
        QVERIFY2(painted.first().contains(QStringLiteral("row 0 paints \"") + unread + QLatin1Char('"')),
                 qPrintable(painted.first()));
    }
}

// A drop-down's list is a child of the drop-down in the tree; closed (never
// opened, or opened and closed again) neither it nor its entries show.
void TestAccessibleTree::closedDropDownListIsNotShowing()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Merit"), QStringLiteral("Performanță")});
    combo->setAccessibleName(QStringLiteral("Tip bursă"));
    layout->addWidget(combo);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto listOf = [combo]() -> QAccessibleInterface * {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(combo);
        for (int i = 0; node && i < node->childCount(); ++i)
            if (QAccessibleInterface *child = node->child(i); child && child->object() == combo->view())
                return child;
        return nullptr;
    };
    const auto showing = [&]() {
        QAccessibleInterface *list = listOf();
        if (!list)
            return QStringLiteral("no list");
        QString seen = list->state().invisible ? QString() : QStringLiteral("list ");
        for (int i = 0; i < list->childCount(); ++i)
            if (!list->child(i)->state().invisible)
                seen += list->child(i)->text(QAccessible::Name) + QLatin1Char(' ');
        return seen.trimmed();
    };
    QCOMPARE(showing(), QString());
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Open, the list is the application's pop-up, and there only: the
    // drop-down lists it no more, so it is in the tree once.
    QVERIFY(!QAccessible::queryAccessibleInterface(combo->view())->state().invisible);
    QVERIFY(!listOf());
    const QStringList twice = testing::popupProblems(combo->view()).filter(QStringLiteral(" times in the tree"));
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
    combo->hidePopup();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(showing(), QString());
    // Chosen by the keyboard in the open list, then closed: neither the
    // list nor the entry it stood on keeps the focus, which is the
    // drop-down's again.
    const auto focused = [&]() {
        QStringList seen;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(combo->view());
        if (list && list->state().focused)
            seen << QStringLiteral("list");
        for (int i = 0; list && i < list->childCount(); ++i)
            if (list->child(i)->state().focused)
                seen << list->child(i)->text(QAccessible::Name);
        return seen;
    };
    combo->setFocus();
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QVERIFY(!focused().isEmpty());
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(combo->currentText(), QStringLiteral("Performanță"));
    QCOMPARE(focused(), QStringList());
    QTRY_VERIFY(QAccessible::queryAccessibleInterface(combo)->state().focused);
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(focused(), QStringList());
    QVERIFY2(testing::accessibilityProblems(&window).isEmpty(),
             qPrintable(testing::accessibilityProblems(&window).join(QLatin1Char('\n'))));
}

void TestAccessibleTree::closedDropDownEntryIsChosenThroughTheTree_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("Press") << QAccessibleActionInterface::pressAction();
}

// A reader walking the tree reaches the entries of a drop-down that was
// never opened: the action it runs on one chooses it, as in the open list.
void TestAccessibleTree::closedDropDownEntryIsChosenThroughTheTree()
{
    QFETCH(QString, action);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->setAccessibleName(QStringLiteral("Clasa"));
    combo->addItems({QStringLiteral("Clasa"), QStringLiteral("7A"), QStringLiteral("7B")});
    layout->addWidget(combo);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy activated(combo, &QComboBox::activated);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(combo);
    QAccessibleInterface *list = nullptr;
    for (int i = 0; node && i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i); child && child->object() == combo->view())
            list = child;
    QVERIFY(list);
    QAccessibleInterface *entry = entryNamed(list, QStringLiteral("7B"));
    QVERIFY(entry && entry->actionInterface());
    QVERIFY(entry->actionInterface()->actionNames().contains(action));
    entry->actionInterface()->doAction(action);
    QTRY_COMPARE(combo->currentText(), QStringLiteral("7B"));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), 2);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestAccessibleTree::menusAreNamedForWhatTheyActOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("a row's menu") << 0 << "Acțiuni pentru nota 9 de la Matematică";
    QTest::newRow("a menu of a button") << 1 << "Semnătură și ștampilă";
    QTest::newRow("a field's edit menu") << 2 << "Editare text: Titlu contract";
    QTest::newRow("a menu of a named list") << 3 << "Acțiuni pentru Documente";
}

// Every pop-up menu is named for what it acts on (the row, the button's
// caption, the field), never only "Meniu".
void TestAccessibleTree::menusAreNamedForWhatTheyActOn()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QToolButton(&window);
    button->setText(QStringLiteral("Semnătură și ștampilă"));
    auto *field = new QLineEdit(&window);
    field->setAccessibleName(QStringLiteral("Titlu contract"));
    auto *list = new QListWidget(&window);
    list->setAccessibleName(QStringLiteral("Documente"));
    layout->addWidget(button);
    layout->addWidget(field);
    layout->addWidget(list);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStandardItemModel rows;
    auto *grade = new QStandardItem(QStringLiteral("9"));
    grade->setData(QStringLiteral("nota 9 de la Matematică"), Qt::AccessibleTextRole);
    rows.appendRow(grade);
    QMenu *menu = nullptr;
    switch (kind) {
    case 0:
        menu = new ActionMenu(rowMenuName(rows.index(0, 0)), &window);
        break;
    case 1:
        menu = new QMenu(button);
        break;
    case 2:
        menu = new QMenu(field);
        break;
    default:
        menu = new QMenu(list);
        break;
    }
    menu->addAction(QStringLiteral("Șterge"));
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), name);
    QVERIFY2(testing::popupProblems(menu).isEmpty(), qPrintable(testing::popupProblems(menu).join(QLatin1Char('\n'))));
    menu->close();
}

void TestAccessibleTree::actionsSayWhatTheyDoInRomanian_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("toggle");
    QTest::newRow("a row that opens") << 0 << "Deschide PDF";
    QTest::newRow("a row with a tick") << 1 << "Bifează";
    QTest::newRow("a ticked row") << 2 << "Debifează";
    QTest::newRow("a plain row") << 3 << "Selectează";
}

// A row's actions, as a screen reader reads their names and descriptions:
// Romanian words that say what each does ("Toggle" did not).
void TestAccessibleTree::actionsSayWhatTheyDoInRomanian()
{
    QFETCH(int, kind);
    QFETCH(QString, toggle);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget(&window);
    list->setAccessibleName(QStringLiteral("Documente"));
    auto *item = new QListWidgetItem(QStringLiteral("Adeverință.pdf"), list);
    if (kind == 1 || kind == 2) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kind == 2 ? Qt::Checked : Qt::Unchecked);
        tickOnAccessibleToggle(list);
    }
    if (kind == 0) {
        const auto always = [](const QModelIndex &index) { return index.isValid(); };
        const auto open = [](const QModelIndex &) {};
        pressOnAccessibleToggle(list, always, open);
        nameRowPress(list, QStringLiteral("Deschide PDF"), always, open);
    }
    layout->addWidget(list);
    auto *button = new QPushButton(QStringLiteral("Salvează"), &window);
    QObject::connect(button, &QPushButton::clicked, &window, [] {});
    layout->addWidget(button);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(0, 0);
    QVERIFY(row && row->actionInterface());
    QAccessibleActionInterface *actions = row->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    QCOMPARE(actions->localizedActionName(QAccessibleActionInterface::toggleAction()), toggle);
    QCOMPARE(actions->localizedActionDescription(QAccessibleActionInterface::toggleAction()), toggle);
    // Qt's own actions of a plain control read in Romanian too, a press
    // described by what the button says it does.
    QAccessibleActionInterface *press = QAccessible::queryAccessibleInterface(button)->actionInterface();
    QCOMPARE(press->localizedActionName(QAccessibleActionInterface::pressAction()), QStringLiteral("Apasă"));
    QCOMPARE(press->localizedActionDescription(QAccessibleActionInterface::pressAction()), QStringLiteral("Salvează"));
    QCOMPARE(qAccessibleLocalizedActionDescription(QAccessibleActionInterface::setFocusAction()),
             QStringLiteral("Mută cursorul aici"));
    const QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAccessibleTree::qtActionsReadRomanianNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::newRow("a button's press") << "button" << "Press" << "Apasă";
    QTest::newRow("a button's focus") << "button" << "SetFocus" << "Mută cursorul aici";
    QTest::newRow("a check box's toggle") << "check" << "Toggle" << "Comută";
    QTest::newRow("a drop-down's menu") << "combo" << "ShowMenu" << "Arată meniul";
    QTest::newRow("a spin box's step up") << "spin" << "Increase" << "Mărește";
    QTest::newRow("a spin box's step down") << "spin" << "Decrease" << "Micșorează";
    QTest::newRow("a field's focus") << "field" << "SetFocus" << "Mută cursorul aici";
}

// Qt's own actions keep their names ("Press", "Toggle": assistive
// technology acts by them) and read them in Romanian.
void TestAccessibleTree::qtActionsReadRomanianNames()
{
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, name);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *widget = nullptr;
    if (control == QLatin1String("button")) {
        auto *button = new QPushButton(QStringLiteral("Salvează"), &window);
        QObject::connect(button, &QPushButton::clicked, &window, [] {});
        widget = button;
    } else if (control == QLatin1String("check")) {
        auto *check = new QCheckBox(QStringLiteral("Doar active"), &window);
        QObject::connect(check, &QCheckBox::toggled, &window, [] {});
        widget = check;
    } else if (control == QLatin1String("combo")) {
        auto *combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("Anual"), QStringLiteral("Lunar")});
        combo->setAccessibleName(QStringLiteral("Periodicitate"));
        widget = combo;
    } else if (control == QLatin1String("spin")) {
        auto *spin = new QSpinBox(&window);
        spin->setAccessibleName(QStringLiteral("Număr de întrebări"));
        widget = spin;
    } else {
        auto *field = new QLineEdit(&window);
        field->setAccessibleName(QStringLiteral("Nume"));
        widget = field;
    }
    layout->addWidget(widget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node && node->actionInterface());
    // A spin box's steps are the AT-SPI bridge's, offered on a node with a
    // value; the others are the node's own.
    if (control == QLatin1String("spin"))
        QVERIFY(node->valueInterface());
    else
        QVERIFY2(node->actionInterface()->actionNames().contains(action),
                 qPrintable(node->actionInterface()->actionNames().join(QLatin1Char(','))));
    QCOMPARE(node->actionInterface()->localizedActionName(action), name);
    const QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAccessibleTree::aPressIsDescribedByWhatItDoes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("described");
    QTest::newRow("a tool tip") << "tip" << "Descarcă adeverința";
    QTest::newRow("an accessible description") << "description" << "Trimite cererea la secretariat";
    QTest::newRow("a date field") << "date" << "Alege data";
    QTest::newRow("its own name") << "plain" << "Adeverință";
}

// A push button's press is described by what it does: its tool tip, else
// its accessible description, else its own name, never Qt's "Rulează
// comanda"; a date field "Alege data".
void TestAccessibleTree::aPressIsDescribedByWhatItDoes()
{
    QFETCH(QString, kind);
    QFETCH(QString, described);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Adeverință"), &window);
    QObject::connect(button, &QPushButton::clicked, &window, [] {});
    if (kind == QLatin1String("tip"))
        button->setToolTip(described);
    else if (kind == QLatin1String("description"))
        button->setAccessibleDescription(described);
    else if (kind == QLatin1String("date"))
        showFieldDate(button, QStringLiteral("03.02.2001"), QDate(2001, 2, 3), QStringLiteral("Alege data"));
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
    QVERIFY(node && node->actionInterface());
    QCOMPARE(node->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Apasă"));
    QCOMPARE(node->actionInterface()->localizedActionDescription(QAccessibleActionInterface::pressAction()), described);
    // The press still runs the button's command.
    QSignalSpy clicked(button, &QPushButton::clicked);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
}

void TestAccessibleTree::progressBarsOfferNoStepping_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("description");
    QTest::newRow("work under way") << 0 << "Se încarcă anii școlari";
    QTest::newRow("a share done") << 200 << "Se încarcă anii școlari. 25%";
}

// A progress bar is read only: it answers no value, so the AT-SPI bridge
// offers no "Increase"/"Decrease" on it; a bar that counts reads its share.
void TestAccessibleTree::progressBarsOfferNoStepping()
{
    QFETCH(int, maximum);
    QFETCH(QString, description);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QProgressBar(&window);
    bar->setRange(0, maximum);
    if (maximum > 0)
        bar->setValue(maximum / 4);
    bar->setAccessibleName(QStringLiteral("Încărcare"));
    bar->setAccessibleDescription(QStringLiteral("Se încarcă anii școlari"));
    layout->addWidget(bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::ProgressBar);
    QVERIFY(!node->valueInterface());
    QVERIFY(!node->actionInterface() || node->actionInterface()->actionNames().isEmpty());
    QCOMPARE(node->text(QAccessible::Description), description);
    const QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAccessibleTree::exclusiveChoicesAreRadioButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("exclusive");
    QTest::newRow("filter chips of a group") << 0 << true;
    QTest::newRow("tool buttons of a group") << 1 << true;
    QTest::newRow("chips that exclude each other by themselves") << 2 << true;
    QTest::newRow("chips each on or off") << 3 << false;
    QTest::newRow("chips kept single by their screen") << 4 << true;
}

// Choices of which one only holds (a segment, a row of filter chips) are
// radio buttons in the tree, the chosen one checked; choosing another
// through its action runs its command. Ticks that each hold on their own
// stay check boxes.
void TestAccessibleTree::exclusiveChoicesAreRadioButtons()
{
    QFETCH(int, kind);
    QFETCH(bool, exclusive);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *group = new QButtonGroup(&window);
    group->setExclusive(kind != 3);
    QList<QAbstractButton *> buttons;
    QStringList chosen;
    for (const QString &text : {QStringLiteral("Persoană juridică"), QStringLiteral("Persoană fizică")}) {
        QAbstractButton *button = nullptr;
        if (kind == 1) {
            auto *tool = new QToolButton(&window);
            tool->setText(text);
            tool->setCheckable(true);
            button = tool;
        } else {
            button = filterChip(text, QStringLiteral("chip"), buttons.isEmpty());
            button->setParent(&window);
        }
        if (kind == 2)
            button->setAutoExclusive(true);
        else if (kind == 4)
            setAccessibleRadio(button);
        else
            group->addButton(button);
        button->setChecked(buttons.isEmpty());
        onChosen(button, &window, [&chosen, text] { chosen << text; });
        layout->addWidget(button);
        buttons << button;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(buttons.at(0));
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(buttons.at(1));
    QCOMPARE(first->role(), exclusive ? QAccessible::RadioButton : QAccessible::CheckBox);
    QCOMPARE(second->role(), exclusive ? QAccessible::RadioButton : QAccessible::CheckBox);
    QVERIFY(first->state().checked);
    QVERIFY(!second->state().checked);
    QVERIFY(second->actionInterface());
    const QString action = second->actionInterface()->actionNames().value(0);
    QVERIFY(!action.isEmpty());
    second->actionInterface()->doAction(action);
    QTRY_VERIFY(second->state().checked);
    if (kind != 4)
        QCOMPARE(first->state().checked, !exclusive);
    QCOMPARE(chosen, QStringList{QStringLiteral("Persoană fizică")});
    const QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The date picker's bar: the month button's action opens the month menu,
// named for what it does, the month shown ticked, and an entry chosen
// there shows that month; the arrows are named keyboard stops that turn
// the page; the year's spin box is named.
void TestAccessibleTree::monthAndYearAreChosenThroughTheTree()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pickDate(&window, QStringLiteral("Data PV"), QDate(2026, 12, 14), QDate(2020, 1, 1), QDate(2030, 12, 31),
             [](const QDate &) {});
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("datePicker"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    QCOMPARE(calendar->monthShown(), 12);

    // The month menu, opened through the button's action: it runs its own
    // event loop while it shows, so it is read from a timer meanwhile.
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QAccessibleInterface *monthNode = QAccessible::queryAccessibleInterface(month);
    QVERIFY(monthNode && monthNode->actionInterface());
    const QStringList monthActions = monthNode->actionInterface()->actionNames();
    QVERIFY2(!monthActions.isEmpty(), "the month button offers no action");
    QString menuName;
    QStringList ticked;
    QStringList menuProblems;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
        menuName = node->text(QAccessible::Name);
        menuProblems = testing::popupProblems(menu);
        QAccessibleInterface *march = nullptr;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *entry = node->child(i);
            if (entry->state().checked)
                ticked << entry->text(QAccessible::Name);
            if (entry->text(QAccessible::Name) == QLatin1String("martie"))
                march = entry;
        }
        if (march)
            march->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else
            menu->close();
    });
    poll.start();
    monthNode->actionInterface()->doAction(monthActions.first());
    QTRY_VERIFY2(!poll.isActive(), "the month menu did not open");
    QCOMPARE(menuName, QStringLiteral("Alege luna"));
    QCOMPARE(ticked, QStringList{QStringLiteral("decembrie")});
    QVERIFY2(menuProblems.isEmpty(), qPrintable(menuProblems.join(QLatin1Char('\n'))));
    QTRY_COMPARE(calendar->monthShown(), 3);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    // The arrows: named, keyboard stops, turning the page by their action.
    for (const auto &[name, text, shown] : {std::tuple{"qt_calendar_prevmonth", "Luna anterioară", 2},
                                            std::tuple{"qt_calendar_nextmonth", "Luna următoare", 3}}) {
        auto *arrow = calendar->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY(arrow);
        QVERIFY(arrow->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(arrow);
        QCOMPARE(node->text(QAccessible::Name), QString::fromUtf8(text));
        QVERIFY(!node->state().invisible);
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(calendar->monthShown(), shown);
    }
    // The year: its button opens a named spin box.
    auto *yearButton = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(yearButton);
    QVERIFY(yearButton->focusPolicy() & Qt::TabFocus);
    QAccessible::queryAccessibleInterface(yearButton)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    auto *year = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
    QVERIFY(year);
    QTRY_VERIFY(year->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(year)->text(QAccessible::Name), QStringLiteral("Anul"));
    dialog->reject();
}

// A date field (a QDateEdit with its calendar) offers "Alege data", which
// opens the date picker on its date; the day chosen there becomes its
// date. Its date is read as text, never as a number.
void TestAccessibleTree::aDateFieldOpensItsCalendarThroughTheTree()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *caption = new QLabel(QStringLiteral("Data start"), &window);
    auto *edit = new QDateEdit(QDate(2026, 11, 15), &window);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setDateRange(QDate(2020, 1, 1), QDate(2030, 12, 31));
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(node && node->actionInterface());
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Data start"));
    QVERIFY2(node->text(QAccessible::Value).contains(QStringLiteral("15.11.2026")), qPrintable(node->text(QAccessible::Value)));
    QVERIFY(!node->valueInterface());
    QAccessibleActionInterface *actions = node->actionInterface();
    const QString pick = actions->actionNames().value(0);
    QCOMPARE(actions->localizedActionName(pick), QStringLiteral("Alege data"));
    actions->doAction(pick);
    QDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = edit->findChild<QDialog *>(QStringLiteral("datePicker"))) && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Data start"));
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->selectedDate(), QDate(2026, 11, 15));
    QAccessibleInterface *cell = dayCell(calendar, QStringLiteral("vineri, 20 noiembrie 2026"));
    QVERIFY(cell);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    auto *choose = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QVERIFY(choose);
    QAccessible::queryAccessibleInterface(choose)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(edit->date(), QDate(2026, 11, 20));
    QVERIFY(node->text(QAccessible::Value).contains(QStringLiteral("20.11.2026")));
    const QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A page or dialog of the program asks for a day only through its date
// field (DateBox): the walker refuses Qt's date spin boxes there, whose
// date a screen reader reads only as their text and which change by
// section under the arrows. A time of day stays a time field.
void TestAccessibleTree::aScreensDateIsTheProgramsDateField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refused");
    QTest::newRow("QDateEdit") << QStringLiteral("QDateEdit") << true;
    QTest::newRow("QDateTimeEdit") << QStringLiteral("QDateTimeEdit") << true;
    QTest::newRow("QTimeEdit") << QStringLiteral("QTimeEdit") << false;
    QTest::newRow("DateBox") << QStringLiteral("DateBox") << false;
}

void TestAccessibleTree::aScreensDateIsTheProgramsDateField()
{
    QFETCH(QString, kind);
    QFETCH(bool, refused);
    FormDialog::Options options;
    options.objectName = QStringLiteral("dateHostDialog");
    options.title = QStringLiteral("Document");
    options.confirmText = QStringLiteral("Salvează");
    QWidget host;
    host.resize(600, 400);
    host.show();
    auto *dialog = new FormDialog(options, &host);
    QWidget *field = nullptr;
    if (kind == QStringLiteral("QDateEdit"))
        field = new QDateEdit(QDate(2026, 3, 14), dialog);
    else if (kind == QStringLiteral("QDateTimeEdit"))
        field = new QDateTimeEdit(QDateTime(QDate(2026, 3, 14), QTime(9, 0)), dialog);
    else if (kind == QStringLiteral("QTimeEdit"))
        field = new QTimeEdit(QTime(9, 0), dialog);
    else
        field = new DateBox(QStringLiteral("dataDocument"), QString(), QDate(2020, 1, 1), QDate(2030, 1, 1), dialog);
    if (auto *box = qobject_cast<DateBox *>(field))
        box->setDate(QDate(2026, 3, 14));
    dialog->addField(QStringLiteral("Data"), field);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QStringList problems = testing::accessibilityProblems(dialog);
    const QString all = problems.join(QLatin1Char('\n'));
    QCOMPARE(all.contains(QStringLiteral("a Qt date edit")), refused);
    if (refused)
        QVERIFY2(all.contains(kind), qPrintable(all));
    if (kind == QStringLiteral("DateBox"))
        QVERIFY2(problems.isEmpty(), qPrintable(all));
}

void TestAccessibleTree::aCaptionIsReadOnceWithItsValue_data()
{
    QTest::addColumn<bool>("marked");
    QTest::newRow("caption left out") << true;
    QTest::newRow("caption read alone too") << false;
}

// A value read with its caption ("Compartiment: Management") is the one
// node that says the caption: the caption's own label leaves the tree,
// and the walker refuses one that stays.
void TestAccessibleTree::aCaptionIsReadOnceWithItsValue()
{
    QFETCH(bool, marked);
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    QLabel *caption = plainLabel(QStringLiteral("Compartiment:"), &window);
    if (marked)
        markCaptionOfValue(caption);
    QLabel *value = captionedValueLabel(QStringLiteral("Compartiment"), QStringLiteral("Management"), &window);
    row->addWidget(caption);
    row->addWidget(value);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QAccessible::queryAccessibleInterface(value)->text(QAccessible::Name),
             QStringLiteral("Compartiment: Management"));
    QCOMPARE(bool(QAccessible::queryAccessibleInterface(caption)->state().invisible), marked);
    // Still drawn for the eye, but not listed among the window's children:
    // a reader walking them met the caption again, without its value.
    QVERIFY(caption->isVisible());
    QStringList listed;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < node->childCount(); ++i)
        listed << node->child(i)->text(QAccessible::Name);
    QCOMPARE(listed.contains(QStringLiteral("Compartiment:")), !marked);
    QVERIFY(listed.contains(QStringLiteral("Compartiment: Management")));
    const QStringList problems = testing::accessibilityProblems(&window);
    if (marked)
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    else
        QVERIFY2(problems.join(QLatin1Char('\n')).contains(QStringLiteral("read alone and again")),
                 qPrintable(problems.join(QLatin1Char('\n'))));
}

namespace {

// The names of the nodes a screen reader reaches from node down, through
// the children each node lists (the rows of a list left out).
QStringList namesListedUnder(QAccessibleInterface *node)
{
    QStringList names;
    testing::walkListed(node, [&names](QAccessibleInterface *reached) {
        names << reached->text(QAccessible::Name);
        return !(reached->object() && qobject_cast<QAbstractItemView *>(reached->object()));
    });
    return names;
}

QStringList windowsListed()
{
    QStringList names;
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; app && i < app->childCount(); ++i)
        if (QAccessibleInterface *window = app->child(i); window && window->object())
            names << window->object()->objectName();
    return names;
}

} // namespace

// The tree lists only what shows: of a stack of pages (the navigator's)
// the page on top, and no hidden widget (a busy bar, a label shown only
// while a list is empty, a button kept for later); what shows again is
// listed again.
void TestAccessibleTree::onlyWhatShowsIsListed()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *stack = new QStackedWidget(&window);
    layout->addWidget(stack);
    auto *below = new QWidget;
    auto *belowColumn = new QVBoxLayout(below);
    auto *behind = new QPushButton(QStringLiteral("Editează Disciplină"), below);
    int pressed = 0;
    connect(behind, &QPushButton::clicked, &window, [&pressed] { ++pressed; });
    belowColumn->addWidget(behind);
    stack->addWidget(below);
    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    auto *shown = new QPushButton(QStringLiteral("Adaugă"), top);
    connect(shown, &QPushButton::clicked, &window, [&pressed] { ++pressed; });
    topColumn->addWidget(shown);
    auto *empty = new QLabel(QStringLiteral("Nu s-au găsit clase"), top);
    topColumn->addWidget(empty);
    empty->hide();
    auto *busy = new QProgressBar(top);
    busy->setAccessibleName(QStringLiteral("Se trimite..."));
    topColumn->addWidget(busy);
    busy->hide();
    auto *box = new QFrame(top);
    auto *boxRow = new QHBoxLayout(box);
    auto *inBox = new QLabel(QStringLiteral("Nicio contribuție încă."), box);
    boxRow->addWidget(inBox);
    topColumn->addWidget(box);
    box->hide();
    stack->addWidget(top);
    stack->setCurrentWidget(top);
    window.resize(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&window);
    QStringList listed = namesListedUnder(root);
    QVERIFY2(listed.contains(QStringLiteral("Adaugă")), qPrintable(listed.join(QLatin1Char('|'))));
    for (const QString &hidden : {QStringLiteral("Editează Disciplină"), QStringLiteral("Nu s-au găsit clase"),
                                  QStringLiteral("Se trimite..."), QStringLiteral("Nicio contribuție încă.")})
        QVERIFY2(!listed.contains(hidden), qPrintable(hidden + QStringLiteral(" in ") + listed.join(QLatin1Char('|'))));
    QAccessibleInterface *stackNode = QAccessible::queryAccessibleInterface(stack);
    QCOMPARE(stackNode->childCount(), 1);
    QCOMPARE(stackNode->child(0)->object(), top);
    QCOMPARE(stackNode->indexOfChild(stackNode->child(0)), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(top)->parent(), stackNode);
    QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // Back to the page below, the label shown: both are listed, the page
    // left is not.
    stack->setCurrentWidget(below);
    empty->show();
    listed = namesListedUnder(root);
    QVERIFY2(listed.contains(QStringLiteral("Editează Disciplină")), qPrintable(listed.join(QLatin1Char('|'))));
    QVERIFY2(!listed.contains(QStringLiteral("Adaugă")), qPrintable(listed.join(QLatin1Char('|'))));
    stack->setCurrentWidget(top);
    QVERIFY(namesListedUnder(root).contains(QStringLiteral("Nu s-au găsit clase")));
    problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// While a modal dialog is open the application's node lists it (and what
// opens from it) but none of the windows it blocks: nothing under it is
// read or run through the tree. A dialog modal to its own window leaves
// the other windows listed. Once it closes, the window is back.
void TestAccessibleTree::aModalDialogLeavesWhatItBlocksOutOfTheTree()
{
    QWidget window;
    window.setObjectName(QStringLiteral("mainWindow"));
    auto *logout = new QPushButton(QStringLiteral("Deconectare"), &window);
    int pressed = 0;
    connect(logout, &QPushButton::clicked, &window, [&pressed] { ++pressed; });
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget other;
    other.setObjectName(QStringLiteral("otherWindow"));
    other.resize(200, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(windowsListed().contains(QStringLiteral("mainWindow")));

    FormDialog::Options options;
    options.objectName = QStringLiteral("question");
    options.title = QStringLiteral("Deconectare");
    options.confirmText = QStringLiteral("Deconectare");
    for (const Qt::WindowModality modality : {Qt::ApplicationModal, Qt::WindowModal}) {
        auto *dialog = new FormDialog(options, &window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(modality);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_COMPARE(QApplication::activeModalWidget(), dialog);
        const QStringList listed = windowsListed();
        QVERIFY2(listed.contains(QStringLiteral("question")), qPrintable(listed.join(QLatin1Char('|'))));
        QVERIFY2(!listed.contains(QStringLiteral("mainWindow")), qPrintable(listed.join(QLatin1Char('|'))));
        QCOMPARE(listed.contains(QStringLiteral("otherWindow")), modality == Qt::WindowModal);
        if (modality == Qt::ApplicationModal) {
            const QStringList problems = testing::accessibilityProblems(dialog);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        }
        // Nothing reached from the application runs the button beneath.
        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0; i < app->childCount(); ++i)
            QVERIFY(!namesListedUnder(app->child(i)).contains(QStringLiteral("Deconectare"))
                    || app->child(i)->object() == dialog);
        const QPointer<FormDialog> closing(dialog);
        dialog->close();
        QTRY_VERIFY(!closing);
        QTRY_VERIFY(windowsListed().contains(QStringLiteral("mainWindow")));
    }
    QCOMPARE(pressed, 0);
}

void TestAccessibleTree::everyActionSaysWhatItDoes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("described");
    QTest::newRow("check box") << "tick" << "Bifează";
    QTest::newRow("ticked check box") << "ticked" << "Debifează";
    QTest::newRow("radio button") << "radio" << "Alege";
    QTest::newRow("switch") << "switch" << "Activează";
    QTest::newRow("button that chooses a page") << "pageButton" << "Deschide fila";
    QTest::newRow("tab of a tab bar") << "tab" << "Deschide fila";
    QTest::newRow("menu entry") << "entry" << "Editează";
    QTest::newRow("one month of the month menu") << "choiceEntry" << "Alege";
    QTest::newRow("dialog button") << "dialogButton" << "Anulează";
    QTest::newRow("calendar arrow") << "arrow" << "Luna anterioară";
}

// Every control's action is described by what it does, never by Qt's
// "Rulează comanda" or "Schimbă starea": a toggle by what turning it does,
// a menu entry by its words (a month of an exclusive menu "Alege"), a tab
// "Deschide fila", Qt's own buttons by their words; the tree's walk finds
// no generic description left.
void TestAccessibleTree::everyActionSaysWhatItDoes()
{
    QFETCH(QString, kind);
    QFETCH(QString, described);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QAccessibleInterface *node = nullptr;
    QString action = QAccessibleActionInterface::toggleAction();
    QMenu menu(&window);
    if (kind == QLatin1String("tick") || kind == QLatin1String("ticked")) {
        auto *box = new QCheckBox(QStringLiteral("Memorează credențialele"), &window);
        box->setChecked(kind == QLatin1String("ticked"));
        layout->addWidget(box);
    } else if (kind == QLatin1String("radio")) {
        auto *first = new QRadioButton(QStringLiteral("Persoană juridică"), &window);
        auto *second = new QRadioButton(QStringLiteral("Persoană fizică"), &window);
        first->setChecked(true);
        layout->addWidget(second);
        layout->addWidget(first);
    } else if (kind == QLatin1String("switch")) {
        layout->addWidget(new ToggleSwitch(QStringLiteral("Regenerare automată"), &window));
    } else if (kind == QLatin1String("pageButton")) {
        auto *button = new QToolButton(&window);
        button->setText(QStringLiteral("Contracte"));
        button->setCheckable(true);
        setAccessiblePageTab(button);
        QObject::connect(button, &QToolButton::toggled, &window, [] {});
        layout->addWidget(button);
    } else if (kind == QLatin1String("tab")) {
        auto *tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, QStringLiteral("Detalii"));
        tabs->addTab(new QWidget, QStringLiteral("Module"));
        layout->addWidget(tabs);
        node = QAccessible::queryAccessibleInterface(tabs->tabBar())->child(1);
        action = QAccessibleActionInterface::pressAction();
    } else if (kind == QLatin1String("entry") || kind == QLatin1String("choiceEntry")) {
        auto *group = new QActionGroup(&menu);
        for (const QString &text : {QStringLiteral("Editează"), QStringLiteral("Șterge")}) {
            QAction *entry = menu.addAction(text);
            if (kind == QLatin1String("choiceEntry")) {
                entry->setCheckable(true);
                group->addAction(entry);
            }
        }
        node = QAccessible::queryAccessibleInterface(&menu)->child(0);
        action = QAccessibleActionInterface::pressAction();
        layout->addWidget(new QLabel(QStringLiteral("Meniu"), &window));
    } else if (kind == QLatin1String("dialogButton")) {
        auto *box = new QDialogButtonBox(QDialogButtonBox::Cancel, &window);
        QObject::connect(box, &QDialogButtonBox::rejected, &window, [] {});
        layout->addWidget(box);
        node = QAccessible::queryAccessibleInterface(box->button(QDialogButtonBox::Cancel));
        action = QAccessibleActionInterface::pressAction();
    } else if (kind == QLatin1String("arrow")) {
        auto *calendar = new QCalendarWidget(&window);
        calendar->setAccessibleName(QStringLiteral("Data sfârșit"));
        calendar->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
        layout->addWidget(calendar);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (kind == QLatin1String("arrow")) {
        auto *arrow = window.findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
        QVERIFY(arrow);
        node = QAccessible::queryAccessibleInterface(arrow);
        action = QAccessibleActionInterface::pressAction();
    }
    if (!node) {
        auto *button = window.findChildren<QAbstractButton *>().value(0);
        QVERIFY(button);
        node = QAccessible::queryAccessibleInterface(button);
    }
    QVERIFY(node && node->actionInterface());
    QVERIFY2(node->actionInterface()->actionNames().contains(action),
             qPrintable(node->actionInterface()->actionNames().join(QLatin1Char(','))));
    QCOMPARE(node->actionInterface()->localizedActionDescription(action), described);
    const QStringList problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A tab bar says which tab shows as a screen reader expects: every tab
// selectable, the one shown selected, and focused only while the bar holds
// the keyboard (Qt's reported the tab shown focused at all times, beside
// the field that had the keyboard); a tab chosen through the tree shows.
void TestAccessibleTree::tabsAreSelectedAndFocusedOnlyWithTheKeyboard()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *search = new QLineEdit(&window);
    search->setAccessibleName(QStringLiteral("Caută"));
    auto *tabs = new QTabWidget(&window);
    for (const QString &text : {QStringLiteral("Creare"), QStringLiteral("Bibliotecă"), QStringLiteral("Lansare")})
        tabs->addTab(new QWidget, text);
    layout->addWidget(search);
    layout->addWidget(tabs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    QVERIFY(bar);
    const auto states = [bar] {
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            const QAccessible::State state = bar->child(i)->state();
            seen << QStringLiteral("%1:%2%3%4")
                        .arg(bar->child(i)->text(QAccessible::Name))
                        .arg(state.selectable ? QStringLiteral("selectable") : QString())
                        .arg(state.selected ? QStringLiteral(",selected") : QString())
                        .arg(state.focused ? QStringLiteral(",focused") : QString());
        }
        return seen;
    };
    QCOMPARE(bar->child(1)->role(), QAccessible::PageTab);
    QCOMPARE(states(), (QStringList{QStringLiteral("Creare:selectable,selected"), QStringLiteral("Bibliotecă:selectable"),
                                   QStringLiteral("Lansare:selectable")}));
    QCOMPARE(bar->indexOfChild(bar->child(2)), 2);
    QCOMPARE(bar->child(2)->parent(), bar);
    QStringList problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    bar->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(states(), (QStringList{QStringLiteral("Creare:selectable"), QStringLiteral("Bibliotecă:selectable"),
                                   QStringLiteral("Lansare:selectable,selected")}));

    // With the keyboard on the bar, the tab shown is the one focused.
    tabs->tabBar()->setFocus();
    QTRY_VERIFY(tabs->tabBar()->hasFocus());
    QCOMPARE(states(), (QStringList{QStringLiteral("Creare:selectable"), QStringLiteral("Bibliotecă:selectable"),
                                   QStringLiteral("Lansare:selectable,selected,focused")}));
    QCOMPARE(bar->focusChild(), bar->child(2));
    problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Runs an action as the AT-SPI bridge of Qt 6.4 does: the node's own
// action when it offers it, else, for "Increase" and "Decrease", a step of
// its value: its smallest step, or a tenth of its range when it has none.
void runAsScreenReader(QAccessibleInterface *node, const QString &action)
{
    if (QAccessibleActionInterface *actions = node->actionInterface();
        actions && actions->actionNames().contains(action)) {
        actions->doAction(action);
        return;
    }
    QAccessibleValueInterface *value = node->valueInterface();
    QVERIFY2(value, qPrintable(action));
    bool ok = false;
    double step = value->minimumStepSize().toDouble(&ok);
    if (!ok || qFuzzyIsNull(step))
        step = std::ceil((value->maximumValue().toDouble() - value->minimumValue().toDouble()) / 10);
    if (action == QAccessibleActionInterface::decreaseAction())
        step = -step;
    value->setCurrentValue(value->currentValue().toDouble() + step);
}

// The date picker's year, written in its spin box "Anul": "Increase" and
// "Decrease" of the tree move it one year, as the arrow keys do (the
// bridge stepped it by a tenth of the picker's range), and it shows whole
// in the bar above the days, its text and its arrows.
void TestAccessibleTree::theYearStepsOnceAndShowsWhole()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pickDate(&window, QStringLiteral("Data PV"), QDate(2026, 12, 14), QDate(2006, 1, 1), QDate(2046, 12, 31),
             [](const QDate &) {});
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("datePicker"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    auto *yearButton = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(yearButton);
    QAccessible::queryAccessibleInterface(yearButton)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    auto *year = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
    QVERIFY(year);
    QTRY_VERIFY(year->isVisible());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(year);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Anul"));
    QCOMPARE(year->value(), 2026);
    runAsScreenReader(node, QAccessibleActionInterface::increaseAction());
    QTRY_COMPARE(year->value(), 2027);
    runAsScreenReader(node, QAccessibleActionInterface::decreaseAction());
    runAsScreenReader(node, QAccessibleActionInterface::decreaseAction());
    QTRY_COMPARE(year->value(), 2025);
    QCOMPARE(node->valueInterface()->currentValue().toInt(), 2025);

    // Drawn whole: as tall as it needs, its text's line inside its field,
    // its arrows each of a few pixels at least.
    testing::saveScreenshot(dialog, QStringLiteral("date_picker_year"));
    QVERIFY2(year->height() >= year->minimumSizeHint().height(),
             qPrintable(QStringLiteral("%1 px of %2").arg(year->height()).arg(year->minimumSizeHint().height())));
    QLineEdit *text = year->findChild<QLineEdit *>();
    QVERIFY(text);
    QVERIFY2(text->height() >= text->fontMetrics().height(),
             qPrintable(QStringLiteral("%1 px for a %2 px line").arg(text->height()).arg(text->fontMetrics().height())));
    QVERIFY(year->rect().contains(text->geometry()));
    QStyleOptionSpinBox option;
    option.initFrom(year);
    option.rect = year->rect();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = year->buttonSymbols();
    option.frame = year->hasFrame();
    const QImage shot = year->grab().toImage();
    for (const QStyle::SubControl arrow : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect drawn = year->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, year);
        QVERIFY2(drawn.height() >= 6 && drawn.width() >= 8,
                 qPrintable(QStringLiteral("an arrow of %1x%2").arg(drawn.width()).arg(drawn.height())));
        // Its chevron is drawn inside its button, not only the button's edge.
        int ink = 0;
        const QRect inside = drawn.adjusted(3, 1, -3, -1);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (const QColor c = shot.pixelColor(x, y); c.red() + c.green() + c.blue() < 600)
                    ++ink;
        QVERIFY2(ink >= 4, qPrintable(QStringLiteral("an arrow drawn with %1 dark pixels").arg(ink)));
    }
    dialog->reject();
}

// The month menu "Alege luna" opens on the month shown: ticked on screen,
// the entry the keyboard starts from (Down goes to the next month); the
// month button is a keyboard stop the tree can focus. The highlight and
// the tick are two marks: once the keyboard moves, the tick stays drawn
// beside the month shown (and its entry reads checked) while the
// highlight, and the focus the tree reports, go to the next month: to its
// entry alone, after Down as after Up, never to the menu around it too.
void TestAccessibleTree::theMonthMenuStartsAtTheMonthShown()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pickDate(&window, QStringLiteral("Data PV"), QDate(2026, 6, 14), QDate(2020, 1, 1), QDate(2030, 12, 31),
             [](const QDate &) {});
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("datePicker"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QAccessibleInterface *monthNode = QAccessible::queryAccessibleInterface(month);
    QAccessibleActionInterface *actions = monthNode->actionInterface();
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()),
             qPrintable(actions->actionNames().join(QLatin1Char(','))));
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(month->hasFocus());

    QString active;
    QString afterDown;
    int tickInk = -1;
    int plainInk = -1;
    int tickInkAfterDown = -1;
    QString entriesAfterDown;
    bool menuFocused = true;
    QString focusChild;
    QString afterUp;
    bool upFocused = false;
    QStringList focusProblems;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || !menu->activeAction())
            return;
        poll.stop();
        active = menu->activeAction()->text();
        // The ink left of the entries' words: the tick of the month shown,
        // none beside another month; measured on the menu as drawn now.
        const auto inkBeside = [menu](int monthNumber) {
            const QImage shot = menu->grab().toImage();
            QAction *entry = menu->actions().value(monthNumber - 1);
            const QRect row = menu->actionGeometry(entry);
            const QColor ground = shot.pixelColor(row.right() - 2, row.center().y());
            int ink = 0;
            for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
                for (int x = row.left() + 1; x < row.left() + 28; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                            + std::abs(c.blue() - ground.blue()) > 120)
                        ++ink;
                }
            return ink;
        };
        // With the keyboard on another month, so the highlight of the
        // active entry does not count.
        menu->setActiveAction(menu->actions().value(0));
        tickInk = inkBeside(6);
        plainInk = inkBeside(8);
        menu->setActiveAction(menu->actions().value(5));
        QTest::keyClick(menu, Qt::Key_Down);
        afterDown = menu->activeAction() ? menu->activeAction()->text() : QString();
        testing::saveScreenshot(menu, QStringLiteral("date_picker_month_menu"));
        tickInkAfterDown = inkBeside(6);
        // What the tree reads of June and July now.
        QAccessibleInterface *menuNode = QAccessible::queryAccessibleInterface(menu);
        QStringList entries;
        for (int i = 5; i < 7; ++i) {
            QAccessibleInterface *entry = menuNode->child(i);
            const QAccessible::State state = entry->state();
            entries << entry->text(QAccessible::Name) + (state.checked ? QStringLiteral(",checked") : QString())
                           + (state.focused ? QStringLiteral(",focused") : QString());
        }
        entriesAfterDown = entries.join(QLatin1Char(' '));
        // The entry alone: the menu around it reports no focus of its
        // own, and gives its entry as the node that has it.
        menuFocused = menuNode->state().focused;
        focusChild = menuNode->focusChild() ? menuNode->focusChild()->text(QAccessible::Name) : QString();
        focusProblems = testing::treeProblems(dialog) + testing::popupProblems(menu);
        QTest::keyClick(menu, Qt::Key_Up);
        afterUp = menu->activeAction() ? menu->activeAction()->text() : QString();
        menuFocused = menuFocused || menuNode->state().focused;
        upFocused = menuNode->child(5)->state().focused && !menuNode->child(6)->state().focused;
        focusProblems += testing::popupProblems(menu);
        menu->close();
    });
    poll.start();
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY2(!poll.isActive(), "the month menu did not open on an active entry");
    QCOMPARE(active, QStringLiteral("iunie"));
    QCOMPARE(afterDown, QStringLiteral("iulie"));
    QVERIFY2(tickInk > plainInk + 10, qPrintable(QStringLiteral("ink beside iunie %1, beside august %2").arg(tickInk).arg(plainInk)));
    QVERIFY2(tickInkAfterDown > plainInk + 10,
             qPrintable(QStringLiteral("after Down: ink beside iunie %1, beside august %2").arg(tickInkAfterDown).arg(plainInk)));
    QCOMPARE(entriesAfterDown, QStringLiteral("iunie,checked iulie,focused"));
    QVERIFY(!menuFocused);
    QCOMPARE(focusChild, QStringLiteral("iulie"));
    QCOMPARE(afterUp, QStringLiteral("iunie"));
    QVERIFY(upFocused);
    QVERIFY2(focusProblems.isEmpty(), qPrintable(focusProblems.join(QLatin1Char('\n'))));
    dialog->reject();
}

namespace {

// A control of a kind, made in a window of its own.
using MakeControl = std::function<QWidget *(QWidget *)>;

} // namespace

void TestAccessibleTree::focusFromTheTreeIsDrawnAsByTab_data()
{
    QTest::addColumn<MakeControl>("make");
    QTest::newRow("filled button") << MakeControl([](QWidget *w) {
        return makeFilledButton(QStringLiteral("Salvează"), w, QStringLiteral("control"));
    });
    QTest::newRow("text button") << MakeControl([](QWidget *w) {
        return makeTextButton(QStringLiteral("Renunță"), w, QStringLiteral("control"));
    });
    QTest::newRow("push button") << MakeControl([](QWidget *w) {
        auto *button = new QPushButton(QStringLiteral("Autentificare"), w);
        button->setObjectName(QStringLiteral("control"));
        return button;
    });
    QTest::newRow("check box") << MakeControl([](QWidget *w) {
        auto *box = new QCheckBox(QStringLiteral("Memorează credențialele"), w);
        box->setObjectName(QStringLiteral("control"));
        return box;
    });
    QTest::newRow("tool button") << MakeControl([](QWidget *w) {
        auto *button = new QToolButton(w);
        button->setText(QStringLiteral("Reîncarcă"));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setObjectName(QStringLiteral("control"));
        return button;
    });
}

// A control given the keyboard through the tree's focus action (a screen
// reader's "grab focus") draws the focus mark Tab draws: a sighted helper
// beside the user sees where the keyboard is. Unfocused it draws none.
void TestAccessibleTree::focusFromTheTreeIsDrawnAsByTab()
{
    QFETCH(MakeControl, make);
    // One window per way: the control after a field that holds the
    // keyboard first.
    const auto window = [&make](std::unique_ptr<QWidget> &holder) {
        holder = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(holder.get());
        auto *before = new QLineEdit(holder.get());
        before->setAccessibleName(QStringLiteral("Înainte"));
        column->addWidget(before);
        QWidget *control = make(holder.get());
        column->addWidget(control);
        holder->resize(320, 140);
        holder->show();
        holder->activateWindow();
        before->setFocus(Qt::OtherFocusReason);
        return control;
    };
    std::unique_ptr<QWidget> unfocusedWindow;
    QWidget *unfocused = window(unfocusedWindow);
    QVERIFY(QTest::qWaitForWindowActive(unfocusedWindow.get()));
    const QImage plain = unfocused->grab().toImage();
    unfocusedWindow.reset();

    std::unique_ptr<QWidget> tabWindow;
    QWidget *byTab = window(tabWindow);
    QVERIFY(QTest::qWaitForWindowActive(tabWindow.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(byTab->hasFocus());
    const QImage tabbed = byTab->grab().toImage();
    tabWindow.reset();

    std::unique_ptr<QWidget> treeWindow;
    QWidget *byTree = window(treeWindow);
    QVERIFY(QTest::qWaitForWindowActive(treeWindow.get()));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(byTree);
    QVERIFY(node && node->actionInterface());
    QVERIFY2(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()),
             qPrintable(node->actionInterface()->actionNames().join(QLatin1Char(','))));
    node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(byTree->hasFocus());
    QVERIFY(node->state().focused);
    const QImage fromTree = byTree->grab().toImage();
    testing::saveScreenshot(byTree, QStringLiteral("tree_focus_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));

    QVERIFY2(tabbed != plain, "Tab draws no focus mark on this control");
    QVERIFY2(fromTree != plain, "the focus given through the tree is not drawn");
    QVERIFY2(fromTree == tabbed, "the focus given through the tree is drawn otherwise than by Tab");
}

// The date picker as it opens: the days hold the keyboard, and the tree
// reports the focus on the day chosen only, not on the days around it, the
// calendar around them nor the dialog; no node the keyboard can stop
// on is without a name. With the month menu open, only its entry.
void TestAccessibleTree::thePickerOpensWithOneFocus()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pickDate(&window, QStringLiteral("Alegeți data"), QDate(2027, 12, 15), QDate(2020, 1, 1), QDate(2030, 12, 31),
             [](const QDate &) {});
    auto *dialog = window.findChild<QDialog *>(QStringLiteral("datePicker"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QWidget *days = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
    QTRY_VERIFY(QApplication::focusWidget() == days);
    const auto focusedNodes = [](QWidget *root) {
        QStringList focused;
        testing::walkListed(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *node) {
            if (node->state().invisible)
                return false;
            if (node->state().focused)
                focused << node->text(QAccessible::Name);
            return true;
        });
        std::sort(focused.begin(), focused.end());
        return focused;
    };
    QCOMPARE(focusedNodes(dialog), QStringList{QStringLiteral("miercuri, 15 decembrie 2027")});
    QAccessibleInterface *calendarNode = QAccessible::queryAccessibleInterface(calendar);
    QVERIFY(!calendarNode->state().focused);
    QVERIFY(!calendarNode->state().focusable);
    QString problem = testing::openingFocusProblem(dialog);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QStringList problems = testing::treeProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The month menu opened from the days: its entry alone.
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QStringList withMenu;
    QStringList menuProblems;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || !menu->activeAction())
            return;
        // Open as the window system sees it: its window holds the keyboard.
        // Closed before that, the late activation of the hidden menu would
        // take the keyboard from the dialog, which no user can do.
        if (QGuiApplication::focusWindow() != menu->windowHandle())
            return;
        poll.stop();
        withMenu = focusedNodes(dialog) + focusedNodes(menu);
        menuProblems = testing::popupProblems(menu) + testing::treeProblems(dialog);
        menu->close();
    });
    poll.start();
    QAccessible::queryAccessibleInterface(month)->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY2(!poll.isActive(), "the month menu did not open");
    QCOMPARE(withMenu, QStringList{QStringLiteral("decembrie")});
    QVERIFY2(menuProblems.isEmpty(), qPrintable(menuProblems.join(QLatin1Char('\n'))));
    // Closed, the days hold the keyboard again.
    QTRY_COMPARE(focusedNodes(dialog), QStringList{QStringLiteral("miercuri, 15 decembrie 2027")});
    dialog->reject();
}

// A switch named by the label beside it is read once: the label stays on
// screen but leaves the tree; its toggle says what it does.
void TestAccessibleTree::aSwitchIsReadOnce()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *caption = new QLabel(QStringLiteral("Forum"), &window);
    auto *box = new ToggleSwitch(QString(), &window);
    box->setAccessibleName(QStringLiteral("Forum"));
    box->setChecked(true);
    QObject::connect(box, &QCheckBox::toggled, &window, [] {});
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(caption->isVisible());
    QVERIFY(QAccessible::queryAccessibleInterface(caption)->state().invisible);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(node->role(), QAccessible::CheckBox);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Forum"));
    QVERIFY(!node->text(QAccessible::Description).contains(QStringLiteral("Forum")));
    QVERIFY(node->state().checked);
    QCOMPARE(node->actionInterface()->localizedActionDescription(QAccessibleActionInterface::toggleAction()),
             QStringLiteral("Dezactivează"));
    const QStringList problems = testing::accessibilityProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAccessibleTree::childrenReadAsTheyShow_data()
{
    // How the window is made; what its node reads, in order; the start of
    // the walker's refusal, if any.
    QTest::addColumn<QString>("made");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a column made bottom up") << "column" << QStringList{"Titlu", "Nume", "Salvat"} << QString();
    QTest::newRow("a grid made column by column")
        << "grid" << QStringList{"Nume", "Prenume", "Clasa", "Școala"} << QString();
    QTest::newRow("a status dot read after its title")
        << "dot after" << QStringList{"PO-01, Procedura", "Status: activ"} << QString();
    QTest::newRow("a status dot read before its title")
        << "dot before" << QStringList{"Status: activ", "PO-01, Procedura"}
        << "QLabel#dot in QWidget: a mark read before the text it qualifies";
    QTest::newRow("placed by hand, made bottom up")
        << "placed" << QStringList{"Salvat", "Nume", "Titlu"} << "QLineEdit#name in QWidget: the tree reads it after";
}

// A container's node lists its children as a sighted user reads them (its
// layout's order: top down, each line from its left), whatever order they
// were made in; a status dot right after the title it speaks of. The
// walker refuses a node that reads them otherwise.
void TestAccessibleTree::childrenReadAsTheyShow()
{
    QFETCH(QString, made);
    QFETCH(QStringList, read);
    QFETCH(QString, refused);
    QWidget window;
    window.resize(420, 200);
    if (made == QLatin1String("column") || made == QLatin1String("placed")) {
        auto *save = new QLabel(QStringLiteral("Salvat"), &window);
        auto *name = new QLineEdit(&window);
        name->setObjectName(QStringLiteral("name"));
        name->setAccessibleName(QStringLiteral("Nume"));
        auto *title = new QLabel(QStringLiteral("Titlu"), &window);
        if (made == QLatin1String("placed")) {
            title->setGeometry(10, 10, 200, 20);
            name->setGeometry(10, 40, 200, 30);
            save->setGeometry(10, 90, 120, 34);
        } else {
            auto *column = new QVBoxLayout(&window);
            column->addWidget(title);
            column->addWidget(name);
            column->addWidget(save);
        }
    } else if (made == QLatin1String("grid")) {
        auto *grid = new QGridLayout(&window);
        const QStringList names{"Nume", "Clasa", "Prenume", "Școala"};
        for (int i = 0; i < names.size(); ++i) {
            auto *field = new QLineEdit(&window);
            field->setAccessibleName(names.at(i));
            grid->addWidget(field, i % 2, i / 2);
        }
    } else {
        auto *row = new QHBoxLayout(&window);
        auto *dot = new QLabel(&window);
        dot->setObjectName(QStringLiteral("dot"));
        dot->setFixedSize(12, 12);
        dot->setAccessibleName(QStringLiteral("Status: activ"));
        auto *title = new QLabel(QStringLiteral("PO-01 · Procedura"), &window);
        row->addWidget(dot);
        row->addWidget(title, 1);
        if (made == QLatin1String("dot after"))
            readMarkAfter(dot, title);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&window);
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->text(QAccessible::Name);
    QCOMPARE(names, read);
    const QStringList problems = testing::accessibilityProblems(&window);
    if (refused.isEmpty())
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    else
        QVERIFY2(std::any_of(problems.cbegin(), problems.cend(), [&](const QString &p) { return p.startsWith(refused); }),
                 qPrintable(problems.join(QLatin1Char('\n'))));
}

// A scroll column deleted while a field inside it holds the keyboard: the
// keyboard leaving the field as it goes brings nothing into view in an area
// already half gone.
void TestAccessibleTree::aColumnGoesWithTheKeyboardInside()
{
    QWidget window;
    auto *outer = new QVBoxLayout(&window);
    QVBoxLayout *column = nullptr;
    QPointer<QScrollArea> scroll = makeScrollColumn(QStringLiteral("coloana"), column, QMargins(), 6);
    auto *first = new QLineEdit(scroll->widget());
    first->setAccessibleName(QStringLiteral("Primul"));
    auto *second = new QLineEdit(scroll->widget());
    second->setAccessibleName(QStringLiteral("Al doilea"));
    column->addWidget(first);
    column->addSpacing(900);
    column->addWidget(second);
    outer->addWidget(scroll);
    auto *after = new QLineEdit(&window);
    after->setAccessibleName(QStringLiteral("După"));
    outer->addWidget(after);
    window.resize(300, 200);
    QVERIFY(testing::showWithKeyboardOn(window, second, Qt::TabFocusReason));
    delete scroll.data();
    QVERIFY(scroll.isNull());
    QVERIFY(!window.findChild<QScrollArea *>());
}

namespace {

// A view of a kind with four rows ("Rândul 1" …), made in a window of its own.
using MakeView = std::function<QAbstractItemView *(QWidget *)>;

QStandardItemModel *fourRows(QObject *parent, int columns = 1)
{
    auto *model = new QStandardItemModel(parent);
    for (int row = 1; row <= 4; ++row) {
        QList<QStandardItem *> cells;
        for (int column = 1; column <= columns; ++column)
            cells << new QStandardItem(column == 1 ? QStringLiteral("Rândul %1").arg(row)
                                                   : QStringLiteral("Coloana %1 a rândului %2").arg(column).arg(row));
        model->appendRow(cells);
    }
    model->setHorizontalHeaderLabels(QStringList{QStringLiteral("Nume"), QStringLiteral("Detalii")}.mid(0, columns));
    return model;
}

} // namespace

void TestAccessibleTree::theCurrentRowAloneHoldsTheFocus_data()
{
    QTest::addColumn<MakeView>("make");
    QTest::newRow("list") << MakeView([](QWidget *w) -> QAbstractItemView * {
        auto *list = new QListView(w);
        list->setModel(fourRows(list));
        return list;
    });
    QTest::newRow("table") << MakeView([](QWidget *w) -> QAbstractItemView * {
        auto *table = new QTableView(w);
        table->setModel(fourRows(table, 2));
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        return table;
    });
    QTest::newRow("tree") << MakeView([](QWidget *w) -> QAbstractItemView * {
        auto *tree = new QTreeView(w);
        tree->setModel(fourRows(tree));
        return tree;
    });
    QTest::newRow("tree without its heading") << MakeView([](QWidget *w) -> QAbstractItemView * {
        auto *tree = new QTreeView(w);
        tree->setModel(fourRows(tree));
        tree->setHeaderHidden(true);
        return tree;
    });
    QTest::newRow("cards") << MakeView([](QWidget *w) -> QAbstractItemView * {
        auto *cards = new CardListView(QStringLiteral("cards"), w);
        cards->setCards(new NamedCards(cards), new PlainCards(CardDelegate::Metrics{}, cards), true);
        return cards;
    });
}

// A screen reader follows the one focused node: with the keyboard in a list,
// a table, a tree or a card list, the current row is that node (the list
// around it is not), and an arrow key moves it, and the focus event, to the
// next row.
void TestAccessibleTree::theCurrentRowAloneHoldsTheFocus()
{
    QFETCH(MakeView, make);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    before->setAccessibleName(QStringLiteral("Caută"));
    layout->addWidget(before);
    QAbstractItemView *view = make(&window);
    view->setAccessibleName(QStringLiteral("Rânduri"));
    layout->addWidget(view);
    window.resize(500, 500);
    QVERIFY(testing::showActive(window));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list);
    const auto focusedNodes = [&] {
        QStringList seen;
        if (list->state().focused)
            seen << QStringLiteral("the view");
        for (int i = 0; i < list->childCount(); ++i)
            if (QAccessibleInterface *row = list->child(i); row && row->state().focused)
                seen << row->text(QAccessible::Name);
        return seen;
    };
    const QString first = view->model()->index(0, 0).data().toString();
    const QString second = view->model()->index(1, 0).data().toString();

    // Without a current row the view itself holds the focus.
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    view->setCurrentIndex({});
    QCOMPARE(focusedNodes(), QStringList{QStringLiteral("the view")});

    view->setCurrentIndex(view->model()->index(0, 0));
    QCOMPARE(focusedNodes(), QStringList{first});
    QVERIFY(list->focusChild());
    QCOMPARE(list->focusChild()->text(QAccessible::Name), first);
    QStringList problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    {
        // A screen reader attached hears the focus move to that row, under
        // whatever number the view gives it (a table's and a tree's count
        // their header cells, a hidden header's too).
        testing::ScreenReader reader;
        QVERIFY(reader.attached());
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 1);
        QVERIFY(!reader.focusMoves().isEmpty());
        QCOMPARE(reader.focusMoves(), QStringList(reader.focusMoves().size(), second));
    }
    QCOMPARE(focusedNodes(), QStringList{second});
    QCOMPARE(list->focusChild()->text(QAccessible::Name), second);
    problems = testing::treeProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The keyboard elsewhere: no row of the view, nor the view, reports it.
    before->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(before->hasFocus());
    QCOMPARE(focusedNodes(), QStringList());
}

namespace {

// A date picker over window, on day, the keyboard on its days; nullptr
// when it does not come up so.
FormDialog *openDaysWithKeyboard(QWidget &window, const QDate &day, QCalendarWidget *&calendar,
                                 QAbstractItemView *&days)
{
    window.resize(600, 500);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    FormDialog *dialog =
        pickDate(&window, QStringLiteral("Alegeți data"), day, QDate(2020, 1, 1), QDate(2030, 12, 31), [](const QDate &) {});
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }))
        return nullptr;
    calendar = dialog->findChild<QCalendarWidget *>();
    days = calendar ? calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")) : nullptr;
    if (!days)
        return nullptr;
    dialog->activateWindow();
    days->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([days] { return QApplication::focusWidget() == days; }) ? dialog : nullptr;
}

} // namespace

// The date picker's focus events name the day the keyboard moved to, not
// another one counted with the day names and the week numbers.
void TestAccessibleTree::focusEventsNameTheDayMovedTo()
{
    QWidget window;
    QCalendarWidget *calendar = nullptr;
    QAbstractItemView *days = nullptr;
    FormDialog *dialog = openDaysWithKeyboard(window, QDate(2027, 12, 15), calendar, days);
    QVERIFY(dialog);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
    const QList<QPair<Qt::Key, QDate>> moves{{Qt::Key_Right, QDate(2027, 12, 16)},
                                              {Qt::Key_Down, QDate(2027, 12, 23)},
                                              {Qt::Key_Left, QDate(2027, 12, 22)},
                                              {Qt::Key_Up, QDate(2027, 12, 15)}};
    for (const auto &[key, day] : moves) {
        testing::ScreenReader reader;
        QVERIFY(reader.attached());
        QTest::keyClick(days, key);
        QCOMPARE(calendar->selectedDate(), day);
        QVERIFY(grid->focusChild());
        const QString name = grid->focusChild()->text(QAccessible::Name);
        QVERIFY2(name.contains(QString::number(day.day())), qPrintable(name));
        QVERIFY2(!reader.focusMoves().isEmpty(), "no focus event for the day moved to");
        QCOMPARE(reader.focusMoves(), QStringList(reader.focusMoves().size(), name));
    }
    dialog->reject();
}

// Crossing into another month renames the days in place: the reader is
// told the new name of the day the keyboard moves to before the move, so a
// reader that keeps names does not say the old month's day.
void TestAccessibleTree::crossingAMonthTellsTheNewDaysName()
{
    QWidget window;
    QCalendarWidget *calendar = nullptr;
    QAbstractItemView *days = nullptr;
    FormDialog *dialog = openDaysWithKeyboard(window, QDate(2027, 12, 29), calendar, days);
    QVERIFY(dialog);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
    for (const auto &[key, day] : QList<QPair<Qt::Key, QDate>>{{Qt::Key_Down, QDate(2028, 1, 5)},
                                                                {Qt::Key_Up, QDate(2027, 12, 29)}}) {
        testing::ScreenReader reader;
        QVERIFY(reader.attached());
        QTest::keyClick(days, key);
        QCOMPARE(calendar->selectedDate(), day);
        const QString name = grid->focusChild()->text(QAccessible::Name);
        QVERIFY2(name.contains(QString::number(day.year())), qPrintable(name));
        qsizetype renamed = -1;
        qsizetype focused = -1;
        const QList<testing::ToldEvent> told = reader.told();
        for (qsizetype i = 0; i < told.size(); ++i) {
            if (renamed < 0 && told.at(i).type == QAccessible::NameChanged && told.at(i).name == name)
                renamed = i;
            if (focused < 0 && told.at(i).type == QAccessible::Focus && told.at(i).name == name)
                focused = i;
        }
        QVERIFY2(focused >= 0, qPrintable(reader.focusMoves().join(QStringLiteral(", "))));
        QVERIFY2(renamed >= 0 && renamed < focused, qPrintable(QStringLiteral("%1 renamed at %2, focused at %3")
                                                                   .arg(name).arg(renamed).arg(focused)));
    }
    dialog->reject();
}

namespace {

// The names told of the grid's days, in the order told.
QStringList toldDays(const testing::ScreenReader &reader, QAccessible::Event type)
{
    QStringList names;
    for (const testing::ToldEvent &event : reader.told())
        if (event.type == type && event.role == QAccessible::Cell)
            names << event.name;
    return names;
}

// Lets the events posted by a step run (the focus told once a turn).
void letTheLoopTurn()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

void TestAccessibleTree::anArrowKeepingTheKeyboardTellsNoDay_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("arrowName");
    QTest::addColumn<int>("step");
    QTest::newRow("next") << QStringLiteral("qt_calendar_nextmonth") << QStringLiteral("Luna următoare") << 1;
    QTest::newRow("previous") << QStringLiteral("qt_calendar_prevmonth") << QStringLiteral("Luna anterioară") << -1;
}

// Space on a month's arrow turns the page and leaves the keyboard on the
// arrow: the reader hears the days' new names, and no day as the focus.
void TestAccessibleTree::anArrowKeepingTheKeyboardTellsNoDay()
{
    QFETCH(QString, arrow);
    QFETCH(QString, arrowName);
    QFETCH(int, step);
    QWidget window;
    QCalendarWidget *calendar = nullptr;
    QAbstractItemView *days = nullptr;
    FormDialog *dialog = openDaysWithKeyboard(window, QDate(2026, 12, 15), calendar, days);
    QVERIFY(dialog);
    auto *button = calendar->findChild<QToolButton *>(arrow);
    QVERIFY(button);
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    letTheLoopTurn();
    QDate page(2026, 12, 1);
    for (int press = 0; press < 2; ++press) {
        testing::ScreenReader reader;
        QVERIFY(reader.attached());
        QTest::keyClick(button, Qt::Key_Space);
        page = page.addMonths(step);
        QTRY_COMPARE(calendar->monthShown(), page.month());
        letTheLoopTurn();
        QVERIFY(button->hasFocus());
        QVERIFY2(!toldDays(reader, QAccessible::NameChanged).isEmpty(), "the days' new names were not told");
        const QStringList focused = toldDays(reader, QAccessible::Focus);
        QVERIFY2(focused.isEmpty(), qPrintable(focused.join(QStringLiteral("; "))));
        for (const QString &name : reader.focusMoves())
            QCOMPARE(name, arrowName);
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
        QAccessibleInterface *focusedDay = grid->focusChild();
        QVERIFY(!focusedDay || focusedDay == grid);
    }
    dialog->reject();
}

void TestAccessibleTree::anArrowPressedThroughTheTreeTellsTheNewDayOnce_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("next") << QStringLiteral("qt_calendar_nextmonth") << QDate(2026, 12, 31) << QDate(2027, 1, 31);
    QTest::newRow("previous") << QStringLiteral("qt_calendar_prevmonth") << QDate(2027, 1, 31) << QDate(2026, 12, 31);
}

// An arrow pressed through the tree while the keyboard is on the days:
// the keyboard goes with the day to the new page, told once, by its new
// name (never the day it leaves).
void TestAccessibleTree::anArrowPressedThroughTheTreeTellsTheNewDayOnce()
{
    QFETCH(QString, arrow);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QWidget window;
    QCalendarWidget *calendar = nullptr;
    QAbstractItemView *days = nullptr;
    FormDialog *dialog = openDaysWithKeyboard(window, from, calendar, days);
    QVERIFY(dialog);
    letTheLoopTurn();
    auto *button = calendar->findChild<QToolButton *>(arrow);
    QVERIFY(button);
    testing::ScreenReader reader;
    QVERIFY(reader.attached());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
    QVERIFY(node && node->actionInterface());
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(calendar->monthShown(), to.month());
    letTheLoopTurn();
    QTRY_COMPARE(QApplication::focusWidget(), days);
    const QString name = QLocale(QLocale::Romanian, QLocale::Romania).toString(to, QStringLiteral("dddd, d MMMM yyyy"));
    QCOMPARE(QAccessible::queryAccessibleInterface(days)->focusChild()->text(QAccessible::Name), name);
    QCOMPARE(reader.focusMoves(), QStringList{name});
    dialog->reject();
}

// The picker tells the day the keyboard starts on as the focus, once, each
// time it opens (the first time too, and never a day of the opening before).
void TestAccessibleTree::eachOpeningOfThePickerTellsItsDayOnce()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new DateBox(QStringLiteral("dataInceput"), QStringLiteral("Data început"), QDate(2020, 1, 1),
                               QDate(2030, 12, 31), &window);
    layout->addWidget(button);
    window.resize(600, 500);
    QVERIFY(testing::showActive(window));
    testing::ScreenReader reader;
    QVERIFY(reader.attached());
    for (const QDate &day : {QDate(2026, 12, 15), QDate(2027, 3, 2)}) {
        button->setDate(day);
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        letTheLoopTurn();
        reader.clear();
        QTest::keyClick(button, Qt::Key_Space);
        QDialog *picker = nullptr;
        QTRY_VERIFY((picker = window.findChild<QDialog *>(QStringLiteral("datePickerDialog"))) && picker->isVisible());
        auto *calendar = picker->findChild<QCalendarWidget *>();
        QWidget *days = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
        QTRY_COMPARE(QApplication::focusWidget(), days);
        const QString name =
            QLocale(QLocale::Romanian, QLocale::Romania).toString(day, QStringLiteral("dddd, d MMMM yyyy"));
        QTRY_VERIFY(reader.focusMoves().contains(name));
        letTheLoopTurn();
        QCOMPARE(toldDays(reader, QAccessible::Focus), QStringList{name});
        QTest::keyClick(days, Qt::Key_Escape);
        QTRY_VERIFY(!window.findChild<QDialog *>(QStringLiteral("datePickerDialog")));
    }
}

// Tab goes over the picker as it is drawn: the arrow back, the month, the
// year, the arrow on, the days, then the dialog's buttons; the keyboard
// still starts on the day.
void TestAccessibleTree::thePickerIsTabbedAsItIsDrawn()
{
    QWidget window;
    QCalendarWidget *calendar = nullptr;
    QAbstractItemView *days = nullptr;
    FormDialog *dialog = openDaysWithKeyboard(window, QDate(2026, 12, 15), calendar, days);
    QVERIFY(dialog);
    const auto part = [calendar](const char *name) { return calendar->findChild<QWidget *>(QLatin1String(name)); };
    const QList<QWidget *> expected{part("qt_calendar_prevmonth"), part("qt_calendar_monthbutton"),
                                    part("qt_calendar_yearbutton"), part("qt_calendar_nextmonth"), days};
    for (QWidget *w : expected)
        QVERIFY(w);
    QList<QWidget *> order;
    QWidget *at = days;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != at);
        at = QApplication::focusWidget();
        order << at;
        if (!calendar->isAncestorOf(at))
            break;
    }
    QVERIFY(!order.isEmpty());
    // Past the days, the dialog's own buttons.
    QVERIFY2(!calendar->isAncestorOf(order.first()), qPrintable(order.first()->objectName()));
    QWidget *first = order.first();
    order.clear();
    at = first;
    for (int i = 0; i < 12 && order.size() < expected.size(); ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != at);
        at = QApplication::focusWidget();
        if (calendar->isAncestorOf(at))
            order << at;
    }
    QCOMPARE(order, expected);
    const QStringList problems = testing::accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    dialog->reject();
}

// A drop-down's list that opens, then moves, tells the entry under the
// keyboard focused, never the list around it nor another entry.
void TestAccessibleTree::anOpenDropDownTellsItsEntryFocused()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Merit"), QStringLiteral("Performanță"), QStringLiteral("Socială")});
    combo->setCurrentIndex(1);
    layout->addWidget(combo);
    window.resize(300, 200);
    QVERIFY(testing::showActive(window));
    combo->setFocus(Qt::TabFocusReason);
    testing::ScreenReader reader;
    QVERIFY(reader.attached());
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTRY_VERIFY(combo->view()->hasFocus());
    QCoreApplication::processEvents();
    QStringList moves = reader.focusMoves();
    moves.removeAll(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name));
    QCOMPARE(moves, QStringList(moves.size(), QStringLiteral("Performanță")));
    reader.clear();
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QCOMPARE(combo->view()->currentIndex().row(), 2);
    QVERIFY2(!reader.focusMoves().isEmpty(), "no focus event for the entry moved to");
    QCOMPARE(reader.focusMoves(), QStringList(reader.focusMoves().size(), QStringLiteral("Socială")));
    combo->hidePopup();
}

// A view the keyboard enters with no current row (an empty list) is told
// focused itself.
void TestAccessibleTree::aViewWithoutCurrentRowIsToldFocused()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    before->setAccessibleName(QStringLiteral("Caută"));
    layout->addWidget(before);
    auto *list = new QListView(&window);
    list->setAccessibleName(QStringLiteral("Rânduri"));
    list->setModel(new QStandardItemModel(list));
    layout->addWidget(list);
    window.resize(300, 300);
    QVERIFY(testing::showWithKeyboardOn(window, before, Qt::TabFocusReason));
    testing::ScreenReader reader;
    QVERIFY(reader.attached());
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(reader.focusMoves(), QStringList{QStringLiteral("Rânduri")});
}

QTEST_MAIN(TestAccessibleTree)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_accessible_tree.moc"
