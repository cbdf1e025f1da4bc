#pragma once
// Names one property a tween can drive, and says how to read and write it on a target, so that
// any layer can add its own tweens (a widget's alpha, an anchored position) without touching
// the manager. Two tweens drive the same property when they name the same TweenProperty
// object: declare each one once, as a constant, and pass it by reference.
//
//   inline constexpr TweenProperty kGroupAlpha{
//       "Alpha",
//       [](Component& c) { return TweenValue(static_cast<CanvasGroup&>(c).alpha); },
//       [](Component& c, const TweenValue& v) { static_cast<CanvasGroup&>(c).alpha = v.AsFloat();
//       }, TweenProperty::Accepts<CanvasGroup>};

namespace engine {

class Component;
struct TweenValue;

class TweenProperty {
public:
    using Reader = TweenValue (*)(Component& target);
    using Writer = void (*)(Component& target, const TweenValue& value);
    using Check = bool (*)(const Component& target);

    // A property read and written on the target by plain functions; `accepts` (optional) turns
    // away targets of the wrong type when a tween is made, before anything is cast.
    constexpr TweenProperty(const char* name, Reader read, Writer write, Check accepts = nullptr)
        : name_(name), read_(read), write_(write), accepts_(accepts) {}
    // A name only: for tweens that bring their own getter and setter.
    constexpr explicit TweenProperty(const char* name) : name_(name) {}

    // Identity is the address, so copies would be different properties.
    TweenProperty(const TweenProperty&) = delete;
    TweenProperty& operator=(const TweenProperty&) = delete;

    const char* Name() const { return name_; }
    Reader Read() const { return read_; }
    Writer Write() const { return write_; }
    bool HasAccessors() const { return read_ != nullptr && write_ != nullptr; }
    bool Takes(const Component& target) const { return accepts_ == nullptr || accepts_(target); }

    // A check that the target is (or derives from) T.
    template <class T>
    static bool Accepts(const Component& target) {
        return dynamic_cast<const T*>(&target) != nullptr;
    }

private:
    const char* name_;
    Reader read_ = nullptr;
    Writer write_ = nullptr;
    Check accepts_ = nullptr;
};

}  // namespace engine
