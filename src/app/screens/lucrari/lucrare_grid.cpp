#include "screens/lucrari/lucrare_grid.h"

#include "screens/lucrari/lucrare_grid_accessible.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zentrix::lucrari {

namespace {

const char *const kLucrareCellRow = "lucrareRow";
const char *const kLucrareCellColumn = "lucrareColumn";
const char *const kLucrareChosen = "lucrareChosen";
const QString kLucrareNoValue = QStringLiteral("Fără valoare");

QColor lucrareAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// Bank account: letters, digits and spaces, at most 29, in upper case.
class LucrareIbanValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (input.size() > 29)
            return Invalid;
        for (const QChar c : std::as_const(input))
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char(' '))
                return Invalid;
        input = input.toUpper();
        return Acceptable;
    }
};

// A list cell's drop-down. The toolkit sizes its open list before the
// options take their drawn height, so the list came out shorter than its
// options and scrolled the first of them out of sight: it grows to show
// them all (as far as the screen allows) and starts at the top when they
// fit, else keeps the chosen option in sight.
class LucrareListEditor : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        fit();
        // Again once the options are laid out at their drawn height.
        QTimer::singleShot(0, this, [this] { fit(); });
    }

private:
    void fit()
    {
        QAbstractItemView *list = view();
        QWidget *box = list ? list->parentWidget() : nullptr;
        if (!box || !box->isVisible())
            return;
        int content = 0;
        for (int i = 0; i < count(); ++i)
            content += std::max(list->sizeHintForRow(i), list->visualRect(model()->index(i, modelColumn())).height());
        const int missing = content - list->viewport()->height();
        if (missing > 0) {
            QRect placed = box->geometry();
            const QRect room = screen() ? screen()->availableGeometry() : QRect();
            placed.setHeight(placed.height() + (room.isValid() ? std::min(missing, room.height() - placed.height())
                                                               : missing));
            if (room.isValid() && placed.bottom() > room.bottom())
                placed.moveBottom(room.bottom());
            if (room.isValid() && placed.top() < room.top())
                placed.moveTop(room.top());
            box->setGeometry(placed);
        }
        if (content <= list->viewport()->height())
            list->scrollToTop();
        else
            list->scrollTo(list->currentIndex(), QAbstractItemView::EnsureVisible);
    }
};

// A column's type mark ("#", "CNP", "IBAN"), in small letters at the cell's
// right; drawn in the theme's strong grey, the lightest in which the thin
// strokes of "#" still read at 4.5:1 on the white and the grey rows.
QString lucrareMark(TipColoana tip)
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

void lucrareUnderline(QPainter *painter, const QRect &rect, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawRect(QRectF(rect.left(), rect.bottom() - 1.5, rect.width(), 1.5));
    painter->restore();
}

} // namespace

// --- text editor ---------------------------------------------------------------------

LucrareTextEditor::LucrareTextEditor(TipColoana tip, QWidget *parent) : QLineEdit(parent), m_tip(tip)
{
    setFrame(false);
    setVariant(this, variant::kCellEditor);
    setTextMargins(2, 0, lucrareMark(tip).isEmpty() ? 18 : 30, 0);
    switch (tip) {
    case TipColoana::numeric:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), this));
        break;
    case TipColoana::cnp:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), this));
        setMaxLength(13);
        break;
    case TipColoana::contBancar:
        setValidator(new LucrareIbanValidator(this));
        setMaxLength(29);
        break;
    default:
        break;
    }
    connect(this, &QLineEdit::textChanged, this, &LucrareTextEditor::recheck);
}

void LucrareTextEditor::recheck()
{
    const std::optional<QString> e = valideazaTip(m_tip, text());
    const QString next = e.value_or(QString());
    if (next == m_error)
        return;
    m_error = next;
    setToolTip(m_error);
    setAccessibleDescription(withFieldError(QString(), m_error));
    update();
}

void LucrareTextEditor::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const QRect mark(width() - 20, (height() - 20) / 2, 20, 20);
    if (!m_error.isEmpty()) {
        card::paintGlyph(&painter, mark, glyphs::kError, AppTheme::error, 14);
        lucrareUnderline(&painter, rect(), AppTheme::error);
    } else {
        const QString m = lucrareMark(m_tip);
        if (!m.isEmpty())
            card::paintLine(&painter, mark.adjusted(-14, 0, 0, 0), m, card::font(font(), AppTheme::fontBadge - 1),
                            AppTheme::textStrong, Qt::AlignRight | Qt::AlignVCenter);
        lucrareUnderline(&painter, rect(), AppTheme::primary);
    }
}

