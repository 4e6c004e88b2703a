// The demo teacher's grade book on the staff back end: three classes, one of
// which the teacher leads as class master, with grades, absences,
// observations and the class master's registers. Writes change the data.
#include "demo_scenario.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace zentrix::testing {

namespace {

const QString kTeacherName = QStringLiteral("Popescu Andrei");
const QString kSchool = QStringLiteral("Școala Gimnazială „Mihai Eminescu” Bacău");
const int kUnit = 105;
const int kAnull = 2025;
const int kJudetId = 4;
const int kMasterClass = 302;

struct DemoClass {
    int id;
    QString name;
    QString litera;
    int numar;
    int pupils;
    int birthYear;
    bool qualifiers;
    QList<int> subjects; // every subject of the class, in grade-book order
    QList<int> taught;   // the demo teacher's subjects in this class
};

struct DemoPupil {
    int id;
    int classId;
    QString cnp;
    QString nume;
    QString prenume;
    QString initiala;
    bool blocat = false;

    QString fullName() const { return nume + QLatin1Char(' ') + initiala + QStringLiteral(". ") + prenume; }
};

// Everything the staff back end keeps, shared by the handlers.
struct CadreDemo {
    QList<DemoClass> classes;
    QList<DemoPupil> pupils;
    QHash<int, QString> subjectNames;
    QHash<int, QString> teachers; // subject id -> teacher
    QList<QJsonObject> gradeValues;
    QList<QJsonObject> grades;
    QList<QJsonObject> absences;
    QHash<QString, QList<QJsonObject>> observations; // by pupil CNP
    QList<QJsonObject> discipline;
    QHash<QString, QJsonObject> adrese;   // by CNP
    QHash<QString, QJsonObject> registru; // by CNP
    QHash<int, QJsonObject> contacte;     // by pupil id
    QJsonObject header;
    QJsonObject diriginteInfo;
    QList<QJsonObject> profesori;
    QJsonObject lookups;
    QList<QJsonObject> cadreDiscipline;
    QString email = QStringLiteral("andrei.popescu@scoala-eminescu.ro");
    QString password = demo::kPassword;
    int nextId = 900000;

    const DemoClass *classById(int id) const
    {
        for (const DemoClass &c : classes)
            if (c.id == id)
                return &c;
        return nullptr;
    }
    const DemoClass *classByNumber(int numar) const
    {
        for (const DemoClass &c : classes)
            if (c.numar == numar)
                return &c;
        return nullptr;
    }
    const DemoPupil *pupilById(int id) const
    {
        for (const DemoPupil &p : pupils)
            if (p.id == id)
                return &p;
        return nullptr;
    }
    const DemoPupil *pupilByCnp(const QString &cnp) const
    {
        for (const DemoPupil &p : pupils)
            if (p.cnp == cnp)
                return &p;
        return nullptr;
    }
    QList<DemoPupil> pupilsOf(int classId) const
    {
        QList<DemoPupil> out;
        for (const DemoPupil &p : pupils)
            if (p.classId == classId)
                out << p;
        return out;
    }
    QString gradeLabel(int idNota) const
    {
        for (const QJsonObject &v : gradeValues)
            if (v.value(QStringLiteral("id_nota")).toInt() == idNota)
                return v.value(QStringLiteral("nota")).toString();
        return {};
    }
};

// --- small helpers -------------------------------------------------------------

QJsonArray arrayOf(const QList<QJsonObject> &list)
{
    QJsonArray a;
    for (const QJsonObject &o : list)
        a.append(o);
    return a;
}

FakeReply ok(const QJsonValue &data = QJsonValue::Undefined, const QString &message = {})
{
    return FakeReply::envelope(data, true, message);
}

FakeReply refuse(const QString &message)
{
    return FakeReply::failure(message);
}

// A reply of the class-master scripts: success plus the given keys at the top.
FakeReply flat(QJsonObject object, const QString &message = {})
{
    object.insert(QStringLiteral("success"), true);
    if (!message.isEmpty())
        object.insert(QStringLiteral("message"), message);
    return FakeReply::json(object);
}

int intOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toInt();
    return v.toString().trimmed().toInt();
}

int queryInt(const RecordedRequest &r, const char *key)
{
    return r.queryValue(QLatin1String(key)).toInt();
}

QString displayDate(const QString &iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

bool isTeacher(const RecordedRequest &r)
{
    return QString::fromUtf8(r.header("X-Cnp")) == demo::kTeacherCnp;
}

// A CNP with a correct control digit.
QString makeCnp(bool girl, int year, int month, int day, int serial)
{
    QString cnp = QString::number(girl ? 6 : 5) + QString::number(year % 100).rightJustified(2, QLatin1Char('0'))
        + QString::number(month).rightJustified(2, QLatin1Char('0'))
        + QString::number(day).rightJustified(2, QLatin1Char('0')) + QStringLiteral("04")
        + QString::number(serial).rightJustified(3, QLatin1Char('0'));
    const QString key = QStringLiteral("279146358279");
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += cnp.at(i).digitValue() * key.at(i).digitValue();
    const int control = sum % 11 == 10 ? 1 : sum % 11;
    return cnp + QString::number(control);
}

// --- the data ------------------------------------------------------------------

void buildCatalogue(CadreDemo &d)
{
    d.subjectNames = {{11, QStringLiteral("Matematică")},
                      {12, QStringLiteral("Informatică și TIC")},
                      {13, QStringLiteral("Matematică și explorarea mediului")},
                      {21, QStringLiteral("Limba și literatura română")},
                      {22, QStringLiteral("Limba engleză")},
                      {23, QStringLiteral("Istorie")},
                      {24, QStringLiteral("Geografie")},
                      {25, QStringLiteral("Biologie")},
                      {26, QStringLiteral("Educație fizică și sport")},
                      {27, QStringLiteral("Comunicare în limba română")}};
    d.teachers = {{11, kTeacherName},
                  {12, kTeacherName},
                  {13, kTeacherName},
                  {21, QStringLiteral("Vasilescu Elena")},
                  {22, QStringLiteral("Marinescu Ioana")},
                  {23, QStringLiteral("Dragomir Paul")},
                  {24, QStringLiteral("Cazacu Mihaela")},
                  {25, QStringLiteral("Rotaru Daniela")},
                  {26, QStringLiteral("Bejan Cristian")},
                  {27, QStringLiteral("Lazăr Ana")}};
    d.classes = {
        {301, QStringLiteral("5A"), QStringLiteral("A"), 5, 24, 2014, false, {21, 11, 22, 12, 26}, {11, 12}},
        {kMasterClass, QStringLiteral("7B"), QStringLiteral("B"), 7, 27, 2012, false,
         {21, 11, 22, 23, 24, 25, 12, 26}, {11, 12}},
        {303, QStringLiteral("3C"), QStringLiteral("C"), 3, 21, 2016, true, {27, 13}, {13}},
    };

    const QStringList marks = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                               QStringLiteral("9"), QStringLiteral("10")};
    int order = 1;
    for (int i = 0; i < marks.size(); ++i)
        d.gradeValues << QJsonObject{{QStringLiteral("id_nota"), i + 2},
                                     {QStringLiteral("nota"), marks.at(i)},
                                     {QStringLiteral("valoare"), i + 1},
                                     {QStringLiteral("ordine"), order++}};
    const QStringList qualifiers = {QStringLiteral("FB"), QStringLiteral("B"), QStringLiteral("S"),
                                    QStringLiteral("I"), QStringLiteral("Ins")};
    for (int i = 0; i < qualifiers.size(); ++i)
        d.gradeValues << QJsonObject{{QStringLiteral("id_nota"), i + 12},
                                     {QStringLiteral("nota"), qualifiers.at(i)},
                                     {QStringLiteral("valoare"), 5 - i},
                                     {QStringLiteral("ordine"), order++}};
    // A value of neither kind, never offered by the grade dialog.
    d.gradeValues << QJsonObject{{QStringLiteral("id_nota"), 17},
                                 {QStringLiteral("nota"), QStringLiteral("Scutit")},
                                 {QStringLiteral("valoare"), QJsonValue::Null},
                                 {QStringLiteral("ordine"), order++}};

    d.discipline = {
        QJsonObject{{QStringLiteral("id"), 11}, {QStringLiteral("denumire"), d.subjectNames[11]}, {QStringLiteral("valid"), 1}},
        QJsonObject{{QStringLiteral("id"), 12}, {QStringLiteral("denumire"), d.subjectNames[12]}, {QStringLiteral("valid"), 1}},
        QJsonObject{{QStringLiteral("id"), 13}, {QStringLiteral("denumire"), d.subjectNames[13]}, {QStringLiteral("valid"), 1}},
        QJsonObject{{QStringLiteral("id"), 14}, {QStringLiteral("denumire"), QStringLiteral("Opțional — Robotică")},
                    {QStringLiteral("valid"), 0}},
    };
}

