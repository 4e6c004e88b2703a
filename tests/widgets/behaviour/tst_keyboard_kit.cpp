// The keyboard's way through the program's shared widgets: what it reaches
// is shown, and what a pop-up or dialog takes comes back when it closes.

#include "keyboard_on.h"
#include "screen_reader.h"
#include "widgets/accessible_marks.h"
#include "widgets/controls/action_menu.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/behaviour/button_arrows.h"
#include "widgets/behaviour/dialog_backdrop.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/look.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

namespace {

// A pop-up or dialog a control opens, and how it is left.
enum class Opened { DatePicker, FormDialog, FileDialog, Menu };

// The node of the control that holds the keyboard says it is focused.
bool reportsFocus(QWidget *widget)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    return node && node->state().focused;
}

// A button whose menu opens on a press (Space, a click) and on the menu
// keys (Menu, Shift+F10), as a row's or a topic's menu does.
class MenuButton : public QPushButton {
public:
    MenuButton(bool plain, bool firstDisabled, QWidget *parent)
        : QPushButton(QStringLiteral("Meniu temă"), parent), m_plain(plain), m_firstDisabled(firstDisabled)
    {
        connect(this, &QPushButton::clicked, this, &MenuButton::openMenu);
    }

    QPointer<QMenu> menu;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            openMenu();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    void openMenu()
    {
        menu = m_plain ? new QMenu(this) : new ActionMenu(QStringLiteral("Acțiuni pentru tema Sistemul solar"), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *first = menu->addAction(QStringLiteral("Anulează fixare"));
        first->setEnabled(!m_firstDisabled);
        menu->addSeparator();
        menu->addAction(QStringLiteral("Blochează"));
        menu->addAction(QStringLiteral("Participanți"));
        menu->popup(mapToGlobal(QPoint(0, height())));
    }

    bool m_plain;
    bool m_firstDisabled;
};

// How the keyboard comes to a control.
enum class Arrival { Tab, SetFocus, TreeFocusAction };

// Whether widget lies whole inside the viewport of scroll.
bool shownIn(const QScrollArea *scroll, const QWidget *widget)
{
    const QRect at(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    return scroll->viewport()->rect().contains(at);
}

} // namespace

class TestKeyboardKit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installAccessibility(); }

    void keyboardBringsItsControlIntoView_data();
    void keyboardBringsItsControlIntoView();
    void captionComesIntoViewWithItsField_data();
    void captionComesIntoViewWithItsField();
    void keyboardOpensAMenuOnItsFirstEntry_data();
    void keyboardOpensAMenuOnItsFirstEntry();
    void menuKeysOpenAButtonsMenu_data();
    void menuKeysOpenAButtonsMenu();
    void focusedButtonShowsItsWholeLabel_data();
    void focusedButtonShowsItsWholeLabel();
    void closingGivesTheKeyboardBack_data();
    void closingGivesTheKeyboardBack();
    void closedMenuTellsTheKeyboardIsBack_data();
    void closedMenuTellsTheKeyboardIsBack();
    // Last: it installs the program's arrows on buttons for the rest.
    void arrowsGoAlongAGroupsRow_data();
    void arrowsGoAlongAGroupsRow();
};

void TestKeyboardKit::keyboardBringsItsControlIntoView_data()
{
    QTest::addColumn<bool>("column"); // makeScrollColumn, else a plain scroll area (a rail)
    QTest::addColumn<bool>("nested"); // the area inside another area
    QTest::addColumn<Arrival>("arrival");
    QTest::newRow("rail, Tab from above") << false << false << Arrival::Tab;
    QTest::newRow("rail, focus set") << false << false << Arrival::SetFocus;
    QTest::newRow("rail, tree's focus action") << false << false << Arrival::TreeFocusAction;
    QTest::newRow("column, Tab from above") << true << false << Arrival::Tab;
    QTest::newRow("column, focus set") << true << false << Arrival::SetFocus;
    QTest::newRow("rail in a page that scrolls, Tab") << false << true << Arrival::Tab;
    QTest::newRow("rail in a page that scrolls, focus set") << false << true << Arrival::SetFocus;
}

