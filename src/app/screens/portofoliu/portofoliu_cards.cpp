#include "screens/portofoliu/portofoliu_cards.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

namespace zentrix::portofoliu {

const QList<Categorie> &categorii()
{
    static const QList<Categorie> list = {
        {QStringLiteral("elev"), QStringLiteral("📚 Documente elev — pedagogice"), AppTheme::primary,
         {QStringLiteral("pii"), QStringLiteral("fisa_progres"), QStringLiteral("raport_descriptiv"),
          QStringLiteral("observatii_consolidate"), QStringLiteral("observatie_prescolar")}},
        {QStringLiteral("orientare"), QStringLiteral("🎓 Orientare și carieră"), AppTheme::deepOrangeText,
         {QStringLiteral("orientare"), QStringLiteral("recomandare_universitate")}},
        {QStringLiteral("ces"), QStringLiteral("♿ CES — educație incluzivă"), AppTheme::purple,
         {QStringLiteral("pei"), QStringLiteral("fisa_psihopedagogica"), QStringLiteral("raport_evaluare_ces")}},
        {QStringLiteral("diriginte"), QStringLiteral("👨🏫 Documente diriginte"), AppTheme::teal,
         {QStringLiteral("plan_managerial_diriginte"), QStringLiteral("raport_final_diriginte"),
          QStringLiteral("convocare_sedinta_parinti"), QStringLiteral("notificare_parinti")}},
        {QStringLiteral("admin"), QStringLiteral("🏆 Administrative / Suport"), AppTheme::brown,
         {QStringLiteral("adeverinta_participare"), QStringLiteral("fisa_observare_lectie")}},
    };
    return list;
}

QString iconTip(const QString &tip)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("pii"), QStringLiteral("\u270E")},
        {QStringLiteral("fisa_progres"), QStringLiteral("\u2197")},
        {QStringLiteral("raport_descriptiv"), QStringLiteral("\u2630")},
        {QStringLiteral("observatii_consolidate"), QStringLiteral("\u25C9")},
        {QStringLiteral("observatie_prescolar"), QStringLiteral("\u263A")},
        {QStringLiteral("orientare"), QStringLiteral("\u2691")},
        {QStringLiteral("recomandare_universitate"), QStringLiteral("\u272A")},
        {QStringLiteral("pei"), QStringLiteral("\u267F")},
        {QStringLiteral("fisa_psihopedagogica"), QStringLiteral("\u273F")},
        {QStringLiteral("raport_evaluare_ces"), QStringLiteral("\u2714")},
        {QStringLiteral("plan_managerial_diriginte"), QStringLiteral("\u25A6")},
        {QStringLiteral("raport_final_diriginte"), QStringLiteral("\u2690")},
        {QStringLiteral("convocare_sedinta_parinti"), QStringLiteral("\u260E")},
        {QStringLiteral("notificare_parinti"), QStringLiteral("\u2709")},
        {QStringLiteral("adeverinta_participare"), QStringLiteral("\u2737")},
        {QStringLiteral("fisa_observare_lectie"), QStringLiteral("\u25CE")},
    };
    return icons.value(tip, glyphs::kFolder);
}

// --- catalogue ------------------------------------------------------------------

QString TemplateRow::badge() const
{
    if (blocat)
        return QStringLiteral("blocat");
    return tpl.folosesteAi ? QStringLiteral("AI") : QStringLiteral("auto");
}

bool TemplateListModel::isOpenable(int row) const
{
    // A blocked row opens too: it explains why it is blocked.
    return row >= 0 && row < rowCount();
}

QVariant TemplateListModel::itemData(const TemplateRow &row, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.tpl.denumireOficiala;
    case SubtitleRole:
        return row.note.join(QStringLiteral(" · "));
    case Qt::AccessibleDescriptionRole: {
        QStringList lines = row.note;
        lines << row.badge();
        return lines.join(QStringLiteral(". "));
    }
    case PressNameRole:
        return QStringLiteral("Generează");
    case BlocatRole:
        return row.blocat;
    case BadgeRole:
        return row.badge();
    case ColorRole:
        return row.culoare;
    case IconRole:
        return iconTip(row.tpl.tipDocument);
    default:
        return {};
    }
}

