#pragma once

#include <QString>

#include <optional>

namespace zentrix {

// Checks a Romanian personal numeric code (CNP, 13 digits) completely and
// explains the first problem found, in Romanian. The text is checked as it
// is: it is not trimmed, and blanks count as characters.
//
// Rules, in order (the first that fails gives the message):
//  1. exactly 13 characters;
//  2. only the digits 0-9;
//  3. the first digit (sex and century) is 1-9;
//  4. the month (digits 4-5) is 1-12;
//  5. the day (digits 6-7) is 1-31;
//  6. year, month and day form a real date (the century follows the first
//     digit: 1/2 and 7/8/9 the 1900s, 3/4 the 1800s, 5/6 the 2000s; dates
//     in the future are accepted);
//  7. the county (digits 8-9) is 01-46 or 51-52;
//  8. the serial number (digits 10-12) is not 000;
//  9. the control digit (the national weights 279146358279, the remainder
//     of the sum by 11, 10 counting as 1) equals the last digit.
class CnpValidator {
public:
    // None when cnp is valid; otherwise the message of the first failed rule.
    static std::optional<QString> valideaza(const QString &cnp);
    // True exactly when valideaza(cnp) answers none.
    static bool esteValid(const QString &cnp);
    // The control digit of the first 12 digits (which must be digits).
    static int cifraControl(const QString &first12);
};

} // namespace zentrix
