#pragma once

#include "models/scim/scim_models.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QAction;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::scim {

class ScimCategoriiModel;
class ScimTemplateModel;

// The SCIM template catalogue ("/scim"): departments as chips, the chosen
// department's categories on the left, the chosen category's active
// templates on the right; a search over the whole catalogue; a template's
// detail; its model downloaded and opened in a word processor; the user
// guide. Reads only; writes nothing to the server.
class ScimScreen : public QWidget {
    Q_OBJECT
public:
    // Wait after the last keystroke before a search.
    static constexpr int kSearchDelayMs = 300;

    explicit ScimScreen(AppContext &context, QWidget *parent = nullptr);

    // The start load.
    void loadCompartimente();
    // The error view's "Reîncearcă": runs again what failed, as it was
    // asked (the start load, the department or category chosen, the
    // search with its text).
    void retry();
    void selectCompartiment(int id);
    void selectCategorie(int id);
    // Searches the trimmed text at once; fewer than 2 characters leave
    // search mode.
    void runSearch(const QString &text);
    void clearSearch();
    void showDetaliu(int templateId);
    void deschideInWord(const ScimTemplate &t);
    void deschideGhid();

    PageWork *work() const { return m_work; }
    QLineEdit *searchField() const { return m_search; }
    LoadStateView *body() const { return m_body; }
    CardListView *categoryList() const { return m_categoryList; }
    CardListView *templateList() const { return m_templateList; }
    CardListView *resultList() const { return m_resultList; }
    LoadStateView *templatePane() const { return m_templatePane; }
    LoadStateView *resultPane() const { return m_resultPane; }
    LoadStateView *categoryPane() const { return m_categoryPane; }
    bool isSearchMode() const { return m_searchMode; }
    std::optional<int> selectedCompartiment() const { return m_selectedCompartiment; }
    std::optional<int> selectedCategorie() const { return m_selectedCategorie; }
    std::optional<int> openingTemplate() const { return m_opening; }
    const QList<ScimCompartiment> &compartimente() const { return m_compartimente; }

private:
    void onSearchEdited(const QString &text);
    void showError(const QString &text);
    void rebuildChips();
    void refreshCategories();
    void refreshTemplates();
    void refreshResults();
    void refreshMode();
    void setOpening(std::optional<int> templateId);

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_body;
    QLineEdit *m_search;
    QAction *m_clear;
    QWidget *m_compartimentBar;
    QWidget *m_chipRow;
    QHBoxLayout *m_chipLayout;
    QButtonGroup *m_chips;
    QStackedWidget *m_modes;
    LoadStateView *m_categoryPane;
    CardListView *m_categoryList;
    ScimCategoriiModel *m_categoryModel;
    LoadStateView *m_templatePane;
    CardListView *m_templateList;
    ScimTemplateModel *m_templateModel;
    LoadStateView *m_resultPane;
    CardListView *m_resultList;
    ScimTemplateModel *m_resultModel;

    QList<ScimCompartiment> m_compartimente;
    QList<ScimCategorie> m_categorii;
    QList<ScimTemplate> m_templates;
    QList<ScimTemplate> m_results;
    std::optional<int> m_selectedCompartiment;
    std::optional<int> m_selectedCategorie;
    // What failed since the error view came up, for its retry.
    struct Failed {
        bool compartimente = false;
        std::optional<int> compartiment;
        std::optional<int> categorie;
        std::optional<QString> search;
    };
    Failed m_failed;
    bool m_templatesLoaded = false;
    bool m_searchMode = false;
    bool m_searching = false;
    // The text of the search shown or under way (trimmed); empty when none.
    QString m_searched;
    std::optional<int> m_opening;
};

} // namespace zentrix::scim
