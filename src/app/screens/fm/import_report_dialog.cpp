#include "screens/fm/import_report_dialog.h"

#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

FormDialog::Options reportOptions()
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("importReportDialog");
    options.title = QStringLiteral("Raport import Excel");
    options.glyph = glyphs::kList;
    options.glyphColor = AppTheme::primary;
    options.confirmText = QStringLiteral("OK");
    options.minimumWidth = 460;
    return options;
}

} // namespace

ImportReportDialog::ImportReportDialog(const BazaImportResult &result, const QStringList &eroriLocale, QWidget *parent)
    : FormDialog(reportOptions(), parent)
{
    setMaximumSize(560, 600);
    cancelButton()->hide();
    m_details = eroriLocale;
    for (const BazaImportResult::Eroare &error : result.errors)
        m_details << QStringLiteral("CNP ") + error.cnp + QStringLiteral(": ") + error.eroare;
    m_lines = {QString::number(result.imported) + QStringLiteral(" elevi importați cu succes"),
               QString::number(result.skipped) + QStringLiteral(" duplicate sărite (CNP existent în școală)"),
               QString::number(eroriLocale.size() + result.errors.size()) + QStringLiteral(" erori de validare")};
    const QString glyphsOf[] = {glyphs::kCheck, glyphs::kUndo, glyphs::kError};
    const QColor colours[] = {AppTheme::success, AppTheme::warning, AppTheme::error};
    const QString names[] = {QStringLiteral("importedLine"), QStringLiteral("skippedLine"), QStringLiteral("errorsLine")};
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *icon = new QLabel(this);
        icon->setPixmap(glyphIcon(glyphsOf[i], colours[i], 22).pixmap(22, 22));
        row->addWidget(icon);
        row->addWidget(plainLabel(m_lines.at(i), this, AppTheme::textStyle(AppTheme::fontBodyLarge), names[i]), 1);
        body()->addLayout(row);
    }
    if (!m_details.isEmpty()) {
        body()->addSpacing(8);
        body()->addWidget(plainLabel(QStringLiteral("Detalii erori:"), this,
                                     AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong, true),
                                     QStringLiteral("detailsHeading")));
        auto *details = new QPlainTextEdit(this);
        details->setObjectName(QStringLiteral("importErrors"));
        details->setAccessibleName(QStringLiteral("Detalii erori"));
        details->setReadOnly(true);
        details->setPlainText(m_details.join(QLatin1Char('\n')));
        setSurface(details, {AppTheme::errorSurface, {}, 8});
        setTextStyle(details, AppTheme::fontCaption, QFont::Normal, AppTheme::textPrimary);
        body()->addWidget(details, 1);
    }
}

} // namespace zentrix::fm
