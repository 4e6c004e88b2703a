#include "widgets/controls/busy_overlay.h"

#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zentrix {

BusyOverlay::BusyOverlay(const QString &hint, QWidget *page)
    : QWidget(page)
{
    setObjectName(QStringLiteral("busyOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto *outer = new QVBoxLayout(this);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("busyCard"));
    card->setStyleSheet(QStringLiteral("QFrame#busyCard { background: %1; border-radius: 16px; }")
                            .arg(AppTheme::css(AppTheme::surface)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(12);
    auto *bar = new QProgressBar(card);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(200, 6);
    bar->setAccessibleName(QStringLiteral("Se lucrează"));
    column->addWidget(bar, 0, Qt::AlignHCenter);
    m_text = plainLabel(QString(), card, AppTheme::textStyle(AppTheme::fontBodyLarge, AppTheme::textPrimary, true),
                        QStringLiteral("busyText"));
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    QLabel *hintLabel = plainLabel(hint, card, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                                   QStringLiteral("busyHint"));
    hintLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(hintLabel);
    outer->addWidget(card, 0, Qt::AlignCenter);
    page->installEventFilter(this);
    hide();
}

void BusyOverlay::start(const QString &text, const QString &defaultText)
{
    m_text->setText(text.isEmpty() ? defaultText : text);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
}

void BusyOverlay::finish()
{
    hide();
}

QString BusyOverlay::text() const
{
    return m_text->text();
}

bool BusyOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BusyOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::scrim);
}

} // namespace zentrix
