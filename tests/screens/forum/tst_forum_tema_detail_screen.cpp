// A forum topic's page against the demo back end: its card and grouped
// contributions, what each user may do, replies with files (and the retry
// of a file that did not go), the topic's menu, opening files, the
// participants and the picture viewer.
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "drawn_icon.h"
#include "form_probe.h"
#include "hostile_svg.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "stall_probe.h"

#include "core/providers/auth_provider.h"
#include "screens/forum/forum_contributii.h"
#include "screens/forum/forum_image_viewer_screen.h"
#include "screens/forum/forum_participanti_screen.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "services/forum/forum_api_service.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "services/contrast.h"
#include "widgets/theme/icons.h"
#include "widgets/theme/theme.h"
#include "widgets/theme/viewer_theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::forum;
using namespace zentrix::testing;

namespace {

const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QSize kPage(1280, 800);

ScreenFixture::Options as(UserType account)
{
    ScreenFixture::Options o;
    o.account = account;
    return o;
}

int temaId(ScreenFixture &f, const QString &titlu)
{
    return f.school->forum.idTitled(titlu);
}

const QString kProiect = QStringLiteral("Proiect: Sistemul solar");
const QString kOlimpiada = QStringLiteral("Olimpiada de matematică — înscrieri");
const QString kLecturi = QStringLiteral("Lecturi pentru vacanța de iarnă");

// The participants page of topic idTema (of class 302), editable, shown
// and loaded.
std::unique_ptr<ParticipantiScreen> openParticipanti(ScreenFixture &f, int idTema)
{
    return f.open<ParticipantiScreen>(kPage, idTema, 302, f.school->anull(), true);
}

std::unique_ptr<ForumTemaDetailScreen> openTema(ScreenFixture &f, const QString &titlu, bool esteElev)
{
    auto page = f.open<ForumTemaDetailScreen>(kPage, temaId(f, titlu), esteElev);
    f.settle();
    return page;
}

QString snackText(QWidget *anchor, const QColor &color)
{
    SnackBar *bar = nullptr;
    waitUntil([&] {
        bar = SnackBar::current(anchor);
        return bar != nullptr && bar->color() == color;
    }, 3000);
    return bar && bar->color() == color ? bar->text() : QString();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write");
    QByteArray bytes(size, 'x');
    bytes.replace(0, 4, "%PDF");
    file.write(bytes);
    return path;
}

ForumFisier fisier(const QString &cnp, const QString &tip)
{
    ForumFisier f;
    f.autorCnp = cnp;
    f.autorTip = tip;
    f.numeOriginal = QStringLiteral("f.pdf");
    return f;
}

ForumRaspuns raspuns(const QString &cnp, const QString &nume, const QString &tip = QStringLiteral("elev"))
{
    ForumRaspuns r;
    r.autorCnp = cnp;
    r.autorNume = nume;
    r.autorTip = tip;
    return r;
}

QStringList groupNames(const Contributii &c)
{
    QStringList names;
    for (const GrupAutor &g : c.grupuri)
        names << g.nume + QLatin1Char('/') + g.tip + QLatin1Char('/') + QString::number(g.raspunsuri.size())
                     + QLatin1Char('/') + QString::number(g.fisiere.size());
    return names;
}

} // namespace

class TestForumTemaDetailScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void grouping_data();
    void grouping();
    void ownItems_data();
    void ownItems();
    void addressRule_data();
    void addressRule();
    void teacherSeesTheTopic();
    void arrowsBringTheRowIntoView();
    void whoSeesWhat_data();
    void whoSeesWhat();
    void replyWithFile();
    void fileButtonsAnswerTheTreeAtOnce_data();
    void fileButtonsAnswerTheTreeAtOnce();
    void fileRetryDoesNotRepostTheText();
    void messagesLeaveTheReplyFree();
    void fileAloneGoesToTheTopic();
    void topicUploadButton();
    void sizeLimit_data();
    void sizeLimit();
    void menuActions();
    void menuKeysOpenTheTopicMenu_data();
    void menuKeysOpenTheTopicMenu();
    void pinFailureShows();
    void editOwnReply();
    void ownReplyEditsByItsKeys_data();
    void ownReplyEditsByItsKeys();
    void refusedTopicEditKeepsTheForm();
    void deleteOwnFile();
    void openingFiles();
    void pictureViewer();
    void picturesOpenWhereverTheServerIsReached();
    void pictureViewerDrawsItsStatus();
    void failedPreviewShowsABrokenPictureNotABin();
    void previewStateIsReadWithTheFile_data();
    void previewStateIsReadWithTheFile();
    void pictureNeverAnsweredEndsAsFailed();
    void hostilePicturesLeaveTheWindowFree_data();
    void hostilePicturesLeaveTheWindowFree();
    void participants();
    void participantSwitchedByKey_data();
    void participantSwitchedByKey();
    void participantsReadOnly();
    void failuresReadAsEachPlaceSays_data();
    void failuresReadAsEachPlaceSays();
};

void TestForumTemaDetailScreen::initTestCase()
{
    startWidgets(*qApp);
}

void TestForumTemaDetailScreen::grouping_data()
{
    QTest::addColumn<QList<ForumRaspuns>>("raspunsuri");
    QTest::addColumn<QList<ForumFisier>>("fisiereTema");
    QTest::addColumn<QList<ForumFisier>>("fisiereRaspunsuri");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("authorFiles");
    const QString author = QStringLiteral("1800101040011");
    QTest::newRow("nothing") << QList<ForumRaspuns>{} << QList<ForumFisier>{} << QList<ForumFisier>{} << QStringList{} << 0;
    QTest::newRow("one author, three replies")
        << QList<ForumRaspuns>{raspuns("1", "Ana"), raspuns("1", "Ana"), raspuns("1", "Ana")} << QList<ForumFisier>{}
        << QList<ForumFisier>{} << QStringList{"Ana/elev/3/0"} << 0;
    QTest::newRow("no name") << QList<ForumRaspuns>{raspuns("6080512040011", "")} << QList<ForumFisier>{}
                             << QList<ForumFisier>{} << QStringList{"Autor 6080512040011/elev/1/0"} << 0;
    QTest::newRow("a file without a reply")
        << QList<ForumRaspuns>{}
        << QList<ForumFisier>{fisier(author, "cadru"), fisier("7", "elev")} << QList<ForumFisier>{}
        << QStringList{"Autor 7/elev/0/1"} << 1;
    QTest::newRow("reply files before topic files")
        << QList<ForumRaspuns>{raspuns("7", "Ion")} << QList<ForumFisier>{fisier("7", "elev")}
        << QList<ForumFisier>{fisier("7", "elev")} << QStringList{"Ion/elev/1/2"} << 0;
    QTest::newRow("ș after z") << QList<ForumRaspuns>{raspuns("3", "Șase"), raspuns("2", "Beta"), raspuns("1", "alfa"),
                                                      raspuns("4", "zeta", "cadru")}
                               << QList<ForumFisier>{} << QList<ForumFisier>{}
                               << QStringList{"alfa/elev/1/0", "Beta/elev/1/0", "zeta/cadru/1/0", "Șase/elev/1/0"} << 0;
    QTest::newRow("the author's replies are a group")
        << QList<ForumRaspuns>{raspuns(author, "Popescu Andrei", "cadru")} << QList<ForumFisier>{fisier(author, "cadru")}
        << QList<ForumFisier>{} << QStringList{"Popescu Andrei/cadru/1/0"} << 1;
}

void TestForumTemaDetailScreen::grouping()
{
    QFETCH(QList<ForumRaspuns>, raspunsuri);
    QFETCH(QList<ForumFisier>, fisiereTema);
    QFETCH(QList<ForumFisier>, fisiereRaspunsuri);
    QFETCH(QStringList, groups);
    QFETCH(int, authorFiles);
    ForumTemaDetaliu d;
    d.tema.autorCnp = QStringLiteral("1800101040011");
    d.raspunsuri = raspunsuri;
    d.fisiereTema = fisiereTema;
    d.fisiereRaspunsuri = fisiereRaspunsuri;
    const Contributii c = grupeazaContributii(d);
    QCOMPARE(groupNames(c), groups);
    QCOMPARE(c.fisiereAutor.size(), authorFiles);
}

