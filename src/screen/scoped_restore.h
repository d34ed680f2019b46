// Puts a variable back to the value it had when the guard was made, however the scope is
// left: a return, or the exception that ends a key script.
#pragma once

namespace kesto {

template <class T>
class ScopedRestore {
public:
    explicit ScopedRestore(T& variable) : variable_(variable), saved_(variable) {}
    ScopedRestore(T& variable, T now) : variable_(variable), saved_(variable) { variable = now; }
    ~ScopedRestore() { variable_ = saved_; }
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;

private:
    T& variable_;
    T saved_;
};

// Runs an action when the scope is left, however it is left.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(action) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace kesto
