#include "widgets/cards/card_list_model.h"

namespace zentrix {

bool CardListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> CardListModel::actions(int) const
{
    return {};
}

} // namespace zentrix
