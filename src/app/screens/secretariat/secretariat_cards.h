#pragma once

#include "models/secretariat.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

namespace zentrix::secretariat {

// The rows of a list with one chosen row (a class, a pupil).
template <typename T>
class SelectableListModel : public CardItemsModel<T> {
public:
    using CardItemsModel<T>::CardItemsModel;

    bool isOpenable(int row) const override { return row >= 0 && row < this->rowCount(); }
    int selected() const { return m_selected; }
    void setSelected(int row)
    {
        const int before = m_selected;
        m_selected = row;
        for (int r : {before, row})
            if (r >= 0 && r < this->rowCount())
                Q_EMIT this->dataChanged(this->index(r), this->index(r));
    }
    void setRows(QList<T> items)
    {
        m_selected = -1;
        this->setItems(std::move(items));
    }

protected:
    int m_selected = -1;
};

// The classes of the selected year, by name.
class ClasaListModel : public SelectableListModel<ClasaSecretariat> {
    Q_OBJECT
public:
    using SelectableListModel::SelectableListModel;

protected:
    QVariant itemData(const ClasaSecretariat &clasa, int row, int role) const override;
};

// The pupils of the chosen class: the position, the name.
class ElevListModel : public SelectableListModel<ElevSecretariat> {
    Q_OBJECT
public:
    using SelectableListModel::SelectableListModel;

protected:
    QVariant itemData(const ElevSecretariat &elev, int row, int role) const override;
};

// A compact row: the position ("1.") when the model gives one, the name
// (bold on the chosen row), and on the chosen row a tint and a check mark.
class SelectableRowDelegate : public CardDelegate {
    Q_OBJECT
public:
    SelectableRowDelegate(const QColor &tint, bool checkMark, QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;

private:
    QColor m_tint;
    bool m_checkMark;
};

} // namespace zentrix::secretariat
