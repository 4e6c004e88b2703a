#include "app_window.h"

#include "core/app_context.h"
#include "core/constants.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zentrix {

AppWindow::AppWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    setWindowTitle(constants::windowTitle());
    setMinimumSize(800, 600);
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QString::fromUtf8(constants::kProductTitle), page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    setCentralWidget(page);
}

} // namespace zentrix
