#pragma once

// The class forum of the demo school: categories, topics of the demo
// teacher's classes with replies, attached files (their bytes kept here)
// and the pupils taking part in each topic.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::testing {

struct DemoSchool;

struct DemoForum {
    // id_categorie, denumire, descriere, ordine.
    QList<QJsonObject> categorii;
    // id_tema, id_unit_sc, anull, id_clasa, id_categorie, titlu, continut,
    // autor_cnp, autor_nume, autor_tip, creat_la, fixat, blocat.
    QList<QJsonObject> teme;
    // id_raspuns, id_tema, autor_cnp, autor_nume, autor_tip, continut, creat_la.
    QList<QJsonObject> raspunsuri;
    // id_fisier, id_tema, id_raspuns (0: attached to the topic), autor_cnp,
    // autor_tip, nume_original, mime_type, dimensiune, creat_la.
    QList<QJsonObject> fisiere;
    // The files' bytes, by id_fisier.
    QHash<int, QByteArray> continut;
    // id_tema, elev_cnp, elev_nume, activ.
    QList<QJsonObject> participanti;
    int nextId = 8000;

    int newId() { return nextId++; }
    QJsonObject *tema(int idTema);
    // The id of the topic titled titlu; 0 when there is none.
    int idTitled(const QString &titlu) const;
    QJsonObject *raspuns(int idRaspuns);
    QJsonObject *participant(int idTema, const QString &cnp);
    // Adds a topic (every pupil of the class taking part); answers its id.
    int addTema(const DemoSchool &school, int idClasa, int idCategorie, const QString &autorCnp,
                const QString &titlu, const QString &continut, const QString &creatLa);
    int addRaspuns(int idTema, const QString &autorCnp, const QString &autorNume, const QString &autorTip,
                   const QString &continut, const QString &creatLa);
    int addFisier(int idTema, int idRaspuns, const QString &autorCnp, const QString &autorTip, const QString &nume,
                  const QString &mime, const QByteArray &bytes, const QString &creatLa);
};

// Fills the forum over the school's classes, teachers and pupils.
void buildDemoForum(DemoSchool &school);

} // namespace zentrix::testing
