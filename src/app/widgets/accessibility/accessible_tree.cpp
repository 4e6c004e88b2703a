#include "widgets/accessible_marks.h"
#include "widgets/behaviour/keyboard_keeper.h"

#include "widgets/accessibility/calendar_accessible.h"
#include "widgets/accessibility/card_list_accessible.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/item_press.h"
#include "widgets/accessibility/menu_entry_accessible.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/accessibility/shown_children_accessible.h"
#include "widgets/accessibility/tab_bar_accessible.h"

#include <QAccessible>
#include <QScrollArea>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QActionGroup>
#include <QAccessibleObject>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace zentrix {

namespace {

// Every top-level window assistive technology may reach: the windows, and
// the pop-ups while they show; while a modal dialog is open, none it
// blocks.
QObjectList reachableWindows()
{
    QObjectList list;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        const Qt::WindowType type = window->type();
        if (type == Qt::Desktop)
            continue;
        if ((type == Qt::Popup || type == Qt::ToolTip) && !window->isVisible())
            continue;
        if (type == Qt::ToolTip)
            continue;
        if (QAccessibleInterface *root = window->accessibleRoot())
            if (QObject *object = root->object()) {
                if (object->isWidgetType() && modalBlocking(static_cast<QWidget *>(object)))
                    continue;
                list.append(object);
            }
    }
    return list;
}

// The application: its windows and its open pop-ups.
class ApplicationAccessible : public QAccessibleObject {
public:
    ApplicationAccessible() : QAccessibleObject(qApp) {}

