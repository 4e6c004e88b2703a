// The theme as a user sees it: Qt's own dialogs and buttons in Romanian,
// colour emoji, chips whose chosen state shows, heights the screens ask
// for kept, named looks drawn in their colours, switches, red destructive
// menu entries and labelled card buttons.
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "drawn_contrast.h"
#include "drawn_words.h"
#include "screenshot.h"

#include "screens/cadre/class_tile_delegate.h"
#include "screens/cadre/discipline_cards.h"
#include "screens/cadre/grade_book_cards.h"
#include "screens/secretariat/secretariat_cards.h"
#include "screens/secretariat/secretariat_dialogs.h"
#include "screens/cadre/observatii_panel.h"
#include "screens/elev/home_elev_cards.h"
#include "widgets/controls/action_menu.h"
#include "services/contrast.h"
#include "widgets/behaviour/dialog_backdrop.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/cards/card_button.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/behaviour/focus_ring.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/controls/icon_tabs.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/cards/tile_grid.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/controls/action_menu.h"
#include "services/contrast.h"
#include "widgets/behaviour/dialog_backdrop.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/cards/card_button.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/behaviour/focus_ring.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/controls/icon_tabs.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/pages/register_screen_kit.h"
#include "widgets/theme/text_style.h"
#include "widgets/cards/tile_grid.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QTableView>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSpinBox>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

Q_DECLARE_METATYPE(zentrix::ButtonLook)

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

namespace {

// The grid of days of a date picker's calendar, where its days begin.
struct CalendarDays {
    QCalendarWidget *calendar = nullptr;
    QTableView *days = nullptr;
    int headerRows = 0;
    int firstColumn = 0;

    // The cell of day: its weekday's column, in the first week's row that
    // shows its number and is not skipped (skipWeek tells the weeks where
    // that number is another month's day).
    QModelIndex cell(const QDate &day, const std::function<bool(int week)> &skipWeek) const
    {
        const QAbstractItemModel *model = days->model();
        const int column = firstColumn + day.dayOfWeek() - 1;
        for (int row = headerRows; row < model->rowCount(); ++row) {
            if (skipWeek(row - headerRows))
                continue;
            const QModelIndex index = model->index(row, column);
            if (index.data(Qt::DisplayRole).toInt() == day.day())
                return index;
        }
        return QModelIndex();
    }
};

CalendarDays calendarDaysOf(QWidget *dialog)
{
    CalendarDays found;
    found.calendar = dialog->findChild<QCalendarWidget *>();
    if (!found.calendar)
        return found;
    found.days = found.calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    found.headerRows = found.calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    found.firstColumn = found.calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    return found;
}

// The colour at the middle of what widget shows, a few pixels in from its
// left edge (clear of the text).
QColor fillOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(6, image.height() / 2);
}

// A menu whose entries' looks can be read.
class ProbeMenu : public ActionMenu {
public:
    using ActionMenu::ActionMenu;
    QColor textColor(QAction *action) const
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        return option.palette.color(QPalette::Text);
    }
};

class TwoActions : public CardListModel {
public:
    using CardListModel::CardListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Lansare")) : QVariant();
    }
    QList<CardAction> actions(int) const override
    {
        return {CardAction{QStringLiteral("edit"), QStringLiteral("Editează"), false},
                CardAction{QStringLiteral("pdf"), QStringLiteral("PDF"), false}};
    }
};

class PlainDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 60; }
    void paintCard(QPainter *, const QRect &, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

// A control of one kind the keyboard reaches, on the ground it sits on (a
// page, or the blue bar), after a field that holds the keyboard first.
struct FocusCase {
    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    QWidget *control = nullptr;
    // Where the control's edge lies in the window (a list's row: its card,
    // a tab bar: its chosen tab).
    std::function<QRect()> outline;
    // The control shows a text the mark must stay clear of.
    bool clearOfText = false;
};
using MakeFocusCase = std::function<void(FocusCase &)>;

// A list's model that can leave out one of its texts (draws a space in
// its place), so a picture of the row without it tells which pixels the
// text is.
template <typename Model>
class WithoutText : public Model {
public:
    using Model::Model;
    int leftOut = -1;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == leftOut)
            return QStringLiteral(" ");
        return Model::data(index, role);
    }
};

// A painted list row and the text of it to read.
struct PaintedLine {
    std::unique_ptr<QWidget> window;
    CardListView *view = nullptr;
    int row = 0;
    // Leaves the text out (true) or draws it (false).
    std::function<void(bool)> leaveOut;
};
using MakePaintedLine = std::function<void(PaintedLine &)>;

// A window holding a list of cards, model and delegate set.
template <typename Model>
WithoutText<Model> *paintedList(PaintedLine &line, int role)
{
    line.window = std::make_unique<QWidget>();
    line.window->resize(420, 420);
    auto *column = new QVBoxLayout(line.window.get());
    line.view = new CardListView(QStringLiteral("list"), line.window.get());
    auto *model = new WithoutText<Model>(line.view);
    column->addWidget(line.view);
    line.leaveOut = [model, role](bool out) { model->leftOut = out ? role : -1; };
    return model;
}

// The window and the field before; the control goes into the layout.
QVBoxLayout *focusWindow(FocusCase &shown)
{
    shown.window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(shown.window.get());
    column->setContentsMargins(24, 24, 24, 24);
    shown.before = new QLineEdit(shown.window.get());
    shown.before->setAccessibleName(QStringLiteral("Înainte"));
    column->addWidget(shown.before);
    return column;
}

// Three tabs on a bar of the given kind, the second chosen, the bar holding
// the keyboard: its edge is the chosen tab's.
void addFocusTabs(FocusCase &shown, QVBoxLayout *column, QTabWidget *tabs, bool icons)
{
    const QStringList names{QStringLiteral("Note"), QStringLiteral("Situație azi"), QStringLiteral("Orar")};
    for (const QString &name : names) {
        if (icons)
            tabs->addTab(new QWidget, glyphIcon(glyphs::kCalendar, AppTheme::onPrimary, 18), name);
        else
            tabs->addTab(new QWidget, name);
    }
    tabs->setCurrentIndex(1);
    tabs->setMinimumHeight(160);
    column->addWidget(tabs);
    column->addStretch();
    shown.control = tabs->tabBar();
    shown.outline = [&shown] {
        const auto *bar = static_cast<QTabBar *>(shown.control);
        const QRect tab = bar->tabRect(bar->currentIndex());
        return QRect(bar->mapTo(shown.window.get(), tab.topLeft()), tab.size());
    };
}

// The pupil's "Situație azi" list (its summary card, then one subject's
// heading and grade), the keyboard on row: its edge is that row's card.
void addSituatieAzi(FocusCase &shown, QVBoxLayout *column, int row)
{
    auto *view = new CardListView(QStringLiteral("situatieAzi"), shown.window.get());
    auto *model = new elev::SituatieAziModel(view);
    auto *delegate = new elev::SituatieAziDelegate(view);
    elev::SituatieAzi situatie;
    elev::SituatieAziItem nota;
    nota.disciplina = QStringLiteral("Matematică");
    nota.nota = QStringLiteral("9");
    nota.data = QStringLiteral("2026-12-15");
    situatie.note << nota;
    model->setItems(elev::situatieAziRows(situatie));
    view->setCards(model, delegate, false);
    view->setMinimumHeight(260);
    column->addWidget(view);
    shown.control = view;
    view->setCurrentIndex(model->index(row, 0));
    shown.outline = [&shown, view, delegate] {
        const QRect card = delegate->cardRect(view->visualRect(view->currentIndex()));
        return QRect(view->viewport()->mapTo(shown.window.get(), card.topLeft()), card.size());
    };
}

// A plain control: its edge is its own rectangle.
void addFocusControl(FocusCase &shown, QVBoxLayout *column, QWidget *control)
{
    column->addWidget(control, 0, Qt::AlignLeft);
    column->addStretch();
    shown.control = control;
    shown.outline = [&shown] { return QRect(shown.control->mapTo(shown.window.get(), QPoint(0, 0)), shown.control->size()); };
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void standardDialogsSpeakRomanian();
    void colourEmojiHaveAFont();
    void chipsShowWhichIsChosen();
    void heightsAskedForAreKept();
    void variantsDrawTheirColours_data();
    void variantsDrawTheirColours();
    void disabledButtonsLookDisabled_data();
    void disabledButtonsLookDisabled();
    void busyWordsReadOnEveryButtonLook_data();
    void busyWordsReadOnEveryButtonLook();
    void renamedTitleBarStaysBlueAndATintKeepsItReadable();
    void switchTogglesAndShowsItsState();
    void switchOffStandsOutFromItsCard();
    void calendarDaysItCannotGiveLookUnavailable();
    void calendarMonthSignReads();
    void calendarNeighbourDaysItCannotGiveLookUnavailable_data();
    void calendarNeighbourDaysItCannotGiveLookUnavailable();
    void calendarMarksTodayAndTheChosenDay_data();
    void calendarMarksTodayAndTheChosenDay();
    void paintedRowTextsRead_data();
    void paintedRowTextsRead();
    void clearDateButtonReads();
    void barButtonsReadUnderThePointer();
    void placeholdersRead();
    void destructiveMenuEntriesAreRed();
    void labelledCardButtonsAreWideEnough();
    void dropDownsShowTheirArrow();
    void pageMessagesRead_data();
    void pageMessagesRead();
    void badgesRead_data();
    void badgesRead();
    void tokenPairsRead_data();
    void tokenPairsRead();
    void stateChipsRead_data();
    void stateChipsRead();
    void filledButtonsRead_data();
    void filledButtonsRead();
    void emptyHeadingReadsAsItsText();
    void unchosenTabReads();
    void dateFieldsDropDownHasNoEdge();
    void timeFieldsDrawBothArrows_data();
    void timeFieldsDrawBothArrows();
    void timeFieldArrowsAreOffAtTheLimits_data();
    void timeFieldArrowsAreOffAtTheLimits();
    void dialogsStandOutFromThePage();
    void modalDialogsDimThePageBehind();
    void keyboardMarkReadsOnFillAndGround_data();
    void keyboardMarkReadsOnFillAndGround();
};

