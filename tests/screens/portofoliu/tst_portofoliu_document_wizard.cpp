// The fixed-step document wizard against the demo back end: the steps of
// each type, the classes it offers, the pupils of the chosen class only,
// the checks before generating, the request and the result.
#include "accessibility_walker.h"
#include "keyboard_on.h"
#include "busy_button_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::portofoliu;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("portofoliu_api.php"));

WizardArgs argsFor(const QString &tip, const QString &aplicabile = QStringLiteral("all"),
                   std::optional<QString> diriginte = std::nullopt, bool ai = false)
{
    WizardArgs a;
    a.tip = tip;
    a.denumire = QStringLiteral("Document ") + tip;
    a.claseAplicabile = aplicabile;
    a.folosesteAi = ai;
    a.clasaDiriginte = std::move(diriginte);
    return a;
}

struct Fixture : ScreenFixture {
    std::unique_ptr<PortofoliuDocumentWizard> wizard;

    // classes: the answer to the read of the classes, when not the demo's.
    explicit Fixture(const WizardArgs &args, std::optional<FakeReply> classes = std::nullopt)
    {
        if (classes)
            backend().replyOnce(paths::kCadre, QStringLiteral("classes"), *classes);
        context().setNavigator(&navigator);
        wizard = open<PortofoliuDocumentWizard>(QSize(1280, 800), args);
        waitUntil([this] { return !wizard->seIncarcaClase(); });
    }

    template <typename T = QWidget>
    T *shown(const QString &name) const
    {
        return visibleChild<T>(wizard.get(), name);
    }
    void choose(const QString &combo, int index)
    {
        auto *box = wizard->findChild<QComboBox *>(combo);
        QVERIFY2(box && index < box->count(), qPrintable(combo));
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // The class named name (its index among those offered).
    int classIndex(const QString &name) const
    {
        for (int i = 0; i < wizard->clase().size(); ++i)
            if (wizard->clase().at(i).numeClasa == name)
                return i;
        return -1;
    }
    void toLastStep()
    {
        while (wizard->pasCurent() < wizard->titluriPasi().size() - 1)
            shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    }
    QString snack() const
    {
        SnackBar *bar = SnackBar::current(wizard.get());
        return bar ? bar->text() : QString();
    }
    QJsonObject lastRequest() const
    {
        return const_cast<Fixture *>(this)->backend().last(kScript, QStringLiteral("document_genereaza")).json();
    }
    int generations() const
    {
        return const_cast<Fixture *>(this)->backend().count(kScript, QStringLiteral("document_genereaza"));
    }
};

} // namespace

class TestPortofoliuDocumentWizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void stepsOfEachType_data();
    void stepsOfEachType();
    void classLevelDocument();
    void offeredClasses_data();
    void offeredClasses();
    void checksBeforeGenerating_data();
    void checksBeforeGenerating();
    void gardnerProfileAndPupil();
    void pupilsOfAnEarlierClassAreDropped();
    void failedGenerationKeepsTheAnswers();
    void failedClassReadSaysSo();
    void waysBackAreToldApart();
    void waysOutWaitForTheGeneration();
    void resultStartsOnItsFirstControl();
};

