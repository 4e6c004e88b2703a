#pragma once

#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QString>

namespace zentrix::fm {

// One row of a pick list: a pupil found by a search.
struct PickItem {
    QString key; // what identifies the row (CNP, own-base id)
    QString title;
    QString subtitle;
};

// The rows of a search whose one chosen row is highlighted with a check.
class PickListModel : public CardItemsModel<PickItem> {
    Q_OBJECT
public:
    using CardItemsModel<PickItem>::CardItemsModel;

    void setSelectedKey(const QString &key);
    QString selectedKey() const { return m_selected; }
    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const PickItem &item, int row, int role) const override;

private:
    QString m_selected;
};

class PickCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit PickCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

} // namespace zentrix::fm
