// The questionnaire editor against the demo back end: questions, options,
// pictures and the title, through the real widgets.
#include "card_list_probe.h"
#include "cpu_clock.h"
#include "drawn_contrast.h"
#include "hostile_svg.h"
#include "form_probe.h"
#include "memory_peak.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "scenario/demo_teste.h"

#include "screens/teste/chestionar_detaliu_screen.h"
#include "screens/teste/editor_cards.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QPdfDocument>
#include <QToolButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <functional>

ZENTRIX_SMALL_SANITIZER_QUARANTINE

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

using zentrix::teste::ChestionarDetaliuScreen;
using zentrix::teste::EditorListModel;
using zentrix::teste::EditorRow;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));

int idTitled(const DemoSchool &school, const QString &prefix)
{
    for (const QJsonObject &c : school.teste.chestionare)
        if (c.value(QStringLiteral("titlu")).toString().startsWith(prefix))
            return c.value(QStringLiteral("id")).toInt();
    qFatal("no questionnaire %s", qPrintable(prefix));
}

struct Fixture : ScreenFixture {
    std::unique_ptr<ChestionarDetaliuScreen> screen;
    CardListView *list = nullptr;

    explicit Fixture(const QString &title = QStringLiteral("Test fracții"), int optionPictures = 0,
                     bool picturesServed = true, const std::function<void(FakeBackend &)> &before = {})
    {
        if (before)
            before(backend());
        context().setNavigator(&navigator);
        givePictures(idTitled(*school, title), optionPictures, picturesServed);
        screen = open<ChestionarDetaliuScreen>(QSize(800, 1000), idTitled(*school, title));
        list = cardList(screen.get(), QStringLiteral("intrebariList"));
    }

    EditorListModel *model() const { return screen->model(); }

    // Gives the first options of the questionnaire a picture each (that the
    // server cannot find, unless served).
    void givePictures(int chestionarId, int count, bool served)
    {
        QSet<int> intrebari;
        for (const QJsonObject &q : std::as_const(school->teste.intrebari))
            if (q.value(QStringLiteral("chestionar_id")).toInt() == chestionarId)
                intrebari.insert(q.value(QStringLiteral("id")).toInt());
        for (QJsonObject &o : school->teste.optiuni) {
            if (count == 0)
                break;
            if (!intrebari.contains(o.value(QStringLiteral("intrebare_id")).toInt())
                || o.value(QStringLiteral("are_imagine")).toInt() == 1)
                continue;
            const int oid = o.value(QStringLiteral("id")).toInt();
            o.insert(QStringLiteral("are_imagine"), 1);
            o.insert(QStringLiteral("optiune_imagine_mime"), QStringLiteral("image/png"));
            if (served) {
                school->teste.imagini.insert(QStringLiteral("optiune:%1").arg(oid), demoPng(oid % 360));
                school->teste.imaginiMime.insert(QStringLiteral("optiune:%1").arg(oid), QStringLiteral("image/png"));
            }
            --count;
        }
    }

    // The list row of question q (from 0), or of its option o.
    int rowOf(int q, int o = -1) const
    {
        for (int row = 0; row < model()->rowCount(); ++row) {
            const EditorRow &r = model()->row(row);
            if (r.intrebare == q && r.optiune == o
                && (o >= 0 ? r.kind == EditorRow::Kind::Optiune : r.kind == EditorRow::Kind::Intrebare))
                return row;
        }
        return -1;
    }

    void menu(int row, const QString &menuName, const QString &action)
    {
        list->triggerAction(row, EditorListModel::kMenu);
        QMenu *m = shownMenu(screen.get(), menuName);
        QVERIFY(m);
        QAction *a = menuAction(m, action);
        QVERIFY2(a, qPrintable(action));
        a->trigger();
        m->close();
    }

    FormDialog *dialog(const QString &name) const { return shownDialog<FormDialog>(screen.get(), name); }

    // Confirms a dialog and waits for the reload it causes.
    void confirmAndReload(FormDialog *d)
    {
        const int before = backend().count(kScript, QStringLiteral("get_chestionar_detaliu"));
        d->confirmButton()->click();
        QTRY_VERIFY(backend().count(kScript, QStringLiteral("get_chestionar_detaliu")) > before);
        QVERIFY(settle());
        QVERIFY(waitLoaded(screen.get()));
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = env.platform().root() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
};

// `head`, then `padding` blanks, then `tail`, gzip-compressed piece by
// piece (the whole text is never held).
QByteArray gzipped(const QByteArray &head, qint64 padding, const QByteArray &tail)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    const auto feed = [&](const QByteArray &in, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        stream.avail_in = uInt(in.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    const QByteArray blanks(1 << 20, ' ');
    for (qint64 left = padding; left > 0; left -= blanks.size())
        feed(blanks.left(qsizetype(std::min<qint64>(left, blanks.size()))), Z_NO_FLUSH);
    feed(tail, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

int redPixels(const QImage &image)
{
    int red = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            red += c.alpha() > 128 && c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
        }
    return red;
}

QByteArray png(int size)
{
    QByteArray bytes = demoPng(30);
    bytes.append(QByteArray(std::max(0, size - int(bytes.size())), '\0'));
    return bytes;
}

// A small picture in the format given, as Qt writes it (and can read it back).
QByteArray encoded(const char *format)
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format))
        qFatal("cannot write %s", format);
    if (QImage::fromData(bytes).isNull())
        qFatal("cannot read %s back", format);
    return bytes;
}

} // namespace

class TestChestionarDetaliuScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheQuestionnaire();
    void titleAndDescriptionKeepTheirCaptions_data();
    void titleAndDescriptionKeepTheirCaptions();
    void typeBadgeOnTheSubjectLine_data();
    void typeBadgeOnTheSubjectLine();
    void pictureEntryAnswersTheTreeAtOnce();
    void addQuestionReadsADecimalComma();
    void editQuestionKeepsUnreadablePoints();
    void unsavedTitleSurvivesAReload();
    void saveTitleAndDescription();
    void refusedSaveKeepsTheTexts();
    void optionOfATextQuestionFallsBackToTheValue();
    void optionLabelRequiredOtherwise();
    void deleteQuestionShowsTheServerRefusal();
    void loadFailureOffersRetry();
    void refusedFormKeepsWhatWasTyped_data();
    void refusedFormKeepsWhatWasTyped();
    void pictureTypeAndSize_data();
    void pictureTypeAndSize();
    void replacingAPictureAsksFirst();
    void hostilePictures_data();
    void hostilePictures();
    void satisfactionQuestionnaire();
    void helpers();
    void answerKeyPreview_data();
    void answerKeyPreview();
    void answerKeyOfferedOnlyWithQuestions();
};

void TestChestionarDetaliuScreen::showsTheQuestionnaire()
{
    Fixture f;
    QCOMPARE(f.screen->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->text(), QStringLiteral("Test fracții — clasa a V-a"));
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("intrebariHeading"))->text(), QStringLiteral("Intrebari (5)"));
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("tipBadge"))->text(), QStringLiteral("TEST CUNOȘTINȚE"));
    QVERIFY(f.screen->esteTest());
    // The first question's picture arrives.
    const int qid = f.model()->intrebari().first().id;
    QTRY_COMPARE(int(f.model()->imagine(teste::imagineKey(QStringLiteral("enunt"), qid)).kind),
                 int(teste::ImagineState::Kind::Loaded));
    QCOMPARE(rowData(f.list, f.rowOf(0), Qt::AccessibleTextRole).toString(),
             QStringLiteral("Întrebarea 1: Cât este 1/2 + 1/4?"));
    saveScreenshot(f.screen.get(), QStringLiteral("chestionar_detaliu"));
}

void TestChestionarDetaliuScreen::addQuestionReadsADecimalComma()
{
    Fixture f;
    f.screen->findChild<QPushButton *>(QStringLiteral("addIntrebareButton"))->click();
    FormDialog *d = f.dialog(QStringLiteral("intrebareDialog"));
    QVERIFY(d);
    QVERIFY(!d->confirmButton()->isEnabled());
    d->findChild<QPlainTextEdit *>(QStringLiteral("enuntEdit"))->setPlainText(QStringLiteral("  Cât face 3/4 + 1/4?  "));
    QComboBox *tip = d->findChild<QComboBox *>(QStringLiteral("tipCombo"));
    QCOMPARE(tip->count(), 5);
    QCOMPARE(tip->currentText(), QStringLiteral("Radio — alegere unică"));
    tip->setCurrentIndex(tip->findData(QStringLiteral("numeric")));
    QLineEdit *punctaj = d->findChild<QLineEdit *>(QStringLiteral("punctajEdit"));
    QCOMPARE(punctaj->text(), QStringLiteral("1"));
    punctaj->setText(QStringLiteral("2,5"));
    f.confirmAndReload(d);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("add_intrebare")).json();
    QCOMPARE(body.value(QStringLiteral("enunt")).toString(), QStringLiteral("Cât face 3/4 + 1/4?"));
    QCOMPARE(body.value(QStringLiteral("tip_intrebare")).toString(), QStringLiteral("numeric"));
    QCOMPARE(body.value(QStringLiteral("punctaj")).toDouble(), 2.5);
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("intrebariHeading"))->text(), QStringLiteral("Intrebari (6)"));
}

