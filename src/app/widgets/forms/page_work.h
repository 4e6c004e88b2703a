#pragma once

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/refused_words.h"
#include "core/while_alive.h"
#include "core/writes_on_their_way.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/forms/form_hold.h"

#include <QBoxLayout>
#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class QTimer;

namespace zentrix {

class LoadStateView;
class SnackBar;

// Raised inside a flow when its page closed while it waited for the user:
// the flow stops there and nothing follows on screen.
class PageClosed : public ZentrixError {
public:
    QString text() const override;
};

// Raised by a write of which a part reached the server and a part did not
// (a reply posted whose file did not go): said in its own words, never as a
// write that did not go.
class PartlySaved : public ServiceError {
public:
    using ServiceError::ServiceError;
};

// Runs a page's server work, the one way a screen or dialog talks to a
// service:
// - load(): a read that fills a LoadStateView (loading, error with
//   "Reîncearcă", empty text or content); when loads overlap only the
//   newest answer is shown.
// - write(): a write reported in a snack bar (green text on success, red
//   "Eroare: …" on failure), then the caller's follow-up and the page's
//   success form (its reload), or on failure the caller's failure hook;
//   writeSaying(): the same, its success text made from the result.
// - run(): any other task, with a result and a failure callback;
//   runBusy(): the same behind a modal busy sheet.
// - search(): a debounced run (searchDelay() after the last call, newest
//   answer wins); latest(): a run of which only the newest is followed up.
// - flow(): a coroutine of several steps run while the page lives: ask()
//   awaits a dialog inside it, step() a task.
// The runner is a child of its page. Continuations run only while it lives.
// Reads take their services from service<T>(), which ties their requests to
// the page: closing it aborts what it still waits for. Writes take theirs
// from writer<T>(): a write the user confirmed finishes and its result is
// kept (caches invalidated, files written) even when the page closes; only
// its on-screen follow-up is dropped, and a failure is said where the user
// went instead (failureNeverLost()).
class PageWork : public QObject {
    Q_OBJECT
public:
    PageWork(AppContext &context, QWidget *page);
    ~PageWork() override;

    AppContext &context() const { return m_context; }
    QWidget *page() const { return m_page; }

    // A feature service whose requests end with this page.
    template <typename S>
    std::shared_ptr<S> service()
    {
        return m_context.service<S>(this);
    }

    // A feature service for a write: its requests finish even when the page
    // closes first.
    template <typename S>
    std::shared_ptr<S> writer()
    {
        return m_context.service<S>();
    }
    // task as a write on its way (AppContext::writes) until it ends: the
    // window waits for it before it closes. write() and writeSaying() count
    // their tasks so; a write started through run() (a queue of saves)
    // passes its task through here.
    template <typename T>
    QCoro::Task<T> asWrite(QCoro::Task<T> task)
    {
        return WritesOnTheirWay::counted(QPointer<WritesOnTheirWay>(&m_context.writes()), std::move(task));
    }
    QCoro::Task<> asWrite(QCoro::Task<> task);

    // task as a write that changes what the lists of kind show
    // (WritesOnTheirWay::changing): taken by the server once this page was
    // left, a list of kind that shows then reads again. While the page
    // shows, its own follow-up leads back to its list, which reads again
    // as the user comes back to it.
    template <typename T>
    QCoro::Task<T> changing(const QString &kind, QCoro::Task<T> task)
    {
        return WritesOnTheirWay::changing(QPointer<WritesOnTheirWay>(&m_context.writes()), kind, std::move(task),
                                          [page = QPointer<QWidget>(m_page)] { return !page || !page->isVisible(); });
    }
    // This page is a list of kind: a change of kind taken by the server
    // while the page shows runs reload (the page that wrote it was left
    // before its answer came). A page under another one reads again as it
    // does when the user comes back to it.
    void followChanges(const QString &kind, std::function<void()> reload);

    struct LoadTexts {
        QString loading = {};
        QString empty = {};
        // The success text of the change this load reads after: green once
        // the load read; when it failed, said before the failure in its red
        // ("Capitol adaugat. Eroare: …"), so a failed reload never shows as
        // a plain success and the change is not taken for lost.
        QString afterChange = {};
        // Put before a failure of this load's own, in place of the failure
        // form's prefix ("Eroare încărcare clase: "), when not empty.
        QString failurePrefix = {};
    };

