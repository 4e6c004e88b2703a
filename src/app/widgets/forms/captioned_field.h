#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zentrix {

// The grey caption above a field: its buddy is the field, and the field
// takes the caption as its accessible name unless it has one.
QLabel *fieldCaption(const QString &text, QWidget *field, QWidget *parent);

// A caption and its field in one column (4 px apart), for pages and
// dialogs that place the pair themselves.
QWidget *captionedField(const QString &text, QWidget *field, QWidget *parent);

// The hint a text field (a line, a plain or a rich text edit) shows while
// it is empty; empty for any other widget.
QString hintOf(const QWidget *field);

// What assistive technology reads beside a field's name while a message
// of error shows for it: its own description, then "Eroare: " and the
// message; the description alone when there is no message.
QString withFieldError(const QString &description, const QString &error);

// Reads error with field (withFieldError): its description becomes its own
// one (the one it had before its first error, else the hint it shows while
// empty) followed by the error; error "" leaves its own one.
void setFieldError(QWidget *field, const QString &error);

// Shows error under field in note, and reads it with the field
// (setFieldError): the note is left out of the tree, where it would be read
// alone, away from its field. error "" hides the note.
void showFieldError(QWidget *field, QLabel *note, const QString &error);

} // namespace zentrix
