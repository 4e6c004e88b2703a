#include "screens/portofoliu/portofoliu_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "models/cadre/diriginte_status.h"
#include "models/portofoliu/intake_schema.h"
#include "models/portofoliu/portofoliu_reguli.h"
#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "screens/portofoliu/portofoliu_cards.h"
#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "screens/portofoliu/portofoliu_document_wizard_dynamic.h"
#include "services/cadre/cadre_api_service.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "widgets/accessible_marks.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/field_action.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/tab_chain.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::portofoliu {

namespace {

Q_LOGGING_CATEGORY(lcPortofoliu, "zentrix.portofoliu")

const QString kPortofoliuTitlu = QStringLiteral("Portofoliu Cadru Didactic");

struct SortareInfo {
    QString key;
    QString label;
    // The arrow drawn before the label; none for a name order.
    QString arrow;
};

const QList<SortareInfo> &sortari()
{
    // The arrows are drawn as the entries' icons: a drop-down is read by
    // the entry it shows, in words.
    static const QList<SortareInfo> list = {
        {QStringLiteral("data_desc"), QStringLiteral("Data descrescător"), QStringLiteral("\u2193")},
        {QStringLiteral("data_asc"), QStringLiteral("Data crescător"), QStringLiteral("\u2191")},
        {QStringLiteral("nume_asc"), QStringLiteral("Nume A-Z"), QString()},
        {QStringLiteral("clasa_asc"), QStringLiteral("Clasa A-Z"), QString()}};
    return list;
}

const QStringList &liniiCadruLegal()
{
    static const QStringList lines = {
        QStringLiteral("Legea 198/2023 — Învățământul preuniversitar (portofoliu obligatoriu)"),
        QStringLiteral("OM 6478/2024 — Aprobarea structurii Portofoliului educațional al elevului"),
        QStringLiteral("OM 5726/2024 — ROFUIP (PII pentru ore remediale)"),
        QStringLiteral("OM 5707/2024 — Statutul Elevului (orientare școlară consultativă)"),
        QStringLiteral("Ordin 1985/2016 — Plan Educațional Individualizat (CES)")};
    return lines;
}

QFrame *portofoliuCard(const QString &name)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    setSurface(card, {AppTheme::surface, AppTheme::outline, 12, 0});
    return card;
}

