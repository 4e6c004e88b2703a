#pragma once

#include "core/writes_on_their_way.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

class QDialog;

namespace zentrix {

// A button drawn on a card (an icon or "⋮"): what it does (id) and what it
// is called for the accessibility tree, tool tips and the row menu (name).
// A menu button opens the screen's own menu for the row. A button whose
// tool tip speaks of the pointer ("click pentru …") gives it apart
// (toolTip): its name says what it does without it. keys run the button
// on the list's current row (portable key texts: "Delete", "Alt+Delete");
// the row's description tells them, followed by keysSay (what they do:
// "șterge disciplina"). The main button of a card that does not open (a
// document's "Editează conținut în Word", a template's "Folosește", a
// client's "Editează" beside its "Șterge") runs by Return, Enter or Space
// on the card, as a click on it, and comes first among the card's
// accessible actions; a card whose only button is its "⋮" menu (a grade,
// a question) marks the menu main, so that its keys open it. A card
// without one that carries a
// switch (CardDelegate::setActionSwitch) has its switch as its main button;
// Space turns a card's switch, Return too on a card that does not open.
struct CardAction {
    QString id;
    QString name;
    bool menu = false;
    QString toolTip = QString();
    QStringList keys = {};
    QString keysSay = {};
    bool main = false;
};

// The model of a card list: one row per card. Besides the display roles it
// tells the view which rows open when clicked and which buttons each card
// carries. Qt::AccessibleTextRole is the card's accessible name.
class CardListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The texts of a card besides Qt::DisplayRole (its title).
    enum Role {
        // The text of the badge at the card's left.
        BadgeRole = Qt::UserRole + 1,
        // The line under the title.
        SubtitleRole,
        // What a click or Enter on an openable row does, as the
        // accessibility tree names it (default "Deschide").
        PressNameRole,
        // True while the card's work runs (a progress ring drawn on it):
        // the accessibility tree reads the card as busy.
        BusyRole,
        // Whether a card that opens in place (and folds again) is open, as
        // a bool; no value for a card that does not open in place. The
        // accessibility tree shows it as expandable and expanded or
        // collapsed, its press action named "Extinde" or "Restrânge".
        ExpandedRole,
        // Whether the card is the one chosen of its list (a class, a
        // pupil, a category), as a bool; no value for a list without a
        // choice. The accessibility tree shows it selectable and selected
        // or not.
        SelectedRole,
        // The record the card shows (its id): what tells it from every
        // other card, whatever its words. A list read again keeps the
        // keyboard on the card of the same record (CardListView).
        // CardItemsModel gives its item's id, when the item has one.
        RecordRole,
        // Where a card kind's own roles start.
        FirstKindRole = Qt::UserRole + 16,
    };

    using QAbstractListModel::QAbstractListModel;

    // Whether a click or Enter on the row opens it. A row whose
    // Qt::CheckStateRole holds a value shows as checkable (and checked).
    virtual bool isOpenable(int row) const;
    // The buttons drawn on the card of row, in drawing order.
    virtual QList<CardAction> actions(int row) const;
};

// A card list over a list of values of one type.
template <typename T>
class CardItemsModel : public CardListModel {
public:
    using CardListModel::CardListModel;