void buildPupils(CadreDemo &d)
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
    for (int c = 0; c < d.classes.size(); ++c) {
        const DemoClass &klass = d.classes.at(c);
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
            p.cnp = makeCnp(girl, klass.birthYear, 1 + (seed % 12), 1 + (seed * 3 % 28), serial++);
            list << p;
        }
        std::sort(list.begin(), list.end(), [](const DemoPupil &a, const DemoPupil &b) {
            return a.fullName().localeAwareCompare(b.fullName()) < 0;
        });
        for (DemoPupil &p : list)
            p.id = pupilId++;
        if (klass.id == 301)
            list[5].blocat = true; // blocked by the administrator
        d.pupils << list;
    }
}

QJsonObject gradeRecord(const CadreDemo &d, int id, const DemoPupil &p, int subject, int idNota, const QString &date)
{
    return QJsonObject{{QStringLiteral("id_note_catalog"), id},
                       {QStringLiteral("cnp_elev"), p.cnp},
                       {QStringLiteral("id_disciplina"), subject},
                       {QStringLiteral("disciplina"), d.subjectNames.value(subject)},
                       {QStringLiteral("id_nota"), idNota},
                       {QStringLiteral("nota"), d.gradeLabel(idNota)},
                       {QStringLiteral("data"), date},
                       {QStringLiteral("data_format"), displayDate(date)},
                       {QStringLiteral("semestrul"), 1},
                       {QStringLiteral("id_elevi_siiir"), p.id},
                       {QStringLiteral("este_azi"), date == today() ? 1 : 0}};
}

QJsonObject absenceRecord(const CadreDemo &d, int id, const DemoPupil &p, int subject, const QString &date,
                          bool motivat)
{
    return QJsonObject{{QStringLiteral("id_absenta"), id},
                       {QStringLiteral("cnp_elev"), p.cnp},
                       {QStringLiteral("id_disciplina"), subject},
                       {QStringLiteral("disciplina"), d.subjectNames.value(subject)},
                       {QStringLiteral("data"), date},
                       {QStringLiteral("data_format"), displayDate(date)},
                       {QStringLiteral("semestrul"), 1},
                       {QStringLiteral("motivat"), motivat ? 1 : 0},
                       {QStringLiteral("id_elevi_siiir"), p.id},
                       {QStringLiteral("este_azi"), date == today() ? 1 : 0}};
}

void buildGradeBook(CadreDemo &d)
{
    int gradeId = 70000;
    int absenceId = 80000;
    const QDate start(2025, 9, 15);
    for (int n = 0; n < d.pupils.size(); ++n) {
        const DemoPupil &p = d.pupils.at(n);
        const DemoClass *klass = d.classById(p.classId);
        for (int s = 0; s < klass->subjects.size(); ++s) {
            const int subject = klass->subjects.at(s);
            const int count = 2 + (n + s) % 3;
            for (int k = 0; k < count; ++k) {
                const QString date = start.addDays(7 * k + 3 * s + n % 5).toString(Qt::ISODate);
                const int idNota = klass->qualifiers ? 12 + (n + k + s) % 4 : 11 - (n * 3 + k * 5 + s) % 6;
                d.grades << gradeRecord(d, gradeId++, p, subject, idNota, date);
            }
            if ((n + s) % 4 == 0) {
                const QString date = start.addDays(10 + 5 * s + n % 7).toString(Qt::ISODate);
                d.absences << absenceRecord(d, absenceId++, p, subject, date, (n + s) % 8 == 0);
            }
        }
    }
}

