#pragma once
// The handlers a spawner calls when a wave starts, when one ends, or when the last one has been
// spawned. Handlers may add or remove handlers, or call back into the spawner, while they run.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class SubscriberList {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the token that removes this handler again; an empty handler is not added (0).
    int Add(Handler handler) {
        if (!handler) return 0;
        auto entry = std::make_shared<Entry>();
        entry->token = ++lastToken_;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return lastToken_;
    }

    void Remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }

    bool Empty() const { return entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Calls the handlers present at the call, in the order they were added. One added meanwhile
    // waits for the next call; one removed meanwhile is skipped.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->removed) entry->handler(args...);
        }
    }

private:
    struct Entry {
        int token = 0;
        bool removed = false;
        Handler handler;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
    int lastToken_ = 0;
};
