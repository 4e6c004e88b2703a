// The contact-message dialog: prefill, validation, the attachment and its
// size limit, both delivery routes and the close after a confirmed send.
#include "accessibility_walker.h"
#include "drawn_words.h"
#include "screen_reader.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/busy_button.h"
#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/page_work.h"
#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::TrimiteMesajDialog;

namespace {

const QString kPortofoliu = paths::cadreScript(QStringLiteral("portofoliu_api.php"));

ScreenFixture::Options as(std::optional<UserType> account)
{
    ScreenFixture::Options o;
    o.account = account;
    return o;
}

// A file of size bytes in dir; answers its path.
QString fileOf(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray chunk(64 * 1024, 'z');
    chunk[0] = '\x01';
    for (qint64 left = size; left > 0; left -= chunk.size())
        file.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
    return path;
}

template <typename T = QLineEdit>
T *field(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

QString errorUnder(QWidget *dialog, const char *name)
{
    auto *label = dialog->findChild<QLabel *>(QLatin1String(name) + QStringLiteral("Error"));
    return label && !label->isHidden() ? label->text() : QString();
}

void fill(QWidget *dialog, const QString &mesaj = QStringLiteral("Lipsește modelul SCIM pentru proceduri."))
{
    field(dialog, "numeField")->setText(QStringLiteral("Ionescu"));
    field(dialog, "prenumeField")->setText(QStringLiteral("Maria"));
    field(dialog, "scoalaField")->setText(QStringLiteral("Școala Gimnazială Nr. 5"));
    field(dialog, "emailField")->setText(QStringLiteral("  maria.ionescu@example.ro "));
    field<QPlainTextEdit>(dialog, "mesajField")->setPlainText(mesaj);
}

struct Host {
    QWidget window;
    QPointer<TrimiteMesajDialog> dialog;

    Host(AppContext &context, bool prinApiCadre, QSize size = QSize(900, 800))
    {
        window.resize(size);
        window.show();
        TrimiteMesajDialog::Sender sender;
        if (prinApiCadre)
            sender = [](PageWork &work, ContactMessage message) {
                return work.writer<portofoliu::PortofoliuApiService>()->trimiteContact(std::move(message));
            };
        dialog = new TrimiteMesajDialog(context, std::move(sender), &window);
        dialog->show();
    }
    ~Host()
    {
        if (dialog)
            delete dialog.data();
    }
};

} // namespace

class TestTrimiteMesajDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prefill_data();
    void prefill();
    void fieldRules_data();
    void fieldRules();
    void invalidFormSendsNothing();
    void routes_data();
    void routes();
    void attachmentLimit_data();
    void attachmentLimit();
    void cancelledPickClearsTheError();
    void refusals_data();
    void refusals();
    void accessible();
    void opensAtFullSizeIn1280x800();
};

void TestTrimiteMesajDialog::prefill_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QString>("prenume");
    QTest::addColumn<QString>("scoala");

    const int school = int(UserType::zentrix3);
    const int teacher = int(UserType::cadre);
    QTest::newRow("school account: its names and unit")
        << school << QByteArray(R"({"utilizator":"scoala1","nume_prenume":"Maria Ionescu","nume":"Ionescu",
                                    "prenume":"Maria","unitate_nume":"Școala Nr. 5"})")
        << "Ionescu" << "Maria" << "Școala Nr. 5";
    QTest::newRow("school account with a family name only: no split")
        << school << QByteArray(R"({"utilizator":"scoala1","nume_prenume":"Maria Ionescu","nume":"Ionescu"})")
        << "Ionescu" << "" << "";
    QTest::newRow("teacher with three words and extra blanks")
        << teacher << QByteArray(R"({"cnp":"1800101040017","nume_prenume":"  Andrei   Popescu  Vasile "})")
        << "Popescu Vasile" << "Andrei" << "";
    QTest::newRow("teacher with one word") << teacher << QByteArray(R"({"cnp":"1800101040017","nume_prenume":"Popescu"})")
                                           << "Popescu" << "" << "";
}

