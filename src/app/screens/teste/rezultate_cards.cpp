#include "screens/teste/rezultate_cards.h"

#include "services/teste/rezultate_lansare.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::teste {

namespace {

const QString kDash = QStringLiteral("—");

QString textOrDash(const std::optional<QString> &text)
{
    return text.value_or(kDash);
}

constexpr int kScoreWidth = 50;
constexpr int kStatusWidth = 96;

} // namespace

bool RezultateListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> RezultateListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount() || data(index(row), PdfRole).toString().isEmpty())
        return {};
    return {CardAction{.id = kPdfAction, .name = QStringLiteral("Deschide PDF-ul elevului"), .main = true}};
}

QVariant RezultateListModel::itemData(const RezultatElev &r, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return textOrDash(r.numePrenume);
    case ClasaRole:
        return textOrDash(r.clasa);
    case PunctajRole:
        return textOrDash(r.punctaj);
    case HasPunctajRole:
        return r.punctaj.has_value();
    case StatusLabelRole:
        return teste::statusLucrare(r.status).label;
    case StatusColorRole:
        return teste::statusLucrare(r.status).color;
    case PdfRole:
        return r.pdf;
    case Qt::AccessibleTextRole:
        return textOrDash(r.numePrenume) + QStringLiteral(", ") + textOrDash(r.clasa) + QStringLiteral(", ")
               + textOrDash(r.punctaj) + QStringLiteral(", ") + teste::statusLucrare(r.status).label;
    default:
        return {};
    }
}

RezultatCardDelegate::RezultatCardDelegate(QObject *parent) : CardDelegate(Metrics{12, 0, 0, 32, 18, 8}, parent)
{
    setActionLook(RezultateListModel::kPdfAction, QStringLiteral("\u2399"), AppTheme::error);
}

int RezultatCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QFontMetrics(card::font(option.font, AppTheme::fontBody)).height() + 20;
}

int RezultatCardDelegate::trailingWidth(const QModelIndex &index) const
{
    // A row without a PDF keeps the room of its button (and the space
    // after it), so its other columns stay where the heading puts them.
    const CardListModel *model = cardModel(index);
    if (model && !model->actions(index.row()).isEmpty())
        return 0;
    return metrics().buttonSize + metrics().trailing;
}

void RezultatCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                                         const QModelIndex &)
    const
{
    // The dash sits where the button would.
    const QRect button(trailing.right() + 1 - metrics().buttonSize, trailing.top(), metrics().buttonSize,
                       trailing.height());
    card::paintLine(painter, button, QStringLiteral("–"), card::font(option.font, AppTheme::fontHint),
                    AppTheme::textSecondary, Qt::AlignCenter);
}

QColor RezultatCardDelegate::cardBackground(const QModelIndex &index) const
{
    return index.row() % 2 ? AppTheme::surfaceSoft : AppTheme::surface;
}

void RezultatCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QRect inner = content.adjusted(8, 0, 0, 0);
    const int flexWidth = std::max(0, inner.width() - kScoreWidth - kStatusWidth - 8);
    const QRect name(inner.left(), inner.top(), flexWidth * 3 / 5, inner.height());
    const QRect clasa(name.right() + 4, inner.top(), flexWidth * 2 / 5 - 4, inner.height());
    const QRect score(inner.left() + flexWidth, inner.top(), kScoreWidth, inner.height());
    const QRect status(score.right() + 4, inner.top(), kStatusWidth, inner.height());

    card::paintLine(painter, name, index.data(Qt::DisplayRole).toString(),
                    card::font(option.font, AppTheme::fontBody), AppTheme::textPrimary);
    card::paintLine(painter, clasa, index.data(RezultateListModel::ClasaRole).toString(),
                    card::font(option.font, AppTheme::fontHint), AppTheme::textSecondary);
    const bool hasScore = index.data(RezultateListModel::HasPunctajRole).toBool();
    card::paintLine(painter, score, index.data(RezultateListModel::PunctajRole).toString(),
                    card::font(option.font, AppTheme::fontBody, hasScore ? QFont::Bold : QFont::Normal),
                    hasScore ? AppTheme::purple : AppTheme::textSecondary, Qt::AlignCenter);
    const QColor color = index.data(RezultateListModel::StatusColorRole).value<QColor>();
    QColor soft = color;
    soft.setAlphaF(0.15f);
    const QFont pill = card::font(option.font, AppTheme::fontBadge, QFont::Bold);
    const QString label = index.data(RezultateListModel::StatusLabelRole).toString();
    const int w = std::min(kStatusWidth, QFontMetrics(pill).horizontalAdvance(label) + 14);
    const QRectF pillRect(status.center().x() - w / 2.0, status.center().y() - 10, w, 20);
    card::paintBadge(painter, pillRect, 8, soft, label, pill, color);
}

} // namespace zentrix::teste
