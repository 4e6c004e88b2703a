// The file dialog the program opens (Qt's own where the system has none):
// every name, description and tool tip a screen reader reads is Romanian,
// and it opens in the user's documents folder (home when there is none),
// never in the program's working folder.

#include "desktop_platform.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

namespace {

// What Qt's file dialog says in English when no catalogue answers.
const QStringList kEnglish{
    QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("Parent Directory"),
    QStringLiteral("Create New Folder"), QStringLiteral("List View"), QStringLiteral("Detail View"),
    QStringLiteral("Sidebar"), QStringLiteral("Files"), QStringLiteral("Go back"), QStringLiteral("Go forward"),
    QStringLiteral("Go to the parent directory"), QStringLiteral("Create a New Folder"),
    QStringLiteral("Change to list view mode"), QStringLiteral("Change to detail view mode"),
    QStringLiteral("List of places and bookmarks"), QStringLiteral("Look in:"), QStringLiteral("File name:"),
    QStringLiteral("Files of type:"), QStringLiteral("Open"), QStringLiteral("Cancel"), QStringLiteral("Save"),
    QStringLiteral("Rename"), QStringLiteral("Delete"), QStringLiteral("Show hidden files"),
    QStringLiteral("New Folder"), QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"),
    QStringLiteral("Date Modified"), QStringLiteral("Show Size"), QStringLiteral("Show Type"),
    QStringLiteral("Show Date Modified"), QStringLiteral("Recent Places"), QStringLiteral("Remove"),
    QStringLiteral("Directory:"), QStringLiteral("All Files (*)")};

// A text as a reader hears it: without mnemonic marks.
QString spoken(QString text)
{
    return text.remove(QLatin1Char('&')).trimmed();
}

struct Seen {
    QString directory;
    QStringList english;
    int texts = 0;
};

void note(Seen &seen, const QString &where, const QString &text)
{
    const QString said = spoken(text);
    if (said.isEmpty())
        return;
    ++seen.texts;
    if (kEnglish.contains(said, Qt::CaseInsensitive) || said.startsWith(QLatin1String("Show "))
        || said.startsWith(QLatin1String("Go ")))
        seen.english << where + QStringLiteral(": ") + said;
}

// Reads the dialog's texts as assistive technology and the mouse meet them.
Seen walk(QFileDialog *dialog)
{
    Seen seen;
    seen.directory = dialog->directory().absolutePath();
    // The context menus and the header's column choices exist once shown.
    if (auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (QAction *action : tree->header()->actions())
            note(seen, QStringLiteral("header menu"), action->text());
        for (int column = 0; tree->model() && column < tree->model()->columnCount(); ++column)
            note(seen, QStringLiteral("column"), tree->model()->headerData(column, Qt::Horizontal).toString());
    }
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        const QString where = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                              : widget->objectName();
        note(seen, where + QStringLiteral(" tool tip"), widget->toolTip());
        if (!widget->isVisible())
            continue;
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget)) {
            note(seen, where + QStringLiteral(" name"), face->text(QAccessible::Name));
            note(seen, where + QStringLiteral(" description"), face->text(QAccessible::Description));
        }
        for (QAction *action : widget->actions())
            note(seen, where + QStringLiteral(" action"), action->text());
    }
    for (QAction *action : dialog->findChildren<QAction *>())
        note(seen, QStringLiteral("action ") + action->objectName(), action->text());
    return seen;
}

// Runs open (which shows a modal file dialog and waits), walks the dialog
// once it shows, then cancels it.
Seen whileOpen(const std::function<void()> &open)
{
    Seen seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        seen = walk(dialog);
        dialog->reject();
    });
    poll.start();
    open();
    return seen;
}

} // namespace

class TestFileDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void startPath_data();
    void startPath();
    void dialogSpeaksRomanianAndOpensAtHome_data();
    void dialogSpeaksRomanianAndOpensAtHome();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_work;
    QByteArray m_oldHome;
    QString m_oldWork;
};

void TestFileDialog::initTestCase()
{
    QVERIFY(m_home.isValid() && m_work.isValid());
    m_oldHome = qgetenv("HOME");
    m_oldWork = QDir::currentPath();
    qputenv("HOME", m_home.path().toLocal8Bit());
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Documents")));
    // The program's working folder is elsewhere.
    QVERIFY(QDir::setCurrent(m_work.path()));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    AppTheme::apply(*qApp);
}

void TestFileDialog::cleanupTestCase()
{
    QDir::setCurrent(m_oldWork);
    qputenv("HOME", m_oldHome);
}

void TestFileDialog::startPath_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing asked") << "" << "<documents>";
    QTest::newRow("a bare name") << "raport.pdf" << "<documents>/raport.pdf";
    QTest::newRow("a folder") << "/tmp" << "/tmp";
    QTest::newRow("a full path") << "/tmp/raport.pdf" << "/tmp/raport.pdf";
}

void TestFileDialog::startPath()
{
    QFETCH(QString, asked);
    QFETCH(QString, expected);
    DesktopPlatform platform;
    const QString documents = QDir(m_home.path()).filePath(QStringLiteral("Documents"));
    QCOMPARE(platform.startPath(asked), QString(expected).replace(QLatin1String("<documents>"), documents));

    // Without a documents folder, the home folder.
    QVERIFY(QDir(documents).removeRecursively());
    const QString home = platform.startPath(asked);
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Documents")));
    QCOMPARE(home, QString(expected).replace(QLatin1String("<documents>"), m_home.path()));
}

void TestFileDialog::dialogSpeaksRomanianAndOpensAtHome_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("open a file") << 0;
    QTest::newRow("open files") << 1;
    QTest::newRow("save a file") << 2;
    QTest::newRow("choose a folder") << 3;
}

void TestFileDialog::dialogSpeaksRomanianAndOpensAtHome()
{
    QFETCH(int, kind);
    DesktopPlatform platform;
    const Seen seen = whileOpen([&] {
        switch (kind) {
        case 0:
            platform.openFileDialog(nullptr, QStringLiteral("Alege fișierul"), QString(), QStringLiteral("PDF (*.pdf)"));
            break;
        case 1:
            platform.openFilesDialog(nullptr, QStringLiteral("Alege fișierele"), QString(), QString());
            break;
        case 2:
            platform.saveFileDialog(nullptr, QStringLiteral("Salvează"), QStringLiteral("raport.pdf"), QString());
            break;
        default:
            platform.directoryDialog(nullptr, QStringLiteral("Alege dosarul"), QString());
            break;
        }
    });
    QVERIFY2(seen.texts > 10, "the dialog was not walked");
    QVERIFY2(seen.english.isEmpty(), qPrintable(seen.english.join(QLatin1Char('\n'))));
    QCOMPARE(seen.directory, QDir(m_home.path()).filePath(QStringLiteral("Documents")));
    QVERIFY(seen.directory != QDir::currentPath());
}

QTEST_MAIN(TestFileDialog)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_file_dialog.moc"
