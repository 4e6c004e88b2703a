// Marks read against what they are drawn on, measured on the real widgets
// as drawn: a sign (a tick, a cross, an envelope, a record's icon) at 3:1
// against its circle, square or bar, a score's number at 4.5:1 against its
// tint. Over the questionnaire editor, the class master's registers, the
// contracts lists, the template library and the contract preview; and the
// signs that are a control's only mark, at 3:1 against their ground: an
// empty check box's or radio button's edge, the document wizard's chosen
// template, the login's account types (circle and icon), the class
// master's edit pencils (by the body of their strokes), a launch's status
// dot, the forum's topic signs and the reply bar's attach sign.

#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "drawn_contrast.h"
#include "drawn_words.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"

#include "screens/cadre/diriginte_absente_tab.h"
#include "screens/cadre/diriginte_adrese_tab.h"
#include "screens/cadre/diriginte_contacte_tab.h"
#include "screens/cadre/diriginte_registru_tab.h"
#include "screens/cadre/diriginte_screen.h"
#include "screens/contracte/adrese_list_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/dashboard_screen.h"
#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/genereaza_document_screen.h"
#include "screens/contracte/procese_verbale_list_screen.h"
#include "screens/contracte/record_list_kit.h"
#include "screens/contracte/template_catalogue_cards.h"
#include "screens/contracte/template_library_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/forum/forum_tema_cards.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "screens/login/login_screen.h"
#include "screens/teste/chestionar_detaliu_screen.h"
#include "screens/teste/creare_lansare_screen.h"
#include "screens/teste/editor_cards.h"
#include "screens/teste/rezultate_cards.h"
#include "screens/teste/rezultate_lansare_screen.h"
#include "screens/teste/teste_lansare_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/controls/marked_note.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// What a row measured: the least ratio it found over the marks it looked
// at, how many it looked at, and where the least was.
struct Reading {
    double ratio = 0;
    int marks = 0;
    QString where;

    void take(double r, const QString &at)
    {
        ++marks;
        if (marks == 1 || r < ratio) {
            ratio = r;
            where = at;
        }
    }
};

using Measure = std::function<Reading()>;

// How a mark reads as drawn: the contrast against its ground of the pixel
// that stands out most (the solid core of its strokes), as words are
// measured.
class MarkPixels {
public:
    explicit MarkPixels(const QColor &ground) : m_ground(ground) {}
    void add(const QColor &pixel) { m_best = std::max(m_best, contrastRatio(pixel, m_ground)); }
    double reads() const { return m_best; }

private:
    QColor m_ground;
    double m_best = 1.0;
};

bool near(const QColor &a, const QColor &b, int by = 2)
{
    return qAbs(a.red() - b.red()) <= by && qAbs(a.green() - b.green()) <= by && qAbs(a.blue() - b.blue()) <= by;
}

// A round badge of colour ground in shot (a card's row) and the mark inside
// it: the contrast, against the ground, of the pixel that stands out most
// within the inner part of the circle (clear of its rim); 0 when shot
// holds no such circle of least pixels across.
double markInCircle(const QImage &shot, const QColor &ground, int least = 20)
{
    QRect circle;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (near(shot.pixelColor(x, y), ground, 1)) {
                circle |= QRect(x, y, 1, 1);
                ++count;
            }
    if (count < least * least * 3 / 8 || circle.width() < least || circle.height() < least)
        return 0;
    const QPointF centre = QRectF(circle).center();
    const double inner = std::min(circle.width(), circle.height()) * 0.36;
    MarkPixels mark(ground);
    for (int y = circle.top(); y <= circle.bottom(); ++y)
        for (int x = circle.left(); x <= circle.right(); ++x)
            if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() <= inner)
                mark.add(shot.pixelColor(x, y));
    return mark.reads();
}

// Every card of a list whose badge is drawn on ground(row): the least
// contrast of its mark.
Reading badgesOfList(CardListView *list, const std::function<QColor(int)> &ground)
{
    Reading reading;
    if (!list)
        return reading;
    for (int row = 0; row < rowCount(list); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        // The card's start, where its badge leads.
        const QRect card = list->visualRect(index);
        const QImage shot = list->viewport()
                                ->grab(QRect(card.topLeft(), QSize(std::min(card.width(), 100), card.height())))
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        const QColor on = ground(row);
        if (!on.isValid())
            continue;
        if (const double ratio = markInCircle(shot, on); ratio > 0)
            reading.take(ratio, rowData(list, row, Qt::DisplayRole).toString() + QStringLiteral(" on ") + on.name());
    }
    return reading;
}

// The contrast against ground of every pixel of shot that stands apart
// from it by at least least (the pixels of what is drawn on it).
QList<double> inkRatios(const QImage &shot, const QColor &ground, double least)
{
    QList<double> ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const double ratio = contrastRatio(shot.pixelColor(x, y), ground); ratio >= least)
                ink << ratio;
    return ink;
}

// A sign in the middle of a tool button, on what is under the button.
double signOnButton(QToolButton *button)
{
    if (!button || !button->isVisible())
        return 0;
    // Grabbed with the bar under it, as the window shows it.
    QWidget *window = button->window();
    const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
    const QImage drawn = window->grab(shown.adjusted(4, 4, -4, -4)).toImage().convertToFormat(QImage::Format_RGB32);
    // A sign of strokes as thin as a hairline leaves a few pixels at its
    // colour and the rest a smudge: half the pixels of its drawing read.
    QList<double> ink = inkRatios(drawn, mostDrawn(drawn), 1.5);
    if (ink.size() < 12)
        return 1.0;
    std::sort(ink.begin(), ink.end());
    return ink.at(ink.size() / 2);
}

// The pages a row opens, kept alive while it measures.
struct Kept {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
};

// --- the questionnaire editor -------------------------------------------------------------