void TestForumTemaDetailScreen::ownItems_data()
{
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("author");
    QTest::addColumn<bool>("own");
    QTest::newRow("same CNP") << "5080512040016" << "5080512040016" << true;
    QTest::newRow("another CNP") << "5080512040016" << "1800101040011" << false;
    QTest::newRow("both empty") << "" << "" << false;
    QTest::newRow("mine empty") << "" << "1800101040011" << false;
}

void TestForumTemaDetailScreen::ownItems()
{
    QFETCH(QString, mine);
    QFETCH(QString, author);
    QFETCH(bool, own);
    QCOMPARE(estePropriu(mine, author), own);
    // A row of a user without a CNP never carries edit or delete.
    ForumTemaDetaliu d;
    d.raspunsuri = {raspuns(author, QStringLiteral("A"))};
    d.fisiereRaspunsuri = {fisier(author, QStringLiteral("elev"))};
    ContributiiModel model;
    model.setItems(contribRows(grupeazaContributii(d).grupuri, mine));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.actions(1).size(), own ? 1 : 0);
    QCOMPARE(model.actions(2).size(), own ? 1 : 0);
}

void TestForumTemaDetailScreen::addressRule_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    const QString prod = QStringLiteral("https://zentrix.example.ro");
    QTest::newRow("https on the server") << prod << "https://zentrix.example.ro/cataloage/f.php?id=1" << true;
    QTest::newRow("host in capitals") << prod << "https://ZENTRIX.example.ro/f" << true;
    QTest::newRow("explicit 443") << prod << "https://zentrix.example.ro:443/f" << true;
    QTest::newRow("plain http") << prod << "http://zentrix.example.ro/f" << false;
    QTest::newRow("another host") << prod << "https://evil.example.com/f" << false;
    QTest::newRow("a sub-domain") << prod << "https://x.zentrix.example.ro/f" << false;
    QTest::newRow("another port") << prod << "https://zentrix.example.ro:8443/f" << false;
    QTest::newRow("user info") << prod << "https://u:p@zentrix.example.ro/f" << false;
    QTest::newRow("a local file") << prod << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << prod << "javascript:alert(1)" << false;
    QTest::newRow("empty") << prod << "" << false;
    QTest::newRow("relative") << prod << "/cataloage/f.php" << false;
    QTest::newRow("the demo server") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/f" << true;
    QTest::newRow("the demo server, other port") << "http://127.0.0.1:8080" << "http://127.0.0.1:9090/f" << false;
    QTest::newRow("plain http server elsewhere") << "http://zentrix.example.ro" << "http://zentrix.example.ro/f" << false;
}

void TestForumTemaDetailScreen::addressRule()
{
    QFETCH(QString, server);
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(ForumApiService::isServerAddress(QUrl(url), QUrl(server)), allowed);
}

void TestForumTemaDetailScreen::teacherSeesTheTopic()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    QVERIFY(page->detaliu());
    saveScreenshot(page.get(), QStringLiteral("forum_tema_teacher"));
    QCOMPARE(page->findChild<PageBar *>()->title(), kProiect);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("contributiiHeading"))->text(), QStringLiteral("Contribuții (3 autori)"));
    CardListView *files = cardList(page.get(), QStringLiteral("fisiereTemaList"));
    QVERIFY(files);
    QCOMPARE(rowTexts(files), QStringList{QStringLiteral("Cerințe proiect.pdf")});
    // The teacher's own file and reply carry their buttons; a pupil's do not.
    QCOMPARE(accessibleActions(files, 0).contains(QStringLiteral("Șterge fișier")), true);
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    QVERIFY(list);
    const QStringList texts = rowTexts(list, Qt::AccessibleTextRole);
    QVERIFY2(texts.contains(QStringLiteral("schita_sistem_solar.png")), qPrintable(texts.join(QLatin1Char('|'))));
    int own = 0;
    int edits = 0;
    for (int row = 0; row < rowCount(list); ++row) {
        const QStringList actions = accessibleActions(list, row);
        own += actions.contains(QStringLiteral("Editează răspunsul")) ? 1 : 0;
        edits += actions.contains(QStringLiteral("Șterge fișier")) ? 1 : 0;
    }
    QCOMPARE(own, 1);
    QCOMPARE(edits, 0);
    // The picture's preview came with the forum's identification.
    QVERIFY(waitUntil([&] { return f.backend().count(kForum, QStringLiteral("fisier_descarca")) >= 1; }));
    const RecordedRequest r = f.backend().last(kForum, QStringLiteral("fisier_descarca"));
    QCOMPARE(r.header("X-Tip"), QByteArray("cadru"));
    // Every call to the forum script, the picture's included, names the
    // account and never hands over the main server's token.
    const QList<RecordedRequest> calls = f.backend().requestsFor(kForum);
    QVERIFY(calls.size() >= 2);
    for (const RecordedRequest &call : calls) {
        QVERIFY2(!call.hasHeader("Authorization"), qPrintable(call.action()));
        QVERIFY2(!call.header("X-Cnp").isEmpty(), qPrintable(call.action()));
    }
    QVERIFY(visibleChild(page.get(), QStringLiteral("temaMenuButton")));
    QVERIFY(visibleChild(page.get(), QStringLiteral("uploadTemaButton")));
}

// The contributions scroll with the page: a row the arrows reach below (or
// back above) what shows comes into view.
void TestForumTemaDetailScreen::arrowsBringTheRowIntoView()
{
    ScreenFixture f;
    auto page = f.open<ForumTemaDetailScreen>(QSize(1280, 420), temaId(f, kProiect), false);
    f.settle();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("temaScroll"));
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    QVERIFY(scroll && list);
    const int rows = rowCount(list);
    QVERIFY(rows >= 3);
    const auto rowShown = [&](int row) {
        const QRect drawn = list->visualRect(list->model()->index(row, 0));
        const QRect inArea(list->viewport()->mapTo(scroll->viewport(), drawn.topLeft()), drawn.size());
        return scroll->viewport()->rect().contains(inArea);
    };
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // The last row lies below what shows.
    QVERIFY(!rowShown(rows - 1));
    const auto walk = [&](Qt::Key key, int until) {
        for (int i = 0; i < 2 * rows && list->currentIndex().row() != until; ++i) {
            const int before = list->currentIndex().row();
            QTest::keyClick(list, key);
            const int now = list->currentIndex().row();
            QVERIFY2(now != before, qPrintable(QStringLiteral("stuck on row %1").arg(now)));
            const QRect drawn = list->visualRect(list->model()->index(now, 0));
            QVERIFY2(rowShown(now), qPrintable(QStringLiteral("row %1 of %2 not in view: at %3 in the area, %4 high, "
                                                              "the area %5 high")
                                                   .arg(now)
                                                   .arg(rows)
                                                   .arg(list->viewport()->mapTo(scroll->viewport(), drawn.topLeft()).y())
                                                   .arg(drawn.height())
                                                   .arg(scroll->viewport()->height())));
        }
        QCOMPARE(list->currentIndex().row(), until);
    };
    walk(Qt::Key_Down, rows - 1);
    QVERIFY(!rowShown(0));
    walk(Qt::Key_Up, 0);
}

void TestForumTemaDetailScreen::whoSeesWhat_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<bool>("esteElev");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("composer");
    QTest::newRow("teacher, own topic") << int(UserType::cadre) << kProiect << false << true << true << true;
    QTest::newRow("teacher, locked topic") << int(UserType::cadre) << kOlimpiada << false << true << false << false;
    QTest::newRow("teacher, another's topic") << int(UserType::cadre) << kLecturi << false << true << false << true;
    QTest::newRow("pupil") << int(UserType::elev) << kProiect << true << false << false << true;
    QTest::newRow("pupil, locked topic") << int(UserType::elev) << kOlimpiada << true << false << false << false;
}

