#pragma once

#include "core/record_fields.h"

#include <QString>

#include <optional>

// The field rules of contracte_json.h over a record read in one walk: each
// reads the next of the record's fields, which must be key's.
namespace zentrix::contracte::json {

std::optional<int> lenientInt(zentrix::json::RecordFields &f, const QString &key);
std::optional<double> lenientDouble(zentrix::json::RecordFields &f, const QString &key);
std::optional<QString> text(zentrix::json::RecordFields &f, const QString &key);
QString textOr(zentrix::json::RecordFields &f, const QString &key, const QString &fallback);
bool flag(zentrix::json::RecordFields &f, const QString &key);

} // namespace zentrix::contracte::json
