#include "screens/secretariat/secretariat_cards.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QPainter>

namespace zentrix::secretariat {

namespace {

CardDelegate::Metrics rowMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.inset = 6;
    metrics.gap = 4;
    metrics.radius = 6;
    return metrics;
}

// A row's name, shown and read; the row chosen reads as selected through
// its state (SelectedRole), not in its name.
QVariant nameData(const QString &name, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return name;
    default:
        return {};
    }
}

} // namespace

QVariant ClasaListModel::itemData(const ClasaSecretariat &clasa, int row, int role) const
{
    if (role == SelectedRole)
        return row == m_selected;
    return nameData(clasa.nume(), role);
}

QVariant ElevListModel::itemData(const ElevSecretariat &elev, int row, int role) const
{
    if (role == SelectedRole)
        return row == m_selected;
    if (role == BadgeRole)
        return QString::number(row + 1) + QLatin1Char('.');
    // The position shown before the name is read with it.
    if (role == Qt::AccessibleTextRole)
        return QString::number(row + 1) + QStringLiteral(". ") + elev.numePrenume;
    return nameData(elev.numePrenume, role);
}

SelectableRowDelegate::SelectableRowDelegate(const QColor &tint, bool checkMark, QObject *parent)
    : CardDelegate(rowMetrics(), parent)
    , m_tint(tint)
    , m_checkMark(checkMark)
{
}

int SelectableRowDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 34;
}

QColor SelectableRowDelegate::cardBackground(const QModelIndex &index) const
{
    if (!index.data(ClasaListModel::SelectedRole).toBool())
        return index.row() % 2 ? AppTheme::surfaceSoft : AppTheme::surface;
    QColor tinted = m_tint;
    tinted.setAlphaF(0.15);
    return tinted;
}

void SelectableRowDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const bool selected = index.data(ClasaListModel::SelectedRole).toBool();
    QRect text = content.adjusted(10, 0, -8, 0);
    const QString badge = index.data(CardListModel::BadgeRole).toString();
    if (!badge.isEmpty()) {
        card::paintLine(painter, QRect(text.left(), text.top(), 35, text.height()), badge,
                        card::font(option.font, AppTheme::fontHint), AppTheme::textStrong);
        text.setLeft(text.left() + 35);
    }
    if (selected && m_checkMark) {
        card::paintGlyph(painter, QRect(text.right() - 16, text.center().y() - 8, 16, 16), glyphs::kCheck, m_tint, 16);
        text.setRight(text.right() - 22);
    }
    card::paintLine(painter, text, index.data(Qt::DisplayRole).toString(),
                    card::font(option.font, AppTheme::fontCaption, selected ? QFont::Bold : QFont::Normal),
                    option.palette.color(QPalette::Text));
}

} // namespace zentrix::secretariat
