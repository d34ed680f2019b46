// A shared setting changed for the time of a command and put back however it ends.
#pragma once

namespace kesto {

template <class T>
class ScopedChange {
public:
    ScopedChange(T& setting, T value) : setting_(setting), kept_(setting) { setting_ = value; }
    ~ScopedChange() { setting_ = kept_; }
    ScopedChange(const ScopedChange&) = delete;
    ScopedChange& operator=(const ScopedChange&) = delete;

private:
    T& setting_;
    T kept_;
};

}  // namespace kesto
