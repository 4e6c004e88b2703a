#pragma once

#include "models/contracte/contracte_documents.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class DocumenteConexeModel;

// The "Documente" tab of a contract: the documents recorded against it (a
// card each: type, title, number, date, status chip, delete), "Adaugă
// document" for a new one. Adding and deleting wait for the server's
// answer: a refusal shows its message (the add form stays open with what
// was typed); while one runs the tab's actions are disabled.
class DocumenteConexeTab : public QWidget {
    Q_OBJECT
public:
    DocumenteConexeTab(AppContext &context, int contractId, QWidget *parent = nullptr);
    ~DocumenteConexeTab() override;

    void load();
    const QList<DocumentConex> &documents() const { return m_documents; }
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }

    // "Adaugă document": the form, returned open.
    QWidget *openAddDialog();
    // The delete confirmation of the document at row, returned open (null
    // for a document without an id).
    QWidget *confirmDelete(int row);

Q_SIGNALS:
    void loaded();

private:
    void show();
    void setBusy(bool busy);

    AppContext &m_context;
    int m_contractId;
    PageWork *m_work;
    QPushButton *m_add;
    QLabel *m_count;
    LoadStateView *m_body;
    CardListView *m_list;
    DocumenteConexeModel *m_model;
    QList<DocumentConex> m_documents;
    bool m_loading = false;
    bool m_busy = false;
};

} // namespace zentrix::contracte
