#pragma once

#include "models/fm/fm_document.h"
#include "models/fm/fm_nivel.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QListView;

namespace zentrix::fm {

inline const QString kTipFoaie = QStringLiteral("FOAIE MATRICOLĂ");
inline const QString kTipAdeverinta = QStringLiteral("ADEVERINȚĂ DE STUDII");

// The colours of a document type: a record sheet is blue, a study
// certificate (and any other type) green, "all types" grey.
struct TipLook {
    QColor surface;
    QColor text;
    QColor filter;
};
TipLook tipLook(const std::optional<QString> &tip);

// The registry date as dd.MM.yyyy; empty when it is missing, blank, "null",
// a zero date or not a yyyy-MM-dd date.
QString dataRegistruText(const std::optional<QString> &data);

// The documents of one page of the list. Every level but the combined one
// carries "Editează", "PDF" and "Șterge" (Enter or a click on the row edits);
// the combined level carries only "PDF combinat I-VIII", which its rows'
// Return and Space run (they do not open).
class DocumentListModel : public CardItemsModel<DocumentMaster> {
    Q_OBJECT
public:
    static inline const QString kEdit = QStringLiteral("edit");
    static inline const QString kPdf = QStringLiteral("pdf");
    static inline const QString kDelete = QStringLiteral("delete");
    static inline const QString kPdfCombinat = QStringLiteral("pdfCombinat");

    using CardItemsModel<DocumentMaster>::CardItemsModel;

    void setNivel(NivelFM nivel) { m_nivel = nivel; }
    NivelFM nivel() const { return m_nivel; }

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

    // The texts of the table's cells, in column order (the actions column
    // empty).
    static QStringList cellTexts(const DocumentMaster &doc);

protected:
    QVariant itemData(const DocumentMaster &doc, int row, int role) const override;

private:
    NivelFM m_nivel = NivelFM::gim;
};

// The table's columns: titles and widths for a given width. The wrapped
// columns (name, father, mother, remarks) grow up to their wrapping width
// and the remarks take whatever is left.
struct DocumentColumns {
    enum Column { Actiuni, Nr, Data, Tip, Nume, Cnp, Tata, Mama, Mentiuni, Count };
    static constexpr int kInset = 16;
    static constexpr int kHeadingHeight = 44;
    static constexpr int kMinRowHeight = 40;
    static constexpr int kPadding = 8;

    static QStringList titles();
    // The width the actions column needs for a number of buttons.
    static int actionsWidth(int buttons);
    // The narrowest table; below it the list shows cards.
    static int minimumWidth(int buttons);
    static QList<int> widths(int available, int buttons);
};

// A row of the document table: every cell in its column, the texts of the
// wrapped columns on as many lines as they need, the action buttons in the
// first column.
class DocumentTableDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit DocumentTableDelegate(QObject *parent = nullptr);

    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override;

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    bool hasFrame(const QModelIndex &index) const override;
};

// A document as a card, for narrow windows: the pupil's name and the type
// label, the CNP with the registry number and date, the parents and the
// remarks; the action buttons at the right.
class DocumentCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit DocumentCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

// The table's heading row, drawn over the list it heads with the same
// column widths.
class DocumentTableHeading : public QWidget {
    Q_OBJECT
public:
    DocumentTableHeading(QListView *list, QWidget *parent = nullptr);
    void setButtons(int buttons);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QListView *m_list;
    int m_buttons = 3;
};

} // namespace zentrix::fm