void TestTrimiteMesajDialog::prefill()
{
    QFETCH(int, type);
    QFETCH(QByteArray, user);
    QFETCH(QString, nume);
    QFETCH(QString, prenume);
    QFETCH(QString, scoala);
    TestEnv env;
    QVERIFY(env.signIn(UserType(type), QJsonDocument::fromJson(user).object()));
    Host host(env.context(), false);
    QCOMPARE(field(host.dialog, "numeField")->text(), nume);
    QCOMPARE(field(host.dialog, "prenumeField")->text(), prenume);
    QCOMPARE(field(host.dialog, "scoalaField")->text(), scoala);
    QCOMPARE(field(host.dialog, "emailField")->text(), QString());
}

void TestTrimiteMesajDialog::fieldRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("email");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << "" << false << 1 << "Câmp obligatoriu";
    QTest::newRow("blanks") << "   " << false << 1 << "Câmp obligatoriu";
    QTest::newRow("a name") << "Ana" << false << 1 << "";
    QTest::newRow("an address, blanks around") << "  a.b@c.ro " << true << 1 << "";
    QTest::newRow("no dot after @") << "a@b" << true << 1 << "Email invalid";
    QTest::newRow("blank inside") << "a b@c.ro" << true << 1 << "Email invalid";
    QTest::newRow("non-breaking blank inside") << QStringLiteral("a\u00A0b@c.ro") << true << 1 << "Email invalid";
    QTest::newRow("two @") << "a@b@c.ro" << true << 1 << "Email invalid";
    QTest::newRow("nothing before @") << "@c.ro" << true << 1 << "Email invalid";
    QTest::newRow("dot at the end") << "a@c." << true << 1 << "Email invalid";
    QTest::newRow("an empty address") << " " << true << 1 << "Câmp obligatoriu";
    QTest::newRow("message of 9 inside blanks") << "  123456789  " << false << 10 << "Minim 10 caractere";
    QTest::newRow("message of 10") << "1234567890" << false << 10 << "";
    QTest::newRow("diacritics count once") << QStringLiteral("ăâîșțĂÂÎȘȚ") << false << 10 << "";
}

void TestTrimiteMesajDialog::fieldRules()
{
    QFETCH(QString, text);
    QFETCH(bool, email);
    QFETCH(int, minLength);
    QFETCH(QString, message);
    QCOMPARE(TrimiteMesajDialog::campError(text, email, minLength), message);
}

void TestTrimiteMesajDialog::invalidFormSendsNothing()
{
    ScreenFixture f(as(UserType::zentrix3));
    Host host(f.context(), false);
    field(host.dialog, "prenumeField")->clear();
    field(host.dialog, "emailField")->setText(QStringLiteral("fara-arond"));
    field<QPlainTextEdit>(host.dialog, "mesajField")->setPlainText(QStringLiteral(" scurt "));
    const auto described = [&](const char *name) {
        return QAccessible::queryAccessibleInterface(host.dialog->findChild<QWidget *>(QLatin1String(name)))
            ->text(QAccessible::Description);
    };
    // Before any error: the message field is named "Mesaj", without the
    // "*" its caption shows, says it is required, and reads its hint.
    const QString hint = field<QPlainTextEdit>(host.dialog, "mesajField")->placeholderText();
    QVERIFY(!hint.isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(field<QPlainTextEdit>(host.dialog, "mesajField"))->text(QAccessible::Name),
             QStringLiteral("Mesaj"));
    QCOMPARE(described("mesajField"), QStringLiteral("Câmp obligatoriu. ") + hint);
    host.dialog->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QCOMPARE(errorUnder(host.dialog, "numeField"), QString());
    QCOMPARE(errorUnder(host.dialog, "prenumeField"), QStringLiteral("Câmp obligatoriu"));
    QCOMPARE(errorUnder(host.dialog, "emailField"), QStringLiteral("Email invalid"));
    QCOMPARE(errorUnder(host.dialog, "mesajField"), QStringLiteral("Minim 10 caractere"));
    // Each error is read with its field, after the hint it shows (one full
    // stop between, never a fifth after the hint's "..."), and not apart
    // from it; the keyboard goes to the first field in error.
    QVERIFY2(!described("numeField").contains(QStringLiteral("Eroare")), qPrintable(described("numeField")));
    QVERIFY2(described("prenumeField").endsWith(QStringLiteral("Eroare: Câmp obligatoriu")), qPrintable(described("prenumeField")));
    QVERIFY2(described("emailField").startsWith(QStringLiteral("Câmp obligatoriu. ex. ")), qPrintable(described("emailField")));
    QVERIFY2(described("emailField").endsWith(QStringLiteral("Eroare: Email invalid")), qPrintable(described("emailField")));
    QCOMPARE(described("mesajField"), QStringLiteral("Câmp obligatoriu. ") + hint + QStringLiteral(" Eroare: Minim 10 caractere"));
    QVERIFY(!described("mesajField").contains(QStringLiteral("....")));
    for (const char *name : {"prenumeFieldError", "emailFieldError", "mesajFieldError"})
        QVERIFY2(QAccessible::queryAccessibleInterface(host.dialog->findChild<QLabel *>(QLatin1String(name)))->state().invisible,
                 name);
    QTRY_COMPARE(QApplication::focusWidget(), field(host.dialog, "prenumeField"));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("mesaj_contact")), 0);
    QVERIFY(!host.dialog->isSending());
}

