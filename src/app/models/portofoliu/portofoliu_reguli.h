#pragma once

#include "models/class_room.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The fixed rules of the portfolio's document wizards: which questions a
// document type asks, which of the teacher's classes a type may be
// generated for, and the school year a document covers.
namespace zentrix::portofoliu {

// The questions of the fixed-step wizard for one type code. Codes outside
// the known sixteen fall where the "all types except" rules put them.
struct IntrebariTip {
    bool elev = false;           // a pupil is chosen
    bool disciplina = false;     // a subject is chosen
    bool perioada = false;       // a period is chosen
    bool categoriePii = false;
    bool gardner = false;        // the aptitude profile
    bool ces = false;            // special educational needs
    bool temaActivitate = false; // a theme
    bool cadruObservat = false;  // the observed teacher
    bool dataActivitate = false; // activity date and participation role
    bool context = false;        // the context field exists
    bool contextObligatoriu = false;

    // The type has a details step.
    bool areDetalii() const { return categoriePii || gardner || ces || temaActivitate || contextObligatoriu; }
};
IntrebariTip intrebariPentru(const QString &tip);

// The types only a class master may generate.
bool doarDiriginte(const QString &tip);

// A class name reduced to its number and letter ("a IX-a B" -> "IXB",
// "9 B" -> "9B"); otherwise upper case without anything but A-Z and 0-9.
QString normalizeazaClasa(const QString &name);

// Whether two normalised class names name the same class: equal, or one
// ends with the other where the character before that ending is not part
// of a number (a digit or I, V, X), so "XB" does not match "IXB" and "9B"
// not "19B"; a bare letter ("B") matches any class with that letter.
bool aceeasiClasa(const QString &a, const QString &b);

// The grade numbers of an applicable-classes list ("IX, X" -> 9, 10): the
// Roman numerals I to XII, written exactly so; other parts are dropped.
QList<int> numereAplicabile(const QString &claseAplicabile);

// The classes the fixed-step wizard offers: those of the applicable grade
// numbers (all when "all"), then, when a class-master class is named, only
// that class.
QList<cadre::ClassRoom> claseOferite(const QList<cadre::ClassRoom> &clase, const QString &claseAplicabile,
                                     const std::optional<QString> &clasaDiriginte);

// The classes the schema-driven wizard offers: with "all" every class;
// otherwise those of the applicable grade numbers and those whose upper-case
// name holds an applicable part as a whole word; when none is kept though
// the teacher has classes, all of them (fallback set). Then, when a
// class-master class is named, only that class (also after a fallback).
QList<cadre::ClassRoom> claseOferiteSchema(const QList<cadre::ClassRoom> &clase, const QString &claseAplicabile,
                                           const std::optional<QString> &clasaDiriginte, bool *fallback);

// "2025-2026" from September on, "2024-2025" before.
QString anulScolarCurent(const QDate &today);

} // namespace zentrix::portofoliu
