#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "drawn_contrast.h"
#include "form_probe.h"
#include "pdf_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/an_scolar_provider.h"
#include "screens/secretariat/secretariat_dialogs.h"
#include "screens/secretariat/secretariat_documente_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::secretariat;
using namespace zentrix::testing;

namespace {

ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    return options;
}

struct Fixture : ScreenFixture {
    Fixture()
        : ScreenFixture(schoolAccount())
    {
        await(context().anScolar().load());
    }

    std::unique_ptr<SecretariatDocumenteScreen> open()
    {
        auto screen = ScreenFixture::open<SecretariatDocumenteScreen>(QSize(1100, 700));
        waitUntil([&] { return rowCount(screen->classList()) > 0; });
        return screen;
    }

    // Chooses the class and pupil rows by their texts.
    bool choose(SecretariatDocumenteScreen *screen, const QString &klass, const QString &pupil)
    {
        const int classRow = int(rowTexts(screen->classList()).indexOf(klass));
        if (classRow < 0 || !clickRow(screen->classList(), classRow))
            return false;
        if (!waitUntil([&] { return rowTexts(screen->pupilList()).contains(pupil); }))
            return false;
        return clickRow(screen->pupilList(), int(rowTexts(screen->pupilList()).indexOf(pupil)));
    }

    // Clicks the certificate button: the dialog it shows.
    AdeverintaDialog *askForCertificate(SecretariatDocumenteScreen *screen)
    {
        QTest::mouseClick(screen->certificateButton(), Qt::LeftButton);
        return shownDialog<AdeverintaDialog>(screen, QStringLiteral("adeverintaDialog"));
    }

    QString secretariatFolder() { return env.platform().documentsDir() + QStringLiteral("/zentrix3_secretariat"); }

    // The document the platform was asked to open.
    QString openedFile()
    {
        for (const QString &call : env.platform().calls)
            if (call.startsWith(QLatin1String("openFile ")))
                return call.mid(9);
        return {};
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kPupil = QStringLiteral("Dumitrescu M. Elena");
constexpr int kClassB = 302;

QString demoCnp(Fixture &f, const QString &name)
{
    for (const DemoPupil &p : f.school->pupilsOf(kClassB))
        if (p.fullName() == name)
            return p.cnp;
    return {};
}

// The failure a screen shows: its snack bar, else the text of a list that
// failed to load.
QString shownFailure(QWidget *screen)
{
    if (SnackBar *bar = SnackBar::current(screen))
        return bar->text();
    for (LoadStateView *view : screen->findChildren<LoadStateView *>())
        if (view->state() == LoadStateView::State::Error)
            return view->errorText();
    return {};
}

} // namespace

class TestSecretariatDocumenteScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsClassesThenPupils();
    void issuesACertificate();
    void issuesASchoolSituation();
    void theChosenDateIsPrinted_data();
    void theChosenDateIsPrinted();
    void aSharedFolderOfTheUserIsUsedAsItIs();
    void refusalOrMissingCnpBuildsNothing_data();
    void refusalOrMissingCnpBuildsNothing();
    void cancellingTheDialogAsksNothing();
    void aRefusedDocumentOpensAgainWithWhatWasTyped_data();
    void aRefusedDocumentOpensAgainWithWhatWasTyped();
    void generateWearsTheDialogsAccent_data();
    void generateWearsTheDialogsAccent();
    void pupilListedWithCnpOnlyGetsDocuments();
    void listFailuresAreNamed_data();
    void listFailuresAreNamed();
};

