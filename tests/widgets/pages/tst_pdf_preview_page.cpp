#include "accessibility_walker.h"
#include "recording_navigator.h"
#include "screenshot.h"
#include "test_env.h"

#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_text.h"
#include "widgets/pages/page_bar.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/forms/snack_bar.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

QByteArray threePages()
{
    pdf::Document doc;
    pdf::Section section;
    for (int i = 1; i <= 3; ++i) {
        section.body.push_back(pdf::text(QStringLiteral("Pagina cu numărul %1").arg(i), pdf::TextStyle{}.withSize(20)));
        if (i < 3)
            section.body.push_back(pdf::pageBreak());
    }
    doc.addSection(section);
    return doc.toPdf();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPdfPreviewPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsThePagesAndSavesIntoReports();
    void opensAWrittenFileExternally();
    void reportsAFolderThatCannotBeMade();
};

void TestPdfPreviewPage::showsThePagesAndSavesIntoReports()
{
    TestEnv env;
    RecordingNavigator navigator;
    env.context().setNavigator(&navigator);
    const QByteArray bytes = threePages();
    PdfPreviewPage::push(env.context(), QStringLiteral("Carnet — Popescu Ana"), bytes,
                         QStringLiteral("../../carnet — Popescu Ana"));
    QCOMPARE(navigator.calls, QStringList{QStringLiteral("pushPage pdfPreviewPage")});
    auto *page = navigator.top<PdfPreviewPage>();
    QVERIFY(page);
    QTRY_COMPARE(page->document()->status(), QPdfDocument::Status::Ready);
    QCOMPARE(page->document()->pageCount(), 3);
    QCOMPARE(page->findChild<PageBar *>()->title(), QStringLiteral("Carnet — Popescu Ana"));
    // The tree reads the preview by its title and its pages.
    QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(page->view());
    QCOMPARE(preview->text(QAccessible::Name), QStringLiteral("Carnet — Popescu Ana"));
    QCOMPARE(preview->text(QAccessible::Description), QStringLiteral("Document PDF, 3 pagini"));
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("openExternalButton")));
    // The pages are drawn and scroll.
    QVERIFY(!page->document()->render(0, QSize(300, 424)).isNull());
    QTRY_VERIFY(page->view()->verticalScrollBar()->maximum() > 0);
    saveScreenshot(page, QStringLiteral("pdf_preview_page"));
    // Each page reads its text in the tree, says which page it is, and
    // lies where it is drawn: the first at the top of the view, the next
    // under it.
    page->resize(800, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QStringList read;
    QList<QRect> places;
    for (int i = 0; i < preview->childCount(); ++i) {
        QAccessibleInterface *node = preview->child(i);
        if (node && node->role() == QAccessible::StaticText) {
            read << node->text(QAccessible::Name) + QStringLiteral(" | ") + node->text(QAccessible::Description);
            places << node->rect();
        }
    }
    QCOMPARE(read, (QStringList{QStringLiteral("Pagina cu numărul 1 | Pagina 1 din 3"),
                                QStringLiteral("Pagina cu numărul 2 | Pagina 2 din 3"),
                                QStringLiteral("Pagina cu numărul 3 | Pagina 3 din 3")}));
    const QRect viewport(page->view()->viewport()->mapToGlobal(QPoint(0, 0)), page->view()->viewport()->size());
    QVERIFY2(viewport.intersects(places.at(0)), qPrintable(QStringLiteral("%1,%2").arg(places.at(0).top()).arg(viewport.top())));
    QVERIFY(places.at(1).top() > places.at(0).bottom());
    QCOMPARE(places.at(1).width(), places.at(0).width());
    QAccessibleInterface *second = preview->child(preview->childCount() - 2);
    QCOMPARE(preview->childAt(places.at(1).center().x(), places.at(1).center().y()), second);
    QCOMPARE(preview->indexOfChild(second), preview->childCount() - 2);
    QCOMPARE(second->parent(), preview);
    const QStringList problems = accessibilityProblems(page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // A page's text is a text: read by word and by line, each letter where
    // it is drawn on the page.
    QAccessibleInterface *firstPage = preview->child(preview->childCount() - 3);
    QAccessibleTextInterface *text = firstPage->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(page->document()->getAllText(0).text().size()));
    QCOMPARE(text->text(0, text->characterCount()), page->document()->getAllText(0).text());
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end).trimmed(), QStringLiteral("Pagina"));
    QCOMPARE(text->textAtOffset(11, QAccessible::WordBoundary, &start, &end).trimmed(), QStringLiteral("numărul"));
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(), QStringLiteral("Pagina cu numărul 1"));
    const QRect letter = text->characterRect(0);
    QVERIFY(!letter.isEmpty());
    QVERIFY(places.at(0).contains(letter));
    QCOMPARE(text->offsetAtPoint(letter.center()), 0);

    // The single action writes into Documents/Rapoarte (created) under a safe
    // name holding the moment of the save, then opens it.
    auto *save = page->findChild<QToolButton *>(QStringLiteral("saveAndOpenButton"));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("Salvează și deschide"));
    const QString built = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // The user saves a while after the preview was built.
    QTRY_VERIFY(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) != built);
    const QString pressed = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QTest::mouseClick(save, Qt::LeftButton);
    const QString folder = env.platform().documentsDir() + QStringLiteral("/Rapoarte/");
    QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString first = files.first();
    QVERIFY2(first.startsWith(QStringLiteral("_carnet_Popescu_Ana_")) && first.endsWith(QStringLiteral(".pdf")),
             qPrintable(first));
    const QString stamp = first.mid(QStringLiteral("_carnet_Popescu_Ana_").size(), 15);
    QVERIFY2(stamp >= pressed, qPrintable(stamp + QStringLiteral(" < ") + pressed));
    QCOMPARE(readAll(folder + first), bytes);
    QCOMPARE(env.platform().calls, QStringList{QStringLiteral("openFile ") + folder + first});
    // The folder and the file are the user's alone.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
        | QFile::ExeOther;
    QCOMPARE(QFile::permissions(QFileInfo(folder + first).absolutePath()) & others, QFile::Permissions());
    QCOMPARE(QFile::permissions(folder + first) & others, QFile::Permissions());
    QVERIFY(SnackBar::current(page));
    QCOMPARE(SnackBar::current(page)->text(), QStringLiteral("Salvat: ") + folder + first);
    QCOMPARE(SnackBar::current(page)->color(), SnackBar::green);

    // Saving again later writes a second file and keeps the first; the page stays.
    QTRY_VERIFY(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) != stamp);
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Space);
    QCOMPARE(env.platform().calls.size(), 2);
    files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 2);
    QCOMPARE(readAll(folder + first), bytes);
    QCOMPARE(navigator.pages.size(), size_t(1));

    // The back arrow leaves the page.
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    QCOMPARE(navigator.calls.last(), QStringLiteral("pop"));
}

