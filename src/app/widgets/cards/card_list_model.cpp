#include "widgets/cards/card_list_model.h"

#include <QDialog>

namespace zentrix {

bool CardListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> CardListModel::actions(int) const
{
    return {};
}

std::function<void()> holdCardBusy(QDialog *confirm, std::function<void(bool)> mark)
{
    mark(true);
    QObject::connect(confirm, &QDialog::rejected, confirm, [mark] { mark(false); });
    return [mark] { mark(false); };
}

} // namespace zentrix
