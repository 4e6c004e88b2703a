#include "screens/contracte/genereaza_document_screen.h"

#include "core/app_context.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/off_thread.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/tab_chain.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/controls/marked_note.h"
#include "widgets/controls/worker_progress.h"

#include <QDate>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::contracte {

namespace {

QString wizardSubtitle(const TemplatePersonal &t)
{
    if (t.estePartajat())
        return QStringLiteral("Partajat de ") + t.sursaDenumire.value_or(QStringLiteral("altă școală"));
    return t.descriere.value_or(QStringLiteral("Template propriu"));
}

QProgressBar *wizardBusyBar(QWidget *parent, const QString &name)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 6);
    bar->setAccessibleName(QStringLiteral("Se lucrează"));
    setBarColors(bar, AppTheme::indigoSurface, AppTheme::schoolAccount);
    bar->hide();
    return bar;
}

QLabel *wizardStepHeader(QWidget *parent, const QString &name)
{
    QLabel *label = plainLabel(QString(), parent);
    label->setObjectName(name);
    setTextStyle(label, AppTheme::fontHeading, QFont::Medium, AppTheme::textPrimary);
    return label;
}

// The line over the fields: how many of them the contract filled.
QString wizardCountText(int filled, int total)
{
    return QStringLiteral("%1 / %2 placeholdere pre-completate din contract + client. Completează manual cele rămase "
                          "goale dacă e cazul.")
        .arg(filled)
        .arg(total);
}

} // namespace

// The template cards of the first step: the chosen one highlighted (and
// read out as chosen), a shared template marked.
class WizardTemplatesModel : public TextCardsModel {
public:
    using TextCardsModel::TextCardsModel;

    // Whether the card at a row is a template another school shares.
    static constexpr int SharedRole = Qt::UserRole + 400;

    void setShared(QList<bool> shared) { m_shared = std::move(shared); }

protected:
    QVariant itemData(const TextCard &card, int row, int role) const override
    {
        if (role == SharedRole)
            return m_shared.value(row);
        if (role == Qt::AccessibleTextRole && row == selected())
            return TextCardsModel::itemData(card, row, role).toString() + QStringLiteral(", ales");
        return TextCardsModel::itemData(card, row, role);
    }

private:
    QList<bool> m_shared;
};

namespace {

constexpr int kWizardAvatar = 36;
constexpr int kWizardChosenSign = 20;

// A template card led by its round avatar: amber for a template another
// school shares, indigo for the unit's own. The chosen card ends with an
// indigo tick, so the choice shows by more than its pale fill.
class WizardTemplatesDelegate : public TextCardDelegate {
public:
    explicit WizardTemplatesDelegate(QObject *parent) : TextCardDelegate(false, parent) {}

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return std::max(TextCardDelegate::cardHeight(option, index), kWizardAvatar + 16);
    }

    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        const bool shared = index.data(WizardTemplatesModel::SharedRole).toBool();
        const QRect avatar(content.left() + 10, content.top() + (content.height() - kWizardAvatar) / 2, kWizardAvatar,
                           kWizardAvatar);
        card::paintBadge(painter, avatar, kWizardAvatar / 2.0, shared ? AppTheme::amberSurface : AppTheme::indigoSurface,
                         {}, option.font, {});
        const QColor ink = shared ? AppTheme::readable(AppTheme::amber, AppTheme::amberSurface, AppTheme::kIconContrast).ink
                                  : AppTheme::indigo;
        card::paintGlyph(painter, avatar, shared ? QStringLiteral("\U0001F3EB") : glyphs::kNotes, ink, 18);
        QRect texts = content.adjusted(kWizardAvatar + 14, 0, 0, 0);
        if (index.data(TextCardsModel::SelectedRole).toBool()) {
            const QRect sign(texts.right() - 10 - kWizardChosenSign,
                             texts.top() + (texts.height() - kWizardChosenSign) / 2, kWizardChosenSign,
                             kWizardChosenSign);
            card::paintGlyph(painter, sign, glyphs::kCheck,
                             AppTheme::readable(AppTheme::indigo, cardBackground(index), AppTheme::kIconContrast).ink,
                             kWizardChosenSign);
            // The texts (and a pill) end 8 pixels before the tick.
            texts.setRight(sign.left() + 2);
        }
        TextCardDelegate::paintCard(painter, texts, option, index);
    }
};

} // namespace

