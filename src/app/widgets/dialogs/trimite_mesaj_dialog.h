#pragma once

#include "services/contact_api_service.h"
#include "widgets/forms/form_hold.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix {

// The message to the maker: suggestions, observations or a missing SCIM
// document model, with at most one attached file of up to 2 MB. It goes to
// the main back end ("mesaj_contact"), or through the write the page passes
// in (the staff portfolio script's "trimite_contact"): the dialog knows no
// feature area.
//
// The five fields are validated together when "Trimite mesajul" is
// pressed. A confirmed send shows the server's text in a green box and
// closes the dialog 2 seconds later; a refusal or a failure shows in a red
// box and the form stays as typed. The attachment's size is read from the
// file's metadata first; only an accepted file is read and encoded.
class TrimiteMesajDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr qint64 kMaxAttachmentBytes = 2097152;
    static constexpr int kCloseDelayMs = 2000;

    // Sends the message (a write: work.writer<S>()); it answers what the
    // server said.
    using Sender = std::function<QCoro::Task<ContactRaspuns>(PageWork &work, ContactMessage message)>;

    // With no sender, the message goes to the main back end.
    TrimiteMesajDialog(AppContext &context, Sender sender = {}, QWidget *parent = nullptr);
    ~TrimiteMesajDialog() override;

    // Whether the message goes through the sender passed in (the staff
    // portfolio script) rather than the main back end.
    bool prinApiCadre() const { return bool(m_sender); }

    // The message under a field for its text, or "" when it is valid:
    // "Câmp obligatoriu" when blank, "Email invalid" for an e-mail field
    // that is not one, "Minim <n> caractere" when shorter than minLength
    // (UTF-16 units, after trimming).
    static QString campError(const QString &text, bool email = false, int minLength = 1);
    // "Fișierul depășește 2 MB (x.x MB)." for a file of size bytes.
    static QString tooLargeText(qint64 size);
    // The attachment line: name, two blanks and "(x.x KB)".
    static QString attachmentText(const QString &name, qint64 size);

    // Picks a file through the platform's file dialog.
    void pickFile();
    // Takes the file at path as the attachment (what a pick does once the
    // user has chosen it).
    void attachFile(const QString &path);
    void removeAttachment();
    void send();

    bool isSending() const { return m_sending; }
    bool hasAttachment() const { return m_attachmentName.has_value(); }
    QString errorText() const;
    QString successText() const;

private:
    struct Field {
        QWidget *input = nullptr;
        QLabel *error = nullptr;
        bool email = false;
        int minLength = 1;
    };

    QWidget *buildForm();
    QWidget *buildAttachmentBox(QWidget *parent);
    Field addField(QWidget *parent, QLayout *layout, const QString &name, const QString &label,
                   const QString &hint, bool email = false, int minLength = 1, bool multiLine = false);
    static QString fieldText(const Field &field);
    // The fields typed in, the message first.
    QList<QWidget *> typedFields() const;
    bool validate();
    void prefill();
    void setError(const QString &text);
    void setSuccess(const QString &text);
    void setSending(bool sending);
    void updateAttachment();
    void sent(const ContactRaspuns &raspuns);
    // The thanks the dialog shows once the message went: the server's
    // own words, or the dialog's.
    static QString thanks(const ContactRaspuns &raspuns);
    QCoro::Task<ContactRaspuns> sendTask();

    AppContext &m_context;
    Sender m_sender;
    PageWork *m_work;
    Field m_nume;
    Field m_prenume;
    Field m_scoala;
    Field m_email;
    Field m_mesaj;
    QWidget *m_pickRow = nullptr;
    QPushButton *m_pick = nullptr;
    QWidget *m_attachedRow = nullptr;
    QLabel *m_attachedLabel = nullptr;
    QToolButton *m_remove = nullptr;
    QWidget *m_errorBox = nullptr;
    QLabel *m_errorLabel = nullptr;
    QWidget *m_successBox = nullptr;
    QLabel *m_successLabel = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_send = nullptr;

    std::optional<QString> m_attachmentName;
    std::optional<QString> m_attachmentBase64;
    qint64 m_attachmentSize = 0;
    bool m_sending = false;
    bool m_done = false;
    // The form, held from the send until a refusal gives it back or the
    // dialog closes over what was sent.
    FormHold *m_hold = nullptr;
    FormHold::Lease m_held;
};

} // namespace zentrix
