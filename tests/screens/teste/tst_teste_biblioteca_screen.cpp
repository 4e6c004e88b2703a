// The library tab against the demo back end: states, search, filters,
// deletion and opening the editor.
#include "card_list_probe.h"
#include "drawn_icon.h"
#include "drawn_words.h"
#include "keyboard_on.h"
#include "scenario/demo_school.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/teste/biblioteca_cards.h"
#include "screens/teste/chestionar_detaliu_screen.h"
#include "screens/teste/teste_biblioteca_screen.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::teste::TesteBibliotecaScreen;
using zentrix::teste::Chestionar;
using zentrix::teste::Trimitere;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));

Chestionar chestionar(int id, const QString &disciplina = {})
{
    Chestionar c;
    c.id = id;
    c.disciplina = disciplina;
    return c;
}

Trimitere trimitere(int chestionarId, bool activa, int trimise)
{
    Trimitere t;
    t.chestionarId = chestionarId;
    t.esteActiva = activa;
    t.nrLucrariTrimise = trimise;
    return t;
}

struct Fixture : ScreenFixture {
    std::unique_ptr<TesteBibliotecaScreen> screen;
    CardListView *list = nullptr;

    Fixture()
    {
        context().setNavigator(&navigator);
        screen = open<TesteBibliotecaScreen>(QSize(700, 900));
        list = cardList(screen.get(), QStringLiteral("bibliotecaList"));
    }

    QString count() const { return screen->findChild<QLabel *>(QStringLiteral("countLabel"))->text(); }
    QStringList titles() const { return rowTexts(list); }
    QPushButton *chip(const QString &name, const QString &text = {}) const
    {
        for (QPushButton *b : screen->findChildren<QPushButton *>(name))
            if (!b->property("zombie").toBool() && (text.isEmpty() || b->text() == text) && b->parentWidget()
                && !b->isHidden())
                return b;
        return nullptr;
    }
    void reloadAndWait()
    {
        const int before = backend().count(kScript, QStringLiteral("get_biblioteca"));
        screen->reload();
        QTRY_VERIFY(backend().count(kScript, QStringLiteral("get_biblioteca")) > before);
        QVERIFY(waitLoaded(screen.get()));
    }
};

} // namespace

class TestTesteBibliotecaScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Drawn as the program draws, with its theme.
    void initTestCase() { startWidgets(*qApp); }
    void states_data();
    void states();
    void listsEveryQuestionnaireWithItsState();
    void rowWithoutChapterReadsItsSubject();
    void search_data();
    void search();
    void searchFieldShowsAMagnifier();
    void iconButtonsReadOnThePage();
    void filters();
    void filtersComeBeforeTheListByTab();
    void deleteRefusedAndAccepted();
    void openingTheEditorAndReloadingWhenItCloses();
    void loadFailureOffersRetry();
    void statesReadOnTheirCards_data();
    void statesReadOnTheirCards();
};

void TestTesteBibliotecaScreen::states_data()
{
    QTest::addColumn<QList<Trimitere>>("trimiteri");
    QTest::addColumn<QString>("stare");
    QTest::newRow("no launch") << QList<Trimitere>{trimitere(9, true, 3)} << "nelansat";
    QTest::newRow("inactive without work") << QList<Trimitere>{trimitere(1, false, 0), trimitere(1, false, 0)}
                                           << "fara_raspunsuri";
    QTest::newRow("inactive with work") << QList<Trimitere>{trimitere(1, false, 0), trimitere(1, false, 1)}
                                        << "cu_raspunsuri";
    QTest::newRow("active wins") << QList<Trimitere>{trimitere(1, false, 4), trimitere(1, true, 0)} << "activ";
}

void TestTesteBibliotecaScreen::states()
{
    QFETCH(QList<Trimitere>, trimiteri);
    QFETCH(QString, stare);
    QCOMPARE(teste::stareChestionar(chestionar(1), trimiteri), stare);
}

