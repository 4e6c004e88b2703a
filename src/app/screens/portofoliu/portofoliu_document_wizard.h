#pragma once

#include "models/class_room.h"
#include "models/portofoliu/portofoliu_models.h"
#include "models/portofoliu/portofoliu_reguli.h"
#include "models/cadre/student.h"
#include "models/cadre/subject.h"
#include "screens/portofoliu/portofoliu_screen.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::portofoliu {

// The fixed-step document wizard: the questions come from fixed rules on
// the type code (class and pupil, subject and period, the type's details,
// confirmation), then the server generates the document. Leaving after a
// generation, through "Înapoi la portofoliu" or the back arrow, emits
// generat() (the portfolio reloads).
class PortofoliuDocumentWizard : public QWidget {
    Q_OBJECT
public:
    // The Gardner intelligences (label, key), in display order.
    static const QList<QPair<QString, QString>> &inteligenteGardner();

    PortofoliuDocumentWizard(AppContext &context, WizardArgs args, QWidget *parent = nullptr);
    ~PortofoliuDocumentWizard() override;

    const WizardArgs &args() const { return m_args; }
    const IntrebariTip &intrebari() const { return m_intrebari; }
    // The titles of the steps this type has.
    QStringList titluriPasi() const;
    int pasCurent() const { return m_pas; }
    const QList<cadre::ClassRoom> &clase() const { return m_clase; }
    const QList<cadre::Student> &elevi() const { return m_elevi; }
    bool seIncarcaClase() const { return m_seIncarcaClase; }
    bool seIncarcaElevi() const { return m_seIncarcaElevi; }
    bool genereaza() const { return m_genereaza; }
    const std::optional<DocumentGenerat> &rezultat() const { return m_rezultat; }

    // What the controls do.
    void alegeClasa(int index);
    void alegeElev(int index);
    void urmator();
    void inapoi();
    void startGenerare();
    void inapoiLaPortofoliu();

Q_SIGNALS:
    // The teacher left the wizard after a successful generation.
    void generat();

private:
    struct Pas {
        QString titlu;
        QWidget *corp = nullptr;
        QLabel *cerc = nullptr;
        QLabel *eticheta = nullptr;
        QPushButton *urmator = nullptr;
        // "Înapoi" (the step before); none on the first step.
        QPushButton *inapoi = nullptr;
    };

    void construiestePasi(QVBoxLayout *column);
    QWidget *pasClasa();
    QWidget *pasDisciplina();
    QWidget *pasDetalii();
    QWidget *pasConfirmare();
    void arataPas();
    void actualizeazaConfirmare();
    void incarcaClase();
    void incarcaElevi();
    void arataClase();
    CampuriSpecifice campuriSpecifice() const;
    void arataRezultat(const DocumentGenerat &rezultat);

    AppContext &m_context;
    WizardArgs m_args;
    IntrebariTip m_intrebari;
    PageWork *m_work;
    QStackedWidget *m_pages = nullptr;
    PageBar *m_bara = nullptr;

    QList<Pas> m_pasi;
    int m_pas = 0;
    QList<cadre::ClassRoom> m_clase;
    QList<cadre::Student> m_elevi;
    QList<cadre::Subject> m_discipline;
    bool m_seIncarcaClase = true;
    bool m_seIncarcaElevi = false;
    bool m_genereaza = false;
    std::optional<DocumentGenerat> m_rezultat;

    // Step 1.
    QProgressBar *m_claseLoading = nullptr;
    QLabel *m_faraClase = nullptr;
    QWidget *m_clasaBox = nullptr;
    QComboBox *m_clasa = nullptr;
    QProgressBar *m_eleviLoading = nullptr;
    QWidget *m_elevBox = nullptr;
    QComboBox *m_elev = nullptr;
    // Step 2.
    QWidget *m_disciplinaBox = nullptr;
    QComboBox *m_disciplina = nullptr;
    QComboBox *m_perioada = nullptr;
    // Step 3.
    QComboBox *m_categorie = nullptr;
    QList<QSlider *> m_gardner;
    QPlainTextEdit *m_interese = nullptr;
    QPlainTextEdit *m_obsDiriginte = nullptr;
    QPlainTextEdit *m_obsConsilier = nullptr;
    QComboBox *m_ces = nullptr;
    QLineEdit *m_certificat = nullptr;
    QLineEdit *m_tema = nullptr;
    QLineEdit *m_cadruObservat = nullptr;
    QLineEdit *m_dataActivitate = nullptr;
    QLineEdit *m_rol = nullptr;
    QPlainTextEdit *m_contextEdit = nullptr;
    // Step 4.
    QLabel *m_confirmTitlu = nullptr;
    QVBoxLayout *m_confirmRows = nullptr;
    // The result.
    QLabel *m_rezultatTitlu = nullptr;
    QLabel *m_rezultatDocument = nullptr;
    QLabel *m_rezultatDurata = nullptr;
};

} // namespace zentrix::portofoliu
