#pragma once

#include "core/exception_form.h"

namespace zentrix::teste {

// A failure the questionnaire and satisfaction clients raise from a server
// message (or a fixed text of their own). Its text carries the generic
// "Exception: " prefix; the screens that leave it out remove it with
// withoutExceptionPrefix.
class TesteError : public MessageError {
public:
    using MessageError::MessageError;
};

using zentrix::failingWithoutExceptionPrefix;
using zentrix::kExceptionPrefix;
using zentrix::withoutExceptionPrefix;

} // namespace zentrix::teste