void TestForumTemaDetailScreen::whoSeesWhat()
{
    QFETCH(int, account);
    QFETCH(QString, titlu);
    QFETCH(bool, esteElev);
    QFETCH(bool, menu);
    QFETCH(bool, upload);
    QFETCH(bool, composer);
    ScreenFixture f(as(UserType(account)));
    auto page = openTema(f, titlu, esteElev);
    QVERIFY(page->detaliu());
    QCOMPARE(visibleChild(page.get(), QStringLiteral("temaMenuButton")) != nullptr, menu);
    QCOMPARE(visibleChild(page.get(), QStringLiteral("uploadTemaButton")) != nullptr, upload);
    QCOMPARE(visibleChild(page.get(), QStringLiteral("composer")) != nullptr, composer);
}

void TestForumTemaDetailScreen::replyWithFile()
{
    ScreenFixture f(as(UserType::elev));
    auto page = openTema(f, kProiect, true);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers << writeFile(dir, QStringLiteral("Tema mea.pdf"), 2000);
    visibleChild<QToolButton>(page.get(), QStringLiteral("attachButton"))->click();
    QCOMPARE(visibleChild<QLabel>(page.get(), QStringLiteral("pickedFileName"))->text(), QStringLiteral("Tema mea.pdf"));
    auto *text = page->findChild<QPlainTextEdit *>(QStringLiteral("raspunsEdit"));
    QCOMPARE(text->placeholderText(), QStringLiteral("Scrie un răspuns (opțional)..."));
    text->setFocus();
    typeText(text, QStringLiteral("  Am atașat tema.  "));
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Trimis"));
    QVERIFY(f.settle());
    const RecordedRequest post = f.backend().last(kForum, QStringLiteral("raspuns_postare"));
    QCOMPARE(post.json().value(QStringLiteral("continut")).toString(), QStringLiteral("Am atașat tema."));
    const QByteArray upload = f.backend().last(kForum, QStringLiteral("fisier_upload")).body;
    const QJsonObject *reply = nullptr;
    for (const QJsonObject &r : f.school->forum.raspunsuri)
        if (r.value(QStringLiteral("continut")).toString() == QStringLiteral("Am atașat tema."))
            reply = &r;
    QVERIFY(reply);
    QVERIFY(upload.contains("name=\"id_raspuns\"\r\n\r\n" + QByteArray::number(reply->value(QStringLiteral("id_raspuns")).toInt())));
    QVERIFY(text->toPlainText().isEmpty());
    QVERIFY(page->pickedFile().isEmpty());
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    QVERIFY(rowTexts(cardList(page.get(), QStringLiteral("contributiiList")), Qt::AccessibleTextRole)
                .contains(QStringLiteral("Tema mea.pdf")));
}

void TestForumTemaDetailScreen::fileButtonsAnswerTheTreeAtOnce_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<bool>("esteElev");
    QTest::addColumn<QString>("button");
    QTest::newRow("reply's file") << int(UserType::elev) << true << "attachButton";
    QTest::newRow("topic's file") << int(UserType::cadre) << false << "uploadTemaButton";
}

// A button that opens the file dialog, run through its accessible action:
// the action answers at once (a screen reader waits for its answer), and
// the dialog opens after it.
void TestForumTemaDetailScreen::fileButtonsAnswerTheTreeAtOnce()
{
    QFETCH(int, account);
    QFETCH(bool, esteElev);
    QFETCH(QString, button);
    ScreenFixture f(as(UserType(account)));
    auto page = openTema(f, kProiect, esteElev);
    QWidget *widget = visibleChild(page.get(), button);
    QVERIFY(widget);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node && node->actionInterface());
    const QString dialog = QStringLiteral("openFileDialog Alege fișierul");
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY2(!f.env.platform().calls.contains(dialog), "the dialog opened inside the action");
    QTRY_VERIFY(f.env.platform().calls.contains(dialog));
}

void TestForumTemaDetailScreen::fileRetryDoesNotRepostTheText()
{
    ScreenFixture f(as(UserType::elev));
    auto page = openTema(f, kProiect, true);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers << writeFile(dir, QStringLiteral("a.pdf"), 100);
    page->pickFile();
    f.backend().replyOnce(kForum, QStringLiteral("fisier_upload"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("error"), QStringLiteral("Spațiu insuficient")}}));
    auto *text = page->findChild<QPlainTextEdit *>(QStringLiteral("raspunsEdit"));
    text->setPlainText(QStringLiteral("Răspuns cu fișier"));
    page->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QCOMPARE(snackText(page.get(), SnackBar::red), QStringLiteral("Spațiu insuficient"));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("raspuns_postare")), 1);
    QCOMPARE(text->toPlainText(), QStringLiteral("Răspuns cu fișier"));
    QVERIFY(!page->pickedFile().isEmpty());
    const int idRaspuns = f.school->forum.raspunsuri.last().value(QStringLiteral("id_raspuns")).toInt();

    // Again: only the file goes, to the reply already posted.
    page->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Trimis"));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("raspuns_postare")), 1);
    QCOMPARE(f.backend().count(kForum, QStringLiteral("fisier_upload")), 2);
    QVERIFY(f.backend().last(kForum, QStringLiteral("fisier_upload"))
                .body.contains("name=\"id_raspuns\"\r\n\r\n" + QByteArray::number(idRaspuns)));
    int posted = 0;
    for (const QJsonObject &r : f.school->forum.raspunsuri)
        posted += r.value(QStringLiteral("continut")).toString() == QStringLiteral("Răspuns cu fișier") ? 1 : 0;
    QCOMPARE(posted, 1);
}

// A message about the reply (a refused upload, "Trimis") shows above the
// composer: the text kept for a retry and the picked file stay in sight.
void TestForumTemaDetailScreen::messagesLeaveTheReplyFree()
{
    ScreenFixture f(as(UserType::cadre));
    auto page = openTema(f, kProiect, false);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers << writeFile(dir, QStringLiteral("mic.pdf"), 100);
    page->pickFile();
    f.backend().replyOnce(kForum, QStringLiteral("fisier_upload"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("error"), QStringLiteral("Încărcare refuzată")}}));
    auto *text = page->findChild<QPlainTextEdit *>(QStringLiteral("raspunsEdit"));
    text->setPlainText(QStringLiteral("Atașez cerințele completate"));
    const auto inWindow = [&page](QWidget *w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
    page->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QCOMPARE(snackText(page.get(), SnackBar::red), QStringLiteral("Încărcare refuzată"));
    QVERIFY(f.settle());
    SnackBar *bar = SnackBar::current(page.get());
    QVERIFY(bar->isVisible());
    QVERIFY2(!bar->geometry().intersects(inWindow(text)),
             qPrintable(QStringLiteral("message %1 over the reply %2")
                            .arg(bar->geometry().bottom())
                            .arg(inWindow(text).top())));
    QVERIFY(bar->geometry().top() >= 0);
    saveScreenshot(page.get(), QStringLiteral("forum_reply_refused"));
    // The text the user can still read is what is kept, drawn in the field.
    QCOMPARE(text->toPlainText(), QStringLiteral("Atașez cerințele completate"));

    page->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Trimis"));
    QVERIFY(f.settle());
    // Shown while the page reloaded: it moves above the composer once the
    // page is back.
    bar = SnackBar::current(page.get());
    QVERIFY(text->isVisible());
    QTRY_VERIFY2(!bar->geometry().intersects(inWindow(text)),
                 qPrintable(QStringLiteral("message %1 over the reply %2")
                                .arg(bar->geometry().bottom())
                                .arg(inWindow(text).top())));
    saveScreenshot(page.get(), QStringLiteral("forum_reply_sent"));
}

