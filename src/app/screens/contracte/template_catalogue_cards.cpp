#include "screens/contracte/template_catalogue_cards.h"

#include "models/contracte/record_labels.h"
#include "screens/contracte/record_tone.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/catalogue_hues.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace zentrix::contracte {

namespace {

struct CatalogueLook {
    QString glyph;
    QColor color;
};

const QHash<QString, CatalogueLook> &catalogueLooks()
{
    static const QHash<QString, CatalogueLook> looks{
        {QStringLiteral("contract"), {QStringLiteral("\u270D"), AppTheme::hueIndigo}},
        {QStringLiteral("adeverinta"), {QStringLiteral("\u2611"), AppTheme::success}},
        {QStringLiteral("cerere"), {QStringLiteral("\u270E"), AppTheme::warning}},
        {QStringLiteral("decizie"), {QStringLiteral("\u2696"), AppTheme::error}},
        {QStringLiteral("proces_verbal"), {QStringLiteral("\u2630"), AppTheme::hueBrown}},
        {QStringLiteral("act_aditional"), {QStringLiteral("\u2295"), AppTheme::hueTeal}},
        {QStringLiteral("declaratie"), {QStringLiteral("\u2691"), AppTheme::huePurple}},
        {QStringLiteral("anexa"), {QStringLiteral("\u2750"), CatalogueHues::blueGrey}},
        {QStringLiteral("fisa_post"), {QStringLiteral("\u263A"), AppTheme::deepOrangeAccent}},
        {QStringLiteral("conventie"), {QStringLiteral("\u21C4"), AppTheme::hueCyan}},
        {QStringLiteral("nota_interna"), {QStringLiteral("\u2710"), AppTheme::hueAmber}},
        {QStringLiteral("raport"), {QStringLiteral("\u25A4"), AppTheme::huePink}},
        {QStringLiteral("adresa"), {QStringLiteral("\u2709"), AppTheme::accentBlue}},
        {QStringLiteral("instiintare"), {QStringLiteral("\u2757"), AppTheme::deepPurple}},
        {QStringLiteral("borderou"), {QStringLiteral("\u25A6"), CatalogueHues::lime}},
        {QStringLiteral("catalog"), {QStringLiteral("\u25A3"), CatalogueHues::lightBlue}},
        {QStringLiteral("regulament"), {QStringLiteral("\u00A7"), CatalogueHues::redAccent}},
    };
    return looks;
}

const CatalogueLook kCatalogueDefaultLook{QStringLiteral("\u25A1"), AppTheme::grey};

const QString kCatalogueDownloadGlyph = QStringLiteral("\u2B07");
const QString kCatalogueSizeGlyph = QStringLiteral("\u25A0");
const QString kCatalogueSourceGlyph = QStringLiteral("\u2714");
const QString kCatalogueFoldedGlyph = QStringLiteral("\u203A");
const QString kCatalogueUnfoldedGlyph = QStringLiteral("\u25BE");

constexpr int kCatalogueBadge = 36;
constexpr int kCataloguePad = 10;
constexpr int kCatalogueTextLeft = 12 + kCatalogueBadge + 12;
constexpr int kCatalogueCheckWidth = 30;
constexpr int kCatalogueSectionHeight = 52;
constexpr int kAdminChipColumn = 104;

QFont catalogueTitleFont(const QFont &base)
{
    return card::font(base, AppTheme::fontBody, QFont::Medium);
}

QFont catalogueLineFont(const QFont &base)
{
    return card::font(base, AppTheme::fontCaption);
}

QString catalogueDescription(const TemplateGlobal &t)
{
    return t.descriere.value_or(QString()).trimmed();
}

// Everything a template row shows besides its name, as one text.
QString catalogueSpoken(const TemplateGlobal &t)
{
    QStringList parts;
    const QString extension = t.extensie();
    parts << (extension.isEmpty() ? QStringLiteral("fișier") : QStringLiteral("fișier ") + extension.toUpper());
    if (const QString d = catalogueDescription(t); !d.isEmpty())
        parts << d;
    parts << QStringLiteral("%1 descărcări").arg(t.downloads) << formatFileSize(t.fisierDimensiune);
    if (const std::optional<QString> source = sursaOficiala(t))
        parts << QStringLiteral("Sursă oficială: ") + *source;
    if (t.dejaClonat)
        parts << QStringLiteral("Deja în biblioteca ta");
    return parts.join(QStringLiteral(", "));
}

bool catalogueLabelLess(const QString &a, const QString &b)
{
    return a.toLower() < b.toLower();
}

} // namespace

