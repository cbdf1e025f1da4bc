#pragma once
// The game's typed publish/subscribe bus: event records travel from their publisher to every
// listener of their type, synchronously and in subscription order. One bus per running game.

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// A handler receives its own copy of the event, so it may change it freely.
template <class E>
using EventHandler = std::function<void(E&)>;

class EventBus {
public:
    EventBus() = default;
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Adds `listener` after the current subscribers of E. A listener already subscribed for E
    // keeps its place and its first handler. The bus holds the listener weakly: once it is
    // destroyed it is never called again and counts as unsubscribed.
    template <class E>
    void Subscribe(const Object* listener, EventHandler<E> handler);

    template <class E>
    void Unsubscribe(const Object* listener);

    template <class E>
    bool IsSubscribed(const Object* listener) const;

    // Calls every subscriber of E before returning. Subscribers added during the delivery wait
    // for the next publish; those removed or destroyed during it are skipped.
    template <class E>
    void Publish(const E& event);

    // Unsubscribes everyone from every type; a delivery in progress calls no one else.
    void Clear();

private:
    struct Slot {
        virtual ~Slot() = default;
        std::weak_ptr<const void> life;
        bool active = true;

        bool Live() const { return active && !life.expired(); }
        bool Owns(const std::weak_ptr<const void>& token) const {
            // Compares lives, not addresses: a new object built where a dead one was is a
            // stranger, and a listener whose life already ended still matches its own slots.
            return !life.owner_before(token) && !token.owner_before(life);
        }
    };

    template <class E>
    struct TypedSlot final : Slot {
        EventHandler<E> handler;
    };

    struct Channel {
        // Slots are boxed so that a snapshot's pointers survive subscriptions made meanwhile;
        // they are erased only when no delivery runs (see Compact).
        std::vector<std::unique_ptr<Slot>> slots;
        bool dirty = false;
    };

    template <class E>
    static std::size_t TypeId() {
        static const std::size_t id = NextTypeId();
        return id;
    }
    static std::size_t NextTypeId();

    Channel* FindChannel(std::size_t id) const {
        return id < channels_.size() ? channels_[id].get() : nullptr;
    }
    Channel& ChannelFor(std::size_t id);

    // Removes dead slots once no delivery holds a snapshot.
    void MarkDirty(Channel& channel);
    void CompactIfIdle();

    std::vector<Slot*>& SnapshotBuffer();
    static void ReportHandlerFailure(const char* what);

    std::vector<std::unique_ptr<Channel>> channels_;  // indexed by TypeId
    // One buffer per nesting depth, reused so that steady publishing does not allocate. A deque
    // keeps outer buffers in place while a nested publish adds a deeper one.
    std::deque<std::vector<Slot*>> snapshots_;
    std::vector<std::unique_ptr<Slot>> graveyard_;
    int depth_ = 0;
    bool anyDirty_ = false;
};

template <class E>
void EventBus::Subscribe(const Object* listener, EventHandler<E> handler) {
    static_assert(std::is_same_v<E, std::remove_cvref_t<E>>, "subscribe to the plain event type");
    if (listener == nullptr) {
        Log::Error("EventBus: Subscribe without a listener is ignored");
        return;
    }
    if (!handler) {
        Log::Error("EventBus: Subscribe without a handler is ignored");
        return;
    }
    auto token = listener->LifeToken();
    // A listener whose life has ended could never be called.
    if (token.expired()) return;

    Channel& channel = ChannelFor(TypeId<E>());
    for (const auto& slot : channel.slots) {
        if (!slot->Live()) {
            MarkDirty(channel);
        } else if (slot->Owns(token)) {
            return;
        }
    }
    auto slot = std::make_unique<TypedSlot<E>>();
    slot->life = std::move(token);
    slot->handler = std::move(handler);
    channel.slots.push_back(std::move(slot));
    // Drops the slots of listeners destroyed since, so a type that is rarely published does
    // not collect them.
    CompactIfIdle();
}

template <class E>
void EventBus::Unsubscribe(const Object* listener) {
    if (listener == nullptr) return;
    Channel* channel = FindChannel(TypeId<E>());
    if (channel == nullptr) return;
    const auto token = listener->LifeToken();
    for (const auto& slot : channel->slots) {
        if (slot->active && slot->Owns(token)) {
            slot->active = false;
            MarkDirty(*channel);
        }
    }
    CompactIfIdle();
}

template <class E>
bool EventBus::IsSubscribed(const Object* listener) const {
    if (listener == nullptr) return false;
    const Channel* channel = FindChannel(TypeId<E>());
    if (channel == nullptr) return false;
    const auto token = listener->LifeToken();
    for (const auto& slot : channel->slots) {
        if (slot->Live() && slot->Owns(token)) return true;
    }
    return false;
}

template <class E>
void EventBus::Publish(const E& event) {
    Channel* channel = FindChannel(TypeId<E>());
    if (channel == nullptr || channel->slots.empty()) return;

    // The caller's event may be a shared instance that a handler overwrites by publishing again;
    // the rest of this delivery still hands out what was published.
    const E original(event);

    // Empties this depth's buffer and restores the depth on every way out, so the reused buffer
    // never keeps pointers from an earlier delivery.
    struct DepthScope {
        EventBus& bus;
        std::vector<Slot*>& buffer;
        explicit DepthScope(EventBus& b) : bus(b), buffer(b.SnapshotBuffer()) { ++bus.depth_; }
        ~DepthScope() {
            buffer.clear();
            --bus.depth_;
            bus.CompactIfIdle();
        }
    } scope(*this);
    std::vector<Slot*>& snapshot = scope.buffer;

    for (const auto& slot : channel->slots) {
        if (slot->Live()) {
            snapshot.push_back(slot.get());
        } else {
            MarkDirty(*channel);
        }
    }

    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Slot* slot = snapshot[i];
        if (!slot->Live()) continue;
        try {
            E copy(original);
            static_cast<TypedSlot<E>*>(slot)->handler(copy);
        } catch (const std::exception& error) {
            ReportHandlerFailure(error.what());
        } catch (...) {
            ReportHandlerFailure("unknown exception");
        }
    }
}

}  // namespace engine
