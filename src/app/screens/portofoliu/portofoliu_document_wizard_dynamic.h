#pragma once

#include "models/class_room.h"
#include "models/portofoliu/intake_schema.h"
#include "models/portofoliu/portofoliu_models.h"
#include "models/cadre/student.h"
#include "models/cadre/subject.h"
#include "screens/portofoliu/portofoliu_screen.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class FormHold;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::portofoliu {

// The document wizard a type's intake schema describes: an optional
// standard page (class, pupil, subject, period), the schema's additional
// pages with their typed fields, and a final page with the summary, the
// teacher's note and the generation. Leaving after a generation, by either
// of the result's buttons or the back arrow, emits generat() (the portfolio
// reloads).
class PortofoliuDocumentWizardDynamic : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimContext = 15;

    PortofoliuDocumentWizardDynamic(AppContext &context, WizardArgs args, IntakeSchema schema,
                                    QWidget *parent = nullptr);
    ~PortofoliuDocumentWizardDynamic() override;

    const WizardArgs &args() const { return m_args; }
    const IntakeSchema &schema() const { return m_schema; }
    int totalPasi() const;
    int pas() const { return m_pas; }
    // "standard", "aditional:<i>" or "final".
    QString tipPas(int index) const;
    const QList<cadre::ClassRoom> &clase() const { return m_clase; }
    bool fallbackClase() const { return m_fallback; }
    const QList<cadre::Student> &elevi() const { return m_elevi; }
    bool seIncarcaClase() const { return m_seIncarcaClase; }
    bool seIncarcaElevi() const { return m_seIncarcaElevi; }
    bool genereaza() const { return m_genereaza; }
    const std::optional<DocumentGenerat> &rezultat() const { return m_rezultat; }
    // The answers kept by field key.
    const RaspunsuriSchema &raspunsuri() const { return m_raspunsuri; }
    // Sets a field's answer as its control would (a text, a number, a
    // switch, a list of values).
    void setRaspuns(const QString &key, const QVariant &value);
    // The type-specific fields the generation sends.
    CampuriSpecifice campuriSpecifice() const;

    void inainte();
    void inapoi();
    void startGenerare();
    void inchideCuRezultat();
    void deschidePdf();

Q_SIGNALS:
    void generat();

private:
    void construiestePagini(QVBoxLayout *column);
    QWidget *paginaStandard();
    QWidget *paginaAditionala(int index);
    QWidget *paginaFinala();
    QWidget *campWidget(const CampSchema &camp, QWidget *parent);
    void arataPas();
    // Gives the keyboard to the step now shown: its first control.
    void incepePas();
    void actualizeazaSumar();
    void incarcaClase();
    void arataClase();
    void alegeClasa(int index);
    void incarcaElevi();
    QString verificaPas() const;
    void arataRezultat(const DocumentGenerat &rezultat);

    AppContext &m_context;
    WizardArgs m_args;
    IntakeSchema m_schema;
    PageWork *m_work;
    int m_pas = 0;
    QList<cadre::ClassRoom> m_clase;
    bool m_fallback = false;
    QList<cadre::Student> m_elevi;
    QList<cadre::Subject> m_discipline;
    bool m_seIncarcaClase = false;
    bool m_seIncarcaElevi = false;
    bool m_genereaza = false;
    std::optional<DocumentGenerat> m_rezultat;
    RaspunsuriSchema m_raspunsuri;
    // Controls that show an answer, to show a changed one.
    QHash<QString, std::function<void()>> m_arata;

    QStackedWidget *m_views = nullptr;
    QProgressBar *m_progress = nullptr;
    QList<QWidget *> m_pagini;
    QLabel *m_contor = nullptr;
    PageBar *m_bara = nullptr;
    // The steps' fields, held while the document is generated.
    FormHold *m_formular = nullptr;
    QPushButton *m_inapoi = nullptr;
    QPushButton *m_inainte = nullptr;
    QPushButton *m_genereazaButton = nullptr;
    // Standard page.
    QProgressBar *m_claseLoading = nullptr;
    QLabel *m_faraClase = nullptr;
    QLabel *m_fallbackBox = nullptr;
    QWidget *m_clasaBox = nullptr;
    QComboBox *m_clasa = nullptr;
    QProgressBar *m_eleviLoading = nullptr;
    QLabel *m_faraElevi = nullptr;
    QWidget *m_elevBox = nullptr;
    QComboBox *m_elev = nullptr;
    QWidget *m_disciplinaBox = nullptr;
    QComboBox *m_disciplina = nullptr;
    QWidget *m_perioadaBox = nullptr;
    QComboBox *m_perioada = nullptr;
    QWidget *m_nivelClasa = nullptr;
    QString m_perioadaCod;
    // Final page.
    QVBoxLayout *m_sumar = nullptr;
    QPlainTextEdit *m_nota = nullptr;
    // Result.
    QLabel *m_rezultatIcon = nullptr;
    QLabel *m_rezultatTitlu = nullptr;
    QLabel *m_rezultatFisier = nullptr;
    QPushButton *m_deschidePdf = nullptr;
};

} // namespace zentrix::portofoliu
