#include "screens/cadre/observatii_panel.h"

#include "core/app_context.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/pages/flow_layout.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/form_hold.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/hold_button.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/refused_words_back.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/tab_chain.h"
#include "widgets/theme/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zentrix::cadre {

namespace {

constexpr int kQuickMs = 1000;
constexpr int kLongMs = 4000;
// Said before a refusal that came once the form was gone.
const QString kNotSent = QStringLiteral("Observația nu a fost trimisă.");
// The free text's form among the words refused once their form was gone
// (RefusedWords), for the class and the pupil.
const QString kTextForm = QStringLiteral("cadre.observatie_text");

QString observatiiRecord(const Student &student, const ClassRoom &classRoom)
{
    return QString::number(classRoom.idClase) + QLatin1Char('/') + QString::number(student.idEleviSiiir);
}

QList<QuickObservatie> buildQuick()
{
    const QString negativ = QStringLiteral("negativ");
    const QString pozitiv = QStringLiteral("pozitiv");
    return {
        {QStringLiteral("😴"), QStringLiteral("Neatent"), negativ},
        {QStringLiteral("😡"), QStringLiteral("Comportament neadecvat"), negativ},
        {QStringLiteral("⏰"), QStringLiteral("Intarziere"), negativ},
        {QStringLiteral("📱"), QStringLiteral("Telefon"), negativ},
        {QStringLiteral("🗣"), QStringLiteral("Deranjeaza"), negativ},
        {QStringLiteral("📕"), QStringLiteral("Tema nefacuta"), negativ},
        {QStringLiteral("🚫"), QStringLiteral("Lipsa materiale"), negativ},
        {QStringLiteral("⚠"), QStringLiteral("Avertisment"), negativ},
        {QStringLiteral("⭐"), QStringLiteral("Foarte activ"), pozitiv},
        {QStringLiteral("👀"), QStringLiteral("Atent"), pozitiv},
        {QStringLiteral("🏆"), QStringLiteral("Disciplinat"), pozitiv},
        {QStringLiteral("📈"), QStringLiteral("Progres"), pozitiv},
        {QStringLiteral("🤝"), QStringLiteral("Ajuta colegii"), pozitiv},
        {QStringLiteral("💪"), QStringLiteral("Efort"), pozitiv},
        {QStringLiteral("💡"), QStringLiteral("Raspunsuri excelente"), pozitiv},
        {QStringLiteral("👏"), QStringLiteral("Felicitari"), pozitiv},
    };
}

ButtonLook chipLook(bool negative)
{
    ButtonLook look;
    look.fill = negative ? AppTheme::errorSurface : AppTheme::successSurface;
    look.border = negative ? AppTheme::errorLight : AppTheme::successLight;
    look.ink = negative ? AppTheme::errorDeep : AppTheme::successDeep;
    look.radius = 16;
    look.fontSize = AppTheme::fontHint;
    look.bold = false;
    look.minWidth = 0;
    look.padding = QStringLiteral("6px 10px");
    return look;
}

} // namespace

const QList<QuickObservatie> &ObservatiiPanel::quickObservatii()
{
    static const QList<QuickObservatie> quick = buildQuick();
    return quick;
}

