#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zentrix {

class AppContext;
class DateBox;
class PageWork;

} // namespace zentrix

namespace zentrix::registers {

// The staff attendance register: a period, a teaching level, the director's
// name and optionally a structure; the server renders it as a PDF for the
// teaching or the auxiliary staff, which is saved in the private temporary
// folder and opened.
class CondicaScreen : public QWidget {
    Q_OBJECT
public:
    explicit CondicaScreen(AppContext &context, QWidget *parent = nullptr);

    // The dates the pickers accept: 1 January 2018 to five years after today.
    static QDate earliestDate();
    static QDate latestDate();

    DateBox *startField() const { return m_start; }
    DateBox *stopField() const { return m_stop; }
    QComboBox *levelBox() const { return m_level; }
    QComboBox *structureBox() const { return m_structure; }
    QLineEdit *directorField() const { return m_director; }
    bool listsLoaded() const { return m_loaded; }

    // "cadre" or "auxiliar".
    void print(const QString &tip);

private:
    void loadLists();
    void setBusy(bool busy);
    void finishPrint(const QByteArray &bytes, const QString &tip, int startYear, const QString &county);

    AppContext &m_context;
    PageWork *m_work;
    QWidget *m_form;
    QProgressBar *m_listsLoading;
    DateBox *m_start;
    DateBox *m_stop;
    QComboBox *m_level;
    QLineEdit *m_director;
    QComboBox *m_structure;
    QList<QPushButton *> m_printButtons;
    QProgressBar *m_busyBar;
    QLabel *m_status;
    bool m_loaded = false;
};

} // namespace zentrix::registers