    // Replaces every row.
    void setItems(QList<T> items)
    {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    const QList<T> &items() const { return m_items; }
    const T &item(int row) const { return m_items.at(row); }

    // Marks the card of record (its RecordRole) busy while its deletion
    // runs, or no longer, whatever rows are read meanwhile: it reads busy
    // (its description, which still says which record it is, followed by
    // ", se lucrează") and takes no action (CardListView); the kind's
    // actions() offers nothing for it (isBusy()).
    void setBusy(const QVariant &record, bool busy)
    {
        if (!record.isValid() || busy == m_busy.contains(record))
            return;
        if (busy)
            m_busy << record;
        else
            m_busy.removeAll(record);
        for (int row = 0; row < rowCount(); ++row)
            if (data(index(row), RecordRole) == record)
                Q_EMIT dataChanged(index(row), index(row));
    }
    bool isBusy(int row) const
    {
        return !m_busy.isEmpty() && row >= 0 && row < m_items.size()
            && m_busy.contains(data(index(row), RecordRole));
    }
    bool isRecordBusy(const QVariant &record) const { return m_busy.contains(record); }
    // What marks the card of record busy or no longer (holdCardBusy).
    std::function<void(bool)> busyMarker(const QVariant &record)
    {
        return [this, record](bool busy) { setBusy(record, busy); };
    }

    // Reads the busy marks of the cards of kind from the deletions running
    // (WritesOnTheirWay), however often the list is made anew: a card is
    // busy while its deletion runs; once deleted, a list holding it is
    // read again (reload).
    void followDeletions(WritesOnTheirWay &writes, const QString &kind, std::function<void()> reload)
    {
        for (const QVariant &record : writes.deleting(kind))
            setBusy(record, true);
        QObject::connect(&writes, &WritesOnTheirWay::deletionStarted, this,
                         [this, kind](const QString &of, const QVariant &record) {
                             if (of == kind)
                                 setBusy(record, true);
                         });
        QObject::connect(&writes, &WritesOnTheirWay::deletionEnded, this,
                         [this, kind, reload = std::move(reload)](const QString &of, const QVariant &record,
                                                                  bool deleted) {
                             if (of != kind)
                                 return;
                             setBusy(record, false);
                             bool held = false;
                             for (int row = 0; row < rowCount() && !held; ++row)
                                 held = data(index(row), RecordRole) == record;
                             if (deleted && held && reload)
                                 reload();
                         });
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_items.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_items.size())
            return {};
        const T &item = m_items.at(index.row());
        if (role == RecordRole) {
            if (QVariant record = itemData(item, index.row(), role); record.isValid())
                return record;
            return recordOf(item);
        }
        if ((role == BusyRole || role == Qt::AccessibleDescriptionRole) && isBusy(index.row()))
            return role == BusyRole ? QVariant(true) : QVariant(busyDescription(item, index.row()));
        return itemData(item, index.row(), role);
    }

protected:
    virtual QVariant itemData(const T &item, int row, int role) const = 0;

private:
    // What a busy card reads: what it reads otherwise (the kind's
    // description, else the line under its title unless its name says it),
    // then ", se lucrează"; "se lucrează" alone for a card that reads
    // nothing more than its name.
    QString busyDescription(const T &item, int row) const
    {
        QString said;
        if (const QVariant own = itemData(item, row, Qt::AccessibleDescriptionRole); own.isValid()) {
            said = own.toString().trimmed();
        } else {
            QString name = itemData(item, row, Qt::AccessibleTextRole).toString();
            if (name.isEmpty())
                name = itemData(item, row, Qt::DisplayRole).toString();
            const QString line = itemData(item, row, SubtitleRole).toString().trimmed();
            if (!name.contains(line))
                said = line;
        }
        // A full stop that ends the last sentence gives way to the comma
        // (an ellipsis, "...", stays).
        if (said.endsWith(QLatin1Char('.')) && !said.endsWith(QStringLiteral("..")))
            said.chop(1);
        return said.isEmpty() ? QStringLiteral("se lucrează") : said + QStringLiteral(", se lucrează");
    }

    // The item's id, when it has one (a value, or an optional one that is
    // set).
    static QVariant recordOf(const T &item)
    {
        if constexpr (requires { item.id.has_value(); *item.id; }) {
            return item.id.has_value() ? QVariant::fromValue(*item.id) : QVariant();
        } else if constexpr (requires { QVariant::fromValue(item.id); }) {
            return QVariant::fromValue(item.id);
        } else {
            return {};
        }
    }

    QList<T> m_items;
    QList<QVariant> m_busy;
};

// Holds a card busy for the time of its deletion: marks it (mark(true)) from
// the question (confirm) on, until the question is declined or the returned
// function runs, when the work the question started ended either way.
std::function<void()> holdCardBusy(QDialog *confirm, std::function<void(bool)> mark);

} // namespace zentrix
