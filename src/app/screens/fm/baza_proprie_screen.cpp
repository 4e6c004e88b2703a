#include "screens/fm/baza_proprie_screen.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "core/platform.h"
#include "screens/fm/baza_proprie_cards.h"
#include "screens/fm/edit_elev_dialog.h"
#include "screens/fm/import_report_dialog.h"
#include "services/fm/fm_baza_import.h"
#include "services/office/xlsx_reader.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/pages/flow_layout.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/table_rows.h"
#include "widgets/controls/step_progress.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::fm {

namespace {

// The list read through the shared family.
QCoro::Task<BazaProprieListaPage> readPage(std::shared_ptr<FmProviders> providers, BazaProprieListaArgs args)
{
    co_return co_await providers->bazaProprieListaProvider().read(args);
}

QToolButton *toolButton(const QString &objectName, const QString &glyph, const QString &tip, QWidget *parent)
{
    return glyphToolButton(objectName, glyph, tip, AppTheme::primary, parent);
}

} // namespace

BazaProprieScreen::BazaProprieScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_providers(context.service<FmProviders>()), m_search(new QLineEdit(this)),
      m_import(makeFilledButton(QStringLiteral("Importă din Excel"), this, QStringLiteral("importButton"))),
      m_add(new QPushButton(QStringLiteral("Adaugă elev"), this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("bazaList"))), m_model(new BazaProprieListModel(this)),
      m_paging(new QWidget), m_pagingLabel(nullptr), m_previous(nullptr), m_next(nullptr)
{
    setObjectName(QStringLiteral("bazaProprieScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new ZentrixAppBar(context, QStringLiteral("Baza proprie de elevi"), this);
    column->addWidget(m_appBar);

    auto *toolbar = new QWidget(this);
    auto *flow = new FlowLayout(toolbar);
    flow->setContentsMargins(16, 12, 16, 8);
    m_search->setObjectName(QStringLiteral("bazaSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută nume, prenume, CNP…"));
    m_search->setAccessibleName(QStringLiteral("Caută nume, prenume, CNP"));
    QAction *searchIcon = m_search->addAction(glyphIcon(QStringLiteral("\u2315"), AppTheme::textSecondary, 18),
                                              QLineEdit::LeadingPosition);
    searchIcon->setText(QStringLiteral("Caută"));
    QAction *clear = m_search->addAction(glyphIcon(glyphs::kCross, AppTheme::textSecondary, 18), QLineEdit::TrailingPosition);
    clear->setText(QStringLiteral("Golește căutarea"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, clear, [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });
    // The field's icon buttons carry their actions' names.
    for (QToolButton *button : m_search->findChildren<QToolButton *>())
        if (button->defaultAction())
            button->setAccessibleName(button->defaultAction()->text());
    m_search->setMinimumWidth(320);
    connect(m_search, &QLineEdit::textChanged, this, &BazaProprieScreen::setQuery);
    connect(m_import, &QPushButton::clicked, this, &BazaProprieScreen::importDinExcel);
    m_add->setObjectName(QStringLiteral("addButton"));
    connect(m_add, &QPushButton::clicked, this, &BazaProprieScreen::addElev);
    QToolButton *help = toolButton(QStringLiteral("helpButton"), QStringLiteral("?"),
                                   QStringLiteral("Ghid: Baza proprie + format Excel"), toolbar);
    connect(help, &QToolButton::clicked, this,
            [this] { HelpDialog::showHelp(this, kHelpAsset, QStringLiteral("Ghid: Baza proprie elevi")); });
    QToolButton *refresh = toolButton(QStringLiteral("reloadButton"), glyphs::kRefresh, QStringLiteral("Reîncarcă"), toolbar);
    connect(refresh, &QToolButton::clicked, this, [this] { m_providers->bazaProprieListaProvider().invalidateAll(); });
    // F5 does the same.
    m_appBar->refreshOnF5([refresh] { refresh->click(); });
    flow->addWidget(m_search);
    flow->addWidget(m_import);
    flow->addWidget(m_add);
    flow->addWidget(help);
    flow->addWidget(refresh);
    column->addWidget(toolbar);

    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto *tableDelegate = new BazaProprieTableDelegate(m_list);
    m_tableDelegate = tableDelegate;
    m_cardDelegate = new BazaProprieCardDelegate(m_list);
    // Rows are measured again when the table and the cards swap.
    m_list->setCards(m_model, m_cardDelegate, false);
    m_list->setAccessibleName(QStringLiteral("Elevii din baza proprie"));
    m_table = new TableFrame(m_list, tableDelegate, content);
    m_table->setObjectName(QStringLiteral("bazaTable"));
    m_table->showTable(false);
    contentColumn->addWidget(m_table, 1);
    // Ctrl+C copies the current pupil's CNP.
    auto *copy = new QShortcut(QKeySequence::Copy, m_list);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        if (m_list->currentIndex().isValid())
            copyCnp(m_list->currentIndex().row());
    });
    auto *pagingRow = new QHBoxLayout(m_paging);
    pagingRow->setContentsMargins(16, 4, 16, 8);
    m_pagingLabel = plainLabel(QString(), m_paging, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong),
                               QStringLiteral("pagingLabel"));
    m_previous = toolButton(QStringLiteral("previousPage"), QStringLiteral("\u2039"), QStringLiteral("Pagina anterioară"), m_paging);
    m_next = toolButton(QStringLiteral("nextPage"), QStringLiteral("\u203A"), QStringLiteral("Pagina următoare"), m_paging);
    connect(m_previous, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
    pagingRow->addWidget(m_pagingLabel, 1);
    pagingRow->addWidget(m_previous);
    pagingRow->addWidget(m_next);
    contentColumn->addWidget(m_paging);
    m_body->setContent(content);
    connect(m_body, &LoadStateView::retryRequested, this, &BazaProprieScreen::reload);
    column->addWidget(m_body, 1);

    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == BazaProprieListModel::kEdit)
            editElev(index.row());
        else if (action == BazaProprieListModel::kDelete)
            deleteElev(index.row());
        else if (action == BazaProprieListModel::kCopyCnp)
            copyCnp(index.row());
    });
    updateMode();
    reload();
}

void BazaProprieScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateMode();
}

void BazaProprieScreen::updateMode()
{
    const bool table = width() >= kTableWidth;
    if (table == m_model->isTable() && m_list->itemDelegate() == (table ? static_cast<QObject *>(m_tableDelegate) : m_cardDelegate))
        return;
    m_model->setTable(table);
    m_list->setCards(m_model, table ? m_tableDelegate : m_cardDelegate, false);
    // The first row sits right under the heading.
    m_list->setEndMargins(table ? 0 : 12, 12);
    m_table->showTable(table);
}

bool BazaProprieScreen::showsTable() const
{
    return m_model->isTable();
}

void BazaProprieScreen::copyCnp(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString cnp = m_model->item(row).cnpText();
    QGuiApplication::clipboard()->setText(cnp);
    SnackBar::success(this, QStringLiteral("CNP copiat: ") + cnp);
}

BazaProprieScreen::~BazaProprieScreen() = default;

int BazaProprieScreen::pageCount(int total)
{
    return std::clamp((total + kPerPage - 1) / kPerPage, 1, 9999);
}

void BazaProprieScreen::setQuery(const QString &text)
{
    const QString query = text.trimmed();
    if (query == m_query)
        return;
    m_query = query;
    m_page = 1;
    reload();
}

void BazaProprieScreen::setPage(int page)
{
    if (page < 1 || page == m_page)
        return;
    m_page = page;
    reload();
}

void BazaProprieScreen::reload()
{
    const BazaProprieListaArgs args{m_page, m_query};
    // Listening keeps this page's member; an invalidation reloads it.
    m_listener = m_providers->bazaProprieListaProvider().listen(args, [this] { reload(); });
    m_work->load<BazaProprieListaPage>(
        m_body, readPage(m_providers, args), [this](BazaProprieListaPage value) { return render(value); },
        {.empty = m_query.isEmpty()
                      ? QStringLiteral("Nu există elevi în baza proprie\nImportă din Excel (raport SIIIR 400) sau adaugă manual.")
                      : QStringLiteral("Niciun elev găsit pentru „") + m_query + QLatin1Char('"'),
         .failurePrefix = QStringLiteral("Eroare încărcare: ")});
}

bool BazaProprieScreen::render(const BazaProprieListaPage &value)
{
    const int pages = pageCount(value.total);
    if (value.rows.isEmpty() && value.total > 0 && m_page > pages) {
        // A deletion emptied the last page: step back to the last one left.
        QMetaObject::invokeMethod(this, [this, pages] { setPage(pages); }, Qt::QueuedConnection);
        m_model->setItems({});
        return true;
    }
    m_model->setItems(value.rows);
    m_paging->setVisible(value.total > kPerPage);
    m_pagingLabel->setText(QStringLiteral("Total: %1 elevi  ·  pagina %2 din %3").arg(value.total).arg(m_page).arg(pages));
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pages);
    return !value.rows.isEmpty();
}

void BazaProprieScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_import->setEnabled(!busy);
    m_add->setEnabled(!busy);
    m_model->setBusy(busy);
}

void BazaProprieScreen::addElev()
{
    if (m_busy)
        return;
    auto *dialog = new EditElevDialog(m_context, std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        SnackBar::success(this, QStringLiteral("Elev adăugat în baza proprie"));
        m_providers->bazaProprieListaProvider().invalidateAll();
    });
    dialog->open();
}