void TestTrimiteMesajDialog::routes_data()
{
    QTest::addColumn<bool>("prinApiCadre");
    QTest::addColumn<bool>("attach");
    QTest::addColumn<QString>("success");
    QTest::newRow("main back end, with an attachment") << false << true << "Mesajul a fost trimis.";
    QTest::newRow("main back end, without") << false << false << "Mesajul a fost trimis.";
    QTest::newRow("portfolio script, with an attachment") << true << true << "Mesajul a fost trimis echipei ZENTRIX.";
    QTest::newRow("portfolio script, without") << true << false << "Mesajul a fost trimis echipei ZENTRIX.";
}

void TestTrimiteMesajDialog::routes()
{
    QFETCH(bool, prinApiCadre);
    QFETCH(bool, attach);
    QFETCH(QString, success);
    ScreenFixture f(as(prinApiCadre ? UserType::cadre : UserType::zentrix3));
    ScreenReader reader;
    QVERIFY(reader.attached());
    Host host(f.context(), prinApiCadre);
    fill(host.dialog);
    QTemporaryDir dir;
    if (attach) {
        host.dialog->attachFile(fileOf(dir, QStringLiteral("model scim.docx"), 1536));
        QVERIFY(host.dialog->hasAttachment());
        QCOMPARE(host.dialog->findChild<QLabel *>(QStringLiteral("attachmentLabel"))->toolTip(),
                 QStringLiteral("model scim.docx  (1.5 KB)"));
        QVERIFY(!host.dialog->findChild<QPushButton *>(QStringLiteral("pickFileButton"))->isVisibleTo(host.dialog));
    }
    saveScreenshot(host.dialog, QStringLiteral("trimite_mesaj"));

    auto *send = host.dialog->findChild<QPushButton *>(QStringLiteral("sendButton"));
    QElapsedTimer clock;
    clock.start();
    send->click();
    QVERIFY(host.dialog->isSending());
    QVERIFY(!send->isEnabled());
    // The button keeps its words; a small progress circle turns in place of
    // its icon.
    QCOMPARE(send->text(), QStringLiteral("Trimite mesajul"));
    QVERIFY(isButtonBusy(send));
    // Its words read while it sends (grey on grey read 2.03:1).
    const double sendingWords = drawnWordContrast(send, QStringLiteral("Trimite mesajul"));
    QVERIFY2(sendingWords >= AppTheme::kMessageContrast, qPrintable(QString::number(sendingWords)));
    saveScreenshot(host.dialog, QStringLiteral("trimite_mesaj_sending"));
    QVERIFY(!host.dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->isEnabled());
    QTRY_COMPARE(host.dialog->successText(), success);
    QVERIFY(!send->isEnabled()); // no second send after a success
    // The thanks is an alert, as a refusal is: a screen reader is told.
    auto *successLabel = host.dialog->findChild<QLabel *>(QStringLiteral("successBoxText"));
    QVERIFY(successLabel);
    QCOMPARE(QAccessible::queryAccessibleInterface(successLabel)->role(), QAccessible::AlertMessage);
    QTRY_VERIFY2(reader.alerts().contains(success), qPrintable(reader.alerts().join(QStringLiteral(" | "))));

    const QString path = prinApiCadre ? kPortofoliu : paths::kMain;
    const QString action = prinApiCadre ? QStringLiteral("trimite_contact") : QStringLiteral("mesaj_contact");
    const RecordedRequest r = f.backend().last(path, action);
    const QJsonObject body = r.json();
    QCOMPARE(body.value(QStringLiteral("nume")).toString(), QStringLiteral("Ionescu"));
    QCOMPARE(body.value(QStringLiteral("email")).toString(), QStringLiteral("maria.ionescu@example.ro"));
    QCOMPARE(body.value(QStringLiteral("mesaj")).toString(), QStringLiteral("Lipsește modelul SCIM pentru proceduri."));
    QCOMPARE(body.contains(QStringLiteral("atasament_nume")), attach);
    QCOMPARE(body.contains(QStringLiteral("atasament_base64")), attach);
    if (attach) {
        QCOMPARE(body.value(QStringLiteral("atasament_nume")).toString(), QStringLiteral("model scim.docx"));
        const QByteArray content = QByteArray::fromBase64(body.value(QStringLiteral("atasament_base64")).toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        QCOMPARE(content.size(), 1536);
        QCOMPARE(content.at(0), '\x01');
    }
    if (prinApiCadre)
        QCOMPARE(r.header("X-Cnp"), demo::kTeacherCnp.toUtf8());

    // Open while the success shows, closed 2 seconds later.
    QVERIFY(host.dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!host.dialog, 5000);
    QVERIFY2(clock.elapsed() >= TrimiteMesajDialog::kCloseDelayMs - 100, qPrintable(QString::number(clock.elapsed())));
}

void TestTrimiteMesajDialog::attachmentLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("exactly 2 MiB") << qint64(2097152) << "";
    QTest::newRow("one byte more") << qint64(2097153) << "Fișierul depășește 2 MB (2.0 MB).";
    QTest::newRow("5 MiB") << qint64(5 * 1048576) << "Fișierul depășește 2 MB (5.0 MB).";
    QTest::newRow("empty file") << qint64(0) << "";
}

