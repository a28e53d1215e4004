// Stream wrappers and their test control.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/filestream/filestream.h"

namespace {

// Gives each test its own file path and a fresh control. The process id in the name keeps parallel
// runs of the program apart.
class FileStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        filestream::resetControl();
        path_ = ::testing::TempDir() + "/filestream_" + std::to_string(::getpid()) + ".bin";
    }
    void TearDown() override
    {
        std::remove(path_.c_str());
        filestream::resetControl();
    }
    std::string path_;
};

TEST_F(FileStream, WritesReadsAndSeeksWith64BitPositions)
{
    FILE* f = filestream::open(path_.c_str(), "wb+");
    ASSERT_NE(f, nullptr);
    const char text[] = "abcdef";
    EXPECT_EQ(filestream::write(text, 1, 6, f), 6u);
    EXPECT_EQ(filestream::flush(f), 0);
    EXPECT_EQ(filestream::tell(f), 6);
    // C requires a flush or a seek between writing and reading on one stream. Offset 2 of "abcdef"
    // then gives "cde".
    EXPECT_EQ(filestream::seek(f, 2, SEEK_SET), 0);
    char got[4] = {};
    EXPECT_EQ(filestream::read(got, 1, 3, f), 3u);
    EXPECT_EQ(std::string(got, 3), "cde");
    EXPECT_EQ(sizeof(off_t), 8u);
    EXPECT_EQ(filestream::close(f), 0);
    EXPECT_EQ(filestream::callCount(filestream::Call::Write), 1);
    // The seven calls are open, write, flush, tell, seek, read and close.
    EXPECT_EQ(filestream::callLog().size(), 7u);
}

TEST_F(FileStream, InjectedFailuresLeaveTheFileUntouched)
{
    FILE* f = filestream::open(path_.c_str(), "wb+");
    ASSERT_NE(f, nullptr);
    // Counted from this call on: the first write passes, the second fails and the third passes
    // again.
    filestream::failNthCall(filestream::Call::Write, 2);
    EXPECT_EQ(filestream::write("a", 1, 1, f), 1u);
    EXPECT_EQ(filestream::write("b", 1, 1, f), 0u);  // injected
    EXPECT_EQ(filestream::write("c", 1, 1, f), 1u);
    filestream::failNthCall(filestream::Call::Flush, 1);
    EXPECT_EQ(filestream::flush(f), EOF);
    EXPECT_EQ(filestream::flush(f), 0);
    filestream::failNthCall(filestream::Call::Seek, 1);
    EXPECT_EQ(filestream::seek(f, 0, SEEK_SET), -1);
    filestream::failNthCall(filestream::Call::Tell, 1);
    EXPECT_EQ(filestream::tell(f), -1);
    // Two bytes, "a" and "c"; the failed write of "b" did not move the position.
    EXPECT_EQ(filestream::tell(f), 2);
    EXPECT_EQ(filestream::seek(f, 0, SEEK_SET), 0);
    filestream::failNthCall(filestream::Call::Read, 1);
    char got[2] = {};
    EXPECT_EQ(filestream::read(got, 1, 2, f), 0u);
    // The failed read before it consumed nothing, so this one still starts at offset 0.
    EXPECT_EQ(filestream::read(got, 1, 2, f), 2u);
    EXPECT_EQ(std::string(got, 2), "ac");
    filestream::failNthCall(filestream::Call::Close, 1);
    EXPECT_EQ(filestream::close(f), EOF);  // closed all the same
    filestream::failNthCall(filestream::Call::Open, 1);
    EXPECT_EQ(filestream::open(path_.c_str(), "rb"), nullptr);
    FILE* again = filestream::open(path_.c_str(), "rb");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(filestream::close(again), 0);
    int failed = 0;
    for (const auto& call : filestream::callLog())
        failed += call.failed ? 1 : 0;
    // One planned failure for each of Write, Flush, Seek, Tell, Read, Close and Open.
    EXPECT_EQ(failed, 7);
}

} // namespace