void TestForumTemaDetailScreen::fileAloneGoesToTheTopic()
{
    ScreenFixture f(as(UserType::elev));
    auto page = openTema(f, kProiect, true);
    // Spaces only and no file: nothing is sent.
    page->findChild<QPlainTextEdit *>(QStringLiteral("raspunsEdit"))->setPlainText(QStringLiteral("   "));
    page->trimite();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("raspuns_postare")), 0);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers << writeFile(dir, QStringLiteral("desen.pdf"), 100);
    page->pickFile();
    page->trimite();
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Trimis"));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("raspuns_postare")), 0);
    QVERIFY(!f.backend().last(kForum, QStringLiteral("fisier_upload")).body.contains("id_raspuns"));
}

void TestForumTemaDetailScreen::topicUploadButton()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers << writeFile(dir, QStringLiteral("Barem.pdf"), 300);
    visibleChild<QPushButton>(page.get(), QStringLiteral("uploadTemaButton"))->click();
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Fișier încărcat"));
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    QVERIFY(!f.backend().last(kForum, QStringLiteral("fisier_upload")).body.contains("id_raspuns"));
    QCOMPARE(rowTexts(cardList(page.get(), QStringLiteral("fisiereTemaList"))),
             (QStringList{QStringLiteral("Cerințe proiect.pdf"), QStringLiteral("Barem.pdf")}));
}

void TestForumTemaDetailScreen::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("exactly 1.5 MiB") << qint64(1572864) << QString();
    QTest::newRow("one byte more") << qint64(1572865) << "Fișierul depășește limita de 1,5 MB (1536.0 KB)";
    QTest::newRow("2,000,000 bytes") << qint64(2000000) << "Fișierul depășește limita de 1,5 MB (1953.1 KB)";
}

void TestForumTemaDetailScreen::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    ScreenFixture f(as(UserType::elev));
    auto page = openTema(f, kProiect, true);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers << writeFile(dir, QStringLiteral("mare.pdf"), size);
    page->pickFile();
    if (refusal.isEmpty()) {
        QVERIFY(!page->pickedFile().isEmpty());
    } else {
        QVERIFY(page->pickedFile().isEmpty());
        QCOMPARE(snackText(page.get(), SnackBar::red), refusal);
    }
}

void TestForumTemaDetailScreen::menuActions()
{
    ScreenFixture f;
    auto page = openTema(f, kLecturi, false);
    page->showMenu();
    QMenu *menu = shownMenu(page.get(), QStringLiteral("temaMenu"));
    QVERIFY(menu);
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << a->text();
    // Another teacher's topic: only the participants.
    QCOMPARE(entries, QStringList{QStringLiteral("Participanți")});
    menu->close();

    auto own = openTema(f, kProiect, false);
    own->showMenu();
    menu = shownMenu(own.get(), QStringLiteral("temaMenu"));
    QVERIFY(menu);
    entries.clear();
    for (QAction *a : menu->actions())
        entries << a->text();
    QCOMPARE(entries, (QStringList{QStringLiteral("Anulează fixare"), QStringLiteral("Blochează"),
                                   QStringLiteral("Editează temă"), QStringLiteral("Participanți")}));
    menuAction(menu, QStringLiteral("lockAction"))->trigger();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().last(kForum, QStringLiteral("tema_control")).json().value(QStringLiteral("actiune")).toString(),
             QStringLiteral("lock"));
    QVERIFY(ScreenFixture::waitLoaded(own.get()));
    QVERIFY(own->detaliu()->tema.blocat);
    QVERIFY(!visibleChild(own.get(), QStringLiteral("composer")));

    // The participants page, with the topic's class and year.
    own->showMenu();
    menu = shownMenu(own.get(), QStringLiteral("temaMenu"));
    menuAction(menu, QStringLiteral("participantiAction"))->trigger();
    auto *participanti = f.navigator.top<ParticipantiScreen>();
    QVERIFY(participanti);
    QVERIFY(participanti->poateEdita());
}

void TestForumTemaDetailScreen::menuKeysOpenTheTopicMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << 0;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

// "Meniu temă" opens its menu from the keyboard with Space, the Menu key
// and Shift+F10, on its first entry.
void TestForumTemaDetailScreen::menuKeysOpenTheTopicMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ScreenFixture f;
    auto own = openTema(f, kProiect, false);
    auto *button = own->findChild<QToolButton *>(QStringLiteral("temaMenuButton"));
    QVERIFY(button && button->isVisible());
    own->window()->activateWindow();
    QTRY_VERIFY(own->window()->isActiveWindow());
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *menu = shownMenu(own.get(), QStringLiteral("temaMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("Anulează fixare"));
    menu->close();
}

void TestForumTemaDetailScreen::pinFailureShows()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    f.backend().replyOnce(kForum, QStringLiteral("tema_control"),
                          FakeReply::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Nu se poate acum")}}, 409));
    const int reads = f.backend().count(kForum, QStringLiteral("tema_detaliu"));
    page->control(QStringLiteral("pin"));
    QCOMPARE(snackText(page.get(), SnackBar::red), QStringLiteral("Nu se poate acum"));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().last(kForum, QStringLiteral("tema_control")).json().value(QStringLiteral("actiune")).toString(),
             QStringLiteral("unpin"));
    QCOMPARE(f.backend().count(kForum, QStringLiteral("tema_detaliu")), reads);
}

// The last row that offers "Editează răspunsul" (an own reply), or -1.
int ownReplyRow(CardListView *list)
{
    int row = -1;
    for (int i = 0; i < rowCount(list); ++i)
        if (accessibleActions(list, i).contains(QStringLiteral("Editează răspunsul")))
            row = i;
    return row;
}

void TestForumTemaDetailScreen::editOwnReply()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    const int row = ownReplyRow(list);
    QVERIFY(row >= 0);
    clickAction(list, row, ContributiiModel::kEditeaza);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("editareRaspunsDialog"));
    QVERIFY(dialog);
    auto *field = dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"));
    QCOMPARE(field->toPlainText(), QStringLiteral("Da, echipe de cel mult doi elevi."));
    // Emptied: closes without sending.
    field->setPlainText(QStringLiteral("   "));
    dialog->confirmButton()->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("raspuns_editare")), 0);

    // Refused: the dialog stays with the text, and the message sits below the
    // content field, never over it.
    clickAction(list, row, ContributiiModel::kEditeaza);
    dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("editareRaspunsDialog"));
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->setPlainText(QStringLiteral("Da, câte trei."));
    f.backend().replyOnce(kForum, QStringLiteral("raspuns_editare"),
                          FakeReply::failure(QStringLiteral("Editare închisă")));
    QVERIFY(confirmForm(dialog));
    QVERIFY(refusalOver(dialog).endsWith(QStringLiteral("Editare închisă")));
    QCOMPARE(messageProblems(dialog).join(QStringLiteral(", ")), QString());
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->toPlainText(),
             QStringLiteral("Da, câte trei."));
    saveScreenshot(dialog, QStringLiteral("forum_edit_refused"));

    dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->setPlainText(QStringLiteral(" Da, câte doi. "));
    dialog->confirmButton()->click();
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Răspuns actualizat"));
    QCOMPARE(f.backend().last(kForum, QStringLiteral("raspuns_editare")).json().value(QStringLiteral("continut")).toString(),
             QStringLiteral("Da, câte doi."));
}

void TestForumTemaDetailScreen::ownReplyEditsByItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// An own reply's row announces "Editează răspunsul" alone and reads it with
// Return: Return and Space with the keyboard on the row open its edit, as
// its button does.
void TestForumTemaDetailScreen::ownReplyEditsByItsKeys()
{
    QFETCH(int, key);
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    const int row = ownReplyRow(list);
    QVERIFY(row >= 0);
    QVERIFY(actionKeys(list, row, QStringLiteral("Editează răspunsul")).contains(QStringLiteral("Return")));
    focusRow(list, row);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("editareRaspunsDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->toPlainText(),
             QStringLiteral("Da, echipe de cel mult doi elevi."));
    dialog->reject();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("raspuns_editare")), 0);
}

