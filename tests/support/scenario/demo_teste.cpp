// The demo teacher's tests: subjects and chapters, three knowledge tests and
// a satisfaction questionnaire (with pictures on questions and options),
// and three launches to the teacher's classes with the pupils' papers.
#include "demo_teste.h"

#include "demo_school.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

namespace zentrix::testing {

namespace {

// The address of a PDF the back end serves (made absolute when sent).
QString pdfPath(const QString &file)
{
    return QStringLiteral("/cataloage/api_cadre/teste_pdf.php?fisier=") + file;
}

QString stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct OptiuneDemo {
    QString eticheta;
    bool corecta = false;
    bool necesitaText = false;
    double scor = 0; // satisfaction score; 0: none
    bool imagine = false;
};

struct IntrebareDemo {
    QString enunt;
    QString tip;
    double punctaj = 1.0;
    QList<OptiuneDemo> optiuni;
    bool imagine = false;
};

class Builder {
public:
    Builder(DemoSchool &school) : s(school), t(school.teste) {}

    int disciplina(const QString &denumire, const QStringList &capitole)
    {
        const int id = t.newId();
        t.discipline << QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("cnp"), demo::kTeacherCnp},
                                    {QStringLiteral("denumire"), denumire}};
        for (const QString &c : capitole)
            t.capitole << QJsonObject{{QStringLiteral("id"), t.newId()},
                                      {QStringLiteral("disciplina_id"), id},
                                      {QStringLiteral("denumire"), c}};
        return id;
    }

    int chestionar(const QString &disciplina, const QString &capitol, const QString &titlu, const QString &descriere,
                   const QString &tip, int zileInUrma, const QList<IntrebareDemo> &intrebari)
    {
        const int id = t.newId();
        QJsonObject row{{QStringLiteral("id"), id},
                        {QStringLiteral("cnp"), demo::kTeacherCnp},
                        {QStringLiteral("disciplina"), disciplina},
                        {QStringLiteral("capitol"), capitol},
                        {QStringLiteral("titlu"), titlu},
                        {QStringLiteral("tip_chestionar"), tip},
                        {QStringLiteral("creat_la"), stamp(QDateTime::currentDateTime().addDays(-zileInUrma))},
                        {QStringLiteral("activ"), 1}};
        if (!descriere.isEmpty())
            row.insert(QStringLiteral("descriere"), descriere);
        t.chestionare << row;
        int ordinea = 1;
        for (const IntrebareDemo &q : intrebari) {
            const int qid = t.newId();
            QJsonObject qrow{{QStringLiteral("id"), qid},
                             {QStringLiteral("chestionar_id"), id},
                             {QStringLiteral("enunt"), q.enunt},
                             {QStringLiteral("tip_intrebare"), q.tip},
                             {QStringLiteral("ordinea"), ordinea++},
                             {QStringLiteral("punctaj_intrebare"), QString::number(q.punctaj, 'f', 2)},
                             {QStringLiteral("obligatorie"), 1},
                             {QStringLiteral("are_imagine"), q.imagine ? 1 : 0}};
            if (q.imagine) {
                qrow.insert(QStringLiteral("enunt_imagine_mime"), QStringLiteral("image/png"));
                t.imagini.insert(QStringLiteral("enunt:%1").arg(qid), demoPng(qid % 360));
                t.imaginiMime.insert(QStringLiteral("enunt:%1").arg(qid), QStringLiteral("image/png"));
            }
            t.intrebari << qrow;
            int oordinea = 1;
            for (const OptiuneDemo &o : q.optiuni) {
                const int oid = t.newId();
                QJsonObject orow{{QStringLiteral("id"), oid},
                                 {QStringLiteral("intrebare_id"), qid},
                                 {QStringLiteral("eticheta"), o.eticheta},
                                 {QStringLiteral("este_corecta"), o.corecta ? 1 : 0},
                                 {QStringLiteral("necesita_text"), o.necesitaText ? 1 : 0},
                                 {QStringLiteral("ordinea"), oordinea++},
                                 {QStringLiteral("are_imagine"), o.imagine ? 1 : 0}};
                if (o.scor > 0)
                    orow.insert(QStringLiteral("punctaj_satisfactie"), o.scor);
                if (o.imagine) {
                    orow.insert(QStringLiteral("optiune_imagine_mime"), QStringLiteral("image/png"));
                    t.imagini.insert(QStringLiteral("optiune:%1").arg(oid), demoPng((oid * 37) % 360));
                    t.imaginiMime.insert(QStringLiteral("optiune:%1").arg(oid), QStringLiteral("image/png"));
                }
                t.optiuni << orow;
            }
        }
        return id;
    }