// --- dates --------------------------------------------------------------------------

QDate LucrareDates::initialFor(const QString &text, const QDate &today)
{
    return std::clamp(readCellDate(text).value_or(today), kFirst, kLast);
}

QString LucrareDates::textOf(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// --- delegate ------------------------------------------------------------------------

LucrareCellDelegate::LucrareCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QRect LucrareCellDelegate::clearRect(const QRect &rect)
{
    return QRect(rect.right() - 42, rect.top() + (rect.height() - 20) / 2, 20, 20);
}

LucrareCellDelegate::ValueText LucrareCellDelegate::valueText(const QStyleOptionViewItem &option,
                                                             const QModelIndex &index)
{
    const QRect textRect = option.rect.adjusted(8, 0, -8, -1);
    ValueText out{textRect, card::font(option.font, AppTheme::fontCaption), index.data(Qt::DisplayRole).toString()};
    if (!index.flags().testFlag(Qt::ItemIsEditable))
        return out;
    switch (EditorColoana(index.data(LucrareTableModel::EditorRole).toInt())) {
    case EditorColoana::lista:
        out.rect = textRect.adjusted(-4, 0, -14, 0);
        out.font = card::font(option.font, AppTheme::fontHint);
        out.text = index.data(LucrareTableModel::ShownRole).toString();
        break;
    case EditorColoana::data:
        out.rect = textRect.adjusted(0, 0, -40, 0);
        break;
    case EditorColoana::text:
        out.rect = textRect.adjusted(0, 0, -18, 0);
        break;
    }
    return out;
}

bool LucrareCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const ValueText shown = valueText(option, index);
        const bool cut = index.flags().testFlag(Qt::ItemIsEditable)
                             ? QFontMetrics(shown.font).horizontalAdvance(shown.text) > shown.rect.width()
                             : wrappedText(shown).cut;
        if (!shown.text.isEmpty() && cut) {
            QToolTip::showText(event->globalPos(), shown.text, view, option.rect);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

LucrareCellDelegate::WrappedText LucrareCellDelegate::wrappedText(const ValueText &shown)
{
    WrappedText out;
    if (shown.text.isEmpty())
        return out;
    out.lines = card::firstLines(shown.text, shown.font, shown.rect.width(), kReadOnlyMostLines, true);
    if (!out.lines.isEmpty())
        out.cut = out.lines.size() == kReadOnlyMostLines
                  && card::firstLines(shown.text, shown.font, shown.rect.width(), kReadOnlyMostLines + 1, true).size()
                         > kReadOnlyMostLines;
    return out;
}

QSize LucrareCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || index.flags().testFlag(Qt::ItemIsEditable))
        return QSize(140, kRowHeight);
    // A blocked work's value: its lines with 7 px above and below.
    QStyleOptionViewItem inColumn(option);
    if (const auto *view = qobject_cast<const QTableView *>(option.widget))
        inColumn.rect.setWidth(view->columnWidth(index.column()));
    const ValueText shown = valueText(inColumn, index);
    const int lines = int(wrappedText(shown).lines.size());
    return QSize(inColumn.rect.width(), std::max(kRowHeight, lines * QFontMetrics(shown.font).lineSpacing() + 14));
}

void LucrareCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor background = selected ? lucrareAlpha(AppTheme::primary, 31)
                              : index.row() % 2 ? AppTheme::surfaceSoft
                                                : AppTheme::surface;
    painter->fillRect(r, AppTheme::surface);
    painter->fillRect(r, background);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), AppTheme::onTileDisabled);

    const QString value = index.data(Qt::DisplayRole).toString();
    const bool editable = index.flags().testFlag(Qt::ItemIsEditable);
    const ValueText shown = valueText(option, index);
    if (!editable) {
        // Its lines as one block in the middle of the row's height.
        const QStringList lines = wrappedText(shown).lines;
        const int spacing = QFontMetrics(shown.font).lineSpacing();
        int top = shown.rect.top() + (shown.rect.height() - int(lines.size()) * spacing) / 2;
        for (const QString &line : lines) {
            card::paintLine(painter, QRect(shown.rect.left(), top, shown.rect.width(), spacing), line, shown.font,
                            AppTheme::textPrimary);
            top += spacing;
        }
        return;
    }
    switch (EditorColoana(index.data(LucrareTableModel::EditorRole).toInt())) {
    case EditorColoana::lista: {
        // The hint's three dots are thin: the stronger grey keeps them readable.
        if (shown.text.isEmpty())
            card::paintLine(painter, shown.rect, QStringLiteral("..."), shown.font, AppTheme::textStrong);
        else
            card::paintLine(painter, shown.rect, shown.text, shown.font, AppTheme::textPrimary);
        card::paintGlyph(painter, QRect(r.right() - 20, r.top() + (r.height() - 14) / 2, 14, 14), glyphs::kFilter,
                         AppTheme::textSecondary, 9);
        break;
    }
    case EditorColoana::data: {
        if (value.isEmpty())
            card::paintLine(painter, shown.rect, QStringLiteral("ZZ.LL.AAAA"), card::font(option.font, AppTheme::fontHint),
                            AppTheme::textSecondary);
        else
            card::paintLine(painter, shown.rect, shown.text, shown.font, AppTheme::textPrimary);
        if (!value.trimmed().isEmpty())
            card::paintGlyph(painter, clearRect(r), glyphs::kCross, AppTheme::textSecondary, 12);
        card::paintGlyph(painter, QRect(r.right() - 20, r.top() + (r.height() - 16) / 2, 16, 16), glyphs::kCalendar,
                         AppTheme::textMuted, 13);
        break;
    }
    case EditorColoana::text: {
        const QString error = index.data(LucrareTableModel::ErrorRole).toString();
        card::paintLine(painter, shown.rect, shown.text, shown.font, AppTheme::textPrimary);
        const QRect mark(r.right() - 22, r.top() + (r.height() - 20) / 2, 20, 20);
        if (!error.isEmpty()) {
            card::paintGlyph(painter, mark, glyphs::kError, AppTheme::error, 14);
            lucrareUnderline(painter, r.adjusted(0, 0, 0, -1), AppTheme::error);
        } else {
            const QString m = lucrareMark(TipColoana(index.data(LucrareTableModel::TipRole).toInt()));
            if (!m.isEmpty())
                card::paintLine(painter, mark.adjusted(-14, 0, 0, 0), m, card::font(option.font, AppTheme::fontBadge - 1),
                                AppTheme::textStrong, Qt::AlignRight | Qt::AlignVCenter);
        }
        break;
    }
    }
    if (option.state.testFlag(QStyle::State_HasFocus))
        lucrareUnderline(painter, r.adjusted(0, 0, 0, -1), AppTheme::primary);
}

QWidget *LucrareCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LucrareTableModel *>(index.model());
    if (!model || !model->acceptsEdits())
        return nullptr;
    const Coloana &col = model->coloana(index.column());
    auto *self = const_cast<LucrareCellDelegate *>(this);
    QWidget *editor = nullptr;
    switch (col.editor()) {
    case EditorColoana::data:
        return nullptr;
    case EditorColoana::lista: {
        auto *combo = new LucrareListEditor(parent);
        combo->setObjectName(QStringLiteral("lucrareListEditor"));
        setVariant(combo, variant::kCellEditor);
        // The empty entry shows nothing; it is read as what it chooses.
        combo->addItem(QString());
        combo->setItemData(0, kLucrareNoValue, Qt::AccessibleTextRole);
        for (const QString &option : model->optiuni(index.column()))
            combo->addItem(option);
        connect(combo, &QComboBox::activated, self, [self, combo] {
            combo->setProperty(kLucrareChosen, true);
            Q_EMIT self->commitData(combo);
            Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        editor = combo;
        break;
    }
    case EditorColoana::text: {
        auto *line = new LucrareTextEditor(col.tip(), parent);
        line->setObjectName(QStringLiteral("lucrareTextEditor"));
        // Every change reaches the cell at once, typed or set through the
        // accessibility tree (which sets the text without an edit).
        connect(line, &QLineEdit::textChanged, self, [self, line, cell = QPersistentModelIndex(index)] {
            if (cell.isValid() && cell.data(Qt::EditRole).toString() != line->text())
                Q_EMIT self->commitData(line);
        });
        editor = line;
        break;
    }
    }
    // Named by the column and the row; a drop-down describes the option
    // it shows (nothing while the cell is empty), never its name again.
    const QString where = cellEditorName(col.header, index.row());
    editor->setAccessibleName(where);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->view()->setAccessibleName(where);
    editor->setProperty(kLucrareCellRow, index.row());
    editor->setProperty(kLucrareCellColumn, index.column());
    return editor;
}

void LucrareCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString value = index.data(Qt::EditRole).toString();
    if (auto *line = qobject_cast<LucrareTextEditor *>(editor)) {
        if (line->text() != value)
            line->setText(value);
        line->recheck();
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QString shown = index.data(LucrareTableModel::ShownRole).toString();
        combo->setCurrentIndex(shown.isEmpty() ? -1 : combo->findText(shown, Qt::MatchExactly));
    }
}

void LucrareCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<LucrareTextEditor *>(editor)) {
        if (model->data(index, Qt::EditRole).toString() != line->text())
            model->setData(index, line->text(), Qt::EditRole);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Only a choice of the user writes: a stored value that is not an
        // option stays as it is.
        if (combo->property(kLucrareChosen).toBool())
            model->setData(index, combo->currentText(), Qt::EditRole);
    }
}

void LucrareCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

bool LucrareCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    const auto *grid = qobject_cast<const LucrareTableModel *>(model);
    if (grid && grid->acceptsEdits() && event->type() == QEvent::MouseButtonRelease
        && EditorColoana(index.data(LucrareTableModel::EditorRole).toInt()) == EditorColoana::lista
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Q_EMIT listRequested(index);
        return true;
    }
    if (grid && grid->acceptsEdits() && event->type() == QEvent::MouseButtonRelease
        && EditorColoana(index.data(LucrareTableModel::EditorRole).toInt()) == EditorColoana::data) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (!index.data(Qt::EditRole).toString().trimmed().isEmpty()
            && clearRect(option.rect).contains(mouse->position().toPoint())) {
            model->setData(index, QString(), Qt::EditRole);
            return true;
        }
        Q_EMIT dateRequested(index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool LucrareCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const auto *view = qobject_cast<const QAbstractItemView *>(editor->parentWidget()
                                                                       ? editor->parentWidget()->parentWidget()
                                                                       : nullptr);
        const QModelIndex index = view && view->model()
                                      ? view->model()->index(editor->property(kLucrareCellRow).toInt(),
                                                             editor->property(kLucrareCellColumn).toInt())
                                      : QModelIndex();
        const bool plain = !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && plain) {
            auto *combo = qobject_cast<QComboBox *>(editor);
            if (combo && combo->view() && combo->view()->isVisible())
                return QStyledItemDelegate::eventFilter(object, event);
            const int k = key->key();
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            Q_EMIT rowKey(k);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<LucrareTextEditor *>(editor)) {
            auto *line = static_cast<LucrareTextEditor *>(editor);
            line->recheck();
            if (!line->error().isEmpty()) {
                Q_EMIT invalidEnter(index, line->error());
                return true;
            }
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            Q_EMIT nextRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// --- headers -------------------------------------------------------------------------

LucrareColumnHeader::LucrareColumnHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("lucrareColumnHeader"));
    setAccessibleName(QStringLiteral("Coloanele lucrării"));
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumHeight(36);
}

void LucrareColumnHeader::fitHeight()
{
    if (!model())
        return;
    QFont f = card::font(font(), AppTheme::fontHint, QFont::Bold);
    const QFontMetrics metrics(f);
    int tallest = metrics.height();
    for (int i = 0; i < count(); ++i) {
        const QString text = model()->headerData(i, Qt::Horizontal).toString();
        const QRect bounds = metrics.boundingRect(QRect(0, 0, sectionSize(i) - 16, 10000), Qt::TextWordWrap, text);
        tallest = std::max(tallest, bounds.height());
    }
    setMinimumHeight(std::min(tallest, 6 * metrics.height()) + 16);
}

void LucrareColumnHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, AppTheme::primary);
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), AppTheme::onPrimaryVeil);
    painter->setPen(AppTheme::onPrimary);
    painter->setFont(card::font(font(), AppTheme::fontHint, QFont::Bold));
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    painter->drawText(rect.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    painter->restore();
}

LucrareRowHeader::LucrareRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("lucrareRowHeader"));
    setAccessibleName(QStringLiteral("Numerele rândurilor"));
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(LucrareCellDelegate::kRowHeight);
    setMinimumSectionSize(LucrareCellDelegate::kRowHeight);
    setFixedWidth(kWidth);
    setHighlightSections(false);
}

void LucrareRowHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const auto *grid = qobject_cast<const LucrareGridView *>(parentWidget());
    const bool selected = grid && grid->selectedRow() == logicalIndex;
    painter->save();
    const QColor background = selected ? lucrareAlpha(AppTheme::primary, 31)
                              : logicalIndex % 2 ? AppTheme::surfaceSoft
                                                 : AppTheme::surface;
    painter->fillRect(rect, AppTheme::surface);
    painter->fillRect(rect, background);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), AppTheme::onTileDisabled);
    if (selected)
        painter->fillRect(QRect(rect.left(), rect.top(), 4, rect.height()), AppTheme::primary);
    const QFont f = card::font(font(), AppTheme::fontHint, selected ? QFont::Bold : QFont::Normal);
    card::paintLine(painter, rect.adjusted(4, 0, 0, 0), QString::number(logicalIndex + 1), f,
                    selected ? AppTheme::primary : AppTheme::textSecondary, Qt::AlignCenter);
    painter->restore();
}

// --- grid ----------------------------------------------------------------------------

LucrareGridView::LucrareGridView(QWidget *parent)
    : QTableView(parent), m_delegate(new LucrareCellDelegate(this)), m_columns(new LucrareColumnHeader(this)),
      m_rows(new LucrareRowHeader(this))
{
    installLucrareGridAccessibility();
    setObjectName(QStringLiteral("lucrareGrid"));
    setAccessibleName(QStringLiteral("Tabelul lucrării"));
    setHorizontalHeader(m_columns);
    setVerticalHeader(m_rows);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The corner over the row numbers selects nothing; it reads "#".
    for (QAbstractButton *corner : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        corner->setAccessibleName(QStringLiteral("Colțul tabelului"));
        corner->setAccessibleDescription(QStringLiteral("#"));
        corner->installEventFilter(this);
        m_corner = corner;
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(true);

    connect(m_delegate, &LucrareCellDelegate::nextRequested, this, [this](const QModelIndex &index) {
        if (index.isValid())
            moveToNextCell(index.row(), index.column());
    });
    connect(m_delegate, &LucrareCellDelegate::invalidEnter, this, &LucrareGridView::invalidEnter);
    connect(m_delegate, &LucrareCellDelegate::rowKey, this, [this](int key) {
        if (!moveRow(key))
            setFocus();
    });
    connect(m_delegate, &LucrareCellDelegate::dateRequested, this, &LucrareGridView::pickDate);
    connect(m_delegate, &LucrareCellDelegate::listRequested, this, &LucrareGridView::pickFromList);
}

bool LucrareGridView::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_corner && m_corner && event->type() == QEvent::Paint) {
        QPainter painter(m_corner);
        const QRect r = m_corner->rect();
        painter.fillRect(r, AppTheme::primary);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), AppTheme::onPrimaryVeil);
        card::paintLine(&painter, r, QStringLiteral("#"), card::font(font(), AppTheme::fontHint, QFont::Bold),
                        AppTheme::onPrimary, Qt::AlignCenter);
        return true;
    }
    return QTableView::eventFilter(object, event);
}

