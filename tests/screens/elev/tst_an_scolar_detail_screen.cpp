// A pupil's school year against the demo back end: the record book, the
// personal data and the year's grades and absences.
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "card_list_probe.h"
#include "drawn_words.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"

#include "screens/elev/an_scolar_cards.h"
#include "screens/elev/an_scolar_detail_screen.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/pages/pdf_preview_page.h"
#include "pdf_probe.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::elev::AnScolar;
using zentrix::elev::AnScolarDetailScreen;
using zentrix::elev::FoldCard;

namespace {

struct Fixture : ScreenFixture {
    Fixture() : ScreenFixture(options()) {}

    static Options options()
    {
        Options o;
        o.account = UserType::elev;
        return o;
    }

    std::unique_ptr<AnScolarDetailScreen> open(int yearId = 6, int anull = 2024)
    {
        AnScolar an;
        an.idAnScolar = yearId;
        an.anull = anull;
        return ScreenFixture::open<AnScolarDetailScreen>(QSize(900, 900), an);
    }
};

// What a button looks like the first time it is drawn while watched.
class FirstPaintOfABusyButton : public QObject {
public:
    FirstPaintOfABusyButton(QAbstractButton *button, QString words, QImage idle)
        : m_button(button), m_words(std::move(words)), m_idle(std::move(idle))
    {
    }
    bool painted = false;
    QStringList problems;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::Paint && !painted) {
            painted = true;
            problems = busyButtonProblems(m_button, m_words, m_idle, false);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_button;
    QString m_words;
    QImage m_idle;
};

QList<elev::NotaCatalog> rows(const QByteArray &json)
{
    QList<elev::NotaCatalog> out;
    for (const QJsonValue &v : QJsonDocument::fromJson(json).array())
        out << elev::NotaCatalog::fromJson(v.toObject());
    return out;
}

QStringList chipsOf(const FoldCard &card)
{
    QStringList chips;
    for (const elev::FoldChip &chip : card.chips)
        chips << chip.text + (chip.teza ? QStringLiteral("[T]") : QString());
    return chips;
}

QString valueOf(const QList<QList<elev::FoldInfo>> &blocks, const QString &label)
{
    for (const auto &block : blocks)
        for (const elev::FoldInfo &info : block)
            if (info.label == label)
                return info.value;
    return QStringLiteral("(none)");
}

} // namespace

class TestAnScolarDetailScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatDate_data();
    void formatDate();
    void carnetCards();
    void situatieCards();
    void carnetFromTheDemo();
    void carnetNeedsBothAnswers();
    void emptyCarnet();
    void detaliiFromTheDemo();
    void situatieFromTheDemo();
    void carnetPdfPreviewedSavedAndOpened();
    void pdfButtonIsDrawnBusyWhileTheCarnetIsBuilt();
    void accessible();
    void openedCardsAreReadThroughTheTree_data();
    void openedCardsAreReadThroughTheTree();
    void absenceDetailsOpenInTheirTurn();
    void absenceCountsReadOnTheCard();
};

void TestAnScolarDetailScreen::formatDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("ISO date") << "2025-01-15" << "15.01.2025";
    QTest::newRow("ISO date-time") << "2025-01-15 08:30:00" << "15.01.2025";
    QTest::newRow("not ISO") << "15/01/2025" << "15/01/2025";
}

void TestAnScolarDetailScreen::formatDate()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(elev::formatDate(text), shown);
}

void TestAnScolarDetailScreen::carnetCards()
{
    const auto entry = [](const QByteArray &json) {
        return elev::CarnetEntry::fromJson(QJsonDocument::fromJson(json).object());
    };
    const QList<FoldCard> cards = elev::carnetCards(
        {entry(R"({"discipline_notare":"matematică","nota":"9\n\n 10 ","numar_absente":5,"numar_absente_motivate":2,
                   "media_note":"9.50","profesor":"Popescu Andrei"})"),
         entry(R"({"discipline_notare":"","nota":"","numar_absente":1,"numar_absente_motivate":3})")});
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards.at(0).letter, QStringLiteral("M"));
    QCOMPARE(cards.at(0).subtitle, QStringLiteral("Profesor: Popescu Andrei"));
    QCOMPARE(chipsOf(cards.at(0)), (QStringList{"9", "10"}));
    QCOMPARE(valueOf(cards.at(0).blocks, QStringLiteral("Media")), QStringLiteral("9.50"));
    QCOMPARE(valueOf(cards.at(0).blocks, QStringLiteral("Nemotivate")), QStringLiteral("3"));
    // No grades: "Note" "-"; no average: no "Media"; more excused than absences: negative.
    QCOMPARE(cards.at(1).letter, QStringLiteral("?"));
    QVERIFY(cards.at(1).chips.isEmpty());
    QCOMPARE(cards.at(1).noChips.size(), 1);
    QCOMPARE(cards.at(1).noChips.first().value, QStringLiteral("-"));
    QCOMPARE(valueOf(cards.at(1).blocks, QStringLiteral("Media")), QStringLiteral("(none)"));
    QCOMPARE(valueOf(cards.at(1).blocks, QStringLiteral("Nemotivate")), QStringLiteral("-2"));
}

