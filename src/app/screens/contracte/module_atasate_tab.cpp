#include "screens/contracte/module_atasate_tab.h"

#include "core/app_context.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace zentrix::contracte {

namespace {

const QString kModTabUp = QStringLiteral("up");
const QString kModTabDown = QStringLiteral("down");
const QString kModTabRemove = QStringLiteral("remove");
const QString kModTabUpGlyph = QStringLiteral("\u2191");
const QString kModTabDownGlyph = QStringLiteral("\u2193");
constexpr int kModTabHeader = 56;
constexpr int kModTabCircle = 32;
constexpr int kModTabHandle = 24;
constexpr int kModTabTextSize = 13;
constexpr int kModTabTextInset = 16;
constexpr int kModTabTextBottom = 12;

// The record's module list as it is sent: display order, numbered 0..n.
QList<ModulOrdine> modTabPayload(const QList<ModulAtasat> &rows)
{
    QList<ModulOrdine> module;
    for (const ModulAtasat &row : rows)
        if (row.modulId)
            module << ModulOrdine{*row.modulId, int(module.size())};
    return module;
}

// A module's text laid out at width, each line 1.5 times the font's size
// high.
std::unique_ptr<QTextLayout> modTabLayout(const QString &text, const QFont &font, int width, qreal *height)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    const qreal lineHeight = font.pixelSize() * 1.5;
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    layout->endLayout();
    *height = shown.isEmpty() ? 0 : y;
    return layout;
}

struct ModTabLoad {
    std::optional<QList<ModulAtasat>> attached;
    std::optional<QList<ModulContract>> library;
};

// The attached modules (kept only from a reply that succeeded) and the
// library; a failure of the first leaves it unread, a refused library read
// (or one whose request failed on the way) counts as an empty library and
// a reply of the wrong shape leaves it unread.
QCoro::Task<ModTabLoad> modTabLoad(QCoro::Task<QList<ModulAtasat>> attached, QCoro::Task<QList<ModulContract>> library)
{
    ModTabLoad out;
    try {
        out.attached = co_await std::move(attached);
    } catch (...) {
        out.attached.reset();
    }
    try {
        out.library = co_await std::move(library);
    } catch (const ServiceError &) {
        out.library = QList<ModulContract>();
    } catch (const RequestFailed &) {
        out.library = QList<ModulContract>();
    } catch (...) {
        out.library.reset();
    }
    co_return out;
}

// "Adaugă modul": the library modules not attached yet; a click or Enter
// on one chooses it.
class ModulOfertaDialog : public FormDialog {
public:
    ModulOfertaDialog(const QList<ModulContract> &offer, std::function<void(const ModulContract &)> chosen,
                      QWidget *parent)
        : FormDialog(Options{QStringLiteral("modulOfertaDialog"), QStringLiteral("Adaugă modul"), {}, {}, {},
                             QStringLiteral("confirmButton"), QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"), false, 500, {}},
                     parent),
          m_offer(offer)
    {
        auto *list = new CardListView(QStringLiteral("modulOfertaList"), this);
        list->setAccessibleName(QStringLiteral("Module din bibliotecă"));
        auto *model = new TextCardsModel(list);
        QList<TextCard> cards;
        for (const ModulContract &m : offer) {
            TextCard card;
            card.badge = QString::number(m.ordine);
            card.title = m.titlu;
            card.line1 = m.continut.size() > 60 ? m.continut.left(60) + QStringLiteral("...") : m.continut;
            cards << card;
        }
        model->setItems(cards);
        list->setCards(model, new TextCardDelegate(false, list), false);
        list->setMinimumHeight(280);
        body()->addWidget(list, 1);
        connect(list, &CardListView::opened, this, [this, chosen = std::move(chosen)](const QModelIndex &index) {
            if (index.row() < 0 || index.row() >= m_offer.size())
                return;
            const ModulContract modul = m_offer.at(index.row());
            accept();
            chosen(modul);
        });
        resize(500, 400);
    }

private:
    QList<ModulContract> m_offer;
};

// A module's name in the tree: its place in the contract, then its title.
// A title that begins with that same number ("1. Părțile contractante",
// drawn beside its badge "1") is read once; one that carries another
// number (moved since) says its place apart ("Poziția 2: 1. Părțile
// contractante"), never two numbers in a row.
QString spokenModuleName(int place, const QString &titlu)
{
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+)\\s*[.)]"));
    const QRegularExpressionMatch number = numbered.match(titlu);
    if (!number.hasMatch())
        return QStringLiteral("%1. %2").arg(place).arg(titlu);
    if (number.captured(1).toInt() == place)
        return titlu.trimmed();
    return QStringLiteral("Poziția %1: %2").arg(place).arg(titlu.trimmed());
}

} // namespace

