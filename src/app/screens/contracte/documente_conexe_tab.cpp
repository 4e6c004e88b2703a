#include "screens/contracte/documente_conexe_tab.h"

#include "core/app_context.h"
#include "services/contracte/contracte_service.h"
#include "widgets/accessible_marks.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QString kDocTabDelete = QStringLiteral("delete");
// What the context keeps the documents being deleted under.
const QString kDocTabDeleting = QStringLiteral("documenteConexe");

// The types a new linked document may have, the first preset.
const QList<QPair<QString, QString>> &docTabTypes()
{
    static const QList<QPair<QString, QString>> types{
        {QStringLiteral("proces_verbal"), QStringLiteral("Proces verbal")},
        {QStringLiteral("act_aditional"), QStringLiteral("Act adițional")},
        {QStringLiteral("declaratie"), QStringLiteral("Declarație")},
        {QStringLiteral("anexa"), QStringLiteral("Anexă")},
        {QStringLiteral("alt_document"), QStringLiteral("Alt document")},
    };
    return types;
}

QString docTabGlyph(const QString &tip)
{
    if (tip == QLatin1String("proces_verbal"))
        return glyphs::kQuiz;
    if (tip == QLatin1String("act_aditional"))
        return glyphs::kNotes;
    if (tip == QLatin1String("declaratie"))
        return glyphs::kBook;
    if (tip == QLatin1String("anexa"))
        return glyphs::kFolder;
    return glyphs::kList;
}

QString docTabSubtitle(const DocumentConex &d)
{
    return d.tipLabel() + QStringLiteral(" • ") + d.numarDocument.value_or(QString()) + QStringLiteral(" • ")
        + d.dataDocument.value_or(QString());
}

bool docTabFinal(const DocumentConex &d)
{
    return d.status == QLatin1String("finalizat");
}

QString docTabChip(const DocumentConex &d)
{
    return docTabFinal(d) ? QStringLiteral("Finalizat") : QStringLiteral("Ciornă");
}

} // namespace

class DocumenteConexeModel : public CardItemsModel<DocumentConex> {
public:
    enum Role { GlyphRole = FirstKindRole, ChipRole, FinalRole };
    using CardItemsModel<DocumentConex>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    // A document being deleted offers nothing.
    QList<CardAction> actions(int row) const override
    {
        if (isBusy(row))
            return {};
        return {{kDocTabDelete, QStringLiteral("Șterge documentul")}};
    }

protected:
    QVariant itemData(const DocumentConex &d, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return d.titlu;
        case SubtitleRole:
            return docTabSubtitle(d);
        case GlyphRole:
            return docTabGlyph(d.tipDocument);
        case ChipRole:
            return docTabChip(d);
        case FinalRole:
            return docTabFinal(d);
        case Qt::AccessibleDescriptionRole:
            // The subtitle's pieces a document has, then its status.
            return joinSpoken({d.tipLabel(), d.numarDocument.value_or(QString()), d.dataDocument.value_or(QString())},
                              QStringLiteral(" • "))
                + QStringLiteral(", ") + docTabChip(d);
        default:
            return {};
        }
    }
};

namespace {

// A linked document: its type's icon in indigo, the bold title, the type,
// number and date under it, and the status chip at the right.
class DocumentConexDelegate : public CardDelegate {
public:
    explicit DocumentConexDelegate(QObject *parent) : CardDelegate(parent)
    {
        setActionLook(kDocTabDelete, glyphs::kDelete, AppTheme::error);
    }

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 64; }

    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        card::paintGlyph(painter, QRect(content.left() + 16, content.top() + 18, 28, 28),
                         index.data(DocumenteConexeModel::GlyphRole).toString(), AppTheme::hueIndigo, 24);
        const QFont chipFont = card::font(option.font, AppTheme::fontHint, QFont::Medium);
        const QString chip = index.data(DocumenteConexeModel::ChipRole).toString();
        const int chipWidth = QFontMetrics(chipFont).horizontalAdvance(chip) + 20;
        const QRectF chipRect(content.right() - 8 - chipWidth, content.center().y() - 11, chipWidth, 22);
        const bool final = index.data(DocumenteConexeModel::FinalRole).toBool();
        card::paintBadge(painter, chipRect, 11, final ? AppTheme::successLight : AppTheme::warningLight, chip,
                         chipFont, final ? AppTheme::successDeep : AppTheme::warningDeep);
        const int left = content.left() + 60;
        const int width = int(chipRect.left()) - 12 - left;
        card::paintLine(painter, QRect(left, content.top() + 10, width, 22), index.data(Qt::DisplayRole).toString(),
                        card::font(option.font, AppTheme::fontBodyLarge, QFont::Bold), AppTheme::textPrimary);
        card::paintLine(painter, QRect(left, content.top() + 34, width, 20),
                        index.data(CardListModel::SubtitleRole).toString(),
                        card::font(option.font, AppTheme::fontCaption), AppTheme::textSecondary);
    }
};