    // How this page shows a failed load.
    struct FailureForm {
        // The error view (default), or a red snack bar that keeps what was
        // read (the error view only while nothing has been read yet).
        bool snackBar = false;
        // Put before the failure's text ("Eroare: ").
        QString prefix;
        // The error view's button; "Reîncearcă" when empty.
        QString retryText;
    };
    void setFailureForm(FailureForm form) { m_failureForm = std::move(form); }

    // Runs load the first time the page shows (at once when it shows
    // already): a tab, or a page built before it is opened, reads its data
    // when the user first sees it, not when it is built.
    void loadWhenFirstShown(std::function<void()> load);
    const FailureForm &failureForm() const { return m_failureForm; }

    // What follows every successful write of this page, after the write's
    // own follow-up: usually reloading what the page shows.
    struct SuccessForm {
        std::function<void()> reload;
    };
    void setSuccessForm(SuccessForm form) { m_successForm = std::move(form); }

    // What a write shows: the success text in green; a failure in red after
    // its prefix (none when empty: the failure's own text).
    struct WriteTexts {
        QString success;
        QString failurePrefix = QStringLiteral("Eroare: ");
        // How long either text shows; the snack bar's default when 0.
        int durationMs = 0;
        // How long a failure shows, when it differs (0: durationMs).
        int failureDurationMs = 0;
        // The snack bars' colours where a page shows them otherwise (a plain
        // message, a warning); green and red when not given.
        QColor successColor = {};
        QColor failureColor = {};
        // success empty: show the result's own message (the module's Saved:
        // the server's text; nothing when it is empty). A QString result is
        // always its own message.
        bool replyMessage = false;
        int failureMs() const { return failureDurationMs > 0 ? failureDurationMs : durationMs; }
        // Failure texts shown as they stand, without the prefix: a refusal
        // the service words as a whole sentence of its own.
        QStringList wholeFailures = {};
        // A failure shows in this place of the page, above its form
        // (SnackBar::showIn), where it covers no caption or field and stays
        // until the next attempt or the page goes; over the window when
        // none.
        QPointer<QBoxLayout> failurePlace = {};
        // Said before a failure that shows away from its form (its page
        // left or closed while the write ran): what did not reach the server
        // ("Observația nu a fost trimisă."), as the form that held it is gone;
        // kNotSaved when empty.
        QString notSaved = {};
        // What the write sends from its form (its fields as typed, the form
        // and its record): kept by the context (AppContext::refusedWords)
        // when the server refuses it once the form is gone, for the form to
        // take back when it is opened again. Nothing is kept after a
        // success, nor after a write of which a part went (PartlySaved).
        RefusedWords::Draft refused = {};
        QString failureShown(const QString &text) const
        {
            return wholeFailures.contains(text) ? text : failureAfter(failurePrefix, text);
        }
    };

    // Said before a failure shown away from its form whose write names
    // nothing of its own (WriteTexts::notSaved empty).
    static inline const QString kNotSaved = QStringLiteral("Modificările nu au fost salvate.");

    // task as a write whose failure is never lost: when it fails once this
    // runner's page no longer shows (a dialog closed or destroyed, a page
    // left by "Înapoi"), the failure shows, as texts say it and after
    // texts.notSaved, where the user now is: on the nearest holder of the
    // page that still shows (the page under a dialog, the page a stack of
    // pages shows now), as an alert, the keyboard left where it is. While
    // the page shows, its own follow-up says it. A failure once the page is
    // gone (destroyed: the form with it) keeps texts.refused for the form to
    // take back when it is made again. said, when given, is set
    // once the failure was said away from the page. write(), writeSaying(),
    // writeFrom() and FormDialog's submit pass their writes through here.
    // successAway, when given, makes a success that comes once the page no
    // longer shows said the same way (in green): a dialog whose own thanks
    // would be its only word on the write.
    template <typename T>
    QCoro::Task<T> failureNeverLost(QCoro::Task<T> task, WriteTexts texts, std::shared_ptr<bool> said = {},
                                    std::function<QString(const T &)> successAway = {})
    {
        return sayFailureAway<T>(std::move(task), m_page, holdersOf(m_page), refusedWordsOf(m_context),
                                 std::move(texts), std::move(said), std::move(successAway));
    }
    QCoro::Task<> failureNeverLost(QCoro::Task<> task, WriteTexts texts, std::shared_ptr<bool> said = {});