void TestChestionarDetaliuScreen::editQuestionKeepsUnreadablePoints()
{
    Fixture f;
    f.menu(f.rowOf(0), QStringLiteral("intrebareMenu"), QStringLiteral("editAction"));
    FormDialog *d = f.dialog(QStringLiteral("intrebareDialog"));
    QVERIFY(d);
    QLineEdit *punctaj = d->findChild<QLineEdit *>(QStringLiteral("punctajEdit"));
    QCOMPARE(punctaj->text(), QStringLiteral("2.0"));
    punctaj->setText(QStringLiteral("abc"));
    f.confirmAndReload(d);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("update_intrebare")).json().value(QStringLiteral("punctaj")).toDouble(),
             2.0);
}

// With the loaded texts in them, the title and the description stay under
// their captions: each caption shows above its field, reads (4.5:1 drawn)
// and is the field's name in the tree.
void TestChestionarDetaliuScreen::titleAndDescriptionKeepTheirCaptions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::newRow("title") << "titluEdit" << "Titlu chestionar";
    QTest::newRow("description") << "descriereEdit" << "Descriere";
}

void TestChestionarDetaliuScreen::titleAndDescriptionKeepTheirCaptions()
{
    QFETCH(QString, field);
    QFETCH(QString, caption);
    Fixture f;
    auto *titlu = f.screen->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    auto *descriere = f.screen->findChild<QPlainTextEdit *>(QStringLiteral("descriereEdit"));
    QCOMPARE(titlu->text(), QStringLiteral("Test fracții — clasa a V-a"));
    if (descriere->toPlainText().isEmpty())
        descriere->setPlainText(QStringLiteral("Descriere încărcată"));
    QWidget *edit = field == QLatin1String("titluEdit") ? static_cast<QWidget *>(titlu) : descriere;
    QLabel *shown = nullptr;
    for (QLabel *label : f.screen->findChildren<QLabel *>())
        if (label->buddy() == edit && label->isVisible())
            shown = label;
    QVERIFY2(shown, qPrintable(field));
    QCOMPARE(shown->text(), caption);
    // Above its field, clear of it, in the same column.
    const QRect label(shown->mapTo(f.screen.get(), QPoint()), shown->size());
    const QRect box(edit->mapTo(f.screen.get(), QPoint()), edit->size());
    QVERIFY(label.bottom() < box.top());
    QVERIFY(box.top() - label.bottom() <= 12);
    QVERIFY(label.left() >= box.left() - 2 && label.left() <= box.left() + 16);
    QVERIFY(shown->visibleRegion().boundingRect().size() == shown->size());
    const double ratio = drawnContrast(shown->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), caption);
}

void TestChestionarDetaliuScreen::unsavedTitleSurvivesAReload()
{
    Fixture f;
    QLineEdit *titlu = f.screen->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    QPlainTextEdit *descriere = f.screen->findChild<QPlainTextEdit *>(QStringLiteral("descriereEdit"));
    titlu->setText(QStringLiteral("Titlu în lucru"));
    descriere->setPlainText(QStringLiteral("Descriere în lucru"));
    f.menu(f.rowOf(4), QStringLiteral("intrebareMenu"), QStringLiteral("editAction"));
    FormDialog *d = f.dialog(QStringLiteral("intrebareDialog"));
    QVERIFY(d);
    f.confirmAndReload(d);
    QCOMPARE(titlu->text(), QStringLiteral("Titlu în lucru"));
    QCOMPARE(descriere->toPlainText(), QStringLiteral("Descriere în lucru"));
}

void TestChestionarDetaliuScreen::saveTitleAndDescription()
{
    Fixture f;
    f.screen->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("  Fracții 2  "));
    f.screen->findChild<QPlainTextEdit *>(QStringLiteral("descriereEdit"))->setPlainText(QString());
    f.screen->findChild<QPushButton *>(QStringLiteral("salveazaButton"))->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Salvat cu succes!"));
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("update_chestionar")).json();
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Fracții 2"));
    QCOMPARE(body.value(QStringLiteral("descriere")).toString(), QString());
    QVERIFY(body.value(QStringLiteral("descriere")).isString());
}

// A refused save shows "Eroare: " and the server's text in the page's plain
// message bar; what was typed stays.
void TestChestionarDetaliuScreen::refusedSaveKeepsTheTexts()
{
    Fixture f;
    f.backend().replyOnce(kScript, QStringLiteral("update_chestionar"),
                          FakeReply::failure(QStringLiteral("Chestionarul este lansat")));
    auto *titlu = f.screen->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    auto *descriere = f.screen->findChild<QPlainTextEdit *>(QStringLiteral("descriereEdit"));
    titlu->setText(QStringLiteral("Titlu nou"));
    descriere->setPlainText(QStringLiteral("Descriere nouă"));
    f.screen->findChild<QPushButton *>(QStringLiteral("salveazaButton"))->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Eroare: Exception: Chestionarul este lansat"));
    QCOMPARE(SnackBar::current(f.screen.get())->color(), SnackBar::neutral);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("update_chestionar")), 1);
    QCOMPARE(titlu->text(), QStringLiteral("Titlu nou"));
    QCOMPARE(descriere->toPlainText(), QStringLiteral("Descriere nouă"));
}

