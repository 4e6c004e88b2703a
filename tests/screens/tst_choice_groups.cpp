// Every group of exclusive choices is entered by Tab and Shift+Tab on its
// chosen choice, from the first time the keyboard comes to it, and Space
// there keeps the choice.

#include "await.h"
#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "screen_fixture.h"

#include "scenario/demo_school.h"
#include "scenario/demo_contracte.h"
#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/template_library_screen.h"
#include "screens/fm/adauga_document_dialog.h"
#include "screens/fm/foi_matricole_lista_screen.h"
#include "screens/fm/template_editor_dialog.h"
#include "screens/fm/template_manager_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/login/login_screen.h"
#include "screens/teste/biblioteca_cards.h"
#include "screens/teste/lansare_cards.h"
#include "screens/teste/selecteaza_chestionar_screen.h"
#include "screens/teste/teste_biblioteca_screen.h"
#include "screens/teste/teste_lansare_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

ScreenFixture::Options accountOf(std::optional<UserType> type)
{
    ScreenFixture::Options options;
    options.account = type;
    return options;
}

// What a case opens: the window the group shows in, its buttons by name and
// the chosen one's name (a name may stand for several buttons: the chips of
// a row named alike); the pages and dialogs live as long as it does.
struct Opened {
    std::unique_ptr<QWidget> page;
    std::unique_ptr<QWidget> host;
    QPointer<QWidget> window;
    QStringList names;
    QString chosen;
};

QStringList levelNames(const QString &prefix, std::initializer_list<fm::NivelFM> levels)
{
    QStringList names;
    for (fm::NivelFM level : levels)
        names << prefix + fm::nivelName(level);
    return names;
}

