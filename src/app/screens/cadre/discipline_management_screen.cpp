#include "screens/cadre/discipline_management_screen.h"

#include "core/app_context.h"
#include "screens/cadre/discipline_cards.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zentrix::cadre {

namespace {

constexpr int kMessageMs = 2000;

FormDialog::Options nameDialog(const QString &objectName, const QString &title, const QString &confirmText)
{
    FormDialog::Options options;
    options.objectName = objectName;
    options.title = title;
    options.confirmText = confirmText;
    return options;
}

QLineEdit *nameField(FormDialog *dialog, const QString &placeholder, const QString &text)
{
    auto *field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("denumireField"));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setText(text);
    dialog->body()->addWidget(field);
    dialog->watch(field);
    // A name of blanks is neither added nor saved.
    dialog->setReadyRule([field] { return !field->text().trimmed().isEmpty(); });
    return field;
}

} // namespace

DisciplineManagementScreen::DisciplineManagementScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("disciplineList"))), m_model(new DisciplinaListModel(this)),
      m_fab(new FloatingButton({}, QStringLiteral("Disciplină"), this, 16))
{
    setObjectName(QStringLiteral("disciplineManagementScreen"));
    m_bar->setTitle(QStringLiteral("Gestionare discipline"));
    m_bar->setBackPops(m_context);

    m_list->setCards(m_model, new DisciplinaCardDelegate(m_list), true);
    m_list->setEndMargins(12, 80);
    m_list->setAccessibleName(QStringLiteral("Discipline"));
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action, const QPoint &position) {
                const DisciplinaCatalog d = m_model->item(index.row());
                if (action == DisciplinaListModel::kMenu)
                    showMenu(d, position);
                else
                    toggleValid(d);
            });
    m_body->setContent(m_list);
    m_body->setErrorIcon(AppTheme::errorSoft, 48);
    connect(m_body, &LoadStateView::retryRequested, this, &DisciplineManagementScreen::load);

    m_fab->setObjectName(QStringLiteral("fabButton"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20));
    connect(m_fab, &QPushButton::clicked, this, &DisciplineManagementScreen::showAddDialog);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);
    m_fab->raise();
    load();
}

DisciplineManagementScreen::~DisciplineManagementScreen() = default;

const QList<DisciplinaCatalog> &DisciplineManagementScreen::discipline() const
{
    return m_model->items();
}

void DisciplineManagementScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void DisciplineManagementScreen::placeFab()
{
    m_fab->place();
}

void DisciplineManagementScreen::load()
{
    if (!m_read)
        m_body->showLoading();
    m_work->run<QList<DisciplinaCatalog>>(
        m_work->service<CadreApiService>()->getDiscipline(),
        [this](QList<DisciplinaCatalog> list) {
            m_read = true;
            m_model->setItems(std::move(list));
            if (m_model->rowCount() > 0)
                m_body->showContent();
            else
                m_body->showEmpty(QStringLiteral("Nu aveți discipline"));
        },
        // The previous list stays; with none read, no empty list is said
        // beside the failure.
        m_work->showFailure(
            QStringLiteral("Eroare: "),
            [this](const QString &) {
                if (m_model->rowCount() > 0)
                    m_body->showContent();
                else
                    m_body->showEmpty(m_read ? QStringLiteral("Nu aveți discipline") : QString());
            },
            0, SnackBar::neutral));
}

void DisciplineManagementScreen::changed(const QString &successText)
{
    if (!successText.isEmpty())
        SnackBar::success(this, successText, kMessageMs);
    load();
    emit disciplineChanged();
}

void DisciplineManagementScreen::showAddDialog()
{
    auto *dialog = new FormDialog(nameDialog(QStringLiteral("addDisciplinaDialog"), QStringLiteral("Adaugă disciplină"),
                                             QStringLiteral("Adaugă")),
                                  this);
    QLineEdit *field = nameField(dialog, QStringLiteral("Denumire disciplină"), QString());
    dialog->setSubmit<DisciplinaCatalog>(
        m_context,
        [field](PageWork &work) { return work.writer<CadreApiService>()->addDisciplina(field->text().trimmed()); },
        [this](DisciplinaCatalog) { changed(QStringLiteral("Disciplină adăugată")); });
    dialog->open();
}

