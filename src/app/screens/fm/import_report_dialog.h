#pragma once

#include "services/fm/fm_baza_import.h"
#include "widgets/forms/form_dialog.h"

#include <QStringList>

class QPlainTextEdit;

namespace zentrix::fm {

// "Raport import Excel": how many pupils the server imported, how many it
// skipped as duplicates, how many rows were refused (the file's and the
// server's), and the refused rows, the file's first.
class ImportReportDialog : public FormDialog {
    Q_OBJECT
public:
    ImportReportDialog(const BazaImportResult &result, const QStringList &eroriLocale, QWidget *parent);

    // The three count lines, in order.
    QStringList countLines() const { return m_lines; }
    // The detail lines, empty when nothing was refused.
    QStringList detailLines() const { return m_details; }

private:
    QStringList m_lines;
    QStringList m_details;
};

} // namespace zentrix::fm
