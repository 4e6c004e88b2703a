#include "screens/scim/scim_cards.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/theme.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace zentrix::scim {

namespace {

constexpr int kScimAvatar = 36;
constexpr int kScimPad = 10;
constexpr int kScimTitleHeight = 22;
constexpr int kScimLocationHeight = 18;
constexpr int kScimPillHeight = 18;
constexpr int kScimPillGap = 6;
constexpr int kScimPillLineGap = 4;
// Room kept at the right of a template's text for its button or chevron.
constexpr int kScimTrailingRoom = 56;

const QString kScimClock = QStringLiteral("\u25F7");

struct ScimTipLook {
    QString glyph;
    QColor color;
};

ScimTipLook scimTipLook(const QString &tip)
{
    static const QHash<QString, ScimTipLook> looks{
        {QStringLiteral("procedura_operationala"), {QStringLiteral("\u2699"), AppTheme::hueIndigo}},
        {QStringLiteral("procedura_sistem"), {QStringLiteral("\u2638"), AppTheme::deepPurple}},
        {QStringLiteral("document_managerial"), {QStringLiteral("\u25A4"), AppTheme::textMuted}},
        {QStringLiteral("decizie"), {QStringLiteral("\u2696"), AppTheme::warning}},
        {QStringLiteral("hotarare"), {QStringLiteral("\u2691"), AppTheme::error}},
        {QStringLiteral("proces_verbal"), {QStringLiteral("\u270D"), AppTheme::hueTeal}},
        {QStringLiteral("raport"), {QStringLiteral("\u2632"), AppTheme::accentBlue}},
        {QStringLiteral("plan"), {QStringLiteral("\u25A6"), AppTheme::success}},
        {QStringLiteral("regulament"), {QStringLiteral("\u00A7"), AppTheme::hueBrown}},
        {QStringLiteral("fisa_post"), {QStringLiteral("\u263A"), AppTheme::huePink}},
        {QStringLiteral("fisa_evaluare"), {QStringLiteral("\u2605"), AppTheme::huePurple}},
        {QStringLiteral("adeverinta"), {QStringLiteral("\u2714"), AppTheme::hueCyan}},
        {QStringLiteral("situatie_statistica"), {QStringLiteral("\u2211"), AppTheme::hueAmber}},
    };
    return looks.value(tip, ScimTipLook{QStringLiteral("\u25C7"), AppTheme::textMuted});
}

// One mark of a template's line of marks.
struct ScimPill {
    QString text;
    QColor color;
    // The status pill: a dot before the text, black text.
    bool status = false;
    // The update date: a clock and grey text, no pill.
    bool date = false;
};

QList<ScimPill> scimPills(const ScimTemplate &t)
{
    QList<ScimPill> pills;
    pills << ScimPill{statusLabel(t.status), statusColor(t.status), true, false};
    pills << ScimPill{tipLabel(t.tip), AppTheme::textLabel, false, false};
    if (t.autoPopulare)
        pills << ScimPill{QStringLiteral("⚡ auto-completare"), AppTheme::successDark, false, false};
    if (t.necesitaRevizuire)
        pills << ScimPill{QStringLiteral("⚠ necesită revizuire"), AppTheme::errorDark, false, false};
    if (const QString data = t.dataScurta(); !data.isEmpty())
        pills << ScimPill{QStringLiteral("Actualizat: ") + data, AppTheme::textSecondary, false, true};
    return pills;
}

QFont scimPillFont(const QFont &base)
{
    return card::font(base, AppTheme::fontBadge, QFont::DemiBold);
}

QFont scimDateFont(const QFont &base)
{
    return card::font(base, AppTheme::fontHint);
}

int scimPillWidth(const ScimPill &pill, const QFont &base)
{
    if (pill.date)
        return 12 + 3 + QFontMetrics(scimDateFont(base)).horizontalAdvance(pill.text);
    const int text = QFontMetrics(scimPillFont(base)).horizontalAdvance(pill.text);
    return 16 + text + (pill.status ? 12 : 0);
}

// The pills laid out from (0, 0) in lines at most width wide.
QList<QRect> scimPillRects(const QList<ScimPill> &pills, const QFont &base, int width)
{
    QList<QRect> rects;
    int x = 0;
    int y = 0;
    for (const ScimPill &pill : pills) {
        const int w = qMin(scimPillWidth(pill, base), qMax(width, 40));
        if (x > 0 && x + w > width) {
            x = 0;
            y += kScimPillHeight + kScimPillLineGap;
        }
        rects << QRect(x, y, w, kScimPillHeight);
        x += w + kScimPillGap;
    }
    return rects;
}

int scimTextLeft()
{
    return 12 + kScimAvatar + 12;
}

QString scimDescription(const ScimTemplate &t, bool withLocation)
{
    QStringList parts;
    if (!t.cod.isEmpty())
        parts << QStringLiteral("Cod ") + t.cod;
    if (withLocation)
        parts << t.locatie();
    for (const ScimPill &pill : scimPills(t))
        parts << pill.text;
    return parts.join(QStringLiteral(", "));
}

} // namespace

