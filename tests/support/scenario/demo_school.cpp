// The demo school's data: a gymnasium in Bacău with three classes, one of
// which the demo teacher leads, a full grade book and the class master's
// registers.
#include "demo_school.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

namespace zentrix::testing {

namespace {

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

void buildStaff(DemoSchool &s)
{
    s.years = {{7, 2025, true, true}, {6, 2024, false, false}, {5, 2023, false, false}};
    s.teachers = {
        {demo::kTeacherCnp, QStringLiteral("Popescu"), QStringLiteral("Andrei"),
         QStringLiteral("andrei.popescu@scoala-eminescu.ro")},
        {demo::kOtherTeacherCnp, QStringLiteral("Vasilescu"), QStringLiteral("Elena"),
         QStringLiteral("elena.vasilescu@scoala-eminescu.ro")},
        {makeCnp(2, 1983, 4, 12, 21), QStringLiteral("Marinescu"), QStringLiteral("Ioana"), QString()},
        {makeCnp(1, 1977, 9, 3, 22), QStringLiteral("Dragomir"), QStringLiteral("Paul"), QString()},
        {makeCnp(2, 1985, 2, 17, 23), QStringLiteral("Cazacu"), QStringLiteral("Mihaela"), QString()},
        {makeCnp(2, 1979, 11, 8, 24), QStringLiteral("Rotaru"), QStringLiteral("Daniela"), QString()},
        {makeCnp(1, 1981, 6, 25, 25), QStringLiteral("Bejan"), QStringLiteral("Cristian"), QString()},
        {makeCnp(2, 1972, 3, 30, 26), QStringLiteral("Lazăr"), QStringLiteral("Ana"), QString()},
    };
    s.subjectNames = {{11, QStringLiteral("Matematică")},
                      {12, QStringLiteral("Informatică și TIC")},
                      {13, QStringLiteral("Matematică și explorarea mediului")},
                      {21, QStringLiteral("Limba și literatura română")},
                      {22, QStringLiteral("Limba engleză")},
                      {23, QStringLiteral("Istorie")},
                      {24, QStringLiteral("Geografie")},
                      {25, QStringLiteral("Biologie")},
                      {26, QStringLiteral("Educație fizică și sport")},
                      {27, QStringLiteral("Comunicare în limba română")}};
    const QList<QPair<int, int>> taughtBy = {{11, 0}, {12, 0}, {13, 0}, {21, 1}, {22, 2},
                                             {23, 3}, {24, 4}, {25, 5}, {26, 6}, {27, 7}};
    for (const auto &[subject, teacher] : taughtBy)
        s.subjectTeacher.insert(subject, s.teachers.at(teacher).cnp);

    s.classes = {
        {301, QStringLiteral("5A"), QStringLiteral("A"), 5, 24, 2014, false, {21, 11, 22, 12, 26}, QString(),
         QStringLiteral("a V-a A")},
        {302, QStringLiteral("7B"), QStringLiteral("B"), 7, 27, 2012, false, {21, 11, 22, 23, 24, 25, 12, 26},
         demo::kTeacherCnp, QStringLiteral("a VII-a B")},
        {303, QStringLiteral("3C"), QStringLiteral("C"), 3, 21, 2016, true, {27, 13}, QString(),
         QStringLiteral("a III-a C")},
    };

    // Ids 2..11 are the marks 1..10, 12..16 the qualifiers; 1 and 17 are of
    // neither kind and never offered by the grade dialogs.
    int order = 1;
    s.gradeValues << QJsonObject{{QStringLiteral("id_nota"), 1},
                                 {QStringLiteral("nota"), QStringLiteral("Abs")},
                                 {QStringLiteral("valoare"), QJsonValue::Null},
                                 {QStringLiteral("ordine"), order++}};
    for (int mark = 1; mark <= 10; ++mark)
        s.gradeValues << QJsonObject{{QStringLiteral("id_nota"), mark + 1},
                                     {QStringLiteral("nota"), QString::number(mark)},
                                     {QStringLiteral("valoare"), mark},
                                     {QStringLiteral("ordine"), order++}};
    const QStringList qualifiers = {QStringLiteral("FB"), QStringLiteral("B"), QStringLiteral("S"),
                                    QStringLiteral("I"), QStringLiteral("Ins")};
    for (int i = 0; i < qualifiers.size(); ++i)
        s.gradeValues << QJsonObject{{QStringLiteral("id_nota"), i + 12},
                                     {QStringLiteral("nota"), qualifiers.at(i)},
                                     {QStringLiteral("valoare"), 5 - i},
                                     {QStringLiteral("ordine"), order++}};
    s.gradeValues << QJsonObject{{QStringLiteral("id_nota"), 17},
                                 {QStringLiteral("nota"), QStringLiteral("Scutit")},
                                 {QStringLiteral("valoare"), QJsonValue::Null},
                                 {QStringLiteral("ordine"), order++}};
}

void buildPupils(DemoSchool &s)
{
    const QStringList lastNames = {
        QStringLiteral("Popa"),     QStringLiteral("Ionescu"),  QStringLiteral("Dumitru"),  QStringLiteral("Stan"),
        QStringLiteral("Stoica"),   QStringLiteral("Gheorghe"), QStringLiteral("Rusu"),     QStringLiteral("Munteanu"),
        QStringLiteral("Matei"),    QStringLiteral("Constantin"), QStringLiteral("Șerban"), QStringLiteral("Moldovan"),
        QStringLiteral("Lungu"),    QStringLiteral("Dobre"),    QStringLiteral("Barbu"),    QStringLiteral("Nistor"),
        QStringLiteral("Florea"),   QStringLiteral("Toma"),     QStringLiteral("Marin"),    QStringLiteral("Ene"),
        QStringLiteral("Tudor"),    QStringLiteral("Cristea"),  QStringLiteral("Dinu"),     QStringLiteral("Radu"),
        QStringLiteral("Ursu"),     QStringLiteral("Oprea"),    QStringLiteral("Mocanu"),   QStringLiteral("Sandu"),
        QStringLiteral("Neagu"),    QStringLiteral("Ilie"),     QStringLiteral("Bălan"),    QStringLiteral("Cozma")};
    const QStringList boys = {QStringLiteral("Andrei"), QStringLiteral("Mihai"),  QStringLiteral("Ștefan"),
                              QStringLiteral("Alexandru"), QStringLiteral("David"), QStringLiteral("Luca"),
                              QStringLiteral("Matei"),  QStringLiteral("Vlad"),   QStringLiteral("Tudor"),
                              QStringLiteral("Radu"),   QStringLiteral("Gabriel"), QStringLiteral("Rareș"),
                              QStringLiteral("Darius"), QStringLiteral("Eric"),   QStringLiteral("Sebastian")};
    const QStringList girls = {QStringLiteral("Maria"),  QStringLiteral("Ioana"),   QStringLiteral("Elena"),
                               QStringLiteral("Ana"),    QStringLiteral("Sofia"),   QStringLiteral("Alexia"),
                               QStringLiteral("Daria"),  QStringLiteral("Bianca"),  QStringLiteral("Andreea"),
                               QStringLiteral("Irina"),  QStringLiteral("Ilinca"),  QStringLiteral("Teodora"),
                               QStringLiteral("Carla"),  QStringLiteral("Miruna"),  QStringLiteral("Denisa")};
    const QString initials = QStringLiteral("ABCDFGIMNPRSTV");

    int serial = 100;
    int pupilId = 4100;
    for (int c = 0; c < s.classes.size(); ++c) {
        const DemoClass &klass = s.classes.at(c);
        QList<DemoPupil> list;
        for (int i = 0; i < klass.pupils; ++i) {
            const int seed = c * 37 + i * 7;
            const bool girl = (i + c) % 2 == 1;
            DemoPupil p;
            p.classId = klass.id;
            // Strides prime to the list sizes: no two pupils of a class share a name.
            p.nume = lastNames.at((c * 11 + i * 13) % lastNames.size());
            p.prenume = girl ? girls.at((c * 5 + i * 7) % girls.size()) : boys.at((c * 4 + i * 8) % boys.size());
            p.initiala = initials.at((c * 3 + i * 5) % initials.size());
            p.cnp = makeCnp(girl ? 6 : 5, klass.birthYear, 1 + (seed % 12), 1 + (seed * 3 % 28), serial++);
            list << p;
        }
        if (klass.masterCnp == demo::kTeacherCnp) {
            // The pupil portal's demo account is a pupil of the demo teacher's class.
            DemoPupil account;
            account.classId = klass.id;
            account.cnp = demo::kPupilCnp;
            account.nume = QStringLiteral("Dumitrescu");
            account.prenume = QStringLiteral("Elena");
            account.initiala = QStringLiteral("M");
            list << account;
        }
        std::sort(list.begin(), list.end(), [](const DemoPupil &a, const DemoPupil &b) {
            return a.fullName().localeAwareCompare(b.fullName()) < 0;
        });
        for (DemoPupil &p : list)
            p.id = pupilId++;
        if (klass.id == 301)
            list[5].blocat = true; // blocked by the administrator
        s.pupils << list;
    }
}

void buildGradeBook(DemoSchool &s)
{
    const QDate start(2025, 9, 15);
    const QList<DemoPupil> pupils = s.pupils;
    for (int n = 0; n < pupils.size(); ++n) {
        const DemoPupil &p = pupils.at(n);
        const DemoClass *klass = s.classById(p.classId);
        for (int k = 0; k < klass->subjects.size(); ++k) {
            const int subject = klass->subjects.at(k);
            const int count = 2 + (n + k) % 3;
            for (int g = 0; g < count; ++g) {
                const QString date = start.addDays(7 * g + 3 * k + n % 5).toString(Qt::ISODate);
                const int idNota = klass->qualifiers ? 12 + (n + g + k) % 4 : 11 - (n * 3 + g * 5 + k) % 6;
                s.addGrade(p, subject, idNota, date);
            }
            if ((n + k) % 4 == 0) {
                const QString date = start.addDays(10 + 5 * k + n % 7).toString(Qt::ISODate);
                s.addAbsence(p, subject, date, (n + k) % 8 == 0);
            }
        }
    }
}

void buildRegisters(DemoSchool &s)
{
    const QStringList streets = {QStringLiteral("Str. Mărășești"), QStringLiteral("Bd. Unirii"),
                                 QStringLiteral("Str. Nicolae Bălcescu"), QStringLiteral("Calea Moldovei"),
                                 QStringLiteral("Str. Energiei")};
    const DemoClass *master = s.masterClassOf(demo::kTeacherCnp);
    const QList<DemoPupil> pupils = s.pupilsOf(master->id);
    for (int i = 0; i < pupils.size(); ++i) {
        const DemoPupil &p = pupils.at(i);
        if (i % 3 != 2) {
            s.adrese.insert(p.cnp,
                            QJsonObject{{QStringLiteral("judet"), s.countyName},
                                        {QStringLiteral("localitate"), i % 4 == 0 ? QStringLiteral("Mărgineni")
                                                                                  : s.locality},
                                        {QStringLiteral("mediu"), i % 4 == 0 ? QStringLiteral("rural")
                                                                             : QStringLiteral("urban")},
                                        {QStringLiteral("strada"), streets.at(i % streets.size())},
                                        {QStringLiteral("numar"), QString::number(3 + i * 2)},
                                        {QStringLiteral("bloc"), i % 2 ? QStringLiteral("B%1").arg(i) : QString()},
                                        {QStringLiteral("scara"), i % 2 ? QStringLiteral("A") : QString()},
                                        {QStringLiteral("etaj"), i % 2 ? QString::number(i % 5) : QString()},
                                        {QStringLiteral("apartament"), i % 2 ? QString::number(10 + i) : QString()},
                                        {QStringLiteral("cod_postal"), QStringLiteral("600%1").arg(100 + i)},
                                        {QStringLiteral("locul_nasterii"), s.locality},
                                        {QStringLiteral("judet_sector_nasterii"), s.countyName},
                                        {QStringLiteral("mama"), QStringLiteral("Mihaela")},
                                        {QStringLiteral("nume_mama"), p.nume},
                                        {QStringLiteral("tata"), QStringLiteral("Cătălin")},
                                        {QStringLiteral("nume_tata"), p.nume}});
        }
        if (i % 2 == 0)
            s.registru.insert(p.cnp, QJsonObject{{QStringLiteral("numar"), 1200 + i},
                                                 {QStringLiteral("volumul"), QStringLiteral("IV")},
                                                 {QStringLiteral("pagina"), 40 + i / 2}});
        s.contacte.insert(p.id,
                          QJsonObject{{QStringLiteral("telefon"), QStringLiteral("07%1").arg(40000000 + i * 123457)},
                                      {QStringLiteral("email"),
                                       i % 5 == 4 ? QString() : p.nume.toLower() + QStringLiteral(".parinte@example.ro")},
                                      {QStringLiteral("primesc_email"), i % 3 == 0 ? 1 : 0}});
    }

    // A few observations about the first pupils of the class.
    for (int i = 0; i < 4 && i < pupils.size(); ++i) {
        const bool good = i % 2 == 0;
        s.observations[pupils.at(i).cnp] << QJsonObject{
            {QStringLiteral("id"), 300 + i},
            {QStringLiteral("titlu"), good ? QStringLiteral("⭐ Foarte activ") : QStringLiteral("📕 Temă nefăcută")},
            {QStringLiteral("continut"), good ? QStringLiteral("Foarte activ la ora de matematică.")
                                              : QStringLiteral("Tema nu a fost făcută pentru a doua oară.")},
            {QStringLiteral("creat_la"), QStringLiteral("2025-10-%1 10:15:00").arg(twoDigits(6 + i))}};
    }
}

void buildAccounts(DemoSchool &s)
{
    s.accounts << DemoAccount{BackEnd::Main, demo::kSchoolUser, demo::kPassword};
    for (const DemoTeacher &t : s.teachers)
        s.accounts << DemoAccount{BackEnd::Staff, t.cnp, demo::kPassword};
    s.accounts << DemoAccount{BackEnd::Pupil, demo::kPupilCnp, demo::kPassword};
}

template <typename List, typename Pred>
auto findIn(List &list, Pred pred) -> decltype(&*list.begin())
{
    const auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

} // namespace

QString makeCnp(int sexDigit, int year, int month, int day, int serial)
{
    const QString cnp = QString::number(sexDigit) + twoDigits(year % 100) + twoDigits(month) + twoDigits(day)
        + QStringLiteral("04") + QString::number(serial).rightJustified(3, QLatin1Char('0'));
    const QString key = QStringLiteral("279146358279");
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += cnp.at(i).digitValue() * key.at(i).digitValue();
    const int control = sum % 11 == 10 ? 1 : sum % 11;
    return cnp + QString::number(control);
}

int DemoSchool::anull() const
{
    for (const DemoSchoolYear &y : years)
        if (y.current)
            return y.an;
    return years.isEmpty() ? 0 : years.first().an;
}

QString DemoSchool::schoolYearText() const
{
    return QStringLiteral("%1-%2").arg(anull()).arg(anull() + 1);
}

const DemoTeacher *DemoSchool::teacherByCnp(const QString &cnp) const
{
    return findIn(teachers, [&cnp](const DemoTeacher &t) { return t.cnp == cnp; });
}

DemoTeacher *DemoSchool::teacherByCnp(const QString &cnp)
{
    return findIn(teachers, [&cnp](const DemoTeacher &t) { return t.cnp == cnp; });
}

QString DemoSchool::subjectTeacherName(int subject) const
{
    const DemoTeacher *t = teacherByCnp(subjectTeacher.value(subject));
    return t ? t->fullName() : QString();
}

const DemoClass *DemoSchool::classById(int id) const
{
    return findIn(classes, [id](const DemoClass &c) { return c.id == id; });
}

const DemoClass *DemoSchool::classByNumber(int numar) const
{
    return findIn(classes, [numar](const DemoClass &c) { return c.numar == numar; });
}

const DemoClass *DemoSchool::masterClassOf(const QString &teacherCnp) const
{
    if (teacherCnp.isEmpty())
        return nullptr;
    return findIn(classes, [&teacherCnp](const DemoClass &c) { return c.masterCnp == teacherCnp; });
}

QList<DemoClass> DemoSchool::classesOf(const QString &teacherCnp) const
{
    QList<DemoClass> out;
    for (const DemoClass &c : classes) {
        bool teaches = c.masterCnp == teacherCnp;
        for (int subject : c.subjects)
            teaches = teaches || subjectTeacher.value(subject) == teacherCnp;
        if (teaches)
            out << c;
    }
    return out;
}

QList<int> DemoSchool::subjectsOf(const QString &teacherCnp) const
{
    QList<int> out;
    for (auto it = subjectTeacher.cbegin(); it != subjectTeacher.cend(); ++it)
        if (it.value() == teacherCnp)
            out << it.key();
    std::sort(out.begin(), out.end());
    return out;
}

const DemoPupil *DemoSchool::pupilById(int id) const
{
    return findIn(pupils, [id](const DemoPupil &p) { return p.id == id; });
}

const DemoPupil *DemoSchool::pupilByCnp(const QString &cnp) const
{
    return findIn(pupils, [&cnp](const DemoPupil &p) { return p.cnp == cnp; });
}

QList<DemoPupil> DemoSchool::pupilsOf(int classId) const
{
    QList<DemoPupil> out;
    for (const DemoPupil &p : pupils)
        if (p.classId == classId)
            out << p;
    return out;
}

QString DemoSchool::gradeLabel(int idNota) const
{
    for (const QJsonObject &v : gradeValues)
        if (v.value(QStringLiteral("id_nota")).toInt() == idNota)
            return v.value(QStringLiteral("nota")).toString();
    return {};
}

namespace {

QList<QJsonObject> ofPupil(const QList<QJsonObject> &records, int pupilId)
{
    const QString today = kit::isoToday();
    QList<QJsonObject> out;
    for (QJsonObject r : records) {
        if (r.value(QStringLiteral("id_elevi_siiir")).toInt() != pupilId)
            continue;
        r.insert(QStringLiteral("este_azi"), r.value(QStringLiteral("data")).toString() == today ? 1 : 0);
        out << r;
    }
    return out;
}

} // namespace

QList<QJsonObject> DemoSchool::gradesOf(int pupilId) const
{
    return ofPupil(grades, pupilId);
}

QList<QJsonObject> DemoSchool::absencesOf(int pupilId) const
{
    return ofPupil(absences, pupilId);
}

const DemoClass &DemoSchool::addClass(const QString &name, int numar, bool qualifiers)
{
    DemoClass c{++nextId, name, name.right(1), numar, 0, anull() - 12, qualifiers, {11, 12}, QString(), name};
    classes << c;
    return classes.last();
}

const DemoPupil &DemoSchool::addPupil(int classId, const QString &nume, const QString &prenume, bool blocat,
                                      bool qualifiers)
{
    DemoPupil p;
    p.id = ++nextId;
    p.classId = classId;
    p.cnp = makeCnp(5, 2012, 1, 1 + int(pupils.size() % 28), 500 + int(pupils.size() % 500));
    p.nume = nume;
    p.prenume = prenume;
    p.blocat = blocat;
    p.qualifiers = qualifiers;
    pupils << p;
    return pupils.last();
}

QJsonObject DemoSchool::addGrade(const DemoPupil &p, int subject, int idNota, const QString &date)
{
    const QJsonObject record{{QStringLiteral("id_note_catalog"), ++nextId},
                             {QStringLiteral("cnp_elev"), p.cnp},
                             {QStringLiteral("id_disciplina"), subject},
                             {QStringLiteral("disciplina"), subjectNames.value(subject)},
                             {QStringLiteral("id_nota"), idNota},
                             {QStringLiteral("nota"), gradeLabel(idNota)},
                             {QStringLiteral("data"), date},
                             {QStringLiteral("data_format"), kit::displayDate(date)},
                             {QStringLiteral("semestrul"), 1},
                             {QStringLiteral("id_elevi_siiir"), p.id}};
    grades << record;
    return record;
}

QJsonObject DemoSchool::addAbsence(const DemoPupil &p, int subject, const QString &date, bool motivat)
{
    const QJsonObject record{{QStringLiteral("id_absenta"), ++nextId},
                             {QStringLiteral("cnp_elev"), p.cnp},
                             {QStringLiteral("id_disciplina"), subject},
                             {QStringLiteral("disciplina"), subjectNames.value(subject)},
                             {QStringLiteral("data"), date},
                             {QStringLiteral("data_format"), kit::displayDate(date)},
                             {QStringLiteral("semestrul"), 1},
                             {QStringLiteral("motivat"), motivat ? 1 : 0},
                             {QStringLiteral("id_elevi_siiir"), p.id}};
    absences << record;
    return record;
}

void DemoSchool::clearGradeBook(int pupilId)
{
    const auto ofThePupil = [pupilId](const QJsonObject &r) {
        return r.value(QStringLiteral("id_elevi_siiir")).toInt() == pupilId;
    };
    grades.removeIf(ofThePupil);
    absences.removeIf(ofThePupil);
}

DemoAccount *DemoSchool::account(BackEnd backEnd, const QString &login)
{
    return findIn(accounts, [backEnd, &login](const DemoAccount &a) { return a.backEnd == backEnd && a.login == login; });
}

const DemoAccount *DemoSchool::signIn(BackEnd backEnd, const QString &login, const QString &password,
                                      const QString &county) const
{
    if (county.compare(countyCode, Qt::CaseInsensitive) != 0)
        return nullptr;
    return findIn(accounts, [&](const DemoAccount &a) {
        return a.backEnd == backEnd && a.login == login && a.password == password;
    });
}

std::shared_ptr<DemoSchool> makeDemoSchool()
{
    auto school = std::make_shared<DemoSchool>();
    buildStaff(*school);
    buildPupils(*school);
    buildGradeBook(*school);
    buildRegisters(*school);
    buildAccounts(*school);
    buildDemoTeste(*school);
    buildDemoSecretariat(*school);
    buildDemoElev(*school);
    buildDemoFm(*school);
    buildDemoContracte(*school);
    buildDemoScim(*school);
    buildDemoForum(*school);
    buildDemoPortofoliu(*school);
    buildDemoLucrari(*school);
    return school;
}

} // namespace zentrix::testing
