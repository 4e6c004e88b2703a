#pragma once

#include "models/lucrari/lucrare.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class PageWork;
} // namespace zentrix

namespace zentrix::lucrari {

class LucrareRowDelegate;
class LucrariListModel;

// "Lucrări" (/lucrari): the data-collection works posted to the school for
// the selected school year, loaded once per visit. A work is selected by a
// click (the banner shows who posted it and whether it is blocked) and
// opened from the bottom bar or by a double click; a blocked work opens
// read-only.
class LucrariScreen : public QWidget {
    Q_OBJECT
public:
    explicit LucrariScreen(AppContext &context, QWidget *parent = nullptr);

    CardListView *list() const { return m_list; }
    LucrariListModel *model() const { return m_model; }
    QPushButton *openButton() const { return m_open; }
    // The selected work: none when nothing is selected, an empty record
    // when the selected id matches no work.
    std::optional<LucrareRezumat> selected() const;
    QString errorText() const;
    QString bannerText() const;
    bool isLoading() const;

    void select(int row);
    // Opens the selected work at /lucrari/<id> (read-only when blocked).
    void deschide();

Q_SIGNALS:
    void loaded();

private:
    void load();
    void showError(const QString &text);
    void updateSelection();

    AppContext &m_context;
    PageWork *m_work;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_errorBanner = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_selectionBanner = nullptr;
    QLabel *m_selectionIcon = nullptr;
    QLabel *m_selectionText = nullptr;
    CardListView *m_list = nullptr;
    LucrariListModel *m_model = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_exit = nullptr;
    bool m_loading = true;
};

} // namespace zentrix::lucrari
