#include "screens/fm/template_editor_dialog.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "screens/fm/template_cards.h"
#include "widgets/cards/card_painter.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

const QString kRowHint = QStringLiteral("ex. Limba și literatura română");
// What a row's delete button does, as its tool tip and its action say.
const QString kDeleteRow = QStringLiteral("Șterge disciplina");

FormDialog::Options editorOptions(bool edit)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("templateEditorDialog");
    options.title = edit ? QStringLiteral("Editează template de discipline") : QStringLiteral("Adaugă template de discipline");
    options.glyph = edit ? glyphs::kNotes : glyphs::kAdd;
    options.glyphColor = AppTheme::primary;
    options.confirmText = edit ? QStringLiteral("Actualizează") : QStringLiteral("Creează template");
    options.cancelText = QStringLiteral("Renunță");
    options.minimumWidth = 520;
    return options;
}

constexpr int kDeleteSide = 28;

// Where the delete button of a subject row drawn in row lies.
QRect deleteRect(const QRect &row)
{
    return QRect(row.right() - 4 - kDeleteSide + 1, row.top() + (row.height() - kDeleteSide) / 2, kDeleteSide,
                 kDeleteSide);
}

// A subject row: a drag handle, "N.", the subject (or the hint, grey,
// while the row is blank) and its delete button, greyed while it is the
// only row.
class SubjectRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        // The chosen row in the light selection colour, on which its dark
        // text, grey hint and red button read as on white.
        if (opt.state.testFlag(QStyle::State_Selected)) {
            opt.state.setFlag(QStyle::State_Selected, false);
            painter->fillRect(option.rect, AppTheme::primaryContainer);
        }
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
        QRect rect = option.rect.adjusted(8, 0, -8, 0);
        painter->save();
        painter->setPen(AppTheme::textMuted);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("\u2630"));
        rect.setLeft(rect.left() + 24);
        painter->setPen(AppTheme::textSecondary);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QString::number(index.row() + 1) + QLatin1Char('.'));
        rect.setLeft(rect.left() + 32);
        const QRect button = deleteRect(option.rect);
        rect.setRight(button.left() - 4);
        painter->setPen(text.trimmed().isEmpty() ? AppTheme::textMuted : AppTheme::textPrimary);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text.trimmed().isEmpty() ? kRowHint : text);
        const bool enabled = index.model() && index.model()->rowCount() > 1;
        card::paintGlyph(painter, button, glyphs::kDelete, enabled ? AppTheme::error : AppTheme::textFaint, 16);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 34));
        return size;
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setPlaceholderText(kRowHint);
            // Drawn as the row's own text: the theme's padded field would
            // leave a slice of the letters in a row's height.
            setVariant(line, variant::kCellEditor);
            nameEditor(line, index);
        }
        return editor;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        placeCellEditor(editor, option.rect.adjusted(64, 2, -(kDeleteSide + 8), -2));
        // Rows above it inserted, removed or moved: it edits another
        // position now.
        nameEditor(editor, index);
    }

private:
    // The field that edits a row is named for the row's position.
    static void nameEditor(QWidget *editor, const QModelIndex &index)
    {
        const QString name = QStringLiteral("Disciplina ") + QString::number(index.row() + 1);
        if (editor->accessibleName() != name)
            editor->setAccessibleName(name);
    }
};

// A row is named for assistive technology by its position and subject (a
// blank one too), as it is painted; a blank one is described by its hint.
void nameRow(QListWidgetItem *item)
{
    const QString text = item->text().trimmed();
    QString name = text.isEmpty() ? QStringLiteral("Disciplină necompletată") : text;
    if (QListWidget *list = item->listWidget())
        name = QString::number(list->row(item) + 1) + QStringLiteral(". ") + name;
    if (item->data(Qt::AccessibleTextRole).toString() != name)
        item->setData(Qt::AccessibleTextRole, name);
    // Every key the row takes, as a screen reader tells them.
    const QString removal = QStringLiteral("F2: editează. Alt+Sus, Alt+Jos: mută disciplina. "
                                           "Alt+Delete: șterge disciplina");
    const QString hint = text.isEmpty() ? kRowHint + QStringLiteral(". ") + removal : removal;
    if (item->data(Qt::AccessibleDescriptionRole).toString() != hint)
        item->setData(Qt::AccessibleDescriptionRole, hint);
}