void TestTheme::initTestCase()
{
    startWidgets(*qApp);
}

void TestTheme::standardDialogsSpeakRomanian()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save
                         | QDialogButtonBox::Close);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anulează"));
    QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvează"));
    QCOMPARE(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Închide"));
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));

    QFileDialog dialog(nullptr, QStringLiteral("Alege"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("Caută în:"));
    auto *fileType = dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"));
    QVERIFY(fileType);
    QCOMPARE(fileType->text(), QStringLiteral("Fișiere de tipul:"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Copiază")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Selectează tot")));
}

void TestTheme::colourEmojiHaveAFont()
{
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")),
             "fonts-noto-color-emoji is installed with the other fonts");
    // Every quick observation's emoji and the clock of the launch cards are
    // found in it.
    const QRawFont emoji = QRawFont::fromFont(QFont(QStringLiteral("Noto Color Emoji")));
    QVERIFY(emoji.isValid());
    QList<char32_t> marks{U'\U000023F0', U'\U0001F552'};
    for (const cadre::QuickObservatie &quick : cadre::ObservatiiPanel::quickObservatii())
        marks << quick.emoji.toUcs4().constFirst();
    QCOMPARE(marks.size(), 18);
    for (const char32_t mark : marks)
        QVERIFY2(emoji.supportsCharacter(mark), qPrintable(QString::number(quint32(mark), 16)));
}

void TestTheme::chipsShowWhichIsChosen()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QPushButton *on = filterChip(QStringLiteral("Gimnazial"), QStringLiteral("on"), true);
    QPushButton *off = filterChip(QStringLiteral("Liceal"), QStringLiteral("off"), false);
    auto *plain = new QPushButton(QStringLiteral("Salvează"));
    layout->addWidget(on);
    layout->addWidget(off);
    layout->addWidget(plain);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(fillOf(on), AppTheme::primaryContainer);
    QCOMPARE(fillOf(off), AppTheme::surface);
    QCOMPARE(fillOf(plain), AppTheme::primary);
    off->click();
    QVERIFY(off->isChecked());
    QCOMPARE(fillOf(off), AppTheme::primaryContainer);
}

void TestTheme::heightsAskedForAreKept()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *small = new QPushButton(QStringLiteral("Mic"));
    small->setFixedHeight(28);
    auto *tall = new QPushButton(QStringLiteral("Mare"));
    tall->setMinimumHeight(56);
    QPushButton *chip = filterChip(QStringLiteral("Toate"), QStringLiteral("chip"));
    auto *plain = new QPushButton(QStringLiteral("Normal"));
    for (QWidget *w : {static_cast<QWidget *>(small), static_cast<QWidget *>(tall), static_cast<QWidget *>(chip),
                       static_cast<QWidget *>(plain)})
        layout->addWidget(w);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(small->height(), 28);
    QVERIFY(tall->height() >= 56);
    QCOMPARE(chip->height(), chip->sizeHint().height());
    QVERIFY2(chip->height() <= 32, qPrintable(QString::number(chip->height())));
    // A width asked for holds too.
    auto *wide = new QPushButton(QStringLiteral("Înapoi"));
    wide->setFixedSize(180, 40);
    layout->addWidget(wide, 0, Qt::AlignLeft);
    QTRY_COMPARE(wide->size(), QSize(180, 40));
    // A button without a wish is about 40 high.
    QVERIFY2(plain->height() >= 36 && plain->height() <= 44, qPrintable(QString::number(plain->height())));
}

void TestTheme::variantsDrawTheirColours_data()
{
    QTest::addColumn<QByteArray>("variant");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("danger") << QByteArray(variant::kDanger) << AppTheme::errorStrong;
    QTest::newRow("success") << QByteArray(variant::kSuccess) << AppTheme::successDark;
    QTest::newRow("teal") << QByteArray(variant::kTeal) << AppTheme::teal;
    QTest::newRow("warning") << QByteArray(variant::kWarning) << AppTheme::warningDark;
    QTest::newRow("outlined") << QByteArray(variant::kOutlined) << AppTheme::surface;
    QTest::newRow("tonal") << QByteArray(variant::kTonal) << AppTheme::primaryContainer;
}

void TestTheme::variantsDrawTheirColours()
{
    QFETCH(QByteArray, variant);
    QFETCH(QColor, fill);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Buton"));
    layout->addWidget(button);
    setVariant(button, variant.constData());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(fillOf(button), fill);
    // A look given after the button was shown takes effect too.
    setVariant(button, variant::kDanger);
    QCOMPARE(fillOf(button), AppTheme::errorStrong);
}

void TestTheme::disabledButtonsLookDisabled_data()
{
    QTest::addColumn<QByteArray>("variant");
    QTest::newRow("plain") << QByteArray();
    QTest::newRow("danger") << QByteArray(variant::kDanger);
    QTest::newRow("success") << QByteArray(variant::kSuccess);
    QTest::newRow("teal") << QByteArray(variant::kTeal);
    QTest::newRow("warning") << QByteArray(variant::kWarning);
    QTest::newRow("page bar") << QByteArray("bar");
}

void TestTheme::disabledButtonsLookDisabled()
{
    QFETCH(QByteArray, variant);
    if (variant == "bar") {
        // A bar's button with its label: the ink fades, text and icon.
        PageBar bar;
        QToolButton *save = bar.addAction(QStringLiteral("\u2713"), QStringLiteral("Salvează"), QStringLiteral("save"));
        save->setText(QStringLiteral("Salvează"));
        save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar.resize(600, 56);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const auto inkPixels = [save] {
            const QImage image = save->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return testing::drawnColours(image).value(AppTheme::onPrimary.rgb());
        };
        QVERIFY(inkPixels() > 0);
        save->setEnabled(false);
        QCOMPARE(inkPixels(), 0);
        return;
    }
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Buton"));
    layout->addWidget(button);
    if (!variant.isEmpty())
        setVariant(button, variant.constData());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setEnabled(false);
    QCOMPARE(fillOf(button), AppTheme::tileDisabled);
    // Busy, its words beside the indicator read: the grey is deepened.
    button->setEnabled(true);
    button->setText(QStringLiteral("Se salvează..."));
    setButtonBusy(button, true);
    QVERIFY(!button->isEnabled());
    const double busyWords = testing::drawnWordContrast(button, QStringLiteral("Se salvează..."));
    QVERIFY2(busyWords >= AppTheme::kMessageContrast, qPrintable(QString::number(busyWords)));
    setButtonBusy(button, false);
    button->setEnabled(false);
    QCOMPARE(fillOf(button), AppTheme::tileDisabled);
}

// A button of any look that shows its work (setButtonBusy) reads busy:
// its words at 4.5:1 beside the turning sign, as drawn; the white words of
// a filled look on its deepened grey, the grey words of a look with the
// default disabled colours deepened on it, and the AI panel's purple words
// on its faded white, laid on the panel.
void TestTheme::busyWordsReadOnEveryButtonLook_data()
{
    QTest::addColumn<ButtonLook>("look");
    QTest::addColumn<bool>("onPanel");
    QTest::newRow("working look") << workingButtonLook(AppTheme::indigo) << false;
    ButtonLook plain;
    plain.fill = AppTheme::successDark;
    QTest::newRow("filled, default disabled colours") << plain << false;
    ButtonLook panel;
    panel.fill = AppTheme::onPrimary;
    panel.ink = AppTheme::purple;
    panel.disabledFill = AppTheme::onPrimaryFaded;
    panel.disabledInk = AppTheme::purple;
    QTest::newRow("white on the AI panel") << panel << true;
}

void TestTheme::busyWordsReadOnEveryButtonLook()
{
    QFETCH(ButtonLook, look);
    QFETCH(bool, onPanel);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *panel = new QFrame;
    if (onPanel)
        setVariant(panel, variant::kAiPanel);
    auto *inner = new QVBoxLayout(panel);
    auto *button = new QPushButton(QStringLiteral("Se generează..."));
    setButtonLook(button, look);
    inner->addWidget(button);
    layout->addWidget(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage idle = testing::drawnIcon(button);
    setButtonBusy(button, true);
    const QStringList problems = testing::busyLookProblems(button, QStringLiteral("Se generează..."), idle);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    setButtonBusy(button, false);
    QVERIFY(button->isEnabled());
}

void TestTheme::renamedTitleBarStaysBlueAndATintKeepsItReadable()
{
    PageBar bar;
    bar.setObjectName(QStringLiteral("meniuBar"));
    bar.setTitle(QStringLiteral("ZENTRIX III"));
    bar.resize(600, 56);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.grab().toImage().pixelColor(590, 2), AppTheme::primary);
    QCOMPARE(bar.titleLabel()->palette().color(QPalette::WindowText), AppTheme::onPrimary);

    bar.setTint(AppTheme::tealSurface, AppTheme::textPrimary);
    QCOMPARE(bar.grab().toImage().pixelColor(590, 2), AppTheme::tealSurface);
    QCOMPARE(bar.titleLabel()->palette().color(QPalette::WindowText), AppTheme::textPrimary);
}

void TestTheme::switchTogglesAndShowsItsState()
{
    ToggleSwitch toggle(QStringLiteral("Primește notificări pe email"));
    toggle.setOnColor(AppTheme::success);
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    QSignalSpy toggled(&toggle, &QCheckBox::toggled);
    const QImage off = toggle.grab().toImage();
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(toggle.width() - 4, toggle.height() / 2));
    QVERIFY(toggle.isChecked());
    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(!toggle.isChecked());
    toggle.setChecked(true);
    QCOMPARE(toggled.count(), 3);
    const QImage on = toggle.grab().toImage();
    // The track: green when on, grey when off (a few pixels in from its left end).
    QCOMPARE(on.pixelColor(8, toggle.height() / 2), AppTheme::success);
    QCOMPARE(off.pixelColor(32, toggle.height() / 2), AppTheme::switchTrackOff);
    QVERIFY(toggle.sizeHint().width() > toggle.fontMetrics().horizontalAdvance(toggle.text()));
}

