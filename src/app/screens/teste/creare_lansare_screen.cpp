#include "screens/teste/creare_lansare_screen.h"

#include "core/app_context.h"
#include "core/json.h"
#include "screens/teste/lansare_cards.h"
#include "screens/teste/selecteaza_chestionar_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/teste_error.h"
#include "widgets/forms/busy_button.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/item_press.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::teste {

namespace {

constexpr int kClassIndexRole = Qt::UserRole + 1;
constexpr int kElevIndexRole = Qt::UserRole + 2;
// A class row's second line ("24 elevi").
constexpr int kSubtitleRole = Qt::UserRole + 3;

// The rows of the classes and pupils: a class's tick row shows its name in
// bold over its pupil count in grey; a pupil's row is a plain tick row.
class ClassRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(kSubtitleRole).toString().isEmpty())
            size.setHeight(std::max(size.height(), titleMetrics(option.font).height()
                                                       + QFontMetrics(subtitleFont(option.font)).height() + 12));
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        paintRow(painter, option, index);
        // The row the keyboard is on carries the keyboard's mark (the
        // style's own, a pale frame, read 1.9:1; a class row is current
        // without being selected).
        if ((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
            painter->save();
            painter->setPen(QPen(AppTheme::focusRingDark, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }

private:
    void paintRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        const QString subtitle = index.data(kSubtitleRole).toString();
        if (subtitle.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString title = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // Background, selection and tick as any row's; the lines are ours.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
        QFont bold = opt.font;
        bold.setBold(true);
        const QFont small = subtitleFont(opt.font);
        const QFontMetrics titleFm(bold);
        const QFontMetrics subtitleFm(small);
        const int top = text.top() + (text.height() - titleFm.height() - subtitleFm.height()) / 2;
        painter->save();
        painter->setFont(bold);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(text.left(), top, text.width(), titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          titleFm.elidedText(title, Qt::ElideRight, text.width()));
        painter->setFont(small);
        // Grey on a plain row; on the chosen row the selection's own ink,
        // which reads on its colour.
        painter->setPen(opt.state & QStyle::State_Selected ? opt.palette.color(QPalette::HighlightedText)
                                                           : AppTheme::textSecondary);
        painter->drawText(QRect(text.left(), top + titleFm.height(), text.width(), subtitleFm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, subtitleFm.elidedText(subtitle, Qt::ElideRight, text.width()));
        painter->restore();
    }

    static QFontMetrics titleMetrics(QFont font)
    {
        font.setBold(true);
        return QFontMetrics(font);
    }
    static QFont subtitleFont(QFont font)
    {
        font.setPointSizeF(std::max(1.0, font.pointSizeF() - 1));
        return font;
    }
};

QLabel *caption(const QString &text)
{
    QLabel *label = plainLabel(text);
    setTextStyle(label, AppTheme::fontCaption, QFont::DemiBold, AppTheme::textLabel);
    return label;
}

// A moment of the launch's window: its caption over the moment, opening a
// date picker (from yesterday to a year from today), then a time picker.
DateTimeButton *momentButton(const QString &caption, const QString &name)
{
    auto *button = new DateTimeButton(caption + QStringLiteral(":\n"), QStringLiteral("dd.MM.yyyy HH:mm"), caption);
    button->setObjectName(name);
    button->setDayRange(-1, 365);
    return button;
}

// The questionnaire's box: a bordered button drawn as a small card. With a
// questionnaire chosen: its icon, the title in bold (two lines at most)
// over the subject and question count, and a pencil at the end; without
// one: the grey prompt and a chevron. Its text holds the lines shown.
class ChestionarBox : public QPushButton {
public:
    static constexpr int kPadX = 12;
    static constexpr int kPadY = 8;
    static constexpr int kIcon = 20;
    static constexpr int kGap = 12;

    ChestionarBox()
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void showChoice(const QString &title, const QString &line)
    {
        m_title = title;
        m_line = line;
        setText(title + QLatin1Char('\n') + line);
        updateGeometry();
        update();
    }

    void showPrompt(const QString &prompt)
    {
        m_title.clear();
        m_line.clear();
        setText(prompt);
        updateGeometry();
        update();
    }

    bool chosen() const { return !m_title.isEmpty(); }
    QFont titleFont() const { return card::font(font(), AppTheme::fontBodyLarge, QFont::Bold); }
    QFont lineFont() const { return card::font(font(), AppTheme::fontCaption); }
    QFont promptFont() const { return card::font(font(), AppTheme::fontBody); }

    // Where the texts stand in a box width wide.
    QRect textRect(int width, int height) const
    {
        const int left = kPadX + (chosen() ? kIcon + kGap : 0);
        const int right = width - kPadX - kIcon - kGap / 2;
        return QRect(left, kPadY, std::max(0, right - left), std::max(0, height - 2 * kPadY));
    }

    QStringList titleLines(int width) const
    {
        return card::firstTwoLines(m_title, titleFont(), textRect(width, 0).width());
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        int text = QFontMetrics(promptFont()).height();
        if (chosen())
            text = int(std::max<qsizetype>(1, titleLines(width).size())) * QFontMetrics(titleFont()).height() + 2
                   + QFontMetrics(lineFont()).height();
        return std::max(56, text + 2 * kPadY + 2);
    }
    QSize sizeHint() const override
    {
        const int width = std::max(this->width(), 240);
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return {2 * kPadX + 2 * kIcon + 2 * kGap + 40, 56}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        // The frame, its fill and the focus as the button's look draws them.
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect text = textRect(width(), height());
        const QRect end(width() - kPadX - kIcon, 0, kIcon, height());
        if (!chosen()) {
            card::paintLine(&painter, text, this->text(), promptFont(), AppTheme::textSecondary);
            card::paintGlyph(&painter, end, glyphs::kChevron, AppTheme::textSecondary, 18);
            return;
        }
        card::paintGlyph(&painter, QRect(kPadX, 0, kIcon, height()), glyphs::kQuiz, AppTheme::purple, kIcon);
        card::paintGlyph(&painter, end, glyphs::kNotes, AppTheme::textSecondary, 18);
        const QStringList lines = titleLines(width());
        const int titleHeight = QFontMetrics(titleFont()).height();
        const int block = int(lines.size()) * titleHeight + 2 + QFontMetrics(lineFont()).height();
        int top = text.top() + std::max(0, (text.height() - block) / 2);
        for (const QString &titleLine : lines) {
            card::paintLine(&painter, QRect(text.left(), top, text.width(), titleHeight), titleLine, titleFont(),
                            AppTheme::textPrimary);
            top += titleHeight;
        }
        card::paintLine(&painter, QRect(text.left(), top + 2, text.width(), QFontMetrics(lineFont()).height()), m_line,
                        lineFont(), AppTheme::textSecondary);
    }

private:
    QString m_title;
    QString m_line;
};

} // namespace

CreareLansareScreen::CreareLansareScreen(AppContext &context, std::shared_ptr<teste::ChestionareApiService> service,
                                         QWidget *parent)
    : QWidget(parent), m_context(context), m_service(std::move(service)), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("creareLansareScreen"));
    m_bar->setTitle(QStringLiteral("Lansare chestionar"));
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, &CreareLansareScreen::close);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("lansareScroll"), column, QMargins(16, 12, 16, 16), 8);

    QLabel *chestionarCaption = caption(QStringLiteral("Chestionar *"));
    column->addWidget(chestionarCaption);
    m_chestionarBox = new ChestionarBox;
    m_chestionarBox->setObjectName(QStringLiteral("chestionarBox"));
    chestionarCaption->setBuddy(m_chestionarBox);
    connect(m_chestionarBox, &QPushButton::clicked, this, &CreareLansareScreen::selecteazaChestionar);
    column->addWidget(m_chestionarBox);

    m_titlu = new QLineEdit;
    m_titlu->setObjectName(QStringLiteral("titluEdit"));
    column->addWidget(caption(QStringLiteral("Titlu afișat elevului *")));
    column->addWidget(m_titlu);
    m_titlu->setAccessibleName(QStringLiteral("Titlu afișat elevului *"));
    m_nota = new QPlainTextEdit;
    m_nota->setObjectName(QStringLiteral("notaEdit"));
    m_nota->setFixedHeight(70);
    m_nota->setTabChangesFocus(true);
    m_nota->setAccessibleName(QStringLiteral("Instrucțiuni profesor (opțional)"));
    column->addWidget(caption(QStringLiteral("Instrucțiuni profesor (opțional)")));
    column->addWidget(m_nota);

    column->addWidget(caption(QStringLiteral("Fereastră de lucru")));
    auto *window = new QHBoxLayout;
    m_incepe = momentButton(QStringLiteral("Început"), QStringLiteral("incepeButton"));
    m_expira = momentButton(QStringLiteral("Expiră"), QStringLiteral("expiraButton"));
    window->addWidget(m_incepe, 1);
    window->addWidget(m_expira, 1);
    column->addLayout(window);
    const QDateTime now = QDateTime::currentDateTime();
    setWindow(now, now.addDays(7));

    m_parola = new QLineEdit;
    m_parola->setObjectName(QStringLiteral("parolaEdit"));
    m_parola->setAccessibleName(QStringLiteral("Parolă acces (opțional)"));
    column->addWidget(caption(QStringLiteral("Parolă acces (opțional)")));
    column->addWidget(m_parola);
    QLabel *once = plainLabel(QStringLiteral("✓ O singură încercare"));
    setTextStyle(once, AppTheme::fontBody, QFont::Normal, AppTheme::successDark);
    column->addWidget(once);
    m_randomizat = new QCheckBox(QStringLiteral("Randomizare întrebări"));
    m_randomizat->setObjectName(QStringLiteral("randomizatCheck"));
    m_randomizat->setChecked(true);
    column->addWidget(m_randomizat);

    column->addWidget(caption(QStringLiteral("Selectează clasele și elevii *")));
    m_pupilsBusy = new QProgressBar;
    m_pupilsBusy->setObjectName(QStringLiteral("eleviLoading"));
    m_pupilsBusy->setRange(0, 0);
    m_pupilsBusy->setFixedHeight(4);
    m_pupilsBusy->setTextVisible(false);
    m_pupilsBusy->hide();
    column->addWidget(m_pupilsBusy);
    m_noClasses = mutedText(QStringLiteral("Nu s-au găsit clase"), QStringLiteral("noClassesLabel"));
    column->addWidget(m_noClasses);
    m_treeModel = new QStandardItemModel(this);
    m_tree = new QTreeView;
    m_tree->setObjectName(QStringLiteral("claseTree"));
    m_tree->setAccessibleName(QStringLiteral("Clase și elevi"));
    m_tree->setModel(m_treeModel);
    m_tree->setHeaderHidden(true);
    m_tree->setItemDelegate(new ClassRowDelegate(m_tree));
    m_tree->setMinimumHeight(260);
    connect(m_treeModel, &QStandardItemModel::itemChanged, this, &CreareLansareScreen::onItemChanged);
    // A class's or pupil's accessible action ticks it, as a click on the tick does.
    tickOnAccessibleToggle(m_tree);
    // A class that holds its pupils opens and folds through the tree too.
    nameGroupFolding(m_tree);
    column->addWidget(m_tree);
    m_count = plainLabel(QString(), nullptr, {}, QStringLiteral("eleviCount"));
    setTextStyle(m_count, AppTheme::fontBody, QFont::DemiBold, AppTheme::successDark);
    column->addWidget(m_count);

    m_lanseaza = new QPushButton(QStringLiteral("Lansează chestionarul"));
    m_lanseaza->setObjectName(QStringLiteral("lanseazaButton"));
    setButtonLook(m_lanseaza, workingButtonLook(AppTheme::success));
    connect(m_lanseaza, &QPushButton::clicked, this, &CreareLansareScreen::lanseaza);
    column->addWidget(m_lanseaza);

    m_state->setContent(scroll);
    connect(m_state, &LoadStateView::retryRequested, this, &CreareLansareScreen::loadClase);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_state, 1);
    // The page's messages sit below its content, never over the classes
    // and pupils being ticked.
    auto *messages = new QVBoxLayout;
    messages->setContentsMargins(16, 0, 16, 0);
    layout->addLayout(messages);
    SnackBar::reservePlace(this, messages);
    renderChestionar();
    renderCount();
    loadClase();
}

