#include "screens/fm/foi_matricole_rows.h"

#include "core/json.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/cards/table_rows.h"
#include "widgets/theme/theme.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zentrix::fm {

namespace {

constexpr int kButton = 32;
constexpr int kIcon = 20;

QString orDash(const std::optional<QString> &text, bool trim = false)
{
    if (!text)
        return QStringLiteral("-");
    const QString value = trim ? text->trimmed() : *text;
    return value.isEmpty() ? QStringLiteral("-") : value;
}

QFont cellFont(const QFont &base)
{
    return card::font(base, AppTheme::fontBody);
}

QFont tipFont(const QFont &base)
{
    return card::font(base, AppTheme::fontHint, QFont::Medium);
}

// The type's rounded label at the left of rect, centred vertically.
void paintTip(QPainter *painter, const QRect &rect, const std::optional<QString> &tip, const QFont &base)
{
    if (!tip || tip->isEmpty())
        return;
    const QFont font = tipFont(base);
    const QFontMetrics metrics(font);
    const int height = metrics.height() + 6;
    const int width = std::min(rect.width(), metrics.horizontalAdvance(*tip) + 16);
    const TipLook look = tipLook(tip);
    card::paintBadge(painter, QRectF(rect.left(), rect.center().y() - height / 2.0, width, height), height / 2.0,
                     look.surface, *tip, font, look.text);
}

int actionCount(const QModelIndex &index)
{
    const auto *model = qobject_cast<const CardListModel *>(index.model());
    return model ? int(model->actions(index.row()).size()) : 0;
}

const DocumentMaster *documentAt(const QModelIndex &index)
{
    const auto *model = qobject_cast<const DocumentListModel *>(index.model());
    if (!model || index.row() < 0 || index.row() >= model->rowCount())
        return nullptr;
    return &model->item(index.row());
}

CardDelegate::Metrics cardMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.buttonSize = kButton;
    metrics.iconSize = kIcon;
    return metrics;
}

void setLooks(CardDelegate &delegate)
{
    delegate.setActionLook(DocumentListModel::kEdit, glyphs::kNotes, AppTheme::primary);
    delegate.setActionLook(DocumentListModel::kPdf, glyphs::kProgress, AppTheme::deepOrangeAccent);
    delegate.setActionLook(DocumentListModel::kDelete, glyphs::kDelete, AppTheme::errorStrong);
    delegate.setActionLook(DocumentListModel::kPdfCombinat, glyphs::kProgress, AppTheme::deepOrangeAccent);
}

// The wrapped columns and their texts.
constexpr DocumentColumns::Column kWrapped[] = {DocumentColumns::Nume, DocumentColumns::Tata, DocumentColumns::Mama,
                                                DocumentColumns::Mentiuni};

} // namespace

TipLook tipLook(const std::optional<QString> &tip)
{
    if (!tip)
        return {AppTheme::surfaceMuted, AppTheme::textLabel, AppTheme::textLabel};
    if (*tip == kTipFoaie)
        return {AppTheme::levelGimSurface, AppTheme::primaryDark, AppTheme::primaryLight};
    return {AppTheme::successSurface, AppTheme::successDeep, AppTheme::successDark};
}

QString dataRegistruText(const std::optional<QString> &data)
{
    if (!data)
        return {};
    const QString text = data->trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        || text.startsWith(QLatin1String("0000-00-00")))
        return {};
    const std::optional<QDate> date = json::parseIsoDate(text);
    return date ? date->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

bool DocumentListModel::isOpenable(int row) const
{
    return m_nivel != NivelFM::combinat && row >= 0 && row < rowCount();
}

QList<CardAction> DocumentListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (m_nivel == NivelFM::combinat)
        return {CardAction{.id = kPdfCombinat, .name = QStringLiteral("PDF combinat I-VIII"), .main = true}};
    return {CardAction{kEdit, QStringLiteral("Editează"), false}, CardAction{kPdf, QStringLiteral("PDF"), false},
            CardAction{kDelete, QStringLiteral("Șterge"), false}};
}

QStringList DocumentListModel::cellTexts(const DocumentMaster &doc)
{
    return {QString(),
            doc.nrRegistru ? QString::number(*doc.nrRegistru) : QStringLiteral("-"),
            dataRegistruText(doc.dataRegistru),
            doc.adeveMatrico.value_or(QString()),
            orDash(doc.numelePrenumele),
            QString::number(doc.cnp),
            orDash(doc.tata, true),
            orDash(doc.mama, true),
            orDash(doc.mentiuni)};
}