    // Shows view's loading state, then the failure's text, or hands the
    // value to render: render answers whether there is something to show
    // (content) or not (the empty text).
    // finished, when given, runs after the newest load's answer is shown,
    // content or error alike.
    template <typename T>
    void load(LoadStateView *view, QCoro::Task<T> task, std::function<bool(T)> render, LoadTexts texts = {},
              std::function<void()> finished = {})
    {
        beginLoad(view, texts.loading);
        QPointer<LoadStateView> target(view);
        latest<T>(
            view, std::move(task),
            [this, target, render = std::move(render), texts, finished](T value) {
                if (!target)
                    return;
                finishLoad(target, render(std::move(value)), texts.empty);
                reportSuccess(texts.afterChange, 0);
                if (finished)
                    finished();
            },
            [this, target, change = texts.afterChange, prefix = texts.failurePrefix, finished](const QString &text) {
                if (!target)
                    return;
                failLoad(target, text, change, prefix);
                if (finished)
                    finished();
            });
    }

    // A write. successText empty and a QString result, or a result with a
    // message and texts.replyMessage (the module's Saved): that text is shown
    // (the server's own message; nothing when it is empty). Then runs then and the page's
    // success form (setSuccessForm). A failure shows in red after the texts'
    // prefix ("Eroare: "), then failed runs with the failure's own text
    // (to give back a button, keep a draft) and then does not.
    template <typename T>
    void write(QCoro::Task<T> task, WriteTexts texts, std::function<void(T)> then = {},
               std::function<void(const QString &)> failed = {})
    {
        std::function<QString(const T &)> saying = [success = texts.success,
                                                    replyMessage = texts.replyMessage](const T &value) {
            QString shown = success;
            if constexpr (std::is_same_v<T, QString>) {
                if (shown.isEmpty())
                    shown = value;
            } else if constexpr (requires { QString(value.message); }) {
                if (shown.isEmpty() && replyMessage)
                    shown = value.message;
            }
            return shown;
        };
        writeSaying<T>(std::move(task), std::move(saying), std::move(texts), std::move(then), std::move(failed));
    }

    // write() whose success text is made from its result (a new record's
    // id: "Chestionar salvat (ID: 12)"); texts.success is not used.
    template <typename T>
    void writeSaying(QCoro::Task<T> task, std::function<QString(const T &)> saying, WriteTexts texts,
                     std::function<void(T)> then = {}, std::function<void(const QString &)> failed = {})
    {
        auto said = std::make_shared<bool>(false);
        run<T>(
            asWrite<T>(failureNeverLost<T>(std::move(task), texts, said)),
            [this, texts, saying = std::move(saying), then = std::move(then)](T value) {
                reportSuccess(saying ? saying(value) : QString(), texts.durationMs, texts.successColor);
                const QPointer<PageWork> self(this);
                if (then)
                    then(std::move(value));
                if (self)
                    followWrite();
            },
            [this, texts, said, failed = std::move(failed)](const QString &text) {
                if (!*said)
                    reportWriteFailure(texts, text);
                if (failed)
                    failed(text);
            });
    }
    template <typename T>
    void write(QCoro::Task<T> task, QString successText, std::function<void(T)> then = {},
               std::function<void(const QString &)> failed = {})
    {
        write<T>(std::move(task), WriteTexts{std::move(successText)}, std::move(then), std::move(failed));
    }

    void write(QCoro::Task<> task, WriteTexts texts, std::function<void()> then = {},
               std::function<void(const QString &)> failed = {});
    void write(QCoro::Task<> task, QString successText, std::function<void()> then = {},
               std::function<void(const QString &)> failed = {});

