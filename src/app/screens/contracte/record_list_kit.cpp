#include "screens/contracte/record_list_kit.h"

#include "screens/contracte/record_form_kit.h"

#include "core/app_context.h"
#include "models/contracte/record_list_rules.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zentrix::contracte {

namespace {

constexpr int kRecordBadgeSide = 40;
constexpr int kRecordChipHeight = 24;
constexpr int kRecordChipGap = 8;

QFont recordChipFont(const QFont &base)
{
    return card::font(base, AppTheme::fontCaption, QFont::DemiBold);
}

int recordChipWidth(const QString &label)
{
    return QFontMetrics(recordChipFont(QFont())).horizontalAdvance(label) + 20;
}

// A readable shade of a status colour for text on its light tint.
QColor recordInk(const QColor &color)
{
    return color.darker(150);
}

} // namespace

// --- model ----------------------------------------------------------------------------------

void RecordListModel::setRows(QList<RecordRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const RecordRow &a, const RecordRow &b) {
        return listedBefore(a.sortKey, a.numar, b.sortKey, b.numar);
    });
    beginResetModel();
    m_all = std::move(rows);
    refilter();
    endResetModel();
}

void RecordListModel::setFilter(const QString &value, const QString &query)
{
    const QString q = SearchTexts::queryOf(query);
    if (value == m_value && q == m_query)
        return;
    beginResetModel();
    m_value = value;
    m_query = q;
    refilter();
    endResetModel();
}

void RecordListModel::refilter()
{
    m_shown.clear();
    m_shown.reserve(m_all.size());
    const bool all = m_value == kAll;
    const bool monthly = m_value == kMonthly;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        const RecordRow &r = m_all.at(i);
        if (!all && !(monthly ? r.monthly : r.status == m_value))
            continue;
        if (!r.searched.matches(m_query))
            continue;
        m_shown << int(i);
    }
}

QList<int> RecordListModel::shownSources() const
{
    QList<int> sources;
    sources.reserve(m_shown.size());
    for (const int i : m_shown)
        sources << m_all.at(i).source;
    return sources;
}

void RecordListModel::setBusy(int key, bool busy)
{
    if (busy)
        m_busy.insert(key);
    else
        m_busy.remove(key);
    for (int row = 0; row < rowCount(); ++row)
        if (this->row(row).key() == key)
            Q_EMIT dataChanged(index(row), index(row));
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

bool RecordListModel::holds(int id) const
{
    return std::any_of(m_all.cbegin(), m_all.cend(), [id](const RecordRow &r) { return r.id == id; });
}

bool RecordListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount() && !isBusy(this->row(row).key());
}

QList<CardAction> RecordListModel::ownActions(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const RecordRow &r = this->row(row);
    QList<CardAction> actions{{kDuplicate, r.duplicateTip}};
    if (r.deletable)
        actions << CardAction{kDelete, QStringLiteral("Șterge ciornă")};
    return actions;
}

QList<CardAction> RecordListModel::actions(int row) const
{
    if (row < 0 || row >= rowCount() || isBusy(this->row(row).key()))
        return {};
    return ownActions(row);
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RecordRow &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.title;
    case SubtitleRole:
        return r.line1;
    case Line2Role:
        return r.line2;
    case MonthRole:
        return r.monthBadge;
    case StatusLabelRole:
        return r.statusLabel;
    case StatusColorRole:
        return r.statusColor;
    case GlyphRole:
        return r.glyph;
    case DeletableRole:
        return r.deletable;
    case BusyRole:
        return isBusy(r.key());
    case RecordRole:
        return r.id ? QVariant(*r.id) : QVariant();
    case Qt::ToolTipRole:
        return r.title;
    case Qt::AccessibleDescriptionRole: {
        QStringList parts;
        for (const QString &part : {r.monthBadge, r.line1, r.line2})
            if (!part.isEmpty())
                parts << part;
        parts << QStringLiteral("stare: ") + r.statusLabel;
        if (isBusy(r.key()))
            parts << QStringLiteral("se lucrează");
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

// --- card -----------------------------------------------------------------------------------

RecordCardDelegate::RecordCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionLook(RecordListModel::kDuplicate, glyphs::kCopy, AppTheme::accentBlue);
    setActionLook(RecordListModel::kDelete, glyphs::kDelete, AppTheme::error);
}

int RecordCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int title = QFontMetrics(card::font(option.font, AppTheme::fontBody, QFont::Bold)).height();
    const int line = QFontMetrics(card::font(option.font, AppTheme::fontCaption)).height();
    return qMax(kRecordBadgeSide + 20, title + 2 * (line + 2) + 20);
}

