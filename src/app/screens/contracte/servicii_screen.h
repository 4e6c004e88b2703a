#pragma once

#include "models/contracte/contracte_records.h"
#include "screens/contracte/reference_list_page.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

class ServiciiListModel;

// The unit's priced services: a card per service with an edit button; "+"
// opens the service dialog.
class ServiciiScreen : public ReferenceListPage {
    Q_OBJECT
public:
    explicit ServiciiScreen(AppContext &context, QWidget *parent = nullptr);
    ~ServiciiScreen() override;

    void load() override;
    QList<Serviciu> shown() const;
    // Opens the dialog on a service (none: a new one); the dialog is returned.
    QWidget *openForm(std::optional<Serviciu> serviciu);

protected:
    QWidget *openFormAt(int row) override;

private:
    ServiciiListModel *m_model;
};

// A price as listed and edited: the shortest decimal form, always with a
// fraction (150 → "150.0", 12.5 → "12.5"); empty for none.
QString serviciiNumber(std::optional<double> value);
// A price typed by the user: a decimal point or comma, blanks around it
// ignored; none when empty or unreadable.
std::optional<double> serviciiReadPrice(const QString &text);

} // namespace zentrix::contracte
