#include "screens/contracte/date_unitate_screen.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/form_hold.h"
#include "widgets/forms/field_action.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/icons.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/forms/load_state_view.h"

namespace zentrix::contracte {

namespace {

struct DateUnitateField {
    QString key;
    QString label;
    QString hint;
    int section;
    bool digits = false;
    bool twoLines = false;
    bool half = false;
};

constexpr int kDateUnitateIconSize = 20;

const QStringList kDateUnitateSections{QStringLiteral("🏫 Identitate"), QStringLiteral("📍 Adresă"),
                                       QStringLiteral("📞 Contact"), QStringLiteral("🏛️ Autoritate")};

const QList<DateUnitateField> &dateUnitateFields()
{
    static const QList<DateUnitateField> fields{
        {QStringLiteral("UNITATEA_PJ"), QStringLiteral("Denumirea unității de învățământ *"),
         QStringLiteral("ex: ȘCOALA GIMNAZIALĂ NR. 7 VALEA ALBĂ"), 0},
        {QStringLiteral("cif"), QStringLiteral("Cod fiscal (CIF/CUI) *"), QString(), 0, true, false, true},
        {QStringLiteral("sirues"), QStringLiteral("Cod SIRUES"), QString(), 0, true, false, true},
        {QStringLiteral("adresa"), QStringLiteral("Adresa completă"), QStringLiteral("Strada, nr., localitate, județ"), 1,
         false, true},
        {QStringLiteral("telefon"), QStringLiteral("Telefon"), QString(), 2, false, false, true},
        {QStringLiteral("email"), QStringLiteral("Email"), QString(), 2, false, false, true},
        {QStringLiteral("www"), QStringLiteral("Website"), QStringLiteral("https://..."), 2},
        {QStringLiteral("isj_denumire"), QStringLiteral("Denumire ISJ"),
         QStringLiteral("ex: Rarazodoratul Școlar Județean Bacău"), 3},
    };
    return fields;
}

QString dateUnitateText(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        return box->toPlainText();
    return QString();
}

void setDateUnitateText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        box->setPlainText(text);
}

// The picture before a field's text, of what it holds: the school for its
// name, a number sign for its codes, a house for its address, then a
// telephone, an envelope, a globe and an office building for the county
// school authority. Grey, 20 px.
QIcon dateUnitateIcon(const QString &key)
{
    constexpr int size = kDateUnitateIconSize;
    const QColor color = AppTheme::textSecondary;
    if (key == QLatin1String("UNITATEA_PJ"))
        return makeIcon(IconKind::school, color, size);
    if (key == QLatin1String("cif") || key == QLatin1String("sirues"))
        return glyphIcon(glyphs::kNumber, color, size);
    if (key == QLatin1String("adresa"))
        return glyphIcon(glyphs::kHome, color, size);
    if (key == QLatin1String("telefon"))
        return glyphIcon(glyphs::kPhone, color, size);
    if (key == QLatin1String("email"))
        return glyphIcon(glyphs::kEmail, color, size);
    if (key == QLatin1String("www"))
        return glyphIcon(glyphs::kWeb, color, size);
    return glyphIcon(glyphs::kBusiness, color, size);
}

} // namespace

const QStringList &DateUnitateScreen::keys()
{
    static const QStringList list = [] {
        QStringList k;
        for (const DateUnitateField &f : dateUnitateFields())
            k << f.key;
        return k;
    }();
    return list;
}

DateUnitateScreen::DateUnitateScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_view(new LoadStateView(this))
{
    setObjectName(QStringLiteral("dateUnitateScreen"));
    auto *bar = new PageBar(this);
    bar->setTitle(QStringLiteral("Date unitate școlară"));
    bar->setBackPops(context);
    m_view->setErrorIcon(AppTheme::error, 48);
    m_view->setContent(buildForm());
    connect(m_view, &LoadStateView::retryRequested, this, &DateUnitateScreen::load);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // A refused save says so here, above the form under the bar: it covers
    // no section heading, caption or field, whichever part is scrolled to.
    m_messages = new QVBoxLayout;
    m_messages->setContentsMargins(24, 8, 24, 0);
    column->addLayout(m_messages);
    column->addWidget(m_view, 1);
    load();
}