// A topic that has replies cannot change: the server's refusal shows in
// the edit dialog, under the content field, never over it, and what was
// typed stays.
void TestForumTemaDetailScreen::refusedTopicEditKeepsTheForm()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    page->showMenu();
    QMenu *menu = shownMenu(page.get(), QStringLiteral("temaMenu"));
    QVERIFY(menu);
    menuAction(menu, QStringLiteral("editAction"))->trigger();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("editareTemaDialog"));
    QVERIFY(dialog);
    auto *continut = dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"));
    QVERIFY(continut);
    continut->setPlainText(QStringLiteral("Cerințe noi"));
    QVERIFY(confirmForm(dialog));
    QVERIFY2(refusalOver(dialog).endsWith(QStringLiteral("Tema are deja răspunsuri și nu mai poate fi modificată.")),
             qPrintable(refusalOver(dialog)));
    QCOMPARE(messageProblems(dialog).join(QStringLiteral(", ")), QString());
    QCOMPARE(continut->toPlainText(), QStringLiteral("Cerințe noi"));
    saveScreenshot(dialog, QStringLiteral("forum_topic_edit_refused"));
    dialog->reject();
}

void TestForumTemaDetailScreen::deleteOwnFile()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    CardListView *files = cardList(page.get(), QStringLiteral("fisiereTemaList"));
    clickAction(files, 0, ContributiiModel::kSterge);
    auto *dialog = shownDialog<ConfirmDialog>(page.get(), QStringLiteral("stergereFisierDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->questionLabel()->text(),
             QStringLiteral("Ștergi „Cerințe proiect.pdf\"?\n\nAceastă acțiune este ireversibilă."));
    dialog->confirmButton()->click();
    QCOMPARE(snackText(page.get(), SnackBar::green), QStringLiteral("Fișier șters"));
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    QVERIFY(!cardList(page.get(), QStringLiteral("fisiereTemaList")));
}

void TestForumTemaDetailScreen::openingFiles()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    ForumFisier pdf = page->detaliu()->fisiereTema.first();
    page->deschideFisier(pdf);
    QCOMPARE(f.env.platform().calls.last(), QStringLiteral("openUrl ") + pdf.urlDownload);

    // The system could not open it: the address goes to the clipboard.
    f.env.platform().openSucceeds = false;
    page->deschideFisier(pdf);
    QCOMPARE(snackText(page.get(), SnackBar::orange), ForumTemaDetailScreen::kNuSeDeschide);
    QCOMPARE(f.env.platform().clipboard, pdf.urlDownload);

    // An address off the server is not opened at all.
    f.env.platform().openSucceeds = true;
    const int calls = int(f.env.platform().calls.size());
    ForumFisier elsewhere = pdf;
    elsewhere.urlDownload = QStringLiteral("https://evil.example.com/x.pdf");
    page->deschideFisier(elsewhere);
    QCOMPARE(f.env.platform().calls.size(), calls);
    QCOMPARE(f.env.platform().clipboard, elsewhere.urlDownload);
    ForumFisier picture = elsewhere;
    picture.mimeType = QStringLiteral("image/png");
    page->deschideFisier(picture);
    QVERIFY(!f.navigator.top<ForumImageViewerScreen>());
}

void TestForumTemaDetailScreen::pictureViewer()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    const int row = int(rowTexts(list, Qt::AccessibleTextRole).indexOf(QStringLiteral("schita_sistem_solar.png")));
    QVERIFY(row >= 0);
    focusRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    auto *viewer = f.navigator.top<ForumImageViewerScreen>();
    QVERIFY(viewer);
    QVERIFY(waitUntil([&] { return !viewer->isLoading(); }));
    QVERIFY(!viewer->failed());
    // Loaded: nothing in the tree still says it is loading.
    const std::function<bool(QAccessibleInterface *)> saysLoading = [&](QAccessibleInterface *node) {
        if (!node)
            return false;
        if (node->text(QAccessible::Name) == ForumImageViewerScreen::kLoadingText)
            return true;
        for (int i = 0; i < node->childCount(); ++i)
            if (saysLoading(node->child(i)))
                return true;
        return false;
    };
    QTRY_VERIFY(!saysLoading(QAccessible::queryAccessibleInterface(viewer)));
    saveScreenshot(viewer, QStringLiteral("forum_viewer"));
    // The picture says what its keys do, in words of the keyboard.
    const QStringList problems = accessibilityProblems(viewer);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(viewer->view());
    QVERIFY(picture->text(QAccessible::Description).contains(QStringLiteral("Enter")));
    QCOMPARE(f.backend().last(kForum, QStringLiteral("fisier_descarca")).header("X-Cnp"), demo::kTeacherCnp.toUtf8());
    ZoomImageView *view = viewer->view();
    QVERIFY(view->isIdentity());
    view->doubleTap(QPointF(100, 40));
    QVERIFY(waitUntil([&] { return !view->isAnimating(); }));
    QCOMPARE(view->scale(), 2.5);
    QCOMPARE(view->offset(), QPointF(-150, -60));
    // The point tapped stays where it was.
    QCOMPARE(QPointF(100, 40) * view->scale() + view->offset(), QPointF(100, 40));
    view->doubleTap(QPointF(300, 300));
    QVERIFY(waitUntil([&] { return !view->isAnimating(); }));
    QVERIFY(view->isIdentity());
    // Zoom stays between 1 and 5.
    for (int i = 0; i < 20; ++i)
        view->zoomAbout(QPointF(50, 50), 1.5);
    QCOMPARE(view->scale(), ZoomImageView::kMaxScale);
    view->doubleTap(QPointF(10, 10));
    QVERIFY(waitUntil([&] { return !view->isAnimating(); }));
    QVERIFY(view->isIdentity());
    view->zoomAbout(QPointF(50, 50), 0.2);
    QCOMPARE(view->scale(), ZoomImageView::kMinScale);

    // A refused picture shows the broken mark.
    f.backend().replyOnce(kForum, QStringLiteral("fisier_descarca"), FakeReply::failure(QStringLiteral("no"), 403));
    ForumImageViewerScreen refused(f.context(), page->detaliu()->fisiereRaspunsuri.first().urlDownload,
                                   QStringLiteral("x.png"));
    QVERIFY(waitUntil([&] { return !refused.isLoading(); }));
    QVERIFY(refused.failed());
}

// A program that reaches the back end by another address (a proxy in front
// of it, here "localhost") gets the files' addresses at that address: the
// picture opens in the viewer, as through the pointer and the tree, and is
// read from there. An address that is not the program's server still opens
// nothing.
void TestForumTemaDetailScreen::picturesOpenWhereverTheServerIsReached()
{
    ScreenFixture::Options options;
    options.serverHost = QStringLiteral("localhost");
    ScreenFixture f(options);
    auto page = openTema(f, kProiect, false);
    const ForumFisier picture = page->detaliu()->fisiereRaspunsuri.first();
    QVERIFY2(QUrl(picture.urlDownload).host() == QLatin1String("localhost"), qPrintable(picture.urlDownload));
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    const int row = int(rowTexts(list, Qt::AccessibleTextRole).indexOf(QStringLiteral("schita_sistem_solar.png")));
    QVERIFY(row >= 0);
    focusRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    auto *viewer = f.navigator.top<ForumImageViewerScreen>();
    QVERIFY2(viewer, qPrintable(f.env.platform().clipboard));
    QVERIFY(waitUntil([&] { return !viewer->isLoading(); }));
    QVERIFY(!viewer->failed());
    QCOMPARE(f.backend().last(kForum, QStringLiteral("fisier_descarca")).header("Host"),
             QStringLiteral("localhost:%1").arg(f.backend().port()).toUtf8());
}

