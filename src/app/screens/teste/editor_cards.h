#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace zentrix::teste {

// Badge text and colour of a question type ("RADIO", blue, ...); an unknown
// type reads in upper case on grey.
QString tipLabel(const QString &tip);
QColor tipColor(const QString &tip);
// The drop-down text of the five types, in their order.
QList<QPair<QString, QString>> tipuriIntrebare();
// Points in the shortest form that reads back the same, always with a
// fractional part: 1.0, 2.5.
QString formatPunctaj(double value);
// The colour of a satisfaction score rounded to a whole number.
QColor likertColor(int score);
// A score rounded half away from zero.
int roundedScore(double score);

// One row of the editor's list: a question, one of its options, or the
// question's "Adauga optiune" row.
struct EditorRow {
    enum class Kind { Intrebare, Optiune, AdaugaOptiune };
    Kind kind = Kind::Intrebare;
    int intrebare = 0; // position in the questions
    int optiune = -1;  // position in the question's options
};

// A picture of a question or option as the list shows it.
struct ImagineState {
    enum class Kind { Loading, Loaded, Failed, Svg };
    Kind kind = Kind::Loading;
    QImage image;
};

// The questions of a questionnaire flattened into rows. Question and option
// rows carry a menu; the "Adauga optiune" row opens on a click.
class EditorListModel : public CardListModel {
    Q_OBJECT
public:
    static inline const QString kMenu = QStringLiteral("menu");
    enum Role { KindRole = FirstKindRole };

    using CardListModel::CardListModel;

    void setQuestions(QList<teste::IntrebareDB> intrebari, bool esteTest);
    const QList<teste::IntrebareDB> &intrebari() const { return m_intrebari; }
    bool esteTest() const { return m_esteTest; }
    const EditorRow &row(int index) const { return m_rows.at(index); }
    const teste::IntrebareDB &intrebareOf(int index) const { return m_intrebari.at(m_rows.at(index).intrebare); }
    const teste::OptiuneDB &optiuneOf(int index) const;

    // Pictures by "enunt:<id>" / "optiune:<id>".
    void setImagine(const QString &key, ImagineState state);
    ImagineState imagine(const QString &key) const { return m_imagini.value(key); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The card's other lines (type, points, whether an option is correct,
    // its score, a picture), its accessible description.
    QString description(int row) const;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

private:
    QList<teste::IntrebareDB> m_intrebari;
    QList<EditorRow> m_rows;
    QHash<QString, ImagineState> m_imagini;
    bool m_esteTest = true;
};

// Picture key of a question or option.
QString imagineKey(const QString &tip, int id);

class EditorCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit EditorCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::teste
