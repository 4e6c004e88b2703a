#include "screens/contracte/proces_verbal_form_screen.h"

#include "models/contracte/record_labels.h"
#include "services/contracte/procese_verbale_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/page_work.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

QString pvContractText(const Contract &c)
{
    return c.numarContract + QStringLiteral(" — ") + c.titlu;
}

} // namespace

ProcesVerbalFormScreen::ProcesVerbalFormScreen(AppContext &context, std::optional<ProcesVerbal> pv, QWidget *parent)
    : RecordFormPage(context,
                     Texts{QStringLiteral("procesVerbalFormScreen"),
                           pv ? QStringLiteral("Editează proces verbal") : QStringLiteral("Proces verbal nou"),
                           pv ? QStringLiteral("Salvează modificările") : QStringLiteral("Creează PV"),
                           QStringLiteral("Procesul-verbal nu a fost salvat."), RecordKind::ProcesVerbal},
                     pv.has_value(), parent),
      m_original(pv.value_or(ProcesVerbal{}))
{
    buildForm();
    loadLists(true);
}

ProcesVerbalFormScreen::~ProcesVerbalFormScreen() = default;

void ProcesVerbalFormScreen::buildForm()
{
    QVBoxLayout *col = column();
    addHeading(QStringLiteral("Date generale"));
    m_numar = lineField(QStringLiteral("pv_numar_pv"));
    m_titlu = lineField(QStringLiteral("pv_titlu"));
    QWidget *numar = captioned(QStringLiteral("Nr. PV *"), m_numar);
    numar->setFixedWidth(150);
    col->addWidget(row({{numar, 0}, {captioned(QStringLiteral("Titlu *"), m_titlu), 1}}));

    m_client = new TypeAheadField(QStringLiteral("pvClient"), QString(), glyphs::kSearch, false);
    bindPicker(
        m_client, [this](const QString &query) { return clientSuggestions(m_clienti, query, false, false); },
        [this](int index) { return m_clienti.value(index).id; }, &m_clientId);
    col->addWidget(captioned(QStringLiteral("Client (beneficiar) *"), m_client));

    m_contract = new TypeAheadField(QStringLiteral("pvContract"), QString(), QStringLiteral("\u2637"), true);
    bindPicker(
        m_contract, [this](const QString &query) { return contractSuggestions(query); },
        [this](int index) { return m_contracte.value(index).id; }, &m_contractId);
    col->addWidget(captioned(QStringLiteral("Contract de referință (opțional)"), m_contract));

    m_categorie = new TypeAheadField(QStringLiteral("pvCategorie"), QString(), QStringLiteral("\u25A6"), true);
    bindPicker(
        m_categorie, [this](const QString &query) { return categorieSuggestions(m_categorii, query, false); },
        [this](int index) { return m_categorii.value(index).id; }, &m_categorieId);
    col->addWidget(captioned(QStringLiteral("Categorie (opțional)"), m_categorie));

    addHeading(QStringLiteral("Data & perioadă de referință"));
    m_data = new DateBox(QStringLiteral("pv_data_pv"), QString(), QDate(2020, 1, 1), QDate(2035, 1, 1));
    m_data->setDate(QDate::currentDate());
    QList<QPair<QString, QVariant>> months{{QStringLiteral("—"), QVariant()}};
    for (int luna = 1; luna <= 12; ++luna)
        months << qMakePair(numeLuna(luna), QVariant(luna));
    m_luna = formChoice(QStringLiteral("pv_perioada_referinta_luna"), months);
    m_an = lineField(QStringLiteral("pv_perioada_referinta_an"));
    QWidget *an = captioned(QStringLiteral("Anul ref."), m_an);
    an->setFixedWidth(120);
    col->addWidget(row({{captioned(QStringLiteral("Data PV *"), m_data), 1},
                        {captioned(QStringLiteral("Luna referință"), m_luna), 1},
                        {an, 0}}));

    addHeading(QStringLiteral("Valoare"));
    m_valoare = lineField(QStringLiteral("pv_valoare_totala"));
    m_moneda = formChoice(QStringLiteral("pv_moneda"), {{QStringLiteral("RON"), QStringLiteral("RON")},
                                                       {QStringLiteral("EUR"), QStringLiteral("EUR")},
                                                       {QStringLiteral("USD"), QStringLiteral("USD")}});
    m_status = formChoice(QStringLiteral("pv_status"), {{QStringLiteral("Ciornă"), QStringLiteral("draft")},
                                                       {QStringLiteral("Finalizat"), QStringLiteral("finalizat")},
                                                       {QStringLiteral("Trimis"), QStringLiteral("trimis")}});
    QWidget *moneda = captioned(QStringLiteral("Moneda"), m_moneda);
    moneda->setFixedWidth(120);
    QWidget *status = captioned(QStringLiteral("Status"), m_status);
    status->setFixedWidth(160);
    col->addWidget(row({{captioned(QStringLiteral("Valoare totală"), m_valoare), 1}, {moneda, 0}, {status, 0}}));

    m_observatii = textArea(QStringLiteral("pv_observatii"), 3);
    col->addWidget(captioned(QStringLiteral("Observații"), m_observatii));
    addSaveButton(32);
}

