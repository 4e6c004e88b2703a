#include "widgets/forms/page_work.h"

#include "widgets/forms/form_dialog.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"

#include "core/exception_form.h"

#include <QCoroSignal>
#include <QDialog>
#include <QEvent>
#include <QStackedWidget>
#include <QTimer>

namespace zentrix {

namespace {

// Carries a dialog's answer to the flow waiting for it, once, from the event
// loop (never from inside the dialog's or the page's destruction): a dialog
// that goes away unanswered, or a runner that goes away first, answers
// false.
class DialogAnswer : public QObject {
    Q_OBJECT
public:
    DialogAnswer(QDialog *dialog, QObject *runner)
    {
        connect(dialog, &QDialog::finished, this, [this](int result) { send(result == QDialog::Accepted); });
        connect(dialog, &QObject::destroyed, this, [this] { send(false); });
        connect(runner, &QObject::destroyed, this, [this] { send(false); });
    }

Q_SIGNALS:
    void answered(bool accepted);

private:
    void send(bool accepted)
    {
        if (m_sent)
            return;
        m_sent = true;
        QMetaObject::invokeMethod(this, [this, accepted] { Q_EMIT answered(accepted); }, Qt::QueuedConnection);
    }

    bool m_sent = false;
};

} // namespace

QString PageClosed::text() const
{
    return QStringLiteral("Pagina a fost închisă.");
}

PageWork::PageWork(AppContext &context, QWidget *page)
    : QObject(page), m_context(context), m_page(page)
{
}

PageWork::~PageWork() = default;

void PageWork::loadWhenFirstShown(std::function<void()> load)
{
    if (m_page && m_page->isVisible()) {
        load();
        return;
    }
    m_firstShow = std::move(load);
    if (m_page)
        m_page->installEventFilter(this);
}

bool PageWork::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Show && m_firstShow) {
        m_page->removeEventFilter(this);
        // Once: the page's later shows keep what it read.
        const std::function<void()> load = std::exchange(m_firstShow, {});
        load();
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> PageWork::asWrite(QCoro::Task<> task)
{
    return WritesOnTheirWay::counted(QPointer<WritesOnTheirWay>(&m_context.writes()), std::move(task));
}

void PageWork::followChanges(const QString &kind, std::function<void()> reload)
{
    connect(&m_context.writes(), &WritesOnTheirWay::changed, this,
            [this, kind, reload = std::move(reload)](const QString &of) {
                if (of == kind && m_page && m_page->isVisible() && reload)
                    reload();
            });
}

PageWork::Holders PageWork::holdersOf(QWidget *page)
{
    Holders holders;
    for (QWidget *holder = page ? page->parentWidget() : nullptr; holder; holder = holder->parentWidget())
        holders << holder;
    return holders;
}

bool PageWork::sayAway(const Holders &holders, const WriteTexts &texts, const std::exception_ptr &failure)
{
    QString text;
    bool partly = false;
    try {
        std::rethrow_exception(failure);
    } catch (const PartlySaved &e) {
        text = e.text();
        partly = true;
    } catch (...) {
        text = currentExceptionText();
    }
    if (QWidget *where = whereTheUserIs(holders)) {
        const QString shown = texts.failureShown(text);
        // A write that names nothing of its own still says that it did not
        // go: the form that showed what it was is gone.
        const QString notSaved = texts.notSaved.isEmpty() ? kNotSaved : texts.notSaved;
        SnackBar *bar = SnackBar::show(where, partly ? shown : joinSentences({notSaved, shown}),
                                       texts.failureColor.isValid() ? texts.failureColor : SnackBar::red,
                                       texts.failureMs() > 0 ? texts.failureMs() : SnackBar::kDefaultDurationMs);
        // It speaks of the write, not of that page: it goes when the user
        // leaves it.
        if (bar)
            bar->closeWithPage(where);
        return true;
    }
    return false;
}

QWidget *PageWork::whereTheUserIs(const Holders &holders)
{
    for (const QPointer<QWidget> &holder : holders) {
        if (!holder || !holder->isVisible())
            continue;
        // A stack of pages says it on the page it shows now: the one the
        // user went to.
        if (auto *stack = qobject_cast<QStackedWidget *>(holder); stack && stack->currentWidget())
            return stack->currentWidget();
        return holder;
    }
    return nullptr;
}

void PageWork::saySuccessAway(const Holders &holders, const WriteTexts &texts, const QString &text)
{
    QWidget *where = whereTheUserIs(holders);
    if (!where || text.isEmpty())
        return;
    SnackBar *bar = SnackBar::show(where, text, texts.successColor.isValid() ? texts.successColor : SnackBar::green,
                                   texts.durationMs > 0 ? texts.durationMs : SnackBar::kDefaultDurationMs);
    if (bar)
        bar->closeWithPage(where);
}

void PageWork::write(QCoro::Task<> task, WriteTexts texts, std::function<void()> then,
                     std::function<void(const QString &)> failed)
{
    auto said = std::make_shared<bool>(false);
    run(
        asWrite(failureNeverLost(std::move(task), texts, said)),
        [this, texts, then = std::move(then)] {
            reportSuccess(texts.success, texts.durationMs, texts.successColor);
            const QPointer<PageWork> self(this);
            if (then)
                then();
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

QCoro::Task<> PageWork::sayFailureAway(QCoro::Task<> task, QPointer<QWidget> page, Holders holders,
                                       QPointer<RefusedWords> keeper, WriteTexts texts, std::shared_ptr<bool> said)
{
    const Outcome<void> outcome = co_await outcomeOf(std::move(task));
    if (outcome.failure && (!page || !page->isVisible())) {
        if (!page)
            keepRefused(keeper, texts.refused, outcome.failure);
        const bool shown = sayAway(holders, texts, outcome.failure);
        if (said)
            *said = shown;
    }
    outcome.take();
}

QCoro::Task<> PageWork::failureNeverLost(QCoro::Task<> task, WriteTexts texts, std::shared_ptr<bool> said)
{
    return sayFailureAway(std::move(task), m_page, holdersOf(m_page), refusedWordsOf(m_context), std::move(texts),
                          std::move(said));
}

QPointer<RefusedWords> PageWork::refusedWordsOf(AppContext &context)
{
    return QPointer<RefusedWords>(&context.refusedWords());
}

void PageWork::keepRefused(const QPointer<RefusedWords> &keeper, const RefusedWords::Draft &draft,
                           const std::exception_ptr &failure)
{
    if (!keeper || draft.isEmpty())
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const PartlySaved &) {
        // A part is on the server: the words given back would send it twice.
        return;
    } catch (...) {
    }
    keeper->keep(draft);
}

QCoro::Task<> PageWork::releasing(QCoro::Task<> task, FormHold::Lease held)
{
    const Outcome<void> outcome = co_await outcomeOf(std::move(task));
    held->release();
    outcome.take();
}

bool PageWork::writeFrom(FormHold *form, const std::function<QCoro::Task<>()> &start, WriteTexts texts,
                         std::function<void()> then, std::function<void(const QString &)> failed)
{
    FormHold::Lease held = form->take();
    if (!held)
        return false;
    write(
        releasing(start(), held), std::move(texts),
        [held, then = std::move(then)] {
            held->release();
            if (then)
                then();
        },
        [held, failed = std::move(failed)](const QString &text) {
            held->release();
            if (failed)
                failed(text);
        });
    return true;
}

void PageWork::reportWriteFailure(const WriteTexts &texts, const QString &text)
{
    if (texts.failurePlace) {
        const QColor color = texts.failureColor.isValid() ? texts.failureColor : SnackBar::red;
        SnackBar::showIn(texts.failurePlace, texts.failureShown(text), color);
        return;
    }
    reportFailure(texts.failureShown(text), texts.failureMs(), texts.failureColor);
}

void PageWork::write(QCoro::Task<> task, QString successText, std::function<void()> then,
                     std::function<void(const QString &)> failed)
{
    write(std::move(task), WriteTexts{std::move(successText)}, std::move(then), std::move(failed));
}

std::function<void(const QString &)> PageWork::showFailure(QString prefix, std::function<void(const QString &)> then,
                                                         int durationMs, QColor color)
{
    return [self = QPointer<PageWork>(this), prefix = std::move(prefix), then = std::move(then), durationMs,
            color](const QString &text) {
        if (!self)
            return;
        self->reportFailure(failureAfter(prefix, text), durationMs, color);
        if (then)
            then(text);
    };
}

std::function<void(const QString &)> PageWork::showFailureWithoutExceptionPrefix(
    QString prefix, std::function<void(const QString &)> then, int durationMs, QColor color)
{
    return [self = QPointer<PageWork>(this), prefix = std::move(prefix), then = std::move(then), durationMs,
            color](const QString &text) {
        if (!self)
            return;
        self->reportFailure(failureWithoutExceptionPrefix(prefix, text), durationMs, color);
        if (then)
            then(text);
    };
}

void PageWork::followWrite()
{
    if (m_successForm.reload)
        m_successForm.reload();
}

void PageWork::flow(QCoro::Task<> task, QString failurePrefix, std::function<void(const QString &)> failed)
{
    startTask(finishFlow(std::move(task), QPointer<PageWork>(this), std::move(failurePrefix), std::move(failed)));
}

QCoro::Task<> PageWork::finishFlow(QCoro::Task<> task, QPointer<PageWork> self, QString failurePrefix,
                                   std::function<void(const QString &)> failed)
{
    const KeyboardWork keyboard(self ? self->page() : nullptr);
    QString failure;
    try {
        co_await std::move(task);
        co_return;
    } catch (const PageClosed &) {
        co_return;
    } catch (...) {
        failure = currentExceptionText();
    }
    // The page closed while the flow waited on something other than a step.
    if (!self)
        co_return;
    self->reportFailure(failureAfter(failurePrefix, failure), 0);
    if (failed)
        failed(failure);
}

QCoro::Task<> PageWork::step(QCoro::Task<> task)
{
    if (!co_await whileAlive(this, std::move(task)))
        throw PageClosed();
}

void PageWork::runBusy(QCoro::Task<> task, std::function<void()> done, std::function<void(const QString &)> failed,
                       QDialog *ownSheet)
{
    QPointer<QDialog> sheet = openBusySheet(ownSheet);
    run(
        std::move(task),
        [sheet, done = std::move(done)] {
            closeBusySheet(sheet);
            if (done)
                done();
        },
        [sheet, failed = std::move(failed)](const QString &text) {
            closeBusySheet(sheet);
            if (failed)
                failed(text);
        });
}

QPointer<QDialog> PageWork::openBusySheet(QDialog *ownSheet)
{
    QDialog *sheet = ownSheet ? ownSheet : new BusyDialog(m_page);
    sheet->open();
    return sheet;
}

void PageWork::closeBusySheet(const QPointer<QDialog> &sheet)
{
    if (sheet)
        sheet->done(QDialog::Accepted);
}

void PageWork::setSearchDelay(int ms)
{
    m_searchDelay = ms;
    for (const Pending &pending : std::as_const(m_debounce)) {
        if (pending.timer->isActive())
            pending.timer->start(ms);
        else
            pending.timer->setInterval(ms);
    }
}

void PageWork::debounce(const void *key, std::function<void()> action)
{
    Pending &pending = m_debounce[key];
    if (!pending.timer) {
        pending.timer = new QTimer(this);
        pending.timer->setSingleShot(true);
        connect(pending.timer, &QTimer::timeout, this, [this, key] {
            const std::function<void()> due = std::exchange(m_debounce[key].action, {});
            if (due)
                due();
        });
    }
    pending.action = std::move(action);
    pending.timer->start(m_searchDelay);
}

bool PageWork::isDebouncing(const void *key) const
{
    const auto it = m_debounce.constFind(key);
    return it != m_debounce.cend() && it->timer->isActive();
}

void PageWork::cancelSearch(const void *key)
{
    const auto it = m_debounce.find(key);
    if (it != m_debounce.end()) {
        it->timer->stop();
        it->action = {};
    }
    dropLatest(key);
}

QCoro::Task<bool> PageWork::ask(QDialog *dialog)
{
    const QPointer<PageWork> self(this);
    auto *answer = new DialogAnswer(dialog, this);
    dialog->open();
    const bool accepted = co_await qCoro(answer, &DialogAnswer::answered);
    answer->deleteLater();
    if (!self)
        throw PageClosed();
    co_return accepted;
}

void PageWork::run(QCoro::Task<> task, std::function<void()> done, std::function<void(const QString &)> failed)
{
    ++m_pending;
    startTask(finishVoid(std::move(task), QPointer<PageWork>(this), std::move(done), std::move(failed)));
}

QCoro::Task<> PageWork::finishVoid(QCoro::Task<> task, QPointer<PageWork> self, std::function<void()> done,
                                   std::function<void(const QString &)> failed)
{
    const KeyboardWork keyboard(self ? self->page() : nullptr);
    bool ok = true;
    QString failure;
    try {
        co_await std::move(task);
    } catch (...) {
        ok = false;
        failure = currentExceptionText();
    }
    if (!self)
        co_return;
    self->settle([&] {
        if (ok) {
            if (done)
                done();
        } else if (failed) {
            failed(failure);
        }
    });
}

void PageWork::settle(const std::function<void()> &followUp)
{
    QPointer<PageWork> self(this);
    followUp();
    // The follow-up may have closed the page.
    if (!self)
        return;
    --m_pending;
    Q_EMIT settled();
}

void PageWork::beginLoad(LoadStateView *view, const QString &loadingText)
{
    view->showLoading(loadingText);
}

void PageWork::finishLoad(LoadStateView *view, bool hasContent, const QString &emptyText)
{
    m_read.insert(view, hasContent);
    if (hasContent)
        view->showContent();
    else
        view->showEmpty(emptyText);
}

void PageWork::failLoad(LoadStateView *view, const QString &text, const QString &afterChange, const QString &prefix)
{
    const QString failure = failureAfter(prefix.isEmpty() ? m_failureForm.prefix : prefix, text);
    const QString shown = joinSentences({afterChange, failure});
    if (m_failureForm.snackBar && m_read.contains(view)) {
        if (m_read.value(view))
            view->showContent();
        else
            view->showEmpty(view->emptyText());
        if (m_page)
            sayOfThePage(SnackBar::error(m_page, shown));
        return;
    }
    view->setRetryText(m_failureForm.retryText);
    view->showError(shown);
}

void PageWork::reportSuccess(const QString &text, int durationMs, const QColor &color)
{
    if (m_page && !text.isEmpty())
        SnackBar::show(m_page, text, color.isValid() ? color : SnackBar::green,
                       durationMs > 0 ? durationMs : SnackBar::kDefaultDurationMs);
}

void PageWork::reportFailure(const QString &text, int durationMs, const QColor &color)
{
    if (m_page)
        sayOfThePage(SnackBar::show(m_page, text, color.isValid() ? color : SnackBar::red,
                                    durationMs > 0 ? durationMs : SnackBar::kDefaultDurationMs));
}

void PageWork::sayOfThePage(SnackBar *bar)
{
    // A failure speaks of what the page shows: it goes when the user leaves
    // the page (another page chosen, the page closed), never standing over
    // the next one.
    if (bar && m_page)
        bar->closeWithPage(m_page);
}

} // namespace zentrix

#include "page_work.moc"
