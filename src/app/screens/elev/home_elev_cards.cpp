#include "screens/elev/home_elev_cards.h"

#include "widgets/cards/card_chevron.h"
#include "widgets/cards/card_painter.h"
#include "widgets/behaviour/focus_ring.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QPainter>

namespace zentrix::elev {

namespace {

const QString kAltele = QStringLiteral("Altele");
constexpr int kHomeCircle = 40;
constexpr int kChevron = 22;

AziRow itemRow(const SituatieAziItem &item)
{
    AziRow row;
    row.subtitle = item.data;
    if (item.esteNota()) {
        row.kind = AziRow::Kind::Grade;
        row.title = QStringLiteral("Nota ") + *item.nota;
        row.badge = *item.nota;
    } else {
        row.kind = AziRow::Kind::Absence;
        row.title = QStringLiteral("Absență");
    }
    return row;
}

using Kind = AziRow::Kind;

Kind kindOf(const QModelIndex &index)
{
    return static_cast<Kind>(index.data(SituatieAziModel::KindRole).toInt());
}

// Circle, title and subtitle of a list row.
void paintRow(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option, const QColor &circle,
              const QString &circleText, const QString &circleGlyph, const QString &title, const QString &subtitle)
{
    const QRect inner = content.adjusted(16, 8, -8, -8);
    const QRectF badge(inner.left(), inner.center().y() - kHomeCircle / 2.0 + 1, kHomeCircle, kHomeCircle);
    card::paintBadge(painter, badge, kHomeCircle / 2.0, circle, circleText, card::bold(option.font), AppTheme::onPrimary);
    if (!circleGlyph.isEmpty())
        card::paintGlyph(painter, badge.toRect(), circleGlyph, AppTheme::onPrimary, 20);
    const QRect texts(int(badge.right()) + 16, inner.top(), inner.right() - int(badge.right()) - 16, inner.height());
    const QFont titleFont = card::font(option.font, AppTheme::fontTileTitle, QFont::Medium);
    const QFont subtitleFont = card::font(option.font, AppTheme::fontBody);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    const int top = texts.top() + (texts.height() - titleHeight - 2 - subtitleHeight) / 2;
    card::paintLine(painter, QRect(texts.left(), top, texts.width(), titleHeight), title, titleFont,
                    option.palette.color(QPalette::Text));
    card::paintLine(painter, QRect(texts.left(), top + titleHeight + 2, texts.width(), subtitleHeight), subtitle,
                    subtitleFont, AppTheme::textSecondary);
}

// A subject heading's text stands this far in from its row's sides, past
// the keyboard's mark (two bands) and a gap.
constexpr int kHeadingInset = 2 * FocusRing::band + 4;

CardDelegate::Metrics listMetrics(int gap)
{
    CardDelegate::Metrics metrics;
    metrics.inset = 16;
    metrics.gap = gap;
    return metrics;
}

} // namespace

QList<AziRow> situatieAziRows(const SituatieAzi &situatie)
{
    QList<AziRow> rows;
    if (situatie.note.isEmpty() && situatie.absente.isEmpty())
        return rows;
    AziRow summary;
    summary.kind = Kind::Summary;
    summary.title = QStringLiteral("Astăzi");
    summary.subtitle = QString::number(situatie.note.size()) + QStringLiteral(" note, ")
        + QString::number(situatie.absente.size()) + QStringLiteral(" absențe");
    rows << summary;

    // Groups in the order their key first appears; grades before absences.
    QStringList keys;
    QHash<QString, QList<AziRow>> groups;
    for (const QList<SituatieAziItem> *list : {&situatie.note, &situatie.absente}) {
        for (const SituatieAziItem &item : *list) {
            const QString key = item.disciplina.value_or(kAltele);
            if (!groups.contains(key))
                keys << key;
            groups[key] << itemRow(item);
        }
    }
    for (const QString &key : std::as_const(keys)) {
        AziRow heading;
        heading.kind = Kind::Subject;
        heading.title = key;
        rows << heading << groups.value(key);
    }
    return rows;
}

bool SituatieAziModel::isOpenable(int) const
{
    return false;
}

QVariant SituatieAziModel::itemData(const AziRow &row, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case BadgeRole:
        return row.badge;
    case KindRole:
        return static_cast<int>(row.kind);
    case Qt::AccessibleTextRole:
        return row.subtitle.isEmpty() ? row.title : row.title + QStringLiteral(", ") + row.subtitle;
    default:
        return {};
    }
}