// A control scrolled out of its area (a rail's first tab, the rail scrolled
// down) is brought inside the area's viewport when the keyboard reaches it,
// however it comes: Tab from a control outside the area, a page setting the
// focus, the accessibility tree's focus action.
void TestKeyboardKit::keyboardBringsItsControlIntoView()
{
    QFETCH(bool, column);
    QFETCH(bool, nested);
    QFETCH(Arrival, arrival);

    QWidget window;
    auto *outer = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("Înapoi"), &window);
    outer->addWidget(before);
    QScrollArea *scroll = nullptr;
    QVBoxLayout *rail = nullptr;
    if (column) {
        scroll = makeScrollColumn(QStringLiteral("coloana"), rail, QMargins(), 4);
    } else {
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto *content = new QWidget;
        rail = new QVBoxLayout(content);
        scroll->setWidget(content);
    }
    scroll->setFixedHeight(150);
    auto *target = new QToolButton(scroll->widget());
    target->setText(QStringLiteral("Contracte"));
    target->setFocusPolicy(Qt::StrongFocus);
    rail->addWidget(target);
    for (int i = 0; i < 12; ++i) {
        auto *other = new QToolButton(scroll->widget());
        other->setText(QStringLiteral("Pagina %1").arg(i));
        other->setFocusPolicy(Qt::StrongFocus);
        rail->addWidget(other);
    }
    QScrollArea *page = nullptr;
    if (nested) {
        // The rail sits low in a page that scrolls too.
        page = new QScrollArea(&window);
        page->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *lines = new QVBoxLayout(content);
        lines->addSpacing(600);
        lines->addWidget(scroll);
        page->setWidget(content);
        page->setFixedHeight(200);
        outer->addWidget(page);
    } else {
        outer->addWidget(scroll);
    }
    window.resize(300, nested ? 300 : 250);
    QVERIFY(testing::showWithKeyboardOn(window, before, Qt::OtherFocusReason));
    // The rail scrolled down: its first tab above the viewport.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QVERIFY(!shownIn(scroll, target));
    if (page)
        QVERIFY(!page->viewport()->rect().intersects(
            QRect(scroll->mapTo(page->viewport(), QPoint(0, 0)), scroll->size())));

    switch (arrival) {
    case Arrival::Tab:
        QTest::keyClick(&window, Qt::Key_Tab);
        break;
    case Arrival::SetFocus:
        target->setFocus(Qt::OtherFocusReason);
        break;
    case Arrival::TreeFocusAction: {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(target);
        QVERIFY(node && node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        break;
    }
    }
    QTRY_VERIFY(target->hasFocus());
    QTRY_VERIFY2(shownIn(scroll, target), qPrintable(QString::number(target->mapTo(scroll->viewport(), QPoint()).y())));
    if (page)
        QTRY_VERIFY(page->viewport()->rect().contains(QRect(target->mapTo(page->viewport(), QPoint(0, 0)), target->size())));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(target);
    QVERIFY(node->state().focused);

}

void TestKeyboardKit::captionComesIntoViewWithItsField_data()
{
    QTest::addColumn<Arrival>("arrival");
    QTest::newRow("Shift+Tab from the field below") << Arrival::Tab;
    QTest::newRow("focus set") << Arrival::SetFocus;
    QTest::newRow("tree's focus action") << Arrival::TreeFocusAction;
}