    QWindow *window() const override { return nullptr; }
    int childCount() const override { return int(reachableWindows().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(reachableWindows().indexOf(child->object())) : -1;
    }
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList windows = reachableWindows();
        return index >= 0 && index < windows.size() ? QAccessible::queryAccessibleInterface(windows.at(index))
                                                    : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return QAccessible::queryAccessibleInterface(popup);
        if (QWindow *window = QGuiApplication::focusWindow())
            return window->accessibleRoot();
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QGuiApplication::applicationName();
        case QAccessible::Description:
            return QGuiApplication::applicationFilePath();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface *applicationFactory(const QString &, QObject *object)
{
    if (object && object == qApp)
        return new ApplicationAccessible;
    return nullptr;
}

// A menu entry chosen through the accessibility tree runs without the
// click that closes the menu: the menu closes when any entry runs (the
// mouse and the keyboard have closed it by then).
void closeOnTrigger(QMenu *menu)
{
    constexpr char kWatched[] = "closesOnTrigger";
    if (!menu || menu->property(kWatched).toBool())
        return;
    menu->setProperty(kWatched, true);
    QObject::connect(menu, &QMenu::triggered, menu, [menu](QAction *) {
        if (menu->isVisible())
            menu->close();
    });
}

// A menu is named for assistive technology by what it is for: its own
// name (ActionMenu's), its title, else the button that opened it, else
// the field whose edit menu it is or the widget it belongs to.
void nameMenu(QMenu *menu)
{
    if (!menu || !menu->accessibleName().isEmpty())
        return;
    QString name = spokenWords(menu->title());
    QWidget *owner = menu->parentWidget();
    if (name.isEmpty())
        if (auto *button = qobject_cast<QAbstractButton *>(owner)) {
            name = button->accessibleName();
            if (name.isEmpty())
                name = spokenWords(button->text().remove(QLatin1Char('&')));
            if (name.isEmpty())
                name = button->toolTip();
        }
    if (name.isEmpty() && owner && !qobject_cast<QAbstractButton *>(owner)) {
        const QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(owner);
        const QString ownerName = iface ? spokenWords(iface->text(QAccessible::Name)) : QString();
        const bool field = qobject_cast<QLineEdit *>(owner) || qobject_cast<QTextEdit *>(owner)
                           || qobject_cast<QPlainTextEdit *>(owner);
        if (field)
            name = ownerName.isEmpty() ? QStringLiteral("Editare text") : QStringLiteral("Editare text: ") + ownerName;
        else if (!ownerName.isEmpty())
            name = QStringLiteral("Acțiuni pentru ") + ownerName;
    }
    menu->setAccessibleName(name.isEmpty() ? QStringLiteral("Meniu") : name);
}

// An entry of a drop-down's list chosen through the accessibility tree
// ("Toggle" only selects it) is chosen as by a click: the drop-down takes
// it, tells it as activated and closes its list. The list is in the tree
// while closed too (a reader walking the tree meets its entries), so this
// holds from the moment the drop-down shows, and again for a new model.
void chooseOnToggle(QComboBox *combo)
{
    constexpr char kWatched[] = "choosesOnToggle";
    if (!combo || !combo->view() || !combo->view()->selectionModel())
        return;
    QObject *selection = combo->view()->selectionModel();
    if (combo->view()->property(kWatched).value<QObject *>() == selection)
        return;
    combo->view()->setProperty(kWatched, QVariant::fromValue(selection));
    const auto isEntry = [combo](const QModelIndex &index) {
        return index.isValid() && index.model() == combo->model() && (index.flags() & Qt::ItemIsEnabled);
    };
    const auto choose = [combo = QPointer<QComboBox>(combo)](const QModelIndex &index) {
        if (!combo)
            return;
        combo->hidePopup();
        combo->setCurrentIndex(index.row());
        Q_EMIT combo->activated(index.row());
        Q_EMIT combo->textActivated(combo->itemText(index.row()));
    };
    pressOnAccessibleToggle(combo->view(), isEntry, choose);
    nameRowPress(combo->view(), QStringLiteral("Alege"), isEntry, choose);
}

// While a view's item focus is held, Qt's moves of its current item tell
// nothing; once let go, the item the keyboard ended on is told, once (when
// the view holds the keyboard and its current item moved meanwhile).
constexpr char kItemFocusHeld[] = "zentrixItemFocusHeld";
constexpr char kItemFocusMissed[] = "zentrixItemFocusMissed";

void holdItemFocus(QAbstractItemView *view, bool hold)
{
    if (!view || view->property(kItemFocusHeld).toBool() == hold)
        return;
    view->setProperty(kItemFocusHeld, hold);
    if (hold || !view->property(kItemFocusMissed).toBool())
        return;
    view->setProperty(kItemFocusMissed, false);
    if (!QAccessible::isActive() || !view->hasFocus())
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// Tab reaching the calendar itself went on to its focus proxy, the days,
// past the bar above them: the calendar is no stop and hands the keyboard
// to no proxy of its own; the days are the stop, after the bar (the picker
// gives them the keyboard as it opens).
void keepDaysAfterTheBar(QCalendarWidget *calendar, QWidget *days)
{
    if (!days)
        return;
    if (calendar->focusProxy() == days)
        calendar->setFocusProxy(nullptr);
    calendar->setFocusPolicy(Qt::NoFocus);
    days->setFocusPolicy(Qt::StrongFocus);
}

// Qt's calendar leaves its arrows and its days unnamed for assistive
// technology.
void nameCalendarParts(QCalendarWidget *calendar)
{
    if (!calendar)
        return;
    auto *days = calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    const QList<QPair<const char *, QString>> parts{{"qt_calendar_calendarview", QStringLiteral("Zilele lunii")},
                                                    {"qt_calendar_prevmonth", QStringLiteral("Luna anterioară")},
                                                    {"qt_calendar_nextmonth", QStringLiteral("Luna următoare")}};
    for (const auto &[name, text] : parts) {
        auto *part = calendar->findChild<QWidget *>(QLatin1String(name));
        if (!part)
            continue;
        if (part->accessibleName().isEmpty())
            part->setAccessibleName(text);
        // The arrows tell the pointer what they do, too.
        if (part->toolTip().isEmpty() && qobject_cast<QAbstractButton *>(part))
            part->setToolTip(text);
    }
    // The bar above the days: the arrows, the month and the year are
    // stops of the keyboard too (Qt leaves them to the pointer).
    for (const char *name : {"qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton",
                             "qt_calendar_nextmonth"})
        if (auto *button = calendar->findChild<QToolButton *>(QLatin1String(name)))
            button->setFocusPolicy(Qt::TabFocus);
    // Tab goes over them as they are drawn, ◄ month year ►, then to the
    // days below them (Qt's chain has the days first, then the arrows side
    // by side); the tree reads them in the same order.
    const QStringList drawn{QStringLiteral("qt_calendar_prevmonth"), QStringLiteral("qt_calendar_monthbutton"),
                            QStringLiteral("qt_calendar_yearedit"), QStringLiteral("qt_calendar_yearbutton"),
                            QStringLiteral("qt_calendar_nextmonth"), QStringLiteral("qt_calendar_calendarview")};
    QWidget *before = nullptr;
    for (const QString &name : drawn) {
        QWidget *part = calendar->findChild<QWidget *>(name);
        if (!part)
            continue;
        if (before)
            QWidget::setTabOrder(before, part);
        // Raised in turn, each is listed after the one before it.
        part->raise();
        before = part;
    }
    keepDaysAfterTheBar(calendar, days);
    // The year is written in a spin box that shows in the year's place.
    if (auto *year = calendar->findChild<QAbstractSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
        year && year->accessibleName().isEmpty())
        year->setAccessibleName(QStringLiteral("Anul"));
    if (auto *year = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        year && year->accessibleDescription().isEmpty())
        year->setAccessibleDescription(QStringLiteral("Schimbă anul"));
    // What the days tell as the page turns is wired once.
    if (days && !days->property("zentrixPageTurnTold").toBool()) {
        days->setProperty("zentrixPageTurnTold", true);
        // Turning the page renames the days in place: a reader that keeps
        // the names it has read is told each day's new name, before it is
        // told the keyboard moved to one of them (Qt tells nothing of it).
        QObject::connect(calendar, &QCalendarWidget::currentPageChanged, days, [days] {
            if (!QAccessible::isActive())
                return;
            QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
            for (int i = 0; grid && i < grid->childCount(); ++i) {
                if (QAccessibleInterface *day = grid->child(i)) {
                    QAccessibleEvent renamed(day, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&renamed);
                }
            }
        });
        // An arrow turns the page in two steps: Qt puts the keyboard's day
        // on the day chosen when the new page shows it, then on the day a
        // month on from the one it was on. With the keyboard on the days,
        // each step told the focus (the day left, then the day reached):
        // the days' focus is held while the arrow's press runs, and the day
        // reached told once.
        for (const char *name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
            auto *arrow = calendar->findChild<QAbstractButton *>(QLatin1String(name));
            if (!arrow)
                continue;
            // Released comes right before clicked, in the same press.
            QObject::connect(arrow, &QAbstractButton::released, days, [days] {
                holdItemFocus(days, true);
                QTimer::singleShot(0, days, [days] { holdItemFocus(days, false); });
            });
            QObject::connect(arrow, &QAbstractButton::clicked, days, [days] { holdItemFocus(days, false); });
        }
    }
    // The month button shows the month; its menu chooses another, the
    // month shown ticked.
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QMenu *months = month ? month->menu() : nullptr;
    if (!months || months->property("monthsTicked").toBool())
        return;
    months->setProperty("monthsTicked", true);
    month->setAccessibleDescription(QStringLiteral("Alege luna"));
    months->setAccessibleName(QStringLiteral("Alege luna"));
    auto *group = new QActionGroup(months);
    group->setExclusive(true);
    for (QAction *action : months->actions()) {
        action->setCheckable(true);
        group->addAction(action);
    }
    const auto tick = [calendar = QPointer<QCalendarWidget>(calendar), months] {
        if (!calendar)
            return;
        for (QAction *action : months->actions())
            action->setChecked(action->data().toInt() == calendar->monthShown());
    };
    tick();
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, months, tick);
    // The menu opens on the month shown: highlighted, the entry the
    // keyboard starts from (Down goes to the next month, not to January).
    QObject::connect(months, &QMenu::aboutToShow, months, [months] {
        QTimer::singleShot(0, months, [months] {
            for (QAction *action : months->actions())
                if (action->isChecked() && months->isVisible())
                    months->setActiveAction(action);
        });
    });
}

// Return in a calendar's year field ("Anul") takes the year typed: the
// day chosen moves to the same day of that year (the last of its month when
// the year has no such day, kept in the calendar's range) and the keyboard
// goes back to the days. Qt's field only turns the page and lets the key go
// on to the dialog, whose default button then closed the picker with the
// old year.
class YearOnReturn : public QObject {
public:
    YearOnReturn(QCalendarWidget *calendar, QSpinBox *year) : QObject(year), m_calendar(calendar), m_year(year)
    {
        year->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_year || event->type() != QEvent::KeyPress || !m_calendar)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        m_year->interpretText();
        const QDate chosen = m_calendar->selectedDate();
        const int typed = m_year->value();
        QDate day(typed, chosen.month(), 1);
        day = day.addDays(std::min(chosen.day(), day.daysInMonth()) - 1);
        m_calendar->setSelectedDate(std::clamp(day, m_calendar->minimumDate(), m_calendar->maximumDate()));
        // Leaving the field closes it, as a click beside it does.
        if (auto *days = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
            days->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QPointer<QCalendarWidget> m_calendar;
    QSpinBox *m_year;
};

void keepYearOnReturn(QCalendarWidget *calendar)
{
    constexpr char kWatched[] = "keepsYearOnReturn";
    auto *year = calendar ? calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit")) : nullptr;
    if (!year || year->property(kWatched).toBool())
        return;
    year->setProperty(kWatched, true);
    new YearOnReturn(calendar, year);
}

// The button a line edit draws for its clear action (and for an action
// added without a text) is named by its action, the clear one "Golește".
void nameFieldButton(QWidget *widget)
{
    auto *button = qobject_cast<QToolButton *>(widget);
    if (!button || !button->accessibleName().isEmpty()
        || QLatin1String(button->metaObject()->className()) != QLatin1String("QLineEditIconButton"))
        return;
    QAction *action = button->defaultAction();
    if (!action)
        return;
    QString name = action->text().isEmpty() ? action->toolTip() : action->text();
    if (name.isEmpty() && action->objectName() == QLatin1String("_q_qlineeditclearaction"))
        name = QStringLiteral("Golește");
    if (!name.isEmpty())
        button->setAccessibleName(name);
}

// A page shown in a stack (a tab's page, a loading view's content, a
// screen's next step) while the keyboard was on the page before it: Qt
// hands the keyboard to the new page's first stop, or, when the page has
// none, to the page itself, a container without a name where a screen
// reader says nothing and keys are lost; a loading view that held the
// keyboard so keeps it when its content comes. The keyboard goes to the
// shown page's first stop instead, or else, in a tab widget, to the tab
// just chosen.
void keepKeyboardOnShownPage(QStackedWidget *stack)
{
    static const char *const kWatched = "zentrixKeyboardOnShownPage";
    if (!stack || stack->property(kWatched).toBool())
        return;
    stack->setProperty(kWatched, true);
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, [stack](int index) {
        QWidget *page = stack->widget(index);
        QWidget *focused = QApplication::focusWidget();
        if (!page || !focused)
            return;
        const bool onContainer = focused == stack || focused == page
                                 || (page->isAncestorOf(focused) && focused->focusPolicy() == Qt::NoFocus);
        if (!onContainer)
            return;
        for (QWidget *next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
            if (!page->isAncestorOf(next))
                break;
            if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !next->focusProxy() && next->isVisible()
                && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
    });
}

// A scroll area that holds a page or a form is no keyboard stop of its
// own: Tab goes from the control before it to the first one inside it (Qt
// made the frame a stop, an unnamed node where a first Tab or a dialog's
// opening left the keyboard and the next letters were lost). One that
// must take the keyboard carries a name (the help's "Capitolele
// ghidului").
void passKeyboardThrough(QScrollArea *area)
{
    if (area && area->accessibleName().isEmpty())
        area->setFocusPolicy(Qt::NoFocus);
}

// Whether the last press the program had came from the keyboard (a key)
// rather than from the pointer (a button or a touch).
bool g_keyboardLast = false;

void notePress(QEvent::Type type)
{
    if (type == QEvent::KeyPress)
        g_keyboardLast = true;
    else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
             || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin)
        g_keyboardLast = false;
}

// A menu the keyboard opens (Space or Return on its button, the Menu key,
// Shift+F10) starts on its first entry that can be chosen, as desktop menus
// do (a menu of choices, on its chosen one): the entry is lit and is the
// focus a screen reader announces. One the pointer opens starts on none,
// and one opened on a given entry keeps it.
void startOnFirstEntry(QMenu *menu)
{
    if (!menu || !g_keyboardLast || menu->activeAction())
        return;
    const QList<QAction *> entries = menu->actions();
    const auto choosable = [](const QAction *entry) {
        return entry->isVisible() && entry->isEnabled() && !entry->isSeparator();
    };
    auto first = std::find_if(entries.begin(), entries.end(),
                              [&](const QAction *entry) {
                                  return choosable(entry) && entry->isChecked() && entry->actionGroup()
                                         && entry->actionGroup()->isExclusive();
                              });
    if (first == entries.end())
        first = std::find_if(entries.begin(), entries.end(), choosable);
    if (first == entries.end())
        return;
    menu->setActiveAction(*first);
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(menu, QAccessible::Focus);
        focus.setChild(int(first - entries.begin()));
        QAccessible::updateAccessibility(&focus);
    }
}

constexpr const char *kOpensMenu = "zentrixOpensMenu";

// The Menu key or Shift+F10 on a button that opens a menu opens it, as
// Space does: a button holding a menu shows it, one marked as building it
// on its press is pressed. Answers whether the key was taken.
bool openMenuFromKey(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || event->type() != QEvent::KeyPress || !button->isEnabled() || !button->hasFocus())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
                         || (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!menuKey || key->isAutoRepeat())
        return false;
    QPointer<QAbstractButton> guard(button);
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu()) {
        QTimer::singleShot(0, push, [guard] {
            if (auto *shown = qobject_cast<QPushButton *>(guard.data()))
                shown->showMenu();
        });
    } else if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->menu()) {
        QTimer::singleShot(0, tool, [guard] {
            if (auto *shown = qobject_cast<QToolButton *>(guard.data()))
                shown->showMenu();
        });
    } else if (button->property(kOpensMenu).toBool()) {
        QTimer::singleShot(0, button, [guard] {
            if (guard)
                guard->click();
        });
    } else {
        return false;
    }
    event->accept();
    return true;
}

