#include "screens/forum/forum_contributii.h"

#include "screens/forum/forum_image_viewer_screen.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace zentrix::forum {

namespace {

constexpr int kContribPad = 12;
constexpr int kContribPreview = 220;
constexpr int kContribFileLine = 48;
constexpr int kContribHeading = 48;
const QString kContribClock = QStringLiteral("\u25F7");
const QString kContribPerson = QStringLiteral("\u263A");
const QString kContribStaff = QStringLiteral("\u2605");
const QString kContribFile = QStringLiteral("\u25A4");
const QString kContribImage = QStringLiteral("\u25A7");
const QString kContribZoom = QStringLiteral("\u2295");

// The lines of text laid out at width.
QStringList contribLines(const QString &text, const QFont &font, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines << QString();
    }
    return lines;
}

QString contribKindText(const ForumFisier &f)
{
    return f.estePdf() ? QStringLiteral("PDF") : f.esteImagine() ? QStringLiteral("imagine") : QStringLiteral("fișier");
}

} // namespace

bool estePropriu(const QString &myCnp, const QString &autorCnp)
{
    return !myCnp.isEmpty() && myCnp == autorCnp;
}

Contributii grupeazaContributii(const ForumTemaDetaliu &detaliu)
{
    Contributii result;
    QList<ForumFisier> alteFisiereTema;
    for (const ForumFisier &f : detaliu.fisiereTema) {
        if (f.autorCnp == detaliu.tema.autorCnp)
            result.fisiereAutor << f;
        else
            alteFisiereTema << f;
    }
    QList<GrupAutor> grupuri;
    QHash<QString, qsizetype> index;
    const auto obtineGrup = [&](const QString &cnp, const QString &nume, const QString &tip) -> GrupAutor & {
        const auto it = index.constFind(cnp);
        if (it != index.cend())
            return grupuri[*it];
        GrupAutor grup;
        grup.cnp = cnp;
        grup.nume = nume.isEmpty() ? QStringLiteral("Autor ") + cnp : nume;
        grup.tip = tip;
        index.insert(cnp, grupuri.size());
        grupuri << grup;
        return grupuri.last();
    };
    for (const ForumRaspuns &r : detaliu.raspunsuri)
        obtineGrup(r.autorCnp, r.autorNume, r.autorTip).raspunsuri << r;
    for (const ForumFisier &f : detaliu.fisiereRaspunsuri)
        obtineGrup(f.autorCnp, QString(), f.autorTip).fisiere << f;
    for (const ForumFisier &f : std::as_const(alteFisiereTema))
        obtineGrup(f.autorCnp, QString(), f.autorTip).fisiere << f;
    std::stable_sort(grupuri.begin(), grupuri.end(),
                     [](const GrupAutor &a, const GrupAutor &b) { return a.nume.toLower() < b.nume.toLower(); });
    result.grupuri = grupuri;
    return result;
}

QList<ContribRow> fileRows(const QList<ForumFisier> &fisiere, const QString &myCnp)
{
    QList<ContribRow> rows;
    for (const ForumFisier &f : fisiere) {
        ContribRow row;
        row.kind = ContribRow::Kind::Fisier;
        row.fisier = f;
        row.propriu = estePropriu(myCnp, f.autorCnp);
        rows << row;
    }
    return rows;
}

QList<ContribRow> contribRows(const QList<GrupAutor> &grupuri, const QString &myCnp)
{
    QList<ContribRow> rows;
    for (const GrupAutor &g : grupuri) {
        ContribRow heading;
        heading.kind = ContribRow::Kind::Autor;
        heading.nume = g.nume;
        heading.tip = g.tip;
        rows << heading;
        for (const ForumRaspuns &r : g.raspunsuri) {
            ContribRow row;
            row.kind = ContribRow::Kind::Raspuns;
            row.nume = g.nume;
            row.raspuns = r;
            row.propriu = estePropriu(myCnp, r.autorCnp);
            rows << row;
        }
        rows << fileRows(g.fisiere, myCnp);
    }
    return rows;
}

bool ContributiiModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount() && item(row).kind == ContribRow::Kind::Fisier;
}

QList<CardAction> ContributiiModel::actions(int row) const
{
    if (row < 0 || row >= rowCount() || !item(row).propriu)
        return {};
    if (item(row).kind == ContribRow::Kind::Raspuns)
        return {CardAction{.id = kEditeaza, .name = QStringLiteral("Editează răspunsul"), .main = true}};
    if (item(row).kind == ContribRow::Kind::Fisier)
        return {CardAction{kSterge, QStringLiteral("Șterge fișier")}};
    return {};
}

