#include "screens/teste/teste_lansare_screen.h"

#include "core/app_context.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "screens/teste/creare_lansare_screen.h"
#include "screens/teste/lansare_cards.h"
#include "screens/teste/link_pdf.h"
#include "screens/teste/rezultate_lansare_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/teste_error.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace zentrix::teste {

TesteLansareScreen::TesteLansareScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_service(m_work->service<teste::ChestionareApiService>()), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("testeLansareScreen"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    m_cautare = new QLineEdit;
    m_cautare->setObjectName(QStringLiteral("cautareEdit"));
    m_cautare->setPlaceholderText(QStringLiteral("Caută după titlu, chestionar..."));
    m_cautare->setAccessibleName(QStringLiteral("Caută"));
    m_cautare->setClearButtonEnabled(true);
    for (QWidget *b : m_cautare->findChildren<QWidget *>())
        b->setAccessibleName(QStringLiteral("Șterge căutarea"));
    connect(m_cautare, &QLineEdit::textChanged, this, &TesteLansareScreen::applyFilters);
    column->addWidget(m_cautare);

    auto *chips = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    const QList<QPair<QString, QString>> filters = {
        {kToate, QStringLiteral("Toate")}, {kActive, QStringLiteral("Active")}, {kExpirate, QStringLiteral("Expirate")}};
    for (const auto &[key, label] : filters) {
        QPushButton *b = filterChip(label, QStringLiteral("filtru_") + key);
        b->setChecked(key == m_filtru);
        group->addButton(b);
        chips->addWidget(b);
        m_chips << b;
        onChosen(b, this, [this, k = key] {
            m_filtru = k;
            applyFilters();
        });
    }
    m_count = plainLabel(QString(), nullptr, {}, QStringLiteral("countLabel"));
    setTextStyle(m_count, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    chips->addSpacing(8);
    chips->addWidget(m_count);
    chips->addStretch();
    column->addLayout(chips);

    m_listPages = new QStackedWidget;
    m_model = new LansareListModel(this);
    m_list = new CardListView(QStringLiteral("lansariList"));
    m_list->setCards(m_model, new LansareCardDelegate(m_list), true);
    m_list->setAccessibleName(QStringLiteral("Lansări"));
    // A card opens its results; its buttons open dialogs over it. Once one
    // closed, the keyboard is on the button that opened it, so a Return
    // meant for the dialog opens no results.
    m_list->setKeyboardStaysOnButtons(true);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) {
        RezultateLansareScreen::push(m_context, m_model->item(index.row()));
    });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action) { onAction(index.row(), action); });
    m_empty = mutedText(QString(), QStringLiteral("emptyLabel"));
    m_empty->setWordWrap(true);
    m_listPages->addWidget(m_list);
    m_listPages->addWidget(m_empty);
    column->addWidget(m_listPages, 1);

    auto *launch = new QPushButton(glyphIcon(glyphs::kSparkle, AppTheme::onPrimary, 18), QStringLiteral("Lansează chestionar"));
    launch->setObjectName(QStringLiteral("lanseazaButton"));
    connect(launch, &QPushButton::clicked, this, &TesteLansareScreen::create);
    column->addWidget(launch);

    m_state->setContent(content);
    connect(m_state, &LoadStateView::retryRequested, this, &TesteLansareScreen::reload);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    m_work->loadWhenFirstShown([this] { reload(); });
}

TesteLansareScreen::~TesteLansareScreen() = default;

const QList<teste::Trimitere> &TesteLansareScreen::shown() const
{
    return m_model->items();
}

void TesteLansareScreen::reload()
{
    // A failed load shows its text with "Reîncearcă", never an empty list.
    m_work->load<QList<teste::Trimitere>>(m_state, m_service->getTrimiteri(), [this](QList<teste::Trimitere> list) {
        m_toate = std::move(list);
        applyFilters();
        return true;
    });
}

