// The class master's record-book tab against the demo back end: choosing a
// pupil, the record book's counters and subjects, a late reply for a pupil
// no longer chosen (never shown, never printed), and the printed record
// book previewed, saved and opened.

#include "card_list_probe.h"
#include "screen_fixture.h"

#include "pdf_probe.h"
#include "screenshot.h"
#include "screens/cadre/diriginte_carnet_tab.h"
#include "screens/cadre/diriginte_screen.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QHelpEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <optional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::CarnetElevTab;
using zentrix::cadre::DiriginteScreen;

namespace {

const QString kCarnet = paths::cadreScript(QStringLiteral("carnet_elev.php"));
const QString kElevi = paths::cadreScript(QStringLiteral("elevi_clasa.php"));

struct Fixture : ScreenFixture {
    std::unique_ptr<DiriginteScreen> screen;

    CarnetElevTab *open(const QString &clasa = {})
    {
        screen = ScreenFixture::open<DiriginteScreen>(QSize(1100, 800), clasa);
        screen->showTab(DiriginteScreen::CarnetTab);
        waitLoaded(screen.get());
        return qobject_cast<CarnetElevTab *>(screen->currentPage());
    }
};

QString labelText(QWidget *tab, const QString &name)
{
    auto *label = tab->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

// Notes whether a message was drawn, and how many pages the navigator held
// when it was first drawn.
class FirstPaintOfAMessage : public QObject {
public:
    explicit FirstPaintOfAMessage(const std::vector<std::unique_ptr<QWidget>> &pages) : m_pages(pages) {}
    std::optional<size_t> pagesThen;
    QString text;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !pagesThen) {
            if (auto *bar = qobject_cast<SnackBar *>(watched)) {
                pagesThen = m_pages.size();
                text = bar->text();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const std::vector<std::unique_ptr<QWidget>> &m_pages;
};

// The PDF files anywhere under the test's folders.
QStringList pdfFilesUnder(const QString &root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

QString previewText(PdfPreviewPage *preview)
{
    const QString path = preview->saveAndOpen();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return pdfPageLines(file.readAll()).join(QLatin1Char(' '));
}

// How many pixels of rect in view's drawing are (nearly) colour.
int pixelsOf(QAbstractItemView *view, const QRect &rect, const QColor &colour)
{
    const QImage image = view->viewport()->grab(rect).toImage();
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 24)
                ++found;
        }
    return found;
}

QPushButton *pdfButton(QWidget *tab)
{
    return tab->findChild<QPushButton *>(QStringLiteral("carnetPdfButton"));
}

} // namespace

class TestDiriginteCarnetTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingAPupilShowsTheRecordBook();
    void lateReplyForAnotherPupilIsDropped();
    void pupilIdsAsText();
    void recordBookPreviewedSavedAndOpened();
    void recordBookThatCannotBePrinted();
    void buildingMessageShowsBeforeThePreview();
    void failedRecordBookAsksForAPupilAgain();
};

