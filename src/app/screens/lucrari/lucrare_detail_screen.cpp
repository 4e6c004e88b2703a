#include "screens/lucrari/lucrare_detail_screen.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "core/platform.h"
#include "screens/lucrari/lucrare_grid.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "services/lucrari/lucrare_excel_service.h"
#include "services/lucrari/lucrari_api_service.h"
#include "services/off_thread.h"
#include "widgets/accessible_marks.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zentrix::lucrari {

// One line of the status bar cut with "…" to the width it is given; its tool
// tip and the accessibility tree hold the text whole.
class LucrareStatusNotice : public QLabel {
public:
    explicit LucrareStatusNotice(QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    QString whole() const { return m_whole; }
    void setWhole(const QString &text)
    {
        m_whole = text;
        setToolTip(text);
        setAccessibleName(spokenWords(text));
        cut();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        cut();
    }

private:
    void cut()
    {
        const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideRight, std::max(0, contentsRect().width()));
        if (shown != text())
            setText(shown);
    }

    QString m_whole;
};

namespace {

// The lines of the validation dialog: one paragraph per problem, a red
// error icon before each, the text selectable.
class LucrareProblemLines : public QTextEdit {
public:
    static constexpr int kIcon = 14;
    static constexpr int kIndent = kIcon + 6;

    LucrareProblemLines(const QStringList &lines, QWidget *parent) : QTextEdit(parent)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setTextStyle(this, AppTheme::fontCaption);
        QTextCursor cursor(document());
        QTextBlockFormat format;
        format.setLeftMargin(kIndent);
        format.setBottomMargin(6);
        for (int i = 0; i < lines.size(); ++i) {
            if (i == 0)
                cursor.setBlockFormat(format);
            else
                cursor.insertBlock(format);
            cursor.insertText(lines.at(i));
        }
    }

    // Where the icon of each paragraph is drawn, in the viewport.
    QList<QRect> iconRects() const
    {
        QList<QRect> rects;
        const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QRectF box = document()->documentLayout()->blockBoundingRect(block);
            const QTextLayout *layout = block.layout();
            if (!layout || layout->lineCount() == 0)
                continue;
            // The first line starts past the paragraph's indent: the icon
            // goes in the indent, centred on that line.
            const QTextLine first = layout->lineAt(0);
            const QPoint at = QPointF(box.left() + first.x() - kIndent, box.top() + first.y() + (first.height() - kIcon) / 2)
                                  .toPoint();
            rects << QRect(at - scrolled, QSize(kIcon, kIcon));
        }
        return rects;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QTextEdit::paintEvent(event);
        QPainter painter(viewport());
        for (const QRect &icon : iconRects())
            if (icon.intersects(viewport()->rect()))
                card::paintGlyph(&painter, icon, glyphs::kError, AppTheme::error, kIcon);
    }
};

QProgressBar *lucrareSpinner(QWidget *parent, const QString &name, int width)
{
    auto *bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(width, 4);
    bar->setAccessibleName(name);
    return bar;
}

QPushButton *lucrareButton(const QString &text, const QString &glyph, const QColor &fill, QWidget *parent,
                           const QString &name)
{
    auto *button = new QPushButton(glyphIcon(glyph, AppTheme::onPrimary, 16), text, parent);
    button->setObjectName(name);
    ButtonLook look;
    look.fill = fill;
    look.padding = QStringLiteral("8px 14px");
    setButtonLook(button, look);
    return button;
}

// The save-all check of rows on a worker thread: a large work holds
// hundreds of thousands of cells, whose check (and reading of the rows not
// shown yet) would hold the window. The worker's copy of the rows is
// dropped on the worker.
QCoro::Task<QStringList> verificaInFundal(RanduriLucrare randuri)
{
    OffThread<QStringList> check([randuri = std::move(randuri)] { return eroriRanduri(randuri); });
    QStringList errors = co_await check;
    co_return errors;
}

} // namespace

