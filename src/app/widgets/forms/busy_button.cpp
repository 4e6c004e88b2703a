#include "widgets/forms/busy_button.h"

#include "widgets/theme/icons.h"
#include "widgets/theme/look.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QIcon>
#include <QTimer>

namespace zentrix {

namespace {

constexpr int kStepMs = 80;

// The indicator on a button: the program's busy ring (progressCircleIcon)
// turned an eighth at a time, in the colour asked for (else a disabled
// button's text colour) at the button's icon size, kept while the button
// is busy.
class ButtonSpinner : public QObject {
public:
    ButtonSpinner(QAbstractButton *button, const QColor &colour)
        : QObject(button), m_button(button), m_icon(button->icon()),
          m_colour(colour.isValid() ? colour : button->palette().color(QPalette::Disabled, QPalette::ButtonText))
    {
        setObjectName(QStringLiteral("buttonSpinner"));
        m_timer.setInterval(kStepMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_step;
            draw();
        });
        draw();
        m_timer.start();
    }

    void stop()
    {
        m_timer.stop();
        m_button->setIcon(m_icon);
    }

private:
    void draw()
    {
        const int size = m_button->iconSize().isValid() ? m_button->iconSize().width() : 16;
        m_button->setIcon(progressCircleIcon(m_colour, size, m_step));
    }

    QAbstractButton *m_button;
    QIcon m_icon;
    QColor m_colour;
    QTimer m_timer;
    int m_step = 0;
};

} // namespace

void setButtonBusy(QAbstractButton *button, bool busy, const QColor &colour)
{
    if (!button || busy == isButtonBusy(button))
        return;
    setLookProperty(button, kBusyProperty, busy);
    button->setEnabled(!busy);
    if (busy) {
        new ButtonSpinner(button, colour);
    } else if (auto *spinner = button->findChild<QObject *>(QStringLiteral("buttonSpinner"),
                                                            Qt::FindDirectChildrenOnly)) {
        static_cast<ButtonSpinner *>(spinner)->stop();
        delete spinner;
    }
    QAccessible::State changed;
    changed.busy = true;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

bool isButtonBusy(const QAbstractButton *button)
{
    return button && button->property(kBusyProperty).toBool();
}

} // namespace zentrix
