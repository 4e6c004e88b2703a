#pragma once

#include "models/portofoliu/portofoliu_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::portofoliu {

// A group of the catalogue of generated documents: its title, colour and
// type codes in display order.
struct Categorie {
    QString key;
    QString titlu;
    QColor culoare;
    QStringList tipuri;
};
const QList<Categorie> &categorii();

// The icon of a type code (a general document icon for unknown codes).
QString iconTip(const QString &tip);

// One row of the catalogue: a document type, drawn in its category's
// colour, with its notes (applicable classes, class-master restriction).
struct TemplateRow {
    PortofoliuTemplate tpl;
    QColor culoare;
    // A class-master-only type for a teacher who is not one.
    bool blocat = false;
    QStringList note;

    // "blocat", "AI" or "auto".
    QString badge() const;
};

// The types of one category; a row opens the wizard choice.
class TemplateListModel : public CardItemsModel<TemplateRow> {
    Q_OBJECT
public:
    enum Role { BlocatRole = FirstKindRole, BadgeRole, ColorRole, IconRole };
    using CardItemsModel<TemplateRow>::CardItemsModel;
    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const TemplateRow &row, int position, int role) const override;
};

// Icon, bold name, the italic notes line, the badge and an arrow.
class TemplateCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit TemplateCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

// One of the teacher's documents with the official name of its type.
struct DocumentRow {
    PortofoliuDocument doc;
    QString denumireTip;

    // The title, or the type's name when the document has none.
    QString titluAfisat() const;
    // "👤 name (class) · CNP …"; empty without a pupil.
    QString linieElev() const;
    // "📅 An … · 🕐 … · 📄 …".
    QString linieDetalii() const;
};

// The documents shown; each card opens its PDF or deletes the document.
class DocumentListModel : public CardItemsModel<DocumentRow> {
    Q_OBJECT
public:
    static inline const QString kPdf = QStringLiteral("pdf");
    static inline const QString kSterge = QStringLiteral("sterge");
    enum Role { TipRole = FirstKindRole, ElevRole, DetaliiRole, AiRole, IconRole };

    using CardItemsModel<DocumentRow>::CardItemsModel;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const DocumentRow &row, int position, int role) const override;
};

// Avatar, the title in at most two lines, the type in teal, the pupil line
// and the details line; the buttons "Deschide PDF" and "Șterge".
class DocumentCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit DocumentCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::portofoliu
