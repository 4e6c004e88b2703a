#include "screens/cadre/statistici_cards.h"

#include "widgets/cards/card_chevron.h"
#include "screens/cadre/statistici_filter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::cadre {

namespace {

constexpr int kStatisticiPadding = 13;
constexpr int kStatisticiCircle = 28;
constexpr int kChipGap = 4;
constexpr int kChipLineGap = 2;
constexpr int kChipPadH = 10;
constexpr int kChipPadV = 3;
constexpr int kIcon = 16;

constexpr int kSubjectIcon = 32;
constexpr int kSubjectChevron = 24;

CardDelegate::Metrics subjectMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.inset = 16;
    metrics.gap = 8;
    return metrics;
}

} // namespace

bool SubjectListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QVariant SubjectListModel::itemData(const Subject &subject, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return subject.numeDisciplina;
    default:
        return {};
    }
}

SubjectCardDelegate::SubjectCardDelegate(QObject *parent) : CardDelegate(subjectMetrics(), parent) {}

int SubjectCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return kSubjectIcon + 2 * 12;
}

int SubjectCardDelegate::trailingWidth(const QModelIndex &) const
{
    return chevronTrailingWidth(kSubjectChevron);
}

void SubjectCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QRect icon(content.left() + 16, content.center().y() - kSubjectIcon / 2 + 1, kSubjectIcon, kSubjectIcon);
    card::paintGlyph(painter, icon, glyphs::kBook, AppTheme::accentBlue, kSubjectIcon);
    const QRect title(icon.right() + 17, content.top(), content.right() - icon.right() - 17, content.height());
    card::paintLine(painter, title, index.data(Qt::DisplayRole).toString(),
                    card::font(option.font, AppTheme::fontTileTitle, QFont::DemiBold),
                    option.palette.color(QPalette::Text));
}

void SubjectCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    paintTrailingChevron(painter, trailing, kSubjectChevron);
}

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
    QFont base;
    QFont position;
    QFont name;
    QFont media;
    QFont gradesTitle;
    QFont chip;
    QFont absence;
    QFontMetrics chipMetrics;
    QFontMetrics titleMetrics;
    int baseHeight;
    int chipHeight;
    int absenceLine;

    explicit Fonts(const QFont &font)
        : base(font), position(card::font(font, AppTheme::fontCaption, QFont::Bold)),
          name(card::font(font, AppTheme::fontTileTitle, QFont::DemiBold)),
          media(card::font(font, AppTheme::fontBody, QFont::Bold)),
          gradesTitle(card::font(font, AppTheme::fontBody, QFont::Medium)),
          chip(card::font(font, AppTheme::fontBody, QFont::Medium)), absence(card::font(font, AppTheme::fontCaption)),
          chipMetrics(chip), titleMetrics(gradesTitle), baseHeight(QFontMetrics(font).height()),
          chipHeight(chipMetrics.height() + 2 * kChipPadV),
          absenceLine(qMax(kIcon, QFontMetrics(absence).height()))
    {
    }
};

StatisticaCardDelegate::StatisticaCardDelegate(QObject *parent) : CardDelegate(parent) {}

const StatisticaCardDelegate::Fonts &StatisticaCardDelegate::fonts(const QFont &base) const
{
    if (!m_fonts || m_fonts->base != base) {
        m_fonts = std::make_shared<Fonts>(base);
        m_chipWidths.clear();
        m_chipTexts.clear();
        m_titleWidths.clear();
    }
    return *m_fonts;
}

int StatisticaCardDelegate::chipWidth(const QString &grade, const Fonts &fonts) const
{
    auto found = m_chipWidths.constFind(grade);
    if (found != m_chipWidths.constEnd())
        return *found;
    const int width = fonts.chipMetrics.horizontalAdvance(grade) + 2 * kChipPadH;
    m_chipWidths.insert(grade, width);
    return width;
}

int StatisticaCardDelegate::titleWidth(const QString &title, const Fonts &fonts) const
{
    auto found = m_titleWidths.constFind(title);
    if (found != m_titleWidths.constEnd())
        return *found;
    const int width = fonts.titleMetrics.horizontalAdvance(title);
    m_titleWidths.insert(title, width);
    return width;
}

int StatisticaCardDelegate::chipsHeight(const QStringList &grades, const Fonts &fonts, int width,
                                        QList<QRect> *rects) const
{
    if (rects)
        rects->reserve(grades.size());
    const int height = fonts.chipHeight;
    int x = 0;
    int y = 0;
    for (const QString &grade : grades) {
        const int w = chipWidth(grade, fonts);
        if (x > 0 && x + w > width) {
            x = 0;
            y += height + kChipLineGap;
        }
        if (rects)
            *rects << QRect(x, y, w, height);
        x += w + kChipGap;
    }
    return grades.isEmpty() ? 0 : y + height;
}

int StatisticaCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Fonts &fonts = this->fonts(option.font);
    const int inner = cardWidth(option) - 2 * kStatisticiPadding;
    const QString title = index.data(StatisticaListModel::GradesTitleRole).toString();
    const int chipsWidth = inner - titleWidth(title, fonts) - 6;
    const QStringList grades = index.data(StatisticaListModel::GradesRole).toStringList();
    int gradesHeight = fonts.baseHeight;
    if (!grades.isEmpty())
        gradesHeight = chipsHeight(grades, fonts, chipsWidth);
    return 2 * kStatisticiPadding + kStatisticiCircle + 8 + gradesHeight + 4 + fonts.absenceLine;
}

void StatisticaCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const Fonts &fonts = this->fonts(option.font);
    const QRect inner = content.adjusted(kStatisticiPadding, kStatisticiPadding, -kStatisticiPadding, -kStatisticiPadding);
    const QColor text = option.palette.color(QPalette::Text);

    // Position, name, average.
    const QRect top(inner.left(), inner.top(), inner.width(), kStatisticiCircle);
    card::paintBadge(painter, QRectF(top.left(), top.top(), kStatisticiCircle, kStatisticiCircle), kStatisticiCircle / 2.0,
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
    card::paintLine(painter, QRect(QPoint(top.left() + kStatisticiCircle + 10, top.top()), QPoint(nameRight, top.bottom())),
                    index.data(Qt::DisplayRole).toString(), fonts.name, text);

    // Grades.
    const int gradesTop = top.bottom() + 1 + 8;
    const QString title = index.data(StatisticaListModel::GradesTitleRole).toString();
    const int titleWidth = this->titleWidth(title, fonts);
    const int chipHeight = fonts.chipHeight;
    card::paintLine(painter, QRect(inner.left(), gradesTop, titleWidth + 1, chipHeight), title, fonts.gradesTitle,
                    AppTheme::textLabel);
    const int chipsLeft = inner.left() + titleWidth + 6;
    const QStringList grades = index.data(StatisticaListModel::GradesRole).toStringList();
    int gradesBottom = gradesTop + fonts.baseHeight;
    if (grades.isEmpty()) {
        card::paintLine(painter, QRect(chipsLeft, gradesTop, inner.right() - chipsLeft, chipHeight),
                        QStringLiteral("—"), option.font, AppTheme::textFaint);
    } else {
        QList<QRect> chips;
        const int height = chipsHeight(grades, fonts, inner.right() + 1 - chipsLeft, &chips);
        painter->setFont(fonts.chip);
        painter->setPen(text);
        const int baseline = (chipHeight - fonts.chipMetrics.height()) / 2 + fonts.chipMetrics.ascent();
        for (qsizetype i = 0; i < chips.size(); ++i) {
            const QRect chip = chips.at(i).translated(chipsLeft, gradesTop);
            card::paintBadge(painter, QRectF(chip), 4, AppTheme::chip, QString(), fonts.chip, text);
            auto found = m_chipTexts.find(grades.at(i));
            if (found == m_chipTexts.end()) {
                QStaticText laidOut(grades.at(i));
                laidOut.setTextFormat(Qt::PlainText);
                laidOut.prepare(QTransform(), fonts.chip);
                found = m_chipTexts.insert(grades.at(i), laidOut);
            }
            painter->drawStaticText(QPoint(chip.left() + kChipPadH, chip.top() + baseline - fonts.chipMetrics.ascent()),
                                    *found);
        }
        gradesBottom = gradesTop + height;
    }

    // Absences.
    const bool absent = index.data(StatisticaListModel::HasAbsencesRole).toBool();
    const int line = fonts.absenceLine;
    const QRect absences(inner.left(), gradesBottom + 4, inner.width(), line);
    card::paintGlyph(painter, QRect(absences.left(), absences.top(), kIcon, line), glyphs::kAbsence,
                     absent ? AppTheme::error : AppTheme::textFaint, kIcon);
    card::paintLine(painter, absences.adjusted(kIcon + 4, 0, 0, 0),
                    index.data(StatisticaListModel::AbsenceTextRole).toString(), fonts.absence,
                    absent ? AppTheme::errorStrong : AppTheme::textSecondary);
}

} // namespace zentrix::cadre