// A switch that is off still shows where it is: its track reads at 3:1 at
// least against the white card and the page around it, as drawn, both for
// the switch of a form and for the one a card paints.
void TestTheme::switchOffStandsOutFromItsCard()
{
    for (const QColor &around : {AppTheme::surface, AppTheme::background}) {
        QWidget card;
        card.setAttribute(Qt::WA_StyledBackground);
        setSurface(&card, {around});
        auto *layout = new QVBoxLayout(&card);
        auto *toggle = new ToggleSwitch(QStringLiteral("Partajat cu alte unități școlare"), &card);
        layout->addWidget(toggle);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QImage drawn = toggle->grab().toImage();
        const QColor track = drawn.pixelColor(32, toggle->height() / 2);
        QVERIFY2(contrastRatio(track, around) >= AppTheme::kIconContrast,
                 qPrintable(track.name() + QStringLiteral(" on ") + around.name()));

        QImage painted(60, 30, QImage::Format_RGB32);
        painted.fill(around);
        {
            QPainter painter(&painted);
            card::paintSwitch(&painter, painted.rect(), false, AppTheme::success, true, false);
        }
        // A few pixels in from the track's right end (the knob sits left).
        const QColor cardTrack = painted.pixelColor(painted.width() / 2 + 12, painted.height() / 2);
        QVERIFY2(contrastRatio(cardTrack, around) >= AppTheme::kIconContrast,
                 qPrintable(cardTrack.name() + QStringLiteral(" on ") + around.name()));
    }
}

// The month's drop-down sign, the only sign that the month's name opens a
// list, reads at 3:1 on the bar's blue.
void TestTheme::calendarMonthSignReads()
{
    QWidget parent;
    parent.resize(600, 500);
    parent.show();
    FormDialog *dialog = pickDate(&parent, QStringLiteral("Început"), QDate::currentDate(),
                                  QDate::currentDate().addDays(-1), QDate::currentDate().addDays(365),
                                  [](const QDate &) {});
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *month = dialog->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month && month->isVisible());
    // The sign stands in the button's lower right corner, below the name's
    // letters, on the bar.
    const QRect corner(month->mapTo(dialog, QPoint(month->width() - 10, month->height() - 7)), QSize(10, 7));
    const double read = testing::drawnContrast(dialog->grab(corner).toImage());
    QVERIFY2(read >= AppTheme::kIconContrast, qPrintable(QString::number(read)));
    dialog->reject();
}

// The shared date picker draws the days it cannot give (before its first
// day, after its last) lighter than the days it can, yet still legible;
// the days it can read at 4.5:1.
void TestTheme::calendarDaysItCannotGiveLookUnavailable()
{
    QWidget parent;
    parent.resize(600, 500);
    parent.show();
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 10);
    const QDate last(today.year(), today.month(), 20);
    FormDialog *dialog = pickDate(&parent, QStringLiteral("Început"), first.addDays(2), first, last,
                                  [](const QDate &) {});
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *calendar = dialog->findChild<QCalendarWidget *>();
    QVERIFY(calendar);
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    const QImage drawn = days->viewport()->grab().toImage();
    QAbstractItemModel *model = days->model();
    // The days of the shown month, in order: from its first "1" to the next.
    double leastGiven = 21.0;
    double leastGivenWeekday = 21.0;
    double mostRefused = 1.0;
    double leastRefused = 21.0;
    int seen = 0;
    bool inMonth = false;
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            // (The weeks' numbers stand in a column of their own.)
            if (column == 0 && calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader)
                continue;
            const QModelIndex index = model->index(row, column);
            const int day = index.data(Qt::DisplayRole).toInt();
            if (day == 1)
                inMonth = !inMonth && seen == 0;
            if (!inMonth)
                continue;
            ++seen;
            if (day == first.addDays(2).day())
                continue; // the chosen day is drawn on the highlight
            const QRect cell = days->visualRect(index).adjusted(1, 1, -1, -1);
            const double read = testing::drawnContrast(drawn.copy(cell));
            if (day >= first.day() && day <= last.day()) {
                leastGiven = std::min(leastGiven, read);
                if (QDate(first.year(), first.month(), day).dayOfWeek() <= 5)
                    leastGivenWeekday = std::min(leastGivenWeekday, read);
            } else {
                mostRefused = std::max(mostRefused, read);
                leastRefused = std::min(leastRefused, read);
            }
        }
    testing::saveScreenshot(dialog, QStringLiteral("theme_calendar_range"));
    QVERIFY(seen >= 28);
    QVERIFY2(leastGiven >= AppTheme::kMessageContrast, qPrintable(QString::number(leastGiven)));
    // Visibly lighter than any day it can give, and still legible.
    QVERIFY2(mostRefused < leastGiven && mostRefused * 1.8 <= leastGivenWeekday,
             qPrintable(QStringLiteral("%1 vs %2, %3").arg(mostRefused).arg(leastGiven).arg(leastGivenWeekday)));
    QVERIFY2(leastRefused >= 2.5, qPrintable(QString::number(leastRefused)));
    dialog->reject();
}

void TestTheme::calendarNeighbourDaysItCannotGiveLookUnavailable_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("refused");
    QTest::addColumn<QDate>("given");
    // The December page starts on Monday 30 November; the January page
    // ends on Sunday 7 February.
    QTest::newRow("day before the first, on the page of the first")
        << QDate(2026, 12, 1) << QDate(2027, 6, 30) << QDate(2026, 11, 30) << QDate(2026, 12, 2);
    QTest::newRow("day after the last, on the page of the last")
        << QDate(2026, 9, 1) << QDate(2027, 1, 31) << QDate(2027, 2, 1) << QDate(2027, 1, 27);
}

// A day of the neighbouring month shown on the page that the calendar
// cannot give is grey like any other it cannot give, not black like the
// days it gives.
void TestTheme::calendarNeighbourDaysItCannotGiveLookUnavailable()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QDate, refused);
    QFETCH(QDate, given);
    QWidget parent;
    parent.resize(600, 500);
    parent.show();
    const QDate shown = refused < first ? first : last;
    FormDialog *dialog = pickDate(&parent, QStringLiteral("Început"), shown, first, last, [](const QDate &) {});
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const CalendarDays cal = calendarDaysOf(dialog);
    QVERIFY(cal.calendar);
    QCOMPARE(cal.calendar->monthShown(), shown.month());
    QVERIFY(cal.days);
    // The cell of a day: its week's row (the first two for the month
    // before, the last two for the month after) and its weekday's column.
    const auto cellOf = [&](const QDate &day) {
        const bool before = day.month() != shown.month() && day < shown;
        const bool after = day.month() != shown.month() && day > shown;
        return cal.cell(day, [&](int week) { return (before && week > 1) || (after && week < 4); });
    };
    const QModelIndex refusedCell = cellOf(refused);
    const QModelIndex givenCell = cellOf(given);
    QVERIFY(refusedCell.isValid() && givenCell.isValid());
    const QImage drawn = cal.days->viewport()->grab().toImage();
    const double refusedRead = testing::drawnContrast(drawn.copy(cal.days->visualRect(refusedCell).adjusted(1, 1, -1, -1)));
    const double givenRead = testing::drawnContrast(drawn.copy(cal.days->visualRect(givenCell).adjusted(1, 1, -1, -1)));
    testing::saveScreenshot(dialog, QStringLiteral("theme_calendar_neighbour_days"));
    QVERIFY2(refusedRead * 1.8 <= givenRead && refusedRead >= 2.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(refusedRead).arg(givenRead)));
    dialog->reject();
}

void TestTheme::calendarMarksTodayAndTheChosenDay_data()
{
    QTest::addColumn<bool>("todayChosen");
    QTest::newRow("another day chosen") << false;
    QTest::newRow("today chosen") << true;
}

// The date picker marks today with a ring of the primary colour (3:1 on
// the days' white, its number still 4.5:1), apart from the chosen day,
// filled (3:1 on the white) under its number (4.5:1); the weekend's names
// read at 4.5:1 on their grey row.
void TestTheme::calendarMarksTodayAndTheChosenDay()
{
    QFETCH(bool, todayChosen);
    QWidget parent;
    parent.resize(600, 500);
    parent.show();
    const QDate today = QDate::currentDate();
    const QDate other = today.day() <= 14 ? today.addDays(7) : today.addDays(-7);
    const QDate chosen = todayChosen ? today : other;
    FormDialog *dialog = pickDate(&parent, QStringLiteral("Început"), chosen, today.addMonths(-2),
                                  today.addMonths(2), [](const QDate &) {});
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const CalendarDays cal = calendarDaysOf(dialog);
    QVERIFY(cal.calendar);
    QVERIFY(cal.days);
    // The cell of a day of the shown month.
    const auto cellOf = [&](const QDate &day) {
        return cal.days->visualRect(
            cal.cell(day, [&](int week) { return (day.day() > 20 && week < 2) || (day.day() < 15 && week > 3); }));
    };
    QCOMPARE(cal.calendar->monthShown(), today.month());
    const QImage drawn = cal.days->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ground = AppTheme::surface;
    // The pixels of a blue mark in a cell: bluish and 3:1 on the white.
    const auto markPixels = [&](const QRect &cell) {
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.blue() > c.red() + 60 && contrastRatio(c, ground) >= 3.0)
                    ++count;
            }
        return count;
    };
    // A cell's middle: the number and what lies under it, inside any mark.
    const auto middle = [](const QRect &cell) {
        const int side = std::min(cell.width(), cell.height()) / 2;
        QRect inner(0, 0, side, side);
        inner.moveCenter(cell.center());
        return inner;
    };
    const QRect todayCell = cellOf(today);
    const QRect chosenCell = cellOf(chosen);
    const QRect plainCell = cellOf(todayChosen ? other : today.day() <= 14 ? today.addDays(1) : today.addDays(-1));
    QVERIFY(todayCell.isValid() && chosenCell.isValid() && plainCell.isValid());
    testing::saveScreenshot(dialog, QStringLiteral("theme_calendar_today_%1").arg(todayChosen ? 1 : 0));

    // Every shortfall told at once.
    QStringList problems;
    const auto expect = [&problems](bool holds, const QString &what) {
        if (!holds)
            problems << what;
    };
    // A plain day has no mark.
    expect(markPixels(plainCell) == 0, QStringLiteral("a plain day is marked"));
    // The chosen day: filled, its number white on the fill.
    const QImage chosenMiddle = drawn.copy(middle(chosenCell));
    const QColor fill = testing::mostDrawn(chosenMiddle);
    expect(contrastRatio(fill, ground) >= 3.0,
           QStringLiteral("the chosen day's fill %1 reads at %2:1").arg(fill.name()).arg(contrastRatio(fill, ground)));
    const double chosenNumber = testing::drawnContrast(chosenMiddle);
    expect(chosenNumber >= AppTheme::kMessageContrast,
           QStringLiteral("the chosen day's number reads at %1:1").arg(chosenNumber));
    if (!todayChosen) {
        // Today: a ring around a number on the white, unlike the chosen.
        const int ring = markPixels(todayCell);
        expect(ring >= std::min(todayCell.width(), todayCell.height()) * 2,
               QStringLiteral("today's mark has %1 pixels").arg(ring));
        const QImage todayMiddle = drawn.copy(middle(todayCell));
        expect(testing::mostDrawn(todayMiddle) == ground, QStringLiteral("today is filled like the chosen day"));
        const double todayNumber = testing::drawnContrast(todayMiddle);
        expect(todayNumber >= AppTheme::kMessageContrast, QStringLiteral("today's number reads at %1:1").arg(todayNumber));
    } else {
        // Today chosen: a light ring inside the fill, beyond the number.
        int ring = 0;
        const QRect cell = todayCell;
        const auto isFill = [&](int x, int y) { return contrastRatio(drawn.pixelColor(x, y), fill) < 1.2; };
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            int left = cell.right() + 1;
            int right = cell.left() - 1;
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (isFill(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            for (int x = left + 1; x < right; ++x)
                if (!middle(cell).contains(x, y) && contrastRatio(drawn.pixelColor(x, y), ground) < 1.5)
                    ++ring;
        }
        expect(ring >= std::min(cell.width(), cell.height()),
               QStringLiteral("today's ring inside the fill has %1 pixels").arg(ring));
    }
    // The names of Saturday and Sunday on the weekdays' row.
    if (cal.headerRows > 0)
        for (const int weekday : {6, 7}) {
            const QModelIndex name = cal.days->model()->index(0, cal.firstColumn + weekday - 1);
            const double read = testing::drawnContrast(drawn.copy(cal.days->visualRect(name).adjusted(1, 1, -1, -1)));
            expect(read >= AppTheme::kMessageContrast,
                   QStringLiteral("\"%1\" reads at %2:1").arg(name.data().toString()).arg(read));
        }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    dialog->reject();
}