LucrareDetailScreen::LucrareDetailScreen(AppContext &context, int idLucrare, const QString &titlu, bool readOnly,
                                         QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_idLucrare(idLucrare),
      m_titlu(titlu), m_readOnly(readOnly), m_model(new LucrareTableModel(this))
{
    setObjectName(QStringLiteral("lucrareDetailScreen"));
    m_model->setReadOnly(readOnly);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *appBar = new ZentrixAppBar(context, QStringLiteral("Lucrare — ") + titlu, this);
    // The top bar's ways out wait for a save on its way, as "Ieșire" does.
    appBar->setLeaving([this](std::function<void()> move) { leave(std::move(move)); });
    root->addWidget(appBar);

    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack, 1);

    auto *loadingPage = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(lucrareSpinner(loadingPage, QStringLiteral("Se încarcă lucrarea"), 160), 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    m_stack->addWidget(loadingPage);

    m_failure = plainLabel(QString(), m_stack, {}, QStringLiteral("lucrareLoadFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    setTextStyle(m_failure, AppTheme::fontBody, QFont::Normal, AppTheme::errorDark);
    m_stack->addWidget(m_failure);

    auto *content = new QWidget(m_stack);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (readOnly) {
        auto *banner = new QWidget(content);
        banner->setObjectName(QStringLiteral("lucrareReadOnlyBanner"));
        setSurface(banner, Surface{AppTheme::warningLight, {}, 0, 0});
        auto *row = new QHBoxLayout(banner);
        row->setContentsMargins(14, 6, 14, 6);
        row->setSpacing(8);
        auto *icon = new QLabel(banner);
        icon->setPixmap(glyphIcon(glyphs::kLock, AppTheme::warningText, 15).pixmap(15, 15));
        row->addWidget(icon);
        QLabel *text = plainLabel(QStringLiteral("Lucrare blocată — vizualizare doar citire"), banner, {},
                                  QStringLiteral("lucrareReadOnlyText"));
        setTextStyle(text, AppTheme::fontCaption, QFont::Bold, AppTheme::warningText);
        row->addWidget(text, 1);
        column->addWidget(banner);
    }

    // Status bar.
    auto *status = new QWidget(content);
    status->setObjectName(QStringLiteral("lucrareStatusBar"));
    setSurface(status, Surface{AppTheme::onTileDisabled, {}, 0, 0});
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(12, 3, 12, 3);
    statusRow->setSpacing(5);
    m_status = plainLabel(QString(), status, {}, QStringLiteral("lucrareStatusText"));
    setTextStyle(m_status, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    statusRow->addWidget(m_status);
    m_autoBusy = new QWidget(status);
    m_autoBusy->setObjectName(QStringLiteral("lucrareAutoSaving"));
    auto *autoRow = new QHBoxLayout(m_autoBusy);
    autoRow->setContentsMargins(10, 0, 0, 0);
    autoRow->setSpacing(5);
    autoRow->addWidget(lucrareSpinner(m_autoBusy, QStringLiteral("salvare automată..."), 24));
    QLabel *autoText = plainLabel(QStringLiteral("salvare automată..."), m_autoBusy);
    setTextStyle(autoText, AppTheme::fontBadge, QFont::Normal, AppTheme::textSecondary);
    autoRow->addWidget(autoText);
    m_autoBusy->hide();
    statusRow->addWidget(m_autoBusy);
    // A failed automatic save stays in sight until the next save starts,
    // in the status line in place of the hint: the grid never moves under
    // the pointer when it comes or goes.
    m_notice = new LucrareStatusNotice(status);
    m_notice->setObjectName(QStringLiteral("lucrareAutoSaveNotice"));
    m_notice->setContentsMargins(10, 0, 0, 0);
    setTextStyle(m_notice, AppTheme::fontHint, QFont::Bold, AppTheme::warningText);
    m_notice->hide();
    statusRow->addWidget(m_notice, 1);
    m_hintGap = new QWidget(status);
    statusRow->addWidget(m_hintGap, 1);
    m_hint = plainLabel(QStringLiteral("↑↓ = navigare rânduri  •  Tab / Enter = câmpul următor"), status);
    // The arrows name keys here: read as words.
    m_hint->setAccessibleName(QStringLiteral("Săgeată sus, săgeată jos = navigare rânduri; Tab / Enter = câmpul următor"));
    setTextStyle(m_hint, AppTheme::fontBadge, QFont::Normal, AppTheme::textSecondary);
    m_hint->setVisible(!readOnly);
    statusRow->addWidget(m_hint);
    column->addWidget(status);
    // One height whatever the line holds (the saving sign, the notice).
    int tallest = 0;
    for (QWidget *part : std::initializer_list<QWidget *>{m_status, m_autoBusy, m_notice, m_hint}) {
        part->ensurePolished();
        tallest = std::max(tallest, part->sizeHint().height());
    }
    status->setFixedHeight(tallest + 6);

    // Context banner: the selected row's first two values.
    m_context_ = new QWidget(content);
    m_context_->setObjectName(QStringLiteral("lucrareContextBanner"));
    setSurface(m_context_, Surface{AppTheme::indigoSurface, AppTheme::primaryBorder, 0, 0, true});
    auto *contextRow = new QHBoxLayout(m_context_);
    contextRow->setContentsMargins(12, 6, 12, 6);
    contextRow->setSpacing(12);
    m_contextBadge = plainLabel(QString(), m_context_, {}, QStringLiteral("lucrareContextBadge"));
    setSurface(m_contextBadge, Surface{AppTheme::primary, {}, 4, 0, false, AppTheme::onPrimary});
    m_contextBadge->setContentsMargins(8, 3, 8, 3);
    setTextStyle(m_contextBadge, AppTheme::fontHint, QFont::Bold, AppTheme::onPrimary);
    contextRow->addWidget(m_contextBadge);
    for (int i = 0; i < 2; ++i) {
        auto *block = new QWidget(m_context_);
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 16, 0);
        blockColumn->setSpacing(1);
        QLabel *header = plainLabel(QString(), block);
        setTextStyle(header, AppTheme::fontBadge - 1, QFont::Bold, AppTheme::primary);
        QLabel *value = plainLabel(QString(), block);
        setTextStyle(value, AppTheme::fontCaption, QFont::Medium, AppTheme::textPrimary);
        header->setMinimumWidth(1);
        value->setMinimumWidth(1);
        blockColumn->addWidget(header);
        blockColumn->addWidget(value);
        contextRow->addWidget(block, 1);
        m_contextHeaders << header;
        m_contextValues << value;
    }
    // Its place is kept while no row is selected: choosing the first row
    // (a click on the grid) never moves the grid under the pointer. One
    // height whatever it holds, measured on a sample line.
    m_contextBadge->setText(QStringLiteral("Rând 1"));
    for (int i = 0; i < 2; ++i) {
        m_contextHeaders.at(i)->setText(QStringLiteral("—"));
        m_contextValues.at(i)->setText(QStringLiteral("—"));
    }
    for (QWidget *part : m_context_->findChildren<QWidget *>())
        part->ensurePolished();
    m_context_->ensurePolished();
    m_context_->setFixedHeight(m_context_->sizeHint().height());
    QSizePolicy kept = m_context_->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_context_->setSizePolicy(kept);
    m_context_->hide();
    column->addWidget(m_context_);

    m_gridStack = new QStackedWidget(content);
    m_grid = new LucrareGridView(m_gridStack);
    m_rowsHold = new FormHold(this);
    m_rowsHold->addPart([grid = m_grid](bool held) { grid->holdEdits(held); });
    m_gridStack->addWidget(m_grid);
    QLabel *noColumns = plainLabel(QStringLiteral("Nicio coloană configurată."), m_gridStack, {},
                                   QStringLiteral("lucrareNoColumns"));
    noColumns->setAlignment(Qt::AlignCenter);
    setTextStyle(noColumns, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    m_gridStack->addWidget(noColumns);
    column->addWidget(m_gridStack, 1);
    m_stack->addWidget(content);

    root->addWidget(buildBar());

    connect(m_grid, &LucrareGridView::selectedRowChanged, this, &LucrareDetailScreen::onRowSelected);
    connect(m_grid, &LucrareGridView::invalidEnter, this, [this](const QModelIndex &index, const QString &message) {
        showCellMessage(index.row(), index.column(), message, 5000);
    });
    connect(m_grid, &LucrareGridView::invalidLeft, this, [this](const QModelIndex &index, const QString &message) {
        // It stays until "OK", which gives the cell the keyboard again.
        showCellMessage(index.row(), index.column(), message, 0);
    });
    connect(m_model, &LucrareTableModel::aboutToEdit, this, [this](int row, int column) {
        // Typing into a row not chosen yet chooses it: the save that starts
        // takes the rows as they were before the first letter (what the
        // selection left), and the word goes whole with the next save.
        if (row != m_grid->selectedRow() && column >= 0 && column < m_model->columnCount()
            && m_model->coloana(column).editor() == EditorColoana::text)
            m_rowsLeft = m_model->randuri();
    });
    connect(m_model, &LucrareTableModel::edited, this, [this](int row, int column) {
        // A corrected cell: its message has nothing more to say.
        if (m_cellMessage && m_cellMessageCell.isValid() && m_cellMessageCell.row() == row
            && m_cellMessageCell.column() == column
            && m_cellMessageCell.data(LucrareTableModel::ErrorRole).toString().isEmpty())
            m_cellMessage->close();
        // An edit belongs to its row: selecting it saves the row left.
        if (row != m_grid->selectedRow())
            m_grid->chooseRow(row);
        m_rowsLeft.reset();
        refreshBars();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LucrareDetailScreen::refreshBars);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &LucrareDetailScreen::refreshBars);

    load();
}

LucrareDetailScreen::~LucrareDetailScreen() = default;

SnackBar *LucrareDetailScreen::cellMessage() const
{
    return m_cellMessage;
}

QWidget *LucrareDetailScreen::buildBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("lucrareBar"));
    setSurface(bar, Surface{AppTheme::surface, {}, 0, 0});
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);
    m_add = lucrareButton(QStringLiteral("Adaug"), glyphs::kAdd, AppTheme::successDark, bar, QStringLiteral("lucrareAdd"));
    m_delete = lucrareButton(QStringLiteral("Șterg"), glyphs::kDelete, AppTheme::errorDark, bar,
                             QStringLiteral("lucrareDelete"));
    m_export = lucrareButton(QStringLiteral("Export XLS"), glyphs::kBook, AppTheme::successDark, bar,
                             QStringLiteral("lucrareExport"));
    m_save = new QPushButton(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 16), QStringLiteral("Salvare și Ieșire"), bar);
    m_save->setObjectName(QStringLiteral("lucrareSave"));
    m_saveBusy = new QWidget(bar);
    m_saveBusy->setObjectName(QStringLiteral("lucrareSaving"));
    // It takes the keyboard from "Salvare și Ieșire" while a save runs: a
    // second press lands here and does nothing, instead of passing on to
    // "Ieșire".
    m_saveBusy->setFocusPolicy(Qt::StrongFocus);
    m_saveBusy->setAccessibleName(QStringLiteral("Se salvează..."));
    auto *busyRow = new QHBoxLayout(m_saveBusy);
    busyRow->setContentsMargins(0, 0, 0, 0);
    busyRow->setSpacing(8);
    busyRow->addWidget(lucrareSpinner(m_saveBusy, QStringLiteral("Se salvează..."), 40));
    QLabel *busyText = plainLabel(QStringLiteral("Se salvează..."), m_saveBusy);
    setTextStyle(busyText, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    busyRow->addWidget(busyText);
    m_saveBusy->hide();
    m_exit = lucrareButton(m_readOnly ? QStringLiteral("Închide") : QStringLiteral("Ieșire"), glyphs::kCross,
                           AppTheme::errorDark, bar, QStringLiteral("lucrareExit"));
    // Told apart from the top bar's "Ieșire", which signs out.
    m_exit->setAccessibleDescription(m_readOnly ? QStringLiteral("Înapoi la lista lucrărilor")
                                                : QStringLiteral("Înapoi la lista lucrărilor, fără a salva"));
    row->addWidget(m_add);
    row->addWidget(m_delete);
    row->addWidget(m_export);
    row->addStretch(1);
    row->addWidget(m_saveBusy);
    row->addWidget(m_save);
    row->addWidget(m_exit);
    m_add->setVisible(!m_readOnly);
    m_delete->setVisible(!m_readOnly);
    m_save->setVisible(!m_readOnly);
    // One height whether "Salvare și Ieșire" or "Se salvează..." shows:
    // the grid above keeps its size while a save runs, so a save that
    // starts or ends lays out and paints again only the bar, never every
    // cell in sight.
    const QList<QWidget *> parts = m_readOnly ? QList<QWidget *>{m_export, m_exit}
                                              : QList<QWidget *>{m_add, m_delete, m_export, m_save, m_saveBusy, m_exit};
    int tallest = 0;
    for (QWidget *part : parts) {
        part->ensurePolished();
        tallest = std::max(tallest, part->sizeHint().height());
    }
    bar->setFixedHeight(tallest + row->contentsMargins().top() + row->contentsMargins().bottom());
    connect(m_add, &QPushButton::clicked, this, &LucrareDetailScreen::adaugaRand);
    connect(m_delete, &QPushButton::clicked, this, &LucrareDetailScreen::stergeRand);
    connect(m_export, &QPushButton::clicked, this, &LucrareDetailScreen::exportXls);
    connect(m_save, &QPushButton::clicked, this, &LucrareDetailScreen::salveazaSiIesi);
    connect(m_exit, &QPushButton::clicked, this, [this] { leave([this] { m_context.pop(); }); });
    return bar;
}

void LucrareDetailScreen::load()
{
    m_loading = true;
    m_loadError.clear();
    m_stack->setCurrentIndex(0);
    m_add->setEnabled(false);
    m_export->setEnabled(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    auto service = m_work->service<LucrariApiService>();
    m_work->run<LucrareDate>(
        service->incarcaLucrare(m_idLucrare), [this](LucrareDate date) { render(std::move(date)); },
        [this](const QString &text) { failLoad(text); });
}

void LucrareDetailScreen::render(LucrareDate date)
{
    m_model->setDate(std::move(date));
    m_grid->setGridModel(m_model);
    m_gridStack->setCurrentIndex(m_model->columnCount() > 0 ? 0 : 1);
    m_loading = false;
    m_stack->setCurrentIndex(2);
    m_export->setEnabled(true);
    m_save->setEnabled(true);
    refreshBars();
    Q_EMIT loaded();
}

void LucrareDetailScreen::failLoad(const QString &text)
{
    m_loading = false;
    m_loadError = text;
    m_failure->setText(text);
    m_stack->setCurrentIndex(1);
    showError(QStringLiteral("Eroare la încărcare"), text);
    Q_EMIT loaded();
}

QString LucrareDetailScreen::statusText() const
{
    return m_status->text();
}

QString LucrareDetailScreen::autoSaveNotice() const
{
    return m_notice->isVisibleTo(this) ? m_notice->whole() : QString();
}

QString LucrareDetailScreen::contextText() const
{
    if (!m_context_->isVisibleTo(this))
        return {};
    QStringList parts{m_contextBadge->text()};
    for (int i = 0; i < m_contextHeaders.size(); ++i)
        if (m_contextHeaders.at(i)->parentWidget()->isVisibleTo(this))
            parts << m_contextHeaders.at(i)->text() + QStringLiteral(": ") + m_contextValues.at(i)->text();
    return parts.join(QStringLiteral(" | "));
}

void LucrareDetailScreen::refreshBars()
{
    const int rows = m_model->rowCount();
    const int selected = m_grid->selectedRow();
    QString status = QString::number(rows) + QStringLiteral(" înregistrări");
    if (selected >= 0)
        status += QStringLiteral(" • Rândul %1 din %2 selectat").arg(selected + 1).arg(rows);
    m_status->setText(status);
    m_autoBusy->setVisible(m_autoSaving);
    // The reason ends its sentence once ("…serverului). Modificările…").
    const bool endsSentence = m_autoFailure.endsWith(QLatin1Char('.')) || m_autoFailure.endsWith(QLatin1Char('!'))
                              || m_autoFailure.endsWith(QLatin1Char('?')) || m_autoFailure.endsWith(QChar(0x2026));
    m_notice->setWhole(m_autoFailure.isEmpty()
                           ? QString()
                           : QStringLiteral("Salvarea automată nu a reușit: ") + m_autoFailure
                                 + (endsSentence ? QString() : QStringLiteral("."))
                                 + QStringLiteral(" Modificările rămân aici și se trimit la următoarea salvare."));
    m_notice->setVisible(!m_autoFailure.isEmpty());
    m_hintGap->setVisible(m_autoFailure.isEmpty());
    m_hint->setVisible(!m_readOnly && m_autoFailure.isEmpty());
    const bool busy = m_checking || m_saving || m_autoSaving;
    // While "Salvare și Ieșire" runs the rows stay as they were taken: the
    // cells, "Adaug" and "Șterg" take nothing until it fails.
    const bool held = m_checking || m_saving;
    // The one shown comes first and takes the keyboard from the other
    // before that one hides (a hidden control passes the keyboard on);
    // "Adaug" and "Șterg" held give it to "Se salvează..." too.
    QWidget *shown = busy ? m_saveBusy : static_cast<QWidget *>(m_save);
    QWidget *gone = busy ? static_cast<QWidget *>(m_save) : m_saveBusy;
    shown->setVisible(!m_readOnly);
    QWidget *focus = window()->focusWidget();
    if (!m_readOnly && (focus == gone || (held && (focus == m_add || focus == m_delete))))
        shown->setFocus(Qt::OtherFocusReason);
    gone->setVisible(false);
    if (held && !m_rowsHeld)
        m_rowsHeld = m_rowsHold->take();
    else if (!held)
        m_rowsHeld.reset();
    const bool editing = !m_loading && m_loadError.isEmpty() && !held;
    m_add->setEnabled(editing);
    m_delete->setEnabled(editing && selected >= 0 && selected < rows);

    const bool showContext = selected >= 0 && selected < rows && m_model->columnCount() > 0;
    m_context_->setVisible(showContext);
    if (showContext) {
        m_contextBadge->setText(QStringLiteral("Rând ") + QString::number(selected + 1));
        for (int i = 0; i < 2; ++i) {
            const bool has = i < m_model->columnCount();
            m_contextHeaders.at(i)->parentWidget()->setVisible(has);
            if (!has)
                continue;
            m_contextHeaders.at(i)->setText(m_model->coloana(i).header);
            const QString value = m_model->text(selected, i);
            m_contextValues.at(i)->setText(value.isEmpty() ? QStringLiteral("—") : value);
            setTextStyle(m_contextValues.at(i), AppTheme::fontCaption, QFont::Medium,
                         value.isEmpty() ? AppTheme::textSecondary : AppTheme::textPrimary);
        }
    }
}

void LucrareDetailScreen::onRowSelected(int row)
{
    if (row >= 0 && !m_quiet)
        autoSave();
    refreshBars();
}

void LucrareDetailScreen::adaugaRand()
{
    if (m_readOnly || m_loading || isSaving())
        return;
    m_quiet = true;
    const int row = m_model->adaugaRand();
    m_grid->focusRowColumn(row, 0);
    m_quiet = false;
    m_grid->scrollToBottom();
    refreshBars();
}

void LucrareDetailScreen::stergeRand()
{
    const int row = m_grid->selectedRow();
    if (m_readOnly || isSaving() || row < 0 || row >= m_model->rowCount())
        return;
    m_quiet = true;
    m_grid->setAutoEdit(false);
    m_model->stergeRand(row);
    if (m_model->rowCount() == 0)
        m_grid->setCurrentIndex(QModelIndex());
    else
        m_grid->chooseRow(std::min(row, m_model->rowCount() - 1));
    m_grid->setAutoEdit(true);
    m_quiet = false;
    m_grid->setFocus();
    refreshBars();
}

void LucrareDetailScreen::autoSave()
{
    if (m_readOnly || m_checking || m_saving || m_model->rowCount() == 0)
        return;
    // The rows as they are now (or as the selection left them, when a
    // letter typed chooses the row): shared, so taking them costs nothing
    // and later edits do not change what this save sends.
    std::optional<RanduriLucrare> left = std::exchange(m_rowsLeft, std::nullopt);
    enqueue(false, left ? std::move(*left) : m_model->randuri());
}

void LucrareDetailScreen::enqueue(bool saveAll, RanduriLucrare rows)
{
    m_queue->next = std::move(rows);
    m_queue->nextIsSaveAll = saveAll;
    // An earlier save's failure gives way to this save's own state ("Se
    // salvează..."): what it says comes with its answer.
    m_autoFailure.clear();
    if (saveAll)
        m_saving = true;
    else
        m_autoSaving = true;
    if (!m_queue->running)
        startDrain();
    refreshBars();
}

QCoro::Task<LucrareSaveOutcome> LucrareDetailScreen::drain(std::shared_ptr<LucrareSaveQueue> queue,
                                                           std::shared_ptr<LucrariApiService> service, int idLucrare)
{
    LucrareSaveOutcome outcome;
    while (queue->next) {
        RanduriLucrare rows = std::move(*queue->next);
        queue->next.reset();
        outcome.saveAll = queue->nextIsSaveAll;
        queue->nextIsSaveAll = false;
        try {
            co_await service->saveLucrareDate(idLucrare, std::move(rows));
            outcome.ok = true;
            outcome.error.clear();
        } catch (const HttpError &e) {
            outcome.ok = false;
            outcome.error = e.text();
            // Stopped by the program (it is closing): nothing more is sent.
            if (e.kind() == HttpError::Kind::Cancelled)
                queue->next.reset();
        } catch (...) {
            outcome.ok = false;
            outcome.error = currentExceptionText();
        }
    }
    queue->running = false;
    co_return outcome;
}

void LucrareDetailScreen::startDrain()
{
    m_queue->running = true;
    // A save the user started finishes even when the page closes meanwhile.
    m_work->run<LucrareSaveOutcome>(m_work->asWrite(drain(m_queue, m_work->writer<LucrariApiService>(), m_idLucrare)),
                                    [this](LucrareSaveOutcome outcome) { finishDrain(outcome); });
}

void LucrareDetailScreen::finishDrain(const LucrareSaveOutcome &outcome)
{
    if (m_queue->next && !m_queue->running) {
        startDrain();
        return;
    }
    m_autoSaving = false;
    const bool wasSaveAll = m_saving && outcome.saveAll;
    m_saving = false;
    if (outcome.ok)
        m_autoFailure.clear();
    else if (!outcome.saveAll)
        m_autoFailure = outcome.error;
    // A way out asked for during the check of "Salvare și Ieșire" waits for
    // that save.
    const std::function<void()> leaving = m_checking ? nullptr : std::exchange(m_leaveAfterSave, {});
    refreshBars();
    Q_EMIT savesSettled();
    if (outcome.ok) {
        // Where the user asked to go meanwhile, else where save-all goes:
        // never over rows changed since the save took them (they were not
        // sent), which stay on the page for the next save.
        if (leaving)
            leaving();
        else if (wasSaveAll && m_model->revision() == m_saveAllRevision)
            m_context.pop();
        return;
    }
    // The page stays with its edits, and says why it did not go.
    if (wasSaveAll || leaving)
        showError(QStringLiteral("Eroare la salvare"), outcome.error);
}

void LucrareDetailScreen::leave(std::function<void()> move)
{
    if (!m_checking && !m_saving && !m_autoSaving) {
        move();
        return;
    }
    m_leaveAfterSave = std::move(move);
}

void LucrareDetailScreen::salveazaSiIesi()
{
    if (m_loading || m_checking || m_saving)
        return;
    if (m_readOnly) {
        m_context.pop();
        return;
    }
    // The rows as they are at the press are checked on a worker, and sent
    // as they were checked; "Se salvează..." shows meanwhile and holds back
    // the automatic saves.
    RanduriLucrare rows = m_model->randuri();
    m_saveAllRevision = m_model->revision();
    m_checking = true;
    m_autoFailure.clear();
    refreshBars();
    RanduriLucrare checked = rows;
    m_work->run<QStringList>(
        verificaInFundal(std::move(checked)),
        [this, rows = std::move(rows)](const QStringList &errors) mutable {
            m_checking = false;
            if (errors.isEmpty()) {
                enqueue(true, std::move(rows));
                return;
            }
            m_leaveAfterSave = nullptr;
            refreshBars();
            showValidation(errors);
        },
        [this](const QString &text) {
            m_checking = false;
            m_leaveAfterSave = nullptr;
            refreshBars();
            showError(QStringLiteral("Eroare la salvare"), text);
        });
}

void LucrareDetailScreen::exportXls()
{
    if (m_loading || !m_loadError.isEmpty())
        return;
    Platform &platform = m_context.platform();
    const QString name = numeFisierExport(m_titlu, QDateTime::currentDateTime());
    const QString documents = platform.documentsDir();
    const QString suggested = !documents.isEmpty() && QDir(documents).exists() ? QDir(documents).filePath(name) : name;
    QString path = platform.saveFileDialog(this, QStringLiteral("Salvează fișierul Excel"), suggested,
                                           QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    if (!path.toLower().endsWith(QStringLiteral(".xlsx")))
        path += QStringLiteral(".xlsx");
    m_work->runBusy(
        LucrareExcelService::scrieInFundal(m_model->coloane(), m_model->texte(), path),
        [this, path] {
            m_work->run<OpenResult>(m_context.platform().openFile(path), [this, path](const OpenResult &opened) {
                if (!opened.ok)
                    SnackBar::warning(this, QStringLiteral("Fișier salvat: ") + path
                                                + QStringLiteral(", dar nu a putut fi deschis."));
            });
        },
        [this](const QString &text) { showError(QStringLiteral("Eroare export XLS"), text); });
}

void LucrareDetailScreen::showError(const QString &title, const QString &message)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("lucrareErrorDialog");
    options.title = title;
    options.glyph = glyphs::kError;
    options.glyphColor = AppTheme::error;
    options.cancelText = QStringLiteral("OK");
    options.cancelName = QStringLiteral("lucrareErrorOk");
    options.minimumWidth = 460;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setTextColor(dialog->titleLabel(), AppTheme::errorStrong);
    auto *text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("lucrareErrorText"));
    text->setReadOnly(true);
    text->setPlainText(message);
    text->setAccessibleName(QStringLiteral("Mesajul erorii"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(AppTheme::fontBody);
    text->setFont(mono);
    text->setMinimumHeight(90);
    text->setMaximumHeight(220);
    dialog->body()->addWidget(text);
    dialog->open();
}

void LucrareDetailScreen::showValidation(const QStringList &errors)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("lucrareValidationDialog");
    options.title = QStringLiteral("Date invalide — salvarea este blocată");
    options.glyph = glyphs::kError;
    options.glyphColor = AppTheme::warning;
    options.cancelText = QStringLiteral("Înțeles — corectez datele");
    options.cancelName = QStringLiteral("lucrareValidationOk");
    options.minimumWidth = 500;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setTextColor(dialog->titleLabel(), AppTheme::warningText);
    QLabel *count = plainLabel(QString::number(errors.size()) + QStringLiteral(" câmp(uri) de corectat:"), dialog, {},
                               QStringLiteral("lucrareValidationCount"));
    setTextStyle(count, AppTheme::fontBody, QFont::Bold);
    dialog->body()->addWidget(count);
    auto *list = new LucrareProblemLines(errors, dialog);
    list->setObjectName(QStringLiteral("lucrareValidationList"));
    list->setAccessibleName(QStringLiteral("Câmpuri de corectat"));
    list->setMinimumHeight(120);
    dialog->body()->addWidget(list);
    dialog->open();
}

void LucrareDetailScreen::showCellMessage(int row, int column, const QString &message, int durationMs)
{
    const QString header = column >= 0 && column < m_model->columnCount() ? m_model->coloana(column).header : QString();
    const QString text = QStringLiteral("Rând ") + QString::number(row + 1) + QStringLiteral(", „") + header
        + QStringLiteral("\": ") + message;
    const QPersistentModelIndex cell(m_model->index(row, column));
    SnackBar *bar = nullptr;
    if (durationMs > 0) {
        bar = SnackBar::show(this, text, AppTheme::errorStrong, durationMs);
        bar->closeWithPage(this);
    } else {
        bar = SnackBar::withAction(this, text, AppTheme::errorStrong, QStringLiteral("OK"),
                                   [grid = QPointer(m_grid), cell] {
                                       if (grid && cell.isValid())
                                           grid->focusCell(cell);
                                   });
        bar->actionButton()->setAccessibleDescription(QStringLiteral("Închide mesajul și revine în celulă (Esc)"));
    }
    // A white error icon before the text; the whole width of the page less
    // 20 pixels on each side, 70 pixels above its bottom (over the bar).
    bar->setLook({glyphs::kError, 20, 70, AppTheme::fontCaption});
    m_cellMessage = bar;
    m_cellMessageCell = cell;
}

} // namespace zentrix::lucrari
