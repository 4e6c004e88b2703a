// The floor of start_bench: a bare QApplication showing one empty window at
// the screen's size; once its first paint is done and the events waiting are
// handled, it prints its resident memory (VmRSS, KiB) and quits.

#include "resident_memory.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_painted)
            return;
        m_painted = true;
        QTimer::singleShot(50, qApp, [] {
            QCoreApplication::processEvents();
            std::printf("%lld\n", static_cast<long long>(residentKiB()));
            std::fflush(stdout);
            if (qEnvironmentVariableIsSet("START_BENCH_MAPS"))
                printMaps(qEnvironmentVariableIntValue("START_BENCH_MAPS") == 2);
            QCoreApplication::quit();
        });
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    if (QScreen *screen = window.screen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    return app.exec();
}
