#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records of the class forum, as the forum script sends them. The
// script is loose about types: whole numbers come as numbers or numeric
// text (anything else reads 0), flags count only as the number 1 or the
// boolean true, CNPs take the text of any value. A text field that holds
// anything but a string makes the record (and so its whole list) fail to
// read (HttpError, bad response).
namespace zentrix::forum {

// A topic category (`categorii`).
struct ForumCategorie {
    int idCategorie = 0;
    QString denumire;

    static ForumCategorie fromJson(const QJsonObject &json);
};

// A discussion topic of one class (`teme`, or the `tema` of a detail).
struct ForumTema {
    int idTema = 0;
    int anull = 0;
    int idClasa = 0;
    // `categorie_denumire`, else `categorie`.
    std::optional<QString> categorie;
    QString titlu;
    std::optional<QString> continut;
    QString autorCnp;
    // `autor_nume`, else `profesor`.
    QString autorNume;
    // "yyyy-MM-dd HH:mm:ss" as the server writes it.
    QString creatLa;
    bool fixat = false;
    bool blocat = false;
    int nrRaspunsuri = 0;
    std::optional<QString> numeClasa;

    static ForumTema fromJson(const QJsonObject &json);
};

// A reply to a topic.
struct ForumRaspuns {
    int idRaspuns = 0;
    QString autorCnp;
    QString autorNume;
    // "elev" or "cadru"; "elev" when the server gives none.
    QString autorTip = QStringLiteral("elev");
    QString continut;
    QString creatLa;

    static ForumRaspuns fromJson(const QJsonObject &json);
};

// A file attached to a topic or to a reply.
struct ForumFisier {
    int idFisier = 0;
    QString autorCnp;
    QString autorTip;
    // `nume_original`, else `nume_fisier`: the name shown.
    QString numeOriginal;
    QString urlDownload;
    QString mimeType;
    int dimensiune = 0;

    static ForumFisier fromJson(const QJsonObject &json);

    // "512 B", "1.5 KB", "2.0 MB".
    QString dimensiuneText() const;
    // Exactly "application/pdf".
    bool estePdf() const;
    // The type begins with "image/".
    bool esteImagine() const;
};

// A pupil taking part in a topic.
struct ForumParticipant {
    QString elevCnp;
    QString elevNume;
    bool activ = false;

    static ForumParticipant fromJson(const QJsonObject &json);
};

// A pupil of a class who may be added to a topic (`elevi_clasa`): the CNP
// and the name, each as text (a number printed), empty when missing.
struct ElevClasaForum {
    QString cnp;
    QString nume;

    static ElevClasaForum fromJson(const QJsonObject &json);
};

// The detail of one topic (`tema_detaliu`).
struct ForumTemaDetaliu {
    ForumTema tema;
    QList<ForumRaspuns> raspunsuri;
    QList<ForumFisier> fisiereTema;
    QList<ForumFisier> fisiereRaspunsuri;
    // Only the boolean true lets the user manage the topic.
    bool poateEditaTema = false;
};

// A server date-time ("2024-03-05 08:07:00") as "05.03.2024 08:07"; a text
// that is not a date-time is answered unchanged.
QString forumDateText(const QString &serverText);

} // namespace zentrix::forum