// One card per attached module: its place, its title, and when opened its
// text with "Elimină".
class ModuleAtasateModel : public CardItemsModel<ModulAtasat> {
public:
    enum Role { ContentRole = FirstKindRole };
    using CardItemsModel<ModulAtasat>::CardItemsModel;

    bool isOpenable(int) const override { return true; }
    QList<CardAction> actions(int row) const override
    {
        QList<CardAction> out;
        if (row > 0)
            out << CardAction{kModTabUp, QStringLiteral("Mută sus")};
        if (row + 1 < rowCount())
            out << CardAction{kModTabDown, QStringLiteral("Mută jos")};
        if (isExpanded(row))
            out << CardAction{kModTabRemove, QStringLiteral("Elimină")};
        return out;
    }

    bool isExpanded(int row) const
    {
        if (row < 0 || row >= rowCount())
            return false;
        const std::optional<int> id = item(row).modulId;
        return id ? m_expanded.contains(*id) : m_expandedRows.contains(row);
    }
    void setExpanded(int row, bool expanded)
    {
        if (row < 0 || row >= rowCount())
            return;
        const std::optional<int> id = item(row).modulId;
        if (id) {
            if (expanded)
                m_expanded.insert(*id);
            else
                m_expanded.remove(*id);
        } else if (expanded) {
            m_expandedRows.insert(row);
        } else {
            m_expandedRows.remove(row);
        }
        // The height changes with the text: the row is laid out again.
        beginResetModel();
        endResetModel();
    }

protected:
    QVariant itemData(const ModulAtasat &m, int row, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return m.titlu;
        case BadgeRole:
            return QString::number(row + 1);
        case ExpandedRole:
            return isExpanded(row);
        case ContentRole:
            return m.continut;
        case PressNameRole:
            return isExpanded(row) ? QStringLiteral("Restrânge") : QStringLiteral("Arată textul");
        case Qt::AccessibleTextRole:
            return spokenModuleName(row + 1, m.titlu);
        case Qt::AccessibleDescriptionRole:
            return isExpanded(row) ? m.continut : QString();
        default:
            return {};
        }
    }

private:
    QSet<int> m_expanded;
    QSet<int> m_expandedRows;
};

namespace {

// The card of an attached module: a drag handle, the place on an indigo
// circle, the bold title; opened, the module's text under them.
class ModuleAtasateDelegate : public CardDelegate {
public:
    explicit ModuleAtasateDelegate(QObject *parent) : CardDelegate(parent)
    {
        setActionLook(kModTabUp, kModTabUpGlyph, AppTheme::textSecondary);
        setActionLook(kModTabDown, kModTabDownGlyph, AppTheme::textSecondary);
        setActionLook(kModTabRemove, glyphs::kDelete, AppTheme::error, QStringLiteral("Elimină"));
    }

