// The schema-driven document wizard against the demo back end: the demo
// schema with every kind of field from the standard page to the result,
// the checks of each page, the classes offered, and the outcomes of a
// generation.
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "fake_backend.h"
#include "keyboard_on.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/portofoliu/portofoliu_document_wizard_dynamic.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/marked_note.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QHash>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::portofoliu;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("portofoliu_api.php"));

WizardArgs dynamicArgs(const QString &aplicabile = QStringLiteral("all"), bool ai = true)
{
    WizardArgs a;
    a.tip = QStringLiteral("fisa_psihopedagogica");
    a.denumire = QStringLiteral("Fișă psihopedagogică");
    a.claseAplicabile = aplicabile;
    a.folosesteAi = ai;
    return a;
}

IntakeSchema schemaOf(const QJsonObject &json)
{
    const std::optional<IntakeSchema> s = IntakeSchema::citeste(json);
    if (!s)
        qFatal("unusable schema");
    return *s;
}

struct Fixture : ScreenFixture {
    std::unique_ptr<PortofoliuDocumentWizardDynamic> wizard;

    // classes: the answer to the read of the classes, when not the demo's.
    explicit Fixture(const QJsonObject &schema, const WizardArgs &args = dynamicArgs(),
                     std::optional<FakeReply> classes = std::nullopt)
    {
        if (classes)
            backend().replyOnce(paths::kCadre, QStringLiteral("classes"), *classes);
        context().setNavigator(&navigator);
        wizard = open<PortofoliuDocumentWizardDynamic>(QSize(1280, 800), args, schemaOf(schema));
        waitUntil([this] { return !wizard->seIncarcaClase(); });
    }

    template <typename T = QWidget>
    T *shown(const QString &name) const
    {
        return visibleChild<T>(wizard.get(), name);
    }
    void choose(const QString &combo, int index)
    {
        auto *box = shown<QComboBox>(combo);
        QVERIFY2(box && index < box->count(), qPrintable(combo));
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    int classIndex(const QString &name) const
    {
        for (int i = 0; i < wizard->clase().size(); ++i)
            if (wizard->clase().at(i).numeClasa == name)
                return i;
        return -1;
    }
    QString snack() const
    {
        SnackBar *bar = SnackBar::current(wizard.get());
        return bar ? bar->text() : QString();
    }
    // Presses "Înainte"; answers the message shown, or "" when it moved on.
    QString next()
    {
        const int before = wizard->pas();
        if (SnackBar *bar = SnackBar::current(wizard.get()))
            bar->deleteLater();
        QCoreApplication::processEvents();
        shown<QPushButton>(QStringLiteral("inainteButton"))->click();
        return wizard->pas() == before ? snack() : QString();
    }
    QString counter() const { return shown<QLabel>(QStringLiteral("contorPasi"))->text(); }
    QStringList summary() const
    {
        QStringList rows;
        const QList<QLabel *> labels = visibleChildren<QLabel>(wizard.get(), QStringLiteral("sumarEticheta"));
        const QList<QLabel *> values = visibleChildren<QLabel>(wizard.get(), QStringLiteral("sumarValoare"));
        for (int i = 0; i < labels.size() && i < values.size(); ++i)
            rows << labels.at(i)->text() + QLatin1Char(' ') + values.at(i)->text();
        return rows;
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

QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class TestPortofoliuDocumentWizardDynamic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void everyFieldTypeFromStartToResult();
    void emptySchemaHasOnlyTheFinalPage();
    void requiredNote();
    void offeredClasses_data();
    void offeredClasses();
    void outcomes_data();
    void outcomes();
    void failedGenerationKeepsThePage();
    void failedClassReadSaysSo();
    void backArrowLeaves_data();
    void backArrowLeaves();
    void infoBoxShowsItsText_data();
    void infoBoxShowsItsText();
    void datePickerRange();
    void fieldsReadTheirCaptionAndValue();
    void fixedSlider();
    void waysBackAreToldApart();
    void stepStartsOnItsFirstControl();
    void waysOutWaitForTheGeneration();
};

void TestPortofoliuDocumentWizardDynamic::everyFieldTypeFromStartToResult()
{
    Fixture f(demoIntakeSchema());
    QCOMPARE(f.wizard->totalPasi(), 4);
    QCOMPARE(f.counter(), QStringLiteral("Pas 1/4"));
    QVERIFY(!f.shown<QPushButton>(QStringLiteral("inapoiButton")));

    // The standard page.
    QCOMPARE(f.next(), QStringLiteral("Selectează clasa."));
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("5A")));
    QTRY_VERIFY(!f.wizard->seIncarcaElevi());
    // The blocked pupil of 5A is never offered.
    QCOMPARE(f.wizard->elevi().size(), f.school->pupilsOf(301).size() - 1);
    for (const cadre::Student &s : f.wizard->elevi())
        QVERIFY(!s.blocat);
    QCOMPARE(f.next(), QStringLiteral("Selectează elevul."));
    const cadre::Student pupil = f.wizard->elevi().at(1);
    f.choose(QStringLiteral("elevCombo"), 1);
    f.choose(QStringLiteral("perioadaCombo"), 2);
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_dinamic_standard"));
    QCOMPARE(f.next(), QString());