// The demo questionnaire whose title fits, open in the editor; its question
// cards, or nullptr when they did not show.
CardListView *questionCards(Kept &k, const std::function<bool(const QString &)> &titleFits)
{
    int id = 0;
    for (const QJsonObject &c : k.fixture->school->teste.chestionare)
        if (titleFits(c.value(QStringLiteral("titlu")).toString()))
            id = c.value(QStringLiteral("id")).toInt();
    k.page = k.fixture->open<teste::ChestionarDetaliuScreen>(QSize(800, 1400), id);
    return cardList(k.page.get(), QStringLiteral("intrebariList"));
}

// The demo knowledge test open in the editor; its question cards.
CardListView *knowledgeTestCards(Kept &k)
{
    return questionCards(k, [](const QString &titlu) { return titlu == QStringLiteral("Ecuații de gradul I"); });
}

Reading scoreMarkers()
{
    Kept k{std::make_unique<ScreenFixture>(), nullptr};
    CardListView *list =
        questionCards(k, [](const QString &titlu) { return titlu.startsWith(QStringLiteral("Satisfacția")); });
    Reading reading;
    if (!list)
        return reading;
    // The Part's colours by score; each number drawn on its colour's tint.
    const QList<std::pair<QString, QColor>> scores{{QStringLiteral("1"), AppTheme::scoreLow},
                                                   {QStringLiteral("2"), AppTheme::scoreFair},
                                                   {QStringLiteral("3"), AppTheme::textMuted},
                                                   {QStringLiteral("4"), AppTheme::scoreGood},
                                                   {QStringLiteral("5"), AppTheme::scoreHigh}};
    QWidget *cards = list->viewport();
    const QImage shot = cards->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const WordPlaces places(cards);
    for (const auto &[score, hue] : scores) {
        const QColor tint = AppTheme::laidOn(AppTheme::translucent(hue, 0.15), AppTheme::surface);
        int found = 0;
        for (const WordPlaces::Word &w : places.words()) {
            if (w.text != score)
                continue;
            const QRect box = w.box.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(shot.rect());
            const QImage number = shot.copy(box);
            if (!near(mostDrawn(number), tint))
                continue; // the question's number on its disc
            MarkPixels digit(tint);
            for (int y = 0; y < number.height(); ++y)
                for (int x = 0; x < number.width(); ++x)
                    digit.add(number.pixelColor(x, y));
            reading.take(digit.reads(), QStringLiteral("score ") + score);
            ++found;
        }
        if (found == 0)
            return Reading{0, 0, QStringLiteral("score ") + score + QStringLiteral(" not drawn on its tint")};
    }
    return reading;
}

// A knowledge test's option letters: each letter a word on its circle's
// tint, the correct option's on the light green.
Reading optionLetters()
{
    Kept k{std::make_unique<ScreenFixture>(), nullptr};
    CardListView *list = knowledgeTestCards(k);
    Reading reading;
    if (!list)
        return reading;
    QWidget *cards = list->viewport();
    const QImage shot = cards->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const WordPlaces places(cards);
    int correct = 0;
    for (const WordPlaces::Word &w : places.words()) {
        if (w.text.size() != 1 || w.text.at(0) < QLatin1Char('A') || w.text.at(0) > QLatin1Char('E'))
            continue;
        const QRect box = w.box.toAlignedRect().adjusted(-1, -1, 1, 1);
        if (!shot.rect().contains(box))
            continue; // cut by the list's edge
        const QImage letter = shot.copy(box);
        const QColor tint = mostDrawn(letter);
        const bool onCorrect = near(tint, AppTheme::successLight);
        if (!onCorrect && !near(tint, AppTheme::optionIdle))
            continue; // a word of the question's text
        MarkPixels ink(tint);
        for (int y = 0; y < letter.height(); ++y)
            for (int x = 0; x < letter.width(); ++x)
                ink.add(letter.pixelColor(x, y));
        reading.take(ink.reads(), QStringLiteral("letter ") + w.text + (onCorrect ? QStringLiteral(" (correct)") : QString()));
        correct += onCorrect ? 1 : 0;
    }
    if (correct == 0)
        return Reading{0, 0, QStringLiteral("no correct option's letter drawn on its tint")};
    return reading;
}

// --- the class master's registers ----------------------------------------------------------

QJsonObject contactRow(int id, const QString &name, const QString &email, int primesc)
{
    return QJsonObject{{QStringLiteral("id_elevi_siiir"), QString::number(id)},
                       {QStringLiteral("nume"), name},
                       {QStringLiteral("telefon"), QStringLiteral("0740 111 222")},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("primesc_email"), primesc}};
}

// The class master's tab, its list, and the circles of the given colours.
Reading registerCircles(cadre::DiriginteScreen::Tab tab, const QString &listName, const QList<QColor> &circles)
{
    auto f = std::make_unique<ScreenFixture>();
    if (tab == cadre::DiriginteScreen::ContacteTab) {
        const QString script = paths::cadreScript(QStringLiteral("diriginte_date.php"));
        f->backend().reply(script, QStringLiteral("contacte"),
                           FakeReply::json(QJsonObject{
                               {QStringLiteral("success"), true},
                               {QStringLiteral("elevi"),
                                QJsonArray{contactRow(1, QStringLiteral("ALBU Ana"), QStringLiteral("a@b.ro"), 1),
                                           contactRow(2, QStringLiteral("BARBU Ion"), QStringLiteral("c@d.ro"), 0),
                                           contactRow(3, QStringLiteral("CAZAN Eva"), QString(), 0)}}}));
    }
    auto screen = f->open<cadre::DiriginteScreen>(QSize(1000, 760));
    screen->showTab(tab);
    ScreenFixture::waitLoaded(screen.get());
    CardListView *list = cardList(screen->currentPage(), listName);
    Reading all;
    for (const QColor &circle : circles) {
        const Reading one = badgesOfList(list, [circle](int) { return circle; });
        if (one.marks == 0)
            return Reading{0, 0, QStringLiteral("no circle of ") + circle.name()};
        all.take(one.ratio, one.where);
        all.marks += one.marks - 1;
    }
    return all;
}