// A form scrolled just so far that a field shows and its caption does not
// (a message above it took some of the page's height): the keyboard
// reaching the field brings its caption into view too, and, the form's
// first field, the form's heading above it.
void TestKeyboardKit::captionComesIntoViewWithItsField()
{
    QFETCH(Arrival, arrival);
    QWidget window;
    auto *outer = new QVBoxLayout(&window);
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("formular"), column, QMargins(8, 8, 8, 8), 4);
    outer->addWidget(scroll);
    auto *heading = new QLabel(QStringLiteral("Date generale"), scroll->widget());
    column->addWidget(heading);
    QLabel *caption = nullptr;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    for (int i = 0; i < 10; ++i) {
        auto *label = new QLabel(QStringLiteral("Câmpul %1 *").arg(i + 1), scroll->widget());
        auto *field = new QLineEdit(scroll->widget());
        label->setBuddy(field);
        column->addWidget(label);
        column->addWidget(field);
        if (i == 0) {
            caption = label;
            first = field;
        } else if (i == 1) {
            second = field;
        }
    }
    window.resize(300, 200);
    QVERIFY(testing::showWithKeyboardOn(window, second, Qt::OtherFocusReason));
    // Scrolled to just under the first caption: its field still shows.
    scroll->verticalScrollBar()->setValue(caption->geometry().bottom() + 1);
    QVERIFY(!scroll->viewport()->rect().intersects(QRect(caption->mapTo(scroll->viewport(), QPoint()), caption->size())));
    QVERIFY(shownIn(scroll, first));
    switch (arrival) {
    case Arrival::Tab:
        QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Arrival::SetFocus:
        first->setFocus(Qt::OtherFocusReason);
        break;
    case Arrival::TreeFocusAction: {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(first);
        QVERIFY(node && node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        break;
    }
    }
    QTRY_VERIFY(first->hasFocus());
    QTRY_VERIFY(shownIn(scroll, caption));
    QVERIFY(shownIn(scroll, first));
    QVERIFY(shownIn(scroll, heading));
    // The second field, not the first of the form, leaves the heading be.
    scroll->verticalScrollBar()->setValue(caption->geometry().bottom() + 1);
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QVERIFY(!shownIn(scroll, heading));
}

void TestKeyboardKit::keyboardOpensAMenuOnItsFirstEntry_data()
{
    QTest::addColumn<int>("key"); // 0: a click
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("plain"); // a plain QMenu, else an ActionMenu
    QTest::addColumn<bool>("firstDisabled");
    QTest::addColumn<QString>("active"); // the entry lit as it opens, none if empty
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << false << false << QStringLiteral("Anulează fixare");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << 0 << false << false << QStringLiteral("Anulează fixare");
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false << false
                               << QStringLiteral("Anulează fixare");
    QTest::newRow("plain menu, Menu key") << int(Qt::Key_Menu) << 0 << true << false << QStringLiteral("Anulează fixare");
    QTest::newRow("first entry cannot be chosen") << int(Qt::Key_Space) << 0 << false << true
                                                  << QStringLiteral("Blochează");
    QTest::newRow("a click") << 0 << 0 << false << false << QString();
}

// A menu opened from the keyboard starts on its first entry that can be
// chosen, lit, and that entry's node is the one focused (a screen reader
// says it at once); Down goes on to the next entry. Opened by the pointer,
// no entry is lit until the pointer or a key reaches one.
void TestKeyboardKit::keyboardOpensAMenuOnItsFirstEntry()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, plain);
    QFETCH(bool, firstDisabled);
    QFETCH(QString, active);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *button = new MenuButton(plain, firstDisabled, &window);
    column->addWidget(button);
    column->addStretch();
    window.resize(300, 300);
    QVERIFY(testing::showWithKeyboardOn(window, button, Qt::TabFocusReason));

    if (key)
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(button->menu && button->menu->isVisible());
    QMenu *menu = button->menu;
    QAccessibleInterface *menuNode = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(menuNode);
    const auto focusedEntries = [&] {
        QStringList focused;
        for (int i = 0; i < menuNode->childCount(); ++i)
            if (QAccessibleInterface *entry = menuNode->child(i); entry && entry->state().focused)
                focused << entry->text(QAccessible::Name);
        return focused;
    };
    if (active.isEmpty()) {
        QVERIFY(!menu->activeAction());
        QCOMPARE(focusedEntries(), QStringList());
    } else {
        QTRY_VERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), active);
        QCOMPARE(focusedEntries(), QStringList{active});
        QVERIFY(!menuNode->state().focused);
        // Down goes on from there, over the separator.
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction()->text(),
                 firstDisabled ? QStringLiteral("Participanți") : QStringLiteral("Blochează"));
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!button->menu || !button->menu->isVisible());
}

void TestKeyboardKit::menuKeysOpenAButtonsMenu_data()
{
    QTest::addColumn<QString>("button"); // push, tool: holding a menu; built: marked, building it on its press
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const QString &button : {QStringLiteral("push"), QStringLiteral("tool"), QStringLiteral("built")}) {
        QTest::addRow("%s, Menu key", qPrintable(button)) << button << int(Qt::Key_Menu) << 0;
        QTest::addRow("%s, Shift+F10", qPrintable(button)) << button << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
}

