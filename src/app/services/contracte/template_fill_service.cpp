#include "services/contracte/template_fill_service.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "core/json.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "services/contracte/contracte_session.h"
#include "services/contracte/template_uri_service.h"
#include "services/office/docx_package.h"
#include "services/office/docx_placeholder_service.h"
#include "services/off_thread.h"
#include "services/platform/word_processor.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QRegularExpression>

#include <cmath>

namespace zentrix::contracte {

namespace {

QString fillOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

bool fillFilled(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// A stored date (yyyy-MM-dd, optionally followed by a time) read as a day.
// The day of a stored date or date-time; invalid when the text is neither.
QDate fillParseDate(const QString &text)
{
    return zentrix::json::parseIsoDate(text).value_or(QDate());
}

QString fillDay(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString fillGradDidactic(const std::optional<GradDidactic> &grad)
{
    if (!grad)
        return {};
    switch (*grad) {
    case GradDidactic::debutant:
        return QStringLiteral("Debutant");
    case GradDidactic::definitiv:
        return QStringLiteral("Definitiv");
    case GradDidactic::gradII:
        return QStringLiteral("Gradul II");
    case GradDidactic::gradI:
        return QStringLiteral("Gradul I");
    case GradDidactic::doctor:
        return QStringLiteral("Doctor");
    }
    return {};
}

QString fillTipRarazodie(TipRarazodie tip)
{
    switch (tip) {
    case TipRarazodie::curenta1:
        return QStringLiteral("curentă 1");
    case TipRarazodie::curenta2:
        return QStringLiteral("curentă 2");
    case TipRarazodie::speciala:
        return QStringLiteral("specială");
    case TipRarazodie::specialaGradIDoctor:
        return QStringLiteral("specială gradul I (doctor)");
    }
    return {};
}

QString fillGradVizat(GradVizat grad)
{
    switch (grad) {
    case GradVizat::gradII:
        return QStringLiteral("II");
    case GradVizat::gradI:
        return QStringLiteral("I");
    case GradVizat::doctor:
        return QStringLiteral("doctor");
    }
    return {};
}

QString fillCapped(QString text, int maxLength)
{
    if (text.size() > maxLength)
        text.truncate(maxLength);
    return text;
}

} // namespace

// --- values by source -------------------------------------------------------------------------

QMap<QString, QString> valoriData(const QDate &zi)
{
    return {{QStringLiteral("data_zi"), zi.toString(QStringLiteral("dd"))},
            {QStringLiteral("data_luna"), zi.toString(QStringLiteral("MM"))},
            {QStringLiteral("data_an"), QString::number(zi.year())}};
}

QMap<QString, QString> valoriUnitateDinAbonat(const Abonat &u)
{
    return {{QStringLiteral("nume_scoala"), u.denumire},
            {QStringLiteral("cif_scoala"), u.cif},
            {QStringLiteral("adresa_scoala"), fillOr(u.adresa)},
            {QStringLiteral("telefon_scoala"), fillOr(u.telefonContact)},
            {QStringLiteral("email_scoala"), fillOr(u.emailContact)},
            {QStringLiteral("director_titlu"), u.directorTitlu.value_or(QStringLiteral("prof."))},
            {QStringLiteral("director_nume"), fillOr(u.directorNume)},
            {QStringLiteral("secretar_sef_titlu"), fillOr(u.secretarSefTitlu)},
            {QStringLiteral("secretar_sef_nume"), fillOr(u.secretarSefNume)},
            {QStringLiteral("minister_uppercase"), QStringLiteral("MINISTERUL EDUCAȚIEI")}};
}

QMap<QString, QString> mapareClient(const Client &c)
{
    QMap<QString, QString> out;
    const auto put = [&out](std::initializer_list<const char *> names, const QString &value) {
        for (const char *name : names)
            out.insert(QLatin1String(name), value);
    };
    put({"nume_salariat", "nume_prestator", "nume_cadru", "nume_client", "denumire_client", "nume_destinatar"},
        c.denumire);
    put({"cnp", "cnp_salariat", "cnp_cadru", "cnp_declarant"}, c.cnp ? *c.cnp : fillOr(c.cnpContact));
    put({"ci_seria"}, fillOr(c.ciSeria));
    put({"ci_numar"}, fillOr(c.ciNumar));
    put({"ci_emitent"}, fillOr(c.ciEmitent));
    const QString issued = fillOr(c.ciDataEliberare);
    const QDate issuedDay = fillParseDate(issued);
    put({"ci_data_eliberare"}, issuedDay.isValid() ? fillDay(issuedDay) : issued);
    QStringList address;
    if (fillFilled(c.strada))
        address << *c.strada;
    else if (fillFilled(c.adresa))
        address << *c.adresa;
    if (fillFilled(c.localitate))
        address << *c.localitate;
    if (fillFilled(c.judet))
        address << QStringLiteral("jud. ") + *c.judet;
    put({"adresa_salariat", "adresa_cadru", "adresa_client", "adresa_declarant", "adresa_prestator"},
        address.join(QStringLiteral(", ")));
    put({"localitate_salariat"}, fillOr(c.localitate));
    put({"judet_salariat"}, fillOr(c.judet));
    put({"strada_salariat"}, c.strada ? *c.strada : fillOr(c.adresa));
    put({"cod_postal"}, fillOr(c.codPostal));
    put({"telefon_salariat", "telefon_client"}, fillOr(c.telefon));
    put({"email_salariat", "email_client"}, fillOr(c.email));
    put({"functie"}, fillOr(c.functie));
    put({"cor"}, fillOr(c.cor));
    put({"grad_didactic"}, fillGradDidactic(c.gradDidactic));
    put({"vechime_invatamant"}, QString::number(c.vechimeInvatamantAni.value_or(0)));
    if (c.oreSaptamana)
        put({"ore_saptamana"}, QString::number(std::round(*c.oreSaptamana), 'f', 0));
    if (c.salariuBrut)
        put({"salariu_brut"}, QString::number(*c.salariuBrut, 'f', 2));
    put({"cif_client"}, fillOr(c.cif));
    put({"reg_com"}, fillOr(c.regCom));
    put({"banca"}, fillOr(c.banca));
    put({"cont_bancar"}, fillOr(c.iban));
    return out;
}

QString prettyLabel(const QString &name)
{
    QString label = name;
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!label.isEmpty())
        label[0] = label.at(0).toUpper();
    return label;
}

bool esteTipContract(const QString &tip)
{
    return tip == QLatin1String("contract") || tip == QLatin1String("act_aditional");
}

QString dataText(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    const QDate day = fillParseDate(stored);
    return day.isValid() ? fillDay(day) : stored;
}

QString trimDouble(double value)
{
    if (std::isfinite(value) && value == std::floor(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

QString adresaCompleta(const Client &client)
{
    if (fillFilled(client.strada))
        return *client.strada;
    if (fillFilled(client.adresa))
        return *client.adresa;
    return {};
}

QMap<QString, QString> valoriContract(const Contract &k, const std::optional<Client> &client,
                                      const std::optional<Client> &cadruEvaluat, const std::optional<Abonat> &unitate,
                                      const QDate &azi)
{
    QMap<QString, QString> v;
    v.insert(QStringLiteral("nr_contract"), k.numarContract);
    const QDate registered = fillParseDate(k.dataInregistrare ? *k.dataInregistrare : k.dataInceput);
    v.insert(QStringLiteral("data_contract"), fillDay(registered.isValid() ? registered : azi));
    v.insert(QStringLiteral("data_inceput"), dataText(k.dataInceput));
    if (client) {
        const Client &c = *client;
        v.insert(QStringLiteral("nume_salariat"),
                 c.estePersoanaFizica() ? QStringLiteral("domnul/doamna ") + c.denumire : c.denumire);
        v.insert(QStringLiteral("nume_prestator"), QStringLiteral("Domnul/Doamna ") + c.denumire);
        v.insert(QStringLiteral("cnp"), c.cnp ? *c.cnp : fillOr(c.cnpContact));
        v.insert(QStringLiteral("ci_seria"), fillOr(c.ciSeria));
        v.insert(QStringLiteral("ci_numar"), fillOr(c.ciNumar));
        v.insert(QStringLiteral("ci_emitent"), fillOr(c.ciEmitent));
        v.insert(QStringLiteral("ci_data_eliberare"), dataText(fillOr(c.ciDataEliberare)));
        v.insert(QStringLiteral("localitate_salariat"), fillOr(c.localitate));
        v.insert(QStringLiteral("judet_salariat"), fillOr(c.judet));
        const QString street = adresaCompleta(c);
        v.insert(QStringLiteral("strada_salariat"), street);
        QString full = street + QStringLiteral(", ") + fillOr(c.localitate);
        if (c.judet)
            full += QStringLiteral(", jud. ") + *c.judet;
        v.insert(QStringLiteral("adresa_prestator"), full);
        v.insert(QStringLiteral("functie"), fillOr(c.functie));
        v.insert(QStringLiteral("cor"), fillOr(c.cor));
        v.insert(QStringLiteral("banca"), fillOr(c.banca));
        v.insert(QStringLiteral("cont_bancar"), fillOr(c.iban));
    }
    if (k.nrRegistruGeneral)
        v.insert(QStringLiteral("nr_registru"), *k.nrRegistruGeneral);
    if (k.dataInregistrareRegistru)
        v.insert(QStringLiteral("data_inregistrare_registru"), dataText(*k.dataInregistrareRegistru));
    const QList<std::pair<const char *, std::optional<double>>> numbers{
        {"ore_saptamana", k.oreSaptamana},
        {"salariu_brut", k.salariuBrut},
        {"spor_suprasolicitare", k.sporSuprasolicitare},
        {"indemnizatie_dirigentie", k.indemnizatieDirigentieProc},
        {"norma_hrana", k.normaHrana}};
    for (const auto &[name, number] : numbers)
        if (number)
            v.insert(QLatin1String(name), trimDouble(*number));
    if (k.tipNorma)
        v.insert(QStringLiteral("fractiune_norma"),
                 *k.tipNorma == TipNorma::integrala ? QStringLiteral("1") : QStringLiteral("0.5"));
    if (k.oreSaptamana)
        v.insert(QStringLiteral("ore_luna"), trimDouble(*k.oreSaptamana * 4));
    if (k.tipRarazodie)
        v.insert(QStringLiteral("tip_rarazodie_text"), fillTipRarazodie(*k.tipRarazodie));
    if (k.gradVizat)
        v.insert(QStringLiteral("grad_vizat"), fillGradVizat(*k.gradVizat));
    if (k.sesiuneExamen)
        v.insert(QStringLiteral("sesiune"), *k.sesiuneExamen);
    if (!k.dataInceput.isEmpty())
        v.insert(QStringLiteral("data_rarazodie"), dataText(k.dataInceput));
    if (cadruEvaluat)
        v.insert(QStringLiteral("cadru_rarazodat_nume"), cadruEvaluat->denumire);
    if (unitate) {
        QMap<QString, QString> unit = valoriUnitateDinAbonat(*unitate);
        unit.remove(QStringLiteral("minister_uppercase"));
        v.insert(unit);
    }
    v.insert(valoriData(azi));
    return v;
}

// --- names of the documents produced ----------------------------------------------------------

QString numeDinTemplate(const QString &denumire)
{
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_\\s-]"));
    QString name = denumire;
    name.replace(other, QStringLiteral("_"));
    return fillCapped(name, 100);
}

QString numeFisierSigur(const QString &text, int maxLength)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                          || u == u' ' || u == u'-' || u == u'_' || u == u'.';
        out += kept ? c : QLatin1Char('_');
    }
    for (qsizetype i = 0; i < out.size() && out.at(i) == QLatin1Char('.'); ++i)
        out[i] = QLatin1Char('_');
    return fillCapped(out, maxLength);
}

QString numeFisierTemplate(const QString &denumire)
{
    return numeDinTemplate(denumire) + QStringLiteral(".docx");
}

QString numeFisierContract(const QString &denumire, const QString &numarContract)
{
    return numeDinTemplate(denumire) + QLatin1Char('_') + numeFisierSigur(numarContract) + QStringLiteral(".docx");
}

// --- the use-template flow --------------------------------------------------------------------

void imparteCampuri(TemplateFill &fill, const QMap<QString, QString> &automate)
{
    fill.precompletate.clear();
    fill.deCompletat.clear();
    for (const QString &name : std::as_const(fill.placeholders)) {
        const QString value = automate.value(name);
        if (!value.isEmpty())
            fill.precompletate << PlaceholderValue{name, value};
        else
            fill.deCompletat << name;
    }
}

QHash<QString, QString> valoriFinale(const QList<PlaceholderValue> &precompletate,
                                     const QList<PlaceholderValue> &campuri)
{
    QHash<QString, QString> values;
    for (const auto &[name, value] : precompletate)
        values.insert(name, value);
    for (const auto &[name, value] : campuri)
        values.insert(name, value.trimmed());
    return values;
}

std::optional<QString> observatiiDocument(const QString &observatii, const QList<PlaceholderValue> &campuri)
{
    QStringList data;
    for (const auto &[name, value] : campuri) {
        const QString text = value.trimmed();
        if (text.isEmpty() || name == QLatin1String("nr_inregistrare"))
            continue;
        data << prettyLabel(name) + QStringLiteral(": ") + text;
    }
    QStringList parts;
    if (!observatii.trimmed().isEmpty())
        parts << observatii.trimmed();
    if (!data.isEmpty())
        parts << QStringLiteral("[Date: ") + data.join(QStringLiteral(" • ")) + QLatin1Char(']');
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" — "));
}

