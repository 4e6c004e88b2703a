#include "screens/update/update_screen.h"

#include "services/update/update_api_service.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/platform.h"
#include "services/update/update_installer.h"
#include "widgets/theme/icons.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QDir>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <chrono>

namespace zentrix::update {

namespace {


// Every text of the update card wraps.
QLabel *wrappedLabel(const QString &text, QWidget *parent, const QString &style, const QString &name = {})
{
    QLabel *label = plainLabel(text, parent, style, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

namespace {

// The steps of the install, as tasks that touch no page: each owns the
// installer it works with.
QCoro::Task<ImageCheck> verifyImage(Platform *platform, QString dmgPath)
{
    UpdateInstaller installer(*platform);
    co_return co_await installer.verifyImage(dmgPath);
}

QCoro::Task<> startInstaller(Platform *platform, QString dmgPath, QString appName)
{
    UpdateInstaller installer(*platform);
    co_await installer.startInstaller(dmgPath, appName);
}

QCoro::Task<> openForManualInstall(Platform *platform, QString dmgPath)
{
    UpdateInstaller installer(*platform);
    co_await installer.openForManualInstall(dmgPath);
}

QCoro::Task<> pause(int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

} // namespace

UpdateScreen::UpdateScreen(AppContext &context, int versiuneServer, const QString &mesaj, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_versiuneServer(versiuneServer),
      m_mesaj(mesaj)
{
    setObjectName(QStringLiteral("updateScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setSurface(this, {AppTheme::background});

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->addStretch();

    auto *card = new QFrame(this);
    card->setProperty("card", true);
    card->setFixedWidth(500);
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(AppTheme::shadow);
    card->setGraphicsEffect(shadow);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);

    auto *badge = new QLabel(card);
    badge->setFixedSize(72, 72);
    badge->setAlignment(Qt::AlignCenter);
    setSurface(badge, {AppTheme::successSurface, {}, 36});
    badge->setPixmap(makeIconPixmap(IconKind::update, AppTheme::successDark, 40, devicePixelRatioF()));
    column->addWidget(badge, 0, Qt::AlignHCenter);

    auto *title = wrappedLabel(QStringLiteral("Actualizare disponibilă"), card,
                             AppTheme::textStyle(AppTheme::fontDisplaySmall, AppTheme::primary, true),
                             QStringLiteral("updateTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto *versions = new QFrame(card);
    versions->setObjectName(QStringLiteral("versionsBox"));
    setSurface(versions, {AppTheme::surfaceMuted, {}, 8});
    auto *versionsColumn = new QVBoxLayout(versions);
    versionsColumn->setContentsMargins(12, 10, 12, 10);
    auto *current = wrappedLabel(QStringLiteral("Versiunea dvs: ") + QString::number(constants::kBuild), versions,
                               AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary), QStringLiteral("versiuneaDvs"));
    current->setAlignment(Qt::AlignCenter);
    versionsColumn->addWidget(current);
    auto *newRow = new QHBoxLayout;
    newRow->addStretch();
    auto *newIcon = new QLabel(versions);
    newIcon->setPixmap(makeIconPixmap(IconKind::download, AppTheme::successDark, 16, devicePixelRatioF()));
    newRow->addWidget(newIcon);
    auto *newer = wrappedLabel(QStringLiteral("Versiunea nouă: ") + QString::number(versiuneServer), versions,
                             AppTheme::textStyle(AppTheme::fontBody, AppTheme::successDark, true),
                             QStringLiteral("versiuneaNoua"));
    newer->setWordWrap(false);
    newRow->addWidget(newer);
    newRow->addStretch();
    versionsColumn->addLayout(newRow);
    column->addWidget(versions);

    if (!mesaj.isEmpty()) {
        auto *message = wrappedLabel(mesaj, card, QString(), QStringLiteral("mesaj"));
        setSurface(message, {AppTheme::translucent(AppTheme::primary, 0.05), AppTheme::primaryBorderFaint, 8, 12});
        setTextStyle(message, AppTheme::fontBody);
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
    }

    auto *platform = wrappedLabel(QStringLiteral("Platformă: ")
                                    + (context.platform().isMacOS() ? QStringLiteral("macos") : QStringLiteral("linux")),
                                card, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textMuted), QStringLiteral("platforma"));
    platform->setAlignment(Qt::AlignCenter);
    column->addWidget(platform);

    // Only a newer build is installed, and only on macOS: the server has no
    // package for Linux.
    const bool upgrade = UpdateInstaller::isUpgrade(versiuneServer);
    m_canDownload = upgrade && context.platform().isMacOS();
    if (!upgrade)
        m_error = QStringLiteral("Serverul nu oferă o versiune mai nouă decât cea instalată (build ")
            + QString::number(constants::kBuild) + QStringLiteral("); actualizarea nu poate fi instalată.");
    if (upgrade && !m_canDownload) {
        auto *manualNotice = wrappedLabel(QStringLiteral("Există o versiune nouă (build ") + QString::number(versiuneServer)
                                       + QStringLiteral("). Pe Linux actualizarea nu se descarcă din aplicație: "
                                                        "instalați versiunea nouă de la producător sau cereți-o "
                                                        "administratorului."),
                                   card, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong),
                                   QStringLiteral("instalareManuala"));
        manualNotice->setAlignment(Qt::AlignCenter);
        column->addWidget(manualNotice);
    }

    m_errorBox = wrappedLabel(QString(), card, QString(), QStringLiteral("errorBox"));
    setSurface(m_errorBox, {AppTheme::errorSurface, AppTheme::error, 8, 10, false, AppTheme::error});
    setTextStyle(m_errorBox, AppTheme::fontCaption);
    column->addWidget(m_errorBox);

    m_progressBar = new QProgressBar(card);
    m_progressBar->setObjectName(QStringLiteral("progress"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(6);
    setBarColors(m_progressBar, AppTheme::outline, AppTheme::primary);
    column->addWidget(m_progressBar);
    m_progressText = wrappedLabel(QString(), card, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                                QStringLiteral("progressText"));
    m_progressText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_progressText);
    m_imagePathLabel = wrappedLabel(QString(), card, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textStrong),
                                  QStringLiteral("imagePath"));
    m_imagePathLabel->setAlignment(Qt::AlignCenter);
    m_imagePathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_imagePathLabel);

    m_descarca = new QPushButton(makeIcon(IconKind::download, AppTheme::onPrimary), QStringLiteral("Descarcă actualizarea"), card);
    m_descarca->setObjectName(QStringLiteral("descarca"));
    m_descarca->setFixedHeight(48);
    m_descarca->setCursor(Qt::PointingHandCursor);
    setVariant(m_descarca, variant::kSuccess);
    column->addWidget(m_descarca);

    auto *notice = wrappedLabel(QStringLiteral("Aplicația nu poate fi utilizată până la actualizare."), card,
                              AppTheme::textStyle(AppTheme::fontHint, AppTheme::textMuted), QStringLiteral("avertisment"));
    QFont italic = notice->font();
    italic.setItalic(true);
    notice->setFont(italic);
    notice->setAlignment(Qt::AlignCenter);
    column->addWidget(notice);

    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    connect(m_descarca, &QPushButton::clicked, this, &UpdateScreen::downloadUpdate);
    render();
}

QString UpdateScreen::progressText() const
{
    if (!m_statusMessage.isEmpty())
        return m_statusMessage;
    if (m_progress < 0.7)
        return QStringLiteral("Se descarcă actualizarea...");
    if (m_progress < 1.0)
        return QStringLiteral("Se salvează fișierul...");
    return QStringLiteral("Descărcare completă!");
}

void UpdateScreen::downloadUpdate()
{
    if (m_downloading || !m_canDownload)
        return;
    m_downloading = true;
    m_error.clear();
    m_progress = 0.1;
    render();
    m_progress = 0.2;
    render();
    QString dmgPath;
    try {
        dmgPath = QDir(UpdateInstaller(m_context.platform()).folder())
                      .filePath(UpdateInstaller::imageFileName(m_versiuneServer));
    } catch (...) {
        failDownload(currentExceptionText());
        return;
    }
    // Tied to the page's runner: closing the page stops the download.
    m_work->run<bool>(
        m_work->service<UpdateApiService>()->downloadUpdate(dmgPath),
        [this, dmgPath](bool saved) {
            if (!saved) {
                fail(QStringLiteral("Nu s-a putut descărca actualizarea.\nVerificați conexiunea la internet."));
                return;
            }
            m_progress = 1.0;
            render();
            m_work->run(pause(m_stepDelayMs), [this, dmgPath] { install(dmgPath); });
        },
        [this](const QString &text) { failDownload(text); });
}

void UpdateScreen::install(const QString &dmgPath)
{
    setStatus(QStringLiteral("Se instalează versiunea nouă...\nApp-ul se va închide automat și se va "
                             "redeschide după 5-10 secunde."));
    Platform *platform = &m_context.platform();
    const auto fallBack = [this, platform, dmgPath](const QString &failure) {
        setStatus(QStringLiteral("Auto-install eșuat (") + failure + QStringLiteral("). Fallback la instalare manuală."),
                  dmgPath);
        m_work->run(openForManualInstall(platform, dmgPath), [] {}, [this](const QString &text) {
            failDownload(text);
        });
    };
    try {
        UpdateInstaller(*platform).requireBundle();
    } catch (...) {
        fallBack(currentExceptionText());
        return;
    }
    m_work->run<ImageCheck>(
        verifyImage(platform, dmgPath),
        [this, platform, dmgPath, fallBack](ImageCheck check) {
            if (!check.ok) {
                // An image that does not pass the check is never installed.
                setStatus(QStringLiteral("Actualizarea descărcată nu a trecut verificarea (") + check.reason
                              + QStringLiteral("). Instalarea automată a fost oprită; instalați manual versiunea "
                                               "nouă."),
                          dmgPath);
                return;
            }
            m_work->run(
                startInstaller(platform, dmgPath, check.appName),
                [this, platform] {
                    m_work->run(pause(m_stepDelayMs), [platform] { platform->quitApplication(); });
                },
                fallBack);
        },
        [this](const QString &text) { failDownload(text); });
}

void UpdateScreen::fail(const QString &error)
{
    m_error = error;
    m_downloading = false;
    render();
}

void UpdateScreen::failDownload(const QString &text)
{
    fail(QStringLiteral("Eroare la descărcare:\n") + text);
}

void UpdateScreen::setStatus(const QString &text, const QString &imagePath)
{
    m_statusMessage = text;
    if (!imagePath.isEmpty())
        m_imagePath = imagePath;
    render();
}

void UpdateScreen::render()
{
    m_errorBox->setText(m_error);
    m_errorBox->setVisible(!m_error.isEmpty());
    m_progressBar->setVisible(m_downloading);
    m_progressBar->setValue(static_cast<int>(m_progress * 100 + 0.5));
    m_progressText->setVisible(m_downloading);
    m_progressText->setText(progressText());
    m_imagePathLabel->setVisible(!m_imagePath.isEmpty());
    m_imagePathLabel->setText(QStringLiteral("Imaginea descărcată: ") + m_imagePath);
    m_descarca->setVisible(!m_downloading && m_canDownload);
}

} // namespace zentrix::update
