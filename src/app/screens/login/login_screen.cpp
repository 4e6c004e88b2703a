#include "screens/login/login_screen.h"

#include "core/app_context.h"
#include "core/while_alive.h"
#include "core/preferences.h"
#include "core/providers/auth_provider.h"
#include "screens/login/saved_credentials.h"
#include "core/credential_store.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/controls/bouncing_dots.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/field_action.h"
#include "widgets/theme/icons.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/controls/bouncing_dots.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/field_action.h"
#include "widgets/theme/icons.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>

#include <functional>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix::login {

Q_LOGGING_CATEGORY(lcLogin, "zentrix.login")

namespace {

const QString kRequired = QStringLiteral("Câmp obligatoriu");

QLabel *fieldLabel(const QString &text, QWidget *parent, const QString &name = {})
{
    return plainLabel(text, parent, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textPrimary, true), name);
}

QLabel *fieldError(QWidget *parent, const QString &name)
{
    auto *l = plainLabel(QString(), parent, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::errorStrong), name);
    l->hide();
    return l;
}

IconKind iconFor(UserType type)
{
    switch (type) {
    case UserType::cadre:
        return IconKind::teacher;
    case UserType::elev:
        return IconKind::pupil;
    case UserType::zentrix3:
        break;
    }
    return IconKind::school;
}

} // namespace

namespace {

struct LoginInput {
    QString user;
    QString parola;
    QString judet;
    UserType tip = UserType::zentrix3;
    bool sterge = false;
    bool memoreaza = false;
    // The remembered form had been read, the credential store's password
    // included, when the user signed in.
    bool savedRead = false;
    // Says what the sign-in could not keep (the password, the settings),
    // each once a run, in the window the user lands on.
    std::function<void(const QString &)> sayNotKept;
};

// Signs in and, on success, remembers or forgets the form as the user
// chose. The remembered form follows that choice even when the router has
// already replaced the page with the home route, so this touches no page.
QCoro::Task<bool> signIn(AppContext *context, LoginInput input)
{
    const bool ok = co_await context->auth().loginDirect(input.user, input.parola, input.judet, input.tip);
    if (!ok)
        co_return false;
    QStringList notKept;
    if (!input.savedRead) {
        // The credential store had not answered yet (a prompt nobody has
        // seen, a service that does not answer): the form the boxes would
        // save or forget was never read whole, so it stays as the
        // preferences keep it, the remembered user and a password an older
        // version left there included, until the store takes that.
        qCInfo(lcLogin) << "The remembered sign-in was left as it was: the system credential store had not "
                           "answered yet.";
    } else if (input.sterge) {
        QCoro::Task<> forgetting = savedcredentials::forget(context);
        if (!co_await whileAlive(context, std::move(forgetting)))
            co_return false;
    } else if (input.memoreaza) {
        SavedLogin login;
        login.user = input.user;
        login.parola = input.parola;
        login.judet = input.judet;
        login.tipCont = static_cast<int>(input.tip);
        QCoro::Task<bool> saving = savedcredentials::save(context, login);
        const std::optional<bool> passwordKept = co_await whileAlive(context, std::move(saving));
        if (!passwordKept)
            co_return false;
        if (!*passwordKept && context->credentials().firstUnavailableNotice()) {
            qCInfo(lcLogin) << "The system credential store did not keep the password: the user name is "
                               "remembered, the password is not.";
            notKept << LoginScreen::kParolaNememorata;
        }
    } else {
        QCoro::Task<> forgetting = savedcredentials::forget(context);
        if (!co_await whileAlive(context, std::move(forgetting)))
            co_return false;
    }
    // The session needs no settings: one that could not be written (a full
    // disk, a read-only folder; never a damaged file that was set aside and
    // written afresh) is said once, and the user goes on to the home.
    if (context->preferences().firstFailureNotice()) {
        qCInfo(lcLogin) << "The preferences could not be saved.";
        notKept.prepend(LoginScreen::kPreferinteNesalvate);
    }
    if (!notKept.isEmpty() && input.sayNotKept)
        input.sayNotKept(notKept.join(QLatin1Char(' ')));
    co_return true;
}

} // namespace

TipContOption::TipContOption(UserType type, const QString &text, const QColor &color, QWidget *parent)
    : QAbstractButton(parent), m_type(type), m_color(color)
{
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("tipCont_") + userTypeName(type));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TipContOption::sizeHint() const
{
    // Three rows, the card whole in a window of 1280 x 800.
    return QSize(300, 32);
}