void TestTheme::paintedRowTextsRead_data()
{
    QTest::addColumn<MakePaintedLine>("make");
    QTest::addColumn<QString>("text");
    const auto summary = [](PaintedLine &line) {
        auto *model = paintedList<elev::SituatieAziModel>(line, CardListModel::SubtitleRole);
        elev::SituatieAzi situatie;
        elev::SituatieAziItem nota;
        nota.disciplina = QStringLiteral("Matematică");
        nota.nota = QStringLiteral("9");
        nota.data = QStringLiteral("2026-12-15");
        situatie.note << nota << nota;
        elev::SituatieAziItem absenta;
        absenta.disciplina = QStringLiteral("Matematică");
        absenta.data = QStringLiteral("2026-12-15");
        situatie.absente << absenta;
        model->setItems(elev::situatieAziRows(situatie));
        line.view->setCards(model, new elev::SituatieAziDelegate(line.view), false);
        line.row = 0;
    };
    QTest::newRow("pupil: today's counts on the blue card") << MakePaintedLine(summary)
                                                             << QStringLiteral("2 note, 1 absențe");
    const auto pupils = [](int row) {
        return [row](PaintedLine &line) {
            auto *model = paintedList<secretariat::ElevListModel>(line, CardListModel::BadgeRole);
            ElevSecretariat first;
            first.numePrenume = QStringLiteral("Popescu Ana");
            ElevSecretariat second;
            second.numePrenume = QStringLiteral("Ionescu Mihai");
            model->setRows({first, second});
            model->setSelected(1);
            line.view->setCards(model, new secretariat::SelectableRowDelegate(AppTheme::successDark, true, line.view),
                                true);
            line.row = row;
        };
    };
    QTest::newRow("secretariat: pupil's number") << MakePaintedLine(pupils(0)) << QStringLiteral("1.");
    QTest::newRow("secretariat: chosen pupil's number") << MakePaintedLine(pupils(1)) << QStringLiteral("2.");
    const auto absences = [](int row) {
        return [row](PaintedLine &line) {
            auto *model = paintedList<cadre::AbsenceListModel>(line, cadre::AbsenceListModel::StateRole);
            cadre::Absence excused;
            excused.disciplina = QStringLiteral("Matematică");
            excused.data = QStringLiteral("2026-12-15");
            excused.motivat = true;
            cadre::Absence unexcused = excused;
            unexcused.motivat = false;
            model->setItems({excused, unexcused});
            line.view->setCards(model, new cadre::AbsenceCardDelegate(line.view), false);
            line.row = row;
        };
    };
    QTest::newRow("teacher: excused absence") << MakePaintedLine(absences(0)) << QStringLiteral("Motivată");
    QTest::newRow("teacher: unexcused absence") << MakePaintedLine(absences(1)) << QStringLiteral("Nemotivată");
    const auto subjects = [](int row, int role) {
        return [row, role](PaintedLine &line) {
            auto *model = paintedList<cadre::ProgresDisciplinaModel>(line, role);
            cadre::DisciplinaCatalog active;
            active.id = 1;
            active.denumire = QStringLiteral("Matematică");
            active.valid = true;
            cadre::DisciplinaCatalog inactive;
            inactive.id = 2;
            inactive.denumire = QStringLiteral("Opțional — Robotică");
            inactive.valid = false;
            model->setItems({active, inactive});
            line.view->setCards(model, new cadre::DisciplinaCardDelegate(line.view), true);
            line.row = row;
        };
    };
    QTest::newRow("teacher: subject in the catalogue")
        << MakePaintedLine(subjects(0, CardListModel::SubtitleRole)) << QStringLiteral("Activ în catalog");
    QTest::newRow("teacher: inactive subject's state")
        << MakePaintedLine(subjects(1, CardListModel::SubtitleRole)) << QStringLiteral("Inactiv (nu apare la notare)");
    QTest::newRow("teacher: inactive subject's name")
        << MakePaintedLine(subjects(1, Qt::DisplayRole)) << QStringLiteral("Opțional — Robotică");
}

// A text a list's delegate paints (no label the window's contrast rule
// measures) reads at 4.5:1 on what it is drawn on: its pixels are those
// that change when the row is drawn without it.
void TestTheme::paintedRowTextsRead()
{
    QFETCH(MakePaintedLine, make);
    QFETCH(QString, text);
    PaintedLine line;
    make(line);
    line.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(line.window.get()));
    const QModelIndex index = line.view->model()->index(line.row, 0);
    QVERIFY(index.isValid());
    const QRect row = line.view->visualRect(index);
    QVERIFY(!row.isEmpty());
    const QImage with = line.view->viewport()->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
    line.leaveOut(true);
    const QImage without = line.view->viewport()->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
    line.leaveOut(false);
    QCOMPARE(with.size(), without.size());
    QHash<QRgb, int> under;
    QList<QPoint> ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ink << QPoint(x, y);
                ++under[without.pixel(x, y)];
            }
    testing::saveScreenshot(line.window.get(), QStringLiteral("theme_painted_%1").arg(QTest::currentDataTag()));
    QVERIFY2(ink.size() > 10, qPrintable(text + QStringLiteral(" is not drawn")));
    const QColor ground = testing::mostDrawn(under);
    double best = 1.0;
    for (const QPoint &at : std::as_const(ink))
        best = std::max(best, contrastRatio(QColor(with.pixel(at)), ground));
    QVERIFY2(best >= AppTheme::kMessageContrast,
             qPrintable(QStringLiteral("\"%1\" reads at %2:1 on %3").arg(text).arg(best, 0, 'f', 2).arg(ground.name())));
}

// The secretariat's "×" beside an optional date (clears it) reads at
// 4.5:1 on its button.
void TestTheme::clearDateButtonReads()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *field = new secretariat::OptionalDateField(&window);
    column->addWidget(field);
    window.resize(300, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *clear = field->clearButton();
    QCOMPARE(clear->text(), QStringLiteral("×"));
    const QImage drawn = clear->grab().toImage();
    testing::saveScreenshot(&window, QStringLiteral("theme_clear_date"));
    // Inside its frame: the face and the mark.
    const double read = testing::drawnContrast(drawn.copy(drawn.rect().adjusted(3, 3, -3, -3)));
    QVERIFY2(read >= AppTheme::kMessageContrast, qPrintable(QStringLiteral("%1:1 on %2").arg(read, 0, 'f', 2)
                                                                .arg(testing::mostDrawn(drawn).name())));
}

// A button of the blue bar keeps its white words readable (4.5:1) while the
// pointer is over it (the preview's "Salvează și deschide").
void TestTheme::barButtonsReadUnderThePointer()
{
    PageBar bar;
    bar.setTitle(QStringLiteral("Carnet"));
    QToolButton *save = bar.addAction(QStringLiteral("\u2913"), QStringLiteral("Salvează și deschide"),
                                      QStringLiteral("saveAndOpenButton"));
    save->setText(QStringLiteral("Salvează și deschide"));
    save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar.resize(800, 56);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The button as drawn on the bar.
    const auto drawnButton = [&] {
        return bar.grab().toImage().copy(QRect(save->mapTo(&bar, QPoint(0, 0)), save->size()));
    };
    const double resting = testing::drawnContrast(drawnButton());
    QTest::mouseMove(save, save->rect().center());
    QTRY_VERIFY(save->underMouse());
    save->repaint();
    const QImage hovered = drawnButton();
    QVERIFY2(testing::mostDrawn(hovered) != AppTheme::primary, "the hover draws nothing");
    const double read = testing::drawnContrast(hovered);
    QVERIFY2(resting >= AppTheme::kMessageContrast, qPrintable(QString::number(resting)));
    QVERIFY2(read >= AppTheme::kMessageContrast, qPrintable(QString::number(read)));
}