void TestAnScolarDetailScreen::situatieCards()
{
    const QList<FoldCard> cards = elev::situatieCards(rows(R"([
        {"disciplina":"Română","nota":"9","data":"2025-01-10"},
        {"disciplina":"Științe","absenta":1,"motivata":1,"data":"2025-01-11"},
        {"disciplina":"Biologie","nota":"8","tip":"teza","data":"2025-01-15"},
        {"disciplina":"Română","absenta":1,"data":"15/01/2025"},
        {"disciplina":"","nota":"7","data":""},
        {"disciplina":"Română","nota":"10","data":"2025-02-01"},
        {"disciplina":"Istorie","nota":"","absenta":0}])"));
    QStringList titles;
    for (const FoldCard &c : cards)
        titles << c.title;
    QCOMPARE(titles, (QStringList{"Biologie", "Istorie", "Necunoscut", "Română", "Științe"}));
    QCOMPARE(chipsOf(cards.at(0)), QStringList{"8 (15.01.2025) T[T]"});
    QCOMPARE(cards.at(1).emptyText, QStringLiteral("Nu există date"));
    QCOMPARE(chipsOf(cards.at(2)), QStringList{"7 ()"});
    const FoldCard &romana = cards.at(3);
    QCOMPARE(romana.subtitle, QStringLiteral("2 note • 1 absențe"));
    QCOMPARE(chipsOf(romana), (QStringList{"9 (10.01.2025)", "10 (01.02.2025)"}));
    QCOMPARE(romana.counters.size(), 3);
    QCOMPARE(romana.counters.at(2).value, QStringLiteral("1"));
    QCOMPARE(romana.details.first().label, QStringLiteral("15/01/2025"));
    QCOMPARE(romana.details.first().value, QStringLiteral("Nemotivată"));
    QCOMPARE(cards.at(4).details.first().value, QStringLiteral("Motivată"));
    QCOMPARE(cards.at(4).subtitle, QStringLiteral("0 note • 1 absențe"));
}

void TestAnScolarDetailScreen::carnetFromTheDemo()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(screen->findChild<PageBar *>()->title(), QStringLiteral("Anul 2024 / 2025"));
    QCOMPARE(screen->tabs()->tabText(0), QStringLiteral("Carnet"));
    QCOMPARE(screen->tabs()->tabText(1), QStringLiteral("Detalii"));
    QCOMPARE(screen->tabs()->tabText(2), QStringLiteral("Situație"));
    CardListView *list = cardList(screen.get(), QStringLiteral("carnetList"));
    QVERIFY(list);
    QCOMPARE(rowCount(list), f.school->elev.years.at(1).subjects.size());
    QCOMPARE(rowTexts(list).first(), QStringLiteral("Limba și literatura română"));
    QVERIFY(rowData(list, 0, CardListModel::SubtitleRole).toString().startsWith(QStringLiteral("Profesor: ")));
    const RecordedRequest carnet = f.backend().last(paths::kElev, QStringLiteral("carnetElev"));
    QCOMPARE(carnet.json().value(QStringLiteral("an_scolar")).toInt(), 6);
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("detaliiElev")), 1);
    auto *pdf = screen->findChild<QPushButton *>(QStringLiteral("pdfButton"));
    QCOMPARE(pdf->text(), QStringLiteral("Generează PDF Carnet"));

    // A card opens in place and closes again.
    QVERIFY(!rowData(list, 1, elev::FoldCardModel::OpenRole).toBool());
    const int closedHeight = list->visualRect(list->model()->index(1, 0)).height();
    QVERIFY(clickRow(list, 1));
    QTRY_VERIFY(rowData(list, 1, elev::FoldCardModel::OpenRole).toBool());
    QTRY_VERIFY(list->visualRect(list->model()->index(1, 0)).height() > closedHeight);
    saveScreenshot(screen.get(), QStringLiteral("an_scolar_carnet"));
    QVERIFY(clickRow(list, 1));
    QTRY_VERIFY(!rowData(list, 1, elev::FoldCardModel::OpenRole).toBool());
}