void TesteLansareScreen::applyFilters()
{
    const QString q = m_cautare->text().trimmed().toLower();
    QList<teste::Trimitere> shown;
    for (const teste::Trimitere &t : m_toate) {
        const QString text = (t.titluAfisat + QLatin1Char(' ') + t.chestionarTitlu + QLatin1Char(' ')
                              + t.notaProfesor.value_or(QString()))
                                 .toLower();
        const bool filtru = m_filtru == kToate || (m_filtru == kActive && t.esteActiva)
            || (m_filtru == kExpirate && !t.esteActiva);
        if ((q.isEmpty() || text.contains(q)) && filtru)
            shown << t;
    }
    m_model->setItems(shown);
    m_count->setText(QString::number(shown.size()) + QStringLiteral(" lansări"));
    m_empty->setText(m_toate.isEmpty()
                         ? QStringLiteral("Nicio lansare.\nApasă „Lansează\" pentru a trimite un chestionar.")
                         : QStringLiteral("Nicio lansare găsită."));
    m_listPages->setCurrentIndex(shown.isEmpty() ? 1 : 0);
}

void TesteLansareScreen::done(QCoro::Task<> task, const QString &successText)
{
    // The error text alone.
    m_work->write(std::move(task), PageWork::WriteTexts{successText, QString()}, [this] { reload(); });
}

void TesteLansareScreen::written(const QString &successText)
{
    SnackBar::success(this, successText);
    reload();
}

void TesteLansareScreen::onAction(int row, const QString &action)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const teste::Trimitere t = m_model->item(row);
    if (action == LansareListModel::kEdit)
        edit(t);
    else if (action == LansareListModel::kExtend)
        extend(t);
    else if (action == LansareListModel::kDelete)
        remove(t);
    else if (action == LansareListModel::kPdf)
        openPdf(t.pdfMartor.value_or(QString()));
}

void TesteLansareScreen::edit(const teste::Trimitere &t)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = readDateTime(t.incepeLa);
    // Unreadable counts as started: only its texts are offered then.
    const bool started = !start.isValid() || start < now;
    const QDateTime end = readDateTime(t.expiraLa);

    FormDialog::Options o;
    o.objectName = QStringLiteral("editLansareDialog");
    o.title = QStringLiteral("Editează lansarea");
    o.confirmText = QStringLiteral("Salvează");
    o.minimumWidth = 460;
    auto *dialog = new FormDialog(o, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *titlu = new QLineEdit(t.titluAfisat);
    titlu->setObjectName(QStringLiteral("titluEdit"));
    dialog->addField(QStringLiteral("Titlu afișat"), titlu);
    auto *nota = new QPlainTextEdit(t.notaProfesor.value_or(QString()));
    nota->setObjectName(QStringLiteral("notaEdit"));
    nota->setFixedHeight(80);
    nota->setTabChangesFocus(true);
    dialog->addField(QStringLiteral("Notă profesor"), nota);
    auto *parola = new QLineEdit(t.parola.value_or(QString()));
    parola->setObjectName(QStringLiteral("parolaEdit"));
    dialog->addField(QStringLiteral("Parolă"), parola);

    // The window of a launch not yet started: two buttons, each showing its
    // moment and opening a date picker, then a time picker.
    DateTimeButton *incepe = nullptr;
    DateTimeButton *expira = nullptr;
    if (!started) {
        auto *row = new QHBoxLayout;
        incepe = new DateTimeButton(QStringLiteral("Început: "), QStringLiteral("dd.MM HH:mm"),
                                    QStringLiteral("Început"), dialog);
        incepe->setObjectName(QStringLiteral("incepeButton"));
        incepe->setValue(start);
        expira = new DateTimeButton(QStringLiteral("Expiră: "), QStringLiteral("dd.MM HH:mm"),
                                    QStringLiteral("Expiră"), dialog);
        expira->setObjectName(QStringLiteral("expiraButton"));
        expira->setValue(end.isValid() ? end : now.addDays(7));
        row->addWidget(incepe, 1);
        row->addWidget(expira, 1);
        dialog->body()->addLayout(row);
    }
    // Empty texts go as empty texts; nothing is checked here.
    const int id = t.id;
    dialog->setSubmit(
        m_context,
        [id, titlu, nota, parola, incepe, expira](PageWork &work) {
            teste::ModificareTrimitere modificare;
            modificare.titluAfisat = titlu->text().trimmed();
            modificare.notaProfesor = nota->toPlainText().trimmed();
            modificare.parola = parola->text().trimmed();
            if (incepe && expira) {
                modificare.incepeLa = serverDateTime(incepe->value());
                modificare.expiraLa = serverDateTime(expira->value());
            }
            return work.writer<teste::ChestionareApiService>()->editTriimitere(id, modificare);
        },
        [this] { written(QStringLiteral("Lansare actualizată")); });
    dialog->open();
}