DocumentMeuUpload documentDinTemplate(const TemplatePersonal &sablon, const QString &titlu, const QByteArray &bytes,
                                      const QDate &data, const QString &observatii,
                                      const QList<PlaceholderValue> &campuri)
{
    DocumentMeuUpload d;
    d.tip = sablon.tip;
    d.titlu = titlu.trimmed();
    d.fisierNume = numeFisierTemplate(sablon.denumire);
    d.fisier = bytes;
    for (const auto &[name, value] : campuri)
        if (name == QLatin1String("nr_inregistrare") && !value.trimmed().isEmpty())
            d.numarDocument = value.trimmed();
    d.dataDocument = data.toString(QStringLiteral("yyyy-MM-dd"));
    d.observatii = observatiiDocument(observatii, campuri);
    d.status = QStringLiteral("draft");
    return d;
}

// --- the contract wizard ----------------------------------------------------------------------

QString titluDocumentContract(const QString &denumire, const std::optional<Client> &client)
{
    return denumire + QStringLiteral(" — ") + (client ? client->denumire : QStringLiteral("contract"));
}

DocumentMeuUpload documentDinContract(const TemplatePersonal &sablon, const Contract &contract,
                                      const std::optional<Client> &client, const QByteArray &bytes)
{
    DocumentMeuUpload d;
    d.tip = QStringLiteral("contract");
    d.titlu = titluDocumentContract(sablon.denumire, client);
    d.fisierNume = numeFisierContract(sablon.denumire, contract.numarContract);
    d.fisier = bytes;
    d.numarDocument = contract.numarContract;
    d.dataDocument = contract.dataInregistrare;
    d.observatii = QStringLiteral("Generat din template \"") + sablon.denumire
                   + QStringLiteral("\" pentru contractul ") + contract.numarContract;
    d.status = QStringLiteral("draft");
    return d;
}

