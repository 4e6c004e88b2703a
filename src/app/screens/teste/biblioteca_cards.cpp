#include "screens/teste/biblioteca_cards.h"

#include "widgets/accessible_marks.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::teste {

const QList<StareInfo> &stari()
{
    static const QList<StareInfo> list = {
        {stare::kNelansat, QStringLiteral("○ NELANSAT"), AppTheme::textMuted, AppTheme::surfaceMuted,
         QStringLiteral("Nelansat")},
        {stare::kFaraRaspunsuri, QStringLiteral("◐ FARA RASPUNSURI"), AppTheme::warning, AppTheme::warningSurface,
         QStringLiteral("Fara raspunsuri")},
        {stare::kActiv, QStringLiteral("● ACTIV"), AppTheme::success, AppTheme::successSurface, QStringLiteral("Activ")},
        {stare::kCuRaspunsuri, QStringLiteral("● CU RASPUNSURI"), AppTheme::successStrong, AppTheme::successSurface,
         QStringLiteral("Cu raspunsuri")},
    };
    return list;
}

const StareInfo &stareInfo(const QString &key)
{
    for (const StareInfo &s : stari())
        if (s.key == key)
            return s;
    return stari().first();
}

QString stareChestionar(const teste::Chestionar &chestionar, const QList<teste::Trimitere> &trimiteri)
{
    bool any = false;
    bool activa = false;
    bool raspunsuri = false;
    for (const teste::Trimitere &t : trimiteri) {
        if (t.chestionarId != chestionar.id)
            continue;
        any = true;
        activa = activa || t.esteActiva;
        raspunsuri = raspunsuri || t.nrLucrariTrimise > 0;
    }
    if (!any)
        return stare::kNelansat;
    if (activa)
        return stare::kActiv;
    return raspunsuri ? stare::kCuRaspunsuri : stare::kFaraRaspunsuri;
}

bool BibliotecaListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QList<CardAction> BibliotecaListModel::actions(int row) const
{
    return {CardAction{kMenu, rowMenuName(index(row)), true}};
}

QVariant BibliotecaListModel::itemData(const ChestionarRow &row, int, int role) const
{
    const teste::Chestionar &c = row.chestionar;
    switch (role) {
    case Qt::DisplayRole:
        return c.titlu;
    case SubtitleRole:
        return c.disciplina + QStringLiteral(" - ") + c.capitol;
    case DescriereRole:
        return c.descriere.value_or(QString());
    case StareRole:
        return row.stare;
    case IntrebariRole:
        return QString::number(c.nrIntrebari) + QStringLiteral(" intrebari");
    case Qt::AccessibleTextRole:
        return c.titlu + QStringLiteral(", ") + stareInfo(row.stare).chip;
    case Qt::AccessibleDescriptionRole: {
        // The card's other lines, as they are shown.
        QStringList lines;
        if (const QString subject = joinSpoken({c.disciplina, c.capitol}, QStringLiteral(" - ")); !subject.isEmpty())
            lines << subject;
        if (c.descriere && !c.descriere->isEmpty())
            lines << *c.descriere;
        lines << stareInfo(row.stare).badge + QStringLiteral(", ") + QString::number(c.nrIntrebari)
                     + QStringLiteral(" intrebari");
        return lines.join(QStringLiteral(". "));
    }
    default:
        return {};
    }
}

namespace {

constexpr int kPad = 12;
// A state's mark (a thin circle, drawn lighter than its colour) is drawn in
// a colour that reads at this ratio, so that as drawn it reads at 3:1.
constexpr double kMarkContrast = 7.0;

} // namespace

BibliotecaCardDelegate::BibliotecaCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(BibliotecaListModel::kMenu, glyphs::kMore, AppTheme::textSecondary);
}

QColor BibliotecaCardDelegate::cardBackground(const QModelIndex &index) const
{
    return stareInfo(index.data(BibliotecaListModel::StareRole).toString()).background;
}

int BibliotecaCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    const int width = cardWidth(option) - metrics().buttonSize - metrics().trailing - 2 * kPad;
    const int lines = int(card::firstTwoLines(index.data(BibliotecaListModel::DescriereRole).toString(), small, width).size());
    return kPad + 22 + 20 + lines * QFontMetrics(small).height() + 22 + kPad;
}

void BibliotecaCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QFont title = card::font(option.font, AppTheme::fontTileTitle, QFont::Bold);
    const QFont body = card::font(option.font, AppTheme::fontBody);
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    const QFont badge = card::font(option.font, AppTheme::fontHint, QFont::DemiBold);
    const int left = content.left() + kPad;
    const int width = content.width() - 2 * kPad;
    int y = content.top() + kPad;
    card::paintLine(painter, QRect(left, y, width, 22), index.data(Qt::DisplayRole).toString(), title,
                    AppTheme::textPrimary);
    y += 22;
    card::paintLine(painter, QRect(left, y, width, 20), index.data(CardListModel::SubtitleRole).toString(), body,
                    AppTheme::textLabel);
    y += 20;
    const int lineHeight = QFontMetrics(small).height();
    for (const QString &line : card::firstTwoLines(index.data(BibliotecaListModel::DescriereRole).toString(), small, width)) {
        card::paintLine(painter, QRect(left, y, width, lineHeight), line, small, AppTheme::textSecondary);
        y += lineHeight;
    }
    const StareInfo &s = stareInfo(index.data(BibliotecaListModel::StareRole).toString());
    const int badgeWidth = QFontMetrics(badge).horizontalAdvance(s.badge) + 4;
    // The state's mark and words in its colour, deepened where they would
    // not read on the card's tint; the mark's thin circle deeper still, so
    // that it reads as a mark does.
    const qsizetype space = s.badge.indexOf(QLatin1Char(' '));
    const QString mark = s.badge.left(space + 1);
    const int markWidth = QFontMetrics(badge).horizontalAdvance(mark);
    card::paintLine(painter, QRect(left, y, markWidth, 22), mark, badge,
                    AppTheme::readable(s.badgeColor, s.background, kMarkContrast).ink);
    card::paintLine(painter, QRect(left + markWidth, y, badgeWidth - markWidth, 22), s.badge.mid(space + 1), badge,
                    AppTheme::readable(s.badgeColor, s.background).ink);
    card::paintLine(painter, QRect(left + badgeWidth + 12, y, width - badgeWidth - 12, 22),
                    index.data(BibliotecaListModel::IntrebariRole).toString(), card::font(option.font, AppTheme::fontHint),
                    AppTheme::textSecondary);
}

} // namespace zentrix::teste
