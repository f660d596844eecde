#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

Error WriteFailure(const fs::path& path, std::string_view step, int error) {
    return {fmt::format("cannot write {}: {} failed: {}", path.string(), step,
                        std::generic_category().message(error))};
}

std::string KindOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return "a directory";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket";
    }
    return "a device";
}

fs::path DirectoryOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Temporary files of writes to `target` are named ".<name>.<pid>.<counter>.tmp".
std::string TemporaryPrefix(const fs::path& target) {
    return fmt::format(".{}.", target.filename().string());
}

// The file the new contents go to before they replace the target. Unless
// committed, it is closed and removed when it goes out of scope, so every
// failure leaves the directory as it was.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (!committed && !path.empty()) {
            ::unlink(path.c_str());
        }
    }

    // Creates a file beside `target` under a name that neither another process
    // (the pid) nor another write of this one (the counter) can be using.
    bool Create(const fs::path& target) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate =
                DirectoryOf(target) /
                (TemporaryPrefix(target) + fmt::format("{}.{}.tmp", ::getpid(), counter++));
            descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor >= 0) {
                path = candidate;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    bool WriteAll(std::string_view contents) {
        while (!contents.empty()) {
            const ssize_t written = ::write(descriptor, contents.data(), contents.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            contents.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool SyncAndClose() {
        if (::fsync(descriptor) != 0) {
            return false;
        }
        const int closing = descriptor;
        descriptor = -1;
        return ::close(closing) == 0;
    }

    bool RenameOver(const fs::path& target) {
        if (::rename(path.c_str(), target.c_str()) != 0) {
            return false;
        }
        committed = true;
        return true;
    }

private:
    fs::path path;
    int descriptor = -1;
    bool committed = false;
};

// Makes the rename itself durable. Returns errno on failure; file systems
// that cannot sync a directory (EINVAL) have nothing more to make durable.
std::atomic<std::uint64_t> completedWrites{0};

int SyncDirectory(const fs::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int error = (::fsync(descriptor) == 0 || errno == EINVAL) ? 0 : errno;
    ::close(descriptor);
    return error;
}

} // namespace

Result<void> WriteFileAtomically(const fs::path& path, std::string_view contents) {
    TemporaryFile temporary;
    if (!temporary.Create(path)) {
        return WriteFailure(path, "creating a temporary file", errno);
    }
    if (!temporary.WriteAll(contents)) {
        return WriteFailure(path, "writing the temporary file", errno);
    }
    if (!temporary.SyncAndClose()) {
        return WriteFailure(path, "syncing the temporary file", errno);
    }
    if (!temporary.RenameOver(path)) {
        return WriteFailure(path, "renaming the temporary file over it", errno);
    }
    ++completedWrites;
    if (const int error = SyncDirectory(DirectoryOf(path)); error != 0) {
        return WriteFailure(path, "syncing its directory", error);
    }
    return {};
}

std::uint64_t CompletedFileWrites() {
    return completedWrites.load();
}

Result<std::string, ReadError> ReadWholeFile(const fs::path& path, std::uintmax_t maximumBytes) {
    const auto failure = [&path](std::string why, bool unusable) -> Result<std::string, ReadError> {
        return ReadError{fmt::format("cannot read {}: {}", path.string(), why), why, unusable};
    };
    const auto systemFailure = [&failure](int error) {
        return failure(std::generic_category().message(error), error == ELOOP);
    };
    const auto tooLarge = [&failure, maximumBytes]() {
        return failure(fmt::format("it holds more than {} bytes", maximumBytes), true);
    };
    // Looked at before opening: opening a FIFO or some devices blocks or has effects of its own.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return systemFailure(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return failure(fmt::format("it is {}", KindOf(status)), true);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maximumBytes) {
        return tooLarge();
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return systemFailure(errno);
    }
    // The name may have been swapped since it was looked at.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return failure("it stopped being a regular file while it was opened", true);
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(descriptor);
            return systemFailure(error);
        }
        contents.append(buffer, static_cast<std::size_t>(count));
        // A file that grows while it is read is cut off here rather than followed.
        if (contents.size() > maximumBytes) {
            ::close(descriptor);
            return tooLarge();
        }
    }
    ::close(descriptor);
    return contents;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    fs::directory_iterator entries(DirectoryOf(path), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".tmp")) {
            std::error_code ignored;
            fs::remove(entries->path(), ignored);
        }
    }
}

} // namespace engine