    // The drag handle of a row drawn in rowRect.
    QRect handleRect(const QRect &rowRect) const
    {
        const QRect card = cardRect(rowRect);
        return QRect(card.left() + 8, card.top() + (kModTabHeader - kModTabHandle) / 2, kModTabHandle, kModTabHandle);
    }

    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override
    {
        // The buttons stay on the title's line when the text shows.
        return CardDelegate::actionRects(
            QRect(rowRect.topLeft(), QSize(rowRect.width(), kModTabHeader + metrics().gap)), index);
    }

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!index.data(ModuleAtasateModel::ExpandedRole).toBool())
            return kModTabHeader;
        qreal height = 0;
        modTabLayout(index.data(ModuleAtasateModel::ContentRole).toString(), textFont(option.font),
                     cardWidth(option) - 2 * kModTabTextInset, &height);
        return kModTabHeader + int(std::ceil(height)) + kModTabTextBottom;
    }

    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        const QRect card = cardRect(option.rect);
        card::paintGlyph(painter, handleRect(option.rect), glyphs::kStats, AppTheme::textMuted, 20);
        const QRectF circle(card.left() + 8 + kModTabHandle + 4, card.top() + (kModTabHeader - kModTabCircle) / 2.0,
                            kModTabCircle, kModTabCircle);
        card::paintBadge(painter, circle, kModTabCircle / 2.0, AppTheme::indigoLight,
                         index.data(CardListModel::BadgeRole).toString(),
                         card::font(option.font, AppTheme::fontBody, QFont::Bold), AppTheme::indigo);
        const int titleLeft = int(circle.right()) + 12;
        card::paintLine(painter, QRect(titleLeft, card.top(), content.right() - titleLeft - 8, kModTabHeader),
                        index.data(Qt::DisplayRole).toString(), card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold),
                        AppTheme::textPrimary);
        if (!index.data(ModuleAtasateModel::ExpandedRole).toBool())
            return;
        qreal height = 0;
        const auto layout = modTabLayout(index.data(ModuleAtasateModel::ContentRole).toString(), textFont(option.font),
                                         card.width() - 2 * kModTabTextInset, &height);
        painter->save();
        painter->setPen(AppTheme::textPrimary);
        layout->draw(painter, QPointF(card.left() + kModTabTextInset, card.top() + kModTabHeader));
        painter->restore();
    }

private:
    static QFont textFont(const QFont &base) { return card::font(base, kModTabTextSize); }
};

} // namespace

// The list of attached modules: a card's handle drags it to another place
// (a line shows where it will drop); Ctrl+Up and Ctrl+Down move the
// current card.
class ModuleAtasateView : public CardListView {
    Q_OBJECT
public:
    explicit ModuleAtasateView(QWidget *parent) : CardListView(QStringLiteral("moduleAtasateList"), parent) {}

    QRect handleRect(int row) const
    {
        auto *delegate = static_cast<ModuleAtasateDelegate *>(itemDelegate());
        return delegate->handleRect(visualRect(model()->index(row, 0)));
    }

    // Where a card dropped at pos goes: before the first card whose middle
    // lies below pos, or last.
    int dropIndexAt(const QPoint &pos) const
    {
        const int rows = model()->rowCount();
        for (int row = 0; row < rows; ++row)
            if (pos.y() < visualRect(model()->index(row, 0)).center().y())
                return row;
        return rows;
    }

Q_SIGNALS:
    void moveRequested(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (event->button() == Qt::LeftButton && index.isValid() && handleRect(index.row()).contains(pos)) {
            m_dragRow = index.row();
            m_dragStart = pos;
            m_dropIndex = -1;
            setCurrentIndex(index);
            event->accept();
            return;
        }
        CardListView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragRow < 0) {
            CardListView::mouseMoveEvent(event);
            return;
        }
        const QPoint pos = event->position().toPoint();
        if ((pos - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
            m_dropIndex = dropIndexAt(pos);
        viewport()->update();
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_dragRow < 0) {
            CardListView::mouseReleaseEvent(event);
            return;
        }
        const int from = m_dragRow;
        const int to = m_dropIndex;
        m_dragRow = -1;
        m_dropIndex = -1;
        viewport()->update();
        event->accept();
        if (to >= 0 && to != from && to != from + 1)
            Q_EMIT moveRequested(from, to);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QModelIndex current = currentIndex();
        if (current.isValid() && event->modifiers() == Qt::ControlModifier
            && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            const int row = current.row();
            if (event->key() == Qt::Key_Up && row > 0)
                Q_EMIT moveRequested(row, row - 1);
            else if (event->key() == Qt::Key_Down && row + 1 < model()->rowCount())
                Q_EMIT moveRequested(row, row + 2);
            event->accept();
            return;
        }
        CardListView::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        CardListView::paintEvent(event);
        if (m_dragRow < 0 || m_dropIndex < 0)
            return;
        const int rows = model()->rowCount();
        int y = 0;
        if (m_dropIndex < rows)
            y = visualRect(model()->index(m_dropIndex, 0)).top();
        else if (rows > 0)
            y = visualRect(model()->index(rows - 1, 0)).bottom();
        QPainter painter(viewport());
        painter.setPen(QPen(AppTheme::hueIndigo, 3));
        painter.drawLine(12, y, viewport()->width() - 12, y);
    }

private:
    int m_dragRow = -1;
    int m_dropIndex = -1;
    QPoint m_dragStart;
};

