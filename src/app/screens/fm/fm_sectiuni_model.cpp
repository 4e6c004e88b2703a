#include "screens/fm/fm_sectiuni_model.h"

#include "widgets/accessible_marks.h"
#include "widgets/item_press.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace zentrix::fm {

namespace {

constexpr int kRowHeight = 36;

QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

Qt::ItemFlags SectiuneModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == deleteColumn())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant SectiuneModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return titles().value(section);
}

std::optional<int> SectiuneModel::ordineOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString SectiuneModel::cellName(int column, const QString &text) const
{
    return titles().value(column) + QStringLiteral(": ") + (text.isEmpty() ? QStringLiteral("necompletat") : text);
}

QString SectiuneModel::ordineText(const std::optional<int> &ordine)
{
    return ordine ? QString::number(*ordine) : QString();
}

int Pag1Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QStringList Pag1Model::titles() const
{
    return {QStringLiteral("Ord."),        QStringLiteral("Unitatea de învățământ"),
            QStringLiteral("Nr. matricol"), QStringLiteral("Anul și forma de învățământ"),
            QStringLiteral("Anul școlar"), QStringLiteral("Observații"),
            QString()};
}

SectiuneModel::Input Pag1Model::inputOf(int column) const
{
    return column == Ord ? Input::Digits : Input::Text;
}

QVariant Pag1Model::data(const QModelIndex &index, int role) const
{
    const RandPag1 *row = rowAt(index);
    if (!row)
        return {};
    const RandPag1 &r = *row;
    if ((role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) && index.column() == Sterge)
        return QStringLiteral("Șterge rând");
    if (role == Qt::AccessibleTextRole)
        return cellName(index.column(), data(index, Qt::DisplayRole).toString());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Ord:
        return ordineText(r.ordine);
    case Unitatea:
        return textOf(r.unitatea);
    case Matricol:
        return textOf(r.matricol);
    case AnulForma:
        return textOf(r.anulForma);
    case AnulScolar:
        return textOf(r.anulScolar);
    case Observatii:
        return textOf(r.observatii);
    default:
        return {};
    }
}

bool Pag1Model::setData(const QModelIndex &index, const QVariant &value, int role)
{
    RandPag1 *row = rowAt(index);
    if (!row || role != Qt::EditRole)
        return false;
    RandPag1 &r = *row;
    const QString text = value.toString();
    switch (index.column()) {
    case Ord:
        r.ordine = ordineOf(text);
        break;
    case Unitatea:
        r.unitatea = text;
        break;
    case Matricol:
        r.matricol = text;
        break;
    case AnulForma:
        r.anulForma = text;
        break;
    case AnulScolar:
        r.anulScolar = text;
        break;
    case Observatii:
        r.observatii = text;
        break;
    default:
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

DisciplineModel::DisciplineModel(NivelFM nivel, QObject *parent)
    : SectiuneRowsModel<RandDisciplina>(parent), m_nivel(nivel), m_keys(coloaneMediiBD(nivel))
{
}

int DisciplineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size()) + 4;
}

QStringList DisciplineModel::titles() const
{
    QStringList t{QStringLiteral("Ord."), QStringLiteral("Disciplina")};
    t << coloaneClase(m_nivel);
    t << QStringLiteral("Diferențe") << QString();
    return t;
}

SectiuneModel::Input DisciplineModel::inputOf(int column) const
{
    if (column == 0)
        return Input::Digits;
    if (column >= 2 && column < diferenteColumn() && eColoanaNumerica(m_nivel, m_keys.at(column - 2))
        && (m_nivel == NivelFM::gim || m_nivel == NivelFM::lic))
        return Input::Decimal;
    return Input::Text;
}

