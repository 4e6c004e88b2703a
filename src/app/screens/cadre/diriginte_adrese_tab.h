#pragma once

#include "models/cadre/adresa_elev.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::cadre {

// The fields of the address editor, in the order they are shown and sent.
struct AdresaCamp {
    const char *key;
    QString label;
    QString AdresaDomiciliu::*value;
};
const QList<AdresaCamp> &adresaCampuri();

// The saved body: `cnp` as it came, then every field's text trimmed (an
// empty field is sent as "").
QJsonObject adresaBody(const QJsonValue &cnp, const QHash<QString, QString> &typed);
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