void TipContOption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QRectF area = QRectF(rect()).adjusted(4, 3, -4, -3);
    // The circle and the icon are the option's only signs: each reads at
    // 3:1 on what lies behind it (the box's light grey, or the chosen
    // option's tint laid on it), the chosen one's words at 4.5:1; the
    // colours are deepened in their own hue where they do not.
    const QColor tint = AppTheme::translucent(m_color, on ? 0.08 : 0.0);
    const QColor accent =
        AppTheme::readable(on ? m_color : AppTheme::grey, tint, AppTheme::kIconContrast, AppTheme::surfaceSoft).ink;
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(area, 4, 4);
    }
    // Radio mark.
    const QPointF centre(area.left() + 16, area.center().y());
    p.setPen(QPen(accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 8, 8);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(centre, 4.5, 4.5);
    }
    // Icon and label.
    const QPixmap icon = makeIconPixmap(iconFor(m_type), accent, 20, devicePixelRatioF());
    p.drawPixmap(QPointF(area.left() + 34, area.center().y() - 10), icon);
    QFont font = this->font();
    font.setPixelSize(AppTheme::fontBody);
    font.setWeight(on ? QFont::DemiBold : QFont::Normal);
    p.setFont(font);
    p.setPen(on ? AppTheme::readable(m_color, tint, AppTheme::kMessageContrast, AppTheme::surfaceSoft).ink
                : AppTheme::textLabel);
    p.drawText(area.adjusted(62, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

LoginScreen::LoginScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("loginScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setSurface(this, {AppTheme::background});

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSurface(scroll, {});
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("loginContent"));
    setSurface(content, {AppTheme::background});
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch(1);

    // Heading.
    auto *logo = new QLabel(content);
    logo->setPixmap(makeIconPixmap(IconKind::school, AppTheme::primary, 56, devicePixelRatioF()));
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);
    auto *title = plainLabel(QString::fromLatin1(constants::kProductTitle), content,
                        AppTheme::textStyle(AppTheme::fontDisplayLarge, AppTheme::primary, true), QStringLiteral("loginTitle"));
    QFont titleFont = title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *subtitle = plainLabel(QStringLiteral("Sistem informatic rarazodorat școlar"), content,
                           AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary));
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);
    column->addSpacing(8);

    // The card.
    auto *card = new QFrame(content);
    card->setObjectName(QStringLiteral("loginCard"));
    card->setProperty("card", true);
    card->setFixedWidth(420);
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(32, 32, 32, 32);
    // A caption sits close over its field; groups are parted by spacings,
    // tight enough that the card shows whole, "Renunțare" included, in a
    // window of 1280 x 800.
    form->setSpacing(2);

    auto *heading = plainLabel(QStringLiteral("Autentificare"), card,
                          AppTheme::textStyle(AppTheme::fontTitle, AppTheme::primary, true));
    heading->setAlignment(Qt::AlignCenter);
    form->addWidget(heading);
    form->addSpacing(6);

    form->addWidget(fieldLabel(QStringLiteral("Tip cont"), card));
    auto *tipBox = new QFrame(card);
    tipBox->setObjectName(QStringLiteral("tipContBox"));
    setSurface(tipBox, {AppTheme::surfaceSoft, AppTheme::outline, 8});
    auto *tipColumn = new QVBoxLayout(tipBox);
    tipColumn->setContentsMargins(1, 1, 1, 1);
    tipColumn->setSpacing(0);
    const struct {
        UserType type;
        QString text;
        QColor color;
    } options[] = {
        {UserType::zentrix3, QStringLiteral("Secretar unitate școlară"), AppTheme::schoolAccount},
        {UserType::cadre, QStringLiteral("Cadru didactic"), AppTheme::accentBlue},
        {UserType::elev, QStringLiteral("Elev / Părinte"), AppTheme::success},
    };
    for (const auto &option : options) {
        if (!m_tipOptions.isEmpty()) {
            auto *line = new QFrame(tipBox);
            line->setObjectName(QStringLiteral("tipContLine"));
            line->setFixedHeight(1);
            setSurface(line, {AppTheme::outline});
            tipColumn->addWidget(line);
        }
        auto *row = new TipContOption(option.type, option.text, option.color, tipBox);
        connect(row, &QAbstractButton::toggled, this, [this, row](bool on) {
            if (on) {
                m_tipCont = row->type();
                updateUserLabels();
            }
        });
        m_tipOptions.append(row);
        tipColumn->addWidget(row);
    }
    form->addWidget(tipBox);
    form->addSpacing(6);

    QLabel *judetLabel = fieldLabel(QStringLiteral("Județ"), card);
    form->addWidget(judetLabel);
    m_judet = new QComboBox(card);
    judetLabel->setBuddy(m_judet);
    m_judet->setObjectName(QStringLiteral("judet"));
    for (const Judet &judet : judete())
        m_judet->addItem(judet.cod.toUpper() + QStringLiteral(" - ") + judet.denumire, judet.cod);
    m_judet->setCurrentIndex(m_judet->findData(QString::fromLatin1(constants::kDefaultJudet)));
    m_judet->setMaxVisibleItems(15);
    form->addWidget(m_judet);
    m_judetError = fieldError(card, QStringLiteral("judetError"));
    form->addWidget(m_judetError);
    form->addSpacing(6);

    m_userLabel = fieldLabel(QString(), card, QStringLiteral("userLabel"));
    form->addWidget(m_userLabel);
    m_user = new QLineEdit(card);
    m_user->setObjectName(QStringLiteral("utilizator"));
    m_userLabel->setBuddy(m_user);
    form->addWidget(m_user);
    m_userError = fieldError(card, QStringLiteral("utilizatorError"));
    form->addWidget(m_userError);
    form->addSpacing(6);

    QLabel *parolaLabel = fieldLabel(QStringLiteral("Parola"), card);
    form->addWidget(parolaLabel);
    m_parola = new QLineEdit(card);
    parolaLabel->setBuddy(m_parola);
    m_parola->setObjectName(QStringLiteral("parola"));
    m_parola->setPlaceholderText(QStringLiteral("Introduceți parola"));
    m_parola->setEchoMode(QLineEdit::Password);
    m_showPassword = addFieldAction(m_parola, makeIcon(IconKind::eye, AppTheme::textSecondary),
                                    QLineEdit::TrailingPosition, QStringLiteral("Arată parola"));
    m_showPassword->setObjectName(QStringLiteral("showPassword"));
    connect(m_showPassword, &QAction::triggered, this, [this] {
        const bool show = m_parola->echoMode() == QLineEdit::Password;
        m_parola->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
        m_showPassword->setIcon(makeIcon(show ? IconKind::eyeOff : IconKind::eye, AppTheme::textSecondary));
        renameFieldAction(m_parola, m_showPassword,
                          show ? QStringLiteral("Ascunde parola") : QStringLiteral("Arată parola"));
    });
    form->addWidget(m_parola);
    m_parolaError = fieldError(card, QStringLiteral("parolaError"));
    form->addWidget(m_parolaError);
    form->addSpacing(4);

    m_memoreaza = new QCheckBox(QStringLiteral("Memorează credențialele"), card);
    m_memoreaza->setObjectName(QStringLiteral("memoreaza"));
    form->addWidget(m_memoreaza);
    auto *memoHint = plainLabel(QStringLiteral("Data viitoare câmpurile vor fi pre-completate"), card,
                           AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary));
    memoHint->setContentsMargins(26, 0, 0, 0);
    form->addWidget(memoHint);

    m_stergeBox = new QWidget(card);
    auto *stergeColumn = new QVBoxLayout(m_stergeBox);
    stergeColumn->setContentsMargins(0, 6, 0, 0);
    stergeColumn->setSpacing(2);
    m_sterge = new QCheckBox(QStringLiteral("Șterge credențialele salvate"), m_stergeBox);
    m_sterge->setObjectName(QStringLiteral("sterge"));
    setTextStyle(m_sterge, AppTheme::fontBody, QFont::Normal, AppTheme::error);
    stergeColumn->addWidget(m_sterge);
    QLabel *stergeHint = plainLabel(QStringLiteral("Se vor șterge după autentificare"), m_stergeBox,
                                    AppTheme::textStyle(AppTheme::fontHint, AppTheme::textMuted));
    stergeHint->setContentsMargins(26, 0, 0, 0);
    stergeColumn->addWidget(stergeHint);
    m_stergeBox->setObjectName(QStringLiteral("stergeBox"));
    m_stergeBox->hide();
    form->addWidget(m_stergeBox);
    form->addSpacing(6);

    connect(m_memoreaza, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_sterge->setChecked(false);
    });
    connect(m_sterge, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_memoreaza->setChecked(false);
    });

    m_errorBox = plainLabel(QString(), card, QString(), QStringLiteral("errorBox"));
    setSurface(m_errorBox, {AppTheme::translucent(AppTheme::errorDark, 0.08), AppTheme::translucent(AppTheme::errorDark, 0.3),
                            6, 10, false, AppTheme::errorDark});
    setTextStyle(m_errorBox, AppTheme::fontCaption);
    m_errorBox->setAlignment(Qt::AlignCenter);
    m_errorBox->setWordWrap(true);
    // A refusal is told to a screen reader the moment it shows.
    setAccessibleAlert(m_errorBox);
    m_errorBox->hide();
    form->addWidget(m_errorBox);

    m_loading = new BouncingDots(AppTheme::primary, 26, card);
    m_loading->setObjectName(QStringLiteral("loadingIndicator"));
    m_loading->hide();
    form->addWidget(m_loading);

    m_autentificare = new QPushButton(makeIcon(IconKind::login, AppTheme::onPrimary), QStringLiteral("Autentificare"), card);
    m_autentificare->setObjectName(QStringLiteral("autentificare"));
    m_autentificare->setFixedHeight(44);
    m_autentificare->setCursor(Qt::PointingHandCursor);
    form->addWidget(m_autentificare);
    form->addSpacing(6);

    m_renuntare = new QPushButton(makeIcon(IconKind::close, AppTheme::errorDark), QStringLiteral("Renunțare"), card);
    m_renuntare->setObjectName(QStringLiteral("renuntare"));
    m_renuntare->setFixedHeight(44);
    m_renuntare->setCursor(Qt::PointingHandCursor);
    setButtonOutline(m_renuntare, AppTheme::errorDark);
    form->addWidget(m_renuntare);

    auto *cardRow = new QHBoxLayout;
    cardRow->addStretch();
    cardRow->addWidget(card);
    cardRow->addStretch();
    column->addLayout(cardRow);
    column->addSpacing(4);
    // The footer shows with the card: its grey deepened to read at 4.5:1.
    auto *footer = plainLabel(QString::fromLatin1(constants::kProductTitle) + QStringLiteral(" · v")
                             + QString::fromLatin1(constants::kVersion) + QStringLiteral(" (build ")
                             + QString::number(constants::kBuild) + QStringLiteral(") · ZENTRIX SOFTWARE"),
                         content, AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary), QStringLiteral("loginFooter"));
    footer->setAlignment(Qt::AlignCenter);
    column->addWidget(footer);
    column->addStretch(1);

    connect(m_autentificare, &QPushButton::clicked, this, &LoginScreen::doLogin);
    connect(m_user, &QLineEdit::returnPressed, this, &LoginScreen::doLogin);
    connect(m_parola, &QLineEdit::returnPressed, this, &LoginScreen::doLogin);
    connect(m_renuntare, &QPushButton::clicked, this, [this] {
        m_user->clear();
        m_parola->clear();
    });
    connect(&m_context.auth(), &AuthNotifier::changed, this, &LoginScreen::refreshFromAuth);

    m_tipOptions.front()->setChecked(true);
    updateUserLabels();
    refreshFromAuth();
    // The preferences fill the form at once; the credential store, which
    // may answer late or never (a prompt nobody has seen yet, a service
    // that does not answer), adds the password after.
    const std::optional<SavedLogin> saved = savedcredentials::remembered(&m_context);
    applySaved(saved);
    const QString savedUser = saved ? saved->user : QString();
    m_work->run<std::optional<QString>>(
        savedcredentials::storedPassword(&m_context),
        [this, savedUser](std::optional<QString> parola) { applyStoredPassword(savedUser, parola); },
        [this](const QString &) { applyStoredPassword(QString(), std::nullopt); });
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_focusSet) {
        m_focusSet = true;
        m_user->setFocus(Qt::OtherFocusReason);
    }
}

