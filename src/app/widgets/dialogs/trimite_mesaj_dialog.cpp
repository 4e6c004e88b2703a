#include "widgets/dialogs/trimite_mesaj_dialog.h"

#include "widgets/forms/busy_button.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "core/platform.h"
#include "core/providers/auth_provider.h"
#include "services/contact_api_service.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/refused_words_back.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessible_marks.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

const QString kTitle = QStringLiteral("Trimite mesaj la ZENTRIX Software");
const QString kUnreadable = QStringLiteral("Nu s-au putut citi datele fișierului");
// The message's form among the words refused once their form was gone
// (RefusedWords): one, of no record.
const QString kContactForm = QStringLiteral("contact");

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

QFrame *divider(QWidget *parent)
{
    return makeDivider(parent);
}

ButtonLook pickLook()
{
    ButtonLook look;
    look.fill = AppTheme::successDark;
    look.padding = QStringLiteral("10px 12px");
    return look;
}

QWidget *messageBox(QWidget *parent, const QString &name, const QColor &background, QLabel *&label,
                    const QColor &textColor, int textSize, const QString &glyph, const QColor &glyphColor)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    setSurface(box, {background});
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    if (!glyph.isEmpty()) {
        auto *icon = new QLabel(box);
        icon->setPixmap(glyphIcon(glyph, glyphColor, 20).pixmap(20, 20));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    label = plainLabel(QString(), box, AppTheme::textStyle(textSize, textColor), name + QStringLiteral("Text"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    box->hide();
    return box;
}

// The message taken, or raised as the dialog says it: the server's refusal
// in its own words ("Eroare necunoscută" without any), a failure on the way
// after "Eroare trimitere: ".
QCoro::Task<ContactRaspuns> acceptedOrRaised(QCoro::Task<ContactRaspuns> send)
{
    std::optional<ContactRaspuns> raspuns;
    QString failure;
    try {
        raspuns = co_await std::move(send);
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!raspuns)
        throw ServiceError(QStringLiteral("Eroare trimitere: ") + failure);
    if (!raspuns->acceptat)
        throw ServiceError(raspuns->mesaj.value_or(QStringLiteral("Eroare necunoscută")));
    co_return *raspuns;
}

} // namespace

TrimiteMesajDialog::TrimiteMesajDialog(AppContext &context, Sender sender, QWidget *parent)
    : QDialog(parent), m_context(context), m_sender(std::move(sender)), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("trimiteMesajDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setMaximumSize(700, 720);
    setMinimumWidth(480);
    // It opens at its full size, 24 pixels inside the window at most, so the
    // whole form down to the attachment box shows.
    QSize room(700, 720);
    if (parent)
        room = parent->window()->size() - QSize(48, 48);
    resize(qBound(480, room.width(), 700), qMin(room.height(), 720));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(glyphIcon(glyphs::kEmail, AppTheme::primary, 28).pixmap(28, 28));
    titleRow->addWidget(icon);
    titleRow->addSpacing(10);
    auto *title = plainLabel(kTitle, this, AppTheme::textStyle(AppTheme::fontDialogTitle, QColor(), true),
                             QStringLiteral("dialogTitle"));
    title->setWordWrap(true);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    layout->addSpacing(12);
    layout->addWidget(divider(this));
    layout->addSpacing(12);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("contactForm"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard goes from field to field (the column follows it); the
    // dialog opens on the first field, never on the column itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    QWidget *form = buildForm();
    scroll->setWidget(form);
    m_hold = new FormHold(this);
    m_hold->addFieldsIn(form);
    layout->addWidget(scroll, 1);

    m_errorBox = messageBox(this, QStringLiteral("errorBox"), AppTheme::errorSurface, m_errorLabel,
                            AppTheme::errorDark, AppTheme::fontCaption, QString(), QColor());
    m_successBox = messageBox(this, QStringLiteral("successBox"), AppTheme::successSurface, m_successLabel,
                              AppTheme::successDark, AppTheme::fontBody, glyphs::kCheck, AppTheme::success);
    // A refusal, and the thanks once the message went, are told as alerts
    // each time they show.
    setAccessibleAlert(m_errorLabel);
    setAccessibleAlert(m_successLabel);
    layout->addSpacing(8);
    layout->addWidget(m_errorBox);
    layout->addWidget(m_successBox);
    layout->addSpacing(16);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = makeTextButton(QStringLiteral("Renunță"), this, QStringLiteral("cancelButton"));
    m_send = makeFilledButton(QStringLiteral("Trimite mesajul"), this, QStringLiteral("sendButton"));
    m_send->setIcon(glyphIcon(glyphs::kEmail, AppTheme::onPrimary, 18));
    // White words and indicator while it sends, on a grey that reads.
    ButtonLook sendLook = workingButtonLook(AppTheme::primary);
    sendLook.padding = QStringLiteral("12px 18px");
    setButtonLook(m_send, sendLook);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(8);
    buttons->addWidget(m_send);
    layout->addLayout(buttons);
    // Read last, after the form and a refusal shown above.
    keepButtonRowLast(this, {m_cancel, m_send});
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, &TrimiteMesajDialog::send);

    prefill();
    // A message refused once the dialog was closed comes back, over the
    // names filled in from the account.
    takeRefusedWords(context, this, kContactForm, QString(), typedFields());
    updateAttachment();
}

QList<QWidget *> TrimiteMesajDialog::typedFields() const
{
    return {m_mesaj.input, m_nume.input, m_prenume.input, m_scoala.input, m_email.input};
}

TrimiteMesajDialog::~TrimiteMesajDialog() = default;

QWidget *TrimiteMesajDialog::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("contactFormBody"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);

    auto *names = new QHBoxLayout;
    names->setSpacing(12);
    // Each name with its caption in one box, so both captions read before
    // the fields under them, as on the line they share.
    auto *leftBox = new QWidget(form);
    auto *left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    auto *rightBox = new QWidget(form);
    auto *right = new QVBoxLayout(rightBox);
    right->setContentsMargins(0, 0, 0, 0);
    m_nume = addField(leftBox, left, QStringLiteral("numeField"), QStringLiteral("Nume *"), QString());
    m_prenume = addField(rightBox, right, QStringLiteral("prenumeField"), QStringLiteral("Prenume *"), QString());
    names->addWidget(leftBox, 1);
    names->addWidget(rightBox, 1);
    column->addLayout(names);
    m_scoala = addField(form, column, QStringLiteral("scoalaField"), QStringLiteral("Școala / Unitatea de învățământ *"),
                        QStringLiteral("ex. Școala Gimnazială Nr. 5"));
    m_email = addField(form, column, QStringLiteral("emailField"), QStringLiteral("Email pentru răspuns *"),
                       QStringLiteral("ex. nume.prenume@exemplu.ro"), true);
    m_mesaj = addField(form, column, QStringLiteral("mesajField"), QStringLiteral("Mesaj *"),
                       QStringLiteral("Descrie sugestia ta sau atașează modelul SCIM lipsă..."), false, 10, true);
    column->addSpacing(4);
    column->addWidget(buildAttachmentBox(form));
    column->addStretch();
    return form;
}

