#pragma once

#include "models/contracte/contracte_documents.h"
#include "widgets/controls/action_menu.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class QTabBar;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class BibliotecaMeaModel;
class WordEditCycle;

// "Biblioteca mea": the unit's own templates grouped by type and, for a
// school unit, the templates other schools share, grouped by the sharing
// unit. Own templates are used, edited in a word processor, downloaded,
// changed (properties) and deleted; shared ones are used, downloaded and
// cloned into the own library.
class BibliotecaMeaScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { Own = 0, Shared = 1 };

    explicit BibliotecaMeaScreen(AppContext &context, QWidget *parent = nullptr);
    ~BibliotecaMeaScreen() override;

    void load();
    // Every template read, own and shared.
    QList<TemplatePersonal> all() const { return m_all; }
    // The rows on screen: group headings and templates.
    int rowCount() const;
    // The template of a row, none for a heading.
    std::optional<TemplatePersonal> templateAt(int row) const;
    // The heading titles of the current tab, in order.
    QStringList groupTitles() const;

    int tabCount() const;
    int currentTab() const;
    void setCurrentTab(int tab);
    // Folds or unfolds the group of a heading row.
    void toggleGroup(int row);

    // The row actions.
    void foloseste(const TemplatePersonal &templatePersonal);
    void editeaza(const TemplatePersonal &templatePersonal);
    void descarca(const TemplatePersonal &templatePersonal);
    QWidget *editeazaMeta(const TemplatePersonal &templatePersonal);
    QWidget *sterge(const TemplatePersonal &templatePersonal);
    QWidget *cloneaza(const TemplatePersonal &templatePersonal);

    WordEditCycle *editCycle() const { return m_cycle; }

    // The own tab's groups: by type, each by name, groups by label (all in
    // lower case).
    static QList<QPair<QString, QList<TemplatePersonal>>> grupatPeTip(const QList<TemplatePersonal> &templates);
    // The label of a library type; a type outside the library's list by
    // its key.
    static QString tipLabel(const QString &key);

private:
    void rebuild();
    // The entries of an own template's "⋮" menu.
    QList<MenuEntry> menuEntries(int row);
    // Opens the fill-template flow for a template.
    void openFillTemplate(const TemplatePersonal &templatePersonal);

    AppContext &m_context;
    PageWork *m_work;
    WordEditCycle *m_cycle;
    bool m_school;
    QTabBar *m_tabs;
    LoadStateView *m_body;
    CardListView *m_list;
    BibliotecaMeaModel *m_model;
    QList<TemplatePersonal> m_all;
    // Folded groups, by tab and key.
    QSet<QString> m_folded;
    bool m_loaded = false;
};

} // namespace zentrix::contracte
