#include "screens/contracte/contracte_module_entry.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "screens/contracte/dashboard_screen.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/controls/bouncing_dots.h"
#include "widgets/theme/icons.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrix::contracte {

ContracteModuleEntry::ContracteModuleEntry(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("contracteModuleEntry"));

    m_loadingPage = new QWidget(m_stack);
    auto *loadingColumn = new QVBoxLayout(m_loadingPage);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new BouncingDots(AppTheme::schoolAccount, 26, m_loadingPage), 0, Qt::AlignHCenter);
    auto *loadingText = plainLabel(kConectare, m_loadingPage);
    loadingText->setObjectName(QStringLiteral("contracteConectare"));
    loadingText->setAlignment(Qt::AlignCenter);
    setTextStyle(loadingText, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    loadingColumn->addWidget(loadingText);
    loadingColumn->addStretch(1);

    m_errorPage = new QWidget(m_stack);
    auto *bar = new PageBar(m_errorPage);
    bar->setTitle(QStringLiteral("Modul Contracte"));
    bar->setBackVisible(true);
    connect(bar, &PageBar::backRequested, this, [this] { m_context.go(QStringLiteral("/meniu")); });
    auto *icon = new QLabel(m_errorPage);
    icon->setPixmap(makeIconPixmap(IconKind::error, AppTheme::error, 64, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    auto *heading = plainLabel(kEsec, m_errorPage);
    heading->setObjectName(QStringLiteral("contracteEsec"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    setTextStyle(heading, AppTheme::fontDialogTitle, QFont::Bold, AppTheme::textPrimary);
    m_errorText = plainLabel(QString(), m_errorPage);
    m_errorText->setObjectName(QStringLiteral("contracteEroare"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    setTextStyle(m_errorText, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    auto *retry = new QPushButton(QStringLiteral("\u27F3  Reîncearcă"), m_errorPage);
    retry->setObjectName(QStringLiteral("contracteReincearca"));
    retry->setAccessibleName(QStringLiteral("Reîncearcă"));
    connect(retry, &QPushButton::clicked, this, &ContracteModuleEntry::bridgeLogin);
    auto *errorColumn = new QVBoxLayout(m_errorPage);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorColumn->addWidget(bar);
    auto *centre = new QVBoxLayout;
    centre->setContentsMargins(32, 24, 32, 24);
    centre->setSpacing(12);
    centre->addStretch(1);
    centre->addWidget(icon);
    centre->addWidget(heading);
    centre->addWidget(m_errorText);
    centre->addWidget(retry, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    errorColumn->addLayout(centre, 1);

    m_stack->addWidget(m_loadingPage);
    m_stack->addWidget(m_errorPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Copies an editing cycle left behind (the program stopped while a
    // document was open in the word processor) go before any new cycle.
    WordEditor::purgeEditFolder(m_context.platform());
    QTimer::singleShot(0, this, &ContracteModuleEntry::bridgeLogin);
}

void ContracteModuleEntry::bridgeLogin()
{
    if (!m_context.auth().session()) {
        showError(ContracteAdminService::kSesiuneLipsa);
        return;
    }
    const std::shared_ptr<ContracteAdminService> service = m_work->service<ContracteAdminService>();
    if (service->isLoggedIn()) {
        showDashboard();
        return;
    }
    m_loading = true;
    m_error.clear();
    m_stack->setCurrentWidget(m_loadingPage);
    m_work->run(
        service->ensureLoggedIn(), [this] { showDashboard(); }, [this](const QString &text) { showError(text); });
}

void ContracteModuleEntry::showError(const QString &text)
{
    m_loading = false;
    m_error = text;
    m_errorText->setText(text);
    m_stack->setCurrentWidget(m_errorPage);
}

void ContracteModuleEntry::showDashboard()
{
    m_loading = false;
    m_error.clear();
    if (!m_dashboard) {
        m_dashboard = new DashboardScreen(m_context, m_stack);
        m_stack->addWidget(m_dashboard);
    }
    m_stack->setCurrentWidget(m_dashboard);
}

} // namespace zentrix::contracte
