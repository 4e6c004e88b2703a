#include "screens/portofoliu/portofoliu_document_wizard_dynamic.h"

#include "screens/portofoliu/generare_document.h"

#include "core/app_context.h"
#include "core/json.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "core/providers/auth_provider.h"
#include "models/portofoliu/portofoliu_reguli.h"
#include "services/cadre/cadre_api_service.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "widgets/forms/field_date.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/pages/flow_layout.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/form_hold.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/busy_button.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/controls/marked_note.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/toggle_switch.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::portofoliu {

namespace {

const QStringList &coduriPerioada()
{
    static const QStringList coduri = {QStringLiteral("anual"), QStringLiteral("modul1"), QStringLiteral("modul2"),
                                       QStringLiteral("modul3"), QStringLiteral("modul4"), QStringLiteral("modul5")};
    return coduri;
}

// The heading of a page: a short indigo bar and the title.
QWidget *titluSectiune(const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    auto *bar = new QFrame(row);
    bar->setFixedSize(4, 22);
    setSurface(bar, {AppTheme::indigo, {}, 2, 0});
    layout->addWidget(bar);
    QLabel *label = plainLabel(text, row, {}, QStringLiteral("titluSectiune"));
    label->setWordWrap(true);
    setTextStyle(label, AppTheme::fontDialogTitle, QFont::Bold, AppTheme::indigo);
    layout->addWidget(label, 1);
    return row;
}

QLabel *etichetaCamp(const QString &text, QWidget *field, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setWordWrap(true);
    setTextStyle(label, AppTheme::fontBody, QFont::Bold, AppTheme::textPrimary);
    if (field) {
        label->setBuddy(field);
        field->setAccessibleName(text);
    }
    return label;
}

QLabel *linieAjutor(const QString &text, QWidget *parent, bool italic = false)
{
    QLabel *label = plainLabel(text, parent, {}, QStringLiteral("hintCamp"));
    label->setWordWrap(true);
    setTextStyle(label, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    if (italic) {
        QFont f = label->font();
        f.setItalic(true);
        label->setFont(f);
    }
    return label;
}

QLabel *casetaDinamica(const QString &text, const QColor &fill, const QColor &border, const QString &name,
                       QWidget *parent)
{
    QLabel *box = plainLabel(text, parent, {}, name);
    box->setWordWrap(true);
    setSurface(box, {fill, border, 8, 12, false, AppTheme::textPrimary});
    return box;
}

// A light-blue box with a blue border and the information mark before its
// words (the mark alone when it has none).
MarkedNote *notaInformativa(const QString &text, const QString &name, QWidget *parent)
{
    return new MarkedNote(glyphs::kInfo, text, {AppTheme::primaryContainer, AppTheme::accentBlue, AppTheme::accentBlue},
                          name, parent);
}

QProgressBar *inel(const QString &name, QWidget *parent)
{
    return indicatorIncarcare(name, AppTheme::indigoLight, AppTheme::indigo, parent);
}

QComboBox *comboCamp(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
}

} // namespace

PortofoliuDocumentWizardDynamic::PortofoliuDocumentWizardDynamic(AppContext &context, WizardArgs args,
                                                                 IntakeSchema schema, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(std::move(args)), m_schema(std::move(schema)),
      m_work(new PageWork(context, this)), m_raspunsuri(m_schema), m_perioadaCod(m_schema.perioadaDefault)
{
    setObjectName(QStringLiteral("portofoliuDocumentWizardDynamic"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    PageBar *bar = baraAsistent(this, m_args.denumire, AppTheme::indigoSurface, AppTheme::indigoDeep);
    setTextStyle(bar->titleLabel(), AppTheme::fontHeading, QFont::Bold);
    connect(bar, &PageBar::backRequested, this, &PortofoliuDocumentWizardDynamic::inchideCuRezultat);
    m_bara = bar;
    root->addWidget(bar);

    m_views = new QStackedWidget(this);
    auto *wizard = new QWidget;
    auto *wizardColumn = new QVBoxLayout(wizard);
    wizardColumn->setContentsMargins(0, 0, 0, 0);
    wizardColumn->setSpacing(0);
    m_progress = new QProgressBar(wizard);
    m_progress->setObjectName(QStringLiteral("progresPasi"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(6);
    m_progress->setAccessibleName(QStringLiteral("Progres"));
    setBarColors(m_progress, AppTheme::indigoLight, AppTheme::indigo, 0);
    wizardColumn->addWidget(m_progress);
    construiestePagini(wizardColumn);

    auto *bottom = new QFrame(wizard);
    bottom->setObjectName(QStringLiteral("baraPasi"));
    setSurface(bottom, {AppTheme::surface, AppTheme::outline, 0, 0, true});
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 10, 16, 10);
    m_inapoi = new QPushButton(glyphIcon(glyphs::kBack, AppTheme::primary, 18), QStringLiteral("Înapoi"), bottom);
    m_inapoi->setObjectName(QStringLiteral("inapoiButton"));
    m_inapoi->setAccessibleDescription(kPasulAnterior);
    setVariant(m_inapoi, variant::kOutlined);
    connect(m_inapoi, &QPushButton::clicked, this, &PortofoliuDocumentWizardDynamic::inapoi);
    bottomRow->addWidget(m_inapoi);
    bottomRow->addStretch(1);
    m_contor = plainLabel(QString(), bottom, {}, QStringLiteral("contorPasi"));
    setTextStyle(m_contor, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    bottomRow->addWidget(m_contor);
    bottomRow->addSpacing(16);
    m_inainte = new QPushButton(QStringLiteral("Înainte"), bottom);
    m_inainte->setObjectName(QStringLiteral("inainteButton"));
    m_inainte->setIcon(glyphIcon(glyphs::kChevron, AppTheme::onPrimary, 18));
    m_inainte->setLayoutDirection(Qt::RightToLeft);
    connect(m_inainte, &QPushButton::clicked, this, &PortofoliuDocumentWizardDynamic::inainte);
    bottomRow->addWidget(m_inainte);
    m_genereazaButton = new QPushButton(glyphIcon(glyphs::kSparkle, AppTheme::onPrimary, 18),
                                        QStringLiteral("Generează document"), bottom);
    m_genereazaButton->setObjectName(QStringLiteral("genereazaButton"));
    ButtonLook look = workingButtonLook(AppTheme::indigo);
    look.padding = QStringLiteral("10px 18px");
    setButtonLook(m_genereazaButton, look);
    connect(m_genereazaButton, &QPushButton::clicked, this, &PortofoliuDocumentWizardDynamic::startGenerare);
    bottomRow->addWidget(m_genereazaButton);
    wizardColumn->addWidget(bottom);
    m_views->addWidget(wizard);

    // The result.
    auto *result = new QWidget;
    result->setObjectName(QStringLiteral("rezultatView"));
    auto *resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(24, 24, 24, 24);
    resultColumn->addStretch(1);
    m_rezultatIcon = plainLabel(QString(), result, {}, QStringLiteral("rezultatIcon"));
    m_rezultatIcon->setAlignment(Qt::AlignCenter);
    resultColumn->addWidget(m_rezultatIcon);
    m_rezultatTitlu = plainLabel(QString(), result, {}, QStringLiteral("rezultatTitlu"));
    // The view that replaces the steps has no control of its own but its
    // way out, which the keyboard never takes by itself: its outcome is told
    // to a screen reader as it shows.
    setAccessibleAlert(m_rezultatTitlu);
    m_rezultatTitlu->setAlignment(Qt::AlignCenter);
    setTextStyle(m_rezultatTitlu, AppTheme::fontTitle, QFont::Bold, AppTheme::textPrimary);
    resultColumn->addWidget(m_rezultatTitlu);
    m_rezultatFisier = plainLabel(QString(), result, {}, QStringLiteral("rezultatFisier"));
    m_rezultatFisier->setAlignment(Qt::AlignCenter);
    m_rezultatFisier->setWordWrap(true);
    setTextStyle(m_rezultatFisier, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    resultColumn->addWidget(m_rezultatFisier);
    resultColumn->addSpacing(16);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *back = new QPushButton(glyphIcon(glyphs::kBack, AppTheme::primary, 18), QStringLiteral("Înapoi la portofoliu"),
                                 result);
    back->setObjectName(QStringLiteral("inapoiPortofoliuButton"));
    // The view's way back ends the wizard with the document made (the
    // portfolio reads it), leaving nothing behind: without a PDF to open,
    // the view starts on it as a step starts on its first control.
    setWayOut(back, false);
    setVariant(back, variant::kOutlined);
    connect(back, &QPushButton::clicked, this, &PortofoliuDocumentWizardDynamic::inchideCuRezultat);
    buttons->addWidget(back);
    m_deschidePdf = new QPushButton(glyphIcon(glyphs::kProgress, AppTheme::onPrimary, 18),
                                    QStringLiteral("Deschide PDF"), result);
    m_deschidePdf->setObjectName(QStringLiteral("deschidePdfButton"));
    connect(m_deschidePdf, &QPushButton::clicked, this, &PortofoliuDocumentWizardDynamic::deschidePdf);
    buttons->addWidget(m_deschidePdf);
    buttons->addStretch(1);
    resultColumn->addLayout(buttons);
    resultColumn->addStretch(1);
    m_views->addWidget(result);
    root->addWidget(m_views, 1);

    if (m_schema.arePasStandard()) {
        incarcaClase();
        if (m_schema.necesitaDisciplina) {
            citesteDiscipline(*m_work, m_discipline, m_disciplina);
        }
    }
    arataPas();
}

PortofoliuDocumentWizardDynamic::~PortofoliuDocumentWizardDynamic() = default;

int PortofoliuDocumentWizardDynamic::totalPasi() const
{
    return (m_schema.arePasStandard() ? 1 : 0) + int(m_schema.pasi.size()) + 1;
}

QString PortofoliuDocumentWizardDynamic::tipPas(int index) const
{
    if (m_schema.arePasStandard()) {
        if (index == 0)
            return QStringLiteral("standard");
        --index;
    }
    if (index >= 0 && index < m_schema.pasi.size())
        return QStringLiteral("aditional:") + QString::number(index);
    return QStringLiteral("final");
}

void PortofoliuDocumentWizardDynamic::construiestePagini(QVBoxLayout *column)
{
    auto *stack = new QStackedWidget;
    stack->setObjectName(QStringLiteral("paginiWizard"));
    // What the request is read from: every step's fields, held while the
    // document is generated.
    m_formular = new FormHold(this);
    m_formular->addFieldsIn(stack);
    for (int i = 0; i < totalPasi(); ++i) {
        const QString tip = tipPas(i);
        QWidget *content = nullptr;
        if (tip == QLatin1String("standard"))
            content = paginaStandard();
        else if (tip.startsWith(QLatin1String("aditional:")))
            content = paginaAditionala(tip.mid(10).toInt());
        else
            content = paginaFinala();
        QVBoxLayout *page = nullptr;
        QScrollArea *scroll =
            makeScrollColumn(QStringLiteral("pagina%1").arg(i + 1), page, QMargins(20, 16, 20, 16), 0);
        page->addWidget(content);
        page->addStretch(1);
        stack->addWidget(scroll);
        m_pagini << scroll;
    }
    column->addWidget(stack, 1);
}

QWidget *PortofoliuDocumentWizardDynamic::paginaStandard()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("paginaStandard"));
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(titluSectiune(QStringLiteral("Date de intrare standard"), w));
    m_claseLoading = inel(QStringLiteral("claseLoading"), w);
    column->addWidget(m_claseLoading);
    const bool restrans = m_args.clasaDiriginte && !m_args.clasaDiriginte->isEmpty();
    m_faraClase = casetaDinamica(
        QStringLiteral("Nu există clase aplicabile pentru acest tip de document")
            + (restrans ? QStringLiteral(" (restricționat la „") + *m_args.clasaDiriginte + QStringLiteral("\")")
                        : QStringLiteral(".")),
        AppTheme::warningSurface, AppTheme::warning, QStringLiteral("faraClase"), w);
    column->addWidget(m_faraClase);
    m_fallbackBox = casetaDinamica(
        QStringLiteral("⚠ Document recomandat oficial pentru cls ") + m_args.claseAplicabile
            + QStringLiteral(". Niciuna din clasele tale nu se potrivește strict — afișăm toate clasele tale pentru "
                             "selectare manuală (responsabilitatea cadrului)."),
        AppTheme::warningLight, AppTheme::warningDark, QStringLiteral("fallbackClase"), w);
    setTextStyle(m_fallbackBox, AppTheme::fontCaption);
    column->addWidget(m_fallbackBox);

    m_clasaBox = new QWidget(w);
    auto *clasaColumn = new QVBoxLayout(m_clasaBox);
    clasaColumn->setContentsMargins(0, 0, 0, 0);
    m_clasa = comboCamp(QStringLiteral("clasaCombo"), m_clasaBox);
    m_clasa->setPlaceholderText(QStringLiteral("Clasa"));
    connect(m_clasa, &QComboBox::activated, this, &PortofoliuDocumentWizardDynamic::alegeClasa);
    clasaColumn->addWidget(etichetaCamp(QStringLiteral("Clasa"), m_clasa, m_clasaBox));
    clasaColumn->addWidget(m_clasa);
    column->addWidget(m_clasaBox);

    if (m_schema.necesitaElev) {
        m_eleviLoading = inel(QStringLiteral("eleviLoading"), w);
        column->addWidget(m_eleviLoading);
        m_faraElevi = plainLabel(QStringLiteral("Nu sunt elevi în clasa selectată."), w, {},
                                 QStringLiteral("faraElevi"));
        setTextStyle(m_faraElevi, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
        column->addWidget(m_faraElevi);
        m_elevBox = new QWidget(w);
        auto *elevColumn = new QVBoxLayout(m_elevBox);
        elevColumn->setContentsMargins(0, 0, 0, 0);
        m_elev = comboCamp(QStringLiteral("elevCombo"), m_elevBox);
        m_elev->setPlaceholderText(QStringLiteral("Elev"));
        elevColumn->addWidget(etichetaCamp(QStringLiteral("Elev"), m_elev, m_elevBox));
        elevColumn->addWidget(m_elev);
        column->addWidget(m_elevBox);
    }
    if (m_schema.necesitaDisciplina) {
        m_disciplinaBox = new QWidget(w);
        auto *box = new QVBoxLayout(m_disciplinaBox);
        box->setContentsMargins(0, 0, 0, 0);
        m_disciplina = comboCamp(QStringLiteral("disciplinaCombo"), m_disciplinaBox);
        m_disciplina->setPlaceholderText(QStringLiteral("Disciplina"));
        box->addWidget(etichetaCamp(QStringLiteral("Disciplina"), m_disciplina, m_disciplinaBox));
        box->addWidget(m_disciplina);
        column->addWidget(m_disciplinaBox);
    }
    if (m_schema.necesitaPerioada) {
        m_perioadaBox = new QWidget(w);
        auto *box = new QVBoxLayout(m_perioadaBox);
        box->setContentsMargins(0, 0, 0, 0);
        m_perioada = comboCamp(QStringLiteral("perioadaCombo"), m_perioadaBox);
        for (const QString &cod : coduriPerioada())
            m_perioada->addItem(etichetaPerioada(cod), cod);
        m_perioada->setCurrentIndex(m_perioada->findData(m_perioadaCod));
        connect(m_perioada, &QComboBox::activated, this, [this](int index) {
            const QString cod = m_perioada->itemData(index).toString();
            m_perioadaCod = cod.isEmpty() ? QStringLiteral("anual") : cod;
        });
        box->addWidget(etichetaCamp(QStringLiteral("Perioada"), m_perioada, m_perioadaBox));
        box->addWidget(m_perioada);
        column->addWidget(m_perioadaBox);
    }
    m_nivelClasa = notaInformativa(
        QStringLiteral("Acest document se generează la nivel de CLASĂ (nu pe elev individual)."),
        QStringLiteral("nivelClasa"), w);
    column->addWidget(m_nivelClasa);
    return w;
}

QWidget *PortofoliuDocumentWizardDynamic::paginaAditionala(int index)
{
    const PasSchema &pas = m_schema.pasi.at(index);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("paginaAditionala%1").arg(index + 1));
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titluSectiune(pas.titlu.value_or(QStringLiteral("Pas ") + QString::number(index + 1)), w));
    if (!pas.descriere.isEmpty()) {
        QLabel *descriere = plainLabel(pas.descriere, w, {}, QStringLiteral("descrierePas"));
        descriere->setWordWrap(true);
        setTextStyle(descriere, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
        QFont f = descriere->font();
        f.setItalic(true);
        descriere->setFont(f);
        column->addWidget(descriere);
        column->addSpacing(12);
    }
    for (const CampSchema &camp : pas.campuri) {
        column->addWidget(campWidget(camp, w));
        column->addSpacing(16);
    }
    return w;
}

QWidget *PortofoliuDocumentWizardDynamic::campWidget(const CampSchema &camp, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("camp_") + camp.key);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QString key = camp.key;
    const QString label = camp.labelAfisat();
    switch (camp.tip) {
    case TipCamp::Text:
    case TipCamp::Number: {
        auto *edit = new QLineEdit(w);
        edit->setObjectName(QStringLiteral("edit_") + key);
        edit->setPlaceholderText(camp.placeholder);
        column->addWidget(etichetaCamp(label, edit, w));
        column->addWidget(edit);
        QLabel *counter = nullptr;
        if (camp.tip == TipCamp::Number) {
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        } else if (camp.maxLungime && *camp.maxLungime > 0) {
            edit->setMaxLength(*camp.maxLungime);
            counter = linieAjutor(QStringLiteral("0/") + QString::number(*camp.maxLungime), w);
            counter->setObjectName(QStringLiteral("contor_") + key);
            counter->setAlignment(Qt::AlignRight);
        }
        connect(edit, &QLineEdit::textChanged, this, [this, key, counter, camp](const QString &text) {
            m_raspunsuri.seteazaText(key, text);
            if (counter)
                counter->setText(QString::number(text.size()) + QLatin1Char('/') + QString::number(*camp.maxLungime));
        });
        m_arata.insert(key, [this, edit, key] {
            const QString text = m_raspunsuri.text(key);
            if (edit->text() != text)
                edit->setText(text);
        });
        if (!camp.hint.isEmpty())
            column->addWidget(linieAjutor(camp.hint, w));
        if (counter)
            column->addWidget(counter);
        break;
    }
    case TipCamp::Textarea: {
        auto *edit = new QPlainTextEdit(w);
        edit->setObjectName(QStringLiteral("edit_") + key);
        edit->setPlaceholderText(camp.placeholder);
        edit->setTabChangesFocus(true);
        const int line = edit->fontMetrics().lineSpacing();
        edit->setMinimumHeight(3 * line + 16);
        edit->setMaximumHeight(4 * line + 16);
        column->addWidget(etichetaCamp(label, edit, w));
        column->addWidget(edit);
        QLabel *counter = nullptr;
        if (camp.maxLungime && *camp.maxLungime > 0) {
            counter = linieAjutor(QStringLiteral("0/") + QString::number(*camp.maxLungime), w);
            counter->setObjectName(QStringLiteral("contor_") + key);
            counter->setAlignment(Qt::AlignRight);
        }
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, key, counter, camp] {
            QString text = edit->toPlainText();
            // Typing stops at the limit.
            if (camp.maxLungime && *camp.maxLungime > 0 && text.size() > *camp.maxLungime) {
                text.truncate(*camp.maxLungime);
                const QSignalBlocker block(edit);
                edit->setPlainText(text);
                QTextCursor cursor = edit->textCursor();
                cursor.movePosition(QTextCursor::End);
                edit->setTextCursor(cursor);
            }
            m_raspunsuri.seteazaText(key, text);
            if (counter)
                counter->setText(QString::number(text.size()) + QLatin1Char('/') + QString::number(*camp.maxLungime));
        });
        m_arata.insert(key, [this, edit, key] {
            const QString text = m_raspunsuri.text(key);
            if (edit->toPlainText() != text)
                edit->setPlainText(text);
        });
        if (!camp.hint.isEmpty())
            column->addWidget(linieAjutor(camp.hint, w));
        if (counter)
            column->addWidget(counter);
        break;
    }
    case TipCamp::Date: {
        auto *button = new QPushButton(w);
        button->setObjectName(QStringLiteral("data_") + key);
        button->setIcon(glyphIcon(glyphs::kCalendar, AppTheme::textSecondary, 18));
        button->setLayoutDirection(Qt::RightToLeft);
        setVariant(button, variant::kPicker);
        column->addWidget(etichetaCamp(label, button, w));
        column->addWidget(button);
        const auto arata = [this, button, key] {
            const QString text = m_raspunsuri.text(key);
            showFieldDate(button, text, json::parseIsoDate(text), QStringLiteral("Selectează dată"));
        };
        arata();
        m_arata.insert(key, arata);
        connect(button, &QPushButton::clicked, this, [this, key, label, button] {
            // The range reaches at least ten years ahead; the picker opens
            // on a date inside it.
            const QDate today = QDate::currentDate();
            const QDate first(2020, 1, 1);
            const QDate last = std::max(QDate(2030, 1, 1), today.addYears(10));
            const QDate start = json::parseIsoDate(m_raspunsuri.text(key)).value_or(QDate());
            pickDate(
                button, label, start, first, last,
                [this, key](const QDate &day) { setRaspuns(key, day.toString(QStringLiteral("yyyy-MM-dd"))); },
                QStringLiteral("dataDialog"));
        });
        if (!camp.hint.isEmpty())
            column->addWidget(linieAjutor(camp.hint, w));
        break;
    }
    case TipCamp::Dropdown: {
        auto *combo = comboCamp(QStringLiteral("dropdown_") + key, w);
        for (const OptiuneCamp &o : camp.optiuni)
            combo->addItem(o.eticheta.isEmpty() ? QStringLiteral("—") : o.eticheta, o.valoare);
        combo->setPlaceholderText(QStringLiteral("Alege"));
        column->addWidget(etichetaCamp(label, combo, w));
        column->addWidget(combo);
        const auto arata = [this, combo, key] {
            const std::optional<QString> aleasa = m_raspunsuri.aleasa(key);
            combo->setCurrentIndex(aleasa ? combo->findData(*aleasa) : -1);
        };
        arata();
        m_arata.insert(key, arata);
        connect(combo, &QComboBox::activated, this,
                [this, combo, key](int index) { m_raspunsuri.seteazaText(key, combo->itemData(index).toString()); });
        if (!camp.hint.isEmpty())
            column->addWidget(linieAjutor(camp.hint, w));
        break;
    }
    case TipCamp::MultiSelect: {
        QLabel *title = etichetaCamp(label, nullptr, w);
        column->addWidget(title);
        if (camp.minSelectii || camp.maxSelectii) {
            QString line = QStringLiteral("Selectează ");
            if (camp.minSelectii)
                line += QStringLiteral("minim ") + QString::number(*camp.minSelectii);
            if (camp.minSelectii && camp.maxSelectii)
                line += QStringLiteral(", ");
            if (camp.maxSelectii)
                line += QStringLiteral("maxim ") + QString::number(*camp.maxSelectii);
            column->addWidget(linieAjutor(line + QStringLiteral(" opțiuni"), w));
        }
        if (!camp.hint.isEmpty())
            column->addWidget(linieAjutor(camp.hint, w, true));
        auto *chips = new QWidget(w);
        chips->setObjectName(QStringLiteral("optiuni_") + key);
        chips->setAccessibleName(label);
        auto *flow = new FlowLayout(chips, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        QList<QPushButton *> buttons;
        for (int i = 0; i < camp.optiuni.size(); ++i) {
            const OptiuneCamp &o = camp.optiuni.at(i);
            QPushButton *chip = filterChip(o.eticheta.isEmpty() ? o.valoare : o.eticheta,
                                           QStringLiteral("chip_") + key, false);
            chip->setProperty("valoare", o.valoare);
            flow->addWidget(chip);
            buttons << chip;
        }
        column->addWidget(chips);
        QLabel *count = linieAjutor(QString(), w);
        count->setObjectName(QStringLiteral("numarSelectii_") + key);
        column->addWidget(count);
        const auto arata = [this, buttons, count, key] {
            for (QPushButton *chip : buttons) {
                const QSignalBlocker block(chip);
                chip->setChecked(m_raspunsuri.esteAleasa(key, chip->property("valoare").toString()));
            }
            const int alese = m_raspunsuri.numarAlese(key);
            count->setText(QString::number(alese) + QLatin1Char(' ')
                           + (alese == 1 ? QStringLiteral("opțiune selectată") : QStringLiteral("opțiuni selectate")));
        };
        arata();
        m_arata.insert(key, arata);
        for (QPushButton *chip : buttons) {
            onToggled(chip, this, [this, chip, key, camp, arata](bool on) {
                const QString valoare = chip->property("valoare").toString();
                if (on) {
                    if (camp.maxSelectii && m_raspunsuri.numarAlese(key) >= *camp.maxSelectii) {
                        SnackBar::show(this, QStringLiteral("Maxim ") + QString::number(*camp.maxSelectii)
                                                 + QStringLiteral(" opțiuni."));
                        arata();
                        return;
                    }
                    m_raspunsuri.alege(key, valoare);
                } else {
                    m_raspunsuri.lasa(key, valoare);
                }
                arata();
            });
        }
        break;
    }
    case TipCamp::Slider: {
        auto *slider = new QSlider(Qt::Horizontal, w);
        slider->setObjectName(QStringLiteral("slider_") + key);
        const int lo = camp.minInt();
        const int hi = camp.sliderFix() ? lo : camp.maxInt();
        slider->setRange(lo, hi);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        // Bounds that leave one value show it, fixed.
        slider->setEnabled(!camp.sliderFix());
        column->addWidget(etichetaCamp(label, slider, w));
        auto *row = new QHBoxLayout;
        QLabel *min = plainLabel(QString::number(lo), w);
        setTextStyle(min, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
        QLabel *max = plainLabel(QString::number(hi), w);
        setTextStyle(max, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
        QLabel *badge = plainLabel(QString(), w, {}, QStringLiteral("valoare_") + key);
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumWidth(36);
        setSurface(badge, {AppTheme::indigoSurface, {}, 12, 4, false, AppTheme::indigoDeep});
        setTextStyle(badge, AppTheme::fontBody, QFont::Bold);
        row->addWidget(min);
        row->addWidget(slider, 1);
        row->addWidget(max);
        row->addWidget(badge);
        column->addLayout(row);
        const auto arata = [this, slider, badge, key, lo] {
            const int value = m_raspunsuri.numar(key).value_or(lo);
            const QSignalBlocker block(slider);
            slider->setValue(value);
            badge->setText(QString::number(slider->value()));
        };
        arata();
        m_arata.insert(key, arata);
        connect(slider, &QSlider::valueChanged, this, [this, key, badge](int value) {
            m_raspunsuri.seteazaNumar(key, value);
            badge->setText(QString::number(value));
        });
        break;
    }
    case TipCamp::Boolean: {
        auto *toggle = new ToggleSwitch(label, w);
        toggle->setObjectName(QStringLiteral("switch_") + key);
        toggle->setOnColor(AppTheme::indigo);
        setTextStyle(toggle, AppTheme::fontBody, QFont::Bold, AppTheme::textPrimary);
        column->addWidget(toggle);
        if (!camp.hint.isEmpty())
            column->addWidget(linieAjutor(camp.hint, w));
        const auto arata = [this, toggle, key] {
            const QSignalBlocker block(toggle);
            toggle->setChecked(m_raspunsuri.comutat(key));
        };
        arata();
        m_arata.insert(key, arata);
        onToggled(toggle, this, [this, key](bool on) { m_raspunsuri.seteazaComutat(key, on); });
        break;
    }
    case TipCamp::Info: {
        column->addWidget(notaInformativa(camp.text, QStringLiteral("info_") + key, w));
        break;
    }
    }
    return w;
}

QWidget *PortofoliuDocumentWizardDynamic::paginaFinala()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("paginaFinala"));
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(titluSectiune(QStringLiteral("Recapitulare și finalizare"), w));
    m_sumar = new QVBoxLayout;
    m_sumar->setSpacing(4);
    column->addLayout(m_sumar);
    column->addWidget(makeDivider(w));
    m_nota = new QPlainTextEdit(w);
    m_nota->setObjectName(QStringLiteral("notaEdit"));
    m_nota->setTabChangesFocus(true);
    const int line = m_nota->fontMetrics().lineSpacing();
    m_nota->setMinimumHeight(2 * line + 16);
    m_nota->setMaximumHeight(3 * line + 16);
    column->addWidget(etichetaCamp(m_schema.contextLabel + (m_schema.contextObligatoriu ? QStringLiteral(" *")
                                                                                       : QString()),
                                   m_nota, w));
    column->addWidget(m_nota);
    if (m_args.folosesteAi)
        column->addWidget(casetaDinamica(QStringLiteral("✦ Generarea folosește AI cu directive specifice tipului de "
                                                        "document."),
                                         AppTheme::warningLight, AppTheme::warningDark, QStringLiteral("avizAi"), w));
    return w;
}

void PortofoliuDocumentWizardDynamic::actualizeazaSumar()
{
    golesteRanduri(m_sumar);
    const auto rand = [this](const QString &label, const QString &value) {
        auto *row = new QHBoxLayout;
        QLabel *name = plainLabel(label + QLatin1Char(':'), nullptr, {}, QStringLiteral("sumarEticheta"));
        name->setFixedWidth(180);
        name->setWordWrap(true);
        setTextStyle(name, AppTheme::fontBody, QFont::DemiBold, AppTheme::textStrong);
        QLabel *text = plainLabel(value, nullptr, {}, QStringLiteral("sumarValoare"));
        text->setWordWrap(true);
        name->setBuddy(text);
        row->addWidget(name, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        m_sumar->addLayout(row);
        name->show();
        text->show();
    };
    if (const cadre::ClassRoom *clasa = alesDin(m_clasa, m_clase))
        rand(QStringLiteral("Clasa"), clasa->numeClasa);
    if (m_schema.necesitaElev)
        if (const cadre::Student *elev = alesDin(m_elev, m_elevi))
            rand(QStringLiteral("Elev"), elev->displayName());
    if (const cadre::Subject *disciplina = alesDin(m_disciplina, m_discipline))
        rand(QStringLiteral("Disciplina"), disciplina->numeDisciplina);
    if (m_schema.necesitaPerioada)
        rand(QStringLiteral("Perioada"), etichetaPerioada(m_perioadaCod));
    for (const PasSchema &pas : m_schema.pasi) {
        if (pas.titlu && !pas.titlu->isEmpty()) {
            QLabel *heading = plainLabel(*pas.titlu, nullptr, {}, QStringLiteral("sumarPas"));
            setTextStyle(heading, AppTheme::fontBody, QFont::Bold, AppTheme::indigo);
            m_sumar->addWidget(heading);
            heading->show();
        }
        for (const CampSchema &camp : pas.campuri) {
            const QString text = m_raspunsuri.sumar(camp);
            if (!text.isEmpty())
                rand(camp.label, text);
        }
    }
}

void PortofoliuDocumentWizardDynamic::arataPas()
{
    const int total = totalPasi();
    m_pas = std::clamp(m_pas, 0, total - 1);
    auto *stack = findChild<QStackedWidget *>(QStringLiteral("paginiWizard"));
    stack->setCurrentIndex(m_pas);
    m_progress->setRange(0, total);
    m_progress->setValue(m_pas + 1);
    m_contor->setText(QStringLiteral("Pas ") + QString::number(m_pas + 1) + QLatin1Char('/') + QString::number(total));
    const bool ultimul = m_pas == total - 1;
    m_inapoi->setVisible(m_pas > 0);
    // While the document is generated the ways back and out are held
    // before the button is: the keyboard Qt hands on from it never passes
    // through them.
    tineCaileDeIesire(m_genereaza, {m_inapoi, m_bara->backButton()});
    m_inainte->setVisible(!ultimul);
    m_genereazaButton->setVisible(ultimul);
    setButtonBusy(m_genereazaButton, m_genereaza, AppTheme::onPrimary);
    m_genereazaButton->setEnabled(!m_genereaza);
    m_genereazaButton->setText(m_genereaza ? QStringLiteral("Generare...") : QStringLiteral("Generează document"));
    if (ultimul)
        actualizeazaSumar();
}

void PortofoliuDocumentWizardDynamic::setRaspuns(const QString &key, const QVariant &value)
{
    m_raspunsuri.seteaza(key, value);
    if (const auto arata = m_arata.value(key))
        arata();
}

CampuriSpecifice PortofoliuDocumentWizardDynamic::campuriSpecifice() const
{
    return m_raspunsuri.campuriSpecifice(m_schema);
}

QString PortofoliuDocumentWizardDynamic::verificaPas() const
{
    const QString tip = tipPas(m_pas);
    if (tip == QLatin1String("standard")) {
        if (m_schema.necesitaElev) {
            if (!alesDin(m_clasa, m_clase))
                return QStringLiteral("Selectează clasa.");
            if (!alesDin(m_elev, m_elevi))
                return QStringLiteral("Selectează elevul.");
        } else if ((m_schema.necesitaDisciplina || m_schema.necesitaPerioada) && !alesDin(m_clasa, m_clase)) {
            return QStringLiteral("Selectează clasa.");
        }
        if (m_schema.necesitaDisciplina && !alesDin(m_disciplina, m_discipline))
            return QStringLiteral("Selectează disciplina.");
        return QString();
    }
    if (tip.startsWith(QLatin1String("aditional:"))) {
        for (const CampSchema &camp : m_schema.pasi.at(tip.mid(10).toInt()).campuri) {
            const QString problem = m_raspunsuri.verifica(camp);
            if (!problem.isEmpty())
                return problem;
        }
        return QString();
    }
    if (m_schema.contextObligatoriu && m_nota->toPlainText().trimmed().size() < kMinimContext)
        return QStringLiteral("«") + m_schema.contextLabel + QStringLiteral("» — minim 15 caractere obligatorii.");
    return QString();
}

void PortofoliuDocumentWizardDynamic::inapoi()
{
    if (m_genereaza)
        return;
    if (m_pas > 0)
        --m_pas;
    arataPas();
    incepePas();
}

void PortofoliuDocumentWizardDynamic::inainte()
{
    const QString problem = verificaPas();
    if (!problem.isEmpty()) {
        SnackBar::show(this, problem);
        return;
    }
    ++m_pas;
    arataPas();
    incepePas();
}

void PortofoliuDocumentWizardDynamic::incepePas()
{
    // A step the user moved to starts on its first control, as a page
    // does; the bar's buttons stay where they were and would otherwise
    // keep the keyboard. A step without one (the summary) leaves it where
    // the keeper puts it ("Generează document" in place of "Înainte").
    auto *stack = findChild<QStackedWidget *>(QStringLiteral("paginiWizard"));
    if (QWidget *first = stack ? pageFirstControl(stack->currentWidget()) : nullptr)
        first->setFocus(Qt::OtherFocusReason);
}

void PortofoliuDocumentWizardDynamic::incarcaClase()
{
    m_seIncarcaClase = true;
    // A failure in the wizard's plain message bar.
    citesteClase(*m_work, SnackBar::neutral, [this](std::optional<QList<cadre::ClassRoom>> clase) {
        if (clase)
            m_clase = claseOferiteSchema(*clase, m_args.claseAplicabile, m_args.clasaDiriginte, &m_fallback);
        m_seIncarcaClase = false;
        arataClase();
    });
    arataClase();
}

void PortofoliuDocumentWizardDynamic::arataClase()
{
    if (!m_clasa)
        return;
    m_claseLoading->setVisible(m_seIncarcaClase);
    const bool clase = !m_seIncarcaClase && !m_clase.isEmpty();
    m_faraClase->setVisible(!m_seIncarcaClase && m_clase.isEmpty());
    m_fallbackBox->setVisible(clase && m_fallback);
    m_clasaBox->setVisible(clase);
    m_clasa->clear();
    for (const cadre::ClassRoom &c : m_clase)
        m_clasa->addItem(c.numeClasa);
    m_clasa->setCurrentIndex(-1);
    if (m_disciplinaBox)
        m_disciplinaBox->setVisible(clase);
    if (m_perioadaBox)
        m_perioadaBox->setVisible(clase);
    alegeClasa(-1);
}

void PortofoliuDocumentWizardDynamic::alegeClasa(int index)
{
    if (m_clasa && index != m_clasa->currentIndex())
        m_clasa->setCurrentIndex(index);
    // The pupils of this class only: an earlier request's answer is dropped.
    m_work->dropLatest(&m_elevi);
    m_elevi.clear();
    m_seIncarcaElevi = false;
    if (m_elev)
        m_elev->clear();
    const bool aleasa = alesDin(m_clasa, m_clase) != nullptr;
    if (m_nivelClasa)
        m_nivelClasa->setVisible(!m_schema.necesitaElev && aleasa);
    if (m_schema.necesitaElev) {
        m_eleviLoading->setVisible(false);
        m_faraElevi->setVisible(false);
        m_elevBox->setVisible(false);
        if (aleasa)
            incarcaElevi();
    }
}

void PortofoliuDocumentWizardDynamic::incarcaElevi()
{
    const cadre::ClassRoom clasa = *alesDin(m_clasa, m_clase);
    m_seIncarcaElevi = true;
    m_eleviLoading->setVisible(true);
    citesteElevi(
        *m_work, m_elevi, clasa, m_elev, [](const cadre::Student &s) { return s.displayName(); },
        [](const cadre::Student &s) { return s.blocat; }, SnackBar::neutral, [this](bool citit) {
            m_seIncarcaElevi = false;
            m_eleviLoading->setVisible(false);
            if (!citit)
                return;
            m_faraElevi->setVisible(m_elevi.isEmpty());
            m_elevBox->setVisible(!m_elevi.isEmpty());
        });
}

void PortofoliuDocumentWizardDynamic::startGenerare()
{
    if (m_genereaza)
        return;
    const QString problem = verificaPas();
    if (!problem.isEmpty()) {
        SnackBar::show(this, problem);
        return;
    }
    const cadre::ClassRoom *clasa = alesDin(m_clasa, m_clase);
    const cadre::Student *elev = m_schema.necesitaElev ? alesDin(m_elev, m_elevi) : nullptr;
    CerereGenerare cerere;
    cerere.tipDocument = m_args.tip;
    if (elev) {
        if (!elev->cnp.isEmpty())
            cerere.cnpElev = elev->cnp;
        cerere.idEleviSiiir = elev->idEleviSiiir;
        cerere.numeElev = elev->displayName();
    }
    if (clasa) {
        cerere.clasa = clasa->numeClasa;
        cerere.numarClasa = clasa->numarClasa;
    }
    completeazaCerere(cerere, m_context, alesDin(m_disciplina, m_discipline));
    if (elev && elev->idUnitSc && *elev->idUnitSc != 0)
        cerere.idUnitScElev = *elev->idUnitSc;
    else if (clasa)
        cerere.idUnitScElev = clasa->idUnitScOrZero();
    cerere.perioada = m_perioadaCod;
    cerere.campuriSpecifice = campuriSpecifice();
    cerere.contextExtra = m_nota->toPlainText().trimmed();

    genereazaDocument(
        *m_work, cerere, QStringLiteral("Eroare generare: "), m_genereaza, [this] { arataPas(); },
        [this](const DocumentGenerat &rezultat) { arataRezultat(rezultat); }, m_formular);
}

void PortofoliuDocumentWizardDynamic::arataRezultat(const DocumentGenerat &rezultat)
{
    m_rezultat = rezultat;
    const bool reusit = rezultat.reusit();
    m_rezultatIcon->setText(reusit ? glyphs::kCheck : QStringLiteral("!"));
    setTextStyle(m_rezultatIcon, 72, QFont::Bold, reusit ? AppTheme::success : AppTheme::warning);
    m_rezultatTitlu->setText(reusit ? QStringLiteral("Document generat cu succes!")
                                    : QStringLiteral("Generare terminată"));
    m_rezultatFisier->setText(rezultat.numeFisier ? QStringLiteral("Fișier: ") + *rezultat.numeFisier : QString());
    m_rezultatFisier->setVisible(rezultat.numeFisier.has_value());
    m_deschidePdf->setVisible(rezultat.url.has_value());
    m_views->setCurrentIndex(1);
    // The view starts on the document made ("Deschide PDF"), else on the
    // way back to the portfolio.
    QWidget *first = m_deschidePdf->isVisible() ? m_deschidePdf : pageFirstControl(m_views->currentWidget());
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void PortofoliuDocumentWizardDynamic::inchideCuRezultat()
{
    // The wizard waits for the document it asked for.
    if (m_genereaza)
        return;
    if (m_rezultat)
        Q_EMIT generat();
    m_context.pop();
}

void PortofoliuDocumentWizardDynamic::deschidePdf()
{
    // Only an https address (or the configured server's own) is opened.
    if (m_rezultat && m_rezultat->url) {
        const QUrl url(m_rezultat->url->trimmed(), QUrl::StrictMode);
        if (url.isValid() && isServerOrHttps(url, m_context.serverUrl())) {
            // The page closes only once the opener answered: one that
            // failed says so here.
            m_work->run<OpenResult>(m_context.platform().openUrl(url), [this](const OpenResult &opened) {
                if (opened.ok)
                    inchideCuRezultat();
                else
                    SnackBar::error(this, QStringLiteral("Nu s-a putut deschide PDF-ul: ") + opened.message);
            });
            return;
        }
    }
    inchideCuRezultat();
}

} // namespace zentrix::portofoliu