TrimiteMesajDialog::Field TrimiteMesajDialog::addField(QWidget *parent, QLayout *layout, const QString &name,
                                                      const QString &label, const QString &hint, bool email,
                                                      int minLength, bool multiLine)
{
    Field field;
    field.email = email;
    field.minLength = minLength;
    auto *caption = plainLabel(label, parent, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel));
    if (multiLine) {
        auto *edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        const int line = edit->fontMetrics().lineSpacing();
        edit->setMinimumHeight(4 * line + 16);
        edit->setMaximumHeight(6 * line + 16);
        edit->setPlaceholderText(hint);
        field.input = edit;
    } else {
        auto *edit = new QLineEdit(parent);
        edit->setPlaceholderText(hint);
        if (email)
            edit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        field.input = edit;
    }
    field.input->setObjectName(name);
    field.input->setAccessibleName(label);
    caption->setBuddy(field.input);
    field.error = plainLabel(QString(), parent, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::errorStrong),
                             name + QStringLiteral("Error"));
    field.error->hide();
    auto *box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(caption);
    box->addWidget(field.input);
    box->addWidget(field.error);
    if (auto *vbox = qobject_cast<QVBoxLayout *>(layout))
        vbox->addLayout(box);
    return field;
}

QWidget *TrimiteMesajDialog::buildAttachmentBox(QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("attachmentBox"));
    setSurface(box, {AppTheme::surfaceSoft, AppTheme::outline, 8});
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto *icon = new QLabel(box);
    icon->setPixmap(glyphIcon(glyphs::kFolder, AppTheme::textLabel, 18).pixmap(18, 18));
    row->addWidget(icon);

    m_pickRow = new QWidget(box);
    auto *pickLayout = new QHBoxLayout(m_pickRow);
    pickLayout->setContentsMargins(0, 0, 0, 0);
    pickLayout->setSpacing(8);
    auto *note = plainLabel(QStringLiteral("Atașament opțional (max 2 MB) — docx, pdf, imagini, etc."), m_pickRow,
                            AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel),
                            QStringLiteral("attachmentHint"));
    note->setWordWrap(true);
    m_pick = new QPushButton(QStringLiteral("Selectează fișier"), m_pickRow);
    m_pick->setObjectName(QStringLiteral("pickFileButton"));
    m_pick->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 16));
    m_pick->setCursor(Qt::PointingHandCursor);
    setButtonLook(m_pick, pickLook());
    pickLayout->addWidget(note, 1);
    pickLayout->addWidget(m_pick);
    connect(m_pick, &QPushButton::clicked, this, &TrimiteMesajDialog::pickFile);

    m_attachedRow = new QWidget(box);
    auto *attachedLayout = new QHBoxLayout(m_attachedRow);
    attachedLayout->setContentsMargins(0, 0, 0, 0);
    attachedLayout->setSpacing(8);
    m_attachedLabel = plainLabel(QString(), m_attachedRow, QString(), QStringLiteral("attachmentLabel"));
    setTextStyle(m_attachedLabel, AppTheme::fontCaption, QFont::Medium);
    m_attachedLabel->setMinimumWidth(0);
    m_remove = new QToolButton(m_attachedRow);
    m_remove->setObjectName(QStringLiteral("removeAttachmentButton"));
    m_remove->setIcon(glyphIcon(glyphs::kCross, AppTheme::textLabel, 18));
    m_remove->setToolTip(QStringLiteral("Elimină atașament"));
    m_remove->setAccessibleName(QStringLiteral("Elimină atașament"));
    m_remove->setAutoRaise(true);
    attachedLayout->addWidget(m_attachedLabel, 1);
    attachedLayout->addWidget(m_remove);
    connect(m_remove, &QToolButton::clicked, this, &TrimiteMesajDialog::removeAttachment);

    row->addWidget(m_pickRow, 1);
    row->addWidget(m_attachedRow, 1);
    return box;
}

