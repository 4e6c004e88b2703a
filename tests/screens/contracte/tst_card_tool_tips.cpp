// The icon buttons and marks painted on the module's cards tell their words
// under the pointer: a tool-tip event over each button shows the name its
// accessible action reads, and every list shows the words its buttons are
// known by.

#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_school.h"
#include "screen_fixture.h"

#include "screens/contracte/adrese_list_screen.h"
#include "screens/contracte/biblioteca_mea_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/procese_verbale_list_screen.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/contracte/template_library_screen.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSet>
#include <QTest>
#include <QToolTip>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

enum class Page { Contracte, Adrese, ProceseVerbale, Catalog, Gestionare, DocumenteMele, BibliotecaMea, BibliotecaScoli };

std::unique_ptr<QWidget> openPage(ScreenFixture &f, Page kind)
{
    const QSize size(1280, 800);
    switch (kind) {
    case Page::Contracte:
        return f.open<ContracteListScreen>(size);
    case Page::Adrese:
        return f.open<AdreseListScreen>(size);
    case Page::ProceseVerbale:
        return f.open<ProceseVerbaleListScreen>(size);
    case Page::Catalog:
        // The unit already holds a copy of the first template.
        for (DemoContracteUnit &unit : f.school->contracte.units)
            if (unit.account == demo::kSchoolUser && !unit.templateuri.isEmpty())
                unit.templateuri.first().insert(QStringLiteral("template_global_id"),
                                                f.school->contracte.templatesGlobal.first().value(QStringLiteral("id")));
        return f.open<TemplateLibraryScreen>(size);
    case Page::Gestionare:
        return f.open<TemplateAdminScreen>(size);
    case Page::DocumenteMele:
        return f.open<DocumenteMeleScreen>(size);
    case Page::BibliotecaMea:
    case Page::BibliotecaScoli: {
        auto page = f.open<BibliotecaMeaScreen>(size);
        page->setCurrentTab(kind == Page::BibliotecaMea ? BibliotecaMeaScreen::Own : BibliotecaMeaScreen::Shared);
        ScreenFixture::waitLoaded(page.get());
        return page;
    }
    }
    return nullptr;
}

// The text a tool-tip event at pos over view's viewport shows ("" for none).
QString toolTipAt(CardListView *view, const QPoint &pos)
{
    QToolTip::hideText();
    waitUntil([] { return !QToolTip::isVisible(); }, 2000);
    QHelpEvent event(QEvent::ToolTip, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestCardToolTips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void buttonsTellTheirWords_data();
    void buttonsTellTheirWords();
};

void TestCardToolTips::buttonsTellTheirWords_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("words");
    const QString school = demo::kSchoolUser;
    const QString company = demo::kCompanyUser;
    QTest::newRow("contracte") << company << int(Page::Contracte)
                               << QStringList{QStringLiteral("Duplică pe luna următoare"), QStringLiteral("Duplică"),
                                              QStringLiteral("Șterge ciornă")};
    QTest::newRow("adrese") << company << int(Page::Adrese)
                            << QStringList{QStringLiteral("Duplică"), QStringLiteral("Șterge ciornă")};
    QTest::newRow("procese verbale") << company << int(Page::ProceseVerbale)
                                     << QStringList{QStringLiteral("Duplică"), QStringLiteral("Șterge ciornă")};
    QTest::newRow("catalog") << school << int(Page::Catalog)
                             << QStringList{QStringLiteral("Descarcă"),
                                            QStringLiteral("Adaugă în biblioteca mea (editabil)"),
                                            QStringLiteral("Deja în biblioteca ta")};
    QTest::newRow("gestionare catalog") << company << int(Page::Gestionare)
                                        << QStringList{QStringLiteral("Editează"), QStringLiteral("Șterge")};
    QTest::newRow("documentele mele")
        << company << int(Page::DocumenteMele)
        << QStringList{QStringLiteral("SALVAT — click pentru a-l face Nesalvat (poți reedita)"),
                       QStringLiteral("NESALVAT — click pentru a-l SALVA (blochează editări neintenționate)"),
                       QStringLiteral("Editează conținut în Word"), QStringLiteral("Descarcă")};
    QTest::newRow("biblioteca mea") << school << int(Page::BibliotecaMea)
                                    << QStringList{QStringLiteral("Folosește (creează document)"),
                                                   QStringLiteral("Editează în Word"), QStringLiteral("Descarcă")};
    QTest::newRow("bibliotecă școli") << school << int(Page::BibliotecaScoli)
                                      << QStringList{QStringLiteral("Folosește (creează document)"),
                                                     QStringLiteral("Descarcă"),
                                                     QStringLiteral("Clonează în biblioteca mea (pentru editare)")};
}

void TestCardToolTips::buttonsTellTheirWords()
{
    QFETCH(QString, user);
    QFETCH(int, page);
    QFETCH(QStringList, words);
    auto f = contracteSignedIn(user);
    std::unique_ptr<QWidget> shown = openPage(*f, Page(page));
    QVERIFY(shown);
    QSet<QString> seen;
    int buttons = 0;
    for (CardListView *view : shown->findChildren<CardListView *>()) {
        if (!view->isVisibleTo(shown.get()))
            continue;
        for (int row = 0; row < rowCount(view); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            view->scrollTo(index);
            for (const CardAction &action : view->cardModel()->actions(row)) {
                const QRect rect = view->actionRect(row, action.id);
                if (!view->viewport()->rect().contains(rect.center()))
                    continue;
                ++buttons;
                // The same words as the button's accessible action, or
                // its own tool tip where that one speaks to the pointer
                // (the action then says what it does without it).
                const QString tip = action.toolTip.isEmpty() ? action.name : action.toolTip;
                QCOMPARE(toolTipAt(view, rect.center()), tip);
                QVERIFY(accessibleActions(view, row).contains(action.name));
                QVERIFY2(!action.name.contains(QStringLiteral("click"), Qt::CaseInsensitive), qPrintable(action.name));
                seen.insert(tip);
            }
            // A mark drawn after the buttons tells its words too.
            const auto *delegate = qobject_cast<CardDelegate *>(view->itemDelegate());
            QVERIFY(delegate);
            const QRect card = delegate->cardRect(view->visualRect(index));
            const QPoint end(card.right() + 1 - delegate->metrics().trailing - 4, card.center().y());
            if (const QString tip = toolTipAt(view, end); !tip.isEmpty())
                seen.insert(tip);
        }
    }
    QVERIFY(buttons > 0);
    for (const QString &word : std::as_const(words))
        QVERIFY2(seen.contains(word), qPrintable(word + QStringLiteral(" not shown; seen: ")
                                                  + QStringList(seen.values()).join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestCardToolTips)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_card_tool_tips.moc"
