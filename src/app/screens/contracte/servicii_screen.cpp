#include "screens/contracte/servicii_screen.h"

#include "core/app_context.h"
#include "services/contracte/contracte_service.h"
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

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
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

const QString kServiciiEdit = QStringLiteral("edit");
const QString kServiciiBadge = QStringLiteral("\u2692");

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
class ServiciiListModel : public CardItemsModel<Serviciu> {
public:
    using CardItemsModel<Serviciu>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int) const override { return {{kServiciiEdit, QStringLiteral("Editează")}}; }

protected:
    QVariant itemData(const Serviciu &s, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return s.denumire;
        case BadgeRole:
            return kServiciiBadge;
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
        : FormDialog(Options{QStringLiteral("serviciuFormDialog"),
                             serviciu ? QStringLiteral("Editează serviciu") : QStringLiteral("Serviciu nou"),
                             {},
                             {},
                             QStringLiteral("Salvează"),
                             QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"),
                             false,
                             400,
                             QStringLiteral("Eroare: ")},
                     parent),
          m_original(serviciu.value_or(Serviciu{}))
    {
        m_denumire = new QLineEdit(m_original.denumire, this);
        m_denumire->setObjectName(QStringLiteral("serviciuDenumire"));
        addField(QStringLiteral("Denumire *"), m_denumire);
        m_descriere = new QPlainTextEdit(m_original.descriere.value_or(QString()), this);
        m_descriere->setObjectName(QStringLiteral("serviciuDescriere"));
        m_descriere->setTabChangesFocus(true);
        const int line = QFontMetrics(m_descriere->font()).lineSpacing();
        m_descriere->setMinimumHeight(line * 3 + 16);
        m_descriere->setMaximumHeight(line * 6 + 16);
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
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("serviciiList"))), m_model(new ServiciiListModel(this)),
      m_fab(new FloatingButton({}, {}, this, 24))
{
    setObjectName(QStringLiteral("serviciiScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    auto *delegate = new TextCardDelegate(false, m_list);
    delegate->setActionLook(kServiciiEdit, glyphs::kNotes, AppTheme::primary);
    m_list->setCards(m_model, delegate, false);
    m_list->setEndMargins(0, 80);
    m_list->setAccessibleName(QStringLiteral("Servicii"));
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, &ServiciiScreen::load);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kServiciiEdit)
            openForm(m_model->item(index.row()));
    });
    column->addWidget(m_body, 1);

    m_fab->setObjectName(QStringLiteral("serviciiAdauga"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20));
    m_fab->setToolTip(QStringLiteral("Adaugă serviciu"));
    m_fab->setAccessibleName(QStringLiteral("Adaugă serviciu"));
    connect(m_fab, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });

    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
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
    auto *dialog = new ServiciuFormDialog(m_context, std::move(serviciu), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &ServiciiScreen::load);
    dialog->open();
    return dialog;
}

} // namespace zentrix::contracte