void TestSecretariatDocumenteScreen::listsClassesThenPupils()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(rowTexts(screen->classList()),
             (QStringList{QStringLiteral("a V-a A"), QStringLiteral("a VII-a B"), QStringLiteral("a III-a C")}));
    QVERIFY(!screen->certificateButton()->isEnabled());
    QVERIFY(!screen->situationButton()->isEnabled());
    QVERIFY(visibleChild(screen.get(), QStringLiteral("selectHint")));

    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    const auto request = f.backend().requestsFor(paths::kMain, QStringLiteral("elevi")).last();
    QCOMPARE(request.text(QStringLiteral("id_clasa_siiir")), QStringLiteral("302"));
    QCOMPARE(request.text(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
    QVERIFY(screen->certificateButton()->isEnabled());
    QVERIFY(screen->situationButton()->isEnabled());
    auto *line = visibleChild<QLabel>(screen.get(), QStringLiteral("selectedElevLine"));
    QVERIFY(line);
    // The CNP as the server lists it, in the clear (it is printed on the
    // documents anyway).
    QVERIFY2(line->text().startsWith(QStringLiteral("CNP: ") + demoCnp(f, kPupil) + QStringLiteral("  •  ")),
             qPrintable(line->text()));
    QVERIFY(line->text().endsWith(QStringLiteral("  •  ") + f.context().anScolar().state().labelSelectat()));
    // The chosen class and pupil are selected in the tree, the other rows
    // selectable only; a name is only the name.
    QCOMPARE(selectedRows(screen->classList()), QStringList{QStringLiteral("a VII-a B")});
    const QStringList pupil = selectedRows(screen->pupilList());
    QCOMPARE(pupil.size(), 1);
    QVERIFY2(pupil.first().contains(QRegularExpression(QStringLiteral("^\\d+\\. \\S"))) && !pupil.first().contains(QStringLiteral("selectat")),
             qPrintable(pupil.first()));
    saveScreenshot(screen.get(), QStringLiteral("secretariat_documente"));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestSecretariatDocumenteScreen::issuesACertificate()
{
    Fixture f;
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    auto *dialog = f.askForCertificate(screen.get());
    QVERIFY(dialog);
    QTest::keyClicks(dialog->numberField(), QStringLiteral("28a41"));
    QCOMPARE(dialog->numberField()->text(), QStringLiteral("2841"));
    QVERIFY(chooseDateByKeyboard(dialog->dateField()->edit(), QDate(2025, 3, 14)));
    dialog->purposeField()->setPlainText(QStringLiteral("la Casa de Cultură"));
    QVERIFY(dialog->attendanceBox()->isChecked());
    QCOMPARE(dialog->attendanceField()->toPlainText(), QStringLiteral("fără întrerupere şi nu repetă anul şcolar"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

    QVERIFY(waitUntil([&] { return !f.openedFile().isEmpty(); }));
    QTRY_VERIFY(!screen->busyCover()->isVisible());
    const QString path = f.openedFile();
    QVERIFY2(path.startsWith(f.secretariatFolder() + QStringLiteral("/ADEVERINTA_Dumitrescu_M_Elena_")), qPrintable(path));
    const auto request = f.backend().requestsFor(paths::kMain, QStringLiteral("sec_date_elev")).last();
    QCOMPARE(request.text(QStringLiteral("id_clasa_siiir")), QStringLiteral("302"));
    QCOMPARE(request.text(QStringLiteral("cnp")).size(), 13);
    const QString page = pdfPageLines(readAll(path)).value(0);
    QVERIFY2(page.contains(QStringLiteral("Nr. 2841 Data: 14.03.2025")), qPrintable(page));
    // The class list's name, and its level.
    QVERIFY2(page.contains(QStringLiteral("este înscris/ă în clasa a VII-a B anul școlar")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("în învățământul de gimnazial.")));
    QVERIFY(page.contains(QStringLiteral("susnumitului/ei la la Casa de Cultură.")));
    renderPdfPage(readAll(path), 1, 72, QStringLiteral("secretariat_screen_adeverinta"));
}

void TestSecretariatDocumenteScreen::issuesASchoolSituation()
{
    Fixture f;
    f.env.platform().openSucceeds = false;
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    QTest::mouseClick(screen->situationButton(), Qt::LeftButton);
    auto *dialog = shownDialog<SituatieDialog>(screen.get(), QStringLiteral("situatieDialog"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->dateField()->clearButton(), Qt::LeftButton);
    QCOMPARE(dialog->dateField()->date(), std::nullopt);
    dialog->remarksField()->setPlainText(QStringLiteral("transferat la Liceul Teoretic"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

    QVERIFY(waitUntil([&] { return !f.openedFile().isEmpty(); }));
    const QString path = f.openedFile();
    QVERIFY(path.startsWith(f.secretariatFolder() + QStringLiteral("/SITUATIE_SCOLARA_Dumitrescu_M_Elena_")));
    const QString page = pdfPageLines(readAll(path)).join(QLatin1Char(' '));
    QVERIFY2(page.contains(QStringLiteral("Nr. ____ din ____________")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("clasa a VII-a B")));
    QVERIFY(page.contains(QStringLiteral("transferat la Liceul Teoretic")));
    // A viewer that does not open is reported with where the file stays,
    // under the lists: the message covers no row and no button.
    QTRY_VERIFY(SnackBar::current(screen.get()));
    SnackBar *bar = SnackBar::current(screen.get());
    QCOMPARE(bar->text(), QStringLiteral("Nu s-a putut deschide PDF: Nu există o aplicație care să deschidă "
                                         "fișierul.\nSalvat: ")
                              + QDir::toNativeSeparators(path));
    QVERIFY(QFile::exists(path));
    QVERIFY(screen->classList()->model()->rowCount() > 0 && screen->pupilList()->model()->rowCount() > 0);
    QApplication::processEvents();
    const QStringList covered = coveredByMessage(bar, screen.get(), {screen->classList(), screen->pupilList()});
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    saveScreenshot(screen.get(), QStringLiteral("secretariat_pdf_neschis"));
}

// A folder made under a user-private-group umask (0775) takes the documents
// and keeps its mode.
void TestSecretariatDocumenteScreen::theChosenDateIsPrinted_data()
{
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<bool>("clearedFirst");
    QTest::newRow("today, as the dialog opens") << QDate() << false;
    QTest::newRow("a leap day") << QDate(2024, 2, 29) << false;
    QTest::newRow("the first day offered") << QDate(2000, 1, 1) << false;
    QTest::newRow("a day chosen after clearing") << QDate(2025, 9, 15) << true;
}

// The date field shows the day as "dd.MM.yyyy" (or "gol" once cleared), is
// read by its label, and the day chosen in its calendar by keyboard is the
// one the certificate carries.
void TestSecretariatDocumenteScreen::theChosenDateIsPrinted()
{
    QFETCH(QDate, chosen);
    QFETCH(bool, clearedFirst);
    Fixture f;
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    auto *dialog = f.askForCertificate(screen.get());
    QVERIFY(dialog);
    DateBox *field = dialog->dateField()->edit();
    QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
             QStringLiteral("Data (× pentru gol)"));
    QCOMPARE(field->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(field->pickerRange(), qMakePair(QDate(2000, 1, 1), QDate::currentDate().addDays(365)));
    if (clearedFirst) {
        QTest::mouseClick(dialog->dateField()->clearButton(), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("gol"));
        QCOMPARE(dialog->dateField()->date(), std::nullopt);
    }
    const QDate day = chosen.isValid() ? chosen : QDate::currentDate();
    if (chosen.isValid())
        QVERIFY(chooseDateByKeyboard(field, chosen));
    QCOMPARE(dialog->dateField()->date(), day);
    QCOMPARE(field->text(), day.toString(QStringLiteral("dd.MM.yyyy")));
    saveScreenshot(dialog, QStringLiteral("secretariat_adeverinta_data_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QTest::keyClicks(dialog->numberField(), QStringLiteral("17"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !f.openedFile().isEmpty(); }));
    const QString page = pdfPageLines(readAll(f.openedFile())).value(0);
    QVERIFY2(page.contains(QStringLiteral("Nr. 17 Data: ") + day.toString(QStringLiteral("dd.MM.yyyy"))),
             qPrintable(page));
}

void TestSecretariatDocumenteScreen::aSharedFolderOfTheUserIsUsedAsItIs()
{
    Fixture f;
    QVERIFY(QDir().mkpath(f.secretariatFolder()));
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
        | QFile::ExeUser | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(f.secretariatFolder(), shared));
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    QTest::mouseClick(screen->situationButton(), Qt::LeftButton);
    auto *dialog = shownDialog<SituatieDialog>(screen.get(), QStringLiteral("situatieDialog"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !f.openedFile().isEmpty() || SnackBar::current(screen.get()); }));
    QVERIFY2(!SnackBar::current(screen.get()), qPrintable(snackText(screen.get())));
    QVERIFY(f.openedFile().startsWith(f.secretariatFolder() + QStringLiteral("/SITUATIE_SCOLARA_")));
    QVERIFY(QFile::exists(f.openedFile()));
    QCOMPARE(QFile::permissions(f.secretariatFolder()), shared);
}

void TestSecretariatDocumenteScreen::refusalOrMissingCnpBuildsNothing_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused by the server") << true
                                           << "Eroare generare adeverință: Elevul nu este înscris în anul selectat.";
    QTest::newRow("pupil without a CNP") << false << "Eroare generare adeverință: Elevul nu are CNP.";
}

void TestSecretariatDocumenteScreen::refusalOrMissingCnpBuildsNothing()
{
    QFETCH(bool, refused);
    QFETCH(QString, message);
    Fixture f;
    if (refused) {
        f.backend().reply(paths::kMain, QStringLiteral("sec_date_elev"),
                          FakeReply::envelope(QJsonObject{{QStringLiteral("elev"), QJsonObject{}}}, false,
                                              QStringLiteral("Elevul nu este înscris în anul selectat.")));
    } else {
        const QJsonArray pupils{QJsonObject{{QStringLiteral("nume_prenume"), kPupil}}};
        f.backend().reply(paths::kMain, QStringLiteral("elevi"),
                          FakeReply::envelope(QJsonObject{{QStringLiteral("elevi"), pupils}}));
    }
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    auto *dialog = f.askForCertificate(screen.get());
    QVERIFY(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(SnackBar::current(screen.get()));
    QCOMPARE(SnackBar::current(screen.get())->text(), message);
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
    QVERIFY(f.openedFile().isEmpty());
    QVERIFY(QDir(f.secretariatFolder()).entryList(QDir::Files).isEmpty());
    QTRY_VERIFY(screen->certificateButton()->isEnabled());
    QCOMPARE(f.backend().requestsFor(paths::kMain, QStringLiteral("sec_date_elev")).size(), refused ? 1 : 0);
}

void TestSecretariatDocumenteScreen::cancellingTheDialogAsksNothing()
{
    Fixture f;
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    QTest::mouseClick(screen->situationButton(), Qt::LeftButton);
    auto *dialog = shownDialog<SituatieDialog>(screen.get(), QStringLiteral("situatieDialog"));
    QVERIFY(dialog);
    QPointer<SituatieDialog> guard(dialog);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!guard || !guard->isVisible());
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requestsFor(paths::kMain, QStringLiteral("sec_date_elev")).size(), 0);
    QVERIFY(!screen->busyCover()->isVisible());

    // Choosing another class clears the pupil.
    QVERIFY(clickRow(screen->classList(), 0));
    QTRY_VERIFY(!screen->certificateButton()->isEnabled());
}

void TestSecretariatDocumenteScreen::aRefusedDocumentOpensAgainWithWhatWasTyped_data()
{
    QTest::addColumn<bool>("certificate");
    QTest::newRow("certificate") << true;
    QTest::newRow("school situation") << false;
}

// The server refuses the document: the dialog opened again for that pupil
// shows what was typed (another pupil's starts empty), and once the
// document is made the next one starts empty again.
void TestSecretariatDocumenteScreen::aRefusedDocumentOpensAgainWithWhatWasTyped()
{
    QFETCH(bool, certificate);
    Fixture f;
    f.backend().replyOnce(paths::kMain, QStringLiteral("sec_date_elev"),
                          FakeReply::envelope(QJsonObject{}, false,
                                              QStringLiteral("Elevul nu este înscris în anul selectat.")));
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    QPushButton *button = certificate ? screen->certificateButton() : screen->situationButton();
    const auto ask = [&]() -> DocumentDialog * {
        QTest::mouseClick(button, Qt::LeftButton);
        if (certificate)
            return shownDialog<AdeverintaDialog>(screen.get(), QStringLiteral("adeverintaDialog"));
        return shownDialog<SituatieDialog>(screen.get(), QStringLiteral("situatieDialog"));
    };
    const auto textField = [&](DocumentDialog *dialog) {
        return certificate ? static_cast<AdeverintaDialog *>(dialog)->purposeField()
                           : static_cast<SituatieDialog *>(dialog)->remarksField();
    };
    // What the dialog's fields show.
    const auto shown = [&](DocumentDialog *dialog) {
        QStringList fields{dialog->numberField()->text(), dialog->dateField()->edit()->text(),
                           textField(dialog)->toPlainText()};
        if (certificate) {
            auto *form = static_cast<AdeverintaDialog *>(dialog);
            fields << (form->attendanceBox()->isChecked() ? QStringLiteral("bifat") : QStringLiteral("debifat"))
                   << form->attendanceField()->toPlainText();
        }
        return fields;
    };
    const auto closeByCancel = [&](DocumentDialog *dialog) {
        QPointer<DocumentDialog> guard(dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        return waitUntil([&] { return !guard || !guard->isVisible(); });
    };

    DocumentDialog *dialog = ask();
    QVERIFY(dialog);
    const QStringList blank = shown(dialog);
    QTest::keyClicks(dialog->numberField(), QStringLiteral("2622"));
    QTest::mouseClick(dialog->dateField()->clearButton(), Qt::LeftButton);
    textField(dialog)->setFocus();
    QTest::keyClicks(textField(dialog), QStringLiteral("transferat la Liceul Teoretic"));
    if (certificate) {
        auto *form = static_cast<AdeverintaDialog *>(dialog);
        form->attendanceField()->setFocus();
        QTest::keyClick(form->attendanceField(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(form->attendanceField(), QStringLiteral(" la zi"));
        form->attendanceBox()->setFocus();
        QTest::keyClick(form->attendanceBox(), Qt::Key_Space);
    }
    const QStringList typed = shown(dialog);
    QCOMPARE(typed.mid(0, 3), (QStringList{QStringLiteral("2622"), QStringLiteral("gol"),
                                          QStringLiteral("transferat la Liceul Teoretic")}));
    if (certificate)
        QCOMPARE(typed.mid(3), (QStringList{QStringLiteral("debifat"),
                                           QStringLiteral("fără întrerupere şi nu repetă anul şcolar la zi")}));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(SnackBar::current(screen.get()));
    QVERIFY(SnackBar::current(screen.get())->text().endsWith(QStringLiteral("Elevul nu este înscris în anul selectat.")));
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(f.backend().requestsFor(paths::kMain, QStringLiteral("sec_date_elev")).size(), 1);
    QVERIFY(f.openedFile().isEmpty());

    // Another pupil's dialog starts empty.
    const QStringList pupils = rowTexts(screen->pupilList());
    const int other = pupils.indexOf(kPupil) == 0 ? 1 : 0;
    QVERIFY(clickRow(screen->pupilList(), other));
    dialog = ask();
    QVERIFY(dialog);
    QCOMPARE(shown(dialog), blank);
    QVERIFY(closeByCancel(dialog));

    // The refused pupil's opens with what was typed, and it is what the
    // document carries.
    QVERIFY(clickRow(screen->pupilList(), int(pupils.indexOf(kPupil))));
    dialog = ask();
    QVERIFY(dialog);
    QCOMPARE(shown(dialog), typed);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !f.openedFile().isEmpty(); }));
    const QString page = pdfPageLines(readAll(f.openedFile())).join(QLatin1Char(' '));
    QVERIFY2(page.contains(QStringLiteral("Nr. 2622")) && page.contains(QStringLiteral("transferat la Liceul Teoretic")),
             qPrintable(page));
    QTRY_VERIFY(button->isEnabled());

    // Made: the next one starts as every dialog does.
    dialog = ask();
    QVERIFY(dialog);
    QCOMPARE(shown(dialog), blank);
    QVERIFY(closeByCancel(dialog));
}

void TestSecretariatDocumenteScreen::generateWearsTheDialogsAccent_data()
{
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<QColor>("accent");
    QTest::newRow("certificate, blue") << true << QColor(AppTheme::primary);
    QTest::newRow("school situation, green") << false << QColor(AppTheme::successDark);
}

// "Generează PDF" is filled with the dialog's accent, its words read on it
// and an icon stands before them, as drawn.
void TestSecretariatDocumenteScreen::generateWearsTheDialogsAccent()
{
    QFETCH(bool, certificate);
    QFETCH(QColor, accent);
    Fixture f;
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    QTest::mouseClick(certificate ? screen->certificateButton() : screen->situationButton(), Qt::LeftButton);
    FormDialog *dialog = certificate ? static_cast<FormDialog *>(shownDialog<AdeverintaDialog>(
                                           screen.get(), QStringLiteral("adeverintaDialog")))
                                     : static_cast<FormDialog *>(shownDialog<SituatieDialog>(
                                           screen.get(), QStringLiteral("situatieDialog")));
    QVERIFY(dialog);
    QPushButton *generate = dialog->confirmButton();
    QCOMPARE(generate->text(), QStringLiteral("Generează PDF"));
    const QImage drawn = generate->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor fill = mostDrawn(drawn);
    const QColor expected = AppTheme::readable(AppTheme::onPrimary, accent).fill;
    QVERIFY2(qAbs(fill.red() - expected.red()) <= 2 && qAbs(fill.green() - expected.green()) <= 2
                 && qAbs(fill.blue() - expected.blue()) <= 2,
             qPrintable(fill.name() + QStringLiteral(" drawn, ") + expected.name() + QStringLiteral(" expected")));
    QVERIFY2(drawnContrast(drawn) >= AppTheme::kMessageContrast, qPrintable(QString::number(drawnContrast(drawn))));
    // Without its icon the button draws differently: the icon is shown.
    const QIcon icon = generate->icon();
    QVERIFY(!icon.isNull());
    generate->setIcon(QIcon());
    const QImage bare = generate->grab().toImage().convertToFormat(QImage::Format_RGB32);
    generate->setIcon(icon);
    QVERIFY(bare != drawn);
    saveScreenshot(dialog, certificate ? QStringLiteral("secretariat_adeverinta_dialog")
                                       : QStringLiteral("secretariat_situatie_dialog"));
}

// A pupil record with `cnp` and no `cnp_elev`: the documents are asked for
// with `cnp`; the chosen pupil's line shows "-" for the missing `cnp_elev`.
void TestSecretariatDocumenteScreen::pupilListedWithCnpOnlyGetsDocuments()
{
    Fixture f;
    const QString cnp = demoCnp(f, kPupil);
    QCOMPARE(cnp.size(), 13);
    const QJsonArray pupils{QJsonObject{{QStringLiteral("nume_prenume"), kPupil}, {QStringLiteral("cnp"), cnp}}};
    f.backend().reply(paths::kMain, QStringLiteral("elevi"),
                      FakeReply::envelope(QJsonObject{{QStringLiteral("elevi"), pupils}}));
    auto screen = f.open();
    QVERIFY(f.choose(screen.get(), QStringLiteral("a VII-a B"), kPupil));
    auto *line = visibleChild<QLabel>(screen.get(), QStringLiteral("selectedElevLine"));
    QVERIFY(line);
    QVERIFY2(line->text().startsWith(QStringLiteral("CNP: -  •  ")), qPrintable(line->text()));
    auto *dialog = f.askForCertificate(screen.get());
    QVERIFY(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(f.backend().requestsFor(paths::kMain, QStringLiteral("sec_date_elev")).size(), 1);
    QCOMPARE(f.backend().requestsFor(paths::kMain, QStringLiteral("sec_date_elev")).first().text(QStringLiteral("cnp")),
             cnp);
    QTRY_VERIFY(!f.openedFile().isEmpty());
    QVERIFY(QFile::exists(f.openedFile()));
}

void TestSecretariatDocumenteScreen::listFailuresAreNamed_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("classes") << QStringLiteral("clase") << QStringLiteral("Eroare încărcare clase: ");
    QTest::newRow("pupils") << QStringLiteral("elevi") << QStringLiteral("Eroare încărcare elevi: ");
}

void TestSecretariatDocumenteScreen::listFailuresAreNamed()
{
    QFETCH(QString, action);
    QFETCH(QString, prefix);
    Fixture f;
    f.backend().reply(paths::kMain, action, FakeReply::text("bad gateway", 502));
    auto screen = f.ScreenFixture::open<SecretariatDocumenteScreen>(QSize(1100, 700));
    if (action == QLatin1String("elevi")) {
        QVERIFY(waitUntil([&] { return rowCount(screen->classList()) > 0; }));
        QVERIFY(clickRow(screen->classList(), 1));
    }
    QVERIFY(waitUntil([&] { return !shownFailure(screen.get()).isEmpty(); }));
    QCOMPARE(shownFailure(screen.get()), prefix + QStringLiteral("Serverul a răspuns cu eroarea 502 (răspuns greșit de la serverul următor)."));
    QCOMPARE(rowCount(action == QLatin1String("elevi") ? screen->pupilList() : screen->classList()), 0);
}

QTEST_MAIN(TestSecretariatDocumenteScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_secretariat_documente_screen.moc"
