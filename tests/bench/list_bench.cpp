// How long the list screens take from the server's reply to a painted page,
// and how much memory they take, beside a bare QListView showing the same
// rows (the floor). Not a test: run it by hand, in a Release build:
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-bench --target list_bench
//   QT_QPA_PLATFORM=offscreen build-bench/tests/bench/list_bench
//
// LIST_BENCH_ROWS=100 limits the sizes; LIST_BENCH_TRACE=1 splits each time;
// LIST_BENCH_ONLY="contracts list,clients list" measures only those screens
// ("round trip": only the contracts list's request-to-records time).
//
// The floor: a bare QListView of the rows' names, fed by the same service
// call (so it parses the same reply into the same typed records, and keeps
// them as the screen does), laid out as the screens' card lists are
// (batched layout in batches of 500, rows of one height where the screen's
// cards are of one height, so it measures every row's text only where the
// screen does), in a window of the same size, painted the same way (a
// forced paint of the list's area, nothing clipped).
//
// For each screen and size: the median of 5 runs, with the spread
// (lowest-highest), of the time from the arrival of the reply that brings
// the rows to the end of a forced paint (repaint()), with the paint events
// the list's viewport handled; and the heap the open page holds (bytes
// allocated and not yet freed, glibc's mallinfo2, after the paint less
// before the page was made, less the window's backing store). The page's
// and the floor's runs alternate (page, floor, floor, page, ...). The demo
// back end answers in this process: its work on the rows' reply happens
// before the reply arrives, and its handling of any request answered after
// that (FakeBackend::handlingNs) is taken out, so none of it is in the
// figure.
//
// The contracts module's lists (contracts, clients) are also timed from a
// letter typed into their search field to the end of a forced paint of the
// filtered list, beside the floor filtering the same rows by the same texts
// (lower-cased and joined once, when its rows arrive, as the screens keep
// theirs) and painting them; and from the reply of a second read of the
// list (as after a write) to the end of a forced paint of the list it
// filled, beside the floor reading its rows again; each with the paint
// events the list's viewport handled.

#include "await.h"
#include "test_env.h"

#include "core/async.h"
#include "core/http_transport.h"
#include "core/providers/an_scolar_provider.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/lucrari/lucrari_screen.h"
#include "scenario/scenario_kit.h"
#include "services/contracte/contracte_service.h"
#include "services/cadre/cadre_api_service.h"
#include "services/forum/forum_api_service.h"
#include "services/lucrari/lucrari_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QHash>
#include <QPointer>
#include <QUrlQuery>
#include <QStringListModel>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>

using namespace zentrix;
using namespace zentrix::testing;

namespace {

constexpr int kRuns = 5;
const QSize kWindow(1100, 820);

QElapsedTimer &benchClock()
{
    static QElapsedTimer timer;
    return timer;
}

// When (ns on benchClock()) the reply of each action finished arriving:
// taken as the reply's data is complete, before anything that waits for it
// runs; and how much of the demo back end's own handling (it answers in
// this process) was done by then, so that what it handles afterwards (a
// request the page sends once its rows are in) is taken out of the figure.
class ReplyWatch : public QObject {
public:
    ReplyWatch(HttpTransport &network, const FakeBackend &backend) : m_backend(backend)
    {
        connect(&network, &HttpTransport::bodyReceived, this, [this](const QUrl &url) {
            const QString action = QUrlQuery(url).queryItemValue(QStringLiteral("action"));
            arrivals.insert(action, benchClock().nsecsElapsed());
            servedAt.insert(action, m_backend.handlingNs());
        });
    }

    // The time from the arrival of action's reply to now (ns on
    // benchClock()), less the back end's handling since; 0 without a reply.
    qint64 sinceArrival(const QString &action, qint64 now) const
    {
        if (!arrivals.contains(action))
            return 0;
        return now - arrivals.value(action) - (m_backend.handlingNs() - servedAt.value(action));
    }

    void clear()
    {
        arrivals.clear();
        servedAt.clear();
    }

    QHash<QString, qint64> arrivals;
    QHash<QString, qint64> servedAt;

private:
    const FakeBackend &m_backend;
};

// The heap in use, in KiB: the bytes of every arena's allocated chunks and
// of the blocks mapped on their own.
double heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct Sample {
    double ms = 0;
    double kib = 0;
    int paints = 0;
};

template <typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// "median (lowest-highest)".
QString spread(QList<double> values, int decimals = 1)
{
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(values.at(values.size() / 2), 0, 'f', decimals)
        .arg(values.first(), 0, 'f', decimals)
        .arg(values.last(), 0, 'f', decimals);
}

// The backing store of a top-level window of kWindow's size, in KiB.
double backingKiB()
{
    return double(kWindow.width()) * kWindow.height() * 4.0 / 1024.0;
}

// Counts the paint events the viewports of the item views of one window
// handled.
class ListPaints : public QObject {
public:
    explicit ListPaints(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->window() == m_window && qobject_cast<QAbstractItemView *>(widget->parentWidget()))
                ++count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

// --- rows -------------------------------------------------------------

QString name(int i)
{
    static const char *const last[] = {"Popescu", "Ionescu", "Dumitrescu", "Stan", "Munteanu", "Ștefănescu"};
    static const char *const first[] = {"Ana", "Ioana", "Mihai", "Vlad", "Teodora", "Rareș", "Luca"};
    return QString::fromUtf8(last[i % 6]) + QLatin1Char(' ') + QString::fromUtf8(first[(i / 6) % 7]) + QLatin1Char(' ')
           + QString::number(i + 1);
}

QJsonArray students(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{QStringLiteral("id_elevi_siiir"), 1000 + i},
                                {QStringLiteral("nume_complet"), name(i)},
                                {QStringLiteral("cnp"), QStringLiteral("5080512040%1").arg(i % 1000, 3, 10, QLatin1Char('0'))},
                                {QStringLiteral("blocat"), i % 17 == 5},
                                {QStringLiteral("calificativ"), 0}});
    return list;
}

