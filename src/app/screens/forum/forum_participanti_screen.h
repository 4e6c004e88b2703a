#pragma once

#include "models/forum/forum_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QList>
#include <QWidget>

#include <QCoroTask>

class QPushButton;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::forum {

// The participants of a topic, each with a switch: on ("Activ") or off
// ("Dezactivat"). The switches are shown only to the topic's manager.
class ParticipantiModel : public CardItemsModel<ForumParticipant> {
    Q_OBJECT
public:
    static inline const QString kDezactiveaza = QStringLiteral("dezactiveaza");
    static inline const QString kActiveaza = QStringLiteral("activeaza");
    enum Role { ActivRole = FirstKindRole };

    using CardItemsModel<ForumParticipant>::CardItemsModel;
    void setEditable(bool editable);
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const ForumParticipant &p, int row, int role) const override;

private:
    bool m_editable = false;
};

class ParticipantCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ParticipantCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

// The pupils taking part in a topic. The topic's manager switches each of
// them on or off and adds pupils of the class who do not take part yet;
// for anybody else the list only reads. Nothing changes on screen before
// the server confirmed it: every change ends with a reload.
class ParticipantiScreen : public QWidget {
    Q_OBJECT
public:
    ParticipantiScreen(AppContext &context, int idTema, int idClasa, int anull, bool poateEdita,
                       QWidget *parent = nullptr);
    ~ParticipantiScreen() override;

    void reload();
    // Switches a participant (row) on or off.
    void comuta(int row);
    // Offers the class's pupils who do not take part yet.
    void adauga();
    QList<ForumParticipant> participanti() const;
    bool poateEdita() const { return m_poateEdita; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Reads the class's pupils, asks which one to add, then adds them.
    QCoro::Task<> adaugaFlow();
    void placeFab();

    AppContext &m_context;
    int m_idTema;
    int m_idClasa;
    int m_anull;
    bool m_poateEdita;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    CardListView *m_list;
    ParticipantiModel *m_model;
    FloatingButton *m_fab = nullptr;
};

} // namespace zentrix::forum