void nameRows(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        nameRow(list->item(i));
}

QListWidgetItem *subjectItem(const QString &text)
{
    auto *item = new QListWidgetItem(text);
    nameRow(item);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    return item;
}

} // namespace

TemplateEditorDialog::TemplateEditorDialog(AppContext &context, std::optional<TemplateDiscipline> tpl, QWidget *parent)
    : FormDialog(editorOptions(tpl && tpl->idTemplate > 0), parent), m_tpl(std::move(tpl))
{
    setMaximumSize(720, 720);
    if (m_tpl)
        m_nivel = m_tpl->nivel;

    QLabel *nameCaption = plainLabel(QStringLiteral("Denumire (descriptiv, ex: „Clasa 12 științe umane\")"), this,
                                     AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary));
    m_name = new QLineEdit(m_tpl ? m_tpl->denumire : QString(), this);
    m_name->setObjectName(QStringLiteral("templateName"));
    m_name->setPlaceholderText(QStringLiteral("Clasa 12 științe umane"));
    m_name->setAccessibleName(QStringLiteral("Denumire"));
    nameCaption->setBuddy(m_name);
    body()->addWidget(nameCaption);
    body()->addWidget(m_name);

    body()->addWidget(plainLabel(QStringLiteral("Nivel"), this, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary)));
    auto *chips = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    for (NivelFM level : {NivelFM::primar, NivelFM::gim, NivelFM::lic}) {
        auto *chip = new QPushButton(nivelLabel(level), this);
        chip->setObjectName(QStringLiteral("level_") + nivelName(level));
        chip->setCheckable(true);
        setChipLook(chip, ChipColors::filled(AppTheme::primary, 14));
        group->addButton(chip);
        chips->addWidget(chip);
        m_levels.insert(level, chip);
        onChosen(chip, this, [this, level] { setNivel(level); });
    }
    chips->addStretch();
    body()->addLayout(chips);
    setNivel(m_nivel);

    auto *header = new QHBoxLayout;
    header->addWidget(plainLabel(QStringLiteral("Discipline (drag = reordonare)"), this,
                                 AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong, true)));
    header->addStretch();
    m_count = plainLabel(QString(), this, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                         QStringLiteral("subjectCount"));
    header->addWidget(m_count);
    body()->addLayout(header);

    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("subjectRows"));
    m_rows->setAccessibleName(QStringLiteral("Discipline"));
    m_rows->setItemDelegate(new SubjectRowDelegate(m_rows));
    m_rows->setDragDropMode(QAbstractItemView::InternalMove);
    m_rows->setDefaultDropAction(Qt::MoveAction);
    m_rows->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_rows->setMinimumHeight(220);
    m_rows->installEventFilter(this);
    // The rows' delete buttons are drawn; the viewport takes their clicks,
    // and each row offers its button as an action of its own.
    m_rows->viewport()->installEventFilter(this);
    addRowAction(
        m_rows, kDeleteRow, QStringLiteral("Alt+Delete"), [this](const QModelIndex &) { return canRemoveRows(); },
        [this](const QModelIndex &index) { removeRow(index.row()); });
    if (m_tpl)
        for (const TemplateDisciplinaItem &item : m_tpl->discipline)
            m_rows->addItem(subjectItem(item.disciplina));
    if (m_rows->count() == 0)
        m_rows->addItem(subjectItem(QString()));
    nameRows(m_rows);
    connect(m_rows, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        nameRow(item);
        // A subject written to the row (through the tree) while its field
        // is open shows in the field, which would write its own text back.
        if (auto *field = qobject_cast<QLineEdit *>(m_rows->indexWidget(m_rows->model()->index(m_rows->row(item), 0)));
            field && field->text() != item->text())
            field->setText(item->text());
    });
    // Positions change with every insertion, removal and move.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_rows->model(), signal, this, [this] { nameRows(m_rows); });
    connect(m_rows->model(), &QAbstractItemModel::rowsMoved, this, [this] { nameRows(m_rows); });
    connect(m_rows->model(), &QAbstractItemModel::rowsInserted, this, &TemplateEditorDialog::rowsChanged);
    connect(m_rows->model(), &QAbstractItemModel::rowsRemoved, this, &TemplateEditorDialog::rowsChanged);
    connect(m_rows->model(), &QAbstractItemModel::rowsMoved, this, &TemplateEditorDialog::rowsChanged);
    // One chosen row: a row selected through the accessibility tree (its
    // Toggle) becomes the current row, as a click makes it, and takes the
    // keyboard, so what the keys do (Alt+Delete, Alt+Up, Alt+Down, F2) is
    // done to the row selected, read and focused.
    connect(m_rows->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = m_rows->selectionModel()->selectedIndexes();
        if (chosen.size() != 1 || chosen.first() == m_rows->currentIndex())
            return;
        if (!m_rows->isAncestorOf(QApplication::focusWidget()))
            m_rows->setFocus(Qt::OtherFocusReason);
        m_rows->selectionModel()->setCurrentIndex(chosen.first(), QItemSelectionModel::NoUpdate);
    });
    body()->addWidget(m_rows, 1);

    auto *rowButtons = new QHBoxLayout;
    auto *add = new QPushButton(glyphIcon(glyphs::kAdd, AppTheme::primary, 18), QStringLiteral("Adaugă disciplină"), this);
    add->setObjectName(QStringLiteral("addSubject"));
    add->setFlat(true);
    connect(add, &QPushButton::clicked, this, &TemplateEditorDialog::addRow);
    rowButtons->addWidget(add);
    rowButtons->addStretch();
    body()->addLayout(rowButtons);

    m_errorBox = new QWidget(this);
    m_errorBox->setObjectName(QStringLiteral("editorErrorBox"));
    m_errorBox->setAttribute(Qt::WA_StyledBackground, true);
    setSurface(m_errorBox, {AppTheme::errorSurface, {}, 8});
    auto *errorRow = new QHBoxLayout(m_errorBox);
    auto *errorIcon = new QLabel(m_errorBox);
    errorIcon->setPixmap(glyphIcon(glyphs::kError, AppTheme::error, 18).pixmap(18, 18));
    m_error = plainLabel(QString(), m_errorBox, AppTheme::textStyle(AppTheme::fontBody, AppTheme::errorStrong),
                         QStringLiteral("editorError"));
    m_error->setWordWrap(true);
    setAccessibleAlert(m_error);
    errorRow->addWidget(errorIcon);
    errorRow->addWidget(m_error, 1);
    m_errorBox->setVisible(false);
    body()->addWidget(m_errorBox);
    rowsChanged();

    setCheck([this] { return check(); });
    setSubmit<qint64>(context, [this](PageWork &work) {
        m_errorBox->setVisible(false);
        m_error->clear();
        return work.writer<FmApiService>()->fmTemplateSalveaza(sablon());
    });
}

