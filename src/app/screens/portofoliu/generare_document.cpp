#include "screens/portofoliu/generare_document.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "models/cadre/student.h"
#include "models/cadre/subject.h"
#include "models/portofoliu/portofoliu_reguli.h"
#include "services/cadre/cadre_api_service.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "widgets/forms/form_hold.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"

#include <QColor>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QToolButton>

namespace zentrix::portofoliu {

PageBar *baraAsistent(QWidget *wizard, const QString &titlu, const QColor &fill, const QColor &ink)
{
    auto *bar = new PageBar(wizard);
    bar->setTitle(titlu);
    bar->titleLabel()->setToolTip(titlu);
    bar->setTint(fill, ink);
    // The back arrow leaves as the result's buttons do: after a generation
    // the portfolio reads its documents again.
    bar->setBackVisible(true);
    bar->backButton()->setAccessibleDescription(kInchideAsistentul);
    return bar;
}

void tineCaileDeIesire(bool hold, std::initializer_list<QWidget *> cai)
{
    for (QWidget *cale : cai) {
        // One that holds the keyboard itself (the work started by a click
        // elsewhere) keeps it: its wizard ignores it while the work runs.
        if (cale && !(hold && cale->window()->focusWidget() == cale))
            cale->setEnabled(!hold);
    }
}

QProgressBar *indicatorIncarcare(const QString &name, const QColor &track, const QColor &fill, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(6);
    bar->setAccessibleName(QStringLiteral("Se încarcă"));
    setBarColors(bar, track, fill);
    return bar;
}

void golesteRanduri(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        if (QLayout *inner = item->layout())
            golesteRanduri(inner);
        delete item;
    }
}

void citesteClase(PageWork &work, const QColor &failureColor,
                  std::function<void(std::optional<QList<cadre::ClassRoom>>)> ended)
{
    work.run<QList<cadre::ClassRoom>>(
        work.service<cadre::CadreApiService>()->getClasses(),
        [ended](QList<cadre::ClassRoom> clase) { ended(std::move(clase)); },
        work.showFailure(QStringLiteral("Eroare clase: "), [ended](const QString &) { ended(std::nullopt); }, 0,
                         failureColor));
}

void citesteElevi(PageWork &work, QList<cadre::Student> &elevi, const cadre::ClassRoom &clasa, QComboBox *combo,
                  std::function<QString(const cadre::Student &)> name,
                  std::function<bool(const cadre::Student &)> leave, const QColor &failureColor,
                  std::function<void(bool)> ended)
{
    // The list and its combo belong to the runner's page, as above.
    work.latest<QList<cadre::Student>>(
        &elevi,
        work.service<cadre::CadreApiService>()->getStudents(clasa.anullOrZero(), clasa.idUnitScOrZero(),
                                                            clasa.judetOrZero(), clasa.numarClasaOrZero()),
        [&elevi, combo, name, leave, ended](QList<cadre::Student> citite) {
            if (leave)
                citite.removeIf(leave);
            elevi = std::move(citite);
            combo->clear();
            for (const cadre::Student &s : elevi)
                combo->addItem(name(s));
            combo->setCurrentIndex(-1);
            ended(true);
        },
        [&work, failureColor, ended](const QString &text) {
            work.showFailure(QStringLiteral("Eroare elevi: "), {}, 0, failureColor)(text);
            ended(false);
        });
}

void citesteDiscipline(PageWork &work, QList<cadre::Subject> &discipline, QComboBox *combo,
                       std::function<void()> then)
{
    // The list and its combo belong to the runner's page: the follow-up runs
    // only while it lives.
    work.run<QList<cadre::Subject>>(
        work.service<cadre::CadreApiService>()->getSubjects(),
        [&discipline, combo, then](QList<cadre::Subject> citite) {
            discipline = std::move(citite);
            combo->clear();
            for (const cadre::Subject &s : discipline)
                combo->addItem(s.numeDisciplina, s.idDisciplina);
            combo->setCurrentIndex(-1);
            if (then)
                then();
        },
        [](const QString &) {});
}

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

void genereazaDocument(PageWork &work, const CerereGenerare &cerere, const QString &failurePrefix, bool &inLucru,
                       std::function<void()> arata, std::function<void(const DocumentGenerat &)> rezultat,
                       FormHold *formular)
{
    // No success text: the wizard shows its result page. The follow-ups run
    // only while the wizard (the runner's page) lives.
    const auto gata = [&inLucru, arata] {
        inLucru = false;
        arata();
    };
    const auto generat = [gata, rezultat](DocumentGenerat document) {
        gata();
        rezultat(document);
    };
    const auto refuzat = [gata](const QString &) { gata(); };
    const PageWork::WriteTexts texts{QString(), failurePrefix};
    inLucru = true;
    arata();
    if (formular) {
        // The fields are held while the request runs and given back before
        // the wizard shows the answer.
        const std::function<QCoro::Task<DocumentGenerat>()> trimite = [&work, cerere] {
            return work.writer<PortofoliuApiService>()->documentGenereaza(cerere);
        };
        if (!work.writeFrom<DocumentGenerat>(formular, trimite, texts, generat, refuzat))
            gata();
        return;
    }
    work.write<DocumentGenerat>(work.writer<PortofoliuApiService>()->documentGenereaza(cerere), texts, generat,
                                refuzat);
}

} // namespace zentrix::portofoliu