void buildClassMaster(CadreDemo &d)
{
    const QStringList streets = {QStringLiteral("Str. Mărășești"), QStringLiteral("Bd. Unirii"),
                                 QStringLiteral("Str. Nicolae Bălcescu"), QStringLiteral("Calea Moldovei"),
                                 QStringLiteral("Str. Energiei")};
    const QList<DemoPupil> pupils = d.pupilsOf(kMasterClass);
    for (int i = 0; i < pupils.size(); ++i) {
        const DemoPupil &p = pupils.at(i);
        if (i % 3 != 2) {
            d.adrese.insert(p.cnp,
                            QJsonObject{{QStringLiteral("judet"), QStringLiteral("Bacău")},
                                        {QStringLiteral("localitate"), i % 4 == 0 ? QStringLiteral("Mărgineni")
                                                                                  : QStringLiteral("Bacău")},
                                        {QStringLiteral("mediu"), i % 4 == 0 ? QStringLiteral("rural")
                                                                             : QStringLiteral("urban")},
                                        {QStringLiteral("strada"), streets.at(i % streets.size())},
                                        {QStringLiteral("numar"), QString::number(3 + i * 2)},
                                        {QStringLiteral("bloc"), i % 2 ? QStringLiteral("B%1").arg(i) : QString()},
                                        {QStringLiteral("scara"), i % 2 ? QStringLiteral("A") : QString()},
                                        {QStringLiteral("etaj"), i % 2 ? QString::number(i % 5) : QString()},
                                        {QStringLiteral("apartament"), i % 2 ? QString::number(10 + i) : QString()},
                                        {QStringLiteral("cod_postal"), QStringLiteral("600%1").arg(100 + i)},
                                        {QStringLiteral("locul_nasterii"), QStringLiteral("Bacău")},
                                        {QStringLiteral("judet_sector_nasterii"), QStringLiteral("Bacău")},
                                        {QStringLiteral("mama"), QStringLiteral("Mihaela")},
                                        {QStringLiteral("nume_mama"), p.nume},
                                        {QStringLiteral("tata"), QStringLiteral("Cătălin")},
                                        {QStringLiteral("nume_tata"), p.nume}});
        }
        if (i % 2 == 0)
            d.registru.insert(p.cnp, QJsonObject{{QStringLiteral("numar"), 1200 + i},
                                                 {QStringLiteral("volumul"), QStringLiteral("IV")},
                                                 {QStringLiteral("pagina"), 40 + i / 2}});
        QJsonObject contact{{QStringLiteral("telefon"), QStringLiteral("07%1").arg(40000000 + i * 123457)},
                            {QStringLiteral("email"), i % 5 == 4 ? QString()
                                                                 : p.nume.toLower() + QStringLiteral(".parinte@example.ro")},
                            {QStringLiteral("primesc_email"), i % 3 == 0 ? 1 : 0}};
        d.contacte.insert(p.id, contact);
    }

    d.header = QJsonObject{{QStringLiteral("id_catalog_ordine_discipline_predate"), 88},
                           {QStringLiteral("denumire_minister"), QStringLiteral("Ministerul Educației")},
                           {QStringLiteral("unitatea_de_invatamant"), kSchool},
                           {QStringLiteral("localitatea"), QStringLiteral("Bacău")},
                           {QStringLiteral("judet"), QStringLiteral("Bacău")},
                           {QStringLiteral("denumire_clasa"), QStringLiteral("a VII-a B")},
                           {QStringLiteral("nivel_inv"), QStringLiteral("Gimnazial")},
                           {QStringLiteral("anul_scolar"), QStringLiteral("2025-2026")},
                           {QStringLiteral("director"), QStringLiteral("Ionescu Maria")},
                           {QStringLiteral("diriginte"), kTeacherName},
                           {QStringLiteral("secretar"), QStringLiteral("Vasilache Corina")},
                           {QStringLiteral("id_filiera"), QJsonValue::Null},
                           {QStringLiteral("id_profil"), QJsonValue::Null},
                           {QStringLiteral("id_specializare_calificare"), QJsonValue::Null},
                           {QStringLiteral("id_domeniu"), QJsonValue::Null}};
    d.diriginteInfo = QJsonObject{{QStringLiteral("unitate"), kSchool},
                                  {QStringLiteral("denumire_clasa"), QStringLiteral("a VII-a B")},
                                  {QStringLiteral("an_scolar"), QStringLiteral("2025-2026")},
                                  {QStringLiteral("nume"), kTeacherName},
                                  {QStringLiteral("siiir_unitate"), QStringLiteral("0461234567")}};

    const DemoClass *master = d.classById(kMasterClass);
    int cadruId = 500;
    for (int subject : master->subjects) {
        const QString label = d.teachers.value(subject) + QStringLiteral(" — ") + d.subjectNames.value(subject);
        d.cadreDiscipline << QJsonObject{{QStringLiteral("id_discipline_notare"), cadruId},
                                         {QStringLiteral("numele_prenumele_disciplina"), label}};
        d.profesori << QJsonObject{{QStringLiteral("id_catalog_ordine_profesori_la_catedra"), 600 + cadruId - 500},
                                   {QStringLiteral("ordine"), d.profesori.size() + 1},
                                   {QStringLiteral("numele_prenumele"), d.teachers.value(subject)},
                                   {QStringLiteral("disciplina"), d.subjectNames.value(subject)},
                                   {QStringLiteral("disci_standard"), d.subjectNames.value(subject)},
                                   {QStringLiteral("cds_optional"), QString()},
                                   {QStringLiteral("cadru_disciplina"), QString::number(cadruId)}};
        ++cadruId;
    }
    d.profesori << QJsonObject{{QStringLiteral("id_catalog_ordine_profesori_la_catedra"), 699},
                               {QStringLiteral("ordine"), 25},
                               {QStringLiteral("numele_prenumele"), kTeacherName},
                               {QStringLiteral("disciplina"), QStringLiteral("Purtare")},
                               {QStringLiteral("disci_standard"), QStringLiteral("PURTARE")},
                               {QStringLiteral("cds_optional"), QString()},
                               {QStringLiteral("cadru_disciplina"), QJsonValue::Null}};

    QJsonArray disciplineFm;
    for (int subject : master->subjects)
        disciplineFm.append(d.subjectNames.value(subject));
    disciplineFm.append(QStringLiteral("PURTARE"));
    d.lookups = QJsonObject{
        {QStringLiteral("filiere"),
         QJsonArray{QJsonObject{{QStringLiteral("id_catalog_filiera"), 1}, {QStringLiteral("catalog_filiera"), QStringLiteral("Teoretică")}},
                    QJsonObject{{QStringLiteral("id_catalog_filiera"), 2}, {QStringLiteral("catalog_filiera"), QStringLiteral("Tehnologică")}},
                    QJsonObject{{QStringLiteral("id_catalog_filiera"), 3}, {QStringLiteral("catalog_filiera"), QStringLiteral("Vocațională")}}}},
        {QStringLiteral("profiluri"),
         QJsonArray{QJsonObject{{QStringLiteral("id_catalog_profil"), 1}, {QStringLiteral("catalog_profil"), QStringLiteral("Real")}},
                    QJsonObject{{QStringLiteral("id_catalog_profil"), 2}, {QStringLiteral("catalog_profil"), QStringLiteral("Umanist")}}}},
        {QStringLiteral("specializari"),
         QJsonArray{QJsonObject{{QStringLiteral("id_catalog_spec_calif"), 1},
                                {QStringLiteral("catalog_spec_calif"), QStringLiteral("Matematică-informatică")}},
                    QJsonObject{{QStringLiteral("id_catalog_spec_calif"), 2},
                                {QStringLiteral("catalog_spec_calif"), QStringLiteral("Științe ale naturii")}}}},
        {QStringLiteral("domenii"),
         QJsonArray{QJsonObject{{QStringLiteral("id_catalod_domeniu"), 1}, {QStringLiteral("catalod_domeniu"), QStringLiteral("Informatică")}},
                    QJsonObject{{QStringLiteral("id_catalod_domeniu"), 2}, {QStringLiteral("catalod_domeniu"), QStringLiteral("Electronică")}}}},
        {QStringLiteral("discipline_fm"), disciplineFm}};

    // A few observations about the first pupils of the class.
    for (int i = 0; i < 4 && i < pupils.size(); ++i) {
        const bool good = i % 2 == 0;
        d.observations[pupils.at(i).cnp] << QJsonObject{
            {QStringLiteral("id"), 300 + i},
            {QStringLiteral("titlu"), good ? QStringLiteral("⭐ Foarte activ") : QStringLiteral("📕 Tema nefacuta")},
            {QStringLiteral("continut"), good ? QStringLiteral("Foarte activ la ora de matematică.")
                                              : QStringLiteral("Tema nefacuta pentru a doua oară.")},
            {QStringLiteral("creat_la"), QStringLiteral("2025-10-%1 10:15:00").arg(6 + i)}};
    }
}

// --- reading the data back -----------------------------------------------------