// A document already written is shown from its file, and its one action
// opens that file with the system's viewer: nothing else is written.
void TestPdfPreviewPage::opensAWrittenFileExternally()
{
    TestEnv env;
    RecordingNavigator navigator;
    env.context().setNavigator(&navigator);
    QDir().mkpath(env.platform().tempDir());
    const QString path = env.platform().tempDir() + QStringLiteral("/centralizator_7_20250314_093005.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(threePages());
    file.close();
    PdfPreviewPage::pushFile(env.context(), QStringLiteral("Centralizator - Test"), path);
    auto *page = navigator.top<PdfPreviewPage>();
    QVERIFY(page);
    QTRY_COMPARE(page->document()->status(), QPdfDocument::Status::Ready);
    QCOMPARE(page->document()->pageCount(), 3);
    QCOMPARE(page->fileName(), QStringLiteral("centralizator_7_20250314_093005.pdf"));
    QCOMPARE(page->filePath(), path);
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("saveAndOpenButton")));
    auto *open = page->findChild<QToolButton *>(QStringLiteral("openExternalButton"));
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("Deschide extern"));
    QCOMPARE(open->toolTip(), QStringLiteral("Deschide extern"));
    page->resize(900, 700);
    saveScreenshot(page, QStringLiteral("pdf_preview_page_file"));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(env.platform().calls, QStringList{QStringLiteral("openFile ") + path});
    QVERIFY(!QDir(env.platform().documentsDir() + QStringLiteral("/Rapoarte")).exists());
    QCOMPARE(QDir(env.platform().tempDir()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    const QStringList problems = accessibilityProblems(page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestPdfPreviewPage::reportsAFolderThatCannotBeMade()
{
    TestEnv env;
    QDir().mkpath(env.platform().documentsDir());
    QFile blocker(env.platform().documentsDir() + QStringLiteral("/Rapoarte"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfPreviewPage page(env.context(), QStringLiteral("Fișa progres — Matematică"), threePages(), QString());
    page.resize(800, 600);
    page.show();
    QVERIFY(page.fileName().startsWith(QStringLiteral("document_")));
    QVERIFY(page.saveAndOpen().isEmpty());
    QVERIFY(env.platform().calls.isEmpty());
    QCOMPARE(SnackBar::current(&page)->text(),
             QStringLiteral("Eroare: Folderul Rapoarte nu poate fi folosit: în locul lui se află un fișier (%1).")
                 .arg(env.platform().documentsDir() + QStringLiteral("/Rapoarte")));
    QCOMPARE(SnackBar::current(&page)->color(), SnackBar::red);
}

QTEST_MAIN(TestPdfPreviewPage)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_pdf_preview_page.moc"
