#include "core/archive_reply.h"

#include "core/errors.h"
#include "core/write_failure.h"

#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <vector>

namespace zentrix {

namespace {

// A turn of the event loop between two pieces.
constexpr std::chrono::milliseconds kBreath(0);
// Longest key compared with the ones looked for.
constexpr qsizetype kMaxKeyBytes = 64;
const QByteArray kData = QByteArrayLiteral("data");

[[noreturn]] void notAnObject(const QString &why)
{
    throw HttpError(HttpError::Kind::BadResponse, 200, why);
}

// What a byte of the Base64 alphabet is: 1 a letter, digit, "+" or "/";
// 2 "="; 0 anything else.
constexpr std::array<char, 256> base64Classes()
{
    std::array<char, 256> classes{};
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[size_t(c)] = 1;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[size_t(c)] = 1;
    for (int c = '0'; c <= '9'; ++c)
        classes[size_t(c)] = 1;
    classes[size_t('+')] = 1;
    classes[size_t('/')] = 1;
    classes[size_t('=')] = 2;
    return classes;
}
constexpr std::array<char, 256> kBase64 = base64Classes();

// A file read a piece at a time.
class Pieces {
public:
    explicit Pieces(QFile &file) : m_file(file) {}

    // Refills when the piece is used up; false at the end of the file.
    bool ready()
    {
        if (m_pos < m_piece.size())
            return true;
        m_start += m_piece.size();
        m_piece = m_file.read(kArchivePieceBytes);
        m_pos = 0;
        ++m_reads;
        return !m_piece.isEmpty();
    }
    char next() { return m_piece.at(m_pos++); }
    const char *here() const { return m_piece.constData() + m_pos; }
    qsizetype left() const { return m_piece.size() - m_pos; }
    void skip(qsizetype n) { m_pos += n; }
    qint64 offset() const { return m_start + m_pos; }
    // Pieces read so far: the caller breathes when it grows.
    qint64 reads() const { return m_reads; }

private:
    QFile &m_file;
    QByteArray m_piece;
    qsizetype m_pos = 0;
    qint64 m_start = 0;
    qint64 m_reads = 0;
};

// Reads a text (after its opening quote) to its closing quote or to the end
// of the piece; true once the closing quote is read. Its first
// kMaxKeyBytes bytes are kept raw.
bool scanString(Pieces &in, QByteArray &start, bool &escaped)
{
    while (in.left() > 0) {
        const char c = in.next();
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            return true;
        if (start.size() <= kMaxKeyBytes)
            start.append(c);
    }
    return false;
}

// The same for the archive text, checked as Base64 on the way: JSON's "\/"
// stands for "/", no other escape is Base64, "=" only at the end.
bool scanText(Pieces &in, bool &valid, bool &padded, bool &escaped)
{
    while (in.left() > 0) {
        if (escaped) {
            escaped = false;
            if (in.next() != '/' || padded)
                valid = false;
            continue;
        }
        // The common case, plain Base64, without a call per byte.
        const char *p = in.here();
        const qsizetype n = in.left();
        qsizetype i = 0;
        if (!padded)
            while (i < n && kBase64[uchar(p[i])] == 1)
                ++i;
        in.skip(i);
        if (in.left() == 0)
            return false;
        const char c = in.next();
        if (c == '"')
            return true;
        if (c == '=')
            padded = true;
        else if (c == '\\')
            escaped = true;
        else
            valid = false;
    }
    return false;
}

QByteArray readRange(QFile &file, qint64 from, qint64 to)
{
    if (to <= from || !file.seek(from))
        return {};
    return file.read(to - from);
}

} // namespace

QCoro::Task<ArchiveReply> readArchiveReply(QString path, QString key, qint64 maxRestBytes)
{
    const QByteArray textKey = key.toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        notAnObject(QStringLiteral("the reply file cannot be read"));

    ArchiveReply result;
    bool found = false;
    // One frame per open object or list: whether it is the reply's `data`.
    std::vector<std::pair<char, bool>> frames;
    QByteArray lastString;
    // After "key": where the value that follows belongs.
    bool valueIsData = false;
    bool valueIsText = false;
    // Where the reading is: between values, inside a text, inside the
    // archive text.
    enum class At { Structure, String, Text };
    At at = At::Structure;
    bool escaped = false;
    bool padded = false;
    Pieces in(file);
    qint64 breathed = 0;
    while (in.ready()) {
        if (in.reads() > breathed) {
            breathed = in.reads();
            co_await QCoro::sleepFor(kBreath);
        }
        if (at == At::String) {
            if (scanString(in, lastString, escaped))
                at = At::Structure;
            continue;
        }
        if (at == At::Text) {
            if (scanText(in, result.textIsBase64, padded, escaped)) {
                at = At::Structure;
                result.textEnd = in.offset() - 1;
            }
            continue;
        }
        const char c = in.next();
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        const bool isData = std::exchange(valueIsData, false);
        const bool isText = std::exchange(valueIsText, false);
        switch (c) {
        case '"':
            escaped = false;
            if (isText && !found) {
                found = true;
                result.textStart = in.offset();
                at = At::Text;
            } else {
                lastString.clear();
                at = At::String;
            }
            break;
        case ':':
            if (!frames.empty() && frames.back().first == '{') {
                valueIsData = frames.size() == 1 && lastString == kData;
                valueIsText = frames.back().second && lastString == textKey;
            }
            break;
        case '{':
        case '[':
            frames.emplace_back(c, c == '{' && isData);
            break;
        case '}':
        case ']':
            if (!frames.empty())
                frames.pop_back();
            break;
        default:
            break;
        }
    }
    if (at != At::Structure)
        notAnObject(QStringLiteral("a text does not end"));

    // The rest of the reply, with an empty text where the archive was.
    const qint64 size = file.size();
    const qint64 rest = found ? result.textStart + (size - result.textEnd) : size;
    if (rest > maxRestBytes)
        notAnObject(QStringLiteral("the reply beside the archive is too long"));
    QByteArray text = found ? readRange(file, 0, result.textStart) + readRange(file, result.textEnd, size)
                            : readRange(file, 0, size);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        notAnObject(QStringLiteral("reply is not a JSON object"));
    result.reply = document.object();
    co_return result;
}

QCoro::Task<qint64> decodeArchiveText(QString source, qint64 start, qint64 end, QString target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || !in.seek(start))
        throw ServiceError(QStringLiteral("Fișierul nu a putut fi citit: ") + in.errorString());
    QSaveFile out(target);
    const QString name = QFileInfo(target).fileName();
    // Unbuffered, so that a disk with no room fails a write rather than the
    // commit (which would keep the archive cut short).
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ServiceError(writeFailureText(out, name));
    const auto invalid = [] { return ServiceError(QStringLiteral("Arhiva primită nu este în Base64 valid.")); };

