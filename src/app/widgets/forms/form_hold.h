#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace zentrix {

// The form a write reads, held while the write runs: its fields take no
// typing and its send does not start again. One hold per form, made with
// it (a child of its page or dialog); PageWork::writeFrom runs a write
// under it, FormDialog holds its body the same way.
// - A field that takes typing (a line edit, a text box, a spin box) turns
//   read-only: the keyboard stays in it, where the user typed, and the tree
//   reads it read-only; any other field (a drop-down, a tick, a picker's
//   button) is off, its keyboard waiting for it on its window
//   (installKeyboardKeeper).
// - A send button shows busy (setButtonBusy), or is only off when it says
//   its work in words of its own ("Se creează...").
// - take() answers the hold of one write, or nothing when a write of the
//   form runs already: a second press, Return in a line edit (which a
//   held or busy form still hears) and a row action start nothing.
// - The hold ends with release(), or when the last copy of what take()
//   answered goes (its page closed), and gives back only what it took: a
//   field read-only or off before stays so.
class FormHold : public QObject {
    Q_OBJECT
public:
    explicit FormHold(QObject *parent);
    ~FormHold() override;

    // The fields the write reads.
    void addField(QWidget *field);
    void addFields(const QList<QWidget *> &fields);
    // Every field inside container (a field that takes typing, a drop-down,
    // a tick or switch, a day), found when the hold starts: fields made
    // later count too.
    void addFieldsIn(QWidget *container);
    // A control that starts the write. busyLook: it shows busy while held;
    // else it is only off (it shows its own busy words).
    void addSend(QAbstractButton *send, bool busyLook = true);
    // A part of the form that holds itself (a grid's rows and its open
    // editor: LucrareGridView::holdEdits): told when the hold starts and
    // ends.
    void addPart(std::function<void(bool held)> hold);

    // One write's hold: the form stays held until release() or until the
    // last copy goes.
    class Held {
    public:
        explicit Held(FormHold *form) : m_form(form) {}
        ~Held() { release(); }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        void release();

    private:
        QPointer<FormHold> m_form;
    };
    using Lease = std::shared_ptr<Held>;

    // Holds the form for one write; null when a write of it runs already.
    Lease take();
    bool isHeld() const { return m_held; }

    // Whether widget is a field a hold turns read-only (else it turns off).
    static bool takesTyping(const QWidget *widget);
    // Whether widget is read-only now (a field that takes typing).
    static bool isReadOnly(const QWidget *widget);

Q_SIGNALS:
    // The hold started or ended.
    void heldChanged(bool held);

private:
    void hold();
    void giveBack();
    QList<QWidget *> fieldsNow() const;

    QList<QPointer<QWidget>> m_fields;
    QList<QPointer<QWidget>> m_containers;
    struct Send {
        QPointer<QAbstractButton> button;
        bool busyLook = true;
    };
    QList<Send> m_sends;
    QList<std::function<void(bool)>> m_parts;
    // What the hold took, given back when it ends.
    QList<QPointer<QWidget>> m_madeReadOnly;
    QList<QPointer<QWidget>> m_madeOff;
    QList<QPointer<QAbstractButton>> m_madeBusy;
    bool m_held = false;
};

} // namespace zentrix
