#pragma once

#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/theme/theme.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <utility>

class QPainter;

namespace zentrix::cadre {

// A piece of a line drawn in its own colour: a text, a chip (the text on a
// rounded fill) or a small icon before the text.
struct RowPiece {
    QString text;
    QColor color = AppTheme::textLabel;
    // Drawn as a chip on this fill when valid.
    QColor chip = {};
    // A 14-pixel icon before the text, in color; none when empty.
    QString glyph = {};
};

// One line under a row's title: text in one colour, or pieces side by side.
struct RowLine {
    QString text;
    QColor color = AppTheme::textLabel;
    int size = AppTheme::fontCaption;
    bool bold = false;
    QList<RowPiece> pieces = {};

    // What the line says: its text, or its pieces' texts.
    QString spoken() const;
};

// How a pupil row of the class master's lists is drawn: a circle at the
// left holding a glyph or a short text, the title and the lines under it.
struct RowLook {
    QColor circle;
    // Drawn when badge is empty.
    QString glyph;
    QString badge;
    // The colour of the glyph or badge.
    QColor mark;
    QString title;
    QList<RowLine> lines;
    // A pill at the right of the title ("Media: 8.50"); none when empty.
    QString pill = {};
    QColor pillFill = {};
    QColor pillInk = {};
    // The card's background when valid (a chosen row).
    QColor fill = {};
    // What the glyph in the circle tells, in words ("adresă completă"):
    // read after the title, never drawn.
    QString glyphSays = {};

    // The title, what the glyph tells, the pill and the lines, as the
    // accessibility tree reads the row.
    QString accessibleText() const;
    // Height of a card showing this look.
    int cardHeight() const;
    // Paints the look into a card's content rectangle.
    void paint(QPainter *painter, const QRect &content, const QFont &base, const QColor &titleColor) const;
};

// The role holding a row's RowLook.
inline constexpr int kLookRole = CardListModel::FirstKindRole;
// The edit and delete buttons of a register row.
inline const QString kEditAction = QStringLiteral("edit");
inline const QString kDeleteAction = QStringLiteral("delete");

// A register list: one row per pupil, drawn from its look; a click, Enter
// or the edit button opens the row's editor.
template <typename T>
class RegisterRowsModel : public CardItemsModel<T> {
public:
    using LookOf = std::function<RowLook(const T &)>;

    RegisterRowsModel(LookOf look, QObject *parent) : CardItemsModel<T>(parent), m_look(std::move(look)) {}
    // Each row also has a delete button, which Delete and Alt+Delete press
    // on the current row; deleteSays tells what it deletes ("șterge
    // disciplina").
    RegisterRowsModel(LookOf look, QObject *parent, const QString &deleteSays)
        : CardItemsModel<T>(parent), m_look(std::move(look)), m_deletable(true), m_deleteSays(deleteSays)
    {
    }

    bool isOpenable(int row) const override { return row >= 0 && row < this->rowCount(); }

    QList<CardAction> actions(int row) const override
    {
        if (!isOpenable(row))
            return {};
        const QString title = m_look(this->item(row)).title;
        QList<CardAction> actions{CardAction{kEditAction, QStringLiteral("Editează ") + title, false}};
        if (m_deletable)
            actions << CardAction{.id = kDeleteAction,
                                  .name = QStringLiteral("Șterge ") + title,
                                  .keys = {QStringLiteral("Delete"), QStringLiteral("Alt+Delete")},
                                  .keysSay = m_deleteSays};
        return actions;
    }

protected:
    QVariant itemData(const T &item, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return m_look(item).title;
        case Qt::AccessibleTextRole:
            return m_look(item).accessibleText();
        case CardListModel::PressNameRole:
            return QStringLiteral("Editează");
        case CardListModel::BadgeRole:
            // The number in the circle, read with the row.
            return m_look(item).badge;
        case kLookRole:
            return QVariant::fromValue(m_look(item));
        default:
            return {};
        }
    }

private:
    LookOf m_look;
    bool m_deletable = false;
    QString m_deleteSays;
};

// Paints a register row: its look and the blue edit button.
class RowCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit RowCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

// The metrics of the class master's lists.
CardDelegate::Metrics rowMetrics();

} // namespace zentrix::cadre

Q_DECLARE_METATYPE(zentrix::cadre::RowLook)