QJsonArray grades(int n)
{
    static const char *const subjects[] = {"Matematică", "Limba și literatura română", "Fizică", "Limba engleză",
                                           "Istorie"};
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{QStringLiteral("id_note_catalog"), 1 + i},
                                {QStringLiteral("disciplina"), QString::fromUtf8(subjects[i % 5])},
                                {QStringLiteral("id_nota"), 2 + i % 10},
                                {QStringLiteral("nota"), QString::number(1 + i % 10)},
                                {QStringLiteral("data"), QStringLiteral("2025-%1-%2")
                                                             .arg(9 + i % 4)
                                                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'))}});
    return list;
}

QJsonArray absences(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{QStringLiteral("id_absenta"), 1 + i},
                                {QStringLiteral("disciplina"), QStringLiteral("Matematică")},
                                {QStringLiteral("data"), QStringLiteral("2025-10-01")},
                                {QStringLiteral("motivat"), i % 2},
                                {QStringLiteral("este_azi"), false}});
    return list;
}

QJsonArray statistici(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        QJsonArray note;
        for (int g = 0; g < 3 + i % 5; ++g)
            note.append(QString::number(4 + (i + g) % 7));
        list.append(QJsonObject{{QStringLiteral("nume"), name(i)},
                                {QStringLiteral("note"), note},
                                {QStringLiteral("nr_note"), note.size()},
                                {QStringLiteral("media"), 4.5 + (i % 11) * 0.5},
                                {QStringLiteral("absente_motivate"), i % 3},
                                {QStringLiteral("absente_nemotivate"), i % 4}});
    }
    return list;
}

QJsonArray subjects()
{
    return QJsonArray{QJsonObject{{QStringLiteral("id_disciplina"), 7}, {QStringLiteral("nume_disciplina"), QStringLiteral("Matematică")}}};
}

QJsonArray gradeValues()
{
    QJsonArray values;
    for (int mark = 1; mark <= 10; ++mark)
        values.append(QJsonObject{{QStringLiteral("id_nota"), mark + 1}, {QStringLiteral("nota"), QString::number(mark)}});
    return values;
}

cadre::ClassRoom room()
{
    return cadre::ClassRoom::fromJson(QJsonObject{{QStringLiteral("id_clase"), 3},
                                                  {QStringLiteral("nume_clasa"), QStringLiteral("7C")},
                                                  {QStringLiteral("id_unit_sc"), 105},
                                                  {QStringLiteral("anull"), 2025},
                                                  {QStringLiteral("judet"), 4},
                                                  {QStringLiteral("numar_clasa"), 3}});
}

QJsonArray forumTeme(int n)
{
    static const char *const titles[] = {"Proiect: Sistemul solar", "Olimpiada de matematică — înscrieri",
                                         "Întrebări despre lucrarea de control", "Lecturi pentru vacanța de iarnă"};
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{QStringLiteral("id_tema"), 1 + i},
                                {QStringLiteral("titlu"), QString::fromUtf8(titles[i % 4]) + QLatin1Char(' ') + QString::number(i + 1)},
                                {QStringLiteral("continut"), QStringLiteral("Text")},
                                {QStringLiteral("autor_cnp"), QStringLiteral("1800101040011")},
                                {QStringLiteral("autor_nume"), name(i)},
                                {QStringLiteral("categorie_denumire"), QStringLiteral("Anunțuri")},
                                {QStringLiteral("nume_clasa"), QStringLiteral("7B")},
                                {QStringLiteral("creat_la"), QStringLiteral("2025-%1-%2 10:%3:00")
                                                                 .arg(9 + i % 4)
                                                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                                                 .arg(i % 60, 2, 10, QLatin1Char('0'))},
                                {QStringLiteral("fixat"), i % 50 == 0 ? 1 : 0},
                                {QStringLiteral("blocat"), i % 7 == 3 ? 1 : 0},
                                {QStringLiteral("nr_raspunsuri"), i % 13}});
    return list;
}