QList<QJsonObject> gradesOf(const CadreDemo &d, int pupilId)
{
    QList<QJsonObject> out;
    for (const QJsonObject &g : d.grades)
        if (g.value(QStringLiteral("id_elevi_siiir")).toInt() == pupilId)
            out << g;
    return out;
}

QList<QJsonObject> absencesOf(const CadreDemo &d, int pupilId)
{
    QList<QJsonObject> out;
    for (const QJsonObject &a : d.absences)
        if (a.value(QStringLiteral("id_elevi_siiir")).toInt() == pupilId)
            out << a;
    return out;
}

bool motivat(const QJsonObject &a)
{
    return a.value(QStringLiteral("motivat")).toInt() == 1;
}

QJsonObject studentJson(const CadreDemo &d, const DemoPupil &p)
{
    const DemoClass *klass = d.classById(p.classId);
    return QJsonObject{{QStringLiteral("nume_complet"), p.fullName()},
                       {QStringLiteral("id_elevi_siiir"), p.id},
                       {QStringLiteral("cnp"), p.cnp},
                       {QStringLiteral("nume"), p.nume},
                       {QStringLiteral("prenume"), p.prenume},
                       {QStringLiteral("initiala_tata"), p.initiala},
                       {QStringLiteral("blocat"), p.blocat ? 1 : 0},
                       {QStringLiteral("calificativ"), klass->qualifiers ? 1 : 0},
                       {QStringLiteral("COD_UNITATE_FORMATIUNE"), QStringLiteral("0461234567")},
                       {QStringLiteral("COD_UNITATE_PJ"), QStringLiteral("0461234567")},
                       {QStringLiteral("anull"), kAnull},
                       {QStringLiteral("id_clasa"), p.classId},
                       {QStringLiteral("id_judet"), kJudetId},
                       {QStringLiteral("id_unit_sc"), kUnit}};
}

QJsonObject classJson(const CadreDemo &d, const DemoClass &c)
{
    return QJsonObject{{QStringLiteral("id_clase"), c.id},
                       {QStringLiteral("nume_clasa"), c.name},
                       {QStringLiteral("litera"), c.litera},
                       {QStringLiteral("siiir"), QStringLiteral("SIIIR-%1").arg(c.id)},
                       {QStringLiteral("id_unit_sc"), kUnit},
                       {QStringLiteral("anull"), kAnull},
                       {QStringLiteral("judet"), kJudetId},
                       {QStringLiteral("numar_clasa"), c.numar},
                       {QStringLiteral("numar_elevi"), d.pupilsOf(c.id).size()}};
}

// Average of the marks of a list of grades, two decimals; none for qualifiers.
QJsonValue average(const QList<QJsonObject> &grades)
{
    double sum = 0;
    int count = 0;
    for (const QJsonObject &g : grades) {
        const int id = g.value(QStringLiteral("id_nota")).toInt();
        if (id >= 2 && id <= 11) {
            sum += id - 1;
            ++count;
        }
    }
    if (count == 0)
        return QJsonValue::Null;
    return std::round(sum / count * 100.0) / 100.0;
}

QString notareText(const CadreDemo &d, const DemoPupil &p)
{
    const DemoClass *klass = d.classById(p.classId);
    const QList<QJsonObject> grades = gradesOf(d, p.id);
    QStringList lines;
    for (int subject : klass->subjects) {
        QStringList parts;
        for (const QJsonObject &g : grades)
            if (g.value(QStringLiteral("id_disciplina")).toInt() == subject)
                parts << g.value(QStringLiteral("nota")).toString() + QStringLiteral("&nbsp;(")
                        + g.value(QStringLiteral("data_format")).toString() + QLatin1Char(')');
        if (!parts.isEmpty())
            lines << QStringLiteral("<b>") + d.subjectNames.value(subject) + QStringLiteral("</b>: ")
                    + parts.join(QStringLiteral(", "));
    }
    const QList<QJsonObject> absences = absencesOf(d, p.id);
    const auto excused = std::count_if(absences.begin(), absences.end(), motivat);
    return lines.join(QStringLiteral("<br>")) + QStringLiteral("<br><br>Absențe: %1 (motivate: %2)")
                                                     .arg(absences.size())
                                                     .arg(excused);
}

// --- installers ----------------------------------------------------------------

