#include "screens/cadre/grade_book_cards.h"
#include "core/json.h"

#include "widgets/accessible_marks.h"
#include "widgets/theme/theme.h"
#include "widgets/theme/glyph_icon.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>

namespace zentrix::cadre {

namespace {

const QString kNoSubject = QStringLiteral("Disciplină");
constexpr int kBadge = 48;
constexpr int kBadgeRadius = 8;

CardDelegate::Metrics listMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.buttonSize = 30;
    metrics.trailing = 6;
    metrics.iconSize = 16;
    return metrics;
}

// The title and the line under it right of the badge, each centred in
// its half of the card.
struct TwoLines {
    QRect title;
    QRect subtitle;
};

TwoLines twoLines(const QRect &texts)
{
    const int half = (texts.height() - 2) / 2;
    return {QRect(texts.left(), texts.top(), texts.width(), half),
            QRect(texts.left(), texts.bottom() + 1 - half, texts.width(), half)};
}

QRectF squareBadge(const QRect &content)
{
    return QRectF(content.left() + 13, content.center().y() - kBadge / 2.0 + 1, kBadge, kBadge);
}

QRect textsRight(const QRect &content, const QRectF &badge)
{
    const int left = int(badge.right()) + 16;
    return QRect(left, content.top() + 11, content.right() - left, content.height() - 22);
}

} // namespace

QString gradeBookDate(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const std::optional<QDate> date = json::parseIsoDate(text);
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : text;
}

// --- grades -------------------------------------------------------------

QList<CardAction> GradeListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // The menu is all the card carries: Return and Space open it.
    return {CardAction{.id = kMenu, .name = gradeActionsName(item(row)), .menu = true, .main = true}};
}

QString gradeActionsName(const Grade &grade)
{
    return QStringLiteral("Acțiuni pentru nota ") + grade.nota.value_or(QStringLiteral("-")) + QStringLiteral(" de la ")
           + grade.disciplina.value_or(kNoSubject);
}

QVariant GradeListModel::itemData(const Grade &grade, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return grade.disciplina.value_or(kNoSubject);
    case BadgeRole:
        return grade.nota.value_or(QStringLiteral("-"));
    case SubtitleRole:
        return gradeBookDate(grade.data);
    case Qt::AccessibleTextRole:
        return grade.nota.value_or(QStringLiteral("-")) + QStringLiteral(", ") + grade.disciplina.value_or(kNoSubject)
               + QStringLiteral(", ") + gradeBookDate(grade.data);
    default:
        return {};
    }
}

GradeCardDelegate::GradeCardDelegate(QObject *parent) : CardDelegate(listMetrics(), parent)
{
    setActionLook(GradeListModel::kMenu, glyphs::kMore, AppTheme::textStrong);
}

int GradeCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 70;
}

void GradeCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QRectF badge = squareBadge(content);
    card::paintBadge(painter, badge, kBadgeRadius, AppTheme::primaryContainer,
                     index.data(CardListModel::BadgeRole).toString(),
                     card::font(option.font, AppTheme::fontTitle, QFont::Bold), AppTheme::primary);
    const QFont titleFont = card::font(option.font, AppTheme::fontTileTitle, QFont::Medium);
    const QFont dateFont = card::font(option.font, AppTheme::fontBody);
    const TwoLines lines = twoLines(textsRight(content, badge));
    card::paintLine(painter, lines.title, index.data(Qt::DisplayRole).toString(), titleFont,
                    option.palette.color(QPalette::Text));
    card::paintLine(painter, lines.subtitle, index.data(CardListModel::SubtitleRole).toString(), dateFont,
                    AppTheme::textLabel);
}

// --- absences -----------------------------------------------------------

QList<CardAction> AbsenceListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount() || !item(row).esteAzi)
        return {};
    return {CardAction{kDelete,
                       QStringLiteral("Șterge absența de la ") + item(row).disciplina.value_or(kNoSubject), false}};
}

QVariant AbsenceListModel::itemData(const Absence &absence, int, int role) const
{
    const QString state = absence.motivat ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată");
    switch (role) {
    case Qt::DisplayRole:
        return absence.disciplina.value_or(kNoSubject);
    case SubtitleRole:
        return gradeBookDate(absence.data);
    case ExcusedRole:
        return absence.motivat;
    case StateRole:
        return state;
    case Qt::AccessibleTextRole:
        return absence.disciplina.value_or(kNoSubject) + QStringLiteral(", ") + gradeBookDate(absence.data)
               + QStringLiteral(", ") + state;
    default:
        return {};
    }
}

