#include "screens/registers/condica_screen.h"

#include "services/registers/registre_api_service.h"
#include "core/app_context.h"
#include "core/async.h"
#include "core/platform.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "models/secretariat.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/forms/date_box.h"
#include "widgets/pages/register_screen_kit.h"
#include "services/registers/register_files.h"
#include "widgets/pages/flow_layout.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::registers {

namespace {

const QString kNoData = QStringLiteral("Nu s-au găsit date pentru intervalul și nivelul selectat.");

struct Lists {
    QList<NivelInvatamant> niveluri;
    QList<StructuraScolara> structuri;
};

// Both lists at the same time; either failure fails the load.
QCoro::Task<Lists> loadBoth(std::shared_ptr<registers::RegistreApiService> api)
{
    QCoro::Task<QList<NivelInvatamant>> levels = api->getNiveluri();
    QCoro::Task<QList<StructuraScolara>> structures = api->getStructuri();
    Lists lists;
    FirstFailure failures;
    co_await failures.take(std::move(levels), lists.niveluri);
    co_await failures.take(std::move(structures), lists.structuri);
    failures.rethrowIfFailed();
    co_return lists;
}

DateBox *dateField(const QDate &value, QWidget *parent, const QString &objectName, const QString &label)
{
    auto *field = new DateBox(objectName, QString(), CondicaScreen::earliestDate(), CondicaScreen::latestDate(), parent);
    field->setAccessibleName(label);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setDate(value);
    field->setFixedWidth(170);
    return field;
}

} // namespace

QDate CondicaScreen::earliestDate()
{
    return QDate(2018, 1, 1);
}

QDate CondicaScreen::latestDate()
{
    return QDate::currentDate().addYears(5);
}

CondicaScreen::CondicaScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("condicaScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new ZentrixAppBar(context, QStringLiteral("Condică de Prezență"), this));

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    m_listsLoading = new QProgressBar(body);
    m_listsLoading->setObjectName(QStringLiteral("condicaListsLoading"));
    m_listsLoading->setRange(0, 0);
    m_listsLoading->setTextVisible(false);
    m_listsLoading->setFixedHeight(4);
    m_listsLoading->setAccessibleName(QStringLiteral("Se încarcă listele"));
    column->addWidget(m_listsLoading);

    m_form = new QWidget(body);
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(14);
    auto *firstRow = new QWidget(m_form);
    auto *flow = new FlowLayout(firstRow, 14, 14);
    flow->setContentsMargins(0, 0, 0, 0);
    const QDateTime now = QDateTime::currentDateTime();
    m_start = dateField(now.addDays(-30).date(), firstRow, QStringLiteral("condicaDataStart"), QStringLiteral("Data start"));
    m_stop = dateField(now.date(), firstRow, QStringLiteral("condicaDataStop"), QStringLiteral("Data stop"));
    m_level = new QComboBox(firstRow);
    m_level->setObjectName(QStringLiteral("condicaNivel"));
    m_level->setFixedWidth(250);
    m_director = new QLineEdit(firstRow);
    m_director->setObjectName(QStringLiteral("condicaDirector"));
    m_director->setFixedWidth(250);
    flow->addWidget(captionedField(QStringLiteral("Data start"), m_start, firstRow));
    flow->addWidget(captionedField(QStringLiteral("Data stop"), m_stop, firstRow));
    flow->addWidget(captionedField(QStringLiteral("Nivelul de învățământ"), m_level, firstRow));
    flow->addWidget(captionedField(QStringLiteral("Director"), m_director, firstRow));
    form->addWidget(firstRow);
    m_structure = new QComboBox(m_form);
    m_structure->setObjectName(QStringLiteral("condicaStructura"));
    m_structure->setFixedWidth(450);
    m_structure->addItem(QStringLiteral("(Toate structurile)"));
    form->addWidget(captionedField(QStringLiteral("Structura școlară"), m_structure, m_form), 0, Qt::AlignLeft);

    auto *buttons = new QWidget(m_form);
    auto *buttonFlow = new FlowLayout(buttons, 12, 10);
    buttonFlow->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("Print Cadre Didactice"), QStringLiteral("cadre")},
        {QStringLiteral("Print Auxiliar / Nedidactic"), QStringLiteral("auxiliar")}};
    for (const auto &[text, tip] : kinds) {
        QPushButton *button = filledButton(text, AppTheme::primary, buttons,
                                                      QStringLiteral("condicaPrint_") + tip);
        button->setMinimumHeight(44);
        const QString kind = tip;
        connect(button, &QPushButton::clicked, this, [this, kind] { print(kind); });
        buttonFlow->addWidget(button);
        m_printButtons << button;
    }
    form->addSpacing(6);
    form->addWidget(buttons);
    m_busyBar = new QProgressBar(m_form);
    m_busyBar->setObjectName(QStringLiteral("condicaBusy"));
    m_busyBar->setRange(0, 0);
    m_busyBar->setTextVisible(false);
    m_busyBar->setFixedHeight(4);
    m_busyBar->setAccessibleName(QStringLiteral("Se generează condica"));
    m_busyBar->hide();
    form->addWidget(m_busyBar);
    m_status = plainLabel(QString(), m_form, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textMuted),
                          QStringLiteral("condicaStatus"));
    m_status->hide();
    form->addWidget(m_status);
    column->addWidget(m_form);
    column->addStretch(1);
    root->addWidget(body, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("condicaBottomBar"));
    bottom->setAutoFillBackground(true);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 8);
    bottomRow->addStretch(1);
    QPushButton *exit = exitButton(QStringLiteral("Ieșire"), bottom, QStringLiteral("condicaIesire"));
    connect(exit, &QPushButton::clicked, this, [this] {
        m_context.go(QStringLiteral("/meniu"));
    });
    bottomRow->addWidget(exit);
    root->addWidget(bottom);

    loadLists();
}

