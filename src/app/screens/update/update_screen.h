#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zentrix {

class AppContext;
class PageWork;

} // namespace zentrix

namespace zentrix::update {

// The only page when the server announces a newer build. On macOS it
// downloads the disk image, checks it and starts the installer, which
// replaces and reopens the program. On Linux, where the server has no
// package, it tells the user how to get the new version. A build that is
// not newer than the running one is never downloaded.
class UpdateScreen : public QWidget {
    Q_OBJECT
public:
    UpdateScreen(AppContext &context, int versiuneServer, const QString &mesaj, QWidget *parent = nullptr);

    int versiuneServer() const { return m_versiuneServer; }
    QString mesaj() const { return m_mesaj; }
    bool downloading() const { return m_downloading; }
    double progress() const { return m_progress; }
    QString error() const { return m_error; }
    QString statusMessage() const { return m_statusMessage; }
    // The path of the kept disk image once it is shown to the user.
    QString imagePath() const { return m_imagePath; }
    // The text under the progress bar.
    QString progressText() const;

    // The pauses before installing and before quitting (500 ms).
    void setStepDelayMs(int ms) { m_stepDelayMs = ms; }

    // The download button is offered (macOS, newer build).
    bool canDownload() const { return m_canDownload; }

    // The "Descarcă actualizarea" button; does nothing when canDownload()
    // is false.
    void downloadUpdate();

private:
    void install(const QString &dmgPath);
    void fail(const QString &error);
    // The download's failure, after "Eroare la descărcare:" on its own line.
    void failDownload(const QString &text);
    void setStatus(const QString &text, const QString &imagePath = {});
    void render();

    AppContext &m_context;
    PageWork *m_work;
    int m_versiuneServer;
    QString m_mesaj;
    bool m_canDownload = false;
    bool m_downloading = false;
    double m_progress = 0.0;
    QString m_error;
    QString m_statusMessage;
    QString m_imagePath;
    int m_stepDelayMs = 500;

    QLabel *m_errorBox;
    QProgressBar *m_progressBar;
    QLabel *m_progressText;
    QLabel *m_imagePathLabel;
    QPushButton *m_descarca;
};

} // namespace zentrix::update
