#pragma once

#include "models/scim/scim_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QString>

namespace zentrix::scim {

// How the catalogue marks a template's type and status and a department.
QColor tipColor(const QString &tip);
QString tipGlyph(const QString &tip);
QColor statusColor(const QString &status);
QString compartimentGlyph(const QString &icon);
// The glyph of a top-level category (also the departments' default) and of
// a sub-category.
QString categorieGlyph(bool subcategorie);

// The categories of the chosen department; a category without templates
// cannot be chosen.
class ScimCategoriiModel : public CardItemsModel<ScimCategorie> {
    Q_OBJECT
public:
    using CardItemsModel::CardItemsModel;

    bool isOpenable(int row) const override;
    void setSelectedId(std::optional<int> id);

protected:
    QVariant itemData(const ScimCategorie &categorie, int row, int role) const override;

private:
    std::optional<int> m_selectedId;
};

// Indented for a sub-category, the name (bold when chosen, grey without
// templates) and the count badge.
class ScimCategorieDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ScimCategorieDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

// Templates of a category or search results (with where each lives).
// A template whose model can be opened carries the "Deschide în Word"
// button; the one being opened shows a progress ring in its place.
class ScimTemplateModel : public CardItemsModel<ScimTemplate> {
    Q_OBJECT
public:
    static inline const QString kOpenAction = QStringLiteral("deschide");
    enum Role {
        TemplateRole = CardListModel::FirstKindRole,
        OpeningRole,
        LocationRole,
    };

    ScimTemplateModel(bool withLocation, QObject *parent = nullptr);

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;
    // The template whose model is being opened; none when nothing is.
    void setOpening(std::optional<int> templateId);
    bool withLocation() const { return m_withLocation; }

protected:
    QVariant itemData(const ScimTemplate &item, int row, int role) const override;

private:
    bool m_withLocation;
    std::optional<int> m_opening;
};

// The type avatar with its status dot, the code badge and title, the
// location of a search result, and a wrapping line of marks.
class ScimTemplateDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ScimTemplateDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
    void paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                     const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zentrix::scim