CreareLansareScreen::~CreareLansareScreen() = default;

void CreareLansareScreen::setWindow(const QDateTime &start, const QDateTime &end)
{
    m_incepe->setValue(start);
    m_expira->setValue(end);
}

void CreareLansareScreen::setChestionar(const teste::Chestionar &chestionar)
{
    m_chestionar = chestionar;
    renderChestionar();
}

void CreareLansareScreen::loadClase()
{
    // A failed class list shows its text with "Reîncearcă".
    m_work->load<QList<teste::ClasaLansare>>(m_state, m_service->getClaseLansare(),
                                             [this](QList<teste::ClasaLansare> clase) {
                                                 m_clase = std::move(clase);
                                                 m_elevi.clear();
                                                 m_filling = true;
                                                 m_treeModel->clear();
                                                 for (int i = 0; i < m_clase.size(); ++i) {
                                                     const teste::ClasaLansare &c = m_clase.at(i);
                                                     const QString elevi =
                                                         QString::number(c.nrElevi) + QStringLiteral(" elevi");
                                                     auto *item = new QStandardItem(c.numeClasa);
                                                     item->setData(elevi, kSubtitleRole);
                                                     item->setData(c.numeClasa, Qt::AccessibleTextRole);
                                                     item->setData(elevi, Qt::AccessibleDescriptionRole);
                                                     item->setToolTip(c.numeClasa + QStringLiteral(", ") + elevi);
                                                     item->setCheckable(true);
                                                     item->setEditable(false);
                                                     item->setData(i, kClassIndexRole);
                                                     m_treeModel->appendRow(item);
                                                 }
                                                 m_filling = false;
                                                 m_noClasses->setVisible(m_clase.isEmpty());
                                                 m_tree->setVisible(!m_clase.isEmpty());
                                                 renderCount();
                                                 return true;
                                             });
}

