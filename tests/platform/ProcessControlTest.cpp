#include "platform/ProcessControl.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::platform {
namespace {

TEST(DataFolderLock, OneHolderPerFolder) {
    test::TempFolder folder;
    DataFolderLock first;
    std::string error;
    ASSERT_TRUE(first.Acquire(folder.Path(), error)) << error;

    // A second process cannot take it while the first holds it.
    const pid_t child = fork();
    if (child == 0) {
        DataFolderLock second;
        std::string childError;
        const bool taken = second.Acquire(folder.Path(), childError);
        _exit(!taken && childError.find("already running") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first.Release();
    DataFolderLock third;
    EXPECT_TRUE(third.Acquire(folder.Path(), error)) << error;
}

TEST(DataFolderLock, MissingFolderIsReported) {
    DataFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire("/nonexistent/veltrano-folder", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

} // namespace
} // namespace veltrano::platform
