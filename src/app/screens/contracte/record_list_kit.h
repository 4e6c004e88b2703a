#pragma once

#include "models/contracte/record_labels.h"
#include "screens/contracte/record_write_back_kit.h"
#include "services/contracte/module_service_base.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/search_texts.h"
#include "widgets/theme/theme.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace zentrix {
class AppContext;
class CardListView;
class FormDialog;
class LoadStateView;
class PageWork;
} // namespace zentrix

// What the lists of contracts, letters and handover reports share: one card
// model that filters and searches in memory, one painted card, and one page
// (search field, status chips, the list, "add", delete of drafts and the
// duplicate dialog). Each list says how its records become cards and which
// requests it sends.
namespace zentrix::contracte {

class RecordFormPage;

// One card, as a list builds it from a record.
struct RecordRow {
    // The record's place in the list's records.
    int source = -1;
    // The record's id; a card without one cannot be deleted.
    std::optional<int> id;
    QString title;
    // A monthly contract's month and year, beside the title.
    QString monthBadge;
    QString line1;
    QString line2;
    // The status the chips filter on, its label and colour.
    QString status;
    QString statusLabel;
    QColor statusColor;
    // The badge's icon.
    QString glyph;
    QString duplicateTip = QStringLiteral("Duplică");
    bool deletable = false;
    // Listed under the "monthly" chip.
    bool monthly = false;
    // What the search looks in.
    SearchTexts searched;
    // The date text the list is sorted by (later first), and the number of
    // the tie-break.
    QString sortKey;
    QString numar;

    // What marks the card while one of its actions runs.
    int key() const { return id.value_or(-1 - source); }
};

// A chip of the filter row: its text and the value it filters on.
struct RecordChip {
    QString label;
    QString value;
    // An icon shown while the chip is not chosen.
    QString glyph;
};

// The cards of a list: every record, sorted newest first, of which the
// filter (a chip's value and a search text) keeps some on screen.
class RecordListModel : public CardListModel {
    Q_OBJECT
public:
    enum Role {
        Line2Role = FirstKindRole,
        MonthRole,
        StatusLabelRole,
        StatusColorRole,
        GlyphRole,
        DeletableRole,
    };
    static inline const QString kAll = QStringLiteral("toate");
    static inline const QString kMonthly = QStringLiteral("lunare");
    static inline const QString kDuplicate = QStringLiteral("duplicate");
    static inline const QString kDelete = QStringLiteral("delete");

    using CardListModel::CardListModel;

    // Replaces every card, sorted newest first; the filter stays.
    void setRows(QList<RecordRow> rows);
    // Keeps the cards listed under value ("toate": every card) in whose
    // searched texts query occurs (lower-cased and trimmed first).
    void setFilter(const QString &value, const QString &query);
    QString filterValue() const { return m_value; }

    const RecordRow &row(int shownRow) const { return m_all.at(m_shown.at(shownRow)); }
    // The records shown, by their place in the list's records.
    QList<int> shownSources() const;
    int totalCount() const { return int(m_all.size()); }

    // A card whose action runs (a deletion, a duplicate, a write-back)
    // takes none: it opens nothing and shows its buttons disabled.
    void setBusy(int key, bool busy);
    bool isBusy(int key) const { return m_busy.contains(key); }
    // Whether the record of id is among the cards, shown or not.
    bool holds(int id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;
    // The buttons a card has when none of its actions runs.
    QList<CardAction> ownActions(int row) const;

private:
    void refilter();

    QList<RecordRow> m_all;
    QList<int> m_shown;
    QString m_value = kAll;
    QString m_query;
    QSet<int> m_busy;
};

// The card: a round badge in the status colour, the title (with a month
// badge), two lines, the copy and delete buttons and the status chip.
class RecordCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit RecordCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

// The fields of a duplicate dialog.
struct DuplicateForm {
    QString objectName;
    QString title;
    QString numberLabel;
    QString numar;
    // Each date row: its label and the proposed date.
    QList<std::pair<QString, QDate>> dates;
    // A grey line under the dates; none when empty.
    QString note;
};

// What the user confirmed in a duplicate dialog.
struct DuplicateValues {
    QString numar;
    QList<QDate> dates;
};

// The page of one list. A list gives its texts and chips, loads its records
// (showing them through showRows()) and answers its cards' actions.
class RecordListPage : public QWidget {
    Q_OBJECT
public:
    // The text of a refused deletion that brings no message.
    static inline const QString kEroare = QStringLiteral("Eroare");

