// The new-document dialog against the demo back end: the three sources,
// the form's rules and texts, the requests it sends, its failures and the
// retry after a half-finished creation.
#include "core/api_service.h"
#include "models/fm/fm_reading.h"
#include "screens/fm/adauga_document_dialog.h"
#include "services/fm/fm_api_service.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"
#include "accessibility_walker.h"
#include "drawn_words.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"

#include <QAccessible>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

namespace {

const QString kInsert = QStringLiteral("fm_insert_brut");
const QString kBrute = QStringLiteral("fm_brute_data");

ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options o;
    o.account = UserType::zentrix3;
    return o;
}

QPushButton *button(QWidget *dialog, const QString &name)
{
    auto *b = dialog->findChild<QPushButton *>(name);
    if (!b)
        qFatal("no button %s", qPrintable(name));
    return b;
}

QString label(QWidget *dialog, const QString &name)
{
    auto *l = dialog->findChild<QLabel *>(name);
    return l && l->isVisibleTo(dialog) ? l->text() : QString();
}

} // namespace

class TestAdaugaDocumentDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsWithTheListsLevel();
    void gradeBookPupilSetsTheLevel();
    void partialHistoryAndEmptyPrimary();
    void gradeBookCreationWithEmptyPrimary_data();
    void gradeBookCreationWithEmptyPrimary();
    void retryAfterAHalfFinishedCreation();
    void manualCnp();
    void chipsTurnedWithoutTheMouse_data();
    void chipsTurnedWithoutTheMouse();
    void ownBasePupil();
    void failures_data();
    void failures();
    void gradeBookSearchWaitsAndSkipsShortText();
    void gradeBookSearchNewestWins();
    void accessibleControls();
    void registryDateChosenByKeyboard();
    void layoutAt1280x800();
    void wordsReadOnTheirGround();

private:
    // Opens the dialog at level, shown.
    AdaugaDocumentDialog *open(NivelFM nivel);
    // Searches the grade book for a pupil's CNP and selects the result.
    void pickFromGradeBook(const DemoPupil &pupil);
    // Confirms the dialog, waits for it to close and gives the body of the
    // document it inserted last.
    QJsonObject confirmedInsert();
    // A 5A pupil (no primary history here) whose lower-secondary document
    // is removed so that one can be created.
    DemoPupil transferredPupil();

    std::unique_ptr<ScreenFixture> m_fx;
    std::unique_ptr<QWidget> m_host;
    AdaugaDocumentDialog *m_dialog = nullptr;
};

void TestAdaugaDocumentDialog::init()
{
    m_fx = std::make_unique<ScreenFixture>(schoolAccount());
    QVERIFY(m_fx->signedIn());
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 900);
    m_host->show();
}

void TestAdaugaDocumentDialog::cleanup()
{
    m_dialog = nullptr;
    m_host.reset();
    m_fx.reset();
}

AdaugaDocumentDialog *TestAdaugaDocumentDialog::open(NivelFM nivel)
{
    m_dialog = new AdaugaDocumentDialog(m_fx->context(), nivel, m_host.get());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    m_dialog->show();
    return m_dialog;
}