// The register's line of a pupil without its data: words, 4.5:1 on the card.
Reading registerWithoutData()
{
    auto f = std::make_unique<ScreenFixture>();
    auto screen = f->open<cadre::DiriginteScreen>(QSize(1000, 760));
    screen->showTab(cadre::DiriginteScreen::RegistruTab);
    ScreenFixture::waitLoaded(screen.get());
    CardListView *list = cardList(screen->currentPage(), QStringLiteral("registruList"));
    Reading reading;
    if (!list)
        return reading;
    const QString words = QStringLiteral("Fără date registru");
    if (const double ratio = drawnWordContrast(list->viewport(), words); ratio > 0)
        reading.take(ratio, words);
    return reading;
}

// --- the contracts module ------------------------------------------------------------------

template <typename Page>
Reading recordBadges()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<Page>(QSize(1280, 800));
    CardListView *list = page->list();
    return badgesOfList(list, [list](int row) {
        const QColor status = rowData(list, row, contracte::RecordListModel::StatusColorRole).value<QColor>();
        return AppTheme::laidOn(AppTheme::translucent(status, 40.0 / 255.0), AppTheme::surface);
    });
}

std::unique_ptr<contracte::ContractPreviewScreen> openSavedContract(ScreenFixture &f)
{
    DemoContracteUnit &unit = *f.school->contracte.unitFor(demo::kCompanyUser);
    const contracte::Contract contract = contracte::Contract::fromJson(unit.contracte.at(1));
    std::optional<contracte::Client> client;
    for (const QJsonObject &c : unit.clienti)
        if (c.value(QStringLiteral("id")).toInt() == contract.clientId)
            client = contracte::Client::fromJson(c);
    return f.open<contracte::ContractPreviewScreen>(QSize(1280, 800), contract, QList<contracte::ModulAtasat>{}, client);
}

// The template library: each category's sign on its heading, and the
// white tick of a template the unit already holds on its green circle.
Reading catalogueMarks()
{
    auto f = contracteSignedIn(demo::kSchoolUser);
    auto page = f->open<contracte::TemplateLibraryScreen>(QSize(1280, 800));
    waitUntil([&] { return page->templates().size() > 1; });
    Reading reading;
    if (page->templates().size() < 2)
        return reading;
    // One template held, so that a row shows the tick.
    const QString held = page->templates().at(1).denumire;
    page->addToLibrary(page->templates().at(1));
    CardListView *list = cardList(page.get(), QStringLiteral("catalogueList"));
    if (!list)
        return reading;
    auto heldRow = [&] {
        for (int row = 0; row < rowCount(list); ++row)
            if (rowData(list, row, Qt::DisplayRole).toString() == held)
                return row;
        return -1;
    };
    waitUntil([&] {
        const int row = heldRow();
        return row >= 0 && rowData(list, row, contracte::TemplateCatalogueModel::ClonedRole).toBool();
    });
    int ticks = 0;
    for (int row = 0; row < rowCount(list); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect card = list->visualRect(index);
        const QImage shot = list->viewport()->grab(card).toImage().convertToFormat(QImage::Format_RGB32);
        const QString name = rowData(list, row, Qt::DisplayRole).toString();
        if (index.data(contracte::TemplateCatalogueModel::KindRole).toInt()
            == contracte::TemplateCatalogueModel::SectionRow) {
            // The sign leads the heading, on the heading's ground.
            const QImage start = shot.copy(QRect(0, 0, 60, shot.height()));
            MarkPixels sign(AppTheme::surfaceSoft);
            for (int y = 0; y < start.height(); ++y)
                for (int x = 0; x < start.width(); ++x)
                    sign.add(start.pixelColor(x, y));
            reading.take(sign.reads(), QStringLiteral("the sign of ") + name);
        } else if (rowData(list, row, contracte::TemplateCatalogueModel::ClonedRole).toBool()) {
            // The circle at the card's end: the colour most of it shows.
            const QImage end = shot.copy(QRect(shot.width() - 70, 0, 70, shot.height()));
            QColor ground;
            QHash<QRgb, int> counts;
            for (int y = 0; y < end.height(); ++y)
                for (int x = 0; x < end.width(); ++x)
                    if (const QColor c = end.pixelColor(x, y); c.saturation() > 60)
                        ++counts[c.rgb()];
            int most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > most) {
                    most = it.value();
                    ground = QColor::fromRgb(it.key());
                }
            if (!ground.isValid())
                continue;
            if (const double ratio = markInCircle(end, ground, 16); ratio > 0) {
                reading.take(ratio, QStringLiteral("the held tick of ") + name);
                ++ticks;
            }
        }
    }
    if (ticks == 0)
        return Reading{0, 0, QStringLiteral("no held template's tick found")};
    return reading;
}

// The signature menu's applied item: its ticked box on the square the menu
// draws under a chosen item's icon.
Reading signatureMenuTicks()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = openSavedContract(*f);
    waitUntil([&] { return page->hasSemnaturaImage() && page->hasStampilaImage(); });
    if (!page->stampilaApplied())
        page->toggleStampila();
    auto *button = page->findChild<QToolButton *>(QStringLiteral("previewSemnaturaMenu"));
    auto *menu = button ? button->findChild<QMenu *>(QStringLiteral("previewSemnaturaItems")) : nullptr;
    Reading reading;
    if (!menu)
        return reading;
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    if (!QTest::qWaitForWindowExposed(menu))
        return reading;
    const QImage shot = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QAction *item : menu->actions()) {
        if (!item->isChecked())
            continue;
        // The square under the icon, at the row's start: the colour most
        // of that place shows, and the tick within it.
        const QRect row = menu->actionGeometry(item);
        const QImage start = shot.copy(QRect(row.topLeft(), QSize(row.height() + 4, row.height())));
        const QColor square = mostDrawn(start);
        QRect box;
        for (int y = 0; y < start.height(); ++y)
            for (int x = 0; x < start.width(); ++x)
                if (start.pixelColor(x, y) == square)
                    box |= QRect(x, y, 1, 1);
        MarkPixels tick(square);
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
            for (int x = box.left() + 2; x < box.right() - 1; ++x)
                tick.add(start.pixelColor(x, y));
        reading.take(tick.reads(), item->text() + QStringLiteral(" on ") + square.name());
    }
    menu->close();
    return reading;
}

