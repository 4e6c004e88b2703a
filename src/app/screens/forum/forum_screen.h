#pragma once

#include "widgets/placeholder_page.h"

namespace zentrix::forum {

// The class forum's topic list; pupil mode hides "Temă nouă", embedded
// mode shows the content without a page frame.
class ForumScreen : public PlaceholderPage {
    Q_OBJECT
public:
    ForumScreen(AppContext &context, bool pupilMode, bool embedded, QWidget *parent = nullptr);

    bool pupilMode() const { return m_pupilMode; }
    bool embedded() const { return m_embedded; }

private:
    bool m_pupilMode;
    bool m_embedded;
};

} // namespace zentrix::forum
