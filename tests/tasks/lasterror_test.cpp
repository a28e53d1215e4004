/*
 * Checks a per-thread record of the last error and the text made from it. Setters store either a
 * code pair or a message on the calling thread, and lastErrorText() prefers a message, then a
 * formatter, then the built-in JSON form. The formatter is shared by all threads, unlike the
 * record, so a test that sets one has to remove it again. The packed 64-bit form is checked
 * against the pair in both directions.
 */
#include "tasks/lasterror.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

using namespace Quillon;

namespace {

// A new thread starts with an untouched record, whereas the main thread may still hold what an
// earlier test stored. The join makes `text` ready to read.
std::string textOnFreshThread()
{
    std::string text;
    std::thread([&text] { text = lastErrorText(); }).join();
    return text;
}

} // namespace

TEST(LastError, FreshThreadHasZeroCode)
{
    EXPECT_EQ(textOnFreshThread(), "{\"code\":\"00-0000\"}");
    std::thread([] {
        EXPECT_EQ(lastError(), 0);
        EXPECT_EQ(lastErrorCode(), (ErrorCode{0, 0}));
    }).join();
}

TEST(LastError, CodeTextIsLowerCaseHexWithoutSpaces)
{
    // 12 is 0c in hex; both parts are padded, to two and four digits, which keeps the text at 18
    // characters.
    setLastError(12, 0x3014);
    const std::string text = lastErrorText();
    EXPECT_EQ(text, "{\"code\":\"0c-3014\"}");
    EXPECT_EQ(text.size(), 18u);

    setLastError(0xAB, 0xBEEF);
    EXPECT_EQ(lastErrorText(), "{\"code\":\"ab-beef\"}");
}

TEST(LastError, OutOfRangeValuesGiveXPlaceholder)
{
    struct Case {
        int32_t module;
        int32_t code;
        const char* member;
    };
    // 255 and 65535 are the largest values that fit two and four hex digits. If either part is too
    // large, both are replaced: {256, 0} gives xx-xxxx, not xx-0000.
    const Case cases[] = {
        {255, 65535, "ff-ffff"},
        {256, 0, "xx-xxxx"},
        {0, 65536, "xx-xxxx"},
        {-1, 0, "xx-xxxx"}, // read as unsigned
        {0, -1, "xx-xxxx"},
        {INT32_MIN, INT32_MAX, "xx-xxxx"},
    };
    for (const Case& c : cases) {
        setLastError(c.module, c.code);
        EXPECT_EQ(lastErrorText(), std::string("{\"code\":\"") + c.member + "\"}")
            << c.module << "/" << c.code;
    }
}

TEST(LastError, MessageWinsUntilACodeIsSet)
{
    setLastErrorMessage("m");
    EXPECT_EQ(lastErrorText(), "m");
    // Setting a message also sets a code: 12308 is 0x3014, which shows up as 0c-3014 once the
    // message is empty.
    EXPECT_EQ(lastErrorCode(), (ErrorCode{12, 12308}));

    setLastError(6, 1);
    EXPECT_EQ(lastErrorText(), "{\"code\":\"06-0001\"}");

    setLastErrorMessage("again");
    setLastErrorCode(ErrorCode{6, 2});
    EXPECT_EQ(lastErrorText(), "{\"code\":\"06-0002\"}");

    setLastErrorMessage("and again");
    setLastErrorPacked(packError(ErrorCode{6, 3}));
    EXPECT_EQ(lastErrorText(), "{\"code\":\"06-0003\"}");

    // An empty message counts as none.
    setLastErrorMessage("");
    EXPECT_EQ(lastErrorText(), "{\"code\":\"0c-3014\"}");
}

TEST(LastError, FormatterWinsOverCodeButNotOverMessage)
{
    EXPECT_FALSE(hasErrorFormatter());
    setErrorFormatter([](const ErrorCode& e) {
        return "module " + std::to_string(e.module) + " code " + std::to_string(e.code);
    });
    EXPECT_TRUE(hasErrorFormatter());

    setLastError(6, 0xA003);
    EXPECT_EQ(lastErrorText(), "module 6 code 40963");
    setLastErrorMessage("own words");
    EXPECT_EQ(lastErrorText(), "own words");

    // Read from another thread, on that thread's own record.
    std::string other;
    std::thread([&other] {
        setLastError(1, 2);
        other = lastErrorText();
    }).join();
    EXPECT_EQ(other, "module 1 code 2");

    // Both setters fill the same slot, so this one replaces the formatter set above.
    setErrorTextFormatter([](const ErrorCode&) { return std::string("replaced"); });
    setLastError(1, 1);
    EXPECT_EQ(lastErrorText(), "replaced");

    // An empty function removes the formatter. Left in place, it would change the texts other
    // tests expect in the same process.
    setErrorFormatter({});
    EXPECT_FALSE(hasErrorFormatter());
    EXPECT_EQ(lastErrorText(), "{\"code\":\"01-0001\"}");
}

TEST(LastError, EachThreadSeesOnlyItsOwnRecord)
{
    setLastError(12, 7);
    std::thread([] {
        EXPECT_EQ(lastErrorCode(), (ErrorCode{0, 0}));
        setLastErrorMessage("worker");
    }).join();
    EXPECT_EQ(lastErrorCode(), (ErrorCode{12, 7}));
    EXPECT_EQ(lastErrorText(), "{\"code\":\"0c-0007\"}");
}

TEST(LastError, PackedFormRoundTrips)
{
    const int32_t modules[] = {0, 1, 12, -1, INT32_MAX, INT32_MIN};
    // Only codes from 0 up round-trip: {0, -1} packs to -1, which unpacks as {-1, -1}.
    const int32_t codes[] = {0, 1, 0x3014, 0x7FFFFFFF};
    for (int32_t module : modules) {
        for (int32_t code : codes) {
            setLastError(module, code);
            const int64_t packed = lastError();
            EXPECT_EQ(packed, packError(ErrorCode{module, code}));
            // Clears the record, so that the pair read below can only come from the packed value.
            setLastError(0, 0);
            setLastErrorPacked(packed);
            EXPECT_EQ(lastErrorCode(), (ErrorCode{module, code})) << module << "/" << code;
        }
    }
}

TEST(LastError, PackedFormIsModuleTimesTwoPow32PlusCode)
{
    EXPECT_EQ(packError(ErrorCode{12, 0x3014}), (int64_t{12} << 32) + 0x3014);
    EXPECT_EQ(packError(ErrorCode{-1, 0}), -(int64_t{1} << 32));
    EXPECT_EQ(packError(ErrorCode{0, -1}), -1);
    // Negative codes borrow from the module half, as module * 2^32 + code does.
    EXPECT_EQ(packError(ErrorCode{1, -1}), (int64_t{1} << 32) - 1);
    EXPECT_EQ(unpackError(-1), (ErrorCode{-1, -1}));
    EXPECT_EQ(packError(ErrorCode{INT32_MIN, 0}), INT64_MIN);
}