QVariant DocumentListModel::itemData(const DocumentMaster &doc, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return orDash(doc.numelePrenumele);
    case PressNameRole:
        return QStringLiteral("Editează");
    case Qt::AccessibleTextRole: {
        const QStringList cells = cellTexts(doc);
        const QStringList titles = DocumentColumns::titles();
        QStringList parts;
        for (int c = DocumentColumns::Nr; c < DocumentColumns::Count; ++c)
            if (!cells.at(c).isEmpty())
                parts << titles.at(c) + QStringLiteral(": ") + cells.at(c);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QStringList DocumentColumns::titles()
{
    return {QStringLiteral("Acțiuni"), QStringLiteral("Nr."),   QStringLiteral("Data"),
            QStringLiteral("Tip document"), QStringLiteral("Numele și prenumele"), QStringLiteral("CNP"),
            QStringLiteral("Tatăl"),   QStringLiteral("Mama"), QStringLiteral("Mențiuni")};
}

int DocumentColumns::actionsWidth(int buttons)
{
    // As wide as its buttons, and never narrower than its heading (one
    // button, for the combined level, is narrower than "Acțiuni").
    const QFontMetrics heading(card::font(QGuiApplication::font(), AppTheme::fontBody, QFont::Bold));
    const int title = heading.horizontalAdvance(titles().first());
    return std::max(std::max(1, buttons) * kButton, title) + 2 * kPadding;
}

namespace {

// Narrowest and wrapping widths of every column but the actions.
struct Span {
    int min;
    int max;
};
constexpr Span kSpans[DocumentColumns::Count] = {
    {0, 0}, {56, 56}, {96, 96}, {176, 176}, {150, 220}, {128, 128}, {120, 180}, {120, 180}, {140, 260},
};

} // namespace

int DocumentColumns::minimumWidth(int buttons)
{
    int total = actionsWidth(buttons);
    for (int c = Nr; c < Count; ++c)
        total += kSpans[c].min;
    return total;
}

QList<int> DocumentColumns::widths(int available, int buttons)
{
    QList<int> widths(Count, 0);
    widths[Actiuni] = actionsWidth(buttons);
    for (int c = Nr; c < Count; ++c)
        widths[c] = kSpans[c].min;
    int extra = std::max(0, available - minimumWidth(buttons));
    int room = 0;
    for (Column c : kWrapped)
        room += kSpans[c].max - kSpans[c].min;
    if (extra > 0 && room > 0) {
        const int share = std::min(extra, room);
        int given = 0;
        for (Column c : kWrapped) {
            const int add = share * (kSpans[c].max - kSpans[c].min) / room;
            widths[c] += add;
            given += add;
        }
        extra -= given;
    }
    widths[Mentiuni] += extra;
    return widths;
}

DocumentTableDelegate::DocumentTableDelegate(QObject *parent) : CardDelegate(TableRowDelegate::tableMetrics(), parent)
{
    setLooks(*this);
}

bool DocumentTableDelegate::hasFrame(const QModelIndex &) const
{
    return false;
}

QList<QRect> DocumentTableDelegate::actionRects(const QRect &rowRect, const QModelIndex &index) const
{
    QList<QRect> rects;
    const int count = actionCount(index);
    const QRect row = cardRect(rowRect);
    int left = row.left() + DocumentColumns::kPadding;
    const int top = row.top() + (row.height() - kButton) / 2;
    for (int i = 0; i < count; ++i, left += kButton)
        rects << QRect(left, top, kButton, kButton);
    return rects;
}

int DocumentTableDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DocumentMaster *doc = documentAt(index);
    if (!doc)
        return DocumentColumns::kMinRowHeight;
    const QList<int> widths = DocumentColumns::widths(cardWidth(option), actionCount(index));
    const QStringList cells = DocumentListModel::cellTexts(*doc);
    const QFontMetrics metrics(cellFont(option.font));
    int tallest = metrics.height();
    for (DocumentColumns::Column c : kWrapped) {
        const QRect bound = metrics.boundingRect(QRect(0, 0, widths.at(c) - 2 * DocumentColumns::kPadding, 10000),
                                                 Qt::TextWordWrap, cells.at(c));
        tallest = std::max(tallest, bound.height());
    }
    return std::max(DocumentColumns::kMinRowHeight, tallest + 2 * 10);
}

void DocumentTableDelegate::paintCard(QPainter *painter, const QRect &, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const DocumentMaster *doc = documentAt(index);
    if (!doc)
        return;
    const QRect row = cardRect(option.rect);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->fillRect(row, hovered ? AppTheme::surfaceSoft : AppTheme::surface);
    painter->setPen(AppTheme::outline);
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(AppTheme::primary, 2));
        painter->drawRect(row.adjusted(1, 1, -1, -1));
    }
    const QList<int> widths = DocumentColumns::widths(row.width(), actionCount(index));
    const QStringList cells = DocumentListModel::cellTexts(*doc);
    const QFont font = cellFont(option.font);
    int left = row.left();
    for (int c = 0; c < DocumentColumns::Count; ++c) {
        const QRect cell(left + DocumentColumns::kPadding, row.top(), widths.at(c) - 2 * DocumentColumns::kPadding,
                         row.height());
        left += widths.at(c);
        if (c == DocumentColumns::Actiuni)
            continue;
        if (c == DocumentColumns::Tip) {
            paintTip(painter, cell, doc->adeveMatrico, option.font);
            continue;
        }
        painter->setFont(font);
        painter->setPen(AppTheme::textPrimary);
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells.at(c));
    }
}