ModuleAtasateTab::ModuleAtasateTab(AppContext &context, ModuleSource source, QWidget *parent)
    : QWidget(parent), m_context(context), m_source(std::move(source)), m_work(new PageWork(context, this)),
      m_body(new LoadStateView(this)), m_add(nullptr), m_count(nullptr), m_stack(new QStackedWidget),
      m_empty(nullptr), m_list(new ModuleAtasateView(nullptr)), m_model(new ModuleAtasateModel(this))
{
    setObjectName(QStringLiteral("moduleAtasateTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(content);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 12, 12, 12);
    m_add = new QPushButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 18), QStringLiteral("Adaugă modul"), header);
    m_add->setObjectName(QStringLiteral("adaugaModul"));
    setButtonFill(m_add, AppTheme::hueIndigo);
    connect(m_add, &QPushButton::clicked, this, &ModuleAtasateTab::offerModules);
    row->addWidget(m_add);
    row->addStretch();
    m_count = plainLabel(QString(), header, {}, QStringLiteral("moduleCount"));
    setTextStyle(m_count, AppTheme::fontBody, QFont::Normal, AppTheme::textLabel);
    row->addWidget(m_count);
    column->addWidget(header);

    m_empty = plainLabel(m_source.emptyText, m_stack, {}, QStringLiteral("moduleEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    setTextStyle(m_empty, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textSecondary);
    m_stack->addWidget(m_empty);
    auto *delegate = new ModuleAtasateDelegate(m_list);
    m_list->setCards(m_model, delegate, false);
    m_list->setAccessibleName(QStringLiteral("Module atașate"));
    m_stack->addWidget(m_list);
    column->addWidget(m_stack, 1);
    m_body->setContent(content);

    connect(m_list, &CardListView::opened, this,
            [this](const QModelIndex &index) { setExpanded(index.row(), !m_model->isExpanded(index.row())); });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        const int at = index.row();
        if (action == kModTabUp)
            reorder(at, at - 1);
        else if (action == kModTabDown)
            reorder(at, at + 2);
        else if (action == kModTabRemove)
            remove(at);
    });
    connect(m_list, &ModuleAtasateView::moveRequested, this, &ModuleAtasateTab::reorder);
    show(m_attached);
    m_body->showContent();
}

ModuleAtasateTab::~ModuleAtasateTab() = default;

void ModuleAtasateTab::load()
{
    m_loading = true;
    m_body->showLoading();
    auto attached = m_source.attached(*m_work);
    auto library = m_source.library(*m_work);
    m_work->latest<ModTabLoad>(
        this, modTabLoad(std::move(attached), std::move(library)),
        [this](ModTabLoad read) {
            if (read.attached)
                m_attached = std::move(*read.attached);
            if (read.library)
                m_library = std::move(*read.library);
            m_loading = false;
            show(m_attached);
            m_body->showContent();
            focusAttachedNow();
            Q_EMIT loaded();
        },
        [this](const QString &) {
            m_loading = false;
            show(m_attached);
            m_body->showContent();
            Q_EMIT loaded();
        });
}

