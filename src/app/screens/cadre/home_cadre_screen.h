#pragma once

#include "models/class_room.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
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
    int gridColumns() const { return m_gridColumns; }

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

    QCoro::Task<> loadClasses();
    QCoro::Task<> checkDiriginte();
    QCoro::Task<> refreshSequence();
    // Shows the answer of a password or e-mail change: green on success,
    // the error's text in red otherwise.
    QCoro::Task<> reportAccountChange(QCoro::Task<QString> change);
    QCoro::Task<> prepareEmailDialog();

    void loadModuleFlags();
    void setModuleFlag(const QString &key, bool value);
    void updateTitle();
    void render();
    void rebuildContent();
    void layoutGrid();
    void showEmailDialog(const QString &email);
    QString fullName() const;

    AppContext &m_context;
    PageBar *m_bar;
    LoadStateView *m_body;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QList<QWidget *> m_tiles;
    int m_gridColumns = 0;

    QList<ClassRoom> m_classes;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_isDiriginte = false;
    QString m_diriginteClasa;
    int m_absenteNemotivate = 0;
    ModuleFlags m_flags;
    int m_loadGeneration = 0;
};

} // namespace zentrix::cadre
