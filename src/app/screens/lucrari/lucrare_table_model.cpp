#include "screens/lucrari/lucrare_table_model.h"


namespace zentrix::lucrari {

namespace {

QString lucrareTypeMark(TipColoana tip)
{
    switch (tip) {
    case TipColoana::numeric:
        return QStringLiteral("#");
    case TipColoana::cnp:
        return QStringLiteral("CNP");
    case TipColoana::contBancar:
        return QStringLiteral("IBAN");
    default:
        return {};
    }
}

} // namespace

LucrareTableModel::LucrareTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void LucrareTableModel::setDate(LucrareDate date)
{
    ++m_revision;
    beginResetModel();
    m_liste = std::move(date.liste);
    // A row becomes texts when first painted or read: opening a large work
    // converts only what shows.
    m_rows = RanduriLucrare::dinLucrare(std::move(date));
    m_tipuri.clear();
    m_editoare.clear();
    m_tipuri.reserve(m_rows.coloane.size());
    m_editoare.reserve(m_rows.coloane.size());
    for (const Coloana &c : std::as_const(m_rows.coloane)) {
        m_tipuri.append(c.tip());
        m_editoare.append(c.editor());
    }
    endResetModel();
}

void LucrareTableModel::setReadOnly(bool readOnly)
{
    beginResetModel();
    m_readOnly = readOnly;
    endResetModel();
}

void LucrareTableModel::setHeld(bool held)
{
    m_held = held;
}

QStringList LucrareTableModel::optiuni(int column) const
{
    if (column < 0 || column >= m_rows.coloane.size())
        return {};
    return m_liste.value(m_rows.coloane.at(column).listaId);
}

QString LucrareTableModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.texte.size())
        return {};
    return m_rows.texte.at(row).value(column);
}

int LucrareTableModel::adaugaRand()
{
    const int row = m_rows.count();
    ++m_revision;
    beginInsertRows({}, row, row);
    m_rows.adaugaRandGol();
    endInsertRows();
    return row;
}

void LucrareTableModel::stergeRand(int row)
{
    if (row < 0 || row >= m_rows.count())
        return;
    ++m_revision;
    beginRemoveRows({}, row, row);
    m_rows.stergeRand(row);
    endRemoveRows();
}

QStringList LucrareTableModel::erori() const
{
    return eroriRanduri(m_rows);
}

int LucrareTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.texte.size());
}

int LucrareTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.coloane.size());
}

QVariant LucrareTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.texte.size() || index.column() >= m_rows.coloane.size())
        return {};
    const Coloana &col = m_rows.coloane.at(index.column());
    const TipColoana tip = m_tipuri.at(index.column());
    const EditorColoana editor = m_editoare.at(index.column());
    const QString &value = m_rows.texte.at(index.row()).at(index.column());
    const auto shown = [&] {
        if (!col.esteLista() || m_readOnly)
            return value;
        const QString trimmed = value.trimmed();
        return !trimmed.isEmpty() && optiuni(index.column()).contains(trimmed) ? trimmed : QString();
    };
    const auto error = [&]() -> std::optional<QString> {
        if (m_readOnly || editor != EditorColoana::text)
            return std::nullopt;
        return valideazaTip(tip, value);
    };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value;
    case ShownRole:
        return shown();
    case ErrorRole:
        if (const std::optional<QString> e = error())
            return *e;
        return {};
    case EditorRole:
        return int(editor);
    case TipRole:
        return int(tip);
    case Qt::ToolTipRole:
        if (const std::optional<QString> e = error())
            return *e;
        return {};
    case Qt::AccessibleTextRole: {
        const QString s = shown();
        return col.header + QStringLiteral(": ") + (s.isEmpty() ? QStringLiteral("necompletat") : s);
    }
    case Qt::AccessibleDescriptionRole: {
        QStringList parts;
        if (const std::optional<QString> e = error())
            parts << QStringLiteral("Eroare: ") + *e;
        if (!m_readOnly) {
            if (editor == EditorColoana::lista)
                parts << QStringLiteral("listă de valori");
            else if (editor == EditorColoana::data)
                parts << QStringLiteral("dată ZZ.LL.AAAA");
            else if (const QString mark = lucrareTypeMark(tip); !mark.isEmpty())
                parts << QStringLiteral("tip ") + mark;
        }
        parts << QStringLiteral("rândul ") + QString::number(index.row() + 1);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

bool LucrareTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!acceptsEdits() || role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.texte.size()
        || index.column() >= m_rows.coloane.size())
        return false;
    const QString text = value.toString();
    const int r = index.row();
    const int c = index.column();
    const Coloana &col = m_rows.coloane.at(c);
    if (m_rows.texte.at(r).at(c) == text && !col.esteLista())
        return true;
    Q_EMIT aboutToEdit(r, c);
    ++m_revision;
    m_rows.texte[r][c] = text;
    // A list value is written into the row itself; the other columns'
    // texts replace the row's values whenever the rows are sent.
    if (col.esteLista())
        m_rows.seteazaValoare(r, col, text);
    Q_EMIT dataChanged(index, index);
    Q_EMIT edited(r, c);
    return true;
}

Qt::ItemFlags LucrareTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant LucrareTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_rows.coloane.size() ? QVariant(m_rows.coloane.at(section).header) : QVariant();
    return QString::number(section + 1);
}

} // namespace zentrix::lucrari
