// The file dialog the program opens (Qt's own where the system has none):
// every name, description and tool tip a screen reader reads is Romanian,
// and it opens in the user's documents folder (home when there is none),
// never in the program's working folder.

#include "accessibility_walker.h"
#include "desktop_platform.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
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
    QStringLiteral("Directory:"), QStringLiteral("All Files (*)"), QStringLiteral("All files (*)")};

// A text as a reader hears it: without mnemonic marks.
QString spoken(QString text)
{
    return text.remove(QLatin1Char('&')).trimmed();
}

struct Seen {
    QString directory;
    QStringList english;
    int texts = 0;
    // What the name field holds as the dialog opens.
    QString fileName;
    // The dates the file list shows, and what the tree reads of them.
    QStringList dates;
    // The column headings, and the texts of the size, type and date
    // columns, the list cuts short as it shows.
    QStringList clipped;
    // The dialog's width as it shows.
    int width = 0;
};

// What the detail list cuts short where it shows, at the dialog's size:
// a heading, or a size, type or date, wider than the part of its column
// that shows (a column pushed past the list's right edge shows in part).
QStringList clippedTexts(QTreeView *tree)
{
    QStringList clipped;
    QHeaderView *header = tree->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    const int room = tree->viewport()->width();
    const QModelIndex root = tree->rootIndex();
    for (int column = 0; tree->model() && column < tree->model()->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int left = qMax(0, header->sectionViewportPosition(column));
        const int right = qMin(room, header->sectionViewportPosition(column) + header->sectionSize(column));
        const int shows = right - left;
        const QString heading = tree->model()->headerData(column, Qt::Horizontal).toString();
        if (header->fontMetrics().horizontalAdvance(heading) + 2 * margin > shows)
            clipped << QStringLiteral("%1 (%2 px of %3)")
                           .arg(heading)
                           .arg(shows)
                           .arg(header->fontMetrics().horizontalAdvance(heading) + 2 * margin);
        if (column == 0)
            continue;
        for (int row = 0; row < tree->model()->rowCount(root); ++row) {
            const QString text = tree->model()->index(row, column, root).data().toString();
            if (tree->fontMetrics().horizontalAdvance(text) + cellMargin > shows)
                clipped << QStringLiteral("%1: \"%2\"").arg(heading, text);
        }
    }
    return clipped;
}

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
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        seen.fileName = edit->text();
    if (auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        for (QAction *action : tree->header()->actions())
            note(seen, QStringLiteral("header menu"), action->text());
        for (int column = 0; tree->model() && column < tree->model()->columnCount(); ++column)
            note(seen, QStringLiteral("column"), tree->model()->headerData(column, Qt::Horizontal).toString());
        // The files' dates, once the folder is read.
        if (!QTest::qWaitFor([tree] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 3000))
            seen.dates << QStringLiteral("<the folder was not read>");
        // Every heading and every size, type and date whole, at the size
        // the dialog opens with, once it has laid its folder out.
        (void)QTest::qWaitFor([tree] { return clippedTexts(tree).isEmpty(); }, 2000);
        seen.clipped = clippedTexts(tree);
        seen.width = dialog->width();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(tree);
        for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row) {
            const QModelIndex date = tree->model()->index(row, 3, tree->rootIndex());
            seen.dates << date.data().toString();
            if (QAccessibleInterface *cell = list && list->tableInterface() ? list->tableInterface()->cellAt(row, 3)
                                                                              : nullptr)
                seen.dates << cell->text(QAccessible::Name);
        }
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

// Runs open (which shows a modal file dialog and waits), runs act on the
// dialog once it shows, then cancels it.
void whileShown(const std::function<void()> &open, const std::function<void(QFileDialog *)> &act)
{
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        act(dialog);
        dialog->reject();
    });
    poll.start();
    open();
}

// Walks the dialog open shows, then cancels it.
Seen whileOpen(const std::function<void()> &open)
{
    Seen seen;
    whileShown(open, [&](QFileDialog *dialog) { seen = walk(dialog); });
    return seen;
}