void TestAdaugaDocumentDialog::pickFromGradeBook(const DemoPupil &pupil)
{
    auto *search = m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog"));
    QTest::keyClicks(search, pupil.cnp);
    auto *list = m_dialog->findChild<CardListView *>(QStringLiteral("catalogResults"));
    QTRY_VERIFY(list->isVisible() && list->model()->rowCount() == 1);
    QVERIFY(list->model()->index(0, 0).data().toString().startsWith(pupil.nume));
    // The results, as the tree shows them.
    const QStringList problems = accessibilityProblems(m_dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    list->openRow(0);
}

QJsonObject TestAdaugaDocumentDialog::confirmedInsert()
{
    m_fx->backend().clearRequests();
    QSignalSpy accepted(m_dialog, &QDialog::accepted);
    m_dialog->confirmButton()->click();
    if (!accepted.wait())
        return {};
    return m_fx->backend().last(paths::kMain, kInsert).json();
}

DemoPupil TestAdaugaDocumentDialog::transferredPupil()
{
    const DemoPupil pupil = m_fx->school->pupilsOf(301).at(2);
    QList<DemoFmDocument> &docs = m_fx->school->fm.documents;
    for (int i = docs.size() - 1; i >= 0; --i)
        if (docs.at(i).master.value(QStringLiteral("cnp")).toInteger() == pupil.cnp.toLongLong())
            docs.removeAt(i);
    return pupil;
}

void TestAdaugaDocumentDialog::startsWithTheListsLevel()
{
    open(NivelFM::lic);
    QVERIFY(button(m_dialog, QStringLiteral("nivel_lic"))->isChecked());
    QVERIFY(button(m_dialog, QStringLiteral("sursaZentrix"))->isChecked());
    QVERIFY(button(m_dialog, QStringLiteral("tipFoaie"))->isChecked());
    QCOMPARE(button(m_dialog, QStringLiteral("dataRegistru"))->text(),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(!m_dialog->confirmButton()->isEnabled());
    // One character shows no result box and sends nothing.
    QTest::keyClicks(m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog")), QStringLiteral("P"));
    QVERIFY(!m_dialog->findChild<CardListView *>(QStringLiteral("catalogResults"))->isVisible());
    QVERIFY(label(m_dialog, QStringLiteral("catalogState")).isEmpty());
}

void TestAdaugaDocumentDialog::gradeBookPupilSetsTheLevel()
{
    open(NivelFM::lic);
    const DemoPupil pupil = m_fx->school->pupilsOf(302).at(5); // class VII
    pickFromGradeBook(pupil);
    QTRY_VERIFY(button(m_dialog, QStringLiteral("nivel_gim"))->isChecked());
    QVERIFY(m_dialog->confirmButton()->isEnabled());
    QVERIFY(label(m_dialog, QStringLiteral("detectedLevel")).isEmpty());
    button(m_dialog, QStringLiteral("nivel_primar"))->click();
    QCOMPARE(label(m_dialog, QStringLiteral("detectedLevel")),
             QStringLiteral("Nivel detectat din ultima clasă: Gimnazial (ai schimbat manual)"));
    // Subtitle of the result: CNP, class, school year and level.
    const QString subtitle = m_dialog->findChild<CardListView *>(QStringLiteral("catalogResults"))
                                 ->model()->index(0, 0).data(CardListModel::SubtitleRole).toString();
    QCOMPARE(subtitle, QStringLiteral("CNP %1  ·  7B  ·  %2  ·  nivel: Gimnazial")
                           .arg(pupil.cnp, m_fx->school->schoolYearText()));
}

void TestAdaugaDocumentDialog::partialHistoryAndEmptyPrimary()
{
    open(NivelFM::gim);
    pickFromGradeBook(m_fx->school->pupilsOf(302).at(1));
    // Classes V-VII of VIII: partial, but the primary history is there.
    QTRY_VERIFY(m_dialog->findChild<QFrame *>(QStringLiteral("warningBox"))->isVisible());
    QCOMPARE(label(m_dialog, QStringLiteral("partialHistory")),
             QStringLiteral("⚠ Elev TRANSFERAT — are istoric în catalog doar pentru 3 din 4 clase (V, VI, VII). "
                            "Restul claselor lipsă vor trebui completate MANUAL în editor după salvare."));
    QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("primarGol"))->isVisibleTo(m_dialog));

    auto *search = m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog"));
    search->clear();
    QVERIFY(!m_dialog->confirmButton()->isEnabled());
    pickFromGradeBook(transferredPupil());
    QTRY_VERIFY(m_dialog->findChild<QCheckBox *>(QStringLiteral("primarGol"))->isVisibleTo(m_dialog));
    QVERIFY(label(m_dialog, QStringLiteral("partialHistory")).contains(QStringLiteral("1 din 4 clase (V)")));
    QVERIFY(!label(m_dialog, QStringLiteral("noPrimaryHistory")).isEmpty());
    // At another level the box goes.
    button(m_dialog, QStringLiteral("nivel_lic"))->click();
    QVERIFY(!m_dialog->findChild<QFrame *>(QStringLiteral("warningBox"))->isVisible());
}

void TestAdaugaDocumentDialog::gradeBookCreationWithEmptyPrimary_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("inserts");
    QTest::newRow("box ticked") << true << 2;
    QTest::newRow("box cleared") << false << 1;
}

