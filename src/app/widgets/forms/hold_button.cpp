#include "widgets/forms/hold_button.h"

#include <QTimer>

namespace zentrix {

HoldButton::HoldButton(const QString &text, QWidget *parent) : QPushButton(text, parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kHoldMs);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QPushButton::pressed, m_timer, qOverload<>(&QTimer::start));
    connect(this, &QPushButton::released, m_timer, &QTimer::stop);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!isDown())
            return;
        // The release that follows is no click.
        setDown(false);
        emit held();
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this] { emit held(); });
}

} // namespace zentrix
