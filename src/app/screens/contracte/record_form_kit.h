#pragma once

#include "models/contracte/contracte_records.h"
#include "models/contracte/record_labels.h"
#include "services/contracte/module_service_base.h"
#include "services/contracte/contracte_service.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/field_date.h"

#include <QColor>
#include <QIcon>
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QAction;
class QComboBox;
class QCompleter;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QToolButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class FormHold;
class PageBar;
class PageWork;
class SnackBar;
} // namespace zentrix

// The pieces the record forms of the contracts module share (contracts,
// letters, handover reports): the page with its bar, loading state, form
// column and save sequence; the type-ahead pickers; the choice lists;
// reading and writing the numbers typed in the forms. Their dates are the
// program's date field (widgets/forms/date_box.h).
namespace zentrix::contracte {

// --- numbers and dates ------------------------------------------------------------------

// A number as the forms show it: 1500 as "1500.0", 150.75 as "150.75";
// empty when there is none.
QString formDecimalText(std::optional<double> value);
QString formWholeText(std::optional<int> value);

// A number typed in a form: none when the field is empty; readable false
// when the text is not a number. A decimal comma is read as a point.
struct FormDecimal {
    std::optional<double> value;
    bool readable = true;
};
FormDecimal readFormDecimal(const QString &text);
// A whole number (base 10); "21.5" and "21,5" are not readable.
struct FormWhole {
    std::optional<int> value;
    bool readable = true;
};
FormWhole readFormWhole(const QString &text);

// A server date ("yyyy-MM-dd", with or without a time); none when missing
// or unreadable.
std::optional<QDate> readFormDate(const std::optional<QString> &text);
QString formDateWire(const QDate &date);

// The record whose id is id in list; null when none is.
template <typename T>
const T *recordById(const QList<T> &list, std::optional<int> id)
{
    if (!id)
        return nullptr;
    for (const T &item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

// The shown text of a client: its name, then " (cif)" when it has one.
QString clientShownText(const Client &client);
// "#12": a chosen record of a list that could not be loaded.
QString formIdText(int id);

// The lists a record form loads, requested together: clients, categories
// and, for the handover report, contracts. A list whose read was refused
// (or could not reach the server) is empty and holds the failure's text.
template <typename T>
struct FormList {
    QList<T> items;
    QString failure;

    bool failed() const { return !failure.isEmpty(); }
};
struct FormLists {
    FormList<Client> clienti;
    FormList<CategorieContract> categorii;
    FormList<Contract> contracte;
};
QCoro::Task<FormLists> loadFormLists(std::shared_ptr<ContracteService> service, bool withContracte);

// --- suggestions and the type-ahead picker ----------------------------------------------

// One row of a picker's suggestions: key is the caller's (an index into its
// list), shown the text the field takes when it is chosen, title and
// subtitle the row's two lines (no second line when subtitle is empty).
struct FormSuggestion {
    int key = -1;
    QString shown;
    QString title;
    QString subtitle;
    // A round badge with this glyph before the lines; none when empty.
    QString avatar;
};

// The clients whose name or CIF (and, with byLocality, locality) holds
// query, in any case; all of them for an empty query. Rows show the name
// and, with details, the CIF, locality and county joined by " • ".
QList<FormSuggestion> clientSuggestions(const QList<Client> &clients, const QString &query, bool byLocality,
                                        bool details);
// The categories whose tip or obiect holds query, in any case.
QList<FormSuggestion> categorieSuggestions(const QList<CategorieContract> &categorii, const QString &query,
                                           bool details);

// A text field with a list of suggestions under it (a model/view popup
// with painted two-line rows, above the field where the window has no room
// under it): typing, or Down, shows the rows that match; Down in a field
// that shows a choice shows every row, the chosen one current and scrolled
// into view. Enter or a click chooses one. Typing after a choice tells the owner
// (edited), so a choice never stays under another name. An optional clear
// button at the end empties the field and drops the choice.
class TypeAheadField : public QWidget {
    Q_OBJECT
public:
    TypeAheadField(const QString &objectName, const QString &placeholder, const QString &glyph, bool clearable,
                   QWidget *parent = nullptr);
    ~TypeAheadField() override;

    QLineEdit *edit() const { return m_edit; }
    void setSource(std::function<QList<FormSuggestion>(const QString &)> source);
    // Shows text as the field's value; chosen says whether a record stands
    // behind it (the clear button shows only then).
    void showChoice(const QString &text, bool chosen);
    bool hasChoice() const { return m_chosen; }

    // Fills the suggestions for the current text and shows them.
    void openSuggestions();
    QAbstractItemView *popup() const;
    // The suggestions last filled: their first lines.
    QStringList suggestionTitles() const;
    // Chooses the suggestion at row, as a click on it would.
    void chooseRow(int row);
    QAction *clearAction() const { return m_clear; }

Q_SIGNALS:
    void picked(int key);
    void edited();
    void cleared();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QString &query);
    void updateClear();
    void choose(const QModelIndex &index);
    // Whether the keyboard, now at now, left the field and its list for
    // another widget.
    bool focusLeft(const QWidget *now) const;
    // Closes the list once the keyboard went elsewhere.
    void closeSuggestions();
    // A press outside the open list: closes it and hands the press to the
    // widget of the field's window under it.
    void passPressOn(const QMouseEvent *press);
    // Follows where the focus goes inside the field's window, active or not.
    void watchWindowFocus();

    QLineEdit *m_edit;
    QCompleter *m_completer;
    QStandardItemModel *m_model;
    QAction *m_clear = nullptr;
    std::function<QList<FormSuggestion>(const QString &)> m_source;
    bool m_chosen = false;
    // showChoice is writing the field: no edit of the user's.
    bool m_showing = false;
    QPointer<QWindow> m_watchedWindow;
};

// Shows in field the record of list whose id is id (its shown text); when
// the list could not be loaded the id is kept and shown as "#id"; when the
// list was read and holds no such record the choice is dropped. Answers the
// id kept.
template <typename T>
std::optional<int> restoreFormChoice(TypeAheadField *field, const QList<T> &list, bool listFailed,
                                     std::optional<int> id, const std::function<QString(const T &)> &shown)
{
    if (!id)
        return std::nullopt;
    if (const T *record = recordById(list, id)) {
        field->showChoice(shown(*record), true);
        return id;
    }
    if (listFailed) {
        field->showChoice(formIdText(*id), true);
        return id;
    }
    return std::nullopt;
}

// --- choice lists -------------------------------------------------------------------------

// A choice list of (label, value) items in order; value may be an invalid
// QVariant for "none".
QComboBox *formChoice(const QString &objectName, const QList<QPair<QString, QVariant>> &items,
                      QWidget *parent = nullptr);
// Selects value; a value the list does not hold is added at its end
// (shown as label, or as the value's text) so nothing read is lost.
void selectFormChoice(QComboBox *box, const QVariant &value, const QString &label = {});

// --- the page -----------------------------------------------------------------------------

// A full page that creates or edits one record: an indigo bar with the
// title (and, when editing, "Salvează"), a progress indicator while the
// lists load, then a scrolling form and its bottom save button. Saving
// runs the checks (messages under the fields), sends the record in one
// write, and on success shows the success text, emits saved() and closes
// the page; a refusal keeps everything typed and shows the server's text in
// red. Both save controls are disabled while the write runs.
class RecordFormPage : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString title;
        QString saveText;
        // Said before a refusal that comes once the page was left.
        QString notSaved = {};
        // The records written: once the server took the save, a list of
        // them that shows reads again, even when this page was left first.
        std::optional<RecordKind> kind = {};
    };

