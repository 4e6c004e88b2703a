#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace zentrix {

// The words of writes the server refused once their form was gone (its
// page left, its dialog closed while the write ran), kept until the user
// opens that form again for the same record: the form takes them back into
// its fields. Only a refusal leaves words here; they live in memory only,
// and go when the user signs out.
class RefusedWords : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A form's fields as sent, by their names ("raspunsEdit": "…").
    using Words = QHash<QString, QString>;

    // What a form sends, to keep should the server refuse it once the form
    // is gone: the form ("forum.raspuns"), its record (the topic's id;
    // empty for a form of no record) and its words.
    struct Draft {
        QString form;
        QString record;
        Words words;
        bool isEmpty() const { return form.isEmpty() || words.isEmpty(); }
    };

    // Keeps draft's words for its form and record, in place of any kept
    // before for them.
    void keep(const Draft &draft);
    // The words kept for form and record, no longer kept; none when none.
    Words take(const QString &form, const QString &record);
    bool holds(const QString &form, const QString &record) const;
    // Forgets every word kept (a sign-out).
    void clear();

Q_SIGNALS:
    // Words were kept for form and record: a form of theirs that lives
    // and holds nothing typed may take them.
    void kept(const QString &form, const QString &record);

private:
    static QString keyOf(const QString &form, const QString &record);

    QHash<QString, Words> m_words;
};

} // namespace zentrix
