#include "services/fm/fm_baza_import.h"

#include "core/cnp_validator.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "core/json.h"
#include "services/office/xlsx_reader.h"

#include <optional>

namespace zentrix::fm {

namespace {

bool rowIsBlank(const office::Row *row)
{
    if (!row)
        return true;
    for (const office::Cell &cell : row->cells)
        if (!cell.text.trimmed().isEmpty())
            return false;
    return true;
}

int wholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        return d >= -2147483648.0 && d <= 2147483647.0 ? int(d) : 0;
    }
    bool ok = false;
    const int n = json::textOf(value).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

BazaImportPlan planBazaImport(const office::Worksheet &sheet)
{
    if (sheet.rowCount() < 2)
        throw MessageError(kImportDoarAntet);
    BazaImportPlan plan;
    for (const office::Row &row : sheet.rows) {
        if (row.index == 0 || rowIsBlank(&row))
            continue;
        const int n = row.index + 1;
        const QString cnp = sheet.text(row.index, 0);
        if (const std::optional<QString> problem = CnpValidator::valideaza(cnp)) {
            plan.eroriLocale << QStringLiteral("Rând %1: CNP „%2\" — %3").arg(n).arg(cnp, *problem);
            continue;
        }
        if (sheet.text(row.index, 1).isEmpty() || sheet.text(row.index, 3).isEmpty()) {
            plan.eroriLocale << QStringLiteral("Rând %1 (CNP %2): NUME sau PRENUME1 lipsă").arg(n).arg(cnp);
            continue;
        }
        const auto cell = [&sheet, &row](int column) { return sheet.text(row.index, column); };
        plan.elevi.append(ElevDeImportat{std::nullopt, cnp.toLongLong(), cell(1), cell(2), cell(3), cell(4), cell(5),
                                         cell(6), cell(7), cell(8), cell(9), cell(10), cell(11)});
    }
    if (plan.elevi.isEmpty() && plan.eroriLocale.isEmpty())
        throw MessageError(kImportFaraRanduri);
    return plan;
}

QJsonArray eleviDeTrimis(const QList<ElevDeImportat> &elevi)
{
    QJsonArray out;
    for (const ElevDeImportat &elev : elevi)
        out.append(elev.toPayload());
    return out;
}

BazaImportResult BazaImportResult::fromJson(const QJsonObject &data)
{
    BazaImportResult result;
    result.imported = wholeNumber(data.value(QStringLiteral("imported")));
    result.skipped = wholeNumber(data.value(QStringLiteral("skipped")));
    for (const QJsonValue &value : data.value(QStringLiteral("errors")).toArray()) {
        const QJsonObject error = value.toObject();
        result.errors.append(Eroare{json::textOf(error.value(QStringLiteral("cnp"))),
                                    json::textOf(error.value(QStringLiteral("eroare")))});
    }
    return result;
}

} // namespace zentrix::fm