// Tells assistive technology that a pop-up joined or left the
// application's children, so a reader that keeps a copy of the tree sees it.
class PopupWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        notePress(type);
        if (openMenuFromKey(watched, event))
            return true;
        if (type == QEvent::Polish) {
            passKeyboardThrough(qobject_cast<QScrollArea *>(watched));
            keepKeyboardOnShownPage(qobject_cast<QStackedWidget *>(watched));
        }
        if (type == QEvent::Show) {
            nameCalendarParts(qobject_cast<QCalendarWidget *>(watched));
            keepYearOnReturn(qobject_cast<QCalendarWidget *>(watched));
            if (watched->isWidgetType())
                nameFieldButton(static_cast<QWidget *>(watched));
            chooseOnToggle(qobject_cast<QComboBox *>(watched));
        }
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->windowType() == Qt::Popup) {
                if (type == QEvent::Show) {
                    closeOnTrigger(qobject_cast<QMenu *>(widget));
                    nameMenu(qobject_cast<QMenu *>(widget));
                    startOnFirstEntry(qobject_cast<QMenu *>(widget));
                    chooseOnToggle(qobject_cast<QComboBox *>(widget->parentWidget()));
                    noteKeyboardUnder(qobject_cast<QMenu *>(widget));
                } else {
                    tellKeyboardBack(qobject_cast<QMenu *>(widget));
                }
                if (QAccessible::isActive()) {
                    QAccessibleEvent changed(widget, type == QEvent::Show ? QAccessible::ObjectCreated
                                                                          : QAccessible::ObjectDestroyed);
                    QAccessible::updateAccessibility(&changed);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The control that held the keyboard when menu opened.
    void noteKeyboardUnder(QMenu *menu)
    {
        if (!menu)
            return;
        QWidget *under = QApplication::focusWidget();
        if (under && (under == menu || menu->isAncestorOf(under)))
            under = nullptr;
        m_keyboardUnder.insert(menu, under);
    }

    // Once the last menu closed, the control under it has the keyboard
    // again: Qt gives it back without moving the focus, so nothing tells
    // a screen reader, which stays on the closed entry. Tell it here, as a
    // focus change would, when the keyboard came back to the control that
    // held it (a control the menu's entry moved it to was told by Qt).
    void tellKeyboardBack(QMenu *menu)
    {
        if (!menu)
            return;
        const QPointer<QWidget> under = m_keyboardUnder.take(menu);
        if (!under)
            return;
        QTimer::singleShot(0, under, [under] {
            if (!under || QApplication::activePopupWidget() || QApplication::focusWidget() != under)
                return;
            QAccessibleEvent focus(under, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        });
    }

    QHash<QMenu *, QPointer<QWidget>> m_keyboardUnder;
};

// Qt's views announce the item the keyboard moves to by a child number
// that counts their header cells (and a hidden header's), while the nodes
// the program gives its views number their children as they are shown: a
// reader following that number lands on another day, another row, or on
// the list itself. The focus goes to the node that holds it instead: the
// view's node for its current item. A list of suggestions holds no focus
// (its field keeps the keyboard): the suggestion the arrows light is told
// as selected, and the field stays the focus.
QAccessible::UpdateHandler g_forwardUpdate = nullptr;

// The node the platform was told last holds the focus, while the events of
// the same turn of the event loop run (see tellsFocusAgain).
struct FocusTold {
    QAccessible::Id node = 0;
    const QObject *object = nullptr;
    bool forgetting = false;
};

FocusTold &focusTold()
{
    static FocusTold told;
    return told;
}

// Whether event tells the platform again the focus it was just told: Qt
// sets the focus twice over when a pop-up closes while the focus moves (a
// list of suggestions closing as Tab leaves its field hands the focus to
// the next field from inside the move that gives it), and each time tells
// it. The platform's bridge makes of the second a focus lost and found
// again, and a screen reader reads the field twice. Told once a turn of
// the event loop, unless its node changed meanwhile (a name, a state); a
// window coming back to the front later tells it again.
bool tellsFocusAgain(QAccessibleEvent *event)
{
    FocusTold &told = focusTold();
    if (event->type() != QAccessible::Focus) {
        if (event->object() && event->object() == told.object)
            told = FocusTold{0, nullptr, told.forgetting};
        return false;
    }
    QAccessibleInterface *node = event->accessibleInterface();
    const QAccessible::Id id = node ? QAccessible::uniqueId(node) : 0;
    if (id && id == told.node)
        return true;
    told.node = id;
    told.object = event->object();
    if (!told.forgetting && qApp) {
        told.forgetting = true;
        QTimer::singleShot(0, qApp, [] { focusTold() = FocusTold{}; });
    }
    return false;
}

void forwardUpdate(QAccessibleEvent *event)
{
    if (tellsFocusAgain(event))
        return;
    if (g_forwardUpdate) {
        g_forwardUpdate(event);
        return;
    }
    // Qt has already brought a table's nodes up to date with its model
    // before handing the change on; sent again, it would move their rows
    // twice. The platform's bridge reads nothing of it.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    // Without a handler before this one, Qt hands the event to the platform.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

// The suggestion the arrows lit in a list whose field keeps the keyboard:
// told selected (the change of state a reader reads), never focused.
void tellSuggestionLit(QAbstractItemView *list, QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        forwardUpdate(event);
    const QModelIndex current = list->currentIndex();
    if (event->child() < 0 || !current.isValid() || !list->selectionModel()
        || !list->selectionModel()->isSelected(current))
        return;
    QAccessibleInterface *lit = event->accessibleInterface();
    if (!lit || lit == QAccessible::queryAccessibleInterface(list) || !lit->state().selected)
        return;
    QAccessibleEvent selected(lit, QAccessible::Selection);
    forwardUpdate(&selected);
}

// Qt tells the focus on the control it moved the keyboard to after the
// keyboard moved on inside that move (the keyboard's keeper took it to its
// window, or on to what replaced a control that went): the control no
// longer holds it, and a reader would stop on it last.
bool tellsFocusLeft(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || !event->object() || !event->object()->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(event->object());
    QWidget *window = widget->window();
    QWidget *focus = QApplication::focusWidget();
    if (widget == focus || !focus || focus->window() != window || window->windowType() == Qt::Popup
        || widget->focusProxy())
        return false;
    // The control the keyboard waits for, or what stands in for it.
    QAccessible::State waiting;
    readWaitingKeyboard(widget, waiting);
    return !waiting.focused;
}

void focusOnCurrentItem(QAccessibleEvent *event)
{
    if (tellsFocusLeft(event))
        return;
    const QAccessible::Event type = event->type();
    auto *view = type == QAccessible::Focus || type == QAccessible::SelectionAdd
                     ? qobject_cast<QAbstractItemView *>(event->object())
                     : nullptr;
    if (view && suggestsForField(view)) {
        tellSuggestionLit(view, event);
        return;
    }
    if (view && type == QAccessible::Focus && event->child() >= 0 && view->property(kItemFocusHeld).toBool()) {
        view->setProperty(kItemFocusMissed, true);
        return;
    }
    // A tab bar that takes the keyboard (Tab, Shift+Tab, a click) tells
    // the focus on itself, though its node hands it to the tab shown (the
    // one the arrows tell): that tab is told, as a view's current item is.
    QObject *holder = view;
    if (!holder && type == QAccessible::Focus && event->child() < 0)
        holder = qobject_cast<QTabBar *>(event->object());
    QAccessibleInterface *node = holder && type == QAccessible::Focus ? QAccessible::queryAccessibleInterface(holder)
                                                                      : nullptr;
    QAccessibleInterface *focused = node ? node->focusChild() : nullptr;
    // Qt's table tells its current item as the focus wherever the keyboard
    // is: a calendar's page turned by its arrow, which keeps the keyboard,
    // or readied before its window is up. The keyboard is elsewhere: there
    // is no focus to tell (and Qt's number names another item besides).
    if (view && node && !focused && event->child() >= 0 && !view->hasFocus())
        return;
    if (!focused || focused == node) {
        forwardUpdate(event);
        return;
    }
    QAccessibleEvent moved(focused, QAccessible::Focus);
    forwardUpdate(&moved);
}

} // namespace

bool holdsKeyboard(const QWidget *widget)
{
    if (!widget || widget != QApplication::focusWidget())
        return false;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return !menu || menu == widget->window();
}

bool suggestsForField(const QWidget *view)
{
    // Shown or about to show: the completer makes the list's first row
    // current before it shows the list, and Qt tells that row as the focus
    // (the list has it through its focus proxy, the field).
    const auto *list = qobject_cast<const QAbstractItemView *>(view);
    if (!list || list->window()->windowType() != Qt::Popup)
        return false;
    const QWidget *field = list->focusProxy();
    return field && field->window() != list->window();
}

void markOpensMenu(QAbstractButton *button)
{
    if (button)
        button->setProperty(kOpensMenu, true);
}

void takeKeyboardFromTree(QWidget *widget)
{
    if (!widget || !widget->isEnabled())
        return;
    QWidget *window = widget->window();
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    noteKeyboardMovedByUser();
    if (widget->isWindow())
        widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    // A control that had the keyboard already draws its mark now.
    widget->update();
}

namespace {

// Whether the keyboard of window stays where it is when a control of the
// window is pressed through the tree: in a dialog, which places its own
// keyboard (a date picker's month arrows leave it on the days), or in a
// field the user types in (a form's send leaves it there, as the form
// holds it while the write runs).
bool keepsKeyboard(const QWidget *window)
{
    if (qobject_cast<const QDialog *>(window))
        return true;
    const QWidget *focus = window ? window->focusWidget() : nullptr;
    if (const auto *line = qobject_cast<const QLineEdit *>(focus))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(focus))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(focus))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(focus) != nullptr;
}

} // namespace