    // A write from a form (FormHold): while it runs the form takes no
    // typing and its send starts nothing; start makes the write once the
    // form is held. False, and nothing sent, when a write of the form runs
    // already (a second Return, a second press). The form is given back
    // before then or failed runs: a success clears or closes only what was
    // sent, a refusal finds the form as it was typed.
    template <typename T>
    bool writeFrom(FormHold *form, const std::function<QCoro::Task<T>()> &start, WriteTexts texts,
                   std::function<void(T)> then = {}, std::function<void(const QString &)> failed = {})
    {
        FormHold::Lease held = form->take();
        if (!held)
            return false;
        write<T>(
            releasing(start(), held), std::move(texts),
            [held, then = std::move(then)](T value) {
                held->release();
                if (then)
                    then(std::move(value));
            },
            [held, failed = std::move(failed)](const QString &text) {
                held->release();
                if (failed)
                    failed(text);
            });
        return true;
    }
    bool writeFrom(FormHold *form, const std::function<QCoro::Task<>()> &start, WriteTexts texts,
                   std::function<void()> then = {}, std::function<void(const QString &)> failed = {});

    // The failure follow-up of a run that is not a write (an action, a
    // file, a read that keeps what the page shows): the failure in the
    // page's snack bar after prefix, red unless color is given (durationMs:
    // the snack bar's default when 0), then then(text).
    std::function<void(const QString &)> showFailure(QString prefix = QStringLiteral("Eroare: "),
                                                     std::function<void(const QString &)> then = {},
                                                     int durationMs = 0, QColor color = {});
    // The same for a page that shows a message raised in its display form
    // bare: the failure's first "Exception: " removed, the prefix said before
    // it (failureWithoutExceptionPrefix, core/exception_form.h).
    std::function<void(const QString &)>
    showFailureWithoutExceptionPrefix(QString prefix = QStringLiteral("Eroare: "),
                                      std::function<void(const QString &)> then = {}, int durationMs = 0,
                                      QColor color = {});

    // Any task: done with its value, or failed with the failure's text.
    // Neither runs once the runner is gone.
    template <typename T>
    void run(QCoro::Task<T> task, std::function<void(T)> done, std::function<void(const QString &)> failed = {})
    {
        ++m_pending;
        startTask(finishValue<T>(std::move(task), QPointer<PageWork>(this), std::move(done), std::move(failed)));
    }

    void run(QCoro::Task<> task, std::function<void()> done, std::function<void(const QString &)> failed = {});

    // run() behind a modal busy sheet that the user cannot dismiss: a plain
    // one (a BusyDialog, objectName "busyDialog"), or the page's own sheet
    // (a BusyDialog it filled with its texts). The sheet opens now and
    // closes when the task ends, before done or failed runs.
    template <typename T>
    void runBusy(QCoro::Task<T> task, std::function<void(T)> done, std::function<void(const QString &)> failed = {},
                 QDialog *ownSheet = nullptr)
    {
        QPointer<QDialog> sheet = openBusySheet(ownSheet);
        run<T>(
            std::move(task),
            [sheet, done = std::move(done)](T value) {
                closeBusySheet(sheet);
                if (done)
                    done(std::move(value));
            },
            [sheet, failed = std::move(failed)](const QString &text) {
                closeBusySheet(sheet);
                if (failed)
                    failed(text);
            });
    }
    void runBusy(QCoro::Task<> task, std::function<void()> done, std::function<void(const QString &)> failed = {},
                 QDialog *ownSheet = nullptr);

    // A run of which only the newest one started for key is followed up:
    // an older answer arriving later is dropped.
    template <typename T>
    void latest(const void *key, QCoro::Task<T> task, std::function<void(T)> done,
                std::function<void(const QString &)> failed = {})
    {
        const int generation = ++m_generations[key];
        run<T>(
            std::move(task),
            [this, key, generation, done = std::move(done)](T value) {
                if (m_generations.value(key) == generation && done)
                    done(std::move(value));
            },
            [this, key, generation, failed = std::move(failed)](const QString &text) {
                if (m_generations.value(key) == generation && failed)
                    failed(text);
            });
    }
    // Drops the answers of the runs started so far for key.
    void dropLatest(const void *key) { ++m_generations[key]; }