// --- the service ------------------------------------------------------------------------------

std::shared_ptr<TemplateFillService> TemplateFillService::create(AppContext &context)
{
    return std::make_shared<TemplateFillService>(Passkey(), context);
}

TemplateFillService::TemplateFillService(Passkey, AppContext &context) : m_context(&context) {}

template <typename S>
std::shared_ptr<S> TemplateFillService::inner() const
{
    return requestOwner() ? m_context->service<S>(requestOwner()) : m_context->service<S>();
}

std::shared_ptr<WorkProgress> TemplateFillService::progressFor(std::shared_ptr<WorkProgress> given) const
{
    std::shared_ptr<WorkProgress> progress = given ? std::move(given) : std::make_shared<WorkProgress>();
    if (QObject *owner = requestOwner())
        QObject::connect(owner, &QObject::destroyed, [progress] { progress->cancel(); });
    return progress;
}

QCoro::Task<TemplateFill> TemplateFillService::pregateste(TemplatePersonal sablon, QDate azi,
                                                          std::shared_ptr<WorkProgress> progress)
{
    const auto self = shared_from_this();
    const std::shared_ptr<WorkProgress> work = progressFor(std::move(progress));
    const auto over = qScopeGuard([work] { work->setFinished(); });
    const auto templates = inner<TemplateUriService>();
    const auto admin = inner<ContracteAdminService>();
    const auto contracte = inner<ContracteService>();
    TemplateFill fill;
    fill.sablon = sablon;
    fill.contractLike = esteTipContract(sablon.tip);

    std::optional<QByteArray> bytes;
    try {
        const int id = sablon.id;
        bytes = co_await templates->download(id);
    } catch (const ZentrixError &error) {
        throw ServiceError(kDescarcareEsuata + QStringLiteral(": ") + error.text());
    }
    if (!bytes || bytes->isEmpty())
        throw ServiceError(kDescarcareEsuata);
    fill.bytes = *bytes;
    try {
        const QByteArray file = fill.bytes;
        WorkProgress *reporting = work.get();
        OffThread<QStringList> reading(
            [file, reporting] { return office::DocxPlaceholderService::extractPlaceholders(file, {}, reporting); },
            reporting);
        fill.placeholders = co_await reading;
    } catch (const WorkCancelled &) {
        throw;
    } catch (const office::DocxError &error) {
        if (error.tooLarge())
            throw ServiceError(error.text());
        throw ServiceError(kNuEsteDocx + QStringLiteral(": ") + error.text());
    } catch (const ZentrixError &error) {
        throw ServiceError(kNuEsteDocx + QStringLiteral(": ") + error.text());
    }

    QMap<QString, QString> automate = valoriData(azi);
    if (admin->session() && admin->session()->mainToken()) {
        bool read = false;
        try {
            const QMap<QString, QString> unit = co_await admin->fetchDateUnitatePentruDocumente();
            automate.insert(unit);
            read = true;
        } catch (...) {
            read = false;
        }
        if (!read)
            if (const std::optional<Abonat> unitate = admin->abonat())
                automate.insert(valoriUnitateDinAbonat(*unitate));
    }
    imparteCampuri(fill, automate);

    if (fill.contractLike) {
        try {
            fill.clienti = co_await contracte->getClienti();
        } catch (...) {
            fill.clienti.clear();
        }
    }
    co_return fill;
}

