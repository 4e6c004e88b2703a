#include "widgets/scroll_column.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

namespace zentrix {

namespace {

// The keyboard arriving in the column by any way (Tab, a shortcut, the
// accessibility tree's focus action) brings its widget into view, as Tab
// alone would; a click lands on a widget already shown. The column's
// window says where its focus goes, active or not (a window that is not
// the active one tells its widgets nothing).
class FocusInView : public QObject {
public:
    explicit FocusInView(QScrollArea *scroll) : QObject(scroll), m_area(scroll) { scroll->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            follow();
        return false;
    }

private:
    // The area as a scroll area, or nothing once its destruction has begun:
    // deleting its contents can move the window's focus while the area is
    // only a plain widget any more, and must not bring anything into view.
    QScrollArea *area() const { return qobject_cast<QScrollArea *>(m_area); }

    void follow()
    {
        QScrollArea *scroll = area();
        if (!scroll)
            return;
        QWindow *handle = scroll->window()->windowHandle();
        if (!handle || handle == m_window)
            return;
        if (m_window)
            disconnect(m_window, nullptr, this, nullptr);
        m_window = handle;
        connect(handle, &QWindow::focusObjectChanged, this, [this](QObject *now) {
            auto *widget = qobject_cast<QWidget *>(now);
            QScrollArea *scroll = area();
            if (scroll && widget && QGuiApplication::mouseButtons() == Qt::NoButton && scroll->widget()
                && scroll->isVisible() && scroll->widget()->isAncestorOf(widget))
                scroll->ensureWidgetVisible(widget);
        });
    }

    QObject *m_area;
    QPointer<QWindow> m_window;
};

} // namespace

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
    new FocusInView(scroll);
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
