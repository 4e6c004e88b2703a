#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <QCoroSignal>
#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zentrix {

// Fired when a shared load of a CachedFamily member ends.
class FamilyLoadSignal : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void settled();
};

// A family of cached values, one member per argument (equal arguments share
// a member): read() answers the cached value, or loads it once for every
// reader waiting meanwhile. A member lives while someone listens to it and
// is dropped when the last listener goes; invalidate() drops its value so
// the next read loads again and tells its listeners (a screen reloads).
// A load that an invalidation overtook still answers its readers but is
// not kept. Lives on the UI thread; the family may be dropped while loads
// run (they end without touching it).
template <typename K, typename V>
class CachedFamily {
    struct Pending {
        FamilyLoadSignal signal;
        std::optional<V> value;
        std::exception_ptr error;
    };
    struct Entry {
        std::optional<V> value;
        std::shared_ptr<Pending> pending;
        int generation = 0;
        QHash<int, std::function<void()>> listeners;
    };
    struct State {
        std::function<QCoro::Task<V>(K)> loader;
        QHash<K, Entry> entries;
        int nextListener = 0;

        void dropIfUnused(const K &key)
        {
            const auto it = entries.find(key);
            if (it != entries.end() && it->listeners.isEmpty() && !it->pending)
                entries.erase(it);
        }
    };

public:
    using Loader = std::function<QCoro::Task<V>(K)>;

    explicit CachedFamily(Loader loader) : m_state(std::make_shared<State>())
    {
        m_state->loader = std::move(loader);
    }

    // Keeps a member alive while it exists; onInvalidated runs after each
    // invalidation of the member.
    class Listener {
    public:
        Listener() = default;
        Listener(const Listener &) = delete;
        Listener &operator=(const Listener &) = delete;
        Listener(Listener &&other) noexcept { *this = std::move(other); }
        Listener &operator=(Listener &&other) noexcept
        {
            if (this != &other) {
                release();
                m_state = std::move(other.m_state);
                m_key = std::move(other.m_key);
                m_id = other.m_id;
                other.m_state.reset();
            }
            return *this;
        }
        ~Listener() { release(); }

        void release()
        {
            const std::shared_ptr<State> state = m_state.lock();
            m_state.reset();
            if (!state || !m_key)
                return;
            const auto it = state->entries.find(*m_key);
            if (it != state->entries.end())
                it->listeners.remove(m_id);
            state->dropIfUnused(*m_key);
        }

    private:
        friend class CachedFamily;
        std::weak_ptr<State> m_state;
        std::optional<K> m_key;
        int m_id = 0;
    };

    Listener listen(const K &key, std::function<void()> onInvalidated = {})
    {
        Listener l;
        l.m_state = m_state;
        l.m_key = key;
        l.m_id = ++m_state->nextListener;
        m_state->entries[key].listeners.insert(l.m_id, std::move(onInvalidated));
        return l;
    }

    QCoro::Task<V> read(K key)
    {
        const std::shared_ptr<State> state = m_state;
        Entry &entry = state->entries[key];
        if (entry.value)
            co_return *entry.value;
        std::shared_ptr<Pending> pending = entry.pending;
        if (pending) {
            co_await qCoro(&pending->signal, &FamilyLoadSignal::settled);
        } else {
            pending = std::make_shared<Pending>();
            entry.pending = pending;
            const int generation = entry.generation;
            co_await loadInto(state, key, pending);
            settle(state, key, pending, generation);
        }
        if (pending->error)
            std::rethrow_exception(pending->error);
        co_return *pending->value;
    }

    // The cached value of a member, if any.
    std::optional<V> peek(const K &key) const
    {
        const auto it = m_state->entries.constFind(key);
        return it == m_state->entries.constEnd() ? std::nullopt : it->value;
    }
    // Whether a member exists (listened to or loading).
    bool holds(const K &key) const { return m_state->entries.contains(key); }

    void invalidate(const K &key)
    {
        const auto it = m_state->entries.find(key);
        if (it == m_state->entries.end())
            return;
        it->value.reset();
        it->pending.reset();
        ++it->generation;
        notify(key);
    }

    void invalidateAll()
    {
        const QList<K> keys = m_state->entries.keys();
        for (const K &key : keys)
            invalidate(key);
    }

private:
    static QCoro::Task<> loadInto(std::shared_ptr<State> state, K key, std::shared_ptr<Pending> pending)
    {
        try {
            pending->value.emplace(co_await state->loader(key));
        } catch (...) {
            pending->error = std::current_exception();
        }
    }

    static void settle(const std::shared_ptr<State> &state, const K &key, const std::shared_ptr<Pending> &pending,
                       int generation)
    {
        const auto it = state->entries.find(key);
        if (it != state->entries.end() && it->generation == generation && it->pending == pending) {
            it->pending.reset();
            if (pending->value && !it->listeners.isEmpty())
                it->value = pending->value;
            state->dropIfUnused(key);
        }
        Q_EMIT pending->signal.settled();
    }

    void notify(const K &key)
    {
        const auto it = m_state->entries.constFind(key);
        if (it == m_state->entries.constEnd())
            return;
        const QList<std::function<void()>> callbacks = it->listeners.values();
        for (const auto &callback : callbacks)
            if (callback)
                callback();
    }

    std::shared_ptr<State> m_state;
};

} // namespace zentrix
