#include "screens/contracte/foloseste_template_flow.h"

#include "screens/contracte/client_card.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "services/off_thread.h"
#include "services/contracte/contract_files.h"
#include "services/platform/word_processor.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/tab_chain.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/controls/worker_progress.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::contracte {

namespace {

QString folosesteOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// "CNP 1850101…" or "CIF RO…", the function and the locality.
QString folosesteClientLine(const Client &c)
{
    QStringList parts;
    if (c.estePersoanaFizica() && !folosesteOr(c.cnp).isEmpty())
        parts << QStringLiteral("CNP ") + *c.cnp;
    if (!c.estePersoanaFizica() && !folosesteOr(c.cif).isEmpty())
        parts << QStringLiteral("CIF ") + *c.cif;
    for (const auto &part : {c.functie, c.localitate})
        if (!folosesteOr(part).isEmpty())
            parts << *part;
    return parts.join(QStringLiteral(" • "));
}

bool folosesteMatches(const Client &c, const QString &query)
{
    if (query.isEmpty())
        return true;
    return c.denumire.toLower().contains(query) || folosesteOr(c.cnp).contains(query)
           || folosesteOr(c.cif).contains(query) || folosesteOr(c.functie).toLower().contains(query);
}

QLabel *folosesteHeading(const QString &text, const QColor &color, QWidget *parent, const QString &name)
{
    QLabel *label = plainLabel(text, parent);
    label->setObjectName(name);
    setTextStyle(label, AppTheme::fontBody, QFont::Bold, color);
    return label;
}

QString folosesteShort(const QString &value)
{
    return value.size() > 60 ? value.left(60) + QStringLiteral("...") : value;
}

// The picker's rows: a client's card (its avatar, name and line), read as
// its name, its kind in words and its line.
class ClientPickerModel : public TextCardsModel {
public:
    using TextCardsModel::TextCardsModel;

protected:
    QVariant itemData(const TextCard &card, int row, int role) const override
    {
        switch (role) {
        case Qt::AccessibleTextRole: {
            QStringList parts{card.title, clientKindWords(card.badge == clientBadge(true))};
            if (!card.line1.isEmpty())
                parts << card.line1;
            return parts.join(QStringLiteral(", "));
        }
        case Qt::AccessibleDescriptionRole:
            return QString();
        default:
            return TextCardsModel::itemData(card, row, role);
        }
    }
};

} // namespace

// --- the client picker ------------------------------------------------------------------------