void TestChestionarDetaliuScreen::loadFailureOffersRetry()
{
    Fixture f;
    f.backend().replyOnce(kScript, QStringLiteral("get_chestionar_detaliu"), FakeReply::json(QJsonObject(), 500));
    f.screen->reload();
    auto *state = f.screen->findChild<LoadStateView *>();
    QTRY_COMPARE(state->state(), LoadStateView::State::Error);
    QCOMPARE(state->errorText(), QStringLiteral("Eroare: Exception: Eroare server (500)"));
    QCOMPARE(state->findChild<QPushButton *>(QStringLiteral("retryButton"))->text(), QStringLiteral("Reincearca"));
    emit state->retryRequested();
    QTRY_COMPARE(state->state(), LoadStateView::State::Content);
}

void TestChestionarDetaliuScreen::refusedFormKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("action");
    QTest::newRow("add question") << "intrebareDialog" << "add_intrebare";
    QTest::newRow("edit question") << "intrebareDialog" << "update_intrebare";
    QTest::newRow("add option") << "optiuneDialog" << "add_optiune";
    QTest::newRow("edit option") << "optiuneDialog" << "update_optiune";
}

// A refused write keeps the form open with what was typed and the server's
// message; nothing is reloaded.
void TestChestionarDetaliuScreen::refusedFormKeepsWhatWasTyped()
{
    QFETCH(QString, form);
    QFETCH(QString, action);
    Fixture f;
    f.backend().replyOnce(kScript, action, FakeReply::failure(QStringLiteral("Chestionarul este lansat")));
    if (action == QLatin1String("add_intrebare"))
        f.screen->findChild<QPushButton *>(QStringLiteral("addIntrebareButton"))->click();
    else if (action == QLatin1String("update_intrebare"))
        f.menu(f.rowOf(0), QStringLiteral("intrebareMenu"), QStringLiteral("editAction"));
    else if (action == QLatin1String("add_optiune"))
        f.list->openRow(f.rowOf(1) + 5);
    else
        f.menu(f.rowOf(0, 0), QStringLiteral("optiuneMenu"), QStringLiteral("editAction"));
    FormDialog *d = f.dialog(form);
    QVERIFY(d);
    const QString field = form == QLatin1String("intrebareDialog") ? QStringLiteral("enuntEdit") : QStringLiteral("etichetaEdit");
    const QString typed = QStringLiteral("Text scris de profesor");
    d->findChild<QPlainTextEdit *>(field)->setPlainText(typed);
    const int reloads = f.backend().count(kScript, QStringLiteral("get_chestionar_detaliu"));
    QVERIFY(confirmForm(d));
    // The area's errors keep their "Exception: " (as every refusal here).
    QCOMPARE(refusalOver(d), QStringLiteral("Eroare: Exception: Chestionarul este lansat"));
    QCOMPARE(d->findChild<QPlainTextEdit *>(field)->toPlainText(), typed);
    QCOMPARE(f.backend().count(kScript, action), 1);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_chestionar_detaliu")), reloads);
    f.confirmAndReload(d);
    QCOMPARE(f.backend().count(kScript, action), 2);
}

void TestChestionarDetaliuScreen::optionOfATextQuestionFallsBackToTheValue()
{
    Fixture f;
    // Question 5 of the demo test is a free-text question.
    QCOMPARE(f.model()->intrebari().at(4).tipIntrebare, QStringLiteral("text"));
    int addRow = -1;
    for (int row = 0; row < f.model()->rowCount(); ++row)
        if (f.model()->row(row).kind == EditorRow::Kind::AdaugaOptiune && f.model()->row(row).intrebare == 4)
            addRow = row;
    f.list->openRow(addRow);
    FormDialog *d = f.dialog(QStringLiteral("optiuneDialog"));
    QVERIFY(d);
    QCOMPARE(d->titleLabel()->text(), QStringLiteral("Adaugă opțiune — TEXT"));
    QVERIFY(d->findChild<QCheckBox *>(QStringLiteral("corectaCheck")));
    QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("scorEdit")));
    d->findChild<QLineEdit *>(QStringLiteral("valoareEdit"))->setText(QStringLiteral(" oxigen "));
    f.confirmAndReload(d);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("add_optiune")).json();
    QCOMPARE(body.value(QStringLiteral("eticheta")).toString(), QStringLiteral("oxigen"));
    QCOMPARE(body.value(QStringLiteral("valoare")).toString(), QStringLiteral("oxigen"));
    QVERIFY(!body.contains(QStringLiteral("punctaj_satisfactie")));
}

