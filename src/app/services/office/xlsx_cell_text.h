#pragma once

#include <QString>

namespace zentrix::office {

// What a cell's number format makes of a number: a plain number, a date
// (or date and time) or a time of day.
enum class NumberFormatKind { Number, Date, Time };

// The kind of a built-in number format (ids 0 to 163 without a format code
// in the workbook).
NumberFormatKind builtInFormatKind(int numFmtId);
// The kind of a format code such as "dd.mm.yyyy", "[h]:mm" or "0.00":
// quoted text, escaped characters, colours and conditions are ignored;
// day, month or year parts make a date, hour or second parts alone a time.
NumberFormatKind formatCodeKind(const QString &code);

// The text forms of cell values.
//
// An integer: its decimal digits.
QString integerText(qint64 value);
// A decimal number: the shortest decimal that reads back to the same
// value, with ".0" when it is whole ("12.5", "5080512040016.0"); from 1e21
// up and below 1e-6 in exponent form ("1e+21", "1.5e-7").
QString decimalText(double value);
// A date serial (days since the workbook's epoch, the fraction the time of
// day) as ISO 8601 in UTC with milliseconds ("2010-05-14T00:00:00.000Z");
// empty when the serial is negative or lies past 31 December 9999.
QString serialDateText(double serial, bool date1904);
// The time of day of a serial as "HH:mm:ss" (the fraction of the day,
// rounded to the second).
QString serialTimeText(double serial);
// A date written as ISO 8601 text (cells of type "d") in the same form as
// serialDateText; empty when the text is not such a date.
QString isoDateText(const QString &text);

} // namespace zentrix::office
