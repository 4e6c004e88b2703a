#include "screens/contracte/contract_form_screen.h"

#include "core/app_context.h"
#include "services/contracte/contracte_service.h"
#include "widgets/forms/field_action.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QDate kContractFormFirst(2020, 1, 1);
const QDate kContractFormLast(2035, 1, 1);
const QString kContractNoDate = QStringLiteral("— nespecificată —");

QVariant contractEnum(const auto &value)
{
    return value ? QVariant(int(*value)) : QVariant();
}

template <typename E>
std::optional<E> contractChoiceEnum(const QComboBox *box)
{
    const QVariant data = box->currentData();
    if (!data.isValid())
        return std::nullopt;
    return E(data.toInt());
}

std::optional<QString> contractTextOrNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

void contractClearCim(Contract &c)
{
    c.nrRegistruGeneral.reset();
    c.dataInregistrareRegistru.reset();
    c.tipDurata.reset();
    c.tipNorma.reset();
    c.oreSaptamana.reset();
    c.salariuBrut.reset();
    c.sporRural.reset();
    c.sporSuprasolicitare.reset();
    c.indemnizatieDirigentieProc.reset();
    c.normaHrana.reset();
    c.concediuZile.reset();
    c.locMuncaSecundar.reset();
}

void contractClearInspectie(Contract &c)
{
    c.cadruRarazodatId.reset();
    c.tipRarazodie.reset();
    c.gradVizat.reset();
    c.sesiuneExamen.reset();
    c.nrOreRarazodie.reset();
    c.tarifOrar.reset();
}

QString contractCadruText(const Client &c)
{
    return c.denumire + QStringLiteral(" (CNP ") + c.cnp.value_or(QStringLiteral("—")) + QLatin1Char(')');
}

} // namespace

ContractFormScreen::ContractFormScreen(AppContext &context, std::optional<Contract> contract, QWidget *parent)
    : RecordFormPage(context,
                     Texts{QStringLiteral("contractFormScreen"),
                           contract ? QStringLiteral("Editează contract") : QStringLiteral("Contract nou"),
                           contract ? QStringLiteral("Salvează modificările") : QStringLiteral("Creează contractul"),
                           QStringLiteral("Contractul nu a fost salvat."), RecordKind::Contract},
                     contract.has_value(), parent),
      m_original(contract.value_or(Contract{}))
{
    buildForm();
    loadLists(false);
}

ContractFormScreen::~ContractFormScreen() = default;

