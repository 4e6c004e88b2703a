#include "accessibility_walker.h"
#include "recording_navigator.h"
#include "screenshot.h"
#include "test_env.h"

#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_layout.h"
#include "services/pdf/pdf_text.h"
#include "widgets/page_bar.h"
#include "widgets/pdf_preview_page.h"
#include "widgets/snack_bar.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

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
    void reportsAFolderThatCannotBeMade();
};

void TestPdfPreviewPage::showsThePagesAndSavesIntoReports()
{
    TestEnv env;
    RecordingNavigator navigator;
    env.context().setNavigator(&navigator);
    const QByteArray bytes = threePages();
    PdfPreviewPage::push(env.context(), QStringLiteral("Carnet — Popescu Ana"), bytes,
                         QStringLiteral("../../carnet_Popescu_Ana_20250314_093005.pdf"));
    QCOMPARE(navigator.calls, QStringList{QStringLiteral("pushPage pdfPreviewPage")});
    auto *page = navigator.top<PdfPreviewPage>();
    QVERIFY(page);
    QTRY_COMPARE(page->document()->status(), QPdfDocument::Status::Ready);
    QCOMPARE(page->document()->pageCount(), 3);
    QCOMPARE(page->findChild<PageBar *>()->title(), QStringLiteral("Carnet — Popescu Ana"));
    // The pages are drawn and scroll.
    QVERIFY(!page->document()->render(0, QSize(300, 424)).isNull());
    QTRY_VERIFY(page->view()->verticalScrollBar()->maximum() > 0);
    saveScreenshot(page, QStringLiteral("pdf_preview_page"));
    const QStringList problems = accessibilityProblems(page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The single action writes into Documents/Rapoarte (created) under a safe name, then opens it.
    auto *save = page->findChild<QToolButton *>(QStringLiteral("saveAndOpenButton"));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("Salvează și deschide"));
    QTest::mouseClick(save, Qt::LeftButton);
    const QString expected = env.platform().documentsDir() + QStringLiteral("/Rapoarte/carnet_Popescu_Ana_20250314_093005.pdf");
    QCOMPARE(readAll(expected), bytes);
    // The folder and the file are the user's alone.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
        | QFile::ExeOther;
    QCOMPARE(QFile::permissions(QFileInfo(expected).absolutePath()) & others, QFile::Permissions());
    QCOMPARE(QFile::permissions(expected) & others, QFile::Permissions());
    QCOMPARE(env.platform().calls, QStringList{QStringLiteral("openFile ") + expected});
    QVERIFY(SnackBar::current(page));
    QCOMPARE(SnackBar::current(page)->text(), QStringLiteral("Salvat: ") + expected);
    QCOMPARE(SnackBar::current(page)->color(), SnackBar::green);

    // Saving again replaces the file; the page stays.
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Space);
    QCOMPARE(env.platform().calls.size(), 2);
    QCOMPARE(navigator.pages.size(), size_t(1));

    // The back arrow leaves the page.
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    QCOMPARE(navigator.calls.last(), QStringLiteral("pop"));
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
    QCOMPARE(page.fileName(), QStringLiteral("document.pdf"));
    QVERIFY(page.saveAndOpen().isEmpty());
    QVERIFY(env.platform().calls.isEmpty());
    QCOMPARE(SnackBar::current(&page)->text(), QStringLiteral("Eroare: Folderul Rapoarte nu a putut fi creat."));
    QCOMPARE(SnackBar::current(&page)->color(), SnackBar::red);
}

QTEST_MAIN(TestPdfPreviewPage)
#include "tst_pdf_preview_page.moc"