Reading signOnTheBars()
{
    Reading reading;
    {
        auto f = contracteSignedIn(demo::kCompanyUser);
        auto page = f->open<contracte::DashboardScreen>(QSize(1280, 800));
        reading.take(signOnButton(page->findChild<QToolButton *>(QStringLiteral("contracteSemnatura"))),
                     QStringLiteral("the module's bar"));
    }
    {
        auto f = contracteSignedIn(demo::kCompanyUser);
        auto page = openSavedContract(*f);
        waitUntil([&] { return page->hasSemnaturaImage() && page->hasStampilaImage(); });
        auto *button = page->findChild<QToolButton *>(QStringLiteral("previewSemnaturaMenu"));
        for (int pass = 0; pass < 2; ++pass) {
            reading.take(signOnButton(button), page->semnaturaApplied() ? QStringLiteral("the preview's bar, applied")
                                                                       : QStringLiteral("the preview's bar, not applied"));
            page->toggleSemnatura();
        }
    }
    return reading;
}

// --- the signs that are a control's only mark ----------------------------------------------


// The part rect of widget as drawn: a list's rows as its viewport draws
// them (scrolled out of a page or not), anything else as the window shows
// it, over what lies behind.
QImage shownPart(QWidget *widget, const QRect &rect)
{
    if (qobject_cast<QAbstractScrollArea *>(widget->parentWidget()))
        return widget->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    QWidget *window = widget->window();
    return window->grab(QRect(widget->mapTo(window, rect.topLeft()), rect.size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The edge of an empty box or circle drawn at box in widget: the contrast of
// the pixel within it that stands out most, against the colour most of the
// ring around it shows (its ground) and against its own fill (the colour at
// its middle), whichever is less.
double edgeReads(QWidget *widget, const QRect &box)
{
    constexpr int kRing = 3;
    const QImage shot = shownPart(widget, box.adjusted(-kRing, -kRing, kRing, kRing));
    const QRect inner(kRing, kRing, box.width(), box.height());
    QHash<QRgb, int> ring;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!inner.contains(x, y))
                ++ring[shot.pixel(x, y)];
    MarkPixels onGround(mostDrawn(ring));
    MarkPixels onFill(shot.pixelColor(inner.center()));
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            onGround.add(shot.pixelColor(x, y));
            onFill.add(shot.pixelColor(x, y));
        }
    return std::min(onGround.reads(), onFill.reads());
}

// The empty box of a check box, or the empty circle of a radio button.
template <typename Button>
double emptyIndicatorReads(Button *button)
{
    if (!button || !button->isVisible() || button->isChecked())
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement indicator =
        std::is_same_v<Button, QRadioButton> ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    const QRect box = button->style()->subElementRect(indicator, &option, button);
    return edgeReads(button, box);
}

// A sign drawn within rect of widget: the contrast of the pixel that stands
// out most against the colour most of rect shows (its ground).
double signWithin(QWidget *widget, const QRect &rect)
{
    const QImage shot = shownPart(widget, rect);
    MarkPixels sign(mostDrawn(shot));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            sign.add(shot.pixelColor(x, y));
    return sign.reads();
}

// The document wizard's templates, one chosen by the keyboard (Return on
// its card) and the way taken back to the cards: the chosen card ends with
// a blue sign on its fill, read out as chosen; no other card ends with one
// (a shared template's pill is grey).
Reading wizardChosenSign()
{
    // A school's library: a contract template of its own and one another
    // school shares.
    auto f = contracteSignedIn(demo::kSchoolUser);
    DemoContracteUnit &unit = *f->school->contracte.unitFor(demo::kSchoolUser);
    const QList<std::pair<QString, QString>> templates{{QStringLiteral("Contract propriu"), QStringLiteral("propriu")},
                                                       {QStringLiteral("Contract partajat"), QStringLiteral("partajat")}};
    for (const auto &[denumire, sursa] : templates) {
        const int id = f->school->contracte.newId();
        unit.templateuri << QJsonObject{{QStringLiteral("id"), id},
                                        {QStringLiteral("abonat_id"), unit.id()},
                                        {QStringLiteral("tip"), QStringLiteral("contract")},
                                        {QStringLiteral("denumire"), denumire},
                                        {QStringLiteral("fisier_nume"), QStringLiteral("contract.docx")},
                                        {QStringLiteral("sursa"), sursa},
                                        {QStringLiteral("sursa_denumire"), QStringLiteral("Școala Gimnazială nr. 2")}};
        unit.templateFiles.insert(id, demo::docx(QStringLiteral("CONTRACT"), {QStringLiteral("Nr. {{nr_contract}}")}));
    }
    auto page = f->open<contracte::GenereazaDocumentScreen>(QSize(1280, 800),
                                                            contracte::Contract::fromJson(unit.contracte.first()));
    waitUntil([&] { return !page->isLoading(); });
    CardListView *list = cardList(page.get(), QStringLiteral("wizardTemplateList"));
    if (!list || rowCount(list) < 2)
        return Reading{0, 0, QStringLiteral("fewer than two template cards")};
    int chosen = -1;
    for (int row = 0; row < rowCount(list); ++row)
        if (!page->templates().at(row).estePartajat())
            chosen = row;
    if (chosen < 0)
        return Reading{0, 0, QStringLiteral("no template of the unit's own")};
    focusRow(list, chosen);
    QTest::keyClick(list, Qt::Key_Return);
    if (!waitUntil([&] { return page->step() == 1 && !page->isBusy(); }))
        return Reading{0, 0, QStringLiteral("the template chosen by Return was not prepared")};
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    if (!waitUntil([&] { return page->step() == 0 && list->isVisible(); }))
        return Reading{0, 0, QStringLiteral("not back on the cards")};
    if (!rowData(list, chosen, Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", ales")))
        return Reading{0, 0, QStringLiteral("the chosen card is not read as chosen")};
    Reading reading;
    for (int row = 0; row < rowCount(list); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        // The card's end, where a trailing sign stands.
        const QRect card = list->visualRect(index);
        const QImage end = shownPart(list->viewport(), QRect(card.right() - 60, card.top(), 60, card.height()));
        const QColor ground = mostDrawn(end);
        MarkPixels sign(ground);
        int blue = 0;
        for (int y = 0; y < end.height(); ++y)
            for (int x = 0; x < end.width(); ++x) {
                const QColor pixel = end.pixelColor(x, y);
                if (pixel.hsvSaturation() >= 80 && pixel.hsvHue() >= 200 && pixel.hsvHue() <= 260
                    && contrastRatio(pixel, ground) >= 1.5) {
                    ++blue;
                    sign.add(pixel);
                }
            }
        const QString name = rowData(list, row, Qt::DisplayRole).toString();
        if (row != chosen && blue > 0)
            return Reading{0, 0, QStringLiteral("a sign at the end of ") + name + QStringLiteral(", not chosen")};
        if (row == chosen) {
            if (blue < 8)
                return Reading{0, 0, QStringLiteral("no sign at the end of ") + name + QStringLiteral(", chosen")};
            reading.take(sign.reads(), name + QStringLiteral(", chosen, on ") + ground.name());
        }
    }
    return reading;
}

