#include "screens/teste/rezultate_lansare_screen.h"

#include "core/app_context.h"
#include "core/platform.h"
#include "screens/teste/link_pdf.h"
#include "screens/teste/rezultate_cards.h"
#include "services/documents/copy_lock.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/rezultate_lansare.h"
#include "services/teste/satisfactie_api_service.h"
#include "services/teste/teste_error.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/survey_theme.h"
#include "widgets/theme/theme.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::teste {

namespace {

const QString kPdfGlyph = QStringLiteral("\u2399");
const QString kExcelGlyph = QStringLiteral("\u25A6");
const QString kRaportGlyph = QStringLiteral("\u2726");

QLabel *label(const QString &text, const QString &name, int size, const QColor &color, bool bold = false)
{
    return plainLabel(text, nullptr, AppTheme::textStyle(size, color, bold), name);
}

} // namespace

RezultateLansareScreen::RezultateLansareScreen(AppContext &context, teste::Trimitere trimitere, QWidget *parent)
    : QWidget(parent), m_context(context), m_trimitere(std::move(trimitere)), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_view(new LoadStateView), m_model(new RezultateListModel(this))
{
    setObjectName(QStringLiteral("rezultateLansareScreen"));
    m_bar->setTitle(teste::titluLansare(m_trimitere));
    m_bar->setBackPops(m_context);
    if (m_trimitere.esteSatisfactie()) {
        m_bar->setTint(AppTheme::tealSurface, AppTheme::textPrimary);
        m_excelButton = m_bar->addAction(kExcelGlyph, QStringLiteral("Export Excel centralizator"),
                                         QStringLiteral("excelButton"));
        m_raportButton = m_bar->addAction(kRaportGlyph, QStringLiteral("Raport psihopedagogic AI"),
                                          QStringLiteral("raportButton"));
        m_excelButton->setIcon(glyphIcon(kExcelGlyph, SurveyTheme::excel, 24));
        m_raportButton->setIcon(glyphIcon(kRaportGlyph, SurveyTheme::raport, 24));
        connect(m_excelButton, &QToolButton::clicked, this, &RezultateLansareScreen::exportExcelSatisfactie);
        connect(m_raportButton, &QToolButton::clicked, this, &RezultateLansareScreen::genereazaRaportPsihopedagogic);
    } else {
        m_summaryButton = m_bar->addAction(kPdfGlyph, QStringLiteral("Centralizator note PDF"),
                                           QStringLiteral("summaryButton"));
        connect(m_summaryButton, &QToolButton::clicked, this, &RezultateLansareScreen::genereazaCentralizatorPdf);
    }
    m_view->setErrorIcon(AppTheme::error, 48);
    connect(m_view, &LoadStateView::retryRequested, this, &RezultateLansareScreen::load);
    m_view->setContent(buildContent());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_view, 1);
    render();
    load();
}

RezultateLansareScreen::~RezultateLansareScreen() = default;

void RezultateLansareScreen::push(AppContext &context, const teste::Trimitere &trimitere)
{
    context.push(new RezultateLansareScreen(context, trimitere));
}

QWidget *RezultateLansareScreen::buildContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const bool activa = m_trimitere.esteActiva;
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("summaryBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    setSurface(band, {activa ? AppTheme::successSurface : AppTheme::surfaceMuted});
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(16, 10, 16, 10);
    auto *top = new QHBoxLayout;
    const QColor stateColor = activa ? AppTheme::successDeep : AppTheme::textSecondary;
    m_state = label((activa ? glyphs::kCheck : glyphs::kCross) + QLatin1Char(' ')
                        + (activa ? QStringLiteral("ACTIVĂ") : QStringLiteral("EXPIRATĂ")),
                    QStringLiteral("launchState"), AppTheme::fontBody, stateColor, true);
    m_count = label(QString(), QStringLiteral("resultCount"), AppTheme::fontBody, AppTheme::textStrong, true);
    top->addWidget(m_state);
    top->addStretch(1);
    top->addWidget(m_count);
    bandLayout->addLayout(top);
    m_sent = label(QString(), QStringLiteral("sentCount"), AppTheme::fontCaption, AppTheme::textSecondary);
    bandLayout->addWidget(m_sent);
    m_martor = new QPushButton(kPdfGlyph + QStringLiteral(" PDF martor lansare"));
    m_martor->setObjectName(QStringLiteral("martorLink"));
    m_martor->setAccessibleName(QStringLiteral("PDF martor lansare"));
    m_martor->setFlat(true);
    m_martor->setCursor(Qt::PointingHandCursor);
    ButtonLook linkLook;
    linkLook.ink = AppTheme::error;
    linkLook.bold = false;
    linkLook.minWidth = 0;
    linkLook.padding = QStringLiteral("2px 0");
    linkLook.alignLeft = true;
    linkLook.underline = true;
    setButtonLook(m_martor, linkLook);
    connect(m_martor, &QPushButton::clicked, this, [this] {
        deschidePdf(*m_work, this, m_rezultate.pdfMartor);
    });
    bandLayout->addWidget(m_martor);
    layout->addWidget(band);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("resultsHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    setSurface(header, {AppTheme::chip});
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 6, 20, 6);
    const auto headLabel = [](const QString &text) {
        return label(text, {}, AppTheme::fontCaption, AppTheme::textStrong, true);
    };
    headerLayout->addWidget(headLabel(QStringLiteral("Elev")), 3);
    headerLayout->addWidget(headLabel(QStringLiteral("Clasă")), 2);
    QLabel *score = headLabel(QStringLiteral("Punctaj"));
    score->setAlignment(Qt::AlignCenter);
    score->setFixedWidth(50);
    headerLayout->addWidget(score);
    QLabel *status = headLabel(QStringLiteral("Status"));
    status->setAlignment(Qt::AlignCenter);
    status->setFixedWidth(96);
    headerLayout->addWidget(status);
    QLabel *pdf = headLabel(QStringLiteral("PDF"));
    pdf->setAlignment(Qt::AlignCenter);
    pdf->setFixedWidth(40);
    headerLayout->addWidget(pdf);
    layout->addWidget(header);

    m_list = new CardListView(QStringLiteral("rezultateList"));
    m_list->setAccessibleName(QStringLiteral("Rezultate"));
    m_list->setCards(m_model, new RezultatCardDelegate(m_list), true);
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action, const QPoint &) {
                if (action == RezultateListModel::kPdfAction)
                    deschidePdf(*m_work, this, index.data(RezultateListModel::PdfRole).toString());
            });
    layout->addWidget(m_list, 1);
    return content;
}