void TestPortofoliuDocumentWizard::stepsOfEachType_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("ai");
    QTest::addColumn<QStringList>("steps");
    const QString clasaElev = QStringLiteral("Selectează clasa și elevul");
    const QString clasa = QStringLiteral("Selectează clasa");
    const QString perioada = QStringLiteral("Disciplină / Perioadă");
    const QString detalii = QStringLiteral("Detalii specifice");
    const QString gata = QStringLiteral("Confirmare + generare");
    const QString gataAi = QStringLiteral("Confirmare + generare AI");
    QTest::newRow("pii") << "pii" << true << QStringList{clasaElev, perioada, detalii, gataAi};
    QTest::newRow("fisa_progres") << "fisa_progres" << false << QStringList{clasaElev, perioada, gata};
    QTest::newRow("observatie_prescolar") << "observatie_prescolar" << false << QStringList{clasaElev, gata};
    QTest::newRow("orientare") << "orientare" << true << QStringList{clasaElev, perioada, detalii, gataAi};
    QTest::newRow("raport_final_diriginte") << "raport_final_diriginte" << false << QStringList{clasa, gata};
    QTest::newRow("convocare_sedinta_parinti") << "convocare_sedinta_parinti" << false
                                               << QStringList{clasa, detalii, gata};
    QTest::newRow("notificare_parinti") << "notificare_parinti" << false
                                        << QStringList{clasaElev, QStringLiteral("Descrierea situației *"), gata};
    QTest::newRow("fisa_observare_lectie") << "fisa_observare_lectie" << true
                                           << QStringList{clasa, perioada, detalii, gataAi};
}

void TestPortofoliuDocumentWizard::stepsOfEachType()
{
    QFETCH(QString, tip);
    QFETCH(bool, ai);
    QFETCH(QStringList, steps);
    Fixture f(argsFor(tip, QStringLiteral("all"), std::nullopt, ai));
    QCOMPARE(f.wizard->titluriPasi(), steps);
    QCOMPARE(f.wizard->pasCurent(), 0);
    // Moving on checks nothing; back returns.
    f.toLastStep();
    QVERIFY(f.shown<QPushButton>(QStringLiteral("genereazaButton")));
    if (steps.size() > 1) {
        f.shown<QPushButton>(QStringLiteral("inapoiButton"))->click();
        QCOMPARE(f.wizard->pasCurent(), steps.size() - 2);
    }
    // Only the types with a context field have one; convocation has a theme instead.
    const bool detalii = steps.contains(QStringLiteral("Detalii specifice"))
        || steps.contains(QStringLiteral("Descrierea situației *"));
    QCOMPARE(f.wizard->findChild<QPlainTextEdit *>(QStringLiteral("contextEdit")) != nullptr,
             detalii && tip != QLatin1String("convocare_sedinta_parinti"));
    QCOMPARE(f.wizard->findChild<QLineEdit *>(QStringLiteral("temaEdit")) != nullptr,
             tip == QLatin1String("convocare_sedinta_parinti") || tip == QLatin1String("fisa_observare_lectie"));
}

void TestPortofoliuDocumentWizard::classLevelDocument()
{
    Fixture f(argsFor(QStringLiteral("raport_final_diriginte"), QStringLiteral("all"), QStringLiteral("7B")));
    // Only the master's class is offered.
    QCOMPARE(f.wizard->clase().size(), 1);
    QCOMPARE(f.shown<QLabel>(QStringLiteral("infoClasa"))->text(),
             QStringLiteral("Acest tip de document nu se referă la un elev specific."));
    QVERIFY(!f.wizard->findChild<QComboBox *>(QStringLiteral("elevCombo")));
    f.choose(QStringLiteral("clasaCombo"), 0);
    QVERIFY(f.wizard->findChild<QComboBox *>(QStringLiteral("clasaCombo"))->currentText().startsWith(
        QStringLiteral("7B (")));
    f.toLastStep();
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_wizard_confirmare"));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    const QJsonObject body = f.lastRequest();
    QCOMPARE(body.value(QStringLiteral("tip_document")).toString(), QStringLiteral("raport_final_diriginte"));
    QCOMPARE(body.value(QStringLiteral("clasa")).toString(), QStringLiteral("7B"));
    QCOMPARE(body.value(QStringLiteral("numar_clasa")).toInt(), 7);
    QCOMPARE(body.value(QStringLiteral("nume_elev")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("perioada")).toString(), QStringLiteral("anual"));
    QCOMPARE(body.value(QStringLiteral("judet_cod_elev")).toString(), QStringLiteral("bc"));
    QCOMPARE(body.value(QStringLiteral("id_unit_sc_elev")).toInt(), f.school->unitId);
    QCOMPARE(body.value(QStringLiteral("anul_scolar")).toString(), anulScolarCurent(QDate::currentDate()));
    for (const char *absent : {"cnp_elev", "id_elevi_siiir", "id_disciplina", "disciplina", "context_extra"})
        QVERIFY2(!body.contains(QLatin1String(absent)), absent);
    QCOMPARE(body.value(QStringLiteral("campuri_specifice")).toObject(),
             (QJsonObject{{QStringLiteral("nr_elevi_clasa"), f.wizard->clase().at(0).numarElevi}}));

    // The result view.
    QCOMPARE(f.shown<QLabel>(QStringLiteral("rezultatTitlu"))->text(),
             QStringLiteral("Document raport_final_diriginte generat cu succes!"));
    QCOMPARE(f.shown<QLabel>(QStringLiteral("rezultatDurata"))->text(), QStringLiteral("Durata: 45s"));
    QVERIFY(f.shown<QLabel>(QStringLiteral("rezultatDocument"))->text().endsWith(QStringLiteral("— 7B")));
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_wizard_rezultat"));
    QSignalSpy generated(f.wizard.get(), &PortofoliuDocumentWizard::generat);
    f.shown<QPushButton>(QStringLiteral("inapoiPortofoliuButton"))->click();
    QCOMPARE(generated.size(), 1);
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("pop"));
    QCOMPARE(f.school->portofoliu.generari.size(), 1);
}