// A dialog over a host window of its own.
template <typename Dialog, typename... Args>
void openOverHost(Opened &opened, Args &&...args)
{
    opened.host = std::make_unique<QWidget>();
    opened.host->resize(1000, 900);
    opened.host->show();
    auto *dialog = new Dialog(std::forward<Args>(args)..., opened.host.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    opened.window = dialog;
}

bool open(const QString &group, ScreenFixture &f, Opened &opened)
{
    if (group == QLatin1String("extend minutes")) {
        f.context().setNavigator(&f.navigator);
        auto screen = f.open<teste::TesteLansareScreen>(QSize(800, 900));
        CardListView *list = cardList(screen.get(), QStringLiteral("lansariList"));
        const QStringList titles = rowTexts(list);
        for (int row = 0; row < titles.size() && !opened.window; ++row)
            if (titles.at(row).startsWith(QStringLiteral("Test fracții"))) {
                list->triggerAction(row, teste::LansareListModel::kExtend);
                opened.window = shownDialog<FormDialog>(screen.get(), QStringLiteral("prelungesteDialog"));
            }
        opened.page = std::move(screen);
        for (int minutes : {5, 10, 15, 20, 30, 45, 60})
            opened.names << QStringLiteral("min%1").arg(minutes);
        opened.chosen = QStringLiteral("min10");
    } else if (group == QLatin1String("record sheets levels")) {
        auto screen = f.open<fm::FoiMatricoleListaScreen>(QSize(1500, 900));
        opened.window = screen.get();
        opened.page = std::move(screen);
        opened.names = levelNames(QStringLiteral("nivel_"), {fm::NivelFM::primar, fm::NivelFM::gim, fm::NivelFM::lic,
                                                             fm::NivelFM::combinat});
        opened.chosen = QStringLiteral("nivel_gim");
    } else if (group == QLatin1String("record sheets types")) {
        auto screen = f.open<fm::FoiMatricoleListaScreen>(QSize(1500, 900));
        opened.window = screen.get();
        opened.page = std::move(screen);
        opened.names = QStringList{QStringLiteral("tip_0"), QStringLiteral("tip_1"), QStringLiteral("tip_2")};
        opened.chosen = QStringLiteral("tip_0");
    } else if (group == QLatin1String("new document levels")) {
        openOverHost<fm::AdaugaDocumentDialog>(opened, f.context(), fm::NivelFM::gim);
        opened.names = levelNames(QStringLiteral("nivel_"), {fm::NivelFM::primar, fm::NivelFM::gim, fm::NivelFM::lic,
                                                             fm::NivelFM::combinat});
        opened.chosen = QStringLiteral("nivel_gim");
    } else if (group == QLatin1String("new document types")) {
        openOverHost<fm::AdaugaDocumentDialog>(opened, f.context(), fm::NivelFM::gim);
        opened.names = QStringList{QStringLiteral("tipFoaie"), QStringLiteral("tipAdeverinta")};
        opened.chosen = QStringLiteral("tipFoaie");
    } else if (group == QLatin1String("template levels")) {
        fm::TemplateDiscipline tpl;
        tpl.denumire = QStringLiteral("Clasa a V-a");
        tpl.nivel = fm::NivelFM::gim;
        openOverHost<fm::TemplateEditorDialog>(opened, f.context(), std::optional<fm::TemplateDiscipline>(tpl));
        opened.names = levelNames(QStringLiteral("level_"), {fm::NivelFM::primar, fm::NivelFM::gim, fm::NivelFM::lic});
        opened.chosen = QStringLiteral("level_gim");
    } else if (group == QLatin1String("template filter")) {
        auto screen = f.open<fm::TemplateManagerScreen>(QSize(1200, 900));
        opened.window = screen.get();
        opened.page = std::move(screen);
        opened.names = QStringList{QStringLiteral("filter_toate")}
                       + levelNames(QStringLiteral("filter_"), {fm::NivelFM::primar, fm::NivelFM::gim, fm::NivelFM::lic});
        opened.chosen = QStringLiteral("filter_toate");
    } else if (group == QLatin1String("forum categories")) {
        auto screen = f.open<forum::ForumScreen>(QSize(1280, 800), false, false);
        // The chips are made once the categories came, and show a turn later.
        QWidget *page = screen.get();
        if (!waitUntil([page] { return visibleChild<QWidget>(page, QStringLiteral("categorie_3")) != nullptr; }))
            return false;
        opened.window = screen.get();
        opened.page = std::move(screen);
        opened.names = QStringList{QStringLiteral("categorieToate"), QStringLiteral("categorie_1"),
                                   QStringLiteral("categorie_2"), QStringLiteral("categorie_3")};
        opened.chosen = QStringLiteral("categorieToate");
    } else if (group == QLatin1String("tests library subjects") || group == QLatin1String("tests library states")) {
        auto screen = f.open<teste::TesteBibliotecaScreen>(QSize(1400, 900));
        QWidget *page = screen.get();
        // The filter rows show once "Filtre" opened them.
        auto *filtre = page->findChild<QAbstractButton *>(QStringLiteral("filtreButton"));
        if (!filtre)
            return false;
        filtre->click();
        if (!waitUntil([page] { return visibleChild<QWidget>(page, QStringLiteral("disciplinaChip")) != nullptr; }))
            return false;
        opened.window = page;
        opened.page = std::move(screen);
        if (group == QLatin1String("tests library subjects")) {
            opened.names = QStringList{QStringLiteral("disciplinaToate"), QStringLiteral("disciplinaChip")};
            opened.chosen = QStringLiteral("disciplinaToate");
        } else {
            opened.names = QStringList{QStringLiteral("stareToate")};
            for (const teste::StareInfo &s : teste::stari())
                opened.names << QStringLiteral("stare_") + s.key;
            opened.chosen = QStringLiteral("stareToate");
        }
    } else if (group == QLatin1String("questionnaire picker subjects")) {
        auto screen = f.open<teste::SelecteazaChestionarScreen>(
            QSize(1200, 800), f.context().service<teste::ChestionareApiService>());
        QWidget *page = screen.get();
        if (!waitUntil([page] { return visibleChild<QWidget>(page, QStringLiteral("disciplinaChip")) != nullptr; }))
            return false;
        opened.window = page;
        opened.page = std::move(screen);
        opened.names = QStringList{QStringLiteral("disciplinaToate"), QStringLiteral("disciplinaChip")};
        opened.chosen = QStringLiteral("disciplinaToate");
    } else if (group == QLatin1String("contract templates catalogue")) {
        auto screen = f.open<contracte::TemplateLibraryScreen>(QSize(1280, 800));
        QWidget *page = screen.get();
        if (!waitUntil([page] { return visibleChild<QWidget>(page, QStringLiteral("catalogueChip_toate")) != nullptr; }))
            return false;
        opened.window = page;
        opened.page = std::move(screen);
        opened.names = QStringList{QStringLiteral("catalogueChip_toate")};
        for (const QAbstractButton *chip : page->findChildren<QAbstractButton *>())
            if (chip->objectName().startsWith(QLatin1String("catalogueChip_")) && !opened.names.contains(chip->objectName()))
                opened.names << chip->objectName();
        opened.chosen = QStringLiteral("catalogueChip_toate");
    } else if (group == QLatin1String("my documents types")) {
        auto screen = f.open<contracte::DocumenteMeleScreen>(QSize(1280, 800));
        contracte::DocumenteMeleScreen *page = screen.get();
        if (!waitUntil([page] { return !page->shown().isEmpty(); }))
            return false;
        opened.window = page;
        opened.page = std::move(screen);
        // The types of the documents shown have a chip.
        opened.names = QStringList{QStringLiteral("documenteTip_toate")};
        for (const QAbstractButton *chip : page->findChildren<QAbstractButton *>())
            if (chip->objectName().startsWith(QLatin1String("documenteTip_")) && chip->isVisible()
                && !opened.names.contains(chip->objectName()))
                opened.names << chip->objectName();
        opened.chosen = QStringLiteral("documenteTip_toate");
    } else if (group == QLatin1String("account types")) {
        f.context().setNavigator(&f.navigator);
        auto screen = std::make_unique<login::LoginScreen>(f.context());
        screen->resize(900, 900);
        screen->show();
        login::LoginScreen *login = screen.get();
        if (!waitUntil([login] { return login->savedLoaded(); }))
            return false;
        opened.window = login;
        opened.page = std::move(screen);
        opened.names = QStringList{QStringLiteral("tipCont_zentrix3"), QStringLiteral("tipCont_cadre"),
                                   QStringLiteral("tipCont_elev")};
        opened.chosen = QStringLiteral("tipCont_zentrix3");
    }
    return opened.window != nullptr;
}

std::optional<UserType> accountFor(const QString &group)
{
    if (group == QLatin1String("extend minutes") || group == QLatin1String("forum categories")
        || group.startsWith(QLatin1String("tests library")) || group == QLatin1String("questionnaire picker subjects"))
        return UserType::cadre;
    if (group == QLatin1String("account types"))
        return std::nullopt;
    return UserType::zentrix3;
}

class TestChoiceGroups : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { startWidgets(*qApp); }
    void keyboardEntersOnTheChoice_data();
    void keyboardEntersOnTheChoice();
};

