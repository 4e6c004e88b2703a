// Printing record sheets against the demo back end: the warning about
// differing averages, the file written and opened, the combined I-VIII
// document, and every demo document printing.
#include "screens/fm/diferente_medii_dialog.h"
#include "screens/fm/foaie_matricola_print.h"
#include "accessibility_walker.h"
#include "await.h"
#include "pdf_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/api_service.h"
#include "core/safe_file_name.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_lista.h"
#include "services/fm/fm_providers.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

namespace {

ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options o;
    o.account = UserType::zentrix3;
    return o;
}

} // namespace

class TestFoaieMatricolaPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noDifferencesNoDialog();
    void warningDialog_data();
    void warningDialog();
    void warningGoneWithItsWindowStopsThePrint();
    void answerThenDeletionAnswersOnce();
    void printsTheEditedDocument();
    void viewerFailureIsShown();
    void printsTheCombinedDocument();
    void everyDemoDocumentPrints();

private:
    DiferenteMediiDialog *dialog() const { return m_host->findChild<DiferenteMediiDialog *>(); }
    DocumentComplet demoDocument(NivelFM nivel, qint64 id);
    QString folder() const
    {
        return m_fx->env.platform().documentsDir() + QStringLiteral("/zentrix3_foi_matricole");
    }
    QStringList written() const { return QDir(folder()).entryList(QDir::Files); }

    // The page's runner: prints run as its flows.
    PageWork &work() const { return *m_work; }
    // The path of a print that was not given up.
    QString printed(const DocumentComplet &doc)
    {
        const std::optional<FoaieMatricolaScrisa> scrisa = await(tipareste(work(), doc, false));
        return scrisa ? scrisa->path : QString();
    }

    std::unique_ptr<ScreenFixture> m_fx;
    std::unique_ptr<QWidget> m_host;
    PageWork *m_work = nullptr;
};

void TestFoaieMatricolaPrint::init()
{
    m_fx = std::make_unique<ScreenFixture>(schoolAccount());
    QVERIFY(m_fx->signedIn());
    m_host = std::make_unique<QWidget>();
    m_work = new PageWork(m_fx->context(), m_host.get());
    m_host->resize(900, 700);
    m_host->show();
}

void TestFoaieMatricolaPrint::cleanup()
{
    m_host.reset();
    m_fx.reset();
}

DocumentComplet TestFoaieMatricolaPrint::demoDocument(NivelFM nivel, qint64 id)
{
    return await(loadDocumentComplet(fm::FmApiService::make(m_fx->context().api()), {id, nivel}));
}

void TestFoaieMatricolaPrint::noDifferencesNoDialog()
{
    QVERIFY(await(avertizeazaDiferenteMedii(work(), {})));
    QVERIFY(!dialog());
}

void TestFoaieMatricolaPrint::warningDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("print anyway") << "confirmButton" << true;
    QTest::newRow("give up") << "cancelButton" << false;
}

void TestFoaieMatricolaPrint::warningDialog()
{
    QFETCH(QString, button);
    QFETCH(bool, answer);
    const QList<DiferentaMedie> diferente{{QStringLiteral("VI"), 8.52, 8.5, QStringLiteral("PROMOVAT 8.50")},
                                          {QStringLiteral("VIII"), 9.0, 9.25, QStringLiteral("PROMOVAT 9.25")}};
    QCoro::Task<bool> task = avertizeazaDiferenteMedii(work(), diferente);
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    DiferenteMediiDialog *d = dialog();
    QVERIFY(d->isModal());
    QCOMPARE(d->titleLabel()->text(), QStringLiteral("Diferențe de calcul medii"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("diferenteIntro"))->text(),
             QStringLiteral("Mediile calculate din ZENTRIX diferă de mediile salvate în arhiva catalogului velmora "
                            "(cele care apar în statusul „PROMOVAT X.YZ\"):"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("diferenteLinii"))->text(),
             QStringLiteral("• Clasa VI: calculat = 8,52, arhivă = 8,50 (PROMOVAT 8.50)\n"
                            "• Clasa VIII: calculat = 9,00, arhivă = 9,25 (PROMOVAT 9.25)"));
    QVERIFY(d->findChild<QLabel *>(QStringLiteral("diferenteNota"))->text().endsWith(
        QStringLiteral("PDF-ul va folosi calculul curent ZENTRIX.")));
    QCOMPARE(d->confirmButton()->text(), QStringLiteral("Am luat la cunoștință — generează PDF"));
    QCOMPARE(d->cancelButton()->text(), QStringLiteral("Renunță"));
    QVERIFY(!d->confirmButton()->icon().isNull());
    const QStringList problems = accessibilityProblems(d);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(d, QStringLiteral("diferente_medii_dialog"));

    d->findChild<QPushButton *>(button)->click();
    QCOMPARE(await(std::move(task)), answer);
}

