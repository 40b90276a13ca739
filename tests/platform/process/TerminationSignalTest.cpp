// The system's request to end (SIGTERM) becomes a readable descriptor for the event loop; a
// second request ends the program as if nothing watched.
#include "platform/process/TerminationSignal.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

class TerminationSignalTest : public ::testing::Test {
protected:
    ~TerminationSignalTest() override { TerminationSignal::Uninstall(); }
};

bool ReadableWithin(int fd, int milliseconds) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, milliseconds) == 1 && (watched.revents & POLLIN) != 0;
}

TEST_F(TerminationSignalTest, TheFirstRequestIsHeardTheSecondEndsTheProgram) {
    std::error_code error;
    ASSERT_TRUE(TerminationSignal::Install(error)) << error.message();
    const int fd = TerminationSignal::Descriptor();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(TerminationSignal::Requested());
    EXPECT_FALSE(ReadableWithin(fd, 0));

    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    EXPECT_TRUE(ReadableWithin(fd, 20000));
    EXPECT_TRUE(TerminationSignal::Requested());

    // In a child of its own: the second request must end it as SIGTERM does.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TerminationSignal::Uninstall();
        std::error_code ignored;
        TerminationSignal::Install(ignored);
        ::raise(SIGTERM);
        ::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);

    TerminationSignal::Uninstall();
    EXPECT_EQ(TerminationSignal::Descriptor(), -1);
}

}  // namespace
