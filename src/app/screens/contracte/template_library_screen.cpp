#include "screens/contracte/template_library_screen.h"

#include "widgets/accessible_marks.h"

#include "core/app_context.h"
#include "core/safe_file_name.h"
#include "models/contracte/record_labels.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/contracte/template_catalogue_cards.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/templates_service.h"
#include "services/documents/output_folder.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/catalogue_hues.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QString kLibraryAllChip = QStringLiteral("catalogueChip_toate");

// One line of the details: the caption in bold, then the value as it is.
QWidget *libraryDetailRow(const QString &caption, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(6);
    QLabel *label = plainLabel(caption + QStringLiteral(":"), row);
    setTextStyle(label, AppTheme::fontBodyLarge, QFont::Bold, AppTheme::textPrimary);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    markCaptionOfValue(label);
    QLabel *text = captionedValueLabel(caption, value, row);
    setTextStyle(text, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textPrimary);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(label, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    return row;
}

// Writes a downloaded file to the path the user chose, all or nothing; the
// path on success, otherwise empty with *error set.
QString libraryWriteChosen(const QString &chosen, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(chosen);
    const QString folder = info.absolutePath();
    const QString name = safeBaseName(info.fileName(), QStringLiteral("template"));
    if (!QFileInfo(folder).isDir()) {
        *error = QStringLiteral("Folderul ales nu există.");
        return {};
    }
    return writeDocument(folder, name, bytes, error);
}

} // namespace

TemplateLibraryScreen::TemplateLibraryScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("catalogueList"))), m_model(new TemplateCatalogueModel(this)),
      m_search(new QLineEdit(this)), m_chipScroll(new QScrollArea(this)), m_chipRow(new QWidget),
      m_chipLayout(new QHBoxLayout(m_chipRow)), m_chipGroup(new QButtonGroup(this)), m_fab(new FloatingButton({}, QStringLiteral("Gestionare"), this, 20))
{
    setObjectName(QStringLiteral("templateLibraryScreen"));
    m_chipGroup->setExclusive(false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(8);
    column->addWidget(buildNotice());

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    m_search->setObjectName(QStringLiteral("catalogueSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută în bibliotecă (denumire, tags, descriere)..."));
    m_search->setAccessibleName(QStringLiteral("Caută în bibliotecă"));
    addSearchIcon(m_search);
    // Typing only edits the text; Enter searches, and emptying the field
    // (its clear button) reads the whole catalogue again.
    connect(m_search, &QLineEdit::returnPressed, this, &TemplateLibraryScreen::load);
    QAction *clear = addFieldAction(m_search, glyphIcon(glyphs::kCross, AppTheme::textSecondary, 16),
                                    QLineEdit::TrailingPosition, QStringLiteral("Golește căutarea"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        if (text.isEmpty() && !m_lastSearch.isEmpty())
            load();
    });
    searchRow->addWidget(m_search, 1);
    auto *refresh = new QPushButton(this);
    refresh->setObjectName(QStringLiteral("catalogueRefresh"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::onPrimaryContainer, 20));
    refresh->setToolTip(QStringLiteral("Reîncarcă"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    setVariant(refresh, variant::kTonal);
    connect(refresh, &QPushButton::clicked, this, &TemplateLibraryScreen::load);
    searchRow->addWidget(refresh);
    m_refresh = refresh;
    column->addLayout(searchRow);

    m_chipLayout->setContentsMargins(0, 4, 0, 4);
    m_chipLayout->setSpacing(8);
    m_chipLayout->addStretch();
    m_chipScroll->setObjectName(QStringLiteral("catalogueChips"));
    m_chipScroll->setWidget(m_chipRow);
    m_chipScroll->setWidgetResizable(true);
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    m_chipScroll->setFixedHeight(44);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_chipScroll->hide();
    column->addWidget(m_chipScroll);
    column->addWidget(makeDivider(this));

    auto *delegate = new TemplateCatalogueDelegate(m_list);
    m_list->setCards(m_model, delegate, false);
    m_list->setEndMargins(8, 12);
    m_list->setAccessibleName(QStringLiteral("Template-uri"));
    m_body->setContent(m_list);
    m_body->setEmptyIcon(glyphs::kFolderOpen, AppTheme::textFaint, 64);
    connect(m_body, &LoadStateView::retryRequested, this, &TemplateLibraryScreen::load);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) {
        const int row = index.row();
        if (m_model->isSection(row)) {
            const QString categorie = index.data(TemplateCatalogueModel::CategorieRole).toString();
            m_model->setExpanded(categorie, !m_model->isExpanded(categorie));
            return;
        }
        if (const std::optional<TemplateGlobal> t = m_model->templateAt(row))
            showDetails(*t);
    });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        const std::optional<TemplateGlobal> t = m_model->templateAt(index.row());
        if (!t)
            return;
        if (action == TemplateCatalogueModel::kDownload)
            download(*t);
        else if (action == TemplateCatalogueModel::kAdd)
            addToLibrary(*t);
    });
    column->addWidget(m_body, 1);

    m_fab->setObjectName(QStringLiteral("catalogueAdmin"));
    m_fab->setIcon(glyphIcon(QStringLiteral("\u2699"), AppTheme::onPrimary, 20));
    setButtonFill(m_fab, AppTheme::deepPurple, 16);
    connect(m_fab, &QPushButton::clicked, this, &TemplateLibraryScreen::openAdmin);
    m_fab->hide();
    orderTabs();

    // A failed read keeps the catalogue read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    load();
}

