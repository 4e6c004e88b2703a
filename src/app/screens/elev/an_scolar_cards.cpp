#include "screens/elev/an_scolar_cards.h"

#include "core/json.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QGuiApplication>
#include <QMap>
#include <QPainter>

#include <algorithm>

namespace zentrix::elev {

namespace {

constexpr int kHead = 64;
constexpr int kCircle = 40;
constexpr int kPad = 16;
constexpr int kChipGap = 8;
constexpr int kLabelWidth = 140;
// The height of the details' caption, a row that is clicked.
constexpr int kDetailsHead = 36;

const QString kDash = QStringLiteral("-");

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

QFont chipFont(const QFont &base, bool bold)
{
    return card::font(base, AppTheme::fontBody, bold ? QFont::Bold : QFont::Normal);
}

QSize chipSize(const QFont &base, const FoldChip &chip)
{
    const QFontMetrics metrics(chipFont(base, chip.teza));
    return QSize(metrics.horizontalAdvance(chip.text) + 24, metrics.height() + 12);
}

} // namespace

QString formatDate(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const std::optional<QDate> date = json::parseIsoDate(text);
    return date ? date->toString(QStringLiteral("dd.MM.yyyy")) : text;
}

QString firstLetter(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("?") : text.left(1).toUpper();
}

QString FoldCard::accessibleText() const
{
    // The line's separating dots are read as commas.
    QString line = subtitle;
    line.replace(QStringLiteral(" \u2022 "), QStringLiteral(", "));
    return line.isEmpty() ? title : title + QStringLiteral(", ") + line;
}

QString FoldCard::openText(bool detailsOpen) const
{
    if (!emptyText.isEmpty())
        return emptyText;
    const auto said = [](const FoldInfo &info) { return info.label + QStringLiteral(": ") + orDash(info.value); };
    const auto caption = [](QString text) {
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text;
    };
    QStringList parts;
    for (const FoldInfo &info : noChips)
        parts << said(info);
    if (!chipsCaption.isEmpty()) {
        QStringList grades;
        for (const FoldChip &chip : chips) {
            QString text = chip.text;
            // A term paper's "T" is said as the word.
            if (chip.teza && text.endsWith(QStringLiteral(" T")))
                text = text.chopped(2) + QStringLiteral(" teză");
            grades << text;
        }
        parts << caption(chipsCaption) + QStringLiteral(": ") + grades.join(QStringLiteral(", "));
    }
    for (const QList<FoldInfo> &block : blocks)
        for (const FoldInfo &info : block)
            parts << said(info);
    for (const FoldInfo &counter : counters)
        parts << said(counter);
    if (!details.isEmpty() && detailsOpen) {
        QStringList lines;
        for (const FoldInfo &detail : details)
            lines << detail.label + QLatin1Char(' ') + detail.value;
        parts << caption(detailsCaption) + QStringLiteral(": ") + lines.join(QStringLiteral(", "));
    } else if (!details.isEmpty()) {
        parts << caption(detailsCaption) + QStringLiteral(" (restrânse)");
    }
    return parts.join(QStringLiteral(". "));
}

QList<FoldCard> carnetCards(const QList<CarnetEntry> &entries)
{
    QList<FoldCard> cards;
    for (const CarnetEntry &e : entries) {
        FoldCard c;
        c.letter = firstLetter(e.disciplina);
        c.title = e.disciplina;
        c.subtitle = QStringLiteral("Profesor: ") + e.profesor;
        if (e.nota.isEmpty()) {
            c.noChips << FoldInfo{QStringLiteral("Note"), kDash, QColor()};
        } else {
            c.chipsCaption = QStringLiteral("Note");
            for (const QString &line : e.nota.split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    c.chips << FoldChip{line.trimmed(), false};
        }
        if (!e.mediaNote.isEmpty())
            c.blocks << QList<FoldInfo>{{QStringLiteral("Media"), e.mediaNote, QColor()}};
        c.blocks << QList<FoldInfo>{
            {QStringLiteral("Total absențe"), QString::number(e.numarAbsente), QColor()},
            {QStringLiteral("Motivate"), QString::number(e.numarAbsenteMotivate), QColor()},
            {QStringLiteral("Nemotivate"), QString::number(e.absenteNemotivate()), QColor()}};
        cards << c;
    }
    return cards;
}

QList<FoldCard> situatieCards(const QList<NotaCatalog> &items)
{
    // QMap orders its keys by UTF-16 code units.
    QMap<QString, QList<NotaCatalog>> groups;
    for (const NotaCatalog &item : items)
        groups[item.disciplina.isEmpty() ? QStringLiteral("Necunoscut") : item.disciplina] << item;
    QList<FoldCard> cards;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        FoldCard c;
        c.letter = firstLetter(it.key());
        c.title = it.key();
        int grades = 0;
        int absences = 0;
        int excused = 0;
        for (const NotaCatalog &item : it.value()) {
            if (item.esteNota()) {
                ++grades;
                const bool teza = item.tip == QStringLiteral("teza");
                c.chips << FoldChip{item.nota.value_or(kDash) + QStringLiteral(" (") + formatDate(item.data)
                                        + QLatin1Char(')') + (teza ? QStringLiteral(" T") : QString()),
                                    teza};
            }
            if (item.absenta == 1) {
                ++absences;
                const bool motivata = item.motivata == 1;
                excused += motivata ? 1 : 0;
                c.details << FoldInfo{formatDate(item.data),
                                      motivata ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"),
                                      motivata ? AppTheme::success : AppTheme::error};
            }
        }
        c.subtitle = QString::number(grades) + QStringLiteral(" note • ") + QString::number(absences)
            + QStringLiteral(" absențe");
        if (grades > 0)
            c.chipsCaption = QStringLiteral("Note:");
        if (absences > 0) {
            c.counters = {{QStringLiteral("Total"), QString::number(absences), AppTheme::textMuted},
                          {QStringLiteral("Motivate"), QString::number(excused), AppTheme::success},
                          {QStringLiteral("Nemotivate"), QString::number(absences - excused), AppTheme::error}};
            c.detailsCaption = QStringLiteral("Detalii absențe");
        }
        if (grades == 0 && absences == 0)
            c.emptyText = QStringLiteral("Nu există date");
        cards << c;
    }
    return cards;
}

void FoldCardModel::setCards(QList<FoldCard> cards)
{
    m_open.clear();
    m_detailsOpen.clear();
    setItems(std::move(cards));
}

void FoldCardModel::toggle(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    if (m_open.remove(row))
        m_detailsOpen.remove(row);
    else
        m_open.insert(row);
    changed(row);
}

void FoldCardModel::toggleDetails(int row)
{
    if (!m_open.contains(row) || item(row).details.isEmpty())
        return;
    if (!m_detailsOpen.remove(row))
        m_detailsOpen.insert(row);
    changed(row);
}

void FoldCardModel::changed(int row)
{
    // The card's height changes, and what it reads.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
    emit dataChanged(index(row), index(row));
}

bool FoldCardModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QList<CardAction> FoldCardModel::actions(int row) const
{
    if (!m_open.contains(row) || row >= rowCount() || item(row).details.isEmpty())
        return {};
    // Named as a folding part is: what it does, then its caption.
    const QString caption = item(row).detailsCaption;
    return {CardAction{kDetailsAction, (m_detailsOpen.contains(row) ? QStringLiteral("Restrânge ")
                                                                    : QStringLiteral("Extinde ")) + caption}};
}

QVariant FoldCardModel::itemData(const FoldCard &card, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return card.title;
    case SubtitleRole:
        return card.subtitle;
    case BadgeRole:
        return card.letter;
    case OpenRole:
    case ExpandedRole:
        return m_open.contains(row);
    case DetailsOpenRole:
        return m_detailsOpen.contains(row);
    case Qt::AccessibleTextRole:
        return card.accessibleText();
    case Qt::AccessibleDescriptionRole:
        // An open card reads what it shows.
        return m_open.contains(row) ? card.openText(m_detailsOpen.contains(row)) : QString();
    case Qt::UserRole:
        return QVariant::fromValue(card);
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics foldMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.inset = 16;
    metrics.gap = 12;
    return metrics;
}

} // namespace