void LucrareGridView::setGridModel(LucrareTableModel *model)
{
    m_model = model;
    setModel(model);
    m_selected = -1;
    m_selectedColumn = -1;
    m_fitted.clear();
    for (int c = 0; c < model->columnCount(); ++c)
        setColumnWidth(c, model->coloana(c).latime());
    m_columns->fitHeight();
    const auto refit = [this] {
        m_fitted.clear();
        viewport()->update();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    // An edit changes only its own cell, which the view paints again by
    // itself; a read-only grid fits its rows to what they hold again.
    connect(model, &QAbstractItemModel::dataChanged, this, [this, refit] {
        if (m_model && m_model->isReadOnly())
            refit();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_fitted.clear();
        m_selected = -1;
        m_selectedColumn = -1;
        for (int c = 0; c < m_model->columnCount(); ++c)
            setColumnWidth(c, m_model->coloana(c).latime());
        m_columns->fitHeight();
    });
}

void LucrareGridView::paintEvent(QPaintEvent *event)
{
    fitShownRows();
    QTableView::paintEvent(event);
}

void LucrareGridView::fitShownRows()
{
    if (!m_model || !m_model->isReadOnly() || m_model->columnCount() == 0)
        return;
    const int first = std::max(0, rowAt(0));
    for (int row = first; row < m_model->rowCount() && rowViewportPosition(row) < viewport()->height(); ++row) {
        if (m_fitted.contains(row))
            continue;
        m_fitted.insert(row);
        const int height = std::max(LucrareCellDelegate::kRowHeight, sizeHintForRow(row));
        if (rowHeight(row) != height)
            setRowHeight(row, height);
    }
}

int LucrareGridView::selectedRow() const
{
    return m_selected;
}

void LucrareGridView::chooseRow(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const int c = column >= 0 ? column : std::max(0, currentIndex().column());
    setCurrentIndex(m_model->index(row, std::min(c, std::max(0, m_model->columnCount() - 1))));
    // A grid without columns has no cell to make current; a cell reached
    // by Tab is current already while its row is not yet chosen.
    if (row != m_selected)
        markSelected(row);
}

void LucrareGridView::holdEdits(bool held)
{
    if (!m_model || m_model->isHeld() == held)
        return;
    if (!held) {
        m_model->setHeld(false);
        return;
    }
    // Every edit typed reached its cell already (the rows held are those
    // the save took): an editor open over a cell closes without writing,
    // so nothing draws a caret or an open field over rows that take no
    // typing. Its cell shows its text, the keyboard on it. A text that
    // fails its check closes quietly too: the save's own check says so.
    QList<QWidget *> open;
    for (QWidget *editor : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<LucrareTextEditor *>(editor) || qobject_cast<QComboBox *>(editor))
            open << editor;
    m_model->setHeld(true);
    for (QWidget *editor : std::as_const(open)) {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->hidePopup();
        if (!editor->isHidden())
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void LucrareGridView::markSelected(int row)
{
    // Only the row left and the row chosen change their look: a large
    // grid paints two rows again, not every cell in sight.
    const int left = std::exchange(m_selected, row);
    for (const int r : {left, row}) {
        if (!m_model || r < 0 || r >= m_model->rowCount())
            continue;
        viewport()->update(QRect(0, rowViewportPosition(r), viewport()->width(), rowHeight(r)));
        m_rows->viewport()->update(
            QRect(0, m_rows->sectionViewportPosition(r), m_rows->viewport()->width(), m_rows->sectionSize(r)));
    }
    Q_EMIT selectedRowChanged(row);
}

void LucrareGridView::focusCell(const QModelIndex &index)
{
    if (!m_model || !index.isValid())
        return;
    // Its editor is open: it takes the keyboard (taking it to the grid
    // first would close the editor, and an invalid text would come back).
    if (QWidget *editor = indexWidget(index)) {
        scrollTo(index);
        editor->setFocus();
        return;
    }
    m_keepRow = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_keepRow = false;
    scrollTo(index);
    setFocus();
    if (m_model->coloana(index.column()).editor() == EditorColoana::text && m_model->acceptsEdits())
        edit(index);
}

QModelIndex LucrareGridView::editableCell(bool first) const
{
    if (!m_model)
        return {};
    const int columns = m_model->columnCount();
    const qint64 last = qint64(m_model->rowCount()) * columns;
    for (qint64 i = 0; i < last; ++i) {
        const qint64 cell = first ? i : last - 1 - i;
        const QModelIndex target = m_model->index(int(cell / columns), int(cell % columns));
        if (target.flags().testFlag(Qt::ItemIsEditable))
            return target;
    }
    return {};
}

bool LucrareGridView::tabTo(bool forward)
{
    if (!m_model || m_model->isReadOnly() || m_model->columnCount() == 0)
        return false;
    const int columns = m_model->columnCount();
    const QModelIndex from = currentIndex();
    qint64 cell = from.isValid() ? qint64(from.row()) * columns + from.column() : (forward ? -1 : qint64(m_model->rowCount()) * columns);
    const qint64 last = qint64(m_model->rowCount()) * columns;
    for (cell += forward ? 1 : -1; cell >= 0 && cell < last; cell += forward ? 1 : -1) {
        const QModelIndex target = m_model->index(int(cell / columns), int(cell % columns));
        if (target.flags().testFlag(Qt::ItemIsEditable)) {
            focusCell(target);
            return true;
        }
    }
    return false;
}

void LucrareGridView::tapped(const QModelIndex &index)
{
    if (m_model && index.isValid() && !m_model->isReadOnly() && takesFocus(index.column()))
        m_selectedColumn = index.column();
}

bool LucrareGridView::takesFocus(int column) const
{
    return m_model && column >= 0 && column < m_model->columnCount()
           && m_model->coloana(column).editor() != EditorColoana::lista;
}

bool LucrareGridView::moveRow(int key)
{
    if (!m_model || m_model->rowCount() == 0)
        return false;
    int target = -1;
    if (key == Qt::Key_Down) {
        target = m_selected < 0 ? 0 : m_selected + 1;
        if (target >= m_model->rowCount())
            return false;
    } else if (key == Qt::Key_Up) {
        target = m_selected < 0 ? m_model->rowCount() - 1 : m_selected - 1;
        if (target < 0)
            return false;
    } else {
        return false;
    }
    focusRowColumn(target, std::max(0, m_selectedColumn));
    return true;
}

void LucrareGridView::focusRowColumn(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    int target = -1;
    for (int c = std::max(0, column); c < m_model->columnCount() && target < 0; ++c)
        if (takesFocus(c))
            target = c;
    for (int c = 0; c < m_model->columnCount() && target < 0; ++c)
        if (takesFocus(c))
            target = c;
    chooseRow(row, target >= 0 ? target : std::max(0, column));
    if (target < 0)
        setFocus();
}

void LucrareGridView::moveToNextCell(int row, int column)
{
    if (!m_model)
        return;
    for (int c = column + 1; c < m_model->columnCount(); ++c) {
        if (takesFocus(c)) {
            m_selectedColumn = c;
            chooseRow(row, c);
            return;
        }
    }
    if (row + 1 < m_model->rowCount()) {
        for (int c = 0; c < m_model->columnCount(); ++c) {
            if (takesFocus(c)) {
                m_selectedColumn = c;
                chooseRow(row + 1, c);
                return;
            }
        }
    }
    setFocus();
}

void LucrareGridView::editText(const QModelIndex &index)
{
    if (!m_model || !index.isValid() || !m_model->acceptsEdits())
        return;
    if (m_model->coloana(index.column()).editor() == EditorColoana::text && state() != EditingState)
        edit(index);
}

void LucrareGridView::pickDate(const QModelIndex &index)
{
    if (!m_model || !m_model->acceptsEdits() || !index.isValid() || m_picker)
        return;
    const QPersistentModelIndex cell(index);
    if (currentIndex() != index)
        setCurrentIndex(index);
    DatePickerNames names;
    names.dialog = QStringLiteral("lucrareDatePicker");
    names.calendar = QStringLiteral("lucrareCalendar");
    names.confirm = QStringLiteral("lucrareDateChoose");
    names.cancel = QStringLiteral("lucrareDateCancel");
    m_picker = zentrix::pickDate(
        this, QStringLiteral("Alegeți data"),
        LucrareDates::initialFor(index.data(Qt::EditRole).toString(), QDate::currentDate()), LucrareDates::kFirst,
        LucrareDates::kLast,
        [this, cell](const QDate &day) {
            if (cell.isValid() && m_model)
                m_model->setData(cell, LucrareDates::textOf(day), Qt::EditRole);
        },
        names);
    connect(m_picker, &QDialog::finished, this, [this] { m_picker = nullptr; });
}

void LucrareGridView::pickFromList(const QModelIndex &index)
{
    if (!m_model || !m_model->acceptsEdits() || !index.isValid())
        return;
    if (currentIndex() != index)
        setCurrentIndex(index);
    // After the click that asked for it has been handled.
    QTimer::singleShot(0, this, [this, cell = QPersistentModelIndex(index)] {
        if (!cell.isValid() || !isVisible())
            return;
        if (state() != EditingState || currentIndex() != cell)
            edit(cell);
        for (QComboBox *combo : viewport()->findChildren<QComboBox *>(QStringLiteral("lucrareListEditor")))
            if (combo->isVisible() && combo->property(kLucrareCellRow).toInt() == cell.row()
                && combo->property(kLucrareCellColumn).toInt() == cell.column())
                combo->showPopup();
    });
}

void LucrareGridView::openCell(const QModelIndex &index)
{
    if (!m_model || !m_model->acceptsEdits() || !index.isValid() || m_picker)
        return;
    tapped(index);
    if (m_model->coloana(index.column()).editor() == EditorColoana::data) {
        pickDate(index);
        return;
    }
    if (currentIndex() != index)
        setCurrentIndex(index);
    setFocus();
    if (state() != EditingState)
        edit(index);
}

void LucrareGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Past the table view's own: it tells assistive technology of the cell
    // by Qt's count of a table's children (its corner, column and row
    // headers first), which is not this grid's (the corner and the column
    // headings, then the cells row by row).
    QAbstractItemView::currentChanged(current, previous);
    tellCurrentCell(this, current);
    const int row = current.isValid() ? current.row() : -1;
    if (row != m_selected && !m_keepRow)
        markSelected(row);
    // A typed cell that becomes current takes the keyboard at once.
    if (current.isValid() && !m_refocusing && m_autoEdit)
        QTimer::singleShot(0, this, [this, cell = QPersistentModelIndex(current)] {
            if (cell.isValid() && cell == currentIndex() && m_autoEdit && !m_picker)
                editText(cell);
        });
}

void LucrareGridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // As for the current cell: the table view would name other cells.
    QAbstractItemView::selectionChanged(selected, deselected);
}

void LucrareGridView::focusInEvent(QFocusEvent *event)
{
    // The keyboard coming in by Tab stands on the first cell with an editor
    // (by Shift+Tab on the last one) when no cell is current yet; it moves
    // the keyboard only, the selected row stays as it is.
    // It may come while the current cell moves (an editor closing gives the
    // grid the keyboard): what was kept then stays kept.
    const QScopedValueRollback<bool> keep(m_keepRow, true);
    if (!currentIndex().isValid() && m_model && !m_model->isReadOnly()
        && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        const QModelIndex target = editableCell(event->reason() == Qt::TabFocusReason);
        if (target.isValid())
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    }
    QTableView::focusInEvent(event);
    // The grid itself is told as focused by the toolkit; the reader then
    // hears the cell it stands on.
    tellCurrentCell(this, currentIndex());
}

void LucrareGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    auto *line = qobject_cast<LucrareTextEditor *>(editor);
    const QString error = line ? line->error() : QString();
    const QPersistentModelIndex cell =
        m_model ? QPersistentModelIndex(m_model->index(editor->property(kLucrareCellRow).toInt(),
                                                       editor->property(kLucrareCellColumn).toInt()))
                : QPersistentModelIndex();
    // Tab moves the focus only: the selected row stays (below).
    const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    if (error.isEmpty() || m_refocusing || hint == QAbstractItemDelegate::RevertModelCache || !cell.isValid()) {
        if (tab && !tabTo(hint == QAbstractItemDelegate::EditNextItem))
            QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    // A text that fails its check keeps the cell: the focus comes back to
    // it and the message says why. The row chosen meanwhile stays chosen.
    // Deferred: when the page closes, the editor loses the focus too, and
    // nothing may follow then.
    m_refocusing = true;
    QTimer::singleShot(0, this, [this, cell, error] {
        if (cell.isValid() && isVisible() && !m_picker) {
            focusCell(cell);
            Q_EMIT invalidLeft(cell, error);
        }
        QTimer::singleShot(150, this, [this] { m_refocusing = false; });
    });
}

void LucrareGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tapped(indexAt(event->position().toPoint()));
    QTableView::mousePressEvent(event);
}

void LucrareGridView::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && plain) {
        // Past the first or last cell the focus leaves the grid.
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        if (tabTo(forward))
            event->accept();
        else
            event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && plain) {
        if (moveRow(event->key()))
            event->accept();
        else
            event->ignore();
        return;
    }
    // Held, a letter typed starts no editor and no search through the
    // cells: the grid stays as it is, as a held field does.
    if (m_model && m_model->isHeld() && plain && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    if (m_model && current.isValid() && !m_model->isReadOnly()) {
        const EditorColoana kind = m_model->coloana(current.column()).editor();
        const int key = event->key();
        if (kind == EditorColoana::data) {
            if (key == Qt::Key_Space || key == Qt::Key_F4 || (key == Qt::Key_Down && !plain)) {
                pickDate(current);
                return;
            }
            if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
                m_model->setData(current, QString(), Qt::EditRole);
                return;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                moveToNextCell(current.row(), current.column());
                return;
            }
            // A date is chosen, never typed.
            if (!event->text().isEmpty() && event->text().at(0).isPrint())
                return;
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edit(current);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace zentrix::lucrari
