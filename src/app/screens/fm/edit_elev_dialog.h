#pragma once

#include "models/fm/fm_elev.h"
#include "widgets/forms/form_dialog.h"

#include <QDate>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zentrix::fm {

// Adds a pupil to the own base ("Adaugă elev manual") or edits one
// ("Editează elev"). The CNP is checked as it is typed and cannot change
// once stored. The birth date is picked from a calendar and travels as
// "dd-MM-yyyy"; a stored date in another form than yyyy-MM-dd is shown as
// stored and sent back unchanged unless another date is picked. Accepted
// when the server saved the pupil.
class EditElevDialog : public FormDialog {
    Q_OBJECT
public:
    EditElevDialog(AppContext &context, std::optional<BazaProprieElev> elev, QWidget *parent);

    bool isEdit() const { return m_elev.has_value(); }
    // What save sends: the fields trimmed ("" when empty), then "id_baza"
    // (edit) or "cnp" as a whole number (new pupil).
    BazaProprieCampuri campuri() const;
    // The birth date the field starts with: yyyy-MM-dd as dd-MM-yyyy, any
    // other stored text as it is, nothing as "".
    static QString dateForField(const std::optional<QString> &stored);
    // Writes a picked date into the field, as the calendar does.
    void pickDate(const QDate &date);
    // The date the calendar starts at: the field's day-month-year, or
    // 1 January 2010.
    QDate calendarStart() const;

private:
    QLineEdit *addLine(const QString &objectName, const QString &label, const QString &text, QGridLayout *grid,
                       int row, int column, int span = 1);
    QString check();
    void openCalendar();

    std::optional<BazaProprieElev> m_elev;
    QLineEdit *m_cnp = nullptr;
    QLabel *m_cnpError = nullptr;
    QLineEdit *m_nume = nullptr;
    QLineEdit *m_initiala = nullptr;
    QLineEdit *m_prenume1 = nullptr;
    QLineEdit *m_prenume2 = nullptr;
    QLineEdit *m_prenume3 = nullptr;
    QLineEdit *m_data = nullptr;
    QToolButton *m_calendar = nullptr;
    QLineEdit *m_loc = nullptr;
    QLineEdit *m_nat = nullptr;
    QLineEdit *m_vol = nullptr;
    QLineEdit *m_nr = nullptr;
    QLineEdit *m_pag = nullptr;
    QLabel *m_numeError = nullptr;
    QLabel *m_prenumeError = nullptr;
};

} // namespace zentrix::fm
