#pragma once

#include "services/fm/fm_providers.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>

class QPushButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
class ZentrixAppBar;
class TableFrame;
} // namespace zentrix

namespace zentrix::fm {

class TemplateListModel;

// "Manager templates discipline" (/foi-matricole/templates): the school's
// subject templates, filtered by level, with create, edit, duplicate and
// delete.
class TemplateManagerScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSnackMs = 2000;
    static inline const QString kHelpAsset = QStringLiteral("assets/help/templates_discipline.md");

    explicit TemplateManagerScreen(AppContext &context, QWidget *parent = nullptr);
    ~TemplateManagerScreen() override;

    std::optional<NivelFM> filter() const { return m_filter; }
    void setFilter(std::optional<NivelFM> filter);
    CardListView *list() const { return m_list; }
    TableFrame *table() const { return m_table; }
    TemplateListModel *model() const { return m_model; }

    void adauga();
    void editeaza(int row);
    void duplica(int row);
    void confirmaStergere(int row);

private:
    void reload();
    void invalidateLists();
    void openEditor(std::optional<TemplateDiscipline> tpl, std::optional<qint64> reloadTemplate);

    AppContext &m_context;
    PageWork *m_work;
    ZentrixAppBar *m_appBar = nullptr;
    std::shared_ptr<FmProviders> m_providers;
    CachedFamily<std::optional<NivelFM>, QList<TemplateDisciplineSummary>>::Listener m_listener;
    std::optional<NivelFM> m_filter;
    QHash<int, QPushButton *> m_chips;
    LoadStateView *m_body;
    CardListView *m_list;
    TemplateListModel *m_model;
    TableFrame *m_table = nullptr;
};

} // namespace zentrix::fm