QColor tipColor(const QString &tip)
{
    return scimTipLook(tip).color;
}

QString tipGlyph(const QString &tip)
{
    return scimTipLook(tip).glyph;
}

QColor statusColor(const QString &status)
{
    if (status == QLatin1String("gata_utilizare"))
        return AppTheme::success;
    if (status == QLatin1String("in_lucru"))
        return AppTheme::hueAmber;
    if (status == QLatin1String("model_identificat"))
        return AppTheme::accentBlue;
    if (status == QLatin1String("arhivat"))
        return AppTheme::textMuted;
    return AppTheme::outline;
}

QString compartimentGlyph(const QString &icon)
{
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("dashboard"), QStringLiteral("\u25A6")},
        {QStringLiteral("school"), QStringLiteral("\u2302")},
        {QStringLiteral("folder_shared"), QStringLiteral("\u2687")},
        {QStringLiteral("account_balance"), QStringLiteral("\u2696")},
        {QStringLiteral("shopping_cart"), QStringLiteral("\u2295")},
        {QStringLiteral("menu_book"), QStringLiteral("\u00A7")},
        {QStringLiteral("engineering"), QStringLiteral("\u2699")},
        {QStringLiteral("verified"), QStringLiteral("\u2714")},
    };
    return glyphs.value(icon, categorieGlyph(false));
}

QString categorieGlyph(bool subcategorie)
{
    return subcategorie ? QStringLiteral("\u21B3") : QStringLiteral("\u25A3");
}

// --- categories -----------------------------------------------------------------

bool ScimCategoriiModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount() && item(row).nrTemplate > 0;
}

void ScimCategoriiModel::setSelectedId(std::optional<int> id)
{
    m_selectedId = id;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QVariant ScimCategoriiModel::itemData(const ScimCategorie &categorie, int, int role) const
{
    const bool selected = m_selectedId && *m_selectedId == categorie.id;
    switch (role) {
    case Qt::DisplayRole:
        return categorie.nume;
    case SelectedRole:
        return selected;
    case BadgeRole:
        return categorie.countLabel();
    case Qt::AccessibleTextRole:
        // The choice is the card's selected state (SelectedRole).
        return categorie.nume;
    case Qt::AccessibleDescriptionRole: {
        QString text = categorie.subcategorie ? QStringLiteral("Subcategorie, ") : QStringLiteral("Categorie, ");
        return text + categorie.countWords();
    }
    case PressNameRole:
        return QStringLiteral("Alege");
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics scimCategoryMetrics()
{
    CardDelegate::Metrics m;
    m.inset = 6;
    m.gap = 2;
    m.radius = 6;
    return m;
}

CardDelegate::Metrics scimTemplateMetrics()
{
    CardDelegate::Metrics m;
    m.inset = 10;
    m.gap = 4;
    m.radius = 8;
    return m;
}

} // namespace

ScimCategorieDelegate::ScimCategorieDelegate(QObject *parent)
    : CardDelegate(scimCategoryMetrics(), parent)
{
}

int ScimCategorieDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 38;
}

QColor ScimCategorieDelegate::cardBackground(const QModelIndex &index) const
{
    return index.data(ScimCategoriiModel::SelectedRole).toBool() ? AppTheme::translucent(AppTheme::primary, 0.12)
                                                                  : AppTheme::surface;
}

void ScimCategorieDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const auto *model = static_cast<const ScimCategoriiModel *>(cardModel(index));
    if (!model)
        return;
    const ScimCategorie &categorie = model->item(index.row());
    const bool selected = index.data(ScimCategoriiModel::SelectedRole).toBool();
    const int left = content.left() + (categorie.subcategorie ? 32 : 12);
    card::paintGlyph(painter, QRect(left, content.center().y() - 9, 18, 18), categorieGlyph(categorie.subcategorie),
                     selected ? AppTheme::primary : AppTheme::textSecondary, 18);
    int right = content.right() - 12;
    if (categorie.nrTemplate > 0) {
        const QString count = categorie.countLabel();
        const QFont font = card::font(option.font, AppTheme::fontHint, QFont::Bold);
        const int width = QFontMetrics(font).horizontalAdvance(count) + 12;
        const QRectF badge(right - width, content.center().y() - 9, width, 18);
        card::paintBadge(painter, badge, 9,
                         categorie.nrAuto > 0 ? AppTheme::translucent(AppTheme::successDark, 0.15) : AppTheme::outline,
                         count, font, AppTheme::textPrimary);
        right -= width + 8;
    }
    const int textLeft = left + 18 + 8;
    card::paintLine(painter, QRect(textLeft, content.top(), right - textLeft, content.height()), categorie.nume,
                    card::font(option.font, AppTheme::fontBody, selected ? QFont::Bold : QFont::Normal),
                    categorie.nrTemplate > 0 ? AppTheme::textPrimary : AppTheme::textMuted);
}

