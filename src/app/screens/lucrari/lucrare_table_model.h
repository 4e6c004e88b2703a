#pragma once

#include "models/lucrari/lucrare.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace zentrix::lucrari {

// The grid of one work: one row per work row, one column per structure
// column. Each cell holds the text the school sees and edits (the row
// record keeps the value of a list column and every key of no column);
// a typed cell's check runs on that text whenever it is asked for.
class LucrareTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        // The check's message for the cell's text; invalid when it passes.
        ErrorRole = Qt::UserRole + 1,
        // EditorColoana of the column, as an int.
        EditorRole,
        // TipColoana of the column, as an int.
        TipRole,
        // What a list cell shows: its trimmed value when it is one of the
        // options, else empty (the hint "..." is drawn).
        ShownRole,
    };

    explicit LucrareTableModel(QObject *parent = nullptr);

    // Replaces everything with a loaded work.
    void setDate(LucrareDate date);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Held while the rows are being saved to leave: the cells look and read
    // as they do, but take no edit (setData refuses, no editor opens).
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    // Whether a cell may be edited now: not read-only and not held.
    bool acceptsEdits() const { return !m_readOnly && !m_held; }
    // Grows with every change of the rows (an edit, a row added or
    // removed, a new work): two equal readings saw the same rows.
    quint64 revision() const { return m_revision; }

    const QList<Coloana> &coloane() const { return m_rows.coloane; }
    const Coloana &coloana(int column) const { return m_rows.coloane.at(column); }
    // The options of a list column (none when its list was not loaded).
    QStringList optiuni(int column) const;
    // The text of a cell (empty outside the grid).
    QString text(int row, int column) const;

    // The rows as they are now, shared until either side changes them.
    const RanduriLucrare &randuri() const { return m_rows; }
    const TexteRanduri &texte() const { return m_rows.texte; }

    // Appends a row whose every column holds ""; answers its index.
    int adaugaRand();
    void stergeRand(int row);

    // The lines of save-all's check: "Rândul n, "header": message", in row
    // then column order.
    QStringList erori() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A cell's text is about to change by the user (setData): the rows
    // still hold the text before it.
    void aboutToEdit(int row, int column);
    // A cell's text changed by the user (setData).
    void edited(int row, int column);

private:
    RanduriLucrare m_rows;
    QHash<int, QStringList> m_liste;
    // Each column's type and editor, read once from its type text.
    QList<TipColoana> m_tipuri;
    QList<EditorColoana> m_editoare;
    bool m_readOnly = false;
    bool m_held = false;
    quint64 m_revision = 0;
};

} // namespace zentrix::lucrari