void TestAdaugaDocumentDialog::gradeBookCreationWithEmptyPrimary()
{
    QFETCH(bool, ticked);
    QFETCH(int, inserts);
    const DemoPupil pupil = transferredPupil();
    open(NivelFM::gim);
    pickFromGradeBook(pupil);
    QTRY_VERIFY(m_dialog->findChild<QCheckBox *>(QStringLiteral("primarGol"))->isVisibleTo(m_dialog));
    m_dialog->findChild<QCheckBox *>(QStringLiteral("primarGol"))->setChecked(ticked);
    button(m_dialog, QStringLiteral("tipAdeverinta"))->click();
    QTest::keyClicks(m_dialog->findChild<QLineEdit *>(QStringLiteral("nrRegistru")), QStringLiteral("2841"));
    m_fx->backend().clearRequests();
    QSignalSpy accepted(m_dialog, &QDialog::accepted);
    m_dialog->confirmButton()->click();
    QVERIFY(accepted.wait());
    QCOMPARE(m_fx->backend().count(paths::kMain, kBrute), 1);
    const QList<RecordedRequest> sent = m_fx->backend().requestsFor(paths::kMain, kInsert);
    QCOMPARE(sent.size(), inserts);
    const QJsonObject gim = sent.first().json();
    QCOMPARE(gim.value(QStringLiteral("nivel")).toString(), QStringLiteral("gim"));
    const QJsonObject master = gim.value(QStringLiteral("master")).toObject();
    QCOMPARE(master.size(), 16);
    QCOMPARE(master.value(QStringLiteral("cnp")).toInteger(), pupil.cnp.toLongLong());
    QCOMPARE(master.value(QStringLiteral("nr_registru")).toInt(), 2841);
    QCOMPARE(master.value(QStringLiteral("data_registru")).toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(master.value(QStringLiteral("adeve_matrico")).toString(), QStringLiteral("ADEVERINȚĂ DE STUDII"));
    QCOMPARE(gim.value(QStringLiteral("pag1")).toArray().size(), 4);
    if (inserts == 2) {
        const QJsonObject primar = sent.at(1).json();
        QCOMPARE(primar.value(QStringLiteral("nivel")).toString(), QStringLiteral("primar"));
        const QJsonObject pm = primar.value(QStringLiteral("master")).toObject();
        QCOMPARE(pm.size(), 5);
        QCOMPARE(pm.value(QStringLiteral("numele_prenumele")).toString(), pupil.fullName());
        QVERIFY(primar.value(QStringLiteral("pag1")).toArray().isEmpty());
        QVERIFY(m_fx->school->fm.documentOf(QStringLiteral("primar"), pupil.cnp.toLongLong()));
    }
    QVERIFY(m_fx->school->fm.documentOf(QStringLiteral("gim"), pupil.cnp.toLongLong()));
}

void TestAdaugaDocumentDialog::retryAfterAHalfFinishedCreation()
{
    const DemoPupil pupil = transferredPupil();
    // A primary document already stored makes the second insert fail.
    DemoFmDocument blocker;
    blocker.nivel = QStringLiteral("primar");
    blocker.id = 424242;
    blocker.master = QJsonObject{{QStringLiteral("cnp"), QJsonValue(pupil.cnp.toLongLong())}};
    m_fx->school->fm.documents << blocker;

    open(NivelFM::gim);
    pickFromGradeBook(pupil);
    QTRY_VERIFY(m_dialog->confirmButton()->isEnabled());
    m_fx->backend().clearRequests();
    m_dialog->confirmButton()->click();
    QTRY_COMPARE(m_dialog->errorText(), QStringLiteral("Există deja un document pentru acest elev pe acest nivel."));
    QTRY_VERIFY(m_dialog->confirmButton()->isEnabled());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_fx->backend().count(paths::kMain, kInsert), 2);

    QList<DemoFmDocument> &docs = m_fx->school->fm.documents;
    for (int i = docs.size() - 1; i >= 0; --i)
        if (docs.at(i).id == blocker.id)
            docs.removeAt(i);
    m_fx->backend().clearRequests();
    QSignalSpy accepted(m_dialog, &QDialog::accepted);
    m_dialog->confirmButton()->click();
    QVERIFY(accepted.wait());
    // Only what was missing: no second raw-data read, no second gim document.
    QCOMPARE(m_fx->backend().count(paths::kMain, kBrute), 0);
    const QList<RecordedRequest> sent = m_fx->backend().requestsFor(paths::kMain, kInsert);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().json().value(QStringLiteral("nivel")).toString(), QStringLiteral("primar"));
    int gimDocs = 0;
    for (const DemoFmDocument &d : m_fx->school->fm.documents)
        gimDocs += d.nivel == QLatin1String("gim") && d.master.value(QStringLiteral("cnp")).toInteger() == pupil.cnp.toLongLong();
    QCOMPARE(gimDocs, 1);
}

