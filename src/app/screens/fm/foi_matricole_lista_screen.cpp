#include "screens/fm/foi_matricole_lista_screen.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "core/route_args.h"
#include "screens/fm/adauga_document_dialog.h"
#include "screens/fm/date_unitate_dialog.h"
#include "screens/fm/foaie_matricola_print.h"
#include "screens/fm/foi_matricole_rows.h"
#include "screens/fm/template_cards.h"
#include "services/fm/fm_lista.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/pages/flow_layout.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::fm {

namespace {

constexpr int kSnackMs = 4000;

// A choice chip: filled with its colour and white text when chosen, its
// text in the colour otherwise (dark text for the level chips).
QPushButton *chip(const QString &text, const QString &objectName, const QColor &fill, const QColor &ink)
{
    ChipColors colors;
    colors.fill = fill;
    colors.ink = AppTheme::onPrimary;
    colors.idleInk = ink;
    QPushButton *b = filterChip(text, objectName, false, colors);
    b->setAccessibleName(text);
    return b;
}

QString emptyText(const FmListaState &state)
{
    if (!state.query.isEmpty())
        return QStringLiteral("Niciun document nu corespunde căutării.");
    QString text = QStringLiteral("Nu există documente pentru nivelul ") + nivelLabel(state.nivel).toLower()
                   + QStringLiteral(".\n\n");
    if (state.nivel == NivelFM::combinat)
        text += QStringLiteral("Aici apar elevii care au foaie matricolă (sau adeverință) ÎN AMBELE niveluri primar + "
                               "gimnazial. Pentru a apărea aici, creează documentul în taburile Primar și Gimnazial.");
    else
        text += QStringLiteral("Apasă „Adaugă document\" pentru a crea unul.");
    return text;
}

// The delete question: what is removed in cascade, and that it cannot be
// undone. A click outside does not close it.
ConfirmDialog *deleteDialog(const DocumentMaster &doc, QWidget *parent)
{
    const QString tip = doc.adeveMatrico.value_or(QStringLiteral("Document"));
    FormDialog::Options options;
    options.objectName = QStringLiteral("stergeDocumentDialog");
    options.title = QStringLiteral("Atenție — ștergere definitivă!");
    options.glyph = glyphs::kError;
    options.glyphColor = AppTheme::errorStrong;
    options.confirmText = QStringLiteral("Șterge ") + tip;
    options.cancelText = QStringLiteral("Renunță");
    options.destructive = true;
    options.minimumWidth = 480;
    auto *dialog = new ConfirmDialog(options, QStringLiteral("Sigur vrei să ștergi ") + tip + QStringLiteral(" pentru:"), parent);
    setTextColor(dialog->titleLabel(), AppTheme::errorStrong);
    QLabel *who = plainLabel(doc.numelePrenumele.value_or(QStringLiteral("-")) + QStringLiteral("\nCNP ")
                                 + QString::number(doc.cnp),
                             dialog, QString(), QStringLiteral("stergeElev"));
    QFont mono = who->font();
    mono.setFamilies({QStringLiteral("monospace")});
    mono.setStyleHint(QFont::Monospace);
    who->setFont(mono);
    setSurface(who, {AppTheme::surfaceMuted, {}, 6, 8});
    dialog->body()->addWidget(who);
    dialog->body()->addWidget(plainLabel(QStringLiteral("Vor fi șterse DEFINITIV (în cascadă):"), dialog,
                                         AppTheme::textStyle(AppTheme::fontBody, AppTheme::textPrimary, true)));
    for (const QString &line : {QStringLiteral("documentul din master (date generale, nume, părinți, mențiuni)"),
                                QStringLiteral("rândurile din situația școlară generală (a)"),
                                QStringLiteral("rândurile din situația școlară pe discipline (b) cu toate mediile")})
        dialog->body()->addWidget(plainLabel(QStringLiteral("\u2716  ") + line, dialog,
                                             AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong)));
    QLabel *warning = plainLabel(QStringLiteral("Operația NU poate fi anulată. Se va putea recrea documentul, dar mediile "
                                                "editate manual se pierd."),
                                 dialog, QString(), QStringLiteral("stergeAvertisment"));
    warning->setWordWrap(true);
    setSurface(warning, {AppTheme::errorSurface, AppTheme::error, 6, 8, false, AppTheme::errorDark});
    dialog->body()->addWidget(warning);
    dialog->confirmButton()->setIcon(glyphIcon(glyphs::kDelete, AppTheme::onPrimary, 16));
    return dialog;
}

} // namespace

