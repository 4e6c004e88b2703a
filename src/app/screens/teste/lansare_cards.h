#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QDateTime>
#include <QString>

namespace zentrix::teste {

// A server date-time ("yyyy-MM-dd HH:mm:ss", or ISO with a "T"), read as
// local time; invalid when it cannot be read.
QDateTime readDateTime(const QString &text);
// dd.MM.yyyy HH:mm, or the text unchanged when it cannot be read.
QString fmtDt(const QString &text);
// yyyy-MM-dd HH:mm:ss.
QString serverDateTime(const QDateTime &dt);
// The launch's title: titlu_afisat, else chestionar_titlu.
QString titluLansare(const teste::Trimitere &t);
// Whether the launch has an answer-key address.
bool hasPdfMartor(const teste::Trimitere &t);

// The shown launches: a card opens the results; its buttons edit, extend
// (active launches only), delete and open the answer key (when there is
// one).
class LansareListModel : public CardItemsModel<teste::Trimitere> {
    Q_OBJECT
public:
    static inline const QString kEdit = QStringLiteral("edit");
    static inline const QString kExtend = QStringLiteral("extend");
    static inline const QString kDelete = QStringLiteral("delete");
    static inline const QString kPdf = QStringLiteral("pdf");

    using CardItemsModel<teste::Trimitere>::CardItemsModel;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const teste::Trimitere &item, int row, int role) const override;
};

// The card: status dot, title, "Chestionar: ...", the window, and the
// pupil, paper and password chips, green while active.
class LansareCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit LansareCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;

public:
    // The buttons at the right; the answer key's "PDF martor" is its chip.
    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override;

protected:
    void paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                     const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QFont viewFont() const;
};

} // namespace zentrix::teste
