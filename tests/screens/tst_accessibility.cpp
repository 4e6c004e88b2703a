// Every screen's controls, walked through the accessibility tree: whatever
// a user can click or fill has a name, a role and an action.

#include "accessibility_walker.h"
#include "screen_reader.h"
#include "await.h"
#include "card_list_probe.h"
#include "recording_navigator.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "test_env.h"

#include "route_table.h"
#include "router.h"

#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "screens/cadre/all_grades_dialog.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/cadre/home_cadre_screen.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "screens/teste/biblioteca_cards.h"
#include "screens/teste/creare_lansare_screen.h"
#include "screens/teste/intrebare_ai_cards.h"
#include "screens/teste/teste_biblioteca_screen.h"
#include "screens/teste/teste_creare_screen.h"
#include "screens/teste/teste_lansare_screen.h"
#include "screens/contracte/contracte_pages.h"
#include "screens/elev/home_elev_screen.h"
#include "screens/fm/fm_sectiuni_model.h"
#include "screens/fm/foaie_matricola_editor_screen.h"
#include "screens/fm/foi_matricole_lista_screen.h"
#include "screens/fm/foi_matricole_rows.h"
#include "screens/fm/template_manager_screen.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "screens/portofoliu/portofoliu_document_wizard_dynamic.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "screens/secretariat/portofoliu_elev_detalii_screen.h"
#include "screens/secretariat/secretariat_documente_screen.h"
#include "services/fm/fm_lista.h"
#include "services/teste/chestionare_api_service.h"
#include "screens/login/login_screen.h"
#include "screens/update/update_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::login;
using namespace zentrix::update;

namespace {

#define CHECK_ACCESSIBLE(widget)                                                                                   \
    do {                                                                                                           \
        const QStringList problems_ = accessibilityProblems(widget);                                              \
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join(QLatin1Char('\n'))));                             \
    } while (false)

bool loaded(QWidget *screen)
{
    auto *view = screen->findChild<LoadStateView *>();
    return view && waitUntil([view] { return view->state() != LoadStateView::State::Loading; });
}

// The newest dialog named name that shows over parent.
QDialog *shown(QWidget *parent, const QString &name)
{
    QDialog *found = nullptr;
    waitUntil([&] {
        for (QDialog *dialog : parent->findChildren<QDialog *>(name))
            if (dialog->isVisible())
                found = dialog;
        return found != nullptr;
    });
    return found;
}

// The text of the label assistive technology reads for w (its buddy).
QString labelOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    for (const auto &relation : iface->relations(QAccessible::Label))
        return relation.first->text(QAccessible::Name);
    return QString();
}

// A signed-in teacher against the demo back end.
struct Teacher {
    TestEnv env;
    RecordingNavigator navigator;

    Teacher()
    {
        installDemoScenario(env.backend());
        env.context().setNavigator(&navigator);
        QVERIFY(await(env.context().auth().loginDirect(demo::kTeacherCnp, demo::kPassword, QStringLiteral("bc"),
                                                       UserType::cadre)));
    }
};



// Runs the accessible action name of iface (press when name is empty:
// the first action).
void act(QAccessibleInterface *iface, const QString &name = {})
{
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY2(actions && !actions->actionNames().isEmpty(), qPrintable(iface->text(QAccessible::Name)));
    const QString chosen = name.isEmpty() ? actions->actionNames().first() : name;
    QVERIFY2(actions->actionNames().contains(chosen), qPrintable(actions->actionNames().join(QLatin1Char(','))));
    actions->doAction(chosen);
}

// The accessible cell of a plain item view at row and column.
QAccessibleInterface *cellOf(QAbstractItemView *view, int row, int column = 0)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    return iface && iface->tableInterface() ? iface->tableInterface()->cellAt(row, column) : nullptr;
}

// The accessible card of a card list.
QAccessibleInterface *cardOf(CardListView *view, int row)
{
    return view ? QAccessible::queryAccessibleInterface(view)->child(row) : nullptr;
}

// A chip or mode button driven by its accessible action; what it should do.
struct ToggleRow {
    std::function<std::unique_ptr<QWidget>(ScreenFixture &)> open;
    QString control;
    std::function<bool(QWidget *)> done;
    // A button that shows the control first (none: it shows).
    QString reveal = {};
};

template <typename Page>
std::function<std::unique_ptr<QWidget>(ScreenFixture &)> page(QSize size)
{
    return [size](ScreenFixture &f) -> std::unique_ptr<QWidget> { return f.open<Page>(size); };
}

ScreenFixture::Options accountOf(std::optional<UserType> account)
{
    ScreenFixture::Options o;
    o.account = account;
    return o;
}

QMap<QString, ToggleRow> toggleRows()
{
    using namespace zentrix::teste;
    const auto allRows = [](CardListView *list, const std::function<bool(const QModelIndex &)> &test) {
        if (!list || list->model()->rowCount() == 0)
            return false;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            if (!test(list->model()->index(i, 0)))
                return false;
        return true;
    };
    return QMap<QString, ToggleRow>{
        {QStringLiteral("record sheets: level chip"),
         {page<fm::FoiMatricoleListaScreen>(QSize(1100, 800)), QStringLiteral("nivel_primar"),
          [](QWidget *w) { return static_cast<fm::FoiMatricoleListaScreen *>(w)->state().nivel == fm::NivelFM::primar; }}},
        {QStringLiteral("record sheets: type chip"),
         {page<fm::FoiMatricoleListaScreen>(QSize(1100, 800)), QStringLiteral("tip_2"),
          [](QWidget *w) {
              return static_cast<fm::FoiMatricoleListaScreen *>(w)->state().tipFiltru == fm::kTipAdeverinta;
          }}},
        {QStringLiteral("templates: level chip"),
         {page<fm::TemplateManagerScreen>(QSize(1000, 800)), QStringLiteral("filter_lic"),
          [](QWidget *w) { return static_cast<fm::TemplateManagerScreen *>(w)->filter() == fm::NivelFM::lic; }}},
        {QStringLiteral("questionnaire: AI mode"),
         {page<TesteCreareScreen>(QSize(700, 900)), QStringLiteral("modAi"),
          [](QWidget *w) { return static_cast<TesteCreareScreen *>(w)->modAi(); }}},
        {QStringLiteral("questionnaire: survey type"),
         {page<TesteCreareScreen>(QSize(700, 900)), QStringLiteral("tipSatisfactie"),
          [](QWidget *w) { return static_cast<TesteCreareScreen *>(w)->tipChestionar() == teste::kSatisfactie; }}},
        {QStringLiteral("launches: active chip"),
         {page<TesteLansareScreen>(QSize(800, 900)), QStringLiteral("filtru_active"),
          [allRows](QWidget *w) {
              return allRows(cardList(w, QStringLiteral("lansariList")),
                             [](const QModelIndex &i) { return i.data(Qt::UserRole).toBool(); });
          }}},
        {QStringLiteral("library: state chip"),
         {page<TesteBibliotecaScreen>(QSize(700, 900)), QStringLiteral("stare_") + stare::kActiv,
          [allRows](QWidget *w) {
              return allRows(cardList(w, QStringLiteral("bibliotecaList")), [](const QModelIndex &i) {
                  return i.data(BibliotecaListModel::StareRole).toString() == stare::kActiv;
              });
          },
          QStringLiteral("filtreButton")}},
    };
}

// One walk over the program's screens as assistive technology sees them:
// the demo back end, an account of the demo school signed in, the
// program's own router as the navigator (so pages push as they do in the
// window), and every problem found, prefixed with where it was found.
class Walk {
public:
    explicit Walk(std::optional<UserType> account, const QString &login = {})
        : m_fixture(options(account, login)), m_router(m_fixture.context(), appRoutes())
    {
        m_router.setHeldPages(heldPages());
        m_fixture.context().setNavigator(&m_router);
        // The school's pages work on the school year chosen at start.
        if (account == UserType::zentrix3)
            await(m_fixture.context().anScolar().load());
        m_router.view()->resize(1280, 800);
        m_router.view()->show();
    }
    ~Walk() { m_fixture.context().setNavigator(nullptr); }

    ScreenFixture &fixture() { return m_fixture; }
    QWidget *page() const { return m_router.currentPage(); }
    const QStringList &problems() const { return m_problems; }

    // Opens a route and walks the page it shows.
    void go(const QString &location)
    {
        m_router.go(location);
        settle();
        check(page(), location);
    }