// The moment of the files the dialogs list.
const QDateTime kModified(QDate(2026, 12, 14), QTime(10, 30));

// A file in folder, last changed at kModified.
void placeFile(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("raport.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(kModified, QFileDevice::FileModificationTime));
}

// Opens the dialog of kind (0 a file, 1 files, 2 save, 3 a folder) for
// asked, as the program's screens do.
void openKind(DesktopPlatform &platform, int kind, const QString &asked)
{
    switch (kind) {
    case 0:
        platform.openFileDialog(nullptr, QStringLiteral("Alege fișierul"), asked, QStringLiteral("PDF (*.pdf)"));
        break;
    case 1:
        platform.openFilesDialog(nullptr, QStringLiteral("Alege fișierele"), asked, QString());
        break;
    case 2:
        platform.saveFileDialog(nullptr, QStringLiteral("Salvează"),
                                asked.isEmpty() ? QStringLiteral("raport.pdf") : asked + QStringLiteral("/nou.pdf"),
                                QString());
        break;
    default:
        platform.directoryDialog(nullptr, QStringLiteral("Alege dosarul"), asked);
        break;
    }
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
    void startFolder_data();
    void startFolder();
    void withoutDocumentsOpensAtHome_data();
    void withoutDocumentsOpensAtHome();
    void newFolderNameIsReadAndReachable();
    void placesSayAndOpenTheirFolder();
    void sizesAndDeletionSpeakRomanian();
    void placeTheArrowsReachIsRead();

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
    placeFile(QDir(m_home.path()).filePath(QStringLiteral("Documents")));
    placeFile(m_home.path());
    // The program's working folder is elsewhere.
    QVERIFY(QDir::setCurrent(m_work.path()));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    startWidgets(*qApp);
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
    placeFile(documents);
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
    // Every heading shows whole.
    QVERIFY2(seen.clipped.isEmpty(),
             qPrintable(QStringLiteral("%1 px wide: ").arg(seen.width) + seen.clipped.join(QLatin1String(", "))));
    // A file's date in Romanian, shown and read: no English month.
    if (kind != 3) {
        const QString romanian = QLocale(QLocale::Romanian, QLocale::Romania).toString(kModified, QLocale::ShortFormat);
        QVERIFY2(seen.dates.contains(romanian), qPrintable(seen.dates.join(QLatin1String(" | "))));
        for (const QString &date : seen.dates)
            for (int month = 1; month <= 12; ++month)
                QVERIFY2(!date.contains(QLocale::c().monthName(month, QLocale::ShortFormat)), qPrintable(date));
    }
}

void TestFileDialog::startFolder_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing asked") << "" << "<documents>";
    QTest::newRow("the documents folder") << "<documents>" << "<documents>";
    QTest::newRow("a folder that exists") << "/tmp" << "/tmp";
    QTest::newRow("a folder that does not") << "/tmp/zentrix-nu-exista-deloc" << "<documents>";
}

void TestFileDialog::startFolder()
{
    QFETCH(QString, asked);
    QFETCH(QString, expected);
    DesktopPlatform platform;
    const QString documents = QDir(m_home.path()).filePath(QStringLiteral("Documents"));
    asked.replace(QLatin1String("<documents>"), documents);
    QCOMPARE(platform.startFolder(asked), QString(expected).replace(QLatin1String("<documents>"), documents));

    // Without a documents folder, the home folder, never the missing one.
    QVERIFY(QDir(documents).removeRecursively());
    const QString home = platform.startFolder(asked);
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Documents")));
    placeFile(documents);
    QCOMPARE(home, QString(expected).replace(QLatin1String("<documents>"), m_home.path()));
}

void TestFileDialog::withoutDocumentsOpensAtHome_data()
{
    dialogSpeaksRomanianAndOpensAtHome_data();
}

