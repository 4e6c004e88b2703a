#pragma once

#include "models/class_room.h"

#include <QList>
#include <functional>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
class PageWork;
class TileGrid;
} // namespace zentrix

namespace zentrix::cadre {

// The page a signed-in teacher lands on: profile, class-master card, the
// optional module cards, the allocated classes, and the account dialogs.
class HomeCadreScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeCadreScreen(AppContext &context, QWidget *parent = nullptr);
    ~HomeCadreScreen() override;

    // Number of columns of the class grid for a page width.
    static int gridColumnsForWidth(int width);

    const QList<ClassRoom> &classes() const { return m_classes; }
    bool isDiriginte() const { return m_isDiriginte; }
    int gridColumns() const;

    // Top-bar refresh: classes and class-master check at the same time.
    void refresh();
    // The refresh key (F5): classes, then the class-master check.
    void refreshInOrder();
    void openAboutDialog();
    void openPasswordDialog();
    void openEmailDialog();
    void confirmLogout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ModuleFlags {
        bool forum = true;
        bool chestionare = true;
        bool portofoliu = true;
        bool discipline = false;
    };

    void loadClasses(std::function<void()> finished = {});
    void checkDiriginte();
    void loadModuleFlags();
    void setModuleFlag(const QString &key, bool value);
    void updateTitle();
    // Rebuilds the content once the classes have arrived.
    void rebuildContent();
    void showEmailDialog(const QString &email);
    QWidget *classGrid(QWidget *parent);
    QString fullName() const;

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    TileGrid *m_grid = nullptr;

    QList<ClassRoom> m_classes;
    bool m_loaded = false;
    bool m_isDiriginte = false;
    QString m_diriginteClasa;
    int m_absenteNemotivate = 0;
    ModuleFlags m_flags;
};

} // namespace zentrix::cadre