QCoro::Task<GeneratedDocument> TemplateFillService::store(QByteArray bytes, QHash<QString, QString> valori,
                                                          DocumentMeuUpload document, QString fillPrefix,
                                                          std::shared_ptr<WorkProgress> progress)
{
    const auto self = shared_from_this();
    const auto documente = inner<DocumenteService>();
    // A write: the page's going does not call it off, the user may.
    const std::shared_ptr<WorkProgress> work = progress ? std::move(progress) : std::make_shared<WorkProgress>();
    const auto over = qScopeGuard([work] { work->setFinished(); });
    QByteArray filled;
    try {
        WorkProgress *reporting = work.get();
        OffThread<QByteArray> fill(
            [bytes, valori, reporting] {
                return office::DocxPlaceholderService::substitute(bytes, valori, {}, reporting);
            },
            reporting);
        filled = co_await fill;
    } catch (const WorkCancelled &) {
        throw;
    } catch (const ZentrixError &error) {
        throw ServiceError(fillPrefix + error.text());
    }
    // Called off once the fill had passed its last check (while it packed
    // the document, or before the window took its result): nothing is
    // uploaded.
    work->check();
    document.fisier = filled;
    const QString fileName = document.fisierNume;
    const Saved saved = co_await documente->upload(document, kEroareSalvare);
    GeneratedDocument out;
    const std::optional<int> id = saved.newId;
    out.id = id && *id > 0 ? *id : QDateTime::currentMSecsSinceEpoch();
    out.titlu = document.titlu;
    out.fisierNume = fileName;
    out.bytes = filled;
    out.message = saved.message;
    co_return out;
}

