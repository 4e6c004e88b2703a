#pragma once

#include "models/cadre/registru_elev.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QList>
#include <QString>

namespace zentrix::cadre {

RowLook registruLook(const RegistruElev &row);

// Where each pupil stands in the school's register: number, volume, page
// ("Matricol").
class RegistruMatricolTab : public RegisterTab<RegistruElev> {
    Q_OBJECT
public:
    explicit RegistruMatricolTab(AppContext &context, QWidget *parent = nullptr);

    void reload() override;
    void editRow(int row) override;

private:
    void counted(const QList<RegistruElev> &rows) override;

    ProgressBand *m_band;
};

} // namespace zentrix::cadre
