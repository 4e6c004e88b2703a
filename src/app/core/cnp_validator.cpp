#include "core/cnp_validator.h"

#include <QDate>

namespace zentrix {

namespace {

const char kWeights[] = "279146358279";

// The number written by the digits from..from+count-1 (all digits).
int digitsAt(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return value;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int centuryOf(int sexDigit)
{
    switch (sexDigit) {
    case 3:
    case 4:
        return 1800;
    case 5:
    case 6:
        return 2000;
    default:
        return 1900;
    }
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

int CnpValidator::cifraControl(const QString &first12)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (first12.at(i).unicode() - u'0') * (kWeights[i] - '0');
    const int rest = sum % 11;
    return rest == 10 ? 1 : rest;
}

std::optional<QString> CnpValidator::valideaza(const QString &cnp)
{
    if (cnp.size() != 13)
        return QStringLiteral("CNP nu are exact 13 cifre");
    for (const QChar c : cnp) {
        if (!isAsciiDigit(c))
            return QStringLiteral("CNP conține caractere ne-numerice");
    }
    const int sexDigit = digitsAt(cnp, 0, 1);
    if (sexDigit < 1)
        return QStringLiteral("Prima cifră CNP trebuie 1-9");
    const int month = digitsAt(cnp, 3, 2);
    if (month < 1 || month > 12)
        return QStringLiteral("Lună invalidă: ") + QString::number(month);
    const int day = digitsAt(cnp, 5, 2);
    if (day < 1 || day > 31)
        return QStringLiteral("Zi invalidă: ") + QString::number(day);
    const int year = centuryOf(sexDigit) + digitsAt(cnp, 1, 2);
    if (!QDate(year, month, day).isValid())
        return QStringLiteral("Data nașterii invalidă: ") + twoDigits(day) + QLatin1Char('-') + twoDigits(month)
            + QLatin1Char('-') + QString::number(year);
    const int county = digitsAt(cnp, 7, 2);
    if (!((county >= 1 && county <= 46) || county == 51 || county == 52))
        return QStringLiteral("Cod județ CNP invalid: ") + QString::number(county)
            + QStringLiteral(" (acceptat 01-46 sau 51-52)");
    if (digitsAt(cnp, 9, 3) < 1)
        return QStringLiteral("Număr ordine CNP = 000");
    const int control = cifraControl(cnp);
    const int given = digitsAt(cnp, 12, 1);
    if (control != given)
        return QStringLiteral("Cifră de control CNP invalidă (calculată ") + QString::number(control)
            + QStringLiteral(", primită ") + QString::number(given) + QLatin1Char(')');
    return std::nullopt;
}

bool CnpValidator::esteValid(const QString &cnp)
{
    return !valideaza(cnp).has_value();
}

} // namespace zentrix
