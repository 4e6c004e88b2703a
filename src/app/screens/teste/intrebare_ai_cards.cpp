#include "screens/teste/intrebare_ai_cards.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace zentrix::teste {

using teste::IntrebareAI;
using teste::VariantaAI;

bool IntrebareAiListModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> IntrebareAiListModel::actions(int) const
{
    return {CardAction{kSterge, QStringLiteral("Sterge intrebarea")}};
}

QVariant IntrebareAiListModel::itemData(const IntrebareAI &item, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return item.enunt;
    case BadgeRole:
        return QString::number(row + 1);
    case Qt::AccessibleTextRole:
        return QStringLiteral("Întrebarea %1: %2").arg(row + 1).arg(item.enunt);
    case Qt::AccessibleDescriptionRole:
        return description(item);
    default:
        return {};
    }
}

QString variantLabel(int index)
{
    if (index < 8)
        return QString(QChar(u'A' + index));
    return QString::number(index + 1);
}


namespace {

constexpr int kIntrebareAiPad = 12;
constexpr int kBadge = 26;
constexpr int kGap = 8;
constexpr int kVariantBadge = 22;
constexpr int kBoxPad = 6;

const IntrebareAI *itemAt(const QModelIndex &index)
{
    const auto *model = dynamic_cast<const IntrebareAiListModel *>(index.model());
    if (!model || index.row() < 0 || index.row() >= model->rowCount())
        return nullptr;
    return &model->item(index.row());
}

struct Fonts {
    QFont text;
    QFont bold;
    QFont small;
    QFont mono;
    QFont italic;
};

Fonts fontsFor(const QFont &base)
{
    Fonts f;
    f.text = card::font(base, AppTheme::fontBody);
    f.bold = card::font(base, AppTheme::fontBodyLarge, QFont::DemiBold);
    f.small = card::font(base, AppTheme::fontBadge, QFont::Bold);
    f.mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.mono.setPixelSize(AppTheme::fontCaption);
    f.italic = card::font(base, AppTheme::fontCaption);
    f.italic.setItalic(true);
    return f;
}

int wrappedHeight(const QFont &font, int width, const QString &text)
{
    if (text.isEmpty())
        return QFontMetrics(font).height();
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

bool hasFormula(bool flag, const QString &latex)
{
    return flag && !latex.isEmpty();
}

// Lays out a card of width for item; paints when painter is given. Answers
// the height used.
int layout(QPainter *painter, const QRect &area, const IntrebareAI &item, int position, const QFont &base)
{
    const Fonts f = fontsFor(base);
    int y = area.top() + kIntrebareAiPad;
    const int left = area.left() + kIntrebareAiPad;
    const int width = area.width() - 2 * kIntrebareAiPad;

    // Header: position and type.
    if (painter) {
        card::paintBadge(painter, QRectF(left, y, kBadge, kBadge), kBadge / 2.0, AppTheme::primary,
                         QString::number(position), f.small, AppTheme::onPrimary);
        const bool unic = item.tipIntrebare == teste::tip::kRadio;
        card::paintBadge(painter, QRectF(left + kBadge + kGap, y + 3, 56, kBadge - 6), 10,
                         unic ? AppTheme::accentBlue : AppTheme::warning, unic ? QStringLiteral("UNIC") : QStringLiteral("MULTI"),
                         f.small, AppTheme::onPrimary);
    }
    y += kBadge + kGap;

    const int textHeight = wrappedHeight(f.bold, width, item.enunt);
    if (painter) {
        painter->setFont(f.bold);
        painter->setPen(AppTheme::textPrimary);
        painter->drawText(QRect(left, y, width, textHeight), Qt::TextWordWrap, item.enunt);
    }
    y += textHeight + kGap;

    if (hasFormula(item.areFormula, item.formulaLatex)) {
        const int h = wrappedHeight(f.mono, width - 2 * kBoxPad, item.formulaLatex) + 2 * kBoxPad;
        if (painter) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppTheme::surfaceMuted);
            painter->drawRoundedRect(QRect(left, y, width, h), 6, 6);
            painter->setFont(f.mono);
            painter->setPen(AppTheme::textStrong);
            painter->drawText(QRect(left + kBoxPad, y + kBoxPad, width - 2 * kBoxPad, h - 2 * kBoxPad), Qt::TextWordWrap,
                              item.formulaLatex);
        }
        y += h + kGap;
    }
    if (item.necesitaDiagrama && !item.descriereDiagrama.isEmpty()) {
        const int textWidth = width - 2 * kBoxPad - 22;
        const int h = wrappedHeight(f.italic, textWidth, item.descriereDiagrama) + 2 * kBoxPad;
        if (painter) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppTheme::surfaceSoft);
            painter->drawRoundedRect(QRect(left, y, width, h), 6, 6);
            card::paintGlyph(painter, QRect(left + kBoxPad, y + kBoxPad, 16, 16), glyphs::kStats, AppTheme::textSecondary, 14);
            painter->setFont(f.italic);
            painter->setPen(AppTheme::textSecondary);
            painter->drawText(QRect(left + kBoxPad + 22, y + kBoxPad, textWidth, h - 2 * kBoxPad), Qt::TextWordWrap,
                              item.descriereDiagrama);
        }
        y += h + kGap;
    }

    for (int i = 0; i < item.variante.size(); ++i) {
        const VariantaAI &v = item.variante.at(i);
        const QColor colour = v.esteCorecta ? AppTheme::success : AppTheme::textMuted;
        const int textLeft = left + kVariantBadge + kGap;
        const int textWidth = width - kVariantBadge - kGap - 24;
        const int th = std::max(kVariantBadge, wrappedHeight(f.text, textWidth, v.text));
        const bool formula = hasFormula(v.areFormula, v.formulaLatex);
        const int fh = formula ? wrappedHeight(f.mono, textWidth, v.formulaLatex) : 0;
        if (painter) {
            card::paintBadge(painter, QRectF(left, y, kVariantBadge, kVariantBadge), kVariantBadge / 2.0, colour,
                             variantLabel(i), f.small, AppTheme::onPrimary);
            painter->setFont(f.text);
            painter->setPen(v.esteCorecta ? AppTheme::successDark : AppTheme::textStrong);
            painter->drawText(QRect(textLeft, y, textWidth, th), Qt::TextWordWrap | Qt::AlignVCenter, v.text);
            if (formula) {
                painter->setFont(f.mono);
                painter->setPen(AppTheme::textSecondary);
                painter->drawText(QRect(textLeft, y + th, textWidth, fh), Qt::TextWordWrap, v.formulaLatex);
            }
            if (v.esteCorecta)
                card::paintGlyph(painter, QRect(left + width - 20, y + 2, 18, 18), glyphs::kCheck, AppTheme::success, 16);
        }
        y += th + fh + 4;
    }
    return y + kIntrebareAiPad - 4 - area.top();
}

} // namespace

