#include "services/lucrari/lucrare_excel_service.h"

#include "core/errors.h"
#include "services/documents/output_folder.h"
#include "services/lucrari/lucrari_off_thread.h"

#include "services/office/xlsx_text_sheet.h"

#include <QFileInfo>

#include <algorithm>
#include <span>

namespace zentrix::lucrari {

namespace {

const QString kLucrareExcelFailed = QStringLiteral("Fișierul Excel nu a putut fi scris.");

// The workbook's bytes: the headers in bold, then the rows; empty when it
// could not be built.
QByteArray lucrareWorkbook(const QList<Coloana> &coloane, const TexteRanduri &texte)
{
    QStringList headers;
    headers.reserve(coloane.size());
    for (const Coloana &c : coloane)
        headers.append(c.header);
    office::TextSheetRows rows;
    rows.count = texte.size() + 1;
    rows.boldRows = 1;
    rows.row = [&](qsizetype r) {
        const QStringList &cells = r == 0 ? headers : texte.at(r - 1);
        return std::span<const QString>(cells.constData(), size_t(std::min(cells.size(), coloane.size())));
    };
    return office::xlsxTextWorkbook(QStringLiteral("Sheet1"), rows);
}

} // namespace

QString LucrareExcelService::celulaPreaLunga(const QList<Coloana> &coloane, const TexteRanduri &texte)
{
    for (int c = 0; c < coloane.size(); ++c)
        if (coloane.at(c).header.size() > kMaxCellChars)
            return QStringLiteral("Antetul coloanei %1 depășește %2 de caractere; Excel nu îl poate păstra.")
                .arg(c + 1)
                .arg(QStringLiteral("32.767"));
    for (int r = 0; r < texte.size(); ++r) {
        const QStringList &row = texte.at(r);
        for (int c = 0; c < row.size() && c < coloane.size(); ++c)
            if (row.at(c).size() > kMaxCellChars)
                return QStringLiteral("Rândul %1, „%2”: valoarea depășește 32.767 de caractere; Excel nu o poate păstra.")
                    .arg(r + 1)
                    .arg(coloane.at(c).header.left(80));
    }
    return {};
}

void LucrareExcelService::scrie(const QList<Coloana> &coloane, const TexteRanduri &texte, const QString &path)
{
    const QString tooLong = celulaPreaLunga(coloane, texte);
    if (!tooLong.isEmpty())
        throw ServiceError(tooLong);
    const QByteArray workbook = lucrareWorkbook(coloane, texte);
    if (workbook.isEmpty())
        throw ServiceError(kLucrareExcelFailed);
    // Holds the pupils' CNPs: written as every document is, whole or not
    // at all, readable by the user alone, a full disk said as such.
    const QFileInfo target(path);
    QString error;
    if (writeDocument(target.absolutePath(), target.fileName(), workbook, &error).isEmpty())
        throw ServiceError(error.isEmpty() ? kLucrareExcelFailed : error);
}

QCoro::Task<> LucrareExcelService::scrieInFundal(QList<Coloana> coloane, TexteRanduri texte, QString path)
{
    OffThread<QString> write([coloane = std::move(coloane), texte = std::move(texte), path = std::move(path)] {
        try {
            scrie(coloane, texte, path);
            return QString();
        } catch (const ZentrixError &error) {
            return error.text().isEmpty() ? kLucrareExcelFailed : error.text();
        } catch (...) {
            return kLucrareExcelFailed;
        }
    });
    const QString failure = co_await write;
    if (!failure.isEmpty())
        throw ServiceError(failure);
}

} // namespace zentrix::lucrari
