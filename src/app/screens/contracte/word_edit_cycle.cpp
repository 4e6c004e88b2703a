#include "screens/contracte/word_edit_cycle.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/platform.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/documente_service.h"
#include "services/contracte/template_uri_service.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QString kEditTemplateFile = QStringLiteral("template.docx");

// The title row of the cycle's dialogs: an icon and the title.
void wordCycleTitle(QVBoxLayout *layout, QWidget *dialog, const QString &glyph, const QColor &color,
                    const QString &title)
{
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(dialog);
    icon->setPixmap(glyphIcon(glyph, color, 24).pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(8);
    QLabel *text = plainLabel(title, dialog, AppTheme::textStyle(AppTheme::fontDialogTitle, QColor(), true),
                              QStringLiteral("dialogTitle"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    layout->addLayout(row);
    layout->addSpacing(12);
}

QLabel *wordCycleText(const QString &text, QWidget *parent, int size = AppTheme::fontBody, bool bold = false,
                      const QColor &color = QColor())
{
    QLabel *label = plainLabel(text, parent, AppTheme::textStyle(size, color, bold));
    label->setWordWrap(true);
    return label;
}

// The question asked when the dialog closes with changes not uploaded.
class WordNesalvatDialog : public QDialog {
public:
    enum Answer { Back = 0, Upload = 2, Discard = 3 };

    explicit WordNesalvatDialog(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("wordNesalvatDialog"));
        setWindowTitle(QStringLiteral("Modificări nesalvate"));
        setAttribute(Qt::WA_DeleteOnClose);
        setMinimumWidth(440);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 20, 24, 16);
        wordCycleTitle(layout, this, glyphs::kError, AppTheme::warning, QStringLiteral("Modificări nesalvate"));
        layout->addWidget(wordCycleText(
            QStringLiteral("Copia deschisă în editor are modificări care nu au fost salvate în aplicație. "
                           "Dacă închizi fără să le salvezi, copia se șterge și modificările se pierd."),
            this));
        layout->addSpacing(16);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        QPushButton *back = makeTextButton(QStringLiteral("Înapoi"), this, QStringLiteral("nesalvatInapoi"));
        QPushButton *discard =
            makeTextButton(QStringLiteral("Renunță la modificări"), this, QStringLiteral("nesalvatRenunta"));
        setVariant(discard, variant::kDangerText);
        QPushButton *upload =
            makeFilledButton(QStringLiteral("Salvează în aplicație"), this, QStringLiteral("nesalvatSalveaza"));
        buttons->addWidget(back);
        buttons->addWidget(discard);
        buttons->addWidget(upload);
        layout->addLayout(buttons);
        keepButtonRowLast(this, {back, discard, upload});
        connect(back, &QPushButton::clicked, this, [this] { done(Back); });
        connect(discard, &QPushButton::clicked, this, [this] { done(Discard); });
        connect(upload, &QPushButton::clicked, this, [this] { done(Upload); });
    }
};

} // namespace

EditTarget documentEditTarget(const DocumentMeu &document)
{
    EditTarget target;
    target.kind = EditKind::Document;
    target.id = document.id;
    target.titlu = document.titlu;
    target.fisierNume = document.fisierNume;
    const int id = document.id;
    target.download = [id](PageWork &work) { return work.service<DocumenteService>()->download(id); };
    const QString name = document.fisierNume;
    target.upload = [id, name](PageWork &work, QByteArray bytes) {
        return work.writer<DocumenteService>()->uploadBlob(id, name, std::move(bytes), QStringLiteral("Eroare"));
    };
    return target;
}

EditTarget templateEditTarget(const TemplatePersonal &templatePersonal)
{
    EditTarget target;
    target.kind = EditKind::Template;
    target.id = templatePersonal.id;
    target.titlu = templatePersonal.denumire;
    const QString name = templatePersonal.fisierNume.value_or(QString()).isEmpty() ? kEditTemplateFile
                                                                                  : *templatePersonal.fisierNume;
    target.fisierNume = name;
    const int id = templatePersonal.id;
    target.download = [id](PageWork &work) { return work.service<TemplateUriService>()->download(id); };
    target.upload = [id, name](PageWork &work, QByteArray bytes) {
        return work.writer<TemplateUriService>()->uploadBlob(id, name, std::move(bytes), QStringLiteral("Eroare"));
    };
    return target;
}

// WordLipsaDialog ------------------------------------------------------------

