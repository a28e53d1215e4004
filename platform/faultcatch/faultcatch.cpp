#include "platform/faultcatch/faultcatch.h"

#include "platform/brandkit/brandkit.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FAULTCATCH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define FAULTCATCH_SANITIZED 1
#endif
#endif
#ifndef FAULTCATCH_SANITIZED
#define FAULTCATCH_SANITIZED 0
#endif

namespace Faultcatch {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr const char* kSignalNames[] = {"SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGABRT"};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// Room for the note's path prefix ("<folder>/<software name>-"); the handler appends the
// process id, the time and the suffix.
constexpr size_t kPrefixCapacity = 3840;
constexpr size_t kPathCapacity = kPrefixCapacity + 64;

// Room for the texts the note copies from prepared buffers.
constexpr size_t kVersionCapacity = 64;
constexpr size_t kFatalCapacity = 1024;

// Everything the handler reads is prepared outside it. The prefix and the fatal message are
// swapped between two buffers so that a note written while they change sees one complete
// text.
char g_prefixBuffers[2][kPrefixCapacity];
std::atomic<const char*> g_prefix{nullptr};
char g_fatalBuffers[2][kFatalCapacity];
std::atomic<const char*> g_fatal{nullptr};
int g_nextFatal = 0;
char g_version[kVersionCapacity];
std::atomic<uint32_t> g_tag{0};
std::atomic<int> g_inHandler{0};

// The alternate signal stack of one thread: its own mapping, put back to the thread's
// previous one when the thread ends or close() is called on it.
constexpr size_t kSignalStackSize = 128 * 1024;

struct ThreadSignalStack
{
    void* memory = nullptr;
    stack_t previous{};
    bool installed = false;

    bool install()
    {
        if (installed)
            return true;
        if (!memory) {
            void* mapped = ::mmap(nullptr, kSignalStackSize, PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
            if (mapped == MAP_FAILED)
                return false;
            memory = mapped;
        }
        stack_t stack{};
        stack.ss_sp = memory;
        stack.ss_size = kSignalStackSize;
        stack.ss_flags = 0;
        installed = ::sigaltstack(&stack, &previous) == 0;
        return installed;
    }

    void restore()
    {
        if (!installed)
            return;
        stack_t back = previous;
        if (back.ss_flags & SS_DISABLE) {
            back.ss_sp = nullptr;
            back.ss_size = 0;
            back.ss_flags = SS_DISABLE;
        }
        ::sigaltstack(&back, nullptr);
        installed = false;
    }

    ~ThreadSignalStack()
    {
        restore();
        if (memory && !installed)
            ::munmap(memory, kSignalStackSize);
    }
};

thread_local ThreadSignalStack t_signalStack;

// Guarded by g_mutex.
std::mutex g_mutex;
bool g_started = false;
struct sigaction g_previous[kSignalCount];
int g_keep = 0;
std::string g_folder;
int g_nextPrefix = 0;
bool g_forceStart = false;
int g_failIn = 0;
std::vector<std::string> g_log;

// Call with g_mutex held. Logs the call and tells whether the test control fails it.
bool logCall(const std::string& call)
{
    bool fail = false;
    if (g_failIn > 0 && --g_failIn == 0)
        fail = true;
    g_log.push_back(fail ? call + " failed" : call);
    return fail;
}

// Async-signal-safe helpers.
size_t appendText(char* out, size_t pos, size_t cap, const char* text)
{
    while (*text && pos + 1 < cap)
        out[pos++] = *text++;
    out[pos] = '\0';
    return pos;
}

size_t appendNumber(char* out, size_t pos, size_t cap, unsigned long long value, int base = 10)
{
    char digits[32];
    int n = 0;
    do {
        const unsigned d = static_cast<unsigned>(value % base);
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= base;
    } while (value && n < 32);
    while (n > 0 && pos + 1 < cap)
        out[pos++] = digits[--n];
    out[pos] = '\0';
    return pos;
}

void writeAll(int fd, const char* text, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
}

void writeNote(int sig, const siginfo_t* info)
{
    const char* name = "unknown";
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig)
            name = kSignalNames[i];

    const unsigned long long pid = static_cast<unsigned long long>(::getpid());
    const long long now = static_cast<long long>(::time(nullptr));

    int fd = STDERR_FILENO;
    if (const char* prefix = g_prefix.load()) {
        char path[kPathCapacity];
        size_t pos = appendText(path, 0, sizeof path, prefix);
        pos = appendNumber(path, pos, sizeof path, pid);
        pos = appendText(path, pos, sizeof path, "-");
        pos = appendNumber(path, pos, sizeof path, now > 0 ? static_cast<unsigned long long>(now) : 0);
        appendText(path, pos, sizeof path, ".crash");
        const int file = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file >= 0)
            fd = file;
    }

