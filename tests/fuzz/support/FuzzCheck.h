#pragma once

// A property a target checks: when it fails, the process stops as a crash does, so the
// fuzzer keeps the input and a replay fails.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "velto fuzz: property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace fuzz