WordLipsaDialog::WordLipsaDialog(EditKind kind, bool offerStore, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wordLipsaDialog"));
    const QString title = kind == EditKind::Document ? QStringLiteral("Word nu e instalat")
                                                     : QStringLiteral("Microsoft Word nu e instalat");
    setWindowTitle(title);
    setMinimumWidth(480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    wordCycleTitle(layout, this, glyphs::kError, AppTheme::warning, title);
    // The Mac App Store is named only where it is offered.
    const QString text = kind == EditKind::Document
        ? QStringLiteral("Instalează Microsoft Word sau folosește LibreOffice / default app.")
        : offerStore
        ? QStringLiteral("Pentru o experiență completă de editare, instalează Microsoft Word din Mac App Store.\n\n"
                         "Alternativ, poți deschide fișierul cu LibreOffice (dacă e instalat) sau cu app-ul "
                         "default asociat.")
        : QStringLiteral("Poți deschide fișierul cu LibreOffice (dacă e instalat) sau cu app-ul default asociat.");
    layout->addWidget(wordCycleText(text, this));
    layout->addSpacing(16);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QList<std::tuple<QString, QString, Choice>> entries{
        {QStringLiteral("Anulează"), QStringLiteral("wordLipsaAnuleaza"), Choice::Cancel},
        {QStringLiteral("Default app"), QStringLiteral("wordLipsaDefault"), Choice::DefaultApp},
        {QStringLiteral("LibreOffice"), QStringLiteral("wordLipsaLibre"), Choice::LibreOffice},
    };
    QList<QPushButton *> row;
    for (const auto &[label, name, choice] : entries) {
        QPushButton *button = makeTextButton(label, this, name);
        row << button;
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, choice = choice] { choose(choice); });
    }
    // The App Store page exists only on macOS.
    if (offerStore) {
        QPushButton *install =
            makeFilledButton(QStringLiteral("Instalează Word"), this, QStringLiteral("wordLipsaInstaleaza"));
        install->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 16));
        buttons->addWidget(install);
        row << install;
        connect(install, &QPushButton::clicked, this, [this] { choose(Choice::Install); });
    }
    layout->addLayout(buttons);
    keepButtonRowLast(this, row);
}

void WordLipsaDialog::choose(Choice choice)
{
    m_choice = choice;
    if (choice == Choice::Cancel)
        reject();
    else
        accept();
}

// WordSyncDialog -------------------------------------------------------------

