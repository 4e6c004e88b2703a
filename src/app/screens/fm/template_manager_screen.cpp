#include "screens/fm/template_manager_screen.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "screens/fm/template_cards.h"
#include "screens/fm/template_editor_dialog.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/table_rows.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

QCoro::Task<QList<TemplateDisciplineSummary>> readList(std::shared_ptr<FmProviders> providers,
                                                       std::optional<NivelFM> filter)
{
    co_return co_await providers->fmTemplateListaProvider().read(filter);
}

QToolButton *templateToolButton(const QString &objectName, const QString &glyph, const QString &tip, QWidget *parent)
{
    return glyphToolButton(objectName, glyph, tip, AppTheme::primary, parent);
}

int filterKey(std::optional<NivelFM> filter)
{
    return filter ? int(*filter) : -1;
}

} // namespace

TemplateManagerScreen::TemplateManagerScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_providers(context.service<FmProviders>()), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("templateList"))), m_model(new TemplateListModel(this))
{
    setObjectName(QStringLiteral("templateManagerScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new ZentrixAppBar(context, QStringLiteral("Manager templates discipline"), this);
    column->addWidget(m_appBar);

    auto *toolbar = new QWidget(this);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(16, 12, 16, 8);
    row->addWidget(plainLabel(QStringLiteral("Nivel:"), toolbar, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong)));
    auto *group = new QButtonGroup(this);
    const QList<std::pair<QString, std::optional<NivelFM>>> chips{{QStringLiteral("Toate"), std::nullopt},
                                                                  {nivelLabel(NivelFM::primar), NivelFM::primar},
                                                                  {nivelLabel(NivelFM::gim), NivelFM::gim},
                                                                  {nivelLabel(NivelFM::lic), NivelFM::lic}};
    for (const auto &[label, level] : chips) {
        auto *chip = new QPushButton(label, toolbar);
        chip->setObjectName(QStringLiteral("filter_") + (level ? nivelName(*level) : QStringLiteral("toate")));
        chip->setCheckable(true);
        setChipLook(chip, ChipColors::filled(AppTheme::primary, 14));
        group->addButton(chip);
        row->addWidget(chip);
        m_chips.insert(filterKey(level), chip);
        const std::optional<NivelFM> value = level;
        onChosen(chip, this, [this, value] { setFilter(value); });
    }
    m_chips.value(-1)->setChecked(true);
    row->addStretch();
    QPushButton *add = makeFilledButton(QStringLiteral("Adaugă template"), toolbar, QStringLiteral("addTemplate"));
    connect(add, &QPushButton::clicked, this, &TemplateManagerScreen::adauga);
    QToolButton *help = templateToolButton(QStringLiteral("helpButton"), QStringLiteral("?"),
                                   QStringLiteral("Ghid: Cum funcționează templates"), toolbar);
    connect(help, &QToolButton::clicked, this,
            [this] { HelpDialog::showHelp(this, kHelpAsset, QStringLiteral("Ghid: Templates discipline")); });
    QToolButton *refresh = templateToolButton(QStringLiteral("refreshButton"), glyphs::kRefresh, QStringLiteral("Reîmprospătează"), toolbar);
    connect(refresh, &QToolButton::clicked, this, [this] { m_providers->fmTemplateListaProvider().invalidate(m_filter); });
    // F5 does the same.
    m_appBar->refreshOnF5([refresh] { refresh->click(); });
    row->addWidget(add);
    row->addWidget(help);
    row->addWidget(refresh);
    column->addWidget(toolbar);

    auto *delegate = new TemplateTableDelegate(m_list);
    m_list->setCards(m_model, delegate, true);
    m_list->setAccessibleName(QStringLiteral("Templates de discipline"));
    m_list->setEndMargins(0, 12);
    m_table = new TableFrame(m_list, delegate);
    m_table->setObjectName(QStringLiteral("templateTable"));
    m_body->setContent(m_table);
    // No template yet: a large grey icon above the words.
    m_body->setEmptyIcon(glyphs::kFolder, AppTheme::textMuted, 64);
    connect(m_body, &LoadStateView::retryRequested, this, &TemplateManagerScreen::reload);
    column->addWidget(m_body, 1);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == TemplateListModel::kEdit)
            editeaza(index.row());
        else if (action == TemplateListModel::kDuplicate)
            duplica(index.row());
        else if (action == TemplateListModel::kDelete)
            confirmaStergere(index.row());
    });
    reload();
}

TemplateManagerScreen::~TemplateManagerScreen() = default;

