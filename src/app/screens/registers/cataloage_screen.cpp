#include "screens/registers/cataloage_screen.h"

#include "core/app_context.h"
#include "core/json.h"
#include "core/platform.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "core/safe_file_name.h"
#include "services/clase_api_service.h"
#include "services/registers/register_files.h"
#include "services/registers/registre_api_service.h"
#include "widgets/controls/busy_overlay.h"
#include "widgets/forms/busy_button.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/register_screen_kit.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::registers {

namespace {

constexpr int kSnackMs = 3000;

// A card with a dark blue header strip holding its title.
QFrame *tableCard(QWidget *parent, QLabel *&header, QWidget *child, const QString &objectName)
{
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    setSurface(card, {AppTheme::surface, AppTheme::outline});
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header = plainLabel(QString(), card, QString(), objectName + QStringLiteral("Header"));
    setSurface(header, {AppTheme::primaryDark, {}, 0, 0, false, AppTheme::onPrimary});
    header->setContentsMargins(10, 7, 10, 7);
    setTextStyle(header, AppTheme::fontCaption, QFont::Bold);
    column->addWidget(header);
    column->addWidget(child, 1);
    return card;
}

QList<TextCard> classCards(const QList<ClasaSecretariat> &classes)
{
    QList<TextCard> cards;
    for (const ClasaSecretariat &c : classes) {
        TextCard card;
        card.title = c.nume();
        cards << card;
    }
    return cards;
}

QList<TextCard> pupilCards(const QList<ElevSecretariat> &pupils)
{
    QList<TextCard> cards;
    for (int i = 0; i < pupils.size(); ++i) {
        TextCard card;
        card.badge = QString::number(i + 1) + QLatin1Char('.');
        card.title = pupils.at(i).numePrenume;
        card.openable = false;
        cards << card;
    }
    return cards;
}

// The stored copy; a refused status reads as nothing received.
QCoro::Task<QByteArray> storedCopy(std::shared_ptr<registers::RegistreApiService> api, QUrl address)
{
    try {
        co_return co_await api->fetchStoredCatalogPdf(address);
    } catch (const HttpError &error) {
        if (error.kind() != HttpError::Kind::Status)
            throw;
    }
    co_return QByteArray();
}

} // namespace

QString CataloageScreen::formatDate(const QString &text)
{
    const std::optional<QDateTime> moment = json::parseIsoMoment(text);
    if (!moment)
        return text;
    const QDateTime &when = *moment;
    return when.toString(QStringLiteral("dd.MM.")) + QString::number(when.date().year())
        + when.toString(QStringLiteral(" HH:mm"));
}

QString CataloageScreen::fileNameFor(const QString &className)
{
    return QStringLiteral("Catalog_") + asciiFilePart(className) + QStringLiteral(".pdf");
}