// A drop-down of the filter row with its small caption above it.
QWidget *filtruBox(const QString &caption, QComboBox *&combo, const QString &name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *label = plainLabel(caption, box);
    setTextStyle(label, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    combo = new QComboBox(box);
    combo->setObjectName(name);
    combo->setMinimumWidth(180);
    label->setBuddy(combo);
    combo->setAccessibleName(caption);
    column->addWidget(label);
    column->addWidget(combo);
    return box;
}

// Reselects value in combo (its data); the first entry when it is gone.
// Answers whether the value is still offered.
bool reselect(QComboBox *combo, const std::optional<QString> &value)
{
    const int index = value ? combo->findData(*value) : 0;
    combo->setCurrentIndex(index < 0 ? 0 : index);
    return !value || index >= 0;
}

void clearLayout(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QString textDe(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// The upload's parts once the file is read.
QCoro::Task<bool> incarca(std::shared_ptr<PortofoliuApiService> service, QString tip, QString titlu,
                          std::optional<QString> descriere, QString base64, QString mime)
{
    co_await service->docUpload(tip, titlu, descriere, base64, mime);
    co_return true;
}

QCoro::Task<bool> gata(bool value)
{
    co_return value;
}


// The fold arrow beside a section's title: a picture (the title's switch
// says whether the section is open).
void showFoldArrow(QLabel *arrow, bool open)
{
    arrow->setPixmap(glyphIcon(open ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), AppTheme::textSecondary, 14)
                         .pixmap(14, 14));
}

} // namespace

struct PortofoliuScreen::Date {
    QList<PortofoliuDocument> documente;
    QList<PortofoliuTemplate> tipuri;
    cadre::DiriginteStatus diriginte;
};

namespace {

// The three reads at once; the class-master check never fails the load.
QCoro::Task<cadre::DiriginteStatus> diriginteSauNimic(std::shared_ptr<cadre::CadreApiService> cadre)
{
    try {
        co_return co_await cadre->checkDiriginte();
    } catch (...) {
        co_return cadre::DiriginteStatus{};
    }
}

} // namespace

PortofoliuScreen::PortofoliuScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("portofoliuScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new PageBar(this);
    bar->setTitle(kPortofoliuTitlu);
    bar->setTint(AppTheme::teal, AppTheme::onPrimary);
    bar->setBackPops(context);
    bar->addRefresh(QStringLiteral("Reîncarcă"), QStringLiteral("refreshButton"), [this] { reload(); });
    root->addWidget(bar);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("portofoliuScroll"), column, QMargins(16, 12, 16, 16), 12);

    // 1. The legal framework, folded.
    QFrame *legal = portofoliuCard(QStringLiteral("cadruLegal"));
    auto *legalColumn = new QVBoxLayout(legal);
    legalColumn->setContentsMargins(12, 8, 12, 8);
    auto *legalToggle = new QPushButton(QStringLiteral("Cadru legal aplicabil"), legal);
    legalToggle->setObjectName(QStringLiteral("cadruLegalToggle"));
    setAccessibleFold(legalToggle);
    legalToggle->setIcon(glyphIcon(glyphs::kInfo, AppTheme::teal, 22));
    legalToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setButtonLook(legalToggle, ButtonLook{AppTheme::surface, AppTheme::textPrimary, {}, 6, AppTheme::surface,
                                          AppTheme::textPrimary, AppTheme::surface, AppTheme::textMuted,
                                          AppTheme::fontBodyLarge, true, 0, -1, QStringLiteral("4px 4px"), true});
    auto *legalRow = new QHBoxLayout;
    legalRow->addWidget(legalToggle, 1);
    auto *arrow = new QLabel(legal);
    showFoldArrow(arrow, false);
    legalRow->addWidget(arrow);
    legalColumn->addLayout(legalRow);
    QLabel *legalSubtitle = plainLabel(QStringLiteral("Legea 198/2023 · OM 6478/2024 · OM 5726/2024 · OM 5707/2024 · "
                                                      "Ordin 1985/2016 (CES)"),
                                       legal, {}, QStringLiteral("cadruLegalSubtitlu"));
    legalSubtitle->setWordWrap(true);
    legalSubtitle->setContentsMargins(34, 0, 0, 0);
    setTextStyle(legalSubtitle, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    legalColumn->addWidget(legalSubtitle);
    auto *legalBody = new QWidget(legal);
    legalBody->setObjectName(QStringLiteral("cadruLegalText"));
    auto *legalLines = new QVBoxLayout(legalBody);
    legalLines->setContentsMargins(34, 0, 0, 4);
    for (const QString &line : liniiCadruLegal()) {
        QLabel *label = plainLabel(QStringLiteral("• ") + line, legalBody);
        label->setWordWrap(true);
        setTextStyle(label, AppTheme::fontCaption, QFont::Normal, AppTheme::textStrong);
        legalLines->addWidget(label);
    }
    legalBody->setVisible(false);
    legalColumn->addWidget(legalBody);
    connect(legalToggle, &QPushButton::toggled, this, [legalBody, arrow](bool on) {
        legalBody->setVisible(on);
        showFoldArrow(arrow, on);
    });
    column->addWidget(legal);

    // 2. The catalogue.
    m_catalog = portofoliuCard(QStringLiteral("catalog"));
    auto *catalogColumn = new QVBoxLayout(m_catalog);
    catalogColumn->setContentsMargins(12, 12, 12, 12);
    QLabel *catalogTitle = plainLabel(QStringLiteral("Generează document nou:"), m_catalog);
    setTextStyle(catalogTitle, AppTheme::fontHeading, QFont::Bold, AppTheme::textPrimary);
    catalogColumn->addWidget(catalogTitle);
    m_catalogSections = new QVBoxLayout;
    m_catalogSections->setSpacing(4);
    catalogColumn->addLayout(m_catalogSections);
    m_catalog->setVisible(false);
    column->addWidget(m_catalog);

    // 3. The upload.
    auto *upload = new QPushButton(QStringLiteral("Adaugă document scanat (PDF/JPG/PNG, max 2 MB)"));
    upload->setObjectName(QStringLiteral("uploadButton"));
    upload->setIcon(glyphIcon(glyphs::kAdd, AppTheme::primary, 18));
    setVariant(upload, variant::kOutlined);
    connect(upload, &QPushButton::clicked, this, &PortofoliuScreen::incarcaDocument);
    column->addWidget(upload);

    // 4. The list's header with the sort order.
    auto *header = new QHBoxLayout;
    m_count = plainLabel(QString(), nullptr, {}, QStringLiteral("documenteCount"));
    setTextStyle(m_count, AppTheme::fontHeading, QFont::Bold, AppTheme::textPrimary);
    header->addWidget(m_count, 1);
    m_sort = new QComboBox;
    m_sort->setObjectName(QStringLiteral("sortareCombo"));
    m_sort->setAccessibleName(QStringLiteral("Sortare"));
    for (const SortareInfo &s : sortari())
        m_sort->addItem(s.arrow.isEmpty() ? QIcon() : glyphIcon(s.arrow, AppTheme::textSecondary, 16), s.label, s.key);
    connect(m_sort, &QComboBox::activated, this, [this](int index) { setSortare(m_sort->itemData(index).toString()); });
    header->addWidget(m_sort);
    column->addLayout(header);

    // 5. The search.
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("cautareEdit"));
    m_search->setPlaceholderText(QStringLiteral("Caută după nume elev / CNP / titlu..."));
    m_search->setAccessibleName(QStringLiteral("Caută după nume elev / CNP / titlu"));
    m_search->setClearButtonEnabled(true);
    addSearchIcon(m_search);
    for (QToolButton *b : m_search->findChildren<QToolButton *>())
        b->setAccessibleName(QStringLiteral("Șterge căutarea"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_cautare = text;
        aplicaFiltreSiSortare();
    });
    column->addWidget(m_search);

    // 6. The filters.
    auto *filters = new QHBoxLayout;
    filters->setSpacing(12);
    m_tipBox = filtruBox(QStringLiteral("Tip"), m_tipCombo, QStringLiteral("filtruTip"));
    m_clasaBox = filtruBox(QStringLiteral("Clasa"), m_clasaCombo, QStringLiteral("filtruClasa"));
    m_anBox = filtruBox(QStringLiteral("An"), m_anCombo, QStringLiteral("filtruAn"));
    const auto chosen = [](QComboBox *combo, int index) -> std::optional<QString> {
        const QVariant data = combo->itemData(index);
        if (!data.isValid())
            return std::nullopt;
        return data.toString();
    };
    connect(m_tipCombo, &QComboBox::activated, this, [this, chosen](int i) { setFiltruTip(chosen(m_tipCombo, i)); });
    connect(m_clasaCombo, &QComboBox::activated, this,
            [this, chosen](int i) { setFiltruClasa(chosen(m_clasaCombo, i)); });
    connect(m_anCombo, &QComboBox::activated, this, [this, chosen](int i) { setFiltruAn(chosen(m_anCombo, i)); });
    filters->addWidget(m_tipBox);
    filters->addWidget(m_clasaBox);
    filters->addWidget(m_anBox);
    filters->addStretch(1);
    column->addLayout(filters);

    // 7-8. The documents, or the empty state.
    m_listPages = new QStackedWidget;
    m_model = new DocumentListModel(this);
    m_list = new CardListView(QStringLiteral("documenteList"));
    m_list->setCards(m_model, new DocumentCardDelegate(m_list), false);
    m_list->setFitsRows(true);
    m_list->setAccessibleName(QStringLiteral("Documentele mele"));
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action, const QPoint &) {
                const PortofoliuDocument doc = m_model->item(index.row()).doc;
                if (action == DocumentListModel::kPdf)
                    deschidePdf(doc);
                else if (action == DocumentListModel::kSterge)
                    confirmaStergere(doc);
            });
    m_empty = mutedText(QString(), QStringLiteral("documenteEmpty"));
    m_empty->setContentsMargins(0, 24, 0, 24);
    m_empty->setWordWrap(true);
    m_listPages->addWidget(m_list);
    m_listPages->addWidget(m_empty);
    column->addWidget(m_listPages);

    // 9. The feedback block.
    auto *feedback = new QFrame;
    feedback->setObjectName(QStringLiteral("feedbackBox"));
    setSurface(feedback, {AppTheme::surface, AppTheme::accentBlue, 12, 12});
    auto *feedbackRow = new QHBoxLayout(feedback);
    auto *feedbackIcon = new QLabel(feedback);
    feedbackIcon->setPixmap(glyphIcon(glyphs::kEmail, AppTheme::primary, 28).pixmap(28, 28));
    feedbackRow->addWidget(feedbackIcon);
    QLabel *feedbackText = plainLabel(QStringLiteral("Ne ajuți să îmbunătățim aplicația? Trimite-ne modele de "
                                                     "documente care lipsesc, sugestii sau observații."),
                                      feedback);
    feedbackText->setWordWrap(true);
    setTextStyle(feedbackText, AppTheme::fontBody, QFont::Normal, AppTheme::textStrong);
    feedbackRow->addWidget(feedbackText, 1);
    auto *send = new QPushButton(QStringLiteral("Trimite mesaj"), feedback);
    send->setObjectName(QStringLiteral("trimiteMesajButton"));
    connect(send, &QPushButton::clicked, this, &PortofoliuScreen::trimiteMesaj);
    feedbackRow->addWidget(send);
    column->addWidget(feedback);
    column->addStretch(1);

    m_state->setObjectName(QStringLiteral("portofoliuState"));
    m_state->setContent(scroll);
    m_state->setErrorIcon(AppTheme::error, 48);
    connect(m_state, &LoadStateView::retryRequested, this, &PortofoliuScreen::reload);
    root->addWidget(m_state, 1);
    reload();
}

