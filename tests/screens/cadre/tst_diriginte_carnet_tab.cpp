// The class master's record-book tab against the demo back end: choosing a
// pupil, the record book's counters and subjects, and a late reply for a
// pupil no longer chosen.

#include "card_list_probe.h"
#include "screen_fixture.h"

#include "screens/cadre/diriginte_carnet_tab.h"
#include "screens/cadre/diriginte_screen.h"
#include "widgets/load_state_view.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::CarnetElevTab;
using zentrix::cadre::DiriginteScreen;

namespace {

const QString kCarnet = paths::cadreScript(QStringLiteral("carnet_elev.php"));
const QString kElevi = paths::cadreScript(QStringLiteral("elevi_clasa.php"));

struct Fixture : ScreenFixture {
    std::unique_ptr<DiriginteScreen> screen;

    CarnetElevTab *open()
    {
        screen = ScreenFixture::open<DiriginteScreen>(QSize(1100, 800));
        screen->showTab(DiriginteScreen::CarnetTab);
        waitLoaded(screen.get());
        return qobject_cast<CarnetElevTab *>(screen->currentPage());
    }
};

QString labelText(QWidget *tab, const QString &name)
{
    auto *label = tab->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

} // namespace

class TestDiriginteCarnetTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingAPupilShowsTheRecordBook();
    void lateReplyForAnotherPupilIsDropped();
    void pupilIdsAsText();
};

void TestDiriginteCarnetTab::choosingAPupilShowsTheRecordBook()
{
    Fixture f;
    CarnetElevTab *tab = f.open();
    QVERIFY(tab);
    const QList<DemoPupil> pupils = f.school->pupilsOf(f.school->masterClassOf(demo::kTeacherCnp)->id);
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    QCOMPARE(rowCount(list), int(pupils.size()));
    QCOMPARE(labelText(tab, QStringLiteral("eleviTitle")), QStringLiteral("Elevi (%1)").arg(pupils.size()));
    QCOMPARE(tab->bookView()->state(), LoadStateView::State::Empty);
    QCOMPARE(tab->bookView()->emptyText(), QStringLiteral("Selectați un elev din lista din stânga"));

    const int row = 2;
    QVERIFY(clickRow(list, row));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    QCOMPARE(f.backend().last(kCarnet).number(QStringLiteral("id_elevi_siiir")), pupils.at(row).id);
    QCOMPARE(labelText(tab, QStringLiteral("carnetName")), pupils.at(row).fullName());
    QCOMPARE(labelText(tab, QStringLiteral("carnetBadge")), pupils.at(row).fullName().left(1));
    QVERIFY(rowAccessible(list, row)->text(QAccessible::Name).endsWith(QStringLiteral(", ales")));

    int total = 0;
    int motivate = 0;
    for (const QJsonObject &a : f.school->absencesOf(pupils.at(row).id)) {
        ++total;
        motivate += a.value(QStringLiteral("motivat")).toInt() == 1 || a.value(QStringLiteral("motivat")).toBool();
    }
    QCOMPARE(labelText(tab, QStringLiteral("totalCount")), QString::number(total));
    QCOMPARE(labelText(tab, QStringLiteral("motivateCount")), QString::number(motivate));
    QCOMPARE(labelText(tab, QStringLiteral("nemotivateCount")), QString::number(total - motivate));

    CardListView *subjects = cardList(tab, QStringLiteral("disciplineList"));
    QCOMPARE(rowCount(subjects), int(f.school->masterClassOf(demo::kTeacherCnp)->subjects.size()));
    const QString folded = rowAccessible(subjects, 0)->text(QAccessible::Name);
    QVERIFY(folded.contains(QStringLiteral(" note")));
    QVERIFY(!folded.contains(QStringLiteral("Note: ")));
    QVERIFY(clickRow(subjects, 0));
    QTRY_VERIFY(rowAccessible(subjects, 0)->text(QAccessible::Name).contains(QStringLiteral("Note: ")));
}

void TestDiriginteCarnetTab::lateReplyForAnotherPupilIsDropped()
{
    Fixture f;
    CarnetElevTab *tab = f.open();
    const QList<DemoPupil> pupils = f.school->pupilsOf(f.school->masterClassOf(demo::kTeacherCnp)->id);
    const int slowId = pupils.at(0).id;
    // The first pupil's record book answers late; the second's at once.
    f.backend().on(kCarnet, {}, [slowId](const RecordedRequest &r) {
        const int id = r.number(QStringLiteral("id_elevi_siiir"));
        FakeReply reply = FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                                      {QStringLiteral("nume_elev"), QStringLiteral("Elev %1").arg(id)},
                                                      {QStringLiteral("discipline"), QJsonArray()}});
        if (id == slowId)
            reply.delayed(800);
        return reply;
    });
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    QVERIFY(clickRow(list, 0));
    QTRY_COMPARE(f.backend().count(kCarnet), 1);
    QVERIFY(clickRow(list, 1));
    QTRY_COMPARE(f.backend().count(kCarnet), 2);
    // Both answered: the one shown is the pupil chosen last.
    QVERIFY(f.settle());
    QCOMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    QCOMPARE(labelText(tab, QStringLiteral("carnetName")), QStringLiteral("Elev %1").arg(pupils.at(1).id));
    QVERIFY(tab->carnet());
    QCOMPARE(tab->carnet()->numeElev, QStringLiteral("Elev %1").arg(pupils.at(1).id));
    QCOMPARE(labelText(tab, QStringLiteral("totalCount")), QStringLiteral("0"));
}

void TestDiriginteCarnetTab::pupilIdsAsText()
{
    Fixture f;
    f.backend().reply(kElevi, {},
                      FakeReply::json(QJsonObject{
                          {QStringLiteral("success"), true},
                          {QStringLiteral("elevi"),
                           QJsonArray{QJsonObject{{QStringLiteral("id_elevi_siiir"), QStringLiteral("123")},
                                                  {QStringLiteral("nume_prenume"), QStringLiteral("Ana Pop")}},
                                      QJsonObject{{QStringLiteral("nume"), QStringLiteral("Fără id")}}}}}));
    f.backend().reply(kCarnet, {}, FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    CarnetElevTab *tab = f.open();
    CardListView *list = cardList(tab, QStringLiteral("eleviList"));
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Ana Pop"), QStringLiteral("Fără id")}));
    QVERIFY(clickRow(list, 0));
    QTRY_COMPARE(f.backend().count(kCarnet), 1);
    QCOMPARE(f.backend().last(kCarnet).queryValue(QStringLiteral("id_elevi_siiir")), QStringLiteral("123"));
    QTRY_COMPARE(tab->bookView()->state(), LoadStateView::State::Content);
    // A record book without subjects or name: "?" and zero counters.
    QCOMPARE(labelText(tab, QStringLiteral("carnetBadge")), QStringLiteral("?"));
    QCOMPARE(labelText(tab, QStringLiteral("totalCount")), QStringLiteral("0"));
    QVERIFY(clickRow(list, 1));
    QTRY_COMPARE(f.backend().count(kCarnet), 2);
    QCOMPARE(f.backend().last(kCarnet).queryValue(QStringLiteral("id_elevi_siiir")), QStringLiteral("0"));
}

QTEST_MAIN(TestDiriginteCarnetTab)
#include "tst_diriginte_carnet_tab.moc"
