#include "screens/registers/incadrare_screen.h"

#include "services/registers/registre_api_service.h"
#include "core/app_context.h"
#include "core/platform.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "widgets/pages/register_screen_kit.h"
#include "services/registers/register_files.h"
#include "widgets/controls/busy_overlay.h"
#include "widgets/forms/busy_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix::registers {

namespace {

const QString kEmptyPdf = QStringLiteral("Serverul a returnat un PDF gol.");

// The captions of the page's information rows, read with their values.
const QString kIncadrareUser = QStringLiteral("Utilizator");
const QString kIncadrareYear = QStringLiteral("An școlar");
const QString kIncadrareCounty = QStringLiteral("Județ");

QLabel *infoRow(QGridLayout *grid, int row, const QString &label, QWidget *parent, const QString &objectName)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(glyphIcon(glyphs::kInfo, AppTheme::primary, 16).pixmap(16, 16));
    grid->addWidget(icon, row, 0);
    QLabel *caption = plainLabel(label + QStringLiteral(": "), parent,
                                 AppTheme::textStyle(AppTheme::fontBody, AppTheme::textLabel, true));
    markCaptionOfValue(caption);
    grid->addWidget(caption, row, 1);
    QLabel *value = captionedValueLabel(label, QString(), parent, objectName,
                                        AppTheme::textStyle(AppTheme::fontBody, AppTheme::textPrimary));
    value->setWordWrap(true);
    grid->addWidget(value, row, 2);
    return value;
}

} // namespace

IncadrareScreen::Texts IncadrareScreen::textsFor(const QString &tip)
{
    if (tip == QLatin1String("incadrare_proiect"))
        return {QStringLiteral("PROIECT DE ÎNCADRARE"), QStringLiteral("Proiect de Încadrare"),
                QStringLiteral("Generează raportul complet cu toate cadrele didactice, structurile, orele TC/CDS, "
                               "normele și totalurile pe fiecare disciplină.")};
    if (tip == QLatin1String("incadrare_vacante"))
        return {QStringLiteral("POSTURI VACANTE / REZERVATE"), QStringLiteral("Posturi Vacante / Rezervate"),
                QStringLiteral("Generează raportul cu posturile vacante și rezervate din unitate.")};
    if (tip == QLatin1String("incadrare_fisa"))
        return {QStringLiteral("FIȘĂ DE ÎNCADRARE"), QStringLiteral("Fișă de Încadrare"),
                QStringLiteral("Generează fișa individuală de încadrare.")};
    return {QStringLiteral("ÎNCADRARE"), QStringLiteral("Încadrare"), QString()};
}

IncadrareScreen::IncadrareScreen(AppContext &context, const QString &tip, QWidget *parent)
    : QWidget(parent), m_context(context), m_tip(tip), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("incadrareScreen"));
    const Texts texts = textsFor(tip);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new ZentrixAppBar(context, texts.titlu, this));

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("incadrareScroll"), column, QMargins(32, 32, 32, 32), 16);
    root->addWidget(scroll, 1);
    auto *content = new QWidget(column->parentWidget());

    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(16);
    addCentred(column, content, 520);
    column->addStretch(1);

    auto *icon = new QLabel(content);
    icon->setPixmap(glyphIcon(glyphs::kBook, AppTheme::primary, 64).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    inner->addWidget(icon);
    QLabel *label = plainLabel(texts.label, content, AppTheme::textStyle(AppTheme::fontTitle, AppTheme::textPrimary, true),
                               QStringLiteral("incadrareLabel"));
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label);

    auto *card = new QFrame(content);
    card->setObjectName(QStringLiteral("incadrareInfo"));
    setSurface(card, {AppTheme::surface, AppTheme::primaryBorderFaint, 10});
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    auto *grid = new QGridLayout();
    grid->setColumnStretch(2, 1);
    m_user = infoRow(grid, 0, kIncadrareUser, card, QStringLiteral("incadrareUtilizator"));
    m_year = infoRow(grid, 1, kIncadrareYear, card, QStringLiteral("incadrareAnScolar"));
    m_county = infoRow(grid, 2, kIncadrareCounty, card, QStringLiteral("incadrareJudet"));
    cardColumn->addLayout(grid);
    if (!texts.descriere.isEmpty()) {
        QLabel *description = plainLabel(texts.descriere, card,
                                         AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                                         QStringLiteral("incadrareDescriere"));
        description->setWordWrap(true);
        cardColumn->addWidget(description);
    }
    inner->addWidget(card);

    m_generate = filledButton(QStringLiteral("Generare PDF"), AppTheme::successDark, content,
                                         QStringLiteral("incadrareGenereaza"), 10);
    m_generate->setFixedHeight(56);
    connect(m_generate, &QPushButton::clicked, this, &IncadrareScreen::genereazaPdf);
    inner->addWidget(m_generate);
    m_reopen = filledButton(QStringLiteral("Deschide PDF-ul generat"), AppTheme::accentBlue, content,
                                       QStringLiteral("incadrareDeschide"));
    m_reopen->setFixedHeight(44);
    m_reopen->hide();
    connect(m_reopen, &QPushButton::clicked, this, &IncadrareScreen::deschidePdf);
    inner->addWidget(m_reopen);
    QPushButton *back = exitButton(QStringLiteral("Înapoi"), content, QStringLiteral("incadrareInapoi"));
    back->setFixedSize(180, 40);
    connect(back, &QPushButton::clicked, this, [this] {
        m_context.go(QStringLiteral("/meniu"));
    });
    inner->addWidget(back, 0, Qt::AlignHCenter);

    m_busy = new BusyOverlay(QStringLiteral("Raportul se generează pe server.\nPoate dura câteva secunde."), this);

    connect(&m_context.auth(), &AuthNotifier::changed, this, &IncadrareScreen::refreshInfo);
    connect(&m_context.anScolar(), &AnScolarNotifier::changed, this, &IncadrareScreen::refreshInfo);
    refreshInfo();
}

