#include "widgets/scroll_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix {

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
    return scroll;
}

} // namespace zentrix