void TestDiriginteCarnetTab::choosingAPupilShowsTheRecordBook()
{
    Fixture f;
    CarnetElevTab *tab = f.open();
    QVERIFY(tab);
    const QList<DemoPupil> pupils = f.school->pupilsOf(f.school->masterClassOf(demo::kTeacherCnp)->id);
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    QCOMPARE(rowCount(list), int(pupils.size()));
    QCOMPARE(labelText(tab, QStringLiteral("eleviTitle")), QStringLiteral("Elevi (%1)").arg(pupils.size()));
    QCOMPARE(tab->bookView()->state(), LoadStateView::State::Empty);
    QCOMPARE(tab->bookView()->emptyText(), QStringLiteral("Selectați un elev din lista din stânga"));
    // A grey person above the request.
    auto *icon = tab->bookView()->findChild<QLabel *>(QStringLiteral("emptyIcon"));
    QVERIFY(icon && icon->isVisible() && icon->pixmap().height() == 48);

    const int row = 2;
    QVERIFY(clickRow(list, row));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    QCOMPARE(f.backend().last(kCarnet).number(QStringLiteral("id_elevi_siiir")), pupils.at(row).id);
    QCOMPARE(labelText(tab, QStringLiteral("carnetName")), pupils.at(row).fullName());
    QCOMPARE(labelText(tab, QStringLiteral("carnetBadge")), pupils.at(row).fullName().left(1));
    QVERIFY(rowAccessible(list, row)->text(QAccessible::Name).endsWith(QStringLiteral(", ales")));
    // The chosen pupil's row is drawn on the light blue of a selection.
    QTRY_VERIFY(pixelsOf(list, list->visualRect(list->model()->index(row, 0)), AppTheme::blueLight) > 200);
    QCOMPARE(pixelsOf(list, list->visualRect(list->model()->index(row + 1, 0)), AppTheme::blueLight), 0);

    int total = 0;
    int motivate = 0;
    for (const QJsonObject &a : f.school->absencesOf(pupils.at(row).id)) {
        ++total;
        motivate += a.value(QStringLiteral("motivat")).toInt() == 1 || a.value(QStringLiteral("motivat")).toBool();
    }
    QCOMPARE(labelText(tab, QStringLiteral("totalCount")), QString::number(total));
    QCOMPARE(labelText(tab, QStringLiteral("motivateCount")), QString::number(motivate));
    QCOMPARE(labelText(tab, QStringLiteral("nemotivateCount")), QString::number(total - motivate));

    CardListView *subjects = cardList(tab, QStringLiteral("disciplineList"));
    QCOMPARE(rowCount(subjects), int(f.school->masterClassOf(demo::kTeacherCnp)->subjects.size()));
    const QString folded = rowAccessible(subjects, 0)->text(QAccessible::Name);
    QVERIFY(folded.contains(QStringLiteral(" note")));
    QVERIFY(!folded.contains(QStringLiteral("Note:")));
    QVERIFY(rowAccessible(subjects, 0)->state().expandable && rowAccessible(subjects, 0)->state().collapsed);
    // The counts: motivated absences in green, the others in red; the
    // average in a light blue pill.
    int drawn = 0;
    for (int i = 0; i < rowCount(subjects); ++i) {
        const QString said = rowAccessible(subjects, i)->text(QAccessible::Name);
        const QRect card = subjects->visualRect(subjects->model()->index(i, 0));
        // Only the cards in sight are drawn.
        if (!subjects->viewport()->rect().contains(card))
            continue;
        ++drawn;
        if (said.contains(QStringLiteral(" mot.")))
            QVERIFY2(pixelsOf(subjects, card, AppTheme::successStrong) > 5, qPrintable(said));
        if (said.contains(QStringLiteral(" nemot.")))
            QVERIFY2(pixelsOf(subjects, card, AppTheme::errorStrong) > 5, qPrintable(said));
        if (said.contains(QStringLiteral("Media: ")))
            QVERIFY2(pixelsOf(subjects, card, AppTheme::blueSurface) > 100, qPrintable(said));
    }
    QVERIFY(drawn >= 3);
    saveScreenshot(tab, QStringLiteral("carnet_ales"));
    QVERIFY(clickRow(subjects, 0));
    QTRY_VERIFY(rowAccessible(subjects, 0)->text(QAccessible::Name).contains(QStringLiteral("Note:")));
    QVERIFY(rowAccessible(subjects, 0)->state().expanded);
    saveScreenshot(tab, QStringLiteral("carnet_deschis"));
}

void TestDiriginteCarnetTab::lateReplyForAnotherPupilIsDropped()
{
    Fixture f;
    CarnetElevTab *tab = f.open();
    const QList<DemoPupil> pupils = f.school->pupilsOf(f.school->masterClassOf(demo::kTeacherCnp)->id);
    const int slowId = pupils.at(0).id;
    // The first pupil's record book answers late; the second's at once.
    f.backend().on(kCarnet, {}, [slowId](const RecordedRequest &r) {
        const int id = r.number(QStringLiteral("id_elevi_siiir"));
        FakeReply reply = FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                                      {QStringLiteral("nume_elev"), QStringLiteral("Elev %1").arg(id)},
                                                      {QStringLiteral("discipline"), QJsonArray()}});
        if (id == slowId)
            reply.delayed(800);
        return reply;
    });
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    QVERIFY(clickRow(list, 0));
    QTRY_COMPARE(f.backend().count(kCarnet), 1);
    QVERIFY(clickRow(list, 1));
    QTRY_COMPARE(f.backend().count(kCarnet), 2);
    // Both answered: the one shown is the pupil chosen last.
    QVERIFY(f.settle());
    QCOMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    QCOMPARE(labelText(tab, QStringLiteral("carnetName")), QStringLiteral("Elev %1").arg(pupils.at(1).id));
    QVERIFY(tab->carnet());
    QCOMPARE(tab->carnet()->numeElev, QStringLiteral("Elev %1").arg(pupils.at(1).id));
    QCOMPARE(labelText(tab, QStringLiteral("totalCount")), QStringLiteral("0"));
    // The record book printed is the one shown, under its own name.
    QVERIFY(pdfButton(tab)->isVisibleTo(f.screen.get()));
    pdfButton(tab)->click();
    auto *preview = f.navigator.top<PdfPreviewPage>();
    QVERIFY(preview);
    const QString printed = previewText(preview);
    QVERIFY2(printed.contains(QStringLiteral("Elev: Elev %1").arg(pupils.at(1).id)), qPrintable(printed));
    QVERIFY(!printed.contains(QStringLiteral("Elev %1").arg(slowId)));

    // While another pupil's record book loads nothing is printed.
    QVERIFY(clickRow(list, 0));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Loading);
    const size_t pushed = f.navigator.pages.size();
    tab->generatePdf();
    QCOMPARE(f.navigator.pages.size(), pushed);
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    QCOMPARE(labelText(tab, QStringLiteral("carnetName")), QStringLiteral("Elev %1").arg(slowId));
}