AbsenceCardDelegate::AbsenceCardDelegate(QObject *parent) : CardDelegate(listMetrics(), parent)
{
    setActionLook(AbsenceListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

int AbsenceCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 70;
}

void AbsenceCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const bool excused = index.data(AbsenceListModel::ExcusedRole).toBool();
    const QRectF badge = squareBadge(content);
    card::paintBadge(painter, badge, kBadgeRadius, excused ? AppTheme::successLight : AppTheme::errorLight, QString(),
                     option.font, QColor());
    card::paintGlyph(painter, badge.toRect(), excused ? glyphs::kCheck : glyphs::kAbsence,
                     excused ? AppTheme::success : AppTheme::error, 26);
    const QFont titleFont = card::font(option.font, AppTheme::fontTileTitle, QFont::Medium);
    const QFont dateFont = card::font(option.font, AppTheme::fontBody);
    const TwoLines lines = twoLines(textsRight(content, badge));
    card::paintLine(painter, lines.title, index.data(Qt::DisplayRole).toString(), titleFont,
                    option.palette.color(QPalette::Text));
    const QString date = index.data(CardListModel::SubtitleRole).toString();
    const int dateWidth = QFontMetrics(dateFont).horizontalAdvance(date);
    card::paintLine(painter, lines.subtitle, date, dateFont, AppTheme::textLabel);
    QFont stateFont = option.font;
    stateFont.setWeight(QFont::Medium);
    QRect state = lines.subtitle;
    state.setLeft(lines.subtitle.left() + dateWidth + (date.isEmpty() ? 0 : 8));
    // The state's words in the deeper green and red that read on the card.
    card::paintLine(painter, state, index.data(AbsenceListModel::StateRole).toString(), stateFont,
                    excused ? AppTheme::successDark : AppTheme::errorDeep);
}

// --- observations -------------------------------------------------------

QList<CardAction> ObservatieListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return {CardAction{kDelete, QStringLiteral("Șterge observația ") + item(row).titlu, false}};
}

QVariant ObservatieListModel::itemData(const Observatie &observatie, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return observatie.titlu;
    case SubtitleRole:
        return observatie.continut;
    case CreatedRole:
        return observatie.creatLa;
    case Qt::AccessibleTextRole: {
        QStringList parts{withoutDecorativeMarks(observatie.titlu)};
        if (!observatie.continut.isEmpty())
            parts << observatie.continut;
        parts << observatie.creatLa;
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

namespace {

struct ObservatieFonts {
    QFont title;
    QFont content;
    QFont created;
};

ObservatieFonts observatieFonts(const QFont &base)
{
    return {card::font(base, AppTheme::fontBody, QFont::DemiBold), card::font(base, AppTheme::fontCaption),
            card::font(base, AppTheme::fontBadge)};
}

constexpr int kObservatieH = 13;
constexpr int kObservatieV = 9;

int contentHeight(const QFont &font, int width, const QString &text)
{
    if (text.isEmpty())
        return 0;
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
}

} // namespace

ObservatieCardDelegate::ObservatieCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(ObservatieListModel::kDelete, glyphs::kDelete, AppTheme::errorSoft);
}

int ObservatieCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ObservatieFonts fonts = observatieFonts(option.font);
    // Every card carries its delete button at the right.
    const int width = cardWidth(option) - 2 * kObservatieH - metrics().buttonSize - metrics().trailing;
    const int content = contentHeight(fonts.content, width, index.data(CardListModel::SubtitleRole).toString());
    return 2 * kObservatieV + QFontMetrics(fonts.title).height() + 2 + (content > 0 ? content + 2 : 0)
           + QFontMetrics(fonts.created).height();
}

void ObservatieCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const ObservatieFonts fonts = observatieFonts(option.font);
    const QRect inner = content.adjusted(kObservatieH, kObservatieV, -kObservatieH, -kObservatieV);
    const QColor text = option.palette.color(QPalette::Text);
    int top = inner.top();
    const int titleHeight = QFontMetrics(fonts.title).height();
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), titleHeight),
                    index.data(Qt::DisplayRole).toString(), fonts.title, text);
    top += titleHeight + 2;
    const QString body = index.data(CardListModel::SubtitleRole).toString();
    if (const int height = contentHeight(fonts.content, inner.width(), body); height > 0) {
        painter->save();
        painter->setFont(fonts.content);
        painter->setPen(text);
        painter->drawText(QRect(inner.left(), top, inner.width(), height), Qt::TextWordWrap, body);
        painter->restore();
        top += height + 2;
    }
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), QFontMetrics(fonts.created).height()),
                    index.data(ObservatieListModel::CreatedRole).toString(), fonts.created, AppTheme::grey);
}

} // namespace zentrix::cadre