QCoro::Task<GeneratedDocument> TemplateFillService::genereaza(QByteArray bytes, QHash<QString, QString> valori,
                                                               DocumentMeuUpload document,
                                                               std::shared_ptr<WorkProgress> progress)
{
    const auto self = shared_from_this();
    const QString prefix = kEroareSubstituire;
    co_return co_await store(std::move(bytes), std::move(valori), std::move(document), prefix, std::move(progress));
}

QCoro::Task<GeneratedDocument> TemplateFillService::genereazaDinContract(QByteArray bytes,
                                                                          QHash<QString, QString> valori,
                                                                          DocumentMeuUpload document,
                                                                          std::shared_ptr<WorkProgress> progress)
{
    const auto self = shared_from_this();
    const QString prefix = kEroareProcesare;
    co_return co_await store(std::move(bytes), std::move(valori), std::move(document), prefix, std::move(progress));
}

QCoro::Task<ContractWizardData> TemplateFillService::incarcaWizard(Contract contract)
{
    const auto self = shared_from_this();
    const auto templates = inner<TemplateUriService>();
    const auto contracte = inner<ContracteService>();
    // Both reads run together; a failure of either discards both.
    QCoro::Task<QList<TemplatePersonal>> libraryRead = templates->list();
    QCoro::Task<QList<Client>> clientsRead = contracte->getClienti();
    QList<TemplatePersonal> library;
    QList<Client> clients;
    QString failure;
    try {
        library = co_await std::move(libraryRead);
    } catch (...) {
        failure = currentExceptionText();
    }
    try {
        clients = co_await std::move(clientsRead);
    } catch (...) {
        if (failure.isEmpty())
            failure = currentExceptionText();
    }
    if (!failure.isEmpty())
        throw ServiceError(failure);

    ContractWizardData data;
    for (const TemplatePersonal &t : std::as_const(library))
        if (t.tip == QLatin1String("contract"))
            data.templates << t;
    for (const Client &c : std::as_const(clients)) {
        if (!data.client && c.id && *c.id == contract.clientId)
            data.client = c;
        if (!data.cadruEvaluat && contract.cadruRarazodatId && c.id && *c.id == *contract.cadruRarazodatId)
            data.cadruEvaluat = c;
    }
    co_return data;
}

