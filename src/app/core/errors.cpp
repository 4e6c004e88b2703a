#include "core/errors.h"

#include "core/json.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace zentrix {

const char *ZentrixError::what() const noexcept
{
    m_what = text().toStdString();
    return m_what.c_str();
}

bool carriesServerInternals(const QString &text)
{
    // No pattern matches an empty text: nothing to compile or search.
    if (text.isEmpty())
        return false;
    using Re = QRegularExpression;
    static const Re caseless[] = {
        // A page's markup: an error page, a PHP warning's line breaks (a
        // word set in bold or italics is a message's own, shown as text).
        Re(QStringLiteral(R"(<\s*/?\s*(html|head|body|title|meta|link|script|style|div|table|tr|td|pre|h[1-6]|br|hr|form|iframe)\b[^<>]*>|<!doctype|<\?php)"),
           Re::CaseInsensitiveOption),
        // File paths: the server's folders, a Windows drive.
        Re(QStringLiteral(R"((^|[\s'"(\[=:,])/(var|home|usr|srv|opt|etc|tmp|root|app|www|mnt|data|proc|lib|bin)/)"),
           Re::CaseInsensitiveOption),
        Re(QStringLiteral(R"((^|[\s'"(])[a-z]:\\[\w$])"), Re::CaseInsensitiveOption),
        // Stack traces.
        Re(QStringLiteral(R"(stack trace|traceback \(most recent call last\)|\bon line \d+|\bat line \d+|line \d+, in |(^|\n)\s*#\d+\s+\S|\bat [\w$.]+\([\w$.]*:\d+\))"),
           Re::CaseInsensitiveOption),
        // Queries and database errors.
        Re(QStringLiteral(R"(sqlstate|\bsql syntax\b|syntax error at or near|\bora-\d{5}\b|\bmysqli?_\w+|\bpdo\w*|\bpg_\w+|\bpsycopg|\bsqlite\d?\b|duplicate entry .* for key|unknown column|\binsert\s+into\b|\bdelete\s+from\b|\bselect\b[\s\S]*\bfrom\b|\bupdate\s+[`\w.]+\s+set\b)"),
           Re::CaseInsensitiveOption),
        // PHP's and Python's error names.
        Re(QStringLiteral(R"(\b(fatal|parse) error\b|\b(warning|notice|deprecated|strict standards):\s|\buncaught\b|\w_exception\b)"),
           Re::CaseInsensitiveOption),
    };
    // A script's or a file's name (config.php, db.ini, app.py), unless it
    // ends a web address (the page of a 404 names the script the request
    // asked for, "/contracte_admin/api/x.php"): the server's own folders
    // are caught above, a relative path ("./lib/db.php", "inc/db.php")
    // is not an address and stays caught.
    static const Re fileName(
        QStringLiteral(R"(\b[\w.-]+\.(php\d?|phtml|inc|py|pyc|rb|pl|cgi|java|jsp|aspx?|sql|ini|conf|log)\b)"),
        Re::CaseInsensitiveOption);
    static const Re address(QStringLiteral(R"((^|[\s'"(=])((https?://[^\s/'"<>]+)?(/[\w.~%+-]+)+))"),
                            Re::CaseInsensitiveOption);
    // Error class names as written (TypeError, PDOException, KeyError).
    static const Re named(QStringLiteral(R"(\b[A-Z][A-Za-z0-9_]*(Exception|Error)\b|\bException\b)"));
    // The start is what is shown and what gives the server away; a longer
    // text is not searched to its end.
    const QString start = text.left(4096);
    QString outsideAddresses = start;
    outsideAddresses.replace(address, QStringLiteral("\\1"));
    return std::any_of(std::begin(caseless), std::end(caseless),
                       [&start](const Re &re) { return re.match(start).hasMatch(); })
           || named.match(start).hasMatch() || fileName.match(outsideAddresses).hasMatch();
}

namespace {

// At most kMaxServerTextLength characters, cut on a character boundary and
// ended with "…" when longer.
QString cutText(const QString &text)
{
    if (text.size() <= kMaxServerTextLength)
        return text;
    qsizetype end = kMaxServerTextLength;
    // Never between the halves of a surrogate pair.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).trimmed() + QChar(0x2026);
}

} // namespace

QString shortServerText(const QString &text)
{
    if (carriesServerInternals(text))
        return kServerInternalsText;
    return cutText(text);
}

QString shortServerText(const QByteArray &bytes)
{
    // Four bytes at most per character: enough for the longest text kept,
    // plus one character to know it was cut.
    constexpr qsizetype probe = (kMaxServerTextLength + 1) * 4;
    return shortServerText(QString::fromUtf8(bytes.left(probe)));
}

ServiceError::ServiceError(QString message)
    : m_message(cutText(message))
{
}

QString ServiceError::text() const
{
    return m_message;
}

HttpError::HttpError(Kind kind, int status, QString detail, QByteArray body)
    : m_kind(kind), m_status(status), m_detail(std::move(detail)), m_body(std::move(body))
{
}

std::optional<QString> serverMessage(const QJsonObject &reply)
{
    for (const char *key : {"message", "mesaj", "error"}) {
        const QJsonValue v = reply.value(QLatin1String(key));
        if (!v.isString() && !v.isDouble())
            continue;
        const QString text = json::textOf(v);
        if (!text.trimmed().isEmpty() && !carriesServerInternals(text))
            return shortServerText(text);
    }
    return std::nullopt;
}

QString statusMeaning(int status)
{
    switch (status) {
    case 300:
        return QStringLiteral("mai multe variante");
    case 301:
    case 308:
        return QStringLiteral("mutat definitiv");
    case 302:
    case 303:
    case 307:
        return QStringLiteral("mutat temporar");
    case 304:
        return QStringLiteral("nemodificat");
    case 400:
        return QStringLiteral("cerere greșită");
    case 401:
        return QStringLiteral("autentificare necesară");
    case 403:
        return QStringLiteral("acces interzis");
    case 404:
        return QStringLiteral("resursa nu există");
    case 405:
        return QStringLiteral("metodă nepermisă");
    case 408:
        return QStringLiteral("cererea a durat prea mult");
    case 409:
        return QStringLiteral("conflict");
    case 410:
        return QStringLiteral("resursa a fost ștearsă");
    case 413:
        return QStringLiteral("cererea este prea mare");
    case 422:
        return QStringLiteral("date nevalide");
    case 429:
        return QStringLiteral("prea multe cereri");
    case 500:
        return QStringLiteral("eroare internă a serverului");
    case 501:
        return QStringLiteral("operație neimplementată");
    case 502:
        return QStringLiteral("răspuns greșit de la serverul următor");
    case 503:
        return QStringLiteral("serviciu indisponibil");
    case 504:
        return QStringLiteral("serverul următor nu a răspuns la timp");
    default:
        break;
    }
    if (status >= 300 && status <= 399)
        return QStringLiteral("redirecționare");
    if (status >= 400 && status <= 499)
        return QStringLiteral("cerere refuzată");
    if (status >= 500 && status <= 599)
        return QStringLiteral("eroare a serverului");
    return QStringLiteral("răspuns neașteptat");
}

QString statusFailureText(int status)
{
    if (status >= 200 && status <= 299)
        return QStringLiteral("Răspunsul serverului nu are forma așteptată.");
    if (status >= 300 && status <= 399)
        return QStringLiteral("Serverul a redirecționat cererea (%1, %2); operația nu a fost efectuată.")
            .arg(status)
            .arg(statusMeaning(status));
    if (status <= 0)
        return QStringLiteral("Nu s-a putut comunica cu serverul.");
    return QStringLiteral("Serverul a răspuns cu eroarea %1 (%2).").arg(status).arg(statusMeaning(status));
}

namespace {

QString statusText(int status, const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) {
        if (const std::optional<QString> message = serverMessage(doc.object()))
            return *message;
    }
    return statusFailureText(status);
}

} // namespace

QString HttpError::text() const
{
    switch (m_kind) {
    case Kind::Status:
        return statusText(m_status, m_body);
    case Kind::ConnectTimeout:
        return QStringLiteral("Conexiunea cu serverul nu a putut fi stabilită la timp.");
    case Kind::ReceiveTimeout:
        return QStringLiteral("Serverul nu a răspuns la timp.");
    case Kind::Deadline:
        return QStringLiteral("Serverul nu a terminat răspunsul la timp.");
    case Kind::Connection:
        return QStringLiteral("Nu s-a putut comunica cu serverul.");
    case Kind::BadResponse:
        return QStringLiteral("Răspunsul serverului nu are forma așteptată.");
    case Kind::TooLarge:
        return QStringLiteral("Răspunsul serverului este prea mare.");
    case Kind::SaveFailed:
        return QStringLiteral("Fișierul descărcat nu a putut fi salvat.");
    case Kind::DiskFull:
        return QStringLiteral("Discul este plin: fișierul descărcat nu a putut fi salvat.");
    case Kind::Cancelled:
        return QStringLiteral("Cererea a fost anulată.");
    case Kind::Insecure:
        return QStringLiteral("Conexiunea securizată cu serverul nu a putut fi verificată (certificatul serverului nu "
                              "este valid); cererea nu a fost trimisă.");
    }
    return QStringLiteral("Eroare necunoscută");
}

QString failureAfter(const QString &prefix, const QString &text)
{
    static const QString word = QStringLiteral("Eroare");
    static const QString tail = word + QStringLiteral(": ");
    const bool errorWordFirst = text.startsWith(word)
                                && (text.size() == word.size() || !text.at(word.size()).isLetter());
    if (errorWordFirst && prefix.endsWith(tail)) {
        const QString kept = prefix.left(prefix.size() - tail.size());
        return kept + text;
    }
    return prefix + text;
}

QString exceptionText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return currentExceptionText();
    }
}

QString currentExceptionText()
{
    try {
        throw;
    } catch (const ZentrixError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Eroare necunoscută");
    }
}

} // namespace zentrix