ClientPickerDialog::ClientPickerDialog(QList<Client> clients, QWidget *parent)
    : QDialog(parent), m_all(std::move(clients)), m_search(new QLineEdit(this)),
      m_list(new CardListView(QStringLiteral("clientPickerList"), this)), m_model(new ClientPickerModel(this)),
      m_empty(plainLabel(QString(), this))
{
    setObjectName(QStringLiteral("clientPickerDialog"));
    setWindowTitle(QStringLiteral("Selectează cadru / client"));
    setModal(true);
    resize(600, 560);
    std::stable_sort(m_all.begin(), m_all.end(), [](const Client &a, const Client &b) {
        if (a.estePersoanaFizica() != b.estePersoanaFizica())
            return a.estePersoanaFizica();
        return a.denumire < b.denumire;
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    QLabel *title = plainLabel(QStringLiteral("Selectează cadru / client"), this);
    setTextStyle(title, AppTheme::fontDialogTitle, QFont::Medium, AppTheme::textPrimary);
    column->addWidget(title);

    m_search->setObjectName(QStringLiteral("clientPickerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută (nume, CNP, CIF, funcție)..."));
    m_search->setAccessibleName(QStringLiteral("Caută client"));
    m_search->setClearButtonEnabled(true);
    addSearchIcon(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this] { filter(); });
    column->addWidget(m_search);

    int pf = 0;
    for (const Client &c : std::as_const(m_all))
        pf += c.estePersoanaFizica() ? 1 : 0;
    const int all = int(m_all.size());
    auto *chips = new QWidget(this);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 4, 0, 4);
    auto *group = new QButtonGroup(this);
    const QList<std::pair<Kind, QString>> kinds{{Kind::toate, QStringLiteral("Toate (%1)").arg(all)},
                                               {Kind::cadre, QStringLiteral("Cadre (%1)").arg(pf)},
                                               {Kind::firme, QStringLiteral("Firme (%1)").arg(all - pf)}};
    for (const auto &[kind, text] : kinds) {
        static const QStringList names{QStringLiteral("toate"), QStringLiteral("cadre"), QStringLiteral("firme")};
        QPushButton *chip = filterChip(text, QStringLiteral("clientPickerChip_") + names.at(int(kind)),
                                       kind == Kind::toate);
        chip->setParent(chips);
        group->addButton(chip);
        row->addWidget(chip);
        m_chips.insert(int(kind), chip);
        onChosen(chip, this, [this, kind = kind] {
            m_kind = kind;
            filter();
        });
    }
    row->addStretch();
    column->addWidget(chips);
    // The chips, made after the list, show above it: Tab reaches them
    // first.
    reachBefore(chips, m_list);

    m_list->setCards(m_model, new ClientCardDelegate(m_list), false);
    m_list->setAccessibleName(QStringLiteral("Clienți"));
    m_list->setMinimumHeight(300);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { choose(index.row()); });
    column->addWidget(m_list, 1);
    m_empty->setObjectName(QStringLiteral("clientPickerEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    setTextStyle(m_empty, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(m_empty, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *cancel = makeTextButton(QStringLiteral("Anulează"), this, QStringLiteral("clientPickerCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    keepButtonRowLast(this, {cancel});
    filter();
}

void ClientPickerDialog::setKind(Kind kind)
{
    if (QPushButton *chip = m_chips.value(int(kind)))
        chip->setChecked(true);
}

void ClientPickerDialog::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    m_chosen = m_shown.at(row);
    accept();
}

void ClientPickerDialog::filter()
{
    const QString raw = m_search->text().trimmed();
    const QString query = raw.toLower();
    m_shown.clear();
    QList<TextCard> cards;
    for (const Client &c : std::as_const(m_all)) {
        if ((m_kind == Kind::cadre && !c.estePersoanaFizica()) || (m_kind == Kind::firme && c.estePersoanaFizica()))
            continue;
        if (!folosesteMatches(c, query))
            continue;
        m_shown << c;
        TextCard card;
        card.title = c.denumire;
        card.badge = clientBadge(c.estePersoanaFizica());
        card.line1 = folosesteClientLine(c);
        cards << card;
    }
    m_model->setItems(cards);
    const bool none = m_shown.isEmpty();
    m_list->setVisible(!none);
    m_empty->setVisible(none);
    m_empty->setText(raw.isEmpty() ? QStringLiteral("Niciun client")
                                   : QStringLiteral("Niciun rezultat pentru „") + raw + QLatin1Char('"'));
}

// --- the generation dialog --------------------------------------------------------------------

