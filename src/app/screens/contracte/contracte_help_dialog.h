#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

class QScrollArea;

namespace zentrix::contracte {

// One chapter of the module's guide.
struct ContracteHelpChapter {
    QString id;
    QString emoji;
    QString title;
    QString body;
};

// The guide's ten chapters, in order.
const QList<ContracteHelpChapter> &contracteHelpChapters();

// "Ghid — Modul Contracte": a window-filling dialog with the table of
// contents and the ten chapter cards; a contents row scrolls to its
// chapter, "Cuprins" and "Înapoi la cuprins" scroll back.
class ContracteHelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit ContracteHelpDialog(QWidget *parent);

    void jumpTo(const QString &chapterId);
    void jumpToContents();
    // The scroll position (tests).
    int scrollPosition() const;
    QWidget *chapterCard(const QString &chapterId) const { return m_cards.value(chapterId); }

private:
    void scrollToWidget(QWidget *target, int offset);

    QScrollArea *m_scroll;
    QWidget *m_contents = nullptr;
    QMap<QString, QWidget *> m_cards;
};

} // namespace zentrix::contracte
