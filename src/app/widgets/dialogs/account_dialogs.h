#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

class QWidget;

namespace zentrix {

class AppContext;
class FormDialog;
class PageWork;

// The account dialogs of the teacher's and the pupil's homes; each home
// passes its own back end's calls. Successes show in a green snack bar
// over page with the server's text; a refusal shows in the dialog, above
// its buttons, and the dialog stays open.
namespace account {

// "Despre aplicație": product (bold), "Județ: " + judet ("-" when empty),
// the version, a divider and "Cont" with the rows "Email recuperare parolă"
// (emailTile) and "Schimbă parola" (passwordTile), each closing the dialog
// and calling its function; "Închide" closes. Answered before it opens, so
// a home can add its own sections to body().
FormDialog *makeAboutDialog(QWidget *page, const QString &product, const QString &judet,
                            std::function<void()> openEmail, std::function<void()> openPassword);

// "Schimbă parola": the current password, the new one and its
// confirmation, masked. "Schimbă" is enabled once the current and the new
// password are filled; it refuses a confirmation that differs ("Parolele
// noi nu coincid") and a new password under 4 characters ("Parola nouă
// trebuie să aibă minim 4 caractere"), then runs change(current, new).
using PasswordChange = std::function<QCoro::Task<QString>(PageWork &, QString, QString)>;
void openPasswordDialog(QWidget *page, AppContext &context, PasswordChange change);

// "Email recuperare": the field starts with email; "Salvează" is enabled
// for a text that is not blank and runs save(trimmed text).
using EmailSave = std::function<QCoro::Task<QString>(PageWork &, QString)>;
void showEmailDialog(QWidget *page, AppContext &context, const QString &email, EmailSave save);

// "Deconectare" / "Sigur vrei să te deconectezi?": confirm signs out (the
// program then shows the sign-in page).
void confirmLogout(QWidget *page, AppContext &context);

} // namespace account

} // namespace zentrix
