#include "core/exception_form.h"

#include "core/envelope.h"

namespace zentrix {

void raiseMessage(const QJsonObject &reply, const QString &fallback)
{
    throw MessageError(envelope::messageOr(reply, fallback));
}

void raiseMessageUnlessOk(const QJsonObject &reply, const QString &fallback)
{
    if (!envelope::isOk(reply))
        raiseMessage(reply, fallback);
}

void raiseMessageIfRefused(const QJsonObject &reply, const QString &fallback)
{
    if (envelope::isRefused(reply))
        raiseMessage(reply, fallback);
}

} // namespace zentrix