    // The first additional page: text, textarea, number, date, info.
    QCOMPARE(f.counter(), QStringLiteral("Pas 2/4"));
    QVERIFY(f.shown<QWidget>(QStringLiteral("info_confidential")));
    QCOMPARE(f.next(), QStringLiteral("Câmp obligatoriu: «Motivul întocmirii»"));
    auto *motiv = f.shown<QLineEdit>(QStringLiteral("edit_motiv"));
    QCOMPARE(motiv->maxLength(), 120);
    typeText(motiv, QStringLiteral("Nou"));
    QCOMPARE(f.next(), QStringLiteral("«Motivul întocmirii» necesită minim 5 caractere."));
    QCOMPARE(f.shown<QLabel>(QStringLiteral("contor_motiv"))->text(), QStringLiteral("3/120"));
    motiv->clear();
    typeText(motiv, QStringLiteral("Evaluare anuală"));
    QCOMPARE(f.next(), QStringLiteral("Câmp obligatoriu: «Data observației»"));
    auto *date = f.shown<QPushButton>(QStringLiteral("data_data_observatiei"));
    QCOMPARE(date->text(), QStringLiteral("Selectează dată"));
    date->click();
    auto *dialog = shownDialog<FormDialog>(f.wizard.get(), QStringLiteral("dataDialog"));
    QVERIFY(dialog);
    dialog->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2025, 3, 7));
    dialog->confirmButton()->click();
    QCOMPARE(date->text(), QStringLiteral("2025-03-07"));
    // Only digits reach a number field.
    typeText(f.shown<QLineEdit>(QStringLiteral("edit_absente")), QStringLiteral("-0,07"));
    QCOMPARE(f.wizard->raspunsuri().valoare(QStringLiteral("absente")).toString(), QStringLiteral("007"));
    f.shown<QPlainTextEdit>(QStringLiteral("edit_comportament"))->setPlainText(QStringLiteral(" Atent, implicat "));
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_dinamic_pas1"));
    QCOMPARE(f.next(), QString());

    // The second: dropdown, multiple choice, slider, switch.
    QCOMPARE(f.counter(), QStringLiteral("Pas 3/4"));
    QCOMPARE(f.next(), QStringLiteral("Câmp obligatoriu: «Stil de învățare»"));
    f.choose(QStringLiteral("dropdown_stil_invatare"), 1);
    QCOMPARE(f.next(), QStringLiteral("«Puncte forte» — selectează cel puțin 1 opțiune."));
    const QList<QPushButton *> chips = visibleChildren<QPushButton>(f.wizard.get(), QStringLiteral("chip_puncte_forte"));
    QCOMPARE(chips.size(), 4);
    chips.at(2)->toggle();
    chips.at(0)->toggle();
    chips.at(1)->toggle();
    QCOMPARE(f.snack(), QStringLiteral("Maxim 2 opțiuni."));
    QVERIFY(!chips.at(1)->isChecked());
    QCOMPARE(f.shown<QLabel>(QStringLiteral("numarSelectii_puncte_forte"))->text(), QStringLiteral("2 opțiuni selectate"));
    auto *slider = f.shown<QSlider>(QStringLiteral("slider_motivatie"));
    QCOMPARE(slider->value(), 6);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(f.shown<QLabel>(QStringLiteral("valoare_motivatie"))->text(), QStringLiteral("8"));
    // A default written as text switches it on.
    QVERIFY(f.shown<ToggleSwitch>(QStringLiteral("switch_sprijin_familie"))->isChecked());
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_dinamic_pas2"));
    QCOMPARE(f.next(), QString());

    // The final page.
    QCOMPARE(f.counter(), QStringLiteral("Pas 4/4"));
    QVERIFY(f.shown<QLabel>(QStringLiteral("avizAi")));
    const QStringList summary = f.summary();
    QCOMPARE(summary.mid(0, 3), (QStringList{QStringLiteral("Clasa: 5A"), QStringLiteral("Elev: ") + pupil.displayName(),
                                            QStringLiteral("Perioada: Modulul II")}));
    for (const char *row : {"Motivul întocmirii: Evaluare anuală", "Comportament în clasă: Atent, implicat",
                            "Absențe nemotivate: 007", "Data observației: 2025-03-07", "Stil de învățare: Auditiv",
                            "Puncte forte: Perseverență, Creativitate", "Motivație: 8",
                            "Sprijin din partea familiei: DA"})
        QVERIFY2(summary.contains(QString::fromUtf8(row)), row);
    f.shown<QPlainTextEdit>(QStringLiteral("notaEdit"))->setPlainText(QStringLiteral("  De urmărit  "));
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_dinamic_final"));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.wizard->rezultat().has_value());

    const QJsonObject body = f.lastRequest();
    QCOMPARE(body.value(QStringLiteral("tip_document")).toString(), QStringLiteral("fisa_psihopedagogica"));
    QCOMPARE(body.value(QStringLiteral("cnp_elev")).toString(), pupil.cnp);
    QCOMPARE(body.value(QStringLiteral("id_elevi_siiir")).toInt(), pupil.idEleviSiiir);
    QCOMPARE(body.value(QStringLiteral("nume_elev")).toString(), pupil.displayName());
    QCOMPARE(body.value(QStringLiteral("clasa")).toString(), QStringLiteral("5A"));
    QCOMPARE(body.value(QStringLiteral("numar_clasa")).toInt(), 5);
    QCOMPARE(body.value(QStringLiteral("id_unit_sc_elev")).toInt(), f.school->unitId);
    QCOMPARE(body.value(QStringLiteral("perioada")).toString(), QStringLiteral("modul2"));
    QCOMPARE(body.value(QStringLiteral("context_extra")).toString(), QStringLiteral("De urmărit"));
    QVERIFY(!body.contains(QStringLiteral("id_disciplina")));
    const QJsonObject expected = json(R"({"motiv":"Evaluare anuală","comportament":"Atent, implicat","absente":"007",
        "data_observatiei":"2025-03-07","stil_invatare":"auditiv","puncte_forte":["perseverenta","creativitate"],
        "motivatie":8,"sprijin_familie":true})");
    QCOMPARE(body.value(QStringLiteral("campuri_specifice")).toObject(), expected);

    // The result: success, the file, and the PDF opened on the way out.
    QCOMPARE(f.shown<QLabel>(QStringLiteral("rezultatTitlu"))->text(), QStringLiteral("Document generat cu succes!"));
    QVERIFY(f.shown<QLabel>(QStringLiteral("rezultatFisier"))->text().startsWith(
        QStringLiteral("Fișier: fisa_psihopedagogica_")));
    saveScreenshot(f.wizard.get(), QStringLiteral("portofoliu_dinamic_rezultat"));
    QSignalSpy generated(f.wizard.get(), &PortofoliuDocumentWizardDynamic::generat);
    f.shown<QPushButton>(QStringLiteral("deschidePdfButton"))->click();
    QCOMPARE(generated.size(), 1);
    QCOMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), 1);
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("pop"));
}

