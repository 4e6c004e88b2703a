#include "core/record_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zentrix::json {

RecordKeys::RecordKeys(std::initializer_list<const char *> keys)
{
    m_keys.reserve(qsizetype(keys.size()));
    m_sorted.reserve(keys.size());
    m_sortedBytes.reserve(keys.size());
    for (const char *key : keys) {
        m_sorted.emplace_back(QString::fromUtf8(key), m_keys.size());
        m_sortedBytes.emplace_back(QByteArray(key), m_keys.size());
        m_keys << m_sorted.back().first;
    }
    std::sort(m_sorted.begin(), m_sorted.end());
    std::sort(m_sortedBytes.begin(), m_sortedBytes.end());
}

namespace {

// The place of key among sorted (pairs of a key and its place), starting at
// hint, as RecordKeys::fieldOf answers it.
template <typename Key, typename Wanted>
qsizetype sortedFieldOf(const std::vector<std::pair<Key, qsizetype>> &sorted, const Wanted &key, qsizetype &hint)
{
    // A record's entries come sorted as these keys are: the key is usually
    // a few places past the last one found.
    const auto count = qsizetype(sorted.size());
    const auto order = [](const Key &a, const Wanted &b) {
        if constexpr (std::is_same_v<Key, QString>)
            return QString::compare(a, b);
        else
            return QByteArrayView(a).compare(b);
    };
    for (qsizetype at = hint; at < count; ++at) {
        const int found = order(sorted[size_t(at)].first, key);
        if (found == 0) {
            hint = at + 1;
            return sorted[size_t(at)].second;
        }
        if (found > 0)
            break;
    }
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), key,
                                        [&order](const std::pair<Key, qsizetype> &entry, const Wanted &wanted) {
                                            return order(entry.first, wanted) < 0;
                                        });
    if (found == sorted.end() || order(found->first, key) != 0)
        return -1;
    hint = qsizetype(found - sorted.begin()) + 1;
    return found->second;
}

} // namespace

qsizetype RecordKeys::fieldOf(const QString &key, qsizetype &hint) const
{
    return sortedFieldOf(m_sorted, key, hint);
}

qsizetype RecordKeys::fieldOf(QByteArrayView key, qsizetype &hint) const
{
    return sortedFieldOf(m_sortedBytes, key, hint);
}

Field::Field(const QJsonValue &value) : m_type(value.type())
{
    switch (m_type) {
    case QJsonValue::Bool:
        m_number = value.toBool() ? 1 : 0;
        break;
    case QJsonValue::Double:
        m_number = value.toDouble();
        break;
    case QJsonValue::String:
        m_text = value.toString();
        break;
    case QJsonValue::Array:
    case QJsonValue::Object:
        m_nested = value;
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
}

Field Field::text(QString value)
{
    Field field(QJsonValue::String);
    field.m_text = std::move(value);
    return field;
}

Field Field::nested(QJsonValue value)
{
    Field field(value.type());
    field.m_nested = std::move(value);
    return field;
}

QJsonValue Field::toJsonValue() const
{
    switch (m_type) {
    case QJsonValue::Bool:
        return toBool();
    case QJsonValue::Double:
        return m_number;
    case QJsonValue::String:
        return m_text;
    case QJsonValue::Array:
    case QJsonValue::Object:
        return m_nested;
    case QJsonValue::Null:
        return QJsonValue(QJsonValue::Null);
    case QJsonValue::Undefined:
        break;
    }
    return QJsonValue(QJsonValue::Undefined);
}

RecordFields::RecordFields(const QJsonObject &record, const RecordKeys &keys)
    : m_keys(keys), m_values(keys.size())
{
    qsizetype hint = 0;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const qsizetype field = keys.fieldOf(it.key(), hint);
        if (field >= 0)
            m_values[field] = Field(it.value());
    }
}

RecordFields::RecordFields(const RecordKeys &keys) : m_keys(keys), m_values(keys.size())
{
}