void takeKeyboardForPress(QWidget *widget)
{
    if (!widget || !widget->isEnabled() || !widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)
        || keepsKeyboard(widget->window()))
        return;
    QWidget *control = widget->focusProxy() ? widget->focusProxy() : widget;
    if (control->hasFocus() || control->window()->focusWidget() == control)
        return;
    noteKeyboardMovedByUser();
    control->setFocus(Qt::OtherFocusReason);
}

void takeKeyboardForRowPress(QAbstractItemView *view, const QModelIndex &row)
{
    if (!view || !row.isValid() || !view->isEnabled() || !view->isVisible() || !(view->focusPolicy() & Qt::TabFocus)
        || keepsKeyboard(view->window()))
        return;
    noteKeyboardMovedByUser();
    if (view->currentIndex() != row)
        view->setCurrentIndex(row);
    if (!view->hasFocus() && view->window()->focusWidget() != view)
        view->setFocus(Qt::OtherFocusReason);
}

void installAccessibility()
{
    static const bool installed = [] {
        // First: the program's nodes of particular widgets answer before
        // the one of every container.
        installShownChildrenAccessibility();
        installCardListAccessibility();
        installCalendarAccessibility();
        installPlainWidgetAccessibility();
        installItemViewAccessibility();
        installTabBarAccessibility();
        installMenuEntryAccessibility();
        QAccessible::installFactory(applicationFactory);
        g_forwardUpdate = QAccessible::installUpdateHandler(focusOnCurrentItem);
        // A node made for the application before now would hide the pop-ups.
        if (qApp) {
            if (const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(qApp));
                id && !dynamic_cast<ApplicationAccessible *>(QAccessible::accessibleInterface(id))) {
                QAccessible::deleteAccessibleInterface(id);
            }
            qApp->installEventFilter(new PopupWatcher(qApp));
            // A control the keyboard reaches is shown, wherever it scrolls.
            keepKeyboardInView();
        }
        return true;
    }();
    Q_UNUSED(installed);
}

