#pragma once

#include "models/an_scolar.h"
#include "widgets/placeholder_page.h"

namespace zentrix::elev {

// One of the pupil's school years: record book, personal data and the
// year's grades and absences.
class AnScolarDetailScreen : public PlaceholderPage {
    Q_OBJECT
public:
    AnScolarDetailScreen(AppContext &context, AnScolar anScolar, QWidget *parent = nullptr);

    const AnScolar &anScolar() const { return m_anScolar; }

private:
    AnScolar m_anScolar;
};

} // namespace zentrix::elev