void ContributiiModel::setPreview(int idFisier, Preview state, const QImage &image)
{
    m_states.insert(idFisier, state);
    if (image.isNull())
        m_previews.remove(idFisier);
    else
        m_previews.insert(idFisier, image);
    for (int row = 0; row < rowCount(); ++row)
        if (item(row).kind == ContribRow::Kind::Fisier && item(row).fisier.idFisier == idFisier) {
            const QModelIndex at = index(row, 0);
            emit dataChanged(at, at);
        }
}

ContributiiModel::Preview ContributiiModel::previewState(int idFisier) const
{
    return m_states.value(idFisier, Preview::None);
}

QVariant ContributiiModel::itemData(const ContribRow &row, int, int role) const
{
    switch (role) {
    case KindRole:
        return int(row.kind);
    case TipRole:
        return row.tip;
    case MimeRole:
        return row.fisier.mimeType;
    case PreviewStateRole:
        return row.kind == ContribRow::Kind::Fisier && row.fisier.esteImagine()
                   ? int(m_states.value(row.fisier.idFisier, Preview::Loading))
                   : int(Preview::None);
    case PreviewRole:
        return m_previews.value(row.fisier.idFisier);
    default:
        break;
    }
    switch (row.kind) {
    case ContribRow::Kind::Autor:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.nume;
        case Qt::AccessibleDescriptionRole:
            return row.tip == QLatin1String("cadru") ? QStringLiteral("CADRU") : QStringLiteral("Elev");
        default:
            return {};
        }
    case ContribRow::Kind::Raspuns:
        switch (role) {
        case Qt::DisplayRole:
            return forumDateText(row.raspuns.creatLa);
        case ContinutRole:
            return row.raspuns.continut;
        case Qt::AccessibleTextRole:
            return QStringLiteral("Răspuns de la ") + row.nume + QStringLiteral(", ")
                   + forumDateText(row.raspuns.creatLa);
        case Qt::AccessibleDescriptionRole:
            return row.raspuns.continut;
        default:
            return {};
        }
    case ContribRow::Kind::Fisier:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.fisier.numeOriginal;
        case SubtitleRole:
            return row.fisier.dimensiuneText();
        case Qt::AccessibleDescriptionRole: {
            // A picture's preview is read as it is drawn: loading, or the
            // broken-picture mark, in the viewer's words.
            QString description = contribKindText(row.fisier) + QStringLiteral(", ") + row.fisier.dimensiuneText();
            if (row.fisier.esteImagine()) {
                const Preview state = m_states.value(row.fisier.idFisier, Preview::Loading);
                if (state == Preview::Loading)
                    description += QStringLiteral(", ") + ForumImageViewerScreen::kLoadingText;
                else if (state == Preview::Failed)
                    description += QStringLiteral(", ") + ForumImageViewerScreen::kFailureText;
            }
            return description;
        }
        default:
            return {};
        }
    }
    return {};
}

ContributiiDelegate::ContributiiDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(ContributiiModel::kEditeaza, glyphs::kNotes, AppTheme::primary);
    setActionLook(ContributiiModel::kSterge, glyphs::kDelete, AppTheme::error);
}

bool ContributiiDelegate::hasFrame(const QModelIndex &index) const
{
    return ContribRow::Kind(index.data(ContributiiModel::KindRole).toInt()) != ContribRow::Kind::Autor;
}

QColor ContributiiDelegate::cardBackground(const QModelIndex &index) const
{
    return ContribRow::Kind(index.data(ContributiiModel::KindRole).toInt()) == ContribRow::Kind::Raspuns
               ? AppTheme::surfaceSoft
               : AppTheme::surface;
}

int ContributiiDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    switch (ContribRow::Kind(index.data(ContributiiModel::KindRole).toInt())) {
    case ContribRow::Kind::Autor:
        return kContribHeading;
    case ContribRow::Kind::Raspuns: {
        const QString text = index.data(ContributiiModel::ContinutRole).toString();
        const QFont body = card::font(option.font, AppTheme::fontBody);
        const int width = cardWidth(option) - 2 * kContribPad - metrics().buttonSize - metrics().trailing;
        const int lines = text.isEmpty() ? 0 : int(contribLines(text, body, std::max(40, width)).size());
        return kContribPad + 20 + lines * QFontMetrics(body).lineSpacing() + kContribPad;
    }
    case ContribRow::Kind::Fisier: {
        const bool preview = ContributiiModel::Preview(index.data(ContributiiModel::PreviewStateRole).toInt())
                             != ContributiiModel::Preview::None;
        return (preview ? kContribPreview : 0) + kContribFileLine;
    }
    }
    return kContribHeading;
}

void ContributiiDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const auto kind = ContribRow::Kind(index.data(ContributiiModel::KindRole).toInt());
    const QFont body = card::font(option.font, AppTheme::fontBody);
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    if (kind == ContribRow::Kind::Autor) {
        const bool cadru = index.data(ContributiiModel::TipRole).toString() == QLatin1String("cadru");
        const QRect avatar(content.left() + 4, content.center().y() - 16, 32, 32);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(cadru ? AppTheme::accentBlue : AppTheme::success);
        painter->drawEllipse(avatar);
        painter->restore();
        card::paintGlyph(painter, avatar, cadru ? kContribStaff : kContribPerson, AppTheme::onPrimary, 18);
        const QFont name = card::font(option.font, AppTheme::fontBodyLarge, QFont::DemiBold);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int textWidth = std::min(QFontMetrics(name).horizontalAdvance(text) + 4, content.width() - 120);
        card::paintLine(painter, QRect(avatar.right() + 10, content.top(), textWidth, content.height()), text, name,
                        AppTheme::textPrimary);
        if (cadru) {
            const QFont badge = card::font(option.font, AppTheme::fontBadge, QFont::Bold);
            const QRectF rect(avatar.right() + 10 + textWidth + 8, content.center().y() - 9,
                              QFontMetrics(badge).horizontalAdvance(QStringLiteral("CADRU")) + 12, 18);
            card::paintBadge(painter, rect, 9, AppTheme::primaryContainer, QStringLiteral("CADRU"), badge,
                             AppTheme::onPrimaryContainer);
        }
        return;
    }
    if (kind == ContribRow::Kind::Raspuns) {
        const int left = content.left() + kContribPad;
        const int width = content.width() - 2 * kContribPad;
        int y = content.top() + kContribPad;
        card::paintGlyph(painter, QRect(left, y + 2, 16, 16), kContribClock, AppTheme::textSecondary, 14);
        card::paintLine(painter, QRect(left + 20, y, width - 20, 20), index.data(Qt::DisplayRole).toString(), small,
                        AppTheme::textSecondary);
        y += 20;
        const int line = QFontMetrics(body).lineSpacing();
        const QString text = index.data(ContributiiModel::ContinutRole).toString();
        if (!text.isEmpty())
            for (const QString &l : contribLines(text, body, std::max(40, width))) {
                card::paintLine(painter, QRect(left, y, width, line), l, body, AppTheme::textPrimary);
                y += line;
            }
        return;
    }
    // A file: the preview of a picture, then its line.
    int top = content.top();
    const auto state = ContributiiModel::Preview(index.data(ContributiiModel::PreviewStateRole).toInt());
    if (state != ContributiiModel::Preview::None) {
        const QRect area(content.left() + 1, top + 1, content.width() - 1, kContribPreview - 1);
        painter->save();
        QPainterPath clip;
        clip.addRoundedRect(area, 11, 11);
        painter->setClipPath(clip);
        painter->fillRect(area, AppTheme::surfaceMuted);
        const QImage image = index.data(ContributiiModel::PreviewRole).value<QImage>();
        if (state == ContributiiModel::Preview::Ready && !image.isNull()) {
            // Scaled to cover the area, the overflow cut off.
            const QSize scaled = image.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2,
                               scaled.width(), scaled.height());
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(target, image);
            card::paintGlyph(painter, QRect(area.right() - 30, area.bottom() - 30, 24, 24), kContribZoom,
                             AppTheme::onPrimary, 20);
        } else if (state == ContributiiModel::Preview::Failed) {
            card::paintGlyph(painter, QRect(area.center().x() - 16, area.center().y() - 16, 32, 32),
                             glyphs::kBrokenImage, AppTheme::textSecondary, 28);
        } else {
            card::paintLine(painter, area, QStringLiteral("Se încarcă..."), small, AppTheme::textSecondary,
                            Qt::AlignCenter);
        }
        painter->restore();
        top += kContribPreview;
    }
    const QString mime = index.data(ContributiiModel::MimeRole).toString();
    const bool pdf = mime == QLatin1String("application/pdf");
    const bool image = mime.startsWith(QLatin1String("image/"));
    const QRect mark(content.left() + kContribPad, top + (kContribFileLine - 24) / 2, 24, 24);
    card::paintGlyph(painter, mark, pdf ? kContribFile : image ? kContribImage : kContribFile,
                     pdf ? AppTheme::error : AppTheme::accentBlue, 20);
    const int left = mark.right() + 10;
    const int width = content.right() - left - kContribPad;
    card::paintLine(painter, QRect(left, top + 6, width, 20), index.data(Qt::DisplayRole).toString(), body,
                    AppTheme::textPrimary);
    card::paintLine(painter, QRect(left, top + 26, width, 16), index.data(CardListModel::SubtitleRole).toString(),
                    small, AppTheme::textSecondary);
}

} // namespace zentrix::forum
