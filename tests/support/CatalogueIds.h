#pragma once

// The string ids an id catalogue of resources/ names, read from the header itself, so that a
// test of the string tables checks a string added there without listing it again.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test {

struct NamedId {
    std::string name;
    uint32_t id;
};

// relativeHeader below the repository, e.g. "resources/common/CommonIds.h"; in the header's
// order.
inline std::vector<NamedId> CatalogueStringIds(const std::string& relativeHeader) {
    std::ifstream in(std::filesystem::path(VELTO_TEST_DATA) / "../.." / relativeHeader);
    const std::string declaration = "inline constexpr uint32_t kStr";
    std::vector<NamedId> found;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(declaration, 0) != 0) {
            continue;
        }
        // inline constexpr uint32_t kStrName = 1234;
        std::istringstream words(line.substr(declaration.size() - 4));
        std::string name;
        std::string equals;
        uint32_t id = 0;
        words >> name >> equals >> id;
        EXPECT_EQ(equals, "=") << line;
        found.push_back({name, id});
    }
    return found;
}

}  // namespace test