// The Menu key and Shift+F10 open the menu of the focused button that has
// one, as Space does, on its first entry: a plain Qt button holding a menu
// and a button that builds its ActionMenu when pressed ("Meniu temă").
void TestKeyboardKit::menuKeysOpenAButtonsMenu()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QPointer<QMenu> menu;
    const auto fill = [](QMenu *m) {
        m->addAction(QStringLiteral("Anulează fixare"));
        m->addSeparator();
        m->addAction(QStringLiteral("Blochează"));
    };
    QAbstractButton *opener = nullptr;
    if (button == QLatin1String("push")) {
        auto *push = new QPushButton(QStringLiteral("Meniu temă"), &window);
        menu = new QMenu(push);
        fill(menu);
        push->setMenu(menu);
        opener = push;
    } else if (button == QLatin1String("tool")) {
        auto *tool = new QToolButton(&window);
        tool->setText(QStringLiteral("Meniu temă"));
        tool->setFocusPolicy(Qt::StrongFocus);
        tool->setPopupMode(QToolButton::InstantPopup);
        menu = new QMenu(tool);
        fill(menu);
        tool->setMenu(menu);
        opener = tool;
    } else {
        auto *tool = new QToolButton(&window);
        tool->setText(QStringLiteral("Meniu temă"));
        tool->setFocusPolicy(Qt::StrongFocus);
        markOpensMenu(tool);
        connect(tool, &QToolButton::clicked, tool, [tool, &menu, fill] {
            menu = new ActionMenu(QStringLiteral("Acțiuni pentru tema Sistemul solar"), tool);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            fill(menu);
            menu->popup(tool->mapToGlobal(QPoint(0, tool->height())));
        });
        opener = tool;
    }
    column->addWidget(opener);
    column->addStretch();
    window.resize(300, 300);
    QVERIFY(testing::showWithKeyboardOn(window, opener, Qt::TabFocusReason));

    // A button holding a menu runs it in a loop of its own: the menu is
    // read, then closed, from within that loop.
    QString active;
    bool shown = false;
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, &window, [&] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (shown || !open || open != menu || !open->isVisible())
            return;
        shown = true;
        active = open->activeAction() ? open->activeAction()->text() : QString();
        open->close();
    });
    look.start();
    QTest::keyClick(opener, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(shown);
    QCOMPARE(active, QStringLiteral("Anulează fixare"));
    QTRY_VERIFY(!menu || !menu->isVisible());
}

void TestKeyboardKit::focusedButtonShowsItsWholeLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<QString>("padding");
    QTest::newRow("filled, as \"Trimite mesaj\"") << QStringLiteral("Trimite mesaj") << false
                                                  << QStringLiteral("10px 14px");
    QTest::newRow("filled, theme's padding") << QStringLiteral("Salvează") << false << QString();
    QTest::newRow("filled, tight") << QStringLiteral("Trimite mesaj") << false << QStringLiteral("4px 2px");
}

// A button as wide as its label asks keeps the whole label inside the
// room its padding leaves when the keyboard reaches it (the ring drawn
// around it takes nothing from the label), and asks for no other size.
void TestKeyboardKit::focusedButtonShowsItsWholeLabel()
{
    QFETCH(QString, text);
    QFETCH(bool, outlined);
    QFETCH(QString, padding);

    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *other = new QPushButton(QStringLiteral("Altul"), &window);
    row->addWidget(other);
    auto *button = new QPushButton(text, &window);
    ButtonLook look;
    look.fill = outlined ? AppTheme::surface : AppTheme::primary;
    if (outlined) {
        look.ink = AppTheme::primary;
        look.border = AppTheme::primary;
    }
    look.padding = padding;
    setButtonLook(button, look);
    row->addWidget(button);
    row->addStretch(1);
    window.resize(500, 120);
    QVERIFY(testing::showWithKeyboardOn(window, other, Qt::TabFocusReason));
    const QSize asked = button->sizeHint();
    QCOMPARE(button->width(), asked.width());

    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->sizeHint(), asked);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int label = button->fontMetrics().horizontalAdvance(text);
    QVERIFY2(label <= contents.width(), qPrintable(QStringLiteral("label %1 px, room %2 px of %3")
                                                       .arg(label)
                                                       .arg(contents.width())
                                                       .arg(button->width())));
}

