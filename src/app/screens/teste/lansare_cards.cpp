#include "screens/teste/lansare_cards.h"

#include "core/json.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace zentrix::teste {

QDateTime readDateTime(const QString &text)
{
    return json::parseIsoMoment(text).value_or(QDateTime());
}

QString fmtDt(const QString &text)
{
    const QDateTime dt = readDateTime(text);
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : text;
}

QString serverDateTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString titluLansare(const teste::Trimitere &t)
{
    return t.titluAfisat.isEmpty() ? t.chestionarTitlu : t.titluAfisat;
}

bool hasPdfMartor(const teste::Trimitere &t)
{
    return t.pdfMartor && !t.pdfMartor->isEmpty();
}

bool LansareListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QList<CardAction> LansareListModel::actions(int row) const
{
    const teste::Trimitere &t = item(row);
    QList<CardAction> list;
    list << CardAction{kEdit, QStringLiteral("Editează")};
    if (t.esteActiva)
        list << CardAction{kExtend, QStringLiteral("Prelungește")};
    list << CardAction{kDelete, QStringLiteral("Șterge")};
    // The answer key's chip, last: drawn among the chips, not with the
    // buttons.
    if (hasPdfMartor(t))
        list << CardAction{kPdf, QStringLiteral("PDF martor")};
    return list;
}

QVariant LansareListModel::itemData(const teste::Trimitere &t, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return titluLansare(t);
    case Qt::AccessibleTextRole:
        return titluLansare(t) + (t.esteActiva ? QStringLiteral(", activă") : QStringLiteral(", expirată"));
    case Qt::AccessibleDescriptionRole: {
        // The card's other lines, as they are shown.
        QStringList lines{QStringLiteral("Chestionar: ") + t.chestionarTitlu,
                          fmtDt(t.incepeLa) + QStringLiteral(" — ") + fmtDt(t.expiraLa),
                          QString::number(t.nrDestinatari) + QStringLiteral(" elevi"),
                          QString::number(t.nrLucrariTrimise) + QStringLiteral(" lucrări")};
        if (t.parola && !t.parola->isEmpty())
            lines << QStringLiteral("Parolă: ") + *t.parola;
        if (t.pdfMartor && !t.pdfMartor->isEmpty())
            lines << QStringLiteral("PDF martor");
        return lines.join(QStringLiteral(", "));
    }
    case Qt::UserRole:
        return t.esteActiva;
    default:
        return {};
    }
}

namespace {

constexpr int kLansarePad = 12;

const teste::Trimitere *launchAt(const QModelIndex &index)
{
    const auto *model = dynamic_cast<const LansareListModel *>(index.model());
    return model && index.row() < model->rowCount() ? &model->item(index.row()) : nullptr;
}

constexpr int kChipHeight = 22;

int chipWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text) + 16;
}

void paintChipAt(QPainter *painter, const QRect &rect, const QString &text, const QColor &colour, const QFont &font,
                 qreal opacity = 0.10)
{
    QColor fill = colour;
    fill.setAlphaF(float(opacity));
    card::paintBadge(painter, QRectF(rect), 8, fill, text, font, colour);
}

int paintChip(QPainter *painter, int x, int y, const QString &text, const QColor &colour, const QFont &font)
{
    const int w = chipWidth(text, font);
    paintChipAt(painter, QRect(x, y, w, kChipHeight), text, colour, font);
    return x + w + 6;
}

QFont chipFont(const QFont &base)
{
    return card::font(base, AppTheme::fontHint, QFont::DemiBold);
}

// The chips' row of a card drawn in card: its left edge and top.
QPoint chipOrigin(const QRect &card)
{
    return QPoint(card.left() + kLansarePad + 24, card.top() + kLansarePad + 22 + 20 + 28);
}

const QString kPdfChip = QStringLiteral("PDF martor");

// Where the answer key's chip lies, after the other chips.
QRect pdfChipRect(const QRect &card, const teste::Trimitere &t, const QFont &font)
{
    const QPoint origin = chipOrigin(card);
    int x = origin.x();
    x += chipWidth(QString::number(t.nrDestinatari) + QStringLiteral(" elevi"), font) + 6;
    x += chipWidth(QString::number(t.nrLucrariTrimise) + QStringLiteral(" lucrări"), font) + 6;
    if (t.parola && !t.parola->isEmpty())
        x += chipWidth(QStringLiteral("Parolă: ") + *t.parola, font) + 6;
    return QRect(x, origin.y(), chipWidth(kPdfChip, font), kChipHeight);
}

} // namespace

