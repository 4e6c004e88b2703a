#include "widgets/behaviour/focus_ring.h"

#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/theme/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace zentrix {

namespace {

// A widget names its own mark's corner radius with this property (a card
// button, whose radius is its own).
constexpr char kRadiusProperty[] = "focusRingRadius";

// Where the mark goes on widget: a tab bar's chosen tab (the one the
// keyboard moves with the arrows), any other control's whole rectangle.
QRect markedRect(const QWidget *widget)
{
    if (const auto *tabs = qobject_cast<const QTabBar *>(widget))
        return tabs->tabRect(tabs->currentIndex());
    return widget->rect();
}

} // namespace

void FocusRing::paint(QPainter *painter, const QRectF &outline, double radius)
{
    const auto ring = [](const QRectF &outer, double outerRadius) {
        const QRectF inner = outer.adjusted(band, band, -band, -band);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addRoundedRect(outer, outerRadius, outerRadius);
        path.addRoundedRect(inner, std::max(0.0, outerRadius - band), std::max(0.0, outerRadius - band));
        return path;
    };
    const double edge = std::min(radius, std::min(outline.width(), outline.height()) / 2.0);
    const QRectF within = outline.adjusted(band, band, -band, -band);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(ring(outline, edge), AppTheme::focusRingDark);
    painter->fillPath(ring(within, std::max(0.0, edge - band)), AppTheme::focusRingLight);
    painter->restore();
}

FocusRing::FocusRing(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("zentrixFocusRing"));
}

void FocusRing::install(QApplication &app)
{
    if (app.findChild<FocusRing *>(QStringLiteral("zentrixFocusRing"), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new FocusRing(&app));
}

bool FocusRing::marks(const QWidget *widget)
{
    if (!widget || widget->focusPolicy() == Qt::NoFocus)
        return false;
    if (widget->property(kRadiusProperty).isValid())
        return true;
    // A tab bar marks its chosen tab.
    if (qobject_cast<const QTabBar *>(widget))
        return true;
    // Every button, those a screen paints itself included. Check boxes and
    // radio buttons mark their label as Qt draws it; a switch (a check box)
    // draws the mark around its track itself.
    return qobject_cast<const QAbstractButton *>(widget) && !qobject_cast<const QCheckBox *>(widget)
           && !qobject_cast<const QRadioButton *>(widget);
}

bool FocusRing::shows(const QWidget *widget)
{
    // The control the keyboard waits on while its work runs (disabled, the
    // window holding the focus) keeps the mark, as the tree keeps it focused.
    const bool held = (widget->hasFocus() && widget->isEnabled())
                      || (widget->isVisible() && keyboardWaitingFor(widget->window()) == widget);
    return marks(widget) && held && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange)
           && markedRect(widget).isValid();
}

double FocusRing::radius(const QWidget *widget)
{
    const QVariant own = widget->property(kRadiusProperty);
    if (own.isValid())
        return own.toDouble();
    // A tab: square, its band runs into its neighbours'.
    if (qobject_cast<const QTabBar *>(widget))
        return 0;
    const double round = std::min(widget->width(), widget->height()) / 2.0;
    if (qobject_cast<const QToolButton *>(widget))
        return round;
    const QString variant = widget->property("variant").toString();
    if (variant == QLatin1String("round"))
        return round;
    if (variant == QLatin1String("fab"))
        return 16;
    if (widget->property("segment").toBool())
        return 0;
    return 6;
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Paint && type != QEvent::FocusIn) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (type == QEvent::FocusIn) {
        // Focus given as Tab gives it (a page that hands the keyboard on)
        // is shown as Tab shows it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
    if (!shows(widget))
        return false;
    // The widget draws itself first, then the mark goes over its edge.
    static_cast<QObject *>(widget)->event(event);
    QPainter painter(widget);
    paint(&painter, QRectF(markedRect(widget)), radius(widget));
    return true;
}

} // namespace zentrix
