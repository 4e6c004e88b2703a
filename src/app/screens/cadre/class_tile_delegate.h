#pragma once

#include <QStyledItemDelegate>

namespace zentrix {
class TileGrid;
}

namespace zentrix::cadre {

// The role holding a class tile's second line, its pupils ("24 elevi").
inline constexpr int kClassTilePupilsRole = Qt::UserRole + 1;

// A class tile on the teacher's home: a white rounded card with the class
// name and its pupils. The tile the keyboard is on shows the theme's mark
// along its edge.
class ClassTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ClassTileDelegate(TileGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TileGrid *m_grid;
};

} // namespace zentrix::cadre
