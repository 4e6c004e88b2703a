#pragma once

#include "models/fm/fm_template.h"
#include "widgets/forms/form_dialog.h"

#include <QHash>
#include <QPoint>
#include <QRect>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrix::fm {

// Creates or changes one subject template: its name, its level (primary,
// lower or upper secondary) and its subjects, one a row, in order (rows
// are dragged to reorder, or moved with Alt+Up and Alt+Down; each row has
// its own delete button, and Alt+Delete removes the current one). A template
// with an id opens in edit mode ("Actualizează"); none, or the id-0 copy
// a duplicate makes, creates a new one ("Creează template"). Blank rows
// are left out and the rest numbered 1, 2, 3 … in the order shown.
// Accepted when the server saved the template; its refusal shows in the
// dialog's error box.
class TemplateEditorDialog : public FormDialog {
    Q_OBJECT
public:
    TemplateEditorDialog(AppContext &context, std::optional<TemplateDiscipline> tpl, QWidget *parent);

    bool isEdit() const { return m_tpl && m_tpl->idTemplate > 0; }
    NivelFM nivel() const { return m_nivel; }
    void setNivel(NivelFM nivel);
    // The subject rows' texts as shown (blank rows included).
    QStringList rows() const;
    void addRow();
    void setRowText(int row, const QString &text);
    // Moves a row as a drop does: a target below the row counts the moved
    // row, so it is first decreased by one.
    void moveRow(int from, int to);
    // Does nothing while only one row exists.
    void removeRow(int row);
    // Whether the rows' delete buttons work (more than one row).
    bool canRemoveRows() const;
    // Where the delete button of row is drawn, in the row list's viewport;
    // the row whose button lies at pos (viewport coordinates), or -1.
    QRect deleteButtonRect(int row) const;
    int deleteButtonAt(const QPoint &pos) const;
    QString errorText() const;
    // What save sends.
    TemplateDiscipline sablon() const;

protected:
    void showFailure(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString check();
    // Writes what an open subject field holds into its row.
    void takeOpenFields();
    void rowsChanged();
    // The row the keys act on: the one whose field has the keyboard, else
    // the current (which is also the selected) row.
    int keyboardRow() const;

    std::optional<TemplateDiscipline> m_tpl;
    NivelFM m_nivel = NivelFM::lic;
    QLineEdit *m_name = nullptr;
    QHash<NivelFM, QPushButton *> m_levels;
    QLabel *m_count = nullptr;
    QListWidget *m_rows = nullptr;
    QWidget *m_errorBox = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace zentrix::fm