IntrebareAiCardDelegate::IntrebareAiCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(IntrebareAiListModel::kSterge, glyphs::kDelete, AppTheme::error);
}

int IntrebareAiCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const IntrebareAI *item = itemAt(index);
    if (!item)
        return 0;
    // The content is the card minus the buttons' strip on the right.
    const int content = cardWidth(option) - metrics().buttonSize - metrics().trailing;
    return layout(nullptr, QRect(0, 0, content, 0), *item, index.row() + 1, option.font);
}

void IntrebareAiCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const IntrebareAI *item = itemAt(index);
    if (!item)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    layout(painter, content, *item, index.row() + 1, option.font);
    painter->restore();
}

QString IntrebareAiListModel::description(const IntrebareAI &item)
{
    // What the card shows besides the question, line by line.
    QStringList lines{item.tipIntrebare == teste::tip::kRadio ? QStringLiteral("UNIC: un singur răspuns corect")
                                                             : QStringLiteral("MULTI: mai multe răspunsuri corecte")};
    if (hasFormula(item.areFormula, item.formulaLatex))
        lines << QStringLiteral("Formulă: ") + item.formulaLatex;
    if (item.necesitaDiagrama && !item.descriereDiagrama.isEmpty())
        lines << QStringLiteral("Diagramă: ") + item.descriereDiagrama;
    for (int i = 0; i < item.variante.size(); ++i) {
        const VariantaAI &v = item.variante.at(i);
        QString line = variantLabel(i) + QStringLiteral(": ") + v.text;
        if (hasFormula(v.areFormula, v.formulaLatex))
            line += QStringLiteral(" (formulă: ") + v.formulaLatex + QLatin1Char(')');
        if (v.esteCorecta)
            line += QStringLiteral(", corectă");
        lines << line;
    }
    return lines.join(QStringLiteral(". "));
}

} // namespace zentrix::teste