CataloageScreen::CataloageScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("cataloageScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new ZentrixAppBar(context, QStringLiteral("Print Catalog - VELMORA"), this));
    auto *body = new QWidget(this);
    auto *columns = new QHBoxLayout(body);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(12);
    root->addWidget(body, 1);

    // Classes.
    m_classModel = new TextCardsModel(this);
    // A list to choose one class from, none chosen yet.
    m_classModel->setSelected(-1);
    m_classList = new CardListView(QStringLiteral("cataloageClase"), body);
    m_classList->setAccessibleName(QStringLiteral("Formațiuni"));
    m_classList->setCards(m_classModel, new TextCardDelegate(false, m_classList), true);
    connect(m_classList, &CardListView::opened, this, [this](const QModelIndex &index) { selectClass(index.row()); });
    m_classView = new LoadStateView(body);
    m_classView->setObjectName(QStringLiteral("cataloageClaseState"));
    m_classView->setContent(m_classList);
    QFrame *classCard = tableCard(body, m_classHeader, m_classView, QStringLiteral("cataloageClaseCard"));
    classCard->setFixedWidth(200);
    columns->addWidget(classCard);

    // Pupils.
    m_pupilModel = new TextCardsModel(this);
    m_pupilList = new CardListView(QStringLiteral("cataloageElevi"), body);
    m_pupilList->setAccessibleName(QStringLiteral("Elevi formațiune"));
    m_pupilList->setCards(m_pupilModel, new TextCardDelegate(true, m_pupilList), true);
    m_pupilView = new LoadStateView(body);
    m_pupilView->setObjectName(QStringLiteral("cataloageEleviState"));
    m_pupilView->setContent(m_pupilList);
    m_pupilView->showContent();
    QFrame *pupilCard = tableCard(body, m_pupilHeader, m_pupilView, QStringLiteral("cataloageEleviCard"));
    m_pupilHeader->setText(QStringLiteral("Elevi formațiune"));
    columns->addWidget(pupilCard, 1);

    // Actions.
    auto *actions = new QWidget(body);
    actions->setFixedWidth(270);
    auto *actionColumn = new QVBoxLayout(actions);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    actionColumn->setSpacing(10);
    m_info = new QFrame(actions);
    m_info->setObjectName(QStringLiteral("cataloageInfo"));
    setSurface(m_info, {AppTheme::surface, AppTheme::primaryBorder, 8});
    auto *infoColumn = new QVBoxLayout(m_info);
    infoColumn->setContentsMargins(12, 12, 12, 12);
    m_infoName = plainLabel(QString(), m_info, AppTheme::textStyle(AppTheme::fontTileTitle, AppTheme::textPrimary, true),
                            QStringLiteral("cataloageClasa"));
    m_infoLine = plainLabel(QString(), m_info, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel),
                            QStringLiteral("cataloageEleviAn"));
    m_status = plainLabel(QString(), m_info, QString(), QStringLiteral("cataloageStatus"));
    m_status->setWordWrap(true);
    m_generated = plainLabel(QString(), m_info, AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary),
                             QStringLiteral("cataloageGenerat"));
    for (QLabel *label : {m_infoName, m_infoLine, m_status, m_generated})
        infoColumn->addWidget(label);
    actionColumn->addWidget(m_info);
    m_view = filledButton(QStringLiteral("Vizualizare Catalog"), AppTheme::accentBlue, actions,
                                     QStringLiteral("cataloageVizualizare"));
    m_view->setFixedHeight(48);
    connect(m_view, &QPushButton::clicked, this, &CataloageScreen::vizualizeazaPdf);
    actionColumn->addWidget(m_view);
    m_generate = filledButton(QStringLiteral("Generare Catalog PDF"), AppTheme::successDark, actions,
                                         QStringLiteral("cataloageGenereaza"));
    m_generate->setFixedHeight(52);
    connect(m_generate, &QPushButton::clicked, this, &CataloageScreen::genereazaPdf);
    actionColumn->addWidget(m_generate);
    actionColumn->addStretch(1);
    QPushButton *exit = exitButton(QStringLiteral("Ieșire"), actions, QStringLiteral("cataloageIesire"));
    connect(exit, &QPushButton::clicked, this, [this] {
        m_context.go(QStringLiteral("/meniu"));
    });
    actionColumn->addWidget(exit);
    columns->addWidget(actions);

    m_busy = new BusyOverlay(QStringLiteral("Poate dura câteva secunde."), this);
    connect(&m_context.anScolar(), &AnScolarNotifier::changed, this, &CataloageScreen::refreshActions);
    refreshActions();
    loadClasses();
}

void CataloageScreen::loadClasses()
{
    m_classView->showLoading();
    const int year = m_context.anScolar().state().idSelectat;
    m_classHeader->setText(QStringLiteral("Formațiune (0)"));
    m_work->run<QList<ClasaSecretariat>>(
        m_work->service<ClaseApiService>()->getClase(year),
        [this, year](QList<ClasaSecretariat> classes) {
            m_classes = std::move(classes);
            m_classModel->setItems(classCards(m_classes));
            m_classHeader->setText(QStringLiteral("Formațiune (") + QString::number(m_classes.size())
                                   + QLatin1Char(')'));
            if (m_classes.isEmpty())
                m_classView->showEmpty(QStringLiteral("Nicio clasă găsită\npentru an=") + QString::number(year));
            else
                m_classView->showContent();
        },
        [this](const QString &text) {
            m_classView->showEmpty(QString());
            m_work->showFailure(QStringLiteral("Eroare încărcare clase: "), {}, kSnackMs, AppTheme::error)(text);
        });
}

void CataloageScreen::selectClass(int row)
{
    if (row < 0 || row >= m_classes.size())
        return;
    m_selected = m_classes.at(row);
    m_classModel->setSelected(row);
    m_pdf.reset();
    m_checking = false;
    m_pupilCount = 0;
    m_pupilsLoading = true;
    m_pupilModel->setItems({});
    m_pupilHeader->setText(QStringLiteral("Elevi formațiune – ") + m_selected->nume());
    m_pupilView->showLoading();
    // Answers for the class chosen before are dropped: its pupils and its
    // PDF check alike.
    m_work->dropLatest(&m_pdf);
    refreshActions();
    m_work->latest<QList<ElevSecretariat>>(
        m_pupilView,
        m_work->service<ClaseApiService>()->getCatalogElevi(m_selected->idAsInt(), m_context.anScolar().state().idSelectat),
        [this](const QList<ElevSecretariat> &pupils) {
            m_pupilsLoading = false;
            m_pupilCount = int(pupils.size());
            m_pupilModel->setItems(pupilCards(pupils));
            if (pupils.isEmpty())
                m_pupilView->showEmpty(QStringLiteral("Niciun elev găsit."));
            else
                m_pupilView->showContent();
            refreshActions();
            checkPdfStatus();
        },
        [this](const QString &text) {
            m_pupilsLoading = false;
            m_pupilView->showContent();
            refreshActions();
            m_work->showFailure(QStringLiteral("Eroare încărcare elevi: "), {}, kSnackMs, AppTheme::error)(text);
        });
}

