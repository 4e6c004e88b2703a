#pragma once

#include "core/request_owner.h"
#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "services/contracte/module_service_base.h"
#include "services/contracte/documente_service.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
class Platform;
class WorkProgress;
} // namespace zentrix

// Filling the unit's Word templates into documents of its store: the
// values each source gives a template's {{placeholders}} (the date, the
// unit, a client, a contract), the file names, titles and notes of the
// documents produced, and the calls that download a template, fill it and
// store the result as a draft.
namespace zentrix::contracte {

// A placeholder and its value, in the order a form lists them.
using PlaceholderValue = QPair<QString, QString>;

// --- values by source -------------------------------------------------------------------------

// data_zi, data_luna (two digits each) and data_an of a day.
QMap<QString, QString> valoriData(const QDate &zi);
// The unit's ten values from the unit record the module holds (used when
// the unit's document data cannot be read): nume_scoala … secretar_sef_nume
// and minister_uppercase.
QMap<QString, QString> valoriUnitateDinAbonat(const Abonat &unitate);
// What a client gives the placeholders of a template (names of several
// templates share one value).
QMap<QString, QString> mapareClient(const Client &client);
// "nume_salariat" → "Nume salariat".
QString prettyLabel(const QString &name);
// Whether a template of this type is filled for a client ("contract",
// "act_aditional").
bool esteTipContract(const QString &tip);

// A stored date text (2025-09-01, 2025-09-01 10:00:00) as dd.MM.yyyy; a text
// that is not a date as it is.
QString dataText(const QString &stored);
// 20.0 → "20", 22.5 → "22.50".
QString trimDouble(double value);
// The client's street, or its address when it has no street.
QString adresaCompleta(const Client &client);
// The values a contract gives a template: the contract, its client, the
// teacher assessed under it, the unit record and the day.
QMap<QString, QString> valoriContract(const Contract &contract, const std::optional<Client> &client,
                                      const std::optional<Client> &cadruEvaluat, const std::optional<Abonat> &unitate,
                                      const QDate &azi);

// --- names of the documents produced ----------------------------------------------------------

// Longest file name the documents get (the extension included).
constexpr int kMaxNumeFisier = 150;
// A template's name as a file name: every character other than an ASCII
// letter, digit, "_", white space or "-" becomes "_"; capped.
QString numeDinTemplate(const QString &denumire);
// A text from outside (a contract number) as part of a file name: ASCII
// letters, digits, space, "-", "_" and "." kept, anything else "_", no
// leading dot, capped.
QString numeFisierSigur(const QString &text, int maxLength = 64);
// "<template name>.docx".
QString numeFisierTemplate(const QString &denumire);
// "<template name>_<contract number>.docx".
QString numeFisierContract(const QString &denumire, const QString &numarContract);

// --- the use-template flow --------------------------------------------------------------------

// A template ready for its dialog: the file, its placeholders (sorted), the
// automatic values that fill some of them and the ones left to the user.
struct TemplateFill {
    TemplatePersonal sablon;
    QByteArray bytes;
    QStringList placeholders;
    // Placeholders with a non-empty automatic value, in placeholder order.
    QList<PlaceholderValue> precompletate;
    // The other placeholders, in placeholder order.
    QStringList deCompletat;
    bool contractLike = false;
    // The unit's clients (contract-like templates only; empty when they
    // could not be read).
    QList<Client> clienti;
};

// Splits the placeholders by the automatic values.
void imparteCampuri(TemplateFill &fill, const QMap<QString, QString> &automate);
// The values substituted: the pre-filled ones and every typed field
// trimmed (an empty one removes its placeholder).
QHash<QString, QString> valoriFinale(const QList<PlaceholderValue> &precompletate,
                                     const QList<PlaceholderValue> &campuri);
// The typed notes, then "[Date: Label: value • …]" of the non-empty typed
// fields (nr_inregistrare left out), joined by " — "; none when empty.
std::optional<QString> observatiiDocument(const QString &observatii, const QList<PlaceholderValue> &campuri);
// The record stored for a filled template.
DocumentMeuUpload documentDinTemplate(const TemplatePersonal &sablon, const QString &titlu, const QByteArray &bytes,
                                      const QDate &data, const QString &observatii,
                                      const QList<PlaceholderValue> &campuri);

// --- the contract wizard ----------------------------------------------------------------------

// What the wizard starts from: the contract-type templates of the library
// and the contract's client and assessed teacher.
struct ContractWizardData {
    QList<TemplatePersonal> templates;
    std::optional<Client> client;
    std::optional<Client> cadruEvaluat;
};

// A downloaded template: its file, its placeholders and the text around
// each in the body.
struct DownloadedTemplate {
    QByteArray bytes;
    QStringList placeholders;
    QMap<QString, QStringList> contexte;
};

// "<template> — <client>" (the word "contract" without a client).
QString titluDocumentContract(const QString &denumire, const std::optional<Client> &client);
// The record stored for a contract's filled template.
DocumentMeuUpload documentDinContract(const TemplatePersonal &sablon, const Contract &contract,
                                      const std::optional<Client> &client, const QByteArray &bytes);

// --- storing ----------------------------------------------------------------------------------

// A document the store took: its id (the current time when the reply gave
// none), file name and the filled file.
struct GeneratedDocument {
    qint64 id = 0;
    // The title given to the document (its name in "Documentele mele").
    QString titlu;
    QString fisierNume;
    QByteArray bytes;
    QString message;
};

// How opening a created document went: opened by one of Word, LibreOffice
// or the default application, or none of them; failure holds why writing
// the copy or starting an application failed.
struct OpenOutcome {
    bool opened = false;
    // The name of the application that opened it.
    QString application;
    QString path;
    QString failure;
};

class TemplateFillService : public RequestOwner, public std::enable_shared_from_this<TemplateFillService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kDescarcareEsuata = QStringLiteral("Nu am putut descărca template-ul");
    static inline const QString kDescarcareWizardEsuata = QStringLiteral("Nu s-a putut descărca template-ul");
    static inline const QString kNuEsteDocx = QStringLiteral("Fișierul template-ului nu este un document Word (DOCX) valid");
    static inline const QString kEroareSalvare = QStringLiteral("Eroare la salvare");
    static inline const QString kEroareSubstituire = QStringLiteral("Eroare substituire: ");
    static inline const QString kEroareProcesare = QStringLiteral("Eroare la procesare DOCX: ");
    // What the progress of a long reading or filling of a template says.
    static inline const QString kSeCiteste = QStringLiteral("Se citește template-ul…");
    static inline const QString kSeCompleteaza = QStringLiteral("Se completează documentul…");