void TestChestionarDetaliuScreen::optionLabelRequiredOtherwise()
{
    Fixture f;
    f.list->openRow(f.rowOf(1) + 5); // the "Adauga optiune" row of question 1 (four options)
    FormDialog *d = f.dialog(QStringLiteral("optiuneDialog"));
    QVERIFY(d);
    QVERIFY(!d->confirmButton()->isEnabled());
    QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("valoareEdit")));
    d->reject();

    // Editing an option: a cleared label keeps the dialog waiting.
    f.menu(f.rowOf(0, 0), QStringLiteral("optiuneMenu"), QStringLiteral("editAction"));
    FormDialog *edit = f.dialog(QStringLiteral("optiuneDialog"));
    QVERIFY(edit);
    QCOMPARE(edit->findChild<QPlainTextEdit *>(QStringLiteral("etichetaEdit"))->toPlainText(), QStringLiteral("3/4"));
    QVERIFY(edit->findChild<QCheckBox *>(QStringLiteral("corectaCheck"))->isChecked());
    edit->findChild<QPlainTextEdit *>(QStringLiteral("etichetaEdit"))->setPlainText(QStringLiteral("  "));
    QVERIFY(!edit->confirmButton()->isEnabled());
    edit->findChild<QPlainTextEdit *>(QStringLiteral("etichetaEdit"))->setPlainText(QStringLiteral("trei pătrimi"));
    f.confirmAndReload(edit);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("update_optiune")).json();
    QCOMPARE(body.value(QStringLiteral("eticheta")).toString(), QStringLiteral("trei pătrimi"));
    QCOMPARE(body.value(QStringLiteral("este_corecta")).toInt(), 1);
}

void TestChestionarDetaliuScreen::deleteQuestionShowsTheServerRefusal()
{
    Fixture f;
    f.menu(f.rowOf(1), QStringLiteral("intrebareMenu"), QStringLiteral("deleteAction"));
    auto *d = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("deleteIntrebareDialog"));
    QVERIFY(d);
    QCOMPARE(d->questionLabel()->text(),
             QStringLiteral("Sigur doriți să ștergeți întrebarea #2?\n\nAtenție: trebuie șterse mai întâi toate opțiunile!"));
    d->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()),
                 QStringLiteral("Eroare: Exception: Întrebarea are opțiuni; ștergeți mai întâi opțiunile"));
}

void TestChestionarDetaliuScreen::pictureTypeAndSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mime"); // empty: refused
    QTest::addColumn<QString>("message");
    QTest::newRow("png at the limit") << "Poza.PNG" << png(204800) << "image/png" << "Imagine încărcată cu succes";
    QTest::newRow("png named jpg") << "foto.jpg" << png(1000) << "image/png" << "Imagine încărcată cu succes";
    QTest::newRow("jpeg") << "desen.jpeg" << QByteArray("\xFF\xD8\xFF\xE0rest", 8) << "image/jpeg"
                          << "Imagine încărcată cu succes";
    QTest::newRow("gif") << "a.gif" << QByteArray("GIF89a....") << "image/gif" << "Imagine încărcată cu succes";
    QTest::newRow("one byte over") << "mare.png" << png(204801) << "" << "Imaginea depășește 200 KB (max ~200 KB)";
    QTest::newRow("text named png") << "fals.png" << QByteArray("nu sunt o imagine") << ""
                                    << "Fișierul nu este o imagine PNG, GIF, JPEG, WebP sau BMP.";
    // The type comes from the bytes, whatever the name says.
    QTest::newRow("webp") << "desen.webp" << encoded("WEBP") << "image/jpeg" << "Imagine încărcată cu succes";
    QTest::newRow("bmp named png") << "scan.png" << encoded("BMP") << "image/jpeg" << "Imagine încărcată cu succes";
}

// The menu entry that opens the file dialog, chosen through its accessible
// action: the action answers at once, the dialog opens after it.
void TestChestionarDetaliuScreen::pictureEntryAnswersTheTreeAtOnce()
{
    Fixture f;
    f.list->triggerAction(f.rowOf(1), EditorListModel::kMenu);
    QMenu *menu = shownMenu(f.screen.get(), QStringLiteral("intrebareMenu"));
    QVERIFY(menu);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
    QAccessibleInterface *entry = nullptr;
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(QAccessible::Name) == QStringLiteral("Adaugă imagine"))
            entry = node->child(i);
    QVERIFY(entry && entry->actionInterface());
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QString dialog = QStringLiteral("openFileDialog Alege imaginea");
    QVERIFY2(!f.env.platform().calls.contains(dialog), "the dialog opened inside the action");
    QTRY_VERIFY(f.env.platform().calls.contains(dialog));
}