void TestTrimiteMesajDialog::attachmentLimit()
{
    QFETCH(qint64, size);
    QFETCH(QString, error);
    ScreenFixture f(as(UserType::zentrix3));
    Host host(f.context(), false);
    QTemporaryDir dir;
    f.env.platform().dialogAnswers.enqueue(fileOf(dir, QStringLiteral("anexa.pdf"), size));
    host.dialog->findChild<QPushButton *>(QStringLiteral("pickFileButton"))->click();
    QCOMPARE(host.dialog->errorText(), error);
    QCOMPARE(host.dialog->hasAttachment(), error.isEmpty());
    if (!error.isEmpty())
        return;
    // Removing it brings the pick button back.
    host.dialog->findChild<QToolButton *>(QStringLiteral("removeAttachmentButton"))->click();
    QVERIFY(!host.dialog->hasAttachment());
    QVERIFY(host.dialog->findChild<QPushButton *>(QStringLiteral("pickFileButton"))->isVisibleTo(host.dialog));
}

void TestTrimiteMesajDialog::cancelledPickClearsTheError()
{
    ScreenFixture f(as(UserType::zentrix3));
    Host host(f.context(), false);
    host.dialog->attachFile(QStringLiteral("/nonexistent/zentrix/none.pdf"));
    QCOMPARE(host.dialog->errorText(), QStringLiteral("Nu s-au putut citi datele fișierului"));
    host.dialog->pickFile(); // no answer queued: cancelled
    QCOMPARE(host.dialog->errorText(), QString());
    QVERIFY(!host.dialog->hasAttachment());
    QCOMPARE(f.env.platform().calls.count(QStringLiteral("openFileDialog Selectează fișier")), 1);
}