// An empty field's placeholder reads at 4.5:1 on the field (Qt's own,
// the text at half strength, reads at 4.0:1), as the screen walk's rule
// measures it.
void TestTheme::placeholdersRead()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *search = new QLineEdit(&page);
    search->setPlaceholderText(QStringLiteral("Caută după nume, CNP sau nr. registru..."));
    search->setAccessibleName(QStringLiteral("Caută"));
    layout->addWidget(search);
    page.resize(500, 80);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QStringList problems = testing::textContrastProblems(&page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    const QImage drawn = page.grab().toImage().copy(QRect(search->mapTo(&page, QPoint(0, 0)), search->size())
                                                       .adjusted(6, 6, -6, -6));
    QVERIFY2(testing::drawnContrast(drawn) >= AppTheme::kMessageContrast,
             qPrintable(QString::number(testing::drawnContrast(drawn))));
}

void TestTheme::destructiveMenuEntriesAreRed()
{
    ProbeMenu menu(QStringLiteral("Acțiuni pentru nota 9"));
    QAction *edit = menu.addAction(QStringLiteral("Editează"));
    QAction *remove = menu.addDangerAction(QStringLiteral("Șterge"));
    QVERIFY(ActionMenu::isDanger(remove));
    QVERIFY(!ActionMenu::isDanger(edit));
    QCOMPARE(menu.textColor(remove), AppTheme::errorStrong);
    QVERIFY(menu.textColor(edit) != AppTheme::errorStrong);
    QVERIFY(!remove->icon().isNull());
}

void TestTheme::labelledCardButtonsAreWideEnough()
{
    TwoActions model;
    PlainDelegate delegate;
    delegate.setActionLook(QStringLiteral("edit"), QStringLiteral("\u270E"), AppTheme::accentBlue,
                           QStringLiteral("Editează"));
    delegate.setActionLook(QStringLiteral("pdf"), QStringLiteral("\u2399"), AppTheme::error);
    const QRect row(0, 0, 800, 66);
    const QList<QRect> rects = delegate.actionRects(row, model.index(0));
    QCOMPARE(rects.size(), 2);
    const QFontMetrics metrics(QGuiApplication::font());
    QVERIFY(rects.at(0).width() > metrics.horizontalAdvance(QStringLiteral("Editează")));
    QCOMPARE(rects.at(1).width(), delegate.metrics().buttonSize);
    QCOMPARE(rects.at(0).right() + 1, rects.at(1).left());
    QCOMPARE(delegate.actionAt(row, model.index(0), rects.at(0).center()), QStringLiteral("edit"));
}

// While a modal dialog shows, the window behind it is dimmed, as grabbed:
// its page darker, the dialog's white surface and dark frame reading at
// least 3:1 against it; a date picker over a dialog dims that dialog. The
// layer takes no click and is not in the tree; it goes with its dialog.
void TestTheme::modalDialogsDimThePageBehind()
{
    QMainWindow page;
    page.setCentralWidget(new QWidget);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QPoint middle(400, 300);
    const QColor before = page.grab().toImage().pixelColor(middle);
    FormDialog::Options options;
    options.title = QStringLiteral("Adaugă notă");
    options.confirmText = QStringLiteral("Salvează");
    auto *dialog = new FormDialog(options, &page);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->addField(QStringLiteral("Notă"), new QLineEdit(dialog));
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QColor dimmed;
    QTRY_VERIFY((dimmed = page.grab().toImage().pixelColor(middle)) != before);
    QVERIFY2(dimmed.lightnessF() < before.lightnessF() * 0.75,
             qPrintable(QStringLiteral("%1 behind, %2 before").arg(dimmed.name(), before.name())));
    const QImage drawn = dialog->grab().toImage();
    const QColor surface = drawn.pixelColor(drawn.width() - 12, drawn.height() / 2);
    const QColor frame = drawn.pixelColor(0, drawn.height() / 2);
    QVERIFY2(contrastRatio(surface, dimmed) >= 3.0, qPrintable(surface.name() + QStringLiteral(" on ") + dimmed.name()));
    QVERIFY2(contrastRatio(frame, dimmed) >= 3.0, qPrintable(frame.name() + QStringLiteral(" on ") + dimmed.name()));
    // The layer takes no input and the tree does not list it.
    auto *scrim = page.findChild<QWidget *>(QString::fromLatin1(DialogBackdrop::kScrimName));
    QVERIFY(scrim && scrim->isVisible());
    QVERIFY(scrim->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&page);
    for (int i = 0; i < window->childCount(); ++i)
        QVERIFY(window->child(i)->object() != scrim);

    // A second dialog over the first dims the first.
    FormDialog::Options second;
    second.title = QStringLiteral("Data");
    second.confirmText = QStringLiteral("OK");
    auto *picker = new FormDialog(second, dialog);
    picker->setAttribute(Qt::WA_DeleteOnClose, false);
    picker->open();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QTRY_VERIFY(dialog->findChild<QWidget *>(QString::fromLatin1(DialogBackdrop::kScrimName)));
    QTRY_VERIFY(dialog->grab().toImage().pixelColor(drawn.width() - 12, drawn.height() / 2).lightnessF()
                < surface.lightnessF() * 0.75);
    picker->reject();
    QTRY_VERIFY(!dialog->findChild<QWidget *>(QString::fromLatin1(DialogBackdrop::kScrimName)));

    // Closed: the page shows as it was.
    dialog->reject();
    QTRY_COMPARE(page.grab().toImage().pixelColor(middle), before);
    delete picker;
    delete dialog;
}

QTEST_MAIN(TestTheme)

void TestTheme::dropDownsShowTheirArrow()
{
    // A drop-down is told from a text field by the arrow drawn at its right
    // end, enabled or not.
    for (const bool enabled : {true, false}) {
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->addItems({QString(), QStringLiteral("Determinată")});
        combo->setEnabled(enabled);
        combo->setGeometry(10, 10, 220, 40);
        window.resize(240, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = combo->grab().toImage();
        // The ink of the right end, where the arrow goes, clear of the border.
        int ink = 0;
        for (int x = image.width() - 30; x < image.width() - 3; ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                if (image.pixelColor(x, y).lightness() < 160)
                    ++ink;
        QVERIFY2(ink >= 8, qPrintable(QStringLiteral("enabled=%1: %2 dark pixels").arg(enabled).arg(ink)));
    }
}

using MessageOnPage = std::function<QLabel *(QWidget *page)>;

void TestTheme::pageMessagesRead_data()
{
    QTest::addColumn<MessageOnPage>("message");
    QTest::newRow("nothing loaded") << MessageOnPage([](QWidget *page) {
        auto *state = new LoadStateView(page);
        state->showEmpty(QStringLiteral("Nicio lansare găsită."));
        return state->findChild<QLabel *>(QStringLiteral("emptyText"));
    });
    QTest::newRow("a failed load") << MessageOnPage([](QWidget *page) {
        auto *state = new LoadStateView(page);
        state->showError(QStringLiteral("Serverul nu a răspuns la timp."));
        return state->findChild<QLabel *>(QStringLiteral("errorText"));
    });
    QTest::newRow("an empty list") << MessageOnPage([](QWidget *page) {
        return mutedText(QStringLiteral("Nu s-au găsit clase"), QStringLiteral("noClassesLabel"), page);
    });
}

// The texts a page shows in place of its content read at 4.5:1 at least on
// the page's background, as drawn.
void TestTheme::pageMessagesRead()
{
    QFETCH(MessageOnPage, message);
    QMainWindow window;
    auto *page = new QWidget(&window);
    auto *layout = new QVBoxLayout(page);
    window.setCentralWidget(page);
    QLabel *label = message(page);
    QWidget *shown = label;
    while (shown->parentWidget() != page)
        shown = shown->parentWidget();
    layout->addWidget(shown);
    window.resize(640, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(label->isVisible());
    const QRect where(label->mapTo(&window, QPoint(0, 0)), label->size());
    const double contrast = testing::drawnContrast(window.grab(where).toImage());
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
}

void TestTheme::badgesRead_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("ink");
    // White words on a status colour.
    QTest::newRow("white on green (auto)") << AppTheme::success << AppTheme::onPrimary;
    QTest::newRow("white on red") << AppTheme::error << AppTheme::onPrimary;
    QTest::newRow("white on orange (CONTRACT)") << AppTheme::warning << AppTheme::onPrimary;
    QTest::newRow("white on grey (blocat)") << AppTheme::textMuted << AppTheme::onPrimary;
    QTest::newRow("white on blue") << AppTheme::accentBlue << AppTheme::onPrimary;
    // A status colour's words on its light tint (pills and chips).
    const QList<std::pair<const char *, QColor>> hues{{"green", AppTheme::success},   {"orange", AppTheme::warning},
                                                      {"blue", AppTheme::accentBlue}, {"red", AppTheme::error},
                                                      {"grey", AppTheme::textMuted},  {"amber", AppTheme::amber}};
    for (const auto &[name, hue] : hues) {
        for (const double alpha : {0.1, 0.15, 25.0 / 255.0}) {
            QTest::addRow("%s on its tint %.2f", name, alpha) << AppTheme::translucent(hue, alpha) << hue;
            QTest::addRow("deeper %s on its tint %.2f", name, alpha)
                << AppTheme::translucent(hue, alpha) << hue.darker(150);
        }
        QTest::addRow("%s on white", name) << AppTheme::surface << hue;
    }
}

// A badge's words read at 4.5:1 at least on it, as drawn on a card,
// whatever colours its card names.
void TestTheme::badgesRead()
{
    QFETCH(QColor, fill);
    QFETCH(QColor, ink);
    QImage image(120, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(AppTheme::surface);
    {
        QPainter painter(&image);
        QFont font;
        font.setPixelSize(AppTheme::fontHint);
        font.setBold(true);
        card::paintBadge(&painter, QRectF(0, 0, 120, 24), 4, fill, QStringLiteral("Nesalvat"), font, ink);
    }
    const double contrast = testing::drawnContrast(image.copy(6, 4, 108, 16));
    QVERIFY2(contrast >= AppTheme::kMessageContrast,
             qPrintable(QStringLiteral("%1:1 (background %2)").arg(contrast, 0, 'f', 2).arg(testing::mostDrawn(image).name())));
}

void TestTheme::tokenPairsRead_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<double>("least");
    const double text = AppTheme::kMessageContrast;
    QTest::newRow("orange text on white") << AppTheme::warningText << AppTheme::surface << text;
    QTest::newRow("orange text on the page") << AppTheme::warningText << AppTheme::background << text;
    QTest::newRow("orange text on the orange band") << AppTheme::warningText << AppTheme::warningLight << text;
    QTest::newRow("orange text on the orange note") << AppTheme::warningText << AppTheme::warningSurface << text;
    QTest::newRow("deep orange text on white") << AppTheme::deepOrangeText << AppTheme::surface << text;
    QTest::newRow("deep orange text on the page") << AppTheme::deepOrangeText << AppTheme::background << text;
    QTest::newRow("white on deep orange") << AppTheme::onPrimary << AppTheme::deepOrangeText << text;
    QTest::newRow("error title on white") << AppTheme::errorStrong << AppTheme::surface << text;
    QTest::newRow("success title on white") << AppTheme::successDark << AppTheme::surface << text;
    QTest::newRow("section title on the page") << AppTheme::textLabel << AppTheme::background << text;
    QTest::newRow("hint on the page") << AppTheme::textLabel << AppTheme::background << text;
    QTest::newRow("month badge") << AppTheme::primary << AppTheme::levelGimSurface << text;
    QTest::newRow("white on the title bar") << AppTheme::onPrimary << AppTheme::primary << text;
    QTest::newRow("unchosen tab") << AppTheme::laidOn(AppTheme::translucent(AppTheme::onPrimary, 0.9), AppTheme::primary)
                                  << AppTheme::primary << text;
    QTest::newRow("white on the danger button") << AppTheme::onPrimary << AppTheme::errorStrong << text;
    QTest::newRow("white on the success button") << AppTheme::onPrimary << AppTheme::successDark << text;
    QTest::newRow("plus on the round blue button") << AppTheme::onPrimary << AppTheme::primary << AppTheme::kIconContrast;
    // The previews' state chips: "Ciornă" on the orange, "Salvat" on the green.
    for (const QColor &state : {AppTheme::warning, AppTheme::success}) {
        const AppTheme::InkOnFill chip = AppTheme::stateChip(state);
        QTest::addRow("state chip on %s", qPrintable(state.name())) << chip.ink << chip.fill << text;
    }
    // Every message colour a screen names, text and action.
    for (const QColor &named : {AppTheme::error, AppTheme::errorStrong, AppTheme::success, AppTheme::successDark,
                                AppTheme::warning, AppTheme::warningDark, AppTheme::neutral, AppTheme::accentBlue,
                                AppTheme::textMuted}) {
        const AppTheme::MessageColors colours = AppTheme::messageColors(named);
        QTest::addRow("message on %s: text", qPrintable(named.name())) << colours.ink << colours.background << text;
        QTest::addRow("message on %s: action", qPrintable(named.name())) << colours.action << colours.background << text;
    }
    // Labelled card buttons and card icons in a status colour, on white.
    for (const QColor &hue : {AppTheme::success, AppTheme::warning, AppTheme::error, AppTheme::accentBlue,
                              AppTheme::textMuted, AppTheme::schoolAccount}) {
        QTest::addRow("card button words in %s", qPrintable(hue.name()))
            << AppTheme::readable(hue, AppTheme::surface).ink << AppTheme::surface << text;
        QTest::addRow("card icon in %s", qPrintable(hue.name()))
            << AppTheme::readable(hue, AppTheme::surface, AppTheme::kIconContrast).ink << AppTheme::surface
            << AppTheme::kIconContrast;
    }
}

// The colour pairs the theme names for words and icons read at their
// least contrast (4.5:1 for text, 3:1 for icons).
void TestTheme::tokenPairsRead()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, fill);
    QFETCH(double, least);
    const double contrast = contrastRatio(ink, fill);
    QVERIFY2(contrast >= least, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(ink.name(), fill.name()).arg(contrast, 0, 'f', 2)));
}