ObservatiiPanel::ObservatiiPanel(AppContext &context, PageWork *work, Student student, ClassRoom classRoom,
                                 QWidget *listPage, std::function<void()> reload, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(work), m_student(std::move(student)),
      m_classRoom(std::move(classRoom)), m_reload(std::move(reload)), m_text(new QLineEdit(this))
{
    setObjectName(QStringLiteral("observatiiPanel"));
    auto *quick = new QWidget(this);
    quick->setObjectName(QStringLiteral("quickObservatii"));
    auto *quickLayout = new QVBoxLayout(quick);
    quickLayout->setContentsMargins(12, 12, 12, 12);
    quickLayout->setSpacing(8);
    quickLayout->addWidget(plainLabel(QStringLiteral("Observații rapide:"), quick,
                                      AppTheme::textStyle(AppTheme::fontBody, QColor(), true)));
    auto *chips = new QWidget(quick);
    auto *flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QList<QuickObservatie> &entries = quickObservatii();
    for (int i = 0; i < entries.size(); ++i) {
        const QuickObservatie &entry = entries.at(i);
        auto *chip = new HoldButton(entry.emoji + QLatin1Char(' ') + entry.text, chips);
        chip->setObjectName(QStringLiteral("quickChip%1").arg(i));
        chip->setAccessibleName(entry.text);
        chip->setCursor(Qt::PointingHandCursor);
        setButtonLook(chip, chipLook(entry.tip == QLatin1String("negativ")));
        // What it does, said without the pointer (the tree reads it as the
        // press's words): held down, or through its menu, with a message.
        chip->setToolTip(QStringLiteral("Trimite observația (ținută apăsat: cu mesaj)"));
        // Its second command, offered in the tree and run by Shift+Return.
        chip->setHoldName(QStringLiteral("Trimite cu mesaj"));
        // A click does not take the keyboard: keys typed next are never
        // taken as another press of the chip.
        chip->setFocusPolicy(Qt::TabFocus);
        // Held while its observation is sent: a second press sends nothing,
        // and a keyboard on it waits for it and is back on it once the
        // server answered.
        auto *hold = new FormHold(chip);
        hold->addSend(chip);
        m_chipHolds << hold;
        connect(chip, &QPushButton::clicked, this, [this, i] { sendQuick(i); });
        connect(chip, &HoldButton::held, this, [this, i] { sendQuickWithMessage(i); });
        flow->addWidget(chip);
    }
    quickLayout->addWidget(chips);
    // Its letters are the smallest on the panel and drawn lighter than
    // their colour: a deeper grey keeps them at 4.5:1 on every screen.
    quickLayout->addWidget(plainLabel(QStringLiteral("Click = trimite instant | Click lung = adaugă mesaj"), quick,
                                      AppTheme::textStyle(AppTheme::fontBadge, AppTheme::textStrong),
                                      QStringLiteral("quickHint")));

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    setVariant(line, variant::kDivider);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("observatieInputBar"));
    setSurface(bar, {AppTheme::surfaceSoft, AppTheme::outline, 0, 0, true});
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 8, 12, 8);
    barLayout->setSpacing(8);
    m_text->setObjectName(QStringLiteral("observatieText"));
    m_text->setPlaceholderText(QStringLiteral("Scrie o observație text..."));
    m_text->setAccessibleName(QStringLiteral("Observație text"));
    setVariant(m_text, variant::kRoundField);
    auto *sendButton = new QPushButton(bar);
    sendButton->setObjectName(QStringLiteral("sendObservatieButton"));
    sendButton->setIcon(glyphIcon(glyphs::kEmail, AppTheme::onPrimary, 18));
    sendButton->setAccessibleName(QStringLiteral("Trimite observația"));
    sendButton->setToolTip(QStringLiteral("Trimite observația"));
    setVariant(sendButton, variant::kRound);
    connect(sendButton, &QPushButton::clicked, this, &ObservatiiPanel::sendText);
    connect(m_text, &QLineEdit::returnPressed, this, &ObservatiiPanel::sendText);
    barLayout->addWidget(m_text, 1);
    barLayout->addWidget(sendButton);
    m_textHold = new FormHold(this);
    m_textHold->addField(m_text);
    m_textHold->addSend(sendButton);
    // A text refused once the pupil's file was left comes back into it.
    takeRefusedWords(context, this, kTextForm, observatiiRecord(m_student, m_classRoom), {m_text});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(quick);
    layout->addWidget(line);
    layout->addWidget(listPage, 1);
    layout->addWidget(bar);
    // Tab goes as the panel reads: the quick chips, the observations, then
    // the text field under them (made first) and its send button.
    chainTabStops(tabStopsIn(quick) + tabStopsIn(listPage) + QList<QWidget *>{m_text, sendButton});
}

ObservatieNoua ObservatiiPanel::observatie(const QString &categorie) const
{
    ObservatieNoua o;
    o.elevCnp = m_student.cnp;
    o.elevNume = m_student.displayName();
    o.idClasa = m_classRoom.idClase;
    o.idUnitSc = m_classRoom.idUnitScOrZero();
    o.anull = m_classRoom.anullOrZero();
    o.categorie = categorie;
    return o;
}