void RezultateLansareScreen::load()
{
    m_work->load<teste::RezultateLansare>(
        m_view, m_work->service<teste::ChestionareApiService>()->getRezultate(m_trimitere.id),
        [this](teste::RezultateLansare data) {
            m_rezultate = std::move(data);
            render();
            return true;
        },
        {QStringLiteral("Se încarcă rezultatele..."), {}});
}

void RezultateLansareScreen::render()
{
    m_model->setItems(m_rezultate.elevi);
    const QString total = QString::number(m_rezultate.elevi.size());
    m_count->setText(total + QStringLiteral(" elevi"));
    m_sent->setText(QString::number(teste::lucrariTrimise(m_rezultate)) + QStringLiteral(" lucrări trimise din ") + total);
    m_martor->setVisible(!m_rezultate.pdfMartor.isEmpty());
}

void RezultateLansareScreen::setBusy(bool busy)
{
    m_busy = busy;
    if (m_excelButton)
        m_excelButton->setEnabled(!busy);
    if (m_raportButton)
        m_raportButton->setEnabled(!busy);
}

void RezultateLansareScreen::genereazaCentralizatorPdf()
{
    const QDateTime moment = QDateTime::currentDateTime();
    const QString titlu = teste::titluLansare(m_trimitere);
    if (m_rezultate.elevi.isEmpty()) {
        SnackBar::error(this, QStringLiteral("Nu există rezultate de tipărit pentru această lansare."));
        return;
    }
    const QByteArray bytes = teste::centralizatorNotePdf(titlu, m_rezultate, moment);
    QString error;
    const QString path = bytes.isEmpty()
        ? QString()
        // Under its lock while this page lives, so another instance's start
        // leaves the copy its preview shows.
        : writeLockedCopy(m_context.platform().tempDir(), teste::centralizatorFileName(m_trimitere.id, moment), bytes,
                          this, &error);
    if (path.isEmpty()) {
        m_work->showFailure(QStringLiteral("Eroare la generare PDF: "))(
            error.isEmpty() ? QStringLiteral("documentul nu a putut fi scris") : error);
        return;
    }
    Q_EMIT summaryWritten(path);
    PdfPreviewPage *preview = PdfPreviewPage::ofFile(m_context, QStringLiteral("Centralizator - ") + titlu, path);
    // The copy in the private temporary folder lives as long as its preview
    // (and goes with it when there is nowhere to show it).
    preview->removeOnClose(path);
    m_context.push(preview);
}

void RezultateLansareScreen::exportExcelSatisfactie()
{
    if (m_busy)
        return;
    setBusy(true);
    m_work->run<QString>(
        teste::exportaCentralizatorExcel(m_work->service<teste::SatisfactieApiService>(), &m_context.platform(),
                                         m_trimitere.id, QStringLiteral("satisfactie_") + m_trimitere.chestionarTitlu),
        [this](QString path) {
            Q_EMIT fileSaved(path);
            showSavedFile(path, kExcelGlyph, SurveyTheme::excel, QStringLiteral("Excel salvat"));
        },
        m_work->showFailureWithoutExceptionPrefix(QStringLiteral("Eroare: "),
                                                  [this](const QString &) { setBusy(false); }));
}

