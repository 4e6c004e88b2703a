#include "screens/contracte/servicii_screen.h"

#include "services/contracte/contracte_service.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrix::contracte {

QString serviciiNumber(std::optional<double> value)
{
    if (!value)
        return {};
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> serviciiReadPrice(const QString &text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (number.isEmpty() || !ok || !qIsFinite(value))
        return std::nullopt;
    return value;
}

namespace {

// "oră • 150.0 RON"; " • " alone without unit or price.
QString serviciiSubtitle(const Serviciu &s)
{
    QString line = s.unitateMasura.value_or(QString()) + QStringLiteral(" • ");
    if (s.pretUnitar)
        line += serviciiNumber(s.pretUnitar) + QLatin1Char(' ') + s.moneda;
    return line;
}

} // namespace

// One card per service: its name, unit and price.
class ServiciiListModel : public ReferenceCardsModel<Serviciu> {
public:
    using ReferenceCardsModel<Serviciu>::ReferenceCardsModel;

protected:
    QVariant itemData(const Serviciu &s, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return s.denumire;
        case SubtitleRole:
            return serviciiSubtitle(s);
        case Qt::AccessibleTextRole:
            return s.denumire + QStringLiteral(", ") + serviciiSubtitle(s);
        default:
            return {};
        }
    }
};

namespace {

QWidget *serviciiLabelled(const QString &label, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *caption = new QLabel(label, box);
    caption->setBuddy(field);
    field->setAccessibleName(label);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

// The add / edit dialog of a service. The currency, which it does not
// show, is kept as the service had it ("RON" for a new one).
class ServiciuFormDialog : public FormDialog {
public:
    ServiciuFormDialog(AppContext &context, std::optional<Serviciu> serviciu, QWidget *parent)
        : FormDialog(referenceFormOptions(QStringLiteral("serviciuFormDialog"),
                                          serviciu ? QStringLiteral("Editează serviciu") : QStringLiteral("Serviciu nou")),
                     parent),
          m_original(serviciu.value_or(Serviciu{}))
    {
        m_denumire = new QLineEdit(m_original.denumire, this);
        m_denumire->setObjectName(QStringLiteral("serviciuDenumire"));
        addField(QStringLiteral("Denumire *"), m_denumire);
        m_descriere = referenceDescription(m_original.descriere.value_or(QString()), QStringLiteral("serviciuDescriere"),
                                           this);
        addField(QStringLiteral("Descriere"), m_descriere);

        auto *row = new QWidget(this);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        m_um = new QLineEdit(m_original.unitateMasura.value_or(QString()), row);
        m_um->setObjectName(QStringLiteral("serviciuUm"));
        m_pret = new QLineEdit(serviciiNumber(m_original.pretUnitar), row);
        m_pret->setObjectName(QStringLiteral("serviciuPret"));
        m_pret->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        rowLayout->addWidget(serviciiLabelled(QStringLiteral("UM (oră, lună, buc)"), m_um, row), 1);
        rowLayout->addWidget(serviciiLabelled(QStringLiteral("Preț unitar"), m_pret, row), 1);
        body()->addWidget(row);

        const bool editing = m_original.id.has_value();
        setSubmit<Saved>(context, [this, editing](PageWork &work) {
            auto service = work.writer<ContracteService>();
            const Serviciu record = built();
            return editing ? service->updateServiciu(record) : service->addServiciu(record);
        });
    }

    Serviciu built() const
    {
        Serviciu s;
        s.id = m_original.id;
        s.denumire = m_denumire->text().trimmed();
        s.descriere = m_descriere->toPlainText().trimmed();
        s.unitateMasura = m_um->text().trimmed();
        s.pretUnitar = serviciiReadPrice(m_pret->text());
        s.moneda = m_original.moneda.isEmpty() ? QStringLiteral("RON") : m_original.moneda;
        return s;
    }

private:
    Serviciu m_original;
    QLineEdit *m_denumire;
    QPlainTextEdit *m_descriere;
    QLineEdit *m_um;
    QLineEdit *m_pret;
};

} // namespace

ServiciiScreen::ServiciiScreen(AppContext &context, QWidget *parent)
    : ReferenceListPage(context,
                        Texts{QStringLiteral("servicii"), QStringLiteral("Servicii"), QStringLiteral("Adaugă serviciu")},
                        BadgeSign::Wrench, parent),
      m_model(new ServiciiListModel(this))
{
    setCards(m_model);
    load();
}

ServiciiScreen::~ServiciiScreen() = default;

void ServiciiScreen::load()
{
    m_work->load<QList<Serviciu>>(
        m_body, m_work->service<ContracteService>()->getServicii(),
        [this](QList<Serviciu> servicii) {
            m_model->setItems(std::move(servicii));
            return m_model->rowCount() > 0;
        },
        {{}, QStringLiteral("Niciun serviciu")});
}

QList<Serviciu> ServiciiScreen::shown() const
{
    return m_model->items();
}

QWidget *ServiciiScreen::openForm(std::optional<Serviciu> serviciu)
{
    return showForm(new ServiciuFormDialog(m_context, std::move(serviciu), this));
}

QWidget *ServiciiScreen::openFormAt(int row)
{
    return openForm(row < 0 ? std::nullopt : std::optional<Serviciu>(m_model->item(row)));
}

} // namespace zentrix::contracte
