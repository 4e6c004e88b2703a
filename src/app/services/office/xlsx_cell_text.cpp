#include "services/office/xlsx_cell_text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <charconv>
#include <cmath>

namespace zentrix::office {

namespace {

constexpr qint64 kMsPerDay = 86400000;

// Writes value as digits, zero-padded to width, at out.
char16_t *putDigits(char16_t *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// A date-time as ISO 8601 in UTC with milliseconds.
QString isoUtc(const QDate &date, qint64 msOfDay)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999) {
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(msOfDay));
        return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
               + time.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('Z');
    }
    const int ms = int(msOfDay);
    QString text(24, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    out = putDigits(out, year, 4);
    *out++ = u'-';
    out = putDigits(out, month, 2);
    *out++ = u'-';
    out = putDigits(out, day, 2);
    *out++ = u'T';
    out = putDigits(out, ms / 3600000, 2);
    *out++ = u':';
    out = putDigits(out, (ms / 60000) % 60, 2);
    *out++ = u':';
    out = putDigits(out, (ms / 1000) % 60, 2);
    *out++ = u'.';
    out = putDigits(out, ms % 1000, 3);
    *out = u'Z';
    return text;
}

bool isElapsedToken(const QString &inside)
{
    static const QStringList tokens{QStringLiteral("h"), QStringLiteral("hh"), QStringLiteral("m"),
                                    QStringLiteral("mm"), QStringLiteral("s"), QStringLiteral("ss")};
    return tokens.contains(inside.toLower());
}

} // namespace

NumberFormatKind builtInFormatKind(int numFmtId)
{
    if ((numFmtId >= 14 && numFmtId <= 17) || numFmtId == 22 || (numFmtId >= 27 && numFmtId <= 36)
        || (numFmtId >= 50 && numFmtId <= 58))
        return NumberFormatKind::Date;
    if ((numFmtId >= 18 && numFmtId <= 21) || (numFmtId >= 45 && numFmtId <= 47))
        return NumberFormatKind::Time;
    return NumberFormatKind::Number;
}

NumberFormatKind formatCodeKind(const QString &code)
{
    // The letters that matter, from the first section only, outside quoted
    // text, escapes, fill and padding characters and brackets.
    QString letters;
    bool elapsedTime = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                break;
            if (isElapsedToken(code.mid(i + 1, end - i - 1)))
                elapsedTime = true;
            i = end;
            continue;
        }
        letters += c.toLower();
    }
    letters.remove(QStringLiteral("general"));
    letters.remove(QStringLiteral("am/pm"));
    letters.remove(QStringLiteral("a/p"));
    const bool date = letters.contains(QLatin1Char('y')) || letters.contains(QLatin1Char('d'));
    const bool time = elapsedTime || letters.contains(QLatin1Char('h')) || letters.contains(QLatin1Char('s'));
    if (date || (letters.contains(QLatin1Char('m')) && !time))
        return NumberFormatKind::Date;
    if (time)
        return NumberFormatKind::Time;
    return NumberFormatKind::Number;
}

QString integerText(qint64 value)
{
    return QString::number(value);
}

QString decimalText(double value)
{
    if (!std::isfinite(value))
        return QString();
    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool exponent = magnitude != 0 && (magnitude >= 1e21 || magnitude < 1e-6);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (exponent) {
        // "1.5e-07" is written "1.5e-7", and a positive exponent keeps its sign.
        const qsizetype e = text.indexOf(QLatin1Char('e'));
        QString mantissa = text.left(e);
        QString power = text.mid(e + 1);
        const QChar sign = power.at(0) == QLatin1Char('-') ? QLatin1Char('-') : QLatin1Char('+');
        if (power.at(0) == QLatin1Char('-') || power.at(0) == QLatin1Char('+'))
            power.remove(0, 1);
        while (power.size() > 1 && power.at(0) == QLatin1Char('0'))
            power.remove(0, 1);
        return mantissa + QLatin1Char('e') + sign + power;
    }
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString serialDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6)
        return QString();
    const qint64 totalMs = std::llround(serial * double(kMsPerDay));
    const qint64 days = totalMs / kMsPerDay;
    const qint64 msOfDay = totalMs % kMsPerDay;
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days < 60)
        // Before the 29 February 1900 that the format counts but that never
        // was, serial 1 is 1 January 1900.
        date = QDate(1899, 12, 31).addDays(days);
    else
        date = QDate(1899, 12, 30).addDays(days);
    if (!date.isValid() || date.year() > 9999)
        return QString();
    return isoUtc(date, msOfDay);
}

QString serialTimeText(double serial)
{
    if (!std::isfinite(serial))
        return QString();
    qint64 seconds = std::llround((serial - std::floor(serial)) * 86400.0);
    seconds %= 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString isoDateText(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid())
            return QString();
        return isoUtc(date, 0);
    }
    if (moment.timeSpec() == Qt::LocalTime)
        moment.setTimeZone(QTimeZone::utc());
    moment = moment.toUTC();
    return isoUtc(moment.date(), moment.time().msecsSinceStartOfDay());
}

} // namespace zentrix::office