void ContractFormScreen::buildForm()
{
    QVBoxLayout *col = column();
    addHeading(QStringLiteral("Date generale"));
    m_numar = lineField(QStringLiteral("contract_numar_contract"));
    m_titlu = lineField(QStringLiteral("contract_titlu"));
    QWidget *numar = captioned(QStringLiteral("Nr. contract *"), m_numar);
    numar->setFixedWidth(150);
    col->addWidget(row({{numar, 0}, {captioned(QStringLiteral("Titlu contract *"), m_titlu), 1}}));

    m_client = new TypeAheadField(QStringLiteral("contractClient"), QStringLiteral("Tastați pentru a căuta..."),
                                  glyphs::kSearch, false);
    bindPicker(
        m_client, [this](const QString &query) { return clientSuggestions(m_clienti, query, true, true); },
        [this](int index) { return m_clienti.value(index).id; }, &m_clientId, {});
    connect(m_client, &TypeAheadField::picked, this, &ContractFormScreen::pickClient);
    col->addWidget(captioned(QStringLiteral("Client *"), m_client));

    m_categorie = new TypeAheadField(QStringLiteral("contractCategorie"), QStringLiteral("Tastați pentru a căuta..."),
                                     glyphs::kSearch, true);
    bindPicker(
        m_categorie, [this](const QString &query) { return categorieSuggestions(m_categorii, query, true); },
        [this](int index) { return m_categorii.value(index).id; }, &m_categorieId, [this] { refreshSections(); });
    col->addWidget(captioned(QStringLiteral("Categorie contract"), m_categorie));

    addHeading(QStringLiteral("Perioade"));
    m_dataInregistrare = new DateBox(QStringLiteral("contract_data_inregistrare"), kContractNoDate, kContractFormFirst,
                                     kContractFormLast);
    m_dataInceput = new DateBox(QStringLiteral("contract_data_inceput"), kContractNoDate, kContractFormFirst,
                                kContractFormLast);
    m_dataSfarsit = new DateBox(QStringLiteral("contract_data_sfarsit"), kContractNoDate, kContractFormFirst,
                                kContractFormLast);
    m_dataInregistrare->setDate(QDate::currentDate());
    m_dataInceput->setDate(QDate::currentDate());
    m_dataSfarsit->setStartWhenEmpty([this] { return m_dataInceput->date().value_or(QDate::currentDate()).addDays(365); });
    col->addWidget(row({{captioned(QStringLiteral("Data înregistrare *"), m_dataInregistrare), 1},
                        {captioned(QStringLiteral("Data început *"), m_dataInceput), 1},
                        {captioned(QStringLiteral("Data sfârșit"), m_dataSfarsit), 1}}));

    m_periodicitate = formChoice(QStringLiteral("contract_tip_periodicitate"),
                                 {{QStringLiteral("Unic"), QStringLiteral("unic")},
                                  {QStringLiteral("Anual"), QStringLiteral("anual")},
                                  {QStringLiteral("Lunar"), QStringLiteral("lunar")}});
    selectFormChoice(m_periodicitate, QStringLiteral("anual"));
    auto *regen = new QWidget;
    auto *regenColumn = new QVBoxLayout(regen);
    regenColumn->setContentsMargins(0, 18, 0, 0);
    regenColumn->setSpacing(2);
    m_regenerare = new ToggleSwitch(QStringLiteral("Regenerare automată"), regen);
    m_regenerare->setObjectName(QStringLiteral("contract_regenerare_automata"));
    m_regenerare->setAccessibleDescription(QStringLiteral("Generează lunar"));
    auto *regenNote = plainLabel(QStringLiteral("Generează lunar"), regen);
    setTextStyle(regenNote, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    // The switch reads it as its description: said once.
    setAccessibleHidden(regenNote);
    regenColumn->addWidget(m_regenerare);
    regenColumn->addWidget(regenNote);
    col->addWidget(row({{captioned(QStringLiteral("Periodicitate"), m_periodicitate), 1}, {regen, 1}}));

    addHeading(QStringLiteral("Valoare"));
    m_valoare = lineField(QStringLiteral("contract_valoare_totala"));
    m_moneda = formChoice(QStringLiteral("contract_moneda"), {{QStringLiteral("RON"), QStringLiteral("RON")},
                                                             {QStringLiteral("EUR"), QStringLiteral("EUR")},
                                                             {QStringLiteral("USD"), QStringLiteral("USD")}});
    m_status = formChoice(QStringLiteral("contract_status"), {{QStringLiteral("Ciornă"), QStringLiteral("draft")},
                                                             {QStringLiteral("Activ"), QStringLiteral("activ")},
                                                             {QStringLiteral("Expirat"), QStringLiteral("expirat")},
                                                             {QStringLiteral("Reziliat"), QStringLiteral("reziliat")},
                                                             {QStringLiteral("Suspendat"), QStringLiteral("suspendat")}});
    QWidget *moneda = captioned(QStringLiteral("Moneda"), m_moneda);
    moneda->setFixedWidth(120);
    QWidget *status = captioned(QStringLiteral("Status"), m_status);
    status->setFixedWidth(160);
    col->addWidget(row({{captioned(QStringLiteral("Valoare totală"), m_valoare), 1}, {moneda, 0}, {status, 0}}));

    m_observatii = textArea(QStringLiteral("contract_observatii"), 3);
    col->addWidget(captioned(QStringLiteral("Observații"), m_observatii));

    m_cimSection = buildCimSection();
    col->addWidget(m_cimSection);
    m_inspectieSection = buildInspectieSection();
    col->addWidget(m_inspectieSection);
    addSaveButton(16);
    refreshSections();
}

QWidget *ContractFormScreen::buildCimSection()
{
    QVBoxLayout *layout = nullptr;
    QFrame *box = formSection(QStringLiteral("sectiuneCim"), QStringLiteral("\u2692"),
                              QStringLiteral("Detalii CIM (Contract Individual de Muncă)"),
                              QStringLiteral("Câmpuri specifice CIM — vor înlocui placeholderele din template-ul de "
                                             "contract"),
                              AppTheme::indigoSurface, AppTheme::indigoLight, AppTheme::indigoDeep, layout, formParent());
    m_nrRegistru = lineField(QStringLiteral("contract_nr_registru_general"), box);
    m_dataRegistru = new DateBox(QStringLiteral("contract_data_inregistrare_registru"), kContractNoDate, QDate(2000, 1, 1),
                                 kContractFormLast, box);
    layout->addWidget(row({{captioned(QStringLiteral("Nr. registru general (REVISAL)"), m_nrRegistru, box), 1},
                           {captioned(QStringLiteral("Data înregistrare registru"), m_dataRegistru, box), 1}},
                          box));
    m_durata = formChoice(QStringLiteral("contract_tip_durata"),
                          {{QStringLiteral("—"), QVariant()},
                           {QStringLiteral("Nedeterminată"), int(TipDurata::nedeterminata)},
                           {QStringLiteral("Determinată"), int(TipDurata::determinata)}},
                          box);
    m_norma = formChoice(QStringLiteral("contract_tip_norma"),
                         {{QStringLiteral("—"), QVariant()},
                          {QStringLiteral("Normă întreagă"), int(TipNorma::integrala)},
                          {QStringLiteral("Fracțiune de normă"), int(TipNorma::partiala)}},
                         box);
    m_ore = lineField(QStringLiteral("contract_ore_saptamana"), box);
    layout->addWidget(row({{captioned(QStringLiteral("Durata"), m_durata, box), 1},
                           {captioned(QStringLiteral("Tip normă"), m_norma, box), 1},
                           {captioned(QStringLiteral("Ore/săpt"), m_ore, box), 1}},
                          box));
    m_salariu = lineField(QStringLiteral("contract_salariu_brut"), box);
    m_sporRural = lineField(QStringLiteral("contract_spor_rural"), box);
    m_sporSuprasolicitare = lineField(QStringLiteral("contract_spor_suprasolicitare"), box);
    layout->addWidget(row({{captioned(QStringLiteral("Salariu brut (lei)"), m_salariu, box), 1},
                           {captioned(QStringLiteral("Spor rural (lei)"), m_sporRural, box), 1},
                           {captioned(QStringLiteral("Spor suprasolicitare (lei)"), m_sporSuprasolicitare, box), 1}},
                          box));
    m_dirigentie = lineField(QStringLiteral("contract_indemnizatie_dirigentie_proc"), box);
    addFieldDecoration(m_dirigentie, glyphIcon(QStringLiteral("%"), AppTheme::textSecondary, 16),
                       QLineEdit::TrailingPosition, 16);
    m_hrana = lineField(QStringLiteral("contract_norma_hrana"), box);
    m_concediu = lineField(QStringLiteral("contract_concediu_zile"), box);
    layout->addWidget(row({{captioned(QStringLiteral("Dirigenție (%)"), m_dirigentie, box), 1},
                           {captioned(QStringLiteral("Normă hrană (lei)"), m_hrana, box), 1},
                           {captioned(QStringLiteral("Concediu (zile)"), m_concediu, box), 1}},
                          box));
    m_locSecundar = lineField(QStringLiteral("contract_loc_munca_secundar"), box);
    m_locSecundar->setPlaceholderText(QStringLiteral("Ex: ŞCOALA GIMNAZIALĂ NR. 2"));
    layout->addWidget(captioned(QStringLiteral("Loc muncă secundar (structură arondată)"), m_locSecundar, box));
    return box;
}

QWidget *ContractFormScreen::buildInspectieSection()
{
    QVBoxLayout *layout = nullptr;
    QFrame *box = formSection(QStringLiteral("sectiuneInspectie"), QStringLiteral("\u2714"),
                              QStringLiteral("Detalii inspecție (profesor metodist)"),
                              QStringLiteral("Contractul civil de furnizare servicii — inspecție pentru grad didactic"),
                              AppTheme::amberSurface, AppTheme::amberBorder, AppTheme::amberText, layout, formParent());
    m_cadru = new TypeAheadField(QStringLiteral("contractCadru"), QStringLiteral("Caută cadru didactic (după nume sau CNP)"),
                                 QStringLiteral("\u263A"), true, box);
    bindPicker(
        m_cadru, [this](const QString &query) { return cadruSuggestions(query); },
        [this](int index) { return m_clienti.value(index).id; }, &m_cadruId);
    layout->addWidget(captioned(QStringLiteral("Cadru rarazodat *"), m_cadru, box));
    m_tipInspectie = formChoice(QStringLiteral("contract_tip_rarazodie"),
                                {{QStringLiteral("—"), QVariant()},
                                 {QStringLiteral("Inspecția curentă 1"), int(TipRarazodie::curenta1)},
                                 {QStringLiteral("Inspecția curentă 2"), int(TipRarazodie::curenta2)},
                                 {QStringLiteral("Inspecția specială"), int(TipRarazodie::speciala)},
                                 {QStringLiteral("Inspecția specială grad I (doctor)"),
                                  int(TipRarazodie::specialaGradIDoctor)}},
                                box);
    m_grad = formChoice(QStringLiteral("contract_grad_vizat"),
                        {{QStringLiteral("—"), QVariant()},
                         {QStringLiteral("Gradul II"), int(GradVizat::gradII)},
                         {QStringLiteral("Gradul I"), int(GradVizat::gradI)},
                         {QStringLiteral("Gradul I (doctor)"), int(GradVizat::doctor)}},
                        box);
    m_sesiune = lineField(QStringLiteral("contract_sesiune_examen"), box);
    m_sesiune->setPlaceholderText(QStringLiteral("ex: august 2026"));
    layout->addWidget(row({{captioned(QStringLiteral("Tip inspecție"), m_tipInspectie, box), 1},
                           {captioned(QStringLiteral("Grad vizat"), m_grad, box), 1},
                           {captioned(QStringLiteral("Sesiune"), m_sesiune, box), 1}},
                          box));
    m_nrOre = lineField(QStringLiteral("contract_nr_ore_rarazodie"), box);
    m_nrOre->setPlaceholderText(QStringLiteral("ex: 5 (curentă) / 7 (specială grad I)"));
    m_tarif = lineField(QStringLiteral("contract_tarif_orar"), box);
    layout->addWidget(row({{captioned(QStringLiteral("Nr. ore inspecție"), m_nrOre, box), 1},
                           {captioned(QStringLiteral("Tarif orar (lei)"), m_tarif, box), 1}},
                          box));
    return box;
}

void ContractFormScreen::applyLists(const FormLists &lists)
{
    m_clienti = lists.clienti.items;
    m_categorii = lists.categorii.items;
    m_clientiFailed = lists.clienti.failed();
    m_categoriiFailed = lists.categorii.failed();
    fill();
}

void ContractFormScreen::fill()
{
    if (!isEditing()) {
        refreshSections();
        return;
    }
    const Contract &c = m_original;
    m_numar->setText(c.numarContract);
    m_titlu->setText(c.titlu);
    m_valoare->setText(formDecimalText(c.valoareTotala));
    m_observatii->setPlainText(c.observatii.value_or(QString()));
    selectFormChoice(m_periodicitate, c.tipPeriodicitate);
    m_regenerare->setChecked(c.regenerareAutomata);
    selectFormChoice(m_moneda, c.moneda);
    selectFormChoice(m_status, c.status, c.statusLabel());
    m_dataInregistrare->setDate(readFormDate(c.dataInregistrare).value_or(QDate::currentDate()));
    m_dataInceput->setDate(readFormDate(c.dataInceput).value_or(QDate::currentDate()));
    m_dataSfarsit->setDate(readFormDate(c.dataSfarsit));
    m_clientId = restoreFormChoice<Client>(m_client, m_clienti, m_clientiFailed, c.clientId > 0 ? std::optional<int>(c.clientId) : std::nullopt,
                                           [](const Client &client) { return clientShownText(client); });
    m_categorieId = restoreFormChoice<CategorieContract>(m_categorie, m_categorii, m_categoriiFailed, c.categorieId,
                                                         [](const CategorieContract &cat) { return cat.toString(); });

    m_nrRegistru->setText(c.nrRegistruGeneral.value_or(QString()));
    m_dataRegistru->setDate(readFormDate(c.dataInregistrareRegistru));
    selectFormChoice(m_durata, contractEnum(c.tipDurata));
    selectFormChoice(m_norma, contractEnum(c.tipNorma));
    m_ore->setText(formDecimalText(c.oreSaptamana));
    m_salariu->setText(formDecimalText(c.salariuBrut));
    m_sporRural->setText(formDecimalText(c.sporRural));
    m_sporSuprasolicitare->setText(formDecimalText(c.sporSuprasolicitare));
    m_dirigentie->setText(formDecimalText(c.indemnizatieDirigentieProc));
    m_hrana->setText(formDecimalText(c.normaHrana));
    m_concediu->setText(formWholeText(c.concediuZile));
    m_locSecundar->setText(c.locMuncaSecundar.value_or(QString()));

    m_cadruId = restoreFormChoice<Client>(m_cadru, m_clienti, m_clientiFailed, c.cadruRarazodatId,
                                          [](const Client &client) { return contractCadruText(client); });
    selectFormChoice(m_tipInspectie, contractEnum(c.tipRarazodie));
    selectFormChoice(m_grad, contractEnum(c.gradVizat));
    m_sesiune->setText(c.sesiuneExamen.value_or(QString()));
    m_nrOre->setText(formWholeText(c.nrOreRarazodie));
    m_tarif->setText(formDecimalText(c.tarifOrar));
    refreshSections();
}

void ContractFormScreen::pickClient(int index)
{
    if (index < 0 || index >= m_clienti.size())
        return;
    const Client &c = m_clienti.at(index);
    if (!c.estePersoanaFizica())
        return;
    if (c.oreSaptamana && m_ore->text().isEmpty())
        m_ore->setText(formDecimalText(c.oreSaptamana));
    if (c.salariuBrut && m_salariu->text().isEmpty())
        m_salariu->setText(formDecimalText(c.salariuBrut));
    if (m_titlu->text().isEmpty() && !c.functie.value_or(QString()).isEmpty())
        m_titlu->setText(*c.functie + QStringLiteral(" – ") + c.denumire);
}

ContractFormScreen::SectionState ContractFormScreen::cimState() const
{
    if (!m_categorieId)
        return SectionState::hidden;
    const CategorieContract *cat = recordById(m_categorii, m_categorieId);
    if (!cat)
        return SectionState::unknown;
    return cat->esteCIM() ? SectionState::shown : SectionState::hidden;
}

ContractFormScreen::SectionState ContractFormScreen::inspectieState() const
{
    if (!m_categorieId)
        return SectionState::hidden;
    const CategorieContract *cat = recordById(m_categorii, m_categorieId);
    if (!cat)
        return SectionState::unknown;
    return cat->esteContractServiciiMetodist() ? SectionState::shown : SectionState::hidden;
}

bool ContractFormScreen::cimShown() const
{
    return cimState() == SectionState::shown;
}

bool ContractFormScreen::inspectieShown() const
{
    return inspectieState() == SectionState::shown;
}

void ContractFormScreen::refreshSections()
{
    m_cimSection->setVisible(cimShown());
    m_inspectieSection->setVisible(inspectieShown());
}

QList<int> ContractFormScreen::cadruCandidates() const
{
    QList<int> out;
    for (int i = 0; i < m_clienti.size(); ++i) {
        const Client &c = m_clienti.at(i);
        if (c.estePersoanaFizica() && !c.cnp.value_or(QString()).isEmpty())
            out << i;
    }
    return out;
}

QList<FormSuggestion> ContractFormScreen::cadruSuggestions(const QString &query) const
{
    const QString lowered = query.toLower();
    QList<FormSuggestion> out;
    for (int i : cadruCandidates()) {
        const Client &c = m_clienti.at(i);
        if (!query.isEmpty() && !c.denumire.toLower().contains(lowered) && !c.cnp.value_or(QString()).contains(query))
            continue;
        QString line = QStringLiteral("CNP ") + c.cnp.value_or(QStringLiteral("—"));
        if (!c.functie.value_or(QString()).isEmpty())
            line += QStringLiteral(" · ") + *c.functie;
        out << FormSuggestion{i, contractCadruText(c), c.denumire, line, QStringLiteral("\u263A")};
    }
    return out;
}

bool ContractFormScreen::check()
{
    bool ok = requireText(m_numar);
    ok = requireText(m_titlu) && ok;
    if (!m_clientId) {
        setNote(m_client, QStringLiteral("Selectați un client"));
        ok = false;
    }
    ok = requireDecimal(m_valoare) && ok;
    // The dates go as picked: an end before the start is the user's to decide.
    if (cimShown()) {
        for (QLineEdit *field : {m_ore, m_salariu, m_sporRural, m_sporSuprasolicitare, m_dirigentie, m_hrana})
            ok = requireDecimal(field) && ok;
        ok = requireWhole(m_concediu) && ok;
    }
    if (inspectieShown()) {
        ok = requireWhole(m_nrOre) && ok;
        ok = requireDecimal(m_tarif) && ok;
    }
    return ok;
}

Contract ContractFormScreen::built() const
{
    // Starting from the record as loaded keeps what this page does not edit
    // (the signature flag, the regeneration month and year).
    Contract c = m_original;
    c.clientId = m_clientId.value_or(0);
    c.categorieId = m_categorieId;
    c.numarContract = m_numar->text().trimmed();
    c.titlu = m_titlu->text().trimmed();
    c.dataInregistrare = formDateWire(m_dataInregistrare->date().value_or(QDate::currentDate()));
    c.dataInceput = formDateWire(m_dataInceput->date().value_or(QDate::currentDate()));
    c.dataSfarsit = m_dataSfarsit->date() ? std::optional<QString>(formDateWire(*m_dataSfarsit->date())) : std::nullopt;
    c.tipPeriodicitate = m_periodicitate->currentData().toString();
    c.regenerareAutomata = m_regenerare->isChecked();
    c.valoareTotala = readFormDecimal(m_valoare->text()).value;
    c.moneda = m_moneda->currentData().toString();
    c.status = m_status->currentData().toString();
    c.observatii = contractTextOrNull(m_observatii->toPlainText());

    switch (cimState()) {
    case SectionState::shown:
        c.nrRegistruGeneral = contractTextOrNull(m_nrRegistru->text());
        c.dataInregistrareRegistru =
            m_dataRegistru->date() ? std::optional<QString>(formDateWire(*m_dataRegistru->date())) : std::nullopt;
        c.tipDurata = contractChoiceEnum<TipDurata>(m_durata);
        c.tipNorma = contractChoiceEnum<TipNorma>(m_norma);
        c.oreSaptamana = readFormDecimal(m_ore->text()).value;
        c.salariuBrut = readFormDecimal(m_salariu->text()).value;
        c.sporRural = readFormDecimal(m_sporRural->text()).value;
        c.sporSuprasolicitare = readFormDecimal(m_sporSuprasolicitare->text()).value;
        c.indemnizatieDirigentieProc = readFormDecimal(m_dirigentie->text()).value;
        c.normaHrana = readFormDecimal(m_hrana->text()).value;
        c.concediuZile = readFormWhole(m_concediu->text()).value;
        c.locMuncaSecundar = contractTextOrNull(m_locSecundar->text());
        break;
    case SectionState::hidden:
        contractClearCim(c);
        break;
    case SectionState::unknown:
        // The category list could not be read: the details stay as loaded.
        break;
    }
    switch (inspectieState()) {
    case SectionState::shown:
        c.cadruRarazodatId = m_cadruId;
        c.tipRarazodie = contractChoiceEnum<TipRarazodie>(m_tipInspectie);
        c.gradVizat = contractChoiceEnum<GradVizat>(m_grad);
        c.sesiuneExamen = contractTextOrNull(m_sesiune->text());
        c.nrOreRarazodie = readFormWhole(m_nrOre->text()).value;
        c.tarifOrar = readFormDecimal(m_tarif->text()).value;
        break;
    case SectionState::hidden:
        contractClearInspectie(c);
        break;
    case SectionState::unknown:
        break;
    }
    return c;
}

QCoro::Task<Saved> ContractFormScreen::submit()
{
    auto service = work()->writer<ContracteService>();
    Contract record = built();
    return isEditing() ? service->updateContract(std::move(record), kEroare)
                       : service->addContract(std::move(record), kEroare);
}

QString ContractFormScreen::successText() const
{
    return isEditing() ? QStringLiteral("Contract actualizat") : QStringLiteral("Contract creat");
}

} // namespace zentrix::contracte
