#pragma once

#include "models/contracte/contracte_documents.h"
#include "widgets/controls/action_menu.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class DocumenteMeleModel;
class WordEditCycle;

// "Documentele mele": the unit's document store, filtered on the server by
// text, type and date interval; a card per document with its status
// (click to finalise or reopen), editing in a word processor, download and
// a menu with the metadata form and deletion; "Document nou" uploads a
// file.
class DocumenteMeleScreen : public QWidget {
    Q_OBJECT
public:
    explicit DocumenteMeleScreen(AppContext &context, QWidget *parent = nullptr);
    ~DocumenteMeleScreen() override;

    // Reads the list with the current filters.
    void load();
    QList<DocumentMeu> shown() const;

    // The filters; each change reloads.
    void setTip(std::optional<QString> tip);
    std::optional<QString> tip() const { return m_tip; }
    void setInterval(std::optional<std::pair<QDate, QDate>> interval);
    // "15.03.24", or "01.03.24 - 31.03.24".
    static QString formatInterval(const QDate &start, const QDate &end);
    // "07.03.2024" for 2024-03-07; another text as it is.
    static QString formatDate(const QString &stored);

    // The row actions.
    void toggleStatus(int row);
    void editInWord(int row);
    void download(int row);
    void confirmDelete(int row);
    // The form for a stored document (none: a new one); the dialog.
    QWidget *openForm(std::optional<DocumentMeu> document);
    // Opens the date-interval picker; the dialog.
    QWidget *pickInterval();

    WordEditCycle *editCycle() const { return m_cycle; }

private:
    void updateChips();
    // The entries of a document's "⋮" menu.
    QList<MenuEntry> menuEntries(int row);

    AppContext &m_context;
    PageWork *m_work;
    WordEditCycle *m_cycle;
    LoadStateView *m_body;
    CardListView *m_list;
    DocumenteMeleModel *m_model;
    QLineEdit *m_search;
    QPushButton *m_intervalChip;
    QToolButton *m_intervalClear;
    QPushButton *m_allChip;
    QHash<QString, QPushButton *> m_typeChips;
    std::optional<QString> m_tip;
    std::optional<std::pair<QDate, QDate>> m_interval;
};

} // namespace zentrix::contracte
