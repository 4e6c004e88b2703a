#include "demo_secretariat.h"

#include "demo_school.h"

namespace zentrix::testing {

namespace {

QList<DemoPortfolioDoc> portfolioOf(const DemoSchool &s, const DemoPupil &p, int documents)
{
    const DemoClass *klass = s.classById(p.classId);
    const QString current = s.schoolYearText();
    const QString previous = QString::number(s.anull() - 1) + QLatin1Char('-') + QString::number(s.anull());
    const QString className = klass ? klass->name : QString();
    const QString code = p.cnp.right(4);
    QList<DemoPortfolioDoc> docs;
    const QList<DemoPortfolioDoc> all = {
        {current, QStringLiteral("Fișe de progres"), QStringLiteral("Fișa de progres semestrul I"),
         QStringLiteral("Popescu Andrei"), QStringLiteral("2025-12-10 10:15:00"), 1536, className, false,
         QStringLiteral("https://docs.zentrix-demo.ro/portofoliu/") + code + QStringLiteral("/progres-s1.pdf")},
        {current, QStringLiteral("Fișe de progres"), QString(), QStringLiteral("Vasilescu Elena"),
         QString(), 20480, className, true,
         QStringLiteral("https://docs.zentrix-demo.ro/portofoliu/") + code + QStringLiteral("/progres-ai.pdf")},
        {current, QStringLiteral("Caracterizări"), QStringLiteral("Caracterizare la transfer"), QString(),
         QStringLiteral("2025-11-02 08:00:00"), 0, QString(), false, QString()},
        {previous, QStringLiteral("Rapoarte de evaluare"), QStringLiteral("Raport de evaluare anual"),
         QStringLiteral("Marinescu Ioana"), QStringLiteral("2025-06-14 12:30:00"), 40960, className, false,
         QStringLiteral("file:///etc/passwd")},
        {QString(), QStringLiteral("Altele"), QStringLiteral("Adeverință medicală"), QStringLiteral("Cazacu Mihaela"),
         QStringLiteral("2024-09-20 09:00:00"), 2048, QString(), false,
         QStringLiteral("https://docs.zentrix-demo.ro/portofoliu/") + code + QStringLiteral("/medical.pdf")},
    };
    for (int i = 0; i < documents && i < all.size(); ++i)
        docs << all.at(i);
    return docs;
}

} // namespace

void buildDemoSecretariat(DemoSchool &s)
{
    DemoSecretariat &sec = s.secretariat;
    sec.structures = {{1, QStringLiteral("Școala Gimnazială „Mihai Eminescu” Bacău")},
                      {2, QStringLiteral("Structura Grădinița nr. 5 Bacău")}};
    sec.levels = {QStringLiteral("Primar"), QStringLiteral("Gimnazial")};
    // 5A: never generated; 7B: generated and current; 3C: generated, changed since.
    sec.catalogPdfs.insert(302, DemoCatalogPdf{true, QStringLiteral("2025-03-07 09:05:00"), false, 1});
    sec.catalogPdfs.insert(303, DemoCatalogPdf{true, QStringLiteral("2025-02-01 14:20:00"), true, 1});

    // Digital files: the pupil account and the first pupils of 7B.
    const QList<DemoPupil> pupils = s.pupilsOf(302);
    for (int i = 0; i < pupils.size() && i < 4; ++i)
        sec.portfolios.insert(pupils.at(i).cnp, portfolioOf(s, pupils.at(i), 5 - i));
    if (const DemoPupil *account = s.pupilByCnp(demo::kPupilCnp))
        sec.portfolios.insert(account->cnp, portfolioOf(s, *account, 5));
}

} // namespace zentrix::testing