void TestChestionarDetaliuScreen::pictureTypeAndSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mime);
    QFETCH(QString, message);
    Fixture f;
    f.env.platform().dialogAnswers.enqueue(f.file(name, bytes));
    // Question 2 has no picture yet.
    f.menu(f.rowOf(1), QStringLiteral("intrebareMenu"), QStringLiteral("addImageAction"));
    QTRY_COMPARE(snackText(f.screen.get()), message);
    if (mime.isEmpty()) {
        QVERIFY(f.settle());
        QCOMPARE(f.backend().count(kScript, QStringLiteral("upload_imagine_intrebare")), 0);
        return;
    }
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("upload_imagine_intrebare")).json();
    QCOMPARE(body.value(QStringLiteral("imagine_mime")).toString(), mime);
    QCOMPARE(body.value(QStringLiteral("imagine_name")).toString(), name);
    QCOMPARE(QByteArray::fromBase64(body.value(QStringLiteral("imagine_base64")).toString().toLatin1()), bytes);
}

void TestChestionarDetaliuScreen::replacingAPictureAsksFirst()
{
    Fixture f;
    f.menu(f.rowOf(0), QStringLiteral("intrebareMenu"), QStringLiteral("addImageAction"));
    auto *ask = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("replaceImagineDialog"));
    QVERIFY(ask);
    ask->reject();
    QVERIFY(!f.env.platform().calls.join(QLatin1Char(' ')).contains(QStringLiteral("openFileDialog")));

    f.menu(f.rowOf(0), QStringLiteral("intrebareMenu"), QStringLiteral("deleteImageAction"));
    auto *del = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("deleteImagineDialog"));
    QVERIFY(del);
    del->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Imagine ștearsă"));
    QVERIFY(f.backend().last(kScript, QStringLiteral("upload_imagine_intrebare")).json().value(QStringLiteral("delete_imagine")).toBool());
}

void TestChestionarDetaliuScreen::typeBadgeOnTheSubjectLine_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("blue"); // else green
    QTest::newRow("knowledge test") << "Test fracții" << "TEST CUNOȘTINȚE" << QColor(AppTheme::levelGimSurface) << true;
    QTest::newRow("satisfaction") << "Satisfacția" << "SATISFACȚIE" << QColor(AppTheme::successSurface) << false;
}

// The type stands apart from the subject and the chapter, in a small badge
// of its own colours at the end of their line.
void TestChestionarDetaliuScreen::typeBadgeOnTheSubjectLine()
{
    QFETCH(QString, title);
    QFETCH(QString, badge);
    QFETCH(QColor, fill);
    QFETCH(bool, blue);
    Fixture f(title);
    auto *shown = f.screen->findChild<QLabel *>(QStringLiteral("tipBadge"));
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->text(), badge);
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), badge);
    auto *disciplina = f.screen->findChild<QLabel *>(QStringLiteral("metaDisciplina"));
    auto *capitol = f.screen->findChild<QLabel *>(QStringLiteral("metaCapitol"));
    QVERIFY(disciplina->text().startsWith(QStringLiteral("Disciplina: ")));
    QVERIFY(capitol->text().startsWith(QStringLiteral("Capitol: ")));
    QVERIFY(!disciplina->text().contains(badge) && !capitol->text().contains(badge));
    // One line: the badge after the chapter, their middles level.
    const QRect badgeRect(shown->mapTo(f.screen.get(), QPoint(0, 0)), shown->size());
    const QRect capitolRect(capitol->mapTo(f.screen.get(), QPoint(0, 0)), capitol->size());
    QVERIFY(badgeRect.left() > capitolRect.right());
    QVERIFY(qAbs(badgeRect.center().y() - capitolRect.center().y()) <= 1);
    // Drawn: the light tint under words of the same hue, deep enough to read.
    const QImage drawn = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mostDrawn(drawn).rgb(), fill.rgb());
    QVERIFY2(drawnContrast(drawn) >= 4.5, qPrintable(QString::number(drawnContrast(drawn))));
    QColor ink = fill;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).lightness() < ink.lightness())
                ink = drawn.pixelColor(x, y);
    if (blue)
        QVERIFY2(ink.blue() > ink.red() + 60 && ink.blue() > ink.green() + 30, qPrintable(ink.name()));
    else
        QVERIFY2(ink.green() > ink.red() + 40 && ink.green() > ink.blue() + 40, qPrintable(ink.name()));
    // On the page its corners are rounded: the tint does not reach them.
    const QImage page = f.screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.pixelColor(badgeRect.left() + 2, badgeRect.center().y()).rgb(), fill.rgb());
    for (const QPoint &corner : {badgeRect.topLeft(), badgeRect.topRight(), badgeRect.bottomLeft(), badgeRect.bottomRight()})
        QVERIFY(page.pixelColor(corner).rgb() != fill.rgb());
    saveScreenshot(f.screen.get(), QStringLiteral("chestionar_tip_") + (blue ? QStringLiteral("test") : QStringLiteral("satisfactie")));
}