    // Walks w (with every tab of its tab widgets) as where.
    void check(QWidget *w, const QString &where)
    {
        if (!w) {
            m_problems << where + QStringLiteral(": nothing shows");
            return;
        }
        for (const QString &problem : accessibilityProblems(w))
            m_problems << where + QStringLiteral(": ") + problem;
        // Every text shown reads against what it is drawn on.
        for (const QString &problem : textContrastProblems(w))
            m_problems << where + QStringLiteral(": ") + problem;
        // Every checkable button does through the tree what a click does.
        for (const QString &problem : toggleProblems(w, [this] { settle(); }))
            m_problems << where + QStringLiteral(": ") + problem;
        // Every control's keys do what the tree says of it.
        for (const QString &problem : timedKeyProblems(w))
            m_problems << where + QStringLiteral(": ") + problem;
        for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
            if (!tabs->isVisibleTo(w))
                continue;
            // With the keyboard on the bar: the bar and its tab report the
            // focus, the tab widget around them does not.
            if (QPointer<QWidget> before = QApplication::focusWidget(); tabs->isVisible()) {
                tabs->window()->activateWindow();
                tabs->tabBar()->setFocus(Qt::TabFocusReason);
                if (!waitUntil([&] { return tabs->tabBar()->hasFocus(); }))
                    m_problems << where + QStringLiteral(": its tab bar does not take the keyboard");
                for (const QString &problem : treeProblems(tabs))
                    m_problems << where + QStringLiteral(" › its tab bar with the keyboard: ") + problem;
                if (before)
                    before->setFocus(Qt::OtherFocusReason);
            }
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == shown || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                settle();
                for (const QString &problem : accessibilityProblems(tabs->widget(i)))
                    m_problems << where + QStringLiteral(" › ") + tabs->tabText(i) + QStringLiteral(": ") + problem;
                for (const QString &problem : textContrastProblems(tabs->widget(i)))
                    m_problems << where + QStringLiteral(" › ") + tabs->tabText(i) + QStringLiteral(": ") + problem;
                for (const QString &problem : toggleProblems(tabs->widget(i), [this] { settle(); }))
                    m_problems << where + QStringLiteral(" › ") + tabs->tabText(i) + QStringLiteral(": ") + problem;
                for (const QString &problem : timedKeyProblems(tabs->widget(i)))
                    m_problems << where + QStringLiteral(" › ") + tabs->tabText(i) + QStringLiteral(": ") + problem;
            }
            tabs->setCurrentIndex(shown);
        }
    }

    // Presses the control named name on the page through its accessible
    // action (press, or toggle for a checkable one); false when none shows.
    bool press(const QString &name, QWidget *in = nullptr)
    {
        QWidget *scope = in ? in : page();
        QWidget *control = scope ? visibleChild(scope, name) : nullptr;
        if (!control) {
            m_problems << QStringLiteral("no control named ") + name;
            return false;
        }
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
        if (!actions || actions->actionNames().isEmpty()) {
            m_problems << name + QStringLiteral(": no action");
            return false;
        }
        const QStringList names = actions->actionNames();
        actions->doAction(names.contains(QAccessibleActionInterface::pressAction())
                              ? QAccessibleActionInterface::pressAction()
                              : names.first());
        // A button's press is an animated click: it clicks when it comes up.
        if (QPointer<QAbstractButton> button = qobject_cast<QAbstractButton *>(control))
            waitUntil([&] { return !button || !button->isDown(); });
        settle();
        return true;
    }

    // Opens row of the card list named list through its accessible action.
    bool openRow(const QString &list, int row = 0)
    {
        CardListView *view = page() ? cardList(page(), list) : nullptr;
        if (!view || !waitUntil([&] { return view->model() && view->model()->rowCount() > row; })) {
            m_problems << list + QStringLiteral(": no row %1").arg(row);
            return false;
        }
        QAccessibleInterface *card = QAccessible::queryAccessibleInterface(view)->child(row);
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        return true;
    }

    // Walks the dialog named name that shows over the page, then closes it.
    void dialog(const QString &name, const QString &where)
    {
        QDialog *shown = page() ? shownDialog(page(), name) : nullptr;
        if (!shown) {
            m_problems << where + QStringLiteral(": dialog ") + name + QStringLiteral(" did not show");
            return;
        }
        settle();
        if (const QString problem = openingFocusProblem(shown); !problem.isEmpty())
            m_problems << where + QStringLiteral(": ") + problem;
        check(shown, where);
        shown->reject();
        settle();
    }

    // Walks the page pushed over the current one (and what inner shows on
    // it), then goes back.
    void pushed(int depthBefore, const QString &where, const std::function<void(Walk &)> &inner = {})
    {
        if (m_router.depth() <= depthBefore) {
            m_problems << where + QStringLiteral(": no page was pushed");
            return;
        }
        check(page(), where);
        if (inner)
            inner(*this);
        while (m_router.depth() > depthBefore)
            m_router.pop();
        settle();
    }
    int depth() const { return m_router.depth(); }
    // Goes back to the page at depth.
    void backTo(int depth)
    {
        while (m_router.depth() > depth)
            m_router.pop();
        settle();
    }
    void note(const QString &problem) { m_problems << problem; }

    // Runs open (which shows a pop-up: a menu, a list of suggestions; it
    // may wait inside the menu until it closes), checks the pop-up as
    // where while it shows, then chooses its entry whose name starts with
    // entry through that entry's accessible action, or closes it when
    // entry is empty. False when no pop-up showed.
    // keys, when given, acts on the pop-up once it shows, before it is
    // checked (the arrows a user moves in a menu with).
    bool popup(const std::function<void()> &open, const QString &where, const QString &entry = {},
               const std::function<void(QWidget *)> &keys = {})
    {
        bool seen = false;
        QTimer watch;
        watch.setInterval(20);
        int ticks = 0;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            QWidget *shown = shownPopup();
            if (!shown) {
                if (++ticks > 150)
                    watch.stop();
                return;
            }
            watch.stop();
            seen = true;
            if (keys)
                keys(shown);
            for (const QString &problem : popupProblems(shown))
                m_problems << where + QStringLiteral(": ") + problem;
            if (!chooseEntry(shown, entry))
                shown->close();
        });
        watch.start();
        open();
        waitUntil([&] { return seen || !watch.isActive(); }, 4000);
        watch.stop();
        if (!seen)
            m_problems << where + QStringLiteral(": no pop-up showed");
        settle();
        return seen;
    }

    // Chooses the entry of a shown pop-up whose name starts with entry
    // through its accessible action (as a screen reader would).
    bool chooseEntry(QWidget *shown, const QString &entry)
    {
        if (entry.isEmpty())
            return false;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        QList<QAccessibleInterface *> entries;
        if (QAccessibleTableInterface *table = iface->tableInterface()) {
            for (int row = 0; row < table->rowCount(); ++row)
                entries << table->cellAt(row, 0);
        } else {
            for (int i = 0; i < iface->childCount(); ++i)
                entries << iface->child(i);
        }
        for (QAccessibleInterface *candidate : std::as_const(entries)) {
            if (!candidate || !candidate->text(QAccessible::Name).startsWith(entry) || !candidate->actionInterface())
                continue;
            const QStringList names = candidate->actionInterface()->actionNames();
            if (names.isEmpty())
                continue;
            // Chosen once the pop-up's own event handling is over.
            QTimer::singleShot(0, [actions = candidate->actionInterface(), name = names.first(),
                                   alive = QPointer<QWidget>(shown)] {
                if (alive)
                    actions->doAction(name);
            });
            return true;
        }
        m_problems << describePopup(shown) + QStringLiteral(": no entry ") + entry;
        return false;
    }

    static QString describePopup(QWidget *shown)
    {
        return QString::fromLatin1(shown->metaObject()->className()) + QLatin1Char('#') + shown->objectName();
    }

    void settle()
    {
        if (QWidget *p = page())
            ScreenFixture::waitLoaded(p);
        m_fixture.settle();
        QCoreApplication::processEvents();
    }

    // keyProblems, its time counted (keyMs).
    QStringList timedKeyProblems(QWidget *w)
    {
        QElapsedTimer clock;
        clock.start();
        const QStringList problems = keyProblems(w, keyWalk());
        m_keyMs += clock.elapsed();
        return problems;
    }
    // The time the key check took so far.
    qint64 keyMs() const { return m_keyMs; }

    // What the key check needs of the walk: the page a key left is popped
    // back to, and the back end's requests and the platform's calls are
    // what a key or an action sent.
    KeyWalk keyWalk()
    {
        return KeyWalk{[this] { settle(); },
                       [this, depth = m_router.depth()] {
                           while (m_router.depth() > depth)
                               m_router.pop();
                       },
                       [this] {
                           QStringList sent;
                           for (const RecordedRequest &r : m_fixture.backend().requests())
                               sent << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path + QLatin1Char(' ')
                                           + r.action() + QLatin1Char(' ') + QString::fromUtf8(r.body);
                           for (const QString &call : std::as_const(m_fixture.env.platform().calls))
                               sent << QStringLiteral("platform ") + call;
                           return sent;
                       }};
    }

private:
    static ScreenFixture::Options options(std::optional<UserType> account, const QString &login)
    {
        ScreenFixture::Options o;
        o.account = account;
        o.login = login;
        return o;
    }

    ScreenFixture m_fixture;
    Router m_router;
    QStringList m_problems;
    qint64 m_keyMs = 0;
};

// A row of the walk: a route (every route of the table has one), who is
// signed in, the location opened, and the inner pages, tabs and dialogs
// reached from it.
struct ScreenRow {
    QString route;
    std::optional<UserType> account;
    std::function<QString(ScreenFixture &)> location;
    std::function<void(Walk &)> inner;
    // The demo user signed in when not the account's usual one.
    QString login = {};
};

QString at(const char *location)
{
    return QString::fromUtf8(location);
}

std::function<QString(ScreenFixture &)> fixed(const char *location)
{
    return [location](ScreenFixture &) { return at(location); };
}

// Runs the button actionId of the first card of the list named list that
// carries one, through the card's accessible action.
bool contracteCardAction(Walk &w, const QString &list, const QString &actionId)
{
    CardListView *view = w.page() ? cardList(w.page(), list) : nullptr;
    if (!view || !waitUntil([&] { return view->model() && view->model()->rowCount() > 0; })) {
        w.note(list + QStringLiteral(": no row"));
        return false;
    }
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QAccessibleInterface *card = QAccessible::queryAccessibleInterface(view)->child(row);
        // The card's button of that id, run by its accessible name.
        QString name;
        for (const CardAction &action : view->cardModel()->actions(row))
            if (action.id == actionId)
                name = action.name;
        if (card && card->actionInterface() && !name.isEmpty() && card->actionInterface()->actionNames().contains(name)) {
            card->actionInterface()->doAction(name);
            w.settle();
            return true;
        }
    }
    w.note(list + QStringLiteral(": no card with ") + actionId);
    return false;
}

// The duplicate dialog and the delete question of a record list.
void walkRecordList(Walk &w, const QString &where, const QString &prefix, const QString &duplicateDialog)
{
    if (contracteCardAction(w, prefix + QStringLiteral("List"), QStringLiteral("duplicate")))
        w.dialog(duplicateDialog, where + QStringLiteral(" › Duplică"));
    if (contracteCardAction(w, prefix + QStringLiteral("List"), QStringLiteral("delete")))
        w.dialog(QStringLiteral("confirmDialog"), where + QStringLiteral(" › Șterge ciornă"));
}

// A record's detail opened from the first card of its list (its tabs
// walked), and the pages its bar pushes: the form, the preview when the
// record has modules, and for a contract the document wizard.
void walkRecordDetail(Walk &w, const QString &where, const QString &prefix, const QString &kind)
{
    const int depth = w.depth();
    if (!w.openRow(prefix + QStringLiteral("List")))
        return;
    w.pushed(depth, where + QStringLiteral(" › detaliu"), [&](Walk &d) {
        const int inner = d.depth();
        if (d.press(QStringLiteral("editeaza") + kind))
            d.pushed(inner, where + QStringLiteral(" › detaliu › Editează"));
        if (d.press(QStringLiteral("vizionare") + kind) && d.depth() > inner)
            d.pushed(inner, where + QStringLiteral(" › detaliu › Vizionare"), [where](Walk &preview) {
                if (!waitUntil([&] { return visibleChild(preview.page(), QStringLiteral("previewSemnaturaMenu")); }, 3000))
                    return;
                preview.popup([&] { preview.press(QStringLiteral("previewSemnaturaMenu")); },
                              where + QStringLiteral(" › detaliu › Vizionare › Semnătură & Ștampilă"));
            });
        if (kind == QLatin1String("Contract") && d.press(QStringLiteral("genereazaDocument")))
            d.pushed(inner, where + QStringLiteral(" › detaliu › Generează document"));
    });
}

// Runs the accessible action of a card of the list named list whose name
// begins with prefix; false (and a problem noted) when there is none.
bool contracteCardAction(Walk &w, const QString &list, int row, const QString &prefix)
{
    CardListView *view = w.page() ? cardList(w.page(), list) : nullptr;
    if (!view || !waitUntil([&] { return view->model() && view->model()->rowCount() > row; })) {
        w.note(list + QStringLiteral(": no row %1").arg(row));
        return false;
    }
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(view)->child(row)->actionInterface();
    for (const QString &name : actions->actionNames()) {
        if (name.startsWith(prefix) || actions->localizedActionName(name).startsWith(prefix)) {
            actions->doAction(name);
            w.settle();
            return true;
        }
    }
    w.note(list + QStringLiteral(": no action ") + prefix);
    return false;
}