    int trimitere(int chestionarId, const QString &titlu, const QString &nota, const QDateTime &start,
                  const QDateTime &end, const QString &parola, const QString &pdfMartor)
    {
        const int id = t.newId();
        QJsonObject row{{QStringLiteral("id"), id},
                        {QStringLiteral("cnp"), demo::kTeacherCnp},
                        {QStringLiteral("chestionar_id"), chestionarId},
                        {QStringLiteral("titlu_afisat"), titlu},
                        {QStringLiteral("nota_profesor"), nota},
                        {QStringLiteral("incepe_la"), stamp(start)},
                        {QStringLiteral("expira_la"), stamp(end)},
                        {QStringLiteral("parola"), parola},
                        {QStringLiteral("randomizat"), 0},
                        {QStringLiteral("creat_la"), stamp(start.addSecs(-3600))}};
        if (!pdfMartor.isEmpty())
            row.insert(QStringLiteral("pdf_martor"), pdfMartor);
        t.trimiteri << row;
        return id;
    }

    // One paper per pupil of the class; status and score by the pupil's place.
    void lucrari(int trimitereId, int classId, const QList<QString> &statusuri, bool cuPunctaj)
    {
        const DemoClass *klass = s.classById(classId);
        const QList<DemoPupil> pupils = s.pupilsOf(classId);
        for (int i = 0; i < pupils.size(); ++i) {
            const DemoPupil &p = pupils.at(i);
            const QString status = statusuri.at(i % statusuri.size());
            const int lucrareId = t.newId();
            QJsonObject row{{QStringLiteral("lucrare_id"), lucrareId},
                            {QStringLiteral("elev_cnp"), p.cnp},
                            {QStringLiteral("elev_nume_prenume"), p.fullName()},
                            {QStringLiteral("clasa"), klass->name},
                            {QStringLiteral("status"), status}};
            if (status == QStringLiteral("trimisa")) {
                if (cuPunctaj)
                    row.insert(QStringLiteral("punctaj_total"), QString::number(5.0 + (i * 7 % 50) / 10.0, 'f', 2));
                row.insert(QStringLiteral("pdf_download"),
                           pdfPath(QStringLiteral("lucrare_%1.pdf").arg(lucrareId)));
            }
            t.lucrari[trimitereId] << row;
        }
    }

private:
    DemoSchool &s;
    DemoTeste &t;
};

QList<IntrebareDemo> testFractii()
{
    return {
        {QStringLiteral("Cât este 1/2 + 1/4?"), QStringLiteral("radio"), 2.0,
         {{QStringLiteral("3/4"), true}, {QStringLiteral("2/6")}, {QStringLiteral("1/8")}, {QStringLiteral("2/4")}},
         true},
        {QStringLiteral("Care dintre fracțiile următoare sunt echivalente cu 2/3?"), QStringLiteral("checkbox"), 2.0,
         {{QStringLiteral("4/6"), true}, {QStringLiteral("6/9"), true}, {QStringLiteral("3/2")}, {QStringLiteral("2/6")}}},
        {QStringLiteral("Scrieți rezultatul împărțirii 3 : 4 ca număr zecimal."), QStringLiteral("numeric"), 1.0,
         {{QStringLiteral("0.75"), true}}},
        {QStringLiteral("Alegeți fracția cea mai mare și explicați de ce."), QStringLiteral("radio_text"), 2.0,
         {{QStringLiteral("5/6"), true, true}, {QStringLiteral("4/5"), false, true}, {QStringLiteral("7/9"), false, true}}},
        {QStringLiteral("Descrieți în cuvinte ce înseamnă fracția 3/8 dintr-o pizza."), QStringLiteral("text"), 3.0, {}},
    };
}