int RecordCardDelegate::trailingWidth(const QModelIndex &index) const
{
    int width = recordChipWidth(index.data(RecordListModel::StatusLabelRole).toString()) + kRecordChipGap;
    // While an action runs the buttons are drawn here, disabled.
    if (index.data(RecordListModel::BusyRole).toBool())
        width += metrics().buttonSize * (index.data(RecordListModel::DeletableRole).toBool() ? 2 : 1);
    return width;
}

void RecordCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const QString label = index.data(RecordListModel::StatusLabelRole).toString();
    const QColor color = index.data(RecordListModel::StatusColorRole).value<QColor>();
    const int width = recordChipWidth(label);
    const QRectF chip(trailing.right() + 1 - width, trailing.center().y() - kRecordChipHeight / 2.0, width,
                      kRecordChipHeight);
    card::paintBadge(painter, chip, kRecordChipHeight / 2.0, AppTheme::translucent(color, 25.0 / 255.0), label,
                     recordChipFont(option.font), recordInk(color));
    if (!index.data(RecordListModel::BusyRole).toBool())
        return;
    const int size = metrics().buttonSize;
    QStringList marks{glyphs::kCopy};
    if (index.data(RecordListModel::DeletableRole).toBool())
        marks << glyphs::kDelete;
    int left = trailing.left();
    const int top = trailing.center().y() - size / 2;
    for (const QString &glyph : std::as_const(marks)) {
        card::paintGlyph(painter, QRect(left, top, size, size), glyph, AppTheme::textFaint, metrics().iconSize);
        left += size;
    }
}

void RecordCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QColor color = index.data(RecordListModel::StatusColorRole).value<QColor>();
    QRect inner = content.adjusted(14, 10, -8, -10);
    // The badge.
    const QRectF badge(inner.left(), inner.center().y() - kRecordBadgeSide / 2.0, kRecordBadgeSide,
                       kRecordBadgeSide);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QColor tint = AppTheme::laidOn(AppTheme::translucent(color, 40.0 / 255.0), AppTheme::surface);
    painter->setBrush(tint);
    painter->drawEllipse(badge);
    painter->restore();
    // The status's sign, deepened in its hue until it stands out of the tint.
    card::paintGlyph(painter, badge.toRect(), index.data(RecordListModel::GlyphRole).toString(),
                     AppTheme::readable(color, tint, AppTheme::kIconContrast).ink, 22);
    inner.setLeft(inner.left() + kRecordBadgeSide + 14);

    const QFont titleFont = card::font(option.font, AppTheme::fontBody, QFont::Bold);
    const QFont lineFont = card::font(option.font, AppTheme::fontCaption);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int lineHeight = QFontMetrics(lineFont).height();
    const int total = titleHeight + 2 * (lineHeight + 2);
    int top = inner.top() + (inner.height() - total) / 2;

    QRect titleRect(inner.left(), top, inner.width(), titleHeight);
    const QString month = index.data(RecordListModel::MonthRole).toString();
    if (!month.isEmpty()) {
        const QFont monthFont = card::font(option.font, AppTheme::fontHint, QFont::Bold);
        const int monthWidth = QFontMetrics(monthFont).horizontalAdvance(month) + 16;
        const QString title = index.data(Qt::DisplayRole).toString();
        const int titleWidth = qMin(QFontMetrics(titleFont).horizontalAdvance(title),
                                    qMax(0, inner.width() - monthWidth - 8));
        card::paintLine(painter, QRect(inner.left(), top, titleWidth, titleHeight), title, titleFont,
                        AppTheme::textPrimary);
        const QRectF monthRect(inner.left() + titleWidth + 8, top + (titleHeight - 20) / 2.0, monthWidth, 20);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppTheme::focusHalo, 1));
        painter->setBrush(AppTheme::levelGimSurface);
        painter->drawRoundedRect(monthRect.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter->restore();
        card::paintLine(painter, monthRect.toRect(), month, monthFont, AppTheme::primary, Qt::AlignCenter);
    } else {
        card::paintLine(painter, titleRect, index.data(Qt::DisplayRole).toString(), titleFont, AppTheme::textPrimary);
    }
    top += titleHeight + 2;
    for (const int role : {int(CardListModel::SubtitleRole), int(RecordListModel::Line2Role)}) {
        card::paintLine(painter, QRect(inner.left(), top, inner.width(), lineHeight), index.data(role).toString(),
                        lineFont, AppTheme::textLabel);
        top += lineHeight + 2;
    }
}