GenereazaDinTemplateDialog::GenereazaDinTemplateDialog(AppContext &context, TemplateFill fill, QWidget *parent)
    : FormDialog(Options{QStringLiteral("genereazaDinTemplateDialog"),
                         QStringLiteral("Generează document din template"),
                         glyphs::kNotes,
                         AppTheme::indigo,
                         QStringLiteral("Generează"),
                         QStringLiteral("genereazaButton"),
                         QStringLiteral("Anulează"),
                         QStringLiteral("cancelButton"),
                         false,
                         620,
                         QString()},
                 parent),
      m_fill(std::move(fill))
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(480);
    auto *inner = new QWidget(scroll);
    inner->setMinimumWidth(560);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(6);

    QLabel *templateBox = plainLabel(QStringLiteral("Template: ") + m_fill.sablon.denumire, inner);
    templateBox->setObjectName(QStringLiteral("templateBox"));
    templateBox->setWordWrap(true);
    setSurface(templateBox, Surface{AppTheme::indigoSurface, {}, 8, 10, false, AppTheme::indigo});
    column->addWidget(templateBox);

    if (!m_fill.precompletate.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(folosesteHeading(
            QStringLiteral("Completate automat (%1)").arg(m_fill.precompletate.size()), AppTheme::successDark, inner,
            QStringLiteral("completateAutomatHeading")));
        QStringList lines;
        for (const auto &[name, value] : std::as_const(m_fill.precompletate))
            lines << QStringLiteral("• ") + prettyLabel(name) + QStringLiteral(": ") + folosesteShort(value);
        QLabel *box = plainLabel(lines.join(QLatin1Char('\n')), inner);
        box->setObjectName(QStringLiteral("completateAutomat"));
        box->setWordWrap(true);
        setSurface(box, Surface{AppTheme::successSurface, AppTheme::successBorder, 8, 10, false, AppTheme::textPrimary});
        column->addWidget(box);
    }

    if (m_fill.contractLike) {
        column->addSpacing(6);
        column->addWidget(folosesteHeading(QStringLiteral("Selectează cadru / client"), AppTheme::warningText, inner,
                                           QStringLiteral("clientHeading")));
        m_clientNote = plainLabel(
            QStringLiteral("Acest template e CONTRACT — selectează cadrul didactic (sau firma) pentru care îl "
                           "generezi. Datele lui se vor completa automat în câmpurile relevante."),
            inner);
        m_clientNote->setObjectName(QStringLiteral("clientNote"));
        m_clientNote->setWordWrap(true);
        column->addWidget(m_clientNote);
        m_clientBox = plainLabel(QString(), inner);
        m_clientBox->setObjectName(QStringLiteral("clientBox"));
        m_clientBox->setWordWrap(true);
        setSurface(m_clientBox, Surface{AppTheme::warningSurface, AppTheme::warning, 8, 10, false, AppTheme::textPrimary});
        column->addWidget(m_clientBox);
        m_clientButton = new QPushButton(inner);
        m_clientButton->setObjectName(QStringLiteral("clientButton"));
        setVariant(m_clientButton, variant::kOutlined);
        m_clientButton->setEnabled(!m_fill.clienti.isEmpty());
        connect(m_clientButton, &QPushButton::clicked, this, [this] { openClientPicker(); });
        auto *buttonRow = new QHBoxLayout;
        buttonRow->addWidget(m_clientButton);
        buttonRow->addStretch();
        column->addLayout(buttonRow);
        if (m_fill.clienti.isEmpty()) {
            QLabel *none = plainLabel(
                QStringLiteral("Nu ai niciun client în lista Clienți. Mergi la Clienți și folosește „Refresh PF din "
                               "ZENTRIX3\" pentru cadre."),
                inner);
            none->setObjectName(QStringLiteral("clientNone"));
            none->setWordWrap(true);
            QFont italic = none->font();
            italic.setItalic(true);
            none->setFont(italic);
            setTextStyle(none, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
            column->addWidget(none);
        }
        showClient();
    }

    if (!m_fill.deCompletat.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(folosesteHeading(QStringLiteral("De completat (%1)").arg(m_fill.deCompletat.size()),
                                           AppTheme::warningText, inner, QStringLiteral("deCompletatHeading")));
        for (const QString &name : std::as_const(m_fill.deCompletat)) {
            auto *edit = new QLineEdit(inner);
            edit->setObjectName(QStringLiteral("camp_") + name);
            edit->setPlaceholderText(QStringLiteral("{{") + name + QStringLiteral("}}"));
            QLabel *label = plainLabel(prettyLabel(name), inner);
            setTextStyle(label, AppTheme::fontCaption, QFont::Normal, AppTheme::textLabel);
            label->setBuddy(edit);
            edit->setAccessibleName(prettyLabel(name));
            column->addWidget(label);
            column->addWidget(edit);
            m_fields.insert(name, edit);
        }
    }

    column->addSpacing(10);
    column->addWidget(folosesteHeading(QStringLiteral("Metadata document"), AppTheme::textPrimary, inner,
                                       QStringLiteral("metadataHeading")));
    m_title = new QLineEdit(m_fill.sablon.denumire, inner);
    m_title->setObjectName(QStringLiteral("titluDocument"));
    QLabel *titleLabel = plainLabel(QStringLiteral("Titlu document *"), inner);
    titleLabel->setBuddy(m_title);
    m_title->setAccessibleName(titleLabel->text());
    column->addWidget(titleLabel);
    column->addWidget(m_title);
    QLabel *info = plainLabel(
        QStringLiteral("Titlul e folosit DOAR pentru identificarea documentului în lista ta — NU apare pe hârtie. "
                       "Alege un titlu diferit care te ajută să-l recunoști ulterior (ex: „Adresă Dobrescu Andrei VII "
                       "A\", „CIM Vlaicu Elena 2026\")."),
        inner);
    info->setObjectName(QStringLiteral("titluInfo"));
    info->setWordWrap(true);
    QFont italic = info->font();
    italic.setItalic(true);
    info->setFont(italic);
    setTextStyle(info, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(info);

    m_date = new DateBox(QStringLiteral("dataDocument"), QString(), QDate(2020, 1, 1), QDate(2100, 1, 1), inner);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setDate(QDate::currentDate());
    m_date->setFixedWidth(170);
    QLabel *dateLabel = plainLabel(QStringLiteral("Data document"), inner);
    dateLabel->setBuddy(m_date);
    m_date->setAccessibleName(dateLabel->text());
    column->addWidget(dateLabel);
    column->addWidget(m_date);

    m_notes = new QPlainTextEdit(inner);
    m_notes->setObjectName(QStringLiteral("observatiiDocument"));
    m_notes->setTabChangesFocus(true);
    m_notes->setFixedHeight(2 * m_notes->fontMetrics().lineSpacing() + 18);
    QLabel *notesLabel = plainLabel(QStringLiteral("Observații"), inner);
    notesLabel->setBuddy(m_notes);
    m_notes->setAccessibleName(notesLabel->text());
    column->addWidget(notesLabel);
    column->addWidget(m_notes);
    column->addStretch();
    scroll->setWidget(inner);
    body()->addWidget(scroll);

    setCheck([this]() -> QString {
        return m_title->text().trimmed().isEmpty() ? kTitluObligatoriu : QString();
    });
    setSubmit<GeneratedDocument>(
        context,
        [this](PageWork &work) {
            const QList<PlaceholderValue> fields = typed();
            const QHash<QString, QString> values = valoriFinale(m_fill.precompletate, fields);
            const DocumentMeuUpload document = documentDinTemplate(m_fill.sablon, m_title->text(), QByteArray(),
                                                                   m_date->date().value_or(QDate::currentDate()),
                                                                   m_notes->toPlainText(), fields);
            const auto progress = std::make_shared<WorkProgress>();
            WorkerProgress::watch(this, TemplateFillService::kSeCompleteaza, progress);
            return work.writer<TemplateFillService>()->genereaza(m_fill.bytes, values, document, progress);
        },
        [this](GeneratedDocument document) { Q_EMIT generated(document); });
}

QList<PlaceholderValue> GenereazaDinTemplateDialog::typed() const
{
    QList<PlaceholderValue> out;
    for (const QString &name : m_fill.deCompletat)
        out << PlaceholderValue{name, m_fields.value(name)->text()};
    return out;
}

void GenereazaDinTemplateDialog::setClient(const Client &client)
{
    m_client = client;
    const QMap<QString, QString> values = mapareClient(client);
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!it.value().isEmpty())
            if (QLineEdit *edit = m_fields.value(it.key()))
                edit->setText(it.value());
    showClient();
}