void RezultateLansareScreen::genereazaRaportPsihopedagogic()
{
    if (m_busy)
        return;
    setBusy(true);
    auto *sheet = new BusyDialog(this);
    sheet->setObjectName(QStringLiteral("raportBusy"));
    if (auto *box = qobject_cast<QVBoxLayout *>(sheet->layout())) {
        box->addWidget(label(QStringLiteral("Analizez răspunsurile cu AI..."), QStringLiteral("raportBusyText"),
                             AppTheme::fontBodyLarge, AppTheme::textPrimary));
        box->addWidget(label(QStringLiteral("Poate dura până la un minut"), {}, AppTheme::fontHint, AppTheme::textLabel));
    }
    m_work->runBusy<QString>(
        teste::genereazaRaportPdf(m_work->service<teste::SatisfactieApiService>(), &m_context.platform(),
                                  m_trimitere.id, teste::claseText(m_rezultate)),
        [this](QString path) {
            Q_EMIT fileSaved(path);
            auto *preview = PdfPreviewPage::ofFile(
                m_context, QStringLiteral("Raport psihopedagogic — ") + m_trimitere.chestionarTitlu, path);
            connect(preview, &QObject::destroyed, this, [this, path] {
                showSavedFile(path, kRaportGlyph, SurveyTheme::raport, QStringLiteral("Raport PDF salvat"));
            });
            m_context.push(preview);
        },
        m_work->showFailureWithoutExceptionPrefix(QStringLiteral("Eroare: "), [this](const QString &) { setBusy(false); },
                                                  6000),
        sheet);
}

void RezultateLansareScreen::showSavedFile(const QString &path, const QString &glyph, const QColor &color,
                                           const QString &title)
{
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : 0;
    const QString name = path.section(QLatin1Char('/'), -1);

    FormDialog::Options options;
    options.objectName = QStringLiteral("savedFileDialog");
    options.title = title;
    options.glyph = glyph;
    options.glyphColor = color;
    options.confirmText = QStringLiteral("Deschide");
    options.confirmName = QStringLiteral("openFileButton");
    options.cancelText = QStringLiteral("Închide");
    options.cancelName = QStringLiteral("closeFileButton");
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("savedFileBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    setSurface(box, {AppTheme::tealSurface, AppTheme::teal, 8});
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(label(glyphs::kCheck, {}, AppTheme::fontHeading, AppTheme::teal, true));
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(name, QStringLiteral("savedFileName"), AppTheme::fontBody, AppTheme::textPrimary, true));
    texts->addWidget(label(teste::marimeFisier(size), QStringLiteral("savedFileSize"), AppTheme::fontHint,
                           AppTheme::textSecondary));
    boxLayout->addLayout(texts, 1);
    dialog->body()->addWidget(box);
    QLabel *where = label(glyphs::kInfo + QStringLiteral(" Fișierul este salvat în folderul \"Documents / Rapoarte\" al aplicației:\n")
                              + path,
                          QStringLiteral("savedFilePath"), AppTheme::fontHint, AppTheme::textSecondary);
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog->body()->addWidget(where);
    auto *remove = new QPushButton(glyphs::kDelete + QStringLiteral(" Șterge"));
    remove->setObjectName(QStringLiteral("deleteFileButton"));
    setVariant(remove, variant::kDangerText);
    dialog->body()->addWidget(remove, 0, Qt::AlignLeft);
    enum { Deleting = 2 };
    connect(remove, &QPushButton::clicked, dialog, [dialog] { dialog->done(Deleting); });

    connect(dialog, &QDialog::finished, this, [this, path, name](int result) {
        setBusy(false);
        if (result == QDialog::Accepted) {
            m_work->run<OpenResult>(m_context.platform().openFile(path), [this](const OpenResult &opened) {
                if (!opened.ok && !opened.message.isEmpty())
                    SnackBar::error(this, QStringLiteral("Nu s-a putut deschide: ") + opened.message);
            });
        } else if (result == Deleting) {
            auto *confirm = new ConfirmDeleteDialog(QStringLiteral("Sigur ștergi „") + name + QStringLiteral("\"?\n\n")
                                                        + QStringLiteral("Această acțiune este ireversibilă."),
                                                    this);
            confirm->setAttribute(Qt::WA_DeleteOnClose);
            confirm->setWindowTitle(QStringLiteral("Ștergere fișier"));
            if (QLabel *t = confirm->titleLabel())
                t->setText(QStringLiteral("Ștergere fișier"));
            QObject::connect(confirm, &QDialog::accepted, this, [this, path] {
                QFile file(path);
                if (file.exists() && !file.remove()) {
                    SnackBar::error(this, QStringLiteral("Eroare ștergere: ") + file.errorString());
                    return;
                }
                SnackBar::success(this, QStringLiteral("Fișier șters"));
            });
            confirm->open();
        }
    });
    dialog->open();
}

} // namespace zentrix::teste
