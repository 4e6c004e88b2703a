// The demo school's works: a scholarship list with every kind of cell
// (text, CNP, list, date, number, bank account), a blocked equipment
// inventory and an empty staff table, with two value lists.
#include "demo_lucrari.h"

#include "demo_school.h"

namespace zentrix::testing {

namespace {

QJsonObject demoLucrareSummary(int id, const QString &title, const QString &autor, const QJsonValue &blocat,
                               const QString &data, const QString &mesaj)
{
    return QJsonObject{{QStringLiteral("id_lucrari0"), id},   {QStringLiteral("lucrare"), title},
                       {QStringLiteral("autor"), autor},      {QStringLiteral("blocat"), blocat},
                       {QStringLiteral("data"), data},        {QStringLiteral("mesaj"), mesaj}};
}

} // namespace

const DemoLucrare *DemoLucrari::work(int id) const
{
    for (const DemoLucrare &w : works)
        if (w.summary.value(QStringLiteral("id_lucrari0")).toInt() == id)
            return &w;
    return nullptr;
}

void buildDemoLucrari(DemoSchool &school)
{
    const int year = school.years.isEmpty() ? 0 : school.years.first().id;
    DemoLucrari &l = school.lucrari;
    l.liste.insert(11, {QStringLiteral("Merit"), QStringLiteral("Studiu"), QStringLiteral("Ajutor social"),
                        QStringLiteral("Performanță")});
    l.liste.insert(12, {QStringLiteral("Funcțional"), QStringLiteral("Defect"), QStringLiteral("Casat")});

    DemoLucrare burse;
    burse.idAnScolar = year;
    burse.summary = demoLucrareSummary(demo::kLucrareBurse, QStringLiteral("Situația burselor școlare"),
                                       QStringLiteral("ISJ Bacău — Compartiment Financiar"), false,
                                       QStringLiteral("01.10.2025"),
                                       QStringLiteral("Completați până la 15 octombrie"));
    burse.structura = QJsonObject{
        {QStringLiteral("D1"), QStringLiteral("Nume și prenume elev")}, {QStringLiteral("T1"), QStringLiteral("Text")},
        {QStringLiteral("D2"), QStringLiteral("CNP elev")},             {QStringLiteral("T2"), QStringLiteral("CNP")},
        {QStringLiteral("D3"), QStringLiteral("Tip bursă")},            {QStringLiteral("G3"), QStringLiteral("11")},
        {QStringLiteral("T3"), QStringLiteral("Lista")},
        {QStringLiteral("D4"), QStringLiteral("Data acordării")},       {QStringLiteral("T4"), QStringLiteral("Data_calendaristica")},
        {QStringLiteral("D5"), QStringLiteral("Cuantum lunar (lei)")},  {QStringLiteral("T5"), QStringLiteral("Numeric")},
        {QStringLiteral("D6"), QStringLiteral("IBAN cont elev")},       {QStringLiteral("T6"), QStringLiteral("Cont_bancar")},
        {QStringLiteral("D7"), QStringLiteral(".")},
        {QStringLiteral("D8"), QStringLiteral("Observații")}};
    l.works << burse;

    DemoLucrare inventar;
    inventar.idAnScolar = year;
    inventar.summary = demoLucrareSummary(demo::kLucrareInventar, QStringLiteral("Inventar echipamente IT"),
                                          QStringLiteral("ISJ Bacău — Informatizare"), QStringLiteral("TRUE"),
                                          QStringLiteral("15.09.2025"), QStringLiteral("Termen depășit"));
    inventar.structura = QJsonObject{
        {QStringLiteral("D1"), QStringLiteral("Denumire echipament")},
        {QStringLiteral("D2"), QStringLiteral("Cantitate")}, {QStringLiteral("T2"), QStringLiteral("Numeric")},
        {QStringLiteral("D3"), QStringLiteral("Stare")},     {QStringLiteral("G3"), 12}};
    l.works << inventar;

    DemoLucrare auxiliar;
    auxiliar.idAnScolar = year;
    auxiliar.summary = demoLucrareSummary(demo::kLucrareAuxiliar, QStringLiteral("Personal didactic auxiliar"),
                                          QString(), QStringLiteral("0"), QStringLiteral("20.10.2025"),
                                          QStringLiteral("Doar posturile ocupate"));
    auxiliar.structura = QJsonObject{
        {QStringLiteral("D1"), QStringLiteral("Nume și prenume")},
        {QStringLiteral("D2"), QStringLiteral("Funcția")},
        {QStringLiteral("D3"), QStringLiteral("Norma")}, {QStringLiteral("T3"), QStringLiteral("Numeric")}};
    l.works << auxiliar;

    // Rows as the server keeps them: some keys in lower case, a number
    // stored as a number, a key of no column (D7, left out of the grid).
    const int unit = school.unitId;
    l.rows.insert(DemoLucrari::key(demo::kLucrareBurse, unit),
                  {QJsonObject{{QStringLiteral("d1"), QStringLiteral("Popescu Ana")},
                               {QStringLiteral("D2"), QStringLiteral("6120314046781")},
                               {QStringLiteral("D3"), QStringLiteral(" Merit ")},
                               {QStringLiteral("D4"), QStringLiteral("01.10.2025")},
                               {QStringLiteral("D5"), 450},
                               {QStringLiteral("D6"), QStringLiteral("RO49AAAA1B31007593840000")},
                               {QStringLiteral("D7"), QStringLiteral("intern")},
                               {QStringLiteral("D8"), QString()}},
                   QJsonObject{{QStringLiteral("D1"), QStringLiteral("Ionescu Dan")},
                               {QStringLiteral("D2"), QString()},
                               {QStringLiteral("D3"), QStringLiteral("Studiu")},
                               {QStringLiteral("D4"), QString()},
                               {QStringLiteral("D5"), QStringLiteral("300,5")},
                               {QStringLiteral("D6"), QString()},
                               {QStringLiteral("D8"), QStringLiteral("Dosar complet")}}});
    l.rows.insert(DemoLucrari::key(demo::kLucrareInventar, unit),
                  {QJsonObject{{QStringLiteral("D1"), QStringLiteral("Laptop")},
                               {QStringLiteral("D2"), 24},
                               {QStringLiteral("D3"), QStringLiteral("Funcțional")}},
                   QJsonObject{{QStringLiteral("D1"), QStringLiteral("Videoproiector")},
                               {QStringLiteral("D2"), 3},
                               {QStringLiteral("D3"), QStringLiteral("Defect")}}});
}

} // namespace zentrix::testing
