#pragma once

#include "core/http_client.h"

#include <QString>

#include <optional>

namespace zentrix {

// Whom a request speaks for: the county code, the teacher's CNP and the
// bearer token, each sent only when held (an empty value is still sent).
struct RequestIdentity {
    std::optional<QString> judet;
    std::optional<QString> cnp;
    std::optional<QString> token;
};

// The identity headers, in this order: X-Judet, X-Cnp, Authorization
// ("Bearer " followed by the token).
HeaderList identityHeaders(const RequestIdentity &identity);

// The headers of a per-call client to a script beside the back ends' main
// scripts: Content-Type JSON, then the identity headers.
HeaderList scriptHeaders(const RequestIdentity &identity);

} // namespace zentrix
