#pragma once

#include "core/archive_reply.h"
#include "models/secretariat/portofoliu_elev.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace zentrix {

class AppContext;
class LoadStateView;
class PageWork;

} // namespace zentrix

namespace zentrix::secretariat {

// One pupil's digital file: school years, categories and documents as a
// tree; a document opens in the browser (web addresses only), and the whole
// file is exported as the ZIP archive the server builds, saved where the
// user chooses.
class PortofoliuElevDetaliiScreen : public QWidget {
    Q_OBJECT
public:
    // Data role of a document row: its address.
    static constexpr int UrlRole = Qt::UserRole + 1;
    // Side of a document's "Deschide PDF" button.
    static constexpr int kPdfButtonSize = 32;

    PortofoliuElevDetaliiScreen(AppContext &context, const QString &cnp, const QString &nume,
                                QWidget *parent = nullptr);

    // The archive's file name: the server's suggestion reduced to a safe
    // base name ending in ".zip" ("portofoliu_elev.zip" when nothing is left).
    static QString zipFileName(const QString &suggested);

    QString cnp() const { return m_cnp; }
    QString nume() const { return m_nume; }
    QTreeView *tree() const { return m_tree; }
    QStandardItemModel *treeModel() const { return m_model; }
    bool isExporting() const { return m_exporting; }

    // Where the "Deschide PDF" button of a document row lies in the tree's
    // viewport; empty for a row without an address.
    QRect pdfButtonRect(const QModelIndex &index) const;
    void openDocument(const QString &address);
    void exportZip();

private:
    void load();
    void render(const PortofoliuElev &portofoliu);
    void setExporting(bool exporting);
    // The reply was read (and kept in a private temporary file until the
    // archive is written): asks where, then decodes the archive there.
    void finishExport(const ArchiveReply &reply, std::shared_ptr<const QString> replyFile);

    AppContext &m_context;
    QString m_cnp;
    QString m_nume;
    PageWork *m_work;
    LoadStateView *m_body;
    QWidget *m_content;
    QLabel *m_name;
    QLabel *m_lastClass;
    QLabel *m_total;
    QPushButton *m_export;
    QTreeView *m_tree;
    QStandardItemModel *m_model;
    bool m_exporting = false;
};

} // namespace zentrix::secretariat
