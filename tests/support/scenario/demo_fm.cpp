// The demo school's record sheets: lower-secondary documents for the pupils
// of 5A and 7B, primary documents for 3C and for three pupils of 7B (who
// therefore have a combined I-VIII document), upper-secondary documents of
// four former pupils, archived averages (one of which disagrees with its
// document), an own base of thirty pupils, three templates and the unit data.
#include "demo_fm.h"

#include "demo_school.h"

#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace zentrix::testing {

namespace {

const QString kFoaie = QStringLiteral("FOAIE MATRICOLĂ");
const QString kAdeverinta = QStringLiteral("ADEVERINȚĂ DE STUDII");

const QStringList kRoman = {QStringLiteral("CP"), QStringLiteral("I"),   QStringLiteral("II"),
                            QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V"),
                            QStringLiteral("VI"),  QStringLiteral("VII"), QStringLiteral("VIII"),
                            QStringLiteral("IX"),  QStringLiteral("X"),  QStringLiteral("XI"),
                            QStringLiteral("XII"), QStringLiteral("XIII")};

QString columnKey(const QString &nivel, int clasa)
{
    if (nivel == QLatin1String("primar"))
        return QString::number(clasa) + QStringLiteral("_media");
    return QString::number(clasa) + QStringLiteral("_media_numeric");
}

int yearIdOf(int an)
{
    return an - 2018;
}

QString yearLabel(int an)
{
    return QString::number(an) + QLatin1Char('-') + QString::number(an + 1);
}

QString averageText(int seed)
{
    const double v = 5.0 + (seed % 51) / 10.0;
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString qualifierText(int seed)
{
    static const QStringList q = {QStringLiteral("FB"), QStringLiteral("FB"), QStringLiteral("B"),
                                  QStringLiteral("S")};
    return q.at(seed % q.size());
}

// The average a pupil's grade book archived for a subject in a class.
QString archivedAverage(int pupilSeed, int subjectIndex, int clasa)
{
    const int seed = pupilSeed * 7 + subjectIndex * 13 + clasa * 5;
    return clasa <= 4 ? qualifierText(seed) : averageText(seed);
}

double readAverage(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

struct PupilHistory {
    qint64 cnp = 0;
    QString numeComplet;
    QString nume;
    int seed = 0;
    int currentClass = 0; // this year's class
    QString litera;
    int currentAn = 2025;
    QString birthText;
    QStringList primarySubjects;
    QStringList gymSubjects;
};

QStringList subjectNames(const DemoSchool &s, const QList<int> &ids)
{
    QStringList names;
    for (int id : ids)
        names << s.subjectNames.value(id);
    return names;
}

QString birthTextOf(const QString &cnp)
{
    if (cnp.size() < 7)
        return QString();
    const QString century = (cnp.at(0) == QLatin1Char('5') || cnp.at(0) == QLatin1Char('6')) ? QStringLiteral("20")
                                                                                            : QStringLiteral("19");
    return cnp.mid(5, 2) + QLatin1Char('.') + cnp.mid(3, 2) + QLatin1Char('.') + century + cnp.mid(1, 2)
           + QStringLiteral(", Bacău");
}

QJsonObject masterOf(const DemoSchool &s, const QString &nivel, qint64 id, const PupilHistory &p, int index)
{
    const QJsonObject unit = s.fm.dateUnitate.value_or(QJsonObject());
    QJsonObject m{{fmMasterIdKey(nivel), QJsonValue(id)},
                  {QStringLiteral("id_judet"), s.countyId},
                  {QStringLiteral("id_unit_sc"), s.unitId},
                  {QStringLiteral("cnp"), QJsonValue(p.cnp)},
                  {QStringLiteral("nr_registru"), 100 + index},
                  {QStringLiteral("data_registru"), QStringLiteral("2025-09-15")},
                  {QStringLiteral("director"), unit.value(QStringLiteral("director"))},
                  {QStringLiteral("secretar"), unit.value(QStringLiteral("secretar"))},
                  {QStringLiteral("antet"), unit.value(QStringLiteral("antet"))},
                  {QStringLiteral("numele_prenumele"), p.numeComplet.toUpper()},
                  {QStringLiteral("unitate"), s.unitName},
                  {QStringLiteral("minister"), unit.value(QStringLiteral("minister"))},
                  {QStringLiteral("nationalitatea"), QStringLiteral("română")},
                  {QStringLiteral("data_si_locul_nasterii"), p.birthText},
                  {QStringLiteral("tata"), p.nume + QStringLiteral(" Ion")},
                  {QStringLiteral("mama"), p.nume + QStringLiteral(" Elena")},
                  {QStringLiteral("adeve_matrico"), index % 5 == 4 ? kAdeverinta : kFoaie},
                  {QStringLiteral("mentiuni"), QStringLiteral("-")},
                  {QStringLiteral("cnp_unitate"), s.unitSiiir},
                  {QStringLiteral("cif"), unit.value(QStringLiteral("cif"))}};
    if (nivel == QLatin1String("primar")) {
        const QStringList stat = {QStringLiteral("stat_cp"), QStringLiteral("stat_1"), QStringLiteral("stat_2"),
                                  QStringLiteral("stat_3"), QStringLiteral("stat_4")};
        for (int k = 0; k < stat.size(); ++k)
            m.insert(stat.at(k), k < p.currentClass ? QStringLiteral("Promovat") : QString());
    }
    return m;
}

QList<int> classesOfLevel(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return {0, 1, 2, 3, 4};
    if (nivel == QLatin1String("lic"))
        return {9, 10, 11, 12, 13};
    return {5, 6, 7, 8};
}

DemoFmDocument documentOf(DemoSchool &s, const QString &nivel, const PupilHistory &p, int index)
{
    DemoFmDocument d;
    d.nivel = nivel;
    d.id = ++s.fm.nextId;
    d.master = masterOf(s, nivel, d.id, p, index);
    const QList<int> classes = classesOfLevel(nivel);
    for (int i = 0; i < classes.size(); ++i) {
        const int k = classes.at(i);
        const bool attended = k <= p.currentClass;
        const int an = p.currentAn - (p.currentClass - k);
        d.pag1 << QJsonObject{{fmPag1IdKey(nivel), QJsonValue(++s.fm.nextId)},
                              {QStringLiteral("cnp"), QJsonValue(p.cnp)},
                              {QStringLiteral("ordine"), i + 1},
                              {QStringLiteral("unitatea"), attended ? s.unitName : QStringLiteral("-")},
                              {QStringLiteral("matricol"),
                               attended ? QStringLiteral("%1 /vol. 3 /pag. %2").arg(100 + index).arg(10 + index)
                                        : QStringLiteral("-")},
                              {QStringLiteral("anul_forma"), attended ? QStringLiteral("Clasă, ZI") : QStringLiteral("-")},
                              {QStringLiteral("anul_scolar"), attended ? yearLabel(an) : QStringLiteral("-")},
                              {QStringLiteral("observatii"), QString()},
                              {QStringLiteral("id_unit_sc"), s.unitId}};
    }
    const QStringList subjects = nivel == QLatin1String("primar") ? p.primarySubjects : p.gymSubjects;
    for (int j = 0; j < subjects.size(); ++j) {
        QJsonObject row{{fmDisciplinaIdKey(nivel), QJsonValue(++s.fm.nextId)},
                        {QStringLiteral("cnp"), QJsonValue(p.cnp)},
                        {QStringLiteral("ordine"), j + 1},
                        {QStringLiteral("disciplina"), subjects.at(j)},
                        {fmDiferenteKey(nivel), QJsonValue::Null},
                        {QStringLiteral("id_unit_sc"), s.unitId}};
        for (int k : classes) {
            // Past years are archived; the current year has no average yet.
            const bool archived = k < p.currentClass;
            row.insert(columnKey(nivel, k), archived ? archivedAverage(p.seed, j, k) : QStringLiteral("-"));
        }
        d.discipline << row;
    }
    return d;
}

// The archive's general average of each finished class of a document.
QHash<int, QJsonObject> referenceAverages(const DemoFmDocument &d)
{
    QHash<int, QJsonObject> ref;
    for (int k : classesOfLevel(d.nivel)) {
        double sum = 0;
        int count = 0;
        for (const QJsonObject &row : d.discipline) {
            const double v = readAverage(row.value(columnKey(d.nivel, k)).toString());
            if (v > 0) {
                sum += v;
                ++count;
            }
        }
        if (count == 0)
            continue;
        const double media = std::round(sum / count * 100.0) / 100.0;
        ref.insert(k, QJsonObject{{QStringLiteral("media"), QString::number(media, 'f', 2)},
                                  {QStringLiteral("status"),
                                   QStringLiteral("PROMOVAT ") + QString::number(media, 'f', 2)}});
    }
    return ref;
}

PupilHistory historyOf(const DemoSchool &s, const DemoPupil &pupil, int seed)
{
    const DemoClass *klass = s.classById(pupil.classId);
    PupilHistory p;
    p.cnp = pupil.cnp.toLongLong();
    p.nume = pupil.nume;
    p.numeComplet = pupil.fullName();
    p.seed = seed;
    p.currentClass = klass->numar;
    p.litera = klass->litera;
    p.currentAn = s.anull();
    p.birthText = birthTextOf(pupil.cnp);
    p.primarySubjects = subjectNames(s, {27, 13});
    p.gymSubjects = subjectNames(s, klass->numar >= 5 ? klass->subjects : QList<int>{});
    return p;
}

// A pupil's place in the school, counting from 1 class by class: the seed
// of the pupil's averages.
int seedOf(const DemoSchool &s, const QString &cnp)
{
    int seed = 0;
    for (const DemoClass &c : s.classes)
        for (const DemoPupil &p : s.pupilsOf(c.id)) {
            ++seed;
            if (p.cnp == cnp)
                return seed;
        }
    return 0;
}

void buildDocuments(DemoSchool &s)
{
    int index = 0;
    int seed = 0;
    QList<int> withPrimary;
    for (const DemoClass &klass : s.classes) {
        const QList<DemoPupil> pupils = s.pupilsOf(klass.id);
        for (int i = 0; i < pupils.size(); ++i) {
            const PupilHistory p = historyOf(s, pupils.at(i), ++seed);
            if (klass.numar >= 5) {
                DemoFmDocument d = documentOf(s, QStringLiteral("gim"), p, index++);
                QHash<int, QJsonObject> ref = referenceAverages(d);
                if (klass.numar == 7 && i == 0 && ref.contains(6)) {
                    // The archive rounded this pupil's class VI differently.
                    const double archived = ref.value(6).value(QStringLiteral("media")).toString().toDouble() + 0.25;
                    ref[6] = QJsonObject{{QStringLiteral("media"), QString::number(archived, 'f', 2)},
                                         {QStringLiteral("status"),
                                          QStringLiteral("PROMOVAT ") + QString::number(archived, 'f', 2)}};
                }
                s.fm.mediiRef.insert(pupils.at(i).cnp, ref);
                s.fm.documents << d;
            }
            if (klass.numar < 5 || (klass.numar == 7 && i < 3))
                s.fm.documents << documentOf(s, QStringLiteral("primar"), p, index++);
        }
    }
    const QStringList licNames = {QStringLiteral("Avram Ioana"), QStringLiteral("Bucur Mihai"),
                                  QStringLiteral("Ciobanu Elena"), QStringLiteral("Dascălu Radu")};
    for (int i = 0; i < licNames.size(); ++i) {
        PupilHistory p;
        p.cnp = makeCnp(i % 2 ? 5 : 6, 2008, 3 + i, 10 + i, 300 + i).toLongLong();
        p.numeComplet = licNames.at(i);
        p.nume = licNames.at(i).section(QLatin1Char(' '), 0, 0);
        p.seed = 100 + i;
        p.currentClass = 11;
        p.currentAn = s.anull();
        p.birthText = birthTextOf(QString::number(p.cnp));
        p.gymSubjects = {QStringLiteral("Limba și literatura română"), QStringLiteral("Matematică"),
                         QStringLiteral("Fizică"), QStringLiteral("Limba engleză")};
        s.fm.documents << documentOf(s, QStringLiteral("lic"), p, index++);
    }
}

void buildBase(DemoSchool &s)
{
    const QStringList nume = {QStringLiteral("Albu"), QStringLiteral("Bratu"), QStringLiteral("Căpraru"),
                              QStringLiteral("Diaconu"), QStringLiteral("Enache"), QStringLiteral("Filip")};
    const QStringList prenume = {QStringLiteral("Ana"), QStringLiteral("Bogdan"), QStringLiteral("Camelia"),
                                 QStringLiteral("Dan"), QStringLiteral("Emilia")};
    for (int i = 0; i < 30; ++i) {
        const bool girl = i % 2 == 0;
        const int year = 2010 + i % 5;
        const QString cnp = makeCnp(girl ? 6 : 5, year, 1 + i % 12, 1 + i % 28, 500 + i);
        s.fm.baza << QJsonObject{{QStringLiteral("id_baza"), 800 + i},
                                 {QStringLiteral("cnp"), QJsonValue(cnp.toLongLong())},
                                 {QStringLiteral("nume"), nume.at(i % nume.size())},
                                 {QStringLiteral("initiala_tatalui"), QString(QChar(u'A' + i % 20))},
                                 {QStringLiteral("prenume1"), prenume.at(i % prenume.size())},
                                 {QStringLiteral("prenume2"), i % 3 == 0 ? QStringLiteral("Maria") : QString()},
                                 {QStringLiteral("prenume3"), QJsonValue::Null},
                                 {QStringLiteral("data_nasterii"),
                                  QStringLiteral("%1-%2-%3")
                                      .arg(year)
                                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                                 {QStringLiteral("localitate_nasterii"), QStringLiteral("Bacău")},
                                 {QStringLiteral("nationalitate"), QStringLiteral("română")},
                                 {QStringLiteral("volumul"), QStringLiteral("2")},
                                 {QStringLiteral("numarul"), QString::number(40 + i)},
                                 {QStringLiteral("pagina"), QString::number(5 + i)},
                                 {QStringLiteral("id_judet"), s.countyId},
                                 {QStringLiteral("id_unit_sc"), s.unitId}};
    }
}

QJsonArray templateSubjects(const QStringList &names)
{
    QJsonArray items;
    for (int i = 0; i < names.size(); ++i)
        items << QJsonObject{{QStringLiteral("ordine"), i + 1}, {QStringLiteral("disciplina"), names.at(i)}};
    return items;
}

void buildTemplates(DemoSchool &s)
{
    const auto add = [&s](int id, const QString &name, const QString &nivel, const QStringList &subjects) {
        s.fm.templates << QJsonObject{{QStringLiteral("id_template"), id},
                                      {QStringLiteral("denumire"), name},
                                      {QStringLiteral("nivel"), nivel},
                                      {QStringLiteral("discipline"), templateSubjects(subjects)},
                                      {QStringLiteral("data_creare"), QStringLiteral("2025-09-01 10:00:00")},
                                      {QStringLiteral("data_modificare"), QStringLiteral("2025-09-10 12:30:00")}};
    };
    add(61, QStringLiteral("Gimnaziu — plan-cadru"), QStringLiteral("gim"),
        {QStringLiteral("Limba și literatura română"), QStringLiteral("Limba engleză"), QStringLiteral("Matematică"),
         QStringLiteral("Istorie"), QStringLiteral("Geografie"), QStringLiteral("Biologie"),
         QStringLiteral("Informatică și TIC"), QStringLiteral("Educație fizică și sport")});
    add(62, QStringLiteral("Primar"), QStringLiteral("primar"),
        {QStringLiteral("Comunicare în limba română"), QStringLiteral("Matematică și explorarea mediului"),
         QStringLiteral("Muzică și mișcare")});
    add(63, QStringLiteral("Liceu — real"), QStringLiteral("lic"),
        {QStringLiteral("Limba și literatura română"), QStringLiteral("Matematică"), QStringLiteral("Fizică"),
         QStringLiteral("Chimie"), QStringLiteral("Limba engleză")});
}

} // namespace

int fmFirstClassHere(const DemoClass &klass)
{
    return klass.numar == 5 ? 5 : 0;
}

QString fmMasterIdKey(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return QStringLiteral("id_catalog_documente_elev_prim");
    if (nivel == QLatin1String("lic"))
        return QStringLiteral("id_catalog_documente_elev_lic");
    return QStringLiteral("id_catalog_documente_elev");
}

QString fmPag1IdKey(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_prim");
    if (nivel == QLatin1String("lic"))
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_lic");
    return QStringLiteral("id_catalog_documente_elev_fm_pag1");
}

QString fmDisciplinaIdKey(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return QStringLiteral("id_catalog_documente_elev_fm_prim");
    if (nivel == QLatin1String("lic"))
        return QStringLiteral("id_catalog_documente_elev_fm_lic");
    return QStringLiteral("id_catalog_documente_elev_fm_gim");
}

QString fmDiferenteKey(const QString &nivel)
{
    return nivel == QLatin1String("gim") ? QStringLiteral("direfente") : QStringLiteral("diferente");
}

QStringList fmColumnKeys(const QString &nivel)
{
    QStringList keys;
    for (int k : classesOfLevel(nivel))
        keys << columnKey(nivel, k);
    return keys;
}

DemoFmDocument *DemoFm::document(const QString &nivel, qint64 id)
{
    for (DemoFmDocument &d : documents)
        if (d.nivel == nivel && d.id == id)
            return &d;
    return nullptr;
}

DemoFmDocument *DemoFm::documentOf(const QString &nivel, qint64 cnp)
{
    for (DemoFmDocument &d : documents)
        if (d.nivel == nivel && d.master.value(QStringLiteral("cnp")).toVariant().toLongLong() == cnp)
            return &d;
    return nullptr;
}

QList<const DemoFmDocument *> DemoFm::documentsOf(const QString &nivel) const
{
    QList<const DemoFmDocument *> out;
    for (const DemoFmDocument &d : documents)
        if (d.nivel == nivel)
            out << &d;
    return out;
}

void buildDemoFm(DemoSchool &s)
{
    s.fm.dateUnitate = QJsonObject{
        {QStringLiteral("director"), s.director.toUpper()},
        {QStringLiteral("secretar"), s.secretary.toUpper()},
        {QStringLiteral("antet"), QStringLiteral("Bacău, str. Mihai Eminescu nr. 10, județul Bacău "
                                                 "Email: secretariat@scoala-eminescu.ro Tel: 0234 512 345")},
        {QStringLiteral("minister"), QStringLiteral("MINISTERUL EDUCAȚIEI")},
        {QStringLiteral("cif"), QStringLiteral("4353125")}};
    buildDocuments(s);
    buildBase(s);
    buildTemplates(s);
}

std::optional<QJsonObject> fmBruteDataOf(const DemoSchool &s, qint64 cnp)
{
    const DemoPupil *pupil = s.pupilByCnp(QString::number(cnp));
    if (!pupil)
        return std::nullopt;
    const DemoClass *klass = s.classById(pupil->classId);
    const int seed = seedOf(s, pupil->cnp);
    const PupilHistory h = historyOf(s, *pupil, seed);
    const QJsonObject unit = s.fm.dateUnitate.value_or(QJsonObject());
    QJsonArray istoric;
    QJsonArray lookup;
    QJsonArray arhiva;
    QJsonObject perArh;
    for (int k = fmFirstClassHere(*klass); k <= klass->numar; ++k) {
        const int an = h.currentAn - (klass->numar - k);
        const int classId = 2000 + an % 100 * 20 + k;
        const QString className = kRoman.at(k) + QLatin1Char(' ') + klass->litera;
        istoric << QJsonObject{{QStringLiteral("anull"), yearIdOf(an)},
                               {QStringLiteral("id_clasa"), classId},
                               {QStringLiteral("id_unit_sc"), s.unitId},
                               {QStringLiteral("NUME_CLASA"), className},
                               {QStringLiteral("DENUMIRE_UNITATE_PJ"), s.unitName},
                               {QStringLiteral("TIP_FORMATIUNE"), QStringLiteral("Clasă")},
                               {QStringLiteral("an_scolar"), yearLabel(an)},
                               {QStringLiteral("mentiuni"), QStringLiteral("-")}};
        lookup << QJsonObject{{QStringLiteral("anull"), yearIdOf(an)},
                              {QStringLiteral("id_clasa"), classId},
                              {QStringLiteral("id_unit_sc"), s.unitId},
                              {QStringLiteral("clasa_fm"), k},
                              {QStringLiteral("filiera"), QJsonValue::Null},
                              {QStringLiteral("profil"), QJsonValue::Null},
                              {QStringLiteral("specializare"), QJsonValue::Null},
                              {QStringLiteral("domeniu"), QJsonValue::Null}};
        if (k == klass->numar)
            continue; // this year is not archived yet
        const QStringList subjects = k <= 4 ? h.primarySubjects : h.gymSubjects;
        QJsonObject row{{QStringLiteral("id_unit_sc"), s.unitId},
                        {QStringLiteral("id_an_scol"), yearIdOf(an)},
                        {QStringLiteral("id_judetul"), s.countyId},
                        {QStringLiteral("id_clasa_s"), classId}};
        QJsonArray entries;
        for (int j = 0; j < subjects.size(); ++j) {
            row.insert(QStringLiteral("media") + QString::number(j + 1), archivedAverage(h.seed, j, k));
            entries << QJsonObject{{QStringLiteral("ordine"), j + 1},
                                   {QStringLiteral("clasa_fm"), QString::number(k)},
                                   {QStringLiteral("disciplina"), subjects.at(j)}};
        }
        arhiva << row;
        perArh.insert(QStringLiteral("%1|%2|%3|%4").arg(s.unitId).arg(yearIdOf(an)).arg(s.countyId).arg(classId),
                      entries);
    }
    return QJsonObject{{QStringLiteral("cnp"), QJsonValue(cnp)},
                       {QStringLiteral("nume_actualizat"),
                        QJsonObject{{QStringLiteral("nume_prenume"), h.numeComplet.toUpper()}}},
                       {QStringLiteral("date_personale"),
                        QJsonObject{{QStringLiteral("nationalitatea"), QStringLiteral("română")},
                                    {QStringLiteral("tata"), h.nume + QStringLiteral(" Ion")},
                                    {QStringLiteral("mama"), h.nume + QStringLiteral(" Elena")},
                                    {QStringLiteral("locul_nasterii"), QStringLiteral("Bacău")}}},
                       {QStringLiteral("date_unitate"), unit},
                       {QStringLiteral("unitate_pj"), s.unitName},
                       {QStringLiteral("registru_matricol"),
                        QJsonObject{{QStringLiteral("numar"), QString::number(100 + seed)},
                                    {QStringLiteral("volumul"), QStringLiteral("3")},
                                    {QStringLiteral("pagina"), QString::number(10 + seed)}}},
                       {QStringLiteral("istoric_clase"), istoric},
                       {QStringLiteral("clasa_info_lookup"), lookup},
                       {QStringLiteral("arhiva"), arhiva},
                       {QStringLiteral("discipline_per_arh"), perArh}};
}

} // namespace zentrix::testing
