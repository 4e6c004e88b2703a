#include "screens/forum/forum_tema_cards.h"

#include "widgets/accessible_marks.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QPainter>

namespace zentrix::forum {

namespace {

constexpr int kForumCardPad = 12;
constexpr int kForumAvatar = 40;
constexpr int kForumTitleHeight = 22;
constexpr int kForumLineHeight = 18;

} // namespace

bool ForumTemaListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

ForumTemaRow ForumTemaRow::of(ForumTema &&tema)
{
    ForumTemaRow row;
    row.idTema = tema.idTema;
    row.fixat = tema.fixat;
    row.blocat = tema.blocat;
    row.nrRaspunsuri = tema.nrRaspunsuri;
    row.titlu = std::move(tema.titlu);
    row.numeClasa = std::move(tema.numeClasa);
    row.categorie = std::move(tema.categorie);
    row.autorNume = std::move(tema.autorNume);
    row.creatLa = std::move(tema.creatLa);
    return row;
}

QString ForumTemaRow::classLine() const
{
    if (!numeClasa)
        return {};
    return *numeClasa + QStringLiteral(" • ") + categorie.value_or(QString());
}

QString ForumTemaRow::classSpoken() const
{
    if (!numeClasa)
        return {};
    return joinSpoken({*numeClasa, categorie.value_or(QString())}, QStringLiteral(" • "));
}

QString ForumTemaRow::authorLine() const
{
    return autorNume + QStringLiteral(" — ") + forumDateText(creatLa);
}

QVariant ForumTemaListModel::itemData(const ForumTemaRow &tema, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return tema.titlu;
    case SubtitleRole:
        return tema.authorLine();
    case ClassLineRole:
        return tema.classLine();
    case FixatRole:
        return tema.fixat;
    case BlocatRole:
        return tema.blocat;
    case RaspunsuriRole:
        return QString::number(tema.nrRaspunsuri);
    case Qt::AccessibleDescriptionRole: {
        // The card's other lines, as they are shown.
        QStringList lines;
        if (tema.fixat)
            lines << QStringLiteral("Fixată");
        if (tema.blocat)
            lines << QStringLiteral("Blocată");
        if (const QString spoken = tema.classSpoken(); !spoken.isEmpty())
            lines << spoken;
        lines << tema.authorLine();
        lines << QString::number(tema.nrRaspunsuri) + QStringLiteral(" răsp.");
        return lines.join(QStringLiteral(". "));
    }
    default:
        return {};
    }
}

ForumTemaCardDelegate::ForumTemaCardDelegate(QObject *parent) : CardDelegate(parent) {}

int ForumTemaCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return kForumCardPad + kForumTitleHeight + 2 * kForumLineHeight + kForumCardPad;
}

int ForumTemaCardDelegate::trailingWidth(const QModelIndex &) const
{
    return 64;
}

void ForumTemaCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const bool fixat = index.data(ForumTemaListModel::FixatRole).toBool();
    const bool blocat = index.data(ForumTemaListModel::BlocatRole).toBool();
    // The sign (a pin, a lock, a quote) is the red or the blue deepened
    // until it reads on its light circle.
    const QColor circle = blocat ? AppTheme::errorLight : AppTheme::blueLight;
    const QColor ink =
        AppTheme::readable(blocat ? AppTheme::error : AppTheme::accentBlue, circle, AppTheme::kIconContrast).ink;
    const QRect avatar(content.left() + kForumCardPad, content.center().y() - kForumAvatar / 2 + 1, kForumAvatar,
                       kForumAvatar);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(circle);
    painter->drawEllipse(avatar);
    painter->restore();
    const QString glyph = fixat ? kForumPinGlyph : blocat ? glyphs::kLock : glyphs::kForum;
    card::paintGlyph(painter, avatar, glyph, ink, 20);

    const int left = avatar.right() + 1 + kForumCardPad;
    const int width = content.right() - left;
    int y = content.top() + kForumCardPad;
    card::paintLine(painter, QRect(left, y, width, kForumTitleHeight), index.data(Qt::DisplayRole).toString(),
                    card::font(option.font, AppTheme::fontTileTitle, QFont::DemiBold), AppTheme::textPrimary);
    y += kForumTitleHeight;
    const QString classLine = index.data(ForumTemaListModel::ClassLineRole).toString();
    const QString author = index.data(CardListModel::SubtitleRole).toString();
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    const QFont smaller = card::font(option.font, AppTheme::fontHint);
    if (classLine.isEmpty()) {
        // Only the author line: in the middle of the two lines' space.
        card::paintLine(painter, QRect(left, y + kForumLineHeight / 2, width, kForumLineHeight), author, smaller,
                        AppTheme::textSecondary);
        return;
    }
    card::paintLine(painter, QRect(left, y, width, kForumLineHeight), classLine, small, AppTheme::textSecondary);
    y += kForumLineHeight;
    card::paintLine(painter, QRect(left, y, width, kForumLineHeight), author, smaller, AppTheme::textSecondary);
}

void ForumTemaCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const int mid = trailing.center().y();
    card::paintLine(painter, QRect(trailing.left(), mid - 22, trailing.width(), 24),
                    index.data(ForumTemaListModel::RaspunsuriRole).toString(),
                    card::font(option.font, AppTheme::fontHeading, QFont::Bold), AppTheme::textPrimary,
                    Qt::AlignHCenter | Qt::AlignBottom);
    card::paintLine(painter, QRect(trailing.left(), mid + 2, trailing.width(), 16),
                    QStringLiteral("răsp."), card::font(option.font, AppTheme::fontBadge), AppTheme::textSecondary,
                    Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace zentrix::forum