void TestTrimiteMesajDialog::refusals_data()
{
    QTest::addColumn<bool>("prinApiCadre");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("main: success as text")
        << false << FakeReply::json(QJsonDocument::fromJson(R"({"success":"true"})").object())
        << "Eroare necunoscută";
    QTest::newRow("main: refused with a message")
        << false << FakeReply::json(QJsonDocument::fromJson(R"({"success":false,"message":"Prea multe mesaje"})").object())
        << "Prea multe mesaje";
    QTest::newRow("main: transport failure") << false << FakeReply::text("<html>", 502)
                                             << "Eroare trimitere: Serverul a răspuns cu eroarea 502 (răspuns greșit de la serverul următor).";
    QTest::newRow("portfolio: a refusal is raised")
        << true << FakeReply::json(QJsonDocument::fromJson(R"({"success":false,"message":"Cont suspendat"})").object())
        << "Eroare trimitere: Exception: Cont suspendat";
}

void TestTrimiteMesajDialog::refusals()
{
    QFETCH(bool, prinApiCadre);
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    ScreenFixture f(as(prinApiCadre ? UserType::cadre : UserType::zentrix3));
    f.backend().reply(prinApiCadre ? kPortofoliu : paths::kMain,
                      prinApiCadre ? QStringLiteral("trimite_contact") : QStringLiteral("mesaj_contact"), reply);
    Host host(f.context(), prinApiCadre);
    fill(host.dialog);
    auto *send = host.dialog->findChild<QPushButton *>(QStringLiteral("sendButton"));
    send->click();
    QTRY_COMPARE(host.dialog->errorText(), error);
    // The refusal is an alert: a screen reader is told of it.
    auto *errorLabel = host.dialog->findChild<QWidget *>(QStringLiteral("errorBox"))->findChild<QLabel *>();
    QVERIFY(errorLabel);
    QCOMPARE(QAccessible::queryAccessibleInterface(errorLabel)->role(), QAccessible::AlertMessage);
    // The form stays as typed and may be sent again.
    QVERIFY(send->isEnabled());
    QVERIFY(!host.dialog->isSending());
    QCOMPARE(field(host.dialog, "numeField")->text(), QStringLiteral("Ionescu"));
    QCOMPARE(host.dialog->successText(), QString());
    QVERIFY(host.dialog->isVisible());
}

void TestTrimiteMesajDialog::accessible()
{
    ScreenFixture f(as(UserType::zentrix3));
    Host host(f.context(), false);
    QTemporaryDir dir;
    QStringList problems = accessibilityProblems(host.dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    host.dialog->attachFile(fileOf(dir, QStringLiteral("a.txt"), 10));
    problems = accessibilityProblems(host.dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// In a 1280 × 800 window the dialog opens at its full 700 × 720, and the
// whole form, down to the attachment box, shows without scrolling.
void TestTrimiteMesajDialog::opensAtFullSizeIn1280x800()
{
    startWidgets(*qApp);
    ScreenFixture f;
    Host host(f.context(), false, QSize(1280, 800));
    QVERIFY(QTest::qWaitForWindowExposed(host.dialog));
    QCOMPARE(host.dialog->size(), QSize(700, 720));
    auto *scroll = host.dialog->findChild<QScrollArea *>(QStringLiteral("contactForm"));
    auto *box = host.dialog->findChild<QWidget *>(QStringLiteral("attachmentBox"));
    QVERIFY(scroll && box);
    const QRect shown(box->mapTo(scroll->viewport(), QPoint(0, 0)), box->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown), "the attachment box shows whole");
    saveScreenshot(host.dialog, QStringLiteral("trimite_mesaj_1280x800"));
}

QTEST_MAIN(TestTrimiteMesajDialog)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_trimite_mesaj_dialog.moc"
