#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

class QAction;
class QLabel;

namespace zentrix {

// An icon button inside a text field (an eye, a leading e-mail sign) with
// a name for assistive technology; rename() keeps the button's name in
// step when the action's meaning changes.
QAction *addFieldAction(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position,
                        const QString &name);
void renameFieldAction(QLineEdit *field, QAction *action, const QString &name);

// A picture inside a text field that runs nothing (a telephone, a
// magnifier): drawn at the field's start or end, never a button, so
// assistive technology meets no control that does nothing.
// The picture is left out of the accessibility tree: the field's caption
// says what it holds.
void addFieldDecoration(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position, int size = 18);

// A text field of several lines with a picture before its text, drawn as
// addFieldDecoration draws it (at the start of its first line, the text
// starting after it).
class DecoratedTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    DecoratedTextBox(const QIcon &icon, int size = 18, QWidget *parent = nullptr);
    QLabel *decoration() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_picture;
};

// A search field's sign: the magnifier in grey at the field's start, a
// decoration as above.
void addSearchIcon(QLineEdit *field);

} // namespace zentrix