    struct Texts {
        // Prefix of the widgets' object names ("contracte": contracteList,
        // contracteSearch, contracteChip_<value>, contracteAdd).
        QString prefix;
        QString listName;
        QString searchHint;
        QString searchName;
        QString emptyText;
        // The floating "add" button's words, which name it too.
        QString addText;
        QList<RecordChip> chips;
    };

    ~RecordListPage() override;

    // Reads the records again.
    virtual void load() = 0;
    // Chooses a chip.
    void setFilter(const QString &value);
    QString filterValue() const;
    // The records on screen, by their place in the list's records.
    QList<int> shownSources() const;
    CardListView *list() const { return m_list; }
    RecordListModel *model() const { return m_model; }
    QLineEdit *searchField() const { return m_search; }
    PageWork *work() const { return m_work; }

protected:
    // kind: the records listed.
    RecordListPage(AppContext &context, RecordKind kind, Texts texts, QWidget *parent);

    // Opens a card (a click, Enter, its accessible action).
    virtual void openRecord(int source) = 0;
    // "Add".
    virtual void openNew() = 0;
    virtual void duplicate(int source) = 0;
    virtual void confirmDelete(int source) = 0;

    AppContext &context() const { return m_context; }
    LoadStateView *body() const { return m_body; }
    // Shows the records' cards (after a load).
    void showRows(QList<RecordRow> rows);
    // The card of a record, as last shown.
    const RecordRow *rowOf(int source) const;

    // Asks title / question; on "Da, șterge" runs remove with the card busy
    // from the question to the answer. The deletion is kept by the context
    // (WritesOnTheirWay::deletion, the list's prefix its kind), so a list
    // made anew while it runs shows the card busy too, and every list that
    // holds the record reads again once it is deleted; success shows
    // successText in green. Any
    // failure shows its text alone in red and keeps the list as it is: a
    // refusal its message (remove names the text of a refusal without one:
    // kEroare), a request that failed on the way what the module's client
    // says of it ("Eroare rețea: …", the status and its meaning, a reply of
    // the wrong form).
    void runDelete(const RecordRow &row, const QString &title, const QString &question, const QString &successText,
                   std::function<QCoro::Task<Saved>(PageWork &)> remove);
    // Opens the duplicate dialog with the card's actions disabled until it
    // closes. write runs on "Duplică" (a refusal keeps the dialog open with
    // the server's message); then successText(values) shows in green, or in
    // orange with a note when the modules could not be copied, and the list
    // reloads.
    FormDialog *openDuplicate(const RecordRow &row, const DuplicateForm &form,
                              std::function<QCoro::Task<DuplicateOutcome>(PageWork &, DuplicateValues)> write,
                              std::function<QString(const DuplicateValues &)> successText);
    // Opens the record of the card of source through open: at once, or,
    // while a write-back of it is on its way, once the server took it, on
    // the record as written, the card busy meanwhile (openOnceWritten).
    template <typename Record>
    void openWritten(const Record &record, int source, std::function<void(const Record &)> open)
    {
        openOnceWritten<Record>(m_context, m_kind, record, this, cardBusy(source), std::move(open));
    }
    // A page that another screen shows over the list: pushed, and the list
    // reloads when it closes.
    void showPushed(QWidget *page);
    // A form shown over the list: pushed, and the list reloads when it
    // closes after a save (left without saving, nothing changed).
    void showForm(RecordFormPage *form);
    // Shows a problem in red.
    void showProblem(const QString &text);

private:
    void applyFilter();
    // Marks the card of source busy, or no longer.
    std::function<void(bool)> cardBusy(int source) const;

    AppContext &m_context;
    RecordKind m_kind;
    Texts m_texts;
    PageWork *m_work;
    LoadStateView *m_body;
    CardListView *m_list;
    RecordListModel *m_model;
    QLineEdit *m_search;
    QHash<QString, QPushButton *> m_chips;
    bool m_loaded = false;
};

} // namespace zentrix::contracte