void CataloageScreen::checkPdfStatus()
{
    const auto &session = m_context.auth().session();
    if (!m_selected || !session)
        return;
    m_checking = true;
    refreshActions();
    m_work->latest<CatalogPdfState>(
        &m_pdf,
        m_work->service<registers::RegistreApiService>()->checkCatalogPdf(
            m_context.anScolar().state().idSelectat, m_selected->idClasaSiiir, session->judetId, session->idUnitate),
        [this](const CatalogPdfState &state) {
            m_pdf = state;
            m_checking = false;
            refreshActions();
        },
        [this](const QString &) {
            m_pdf.reset();
            m_checking = false;
            refreshActions();
        });
}

void CataloageScreen::refreshActions()
{
    m_info->setVisible(m_selected.has_value());
    const bool busy = m_busy && m_busy->isBusy();
    if (m_selected) {
        m_infoName->setText(m_selected->nume());
        m_infoLine->setText(QString::number(m_pupilCount) + QStringLiteral(" elevi  •  An: ")
                            + m_context.anScolar().state().labelSelectat());
    }
    QString status;
    QColor statusColor = AppTheme::textSecondary;
    if (m_checking) {
        status = QStringLiteral("Verificare catalog...");
    } else if (m_pdf) {
        if (m_pdf->exists && m_pdf->needsUpdate) {
            status = QStringLiteral("PDF existent • necesită actualizare");
            statusColor = AppTheme::warningDark;
        } else if (m_pdf->exists) {
            status = QStringLiteral("PDF existent • la zi");
            statusColor = AppTheme::successDark;
        } else {
            status = QStringLiteral("Catalogul nu a fost generat încă");
            statusColor = AppTheme::errorDark;
        }
    }
    m_status->setText(status);
    // The state's colour, deepened where its words would not read on the
    // white card (the orange of "necesită actualizare"); small words reach
    // their colour in few pixels, so with a margin over 4.5:1.
    setTextStyle(m_status, AppTheme::fontHint, QFont::Bold,
                 AppTheme::readable(statusColor, AppTheme::surface, AppTheme::kMessageContrast + 1).ink);
    m_status->setVisible(!status.isEmpty());
    const bool showDate = !m_checking && m_pdf && m_pdf->exists && m_pdf->date;
    m_generated->setText(showDate ? QStringLiteral("Generat: ") + formatDate(*m_pdf->date) : QString());
    m_generated->setVisible(showDate);

    m_view->setEnabled(m_selected && m_pdf && m_pdf->exists && !busy);
    const bool update = m_pdf && m_pdf->needsUpdate;
    setButtonBusy(m_generate, busy);
    m_generate->setEnabled(m_selected.has_value() && !busy);
    m_generate->setText(busy ? QStringLiteral("Se generează...")
                             : (update ? QStringLiteral("Actualizare Catalog PDF") : QStringLiteral("Generare Catalog PDF")));
    // The orange of an update, deepened under its white words.
    setFilled(m_generate, update ? AppTheme::stateChip(AppTheme::warning).fill : AppTheme::successDark);
}

void CataloageScreen::setBusy(bool busy, const QString &text)
{
    if (busy)
        m_busy->start(text, QStringLiteral("Se generează catalogul..."));
    else
        m_busy->finish();
    refreshActions();
}

