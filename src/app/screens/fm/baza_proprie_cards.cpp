#include "screens/fm/baza_proprie_cards.h"

#include "core/json.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zentrix::fm {

namespace {

QString present(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

void BazaProprieListModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

bool BazaProprieListModel::isOpenable(int) const
{
    return false;
}

void BazaProprieListModel::setTable(bool table)
{
    if (m_table == table)
        return;
    m_table = table;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QList<CardAction> BazaProprieListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    QList<CardAction> list;
    // The row does not open: Return and Space run its edit, never its
    // deletion.
    if (!m_busy)
        list << CardAction{.id = kEdit, .name = QStringLiteral("Editează"), .main = true}
             << CardAction{kDelete, QStringLiteral("Șterge"), false};
    // Last: the CNP cell, not a button of the actions column.
    if (m_table)
        list << CardAction{kCopyCnp, QStringLiteral("Copiază CNP"), false};
    return list;
}

QString BazaProprieListModel::dataAfisare(const std::optional<QString> &data)
{
    if (!data || data->isEmpty())
        return QStringLiteral("-");
    const std::optional<QDate> day = json::parseIsoDate(*data);
    return day ? day->toString(QStringLiteral("dd.MM.yyyy")) : *data;
}

QStringList BazaProprieListModel::cellTexts(const BazaProprieElev &elev)
{
    const auto orDash = [](const std::optional<QString> &text) {
        return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("-");
    };
    QStringList prenume;
    for (const QString &name : {elev.prenume1, elev.prenume2.value_or(QString()), elev.prenume3.value_or(QString())})
        if (!name.trimmed().isEmpty())
            prenume << name.trimmed();
    const QString matricol = elev.matricolFormatat();
    return {QString(),
            elev.cnpText(),
            elev.nume,
            orDash(elev.initialaTatalui),
            prenume.join(QLatin1Char(' ')),
            dataAfisare(elev.dataNasterii),
            orDash(elev.localitateNasterii),
            orDash(elev.nationalitate),
            matricol.isEmpty() ? QStringLiteral("-") : matricol};
}

QString BazaProprieListModel::details(const BazaProprieElev &elev)
{
    QStringList parts;
    const QString born = elev.dataSiLoculNasterii();
    if (!born.isEmpty())
        parts << QStringLiteral("Născut(ă): ") + born;
    if (const QString n = present(elev.nationalitate); !n.isEmpty())
        parts << QStringLiteral("Naționalitate: ") + n;
    if (const QString i = present(elev.initialaTatalui); !i.isEmpty())
        parts << QStringLiteral("Inițială tată: ") + i;
    if (const QString m = elev.matricolFormatat(); !m.isEmpty())
        parts << QStringLiteral("Matricol: ") + m;
    return parts.join(QStringLiteral("  ·  "));
}

QVariant BazaProprieListModel::itemData(const BazaProprieElev &elev, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return elev.numeComplet();
    case CnpRole:
        return elev.cnpText();
    case DetailsRole:
        return details(elev);
    case CellsRole:
        return cellTexts(elev);
    case Qt::AccessibleTextRole: {
        QString text = elev.numeComplet() + QStringLiteral(", CNP ") + elev.cnpText();
        const QString more = details(elev);
        return more.isEmpty() ? text : text + QStringLiteral(", ") + more;
    }
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics bazaMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.buttonSize = 32;
    metrics.iconSize = 20;
    return metrics;
}

QFont monospace(const QFont &base, int pixelSize = AppTheme::fontCaption)
{
    QFont font = card::font(base, pixelSize);
    font.setFamilies({QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace

QList<TableColumn> BazaColumns::columns()
{
    return {{QStringLiteral("Acțiuni"), 2 * 32 + 2 * TableRowDelegate::kPadding, false},
            {QStringLiteral("CNP"), 136, false},
            {QStringLiteral("Nume"), 150, true},
            {QStringLiteral("Tată"), 56, false},
            {QStringLiteral("Prenume"), 180, true},
            {QStringLiteral("Data nașt."), 100, false},
            {QStringLiteral("Loc nașt."), 130, true},
            {QStringLiteral("Naț."), 96, false},
            {QStringLiteral("Vol/Nr/Pag"), 110, false}};
}

BazaProprieTableDelegate::BazaProprieTableDelegate(QObject *parent)
    : TableRowDelegate(BazaColumns::columns(), BazaProprieListModel::CellsRole, parent)
{
    setActionLook(BazaProprieListModel::kEdit, glyphs::kNotes, AppTheme::primary);
    setActionLook(BazaProprieListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

QList<QRect> BazaProprieTableDelegate::actionRects(const QRect &rowRect, const QModelIndex &index) const
{
    QList<QRect> rects = TableRowDelegate::actionRects(rowRect, index);
    const auto *model = qobject_cast<const BazaProprieListModel *>(index.model());
    if (!model || rects.isEmpty() || model->actions(index.row()).constLast().id != BazaProprieListModel::kCopyCnp)
        return rects;
    // The CNP's button is its cell, as wide as the CNP.
    const QRect cell = cellRect(rowRect, BazaColumns::Cnp);
    const int width = std::min(cell.width() - kPadding,
                               QFontMetrics(monospace(QFont(), AppTheme::fontBody)).horizontalAdvance(index.data(BazaProprieListModel::CnpRole).toString())
                                   + 2 * kPadding);
    rects.last() = QRect(cell.left(), cell.top() + 4, width, cell.height() - 8);
    return rects;
}

void BazaProprieTableDelegate::paintCell(QPainter *painter, const QRect &cell, int column, const QString &text,
                                         const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (column == BazaColumns::Cnp) {
        const auto *model = qobject_cast<const BazaProprieListModel *>(index.model());
        if (model && model->isTable())
            return; // the "Copiază CNP" button draws it
        card::paintLine(painter, cell, text, monospace(option.font, AppTheme::fontBody), AppTheme::textPrimary);
        return;
    }
    if (column == BazaColumns::Matricol) {
        card::paintLine(painter, cell, text, card::font(option.font, AppTheme::fontCaption), AppTheme::textSecondary);
        return;
    }
    TableRowDelegate::paintCell(painter, cell, column, text, option, index);
}

void BazaProprieTableDelegate::paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                                           const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (action.id != BazaProprieListModel::kCopyCnp) {
        TableRowDelegate::paintAction(painter, rect, action, hovered, option, index);
        return;
    }
    if (hovered) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::outline);
        painter->drawRoundedRect(QRectF(rect), 6, 6);
        painter->restore();
    }
    card::paintLine(painter, rect.adjusted(kPadding, 0, 0, 0), index.data(BazaProprieListModel::CnpRole).toString(),
                    monospace(option.font, AppTheme::fontBody), AppTheme::textPrimary);
}

BazaProprieCardDelegate::BazaProprieCardDelegate(QObject *parent) : CardDelegate(bazaMetrics(), parent)
{
    setActionLook(BazaProprieListModel::kEdit, glyphs::kNotes, AppTheme::primary);
    setActionLook(BazaProprieListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

int BazaProprieCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int name = QFontMetrics(card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold)).height();
    const int line = QFontMetrics(card::font(option.font, AppTheme::fontCaption)).height();
    return 10 + name + 3 + line + 3 + line + 10;
}

void BazaProprieCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QRect inner = content.adjusted(16, 10, -8, -10);
    const QFont nameFont = card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold);
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int lineHeight = QFontMetrics(small).height();
    int top = inner.top();
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), nameHeight), index.data(Qt::DisplayRole).toString(),
                    nameFont, AppTheme::textPrimary);
    top += nameHeight + 3;
    const QString label = QStringLiteral("CNP: ");
    const int labelWidth = QFontMetrics(small).horizontalAdvance(label);
    card::paintLine(painter, QRect(inner.left(), top, labelWidth, lineHeight), label, small, AppTheme::textSecondary);
    card::paintLine(painter, QRect(inner.left() + labelWidth, top, inner.width() - labelWidth, lineHeight),
                    index.data(BazaProprieListModel::CnpRole).toString(), monospace(option.font), AppTheme::textStrong);
    top += lineHeight + 3;
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), lineHeight),
                    index.data(BazaProprieListModel::DetailsRole).toString(), small, AppTheme::textSecondary);
}

} // namespace zentrix::fm
