#pragma once

#include "models/forum/forum_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QString>

#include <optional>

namespace zentrix::forum {

// The pin of a pinned topic (a black pushpin of the symbol font).
inline const QString kForumPinGlyph = QStringLiteral("\U0001F588");

// What a topic's card shows, kept small: a long list holds one per topic.
// Its lines are made from these fields when the card is painted or read,
// not when the list arrives.
struct ForumTemaRow {
    int idTema = 0;
    bool fixat = false;
    bool blocat = false;
    int nrRaspunsuri = 0;
    QString titlu;
    std::optional<QString> numeClasa;
    std::optional<QString> categorie;
    QString autorNume;
    // "yyyy-MM-dd HH:mm:ss" as the server writes it.
    QString creatLa;

    // The fields a card shows, taken from the topic.
    static ForumTemaRow of(ForumTema &&tema);

    // "7B • Anunțuri"; empty when the topic names no class.
    QString classLine() const;
    // The class line as read aloud: its parts that hold words ("5A" for a
    // topic without a category).
    QString classSpoken() const;
    // "Popescu Andrei — 06.10.2025 09:30".
    QString authorLine() const;
};

// The change a reply or a new topic makes to the topic list (its replies
// counted, a topic added): a list that shows reads again once the server
// took it (PageWork::changing, PageWork::followChanges).
inline const QString kForumTemeChanges = QStringLiteral("forum.teme");

// The topic list: one card per topic, in the order given; a card opens the
// topic.
class ForumTemaListModel : public CardItemsModel<ForumTemaRow> {
    Q_OBJECT
public:
    enum Role {
        // "7B • Anunțuri"; empty when the topic names no class.
        ClassLineRole = FirstKindRole,
        FixatRole,
        BlocatRole,
        // The reply count as text.
        RaspunsuriRole,
    };

    using CardItemsModel<ForumTemaRow>::CardItemsModel;
    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const ForumTemaRow &tema, int row, int role) const override;
};

// A topic's card: a round mark (pin, lock or discussion; red on light red
// when locked, blue on light blue otherwise), the title, the class and
// category line, the author and date line, and the reply count at the
// right. Every card has the same height.
class ForumTemaCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ForumTemaCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

} // namespace zentrix::forum
