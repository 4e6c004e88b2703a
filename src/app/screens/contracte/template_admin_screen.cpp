#include "screens/contracte/template_admin_screen.h"

#include "core/app_context.h"
#include "models/contracte/record_labels.h"
#include "screens/contracte/template_catalogue_cards.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/templates_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QString kAdminUploadGlyph = QStringLiteral("\u2B06");

// A confirmed write's message (fallback when the server sends none): what
// the page shows.
QCoro::Task<QString> templateAdminMessage(QCoro::Task<Saved> write, QString fallback)
{
    const Saved saved = co_await std::move(write);
    co_return saved.message.isEmpty() ? fallback : saved.message;
}

std::optional<QString> templateAdminTextOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A stored template's field as the form sends it: the text typed; an
// emptied field that held a text as "", so the server clears it; nothing
// when it was empty and stays so.
std::optional<QString> templateAdminChangedText(const QString &text, const std::optional<QString> &stored)
{
    if (text.isEmpty() && stored.value_or(QString()).trimmed().isEmpty())
        return std::nullopt;
    return text;
}

// The form of a catalogue template, new or stored. It stays open until the
// server accepts the save; a refusal keeps what was typed.
class TemplateGlobalFormDialog : public FormDialog {
public:
    // A refusal that brings no message.
    static inline const QString kNesalvat = QStringLiteral("Template-ul nu a putut fi salvat.");

