#include "widgets/forms/form_dialog.h"
#include "core/errors.h"
#include "widgets/theme/look.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/captioned_field.h"

#include "widgets/theme/theme.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/height_giver.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>


namespace zentrix {

FormDialog::FormDialog(const Options &options, QWidget *parent)
    : QDialog(parent), m_layout(new QVBoxLayout(this)),
      m_failurePrefix(options.failurePrefix), m_notSaved(options.notSaved)
{
    if (!options.objectName.isEmpty())
        setObjectName(options.objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(options.title);
    setMinimumWidth(options.minimumWidth);
    m_layout->setContentsMargins(24, 20, 24, 16);

    auto *titleRow = new QHBoxLayout;
    if (!options.glyph.isEmpty()) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("dialogIcon"));
        icon->setPixmap(glyphIcon(options.glyph, options.glyphColor, 24).pixmap(24, 24));
        titleRow->addWidget(icon, 0, Qt::AlignTop);
        titleRow->addSpacing(8);
    }
    m_title = plainLabel(options.title, this, AppTheme::textStyle(AppTheme::fontDialogTitle, QColor(), true),
                         QStringLiteral("dialogTitle"));
    m_title->setWordWrap(true);
    titleRow->addWidget(m_title, 1);
    m_layout->addLayout(titleRow);
    m_layout->addSpacing(12);

    // The fields live in a holder made before the buttons: the tree lists
    // a widget's children in the order they were made, so a screen reader
    // reads the form before "Anulează" and the confirm button, as it shows.
    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("dialogFields"));
    m_body = new QVBoxLayout(fields);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_layout->addWidget(fields, 1);
    // While the write runs, the fields hold what it sends.
    m_hold = new FormHold(this);
    m_hold->addFieldsIn(fields);

    m_busyBar = new QProgressBar(this);
    m_busyBar->setObjectName(QStringLiteral("dialogBusy"));
    m_busyBar->setRange(0, 0);
    m_busyBar->setTextVisible(false);
    m_busyBar->setFixedHeight(4);
    m_busyBar->setAccessibleName(QStringLiteral("Se trimite..."));
    m_busyBar->hide();
    m_layout->addSpacing(12);
    m_layout->addWidget(m_busyBar);

    // A check's problem or a refusal shows here, between the fields and the
    // buttons, never over a field.
    auto *messages = new QVBoxLayout;
    messages->setContentsMargins(0, 8, 0, 0);
    m_layout->addLayout(messages);
    SnackBar::reservePlace(this, messages);
    giveHeightBackAfterMessages(this, m_busyBar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = makeTextButton(options.cancelText, this, options.cancelName);
    buttons->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &FormDialog::reject);
    // A dialog that only informs has its close button alone: no confirm
    // button at all, hidden or not, so the tree holds no button without a
    // name or a command.
    if (!options.confirmText.isEmpty()) {
        m_confirm = makeFilledButton(options.confirmText, this, options.confirmName);
        if (options.destructive) {
            // The red button, its words readable on it. The keyboard starts
            // on "Anulează", which Enter presses; Enter deletes only once
            // the keyboard is moved on to the red button itself.
            setVariant(m_confirm, variant::kDanger);
            m_confirm->setDefault(false);
            m_confirm->setAutoDefault(true);
            m_cancel->setDefault(true);
            m_cancel->setFocus();
        }
        buttons->addWidget(m_confirm);
        connect(m_confirm, &QPushButton::clicked, this, &FormDialog::confirm);
    }
    m_layout->addLayout(buttons);
    // The row reads last and closes the keyboard's round, even when a
    // refusal shows above it later.
    keepButtonRowLast(this, {m_cancel, m_confirm});
}

FormDialog::~FormDialog() = default;

QLabel *FormDialog::addFieldLabel(const QString &text, QWidget *field)
{
    return fieldCaption(text, field, this);
}

void FormDialog::addField(const QString &label, QWidget *field)
{
    m_body->addWidget(addFieldLabel(label, field));
    m_body->addSpacing(4);
    m_body->addWidget(field);
    m_body->addSpacing(12);
}

void FormDialog::setReadyRule(std::function<bool()> rule)
{
    m_ready = std::move(rule);
    revalidate();
}

