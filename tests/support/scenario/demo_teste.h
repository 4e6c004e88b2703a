#pragma once

// The tests and questionnaires of the demo school: each teacher's subjects
// and chapters on the questionnaire back end, questionnaires of both kinds
// with their questions, options and pictures, launches with the pupils'
// papers and answers, and the AI analysis of a satisfaction launch.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::testing {

struct DemoSchool;

struct DemoTeste {
    // Rows as the back end stores them; `cnp` names the owning teacher and is
    // never sent.
    QList<QJsonObject> discipline; // id, cnp, denumire
    QList<QJsonObject> capitole;   // id, disciplina_id, denumire
    QList<QJsonObject> chestionare; // id, cnp, disciplina, capitol, titlu, descriere, tip_chestionar, creat_la
    QList<QJsonObject> intrebari;   // id, chestionar_id, enunt, tip_intrebare, ordinea, punctaj_intrebare, ...
    QList<QJsonObject> optiuni;     // id, intrebare_id, eticheta, este_corecta, necesita_text, ...
    // Pictures by "enunt:<id>" or "optiune:<id>", with their MIME types.
    QHash<QString, QByteArray> imagini;
    QHash<QString, QString> imaginiMime;
    // Launches: id, cnp, chestionar_id, titlu_afisat, nota_profesor,
    // incepe_la, expira_la, parola, randomizat, creat_la, pdf_martor.
    QList<QJsonObject> trimiteri;
    // Addresses of PDFs (pdf_martor, pdf_download) are paths on the demo
    // server, made absolute when sent.
    // The pupils' papers of each launch (by launch id): lucrare_id,
    // elev_cnp, elev_nume_prenume, clasa, status, punctaj_total,
    // pdf_download.
    QHash<int, QList<QJsonObject>> lucrari;
    // Their answers: lucrare_id, intrebare_id, optiune_id, valoare_text.
    QHash<int, QList<QJsonObject>> raspunsuri;
    // The AI analysis of a satisfaction launch (by launch id).
    QHash<int, QJsonObject> rapoarte;
    int nextId = 7000;

    int newId() { return nextId++; }
    const QJsonObject *chestionar(int id) const;
    QList<QJsonObject> intrebariOf(int chestionarId) const;
    QList<QJsonObject> optiuniOf(int intrebareId) const;
    // Removes a questionnaire with its questions, options and pictures.
    void removeChestionar(int id);
};

// Fills the demo teacher's tests over the school's classes and pupils.
void buildDemoTeste(DemoSchool &school);

// A small PNG picture (a coloured square with a mark).
QByteArray demoPng(int hue);

} // namespace zentrix::testing