void TestKeyboardKit::closingGivesTheKeyboardBack_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("date picker, day chosen") << Opened::DatePicker << true;
    QTest::newRow("date picker, left") << Opened::DatePicker << false;
    QTest::newRow("form dialog, saved") << Opened::FormDialog << true;
    QTest::newRow("form dialog, left") << Opened::FormDialog << false;
    QTest::newRow("file dialog, chosen") << Opened::FileDialog << true;
    QTest::newRow("file dialog, left") << Opened::FileDialog << false;
    QTest::newRow("menu, entry chosen") << Opened::Menu << true;
    QTest::newRow("menu, left") << Opened::Menu << false;
}

// A control opened from the keyboard (a date box, "Editează", "Adaugă
// fișier", a menu's button) has the keyboard again once what it opened
// closes, whether it was accepted or left: the window is the active one,
// the control holds the focus and its node says so.
void TestKeyboardKit::closingGivesTheKeyboardBack()
{
    QFETCH(Opened, opened);
    QFETCH(bool, accepted);
    DialogBackdrop::install(*qApp);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    before->setAccessibleName(QStringLiteral("Titlu"));
    column->addWidget(before);
    auto *opener = new QPushButton(QStringLiteral("Deschide"), &window);
    column->addWidget(opener);
    auto *after = new QLineEdit(&window);
    after->setAccessibleName(QStringLiteral("Descriere"));
    column->addWidget(after);
    QPointer<QWidget> shown;
    bool ran = false;
    connect(opener, &QPushButton::clicked, &window, [&] {
        switch (opened) {
        case Opened::DatePicker:
            shown = pickDate(opener, QStringLiteral("Alegeți data"), QDate(2026, 12, 15), QDate(2026, 1, 1),
                             QDate(2027, 12, 31), [&](const QDate &) { ran = true; });
            break;
        case Opened::FormDialog: {
            FormDialog::Options options;
            options.title = QStringLiteral("Editare răspuns");
            options.confirmText = QStringLiteral("Salvează");
            auto *dialog = new FormDialog(options, &window);
            dialog->addField(QStringLiteral("Conținut"), new QLineEdit(QStringLiteral("Da."), dialog));
            connect(dialog, &QDialog::accepted, &window, [&] { ran = true; });
            dialog->open();
            shown = dialog;
            break;
        }
        case Opened::FileDialog: {
            // As the program runs it: a modal dialog of the window.
            QFileDialog dialog(&window, QStringLiteral("Selectează fișier"));
            shown = &dialog;
            QTimer::singleShot(0, &dialog, [&] {
                QTRY_VERIFY(dialog.isVisible());
                static_cast<QDialog &>(dialog).done(accepted ? QDialog::Accepted : QDialog::Rejected);
            });
            ran = dialog.exec() == QDialog::Accepted;
            break;
        }
        case Opened::Menu: {
            auto *menu = new ActionMenu(QStringLiteral("Acțiuni pentru temă"), &window);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            connect(menu->addAction(QStringLiteral("Blochează")), &QAction::triggered, &window, [&] { ran = true; });
            menu->popup(opener->mapToGlobal(QPoint(0, opener->height())));
            shown = menu;
            break;
        }
        }
    });
    QVERIFY(testing::showWithKeyboardOn(window, opener, Qt::TabFocusReason));

    QTest::keyClick(opener, Qt::Key_Space);
    if (opened != Opened::FileDialog) {
        QTRY_VERIFY(shown && shown->isVisible());
        auto *dialog = qobject_cast<FormDialog *>(shown.data());
        if (dialog && accepted)
            dialog->confirmButton()->click();
        else if (dialog)
            dialog->cancelButton()->click();
        else if (accepted)
            QTest::keyClick(shown, Qt::Key_Return);
        else
            QTest::keyClick(shown, Qt::Key_Escape);
    }
    QTRY_VERIFY(!shown || !shown->isVisible());
    QCOMPARE(ran, accepted);
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), opener);
    QVERIFY(reportsFocus(opener));
    // The keys go on from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), after);
}

