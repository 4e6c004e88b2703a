#pragma once

#include "models/forum/forum_models.h"
#include "widgets/pages/reloadable_page.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::forum {

class ForumTemaListModel;
struct ForumTemaRow;

// The class forum's topic list, filtered by category: pinned topics first,
// then the newest. A topic opens its detail (the list reloads when it
// closes); outside pupil mode "Temă nouă" opens the topic creation (the
// list reloads after a topic was created). A reply or a topic the server
// takes after its page was left reads the list again while it shows
// (PageWork::followChanges). Embedded in another page it has
// no frame of its own: no top bar, no refresh button, no "Temă nouă"; the
// page that holds it reloads it (ReloadablePage). It reads its categories
// and topics when it is first shown, not when it is built.
class ForumScreen : public QWidget, public ReloadablePage {
    Q_OBJECT
public:
    ForumScreen(AppContext &context, bool pupilMode, bool embedded, QWidget *parent = nullptr);
    ~ForumScreen() override;

    bool pupilMode() const { return m_pupilMode; }
    bool embedded() const { return m_embedded; }

    // Reloads the categories and the topics of the chosen category.
    void reload() override;
    // Chooses a category (none: "Toate") and reloads.
    void chooseCategorie(std::optional<int> idCategorie);
    std::optional<int> categorieAleasa() const { return m_categorie; }
    const QList<ForumCategorie> &categorii() const { return m_categorii; }
    // The topics shown, in their order.
    const QList<ForumTemaRow> &randuri() const;

    // Opens a topic's detail / the topic creation.
    void openTema(int row);
    void openCreareTema();

    // Pinned topics first, then by creat_la, newest first: the places of
    // the topics in that order (equal topics keep theirs).
    static QList<qsizetype> order(const QList<ForumTema> &teme);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildChips();
    // Checks the chosen category's chip alone.
    void showChoice();
    void placeFab();

    AppContext &m_context;
    bool m_pupilMode;
    bool m_embedded;
    PageWork *m_work;
    PageBar *m_bar = nullptr;
    QScrollArea *m_chipRow;
    QHBoxLayout *m_chips;
    QButtonGroup *m_chipGroup;
    // The categories the chips show, as "id name".
    QStringList m_chipsShow;
    LoadStateView *m_body;
    CardListView *m_list;
    ForumTemaListModel *m_model;
    FloatingButton *m_fab = nullptr;
    QList<ForumCategorie> m_categorii;
    std::optional<int> m_categorie;
    bool m_loaded = false;
};

} // namespace zentrix::forum
