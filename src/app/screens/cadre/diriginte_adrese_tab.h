#pragma once

#include "models/cadre/adresa_elev.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QList>
#include <QString>

namespace zentrix::cadre {

RowLook adresaLook(const AdresaElev &row);

// The pupils' home address, place of birth and parents ("Adrese").
class AdreseEleviTab : public RegisterTab<AdresaElev> {
    Q_OBJECT
public:
    explicit AdreseEleviTab(AppContext &context, QWidget *parent = nullptr);

    void reload() override;
    void editRow(int row) override;

private:
    void counted(const QList<AdresaElev> &rows) override;

    ProgressBand *m_band;
};

} // namespace zentrix::cadre
