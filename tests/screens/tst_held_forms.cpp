// Every form that writes holds what it sends while the server is slow: a
// second Return sends nothing, words typed meanwhile change nothing that is
// sent, a success takes away only what went (words typed after it stay),
// and a refusal keeps the form as typed and says so (tests/support/
// held_send.h, a row per form, answered and refused).

#include "cadre/cadre_fixture.h"
#include "contracte_fixture.h"
#include "await.h"
#include "card_list_probe.h"
#include "core/errors.h"
#include "core/writes_on_their_way.h"
#include "fake_backend.h"
#include "held_send.h"
#include "routed_window.h"
#include "scenario/scenario_kit.h"
#include "screen_reader.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"

#include "screens/cadre/observatii_panel.h"
#include "screens/cadre/student_detail_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/date_unitate_screen.h"
#include "screens/contracte/record_form_kit.h"
#include "screens/contracte/semnatura_stampila_dialog.h"
#include "screens/forum/forum_creare_tema_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/forum/forum_tema_cards.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/hold_button.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

const QString kObservatii = paths::cadreScript(QStringLiteral("observatii.php"));
const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QString kClienti = QStringLiteral("/contracte_admin/api/clienti.php");
const QString kContracte = QStringLiteral("/contracte_admin/api/contracte.php");
const QSize kPage(1280, 800);

// Words typed into field by key presses.
void typeInto(QWidget *field, const QString &words)
{
    field->setFocus(Qt::TabFocusReason);
    typeText(field, words);
}

// The pupil's observations tab, open on its page.
std::unique_ptr<cadre::StudentDetailScreen> observationsTab(ScreenFixture &f)
{
    const DemoClass *klass = f.school->masterClassOf(demo::kTeacherCnp);
    const DemoPupil pupil = f.school->pupilsOf(klass->id).first();
    const cadre::ClassRoom room = cadre_fixture::classNamed(f, klass->name);
    auto screen = cadre_fixture::openStudentDetail(f, pupil, room);
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))
        ->setCurrentIndex(cadre::StudentDetailScreen::ObservatiiTab);
    f.settle();
    return screen;
}

bool refusalOnPage(HeldSend &c, QWidget *page)
{
    return page && snackText(page).contains(c.refusalText);
}

// "Observație text": typed, sent with Return; sent, the field is emptied.
HeldSend observationText()
{
    HeldSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    auto screen = observationsTab(*c.fixture);
    auto *text = visibleChild<QLineEdit>(screen.get(), QStringLiteral("observatieText"));
    if (!text)
        return c;
    typeInto(text, QStringLiteral("A venit fără echipament."));
    c.start = text;
    c.fields = {text};
    c.next = text;
    c.path = kObservatii;
    c.action = QStringLiteral("add_observatie");
    QWidget *page = screen.get();
    c.refusalShown = [page](HeldSend &self) { return refusalOnPage(self, page); };
    c.sentAway = [text](HeldSend &) { return text->text().isEmpty(); };
    c.sentText = [](HeldSend &self) {
        return self.fixture->backend().last(kObservatii, QStringLiteral("add_observatie")).json()
            .value(QStringLiteral("categorie")).toString();
    };
    c.page = std::move(screen);
    return c;
}

// A quick observation with a message: held down by its keys (Shift+Return),
// its message typed in the form dialog, sent by its "Trimite".
HeldSend observationWithMessage()
{
    HeldSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    auto screen = observationsTab(*c.fixture);
    auto *chip = screen->findChild<HoldButton *>(QStringLiteral("quickChip13"));
    if (!chip)
        return c;
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return c;
    chip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chip, Qt::Key_Return, Qt::ShiftModifier);
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("observatieMesajDialog"));
    if (!dialog)
        return c;
    auto *field = dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField"));
    typeInto(field, QStringLiteral("La ora de sport."));
    c.start = dialog->confirmButton();
    c.busy = dialog->confirmButton();
    c.busyWords = dialog->confirmButton()->text();
    c.fields = {field};
    c.path = kObservatii;
    c.action = QStringLiteral("add_observatie");
    c.send = [](HeldSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    QPointer<FormDialog> shown(dialog);
    c.refusalShown = [shown](HeldSend &self) { return refusalOnPage(self, shown); };
    c.sentAway = [shown](HeldSend &) { return !shown || !shown->isVisible(); };
    c.sentText = [](HeldSend &self) {
        return self.fixture->backend().last(kObservatii, QStringLiteral("add_observatie")).json()
            .value(QStringLiteral("mesaj")).toString();
    };
    c.page = std::move(screen);
    return c;
}

// A topic's reply: typed, sent with Return; sent, the field is emptied.
HeldSend forumReply()
{
    HeldSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    int tema = 0;
    for (const QJsonObject &t : f.school->forum.teme)
        if (t.value(QStringLiteral("titlu")).toString() == QStringLiteral("Proiect: Sistemul solar"))
            tema = t.value(QStringLiteral("id_tema")).toInt();
    auto page = f.open<forum::ForumTemaDetailScreen>(kPage, tema, false);
    ScreenFixture::waitLoaded(page.get());
    auto *text = visibleChild<QPlainTextEdit>(page.get(), QStringLiteral("raspunsEdit"));
    if (!text)
        return c;
    typeInto(text, QStringLiteral("Planetele, în ordine."));
    c.start = text;
    c.fields = {text};
    c.next = text;
    // "Trimite", an arrow alone, turns while the reply is sent.
    c.busy = visibleChild<QPushButton>(page.get(), QStringLiteral("sendButton"));
    c.path = kForum;
    c.action = QStringLiteral("raspuns_postare");
    QWidget *shown = page.get();
    c.refusalShown = [shown](HeldSend &self) { return refusalOnPage(self, shown); };
    c.sentAway = [text](HeldSend &) { return text->toPlainText().isEmpty(); };
    c.sentText = [](HeldSend &self) {
        return self.fixture->backend().last(kForum, QStringLiteral("raspuns_postare")).json()
            .value(QStringLiteral("continut")).toString();
    };
    c.page = std::move(page);
    return c;
}