void TestPortofoliuDocumentWizardDynamic::emptySchemaHasOnlyTheFinalPage()
{
    Fixture f(QJsonObject(), dynamicArgs(QStringLiteral("all"), false));
    QCOMPARE(f.wizard->totalPasi(), 1);
    QCOMPARE(f.counter(), QStringLiteral("Pas 1/1"));
    auto *progress = f.shown<QProgressBar>(QStringLiteral("progresPasi"));
    QCOMPARE(progress->value(), progress->maximum());
    QVERIFY(f.summary().isEmpty());
    QVERIFY(!f.shown<QLabel>(QStringLiteral("avizAi")));
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("classes")), 0);
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    const QJsonObject body = f.lastRequest();
    QCOMPARE(body.value(QStringLiteral("clasa")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("nume_elev")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("id_unit_sc_elev")).toInt(), 0);
    QCOMPARE(body.value(QStringLiteral("perioada")).toString(), QStringLiteral("anual"));
    QCOMPARE(body.value(QStringLiteral("campuri_specifice")).toObject(), QJsonObject());
    for (const char *absent : {"cnp_elev", "id_elevi_siiir", "numar_clasa", "context_extra"})
        QVERIFY2(!body.contains(QLatin1String(absent)), absent);
}

void TestPortofoliuDocumentWizardDynamic::requiredNote()
{
    Fixture f(json(R"({"campuri_implicite":{"context_extra_label":"Descrierea situației",
        "context_extra_obligatoriu":true,"perioada_default":"modul4"}})"));
    auto *note = f.shown<QPlainTextEdit>(QStringLiteral("notaEdit"));
    QCOMPARE(note->accessibleName(), QStringLiteral("Descrierea situației *"));
    note->setPlainText(QStringLiteral("  zece lit.  "));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QCOMPARE(f.snack(), QStringLiteral("«Descrierea situației» — minim 15 caractere obligatorii."));
    QCOMPARE(f.generations(), 0);
    note->setPlainText(QStringLiteral("Absențe repetate la ore."));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    // Without a period choice the schema's period is sent.
    QCOMPARE(f.lastRequest().value(QStringLiteral("perioada")).toString(), QStringLiteral("modul4"));
}

