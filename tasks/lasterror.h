// The calling thread's last error: functions that fail return false or an empty result and
// leave a module number and a code (and optionally a message) behind for the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Quillon {

// Which component failed (module) and that component's own error number (code).
struct ErrorCode {
    int32_t module = 0;
    int32_t code = 0;
};

inline bool operator==(const ErrorCode& a, const ErrorCode& b)
{
    return a.module == b.module && a.code == b.code;
}
inline bool operator!=(const ErrorCode& a, const ErrorCode& b) { return !(a == b); }

// Module of the picture and temperature-analysis calls, and of failures told by a message.
constexpr int32_t kModulePicture = 12;
// Module of the video player and the USB camera link.
constexpr int32_t kModuleVideo = 6;
// Code stored by setLastErrorMessage.
constexpr int32_t kCodeMessage = 0x3014;

using ErrorFormatter = std::function<std::string(const ErrorCode&)>;

// Each setter replaces the thread's record; all but setLastErrorMessage empty the message.
void setLastError(int32_t module, int32_t code);
void setLastErrorCode(const ErrorCode& error);
// Packed form: module in the high 32 bits, code in the low 32 bits.
void setLastErrorPacked(int64_t packed);
// Stores module 12, code 0x3014 and the message.
void setLastErrorMessage(const std::string& message);

// module * 2^32 + code, both sign-extended, in 64-bit two's complement.
int64_t lastError();
ErrorCode lastErrorCode();
// The thread's message when set; else the installed formatter's text; else {"code":"mm-cccc"}
// (lower-case hex, "xx-xxxx" when module > 255 or code > 65535 read as unsigned).
std::string lastErrorText();

// Process-wide formatter for errors without a message; an empty function removes it.
void setErrorFormatter(ErrorFormatter formatter);
void setErrorTextFormatter(ErrorFormatter formatter);
bool hasErrorFormatter();

// The packing rule on its own (no thread state involved).
int64_t packError(const ErrorCode& error);
ErrorCode unpackError(int64_t packed);

} // namespace Quillon