// The screens ask for the documents folder; a home without one opens at
// home, and the name field is not filled with the missing folder's name.
void TestFileDialog::withoutDocumentsOpensAtHome()
{
    QFETCH(int, kind);
    DesktopPlatform platform;
    const QString documents = platform.documentsDir();
    QCOMPARE(documents, QDir(m_home.path()).filePath(QStringLiteral("Documents")));
    QVERIFY(QDir(documents).removeRecursively());
    const Seen seen = whileOpen([&] { openKind(platform, kind, documents); });
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Documents")));
    placeFile(documents);
    QVERIFY2(seen.texts > 10, "the dialog was not walked");
    QCOMPARE(seen.directory, m_home.path());
    QVERIFY2(!seen.fileName.contains(QStringLiteral("Documents")), qPrintable(seen.fileName));
    if (kind == 2)
        QCOMPARE(seen.fileName, QStringLiteral("nou.pdf"));
}

// The node of the tree under root (its children, theirs, ...) that stands
// for object, if any.
QAccessibleInterface *nodeUnder(QAccessibleInterface *root, QObject *object, int depth = 0)
{
    if (!root || depth > 30)
        return nullptr;
    if (root->object() == object)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *found = nodeUnder(root->child(i), object, depth + 1))
            return found;
    return nullptr;
}