// The word-processor cycle of a card: the choice when Word is missing, then
// (LibreOffice chosen) the synchronisation dialog.
void contracteWordCycle(Walk &w, const QString &list, int row, const QString &action, const QString &where)
{
    if (!contracteCardAction(w, list, row, action))
        return;
    QDialog *lipsa = shownDialog(w.page(), QStringLiteral("wordLipsaDialog"));
    if (!lipsa) {
        w.note(where + QStringLiteral(": dialog wordLipsaDialog did not show"));
        return;
    }
    w.settle();
    w.check(lipsa, where + QStringLiteral(" › Word lipsă"));
    if (w.press(QStringLiteral("wordLipsaLibre"), lipsa))
        w.dialog(QStringLiteral("wordSyncDialog"), where + QStringLiteral(" › Editare în Word"));
}

// A template used for a document ("Folosește"): the form of the fields to
// fill, then the client picker its "Selectează din lista Clienți" opens.
void walkFolosesteTemplate(Walk &w, const QString &list, const QString &where)
{
    // The first template whose fields take a client's data.
    CardListView *view = w.page() ? cardList(w.page(), list) : nullptr;
    if (!view || !waitUntil([&] { return view->model() && view->model()->rowCount() > 0; }))
        return;
    QDialog *form = nullptr;
    for (int row = 0; row < view->model()->rowCount() && !form; ++row) {
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(view)->child(row)->actionInterface();
        QString use;
        for (const QString &name : actions->actionNames())
            if (name.startsWith(QStringLiteral("Folosește")))
                use = name;
        if (use.isEmpty())
            continue;
        actions->doAction(use);
        w.settle();
        QDialog *shown = shownDialog(w.page(), QStringLiteral("genereazaDinTemplateDialog"));
        if (!shown)
            continue;
        w.settle();
        if (visibleChild(shown, QStringLiteral("clientButton")) || row + 1 == view->model()->rowCount()) {
            form = shown;
        } else {
            w.check(shown, where + QStringLiteral(" › Folosește template"));
            shown->reject();
            w.settle();
        }
    }
    if (!form) {
        w.note(where + QStringLiteral(": dialog genereazaDinTemplateDialog did not show"));
        return;
    }
    w.check(form, where + QStringLiteral(" › Folosește template"));
    // (The client picker of a template with a client's fields; the demo's
    // library may hold none, and its flow's own test walks the picker.)
    if (visibleChild(form, QStringLiteral("clientButton")) && w.press(QStringLiteral("clientButton"), form)) {
        if (QDialog *picker = shownDialog(form, QStringLiteral("clientPickerDialog"))) {
            w.settle();
            if (const QString problem = openingFocusProblem(picker); !problem.isEmpty())
                w.note(where + QStringLiteral(" › Folosește template › Clienți: ") + problem);
            w.check(picker, where + QStringLiteral(" › Folosește template › Clienți"));
            picker->reject();
            w.settle();
        } else {
            w.note(where + QStringLiteral(": dialog clientPickerDialog did not show"));
        }
    }
    form->reject();
    w.settle();
}

// Opens a card's menu through its accessible action, checks it in the
// tree, and chooses its entry named entry through the entry's accessible
// action.
bool contracteMenuEntry(Walk &w, const QString &list, int row, const QString &entry)
{
    return w.popup([&] { contracteCardAction(w, list, row, QStringLiteral("Acțiuni pentru ")); },
                   list + QStringLiteral(" › meniu"), entry);
}

// Writes text into the type-ahead field named name through the tree and
// checks the suggestions that show (fields the form hides are left).
void typeAhead(Walk &w, const QString &name, const QString &text, const QString &where)
{
    auto *edit = w.page() ? visibleChild<QLineEdit>(w.page(), name + QStringLiteral("Edit")) : nullptr;
    if (!edit)
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    w.popup([&] { iface->setText(QAccessible::Value, text); }, where + QStringLiteral(" › sugestii ") + name);
    iface->setText(QAccessible::Value, QString());
    if (QWidget *left = shownPopup())
        left->close();
    w.settle();
}

// The date picker the control dateBox (in in, else on the page) opens as
// pickerName: its month menu as it opens over the days, then the picker.
void walkDatePicker(Walk &w, const QString &dateBox, const QString &pickerName, const QString &where,
                    QWidget *in = nullptr)
{
    if (!w.press(dateBox, in))
        return;
    // The month menu as it opens over the days, and once the arrows move
    // in it.
    QDialog *picker = shownDialog(w.page(), pickerName);
    if (auto *month = picker ? picker->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")) : nullptr) {
        const auto openMonths = [month] {
            QAccessible::queryAccessibleInterface(month)->actionInterface()->doAction(
                QAccessibleActionInterface::showMenuAction());
        };
        w.popup(openMonths, where + QStringLiteral(" › Alege luna"));
        w.popup(openMonths, where + QStringLiteral(" › Alege luna › Jos, Sus"), {}, [](QWidget *menu) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Up);
        });
    }
    w.dialog(pickerName, where);
}

// The date picker a dialog's control dateBox opens as pickerName, walked
// over the dialog named dialogName (prepare readies the dialog first, when
// given); the dialog is closed after.
void walkDialogDatePicker(Walk &w, const QString &dialogName, const QString &dateBox, const QString &pickerName,
                          const QString &where, const std::function<void(QDialog *)> &prepare = {})
{
    QDialog *dialog = w.page() ? shownDialog(w.page(), dialogName) : nullptr;
    if (!dialog) {
        w.note(where + QStringLiteral(": dialog ") + dialogName + QStringLiteral(" did not show"));
        return;
    }
    w.settle();
    if (prepare)
        prepare(dialog);
    walkDatePicker(w, dateBox, pickerName, where, dialog);
    dialog->reject();
    w.settle();
}

// A record's form: its pickers' suggestions and its date picker.
void walkRecordForm(Walk &w, const QString &where, const QStringList &pickers, const QString &dateBox)
{
    for (const QString &picker : pickers)
        typeAhead(w, picker, QStringLiteral("a"), where);
    walkDatePicker(w, dateBox, QStringLiteral("datePickerDialog"), where + QStringLiteral(" › Alegeți data"));
}

// The record-sheet document dialog: the pupils found in the grade book and
// in the own base, as a screen reader meets them (the search typed through
// the tree).
void walkPupilSearch(Walk &w, const QString &where)
{
    QDialog *dialog = shownDialog(w.page(), QStringLiteral("adaugaDocumentDialog"));
    if (!dialog) {
        w.note(where + QStringLiteral(": the dialog did not show"));
        return;
    }
    w.settle();
    w.check(dialog, where);
    const auto search = [&](const QString &field, const QString &list, const QString &text, const QString &here) {
        auto *edit = visibleChild<QLineEdit>(dialog, field);
        if (!edit) {
            w.note(here + QStringLiteral(": no field ") + field);
            return;
        }
        QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
        CardListView *found = nullptr;
        waitUntil([&] {
            found = cardList(dialog, list);
            return found && found->isVisible() && found->model() && found->model()->rowCount() > 0;
        });
        if (!found || !found->model() || found->model()->rowCount() == 0) {
            w.note(here + QStringLiteral(": no pupil found"));
            return;
        }
        w.settle();
        w.check(dialog, here);
    };
    walkDatePicker(w, QStringLiteral("dataRegistru"), QStringLiteral("dataRegistruDialog"),
                   where + QStringLiteral(" › Data Registru"), dialog);
    const std::shared_ptr<DemoSchool> school = w.fixture().school;
    search(QStringLiteral("cautaCatalog"), QStringLiteral("catalogResults"), school->pupilsOf(301).value(0).cnp,
           where + QStringLiteral(" › elev din catalog"));
    if (w.press(QStringLiteral("sursaBazaProprie"), dialog) && !school->fm.baza.isEmpty())
        search(QStringLiteral("cautaBaza"), QStringLiteral("bazaResults"),
               QString::number(school->fm.baza.first().value(QStringLiteral("cnp")).toInteger()),
               where + QStringLiteral(" › elev din baza proprie"));
    dialog->reject();
    w.settle();
}

// The questions the AI generates on the questionnaire's creation tab, as
// the cards that show them.
void walkGeneratedQuestions(Walk &w, QTabWidget *tabs)
{
    tabs->setCurrentIndex(0);
    w.settle();
    QWidget *creare = tabs->widget(0);
    const QString where = QStringLiteral("/cadre › Chestionare › Creare › întrebări generate");
    if (!w.press(QStringLiteral("modAi"), creare))
        return;
    if (auto *subject = visibleChild<QComboBox>(creare, QStringLiteral("disciplinaCombo"))) {
        const int index = subject->findText(QStringLiteral("Matematică"));
        if (index >= 0) {
            subject->setCurrentIndex(index);
            Q_EMIT subject->activated(index);
            w.settle();
        }
    }
    if (auto *tema = visibleChild<QLineEdit>(creare, QStringLiteral("temaEdit")))
        QAccessible::queryAccessibleInterface(tema)->setText(QAccessible::Value, QStringLiteral("Fracții"));
    if (!w.press(QStringLiteral("genereazaButton"), creare))
        return;
    CardListView *list = nullptr;
    waitUntil([&] {
        list = cardList(creare, QStringLiteral("intrebariList"));
        return list && list->model() && list->model()->rowCount() > 0;
    });
    if (!list || !list->model() || list->model()->rowCount() == 0) {
        w.note(where + QStringLiteral(": no question was generated"));
        return;
    }
    w.settle();
    w.check(creare, where);
}