std::optional<QString> sursaOficiala(const TemplateGlobal &t)
{
    if (!t.sursaOficiala || t.sursaOficiala->trimmed().isEmpty())
        return std::nullopt;
    return t.sursaOficiala;
}

QString categorieGlyph(const QString &categorie)
{
    return catalogueLooks().value(categorie, kCatalogueDefaultLook).glyph;
}

QColor categorieColor(const QString &categorie)
{
    return catalogueLooks().value(categorie, kCatalogueDefaultLook).color;
}

QList<CatalogueGroup> groupByCategorie(const QList<TemplateGlobal> &templates, const std::optional<QString> &categorie)
{
    QList<CatalogueGroup> groups;
    QHash<QString, int> index;
    for (const TemplateGlobal &t : templates) {
        if (categorie && t.categorie != *categorie)
            continue;
        auto found = index.constFind(t.categorie);
        if (found == index.constEnd()) {
            found = index.insert(t.categorie, int(groups.size()));
            groups << CatalogueGroup{t.categorie, tipDocumentLabel(t.categorie), {}};
        }
        groups[*found].templates << t;
    }
    for (CatalogueGroup &group : groups)
        std::stable_sort(group.templates.begin(), group.templates.end(),
                         [](const TemplateGlobal &a, const TemplateGlobal &b) {
                             return catalogueLabelLess(a.denumire, b.denumire);
                         });
    std::stable_sort(groups.begin(), groups.end(), [](const CatalogueGroup &a, const CatalogueGroup &b) {
        return catalogueLabelLess(a.label, b.label);
    });
    return groups;
}

QList<QPair<QString, QString>> catalogueChipCategories(const QList<TemplateGlobal> &templates)
{
    QSet<QString> present;
    for (const TemplateGlobal &t : templates)
        present.insert(t.categorie);
    QList<QPair<QString, QString>> chips;
    for (const auto &entry : tipDocumentLabels())
        if (present.contains(entry.first))
            chips << entry;
    std::stable_sort(chips.begin(), chips.end(), [](const auto &a, const auto &b) {
        return catalogueLabelLess(a.second, b.second);
    });
    return chips;
}

QString templateCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" template") : QStringLiteral(" template-uri"));
}

// --- the catalogue ------------------------------------------------------------------

void TemplateCatalogueModel::setGroups(QList<CatalogueGroup> groups)
{
    beginResetModel();
    m_groups = std::move(groups);
    rebuild();
    endResetModel();
}

void TemplateCatalogueModel::setExpanded(const QString &categorie, bool expanded)
{
    if (isExpanded(categorie) == expanded)
        return;
    beginResetModel();
    if (expanded)
        m_folded.remove(categorie);
    else
        m_folded.insert(categorie);
    rebuild();
    endResetModel();
}

void TemplateCatalogueModel::rebuild()
{
    m_rows.clear();
    for (int g = 0; g < m_groups.size(); ++g) {
        m_rows << Row{SectionRow, g, -1};
        if (!isExpanded(m_groups.at(g).categorie))
            continue;
        for (int i = 0; i < m_groups.at(g).templates.size(); ++i)
            m_rows << Row{TemplateRow, g, i};
    }
}

bool TemplateCatalogueModel::isSection(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).kind == SectionRow;
}

std::optional<TemplateGlobal> TemplateCatalogueModel::templateAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != TemplateRow)
        return std::nullopt;
    const Row &r = m_rows.at(row);
    return m_groups.at(r.group).templates.at(r.item);
}

int TemplateCatalogueModel::rowOf(int templateId) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        const std::optional<TemplateGlobal> t = templateAt(row);
        if (t && t->id == templateId)
            return row;
    }
    return -1;
}

int TemplateCatalogueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool TemplateCatalogueModel::isOpenable(int row) const
{
    return row >= 0 && row < m_rows.size();
}