GenereazaDocumentScreen::GenereazaDocumentScreen(AppContext &context, const Contract &contract, QWidget *parent)
    : QWidget(parent), m_context(context), m_contract(contract), m_work(new PageWork(context, this)),
      m_view(new LoadStateView(this))
{
    setObjectName(QStringLiteral("genereazaDocumentScreen"));
    auto *bar = new PageBar(this);
    bar->setTitle(QStringLiteral("Generează document din template"));
    bar->setTint(AppTheme::schoolAccount, AppTheme::onPrimary);
    bar->setBackPops(context);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(8);

    // Step 1: the templates.
    m_header1 = wizardStepHeader(content, QStringLiteral("step1Header"));
    column->addWidget(m_header1);
    m_body1 = new QWidget(content);
    auto *body1 = new QVBoxLayout(m_body1);
    body1->setContentsMargins(28, 0, 0, 0);
    m_noTemplates = plainLabel(
        QStringLiteral("⚠ Nu ai template-uri de tip „contract\" în bibliotecă. Mergi la „Biblioteca mea\" și încarcă "
                       "unul .docx cu placeholdere {{...}}."),
        m_body1);
    m_noTemplates->setObjectName(QStringLiteral("faraTemplateuri"));
    m_noTemplates->setWordWrap(true);
    setSurface(m_noTemplates, Surface{AppTheme::warningSurface, {}, 8, 16, false, AppTheme::warningDeep});
    body1->addWidget(m_noTemplates);
    m_list = new CardListView(QStringLiteral("wizardTemplateList"), m_body1);
    m_model = new WizardTemplatesModel(this);
    m_list->setCards(m_model, new WizardTemplatesDelegate(m_list), false);
    m_list->setAccessibleName(QStringLiteral("Template-uri de contract"));
    // As tall as its cards: the control row follows right under them.
    m_list->setFitsRows(true);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { chooseTemplate(index.row()); });
    body1->addWidget(m_list);
    m_controls1 = new QWidget(m_body1);
    auto *controls1 = new QHBoxLayout(m_controls1);
    controls1->setContentsMargins(0, 8, 0, 0);
    m_continue = makeFilledButton(QStringLiteral("Continuă"), m_controls1, QStringLiteral("continuaButton"));
    connect(m_continue, &QPushButton::clicked, this, &GenereazaDocumentScreen::goToFields);
    controls1->addWidget(m_continue);
    m_busy1 = wizardBusyBar(m_controls1, QStringLiteral("busyStep1"));
    controls1->addWidget(m_busy1);
    controls1->addStretch();
    body1->addWidget(m_controls1);
    body1->addStretch(1);
    column->addWidget(m_body1, 1);

    // Step 2: the placeholders.
    m_header2 = wizardStepHeader(content, QStringLiteral("step2Header"));
    column->addWidget(m_header2);
    m_body2 = new QWidget(content);
    auto *body2 = new QVBoxLayout(m_body2);
    body2->setContentsMargins(28, 0, 0, 0);
    auto *scroll = new QScrollArea(m_body2);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *scrolled = new QWidget(scroll);
    m_fieldsColumn = new QVBoxLayout(scrolled);
    m_fieldsColumn->setContentsMargins(0, 0, 12, 0);
    m_fieldsColumn->addStretch();
    scroll->setWidget(scrolled);
    body2->addWidget(scroll, 1);
    m_controls2 = new QWidget(m_body2);
    auto *controls2 = new QHBoxLayout(m_controls2);
    controls2->setContentsMargins(0, 8, 0, 0);
    m_generate = makeFilledButton(QStringLiteral("Generează și salvează"), m_controls2, QStringLiteral("genereazaButton"));
    m_generate->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 18));
    connect(m_generate, &QPushButton::clicked, this, &GenereazaDocumentScreen::generate);
    controls2->addWidget(m_generate);
    controls2->addSpacing(12);
    m_back = makeTextButton(QStringLiteral("Înapoi"), m_controls2, QStringLiteral("inapoiButton"));
    connect(m_back, &QPushButton::clicked, this, &GenereazaDocumentScreen::goBack);
    controls2->addWidget(m_back);
    m_busy2 = wizardBusyBar(m_controls2, QStringLiteral("busyStep2"));
    controls2->addWidget(m_busy2);
    controls2->addStretch();
    body2->addWidget(m_controls2);
    column->addWidget(m_body2, 1);

    m_view->setContent(content);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(m_view, 1);
    showStep();
    load();
}

GenereazaDocumentScreen::~GenereazaDocumentScreen() = default;