// "Temă nouă": filled, "Deschide tema" and its question confirmed; created,
// the page closes over what was sent.
HeldSend newTopic()
{
    HeldSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    auto list = f.open<forum::ForumScreen>(kPage, false, false);
    f.context().setNavigator(&f.navigator);
    if (auto *fab = visibleChild<QPushButton>(list.get(), QStringLiteral("temaNouaButton")))
        fab->click();
    auto *page = f.navigator.top<forum::ForumCreareTemaScreen>();
    if (!page)
        return c;
    ScreenFixture::waitLoaded(page);
    auto *clase = page->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
    clase->setCurrentIndex(clase->findText(QStringLiteral("7B")));
    auto *titlu = page->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    auto *continut = page->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"));
    typeInto(titlu, QStringLiteral("Excursie"));
    typeInto(continut, QStringLiteral("Vineri la muzeu."));
    c.start = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    c.fields = {continut, titlu, clase, page->findChild<QComboBox *>(QStringLiteral("categorieCombo"))};
    c.path = kForum;
    c.action = QStringLiteral("tema_creare");
    c.send = [](HeldSend &self) {
        QTest::keyClick(self.start, Qt::Key_Space);
        auto *question = shownDialog<QDialog>(self.start->window(), QStringLiteral("confirmareCreareDialog"));
        QVERIFY(question);
        QVERIFY(QTest::qWaitForWindowActive(question));
        QTest::keyClick(question->focusWidget() ? question->focusWidget() : question, Qt::Key_Return);
        QTRY_VERIFY(!question->isVisible());
        self.start->window()->activateWindow();
    };
    QPointer<QWidget> shown(page);
    c.refusalShown = [shown](HeldSend &self) { return refusalOnPage(self, shown); };
    c.sentAway = [](HeldSend &self) { return self.fixture->navigator.calls.contains(QStringLiteral("pop")); };
    c.sentText = [](HeldSend &self) {
        return self.fixture->backend().last(kForum, QStringLiteral("tema_creare")).json()
            .value(QStringLiteral("continut")).toString();
    };
    c.page = std::move(list);
    return c;
}

// The contact message: filled, "Trimite mesajul"; sent, the dialog shows its
// thanks and closes, the form held until it does.
HeldSend contactMessage()
{
    HeldSend c;
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    c.fixture = std::make_unique<ScreenFixture>(options);
    auto host = std::make_unique<QWidget>();
    host->resize(kPage);
    host->show();
    auto *dialog = new TrimiteMesajDialog(c.fixture->context(), {}, host.get());
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return c;
    auto *mesaj = dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField"));
    const QList<QLineEdit *> lines{dialog->findChild<QLineEdit *>(QStringLiteral("numeField")),
                                   dialog->findChild<QLineEdit *>(QStringLiteral("prenumeField")),
                                   dialog->findChild<QLineEdit *>(QStringLiteral("scoalaField")),
                                   dialog->findChild<QLineEdit *>(QStringLiteral("emailField"))};
    const QStringList words{QStringLiteral("Ionescu"), QStringLiteral("Maria"),
                            QStringLiteral("Școala Gimnazială Nr. 5"), QStringLiteral("maria.ionescu@example.ro")};
    for (int i = 0; i < lines.size(); ++i) {
        lines.at(i)->clear();
        typeInto(lines.at(i), words.at(i));
    }
    typeInto(mesaj, QStringLiteral("Lipsește modelul SCIM pentru proceduri."));
    c.start = dialog->findChild<QPushButton *>(QStringLiteral("sendButton"));
    c.fields = {mesaj};
    for (QLineEdit *line : lines)
        c.fields << line;
    c.path = paths::kMain;
    c.action = QStringLiteral("mesaj_contact");
    c.refusal = FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                            {QStringLiteral("message"), QStringLiteral("Refuzat de test")}});
    c.send = [](HeldSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    QPointer<TrimiteMesajDialog> shown(dialog);
    c.refusalShown = [shown](HeldSend &self) { return shown && shown->errorText().contains(self.refusalText); };
    // Until it closes over what was sent, the thanked form takes no typing.
    auto typedAfterThanks = std::make_shared<bool>(false);
    c.sentAway = [shown, typedAfterThanks](HeldSend &self) {
        if (shown && shown->isVisible()) {
            if (!shown->successText().isEmpty() && !openToTyping(self.fields).isEmpty())
                *typedAfterThanks = true;
            return false;
        }
        return !*typedAfterThanks;
    };
    c.sentText = [](HeldSend &self) {
        return self.fixture->backend().last(paths::kMain, QStringLiteral("mesaj_contact")).json()
            .value(QStringLiteral("mesaj")).toString();
    };
    c.page = std::move(host);
    return c;
}

// "Client nou", a form dialog of line edits sent with Return in a field.
HeldSend newClient()
{
    HeldSend c;
    c.fixture = contracteSignedIn(demo::kSchoolUser);
    c.fixture->context().setNavigator(&c.fixture->navigator);
    auto page = c.fixture->open<contracte::ClientiScreen>(kPage);
    ScreenFixture::waitLoaded(page.get());
    auto *screen = static_cast<contracte::ClientiScreen *>(page.get());
    waitUntil([&] { return !screen->shown().isEmpty(); }, 5000);
    auto *dialog = qobject_cast<FormDialog *>(screen->openForm(std::nullopt));
    if (!dialog)
        return c;
    if (!QTest::qWaitForWindowExposed(dialog))
        return c;
    auto *denumire = dialog->findChild<QLineEdit *>(QStringLiteral("client_denumire"));
    auto *cif = dialog->findChild<QLineEdit *>(QStringLiteral("client_cif"));
    typeInto(cif, QStringLiteral("4310000"));
    typeInto(denumire, QStringLiteral("Școala Nouă"));
    c.start = denumire;
    c.fields = {denumire, cif};
    c.busy = dialog->confirmButton();
    c.busyWords = dialog->confirmButton()->text();
    c.path = kClienti;
    c.action = QStringLiteral("add");
    QPointer<FormDialog> shown(dialog);
    c.refusalShown = [shown](HeldSend &self) { return refusalOnPage(self, shown); };
    c.sentAway = [shown](HeldSend &) { return !shown || !shown->isVisible(); };
    c.page = std::move(page);
    return c;
}

