#include "screens/fm/foaie_matricola_print.h"

#include "core/app_context.h"
#include "screens/fm/diferente_medii_dialog.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/pdf_not_opened.h"
#include "widgets/forms/snack_bar.h"

#include <QBoxLayout>
#include <QWidget>

namespace zentrix::fm {

QCoro::Task<bool> avertizeazaDiferenteMedii(PageWork &work, QList<DiferentaMedie> diferente)
{
    if (diferente.isEmpty())
        co_return true;
    auto *dialog = new DiferenteMediiDialog(diferente, work.page());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const bool accepted = co_await work.ask(dialog);
    co_return accepted;
}

QCoro::Task<std::optional<FoaieMatricolaScrisa>> tipareste(PageWork &work, DocumentComplet doc, bool check)
{
    if (check) {
        const QList<DiferentaMedie> diferente = FoaieMatricolaPdfService::verificaDiferenteMedii(doc);
        // Past this point the page still lives: a closed one raised.
        const bool go = co_await avertizeazaDiferenteMedii(work, diferente);
        if (!go)
            co_return std::nullopt;
    }
    FoaieMatricolaScrisa scrisa = co_await FoaieMatricolaPdfService::scrieSiDeschide(work.context().platform(), doc);
    co_return scrisa;
}

QString textDeschidere(const FoaieMatricolaScrisa &scrisa)
{
    return pdfNotOpenedText(scrisa.deschis.message, scrisa.path);
}

SnackBar *aratDeschiderea(QWidget *page, const FoaieMatricolaScrisa &scrisa, QBoxLayout *place)
{
    if (scrisa.deschis.ok || !page->isVisible())
        return nullptr;
    if (place)
        return showPdfNotOpened(place, scrisa.deschis.message, scrisa.path);
    return SnackBar::show(page, textDeschidere(scrisa));
}

} // namespace zentrix::fm