SituatieAziDelegate::SituatieAziDelegate(QObject *parent) : CardDelegate(listMetrics(8), parent) {}

int SituatieAziDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    switch (kindOf(index)) {
    case Kind::Summary:
        return 76;
    case Kind::Subject:
        return QFontMetrics(card::font(option.font, AppTheme::fontHeading, QFont::Bold)).height() + 16;
    case Kind::Grade:
    case Kind::Absence:
        break;
    }
    return 60;
}

QColor SituatieAziDelegate::cardBackground(const QModelIndex &index) const
{
    return kindOf(index) == Kind::Summary ? AppTheme::primary : AppTheme::surface;
}

bool SituatieAziDelegate::hasFrame(const QModelIndex &index) const
{
    return kindOf(index) != Kind::Subject;
}

void SituatieAziDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString subtitle = index.data(CardListModel::SubtitleRole).toString();
    switch (kindOf(index)) {
    case Kind::Summary: {
        const QRect inner = content.adjusted(16, 12, -16, -12);
        const QRect icon(inner.left(), inner.top(), 40, inner.height());
        card::paintGlyph(painter, icon, glyphs::kCalendar, AppTheme::onPrimary, 32);
        const QRect texts(icon.right() + 16, inner.top(), inner.right() - icon.right() - 16, inner.height());
        const QFont titleFont = card::font(option.font, AppTheme::fontDialogTitle, QFont::Bold);
        const QFont lineFont = card::font(option.font, AppTheme::fontBody);
        const int titleHeight = QFontMetrics(titleFont).height();
        const int lineHeight = QFontMetrics(lineFont).height();
        const int top = texts.top() + (texts.height() - titleHeight - 2 - lineHeight) / 2;
        card::paintLine(painter, QRect(texts.left(), top, texts.width(), titleHeight), title, titleFont,
                        AppTheme::onPrimary);
        // The counts in the same white as the title: a faded white does
        // not read on the blue.
        card::paintLine(painter, QRect(texts.left(), top + titleHeight + 2, texts.width(), lineHeight), subtitle,
                        lineFont, AppTheme::onPrimary);
        return;
    }
    case Kind::Subject:
        // Clear of the keyboard's mark on all sides: the heading has no
        // card, the mark runs along the row's edge.
        card::paintLine(painter, content.adjusted(kHeadingInset, 8, -kHeadingInset, -8), title,
                        card::font(option.font, AppTheme::fontHeading, QFont::Bold),
                        option.palette.color(QPalette::Text));
        return;
    case Kind::Grade:
        paintRow(painter, content, option, AppTheme::accentBlue, index.data(CardListModel::BadgeRole).toString(),
                 QString(), title, subtitle);
        return;
    case Kind::Absence:
        // The deeper orange, so the white mark stands out of it at 3:1.
        paintRow(painter, content, option, AppTheme::warningDeep, QString(), glyphs::kAbsence, title, subtitle);
        return;
    }
}

QString anScolarBadge(const AnScolar &an)
{
    const QString year = QString::number(an.anull);
    return year.size() >= 3 ? year.mid(2) : year;
}

bool AniScolariModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QVariant AniScolariModel::itemData(const AnScolar &an, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("Anul școlar ") + an.displayName();
    case SubtitleRole:
        return QStringLiteral("Note, absențe, carnet");
    case BadgeRole:
        return anScolarBadge(an);
    default:
        return {};
    }
}

AnScolarDelegate::AnScolarDelegate(QObject *parent) : CardDelegate(listMetrics(12), parent) {}

int AnScolarDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 64;
}

int AnScolarDelegate::trailingWidth(const QModelIndex &) const
{
    return chevronTrailingWidth(kChevron);
}

void AnScolarDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    paintRow(painter, content, option, AppTheme::primary, index.data(CardListModel::BadgeRole).toString(), QString(),
             index.data(Qt::DisplayRole).toString(), index.data(CardListModel::SubtitleRole).toString());
}

void AnScolarDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                     const QModelIndex &) const
{
    paintTrailingChevron(painter, trailing, kChevron);
}

} // namespace zentrix::elev