DocumentCardDelegate::DocumentCardDelegate(QObject *parent) : CardDelegate(cardMetrics(), parent)
{
    setLooks(*this);
}

int DocumentCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int name = QFontMetrics(card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold)).height();
    const int line = QFontMetrics(card::font(option.font, AppTheme::fontCaption)).height();
    return 10 + std::max(name, QFontMetrics(tipFont(option.font)).height() + 6) + 4 + 3 * (line + 3) + 8;
}

void DocumentCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const DocumentMaster *doc = documentAt(index);
    if (!doc)
        return;
    const QStringList cells = DocumentListModel::cellTexts(*doc);
    const QRect inner = content.adjusted(16, 10, -8, -8);
    const QFont nameFont = card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold);
    const QFont small = card::font(option.font, AppTheme::fontCaption);
    const int nameHeight = std::max(QFontMetrics(nameFont).height(), QFontMetrics(tipFont(option.font)).height() + 6);
    const int lineHeight = QFontMetrics(small).height();
    int tipWidth = 0;
    if (doc->adeveMatrico && !doc->adeveMatrico->isEmpty())
        tipWidth = std::min(inner.width() / 2, QFontMetrics(tipFont(option.font)).horizontalAdvance(*doc->adeveMatrico) + 16);
    card::paintLine(painter, QRect(inner.left(), inner.top(), inner.width() - tipWidth - 8, nameHeight),
                    cells.at(DocumentColumns::Nume), nameFont, AppTheme::textPrimary);
    paintTip(painter, QRect(inner.right() - tipWidth, inner.top(), tipWidth, nameHeight), doc->adeveMatrico,
             option.font);
    int top = inner.top() + nameHeight + 4;
    QString first = QStringLiteral("CNP ") + cells.at(DocumentColumns::Cnp) + QStringLiteral("  ·  Nr. ")
                    + cells.at(DocumentColumns::Nr);
    if (!cells.at(DocumentColumns::Data).isEmpty())
        first += QStringLiteral("  ·  ") + cells.at(DocumentColumns::Data);
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), lineHeight), first, small, AppTheme::textStrong);
    top += lineHeight + 3;
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), lineHeight),
                    QStringLiteral("Tatăl: ") + cells.at(DocumentColumns::Tata) + QStringLiteral("  ·  Mama: ")
                        + cells.at(DocumentColumns::Mama),
                    small, AppTheme::textSecondary);
    top += lineHeight + 3;
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), lineHeight),
                    QStringLiteral("Mențiuni: ") + cells.at(DocumentColumns::Mentiuni), small,
                    AppTheme::textSecondary);
}

DocumentTableHeading::DocumentTableHeading(QListView *list, QWidget *parent) : QWidget(parent), m_list(list)
{
    setObjectName(QStringLiteral("documentTableHeading"));
    setFixedHeight(DocumentColumns::kHeadingHeight);
    // Every column, as drawn: "Acțiuni" first.
    setAccessibleName(DocumentColumns::titles().join(QStringLiteral(", ")));
}

void DocumentTableHeading::setButtons(int buttons)
{
    m_buttons = buttons;
    update();
}

void DocumentTableHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int width = m_list->viewport()->width() - 2 * DocumentColumns::kInset;
    const QRect band(DocumentColumns::kInset, 0, width, height());
    painter.fillRect(band, AppTheme::primary);
    const QList<int> widths = DocumentColumns::widths(width, m_buttons);
    const QStringList titles = DocumentColumns::titles();
    const QFont font = card::font(this->font(), AppTheme::fontBody, QFont::Bold);
    painter.setFont(font);
    painter.setPen(AppTheme::onPrimary);
    int left = band.left();
    for (int c = 0; c < DocumentColumns::Count; ++c) {
        painter.drawText(QRect(left + DocumentColumns::kPadding, 0, widths.at(c) - 2 * DocumentColumns::kPadding,
                               height()),
                         Qt::AlignLeft | Qt::AlignVCenter, titles.at(c));
        left += widths.at(c);
    }
}

} // namespace zentrix::fm