    RecordFormPage(AppContext &context, const Texts &texts, bool editing, QWidget *parent);
    ~RecordFormPage() override;

    bool isEditing() const { return m_editing; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    QPushButton *saveButton() const { return m_save; }
    // The bar's "Salvează" (editing only; null for a new record).
    QToolButton *barSaveButton() const { return m_barSave; }
    PageBar *bar() const { return m_bar; }

    // The message shown under a field; empty when none.
    QString noteOf(QWidget *field) const;

    void save();

Q_SIGNALS:
    // The server accepted the record.
    void saved();

protected:
    // The text of a refused save that brings no message.
    static inline const QString kEroare = QStringLiteral("Eroare");

    // The page's checks: they set the notes under the fields and answer
    // whether the record can be sent.
    virtual bool check() = 0;
    // The write of the record as the form holds it.
    virtual QCoro::Task<Saved> submit() = 0;
    virtual QString successText() const = 0;
    // Takes the loaded lists and fills the form from the record.
    virtual void applyLists(const FormLists &lists) = 0;

    AppContext &context() const { return m_context; }
    PageWork *work() const { return m_work; }
    QVBoxLayout *column() const { return m_column; }
    QWidget *formParent() const;

    // Loads the lists together (with the contracts when asked), hands them
    // to applyLists and shows the form. A load that throws shows "Eroare
    // încărcare date: …" and the form with every list marked failed.
    void loadLists(bool withContracte);
    QLabel *addHeading(const QString &text, QVBoxLayout *into = nullptr);
    // The caption above field and a red note under it (hidden while empty).
    QWidget *captioned(const QString &caption, QWidget *field, QWidget *parent = nullptr);
    // Widgets side by side, 12 apart; stretch per widget (0: its own width).
    QWidget *row(const QList<QPair<QWidget *, int>> &items, QWidget *parent = nullptr);
    // The message under field, also read with the field; empty hides it.
    void setNote(QWidget *field, const QString &text);
    void clearNotes();
    // A text field with its object name (and the "Obligatoriu" rule when
    // required is checked by the page).
    QLineEdit *lineField(const QString &objectName, QWidget *parent = nullptr);
    QPlainTextEdit *textArea(const QString &objectName, int lines, QWidget *parent = nullptr);
    // The note for an empty required text ("Obligatoriu"); answers whether
    // it passed.
    bool requireText(QLineEdit *field);
    // A decimal / whole field's note when unreadable; answers whether it
    // passed.
    bool requireDecimal(QLineEdit *field);
    bool requireWhole(QLineEdit *field);
    // Makes field choose into *target: a picked row sets it to idOf(key),
    // typing over the choice or clearing it drops it; changed runs after
    // each change.
    void bindPicker(TypeAheadField *field, std::function<QList<FormSuggestion>(const QString &)> source,
                    std::function<std::optional<int>(int)> idOf, std::optional<int> *target,
                    std::function<void()> changed = {});
    // The save button's row (top gap given), at the form's end.
    void addSaveButton(int gapAbove);

private:
    void setSaving(bool saving);
    void showForm();
    // Gives the keyboard to the first field a check marked, scrolled into
    // sight.
    void focusFirstMarked();
    // The next turn of the save button's progress circle.
    // Makes the field's accessible node carry error in its description.
    static void showErrorOn(QWidget *field, const QString &error);

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    QWidget *m_form;
    QVBoxLayout *m_column;
    QPushButton *m_save;
    // The form, held while it is saved.
    FormHold *m_hold = nullptr;
    QToolButton *m_barSave = nullptr;
    QString m_saveText;
    QString m_notSaved;
    std::optional<RecordKind> m_kind;
    QList<QPair<QWidget *, QLabel *>> m_notes;
    // Where the checks' message shows, and the one shown.
    QVBoxLayout *m_messages = nullptr;
    QPointer<SnackBar> m_checkMessage;
    bool m_editing;
    bool m_loading = true;
    bool m_saving = false;
};

// A tinted block of a form (a labour contract's details): a heading with
// its icon and a grey note, then rows added to its layout.
QFrame *formSection(const QString &objectName, const QString &glyph, const QString &heading, const QString &note,
                    const QColor &fill, const QColor &border, const QColor &ink, QVBoxLayout *&layout,
                    QWidget *parent);

} // namespace zentrix::contracte