void installGradeBook(FakeBackend &backend, const std::shared_ptr<CadreDemo> &d)
{
    backend.on(paths::kCadre, QStringLiteral("classes"), [d](const RecordedRequest &) {
        QJsonArray classes;
        for (const DemoClass &c : d->classes)
            classes.append(classJson(*d, c));
        return ok(QJsonObject{{QStringLiteral("classes"), classes}});
    });
    backend.on(paths::kCadre, QStringLiteral("subjects"), [d](const RecordedRequest &) {
        QJsonArray subjects;
        int order = 1;
        for (int id : {11, 12, 13})
            subjects.append(QJsonObject{{QStringLiteral("id_disciplina"), id},
                                        {QStringLiteral("nume_disciplina"), d->subjectNames.value(id)},
                                        {QStringLiteral("ordine"), order++}});
        return ok(QJsonObject{{QStringLiteral("subjects"), subjects}});
    });
    backend.on(paths::kCadre, QStringLiteral("students"), [d](const RecordedRequest &r) {
        const DemoClass *klass = d->classByNumber(queryInt(r, "numar_clasa"));
        QJsonArray students;
        if (klass && queryInt(r, "id_unit_sc") == kUnit)
            for (const DemoPupil &p : d->pupilsOf(klass->id))
                students.append(studentJson(*d, p));
        return ok(QJsonObject{{QStringLiteral("students"), students}});
    });
    backend.on(paths::kCadre, QStringLiteral("grade_values"), [d](const RecordedRequest &) {
        return ok(QJsonObject{{QStringLiteral("grade_values"), arrayOf(d->gradeValues)}});
    });

    backend.on(paths::kCadre, QStringLiteral("discipline"), [d](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        const int id = queryInt(r, "id");
        auto find = [&]() {
            return std::find_if(d->discipline.begin(), d->discipline.end(), [id](const QJsonObject &o) {
                return o.value(QStringLiteral("id")).toInt() == id;
            });
        };
        if (r.method == "GET")
            return ok(QJsonObject{{QStringLiteral("discipline"), arrayOf(d->discipline)}});
        if (r.method == "POST") {
            const QString name = body.value(QStringLiteral("denumire")).toString().trimmed();
            if (name.isEmpty())
                return refuse(QStringLiteral("Denumirea disciplinei este obligatorie"));
            const QJsonObject created{{QStringLiteral("id"), ++d->nextId},
                                      {QStringLiteral("denumire"), name},
                                      {QStringLiteral("valid"), 1}};
            d->discipline << created;
            return ok(created, QStringLiteral("Disciplină adăugată"));
        }
        auto it = find();
        if (it == d->discipline.end())
            return refuse(QStringLiteral("Disciplina nu există"));
        if (r.method == "PUT") {
            if (body.contains(QStringLiteral("denumire"))) {
                const QString name = body.value(QStringLiteral("denumire")).toString().trimmed();
                if (name.isEmpty())
                    return refuse(QStringLiteral("Denumirea disciplinei este obligatorie"));
                it->insert(QStringLiteral("denumire"), name);
            }
            if (body.contains(QStringLiteral("valid")))
                it->insert(QStringLiteral("valid"), intOf(body.value(QStringLiteral("valid"))) == 1 ? 1 : 0);
            return ok(QJsonValue::Undefined, QStringLiteral("Disciplină actualizată"));
        }
        d->discipline.erase(it);
        return ok(QJsonValue::Undefined, QStringLiteral("Disciplină ștearsă"));
    });

    backend.on(paths::kCadre, QStringLiteral("grades"), [d](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        if (r.method == "GET")
            return ok(QJsonObject{{QStringLiteral("grades"), arrayOf(gradesOf(*d, queryInt(r, "id_elevi_siiir")))}});
        if (r.method == "POST") {
            const DemoPupil *p = d->pupilById(intOf(body.value(QStringLiteral("id_elevi_siiir"))));
            const int subject = intOf(body.value(QStringLiteral("disciplina")));
            const int idNota = intOf(body.value(QStringLiteral("nota")));
            QString date = body.value(QStringLiteral("data")).toString();
            if (!p)
                return refuse(QStringLiteral("Elevul nu a fost găsit"));
            if (p->blocat)
                return refuse(QStringLiteral("Elevul este blocat de administrator"));
            if (!d->subjectNames.contains(subject))
                return refuse(QStringLiteral("Disciplina nu există"));
            if (d->gradeLabel(idNota).isEmpty())
                return refuse(QStringLiteral("Nota nu este validă"));
            if (!QDate::fromString(date, Qt::ISODate).isValid())
                date = today();
            const int id = ++d->nextId;
            d->grades << gradeRecord(*d, id, *p, subject, idNota, date);
            return ok(QJsonObject{{QStringLiteral("id_note_catalog"), id}}, QStringLiteral("Notă adăugată"));
        }
        const int id = queryInt(r, "id");
        auto it = std::find_if(d->grades.begin(), d->grades.end(), [id](const QJsonObject &g) {
            return g.value(QStringLiteral("id_note_catalog")).toInt() == id;
        });
        if (it == d->grades.end())
            return refuse(QStringLiteral("Nota nu există"));
        if (r.method == "PUT") {
            const int idNota = intOf(body.value(QStringLiteral("nota")));
            if (d->gradeLabel(idNota).isEmpty())
                return refuse(QStringLiteral("Nota nu este validă"));
            const QString date = body.value(QStringLiteral("data")).toString();
            it->insert(QStringLiteral("id_nota"), idNota);
            it->insert(QStringLiteral("nota"), d->gradeLabel(idNota));
            if (QDate::fromString(date, Qt::ISODate).isValid()) {
                it->insert(QStringLiteral("data"), date);
                it->insert(QStringLiteral("data_format"), displayDate(date));
            }
            return ok(QJsonValue::Undefined, QStringLiteral("Notă actualizată"));
        }
        d->grades.erase(it);
        return ok(QJsonValue::Undefined, QStringLiteral("Notă ștearsă"));
    });

    backend.on(paths::kCadre, QStringLiteral("absences"), [d](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        if (r.method == "GET") {
            const QList<QJsonObject> list = absencesOf(*d, queryInt(r, "id_elevi_siiir"));
            const auto excused = std::count_if(list.begin(), list.end(), motivat);
            return ok(QJsonObject{{QStringLiteral("absences"), arrayOf(list)},
                                  {QStringLiteral("total"), list.size()},
                                  {QStringLiteral("motivate"), int(excused)},
                                  {QStringLiteral("nemotivate"), int(list.size() - excused)}});
        }
        if (r.method == "POST") {
            const DemoPupil *p = d->pupilById(intOf(body.value(QStringLiteral("id_elevi_siiir"))));
            const int subject = intOf(body.value(QStringLiteral("disciplina")));
            if (!p)
                return refuse(QStringLiteral("Elevul nu a fost găsit"));
            if (p->blocat)
                return refuse(QStringLiteral("Elevul este blocat de administrator"));
            if (!d->subjectNames.contains(subject))
                return refuse(QStringLiteral("Disciplina nu există"));
            const int id = ++d->nextId;
            d->absences << absenceRecord(*d, id, *p, subject, today(), false);
            return ok(QJsonObject{{QStringLiteral("id_absenta"), id}}, QStringLiteral("Absență adăugată"));
        }
        const int id = queryInt(r, "id");
        auto it = std::find_if(d->absences.begin(), d->absences.end(), [id](const QJsonObject &a) {
            return a.value(QStringLiteral("id_absenta")).toInt() == id;
        });
        if (it == d->absences.end())
            return refuse(QStringLiteral("Absența nu există"));
        d->absences.erase(it);
        return ok(QJsonValue::Undefined, QStringLiteral("Absență ștearsă"));
    });

    backend.on(paths::kCadre, QStringLiteral("student_all_grades"), [d](const RecordedRequest &r) {
        const DemoPupil *p = d->pupilById(queryInt(r, "id_elevi_siiir"));
        if (!p)
            return refuse(QStringLiteral("Elevul nu a fost găsit"));
        return ok(QJsonObject{{QStringLiteral("notare"), notareText(*d, *p)}});
    });

    backend.on(paths::kCadre, QStringLiteral("statistici_clasa"), [d](const RecordedRequest &r) {
        const DemoClass *klass = d->classByNumber(queryInt(r, "numar_clasa"));
        const int subject = queryInt(r, "id_disciplina");
        QJsonArray elevi;
        if (klass) {
            for (const DemoPupil &p : d->pupilsOf(klass->id)) {
                QJsonArray note;
                QList<QJsonObject> own;
                for (const QJsonObject &g : gradesOf(*d, p.id))
                    if (g.value(QStringLiteral("id_disciplina")).toInt() == subject) {
                        note.append(g.value(QStringLiteral("nota")));
                        own << g;
                    }
                int excused = 0;
                int unexcused = 0;
                for (const QJsonObject &a : absencesOf(*d, p.id))
                    if (a.value(QStringLiteral("id_disciplina")).toInt() == subject)
                        (motivat(a) ? excused : unexcused) += 1;
                elevi.append(QJsonObject{{QStringLiteral("nume"), p.fullName()},
                                         {QStringLiteral("note"), note},
                                         {QStringLiteral("nr_note"), note.size()},
                                         {QStringLiteral("media"), average(own)},
                                         {QStringLiteral("absente_motivate"), excused},
                                         {QStringLiteral("absente_nemotivate"), unexcused}});
            }
        }
        return ok(QJsonObject{{QStringLiteral("disciplina"), d->subjectNames.value(subject)},
                              {QStringLiteral("elevi"), elevi}});
    });

    backend.on(paths::kCadre, QStringLiteral("student_progress"), [d](const RecordedRequest &r) {
        const DemoPupil *p = d->pupilById(queryInt(r, "id_elevi_siiir"));
        if (!p)
            return refuse(QStringLiteral("Elevul nu a fost găsit"));
        const int subject = queryInt(r, "id_disciplina");
        QJsonArray note;
        for (const QJsonObject &g : gradesOf(*d, p->id))
            if (g.value(QStringLiteral("id_disciplina")).toInt() == subject)
                note.append(QJsonObject{{QStringLiteral("nota"), g.value(QStringLiteral("nota"))},
                                        {QStringLiteral("data_format"), g.value(QStringLiteral("data_format"))}});
        QJsonArray absente;
        for (const QJsonObject &a : absencesOf(*d, p->id))
            if (a.value(QStringLiteral("id_disciplina")).toInt() == subject)
                absente.append(QJsonObject{{QStringLiteral("data_format"), a.value(QStringLiteral("data_format"))},
                                           {QStringLiteral("motivat"), a.value(QStringLiteral("motivat"))}});
        QString subjectName = d->subjectNames.value(subject);
        for (const QJsonObject &o : d->discipline)
            if (o.value(QStringLiteral("id")).toInt() == subject)
                subjectName = o.value(QStringLiteral("denumire")).toString();
        return ok(QJsonObject{{QStringLiteral("elev"), p->fullName()},
                              {QStringLiteral("clasa"), d->classById(p->classId)->name},
                              {QStringLiteral("disciplina"), subjectName},
                              {QStringLiteral("note"), note},
                              {QStringLiteral("absente"), absente}});
    });

    backend.on(paths::kCadre, QStringLiteral("profile"), [d](const RecordedRequest &r) {
        if (r.method == "PUT") {
            const QString email = r.json().value(QStringLiteral("email")).toString().trimmed();
            if (!email.contains(QLatin1Char('@')))
                return refuse(QStringLiteral("Adresa de email nu este validă"));
            d->email = email;
            return ok(QJsonValue::Undefined, QStringLiteral("Email actualizat cu succes"));
        }
        return ok(QJsonObject{{QStringLiteral("email"), d->email},
                              {QStringLiteral("cnp"), demo::kTeacherCnp},
                              {QStringLiteral("nume"), QStringLiteral("Popescu")},
                              {QStringLiteral("prenume"), QStringLiteral("Andrei")}});
    });

    backend.on(paths::kCadre, QStringLiteral("change_password"), [d](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        if (body.value(QStringLiteral("parola_veche")).toString() != d->password)
            return refuse(QStringLiteral("Parola veche este incorectă"));
        const QString next = body.value(QStringLiteral("parola_noua")).toString();
        if (next.size() < 4)
            return refuse(QStringLiteral("Parola nouă trebuie să aibă cel puțin 4 caractere"));
        d->password = next;
        return ok(QJsonValue::Undefined, QStringLiteral("Parola a fost schimbată cu succes"));
    });
}

