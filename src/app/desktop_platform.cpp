#include "desktop_platform.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace zentrix {

namespace {

// The column of a file's date in Qt's own file dialog.
constexpr int kDateColumn = 3;

// Qt's own file dialog writes a file's date in the system's locale, which
// on a machine without one is English ("14 Dec 2026"): the program's
// Romanian date instead, as the list shows it and as the tree reads it.
class RomanianFileDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == kDateColumn && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QDateTime modified = files->lastModified(mapToSource(index));
                if (modified.isValid())
                    return QLocale().toString(modified, QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// Readies Qt's own dialog when it shows (its widgets exist by then; a
// native dialog has none of them): the Romanian dates, and columns wide
// enough for their Romanian headings ("Data modificării", "Dimensiune").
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
            m_dialog->setProxyModel(new RomanianFileDates(m_dialog));
        QHeaderView *header = tree->header();
        for (int section = 0; section < header->count(); ++section)
            if (header->sectionSize(section) < header->sectionSizeHint(section))
                header->resizeSection(section, header->sectionSizeHint(section));
    }

    QFileDialog *m_dialog;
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
