#pragma once

#include "models/cadre/registru_elev.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::cadre {

// The saved body: `cnp` as it came, `numar` and `pagina` as whole numbers
// (empty or unreadable: 0), `volumul` trimmed.
QJsonObject registruBody(const QJsonValue &cnp, const QString &numar, const QString &volumul, const QString &pagina);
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