namespace {

constexpr int kPortofoliuPad = 10;
constexpr int kPortofoliuIcon = 22;
constexpr int kPortofoliuArrow = 18;

} // namespace

TemplateCardDelegate::TemplateCardDelegate(QObject *parent) : CardDelegate(parent) {}

int TemplateCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const bool note = !index.data(CardListModel::SubtitleRole).toString().isEmpty();
    return kPortofoliuPad * 2 + 22 + (note ? 18 : 0);
}

int TemplateCardDelegate::trailingWidth(const QModelIndex &) const
{
    return kPortofoliuArrow + 12;
}

void TemplateCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    const QRect arrow(trailing.right() + 1 - kPortofoliuArrow, trailing.top(), kPortofoliuArrow, trailing.height());
    card::paintGlyph(painter, arrow, glyphs::kChevron, AppTheme::textSecondary, kPortofoliuArrow);
}

void TemplateCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const bool blocat = index.data(TemplateListModel::BlocatRole).toBool();
    const QColor culoare = blocat ? AppTheme::textMuted : index.data(TemplateListModel::ColorRole).value<QColor>();
    const QFont title = card::font(option.font, AppTheme::fontBody, QFont::Bold);
    QFont notes = card::font(option.font, AppTheme::fontHint);
    notes.setItalic(true);
    const QFont badgeFont = card::font(option.font, AppTheme::fontHint, QFont::Bold);

    const int left = content.left() + kPortofoliuPad;
    const QRect icon(left, content.center().y() - kPortofoliuIcon / 2, kPortofoliuIcon, kPortofoliuIcon);
    card::paintGlyph(painter, icon, index.data(TemplateListModel::IconRole).toString(), culoare, kPortofoliuIcon);

    const QString badge = index.data(TemplateListModel::BadgeRole).toString();
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 16;
    QColor badgeFill = AppTheme::success;
    if (blocat)
        badgeFill = AppTheme::textMuted;
    else if (badge == QLatin1String("AI"))
        badgeFill = AppTheme::purple;
    const QRectF badgeRect(content.right() - badgeWidth, content.center().y() - 10, badgeWidth, 20);
    card::paintBadge(painter, badgeRect, 10, badgeFill, badge, badgeFont, AppTheme::onPrimary);

    const int textLeft = icon.right() + 12;
    const int textWidth = int(badgeRect.left()) - 8 - textLeft;
    const QString note = index.data(CardListModel::SubtitleRole).toString();
    int y = content.top() + kPortofoliuPad;
    card::paintLine(painter, QRect(textLeft, y, textWidth, 22), index.data(Qt::DisplayRole).toString(), title,
                    AppTheme::textPrimary);
    y += 22;
    if (!note.isEmpty())
        card::paintLine(painter, QRect(textLeft, y, textWidth, 18), note, notes,
                        blocat ? AppTheme::errorStrong : AppTheme::textStrong);
}

// --- documents ------------------------------------------------------------------

QString DocumentRow::titluAfisat() const
{
    return doc.titlu.isEmpty() ? denumireTip : doc.titlu;
}

QString DocumentRow::linieElev() const
{
    if (doc.numeElev.isEmpty())
        return QString();
    QString line = QStringLiteral("👤 ") + doc.numeElev;
    if (doc.clasa)
        line += QStringLiteral(" (") + *doc.clasa + QLatin1Char(')');
    if (!doc.cnpElev.isEmpty())
        line += QStringLiteral(" · CNP ") + doc.cnpElev;
    return line;
}

QString DocumentRow::linieDetalii() const
{
    return QStringLiteral("📅 An ") + doc.anulScolar.value_or(QStringLiteral("—")) + QStringLiteral(" · 🕐 ")
        + doc.generatLaScurt() + QStringLiteral(" · 📄 ") + doc.marimeText();
}