const Field &RecordFields::next(const QString &key)
{
    Q_ASSERT_X(m_next < m_keys.size() && m_keys.key(m_next) == key, "RecordFields::next", qPrintable(key));
    Q_UNUSED(key);
    return m_values[m_next++];
}

namespace {

constexpr int kDeepest = 64;

// One walk over a reply's bytes (readListedReply). Every reader answers
// false for what it leaves to QJsonDocument; on true it has moved past what
// it read.
class ListedReplyWalk {
public:
    ListedReplyWalk(QByteArrayView body, const RecordKeys &keys) : m_at(body.data()), m_end(body.data() + body.size()), m_keys(keys) {}

    const char *at() const { return m_at; }
    bool atEnd() const { return m_at == m_end; }

    void blanks()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool take(char c)
    {
        blanks();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    bool peek(char c)
    {
        blanks();
        return m_at < m_end && *m_at == c;
    }

    // A key without escapes, as its bytes.
    bool key(QByteArrayView &out)
    {
        if (!take('"'))
            return false;
        const char *start = m_at;
        bool wide = false;
        while (m_at < m_end && *m_at != '"') {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '\\' || c < 0x20)
                return false;
            wide = wide || c >= 0x80;
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        out = QByteArrayView(start, m_at - start);
        ++m_at;
        return !wide || out.isValidUtf8();
    }

    // A text; into out when out is given.
    bool text(QString *out)
    {
        if (!take('"'))
            return false;
        const char *start = m_at;
        bool wide = false;
        bool escaped = false;
        while (m_at < m_end && *m_at != '"') {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c < 0x20)
                return false;
            if (c == '\\') {
                escaped = true;
                if (++m_at == m_end)
                    return false;
            } else {
                wide = wide || c >= 0x80;
            }
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        const QByteArrayView raw(start, m_at - start);
        ++m_at;
        if (wide && !raw.isValidUtf8())
            return false;
        if (!escaped) {
            if (out)
                *out = wide ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
            return true;
        }
        QByteArray plain;
        plain.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c != '\\') {
                plain += c;
                continue;
            }
            const char e = raw[++i];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                plain += e;
                break;
            case 'b':
                plain += '\b';
                break;
            case 'f':
                plain += '\f';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            case 't':
                plain += '\t';
                break;
            case 'u': {
                if (i + 4 >= raw.size())
                    return false;
                unsigned code = 0;
                const auto [end, problem] = std::from_chars(raw.data() + i + 1, raw.data() + i + 5, code, 16);
                if (problem != std::errc() || end != raw.data() + i + 5 || raw[i + 1] == '+' || raw[i + 1] == '-')
                    return false;
                if (code >= 0xD800 && code <= 0xDFFF)
                    return false;
                plain += QString(QChar(char16_t(code))).toUtf8();
                i += 4;
                break;
            }
            default:
                return false;
            }
        }
        if (out)
            *out = QString::fromUtf8(plain);
        return true;
    }

    // A number as QJsonDocument reads it: a whole number written without
    // a point or an exponent as a 64-bit integer, anything else as a double.
    bool number(double *out)
    {
        blanks();
        const char *start = m_at;
        const char *p = m_at;
        if (p < m_end && *p == '-')
            ++p;
        if (p == m_end)
            return false;
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
        } else {
            return false;
        }
        bool whole = true;
        if (p < m_end && *p == '.') {
            whole = false;
            const char *digits = ++p;
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
            if (p == digits)
                return false;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
            const char *digits = p;
            while (p < m_end && *p >= '0' && *p <= '9')
                ++p;
            if (p == digits)
                return false;
        }
        m_at = p;
        if (whole) {
            qint64 n = 0;
            const auto [end, problem] = std::from_chars(start, p, n);
            if (problem != std::errc() || end != p)
                return false;
            if (out)
                *out = double(n);
            return true;
        }
        double d = 0;
        const auto [end, problem] = std::from_chars(start, p, d);
        if (problem != std::errc() || end != p || !std::isfinite(d))
            return false;
        if (out)
            *out = d;
        return true;
    }

    bool word(const char *literal)
    {
        blanks();
        const auto length = qsizetype(std::strlen(literal));
        if (m_end - m_at < length || std::memcmp(m_at, literal, size_t(length)) != 0)
            return false;
        m_at += length;
        return true;
    }

    // Any value, read through and dropped.
    bool skip(int depth = 0)
    {
        if (depth > kDeepest)
            return false;
        blanks();
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '"':
            return text(nullptr);
        case '{': {
            ++m_at;
            if (take('}'))
                return true;
            do {
                QByteArrayView name;
                if (!key(name) || !take(':') || !skip(depth + 1))
                    return false;
            } while (take(','));
            return take('}');
        }
        case '[': {
            ++m_at;
            if (take(']'))
                return true;
            do {
                if (!skip(depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        }
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number(nullptr);
        }
    }

    // A record's value for one of its keys.
    bool value(Field &out)
    {
        blanks();
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '"': {
            QString read;
            if (!text(&read))
                return false;
            out = Field::text(std::move(read));
            return true;
        }
        case '{':
        case '[': {
            // Rare in a record of a list: QJsonDocument reads its span.
            const char *start = m_at;
            if (!skip(1))
                return false;
            const QByteArray wrapped = '[' + QByteArray(start, m_at - start) + ']';
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
            if (error.error != QJsonParseError::NoError)
                return false;
            out = Field::nested(document.array().at(0));
            return true;
        }
        case 't':
            out = Field::boolean(true);
            return word("true");
        case 'f':
            out = Field::boolean(false);
            return word("false");
        case 'n':
            out = Field::null();
            return word("null");
        default: {
            double d = 0;
            if (!number(&d))
                return false;
            out = Field::number(d);
            return true;
        }
        }
    }

    // One element of the list, an object, handed to record.
    bool element(const std::function<void(RecordFields &)> &record)
    {
        if (!take('{'))
            return false;
        RecordFields fields(m_keys);
        if (!take('}')) {
            qsizetype hint = 0;
            do {
                QByteArrayView name;
                if (!key(name) || !take(':'))
                    return false;
                const qsizetype place = m_keys.fieldOf(name, hint);
                if (place < 0) {
                    if (!skip(1))
                        return false;
                    continue;
                }
                Field &field = fields.value(place);
                if (!field.isUndefined() || !value(field))
                    return false;
            } while (take(','));
            if (!take('}'))
                return false;
        }
        record(fields);
        return true;
    }

private:
    const char *m_at;
    const char *m_end;
    const RecordKeys &m_keys;
};

} // namespace