QJsonArray works(int n)
{
    static const char *const titles[] = {"Situația burselor școlare", "Personal didactic auxiliar",
                                         "Elevi cu cerințe educaționale speciale", "Necesar de manuale"};
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{QStringLiteral("id_lucrari0"), 1 + i},
                                {QStringLiteral("lucrare"), QString::fromUtf8(titles[i % 4]) + QLatin1Char(' ') + QString::number(i + 1)},
                                {QStringLiteral("autor"), name(i)},
                                {QStringLiteral("blocat"), i % 9 == 4 ? 1 : 0},
                                {QStringLiteral("data"), QStringLiteral("2025-10-01")},
                                {QStringLiteral("mesaj"), QStringLiteral("Termen: vineri")}});
    return list;
}

const QString kForumScript = QStringLiteral("/cataloage/api/forum.php");
const QString kContracteScript = QStringLiteral("/contracte_admin/api/contracte.php");
const QString kClientiScript = QStringLiteral("/contracte_admin/api/clienti.php");

QList<QJsonObject> contracteRows(int n)
{
    static const char *const titles[] = {"Mentenanță catalog electronic", "Furnizare rechizite", "Contract individual de muncă",
                                         "Servicii de curățenie", "Găzduire documente"};
    static const char *const statuses[] = {"draft", "activ", "expirat", "reziliat", "suspendat", "activ"};
    QList<QJsonObject> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString start = QStringLiteral("20%1-%2-%3")
                                  .arg(20 + i % 6)
                                  .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        rows << QJsonObject{{QStringLiteral("id"), 1 + i},
                            {QStringLiteral("client_id"), 1 + i % 50},
                            {QStringLiteral("categorie_id"), 1 + i % 4},
                            {QStringLiteral("numar_contract"), QStringLiteral("C-%1/2025").arg(i + 1)},
                            {QStringLiteral("titlu"), QString::fromUtf8(titles[i % 5]) + QLatin1Char(' ') + QString::number(i + 1)},
                            {QStringLiteral("data_inregistrare"), start},
                            {QStringLiteral("data_inceput"), start},
                            {QStringLiteral("data_sfarsit"), QStringLiteral("2027-08-31")},
                            {QStringLiteral("tip_periodicitate"), i % 4 == 0 ? QStringLiteral("lunar") : QStringLiteral("anual")},
                            {QStringLiteral("valoare_totala"), QStringLiteral("2400.00")},
                            {QStringLiteral("moneda"), QStringLiteral("RON")},
                            {QStringLiteral("status"), QString::fromLatin1(statuses[i % 6])},
                            {QStringLiteral("client_denumire"), name(i)},
                            {QStringLiteral("categorie_tip"), QStringLiteral("Servicii")},
                            {QStringLiteral("categorie_obiect"), QStringLiteral("Prestări servicii")}};
    }
    return rows;
}

QList<QJsonObject> clientiRows(int n)
{
    QList<QJsonObject> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const bool pf = i % 3 != 0;
        rows << QJsonObject{{QStringLiteral("id"), 1 + i},
                            {QStringLiteral("tip_persoana"), pf ? QStringLiteral("PF") : QStringLiteral("PJ")},
                            {QStringLiteral("denumire"), pf ? name(i) : QStringLiteral("SC Firma %1 SRL").arg(i + 1)},
                            {QStringLiteral("cif"), pf ? QJsonValue::Null : QJsonValue(QStringLiteral("RO%1").arg(100000 + i))},
                            {QStringLiteral("cnp"), pf ? QJsonValue(QStringLiteral("1800101040%1").arg(i % 1000, 3, 10, QLatin1Char('0')))
                                                       : QJsonValue::Null},
                            {QStringLiteral("functie"), pf ? QJsonValue(QStringLiteral("Profesor")) : QJsonValue::Null},
                            {QStringLiteral("localitate"), QStringLiteral("Bacău")},
                            {QStringLiteral("judet"), QStringLiteral("Bacău")},
                            {QStringLiteral("email"), QStringLiteral("contact%1@exemplu.ro").arg(i + 1)}};
    }
    return rows;
}

