#pragma once

#include "core/providers/an_scolar_provider.h"
#include "core/user_session.h"
#include "widgets/pages/page_bar.h"

#include <functional>
#include <optional>

namespace zentrix {

class AppContext;

// The top bar of the secretariat screens: the page title, a line with the
// county, the school year, the user and the version, and the buttons
// "Meniu principal", "Meniu" (both to /meniu) and "Ieșire" (sign out).
class ZentrixAppBar : public PageBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    ZentrixAppBar(AppContext &context, const QString &title, QWidget *parent = nullptr);

    // "BACĂU | 2024/2025 | Maria Ionescu | v1.11.4"; empty without a user.
    static QString subtitleFor(const std::optional<UserSession> &session, const AnScolarState &years);

    // Lets the page decide when a way out of it (to the menu, signing out)
    // happens: hold receives the move and runs it now or later (once the
    // page's save is confirmed), or drops it.
    void setLeaving(std::function<void(std::function<void()>)> hold) { m_leaving = std::move(hold); }

private:
    void refresh();
    void goToMenu();
    void signOut();
    void leave(std::function<void()> move);

    AppContext &m_context;
    std::function<void(std::function<void()>)> m_leaving;
};

} // namespace zentrix