void TestPortofoliuDocumentWizardDynamic::offeredClasses_data()
{
    QTest::addColumn<QString>("aplicabile");
    QTest::addColumn<std::optional<QString>>("master");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("box");
    const std::optional<QString> none;
    QTest::newRow("all") << "all" << none << QStringList{"5A", "7B", "3C"} << false << "";
    QTest::newRow("by grade") << "V, VII" << none << QStringList{"5A", "7B"} << false << "";
    QTest::newRow("nothing matches: all, with the warning") << "IX, X" << none << QStringList{"5A", "7B", "3C"} << true
                                                            << "";
    QTest::newRow("the master's class after a fallback") << "IX, X" << std::optional<QString>("a VII-a B")
                                                         << QStringList{} << true
                                                         << "Nu există clase aplicabile pentru acest tip de document "
                                                            "(restricționat la „a VII-a B\")";
    QTest::newRow("the master's class") << "all" << std::optional<QString>("7B") << QStringList{"7B"} << false << "";
}

void TestPortofoliuDocumentWizardDynamic::offeredClasses()
{
    QFETCH(QString, aplicabile);
    QFETCH(std::optional<QString>, master);
    QFETCH(QStringList, classes);
    QFETCH(bool, fallback);
    QFETCH(QString, box);
    WizardArgs args = dynamicArgs(aplicabile);
    args.clasaDiriginte = master;
    Fixture f(json(R"({"campuri_implicite":{"necesita_perioada":true}})"), args);
    QStringList names;
    for (const cadre::ClassRoom &c : f.wizard->clase())
        names << c.numeClasa;
    QCOMPARE(names, classes);
    QCOMPARE(f.wizard->fallbackClase(), fallback);
    auto *warning = f.shown<QLabel>(QStringLiteral("fallbackClase"));
    QCOMPARE(warning != nullptr, fallback && !classes.isEmpty());
    if (warning)
        QCOMPARE(warning->text(),
                 QStringLiteral("⚠ Document recomandat oficial pentru cls IX, X. Niciuna din clasele tale nu se "
                                "potrivește strict — afișăm toate clasele tale pentru selectare manuală "
                                "(responsabilitatea cadrului)."));
    auto *empty = f.shown<QLabel>(QStringLiteral("faraClase"));
    QCOMPARE(empty ? empty->text() : QString(), box);
    // A class-level document says so once a class is chosen.
    if (!classes.isEmpty()) {
        QVERIFY(!f.shown<QWidget>(QStringLiteral("nivelClasa")));
        f.choose(QStringLiteral("clasaCombo"), 0);
        QTRY_VERIFY(f.shown<QWidget>(QStringLiteral("nivelClasa")));
        QCOMPARE(f.next(), QString());
    } else {
        QCOMPARE(f.next(), QStringLiteral("Selectează clasa."));
    }
}

void TestPortofoliuDocumentWizardDynamic::outcomes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("only an identifier") << QByteArray(R"({"id_doc":12})") << "Document generat cu succes!" << false;
    QTest::newRow("an address") << QByteArray(R"({"url":"https://docs.zentrix.ro/a.pdf","nume_fisier":"a.pdf"})")
                                << "Document generat cu succes!" << true;
    QTest::newRow("neither") << QByteArray(R"({"titlu":"x"})") << "Generare terminată" << false;
}

void TestPortofoliuDocumentWizardDynamic::outcomes()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, heading);
    QFETCH(bool, pdf);
    Fixture f{QJsonObject()};
    f.backend().replyOnce(kScript, QStringLiteral("document_genereaza"), FakeReply::envelope(json(reply)));
    auto *genereaza = f.shown<QPushButton>(QStringLiteral("genereazaButton"));
    QVERIFY(showWithKeyboardOn(*f.wizard, genereaza, Qt::TabFocusReason));
    QTest::keyClick(genereaza, Qt::Key_Space);
    QTRY_VERIFY(f.wizard->rezultat().has_value());
    QCOMPARE(f.shown<QLabel>(QStringLiteral("rezultatTitlu"))->text(), heading);
    QCOMPARE(f.shown<QPushButton>(QStringLiteral("deschidePdfButton")) != nullptr, pdf);
    // The view starts on its first control: the PDF made, else the way
    // back to the portfolio (the wizard's one action left).
    QWidget *first = f.shown<QPushButton>(pdf ? QStringLiteral("deschidePdfButton")
                                               : QStringLiteral("inapoiPortofoliuButton"));
    QTRY_VERIFY2(QApplication::focusWidget() == first,
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("nothing")));
    QVERIFY(f.settle());
    QCOMPARE(QApplication::focusWidget(), first);
    QSignalSpy generated(f.wizard.get(), &PortofoliuDocumentWizardDynamic::generat);
    f.shown<QPushButton>(QStringLiteral("inapoiPortofoliuButton"))->click();
    QCOMPARE(generated.size(), 1);
    QVERIFY(f.env.platform().calls.filter(QStringLiteral("openUrl")).isEmpty());
}