    // Default wait of a search after the last call.
    static constexpr int kSearchDelayMs = 350;
    // The wait of this page's searches (tests shorten or stretch it; a
    // pending search restarts with the new wait).
    void setSearchDelay(int ms);
    int searchDelay() const { return m_searchDelay; }

    // Runs action once searchDelay() passed without another call for key;
    // each call replaces the pending action and restarts the wait.
    void debounce(const void *key, std::function<void()> action);
    // Whether an action waits for key.
    bool isDebouncing(const void *key) const;

    // A debounced latest(): start() makes the task when the wait is over;
    // only the newest search's answer is followed up.
    template <typename T>
    void search(const void *key, std::function<QCoro::Task<T>()> start, std::function<void(T)> done,
                std::function<void(const QString &)> failed = {})
    {
        debounce(key, [this, key, start = std::move(start), done = std::move(done), failed = std::move(failed)] {
            latest<T>(key, start(), done, failed);
        });
    }
    // Forgets a pending search and the answers of the started ones.
    void cancelSearch(const void *key);

    // Opens dialog (window-modal) and answers whether the user accepted it.
    // A dialog that goes away unanswered counts as refused. When the page
    // closes first, the awaiting flow stops with PageClosed, so nothing after
    // this point runs for a closed page.
    QCoro::Task<bool> ask(QDialog *dialog);

    // Runs a flow: a coroutine of several steps (a member coroutine of the
    // page, never a lambda with captures) that awaits dialogs with ask() and
    // tasks with step(). When the page closes, the flow stops at the step it
    // waits on (PageClosed), so nothing after it touches the closed page. A
    // failure that leaves the flow shows in red after failurePrefix, then
    // failed runs with its own text. A flow is not counted in pending().
    void flow(QCoro::Task<> task, QString failurePrefix = QStringLiteral("Eroare: "),
              std::function<void(const QString &)> failed = {});

    // Inside a flow: awaits task and answers its value (or raises its
    // failure); when the page closed meanwhile, raises PageClosed instead.
    template <typename T>
    QCoro::Task<T> step(QCoro::Task<T> task)
    {
        std::optional<T> value = co_await whileAlive(this, std::move(task));
        if (!value)
            throw PageClosed();
        co_return std::move(*value);
    }
    QCoro::Task<> step(QCoro::Task<> task);
    // step() behind a modal busy sheet the user cannot dismiss (as
    // runBusy()), closed when the task ends.
    template <typename T>
    QCoro::Task<T> stepBusy(QCoro::Task<T> task, QDialog *ownSheet = nullptr)
    {
        return step(closingSheet(std::move(task), openBusySheet(ownSheet)));
    }

    // Tasks started and not yet ended.
    int pending() const { return m_pending; }

Q_SIGNALS:
    // A task ended and its follow-up ran.
    void settled();

private:
    // The page's holders, nearest first (across a dialog to the page under
    // it), kept to find where the user is once the page is gone.
    using Holders = QList<QPointer<QWidget>>;
    static Holders holdersOf(QWidget *page);
    template <typename T>
    static QCoro::Task<T> sayFailureAway(QCoro::Task<T> task, QPointer<QWidget> page, Holders holders,
                                         QPointer<RefusedWords> keeper, WriteTexts texts, std::shared_ptr<bool> said,
                                         std::function<QString(const T &)> successAway)
    {
        Outcome<T> outcome = co_await outcomeOf(std::move(task));
        if (!page || !page->isVisible()) {
            if (outcome.failure) {
                if (!page)
                    keepRefused(keeper, texts.refused, outcome.failure);
                const bool shown = sayAway(holders, texts, outcome.failure);
                if (said)
                    *said = shown;
            } else if (successAway) {
                saySuccessAway(holders, texts, successAway(*outcome.value));
            }
        }
        co_return outcome.take();
    }
    static QCoro::Task<> sayFailureAway(QCoro::Task<> task, QPointer<QWidget> page, Holders holders,
                                        QPointer<RefusedWords> keeper, WriteTexts texts, std::shared_ptr<bool> said);
    static QPointer<RefusedWords> refusedWordsOf(AppContext &context);
    // Keeps draft when failure is a refusal of all it sent (not PartlySaved).
    static void keepRefused(const QPointer<RefusedWords> &keeper, const RefusedWords::Draft &draft,
                            const std::exception_ptr &failure);
    // The failure in red on the nearest holder that shows; false when
    // none shows.
    static bool sayAway(const Holders &holders, const WriteTexts &texts, const std::exception_ptr &failure);
    // A success's text, in green, on the nearest holder that shows.
    static void saySuccessAway(const Holders &holders, const WriteTexts &texts, const QString &text);
    // The nearest holder that shows, or the page its stack shows now.
    static QWidget *whereTheUserIs(const Holders &holders);
    // Awaits task, then gives the form back, whatever task answered or
    // raised: the write's message is placed over a form the user has again.
    template <typename T>
    static QCoro::Task<T> releasing(QCoro::Task<T> task, FormHold::Lease held)
    {
        Outcome<T> outcome = co_await outcomeOf(std::move(task));
        held->release();
        co_return outcome.take();
    }
    static QCoro::Task<> releasing(QCoro::Task<> task, FormHold::Lease held);