std::optional<QJsonObject> readListedReply(QByteArrayView body, QLatin1StringView listKey, const RecordKeys &keys,
                                           const std::function<void(RecordFields &)> &record)
{
    ListedReplyWalk walk(body, keys);
    const char *listStart = nullptr;
    const char *listEnd = nullptr;
    if (!walk.take('{'))
        return std::nullopt;
    if (!walk.take('}')) {
        do {
            QByteArrayView name;
            if (!walk.key(name) || !walk.take(':'))
                return std::nullopt;
            if (name != QByteArrayView(listKey.data(), listKey.size())) {
                if (!walk.skip(1))
                    return std::nullopt;
                continue;
            }
            if (listStart || !walk.peek('['))
                return std::nullopt;
            listStart = walk.at();
            walk.take('[');
            if (!walk.take(']')) {
                do {
                    if (!walk.element(record))
                        return std::nullopt;
                } while (walk.take(','));
                if (!walk.take(']'))
                    return std::nullopt;
            }
            listEnd = walk.at();
        } while (walk.take(','));
        if (!walk.take('}'))
            return std::nullopt;
    }
    walk.blanks();
    if (!walk.atEnd() || !listStart)
        return std::nullopt;
    // The rest of the reply, small once the list is out of it.
    const char *begin = body.data();
    const QByteArray rest = QByteArray(begin, listStart - begin) + QByteArrayLiteral("null")
                            + QByteArray(listEnd, body.data() + body.size() - listEnd);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(rest, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace zentrix::json