void TestFoaieMatricolaPrint::warningGoneWithItsWindowStopsThePrint()
{
    QCoro::Task<bool> task = avertizeazaDiferenteMedii(
        work(), {{QStringLiteral("V"), 7.0, 9.0, QStringLiteral("PROMOVAT 9.00")}});
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    m_host.reset();
    // The page closed: the print flow stops there.
    QCOMPARE(failureText(std::move(task)), PageClosed().text());
}

void TestFoaieMatricolaPrint::answerThenDeletionAnswersOnce()
{
    QCoro::Task<bool> task = avertizeazaDiferenteMedii(
        work(), {{QStringLiteral("V"), 7.0, 9.0, QStringLiteral("PROMOVAT 9.00")}});
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    // The answer and the dialog's deletion arrive back to back: the waiting
    // print hears the answer alone.
    DiferenteMediiDialog *d = dialog();
    d->accept();
    delete d;
    QVERIFY(await(std::move(task)));
}

void TestFoaieMatricolaPrint::printsTheEditedDocument()
{
    // The demo pupil whose archived class VI average differs.
    const QString cnp = m_fx->school->pupilsOf(302).first().cnp;
    const DemoFmDocument *stored = m_fx->school->fm.documentOf(QStringLiteral("gim"), cnp.toLongLong());
    QVERIFY(stored);
    const DocumentComplet doc = demoDocument(NivelFM::gim, stored->id);
    const QList<DiferentaMedie> diferente = FoaieMatricolaPdfService::verificaDiferenteMedii(doc);
    QCOMPARE(diferente.size(), 1);
    QCOMPARE(diferente.first().clasa, QStringLiteral("VI"));

    // Giving up writes nothing.
    QCoro::Task<bool> refused = avertizeazaDiferenteMedii(work(), diferente);
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    dialog()->cancelButton()->click();
    QVERIFY(!await(std::move(refused)));
    QVERIFY(written().isEmpty());
    QVERIFY(m_fx->env.platform().calls.isEmpty());

    QTRY_VERIFY(!dialog());
    QCoro::Task<bool> accepted = avertizeazaDiferenteMedii(work(), diferente);
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    dialog()->confirmButton()->click();
    QVERIFY(await(std::move(accepted)));
    const QString path = printed(doc);
    QCOMPARE(QFileInfo(path).absolutePath(), folder());
    QVERIFY(QFileInfo(path).fileName().startsWith(safeFilePart(*doc.master.adeveMatrico) + QLatin1Char('_')));
    QCOMPARE(m_fx->env.platform().calls, QStringList{QStringLiteral("openFile ") + path});
    QVERIFY(snackText(m_host.get()).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).contains(doc.master.numelePrenumele->toUpper()));
    QVERIFY(pages.at(1).contains(QStringLiteral("MEDIA GENERALĂ")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("foaie_matricola_demo"));
    renderPdfPage(pdf, 2, 60, QStringLiteral("foaie_matricola_demo"));
}