void TestPortofoliuDocumentWizard::offeredClasses_data()
{
    QTest::addColumn<QString>("aplicabile");
    QTest::addColumn<std::optional<QString>>("diriginte");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QString>("empty");
    const std::optional<QString> none;
    QTest::newRow("all") << "all" << none << QStringList{"5A", "7B", "3C"} << "";
    QTest::newRow("V, VII") << "V, VII" << none << QStringList{"5A", "7B"} << "";
    QTest::newRow("IX, X keeps none") << "IX, X" << none << QStringList{}
                                      << "Nu aveți clase de tipul „IX, X\" alocate. Acest document se generează "
                                         "doar pentru aceste clase.";
    QTest::newRow("arabic numbers are not read") << "5,6" << none << QStringList{}
                                                 << "Nu aveți clase de tipul „5,6\" alocate. Acest document se "
                                                    "generează doar pentru aceste clase.";
    QTest::newRow("the master's class, written otherwise") << "all" << std::optional<QString>("a VII-a B")
                                                           << QStringList{} << "Nu aveți clase alocate.";
    QTest::newRow("the master's class") << "all" << std::optional<QString>("7 B") << QStringList{"7B"} << "";
}

void TestPortofoliuDocumentWizard::offeredClasses()
{
    QFETCH(QString, aplicabile);
    QFETCH(std::optional<QString>, diriginte);
    QFETCH(QStringList, classes);
    QFETCH(QString, empty);
    Fixture f(argsFor(QStringLiteral("fisa_progres"), aplicabile, diriginte));
    QStringList names;
    for (const cadre::ClassRoom &c : f.wizard->clase())
        names << c.numeClasa;
    QCOMPARE(names, classes);
    auto *box = f.shown<QLabel>(QStringLiteral("faraClase"));
    QCOMPARE(box ? box->text() : QString(), empty);
    QCOMPARE(f.shown<QComboBox>(QStringLiteral("clasaCombo")) != nullptr, !classes.isEmpty());
}

void TestPortofoliuDocumentWizard::checksBeforeGenerating_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("clasa");
    QTest::addColumn<bool>("elev");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("message");
    QTest::newRow("no pupil") << "fisa_progres" << true << false << "" << "Selectează un elev";
    QTest::newRow("the pupil is asked first") << "fisa_progres" << false << false << "" << "Selectează un elev";
    QTest::newRow("no class") << "plan_managerial_diriginte" << false << false << "" << "Selectează o clasă";
    QTest::newRow("notification without a text") << "notificare_parinti" << true << true << "   \n  "
                                                  << "Descrierea situației este obligatorie pentru notificare";
}