void TemplateManagerScreen::setFilter(std::optional<NivelFM> filter)
{
    if (QPushButton *chip = m_chips.value(filterKey(filter)))
        chip->setChecked(true);
    if (filter == m_filter)
        return;
    m_filter = filter;
    reload();
}

void TemplateManagerScreen::reload()
{
    m_listener = m_providers->fmTemplateListaProvider().listen(m_filter, [this] { reload(); });
    const QString hint = QStringLiteral("\nApasă „Adaugă template\" pentru a crea unul.\nSau apasă ? pentru ghid.");
    m_work->load<QList<TemplateDisciplineSummary>>(
        m_body, readList(m_providers, m_filter),
        [this](QList<TemplateDisciplineSummary> value) {
            m_model->setItems(value);
            return !value.isEmpty();
        },
        {.empty = (m_filter ? QStringLiteral("Niciun template pentru nivel ") + nivelLabel(*m_filter) + QLatin1Char('.')
                            : QStringLiteral("Nu ai creat încă niciun template."))
                      + hint,
         .failurePrefix = QStringLiteral("Eroare încărcare templates: ")});
}

void TemplateManagerScreen::invalidateLists()
{
    m_providers->fmTemplateListaProvider().invalidate(m_filter);
    m_providers->fmTemplateListaProvider().invalidate(std::nullopt);
}

void TemplateManagerScreen::openEditor(std::optional<TemplateDiscipline> tpl, std::optional<qint64> reloadTemplate)
{
    auto *dialog = new TemplateEditorDialog(m_context, std::move(tpl), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, reloadTemplate] {
        if (reloadTemplate)
            m_providers->fmTemplateObtineProvider().invalidate(*reloadTemplate);
        invalidateLists();
    });
    dialog->open();
}

void TemplateManagerScreen::adauga()
{
    openEditor(std::nullopt, std::nullopt);
}

void TemplateManagerScreen::editeaza(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const qint64 id = m_model->item(row).idTemplate;
    m_work->run<TemplateDiscipline>(
        m_providers->fmTemplateObtineProvider().read(id),
        [this, id](TemplateDiscipline tpl) { openEditor(std::move(tpl), id); },
        m_work->showFailure(QStringLiteral("Eroare încărcare template: "), {}, kSnackMs));
}

void TemplateManagerScreen::duplica(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const TemplateDisciplineSummary summary = m_model->item(row);
    m_work->run<TemplateDiscipline>(
        m_providers->fmTemplateObtineProvider().read(summary.idTemplate),
        [this](TemplateDiscipline tpl) { openEditor(tpl.copyWith(tpl.denumire + QStringLiteral(" (copie)")), std::nullopt); },
        m_work->showFailure(QStringLiteral("Eroare clonare: "), {}, kSnackMs));
}

void TemplateManagerScreen::confirmaStergere(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const TemplateDisciplineSummary summary = m_model->item(row);
    // A red warning in the title, the question, what deleting leaves alone
    // in small grey words, and a red "Șterge" with its icon.
    FormDialog::Options options;
    options.objectName = QStringLiteral("confirmDialog");
    options.title = QStringLiteral("Ștergere template");
    options.glyph = glyphs::kError;
    options.glyphColor = AppTheme::errorStrong;
    options.confirmText = QStringLiteral("Șterge");
    options.cancelText = QStringLiteral("Renunță");
    options.destructive = true;
    auto *confirm = new ConfirmDialog(
        options, QStringLiteral("Sigur ștergi template-ul „") + summary.denumire + QStringLiteral("\"?"), this);
    QLabel *note = plainLabel(QStringLiteral("Documentele deja create cu acest template NU sunt afectate.\n"
                                             "Doar nu vei mai putea folosi template-ul la elevi noi."),
                              confirm, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                              QStringLiteral("stergereNota"));
    note->setWordWrap(true);
    confirm->body()->addWidget(note);
    confirm->confirmButton()->setIcon(glyphIcon(glyphs::kDelete, AppTheme::onPrimary, 16));
    confirm->setWindowTitle(QStringLiteral("Ștergere template"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const qint64 id = summary.idTemplate;
    connect(confirm, &QDialog::accepted, this, [this, id] {
        PageWork::WriteTexts texts{QStringLiteral("Template șters"), QStringLiteral("Eroare ștergere: "), kSnackMs};
        texts.wholeFailures = {kStergereEsuata};
        m_work->write(m_work->writer<FmApiService>()->fmTemplateSterge(id), texts, [this] { invalidateLists(); });
    });
    confirm->open();
}

} // namespace zentrix::fm
