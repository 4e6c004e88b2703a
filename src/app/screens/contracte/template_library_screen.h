#pragma once

#include "models/contracte/contracte_documents.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class TemplateCatalogueModel;

// "Bibliotecă": the global catalogue of document templates, searched on
// the server and narrowed to one category here, grouped by category. A
// template's details, its file saved where the user chooses, and a copy
// of it added to the unit's own library. A super-administrator also gets
// "Gestionare", the catalogue's administration.
class TemplateLibraryScreen : public QWidget {
    Q_OBJECT
public:
    explicit TemplateLibraryScreen(AppContext &context, QWidget *parent = nullptr);
    ~TemplateLibraryScreen() override;

    // Reads the catalogue again with the search text (trimmed; none when
    // empty).
    void load();
    // The templates last read, in the server's order.
    const QList<TemplateGlobal> &templates() const { return m_all; }
    // The chosen category; none for "Toate".
    const std::optional<QString> &categorie() const { return m_categorie; }
    void setCategorie(std::optional<QString> categorie);

    // The details dialog of a template (returned open).
    QWidget *showDetails(const TemplateGlobal &t);
    // Downloads the template's file and saves it where the user chooses.
    void download(const TemplateGlobal &t);
    // Asks the server to copy the template into the unit's own library.
    void addToLibrary(const TemplateGlobal &t);
    // Opens the administration page (super-administrators).
    void openAdmin();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildNotice();
    void render();
    void rebuildChips();
    // The keyboard goes as the eye does: the search, "Reîncarcă", the
    // chips, the list, then the floating button.
    void orderTabs();
    void placeFab();
    void saveDownloaded(const TemplateGlobal &t, const QByteArray &bytes);

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_body;
    CardListView *m_list;
    TemplateCatalogueModel *m_model;
    QLineEdit *m_search;
    QPushButton *m_refresh = nullptr;
    QScrollArea *m_chipScroll;
    QWidget *m_chipRow;
    QHBoxLayout *m_chipLayout;
    QList<QPushButton *> m_chips;
    // The chips as one group of choices (one chosen, kept by hand).
    QButtonGroup *m_chipGroup;
    FloatingButton *m_fab;
    QList<TemplateGlobal> m_all;
    std::optional<QString> m_categorie;
    QString m_lastSearch;
};

} // namespace zentrix::contracte