    qint64 left = end - start;
    qint64 written = 0;
    QByteArray pending;
    bool escaped = false;
    while (left > 0) {
        QByteArray piece = in.read(std::min(left, kArchivePieceBytes));
        if (piece.isEmpty())
            throw ServiceError(QStringLiteral("Fișierul nu a putut fi citit: ") + in.errorString());
        left -= piece.size();
        // JSON's "\/" is "/"; an escape cut by the piece's end waits for the
        // next piece. Any other backslash stays and fails the decoding.
        if (escaped)
            piece.prepend('\\');
        escaped = piece.endsWith('\\') && left > 0;
        if (escaped)
            piece.chop(1);
        piece.replace("\\/", "/");
        pending += piece;
        // Whole groups of four now, the rest with the next piece; padding
        // only at the very end.
        const qsizetype whole = left > 0 ? pending.size() / 4 * 4 : pending.size();
        const QByteArray group = pending.left(whole);
        const qsizetype padding = group.indexOf('=');
        if (padding >= 0
            && (left > 0 || group.size() - padding > 2
                || std::count(group.cbegin() + padding, group.cend(), '=') != group.size() - padding))
            throw invalid();
        const auto decoded = QByteArray::fromBase64Encoding(group, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw invalid();
        if (!writeWhole(out, *decoded))
            throw ServiceError(writeFailureText(out, name));
        written += (*decoded).size();
        pending.remove(0, whole);
        co_await QCoro::sleepFor(kBreath);
    }
    if (!pending.isEmpty())
        throw invalid();
    if (!out.commit())
        throw ServiceError(QStringLiteral("Fișierul nu a putut fi scris: ") + name);
    co_return written;
}

} // namespace zentrix