void TestPortofoliuDocumentWizard::checksBeforeGenerating()
{
    QFETCH(QString, tip);
    QFETCH(bool, clasa);
    QFETCH(bool, elev);
    QFETCH(QString, context);
    Fixture f(argsFor(tip));
    if (clasa)
        f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("7B")));
    if (elev) {
        QTRY_VERIFY(!f.wizard->elevi().isEmpty());
        f.choose(QStringLiteral("elevCombo"), 0);
    }
    if (auto *edit = f.wizard->findChild<QPlainTextEdit *>(QStringLiteral("contextEdit")))
        edit->setPlainText(context);
    f.toLastStep();
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTEST(f.snack(), "message");
    QCOMPARE(f.generations(), 0);
    QVERIFY(!f.wizard->genereaza());
}

// A failed read of the classes: "Eroare clase: " and the server's text in
// red, and the step says there is no class to choose.
void TestPortofoliuDocumentWizard::failedClassReadSaysSo()
{
    Fixture f(argsFor(QStringLiteral("fisa_progres")), FakeReply::failure(QStringLiteral("Sesiune expirată")));
    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare clase: Exception: Sesiune expirată"));
    QCOMPARE(SnackBar::current(f.wizard.get())->color(), SnackBar::red);
    QVERIFY(f.wizard->clase().isEmpty());
    QVERIFY(f.shown<QLabel>(QStringLiteral("faraClase")));
    QVERIFY(!f.shown<QComboBox>(QStringLiteral("clasaCombo")));
}

void TestPortofoliuDocumentWizard::gardnerProfileAndPupil()
{
    Fixture f(argsFor(QStringLiteral("orientare"), QStringLiteral("VII, VIII"), QStringLiteral("7B"), true));
    // Through the tree a drop-down keeps its caption as its name and reads
    // the entry it shows as its description.
    const auto read = [](QWidget *w) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
        return node->text(QAccessible::Name) + QStringLiteral(" | ") + node->text(QAccessible::Description);
    };
    auto *clasa = f.shown<QComboBox>(QStringLiteral("clasaCombo"));
    // Its placeholder says the caption again: not read twice.
    QCOMPARE(read(clasa), QStringLiteral("Clasa | "));
    f.choose(QStringLiteral("clasaCombo"), 0);
    QVERIFY(clasa->currentText().startsWith(QStringLiteral("7B (")));
    QCOMPARE(read(clasa), QStringLiteral("Clasa | ") + clasa->currentText());
    QTRY_VERIFY(!f.wizard->elevi().isEmpty());
    const cadre::Student pupil = f.wizard->elevi().at(2);
    f.choose(QStringLiteral("elevCombo"), 2);
    QCOMPARE(read(f.shown<QComboBox>(QStringLiteral("elevCombo"))),
             QStringLiteral("Elev | ") + f.shown<QComboBox>(QStringLiteral("elevCombo"))->currentText());
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    f.choose(QStringLiteral("perioadaCombo"), 1);
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    // One slider moved by the keyboard; the others stay at 5.
    auto *muzical = f.wizard->findChild<QSlider *>(QStringLiteral("gardner_muzical"));
    muzical->setFocus();
    QTest::keyClick(muzical, Qt::Key_Right);
    QTest::keyClick(muzical, Qt::Key_Right);
    f.wizard->findChild<QPlainTextEdit *>(QStringLiteral("obsDiriginteEdit"))->setPlainText(QStringLiteral("  Activ  "));
    f.wizard->findChild<QPlainTextEdit *>(QStringLiteral("obsConsilierEdit"))->setPlainText(QStringLiteral("   "));
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    QStringList rows;
    for (QLabel *row : visibleChildren<QLabel>(f.wizard.get(), QStringLiteral("confirmareRand")))
        rows << row->text();
    QCOMPARE(rows, (QStringList{QStringLiteral("Document: Document orientare"), QStringLiteral("Elev: ") + pupil.numeComplet,
                                QStringLiteral("CNP: ") + pupil.cnp, QStringLiteral("Clasa: 7B"),
                                QStringLiteral("Perioada: modul2")}));
    QCOMPARE(f.shown<QLabel>(QStringLiteral("confirmareTitlu"))->text(), QStringLiteral("Pregătit pentru generare AI"));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    const QJsonObject body = f.lastRequest();
    QCOMPARE(body.value(QStringLiteral("cnp_elev")).toString(), pupil.cnp);
    QCOMPARE(body.value(QStringLiteral("id_elevi_siiir")).toInt(), pupil.idEleviSiiir);
    QCOMPARE(body.value(QStringLiteral("nume_elev")).toString(), pupil.numeComplet);
    QCOMPARE(body.value(QStringLiteral("perioada")).toString(), QStringLiteral("modul2"));
    QVERIFY(!body.contains(QStringLiteral("context_extra")));
    const QJsonObject campuri = body.value(QStringLiteral("campuri_specifice")).toObject();
    QCOMPARE(campuri.value(QStringLiteral("profil")).toObject(),
             (QJsonObject{{QStringLiteral("logico_matematic"), 5}, {QStringLiteral("lingvistic"), 5},
                          {QStringLiteral("vizual_spatial"), 5}, {QStringLiteral("kinestezic"), 5},
                          {QStringLiteral("muzical"), 7}, {QStringLiteral("interpersonal"), 5},
                          {QStringLiteral("intrapersonal"), 5}, {QStringLiteral("interese_text"), QString()}}));
    QCOMPARE(campuri.value(QStringLiteral("observatii_diriginte")).toString(), QStringLiteral("Activ"));
    // Only spaces: sent, trimmed to nothing.
    QCOMPARE(campuri.value(QStringLiteral("observatii_consilier")), QJsonValue(QString()));
    QVERIFY(!campuri.contains(QStringLiteral("nr_elevi_clasa")));
}