    static std::shared_ptr<TemplateFillService> create(AppContext &context);
    TemplateFillService(Passkey, AppContext &context);

    // Every reading and filling of a template runs on a worker thread
    // (OffThread) under the office kit's DocxLimits, reporting to the
    // progress given (or one of its own): the window shows it and may call
    // it off, which raises WorkCancelled ("Operația a fost anulată.") from
    // the call; closing the page that owns the call calls it off too. The
    // progress is marked finished when the call ends.

    // Downloads a library template and prepares it: its placeholders, the
    // automatic values (the day; the unit's document data from the main
    // back end with the main sign-in, or the module's unit record when that
    // fails; none without a main sign-in), and for a contract-like template
    // the unit's clients. Raises ServiceError with a Romanian text when the
    // file cannot be downloaded, is not a DOCX, or passes the kit's limits
    // (the kit's own text: "Documentul Word depășește limitele acceptate
    // (…).").
    QCoro::Task<TemplateFill> pregateste(TemplatePersonal sablon, QDate azi,
                                         std::shared_ptr<WorkProgress> progress = {});
    // Fills the template and stores it as a draft of the document store.
    // Raises ServiceError: "Eroare substituire: …", or the store's refusal
    // ("Eroare la salvare" without a message).
    QCoro::Task<GeneratedDocument> genereaza(QByteArray bytes, QHash<QString, QString> valori,
                                              DocumentMeuUpload document,
                                              std::shared_ptr<WorkProgress> progress = {});

    // The contract wizard's first load: the library's contract templates
    // and the unit's clients, read together. Raises ServiceError when
    // either read fails.
    QCoro::Task<ContractWizardData> incarcaWizard(Contract contract);
    // A template of the wizard downloaded and read. Raises ServiceError
    // ("Nu s-a putut descărca template-ul", or a text saying it is not a
    // DOCX).
    QCoro::Task<DownloadedTemplate> descarca(TemplatePersonal sablon, std::shared_ptr<WorkProgress> progress = {});
    // The wizard's generation: as genereaza, with "Eroare la procesare
    // DOCX: " before a fill failure.
    QCoro::Task<GeneratedDocument> genereazaDinContract(QByteArray bytes, QHash<QString, QString> valori,
                                                         DocumentMeuUpload document,
                                                         std::shared_ptr<WorkProgress> progress = {});

    // A created document's temporary copy, opened with Microsoft Word, else
    // LibreOffice, else the default application. The copy's lock is held
    // until lockHolder goes (WordEditor::writeLockedTempFile). Never raises.
    static QCoro::Task<OpenOutcome> deschideCopie(Platform &platform, GeneratedDocument document,
                                                  QObject *lockHolder);

private:
    template <typename S>
    std::shared_ptr<S> inner() const;
    QCoro::Task<GeneratedDocument> store(QByteArray bytes, QHash<QString, QString> valori,
                                         DocumentMeuUpload document, QString fillPrefix,
                                         std::shared_ptr<WorkProgress> progress);
    // The progress a call reports to (the caller's, or a new one), called
    // off when the call's owner goes.
    std::shared_ptr<WorkProgress> progressFor(std::shared_ptr<WorkProgress> given) const;

    AppContext *m_context;
};

} // namespace zentrix::contracte
