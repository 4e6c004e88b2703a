// The keys of a card list's cards: Space turns a card's switch, Return and
// Space run a card's main button (its switch on a card that has no other
// and does not open) or open it; what the tree says of each key; and the
// screen walk's key check, which finds a card whose keys do nothing.

#include "accessibility_walker.h"
#include "keyboard_on.h"

#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

namespace {

const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");
const QString kMenu = QStringLiteral("menu");
// A "⋮" menu that is all its card carries, marked main.
const QString kMenuMain = QStringLiteral("menuMain");
const QString kUse = QStringLiteral("use");
const QString kDelete = QStringLiteral("delete");
// A card's only button, run by its keys or not: the same words either way.
const QString kPdf = QStringLiteral("pdf");
const QString kPdfMain = QStringLiteral("pdfMain");

// One card: its title, whether it opens, and its buttons by id.
struct Card {
    QString title;
    bool openable = false;
    QStringList buttons;
};

class Cards : public CardItemsModel<Card> {
public:
    using CardItemsModel<Card>::CardItemsModel;
    bool isOpenable(int row) const override { return row >= 0 && row < rowCount() && item(row).openable; }
    QList<CardAction> actions(int row) const override
    {
        QList<CardAction> actions;
        if (row < 0 || row >= rowCount())
            return actions;
        for (const QString &id : item(row).buttons) {
            if (id == kMenu || id == kMenuMain)
                actions << CardAction{.id = id, .name = QStringLiteral("Acțiuni"), .menu = true, .main = id == kMenuMain};
            else if (id == kUse)
                actions << CardAction{.id = id, .name = QStringLiteral("Folosește"), .main = true};
            else if (id == kPdf || id == kPdfMain)
                actions << CardAction{.id = id, .name = QStringLiteral("Deschide PDF"), .main = id == kPdfMain};
            else if (id == kDelete)
                actions << CardAction{.id = id, .name = QStringLiteral("Șterge"), .keys = {QStringLiteral("Delete")},
                                      .keysSay = QStringLiteral("șterge")};
            else
                actions << CardAction{.id = id, .name = id == kOn ? QStringLiteral("Dezactivează") : QStringLiteral("Activează")};
        }
        return actions;
    }

protected:
    QVariant itemData(const Card &card, int, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(card.title) : QVariant();
    }
};

// Cards whose "on" and "off" buttons are a switch.
class SwitchCards : public CardDelegate {
public:
    explicit SwitchCards(QObject *parent) : CardDelegate(CardDelegate::Metrics{}, parent)
    {
        setActionSwitch(kOn, true, Qt::darkGreen);
        setActionSwitch(kOff, false, Qt::darkGreen);
    }

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 56; }
    void paintCard(QPainter *, const QRect &, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

// A window with one card list of cards.
struct CardWindow {
    QWidget window;
    CardListView *list = new CardListView(QStringLiteral("cards"));
    Cards *model = new Cards(list);

    explicit CardWindow(QList<Card> cards)
    {
        auto *layout = new QVBoxLayout(&window);
        list->setAccessibleName(QStringLiteral("Carduri"));
        list->setCards(model, new SwitchCards(list), true);
        model->setItems(std::move(cards));
        layout->addWidget(list);
        window.resize(500, 400);
    }

    QAccessibleInterface *card(int row) { return QAccessible::queryAccessibleInterface(list)->child(row); }
    // The keys the tree reads for the card's action of words.
    QStringList keysOf(int row, const QString &words)
    {
        QAccessibleActionInterface *actions = card(row)->actionInterface();
        for (const QString &name : actions->actionNames())
            if (actions->localizedActionName(name) == words)
                return actions->keyBindingsForAction(name);
        return {};
    }
};

// Cards with plain buttons (no switch).
class CardDelegateStub : public CardDelegate {
public:
    explicit CardDelegateStub(QObject *parent) : CardDelegate(CardDelegate::Metrics{}, parent) {}

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 56; }
    void paintCard(QPainter *, const QRect &, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

// Eats Return and Space on a list, as a list that does not answer them.
class DeafToKeys : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    }
};

} // namespace

class TestCardListKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keys_data();
    void keys();
    void treeReadsTheKeys();
    void walkFindsACardWhoseKeysDoNothing();
    void walkFindsAnOnlyCommandTheKeysDoNotRun_data();
    void walkFindsAnOnlyCommandTheKeysDoNotRun();
};

void TestCardListKeys::initTestCase()
{
    startWidgets(*qApp);
}

