#include "services/documents/pdf/pdf_element.h"

namespace zentrix::pdf {

Split Element::split(qreal width, qreal height, bool mustPlace) const
{
    if (mustPlace || measure(width).height() <= height)
        return {self(), nullptr};
    return {nullptr, self()};
}

} // namespace zentrix::pdf