    // Awaits task, then closes sheet, whatever task answered or raised.
    template <typename T>
    static QCoro::Task<T> closingSheet(QCoro::Task<T> task, QPointer<QDialog> sheet)
    {
        Outcome<T> outcome = co_await outcomeOf(std::move(task));
        closeBusySheet(sheet);
        co_return outcome.take();
    }

    template <typename T>
    static QCoro::Task<> finishValue(QCoro::Task<T> task, QPointer<PageWork> self, std::function<void(T)> done,
                                     std::function<void(const QString &)> failed)
    {
        // The page's keyboard waits for its control while this runs, until
        // the follow-up has run.
        const KeyboardWork keyboard(self ? self->page() : nullptr);
        std::optional<T> value;
        QString failure;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            failure = currentExceptionText();
        }
        if (!self)
            co_return;
        self->settle(
            [&] {
                if (value) {
                    if (done)
                        done(std::move(*value));
                } else if (failed) {
                    failed(failure);
                }
            });
    }

    // A write's failure as its texts show it.
    void reportWriteFailure(const WriteTexts &texts, const QString &text);

    static QCoro::Task<> finishVoid(QCoro::Task<> task, QPointer<PageWork> self, std::function<void()> done,
                                    std::function<void(const QString &)> failed);

    static QCoro::Task<> finishFlow(QCoro::Task<> task, QPointer<PageWork> self, QString failurePrefix,
                                    std::function<void(const QString &)> failed);
    // The page's success form after a write's own follow-up.
    void followWrite();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Runs a follow-up, then counts the task as ended.
    void settle(const std::function<void()> &followUp);
    void beginLoad(LoadStateView *view, const QString &loadingText);
    void finishLoad(LoadStateView *view, bool hasContent, const QString &emptyText);
    void failLoad(LoadStateView *view, const QString &text, const QString &afterChange = {},
                  const QString &prefix = {});
    // In the page's snack bar; green and red unless color is given.
    void reportSuccess(const QString &text, int durationMs, const QColor &color = {});
    void reportFailure(const QString &text, int durationMs, const QColor &color = {});
    // A failure shown for the page goes when the page is left.
    void sayOfThePage(SnackBar *bar);
    QPointer<QDialog> openBusySheet(QDialog *ownSheet);
    static void closeBusySheet(const QPointer<QDialog> &sheet);

    AppContext &m_context;
    QPointer<QWidget> m_page;
    QHash<const void *, int> m_generations;
    struct Pending {
        QTimer *timer = nullptr;
        std::function<void()> action;
    };
    QHash<const void *, Pending> m_debounce;
    // Views that have shown what they read: whether it was content.
    QHash<const void *, bool> m_read;
    FailureForm m_failureForm;
    SuccessForm m_successForm;
    std::function<void()> m_firstShow;
    int m_searchDelay = kSearchDelayMs;
    int m_pending = 0;
};

} // namespace zentrix
