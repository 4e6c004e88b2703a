#include "services/documents/report_file_name.h"

#include "core/safe_file_name.h"

namespace zentrix {

namespace {

bool kept(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'
        || u == u'-';
}

} // namespace

QString reportFileName(const QString &base, const QDateTime &when)
{
    return reportFileName(base, when, QStringLiteral(".pdf"));
}

QString reportFileName(const QString &base, const QDateTime &when, const QString &extension)
{
    QString safe;
    bool inRun = false;
    for (const QChar c : base) {
        if (kept(c)) {
            safe.append(c);
            inRun = false;
        } else if (!inRun) {
            safe.append(QLatin1Char('_'));
            inRun = true;
        }
    }
    const QString suffix = QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + extension;
    // The name fits the file system with room for a partial file's ".part"
    // (the kept characters are one byte each).
    const qsizetype room = kMaxFileNameBytes - suffix.size() - 6;
    if (safe.size() > room)
        safe.truncate(qMax<qsizetype>(room, 1));
    return safe + suffix;
}

} // namespace zentrix
