#include "screens/contracte/categorii_screen.h"

#include "core/app_context.h"
#include "services/contracte/contracte_service.h"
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

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QString kCategoriiEdit = QStringLiteral("edit");
const QString kCategoriiBadge = QStringLiteral("\u25A6");

QString categoriiOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

// One card per category: its type and the contract's object.
class CategoriiListModel : public CardItemsModel<CategorieContract> {
public:
    using CardItemsModel<CategorieContract>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int) const override { return {{kCategoriiEdit, QStringLiteral("Editează")}}; }

protected:
    QVariant itemData(const CategorieContract &c, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return c.tip;
        case BadgeRole:
            return kCategoriiBadge;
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
        : FormDialog(Options{QStringLiteral("categorieFormDialog"),
                             categorie ? QStringLiteral("Editează categorie") : QStringLiteral("Categorie nouă"),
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
          m_original(categorie.value_or(CategorieContract{}))
    {
        m_tip = new QLineEdit(m_original.tip, this);
        m_tip->setObjectName(QStringLiteral("categorieTip"));
        addField(QStringLiteral("Tip contract *"), m_tip);
        m_obiect = new QLineEdit(categoriiOr(m_original.obiect), this);
        m_obiect->setObjectName(QStringLiteral("categorieObiect"));
        addField(QStringLiteral("Obiect contract"), m_obiect);
        m_descriere = new QPlainTextEdit(categoriiOr(m_original.descriere), this);
        m_descriere->setObjectName(QStringLiteral("categorieDescriere"));
        m_descriere->setTabChangesFocus(true);
        const int line = QFontMetrics(m_descriere->font()).lineSpacing();
        m_descriere->setMinimumHeight(line * 3 + 16);
        m_descriere->setMaximumHeight(line * 6 + 16);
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
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("categoriiList"))), m_model(new CategoriiListModel(this)),
      m_search(new QLineEdit(this)), m_fab(new FloatingButton({}, {}, this, 24))
{
    setObjectName(QStringLiteral("categoriiScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);

    m_search->setObjectName(QStringLiteral("categoriiSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută categorie (tip, obiect, descriere...)"));
    m_search->setAccessibleName(QStringLiteral("Caută categorie"));
    m_search->setClearButtonEnabled(true);
    addSearchIcon(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this] { filter(); });
    column->addWidget(m_search);

    auto *delegate = new TextCardDelegate(false, m_list);
    delegate->setActionLook(kCategoriiEdit, glyphs::kNotes, AppTheme::primary);
    m_list->setCards(m_model, delegate, false);
    m_list->setEndMargins(8, 80);
    m_list->setAccessibleName(QStringLiteral("Categorii"));
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, &CategoriiScreen::load);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kCategoriiEdit)
            openForm(m_model->item(index.row()));
    });
    column->addWidget(m_body, 1);

    m_fab->setObjectName(QStringLiteral("categoriiAdauga"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20));
    m_fab->setToolTip(QStringLiteral("Adaugă categorie"));
    m_fab->setAccessibleName(QStringLiteral("Adaugă categorie"));
    connect(m_fab, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });

    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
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
    auto *dialog = new CategorieFormDialog(m_context, std::move(categorie), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &CategoriiScreen::load);
    dialog->open();
    return dialog;
}

} // namespace zentrix::contracte
