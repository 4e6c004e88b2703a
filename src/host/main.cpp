#include "app_setup.h"
#include "app_window.h"
#include "core/app_context.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZENTRIX III"));
    QApplication::setOrganizationName(QStringLiteral("ZENTRIX SOFTWARE"));
    QApplication::setQuitOnLastWindowClosed(true);
    zentrix::startWidgets(app);

    auto context = zentrix::createDefaultContext();
    zentrix::AppWindow window(*context);
    window.showAndFocus();
    return app.exec();
}
