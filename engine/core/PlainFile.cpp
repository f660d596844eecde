/*
 * Opens a file for writing only if the name leads to a regular file with a single link, and owns
 * the resulting descriptor. Open looks at the name, removes or refuses what is not such a file,
 * opens it, then checks the descriptor itself, since the name may have changed in between. A lost
 * race starts the round again, up to four times. The descriptor passes from object to object by
 * move, with -1 marking an object that holds none.
 */
#include "engine/core/PlainFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

std::string Describe(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return "a symbolic link";
    }
    if (S_ISREG(status.st_mode)) {
        // Callers describe only what IsPlain rejected, so a regular file gets here because its
        // link count is not 1.
        return "a file with other hard links";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket";
    }
    // Open turns directories away before asking for a description, so they never reach this
    // fallback.
    return "a device node";
}

bool IsPlain(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

} // namespace

Result<PlainFile> PlainFile::Open(const std::filesystem::path& path, Mode mode, NotAFile notAFile) {
    PlainFile file;
    const auto fail = [&](const std::string& why) -> Result<PlainFile> {
        return Error{fmt::format("cannot open {}: {}", path.string(), why)};
    };
    // O_NOFOLLOW and O_NONBLOCK make the open itself harmless whatever is
    // there; truncation waits until the descriptor is known to be a plain file.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (mode == Mode::Append ? O_APPEND : 0);
    // Another process may swap the name between the look and the open; a few
    // rounds settle it, and a name that keeps changing is given up on.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // lstat reports on a link itself, where stat would report on its target. If it fails, for
        // instance because nothing is there, the open below creates the file or gives the reason.
        struct stat status {};
        bool removed = false;
        if (::lstat(path.c_str(), &status) == 0 && !IsPlain(status)) {
            if (S_ISDIR(status.st_mode)) {
                return fail("it is a directory");
            }
            if (notAFile == NotAFile::Refuse) {
                return fail(fmt::format("it is {}, not a regular file of its own, and is left as it is",
                                        Describe(status)));
            }
            // ENOENT means the entry vanished after the look, which is the outcome wanted here.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                return fail(
                    fmt::format("it is {} that cannot be removed ({})", Describe(status), Reason(errno)));
            }
            file.replaced = Describe(status);
            removed = true;
        }
        // After a removal O_EXCL demands a new file, so an entry that appeared in the meantime
        // gives EEXIST and another round instead of being opened.
        const int descriptor = ::open(path.c_str(), flags | (removed ? O_EXCL : 0), 0666);
        if (descriptor < 0) {
            // These three mean the name holds something unsuitable: a link (ELOOP), a new entry
            // after a removal (EEXIST), or a FIFO without a reader or a socket (ENXIO). The next
            // round's lstat sees it and applies notAFile.
            if (errno == ELOOP || errno == EEXIST || errno == ENXIO) {
                continue;
            }
            return fail(Reason(errno));
        }
        struct stat opened {};
        // This check counts more than the lstat one: it examines the file actually opened, which a
        // later rename cannot change.
        if (::fstat(descriptor, &opened) != 0 || !IsPlain(opened)) {
            ::close(descriptor);
            continue;
        }
        // O_NONBLOCK was needed only for the open. Clearing just that bit keeps O_APPEND in force
        // for Append.
        const int statusFlags = ::fcntl(descriptor, F_GETFL);
        if (statusFlags < 0 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0 ||
            (mode == Mode::Truncate && ::ftruncate(descriptor, 0) != 0)) {
            // Saved first because close may overwrite errno.
            const int cause = errno;
            ::close(descriptor);
            return fail(Reason(cause));
        }
        file.descriptor = descriptor;
        return file;
    }
    return fail("something else keeps replacing it");
}

// Leaving -1 in the source keeps its destructor from closing the descriptor that now belongs here.
PlainFile::PlainFile(PlainFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), replaced(std::move(other.replaced)) {}

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
    // Without this test, assigning an object to itself would close its own descriptor.
    if (this != &other) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        descriptor = std::exchange(other.descriptor, -1);
        replaced = std::move(other.replaced);
    }
    return *this;
}

PlainFile::~PlainFile() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

Result<void> PlainFile::Write(std::string_view text) {
    if (descriptor < 0) {
        return Error{"the file is not open"};
    }
    // write may take fewer bytes than offered: if 4 of 10 go out, the next pass offers the other
    // 6. On an error, the bytes already written stay in the file.
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Error{Reason(errno)};
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace engine
