#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QString>

class QLabel;

namespace zentrix {

// A note in a box of its own colours with a mark drawn before its words
// (the information sign of a form's note): the mark is an icon painted by
// the box, level with the first line and apart from the words, never a
// character run into the sentence. The words are a plain label that a
// screen reader reads alone; the mark is no node of the tree. A note with
// no words shows its mark alone and holds no label, so the tree has no
// empty text for it.
class MarkedNote : public QFrame {
    Q_OBJECT
public:
    struct Colors {
        QColor fill;
        QColor border;
        QColor mark;
    };

    MarkedNote(const QString &glyph, const QString &text, const Colors &colors, const QString &objectName,
               QWidget *parent = nullptr);

    // The label holding the words; null for a note without words.
    QLabel *textLabel() const { return m_text; }
    // Where the mark is drawn, in the box's coordinates.
    QRect markRect() const;

    static constexpr int kMarkSize = 18;
    static constexpr int kPadding = 12;
    static constexpr int kGap = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_mark;
    QLabel *m_text = nullptr;
};

} // namespace zentrix