void ModuleAtasateTab::show(const QList<ModulAtasat> &attached)
{
    m_model->setItems(attached);
    m_count->setText(attached.isEmpty() ? QString() : QString::number(attached.size()) + QStringLiteral(" module"));
    m_count->setVisible(!attached.isEmpty());
    m_stack->setCurrentWidget(attached.isEmpty() ? static_cast<QWidget *>(m_empty) : m_list);
}

QList<ModulContract> ModuleAtasateTab::offered() const
{
    QSet<int> taken;
    for (const ModulAtasat &m : m_attached)
        if (m.modulId)
            taken.insert(*m.modulId);
    QList<ModulContract> out;
    for (const ModulContract &m : m_library)
        if (m.id && !taken.contains(*m.id))
            out << m;
    return out;
}

void ModuleAtasateTab::offerModules()
{
    if (m_busy || m_loading)
        return;
    if (!m_source.emptyLibraryText.isEmpty() && m_library.isEmpty()) {
        SnackBar::show(this, m_source.emptyLibraryText, SnackBar::orange, 5000);
        return;
    }
    const QList<ModulContract> offer = offered();
    if (offer.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Toate modulele sunt deja atașate"));
        return;
    }
    auto *dialog = new ModulOfertaDialog(offer, [this](const ModulContract &m) { attach(m); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ModuleAtasateTab::attach(const ModulContract &modul)
{
    if (m_busy || !modul.id)
        return;
    QList<ModulOrdine> module = modTabPayload(m_attached);
    module << ModulOrdine{*modul.id, int(module.size())};
    m_attachedNow = *modul.id;
    send(std::move(module), false);
}

void ModuleAtasateTab::remove(int row)
{
    if (m_busy || row < 0 || row >= m_attached.size())
        return;
    QList<ModulAtasat> rest = m_attached;
    rest.removeAt(row);
    send(modTabPayload(rest), false);
}

void ModuleAtasateTab::reorder(int oldIndex, int newIndex)
{
    if (m_busy)
        return;
    if (newIndex > oldIndex)
        --newIndex;
    const int rows = int(m_attached.size());
    if (oldIndex < 0 || oldIndex >= rows || newIndex < 0 || newIndex >= rows || oldIndex == newIndex)
        return;
    m_attached.move(oldIndex, newIndex);
    show(m_attached);
    m_list->setCurrentIndex(m_model->index(newIndex));
    send(modTabPayload(m_attached), true);
}

void ModuleAtasateTab::setExpanded(int row, bool expanded)
{
    m_model->setExpanded(row, expanded);
    m_list->setCurrentIndex(m_model->index(row));
}

void ModuleAtasateTab::send(QList<ModulOrdine> module, bool reorder)
{
    setBusy(true);
    m_work->write<Saved>(
        m_source.save(*m_work, std::move(module)), PageWork::WriteTexts{},
        [this, reorder](const Saved &) {
            setBusy(false);
            // A new order is already on screen; an attached or removed
            // module comes back with the list.
            if (!reorder)
                load();
        },
        [this, reorder](const QString &) {
            m_attachedNow = 0;
            setBusy(false);
            // The order the server kept, rather than the one it refused.
            if (reorder)
                load();
        });
}

void ModuleAtasateTab::setBusy(bool busy)
{
    m_busy = busy;
    // The keyboard waits for the list or the button it was on.
    m_add->setEnabled(!busy);
    m_list->setEnabled(!busy);
}

void ModuleAtasateTab::focusAttachedNow()
{
    const int id = std::exchange(m_attachedNow, 0);
    if (!id)
        return;
    for (int row = 0; row < m_attached.size(); ++row) {
        if (m_attached.at(row).modulId == id) {
            m_list->setCurrentIndex(m_model->index(row));
            m_list->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace zentrix::contracte

#include "module_atasate_tab.moc"
