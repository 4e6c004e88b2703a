#include "screens/fm/foaie_matricola_print.h"

#include "core/app_context.h"

namespace zentrix::fm {

QCoro::Task<QString> genereazaSiPreview(AppContext &, DocumentComplet, QPointer<QWidget>)
{
    co_return QString();
}

QCoro::Task<bool> avertizeazaDiferenteMedii(QWidget *, QList<DiferentaMedie> diferente)
{
    co_return diferente.isEmpty();
}

} // namespace zentrix::fm