QCoro::Task<DownloadedTemplate> TemplateFillService::descarca(TemplatePersonal sablon,
                                                              std::shared_ptr<WorkProgress> progress)
{
    const auto self = shared_from_this();
    const std::shared_ptr<WorkProgress> work = progressFor(std::move(progress));
    const auto over = qScopeGuard([work] { work->setFinished(); });
    const auto templates = inner<TemplateUriService>();
    std::optional<QByteArray> bytes;
    try {
        const int id = sablon.id;
        bytes = co_await templates->download(id);
    } catch (const ZentrixError &error) {
        throw ServiceError(kDescarcareWizardEsuata + QStringLiteral(": ") + error.text());
    }
    if (!bytes || bytes->isEmpty())
        throw ServiceError(kDescarcareWizardEsuata);
    DownloadedTemplate out;
    out.bytes = *bytes;
    try {
        const QByteArray file = out.bytes;
        WorkProgress *reporting = work.get();
        OffThread<DownloadedTemplate> reading(
            [file, reporting] {
                DownloadedTemplate got;
                got.placeholders = office::DocxPlaceholderService::extractPlaceholders(file, {}, reporting);
                got.contexte = office::DocxPlaceholderService::extractPlaceholdersWithContext(file, {}, reporting);
                return got;
            },
            reporting);
        const DownloadedTemplate got = co_await reading;
        out.placeholders = got.placeholders;
        out.contexte = got.contexte;
    } catch (const WorkCancelled &) {
        throw;
    } catch (const office::DocxError &error) {
        if (error.tooLarge())
            throw ServiceError(error.text());
        throw ServiceError(kNuEsteDocx + QStringLiteral(": ") + error.text());
    } catch (const ZentrixError &error) {
        throw ServiceError(kNuEsteDocx + QStringLiteral(": ") + error.text());
    }
    co_return out;
}

QCoro::Task<OpenOutcome> TemplateFillService::deschideCopie(Platform &platform, GeneratedDocument document,
                                                           QObject *lockHolder)
{
    OpenOutcome out;
    try {
        const QString path =
            WordEditor::writeLockedTempFile(platform, document.id, document.fisierNume, document.bytes, lockHolder);
        out.path = path;
        bool opened = co_await WordEditor::openInWord(platform, path);
        WordProcessor::Application application = WordProcessor::Application::Word;
        if (!opened) {
            opened = co_await WordEditor::openInLibreOffice(platform, path);
            application = WordProcessor::Application::LibreOffice;
        }
        if (!opened) {
            opened = co_await PlatformPaths::openWithDefault(platform, path);
            application = WordProcessor::Application::DefaultApp;
        }
        out.opened = opened;
        if (opened)
            out.application = WordProcessor::name(application);
    } catch (...) {
        out.failure = currentExceptionText();
    }
    co_return out;
}

} // namespace zentrix::contracte
