#include "widgets/forms/refused_words_back.h"

#include "core/app_context.h"
#include "widgets/forms/form_hold.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace zentrix {

namespace {

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(field))
        return text->toPlainText();
    return QString();
}

void setTextOf(QWidget *field, const QString &words)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(words);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(field)) {
        text->setPlainText(words);
        text->moveCursor(QTextCursor::End);
    }
}

// Takes the words kept for form and record into fields when the first one
// holds nothing and takes typing.
bool giveBack(RefusedWords &keeper, const QString &form, const QString &record,
              const QList<QPointer<QWidget>> &fields)
{
    if (fields.isEmpty() || !fields.first() || !keeper.holds(form, record))
        return false;
    QWidget *first = fields.first();
    if (!textOf(first).isEmpty() || FormHold::isReadOnly(first) || !first->isEnabled())
        return false;
    const RefusedWords::Words words = keeper.take(form, record);
    for (const QPointer<QWidget> &field : fields) {
        if (field && words.contains(field->objectName()))
            setTextOf(field, words.value(field->objectName()));
    }
    return true;
}

} // namespace

RefusedWords::Words typedWords(const QList<QWidget *> &fields)
{
    RefusedWords::Words words;
    for (const QWidget *field : fields) {
        const QString text = field ? textOf(field) : QString();
        if (!text.isEmpty())
            words.insert(field->objectName(), text);
    }
    return words;
}

RefusedWords::Draft refusedDraft(const QString &form, const QString &record, const QList<QWidget *> &fields)
{
    return RefusedWords::Draft{form, record, typedWords(fields)};
}

bool takeRefusedWords(AppContext &context, QObject *owner, const QString &form, const QString &record,
                      const QList<QWidget *> &fields)
{
    QList<QPointer<QWidget>> held;
    for (QWidget *field : fields)
        held << QPointer<QWidget>(field);
    RefusedWords &keeper = context.refusedWords();
    QObject::connect(&keeper, &RefusedWords::kept, owner,
                     [keeper = QPointer<RefusedWords>(&keeper), form, record, held](const QString &keptForm,
                                                                                     const QString &keptRecord) {
                         if (keeper && keptForm == form && keptRecord == record)
                             giveBack(*keeper, form, record, held);
                     });
    return giveBack(keeper, form, record, held);
}

} // namespace zentrix
