/*
 * Drives a DebugRecorder against a real temporary folder and judges it by the files it leaves
 * behind. Each test gets a fresh root, deleted afterwards; the recorder's own folder is a path
 * below it that the fixture does not create, so its presence shows that the recorder made it. Log
 * files are read back whole and parsed into operation names. A malformed line turns the result
 * into one marker entry, so a single vector comparison checks format and content together.
 */
#include "ia/DebugRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace OndraSDK;
namespace fs = std::filesystem;

namespace {

// The timing lines of text, each checked to be "[op] time: N ms"; their operation names.
std::vector<std::string> timingOperations(const std::string& text)
{
    std::vector<std::string> ops;
    // Checked before the loop, because getline would accept a last line without its line feed.
    if (!text.empty() && text.back() != '\n')
        return {"<no final line feed>"};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t close = line.find("] time: ");
        const std::string suffix = " ms";
        // The 8 is the length of "] time: ". The size test also keeps the length computed for
        // number from wrapping below zero.
        if (line.empty() || line[0] != '[' || close == std::string::npos || line.size() < close + 8 + suffix.size() ||
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
            return {"<bad line: " + line + ">"};
        // For "[op] time: 12 ms" close is 3 and the size 16, so two characters are taken from
        // position 11.
        const std::string number = line.substr(close + 8, line.size() - suffix.size() - close - 8);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            return {"<bad number: " + line + ">"};
        ops.push_back(line.substr(1, close - 1));
    }
    return ops;
}

class DebugRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of this run alone (another run's process may have had the same id).
        std::string pattern = (fs::temp_directory_path() /
                               (std::string("ia_debug_") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_XXXXXX"))
                                  .string();
        // mkdtemp replaces the X characters inside pattern itself, so root can only be taken from
        // it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = (root / "ImageDebugInfo").string();
    }
    void TearDown() override { fs::remove_all(root); }

    std::string read(const std::string& name)
    {
        // A file that cannot be opened reads as an empty string, which timingOperations turns into
        // an empty list.
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path root;
    std::string folder;
};

TEST_F(DebugRecorderTest, DefaultFolderName)
{
    EXPECT_STREQ(DebugRecorder::kDefaultFolder, "./ImageDebugInfo");
}

TEST_F(DebugRecorderTest, TimingLinesAreAppended)
{
    DebugRecorder recorder(folder);
    ASSERT_TRUE(fs::is_directory(folder));
    recorder.startTiming();
    recorder.logTime("funcTime.txt", "IFR_ISP_Process");
    recorder.startTiming();
    recorder.logTime("funcTime.txt", "NR_V2_1_Filter8bit");
    const std::string text = read("funcTime.txt");
    EXPECT_EQ(timingOperations(text), (std::vector<std::string>{"IFR_ISP_Process", "NR_V2_1_Filter8bit"}));
    EXPECT_EQ(text.substr(text.find('\n') - 3, 4), " ms\n");

    recorder.logTime("", "ColorBarCalc_Process"); // empty name: param.txt
    EXPECT_EQ(timingOperations(read("param.txt")), std::vector<std::string>{"ColorBarCalc_Process"});
}

TEST_F(DebugRecorderTest, DumpReplacesTheFileAndSkipsEmptyRequests)
{
    DebugRecorder recorder(folder);
    // The first block is longer than the second, so bytes left over from it would show in the
    // file.
    const std::vector<uint8_t> first(300, 0xAB), second{1, 2, 3};
    recorder.dump(first.data(), first.size(), "8bit.bin");
    recorder.dump(second.data(), second.size(), "8bit.bin");
    EXPECT_EQ(read("8bit.bin"), std::string("\x01\x02\x03", 3));

    recorder.dump(second.data(), 0, "zero.bin");
    recorder.dump(nullptr, 3, "null.bin");
    recorder.dump(second.data(), 3, "");
    EXPECT_FALSE(fs::exists(folder + "/zero.bin"));
    EXPECT_FALSE(fs::exists(folder + "/null.bin"));
    // One entry, 8bit.bin, is left: the request with an empty name created no file under any other
    // name either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DebugRecorderTest, EnableCreatesTheRecorderAndFolderOnce)
{
    std::unique_ptr<DebugRecorder> slot;
    DebugRecorder::enable(slot, folder);
    ASSERT_TRUE(slot);
    DebugRecorder* first = slot.get();
    EXPECT_TRUE(fs::is_directory(folder));
    // With the folder gone, a second creation by enable would be visible.
    fs::remove_all(folder);
    DebugRecorder::enable(slot, folder); // a second call changes nothing
    EXPECT_EQ(slot.get(), first);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DebugRecorderTest, UnwritableFolderIsSkippedSilently)
{
    fs::create_directories(root);
    std::ofstream(root / "blocker") << "x"; // a file where the folder should be
    DebugRecorder recorder((root / "blocker").string());
    recorder.logTime("t.txt", "op");
    const uint8_t b = 1;
    recorder.dump(&b, 1, "d.bin");
    EXPECT_TRUE(fs::is_regular_file(root / "blocker"));
}

TEST_F(DebugRecorderTest, ThreadsLogWholeLines)
{
    DebugRecorder recorder(folder);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&recorder, t] {
            for (int i = 0; i < 50; ++i)
                recorder.logTime("shared.txt", "op" + std::to_string(t));
        });
    // Joined before the file is read, so that all lines are written, and before recorder goes out
    // of scope.
    for (auto& th : threads)
        th.join();
    const std::string text = read("shared.txt");
    const std::vector<std::string> ops = timingOperations(text);
    // A torn line makes timingOperations return one marker entry, so mixed output fails here and
    // the text is printed.
    ASSERT_EQ(ops.size(), 200u) << text;
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "op" + std::to_string(t)), 50);
}

} // namespace