// --- templates ------------------------------------------------------------------

ScimTemplateModel::ScimTemplateModel(bool withLocation, QObject *parent)
    : CardItemsModel(parent), m_withLocation(withLocation)
{
}

bool ScimTemplateModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QList<CardAction> ScimTemplateModel::actions(int row) const
{
    if (row < 0 || row >= rowCount() || !item(row).canOpen())
        return {};
    return {CardAction{kOpenAction, QStringLiteral("Deschide în Word")}};
}

void ScimTemplateModel::setOpening(std::optional<int> templateId)
{
    m_opening = templateId;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1),
                           {OpeningRole, BusyRole, Qt::AccessibleDescriptionRole});
}

QVariant ScimTemplateModel::itemData(const ScimTemplate &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.denumire;
    case Qt::AccessibleDescriptionRole:
        // While its model opens, the ring in the button's place says so.
        if (m_opening && *m_opening == item.id)
            return QStringLiteral("Se deschide în Word…, ") + scimDescription(item, m_withLocation);
        return scimDescription(item, m_withLocation);
    case TemplateRole:
        return item.id;
    case OpeningRole:
    case BusyRole:
        return m_opening && *m_opening == item.id;
    case LocationRole:
        return m_withLocation ? item.locatie() : QString();
    case PressNameRole:
        return QStringLiteral("Detalii");
    default:
        return {};
    }
}

ScimTemplateDelegate::ScimTemplateDelegate(QObject *parent)
    : CardDelegate(scimTemplateMetrics(), parent)
{
    setActionLook(ScimTemplateModel::kOpenAction, QStringLiteral("\u270E"), AppTheme::successDark);
}

int ScimTemplateDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = static_cast<const ScimTemplateModel *>(cardModel(index));
    if (!model)
        return 64;
    const ScimTemplate &t = model->item(index.row());
    const int width = cardWidth(option) - scimTextLeft() - kScimTrailingRoom;
    const QList<QRect> pills = scimPillRects(scimPills(t), option.font, width);
    int height = kScimPad + kScimTitleHeight + 4;
    if (model->withLocation())
        height += kScimLocationHeight;
    height += pills.isEmpty() ? 0 : pills.last().bottom() + 1;
    return qMax(height + kScimPad, kScimAvatar + 2 * kScimPad);
}

int ScimTemplateDelegate::trailingWidth(const QModelIndex &index) const
{
    const auto *model = static_cast<const ScimTemplateModel *>(cardModel(index));
    return model && !model->item(index.row()).canOpen() ? 28 : 0;
}

void ScimTemplateDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    card::paintGlyph(painter, trailing, QStringLiteral("\u203A"), AppTheme::textFaint, 22);
}

