#include "widgets/forms/field_action.h"

#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMargins>
#include <QToolButton>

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

} // namespace

void addFieldDecoration(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position, int size)
{
    auto *picture = new QLabel(field);
    picture->setObjectName(QStringLiteral("fieldDecoration"));
    picture->setPixmap(icon.pixmap(size, size));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setFocusPolicy(Qt::NoFocus);
    picture->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; padding: 0; }"));
    picture->setFixedSize(size, size);
    QMargins margins = field->textMargins();
    if (position == QLineEdit::LeadingPosition)
        margins.setLeft(margins.left() + size + 8);
    else
        margins.setRight(margins.right() + size + 8);
    field->setTextMargins(margins);
    new DecorationPlacer(field, picture, position);
}

void addSearchIcon(QLineEdit *field)
{
    addFieldDecoration(field, glyphIcon(glyphs::kSearch, AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
}

} // namespace zentrix
