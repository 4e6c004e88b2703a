#pragma once

#include "models/class_room.h"
#include "models/cadre/observatie.h"
#include "models/cadre/student.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace zentrix {
class AppContext;
class FormHold;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {

struct ObservatieNoua;

// One of the sixteen quick observations: emoji, text (as the server keeps
// it, without diacritics) and kind ("negativ" or "pozitiv").
struct QuickObservatie {
    QString emoji;
    QString text;
    QString tip;
};

// The observations tab of a pupil's grade book: the quick observations as
// chips (a click sends one, press-and-hold adds a message first), the list
// of what was sent (listPage) and a bar for a free text. Every confirmed
// send or deletion reloads the list through reload.
class ObservatiiPanel : public QWidget {
    Q_OBJECT
public:
    ObservatiiPanel(AppContext &context, PageWork *work, Student student, ClassRoom classRoom, QWidget *listPage,
                    std::function<void()> reload, QWidget *parent = nullptr);

    static const QList<QuickObservatie> &quickObservatii();

    void sendQuick(int index);
    // Opens the message dialog (objectName "observatieMesajDialog").
    void sendQuickWithMessage(int index);
    void sendText();
    // "Șterge observația?" (objectName "deleteObservatieDialog").
    void confirmDelete(const Observatie &observatie);

private:
    ObservatieNoua observatie(const QString &categorie) const;
    // A send went through: successText in green, then the reload.
    void sent(const QString &successText, int durationMs);

    AppContext &m_context;
    PageWork *m_work;
    Student m_student;
    ClassRoom m_classRoom;
    std::function<void()> m_reload;
    QLineEdit *m_text;
    // The text field and its send, held while its observation is sent.
    FormHold *m_textHold;
    // Each quick chip, held while its observation is sent (by index).
    QList<FormHold *> m_chipHolds;
};

} // namespace zentrix::cadre
