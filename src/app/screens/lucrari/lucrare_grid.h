#pragma once

#include "models/lucrari/lucrare.h"
#include "widgets/forms/form_dialog.h"

#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractButton;
class QHelpEvent;

namespace zentrix::lucrari {

class LucrareTableModel;

// The editor of a typed text cell: a line that keeps only the characters
// its type allows (numeric: "-", digits, "." and ","; CNP: at most 13
// digits; bank account: at most 29 letters, digits and spaces, upper-cased)
// and shows the check's message while the text fails it (a red underline
// and a red mark with the message as tool tip).
class LucrareTextEditor : public QLineEdit {
    Q_OBJECT
public:
    LucrareTextEditor(TipColoana tip, QWidget *parent = nullptr);

    TipColoana tip() const { return m_tip; }
    // The check's message for the current text; empty when it passes.
    QString error() const { return m_error; }
    void recheck();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TipColoana m_tip;
    QString m_error;
};

// The dates of a date cell's picker: a month calendar from 1 January 1900
// to 1 January 2100 (the shared pickDate), with "Anulează" and "Alege".
struct LucrareDates {
    static inline const QDate kFirst{1900, 1, 1};
    static inline const QDate kLast{2100, 1, 1};

    // Where the picker opens for a cell's text: "d.m.y" with three whole
    // numbers gives that date (out-of-range parts roll over: 31.02.2024 is
    // 2 March 2024), anything else today; a date outside the picker's range
    // is brought to its nearer end.
    static QDate initialFor(const QString &text, const QDate &today);
    // dd.MM.yyyy
    static QString textOf(const QDate &date);
};

// Paints every cell of the grid and makes the editors: a typed line for a
// text cell, a drop-down over the value list for a list cell. A date cell
// has no editor: a click opens the picker, a click on its "×" clears it.
// Enter in a valid text cell confirms it and asks for the next cell; Enter
// in an invalid one keeps the editor open and reports the message; the
// arrow keys up and down leave the editor and move the row.
class LucrareCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 34;
    // A value of a blocked work wraps in its column; its row grows to
    // show this many lines at most, the last cut with "…".
    static constexpr int kReadOnlyMostLines = 6;

