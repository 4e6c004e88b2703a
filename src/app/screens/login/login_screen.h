#pragma once

#include "core/constants.h"

#include <QAbstractButton>
#include <QLoggingCategory>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrix {

class AppContext;
class BouncingDots;
class PageWork;

} // namespace zentrix

namespace zentrix::login {

// The sign-in screen's log ("zentrix.login"): never a secret, never a file.
Q_DECLARE_LOGGING_CATEGORY(lcLogin)

struct SavedLogin;

// One row of the account-type selector: a radio mark, an icon and the
// label, tinted with the type's colour when selected. The rows under one
// parent form a radio group: Tab and Shift+Tab enter it on the chosen row,
// the arrows move among the rows, Space chooses.
class TipContOption : public QAbstractButton {
    Q_OBJECT
public:
    TipContOption(UserType type, const QString &label, const QColor &color, QWidget *parent = nullptr);
    UserType type() const { return m_type; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UserType m_type;
    QColor m_color;
};

// The sign-in page at /login: account type, county, user name or CNP,
// password, remembered credentials.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    // Said once a run, in orange, when "Memorează credențialele" was ticked
    // and the system's credential store did not keep the password (none is
    // reachable, or the user turned its prompt down): the user name is
    // remembered, the password is not.
    static inline const QString kParolaNememorata =
        QStringLiteral("Parola nu a putut fi memorată: depozitul de parole al sistemului a refuzat salvarea.");
    static constexpr int kParolaNememorataMs = 6000;
    // Said once a run, the same way, when a sign-in could not write the
    // settings (a damaged settings file, set aside for the next save; a full
    // disk; a read-only folder): the session goes on without them.
    static inline const QString kPreferinteNesalvate = QStringLiteral("Preferințele nu au putut fi salvate.");

    explicit LoginScreen(AppContext &context, QWidget *parent = nullptr);

    UserType tipCont() const { return m_tipCont; }
    QString judetCod() const;
    // Remembered credentials were found when the page opened.
    bool areSalvate() const { return m_areSalvate; }
    // The remembered credentials have been read, the credential store's
    // password included (pre-filled or not). Until then a sign-in neither
    // remembers nor forgets the form, whatever its boxes say.
    bool savedLoaded() const { return m_savedLoaded; }

    void setTipCont(UserType type);
    // Validates and signs in (the "Autentificare" button, Enter).
    void doLogin();

Q_SIGNALS:
    void savedCredentialsLoaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Fills the form from what the preferences remember.
    void applySaved(const std::optional<SavedLogin> &saved);
    // The credential store's answer for the remembered user's password.
    void applyStoredPassword(const QString &user, const std::optional<QString> &parola);
    bool validate();
    void refreshFromAuth();
    // Where the keyboard goes once the server refused the sign-in.
    void keyboardAfterRefusal();
    void updateUserLabels();

    AppContext &m_context;
    PageWork *m_work;
    UserType m_tipCont = UserType::zentrix3;
    bool m_attempted = false;
    bool m_areSalvate = false;
    bool m_savedLoaded = false;
    bool m_focusSet = false;

    QList<TipContOption *> m_tipOptions;
    QComboBox *m_judet;
    QLabel *m_userLabel;
    QLineEdit *m_user;
    QLineEdit *m_parola;
    QAction *m_showPassword;
    QLabel *m_userError;
    QLabel *m_parolaError;
    QLabel *m_judetError;
    QCheckBox *m_memoreaza;
    QWidget *m_stergeBox;
    QCheckBox *m_sterge;
    QLabel *m_errorBox;
    BouncingDots *m_loading;
    QPushButton *m_autentificare;
    QPushButton *m_renuntare;
};

} // namespace zentrix::login
