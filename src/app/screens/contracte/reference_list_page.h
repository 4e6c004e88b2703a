#pragma once

#include "screens/contracte/badge_cards.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/forms/form_dialog.h"

#include <QList>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

// The edit button of a reference card.
inline const QString kReferenceEdit = QStringLiteral("edit");

// The cards of a reference list: a card opens nothing; its one button
// edits it, and so do its Return and Space.
template <typename T>
class ReferenceCardsModel : public CardItemsModel<T> {
public:
    using CardItemsModel<T>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int) const override
    {
        return {CardAction{.id = kReferenceEdit, .name = QStringLiteral("Editează"), .main = true}};
    }
};

// What the module's reference lists (the contract categories, the priced
// services) share: the whole list read at once, a card per record with a
// round badge and an edit button, "+" opening the record's dialog, and the
// list read again after every save. A page gives its names, its cards, its
// read and its dialog.
class ReferenceListPage : public QWidget {
    Q_OBJECT
public:
    ~ReferenceListPage() override;

    // Reads the list again.
    virtual void load() = 0;

protected:
    struct Texts {
        // The page is "<name>Screen", its list "<name>List" and its "+"
        // button "<name>Adauga".
        QString name;
        // The list's name in the accessibility tree.
        QString listName;
        // The "+" button's tool tip and name.
        QString addText;
    };
    ReferenceListPage(AppContext &context, const Texts &texts, BadgeSign sign, QWidget *parent);

    // The list's cards (made by the page, which keeps them), then the "+"
    // button: made after what the page puts above the list, it comes last
    // in the accessibility tree as on screen.
    void setCards(CardListModel *model);

    // Puts widget above the list (a search field).
    void addAboveList(QWidget *widget);
    // Opens the dialog of the record of row (-1: a new record); the
    // dialog is returned.
    virtual QWidget *openFormAt(int row) = 0;
    // Shows dialog; it goes when closed, and a save reads the list again.
    QWidget *showForm(FormDialog *dialog);

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_body;
    CardListView *m_list;

private:
    QVBoxLayout *m_column;
    BadgeCardDelegate *m_delegate;
    QString m_addText;
    QString m_name;
};

// The dialog of a reference record: objectName, title, 400 wide,
// "Salvează" and "Anulează", a refusal shown after "Eroare: ".
FormDialog::Options referenceFormOptions(const QString &objectName, const QString &title);
// A description field of such a dialog: two lines at least, growing to six,
// Tab leaving it.
QPlainTextEdit *referenceDescription(const QString &text, const QString &objectName, QWidget *parent);

} // namespace zentrix::contracte