// The text fields a page shows.
QList<QPointer<QWidget>> shownTextFields(QWidget *page)
{
    QList<QPointer<QWidget>> fields;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (FormHold::takesTyping(w) && w->isVisible() && !FormHold::isReadOnly(w)
            && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) && !qobject_cast<QComboBox *>(w->parentWidget()))
            fields << w;
    return fields;
}

// A full-page form saved by its "Salvează" (Space); saved, the page closes
// over what was sent.
HeldSend pageForm(std::unique_ptr<ScreenFixture> f, std::unique_ptr<QWidget> page, QAbstractButton *save,
                  QWidget *first, QString path, QString action)
{
    HeldSend c;
    c.fixture = std::move(f);
    c.start = save;
    c.fields = shownTextFields(page.get());
    // The field typed in first leads the list.
    c.fields.removeAll(QPointer<QWidget>(first));
    c.fields.prepend(first);
    c.path = std::move(path);
    c.action = std::move(action);
    c.send = [](HeldSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    QWidget *shown = page.get();
    c.refusalShown = [shown](HeldSend &self) { return refusalOnPage(self, shown); };
    c.sentAway = [](HeldSend &self) { return self.fixture->navigator.calls.contains(QStringLiteral("pop")); };
    c.page = std::move(page);
    return c;
}

// "Date unitate școlară".
HeldSend unitData()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    f->context().setNavigator(&f->navigator);
    auto page = f->open<contracte::DateUnitateScreen>(kPage);
    ScreenFixture::waitLoaded(page.get());
    auto *screen = static_cast<contracte::DateUnitateScreen *>(page.get());
    waitUntil([&] { return !screen->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty(); }, 5000);
    auto *isj = qobject_cast<QLineEdit *>(screen->field(QStringLiteral("isj_denumire")));
    isj->clear();
    typeInto(isj, QStringLiteral("ISJ Nou"));
    auto *save = page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"));
    return pageForm(std::move(f), std::move(page), save, isj, paths::kMain, QStringLiteral("date_unitate_update"));
}

// "Contract nou".
HeldSend newContract()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    f->context().setNavigator(&f->navigator);
    auto page = f->open<contracte::ContractFormScreen>(kPage);
    ScreenFixture::waitLoaded(page.get());
    auto *titlu = page->findChild<QLineEdit *>(QStringLiteral("contract_titlu"));
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("contract_numar_contract")), QStringLiteral("91/2026"));
    auto *client = page->findChild<contracte::TypeAheadField *>(QStringLiteral("contractClient"));
    client->edit()->setFocus();
    typeText(client->edit(), QStringLiteral("buhu"));
    waitUntil([client] { return !client->suggestionTitles().isEmpty(); });
    if (!client->suggestionTitles().isEmpty())
        client->chooseRow(0);
    f->settle();
    waitUntil([client] { return !client->popup()->isVisible(); });
    typeInto(titlu, QStringLiteral("Contract ținut"));
    QAbstractButton *save = static_cast<contracte::ContractFormScreen *>(page.get())->saveButton();
    return pageForm(std::move(f), std::move(page), save, titlu, kContracte, QStringLiteral("add"));
}


// A write sent while the server is slow, its form then left (the page by
// its own "Înapoi", a dialog closed or gone with its page) before the
// server refuses it: the refusal shows where the user now is, with what did
// not go (the form's own sentence, or the one every write that names nothing
// says), as an alert, the keyboard left where it was. A dialog whose thanks
// are its only word on the write says them there the same way when the
// server takes it.
struct LeftSend {
    std::unique_ptr<ScreenFixture> fixture;
    // The program's page stack; the page the user goes back to lies under
    // the form's.
    std::unique_ptr<RoutedWindow> window;
    // The control the keyboard is on when the user sends.
    QPointer<QWidget> start;
    // The page or dialog of the form, gone once left.
    QPointer<QWidget> form;
    QString path;
    QString action;
    FakeReply refusal = FakeReply::failure(QStringLiteral("Refuzat de test"));
    // The keys that send with the keyboard on start; Return when not given.
    std::function<void(LeftSend &)> send;
    // How the user leaves the form while the write runs.
    std::function<void(LeftSend &)> leave;
    // What the page the user is on then says.
    QString shown;
    // The server takes the write (the form's own thanks are then said
    // where the user is, in green) instead of refusing it.
    bool accepted = false;
};

using LeftSendOpener = std::function<LeftSend()>;

// The routed window with a page of its own at the bottom: the one the user
// goes back to.
void routedWithPageBelow(LeftSend &c)
{
    c.window = std::make_unique<RoutedWindow>(*c.fixture);
    c.window->resize(kPage);
    auto *below = new QWidget;
    below->setObjectName(QStringLiteral("paginaDeDedesubt"));
    auto *layout = new QVBoxLayout(below);
    auto *button = new QPushButton(QStringLiteral("Deschide"), below);
    button->setObjectName(QStringLiteral("deschide"));
    layout->addWidget(button);
    c.window->pushPage(below);
}

template <typename Page, typename Case, typename... Args>
Page *pushed(Case &c, Args &&...args)
{
    auto *page = new Page(c.fixture->context(), std::forward<Args>(args)...);
    c.window->pushPage(page);
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    return page;
}