void TestChoiceGroups::keyboardEntersOnTheChoice_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("forward");
    for (const char *group : {"extend minutes", "record sheets levels", "record sheets types", "new document levels",
                              "new document types", "template levels", "template filter", "forum categories",
                              "tests library subjects", "tests library states", "questionnaire picker subjects",
                              "contract templates catalogue", "my documents types", "account types"}) {
        QTest::addRow("%s, Tab", group) << QString::fromLatin1(group) << true;
        QTest::addRow("%s, Shift+Tab", group) << QString::fromLatin1(group) << false;
    }
}

void TestChoiceGroups::keyboardEntersOnTheChoice()
{
    QFETCH(QString, group);
    QFETCH(bool, forward);
    // The contracts' side: the templates' catalogue a school's, the
    // documents a company's.
    std::unique_ptr<ScreenFixture> fixture =
        group == QLatin1String("contract templates catalogue") ? contracteSignedIn(demo::kSchoolUser)
        : group == QLatin1String("my documents types")         ? contracteSignedIn(demo::kCompanyUser)
                                                               : std::make_unique<ScreenFixture>(accountOf(accountFor(group)));
    Opened opened;
    QVERIFY(open(group, *fixture, opened));
    QWidget *window = opened.window;
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QList<QAbstractButton *> buttons;
    // The same buttons, watched: a group made anew under the keyboard loses
    // its place in the Tab ring.
    QList<QPointer<QAbstractButton>> kept;
    for (const QString &name : std::as_const(opened.names)) {
        const QList<QAbstractButton *> named = window->findChildren<QAbstractButton *>(name);
        QVERIFY2(!named.isEmpty(), qPrintable(name));
        for (QAbstractButton *b : named) {
            QVERIFY2(b->isVisible(), qPrintable(name));
            QCOMPARE(b->isChecked(), name == opened.chosen);
            buttons << b;
            kept << b;
        }
    }

    // The keyboard starts on a control of the window outside the group,
    // none of the group's buttons having had it yet.
    QWidget *start = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !buttons.contains(w) && !isWayOut(w) && !w->focusProxy()) {
            start = w;
            break;
        }
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);

    // Round the window's Tab ring, the one way, back to the start: the group
    // is met once, on its chosen button; Space there keeps the choice.
    QStringList met;
    bool round = false;
    for (int i = 0; i < 120 && !round; ++i) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (forward)
            QTest::keyClick(focused, Qt::Key_Tab);
        else
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *now = QApplication::focusWidget();
        round = now == start;
        if (auto *b = qobject_cast<QAbstractButton *>(now); b && buttons.contains(b)) {
            met << b->objectName();
            QTest::keyClick(b, Qt::Key_Space);
        }
    }
    QVERIFY2(round, "Tab never came back to where it started");
    QCOMPARE(met, QStringList{opened.chosen});
    for (const QPointer<QAbstractButton> &b : std::as_const(kept)) {
        QVERIFY2(b, "a button of the group was made anew");
        QVERIFY2(b->isChecked() == (b->objectName() == opened.chosen), qPrintable(b->objectName()));
    }
}

QTEST_MAIN(TestChoiceGroups)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_choice_groups.moc"