void TestKeyboardKit::closedMenuTellsTheKeyboardIsBack_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("openKey");
    QTest::addColumn<int>("closeKey");
    QTest::newRow("topic menu, Space, left") << false << int(Qt::Key_Space) << int(Qt::Key_Escape);
    QTest::newRow("topic menu, Menu key, left") << false << int(Qt::Key_Menu) << int(Qt::Key_Escape);
    QTest::newRow("topic menu, entry chosen") << false << int(Qt::Key_Space) << int(Qt::Key_Return);
    QTest::newRow("plain menu, Space, left") << true << int(Qt::Key_Space) << int(Qt::Key_Escape);
}

// A menu opened from its button by the keyboard and closed (left with
// Escape, or an entry chosen that moves the keyboard nowhere) gives the
// keyboard back to the button, and assistive technology is told so: a
// focus event for the button, as a move of the focus sends, so a screen
// reader leaves the closed menu and reads the button.
void TestKeyboardKit::closedMenuTellsTheKeyboardIsBack()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("Reîncarcă"), &window);
    column->addWidget(before);
    QFETCH(bool, plain);
    QFETCH(int, openKey);
    QFETCH(int, closeKey);
    auto *button = new MenuButton(plain, false, &window);
    column->addWidget(button);
    column->addStretch();
    window.resize(300, 300);
    QVERIFY(testing::showWithKeyboardOn(window, button, Qt::TabFocusReason));

    // As while a screen reader listens (Qt tells nothing otherwise).
    zentrix::testing::ScreenReader reader;
    QVERIFY(reader.attached());
    QTest::keyClick(button, Qt::Key(openKey));
    QTRY_VERIFY(button->menu && button->menu->isVisible());
    QTRY_COMPARE(QApplication::activePopupWidget(), button->menu.data());
    reader.clear();
    QTest::keyClick(button->menu, Qt::Key(closeKey));
    QTRY_VERIFY(!button->menu || !button->menu->isVisible());
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QTRY_VERIFY2(reader.focusMoves().contains(button->text()), qPrintable(reader.focusMoves().join(QStringLiteral(", "))));
}

void TestKeyboardKit::arrowsGoAlongAGroupsRow_data()
{
    QTest::addColumn<int>("chosen"); // the button chosen, drawn two pixels higher
    QTest::newRow("the first chosen") << 0;
    QTest::newRow("the last chosen") << 2;
}

// Three choices of a button group in a row, one of them standing two
// pixels higher than the others (a chosen chip drawn otherwise): Right goes
// on along the row and Left back, whichever has the keyboard first, and
// the ends stay.
void TestKeyboardKit::arrowsGoAlongAGroupsRow()
{
    QFETCH(int, chosen);
    ButtonArrows::install(*qApp);
    QWidget window;
    auto *group = new QButtonGroup(&window);
    group->setExclusive(false);
    QList<QPushButton *> buttons;
    for (const QString &text : {QStringLiteral("Evaluare"), QStringLiteral("Satisfacție"), QStringLiteral("Alt")}) {
        auto *button = new QPushButton(text, &window);
        button->setCheckable(true);
        const int i = int(buttons.size());
        button->setGeometry(10 + i * 130, i == chosen ? 8 : 10, 120, 30);
        group->addButton(button);
        buttons << button;
    }
    buttons.at(chosen)->setChecked(true);
    window.resize(420, 60);
    QVERIFY(testing::showWithKeyboardOn(window, buttons.at(chosen), Qt::TabFocusReason));
    QVERIFY(buttons.at(chosen)->y() != buttons.at((chosen + 1) % 3)->y());
    QList<QWidget *> seen{buttons.at(chosen)};
    const Qt::Key forward = chosen == 0 ? Qt::Key_Right : Qt::Key_Left;
    const Qt::Key back = chosen == 0 ? Qt::Key_Left : Qt::Key_Right;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), forward);
        seen << QApplication::focusWidget();
    }
    const QList<QWidget *> expected = chosen == 0
                                          ? QList<QWidget *>{buttons[0], buttons[1], buttons[2], buttons[2]}
                                          : QList<QWidget *>{buttons[2], buttons[1], buttons[0], buttons[0]};
    QCOMPARE(seen, expected);
    QTest::keyClick(QApplication::focusWidget(), back);
    QCOMPARE(QApplication::focusWidget(), buttons.at(1));
}

QTEST_MAIN(TestKeyboardKit)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_kit.moc"
