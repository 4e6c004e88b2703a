#include "widgets/accessibility/plain_widget_accessible.h"

#include "widgets/accessible_marks.h"
#include "widgets/action_words.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/accessibility/inner_node_accessible.h"
#include "widgets/accessibility/tab_bar_accessible.h"
#include "widgets/forms/toggle_switch.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/forms/hold_button.h"
#include "widgets/accessibility/inner_node_accessible.h"
#include "widgets/accessibility/tab_bar_accessible.h"
#include "widgets/forms/toggle_switch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace zentrix {

namespace {

constexpr char kPageTabProperty[] = "accessiblePageTab";
constexpr char kAlertProperty[] = "accessibleAlert";
constexpr char kRadioProperty[] = "accessibleRadio";
constexpr char kKeyProperty[] = "accessibleKey";
constexpr char kFoldProperty[] = "accessibleFold";
constexpr char kHiddenProperty[] = "accessibleHidden";
// The action of a date field that opens its calendar, named as it is read.
const QString kPickDateAction = QStringLiteral("Alege data");

// Tells assistive technology of an alert label each time it shows, once
// the event loop turns (the text is usually set right after it is shown).
class AlertOnShow : public QObject {
public:
    explicit AlertOnShow(QWidget *label) : QObject(label) { label->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, this, [label = QPointer<QWidget>(static_cast<QWidget *>(watched))] {
                if (label && label->isVisible()) {
                    QAccessibleEvent alert(label.data(), QAccessible::Alert);
                    QAccessible::updateAccessibility(&alert);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

// The caption that names a field: its accessible name, else the label it
// is the buddy of.
QString captionOf(const QWidget *field)
{
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    if (const QWidget *parent = field->parentWidget()) {
        for (const QLabel *label : parent->findChildren<QLabel *>()) {
            if (label->buddy() == field)
                return label->text().remove(QLatin1Char('&'));
        }
    }
    return {};
}

// What a drop-down shows: the chosen entry, or its placeholder while none
// is chosen.
QString shownEntry(const QComboBox *combo)
{
    if (combo->isEditable() && combo->lineEdit())
        return combo->lineEdit()->text();
    return combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
}

// Text drawn on several lines, as one: its lines parted by a comma.
QString oneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator))
        return text;
    QStringList lines;
    for (const QString &line : QString(text).replace(QChar::LineSeparator, QLatin1Char('\n')).split(QLatin1Char('\n')))
        if (const QString words = line.trimmed(); !words.isEmpty())
            lines << words;
    return lines.join(QStringLiteral(", "));
}

// What turning a checkable button does: a page tab opens its page, one
// choice of several is chosen, a check box ticks or unticks, a switch (or a
// button that stays pressed) turns on or off.
QString toggleWordsOf(const QAbstractButton *button, bool pageTab)
{
    ToggleKind kind = ToggleKind::Switch;
    if (pageTab)
        kind = ToggleKind::Tab;
    else if (isExclusiveChoice(button))
        kind = ToggleKind::Choice;
    else if (qobject_cast<const QCheckBox *>(button) && !qobject_cast<const ToggleSwitch *>(button))
        kind = ToggleKind::Tick;
    return toggleWords(kind, button->isChecked());
}

// A progress bar's share done, for a bar that counts ("45%"); empty for
// one that only shows work under way.
QString progressWords(const QProgressBar *bar)
{
    if (bar->maximum() <= bar->minimum())
        return {};
    const qint64 done = qint64(bar->value()) - bar->minimum();
    return QStringLiteral("%1%").arg(done * 100 / (qint64(bar->maximum()) - bar->minimum()));
}

// A plain widget's node: Qt's own, read in words only; a tool button's
// actions run once the event loop turns. A drop-down with a caption is
// named by it, whatever entry is chosen (Qt names it by the entry on
// Linux), and describes the entry it shows. A button's press is described
// by what it does (pressWords). A progress bar answers no value: the
// AT-SPI bridge offers "Increase" and "Decrease" on every node with one,
// and a progress bar is read only; a bar that counts reads its share in
// its description.
class PlainWidgetAccessible : public InnerNodeAccessible, public QAccessibleActionInterface {
public:
    PlainWidgetAccessible(QWidget *widget, QAccessible::Id inner)
        : InnerNodeAccessible(inner), m_widget(widget), m_button(qobject_cast<QToolButton *>(widget)),
          m_anyButton(qobject_cast<QAbstractButton *>(widget)), m_combo(qobject_cast<QComboBox *>(widget)),
          m_progress(qobject_cast<QProgressBar *>(widget)), m_date(qobject_cast<QDateEdit *>(widget))
    {
    }

