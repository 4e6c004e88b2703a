#include "widgets/dialogs/account_dialogs.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/constants.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/field_action.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::account {

namespace {

QLineEdit *outlinedField(QWidget *parent, const QString &objectName, const QString &placeholder)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 12px; lineedit-password-character: 8226; }"));
    return field;
}

FormDialog::Options dialogOptions(const QString &objectName, const QString &title, const QString &glyph,
                                  const QColor &color, const QString &confirmText, const QString &confirmName)
{
    FormDialog::Options options;
    options.objectName = objectName;
    options.title = title;
    options.glyph = glyph;
    options.glyphColor = color;
    options.confirmText = confirmText;
    options.confirmName = confirmName;
    return options;
}

// The success text over the page, while it lives.
std::function<void(QString)> reportTo(QWidget *page)
{
    QPointer<QWidget> target(page);
    return [target](QString message) {
        if (target)
            SnackBar::success(target, message);
    };
}

} // namespace

FormDialog *makeAboutDialog(QWidget *page, const QString &product, const QString &judet,
                            std::function<void()> openEmail, std::function<void()> openPassword)
{
    FormDialog::Options options = dialogOptions(QStringLiteral("aboutDialog"), QStringLiteral("Despre aplicație"),
                                                glyphs::kInfo, AppTheme::primary, QString(), QString());
    options.cancelText = QStringLiteral("Închide");
    options.cancelName = QStringLiteral("closeButton");
    auto *dialog = new FormDialog(options, page);
    QVBoxLayout *layout = dialog->body();
    auto *productLabel = plainLabel(product, dialog, QStringLiteral("font-weight: bold;"));
    productLabel->setObjectName(QStringLiteral("aboutProduct"));
    layout->addWidget(productLabel);
    layout->addSpacing(8);
    auto *judetLabel =
        plainLabel(QStringLiteral("Județ: ") + (judet.isEmpty() ? QStringLiteral("-") : judet), dialog);
    judetLabel->setObjectName(QStringLiteral("aboutJudet"));
    layout->addWidget(judetLabel);
    layout->addWidget(plainLabel(QStringLiteral("Versiune: ") + QString::fromLatin1(constants::kVersion), dialog));
    layout->addSpacing(16);
    auto *line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::outline)));
    layout->addWidget(line);
    layout->addWidget(plainLabel(QStringLiteral("Cont"), dialog, AppTheme::textStyle(AppTheme::fontBodyLarge, QColor(), true)));
    layout->addSpacing(4);
    const QString tileStyle =
        QStringLiteral("text-align: left; color: %1;").arg(AppTheme::css(AppTheme::textPrimary));
    auto *emailTile = makeTextButton(QStringLiteral("Email recuperare parolă"), dialog, QStringLiteral("emailTile"));
    emailTile->setIcon(glyphIcon(glyphs::kEmail, AppTheme::accentBlue, 20));
    emailTile->setStyleSheet(tileStyle);
    auto *passwordTile = makeTextButton(QStringLiteral("Schimbă parola"), dialog, QStringLiteral("passwordTile"));
    passwordTile->setIcon(glyphIcon(glyphs::kLock, AppTheme::warning, 20));
    passwordTile->setStyleSheet(tileStyle);
    layout->addWidget(emailTile);
    layout->addWidget(passwordTile);
    QObject::connect(emailTile, &QPushButton::clicked, dialog, [dialog, openEmail = std::move(openEmail)] {
        dialog->close();
        openEmail();
    });
    QObject::connect(passwordTile, &QPushButton::clicked, dialog, [dialog, openPassword = std::move(openPassword)] {
        dialog->close();
        openPassword();
    });
    return dialog;
}

void openPasswordDialog(QWidget *page, AppContext &context, PasswordChange change)
{
    auto *dialog = new FormDialog(dialogOptions(QStringLiteral("passwordDialog"), QStringLiteral("Schimbă parola"),
                                                glyphs::kLock, AppTheme::warning, QStringLiteral("Schimbă"),
                                                QStringLiteral("changeButton")),
                                  page);
    QLineEdit *current = outlinedField(dialog, QStringLiteral("currentPassword"), QStringLiteral("Parola actuală"));
    QLineEdit *fresh = outlinedField(dialog, QStringLiteral("newPassword"), QStringLiteral("Parola nouă"));
    QLineEdit *confirm =
        outlinedField(dialog, QStringLiteral("confirmPassword"), QStringLiteral("Confirmă parola nouă"));
    for (QLineEdit *field : {current, fresh, confirm}) {
        field->setEchoMode(QLineEdit::Password);
        dialog->addField(field->placeholderText(), field);
        dialog->watch(field);
    }
    // The fields are read as typed, without trimming.
    dialog->setReadyRule([current, fresh] { return !current->text().isEmpty() && !fresh->text().isEmpty(); });
    dialog->setCheck([fresh, confirm] {
        if (fresh->text() != confirm->text())
            return QStringLiteral("Parolele noi nu coincid");
        if (fresh->text().size() < 4)
            return QStringLiteral("Parola nouă trebuie să aibă minim 4 caractere");
        return QString();
    });
    dialog->setSubmit<QString>(
        context,
        [current, fresh, change = std::move(change)](PageWork &work) {
            return change(work, current->text(), fresh->text());
        },
        reportTo(page));
    dialog->open();
}

void showEmailDialog(QWidget *page, AppContext &context, const QString &email, EmailSave save)
{
    FormDialog::Options options = dialogOptions(QStringLiteral("emailDialog"), QStringLiteral("Email recuperare"),
                                                glyphs::kEmail, AppTheme::accentBlue, QStringLiteral("Salvează"),
                                                QStringLiteral("saveButton"));
    options.minimumWidth = 400;
    auto *dialog = new FormDialog(options, page);
    auto *note = plainLabel(QStringLiteral("Acest email va fi folosit pentru recuperarea parolei."), dialog);
    note->setWordWrap(true);
    dialog->body()->addWidget(note);
    dialog->body()->addSpacing(16);
    QLineEdit *field = outlinedField(dialog, QStringLiteral("emailField"), QStringLiteral("Adresa de email"));
    addFieldDecoration(field, glyphIcon(glyphs::kEmail, AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    field->setText(email);
    dialog->addField(QStringLiteral("Adresa de email"), field);
    dialog->watch(field);
    dialog->setReadyRule([field] { return !field->text().trimmed().isEmpty(); });
    dialog->setSubmit<QString>(
        context, [field, save = std::move(save)](PageWork &work) { return save(work, field->text().trimmed()); },
        reportTo(page));
    dialog->open();
}

void confirmLogout(QWidget *page, AppContext &context)
{
    FormDialog::Options options = dialogOptions(QStringLiteral("logoutDialog"), QStringLiteral("Deconectare"),
                                                QString(), QColor(), QStringLiteral("Deconectare"),
                                                QStringLiteral("confirmLogoutButton"));
    options.minimumWidth = 0;
    auto *dialog = new ConfirmDialog(options, QStringLiteral("Sigur vrei să te deconectezi?"), page);
    AppContext *ctx = &context;
    // Signing out belongs to the program, not to the page (which the router
    // closes once the sign-out is done).
    QObject::connect(dialog, &QDialog::accepted, dialog, [ctx] { startTask(ctx->signOut()); });
    dialog->open();
}

} // namespace zentrix::account
