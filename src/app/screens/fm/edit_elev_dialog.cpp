#include "screens/fm/edit_elev_dialog.h"
#include "core/envelope.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "core/cnp_validator.h"
#include "core/errors.h"
#include "core/json.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

FormDialog::Options dialogOptions(bool edit)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("editElevDialog");
    options.title = edit ? QStringLiteral("Editează elev") : QStringLiteral("Adaugă elev manual");
    options.glyph = edit ? glyphs::kNotes : glyphs::kAdd;
    options.glyphColor = AppTheme::primary;
    options.confirmText = edit ? QStringLiteral("Salvează") : QStringLiteral("Adaugă");
    options.cancelText = QStringLiteral("Renunță");
    options.minimumWidth = 560;
    options.failurePrefix = QStringLiteral("Eroare salvare: ");
    return options;
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}


// The save, its refusal by status worded with the status and the message.
QCoro::Task<> withHttpDetail(QCoro::Task<> save)
{
    std::optional<QString> detail;
    try {
        co_await std::move(save);
        co_return;
    } catch (const HttpError &error) {
        detail = envelope::statusMessage(error);
        if (!detail)
            throw;
    }
    throw ServiceError(*detail);
}

QLabel *errorLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent, AppTheme::textStyle(AppTheme::fontHint, AppTheme::errorStrong), objectName);
    label->setVisible(false);
    return label;
}

void showError(QLabel *label, const QString &message)
{
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

} // namespace

EditElevDialog::EditElevDialog(AppContext &context, std::optional<BazaProprieElev> elev, QWidget *parent)
    : FormDialog(dialogOptions(elev.has_value()), parent), m_elev(std::move(elev))
{
    setMaximumSize(640, 700);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    body()->addLayout(grid);
    const BazaProprieElev none;
    const BazaProprieElev &e = m_elev ? *m_elev : none;

    m_cnp = addLine(QStringLiteral("cnpField"), QStringLiteral("CNP * (13 cifre)"), m_elev ? e.cnpText() : QString(), grid, 0, 0, 2);
    m_cnp->setMaxLength(13);
    m_cnp->setInputMethodHints(Qt::ImhDigitsOnly);
    m_cnpError = errorLabel(QStringLiteral("cnpError"), this);
    grid->addWidget(m_cnpError, 2, 0, 1, 2);
    if (isEdit()) {
        m_cnp->setEnabled(false);
        QLabel *note = plainLabel(QStringLiteral("CNP-ul nu poate fi modificat"), this,
                                  AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary), QStringLiteral("cnpNote"));
        grid->addWidget(note, 2, 0, 1, 2);
    } else {
        connect(m_cnp, &QLineEdit::textChanged, this, [this](const QString &value) {
            const std::optional<QString> problem = value.isEmpty() ? std::nullopt : CnpValidator::valideaza(value);
            const QString message = problem.value_or(QString());
            if (message != m_cnpError->text())
                showError(m_cnpError, message);
        });
    }

    m_nume = addLine(QStringLiteral("numeField"), QStringLiteral("NUME *"), e.nume, grid, 3, 0);
    m_initiala = addLine(QStringLiteral("initialaField"), QStringLiteral("INITIALA TATĂLUI"), text(e.initialaTatalui), grid, 3, 1);
    m_numeError = errorLabel(QStringLiteral("numeError"), this);
    grid->addWidget(m_numeError, 5, 0);

    auto *names = new QGridLayout;
    names->setHorizontalSpacing(12);
    names->setVerticalSpacing(4);
    grid->addLayout(names, 6, 0, 1, 2);
    m_prenume1 = addLine(QStringLiteral("prenume1Field"), QStringLiteral("PRENUME1 *"), e.prenume1, names, 0, 0);
    m_prenume2 = addLine(QStringLiteral("prenume2Field"), QStringLiteral("PRENUME2"), text(e.prenume2), names, 0, 1);
    m_prenume3 = addLine(QStringLiteral("prenume3Field"), QStringLiteral("PRENUME3"), text(e.prenume3), names, 0, 2);
    m_prenumeError = errorLabel(QStringLiteral("prenumeError"), this);
    names->addWidget(m_prenumeError, 2, 0);

    m_data = addLine(QStringLiteral("dataField"), QStringLiteral("Data nașterii (DD-MM-YYYY)"), dateForField(e.dataNasterii), grid, 7, 0);
    m_data->setReadOnly(true);
    m_calendar = new QToolButton(this);
    m_calendar->setObjectName(QStringLiteral("calendarButton"));
    m_calendar->setText(glyphs::kCalendar);
    m_calendar->setToolTip(QStringLiteral("Alege data nașterii"));
    m_calendar->setAccessibleName(QStringLiteral("Alege data nașterii"));
    m_data->setMinimumWidth(150);
    // The calendar button sits at the end of the date field.
    if (auto *cell = grid->itemAtPosition(8, 0)) {
        grid->removeItem(cell);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(m_data, 1);
        row->addWidget(m_calendar);
        grid->addLayout(row, 8, 0);
        delete cell;
    }
    connect(m_calendar, &QToolButton::clicked, this, &EditElevDialog::openCalendar);
    m_loc = addLine(QStringLiteral("locField"), QStringLiteral("Localitatea nașterii"), text(e.localitateNasterii), grid, 7, 1);
    m_nat = addLine(QStringLiteral("natField"), QStringLiteral("Naționalitate"),
                    m_elev && e.nationalitate ? *e.nationalitate : QStringLiteral("Română"), grid, 9, 0);

    QLabel *register_ = plainLabel(QStringLiteral("Registru matricol"), this,
                                   AppTheme::textStyle(AppTheme::fontBody, AppTheme::textStrong, true), QStringLiteral("registerHeading"));
    grid->addWidget(register_, 11, 0, 1, 2);
    auto *registry = new QGridLayout;
    registry->setHorizontalSpacing(12);
    registry->setVerticalSpacing(4);
    grid->addLayout(registry, 12, 0, 1, 2);
    m_vol = addLine(QStringLiteral("volField"), QStringLiteral("VOL."), text(e.volumul), registry, 0, 0);
    m_nr = addLine(QStringLiteral("nrField"), QStringLiteral("NR."), text(e.numarul), registry, 0, 1);
    m_pag = addLine(QStringLiteral("pagField"), QStringLiteral("PAG."), text(e.pagina), registry, 0, 2);

    setCheck([this] { return check(); });
    setSubmit(context, [this](PageWork &work) { return withHttpDetail(work.writer<FmApiService>()->fmBazaSalveaza(campuri())); });
}

