#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/files/DescriptorStream.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/OsError.h"

namespace fs = std::filesystem;

namespace {

// The file that must be replaced: the end of a chain of symbolic links, so that replacing it
// does not turn the link into a plain file.
fs::path resolveLinks(const fs::path& target) {
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(target, ignored))) {
        fs::path resolved = fs::weakly_canonical(target, ignored);
        if (!ignored) {
            return resolved;
        }
    }
    return target;
}

// A file that nobody may write to is read-only: it is never replaced, whoever runs the
// program (the permission check alone would let the superuser through).
bool isReadOnly(const fs::path& target) {
    struct stat existing {};
    return ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
           (existing.st_mode & 0222) == 0;
}

// The target's name as the start of its temporary file's: cut (at a character's start) so
// that the temporary name stays a legal name however long the target's is.
std::string TemporaryStem(const fs::path& target) {
    constexpr size_t kLongestStem = 128;
    std::string name = target.filename().string();
    if (name.size() > kLongestStem) {
        size_t cut = kLongestStem;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    return name;
}

// Creates a fresh temporary file beside the target and returns its descriptor and path.
FileDescriptor createTemporary(const fs::path& target, fs::path& temporary,
                               std::error_code& error) {
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    static std::atomic<uint32_t> counter{0};
    const std::string stem = TemporaryStem(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / ("." + stem + ".tmp" + std::to_string(getpid()) + "." +
                              std::to_string(counter++));
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.IsOpen()) {
            return file;
        }
        if (errno != EEXIST) {
            error = LastOsError();
            return file;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

// The new file takes over the permission bits of the one it replaces.
bool keepPermissions(const FileDescriptor& file, const fs::path& target, std::error_code& error) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        return true;  // nothing to replace yet
    }
    if (::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
        error = LastOsError();
        return false;
    }
    return true;
}

void syncFolder(const fs::path& target) {
    fs::path folder = target.parent_path();
    FileDescriptor file(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (file.IsOpen()) {
        ::fsync(file.Get());  // best effort: the rename itself is already done
    }
}

// One replacement under way: the temporary file beside the target, removed again unless
// it was renamed over the target.
class Replacement {
public:
    explicit Replacement(const fs::path& target, bool replacing = true)
        : destination_(replacing ? resolveLinks(target) : target), replacing_(replacing) {}
    ~Replacement() {
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
        }
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool Begin(std::error_code& error) {
        if (replacing_ && isReadOnly(destination_)) {
            error = std::make_error_code(std::errc::permission_denied);
            return false;
        }
        file_ = createTemporary(destination_, temporary_, error);
        if (!file_.IsOpen()) {
            temporary_.clear();
            return false;
        }
        return true;
    }

    const FileDescriptor& File() const { return file_; }

    // Everything written: to the disk, then over the target.
    bool Commit(std::error_code& error) {
        if (!keepPermissions(file_, destination_, error) || !Finish(error)) {
            return false;
        }
        if (::rename(temporary_.c_str(), destination_.c_str()) != 0) {
            error = LastOsError();
            return false;
        }
        temporary_.clear();
        syncFolder(destination_);
        return true;
    }

    // Everything written: to the disk, then under the first free name of names (which lie in
    // the target's folder), never over a file. The name taken; empty with error otherwise.
    fs::path CommitAsNew(const std::vector<fs::path>& names, std::error_code& error) {
        if (!Finish(error)) {
            return {};
        }
        for (const fs::path& name : names) {
            if (ClaimName(temporary_, name, error)) {
                ::unlink(temporary_.c_str());  // still there when the name was taken by a link
                temporary_.clear();
                syncFolder(name);
                return name;
            }
            if (error != std::errc::file_exists) {
                return {};
            }
        }
        error = std::make_error_code(std::errc::file_exists);
        return {};
    }

private:
    // The content on the disk and the descriptor closed.
    bool Finish(std::error_code& error) {
        if (::fsync(file_.Get()) != 0) {
            error = LastOsError();
            return false;
        }
        return file_.Close(error);
    }

    // Gives the finished file the name unless something holds it already (file_exists then),
    // in one step: a rename that never replaces, or where the file system cannot do that, a
    // second link, which fails on an existing name just as well.
    static bool ClaimName(const fs::path& temporary, const fs::path& name, std::error_code& error) {
        error.clear();
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) ==
            0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            error = LastOsError();
            return false;
        }
        if (::link(temporary.c_str(), name.c_str()) != 0) {
            error = LastOsError();
            return false;
        }
        return true;
    }

    fs::path destination_;
    bool replacing_;
    fs::path temporary_;
    FileDescriptor file_;
};

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::error_code& error) {
    return WriteFileAtomically(
        target,
        [bytes](std::ostream& out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return true;
        },
        error);
}

namespace {

// Runs the writer onto the replacement's temporary file; false with error when it gave up or
// the stream failed.
bool WriteContent(Replacement& replacement, const std::function<bool(std::ostream&)>& writer,
                  std::error_code& error) {
    DescriptorOutputBuffer buffer(replacement.File());
    std::ostream out(&buffer);
    bool finished = false;
    try {
        finished = writer(out);
    } catch (...) {
        error = buffer.Error();
        throw;
    }
    if (!finished) {
        error = std::make_error_code(std::errc::operation_canceled);
        return false;
    }
    if (!out.flush() || buffer.Error()) {
        error = buffer.Error() ? buffer.Error() : std::make_error_code(std::errc::io_error);
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, const std::function<bool(std::ostream&)>& writer,
                         std::error_code& error) {
    error.clear();
    Replacement replacement(target);
    if (!replacement.Begin(error)) {
        return false;
    }
    return WriteContent(replacement, writer, error) && replacement.Commit(error);
}

fs::path WriteNewFileAtomically(const std::vector<fs::path>& names,
                                const std::function<bool(std::ostream&)>& writer,
                                std::error_code& error) {
    error.clear();
    if (names.empty()) {
        error = std::make_error_code(std::errc::file_exists);
        return {};
    }
    // A new file: a link under the first name is not followed, and the name is never taken
    // from what stands there.
    Replacement replacement(names.front(), false);
    if (!replacement.Begin(error) || !WriteContent(replacement, writer, error)) {
        return {};
    }
    return replacement.CommitAsNew(names, error);
}