void TestChestionarDetaliuScreen::satisfactionQuestionnaire()
{
    Fixture f(QStringLiteral("Satisfacția"));
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("tipBadge"))->text(), QStringLiteral("SATISFACȚIE"));
    f.screen->findChild<QPushButton *>(QStringLiteral("addIntrebareButton"))->click();
    FormDialog *d = f.dialog(QStringLiteral("intrebareDialog"));
    QVERIFY(d);
    QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("punctajEdit")));
    d->findChild<QPlainTextEdit *>(QStringLiteral("enuntEdit"))->setPlainText(QStringLiteral("Îți place ora?"));
    f.confirmAndReload(d);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("add_intrebare")).json().value(QStringLiteral("punctaj")).toDouble(), 1.0);

    f.list->openRow(f.rowOf(0) + 6); // after the five scale options
    FormDialog *o = f.dialog(QStringLiteral("optiuneDialog"));
    QVERIFY(o);
    QVERIFY(!o->findChild<QCheckBox *>(QStringLiteral("corectaCheck")));
    o->findChild<QPlainTextEdit *>(QStringLiteral("etichetaEdit"))->setPlainText(QStringLiteral("Foarte mult"));
    o->findChild<QLineEdit *>(QStringLiteral("scorEdit"))->setText(QStringLiteral("4,5"));
    f.confirmAndReload(o);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("add_optiune")).json();
    QCOMPARE(body.value(QStringLiteral("punctaj_satisfactie")).toDouble(), 4.5);
    QCOMPARE(body.value(QStringLiteral("este_corecta")).toInt(), 0);
}

void TestChestionarDetaliuScreen::helpers()
{
    QCOMPARE(teste::formatPunctaj(1.0), QStringLiteral("1.0"));
    QCOMPARE(teste::formatPunctaj(2.5), QStringLiteral("2.5"));
    QCOMPARE(teste::formatPunctaj(0.1), QStringLiteral("0.1"));
    QCOMPARE(teste::tipLabel(QStringLiteral("matrice")), QStringLiteral("MATRICE"));
    QCOMPARE(teste::tipColor(QStringLiteral("matrice")), AppTheme::textMuted);
    QCOMPARE(teste::roundedScore(4.6), 5);
    QCOMPARE(teste::roundedScore(2.5), 3);
    QCOMPARE(teste::likertColor(5), QColor(0x43, 0xA0, 0x47));
    QCOMPARE(teste::likertColor(3), AppTheme::textMuted);
    QCOMPARE(teste::likertColor(0), AppTheme::textFaint);
    QCOMPARE(*teste::parsePunctaj(QStringLiteral("2,5")), 2.5);
    QVERIFY(!teste::parsePunctaj(QStringLiteral("abc")));
}

void TestChestionarDetaliuScreen::answerKeyPreview_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("optionPictures");
    QTest::addColumn<bool>("served");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("pictures");
    // Five questions, the first with a picture: two pages of the pupil's copy, two of the key.
    QTest::newRow("a question's picture") << "Test fracții" << 0 << true << 4 << 1;
    // Two options with pictures.
    QTest::newRow("options' pictures") << "Ecuații de gradul I" << 0 << true << 2 << 2;
    // A question's picture, then three options' pictures.
    QTest::newRow("both") << "Test fracții" << 3 << true << 4 << 4;
    // Pictures the server does not have are left out.
    QTest::newRow("pictures missing") << "Test fracții" << 3 << false << 4 << 4;
}

void TestChestionarDetaliuScreen::answerKeyPreview()
{
    QFETCH(QString, title);
    QFETCH(int, optionPictures);
    QFETCH(bool, served);
    QFETCH(int, pages);
    QFETCH(int, pictures);
    Fixture f(title, optionPictures, served);
    const int before = f.backend().requests().size();
    f.screen->findChild<QToolButton *>(QStringLiteral("pdfButton"))->click();
    QTRY_COMPARE(int(f.navigator.pages.size()), 1);
    auto *page = qobject_cast<PdfPreviewPage *>(f.navigator.pages.back().get());
    QVERIFY(page);
    QVERIFY(page->fileName().startsWith(QStringLiteral("Previzualizare_PDF_martor_")));
    QVERIFY(page->fileName().endsWith(QStringLiteral(".pdf")));
    QCOMPARE(page->document()->pageCount(), pages);
    // The pictures were fetched for the document, on the image address.
    int fetched = 0;
    for (const RecordedRequest &r : f.backend().requests().mid(before))
        fetched += r.path.endsWith(QStringLiteral("imagine_blob_v3.php")) ? 1 : 0;
    QVERIFY2(fetched >= pictures, qPrintable(QString::number(fetched)));
}

