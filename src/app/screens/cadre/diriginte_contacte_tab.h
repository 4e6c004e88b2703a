#pragma once

#include "models/cadre/contact_elev.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix {
class StatChip;
}

namespace zentrix::cadre {

// The saved body: `id_elevi_siiir` as it came, phone and e-mail trimmed,
// `primesc_email` 1 or 0.
QJsonObject contactBody(const QJsonValue &idEleviSiiir, const QString &telefon, const QString &email, bool primesc);
RowLook contactLook(const ContactElev &row);

// The parents' phone, e-mail and e-mail notifications ("Contact Părinți").
class ContacteParintiTab : public RegisterTab<ContactElev> {
    Q_OBJECT
public:
    explicit ContacteParintiTab(AppContext &context, QWidget *parent = nullptr);

    void reload() override;
    void editRow(int row) override;

private:
    void counted(const QList<ContactElev> &rows) override;

    StatChip *m_withEmail;
    StatChip *m_notified;
};

} // namespace zentrix::cadre