void TestPortofoliuDocumentWizardDynamic::failedGenerationKeepsThePage()
{
    Fixture f(json(R"({"pasi_aditionali":[{"campuri":[{"key":"t","label":"Tema"}]}]})"));
    typeText(f.shown<QLineEdit>(QStringLiteral("edit_t")), QStringLiteral("Lectura"));
    QCOMPARE(f.next(), QString());
    f.backend().replyOnce(kScript, QStringLiteral("document_genereaza"),
                          FakeReply::failure(QStringLiteral("Ocupat")).delayed(1500));
    const QImage idle = drawnIcon(f.shown<QPushButton>(QStringLiteral("genereazaButton")));
    f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
    QCOMPARE(f.shown<QPushButton>(QStringLiteral("genereazaButton"))->text(), QStringLiteral("Generare..."));
    // Its words on the deepened grey beside the turning sign, read busy.
    const QStringList busy =
        busyLookProblems(f.shown<QPushButton>(QStringLiteral("genereazaButton")), QStringLiteral("Generare..."), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    QVERIFY(!f.shown<QPushButton>(QStringLiteral("inapoiButton"))->isEnabled());
    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare generare: Exception: Ocupat"));
    QCOMPARE(SnackBar::current(f.wizard.get())->color(), SnackBar::red);
    QVERIFY(!f.wizard->rezultat());
    QVERIFY(f.shown<QPushButton>(QStringLiteral("genereazaButton"))->isEnabled());
    f.shown<QPushButton>(QStringLiteral("inapoiButton"))->click();
    QCOMPARE(f.shown<QLineEdit>(QStringLiteral("edit_t"))->text(), QStringLiteral("Lectura"));
    // A step without a title is "Pas <n>" on its page.
    QCOMPARE(visibleChild<QLabel>(f.wizard.get(), QStringLiteral("titluSectiune"))->text(), QStringLiteral("Pas 1"));
}

// A failed read of the classes: "Eroare clase: " and the server's text in
// the wizard's plain message bar, and the step says there is no class.
void TestPortofoliuDocumentWizardDynamic::failedClassReadSaysSo()
{
    Fixture f(demoIntakeSchema(), dynamicArgs(), FakeReply::failure(QStringLiteral("Sesiune expirată")));
    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare clase: Exception: Sesiune expirată"));
    QCOMPARE(SnackBar::current(f.wizard.get())->color(), SnackBar::neutral);
    QVERIFY(f.wizard->clase().isEmpty());
    QVERIFY(f.shown<QLabel>(QStringLiteral("faraClase")));
}

void TestPortofoliuDocumentWizardDynamic::backArrowLeaves_data()
{
    QTest::addColumn<bool>("generated");
    QTest::newRow("before a generation") << false;
    QTest::newRow("after a generation") << true;
}

// Leaving by the back arrow after a generation hands the result on (the
// portfolio reloads), as the result's buttons do.
void TestPortofoliuDocumentWizardDynamic::backArrowLeaves()
{
    QFETCH(bool, generated);
    Fixture f{QJsonObject()};
    if (generated) {
        f.shown<QPushButton>(QStringLiteral("genereazaButton"))->click();
        QTRY_VERIFY(f.wizard->rezultat().has_value());
    }
    QSignalSpy generatSignal(f.wizard.get(), &PortofoliuDocumentWizardDynamic::generat);
    QTest::mouseClick(f.wizard->findChild<PageBar *>()->backButton(), Qt::LeftButton);
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("pop"));
    QCOMPARE(generatSignal.size(), generated ? 1 : 0);
}

void TestPortofoliuDocumentWizardDynamic::infoBoxShowsItsText_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("words");
    QTest::newRow("its text") << QByteArray(R"({"key":"nota_interna","tip":"info","text":"Citiți","label":"L"})")
                              << QStringLiteral("Citiți");
    QTest::newRow("its label") << QByteArray(R"({"key":"nota_interna","tip":"info","label":"Atenție"})")
                               << QStringLiteral("Atenție");
    // Nothing to say: the box with its mark alone, never the key.
    QTest::newRow("neither") << QByteArray(R"({"key":"nota_interna","tip":"info"})") << QString();
    QTest::newRow("an empty label") << QByteArray(R"({"key":"nota_interna","tip":"info","label":""})") << QString();
}