WordSyncDialog::WordSyncDialog(AppContext &context, EditTarget target, std::shared_ptr<EditCopy> copy,
                               std::optional<WordProcessor::Application> application, QWidget *parent)
    : QDialog(parent), m_context(context), m_work(new PageWork(context, this)), m_target(std::move(target)),
      m_copy(std::move(copy)), m_path(m_copy->path()), m_application(application),
      m_reference(WordEditor::lastModified(m_path))
{
    setObjectName(QStringLiteral("wordSyncDialog"));
    setWindowTitle(QStringLiteral("Editare în Word"));
    setMinimumWidth(540);
    const bool document = m_target.kind == EditKind::Document;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    wordCycleTitle(layout, this, glyphs::kNotes, AppTheme::schoolAccount, QStringLiteral("Editare în Word"));
    QLabel *titlu = document ? wordCycleText(m_target.titlu, this, AppTheme::fontBodyLarge, true)
                             : wordCycleText(QStringLiteral("Template: ") + m_target.titlu, this,
                                             AppTheme::fontBodyLarge);
    titlu->setObjectName(QStringLiteral("wordSyncTitlu"));
    layout->addWidget(titlu);
    layout->addSpacing(12);

    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("wordSyncInstructiuni"));
    setSurface(box, {AppTheme::levelGimSurface, {}, 8, 12});
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->addWidget(wordCycleText(QStringLiteral("Instrucțiuni:"), box, AppTheme::fontBody, true));
    QStringList steps;
    if (document)
        steps << QStringLiteral("1. Editează documentul în Word (numele elevului, date etc.)");
    else
        steps << QStringLiteral("1. Editează fișierul în Word");
    steps << QStringLiteral("2. Apasă ") + saveKeys(context.platform()) + QStringLiteral(" în Word ca să salvezi")
          << QStringLiteral("3. Revino aici și apasă \"Salvează în aplicație\"");
    if (!document)
        steps << QStringLiteral("4. Închide Word după");
    for (const QString &step : std::as_const(steps))
        boxColumn->addWidget(wordCycleText(step, box));
    layout->addWidget(box);

    if (!document) {
        layout->addSpacing(8);
        auto *fileRow = new QHBoxLayout;
        auto *fileIcon = new QLabel(this);
        fileIcon->setPixmap(glyphIcon(glyphs::kFolder, AppTheme::textSecondary, 16).pixmap(16, 16));
        fileRow->addWidget(fileIcon, 0, Qt::AlignTop);
        QLabel *pathLabel = plainLabel(m_path, this, {}, QStringLiteral("wordSyncPath"));
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(AppTheme::fontHint);
        pathLabel->setFont(mono);
        pathLabel->setWordWrap(true);
        pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fileRow->addWidget(pathLabel, 1);
        layout->addLayout(fileRow);
    }

    m_saved = new QFrame(this);
    m_saved->setObjectName(QStringLiteral("wordSyncSalvat"));
    setSurface(m_saved, {AppTheme::successSurface, {}, 6, 10});
    auto *savedRow = new QHBoxLayout(m_saved);
    savedRow->setContentsMargins(10, 8, 10, 8);
    auto *check = new QLabel(m_saved);
    check->setPixmap(glyphIcon(glyphs::kCheck, AppTheme::success, 18).pixmap(18, 18));
    savedRow->addWidget(check);
    savedRow->addWidget(wordCycleText(document ? QStringLiteral("Modificările au fost salvate")
                                               : QStringLiteral("Modificările au fost salvate în aplicație"),
                                      m_saved, AppTheme::fontBody, false, AppTheme::successDark),
                        1);
    m_saved->hide();
    layout->addSpacing(12);
    layout->addWidget(m_saved);
    // The dialog's messages take their own place above the buttons: they
    // never cover the instructions or the copy's path.
    auto *messages = new QVBoxLayout;
    messages->setContentsMargins(0, 8, 0, 0);
    layout->addLayout(messages);
    SnackBar::reservePlace(this, messages);
    layout->addSpacing(16);

    auto *buttons = new QHBoxLayout;
    // A template's copy reopens "în Word": where Word is missing, the
    // platform layer opens it in the editor that took it first.
    const QString reopenText = document ? QStringLiteral("Redeschide") : QStringLiteral("Redeschide în Word");
    m_reopen = makeTextButton(reopenText, this, QStringLiteral("wordSyncRedeschide"));
    m_reopen->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::primary, 16));
    m_save = makeFilledButton(QStringLiteral("Salvează în aplicație"), this, QStringLiteral("wordSyncSalveaza"));
    m_save->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 16));
    m_close = makeTextButton(QStringLiteral("Închide"), this, QStringLiteral("wordSyncInchide"));
    // Reopen, save, close: on screen and for the keyboard alike.
    buttons->addWidget(m_reopen);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    // Read last, after the instructions and a message shown above.
    keepButtonRowLast(this, {m_reopen, m_save, m_close});
    m_save->setDefault(true);
    connect(m_reopen, &QPushButton::clicked, this, &WordSyncDialog::reopen);
    connect(m_save, &QPushButton::clicked, this, &WordSyncDialog::save);
    connect(m_close, &QPushButton::clicked, this, &WordSyncDialog::requestClose);
}

QString WordSyncDialog::saveKeys(const Platform &platform)
{
    return platform.isMacOS() ? QStringLiteral("Cmd+S") : QStringLiteral("Ctrl+S");
}

QString WordSyncDialog::nemodificatText(const Platform &platform)
{
    return QStringLiteral("Fișierul nu a fost modificat. Apasă ") + saveKeys(platform)
        + QStringLiteral(" în Word mai întâi.");
}

WordSyncDialog::~WordSyncDialog()
{
    // The copy (and its lock) goes with the dialog, however it closes.
    m_copy.reset();
}

bool WordSyncDialog::savedShown() const
{
    return !m_saved->isHidden();
}

bool WordSyncDialog::changedSinceUpload() const
{
    return WordEditor::lastModified(m_path) != m_reference;
}

void WordSyncDialog::save()
{
    upload(false);
}

void WordSyncDialog::upload(bool closeAfter)
{
    if (m_uploading)
        return;
    // A new attempt: the last one's message no longer stands.
    SnackBar::clear(this);
    const qint64 modified = WordEditor::lastModified(m_path);
    if (modified == m_reference) {
        SnackBar::warning(this, nemodificatText(m_context.platform()));
        return;
    }
    std::optional<QByteArray> bytes = WordEditor::readBytes(m_path);
    if (!bytes) {
        SnackBar::error(this, kEroareCitire);
        return;
    }
    // What is sent now is no longer the file saved before.
    m_saved->hide();
    setUploading(true);
    m_work->run<Saved>(
        m_work->asWrite(m_target.upload(*m_work, std::move(*bytes))),
        [this, modified, closeAfter](const Saved &) {
            setUploading(false);
            // The next upload is compared with the file just sent.
            m_reference = modified;
            m_saved->show();
            Q_EMIT uploaded();
            if (closeAfter)
                QDialog::reject();
        },
        [this](const QString &text) {
            setUploading(false);
            SnackBar::error(this, text);
        });
}

void WordSyncDialog::setUploading(bool uploading)
{
    m_uploading = uploading;
    m_save->setEnabled(!uploading);
    m_close->setEnabled(!uploading);
}

