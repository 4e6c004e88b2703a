#pragma once

#include "services/fm/fm_providers.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zentrix {
class AppContext;
class CardDelegate;
class CardListView;
class LoadStateView;
class TableFrame;
class PageWork;
class ZentrixAppBar;
} // namespace zentrix

namespace zentrix::fm {

class BazaProprieListModel;
struct BazaImportPlan;

// "Baza proprie de elevi" (/foi-matricole/baza-proprie): the school's own
// pupil base, 100 pupils a page, searched on the server as the text
// changes; add, edit, delete, and import from the SIIIR XLSX report.
class BazaProprieScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPerPage = 100;
    // From this width on, the pupils show as a table; narrower, as cards.
    static constexpr int kTableWidth = 720;
    static inline const QString kHelpAsset = QStringLiteral("assets/help/baza_proprie.md");
    // The rows with values a report may hold (a school's pupils many times
    // over); past them it is refused while it is read.
    static constexpr int kImportMaxRows = 50000;

    explicit BazaProprieScreen(AppContext &context, QWidget *parent = nullptr);
    ~BazaProprieScreen() override;

    int page() const { return m_page; }
    QString query() const { return m_query; }
    bool isBusy() const { return m_busy; }
    CardListView *list() const { return m_list; }
    BazaProprieListModel *model() const { return m_model; }
    bool showsTable() const;
    TableFrame *table() const { return m_table; }
    // The number of pages for a total: total / 100 rounded up, 1 to 9999.
    static int pageCount(int total);

    void addElev();
    void editElev(int row);
    void deleteElev(int row);
    // "Importă din Excel": the file picker, then importFile.
    void importDinExcel();
    // The import of one chosen file: read behind a progress dialog with
    // "Anulează" (cancelling ends the import with no message), checked,
    // then sent.
    void importFile(const QString &path);
    // Puts a pupil's CNP on the clipboard.
    void copyCnp(int row);

Q_SIGNALS:
    // An import ended (its report closed, or it failed or was cancelled).
    void importEnded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMode();
    void setQuery(const QString &text);
    void setPage(int page);
    void reload();
    bool render(const BazaProprieListaPage &value);
    void setBusy(bool busy);
    void sendImport(const BazaImportPlan &plan);
    void finishImport();

    AppContext &m_context;
    PageWork *m_work;
    ZentrixAppBar *m_appBar = nullptr;
    std::shared_ptr<FmProviders> m_providers;
    CachedFamily<BazaProprieListaArgs, BazaProprieListaPage>::Listener m_listener;
    int m_page = 1;
    QString m_query;
    bool m_busy = false;
    QLineEdit *m_search;
    QPushButton *m_import;
    QPushButton *m_add;
    LoadStateView *m_body;
    CardListView *m_list;
    BazaProprieListModel *m_model;
    CardDelegate *m_tableDelegate = nullptr;
    CardDelegate *m_cardDelegate = nullptr;
    TableFrame *m_table = nullptr;
    QWidget *m_paging;
    QLabel *m_pagingLabel;
    QToolButton *m_previous;
    QToolButton *m_next;
};

} // namespace zentrix::fm