// --- page -----------------------------------------------------------------------------------

RecordListPage::RecordListPage(AppContext &context, RecordKind kind, Texts texts, QWidget *parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_texts(std::move(texts)),
      m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(m_texts.prefix + QStringLiteral("List"))), m_model(new RecordListModel(this)),
      m_search(new QLineEdit(this))
{
    setObjectName(m_texts.prefix + QStringLiteral("Screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    m_search->setObjectName(m_texts.prefix + QStringLiteral("Search"));
    m_search->setPlaceholderText(m_texts.searchHint);
    m_search->setAccessibleName(m_texts.searchName);
    m_search->setClearButtonEnabled(true);
    addSearchIcon(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    column->addWidget(m_search);

    auto *chipRow = new QWidget(this);
    auto *chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *chips = new QWidget(chipScroll);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 4, 0, 4);
    auto *group = new QButtonGroup(this);
    for (const RecordChip &chip : std::as_const(m_texts.chips)) {
        QPushButton *button = filterChip(chip.label, m_texts.prefix + QStringLiteral("Chip_") + chip.value,
                                         chip.value == RecordListModel::kAll);
        group->addButton(button);
        row->addWidget(button);
        m_chips.insert(chip.value, button);
        if (!chip.glyph.isEmpty()) {
            const QIcon icon = glyphIcon(chip.glyph, AppTheme::textStrong, 16);
            button->setIcon(icon);
            onToggled(button, this, [button, icon](bool on) { button->setIcon(on ? QIcon() : icon); });
        }
        const QString value = chip.value;
        onChosen(button, this, [this, value] { setFilter(value); });
    }
    row->addStretch();
    chipScroll->setWidget(chips);
    chipScroll->setFixedHeight(chips->sizeHint().height() + 4);
    auto *chipLine = new QHBoxLayout(chipRow);
    chipLine->setContentsMargins(0, 0, 0, 0);
    chipLine->addWidget(chipScroll, 1);
    auto *refresh = new QToolButton(chipRow);
    refresh->setObjectName(m_texts.prefix + QStringLiteral("Refresh"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::textStrong, 20));
    refresh->setToolTip(QStringLiteral("Reîmprospătare (F5)"));
    refresh->setAccessibleName(QStringLiteral("Reîmprospătare"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });
    chipLine->addWidget(refresh);
    column->addWidget(chipRow);
    // "Add" floats in the page's corner, over the list; its words name it.
    auto *add = new FloatingButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20), m_texts.addText, this, 20);
    add->setObjectName(m_texts.prefix + QStringLiteral("Add"));
    connect(add, &QPushButton::clicked, this, [this] { openNew(); });

    reloadOnF5(this, [this] { load(); }, refresh);

    // The records whose deletion runs, kept by the context, read busy
    // whenever the list was made; one deleted reads the list again.
    WritesOnTheirWay &writes = context.writes();
    for (const QVariant &record : writes.deleting(m_texts.prefix))
        m_model->setBusy(record.toInt(), true);
    connect(&writes, &WritesOnTheirWay::deletionStarted, this, [this](const QString &kind, const QVariant &record) {
        if (kind == m_texts.prefix)
            m_model->setBusy(record.toInt(), true);
    });
    connect(&writes, &WritesOnTheirWay::deletionEnded, this,
            [this](const QString &kind, const QVariant &record, bool deleted) {
                if (kind != m_texts.prefix)
                    return;
                m_model->setBusy(record.toInt(), false);
                if (deleted && m_model->holds(record.toInt()))
                    load();
            });
    m_list->setCards(m_model, new RecordCardDelegate(m_list), true);
    m_list->setAccessibleName(m_texts.listName);
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, [this] { load(); });
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.row() < m_model->rowCount())
            openRecord(m_model->row(index.row()).source);
    });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (!index.isValid() || index.row() >= m_model->rowCount())
            return;
        const RecordRow &r = m_model->row(index.row());
        if (m_model->isBusy(r.key()))
            return;
        if (action == RecordListModel::kDuplicate)
            duplicate(r.source);
        else if (action == RecordListModel::kDelete && r.deletable)
            confirmDelete(r.source);
    });
    column->addWidget(m_body, 1);
    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    // A record written back after its detail closed: read again what the
    // server holds now.
    reloadAfterWriteBacks(context, kind, this, [this] { load(); });
    // A form's save of one of them taken after the form was left.
    m_work->followChanges(recordChanges(kind), [this] { load(); });
    speakForWriteBacks(context, m_work);
}

