#pragma once

#include "services/secretariat/pdf_secretariat_adeverinta_service.h"
#include "services/secretariat/pdf_secretariat_situatie_service.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/form_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace zentrix::secretariat {

// A date that may be left empty: the program's date field ("dd.MM.yyyy",
// "gol" while empty, today at first; its calendar from 1 January 2000 to a
// year from today) and a button "Șterge data" that empties it.
class OptionalDateField : public QWidget {
    Q_OBJECT
public:
    explicit OptionalDateField(QWidget *parent = nullptr);
    std::optional<QDate> date() const;
    void setDate(std::optional<QDate> date);
    DateBox *edit() const { return m_edit; }
    QToolButton *clearButton() const { return m_clear; }

private:
    DateBox *m_edit;
    QToolButton *m_clear;
};

// What was typed into a document's dialog, as typed: what the next
// opening starts with after the document was refused.
struct DocumentDraft {
    QString number;
    std::optional<QDate> date;
    QString purpose;
    QString attendance;
    bool includeAttendance = true;
    QString remarks;
};

// The number and date row both dialogs start with. Its confirm button is
// filled with the dialog's accent and carries a document icon.
class DocumentDialog : public FormDialog {
    Q_OBJECT
public:
    DocumentDialog(const Options &options, const QString &pupilName, const QString &numberHint, QWidget *parent);
    // The number as typed, when it reads as a whole number.
    std::optional<int> number() const;
    // What the fields hold; restore() puts it back into them.
    virtual DocumentDraft draft() const;
    virtual void restore(const DocumentDraft &draft);
    QLineEdit *numberField() const { return m_number; }
    OptionalDateField *dateField() const { return m_date; }

private:
    QLineEdit *m_number;
    OptionalDateField *m_date;
};

// "Adeverință elev": number, date, purpose and the attendance sentence.
class AdeverintaDialog : public DocumentDialog {
    Q_OBJECT
public:
    AdeverintaDialog(const QString &pupilName, QWidget *parent);
    AdeverintaInputs inputs() const;
    DocumentDraft draft() const override;
    void restore(const DocumentDraft &draft) override;
    QPlainTextEdit *purposeField() const { return m_purpose; }
    QCheckBox *attendanceBox() const { return m_include; }
    QPlainTextEdit *attendanceField() const { return m_attendance; }

private:
    QPlainTextEdit *m_purpose;
    QCheckBox *m_include;
    QLabel *m_includeHint;
    QWidget *m_attendanceBlock;
    QPlainTextEdit *m_attendance;
};

// "Situație școlară": number, date and remarks.
class SituatieDialog : public DocumentDialog {
    Q_OBJECT
public:
    SituatieDialog(const QString &pupilName, QWidget *parent);
    SituatieInputs inputs() const;
    DocumentDraft draft() const override;
    void restore(const DocumentDraft &draft) override;
    QPlainTextEdit *remarksField() const { return m_remarks; }

private:
    QPlainTextEdit *m_remarks;
};

} // namespace zentrix::secretariat