ClientPickerDialog *GenereazaDinTemplateDialog::openClientPicker()
{
    auto *picker = new ClientPickerDialog(m_fill.clienti, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
        if (const std::optional<Client> chosen = picker->chosen())
            setClient(*chosen);
    });
    picker->open();
    return picker;
}

void GenereazaDinTemplateDialog::showClient()
{
    if (!m_clientButton)
        return;
    m_clientNote->setVisible(!m_client);
    m_clientBox->setVisible(m_client.has_value());
    m_clientButton->setText(m_client ? QStringLiteral("Schimbă selecția") : QStringLiteral("Selectează din lista Clienți"));
    if (!m_client)
        return;
    const Client &c = *m_client;
    QString text = (c.estePersoanaFizica() ? QStringLiteral("👤 ") : QStringLiteral("🏢 ")) + c.denumire;
    if (c.estePersoanaFizica() && !folosesteOr(c.cnp).isEmpty())
        text += QStringLiteral("\nCNP: ") + *c.cnp;
    if (!c.estePersoanaFizica() && !folosesteOr(c.cif).isEmpty())
        text += QStringLiteral("\nCIF: ") + *c.cif;
    m_clientBox->setText(text);
}

// --- the flow ---------------------------------------------------------------------------------

FolosesteTemplateFlow::FolosesteTemplateFlow(AppContext &context, TemplatePersonal sablon, QWidget *screen)
    : QObject(screen), m_context(context), m_sablon(std::move(sablon)), m_screen(screen),
      m_work(new PageWork(context, screen))
{
    m_work->setParent(this);
}