void CondicaScreen::loadLists()
{
    m_form->hide();
    m_listsLoading->show();
    const auto shown = [this] {
        m_listsLoading->hide();
        m_form->show();
        m_loaded = true;
    };
    m_work->run<Lists>(
        loadBoth(m_work->service<registers::RegistreApiService>()),
        [this, shown](Lists lists) {
            for (const NivelInvatamant &level : lists.niveluri)
                m_level->addItem(level.nivelInv, level.nivelInv);
            if (m_level->count() > 0)
                m_level->setCurrentIndex(0);
            for (const StructuraScolara &structure : lists.structuri)
                m_structure->addItem(structure.denumire, structure.idStructura);
            shown();
        },
        [shown](const QString &) { shown(); });
}

void CondicaScreen::setBusy(bool busy)
{
    for (QPushButton *button : m_printButtons)
        button->setEnabled(!busy);
    m_busyBar->setVisible(busy);
    m_status->setVisible(busy);
    m_status->setText(busy ? QStringLiteral("Se generează condica...") : QString());
}

void CondicaScreen::print(const QString &tip)
{
    const auto &session = m_context.auth().session();
    if (!session) {
        SnackBar::show(this, QStringLiteral("Sesiune expirată."), AppTheme::errorDark);
        return;
    }
    const AnScolarState &years = m_context.anScolar().state();
    if (years.idSelectat <= 0) {
        SnackBar::warning(this, QStringLiteral("Selectați anul școlar."));
        return;
    }
    const QString level = m_level->currentIndex() >= 0 ? m_level->currentData().toString() : QString();
    if (level.isEmpty()) {
        SnackBar::warning(this, QStringLiteral("Selectați nivelul de învățământ."));
        return;
    }
    setBusy(true);
    registers::CondicaRequest request;
    request.dataStart = m_start->date().value_or(QDate()).toString(QStringLiteral("yyyy-MM-dd"));
    request.dataStop = m_stop->date().value_or(QDate()).toString(QStringLiteral("yyyy-MM-dd"));
    request.director = m_director->text();
    request.idAnScolar = years.idSelectat;
    if (m_structure->currentIndex() > 0)
        request.idStructura = m_structure->currentData().toInt();
    request.idUnitate = session->idUnitate;
    request.nivel = level;
    request.tip = tip;
    const int startYear = years.anSelectat;
    const QString county = session->judetCod;
    m_work->run<QByteArray>(
        m_work->service<registers::RegistreApiService>()->getCondicaPdfBytes(request),
        [this, tip, startYear, county](QByteArray bytes) {
            finishPrint(bytes, tip, startYear, county);
            setBusy(false);
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare generare: "), {}, 0, AppTheme::errorDark)(text);
            setBusy(false);
        });
}

void CondicaScreen::finishPrint(const QByteArray &bytes, const QString &tip, int startYear, const QString &county)
{
    // Whatever came instead of a PDF (nothing, an error page, a JSON
    // refusal), the register has no data for what was asked.
    if (!registers::isPdf(bytes)) {
        SnackBar::warning(this, kNoData);
        return;
    }
    QString path;
    try {
        path = registers::saveInPrivateTemp(
            m_context.platform(), registers::yearFileName(QStringLiteral("condica_") + tip, startYear, county), bytes,
            &m_context);
    } catch (const ZentrixError &error) {
        m_work->showFailure(QStringLiteral("Eroare generare: "), {}, 0, AppTheme::errorDark)(error.text());
        return;
    }
    const QString size = QString::number(registers::roundedKb(bytes.size()));
    m_work->run<OpenResult>(m_context.platform().openFile(path), [this, size, path](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::warning(this, QStringLiteral("PDF generat (") + size + QStringLiteral(" KB). Deschideți manual: ")
                                        + path);
    });
}

} // namespace zentrix::registers