PortofoliuScreen::~PortofoliuScreen() = default;

void PortofoliuScreen::reload()
{
    auto service = m_work->service<PortofoliuApiService>();
    auto cadre = m_work->service<cadre::CadreApiService>();
    auto task = [](std::shared_ptr<PortofoliuApiService> service,
                   std::shared_ptr<cadre::CadreApiService> cadre) -> QCoro::Task<Date> {
        QCoro::Task<QList<PortofoliuDocument>> documente = service->docsList();
        QCoro::Task<QList<PortofoliuTemplate>> tipuri = service->templatesList();
        QCoro::Task<cadre::DiriginteStatus> diriginte = diriginteSauNimic(cadre);
        Date data;
        FirstFailure failures;
        co_await failures.take(std::move(documente), data.documente);
        co_await failures.take(std::move(tipuri), data.tipuri);
        data.diriginte = co_await std::move(diriginte);
        failures.rethrowIfFailed();
        co_return data;
    };
    m_work->load<Date>(m_state, task(service, cadre), [this](Date data) {
        render(std::move(data));
        return true;
    });
}

void PortofoliuScreen::render(Date data)
{
    m_documente = std::move(data.documente);
    m_cautate.clear();
    m_cautate.reserve(m_documente.size());
    for (const PortofoliuDocument &d : std::as_const(m_documente))
        m_cautate << SearchTexts({d.numeElev, d.cnpElev, d.titlu});
    m_tipuri = std::move(data.tipuri);
    m_esteDiriginte = data.diriginte.isDiriginte;
    m_clasaDiriginte = data.diriginte.clasaDenumire;
    construiesteCatalog();
    construiesteFiltre();
    aplicaFiltreSiSortare();
}

