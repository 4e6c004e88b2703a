#pragma once

#include "models/cadre/contact_elev.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QList>
#include <QString>

namespace zentrix {
class StatChip;
}

namespace zentrix::cadre {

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
