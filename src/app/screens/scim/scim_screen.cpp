#include "screens/scim/scim_screen.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "core/platform.h"
#include "screens/scim/scim_cards.h"
#include "screens/scim/scim_detaliu_dialog.h"
#include "services/scim/scim_api_service.h"
#include "services/scim/scim_ghid.h"
#include "services/scim/word_editor.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace zentrix::scim {

namespace {

const QString kScimNoActive = QStringLiteral("Nu există template-uri active în această categorie\n"
                                             "(versiunile arhivate sau în lucru sunt ascunse)");

// What opening a model came to.
struct ScimOpened {
    QString fileName;
    QString path;
    std::optional<QString> application;
};

QCoro::Task<ScimOpened> scimDownloadAndOpen(std::shared_ptr<ScimApiService> api, Platform &platform, int templateId)
{
    const ScimModelDocx model = co_await api->getScimTemplateDocx(templateId);
    QString name = model.fileName;
    name.remove(QStringLiteral(".docx"));
    const QString path = WordEditor::writeTempFile(platform, templateId, name, model.bytes);
    const std::optional<QString> application = co_await WordEditor::openBest(platform, path);
    co_return ScimOpened{model.fileName, path, application};
}

QFrame *scimBand(QWidget *parent, int horizontal, int vertical, QHBoxLayout **row)
{
    auto *band = new QFrame(parent);
    setSurface(band, {AppTheme::surface});
    *row = new QHBoxLayout(band);
    (*row)->setContentsMargins(horizontal, vertical, horizontal, vertical);
    return band;
}

} // namespace

