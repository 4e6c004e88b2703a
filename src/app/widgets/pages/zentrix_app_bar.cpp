#include "widgets/pages/zentrix_app_bar.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/constants.h"
#include "core/navigator.h"
#include "core/providers/auth_provider.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QLabel>
#include <QToolButton>

namespace zentrix {

ZentrixAppBar::ZentrixAppBar(AppContext &context, const QString &title, QWidget *parent)
    : PageBar(parent), m_context(context)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTitle(title);
    titleLabel()->setObjectName(QStringLiteral("appBarTitle"));
    subtitleLabel()->setObjectName(QStringLiteral("appBarSubtitle"));
    subtitleLabel()->setStyleSheet(AppTheme::textStyle(AppTheme::fontHint) + QStringLiteral(" font-weight: normal;"));

    QToolButton *back = backButton();
    back->setObjectName(QStringLiteral("appBarMeniuPrincipal"));
    back->setToolTip(QStringLiteral("Meniu principal"));
    back->setAccessibleName(QStringLiteral("Meniu principal"));
    setBackVisible(true);
    QToolButton *home = addAction(glyphs::kHome, QStringLiteral("Meniu"), QStringLiteral("appBarMeniu"));
    QToolButton *exit = addAction(glyphs::kLogout, QStringLiteral("Ieșire"), QStringLiteral("appBarIesire"));
    setWayOut(home);
    setWayOut(exit);
    // Told apart from a page's own "Ieșire", which goes back to the menu.
    exit->setAccessibleDescription(QStringLiteral("Deconectare"));

    connect(this, &PageBar::backRequested, this, &ZentrixAppBar::goToMenu);
    connect(home, &QToolButton::clicked, this, &ZentrixAppBar::goToMenu);
    connect(exit, &QToolButton::clicked, this, &ZentrixAppBar::signOut);
    connect(&m_context.auth(), &AuthNotifier::changed, this, &ZentrixAppBar::refresh);
    connect(&m_context.anScolar(), &AnScolarNotifier::changed, this, &ZentrixAppBar::refresh);
    refresh();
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
    setSubtitle(subtitleFor(m_context.auth().session(), m_context.anScolar().state()));
}

void ZentrixAppBar::leave(std::function<void()> move)
{
    if (m_leaving)
        m_leaving(std::move(move));
    else
        move();
}

void ZentrixAppBar::goToMenu()
{
    leave([this] { m_context.go(QStringLiteral("/meniu")); });
}

void ZentrixAppBar::signOut()
{
    leave([this] { startTask(m_context.signOut(), this); });
}

} // namespace zentrix