QJsonObject namedRow(const DemoPupil &p)
{
    return QJsonObject{{QStringLiteral("cnp"), p.cnp},
                       {QStringLiteral("id_elevi_siiir"), p.id},
                       {QStringLiteral("nume_complet"), p.fullName()},
                       {QStringLiteral("nume"), p.nume + QLatin1Char(' ') + p.prenume}};
}

QJsonObject unexcusedEntry(const QJsonObject &a)
{
    return QJsonObject{{QStringLiteral("id_absenta"), a.value(QStringLiteral("id_absenta"))},
                       {QStringLiteral("data"), a.value(QStringLiteral("data"))},
                       {QStringLiteral("data_format"), a.value(QStringLiteral("data_format"))},
                       {QStringLiteral("disciplina"), a.value(QStringLiteral("disciplina"))}};
}

void installClassMaster(FakeBackend &backend, const std::shared_ptr<CadreDemo> &d)
{
    const QString notMaster = QStringLiteral("Nu sunteți diriginte al unei clase");

    backend.on(paths::cadreScript(QStringLiteral("diriginte.php")), {}, [d](const RecordedRequest &r) {
        if (!isTeacher(r))
            return flat(QJsonObject{{QStringLiteral("is_diriginte"), false}});
        return flat(QJsonObject{{QStringLiteral("is_diriginte"), true},
                                {QStringLiteral("id_clasa"), kMasterClass},
                                {QStringLiteral("clasa_denumire"), d->classById(kMasterClass)->name}});
    });

    backend.on(paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {}, [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        QJsonArray elevi;
        int total = 0;
        int index = 0;
        for (const DemoPupil &p : d->pupilsOf(kMasterClass)) {
            QList<QJsonObject> open;
            for (const QJsonObject &a : absencesOf(*d, p.id))
                if (!motivat(a))
                    open << a;
            if (open.isEmpty())
                continue;
            total += open.size();
            QJsonArray flatList;
            QJsonArray groups;
            QList<int> subjects;
            for (const QJsonObject &a : open) {
                flatList.append(unexcusedEntry(a));
                const int s = a.value(QStringLiteral("id_disciplina")).toInt();
                if (!subjects.contains(s))
                    subjects << s;
            }
            // Every other pupil also comes grouped by subject.
            if (index++ % 2 == 0) {
                for (int s : subjects) {
                    QJsonArray inGroup;
                    for (const QJsonObject &a : open)
                        if (a.value(QStringLiteral("id_disciplina")).toInt() == s)
                            inGroup.append(unexcusedEntry(a));
                    groups.append(QJsonObject{{QStringLiteral("disciplina"), d->subjectNames.value(s)},
                                              {QStringLiteral("absente"), inGroup}});
                }
            }
            elevi.append(QJsonObject{{QStringLiteral("id_elevi_siiir"), p.id},
                                     {QStringLiteral("nume"), p.fullName()},
                                     {QStringLiteral("total_absente"), open.size()},
                                     {QStringLiteral("discipline"), groups},
                                     {QStringLiteral("absente"), flatList}});
        }
        return flat(QJsonObject{{QStringLiteral("total_absente_nemotivate"), total}, {QStringLiteral("elevi"), elevi}});
    });

    backend.on(paths::cadreScript(QStringLiteral("motiveaza_absenta.php")), {}, [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        const QJsonArray ids = r.json().value(QStringLiteral("absente")).toArray();
        if (ids.isEmpty())
            return refuse(QStringLiteral("Nu a fost selectată nicio absență"));
        int done = 0;
        for (const QJsonValue &v : ids) {
            const int id = intOf(v);
            for (QJsonObject &a : d->absences) {
                const DemoPupil *p = d->pupilById(a.value(QStringLiteral("id_elevi_siiir")).toInt());
                if (a.value(QStringLiteral("id_absenta")).toInt() == id && p && p->classId == kMasterClass
                    && !motivat(a)) {
                    a.insert(QStringLiteral("motivat"), 1);
                    ++done;
                }
            }
        }
        return flat(QJsonObject{{QStringLiteral("motivate"), done}},
                    QStringLiteral("Au fost motivate %1 absențe").arg(done));
    });

    backend.on(paths::cadreScript(QStringLiteral("elevi_clasa.php")), {}, [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        QJsonArray elevi;
        for (const DemoPupil &p : d->pupilsOf(kMasterClass)) {
            QJsonObject row = namedRow(p);
            row.insert(QStringLiteral("prenume"), p.prenume);
            elevi.append(row);
        }
        return flat(QJsonObject{{QStringLiteral("elevi"), elevi}});
    });

    backend.on(paths::cadreScript(QStringLiteral("carnet_elev.php")), {}, [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        const DemoPupil *p = d->pupilById(queryInt(r, "id_elevi_siiir"));
        if (!p || p->classId != kMasterClass)
            return refuse(QStringLiteral("Elevul nu face parte din clasa dumneavoastră"));
        QJsonArray discipline;
        for (int subject : d->classById(kMasterClass)->subjects) {
            QJsonArray note;
            QList<QJsonObject> own;
            for (const QJsonObject &g : gradesOf(*d, p->id))
                if (g.value(QStringLiteral("id_disciplina")).toInt() == subject) {
                    own << g;
                    note.append(QJsonObject{{QStringLiteral("nota"), g.value(QStringLiteral("nota"))},
                                            {QStringLiteral("data"), g.value(QStringLiteral("data"))},
                                            {QStringLiteral("data_format"), g.value(QStringLiteral("data_format"))}});
                }
            QJsonArray absente;
            for (const QJsonObject &a : absencesOf(*d, p->id))
                if (a.value(QStringLiteral("id_disciplina")).toInt() == subject)
                    absente.append(QJsonObject{{QStringLiteral("motivat"), a.value(QStringLiteral("motivat"))},
                                               {QStringLiteral("data"), a.value(QStringLiteral("data"))},
                                               {QStringLiteral("data_format"), a.value(QStringLiteral("data_format"))}});
            const QJsonValue avg = average(own);
            discipline.append(QJsonObject{{QStringLiteral("disciplina"), d->subjectNames.value(subject)},
                                          {QStringLiteral("profesor"), d->teachers.value(subject)},
                                          {QStringLiteral("medie"), avg.isNull() ? QJsonValue(QJsonValue::Null)
                                                                                 : QJsonValue(QString::number(avg.toDouble(), 'f', 2))},
                                          {QStringLiteral("note"), note},
                                          {QStringLiteral("absente"), absente}});
        }
        return flat(QJsonObject{{QStringLiteral("nume_elev"), p->fullName()}, {QStringLiteral("discipline"), discipline}});
    });

    const QString diriginteDate = paths::cadreScript(QStringLiteral("diriginte_date.php"));
    // The address and register lists: every pupil of the class, with the
    // saved record (when there is one) under `key` and its flag `are_<key>`.
    const auto savedRecords = [d, notMaster](QHash<QString, QJsonObject> CadreDemo::*records, const QString &key) {
        return [d, notMaster, records, key](const RecordedRequest &r) {
            if (!isTeacher(r))
                return refuse(notMaster);
            const QHash<QString, QJsonObject> &saved = (*d).*records;
            QJsonArray elevi;
            for (const DemoPupil &p : d->pupilsOf(kMasterClass)) {
                QJsonObject row = namedRow(p);
                const bool has = saved.contains(p.cnp);
                row.insert(QStringLiteral("are_") + key, has);
                if (has)
                    row.insert(key, saved.value(p.cnp));
                elevi.append(row);
            }
            return ok(QJsonObject{{QStringLiteral("elevi"), elevi}});
        };
    };
    backend.on(diriginteDate, QStringLiteral("adrese"), savedRecords(&CadreDemo::adrese, QStringLiteral("adresa")));
    backend.on(diriginteDate, QStringLiteral("registru"), savedRecords(&CadreDemo::registru, QStringLiteral("registru")));
    backend.on(diriginteDate, QStringLiteral("contacte"), [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        QJsonArray elevi;
        for (const DemoPupil &p : d->pupilsOf(kMasterClass)) {
            QJsonObject row = namedRow(p);
            const QJsonObject contact = d->contacte.value(p.id);
            for (auto it = contact.begin(); it != contact.end(); ++it)
                row.insert(it.key(), it.value());
            elevi.append(row);
        }
        // This register answers with the list at the top level.
        return flat(QJsonObject{{QStringLiteral("elevi"), elevi}});
    });

    // A save for one pupil of the master class: the teacher and the pupil are
    // checked, then save(body, pupil) stores the row and answers.
    using PupilSave = std::function<FakeReply(const QJsonObject &, const DemoPupil &)>;
    const auto pupilSave = [d, notMaster](PupilSave save) {
        return [d, notMaster, save](const RecordedRequest &r) {
            if (!isTeacher(r))
                return refuse(notMaster);
            const QJsonObject body = r.json();
            const DemoPupil *p = body.contains(QStringLiteral("cnp"))
                ? d->pupilByCnp(body.value(QStringLiteral("cnp")).toString())
                : d->pupilById(intOf(body.value(QStringLiteral("id_elevi_siiir"))));
            if (!p || p->classId != kMasterClass)
                return refuse(QStringLiteral("Elevul nu a fost găsit în clasa dumneavoastră"));
            return save(body, *p);
        };
    };
    backend.on(diriginteDate, QStringLiteral("adresa"), pupilSave([d](QJsonObject body, const DemoPupil &p) {
        for (const char *key : {"cnp", "token"})
            body.remove(QLatin1String(key));
        d->adrese.insert(p.cnp, body);
        return ok(QJsonValue::Undefined, QStringLiteral("Adresa a fost salvată"));
    }));
    backend.on(diriginteDate, QStringLiteral("registru_save"), pupilSave([d](const QJsonObject &body, const DemoPupil &p) {
        d->registru.insert(p.cnp, QJsonObject{{QStringLiteral("numar"), intOf(body.value(QStringLiteral("numar")))},
                                              {QStringLiteral("volumul"), body.value(QStringLiteral("volumul"))},
                                              {QStringLiteral("pagina"), intOf(body.value(QStringLiteral("pagina")))}});
        return ok(QJsonValue::Undefined, QStringLiteral("Datele din registru au fost salvate"));
    }));
    backend.on(diriginteDate, QStringLiteral("contact_save"), pupilSave([d](const QJsonObject &body, const DemoPupil &p) {
        d->contacte.insert(p.id,
                           QJsonObject{{QStringLiteral("telefon"), body.value(QStringLiteral("telefon"))},
                                       {QStringLiteral("email"), body.value(QStringLiteral("email"))},
                                       {QStringLiteral("primesc_email"),
                                        intOf(body.value(QStringLiteral("primesc_email"))) == 1 ? 1 : 0}});
        return ok(QJsonValue::Undefined, QStringLiteral("Contactul a fost salvat"));
    }));
}