QString LoginScreen::judetCod() const
{
    return m_judet->currentData().toString();
}

void LoginScreen::setTipCont(UserType type)
{
    for (TipContOption *option : std::as_const(m_tipOptions)) {
        if (option->type() == type)
            option->setChecked(true);
    }
}

void LoginScreen::updateUserLabels()
{
    const bool school = m_tipCont == UserType::zentrix3;
    m_userLabel->setText(school ? QStringLiteral("Utilizator") : QStringLiteral("CNP"));
    m_user->setPlaceholderText(school ? QStringLiteral("Utilizator secretariat") : QStringLiteral("CNP (13 cifre)"));
}

void LoginScreen::applySaved(const std::optional<SavedLogin> &saved)
{
    if (saved) {
        m_user->setText(saved->user);
        m_parola->setText(saved->parola);
        if (saved->judet) {
            const int index = m_judet->findData(*saved->judet);
            if (index >= 0)
                m_judet->setCurrentIndex(index);
        }
        if (saved->tipCont) {
            if (const auto type = userTypeFromIndex(*saved->tipCont))
                setTipCont(*type);
        }
        m_areSalvate = true;
        m_memoreaza->setChecked(true);
        m_stergeBox->show();
    }
}

void LoginScreen::applyStoredPassword(const QString &user, const std::optional<QString> &parola)
{
    m_savedLoaded = true;
    // The password joins the user it was remembered with, in a field the
    // user has not typed in meanwhile.
    if (parola && m_areSalvate && m_user->text() == user && m_parola->text().isEmpty() && !m_parola->isModified())
        m_parola->setText(*parola);
    Q_EMIT savedCredentialsLoaded();
}

