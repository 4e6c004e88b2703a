#include "widgets/zentrix_app_bar.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/constants.h"
#include "core/navigator.h"
#include "core/providers/auth_provider.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

QToolButton *barButton(QWidget *parent, const QString &name, const QString &tip, IconKind icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(makeIcon(icon, Qt::white));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px; border-radius: 20px; }"
                                         "QToolButton:hover { background: rgba(255,255,255,0.15); }"));
    return button;
}

QCoro::Task<> signOutAndLeave(QPointer<ZentrixAppBar> bar, AppContext *context)
{
    co_await context->auth().logout();
    if (bar && context->navigator())
        context->navigator()->go(QStringLiteral("/login"));
}

} // namespace

ZentrixAppBar::ZentrixAppBar(AppContext &context, const QString &title, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("appBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);

    auto *back = barButton(this, QStringLiteral("appBarMeniuPrincipal"), QStringLiteral("Meniu principal"),
                           IconKind::arrowBack);
    row->addWidget(back);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->setContentsMargins(8, 0, 0, 0);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("appBarSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: normal;"));
    texts->addStretch();
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addStretch();
    row->addLayout(texts, 1);

    auto *home = barButton(this, QStringLiteral("appBarMeniu"), QStringLiteral("Meniu"), IconKind::home);
    auto *exit = barButton(this, QStringLiteral("appBarIesire"), QStringLiteral("Ieșire"), IconKind::logout);
    row->addWidget(home);
    row->addWidget(exit);

    connect(back, &QToolButton::clicked, this, &ZentrixAppBar::goToMenu);
    connect(home, &QToolButton::clicked, this, &ZentrixAppBar::goToMenu);
    connect(exit, &QToolButton::clicked, this, &ZentrixAppBar::signOut);
    connect(&m_context.auth(), &AuthNotifier::changed, this, &ZentrixAppBar::refresh);
    connect(&m_context.anScolar(), &AnScolarNotifier::changed, this, &ZentrixAppBar::refresh);
    refresh();
}

QString ZentrixAppBar::title() const
{
    return m_title->text();
}

QString ZentrixAppBar::subtitle() const
{
    return m_subtitle->isHidden() ? QString() : m_subtitle->text();
}

QString ZentrixAppBar::subtitleFor(const std::optional<UserSession> &session, const AnScolarState &years)
{
    if (!session)
        return {};
    return QStringList{session->judetDenumire.toUpper(), years.labelSelectat(), session->numePrenume,
                       QStringLiteral("v") + QString::fromLatin1(constants::kVersion)}
        .join(QStringLiteral(" | "));
}

void ZentrixAppBar::refresh()
{
    const QString line = subtitleFor(m_context.auth().session(), m_context.anScolar().state());
    m_subtitle->setText(line);
    m_subtitle->setVisible(!line.isEmpty());
}

void ZentrixAppBar::goToMenu()
{
    if (Navigator *navigator = m_context.navigator())
        navigator->go(QStringLiteral("/meniu"));
}

void ZentrixAppBar::signOut()
{
    startTask(signOutAndLeave(QPointer<ZentrixAppBar>(this), &m_context), this);
}

} // namespace zentrix