void ScimTemplateDelegate::paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                                       const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(ScimTemplateModel::OpeningRole).toBool()) {
        CardDelegate::paintAction(painter, rect, action, hovered, option, index);
        return;
    }
    // The model is on its way: a ring in the button's place.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF ring(rect.center().x() - 11, rect.center().y() - 11, 22, 22);
    painter->setPen(QPen(AppTheme::outline, 2));
    painter->drawEllipse(ring);
    painter->setPen(QPen(AppTheme::successDark, 2, Qt::SolidLine, Qt::RoundCap));
    painter->drawArc(ring, 90 * 16, -270 * 16);
    painter->restore();
}

void ScimTemplateDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *model = static_cast<const ScimTemplateModel *>(cardModel(index));
    if (!model)
        return;
    const ScimTemplate &t = model->item(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The type avatar and its status dot.
    const QColor color = tipColor(t.tip);
    const QRectF avatar(content.left() + 12, content.top() + kScimPad, kScimAvatar, kScimAvatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::translucent(color, 0.15));
    painter->drawEllipse(avatar);
    card::paintGlyph(painter, avatar.toRect(), tipGlyph(t.tip), color, 18);
    const QRectF dot(avatar.right() - 12, avatar.bottom() - 12, 14, 14);
    painter->setPen(QPen(AppTheme::surface, 2));
    painter->setBrush(statusColor(t.status));
    painter->drawEllipse(dot.adjusted(1, 1, -1, -1));

    // The code badge and the title.
    const int left = content.left() + scimTextLeft();
    const int right = content.right() - 8;
    int y = content.top() + kScimPad;
    int titleLeft = left;
    if (!t.cod.isEmpty()) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(AppTheme::fontHint);
        mono.setBold(true);
        const int width = qMin(QFontMetrics(mono).horizontalAdvance(t.cod) + 12, (right - left) / 2);
        card::paintBadge(painter, QRectF(left, y + 2, width, kScimTitleHeight - 4), 4, AppTheme::surfaceMuted, t.cod,
                         mono, AppTheme::textPrimary);
        titleLeft += width + 8;
    }
    card::paintLine(painter, QRect(titleLeft, y, right - titleLeft, kScimTitleHeight), t.denumire,
                    card::font(option.font, AppTheme::fontBody), AppTheme::textPrimary);
    y += kScimTitleHeight + 4;

    if (model->withLocation()) {
        QFont italic = card::font(option.font, AppTheme::fontHint);
        italic.setItalic(true);
        card::paintLine(painter, QRect(left, y, right - left, kScimLocationHeight - 4), t.locatie(), italic,
                        AppTheme::textSecondary);
        y += kScimLocationHeight;
    }

    // The marks, wrapping.
    const QList<ScimPill> pills = scimPills(t);
    const QList<QRect> rects = scimPillRects(pills, option.font, right - left);
    for (qsizetype i = 0; i < pills.size(); ++i) {
        const ScimPill &pill = pills.at(i);
        const QRect r = rects.at(i).translated(left, y);
        if (pill.date) {
            card::paintGlyph(painter, QRect(r.left(), r.top() + 3, 12, 12), kScimClock, AppTheme::textSecondary, 12);
            card::paintLine(painter, QRect(r.left() + 15, r.top(), r.width() - 15, r.height()), pill.text,
                            scimDateFont(option.font), AppTheme::textSecondary);
            continue;
        }
        const QFont font = scimPillFont(option.font);
        if (pill.status) {
            painter->setPen(QPen(AppTheme::translucent(pill.color, 0.5), 0.5));
            painter->setBrush(AppTheme::translucent(pill.color, 0.15));
            painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
            painter->setPen(Qt::NoPen);
            painter->setBrush(pill.color);
            painter->drawEllipse(QRectF(r.left() + 8, r.center().y() - 3.5, 8, 8));
            card::paintLine(painter, QRect(r.left() + 20, r.top(), r.width() - 24, r.height()), pill.text, font,
                            AppTheme::textPrimary);
            continue;
        }
        card::paintBadge(painter, QRectF(r), 9, AppTheme::translucent(pill.color, 0.12), pill.text, font, pill.color);
    }
    painter->restore();
}

} // namespace zentrix::scim
