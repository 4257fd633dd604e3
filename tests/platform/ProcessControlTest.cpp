#include "platform/ProcessControl.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::platform {
namespace {

// The data never lives in a build tree, which `rm -rf build` deletes: a set an earlier run left
// there moves along (copied) to the user's folder, whose own set is never written over.
TEST(ChooseDataFolder, KeepsDataOutOfBuildTreesAndUsesAPortableCopysOwnSet) {
    test::TempFolder root;
    const std::filesystem::path build = root.Path() / "build";
    const std::filesystem::path app = build / "dev" / "src" / "app";
    const std::filesystem::path portable = root.Path() / "portable";
    const std::filesystem::path user = root.Path() / "user";
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(portable);
    root.Write("build/CMakeCache.txt", "");
    EXPECT_TRUE(InBuildTree(app));
    EXPECT_FALSE(InBuildTree(portable));

    // An empty build tree and an empty portable folder: the user's folder, made.
    EXPECT_EQ(ChooseDataFolder(app, user, true), user);
    EXPECT_TRUE(std::filesystem::is_directory(user));
    EXPECT_EQ(ChooseDataFolder(portable, user, true), user);

    // A set beside the build tree's program goes to the user's folder that has none.
    std::filesystem::remove_all(user);
    root.Write("build/dev/src/app/players.dat", "old players");
    root.Write("build/dev/src/app/games.dat", "old games");
    root.Write("build/dev/src/app/veltrano", "a program");
    EXPECT_EQ(ChooseDataFolder(app, user, true), user);
    EXPECT_EQ(root.Read("user/players.dat"), "old players");
    EXPECT_EQ(root.Read("user/games.dat"), "old games");
    EXPECT_FALSE(std::filesystem::exists(user / "veltrano"));
    EXPECT_TRUE(std::filesystem::exists(app / "players.dat")) << "the old set stays";
    // The user's set is his from then on.
    root.Write("user/players.dat", "new players");
    EXPECT_EQ(ChooseDataFolder(app, user, true), user);
    EXPECT_EQ(root.Read("user/players.dat"), "new players");

    // A portable copy that holds its set keeps it, unless its folder cannot be written.
    root.Write("portable/players.dat", "portable players");
    EXPECT_EQ(ChooseDataFolder(portable, user, true), portable);
    EXPECT_EQ(ChooseDataFolder(portable, user, false), user);
}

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
