#pragma once

#include <QWidget>

class QStackedWidget;
class QTabWidget;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::elev {

class AniScolariModel;
class SituatieAziModel;

// The home of a signed-in pupil (or parent with the pupil's account):
// today's grades and absences, the school years (each opening its detail)
// and the class forum, with the about, e-mail and password dialogs and
// sign-out. Each data tab loads when first shown and again on "Reîncearcă"
// or the refresh action (the bar's button or F5).
class HomeElevScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { SituatieTab = 0, AniTab = 1, ForumTab = 2 };

    explicit HomeElevScreen(AppContext &context, QWidget *parent = nullptr);
    ~HomeElevScreen() override;

    QTabWidget *tabs() const { return m_tabs; }

    void loadSituatie();
    void loadAni();
    // Reloads the data tab shown.
    void refresh();
    void openAboutDialog();
    void openPasswordDialog();
    void openEmailDialog();
    void confirmLogout();

private:
    void updateTitle();
    void tabShown(int index);
    void showEmailDialog(const QString &email);
    QWidget *buildSituatieContent();
    QWidget *buildAniContent();

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    QTabWidget *m_tabs;
    LoadStateView *m_situatie;
    LoadStateView *m_ani;
    SituatieAziModel *m_situatieModel;
    AniScolariModel *m_aniModel;
    QStackedWidget *m_situatieStack = nullptr;
    bool m_aniLoaded = false;
};

} // namespace zentrix::elev