// Shift+Tab until the keyboard is on the page's own "Înapoi", then Space.
template <typename Case>
void leaveByBack(Case &c)
{
    QWidget *form = c.form;
    QToolButton *back = form ? form->findChild<QToolButton *>(QStringLiteral("backButton")) : nullptr;
    QVERIFY(back && back->isVisible());
    for (int i = 0; i < 60 && QApplication::focusWidget() != back; ++i) {
        QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : c.window.get();
        QTest::keyClick(at, Qt::Key_Tab, Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::focusWidget(), back);
    QTest::keyClick(back, Qt::Key_Space);
}

// Escape where the keyboard is in the dialog.
void closeByEscape(LeftSend &c)
{
    QVERIFY(c.form);
    QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : c.form.data();
    QTest::keyClick(at, Qt::Key_Escape);
}

// The pupil's file of the master class's pupil at index, opened on its
// observations tab over the pages the window shows.
QWidget *pushedObservations(LeftSend &c, int index)
{
    ScreenFixture &f = *c.fixture;
    const DemoClass *klass = f.school->masterClassOf(demo::kTeacherCnp);
    const DemoPupil pupil = f.school->pupilsOf(klass->id).at(index);
    const QJsonObject student{{QStringLiteral("id_elevi_siiir"), pupil.id},
                              {QStringLiteral("nume_complet"), pupil.fullName()},
                              {QStringLiteral("cnp"), pupil.cnp},
                              {QStringLiteral("calificativ"), 0}};
    auto *page = pushed<cadre::StudentDetailScreen>(c, cadre::Student::fromJson(student),
                                                    cadre_fixture::classNamed(f, klass->name),
                                                    cadre_fixture::teacherSubjects(f), cadre_fixture::gradeValues(f));
    page->findChild<QTabWidget *>(QStringLiteral("studentTabs"))
        ->setCurrentIndex(cadre::StudentDetailScreen::ObservatiiTab);
    f.settle();
    return page;
}

LeftSend leftObservationText()
{
    LeftSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    routedWithPageBelow(c);
    QWidget *page = pushedObservations(c, 0);
    auto *text = visibleChild<QLineEdit>(page, QStringLiteral("observatieText"));
    if (!text)
        return c;
    typeInto(text, QStringLiteral("A venit fără echipament."));
    c.start = text;
    c.form = page;
    c.path = kObservatii;
    c.action = QStringLiteral("add_observatie");
    c.leave = leaveByBack<LeftSend>;
    // The failure's text alone, as the page says it.
    c.shown = QStringLiteral("Observația nu a fost trimisă. Exception: Refuzat de test");
    return c;
}

LeftSend leftObservationWithMessage()
{
    LeftSend c = leftObservationText();
    if (!c.start)
        return c;
    QWidget *page = c.form;
    auto *chip = page->findChild<HoldButton *>(QStringLiteral("quickChip13"));
    if (!chip)
        return c;
    chip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chip, Qt::Key_Return, Qt::ShiftModifier);
    auto *dialog = shownDialog<FormDialog>(page, QStringLiteral("observatieMesajDialog"));
    if (!dialog)
        return c;
    typeInto(dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField")), QStringLiteral("La ora de sport."));
    c.start = dialog->confirmButton();
    c.form = dialog;
    c.send = [](LeftSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    // The dialog takes no Escape while it sends: its page goes under it (the
    // program moves on).
    c.leave = [](LeftSend &self) { self.window->pop(); };
    return c;
}

LeftSend leftForumReply()
{
    LeftSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    routedWithPageBelow(c);
    int tema = 0;
    for (const QJsonObject &t : f.school->forum.teme)
        if (t.value(QStringLiteral("titlu")).toString() == QStringLiteral("Proiect: Sistemul solar"))
            tema = t.value(QStringLiteral("id_tema")).toInt();
    auto *page = pushed<forum::ForumTemaDetailScreen>(c, tema, false);
    auto *text = visibleChild<QPlainTextEdit>(page, QStringLiteral("raspunsEdit"));
    if (!text)
        return c;
    typeInto(text, QStringLiteral("Planetele, în ordine."));
    c.start = text;
    c.form = page;
    c.path = kForum;
    c.action = QStringLiteral("raspuns_postare");
    c.leave = leaveByBack<LeftSend>;
    c.shown = QStringLiteral("Răspunsul nu a fost trimis. Refuzat de test");
    return c;
}

LeftSend leftNewTopic()
{
    LeftSend c;
    c.fixture = std::make_unique<ScreenFixture>();
    c.window = std::make_unique<RoutedWindow>(*c.fixture);
    c.window->resize(kPage);
    auto *list = pushed<forum::ForumScreen>(c, false, false);
    if (auto *fab = visibleChild<QPushButton>(list, QStringLiteral("temaNouaButton")))
        fab->click();
    auto *page = qobject_cast<forum::ForumCreareTemaScreen *>(c.window->top());
    if (!page)
        return c;
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    auto *clase = page->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
    clase->setCurrentIndex(clase->findText(QStringLiteral("7B")));
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("titluEdit")), QStringLiteral("Excursie"));
    typeInto(page->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit")), QStringLiteral("Vineri la muzeu."));
    c.start = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    c.form = page;
    c.path = kForum;
    c.action = QStringLiteral("tema_creare");
    c.send = [](LeftSend &self) {
        QTest::keyClick(self.start, Qt::Key_Space);
        auto *question = shownDialog<QDialog>(self.start->window(), QStringLiteral("confirmareCreareDialog"));
        QVERIFY(question);
        QVERIFY(QTest::qWaitForWindowActive(question));
        QTest::keyClick(question->focusWidget() ? question->focusWidget() : question, Qt::Key_Return);
        QTRY_VERIFY(!question->isVisible());
        self.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(self.window.get()));
    };
    c.leave = leaveByBack<LeftSend>;
    // "Eroare: " and the failure's text, as the page says it.
    c.shown = QStringLiteral("Tema nu a fost creată. ")
              + failureAfter(QStringLiteral("Eroare: "), QStringLiteral("Exception: Refuzat de test"));
    return c;
}