FoiMatricoleListaScreen::FoiMatricoleListaScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("foiMatricoleListaScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new ZentrixAppBar(context, QStringLiteral("Foi matricole / Adeverințe de studii"), this);
    column->addWidget(m_appBar);

    // Levels.
    auto *levels = new QWidget(this);
    auto *levelRow = new QHBoxLayout(levels);
    levelRow->setContentsMargins(16, 12, 16, 4);
    auto *levelGroup = new QButtonGroup(this);
    for (NivelFM nivel : kToateNivelurile) {
        QPushButton *c = chip(nivelLabel(nivel), QStringLiteral("nivel_") + nivelName(nivel), AppTheme::primary,
                              AppTheme::textPrimary);
        levelGroup->addButton(c);
        levelRow->addWidget(c);
        m_levelChips.insert(int(nivel), c);
        onChosen(c, this, [this, nivel] {
            if (!m_state.selectNivel(nivel))
                return;
            // A search still waiting belongs to the level left.
            m_work->cancelSearch(m_search);
            incarca();
        });
    }
    levelRow->addStretch();
    column->addWidget(levels);

    // Types.
    auto *types = new QWidget(this);
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(16, 4, 16, 4);
    typeRow->addWidget(plainLabel(QStringLiteral("Tip:"), types, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong)));
    auto *typeGroup = new QButtonGroup(this);
    const QList<std::optional<QString>> tipuri{std::nullopt, kTipFoaie, kTipAdeverinta};
    for (int i = 0; i < tipuri.size(); ++i) {
        const std::optional<QString> tip = tipuri.at(i);
        const QColor color = tipLook(tip).filter;
        QPushButton *c = chip(tip.value_or(QStringLiteral("Toate")), QStringLiteral("tip_%1").arg(i), color, color);
        typeGroup->addButton(c);
        typeRow->addWidget(c);
        m_typeChips << c;
        onChosen(c, this, [this, tip] {
            if (m_state.selectTip(tip))
                incarca();
        });
    }
    typeRow->addStretch();
    column->addWidget(types);
    column->addWidget(buildToolbar());

    m_error = plainLabel(QString(), this, QString(), QStringLiteral("errorBanner"));
    m_error->setWordWrap(true);
    setSurface(m_error, {AppTheme::errorSurface, {}, 0, 8, false, AppTheme::errorDark});
    setTextStyle(m_error, AppTheme::fontBody);
    m_error->setVisible(false);
    setAccessibleAlert(m_error);
    column->addWidget(m_error);

    m_body = new LoadStateView(this);
    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 8, 0, 0);
    contentColumn->setSpacing(0);
    m_list = new CardListView(QStringLiteral("documentList"));
    m_list->setAccessibleName(QStringLiteral("Documentele nivelului"));
    m_model = new DocumentListModel(this);
    m_tableDelegate = new DocumentTableDelegate(m_list);
    m_cardDelegate = new DocumentCardDelegate(m_list);
    m_heading = new DocumentTableHeading(m_list, content);
    contentColumn->addWidget(m_heading);
    contentColumn->addWidget(m_list, 1);
    m_list->setCards(m_model, m_cardDelegate, false);
    m_list->setEndMargins(0, 12);
    // The list is laid out only once it shows: its own width decides
    // between the table and the cards.
    m_list->viewport()->installEventFilter(this);
    m_body->setContent(content);
    column->addWidget(m_body, 1);
    column->addWidget(buildPaging());
    // What a print says stays under the pages, over no card.
    m_messages = new QVBoxLayout;
    m_messages->setContentsMargins(16, 0, 16, 8);
    column->addLayout(m_messages);

    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { openEditor(index.row(), false); });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == DocumentListModel::kEdit)
            openEditor(index.row(), false);
        else if (action == DocumentListModel::kPdf)
            openEditor(index.row(), true);
        else if (action == DocumentListModel::kDelete)
            confirmaStergere(index.row());
        else if (action == DocumentListModel::kPdfCombinat)
            generarePdfCombinat(index.row());
    });
    connect(m_body, &LoadStateView::retryRequested, this, &FoiMatricoleListaScreen::incarca);
    updateMode();
    incarca();
}