// What the viewer's body shows while the picture loads and when it cannot
// be read, as drawn: the status on top of the black page, never a black
// page alone.
void TestForumTemaDetailScreen::pictureViewerDrawsItsStatus()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    const QString url = page->detaliu()->fisiereRaspunsuri.first().urlDownload;
    f.backend().replyOnce(kForum, QStringLiteral("fisier_descarca"),
                          FakeReply::failure(QStringLiteral("no"), 403).delayed(1500));
    ForumImageViewerScreen viewer(f.context(), url, QStringLiteral("x.png"));
    viewer.resize(kPage);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.isLoading());

    const int barBottom = viewer.findChild<PageBar *>()->geometry().bottom();
    const QRect body(0, barBottom + 1, viewer.width(), viewer.height() - barBottom - 1);
    // Pixels of the body brighter than the black page, and their bounds.
    const auto drawn = [&](QRect *bounds) {
        const QImage shot = viewer.grab().toImage();
        int count = 0;
        QRect box;
        for (int y = body.top(); y <= body.bottom(); ++y)
            for (int x = body.left(); x <= body.right(); ++x)
                if (qGray(shot.pixel(x, y)) > 80) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        if (bounds)
            *bounds = box;
        return count;
    };

    // Loading: a white progress indicator in the middle, on top, read
    // "Se încarcă...".
    QProgressBar *indicator = viewer.indicator();
    QVERIFY(indicator && indicator->isVisible());
    const QRect bar(indicator->mapTo(&viewer, QPoint(0, 0)), indicator->size());
    QVERIFY2((bar.center() - body.center()).manhattanLength() < 12,
             qPrintable(QStringLiteral("%1,%2").arg(bar.center().x()).arg(bar.center().y())));
    QVERIFY(bar.contains(body.center()));
    QAccessibleInterface *waiting = QAccessible::queryAccessibleInterface(indicator);
    QVERIFY(waiting && !waiting->state().invisible);
    QCOMPARE(waiting->text(QAccessible::Name), QStringLiteral("Se încarcă..."));
    QRect lit;
    QVERIFY(drawn(&lit) > 20);
    QVERIFY2(bar.contains(lit), qPrintable(QStringLiteral("drawn %1,%2 %3x%4").arg(lit.x()).arg(lit.y())
                                               .arg(lit.width()).arg(lit.height())));
    // Its moving part is white.
    int whitest = 0;
    const QImage loadingShot = viewer.grab().toImage();
    for (int x = bar.left(); x <= bar.right(); ++x)
        whitest = std::max(whitest, qGray(loadingShot.pixel(x, bar.center().y())));
    QVERIFY2(whitest > 230, qPrintable(QString::number(whitest)));
    saveScreenshot(&viewer, QStringLiteral("forum_viewer_loading"));

    // Refused: the broken-picture mark, grey-white, in the middle.
    QVERIFY(waitUntil([&] { return !viewer.isLoading(); }, 5000));
    QVERIFY(viewer.failed());
    QLabel *status = viewer.status();
    QCOMPARE(viewer.childAt(body.center()), status);
    QVERIFY(!viewer.indicator());
    QRect mark;
    QVERIFY(drawn(&mark) > 100);
    QVERIFY(mark.height() >= 30);
    QVERIFY(mark.contains(body.center()));
    // The broken picture's line icon (never the delete bin), grey-white.
    const QImage shot = viewer.grab().toImage();
    const QRect statusRect(status->mapTo(&viewer, QPoint(0, 0)), status->size());
    const QRect middle(statusRect.center() - QPoint(31, 31), QSize(64, 64));
    const QColor black = shot.pixelColor(statusRect.topLeft());
    QVERIFY2(showsIcon(shot.copy(middle), makeIconPixmap(IconKind::brokenImage, ViewerTheme::mark, 64).toImage(), black),
             qPrintable(QString::number(iconDistance(shot.copy(middle),
                                                     makeIconPixmap(IconKind::brokenImage, ViewerTheme::mark, 64).toImage(),
                                                     black))));
    QCOMPARE(status->accessibleName(), QStringLiteral("Imaginea nu a putut fi încărcată"));
    QCOMPARE(status->toolTip(), QStringLiteral("Imaginea nu a putut fi încărcată"));
    saveScreenshot(&viewer, QStringLiteral("forum_viewer_failed"));
}

// Where icon, laid on background, is drawn in picture: its top left
// corner, or (-1, -1) when it is drawn nowhere.
QPoint findIcon(const QImage &picture, const QImage &icon, const QColor &background)
{
    QImage expected(icon.size(), QImage::Format_RGB32);
    expected.fill(background);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, icon);
    }
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 && std::abs(qBlue(a) - qBlue(b)) <= 6;
    };
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + icon.height() <= shown.height(); ++y)
        for (int x = 0; x + icon.width() <= shown.width(); ++x) {
            bool same = true;
            for (int j = 0; same && j < icon.height(); ++j)
                for (int i = 0; same && i < icon.width(); ++i)
                    same = near(shown.pixel(x + i, y + j), expected.pixel(i, j));
            if (same)
                return QPoint(x, y);
        }
    return QPoint(-1, -1);
}

// A reply's picture whose preview cannot be loaded shows a broken
// picture, in grey, where the picture would be: never the delete bin,
// which is the file's own delete button.
void TestForumTemaDetailScreen::failedPreviewShowsABrokenPictureNotABin()
{
    ScreenFixture f;
    f.backend().reply(kForum, QStringLiteral("fisier_descarca"), FakeReply::failure(QStringLiteral("no"), 403));
    auto page = openTema(f, kProiect, false);
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    QVERIFY(list);
    const int row = int(rowTexts(list, Qt::AccessibleTextRole).indexOf(QStringLiteral("schita_sistem_solar.png")));
    QVERIFY(row >= 0);
    QVERIFY(waitUntil([&] {
        return rowData(list, row, ContributiiModel::PreviewStateRole).toInt() == int(ContributiiModel::Preview::Failed);
    }));
    list->scrollTo(list->model()->index(row, 0));
    list->viewport()->repaint();
    const QRect card = list->visualRect(list->model()->index(row, 0)) & list->viewport()->rect();
    const QImage shot = list->viewport()->grab().toImage().copy(card);
    saveScreenshot(page.get(), QStringLiteral("forum_preview_failed"));
    const QPoint broken = findIcon(shot, makeIconPixmap(IconKind::brokenImage, AppTheme::textSecondary, 28).toImage(),
                                   AppTheme::surfaceMuted);
    QVERIFY2(broken.x() >= 0, "no broken picture drawn");
    QCOMPARE(findIcon(shot, makeIconPixmap(IconKind::deleteOutline, AppTheme::textSecondary, 28).toImage(),
                      AppTheme::surfaceMuted),
             QPoint(-1, -1));
    // In the middle of the card's width, and readable as a mark (3:1).
    QVERIFY2(std::abs(broken.x() + 14 - shot.width() / 2) < 24, qPrintable(QString::number(broken.x())));
    QVERIFY(contrastRatio(AppTheme::textSecondary, AppTheme::surfaceMuted) >= AppTheme::kIconContrast);
}

void TestForumTemaDetailScreen::previewStateIsReadWithTheFile_data()
{
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("said");
    QTest::newRow("refused") << QStringLiteral("refused")
                             << QStringLiteral("imagine, 345 B, Imaginea nu a putut fi încărcată");
    QTest::newRow("still loading") << QStringLiteral("hanging") << QStringLiteral("imagine, 345 B, Se încarcă...");
    // Shown: its kind and size, nothing more.
    QTest::newRow("loaded") << QString() << QStringLiteral("imagine, 345 B");
}

