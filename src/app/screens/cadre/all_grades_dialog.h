#pragma once

#include "models/cadre/student.h"

#include <QString>

namespace zentrix {
class PageWork;
}

namespace zentrix::cadre {

// The server's whole-grade-book text made readable: "<br><br>" becomes an
// empty line, "<br>" a line break, "&nbsp;" a space; then trimmed.
QString cleanNotare(const QString &notare);

// How the whole grade book is presented: from the class list or from the
// pupil's own page.
enum class AllGradesStyle { ClassView, ElevView };

// Loads a pupil's whole grade book through the page's runner behind a busy
// box and shows it in a read-only dialog (objectName "allGradesDialog")
// over the page. A failure shows "Eroare: " and the error's text in a snack
// bar. Nothing is shown once the page has closed.
void showAllGrades(PageWork &work, const Student &student, AllGradesStyle style);

} // namespace zentrix::cadre