QList<CardAction> TemplateCatalogueModel::actions(int row) const
{
    const std::optional<TemplateGlobal> t = templateAt(row);
    if (!t)
        return {};
    QList<CardAction> list{{kDownload, QStringLiteral("Descarcă")}};
    if (!t->dejaClonat)
        list << CardAction{kAdd, QStringLiteral("Adaugă în biblioteca mea (editabil)")};
    return list;
}

QVariant TemplateCatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    const CatalogueGroup &group = m_groups.at(r.group);
    if (role == KindRole)
        return int(r.kind);
    if (role == CategorieRole)
        return group.categorie;
    if (r.kind == SectionRow) {
        const bool expanded = isExpanded(group.categorie);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return group.label;
        case SubtitleRole:
            return templateCountText(int(group.templates.size()));
        case Qt::AccessibleDescriptionRole:
            return templateCountText(int(group.templates.size()))
                   + (expanded ? QStringLiteral(", extinsă") : QStringLiteral(", restrânsă"));
        case ExpandedRole:
            return expanded;
        case PressNameRole:
            return expanded ? QStringLiteral("Restrânge") : QStringLiteral("Extinde");
        default:
            return {};
        }
    }
    const TemplateGlobal &t = group.templates.at(r.item);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return t.denumire;
    case SubtitleRole:
        return catalogueDescription(t);
    case Qt::AccessibleDescriptionRole:
        return catalogueSpoken(t);
    case ClonedRole:
        return t.dejaClonat;
    case PressNameRole:
        return QStringLiteral("Detalii");
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics catalogueMetrics()
{
    CardDelegate::Metrics m;
    m.inset = 12;
    m.gap = 6;
    m.radius = 10;
    return m;
}

bool catalogueIsSection(const QModelIndex &index)
{
    return index.data(TemplateCatalogueModel::KindRole).toInt() == TemplateCatalogueModel::SectionRow;
}

const TemplateCatalogueModel *catalogueModel(const QModelIndex &index)
{
    return qobject_cast<const TemplateCatalogueModel *>(index.model());
}

} // namespace

TemplateCatalogueDelegate::TemplateCatalogueDelegate(QObject *parent) : CardDelegate(catalogueMetrics(), parent)
{
    setActionLook(TemplateCatalogueModel::kDownload, kCatalogueDownloadGlyph, AppTheme::primary);
    setActionLook(TemplateCatalogueModel::kAdd, QStringLiteral("\u2295"), AppTheme::deepPurple);
}

int TemplateCatalogueDelegate::trailingWidth(const QModelIndex &index) const
{
    if (catalogueIsSection(index))
        return 28;
    return index.data(TemplateCatalogueModel::ClonedRole).toBool() ? kCatalogueCheckWidth : 0;
}

QString TemplateCatalogueDelegate::trailingToolTip(const QModelIndex &index) const
{
    if (catalogueIsSection(index) || !index.data(TemplateCatalogueModel::ClonedRole).toBool())
        return {};
    return QStringLiteral("Deja în biblioteca ta");
}

QColor TemplateCatalogueDelegate::cardBackground(const QModelIndex &index) const
{
    return catalogueIsSection(index) ? AppTheme::surfaceSoft : AppTheme::surface;
}

int TemplateCatalogueDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (catalogueIsSection(index))
        return kCatalogueSectionHeight;
    const TemplateCatalogueModel *model = catalogueModel(index);
    const std::optional<TemplateGlobal> t = model ? model->templateAt(index.row()) : std::nullopt;
    if (!t)
        return kCatalogueSectionHeight;
    const int buttons = int(model->actions(index.row()).size()) * metrics().buttonSize;
    const int width = cardWidth(option) - metrics().trailing - trailingWidth(index) - buttons - kCatalogueTextLeft - 8;
    const QFont lineFont = catalogueLineFont(option.font);
    const int lineHeight = QFontMetrics(lineFont).height();
    const int lines = int(card::firstTwoLines(catalogueDescription(*t), lineFont, qMax(width, 40)).size());
    const int height = 2 * kCataloguePad + QFontMetrics(catalogueTitleFont(option.font)).height() + 2
                       + lines * (lineHeight + 1) + 2 + lineHeight;
    return qMax(height, 60);
}

void TemplateCatalogueDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                              const QModelIndex &index) const
{
    if (catalogueIsSection(index)) {
        const bool expanded = index.data(TemplateCatalogueModel::ExpandedRole).toBool();
        card::paintGlyph(painter, trailing, expanded ? kCatalogueUnfoldedGlyph : kCatalogueFoldedGlyph,
                         AppTheme::textSecondary, expanded ? 16 : 22);
        return;
    }
    // Already in the unit's library: a green check-mark circle.
    const QRectF circle(trailing.center().x() - 10, trailing.center().y() - 10, 20, 20);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The white tick on the green, the green deepened until the tick reads.
    const AppTheme::InkOnFill tick = AppTheme::readable(AppTheme::onPrimary, AppTheme::success, AppTheme::kIconContrast);
    painter->setBrush(tick.fill);
    painter->drawEllipse(circle);
    painter->restore();
    card::paintGlyph(painter, circle.toRect(), QStringLiteral("\u2713"), tick.ink, 14);
}

void TemplateCatalogueDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QString categorie = index.data(TemplateCatalogueModel::CategorieRole).toString();
    if (catalogueIsSection(index)) {
        // The category's sign in its hue, deepened where it would not read
        // on the section's ground.
        const QColor sign
            = AppTheme::readable(categorieColor(categorie), AppTheme::surfaceSoft, AppTheme::kIconContrast).ink;
        card::paintGlyph(painter, QRect(content.left() + 14, content.center().y() - 12, 24, 24),
                         categorieGlyph(categorie), sign, 22);
        const int left = content.left() + 14 + 24 + 14;
        const QFont title = card::bold(card::font(option.font, AppTheme::fontBodyLarge));
        const QFont line = catalogueLineFont(option.font);
        const int titleHeight = QFontMetrics(title).height();
        const int lineHeight = QFontMetrics(line).height();
        const int top = content.top() + (content.height() - titleHeight - lineHeight - 1) / 2;
        card::paintLine(painter, QRect(left, top, content.right() - left - 4, titleHeight),
                        index.data(Qt::DisplayRole).toString(), title, AppTheme::textPrimary);
        card::paintLine(painter, QRect(left, top + titleHeight + 1, content.right() - left - 4, lineHeight),
                        index.data(CardListModel::SubtitleRole).toString(), line, AppTheme::textSecondary);
        return;
    }
    const TemplateCatalogueModel *model = catalogueModel(index);
    const std::optional<TemplateGlobal> t = model ? model->templateAt(index.row()) : std::nullopt;
    if (!t)
        return;

    // The file-type badge: the extension on its colour at 15 %.
    const QString extension = t->extensie();
    const QColor badgeColor = fileBadgeColor(extension);
    const QRectF badge(content.left() + 12, content.top() + kCataloguePad, kCatalogueBadge, kCatalogueBadge);
    card::paintBadge(painter, badge, kCatalogueBadge / 2.0, AppTheme::translucent(badgeColor, 0.15),
                     extension.toUpper(), card::bold(card::font(option.font, AppTheme::fontBadge)), badgeColor);

    const int left = content.left() + kCatalogueTextLeft;
    const int width = content.right() - left - 8;
    const QFont titleFont = catalogueTitleFont(option.font);
    const QFont lineFont = catalogueLineFont(option.font);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int lineHeight = QFontMetrics(lineFont).height();
    int top = content.top() + kCataloguePad;
    card::paintLine(painter, QRect(left, top, width, titleHeight), t->denumire, titleFont, AppTheme::textPrimary);
    top += titleHeight + 2;
    for (const QString &line : card::firstTwoLines(catalogueDescription(*t), lineFont, qMax(width, 40))) {
        card::paintLine(painter, QRect(left, top, width, lineHeight), line, lineFont, AppTheme::textLabel);
        top += lineHeight + 1;
    }
    top += 2;

    // Downloads, size and the official source on one grey line.
    const QFontMetrics lineMetrics(lineFont);
    int x = left;
    const auto item = [&](const QString &glyph, const QString &text, const QColor &color, bool last) {
        if (x >= left + width)
            return;
        card::paintGlyph(painter, QRect(x, top, 14, lineHeight), glyph, color, 13);
        x += 16;
        const int textWidth = last ? left + width - x : qMin(lineMetrics.horizontalAdvance(text), left + width - x);
        card::paintLine(painter, QRect(x, top, qMax(textWidth, 0), lineHeight), text, lineFont, color);
        x += textWidth + 12;
    };
    item(kCatalogueDownloadGlyph, QString::number(t->downloads), AppTheme::textSecondary, false);
    const std::optional<QString> source = sursaOficiala(*t);
    item(kCatalogueSizeGlyph, formatFileSize(t->fisierDimensiune), AppTheme::textSecondary, !source);
    if (source)
        item(kCatalogueSourceGlyph, *source, AppTheme::successStrong, true);
}