void TestTesteBibliotecaScreen::listsEveryQuestionnaireWithItsState()
{
    Fixture f;
    QCOMPARE(f.count(), QStringLiteral("4 chestionar(e)"));
    QStringList stari;
    for (int row = 0; row < rowCount(f.list); ++row)
        stari << rowData(f.list, row, teste::BibliotecaListModel::StareRole).toString();
    QCOMPARE(stari.count(QStringLiteral("nelansat")), 1);
    QCOMPARE(stari.count(QStringLiteral("activ")), 2);
    QCOMPARE(stari.count(QStringLiteral("cu_raspunsuri")), 1);
    QCOMPARE(f.screen->disciplineUnice(), (QStringList{QStringLiteral("Informatică și TIC"), QStringLiteral("Matematică")}));
    const QStringList problems = accessibilityProblems(f.screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A questionnaire without a chapter reads its subject alone in the tree,
// never a dangling " - ".
void TestTesteBibliotecaScreen::rowWithoutChapterReadsItsSubject()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    QString title;
    for (QJsonObject &row : f.school->teste.chestionare)
        if (row.value(QStringLiteral("disciplina")).toString() == QStringLiteral("Matematică") && title.isEmpty()) {
            row.insert(QStringLiteral("capitol"), QString());
            title = row.value(QStringLiteral("titlu")).toString();
        }
    QVERIFY(!title.isEmpty());
    auto screen = f.open<TesteBibliotecaScreen>(QSize(700, 900));
    CardListView *list = cardList(screen.get(), QStringLiteral("bibliotecaList"));
    QTRY_VERIFY(rowTexts(list).contains(title));
    QAccessibleInterface *row = rowAccessible(list, int(rowTexts(list).indexOf(title)));
    QVERIFY(row);
    const QString described = row->text(QAccessible::Description);
    QVERIFY2(described.startsWith(QStringLiteral("Matematică. ")) && !described.contains(QStringLiteral(" - ")),
             qPrintable(described));
}

void TestTesteBibliotecaScreen::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");
    QTest::newRow("capitals") << "MATE" << 3;
    QTest::newRow("no diacritic folding") << "informatica" << 0;
    QTest::newRow("with diacritics") << "informatică" << 1;
    QTest::newRow("only spaces") << "   " << 4;
    QTest::newRow("chapter") << "ecuații" << 1;
    QTest::newRow("description") << "adunarea" << 1;
    QTest::newRow("nothing") << "zzz" << 0;
}

void TestTesteBibliotecaScreen::search()
{
    QFETCH(QString, text);
    QFETCH(int, shown);
    Fixture f;
    f.screen->findChild<QLineEdit *>(QStringLiteral("cautareEdit"))->setText(text);
    QCOMPARE(rowCount(f.list), shown);
    QCOMPARE(f.count(), QStringLiteral("%1 chestionar(e)").arg(shown));
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("emptyLabel"))->isVisible(), shown == 0);
}

// The search field is marked as one: a grey magnifier in front of its text
// (the filter's funnel belongs to the button beside it), the text starting
// after it.
void TestTesteBibliotecaScreen::searchFieldShowsAMagnifier()
{
    Fixture f;
    auto *field = f.screen->findChild<QLineEdit *>(QStringLiteral("cautareEdit"));
    QVERIFY(field && field->isVisible());
    QVERIFY(fieldShowsSearchIcon(field));
    QCOMPARE(field->findChildren<QLabel *>(QStringLiteral("fieldDecoration")).size(), 1);
    QLabel *picture = field->findChild<QLabel *>(QStringLiteral("fieldDecoration"));
    QVERIFY(field->textMargins().left() >= picture->geometry().right());
    // A picture only: nothing for the keyboard or a screen reader to stop at.
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    saveScreenshot(f.screen.get(), QStringLiteral("teste_biblioteca_cautare"));
}

// "Filtre" and "Reincarca" draw their signs on the page, without a
// button face of their own, so the signs read (3:1 for a mark), the
// filters folded or open.
void TestTesteBibliotecaScreen::iconButtonsReadOnThePage()
{
    Fixture f;
    auto *filtre = f.screen->findChild<QToolButton *>(QStringLiteral("filtreButton"));
    auto *reincarca = f.screen->findChild<QToolButton *>(QStringLiteral("reincarcaButton"));
    QVERIFY(filtre && reincarca);
    for (int open = 0; open < 2; ++open) {
        for (QToolButton *button : {filtre, reincarca}) {
            // Inside the button's edge, where its sign stands.
            const QImage drawn = button->grab(button->rect().adjusted(4, 4, -4, -4))
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const double ratio = drawnContrast(drawn);
            QVERIFY2(ratio >= 3.0, qPrintable(button->objectName() + QStringLiteral(" %1").arg(ratio)));
        }
        filtre->click();
    }
}

