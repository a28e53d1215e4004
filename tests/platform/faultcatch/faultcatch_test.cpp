/*
 * Checks that a crash leaves a readable note and that the process still dies from its signal.
 * Since a crash ends the program, the crashing tests are disabled children: runCrashChild() starts
 * this same program again with one of them selected, hands it the dump folder in an environment
 * variable, and the parent test examines the wait status and the note. The other tests run in this
 * process and cover pruning, folder creation, handler restoration and the call log. Faultcatch and
 * its Control hold process-wide state, so tests that force a start also close it and lift the
 * force again.
 */
#include "platform/faultcatch/faultcatch.h"

#include "platform/brandkit/brandkit.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace Control = Faultcatch::TestControl;

extern char** environ;

namespace {

// Carries the dump folder to the child and also works as its switch: without it the crashing tests
// return at once, even when disabled tests are run.
const char* const kChildFolderVariable = "CALIDREX_FAULTCATCH_CHILD_DIR";

struct TempFolder
{
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "faultcatch-XXXXXX").string();
        // mkdtemp() writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        // With an error_code, remove_all() reports a failure instead of throwing out of the
        // destructor.
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

// Collects only the files ending in .crash. A directory is listed in no fixed order, so callers
// compare counts or put the names into a set.
std::vector<fs::path> crashNotes(const fs::path& folder)
{
    std::vector<fs::path> notes;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".crash")
            notes.push_back(entry.path());
    return notes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs this test program again with only the named child test and the given dump folder;
// answers the raw wait status.
int runCrashChild(const fs::path& folder, const std::string& childTest = "FaultcatchChild.DISABLED_CrashesAfterSetUp")
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // Both variables are left out of the copy and added anew below. Otherwise the child could
        // have two entries of one name and find the old one first. 13 is the length of
        // "ASAN_OPTIONS=".
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0 && std::strncmp(*e, kChildFolderVariable, std::strlen(kChildFolderVariable)) != 0)
            env.emplace_back(*e);
    }
    // Keeps the address sanitizer from taking these signals and from setting up its own signal
    // stack, so that Faultcatch's handlers see the crash. Leak detection is off as well.
    env.emplace_back("ASAN_OPTIONS=use_sigaltstack=0:handle_segv=0:handle_abort=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0");
    env.emplace_back(std::string(kChildFolderVariable) + "=" + folder.string());
    std::vector<char*> envp;
    // The pointers go into the strings of env, so they are taken only after its last entry is
    // added; growth would move the strings and leave them dangling.
    for (auto& e : env)
        envp.push_back(e.data());
    // execve() finds the end of the environment by this null.
    envp.push_back(nullptr);

    // On Linux this link names the running program, whatever directory or path it was started
    // from.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + childTest;
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), alsoDisabled.data(), nullptr};

    // Strings and arrays are complete before the fork, so the child calls nothing but execve() and
    // _exit(). If execve() fails, the child exits with 127, which the callers notice because that
    // is not an end by signal.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execve(self.c_str(), argv, envp.data());
        ::_exit(127);
    }
    // If waitpid() failed, 0 would read as a normal exit, and the callers' WIFSIGNALED check would
    // stop the test.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The pointer and its target are volatile, so the compiler cannot see the null and drop or replace
// the write. The sanitizers are off here because their checks would report the write before it
// could fault.
__attribute__((noinline, no_sanitize("address", "undefined"))) void writeThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 42;
}

// Far out of reach: 2^30 frames of 4096 bytes would need 4 TiB of stack. Being volatile, it is
// read again at each level, so the compiler cannot treat the recursion as endless.
volatile int g_depthLimit = 1 << 30;

// Recurses until the stack runs out; each frame keeps a page of its own.
__attribute__((noinline, no_sanitize("address", "undefined"))) int overflowTheStack(int depth)
{
    volatile char page[4096];
    page[depth % sizeof page] = static_cast<char>(depth);
    if (depth >= g_depthLimit)
        return page[0];
    // Reading the page after the inner call returns keeps the frame alive; without that the call
    // could become a loop and the stack would not grow.
    return overflowTheStack(depth + 1) + page[(depth * 7) % sizeof page];
}

} // namespace