bool LoginScreen::validate()
{
    const bool userOk = !m_user->text().trimmed().isEmpty();
    const bool parolaOk = !m_parola->text().isEmpty();
    const bool judetOk = m_judet->currentIndex() >= 0;
    // Each error shows under its field and is read with it; the keyboard
    // goes to the first field in error.
    showFieldError(m_judet, m_judetError, judetOk ? QString() : QStringLiteral("Selectați județul"));
    showFieldError(m_user, m_userError, userOk ? QString() : kRequired);
    showFieldError(m_parola, m_parolaError, parolaOk ? QString() : kRequired);
    if (QWidget *first = !judetOk ? static_cast<QWidget *>(m_judet) : !userOk ? m_user : !parolaOk ? m_parola : nullptr)
        first->setFocus(Qt::OtherFocusReason);
    return userOk && parolaOk && judetOk;
}

void LoginScreen::doLogin()
{
    if (m_context.auth().state().isLoading)
        return;
    if (!validate())
        return;
    m_attempted = true;
    LoginInput input;
    input.user = m_user->text().trimmed();
    input.parola = m_parola->text();
    input.judet = judetCod();
    input.tip = m_tipCont;
    input.sterge = m_sterge->isChecked();
    input.memoreaza = m_memoreaza->isChecked();
    input.savedRead = m_savedLoaded;
    // By the time the store answers, the router has replaced this page with
    // the home: the message goes to the window, over the page shown there.
    input.sayNotKept = [landing = QPointer<QWidget>(window())](const QString &text) {
        if (landing)
            SnackBar::warning(landing, text, kParolaNememorataMs);
    };
    refreshFromAuth();
    m_work->run<bool>(signIn(&m_context, input), [this](bool ok) {
        const auto &session = m_context.auth().session();
        if (ok && session)
            m_context.go(homeLocationFor(session->userType));
        else if (!ok)
            keyboardAfterRefusal();
    });
}

void LoginScreen::keyboardAfterRefusal()
{
    // Wrong credentials: the password is typed again, as it stands. Any
    // other failure concerns no field: the keyboard stays where the user
    // signed in from (the button, back in its place, tries once more).
    const std::optional<QString> &error = m_context.auth().state().error;
    if (error && *error == AuthNotifier::kWrongCredentials)
        m_parola->setFocus(Qt::OtherFocusReason);
}

void LoginScreen::refreshFromAuth()
{
    const AuthState &state = m_context.auth().state();
    const bool showError = m_attempted && state.error.has_value();
    m_errorBox->setText(showError ? *state.error : QString());
    m_errorBox->setVisible(showError);
    m_loading->setVisible(state.isLoading);
    // The button gives way to the dots while the server decides. Its
    // keyboard waits meanwhile rather than going on to "Renunțare", whose
    // next Space would empty the form, and comes back with the button.
    if (state.isLoading) {
        m_autentificare->setEnabled(false);
        m_autentificare->setVisible(false);
    } else {
        m_autentificare->setVisible(true);
        m_autentificare->setEnabled(true);
    }
}

} // namespace zentrix::login