ScimScreen::ScimScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("scimScreen"));
    m_work->setSearchDelay(kSearchDelayMs);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new ZentrixAppBar(context, QStringLiteral("Modul SCIM"), this));

    auto *catalogue = new QWidget(this);
    auto *column = new QVBoxLayout(catalogue);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Search field and guide.
    QHBoxLayout *searchRow = nullptr;
    column->addWidget(scimBand(catalogue, 12, 8, &searchRow));
    m_search = new QLineEdit(catalogue);
    m_search->setObjectName(QStringLiteral("scimCauta"));
    m_search->setPlaceholderText(QStringLiteral("Caută template (cod, denumire, descriere)…"));
    m_search->setAccessibleName(QStringLiteral("Caută template"));
    addFieldDecoration(m_search, glyphIcon(QStringLiteral("\u26B2"), AppTheme::textSecondary, 20),
                       QLineEdit::LeadingPosition, 20);
    m_clear = m_search->addAction(glyphIcon(glyphs::kCross, AppTheme::textSecondary, 18), QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("scimSterge"));
    m_clear->setText(QStringLiteral("Șterge căutarea"));
    m_clear->setToolTip(QStringLiteral("Șterge căutarea"));
    m_clear->setVisible(false);
    for (QToolButton *icon : m_search->findChildren<QToolButton *>())
        if (icon->defaultAction())
            icon->setAccessibleName(icon->defaultAction()->text());
    searchRow->addWidget(m_search, 1);
    searchRow->addSpacing(8);
    auto *ghid = new QPushButton(glyphIcon(QStringLiteral("\u00A7"), AppTheme::primary, 16), QStringLiteral("Ghid"),
                                 catalogue);
    ghid->setObjectName(QStringLiteral("scimGhid"));
    ghid->setToolTip(QStringLiteral("Ghid de utilizare SCIM"));
    setVariant(ghid, variant::kOutlined);
    searchRow->addWidget(ghid);
    column->addWidget(makeDivider(catalogue));
    connect(m_search, &QLineEdit::textChanged, this, &ScimScreen::onSearchEdited);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_work->cancelSearch(m_search);
        runSearch(m_search->text());
    });
    connect(m_clear, &QAction::triggered, this, &ScimScreen::clearSearch);
    connect(ghid, &QPushButton::clicked, this, &ScimScreen::deschideGhid);

    // The departments.
    m_compartimentBar = new QWidget(catalogue);
    auto *barColumn = new QVBoxLayout(m_compartimentBar);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(0);
    auto *chipScroll = new QScrollArea(m_compartimentBar);
    chipScroll->setObjectName(QStringLiteral("scimCompartimente"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setFixedHeight(58);
    m_chipRow = new QWidget;
    setSurface(m_chipRow, {AppTheme::surface});
    m_chipLayout = new QHBoxLayout(m_chipRow);
    m_chipLayout->setContentsMargins(12, 10, 12, 10);
    m_chipLayout->setSpacing(8);
    m_chipLayout->addStretch();
    chipScroll->setWidget(m_chipRow);
    barColumn->addWidget(chipScroll);
    barColumn->addWidget(makeDivider(m_compartimentBar));
    column->addWidget(m_compartimentBar);
    // One chip is chosen at a time; choosing the chosen one again (mouse,
    // keyboard or its accessible toggle) reloads its department.
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(false);
    connect(m_chips, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on || m_selectedCompartiment == std::optional<int>(id))
            selectCompartiment(id);
    });

    // Browse: categories | templates. Search: the results.
    m_modes = new QStackedWidget(catalogue);
    auto *browse = new QWidget(m_modes);
    auto *panes = new QHBoxLayout(browse);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);

    m_categoryModel = new ScimCategoriiModel(this);
    m_categoryList = new CardListView(QStringLiteral("scimCategorii"), browse);
    m_categoryList->setAccessibleName(QStringLiteral("Categorii"));
    m_categoryList->setCards(m_categoryModel, new ScimCategorieDelegate(m_categoryList), true);
    m_categoryList->setEndMargins(6, 6);
    m_categoryPane = new LoadStateView(browse);
    m_categoryPane->setObjectName(QStringLiteral("scimCategoriiPane"));
    m_categoryPane->setContent(m_categoryList);
    m_categoryPane->setFixedWidth(340);
    panes->addWidget(m_categoryPane);
    // A vertical rule (the divider look is a horizontal line).
    auto *split = new QFrame(browse);
    split->setFixedWidth(1);
    setSurface(split, {AppTheme::outline});
    panes->addWidget(split);

    m_templateModel = new ScimTemplateModel(false, this);
    m_templateList = new CardListView(QStringLiteral("scimTemplates"), browse);
    m_templateList->setAccessibleName(QStringLiteral("Template-uri"));
    m_templateList->setCards(m_templateModel, new ScimTemplateDelegate(m_templateList), false);
    m_templateList->setEndMargins(8, 8);
    m_templatePane = new LoadStateView(browse);
    m_templatePane->setObjectName(QStringLiteral("scimTemplatesPane"));
    m_templatePane->setContent(m_templateList);
    panes->addWidget(m_templatePane, 1);
    m_modes->addWidget(browse);

    m_resultModel = new ScimTemplateModel(true, this);
    m_resultList = new CardListView(QStringLiteral("scimRezultate"), m_modes);
    m_resultList->setAccessibleName(QStringLiteral("Rezultatele căutării"));
    m_resultList->setCards(m_resultModel, new ScimTemplateDelegate(m_resultList), false);
    m_resultList->setEndMargins(8, 8);
    m_resultPane = new LoadStateView(m_modes);
    m_resultPane->setObjectName(QStringLiteral("scimRezultatePane"));
    m_resultPane->setContent(m_resultList);
    m_modes->addWidget(m_resultPane);
    column->addWidget(m_modes, 1);

    for (CardListView *list : {m_templateList, m_resultList}) {
        connect(list, &CardListView::opened, this, [this](const QModelIndex &index) {
            showDetaliu(index.data(ScimTemplateModel::TemplateRole).toInt());
        });
        connect(list, &CardListView::actionTriggered, this,
                [this, list](const QModelIndex &index, const QString &action, const QPoint &) {
                    if (action != ScimTemplateModel::kOpenAction)
                        return;
                    const auto *model = static_cast<ScimTemplateModel *>(list->cardModel());
                    deschideInWord(model->item(index.row()));
                });
    }
    connect(m_categoryList, &CardListView::opened, this, [this](const QModelIndex &index) {
        selectCategorie(m_categoryModel->item(index.row()).id);
    });

    m_body = new LoadStateView(this);
    m_body->setObjectName(QStringLiteral("scimBody"));
    m_body->setErrorIcon(AppTheme::errorDark, 48);
    m_body->setContent(catalogue);
    root->addWidget(m_body, 1);
    connect(m_body, &LoadStateView::retryRequested, this, &ScimScreen::retry);

    refreshCategories();
    refreshTemplates();
    refreshResults();
    refreshMode();
    loadCompartimente();
}

void ScimScreen::showError(const QString &text)
{
    m_body->showError(text);
}

void ScimScreen::loadCompartimente()
{
    m_body->showLoading();
    m_work->latest<QList<ScimCompartiment>>(
        &m_compartimente, m_work->service<ScimApiService>()->getScimCompartimente(),
        [this](QList<ScimCompartiment> compartimente) {
            m_compartimente = std::move(compartimente);
            m_body->showContent();
            rebuildChips();
            if (!m_compartimente.isEmpty())
                selectCompartiment(m_compartimente.first().id);
        },
        [this](const QString &text) {
            m_failed.compartimente = true;
            showError(text);
        });
}

