#pragma once

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zentrix {

class LoadStateView;

// Runs a page's server work, the one way a screen or dialog talks to a
// service:
// - load(): a read that fills a LoadStateView (loading, error with
//   "Reîncearcă", empty text or content); when loads overlap only the
//   newest answer is shown.
// - write(): a write reported in a snack bar (green text on success, red
//   "Eroare: …" on failure), then the caller's follow-up, usually a reload.
// - run(): any other task, with a result and a failure callback.
// The runner is a child of its page. Continuations run only while it lives,
// and services taken from service<T>() tie their requests to it, so closing
// the page aborts what it still waits for and nothing reaches the closed
// page afterwards.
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

    struct LoadTexts {
        QString loading;
        QString empty;
    };

    // Shows view's loading state, then the failure's text, or hands the
    // value to render: render answers whether there is something to show
    // (content) or not (the empty text).
    // finished, when given, runs after the newest load's answer is shown,
    // content or error alike.
    template <typename T>
    void load(LoadStateView *view, QCoro::Task<T> task, std::function<bool(T)> render, LoadTexts texts = {},
              std::function<void()> finished = {})
    {
        const int generation = beginLoad(view, texts.loading);
        QPointer<LoadStateView> target(view);
        run<T>(
            std::move(task),
            [this, target, generation, render = std::move(render), empty = texts.empty, finished](T value) {
                if (!isCurrent(target, generation))
                    return;
                finishLoad(target, render(std::move(value)), empty);
                if (finished)
                    finished();
            },
            [this, target, generation, finished](const QString &text) {
                if (!isCurrent(target, generation))
                    return;
                failLoad(target, text);
                if (finished)
                    finished();
            });
    }

    // A write. successText empty and a QString result: the result is the
    // text shown (the server's own message).
    template <typename T>
    void write(QCoro::Task<T> task, QString successText, std::function<void(T)> then = {})
    {
        run<T>(
            std::move(task),
            [this, successText = std::move(successText), then = std::move(then)](T value) {
                QString shown = successText;
                if constexpr (std::is_same_v<T, QString>) {
                    if (shown.isEmpty())
                        shown = value;
                }
                reportSuccess(shown);
                if (then)
                    then(std::move(value));
            },
            [this](const QString &text) { reportFailure(text); });
    }

    void write(QCoro::Task<> task, QString successText, std::function<void()> then = {});

    // Any task: done with its value, or failed with the failure's text.
    // Neither runs once the runner is gone.
    template <typename T>
    void run(QCoro::Task<T> task, std::function<void(T)> done, std::function<void(const QString &)> failed = {})
    {
        ++m_pending;
        startTask(finishValue<T>(std::move(task), QPointer<PageWork>(this), std::move(done), std::move(failed)));
    }

    void run(QCoro::Task<> task, std::function<void()> done, std::function<void(const QString &)> failed = {});

    // Tasks started and not yet ended.
    int pending() const { return m_pending; }

Q_SIGNALS:
    // A task ended and its follow-up ran.
    void settled();

private:
    template <typename T>
    static QCoro::Task<> finishValue(QCoro::Task<T> task, QPointer<PageWork> self, std::function<void(T)> done,
                                     std::function<void(const QString &)> failed)
    {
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

    static QCoro::Task<> finishVoid(QCoro::Task<> task, QPointer<PageWork> self, std::function<void()> done,
                                    std::function<void(const QString &)> failed);

    // Runs a follow-up, then counts the task as ended.
    void settle(const std::function<void()> &followUp);
    int beginLoad(LoadStateView *view, const QString &loadingText);
    bool isCurrent(const QPointer<LoadStateView> &view, int generation) const;
    void finishLoad(LoadStateView *view, bool hasContent, const QString &emptyText);
    void failLoad(LoadStateView *view, const QString &text);
    void reportSuccess(const QString &text);
    void reportFailure(const QString &text);

    AppContext &m_context;
    QPointer<QWidget> m_page;
    QHash<const LoadStateView *, int> m_generations;
    int m_pending = 0;
};

} // namespace zentrix
