#include "app_window.h"

#include <QScreen>

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/envelope.h"
#include "widgets/theme/theme.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/writes_on_their_way.h"
#include "route_table.h"
#include "router.h"
#include "screens/update/update_screen.h"
#include "widgets/controls/bouncing_dots.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/page_work.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace zentrix {

namespace {

QWidget *versionCheckPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("versionCheckPage"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(
        QStringLiteral("QWidget#versionCheckPage { background: %1; }").arg(AppTheme::css(AppTheme::background)));
    auto *column = new QVBoxLayout(page);
    column->addStretch();
    column->addWidget(new BouncingDots(AppTheme::primary, 26, page), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *text = new QLabel(QStringLiteral("Se verifică versiunea..."), page);
    text->setObjectName(QStringLiteral("versionCheckText"));
    text->setStyleSheet(AppTheme::textStyle(AppTheme::fontBody, AppTheme::textMuted));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return page;
}

// versiune_server must be a whole JSON number that fits a build number when
// present; anything else (text, a fraction, 1e10) is a malformed answer.
int serverBuild(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    const std::optional<int> build = value.isDouble() ? json::toOptionalInt(value) : std::nullopt;
    if (!build)
        throw std::invalid_argument("versiune_server is not an integer");
    return *build;
}

} // namespace

AppWindow::AppWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_work(new PageWork(context, this)), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("appWindow"));
    setWindowTitle(constants::windowTitle());
    setMinimumSize(800, 600);
    m_pages->addWidget(versionCheckPage(m_pages));
    setCentralWidget(m_pages);
    // The check cannot block start-up: a failure reads as "no update".
    m_work->run<QJsonObject>(
        m_context.api().checkVersiune(), [this](QJsonObject answer) { applyVersionAnswer(answer); },
        [this](const QString &) { applyVersionAnswer(QJsonObject()); });
}

AppWindow::~AppWindow()
{
    // The pages (and the router's view) go before the router.
    delete m_pages;
    m_pages = nullptr;
    delete m_router;
}

update::UpdateScreen *AppWindow::updateScreen() const
{
    return m_updateScreen;
}

void AppWindow::showAndFocus()
{
    // Without a window manager (a bare X server) "maximised" means nothing:
    // start at the screen's full size so the window fills it either way.
    if (QScreen *screen = this->screen())
        resize(screen->availableGeometry().size());
    showMaximized();
    raise();
    activateWindow();
}

void AppWindow::applyVersionAnswer(const QJsonObject &answer)
{
    if (m_mode != Mode::checking)
        return;
    bool needsUpdate = false;
    int versiuneServer = 0;
    QString mesaj;
    try {
        needsUpdate = json::isTrue(answer.value(QStringLiteral("needs_update")));
        versiuneServer = serverBuild(answer.value(QStringLiteral("versiune_server")));
        // The message shows only on the update page.
        if (needsUpdate)
            mesaj = shortServerText(json::textOf(envelope::mesajValue(answer)));
    } catch (...) {
        needsUpdate = false;
    }
    if (needsUpdate)
        showUpdate(versiuneServer, mesaj);
    else
        startRouted();
}

void AppWindow::showUpdate(int versiuneServer, const QString &mesaj)
{
    m_mode = Mode::update;
    m_updateScreen = new update::UpdateScreen(m_context, versiuneServer, mesaj, m_pages);
    m_pages->addWidget(m_updateScreen);
    m_pages->setCurrentWidget(m_updateScreen);
    Q_EMIT modeChanged();
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    if (m_closeNow || m_context.writes().count() == 0) {
        QMainWindow::closeEvent(event);
        return;
    }
    // A write on its way: the window stays until the server answered it
    // (or the wait ran out), and says why.
    event->ignore();
    if (m_closingAfterWrites)
        return;
    m_closingAfterWrites = true;
    if (!m_saving) {
        m_saving = new QLabel(QStringLiteral("Se salvează…"), this);
        m_saving->setObjectName(QStringLiteral("windowClosingSaving"));
        m_saving->setTextFormat(Qt::PlainText);
        m_saving->setAlignment(Qt::AlignCenter);
        // White words on the darkest text colour, as the program's notices.
        m_saving->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 10px 18px; border-radius: 8px; %2 }")
                                    .arg(AppTheme::css(AppTheme::textPrimary),
                                         AppTheme::textStyle(AppTheme::fontBody, AppTheme::surface, true)));
        setAccessibleAlert(m_saving);
    }
    m_saving->adjustSize();
    m_saving->move((width() - m_saving->width()) / 2, height() - m_saving->height() - 32);
    m_saving->show();
    m_saving->raise();
    connect(&m_context.writes(), &WritesOnTheirWay::allEnded, this, &AppWindow::closeNow, Qt::QueuedConnection);
    QTimer::singleShot(m_closeWaitMs, this, &AppWindow::closeNow);
}

void AppWindow::closeNow()
{
    if (m_closeNow)
        return;
    m_closeNow = true;
    close();
}

void AppWindow::startRouted()
{
    m_mode = Mode::routed;
    m_router = new Router(m_context, appRoutes());
    m_router->setHeldPages(heldPages());
    m_pages->addWidget(m_router->view());
    m_pages->setCurrentWidget(m_router->view());
    m_router->go(QStringLiteral("/login"));
    Q_EMIT modeChanged();
}

} // namespace zentrix