// What each page of the contracts module opens (its dialogs and pushed
// pages), walked after the page itself; where names the page.
QHash<int, std::function<void(Walk &, const QString &)>> contractePageSteps()
{
    using W = Walk;
    using contracte::ContractePage;
    return {
        {int(ContractePage::Contracte),
         [](W &w, const QString &where) {
             walkRecordList(w, where, QStringLiteral("contracte"), QStringLiteral("contractDuplicateDialog"));
             walkRecordDetail(w, where, QStringLiteral("contracte"), QStringLiteral("Contract"));
             const int depth = w.depth();
             if (w.press(QStringLiteral("contracteAdd")))
                 w.pushed(depth, where + QStringLiteral(" › nou"), [where](W &form) {
                     walkRecordForm(form, where + QStringLiteral(" › nou"),
                                    {QStringLiteral("contractClient"), QStringLiteral("contractCategorie"),
                                     QStringLiteral("contractCadru")},
                                    QStringLiteral("contract_data_inceput"));
                 });
         }},
        {int(ContractePage::Adrese),
         [](W &w, const QString &where) {
             walkRecordList(w, where, QStringLiteral("adrese"), QStringLiteral("adresaDuplicateDialog"));
             walkRecordDetail(w, where, QStringLiteral("adrese"), QStringLiteral("Adresa"));
             const int depth = w.depth();
             if (w.press(QStringLiteral("adreseAdd")))
                 w.pushed(depth, where + QStringLiteral(" › nou"), [where](W &form) {
                     walkRecordForm(form, where + QStringLiteral(" › nou"),
                                    {QStringLiteral("adresaClient"), QStringLiteral("adresaCategorie")},
                                    QStringLiteral("adresa_data_adresa"));
                 });
         }},
        {int(ContractePage::ProceseVerbale),
         [](W &w, const QString &where) {
             walkRecordList(w, where, QStringLiteral("procese"), QStringLiteral("pvDuplicateDialog"));
             walkRecordDetail(w, where, QStringLiteral("procese"), QStringLiteral("Pv"));
             const int depth = w.depth();
             if (w.press(QStringLiteral("proceseAdd")))
                 w.pushed(depth, where + QStringLiteral(" › nou"), [where](W &form) {
                     walkRecordForm(form, where + QStringLiteral(" › nou"),
                                    {QStringLiteral("pvClient"), QStringLiteral("pvContract"),
                                     QStringLiteral("pvCategorie")},
                                    QStringLiteral("pv_data_pv"));
                 });
         }},
        {int(ContractePage::Clienti),
         [](W &w, const QString &where) {
             if (w.press(QStringLiteral("clientiAdauga")))
                 w.dialog(QStringLiteral("clientFormDialog"), where + QStringLiteral(" › Adaugă client"));
             if (w.press(QStringLiteral("clientiAdauga")))
                 walkDialogDatePicker(w, QStringLiteral("clientFormDialog"), QStringLiteral("client_data_nastere"),
                                      QStringLiteral("clientDatePicker"),
                                      where + QStringLiteral(" › Adaugă client › Data nașterii"),
                                      [&w](QDialog *dialog) { w.press(QStringLiteral("clientTipPf"), dialog); });
             if (w.press(QStringLiteral("clientiRefreshPf")))
                 w.dialog(QStringLiteral("clientiSyncResult"), where + QStringLiteral(" › Refresh PF din ZENTRIX3"));
         }},
        {int(ContractePage::Categorii),
         [](W &w, const QString &where) {
             if (w.press(QStringLiteral("categoriiAdauga")))
                 w.dialog(QStringLiteral("categorieFormDialog"), where + QStringLiteral(" › Categorie nouă"));
         }},
        {int(ContractePage::Servicii),
         [](W &w, const QString &where) {
             if (w.press(QStringLiteral("serviciiAdauga")))
                 w.dialog(QStringLiteral("serviciuFormDialog"), where + QStringLiteral(" › Serviciu nou"));
         }},
        {int(ContractePage::ModuleContracte),
         [](W &w, const QString &where) {
             if (w.press(QStringLiteral("moduleAdauga")))
                 w.dialog(QStringLiteral("modulFormDialog"), where + QStringLiteral(" › Modul nou"));
         }},
        {int(ContractePage::ModuleAdrese),
         [](W &w, const QString &where) {
             if (w.press(QStringLiteral("moduleAdresaAdauga")))
                 w.dialog(QStringLiteral("modulFormDialog"), where + QStringLiteral(" › Modul adresă nou"));
         }},
        {int(ContractePage::ModulePv),
         [](W &w, const QString &where) {
             if (w.press(QStringLiteral("modulePvAdauga")))
                 w.dialog(QStringLiteral("modulFormDialog"), where + QStringLiteral(" › Modul PV nou"));
         }},
        {int(ContractePage::DocumenteleMele),
         [](W &w, const QString &where) {
             const QString list = QStringLiteral("documenteMeleList");
             if (w.press(QStringLiteral("documentNou")))
                 w.dialog(QStringLiteral("documentFormDialog"), where + QStringLiteral(" › Document nou"));
             if (w.press(QStringLiteral("documenteInterval")))
                 w.dialog(QStringLiteral("intervalDialog"), where + QStringLiteral(" › Interval dată"));
             if (contracteMenuEntry(w, list, 0, QStringLiteral("Editează metadata")))
                 w.dialog(QStringLiteral("documentFormDialog"), where + QStringLiteral(" › Editează document"));
             contracteWordCycle(w, list, 0, QStringLiteral("Editează conținut în Word"), where);
         }},
        {int(ContractePage::BibliotecaMea),
         [](W &w, const QString &where) {
             const QString list = QStringLiteral("bibliotecaMeaList");
             contracteWordCycle(w, list, 1, QStringLiteral("Editează în Word"), where);
             walkFolosesteTemplate(w, list, where);
             if (contracteMenuEntry(w, list, 1, QStringLiteral("Proprietăți generale")))
                 w.dialog(QStringLiteral("templatePropertiesDialog"), where + QStringLiteral(" › Proprietăți generale"));
             if (contracteMenuEntry(w, list, 1, QStringLiteral("Șterge")))
                 w.dialog(QStringLiteral("confirmDialog"), where + QStringLiteral(" › Șterge template"));
             auto *tabs = w.page() ? visibleChild<QTabBar>(w.page(), QStringLiteral("bibliotecaTabs")) : nullptr;
             if (tabs && tabs->count() > 1) {
                 tabs->setCurrentIndex(1);
                 w.check(w.page(), where + QStringLiteral(" › Bibliotecă școli"));
                 if (contracteCardAction(w, list, 1, QStringLiteral("Clonează")))
                     w.dialog(QStringLiteral("cloneTemplateDialog"), where + QStringLiteral(" › Clonează template"));
                 tabs->setCurrentIndex(0);
             }
         }},
        {int(ContractePage::Biblioteca),
         [](W &w, const QString &where) {
             if (w.openRow(QStringLiteral("catalogueList"), 1))
                 w.dialog(QStringLiteral("templateDetailsDialog"), where + QStringLiteral(" › Detalii template"));
             if (!visibleChild(w.page(), QStringLiteral("catalogueAdmin")))
                 return;
             const int depth = w.depth();
             if (w.press(QStringLiteral("catalogueAdmin")))
                 w.pushed(depth, where + QStringLiteral(" › Gestionare"), [where](W &admin) {
                     if (admin.press(QStringLiteral("templateAdminAdd")))
                         admin.dialog(QStringLiteral("templateGlobalForm"),
                                      where + QStringLiteral(" › Gestionare › Template nou"));
                 });
         }},
    };
}

// Opens every page the signed-in unit sees on the module's dashboard
// through its rail item, and walks it and what it opens.
void walkContractePages(Walk &w, const QString &where)
{
    waitUntil([&] { return visibleChild(w.page(), QStringLiteral("contracteDashboard")) != nullptr; });
    QWidget *dashboard = visibleChild(w.page(), QStringLiteral("contracteDashboard"));
    if (!dashboard) {
        w.note(where + QStringLiteral(": the dashboard did not show"));
        return;
    }
    const auto steps = contractePageSteps();
    int shown = 0;
    for (int i = 0; i < contracte::kContractePageCount; ++i) {
        const QString item = QStringLiteral("rail_") + QString::number(i);
        if (!visibleChild(dashboard, item))
            continue;
        ++shown;
        if (!w.press(item, dashboard))
            continue;
        const QString here = where + QStringLiteral(" › ") + contracte::contractePageItems().at(i).label;
        w.check(dashboard, here);
        if (const auto step = steps.constFind(i); step != steps.constEnd())
            step.value()(w, here);
    }
    if (shown == 0)
        w.note(where + QStringLiteral(": no page of the module shows"));
}

// A help page opened from the page's button named button, walked, closed.
void walkHelp(Walk &w, const QString &button, const QString &where)
{
    if (w.press(button))
        w.dialog(QStringLiteral("helpDialog"), where + QStringLiteral(" › Ghid"));
}

// Every tab of the page's tab widget, one by one, each walked once its
// content shows (a tab that loads on first showing included).
void walkEveryTab(Walk &w, QTabWidget *tabs, const QString &where)
{
    if (!tabs) {
        w.note(where + QStringLiteral(": no tabs"));
        return;
    }
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        w.settle();
        QWidget *tab = tabs->widget(i);
        const QString here = where + QStringLiteral(" › ") + tabs->tabText(i);
        // A tab that loads shows its content; another, rows of its lists.
        auto *state = qobject_cast<LoadStateView *>(tab);
        if (!state)
            state = tab->findChild<LoadStateView *>();
        const bool shows = waitUntil([&] {
            if (state)
                return state->state() == LoadStateView::State::Content;
            for (QAbstractItemView *view : tab->findChildren<QAbstractItemView *>())
                if (view->isVisibleTo(tab) && view->model() && view->model()->rowCount() > 0)
                    return true;
            return false;
        });
        if (!shows)
            w.note(here + QStringLiteral(": no content shows"));
        w.check(tab, here);
    }
    tabs->setCurrentIndex(0);
    w.settle();
}

// The record-sheet editor: rows added to its tables, and the choice of a
// template for its subjects (or the question that none exists).
void walkRecordSheetEditor(Walk &w)
{
    const QString where = QStringLiteral("/foi-matricole/:id");
    walkDatePicker(w, QStringLiteral("data_registru"), QStringLiteral("dataRegistruDialog"),
                   where + QStringLiteral(" › Data registru"));
    if (w.press(QStringLiteral("addPag1")))
        w.check(w.page(), where + QStringLiteral(" › rând nou"));
    if (w.press(QStringLiteral("addDisciplina")))
        w.check(w.page(), where + QStringLiteral(" › disciplină nouă"));
    if (!w.press(QStringLiteral("aplicaTemplate")))
        return;
    QDialog *shown = nullptr;
    waitUntil([&] {
        for (QDialog *d : w.page()->findChildren<QDialog *>())
            if (d->isVisible())
                shown = d;
        return shown != nullptr;
    });
    if (!shown) {
        w.note(where + QStringLiteral(" › Aplică template: no dialog showed"));
        return;
    }
    w.dialog(shown->objectName(), where + QStringLiteral(" › Aplică template"));
}

// A template of the SCIM list made into a document ("Deschide în Word"):
// the page while the document is made and once it is.
void walkScimGeneration(Walk &w)
{
    const QString where = QStringLiteral("/scim › Deschide în Word");
    CardListView *view = w.page() ? cardList(w.page(), QStringLiteral("scimTemplates")) : nullptr;
    if (!view || !waitUntil([&] { return view->model() && view->model()->rowCount() > 0; })) {
        w.note(where + QStringLiteral(": no template"));
        return;
    }
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(view)->child(0)->actionInterface();
    QString open;
    for (const QString &name : actions->actionNames())
        if (actions->localizedActionName(name) == QStringLiteral("Deschide în Word"))
            open = name;
    if (open.isEmpty()) {
        w.note(where + QStringLiteral(": the template offers no action \"Deschide în Word\""));
        return;
    }
    actions->doAction(open);
    w.check(w.page(), where + QStringLiteral(" (se generează)"));
    w.settle();
    w.check(w.page(), where);
}

