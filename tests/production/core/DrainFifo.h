#pragma once

// Everything a receive queue holds now, oldest first.
#include <string>

#include "production/core/GFifo.h"

namespace test {

inline std::string drain(GFifo& fifo) {
    std::string bytes;
    char byte = 0;
    while (fifo.Get(byte)) {
        bytes += byte;
    }
    return bytes;
}

}  // namespace test
