#include "widgets/popup_placement.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace zentrix {

namespace {

// Places its pop-up after every showing and every move the completer
// makes (a completer sets the pop-up's geometry by the screen alone, on
// each keystroke).
class PopupPlacer : public QObject {
public:
    PopupPlacer(QAbstractItemView *popup, QWidget *field, int maxHeight)
        : QObject(popup), m_popup(popup), m_field(field), m_maxHeight(maxHeight)
    {
        popup->setMaximumHeight(maxHeight);
        popup->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_popup || m_placing)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            place();
            showCurrent();
            // Once the list has laid out its rows at its new size.
            QTimer::singleShot(0, m_popup, [this] { showCurrent(); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_popup->isVisible())
                place();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The height the rows ask for, up to the limit.
    int wantedHeight() const
    {
        const int frame = 2 * m_popup->frameWidth();
        int height = frame;
        const int limit = std::min(m_maxHeight, m_popup->maximumHeight());
        const QAbstractItemModel *model = m_popup->model();
        const int rows = model ? model->rowCount(m_popup->rootIndex()) : 0;
        for (int row = 0; row < rows && height < limit; ++row)
            height += std::max(1, m_popup->sizeHintForRow(row));
        if (QScrollBar *sideways = m_popup->horizontalScrollBar(); sideways && sideways->isVisible())
            height += sideways->sizeHint().height();
        return std::min(height, limit);
    }

    void place()
    {
        if (!m_field || !m_field->isVisible())
            return;
        const QRect bounds = popupBounds(m_field);
        const QPoint origin = m_field->mapToGlobal(QPoint(0, 0));
        const int fieldTop = origin.y();
        const int fieldBottom = origin.y() + m_field->height(); // the first row under the field
        const int below = bounds.bottom() + 1 - fieldBottom;
        const int above = fieldTop - bounds.top();
        if (below <= 0 && above <= 0)
            return;
        const int wanted = wantedHeight();
        const QRect now = m_popup->geometry();
        const int width = std::min(now.width(), bounds.width());
        const int x = std::clamp(now.x(), bounds.left(), bounds.right() + 1 - width);
        QRect target;
        if (wanted <= below || below >= above)
            target = QRect(x, fieldBottom, width, std::min(wanted, below));
        else
            target = QRect(x, fieldTop - std::min(wanted, above), width, std::min(wanted, above));
        if (target == now)
            return;
        m_placing = true;
        m_popup->setGeometry(target);
        m_placing = false;
    }

    void showCurrent()
    {
        const QModelIndex current = m_popup->currentIndex();
        if (current.isValid() && m_popup->isVisible())
            m_popup->scrollTo(current, QAbstractItemView::EnsureVisible);
    }

    QAbstractItemView *m_popup;
    QPointer<QWidget> m_field;
    int m_maxHeight;
    bool m_placing = false;
};

} // namespace

QRect popupBounds(const QWidget *field)
{
    QRect windows;
    for (const QWidget *window = field->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window->isVisible())
            windows |= window->geometry();
    }
    const QScreen *screen = field->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (!available.isValid())
        return windows;
    const QRect inside = windows & available;
    return inside.isValid() ? inside : available;
}

void keepPopupInWindow(QAbstractItemView *popup, QWidget *field, int maxHeight)
{
    new PopupPlacer(popup, field, maxHeight);
}

} // namespace zentrix
