#include "screens/fm/baza_proprie_cards.h"

#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>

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

QList<CardAction> BazaProprieListModel::actions(int row) const
{
    if (m_busy || row < 0 || row >= rowCount())
        return {};
    return {CardAction{kEdit, QStringLiteral("Editează"), false}, CardAction{kDelete, QStringLiteral("Șterge"), false}};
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

QFont monospace(const QFont &base)
{
    QFont font = card::font(base, AppTheme::fontCaption);
    font.setFamilies({QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace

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
