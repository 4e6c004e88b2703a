#pragma once

#include "models/contracte/contracte_records.h"
#include "screens/contracte/reference_list_page.h"
#include "widgets/cards/search_texts.h"
#include "widgets/cards/search_texts.h"

#include <QList>

#include <optional>

class QLineEdit;

namespace zentrix::contracte {

class CategoriiListModel;

// The unit's contract categories: one read, then a search in memory; a card
// per category with an edit button; "+" opens the category dialog.
class CategoriiScreen : public ReferenceListPage {
    Q_OBJECT
public:
    explicit CategoriiScreen(AppContext &context, QWidget *parent = nullptr);
    ~CategoriiScreen() override;

    void load() override;
    // The categories on screen, in the loaded order.
    QList<CategorieContract> shown() const;
    // Opens the dialog on a category (none: a new one); the dialog is returned.
    QWidget *openForm(std::optional<CategorieContract> categorie);

protected:
    QWidget *openFormAt(int row) override;

private:
    void filter();

    CategoriiListModel *m_model;
    QLineEdit *m_search;
    QList<CategorieContract> m_all;
    // What the search looks in, made once when the list arrives (in m_all's order).
    QList<SearchTexts> m_searched;
    bool m_loaded = false;
};

} // namespace zentrix::contracte
