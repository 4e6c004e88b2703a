// Whole tasks done through the accessibility tree alone, as a screen reader
// user does them: every step finds its control from the application's node
// down, reads it through its accessible texts, writes through its value
// and runs its accessible actions; the pointer and the widgets are never
// touched. A contract is created (its client chosen among the suggestions),
// a forum reply is read and edited, a row of a work is filled and saved.

#include "await.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_lucrari.h"
#include "scenario/demo_school.h"
#include "screen_fixture.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "screens/lucrari/lucrare_detail_screen.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

using Match = std::function<bool(QAccessibleInterface *)>;

// The first node under from (the application's node when null), depth
// first, that match accepts; hidden nodes and their children are passed.
QAccessibleInterface *findNode(const Match &match, QAccessibleInterface *from = nullptr, int depth = 0)
{
    QAccessibleInterface *node = from ? from : QAccessible::queryAccessibleInterface(qApp);
    if (!node || depth > 60)
        return nullptr;
    if (node != QAccessible::queryAccessibleInterface(qApp) && node->state().invisible)
        return nullptr;
    if (match(node))
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *found = findNode(match, node->child(i), depth + 1))
            return found;
    return nullptr;
}

QAccessibleInterface *waitNode(const Match &match, QAccessibleInterface *from = nullptr)
{
    QAccessibleInterface *found = nullptr;
    waitUntil([&] { return (found = findNode(match, from)) != nullptr; }, 5000);
    return found;
}

Match named(QAccessible::Role role, const QString &name)
{
    return [role, name](QAccessibleInterface *i) { return i->role() == role && i->text(QAccessible::Name) == name; };
}

Match nameHolds(QAccessible::Role role, const QString &part)
{
    return [role, part](QAccessibleInterface *i) {
        return i->role() == role && i->text(QAccessible::Name).contains(part);
    };
}

// Runs the node's accessible action called (or, localized, named) action;
// the first one when action is empty.
bool act(QAccessibleInterface *node, const QString &action = {})
{
    if (!node || !node->actionInterface())
        return false;
    QAccessibleActionInterface *actions = node->actionInterface();
    for (const QString &name : actions->actionNames()) {
        if (action.isEmpty() || name == action || actions->localizedActionName(name) == action) {
            actions->doAction(name);
            return true;
        }
    }
    return false;
}

// Writes text as a screen reader's "set text" does.
bool write(QAccessibleInterface *node, const QString &text)
{
    if (!node || node->state().readOnly)
        return false;
    node->setText(QAccessible::Value, text);
    return node->text(QAccessible::Value) == text;
}

QString spoken(QAccessibleInterface *node)
{
    return node ? node->text(QAccessible::Name) + QLatin1Char(' ') + node->text(QAccessible::Description) : QString();
}

// In the date picker that shows: goes a month back or forth through the
// arrow named arrow, runs action on the day 20 of the month shown, then
// "Alege". Answers the day as its cell reads it (invalid when a step
// failed).
QDate pickDay(const QString &arrow, const QString &action)
{
    if (!act(waitNode(named(QAccessible::Button, arrow))))
        return {};
    QAccessibleInterface *days = waitNode(named(QAccessible::Table, QStringLiteral("Zilele lunii")));
    QAccessibleInterface *cell = days ? findNode(nameHolds(QAccessible::Cell, QStringLiteral(", 20 ")), days) : nullptr;
    if (!cell)
        return {};
    const QLocale ro(QLocale::Romanian, QLocale::Romania);
    const QDate day = ro.toDate(cell->text(QAccessible::Name), QStringLiteral("dddd, d MMMM yyyy"));
    if (!act(cell, action) || !cell->state().selected)
        return {};
    if (!act(findNode(named(QAccessible::Button, QStringLiteral("Alege")))))
        return {};
    return day;
}

} // namespace

class TestAccessibleTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void createAContract();
    void readAndEditAForumReply();
    void fillAWorkRow();
};

