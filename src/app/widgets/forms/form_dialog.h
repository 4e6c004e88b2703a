#pragma once

#include "core/async.h"
#include "widgets/forms/form_hold.h"
#include "widgets/forms/page_work.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace zentrix {

class AppContext;

// The one frame of the program's small dialogs: a title row (optional
// icon), a body the caller fills, and "Anulează" beside a filled confirm
// button.
// - Ready rule: confirm is enabled only while the rule holds; it is checked
//   again whenever a watched field changes (watch()) or on revalidate().
// - Check: when confirm is pressed, a text from the check is shown in a red
//   snack bar in the dialog's own place for it, above the buttons (never over
//   a field; the dialog grows to hold it), and the dialog stays open.
// - Without a submit, confirm accepts the dialog (the caller acts on
//   accepted()). With one, the write runs while the dialog is busy (fields
//   held, FormHold: its fields read-only or off, the keyboard where it was;
//   "Anulează" off, the confirm button busy (setButtonBusy: its words
//   readable, the turning sign, read busy), a busy bar shown, Escape
//   ignored); when the server
//   agrees the dialog closes and done runs; when it refuses, the failure's
//   text shows in that red snack bar, and the dialog stays open with what
//   was typed so the user can correct the form. The write takes its service from the
//   runner's writer<T>(): once confirmed it finishes even when the dialog
//   closes (its follow-up is dropped).
class FormDialog : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString objectName;
        QString title;
        // Icon of the title row; none when empty.
        QString glyph;
        QColor glyphColor;
        // No confirm button when empty (a dialog that only informs):
        // confirmButton() is then null.
        QString confirmText;
        QString confirmName = QStringLiteral("confirmButton");
        QString cancelText = QStringLiteral("Anulează");
        QString cancelName = QStringLiteral("cancelButton");
        // A red confirm button (deleting).
        bool destructive = false;
        int minimumWidth = 380;
        // Put before a refused write's text ("Eroare: ").
        QString failurePrefix;
        // Said before a refusal that comes once the dialog is gone (its page
        // left under it): what did not reach the server.
        QString notSaved = {};
    };

    FormDialog(const Options &options, QWidget *parent);
    ~FormDialog() override;

    // Where the caller puts the fields (between the title and the buttons).
    // A widget laid there becomes a child of the fields' holder, made
    // before the buttons, so the accessibility tree reads it before them.
    QVBoxLayout *body() const { return m_body; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *titleLabel() const { return m_title; }

    // A grey caption above a field; the field's accessible name and the
    // label's buddy follow it.
    QLabel *addFieldLabel(const QString &text, QWidget *field);
    // A caption and the field, then a gap.
    void addField(const QString &label, QWidget *field);

    void setReadyRule(std::function<bool()> rule);
    void watch(QLineEdit *field);
    void watch(QComboBox *field);
    void revalidate();
    bool isReady() const;

    void setCheck(std::function<QString()> check);

    // The write run by confirm. factory gets the dialog's runner (its
    // writer<T>() services) and answers the write.
    template <typename T>
    void setSubmit(AppContext &context, std::function<QCoro::Task<T>(PageWork &)> factory,
                   std::function<void(T)> done = {})
    {
        ensureWork(context);
        m_submit = [this, factory = std::move(factory), done = std::move(done)] {
            setBusy(true);
            m_work->run<T>(
                m_work->asWrite<T>(m_work->failureNeverLost<T>(factory(*m_work), failureTexts())),
                [this, done](T value) {
                    setBusy(false);
                    accept();
                    if (done)
                        done(std::move(value));
                },
                [this](const QString &text) { failSubmit(text); });
        };
    }
    void setSubmit(AppContext &context, std::function<QCoro::Task<>(PageWork &)> factory,
                   std::function<void()> done = {});

    bool isBusy() const { return m_busy; }
    // The hold of the dialog's fields while its write runs.
    FormHold *hold() const { return m_hold; }
    // The dialog's runner, once a submit has been set; null before.
    PageWork *work() const { return m_work; }

    void reject() override;

protected:
    // On first showing, a form with fields starts with the keyboard on its
    // first field (Enter never sends an untouched form), and Tab reaches the
    // buttons after the fields, as they read.
    void showEvent(QShowEvent *event) override;
    // Shows a check's problem or a refused write's text (with the failure
    // prefix); a red snack bar above the buttons unless a dialog shows it its
    // own way.
    virtual void showFailure(const QString &text);

private:
    void confirm();
    void setBusy(bool busy);
    void failSubmit(const QString &text);
    // How a refusal reads where the user is once the dialog is gone (its
    // page left or closed under it): as the dialog says it.
    PageWork::WriteTexts failureTexts() const;
    void ensureWork(AppContext &context);

    QVBoxLayout *m_layout;
    QVBoxLayout *m_body = nullptr;
    QLabel *m_title;
    QProgressBar *m_busyBar = nullptr;
    QPushButton *m_cancel;
    QPushButton *m_confirm = nullptr;
    std::function<bool()> m_ready;
    std::function<QString()> m_check;
    std::function<void()> m_submit;
    QString m_failurePrefix;
    QString m_notSaved;
    PageWork *m_work = nullptr;
    FormHold *m_hold = nullptr;
    FormHold::Lease m_held;
    bool m_busy = false;
    bool m_shownOnce = false;
};

// A question with "Anulează" and one confirm button; confirm accepts.
// "Confirmare" … "Șterge" (red) is the delete confirmation.
class ConfirmDialog : public FormDialog {
    Q_OBJECT
public:
    ConfirmDialog(const Options &options, const QString &question, QWidget *parent);
    QLabel *questionLabel() const { return m_question; }

private:
    QLabel *m_question;
};

// "Confirmare" with the question and a red "Șterge" (objectName
// "confirmDialog").
class ConfirmDeleteDialog : public ConfirmDialog {
    Q_OBJECT
public:
    ConfirmDeleteDialog(const QString &question, QWidget *parent);
};

// A modal "please wait" box that the user cannot dismiss (objectName
// "busyDialog"); finish() closes it.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    explicit BusyDialog(QWidget *parent);
    void reject() override {}
    void finish() { done(QDialog::Accepted); }
};

} // namespace zentrix
