#include "widgets/forms/date_box.h"

#include "widgets/forms/captioned_field.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/forms/field_date.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"

namespace zentrix {

DateBox::DateBox(const QString &objectName, const QString &emptyText, QDate first, QDate last, QWidget *parent)
    : QPushButton(parent), m_emptyText(emptyText), m_first(first), m_last(last)
{
    setObjectName(objectName);
    setVariant(this, variant::kPicker);
    setIcon(glyphIcon(glyphs::kCalendar, AppTheme::textSecondary, 18));
    connect(this, &QPushButton::clicked, this, &DateBox::openPicker);
    refresh();
}

void DateBox::setDate(std::optional<QDate> date)
{
    m_date = date;
    refresh();
    Q_EMIT dateChanged();
}

void DateBox::setDisplayFormat(const QString &format)
{
    m_format = format;
    refresh();
}

void DateBox::refresh()
{
    showFieldDate(this, m_date ? m_date->toString(m_format) : QString(), m_date, m_emptyText);
    // A field without a date reads the text it shows ("— nespecificată —").
    setAccessibleDescription(withFieldError(accessibleDescription(), m_error));
}

void DateBox::setError(const QString &error)
{
    m_error = error;
    refresh();
}

QPair<QDate, QDate> DateBox::pickerRange() const
{
    QDate first = m_first;
    QDate last = m_last;
    if (m_date && *m_date < first)
        first = *m_date;
    if (m_date && *m_date > last)
        last = *m_date;
    return {first, last};
}

void DateBox::openPicker()
{
    DatePickerNames names;
    names.dialog = QStringLiteral("datePickerDialog");
    names.calendar = QStringLiteral("datePickerCalendar");
    names.confirm = QStringLiteral("datePickerOk");
    names.cancel = QStringLiteral("datePickerCancel");
    const auto [first, last] = pickerRange();
    const QDate start = m_date.value_or(m_startWhenEmpty ? m_startWhenEmpty() : QDate::currentDate());
    pickDate(this, m_pickerTitle, start, first, last, [this](const QDate &day) { setDate(day); }, names);
}

} // namespace zentrix
