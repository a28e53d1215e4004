// Every test program's main() lets a test's child process run its work before the test runner
// starts (tests/fixtures/test_children.h): a main() that did not would run the program's
// tests in the child, and its parent would wait for work that never comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(TestMains, RunTheRequestedChildBeforeTheTests)
{
    const std::filesystem::path root = std::filesystem::path(CALIDREX_SOURCE_DIR) / "tests";
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    int mains = 0;
    std::string missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        ASSERT_TRUE(in) << entry.path();
        std::ostringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // (The needles are split so that this file does not match itself.)
        const size_t run = source.find("RUN_ALL_" "TESTS()");
        if (run == std::string::npos)
            continue;
        ++mains;
        const size_t child = source.find("TestChildren::" "runRequestedChild();");
        if (child == std::string::npos || child > run)
            missing += "  " + std::filesystem::relative(entry.path(), root.parent_path()).string() + "\n";
    }
    EXPECT_GT(mains, 10) << "the test programs' main() were not found under " << root;
    EXPECT_TRUE(missing.empty()) << "call TestChildren::runRequestedChild() before the tests start in:\n" << missing;
}

} // namespace
