#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "host/host.hpp"

namespace memscribe {
namespace {

// Whether `descriptor` is open on the null device.
bool is_null_device(int descriptor) {
    struct stat opened {};
    struct stat null_device {};
    return ::fstat(descriptor, &opened) == 0 && ::stat("/dev/null", &null_device) == 0 &&
           opened.st_rdev == null_device.st_rdev && S_ISCHR(opened.st_mode);
}

TEST(PrepareProcess, ClosedStandardDescriptorsGoToTheNullDevice) {
    // In a child of its own, since it closes the test's standard streams.
    EXPECT_EXIT(
        {
            ::close(0);
            ::close(2);
            host::prepare_process();
            const int file = ::open("/dev/zero", O_RDONLY);
            const bool kept_apart = file > 2 && is_null_device(0) && is_null_device(2) && !is_null_device(1);
            std::_Exit(kept_apart ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace memscribe