// What the preview draws is read with the file: a screen reader hears that
// the picture is still loading, or that it failed where the broken-picture
// mark shows, not only the file's name and size.
void TestForumTemaDetailScreen::previewStateIsReadWithTheFile()
{
    QFETCH(QString, download);
    QFETCH(QString, said);
    ScreenFixture f;
    if (download == QLatin1String("refused"))
        f.backend().reply(kForum, QStringLiteral("fisier_descarca"), FakeReply::failure(QStringLiteral("no"), 403));
    else if (download == QLatin1String("hanging"))
        f.backend().reply(kForum, QStringLiteral("fisier_descarca"), FakeReply::hanging());
    // Loaded, the pictures still on their way.
    auto page = f.open<ForumTemaDetailScreen>(kPage, temaId(f, kProiect), false);
    CardListView *list = cardList(page.get(), QStringLiteral("contributiiList"));
    QVERIFY(list);
    const int row = int(rowTexts(list, Qt::AccessibleTextRole).indexOf(QStringLiteral("schita_sistem_solar.png")));
    QVERIFY(row >= 0);
    QAccessibleInterface *item = rowAccessible(list, row);
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("schita_sistem_solar.png"));
    QTRY_COMPARE(item->text(QAccessible::Description), said);
    // Read whole by the walk, as every card is.
    const QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A picture the server never answers: the indicator shows until the
// transport's receive time-out, then the broken-picture mark, read as the
// failure; nothing says it is still loading.
void TestForumTemaDetailScreen::pictureNeverAnsweredEndsAsFailed()
{
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    const QString url = page->detaliu()->fisiereRaspunsuri.first().urlDownload;
    f.backend().replyOnce(kForum, QStringLiteral("fisier_descarca"), FakeReply::hanging());
    QElapsedTimer clock;
    clock.start();
    ForumImageViewerScreen viewer(f.context(), url, QStringLiteral("x.png"));
    viewer.resize(kPage);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.isLoading());
    QVERIFY(viewer.indicator() && viewer.indicator()->isVisible());
    QVERIFY(waitUntil([&] { return !viewer.isLoading(); }, 30000));
    // Not before the transport's silence allowed (the fixture's receive time-out).
    QVERIFY(clock.elapsed() >= ScreenFixture::Options{}.receiveTimeoutMs - 100);
    QVERIFY(viewer.failed());
    QVERIFY(!viewer.indicator());
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(viewer.status());
    QVERIFY(status);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Imaginea nu a putut fi încărcată"));
    QVERIFY(!status->state().invisible);
    const std::function<bool(QAccessibleInterface *)> saysLoading = [&](QAccessibleInterface *node) {
        if (!node)
            return false;
        if (node->text(QAccessible::Name) == ForumImageViewerScreen::kLoadingText)
            return true;
        for (int i = 0; i < node->childCount(); ++i)
            if (saysLoading(node->child(i)))
                return true;
        return false;
    };
    QVERIFY(!saysLoading(QAccessible::queryAccessibleInterface(&viewer)));
}

// A picture the server answers with an SVG far too costly to read or draw:
// the window keeps turning while it is handled on a worker thread, and the
// viewer then says, in the accessibility tree too, that the picture could
// not be loaded; the topic's preview of it fails the same way.
void TestForumTemaDetailScreen::hostilePicturesLeaveTheWindowFree_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::newRow("too many elements") << svgOfManyElements(100000);
    QTest::newRow("nested deep") << svgNestedDeep(100000);
    QTest::newRow("use bomb") << svgUseBomb(9);
    QTest::newRow("costly drawing") << svgCostlyToDraw(9000);
}

void TestForumTemaDetailScreen::hostilePicturesLeaveTheWindowFree()
{
    QFETCH(QByteArray, svg);
    ScreenFixture f;
    auto page = openTema(f, kProiect, false);
    const QString url = page->detaliu()->fisiereRaspunsuri.first().urlDownload;
    // Answered once the window shows, so the probe sees all of its handling.
    f.backend().replyOnce(kForum, QStringLiteral("fisier_descarca"), FakeReply::bytes(svg, "image/svg+xml").delayed(500));
    ForumImageViewerScreen viewer(f.context(), url, QStringLiteral("x.svg"));
    viewer.resize(kPage);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // From the window shown until the picture is given up.
    StallProbe stalls;
    QVERIFY(waitUntil([&] { return !viewer.isLoading(); }, 60000));
    qInfo("window's thread: %s", qPrintable(stalls.seen()));
    // Read or drawn on the window's thread, the many elements and the costly
    // drawing allocate 200,000 to 400,000 heap blocks in one turn of its loop
    // (and hold it 0.3 to 2.7 s under the sanitizers); the nested and the
    // repeating pictures are refused by the first reading, at the cost of a
    // turn. The blocks judge where they are counted: a loaded virtual machine
    // charged the thread up to 1.9 s of processor time in one turn while the
    // picture was on a worker, where 40 loaded runs never saw a turn take a
    // thousand blocks.
    if (stalls.heapCounted())
        QVERIFY2(!stalls.workInATurn(), qPrintable(stalls.seen()));
    else
        QVERIFY2(stalls.longestBusyMs() < 1000, qPrintable(stalls.seen()));
    QVERIFY(viewer.failed());
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(viewer.status());
    QVERIFY(status);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Imaginea nu a putut fi încărcată"));
    QVERIFY(!status->state().invisible);
}

void TestForumTemaDetailScreen::participants()
{
    ScreenFixture f;
    const int idTema = temaId(f, kProiect);
    auto owned = openParticipanti(f, idTema);
    ParticipantiScreen &page = *owned;
    saveScreenshot(&page, QStringLiteral("forum_participanti"));
    const int count = int(f.school->pupilsOf(302).size());
    QCOMPARE(page.findChild<PageBar *>()->title(), QStringLiteral("Participanți (%1)").arg(count));
    CardListView *list = cardList(&page, QStringLiteral("participantiList"));
    QCOMPARE(rowCount(list), count);
    // The first participant is switched off through his switch.
    QVERIFY(rowData(list, 0, ParticipantiModel::ActivRole).toBool());
    clickAction(list, 0, ParticipantiModel::kDezactiveaza);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().last(kForum, QStringLiteral("participant_control")).json().value(QStringLiteral("actiune")).toString(),
             QStringLiteral("dezactiveaza"));
    QVERIFY(ScreenFixture::waitLoaded(&page));
    QVERIFY(!rowData(list, 0, ParticipantiModel::ActivRole).toBool());
    // A participant is a switch: a check box, on or off, in the tree.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(list);
    for (const int row : {0, 1}) {
        QAccessibleInterface *participant = node->child(row);
        QCOMPARE(participant->role(), QAccessible::CheckBox);
        QVERIFY(participant->state().checkable);
        QCOMPARE(bool(participant->state().checked), rowData(list, row, ParticipantiModel::ActivRole).toBool());
    }
    QVERIFY(!node->child(0)->state().checked);
    QVERIFY(node->child(1)->state().checked);
    // Its switch says what it does without the name the card reads already.
    for (const auto &[row, words] : {std::pair{0, QStringLiteral("Activează")}, std::pair{1, QStringLiteral("Dezactivează")}}) {
        QAccessibleActionInterface *actions = node->child(row)->actionInterface();
        const QString name = node->child(row)->text(QAccessible::Name);
        QString switchAction;
        for (const QString &action : actions->actionNames())
            if (action.contains(name))
                switchAction = action;
        QVERIFY2(!switchAction.isEmpty(), qPrintable(actions->actionNames().join(QLatin1Char(','))));
        QCOMPARE(actions->localizedActionDescription(switchAction), words);
    }

    // Everybody takes part: nobody to add.
    page.adauga();
    QCOMPARE(snackText(&page, SnackBar::neutral), QStringLiteral("Toți elevii clasei sunt deja adăugați"));

    // A pupil who left is offered; a deactivated one is not.
    const QString cnp = f.school->forum.participanti.last().value(QStringLiteral("elev_cnp")).toString();
    for (qsizetype i = 0; i < f.school->forum.participanti.size(); ++i)
        if (f.school->forum.participanti.at(i).value(QStringLiteral("id_tema")).toInt() == idTema
            && f.school->forum.participanti.at(i).value(QStringLiteral("elev_cnp")).toString()
                   == f.school->pupilsOf(302).at(3).cnp)
            f.school->forum.participanti.removeAt(i);
    page.reload();
    QVERIFY(ScreenFixture::waitLoaded(&page));
    page.adauga();
    auto *dialog = shownDialog<FormDialog>(&page, QStringLiteral("adaugaParticipantDialog"));
    QVERIFY(dialog);
    CardListView *offered = cardList(dialog, QStringLiteral("eleviOferitiList"));
    QCOMPARE(rowTexts(offered), QStringList{f.school->pupilsOf(302).at(3).fullName()});
    Q_UNUSED(cnp);
    offered->openRow(0);
    QCOMPARE(snackText(&page, SnackBar::green), QStringLiteral("Participant adăugat"));
    QCOMPARE(f.backend().last(kForum, QStringLiteral("participant_adauga")).json().value(QStringLiteral("cnp_elev")).toString(),
             f.school->pupilsOf(302).at(3).cnp);
}