QList<CardAction> DocumentListModel::actions(int) const
{
    // The card does not open: Return and Space open its PDF, never its
    // deletion.
    return {CardAction{.id = kPdf, .name = QStringLiteral("Deschide PDF"), .main = true},
            CardAction{kSterge, QStringLiteral("Șterge")}};
}

QVariant DocumentListModel::itemData(const DocumentRow &row, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.titluAfisat();
    case SubtitleRole:
    case TipRole:
        return row.denumireTip;
    case Qt::AccessibleDescriptionRole: {
        QStringList lines{row.denumireTip};
        if (!row.linieElev().isEmpty())
            lines << row.linieElev();
        lines << row.linieDetalii();
        if (row.doc.generatDeAi)
            lines << QStringLiteral("generat cu AI");
        return lines.join(QStringLiteral(". "));
    }
    case ElevRole:
        return row.linieElev();
    case DetaliiRole:
        return row.linieDetalii();
    case AiRole:
        return row.doc.generatDeAi;
    case IconRole:
        return iconTip(row.doc.tip);
    default:
        return {};
    }
}

namespace {

constexpr int kDocAvatar = 40;

// At most two lines of text at width (one empty line for an empty text).
QStringList portofoliuTwoLines(const QString &text, const QFont &font, int width)
{
    QStringList lines = card::firstTwoLines(text, font, width);
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace

DocumentCardDelegate::DocumentCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(DocumentListModel::kPdf, glyphs::kProgress, AppTheme::primary);
    setActionLook(DocumentListModel::kSterge, glyphs::kDelete, AppTheme::errorStrong);
}

int DocumentCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFont title = card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold);
    const int width = cardWidth(option) - 2 * (metrics().buttonSize) - metrics().trailing - kDocAvatar - 40;
    const int lines = int(portofoliuTwoLines(index.data(Qt::DisplayRole).toString(), title, width).size());
    const bool elev = !index.data(DocumentListModel::ElevRole).toString().isEmpty();
    return 2 * kPortofoliuPad + lines * QFontMetrics(title).height() + 18 + (elev ? 18 : 0) + 18;
}

void DocumentCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QFont title = card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold);
    const QFont body = card::font(option.font, AppTheme::fontCaption);
    const QFont small = card::font(option.font, AppTheme::fontHint);
    const int left = content.left() + kPortofoliuPad;

    const QRect avatar(left, content.top() + kPortofoliuPad, kDocAvatar, kDocAvatar);
    const QColor fill = index.data(DocumentListModel::AiRole).toBool() ? AppTheme::purple : AppTheme::primary;
    card::paintBadge(painter, avatar, kDocAvatar / 2.0, fill, QString(), body, AppTheme::onPrimary);
    card::paintGlyph(painter, avatar, index.data(DocumentListModel::IconRole).toString(), AppTheme::onPrimary, 20);

    const int textLeft = avatar.right() + 12;
    const int width = content.right() - 8 - textLeft;
    int y = content.top() + kPortofoliuPad;
    const int lineHeight = QFontMetrics(title).height();
    for (const QString &line : portofoliuTwoLines(index.data(Qt::DisplayRole).toString(), title, width)) {
        card::paintLine(painter, QRect(textLeft, y, width, lineHeight), line, title, AppTheme::textPrimary);
        y += lineHeight;
    }
    card::paintLine(painter, QRect(textLeft, y, width, 18), index.data(DocumentListModel::TipRole).toString(), body,
                    AppTheme::teal);
    y += 18;
    const QString elev = index.data(DocumentListModel::ElevRole).toString();
    if (!elev.isEmpty()) {
        card::paintLine(painter, QRect(textLeft, y, width, 18), elev, body, AppTheme::textStrong);
        y += 18;
    }
    card::paintLine(painter, QRect(textLeft, y, width, 18), index.data(DocumentListModel::DetaliiRole).toString(),
                    small, AppTheme::textSecondary);
}

} // namespace zentrix::portofoliu