void TestTheme::filledButtonsRead_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("chip");
    QTest::newRow("button on the light blue") << AppTheme::accentBlue << QStringLiteral("Vizualizare Catalog") << false;
    QTest::newRow("button on the orange") << AppTheme::warning << QStringLiteral("Continuă") << false;
    QTest::newRow("button on the green") << AppTheme::success << QStringLiteral("Salvează") << false;
    QTest::newRow("button on the brand blue") << AppTheme::primary << QStringLiteral("Deschide") << false;
    QTest::newRow("chosen chip on the orange") << AppTheme::warning << QStringLiteral("Introduc manual") << true;
    QTest::newRow("chosen chip on the light blue") << AppTheme::accentBlue << QStringLiteral("Gimnazial") << true;
}

// White words on a filled button or a chosen chip read at 4.5:1 at least,
// as drawn, on the fill's own hue (deepened where the named colour falls
// short), also under the pointer.
void TestTheme::filledButtonsRead()
{
    QFETCH(QColor, fill);
    QFETCH(QString, words);
    QFETCH(bool, chip);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QPushButton *button = nullptr;
    if (chip) {
        button = new QPushButton(words);
        button->setCheckable(true);
        button->setChecked(true);
        setChipLook(button, ChipColors::filled(fill, 14));
    } else {
        button = filledButton(words, fill, &window, QStringLiteral("filled"));
    }
    layout->addWidget(button);
    layout->addWidget(new QLabel(QStringLiteral("."), &window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const double reads = testing::drawnWordContrast(button, words);
    QVERIFY2(reads >= AppTheme::kMessageContrast, qPrintable(QStringLiteral("%1:1").arg(reads, 0, 'f', 2)));
    const QColor drawn = fillOf(button);
    if (fill.hsvHue() >= 0)
        QVERIFY2(qAbs(drawn.hsvHue() - fill.hsvHue()) <= 3, qPrintable(drawn.name() + QStringLiteral(" for ") + fill.name()));
    if (!chip) {
        // Under the pointer.
        QTest::mouseMove(button, button->rect().center());
        QTRY_VERIFY(button->underMouse());
        button->repaint();
        const double hovered = testing::drawnWordContrast(button, words);
        QVERIFY2(hovered >= AppTheme::kMessageContrast, qPrintable(QStringLiteral("hovered %1:1").arg(hovered, 0, 'f', 2)));
    }
}

void TestTheme::stateChipsRead_data()
{
    QTest::addColumn<QColor>("state");
    QTest::addColumn<QString>("words");
    QTest::newRow("Ciornă on the orange") << AppTheme::warning << QStringLiteral("Ciornă");
    QTest::newRow("Salvat on the green") << AppTheme::success << QStringLiteral("Salvat");
    QTest::newRow("on the red") << AppTheme::error << QStringLiteral("Eroare");
    QTest::newRow("on the blue") << AppTheme::accentBlue << QStringLiteral("Nou");
    QTest::newRow("on the grey") << AppTheme::textMuted << QStringLiteral("Blocat");
    QTest::newRow("on the teal") << AppTheme::hueTeal << QStringLiteral("Activ");
}

// A state chip's white words read at 4.5:1 at least, as drawn on a dark
// bar, on the state colour's own hue.
void TestTheme::stateChipsRead()
{
    QFETCH(QColor, state);
    QFETCH(QString, words);
    QWidget bar;
    setSurface(&bar, Surface{AppTheme::schoolAccount});
    auto *layout = new QVBoxLayout(&bar);
    auto *chip = new QLabel(words, &bar);
    chip->setTextFormat(Qt::PlainText);
    chip->setFixedHeight(24);
    chip->setAlignment(Qt::AlignCenter);
    setTextStyle(chip, AppTheme::fontHint, QFont::Bold, AppTheme::onPrimary);
    setStateChip(chip, state, 10, 4);
    layout->addWidget(chip);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage drawn = chip->grab().toImage();
    const QRect inner = drawn.rect().adjusted(8, 3, -8, -3);
    const QImage words_ = drawn.copy(inner);
    const double contrast = testing::drawnContrast(words_);
    const QColor fill = testing::mostDrawn(words_);
    QVERIFY2(contrast >= AppTheme::kMessageContrast,
             qPrintable(QStringLiteral("%1:1 on %2").arg(contrast, 0, 'f', 2).arg(fill.name())));
    // The same hue, deepened: never another colour.
    if (state.hsvHue() >= 0)
        QVERIFY2(qAbs(fill.hsvHue() - state.hsvHue()) <= 3,
                 qPrintable(QStringLiteral("%1 for %2").arg(fill.name(), state.name())));
    QVERIFY(fill.value() <= state.value());
}

// An empty list's heading: its first line drawn bold above the rest, and
// the whole text read as it was given.
void TestTheme::emptyHeadingReadsAsItsText()
{
    LoadStateView view;
    view.resize(480, 320);
    const QString text = QStringLiteral("Nimic aici <încă>\n\nAdăugați & reveniți.");
    view.setEmptyHeading(QFont::Bold);
    view.showEmpty(text);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.emptyText(), text);
    auto *label = view.findChild<QLabel *>(QStringLiteral("emptyText"));
    QVERIFY(label);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(label);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), text);
    QTextDocument shown;
    shown.setHtml(label->text());
    const QTextBlock heading = shown.firstBlock();
    QCOMPARE(heading.text(), QStringLiteral("Nimic aici <încă>"));
    QCOMPARE(heading.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(heading.next().text(), QStringLiteral("Adăugați & reveniți."));
    QVERIFY(heading.next().charFormat().fontWeight() < int(QFont::Bold));
    // Drawn: the first band of ink (the heading) is darker and heavier
    // than the band below it.
    const QImage drawn = label->grab().toImage();
    struct Band {
        int ink = 0;
        int darkest = 255;
    };
    QList<Band> bands;
    bool inBand = false;
    for (int y = 0; y < drawn.height(); ++y) {
        Band row;
        for (int x = 0; x < drawn.width(); ++x) {
            const int lightness = drawn.pixelColor(x, y).lightness();
            if (lightness < 200) {
                ++row.ink;
                row.darkest = qMin(row.darkest, lightness);
            }
        }
        if (row.ink == 0) {
            inBand = false;
            continue;
        }
        if (!inBand)
            bands << Band{};
        inBand = true;
        bands.last().ink += row.ink;
        bands.last().darkest = qMin(bands.last().darkest, row.darkest);
    }
    QCOMPARE(bands.size(), 2);
    QVERIFY2(bands.at(0).darkest < bands.at(1).darkest,
             qPrintable(QStringLiteral("%1 / %2").arg(bands.at(0).darkest).arg(bands.at(1).darkest)));
    QVERIFY2(bands.at(0).ink > bands.at(1).ink, qPrintable(QStringLiteral("%1 / %2").arg(bands.at(0).ink).arg(bands.at(1).ink)));
    // Off again: one plain text.
    view.setEmptyHeading(std::nullopt);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
}