void TestAnScolarDetailScreen::carnetNeedsBothAnswers()
{
    Fixture f;
    f.backend().replyOnce(paths::kElev, QStringLiteral("detaliiElev"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Date indisponibile")));
    auto screen = f.open();
    auto *view = screen->findChild<LoadStateView *>(QStringLiteral("carnetView"));
    QCOMPARE(view->state(), LoadStateView::State::Error);
    QCOMPARE(view->errorText(), QStringLiteral("Exception: Date indisponibile"));
    view->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QTRY_COMPARE(view->state(), LoadStateView::State::Content);
}

void TestAnScolarDetailScreen::emptyCarnet()
{
    Fixture f;
    f.backend().reply(paths::kElev, QStringLiteral("carnetElev"), FakeReply::envelope(QJsonArray()));
    auto screen = f.open();
    auto *view = screen->findChild<LoadStateView *>(QStringLiteral("carnetView"));
    QCOMPARE(view->state(), LoadStateView::State::Empty);
    QCOMPARE(view->emptyText(), QStringLiteral("Nu există date în carnet"));
}

void TestAnScolarDetailScreen::detaliiFromTheDemo()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("detaliiElev")), 1);
    screen->tabs()->setCurrentIndex(AnScolarDetailScreen::DetaliiTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("detaliiElev")), 2);
    const auto text = [&](const char *name) {
        QLabel *label = visibleChild<QLabel>(screen.get(), QLatin1String(name));
        return label ? label->text() : QStringLiteral("(missing)");
    };
    QCOMPARE(text("detaliiName"), QStringLiteral("Dumitrescu M. Elena"));
    QCOMPARE(text("detaliiClasa"), QStringLiteral("Clasa: 6B"));
    QCOMPARE(text("detaliiAvatar"), QStringLiteral("D"));
    QCOMPARE(text("valueCnp"), demo::kPupilCnp);
    QCOMPARE(text("valueSex"), QStringLiteral("Feminin"));
    QCOMPARE(text("valueDataNastere"), QStringLiteral("2008-05-12"));
    QCOMPARE(text("valueUnitate"), f.school->unitName);
    // A screen reader reads each value with its caption, the caption once,
    // and not the avatar's letter.
    const auto read = [&](const char *name) {
        QLabel *label = visibleChild<QLabel>(screen.get(), QLatin1String(name));
        QAccessibleInterface *node = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
        return node && !node->state().invisible ? node->text(QAccessible::Name) : QStringLiteral("(not read)");
    };
    QCOMPARE(read("valueCnp"), QStringLiteral("CNP: ") + demo::kPupilCnp);
    QCOMPARE(read("valueDataNastere"), QStringLiteral("Data nașterii: 2008-05-12"));
    QCOMPARE(read("valueSex"), QStringLiteral("Sex: Feminin"));
    QCOMPARE(read("valueClasa"), QStringLiteral("Clasa: 6B"));
    QCOMPARE(read("detaliiAvatar"), QStringLiteral("(not read)"));
    QStringList readAlone;
    for (QLabel *label : screen->findChildren<QLabel *>())
        if (label->isVisible() && label->text() == QLatin1String("CNP")
            && !QAccessible::queryAccessibleInterface(label)->state().invisible)
            readAlone << label->text();
    QVERIFY2(readAlone.isEmpty(), qPrintable(readAlone.join(QLatin1Char(','))));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(screen.get(), QStringLiteral("an_scolar_detalii"));
}