// A one-page PDF, enough for a viewer to open.
QByteArray samplePdf()
{
    const QByteArray content = "BT /F1 18 Tf 72 760 Td (Catalog - clasa a VII-a B) Tj ET";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

void installCatalogOrdine(FakeBackend &backend, const std::shared_ptr<CadreDemo> &d)
{
    const QString script = paths::cadreScript(QStringLiteral("catalog_ordine.php"));
    const QString pdfPath = paths::cadreScript(QStringLiteral("catalog_generat/catalog_7B.pdf"));
    const QString notMaster = QStringLiteral("Nu sunteți diriginte al unei clase");

    backend.on(script, QStringLiteral("get_catalog"), [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        QList<QJsonObject> rows = d->profesori;
        std::sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QStringLiteral("ordine")).toInt() < b.value(QStringLiteral("ordine")).toInt();
        });
        return ok(QJsonObject{{QStringLiteral("header"), d->header.isEmpty() ? QJsonValue(QJsonArray()) : QJsonValue(d->header)},
                              {QStringLiteral("diriginte_info"), d->diriginteInfo},
                              {QStringLiteral("profesori"), arrayOf(rows)}});
    });
    backend.on(script, QStringLiteral("lookups"), [d](const RecordedRequest &) { return ok(d->lookups); });
    backend.on(script, QStringLiteral("cadre_discipline"), [d](const RecordedRequest &) {
        return ok(QJsonObject{{QStringLiteral("cadre_discipline"), arrayOf(d->cadreDiscipline)}});
    });
    backend.on(script, QStringLiteral("save_header"), [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        const QJsonObject body = r.json();
        if (body.value(QStringLiteral("unitatea_de_invatamant")).toString().trimmed().isEmpty())
            return refuse(QStringLiteral("Unitatea de învățământ este obligatorie"));
        QJsonObject header = d->header;
        for (auto it = body.begin(); it != body.end(); ++it)
            header.insert(it.key(), it.value());
        header.remove(QStringLiteral("siiir_unitate"));
        if (!header.contains(QStringLiteral("id_catalog_ordine_discipline_predate")))
            header.insert(QStringLiteral("id_catalog_ordine_discipline_predate"), ++d->nextId);
        d->header = header;
        return ok(QJsonValue::Undefined, QStringLiteral("Antetul catalogului a fost salvat"));
    });
    backend.on(script, QStringLiteral("save_profesor"), [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        const QJsonObject body = r.json();
        const int ordine = intOf(body.value(QStringLiteral("ordine")));
        if (ordine < 1 || ordine > 30)
            return refuse(QStringLiteral("Numărul coloanei trebuie să fie între 1 și 30"));
        QJsonObject row;
        const int id = intOf(body.value(QStringLiteral("id")));
        auto it = std::find_if(d->profesori.begin(), d->profesori.end(), [id](const QJsonObject &o) {
            return o.value(QStringLiteral("id_catalog_ordine_profesori_la_catedra")).toInt() == id;
        });
        if (body.contains(QStringLiteral("id")) && it == d->profesori.end())
            return refuse(QStringLiteral("Rândul nu există"));
        if (it != d->profesori.end())
            row = *it;
        else
            row.insert(QStringLiteral("id_catalog_ordine_profesori_la_catedra"), ++d->nextId);
        QString disciplina;
        const QString cadru = body.value(QStringLiteral("cadru_disciplina")).toVariant().toString();
        for (const QJsonObject &c : d->cadreDiscipline)
            if (QString::number(c.value(QStringLiteral("id_discipline_notare")).toInt()) == cadru)
                disciplina = c.value(QStringLiteral("numele_prenumele_disciplina")).toString().section(QStringLiteral(" — "), 1);
        row.insert(QStringLiteral("ordine"), ordine);
        row.insert(QStringLiteral("numele_prenumele"), body.value(QStringLiteral("numele_prenumele")));
        row.insert(QStringLiteral("disci_standard"), body.value(QStringLiteral("disci_standard")));
        row.insert(QStringLiteral("cds_optional"), body.value(QStringLiteral("cds_optional")).toString());
        row.insert(QStringLiteral("cadru_disciplina"), cadru.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(cadru));
        row.insert(QStringLiteral("disciplina"),
                   disciplina.isEmpty() ? body.value(QStringLiteral("disci_standard")) : QJsonValue(disciplina));
        if (it != d->profesori.end())
            *it = row;
        else
            d->profesori << row;
        return ok(QJsonValue::Undefined, QStringLiteral("Coloana a fost salvată"));
    });
    backend.on(script, QStringLiteral("delete_profesor"), [d, notMaster](const RecordedRequest &r) {
        if (!isTeacher(r))
            return refuse(notMaster);
        const int id = intOf(r.json().value(QStringLiteral("id")));
        const auto removed = d->profesori.removeIf([id](const QJsonObject &o) {
            return o.value(QStringLiteral("id_catalog_ordine_profesori_la_catedra")).toInt() == id;
        });
        if (removed == 0)
            return refuse(QStringLiteral("Rândul nu există"));
        return ok(QJsonValue::Undefined, QStringLiteral("Coloana a fost ștearsă"));
    });
    FakeBackend *server = &backend;
    backend.on(script, QStringLiteral("get_pdf"), [server, pdfPath](const RecordedRequest &) {
        QUrl url = server->baseUrl();
        url.setPath(pdfPath);
        return ok(QJsonObject{{QStringLiteral("url"), url.toString()},
                              {QStringLiteral("exista_fisier"), true},
                              {QStringLiteral("data_generare"), QStringLiteral("2025-11-20 12:30:00")}});
    });
    backend.on(pdfPath, {}, [](const RecordedRequest &) {
        return FakeReply::bytes(samplePdf(), QByteArrayLiteral("application/pdf"));
    });
}