LeftSend leftContactMessage()
{
    LeftSend c;
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    c.fixture = std::make_unique<ScreenFixture>(options);
    routedWithPageBelow(c);
    auto *dialog = new TrimiteMesajDialog(c.fixture->context(), {}, c.window->top());
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog))
        return c;
    const QList<QLineEdit *> lines{dialog->findChild<QLineEdit *>(QStringLiteral("numeField")),
                                   dialog->findChild<QLineEdit *>(QStringLiteral("prenumeField")),
                                   dialog->findChild<QLineEdit *>(QStringLiteral("scoalaField")),
                                   dialog->findChild<QLineEdit *>(QStringLiteral("emailField"))};
    const QStringList words{QStringLiteral("Ionescu"), QStringLiteral("Maria"),
                            QStringLiteral("Școala Gimnazială Nr. 5"), QStringLiteral("maria.ionescu@example.ro")};
    for (int i = 0; i < lines.size(); ++i) {
        lines.at(i)->clear();
        typeInto(lines.at(i), words.at(i));
    }
    typeInto(dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField")),
             QStringLiteral("Lipsește modelul SCIM pentru proceduri."));
    c.start = dialog->findChild<QPushButton *>(QStringLiteral("sendButton"));
    c.form = dialog;
    c.path = paths::kMain;
    c.action = QStringLiteral("mesaj_contact");
    c.refusal = FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                            {QStringLiteral("message"), QStringLiteral("Refuzat de test")}});
    c.send = [](LeftSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    c.leave = closeByEscape;
    c.shown = QStringLiteral("Mesajul nu a fost trimis. Refuzat de test");
    return c;
}

LeftSend leftImageDeletion()
{
    LeftSend c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    routedWithPageBelow(c);
    auto *dialog = new contracte::SemnaturaStampilaDialog(c.fixture->context(), c.window->top());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    if (!QTest::qWaitForWindowActive(dialog))
        return c;
    waitUntil([dialog] { return !dialog->isLoading(); });
    const bool semnatura = dialog->hasImage(contracte::SemnaturaStampilaDialog::Kind::Semnatura);
    const QString name = semnatura ? QStringLiteral("semnatura") : QStringLiteral("stampila");
    c.start = dialog->findChild<QPushButton *>(name + QStringLiteral("Sterge"));
    c.form = dialog;
    c.path = QStringLiteral("/contracte_admin/api/auth.php");
    c.action = QStringLiteral("delete_") + name;
    c.refusal = kit::refuse(QStringLiteral("Refuzat de test"));
    c.send = [](LeftSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    c.leave = closeByEscape;
    // A deletion names nothing of its own: the one sentence every write
    // that names nothing says.
    c.shown = PageWork::kNotSaved + QStringLiteral(" Eroare: Refuzat de test");
    return c;
}

LeftSend leftContactMessageSent()
{
    LeftSend c = leftContactMessage();
    c.accepted = true;
    // The dialog's thanks: the server's own words.
    c.shown = QStringLiteral("Mesajul a fost trimis.");
    return c;
}

LeftSend leftUnitData()
{
    LeftSend c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    routedWithPageBelow(c);
    auto *page = pushed<contracte::DateUnitateScreen>(c);
    waitUntil([&] { return !page->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty(); }, 5000);
    auto *isj = qobject_cast<QLineEdit *>(page->field(QStringLiteral("isj_denumire")));
    if (!isj)
        return c;
    isj->clear();
    typeInto(isj, QStringLiteral("ISJ Nou"));
    c.start = page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"));
    c.form = page;
    c.path = paths::kMain;
    c.action = QStringLiteral("date_unitate_update");
    c.send = [](LeftSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    c.leave = leaveByBack<LeftSend>;
    c.shown = QStringLiteral("Datele unității nu au fost salvate. Eroare: Refuzat de test");
    return c;
}

LeftSend leftNewContract()
{
    LeftSend c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    routedWithPageBelow(c);
    auto *page = pushed<contracte::ContractFormScreen>(c, std::nullopt);
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("contract_numar_contract")), QStringLiteral("91/2026"));
    auto *client = page->findChild<contracte::TypeAheadField *>(QStringLiteral("contractClient"));
    client->edit()->setFocus();
    typeText(client->edit(), QStringLiteral("buhu"));
    waitUntil([client] { return !client->suggestionTitles().isEmpty(); });
    if (client->suggestionTitles().isEmpty())
        return c;
    client->chooseRow(0);
    c.fixture->settle();
    waitUntil([client] { return !client->popup()->isVisible(); });
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("contract_titlu")), QStringLiteral("Contract ținut"));
    c.start = page->saveButton();
    c.form = page;
    c.path = kContracte;
    c.action = QStringLiteral("add");
    c.send = [](LeftSend &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    c.leave = leaveByBack<LeftSend>;
    c.shown = QStringLiteral("Contractul nu a fost salvat. Refuzat de test");
    return c;
}

// A write that changes a list (a topic's replies counted, a topic added, a
// contract's title), sent from a page over that list while the server is
// slow, the page left by its "Înapoi" before the server takes it: the list
// the user is back on reads again once the answer comes, and shows what
// was written.
struct LeftChange {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<RoutedWindow> window;
    // The control the keyboard is on when the user sends.
    QPointer<QWidget> start;
    // The page of the form, gone once left.
    QPointer<QWidget> form;
    // The list under it.
    QPointer<CardListView> list;
    QString path;
    QString action;
    // The list's read.
    QString listPath;
    QString listAction;
    // The keys that send with the keyboard on start; Return when not given.
    std::function<void(LeftChange &)> send;
    // Whether the list shows what was written.
    std::function<bool(LeftChange &)> written;
};

using LeftChangeOpener = std::function<LeftChange()>;

// Space on "Deschide tema", then Return on its question.
void sendNewTopic(LeftChange &self)
{
    QTest::keyClick(self.start, Qt::Key_Space);
    auto *question = shownDialog<QDialog>(self.start->window(), QStringLiteral("confirmareCreareDialog"));
    QVERIFY(question);
    QVERIFY(QTest::qWaitForWindowActive(question));
    QTest::keyClick(question->focusWidget() ? question->focusWidget() : question, Qt::Key_Return);
    QTRY_VERIFY(!question->isVisible());
    self.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(self.window.get()));
}