void TestTesteBibliotecaScreen::filters()
{
    Fixture f;
    f.screen->findChild<QToolButton *>(QStringLiteral("filtreButton"))->click();
    QVERIFY(f.screen->findChild<QWidget *>(QStringLiteral("filtrePanel"))->isVisible());
    f.chip(QStringLiteral("disciplinaChip"), QStringLiteral("Informatică și TIC"))->click();
    QCOMPARE(rowCount(f.list), 1);
    // The same chip again clears the filter.
    f.chip(QStringLiteral("disciplinaChip"), QStringLiteral("Informatică și TIC"))->click();
    QCOMPARE(rowCount(f.list), 4);
    QVERIFY(f.chip(QStringLiteral("disciplinaToate"))->isChecked());

    f.chip(QStringLiteral("stare_activ"))->click();
    QCOMPARE(rowCount(f.list), 2);
    f.chip(QStringLiteral("disciplinaChip"), QStringLiteral("Matematică"))->click();
    QCOMPARE(rowCount(f.list), 2);
    f.chip(QStringLiteral("stare_nelansat"))->click();
    QCOMPARE(rowCount(f.list), 0);
    QCOMPARE(f.count(), QStringLiteral("0 chestionar(e)"));
    f.chip(QStringLiteral("stareToate"))->click();
    QCOMPARE(rowCount(f.list), 3);

    // A subject filter survives a reload that no longer has the subject.
    f.school->teste.chestionare.removeIf([](const QJsonObject &c) {
        return c.value(QStringLiteral("disciplina")).toString() == QStringLiteral("Matematică")
            && c.value(QStringLiteral("titlu")).toString().startsWith(QStringLiteral("Satisfac"));
    });
    f.reloadAndWait();
    QCOMPARE(rowCount(f.list), 2);
}

// The filter rows stand above the list: Tab goes through them before the
// list, each row one stop on its chosen chip, also once a choice was made
// by the keyboard; the arrows choose in a row as they move.
void TestTesteBibliotecaScreen::filtersComeBeforeTheListByTab()
{
    Fixture f;
    auto *filtre = f.screen->findChild<QToolButton *>(QStringLiteral("filtreButton"));
    QVERIFY(showWithKeyboardOn(*f.screen, filtre, Qt::TabFocusReason));
    QTest::keyClick(filtre, Qt::Key_Space);
    QTRY_VERIFY(f.screen->findChild<QWidget *>(QStringLiteral("filtrePanel"))->isVisible());
    const auto chipsBeforeTheList = [&] {
        QStringList chips;
        filtre->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *at = QApplication::focusWidget();
            if (!at || at == f.list)
                return chips;
            if (qobject_cast<QPushButton *>(at))
                chips << static_cast<QPushButton *>(at)->text();
        }
        return QStringList{QStringLiteral("<the list never reached>")};
    };
    QCOMPARE(chipsBeforeTheList(), (QStringList{QStringLiteral("Toate"), QStringLiteral("Toate starile")}));
    // Chosen by the keyboard.
    QPushButton *activ = f.chip(QStringLiteral("stare_activ"));
    activ->setFocus(Qt::TabFocusReason);
    QTest::keyClick(activ, Qt::Key_Space);
    QTRY_COMPARE(rowCount(f.list), 2);
    QCOMPARE(chipsBeforeTheList(), (QStringList{QStringLiteral("Toate"), f.chip(QStringLiteral("stare_activ"))->text()}));

    // An arrow on the chosen chip chooses the next one, the keyboard on it.
    activ = f.chip(QStringLiteral("stare_activ"));
    activ->setFocus(Qt::TabFocusReason);
    QTest::keyClick(activ, Qt::Key_Right);
    QPushButton *cuRaspunsuri = f.chip(QStringLiteral("stare_") + teste::stare::kCuRaspunsuri);
    QTRY_COMPARE(QApplication::focusWidget(), cuRaspunsuri);
    QVERIFY(cuRaspunsuri->isChecked());
    QVERIFY(!activ->isChecked());
    QTRY_VERIFY(rowCount(f.list) != 2);
    for (int row = 0; row < rowCount(f.list); ++row)
        QCOMPARE(rowData(f.list, row, teste::BibliotecaListModel::StareRole).toString(), teste::stare::kCuRaspunsuri);
}

