#pragma once

// The one form in which the platform layer reports what the operating system refused.
//
// A call that can fail for a reason of the system takes `std::error_code& error` as its last
// parameter, as the non-throwing calls of std::filesystem do. It clears error when it
// succeeds and sets it when it fails; its return value says what came of it (false, a closed
// descriptor, a count that stops short), as its header says. Errors are errno values in the
// generic category, so callers compare them with std::errc or with the errno name.
#include <cerrno>
#include <system_error>

inline std::error_code OsError(int errnoValue) {
    return {errnoValue, std::generic_category()};
}

// The error the last failed system call left in errno.
inline std::error_code LastOsError() {
    return OsError(errno);
}