// The child half of AStackOverflowOnTheMainThreadLeavesANote: set up as the program does it,
// the reporter started on a short-lived thread and the main thread given its signal stack.
TEST(FaultcatchChild, DISABLED_OverflowsTheMainThreadsStack)
{
    const char* folder = std::getenv(kChildFolderVariable);
    if (!folder)
        return;
    Control::forceStart(true);
    // A signal stack belongs to one thread, so the one set up by start() on the other thread would
    // not serve here. After an overflow the main thread has no room left for a handler on its
    // normal stack.
    ASSERT_TRUE(Faultcatch::installSignalStack());
    bool started = false;
    // join() comes before started is read, so the value is complete and the thread is gone by the
    // time of the overflow.
    std::thread([&started] { started = Faultcatch::start(); }).join();
    ASSERT_TRUE(started);
    Faultcatch::setDumpFolder(folder);
    // The message contains a line break; the parent test looks for its first part as a line of its
    // own.
    Faultcatch::setFatalMessage("the last words\nand more");
    overflowTheStack(0);
    FAIL() << "the stack did not overflow";
}

// The child half of CrashNoteIsWrittenAndSignalEndsTheProcess; does nothing unless started
// by it.
TEST(FaultcatchChild, DISABLED_CrashesAfterSetUp)
{
    const char* folder = std::getenv(kChildFolderVariable);
    if (!folder)
        return;
    Control::forceStart(true);
    ASSERT_TRUE(Faultcatch::start());
    Faultcatch::setDumpFolder(folder);
    Faultcatch::setReportTag(39783);
    Faultcatch::setKeepCount(5);
    writeThroughNull();
    FAIL() << "the write through a null pointer did not fault";
}

TEST(Faultcatch, CrashNoteIsWrittenAndSignalEndsTheProcess)
{
    TempFolder tmp;
    const int status = runCrashChild(tmp.path);
    // The process must end by the signal and not by an exit code, so writing the note may not
    // swallow the crash.
    ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::vector<fs::path> notes = crashNotes(tmp.path);
    ASSERT_EQ(notes.size(), 1u);
    const std::string name = notes[0].filename().string();
    // rfind() from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(name.rfind("CalidrexAnalyzer-", 0), 0u) << name;

    const std::string text = readFile(notes[0]);
    EXPECT_NE(text.find("signal: 11 (SIGSEGV)"), std::string::npos) << text;
    EXPECT_NE(text.find("tag: 39783"), std::string::npos) << text;
    // The line breaks on both sides demand the whole line, so a longer version that merely begins
    // the same would not pass.
    EXPECT_NE(text.find("\nversion: " + BrandkitSpace::Brandkit::getVersionNumber() + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("fatal: "), std::string::npos) << text; // no fatal message in this process
    const size_t trace = text.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << text;
    // The search starts at the backtrace heading, so an address printed earlier in the note does
    // not count.
    EXPECT_NE(text.find("[0x", trace), std::string::npos) << "no backtrace line:\n" << text;
}

TEST(Faultcatch, AStackOverflowOnTheMainThreadLeavesANote)
{
    TempFolder tmp;
    const int status = runCrashChild(tmp.path, "FaultcatchChild.DISABLED_OverflowsTheMainThreadsStack");
    ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::vector<fs::path> notes = crashNotes(tmp.path);
    ASSERT_EQ(notes.size(), 1u);
    const std::string text = readFile(notes[0]);
    EXPECT_NE(text.find("signal: 11 (SIGSEGV)"), std::string::npos) << text;
    EXPECT_NE(text.find("\nversion: " + BrandkitSpace::Brandkit::getVersionNumber() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfatal: the last words\n"), std::string::npos) << text;
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos) << text;
}

TEST(Faultcatch, KeepCountRemovesOldestNotesLeavingRoomForOneMore)
{
    TempFolder tmp;
    // Times are set by hand, one minute apart, because files written this quickly could share a
    // time stamp. Note 0 is the oldest and note 6 the newest.
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(10);
    for (int i = 0; i < 7; ++i) {
        const fs::path note = tmp.path / ("CalidrexAnalyzer-1-" + std::to_string(i) + ".crash");
        // The temporary stream closes at the end of this statement; a later close could overwrite
        // the time set next.
        std::ofstream(note) << "old note " << i;
        fs::last_write_time(note, base + std::chrono::minutes(i));
    }
    std::ofstream(tmp.path / "keep.log") << "not a note";

    Faultcatch::setDumpFolder(tmp.path.string());
    // Seven notes with a keep count of 5 leave four, numbers 3 to 6, so that the next crash makes
    // the fifth. The file with another extension is not counted or removed.
    Faultcatch::setKeepCount(5);

    std::set<std::string> left;
    for (const fs::path& note : crashNotes(tmp.path))
        left.insert(note.filename().string());
    const std::set<std::string> newest = {"CalidrexAnalyzer-1-3.crash", "CalidrexAnalyzer-1-4.crash",
                                          "CalidrexAnalyzer-1-5.crash", "CalidrexAnalyzer-1-6.crash"};
    EXPECT_EQ(left, newest);
    EXPECT_TRUE(fs::exists(tmp.path / "keep.log"));

    Faultcatch::setKeepCount(0); // keeps everything
    EXPECT_EQ(crashNotes(tmp.path).size(), 4u);
}

TEST(Faultcatch, DumpFolderIsCreatedWithParents)
{
    TempFolder tmp;
    const fs::path folder = tmp.path / "a" / "log";
    Faultcatch::setDumpFolder(folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Control::dumpFolder(), folder.string());
}

TEST(Faultcatch, CloseRestoresThePreviousHandlers)
{
    const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    struct sigaction before[5];
    // With a null new action sigaction() only reads, so this records the handlers without touching
    // them.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(::sigaction(fatalSignals[i], nullptr, &before[i]), 0);

    Control::forceStart(true);
    ASSERT_TRUE(Faultcatch::start());
    EXPECT_TRUE(Control::isStarted());
    for (int i = 0; i < 5; ++i) {
        struct sigaction now;
        ASSERT_EQ(::sigaction(fatalSignals[i], nullptr, &now), 0);
        EXPECT_TRUE(now.sa_flags & SA_SIGINFO);
        EXPECT_TRUE(now.sa_flags & SA_ONSTACK);
        // Handler addresses are compared as plain pointers; on Linux sa_sigaction and sa_handler
        // share storage, so this also works when the earlier handler was the default one.
        EXPECT_NE(reinterpret_cast<void*>(now.sa_sigaction), reinterpret_cast<void*>(before[i].sa_sigaction));
    }
    stack_t stack;
    ASSERT_EQ(::sigaltstack(nullptr, &stack), 0);
    // Without SS_DISABLE the calling thread has an alternate stack, which SA_ONSTACK needs to have
    // any effect.
    EXPECT_FALSE(stack.ss_flags & SS_DISABLE);

    Faultcatch::close();
    Control::forceStart(false);
    EXPECT_FALSE(Control::isStarted());
    for (int i = 0; i < 5; ++i) {
        struct sigaction after;
        ASSERT_EQ(::sigaction(fatalSignals[i], nullptr, &after), 0);
        EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before[i].sa_sigaction));
        // The C library adds its restorer flag whenever a handler is set through it.
        const int restorer = 0x04000000;
        EXPECT_EQ(after.sa_flags & ~restorer, before[i].sa_flags & ~restorer);
    }
}

