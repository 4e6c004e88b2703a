#pragma once

#include "models/secretariat/portofoliu_elev.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace zentrix {

class AppContext;
class CardListView;
class LoadStateView;
class PageWork;

class TextCardsModel;

} // namespace zentrix

namespace zentrix::secretariat {

// The school's pupils searched by name or CNP, each with the number of
// documents in its digital file; a pupil with documents opens the file.
class PortofoliuElevSearchScreen : public QWidget {
    Q_OBJECT
public:
    // Typing waits for the page runner's search delay after the last
    // keystroke before searching.
    static constexpr int kLimit = 100;

    explicit PortofoliuElevSearchScreen(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_field; }
    CardListView *resultList() const { return m_list; }
    const QList<ElevPortofoliuGasit> &results() const { return m_results; }
    QString lastQuery() const { return m_lastQuery; }
    bool isLoading() const { return m_loading; }

    void search(const QString &query);
    void clearSearch();
    void openElev(int row);

private:
    void showResults();

    AppContext &m_context;
    PageWork *m_work;
    QLineEdit *m_field;
    LoadStateView *m_body;
    QLabel *m_count;
    QLabel *m_limitNote;
    CardListView *m_list;
    TextCardsModel *m_model;
    QList<ElevPortofoliuGasit> m_results;
    QString m_lastQuery;
    bool m_loading = false;
};

} // namespace zentrix::secretariat
