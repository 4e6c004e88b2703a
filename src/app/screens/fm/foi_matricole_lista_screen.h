#pragma once

#include "models/fm/fm_document.h"
#include "models/fm/fm_nivel.h"
#include "services/fm/fm_lista.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
class ZentrixAppBar;
} // namespace zentrix

namespace zentrix::fm {

class DocumentCardDelegate;
class DocumentListModel;
class DocumentTableDelegate;
class DocumentTableHeading;

// "Foi matricole / Adeverințe de studii" (/foi-matricole): the record
// sheets and study certificates of one level, 50 a page, filtered by type
// and searched on the server; a table on wide windows and cards on narrow
// ones. Leads to the new-document dialog, the editor (also to print one
// document), the combined I-VIII PDF, the unit data, the templates and the
// own pupil base.
class FoiMatricoleListaScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kHelpAsset = QStringLiteral("assets/help/templates_discipline.md");

    explicit FoiMatricoleListaScreen(AppContext &context, QWidget *parent = nullptr);
    ~FoiMatricoleListaScreen() override;

    // The level, type, search and page chosen, and what was read for them.
    const FmListaState &state() const { return m_state; }
    CardListView *list() const { return m_list; }
    DocumentListModel *model() const { return m_model; }
    // Whether the documents show as a table (else as cards).
    bool showsTable() const { return m_table; }

    // "Sigur vrei să ștergi …": the question, then the deletion.
    void confirmaStergere(int row);
    // The combined I-VIII PDF of a row (level combinat).
    void generarePdfCombinat(int row);
    void adaugaDocument();
    void openEditor(int row, bool pdf);

    // "1-50 din 120": the range of the rows shown.
    static QString rangeText(int page, int rows, int total);

    // Reads the current page again.
    void incarca();

Q_SIGNALS:
    // The newest read ended (rows or error shown).
    void loaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildToolbar();
    QWidget *buildPaging();
    void render();
    void updateMode();
    void sterge(const DocumentMaster &doc);
    // Searches the trimmed text on page 1 once the typing paused.
    void cauta(const QString &text);
    void setPage(int page);

    AppContext &m_context;
    PageWork *m_work;
    ZentrixAppBar *m_appBar = nullptr;
    FmListaState m_state;
    QHash<int, QPushButton *> m_levelChips;
    QList<QPushButton *> m_typeChips;
    QLineEdit *m_search = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_error = nullptr;
    LoadStateView *m_body = nullptr;
    DocumentTableHeading *m_heading = nullptr;
    CardListView *m_list = nullptr;
    DocumentListModel *m_model = nullptr;
    DocumentTableDelegate *m_tableDelegate = nullptr;
    DocumentCardDelegate *m_cardDelegate = nullptr;
    bool m_table = false;
    QWidget *m_paging = nullptr;
    // Under the pages: where what a print says stays, over no card.
    QVBoxLayout *m_messages = nullptr;
    QLabel *m_range = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
};

} // namespace zentrix::fm