const QList<QPair<QString, QString>> &PortofoliuScreen::tipuriUpload()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("diploma_concurs"), QStringLiteral("Diplomă concurs")},
        {QStringLiteral("atestat_voluntariat"), QStringLiteral("Atestat voluntariat")},
        {QStringLiteral("atestat_limba"), QStringLiteral("Atestat limbă străină")},
        {QStringLiteral("atestat_digital"), QStringLiteral("Atestat competențe digitale")},
        {QStringLiteral("alt_document"), QStringLiteral("Alt document")}};
    return list;
}

QString PortofoliuScreen::mimePentru(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? fileName : fileName.mid(dot + 1);
    if (ext.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("application/pdf");
    if (ext.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("image/png");
    return QStringLiteral("image/jpeg");
}

QString PortofoliuScreen::textPreaMare(qint64 bytes)
{
    return QStringLiteral("Fișier prea mare (") + QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1)
        + QStringLiteral(" MB). Maxim 2 MB.");
}

QString PortofoliuScreen::denumireTip(const QString &tip) const
{
    for (const PortofoliuTemplate &t : m_tipuri)
        if (t.tipDocument == tip)
            return t.denumireOficiala;
    return tip;
}

void PortofoliuScreen::setCautare(const QString &text)
{
    m_search->setText(text);
}

void PortofoliuScreen::setFiltruTip(const std::optional<QString> &tip)
{
    m_filtruTip = tip;
    reselect(m_tipCombo, tip);
    aplicaFiltreSiSortare();
}

void PortofoliuScreen::setFiltruClasa(const std::optional<QString> &clasa)
{
    m_filtruClasa = clasa;
    reselect(m_clasaCombo, clasa);
    aplicaFiltreSiSortare();
}

void PortofoliuScreen::setFiltruAn(const std::optional<QString> &an)
{
    m_filtruAn = an;
    reselect(m_anCombo, an);
    aplicaFiltreSiSortare();
}

void PortofoliuScreen::setSortare(const QString &key)
{
    m_sortare = key;
    const int index = m_sort->findData(key);
    if (index >= 0)
        m_sort->setCurrentIndex(index);
    aplicaFiltreSiSortare();
}

void PortofoliuScreen::aplicaFiltreSiSortare()
{
    const QString q = SearchTexts::queryOf(m_cautare);
    QList<PortofoliuDocument> shown;
    for (qsizetype i = 0; i < m_documente.size(); ++i) {
        const PortofoliuDocument &d = m_documente.at(i);
        if (m_filtruTip && d.tip != *m_filtruTip)
            continue;
        if (m_filtruClasa && textDe(d.clasa) != *m_filtruClasa)
            continue;
        if (m_filtruAn && textDe(d.anulScolar) != *m_filtruAn)
            continue;
        if (!m_cautate.at(i).matches(q))
            continue;
        shown << d;
    }
    // Plain ordinal comparisons; an absent value is the empty text.
    const auto by = [](auto key, bool descending) {
        return [key, descending](const PortofoliuDocument &a, const PortofoliuDocument &b) {
            const int c = QString::compare(key(a), key(b), Qt::CaseSensitive);
            return descending ? c > 0 : c < 0;
        };
    };
    const auto data = [](const PortofoliuDocument &d) { return d.generatLa; };
    if (m_sortare == QLatin1String("data_asc"))
        std::stable_sort(shown.begin(), shown.end(), by(data, false));
    else if (m_sortare == QLatin1String("nume_asc"))
        std::stable_sort(shown.begin(), shown.end(), by([](const PortofoliuDocument &d) { return d.numeElev; }, false));
    else if (m_sortare == QLatin1String("clasa_asc"))
        std::stable_sort(shown.begin(), shown.end(),
                         by([](const PortofoliuDocument &d) { return textDe(d.clasa); }, false));
    else
        std::stable_sort(shown.begin(), shown.end(), by(data, true));
    m_filtrate = shown;

    QList<DocumentRow> rows;
    for (const PortofoliuDocument &d : shown)
        rows << DocumentRow{d, denumireTip(d.tip)};
    m_model->setItems(rows);
    m_count->setText(QStringLiteral("Documentele mele (") + QString::number(shown.size()) + QLatin1Char('/')
                     + QString::number(m_documente.size()) + QLatin1Char(')'));
    m_empty->setText(m_documente.isEmpty() ? QStringLiteral("Niciun document încă în portofoliu")
                                           : QStringLiteral("Nicio potrivire pentru filtrele curente"));
    m_listPages->setCurrentIndex(rows.isEmpty() ? 1 : 0);
}

void PortofoliuScreen::construiesteFiltre()
{
    m_tipCombo->clear();
    m_tipCombo->addItem(QStringLiteral("Toate tipurile"));
    for (const PortofoliuTemplate &t : m_tipuri)
        m_tipCombo->addItem(t.denumireOficiala, t.tipDocument);
    m_tipBox->setVisible(!m_tipuri.isEmpty());

    QStringList clase;
    QStringList ani;
    for (const PortofoliuDocument &d : m_documente) {
        if (!textDe(d.clasa).isEmpty() && !clase.contains(*d.clasa))
            clase << *d.clasa;
        if (!textDe(d.anulScolar).isEmpty() && !ani.contains(*d.anulScolar))
            ani << *d.anulScolar;
    }
    std::sort(clase.begin(), clase.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    std::sort(ani.begin(), ani.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    m_clasaCombo->clear();
    m_clasaCombo->addItem(QStringLiteral("Toate clasele"));
    for (const QString &c : clase)
        m_clasaCombo->addItem(c, c);
    m_clasaBox->setVisible(!clase.isEmpty());
    m_anCombo->clear();
    m_anCombo->addItem(QStringLiteral("Toți anii"));
    for (const QString &a : ani)
        m_anCombo->addItem(a, a);
    m_anBox->setVisible(!ani.isEmpty());

    // A filter whose value is no longer offered is dropped.
    if (!reselect(m_tipCombo, m_filtruTip))
        m_filtruTip.reset();
    if (!reselect(m_clasaCombo, m_filtruClasa))
        m_filtruClasa.reset();
    if (!reselect(m_anCombo, m_filtruAn))
        m_filtruAn.reset();
}

void PortofoliuScreen::construiesteCatalog()
{
    // The groups are made anew as the types are read again (a document
    // generated): each keeps whether it was open and the type it was on,
    // so the keyboard comes back to the type the user started from.
    QHash<QString, bool> deschise;
    QHash<QString, QString> tipCurent;
    for (int i = 0; i < m_catalogSections->count(); ++i) {
        QWidget *section = m_catalogSections->itemAt(i)->widget();
        if (!section)
            continue;
        const QString key = section->objectName().mid(QStringLiteral("categorie_").size());
        if (auto *toggle = section->findChild<QPushButton *>(QStringLiteral("categorieToggle_") + key))
            deschise.insert(key, toggle->isChecked());
        auto *list = section->findChild<CardListView *>(QStringLiteral("catalogList_") + key);
        auto *model = list ? qobject_cast<TemplateListModel *>(list->cardModel()) : nullptr;
        if (model && list->currentIndex().isValid() && list->currentIndex().row() < model->rowCount())
            tipCurent.insert(key, model->item(list->currentIndex().row()).tpl.tipDocument);
    }
    clearLayout(m_catalogSections);
    m_catalog->setVisible(!m_tipuri.isEmpty());
    if (m_tipuri.isEmpty())
        return;
    for (const Categorie &categorie : categorii()) {
        QList<TemplateRow> rows;
        for (const QString &tip : categorie.tipuri) {
            const auto found = std::find_if(m_tipuri.cbegin(), m_tipuri.cend(),
                                            [&tip](const PortofoliuTemplate &t) { return t.tipDocument == tip; });
            if (found == m_tipuri.cend())
                continue;
            TemplateRow row{*found, categorie.culoare, false, {}};
            if (found->claseAplicabile != QLatin1String("all"))
                row.note << QStringLiteral("Doar clasele: ") + found->claseAplicabile;
            if (doarDiriginte(tip)) {
                row.blocat = !m_esteDiriginte;
                row.note << (m_esteDiriginte ? QStringLiteral("Numai pentru clasa ta diriginte: ") + m_clasaDiriginte
                                             : QStringLiteral("Necesită calitate de DIRIGINTE"));
            }
            rows << row;
        }
        if (rows.isEmpty())
            continue;
        auto *section = new QWidget;
        section->setObjectName(QStringLiteral("categorie_") + categorie.key);
        auto *sectionColumn = new QVBoxLayout(section);
        sectionColumn->setContentsMargins(0, 0, 0, 0);
        sectionColumn->setSpacing(2);
        auto *headerRow = new QHBoxLayout;
        auto *toggle = new QPushButton(categorie.titlu, section);
        toggle->setObjectName(QStringLiteral("categorieToggle_") + categorie.key);
        setAccessibleFold(toggle);
        toggle->setAccessibleName(spokenWords(categorie.titlu) + QStringLiteral(", ") + QString::number(rows.size())
                                  + QStringLiteral(" tipuri"));
        toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setButtonLook(toggle, ButtonLook{AppTheme::surface, categorie.culoare, {}, 6, AppTheme::surface,
                                         categorie.culoare, AppTheme::surface, AppTheme::textMuted,
                                         AppTheme::fontBodyLarge, true, 0, -1, QStringLiteral("6px 4px"), true});
        headerRow->addWidget(toggle, 1);
        // The count shows beside the group; its button reads it already.
        QLabel *badge = plainLabel(QString::number(rows.size()), section);
        setAccessibleHidden(badge);
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumWidth(26);
        badge->setFixedHeight(20);
        setSurface(badge, {categorie.culoare, {}, 10, 2, false, AppTheme::onPrimary});
        setTextStyle(badge, AppTheme::fontHint, QFont::Bold);
        headerRow->addWidget(badge, 0, Qt::AlignVCenter);
        auto *arrow = new QLabel(section);
        headerRow->addWidget(arrow);
        sectionColumn->addLayout(headerRow);

        auto *model = new TemplateListModel(section);
        model->setItems(rows);
        auto *list = new CardListView(QStringLiteral("catalogList_") + categorie.key, section);
        list->setCards(model, new TemplateCardDelegate(list), false);
        list->setFitsRows(true);
        list->setAccessibleName(spokenWords(categorie.titlu));
        connect(list, &CardListView::opened, this,
                [this, model](const QModelIndex &index) { alegeTip(model->item(index.row()).tpl); });
        sectionColumn->addWidget(list);
        connect(toggle, &QPushButton::toggled, this, [list, arrow](bool on) {
            list->setVisible(on);
            showFoldArrow(arrow, on);
        });
        // Only the pupils' documents start open.
        const bool open = deschise.value(categorie.key, categorie.key == QLatin1String("elev"));
        toggle->setChecked(open);
        list->setVisible(open);
        showFoldArrow(arrow, open);
        if (const auto tip = tipCurent.constFind(categorie.key); tip != tipCurent.cend()) {
            for (int row = 0; row < rows.size(); ++row)
                if (rows.at(row).tpl.tipDocument == *tip)
                    list->setCurrentIndex(model->index(row));
        }
        m_catalogSections->addWidget(section);
    }
    // The groups, made once the types came, show above the upload: Tab
    // reaches them before it.
    if (auto *upload = findChild<QPushButton *>(QStringLiteral("uploadButton")))
        reachBefore(m_catalog, upload);
}

void PortofoliuScreen::alegeTip(const PortofoliuTemplate &tpl)
{
    const bool restrans = doarDiriginte(tpl.tipDocument);
    if (restrans && !m_esteDiriginte) {
        SnackBar::warning(this, QStringLiteral("Acest document poate fi generat doar de DIRIGINTE. Tu nu ești "
                                               "marcat ca diriginte în catalog."));
        return;
    }
    WizardArgs args;
    args.tip = tpl.tipDocument;
    args.denumire = tpl.denumireOficiala;
    args.claseAplicabile = tpl.claseAplicabile;
    args.folosesteAi = tpl.folosesteAi;
    if (restrans)
        args.clasaDiriginte = m_clasaDiriginte;
    const QString tip = tpl.tipDocument;
    m_work->runBusy<PortofoliuTemplateSchema>(
        m_work->service<PortofoliuApiService>()->templateGet(tip),
        [this, args](const PortofoliuTemplateSchema &citit) { deschideWizard(args, citit); },
        [this, args, tip](const QString &text) {
            // The fixed-step wizard serves every type.
            qCDebug(lcPortofoliu).noquote() << "template_get fail pt" << tip << ":" << text
                                            << "— fallback la wizard legacy";
            deschideWizard(args, PortofoliuTemplateSchema());
        });
}

void PortofoliuScreen::deschideWizard(const WizardArgs &args, const PortofoliuTemplateSchema &tpl)
{
    // A schema of the wrong shape cannot drive a wizard: the fixed steps
    // serve the type instead.
    const std::optional<IntakeSchema> &citita = tpl.schema;
    if (!tpl.problemaSchema.isEmpty())
        qCDebug(lcPortofoliu).noquote() << "intake_schema_json inutilizabil pt" << args.tip << ":"
                                        << tpl.problemaSchema << "— fallback la wizard legacy";
    QWidget *wizard = nullptr;
    if (citita) {
        auto *dynamic = new PortofoliuDocumentWizardDynamic(m_context, args, *citita);
        connect(dynamic, &PortofoliuDocumentWizardDynamic::generat, this, &PortofoliuScreen::reload);
        wizard = dynamic;
    } else {
        auto *fixed = new PortofoliuDocumentWizard(m_context, args);
        connect(fixed, &PortofoliuDocumentWizard::generat, this, &PortofoliuScreen::reload);
        wizard = fixed;
    }
    if (m_context.push(wizard))
        Q_EMIT wizardDeschis(wizard);
}

void PortofoliuScreen::incarcaDocument()
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("incarcaDocumentDialog");
    options.title = QStringLiteral("Adaugă document scanat");
    options.confirmText = QStringLiteral("Selectează fișier");
    options.confirmName = QStringLiteral("selecteazaFisierButton");
    options.minimumWidth = 440;
    options.failurePrefix = QStringLiteral("Eroare upload: ");
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *tip = new QComboBox(dialog);
    tip->setObjectName(QStringLiteral("tipUpload"));
    for (const auto &[key, label] : tipuriUpload())
        tip->addItem(label, key);
    tip->setCurrentIndex(tip->findData(QStringLiteral("alt_document")));
    dialog->addField(QStringLiteral("Tipul documentului *"), tip);
    auto *titlu = new QLineEdit(dialog);
    titlu->setObjectName(QStringLiteral("titluUpload"));
    titlu->setPlaceholderText(QStringLiteral("ex: Diplomă Olimpiadă Matematică"));
    dialog->addField(QStringLiteral("Titlu document *"), titlu);
    auto *descriere = new QLineEdit(dialog);
    descriere->setObjectName(QStringLiteral("descriereUpload"));
    dialog->addField(QStringLiteral("Descriere (opțional)"), descriere);
    QLabel *note = plainLabel(QStringLiteral("Formate: PDF, JPG, PNG. Mărime maximă: 2 MB."), dialog);
    setTextStyle(note, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    dialog->body()->addWidget(note);
    dialog->setReadyRule([titlu] { return !titlu->text().trimmed().isEmpty(); });
    dialog->watch(titlu);

    // Picking the file belongs to the confirmation: the file is picked and
    // measured first, and a refused file shows its own text and keeps the
    // dialog open with what was typed; then the upload, whose refusal shows
    // after the form's prefix and keeps the dialog open too. No file chosen
    // ends the upload.
    struct FisierAles {
        QByteArray bytes;
        QString name;
    };
    auto ales = std::make_shared<std::optional<FisierAles>>();
    dialog->setCheck([this, dialog, ales]() -> QString {
        ales->reset();
        Platform &platform = m_context.platform();
        const QString path = platform.openFileDialog(dialog, QStringLiteral("Selectează fișier"), platform.documentsDir(),
                                                     QStringLiteral("Documente (*.pdf *.jpg *.jpeg *.png)"));
        if (path.isEmpty())
            return {};
        QFile file(path);
        const qint64 size = QFileInfo(path).size();
        if (size > kMaxUploadBytes)
            return textPreaMare(size);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Nu am putut citi fișierul");
        // The file may have grown since it was measured.
        const QByteArray bytes = file.read(kMaxUploadBytes + 1);
        if (bytes.size() > kMaxUploadBytes)
            return textPreaMare(std::max<qint64>(bytes.size(), file.size()));
        if (bytes.isEmpty() && size > 0)
            return QStringLiteral("Nu am putut citi fișierul");
        *ales = FisierAles{bytes, QFileInfo(path).fileName()};
        return {};
    });
    dialog->setSubmit<bool>(
        m_context,
        [tip, titlu, descriere, ales](PageWork &work) -> QCoro::Task<bool> {
            if (!*ales)
                return gata(false);
            const QString text = descriere->text().trimmed();
            return incarca(work.writer<PortofoliuApiService>(), tip->currentData().toString(), titlu->text().trimmed(),
                           text.isEmpty() ? std::nullopt : std::optional<QString>(text),
                           QString::fromLatin1((*ales)->bytes.toBase64()), mimePentru((*ales)->name));
        },
        [this](bool incarcat) {
            if (!incarcat)
                return;
            SnackBar::success(this, QStringLiteral("✓ Document încărcat"));
            reload();
        });
    dialog->open();
}

void PortofoliuScreen::confirmaStergere(const PortofoliuDocument &doc)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("stergeDocumentDialog");
    options.title = QStringLiteral("Confirmare ștergere");
    options.confirmText = QStringLiteral("Șterge");
    options.destructive = true;
    auto *dialog =
        new ConfirmDialog(options, QStringLiteral("Ștergeți documentul „") + doc.titlu + QStringLiteral("\"?"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int id = doc.idDoc;
    connect(dialog, &QDialog::accepted, this, [this, id] {
        m_work->write(m_work->writer<PortofoliuApiService>()->docDelete(id), QStringLiteral("✓ Document șters"),
                      [this] { reload(); });
    });
    dialog->open();
}

void PortofoliuScreen::deschidePdf(const PortofoliuDocument &doc)
{
    // Only an https address (or the configured server's own) is opened.
    const QUrl url(doc.calePdf.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !isServerOrHttps(url, m_context.serverUrl()))
        return;
    m_work->run<OpenResult>(m_context.platform().openUrl(url), [this](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::error(this, QStringLiteral("Nu s-a putut deschide PDF-ul: ") + opened.message);
    });
}

void PortofoliuScreen::trimiteMesaj()
{
    // The staff's message goes through the portfolio script.
    auto *dialog = new TrimiteMesajDialog(
        m_context,
        [](PageWork &work, ContactMessage message) {
            return work.writer<PortofoliuApiService>()->trimiteContact(std::move(message));
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace zentrix::portofoliu