void TesteLansareScreen::extend(const teste::Trimitere &t)
{
    FormDialog::Options o;
    o.objectName = QStringLiteral("prelungesteDialog");
    o.title = QStringLiteral("Prelungeste timpul");
    o.confirmText = QStringLiteral("Prelungeste");
    o.cancelText = QStringLiteral("Anuleaza");
    auto *dialog = new FormDialog(o, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->body()->addWidget(plainLabel(QStringLiteral("Expira la: ") + fmtDt(t.expiraLa)));
    dialog->body()->addWidget(plainLabel(QStringLiteral("Adauga minute:")));
    auto *row = new QHBoxLayout;
    auto *group = new QButtonGroup(dialog);
    for (int minutes : {5, 10, 15, 20, 30, 45, 60}) {
        QPushButton *b = filterChip(QStringLiteral("+%1 min").arg(minutes), QStringLiteral("min%1").arg(minutes));
        b->setChecked(minutes == 10);
        group->addButton(b, minutes);
        row->addWidget(b);
    }
    dialog->body()->addLayout(row);
    const QDateTime expira = readDateTime(t.expiraLa);
    const int id = t.id;
    dialog->setCheck([expira]() -> QString {
        return expira.isValid() ? QString() : QStringLiteral("Data de expirare a lansării nu poate fi citită.");
    });
    dialog->setSubmit(
        m_context,
        [id, expira, group](PageWork &work) {
            const qint64 minutes = group->checkedId();
            return work.writer<teste::ChestionareApiService>()->prelungesteTriimitere(
                id, serverDateTime(expira.addSecs(minutes * 60)));
        },
        [this, group] { written(QStringLiteral("Prelungit cu %1 minute").arg(group->checkedId())); });
    dialog->open();
}

void TesteLansareScreen::remove(const teste::Trimitere &t)
{
    FormDialog::Options o;
    o.objectName = QStringLiteral("deleteLansareDialog");
    o.title = QStringLiteral("Șterge lansarea?");
    o.confirmText = QStringLiteral("Șterge");
    o.destructive = true;
    auto *dialog = new ConfirmDialog(
        o,
        QStringLiteral("Lansarea „%1\" va fi ștearsă definitiv, împreună cu toate lucrările elevilor și fișierele PDF "
                       "asociate.")
            .arg(t.titluAfisat),
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int id = t.id;
    connect(dialog, &QDialog::accepted, this,
            [this, id] {
                done(m_work->writer<teste::ChestionareApiService>()->deleteTriimitere(id), QStringLiteral("Lansare ștearsă"));
            });
    dialog->open();
}

void TesteLansareScreen::openPdf(const QString &address)
{
    deschidePdf(*m_work, this, address);
}

void TesteLansareScreen::create()
{
    auto *page = new CreareLansareScreen(m_context, m_service);
    connect(page, &CreareLansareScreen::launched, this, &TesteLansareScreen::written);
    m_context.push(page);
}

} // namespace zentrix::teste