void FormDialog::watch(QLineEdit *field)
{
    connect(field, &QLineEdit::textChanged, this, &FormDialog::revalidate);
}

void FormDialog::watch(QComboBox *field)
{
    connect(field, &QComboBox::currentIndexChanged, this, &FormDialog::revalidate);
}

bool FormDialog::isReady() const
{
    return !m_ready || m_ready();
}

void FormDialog::revalidate()
{
    if (m_confirm)
        m_confirm->setEnabled(!m_busy && isReady());
}

void FormDialog::setCheck(std::function<QString()> check)
{
    m_check = std::move(check);
}

void FormDialog::setSubmit(AppContext &context, std::function<QCoro::Task<>(PageWork &)> factory,
                           std::function<void()> done)
{
    ensureWork(context);
    m_submit = [this, factory = std::move(factory), done = std::move(done)] {
        setBusy(true);
        m_work->run(
            m_work->asWrite(m_work->failureNeverLost(factory(*m_work), failureTexts())),
            [this, done] {
                setBusy(false);
                accept();
                if (done)
                    done();
            },
            [this](const QString &text) { failSubmit(text); });
    };
}

void FormDialog::ensureWork(AppContext &context)
{
    if (!m_work)
        m_work = new PageWork(context, this);
}

void FormDialog::confirm()
{
    if (m_busy || !isReady())
        return;
    // A new attempt: what was said of the last one no longer holds.
    SnackBar::clear(this);
    if (m_check) {
        const QString problem = m_check();
        if (!problem.isEmpty()) {
            showFailure(problem);
            return;
        }
    }
    if (m_submit)
        m_submit();
    else
        accept();
}

void FormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The first field or list (the buttons close the keyboard's round
    // already: keepButtonRowLast).
    QWidget *first = dialogFirstField(this);
    if (!first)
        return;
    // A focus the dialog chose itself (a delete starts on "Anulează") stays.
    if (!focusWidget() || focusWidget() == m_confirm)
        first->setFocus(Qt::TabFocusReason);
}

void FormDialog::reject()
{
    // A write that has started ends with the server's answer.
    if (m_busy)
        return;
    QDialog::reject();
}

void FormDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_busyBar->setVisible(busy);
    // The confirm button shows its work in the one busy look: its words
    // readable on the deepened grey, the turning sign, read busy.
    if (m_confirm)
        setButtonBusy(m_confirm, busy, AppTheme::onPrimary);
    // The control that holds the keyboard (confirm, or the field Enter was
    // pressed in) keeps it through the wait: nothing else takes a key
    // meant for it, what is typed there changes nothing that is sent, and
    // after a refusal it has the keyboard again.
    m_cancel->setEnabled(!busy);
    if (busy && !m_held)
        m_held = m_hold->take();
    else if (!busy && m_held)
        std::exchange(m_held, {})->release();
    revalidate();
}

void FormDialog::failSubmit(const QString &text)
{
    setBusy(false);
    showFailure(failureAfter(m_failurePrefix, text));
}

PageWork::WriteTexts FormDialog::failureTexts() const
{
    PageWork::WriteTexts texts;
    texts.failurePrefix = m_failurePrefix;
    texts.notSaved = m_notSaved;
    return texts;
}

void FormDialog::showFailure(const QString &text)
{
    SnackBar::error(this, text);
}

ConfirmDialog::ConfirmDialog(const Options &options, const QString &question, QWidget *parent)
    : FormDialog(options, parent),
      m_question(plainLabel(question, this, AppTheme::textStyle(AppTheme::fontBodyLarge), QStringLiteral("confirmText")))
{
    m_question->setWordWrap(true);
    body()->addWidget(m_question);
}

namespace {

FormDialog::Options deleteOptions()
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("confirmDialog");
    options.title = QStringLiteral("Confirmare");
    options.confirmText = QStringLiteral("Șterge");
    options.destructive = true;
    options.minimumWidth = 360;
    return options;
}

} // namespace

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString &question, QWidget *parent)
    : ConfirmDialog(deleteOptions(), question, parent)
{
}

BusyDialog::BusyDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("busyDialog"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Se încarcă..."));
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(160, 6);
    bar->setAccessibleName(QStringLiteral("Se încarcă..."));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(bar);
}

} // namespace zentrix