// The box is light blue with the information mark drawn as an icon in blue
// at its left, apart from the words; a screen reader reads the words alone,
// and a box with no words is no empty text in the tree.
void TestPortofoliuDocumentWizardDynamic::infoBoxShowsItsText()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, words);
    Fixture f(json(QByteArray(R"({"pasi_aditionali":[{"campuri":[)") + field + QByteArray("]}]}")));
    auto *box = f.shown<QWidget>(QStringLiteral("info_nota_interna"));
    QVERIFY(box);
    // The words shown, without the mark or the key.
    QStringList shown;
    for (QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible())
            shown << label->text();
    QCOMPARE(shown, words.isEmpty() ? QStringList() : QStringList{words});

    // The mark: blue pixels in a square at the box's left, nothing of the
    // words there, the box's own light blue around it.
    const QImage shot = box->grab().toImage();
    const auto near = [](QRgb pixel, const QColor &colour) {
        return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
            + std::abs(qBlue(pixel) - colour.blue()) < 60;
    };
    const int mark = MarkedNote::kMarkSize;
    // The blue as the note draws its sign: deepened to read at 3:1.
    const QColor sign = AppTheme::readable(AppTheme::accentBlue, AppTheme::primaryContainer, AppTheme::kIconContrast).ink;
    int blue = 0;
    int firstX = shot.width();
    int lastX = -1;
    // Inside the border and its rounded corners.
    const int inset = 5;
    for (int y = inset; y < shot.height() - inset; ++y)
        for (int x = inset; x < shot.width() - inset; ++x)
            if (near(shot.pixel(x, y), sign)) {
                ++blue;
                firstX = std::min(firstX, x);
                lastX = std::max(lastX, x);
            }
    QVERIFY2(blue >= 20, qPrintable(QString::number(blue)));
    QVERIFY2(lastX - firstX < mark, qPrintable(QStringLiteral("%1..%2").arg(firstX).arg(lastX)));
    QVERIFY(near(shot.pixel(shot.width() - 6, shot.height() / 2), AppTheme::primaryContainer));
    if (QLabel *text = box->findChild<QLabel *>(); text && !words.isEmpty())
        QVERIFY2(text->geometry().left() > lastX + 4,
                 qPrintable(QStringLiteral("words at %1, mark to %2").arg(text->geometry().left()).arg(lastX)));
    saveScreenshot(box, QStringLiteral("portofoliu_info_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));

    // The tree: the words once, as they are written; nothing else that shows.
    QStringList read;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child || child->state().invisible)
                continue;
            read << QStringLiteral("%1 '%2'").arg(int(child->role())).arg(child->text(QAccessible::Name));
            walk(child);
        }
    };
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box);
    QVERIFY(node);
    walk(node);
    QCOMPARE(read, words.isEmpty() ? QStringList()
                                   : QStringList{QStringLiteral("%1 '%2'").arg(int(QAccessible::StaticText)).arg(words)});
    QVERIFY(node->text(QAccessible::Name).isEmpty() || node->text(QAccessible::Name) == words);
}

void TestPortofoliuDocumentWizardDynamic::datePickerRange()
{
    Fixture f(json(R"({"pasi_aditionali":[{"campuri":[{"key":"d","tip":"date","label":"Data"}]}]})"));
    f.shown<QPushButton>(QStringLiteral("data_d"))->click();
    auto *dialog = shownDialog<FormDialog>(f.wizard.get(), QStringLiteral("dataDialog"));
    QVERIFY(dialog);
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QVERIFY(calendar->maximumDate() >= QDate::currentDate().addYears(10));
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    // Cancelling keeps nothing.
    dialog->reject();
    QCOMPARE(f.wizard->raspunsuri().valoare(QStringLiteral("d")).toString(), QString());
}