void TrimiteMesajDialog::prefill()
{
    const std::optional<UserSession> &session = m_context.auth().session();
    if (!session)
        return;
    auto *nume = static_cast<QLineEdit *>(m_nume.input);
    auto *prenume = static_cast<QLineEdit *>(m_prenume.input);
    nume->setText(session->nume);
    prenume->setText(session->prenume);
    static_cast<QLineEdit *>(m_scoala.input)->setText(session->unitateNume);
    if (!session->nume.isEmpty() || !session->prenume.isEmpty() || session->numePrenume.isEmpty())
        return;
    // A teacher's or pupil's full name: the first word is the given name.
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = session->numePrenume.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.size() >= 2) {
        prenume->setText(words.first());
        nume->setText(words.mid(1).join(QLatin1Char(' ')));
    } else if (words.size() == 1) {
        nume->setText(words.first());
    }
}

QString TrimiteMesajDialog::campError(const QString &text, bool email, int minLength)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return QStringLiteral("Câmp obligatoriu");
    static const QRegularExpression address(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (email && !address.match(value).hasMatch())
        return QStringLiteral("Email invalid");
    if (value.size() < minLength)
        return QStringLiteral("Minim ") + QString::number(minLength) + QStringLiteral(" caractere");
    return QString();
}

QString TrimiteMesajDialog::tooLargeText(qint64 size)
{
    return QStringLiteral("Fișierul depășește 2 MB (") + oneDecimal(double(size) / 1048576.0) + QStringLiteral(" MB).");
}

QString TrimiteMesajDialog::attachmentText(const QString &name, qint64 size)
{
    return name + QStringLiteral("  (") + oneDecimal(double(size) / 1024.0) + QStringLiteral(" KB)");
}

QString TrimiteMesajDialog::fieldText(const Field &field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field.input))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(field.input))
        return edit->toPlainText();
    return QString();
}

bool TrimiteMesajDialog::validate()
{
    // Each problem shows under its field and is read with it; the keyboard
    // goes to the first field in error.
    QWidget *first = nullptr;
    for (Field *field : {&m_nume, &m_prenume, &m_scoala, &m_email, &m_mesaj}) {
        const QString problem = campError(fieldText(*field), field->email, field->minLength);
        showFieldError(field->input, field->error, problem);
        if (!problem.isEmpty() && !first)
            first = field->input;
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    return !first;
}

void TrimiteMesajDialog::pickFile()
{
    setError(QString());
    const QString path = m_context.platform().openFileDialog(this, QStringLiteral("Selectează fișier"),
                                                             m_context.platform().documentsDir(), QString());
    if (path.isEmpty())
        return;
    attachFile(path);
}

void TrimiteMesajDialog::attachFile(const QString &path)
{
    setError(QString());
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        setError(kUnreadable);
        return;
    }
    // The size comes from the file's metadata: a file over the limit is
    // never read.
    if (info.size() > kMaxAttachmentBytes) {
        setError(tooLargeText(info.size()));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(kUnreadable);
        return;
    }
    // One byte more than allowed tells a file that grew since.
    const QByteArray bytes = file.read(kMaxAttachmentBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(kUnreadable);
        return;
    }
    if (bytes.size() > kMaxAttachmentBytes) {
        setError(tooLargeText(qMax<qint64>(bytes.size(), file.size())));
        return;
    }
    m_attachmentName = info.fileName();
    m_attachmentBase64 = QString::fromLatin1(bytes.toBase64());
    m_attachmentSize = bytes.size();
    updateAttachment();
}

