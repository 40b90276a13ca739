#pragma once

// Makes the "C" locale the calling thread's locale while the object lives, so numbers are
// written and read with a decimal point whatever locale the user's desktop has.
class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    void* previous_;  // the thread's locale before, restored at the end
};