void TestDiriginteCarnetTab::pupilIdsAsText()
{
    Fixture f;
    f.backend().reply(kElevi, {},
                      FakeReply::json(QJsonObject{
                          {QStringLiteral("success"), true},
                          {QStringLiteral("elevi"),
                           QJsonArray{QJsonObject{{QStringLiteral("id_elevi_siiir"), QStringLiteral("123")},
                                                  {QStringLiteral("nume_prenume"), QStringLiteral("Ana Pop")}},
                                      QJsonObject{{QStringLiteral("nume"), QStringLiteral("Fără id")}}}}}));
    f.backend().reply(kCarnet, {}, FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    CarnetElevTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Ana Pop"), QStringLiteral("Fără id")}));
    QVERIFY(clickRow(list, 0));
    QTRY_COMPARE(f.backend().count(kCarnet), 1);
    QCOMPARE(f.backend().last(kCarnet).queryValue(QStringLiteral("id_elevi_siiir")), QStringLiteral("123"));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    // A record book without subjects or name: "?" and zero counters.
    QCOMPARE(labelText(tab, QStringLiteral("carnetBadge")), QStringLiteral("?"));
    QCOMPARE(labelText(tab, QStringLiteral("totalCount")), QStringLiteral("0"));
    QVERIFY(clickRow(list, 1));
    QTRY_COMPARE(f.backend().count(kCarnet), 2);
    QCOMPARE(f.backend().last(kCarnet).queryValue(QStringLiteral("id_elevi_siiir")), QStringLiteral("0"));
}

void TestDiriginteCarnetTab::recordBookPreviewedSavedAndOpened()
{
    Fixture f;
    const DemoClass *klass = f.school->masterClassOf(demo::kTeacherCnp);
    CarnetElevTab *tab = f.open(klass->name);
    const QList<DemoPupil> pupils = f.school->pupilsOf(klass->id);
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    const int row = 1;
    QVERIFY(clickRow(list, row));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    const QString name = pupils.at(row).fullName();
    saveScreenshot(f.screen.get(), QStringLiteral("diriginte_carnet_book"));
    QPushButton *button = pdfButton(tab);
    QVERIFY(button->isEnabled());
    QVERIFY(button->toolTip().isEmpty());
    button->click();
    auto *preview = f.navigator.top<PdfPreviewPage>();
    QVERIFY(preview);
    // "Carnet — " and the name: the dash with its spaces is one "_".
    QString base = QStringLiteral("Carnet — ") + name;
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    QVERIFY2(preview->fileName().startsWith(base + QLatin1Char('_')), qPrintable(preview->fileName()));
    QVERIFY(preview->fileName().endsWith(QStringLiteral(".pdf")));
    QVERIFY(preview->document()->pageCount() >= 1);
    // Nothing is written before the user saves: no temporary copy.
    auto &platform = f.env.platform();
    QCOMPARE(pdfFilesUnder(platform.root()), QStringList());

    const QString path = preview->saveAndOpen();
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(platform.documentsDir()).filePath(QStringLiteral("Rapoarte")));
    QVERIFY(platform.calls.contains(QStringLiteral("openFile ") + path));
    QCOMPARE(pdfFilesUnder(platform.root()), QStringList{path});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    renderPdfPage(pdf, 1, 60, QStringLiteral("diriginte_carnet_demo"));
    renderPdfPage(pdf, 2, 60, QStringLiteral("diriginte_carnet_demo"));
    const QString printed = pdfPageLines(pdf).join(QLatin1Char(' '));
    QVERIFY2(printed.contains(QStringLiteral("Elev: ") + name), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Clasa: ") + klass->name));
    QVERIFY(printed.contains(QStringLiteral("CENTRALIZATOR NOTE")));
    for (int subject : klass->subjects)
        QVERIFY2(printed.contains(f.school->subjectNames.value(subject)), qPrintable(f.school->subjectNames.value(subject)));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("Carnet Elev — ") + name));
}