void TestAdaugaDocumentDialog::manualCnp()
{
    open(NivelFM::primar);
    button(m_dialog, QStringLiteral("sursaManual"))->click();
    auto *cnp = m_dialog->findChild<QLineEdit *>(QStringLiteral("cnpManual"));
    QVERIFY(cnp->isVisible());
    QTest::keyClicks(cnp, QStringLiteral("60503170400a1"));
    QCOMPARE(cnp->text(), QStringLiteral("605031704001"));
    QCOMPARE(label(m_dialog, QStringLiteral("cnpState")), QStringLiteral("CNP nu are exact 13 cifre"));
    QVERIFY(!m_dialog->confirmButton()->isEnabled());
    const QString valid = makeCnp(6, 2005, 3, 17, 401);
    cnp->setText(valid.left(12) + QString::number((valid.at(12).digitValue() + 1) % 10));
    QVERIFY(label(m_dialog, QStringLiteral("cnpState")).startsWith(QStringLiteral("Cifră de control CNP invalidă")));
    QVERIFY(!m_dialog->confirmButton()->isEnabled());
    cnp->setText(valid);
    QCOMPARE(label(m_dialog, QStringLiteral("cnpState")), QStringLiteral("✓ CNP valid"));
    QVERIFY(m_dialog->confirmButton()->isEnabled());
    button(m_dialog, QStringLiteral("stergeData"))->click();
    QCOMPARE(button(m_dialog, QStringLiteral("dataRegistru"))->text(), QStringLiteral("necompletat (se scrie cu pixul)"));
    QVERIFY(!button(m_dialog, QStringLiteral("stergeData"))->isVisible());

    m_fx->backend().clearRequests();
    QSignalSpy accepted(m_dialog, &QDialog::accepted);
    m_dialog->confirmButton()->click();
    QVERIFY(accepted.wait());
    QCOMPARE(m_fx->backend().count(paths::kMain, kBrute), 0);
    const QJsonObject body = m_fx->backend().last(paths::kMain, kInsert).json();
    QCOMPARE(body.value(QStringLiteral("nivel")).toString(), QStringLiteral("primar"));
    const QJsonObject master = body.value(QStringLiteral("master")).toObject();
    QCOMPARE(master.keys(), (QStringList{"adeve_matrico", "cnp", "data_registru", "nr_registru"}));
    QCOMPARE(master.value(QStringLiteral("cnp")).toInteger(), valid.toLongLong());
    QVERIFY(master.value(QStringLiteral("data_registru")).isNull());
    QVERIFY(master.value(QStringLiteral("nr_registru")).isNull());
    QVERIFY(body.value(QStringLiteral("pag1")).toArray().isEmpty());
    QVERIFY(body.value(QStringLiteral("discipline")).toArray().isEmpty());
}

void TestAdaugaDocumentDialog::chipsTurnedWithoutTheMouse_data()
{
    addTurnedWithoutTheMouseRows();
}