void TestCardListKeys::keys_data()
{
    QTest::addColumn<bool>("openable");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("key");
    // What the key emits: "opened", the id of the button it runs, or ""
    // for nothing.
    QTest::addColumn<QString>("runs");
    QTest::newRow("a switch, Space") << false << QStringList{kOn} << int(Qt::Key_Space) << kOn;
    QTest::newRow("a switch, Return") << false << QStringList{kOff} << int(Qt::Key_Return) << kOff;
    QTest::newRow("a switch beside a menu, Space") << false << QStringList{kOn, kMenu} << int(Qt::Key_Space) << kOn;
    QTest::newRow("a switch beside a menu, Return") << false << QStringList{kOn, kMenu} << int(Qt::Key_Return) << kOn;
    QTest::newRow("a main button, Space") << false << QStringList{kUse} << int(Qt::Key_Space) << kUse;
    QTest::newRow("a main button, Return") << false << QStringList{kUse} << int(Qt::Key_Return) << kUse;
    QTest::newRow("a card that opens, with a switch, Return")
        << true << QStringList{kOn} << int(Qt::Key_Return) << QStringLiteral("opened");
    QTest::newRow("a card that opens, with a switch, Space") << true << QStringList{kOn} << int(Qt::Key_Space) << kOn;
    QTest::newRow("a card that opens, Space") << true << QStringList{} << int(Qt::Key_Space) << QStringLiteral("opened");
    QTest::newRow("a button with a key of its own, Return")
        << false << QStringList{kDelete} << int(Qt::Key_Return) << QString();
    QTest::newRow("a menu marked main, Return") << false << QStringList{kMenuMain} << int(Qt::Key_Return) << kMenuMain;
    QTest::newRow("a menu marked main, Space") << false << QStringList{kMenuMain} << int(Qt::Key_Space) << kMenuMain;
    QTest::newRow("a main button beside a deletion, Return")
        << false << QStringList{kUse, kDelete} << int(Qt::Key_Return) << kUse;
}

void TestCardListKeys::keys()
{
    QFETCH(bool, openable);
    QFETCH(QStringList, buttons);
    QFETCH(int, key);
    QFETCH(QString, runs);
    CardWindow w({Card{QStringLiteral("Ana"), openable, buttons}});
    QSignalSpy opened(w.list, &CardListView::opened);
    QSignalSpy triggered(w.list, &CardListView::actionTriggered);
    QVERIFY(testing::showWithKeyboardOn(w.window, w.list, Qt::TabFocusReason));
    w.list->setCurrentIndex(w.model->index(0));
    QTest::keyClick(w.list, Qt::Key(key));
    QStringList emitted;
    if (!opened.isEmpty())
        emitted << QStringLiteral("opened");
    for (const QList<QVariant> &signal : std::as_const(triggered))
        emitted << signal.at(1).toString();
    QCOMPARE(emitted, runs.isEmpty() ? QStringList() : QStringList{runs});
}

// A card with a switch reads as a check box, its switch first among its
// actions and read with Space (and Return where it is the card's main
// button); a main button is read with Return.
void TestCardListKeys::treeReadsTheKeys()
{
    CardWindow w({Card{QStringLiteral("Ana"), false, {kMenu, kOn}}, Card{QStringLiteral("Ion"), true, {kOff}},
                  Card{QStringLiteral("Dan"), false, {kDelete, kUse}}, Card{QStringLiteral("Eva"), false, {kMenuMain}}});
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(w.card(0)->role(), QAccessible::CheckBox);
    QVERIFY(w.card(0)->state().checked);
    QCOMPARE(w.card(0)->actionInterface()->actionNames().first(), QStringLiteral("Dezactivează"));
    QCOMPARE(w.keysOf(0, QStringLiteral("Dezactivează")), (QStringList{QStringLiteral("Space"), QStringLiteral("Return")}));
    QCOMPARE(w.card(1)->role(), QAccessible::CheckBox);
    QVERIFY(!w.card(1)->state().checked);
    QCOMPARE(w.keysOf(1, QStringLiteral("Activează")), QStringList{QStringLiteral("Space")});
    QCOMPARE(w.card(2)->role(), QAccessible::ListItem);
    QCOMPARE(w.card(2)->actionInterface()->actionNames().first(), QStringLiteral("Folosește"));
    QCOMPARE(w.keysOf(2, QStringLiteral("Folosește")), QStringList{QStringLiteral("Return")});
    QCOMPARE(w.keysOf(2, QStringLiteral("Șterge")), QStringList{QStringLiteral("Delete")});
    // A menu marked main opens by Return as well as by the menu's keys.
    QCOMPARE(w.keysOf(3, QStringLiteral("Acțiuni")), (QStringList{QStringLiteral("Return"), QStringLiteral("Shift+F10")}));
    QCOMPARE(w.keysOf(0, QStringLiteral("Acțiuni")), QStringList{QStringLiteral("Shift+F10")});
}