// The tab that is not chosen reads on the blue band, as drawn.
void TestTheme::unchosenTabReads()
{
    QTabBar bar;
    bar.addTab(QStringLiteral("Biblioteca mea"));
    bar.addTab(QStringLiteral("Bibliotecă școli"));
    bar.setCurrentIndex(0);
    bar.resize(bar.sizeHint());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QRect tab = bar.tabRect(1).adjusted(4, 4, -4, -4);
    const double contrast = testing::drawnContrast(bar.grab(tab).toImage());
    QVERIFY2(contrast >= AppTheme::kMessageContrast, qPrintable(QString::number(contrast)));
}

void TestTheme::dateFieldsDropDownHasNoEdge()
{
    // A date field opening a calendar shows the drop-downs' arrow inside its
    // rounded border: no square button edge drawn over it.
    QWidget window;
    auto *date = new QDateEdit(QDate(2026, 12, 14), &window);
    date->setCalendarPopup(true);
    date->setGeometry(10, 10, 220, 40);
    window.resize(240, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = date->grab().toImage();
    int ink = 0;
    for (int x = image.width() - 30; x < image.width() - 3; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (image.pixelColor(x, y).lightness() < 160)
                ++ink;
    QVERIFY2(ink >= 8, qPrintable(QStringLiteral("%1 dark pixels").arg(ink)));
    // Along the rounded border at the right end (its last columns, its top
    // and bottom rows) nothing is darker than the border itself: no square
    // button edge is drawn over it. The arrow sits in the middle rows.
    const int border = AppTheme::grey.lightness();
    QStringList dark;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() - 34; x < image.width(); ++x) {
            const bool edge = x >= image.width() - 5 || y < 5 || y >= image.height() - 5;
            if (edge && image.pixelColor(x, y).lightness() < border - 25)
                dark << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    QVERIFY2(dark.isEmpty(), qPrintable(dark.join(QLatin1Char(' '))));
}

// The state a time field is drawn in.
enum class FieldState { Normal, Hovered, Focused, Disabled };

void TestTheme::timeFieldsDrawBothArrows_data()
{
    QTest::addColumn<FieldState>("state");
    QTest::newRow("normal") << FieldState::Normal;
    QTest::newRow("hovered") << FieldState::Hovered;
    QTest::newRow("focused") << FieldState::Focused;
    QTest::newRow("disabled") << FieldState::Disabled;
}

void TestTheme::timeFieldsDrawBothArrows()
{
    // A time field ("Ora") steps its hour or minute with two arrows at its
    // right end: each drawn as an arrow (thin strokes on the field, not a
    // filled block), the upper one pointing up and the lower one down.
    QFETCH(FieldState, state);
    QWidget window;
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, 60, 100, 30);
    auto *time = new QTimeEdit(QTime(9, 30), &window);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    time->setGeometry(10, 10, 220, 40);
    time->setEnabled(state != FieldState::Disabled);
    window.resize(240, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStyleOptionSpinBox option;
    option.initFrom(time);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                         | QStyle::SC_SpinBoxEditField;
    option.frame = true;
    const QRect up = time->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, time);
    const QRect down = time->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, time);
    QVERIFY(up.isValid() && down.isValid());
    if (state == FieldState::Focused) {
        window.activateWindow();
        time->setFocus();
        QTRY_VERIFY(time->hasFocus());
    } else {
        other->setFocus();
    }
    if (state == FieldState::Hovered) {
        time->setAttribute(Qt::WA_UnderMouse, true);
        for (const QRect &button : {up, down}) {
            QHoverEvent move(QEvent::HoverMove, button.center(), time->mapToGlobal(button.center()),
                             button.center() + QPoint(1, 0));
            QCoreApplication::sendEvent(time, &move);
        }
    }
    const QImage image = time->grab().toImage();
    testing::saveScreenshot(time, QStringLiteral("time_field_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QColor field = image.pixelColor(up.left() - 12, image.height() / 2);
    // The arrow's ink in one button: the pixels that stand out from the
    // field, and how wide it is on each row it covers.
    const auto arrowIn = [&](const QRect &button, int *inked, QList<int> *widths) {
        *inked = 0;
        widths->clear();
        for (int y = button.top(); y <= button.bottom(); ++y) {
            int left = -1, right = -1;
            for (int x = button.left(); x <= button.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const int diff = std::abs(c.red() - field.red()) + std::abs(c.green() - field.green())
                                 + std::abs(c.blue() - field.blue());
                if (diff > 120) {
                    ++*inked;
                    if (left < 0)
                        left = x;
                    right = x;
                }
            }
            if (left >= 0)
                *widths << right - left + 1;
        }
    };
    for (const bool isUp : {true, false}) {
        // Clear of the field's border, which runs along the buttons' edges.
        const QRect button = (isUp ? up : down).adjusted(3, 3, -3, -3);
        int inked = 0;
        QList<int> widths;
        arrowIn(button, &inked, &widths);
        const QString where = QStringLiteral("%1 arrow in %2,%3 %4x%5: %6 pixels, rows %7")
                                  .arg(isUp ? QStringLiteral("up") : QStringLiteral("down"))
                                  .arg(button.x()).arg(button.y()).arg(button.width()).arg(button.height())
                                  .arg(inked)
                                  .arg([&] {
                                      QStringList t;
                                      for (int w : widths)
                                          t << QString::number(w);
                                      return t.join(QLatin1Char(' '));
                                  }());
        // Drawn, and not a block: a small part of its button.
        QVERIFY2(inked >= 6, qPrintable(where));
        QVERIFY2(inked * 3 < button.width() * button.height(), qPrintable(where));
        // An arrow: wide at its base, narrow at its point (the point at the
        // top for the upper button, at the bottom for the lower one).
        QVERIFY2(widths.size() >= 3, qPrintable(where));
        const int base = isUp ? widths.last() : widths.first();
        const int point = isUp ? widths.first() : widths.last();
        QVERIFY2(base >= point + 3, qPrintable(where));
    }
}

namespace {

// A time field whose style option the test reads as the style does.
class OptionTimeEdit : public QTimeEdit {
public:
    using QTimeEdit::QTimeEdit;
    QStyleOptionSpinBox option() const
    {
        QStyleOptionSpinBox o;
        initStyleOption(&o);
        return o;
    }
};

} // namespace

void TestTheme::timeFieldArrowsAreOffAtTheLimits_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("first");
    QTest::addColumn<QTime>("last");
    QTest::addColumn<QDateTimeEdit::Section>("section");
    QTest::addColumn<bool>("upOn");
    QTest::addColumn<bool>("downOn");
    const QTime dayStart(0, 0);
    const QTime dayEnd(23, 59, 59, 999);
    QTest::newRow("hour 12") << QTime(12, 0) << dayStart << dayEnd << QDateTimeEdit::HourSection << true << true;
    QTest::newRow("hour 23") << QTime(23, 0) << dayStart << dayEnd << QDateTimeEdit::HourSection << false << true;
    QTest::newRow("hour 0") << QTime(0, 30) << dayStart << dayEnd << QDateTimeEdit::HourSection << true << false;
    QTest::newRow("minute 23:59") << QTime(23, 59) << dayStart << dayEnd << QDateTimeEdit::MinuteSection << false
                                  << true;
    QTest::newRow("minute 00:00") << QTime(0, 0) << dayStart << dayEnd << QDateTimeEdit::MinuteSection << true
                                  << false;
    QTest::newRow("range end 16:00") << QTime(16, 0) << QTime(8, 0) << QTime(16, 0) << QDateTimeEdit::HourSection
                                     << false << true;
    QTest::newRow("range start 08:00") << QTime(8, 0) << QTime(8, 0) << QTime(16, 0)
                                       << QDateTimeEdit::MinuteSection << true << false;
}

void TestTheme::timeFieldArrowsAreOffAtTheLimits()
{
    // At the end of its range the arrow that would step past it is drawn
    // off (a light grey stroke, as a disabled control), the other one as
    // usual; away from the ends both are drawn in the usual dark ink.
    QFETCH(QTime, time);
    QFETCH(QTime, first);
    QFETCH(QTime, last);
    QFETCH(QDateTimeEdit::Section, section);
    QFETCH(bool, upOn);
    QFETCH(bool, downOn);
    QWidget window;
    auto *field = new OptionTimeEdit(time, &window);
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    field->setTimeRange(first, last);
    field->setTime(time);
    field->setGeometry(10, 10, 220, 40);
    window.resize(240, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setCurrentSection(section);
    const QStyleOptionSpinBox option = field->option();
    QCOMPARE(bool(option.stepEnabled & QAbstractSpinBox::StepUpEnabled), upOn);
    QCOMPARE(bool(option.stepEnabled & QAbstractSpinBox::StepDownEnabled), downOn);
    const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, field);
    const QRect down = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, field);
    QVERIFY(up.isValid() && down.isValid());
    // Each arrow pointed at in turn: an arrow that is off gets no tint
    // under the mouse.
    field->setAttribute(Qt::WA_UnderMouse, true);
    for (const auto &[button, on, name] : {std::tuple{up, upOn, "up"}, std::tuple{down, downOn, "down"}}) {
        QHoverEvent move(QEvent::HoverMove, button.center(), field->mapToGlobal(button.center()),
                         button.center() + QPoint(1, 0));
        QCoreApplication::sendEvent(field, &move);
        const QImage image = field->grab().toImage();
        testing::saveScreenshot(field, QStringLiteral("time_field_limit_%1_%2")
                                           .arg(QString::fromLatin1(QTest::currentDataTag()), QLatin1String(name)));
        // The darkest ink of the arrow, clear of the field's border.
        int ink = 255;
        const QRect inside = button.adjusted(3, 3, -3, -3);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ink = std::min(ink, qGray(image.pixel(x, y)));
        const QString where = QStringLiteral("%1 arrow: darkest grey %2").arg(QLatin1String(name)).arg(ink);
        // Drawn in either state; dark when it steps, light when it is off.
        QVERIFY2(ink < 235, qPrintable(where));
        if (on)
            QVERIFY2(ink < 128, qPrintable(where));
        else
            QVERIFY2(ink > 160, qPrintable(where));
        const QColor fieldColour = image.pixelColor(button.left() - 12, image.height() / 2);
        const QColor under = image.pixelColor(inside.topLeft());
        if (!on)
            QVERIFY2(under == fieldColour, qPrintable(where + QStringLiteral(", under it ") + under.name()));
    }
}