// The source, type and level chips do what a click does when a screen
// reader toggles them, or Space turns them: the manual CNP field shows,
// and the document sent is of the type and level chosen.
void TestAdaugaDocumentDialog::chipsTurnedWithoutTheMouse()
{
    QFETCH(TurnBy, by);
    open(NivelFM::primar);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QVERIFY(turnButton(button(m_dialog, QStringLiteral("sursaManual")), by));
    auto *cnp = m_dialog->findChild<QLineEdit *>(QStringLiteral("cnpManual"));
    QTRY_VERIFY(cnp->isVisible());
    QVERIFY(!m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog"))->isVisible());
    QVERIFY(turnButton(button(m_dialog, QStringLiteral("nivel_lic")), by));
    QVERIFY(turnButton(button(m_dialog, QStringLiteral("tipAdeverinta")), by));
    QTRY_VERIFY(button(m_dialog, QStringLiteral("tipAdeverinta"))->isChecked());
    QVERIFY(QAccessible::queryAccessibleInterface(button(m_dialog, QStringLiteral("nivel_lic")))->state().checked);
    cnp->setText(makeCnp(6, 2005, 3, 17, 401));
    QTRY_VERIFY(m_dialog->confirmButton()->isEnabled());
    const QJsonObject body = confirmedInsert();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(body.value(QStringLiteral("nivel")).toString(), QStringLiteral("lic"));
    QCOMPARE(body.value(QStringLiteral("master")).toObject().value(QStringLiteral("adeve_matrico")).toString(),
             QStringLiteral("ADEVERINȚĂ DE STUDII"));
}

void TestAdaugaDocumentDialog::ownBasePupil()
{
    open(NivelFM::lic);
    button(m_dialog, QStringLiteral("sursaBazaProprie"))->click();
    const QJsonObject first = m_fx->school->fm.baza.first();
    const qint64 cnp = first.value(QStringLiteral("cnp")).toInteger();
    QTest::keyClicks(m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaBaza")), QString::number(cnp));
    auto *list = m_dialog->findChild<CardListView *>(QStringLiteral("bazaResults"));
    QTRY_VERIFY(list->isVisible() && list->model()->rowCount() == 1);
    // Every change of the trimmed text searched: one request per keystroke from the second.
    QTRY_COMPARE(m_fx->backend().count(paths::kMain, QStringLiteral("fm_baza_cauta")), 12);
    QVERIFY(list->model()->index(0, 0).data(CardListModel::SubtitleRole).toString().contains(QStringLiteral("matricol 2/40/5")));
    list->openRow(0);
    QVERIFY(m_dialog->confirmButton()->isEnabled());
    const QJsonObject body = confirmedInsert();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(body.value(QStringLiteral("nivel")).toString(), QStringLiteral("lic"));
    const QJsonObject master = body.value(QStringLiteral("master")).toObject();
    QCOMPARE(master.size(), 8);
    QCOMPARE(master.value(QStringLiteral("numele_prenumele")).toString(), QStringLiteral("Albu Ana Maria"));
    QCOMPARE(master.value(QStringLiteral("tata")).toString(), QStringLiteral("A"));
    QVERIFY(master.value(QStringLiteral("data_si_locul_nasterii")).toString().endsWith(QStringLiteral(", Bacău")));
    const QJsonArray pag1 = body.value(QStringLiteral("pag1")).toArray();
    QCOMPARE(pag1.size(), 1);
    QCOMPARE(pag1.first().toObject().value(QStringLiteral("matricol")).toString(), QStringLiteral("2/40/5"));
    QCOMPARE(m_fx->backend().count(paths::kMain, kBrute), 0);
}

void TestAdaugaDocumentDialog::failures_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::newRow("HTTP 500 with a message") << kBrute << QByteArray(R"({"message":"Baza de date indisponibilă"})")
                                            << 500 << "HTTP 500: Baza de date indisponibilă";
    QTest::newRow("refused inside a 200") << kBrute << QByteArray(R"({"success":false,"message":"Elev necunoscut"})")
                                          << 200 << "Elev necunoscut";
    QTest::newRow("the document already there")
        << kInsert << QByteArray(R"({"message":"Există deja un document pentru acest elev pe acest nivel."})") << 409
        << "HTTP 409: Există deja un document pentru acest elev pe acest nivel.";
}

void TestAdaugaDocumentDialog::failures()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, shown);
    startWidgets(*qApp);
    ScreenReader reader;
    QVERIFY(reader.attached());
    open(NivelFM::gim);
    pickFromGradeBook(transferredPupil());
    QTRY_VERIFY(m_dialog->confirmButton()->isEnabled());
    FakeReply reply;
    reply.status = status;
    reply.body = body;
    m_fx->backend().replyOnce(paths::kMain, action, reply);
    m_fx->backend().clearRequests();
    m_dialog->confirmButton()->click();
    QTRY_COMPARE(m_dialog->errorText(), shown);
    QVERIFY(m_dialog->isVisible());
    // Shown once: in the red line, not again in a snack bar; told to a
    // screen reader as an alert, its words read at 4.5:1.
    QVERIFY(!SnackBar::current(m_dialog));
    auto *line = m_dialog->findChild<QLabel *>(QStringLiteral("errorText"));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(line);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QTRY_VERIFY2(reader.alerts().contains(shown), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
    const double words = drawnWordContrast(line, shown.left(8));
    QVERIFY2(words >= AppTheme::kMessageContrast, qPrintable(QString::number(words)));
    // Nothing was created from a refused read.
    if (action == kBrute)
        QCOMPARE(m_fx->backend().count(paths::kMain, kInsert), 0);
    QTRY_VERIFY(m_dialog->confirmButton()->isEnabled());
}

