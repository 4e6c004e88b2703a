#include "widgets/forms/suggestion_list.h"

#include "widgets/item_press.h"
#include "widgets/popup_placement.h"
#include "widgets/accessible_marks.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace zentrix {

namespace {

// Down on the field while the list is closed.
class ReopenOnDown : public QObject {
public:
    ReopenOnDown(QCompleter *completer, QLineEdit *field) : QObject(completer), m_completer(completer), m_field(field)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress || !m_completer)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Down || key->modifiers() != Qt::NoModifier || m_completer->popup()->isVisible())
            return false;
        // An empty field suggests nothing: the list is for what was typed
        // or chosen.
        if (m_field->text().isEmpty())
            return true;
        openAllSuggestions(m_completer, m_field->text());
        return m_completer->popup()->isVisible();
    }

private:
    QPointer<QCompleter> m_completer;
    QLineEdit *m_field;
};

} // namespace

void makeSuggestionList(QCompleter *completer, QLineEdit *field, int maxHeight)
{
    QAbstractItemView *view = completer->popup();
    view->setAccessibleName(QStringLiteral("Sugestii"));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTextElideMode(Qt::ElideRight);
    keepPopupInWindow(view, field, maxHeight);
    const auto isRow = [](const QModelIndex &index) { return index.isValid(); };
    const auto choose = [completer = QPointer<QCompleter>(completer)](const QModelIndex &index) {
        if (!completer || !index.isValid())
            return;
        const QString text = index.data(completer->completionRole()).toString();
        completer->popup()->hide();
        Q_EMIT completer->activated(index);
        Q_EMIT completer->activated(text);
    };
    // A field the completer is set on takes its choices only while it holds
    // the keyboard (Qt ties them on focus-in); a choice made through the
    // tree, or while a pop-up had the keyboard, is the field's value all
    // the same.
    if (field->completer() == completer)
        QObject::connect(completer, qOverload<const QString &>(&QCompleter::activated), field,
                         [field, completer](const QString &text) {
                             if (field->completer() == completer)
                                 field->setText(text);
                         });
    pressOnAccessibleToggle(view, isRow, choose);
    nameRowPress(view, QStringLiteral("Alege"), isRow, choose);
    // Text a screen reader or an automation writes filters the list as
    // typing does; the program's own filling (a choice shown) does not.
    writeTreeTextAsTyped(field);
}

void openAllSuggestions(QCompleter *completer, const QString &current, const QRect &rect)
{
    completer->setCompletionPrefix(QString());
    completer->complete(rect);
    QAbstractItemView *view = completer->popup();
    if (current.isEmpty() || !view->isVisible())
        return;
    // The list shows the completer's own model (its rows as filtered), so
    // its rows are found there.
    const QAbstractItemModel *shown = completer->completionModel();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex index = shown->index(row, completer->completionColumn());
        if (index.data(completer->completionRole()).toString() == current) {
            view->setCurrentIndex(index);
            view->scrollTo(index, QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

void reopenSuggestionsOnDown(QCompleter *completer, QLineEdit *field)
{
    new ReopenOnDown(completer, field);
}

} // namespace zentrix
