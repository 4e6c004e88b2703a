#include "widgets/pages/scroll_column.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zentrix {

namespace {

// The keyboard arriving at a widget inside a scroll area by any way (Tab
// from outside the area, a shortcut, the accessibility tree's focus action,
// a page giving its first field the keyboard) brings the widget into view
// in every scroll area that holds it, innermost first, as Tab within one
// area alone would; a click lands on a widget already shown. Each window
// says where its focus goes, active or not (a window that is not the
// active one tells its widgets nothing), so every window is followed from
// its first showing.
class KeyboardInView : public QObject {
public:
    explicit KeyboardInView(QObject *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("zentrixKeyboardInView"));
        for (QWidget *window : QApplication::topLevelWidgets())
            follow(window->windowHandle());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            follow(static_cast<QWidget *>(watched)->windowHandle());
        return false;
    }

private:
    void follow(QWindow *handle)
    {
        if (!handle || m_windows.contains(handle))
            return;
        m_windows.insert(handle);
        connect(handle, &QObject::destroyed, this, [this, handle] { m_windows.remove(handle); });
        connect(handle, &QWindow::focusObjectChanged, this, &KeyboardInView::bringIntoView);
    }

    // The shown label whose buddy is widget, next to it in the page.
    static QLabel *captionOf(const QWidget *widget)
    {
        const QWidget *near = widget->parentWidget();
        for (int level = 0; near && level < 2 && !near->isWindow(); ++level, near = near->parentWidget())
            for (QLabel *label : near->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                if (label->buddy() == widget && label->isVisible())
                    return label;
        return nullptr;
    }

    // Whether no control the keyboard reaches stands above widget in
    // content: the page's first control.
    static bool firstOfPage(const QWidget *widget, const QWidget *content)
    {
        const int top = widget->mapTo(content, QPoint()).y();
        const QList<QWidget *> all = content->findChildren<QWidget *>();
        return std::none_of(all.cbegin(), all.cend(), [&](const QWidget *other) {
            return other != widget && (other->focusPolicy() & Qt::TabFocus) && other->isVisible() && other->isEnabled()
                   && !other->isAncestorOf(widget) && !widget->isAncestorOf(other)
                   && other->mapTo(content, QPoint()).y() < top;
        });
    }

    static void bringIntoView(QObject *now)
    {
        auto *widget = qobject_cast<QWidget *>(now);
        if (!widget || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        // An area whose destruction has begun is a plain widget by now
        // (deleting its contents can move the window's focus): it brings
        // nothing into view.
        for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
            auto *scroll = qobject_cast<QScrollArea *>(up);
            if (scroll && scroll->isVisible() && scroll->widget() && scroll->widget()->isAncestorOf(widget)) {
                // The page's first control brings the page's start (its
                // heading) into view; a field's caption comes into view
                // with it (a field whose caption lies above the viewport
                // reads as nameless), the field itself winning where both
                // do not fit.
                if (firstOfPage(widget, scroll->widget()))
                    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->minimum());
                if (QLabel *caption = captionOf(widget); caption && scroll->widget()->isAncestorOf(caption))
                    scroll->ensureWidgetVisible(caption, 0, 0);
                scroll->ensureWidgetVisible(widget);
            }
        }
    }

    QSet<QWindow *> m_windows;
};

} // namespace

void keepKeyboardInView()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || app->findChild<KeyboardInView *>(QStringLiteral("zentrixKeyboardInView"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new KeyboardInView(app));
}

QScrollArea *makeScrollColumn(const QString &objectName, QVBoxLayout *&layout, const QMargins &margins, int spacing)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    scroll->setWidget(content);
    keepKeyboardInView();
    return scroll;
}

void addCentred(QVBoxLayout *column, QWidget *content, int maxWidth)
{
    content->setMaximumWidth(maxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(content, 1000);
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace zentrix