TEST(Faultcatch, SanitizerBuildsRefuseUnlessForced)
{
    Control::forceStart(false);
    const bool started = Faultcatch::start();
    // Without the force, start() succeeds exactly when the build has no sanitizer.
    EXPECT_EQ(started, !Control::isSanitizedBuild());
    Faultcatch::close();
}

TEST(Faultcatch, CallLogAndFailingTheNthCall)
{
    TempFolder tmp;
    Control::clearCallLog();
    Control::forceStart(true);
    // The count starts from here, so the next logged call fails; below, 2 lets setReportTag(7)
    // through and fails the one after it.
    Control::failNthCall(1);
    EXPECT_FALSE(Faultcatch::start());
    EXPECT_FALSE(Control::isStarted());
    Control::failNthCall(2);
    Faultcatch::setReportTag(7);
    Faultcatch::setReportTag(39783); // fails: the tag stays 7
    EXPECT_EQ(Control::reportTag(), 7u);
    Faultcatch::setDumpFolder((tmp.path / "d").string());
    Faultcatch::setKeepCount(5);
    Faultcatch::close();
    Control::forceStart(false);

    // Failed calls are logged too, with a suffix. forceStart() and failNthCall() leave no entry,
    // being controls and not calls under test.
    const std::vector<std::string> expected = {
        "start failed", "setReportTag 7", "setReportTag 39783 failed",
        "setDumpFolder " + (tmp.path / "d").string(), "setKeepCount 5", "close"};
    EXPECT_EQ(Control::callLog(), expected);
    EXPECT_EQ(Control::keepCount(), 5);
}