void GenereazaDocumentScreen::load()
{
    m_loading = true;
    m_view->showLoading();
    m_work->run<ContractWizardData>(
        m_work->service<TemplateFillService>()->incarcaWizard(m_contract),
        [this](ContractWizardData data) {
            m_templates = std::move(data.templates);
            m_client = std::move(data.client);
            m_cadruEvaluat = std::move(data.cadruEvaluat);
            m_loading = false;
            showTemplates();
            m_view->showContent();
        },
        m_work->showFailure(QStringLiteral("Eroare: "), [this](const QString &) {
            m_loading = false;
            showTemplates();
            m_view->showContent();
        }));
}

void GenereazaDocumentScreen::showTemplates()
{
    QList<TextCard> cards;
    QList<bool> shared;
    for (const TemplatePersonal &t : std::as_const(m_templates)) {
        shared << t.estePartajat();
        TextCard card;
        card.title = t.denumire;
        card.line1 = wizardSubtitle(t);
        card.pill = t.estePartajat() ? QStringLiteral("Partajat") : QString();
        cards << card;
    }
    m_model->setShared(shared);
    m_model->setItems(cards);
    m_model->setSelected(-1);
    m_noTemplates->setVisible(m_templates.isEmpty());
    m_list->setVisible(!m_templates.isEmpty());
    showStep();
}

void GenereazaDocumentScreen::chooseTemplate(int row)
{
    if (m_busy || row < 0 || row >= m_templates.size())
        return;
    m_chosen = m_templates.at(row);
    m_model->setSelected(row);
    setBusy(true);
    const auto progress = std::make_shared<WorkProgress>();
    WorkerProgress::watch(this, TemplateFillService::kSeCiteste, progress);
    m_work->latest<DownloadedTemplate>(
        this, m_work->service<TemplateFillService>()->descarca(*m_chosen, progress),
        [this](DownloadedTemplate downloaded) { prepared(downloaded); },
        [this](const QString &text) { failedDownload(text); });
}

void GenereazaDocumentScreen::prepared(const DownloadedTemplate &downloaded)
{
    m_bytes = downloaded.bytes;
    m_placeholders = downloaded.placeholders;
    m_contexte = downloaded.contexte;
    m_preparedId = m_chosen ? std::optional<int>(m_chosen->id) : std::nullopt;
    buildFields();
    m_step = 1;
    setBusy(false);
}

void GenereazaDocumentScreen::failedDownload(const QString &text)
{
    // Nothing of a template that did not arrive stays chosen.
    SnackBar::error(this, text);
    m_chosen.reset();
    m_model->setSelected(-1);
    setBusy(false);
}