void TrimiteMesajDialog::removeAttachment()
{
    m_attachmentName.reset();
    m_attachmentBase64.reset();
    m_attachmentSize = 0;
    updateAttachment();
}

void TrimiteMesajDialog::updateAttachment()
{
    const bool attached = m_attachmentName.has_value();
    m_pickRow->setVisible(!attached);
    m_attachedRow->setVisible(attached);
    if (attached) {
        const QString text = attachmentText(*m_attachmentName, m_attachmentSize);
        m_attachedLabel->setText(
            m_attachedLabel->fontMetrics().elidedText(text, Qt::ElideRight, qMax(120, m_attachedLabel->width())));
        m_attachedLabel->setToolTip(text);
        m_attachedLabel->setAccessibleName(text);
    }
}

QString TrimiteMesajDialog::errorText() const
{
    return m_errorBox->isHidden() ? QString() : m_errorLabel->text();
}

QString TrimiteMesajDialog::successText() const
{
    return m_successBox->isHidden() ? QString() : m_successLabel->text();
}

void TrimiteMesajDialog::setError(const QString &text)
{
    m_errorLabel->setText(text);
    m_errorBox->setVisible(!text.isEmpty());
}

void TrimiteMesajDialog::setSuccess(const QString &text)
{
    m_successLabel->setText(text);
    m_successBox->setVisible(!text.isEmpty());
}

void TrimiteMesajDialog::setSending(bool sending)
{
    m_sending = sending;
    m_cancel->setEnabled(!sending);
    // While sending, "Trimite mesajul" keeps its words and a small white
    // progress circle turns in place of its icon; after a success it stays
    // off until the dialog closes.
    setButtonBusy(m_send, sending, AppTheme::onPrimary);
    if (!sending)
        m_send->setEnabled(!m_done);
    m_pick->setEnabled(!sending);
    m_remove->setEnabled(!sending);
}

QString TrimiteMesajDialog::thanks(const ContactRaspuns &raspuns)
{
    return raspuns.mesaj.value_or(QStringLiteral("Mesajul a fost trimis. Mulțumim!"));
}

QCoro::Task<ContactRaspuns> TrimiteMesajDialog::sendTask()
{
    ContactMessage message;
    message.nume = fieldText(m_nume).trimmed();
    message.prenume = fieldText(m_prenume).trimmed();
    message.scoala = fieldText(m_scoala).trimmed();
    message.email = fieldText(m_email).trimmed();
    message.mesaj = fieldText(m_mesaj).trimmed();
    message.atasamentNume = m_attachmentName;
    message.atasamentBase64 = m_attachmentBase64;
    if (m_sender)
        return m_sender(*m_work, std::move(message));
    return m_work->writer<ContactApiService>()->trimiteContact(std::move(message));
}

void TrimiteMesajDialog::send()
{
    if (m_sending || m_done || m_hold->isHeld() || !validate())
        return;
    setError(QString());
    setSuccess(QString());
    // What is sent stays as it went: the fields take no typing until the
    // server answers (and, once it took the message, until the dialog
    // closes).
    m_held = m_hold->take();
    setSending(true);
    // Closed while it is sent, the dialog leaves its answer to the page
    // under it: a refusal saying the message did not go, or its thanks.
    PageWork::WriteTexts texts;
    texts.failurePrefix = QString();
    texts.notSaved = QStringLiteral("Mesajul nu a fost trimis.");
    // Its words wait for the dialog to be opened again.
    texts.refused = refusedDraft(kContactForm, QString(), typedFields());
    m_work->run<ContactRaspuns>(
        m_work->asWrite<ContactRaspuns>(m_work->failureNeverLost<ContactRaspuns>(
            acceptedOrRaised(sendTask()), texts, {}, [](const ContactRaspuns &raspuns) { return thanks(raspuns); })),
        [this](ContactRaspuns raspuns) { sent(raspuns); },
        [this](const QString &text) {
            m_held.reset();
            setError(text);
            setSending(false);
        });
}

void TrimiteMesajDialog::sent(const ContactRaspuns &raspuns)
{
    m_done = true;
    setSuccess(thanks(raspuns));
    setSending(false);
    QTimer::singleShot(kCloseDelayMs, this, &QDialog::accept);
}

} // namespace zentrix
