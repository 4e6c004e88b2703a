#include "models/portofoliu/portofoliu_reguli.h"

#include <QRegularExpression>
#include <QStringList>

namespace zentrix::portofoliu {

namespace {

bool esteUnul(const QString &tip, std::initializer_list<const char *> coduri)
{
    for (const char *cod : coduri)
        if (tip == QLatin1String(cod))
            return true;
    return false;
}

// A character that may belong to a class number.
bool cifraSauRoman(QChar c)
{
    return c.isDigit() || c == QLatin1Char('I') || c == QLatin1Char('V') || c == QLatin1Char('X');
}

} // namespace

IntrebariTip intrebariPentru(const QString &tip)
{
    IntrebariTip q;
    q.elev = !esteUnul(tip, {"plan_managerial_diriginte", "fisa_observare_lectie", "adeverinta_participare",
                             "convocare_sedinta_parinti", "raport_final_diriginte"});
    q.disciplina = esteUnul(tip, {"pii", "fisa_progres", "observatii_consolidate", "raport_descriptiv",
                                  "fisa_observare_lectie"});
    q.perioada = !esteUnul(tip, {"observatie_prescolar", "plan_managerial_diriginte", "convocare_sedinta_parinti",
                                 "adeverinta_participare", "fisa_observare_lectie", "raport_final_diriginte",
                                 "notificare_parinti"});
    q.categoriePii = tip == QLatin1String("pii");
    q.gardner = esteUnul(tip, {"orientare", "recomandare_universitate"});
    q.ces = esteUnul(tip, {"pei", "raport_evaluare_ces"});
    q.temaActivitate = esteUnul(tip, {"plan_managerial_diriginte", "convocare_sedinta_parinti",
                                      "adeverinta_participare", "fisa_observare_lectie"});
    q.cadruObservat = tip == QLatin1String("fisa_observare_lectie");
    q.dataActivitate = tip == QLatin1String("adeverinta_participare");
    q.context = tip != QLatin1String("convocare_sedinta_parinti");
    q.contextObligatoriu = tip == QLatin1String("notificare_parinti");
    return q;
}

bool doarDiriginte(const QString &tip)
{
    return esteUnul(tip, {"plan_managerial_diriginte", "raport_final_diriginte", "convocare_sedinta_parinti",
                          "notificare_parinti", "orientare", "recomandare_universitate"});
}

QString normalizeazaClasa(const QString &name)
{
    const QString upper = name.toUpper().trimmed();
    static const QRegularExpression pattern(QStringLiteral(R"(\b([IVX]+|[0-9]+)\b[\s\-A]*([A-Z])\s*$)"));
    const QRegularExpressionMatch match = pattern.match(upper);
    if (match.hasMatch())
        return match.captured(1) + match.captured(2);
    QString kept;
    for (const QChar c : upper)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept += c;
    return kept;
}

bool aceeasiClasa(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString &lung = a.size() > b.size() ? a : b;
    const QString &scurt = a.size() > b.size() ? b : a;
    if (scurt.isEmpty() || !lung.endsWith(scurt))
        return false;
    // The class letter alone names the class whatever its number.
    if (scurt.size() == 1 && !scurt.at(0).isDigit())
        return true;
    return !cifraSauRoman(lung.at(lung.size() - scurt.size() - 1));
}

QList<int> numereAplicabile(const QString &claseAplicabile)
{
    static const QStringList romane = {QStringLiteral("I"),   QStringLiteral("II"),  QStringLiteral("III"),
                                       QStringLiteral("IV"),  QStringLiteral("V"),   QStringLiteral("VI"),
                                       QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                       QStringLiteral("X"),   QStringLiteral("XI"),  QStringLiteral("XII")};
    QList<int> numere;
    for (const QString &parte : claseAplicabile.split(QLatin1Char(','))) {
        const qsizetype index = romane.indexOf(parte.trimmed());
        if (index >= 0)
            numere << int(index + 1);
    }
    return numere;
}

QList<cadre::ClassRoom> claseOferite(const QList<cadre::ClassRoom> &clase, const QString &claseAplicabile,
                                     const std::optional<QString> &clasaDiriginte)
{
    QList<cadre::ClassRoom> oferite = clase;
    if (claseAplicabile != QLatin1String("all")) {
        const QList<int> numere = numereAplicabile(claseAplicabile);
        oferite.removeIf([&numere](const cadre::ClassRoom &c) {
            return !c.numarClasa || !numere.contains(*c.numarClasa);
        });
    }
    if (clasaDiriginte && !clasaDiriginte->isEmpty()) {
        const QString tinta = normalizeazaClasa(*clasaDiriginte);
        oferite.removeIf([&tinta](const cadre::ClassRoom &c) {
            return !aceeasiClasa(normalizeazaClasa(c.numeClasa), tinta);
        });
    }
    return oferite;
}

QList<cadre::ClassRoom> claseOferiteSchema(const QList<cadre::ClassRoom> &clase, const QString &claseAplicabile,
                                           const std::optional<QString> &clasaDiriginte, bool *fallback)
{
    if (fallback)
        *fallback = false;
    QList<cadre::ClassRoom> oferite = clase;
    if (claseAplicabile != QLatin1String("all")) {
        const QList<int> numere = numereAplicabile(claseAplicabile);
        QList<QRegularExpression> cuvinte;
        for (const QString &parte : claseAplicabile.split(QLatin1Char(','))) {
            const QString trimmed = parte.trimmed();
            if (!trimmed.isEmpty())
                cuvinte << QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(trimmed)
                                              + QStringLiteral("\\b"));
        }
        oferite.removeIf([&](const cadre::ClassRoom &c) {
            if (c.numarClasa && numere.contains(*c.numarClasa))
                return false;
            const QString upper = c.numeClasa.toUpper();
            for (const QRegularExpression &cuvant : cuvinte)
                if (cuvant.match(upper).hasMatch())
                    return false;
            return true;
        });
        if (oferite.isEmpty() && !clase.isEmpty()) {
            oferite = clase;
            if (fallback)
                *fallback = true;
        }
    }
    if (clasaDiriginte && !clasaDiriginte->isEmpty()) {
        const QString tinta = normalizeazaClasa(*clasaDiriginte);
        oferite.removeIf([&tinta](const cadre::ClassRoom &c) {
            return !aceeasiClasa(normalizeazaClasa(c.numeClasa), tinta);
        });
    }
    return oferite;
}

QString anulScolarCurent(const QDate &today)
{
    const int y = today.year();
    if (today.month() >= 9)
        return QString::number(y) + QLatin1Char('-') + QString::number(y + 1);
    return QString::number(y - 1) + QLatin1Char('-') + QString::number(y);
}

} // namespace zentrix::portofoliu
