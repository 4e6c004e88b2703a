#include "screens/update/update_screen.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/async.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/platform.h"
#include "services/update_installer.h"
#include "widgets/icons.h"
#include "widgets/plain_label.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <chrono>

namespace zentrix {

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);

// Every text of the update card wraps.
QLabel *wrappedLabel(const QString &text, QWidget *parent, const QString &style, const QString &name = {})
{
    QLabel *label = plainLabel(text, parent, style, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Lets the coroutines below change the page's state.
struct UpdateScreenAccess {
    static void progress(UpdateScreen *s, double value)
    {
        s->m_progress = value;
        s->render();
    }
    static void fail(UpdateScreen *s, const QString &error)
    {
        s->m_error = error;
        s->m_downloading = false;
        s->render();
    }
    static void status(UpdateScreen *s, const QString &text, const QString &imagePath = {})
    {
        s->m_statusMessage = text;
        if (!imagePath.isEmpty())
            s->m_imagePath = imagePath;
        s->render();
    }
};

namespace {

using A = UpdateScreenAccess;

QCoro::Task<> installDmgAutomatic(QPointer<UpdateScreen> screen, AppContext *context, QString dmgPath,
                                  int delayMs)
{
    if (screen)
        A::status(screen, QStringLiteral("Se instalează versiunea nouă...\nApp-ul se va închide automat și se va "
                                         "redeschide după 5-10 secunde."));
    UpdateInstaller installer(context->platform());
    QString failure;
    try {
        installer.requireBundle();
    } catch (...) {
        failure = currentExceptionText();
    }
    if (failure.isEmpty()) {
        const ImageCheck check = co_await installer.verifyImage(dmgPath);
        if (!check.ok) {
            // An image that does not pass the check is never installed.
            if (screen)
                A::status(screen,
                          QStringLiteral("Actualizarea descărcată nu a trecut verificarea (") + check.reason
                              + QStringLiteral("). Instalarea automată a fost oprită; instalați manual versiunea nouă."),
                          dmgPath);
            co_return;
        }
        try {
            co_await installer.startInstaller(dmgPath, check.appName);
        } catch (...) {
            failure = currentExceptionText();
        }
    }
    if (!failure.isEmpty()) {
        if (screen)
            A::status(screen,
                      QStringLiteral("Auto-install eșuat (") + failure
                          + QStringLiteral("). Fallback la instalare manuală."),
                      dmgPath);
        co_await installer.openForManualInstall(dmgPath);
        co_return;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    context->platform().quitApplication();
}

QCoro::Task<> runDownload(QPointer<UpdateScreen> screen, AppContext *context, int versiuneServer, int delayMs)
{
    try {
        const std::optional<QByteArray> bytes = co_await context->api().downloadUpdate();
        if (!screen)
            co_return;
        if (!bytes || bytes->isEmpty()) {
            A::fail(screen, QStringLiteral("Nu s-a putut descărca actualizarea.\nVerificați conexiunea la internet."));
            co_return;
        }
        A::progress(screen, 0.7);
        UpdateInstaller installer(context->platform());
        const QString dmgPath = installer.saveImage(*bytes, versiuneServer);
        A::progress(screen, 1.0);
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        if (!screen)
            co_return;
        co_await installDmgAutomatic(screen, context, dmgPath, delayMs);
    } catch (...) {
        const QString text = currentExceptionText();
        if (screen)
            A::fail(screen, QStringLiteral("Eroare la descărcare:\n") + text);
    }
}

} // namespace

UpdateScreen::UpdateScreen(AppContext &context, int versiuneServer, const QString &mesaj, QWidget *parent)
    : QWidget(parent), m_context(context), m_versiuneServer(versiuneServer), m_mesaj(mesaj)
{
    setObjectName(QStringLiteral("updateScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#updateScreen { background: #F0F2F5; }"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->addStretch();

    auto *card = new QFrame(this);
    card->setProperty("card", true);
    card->setFixedWidth(500);
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    card->setGraphicsEffect(shadow);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);

    auto *badge = new QLabel(card);
    badge->setFixedSize(72, 72);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: #E8F5E9; border-radius: 36px;"));
    badge->setPixmap(makeIconPixmap(IconKind::update, kGreen, 40, devicePixelRatioF()));
    column->addWidget(badge, 0, Qt::AlignHCenter);

    auto *title = wrappedLabel(QStringLiteral("Actualizare disponibilă"), card,
                             QStringLiteral("font-size: 22px; font-weight: bold; color: #1565C0;"),
                             QStringLiteral("updateTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto *versions = new QFrame(card);
    versions->setObjectName(QStringLiteral("versionsBox"));
    versions->setStyleSheet(QStringLiteral("QFrame#versionsBox { background: #F5F5F5; border-radius: 8px; }"));
    auto *versionsColumn = new QVBoxLayout(versions);
    versionsColumn->setContentsMargins(12, 10, 12, 10);
    auto *current = wrappedLabel(QStringLiteral("Versiunea dvs: ") + QString::number(constants::kBuild), versions,
                               QStringLiteral("color: #757575; font-size: 13px;"), QStringLiteral("versiuneaDvs"));
    current->setAlignment(Qt::AlignCenter);
    versionsColumn->addWidget(current);
    auto *newRow = new QHBoxLayout;
    newRow->addStretch();
    auto *newIcon = new QLabel(versions);
    newIcon->setPixmap(makeIconPixmap(IconKind::download, kGreen, 16, devicePixelRatioF()));
    newRow->addWidget(newIcon);
    auto *newer = wrappedLabel(QStringLiteral("Versiunea nouă: ") + QString::number(versiuneServer), versions,
                             QStringLiteral("font-size: 13px; font-weight: bold; color: #2E7D32;"),
                             QStringLiteral("versiuneaNoua"));
    newer->setWordWrap(false);
    newRow->addWidget(newer);
    newRow->addStretch();
    versionsColumn->addLayout(newRow);
    column->addWidget(versions);

    if (!mesaj.isEmpty()) {
        auto *message = wrappedLabel(mesaj, card,
                                   QStringLiteral("background: rgba(21,101,192,0.05); border: 1px solid "
                                                  "rgba(21,101,192,0.2); border-radius: 8px; padding: 12px;"
                                                  " font-size: 13px;"),
                                   QStringLiteral("mesaj"));
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
    }

    auto *platform = wrappedLabel(QStringLiteral("Platformă: ")
                                    + (context.platform().isMacOS() ? QStringLiteral("macos") : QStringLiteral("linux")),
                                card, QStringLiteral("color: #9E9E9E; font-size: 12px;"), QStringLiteral("platforma"));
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
                                   card, QStringLiteral("color: #424242; font-size: 13px;"),
                                   QStringLiteral("instalareManuala"));
        manualNotice->setAlignment(Qt::AlignCenter);
        column->addWidget(manualNotice);
    }

    m_errorBox = wrappedLabel(QString(), card,
                            QStringLiteral("background: #FFEBEE; border: 1px solid #F44336; border-radius: 8px;"
                                           " padding: 10px; font-size: 12px; color: #F44336;"),
                            QStringLiteral("errorBox"));
    column->addWidget(m_errorBox);

    m_progressBar = new QProgressBar(card);
    m_progressBar->setObjectName(QStringLiteral("progress"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(6);
    m_progressBar->setStyleSheet(QStringLiteral("QProgressBar { background: #E0E0E0; border: none; border-radius: 3px; }"
                                                "QProgressBar::chunk { background: #1565C0; border-radius: 3px; }"));
    column->addWidget(m_progressBar);
    m_progressText = wrappedLabel(QString(), card, QStringLiteral("color: #757575; font-size: 12px;"),
                                QStringLiteral("progressText"));
    m_progressText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_progressText);
    m_imagePathLabel = wrappedLabel(QString(), card, QStringLiteral("color: #424242; font-size: 12px;"),
                                  QStringLiteral("imagePath"));
    m_imagePathLabel->setAlignment(Qt::AlignCenter);
    m_imagePathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_imagePathLabel);

    m_descarca = new QPushButton(makeIcon(IconKind::download, Qt::white), QStringLiteral("Descarcă actualizarea"), card);
    m_descarca->setObjectName(QStringLiteral("descarca"));
    m_descarca->setFixedHeight(48);
    m_descarca->setCursor(Qt::PointingHandCursor);
    m_descarca->setStyleSheet(QStringLiteral("QPushButton#descarca { background: #2E7D32; }"
                                             "QPushButton#descarca:hover { background: #388E3C; }"));
    column->addWidget(m_descarca);

    auto *notice = wrappedLabel(QStringLiteral("Aplicația nu poate fi utilizată până la actualizare."), card,
                              QStringLiteral("color: #9E9E9E; font-size: 11px; font-style: italic;"),
                              QStringLiteral("avertisment"));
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
    startTask(runDownload(QPointer<UpdateScreen>(this), &m_context, m_versiuneServer, m_stepDelayMs), this,
              [this](const QString &text) { UpdateScreenAccess::fail(this, QStringLiteral("Eroare la descărcare:\n") + text); });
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

} // namespace zentrix
