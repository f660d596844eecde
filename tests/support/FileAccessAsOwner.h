#pragma once

#include <cstdint>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// For its lifetime, the calling thread is held to files' permission bits even
// when it runs as root: the capabilities that override them are taken out of
// its effective set and put back afterwards. So a file made unreadable with
// chmod is unreadable to the code under test whoever runs the suite.
class FileAccessAsOwner {
public:
    FileAccessAsOwner() {
        ::syscall(SYS_capget, &header, saved);
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        constexpr std::uint32_t overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        reduced[0].effective &= ~overrides;
        ::syscall(SYS_capset, &header, reduced);
    }
    ~FileAccessAsOwner() { ::syscall(SYS_capset, &header, saved); }
    FileAccessAsOwner(const FileAccessAsOwner&) = delete;
    FileAccessAsOwner& operator=(const FileAccessAsOwner&) = delete;

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

} // namespace testing_support
