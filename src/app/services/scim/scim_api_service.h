#pragma once

#include "core/api_service.h"
#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/scim/scim_models.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::scim {

// The SCIM template catalogue of the main back end: GETs on the shared main
// client (county and token added), whatever the account type. Nothing is
// cached. The list actions do not look at `success`: a reply without `data`
// is an empty list.
class ScimApiService : public RequestOwner, public std::enable_shared_from_this<ScimApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Largest model file read into memory.
    static constexpr qint64 kMaxModelBytes = qint64(32) * 1024 * 1024;

    static std::shared_ptr<ScimApiService> create(AppContext &context);
    ScimApiService(Passkey, ApiService &api);

    QCoro::Task<QList<ScimCompartiment>> getScimCompartimente();
    QCoro::Task<QList<ScimCategorie>> getScimCategorii(int compartimentId);
    QCoro::Task<QList<ScimTemplate>> getScimTemplateLista(int categorieId);
    // Only templates ready for use (status=gata_utilizare); q as given.
    QCoro::Task<QList<ScimTemplate>> getScimTemplateSearch(QString q);
    // An empty detail when `data` is missing or null.
    QCoro::Task<ScimTemplateDetaliu> getScimTemplateDetaliu(int templateId);
    // The model file: its bytes and the whole name of its content-disposition
    // header, without control characters ("template_<id>.docx" without one,
    // or when the name holds no letter or digit).
    // Anything but status 200 with a body fails with "Descărcare eșuată:
    // status <n>"; a body that is not a Word document's package (an HTML
    // page) with kNotAModel; a reply with two content-disposition headers
    // with kTwoFileNames.
    QCoro::Task<ScimModelDocx> getScimTemplateDocx(int templateId);
    static inline const QString kNotAModel =
        QStringLiteral("Serverul nu a trimis un document Word (.docx): fișierul primit nu a fost salvat.");
    // A reply that names its file twice (two Content-Disposition headers).
    static inline const QString kTwoFileNames =
        QStringLiteral("Descărcare eșuată: răspunsul serverului are mai multe antete Content-Disposition.");

    // The file name a content-disposition value gives, as sent (no
    // decoding); empty when it names none.
    static QString fileNameFromDisposition(const QString &value);

private:
    using Self = std::shared_ptr<ScimApiService>;

    QCoro::Task<QJsonArray> list(QueryItems query);

    ApiService &m_api;
};

} // namespace zentrix::scim