QList<IntrebareDemo> testEcuatii()
{
    return {
        {QStringLiteral("Soluția ecuației 2x + 3 = 11 este:"), QStringLiteral("radio"), 1.0,
         {{QStringLiteral("x = 4"), true}, {QStringLiteral("x = 7")}, {QStringLiteral("x = 5,5")}}},
        {QStringLiteral("Care grafic reprezintă dreapta y = x + 1?"), QStringLiteral("radio"), 1.0,
         {{QStringLiteral("Graficul A"), true, false, 0, true}, {QStringLiteral("Graficul B"), false, false, 0, true}}},
        {QStringLiteral("Ecuația 3(x − 1) = 3x − 3 are:"), QStringLiteral("radio"), 1.0,
         {{QStringLiteral("o infinitate de soluții"), true}, {QStringLiteral("nicio soluție")},
          {QStringLiteral("o singură soluție")}}},
    };
}

QList<IntrebareDemo> testAlgoritmi()
{
    return {
        {QStringLiteral("Ce este un algoritm?"), QStringLiteral("radio"), 1.0,
         {{QStringLiteral("O succesiune finită de pași"), true}, {QStringLiteral("Un program de calculator")},
          {QStringLiteral("Un limbaj de programare")}}},
        {QStringLiteral("Care sunt structuri de control?"), QStringLiteral("checkbox"), 1.0,
         {{QStringLiteral("secvențială"), true}, {QStringLiteral("alternativă"), true},
          {QStringLiteral("repetitivă"), true}, {QStringLiteral("recursivă completă")}}},
    };
}

QList<OptiuneDemo> scala()
{
    return {{QStringLiteral("Deloc de acord"), false, false, 1},
            {QStringLiteral("Dezacord"), false, false, 2},
            {QStringLiteral("Neutru"), false, false, 3},
            {QStringLiteral("De acord"), false, false, 4},
            {QStringLiteral("Total de acord"), false, false, 5}};
}

QList<IntrebareDemo> satisfactieMatematica()
{
    return {
        {QStringLiteral("Explicațiile profesorului sunt clare."), QStringLiteral("radio"), 1.0, scala()},
        {QStringLiteral("Temele au o dificultate potrivită."), QStringLiteral("radio"), 1.0, scala()},
        {QStringLiteral("Mă simt încurajat să pun întrebări la oră."), QStringLiteral("radio"), 1.0, scala()},
        {QStringLiteral("Ce ai schimba la orele de matematică?"), QStringLiteral("text"), 1.0, {}},
    };
}