TemplateLibraryScreen::~TemplateLibraryScreen() = default;

QWidget *TemplateLibraryScreen::buildNotice()
{
    auto *notice = new QWidget(this);
    notice->setObjectName(QStringLiteral("catalogueNotice"));
    setSurface(notice, Surface{AppTheme::indigoSurface, CatalogueHues::indigoBorder, 8, 12});
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto *icon = new QLabel(notice);
    icon->setPixmap(glyphIcon(glyphs::kInfo, AppTheme::indigo, 22).pixmap(22, 22));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel *heading = plainLabel(QStringLiteral("Bibliotecă globală de template-uri"), notice);
    setTextStyle(heading, AppTheme::fontBody, QFont::Bold, CatalogueHues::indigoDarkest);
    QLabel *text = plainLabel(
        QStringLiteral("Aici găsești toate modelele disponibile. Pentru a folosi unul, apasă pe „Adaugă în biblioteca "
                       "mea\" — îl găsești apoi în „Biblioteca mea\", unde poți să-l generezi cu antet, director și "
                       "secretar completate automat."),
        notice);
    text->setObjectName(QStringLiteral("catalogueNoticeText"));
    setTextStyle(text, AppTheme::fontCaption, QFont::Normal, AppTheme::textPrimary);
    text->setWordWrap(true);
    texts->addWidget(heading);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return notice;
}

void TemplateLibraryScreen::load()
{
    const std::optional<Abonat> unit = m_work->service<ContracteAdminService>()->abonat();
    const bool admin = unit && unit->isSuperadmin;
    m_fab->setVisible(admin);
    // Room under the last card for the floating button.
    m_list->setEndMargins(8, admin ? 72 : 12);
    placeFab();

    const QString text = m_search->text().trimmed();
    m_lastSearch = text;
    const std::optional<QString> query = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    m_work->load<QList<TemplateGlobal>>(
        m_body, m_work->service<TemplatesService>()->list(query),
        [this](QList<TemplateGlobal> templates) {
            m_all = std::move(templates);
            rebuildChips();
            render();
            return !m_all.isEmpty();
        },
        {QString(), QStringLiteral("Niciun template în bibliotecă")});
}