void GenereazaDocumentScreen::buildFields()
{
    // The fields are exactly the prepared template's: earlier ones go.
    if (m_fieldsHolder)
        m_fieldsHolder->deleteLater();
    m_fields.clear();
    m_icons.clear();
    m_count = nullptr;
    m_fieldsHolder = new QWidget(m_fieldsColumn->parentWidget());
    m_fieldsHolder->setObjectName(QStringLiteral("wizardFields"));
    auto *column = new QVBoxLayout(m_fieldsHolder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_fieldsColumn->insertWidget(0, m_fieldsHolder);

    if (m_placeholders.isEmpty()) {
        QLabel *none = plainLabel(QStringLiteral("✓ Template-ul nu conține placeholdere — îl poți genera direct."),
                                  m_fieldsHolder);
        none->setObjectName(QStringLiteral("faraPlaceholdere"));
        none->setWordWrap(true);
        setSurface(none, Surface{AppTheme::successSurface, {}, 8, 16, false, AppTheme::successDark});
        column->addWidget(none);
        return;
    }
    // The information sign drawn before the words, blue on the light blue
    // (deepened by the note until it reads).
    auto *note = new MarkedNote(glyphs::kInfo, wizardCountText(0, int(m_placeholders.size())),
                                {AppTheme::levelGimSurface, AppTheme::accentBlue, AppTheme::accentBlue},
                                QStringLiteral("wizardCount"), m_fieldsHolder);
    m_count = note->textLabel();
    setTextStyle(m_count, AppTheme::fontBody);
    column->addWidget(note);
    column->addSpacing(16);

    const QMap<QString, QString> automate =
        valoriContract(m_contract, m_client, m_cadruEvaluat, m_context.service<ContracteAdminService>()->abonat(),
                       QDate::currentDate());
    for (const QString &name : std::as_const(m_placeholders)) {
        const QString marker = QStringLiteral("{{") + name + QStringLiteral("}}");
        const QString hint = m_contexte.value(name).value(0);
        QLabel *label = plainLabel(marker, m_fieldsHolder);
        setTextStyle(label, AppTheme::fontCaption, QFont::Medium, AppTheme::textLabel);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel *icon = plainLabel(QString(), m_fieldsHolder);
        icon->setFixedSize(20, 20);
        auto *edit = new QLineEdit(automate.value(name), m_fieldsHolder);
        edit->setObjectName(QStringLiteral("camp_") + name);
        edit->setPlaceholderText(hint);
        label->setBuddy(edit);
        edit->setAccessibleName(marker);
        if (!hint.isEmpty())
            edit->setAccessibleDescription(hint);
        row->addWidget(icon);
        row->addWidget(edit, 1);
        column->addWidget(label);
        column->addLayout(row);
        if (!hint.isEmpty()) {
            QLabel *note = plainLabel(hint, m_fieldsHolder);
            note->setObjectName(QStringLiteral("nota_") + name);
            note->setWordWrap(true);
            setTextStyle(note, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
            note->setMaximumHeight(2 * note->fontMetrics().lineSpacing() + 2);
            note->setContentsMargins(28, 0, 0, 0);
            // The field reads it as its description: said once.
            setAccessibleHidden(note);
            column->addWidget(note);
        }
        column->addSpacing(12);
        m_fields.insert(name, edit);
        m_icons.insert(name, icon);
        connect(edit, &QLineEdit::textChanged, this, &GenereazaDocumentScreen::updateCount);
    }
    // The fields, made once the template was prepared, show above
    // "Generează și salvează": Tab reaches them before it.
    reachBefore(m_fieldsHolder, m_generate);
    updateCount();
}

void GenereazaDocumentScreen::updateCount()
{
    int filled = 0;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const bool has = !it.value()->text().isEmpty();
        filled += has ? 1 : 0;
        if (QLabel *icon = m_icons.value(it.key()))
            icon->setPixmap(glyphIcon(has ? glyphs::kCheck : glyphs::kNotes,
                                      has ? AppTheme::success : AppTheme::textMuted, 18)
                                .pixmap(18, 18));
    }
    if (m_count)
        m_count->setText(wizardCountText(filled, int(m_placeholders.size())));
}

void GenereazaDocumentScreen::goToFields()
{
    if (m_busy || !m_chosen || !m_preparedId || *m_preparedId != m_chosen->id)
        return;
    m_step = 1;
    showStep();
}

void GenereazaDocumentScreen::goBack()
{
    if (m_busy)
        return;
    m_step = 0;
    showStep();
}

void GenereazaDocumentScreen::generate()
{
    if (m_busy || !m_bytes || !m_chosen)
        return;
    setBusy(true);
    QHash<QString, QString> values;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        values.insert(it.key(), it.value()->text().trimmed());
    const DocumentMeuUpload document = documentDinContract(*m_chosen, m_contract, m_client, QByteArray());
    const auto progress = std::make_shared<WorkProgress>();
    WorkerProgress::watch(this, TemplateFillService::kSeCompleteaza, progress);
    // A failure shows its own text alone.
    m_work->write<GeneratedDocument>(
        m_work->writer<TemplateFillService>()->genereazaDinContract(*m_bytes, values, document, progress),
        PageWork::WriteTexts{kSalvat, QString()},
        [this](GeneratedDocument) {
            Q_EMIT saved();
            m_context.pop();
        },
        [this](const QString &) { setBusy(false); });
}

void GenereazaDocumentScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_list->setEnabled(!busy);
    showStep();
}

void GenereazaDocumentScreen::showStep()
{
    const bool first = m_step == 0;
    m_header1->setText(first ? QStringLiteral("① Alege template") : QStringLiteral("✓ Alege template"));
    m_header2->setText(QStringLiteral("② Completează placeholderele"));
    // The step marks are read as words: which step, and whether it is done.
    m_header1->setAccessibleName(QStringLiteral("Pasul 1: Alege template"));
    m_header1->setAccessibleDescription(first ? QStringLiteral("pasul curent") : QStringLiteral("pas încheiat"));
    m_header2->setAccessibleName(QStringLiteral("Pasul 2: Completează placeholderele"));
    m_header2->setAccessibleDescription(first ? QStringLiteral("pasul următor") : QStringLiteral("pasul curent"));
    setTextStyle(m_header2, AppTheme::fontHeading, first ? QFont::Normal : QFont::Medium,
                 first ? AppTheme::textLabel : AppTheme::textPrimary);
    m_body1->setVisible(first);
    m_body2->setVisible(!first);
    const bool ready = m_chosen && m_preparedId && *m_preparedId == m_chosen->id;
    m_continue->setVisible(!m_busy);
    m_continue->setEnabled(ready);
    m_busy1->setVisible(m_busy && first);
    m_generate->setVisible(!m_busy);
    m_back->setVisible(!m_busy);
    m_busy2->setVisible(m_busy && !first);
}

} // namespace zentrix::contracte