Reading loginRememberBox()
{
    ScreenFixture::Options nobody;
    nobody.account = std::nullopt;
    ScreenFixture f(nobody);
    auto page = f.open<login::LoginScreen>(QSize(900, 900));
    waitUntil([&] { return page->savedLoaded(); });
    Reading reading;
    if (const double ratio = emptyIndicatorReads(page->findChild<QCheckBox *>(QStringLiteral("memoreaza"))); ratio > 0)
        reading.take(ratio, QStringLiteral("Memorează credențialele"));
    return reading;
}

// How a line sign reads as drawn against ground: of the pixels it changes,
// the median of the darker half (the body of its strokes). A stroke thinner
// than a pixel or two reaches its colour only where it happens to cover a
// whole pixel, and the rest of it is a smudge that this answers.
double strokeReads(const QImage &shot, const QColor &ground)
{
    QList<double> ink = inkRatios(shot, ground, 1.1);
    if (ink.size() < 8)
        return 1.0;
    std::sort(ink.begin(), ink.end(), std::greater<>());
    return ink.at(ink.size() / 4);
}

// A line sign drawn within rect of widget (a pencil), by the body of its
// strokes, against the colour most of rect shows.
double strokeWithin(QWidget *widget, const QRect &rect)
{
    const QImage shot = shownPart(widget, rect);
    return strokeReads(shot, mostDrawn(shot));
}

// The login's account types, each chosen in turn by the mouse: every
// option's circle and person sign, on the box's light grey (not chosen) or
// on the chosen one's tint, measured by the body of their strokes; and the
// chosen one's words, 4.5:1 on its tint (a second reading, words).
std::pair<Reading, Reading> loginAccountTypes()
{
    ScreenFixture::Options nobody;
    nobody.account = std::nullopt;
    ScreenFixture f(nobody);
    auto page = f.open<login::LoginScreen>(QSize(1280, 800));
    waitUntil([&] { return page->savedLoaded(); });
    Reading signs;
    Reading words;
    const QList<QAbstractButton *> options =
        page->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^tipCont_")));
    if (options.size() != 3)
        return {Reading{0, 0, QStringLiteral("not three account types")}, Reading{}};
    for (QAbstractButton *chosen : options) {
        QTest::mouseClick(chosen, Qt::LeftButton);
        if (!waitUntil([&] { return chosen->isChecked(); }))
            return {Reading{0, 0, chosen->text() + QStringLiteral(" not chosen by a click")}, Reading{}};
        QApplication::processEvents();
        for (QAbstractButton *option : options) {
            const QImage shot = shownPart(option, option->rect());
            const QColor ground = mostDrawn(shot);
            const QString state = option->isChecked() ? QStringLiteral(" (chosen)") : QStringLiteral(" (not chosen)");
            // The option's start: the circle, then the icon, then its words.
            const std::optional<QRect> text = WordPlaces(option).find(option->text());
            if (!text || text->left() < 40)
                return {Reading{0, 0, QStringLiteral("no words drawn for ") + option->text()}, Reading{}};
            const int iconStart = 34;
            signs.take(strokeReads(shot.copy(QRect(0, 0, iconStart, shot.height())), ground),
                       QStringLiteral("circle of ") + option->text() + state);
            signs.take(strokeReads(shot.copy(QRect(iconStart, 0, text->left() - 2 - iconStart, shot.height())), ground),
                       QStringLiteral("icon of ") + option->text() + state);
            if (option->isChecked())
                words.take(drawnContrast(shownPart(option, text->adjusted(-1, -1, 1, 1))), option->text());
        }
    }
    return {signs, words};
}

// The launch form's classes, none ticked yet: each row's empty box.
Reading launchClassBoxes()
{
    ScreenFixture f;
    auto page = f.open<teste::CreareLansareScreen>(QSize(1280, 800),
                                                   f.context().service<teste::ChestionareApiService>());
    auto *tree = page->findChild<QTreeView *>(QStringLiteral("claseTree"));
    Reading reading;
    if (!tree)
        return reading;
    waitUntil([&] { return tree->isVisible() && tree->model()->rowCount() > 0; });
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QModelIndex index = tree->model()->index(row, 0);
        if (index.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Unchecked)
            continue;
        tree->scrollTo(index);
        // Where the view puts a row's box.
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.rect = tree->visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.checkState = Qt::Unchecked;
        option.text = index.data().toString();
        option.widget = tree;
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        reading.take(edgeReads(tree->viewport(), box), index.data().toString());
    }
    return reading;
}

