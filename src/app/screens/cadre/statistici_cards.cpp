#include "screens/cadre/statistici_cards.h"

#include "screens/cadre/statistici_filter.h"
#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::cadre {

namespace {

constexpr int kPadding = 13;
constexpr int kCircle = 28;
constexpr int kChipGap = 4;
constexpr int kChipLineGap = 2;
constexpr int kChipPadH = 10;
constexpr int kChipPadV = 3;
constexpr int kIcon = 16;

} // namespace

QVariant StatisticaListModel::itemData(const StatisticaElev &row, int position, int role) const
{
    const int total = row.absenteMotivate + row.absenteNemotivate;
    switch (role) {
    case Qt::DisplayRole:
        return row.nume;
    case BadgeRole:
        return QString::number(position + 1);
    case MediaTextRole:
        return row.media ? QStringLiteral("Media: ") + QString::number(*row.media, 'f', 2) : QString();
    case MediaColorRole:
        return row.media ? QVariant(culoareMedie(*row.media)) : QVariant();
    case GradesTitleRole:
        return QStringLiteral("Note (") + QString::number(row.nrNote) + QStringLiteral("): ");
    case GradesRole:
        return row.note;
    case AbsenceTextRole:
        return total > 0 ? QStringLiteral("Absențe: %1 (motivate: %2, nemotivate: %3)")
                               .arg(total)
                               .arg(row.absenteMotivate)
                               .arg(row.absenteNemotivate)
                         : QStringLiteral("Fără absențe");
    case HasAbsencesRole:
        return total > 0;
    case Qt::AccessibleTextRole: {
        QStringList parts{QString::number(position + 1) + QStringLiteral(". ") + row.nume};
        if (row.media)
            parts << QStringLiteral("Media: ") + QString::number(*row.media, 'f', 2);
        parts << QStringLiteral("Note (") + QString::number(row.nrNote) + QStringLiteral("): ")
                     + (row.note.isEmpty() ? QStringLiteral("—") : row.note.join(QLatin1Char(' ')));
        parts << itemData(row, position, AbsenceTextRole).toString();
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

struct StatisticaCardDelegate::Fonts {
    QFont position;
    QFont name;
    QFont media;
    QFont gradesTitle;
    QFont chip;
    QFont absence;

    explicit Fonts(const QFont &base)
        : position(card::font(base, AppTheme::fontSmall, QFont::Bold)),
          name(card::font(base, AppTheme::fontTitle, QFont::DemiBold)),
          media(card::font(base, AppTheme::fontBody, QFont::Bold)),
          gradesTitle(card::font(base, AppTheme::fontBody, QFont::Medium)),
          chip(card::font(base, AppTheme::fontBody, QFont::Medium)), absence(card::font(base, AppTheme::fontSmall))
    {
    }
};

StatisticaCardDelegate::StatisticaCardDelegate(QObject *parent) : CardDelegate(parent) {}

int StatisticaCardDelegate::chipWidth(const QString &grade, const QFont &font) const
{
    auto found = m_chipWidths.constFind(grade);
    if (found != m_chipWidths.constEnd())
        return *found;
    const int width = QFontMetrics(font).horizontalAdvance(grade) + 2 * kChipPadH;
    m_chipWidths.insert(grade, width);
    return width;
}

QList<QRect> StatisticaCardDelegate::chipRects(const QStringList &grades, const QFont &font, int width) const
{
    QList<QRect> rects;
    rects.reserve(grades.size());
    const int height = QFontMetrics(font).height() + 2 * kChipPadV;
    int x = 0;
    int y = 0;
    for (const QString &grade : grades) {
        const int w = chipWidth(grade, font);
        if (x > 0 && x + w > width) {
            x = 0;
            y += height + kChipLineGap;
        }
        rects << QRect(x, y, w, height);
        x += w + kChipGap;
    }
    return rects;
}

int StatisticaCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Fonts fonts(option.font);
    const int inner = cardWidth(option) - 2 * kPadding;
    const QString title = index.data(StatisticaListModel::GradesTitleRole).toString();
    const int chipsWidth = inner - QFontMetrics(fonts.gradesTitle).horizontalAdvance(title) - 6;
    const QStringList grades = index.data(StatisticaListModel::GradesRole).toStringList();
    int gradesHeight = QFontMetrics(option.font).height();
    if (!grades.isEmpty())
        gradesHeight = chipRects(grades, fonts.chip, chipsWidth).constLast().bottom() + 1;
    const int absences = qMax(kIcon, QFontMetrics(fonts.absence).height());
    return 2 * kPadding + kCircle + 8 + gradesHeight + 4 + absences;
}

void StatisticaCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const Fonts fonts(option.font);
    const QRect inner = content.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QColor text = option.palette.color(QPalette::Text);

    // Position, name, average.
    const QRect top(inner.left(), inner.top(), inner.width(), kCircle);
    card::paintBadge(painter, QRectF(top.left(), top.top(), kCircle, kCircle), kCircle / 2.0,
                     AppTheme::primaryContainer, index.data(CardListModel::BadgeRole).toString(), fonts.position, text);
    int nameRight = top.right();
    const QString media = index.data(StatisticaListModel::MediaTextRole).toString();
    if (!media.isEmpty()) {
        const QColor color = index.data(StatisticaListModel::MediaColorRole).value<QColor>();
        QColor background = color;
        background.setAlpha(38);
        const QFontMetrics metrics(fonts.media);
        const int width = metrics.horizontalAdvance(media) + 28;
        const int height = metrics.height() + 12;
        const QRectF badge(top.right() + 1 - width, top.center().y() - height / 2.0 + 1, width, height);
        card::paintBadge(painter, badge, 12, background, media, fonts.media, color);
        nameRight = int(badge.left()) - 10;
    }
    card::paintLine(painter, QRect(QPoint(top.left() + kCircle + 10, top.top()), QPoint(nameRight, top.bottom())),
                    index.data(Qt::DisplayRole).toString(), fonts.name, text);

    // Grades.
    const int gradesTop = top.bottom() + 1 + 8;
    const QString title = index.data(StatisticaListModel::GradesTitleRole).toString();
    const int titleWidth = QFontMetrics(fonts.gradesTitle).horizontalAdvance(title);
    const int chipHeight = QFontMetrics(fonts.chip).height() + 2 * kChipPadV;
    card::paintLine(painter, QRect(inner.left(), gradesTop, titleWidth + 1, chipHeight), title, fonts.gradesTitle,
                    AppTheme::textSecondary);
    const int chipsLeft = inner.left() + titleWidth + 6;
    const QStringList grades = index.data(StatisticaListModel::GradesRole).toStringList();
    int gradesBottom = gradesTop + QFontMetrics(option.font).height();
    if (grades.isEmpty()) {
        card::paintLine(painter, QRect(chipsLeft, gradesTop, inner.right() - chipsLeft, chipHeight),
                        QStringLiteral("—"), option.font, AppTheme::textFaint);
    } else {
        const QList<QRect> chips = chipRects(grades, fonts.chip, inner.right() + 1 - chipsLeft);
        for (qsizetype i = 0; i < chips.size(); ++i)
            card::paintBadge(painter, QRectF(chips.at(i).translated(chipsLeft, gradesTop)), 4, AppTheme::chip,
                             grades.at(i), fonts.chip, text);
        gradesBottom = gradesTop + chips.constLast().bottom() + 1;
    }

    // Absences.
    const bool absent = index.data(StatisticaListModel::HasAbsencesRole).toBool();
    const int line = qMax(kIcon, QFontMetrics(fonts.absence).height());
    const QRect absences(inner.left(), gradesBottom + 4, inner.width(), line);
    card::paintGlyph(painter, QRect(absences.left(), absences.top(), kIcon, line), glyphs::kAbsence,
                     absent ? AppTheme::error : AppTheme::textFaint, kIcon);
    card::paintLine(painter, absences.adjusted(kIcon + 4, 0, 0, 0),
                    index.data(StatisticaListModel::AbsenceTextRole).toString(), fonts.absence,
                    absent ? AppTheme::errorText : AppTheme::textMuted);
}

} // namespace zentrix::cadre