void TemplateLibraryScreen::setCategorie(std::optional<QString> categorie)
{
    m_categorie = std::move(categorie);
    for (QPushButton *chip : std::as_const(m_chips)) {
        const QSignalBlocker block(chip);
        const QString key = chip->property("categorie").toString();
        chip->setChecked(key.isEmpty() ? !m_categorie : (m_categorie && *m_categorie == key));
    }
    render();
}

void TemplateLibraryScreen::rebuildChips()
{
    for (QPushButton *chip : std::as_const(m_chips)) {
        m_chipGroup->removeButton(chip);
        m_chipLayout->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    const QList<QPair<QString, QString>> categories = catalogueChipCategories(m_all);
    m_chipScroll->setVisible(!m_all.isEmpty());
    QList<QPair<QString, QString>> entries{{QString(), QStringLiteral("Toate")}};
    entries << categories;
    for (const auto &[key, label] : entries) {
        const bool all = key.isEmpty();
        QPushButton *chip = filterChip(label, all ? kLibraryAllChip : QStringLiteral("catalogueChip_") + key,
                                       all ? !m_categorie : (m_categorie && *m_categorie == key));
        chip->setParent(m_chipRow);
        chip->setProperty("categorie", key);
        // One choice holds, kept so here rather than by an exclusive group
        // (the chosen category pressed again shows every one): the group,
        // joined before the chip shows, makes the chips one Tab stop,
        // entered on the choice, and the arrows choose as they move.
        m_chipGroup->addButton(chip);
        setAccessibleRadio(chip);
        m_chipLayout->insertWidget(m_chipLayout->count() - 1, chip);
        chip->show();
        m_chips << chip;
        onToggled(chip, this, [this, key = key](bool on) {
            if (key.isEmpty())
                setCategorie(std::nullopt); // "Toate" stays chosen when pressed again
            else if (on)
                setCategorie(key);
            else
                setCategorie(std::nullopt);
        });
    }
    // New chips join the end of the keyboard's order: back to their place.
    orderTabs();
}

void TemplateLibraryScreen::orderTabs()
{
    QList<QWidget *> chain{m_search, m_refresh};
    for (QPushButton *chip : std::as_const(m_chips))
        chain << chip;
    chain << m_list << m_fab;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
}

void TemplateLibraryScreen::render()
{
    m_model->setGroups(groupByCategorie(m_all, m_categorie));
}

void TemplateLibraryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void TemplateLibraryScreen::placeFab()
{
    m_fab->place();
}

QWidget *TemplateLibraryScreen::showDetails(const TemplateGlobal &t)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("templateDetailsDialog");
    options.title = t.denumire;
    options.glyph = categorieGlyph(t.categorie);
    options.glyphColor = categorieColor(t.categorie);
    options.cancelText = QStringLiteral("Închide");
    options.cancelName = QStringLiteral("closeButton");
    options.minimumWidth = 500;
    auto *dialog = new FormDialog(options, this);
    QVBoxLayout *body = dialog->body();
    body->addWidget(libraryDetailRow(QStringLiteral("Categorie"), t.categorieLabel(), dialog));
    body->addWidget(libraryDetailRow(QStringLiteral("Fișier"), t.fisierNume, dialog));
    body->addWidget(libraryDetailRow(QStringLiteral("Dimensiune"), formatFileSize(t.fisierDimensiune), dialog));
    if (const std::optional<QString> source = sursaOficiala(t))
        body->addWidget(libraryDetailRow(QStringLiteral("Sursă oficială"), *source, dialog));
    if (t.tags && !t.tags->isEmpty())
        body->addWidget(libraryDetailRow(QStringLiteral("Etichete"), *t.tags, dialog));
    body->addWidget(libraryDetailRow(QStringLiteral("Descărcări"), QString::number(t.downloads), dialog));
    if (t.descriere && !t.descriere->isEmpty()) {
        body->addSpacing(10);
        QLabel *caption = plainLabel(QStringLiteral("Descriere:"), dialog);
        setTextStyle(caption, AppTheme::fontBodyLarge, QFont::Bold, AppTheme::textPrimary);
        QLabel *text = plainLabel(*t.descriere, dialog);
        text->setObjectName(QStringLiteral("templateDescription"));
        setTextStyle(text, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textPrimary);
        text->setWordWrap(true);
        body->addWidget(caption);
        body->addWidget(text);
    }

    // "Descarcă" and, while the unit holds no copy, "Adaugă în biblioteca
    // mea" beside "Închide".
    auto *buttons = qobject_cast<QBoxLayout *>(dialog->layout()->itemAt(dialog->layout()->count() - 1)->layout());
    auto *downloadButton = new QPushButton(QStringLiteral("Descarcă"), dialog);
    downloadButton->setObjectName(QStringLiteral("detailsDownload"));
    downloadButton->setIcon(glyphIcon(QStringLiteral("\u2B07"), AppTheme::primary, 18));
    setVariant(downloadButton, variant::kOutlined);
    buttons->addWidget(downloadButton);
    connect(downloadButton, &QPushButton::clicked, this, [this, dialog, t] {
        dialog->reject();
        download(t);
    });
    if (!t.dejaClonat) {
        auto *add = new QPushButton(QStringLiteral("Adaugă în biblioteca mea"), dialog);
        add->setObjectName(QStringLiteral("detailsAdd"));
        add->setIcon(glyphIcon(QStringLiteral("\u2295"), AppTheme::primary, 18));
        setVariant(add, variant::kOutlined);
        buttons->addWidget(add);
        connect(add, &QPushButton::clicked, this, [this, dialog, t] {
            dialog->reject();
            addToLibrary(t);
        });
    }
    dialog->open();
    return dialog;
}