// The grade-book search leaves once the typing paused (the wait stretched
// while typing, then shortened: no fixed wait); a text shorter than two
// characters empties the result at once and sends nothing.
void TestAdaugaDocumentDialog::gradeBookSearchWaitsAndSkipsShortText()
{
    const QString kCauta = QStringLiteral("fm_cauta_elev");
    m_fx->backend().on(paths::kMain, kCauta, [](const RecordedRequest &r) {
        return FakeReply::envelope(QJsonArray{QJsonObject{{QStringLiteral("cnp"), QJsonValue(Q_INT64_C(5080512040016))},
                                                          {QStringLiteral("nume"), r.text(QStringLiteral("q"))}}});
    });
    open(NivelFM::gim);
    PageWork *work = m_dialog->work();
    QVERIFY(work);
    QCOMPARE(work->searchDelay(), PageWork::kSearchDelayMs);
    work->setSearchDelay(60 * 60 * 1000);
    auto *search = m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog"));
    auto *list = m_dialog->findChild<CardListView *>(QStringLiteral("catalogResults"));
    search->setText(QStringLiteral("Pop"));
    search->setText(QStringLiteral(" P "));
    QCOMPARE(label(m_dialog, QStringLiteral("catalogState")), QString());
    work->setSearchDelay(0);
    // Another request round trip: the cancelled search never left.
    await(FmApiService::make(m_fx->context().api())->fmDateSuplimentareGet());
    QCOMPARE(m_fx->backend().count(paths::kMain, kCauta), 0);

    search->setText(QStringLiteral(" Pop "));
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QCOMPARE(m_fx->backend().last(paths::kMain, kCauta).queryValue(QStringLiteral("q")), QStringLiteral("Pop"));
    QCOMPARE(label(m_dialog, QStringLiteral("catalogState")), QString());

    m_fx->backend().reply(paths::kMain, kCauta, FakeReply::failure(QStringLiteral("Căutare indisponibilă")));
    search->setText(QStringLiteral("Popa"));
    QTRY_COMPARE(label(m_dialog, QStringLiteral("catalogState")), QStringLiteral("Eroare: Căutare indisponibilă"));
    QCOMPARE(list->model()->rowCount(), 0);
    search->setText(QStringLiteral("P"));
    QCOMPARE(label(m_dialog, QStringLiteral("catalogState")), QString());
}

void TestAdaugaDocumentDialog::gradeBookSearchNewestWins()
{
    const QString kCauta = QStringLiteral("fm_cauta_elev");
    m_fx->backend().on(paths::kMain, kCauta, [](const RecordedRequest &r) {
        FakeReply reply = FakeReply::envelope(QJsonArray{QJsonObject{{QStringLiteral("nume"), r.text(QStringLiteral("q"))}}});
        if (r.text(QStringLiteral("q")) == QLatin1String("Ana"))
            reply.delayed(700);
        return reply;
    });
    open(NivelFM::gim);
    m_dialog->work()->setSearchDelay(0);
    auto *search = m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog"));
    auto *list = m_dialog->findChild<CardListView *>(QStringLiteral("catalogResults"));
    search->setText(QStringLiteral("Ana"));
    QTRY_COMPARE(label(m_dialog, QStringLiteral("catalogState")), QStringLiteral("Se caută…"));
    search->setText(QStringLiteral("Ion"));
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QTRY_VERIFY(list->model()->index(0, 0).data().toString().contains(QStringLiteral("Ion")));
    QVERIFY(m_fx->settle());
    QCoreApplication::processEvents();
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(list->model()->index(0, 0).data().toString().contains(QStringLiteral("Ion")));
}