QJsonArray texts(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QJsonObject raportSatisfactie(const DemoTeste &t, int chestionarId, int nrLucrari)
{
    QJsonArray statistici;
    int q = 0;
    for (const QJsonObject &i : t.intrebariOf(chestionarId)) {
        if (i.value(QStringLiteral("tip_intrebare")).toString() != QStringLiteral("radio"))
            continue;
        QJsonObject distributie;
        for (int v = 1; v <= 5; ++v)
            distributie.insert(QString::number(v), (v * 3 + q * 2) % 7);
        statistici.append(QJsonObject{{QStringLiteral("enunt"), i.value(QStringLiteral("enunt"))},
                                      {QStringLiteral("medie"), 3.4 + q * 0.45},
                                      {QStringLiteral("n"), nrLucrari},
                                      {QStringLiteral("distributie"), distributie}});
        ++q;
    }
    const QJsonObject raport{
        {QStringLiteral("scor_global_procent"), 72},
        {QStringLiteral("interpretare_scor"),
         QStringLiteral("Elevii apreciază în general orele, cu rezerve privind dificultatea temelor.")},
        {QStringLiteral("puncte_tari"), texts({QStringLiteral("Explicații clare"), QStringLiteral("Atmosferă deschisă")})},
        {QStringLiteral("puncte_slabe"), texts({QStringLiteral("Teme prea lungi pentru o parte dintre elevi")})},
        {QStringLiteral("tendinte"), texts({QStringLiteral("Elevii care pun întrebări raportează o satisfacție mai mare")})},
        {QStringLiteral("citate_elevi"),
         QJsonArray{QJsonObject{{QStringLiteral("tip"), QStringLiteral("pozitiv")},
                                {QStringLiteral("text"), QStringLiteral("Îmi place cum explicați la tablă.")}},
                    QJsonObject{{QStringLiteral("tip"), QStringLiteral("constructiv")},
                                {QStringLiteral("text"), QStringLiteral("Aș vrea mai multe exerciții rezolvate.")}}}},
        {QStringLiteral("recomandari_imediate"), texts({QStringLiteral("Reduceți temele cu un exercițiu")})},
        {QStringLiteral("recomandari_termen_mediu"), texts({QStringLiteral("Fișe de lucru diferențiate")})},
        {QStringLiteral("recomandari_strategic"), texts({QStringLiteral("Ore de consultații săptămânale")})},
        {QStringLiteral("concluzie"), QStringLiteral("Clasa are o atitudine bună față de disciplină.")}};
    const QJsonObject *c = t.chestionar(chestionarId);
    const QJsonObject meta{{QStringLiteral("chestionar_titlu"), c->value(QStringLiteral("titlu"))},
                           {QStringLiteral("disciplina"), c->value(QStringLiteral("disciplina"))},
                           {QStringLiteral("capitol"), c->value(QStringLiteral("capitol"))},
                           {QStringLiteral("nr_lucrari"), nrLucrari}};
    const QJsonArray libere{QJsonObject{{QStringLiteral("intrebare"), QStringLiteral("Ce ai schimba la orele de matematică?")},
                                        {QStringLiteral("text"), QStringLiteral("Mai multe jocuri cu numere.")}}};
    return QJsonObject{{QStringLiteral("raport"), raport},
                       {QStringLiteral("statistici"), statistici},
                       {QStringLiteral("raspunsuri_text"), libere},
                       {QStringLiteral("meta"), meta}};
}

// Every submitted satisfaction paper answers each scale question.
void raspunsuriSatisfactie(DemoTeste &t, int trimitereId, int chestionarId)
{
    int n = 0;
    for (const QJsonObject &lucrare : t.lucrari.value(trimitereId)) {
        if (lucrare.value(QStringLiteral("status")).toString() != QStringLiteral("trimisa"))
            continue;
        const int lucrareId = lucrare.value(QStringLiteral("lucrare_id")).toInt();
        int q = 0;
        for (const QJsonObject &i : t.intrebariOf(chestionarId)) {
            const int intrebareId = i.value(QStringLiteral("id")).toInt();
            const QList<QJsonObject> opts = t.optiuniOf(intrebareId);
            QJsonObject r{{QStringLiteral("lucrare_id"), lucrareId}, {QStringLiteral("intrebare_id"), intrebareId}};
            if (opts.isEmpty()) {
                if (n % 3 == 0)
                    r.insert(QStringLiteral("valoare_text"), QStringLiteral("Mai multe exerciții la tablă."));
                else
                    continue;
            } else {
                r.insert(QStringLiteral("optiune_id"), opts.at((n + q * 2) % opts.size()).value(QStringLiteral("id")));
            }
            t.raspunsuri[trimitereId] << r;
            ++q;
        }
        ++n;
    }
}

} // namespace

const QJsonObject *DemoTeste::chestionar(int id) const
{
    for (const QJsonObject &c : chestionare)
        if (c.value(QStringLiteral("id")).toInt() == id)
            return &c;
    return nullptr;
}

QList<QJsonObject> DemoTeste::intrebariOf(int chestionarId) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &q : intrebari)
        if (q.value(QStringLiteral("chestionar_id")).toInt() == chestionarId)
            out << q;
    std::sort(out.begin(), out.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("ordinea")).toInt() < b.value(QStringLiteral("ordinea")).toInt();
    });
    return out;
}

QList<QJsonObject> DemoTeste::optiuniOf(int intrebareId) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &o : optiuni)
        if (o.value(QStringLiteral("intrebare_id")).toInt() == intrebareId)
            out << o;
    return out;
}