// "Dosar nou" makes the folder and opens its name in an editor over its
// row: the editor shows its text at the whole height of a line, has the
// keyboard, and is in the tree, reached from the dialog, the one node with
// the focus.
void TestFileDialog::newFolderNameIsReadAndReachable()
{
    DesktopPlatform platform;
    const QString documents = platform.documentsDir();
    QString problem = QStringLiteral("the dialog did not show");
    whileShown([&] { openKind(platform, 2, documents); }, [&](QFileDialog *dialog) {
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        (void)QTest::qWaitFor([tree] { return tree && tree->model()->rowCount(tree->rootIndex()) > 0; }, 3000);
        auto *create = dialog->findChild<QToolButton *>(QStringLiteral("newFolderButton"));
        QAccessibleInterface *button = create ? QAccessible::queryAccessibleInterface(create) : nullptr;
        if (!button || !button->actionInterface()) {
            problem = QStringLiteral("no \"Dosar nou\" button with an action");
            return;
        }
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QLineEdit *editor = nullptr;
        (void)QTest::qWaitFor([&] {
            editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return editor && editor->window() == dialog && editor->objectName() != QLatin1String("fileNameEdit")
                && editor->isVisible();
        }, 3000);
        problem.clear();
        if (!editor || editor->objectName() == QLatin1String("fileNameEdit")) {
            problem = QStringLiteral("no name editor took the keyboard");
        } else {
            // The text's line fits in what the editor draws its text in.
            QStyleOptionFrame frame;
            frame.initFrom(editor);
            frame.rect = editor->rect();
            frame.lineWidth = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, editor) : 0;
            const QRect text = editor->style()->subElementRect(QStyle::SE_LineEditContents, &frame, editor);
            if (text.height() < editor->fontMetrics().height())
                problem += QStringLiteral("the name shows in %1 px of a %2 px line; ")
                               .arg(text.height())
                               .arg(editor->fontMetrics().height());
            if (editor->text() != QStringLiteral("Dosar nou"))
                problem += QStringLiteral("the editor holds \"%1\"; ").arg(editor->text());
            QAccessibleInterface *node = nodeUnder(QAccessible::queryAccessibleInterface(dialog), editor);
            if (!node)
                problem += QStringLiteral("the editor is not in the tree under the dialog; ");
            else if (!node->state().focused)
                problem += QStringLiteral("the editor's node is not focused; ");
            else if (node->text(QAccessible::Name).trimmed().isEmpty())
                problem += QStringLiteral("the editor has no name; ");
            else if (!node->parent() || node->parent()->indexOfChild(node) < 0)
                problem += QStringLiteral("the editor's parent does not list it; ");
            if (node && node->parent() && node->parent()->focusChild() != node)
                problem += QStringLiteral("the list does not say the editor has the focus; ");
            // The editor alone holds the focus: the row it writes is not
            // focused beside it.
            for (const QString &line : testing::treeProblems(dialog))
                if (line.contains(QStringLiteral("report the focus")))
                    problem += line + QStringLiteral("; ");
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    });
    QDir(documents).rmdir(QStringLiteral("Dosar nou"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The side bar's places (the home folder, the computer) say what their
// action does, "Deschide" and the place, never Qt's "Schimbă starea"; the
// action opens the place's folder, as a click does. No action of the
// dialog is described by Qt's generic words.
void TestFileDialog::placesSayAndOpenTheirFolder()
{
    DesktopPlatform platform;
    const QString documents = platform.documentsDir();
    const QString home = QDir(m_home.path()).dirName();
    QStringList problems{QStringLiteral("the dialog did not show")};
    QStringList said;
    QString opened;
    whileShown([&] { openKind(platform, 0, documents); }, [&](QFileDialog *dialog) {
        problems.clear();
        auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        (void)QTest::qWaitFor([places] { return places && places->model() && places->model()->rowCount() > 1; }, 3000);
        QAccessibleInterface *list = places ? QAccessible::queryAccessibleInterface(places) : nullptr;
        QAccessibleInterface *homeRow = nullptr;
        for (int i = 0; list && i < list->childCount(); ++i) {
            QAccessibleInterface *row = list->child(i);
            QAccessibleActionInterface *actions = row ? row->actionInterface() : nullptr;
            if (!actions)
                continue;
            for (const QString &action : actions->actionNames())
                said << row->text(QAccessible::Name) + QStringLiteral(" › ") + action + QStringLiteral(": ")
                            + actions->localizedActionDescription(action);
            if (row->text(QAccessible::Name) == home)
                homeRow = row;
        }
        for (const QString &line : testing::treeProblems(dialog))
            if (line.contains(QStringLiteral("generic")))
                problems << line;
        if (!homeRow) {
            problems << QStringLiteral("no place named \"%1\" in the side bar").arg(home);
        } else {
            homeRow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            (void)QTest::qWaitFor([&] { return dialog->directory().absolutePath() == m_home.path(); }, 3000);
            opened = dialog->directory().absolutePath();
        }
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY2(said.contains(home + QStringLiteral(" › Press: Deschide ") + home), qPrintable(said.join(QLatin1Char('\n'))));
    // Every place opens by its name.
    for (const QString &line : std::as_const(said)) {
        const QString place = line.section(QStringLiteral(" › "), 0, 0);
        QVERIFY2(said.contains(place + QStringLiteral(" › Press: Deschide ") + place), qPrintable(said.join(QLatin1Char('\n'))));
        QVERIFY2(!line.contains(QStringLiteral("Schimbă starea")), qPrintable(line));
    }
    QCOMPARE(opened, m_home.path());
}

// A file's size is shown and read in Romanian ("9 octeți", never "9
// bytes"), and deleting a folder from the dialog asks in Romanian: the
// question's box is named (its title, what a screen reader announces),
// worded and answered in Romanian.
void TestFileDialog::sizesAndDeletionSpeakRomanian()
{
    DesktopPlatform platform;
    const QString documents = platform.documentsDir();
    QVERIFY(QDir(documents).mkpath(QStringLiteral("Dosar de șters")));
    QStringList problems{QStringLiteral("the dialog did not show")};
    QString shownSize;
    QString readSize;
    QStringList asked;
    whileShown([&] { openKind(platform, 0, documents); }, [&](QFileDialog *dialog) {
        problems.clear();
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(tree);
        QModelIndex folder;
        // The list fills from a thread of its own and the view lays its rows
        // out later: the rows are read until both are there.
        const auto readRows = [&] {
            for (int row = 0; tree && row < tree->model()->rowCount(tree->rootIndex()); ++row) {
                const QModelIndex name = tree->model()->index(row, 0, tree->rootIndex());
                if (name.data().toString() == QLatin1String("raport.pdf")) {
                    shownSize = name.siblingAtColumn(1).data().toString();
                    QAccessibleInterface *cell =
                        list && list->tableInterface() ? list->tableInterface()->cellAt(row, 1) : nullptr;
                    readSize = cell ? cell->text(QAccessible::Name) : QString();
                } else if (name.data().toString() == QStringLiteral("Dosar de șters")) {
                    folder = name;
                }
            }
            return folder.isValid() && !shownSize.isEmpty() && !readSize.isEmpty();
        };
        (void)QTest::qWaitFor(readRows, 10000);
        if (!folder.isValid()) {
            QStringList names;
            for (int row = 0; tree && row < tree->model()->rowCount(tree->rootIndex()); ++row)
                names << tree->model()->index(row, 0, tree->rootIndex()).data().toString();
            problems << QStringLiteral("the folder is not listed: ") + names.join(QLatin1String(", "));
            return;
        }
        tree->selectionModel()->setCurrentIndex(folder, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        auto *remove = dialog->findChild<QAction *>(QStringLiteral("qt_delete_action"));
        if (!remove) {
            problems << QStringLiteral("the dialog has no deletion");
            return;
        }
        // The question shows as a modal box of its own: read, then "Nu".
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box);
            asked << box->windowTitle() << box->text() << (node ? node->text(QAccessible::Name) : QString());
            for (QAbstractButton *button : box->buttons())
                asked << spoken(button->text());
            box->button(QMessageBox::No)->click();
        });
        poll.start();
        remove->setEnabled(true);
        remove->trigger();
    });
    QDir(documents).rmdir(QStringLiteral("Dosar de șters"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(shownSize, QStringLiteral("9 octeți"));
    QCOMPARE(readSize, QStringLiteral("9 octeți"));
    QCOMPARE(asked, (QStringList{QStringLiteral("Șterge"), QStringLiteral("Sigur dorești să ștergi „Dosar de șters”?"),
                                 QStringLiteral("Șterge"), QStringLiteral("Da"), QStringLiteral("Nu")}));
}

// The side bar's place the arrows reach is the row the tree reads focused
// and selected, one row at a time, so a screen reader says where the
// keyboard is as the user moves (Qt's side bar kept the list focused and
// no row: the place it opened took the selection and lost the current row).
void TestFileDialog::placeTheArrowsReachIsRead()
{
    DesktopPlatform platform;
    QStringList problems{QStringLiteral("the dialog did not show")};
    QStringList read;
    whileShown([&] { openKind(platform, 0, platform.documentsDir()); }, [&](QFileDialog *dialog) {
        problems.clear();
        auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        (void)QTest::qWaitFor([places] { return places && places->model() && places->model()->rowCount() > 1; }, 3000);
        if (!places || places->model()->rowCount() < 2) {
            problems << QStringLiteral("fewer than two places");
            return;
        }
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog);
        places->setFocus(Qt::TabFocusReason);
        (void)QTest::qWaitFor([places] { return places->hasFocus(); }, 3000);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(places);
        const auto rowStates = [&] {
            QStringList focused;
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface *row = list->child(i);
                if (!row || !row->state().focused)
                    continue;
                focused << row->text(QAccessible::Name) + (row->state().selected ? QStringLiteral(" (selectat)") : QString());
            }
            return focused;
        };
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(places, key);
            // The place opens its folder; the row the arrows reached is read.
            (void)QTest::qWaitFor([&] { return rowStates().size() == 1; }, 2000);
            const QModelIndex at = places->currentIndex();
            const QString name = at.data().toString();
            const QStringList focused = rowStates();
            read << (key == Qt::Key_Down ? QStringLiteral("Jos: ") : QStringLiteral("Sus: ")) + focused.join(QStringLiteral(", "));
            if (focused != QStringList{name + QStringLiteral(" (selectat)")})
                problems << QStringLiteral("after %1 the tree reads \"%2\" focused, the arrows reached \"%3\"")
                                .arg(key == Qt::Key_Down ? QStringLiteral("Down") : QStringLiteral("Up"),
                                     focused.join(QStringLiteral(", ")), name);
            for (const QString &line : testing::treeProblems(dialog))
                if (line.contains(QStringLiteral("focus")))
                    problems << line;
        }
        // The next arrow goes on from there, not from the first place.
        if (places->currentIndex().row() != 0)
            problems << QStringLiteral("Up from the second place did not reach the first");
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n')) + QStringLiteral("\n") + read.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestFileDialog)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_file_dialog.moc"