void IncadrareScreen::refreshInfo()
{
    const auto &session = m_context.auth().session();
    const AnScolarState &years = m_context.anScolar().state();
    setCaptionedValue(m_user, kIncadrareUser, session ? session->numePrenume : QStringLiteral("—"));
    setCaptionedValue(m_year, kIncadrareYear,
                      years.idSelectat > 0 ? years.labelSelectat() : QStringLiteral("— neselectat —"));
    setCaptionedValue(m_county, kIncadrareCounty,
                      (session ? session->judetDenumire : QString()) + QStringLiteral(" (")
                          + (session ? session->judetCod.toUpper() : QString()) + QLatin1Char(')'));
}

void IncadrareScreen::setBusy(bool busy, const QString &text)
{
    setButtonBusy(m_generate, busy);
    m_generate->setText(busy ? QStringLiteral("Se generează...") : QStringLiteral("Generare PDF"));
    if (busy)
        m_busy->start(text, QStringLiteral("Se generează..."));
    else
        m_busy->finish();
}

void IncadrareScreen::genereazaPdf()
{
    const auto &session = m_context.auth().session();
    if (!session) {
        SnackBar::show(this, QStringLiteral("Sesiune expirată. Reconectați-vă."), AppTheme::errorDark);
        return;
    }
    const AnScolarState &years = m_context.anScolar().state();
    if (years.idSelectat <= 0) {
        SnackBar::warning(this, QStringLiteral("Selectați anul școlar din meniu."));
        return;
    }
    setBusy(true, QStringLiteral("Se generează ") + textsFor(m_tip).label + QStringLiteral("..."));
    const int startYear = years.anSelectat;
    const QString county = session->judetCod;
    m_work->run<QByteArray>(
        m_work->service<registers::RegistreApiService>()->getIncadrarePdfBytes(years.idSelectat, session->idUnitate, m_tip),
        [this, startYear, county](QByteArray bytes) {
            finishGeneration(bytes, startYear, county);
            setBusy(false);
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare generare PDF: "), {}, 0, AppTheme::errorDark)(text);
            setBusy(false);
        });
}

void IncadrareScreen::finishGeneration(const QByteArray &bytes, int startYear, const QString &county)
{
    if (!registers::isPdf(bytes)) {
        SnackBar::show(this, registers::notPdfMessage(bytes, kEmptyPdf), AppTheme::errorDark);
        return;
    }
    QString path;
    try {
        path = registers::saveInPrivateTemp(m_context.platform(), registers::yearFileName(m_tip, startYear, county),
                                            bytes, &m_context);
    } catch (const ZentrixError &error) {
        m_work->showFailure(QStringLiteral("Eroare generare PDF: "), {}, 0, AppTheme::errorDark)(error.text());
        return;
    }
    m_lastPath = path;
    m_reopen->show();
    const QString size = QString::number(registers::roundedKb(bytes.size()));
    m_work->run<OpenResult>(m_context.platform().openFile(path), [this, size, path](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::warning(this, QStringLiteral("PDF generat (") + size + QStringLiteral(" KB). Deschideți manual: ")
                                        + path);
    });
}

void IncadrareScreen::deschidePdf()
{
    if (m_lastPath.isEmpty())
        return;
    m_work->run<OpenResult>(m_context.platform().openFile(m_lastPath), [this](const OpenResult &result) {
        if (!result.ok && !result.message.isEmpty())
            SnackBar::show(this, QStringLiteral("Nu s-a putut deschide: ") + result.message, AppTheme::errorDark);
    });
}

} // namespace zentrix::registers