void ScimScreen::retry()
{
    const Failed failed = std::exchange(m_failed, Failed{});
    // The start load brings the first department and category back with
    // it; else the department or category that failed is read again.
    if (failed.compartimente) {
        loadCompartimente();
    } else {
        m_body->showContent();
        if (failed.compartiment)
            selectCompartiment(*failed.compartiment);
        else if (failed.categorie)
            selectCategorie(*failed.categorie);
    }
    // A search that failed is sent again, with its text: its results show,
    // never the last ones or none.
    if (failed.search)
        runSearch(*failed.search);
}

void ScimScreen::rebuildChips()
{
    for (QAbstractButton *chip : m_chips->buttons()) {
        m_chips->removeButton(chip);
        chip->deleteLater();
    }
    const QSignalBlocker block(m_chips);
    for (const ScimCompartiment &c : m_compartimente) {
        QPushButton *chip = filterChip(c.chipLabel(), QStringLiteral("scimCompartiment"), false,
                                       ChipColors::filled(AppTheme::primary, 16));
        chip->setParent(m_chipRow);
        chip->setAccessibleName(c.spokenLabel());
        chip->setIcon(glyphIcon(compartimentGlyph(c.icon), AppTheme::primary, AppTheme::onPrimary, 18));
        chip->setIconSize(QSize(18, 18));
        QFont font = chip->font();
        font.setWeight(QFont::DemiBold);
        chip->setFont(font);
        m_chips->addButton(chip, c.id);
        m_chipLayout->insertWidget(m_chipLayout->count() - 1, chip);
    }
    // The chips, made once the departments came, sit above the list: Tab
    // reaches them before it.
    if (const QList<QAbstractButton *> chips = m_chips->buttons(); !chips.isEmpty()) {
        QWidget::setTabOrder(chips.last(), m_categoryList);
        QWidget::setTabOrder(m_categoryList, m_templateList);
    }
}

void ScimScreen::selectCompartiment(int id)
{
    m_selectedCompartiment = id;
    m_selectedCategorie.reset();
    m_categorii.clear();
    m_templates.clear();
    m_templatesLoaded = false;
    m_work->dropLatest(&m_templates);
    {
        const QSignalBlocker block(m_chips);
        for (QAbstractButton *chip : m_chips->buttons())
            chip->setChecked(m_chips->id(chip) == id);
    }
    refreshCategories();
    refreshTemplates();
    m_work->latest<QList<ScimCategorie>>(
        &m_categorii, m_work->service<ScimApiService>()->getScimCategorii(id),
        [this](QList<ScimCategorie> categorii) {
            m_categorii = std::move(categorii);
            refreshCategories();
            for (const ScimCategorie &c : std::as_const(m_categorii))
                if (c.nrTemplate > 0) {
                    selectCategorie(c.id);
                    return;
                }
        },
        [this, id](const QString &text) {
            m_failed.compartiment = id;
            showError(text);
        });
}

void ScimScreen::selectCategorie(int id)
{
    m_selectedCategorie = id;
    m_templates.clear();
    m_templatesLoaded = false;
    m_categoryModel->setSelectedId(id);
    refreshTemplates();
    m_work->latest<QList<ScimTemplate>>(
        &m_templates, m_work->service<ScimApiService>()->getScimTemplateLista(id),
        [this](QList<ScimTemplate> templates) {
            m_templates = std::move(templates);
            m_templatesLoaded = true;
            refreshTemplates();
        },
        [this, id](const QString &text) {
            m_templatesLoaded = true;
            refreshTemplates();
            m_failed.categorie = id;
            showError(text);
        });
}

void ScimScreen::refreshCategories()
{
    m_categoryModel->setItems(m_categorii);
    m_categoryModel->setSelectedId(m_selectedCategorie);
    if (m_categorii.isEmpty())
        m_categoryPane->showEmpty(QStringLiteral("Selectează un compartiment"));
    else
        m_categoryPane->showContent();
}

void ScimScreen::refreshTemplates()
{
    QList<ScimTemplate> visible;
    for (const ScimTemplate &t : std::as_const(m_templates))
        if (t.isActive())
            visible << t;
    m_templateModel->setItems(visible);
    m_templateModel->setOpening(m_opening);
    if (!m_selectedCategorie)
        m_templatePane->showEmpty(QStringLiteral("Selectează o categorie din stânga"));
    else if (!m_templatesLoaded)
        m_templatePane->showLoading();
    else if (visible.isEmpty())
        m_templatePane->showEmpty(kScimNoActive);
    else
        m_templatePane->showContent();
}

void ScimScreen::refreshResults()
{
    QList<ScimTemplate> visible;
    for (const ScimTemplate &t : std::as_const(m_results))
        if (!t.necesitaRevizuire)
            visible << t;
    m_resultModel->setItems(visible);
    m_resultModel->setOpening(m_opening);
    if (m_searching)
        m_resultPane->showLoading();
    else if (visible.isEmpty())
        m_resultPane->showEmpty(QStringLiteral("Niciun template activ nu corespunde căutării \"") + m_search->text()
                                + QLatin1Char('"'));
    else
        m_resultPane->showContent();
}