LeftChange changedReplyCount()
{
    LeftChange c;
    c.fixture = std::make_unique<ScreenFixture>();
    c.window = std::make_unique<RoutedWindow>(*c.fixture);
    c.window->resize(kPage);
    auto *forum = pushed<forum::ForumScreen>(c, false, false);
    CardListView *list = cardList(forum, QStringLiteral("forumTemeList"));
    const QString titlu = QStringLiteral("Proiect: Sistemul solar");
    const int row = rowTexts(list).indexOf(titlu);
    if (row < 0)
        return c;
    const int replies = rowData(list, row, forum::ForumTemaListModel::RaspunsuriRole).toInt();
    c.window->activateWindow();
    if (!QTest::qWaitForWindowActive(c.window.get()))
        return c;
    focusRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    auto *page = qobject_cast<forum::ForumTemaDetailScreen *>(c.window->top());
    if (!page)
        return c;
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    auto *text = visibleChild<QPlainTextEdit>(page, QStringLiteral("raspunsEdit"));
    if (!text)
        return c;
    typeInto(text, QStringLiteral("Planetele, în ordine."));
    c.start = text;
    c.form = page;
    c.list = list;
    c.path = kForum;
    c.action = QStringLiteral("raspuns_postare");
    c.listPath = kForum;
    c.listAction = QStringLiteral("teme_lista");
    // The card's reply count, as the tree reads it.
    const QString counted = QString::number(replies + 1) + QStringLiteral(" răsp.");
    c.written = [titlu, counted](LeftChange &self) {
        const int at = rowTexts(self.list).indexOf(titlu);
        return at >= 0 && rowData(self.list, at, Qt::AccessibleDescriptionRole).toString().endsWith(counted);
    };
    return c;
}

LeftChange addedTopic()
{
    LeftChange c;
    c.fixture = std::make_unique<ScreenFixture>();
    c.window = std::make_unique<RoutedWindow>(*c.fixture);
    c.window->resize(kPage);
    auto *forum = pushed<forum::ForumScreen>(c, false, false);
    if (auto *fab = visibleChild<QPushButton>(forum, QStringLiteral("temaNouaButton")))
        fab->click();
    auto *page = qobject_cast<forum::ForumCreareTemaScreen *>(c.window->top());
    if (!page)
        return c;
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    auto *clase = page->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
    clase->setCurrentIndex(clase->findText(QStringLiteral("7B")));
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("titluEdit")), QStringLiteral("Excursie la muzeu"));
    typeInto(page->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit")), QStringLiteral("Vineri la muzeu."));
    c.start = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    c.form = page;
    c.list = cardList(forum, QStringLiteral("forumTemeList"));
    c.path = kForum;
    c.action = QStringLiteral("tema_creare");
    c.listPath = kForum;
    c.listAction = QStringLiteral("teme_lista");
    c.send = sendNewTopic;
    c.written = [](LeftChange &self) { return rowTexts(self.list).contains(QStringLiteral("Excursie la muzeu")); };
    return c;
}

LeftChange addedContract()
{
    LeftChange c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    c.window = std::make_unique<RoutedWindow>(*c.fixture);
    c.window->resize(kPage);
    auto *contracte = pushed<contracte::ContracteListScreen>(c);
    if (auto *add = visibleChild<QPushButton>(contracte, QStringLiteral("contracteAdd")))
        add->click();
    auto *page = qobject_cast<contracte::ContractFormScreen *>(c.window->top());
    if (!page)
        return c;
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("contract_numar_contract")), QStringLiteral("91/2026"));
    auto *client = page->findChild<contracte::TypeAheadField *>(QStringLiteral("contractClient"));
    client->edit()->setFocus();
    typeText(client->edit(), QStringLiteral("buhu"));
    waitUntil([client] { return !client->suggestionTitles().isEmpty(); });
    if (client->suggestionTitles().isEmpty())
        return c;
    client->chooseRow(0);
    c.fixture->settle();
    waitUntil([client] { return !client->popup()->isVisible(); });
    typeInto(page->findChild<QLineEdit *>(QStringLiteral("contract_titlu")), QStringLiteral("Contract ținut"));
    c.start = page->saveButton();
    c.form = page;
    c.list = cardList(contracte, QStringLiteral("contracteList"));
    c.path = kContracte;
    c.action = QStringLiteral("add");
    c.listPath = kContracte;
    c.listAction = QStringLiteral("list");
    c.send = [](LeftChange &self) { QTest::keyClick(self.start, Qt::Key_Space); };
    c.written = [](LeftChange &self) { return rowTexts(self.list).contains(QStringLiteral("Contract ținut")); };
    return c;
}

// A form left while its write runs, opened again once the server answered:
// after a refusal its fields hold what was typed, after a success they
// start as a new form does.
struct ComeBack {
    LeftSend left;
    // Opens the form again for the same record, over the page the user is
    // on; answers the texts of its fields that were typed in.
    std::function<QStringList(LeftSend &)> reopen;
    // The same form for another record: nothing comes back there.
    std::function<QStringList(LeftSend &)> elsewhere;
    // What was typed, and what a form opened anew shows in those fields.
    QStringList typed;
    QStringList fresh;
};

using ComeBackOpener = std::function<ComeBack()>;

QString plainTextOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        return text->toPlainText();
    return QStringLiteral("<no field>");
}

QStringList observationField(LeftSend &c, int pupil)
{
    QWidget *page = pushedObservations(c, pupil);
    return {plainTextOf(visibleChild<QLineEdit>(page, QStringLiteral("observatieText")))};
}

ComeBack observationTextComesBack()
{
    ComeBack b;
    b.left = leftObservationText();
    b.reopen = [](LeftSend &c) { return observationField(c, 0); };
    b.elsewhere = [](LeftSend &c) { return observationField(c, 1); };
    b.typed = {QStringLiteral("A venit fără echipament.")};
    b.fresh = {QString()};
    return b;
}

QStringList forumReplyField(LeftSend &c, int tema)
{
    auto *page = pushed<forum::ForumTemaDetailScreen>(c, tema, false);
    return {plainTextOf(visibleChild<QPlainTextEdit>(page, QStringLiteral("raspunsEdit")))};
}

