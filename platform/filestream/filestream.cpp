/*
 * Each wrapper first asks injectFailure about its kind, which counts and logs the call under one
 * mutex, and goes on to stdio only when the answer is no; close alone calls stdio either way. The
 * lock is released before the stdio call, so the log gives the order of entry, and its failed flag
 * marks injected failures, not real ones.
 */
#include "platform/filestream/filestream.h"

#include <mutex>

namespace filestream {

namespace {

// Must match the number of Call enumerators, whose values index the arrays below.
constexpr int kKinds = 7;

// The test control: shared by every thread that uses streams, so it is guarded.
struct Control {
    std::mutex mutex;
    // The value of seen at which a kind fails; 0 means no failure is planned.
    int failAt[kKinds] = {};
    int seen[kKinds] = {};
    std::vector<LoggedCall> log;
};

Control& control()
{
    static Control c;
    return c;
}

// Records the call; true when it is the one that must fail.
bool injectFailure(Call kind)
{
    Control& c = control();
    std::lock_guard<std::mutex> lock(c.mutex);
    const int k = static_cast<int>(kind);
    ++c.seen[k];
    const bool fail = c.failAt[k] != 0 && c.seen[k] == c.failAt[k];
    if (fail)
        c.failAt[k] = 0;
    c.log.push_back({kind, fail});
    return fail;
}

} // namespace

FILE* open(const char* path, const char* mode)
{
    if (injectFailure(Call::Open))
        return nullptr;
    return std::fopen(path, mode);
}

int seek(FILE* stream, int64_t offset, int whence)
{
    if (injectFailure(Call::Seek))
        return -1;
    return fseeko(stream, static_cast<off_t>(offset), whence);
}

int64_t tell(FILE* stream)
{
    if (injectFailure(Call::Tell))
        return -1;
    return static_cast<int64_t>(ftello(stream));
}

size_t read(void* buffer, size_t size, size_t count, FILE* stream)
{
    if (injectFailure(Call::Read))
        return 0;
    return std::fread(buffer, size, count, stream);
}

size_t write(const void* buffer, size_t size, size_t count, FILE* stream)
{
    if (injectFailure(Call::Write))
        return 0;
    return std::fwrite(buffer, size, count, stream);
}

int flush(FILE* stream)
{
    if (injectFailure(Call::Flush))
        return EOF;
    return std::fflush(stream);
}

int close(FILE* stream)
{
    const bool fail = injectFailure(Call::Close);
    const int result = std::fclose(stream);
    return fail ? EOF : result;
}

void failNthCall(Call kind, int n)
{
    Control& c = control();
    std::lock_guard<std::mutex> lock(c.mutex);
    const int k = static_cast<int>(kind);
    // The target counts from the calls already seen: with 3 seen and n = 2 it is 5. A new plan
    // replaces the kind's earlier one.
    c.failAt[k] = n > 0 ? c.seen[k] + n : 0;
}

void resetControl()
{
    Control& c = control();
    std::lock_guard<std::mutex> lock(c.mutex);
    for (int k = 0; k < kKinds; ++k) {
        c.failAt[k] = 0;
        c.seen[k] = 0;
    }
    c.log.clear();
}

std::vector<LoggedCall> callLog()
{
    Control& c = control();
    std::lock_guard<std::mutex> lock(c.mutex);
    // The copy is made before the guard unlocks, so later calls cannot change the caller's vector.
    return c.log;
}

int callCount(Call kind)
{
    Control& c = control();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.seen[static_cast<int>(kind)];
}

} // namespace filestream
