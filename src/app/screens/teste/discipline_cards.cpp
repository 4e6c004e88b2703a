#include "screens/teste/discipline_cards.h"

#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QPainter>

namespace zentrix::teste {

QString capitoleText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" capitol") : QStringLiteral(" capitole"));
}

namespace {

using Kind = DisciplinaRow::Kind;

Kind kindOf(const QModelIndex &index)
{
    return Kind(index.data(DisciplineListModel::KindRole).toInt());
}

constexpr int kDisciplinePad = 12;
constexpr int kIndent = 28;

} // namespace

bool DisciplineListModel::isOpenable(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    const Kind kind = item(row).kind;
    return kind == Kind::Disciplina || kind == Kind::AdaugaCapitol;
}

QList<CardAction> DisciplineListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    switch (item(row).kind) {
    case Kind::Disciplina:
        return {CardAction{kMenu, rowMenuName(index(row)), true}};
    case Kind::Capitol:
        // A chapter does not open: Return and Space run its edit, never its
        // deletion.
        return {CardAction{.id = kEdit, .name = QStringLiteral("Editeaza"), .main = true},
                CardAction{kDelete, QStringLiteral("Sterge")}};
    default:
        return {};
    }
}

QVariant DisciplineListModel::itemData(const DisciplinaRow &row, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (row.kind) {
        case Kind::Disciplina:
            return row.disciplina.denumire;
        case Kind::Capitol:
            return row.capitol.denumire;
        case Kind::FaraCapitole:
            return QStringLiteral("Niciun capitol");
        case Kind::AdaugaCapitol:
            return QStringLiteral("Adauga capitol");
        }
        return {};
    case SubtitleRole:
        return row.kind == Kind::Disciplina ? capitoleText(row.nrCapitole) : QString();
    case KindRole:
        return int(row.kind);
    case DeschisRole:
        return row.deschis;
    // A subject card opens in place: the tree reads it expanded or
    // collapsed.
    case ExpandedRole:
        return row.kind == Kind::Disciplina ? QVariant(row.deschis) : QVariant();
    case Qt::AccessibleTextRole:
        if (row.kind == Kind::Disciplina)
            return row.disciplina.denumire + QStringLiteral(", ") + capitoleText(row.nrCapitole);
        return itemData(row, 0, Qt::DisplayRole);
    default:
        return {};
    }
}

DisciplineCardDelegate::DisciplineCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(DisciplineListModel::kMenu, glyphs::kMore, AppTheme::textSecondary);
    setActionLook(DisciplineListModel::kEdit, glyphs::kNotes, AppTheme::primary);
    setActionLook(DisciplineListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

QColor DisciplineCardDelegate::cardBackground(const QModelIndex &index) const
{
    return kindOf(index) == Kind::Disciplina ? CardDelegate::cardBackground(index) : AppTheme::surfaceMuted;
}

int DisciplineCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return kindOf(index) == Kind::Disciplina ? kDisciplinePad + 22 + 20 + kDisciplinePad : 40;
}

void DisciplineCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFont body = card::font(option.font, AppTheme::fontBody);
    switch (kindOf(index)) {
    case Kind::Disciplina: {
        const QFont title = card::font(option.font, AppTheme::fontTileTitle, QFont::Bold);
        const int badge = 32;
        const int top = content.top() + kDisciplinePad;
        const QRect square(content.left() + kDisciplinePad, content.center().y() - badge / 2, badge, badge);
        painter->drawPixmap(square.adjusted(5, 5, -5, -5), glyphIcon(glyphs::kBook, AppTheme::primary, badge - 10)
                                                                .pixmap(badge - 10, badge - 10));
        const int left = square.right() + kDisciplinePad;
        const int arrow = 24;
        const int width = content.right() - left - arrow - kDisciplinePad;
        card::paintLine(painter, QRect(left, top, width, 22), text, title, AppTheme::textPrimary);
        card::paintLine(painter, QRect(left, top + 22, width, 20),
                        index.data(CardListModel::SubtitleRole).toString(), body, AppTheme::textSecondary);
        const bool open = index.data(DisciplineListModel::DeschisRole).toBool();
        card::paintLine(painter, QRect(content.right() - arrow, content.top(), arrow, content.height()),
                        open ? QStringLiteral("▲") : QStringLiteral("▼"), body, AppTheme::textSecondary);
        break;
    }
    case Kind::Capitol:
        card::paintLine(painter, content.adjusted(kIndent, 0, -kDisciplinePad, 0), text, body, AppTheme::textPrimary);
        break;
    case Kind::FaraCapitole: {
        QFont italic = body;
        italic.setItalic(true);
        card::paintLine(painter, content.adjusted(kIndent, 0, -kDisciplinePad, 0), text, italic, AppTheme::textMuted);
        break;
    }
    case Kind::AdaugaCapitol:
        card::paintLine(painter, content.adjusted(kIndent, 0, -kDisciplinePad, 0), QStringLiteral("+  ") + text, body,
                        AppTheme::primary);
        break;
    }
}

} // namespace zentrix::teste