    char text[512];
    size_t pos = appendText(text, 0, sizeof text, "crash note\nsignal: ");
    pos = appendNumber(text, pos, sizeof text, static_cast<unsigned>(sig));
    pos = appendText(text, pos, sizeof text, " (");
    pos = appendText(text, pos, sizeof text, name);
    pos = appendText(text, pos, sizeof text, ")\naddress: 0x");
    pos = appendNumber(text, pos, sizeof text,
                       info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0, 16);
    pos = appendText(text, pos, sizeof text, "\npid: ");
    pos = appendNumber(text, pos, sizeof text, pid);
    pos = appendText(text, pos, sizeof text, "\ntime: ");
    pos = appendNumber(text, pos, sizeof text, now > 0 ? static_cast<unsigned long long>(now) : 0);
    pos = appendText(text, pos, sizeof text, "\nversion: ");
    pos = appendText(text, pos, sizeof text, g_version);
    pos = appendText(text, pos, sizeof text, "\ntag: ");
    pos = appendNumber(text, pos, sizeof text, g_tag.load());
    pos = appendText(text, pos, sizeof text, "\n");
    writeAll(fd, text, pos);
    if (const char* fatal = g_fatal.load()) {
        writeAll(fd, "fatal: ", 7);
        writeAll(fd, fatal, ::strlen(fatal));
        writeAll(fd, "\n", 1);
    }
    writeAll(fd, "backtrace:\n", 11);

    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    if (fd != STDERR_FILENO)
        ::close(fd);
}

extern "C" void faultcatchHandler(int sig, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    // A second fault (another thread, or inside the note) only ends the process.
    if (g_inHandler.exchange(1) == 0)
        writeNote(sig, info);

    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(sig, &fallback, nullptr);
    // The signal is blocked while the handler runs; it is delivered with the default action
    // as soon as the handler returns (a fault also repeats when its instruction runs again).
    ::raise(sig);
    errno = savedErrno;
}

void setPrefixLocked(const std::string& prefix)
{
    if (prefix.empty() || prefix.size() >= kPrefixCapacity) {
        g_prefix.store(nullptr);
        return;
    }
    char* buffer = g_prefixBuffers[g_nextPrefix];
    g_nextPrefix = 1 - g_nextPrefix;
    std::memcpy(buffer, prefix.c_str(), prefix.size() + 1);
    g_prefix.store(buffer);
}

} // namespace

bool start()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (logCall("start"))
        return false;
    if (FAULTCATCH_SANITIZED && !g_forceStart)
        return false;
    if (g_started)
        return true;

    // Load the unwinder now: its first use allocates, which a signal handler must not do.
    void* frames[4];
    ::backtrace(frames, 4);
    const std::string version = BrandkitSpace::Brandkit::getVersionNumber();
    std::memcpy(g_version, version.c_str(), std::min(version.size(), kVersionCapacity - 1));
    g_version[std::min(version.size(), kVersionCapacity - 1)] = '\0';
    t_signalStack.install();

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = faultcatchHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            for (int j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &g_previous[j], nullptr);
            return false;
        }
    }
    g_inHandler.store(0);
    g_started = true;
    return true;
}

bool installSignalStack()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (logCall("installSignalStack"))
            return false;
        if (FAULTCATCH_SANITIZED && !g_forceStart)
            return false;
    }
    return t_signalStack.install();
}

void setFatalMessage(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    char* buffer = g_fatalBuffers[g_nextFatal];
    g_nextFatal = 1 - g_nextFatal;
    size_t length = std::min(text.size(), kFatalCapacity - 1);
    length = std::min(length, text.find_first_of("\r\n"));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    g_fatal.store(buffer);
}

void setDumpFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (logCall("setDumpFolder " + folder) || folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return;
    g_folder = folder;
    std::string prefix = folder;
    if (prefix.back() != '/')
        prefix += '/';
    prefix += BrandkitSpace::Brandkit::getSoftName() + "-";
    setPrefixLocked(prefix);
}

void setReportTag(uint32_t tag)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (logCall("setReportTag " + std::to_string(tag)))
        return;
    g_tag.store(tag);
}

void setKeepCount(int keep)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (logCall("setKeepCount " + std::to_string(keep)))
        return;
    g_keep = keep;
    if (keep <= 0 || g_folder.empty())
        return;

    namespace fs = std::filesystem;
    struct Note
    {
        fs::file_time_type time;
        fs::path path;
    };
    std::vector<Note> notes;
    std::error_code error;
    for (fs::directory_iterator it(g_folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->path().extension() != ".crash")
            continue;
        const fs::file_time_type time = it->last_write_time(entryError);
        if (!entryError)
            notes.push_back({time, it->path()});
    }
    const size_t allowed = static_cast<size_t>(keep - 1);
    if (notes.size() <= allowed)
        return;
    std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
        return a.time != b.time ? a.time < b.time : a.path < b.path;
    });
    for (size_t i = 0; i < notes.size() - allowed; ++i)
        fs::remove(notes[i].path, error);
}

void close()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (logCall("close") || !g_started)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    // A signal stack belongs to its thread; only that thread can put its previous one back.
    t_signalStack.restore();
    g_started = false;
}

namespace TestControl {

void forceStart(bool force)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_forceStart = force;
}

void failNthCall(int n)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_failIn = n > 0 ? n : 0;
}

bool isSanitizedBuild()
{
    return FAULTCATCH_SANITIZED != 0;
}

std::vector<std::string> callLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_log;
}

void clearCallLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log.clear();
}

bool isStarted()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_started;
}

uint32_t reportTag()
{
    return g_tag.load();
}

int keepCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_keep;
}

std::string dumpFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_folder;
}

} // namespace TestControl

} // namespace Faultcatch
