#include "widgets/forms/field_action.h"

#include "widgets/accessible_marks.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMargins>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace zentrix {

QAction *addFieldAction(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position,
                        const QString &name)
{
    QAction *action = field->addAction(icon, position);
    renameFieldAction(field, action, name);
    return action;
}

void renameFieldAction(QLineEdit *field, QAction *action, const QString &name)
{
    action->setToolTip(name);
    // The field shows the action through a small tool button of its own.
    for (QToolButton *button : field->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            button->setAccessibleName(name);
    }
}

namespace {

// Keeps a field's picture at its end of the field as the field resizes.
class DecorationPlacer : public QObject {
public:
    DecorationPlacer(QLineEdit *field, QLabel *picture, QLineEdit::ActionPosition position)
        : QObject(field), m_field(field), m_picture(picture), m_position(position)
    {
        field->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return false;
    }

private:
    void place()
    {
        const QSize size = m_picture->sizeHint();
        const int gap = 6;
        const int x = m_position == QLineEdit::LeadingPosition ? gap : m_field->width() - gap - size.width();
        m_picture->setGeometry(x, (m_field->height() - size.height()) / 2, size.width(), size.height());
    }

    QLineEdit *m_field;
    QLabel *m_picture;
    QLineEdit::ActionPosition m_position;
};

// A field's picture: no mouse, no keyboard, no node in the tree.
QLabel *decorationPicture(QWidget *field, const QIcon &icon, int size)
{
    auto *picture = new QLabel(field);
    picture->setObjectName(QStringLiteral("fieldDecoration"));
    picture->setPixmap(icon.pixmap(size, size));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setFocusPolicy(Qt::NoFocus);
    picture->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; padding: 0; }"));
    picture->setFixedSize(size, size);
    setAccessibleHidden(picture);
    return picture;
}

} // namespace

void addFieldDecoration(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position, int size)
{
    QLabel *picture = decorationPicture(field, icon, size);
    QMargins margins = field->textMargins();
    if (position == QLineEdit::LeadingPosition)
        margins.setLeft(margins.left() + size + 8);
    else
        margins.setRight(margins.right() + size + 8);
    field->setTextMargins(margins);
    new DecorationPlacer(field, picture, position);
}

DecoratedTextBox::DecoratedTextBox(const QIcon &icon, int size, QWidget *parent)
    : QPlainTextEdit(parent), m_picture(decorationPicture(this, icon, size))
{
    setViewportMargins(size + 8, 0, 0, 0);
}

void DecoratedTextBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // Beside the first line, as far from the field's start as a line
    // field's picture; the text starts after it.
    const QRect inside = viewport()->geometry();
    const int line = fontMetrics().lineSpacing();
    const int top = inside.top() + int(document()->documentMargin()) + (line - m_picture->height()) / 2;
    m_picture->move(6, std::max(0, top));
}

void addSearchIcon(QLineEdit *field)
{
    addFieldDecoration(field, glyphIcon(glyphs::kSearch, AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
}

} // namespace zentrix