    TemplateGlobalFormDialog(AppContext &context, std::optional<TemplateGlobal> stored, QWidget *parent)
        : FormDialog(Options{QStringLiteral("templateGlobalForm"),
                             stored ? QStringLiteral("Editează template") : QStringLiteral("Template nou"),
                             {},
                             {},
                             QStringLiteral("Salvează"),
                             QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"),
                             false,
                             520,
                             {}},
                     parent),
          m_context(context), m_stored(std::move(stored))
    {
        const TemplateGlobal t = m_stored.value_or(TemplateGlobal{});
        m_categorie = new QComboBox(this);
        m_categorie->setObjectName(QStringLiteral("template_categorie"));
        for (const auto &[key, label] : tipDocumentLabels())
            m_categorie->addItem(label, key);
        const QString current = m_stored ? t.categorie : QStringLiteral("cerere");
        int at = m_categorie->findData(current);
        if (at < 0) {
            // A category the table does not know stays as it is.
            m_categorie->addItem(current, current);
            at = m_categorie->count() - 1;
        }
        m_categorie->setCurrentIndex(at);
        addField(QStringLiteral("Categorie *"), m_categorie);

        m_denumire = new QLineEdit(t.denumire, this);
        m_denumire->setObjectName(QStringLiteral("template_denumire"));
        addField(QStringLiteral("Denumire *"), m_denumire);

        m_descriere = new QPlainTextEdit(t.descriere.value_or(QString()), this);
        m_descriere->setObjectName(QStringLiteral("template_descriere"));
        m_descriere->setTabChangesFocus(true);
        const int line = QFontMetrics(m_descriere->font()).lineSpacing();
        m_descriere->setFixedHeight(3 * line + 16);
        addField(QStringLiteral("Descriere"), m_descriere);

        m_sursa = new QLineEdit(t.sursaOficiala.value_or(QString()), this);
        m_sursa->setObjectName(QStringLiteral("template_sursa"));
        m_sursa->setPlaceholderText(QStringLiteral("ex: edu.ro, Ordinul 3844/2016"));
        addField(QStringLiteral("Sursă oficială"), m_sursa);

        m_tags = new QLineEdit(t.tags.value_or(QString()), this);
        m_tags->setObjectName(QStringLiteral("template_tags"));
        m_tags->setPlaceholderText(QStringLiteral("ex: elev, adeverinta, gdpr"));
        addField(QStringLiteral("Etichete (separate prin virgulă)"), m_tags);

        m_fileButton = new QPushButton(this);
        m_fileButton->setObjectName(QStringLiteral("templateFileButton"));
        m_fileButton->setIcon(glyphIcon(kAdminUploadGlyph, AppTheme::primary, 18));
        setVariant(m_fileButton, variant::kOutlined);
        connect(m_fileButton, &QPushButton::clicked, this, [this] { pickFile(); });
        body()->addWidget(m_fileButton, 0, Qt::AlignLeft);
        m_fileSize = plainLabel(QString(), this);
        m_fileSize->setObjectName(QStringLiteral("templateFileSize"));
        setTextStyle(m_fileSize, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
        m_fileSize->hide();
        body()->addSpacing(4);
        body()->addWidget(m_fileSize);
        showFile();

        setCheck([this]() -> QString {
            if (m_denumire->text().trimmed().isEmpty())
                return QStringLiteral("Denumirea e obligatorie");
            if (!m_stored && !m_file)
                return QStringLiteral("Selectează un fișier");
            return {};
        });
    }

    // The write of the form as it stands.
    QCoro::Task<Saved> write(PageWork &work) const
    {
        auto service = work.writer<TemplatesService>();
        const QString categorie = m_categorie->currentData().toString();
        const QString denumire = m_denumire->text().trimmed();
        const QString descriere = m_descriere->toPlainText().trimmed();
        const QString sursa = m_sursa->text().trimmed();
        const QString tags = m_tags->text().trimmed();
        if (!m_stored) {
            TemplateGlobalUpload upload;
            upload.categorie = categorie;
            upload.denumire = denumire;
            upload.descriere = descriere;
            upload.sursaOficiala = templateAdminTextOrNone(sursa);
            upload.tags = templateAdminTextOrNone(tags);
            if (m_file) {
                upload.fisierNume = m_file->name;
                upload.fisier = m_file->bytes;
            }
            return service->upload(std::move(upload), kNesalvat);
        }
        // The description goes as typed (an emptied one as ""); so do an
        // official source and a tag list the template held and the user
        // emptied: left out, the server would keep the old text. One that
        // was empty and stays so is not sent. The file only when a new one
        // was picked.
        TemplateGlobalUpdate update;
        update.categorie = categorie;
        update.denumire = denumire;
        update.descriere = descriere;
        update.sursaOficiala = templateAdminChangedText(sursa, m_stored->sursaOficiala);
        update.tags = templateAdminChangedText(tags, m_stored->tags);
        if (m_file) {
            update.fisierNume = m_file->name;
            update.fisier = m_file->bytes;
        }
        return service->update(m_stored->id, std::move(update), kNesalvat);
    }

private:
    void pickFile()
    {
        try {
            std::optional<PickedFile> picked = FilePickerHelper::pickDocument(
                m_context.platform(), this, extensiiAcceptate(), QStringLiteral("Selectează fișierul template"));
            if (!picked)
                return;
            m_file = std::move(picked);
            // The file the last message asked for is there now.
            SnackBar::clear(this);
            showFile();
        } catch (const ZentrixError &error) {
            SnackBar::error(this, error.text());
        }
    }

    void showFile()
    {
        if (m_file)
            m_fileButton->setText(QStringLiteral("Fișier nou: ") + m_file->name);
        else if (m_stored)
            m_fileButton->setText(QStringLiteral("Înlocuiește (") + m_stored->fisierNume + QStringLiteral(")"));
        else
            m_fileButton->setText(QStringLiteral("Alege fișier *"));
        m_fileButton->setAccessibleName(m_fileButton->text());
        if (m_file)
            m_fileSize->setText(QString::number(double(m_file->bytes.size()) / 1024.0, 'f', 1) + QStringLiteral(" KB"));
        m_fileSize->setVisible(m_file.has_value());
    }

    AppContext &m_context;
    std::optional<TemplateGlobal> m_stored;
    std::optional<PickedFile> m_file;
    QComboBox *m_categorie;
    QLineEdit *m_denumire;
    QPlainTextEdit *m_descriere;
    QLineEdit *m_sursa;
    QLineEdit *m_tags;
    QPushButton *m_fileButton;
    QLabel *m_fileSize;
};

} // namespace

