#include "core/preferences.h"

namespace zentrix {

QString Preferences::text(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool Preferences::flag(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return fallback;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fallback;
}

bool Preferences::firstFailureNotice()
{
    if (!m_writeFailed || m_failureNoticed)
        return false;
    m_failureNoticed = true;
    return true;
}

bool Preferences::noteWrite(bool ok)
{
    if (!ok)
        m_writeFailed = true;
    return ok;
}

} // namespace zentrix