// The add-option dialog of a knowledge test: "Este corectă", not ticked.
Reading correctOptionBox()
{
    Kept k{std::make_unique<ScreenFixture>(), nullptr};
    CardListView *list = knowledgeTestCards(k);
    Reading reading;
    if (!list)
        return reading;
    auto *editor = static_cast<teste::ChestionarDetaliuScreen *>(k.page.get());
    for (int row = 0; row < editor->model()->rowCount(); ++row)
        if (editor->model()->row(row).kind == teste::EditorRow::Kind::AdaugaOptiune) {
            list->openRow(row);
            break;
        }
    auto *dialog = shownDialog<FormDialog>(editor, QStringLiteral("optiuneDialog"));
    if (!dialog)
        return reading;
    auto *corecta = dialog->findChild<QCheckBox *>(QStringLiteral("corectaCheck"));
    if (const double ratio = emptyIndicatorReads(corecta); ratio > 0)
        reading.take(ratio, QStringLiteral("Este corectă"));
    dialog->reject();
    return reading;
}

// The absences of the class master's pupils, opened: each one that can be
// chosen, not chosen yet, shows an empty box at its card's start.
Reading absenceBoxes()
{
    ScreenFixture f;
    auto screen = f.open<cadre::DiriginteScreen>(QSize(1000, 760));
    auto *tab = qobject_cast<cadre::AbsenteNemotivateTab *>(screen->currentPage());
    Reading reading;
    if (!tab)
        return reading;
    tab->rows()->expandAll();
    CardListView *list = cardList(tab, QStringLiteral("absenteList"));
    if (!list)
        return reading;
    for (int row = 0; row < rowCount(list); ++row) {
        if (rowData(list, row, cadre::AbsenteRowsModel::AbsenceIdRole).toInt() <= 0
            || rowData(list, row, Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Unchecked)
            continue;
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        // The box: what stands out of the card from 16 to 60 pixels in.
        const QRect card = list->visualRect(index);
        const QImage start =
            shownPart(list->viewport(), QRect(card.left() + 16, card.top(), 44, card.height()));
        const QColor ground = mostDrawn(start);
        QRect box;
        for (int y = 0; y < start.height(); ++y)
            for (int x = 0; x < start.width(); ++x)
                if (contrastRatio(start.pixelColor(x, y), ground) >= 1.2)
                    box |= QRect(x, y, 1, 1);
        if (box.width() < 10 || box.height() < 10)
            continue;
        reading.take(edgeReads(list->viewport(), box.translated(card.left() + 16, card.top())),
                     rowData(list, row, Qt::DisplayRole).toString());
    }
    return reading;
}

// A radio button not chosen, on the page.
Reading emptyRadio()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *chosen = new QRadioButton(QStringLiteral("Da"), &page);
    auto *other = new QRadioButton(QStringLiteral("Nu"), &page);
    chosen->setChecked(true);
    column->addWidget(chosen);
    column->addWidget(other);
    page.resize(300, 120);
    page.show();
    Reading reading;
    if (!QTest::qWaitForWindowExposed(&page))
        return reading;
    if (const double ratio = emptyIndicatorReads(other); ratio > 0)
        reading.take(ratio, QStringLiteral("a radio button on the page"));
    return reading;
}

// The outline of a chosen filter chip, the one sign of the choice beside
// its pale fill: the middle of its top and bottom edges against the page
// just outside them.
double chosenChipOutline(QAbstractButton *chip)
{
    if (!chip || !chip->isVisible() || !chip->isChecked())
        return 0;
    if (chip->hasFocus())
        chip->nextInFocusChain()->setFocus(Qt::OtherFocusReason);
    constexpr int kOut = 4;
    const QImage shot = shownPart(chip, chip->rect().adjusted(-kOut, -kOut, kOut, kOut));
    const int middle = kOut + chip->width() / 2;
    const auto edge = [&](int y, int outside) {
        MarkPixels line(shot.pixelColor(middle, outside));
        line.add(shot.pixelColor(middle, y));
        line.add(shot.pixelColor(middle, y + (y < outside ? -1 : 1)));
        return line.reads();
    };
    return std::min(edge(kOut, kOut - 3), edge(kOut + chip->height() - 1, kOut + chip->height() + 2));
}

// The chosen chips of the clients' and the documents' filter rows.
Reading chosenChips()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    Reading reading;
    {
        auto page = f->open<contracte::ClientiScreen>(QSize(1280, 800));
        auto *chip = page->findChild<QAbstractButton *>(QStringLiteral("clientiChip_toti"));
        if (const double ratio = chosenChipOutline(chip); ratio > 0)
            reading.take(ratio, QStringLiteral("Clienți: ") + chip->text());
    }
    {
        auto page = f->open<contracte::DocumenteMeleScreen>(QSize(1280, 800));
        auto *chip = page->findChild<QAbstractButton *>(QStringLiteral("documenteTip_toate"));
        if (const double ratio = chosenChipOutline(chip); ratio > 0)
            reading.take(ratio, QStringLiteral("Documentele mele: ") + chip->text());
    }
    return reading;
}

// A note's sign on its own fill: the portfolio wizard's blue information
// note, the sign in the accent blue on the light blue.
Reading noteSign()
{
    MarkedNote note(glyphs::kInfo, QStringLiteral("Completați câmpurile marcate."),
                    {AppTheme::primaryContainer, AppTheme::accentBlue, AppTheme::accentBlue}, QStringLiteral("nota"));
    note.resize(360, 60);
    note.show();
    Reading reading;
    if (!QTest::qWaitForWindowExposed(&note))
        return reading;
    reading.take(strokeWithin(&note, note.markRect()), QStringLiteral("the information sign"));
    return reading;
}