QVariant DisciplineModel::data(const QModelIndex &index, int role) const
{
    const RandDisciplina *row = rowAt(index);
    if (!row)
        return {};
    const RandDisciplina &r = *row;
    const int column = index.column();
    if ((role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) && column == deleteColumn())
        return QStringLiteral("Șterge rând");
    if (role == Qt::AccessibleTextRole)
        return cellName(column, data(index, Qt::DisplayRole).toString());
    if (role == Qt::TextAlignmentRole && column >= 2 && column < diferenteColumn())
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (column == 0)
        return ordineText(r.ordine);
    if (column == 1)
        return textOf(r.disciplina);
    if (column < diferenteColumn())
        return textOf(r.media(m_keys.at(column - 2)));
    if (column == diferenteColumn())
        return textOf(r.diferente);
    return {};
}

bool DisciplineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    RandDisciplina *row = rowAt(index);
    if (!row || role != Qt::EditRole)
        return false;
    RandDisciplina &r = *row;
    const QString text = value.toString();
    const int column = index.column();
    if (column == 0)
        r.ordine = ordineOf(text);
    else if (column == 1)
        r.disciplina = text;
    else if (column < diferenteColumn())
        r.setMedia(m_keys.at(column - 2), text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    else if (column == diferenteColumn())
        r.diferente = text;
    else
        return false;
    Q_EMIT dataChanged(index, index);
    return true;
}

QWidget *SectiuneDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SectiuneModel *>(index.model());
    if (!model || index.column() == model->deleteColumn())
        return nullptr;
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Named by its column and its row: a section's rows are often alike.
    editor->setAccessibleName(
        cellEditorName(model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(), index.row()));
    switch (model->inputOf(index.column())) {
    case SectiuneModel::Input::Digits:
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
        editor->setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case SectiuneModel::Input::Decimal:
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), editor));
        editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        editor->setAlignment(Qt::AlignCenter);
        break;
    case SectiuneModel::Input::Text:
        break;
    }
    // Every keystroke reaches the row at once.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        Q_EMIT const_cast<SectiuneDelegate *>(this)->commitData(editor);
    });
    return editor;
}

void SectiuneDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SectiuneModel *>(index.model());
    if (model && index.column() == model->deleteColumn()) {
        const bool enabled = option.state.testFlag(QStyle::State_Enabled);
        card::paintGlyph(painter, option.rect, glyphs::kDelete, enabled ? AppTheme::error : AppTheme::textFaint, 18);
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->save();
            painter->setPen(QPen(AppTheme::primary, 2));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

SectiuneTable::SectiuneTable(SectiuneModel *model, const QString &objectName, const QString &accessibleName,
                             QWidget *parent)
    : QTableView(parent), m_model(model)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setModel(model);
    setItemDelegate(new SectiuneDelegate(this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(40);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setAccessibleName(QStringLiteral("Coloane: ") + accessibleName);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == m_model->deleteColumn())
            Q_EMIT deleteRequested(index.row());
    });
    // The delete cell's accessible actions delete the row, as a click does,
    // and say so.
    const auto isDelete = [this](const QModelIndex &index) { return index.column() == m_model->deleteColumn(); };
    const auto remove = [this](const QModelIndex &index) { Q_EMIT deleteRequested(index.row()); };
    pressOnAccessibleToggle(this, isDelete, remove);
    nameRowPress(this, QStringLiteral("Șterge rândul"), isDelete, remove);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &SectiuneTable::fitHeight);
    connect(model, &QAbstractItemModel::modelReset, this, &SectiuneTable::fitHeight);
    fitHeight();
}

void SectiuneTable::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (press && current.isValid() && current.column() == m_model->deleteColumn()) {
        Q_EMIT deleteRequested(current.row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void SectiuneTable::fitHeight()
{
    const int rows = m_model->rowCount();
    const int scroll = horizontalScrollBar()->sizeHint().height();
    setFixedHeight(horizontalHeader()->sizeHint().height() + rows * kRowHeight + 2 * frameWidth() + scroll + 2);
}

} // namespace zentrix::fm
