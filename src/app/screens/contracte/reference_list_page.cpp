#include "screens/contracte/reference_list_page.h"

#include "core/app_context.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrix::contracte {

ReferenceListPage::ReferenceListPage(AppContext &context, const Texts &texts, BadgeSign sign, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(texts.name + QStringLiteral("List"))), m_column(new QVBoxLayout(this)),
      m_delegate(new BadgeCardDelegate(sign, 40, m_list)), m_addText(texts.addText), m_name(texts.name)
{
    setObjectName(texts.name + QStringLiteral("Screen"));
    m_column->setContentsMargins(16, 12, 16, 12);

    m_delegate->setActionLook(kReferenceEdit, glyphs::kNotes, AppTheme::primary);
    m_list->setEndMargins(0, 80);
    m_list->setAccessibleName(texts.listName);
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, [this] { load(); });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kReferenceEdit)
            openFormAt(index.row());
    });
    m_column->addWidget(m_body, 1);

    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
}

ReferenceListPage::~ReferenceListPage() = default;

void ReferenceListPage::setCards(CardListModel *model)
{
    m_list->setCards(model, m_delegate, false);
    auto *fab = new FloatingButton({}, {}, this, 24);
    fab->setObjectName(m_name + QStringLiteral("Adauga"));
    fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20));
    fab->setToolTip(m_addText);
    fab->setAccessibleName(m_addText);
    connect(fab, &QPushButton::clicked, this, [this] { openFormAt(-1); });
}

void ReferenceListPage::addAboveList(QWidget *widget)
{
    m_column->insertWidget(m_column->indexOf(m_body), widget);
    m_list->setEndMargins(8, 80);
    // Tab goes from it to the list, as they are read.
    QWidget::setTabOrder(widget, m_list);
}

QWidget *ReferenceListPage::showForm(FormDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { load(); });
    dialog->open();
    return dialog;
}

FormDialog::Options referenceFormOptions(const QString &objectName, const QString &title)
{
    return FormDialog::Options{objectName,
                               title,
                               {},
                               {},
                               QStringLiteral("Salvează"),
                               QStringLiteral("confirmButton"),
                               QStringLiteral("Anulează"),
                               QStringLiteral("cancelButton"),
                               false,
                               400,
                               QStringLiteral("Eroare: ")};
}

QPlainTextEdit *referenceDescription(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *field = new QPlainTextEdit(text, parent);
    field->setObjectName(objectName);
    field->setTabChangesFocus(true);
    const int line = QFontMetrics(field->font()).lineSpacing();
    field->setMinimumHeight(line * 3 + 16);
    field->setMaximumHeight(line * 6 + 16);
    return field;
}

} // namespace zentrix::contracte
