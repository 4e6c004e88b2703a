#include "services/lucrari/lucrare_excel_service.h"

#include "core/errors.h"
#include "services/lucrari/lucrari_off_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace zentrix::lucrari {

namespace {

const QString kLucrareExcelFailed = QStringLiteral("Fișierul Excel nu a putut fi scris.");

// Writes the sheet into file; false when libxlsxwriter fails.
bool lucrareWorkbook(const QList<Coloana> &coloane, const TexteRanduri &texte, const QByteArray &file)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *bold = workbook_add_format(wb);
    if (!sheet || !bold) {
        workbook_close(wb);
        return false;
    }
    format_set_bold(bold);
    bool ok = true;
    for (int c = 0; c < coloane.size() && ok; ++c) {
        const QByteArray text = coloane.at(c).header.toUtf8();
        ok = worksheet_write_string(sheet, 0, lxw_col_t(c), text.constData(), bold) == LXW_NO_ERROR;
    }
    // One buffer for every cell's UTF-8 text: no allocation per cell.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray text;
    for (int r = 0; r < texte.size() && ok; ++r) {
        const QStringList &row = texte.at(r);
        const int columns = int(std::min(row.size(), coloane.size()));
        for (int c = 0; c < columns && ok; ++c) {
            const QString &value = row.at(c);
            if (value.isEmpty())
                continue; // an empty text is a cell with nothing in it
            text.resize(utf8.requiredSpace(value.size()) + 1);
            char *end = utf8.appendToBuffer(text.data(), value);
            *end = '\0';
            ok = worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), text.constData(), nullptr)
                 == LXW_NO_ERROR;
        }
    }
    const lxw_error closed = workbook_close(wb);
    return ok && closed == LXW_NO_ERROR;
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
    const QFileInfo target(path);
    const QString partial = target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part"));
    QFile::remove(partial);
    if (!lucrareWorkbook(coloane, texte, QFile::encodeName(partial))) {
        QFile::remove(partial);
        throw ServiceError(kLucrareExcelFailed);
    }
    // rename(2) replaces a file of the same name in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        throw ServiceError(kLucrareExcelFailed);
    }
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
