#include "screens/portofoliu/generare_document.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "models/cadre/subject.h"
#include "models/portofoliu/portofoliu_reguli.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "widgets/page_work.h"

#include <QDate>

namespace zentrix::portofoliu {

void completeazaCerere(CerereGenerare &cerere, AppContext &context, const cadre::Subject *disciplina)
{
    cerere.anulScolar = anulScolarCurent(QDate::currentDate());
    const std::optional<UserSession> &session = context.auth().session();
    cerere.judetCodElev = session && !session->judetCod.isEmpty() ? session->judetCod : QStringLiteral("bc");
    if (disciplina) {
        cerere.idDisciplina = disciplina->idDisciplina;
        cerere.disciplina = disciplina->numeDisciplina;
    }
}

void genereazaDocument(PageWork &work, const CerereGenerare &cerere, const QString &failurePrefix,
                       std::function<void(std::optional<DocumentGenerat>)> ended)
{
    // No success text: the wizard shows its result page.
    work.write<DocumentGenerat>(
        work.writer<PortofoliuApiService>()->documentGenereaza(cerere), PageWork::WriteTexts{QString(), failurePrefix},
        [ended](DocumentGenerat rezultat) { ended(std::move(rezultat)); },
        [ended](const QString &) { ended(std::nullopt); });
}

} // namespace zentrix::portofoliu
