// Every program under tests/ reports through GoogleTest. Qt's own check macros (QVERIFY,
// QCOMPARE, QTRY_*, ...) only return from the function they fail in, outside a Qt test
// object nothing records the failure, and the test passes: no source file under tests/ uses
// one in its code, directly or through a #define (comments and texts may name them). Waits
// are the bool waits of tests/fixtures/posted_waits.h under ASSERT_TRUE/EXPECT_TRUE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text of a C++ source with its comments, string literals and character literals blanked
// (line breaks kept, so line numbers stay).
std::string codeOnly(const std::string& source)
{
    std::string code = source;
    size_t i = 0;
    const size_t n = source.size();
    const auto blank = [&code](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            if (code[k] != '\n')
                code[k] = ' ';
        }
    };
    while (i < n) {
        const char c = source[i];
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            const size_t end = std::min(source.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            const size_t close = source.find("*/", i + 2);
            const size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < n && source[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(source[i - 1])) || source[i - 1] == '_'))) {
            // R"delim( ... )delim"
            const size_t open = source.find('(', i + 2);
            if (open == std::string::npos)
                break;
            const std::string closing = ")" + source.substr(i + 2, open - (i + 2)) + "\"";
            const size_t close = source.find(closing, open);
            const size_t end = close == std::string::npos ? n : close + closing.size();
            blank(i, end);
            i = end;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1]))))) {
            // A literal up to its unescaped closing quote (a quote after a digit is a digit
            // separator).
            size_t k = i + 1;
            while (k < n && source[k] != c && source[k] != '\n')
                k += source[k] == '\\' ? 2 : 1;
            const size_t end = std::min(k + 1, n);
            blank(i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return code;
}

bool identifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// For every character of the code, whether it belongs to a #define directive (its lines
// joined by a backslash at their ends).
std::vector<bool> inDefinitions(const std::string& code)
{
    std::vector<bool> inside(code.size(), false);
    size_t lineStart = 0;
    bool continued = false;
    while (lineStart < code.size()) {
        size_t lineEnd = code.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = code.size();
        size_t first = lineStart;
        while (first < lineEnd && (code[first] == ' ' || code[first] == '\t'))
            ++first;
        bool definition = continued;
        if (!definition && first < lineEnd && code[first] == '#') {
            size_t word = first + 1;
            while (word < lineEnd && (code[word] == ' ' || code[word] == '\t'))
                ++word;
            definition = code.compare(word, 6, "define") == 0;
        }
        if (definition)
            std::fill(inside.begin() + long(lineStart), inside.begin() + long(lineEnd), true);
        size_t last = lineEnd;
        while (last > lineStart && (code[last - 1] == ' ' || code[last - 1] == '\t' || code[last - 1] == '\r'))
            --last;
        continued = definition && last > lineStart && code[last - 1] == '\\';
        lineStart = lineEnd + 1;
    }
    return inside;
}

// The QTest check macros used in the code (as "line: NAME"): a name followed by '(', or any
// mention in a #define, which hides the macro behind a name of its own.
std::vector<std::string> qtestChecks(const std::string& source)
{
    static const char* const names[] = {"QVERIFY",
                                        "QVERIFY2",
                                        "QCOMPARE",
                                        "QFAIL",
                                        "QSKIP",
                                        "QEXPECT_FAIL",
                                        "QVERIFY_EXCEPTION_THROWN",
                                        "QVERIFY_THROWS_EXCEPTION",
                                        "QVERIFY_THROWS_NO_EXCEPTION",
                                        "QFETCH"};
    const std::string code = codeOnly(source);
    const std::vector<bool> defined = inDefinitions(code);
    std::vector<std::string> found;
    size_t i = 0;
    int line = 1;
    while (i < code.size()) {
        if (code[i] == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (!identifierChar(code[i]) || (i > 0 && identifierChar(code[i - 1]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < code.size() && identifierChar(code[end]))
            ++end;
        const std::string word = code.substr(i, end - i);
        size_t after = end;
        while (after < code.size() && (code[after] == ' ' || code[after] == '\t' || code[after] == '\n'))
            ++after;
        const bool called = after < code.size() && code[after] == '(';
        const bool check = word.rfind("QTRY_", 0) == 0 || word.rfind("QCOMPARE_", 0) == 0 ||
                           std::find_if(std::begin(names), std::end(names),
                                        [&word](const char* name) { return word == name; }) != std::end(names);
        if (check && (called || defined[i]))
            found.push_back(std::to_string(line) + ": " + word);
        i = end;
    }
    return found;
}

TEST(QTestChecks, AreFoundInCodeOnly)
{
    // Table of sources and what the scan finds in them.
    struct Case
    {
        const char* source;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"QVERIFY" "(a);", {"1: QVERIFY"}},
        {"x;\n  QTRY_COMPARE_WITH_TIMEOUT" " (a, b, 10);", {"2: QTRY_COMPARE_WITH_TIMEOUT"}},
        {"QCOMPARE\n(a, b); QVERIFY2" "(a, \"b\");", {"1: QCOMPARE", "2: QVERIFY2"}},
        {"QTRY_VERIFY" "(ok); QSKIP" "(\"no\"); QCOMPARE_GT" "(a, b);", {"1: QTRY_VERIFY", "1: QSKIP", "1: QCOMPARE_GT"}},
        {"// QVERIFY" "(a);\n/* QCOMPARE" "(a, b);\n */ QFAIL" "(\"x\");", {"3: QFAIL"}},
        {"s = \"QVERIFY" "(a)\"; c = '\"'; QVERIFY" "(b);", {"1: QVERIFY"}},
        {"s = R\"x(QCOMPARE" "(a, b) )\" )x\"; QEXPECT_FAIL" "(\"\", \"\", Continue);", {"1: QEXPECT_FAIL"}},
        {"n = 1'000; QVERIFY" "(n);", {"1: QVERIFY"}},
        {"MYQVERIFY(a); QVERIFY_X(a); int QCOMPARE; ASSERT_TRUE(QTest::qWaitFor(f));", {}},
        {"#define CHECK QVERIFY" "\nCHECK(a);", {"1: QVERIFY"}},
        {"  #  define WAIT(c) \\\n    QTRY_VERIFY" "_WITH_TIMEOUT(c, 10)\nWAIT(a);", {"2: QTRY_VERIFY_WITH_TIMEOUT"}},
        {"#define EQUAL(a, b) \\\n  \\\n  QCOMPARE" "_EQ\nint QFAIL;", {"3: QCOMPARE_EQ"}},
        {"#undef QVERIFY" "\n#ifdef QCOMPARE" "\n#endif\n#define N 1\nint QSKIP;", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtestChecks(c.source), c.found) << c.source;
}

TEST(QTestChecks, NoTestSourceUsesOne)
{
    const std::filesystem::path root = std::filesystem::path(CALIDREX_SOURCE_DIR) / "tests";
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    int scanned = 0;
    std::string uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() ||
            (extension != ".cpp" && extension != ".h" && extension != ".hpp" && extension != ".inc"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        ASSERT_TRUE(in) << entry.path();
        std::ostringstream text;
        text << in.rdbuf();
        ++scanned;
        for (const std::string& use : qtestChecks(text.str()))
            uses += "  " + std::filesystem::relative(entry.path(), root.parent_path()).string() + ":" + use + "\n";
    }
    EXPECT_GT(scanned, 100) << "the test sources were not found under " << root;
    EXPECT_TRUE(uses.empty()) << "QTest check macros only return on failure and the GoogleTest test passes; "
                                 "wait with PostedWaits::waitFor and check with ASSERT_TRUE/EXPECT_TRUE:\n"
                              << uses;
}

} // namespace