void TestPortofoliuDocumentWizard::pupilsOfAnEarlierClassAreDropped()
{
    Fixture f(argsFor(QStringLiteral("fisa_progres")));
    // The first class's pupils arrive late, after another class was chosen.
    const QJsonObject late{{QStringLiteral("id_elevi_siiir"), 1},
                           {QStringLiteral("cnp"), QStringLiteral("5000000000000")},
                           {QStringLiteral("nume_complet"), QStringLiteral("Elev Întârziat")}};
    f.backend().replyOnce(paths::kCadre, QStringLiteral("students"),
                          FakeReply::envelope(QJsonObject{{QStringLiteral("students"), QJsonArray{late}}})
                              .delayed(600));
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("5A")));
    QVERIFY(f.wizard->seIncarcaElevi());
    // The server holds the first request (and so its late answer) before
    // the second is sent: requests on two connections may reach it in
    // either order.
    QTRY_COMPARE(f.backend().count(paths::kCadre, QStringLiteral("students")), 1);
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("7B")));
    // Both answers arrive, the late one last.
    QVERIFY(f.settle());
    QTRY_VERIFY(!f.wizard->elevi().isEmpty());
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("students")), 2);
    for (const cadre::Student &s : f.wizard->elevi())
        QVERIFY(s.numeComplet != QLatin1String("Elev Întârziat"));
    QCOMPARE(f.wizard->elevi().size(), f.school->pupilsOf(302).size());
}

