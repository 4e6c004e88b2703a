// The demo back end: the test fake with the sample scenario, on 127.0.0.1.
#include "scenario/demo_scenario.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ZENTRIX III demo back end"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption updateOption(QStringLiteral("announce-update"),
                                    QStringLiteral("Announce a newer build to the version check."));
    parser.addOption(portOption);
    parser.addOption(updateOption);
    parser.process(app);

    zentrix::testing::FakeBackend backend;
    zentrix::testing::DemoOptions options;
    options.announceUpdate = parser.isSet(updateOption);
    zentrix::testing::installDemoScenario(backend, options);
    const quint16 port = backend.start(static_cast<quint16>(parser.value(portOption).toUInt()));
    QTextStream out(stdout);
    if (port == 0) {
        QTextStream(stderr) << "demo server: cannot listen on the requested port\n";
        return 1;
    }
    out << "demo server listening on " << backend.baseUrl().toString() << Qt::endl;
    return app.exec();
}