// Through the tree a field keeps its caption as its name once a value is
// chosen, and reads the value (or that none is chosen) as its description;
// a date not chosen yet is drawn in grey.
void TestPortofoliuDocumentWizardDynamic::fieldsReadTheirCaptionAndValue()
{
    Fixture f(json(R"({"campuri_implicite":{"necesita_elev":true},)"
                   R"("pasi_aditionali":[{"campuri":[{"key":"d","tip":"date","label":"Data observației"},)"
                   R"({"key":"s","tip":"dropdown","label":"Stil","optiuni":[{"valoare":"v","eticheta":"Vizual"}]}]}]})"));
    const auto read = [](QWidget *w) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
        return node->text(QAccessible::Name) + QStringLiteral(" | ") + node->text(QAccessible::Description);
    };
    auto *clasa = f.shown<QComboBox>(QStringLiteral("clasaCombo"));
    // A placeholder that says the caption again is not read twice.
    QCOMPARE(read(clasa), QStringLiteral("Clasa | "));
    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("5A")));
    QCOMPARE(read(clasa), QStringLiteral("Clasa | 5A"));
    QTRY_VERIFY(!f.wizard->seIncarcaElevi());
    auto *elev = f.shown<QComboBox>(QStringLiteral("elevCombo"));
    QCOMPARE(read(elev), QStringLiteral("Elev | "));
    f.choose(QStringLiteral("elevCombo"), 0);
    QVERIFY(!elev->currentText().isEmpty());
    QCOMPARE(read(elev), QStringLiteral("Elev | ") + elev->currentText());
    QCOMPARE(f.next(), QString());

    auto *date = f.shown<QPushButton>(QStringLiteral("data_d"));
    QCOMPARE(read(date), QStringLiteral("Data observației | Selectează dată"));
    QVERIFY(date->property("pickerEmpty").toBool());
    date->click();
    auto *dialog = shownDialog<FormDialog>(f.wizard.get(), QStringLiteral("dataDialog"));
    QVERIFY(dialog);
    dialog->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2026, 12, 13));
    dialog->confirmButton()->click();
    QCOMPARE(date->text(), QStringLiteral("2026-12-13"));
    QCOMPARE(read(date), QStringLiteral("Data observației | 13 decembrie 2026"));
    QVERIFY(!date->property("pickerEmpty").toBool());

    auto *stil = f.shown<QComboBox>(QStringLiteral("dropdown_s"));
    QCOMPARE(read(stil), QStringLiteral("Stil | Alege"));
    f.choose(QStringLiteral("dropdown_s"), 0);
    QCOMPARE(read(stil), QStringLiteral("Stil | Vizual"));
}

void TestPortofoliuDocumentWizardDynamic::fixedSlider()
{
    Fixture f(json(R"({"pasi_aditionali":[{"campuri":[{"key":"s","tip":"slider","label":"Nivel","min":5,"max":3}]}]})"));
    auto *slider = f.shown<QSlider>(QStringLiteral("slider_s"));
    QVERIFY(!slider->isEnabled());
    QCOMPARE(slider->value(), 5);
    QCOMPARE(f.shown<QLabel>(QStringLiteral("valoare_s"))->text(), QStringLiteral("5"));
    const QJsonObject expected = json(R"({"s":5})");
    QCOMPARE(f.wizard->campuriSpecifice().toJson(), expected);
}

// Two buttons read "Înapoi": the bar's arrow, which leaves the wizard, and
// the bottom bar's, which goes one page back. A screen reader hears which
// is which, and each does what it says when pressed through its action.
void TestPortofoliuDocumentWizardDynamic::waysBackAreToldApart()
{
    Fixture f(json(R"({"pasi_aditionali":[{"campuri":[{"key":"t","label":"Tema"}]}]})"));
    QCOMPARE(shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi")).keys(), QStringList{QStringLiteral("Închide asistentul")});
    QCOMPARE(f.next(), QString());
    QCOMPARE(f.wizard->pas(), 1);
    QHash<QString, QAccessibleInterface *> backs = shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi"));
    QStringList described = backs.keys();
    described.sort();
    QCOMPARE(described, (QStringList{QStringLiteral("Pasul anterior"), QStringLiteral("Închide asistentul")}));
    QCOMPARE(f.shown<QPushButton>(QStringLiteral("inapoiButton"))->text(), QStringLiteral("Înapoi"));
    QVERIFY(pressThroughTree(backs.value(QStringLiteral("Pasul anterior"))));
    QTRY_COMPARE(f.wizard->pas(), 0);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    backs = shownButtonsNamed(f.wizard.get(), QStringLiteral("Înapoi"));
    QCOMPARE(backs.keys(), QStringList{QStringLiteral("Închide asistentul")});
    QVERIFY(pressThroughTree(backs.value(QStringLiteral("Închide asistentul"))));
    QTRY_COMPARE(f.navigator.calls.value(f.navigator.calls.size() - 1), QStringLiteral("pop"));
}

// "Înainte" and "Înapoi" pressed by Return: the step shown starts on its
// first control, not on the bar's button pressed; a step refused keeps the
// keyboard on "Înainte".
void TestPortofoliuDocumentWizardDynamic::stepStartsOnItsFirstControl()
{
    Fixture f(demoIntakeSchema());
    auto *inainte = f.shown<QPushButton>(QStringLiteral("inainteButton"));
    QVERIFY(showWithKeyboardOn(*f.wizard, inainte, Qt::TabFocusReason));
    QTest::keyClick(inainte, Qt::Key_Return);
    QTRY_COMPARE(f.snack(), QStringLiteral("Selectează clasa."));
    QCOMPARE(f.wizard->pas(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(inainte));

    f.choose(QStringLiteral("clasaCombo"), f.classIndex(QStringLiteral("5A")));
    QTRY_VERIFY(!f.wizard->seIncarcaElevi());
    f.choose(QStringLiteral("elevCombo"), 1);
    f.choose(QStringLiteral("perioadaCombo"), 2);
    inainte->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inainte, Qt::Key_Return);
    QTRY_COMPARE(f.wizard->pas(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.shown<QLineEdit>(QStringLiteral("edit_motiv"))));
    // Typing goes to the step's field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Evaluare"));
    QCOMPARE(f.wizard->raspunsuri().valoare(QStringLiteral("motiv")).toString(), QStringLiteral("Evaluare"));

    auto *inapoi = f.shown<QPushButton>(QStringLiteral("inapoiButton"));
    inapoi->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inapoi, Qt::Key_Return);
    QTRY_COMPARE(f.wizard->pas(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.shown<QComboBox>(QStringLiteral("clasaCombo"))));
}