// The launch of a questionnaire: one chosen from the picker, then a class
// ticked through its row's action (its pupils load).
void walkLaunch(Walk &launch)
{
    const QString where = QStringLiteral("/cadre › Chestionare › lansare nouă");
    const int form = launch.depth();
    if (!launch.press(QStringLiteral("chestionarBox")) || launch.depth() <= form)
        return;
    if (!launch.openRow(QStringLiteral("pickerList"))) {
        while (launch.depth() > form)
            launch.fixture().context().pop();
        launch.settle();
        return;
    }
    waitUntil([&] { return launch.depth() == form; });
    launch.check(launch.page(), where + QStringLiteral(" › chestionar ales"));
    auto *tree = visibleChild<QAbstractItemView>(launch.page(), QStringLiteral("claseTree"));
    if (!tree || !waitUntil([&] { return tree->model() && tree->model()->rowCount() > 0; })) {
        launch.note(where + QStringLiteral(": no class to tick"));
        return;
    }
    QAccessibleInterface *row = cellOf(tree, 0);
    if (!row || !row->actionInterface()
        || !row->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction())) {
        launch.note(where + QStringLiteral(": a class cannot be ticked through the tree"));
        return;
    }
    row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    launch.settle();
    launch.check(launch.page(), where + QStringLiteral(" › clasă bifată"));
}

// The teacher's portfolio with every category and the legal frame open,
// then closed again as they were.
void walkPortfolioOpen(Walk &w, const QString &where)
{
    QList<QAccessibleInterface *> opened;
    for (QPushButton *toggle : w.page()->findChildren<QPushButton *>()) {
        const bool category = toggle->objectName().startsWith(QStringLiteral("categorieToggle_"));
        if ((!category && toggle->objectName() != QLatin1String("cadruLegalToggle")) || !toggle->isVisible()
            || toggle->isChecked())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toggle);
        if (!iface || !iface->actionInterface())
            continue;
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        opened << iface;
    }
    w.settle();
    if (opened.isEmpty())
        w.note(where + QStringLiteral(": no category to open"));
    w.check(w.page(), where + QStringLiteral(" › toate categoriile deschise"));
    for (QAccessibleInterface *iface : std::as_const(opened))
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    w.settle();
}