ComeBack forumReplyComesBack()
{
    ComeBack b;
    b.left = leftForumReply();
    auto *page = qobject_cast<forum::ForumTemaDetailScreen *>(b.left.form.data());
    if (!page)
        return b;
    const int tema = page->idTema();
    int other = 0;
    for (const QJsonObject &t : b.left.fixture->school->forum.teme)
        if (t.value(QStringLiteral("titlu")).toString() == QStringLiteral("Întrebări despre lucrarea de control"))
            other = t.value(QStringLiteral("id_tema")).toInt();
    b.reopen = [tema](LeftSend &c) { return forumReplyField(c, tema); };
    b.elsewhere = [other](LeftSend &c) { return forumReplyField(c, other); };
    b.typed = {QStringLiteral("Planetele, în ordine.")};
    b.fresh = {QString()};
    return b;
}

const QStringList kContactFields{QStringLiteral("mesajField"), QStringLiteral("numeField"),
                                 QStringLiteral("prenumeField"), QStringLiteral("scoalaField"),
                                 QStringLiteral("emailField")};

QStringList contactFields(QDialog *dialog)
{
    QStringList texts;
    for (const QString &name : kContactFields)
        texts << plainTextOf(dialog->findChild<QWidget *>(name));
    return texts;
}

ComeBack contactMessageComesBack()
{
    ComeBack b;
    b.left = leftContactMessage();
    if (!b.left.form)
        return b;
    b.typed = contactFields(qobject_cast<QDialog *>(b.left.form.data()));
    {
        // What a dialog opened anew shows.
        TrimiteMesajDialog fresh(b.left.fixture->context());
        b.fresh = contactFields(&fresh);
    }
    b.reopen = [](LeftSend &c) {
        auto *dialog = new TrimiteMesajDialog(c.fixture->context(), {}, c.window->top());
        dialog->show();
        const QStringList texts = contactFields(dialog);
        dialog->close();
        return texts;
    };
    return b;
}

} // namespace

class TestHeldForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void slowSendHoldsItsForm_data();
    void slowSendHoldsItsForm() { runHeldSendRow(); }
    void refusalAfterLeavingShowsWhereTheUserIs_data();
    void refusalAfterLeavingShowsWhereTheUserIs();
    void listReadsAgainWhenTakenAfterLeaving_data();
    void listReadsAgainWhenTakenAfterLeaving();
    void refusedWordsComeBackWhenTheFormOpensAgain_data();
    void refusedWordsComeBackWhenTheFormOpensAgain();
    void refusedWordsReachTheFormOpenedMeanwhile();
};

void TestHeldForms::slowSendHoldsItsForm_data()
{
    addHeldSendColumns();
    addHeldSendRows("Observație text", observationText);
    addHeldSendRows("Observație rapidă cu mesaj", observationWithMessage);
    addHeldSendRows("Răspuns la temă", forumReply);
    addHeldSendRows("Temă nouă", newTopic);
    addHeldSendRows("Trimite mesaj", contactMessage);
    addHeldSendRows("Client nou", newClient);
    addHeldSendRows("Date unitate școlară", unitData);
    addHeldSendRows("Contract nou", newContract);
}

void TestHeldForms::refusalAfterLeavingShowsWhereTheUserIs_data()
{
    QTest::addColumn<LeftSendOpener>("open");
    QTest::newRow("Observație text, Înapoi") << LeftSendOpener(leftObservationText);
    QTest::newRow("Observație rapidă cu mesaj, pagina închisă") << LeftSendOpener(leftObservationWithMessage);
    QTest::newRow("Răspuns la temă, Înapoi") << LeftSendOpener(leftForumReply);
    QTest::newRow("Temă nouă, Înapoi") << LeftSendOpener(leftNewTopic);
    QTest::newRow("Trimite mesaj, Escape") << LeftSendOpener(leftContactMessage);
    QTest::newRow("Ștergere semnătură, Escape") << LeftSendOpener(leftImageDeletion);
    QTest::newRow("Date unitate școlară, Înapoi") << LeftSendOpener(leftUnitData);
    QTest::newRow("Contract nou, Înapoi") << LeftSendOpener(leftNewContract);
    QTest::newRow("Trimite mesaj, Escape, primit") << LeftSendOpener(leftContactMessageSent);
}

void TestHeldForms::refusalAfterLeavingShowsWhereTheUserIs()
{
    QFETCH(LeftSendOpener, open);
    LeftSend c = open();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(c.start && c.form, "the case did not open");
    ScreenFixture &f = *c.fixture;
    ScreenReader reader;
    QVERIFY(reader.attached());
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(c.path, c.action, gate);
    if (!c.accepted)
        f.backend().replyOnce(c.path, c.action, c.refusal);
    const int before = f.backend().count(c.path, c.action);

    QWidget *window = c.start->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    c.start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.start.data());
    if (c.send)
        c.send(c);
    else
        QTest::keyClick(c.start, Qt::Key_Return);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(f.backend().count(c.path, c.action), before + 1);

    // Left while the server decides.
    c.leave(c);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2(!c.form || !c.form->isVisible(), "the form was not left");
    // The window manager gives the window back its activation once a
    // dialog over it goes.
    c.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.window.get()));
    QWidget *now = c.window->top();
    QVERIFY(now);
    QWidget *keyboard = QApplication::focusWidget();
    reader.clear();

    gate->open();
    QTRY_COMPARE(snackText(now), c.shown);
    QCOMPARE(SnackBar::current(now)->color(), c.accepted ? SnackBar::green : SnackBar::red);
    QTRY_VERIFY2(reader.alerts().contains(c.shown), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
    // Said, not moved to: the keyboard stays where the user is.
    QCOMPARE(QApplication::focusWidget(), keyboard);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(c.path, c.action), before + 1);
}