void TestFoaieMatricolaPrint::viewerFailureIsShown()
{
    const DemoFmDocument *stored = m_fx->school->fm.documentsOf(QStringLiteral("lic")).first();
    const DocumentComplet doc = demoDocument(NivelFM::lic, stored->id);
    m_fx->env.platform().openSucceeds = false;
    const std::optional<FoaieMatricolaScrisa> scrisa = await(tipareste(work(), doc, false));
    QVERIFY(scrisa && QFileInfo::exists(scrisa->path));
    QVERIFY(!scrisa->deschis.ok);
    aratDeschiderea(m_host.get(), *scrisa);
    QVERIFY(snackText(m_host.get()).startsWith(QStringLiteral("Nu s-a putut deschide PDF: ")));

    // The check first: a print given up at the warning writes nothing.
    const DemoFmDocument *differing = m_fx->school->fm.documentOf(
        QStringLiteral("gim"), m_fx->school->pupilsOf(302).first().cnp.toLongLong());
    QVERIFY(differing);
    const int before = int(written().size());
    QCoro::Task<std::optional<FoaieMatricolaScrisa>> task =
        tipareste(work(), demoDocument(NivelFM::gim, differing->id), true);
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    dialog()->cancelButton()->click();
    QVERIFY(!await(std::move(task)).has_value());
    QCOMPARE(int(written().size()), before);
}

void TestFoaieMatricolaPrint::printsTheCombinedDocument()
{
    const FmListaPage page = await(loadFmListaPage(fm::FmApiService::make(m_fx->context().api()), NivelFM::combinat, 1, QString(), std::nullopt));
    QCOMPARE(page.rows.size(), 3);
    for (const DocumentMaster &row : page.rows) {
        const DocumentComplet doc =
            await(fm::FmApiService::make(m_fx->context().api())->fmObtineCombinat(row.cnp));
        QCOMPARE(doc.nivel, NivelFM::combinat);
        QCOMPARE(doc.master.cnp, row.cnp);
        QCOMPARE(doc.pag1.size(), 9);
        QVERIFY(doc.discipline.size() >= 8);
        for (const DiferentaMedie &d : FoaieMatricolaPdfService::verificaDiferenteMedii(doc))
            QVERIFY(QStringList({"V", "VI", "VII", "VIII"}).contains(d.clasa));
        const QString path = printed(doc);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        const QStringList pages = pdfPageLines(pdf);
        QVERIFY2(pages.size() >= 2, qPrintable(path));
        QVERIFY(pages.at(0).contains(QStringLiteral("pentru clasele I-VIII")));
        QVERIFY(pages.join(QLatin1Char(' ')).contains(QStringLiteral("I II III IV V VI VII VIII Diferențe")));
        if (&row == &page.rows.first()) {
            for (int i = 0; i < pages.size(); ++i)
                renderPdfPage(pdf, i + 1, 60, QStringLiteral("foaie_matricola_demo_combinat"));
        }
    }
    QCOMPARE(written().size(), 3);
}

void TestFoaieMatricolaPrint::everyDemoDocumentPrints()
{
    int printed = 0;
    for (const DemoFmDocument &stored : m_fx->school->fm.documents) {
        const NivelFM nivel = nivelFromText(stored.nivel);
        const DocumentComplet doc = demoDocument(nivel, stored.id);
        const QByteArray pdf = FoaieMatricolaPdfService::genereaza(doc);
        QVERIFY2(pdf.startsWith("%PDF"), qPrintable(stored.nivel + QString::number(stored.id)));
        ++printed;
    }
    QVERIFY(printed > 50);
    // One of each level read back.
    for (const QString &nivel : {QStringLiteral("primar"), QStringLiteral("gim"), QStringLiteral("lic")}) {
        const DemoFmDocument *stored = m_fx->school->fm.documentsOf(nivel).first();
        const QByteArray pdf = FoaieMatricolaPdfService::genereaza(demoDocument(nivelFromText(nivel), stored->id));
        const QStringList pages = pdfPageLines(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(1).contains(QStringLiteral("Se certifică exactitatea datelor")));
        renderPdfPage(pdf, 1, 60, QStringLiteral("foaie_matricola_demo_") + nivel);
        renderPdfPage(pdf, 2, 60, QStringLiteral("foaie_matricola_demo_") + nivel);
    }
}

QTEST_MAIN(TestFoaieMatricolaPrint)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_foaie_matricola_print.moc"