void TestAdaugaDocumentDialog::accessibleControls()
{
    open(NivelFM::gim);
    const QStringList problems = accessibilityProblems(m_dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The registry date is chosen in the program's date picker, by keyboard
// and through the tree: Return on a day takes it.
void TestAdaugaDocumentDialog::registryDateChosenByKeyboard()
{
    open(NivelFM::gim);
    const QStringList problems = dayChosenByKeyboard(m_dialog, button(m_dialog, QStringLiteral("dataRegistru")),
                                                     QStringLiteral("dataRegistruDialog"), QStringLiteral("Data Registru"),
                                                     QDate(2024, 2, 28));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(button(m_dialog, QStringLiteral("dataRegistru"))->text(), QStringLiteral("29.02.2024"));
    QVERIFY(m_dialog->isVisible());
}

// In a 1280 × 800 window, with the program's theme: the dialog fits the
// window and its form scrolls; the result box shows several rows; the
// partial-history warning and the type chips are not cut.
void TestAdaugaDocumentDialog::layoutAt1280x800()
{
    startWidgets(*qApp);
    m_host->resize(1280, 800);
    open(NivelFM::gim);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QVERIFY(m_dialog->height() <= 800 - 48);
    QVERIFY(m_dialog->findChild<QWidget *>(QStringLiteral("formScroll")));

    const DemoPupil pupil = m_fx->school->pupilsOf(302).at(1);
    auto *search = m_dialog->findChild<QLineEdit *>(QStringLiteral("cautaCatalog"));
    QTest::keyClicks(search, pupil.cnp.left(2));
    auto *list = m_dialog->findChild<CardListView *>(QStringLiteral("catalogResults"));
    QTRY_VERIFY(list->isVisible() && list->model()->rowCount() > 1);
    QTRY_VERIFY(list->height() >= qMin(160, 2 * list->sizeHintForRow(0)));
    saveScreenshot(m_dialog, QStringLiteral("adauga_document_results_1280x800"));

    search->clear();
    pickFromGradeBook(pupil);
    auto *warning = m_dialog->findChild<QLabel *>(QStringLiteral("partialHistory"));
    QTRY_VERIFY(warning->isVisible());
    QTRY_VERIFY(warning->height() >= warning->heightForWidth(warning->width()));
    for (const QString &name : {QStringLiteral("tipFoaie"), QStringLiteral("tipAdeverinta"), QStringLiteral("nivel_gim")}) {
        QPushButton *chip = button(m_dialog, name);
        QVERIFY2(chip->height() >= chip->sizeHint().height(), qPrintable(name));
        QVERIFY2(chip->width() >= chip->sizeHint().width(), qPrintable(name));
    }
    saveScreenshot(m_dialog, QStringLiteral("adauga_document_1280x800"));
}

// The orange words and the orange chip, as drawn: the transferred pupil's
// warning on its orange tint, the level detected on the white form, and
// "Introduc manual" chosen (white on orange) each read at 4.5:1.
void TestAdaugaDocumentDialog::wordsReadOnTheirGround()
{
    startWidgets(*qApp);
    open(NivelFM::gim);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    pickFromGradeBook(m_fx->school->pupilsOf(302).at(1));
    auto *box = m_dialog->findChild<QFrame *>(QStringLiteral("warningBox"));
    QTRY_VERIFY(box->isVisible());
    QStringList problems;
    const auto reads = [&problems](QWidget *widget, const QString &words, double least) {
        const double ratio = drawnWordContrast(widget, words);
        if (ratio < least)
            problems << QStringLiteral("\"%1\" reads at %2:1").arg(words).arg(ratio, 0, 'f', 2);
    };
    reads(box, QStringLiteral("TRANSFERAT"), 4.5);
    button(m_dialog, QStringLiteral("nivel_primar"))->click();
    QTRY_VERIFY(!label(m_dialog, QStringLiteral("detectedLevel")).isEmpty());
    reads(m_dialog->findChild<QLabel *>(QStringLiteral("detectedLevel"))->parentWidget(),
          QStringLiteral("Nivel detectat"), 4.5);
    QPushButton *manual = button(m_dialog, QStringLiteral("sursaManual"));
    manual->click();
    QTRY_VERIFY(manual->isChecked());
    m_dialog->setFocus();
    reads(manual, QStringLiteral("Introduc manual"), 4.5);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestAdaugaDocumentDialog)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_adauga_document_dialog.moc"
