#include "models/contracte/record_list_rules.h"

#include "models/contracte/record_labels.h"

#include <QRegularExpression>
#include <QTime>

#include <limits>

namespace zentrix::contracte {

namespace {

const QString kRecordListIsoDay = QStringLiteral("yyyy-MM-dd");

// The day part of a server date text, and the rest after it.
std::optional<QDate> recordListDay(const QString &text, QString *rest)
{
    const QString t = text.trimmed();
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return std::nullopt;
    // Read by hand: lists read thousands of dates, and QDate::fromString
    // with a format is slow.
    const auto number = [&t](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const QChar c = t.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int dayOfMonth = number(8, 2);
    if (year < 0 || month < 0 || dayOfMonth < 0)
        return std::nullopt;
    const QDate day(year, month, dayOfMonth);
    if (!day.isValid())
        return std::nullopt;
    if (t.size() > 10 && t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T'))
        return std::nullopt;
    if (rest)
        *rest = t.mid(11);
    return day;
}

std::optional<int> recordListLuna(std::optional<int> luna)
{
    return luna && *luna >= 1 && *luna <= 12 ? luna : std::nullopt;
}

} // namespace

std::optional<QDate> readServerDate(const QString &text)
{
    return recordListDay(text, nullptr);
}

std::optional<QDateTime> readServerMoment(const QString &text)
{
    QString rest;
    const std::optional<QDate> day = recordListDay(text, &rest);
    if (!day)
        return std::nullopt;
    if (rest.isEmpty())
        return day->startOfDay();
    for (const char *format : {"HH:mm:ss", "HH:mm", "HH:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(rest, QLatin1String(format));
        if (time.isValid())
            return QDateTime(*day, time);
    }
    return std::nullopt;
}

QString shownDate(const QString &text)
{
    const std::optional<QDate> day = readServerDate(text);
    if (!day)
        return text;
    // "dd/MM/yyyy" written by hand: a list writes thousands of dates, and
    // QDate::toString with a format is slow.
    if (day->year() < 1000 || day->year() > 9999)
        return day->toString(QStringLiteral("dd/MM/yyyy"));
    QString shown(10, Qt::Uninitialized);
    QChar *out = shown.data();
    const auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = QChar(u'0' + value % 10);
            value /= 10;
        }
        out += digits;
    };
    put(day->day(), 2);
    *out++ = u'/';
    put(day->month(), 2);
    *out++ = u'/';
    put(day->year(), 4);
    return shown;
}

QDate nextMonth(const QDate &date)
{
    // QDate keeps the day when it exists and otherwise takes the month's
    // last day.
    return date.addMonths(1);
}

QString monthAndYear(const QDate &date)
{
    if (!date.isValid())
        return {};
    return numeLuna(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

std::optional<qint64> readWholeNumber(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : std::as_const(t)) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool hex = base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                                        || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        if (!digit && !hex)
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    const qulonglong limit = qulonglong(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (!ok || magnitude > limit)
        return std::nullopt;
    if (negative)
        return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

int compareNumar(const QString &a, const QString &b)
{
    const std::optional<qint64> x = readWholeNumber(a);
    const std::optional<qint64> y = readWholeNumber(b);
    if (x && y)
        return *x == *y ? 0 : (*x > *y ? -1 : 1);
    const int byText = QString::compare(a, b, Qt::CaseSensitive);
    return byText == 0 ? 0 : (byText > 0 ? -1 : 1);
}

bool listedBefore(const QString &aKey, const QString &aNumar, const QString &bKey, const QString &bNumar)
{
    const int byKey = QString::compare(aKey, bKey, Qt::CaseSensitive);
    if (byKey != 0)
        return byKey > 0;
    return compareNumar(aNumar, bNumar) < 0;
}

QString sugestNumarUrmator(const QString &numar)
{
    static const QRegularExpression pattern(QStringLiteral("^(.*?)(\\d+)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(numar);
    if (match.hasMatch()) {
        bool ok = false;
        const qint64 n = match.captured(2).toLongLong(&ok);
        if (ok && n < std::numeric_limits<qint64>::max())
            return match.captured(1) + QString::number(n + 1);
    }
    return numar + QStringLiteral("-copie");
}

// --- contracts ------------------------------------------------------------------------------

QString statusReal(const Contract &contract, const QDateTime &now)
{
    if (contract.status == QLatin1String("activ") && contract.dataSfarsit) {
        // A plain day other than today is decided by the days alone: the
        // start of an earlier day is past, that of a later one to come.
        if (contract.dataSfarsit->size() == 10) {
            const std::optional<QDate> day = readServerDate(*contract.dataSfarsit);
            if (day && *day != now.date())
                return *day < now.date() ? QStringLiteral("expirat") : contract.status;
        }
        const std::optional<QDateTime> end = readServerMoment(*contract.dataSfarsit);
        if (end && *end < now)
            return QStringLiteral("expirat");
    }
    return contract.status;
}

QString contractStatusLabel(const QString &status)
{
    Contract c;
    c.status = status;
    return c.statusLabel();
}

bool esteLunar(const Contract &contract)
{
    return contract.tipPeriodicitate == QLatin1String("lunar");
}

ContractDuplicatePlan planContractDuplicate(const Contract &source, const QDate &today)
{
    ContractDuplicatePlan plan;
    const bool lunar = esteLunar(source);
    plan.numar = sugestNumarUrmator(source.numarContract);
    plan.inregistrare = today;
    plan.inceput = today;
    if (lunar) {
        const std::optional<QDate> start = readServerDate(source.dataInceput);
        if (!start) {
            plan.problem = QStringLiteral("Data de început a contractului („%1”) nu este o dată validă.")
                               .arg(source.dataInceput);
            return plan;
        }
        plan.inceput = nextMonth(*start);
    }
    if (source.dataSfarsit) {
        const std::optional<QDate> end = readServerDate(*source.dataSfarsit);
        if (!end) {
            plan.problem = QStringLiteral("Data de sfârșit a contractului („%1”) nu este o dată validă.")
                               .arg(*source.dataSfarsit);
            return plan;
        }
        plan.sfarsit = lunar ? nextMonth(*end) : *end;
    }
    plan.titlu = lunar ? QStringLiteral("Duplică contract pe ") + monthAndYear(plan.inceput)
                       : QStringLiteral("Duplică contract");
    return plan;
}

Contract buildContractDuplicate(const Contract &source, const QString &numar, const QDate &inregistrare,
                                const QDate &inceput, const std::optional<QDate> &sfarsit)
{
    Contract copy;
    copy.clientId = source.clientId;
    copy.categorieId = source.categorieId;
    copy.titlu = source.titlu;
    copy.tipPeriodicitate = source.tipPeriodicitate;
    copy.regenerareAutomata = source.regenerareAutomata;
    copy.valoareTotala = source.valoareTotala;
    copy.moneda = source.moneda;
    copy.observatii = source.observatii;
    copy.numarContract = numar.trimmed();
    copy.dataInregistrare = inregistrare.toString(kRecordListIsoDay);
    copy.dataInceput = inceput.toString(kRecordListIsoDay);
    if (sfarsit)
        copy.dataSfarsit = sfarsit->toString(kRecordListIsoDay);
    copy.lunaRegenerare = inceput.month();
    copy.anRegenerare = inceput.year();
    copy.status = QStringLiteral("draft");
    copy.aplicaSemnatura = false;
    return copy;
}

QString contractDuplicatText(const QDate &inceput)
{
    return QStringLiteral("Contract duplicat pentru ") + monthAndYear(inceput);
}

// --- letters --------------------------------------------------------------------------------

QString adresaStatusLabel(const QString &status)
{
    if (status == QLatin1String("draft"))
        return QStringLiteral("Ciornă");
    if (status == QLatin1String("trimisa"))
        return QStringLiteral("Trimisă");
    if (status == QLatin1String("arhivata"))
        return QStringLiteral("Arhivată");
    return status;
}

Adresa buildAdresaDuplicate(const Adresa &source, const QString &numar, const QDate &data)
{
    Adresa copy;
    copy.clientId = source.clientId;
    copy.categorieId = source.categorieId;
    copy.subiect = source.subiect;
    copy.destinatar = source.destinatar;
    copy.observatii = source.observatii;
    copy.numarAdresa = numar.trimmed();
    copy.dataAdresa = data.toString(kRecordListIsoDay);
    copy.status = QStringLiteral("draft");
    copy.aplicaSemnatura = false;
    return copy;
}

// --- handover reports -----------------------------------------------------------------------

QString pvStatusLabel(const QString &status)
{
    if (status == QLatin1String("draft"))
        return QStringLiteral("Ciornă");
    if (status == QLatin1String("finalizat"))
        return QStringLiteral("Finalizat");
    if (status == QLatin1String("trimis"))
        return QStringLiteral("Trimis");
    return status;
}

PvDuplicatePlan planPvDuplicate(const ProcesVerbal &source, const QDate &today)
{
    PvDuplicatePlan plan;
    plan.numar = sugestNumarUrmator(source.numarPv);
    plan.luna = source.perioadaReferintaLuna;
    plan.an = source.perioadaReferintaAn;
    plan.data = today;
    if (!plan.luna || !plan.an)
        return plan;
    plan.rolled = true;
    if (*plan.luna == 12) {
        plan.luna = 1;
        plan.an = *plan.an + 1;
    } else if (*plan.luna < std::numeric_limits<int>::max()) {
        plan.luna = *plan.luna + 1;
    }
    // A month that does not exist keeps the date at today.
    if (!recordListLuna(plan.luna))
        return plan;
    const QDate first(*plan.an, *plan.luna, 1);
    if (!first.isValid())
        return plan;
    const std::optional<QDate> sourceDay = readServerDate(source.dataPv);
    const int day = sourceDay ? sourceDay->day() : today.day();
    plan.data = QDate(first.year(), first.month(), qMin(day, first.daysInMonth()));
    return plan;
}

QString pvPeriodLine(const PvDuplicatePlan &plan)
{
    if (!plan.rolled || !plan.luna || !plan.an)
        return {};
    return QStringLiteral("Perioadă referință: luna %1 / %2 (auto-incrementat)").arg(*plan.luna).arg(*plan.an);
}

ProcesVerbal buildPvDuplicate(const ProcesVerbal &source, const QString &numar, const QDate &data,
                              std::optional<int> luna, std::optional<int> an)
{
    ProcesVerbal copy;
    copy.clientId = source.clientId;
    copy.categorieId = source.categorieId;
    copy.contractId = source.contractId;
    copy.titlu = source.titlu;
    copy.valoareTotala = source.valoareTotala;
    copy.moneda = source.moneda;
    copy.observatii = source.observatii;
    copy.numarPv = numar.trimmed();
    copy.dataPv = data.toString(kRecordListIsoDay);
    copy.perioadaReferintaLuna = luna;
    copy.perioadaReferintaAn = an;
    copy.status = QStringLiteral("draft");
    copy.aplicaSemnatura = false;
    return copy;
}

} // namespace zentrix::contracte
