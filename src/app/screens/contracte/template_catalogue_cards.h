#pragma once

#include "models/contracte/contracte_documents.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

// The painted lists of the global template catalogue: the catalogue grouped
// by document category (a heading card per category, folding its templates
// away) and the administration's list of templates.
namespace zentrix::contracte {

// How a document category is marked: its icon and colour (grey and a
// plain page for a category the table does not know).
QString categorieGlyph(const QString &categorie);
QColor categorieColor(const QString &categorie);
// The official source a template follows; none when it is absent or blank.
std::optional<QString> sursaOficiala(const TemplateGlobal &t);

// The catalogue's groups: with a category chosen, only its templates;
// each group's templates by name and the groups by their label, both in
// lower case by character code.
struct CatalogueGroup {
    QString categorie;
    QString label;
    QList<TemplateGlobal> templates;
};
QList<CatalogueGroup> groupByCategorie(const QList<TemplateGlobal> &templates, const std::optional<QString> &categorie);
// The categories of the document table found among the templates, ordered
// by their labels in lower case (the filter chips).
QList<QPair<QString, QString>> catalogueChipCategories(const QList<TemplateGlobal> &templates);
// "1 template", "3 template-uri".
QString templateCountText(int count);

// The catalogue's rows: a heading per category (pressed, it folds or
// unfolds the category), then the category's templates while unfolded.
class TemplateCatalogueModel : public CardListModel {
    Q_OBJECT
public:
    static inline const QString kDownload = QStringLiteral("descarca");
    static inline const QString kAdd = QStringLiteral("adauga");

    enum Role {
        KindRole = CardListModel::FirstKindRole,
        CategorieRole,
        DescriptionLinesRole,
        MetaRole,
        SourceRole,
        ClonedRole,
        ExtensionRole,
    };
    enum Kind { SectionRow, TemplateRow };

    using CardListModel::CardListModel;

    void setGroups(QList<CatalogueGroup> groups);
    const QList<CatalogueGroup> &groups() const { return m_groups; }
    // Folds or unfolds a category's heading; every category starts unfolded.
    void setExpanded(const QString &categorie, bool expanded);
    bool isExpanded(const QString &categorie) const { return !m_folded.contains(categorie); }

    bool isSection(int row) const;
    // The template of a template row; none for a heading.
    std::optional<TemplateGlobal> templateAt(int row) const;
    // The row of a template, -1 when it is not shown.
    int rowOf(int templateId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

private:
    struct Row {
        Kind kind;
        int group;
        int item;
    };
    void rebuild();

    QList<CatalogueGroup> m_groups;
    QList<Row> m_rows;
    QSet<QString> m_folded;
};

// A heading: the category's icon, its label in bold and the template count,
// a fold mark at the right. A template: the file-type badge, the name, up
// to two lines of description, then downloads, size and the official
// source; the download and add buttons, or a check mark when the unit
// already holds a copy.
class TemplateCatalogueDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit TemplateCatalogueDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    QString trailingToolTip(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

// "model.docx · 1.5 KB · 3 descărcări · Ordinul …".
QString adminSubtitle(const TemplateGlobal &t);

// The administration's templates: edit and delete buttons on each.
class TemplateAdminModel : public CardItemsModel<TemplateGlobal> {
    Q_OBJECT
public:
    static inline const QString kEdit = QStringLiteral("editeaza");
    static inline const QString kDelete = QStringLiteral("sterge");

    using CardItemsModel<TemplateGlobal>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const TemplateGlobal &t, int row, int role) const override;
};

// A compact category chip, the name and one line of file details.
class TemplateAdminDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit TemplateAdminDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::contracte
