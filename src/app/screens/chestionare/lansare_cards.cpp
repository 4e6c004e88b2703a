#include "screens/chestionare/lansare_cards.h"

#include "widgets/card_painter.h"
#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::chestionare {

QDateTime readDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(t, Qt::ISODate);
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

bool LansareListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QList<CardAction> LansareListModel::actions(int row) const
{
    const teste::Trimitere &t = item(row);
    QList<CardAction> list;
    if (t.pdfMartor && !t.pdfMartor->isEmpty())
        list << CardAction{kPdf, QStringLiteral("PDF martor")};
    list << CardAction{kEdit, QStringLiteral("Editează")};
    if (t.esteActiva)
        list << CardAction{kExtend, QStringLiteral("Prelungește")};
    list << CardAction{kDelete, QStringLiteral("Șterge")};
    return list;
}

QVariant LansareListModel::itemData(const teste::Trimitere &t, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return titluLansare(t);
    case Qt::AccessibleTextRole:
        return titluLansare(t) + (t.esteActiva ? QStringLiteral(", activă") : QStringLiteral(", expirată"));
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

int paintChip(QPainter *painter, int x, int y, const QString &text, const QColor &colour, const QFont &font)
{
    const int w = QFontMetrics(font).horizontalAdvance(text) + 16;
    QColor fill = colour;
    fill.setAlphaF(0.10f);
    card::paintBadge(painter, QRectF(x, y, w, 22), 8, fill, text, font, colour);
    return x + w + 6;
}

} // namespace

LansareCardDelegate::LansareCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(LansareListModel::kPdf, glyphs::kFolder, AppTheme::error);
    setActionLook(LansareListModel::kEdit, glyphs::kNotes, AppTheme::accentBlue);
    setActionLook(LansareListModel::kExtend, glyphs::kCalendar, AppTheme::success);
    setActionLook(LansareListModel::kDelete, glyphs::kDelete, AppTheme::error);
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
    painter->setBrush(t->esteActiva ? AppTheme::success : AppTheme::textMuted);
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
    const QFont chip = card::font(option.font, AppTheme::fontHint, QFont::DemiBold);
    int x = left;
    x = paintChip(painter, x, y, QString::number(t->nrDestinatari) + QStringLiteral(" elevi"), AppTheme::accentBlue, chip);
    x = paintChip(painter, x, y, QString::number(t->nrLucrariTrimise) + QStringLiteral(" lucrări"), AppTheme::success, chip);
    if (t->parola && !t->parola->isEmpty())
        x = paintChip(painter, x, y, QStringLiteral("Parolă: ") + *t->parola, AppTheme::warning, chip);
    if (t->pdfMartor && !t->pdfMartor->isEmpty())
        paintChip(painter, x, y, QStringLiteral("PDF martor"), AppTheme::error, chip);
    painter->restore();
}

} // namespace zentrix::chestionare
