#pragma once

#include "models/contracte/contracte_records.h"
#include "widgets/cards/search_texts.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class CategoriiListModel;

// The unit's contract categories: one read, then a search in memory; a card
// per category with an edit button; "+" opens the category dialog.
class CategoriiScreen : public QWidget {
    Q_OBJECT
public:
    explicit CategoriiScreen(AppContext &context, QWidget *parent = nullptr);
    ~CategoriiScreen() override;

    void load();
    // The categories on screen, in the loaded order.
    QList<CategorieContract> shown() const;
    // Opens the dialog on a category (none: a new one); the dialog is returned.
    QWidget *openForm(std::optional<CategorieContract> categorie);

private:
    void filter();

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_body;
    CardListView *m_list;
    CategoriiListModel *m_model;
    QLineEdit *m_search;
    FloatingButton *m_fab;
    QList<CategorieContract> m_all;
    // What the search looks in, made once when the list arrives (in m_all's order).
    QList<SearchTexts> m_searched;
    bool m_loaded = false;
};

} // namespace zentrix::contracte