FoldCardDelegate::FoldCardDelegate(QObject *parent) : CardDelegate(foldMetrics(), parent) {}

int FoldCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(FoldCardModel::OpenRole).toBool())
        return kHead;
    const FoldCard card = index.data(Qt::UserRole).value<FoldCard>();
    const QRect area(0, 0, cardWidth(option) - 2 * kPad, 100000);
    return kHead + layoutBody(nullptr, area, option, card, index.data(FoldCardModel::DetailsOpenRole).toBool()) + kPad;
}

QRect FoldCardDelegate::bodyArea(const QRect &content)
{
    return QRect(content.left() + kPad, content.top() + kHead, content.width() - 2 * kPad, 100000);
}

bool FoldCardDelegate::buttonsBesideContent(const QModelIndex &) const
{
    return false;
}

QList<QRect> FoldCardDelegate::actionRects(const QRect &rowRect, const QModelIndex &index) const
{
    const CardListModel *model = cardModel(index);
    if (!model || model->actions(index.row()).isEmpty())
        return {};
    // The caption stands where the details begin: below everything else
    // the open card shows.
    FoldCard card = index.data(Qt::UserRole).value<FoldCard>();
    card.details.clear();
    QStyleOptionViewItem option;
    const auto *view = qobject_cast<const QWidget *>(parent());
    option.font = view ? view->font() : QGuiApplication::font();
    const QRect area = bodyArea(cardRect(rowRect));
    const int top = area.top() + layoutBody(nullptr, area, option, card, false);
    return {QRect(area.left() - 8, top, area.width() + 16, kDetailsHead)};
}

