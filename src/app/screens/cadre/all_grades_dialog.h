#pragma once

#include "models/student.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

namespace zentrix::cadre {

class CadreApiService;

// The server's whole-grade-book text made readable: "<br><br>" becomes an
// empty line, "<br>" a line break, "&nbsp;" a space; then trimmed.
QString cleanNotare(const QString &notare);

// A modal "please wait" box that the user cannot dismiss.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    explicit BusyDialog(QWidget *parent);
    void reject() override {}
    void finish() { done(QDialog::Accepted); }
};

// How the whole grade book is presented: from the class list or from the
// pupil's own page.
enum class AllGradesStyle { ClassView, PupilView };

// Loads a pupil's whole grade book behind a busy box and shows it in a
// read-only dialog (objectName "allGradesDialog") over page. A failure shows
// "Eroare: " and the error's text in a snack bar. Nothing is shown once the
// page has closed.
QCoro::Task<> showAllGrades(QPointer<QWidget> page, std::shared_ptr<CadreApiService> service, Student student,
                            AllGradesStyle style);

} // namespace zentrix::cadre
