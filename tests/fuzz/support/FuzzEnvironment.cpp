/*
 * Gives the fuzz process a folder of its own and points its environment variables there, all on
 * the first request for that folder. Writing a file makes the same request, so a target that only
 * writes files is set up too. The folder's path is the shared state: empty means not set up yet,
 * and the exit handler removes whatever it names. Code that reads these variables must therefore
 * run after the first request.
 */
#include "tests/fuzz/support/FuzzEnvironment.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

std::filesystem::path& scratch() {
    // Built before makeScratch registers removeScratch; exit undoes the two in reverse order, so
    // the path still exists when the handler reads it.
    static std::filesystem::path folder;
    return folder;
}

void removeScratch() {
    // The error_code form does not throw on a failed removal; an exception leaving an exit handler
    // would end the process through std::terminate.
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

void makeScratch() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velto-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, so afterwards pattern holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("velto fuzz: no scratch folder");
        abort();
    }
    const std::filesystem::path root = pattern;
    scratch() = root;
    for (const char* sub : {"tmp", "home", "config", "data", "cache", "files"}) {
        std::filesystem::create_directories(root / sub);
    }
    setenv("VELTO_REGISTRY", (root / "registry.sqlite").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("LANG", "C", 1);
    // LC_ALL would override the LANG set above.
    unsetenv("LC_ALL");
    std::atexit(removeScratch);
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
    if (scratch().empty()) {
        makeScratch();
    }
    return scratch();
}

std::filesystem::path WriteScratchFile(const std::filesystem::path& relative,
                                       const std::string& bytes) {
    const std::filesystem::path path = ScratchFolder() / "files" / relative;
    // The stream creates no folders: a relative path with a subfolder needs that folder made by
    // the caller beforehand.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "velto fuzz: cannot write %s\n", path.c_str());
        abort();
    }
    return path;
}

}  // namespace fuzz
