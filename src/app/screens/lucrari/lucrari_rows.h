#pragma once

#include "models/lucrari/lucrare.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QWidget>

#include <optional>

namespace zentrix::lucrari {

// The works of the school year, in the server's order. A click or Enter selects a work (the page shows who posted it and
// opens it from its bottom bar); the selected row is drawn light blue.
class LucrariListModel : public CardItemsModel<LucrareRezumat> {
    Q_OBJECT
public:
    enum Role { DataRole = FirstKindRole, MesajRole, BlocatRole };

    using CardItemsModel<LucrareRezumat>::CardItemsModel;

    // The id_lucrari0 of the selected work; none at first.
    void setSelectedId(std::optional<int> id);
    std::optional<int> selectedId() const { return m_selected; }

    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const LucrareRezumat &item, int row, int role) const override;

private:
    std::optional<int> m_selected;
};

// A work as a table row: the date in a blue badge (90 px), the title
// (300 px, a lock before it when the work is blocked) and the message.
// Blocked works are dark red with white text; rows are striped.
class LucrareRowDelegate : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int kDateWidth = 90;
    static constexpr int kTitleWidth = 300;
    static constexpr int kGap = 8;
    static constexpr int kPadH = 8;

    explicit LucrareRowDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    bool hasFrame(const QModelIndex &index) const override;
};

} // namespace zentrix::lucrari