void TestPortofoliuDocumentWizard::failedGenerationKeepsTheAnswers()
{
    Fixture f(argsFor(QStringLiteral("pii"), QStringLiteral("all"), std::nullopt, true));
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("7B")));
    QTRY_VERIFY(!f.wizard->elevi().isEmpty());
    f.choose(QStringLiteral("elevCombo"), 0);
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    QTRY_VERIFY(f.shown<QComboBox>(QStringLiteral("disciplinaCombo")));
    f.choose(QStringLiteral("disciplinaCombo"), 0);
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    f.choose(QStringLiteral("categorieCombo"), 2);
    auto *context = f.wizard->findChild<QPlainTextEdit *>(QStringLiteral("contextEdit"));
    context->setPlainText(QStringLiteral("  Lacune la fracții  "));
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    QStringList rows;
    for (QLabel *row : visibleChildren<QLabel>(f.wizard.get(), QStringLiteral("confirmareRand")))
        rows << row->text();
    QVERIFY(rows.contains(QStringLiteral("Categorie: APROFUNDARE")));
    QVERIFY(rows.contains(QStringLiteral("Disciplina: Matematică")));

    f.backend().replyOnce(kScript, QStringLiteral("document_genereaza"),
                          FakeReply::failure(QStringLiteral("Serviciul AI este ocupat")).delayed(1500));
    const QImage idle = drawnIcon(f.shown<QPushButton>(QStringLiteral("genereazaButton")));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QCOMPARE(f.shown<QPushButton>(QStringLiteral("genereazaButton"))->text(), QStringLiteral("Generez..."));
    QVERIFY(!f.shown<QPushButton>(QStringLiteral("genereazaButton"))->isEnabled());
    // Its words on the deepened grey beside the turning sign, read busy.
    const QStringList busy =
        busyLookProblems(f.shown<QPushButton>(QStringLiteral("genereazaButton")), QStringLiteral("Generez..."), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare: Exception: Serviciul AI este ocupat"));
    QCOMPARE(SnackBar::current(f.wizard.get())->color(), SnackBar::red);
    QVERIFY(!f.wizard->rezultat());
    QVERIFY(f.shown<QPushButton>(QStringLiteral("genereazaButton"))->isEnabled());
    QCOMPARE(context->toPlainText(), QStringLiteral("  Lacune la fracții  "));

    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    const QJsonObject body = f.lastRequest();
    QCOMPARE(body.value(QStringLiteral("context_extra")).toString(), QStringLiteral("Lacune la fracții"));
    QCOMPARE(body.value(QStringLiteral("campuri_specifice")).toObject(),
             (QJsonObject{{QStringLiteral("categorie"), QStringLiteral("aprofundare")}}));
    QCOMPARE(body.value(QStringLiteral("id_disciplina")).toInt(), 11);
    QCOMPARE(body.value(QStringLiteral("disciplina")).toString(), QStringLiteral("Matematică"));
}

