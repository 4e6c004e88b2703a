#include "core/request_headers.h"

namespace zentrix {

HeaderList identityHeaders(const RequestIdentity &identity)
{
    HeaderList headers;
    if (identity.judet)
        headers.append(qMakePair(QByteArrayLiteral("X-Judet"), identity.judet->toUtf8()));
    if (identity.cnp)
        headers.append(qMakePair(QByteArrayLiteral("X-Cnp"), identity.cnp->toUtf8()));
    if (identity.token)
        headers.append(qMakePair(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + identity.token->toUtf8()));
    return headers;
}

HeaderList scriptHeaders(const RequestIdentity &identity)
{
    HeaderList headers;
    headers.append(qMakePair(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")));
    headers.append(identityHeaders(identity));
    return headers;
}

} // namespace zentrix