// The edit pencil of every row of the class master's registers and of the
// grade book's columns.
Reading editPencils()
{
    const QList<std::pair<cadre::DiriginteScreen::Tab, QString>> tabs{
        {cadre::DiriginteScreen::RegistruTab, QStringLiteral("registruList")},
        {cadre::DiriginteScreen::AdreseTab, QStringLiteral("adreseList")},
        {cadre::DiriginteScreen::ContacteTab, QStringLiteral("contacteList")},
        {cadre::DiriginteScreen::CatalogTab, QStringLiteral("coloaneList")}};
    Reading reading;
    for (const auto &[tab, listName] : tabs) {
        ScreenFixture f;
        auto screen = f.open<cadre::DiriginteScreen>(QSize(1000, 760));
        screen->showTab(tab);
        ScreenFixture::waitLoaded(screen.get());
        CardListView *list = cardList(screen->currentPage(), listName);
        int pencils = 0;
        for (int row = 0; list && row < rowCount(list); ++row) {
            const QRect button = list->actionRect(row, cadre::kEditAction);
            if (button.isEmpty())
                continue;
            list->scrollTo(list->model()->index(row, 0));
            reading.take(strokeWithin(list->viewport(), list->actionRect(row, cadre::kEditAction)),
                         listName + QStringLiteral(": ") + rowData(list, row, Qt::DisplayRole).toString());
            ++pencils;
        }
        if (pencils == 0)
            return Reading{0, 0, QStringLiteral("no pencil in ") + listName};
    }
    return reading;
}

// The grade book's header card: "Editează antet", a pencil alone.
Reading headerPencil()
{
    ScreenFixture f;
    auto screen = f.open<cadre::DiriginteScreen>(QSize(1000, 760));
    screen->showTab(cadre::DiriginteScreen::CatalogTab);
    ScreenFixture::waitLoaded(screen.get());
    auto *button = screen->findChild<QToolButton *>(QStringLiteral("editHeaderIcon"));
    Reading reading;
    if (!button || !button->isVisible())
        return reading;
    // Measured once the card is laid out at its size.
    waitUntil([&] { return button->height() >= button->sizeHint().height(); });
    reading.take(strokeWithin(button, button->rect()), QStringLiteral("Editează antet"));
    return reading;
}

// A launch's results: the sign of every pupil row's PDF (its only mark), on
// the rows' white and light grey, by the body of its strokes.
Reading resultPdfSigns()
{
    ScreenFixture f;
    auto launches = f.open<teste::TesteLansareScreen>(QSize(800, 900));
    ScreenFixture::waitLoaded(launches.get());
    std::optional<teste::Trimitere> launch;
    for (const teste::Trimitere &t : launches->shown())
        if (!t.esteSatisfactie() && !f.school->teste.lucrari.value(t.id).isEmpty())
            launch = t;
    if (!launch)
        return Reading{0, 0, QStringLiteral("no knowledge test with papers")};
    // Papers with their PDF on both zebra rows.
    QList<QJsonObject> &papers = f.school->teste.lucrari[launch->id];
    QJsonObject paper = papers.first();
    paper.insert(QStringLiteral("pdf_download"), QStringLiteral("/uploads/lucrari/lucrare.pdf"));
    papers = {paper, paper, paper};
    auto page = f.open<teste::RezultateLansareScreen>(QSize(900, 700), *launch);
    CardListView *list = cardList(page.get(), QStringLiteral("rezultateList"));
    if (!list || !waitUntil([list] { return rowCount(list) > 1; }))
        return Reading{0, 0, QStringLiteral("fewer than two results")};
    Reading reading;
    for (int row = 0; row < rowCount(list); ++row) {
        list->scrollTo(list->model()->index(row, 0));
        const QRect sign = list->actionRect(row, teste::RezultateListModel::kPdfAction);
        if (!sign.isEmpty())
            reading.take(strokeWithin(list->viewport(), sign), rowData(list, row, Qt::DisplayRole).toString());
    }
    return reading;
}

// The launches' cards: the status dot at each card's start, on the card.
Reading launchStatusDots()
{
    ScreenFixture f;
    auto screen = f.open<teste::TesteLansareScreen>(QSize(800, 900));
    CardListView *list = cardList(screen.get(), QStringLiteral("lansariList"));
    Reading reading;
    bool active = false;
    bool ended = false;
    for (int row = 0; list && row < rowCount(list); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect card = list->visualRect(index);
        const bool activa = rowData(list, row, Qt::UserRole).toBool();
        (activa ? active : ended) = true;
        reading.take(signWithin(list->viewport(), QRect(card.left() + 8, card.top() + 8, 26, 30)),
                     rowData(list, row, Qt::DisplayRole).toString()
                         + (activa ? QStringLiteral(" (activă)") : QStringLiteral(" (expirată)")));
    }
    if (!active || !ended)
        return Reading{0, 0, QStringLiteral("the launches are not both active and ended")};
    return reading;
}

// The forum's topic cards: the sign in each card's circle (a pin, a lock, a
// quote), on the circle's light red or light blue.
Reading forumTopicSigns()
{
    ScreenFixture f;
    auto screen = f.open<forum::ForumScreen>(QSize(1280, 800), false, false);
    CardListView *list = cardList(screen.get(), QStringLiteral("forumTemeList"));
    const Reading reading = badgesOfList(list, [list](int row) {
        return rowData(list, row, forum::ForumTemaListModel::BlocatRole).toBool() ? AppTheme::errorLight
                                                                                  : AppTheme::blueLight;
    });
    if (reading.marks < 3)
        return Reading{0, 0, QStringLiteral("fewer than three topic signs found")};
    return reading;
}