void CataloageScreen::genereazaPdf()
{
    if (!m_selected) {
        SnackBar::show(this, QStringLiteral("Selectează o formațiune!"), AppTheme::warning, kSnackMs);
        return;
    }
    if (!m_context.auth().session()) {
        SnackBar::show(this, QStringLiteral("Sesiune expirată. Reconectați-vă."), AppTheme::error, kSnackMs);
        return;
    }
    if (!(m_pdf && m_pdf->exists && !m_pdf->needsUpdate)) {
        generate();
        return;
    }
    FormDialog::Options options;
    options.objectName = QStringLiteral("regenerateDialog");
    options.title = QStringLiteral("Catalogul este la zi");
    options.glyph = glyphs::kInfo;
    options.glyphColor = AppTheme::warning;
    options.confirmText = QStringLiteral("Regenerează");
    options.confirmName = QStringLiteral("regenerateButton");
    auto *dialog = new ConfirmDialog(
        options,
        QStringLiteral("Nu s-au detectat modificări față de ultima generare.\n\nPoți vizualiza catalogul existent cu "
                       "butonul \"Vizualizare Catalog\".\n\nSigur vrei să regenerezi?"),
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Regenerating is the orange action, as the button that asks for it.
    setFilled(dialog->confirmButton(), AppTheme::stateChip(AppTheme::warning).fill);
    dialog->questionLabel()->setAlignment(Qt::AlignCenter);
    if (m_pdf->date)
        dialog->body()->addWidget(plainLabel(QStringLiteral("Ultima generare: ") + formatDate(*m_pdf->date), dialog,
                                             AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                                             QStringLiteral("regenerateDate")));
    connect(dialog, &QDialog::accepted, this, &CataloageScreen::generate);
    dialog->open();
}

void CataloageScreen::generate()
{
    const auto &session = m_context.auth().session();
    if (!m_selected || !session)
        return;
    const QString name = m_selected->numeSauId();
    setBusy(true, QStringLiteral("Se generează catalogul ") + name + QStringLiteral("..."));
    m_work->run<QByteArray>(
        m_work->service<registers::RegistreApiService>()->getCatalogPdfBytes(m_context.anScolar().state().idSelectat, m_selected->idClasaSiiir,
                                           session->judetId, session->idUnitate),
        [this, name](QByteArray bytes) {
            if (bytes.isEmpty())
                SnackBar::show(this, QStringLiteral("Serverul a returnat un PDF gol."), AppTheme::error, kSnackMs);
            else if (!registers::isPdf(bytes))
                SnackBar::show(this, registers::notPdfMessage(bytes, QStringLiteral("Serverul a returnat un PDF gol.")),
                               AppTheme::error, kSnackMs);
            else
                savePdf(bytes, fileNameFor(name), true);
            setBusy(false);
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare generare: "), {}, kSnackMs, AppTheme::error)(text);
            setBusy(false);
        });
}

void CataloageScreen::savePdf(const QByteArray &bytes, const QString &fileName, bool generated)
{
    const QString prefix = generated ? QStringLiteral("Eroare generare: ") : QStringLiteral("Eroare deschidere PDF: ");
    QString path;
    try {
        path = registers::saveInPrivateTemp(m_context.platform(), fileName, bytes, &m_context);
    } catch (const ZentrixError &error) {
        m_work->showFailure(prefix, {}, kSnackMs, AppTheme::error)(error.text());
        return;
    }
    m_work->run<OpenResult>(m_context.platform().openFile(path), [this, generated, path](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::show(this,
                           generated ? QStringLiteral("Nu s-a putut deschide fișierul PDF. Calea: ") + path
                                     : QStringLiteral("Nu s-a putut deschide fișierul PDF."),
                           AppTheme::warning, kSnackMs);
    });
    if (generated)
        checkPdfStatus();
}

void CataloageScreen::vizualizeazaPdf()
{
    const QString address = m_pdf && m_pdf->url ? *m_pdf->url : QString();
    if (address.isEmpty()) {
        SnackBar::show(this, QStringLiteral("URL-ul PDF-ului nu este disponibil."), AppTheme::warning, kSnackMs);
        return;
    }
    const QString name = m_selected && m_selected->denumire ? *m_selected->denumire : QStringLiteral("catalog");
    setBusy(true, QStringLiteral("Se descarcă catalogul..."));
    m_work->run<QByteArray>(
        storedCopy(m_work->service<registers::RegistreApiService>(), QUrl(address)),
        [this, name](QByteArray bytes) {
            if (bytes.isEmpty())
                SnackBar::show(this, QStringLiteral("Nu s-a putut descărca PDF-ul de pe server."), AppTheme::error,
                               kSnackMs);
            else if (!registers::isPdf(bytes))
                SnackBar::show(this,
                               registers::notPdfMessage(bytes, QStringLiteral("Nu s-a putut descărca PDF-ul de pe server.")),
                               AppTheme::error, kSnackMs);
            else
                savePdf(bytes, fileNameFor(name), false);
            setBusy(false);
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare deschidere PDF: "), {}, kSnackMs, AppTheme::error)(text);
            setBusy(false);
        });
}

} // namespace zentrix::registers
