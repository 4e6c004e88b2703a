#pragma once

#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/teste/teste_models.h"
#include "services/teste/teste_transport.h"

#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zentrix {
class ApiService;
class AppContext;
class Platform;
} // namespace zentrix

namespace zentrix::teste {

// How long a satisfaction call may wait for the server's AI.
struct SatisfactieTimeouts {
    int standardMs = 180000;
};

// The satisfaction-survey back end (ai_chestionar_satisfactie.php): AI
// generation and saving of satisfaction questions, the AI analysis of one
// launch and the raw answers of one launch for the centraliser. Each call
// has its own client with a long time-out (the server's AI is slow).
//
// Obtained as context.service<teste::SatisfactieApiService>() (rebuilt after
// every change of the sign-in state) or m_work->service<...>() for a page.
// Failures raise TesteError ("Exception: " + the text): "Server gol.
// Verifică conexiunea." for an empty reply, the endpoint text for an HTML
// page, "Răspuns invalid: " + the text for other text, "Răspuns neașteptat
// de la server." for JSON that is not an object, the server's `message` or
// "Eroare server" for a refusal, and the `message` or "Eroare server
// (<status>)" of an error status with a JSON object body. Other transport
// failures pass on as HttpError.
class SatisfactieApiService : public RequestOwner, public std::enable_shared_from_this<SatisfactieApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kScript = QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php");

    using Timeouts = SatisfactieTimeouts;

    static std::shared_ptr<SatisfactieApiService> make(ApiService &api, TesteSession session, Timeouts timeouts = Timeouts());
    static std::shared_ptr<SatisfactieApiService> create(AppContext &context);

    SatisfactieApiService(Passkey, ApiService &api, TesteSession session, Timeouts timeouts);

    const TesteSession &session() const { return m_session; }

    QCoro::Task<QList<IntrebareAI>> genereaza(QString tema, QString nivel, QString disciplina, int nrIntrebari);
    // The new questionnaire's id.
    QCoro::Task<int> salveaza(QString disciplina, QString capitol, QString titlu, QList<IntrebareAI> intrebari);

private:
    using Self = std::shared_ptr<SatisfactieApiService>;

    // How a reply body is judged: the reply object whose `success` is
    // exactly true, or TesteError.
    static QJsonObject judge(const QByteArray &body);

    QCoro::Task<QJsonObject> post(QJsonObject body);

    // The AI analysis of a launch: `raport`, `statistici`, `raspunsuri_text`,
    // `meta`, handed as sent to the report's PDF (genereazaRaportPdf).
    QCoro::Task<QJsonObject> genereazaRaport(int trimitereId);
    // The raw answers of a launch: `info`, `intrebari`, `optiuni`, `elevi`,
    // `raspunsuri`, handed as sent to the centraliser's workbook
    // (exportaCentralizatorExcel; options: see optiuniCentralizator).
    QCoro::Task<QJsonObject> getDateCentralizator(int trimitereId);
    friend QCoro::Task<QString> genereazaRaportPdf(std::shared_ptr<SatisfactieApiService> service,
                                                   Platform *platform, int trimitereId, QString clase);
    friend QCoro::Task<QString> exportaCentralizatorExcel(std::shared_ptr<SatisfactieApiService> service,
                                                          Platform *platform, int trimitereId, QString baseName);

    ApiService &m_api;
    TesteSession m_session;
    Timeouts m_timeouts;
};

// The options of a centraliser's data by id: those listed inside each
// question's `optiuni` and those of a top-level `optiuni` list, merged (the
// back end has sent both forms); a later entry with the same id replaces an
// earlier one, the top-level list coming last.
QHash<int, QJsonObject> optiuniCentralizator(const QJsonObject &date);

} // namespace zentrix::teste