// "Document conex nou": type, title, number. "Adaugă" waits for the
// server; a refusal keeps the form as typed.
class DocumentConexFormDialog : public FormDialog {
public:
    DocumentConexFormDialog(AppContext &context, int contractId, std::function<void()> added, QWidget *parent)
        : FormDialog(Options{QStringLiteral("documentConexDialog"), QStringLiteral("Document conex nou"), {}, {},
                             QStringLiteral("Adaugă"), QStringLiteral("confirmButton"), QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"), false, 400, QStringLiteral("Eroare: ")},
                     parent),
          m_contractId(contractId)
    {
        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("documentTip"));
        for (const auto &[key, label] : docTabTypes())
            m_type->addItem(label, key);
        addField(QStringLiteral("Tip document"), m_type);
        m_title = new QLineEdit(this);
        m_title->setObjectName(QStringLiteral("documentTitlu"));
        addField(QStringLiteral("Titlu *"), m_title);
        m_number = new QLineEdit(this);
        m_number->setObjectName(QStringLiteral("documentNumar"));
        addField(QStringLiteral("Număr document"), m_number);
        setReadyRule([this] { return !m_title->text().trimmed().isEmpty(); });
        watch(m_title);
        setSubmit<Saved>(
            context,
            [this](PageWork &work) { return work.writer<ContracteService>()->addDocument(built()); },
            [added = std::move(added)](const Saved &) { added(); });
    }

    DocumentConex built() const
    {
        DocumentConex d;
        d.contractId = m_contractId;
        d.tipDocument = m_type->currentData().toString();
        d.titlu = m_title->text().trimmed();
        d.numarDocument = m_number->text().trimmed();
        d.dataDocument = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        d.status = QStringLiteral("draft");
        return d;
    }

private:
    int m_contractId;
    QComboBox *m_type;
    QLineEdit *m_title;
    QLineEdit *m_number;
};

} // namespace

DocumenteConexeTab::DocumenteConexeTab(AppContext &context, int contractId, QWidget *parent)
    : QWidget(parent), m_context(context), m_contractId(contractId), m_work(new PageWork(context, this)),
      m_add(nullptr), m_count(nullptr), m_body(new LoadStateView), m_list(new CardListView(QStringLiteral("documenteConexeList"))),
      m_model(new DocumenteConexeModel(this))
{
    setObjectName(QStringLiteral("documenteConexeTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 12, 12, 12);
    m_add = new QPushButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 18), QStringLiteral("Adaugă document"), header);
    m_add->setObjectName(QStringLiteral("adaugaDocument"));
    setButtonFill(m_add, AppTheme::hueIndigo);
    connect(m_add, &QPushButton::clicked, this, [this] { openAddDialog(); });
    row->addWidget(m_add);
    row->addStretch();
    m_count = plainLabel(QString(), header, {}, QStringLiteral("documenteCount"));
    setTextStyle(m_count, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    m_count->setVisible(false);
    row->addWidget(m_count);
    column->addWidget(header);

    // The documents whose deletion runs, kept by the context
    // (followDeletions).
    m_model->followDeletions(context.writes(), kDocTabDeleting, [this] { load(); });
    m_list->setCards(m_model, new DocumentConexDelegate(m_list), true);
    m_list->setAccessibleName(QStringLiteral("Documente conexe"));
    m_body->setContent(m_list);
    column->addWidget(m_body, 1);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kDocTabDelete)
            confirmDelete(index.row());
    });
    show();
}

DocumenteConexeTab::~DocumenteConexeTab() = default;

void DocumenteConexeTab::load()
{
    m_loading = true;
    m_body->showLoading();
    m_work->latest<QList<DocumentConex>>(
        this, m_work->service<ContracteService>()->getDocumente(m_contractId),
        [this](QList<DocumentConex> read) {
            m_documents = std::move(read);
            m_loading = false;
            show();
            Q_EMIT loaded();
        },
        [this](const QString &) {
            m_loading = false;
            show();
            Q_EMIT loaded();
        });
}

void DocumenteConexeTab::show()
{
    m_model->setItems(m_documents);
    m_count->setText(QString::number(m_documents.size()) + QStringLiteral(" documente"));
    m_count->setVisible(!m_documents.isEmpty());
    if (m_documents.isEmpty())
        m_body->showEmpty(QStringLiteral("Niciun document conex"));
    else
        m_body->showContent();
}

QWidget *DocumenteConexeTab::openAddDialog()
{
    auto *dialog = new DocumentConexFormDialog(m_context, m_contractId, [this] { load(); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QWidget *DocumenteConexeTab::confirmDelete(int row)
{
    if (row < 0 || row >= m_model->rowCount() || !m_model->item(row).id || m_model->isBusy(row))
        return nullptr;
    const DocumentConex document = m_model->item(row);
    auto *confirm = new ConfirmDeleteDialog(
        QStringLiteral("Sigur doriți să ștergeți \"") + document.titlu + QStringLiteral("\"?"), this);
    confirm->titleLabel()->setText(QStringLiteral("Șterge document"));
    confirm->setWindowTitle(QStringLiteral("Șterge document"));
    confirm->cancelButton()->setText(QStringLiteral("Nu"));
    confirm->confirmButton()->setText(QStringLiteral("Da, șterge"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = *document.id;
    // The card is busy from the question to the server's answer, the
    // keyboard left on it.
    const std::function<void()> done = holdCardBusy(confirm, m_model->busyMarker(id));
    connect(confirm, &QDialog::accepted, this, [this, id, done] {
        // Nothing green: the list shows the document gone. Kept by the
        // context: a tab made anew meanwhile shows the card busy, and reads
        // again once it is deleted.
        m_work->write<Saved>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), kDocTabDeleting, id,
                                       m_work->writer<ContracteService>()->deleteDocument(id)),
            PageWork::WriteTexts{}, [done](const Saved &) { done(); }, [done](const QString &) { done(); });
    });
    confirm->open();
    return confirm;
}

} // namespace zentrix::contracte