    explicit LucrareCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // A value cut short with "…" shows whole in a tool tip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where a date cell's clear mark lies in a cell drawn in rect.
    static QRect clearRect(const QRect &rect);
    // Where a cell's value is written, and in which font; the text shown.
    struct ValueText {
        QRect rect;
        QFont font;
        QString text;
    };
    static ValueText valueText(const QStyleOptionViewItem &option, const QModelIndex &index);
    // The lines a value of a blocked work shows in its column, and whether
    // some of it is cut.
    struct WrappedText {
        QStringList lines;
        bool cut = false;
    };
    static WrappedText wrappedText(const ValueText &shown);

Q_SIGNALS:
    // Enter confirmed a valid cell.
    void nextRequested(const QModelIndex &index);
    // Enter on a cell whose text fails its check.
    void invalidEnter(const QModelIndex &index, const QString &message);
    // An arrow key left the editor: the grid moves the row.
    void rowKey(int key);
    // A click on a date cell.
    void dateRequested(const QModelIndex &index);
    // A click on a list cell: its drop-down opens at once.
    void listRequested(const QModelIndex &index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

// The blue heading row: every column's header in white bold, wrapped; as
// tall as the tallest header.
class LucrareColumnHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit LucrareColumnHeader(QWidget *parent = nullptr);
    void fitHeight();

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

// The row numbers at the left: the selected row's in bold blue beside a
// blue bar, the others in grey.
class LucrareRowHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int kWidth = 46;
    explicit LucrareRowHeader(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

// The grid of a work: one table view over the work's model, rows selected
// whole (the selected row is the one the school works in), fixed row
// heights, editors only for the cell being edited.
class LucrareGridView : public QTableView {
    Q_OBJECT
public:
    explicit LucrareGridView(QWidget *parent = nullptr);

    void setGridModel(LucrareTableModel *model);
    LucrareTableModel *gridModel() const { return m_model; }
    LucrareCellDelegate *cellDelegate() const { return m_delegate; }

    // The selected row; -1 when none.
    int selectedRow() const;
    // The column the arrow keys bring the keyboard to in the row they
    // choose: the typed or date cell last tapped (or reached by Enter);
    // -1 when none. Tab and the list cells leave it as it is.
    int selectedColumn() const { return m_selectedColumn; }
    void chooseRow(int row, int column = -1);
    // Whether a typed cell that becomes current opens its editor at once.
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // Holds every cell from edits (the rows are being saved) or gives them
    // back: no editor opens meanwhile and an open one closes (its typing
    // reached its cell already), so no caret or open field shows; the
    // keyboard stays on its cell, and a letter typed changes nothing and
    // moves nothing. Moving through the rows and cells goes on as before.
    void holdEdits(bool held);
    // Arrow keys of the grid: the next or previous row (the first or last
    // one when none is selected); false when there is none.
    bool moveRow(int key);
    // Focus on the first cell of row with a typed or date editor at column
    // or to its right, else from column 0.
    void focusRowColumn(int row, int column);
    // After Enter confirmed a cell: the next typed or date cell of the row,
    // else the first of the next row; past the last row the grid keeps the
    // focus and the selection.
    void moveToNextCell(int row, int column);
    // Opens the date picker for a date cell.
    void pickDate(const QModelIndex &index);
    // Opens a list cell's drop-down.
    void pickFromList(const QModelIndex &index);
    // Gives the keyboard to a cell without choosing its row (Tab, and a cell
    // whose text fails its check taking the focus back); an editor already
    // open on the cell keeps the keyboard.
    void focusCell(const QModelIndex &index);
    // Makes index current and opens its editor: the typed line, the list,
    // or the date picker. As a tap, it makes a typed or date cell's column
    // the selected one.
    void openCell(const QModelIndex &index);
    // The date picker open over a date cell (objectName "lucrareDatePicker",
    // its calendar "lucrareCalendar"), if any.
    FormDialog *openPicker() const { return m_picker; }
    // Whether an editor is open over a cell.
    bool isEditing() const { return state() == EditingState; }
    // Whether a cell whose text fails its check is taking the keyboard back
    // (for 150 ms after it was left): leaving it again then shows nothing.
    bool isRefocusing() const { return m_refocusing; }

Q_SIGNALS:
    // The selection moved to another row (-1: none).
    void selectedRowChanged(int row);
    // A typed cell was left with a text that fails its check.
    void invalidLeft(const QModelIndex &index, const QString &message);
    void invalidEnter(const QModelIndex &index, const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A blocked work's rows about to be shown take the height of their
    // tallest value; each row is measured once, when it first shows (the
    // values are read as they are shown).
    void fitShownRows();
    bool takesFocus(int column) const;
    // A tap on a typed or date cell: its column becomes the selected one.
    void tapped(const QModelIndex &index);
    void editText(const QModelIndex &index);
    // The row becomes the selected one (when the current cell did not move).
    void markSelected(int row);
    // Tab and Shift+Tab: the next or previous cell with an editor, over the
    // rows in reading order; false past the first or last one.
    bool tabTo(bool forward);
    // The first (or last) cell with an editor, over the rows in reading
    // order; invalid when there is none.
    QModelIndex editableCell(bool first) const;

    LucrareTableModel *m_model = nullptr;
    LucrareCellDelegate *m_delegate;
    LucrareColumnHeader *m_columns;
    LucrareRowHeader *m_rows;
    QPointer<FormDialog> m_picker;
    int m_selected = -1;
    int m_selectedColumn = -1;
    bool m_refocusing = false;
    bool m_autoEdit = true;
    // The current cell moves without the selected row following it.
    bool m_keepRow = false;
    QAbstractButton *m_corner = nullptr;
    // The rows fitShownRows measured already.
    QSet<int> m_fitted;
};

} // namespace zentrix::lucrari