void WordSyncDialog::reopen()
{
    const QString path = m_path;
    Platform &platform = m_context.platform();
    if (m_application) {
        m_work->run<bool>(WordProcessor::openWith(platform, *m_application, path), [](bool) {},
                          [](const QString &) {});
        return;
    }
    m_work->run<std::optional<WordProcessor::Application>>(
        WordProcessor::openBest(platform, path),
        [this](std::optional<WordProcessor::Application> used) {
            if (used)
                m_application = used;
        },
        [](const QString &) {});
}

void WordSyncDialog::requestClose()
{
    if (m_uploading)
        return;
    if (!changedSinceUpload()) {
        QDialog::reject();
        return;
    }
    auto *question = new WordNesalvatDialog(this);
    connect(question, &QDialog::finished, this, [this](int answer) {
        if (answer == WordNesalvatDialog::Upload)
            upload(true);
        else if (answer == WordNesalvatDialog::Discard)
            QDialog::reject();
    });
    question->open();
}

void WordSyncDialog::reject()
{
    // Escape and the window's close button ask as "Închide" does.
    requestClose();
}

// WordEditCycle --------------------------------------------------------------

WordEditCycle::WordEditCycle(AppContext &context, PageWork *work, QWidget *page)
    : QObject(page), m_context(context), m_work(work), m_page(page)
{
}

void WordEditCycle::edit(EditTarget target)
{
    m_work->flow(editFlow(std::move(target)));
}

QCoro::Task<> WordEditCycle::editFlow(EditTarget target)
{
    Platform &platform = m_context.platform();
    SnackBar::show(m_page, QStringLiteral("Se descarcă pentru editare..."), SnackBar::neutral, 1000);
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await m_work->step(target.download(*m_work));
    } catch (const PageClosed &) {
        throw;
    } catch (...) {
        bytes.reset();
    }
    if (!bytes || bytes->isEmpty()) {
        SnackBar::error(m_page, QStringLiteral("Nu s-a putut descărca fișierul"));
        Q_EMIT finished();
        co_return;
    }
    // The copy is held (and locked) by the flow, then by the dialog.
    std::shared_ptr<EditCopy> copy;
    try {
        copy = std::make_shared<EditCopy>(platform, target.id, target.fisierNume, *bytes);
    } catch (const ZentrixError &error) {
        SnackBar::error(m_page, error.text());
        Q_EMIT finished();
        co_return;
    }
    const QString path = copy->path();

    std::optional<WordProcessor::Application> application;
    if (WordProcessor::wordInstalled(platform)) {
        application = WordProcessor::Application::Word;
    } else {
        auto *dialog = new WordLipsaDialog(target.kind, platform.isMacOS(), m_page);
        m_lipsa = dialog;
        // A page closed meanwhile ends the flow here (PageClosed); its copy
        // goes with the flow.
        const bool accepted = co_await m_work->ask(dialog);
        const WordLipsaDialog::Choice choice = accepted ? dialog->choice() : WordLipsaDialog::Choice::Cancel;
        dialog->deleteLater();
        switch (choice) {
        case WordLipsaDialog::Choice::Cancel:
            copy.reset();
            Q_EMIT finished();
            co_return;
        case WordLipsaDialog::Choice::Install:
            WordEditor::openAppStoreForWord(platform);
            copy.reset();
            Q_EMIT finished();
            co_return;
        case WordLipsaDialog::Choice::LibreOffice:
            application = WordProcessor::Application::LibreOffice;
            break;
        case WordLipsaDialog::Choice::DefaultApp:
            application = WordProcessor::Application::DefaultApp;
            break;
        }
    }
    // Whether the application took the file is not looked at: the dialog
    // opens in any case and can reopen it.
    try {
        co_await m_work->step(WordProcessor::openWith(platform, *application, path));
    } catch (const PageClosed &) {
        throw;
    } catch (...) {
    }
    co_await syncFlow(std::move(target), std::move(copy), application);
}

QCoro::Task<> WordEditCycle::syncFlow(EditTarget target, std::shared_ptr<EditCopy> copy,
                                      std::optional<WordProcessor::Application> application)
{
    auto *dialog = new WordSyncDialog(m_context, std::move(target), std::move(copy), application, m_page);
    m_sync = dialog;
    connect(dialog, &WordSyncDialog::uploaded, this, &WordEditCycle::uploaded);
    // A page closed meanwhile ends the flow here; the dialog, its child,
    // goes with it and deletes the copy.
    co_await m_work->ask(dialog);
    // Deleting the dialog deletes the copy.
    delete dialog;
    Q_EMIT finished();
}

} // namespace zentrix::contracte