RecordListPage::~RecordListPage() = default;

void RecordListPage::setFilter(const QString &value)
{
    if (QPushButton *chip = m_chips.value(value); chip && !chip->isChecked())
        chip->setChecked(true);
    if (m_model->filterValue() != value)
        m_model->setFilter(value, m_search->text());
    applyFilter();
}

QString RecordListPage::filterValue() const
{
    return m_model->filterValue();
}

QList<int> RecordListPage::shownSources() const
{
    return m_model->shownSources();
}

void RecordListPage::showRows(QList<RecordRow> rows)
{
    m_model->setRows(std::move(rows));
    m_loaded = true;
    applyFilter();
}

const RecordRow *RecordListPage::rowOf(int source) const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->row(row).source == source)
            return &m_model->row(row);
    return nullptr;
}

void RecordListPage::applyFilter()
{
    m_model->setFilter(m_model->filterValue(), m_search->text());
    if (!m_loaded)
        return;
    if (m_model->rowCount() == 0)
        m_body->showEmpty(m_texts.emptyText);
    else
        m_body->showContent();
}

void RecordListPage::runDelete(const RecordRow &row, const QString &title, const QString &question,
                               const QString &successText, std::function<QCoro::Task<Saved>(PageWork &)> remove)
{
    if (!row.id)
        return;
    auto *confirm = new ConfirmDeleteDialog(question, this);
    confirm->titleLabel()->setText(title);
    confirm->setWindowTitle(title);
    confirm->cancelButton()->setText(QStringLiteral("Nu"));
    confirm->confirmButton()->setText(QStringLiteral("Da, șterge"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = *row.id;
    // The card is busy from the question to the server's answer: it opens
    // nothing, and neither a second deletion nor a duplicate starts.
    const std::function<void()> done =
        holdCardBusy(confirm, [model = m_model, key = row.key()](bool busy) { model->setBusy(key, busy); });
    // Every failure, a refusal or a request that failed on the way, is said
    // in its own words alone, in red.
    const PageWork::WriteTexts texts{.success = successText, .failurePrefix = QString(), .failureColor = SnackBar::red};
    connect(confirm, &QDialog::accepted, this, [this, id, done, texts, remove = std::move(remove)] {
        // Kept by the context: a list made anew meanwhile shows the card
        // busy, and reads again once it is deleted.
        m_work->write<Saved>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), m_texts.prefix, id,
                                       remove(*m_work)),
            texts, [done](const Saved &) { done(); }, [done](const QString &) { done(); });
    });
    confirm->open();
}