// Two buttons read "Înapoi": the bar's arrow, which leaves the wizard, and
// the step's button, which goes one step back. A screen reader hears which
// is which, and each does what it says when pressed through its action.
void TestPortofoliuDocumentWizard::waysBackAreToldApart()
{
    Fixture f(argsFor(QStringLiteral("fisa_progres")));
    QCOMPARE(shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi")).keys(), QStringList{QStringLiteral("Închide asistentul")});
    f.shown<QPushButton>(QStringLiteral("urmatorButton"))->click();
    QCOMPARE(f.wizard->pasCurent(), 1);
    QHash<QString, QAccessibleInterface *> backs = shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi"));
    QStringList described = backs.keys();
    described.sort();
    QCOMPARE(described, (QStringList{QStringLiteral("Pasul anterior"), QStringLiteral("Închide asistentul")}));
    // Both keep "Înapoi" on screen.
    QCOMPARE(f.shown<QPushButton>(QStringLiteral("inapoiButton"))->text(), QStringLiteral("Înapoi"));
    QVERIFY(pressThroughTree(backs.value(QStringLiteral("Pasul anterior"))));
    QTRY_COMPARE(f.wizard->pasCurent(), 0);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    backs = shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi"));
    QCOMPARE(backs.keys(), QStringList{QStringLiteral("Închide asistentul")});
    QVERIFY(pressThroughTree(backs.value(QStringLiteral("Închide asistentul"))));
    QTRY_COMPARE(f.navigator.calls.value(f.navigator.calls.size() - 1), QStringLiteral("pop"));
}

// While "Generează" waits for the server, the step's ways back and out are
// held: "Pasul anterior" pressed through the tree, Tab and Space or Return
// wherever the keyboard then is neither leave the step nor close the
// wizard, and the keyboard stays with the busy button. The refusal shows,
// the ways are free again and the keyboard is back on "Generează".
void TestPortofoliuDocumentWizard::waysOutWaitForTheGeneration()
{
    Fixture f(argsFor(QStringLiteral("raport_final_diriginte")));
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("7B")));
    f.toLastStep();
    QCOMPARE(f.wizard->pasCurent(), 1);
    auto *genereaza = f.shown<QPushButton>(QStringLiteral("genereazaButton"));
    auto *inapoi = f.shown<QPushButton>(QStringLiteral("inapoiButton"));
    auto *inchide = f.wizard->findChild<QToolButton *>(QStringLiteral("backButton"));
    QVERIFY(genereaza && inapoi && inchide);
    QVERIFY(showWithKeyboardOn(*f.wizard->window(), genereaza, Qt::TabFocusReason));
    f.backend().replyOnce(kScript, QStringLiteral("document_genereaza"),
                          FakeReply::failure(QStringLiteral("Serviciul AI este ocupat")).delayed(1500));
    QTest::keyClick(genereaza, Qt::Key_Space);
    QTRY_COMPARE(f.generations(), 1);
    QCOMPARE(genereaza->text(), QStringLiteral("Generez..."));
    QCOMPARE(keyboardHolder(f.wizard->window()), genereaza);
    QVERIFY(!inapoi->isEnabled());
    QVERIFY(!inchide->isEnabled());

    const QHash<QString, QAccessibleInterface *> backs = shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi"));
    if (QAccessibleInterface *pasAnterior = backs.value(QStringLiteral("Pasul anterior")))
        pressThroughTree(pasAnterior);
    const auto focused = [&f] {
        QWidget *now = QApplication::focusWidget();
        return now ? now : f.wizard->window();
    };
    for (const Qt::Key key :
         {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab, Qt::Key_Space}) {
        QTest::keyClick(focused(), key);
        QWidget *now = QApplication::focusWidget();
        QVERIFY2(!now || !isWayOut(now), qPrintable(now ? now->objectName() : QString()));
    }
    QCOMPARE(f.wizard->pasCurent(), 1);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(f.generations(), 1);

    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare: Exception: Serviciul AI este ocupat"));
    QVERIFY(inapoi->isEnabled());
    QVERIFY(inchide->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), genereaza);
    QCOMPARE(f.wizard->pasCurent(), 1);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
}

// Generated from the keyboard, the result view that replaces the steps
// starts on its first control, "Înapoi la portofoliu", as a step does: the
// keyboard is on it, and Return there closes the wizard with its result.
void TestPortofoliuDocumentWizard::resultStartsOnItsFirstControl()
{
    Fixture f(argsFor(QStringLiteral("raport_final_diriginte")));
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("7B")));
    f.toLastStep();
    auto *genereaza = f.shown<QPushButton>(QStringLiteral("genereazaButton"));
    QVERIFY(genereaza);
    QVERIFY(showWithKeyboardOn(*f.wizard->window(), genereaza, Qt::TabFocusReason));
    QTest::keyClick(genereaza, Qt::Key_Return);
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    auto *inapoi = f.shown<QPushButton>(QStringLiteral("inapoiPortofoliuButton"));
    QVERIFY(inapoi);
    QTRY_COMPARE(keyboardHolder(f.wizard->window()), static_cast<QWidget *>(inapoi));
    QVERIFY(f.settle());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(inapoi));
    QSignalSpy generated(f.wizard.get(), &PortofoliuDocumentWizard::generat);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(generated.size(), 1);
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("pop"));
}

QTEST_MAIN(TestPortofoliuDocumentWizard)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_portofoliu_document_wizard.moc"