void CreareLansareScreen::onItemChanged(QStandardItem *item)
{
    if (m_filling)
        return;
    const bool ticked = item->checkState() == Qt::Checked;
    if (!item->parent()) {
        toggleClasa(item->data(kClassIndexRole).toInt(), ticked);
        return;
    }
    const int classIndex = item->parent()->data(kClassIndexRole).toInt();
    const int pupil = item->data(kElevIndexRole).toInt();
    QList<teste::ElevLansare> &list = m_elevi[m_clase.at(classIndex).idClasa];
    if (pupil >= 0 && pupil < list.size())
        list[pupil].selectat = ticked;
    renderCount();
}

void CreareLansareScreen::toggleClasa(int index, bool ticked)
{
    if (index < 0 || index >= m_clase.size())
        return;
    teste::ClasaLansare &c = m_clase[index];
    c.selectata = ticked;
    QStandardItem *item = m_treeModel->item(index);
    if (!ticked) {
        m_elevi.remove(c.idClasa);
        m_filling = true;
        item->removeRows(0, item->rowCount());
        m_filling = false;
        renderCount();
        return;
    }
    if (m_elevi.contains(c.idClasa))
        return;
    ++m_pupilLoads;
    m_pupilsBusy->show();
    const int idClasa = c.idClasa;
    m_work->run<QList<teste::ElevLansare>>(
        m_service->getEleviClasa(c.idClasa, c.anull, c.idUnitSc, c.idJudet),
        [this, index, idClasa](QList<teste::ElevLansare> elevi) {
            m_pupilsBusy->setVisible(--m_pupilLoads > 0);
            if (!m_clase.at(index).selectata)
                return;
            QStandardItem *classItem = m_treeModel->item(index);
            m_filling = true;
            for (int i = 0; i < elevi.size(); ++i) {
                elevi[i].selectat = true;
                auto *pupil = new QStandardItem(elevi.at(i).numePrenume);
                pupil->setCheckable(true);
                pupil->setEditable(false);
                pupil->setCheckState(Qt::Checked);
                pupil->setData(i, kElevIndexRole);
                classItem->appendRow(pupil);
            }
            m_filling = false;
            m_elevi.insert(idClasa, elevi);
            m_tree->expand(classItem->index());
            renderCount();
        },
        [this, index](const QString &text) {
            m_pupilsBusy->setVisible(--m_pupilLoads > 0);
            // A class whose pupils could not be read is not left ticked: a
            // launch would silently leave it out.
            m_clase[index].selectata = false;
            m_filling = true;
            m_treeModel->item(index)->setCheckState(Qt::Unchecked);
            m_filling = false;
            msg(QStringLiteral("Elevii clasei %1 nu au putut fi încărcați: %2")
                    .arg(m_clase.at(index).numeClasa, teste::withoutExceptionPrefix(text)),
                true);
            renderCount();
        });
}

