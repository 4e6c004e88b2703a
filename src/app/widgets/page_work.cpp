#include "widgets/page_work.h"

#include "widgets/load_state_view.h"
#include "widgets/snack_bar.h"

namespace zentrix {

PageWork::PageWork(AppContext &context, QWidget *page)
    : QObject(page), m_context(context), m_page(page)
{
}

PageWork::~PageWork() = default;

void PageWork::write(QCoro::Task<> task, QString successText, std::function<void()> then)
{
    run(
        std::move(task),
        [this, successText = std::move(successText), then = std::move(then)] {
            reportSuccess(successText);
            if (then)
                then();
        },
        [this](const QString &text) { reportFailure(text); });
}

void PageWork::run(QCoro::Task<> task, std::function<void()> done, std::function<void(const QString &)> failed)
{
    ++m_pending;
    startTask(finishVoid(std::move(task), QPointer<PageWork>(this), std::move(done), std::move(failed)));
}

QCoro::Task<> PageWork::finishVoid(QCoro::Task<> task, QPointer<PageWork> self, std::function<void()> done,
                                   std::function<void(const QString &)> failed)
{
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

int PageWork::beginLoad(LoadStateView *view, const QString &loadingText)
{
    const int generation = ++m_generations[view];
    view->showLoading(loadingText);
    return generation;
}

bool PageWork::isCurrent(const QPointer<LoadStateView> &view, int generation) const
{
    return view && m_generations.value(view.data()) == generation;
}

void PageWork::finishLoad(LoadStateView *view, bool hasContent, const QString &emptyText)
{
    if (hasContent)
        view->showContent();
    else
        view->showEmpty(emptyText);
}

void PageWork::failLoad(LoadStateView *view, const QString &text)
{
    view->showError(text);
}

void PageWork::reportSuccess(const QString &text)
{
    if (m_page && !text.isEmpty())
        SnackBar::success(m_page, text);
}

void PageWork::reportFailure(const QString &text)
{
    if (m_page)
        SnackBar::error(m_page, QStringLiteral("Eroare: ") + text);
}

} // namespace zentrix