bool isDecorativeMark(char32_t c)
{
    // The dots that part a line's pieces ("an • 2400 RON", "30 KB · PDF")
    // and the pointers drawn after a label that opens something ("Bun venit
    // ›", "Detalii »"): a screen reader reads them as symbols.
    static constexpr char32_t listed[] = {0x00B7, 0x2022, 0x2023, 0x2043, 0x2219, 0x00AB, 0x00BB, 0x2039, 0x203A};
    if (std::find(std::begin(listed), std::end(listed), c) != std::end(listed))
        return true;
    // The symbols of their own that say something: degree, copyright,
    // registered, trade mark, numero.
    if (c == 0x00B0 || c == 0x00A9 || c == 0x00AE || c == 0x2122 || c == 0x2116)
        return false;
    // Every other symbol of its own (pictographs, dingbats, shapes, check
    // marks, "☷").
    if (QChar::category(c) == QChar::Symbol_Other)
        return true;
    if (c < 0x2000)
        return false;
    // The information sign drawn as an icon before a note ("ℹ Citiți").
    if (c == 0x2139)
        return true;
    // Emoji variation selectors and joiners travel with their pictograph.
    if (c == 0xFE0F || c == 0xFE0E || c == 0x200D)
        return true;
    // Arrows, technical signs, geometric shapes, miscellaneous symbols,
    // dingbats and the pictographs.
    if ((c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2500 && c <= 0x27BF)
        || (c >= 0x2900 && c <= 0x297F) || (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF))
        return true;
    // The marks of the mathematical ranges drawn as icons (≡ ≣ ⊕ ⋮ ⋯); a
    // comparison (≤ ≥ ≠) says something.
    return (c >= 0x2261 && c <= 0x2263) || (c >= 0x2295 && c <= 0x22A1) || (c >= 0x22EE && c <= 0x22F1);
}