QWidget *DateUnitateScreen::buildForm()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(6);

    auto *warning = plainLabel(
        QStringLiteral("⚠ Atenție: aceste date apar în antetul TUTUROR documentelor generate (SCIM, Foi Matricole, "
                       "Contracte, Secretariat). Modificările intră în vigoare imediat pentru toate modulele."),
        content);
    warning->setObjectName(QStringLiteral("dateUnitateAtentie"));
    warning->setWordWrap(true);
    setSurface(warning, Surface{AppTheme::warningSurface, AppTheme::warning, 8, 12, false, AppTheme::warningText});
    column->addWidget(warning);

    const QList<DateUnitateField> &fields = dateUnitateFields();
    int section = -1;
    QHBoxLayout *pair = nullptr;
    for (const DateUnitateField &f : fields) {
        if (f.section != section) {
            section = f.section;
            column->addSpacing(12);
            auto *heading = plainLabel(kDateUnitateSections.at(section), content);
            setTextStyle(heading, AppTheme::fontBody, QFont::Bold, AppTheme::indigo);
            column->addWidget(heading);
            column->addSpacing(4);
        }
        QWidget *input = nullptr;
        if (f.twoLines) {
            auto *box = new DecoratedTextBox(dateUnitateIcon(f.key), kDateUnitateIconSize, content);
            box->setPlaceholderText(f.hint);
            box->setTabChangesFocus(true);
            box->setFixedHeight(64);
            input = box;
        } else {
            auto *line = new QLineEdit(content);
            line->setPlaceholderText(f.hint);
            line->setClearButtonEnabled(false);
            if (f.digits)
                line->setInputMethodHints(Qt::ImhDigitsOnly);
            if (f.key == QLatin1String("telefon"))
                line->setInputMethodHints(Qt::ImhDialableCharactersOnly);
            if (f.key == QLatin1String("email"))
                line->setInputMethodHints(Qt::ImhEmailCharactersOnly);
            addFieldDecoration(line, dateUnitateIcon(f.key), QLineEdit::LeadingPosition, kDateUnitateIconSize);
            input = line;
        }
        input->setObjectName(f.key);
        input->setAccessibleName(f.label);
        m_fields << input;
        auto *caption = plainLabel(f.label, content);
        caption->setBuddy(input);
        setTextStyle(caption, AppTheme::fontCaption, QFont::Normal, AppTheme::textLabel);
        // The caption and its field in one box: two halves on a line read
        // both captions before the fields under them.
        auto *cellBox = new QWidget(content);
        auto *cell = new QVBoxLayout(cellBox);
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(2);
        cell->addWidget(caption);
        cell->addWidget(input);
        if (f.half) {
            if (!pair) {
                pair = new QHBoxLayout;
                pair->setSpacing(12);
                pair->addWidget(cellBox, 1);
                column->addLayout(pair);
            } else {
                pair->addWidget(cellBox, 1);
                pair = nullptr;
            }
        } else {
            column->addWidget(cellBox);
        }
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = new QPushButton(QStringLiteral("Anulează"), content);
    cancel->setObjectName(QStringLiteral("dateUnitateAnuleaza"));
    setVariant(cancel, variant::kOutlined);
    connect(cancel, &QPushButton::clicked, this, [this] { m_context.pop(); });
    m_save = new QPushButton(QStringLiteral("Salvează"), content);
    m_save->setObjectName(QStringLiteral("dateUnitateSalveaza"));
    m_save->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 18));
    connect(m_save, &QPushButton::clicked, this, &DateUnitateScreen::save);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addSpacing(16);
    column->addLayout(buttons);
    column->addStretch(1);
    scroll->setWidget(content);
    m_hold = new FormHold(this);
    m_hold->addFieldsIn(content);
    return scroll;
}

QWidget *DateUnitateScreen::field(const QString &key) const
{
    const int index = keys().indexOf(key);
    return index < 0 ? nullptr : m_fields.value(index);
}

QString DateUnitateScreen::fieldText(const QString &key) const
{
    return dateUnitateText(field(key));
}

void DateUnitateScreen::load()
{
    if (!m_context.auth().session()) {
        m_view->showError(kSesiuneLipsa);
        return;
    }
    m_work->load<DateUnitateRaw>(m_view, m_work->service<ContracteAdminService>()->fetchDateUnitateRaw(),
                              [this](const DateUnitateRaw &record) {
                                  for (const QString &key : keys())
                                      setDateUnitateText(field(key), record.value(key));
                                  return true;
                              });
}

void DateUnitateScreen::setSaving(bool saving)
{
    m_saving = saving;
    // Disabled, with a small progress indicator in place of its icon.
    setButtonBusy(m_save, saving);
}

void DateUnitateScreen::save()
{
    if (m_saving || !m_context.auth().session())
        return;
    DateUnitateFields fields;
    for (const QString &key : keys())
        fields.append({key, fieldText(key).trimmed()});
    // A new attempt: what was said of the last one no longer holds.
    SnackBar::clear(this);
    setSaving(true);
    PageWork::WriteTexts texts{kSalvat};
    texts.failurePlace = m_messages;
    texts.notSaved = QStringLiteral("Datele unității nu au fost salvate.");
    // The fields take no typing while they are saved: the page closes over
    // what was sent.
    const bool started = m_work->writeFrom(
        m_hold, [this, fields] { return m_work->writer<ContracteAdminService>()->updateDateUnitate(fields); },
        std::move(texts),
        [this] {
            Q_EMIT saved();
            m_context.pop();
        },
        [this](const QString &) { setSaving(false); });
    if (!started)
        setSaving(false);
}

} // namespace zentrix::contracte
