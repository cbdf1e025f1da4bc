#include "engine/events/EventBus.h"

#include <atomic>

namespace engine {

EventBus::~EventBus() {
    // Handlers' captures may call back into the bus while they are destroyed; let those calls
    // only mark, never erase from the containers being torn down.
    ++depth_;
    auto channels = std::move(channels_);
    channels_.clear();
}

std::size_t EventBus::NextTypeId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

EventBus::Channel& EventBus::ChannelFor(std::size_t id) {
    if (id >= channels_.size()) channels_.resize(id + 1);
    if (!channels_[id]) channels_[id] = std::make_unique<Channel>();
    return *channels_[id];
}

void EventBus::MarkDirty(Channel& channel) {
    channel.dirty = true;
    anyDirty_ = true;
}

void EventBus::CompactIfIdle() {
    while (depth_ == 0 && anyDirty_) {
        anyDirty_ = false;
        for (const auto& channel : channels_) {
            if (!channel || !channel->dirty) continue;
            channel->dirty = false;
            auto& slots = channel->slots;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (!slots[i]->Live()) {
                    graveyard_.push_back(std::move(slots[i]));
                } else if (kept != i) {
                    slots[kept++] = std::move(slots[i]);
                } else {
                    ++kept;
                }
            }
            slots.resize(kept);
        }
        // A dying handler's captures may unsubscribe or publish from their destructors: they
        // see a delivery in progress and only mark, and the loop picks up what they marked.
        ++depth_;
        graveyard_.clear();
        --depth_;
    }
}

std::vector<EventBus::Slot*>& EventBus::SnapshotBuffer() {
    while (snapshots_.size() <= static_cast<std::size_t>(depth_)) snapshots_.emplace_back();
    return snapshots_[static_cast<std::size_t>(depth_)];
}

void EventBus::Clear() {
    for (const auto& channel : channels_) {
        if (!channel) continue;
        for (const auto& slot : channel->slots) slot->active = false;
        if (!channel->slots.empty()) MarkDirty(*channel);
    }
    CompactIfIdle();
}

void EventBus::ReportHandlerFailure(const char* what) {
    Log::Error(std::string("EventBus: an event handler failed: ") + what);
}

}  // namespace engine
