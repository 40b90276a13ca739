// One write transaction over several calls: all or nothing, invisible to the other program
// until committed, and the other program's writes wait for it.
#include "platform/registry/RegistryTransaction.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/registry/RegistryKey.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

const char* const kPath = "SoftWare\\Pendrax\\Velto\\MoveCount";

int32_t SetNumber(const std::string& name, uint32_t number) {
    RegistryKey key;
    int32_t status = RegistryKey::Create(RegistryRoot::currentUser, kPath, key);
    if (status != RegistryStatus::success) {
        return status;
    }
    return key.SetValue(name, RegistryType::dword, &number, sizeof number);
}

// The stored number, or -1 when it cannot be read.
int64_t Number(const std::string& name) {
    RegistryKey key;
    uint32_t number = 0;
    uint32_t size = sizeof number;
    if (RegistryKey::Open(RegistryRoot::currentUser, kPath, key) != RegistryStatus::success ||
        key.QueryValue(name, nullptr, &number, &size) != RegistryStatus::success) {
        return -1;
    }
    return number;
}

// Runs body in a child process (as the other program would) and returns its exit code.
template <typename Body>
int InOtherProcess(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST(RegistryTransactionTest, WritesReachTheStoreTogetherAtCommit) {
    test::ScopedRegistryDatabase database;
    ASSERT_EQ(SetNumber("Count1_km", 1), RegistryStatus::success);
    RegistryTransaction transaction;
    ASSERT_TRUE(transaction.IsOpen());
    ASSERT_EQ(SetNumber("Count1_km", 2), RegistryStatus::success);
    ASSERT_EQ(SetNumber("Count2_km", 3), RegistryStatus::success);
    // Inside, this program sees its own writes; the other program sees none of them yet.
    EXPECT_EQ(Number("Count1_km"), 2);
    EXPECT_EQ(InOtherProcess(
                  [] { return Number("Count1_km") == 1 && Number("Count2_km") == -1 ? 0 : 1; }),
              0);
    EXPECT_EQ(transaction.Commit(), RegistryStatus::success);
    EXPECT_FALSE(transaction.IsOpen());
    EXPECT_EQ(
        InOtherProcess([] { return Number("Count1_km") == 2 && Number("Count2_km") == 3 ? 0 : 1; }),
        0);
}

TEST(RegistryTransactionTest, WithoutCommitNothingIsWritten) {
    test::ScopedRegistryDatabase database;
    {
        RegistryTransaction transaction;
        ASSERT_EQ(SetNumber("Pen1", 7), RegistryStatus::success);
    }
    EXPECT_EQ(Number("Pen1"), -1);
}

TEST(RegistryTransactionTest, AFailingCallInsideChangesNothingButKeepsTheOthers) {
    test::ScopedRegistryDatabase database;
    RegistryTransaction transaction;
    ASSERT_EQ(SetNumber("Pen1", 7), RegistryStatus::success);
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, kPath, key), RegistryStatus::success);
    EXPECT_EQ(key.SetValue("Pen2", RegistryType::dword, nullptr, 4),
              RegistryStatus::invalidParameter);
    // A key with a subkey is not deleted, and the failed delete takes nothing else with it.
    EXPECT_EQ(RegistryKey::Delete(RegistryRoot::currentUser, "SoftWare\\Pendrax\\Velto"),
              RegistryStatus::accessDenied);
    EXPECT_EQ(transaction.Commit(), RegistryStatus::success);
    EXPECT_EQ(Number("Pen1"), 7);
}

TEST(RegistryTransactionTest, OnlyOneAtATime) {
    test::ScopedRegistryDatabase database;
    RegistryTransaction outer;
    ASSERT_TRUE(outer.IsOpen());
    RegistryTransaction inner;
    EXPECT_FALSE(inner.IsOpen());
    EXPECT_EQ(inner.BeginStatus(), RegistryStatus::accessDenied);
    EXPECT_EQ(inner.Commit(), RegistryStatus::accessDenied);
    EXPECT_EQ(SetNumber("Pen3", 3), RegistryStatus::success);
    EXPECT_EQ(outer.Commit(), RegistryStatus::success);
    EXPECT_EQ(Number("Pen3"), 3);
}

TEST(RegistryTransactionTest, TheOtherProgramsWriteWaitsForTheCommit) {
    test::ScopedRegistryDatabase database;
    ASSERT_EQ(SetNumber("Count4_my", 100), RegistryStatus::success);
    // The other program is started before the transaction (a process forked inside one would
    // inherit its locks).
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(go[1]);
        char signal = 0;
        if (read(go[0], &signal, 1) != 1) {
            _exit(2);
        }
        // The production program advancing the counter meanwhile.
        _exit(SetNumber("Count4_my", 300) == RegistryStatus::success ? 0 : 1);
    }
    close(go[0]);
    RegistryTransaction transaction;
    ASSERT_EQ(SetNumber("Count4_my", 200), RegistryStatus::success);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the other write did not wait";
    EXPECT_EQ(transaction.Commit(), RegistryStatus::success);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Number("Count4_my"), 300);
}

}  // namespace
