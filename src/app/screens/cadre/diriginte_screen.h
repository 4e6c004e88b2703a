#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QTabWidget;

namespace zentrix {
class AppContext;
class PageBar;
} // namespace zentrix

namespace zentrix::cadre {

// The class master's workplace: six tabs over the class-master scripts of
// the staff back end, which know the class from the signed-in teacher. A
// tab is built (and loads) each time it is shown and keeps nothing when
// another one is chosen.
class DiriginteScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { AbsenteTab = 0, CarnetTab, AdreseTab, RegistruTab, ContacteTab, CatalogTab };

    // clasa: the class master's class as the teacher's home knows it
    // (printed on the record book; may be empty).
    explicit DiriginteScreen(AppContext &context, const QString &clasa = {}, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    // The page of the tab shown.
    QWidget *currentPage() const { return m_current; }
    void showTab(Tab tab);
    // Builds the shown tab again (F5, the bar's refresh button).
    void reloadTab();

private:
    QWidget *makePage(int tab);
    void tabChanged(int tab);

    AppContext &m_context;
    QString m_clasa;
    PageBar *m_bar;
    QTabWidget *m_tabs;
    QList<QWidget *> m_holders;
    QWidget *m_current = nullptr;
};

} // namespace zentrix::cadre