    ~PlainWidgetAccessible() override { deleteInner(); }

    bool isValid() const override { return m_widget && inner() && inner()->isValid(); }
    QObject *object() const override { return m_widget; }

    // A drop-down's open list is the application's pop-up (where a screen
    // reader finds windows); the drop-down lists it only while it is shut,
    // so the open list is in the tree once.
    bool listsOpenPopup(const QAccessibleInterface *child) const
    {
        return m_combo && child && m_combo->view() && child->object() == m_combo->view()
               && m_combo->view()->isVisible();
    }
    int childCount() const override
    {
        const int all = InnerNodeAccessible::childCount();
        int count = 0;
        for (int i = 0; i < all; ++i)
            count += listsOpenPopup(InnerNodeAccessible::child(i)) ? 0 : 1;
        return count;
    }
    QAccessibleInterface *child(int index) const override
    {
        const int all = InnerNodeAccessible::childCount();
        for (int i = 0, shown = 0; i < all; ++i) {
            QAccessibleInterface *node = InnerNodeAccessible::child(i);
            if (listsOpenPopup(node))
                continue;
            if (shown++ == index)
                return node;
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *node) const override
    {
        if (listsOpenPopup(node))
            return -1;
        const int all = InnerNodeAccessible::childCount();
        for (int i = 0, shown = 0; i < all; ++i) {
            QAccessibleInterface *listed = InnerNodeAccessible::child(i);
            if (listsOpenPopup(listed))
                continue;
            if (listed == node)
                return shown;
            ++shown;
        }
        return -1;
    }
    // A description adds to the name or is empty: Qt describes a widget by
    // its tool tip, which often says the name again ("Ieșire", "Luna
    // anterioară"), heard twice.
    // A field required ("Disciplina *") says so first, where its caption
    // shows the "*".
    QString text(QAccessible::Text t) const override
    {
        QString own = ownText(t);
        if (t == QAccessible::Description && repeatsName(own, ownText(QAccessible::Name)))
            own.clear();
        if (t == QAccessible::Description && (m_combo || m_date) && marksRequired(rawCaption()))
            return joinSentences({QString::fromUtf8(kRequiredFieldWords), own});
        return own;
    }
    QString rawCaption() const
    {
        const QString caption = m_combo ? captionOf(m_combo) : QString();
        return caption.isEmpty() && inner() ? inner()->text(QAccessible::Name) : caption;
    }
    QString ownText(QAccessible::Text t) const
    {
        if (!inner())
            return {};
        if (m_combo && (t == QAccessible::Name || t == QAccessible::Description)) {
            const QString caption = captionOf(m_combo);
            if (!caption.isEmpty()) {
                if (t == QAccessible::Name)
                    return spokenWords(withoutRequiredMark(caption));
                const QString shown = shownEntry(m_combo);
                const QString described = m_combo->accessibleDescription();
                return spokenWords(described.isEmpty() || shown.isEmpty()
                                       ? shown + described
                                       : shown + QStringLiteral(". ") + described);
            }
        }
        // A button's words drawn on two lines ("Generare" over "Cataloage
        // PDF & Web") are read on one, its lines parted by a comma.
        if (m_anyButton && t == QAccessible::Name)
            return oneLine(spokenText(t));
        if (m_progress && t == QAccessible::Description) {
            const QString described = spokenText(t);
            const QString share = progressWords(m_progress);
            return described.isEmpty() || share.isEmpty() ? described + share
                                                           : described + QStringLiteral(". ") + share;
        }
        return spokenText(t);
    }
    bool isPageTab() const { return m_button && m_button->property(kPageTabProperty).toBool(); }
    // A button that opens and folds a section (setAccessibleFold).
    bool isFold() const { return isAccessibleFold(m_anyButton); }
    QAccessible::Role role() const override
    {
        if (isPageTab())
            return QAccessible::PageTab;
        if (isFold())
            return QAccessible::Button;
        if (m_widget && m_widget->property(kAlertProperty).toBool())
            return QAccessible::AlertMessage;
        // One choice of several (a segment, a filter chip of a group): a
        // radio button, so a screen reader says only one holds.
        if (isExclusiveChoice(m_anyButton))
            return QAccessible::RadioButton;
        return InnerNodeAccessible::role();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = InnerNodeAccessible::state();
        if (state.invalid)
            return state;
        // A label the tree leaves out does not show.
        if (m_widget && m_widget->property(kHiddenProperty).toBool()) {
            state.invisible = true;
            state.offscreen = true;
        }
        // A button that waits for its work (setButtonBusy) says so.
        if (m_anyButton && isButtonBusy(m_anyButton))
            state.busy = true;
        readWaitingKeyboard(m_widget, state);
        // A page tab is selected, not checked.
        if (isPageTab())
            setPageTabState(state, m_button->isChecked(), holdsKeyboard(m_button));
        // A section's title is open or shut, not checked.
        if (isFold()) {
            state.checkable = false;
            state.checked = false;
            state.expandable = true;
            state.expanded = m_anyButton->isChecked();
            state.collapsed = !m_anyButton->isChecked();
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // A date field's value is its date, read as text: Qt's number for
        // it is always 0.
        if (type == QAccessible::ValueInterface && (m_progress || m_date))
            return nullptr;
        if (type == QAccessible::ActionInterface && (m_anyButton || m_combo || m_date))
            return inner() && inner()->actionInterface() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return InnerNodeAccessible::interface_cast(type);
    }

    // Whether a date field opens its calendar.
    bool picksDate() const { return m_date && m_date->calendarPopup() && m_date->isEnabled() && !m_date->isReadOnly(); }

    QStringList actionNames() const override
    {
        QAccessibleInterface *i = inner();
        QStringList names = i && i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
        // Qt's drop-down, and its tool button whose menu opens as it is
        // pressed, offer no focus action, as every other control that takes
        // the keyboard does.
        if (takesFocusThroughTree() && !names.contains(setFocusAction()))
            names << setFocusAction();
        if (picksDate())
            names.prepend(kPickDateAction);
        // A section's title is pressed to open or fold it: its one action.
        if (isFold()) {
            names.removeAll(toggleAction());
            names.removeAll(pressAction());
            names.prepend(pressAction());
        }
        // A button held down runs a second command: an action of its own.
        if (const HoldButton *hold = holdButton(); hold && hold->isEnabled())
            names << hold->holdName();
        return names;
    }
    QString localizedActionName(const QString &name) const override
    {
        if (const HoldButton *hold = holdButton(); hold && name == hold->holdName())
            return name;
        if (name == kPickDateAction && picksDate())
            return kPickDateAction;
        if (name == pressAction() && isFold())
            return foldWords(m_anyButton->isChecked());
        QAccessibleInterface *i = inner();
        return i && i->actionInterface() ? i->actionInterface()->localizedActionName(name)
                                         : QAccessibleActionInterface::localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override
    {
        if (name == kPickDateAction && picksDate())
            return QStringLiteral("Deschide calendarul");
        if (const HoldButton *hold = holdButton(); hold && name == hold->holdName())
            return name;
        if (name == pressAction() && isFold())
            return foldWords(m_anyButton->isChecked());
        // A button says what it does: its tool tip, its description or
        // its name, and what its toggle does, never Qt's "Rulează comanda"
        // or "Schimbă starea".
        if (m_anyButton && name == pressAction() && !m_anyButton->isCheckable()) {
            const QString words = pressWords(m_anyButton->toolTip(), m_anyButton->accessibleDescription(),
                                             text(QAccessible::Name));
            if (!words.isEmpty())
                return words;
        }
        if (m_anyButton && name == toggleAction() && m_anyButton->isCheckable())
            return toggleWordsOf(m_anyButton, isPageTab());
        // The focus action the program adds says what it does as Qt's own
        // does.
        if (name == setFocusAction() && takesFocusThroughTree())
            return QAccessibleActionInterface::localizedActionDescription(name);
        QAccessibleInterface *i = inner();
        return i && i->actionInterface() ? i->actionInterface()->localizedActionDescription(name) : QString();
    }
    // A button whose command a key runs from elsewhere (a page's F5) reads
    // that key among its press's bindings.
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (const HoldButton *hold = holdButton(); hold && name == hold->holdName())
            return HoldButton::holdKeys();
        QAccessibleInterface *i = inner();
        QStringList keys = i && i->actionInterface() ? i->actionInterface()->keyBindingsForAction(name) : QStringList();
        // Qt lists a button without a shortcut of its own by an empty key.
        keys.removeAll(QString());
        if (const auto key = m_anyButton ? m_anyButton->property(kKeyProperty).value<QKeySequence>() : QKeySequence();
            name == pressAction() && !key.isEmpty() && !keys.contains(key.toString(QKeySequence::NativeText)))
            keys << key.toString(QKeySequence::NativeText);
        return keys;
    }
    void doAction(const QString &name) override
    {
        // The keyboard comes with its focus mark, as by Tab.
        if (name == setFocusAction() && actionNames().contains(name)) {
            takeKeyboardFromTree(m_widget);
            return;
        }
        // The work it starts starts here: the keyboard comes back here.
        if (actionNames().contains(name))
            takeKeyboardForPress(m_widget);
        if (HoldButton *hold = holdButton(); hold && name == hold->holdName()) {
            // The action answers at once; the command runs after.
            QTimer::singleShot(0, hold, [alive = QPointer<HoldButton>(hold)] {
                if (alive && alive->isEnabled())
                    Q_EMIT alive->held();
            });
            return;
        }
        if (name == kPickDateAction && picksDate()) {
            // The action answers at once; the calendar opens after.
            QTimer::singleShot(0, m_date, [edit = m_date] {
                if (!edit)
                    return;
                const QString caption = captionOf(edit);
                pickDate(edit, caption.isEmpty() ? QStringLiteral("Alegeți data") : caption, edit->date(),
                         edit->minimumDate(), edit->maximumDate(), [edit](const QDate &day) {
                             if (edit)
                                 edit->setDate(day);
                         });
            });
            return;
        }
        // A section's title opens or folds as by a click, through either
        // of Qt's words for it.
        if (isFold() && (name == pressAction() || name == toggleAction())) {
            QTimer::singleShot(0, m_anyButton, [button = m_anyButton] {
                if (button && button->isEnabled())
                    button->click();
            });
            return;
        }
        if (!m_button) {
            if (QAccessibleInterface *i = inner(); i && i->actionInterface())
                i->actionInterface()->doAction(name);
            return;
        }
        // Qt's node offers "ShowMenu" on a button whose menu opens as it
        // is pressed, but runs nothing there: the menu opens as by a press.
        if (name == showMenuAction() && m_button->menu() && m_button->popupMode() == QToolButton::InstantPopup) {
            QTimer::singleShot(0, m_button, [button = m_button] {
                if (button && button->isEnabled())
                    button->showMenu();
            });
            return;
        }
        // The action answers at once; the button runs it after.
        const QAccessible::Id id = innerId();
        QTimer::singleShot(0, m_button, [id, name] {
            if (QAccessibleInterface *i = QAccessible::accessibleInterface(id); i && i->actionInterface())
                i->actionInterface()->doAction(name);
        });
    }

private:
    // A drop-down, and a tool button that is a keyboard stop (Qt's node of
    // one whose menu opens as it is pressed offers only "ShowMenu"), take
    // the keyboard through the tree as every other control does.
    HoldButton *holdButton() const { return qobject_cast<HoldButton *>(m_anyButton.data()); }

    bool takesFocusThroughTree() const
    {
        QWidget *control = m_combo ? static_cast<QWidget *>(m_combo.data()) : m_button.data();
        return control && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
    }

    QPointer<QWidget> m_widget;
    QPointer<QToolButton> m_button;
    QPointer<QAbstractButton> m_anyButton;
    QPointer<QComboBox> m_combo;
    QPointer<QProgressBar> m_progress;
    QPointer<QDateEdit> m_date;
};

// A time field's node: Qt's, without the number Qt gives as its value (read
// from a "value" property a time field does not have, so always 0): a
// reader says the time as it shows, hour and minute ("09:30"), from its
// text. A value written through the tree in that form sets the time.
class TimeEditAccessible : public InnerNodeAccessible {
public:
    TimeEditAccessible(QTimeEdit *edit, QAccessible::Id inner) : InnerNodeAccessible(inner), m_edit(edit) {}
    ~TimeEditAccessible() override { deleteInner(); }

    bool isValid() const override { return m_edit && inner() && inner()->isValid(); }
    QObject *object() const override { return m_edit; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return nullptr;
        return InnerNodeAccessible::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return m_edit ? m_edit->time().toString(QStringLiteral("HH:mm")) : QString();
        return InnerNodeAccessible::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            InnerNodeAccessible::setText(t, text);
            return;
        }
        const QTime at = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        if (m_edit && at.isValid())
            m_edit->setTime(at);
    }

private:
    QPointer<QTimeEdit> m_edit;
};

// A number field's node (a spin box: the date picker's year): Qt's, whose
// value has no step, so the AT-SPI bridge stepped it by a tenth of its
// range on "Increase" (two years at once); here it answers its own step,
// and "Increase" and "Decrease" step it once, as the arrow keys do.
class SpinBoxAccessible : public InnerNodeAccessible, public QAccessibleValueInterface,
                          public QAccessibleActionInterface {
public:
    SpinBoxAccessible(QAbstractSpinBox *box, QAccessible::Id inner) : InnerNodeAccessible(inner), m_box(box) {}
    ~SpinBoxAccessible() override { deleteInner(); }

    bool isValid() const override { return m_box && inner() && inner()->isValid(); }
    QObject *object() const override { return m_box; }
    QString text(QAccessible::Text t) const override { return inner() ? spokenText(t) : QString(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return innerValue() ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return InnerNodeAccessible::interface_cast(type);
    }

    QAccessibleValueInterface *innerValue() const { return inner() ? inner()->valueInterface() : nullptr; }
    QVariant currentValue() const override { return innerValue() ? innerValue()->currentValue() : QVariant(); }
    void setCurrentValue(const QVariant &value) override
    {
        if (innerValue())
            innerValue()->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return innerValue() ? innerValue()->maximumValue() : QVariant(); }
    QVariant minimumValue() const override { return innerValue() ? innerValue()->minimumValue() : QVariant(); }
    QVariant minimumStepSize() const override
    {
        if (const auto *whole = qobject_cast<const QSpinBox *>(m_box.data()))
            return whole->singleStep();
        if (const auto *real = qobject_cast<const QDoubleSpinBox *>(m_box.data()))
            return real->singleStep();
        return innerValue() ? innerValue()->minimumStepSize() : QVariant();
    }

    bool steps() const { return m_box && m_box->isEnabled() && !m_box->isReadOnly(); }
    QStringList actionNames() const override
    {
        QStringList names;
        if (steps())
            names << increaseAction() << decreaseAction();
        if (QAccessibleInterface *i = inner(); i && i->actionInterface())
            for (const QString &name : i->actionInterface()->actionNames())
                if (!names.contains(name))
                    names << name;
        return names;
    }
    QString localizedActionDescription(const QString &name) const override
    {
        QAccessibleInterface *i = inner();
        if (name == increaseAction() || name == decreaseAction() || !i || !i->actionInterface())
            return QAccessibleActionInterface::localizedActionDescription(name);
        return i->actionInterface()->localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == increaseAction())
            return {QStringLiteral("Up")};
        if (name == decreaseAction())
            return {QStringLiteral("Down")};
        QAccessibleInterface *i = inner();
        return i && i->actionInterface() ? i->actionInterface()->keyBindingsForAction(name) : QStringList();
    }
    void doAction(const QString &name) override
    {
        if (name == setFocusAction() && actionNames().contains(name)) {
            takeKeyboardFromTree(m_box);
            return;
        }
        if (name == increaseAction() && steps()) {
            m_box->stepUp();
            return;
        }
        if (name == decreaseAction() && steps()) {
            m_box->stepDown();
            return;
        }
        if (QAccessibleInterface *i = inner(); i && i->actionInterface())
            i->actionInterface()->doAction(name);
    }

private:
    QPointer<QAbstractSpinBox> m_box;
};

bool g_buildingPlainNode = false;

bool isPlainWidget(const QString &className)
{
    static const QStringList plain{QStringLiteral("QLabel"), QStringLiteral("QPushButton"),
                                   QStringLiteral("QToolButton"), QStringLiteral("QCheckBox"),
                                   QStringLiteral("QRadioButton"), QStringLiteral("QComboBox"),
                                   QStringLiteral("QProgressBar"), QStringLiteral("QTimeEdit"),
                                   QStringLiteral("QDateEdit"), QStringLiteral("QSpinBox"),
                                   QStringLiteral("QDoubleSpinBox"), QStringLiteral("QAbstractButton")};
    return plain.contains(className);
}

// A button of a class of its own without a node of its own (Qt's calendar
// arrows and a field's icon buttons, the program's switch) is read as its
// plain class is: a subclass with a node of its own is answered by its
// own factory first, under its own class name.
bool isButtonClass(const QString &className)
{
    static const QStringList buttons{QStringLiteral("QPushButton"), QStringLiteral("QToolButton"),
                                     QStringLiteral("QCheckBox"), QStringLiteral("QRadioButton"),
                                     QStringLiteral("QAbstractButton")};
    return buttons.contains(className);
}

QAccessibleInterface *plainWidgetFactory(const QString &className, QObject *object)
{
    // Only the plain classes: a subclass keeps the node it is given, but
    // for a button's (a date field, a hold-to-confirm button, a calendar's
    // arrow, a switch), which Qt reads as its plain class.
    if (g_buildingPlainNode || !object || !object->isWidgetType() || !isPlainWidget(className))
        return nullptr;
    if (className != QLatin1String(object->metaObject()->className()) && !isButtonClass(className))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    QAccessibleInterface *inner = qtOwnNode(widget, g_buildingPlainNode);
    if (!inner)
        return nullptr;
    if (auto *time = qobject_cast<QTimeEdit *>(widget))
        return new TimeEditAccessible(time, QAccessible::uniqueId(inner));
    if (qobject_cast<QSpinBox *>(widget) || qobject_cast<QDoubleSpinBox *>(widget))
        return new SpinBoxAccessible(static_cast<QAbstractSpinBox *>(widget), QAccessible::uniqueId(inner));
    return new PlainWidgetAccessible(widget, QAccessible::uniqueId(inner));
}

} // namespace

void setAccessiblePageTab(QToolButton *button)
{
    button->setProperty(kPageTabProperty, true);
}

void setAccessibleKey(QAbstractButton *button, const QKeySequence &key)
{
    button->setProperty(kKeyProperty, QVariant::fromValue(key));
}

void setAccessibleFold(QAbstractButton *button)
{
    button->setCheckable(true);
    button->setProperty(kFoldProperty, true);
}

bool isAccessibleFold(const QAbstractButton *button)
{
    return button && button->isCheckable() && button->property(kFoldProperty).toBool();
}

void setAccessibleRadio(QAbstractButton *button)
{
    button->setProperty(kRadioProperty, true);
}

bool isExclusiveChoice(const QAbstractButton *button)
{
    if (!button || !button->isCheckable())
        return false;
    return button->autoExclusive() || (button->group() && button->group()->exclusive())
        || button->property(kRadioProperty).toBool();
}

void setAccessibleHidden(QWidget *widget)
{
    widget->setProperty(kHiddenProperty, true);
}

bool isAccessibleHidden(const QWidget *widget)
{
    return widget && widget->property(kHiddenProperty).toBool();
}

void setAccessibleAlert(QLabel *label)
{
    if (label->property(kAlertProperty).toBool())
        return;
    label->setProperty(kAlertProperty, true);
    new AlertOnShow(label);
}

void installPlainWidgetAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(plainWidgetFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zentrix