// The walk's key check runs a switch card's keys and its action for real
// and compares what each did: a list deaf to Return and Space is found,
// the list as it is passes.
void TestCardListKeys::walkFindsACardWhoseKeysDoNothing()
{
    for (const bool deaf : {true, false}) {
        CardWindow w({Card{QStringLiteral("Ana"), false, {kOn}}, Card{QStringLiteral("Ion"), false, {kUse}}});
        // What the switch and the main button do: the switch turns (as the
        // server's answer would show it), "Folosește" is told.
        QStringList sent;
        QObject::connect(w.list, &CardListView::actionTriggered, w.list,
                         [&](const QModelIndex &index, const QString &id) {
                             sent << id + QLatin1Char(' ') + index.data().toString();
                             if (id == kOn || id == kOff) {
                                 QList<Card> cards = w.model->items();
                                 cards[index.row()].buttons = {id == kOn ? kOff : kOn};
                                 w.model->setItems(cards);
                             }
                         });
        DeafToKeys filter;
        if (deaf)
            w.list->installEventFilter(&filter);
        QVERIFY(testing::showActive(w.window));
        const testing::KeyWalk walk{[] { QCoreApplication::processEvents(); }, [] {}, [&sent] { return sent; }};
        const QStringList problems = testing::keyProblems(&w.window, walk);
        if (!deaf) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            // Each key and the action were tried on both cards, and the
            // switch is back where it was.
            QCOMPARE(int(sent.count(QStringLiteral("use Ion"))), 3);
            QCOMPARE(w.model->item(0).buttons, QStringList{kOn});
            continue;
        }
        const QString all = problems.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("row \"Ana\": it reads as checkable, yet Space")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("row \"Ion\": Return with the keyboard on it does not run its action \"Folosește\"")),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("row \"Ion\": Space with the keyboard on it does not run")), qPrintable(all));
    }
}

void TestCardListKeys::walkFindsAnOnlyCommandTheKeysDoNotRun_data()
{
    QTest::addColumn<QStringList>("buttons");
    // The one entry of the card's "⋮" menu, or none.
    QTest::addColumn<QString>("entry");
    // What the walk says of each key ("%1": the key), "" when it passes
    // the card.
    QTest::addColumn<QString>("says");
    const QString notRun = QStringLiteral("row \"Ana\": %1 with the keyboard on it does not run its action ");
    QTest::newRow("an only button Return does not run")
        << QStringList{kPdf} << QString() << notRun + QStringLiteral("\"Deschide PDF\"");
    QTest::newRow("an only button marked main") << QStringList{kPdfMain} << QString() << QString();
    QTest::newRow("the only entry of its menu")
        << QStringList{kMenu} << QStringLiteral("Descarcă") << notRun + QStringLiteral("\"Descarcă\"");
    // Which of two the keys should run the tree does not say, yet it says
    // there is something to run: keys that run nothing are found.
    QTest::newRow("two buttons, neither main")
        << QStringList{kPdf, kOff} << QString()
        << QStringLiteral("row \"Ana\": %1 with the keyboard on it runs nothing, yet it announces \"Deschide PDF\", "
                          "\"Activează\"");
    QTest::newRow("two buttons, one main") << QStringList{kPdfMain, kOff} << QString() << QString();
    // A "⋮" menu the screen builds itself, all the card carries.
    QTest::newRow("a menu alone") << QStringList{kMenu} << QString()
                                  << QStringLiteral("row \"Ana\": %1 with the keyboard on it runs nothing, yet it "
                                                    "announces \"Acțiuni\"");
    QTest::newRow("a menu alone marked main") << QStringList{kMenuMain} << QString() << QString();
}

// A card that does not open and announces one command (its only button,
// or the only entry of its menu, reached otherwise only through the menu)
// runs it by Return and Space, and one that announces several runs one of
// them: the walk's key check finds one that does not, and passes one
// whose button is its main one.
void TestCardListKeys::walkFindsAnOnlyCommandTheKeysDoNotRun()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, entry);
    QFETCH(QString, says);
    CardWindow w({Card{QStringLiteral("Ana"), false, buttons}});
    // No switch here: the buttons are plain ones.
    w.list->setCards(w.model, new CardDelegateStub(w.list), true);
    QStringList sent;
    QObject::connect(w.list, &CardListView::actionTriggered, w.list,
                     [&](const QModelIndex &index, const QString &id) {
                         if (id != kMenu)
                             sent << id + QLatin1Char(' ') + index.data().toString();
                     });
    if (!entry.isEmpty())
        w.list->setMenuEntries([&sent, entry](int) {
            return QList<MenuEntry>{MenuEntry{QStringLiteral("descarca"), entry, {}, false, {},
                                              [&sent, entry] { sent << entry; }}};
        });
    QVERIFY(testing::showActive(w.window));
    const testing::KeyWalk walk{[] { QCoreApplication::processEvents(); }, [] {}, [&sent] { return sent; }};
    const QStringList problems = testing::keyProblems(&w.window, walk);
    const QString all = problems.join(QLatin1Char('\n'));
    if (says.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(all));
        return;
    }
    for (const QString &key : {QStringLiteral("Return"), QStringLiteral("Space")})
        QVERIFY2(all.contains(says.arg(key)), qPrintable(all));
}

QTEST_MAIN(TestCardListKeys)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_card_list_keys.moc"