void serve(FakeBackend &backend, int n)
{
    backend.reply(kForumScript, QStringLiteral("categorii"),
                  FakeReply::json(QJsonObject{{QStringLiteral("categorii"),
                                               QJsonArray{QJsonObject{{QStringLiteral("id_categorie"), 1},
                                                                      {QStringLiteral("denumire"), QStringLiteral("Anunțuri")}}}}}));
    backend.reply(kForumScript, QStringLiteral("teme_lista"),
                  FakeReply::json(QJsonObject{{QStringLiteral("teme"), forumTeme(n)}}));
    backend.reply(paths::kCadre, QStringLiteral("students"),
                  FakeReply::envelope(QJsonObject{{QStringLiteral("students"), students(n)}}));
    backend.reply(paths::kCadre, QStringLiteral("subjects"),
                  FakeReply::envelope(QJsonObject{{QStringLiteral("subjects"), subjects()}}));
    backend.reply(paths::kCadre, QStringLiteral("grade_values"),
                  FakeReply::envelope(QJsonObject{{QStringLiteral("grade_values"), gradeValues()}}));
    backend.reply(paths::kCadre, QStringLiteral("grades"),
                  FakeReply::envelope(QJsonObject{{QStringLiteral("grades"), grades(n)}}));
    backend.reply(paths::kCadre, QStringLiteral("absences"),
                  FakeReply::envelope(QJsonObject{{QStringLiteral("absences"), absences(10)},
                                                  {QStringLiteral("total"), 10}}));
    backend.reply(paths::cadreScript(QStringLiteral("observatii.php")), QString(), FakeReply::envelope(QJsonArray{}));
    backend.reply(kContracteScript, QStringLiteral("list"), kit::list(contracteRows(n)));
    backend.reply(kClientiScript, QStringLiteral("list"), kit::list(clientiRows(n)));
    backend.reply(paths::kMain, QStringLiteral("lucrari"), kit::ok(QJsonObject{{QStringLiteral("lucrari"), works(n)}}));
    backend.reply(paths::kCadre, QStringLiteral("statistici_clasa"),
                  FakeReply::envelope(QJsonObject{{QStringLiteral("disciplina"), QStringLiteral("Matematică")},
                                                  {QStringLiteral("elevi"), statistici(n)}}));
}

// --- one run ----------------------------------------------------------