void TestHeldForms::listReadsAgainWhenTakenAfterLeaving_data()
{
    QTest::addColumn<LeftChangeOpener>("open");
    QTest::newRow("Răspuns la temă, Înapoi") << LeftChangeOpener(changedReplyCount);
    QTest::newRow("Temă nouă, Înapoi") << LeftChangeOpener(addedTopic);
    QTest::newRow("Contract nou, Înapoi") << LeftChangeOpener(addedContract);
}

void TestHeldForms::listReadsAgainWhenTakenAfterLeaving()
{
    QFETCH(LeftChangeOpener, open);
    LeftChange c = open();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(c.start && c.form && c.list, "the case did not open");
    ScreenFixture &f = *c.fixture;
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(c.path, c.action, gate);
    const int before = f.backend().count(c.path, c.action);

    QWidget *window = c.start->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    c.start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.start.data());
    if (c.send)
        c.send(c);
    else
        QTest::keyClick(c.start, Qt::Key_Return);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(f.backend().count(c.path, c.action), before + 1);

    // Left while the server decides: the list shows again, with what it
    // read as the user came back.
    leaveByBack(c);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2(!c.form, "the form was not left");
    QTRY_VERIFY(c.list->isVisible());
    QVERIFY(ScreenFixture::waitLoaded(c.window->top()));
    const int reads = f.backend().count(c.listPath, c.listAction);

    gate->open();
    QTRY_VERIFY2(f.backend().count(c.listPath, c.listAction) > reads, "the list did not read again");
    QVERIFY(ScreenFixture::waitLoaded(c.window->top()));
    QTRY_VERIFY2(c.written(c), qPrintable(QStringLiteral("the list shows: ") + rowTexts(c.list).join(QStringLiteral(" | "))));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(c.path, c.action), before + 1);
}

void TestHeldForms::refusedWordsComeBackWhenTheFormOpensAgain_data()
{
    QTest::addColumn<ComeBackOpener>("open");
    QTest::addColumn<bool>("accepted");
    const QList<std::pair<const char *, ComeBackOpener>> forms{
        {"Observație text, Înapoi", observationTextComesBack},
        {"Răspuns la temă, Înapoi", forumReplyComesBack},
        {"Trimite mesaj, Escape", contactMessageComesBack},
    };
    for (const auto &[name, open] : forms) {
        QTest::newRow(qPrintable(QStringLiteral("%1, refuzat").arg(QString::fromUtf8(name)))) << open << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, primit").arg(QString::fromUtf8(name)))) << open << true;
    }
}

// Typed, sent, left before the server answers: refused, the words are in
// the form's fields when the user opens it again for the same record (and
// only there, and only once); taken, the form opens as a new one.
void TestHeldForms::refusedWordsComeBackWhenTheFormOpensAgain()
{
    QFETCH(ComeBackOpener, open);
    QFETCH(bool, accepted);
    ComeBack b = open();
    if (QTest::currentTestFailed())
        return;
    LeftSend &c = b.left;
    QVERIFY2(c.start && c.form, "the case did not open");
    ScreenFixture &f = *c.fixture;
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(c.path, c.action, gate);
    if (!accepted)
        f.backend().replyOnce(c.path, c.action, c.refusal);
    const int before = f.backend().count(c.path, c.action);

    QWidget *window = c.start->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    c.start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.start.data());
    if (c.send)
        c.send(c);
    else
        QTest::keyClick(c.start, Qt::Key_Return);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(f.backend().count(c.path, c.action), before + 1);

    // Left while the server decides: the form is gone.
    c.leave(c);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2(!c.form, "the form was not closed");
    c.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.window.get()));
    QWidget *below = c.window->top();

    gate->open();
    if (accepted) {
        QTRY_COMPARE(f.context().writes().count(), 0);
    } else {
        QTRY_VERIFY2(snackText(below).contains(QStringLiteral("Refuzat de test")), qPrintable(snackText(below)));
    }
    QVERIFY(f.settle());

    if (b.elsewhere) {
        QCOMPARE(b.elsewhere(c), b.fresh);
        c.window->pop();
        QVERIFY(f.settle());
    }
    QCOMPARE(b.reopen(c), accepted ? b.fresh : b.typed);
    if (QTest::currentTestFailed())
        return;
    // Given back once: the form opened after it starts anew.
    if (c.window->top() != below)
        c.window->pop();
    QVERIFY(f.settle());
    QCOMPARE(b.reopen(c), b.fresh);
    QCOMPARE(f.backend().count(c.path, c.action), before + 1);
}

// The topic left while its reply is sent and opened again before the
// server refuses it: the words come into the reply field of the page the
// user is on (it was empty), and are given back there alone.
void TestHeldForms::refusedWordsReachTheFormOpenedMeanwhile()
{
    LeftSend c = leftForumReply();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(c.start && c.form, "the case did not open");
    ScreenFixture &f = *c.fixture;
    const int tema = qobject_cast<forum::ForumTemaDetailScreen *>(c.form.data())->idTema();
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(c.path, c.action, gate);
    f.backend().replyOnce(c.path, c.action, c.refusal);
    c.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.window.get()));
    c.start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.start.data());
    QTest::keyClick(c.start, Qt::Key_Return);
    QTRY_COMPARE(f.backend().count(c.path, c.action), 1);
    c.leave(c);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!c.form);

    // Opened again while the server decides (no settling: the answer is
    // held until the gate opens).
    auto *again = new forum::ForumTemaDetailScreen(c.fixture->context(), tema, false);
    c.window->pushPage(again);
    QVERIFY(ScreenFixture::waitLoaded(again));
    auto *text = visibleChild<QPlainTextEdit>(again, QStringLiteral("raspunsEdit"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QString());
    gate->open();
    QTRY_COMPARE(text->toPlainText(), QStringLiteral("Planetele, în ordine."));
    QTRY_VERIFY(snackText(again).contains(QStringLiteral("Refuzat de test")));
    QVERIFY(f.settle());
    c.window->pop();
    QVERIFY(f.settle());
    QCOMPARE(forumReplyField(c, tema), QStringList{QString()});
}

QTEST_MAIN(TestHeldForms)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_held_forms.moc"