void ScimScreen::refreshMode()
{
    m_compartimentBar->setVisible(!m_searchMode);
    m_modes->setCurrentIndex(m_searchMode ? 1 : 0);
}

void ScimScreen::onSearchEdited(const QString &text)
{
    m_clear->setVisible(!text.isEmpty());
    if (text.trimmed().size() >= 2) {
        // Only a text left unchanged for the whole wait is searched.
        m_work->debounce(m_search, [this, text] {
            if (m_search->text() == text)
                runSearch(text);
        });
    } else if (text.isEmpty()) {
        clearSearch();
    }
}

void ScimScreen::runSearch(const QString &text)
{
    const QString q = text.trimmed();
    if (q.size() < 2) {
        m_work->dropLatest(&m_results);
        m_searched.clear();
        m_searchMode = false;
        m_searching = false;
        m_results.clear();
        refreshResults();
        refreshMode();
        return;
    }
    // The same text as the search shown or under way is not sent again
    // (Return after the typing pause already searched it).
    if (m_searchMode && q == m_searched)
        return;
    m_searched = q;
    m_searchMode = true;
    m_searching = true;
    refreshResults();
    refreshMode();
    m_work->latest<QList<ScimTemplate>>(
        &m_results, m_work->service<ScimApiService>()->getScimTemplateSearch(q),
        [this](QList<ScimTemplate> results) {
            m_results = std::move(results);
            m_searching = false;
            refreshResults();
        },
        [this, q](const QString &text) {
            m_searching = false;
            m_searched.clear();
            refreshResults();
            m_failed.search = q;
            showError(text);
        });
}

void ScimScreen::clearSearch()
{
    m_work->cancelSearch(m_search);
    m_work->dropLatest(&m_results);
    if (!m_search->text().isEmpty()) {
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    m_clear->setVisible(false);
    m_searched.clear();
    m_searchMode = false;
    m_searching = false;
    m_results.clear();
    refreshResults();
    refreshMode();
}

void ScimScreen::showDetaliu(int templateId)
{
    m_work->runBusy<ScimTemplateDetaliu>(
        m_work->service<ScimApiService>()->getScimTemplateDetaliu(templateId),
        [this, templateId](ScimTemplateDetaliu detaliu) {
            auto *dialog = new ScimDetaliuDialog(detaliu, this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            ScimTemplate record;
            record.id = templateId;
            record.cod = detaliu.cod;
            record.denumire = detaliu.denumire;
            record.areDocx = detaliu.areDocx;
            record.status = detaliu.status;
            connect(dialog, &ScimDetaliuDialog::openRequested, this, [this, record] { deschideInWord(record); });
            // Centred over the window.
            const QWidget *shell = window();
            dialog->move(shell->mapToGlobal(shell->rect().center()) - dialog->rect().center());
            dialog->open();
        },
        m_work->showFailure());
}

void ScimScreen::setOpening(std::optional<int> templateId)
{
    m_opening = templateId;
    m_templateModel->setOpening(templateId);
    m_resultModel->setOpening(templateId);
}

void ScimScreen::deschideInWord(const ScimTemplate &t)
{
    setOpening(t.id);
    m_work->run<ScimOpened>(
        scimDownloadAndOpen(m_work->service<ScimApiService>(), m_context.platform(), t.id),
        [this](ScimOpened opened) {
            setOpening(std::nullopt);
            const QString where = QDir::toNativeSeparators(opened.path);
            if (opened.application) {
                // Edits saved there stay after the next sign-in: say where.
                SnackBar::show(this,
                               QStringLiteral("Deschis în ") + *opened.application + QStringLiteral(": ")
                                   + opened.fileName + QStringLiteral("\nFișierul se află în: ") + where,
                               SnackBar::neutral, 6000);
            } else {
                SnackBar::show(this,
                               QStringLiteral("Microsoft Word și LibreOffice nu sunt instalate. Fișierul a fost "
                                              "salvat la: ")
                                   + where,
                               SnackBar::neutral, 6000);
            }
        },
        m_work->showFailure(
            QStringLiteral("Eroare: "), [this](const QString &) { setOpening(std::nullopt); }, 0, AppTheme::errorDark));
}

void ScimScreen::deschideGhid()
{
    QString path;
    try {
        path = writeScimGhid(m_context.platform());
    } catch (...) {
        m_work->showFailure(QStringLiteral("Eroare la deschiderea ghidului: "))(currentExceptionText());
        return;
    }
    m_work->run<OpenResult>(m_context.platform().openFile(path), [this](const OpenResult &result) {
        if (!result.ok)
            SnackBar::error(this, QStringLiteral("Nu s-a putut deschide ghidul: ") + result.message);
    });
}

} // namespace zentrix::scim