void DisciplineManagementScreen::showEditDialog(const DisciplinaCatalog &disciplina)
{
    auto *dialog = new FormDialog(nameDialog(QStringLiteral("editDisciplinaDialog"), QStringLiteral("Editează disciplină"),
                                             QStringLiteral("Salvează")),
                                  this);
    auto *warning = new QFrame(dialog);
    warning->setObjectName(QStringLiteral("renameWarning"));
    setSurface(warning, {AppTheme::warningSurface, AppTheme::warning, 8});
    auto *row = new QHBoxLayout(warning);
    row->setContentsMargins(12, 10, 12, 10);
    auto *icon = new QLabel(warning);
    icon->setPixmap(glyphIcon(glyphs::kError, AppTheme::warningDark, 20).pixmap(20, 20));
    auto *text = plainLabel(
        QStringLiteral("Atenție! Schimbarea denumirii va afecta toate notele existente cu această disciplină."), warning,
        AppTheme::textStyle(AppTheme::fontCaption, AppTheme::warningDark), QStringLiteral("renameWarningText"));
    text->setWordWrap(true);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    dialog->body()->addWidget(warning);
    dialog->body()->addSpacing(12);
    QLineEdit *field = nameField(dialog, QStringLiteral("Denumire"), disciplina.denumire);
    const int id = disciplina.id;
    // Only the name is sent.
    dialog->setSubmit(
        m_context,
        [field, id](PageWork &work) {
            return work.writer<CadreApiService>()->updateDisciplina(id, field->text().trimmed(), std::nullopt);
        },
        [this] { changed(QStringLiteral("Disciplină actualizată")); });
    dialog->open();
}

void DisciplineManagementScreen::toggleValid(const DisciplinaCatalog &disciplina)
{
    const int valid = disciplina.valid ? 0 : 1;
    // Only the validity is sent.
    m_work->write(m_work->writer<CadreApiService>()->updateDisciplina(disciplina.id, std::nullopt, valid),
                  PageWork::WriteTexts{valid == 1 ? QStringLiteral("Disciplină activată")
                                                  : QStringLiteral("Disciplină dezactivată"),
                                       QString(), kMessageMs},
                  [this] { changed(QString()); });
}

void DisciplineManagementScreen::confirmDelete(const DisciplinaCatalog &disciplina)
{
    FormDialog::Options options = nameDialog(QStringLiteral("deleteDisciplinaDialog"),
                                             QStringLiteral("Ștergere disciplină"), QStringLiteral("Șterge"));
    options.destructive = true;
    auto *dialog = new ConfirmDialog(options,
                                     QStringLiteral("Ștergeți \"") + disciplina.denumire
                                         + QStringLiteral("\"?\n\nNu se poate șterge dacă are note în catalog."),
                                     this);
    const int id = disciplina.id;
    connect(dialog, &QDialog::accepted, this, [this, id] {
        m_work->write(m_work->writer<CadreApiService>()->deleteDisciplina(id),
                      PageWork::WriteTexts{QStringLiteral("Disciplină ștearsă"), QString(), kMessageMs},
                      [this] { changed(QString()); });
    });
    dialog->open();
}

void DisciplineManagementScreen::showMenu(const DisciplinaCatalog &disciplina, const QPoint &globalPos)
{
    auto *menu = new ActionMenu(QStringLiteral("Acțiuni pentru ") + disciplina.denumire, this);
    menu->setObjectName(QStringLiteral("disciplinaMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *edit = menu->addAction(glyphIcon(glyphs::kNotes, AppTheme::textStrong, 18), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("editDisciplinaAction"));
    QAction *remove = menu->addDangerAction(QStringLiteral("Șterge"));
    remove->setObjectName(QStringLiteral("deleteDisciplinaAction"));
    connect(edit, &QAction::triggered, this, [this, disciplina] { showEditDialog(disciplina); });
    connect(remove, &QAction::triggered, this, [this, disciplina] { confirmDelete(disciplina); });
    menu->popup(globalPos);
}

} // namespace zentrix::cadre