TemplateAdminScreen::TemplateAdminScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_stack(new QStackedWidget), m_list(new CardListView(QStringLiteral("templateAdminList"))),
      m_model(new TemplateAdminModel(this)), m_fab(new FloatingButton({}, {}, this, 20))
{
    setObjectName(QStringLiteral("templateAdminScreen"));
    auto *bar = new PageBar(this);
    bar->setTitle(QStringLiteral("Gestionare bibliotecă template-uri"));
    bar->setTint(AppTheme::deepPurple, AppTheme::onPrimary);
    bar->setBackPops(context);

    // The cards whose deletion runs, kept by the context (followDeletions).
    m_model->followDeletions(m_context.writes(), QStringLiteral("templateAdmin"), [this] { load(); });
    m_list->setCards(m_model, new TemplateAdminDelegate(m_list), true);
    m_list->setEndMargins(12, 84);
    m_list->setAccessibleName(QStringLiteral("Template-uri globale"));
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (index.row() < 0 || index.row() >= m_model->rowCount())
            return;
        if (m_model->isBusy(index.row()))
            return;
        const TemplateGlobal t = m_model->item(index.row());
        if (action == TemplateAdminModel::kEdit)
            openForm(t);
        else if (action == TemplateAdminModel::kDelete)
            confirmDelete(t);
    });
    m_stack->addWidget(m_list);
    m_stack->addWidget(buildEmpty());
    m_body->setContent(m_stack);
    connect(m_body, &LoadStateView::retryRequested, this, &TemplateAdminScreen::load);

    m_fab->setObjectName(QStringLiteral("templateAdminAdd"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 22));
    m_fab->setToolTip(QStringLiteral("Adaugă template"));
    m_fab->setAccessibleName(QStringLiteral("Adaugă template"));
    setButtonFill(m_fab, AppTheme::deepPurple, 16);
    connect(m_fab, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(m_body, 1);

    // A failed read keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    load();
}

TemplateAdminScreen::~TemplateAdminScreen() = default;

QWidget *TemplateAdminScreen::buildEmpty()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("templateAdminEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->addStretch();
    auto *icon = new QLabel(empty);
    icon->setObjectName(QStringLiteral("templateAdminEmptyIcon"));
    icon->setPixmap(glyphIcon(glyphs::kFolderOpen, AppTheme::textFaint, 64).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel *text = plainLabel(QStringLiteral("Nu există template-uri globale"), empty);
    text->setObjectName(QStringLiteral("templateAdminEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    setTextStyle(text, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(text);
    column->addSpacing(12);
    QPushButton *first = makeFilledButton(QStringLiteral("Adaugă primul template"), empty,
                                          QStringLiteral("templateAdminFirst"));
    first->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 18));
    connect(first, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    column->addWidget(first, 0, Qt::AlignHCenter);
    column->addStretch();
    return empty;
}

const QList<TemplateGlobal> &TemplateAdminScreen::templates() const
{
    return m_model->items();
}

void TemplateAdminScreen::load()
{
    m_work->load<QList<TemplateGlobal>>(m_body, m_work->service<TemplatesService>()->list(),
                                        [this](QList<TemplateGlobal> list) {
                                            m_model->setItems(std::move(list));
                                            m_stack->setCurrentIndex(m_model->rowCount() > 0 ? 0 : 1);
                                            return true;
                                        });
}

void TemplateAdminScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void TemplateAdminScreen::placeFab()
{
    m_fab->place();
}

FormDialog *TemplateAdminScreen::openForm(std::optional<TemplateGlobal> t)
{
    auto *dialog = new TemplateGlobalFormDialog(m_context, std::move(t), this);
    dialog->setSubmit<Saved>(
        m_context,
        [dialog](PageWork &work) {
            return dialog->write(work);
        },
        [this](const Saved &saved) {
            // The server's own words, none when it sends none.
            SnackBar::success(this, saved.message);
            load();
        });
    dialog->open();
    return dialog;
}

FormDialog *TemplateAdminScreen::confirmDelete(const TemplateGlobal &t)
{
    if (m_model->isRecordBusy(t.id))
        return nullptr;
    auto *confirm = new ConfirmDeleteDialog(QStringLiteral("Ștergi template-ul \"") + t.denumire
                                                + QStringLiteral("\"?\nAceastă acțiune nu poate fi anulată."),
                                            this);
    confirm->titleLabel()->setText(QStringLiteral("Confirmă ștergerea"));
    confirm->setWindowTitle(QStringLiteral("Confirmă ștergerea"));
    confirm->cancelButton()->setText(QStringLiteral("Anulează"));
    confirm->confirmButton()->setText(QStringLiteral("Șterge"));
    const int id = t.id;
    // The card is busy from the question to the server's answer: neither
    // a second deletion nor an edit of what is being deleted starts.
    const std::function<void()> done = holdCardBusy(confirm, m_model->busyMarker(id));
    connect(confirm, &QDialog::accepted, this, [this, id, done] {
        m_work->write<QString>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), QStringLiteral("templateAdmin"), id,
                                       templateAdminMessage(m_work->writer<TemplatesService>()->deleteTemplate(id), QString())),
            PageWork::WriteTexts{QString(), QString()},
            [done](QString) { done(); },
            [done](const QString &) { done(); });
    });
    confirm->open();
    return confirm;
}

} // namespace zentrix::contracte