void ObservatiiPanel::sent(const QString &successText, int durationMs)
{
    SnackBar::success(this, successText, durationMs);
    if (m_reload)
        m_reload();
}

void ObservatiiPanel::sendQuick(int index)
{
    const QuickObservatie &entry = quickObservatii().at(index);
    ObservatieNoua o = observatie(entry.text);
    o.emoji = entry.emoji;
    o.tip = entry.tip;
    // The error text alone.
    m_work->writeFrom(
        m_chipHolds.at(index), [this, o] { return m_work->writer<CadreApiService>()->addObservatie(o); },
        PageWork::WriteTexts{entry.emoji + QLatin1Char(' ') + entry.text + QStringLiteral(" trimis"), QString(),
                             kQuickMs, kLongMs},
        [this] {
            if (m_reload)
                m_reload();
        });
}

void ObservatiiPanel::sendQuickWithMessage(int index)
{
    const QuickObservatie entry = quickObservatii().at(index);
    FormDialog::Options options;
    options.objectName = QStringLiteral("observatieMesajDialog");
    options.title = entry.emoji + QLatin1Char(' ') + entry.text;
    options.confirmText = QStringLiteral("Trimite");
    options.notSaved = kNotSent;
    auto *dialog = new FormDialog(options, this);
    auto *field = new QPlainTextEdit(dialog);
    field->setObjectName(QStringLiteral("mesajField"));
    field->setPlaceholderText(QStringLiteral("Mesaj suplimentar..."));
    field->setAccessibleName(QStringLiteral("Mesaj suplimentar"));
    field->setTabChangesFocus(true);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 16);
    dialog->body()->addWidget(field);
    // Back from the dialog (sent, refused then left, or cancelled), the
    // keyboard is on the chip that opened it from the keyboard.
    auto *chip = findChild<QWidget *>(QStringLiteral("quickChip%1").arg(index));
    if (chip && chip->hasFocus())
        connect(dialog, &QDialog::finished, chip, [chip] { chip->setFocus(Qt::OtherFocusReason); });
    dialog->setSubmit(
        m_context,
        [this, entry, field](PageWork &work) {
            ObservatieNoua o = observatie(entry.text);
            o.emoji = entry.emoji;
            o.tip = entry.tip;
            // The message as typed; it may be empty.
            o.mesaj = field->toPlainText();
            return work.writer<CadreApiService>()->addObservatie(o);
        },
        [this, entry] { sent(entry.emoji + QLatin1Char(' ') + entry.text + QStringLiteral(" trimis cu mesaj"), kLongMs); });
    dialog->open();
}

void ObservatiiPanel::sendText()
{
    const QString text = m_text->text().trimmed();
    if (text.isEmpty())
        return;
    // The field takes no typing while its text is sent, and a second
    // Return sends nothing; sent, the field is emptied of what went.
    const ObservatieNoua o = observatie(text);
    PageWork::WriteTexts texts{QStringLiteral("Observație trimisă"), QString(), kQuickMs, kLongMs};
    // Refused once the page was left, it says so where the user went.
    texts.notSaved = kNotSent;
    // Its words wait for the pupil's file to be opened again.
    texts.refused = refusedDraft(kTextForm, observatiiRecord(m_student, m_classRoom), {m_text});
    m_work->writeFrom(
        m_textHold, [this, o] { return m_work->writer<CadreApiService>()->addObservatie(o); }, std::move(texts),
        [this, text] {
            if (m_text->text().trimmed() == text)
                m_text->clear();
            if (m_reload)
                m_reload();
        });
}

void ObservatiiPanel::confirmDelete(const Observatie &o)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("deleteObservatieDialog");
    options.title = QStringLiteral("Șterge observația?");
    options.confirmText = QStringLiteral("Șterge");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(options, o.titlu, this);
    const int id = o.id;
    connect(dialog, &QDialog::accepted, this, [this, id] {
        m_work->write(m_work->writer<CadreApiService>()->deleteObservatie(id),
                      PageWork::WriteTexts{QStringLiteral("Observație ștearsă"), QString(), kLongMs}, [this] {
                          if (m_reload)
                              m_reload();
                      });
    });
    dialog->open();
}

} // namespace zentrix::cadre
