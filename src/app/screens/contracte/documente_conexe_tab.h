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
// was typed); a document being deleted reads busy and takes no action,
// also in a tab made anew meanwhile (its contract's page left and opened
// again), which reads the documents again once it is deleted.
class DocumenteConexeTab : public QWidget {
    Q_OBJECT
public:
    DocumenteConexeTab(AppContext &context, int contractId, QWidget *parent = nullptr);
    ~DocumenteConexeTab() override;

    void load();
    const QList<DocumentConex> &documents() const { return m_documents; }
    bool isLoading() const { return m_loading; }

    // "Adaugă document": the form, returned open.
    QWidget *openAddDialog();
    // The delete confirmation of the document at row, returned open (null
    // for a document without an id or one being deleted).
    QWidget *confirmDelete(int row);

Q_SIGNALS:
    void loaded();

private:
    void show();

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
};

} // namespace zentrix::contracte