void TemplateEditorDialog::setNivel(NivelFM nivel)
{
    m_nivel = nivel;
    if (QPushButton *chip = m_levels.value(nivel))
        chip->setChecked(true);
}

QStringList TemplateEditorDialog::rows() const
{
    QStringList texts;
    for (int i = 0; i < m_rows->count(); ++i) {
        // Text put in through the tree may carry a NUL or other control
        // characters (a length counted in bytes): never part of a subject.
        QString text = m_rows->item(i)->text();
        text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        texts << text;
    }
    return texts;
}

void TemplateEditorDialog::addRow()
{
    m_rows->addItem(subjectItem(QString()));
    m_rows->setCurrentRow(m_rows->count() - 1);
}

void TemplateEditorDialog::setRowText(int row, const QString &text)
{
    if (QListWidgetItem *item = m_rows->item(row))
        item->setText(text);
}

void TemplateEditorDialog::moveRow(int from, int to)
{
    if (to > from)
        --to;
    if (from < 0 || from >= m_rows->count() || to < 0 || to >= m_rows->count() || from == to)
        return;
    QListWidgetItem *item = m_rows->takeItem(from);
    m_rows->insertItem(to, item);
    m_rows->setCurrentRow(to);
}

void TemplateEditorDialog::removeRow(int row)
{
    if (m_rows->count() <= 1 || row < 0 || row >= m_rows->count())
        return;
    delete m_rows->takeItem(row);
}