void TestAnScolarDetailScreen::situatieFromTheDemo()
{
    Fixture f;
    auto screen = f.open(7, 2025);
    screen->tabs()->setCurrentIndex(AnScolarDetailScreen::SituatieTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    CardListView *list = cardList(screen.get(), QStringLiteral("situatieList"));
    QVERIFY(list);
    QStringList titles = rowTexts(list);
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(titles, sorted);
    QVERIFY(titles.contains(QStringLiteral("Matematică")));
    QVERIFY(clickRow(list, 0));
    QTRY_VERIFY(rowData(list, 0, elev::FoldCardModel::OpenRole).toBool());
    saveScreenshot(screen.get(), QStringLiteral("an_scolar_situatie"));
}

// An open subject's "Detalii absențe" is a part that opens in its turn:
// folded at first (its caption and arrow only), opened and folded again by
// a click on it or its accessible action, the card growing by one line per
// absence.
void TestAnScolarDetailScreen::absenceDetailsOpenInTheirTurn()
{
    Fixture f;
    auto screen = f.open(6, 2024);
    screen->tabs()->setCurrentIndex(AnScolarDetailScreen::SituatieTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    CardListView *list = cardList(screen.get(), QStringLiteral("situatieList"));
    int row = -1;
    for (int i = 0; i < rowCount(list) && row < 0; ++i)
        if (rowData(list, i, Qt::UserRole).value<FoldCard>().details.size() >= 2)
            row = i;
    QVERIFY2(row >= 0, "no subject with two absences in the demo year");
    const FoldCard card = rowData(list, row, Qt::UserRole).value<FoldCard>();
    QCOMPARE(card.detailsCaption, QStringLiteral("Detalii absențe"));
    list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    QVERIFY(clickRow(list, row));
    QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::OpenRole).toBool());
    QVERIFY(!rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
    QCoreApplication::processEvents();
    const int folded = list->visualRect(list->model()->index(row, 0)).height();
    // The caption is a row of the card of its own: what the pointer says
    // there, and what the card offers to assistive technology.
    const QRect caption = list->actionRect(row, elev::FoldCardModel::kDetailsAction);
    QVERIFY(caption.isValid() && list->visualRect(list->model()->index(row, 0)).contains(caption));
    QVERIFY(list->cardDelegate()->toolTipAt(list->visualRect(list->model()->index(row, 0)), list->model()->index(row, 0),
                                            caption.center())
            == QStringLiteral("Extinde Detalii absențe"));
    QVERIFY(accessibleActions(list, row).contains(QStringLiteral("Extinde Detalii absențe")));
    saveScreenshot(screen.get(), QStringLiteral("an_scolar_detalii_absente_pliate"));

    clickAction(list, row, elev::FoldCardModel::kDetailsAction);
    QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
    QCoreApplication::processEvents();
    const int open = list->visualRect(list->model()->index(row, 0)).height();
    QVERIFY2(open >= folded + int(card.details.size()) * 16, qPrintable(QStringLiteral("%1 → %2").arg(folded).arg(open)));
    QVERIFY(accessibleActions(list, row).contains(QStringLiteral("Restrânge Detalii absențe")));
    const QString read = rowAccessible(list, row)->text(QAccessible::Description);
    for (const elev::FoldInfo &detail : card.details)
        QVERIFY2(read.contains(detail.label + QLatin1Char(' ') + detail.value), qPrintable(read));
    saveScreenshot(screen.get(), QStringLiteral("an_scolar_detalii_absente_deschise"));

    // Folded again through the tree; the card folds with them.
    rowAccessible(list, row)->actionInterface()->doAction(QStringLiteral("Restrânge Detalii absențe"));
    QTRY_VERIFY(!rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
    QTRY_COMPARE(list->visualRect(list->model()->index(row, 0)).height(), folded);
    clickAction(list, row, elev::FoldCardModel::kDetailsAction);
    QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
    // A click on the card's head folds it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).topLeft() + QPoint(80, 24));
    QTRY_VERIFY(!rowData(list, row, elev::FoldCardModel::OpenRole).toBool());
    QVERIFY(!rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
}

// The counters of an open subject (the count in large bold over its label)
// and each absence's state read on the white card, as drawn: the grey
// "Total" and the green and red of the others deepened where they fall
// short.
void TestAnScolarDetailScreen::absenceCountsReadOnTheCard()
{
    Fixture f;
    auto screen = f.open(6, 2024);
    screen->tabs()->setCurrentIndex(AnScolarDetailScreen::SituatieTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    CardListView *list = cardList(screen.get(), QStringLiteral("situatieList"));
    int row = -1;
    for (int i = 0; i < rowCount(list) && row < 0; ++i) {
        const FoldCard card = rowData(list, i, Qt::UserRole).value<FoldCard>();
        bool both = false;
        for (const elev::FoldInfo &d : card.details)
            both = both || d.value == QStringLiteral("Motivată");
        if (both && card.details.size() >= 2)
            row = i;
    }
    QVERIFY2(row >= 0, "no subject with an excused and another absence in the demo year");
    list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    QVERIFY(clickRow(list, row));
    QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::OpenRole).toBool());
    clickAction(list, row, elev::FoldCardModel::kDetailsAction);
    QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
    QCoreApplication::processEvents();
    const FoldCard card = rowData(list, row, Qt::UserRole).value<FoldCard>();
    const QRect cardRect = list->visualRect(list->model()->index(row, 0));
    QList<WordPlaces::Word> words;
    const WordPlaces places(list->viewport());
    for (const WordPlaces::Word &w : places.words())
        if (cardRect.contains(w.box.center().toPoint()))
            words << w;
    const QImage drawn = list->viewport()->grab().toImage();
    const auto contrastOf = [&drawn](const QRectF &box) {
        return drawnContrast(drawn.copy(box.toAlignedRect().adjusted(-1, -1, 1, 1)));
    };
    QStringList problems;
    // Each count stands over its label.
    for (const elev::FoldInfo &counter : card.counters) {
        std::optional<QRectF> label;
        for (const WordPlaces::Word &w : words)
            if (!label && w.text == counter.label)
                label = w.box;
        QVERIFY2(label, qPrintable(counter.label));
        std::optional<QRectF> count;
        for (const WordPlaces::Word &w : words)
            if (w.text == counter.value && qAbs(w.box.center().x() - label->center().x()) < 12
                && w.box.bottom() <= label->top() + 4 && w.box.bottom() > label->top() - 12)
                count = w.box;
        QVERIFY2(count, qPrintable(counter.label + QStringLiteral(" has no count over it")));
        if (const double reads = contrastOf(*count); reads < 3.0)
            problems << QStringLiteral("%1's count reads at %2:1").arg(counter.label).arg(reads, 0, 'f', 2);
    }
    for (const QString &state : {QStringLiteral("Motivată"), QStringLiteral("Nemotivată")}) {
        std::optional<QRectF> box;
        for (const WordPlaces::Word &w : words)
            if (!box && w.text == state)
                box = w.box;
        QVERIFY2(box, qPrintable(state));
        if (const double reads = contrastOf(*box); reads < 4.5)
            problems << QStringLiteral("%1 reads at %2:1").arg(state).arg(reads, 0, 'f', 2);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

// The record book's PDF is built on the program's thread: before that, its
// button is drawn as "Se generează..." with a small progress circle in
// place of its book, disabled and read busy; once the preview opens the
// button is as it was.
void TestAnScolarDetailScreen::pdfButtonIsDrawnBusyWhileTheCarnetIsBuilt()
{
    Fixture f;
    auto screen = f.open();
    auto *pdf = screen->findChild<QPushButton *>(QStringLiteral("pdfButton"));
    QVERIFY(pdf && pdf->isVisible() && pdf->isEnabled());
    const QImage idle = drawnIcon(pdf);
    FirstPaintOfABusyButton watch(pdf, QStringLiteral("Se generează..."), idle);
    pdf->installEventFilter(&watch);
    pdf->click();
    pdf->removeEventFilter(&watch);
    QVERIFY(f.navigator.top<PdfPreviewPage>());
    QVERIFY2(watch.painted, "the button was not drawn before the document was built");
    QVERIFY2(watch.problems.isEmpty(), qPrintable(watch.problems.join(QStringLiteral("; "))));
    QCOMPARE(pdf->text(), QStringLiteral("Generează PDF Carnet"));
    QVERIFY(pdf->isEnabled());
    const QStringList idleAgain = idleButtonProblems(pdf, idle);
    QVERIFY2(idleAgain.isEmpty(), qPrintable(idleAgain.join(QStringLiteral("; "))));
}

void TestAnScolarDetailScreen::carnetPdfPreviewedSavedAndOpened()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QPushButton *>(QStringLiteral("pdfButton"))->click();
    auto *preview = f.navigator.top<PdfPreviewPage>();
    QVERIFY(preview);
    QVERIFY(!screen->isGeneratingPdf());
    QVERIFY(preview->fileName().startsWith(QStringLiteral("carnet_Dumitrescu_Elena_")));
    QVERIFY(preview->fileName().endsWith(QStringLiteral(".pdf")));
    const QString path = preview->saveAndOpen();
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(f.env.platform().documentsDir()).filePath(QStringLiteral("Rapoarte")));
    QVERIFY(f.env.platform().calls.contains(QStringLiteral("openFile ") + path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList pages = pdfPageLines(file.readAll());
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages.first().contains(QStringLiteral("Elev: Dumitrescu Elena")));
    QVERIFY(pages.first().contains(QStringLiteral("Clasa: 6B")));
    QVERIFY(pages.first().contains(QStringLiteral("Limba și literatura română")));
}

void TestAnScolarDetailScreen::accessible()
{
    Fixture f;
    auto screen = f.open();
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAnScolarDetailScreen::openedCardsAreReadThroughTheTree_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("listName");
    QTest::newRow("record book") << int(AnScolarDetailScreen::CarnetTab) << "carnetList";
    QTest::newRow("situation") << int(AnScolarDetailScreen::SituatieTab) << "situatieList";
}

// A subject's card opens through its accessible action, says that it is
// open, and reads what it shows: the grades, the average, the absences.
void TestAnScolarDetailScreen::openedCardsAreReadThroughTheTree()
{
    QFETCH(int, tab);
    QFETCH(QString, listName);
    Fixture f;
    auto screen = f.open(7, 2025);
    screen->tabs()->setCurrentIndex(tab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    CardListView *list = cardList(screen.get(), listName);
    QVERIFY(list);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(list);
    ScreenReader reader;
    QVERIFY(reader.attached());
    int opened = 0;
    for (int row = 0; row < rowCount(list); ++row) {
        const FoldCard card = rowData(list, row, Qt::UserRole).value<FoldCard>();
        QAccessibleInterface *cardNode = node->child(row);
        QVERIFY(cardNode);
        QVERIFY(cardNode->state().expandable);
        QVERIFY(cardNode->state().collapsed && !cardNode->state().expanded);
        QVERIFY2(!cardNode->text(QAccessible::Name).contains(QChar(0x2022)), qPrintable(cardNode->text(QAccessible::Name)));
        QAccessibleActionInterface *actions = cardNode->actionInterface();
        QCOMPARE(actions->localizedActionName(QAccessibleActionInterface::pressAction()), QStringLiteral("Extinde"));
        reader.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::OpenRole).toBool());
        cardNode = node->child(row);
        QVERIFY(cardNode->state().expanded && !cardNode->state().collapsed);
        // A reader is told that the card's state changed (it reads it open).
        bool told = false;
        for (const ToldEvent &event : reader.told())
            told = told || (event.type == QAccessible::StateChanged && event.role == QAccessible::ListItem
                            && event.name == cardNode->text(QAccessible::Name));
        QVERIFY2(told, qPrintable(cardNode->text(QAccessible::Name)));
        QCOMPARE(cardNode->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
                 QStringLiteral("Restrânge"));
        const QString read = cardNode->text(QAccessible::Description);
        for (const elev::FoldChip &chip : card.chips)
            QVERIFY2(read.contains(chip.teza ? chip.text.chopped(2) : chip.text), qPrintable(read));
        for (const auto &block : card.blocks)
            for (const elev::FoldInfo &info : block)
                QVERIFY2(read.contains(info.label + QStringLiteral(": ") + info.value), qPrintable(read));
        for (const elev::FoldInfo &counter : card.counters)
            QVERIFY2(read.contains(counter.label + QStringLiteral(": ") + counter.value), qPrintable(read));
        if (!card.details.isEmpty()) {
            // The absences are read once their own part is open.
            QVERIFY2(read.contains(card.detailsCaption + QStringLiteral(" (restrânse)")), qPrintable(read));
            cardNode->actionInterface()->doAction(QStringLiteral("Extinde ") + card.detailsCaption);
            QTRY_VERIFY(rowData(list, row, elev::FoldCardModel::DetailsOpenRole).toBool());
        }
        const QString readOpen = node->child(row)->text(QAccessible::Description);
        for (const elev::FoldInfo &detail : card.details)
            QVERIFY2(readOpen.contains(detail.label + QLatin1Char(' ') + detail.value), qPrintable(readOpen));
        if (!card.emptyText.isEmpty())
            QCOMPARE(read, card.emptyText);
        ++opened;
    }
    QVERIFY(opened > 0);
    // Every word the open cards paint is read from them.
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // And a card folds again.
    node->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!rowData(list, 0, elev::FoldCardModel::OpenRole).toBool());
    QVERIFY(node->child(0)->state().collapsed);
}

QTEST_MAIN(TestAnScolarDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_an_scolar_detail_screen.moc"