void CreareLansareScreen::selecteazaChestionar()
{
    auto *picker = new SelecteazaChestionarScreen(m_context, m_service);
    connect(picker, &SelecteazaChestionarScreen::chosen, this, &CreareLansareScreen::setChestionar);
    m_context.push(picker);
}

void CreareLansareScreen::renderChestionar()
{
    // Grey while no questionnaire is chosen, purple once one is. The tree
    // reads the caption, then what the box shows.
    ButtonLook look;
    look.fill = AppTheme::surface;
    look.ink = m_chestionar ? AppTheme::textPrimary : AppTheme::textSecondary;
    look.border = m_chestionar ? AppTheme::purple : AppTheme::outline;
    look.radius = 8;
    look.bold = false;
    look.alignLeft = true;
    look.padding = QStringLiteral("8px 12px");
    setButtonLook(m_chestionarBox, look);
    m_chestionarBox->setAccessibleName(QStringLiteral("Chestionar"));
    auto *box = static_cast<ChestionarBox *>(m_chestionarBox);
    // It reads what it shows; its press says what it does.
    if (!m_chestionar) {
        box->showPrompt(QStringLiteral("Apasă pentru a selecta chestionarul"));
        m_chestionarBox->setAccessibleDescription(box->text());
        m_chestionarBox->setToolTip(QStringLiteral("Alege chestionarul"));
        return;
    }
    m_chestionarBox->setToolTip(QStringLiteral("Schimbă chestionarul"));
    const QString line =
        m_chestionar->disciplina + QStringLiteral(" • ") + QString::number(m_chestionar->nrIntrebari) + QStringLiteral(" întrebări");
    box->showChoice(m_chestionar->titlu, line);
    m_chestionarBox->setAccessibleDescription(m_chestionar->titlu + QStringLiteral(". ") + line);
}

