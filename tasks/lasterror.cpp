#include "tasks/lasterror.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Quillon {

namespace {

struct LastErrorRecord {
    ErrorCode error;
    std::string message;
};

thread_local LastErrorRecord tlsRecord;

// Installed on the GUI thread while windows are built, read from every thread.
std::mutex formatterMutex;
std::shared_ptr<const ErrorFormatter> formatter;

std::shared_ptr<const ErrorFormatter> currentFormatter()
{
    std::lock_guard<std::mutex> lock(formatterMutex);
    return formatter;
}

} // namespace

int64_t packError(const ErrorCode& error)
{
    // Unsigned arithmetic: wraps modulo 2^64 exactly like module * 2^32 + code would in
    // two's complement, without shifting a negative signed value.
    const uint64_t high = static_cast<uint64_t>(static_cast<int64_t>(error.module)) << 32;
    const uint64_t low = static_cast<uint64_t>(static_cast<int64_t>(error.code));
    return static_cast<int64_t>(high + low);
}

ErrorCode unpackError(int64_t packed)
{
    const uint64_t bits = static_cast<uint64_t>(packed);
    ErrorCode error;
    error.module = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
    error.code = static_cast<int32_t>(static_cast<uint32_t>(bits & 0xFFFFFFFFu));
    return error;
}

void setLastErrorCode(const ErrorCode& error)
{
    tlsRecord.error = error;
    tlsRecord.message.clear();
}

void setLastError(int32_t module, int32_t code)
{
    setLastErrorCode(ErrorCode{module, code});
}

void setLastErrorPacked(int64_t packed)
{
    setLastErrorCode(unpackError(packed));
}

void setLastErrorMessage(const std::string& message)
{
    tlsRecord.error = ErrorCode{kModulePicture, kCodeMessage};
    tlsRecord.message = message;
}

int64_t lastError()
{
    return packError(tlsRecord.error);
}

ErrorCode lastErrorCode()
{
    return tlsRecord.error;
}

std::string lastErrorText()
{
    if (!tlsRecord.message.empty())
        return tlsRecord.message;
    if (const auto f = currentFormatter())
        return (*f)(tlsRecord.error);

    const uint32_t module = static_cast<uint32_t>(tlsRecord.error.module);
    const uint32_t code = static_cast<uint32_t>(tlsRecord.error.code);
    char text[32];
    if (module > 0xFFu || code > 0xFFFFu)
        std::snprintf(text, sizeof text, "{\"code\":\"xx-xxxx\"}");
    else
        std::snprintf(text, sizeof text, "{\"code\":\"%02x-%04x\"}", module, code);
    return text;
}

void setErrorFormatter(ErrorFormatter f)
{
    std::shared_ptr<const ErrorFormatter> installed;
    if (f)
        installed = std::make_shared<const ErrorFormatter>(std::move(f));
    std::lock_guard<std::mutex> lock(formatterMutex);
    formatter.swap(installed);
    // The replaced formatter is released after the lock, by `installed` going out of scope.
}

void setErrorTextFormatter(ErrorFormatter f)
{
    setErrorFormatter(std::move(f));
}

bool hasErrorFormatter()
{
    return currentFormatter() != nullptr;
}

} // namespace Quillon