// Opens a page with open(), waits until ready() says its rows are in, then
// paints it; answers the time from the arrival of the rows' reply (action)
// to the end of the paint.
Sample measure(ReplyWatch &watch, const std::function<QWidget *()> &open, const std::function<bool(QWidget *)> &ready,
               const QString &action, const char *label)
{
    settle();
    const double before = heapKiB();
    watch.clear();
    std::unique_ptr<QWidget> page(open());
    ListPaints paints(page.get());
    page->resize(kWindow);
    page->show();
    QElapsedTimer limit;
    limit.start();
    while (!ready(page.get()) && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
    const qint64 readyAt = benchClock().nsecsElapsed();
    // A synchronous paint into the window's backing store of what the reply
    // changed: the page's body (the top bar was painted before).
    QWidget *body = page.get();
    for (LoadStateView *view : page->findChildren<LoadStateView *>())
        if (view->isVisibleTo(page.get()))
            body = view;
    body->repaint();
    const qint64 painted = benchClock().nsecsElapsed();
    const qint64 arrival = watch.arrivals.value(action, painted);
    if (qEnvironmentVariableIsSet("LIST_BENCH_TRACE"))
        std::fprintf(stderr, "%s: ready %.1f ms after the reply, painted %.1f ms later\n", label,
                     double(readyAt - arrival) / 1e6, double(painted - readyAt) / 1e6);
    Sample sample;
    sample.ms = double(watch.sinceArrival(action, painted)) / 1e6;
    sample.kib = heapKiB() - before - backingKiB();
    sample.paints = paints.count;
    page.reset();
    settle();
    return sample;
}

// Whether a list can paint its first row: a list view paints the rows it
// finds under the area it repaints, the same search indexAt() makes, so a
// layout still under way (batched) paints nothing there yet.
bool firstRowPaintable(QListView *list)
{
    if (!list->model() || list->model()->rowCount(list->rootIndex()) == 0)
        return true;
    const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
    const QRect rect = list->visualRect(first);
    return rect.isValid() && list->indexAt(rect.center()) == first;
}

bool contentShown(QWidget *page)
{
    const QList<LoadStateView *> views = page->findChildren<LoadStateView *>();
    if (views.isEmpty())
        return false;
    for (LoadStateView *view : views) {
        if (!view->isVisibleTo(page))
            continue;
        if (view->state() != LoadStateView::State::Content)
            return false;
        for (QListView *list : view->findChildren<QListView *>())
            if (list->isVisibleTo(page) && !firstRowPaintable(list))
                return false;
    }
    return true;
}

// What a floor shows and keeps: the rows' names, the typed records they
// came from (kept as the screen keeps them), and for a searched list each
// row's searched texts lower-cased and joined once, when the rows arrive.
struct FloorRows {
    QStringList names;
    QStringList searched;
    std::shared_ptr<const void> records;
};

// The floor: a bare list view of the rows' names, fed by the same request,
// laid out as a card list is (CardListView): in batches of 500 rows, of one
// height when the screen's cards are.
class Floor : public QListView {
public:
    Floor(std::function<QCoro::Task<FloorRows>()> load, bool uniformHeights)
    {
        setLayoutMode(QListView::Batched);
        setBatchSize(500);
        setUniformItemSizes(uniformHeights);
        setModel(&m_model);
        m_load = std::move(load);
        reload();
    }
    bool filled = false;

    // Reads the rows again, as a list does after a write.
    void reload() { startTask(fill(QPointer<Floor>(this), m_load())); }

    // Keeps the rows whose searched texts hold text (trimmed and
    // lower-cased), as a list's search does.
    void filterBy(const QString &text)
    {
        const QString query = text.trimmed().toLower();
        QStringList kept;
        for (qsizetype i = 0; i < m_rows.names.size(); ++i)
            if (m_rows.searched.at(i).contains(query))
                kept << m_rows.names.at(i);
        m_model.setStringList(kept);
    }

private:
    static QCoro::Task<> fill(QPointer<Floor> self, QCoro::Task<FloorRows> rows)
    {
        FloorRows read = co_await std::move(rows);
        if (!self)
            co_return;
        self->m_rows = std::move(read);
        self->m_model.setStringList(self->m_rows.names);
        self->filled = true;
    }
    std::function<QCoro::Task<FloorRows>()> m_load;
    QStringListModel m_model;
    FloorRows m_rows;
};

// Keeps list alive beside the names (the records the screen would keep).
template <typename T>
FloorRows floorRows(QList<T> list, QStringList names, QStringList searched = {})
{
    return FloorRows{std::move(names), std::move(searched), std::make_shared<const QList<T>>(std::move(list))};
}

// Texts lower-cased and joined by a NUL, so a query finds no text across
// two of them.
QString joinedLower(std::initializer_list<QString> texts)
{
    QString joined;
    for (const QString &text : texts) {
        joined += QChar(0);
        joined += text.toLower();
    }
    return joined;
}

QCoro::Task<FloorRows> pupilNames(std::shared_ptr<cadre::CadreApiService> service)
{
    const QList<cadre::Student> list = co_await service->getStudents(2025, 105, 4, 3);
    QStringList names;
    names.reserve(list.size());
    for (const cadre::Student &student : list)
        names << student.displayName();
    co_return floorRows(list, names);
}

QCoro::Task<FloorRows> gradeNames(std::shared_ptr<cadre::CadreApiService> service)
{
    const QList<cadre::Grade> list = co_await service->getGrades(1000);
    co_await service->getAbsences(1000);
    QStringList names;
    names.reserve(list.size());
    for (const cadre::Grade &grade : list)
        names << grade.nota.value_or(QString()) + QLatin1Char(' ') + grade.disciplina.value_or(QString());
    co_return floorRows(list, names);
}

QCoro::Task<FloorRows> statisticaNames(std::shared_ptr<cadre::CadreApiService> service)
{
    const cadre::StatisticiClasa data = co_await service->getStatisticiClasa(2025, 105, 4, 3, 7);
    QStringList names;
    for (const cadre::StatisticaElev &row : data.elevi.value_or(QList<cadre::StatisticaElev>()))
        names << row.nume;
    co_return floorRows(data.elevi.value_or(QList<cadre::StatisticaElev>()), names);
}

QCoro::Task<FloorRows> forumTitles(std::shared_ptr<forum::ForumApiService> service)
{
    const QList<forum::ForumTema> list = co_await service->getTeme();
    QStringList names;
    names.reserve(list.size());
    for (const forum::ForumTema &tema : list)
        names << tema.titlu;
    co_return floorRows(list, names);
}

QCoro::Task<FloorRows> contractTitles(std::shared_ptr<contracte::ContracteService> service)
{
    const QList<contracte::Contract> list = co_await service->getContracte();
    QStringList names;
    names.reserve(list.size());
    QStringList searched;
    searched.reserve(list.size());
    for (const contracte::Contract &c : list) {
        names << c.titlu;
        searched << joinedLower({c.titlu, c.numarContract, c.clientDenumire.value_or(QString()),
                                 c.categorieObiect.value_or(QString()), c.categorieTip.value_or(QString())});
    }
    co_return floorRows(list, names, searched);
}

QCoro::Task<FloorRows> clientNames(std::shared_ptr<contracte::ContracteService> service)
{
    const QList<contracte::Client> list = co_await service->getClienti();
    QStringList names;
    names.reserve(list.size());
    QStringList searched;
    searched.reserve(list.size());
    for (const contracte::Client &c : list) {
        names << c.denumire;
        searched << joinedLower({c.denumire, c.cif.value_or(QString()), c.localitate.value_or(QString()),
                                 c.judet.value_or(QString()), c.email.value_or(QString()),
                                 c.numeContact.value_or(QString()), c.telefon.value_or(QString()),
                                 c.functie.value_or(QString())})
                    + QChar(0) + c.cnp.value_or(QString());
    }
    co_return floorRows(list, names, searched);
}

QCoro::Task<FloorRows> workTitles(std::shared_ptr<lucrari::LucrariApiService> service, int idAnScolar)
{
    const QList<lucrari::LucrareRezumat> list = co_await service->getLucrari(idAnScolar);
    QStringList names;
    names.reserve(list.size());
    for (const lucrari::LucrareRezumat &work : list)
        names << work.titlu;
    co_return floorRows(list, names);
}

// The letter typed into a search field.
const QString kTypedLetter = QStringLiteral("t");

// Opens a page, waits until its rows show and are painted, then types
// kTypedLetter into its search field (or filters the floor by it): answers
// the time from the key to the end of a forced paint of the filtered list.
// A page opened, its rows shown and painted: the page and the part of it
// the rows' reply changes (its body).
struct ShownPage {
    std::unique_ptr<QWidget> page;
    QWidget *body = nullptr;
};

ShownPage openShown(const std::function<QWidget *()> &open, const std::function<bool(QWidget *)> &ready)
{
    settle();
    ShownPage shown{std::unique_ptr<QWidget>(open()), nullptr};
    QWidget *page = shown.page.get();
    page->resize(kWindow);
    page->show();
    QElapsedTimer limit;
    limit.start();
    while (!ready(page) && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
    shown.body = page;
    for (LoadStateView *view : page->findChildren<LoadStateView *>())
        if (view->isVisibleTo(page))
            shown.body = view;
    shown.body->repaint();
    settle();
    return shown;
}

Sample measureFilter(const std::function<QWidget *()> &open, const std::function<bool(QWidget *)> &ready,
                     const QString &searchName, const char *label)
{
    auto [page, body] = openShown(open, ready);
    ListPaints paints(page.get());
    QElapsedTimer limit;
    QLineEdit *field = searchName.isEmpty() ? nullptr : page->findChild<QLineEdit *>(searchName);
    const qint64 start = benchClock().nsecsElapsed();
    if (field)
        QTest::keyClicks(field, kTypedLetter);
    else
        static_cast<Floor *>(page.get())->filterBy(kTypedLetter);
    limit.start();
    while (!ready(page.get()) && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
    const qint64 filtered = benchClock().nsecsElapsed();
    body->repaint();
    const qint64 painted = benchClock().nsecsElapsed();
    if (qEnvironmentVariableIsSet("LIST_BENCH_TRACE"))
        std::fprintf(stderr, "%s: filtered %.1f ms after the key, painted %.1f ms later\n", label,
                     double(filtered - start) / 1e6, double(painted - filtered) / 1e6);
    Sample sample;
    sample.ms = double(painted - start) / 1e6;
    sample.paints = paints.count;
    page.reset();
    settle();
    return sample;
}

// Opens a page, waits until its rows show and are painted, then reads the
// list again (reload), as the page does after a write: answers the time from
// the arrival of the new reply to the end of a forced paint of the list
// that the reply filled.
Sample measureReload(ReplyWatch &watch, const std::function<QWidget *()> &open,
                     const std::function<bool(QWidget *)> &ready, const std::function<void(QWidget *)> &reload,
                     const QString &action, const char *label)
{
    auto [page, body] = openShown(open, ready);
    ListPaints paints(page.get());
    QElapsedTimer limit;
    QListView *list = qobject_cast<QListView *>(page.get());
    if (!list)
        for (QListView *view : page->findChildren<QListView *>())
            if (view->isVisibleTo(page.get()))
                list = view;
    bool reset = false;
    const QMetaObject::Connection resets =
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&reset] { reset = true; });
    watch.clear();
    reload(page.get());
    limit.start();
    while (!(reset && ready(page.get())) && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
    body->repaint();
    const qint64 painted = benchClock().nsecsElapsed();
    QObject::disconnect(resets);
    Sample sample;
    sample.ms = double(watch.sinceArrival(action, painted)) / 1e6;
    sample.paints = paints.count;
    if (qEnvironmentVariableIsSet("LIST_BENCH_TRACE"))
        std::fprintf(stderr, "%s: painted %.1f ms after the reply\n", label, sample.ms);
    page.reset();
    settle();
    return sample;
}

struct Row {
    QString screen;
    int rows = 0;
    QList<double> pageMs, floorMs, pageKiB, floorKiB;
    int pagePaints = 0;
    int floorPaints = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startWidgets(app);
    benchClock().start();

    TestEnv env(TestEnv::Options{5000, 60000, {}, {}});
    if (!env.signIn(UserType::cadre)) {
        std::fprintf(stderr, "sign-in against the fake back end failed\n");
        return 1;
    }
    ReplyWatch watch(env.context().network(), env.backend());
    AppContext &context = env.context();
    const auto service = [&context] { return context.service<cadre::CadreApiService>(); };

    cadre::Student pupil;
    pupil.idEleviSiiir = 1000;
    pupil.numeComplet = QStringLiteral("Popescu Ana");
    pupil.cnp = QStringLiteral("5080512040001");
    QList<cadre::Subject> subjectList;
    for (const QJsonValue &v : subjects())
        subjectList << cadre::Subject::fromJson(v.toObject());

    struct Kind {
        QString name;
        std::function<QWidget *()> open;
        std::function<bool(QWidget *)> ready;
        std::function<QCoro::Task<FloorRows>()> floorRows;
        // The action whose reply brings the rows.
        QString action;
        // Whether the screen's cards are all of one height.
        bool uniformHeights;
    };
    const QList<Kind> kinds{
        {QStringLiteral("class view"), [&] { return new cadre::ClassDetailScreen(context, room()); }, contentShown,
         [&] { return pupilNames(service()); }, QStringLiteral("students"), true},
        {QStringLiteral("pupil grade book"),
         [&] { return new cadre::StudentDetailScreen(context, pupil, room(), subjectList, {}); }, contentShown,
         [&] { return gradeNames(service()); }, QStringLiteral("grades"), true},
        {QStringLiteral("class statistics"),
         [&] {
             auto *screen = new cadre::StatisticiClasaScreen(context, room(), subjectList);
             screen->loadStatistici(subjectList.first());
             return screen;
         },
         [](QWidget *page) {
             auto *screen = static_cast<cadre::StatisticiClasaScreen *>(page);
             return contentShown(page) && !screen->visibleRows().isEmpty();
         },
         [&] { return statisticaNames(service()); }, QStringLiteral("statistici_clasa"), false},
        {QStringLiteral("forum topics"), [&] { return new forum::ForumScreen(context, false, false); }, contentShown,
         [&] { return forumTitles(context.service<forum::ForumApiService>()); }, QStringLiteral("teme_lista"), true},
        {QStringLiteral("contracts list"), [&] { return new contracte::ContracteListScreen(context); }, contentShown,
         [&] { return contractTitles(context.service<contracte::ContracteService>()); }, QStringLiteral("list"), true},
        {QStringLiteral("clients list"), [&] { return new contracte::ClientiScreen(context); }, contentShown,
         [&] { return clientNames(context.service<contracte::ContracteService>()); }, QStringLiteral("list"), true},
        {QStringLiteral("works list"), [&] { return new lucrari::LucrariScreen(context); },
         [](QWidget *page) {
             auto *screen = static_cast<lucrari::LucrariScreen *>(page);
             return !screen->isLoading() && firstRowPaintable(screen->list());
         },
         [&] {
             return workTitles(context.service<lucrari::LucrariApiService>(), context.anScolar().state().idSelectat);
         },
         QStringLiteral("lucrari"), true},
    };
    // The lists whose search is timed too, by their search field.
    const QHash<QString, QString> searched{{QStringLiteral("contracts list"), QStringLiteral("contracteSearch")},
                                           {QStringLiteral("clients list"), QStringLiteral("clientiSearch")}};
    // The lists whose reload after a write is timed, and how they reload.
    const QHash<QString, std::function<void(QWidget *)>> reloads{
        {QStringLiteral("contracts list"), [](QWidget *page) { static_cast<contracte::ContracteListScreen *>(page)->load(); }},
        {QStringLiteral("clients list"), [](QWidget *page) { static_cast<contracte::ClientiScreen *>(page)->load(); }}};
    struct FilterRow {
        QString screen;
        int rows;
        QList<double> page;
        QList<double> floor;
        int pagePaints = 0;
        int floorPaints = 0;
        // Adds a run of each side.
        void add(const Sample &pageRun, const Sample &floorRun)
        {
            page << pageRun.ms;
            floor << floorRun.ms;
            pagePaints += pageRun.paints;
            floorPaints += floorRun.paints;
        }
    };
    QList<FilterRow> filterTable;
    QList<FilterRow> reloadTable;

    // LIST_BENCH_ROWS=100,1000 measures only those sizes (for a profiler).
    QList<int> sizes{100, 1000, 5000};
    if (const QString only = qEnvironmentVariable("LIST_BENCH_ROWS"); !only.isEmpty()) {
        sizes.clear();
        for (const QString &part : only.split(QLatin1Char(',')))
            sizes << part.toInt();
    }
    QStringList only;
    if (const QString names = qEnvironmentVariable("LIST_BENCH_ONLY"); !names.isEmpty())
        only = names.split(QLatin1Char(','));
    QList<Row> table;
    for (const int n : std::as_const(sizes)) {
        serve(env.backend(), n);
        for (const Kind &kind : kinds) {
            if (!only.isEmpty() && !only.contains(kind.name))
                continue;
            QList<double> pageMs, pageKiB, floorMs, floorKiB;
            Row row;
            row.screen = kind.name;
            row.rows = n;
            const auto floorRun = [&] {
                return measure(
                    watch, [&] { return new Floor(kind.floorRows, kind.uniformHeights); },
                    [](QWidget *view) { auto *floor = static_cast<Floor *>(view); return floor->filled && firstRowPaintable(floor); }, kind.action, "floor");
            };
            // One unmeasured run of each warms the caches (fonts, icons).
            measure(watch, kind.open, kind.ready, kind.action, "warm-up");
            floorRun();
            for (int run = 0; run < kRuns; ++run) {
                Sample page, floor;
                if (run % 2 == 0) {
                    page = measure(watch, kind.open, kind.ready, kind.action, "page");
                    floor = floorRun();
                } else {
                    floor = floorRun();
                    page = measure(watch, kind.open, kind.ready, kind.action, "page");
                }
                pageMs << page.ms;
                pageKiB << page.kib;
                floorMs << floor.ms;
                floorKiB << floor.kib;
                row.pagePaints += page.paints;
                row.floorPaints += floor.paints;
            }
            row.pageMs = pageMs;
            row.floorMs = floorMs;
            row.pageKiB = pageKiB;
            row.floorKiB = floorKiB;
            table << row;
            if (const QString field = searched.value(kind.name); !field.isEmpty()) {
                FilterRow filterRow{kind.name, n, {}, {}};
                const auto floorReady = [](QWidget *view) {
                    auto *floor = static_cast<Floor *>(view);
                    return floor->filled && firstRowPaintable(floor);
                };
                measureFilter(kind.open, kind.ready, field, "warm-up");
                const auto floorFilterRun = [&] {
                    return measureFilter([&] { return new Floor(kind.floorRows, kind.uniformHeights); }, floorReady,
                                         QString(), "floor filter");
                };
                for (int run = 0; run < kRuns; ++run) {
                    if (run % 2 == 0) {
                        const Sample page = measureFilter(kind.open, kind.ready, field, "page filter");
                        filterRow.add(page, floorFilterRun());
                    } else {
                        const Sample floor = floorFilterRun();
                        filterRow.add(measureFilter(kind.open, kind.ready, field, "page filter"), floor);
                    }
                }
                filterTable << filterRow;
            }
            if (const auto reload = reloads.value(kind.name)) {
                const auto floorReady = [](QWidget *view) {
                    auto *floor = static_cast<Floor *>(view);
                    return floor->filled && firstRowPaintable(floor);
                };
                const auto floorReload = [](QWidget *view) { static_cast<Floor *>(view)->reload(); };
                const auto openFloor = [&] { return new Floor(kind.floorRows, kind.uniformHeights); };
                FilterRow reloadRow{kind.name, n, {}, {}};
                measureReload(watch, kind.open, kind.ready, reload, kind.action, "warm-up");
                for (int run = 0; run < kRuns; ++run) {
                    if (run % 2 == 0) {
                        const Sample page = measureReload(watch, kind.open, kind.ready, reload, kind.action, "page reload");
                        reloadRow.add(page, measureReload(watch, openFloor, floorReady, floorReload, kind.action, "floor reload"));
                    } else {
                        const Sample floor = measureReload(watch, openFloor, floorReady, floorReload, kind.action, "floor reload");
                        reloadRow.add(measureReload(watch, kind.open, kind.ready, reload, kind.action, "page reload"), floor);
                    }
                }
                reloadTable << reloadRow;
            }
            env.backend().clearRequests();
        }
    }

    // The round trip of the contracts list's read at each size: the service
    // call from its start to its records, the reply's parse included.
    QList<QPair<int, QList<double>>> trips;
    if (only.isEmpty() || only.contains(QStringLiteral("round trip"))) {
        for (const int n : std::as_const(sizes)) {
            serve(env.backend(), n);
            QList<double> ms;
            for (int run = 0; run <= 9; ++run) {
                QElapsedTimer t;
                t.start();
                const auto list = await(context.service<contracte::ContracteService>()->getContracte());
                if (run > 0 && list.size() == n)
                    ms << double(t.nsecsElapsed()) / 1e6;
            }
            trips << qMakePair(n, ms);
        }
    }

    QTextStream out(stdout);
    if (!trips.isEmpty()) {
        out << "Round trip of the contracts list's read (service call to records), median of 9 (lowest-highest):\n\n";
        out << "| rows | ms |\n|---:|---:|\n";
        for (const auto &[n, ms] : std::as_const(trips))
            out << "| " << n << " | " << spread(ms) << " |\n";
        out << "\n";
    }
    out << "Median of " << kRuns << " runs (lowest-highest); paints: the list viewports' paint events over the runs.\n\n";
    out << "| screen | rows | screen ms | floor ms | ratio | paints | screen heap KiB | floor heap KiB | heap ratio |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Row &row : std::as_const(table)) {
        const double pm = median(row.pageMs);
        const double fm = median(row.floorMs);
        const double pk = median(row.pageKiB);
        const double fk = median(row.floorKiB);
        out << "| " << row.screen << " | " << row.rows << " | " << spread(row.pageMs) << " | " << spread(row.floorMs)
            << " | " << QString::number(fm > 0 ? pm / fm : 0, 'f', 2) << " | " << row.pagePaints << " / "
            << row.floorPaints << " | " << spread(row.pageKiB, 0) << " | " << spread(row.floorKiB, 0) << " | "
            << QString::number(fk > 0 ? pk / fk : 0, 'f', 2) << " |\n";
    }
    const auto printTimes = [&out](const char *title, const QList<FilterRow> &rows) {
        if (rows.isEmpty())
            return;
        out << "\n" << title << ":\n\n";
        out << "| screen | rows | screen ms | floor ms | ratio | paints |\n";
        out << "|---|---:|---:|---:|---:|---:|\n";
        for (const FilterRow &row : rows)
            out << "| " << row.screen << " | " << row.rows << " | " << spread(row.page) << " | " << spread(row.floor)
                << " | " << QString::number(median(row.floor) > 0 ? median(row.page) / median(row.floor) : 0, 'f', 2)
                << " | " << row.pagePaints << " / " << row.floorPaints << " |\n";
    };
    printTimes("The list read again (as after a write), from the reply's arrival to the list painted", reloadTable);
    printTimes("A letter typed into the search field, to the filtered list painted", filterTable);
    return 0;
}