void TestTheme::dialogsStandOutFromThePage()
{
    // A form dialog over a page: its own white surface inside a frame that
    // reads at least 3:1 against the page, as drawn.
    QMainWindow page;
    page.setCentralWidget(new QWidget);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QColor pageColour = page.grab().toImage().pixelColor(400, 300);
    FormDialog::Options options;
    options.title = QStringLiteral("Adaugă notă");
    options.confirmText = QStringLiteral("Salvează");
    auto *dialog = new FormDialog(options, &page);
    dialog->addField(QStringLiteral("Notă"), new QLineEdit(dialog));
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QImage drawn = dialog->grab().toImage();
    const QColor surface = drawn.pixelColor(drawn.width() - 12, drawn.height() / 2);
    const QColor frame = drawn.pixelColor(0, drawn.height() / 2);
    QCOMPARE(surface, AppTheme::dialogSurface);
    QVERIFY2(surface != pageColour, qPrintable(surface.name()));
    QVERIFY2(contrastRatio(frame, pageColour) >= 3.0,
             qPrintable(QStringLiteral("frame %1 on page %2").arg(frame.name(), pageColour.name())));
    QVERIFY(contrastRatio(drawn.pixelColor(AppTheme::dialogFrameWidth - 1, drawn.height() / 2), pageColour) >= 3.0);
    dialog->reject();
}

void TestTheme::keyboardMarkReadsOnFillAndGround_data()
{
    QTest::addColumn<MakeFocusCase>("make");
    QTest::newRow("bara: Reîmprospătare") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        auto *bar = new PageBar(shown.window.get());
        bar->setTitle(QStringLiteral("Situație azi"));
        shown.control = bar->addRefresh(QStringLiteral("Reîmprospătare"), QStringLiteral("refresh"), [] {});
        column->addWidget(bar);
        column->addStretch();
        shown.outline = [&shown] { return QRect(shown.control->mapTo(shown.window.get(), QPoint(0, 0)), shown.control->size()); };
    });
    QTest::newRow("bara: Înapoi") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        auto *bar = new PageBar(shown.window.get());
        bar->setTitle(QStringLiteral("Situație azi"));
        bar->setBackVisible(true);
        column->addWidget(bar);
        column->addStretch();
        shown.control = bar->backButton();
        shown.outline = [&shown] { return QRect(shown.control->mapTo(shown.window.get(), QPoint(0, 0)), shown.control->size()); };
    });
    QTest::newRow("plin") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        addFocusControl(shown, column, new QPushButton(QStringLiteral("Salvează"), shown.window.get()));
    });
    QTest::newRow("tonal") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        auto *button = new QPushButton(QStringLiteral("Filtrează"), shown.window.get());
        setVariant(button, variant::kTonal);
        addFocusControl(shown, column, button);
    });
    QTest::newRow("plat") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        auto *button = new QPushButton(QStringLiteral("Anulează"), shown.window.get());
        button->setFlat(true);
        addFocusControl(shown, column, button);
    });
    QTest::newRow("pictogramă") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        auto *button = new QToolButton(shown.window.get());
        setVariant(button, variant::kIcon);
        button->setText(QStringLiteral("⋮"));
        button->setAccessibleName(QStringLiteral("Mai multe"));
        button->setFixedSize(32, 32);
        addFocusControl(shown, column, button);
    });
    QTest::newRow("card") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        CardButton *card = CardButton::listTile(QStringLiteral("📅"), AppTheme::primary, QStringLiteral("Orar"),
                                                QStringLiteral("Săptămâna curentă"), AppTheme::surface, nullptr,
                                                shown.window.get());
        card->setFixedWidth(300);
        addFocusControl(shown, column, card);
    });
    QTest::newRow("Situație azi") << MakeFocusCase([](FocusCase &shown) {
        // The summary, the blue card first in the list, holds the keyboard.
        addSituatieAzi(shown, focusWindow(shown), 0);
    });
    QTest::newRow("titlu: Matematică") << MakeFocusCase([](FocusCase &shown) {
        // The subject's heading, under the summary, holds the keyboard.
        addSituatieAzi(shown, focusWindow(shown), 1);
        shown.clearOfText = true;
    });
    QTest::newRow("file cu pictograme: Situație azi") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        addFocusTabs(shown, column, new IconTabWidget(shown.window.get()), true);
    });
    QTest::newRow("file: Detalii") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        addFocusTabs(shown, column, new QTabWidget(shown.window.get()), false);
    });
    QTest::newRow("clasă: 5A") << MakeFocusCase([](FocusCase &shown) {
        QVBoxLayout *column = focusWindow(shown);
        auto *grid = new TileGrid(shown.window.get());
        grid->setColumns(2);
        grid->setGap(12);
        auto *model = new QStandardItemModel(grid);
        for (const auto &[name, pupils] : {std::pair{"5A", "24 elevi"}, std::pair{"6B", "22 elevi"}}) {
            auto *item = new QStandardItem(QString::fromUtf8(name));
            item->setData(QString::fromUtf8(pupils), cadre::kClassTilePupilsRole);
            model->appendRow(item);
        }
        grid->setModel(model);
        grid->setItemDelegate(new cadre::ClassTileDelegate(grid));
        grid->setCurrentIndex(model->index(0, 0));
        column->addWidget(grid);
        column->addStretch();
        shown.control = grid;
        shown.outline = [&shown, grid] {
            const QRect tile = grid->tileRect(grid->visualRect(grid->currentIndex()));
            return QRect(grid->viewport()->mapTo(shown.window.get(), tile.topLeft()), tile.size());
        };
    });
}

void TestTheme::keyboardMarkReadsOnFillAndGround()
{
    // Reached by Tab, each kind of button (and a list's row, a tab bar's
    // chosen tab, a class tile) draws the theme's mark along its edge, and the mark reads at 3:1 against the
    // control's own fill and against the ground around it, on every side.
    QFETCH(MakeFocusCase, make);
    FocusCase shown;
    make(shown);
    shown.window->resize(420, 380);
    shown.window->show();
    shown.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown.window.get()));
    shown.before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(shown.before->hasFocus());
    const QRect outline = shown.outline();
    QVERIFY(outline.width() >= 24 && outline.height() >= 24);
    const QImage page = shown.window->grab().toImage();
    const QImage plain = page.copy(outline);
    const QColor fill = plain.pixelColor(outline.width() / 2, 6);
    const QColor ground = page.pixelColor(outline.left() - 3, outline.center().y());

    // As Tab gives it: the window knows the keyboard moved.
    shown.window->setAttribute(Qt::WA_KeyboardFocusChange);
    shown.control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(shown.control->hasFocus());
    const QImage marked = shown.window->grab().toImage().copy(outline);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    testing::saveScreenshot(shown.window.get(), QStringLiteral("focus mark ") + name);

    // The strip a mark of two bands covers along each side, the middle third
    // of the side (clear of the rounded corners).
    const int depth = 4;
    const int w = outline.width();
    const int h = outline.height();
    const QList<std::pair<QString, QRect>> sides{
        {QStringLiteral("top"), QRect(w / 3, 0, w / 3, depth)},
        {QStringLiteral("bottom"), QRect(w / 3, h - depth, w / 3, depth)},
        {QStringLiteral("left"), QRect(0, h / 3, depth, h / 3)},
        {QStringLiteral("right"), QRect(w - depth, h / 3, depth, h / 3)},
    };
    for (const auto &[side, strip] : sides) {
        const int length = std::max(strip.width(), strip.height());
        int changed = 0;
        int dark = 0;
        int onFill = 0;
        int onGround = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const QColor drawn = marked.pixelColor(x, y);
                if (drawn == plain.pixelColor(x, y))
                    continue;
                ++changed;
                dark += drawn == AppTheme::focusRingDark ? 1 : 0;
                onFill += contrastRatio(drawn, fill) >= 3.0 ? 1 : 0;
                onGround += contrastRatio(drawn, ground) >= 3.0 ? 1 : 0;
            }
        }
        const QString seen = QStringLiteral("%1 side: %2 changed, %3 at 3:1 on the fill %4, %5 on the ground %6 (of %7)")
                                 .arg(side).arg(changed).arg(onFill).arg(fill.name()).arg(onGround).arg(ground.name())
                                 .arg(length);
        QVERIFY2(changed >= length, qPrintable(seen));
        QVERIFY2(onFill >= length, qPrintable(seen));
        QVERIFY2(onGround >= length, qPrintable(seen));
        // The theme's mark, its dark band along the side (round ones bend
        // away from the strip), not an outline of some other colour.
        QVERIFY2(2 * dark >= length, qPrintable(seen + QStringLiteral(", %1 in the mark's dark band").arg(dark)));
    }
    if (!shown.clearOfText)
        return;
    // A text inside the mark: the box around its ink, as drawn before the
    // mark, keeps every pixel it had.
    QRect ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (contrastRatio(plain.pixelColor(x, y), fill) >= 1.5)
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(ink.isValid(), "no text drawn");
    int crossed = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            crossed += marked.pixelColor(x, y) != plain.pixelColor(x, y) ? 1 : 0;
    QVERIFY2(crossed == 0, qPrintable(QStringLiteral("%1 pixels of the mark inside the text's box %2,%3 %4x%5")
                                          .arg(crossed).arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_theme.moc"