// A topic's card: the pin of a pinned topic and the lock of a locked one,
// before its title on the card's light blue; and, below an open topic, the
// reply bar's attach sign on its light grey.
Reading forumDetailSigns()
{
    Reading reading;
    const QList<std::pair<QString, QString>> signs{
        {QStringLiteral("Proiect: Sistemul solar"), QStringLiteral("Fixată")},
        {QStringLiteral("Olimpiada de matematică — înscrieri"), QStringLiteral("Blocată")}};
    for (const auto &[titlu, sign] : signs) {
        ScreenFixture f;
        auto page = f.open<forum::ForumTemaDetailScreen>(QSize(1280, 800), f.school->forum.idTitled(titlu), false);
        f.settle();
        QLabel *mark = nullptr;
        for (QLabel *label : page->findChildren<QLabel *>())
            if (label->isVisible() && label->accessibleName() == sign)
                mark = label;
        if (!mark)
            return Reading{0, 0, QStringLiteral("no ") + sign + QStringLiteral(" sign shown")};
        reading.take(signWithin(mark, mark->rect()), sign);
        if (auto *attach = visibleChild<QToolButton>(page.get(), QStringLiteral("attachButton")))
            reading.take(signWithin(attach, attach->rect()), QStringLiteral("the attach sign"));
    }
    return reading;
}

} // namespace

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(ZENTRIX_TEST_FILE_ID::Measure)
namespace ZENTRIX_TEST_FILE_ID {

class TestMarksRead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void marksReadOnTheirGround_data();
    void marksReadOnTheirGround();
};

void TestMarksRead::marksReadOnTheirGround_data()
{
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<double>("least");

    // The numbers are words: 4.5:1.
    QTest::newRow("questionnaire editor: score markers") << Measure(scoreMarkers) << 4.5;
    QTest::newRow("questionnaire editor: option letters") << Measure(optionLetters) << 4.5;
    QTest::newRow("class master: register ticks and crosses")
        << Measure([] {
               return registerCircles(cadre::DiriginteScreen::RegistruTab, QStringLiteral("registruList"),
                                      {AppTheme::successLight, AppTheme::errorLight});
           })
        << 3.0;
    QTest::newRow("class master: \"Fără date registru\"") << Measure(registerWithoutData) << 4.5;
    QTest::newRow("class master: address ticks and crosses")
        << Measure([] {
               return registerCircles(cadre::DiriginteScreen::AdreseTab, QStringLiteral("adreseList"),
                                      {AppTheme::successLight, AppTheme::errorLight});
           })
        << 3.0;
    QTest::newRow("class master: parent-contact circles")
        << Measure([] {
               return registerCircles(cadre::DiriginteScreen::ContacteTab, QStringLiteral("contacteList"),
                                      {AppTheme::successLight, AppTheme::warningLight, AppTheme::errorLight});
           })
        << 3.0;
    QTest::newRow("contracts: contracts list badges") << Measure(recordBadges<contracte::ContracteListScreen>) << 3.0;
    QTest::newRow("contracts: letters list badges") << Measure(recordBadges<contracte::AdreseListScreen>) << 3.0;
    QTest::newRow("contracts: reports list badges")
        << Measure(recordBadges<contracte::ProceseVerbaleListScreen>) << 3.0;
    QTest::newRow("contract preview: signature menu ticks") << Measure(signatureMenuTicks) << 3.0;
    QTest::newRow("contracts: template library signs and held ticks") << Measure(catalogueMarks) << 3.0;
    QTest::newRow("contracts: the signature sign on the indigo bars") << Measure(signOnTheBars) << 3.0;
    // A control's only mark: 3:1 against its ground.
    QTest::newRow("login: \"Memorează credențialele\" empty box") << Measure(loginRememberBox) << 3.0;
    QTest::newRow("login: the account types' circles and icons")
        << Measure([] { return loginAccountTypes().first; }) << 3.0;
    QTest::newRow("login: the chosen account type's words")
        << Measure([] { return loginAccountTypes().second; }) << 4.5;
    QTest::newRow("launch form: the classes' empty boxes") << Measure(launchClassBoxes) << 3.0;
    QTest::newRow("questionnaire editor: \"Este corectă\" empty box") << Measure(correctOptionBox) << 3.0;
    QTest::newRow("class master: the absences' empty boxes") << Measure(absenceBoxes) << 3.0;
    QTest::newRow("an empty radio button") << Measure(emptyRadio) << 3.0;
    QTest::newRow("contracts: the chosen filter chips") << Measure(chosenChips) << 3.0;
    QTest::newRow("a note's sign on its fill") << Measure(noteSign) << 3.0;
    QTest::newRow("contract document wizard: the chosen template's sign") << Measure(wizardChosenSign) << 3.0;
    QTest::newRow("class master: the registers' and grade book's edit pencils") << Measure(editPencils) << 3.0;
    QTest::newRow("class master: \"Editează antet\"") << Measure(headerPencil) << 3.0;
    QTest::newRow("launches: the status dots") << Measure(launchStatusDots) << 3.0;
    QTest::newRow("test results: the pupils' PDF signs") << Measure(resultPdfSigns) << 3.0;
    QTest::newRow("forum: the topics' signs") << Measure(forumTopicSigns) << 3.0;
    QTest::newRow("forum topic: pin, lock and the reply bar's attach sign") << Measure(forumDetailSigns) << 3.0;
}

void TestMarksRead::marksReadOnTheirGround()
{
    QFETCH(Measure, measure);
    QFETCH(double, least);
    const Reading reading = measure();
    QVERIFY2(reading.marks > 0, qPrintable(QStringLiteral("no mark measured: ") + reading.where));
    QVERIFY2(reading.ratio >= least, qPrintable(QStringLiteral("%1 marks, the least %2:1 (%3)")
                                                    .arg(reading.marks)
                                                    .arg(reading.ratio, 0, 'f', 2)
                                                    .arg(reading.where)));
    qInfo("%d marks, the least %.2f:1 (%s)", reading.marks, reading.ratio, qPrintable(reading.where));
}

QTEST_MAIN(TestMarksRead)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_marks_read.moc"