bool TemplateEditorDialog::canRemoveRows() const
{
    return m_rows->count() > 1;
}

QRect TemplateEditorDialog::deleteButtonRect(int row) const
{
    QListWidgetItem *item = m_rows->item(row);
    return item ? deleteRect(m_rows->visualItemRect(item)) : QRect();
}

int TemplateEditorDialog::deleteButtonAt(const QPoint &pos) const
{
    const QModelIndex index = m_rows->indexAt(pos);
    return index.isValid() && deleteRect(m_rows->visualRect(index)).contains(pos) ? index.row() : -1;
}

QString TemplateEditorDialog::errorText() const
{
    return m_errorBox->isHidden() ? QString() : m_error->text();
}

int TemplateEditorDialog::keyboardRow() const
{
    // The row whose field holds the keyboard (the field is what is read
    // out), else the current row.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != m_rows->viewport() && m_rows->viewport()->isAncestorOf(focus)) {
        const QModelIndex at = m_rows->indexAt(focus->mapTo(m_rows->viewport(), focus->rect().center()));
        if (at.isValid())
            return at.row();
    }
    return m_rows->currentRow();
}

void TemplateEditorDialog::rowsChanged()
{
    m_count->setText(QString::number(m_rows->count()) + QStringLiteral(" discipline"));
    m_rows->viewport()->update();
}

TemplateDiscipline TemplateEditorDialog::sablon() const
{
    TemplateDiscipline tpl;
    tpl.idTemplate = m_tpl ? m_tpl->idTemplate : 0;
    tpl.denumire = m_name->text().trimmed();
    tpl.nivel = m_nivel;
    int ordine = 0;
    for (const QString &text : rows()) {
        const QString name = text.trimmed();
        if (name.isEmpty())
            continue;
        TemplateDisciplinaItem item;
        item.ordine = ++ordine;
        item.disciplina = name;
        tpl.discipline << item;
    }
    return tpl;
}

void TemplateEditorDialog::takeOpenFields()
{
    for (int row = 0; row < m_rows->count(); ++row)
        if (QWidget *field = m_rows->indexWidget(m_rows->model()->index(row, 0)))
            Q_EMIT m_rows->itemDelegate()->commitData(field);
}

QString TemplateEditorDialog::check()
{
    // A subject still in its open field counts (a press through the tree
    // leaves the field open, where a click would have closed it).
    takeOpenFields();
    if (m_name->text().trimmed().isEmpty())
        return QStringLiteral("Denumire obligatorie.");
    for (const QString &text : rows())
        if (!text.trimmed().isEmpty())
            return QString();
    return QStringLiteral("Adaugă măcar o disciplină.");
}

void TemplateEditorDialog::showFailure(const QString &text)
{
    m_error->setText(text);
    m_errorBox->setVisible(true);
}

bool TemplateEditorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rows->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A press on a row's delete button removes that row and nothing
            // else (no editing, no drag).
            auto *mouse = static_cast<QMouseEvent *>(event);
            const int row = deleteButtonAt(mouse->position().toPoint());
            if (row < 0)
                break;
            if (mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress)
                removeRow(row);
            return true;
        }
        case QEvent::ToolTip: {
            auto *help = static_cast<QHelpEvent *>(event);
            if (deleteButtonAt(help->pos()) >= 0)
                QToolTip::showText(help->globalPos(), kDeleteRow, m_rows->viewport());
            else
                QToolTip::hideText();
            return true;
        }
        default:
            break;
        }
    }
    if (watched == m_rows && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int row = keyboardRow();
        if (key->modifiers() & Qt::AltModifier) {
            if (key->key() == Qt::Key_Delete && row >= 0) {
                removeRow(row);
                return true;
            }
            if (key->key() == Qt::Key_Up && row > 0) {
                moveRow(row, row - 1);
                return true;
            }
            if (key->key() == Qt::Key_Down && row >= 0 && row + 1 < m_rows->count()) {
                moveRow(row, row + 2);
                return true;
            }
        }
    }
    return FormDialog::eventFilter(watched, event);
}

} // namespace zentrix::fm
