#pragma once

#include "models/portofoliu/portofoliu_models.h"

#include <QString>

#include <functional>
#include <optional>

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {
struct Subject;
} // namespace zentrix::cadre

namespace zentrix::portofoliu {

// The generation step both document wizards share.

// Fills the fields every wizard sends the same way: the current school
// year, the county of the signed-in account ("bc" when it has none) and the
// chosen subject, if any.
void completeazaCerere(CerereGenerare &cerere, AppContext &context, const cadre::Subject *disciplina);

// Sends the request (a write: the server's work finishes even when the
// wizard closes meanwhile). A failure shows in red after failurePrefix (each
// wizard keeps its own); ended then runs with the document, or with none
// after a failure, while the wizard lives.
void genereazaDocument(PageWork &work, const CerereGenerare &cerere, const QString &failurePrefix,
                       std::function<void(std::optional<DocumentGenerat>)> ended);

} // namespace zentrix::portofoliu