QList<ScreenRow> screenRows()
{
    using W = Walk;
    const std::optional<UserType> nobody;
    const UserType school = UserType::zentrix3;
    const UserType teacher = UserType::cadre;
    const UserType pupil = UserType::elev;
    return {
        {at("/login"), nobody, fixed("/login"), {}},
        {at("/meniu"), school, fixed("/meniu"),
         [](W &w) {
             if (w.press(QStringLiteral("meniuTrimiteMesaj")))
                 w.dialog(QStringLiteral("trimiteMesajDialog"), QStringLiteral("/meniu › Trimite mesaj"));
         }},
        {at("/cataloage"), school, fixed("/cataloage"),
         [](W &w) {
             if (w.openRow(QStringLiteral("cataloageClase")))
                 w.check(w.page(), QStringLiteral("/cataloage › clasă"));
         }},
        {at("/incadrare"), school, fixed("/incadrare"), {}},
        {at("/lucrari"), school, fixed("/lucrari"),
         [](W &w) {
             if (w.openRow(QStringLiteral("lucrariList"), 1))
                 w.check(w.page(), QStringLiteral("/lucrari › lucrare blocată selectată"));
         }},
        {at("/lucrari/:id"), school, fixed("/lucrari/1"),
         [](W &w) {
             if (w.press(QStringLiteral("lucrareAdd")))
                 w.check(w.page(), QStringLiteral("/lucrari/:id › rând nou"));
         }},
        {at("/condica"), school, fixed("/condica"), {}},
        {at("/scim"), school, fixed("/scim"),
         [](W &w) {
             if (w.openRow(QStringLiteral("scimTemplates")))
                 w.dialog(QStringLiteral("scimDetaliuDialog"), QStringLiteral("/scim › detalii template"));
             if (w.press(QStringLiteral("scimGhid")))
                 w.check(w.page(), QStringLiteral("/scim › Ghid"));
             walkScimGeneration(w);
         }},
        {at("/secretariat-documente"), school, fixed("/secretariat-documente"),
         [](W &w) {
             if (w.openRow(QStringLiteral("classList")))
                 w.check(w.page(), QStringLiteral("/secretariat-documente › clasă"));
         }},
        {at("/secretariat-portofoliu-elev"), school, fixed("/secretariat-portofoliu-elev"), {}},
        {at("/secretariat-portofoliu-elev/detalii"), school,
         [](ScreenFixture &) {
             return QStringLiteral("/secretariat-portofoliu-elev/detalii?cnp=") + demo::kPupilCnp
                    + QStringLiteral("&nume=Elena");
         },
         {}},
        {at("/contracte"), school, fixed("/contracte"),
         [](W &w) {
             waitUntil([&] { return visibleChild(w.page(), QStringLiteral("contracteDashboard")) != nullptr; });
             if (w.press(QStringLiteral("contracteHelp")))
                 w.dialog(QStringLiteral("contracteHelpDialog"), QStringLiteral("/contracte › Ghid"));
             if (w.press(QStringLiteral("contracteSemnatura")))
                 w.dialog(QStringLiteral("semnaturaStampilaDialog"), QStringLiteral("/contracte › Semnătură & Ștampilă"));
             const int depth = w.depth();
             if (w.press(QStringLiteral("contracteDateUnitate")))
                 w.pushed(depth, QStringLiteral("/contracte › Date unitate"));
             walkContractePages(w, QStringLiteral("/contracte"));
         }},
        {at("/contracte"), school, fixed("/contracte"),
         [](W &w) { walkContractePages(w, QStringLiteral("/contracte (firmă)")); }, demo::kCompanyUser},
        {at("/foi-matricole"), school, fixed("/foi-matricole"),
         [](W &w) {
             if (w.press(QStringLiteral("addDocument")))
                 walkPupilSearch(w, QStringLiteral("/foi-matricole › Adaugă document"));
             walkHelp(w, QStringLiteral("help"), QStringLiteral("/foi-matricole"));
             if (w.press(QStringLiteral("unitData")))
                 w.dialog(QStringLiteral("dateUnitateDialog"), QStringLiteral("/foi-matricole › Date unitate școlară"));
             // The combined level, whose rows carry one button and do not
             // open.
             if (w.press(QStringLiteral("nivel_combinat")))
                 w.check(w.page(), QStringLiteral("/foi-matricole › I-VIII (combinat)"));
         }},
        {at("/foi-matricole/templates"), school, fixed("/foi-matricole/templates"),
         [](W &w) {
             if (w.press(QStringLiteral("addTemplate")))
                 w.dialog(QStringLiteral("templateEditorDialog"), QStringLiteral("/foi-matricole/templates › template"));
             walkHelp(w, QStringLiteral("helpButton"), QStringLiteral("/foi-matricole/templates"));
         }},
        {at("/foi-matricole/baza-proprie"), school, fixed("/foi-matricole/baza-proprie"),
         [](W &w) {
             if (w.press(QStringLiteral("addButton")))
                 w.dialog(QStringLiteral("editElevDialog"), QStringLiteral("/foi-matricole/baza-proprie › elev nou"));
             if (w.press(QStringLiteral("addButton")))
                 walkDialogDatePicker(w, QStringLiteral("editElevDialog"), QStringLiteral("calendarButton"),
                                      QStringLiteral("calendarDialog"),
                                      QStringLiteral("/foi-matricole/baza-proprie › elev nou › Data nașterii"));
             walkHelp(w, QStringLiteral("helpButton"), QStringLiteral("/foi-matricole/baza-proprie"));
         }},
        {at("/foi-matricole/:id"), school,
         [](ScreenFixture &f) {
             const QList<const DemoFmDocument *> documents = f.school->fm.documentsOf(QStringLiteral("gim"));
             return QStringLiteral("/foi-matricole/%1?nivel=gim").arg(documents.isEmpty() ? 0 : documents.first()->id);
         },
         [](W &w) { walkRecordSheetEditor(w); }},
        {at("/cadre"), teacher, fixed("/cadre"),
         [](W &w) {
             if (auto *home = qobject_cast<cadre::HomeCadreScreen *>(w.page())) {
                 home->openPasswordDialog();
                 w.dialog(QStringLiteral("passwordDialog"), QStringLiteral("/cadre › Schimbă parola"));
                 home->confirmLogout();
                 w.dialog(QStringLiteral("logoutDialog"), QStringLiteral("/cadre › Deconectare"));
             }
             const int depth = w.depth();
             if (w.press(QStringLiteral("diriginteCard")))
                 w.pushed(depth, QStringLiteral("/cadre › Diriginte"));
             if (w.press(QStringLiteral("chestionareCard")))
                 w.pushed(depth, QStringLiteral("/cadre › Chestionare"), [](W &inner) {
                     const int tests = inner.depth();
                     auto *tabs = inner.page()->findChild<QTabWidget *>(QStringLiteral("chestionareTabs"));
                     for (int i = 0; tabs && i < tabs->count(); ++i) {
                         tabs->setCurrentIndex(i);
                         inner.settle();
                         CardListView *list = nullptr;
                         for (CardListView *view : tabs->widget(i)->findChildren<CardListView *>())
                             if (view->isVisibleTo(tabs->widget(i)) && view->model() && view->model()->rowCount() > 0)
                                 list = view;
                         // A new launch, and the questionnaire picker it opens.
                         if (visibleChild(tabs->widget(i), QStringLiteral("lanseazaButton"))
                             && inner.press(QStringLiteral("lanseazaButton"), tabs->widget(i)))
                             inner.pushed(tests, QStringLiteral("/cadre › Chestionare › lansare nouă"), [](W &launch) {
                                 const int picker = launch.depth();
                                 if (launch.press(QStringLiteral("chestionarBox")))
                                     launch.pushed(picker, QStringLiteral("/cadre › Chestionare › lansare nouă › chestionar"));
                                 walkLaunch(launch);
                             });
                         if (!list)
                             continue;
                         QAccessibleInterface *card = QAccessible::queryAccessibleInterface(list)->child(0);
                         if (!card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
                             continue;
                         card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                         inner.settle();
                         inner.pushed(tests, QStringLiteral("/cadre › Chestionare › ") + tabs->tabText(i) + QStringLiteral(" › card"));
                     }
                     if (tabs)
                         walkGeneratedQuestions(inner, tabs);
                 });
             if (w.press(QStringLiteral("forumCard")))
                 w.pushed(depth, QStringLiteral("/cadre › Forum"), [](W &forum) {
                     const int topics = forum.depth();
                     if (forum.press(QStringLiteral("temaNouaButton")))
                         forum.pushed(topics, QStringLiteral("/cadre › Forum › Temă nouă"));
                     if (forum.openRow(QStringLiteral("forumTemeList")))
                         forum.pushed(topics, QStringLiteral("/cadre › Forum › temă"), [](W &topic) {
                             auto *detail = qobject_cast<forum::ForumTemaDetailScreen *>(topic.page());
                             if (!detail || !detail->detaliu())
                                 return;
                             const int depthTopic = topic.depth();
                             topic.popup([&] { topic.press(QStringLiteral("temaMenuButton")); },
                                         QStringLiteral("/cadre › Forum › temă › Meniu temă"));
                             detail->editeazaTema();
                             topic.dialog(QStringLiteral("editareTemaDialog"), QStringLiteral("/cadre › Forum › temă › Editare"));
                             detail->showParticipanti();
                             topic.pushed(depthTopic, QStringLiteral("/cadre › Forum › temă › Participanți"));
                             for (const forum::ForumFisier &f : detail->detaliu()->fisiereRaspunsuri)
                                 if (f.esteImagine()) {
                                     detail->deschideFisier(f);
                                     topic.pushed(depthTopic, QStringLiteral("/cadre › Forum › temă › imagine"));
                                     break;
                                 }
                         });
                     // The participants of a topic of the teacher's own, each
                     // with its switch (the first such topic that has any).
                     CardListView *list = cardList(forum.page(), QStringLiteral("forumTemeList"));
                     bool walked = false;
                     for (int row = 0; list && row < list->model()->rowCount() && !walked; ++row) {
                         if (!forum.openRow(QStringLiteral("forumTemeList"), row))
                             break;
                         auto *detail = qobject_cast<forum::ForumTemaDetailScreen *>(forum.page());
                         if (forum.depth() > topics && detail && detail->detaliu() && detail->detaliu()->poateEditaTema) {
                             const int depthTopic = forum.depth();
                             detail->showParticipanti();
                             forum.settle();
                             CardListView *participants = cardList(forum.page(), QStringLiteral("participantiList"));
                             walked = participants && participants->model()->rowCount() > 0;
                             if (walked)
                                 forum.pushed(depthTopic, QStringLiteral("/cadre › Forum › temă proprie › Participanți"));
                         }
                         forum.backTo(topics);
                     }
                     if (!walked)
                         forum.note(QStringLiteral("/cadre › Forum: no topic of the teacher's own with participants"));
                 });
             if (w.press(QStringLiteral("portofoliuCard")))
                 w.pushed(depth, QStringLiteral("/cadre › Portofoliu"), [](W &inner) {
                     const QString here = QStringLiteral("/cadre › Portofoliu");
                     if (inner.press(QStringLiteral("uploadButton")))
                         inner.dialog(QStringLiteral("incarcaDocumentDialog"), here + QStringLiteral(" › Adaugă document"));
                     if (inner.press(QStringLiteral("trimiteMesajButton")))
                         inner.dialog(QStringLiteral("trimiteMesajDialog"), here + QStringLiteral(" › Trimite mesaj"));
                     walkPortfolioOpen(inner, here);
                     const int portfolio = inner.depth();
                     if (inner.openRow(QStringLiteral("catalogList_elev"))) {
                         waitUntil([&] { return inner.depth() > portfolio; });
                         inner.pushed(portfolio, here + QStringLiteral(" › document"));
                     }
                     // The schema-driven wizard, page by page.
                     if (inner.press(QStringLiteral("categorieToggle_ces")) && inner.openRow(QStringLiteral("catalogList_ces"), 1)) {
                         waitUntil([&] { return inner.depth() > portfolio; });
                         inner.pushed(portfolio, here + QStringLiteral(" › document după schemă"), [here](W &wizard) {
                             auto *page = qobject_cast<portofoliu::PortofoliuDocumentWizardDynamic *>(wizard.page());
                             if (!page)
                                 return;
                             const auto choose = [&](const QString &name) {
                                 auto *combo = visibleChild<QComboBox>(page, name);
                                 waitUntil([&] { return combo && combo->count() > 0; });
                                 if (!combo || combo->count() == 0)
                                     return;
                                 combo->setCurrentIndex(0);
                                 Q_EMIT combo->activated(0);
                                 wizard.settle();
                             };
                             choose(QStringLiteral("clasaCombo"));
                             choose(QStringLiteral("elevCombo"));
                             page->setRaspuns(QStringLiteral("motiv"), QStringLiteral("Evaluare anuală"));
                             page->setRaspuns(QStringLiteral("data_observatiei"), QStringLiteral("2025-03-07"));
                             page->setRaspuns(QStringLiteral("stil_invatare"), QStringLiteral("vizual"));
                             page->setRaspuns(QStringLiteral("puncte_forte"), QJsonArray{QStringLiteral("cooperare")});
                             for (int i = 1; i < page->totalPasi(); ++i) {
                                 wizard.press(QStringLiteral("inainteButton"));
                                 wizard.check(page, here + QStringLiteral(" › document după schemă › pas %1").arg(i + 1));
                             }
                         });
                     }
                 });
             auto *grid = w.page()->findChild<QAbstractItemView *>(QStringLiteral("classGrid"));
             if (grid && grid->model() && grid->model()->rowCount() > 0) {
                 QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(grid)->child(0);
                 tile->actionInterface()->doAction(tile->actionInterface()->actionNames().value(0));
                 w.settle();
                 waitUntil([&] { return w.depth() > depth; });
                 w.pushed(depth, QStringLiteral("/cadre › clasă"), [](W &inner) {
                     const int classDepth = inner.depth();
                     if (inner.openRow(QStringLiteral("studentList")))
                         inner.pushed(classDepth, QStringLiteral("/cadre › clasă › elev"), [](W &pupil) {
                             if (pupil.press(QStringLiteral("fabButton")))
                                 walkDialogDatePicker(pupil, QStringLiteral("gradeDialog"), QStringLiteral("dateButton"),
                                                      QStringLiteral("datePicker"),
                                                      QStringLiteral("/cadre › clasă › elev › notă › Data"));
                             // The subject manager, from the progress tab's settings button.
                             auto *tabs = pupil.page()->findChild<QTabWidget *>(QStringLiteral("studentTabs"));
                             if (!tabs)
                                 return;
                             tabs->setCurrentIndex(cadre::StudentDetailScreen::ProgressTab);
                             pupil.settle();
                             const int pupilDepth = pupil.depth();
                             if (pupil.press(QStringLiteral("manageDisciplineButton"), tabs->currentWidget()))
                                 pupil.pushed(pupilDepth, QStringLiteral("/cadre › clasă › elev › Gestionare discipline"));
                             tabs->setCurrentIndex(0);
                         });
                 });
             }
         }},
        {at("/elev"), pupil, fixed("/elev"),
         [](W &w) {
             auto *home = qobject_cast<elev::HomeElevScreen *>(w.page());
             if (!home)
                 return;
             home->openAboutDialog();
             w.dialog(QStringLiteral("aboutDialog"), QStringLiteral("/elev › Despre"));
             home->openPasswordDialog();
             w.dialog(QStringLiteral("passwordDialog"), QStringLiteral("/elev › Schimbă parola"));
             home->openEmailDialog();
             w.dialog(QStringLiteral("emailDialog"), QStringLiteral("/elev › Email"));
             home->confirmLogout();
             w.dialog(QStringLiteral("logoutDialog"), QStringLiteral("/elev › Deconectare"));
             auto *tabs = w.page()->findChild<QTabWidget *>();
             if (!tabs)
                 return;
             tabs->setCurrentIndex(1);
             w.settle();
             const int depth = w.depth();
             for (CardListView *list : tabs->widget(1)->findChildren<CardListView *>()) {
                 if (!list->model() || list->model()->rowCount() == 0)
                     continue;
                 QAccessible::queryAccessibleInterface(list)->child(0)->actionInterface()->doAction(
                     QAccessibleActionInterface::pressAction());
                 w.settle();
                 w.pushed(depth, QStringLiteral("/elev › an școlar"), [](W &year) {
                     walkEveryTab(year, year.page()->findChild<QTabWidget *>(), QStringLiteral("/elev › an școlar"));
                 });
                 break;
             }
             // The class forum, and a topic opened from it.
             tabs->setCurrentIndex(tabs->count() - 1);
             w.settle();
             w.check(tabs->currentWidget(), QStringLiteral("/elev › Forum"));
             if (w.openRow(QStringLiteral("forumTemeList"))) {
                 waitUntil([&] { return w.depth() > depth; });
                 w.pushed(depth, QStringLiteral("/elev › Forum › temă"));
             }
         }},
    };
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void signInScreen();
    void updateScreen();
    void teacherScreensAndDialogs();
    void snackBarIsAnnouncedAsAnAlert();
    void gradeDialogNamesItsFields();
    void everyRouteHasARow();
    void everyScreen_data();
    void everyScreen();
    void togglesRunTheirCommand_data();
    void togglesRunTheirCommand();
    void deleteCellDeletesTheRow();
    void launchRowsTickThroughTheTree();
    void documentRowOpensTheDocument();
    void sectionTogglesReadOpenOrShut_data();
    void sectionTogglesReadOpenOrShut();
    void classTileOpensTheClass();
    void generatedQuestionReadsItsLines();
    void cardsReadTheirLines();
};

void TestAccessibility::initTestCase()
{
    // Screens are walked as the program shows them: its style, palette and
    // style sheet.
    startWidgets(*qApp);
}

void TestAccessibility::signInScreen()
{
    TestEnv env;
    LoginScreen screen(env.context());
    screen.resize(900, 900);
    screen.show();
    QVERIFY(waitUntil([&] { return screen.savedLoaded(); }));
    CHECK_ACCESSIBLE(&screen);
    // The county list is labelled by "Județ"; its value is the county.
    auto *judet = screen.findChild<QComboBox *>(QStringLiteral("judet"));
    QCOMPARE(labelOf(judet), QStringLiteral("Județ"));
    QCOMPARE(QAccessible::queryAccessibleInterface(judet)->text(QAccessible::Value), QStringLiteral("BC - Bacău"));
    // The eye in the password field says what it does.
    auto *eye = screen.findChild<QLineEdit *>(QStringLiteral("parola"))->findChild<QToolButton *>();
    QCOMPARE(QAccessible::queryAccessibleInterface(eye)->text(QAccessible::Name), QStringLiteral("Arată parola"));
    eye->click();
    QCOMPARE(QAccessible::queryAccessibleInterface(eye)->text(QAccessible::Name), QStringLiteral("Ascunde parola"));
}

void TestAccessibility::updateScreen()
{
    TestEnv env;
    UpdateScreen screen(env.context(), 23, QStringLiteral("Versiune nouă"));
    screen.resize(900, 900);
    screen.show();
    CHECK_ACCESSIBLE(&screen);
}

void TestAccessibility::teacherScreensAndDialogs()
{
    Teacher t;
    AppContext &context = t.env.context();

    cadre::HomeCadreScreen home(context);
    home.resize(1100, 820);
    home.show();
    QVERIFY(loaded(&home));
    QVERIFY(waitUntil([&] { return home.isDiriginte(); }));
    CHECK_ACCESSIBLE(&home);
    home.openAboutDialog();
    QDialog *about = shown(&home, QStringLiteral("aboutDialog"));
    QVERIFY(about);
    CHECK_ACCESSIBLE(about);
    about->reject();
    home.openEmailDialog();
    QDialog *email = shown(&home, QStringLiteral("emailDialog"));
    QVERIFY(email);
    CHECK_ACCESSIBLE(email);
    email->reject();

    cadre::ClassDetailScreen classView(context, home.classes().value(0));
    classView.resize(1100, 820);
    classView.show();
    QVERIFY(loaded(&classView));
    QVERIFY(!classView.students().isEmpty());
    CHECK_ACCESSIBLE(&classView);

    cadre::StudentDetailScreen pupil(context, classView.students().value(0), classView.classRoom(),
                                     classView.subjects(), classView.gradeValues());
    pupil.resize(1100, 820);
    pupil.show();
    QVERIFY(loaded(&pupil));
    QVERIFY(waitUntil([&] { return !pupil.grades().isEmpty(); }));
    CHECK_ACCESSIBLE(&pupil);
    pupil.showAddGradeDialog();
    QDialog *grade = shown(&pupil, QStringLiteral("gradeDialog"));
    QVERIFY(grade);
    CHECK_ACCESSIBLE(grade);
    grade->findChild<QPushButton *>(QStringLiteral("dateButton"))->click();
    QDialog *picker = shown(grade, QStringLiteral("datePicker"));
    QVERIFY(picker);
    CHECK_ACCESSIBLE(picker);
    picker->reject();
    grade->reject();
    pupil.showEditGradeDialog(pupil.grades().value(0));
    QDialog *edit = shown(&pupil, QStringLiteral("gradeDialog"));
    QVERIFY(edit);
    CHECK_ACCESSIBLE(edit);
    edit->reject();
    pupil.showAddAbsenceDialog();
    QDialog *absence = shown(&pupil, QStringLiteral("absenceDialog"));
    QVERIFY(absence);
    CHECK_ACCESSIBLE(absence);
    absence->reject();
    pupil.showAllGrades();
    QDialog *allGrades = shown(&pupil, QStringLiteral("allGradesDialog"));
    QVERIFY(allGrades);
    CHECK_ACCESSIBLE(allGrades);
    allGrades->reject();
    auto *remove = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota 9 de la Matematică?"), &pupil);
    remove->open();
    CHECK_ACCESSIBLE(remove);
    remove->reject();

    cadre::StatisticiClasaScreen stats(context, classView.classRoom(), classView.subjects());
    stats.resize(1100, 820);
    stats.show();
    auto *subjects = stats.findChild<CardListView *>(QStringLiteral("subjectList"));
    QVERIFY(subjects && subjects->model()->rowCount() > 0);
    CHECK_ACCESSIBLE(&stats);
    // A subject is a list item named by what it shows, opened through the
    // accessibility tree.
    QAccessibleInterface *card = QAccessible::queryAccessibleInterface(subjects)->child(0);
    QVERIFY(card);
    QCOMPARE(card->role(), QAccessible::ListItem);
    QCOMPARE(card->text(QAccessible::Name), subjects->model()->index(0, 0).data().toString());
    QVERIFY(!card->text(QAccessible::Name).isEmpty());
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(waitUntil([&] { return !stats.visibleRows().isEmpty(); }));
    CHECK_ACCESSIBLE(&stats);
    stats.showFiltreDialog();
    QDialog *filters = shown(&stats, QStringLiteral("filtersDialog"));
    QVERIFY(filters);
    CHECK_ACCESSIBLE(filters);
    filters->reject();
}

void TestAccessibility::snackBarIsAnnouncedAsAnAlert()
{
    ScreenReader reader;
    QVERIFY(reader.attached());
    QWidget window;
    window.resize(600, 400);
    window.show();
    reader.clear();
    SnackBar *bar = SnackBar::error(&window, QStringLiteral("Eroare: Nota este blocată"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(iface->role(), QAccessible::AlertMessage);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Eroare: Nota este blocată"));
    // A screen reader is told of it at once, as an alert reading its text.
    QTRY_VERIFY2(reader.alerts().contains(QStringLiteral("Eroare: Nota este blocată")),
                 qPrintable(reader.alerts().join(QStringLiteral(" | "))));
}

void TestAccessibility::gradeDialogNamesItsFields()
{
    QList<cadre::Subject> subjects;
    cadre::Subject math;
    math.idDisciplina = 7;
    math.numeDisciplina = QStringLiteral("Matematică");
    subjects << math;
    QList<cadre::GradeValue> values;
    cadre::GradeValue nine;
    nine.idNota = 10;
    nine.nota = QStringLiteral("9");
    values << nine;
    QWidget page;
    auto *dialog = new cadre::GradeDialog({QStringLiteral("Adaugă notă"), QStringLiteral("Nota")}, subjects, values, &page);
    dialog->setDate(QDate(2024, 3, 15));
    dialog->show();
    auto *subject = dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"));
    subject->setCurrentIndex(0);
    QCOMPARE(labelOf(subject), QStringLiteral("Disciplină"));
    QCOMPARE(subject->accessibleName(), QStringLiteral("Disciplină"));
    QCOMPARE(QAccessible::queryAccessibleInterface(subject)->text(QAccessible::Value), QStringLiteral("Matematică"));
    QAccessibleInterface *date =
        QAccessible::queryAccessibleInterface(dialog->findChild<QPushButton *>(QStringLiteral("dateButton")));
    QCOMPARE(date->text(QAccessible::Name), QStringLiteral("Data: 15/03/2024"));
    CHECK_ACCESSIBLE(dialog);
}

void TestAccessibility::everyRouteHasARow()
{
    QStringList walked;
    for (const ScreenRow &row : screenRows())
        walked << row.route;
    for (const RouteDef &route : appRoutes())
        QVERIFY2(walked.contains(route.pattern), qPrintable(route.pattern + QStringLiteral(" has no row in screenRows()")));
}

void TestAccessibility::everyScreen_data()
{
    QTest::addColumn<int>("index");
    const QList<ScreenRow> rows = screenRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows.at(i).route
                                 + (rows.at(i).login.isEmpty() ? QString() : QStringLiteral(" as ") + rows.at(i).login)))
            << i;
}

void TestAccessibility::everyScreen()
{
    QFETCH(int, index);
    const ScreenRow row = screenRows().at(index);
    QElapsedTimer clock;
    clock.start();
    Walk walk(row.account, row.login);
    walk.go(row.location(walk.fixture()));
    if (row.inner)
        row.inner(walk);
    // What the keys' check costs of the walk, for the walk's time budget.
    qInfo("walk %lld ms, of which the keys' check %lld ms", clock.elapsed(), walk.keyMs());
    QVERIFY2(walk.problems().isEmpty(), qPrintable(walk.problems().join(QLatin1Char('\n'))));
}

void TestAccessibility::togglesRunTheirCommand_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : toggleRows().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestAccessibility::togglesRunTheirCommand()
{
    QFETCH(QString, name);
    const ToggleRow row = toggleRows().value(name);
    ScreenFixture f(accountOf(name.startsWith(QStringLiteral("record")) || name.startsWith(QStringLiteral("templates"))
                                  ? UserType::zentrix3
                                  : UserType::cadre));
    std::unique_ptr<QWidget> screen = row.open(f);
    QVERIFY(f.settle());
    if (!row.reveal.isEmpty()) {
        auto *reveal = visibleChild<QAbstractButton>(screen.get(), row.reveal);
        QVERIFY2(reveal, qPrintable(row.reveal));
        act(QAccessible::queryAccessibleInterface(reveal));
        QVERIFY(f.settle());
    }
    auto *control = visibleChild<QAbstractButton>(screen.get(), row.control);
    QVERIFY2(control, qPrintable(row.control));
    QVERIFY(!control->isChecked());
    // The only action of a checkable button is "Toggle"; it runs the
    // command a click runs.
    act(QAccessible::queryAccessibleInterface(control), QAccessibleActionInterface::toggleAction());
    QVERIFY(f.settle());
    QTRY_VERIFY(row.done(screen.get()));
    QVERIFY(control->isChecked());
    QVERIFY(QAccessible::queryAccessibleInterface(control)->state().checked);
}

void TestAccessibility::deleteCellDeletesTheRow()
{
    ScreenFixture f(accountOf(UserType::zentrix3));
    const QList<const DemoFmDocument *> documents = f.school->fm.documentsOf(QStringLiteral("gim"));
    QVERIFY(!documents.isEmpty());
    auto screen = f.open<fm::FoaieMatricolaEditorScreen>(QSize(1280, 900), documents.first()->id, fm::NivelFM::gim, false);
    fm::DisciplineModel *subjects = screen->disciplineModel();
    const int before = subjects->rowCount();
    QVERIFY(before > 1);
    fm::SectiuneTable *table = nullptr;
    const QList<fm::SectiuneTable *> tables = screen->findChildren<fm::SectiuneTable *>();
    for (fm::SectiuneTable *t : tables)
        if (t->model() == subjects)
            table = t;
    QVERIFY(table);
    const QString second = subjects->rows().at(1).disciplina.value_or(QString());
    QAccessibleInterface *cell = cellOf(table, 0, subjects->deleteColumn());
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Șterge rând"));
    act(cell, QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(subjects->rowCount(), before - 1);
    QCOMPARE(subjects->rows().at(0).disciplina.value_or(QString()), second);
    // Walking the cells (as the keyboard does) deletes nothing.
    table->setCurrentIndex(subjects->index(0, subjects->deleteColumn()));
    table->selectionModel()->select(subjects->index(0, subjects->deleteColumn()), QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    QCOMPARE(subjects->rowCount(), before - 1);
}

void TestAccessibility::launchRowsTickThroughTheTree()
{
    ScreenFixture f;
    auto screen = f.open<teste::CreareLansareScreen>(QSize(800, 1200),
                                                           f.context().service<teste::ChestionareApiService>());
    auto *tree = screen->findChild<QAbstractItemView *>(QStringLiteral("claseTree"));
    QVERIFY(tree);
    QTRY_VERIFY(tree->model()->rowCount() > 0);
    // The page done with what its answers started (classTileOpensTheClass).
    QVERIFY(f.settle());
    QAccessibleInterface *row = cellOf(tree, 0);
    QVERIFY(row);
    // A check box, unticked: assistive technology tells it from its role.
    QCOMPARE(row->role(), QAccessible::CheckBox);
    QVERIFY(row->state().checkable);
    QVERIFY(!row->state().checked);
    act(row, QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(tree->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(f.settle());
    QVERIFY(cellOf(tree, 0)->state().checked);
    // The class's pupils are loaded, ticked, under it.
    QTRY_VERIFY(tree->model()->rowCount(tree->model()->index(0, 0)) > 0);
    // The class folds and opens through the tree, as by its arrow, and its
    // toggle still ticks.
    auto *view = qobject_cast<QTreeView *>(tree);
    const QModelIndex clasa = tree->model()->index(0, 0);
    QTRY_VERIFY(view->isExpanded(clasa));
    for (const bool open : {true, false, true}) {
        QAccessibleInterface *node = cellOf(tree, 0);
        QCOMPARE(bool(node->state().expanded), open);
        QCOMPARE(bool(node->state().collapsed), !open);
        QAccessibleActionInterface *actions = node->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(actions->localizedActionName(QAccessibleActionInterface::pressAction()),
                 open ? QStringLiteral("Restrânge") : QStringLiteral("Extinde"));
        QCOMPARE(actions->localizedActionDescription(QAccessibleActionInterface::toggleAction()), QStringLiteral("Debifează"));
        act(node, QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(view->isExpanded(clasa), !open);
    }
    act(cellOf(tree, 0), QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(tree->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
}

void TestAccessibility::documentRowOpensTheDocument()
{
    ScreenFixture f(accountOf(UserType::zentrix3));
    auto screen = f.open<secretariat::PortofoliuElevDetaliiScreen>(QSize(900, 700), demo::kPupilCnp, QStringLiteral("Elena D."));
    QTreeView *tree = screen->tree();
    QTRY_VERIFY(tree->model()->rowCount() > 0);
    tree->expandAll();
    // The first row that holds a document, counted as the tree shows rows.
    QModelIndex document = tree->model()->index(0, 0);
    int logical = 0;
    while (document.isValid() && document.data(secretariat::PortofoliuElevDetaliiScreen::UrlRole).toString().isEmpty()) {
        document = tree->indexBelow(document);
        ++logical;
    }
    QVERIFY(document.isValid());
    const int before = f.env.platform().calls.filter(QStringLiteral("openUrl")).size();
    // Its action is "Deschide PDF", by that name, and it opens the
    // document; the row is no tick, so it offers no "Toggle" and no
    // generic "Press".
    QAccessibleInterface *row = cellOf(tree, logical);
    QCOMPARE(row->actionInterface()->actionNames(), QStringList{QStringLiteral("Deschide PDF")});
    QVERIFY(!row->state().checkable);
    QVERIFY2(!row->text(QAccessible::Name).contains(QStringLiteral("Deschide PDF")), qPrintable(row->text(QAccessible::Name)));
    act(row, QStringLiteral("Deschide PDF"));
    QTRY_COMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), before + 1);
    // A year's row folds its documents.
    QCOMPARE(cellOf(tree, 0)->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Restrânge"));
    // The row the keyboard stands on opens by Return as well.
    tree->setFocus();
    tree->setCurrentIndex(document);
    QTest::keyClick(tree, Qt::Key_Return);
    QTRY_COMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), before + 2);
}

void TestAccessibility::sectionTogglesReadOpenOrShut_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<QString>("part");
    QTest::newRow("portfolio: legal frame") << "portofoliu" << "cadruLegalToggle" << "cadruLegalText";
    QTest::newRow("portfolio: a group of the catalogue") << "portofoliu" << "categorieToggle_ces" << "catalogList_ces";
    QTest::newRow("questionnaire library: filters") << "biblioteca" << "filtreButton" << "filtrePanel";
}

// A button that opens and folds a part of its page is read as such: a
// button, collapsed while the part is shut and expanded while it shows,
// never a check box; its one action says "Extinde" or "Restrânge" and
// does it.
void TestAccessibility::sectionTogglesReadOpenOrShut()
{
    QFETCH(QString, screen);
    QFETCH(QString, toggle);
    QFETCH(QString, part);
    ScreenFixture f;
    std::unique_ptr<QWidget> page;
    if (screen == QLatin1String("portofoliu"))
        page = f.open<portofoliu::PortofoliuScreen>(QSize(1100, 900));
    else
        page = f.open<teste::TesteBibliotecaScreen>(QSize(700, 900));
    QVERIFY(f.settle());
    auto *button = visibleChild<QAbstractButton>(page.get(), toggle);
    QVERIFY2(button, qPrintable(toggle));
    auto *shown = page->findChild<QWidget *>(part);
    QVERIFY2(shown, qPrintable(part));
    const bool startsOpen = shown->isVisible();
    for (const bool open : {startsOpen, !startsOpen, startsOpen}) {
        QTRY_COMPARE(shown->isVisible(), open);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(node->role(), QAccessible::Button);
        QVERIFY(node->state().expandable);
        QCOMPARE(bool(node->state().expanded), open);
        QCOMPARE(bool(node->state().collapsed), !open);
        QVERIFY(!node->state().checkable && !node->state().checked);
        QAccessibleActionInterface *actions = node->actionInterface();
        QVERIFY(actions);
        QVERIFY2(!actions->actionNames().contains(QAccessibleActionInterface::toggleAction()),
                 qPrintable(actions->actionNames().join(QLatin1Char(','))));
        QCOMPARE(actions->actionNames().constFirst(), QAccessibleActionInterface::pressAction());
        QCOMPARE(actions->localizedActionDescription(QAccessibleActionInterface::pressAction()),
                 open ? QStringLiteral("Restrânge") : QStringLiteral("Extinde"));
        const QStringList problems = treeProblems(page.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        act(node, QAccessibleActionInterface::pressAction());
    }
}

void TestAccessibility::classTileOpensTheClass()
{
    ScreenFixture f;
    auto screen = f.open<cadre::HomeCadreScreen>(QSize(1100, 820));
    // The page builds its grid again once the class-master check answers:
    // the tiles are taken from the grid that stays.
    QTRY_VERIFY(screen->isDiriginte());
    // Every answer in and what it started done (the old grid gone, the
    // widgets shown and hidden under the pointer): a toggle is told from
    // the pointer's and the program's own moves only until the event loop
    // turns, so the one that follows is the screen reader's alone.
    QVERIFY(f.settle());
    auto *grid = screen->findChild<QAbstractItemView *>(QStringLiteral("classGrid"));
    QVERIFY(grid);
    QTRY_VERIFY(grid->model()->rowCount() > 0);
    QAccessibleInterface *tile = cellOf(grid, 0);
    QVERIFY(tile);
    QVERIFY(!tile->text(QAccessible::Name).isEmpty());
    act(tile, QAccessibleActionInterface::toggleAction());
    // The tile opens its class once the event loop turns.
    QTRY_VERIFY_WITH_TIMEOUT(f.navigator.top<cadre::ClassDetailScreen>(), kEventWaitMs);

    // The tile the keyboard stands on (the grid has the focus, so its first
    // tile is current), opened through its own action, named.
    f.navigator.pages.clear();
    QVERIFY(f.settle());
    QTRY_VERIFY((grid = screen->findChild<QAbstractItemView *>(QStringLiteral("classGrid"))) != nullptr);
    QTRY_VERIFY(grid->model() && grid->model()->rowCount() > 0);
    grid->setFocus();
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    QCoreApplication::processEvents();
    QVERIFY(!f.navigator.top<cadre::ClassDetailScreen>());
    tile = cellOf(grid, 0);
    QCOMPARE(tile->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Deschide"));
    act(tile, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY_WITH_TIMEOUT(f.navigator.top<cadre::ClassDetailScreen>(), kEventWaitMs);
    // "Toggle" on that tile opens it too (it selects it without moving).
    f.navigator.pages.clear();
    QVERIFY(f.settle());
    QTRY_VERIFY((grid = screen->findChild<QAbstractItemView *>(QStringLiteral("classGrid"))) != nullptr);
    QTRY_VERIFY(grid->model() && grid->model()->rowCount() > 0);
    act(cellOf(grid, 0), QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY_WITH_TIMEOUT(f.navigator.top<cadre::ClassDetailScreen>(), kEventWaitMs);
}

void TestAccessibility::generatedQuestionReadsItsLines()
{
    teste::IntrebareAI question;
    question.enunt = QStringLiteral("Cât face 1/2 + 1/4?");
    question.tipIntrebare = teste::tip::kCheckbox;
    question.areFormula = true;
    question.formulaLatex = QStringLiteral("\\frac{1}{2}+\\frac{1}{4}");
    teste::VariantaAI right;
    right.text = QStringLiteral("3/4");
    right.esteCorecta = true;
    teste::VariantaAI wrong;
    wrong.text = QStringLiteral("2/6");
    question.variante = {wrong, right};
    teste::IntrebareAiListModel model;
    model.setItems({question});
    CardListView list(QStringLiteral("intrebariList"));
    list.setCards(&model, new teste::IntrebareAiCardDelegate(&list), false);
    list.setAccessibleName(QStringLiteral("Întrebări generate"));
    list.resize(700, 500);
    list.show();
    QAccessibleInterface *card = cardOf(&list, 0);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Întrebarea 1: Cât face 1/2 + 1/4?"));
    QCOMPARE(card->text(QAccessible::Description),
             QStringLiteral("MULTI: mai multe răspunsuri corecte. Formulă: \\frac{1}{2}+\\frac{1}{4}. A: 2/6. B: 3/4, "
                            "corectă"));
    // Its command is an action.
    QCOMPARE(card->actionInterface()->localizedActionName(card->actionInterface()->actionNames().value(0)),
             QStringLiteral("Sterge intrebarea"));
    CHECK_ACCESSIBLE(&list);
}

void TestAccessibility::cardsReadTheirLines()
{
    // Every painted text of these lists is read from its card: the walker
    // fails on a line a card paints and does not say.
    {
        ScreenFixture f;
        auto library = f.open<teste::TesteBibliotecaScreen>(QSize(700, 900));
        CardListView *list = cardList(library.get(), QStringLiteral("bibliotecaList"));
        QTRY_VERIFY(list && list->model()->rowCount() > 0);
        QVERIFY(cardOf(list, 0)->text(QAccessible::Description).contains(QStringLiteral(" intrebari")));
        CHECK_ACCESSIBLE(library.get());
        auto launches = f.open<teste::TesteLansareScreen>(QSize(800, 900));
        list = cardList(launches.get(), QStringLiteral("lansariList"));
        QTRY_VERIFY(list && list->model()->rowCount() > 0);
        QVERIFY(cardOf(list, 0)->text(QAccessible::Description).startsWith(QStringLiteral("Chestionar: ")));
        CHECK_ACCESSIBLE(launches.get());
    }
    {
        ScreenFixture f(accountOf(UserType::elev));
        auto home = f.open<elev::HomeElevScreen>(QSize(900, 760));
        home->tabs()->setCurrentIndex(1);
        QVERIFY(f.settle());
        CardListView *years = cardList(home.get(), QStringLiteral("aniList"));
        QTRY_VERIFY(years && years->model()->rowCount() > 0);
        QCOMPARE(cardOf(years, 0)->text(QAccessible::Description), QStringLiteral("Note, absențe, carnet"));
        CHECK_ACCESSIBLE(home.get());
    }
    {
        ScreenFixture f(accountOf(UserType::zentrix3));
        await(f.context().anScolar().load());
        auto screen = f.open<secretariat::SecretariatDocumenteScreen>(QSize(1100, 700));
        QTRY_VERIFY(screen->classList()->model()->rowCount() > 0);
        act(cardOf(screen->classList(), 0), QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(screen->pupilList()->model()->rowCount() > 0);
        QVERIFY(cardOf(screen->pupilList(), 0)->text(QAccessible::Name).startsWith(QStringLiteral("1. ")));
        CHECK_ACCESSIBLE(screen.get());
    }
}

QTEST_MAIN(TestAccessibility)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_accessibility.moc"
