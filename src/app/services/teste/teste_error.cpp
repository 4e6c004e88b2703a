#include "services/teste/teste_error.h"

namespace zentrix::teste {

QString TesteError::text() const
{
    return kExceptionPrefix + message();
}

QString withoutExceptionPrefix(QString text)
{
    const qsizetype at = text.indexOf(kExceptionPrefix);
    if (at >= 0)
        text.remove(at, kExceptionPrefix.size());
    return text;
}

} // namespace zentrix::teste