void ProcesVerbalFormScreen::applyLists(const FormLists &lists)
{
    m_clienti = lists.clienti.items;
    m_categorii = lists.categorii.items;
    m_contracte = lists.contracte.items;
    m_clientiFailed = lists.clienti.failed();
    m_categoriiFailed = lists.categorii.failed();
    m_contracteFailed = lists.contracte.failed();
    fill();
}

void ProcesVerbalFormScreen::fill()
{
    if (!isEditing())
        return;
    const ProcesVerbal &p = m_original;
    m_numar->setText(p.numarPv);
    m_titlu->setText(p.titlu);
    m_valoare->setText(formDecimalText(p.valoareTotala));
    m_observatii->setPlainText(p.observatii.value_or(QString()));
    selectFormChoice(m_moneda, p.moneda);
    selectFormChoice(m_status, p.status);
    m_data->setDate(readFormDate(p.dataPv).value_or(QDate::currentDate()));
    // A month outside 1..12 is kept and shown as its number.
    selectFormChoice(m_luna, p.perioadaReferintaLuna ? QVariant(*p.perioadaReferintaLuna) : QVariant(),
                     p.perioadaReferintaLuna ? QString::number(*p.perioadaReferintaLuna) : QString());
    m_an->setText(formWholeText(p.perioadaReferintaAn));
    m_clientId = restoreFormChoice<Client>(m_client, m_clienti, m_clientiFailed,
                                           p.clientId > 0 ? std::optional<int>(p.clientId) : std::nullopt,
                                           [](const Client &c) { return clientShownText(c); });
    m_categorieId = restoreFormChoice<CategorieContract>(m_categorie, m_categorii, m_categoriiFailed, p.categorieId,
                                                         [](const CategorieContract &c) { return c.toString(); });
    m_contractId = restoreFormChoice<Contract>(m_contract, m_contracte, m_contracteFailed, p.contractId,
                                               [](const Contract &c) { return pvContractText(c); });
}

QList<FormSuggestion> ProcesVerbalFormScreen::contractSuggestions(const QString &query) const
{
    const QString lowered = query.toLower();
    QList<FormSuggestion> out;
    for (int i = 0; i < m_contracte.size(); ++i) {
        const Contract &c = m_contracte.at(i);
        // With a client chosen, only that client's contracts are offered.
        if (m_clientId && c.clientId != *m_clientId)
            continue;
        if (!lowered.isEmpty() && !c.numarContract.toLower().contains(lowered) && !c.titlu.toLower().contains(lowered))
            continue;
        const QString shown = pvContractText(c);
        out << FormSuggestion{i, shown, shown, {}, {}};
    }
    return out;
}

bool ProcesVerbalFormScreen::check()
{
    bool ok = requireText(m_numar);
    ok = requireText(m_titlu) && ok;
    if (!m_clientId) {
        setNote(m_client, QStringLiteral("Selectați un client"));
        ok = false;
    }
    ok = requireWhole(m_an) && ok;
    return requireDecimal(m_valoare) && ok;
}

ProcesVerbal ProcesVerbalFormScreen::built() const
{
    // Starting from the report as loaded keeps what this page does not edit
    // (the signature flag).
    ProcesVerbal p = m_original;
    p.clientId = m_clientId.value_or(0);
    p.categorieId = m_categorieId;
    p.contractId = m_contractId;
    p.numarPv = m_numar->text().trimmed();
    p.titlu = m_titlu->text().trimmed();
    p.dataPv = formDateWire(m_data->date().value_or(QDate::currentDate()));
    const QVariant luna = m_luna->currentData();
    p.perioadaReferintaLuna = luna.isValid() ? std::optional<int>(luna.toInt()) : std::nullopt;
    p.perioadaReferintaAn = readFormWhole(m_an->text()).value;
    p.valoareTotala = readFormDecimal(m_valoare->text()).value;
    p.moneda = m_moneda->currentData().toString();
    p.status = m_status->currentData().toString();
    // An empty remark is sent as an empty text.
    p.observatii = m_observatii->toPlainText().trimmed();
    return p;
}

QCoro::Task<Saved> ProcesVerbalFormScreen::submit()
{
    auto service = work()->writer<ProceseVerbaleService>();
    ProcesVerbal record = built();
    return isEditing() ? service->updateProcesVerbal(std::move(record), kEroare)
                       : service->addProcesVerbal(std::move(record), kEroare);
}

QString ProcesVerbalFormScreen::successText() const
{
    return isEditing() ? QStringLiteral("PV actualizat") : QStringLiteral("PV creat");
}

} // namespace zentrix::contracte