LansareCardDelegate::LansareCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(LansareListModel::kEdit, glyphs::kNotes, AppTheme::accentBlue, QStringLiteral("Editează"));
    setActionLook(LansareListModel::kExtend, glyphs::kCalendar, AppTheme::successDark, QStringLiteral("Prelungește"));
    setActionLook(LansareListModel::kDelete, glyphs::kDelete, AppTheme::error, QStringLiteral("Șterge"));
}

QColor LansareCardDelegate::cardBackground(const QModelIndex &index) const
{
    const teste::Trimitere *t = launchAt(index);
    return t && t->esteActiva ? AppTheme::successSurface : AppTheme::surface;
}

int LansareCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return kLansarePad + 22 + 20 + 20 + 8 + 22 + kLansarePad;
}

QFont LansareCardDelegate::viewFont() const
{
    const auto *view = qobject_cast<const QWidget *>(parent());
    return view ? view->font() : QGuiApplication::font();
}

int LansareCardDelegate::trailingWidth(const QModelIndex &) const
{
    return 24;
}

// A chevron at the card's right end: the card opens the launch's results.
void LansareCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    card::paintGlyph(painter, trailing, glyphs::kChevron, AppTheme::textSecondary, 22);
}

QList<QRect> LansareCardDelegate::actionRects(const QRect &rowRect, const QModelIndex &index) const
{
    QList<QRect> rects = CardDelegate::actionRects(rowRect, index);
    const teste::Trimitere *t = launchAt(index);
    if (!t || !hasPdfMartor(*t) || rects.isEmpty())
        return rects;
    // The buttons take the slots at the right; the last action is the chip.
    rects.removeLast();
    for (QRect &rect : rects)
        rect.translate(metrics().buttonSize, 0);
    rects << pdfChipRect(cardRect(rowRect), *t, chipFont(viewFont()));
    return rects;
}

void LansareCardDelegate::paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                                      const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (action.id != LansareListModel::kPdf) {
        CardDelegate::paintAction(painter, rect, action, hovered, option, index);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintChipAt(painter, rect, kPdfChip, AppTheme::error, chipFont(option.font), hovered ? 0.22 : 0.10);
    painter->restore();
}

void LansareCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const teste::Trimitere *t = launchAt(index);
    if (!t)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int left = content.left() + kLansarePad + 24;
    const int width = content.width() - kLansarePad - 24 - 8;
    int y = content.top() + kLansarePad;
    painter->setPen(Qt::NoPen);
    // The status dot, the green or the grey deepened until it reads on the
    // card.
    painter->setBrush(AppTheme::readable(t->esteActiva ? AppTheme::success : AppTheme::textMuted, cardBackground(index),
                                         AppTheme::kIconContrast)
                          .ink);
    painter->drawEllipse(QRectF(content.left() + kLansarePad, y + 6, 12, 12));
    card::paintLine(painter, QRect(left, y, width, 22), titluLansare(*t),
                    card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold), AppTheme::textPrimary);
    y += 22;
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    card::paintLine(painter, QRect(left, y, width, 20), QStringLiteral("Chestionar: ") + t->chestionarTitlu, small,
                    AppTheme::textLabel);
    y += 20;
    card::paintLine(painter, QRect(left, y, width, 20),
                    QStringLiteral("\u23F0 ") + fmtDt(t->incepeLa) + QStringLiteral(" — ") + fmtDt(t->expiraLa), small,
                    AppTheme::textSecondary);
    y += 28;
    // The answer key's chip is the card's button (paintAction).
    const QFont chip = chipFont(option.font);
    int x = left;
    x = paintChip(painter, x, y, QString::number(t->nrDestinatari) + QStringLiteral(" elevi"), AppTheme::accentBlue, chip);
    x = paintChip(painter, x, y, QString::number(t->nrLucrariTrimise) + QStringLiteral(" lucrări"), AppTheme::success, chip);
    if (t->parola && !t->parola->isEmpty())
        paintChip(painter, x, y, QStringLiteral("Parolă: ") + *t->parola, AppTheme::warning, chip);
    painter->restore();
}

} // namespace zentrix::teste
