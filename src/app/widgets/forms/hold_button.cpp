#include "widgets/forms/hold_button.h"

#include <QKeyEvent>
#include <QStringList>
#include <QTimer>

namespace zentrix {

const QStringList &HoldButton::holdKeys()
{
    static const QStringList keys{QStringLiteral("Shift+Return"), QStringLiteral("Shift+F10")};
    return keys;
}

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

void HoldButton::setHoldName(const QString &name)
{
    m_holdName = name;
}

QString HoldButton::holdName() const
{
    return m_holdName.isEmpty() ? QStringLiteral("Ținut apăsat") : m_holdName;
}

void HoldButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier && !event->isAutoRepeat()) {
        event->accept();
        emit held();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace zentrix
