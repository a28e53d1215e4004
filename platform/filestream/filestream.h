// Buffered file streams with 64-bit positions: thin wrappers over the C library's stdio,
// so callers still work with FILE*. Every call goes through a small test control that can
// log the calls and make the n-th call of a kind fail without touching the file, so tests
// reach every write, flush, seek and close failure of their callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace filestream {

FILE* open(const char* path, const char* mode);
int seek(FILE* stream, int64_t offset, int whence);  // 0 or -1, like fseeko
int64_t tell(FILE* stream);                          // position or -1, like ftello
size_t read(void* buffer, size_t size, size_t count, FILE* stream);
size_t write(const void* buffer, size_t size, size_t count, FILE* stream);
int flush(FILE* stream);                             // 0 or EOF
// Closes the stream. An injected failure still closes it (a stream is gone after fclose
// whatever it reports) and then reports EOF.
int close(FILE* stream);

// ---- Test control -------------------------------------------------------------------------

enum class Call { Open, Seek, Tell, Read, Write, Flush, Close };

struct LoggedCall {
    Call kind;
    bool failed;
};

// Makes the n-th call (1 = the next one) of `kind` from now fail; 0 cancels.
void failNthCall(Call kind, int n);
// Cancels every injected failure and clears the log.
void resetControl();
// Calls made since the last reset, in order.
std::vector<LoggedCall> callLog();
// Number of calls of a kind since the last reset.
int callCount(Call kind);

} // namespace filestream
