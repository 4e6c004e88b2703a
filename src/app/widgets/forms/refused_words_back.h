#pragma once

#include "core/refused_words.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace zentrix {

class AppContext;

// The texts typed in fields (line and plain-text edits), by the fields'
// object names; an empty field is left out.
RefusedWords::Words typedWords(const QList<QWidget *> &fields);

// A write's words to keep should the server refuse them once the form is
// gone (PageWork::WriteTexts::refused): fields as typed now.
RefusedWords::Draft refusedDraft(const QString &form, const QString &record, const QList<QWidget *> &fields);

// Gives fields the words the context keeps for form and record (a write of
// theirs refused once its form was gone), and forgets them there: now, as
// the form is made, and whenever such words are kept later while owner
// lives. Only while the first field (the one that holds the message) is
// empty and takes typing: what the user typed since is never replaced.
// Answers whether words came back now.
bool takeRefusedWords(AppContext &context, QObject *owner, const QString &form, const QString &record,
                      const QList<QWidget *> &fields);

} // namespace zentrix