void FoiMatricoleListaScreen::incarca()
{
    m_state.loading = true;
    m_state.error.reset();
    render();
    // When reads overlap (a level, a page, a search in quick succession)
    // only the newest one is shown: the rows always belong to the current
    // choices. A failed read keeps the last good rows under the error.
    m_work->latest<FmListaPage>(
        m_body, loadFmListaPage(m_work->service<FmApiService>(), m_state.nivel, m_state.page, m_state.query, m_state.tipFiltru),
        [this](FmListaPage page) {
            m_state.loading = false;
            m_state.rows = std::move(page.rows);
            m_state.total = page.total;
            m_model->setItems(m_state.rows);
            render();
            Q_EMIT loaded();
        },
        [this](const QString &text) {
            m_state.loading = false;
            m_state.error = text;
            render();
            Q_EMIT loaded();
        });
}

void FoiMatricoleListaScreen::cauta(const QString &text)
{
    m_work->debounce(m_search, [this, text] {
        m_state.search(text);
        incarca();
    });
}

void FoiMatricoleListaScreen::setPage(int page)
{
    if (m_state.selectPage(page))
        incarca();
}

FoiMatricoleListaScreen::~FoiMatricoleListaScreen() = default;

QWidget *FoiMatricoleListaScreen::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    auto *flow = new FlowLayout(toolbar);
    flow->setContentsMargins(16, 8, 16, 8);
    m_search = new QLineEdit(toolbar);
    m_search->setObjectName(QStringLiteral("documentSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută după nume, CNP sau nr. registru..."));
    m_search->setAccessibleName(QStringLiteral("Caută după nume, CNP sau nr. registru"));
    m_search->setMinimumWidth(340);
    QAction *searchIcon = m_search->addAction(glyphIcon(QStringLiteral("\u2315"), AppTheme::textSecondary, 18),
                                              QLineEdit::LeadingPosition);
    searchIcon->setText(QStringLiteral("Caută"));
    QAction *clear = m_search->addAction(glyphIcon(glyphs::kCross, AppTheme::textSecondary, 18), QLineEdit::TrailingPosition);
    clear->setText(QStringLiteral("Golește căutarea"));
    clear->setVisible(false);
    for (QToolButton *button : m_search->findChildren<QToolButton *>())
        if (button->defaultAction())
            button->setAccessibleName(button->defaultAction()->text());
    connect(clear, &QAction::triggered, this, [this] {
        m_search->clear();
        cauta(QString());
    });
    connect(m_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        cauta(text);
    });
    flow->addWidget(m_search);

    m_add = new QPushButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 18), QStringLiteral("Adaugă document"), toolbar);
    m_add->setObjectName(QStringLiteral("addDocument"));
    setVariant(m_add, variant::kSuccess);
    connect(m_add, &QPushButton::clicked, this, &FoiMatricoleListaScreen::adaugaDocument);
    flow->addWidget(m_add);

    QToolButton *unit = glyphToolButton(QStringLiteral("unitData"), glyphs::kInfo,
                                        QStringLiteral("Date unitate (director, secretar, antet, minister, CIF)"),
                                        AppTheme::primary, toolbar);
    connect(unit, &QToolButton::clicked, this, [this] {
        auto *dialog = new DateUnitateDialog(m_context, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    QToolButton *templates = glyphToolButton(
        QStringLiteral("templates"), glyphs::kList,
        QStringLiteral("Manager templates discipline (pentru școli fără catalog ZENTRIX)"), AppTheme::deepOrange, toolbar);
    connect(templates, &QToolButton::clicked, this, [this] {
        m_context.push(QStringLiteral("/foi-matricole/templates"));
    });
    QToolButton *baza = glyphToolButton(QStringLiteral("bazaProprie"), glyphs::kFolder,
                                        QStringLiteral("Baza proprie de elevi (import Excel SIIIR raport 400 — pentru "
                                                       "școli fără catalog ZENTRIX)"),
                                        AppTheme::schoolAccount, toolbar);
    connect(baza, &QToolButton::clicked, this, [this] {
        m_context.push(QStringLiteral("/foi-matricole/baza-proprie"));
    });
    QToolButton *help = glyphToolButton(QStringLiteral("help"), QStringLiteral("?"),
                                        QStringLiteral("Ghid: cum funcționează templates discipline"), AppTheme::primary,
                                        toolbar);
    connect(help, &QToolButton::clicked, this,
            [this] { HelpDialog::showHelp(this, kHelpAsset, QStringLiteral("Ghid: Templates discipline")); });
    QToolButton *refresh = glyphToolButton(QStringLiteral("refresh"), glyphs::kRefresh,
                                           QStringLiteral("Reîmprospătează"), AppTheme::primary, toolbar);
    connect(refresh, &QToolButton::clicked, this, &FoiMatricoleListaScreen::incarca);
    // F5 does the same.
    m_appBar->refreshOnF5([refresh] { refresh->click(); });
    for (QToolButton *b : {unit, templates, baza, help, refresh})
        flow->addWidget(b);
    return toolbar;
}

QWidget *FoiMatricoleListaScreen::buildPaging()
{
    m_paging = new QWidget(this);
    m_paging->setObjectName(QStringLiteral("paging"));
    auto *row = new QHBoxLayout(m_paging);
    row->setContentsMargins(16, 4, 16, 8);
    m_range = plainLabel(QString(), m_paging, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary),
                         QStringLiteral("rangeText"));
    row->addWidget(m_range);
    row->addStretch();
    const auto pageButton = [this](const char *name, const QString &glyph, const QString &tip) {
        return glyphToolButton(QString::fromLatin1(name), glyph, tip, AppTheme::primary, m_paging);
    };
    m_first = pageButton("firstPage", QStringLiteral("\u00AB"), QStringLiteral("Prima pagină"));
    m_previous = pageButton("previousPage", QStringLiteral("\u2039"), QStringLiteral("Pagina anterioară"));
    m_pageLabel = plainLabel(QString(), m_paging, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong),
                             QStringLiteral("pageText"));
    m_next = pageButton("nextPage", QStringLiteral("\u203A"), QStringLiteral("Pagina următoare"));
    m_last = pageButton("lastPage", QStringLiteral("\u00BB"), QStringLiteral("Ultima pagină"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_pageLabel, m_next, m_last})
        row->addWidget(w);
    connect(m_first, &QToolButton::clicked, this, [this] { setPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setPage(m_state.page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setPage(m_state.page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setPage(m_state.lastPage()); });
    return m_paging;
}

QString FoiMatricoleListaScreen::rangeText(int page, int rows, int total)
{
    const int first = (page - 1) * FmListaState::kPageSize + 1;
    const int last = std::clamp(first + rows - 1, 0, std::max(0, total));
    return QString::number(first) + QLatin1Char('-') + QString::number(last) + QStringLiteral(" din ")
           + QString::number(total);
}

void FoiMatricoleListaScreen::render()
{
    const FmListaState &s = m_state;
    if (QPushButton *c = m_levelChips.value(int(s.nivel)))
        c->setChecked(true);
    const int tipIndex = !s.tipFiltru ? 0 : (*s.tipFiltru == kTipFoaie ? 1 : 2);
    m_typeChips.at(tipIndex)->setChecked(true);
    m_add->setVisible(s.nivel != NivelFM::combinat);
    m_model->setNivel(s.nivel);
    m_heading->setButtons(s.nivel == NivelFM::combinat ? 1 : 3);
    updateMode();

    m_error->setVisible(s.error.has_value());
    m_error->setText(s.error.value_or(QString()));

    if (s.loading && s.rows.isEmpty())
        m_body->showLoading();
    else if (s.rows.isEmpty() && s.error)
        // Nothing was read: the banner says why, and no empty list says
        // there is nothing.
        m_body->showEmpty(QString());
    else if (s.rows.isEmpty())
        m_body->showEmpty(emptyText(s));
    else
        m_body->showContent();

    m_paging->setVisible(s.total > 0);
    const int pages = s.lastPage();
    m_range->setText(rangeText(s.page, int(s.rows.size()), s.total));
    m_pageLabel->setText(QStringLiteral("Pagina ") + QString::number(s.page) + QStringLiteral(" / ")
                         + QString::number(pages));
    m_first->setEnabled(s.page > 1);
    m_previous->setEnabled(s.page > 1);
    m_next->setEnabled(s.page < pages);
    m_last->setEnabled(s.page < pages);
}

bool FoiMatricoleListaScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &FoiMatricoleListaScreen::updateMode, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void FoiMatricoleListaScreen::updateMode()
{
    const int buttons = m_model->nivel() == NivelFM::combinat ? 1 : 3;
    const int available = m_list->viewport()->width() - 2 * DocumentColumns::kInset;
    const bool table = available >= DocumentColumns::minimumWidth(buttons);
    m_heading->setVisible(table);
    if (table == m_table && m_list->itemDelegate() == (table ? static_cast<QObject *>(m_tableDelegate) : m_cardDelegate))
        return;
    m_table = table;
    m_list->setCards(m_model, table ? static_cast<CardDelegate *>(m_tableDelegate) : m_cardDelegate, false);
    m_list->setEndMargins(0, 12);
}

void FoiMatricoleListaScreen::openEditor(int row, bool pdf)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->nivel() == NivelFM::combinat)
        return;
    QList<QPair<QString, QString>> query{{QStringLiteral("nivel"), nivelName(m_model->nivel())}};
    if (pdf)
        query.append(qMakePair(QStringLiteral("pdf"), QStringLiteral("1")));
    m_context.push(routeLocation(QStringLiteral("/foi-matricole/") + QString::number(m_model->item(row).id), query));
}

