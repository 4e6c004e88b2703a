#pragma once

#include "models/lucrari/lucrare.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

namespace zentrix::lucrari {

// The XLSX export of a work: one sheet "Sheet1", the column headers in bold
// on row 1, then one row per work row, every cell a text.
class LucrareExcelService {
public:
    // Longest text a cell of a workbook may hold.
    static constexpr int kMaxCellChars = 32767;

    // The first cell longer than kMaxCellChars, as a Romanian sentence
    // naming its row and column; empty when every cell fits.
    static QString celulaPreaLunga(const QList<Coloana> &coloane, const TexteRanduri &texte);

    // Writes the workbook to path as writeDocument writes a document: whole
    // or not at all (a failure leaves an earlier file as it was), readable
    // by the user alone (0600). Raises ServiceError (a cell too long, the
    // workbook not written, its disk full, a link at path).
    static void scrie(const QList<Coloana> &coloane, const TexteRanduri &texte, const QString &path);

    // scrie() on a worker thread; the texts are shared copies. Raises the
    // same errors on the caller's thread.
    static QCoro::Task<> scrieInFundal(QList<Coloana> coloane, TexteRanduri texte, QString path);
};

} // namespace zentrix::lucrari