void TestTesteBibliotecaScreen::deleteRefusedAndAccepted()
{
    Fixture f;
    const auto rowTitled = [&f](const QString &prefix) {
        const QStringList titles = f.titles();
        for (int i = 0; i < titles.size(); ++i)
            if (titles.at(i).startsWith(prefix))
                return i;
        return -1;
    };
    f.list->triggerAction(rowTitled(QStringLiteral("Test fracții")), teste::BibliotecaListModel::kMenu);
    QMenu *menu = shownMenu(f.screen.get(), QStringLiteral("chestionarMenu"));
    QVERIFY(menu);
    menuAction(menu, QStringLiteral("deleteAction"))->trigger();
    menu->close();
    auto *confirm = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("deleteChestionarDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->questionLabel()->text(), QStringLiteral("Sigur doriti sa stergeti \"Test fracții — clasa a V-a\"?"));
    confirm->confirmButton()->click();
    QTRY_VERIFY(SnackBar::current(f.screen.get()));
    QCOMPARE(SnackBar::current(f.screen.get())->text(),
             QStringLiteral("Eroare: Exception: Chestionarul a fost lansat și nu poate fi șters"));
    QCOMPARE(rowCount(f.list), 4);

    f.list->triggerAction(rowTitled(QStringLiteral("Algoritmi")), teste::BibliotecaListModel::kMenu);
    menu = shownMenu(f.screen.get(), QStringLiteral("chestionarMenu"));
    menuAction(menu, QStringLiteral("deleteAction"))->trigger();
    menu->close();
    confirm = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("deleteChestionarDialog"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(rowCount(f.list), 3);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("delete_chestionar")), 2);
}

void TestTesteBibliotecaScreen::openingTheEditorAndReloadingWhenItCloses()
{
    Fixture f;
    const int loads = f.backend().count(kScript, QStringLiteral("get_biblioteca"));
    f.list->openRow(0);
    auto *editor = f.navigator.top<teste::ChestionarDetaliuScreen>();
    QVERIFY(editor);
    QCOMPARE(editor->chestionarId(), f.screen->filtrate().first().id);
    f.navigator.pop();
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("get_biblioteca")), loads + 1);
}

void TestTesteBibliotecaScreen::loadFailureOffersRetry()
{
    Fixture f;
    f.backend().replyOnce(kScript, QStringLiteral("get_trimiteri"), FakeReply::json(QJsonObject(), 500));
    f.screen->reload();
    auto *state = f.screen->findChild<LoadStateView *>();
    QTRY_COMPARE(state->state(), LoadStateView::State::Error);
    QCOMPARE(state->errorText(), QStringLiteral("Eroare: Exception: Eroare server (500)"));
    QCOMPARE(state->findChild<QPushButton *>(QStringLiteral("retryButton"))->text(), QStringLiteral("Reincearca"));
    emit state->retryRequested();
    QTRY_COMPARE(state->state(), LoadStateView::State::Content);
}

void TestTesteBibliotecaScreen::statesReadOnTheirCards_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("words");
    QTest::newRow("not launched, grey on grey") << QStringLiteral("○") << QStringLiteral("NELANSAT");
    QTest::newRow("active, green on green") << QStringLiteral("●") << QStringLiteral("ACTIV");
    QTest::newRow("with answers, dark green on green") << QStringLiteral("●") << QStringLiteral("CU RASPUNSURI");
}

// A card's state reads on the card's tint as drawn: its words at 4.5:1,
// its mark (a circle, drawn apart from the words) at 3:1.
void TestTesteBibliotecaScreen::statesReadOnTheirCards()
{
    QFETCH(QString, mark);
    QFETCH(QString, words);
    Fixture f;
    QWidget *cards = f.list->viewport();
    QRect where;
    const double wordsRead = drawnWordContrast(cards, words, &where);
    QVERIFY2(where.isValid(), qPrintable(words + QStringLiteral(" is not drawn")));
    QVERIFY2(wordsRead >= 4.5, qPrintable(QStringLiteral("%1 at %2:1").arg(words).arg(wordsRead, 0, 'f', 2)));
    // The mark drawn on the same line, just before the words.
    const WordPlaces places(cards);
    std::optional<QRect> markBox;
    for (const WordPlaces::Word &w : places.words()) {
        const QRect box = w.box.toAlignedRect();
        if (w.text.contains(mark) && qAbs(box.center().y() - where.center().y()) < 6 && box.left() < where.left()
            && where.left() - box.left() < 40)
            markBox = box;
    }
    QVERIFY2(markBox, qPrintable(mark + QStringLiteral(" is not drawn before ") + words));
    const double markRead = drawnContrast(cards->grab(markBox->adjusted(-1, -1, 1, 1)).toImage());
    QVERIFY2(markRead >= 3.0, qPrintable(QStringLiteral("%1 at %2:1").arg(mark).arg(markRead, 0, 'f', 2)));
}

QTEST_MAIN(TestTesteBibliotecaScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_biblioteca_screen.moc"