void installObservatii(FakeBackend &backend, const std::shared_ptr<CadreDemo> &d)
{
    const QString script = paths::cadreScript(QStringLiteral("observatii.php"));
    backend.on(script, QStringLiteral("get_observatii"), [d](const RecordedRequest &r) {
        QList<QJsonObject> list = d->observations.value(r.json().value(QStringLiteral("elev_cnp")).toString());
        std::reverse(list.begin(), list.end()); // newest first
        return ok(arrayOf(list));
    });
    backend.on(script, QStringLiteral("add_observatie"), [d](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        const QString cnp = body.value(QStringLiteral("elev_cnp")).toString();
        if (!d->pupilByCnp(cnp))
            return refuse(QStringLiteral("Elevul nu a fost găsit"));
        const QString categorie = body.value(QStringLiteral("categorie")).toString().trimmed();
        const QString emoji = body.value(QStringLiteral("emoji")).toString();
        const QString mesaj = body.value(QStringLiteral("mesaj")).toString().trimmed();
        if (categorie.isEmpty() && mesaj.isEmpty())
            return refuse(QStringLiteral("Observația este goală"));
        const QString titlu = emoji.isEmpty() ? categorie : emoji + QLatin1Char(' ') + categorie;
        const int id = ++d->nextId;
        d->observations[cnp] << QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("titlu"), titlu},
            {QStringLiteral("continut"), mesaj.isEmpty() ? categorie : mesaj},
            {QStringLiteral("creat_la"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        return ok(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Observație trimisă"));
    });
    backend.on(script, QStringLiteral("delete_observatie"), [d](const RecordedRequest &r) {
        const int id = intOf(r.json().value(QStringLiteral("observatie_id")));
        for (auto it = d->observations.begin(); it != d->observations.end(); ++it) {
            if (it->removeIf([id](const QJsonObject &o) { return o.value(QStringLiteral("id")).toInt() == id; }) > 0)
                return ok(QJsonValue::Undefined, QStringLiteral("Observație ștearsă"));
        }
        return refuse(QStringLiteral("Observația nu există"));
    });
}

} // namespace

void installCadreScenario(FakeBackend &backend, const DemoOptions &)
{
    auto data = std::make_shared<CadreDemo>();
    buildCatalogue(*data);
    buildPupils(*data);
    buildGradeBook(*data);
    buildClassMaster(*data);
    installGradeBook(backend, data);
    installClassMaster(backend, data);
    installCatalogOrdine(backend, data);
    installObservatii(backend, data);
}

} // namespace zentrix::testing
