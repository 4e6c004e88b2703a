#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zentrix {

class AppContext;
class BusyOverlay;
class PageWork;

} // namespace zentrix

namespace zentrix::registers {

// One of the school's staffing reports (the staffing project, the vacant
// and reserved posts, the individual staffing sheet) rendered by the server
// as a PDF for the selected school year, saved in the private temporary
// folder and opened; the last one can be opened again.
class IncadrareScreen : public QWidget {
    Q_OBJECT
public:
    IncadrareScreen(AppContext &context, const QString &tip, QWidget *parent = nullptr);

    struct Texts {
        QString titlu;
        QString label;
        QString descriere;
    };
    // The three texts of a kind ("incadrare_proiect", ...; any other value
    // is the plain "Încadrare").
    static Texts textsFor(const QString &tip);

    QString tip() const { return m_tip; }
    // The file the last generation wrote; empty until one succeeds.
    QString lastPath() const { return m_lastPath; }
    BusyOverlay *busy() const { return m_busy; }

    void genereazaPdf();
    void deschidePdf();

private:
    void refreshInfo();
    void finishGeneration(const QByteArray &bytes, int startYear, const QString &county);
    void setBusy(bool busy, const QString &text = {});

    AppContext &m_context;
    QString m_tip;
    PageWork *m_work;
    BusyOverlay *m_busy;
    QLabel *m_user;
    QLabel *m_year;
    QLabel *m_county;
    QPushButton *m_generate;
    QPushButton *m_reopen;
    QString m_lastPath;
};

} // namespace zentrix::registers