void TestAccessibleTasks::createAContract()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<contracte::ContractFormScreen>(QSize(1280, 800));
    QVERIFY(write(waitNode(named(QAccessible::EditableText, QStringLiteral("Nr. contract"))), QStringLiteral("AT-7/2026")));
    QVERIFY(write(findNode(named(QAccessible::EditableText, QStringLiteral("Titlu contract"))), QStringLiteral("Curățenie")));
    // The client: typed, then chosen among the suggestions that show.
    QAccessibleInterface *client = findNode(named(QAccessible::EditableText, QStringLiteral("Client")));
    QVERIFY(write(client, QStringLiteral("buhu")));
    QAccessibleInterface *suggestions = waitNode(named(QAccessible::List, QStringLiteral("Sugestii")));
    QVERIFY2(suggestions, "the suggestions are not in the tree");
    QAccessibleInterface *buhusi = findNode(nameHolds(QAccessible::ListItem, QStringLiteral("Buhuși")), suggestions);
    QVERIFY(buhusi);
    QVERIFY(act(buhusi));
    QTRY_VERIFY(client->text(QAccessible::Value).contains(QStringLiteral("Buhuși")));
    QTRY_VERIFY(!findNode(named(QAccessible::List, QStringLiteral("Sugestii"))));
    // The dates are read with their captions (a required one's "*" is no
    // word of its name).
    QAccessibleInterface *start = findNode(named(QAccessible::Button, QStringLiteral("Data început")));
    QVERIFY(start);
    QCOMPARE(start->text(QAccessible::Description),
             QLocale(QLocale::Romanian, QLocale::Romania).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy")));
    // The end: a day of the month before, chosen in the picker, is the day
    // written.
    QAccessibleInterface *end = findNode(named(QAccessible::Button, QStringLiteral("Data sfârșit")));
    QVERIFY(act(end));
    const QDate picked = pickDay(QStringLiteral("Luna anterioară"), QAccessibleActionInterface::toggleAction());
    QVERIFY(picked.isValid());
    QTRY_COMPARE(end->text(QAccessible::Description),
                 QLocale(QLocale::Romanian, QLocale::Romania).toString(picked, QStringLiteral("d MMMM yyyy")));

    const int before = f->backend().requestsFor(QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("add")).size();
    QVERIFY(act(findNode(named(QAccessible::Button, QStringLiteral("Creează contractul")))));
    QTRY_COMPARE(f->backend().requestsFor(QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("add")).size(),
                 before + 1);
    const QJsonObject body =
        f->backend().last(QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("add")).json();
    QCOMPARE(body.value(QStringLiteral("numar_contract")).toString(), QStringLiteral("AT-7/2026"));
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Curățenie"));
    QVERIFY(body.value(QStringLiteral("client_id")).toInt() > 0);
    QCOMPARE(body.value(QStringLiteral("data_sfarsit")).toString(), picked.toString(Qt::ISODate));
    QTRY_VERIFY(f->navigator.calls.contains(QStringLiteral("pop")));
}

void TestAccessibleTasks::readAndEditAForumReply()
{
    ScreenFixture f;
    int tema = 0;
    for (const QJsonObject &t : f.school->forum.teme)
        if (t.value(QStringLiteral("titlu")).toString() == QStringLiteral("Proiect: Sistemul solar"))
            tema = t.value(QStringLiteral("id_tema")).toInt();
    auto page = f.open<forum::ForumTemaDetailScreen>(QSize(1280, 800), tema, false);
    f.settle();
    // The own reply: read from its card, edited through its action.
    const auto editable = [](QAccessibleInterface *i) {
        if (i->role() != QAccessible::ListItem || !i->actionInterface())
            return false;
        for (const QString &name : i->actionInterface()->actionNames())
            if (i->actionInterface()->localizedActionName(name) == QStringLiteral("Editează răspunsul"))
                return true;
        return false;
    };
    QAccessibleInterface *reply = waitNode(editable);
    QVERIFY(reply);
    QVERIFY2(spoken(reply).contains(QStringLiteral("Da, echipe de cel mult doi elevi.")), qPrintable(spoken(reply)));
    QVERIFY(act(reply, QStringLiteral("Editează răspunsul")));
    QAccessibleInterface *content = waitNode(named(QAccessible::EditableText, QStringLiteral("Conținut")));
    QVERIFY(content);
    QCOMPARE(content->text(QAccessible::Value), QStringLiteral("Da, echipe de cel mult doi elevi."));
    QVERIFY(write(content, QStringLiteral(" Da, câte doi. ")));
    QVERIFY(act(findNode(named(QAccessible::Button, QStringLiteral("Salvează")))));
    QTRY_COMPARE(f.backend()
                     .last(QStringLiteral("/cataloage/api/forum.php"), QStringLiteral("raspuns_editare"))
                     .json()
                     .value(QStringLiteral("continut"))
                     .toString(),
                 QStringLiteral("Da, câte doi."));
    // The card reads the new text.
    QTRY_VERIFY(findNode([](QAccessibleInterface *i) {
        return i->role() == QAccessible::ListItem && spoken(i).contains(QStringLiteral("Da, câte doi."));
    }));
}