FormDialog *RecordListPage::openDuplicate(const RecordRow &row, const DuplicateForm &form,
                                          std::function<QCoro::Task<DuplicateOutcome>(PageWork &, DuplicateValues)> write,
                                          std::function<QString(const DuplicateValues &)> successText)
{
    FormDialog::Options options;
    options.objectName = form.objectName;
    options.title = form.title;
    options.confirmText = QStringLiteral("Duplică");
    options.minimumWidth = 400;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    auto *number = new QLineEdit(form.numar, dialog);
    number->setObjectName(QStringLiteral("duplicateNumber"));
    dialog->addField(form.numberLabel, number);
    QList<DateBox *> dates;
    for (const auto &[label, date] : form.dates) {
        // The program's date field: one keyboard stop that opens the
        // calendar (2020 to 2040, and always the proposed date).
        auto *box = new DateBox(QStringLiteral("duplicateDate%1").arg(dates.size()), QString(), QDate(2020, 1, 1),
                                QDate(2040, 1, 1), dialog);
        box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        box->setDate(date.isValid() ? std::optional<QDate>(date) : std::nullopt);
        dialog->addField(label, box);
        dates << box;
    }
    if (!form.note.isEmpty()) {
        auto *note = plainLabel(form.note, dialog, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary));
        note->setObjectName(QStringLiteral("duplicateNote"));
        dialog->body()->addWidget(note);
    }
    const auto values = [number, dates] {
        DuplicateValues v;
        v.numar = number->text().trimmed();
        for (DateBox *box : dates)
            v.dates << box->date().value_or(QDate());
        return v;
    };

    const int key = row.key();
    m_model->setBusy(key, true);
    connect(dialog, &QDialog::finished, this, [this, key] { m_model->setBusy(key, false); });
    // What was sent, for the message once the server agreed.
    auto sent = std::make_shared<DuplicateValues>();
    dialog->setSubmit<DuplicateOutcome>(
        m_context,
        [values, sent, write = std::move(write)](PageWork &work) {
            *sent = values();
            return write(work, *sent);
        },
        // The dialog is the page's child: its runner answers only while the
        // page lives.
        [this, sent, successText = std::move(successText)](DuplicateOutcome outcome) {
            const QString text = successText(*sent);
            if (outcome.moduleCopied)
                SnackBar::success(this, text);
            else
                SnackBar::warning(this, text + QStringLiteral(", dar modulele nu au putut fi copiate."));
            load();
        });
    dialog->open();
    return dialog;
}

std::function<void(bool)> RecordListPage::cardBusy(int source) const
{
    const RecordRow *row = rowOf(source);
    if (!row)
        return {};
    return [model = m_model, key = row->key()](bool busy) { model->setBusy(key, busy); };
}

void RecordListPage::showPushed(QWidget *page)
{
    if (!page)
        return;
    connect(page, &QObject::destroyed, this, [this] { load(); });
    m_context.push(page);
}

void RecordListPage::showForm(RecordFormPage *form)
{
    if (!form)
        return;
    auto saved = std::make_shared<bool>(false);
    connect(form, &RecordFormPage::saved, this, [saved] { *saved = true; });
    connect(form, &QObject::destroyed, this, [this, saved] {
        if (*saved)
            load();
    });
    m_context.push(form);
}

void RecordListPage::showProblem(const QString &text)
{
    SnackBar::error(this, text);
}

} // namespace zentrix::contracte