void FoldCardDelegate::paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                                   const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (action.id != FoldCardModel::kDetailsAction) {
        CardDelegate::paintAction(painter, rect, action, hovered, option, index);
        return;
    }
    // A row across the card: the caption and, at its end, the arrow that
    // tells whether it is open.
    const QColor ink = option.palette.color(QPalette::Text);
    painter->save();
    if (hovered) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::translucent(ink, 0.06));
        painter->drawRoundedRect(QRectF(rect), 6, 6);
    }
    const QRect inner = rect.adjusted(8, 0, -8, 0);
    const FoldCard card = index.data(Qt::UserRole).value<FoldCard>();
    card::paintLine(painter, QRect(inner.left(), inner.top(), inner.width() - 28, inner.height()), card.detailsCaption,
                    card::font(option.font, AppTheme::fontBody, QFont::Medium), ink, Qt::AlignLeft | Qt::AlignVCenter);
    const bool open = index.data(FoldCardModel::DetailsOpenRole).toBool();
    card::paintGlyph(painter, QRect(inner.right() - 24, inner.top(), 24, inner.height()),
                     open ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"), AppTheme::textSecondary, 18);
    painter->restore();
}

int FoldCardDelegate::layoutBody(QPainter *painter, const QRect &area, const QStyleOptionViewItem &option,
                                 const FoldCard &card, bool detailsOpen) const
{
    const QFont text = card::font(option.font, AppTheme::fontBody);
    const QFont label = card::font(option.font, AppTheme::fontBody, QFont::Medium);
    const int line = QFontMetrics(text).height();
    const QColor ink = option.palette.color(QPalette::Text);
    int y = area.top();
    const auto divider = [&] {
        y += 6;
        if (painter) {
            painter->setPen(QPen(AppTheme::outline, 1));
            painter->drawLine(area.left(), y, area.right(), y);
        }
        y += 7;
    };
    const auto info = [&](const FoldInfo &row) {
        y += 4;
        if (painter) {
            card::paintLine(painter, QRect(area.left(), y, kLabelWidth, line), row.label, label, ink);
            card::paintLine(painter, QRect(area.left() + kLabelWidth, y, area.width() - kLabelWidth, line),
                            orDash(row.value), text, row.color.isValid() ? row.color : ink);
        }
        y += line + 4;
    };

    if (!card.emptyText.isEmpty()) {
        if (painter)
            card::paintLine(painter, QRect(area.left(), y, area.width(), line), card.emptyText, text,
                            AppTheme::textMuted);
        return line;
    }
    for (const FoldInfo &row : card.noChips)
        info(row);
    if (!card.chipsCaption.isEmpty()) {
        if (painter)
            card::paintLine(painter, QRect(area.left(), y, area.width(), line), card.chipsCaption, label, ink);
        y += line + 6;
        int x = area.left();
        int rowHeight = 0;
        for (const FoldChip &chip : card.chips) {
            const QSize size = chipSize(option.font, chip);
            if (x > area.left() && x + size.width() > area.right()) {
                x = area.left();
                y += rowHeight + kChipGap;
            }
            if (painter) {
                const QRectF rect(x, y, size.width(), size.height());
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                QColor fill = AppTheme::primary;
                QColor border = AppTheme::primary;
                fill.setAlphaF(0.1f);
                border.setAlphaF(0.3f);
                if (chip.teza) {
                    fill = AppTheme::warningSurface;
                    border = AppTheme::warning;
                }
                painter->setPen(QPen(border, 1));
                painter->setBrush(fill);
                painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
                painter->setFont(chipFont(option.font, chip.teza));
                painter->setPen(ink);
                painter->drawText(rect, Qt::AlignCenter, chip.text);
                painter->restore();
            }
            x += size.width() + kChipGap;
            rowHeight = qMax(rowHeight, size.height());
        }
        y += rowHeight;
    }
    for (const QList<FoldInfo> &block : card.blocks) {
        divider();
        for (const FoldInfo &row : block)
            info(row);
    }
    if (!card.counters.isEmpty()) {
        divider();
        const QFont number = card::font(option.font, AppTheme::fontTitle, QFont::Bold);
        const QFont small = card::font(option.font, AppTheme::fontHint);
        const int numberHeight = QFontMetrics(number).height();
        const int smallHeight = QFontMetrics(small).height();
        const int width = area.width() / int(card.counters.size());
        for (int i = 0; i < card.counters.size(); ++i) {
            const FoldInfo &counter = card.counters.at(i);
            if (painter) {
                const QRect cell(area.left() + i * width, y, width, numberHeight);
                // The count in its colour, deepened where it would not read
                // on the card.
                card::paintLine(painter, cell, counter.value, number,
                                AppTheme::readable(counter.color, AppTheme::surface).ink, Qt::AlignCenter);
                card::paintLine(painter, cell.translated(0, numberHeight), counter.label, small,
                                AppTheme::textSecondary, Qt::AlignCenter);
            }
        }
        y += numberHeight + smallHeight + 8;
    }
    if (!card.details.isEmpty()) {
        // The caption is the card's button (paintAction); the lines show
        // while it is open.
        y += kDetailsHead;
        const QFont state = card::font(option.font, AppTheme::fontCaption);
        for (const FoldInfo &row : detailsOpen ? card.details : QList<FoldInfo>()) {
            if (painter) {
                card::paintGlyph(painter, QRect(area.left(), y, 20, line + 4), glyphs::kAbsence,
                                 AppTheme::readable(row.color, AppTheme::surface, AppTheme::kIconContrast).ink, 20);
                card::paintLine(painter, QRect(area.left() + 28, y, area.width() - 120, line + 4), row.label, text,
                                ink);
                card::paintLine(painter, QRect(area.right() - 100, y, 100, line + 4), row.value, state,
                                AppTheme::readable(row.color, AppTheme::surface).ink, Qt::AlignRight | Qt::AlignVCenter);
            }
            y += line + 8;
        }
    }
    return y - area.top();
}

void FoldCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QRect head(content.left(), content.top(), content.width(), kHead);
    const QRect inner = head.adjusted(kPad, 12, -kPad, -12);
    const QRectF badge(inner.left(), inner.center().y() - kCircle / 2.0 + 1, kCircle, kCircle);
    card::paintBadge(painter, badge, kCircle / 2.0, AppTheme::primary, index.data(CardListModel::BadgeRole).toString(),
                     card::font(option.font, AppTheme::fontHeading, QFont::Bold), AppTheme::onPrimary);
    const bool open = index.data(FoldCardModel::OpenRole).toBool();
    const QRect texts(int(badge.right()) + 16, inner.top(), inner.right() - int(badge.right()) - 16 - 28,
                      inner.height());
    const QFont titleFont = card::font(option.font, AppTheme::fontTileTitle, QFont::Medium);
    const QFont subtitleFont = card::font(option.font, AppTheme::fontBody);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    const int top = texts.top() + (texts.height() - titleHeight - 2 - subtitleHeight) / 2;
    card::paintLine(painter, QRect(texts.left(), top, texts.width(), titleHeight),
                    index.data(Qt::DisplayRole).toString(), titleFont, option.palette.color(QPalette::Text));
    card::paintLine(painter, QRect(texts.left(), top + titleHeight + 2, texts.width(), subtitleHeight),
                    index.data(CardListModel::SubtitleRole).toString(), subtitleFont, AppTheme::textSecondary);
    card::paintGlyph(painter, QRect(inner.right() - 24, inner.top(), 24, inner.height()),
                     open ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"), AppTheme::textSecondary, 18);
    if (!open)
        return;
    const FoldCard card = index.data(Qt::UserRole).value<FoldCard>();
    painter->save();
    layoutBody(painter, bodyArea(content), option, card, index.data(FoldCardModel::DetailsOpenRole).toBool());
    painter->restore();
}

} // namespace zentrix::elev
