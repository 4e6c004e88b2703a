#pragma once

#include "widgets/forms/form_hold.h"
#include "models/lucrari/lucrare.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace zentrix {
class AppContext;
class PageWork;
class SnackBar;
} // namespace zentrix

namespace zentrix::lucrari {

class LucrareGridView;
class LucrareStatusNotice;
class LucrareTableModel;
class LucrariApiService;

// The saves of one work, one at a time: while one is on its way the newest
// rows wait (a newer save replaces a waiting one) and go out after it.
// Shared with the running sends, so what was queued still goes out when
// the page closes.
struct LucrareSaveQueue {
    std::optional<RanduriLucrare> next;
    // The waiting rows are those of "Salvare și Ieșire".
    bool nextIsSaveAll = false;
    bool running = false;
};

// How the last save of a run of saves ended.
struct LucrareSaveOutcome {
    bool ok = true;
    bool saveAll = false;
    QString error;
};

// "Lucrare — <title>" (/lucrari/:id): the grid of one work built from its
// server structure. Every cell is edited in place; the rows are saved
// automatically whenever the selection leaves a row, and "Salvare și
// Ieșire" checks every typed cell (on a worker thread), saves and closes.
// While a save is on its way the keyboard stays on the page's "Se
// salvează..." and leaving the page waits for the server's answer: the page
// goes once it is saved, and stays with its edits, telling why, when the
// save fails. A blocked work is shown read-only and never sent. "Export
// XLS" writes the rows as they are on screen to a workbook.
class LucrareDetailScreen : public QWidget {
    Q_OBJECT
public:
    LucrareDetailScreen(AppContext &context, int idLucrare, const QString &titlu, bool readOnly,
                        QWidget *parent = nullptr);
    ~LucrareDetailScreen() override;

    int idLucrare() const { return m_idLucrare; }
    QString titlu() const { return m_titlu; }
    bool isReadOnly() const { return m_readOnly; }
    LucrareGridView *grid() const { return m_grid; }
    LucrareTableModel *model() const { return m_model; }
    bool isLoading() const { return m_loading; }
    // "Salvare și Ieșire" runs: its check or its save.
    bool isSaving() const { return m_checking || m_saving; }
    bool isAutoSaving() const { return m_autoSaving; }
    QString loadError() const { return m_loadError; }
    QString statusText() const;
    QString autoSaveNotice() const;
    QString contextText() const;
    // The message of a cell whose text fails its check, while it shows.
    SnackBar *cellMessage() const;
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *exitButton() const { return m_exit; }

    void adaugaRand();
    void stergeRand();
    // An automatic save of every row (nothing in read-only mode, during
    // "Salvare și Ieșire" or without rows).
    void autoSave();
    void salveazaSiIesi();
    void exportXls();
    // Leaves the page by move ("Ieșire", the top bar's ways out): at once
    // when no save is on its way, otherwise once the server has confirmed
    // it; a failed save keeps the page and says why.
    void leave(std::function<void()> move);

    // Runs the queued saves one after another; the outcome of the last.
    static QCoro::Task<LucrareSaveOutcome> drain(std::shared_ptr<LucrareSaveQueue> queue,
                                                  std::shared_ptr<LucrariApiService> service, int idLucrare);

Q_SIGNALS:
    void loaded();
    // A run of saves ended (the outcome shows on the page).
    void savesSettled();

private:
    void load();
    void render(LucrareDate date);
    void failLoad(const QString &text);
    void enqueue(bool saveAll, RanduriLucrare rows);
    void startDrain();
    void finishDrain(const LucrareSaveOutcome &outcome);
    void onRowSelected(int row);
    void refreshBars();
    void showError(const QString &title, const QString &message);
    void showValidation(const QStringList &errors);
    // The cell's message for durationMs; 0: until its "OK" (or Escape),
    // which gives the cell the keyboard again. Either goes once the cell's
    // text passes its check, and with the page.
    void showCellMessage(int row, int column, const QString &message, int durationMs);
    QWidget *buildBar();

    AppContext &m_context;
    PageWork *m_work;
    int m_idLucrare;
    QString m_titlu;
    bool m_readOnly;
    LucrareTableModel *m_model;
    std::shared_ptr<LucrareSaveQueue> m_queue = std::make_shared<LucrareSaveQueue>();

    QStackedWidget *m_stack = nullptr;
    QLabel *m_failure = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_autoBusy = nullptr;
    QLabel *m_hint = nullptr;
    LucrareStatusNotice *m_notice = nullptr;
    QWidget *m_hintGap = nullptr;
    QWidget *m_context_ = nullptr;
    QLabel *m_contextBadge = nullptr;
    QList<QLabel *> m_contextHeaders;
    QList<QLabel *> m_contextValues;
    QStackedWidget *m_gridStack = nullptr;
    LucrareGridView *m_grid = nullptr;
    // The rows "Salvare și Ieșire" sends, held while it checks and sends
    // them.
    FormHold *m_rowsHold = nullptr;
    FormHold::Lease m_rowsHeld;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_saveBusy = nullptr;
    QPushButton *m_exit = nullptr;

    bool m_loading = true;
    QString m_loadError;
    bool m_checking = false; // the check of "Salvare și Ieșire"
    // The rows' revision when "Salvare și Ieșire" took them.
    quint64 m_saveAllRevision = 0;
    bool m_saving = false;
    bool m_autoSaving = false;
    // Where the user asked to go while a save was on its way.
    std::function<void()> m_leaveAfterSave;
    QString m_autoFailure;
    bool m_quiet = false; // adding or deleting a row: no automatic save
    // The rows as they were before a letter typed into a cell of a row not
    // chosen yet: the automatic save that choosing the row starts sends
    // them (the rows the selection left), never a word half typed.
    std::optional<RanduriLucrare> m_rowsLeft;
    QPointer<SnackBar> m_cellMessage;
    QPersistentModelIndex m_cellMessageCell;
};

} // namespace zentrix::lucrari