namespace {

// A mark that says something between two words: an arrow ("01.03 → 05.03",
// "Management › Registre") or a quotation mark ("«Nume» necesită").
bool isArrow(char32_t c)
{
    return (c >= 0x2190 && c <= 0x21FF) || c == 0x2039 || c == 0x203A || c == 0x00AB || c == 0x00BB;
}

} // namespace

bool readsDecorativeMark(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (withoutDecorativeMarks(trimmed) != trimmed)
        return true;
    // Inside the words: an arrow between two words says something ("01.03
    // → 05.03"); every other mark does not.
    for (const char32_t c : trimmed.toUcs4())
        if (isDecorativeMark(c) && !isArrow(c))
            return true;
    return false;
}

QString joinSpoken(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(separator);
}

namespace {

// The words of a name or a description without what adds nothing to them
// (repeatsName), in one case.
QString bareWords(const QString &text)
{
    static const QRegularExpression key(
        QStringLiteral("\\(\\s*(((ctrl|control|alt|shift|meta)\\s*\\+\\s*)+[a-z0-9]|"
                       "((ctrl|control|alt|shift|meta)\\s*\\+\\s*)*"
                       "(f\\d{1,2}|esc|escape|enter|return|del|delete|insert|ins|home|end|space|tab|backspace|"
                       "pgup|pgdown|page ?up|page ?down))\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marks(QStringLiteral("[.\u2026*]"));
    QString bare = text.simplified();
    bare.remove(key);
    bare.remove(marks);
    return bare.simplified().toCaseFolded();
}

const QRegularExpression &requiredMark()
{
    static const QRegularExpression mark(QStringLiteral("\\s*\\*\\s*$"));
    return mark;
}

} // namespace

bool repeatsName(const QString &description, const QString &name)
{
    const QString bare = bareWords(description);
    return bare.isEmpty() || bare == bareWords(name);
}

bool marksRequired(const QString &caption)
{
    return caption.trimmed().size() > 1 && requiredMark().match(caption).hasMatch();
}

QString withoutRequiredMark(const QString &caption)
{
    return marksRequired(caption) ? QString(caption).remove(requiredMark()) : caption;
}

QString cellEditorName(const QString &column, int row)
{
    return column + QStringLiteral(", rândul ") + QString::number(row + 1);
}

QString joinSentences(const QStringList &parts)
{
    QString out;
    for (const QString &part : parts) {
        const QString kept = part.trimmed();
        if (kept.isEmpty())
            continue;
        if (!out.isEmpty()) {
            const QChar last = out.back();
            const bool ended = last == QLatin1Char('.') || last == QLatin1Char('!') || last == QLatin1Char('?')
                || last == QChar(0x2026);
            out += ended ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        out += kept;
    }
    return out;
}

QString spokenWords(const QString &text)
{
    if (!readsDecorativeMark(text))
        return text;
    QString out;
    bool parted = false;
    bool spaced = false;
    for (const char32_t c : withoutDecorativeMarks(text).toUcs4()) {
        if (isDecorativeMark(c) && !isArrow(c)) {
            parted = true;
            continue;
        }
        if (QChar::isSpace(c)) {
            spaced = true;
            continue;
        }
        if (!out.isEmpty()) {
            // A mark between two words parts them as a comma does.
            const QChar last = out.back();
            if (parted && !last.isPunct())
                out += QLatin1Char(',');
            if (parted || spaced)
                out += QLatin1Char(' ');
        }
        out += QString::fromUcs4(&c, 1);
        parted = false;
        spaced = false;
    }
    return out;
}

QString withoutDecorativeMarks(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    qsizetype first = 0;
    qsizetype last = points.size();
    // A quotation closed at the end ("Câmp obligatoriu: «Nume»") or opened
    // at the start keeps its marks.
    const bool opens = points.contains(0x00AB);
    const bool closes = points.contains(0x00BB);
    const auto skippable = [](uint c) { return isDecorativeMark(c) || QChar::isSpace(c); };
    while (first < last && skippable(points.at(first)) && !(points.at(first) == 0x00AB && closes))
        ++first;
    while (last > first && skippable(points.at(last - 1)) && !(points.at(last - 1) == 0x00BB && opens))
        --last;
    if (first == 0 && last == points.size())
        return text;
    const QList<uint> kept = points.mid(first, last - first);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

} // namespace zentrix