void TestChestionarDetaliuScreen::answerKeyOfferedOnlyWithQuestions()
{
    Fixture f;
    auto *pdf = f.screen->findChild<QToolButton *>(QStringLiteral("pdfButton"));
    QVERIFY(pdf);
    QVERIFY(pdf->isVisible());
    QCOMPARE(pdf->toolTip(), QStringLiteral("Previzualizare PDF martor"));
    QCOMPARE(pdf->accessibleName(), QStringLiteral("Previzualizare PDF martor"));

    // Reloaded without questions: the button goes.
    f.backend().reply(kScript, QStringLiteral("get_chestionar_detaliu"),
                      FakeReply::envelope(QJsonObject{{QStringLiteral("titlu"), QStringLiteral("Gol")},
                                                      {QStringLiteral("intrebari"), QJsonArray()}}));
    f.screen->findChild<QToolButton *>(QStringLiteral("refreshButton"))->click();
    QTRY_COMPARE(f.screen->findChild<QLabel *>(QStringLiteral("intrebariHeading"))->text(),
                 QStringLiteral("Intrebari (0)"));
    QVERIFY(!pdf->isVisible());
}

void TestChestionarDetaliuScreen::hostilePictures_data()
{
    // A red picture on this computer, which no picture from the server may
    // show.
    static QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("local.png"));
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(local, "PNG"));
    const auto svg = [](const QString &reference) {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                              "width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
                              "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/>"
                              "<image %1 x=\"0\" y=\"0\" width=\"64\" height=\"64\"/></svg>")
            .arg(reference)
            .toUtf8();
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("SVG sent as PNG, drawing a local file")
        << svg(QStringLiteral("xlink:href=\"%1\"").arg(local)) << true;
    QTest::newRow("the same as a file address")
        << svg(QStringLiteral("href=\"%1\"").arg(QUrl::fromLocalFile(local).toString())) << true;
    // 256 MiB of SVG in a gzip stream of a few hundred KB.
    QTest::newRow("compressed SVG inflating to 256 MiB")
        << gzipped("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><!--", qint64(256) << 20,
                   "--><rect width=\"64\" height=\"64\" fill=\"red\"/></svg>")
        << false;
    // Past the drawing budgets, sent as PNG.
    QTest::newRow("SVG of 110,000 elements") << svgOfManyElements(110000) << false;
    QTest::newRow("SVG <use> bomb") << svgUseBomb(11) << false;
}

void TestChestionarDetaliuScreen::hostilePictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const PeakGrowth peak;
    // The picture is read on a worker below the window's priority: beside
    // other work its time on the wall says nothing, its processor time does.
    const double startedMs = processCpuMs();
    Fixture f(QStringLiteral("Test fracții"), 0, true, [&bytes](FakeBackend &backend) {
        backend.reply(teste::ChestionareApiService::kImagineScript, {},
                      FakeReply::bytes(bytes, QByteArrayLiteral("image/png")));
    });
    const QString key = teste::imagineKey(QStringLiteral("enunt"), f.model()->intrebari().first().id);
    const auto state = [&] { return f.model()->imagine(key); };
    QTRY_VERIFY_WITH_TIMEOUT(state().kind == teste::ImagineState::Kind::Loaded
                                 || state().kind == teste::ImagineState::Kind::Failed,
                             60000);
    const qint64 elapsed = qint64(processCpuMs() - startedMs);
    qInfo("%s: %lld ms of processor time, peak growth %lld MiB%s", QTest::currentDataTag(), elapsed, peak.megabytes(),
          peak.exact() ? "" : " (peak not reset)");
    QCOMPARE(state().kind == teste::ImagineState::Kind::Loaded, shown);
    if (shown) {
        // The server's own drawing, without the local file.
        QVERIFY(!state().image.isNull());
        QCOMPARE(redPixels(state().image), 0);
    }
    QVERIFY2(elapsed < 15000, qPrintable(QString::number(elapsed)));
    QVERIFY2(peak.megabytes() < 200, qPrintable(QString::number(peak.megabytes())));
    // The card says in the tree what it shows: the picture, or that it
    // could not be loaded (the broken mark on screen).
    const int row = f.rowOf(0);
    QAccessibleInterface *card = rowAccessible(f.list, row);
    QVERIFY(card);
    const QString description = card->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("Imaginea nu a putut fi încărcată")) == !shown,
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("cu imagine")) == shown, qPrintable(description));
}

QTEST_MAIN(TestChestionarDetaliuScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_chestionar_detaliu_screen.moc"
