#pragma once

// Shared data and fake back-end handlers for the teacher screen tests.

#include "await.h"
#include "fake_backend.h"

#include <QDialog>
#include <QList>
#include <QWidget>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace zentrix::testing::cadre_fixture {

// The children named name that show on the page (rebuilt content leaves
// stale copies until the event loop deletes them).
template <typename T = QWidget>
QList<T *> visibleChildren(QWidget *parent, const QString &name)
{
    QList<T *> shown;
    for (T *child : parent->findChildren<T *>(name))
        if (child->isVisibleTo(parent))
            shown << child;
    return shown;
}

template <typename T = QWidget>
T *visibleChild(QWidget *parent, const QString &name)
{
    return visibleChildren<T>(parent, name).value(0);
}

// Waits for a dialog named name over parent to show; null when none does.
template <typename T = QDialog>
T *shownDialog(QWidget *parent, const QString &name)
{
    T *found = nullptr;
    waitUntil([&] {
        for (T *dialog : parent->findChildren<T *>(name))
            if (dialog->isVisible())
                found = dialog;
        return found != nullptr;
    }, 3000);
    return found;
}

inline QJsonObject classJson(int id, const QString &name, int pupils)
{
    return QJsonObject{{QStringLiteral("id_clase"), id},
                       {QStringLiteral("nume_clasa"), name},
                       {QStringLiteral("id_unit_sc"), 105},
                       {QStringLiteral("anull"), 2025},
                       {QStringLiteral("judet"), 4},
                       {QStringLiteral("numar_clasa"), id},
                       {QStringLiteral("numar_elevi"), pupils}};
}

inline QJsonObject studentJson(int id, const QString &name, bool blocked = false, int calificativ = 0)
{
    return QJsonObject{{QStringLiteral("id_elevi_siiir"), id},
                       {QStringLiteral("nume_complet"), name},
                       {QStringLiteral("cnp"), QStringLiteral("50805120400") + QString::number(10 + id % 90)},
                       {QStringLiteral("blocat"), blocked},
                       {QStringLiteral("calificativ"), calificativ}};
}

inline QJsonArray subjectsJson()
{
    return QJsonArray{QJsonObject{{QStringLiteral("id_disciplina"), 7}, {QStringLiteral("nume_disciplina"), QStringLiteral("Matematică")}},
                      QJsonObject{{QStringLiteral("id_disciplina"), 9}, {QStringLiteral("nume_disciplina"), QStringLiteral("Fizică")}}};
}

// Ids 2..11 are the marks 1..10, 12..16 the qualifiers; 1 and 17 are
// never offered.
inline QJsonArray gradeValuesJson()
{
    QJsonArray values;
    auto add = [&values](int id, const QString &label) {
        values.append(QJsonObject{{QStringLiteral("id_nota"), id}, {QStringLiteral("nota"), label}});
    };
    add(1, QStringLiteral("Abs"));
    for (int mark = 1; mark <= 10; ++mark)
        add(mark + 1, QString::number(mark));
    add(12, QStringLiteral("FB"));
    add(13, QStringLiteral("B"));
    add(14, QStringLiteral("S"));
    add(15, QStringLiteral("I"));
    add(16, QStringLiteral("N"));
    add(17, QStringLiteral("X"));
    return values;
}

inline QJsonObject gradeJson(int id, const QString &subject, int idNota, const QString &label, const QString &date)
{
    return QJsonObject{{QStringLiteral("id_note_catalog"), id}, {QStringLiteral("disciplina"), subject},
                       {QStringLiteral("id_nota"), idNota},     {QStringLiteral("nota"), label},
                       {QStringLiteral("data"), date}};
}

inline QJsonObject absenceJson(int id, const QString &subject, const QString &date, bool excused, bool today)
{
    return QJsonObject{{QStringLiteral("id_absenta"), id},     {QStringLiteral("disciplina"), subject},
                       {QStringLiteral("data"), date},         {QStringLiteral("motivat"), excused ? 1 : 0},
                       {QStringLiteral("este_azi"), today}};
}

// One pupil's grades and absences in memory: reads answer them, writes
// change them, so a reload shows the write.
struct GradeBook {
    QJsonArray grades;
    QJsonArray absences;
    int nextId = 500;

    static std::shared_ptr<GradeBook> install(FakeBackend &backend)
    {
        auto book = std::make_shared<GradeBook>();
        backend.on(paths::kCadre, QStringLiteral("grades"), [book](const RecordedRequest &request) {
            if (request.method == "GET")
                return FakeReply::envelope(QJsonObject{{QStringLiteral("grades"), book->grades}});
            if (request.method == "POST") {
                const QJsonObject body = request.json();
                const int id = book->nextId++;
                book->grades.append(gradeJson(id, QStringLiteral("Materie ") + body.value(QStringLiteral("disciplina")).toVariant().toString(),
                                              body.value(QStringLiteral("nota")).toInt(), QStringLiteral("nou"),
                                              body.value(QStringLiteral("data")).toString()));
                return FakeReply::envelope(QJsonObject{{QStringLiteral("id"), id}}, true, QStringLiteral("Nota adaugata"));
            }
            const int id = request.queryValue(QStringLiteral("id")).toInt();
            for (int i = 0; i < book->grades.size(); ++i) {
                QJsonObject grade = book->grades[i].toObject();
                if (grade.value(QStringLiteral("id_note_catalog")).toInt() != id)
                    continue;
                if (request.method == "DELETE") {
                    book->grades.removeAt(i);
                } else {
                    grade.insert(QStringLiteral("id_nota"), request.json().value(QStringLiteral("nota")));
                    grade.insert(QStringLiteral("data"), request.json().value(QStringLiteral("data")));
                    book->grades[i] = grade;
                }
                break;
            }
            return FakeReply::envelope(QJsonValue::Undefined, true, QStringLiteral("OK"));
        });
        backend.on(paths::kCadre, QStringLiteral("absences"), [book](const RecordedRequest &request) {
            if (request.method == "GET")
                return FakeReply::envelope(QJsonObject{{QStringLiteral("absences"), book->absences},
                                                       {QStringLiteral("total"), book->absences.size()}});
            if (request.method == "POST") {
                const int id = book->nextId++;
                book->absences.append(absenceJson(id, QStringLiteral("Materie nouă"),
                                                  QDate::currentDate().toString(Qt::ISODate), false, true));
                return FakeReply::envelope(QJsonObject{{QStringLiteral("id"), id}});
            }
            const int id = request.queryValue(QStringLiteral("id")).toInt();
            for (int i = 0; i < book->absences.size(); ++i) {
                if (book->absences[i].toObject().value(QStringLiteral("id_absenta")).toInt() == id) {
                    book->absences.removeAt(i);
                    break;
                }
            }
            return FakeReply::envelope(QJsonValue::Undefined, true);
        });
        backend.reply(paths::cadreScript(QStringLiteral("observatii.php")), QString(),
                      FakeReply::envelope(QJsonArray{}));
        return book;
    }
};

} // namespace zentrix::testing::cadre_fixture
