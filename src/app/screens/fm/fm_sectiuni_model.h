#pragma once

#include "models/fm/fm_document.h"
#include "models/fm/fm_nivel.h"

#include <QAbstractTableModel>

#include <algorithm>
#include <optional>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>


// The two editable sections of a record sheet as table models: section a)
// (one row per school year) and section b) (one row per subject with its
// class averages). Every edit replaces the row at once; the last column of
// each is the row's delete button.
namespace zentrix::fm {

// The order a new row takes: one more than the largest order (a missing
// one counts as 0), 1 for an empty list.
template <typename Row>
int nextOrdine(const QList<Row> &rows)
{
    int top = 0;
    for (const Row &row : rows)
        top = std::max(top, row.ordine.value_or(0));
    return top + 1;
}

// What the shared cell delegate asks of a section model.
class SectiuneModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Input { Text, Digits, Decimal };

    using QAbstractTableModel::QAbstractTableModel;

    virtual Input inputOf(int column) const = 0;
    int deleteColumn() const { return columnCount() - 1; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    virtual QStringList titles() const = 0;
    // "Column: value" (or "necompletat") for assistive technology.
    QString cellName(int column, const QString &text) const;
    static std::optional<int> ordineOf(const QString &text);
    static QString ordineText(const std::optional<int> &ordine);
};

// A section's rows, in list order.
template <typename Row>
class SectiuneRowsModel : public SectiuneModel {
public:
    using SectiuneModel::SectiuneModel;

    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<Row> &rows() const { return m_rows; }
    void append(const Row &row)
    {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
        m_rows.append(row);
        endInsertRows();
    }
    void removeRowAt(int row)
    {
        if (row < 0 || row >= m_rows.size())
            return;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

protected:
    // The row of an index, null when there is none.
    Row *rowAt(const QModelIndex &index)
    {
        return index.isValid() && index.row() < m_rows.size() ? &m_rows[index.row()] : nullptr;
    }
    const Row *rowAt(const QModelIndex &index) const
    {
        return index.isValid() && index.row() < m_rows.size() ? &m_rows.at(index.row()) : nullptr;
    }

private:
    QList<Row> m_rows;
};

class Pag1Model : public SectiuneRowsModel<RandPag1> {
public:
    enum Column { Ord, Unitatea, Matricol, AnulForma, AnulScolar, Observatii, Sterge, Count };

    using SectiuneRowsModel<RandPag1>::SectiuneRowsModel;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Input inputOf(int column) const override;

protected:
    QStringList titles() const override;
};

class DisciplineModel : public SectiuneRowsModel<RandDisciplina> {
public:
    explicit DisciplineModel(NivelFM nivel, QObject *parent = nullptr);

    // Column of a class average (the first is 2), of the differences.
    int classColumn(int i) const { return 2 + i; }
    int diferenteColumn() const { return 2 + int(m_keys.size()); }

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Input inputOf(int column) const override;

protected:
    QStringList titles() const override;

private:
    NivelFM m_nivel;
    QStringList m_keys;
};

// The cells of a section table: a line edit for each cell (digits only for
// the order, a decimal number for numeric averages) that hands every
// keystroke to the model; the delete column painted as a button.
class SectiuneDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A section table: model/view with the shared delegate, as tall as its rows
// (the page scrolls), scrolling sideways when narrow. A click, Enter or
// Space on a row's delete button asks for the row's deletion.
class SectiuneTable : public QTableView {
    Q_OBJECT
public:
    SectiuneTable(SectiuneModel *model, const QString &objectName, const QString &accessibleName,
                  QWidget *parent = nullptr);

    SectiuneModel *sectiune() const { return m_model; }

Q_SIGNALS:
    void deleteRequested(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitHeight();

    SectiuneModel *m_model;
};

} // namespace zentrix::fm