void BazaProprieScreen::editElev(int row)
{
    if (m_busy || row < 0 || row >= m_model->rowCount())
        return;
    auto *dialog = new EditElevDialog(m_context, m_model->item(row), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        SnackBar::success(this, QStringLiteral("Elev actualizat"));
        m_providers->bazaProprieListaProvider().invalidateAll();
    });
    dialog->open();
}

void BazaProprieScreen::deleteElev(int row)
{
    if (m_busy || row < 0 || row >= m_model->rowCount())
        return;
    const BazaProprieElev elev = m_model->item(row);
    auto *confirm = new ConfirmDeleteDialog(
        QStringLiteral("Ștergi elevul „") + elev.numeComplet() + QStringLiteral("\" (CNP ") + elev.cnpText()
            + QStringLiteral(") din baza proprie?\n\nAcțiunea NU șterge documentele FM/AS deja generate pentru acest elev."),
        this);
    confirm->setWindowTitle(QStringLiteral("Confirmare ștergere"));
    confirm->titleLabel()->setText(QStringLiteral("Confirmare ștergere"));
    confirm->cancelButton()->setText(QStringLiteral("Renunță"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    connect(confirm, &QDialog::accepted, this, [this, elev] {
        setBusy(true);
        PageWork::WriteTexts texts{QStringLiteral("Elev șters: ") + elev.numeComplet(), QStringLiteral("Eroare ștergere: ")};
        texts.wholeFailures = {kStergereEsuata};
        m_work->write(
            m_work->writer<FmApiService>()->fmBazaSterge(elev.idBaza), texts,
            [this] {
                setBusy(false);
                m_providers->bazaProprieListaProvider().invalidateAll();
            },
            [this](const QString &) { setBusy(false); });
    });
    confirm->open();
}

void BazaProprieScreen::importDinExcel()
{
    if (m_busy)
        return;
    setBusy(true);
    const QString path = m_context.platform().openFileDialog(this, QStringLiteral("Alege raportul SIIIR (.xlsx)"),
                                                             m_context.platform().documentsDir(),
                                                             QStringLiteral("Registre Excel (*.xlsx)"));
    if (path.isEmpty()) {
        finishImport();
        return;
    }
    importFile(path);
}

void BazaProprieScreen::importFile(const QString &path)
{
    setBusy(true);
    // The report is read a slice at a time behind a progress dialog, so a
    // large one neither holds the window nor must be waited for. The
    // reading ends before its reader.
    struct Reading {
        std::unique_ptr<office::XlsxReader> reader;
        std::unique_ptr<office::SheetReading> sheet;
    };
    auto reading = std::make_shared<Reading>();
    try {
        office::XlsxLimits limits;
        limits.maxRows = kImportMaxRows;
        reading->reader = office::XlsxReader::fromFile(path, limits);
        if (reading->reader->sheetNames().isEmpty())
            throw MessageError(kImportGol);
        reading->sheet = reading->reader->readSheet(0);
    } catch (...) {
        m_work->showFailure(QStringLiteral("Eroare import: "))(currentExceptionText());
        finishImport();
        return;
    }
    auto *progress = new StepProgress(this, QStringLiteral("Se citește raportul Excel…"),
                                      [reading] { return reading->sheet->step(); },
                                      [reading] { return reading->sheet->percent(); });
    connect(progress, &StepProgress::finished, this, [this, reading] {
        BazaImportPlan plan;
        try {
            plan = planBazaImport(reading->sheet->take());
        } catch (...) {
            m_work->showFailure(QStringLiteral("Eroare import: "))(currentExceptionText());
            finishImport();
            return;
        }
        sendImport(plan);
    });
    connect(progress, &StepProgress::failed, this, [this](const QString &text) {
        m_work->showFailure(QStringLiteral("Eroare import: "))(text);
        finishImport();
    });
    connect(progress, &StepProgress::cancelled, this, &BazaProprieScreen::finishImport);
    progress->start();
}

void BazaProprieScreen::sendImport(const BazaImportPlan &plan)
{
    const QStringList eroriLocale = plan.eroriLocale;
    const auto report = [this, eroriLocale](const BazaImportResult &result) {
        m_providers->bazaProprieListaProvider().invalidateAll();
        auto *dialog = new ImportReportDialog(result, eroriLocale, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::finished, this, &BazaProprieScreen::finishImport);
        dialog->open();
    };
    if (plan.elevi.isEmpty()) {
        report(BazaImportResult{});
        return;
    }
    // The report dialog says how it went; a failed import its text.
    m_work->write<BazaImportResult>(
        m_work->writer<FmApiService>()->fmBazaImport(plan.elevi),
        PageWork::WriteTexts{.success = {}, .failurePrefix = QStringLiteral("Eroare import: ")},
        [report](const BazaImportResult &result) { report(result); }, [this](const QString &) { finishImport(); });
}

void BazaProprieScreen::finishImport()
{
    setBusy(false);
    Q_EMIT importEnded();
}

} // namespace zentrix::fm
