#include "desktop_platform.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include "widgets/theme/look.h"
#include "widgets/accessibility/row_press_accessible.h"

namespace zentrix {

namespace {

// The columns of a file's size and date in Qt's own file dialog.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// A file's size in Romanian words: "1 octet", "290 octeți", then "1,5 KB",
// "2,2 MB", "4,7 GB", "1,1 TB" (1024 to a step, one decimal).
QString romanianFileSize(qint64 bytes)
{
    if (bytes == 1)
        return QStringLiteral("1 octet");
    if (bytes < 1024)
        return QLocale().toString(bytes) + QStringLiteral(" octeți");
    static const char *const kUnits[] = {"KB", "MB", "GB", "TB"};
    double size = double(bytes);
    int unit = -1;
    while (size >= 1024.0 && unit < 3) {
        size /= 1024.0;
        ++unit;
    }
    return QLocale().toString(size, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

// Qt's own file dialog writes a file's size and date by the system's
// locale, which on a machine without one is English ("290 bytes", "14 Dec
// 2026"): the program's Romanian instead, as the list shows them and as
// the tree reads them.
class RomanianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return QIdentityProxyModel::data(index, role);
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && index.column() == kDateColumn) {
            const QDateTime modified = files->lastModified(mapToSource(index));
            if (modified.isValid())
                return QLocale().toString(modified, QLocale::ShortFormat);
        }
        // A folder shows no size.
        if (files && index.column() == kSizeColumn && !files->isDir(mapToSource(index)))
            return romanianFileSize(files->size(mapToSource(index)));
        return QIdentityProxyModel::data(index, role);
    }
};

// The editor a file's or a new folder's name is written in, over its row:
// drawn as a cell's editor (the theme's padded field would leave a thin
// slice of the text in a row's height), named by its column, and never
// lower than its text.
class NameEditorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (!editor)
            return editor;
        setVariant(editor, variant::kCellEditor);
        const QString heading = index.model() ? index.model()->headerData(index.column(), Qt::Horizontal).toString()
                                              : QString();
        editor->setAccessibleName(heading.isEmpty() ? QStringLiteral("Nume") : heading);
        return editor;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        placeCellEditor(editor, editor->geometry());
    }
};

// The side bar's places (the home folder, the computer) open their folder
// through the tree as by a click or the keyboard, and say so: "Deschide
// home"; Qt's row offered only its "Toggle", read "Schimbă starea", which
// selected the row and opened nothing.
void openPlacesByTheirName(QAbstractItemView *places)
{
    nameRowPress(
        places, [](const QModelIndex &index) { return QStringLiteral("Deschide ") + index.data().toString(); },
        [](const QModelIndex &index) { return index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled); },
        [places = QPointer<QAbstractItemView>(places)](const QModelIndex &index) {
            if (!places || !index.isValid())
                return;
            // What Return does on a place: the side bar opens the folder
            // it is activated on.
            places->setCurrentIndex(index);
            Q_EMIT places->activated(index);
        });
    offerOnlyRowCommands(places);
}

// The side bar's place the keyboard is on is its current row, read by the
// tree as focused and selected. Qt's side bar selects the place whose
// folder opens and clears the current row as it does, so the tree read
// the list focused and no place in it. The place selected becomes the
// current row again at once, while Qt's side bar, busy selecting it, does
// not listen to the current row (so nothing more opens).
void keepPlaceCurrent(QAbstractItemView *places)
{
    QItemSelectionModel *selection = places->selectionModel();
    if (!selection)
        return;
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, places,
                     [places = QPointer<QAbstractItemView>(places)] {
                         QItemSelectionModel *chosen = places ? places->selectionModel() : nullptr;
                         if (!chosen || chosen->currentIndex().isValid())
                             return;
                         const QModelIndexList rows = chosen->selectedIndexes();
                         if (!rows.isEmpty())
                             chosen->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
                     });
}

// Readies Qt's own dialog when it shows (its widgets exist by then; a
// native dialog has none of them): the Romanian sizes and dates, the name editor,
// the side bar's places opened through the tree, and columns wide enough for their Romanian headings ("Data
// modificării", "Dimensiune") and for what they show ("Document PDF", a
// date), in a dialog widened for them as far as the screen allows (the
// name column gives up the rest).
class FileDialogLook : public QObject {
public:
    explicit FileDialogLook(QFileDialog *dialog) : QObject(dialog), m_dialog(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show)
            ready();
        return QObject::eventFilter(watched, event);
    }

