#include "screens/fm/foaie_matricola_print.h"

#include "core/app_context.h"
#include "screens/fm/diferente_medii_dialog.h"
#include "widgets/snack_bar.h"

#include <QCoroSignal>
#include <QWidget>

namespace zentrix::fm {

namespace {

// Carries a dialog's answer to the coroutine waiting for it; a dialog that
// goes away with its window answers false.
class Raspuns : public QObject {
    Q_OBJECT
public:
    explicit Raspuns(QDialog *dialog)
    {
        connect(dialog, &QDialog::finished, this, [this](int result) { emit dat(result == QDialog::Accepted); });
        connect(dialog, &QObject::destroyed, this, [this] { emit dat(false); });
    }

signals:
    void dat(bool accepted);
};

} // namespace

QCoro::Task<QString> genereazaSiPreview(AppContext &context, DocumentComplet doc, QPointer<QWidget> parent)
{
    const FoaieMatricolaScrisa scrisa = FoaieMatricolaPdfService::scrieSiDeschide(context.platform(), doc);
    if (!scrisa.deschis.ok && parent && parent->isVisible())
        SnackBar::show(parent, QStringLiteral("Nu s-a putut deschide PDF: ") + scrisa.deschis.message);
    co_return scrisa.path;
}

QCoro::Task<bool> avertizeazaDiferenteMedii(QWidget *parent, QList<DiferentaMedie> diferente)
{
    if (diferente.isEmpty())
        co_return true;
    auto *dialog = new DiferenteMediiDialog(diferente, parent);
    // Not deleted while it is still sending the answer.
    auto *raspuns = new Raspuns(dialog);
    dialog->open();
    const bool accepted = co_await qCoro(raspuns, &Raspuns::dat);
    raspuns->deleteLater();
    co_return accepted;
}

} // namespace zentrix::fm

#include "foaie_matricola_print.moc"