void FolosesteTemplateFlow::start()
{
    m_work->flow(run());
}

QCoro::Task<> FolosesteTemplateFlow::run()
{
    std::optional<TemplateFill> fill;
    const auto progress = std::make_shared<WorkProgress>();
    WorkerProgress::watch(m_screen, TemplateFillService::kSeCiteste, progress);
    const QDate today = QDate::currentDate();
    try {
        QCoro::Task<TemplateFill> reading =
            m_work->service<TemplateFillService>()->pregateste(m_sablon, today, progress);
        fill.emplace(co_await m_work->stepBusy(std::move(reading)));
    } catch (const PageClosed &) {
        throw;
    } catch (...) {
        SnackBar::error(m_screen, currentExceptionText());
        finish();
        co_return;
    }
    m_dialog = new GenereazaDinTemplateDialog(m_context, std::move(*fill), m_screen);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto generated = std::make_shared<std::optional<GeneratedDocument>>();
    connect(m_dialog, &GenereazaDinTemplateDialog::generated, this,
            [generated](const GeneratedDocument &document) { *generated = document; });
    co_await m_work->ask(m_dialog);
    if (!*generated) {
        finish();
        co_return;
    }
    co_await openCreatedDocument(std::move(**generated));
}

QCoro::Task<> FolosesteTemplateFlow::openCreatedDocument(GeneratedDocument document)
{
    // The copy is only opened: nothing watches it or sends it back; the
    // stored document is edited from "Documentele mele".
    OpenOutcome outcome;
    try {
        // The copy stays locked while the program runs: the word processor
        // may show it as long.
        QCoro::Task<OpenOutcome> opening = TemplateFillService::deschideCopie(m_context.platform(), document, &m_context);
        outcome = co_await m_work->step(std::move(opening));
    } catch (const PageClosed &) {
        throw;
    } catch (...) {
        finish();
        co_return;
    }
    if (!outcome.failure.isEmpty())
        SnackBar::warning(m_screen, QStringLiteral("Document generat în „Documentele mele\". (Deschidere eșuată: ")
                                        + outcome.failure + QLatin1Char(')'));
    else if (outcome.opened)
        SnackBar::success(m_screen, QStringLiteral("Document generat și deschis în ") + outcome.application
                                        + QStringLiteral(" — îl găsești și în „Documentele mele\""));
    else
        SnackBar::success(m_screen, QStringLiteral("Document generat în „Documentele mele\" (deschiderea "
                                                   "automată în Word a eșuat)"));
    finish();
}

void FolosesteTemplateFlow::finish()
{
    Q_EMIT finished();
    deleteLater();
}

FolosesteTemplateFlow *folosesteTemplate(AppContext &context, const TemplatePersonal &sablon, QWidget *parent)
{
    auto *flow = new FolosesteTemplateFlow(context, sablon, parent);
    flow->start();
    return flow;
}

} // namespace zentrix::contracte