// While "Generează document" waits for the server, the last step takes no
// typing (the request carries what was typed at the press, and the field
// keeps it) and its ways back and out are held: "Pasul anterior" pressed
// through the tree, Tab and Space or Return wherever the keyboard then is
// neither leave the step nor close the wizard. The refusal shows, the
// field takes typing again and the ways are free.
void TestPortofoliuDocumentWizardDynamic::waysOutWaitForTheGeneration()
{
    Fixture f(json(R"({"campuri_implicite":{"context_extra_label":"Observații pentru consilier"},
        "pasi_aditionali":[{"campuri":[{"key":"t","label":"Tema"}]}]})"));
    typeText(f.shown<QLineEdit>(QStringLiteral("edit_t")), QStringLiteral("Lectura"));
    QCOMPARE(f.next(), QString());
    QCOMPARE(f.wizard->pas(), 1);
    auto *nota = f.shown<QPlainTextEdit>(QStringLiteral("notaEdit"));
    auto *genereaza = f.shown<QPushButton>(QStringLiteral("genereazaButton"));
    auto *inapoi = f.shown<QPushButton>(QStringLiteral("inapoiButton"));
    auto *inchide = f.wizard->findChild<QToolButton *>(QStringLiteral("backButton"));
    QVERIFY(nota && genereaza && inapoi && inchide);
    QVERIFY(showWithKeyboardOn(*f.wizard->window(), nota, Qt::TabFocusReason));
    QTest::keyClicks(nota, QStringLiteral("Ritm bun"));
    QCOMPARE(nota->toPlainText(), QStringLiteral("Ritm bun"));
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(kScript, QStringLiteral("document_genereaza"), gate);
    f.backend().replyOnce(kScript, QStringLiteral("document_genereaza"),
                          FakeReply::failure(QStringLiteral("Serviciul AI este ocupat")));
    genereaza->setFocus(Qt::TabFocusReason);
    QTest::keyClick(genereaza, Qt::Key_Space);
    QTRY_COMPARE(f.generations(), 1);
    QCOMPARE(f.lastRequest().value(QStringLiteral("context_extra")).toString(), QStringLiteral("Ritm bun"));
    QCOMPARE(genereaza->text(), QStringLiteral("Generare..."));
    QCOMPARE(keyboardHolder(f.wizard->window()), genereaza);
    QVERIFY(!inapoi->isEnabled());
    QVERIFY(!inchide->isEnabled());

    // The field read takes no typing while the request runs.
    nota->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(nota, QStringLiteral(" si"));
    QCOMPARE(nota->toPlainText(), QStringLiteral("Ritm bun"));
    genereaza->setFocus(Qt::TabFocusReason);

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
    QCOMPARE(f.wizard->pas(), 1);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(f.generations(), 1);

    gate->open();
    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare generare: Exception: Serviciul AI este ocupat"));
    QVERIFY(inapoi->isEnabled());
    QVERIFY(inchide->isEnabled());
    // The keyboard stays where the user took it meanwhile, never on a way
    // out.
    QVERIFY(QApplication::focusWidget() && f.wizard->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(!isWayOut(QApplication::focusWidget()));
    QCOMPARE(f.wizard->pas(), 1);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    // Given back as typed, and open to typing again.
    QCOMPARE(nota->toPlainText(), QStringLiteral("Ritm bun"));
    nota->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(nota, QStringLiteral(" azi"));
    QCOMPARE(nota->toPlainText(), QStringLiteral("Ritm bun azi"));
}

QTEST_MAIN(TestPortofoliuDocumentWizardDynamic)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_portofoliu_document_wizard_dynamic.moc"