// --- the administration ---------------------------------------------------------------

QString adminSubtitle(const TemplateGlobal &t)
{
    QString text = t.fisierNume + QStringLiteral(" · ") + formatFileSize(t.fisierDimensiune) + QStringLiteral(" · ")
                   + QString::number(t.downloads) + QStringLiteral(" descărcări");
    if (const std::optional<QString> source = sursaOficiala(t))
        text += QStringLiteral(" · ") + *source;
    return text;
}

QList<CardAction> TemplateAdminModel::actions(int row) const
{
    if (isBusy(row))
        return {};
    // The card does not open: Return and Space run its edit, never its
    // deletion.
    return {{.id = kEdit, .name = QStringLiteral("Editează"), .main = true}, {kDelete, QStringLiteral("Șterge")}};
}

QVariant TemplateAdminModel::itemData(const TemplateGlobal &t, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return t.denumire;
    case BadgeRole:
        return t.categorieLabel();
    case SubtitleRole:
        return adminSubtitle(t);
    case Qt::AccessibleDescriptionRole:
        return t.categorieLabel() + QStringLiteral(", ") + adminSubtitle(t);
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics adminMetrics()
{
    CardDelegate::Metrics m;
    m.inset = 16;
    m.gap = 6;
    m.radius = 10;
    m.buttonSize = 34;
    m.iconSize = 20;
    return m;
}

} // namespace

TemplateAdminDelegate::TemplateAdminDelegate(QObject *parent) : CardDelegate(adminMetrics(), parent)
{
    setActionLook(TemplateAdminModel::kEdit, glyphs::kNotes, AppTheme::primary);
    setActionLook(TemplateAdminModel::kDelete, glyphs::kDelete, AppTheme::errorStrong);
}

int TemplateAdminDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return 2 * kCataloguePad + QFontMetrics(catalogueTitleFont(option.font)).height() + 3
           + QFontMetrics(catalogueLineFont(option.font)).height() + 4;
}

void TemplateAdminDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // The chips share one column, so the names line up.
    const QFont chipFont = card::font(option.font, AppTheme::fontBadge, QFont::DemiBold);
    const QFontMetrics chipMetrics(chipFont);
    const QString label = chipMetrics.elidedText(index.data(CardListModel::BadgeRole).toString(), Qt::ElideRight,
                                                 kAdminChipColumn - 16);
    const int chipWidth = chipMetrics.horizontalAdvance(label) + 16;
    const QRectF chip(content.left() + 12, content.center().y() - 11, chipWidth, 22);
    card::paintBadge(painter, chip, 11, AppTheme::deepPurpleSurface, label, chipFont, AppTheme::deepPurpleDark);

    const int left = content.left() + 12 + kAdminChipColumn + 12;
    const int width = content.right() - left - 8;
    const QFont titleFont = catalogueTitleFont(option.font);
    const QFont lineFont = catalogueLineFont(option.font);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int lineHeight = QFontMetrics(lineFont).height();
    const int top = content.top() + (content.height() - titleHeight - 3 - lineHeight) / 2;
    card::paintLine(painter, QRect(left, top, width, titleHeight), index.data(Qt::DisplayRole).toString(), titleFont,
                    AppTheme::textPrimary);
    card::paintLine(painter, QRect(left, top + titleHeight + 3, width, lineHeight),
                    index.data(CardListModel::SubtitleRole).toString(), lineFont, AppTheme::textSecondary);
}

} // namespace zentrix::contracte
