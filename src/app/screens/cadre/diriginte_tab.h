#pragma once

#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "screens/cadre/diriginte_rows.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class CardListView;
} // namespace zentrix

namespace zentrix::cadre {

// The text of a class-master list that has no rows.
inline const QString kNuExistaDate = QStringLiteral("Nu există date");

// One tab of the class master's screen: it loads its own rows when it is
// built, shows them as cards under an optional header band, and shows a
// failed load as the error with "Reîncearcă". The register tabs open a
// FormDialog editor per row whose save keeps the dialog (and what was
// typed) open when it fails, and reloads the tab when the server agrees.
class DiriginteTab : public QWidget {
    Q_OBJECT
public:
    DiriginteTab(AppContext &context, const QString &objectName, const QString &listName, QWidget *parent);

    LoadStateView *body() const { return m_body; }
    CardListView *list() const { return m_list; }
    PageWork *work() const { return m_work; }

    // Loads the rows again.
    virtual void reload() = 0;
    // Opens the editor of a row (a click, Enter or the edit button).
    virtual void editRow(int row);

protected:
    // The list shows rows as register cards; a click, Enter or the edit
    // button of a row opens its editor.
    void showRegisterRows(CardListModel *rows, const QString &accessibleName);
    // The band above the list (taken over by the tab).
    void setHeader(QWidget *header);
    // A controls row between the header and the list.
    void addAboveList(QWidget *widget);
    // Takes the list out of the content, for a tab that lays it out itself.
    void takeListOut();

    // Loads into the body: show answers whether there is something to show.
    template <typename L>
    void loadRows(QCoro::Task<L> task, std::function<bool(L)> show, const QString &emptyText = kNuExistaDate)
    {
        m_work->load<L>(m_body, std::move(task), std::move(show), {QString(), emptyText});
    }

    // Options of an editor: title, width, "Salvează"; a refused save shows
    // the failure's own text.
    static FormDialog::Options editorOptions(const QString &objectName, const QString &title, int minimumWidth);
    // Opens dialog; its confirm runs save (with the dialog's runner), then
    // shows the server's text in green and reloads.
    void runEditor(FormDialog *dialog, std::function<QCoro::Task<QString>(PageWork &)> save);

    AppContext &m_context;
    PageWork *m_work;

private:
    void reachAboveListFirst();

    LoadStateView *m_body;
    QWidget *m_content;
    QVBoxLayout *m_contentLayout;
    CardListView *m_list;
    QWidget *m_header = nullptr;
};

// A register tab: one card per pupil drawn from its look, an editor per
// row. A load shows the rows in server order after counted() has read
// them (for the header band).
template <typename T>
class RegisterTab : public DiriginteTab {
public:
    RegisterTab(AppContext &context, const QString &objectName, const QString &listName, const QString &accessibleName,
                typename RegisterRowsModel<T>::LookOf look, QWidget *parent)
        : DiriginteTab(context, objectName, listName, parent), m_rows(new RegisterRowsModel<T>(std::move(look), this))
    {
        showRegisterRows(m_rows, accessibleName);
    }

    const QList<T> &rows() const { return m_rows->items(); }

protected:
    virtual void counted(const QList<T> &rows) = 0;

    void showRows(QCoro::Task<QList<T>> task)
    {
        loadRows<QList<T>>(std::move(task), [this](QList<T> rows) {
            counted(rows);
            m_rows->setItems(std::move(rows));
            return m_rows->rowCount() > 0;
        });
    }

    // The row an editor is opened for; none when row is out of range.
    std::optional<T> rowAt(int row) const
    {
        if (row < 0 || row >= m_rows->rowCount())
            return std::nullopt;
        return m_rows->item(row);
    }

    RegisterRowsModel<T> *m_rows;
};

// A header band counting complete rows: an icon, "<text>N / M" in bold and
// a bar standing at N / M.
class ProgressBand : public QFrame {
    Q_OBJECT
public:
    struct Look {
        QString glyph;
        QColor text;
        QColor surface;
        QColor bar;
        QColor track;
    };

    ProgressBand(const QString &caption, const Look &look, QWidget *parent = nullptr);

    void setCounts(int complete, int total);
    // The rows whose complete() holds, out of all.
    template <typename T>
    void countComplete(const QList<T> &rows)
    {
        int complete = 0;
        for (const T &row : rows)
            complete += row.complete() ? 1 : 0;
        setCounts(complete, int(rows.size()));
    }
    QString text() const;
    // The bar's value, 0 to 1000.
    int permille() const;

private:
    QString m_caption;
    QLabel *m_text;
    QProgressBar *m_bar;
};

} // namespace zentrix::cadre
