#include "screens/cadre/discipline_cards.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QPainter>

namespace zentrix::cadre {

bool DisciplinaListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> DisciplinaListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const DisciplinaCatalog &d = item(row);
    CardAction toggle = d.valid ? CardAction{kDeactivate, QStringLiteral("Dezactivează ") + d.denumire, false}
                                : CardAction{kActivate, QStringLiteral("Activează ") + d.denumire, false};
    return {toggle, CardAction{kMenu, QStringLiteral("Acțiuni pentru ") + d.denumire, true}};
}

QVariant DisciplinaListModel::itemData(const DisciplinaCatalog &d, int, int role) const
{
    const QString state = d.valid ? QStringLiteral("Apare la notare") : QStringLiteral("Nu apare la notare");
    switch (role) {
    case Qt::DisplayRole:
        return d.denumire;
    case SubtitleRole:
        return state;
    case ValidRole:
        return d.valid;
    case Qt::AccessibleTextRole:
        return d.denumire + QStringLiteral(", ") + state;
    default:
        return {};
    }
}

bool ProgresDisciplinaModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> ProgresDisciplinaModel::actions(int row) const
{
    if (row < 0 || row >= rowCount() || !item(row).valid)
        return {};
    // The sheet is what the card is for: Return and Space build it.
    return {CardAction{.id = kFisa, .name = QStringLiteral("Fișa progres ") + item(row).denumire, .main = true}};
}

QVariant ProgresDisciplinaModel::itemData(const DisciplinaCatalog &d, int, int role) const
{
    const QString state = d.valid ? QStringLiteral("Activ în catalog") : QStringLiteral("Inactiv (nu apare la notare)");
    switch (role) {
    case Qt::DisplayRole:
        return d.denumire;
    case SubtitleRole:
        return state;
    case DisciplinaListModel::ValidRole:
        return d.valid;
    case Qt::AccessibleTextRole:
        return d.denumire + QStringLiteral(", ") + state;
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics disciplinaMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.gap = 8;
    metrics.buttonSize = 40;
    metrics.iconSize = 26;
    return metrics;
}

} // namespace

DisciplinaCardDelegate::DisciplinaCardDelegate(QObject *parent) : CardDelegate(disciplinaMetrics(), parent)
{
    // The switch: on in green, off in grey.
    setActionSwitch(DisciplinaListModel::kDeactivate, true, AppTheme::success);
    setActionSwitch(DisciplinaListModel::kActivate, false, AppTheme::success);
    setActionLook(DisciplinaListModel::kMenu, glyphs::kMore, AppTheme::textStrong);
    setActionLook(ProgresDisciplinaModel::kFisa, glyphs::kProgress, AppTheme::warningDark, QStringLiteral("Fișa"));
}

int DisciplinaCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 60;
}

QColor DisciplinaCardDelegate::cardBackground(const QModelIndex &index) const
{
    return index.data(DisciplinaListModel::ValidRole).toBool() ? AppTheme::surface : AppTheme::surfaceMuted;
}

void DisciplinaCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const bool valid = index.data(DisciplinaListModel::ValidRole).toBool();
    const QRect texts = content.adjusted(16, 8, -8, -8);
    const QFont nameFont = card::font(option.font, AppTheme::fontTileTitle, QFont::DemiBold);
    const QFont stateFont = card::font(option.font, AppTheme::fontHint);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int stateHeight = QFontMetrics(stateFont).height();
    const int top = texts.top() + (texts.height() - nameHeight - 2 - stateHeight) / 2;
    card::paintLine(painter, QRect(texts.left(), top, texts.width(), nameHeight), index.data(Qt::DisplayRole).toString(),
                    nameFont, valid ? option.palette.color(QPalette::Text) : AppTheme::textSecondary,
                    Qt::AlignLeft | Qt::AlignVCenter, !valid);
    card::paintLine(painter, QRect(texts.left(), top + nameHeight + 2, texts.width(), stateHeight),
                    index.data(CardListModel::SubtitleRole).toString(), stateFont,
                    valid ? AppTheme::successDark : AppTheme::textSecondary);
}

} // namespace zentrix::cadre
