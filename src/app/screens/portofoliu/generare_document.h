#pragma once

#include "models/class_room.h"
#include "models/portofoliu/portofoliu_models.h"

#include <QComboBox>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QColor;
class QLayout;
class QProgressBar;
class QWidget;

namespace zentrix {
class AppContext;
class FormHold;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {
struct Student;
struct Subject;
} // namespace zentrix::cadre

namespace zentrix::portofoliu {

// What both document wizards share: their bar, their loading bars, the
// chosen class, pupil and subject, the classes read and the generation step.

// Both ways back read "Înapoi": the bar's arrow, which leaves the wizard,
// and the step button, which goes one step back. A screen reader tells
// them apart by these descriptions.
inline const QString kInchideAsistentul = QStringLiteral("Închide asistentul");
inline const QString kPasulAnterior = QStringLiteral("Pasul anterior");

// The wizard's bar: its title (also its tooltip), its tint and the back
// arrow (described as leaving the wizard); the wizard connects
// backRequested.
PageBar *baraAsistent(QWidget *wizard, const QString &titlu, const QColor &fill, const QColor &ink);

// While a generation runs (hold) the step's ways back and out (its
// "Înapoi", the bar's arrow) are disabled: the keyboard stays with the
// busy "Generează", Tab passes them by, and the wizard cannot be left
// before the answer it waits for. One that holds the keyboard itself stays
// enabled (the keyboard is not taken from it) and its wizard ignores it
// until the answer.
void tineCaileDeIesire(bool hold, std::initializer_list<QWidget *> cai);

// A thin endless bar read out as "Se încarcă", in the wizard's colours.
QProgressBar *indicatorIncarcare(const QString &name, const QColor &track, const QColor &fill, QWidget *parent);

// Takes every row out of a summary's layout (rows of their own layout
// too): their widgets hide at once and go later.
void golesteRanduri(QLayout *layout);

// The item chosen in combo out of items (listed in the same order); null
// while nothing is chosen.
template <typename T>
const T *alesDin(const QComboBox *combo, const QList<T> &items)
{
    const int index = combo ? combo->currentIndex() : -1;
    return index >= 0 && index < items.size() ? &items.at(index) : nullptr;
}

// Reads the teacher's classes: ended gets them, or nothing after a failure,
// which shows after "Eroare clase: " in failureColor.
void citesteClase(PageWork &work, const QColor &failureColor,
                  std::function<void(std::optional<QList<cadre::ClassRoom>>)> ended);

// Reads the pupils of clasa into elevi (an older read still on its way is
// dropped) and lists them in combo, nothing chosen, by their names (name),
// leaving out those for which leave answers true; then runs ended(true).
// A failure shows after "Eroare elevi: " in failureColor, then
// ended(false).
void citesteElevi(PageWork &work, QList<cadre::Student> &elevi, const cadre::ClassRoom &clasa, QComboBox *combo,
                  std::function<QString(const cadre::Student &)> name,
                  std::function<bool(const cadre::Student &)> leave, const QColor &failureColor,
                  std::function<void(bool)> ended);

// Reads the subjects into discipline and lists their names (the subject's
// id as the item's data) in combo, nothing chosen; then, when given, runs
// after. A failure leaves the list empty.
void citesteDiscipline(PageWork &work, QList<cadre::Subject> &discipline, QComboBox *combo,
                       std::function<void()> then = {});

// Fills the fields every wizard sends the same way: the current school
// year, the county of the signed-in account ("bc" when it has none) and the
// chosen subject, if any.
void completeazaCerere(CerereGenerare &cerere, AppContext &context, const cadre::Subject *disciplina);

// Sends the request (a write: the server's work finishes even when the
// wizard closes meanwhile) with inLucru set and arata() called to show it.
// A failure shows in red after failurePrefix (each wizard keeps its own).
// When it ends, while the wizard lives: inLucru cleared, arata() again, and
// after a success rezultat(document). formular: the fields the request was
// read from, held (no typing) until the answer (PageWork::writeFrom).
void genereazaDocument(PageWork &work, const CerereGenerare &cerere, const QString &failurePrefix, bool &inLucru,
                       std::function<void()> arata, std::function<void(const DocumentGenerat &)> rezultat,
                       FormHold *formular = nullptr);

} // namespace zentrix::portofoliu
