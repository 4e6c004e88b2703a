#include "scenario_kit.h"

#include "core/json.h"

#include <QDate>

namespace zentrix::testing {

namespace kit {

FakeReply ok(const QJsonValue &data, const QString &message)
{
    return FakeReply::envelope(data, true, message);
}

FakeReply refuse(const QString &message, int status)
{
    return FakeReply::failure(message, status);
}

FakeReply list(const QList<QJsonObject> &rows, const QString &key)
{
    if (key.isEmpty())
        return ok(arrayOf(rows));
    return ok(QJsonObject{{key, arrayOf(rows)}});
}

FakeReply flat(QJsonObject object, const QString &message)
{
    object.insert(QStringLiteral("success"), true);
    if (!message.isEmpty())
        object.insert(QStringLiteral("message"), message);
    return FakeReply::json(object);
}

QJsonArray arrayOf(const QList<QJsonObject> &rows)
{
    QJsonArray a;
    for (const QJsonObject &o : rows)
        a.append(o);
    return a;
}

int numberOf(const QJsonValue &value, int fallback)
{
    return json::toInt(value, fallback);
}

QString isoToday()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

QString displayDate(const QString &iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

// A one-page PDF, enough for a viewer to open.
QByteArray samplePdf(const QByteArray &line)
{
    const QByteArray content = "BT /F1 18 Tf 72 760 Td (" + line + ") Tj ET";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace kit

namespace {

QString backEndName(BackEnd backEnd)
{
    switch (backEnd) {
    case BackEnd::Main:
        return QStringLiteral("scoala");
    case BackEnd::Staff:
        return QStringLiteral("cadru");
    case BackEnd::Pupil:
        return QStringLiteral("elev");
    case BackEnd::Contracte:
        return QStringLiteral("contracte");
    }
    return {};
}

FakeReply notSignedIn()
{
    return kit::refuse(QStringLiteral("Sesiune invalidă. Autentificați-vă din nou."), 401);
}

FakeReply wrongCounty()
{
    return kit::refuse(QStringLiteral("Județul nu corespunde contului."), 403);
}

FakeReply wrongAccount()
{
    return kit::refuse(QStringLiteral("Contul nu corespunde sesiunii."), 403);
}

// The values of key in the carriers named: header, query, body.
QList<QString> carried(const RecordedRequest &r, int carriers, const QByteArray &header, const QString &key,
                       bool *missing)
{
    QList<QString> values;
    *missing = false;
    if (carriers & InHeader) {
        if (r.hasHeader(header))
            values << QString::fromUtf8(r.header(header));
        else
            *missing = true;
    }
    if (carriers & InQuery) {
        if (r.hasQuery(key))
            values << r.queryValue(key);
        else
            *missing = true;
    }
    if (carriers & InBody) {
        const QJsonValue v = r.json().value(key);
        if (v.isString())
            values << v.toString();
        else
            *missing = true;
    }
    return values;
}

} // namespace

QString SignIns::issue(BackEnd backEnd, const QString &account, const QString &county)
{
    const QString token = QStringLiteral("demo-%1-%2").arg(backEndName(backEnd)).arg(++m_issued);
    m_callers.insert(token, Caller{backEnd, account, county, token});
    return token;
}

std::optional<Caller> SignIns::find(const QString &token) const
{
    const auto it = m_callers.constFind(token);
    if (it == m_callers.cend())
        return std::nullopt;
    return *it;
}

std::optional<Caller> SignIns::findAccount(BackEnd backEnd, const QString &account) const
{
    std::optional<Caller> latest;
    int latestNumber = -1;
    for (const Caller &c : m_callers) {
        const int number = c.token.section(QLatin1Char('-'), -1).toInt();
        if (c.backEnd == backEnd && c.account == account && number > latestNumber) {
            latest = c;
            latestNumber = number;
        }
    }
    return latest;
}

GuardResult checkGuard(const SignIns &signIns, BackEnd backEnd, const Guard &guard, const RecordedRequest &r)
{
    GuardResult result;
    // The caller is named by the bearer header or, for a route that takes
    // the token in its address alone, by the query's token.
    const bool byHeader = (guard.token & InHeader) || !(guard.token & InQuery);
    const QString named = byHeader ? r.bearerToken() : r.queryValue(QStringLiteral("token"));
    const std::optional<Caller> caller = named.isEmpty() ? std::nullopt : signIns.find(named);
    if (!caller || caller->backEnd != backEnd) {
        result.refusal = notSignedIn();
        return result;
    }
    bool missing = false;
    const int tokenCarriers = guard.token & ~InHeader;
    if (tokenCarriers) {
        const QList<QString> tokens = carried(r, tokenCarriers, QByteArray(), QStringLiteral("token"), &missing);
        for (const QString &t : tokens)
            missing = missing || t != caller->token;
        if (missing) {
            result.refusal = notSignedIn();
            return result;
        }
    }
    const QList<QString> counties = carried(r, guard.county, QByteArrayLiteral("X-Judet"), QStringLiteral("judet"), &missing);
    for (const QString &c : counties)
        missing = missing || c.compare(caller->county, Qt::CaseInsensitive) != 0;
    if (missing) {
        result.refusal = wrongCounty();
        return result;
    }
    if (guard.cnp && QString::fromUtf8(r.header("X-Cnp")) != caller->account) {
        result.refusal = wrongAccount();
        return result;
    }
    result.caller = caller;
    return result;
}

AreaRoutes::AreaRoutes(FakeBackend &backend, std::shared_ptr<SignIns> signIns, BackEnd backEnd)
    : m_backend(backend), m_signIns(std::move(signIns)), m_backEnd(backEnd)
{
}

void AreaRoutes::on(const QByteArray &method, const QString &path, const QString &action, const Guard &guard,
                    AreaHandler handler)
{
    std::shared_ptr<SignIns> signIns = m_signIns;
    const BackEnd backEnd = m_backEnd;
    m_backend.on(method, path, action, [signIns, backEnd, guard, handler](const RecordedRequest &r) {
        const GuardResult checked = checkGuard(*signIns, backEnd, guard, r);
        if (checked.refusal)
            return *checked.refusal;
        return handler(r, *checked.caller);
    });
}

void AreaRoutes::open(const QByteArray &method, const QString &path, const QString &action, FakeHandler handler)
{
    m_backend.on(method, path, action, std::move(handler));
}

} // namespace zentrix::testing