void TestForumTemaDetailScreen::participantSwitchedByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("deactivatedFirst");
    // A participant reads as a check box: Space turns it, as Return does.
    QTest::newRow("Space switches off") << int(Qt::Key_Space) << false;
    QTest::newRow("Return switches off") << int(Qt::Key_Return) << false;
    QTest::newRow("Space switches on") << int(Qt::Key_Space) << true;
}

void TestForumTemaDetailScreen::participantSwitchedByKey()
{
    QFETCH(int, key);
    QFETCH(bool, deactivatedFirst);
    ScreenFixture f;
    auto owned = openParticipanti(f, temaId(f, kProiect));
    ParticipantiScreen &page = *owned;
    CardListView *list = cardList(&page, QStringLiteral("participantiList"));
    QVERIFY(rowCount(list) > 1);
    if (deactivatedFirst) {
        clickAction(list, 0, ParticipantiModel::kDezactiveaza);
        QVERIFY(f.settle());
        QVERIFY(ScreenFixture::waitLoaded(&page));
        QTRY_VERIFY(!rowData(list, 0, ParticipantiModel::ActivRole).toBool());
    }
    const int before = f.backend().count(kForum, QStringLiteral("participant_control"));
    const QString cnp = page.participanti().at(0).elevCnp;
    QAccessibleInterface *participant = rowAccessible(list, 0);
    QCOMPARE(participant->role(), QAccessible::CheckBox);
    QCOMPARE(bool(participant->state().checked), !deactivatedFirst);
    // The switch tells the keys that turn it.
    const QString words = (deactivatedFirst ? QStringLiteral("Activează ") : QStringLiteral("Dezactivează "))
                          + page.participanti().at(0).elevNume;
    QCOMPARE(actionKeys(list, 0, words), (QStringList{QStringLiteral("Space"), QStringLiteral("Return")}));

    page.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.window()));
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("participant_control")), before + 1);
    const QJsonObject sent = f.backend().last(kForum, QStringLiteral("participant_control")).json();
    QCOMPARE(sent.value(QStringLiteral("actiune")).toString(),
             deactivatedFirst ? QStringLiteral("activeaza") : QStringLiteral("dezactiveaza"));
    QCOMPARE(sent.value(QStringLiteral("cnp_elev")).toString(), cnp);
    QVERIFY(ScreenFixture::waitLoaded(&page));
    QTRY_COMPARE(rowData(list, 0, ParticipantiModel::ActivRole).toBool(), deactivatedFirst);
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(),
             deactivatedFirst ? QStringLiteral("Activ") : QStringLiteral("Dezactivat"));
    QCOMPARE(bool(rowAccessible(list, 0)->state().checked), deactivatedFirst);
}

void TestForumTemaDetailScreen::participantsReadOnly()
{
    ScreenFixture f;
    ParticipantiScreen page(f.context(), temaId(f, kLecturi), 302, f.school->anull(), false);
    page.resize(kPage);
    page.show();
    QVERIFY(ScreenFixture::waitLoaded(&page));
    CardListView *list = cardList(&page, QStringLiteral("participantiList"));
    QVERIFY(rowCount(list) > 0);
    QVERIFY(accessibleActions(list, 0).isEmpty());
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("adaugaParticipantButton")));
    page.comuta(0);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("participant_control")), 0);
}

void TestForumTemaDetailScreen::failuresReadAsEachPlaceSays_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // The server refuses in its own words; a page shows the failure whole
    // ("Exception: " + the words), or bare where it says only what failed.
    QTest::newRow("topic load") << "detail" << "tema_detaliu" << "Exception: Refuzat";
    QTest::newRow("participants load") << "participants" << "participanti_lista" << "Exception: Refuzat";
    QTest::newRow("participant switch") << "switch" << "participant_control" << "Exception: Refuzat";
    QTest::newRow("class pupils") << "pupils" << "elevi_clasa" << "Eroare: Exception: Refuzat";
    QTest::newRow("adding a pupil") << "add" << "participant_adauga" << "Exception: Refuzat";
    QTest::newRow("pin") << "pin" << "tema_control" << "Refuzat";
    QTest::newRow("reply") << "reply" << "raspuns_postare" << "Refuzat";
}

void TestForumTemaDetailScreen::failuresReadAsEachPlaceSays()
{
    QFETCH(QString, place);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    ScreenFixture f;
    const int idTema = temaId(f, kProiect);
    // A pupil who left is offered again.
    for (qsizetype i = 0; i < f.school->forum.participanti.size(); ++i)
        if (f.school->forum.participanti.at(i).value(QStringLiteral("id_tema")).toInt() == idTema
            && f.school->forum.participanti.at(i).value(QStringLiteral("elev_cnp")).toString()
                   == f.school->pupilsOf(302).at(3).cnp)
            f.school->forum.participanti.removeAt(i);
    const FakeReply refused = FakeReply::json(
        QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Refuzat")}}, 500);

    if (place == QLatin1String("detail") || place == QLatin1String("pin") || place == QLatin1String("reply")) {
        if (place == QLatin1String("detail"))
            f.backend().replyOnce(kForum, action, refused);
        auto page = openTema(f, kProiect, false);
        if (place == QLatin1String("detail")) {
            auto *body = page->findChild<LoadStateView *>();
            QTRY_COMPARE(body->state(), LoadStateView::State::Error);
            QCOMPARE(body->errorText(), expected);
            return;
        }
        f.backend().replyOnce(kForum, action, refused);
        if (place == QLatin1String("pin")) {
            page->control(QStringLiteral("pin"));
        } else {
            auto *text = page->findChild<QPlainTextEdit *>(QStringLiteral("raspunsEdit"));
            QVERIFY(text);
            text->setPlainText(QStringLiteral("Salut"));
            page->trimite();
        }
        QCOMPARE(snackText(page.get(), SnackBar::red), expected);
        return;
    }

    if (place == QLatin1String("participants"))
        f.backend().replyOnce(kForum, action, refused);
    ParticipantiScreen page(f.context(), idTema, 302, f.school->anull(), true);
    page.resize(kPage);
    page.show();
    auto *body = page.findChild<LoadStateView *>();
    QVERIFY(body);
    if (place == QLatin1String("participants")) {
        QTRY_COMPARE(body->state(), LoadStateView::State::Error);
        QCOMPARE(body->errorText(), expected);
        return;
    }
    QVERIFY(ScreenFixture::waitLoaded(&page));
    f.backend().replyOnce(kForum, action, refused);
    if (place == QLatin1String("switch")) {
        clickAction(cardList(&page, QStringLiteral("participantiList")), 0, ParticipantiModel::kDezactiveaza);
    } else {
        page.adauga();
        if (place == QLatin1String("add")) {
            auto *dialog = shownDialog<FormDialog>(&page, QStringLiteral("adaugaParticipantDialog"));
            QVERIFY(dialog);
            cardList(dialog, QStringLiteral("eleviOferitiList"))->openRow(0);
        }
    }
    QCOMPARE(snackText(&page, SnackBar::red), expected);
}

QTEST_MAIN(TestForumTemaDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_forum_tema_detail_screen.moc"
