#include "widgets/forms/form_hold.h"

#include "widgets/forms/busy_button.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/date_time_picker.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <utility>

namespace zentrix {

namespace {

// A part of another control (a spin box's or a drop-down's line, a line
// edit's own button): held with its control.
bool partOfControl(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent
           && (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent)
               || qobject_cast<const QLineEdit *>(parent));
}

// Whether widget is a control whose value a form's write reads: a field
// that takes typing, a drop-down, a tick or switch, a day or moment; not a
// button that only acts (a way out, a file's picker).
bool isField(const QWidget *widget)
{
    if (partOfControl(widget))
        return false;
    if (FormHold::takesTyping(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const DateBox *>(widget) || qobject_cast<const DateTimeButton *>(widget))
        return true;
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button && button->isCheckable();
}

void setReadOnly(QWidget *widget, bool readOnly)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setReadOnly(readOnly);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        plain->setReadOnly(readOnly);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        rich->setReadOnly(readOnly);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->setReadOnly(readOnly);
    else
        return;
    // The tree reads the field's new state at once.
    QAccessible::State changed;
    changed.readOnly = true;
    changed.editable = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

FormHold::FormHold(QObject *parent) : QObject(parent)
{
}

FormHold::~FormHold() = default;

void FormHold::addField(QWidget *field)
{
    if (field)
        m_fields << field;
}

void FormHold::addFields(const QList<QWidget *> &fields)
{
    for (QWidget *field : fields)
        addField(field);
}

void FormHold::addFieldsIn(QWidget *container)
{
    if (container)
        m_containers << container;
}

void FormHold::addSend(QAbstractButton *send, bool busyLook)
{
    if (send)
        m_sends << Send{send, busyLook};
}

void FormHold::addPart(std::function<void(bool held)> hold)
{
    if (hold)
        m_parts << std::move(hold);
}

bool FormHold::takesTyping(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool FormHold::isReadOnly(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->isReadOnly();
    return false;
}

QList<QWidget *> FormHold::fieldsNow() const
{
    QList<QWidget *> fields;
    for (const QPointer<QWidget> &field : m_fields)
        if (field && !fields.contains(field.data()))
            fields << field.data();
    for (const QPointer<QWidget> &container : m_containers) {
        if (!container)
            continue;
        for (QWidget *child : container->findChildren<QWidget *>()) {
            if (isField(child) && !fields.contains(child))
                fields << child;
        }
    }
    // A send is held as a send, not as a field.
    for (const Send &send : m_sends)
        fields.removeAll(send.button.data());
    return fields;
}

FormHold::Lease FormHold::take()
{
    if (m_held)
        return {};
    hold();
    return std::make_shared<Held>(this);
}

void FormHold::Held::release()
{
    if (FormHold *form = m_form.data()) {
        m_form.clear();
        form->giveBack();
    }
}

void FormHold::hold()
{
    m_held = true;
    for (QWidget *field : fieldsNow()) {
        if (takesTyping(field)) {
            if (!isReadOnly(field)) {
                setReadOnly(field, true);
                m_madeReadOnly << field;
            }
        } else if (!field->testAttribute(Qt::WA_Disabled)) {
            field->setEnabled(false);
            m_madeOff << field;
        }
    }
    for (const Send &send : std::as_const(m_sends)) {
        QAbstractButton *button = send.button.data();
        if (!button || button->testAttribute(Qt::WA_Disabled) || isButtonBusy(button))
            continue;
        if (send.busyLook) {
            setButtonBusy(button, true);
            m_madeBusy << button;
        } else {
            button->setEnabled(false);
            m_madeOff << button;
        }
    }
    for (const std::function<void(bool)> &part : std::as_const(m_parts))
        part(true);
    Q_EMIT heldChanged(true);
}

void FormHold::giveBack()
{
    if (!m_held)
        return;
    m_held = false;
    for (const QPointer<QWidget> &field : std::as_const(m_madeReadOnly))
        if (field)
            setReadOnly(field, false);
    for (const QPointer<QWidget> &field : std::as_const(m_madeOff))
        if (field)
            field->setEnabled(true);
    for (const QPointer<QAbstractButton> &button : std::as_const(m_madeBusy))
        if (button)
            setButtonBusy(button, false);
    m_madeReadOnly.clear();
    m_madeOff.clear();
    m_madeBusy.clear();
    for (const std::function<void(bool)> &part : std::as_const(m_parts))
        part(false);
    Q_EMIT heldChanged(false);
}

} // namespace zentrix
