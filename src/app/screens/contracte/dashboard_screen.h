#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QScrollArea;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

// The contracts module's main screen: a top bar with the chosen page's
// title, the unit's name and the guide, unit data, signature and stamp and
// exit actions; a rail of the pages grouped by the kind of unit on wide
// windows, a bottom bar of the same pages at 800 pixels or less. Choosing
// a page builds it afresh, so it loads again.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    // Windows this wide or narrower show the bottom bar instead of the rail.
    static constexpr int kNarrowWidth = 800;

    explicit DashboardScreen(AppContext &context, QWidget *parent = nullptr);

    int selectedIndex() const { return m_selected; }
    // The unit is a school (the held unit record says so).
    bool isSchool() const { return m_school; }
    bool isWide() const;
    // The page shown for the chosen item.
    QWidget *currentPage() const { return m_page; }

    void select(int index);
    void showHelp();
    void openDateUnitate();
    void openSemnaturaStampila();
    // Forgets the module's sign-in and goes back to the main menu.
    void logout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildRail();
    QWidget *buildBottomBar();
    void updateLayout();

    AppContext &m_context;
    PageWork *m_work;
    bool m_school = false;
    int m_selected = 0;
    PageBar *m_bar;
    QScrollArea *m_rail = nullptr;
    QWidget *m_bottomBar = nullptr;
    QButtonGroup *m_railButtons;
    QButtonGroup *m_barButtons;
    QVBoxLayout *m_pageSlot = nullptr;
    QWidget *m_page = nullptr;
};

} // namespace zentrix::contracte