void DemoTeste::removeChestionar(int id)
{
    for (const QJsonObject &q : intrebariOf(id)) {
        const int qid = q.value(QStringLiteral("id")).toInt();
        for (const QJsonObject &o : optiuniOf(qid))
            imagini.remove(QStringLiteral("optiune:%1").arg(o.value(QStringLiteral("id")).toInt()));
        optiuni.removeIf([qid](const QJsonObject &o) { return o.value(QStringLiteral("intrebare_id")).toInt() == qid; });
        imagini.remove(QStringLiteral("enunt:%1").arg(qid));
    }
    intrebari.removeIf([id](const QJsonObject &q) { return q.value(QStringLiteral("chestionar_id")).toInt() == id; });
    chestionare.removeIf([id](const QJsonObject &c) { return c.value(QStringLiteral("id")).toInt() == id; });
}

QByteArray demoPng(int hue)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(hue % 360, 140, 220));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(10, 24, 20, 34);
    painter.drawLine(20, 34, 38, 14);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void buildDemoTeste(DemoSchool &school)
{
    Builder b(school);
    DemoTeste &t = school.teste;
    b.disciplina(QStringLiteral("Matematică"),
                 {QStringLiteral("Fracții"), QStringLiteral("Ecuații"), QStringLiteral("Feedback")});
    b.disciplina(QStringLiteral("Informatică și TIC"), {QStringLiteral("Algoritmi")});
    b.disciplina(QStringLiteral("Dirigenție"), {});

    const int fractii = b.chestionar(QStringLiteral("Matematică"), QStringLiteral("Fracții"),
                                     QStringLiteral("Test fracții — clasa a V-a"),
                                     QStringLiteral("Adunarea și compararea fracțiilor"), QStringLiteral("test_cunostinte"),
                                     12, testFractii());
    const int ecuatii = b.chestionar(QStringLiteral("Matematică"), QStringLiteral("Ecuații"),
                                     QStringLiteral("Ecuații de gradul I"), QString(),
                                     QStringLiteral("test_cunostinte"), 30, testEcuatii());
    b.chestionar(QStringLiteral("Informatică și TIC"), QStringLiteral("Algoritmi"),
                 QStringLiteral("Algoritmi — noțiuni de bază"), QString(), QStringLiteral("test_cunostinte"), 3,
                 testAlgoritmi());
    const int satisfactie = b.chestionar(QStringLiteral("Matematică"), QStringLiteral("Feedback"),
                                         QStringLiteral("Satisfacția elevilor la ora de matematică"),
                                         QStringLiteral("Chestionar anonim de satisfacție"), QStringLiteral("satisfactie"),
                                         20, satisfactieMatematica());

    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime today = QDateTime(now.date(), QTime(8, 0));
    const int t1 = b.trimitere(fractii, QStringLiteral("Test fracții — 5A"), QStringLiteral("Aveți 40 de minute."),
                               today.addDays(-1), today.addDays(6), QString(), QString());
    b.lucrari(t1, 301, {QStringLiteral("trimisa"), QStringLiteral("trimisa"), QStringLiteral("in_desfasurare"),
                        QStringLiteral("noua"), QStringLiteral("trimisa"), QStringLiteral("anulata")},
              true);
    const int t2 = b.trimitere(ecuatii, QStringLiteral("Evaluare ecuații — 7B"), QString(), today.addDays(-20),
                               today.addDays(-13), QStringLiteral("ecuatii7b"),
                               pdfPath(QStringLiteral("martor_ecuatii.pdf")));
    b.lucrari(t2, 302, {QStringLiteral("trimisa")}, true);
    const int t3 = b.trimitere(satisfactie, QString(), QStringLiteral("Răspunsurile sunt anonime."),
                               today.addDays(-2), today.addDays(12), QString(), QString());
    b.lucrari(t3, 302, {QStringLiteral("trimisa"), QStringLiteral("trimisa"), QStringLiteral("noua")}, false);
    raspunsuriSatisfactie(t, t3, satisfactie);
    t.rapoarte.insert(t3, raportSatisfactie(t, satisfactie, t.lucrari.value(t3).size() * 2 / 3));
}

} // namespace zentrix::testing
