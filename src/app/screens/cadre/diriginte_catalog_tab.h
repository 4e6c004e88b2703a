#pragma once

#include "models/cadre/catalog_ordine.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zentrix::cadre {

// What the grade book's column 25 (conduct) holds.
enum class Coloana25 {
    // No row has column 25.
    Lipsa,
    // The first row of column 25 is another subject.
    AltaDisciplina,
    // The first row of column 25 is conduct ("PURTARE", any case, within
    // a longer name too).
    Purtare,
};
Coloana25 coloana25(const QList<ProfesorColoana> &rows);

// Whether a header holds nothing at all.
bool isEmptyHeader(const std::optional<CatalogHeader> &header);

RowLook coloanaLook(const ProfesorColoana &row);

// Everything the tab shows, read in one load.
struct CatalogData {
    CatalogOrdine catalog;
    CatalogLookups lookups;
    QList<CadruDisciplina> cadre;
};

// The grade-book header and column order ("Catalog").
class CatalogOrdineTab : public DiriginteTab {
    Q_OBJECT
public:
    explicit CatalogOrdineTab(AppContext &context, QWidget *parent = nullptr);

    void reload() override;
    void editRow(int row) override;
    const CatalogData &data() const { return m_data; }

    void showHeaderForm();
    // A new column when row is out of range.
    void showColumnForm(int row);
    void confirmDelete(int row);
    void openStoredPdf();

private:
    bool show(CatalogData data);
    void rebuildHeader();

    CatalogData m_data;
    RegisterRowsModel<ProfesorColoana> *m_rows;
    QWidget *m_unset;
    QWidget *m_headerCard;
    QVBoxLayout *m_headerLines;
    QLabel *m_notice;
    QLabel *m_noColumns;
};

} // namespace zentrix::cadre