void TemplateLibraryScreen::download(const TemplateGlobal &t)
{
    SnackBar::show(this, QStringLiteral("Se descarcă..."), SnackBar::neutral, 1000);
    m_work->run<std::optional<QByteArray>>(
        m_work->service<TemplatesService>()->download(t.id),
        [this, t](std::optional<QByteArray> bytes) {
            if (!bytes) {
                SnackBar::error(this, QStringLiteral("Eroare la descărcare"));
                return;
            }
            saveDownloaded(t, *bytes);
        },
        m_work->showFailure(QStringLiteral("Eroare la descărcare: ")));
}

void TemplateLibraryScreen::saveDownloaded(const TemplateGlobal &t, const QByteArray &bytes)
{
    // The server's file name is only a suggestion, reduced to a safe base
    // name by the save dialog's helper.
    const std::optional<QString> chosen =
        FilePickerHelper::saveAs(m_context.platform(), this, t.fisierNume, QStringLiteral("Salvează template-ul"));
    if (!chosen)
        return;
    QString error;
    const QString path = libraryWriteChosen(*chosen, bytes, &error);
    if (path.isEmpty()) {
        m_work->showFailure(QStringLiteral("Eroare la salvarea fișierului: "))(
            error.isEmpty() ? QStringLiteral("fișierul nu a putut fi scris.") : error);
        return;
    }
    SnackBar::success(this, QStringLiteral("Salvat: ") + QFileInfo(path).fileName(), 2000);
}

void TemplateLibraryScreen::addToLibrary(const TemplateGlobal &t)
{
    m_work->write<Saved>(
        m_work->writer<TemplatesService>()->clone(t.id, QStringLiteral("Eroare")),
        PageWork::WriteTexts{QStringLiteral("Adăugat — vezi în \"Biblioteca mea\" și poți edita în Word"), QString(),
                             3000},
        [this](const Saved &) { load(); });
}

void TemplateLibraryScreen::openAdmin()
{
    auto *admin = new TemplateAdminScreen(m_context);
    // The catalogue reads again when the administration closes.
    connect(admin, &QObject::destroyed, this, &TemplateLibraryScreen::load);
    m_context.push(admin);
}

} // namespace zentrix::contracte
