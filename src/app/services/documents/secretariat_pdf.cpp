#include "services/documents/secretariat_pdf.h"

#include "core/errors.h"
#include "core/safe_file_name.h"
#include "models/secretariat.h"
#include "services/documents/output_folder.h"
#include "services/documents/pdf/pdf_digit_boxes.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_text.h"

namespace zentrix::documents {

namespace {

pdf::TextStyle style(qreal size, bool bold = false)
{
    return pdf::TextStyle{}.withSize(size).withBold(bold);
}

pdf::Node centredLine(const QString &text, qreal size, bool bold = false)
{
    return pdf::text(text, style(size, bold), Qt::AlignHCenter);
}

} // namespace

QString cnpText(const QString &cnp)
{
    return cnp.rightJustified(13, QLatin1Char('0'));
}

QString cifText(const QString &cif)
{
    QString digits;
    for (const QChar c : cif)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.rightJustified(8, QLatin1Char(' '));
}

pdf::Node cifBoxes(const QString &cif)
{
    return pdf::row({{pdf::text(QStringLiteral("C.I.F. "), style(11, true))},
                     {pdf::digitBoxes(cifText(cif).rightJustified(8, QLatin1Char(' ')), 8, 16, style(11))}},
                    pdf::MainAxis::Start, pdf::CrossAxis::Center);
}

pdf::Node cnpBoxes(const QString &cnp)
{
    return pdf::digitBoxes(cnpText(cnp), 13, 18, style(11));
}

pdf::Node letterhead(const DateElevSecretariat &data)
{
    pdf::Nodes lines{centredLine(QStringLiteral("ROMÂNIA"), 12, true), pdf::gap(2),
                     centredLine(data.minister.isEmpty() ? kDefaultMinistry : data.minister, 12, true),
                     pdf::gap(8), centredLine(data.unitatePj, 12, true),
                     centredLine(QStringLiteral("(unitatea de învățământ)"), 8), pdf::gap(4),
                     pdf::centred(cifBoxes(data.cif)), pdf::gap(4)};
    if (!data.antet.isEmpty())
        lines.push_back(centredLine(data.antet, 8));
    return pdf::column(lines);
}

QString fileName(const QString &prefix, const QString &pupilName, const QDateTime &now)
{
    const QString name = pupilName.isEmpty() ? QStringLiteral("elev") : pupilName;
    return prefix + safeFilePart(name) + QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + QStringLiteral(".pdf");
}

QString save(Platform &platform, const QString &name, const QByteArray &pdf)
{
    QString problem;
    const QString folder = outputFolder(platform, kFolderName, &problem);
    if (folder.isEmpty())
        throw ServiceError(problem);
    QString error;
    const QString path = writeDocument(folder, safeBaseName(name, QStringLiteral("document.pdf")), pdf, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

QByteArray render(const pdf::Document &document)
{
    const QByteArray bytes = document.toPdf();
    if (bytes.isEmpty())
        throw ServiceError(document.error());
    return bytes;
}

} // namespace zentrix::documents