QLineEdit *EditElevDialog::addLine(const QString &objectName, const QString &label, const QString &value,
                                   QGridLayout *grid, int row, int column, int span)
{
    auto *field = new QLineEdit(value, this);
    field->setObjectName(objectName);
    QLabel *caption = addFieldLabel(label, field);
    grid->addWidget(caption, row, column, 1, span);
    grid->addWidget(field, row + 1, column, 1, span);
    return field;
}

QString EditElevDialog::dateForField(const std::optional<QString> &stored)
{
    if (!stored)
        return QString();
    if (const std::optional<QDate> date = json::parseIsoDate(*stored))
        return date->toString(QStringLiteral("dd-MM-yyyy"));
    return *stored;
}

void EditElevDialog::pickDate(const QDate &date)
{
    if (date.isValid())
        m_data->setText(date.toString(QStringLiteral("dd-MM-yyyy")));
}

QDate EditElevDialog::calendarStart() const
{
    return json::parseDayFirstDate(m_data->text(), QLatin1Char('-')).value_or(QDate(2010, 1, 1));
}

void EditElevDialog::openCalendar()
{
    // The program's date picker, in Romanian: from 1 January 1950 to today,
    // opened on the field's date.
    DatePickerNames names;
    names.dialog = QStringLiteral("calendarDialog");
    ::zentrix::pickDate(this, QStringLiteral("Data nașterii"), calendarStart(), QDate(1950, 1, 1),
                        QDate::currentDate(), [this](const QDate &day) { pickDate(day); }, names);
}

QString EditElevDialog::check()
{
    QString first;
    const auto note = [&first](QLabel *label, const QString &message) {
        showError(label, message);
        if (first.isEmpty())
            first = message;
    };
    if (!isEdit()) {
        const QString cnp = m_cnp->text();
        if (cnp.isEmpty())
            note(m_cnpError, QStringLiteral("CNP obligatoriu"));
        else if (const std::optional<QString> problem = CnpValidator::valideaza(cnp))
            note(m_cnpError, *problem);
    }
    note(m_numeError, m_nume->text().trimmed().isEmpty() ? QStringLiteral("Câmp obligatoriu") : QString());
    note(m_prenumeError, m_prenume1->text().trimmed().isEmpty() ? QStringLiteral("Câmp obligatoriu") : QString());
    return first;
}

BazaProprieCampuri EditElevDialog::campuri() const
{
    BazaProprieCampuri c;
    c.nume = m_nume->text().trimmed();
    c.initialaTatalui = m_initiala->text().trimmed();
    c.prenume1 = m_prenume1->text().trimmed();
    c.prenume2 = m_prenume2->text().trimmed();
    c.prenume3 = m_prenume3->text().trimmed();
    c.dataNasterii = m_data->text();
    c.localitateNasterii = m_loc->text().trimmed();
    c.nationalitate = m_nat->text().trimmed();
    c.volumul = m_vol->text().trimmed();
    c.numarul = m_nr->text().trimmed();
    c.pagina = m_pag->text().trimmed();
    if (isEdit())
        c.idBaza = m_elev->idBaza;
    else
        c.cnp = m_cnp->text().trimmed().toLongLong();
    return c;
}

} // namespace zentrix::fm