private:
    void ready()
    {
        auto *tree = m_dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!tree)
            return;
        if (!m_dialog->proxyModel())
            m_dialog->setProxyModel(new RomanianFileDetails(m_dialog));
        if (!m_tree) {
            m_tree = tree;
            tree->setItemDelegate(new NameEditorDelegate(tree));
            if (auto *list = m_dialog->findChild<QListView *>(QStringLiteral("listView")))
                list->setItemDelegate(new NameEditorDelegate(list));
            if (auto *places = m_dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
                openPlacesByTheirName(places);
                keepPlaceCurrent(places);
            }
            // The rows come once the folder is read, a folder at a time.
            if (QAbstractItemModel *rows = tree->model()) {
                connect(rows, &QAbstractItemModel::rowsInserted, this, &FileDialogLook::fitLater);
                connect(rows, &QAbstractItemModel::layoutChanged, this, &FileDialogLook::fitLater);
                connect(rows, &QAbstractItemModel::modelReset, this, &FileDialogLook::fitLater);
            }
        }
        m_widened = false;
        fit();
        fitLater();
    }

    void fitLater()
    {
        if (m_fitQueued)
            return;
        m_fitQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_fitQueued = false;
            fit();
        });
    }

    // The width a column needs: its heading and every text it shows in
    // the rows of the folder shown.
    int neededWidth(QTreeView *tree, int column) const
    {
        QHeaderView *header = tree->header();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QString heading = tree->model()->headerData(column, Qt::Horizontal).toString();
        int needed = qMax(header->sectionSizeHint(column), header->fontMetrics().horizontalAdvance(heading) + 2 * margin);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
            needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        if (column == 0)
            return needed;
        // The text of a cell sits inside the focus frame's margins.
        const int cellMargin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) + 4;
        const QModelIndex root = tree->rootIndex();
        const int rows = qMin(tree->model()->rowCount(root), 500);
        for (int row = 0; row < rows; ++row) {
            const QString text = tree->model()->index(row, column, root).data().toString();
            needed = qMax(needed, tree->fontMetrics().horizontalAdvance(text) + cellMargin);
        }
        return needed;
    }

    void fit()
    {
        QTreeView *tree = m_tree;
        if (!tree || !tree->model() || !m_dialog->isVisible())
            return;
        QHeaderView *header = tree->header();
        int shown = 0;
        for (int section = 1; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const int needed = neededWidth(tree, section);
            if (header->sectionSize(section) < needed)
                header->resizeSection(section, needed);
            shown += qMax(needed, header->sectionSize(section));
        }
        const int nameNeeded = neededWidth(tree, 0);
        const int room = tree->viewport()->width();
        int missing = shown + header->sectionSize(0) - room;
        // Wider first, as far as the screen lets the dialog grow (once a
        // time it shows: a dialog the user narrowed stays so).
        if (missing > 0 && !m_widened) {
            m_widened = true;
            const QScreen *screen = m_dialog->screen();
            const int frame = m_dialog->frameGeometry().width() - m_dialog->width();
            const int most = screen ? screen->availableGeometry().width() - frame : m_dialog->width();
            const int width = qMin(m_dialog->width() + missing, qMax(m_dialog->width(), most));
            if (width > m_dialog->width()) {
                m_dialog->resize(width, m_dialog->height());
                if (screen && m_dialog->frameGeometry().right() > screen->availableGeometry().right())
                    m_dialog->move(qMax(screen->availableGeometry().left(),
                                        screen->availableGeometry().right() - m_dialog->frameGeometry().width()),
                                   m_dialog->y());
                // The list takes its new width once laid out.
                fitLater();
                return;
            }
        }
        // What is still short comes off the name column, never below its
        // heading.
        if (missing > 0)
            header->resizeSection(0, qMax(nameNeeded, header->sectionSize(0) - missing));
    }

    QFileDialog *m_dialog;
    QPointer<QTreeView> m_tree;
    bool m_fitQueued = false;
    bool m_widened = false;
};

// The documents folder when it exists, else the home folder.
QString existingBase(const QString &documents, const QString &home)
{
    return !documents.isEmpty() && QDir(documents).exists() ? documents : home;
}

// Runs a file dialog the program's way; its chosen paths, none when left.
QStringList runFileDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                          QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    new FileDialogLook(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QString DesktopPlatform::startPath(const QString &asked) const
{
    const QString base = existingBase(documentsDir(), homeDir());
    if (asked.isEmpty())
        return base;
    if (QDir::isRelativePath(asked))
        return QDir(base).filePath(asked);
    // A file in a folder that does not exist (the documents folder of a
    // home without one) goes in the folder the dialog opens in.
    const QFileInfo file(asked);
    if (!file.isDir() && !file.dir().exists())
        return QDir(base).filePath(file.fileName());
    return asked;
}

QString DesktopPlatform::startFolder(const QString &asked) const
{
    const QString base = existingBase(documentsDir(), homeDir());
    if (asked.isEmpty())
        return base;
    const QString path = QDir::isRelativePath(asked) ? QDir(base).filePath(asked) : asked;
    // A folder that does not exist would be written in the dialog's name
    // field ("Documents") over the folder above it.
    return QFileInfo::exists(path) ? path : base;
}

QString DesktopPlatform::openFileDialog(QWidget *parent, const QString &title,
                                        const QString &directory, const QString &filter)
{
    return runFileDialog(parent, title, startFolder(directory), filter, QFileDialog::ExistingFile,
                         QFileDialog::AcceptOpen)
        .value(0);
}

QStringList DesktopPlatform::openFilesDialog(QWidget *parent, const QString &title,
                                             const QString &directory, const QString &filter)
{
    return runFileDialog(parent, title, startFolder(directory), filter, QFileDialog::ExistingFiles,
                         QFileDialog::AcceptOpen);
}

QString DesktopPlatform::saveFileDialog(QWidget *parent, const QString &title,
                                        const QString &suggestedPath, const QString &filter)
{
    return runFileDialog(parent, title, startPath(suggestedPath), filter, QFileDialog::AnyFile,
                         QFileDialog::AcceptSave)
        .value(0);
}

QString DesktopPlatform::directoryDialog(QWidget *parent, const QString &title,
                                         const QString &directory)
{
    return runFileDialog(parent, title, startFolder(directory), QString(), QFileDialog::Directory,
                         QFileDialog::AcceptOpen)
        .value(0);
}

} // namespace zentrix