void CreareLansareScreen::renderCount()
{
    const int n = teste::numarEleviSelectati(m_clase, m_elevi);
    m_count->setVisible(n > 0);
    m_count->setText(QString::number(n) + QStringLiteral(" elevi selectați"));
    m_lanseaza->setText(m_submitting ? QStringLiteral("Se lansează...") : QStringLiteral("Lansează chestionarul"));
    // The send sign goes with the words "Lansează chestionarul"; while the
    // launch is sent, a small progress indicator in its place, the button
    // off.
    if (m_submitting) {
        setButtonBusy(m_lanseaza, true, AppTheme::onPrimary);
        return;
    }
    setButtonBusy(m_lanseaza, false);
    m_lanseaza->setEnabled(true);
    m_lanseaza->setIcon(glyphIcon(glyphs::kSend, AppTheme::onPrimary, 18));
}

void CreareLansareScreen::msg(const QString &text, bool error)
{
    SnackBar::show(this, teste::withoutExceptionPrefix(text), error ? AppTheme::error : AppTheme::success);
}

void CreareLansareScreen::close()
{
    m_context.pop();
}

void CreareLansareScreen::lanseaza()
{
    QList<teste::ClasaLansare> bifate;
    for (const teste::ClasaLansare &c : m_clase)
        if (c.selectata)
            bifate << c;
    QString problem;
    if (!m_chestionar)
        problem = QStringLiteral("Selectează un chestionar");
    else if (m_titlu->text().trimmed().isEmpty())
        problem = QStringLiteral("Titlul afișat este obligatoriu");
    else if (bifate.isEmpty())
        problem = QStringLiteral("Selectează cel puțin o clasă");
    else if (teste::numarEleviSelectati(m_clase, m_elevi) == 0)
        problem = QStringLiteral("Niciun elev selectat");
    else if (m_expira->value() <= m_incepe->value())
        problem = QStringLiteral("Data expirare trebuie să fie după start");
    if (!problem.isEmpty()) {
        msg(problem, true);
        return;
    }
    m_submitting = true;
    renderCount();
    // The launch's own texts, as the server words them: no prefix, and no
    // "Exception: " before a refusal. A launch closes this page: its
    // message goes with launched() to the page the user lands on.
    m_work->write<teste::LansareRezultat>(
        teste::failingWithoutExceptionPrefix(m_work->writer<teste::ChestionareApiService>()->lansareChestionar(
            m_chestionar->id, m_titlu->text().trimmed(), m_nota->toPlainText().trimmed(),
            serverDateTime(m_incepe->value()), serverDateTime(m_expira->value()), m_randomizat->isChecked(),
            m_parola->text().trimmed(), bifate, m_elevi)),
        PageWork::WriteTexts{QString(), QString()},
        [this](const teste::LansareRezultat &rezultat) {
            m_submitting = false;
            const QString message = QStringLiteral("Lansat către ") + rezultat.nrDestinatari + QStringLiteral(" elevi");
            close();
            Q_EMIT launched(message);
        },
        [this](const QString &) {
            m_submitting = false;
            renderCount();
        });
}

} // namespace zentrix::teste
