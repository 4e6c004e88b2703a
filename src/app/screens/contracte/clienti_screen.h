#pragma once

#include "models/contracte/contracte_records.h"
#include "widgets/cards/search_texts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class ClientiListModel;

// The unit's clients: one read, then search and type chips in memory; a
// card per client with edit and delete; "+" opens the client form.
class ClientiScreen : public QWidget {
    Q_OBJECT
public:
    explicit ClientiScreen(AppContext &context, QWidget *parent = nullptr);
    ~ClientiScreen() override;

    void load();
    // The clients on screen, in the loaded order.
    QList<Client> shown() const;
    // The type filter: none, or pf / pj.
    void setTypeFilter(std::optional<TipPersoana> filter);
    // Opens the form on a client (none: a new one); the dialog is returned.
    QWidget *openForm(std::optional<Client> client);
    void confirmDelete(int row);
    // Copies the school's staff into the clients ("Refresh PF din ZENTRIX3").
    void syncStaff();

private:
    void setSyncing(bool busy);
    void filter();
    // The places in all of the clients the search and the type chip keep.
    QList<int> placesShown(const QList<Client> &all) const;
    // The list, or the words of an empty one.
    void showState();
    void updateChips();

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_body;
    CardListView *m_list;
    ClientiListModel *m_model;
    QLineEdit *m_search;
    QHash<int, QPushButton *> m_chips;
    QPushButton *m_sync = nullptr;
    bool m_syncing = false;
    // Each client's searched texts, made once (in the model's order).
    QList<SearchTexts> m_searched;
    std::optional<TipPersoana> m_filter;
    bool m_loaded = false;
};

} // namespace zentrix::contracte
