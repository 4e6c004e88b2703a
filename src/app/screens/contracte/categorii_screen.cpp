#include "screens/contracte/categorii_screen.h"

#include "services/contracte/contracte_service.h"
#include "widgets/forms/field_action.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/cards/search_texts.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/field_action.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/cards/search_texts.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/theme.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zentrix::contracte {

namespace {

QString categoriiOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

// One card per category: its type and the contract's object.
class CategoriiListModel : public ReferenceCardsModel<CategorieContract> {
public:
    using ReferenceCardsModel<CategorieContract>::ReferenceCardsModel;

protected:
    QVariant itemData(const CategorieContract &c, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return c.tip;
        case SubtitleRole:
            return categoriiOr(c.obiect);
        case Qt::AccessibleTextRole:
            return categoriiOr(c.obiect).isEmpty() ? c.tip : c.tip + QStringLiteral(", ") + *c.obiect;
        default:
            return {};
        }
    }
};

namespace {

// The add / edit dialog of a category: type, object and description. The
// sharing flag, which it does not show, is kept as the category had it.
class CategorieFormDialog : public FormDialog {
public:
    CategorieFormDialog(AppContext &context, std::optional<CategorieContract> categorie, QWidget *parent)
        : FormDialog(referenceFormOptions(QStringLiteral("categorieFormDialog"),
                                          categorie ? QStringLiteral("Editează categorie")
                                                    : QStringLiteral("Categorie nouă")),
                     parent),
          m_original(categorie.value_or(CategorieContract{}))
    {
        m_tip = new QLineEdit(m_original.tip, this);
        m_tip->setObjectName(QStringLiteral("categorieTip"));
        addField(QStringLiteral("Tip contract *"), m_tip);
        m_obiect = new QLineEdit(categoriiOr(m_original.obiect), this);
        m_obiect->setObjectName(QStringLiteral("categorieObiect"));
        addField(QStringLiteral("Obiect contract"), m_obiect);
        m_descriere = referenceDescription(categoriiOr(m_original.descriere), QStringLiteral("categorieDescriere"), this);
        addField(QStringLiteral("Descriere"), m_descriere);

        const bool editing = m_original.id.has_value();
        setSubmit<Saved>(context, [this, editing](PageWork &work) {
            auto service = work.writer<ContracteService>();
            const CategorieContract record = built();
            return editing ? service->updateCategorie(record) : service->addCategorie(record);
        });
    }

    CategorieContract built() const
    {
        CategorieContract c;
        c.id = m_original.id;
        c.tip = m_tip->text().trimmed();
        c.obiect = m_obiect->text().trimmed();
        c.descriere = m_descriere->toPlainText().trimmed();
        c.partajatUnitatiScolare = m_original.partajatUnitatiScolare;
        return c;
    }

private:
    CategorieContract m_original;
    QLineEdit *m_tip;
    QLineEdit *m_obiect;
    QPlainTextEdit *m_descriere;
};

} // namespace

CategoriiScreen::CategoriiScreen(AppContext &context, QWidget *parent)
    : ReferenceListPage(context,
                        Texts{QStringLiteral("categorii"), QStringLiteral("Categorii"),
                              QStringLiteral("Adaugă categorie")},
                        BadgeSign::Category, parent),
      m_model(new CategoriiListModel(this)), m_search(new QLineEdit(this))
{
    m_search->setObjectName(QStringLiteral("categoriiSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută categorie (tip, obiect, descriere...)"));
    m_search->setAccessibleName(QStringLiteral("Caută categorie"));
    m_search->setClearButtonEnabled(true);
    addSearchIcon(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this] { filter(); });
    addAboveList(m_search);
    setCards(m_model);
    load();
}

CategoriiScreen::~CategoriiScreen() = default;

void CategoriiScreen::load()
{
    m_work->load<QList<CategorieContract>>(m_body, m_work->service<ContracteService>()->getCategorii(),
                                           [this](QList<CategorieContract> categorii) {
                                               m_all = std::move(categorii);
                                               m_searched.clear();
                                               m_searched.reserve(m_all.size());
                                               for (const CategorieContract &c : std::as_const(m_all))
                                                   m_searched << SearchTexts({c.tip, categoriiOr(c.obiect),
                                                                              categoriiOr(c.descriere)});
                                               m_loaded = true;
                                               filter();
                                               return true;
                                           });
}

QList<CategorieContract> CategoriiScreen::shown() const
{
    return m_model->items();
}

void CategoriiScreen::filter()
{
    const QString query = SearchTexts::queryOf(m_search->text());
    QList<CategorieContract> shown;
    for (qsizetype i = 0; i < m_all.size(); ++i)
        if (m_searched.at(i).matches(query))
            shown << m_all.at(i);
    m_model->setItems(shown);
    if (!m_loaded)
        return;
    if (shown.isEmpty())
        m_body->showEmpty(m_search->text().isEmpty() ? QStringLiteral("Nicio categorie") : QStringLiteral("Niciun rezultat"));
    else
        m_body->showContent();
}

QWidget *CategoriiScreen::openForm(std::optional<CategorieContract> categorie)
{
    return showForm(new CategorieFormDialog(m_context, std::move(categorie), this));
}

QWidget *CategoriiScreen::openFormAt(int row)
{
    return openForm(row < 0 ? std::nullopt : std::optional<CategorieContract>(m_model->item(row)));
}

} // namespace zentrix::contracte