void TestAccessibleTasks::fillAWorkRow()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    ScreenFixture f(options);
    auto screen = std::make_unique<lucrari::LucrareDetailScreen>(f.context(), demo::kLucrareBurse,
                                                                 QStringLiteral("Situația burselor școlare"), false);
    screen->resize(1280, 800);
    screen->show();
    QAccessibleInterface *grid = waitNode(named(QAccessible::Table, QStringLiteral("Tabelul lucrării")));
    QVERIFY(grid);
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    QTRY_VERIFY(table->rowCount() > 0);
    const int row = table->rowCount();
    QVERIFY(act(findNode(named(QAccessible::Button, QStringLiteral("Adaug")))));
    QTRY_COMPARE(table->rowCount(), row + 1);

    // A typed cell: its action opens the editor, a child of the table.
    const auto typeCell = [&](int column, const QString &text) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        QVERIFY(cell);
        QCOMPARE(cell->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
                 QStringLiteral("Editează"));
        QVERIFY(act(cell));
        QAccessibleInterface *editor = waitNode(
            [](QAccessibleInterface *i) { return i->role() == QAccessible::EditableText; }, grid);
        QVERIFY2(editor, "the cell's editor is not in the tree");
        QVERIFY(editor->text(QAccessible::Name).endsWith(QStringLiteral(", rândul %1").arg(row + 1)));
        QVERIFY(write(editor, text));
        QTRY_COMPARE(table->cellAt(row, column)->text(QAccessible::Value), text);
    };
    typeCell(0, QStringLiteral("Zamfir Ioana"));
    typeCell(1, QStringLiteral("6120314046781"));

    // A list cell: its drop-down, then the option in the drop-down's list.
    QVERIFY(act(table->cellAt(row, 2)));
    QAccessibleInterface *combo =
        waitNode([](QAccessibleInterface *i) { return i->role() == QAccessible::ComboBox; }, grid);
    QVERIFY2(combo, "the list cell's drop-down is not in the tree");
    // Named by its column and row, whatever it shows; its description is
    // the option it shows, never the name again.
    QVERIFY2(combo->text(QAccessible::Name).endsWith(QStringLiteral(", rândul %1").arg(row + 1)),
             qPrintable(combo->text(QAccessible::Name)));
    QVERIFY2(!combo->text(QAccessible::Description).contains(QStringLiteral("rândul")),
             qPrintable(combo->text(QAccessible::Description)));
    QVERIFY(act(combo, QAccessibleActionInterface::showMenuAction()) || act(combo, QAccessibleActionInterface::pressAction()));
    QAccessibleInterface *option = waitNode(named(QAccessible::ListItem, QStringLiteral("Performanță")));
    QVERIFY2(option, "the drop-down's list is not in the tree");
    QVERIFY2(findNode(named(QAccessible::ListItem, QStringLiteral("Fără valoare"))), "the empty choice has no name");
    QVERIFY(act(option));
    QTRY_COMPARE(table->cellAt(row, 2)->text(QAccessible::Value), QStringLiteral("Performanță"));

    // A date cell: the picker, its month arrows, "Alege".
    QAccessibleInterface *dateCell = table->cellAt(row, 3);
    QCOMPARE(dateCell->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Alege data"));
    QVERIFY(act(dateCell));
    QAccessibleInterface *next = waitNode(named(QAccessible::Button, QStringLiteral("Luna următoare")));
    QVERIFY2(next, "the month arrows are not in the tree");
    QVERIFY(act(next));
    const QDate picked = pickDay(QStringLiteral("Luna anterioară"), QAccessibleActionInterface::pressAction());
    QCOMPARE(QPair(picked.year(), picked.month()), QPair(QDate::currentDate().year(), QDate::currentDate().month()));
    QTRY_COMPARE(table->cellAt(row, 3)->text(QAccessible::Value), picked.toString(QStringLiteral("dd.MM.yyyy")));

    typeCell(4, QStringLiteral("300"));
    typeCell(5, QStringLiteral("RO49 AAAA 1B31 0075 9384 0000"));
    QVERIFY(act(findNode(named(QAccessible::Button, QStringLiteral("Salvare și Ieșire")))));
    QTRY_VERIFY(f.navigator.calls.contains(QStringLiteral("pop")));
    // What the server keeps.
    screen.reset();
    auto again = std::make_unique<lucrari::LucrareDetailScreen>(f.context(), demo::kLucrareBurse,
                                                                QStringLiteral("Situația burselor școlare"), true);
    again->show();
    QTRY_VERIFY(!again->isLoading());
    lucrari::LucrareTableModel *m = again->model();
    QCOMPARE(m->rowCount(), row + 1);
    QCOMPARE(m->text(row, 0), QStringLiteral("Zamfir Ioana"));
    QCOMPARE(m->text(row, 1), QStringLiteral("6120314046781"));
    QCOMPARE(m->text(row, 2).trimmed(), QStringLiteral("Performanță"));
    QCOMPARE(m->text(row, 3), picked.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(m->text(row, 4), QStringLiteral("300"));
    QCOMPARE(m->text(row, 5), QStringLiteral("RO49 AAAA 1B31 0075 9384 0000"));
}

QTEST_MAIN(TestAccessibleTasks)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_accessible_tasks.moc"