void FoiMatricoleListaScreen::adaugaDocument()
{
    const NivelFM nivel = m_state.nivel;
    if (nivel == NivelFM::combinat)
        return;
    auto *dialog = new AdaugaDocumentDialog(m_context, nivel, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &FoiMatricoleListaScreen::incarca);
    dialog->open();
}

void FoiMatricoleListaScreen::confirmaStergere(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->nivel() == NivelFM::combinat)
        return;
    const DocumentMaster doc = m_model->item(row);
    ConfirmDialog *dialog = deleteDialog(doc, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, doc] { sterge(doc); });
    dialog->open();
}

void FoiMatricoleListaScreen::sterge(const DocumentMaster &doc)
{
    PageWork::WriteTexts texts{QStringLiteral("Document șters"), QStringLiteral("Eroare ștergere: "), kSnackMs};
    texts.wholeFailures = {kStergereEsuata};
    m_work->write(m_work->writer<FmApiService>()->fmSterge(doc.id, nivelName(m_state.nivel)), texts,
                  [this] { incarca(); });
}

void FoiMatricoleListaScreen::generarePdfCombinat(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->nivel() != NivelFM::combinat)
        return;
    SnackBar::show(this, QStringLiteral("Se generează PDF combinat I-VIII..."), SnackBar::neutral, 2000);
    // Read, then its averages checked (the user may stop at the warning),
    // then written and opened.
    const auto failed = [this](const QString &text) {
        m_work->showFailure(QStringLiteral("Eroare PDF combinat: "), {}, kSnackMs)(text);
    };
    m_work->run<DocumentComplet>(
        m_work->service<FmApiService>()->fmObtineCombinat(m_model->item(row).cnp),
        [this, failed](DocumentComplet doc) {
            m_work->run<std::optional<FoaieMatricolaScrisa>>(
                tipareste(*m_work, std::move(doc), true),
                [this](std::optional<FoaieMatricolaScrisa> scrisa) {
                    if (scrisa)
                        aratDeschiderea(this, *scrisa, m_messages);
                },
                failed);
        },
        failed);
}

} // namespace zentrix::fm