// "Se generează PDF..." is drawn while the document is built, before its
// preview opens; the preview's save action says on hover how to print.
void TestDiriginteCarnetTab::buildingMessageShowsBeforeThePreview()
{
    Fixture f;
    const DemoClass *klass = f.school->masterClassOf(demo::kTeacherCnp);
    CarnetElevTab *tab = f.open(klass->name);
    QVERIFY(clickRow(cardList(tab, QStringLiteral("eleviList")), 0));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    FirstPaintOfAMessage watch(f.navigator.pages);
    qApp->installEventFilter(&watch);
    pdfButton(tab)->click();
    qApp->removeEventFilter(&watch);
    QVERIFY(f.navigator.top<PdfPreviewPage>());
    QVERIFY(watch.pagesThen.has_value());
    QCOMPARE(*watch.pagesThen, size_t(0));
    QCOMPARE(watch.text, QStringLiteral("Se generează PDF..."));

    auto *save = f.navigator.top<PdfPreviewPage>()->findChild<QToolButton *>(QStringLiteral("saveAndOpenButton"));
    QVERIFY(save);
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), save->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(save, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Salvează și deschide (pentru tipărire folosește print-ul aplicației sistem)"));
    QToolTip::hideText();
}

void TestDiriginteCarnetTab::recordBookThatCannotBePrinted()
{
    Fixture f;
    // A subject whose grades are not a list: shown without grades, not printed.
    f.backend().reply(kCarnet, {},
                      FakeReply::json(QJsonObject{
                          {QStringLiteral("success"), true},
                          {QStringLiteral("nume_elev"), QStringLiteral("Ana Pop")},
                          {QStringLiteral("discipline"),
                           QJsonArray{QJsonObject{{QStringLiteral("disciplina"), QStringLiteral("Chimie")},
                                                  {QStringLiteral("note"), QStringLiteral("9, 10")}}}}}));
    CarnetElevTab *tab = f.open();
    QVERIFY(clickRow(cardList(tab, QStringLiteral("eleviList")), 0));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    pdfButton(tab)->click();
    QVERIFY(!f.navigator.top<PdfPreviewPage>());
    SnackBar *bar = SnackBar::current(tab);
    QVERIFY(bar);
    QVERIFY2(bar->text().startsWith(QStringLiteral("Eroare PDF: ")), qPrintable(bar->text()));
    QCOMPARE(pdfFilesUnder(f.env.platform().root()), QStringList());
}

// A record book that fails to load is said in a red message for 4 seconds,
// and the right side asks for a pupil again; another pupil then loads as
// usual.
void TestDiriginteCarnetTab::failedRecordBookAsksForAPupilAgain()
{
    Fixture f;
    CarnetElevTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    f.backend().replyOnce(kCarnet, {}, FakeReply::failure(QStringLiteral("Carnet indisponibil"), 500));
    QVERIFY(clickRow(list, 0));
    QTRY_VERIFY(snackText(f.screen.get()).contains(QStringLiteral("Carnet indisponibil")));
    SnackBar *bar = SnackBar::current(f.screen.get());
    QCOMPARE(bar->color(), SnackBar::red);
    QCOMPARE(bar->durationMs(), 4000);
    QCOMPARE(tab->bookView()->state(), LoadStateView::State::Empty);
    QCOMPARE(tab->bookView()->emptyText(), QStringLiteral("Selectați un elev din lista din stânga"));
    // What the right side shows: the request for a pupil, no error view.
    bool asked = false;
    for (QLabel *label : tab->bookView()->findChildren<QLabel *>())
        asked = asked || (label->isVisible() && label->text() == QStringLiteral("Selectați un elev din lista din stânga"));
    QVERIFY(asked);
    for (QPushButton *button : tab->bookView()->findChildren<QPushButton *>())
        QVERIFY2(!button->isVisible(), qPrintable(button->text()));
    saveScreenshot(f.screen.get(), QStringLiteral("carnet_esuat"));

    QVERIFY(clickRow(list, 1));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
}

QTEST_MAIN(TestDiriginteCarnetTab)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_diriginte_carnet_tab.moc"
