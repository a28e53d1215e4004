/*
 * Wraps one stdio file: opening measures the length, and later reads and seeks are bounded by that
 * measurement, not by the file's current size. Failures answer false; most leave a text in the
 * error message, and failed seeks also set the player's last error. No locking happens here, so
 * sharing threads must go through the locking handle.
 */
#include "rvplayModule/stream/zelStreamIO/fileIO/FILEHelper.h"

#include "rvplayModule/include/RVPlayerLastError.h"

#include <cerrno>
#include <cstring>

namespace OndraSDK {

namespace {

// The GNU and the XSI strerror_r differ in their result; both are handled.
[[maybe_unused]] const char* errorString(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
// The return type of strerror_r picks the overload at compile time. The GNU form may return a
// fixed string and leave the buffer unfilled, so its result is what counts.
[[maybe_unused]] const char* errorString(const char* result, const char*) { return result; }

} // namespace

std::wstring toWideString(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        uint32_t code = 0;
        size_t extra = 0;
        uint32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            // The minimum is the smallest code that needs this length; it exposes overlong forms
            // such as C0 80, which would decode to 0.
            code = lead & 0x1F, extra = 1, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F, extra = 2, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07, extra = 3, minimum = 0x10000;
        } else {
            return std::wstring();
        }
        // The remaining count includes the lead byte, so equality already means a truncated
        // sequence.
        if (size_t(end - p) <= extra)
            return std::wstring();
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return std::wstring();
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (p[k] & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::wstring();
        if (sizeof(wchar_t) == 2 && code >= 0x10000) {
            // Where wchar_t has 16 bits, 0x1F600 becomes 0xF600 here and is written as the pair
            // D83D DE00.
            code -= 0x10000;
            out.push_back(wchar_t(0xD800 + (code >> 10)));
            out.push_back(wchar_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(wchar_t(code));
        }
        p += extra + 1;
    }
    return out;
}

FILEHelper::~FILEHelper()
{
    close();
}

void FILEHelper::fail(const char* message, int error)
{
    errorMessage = message;
    if (error == 0)
        return;
    char buffer[128] = {};
    const char* text = errorString(strerror_r(error, buffer, sizeof buffer), buffer);
    if (text == nullptr || *text == '\0')
        return;
    errorMessage += ": ";
    errorMessage.append(text, strnlen(text, 99));
}

bool FILEHelper::open(const std::string& path)
{
    // Cleared first so that a failure which sets no errno does not report the text of an older
    // one.
    errno = 0;
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        fail("Failed to open file", errno);
        return false;
    }
    errno = 0;
    int64_t size = -1;
    if (fseeko(file, 0, SEEK_END) == 0)
        size = ftello(file);
    if (size < 0 || fseeko(file, 0, SEEK_SET) != 0) {
        fail("Failed to get file size", errno);
        std::fclose(file);
        file = nullptr;
        return false;
    }
    // Length and path are stored only once everything has succeeded; a failed open leaves their
    // former values.
    fileSize = size;
    filePath = path;
    return true;
}

void FILEHelper::close()
{
    if (file != nullptr)
        std::fclose(file);
    // The null pointer makes a repeated close harmless, as when the destructor follows an explicit
    // one. Path and error text are kept.
    file = nullptr;
    fileSize = 0;
}

bool FILEHelper::read(ByteBlock& buffer, int64_t count)
{
    if (file == nullptr || fileSize <= 0)
        return false;
    const int64_t position = ftello(file);
    // An unknown position counts as nothing left to read.
    const int64_t remaining = position < 0 ? 0 : fileSize - position;
    if (remaining <= 0) {
        (void)std::fgetc(file);   // sets the end-of-file indicator
        fail("Reached end of file", 0);
        return false;
    }
    // With 100 bytes in the file and the position at 90, a request for 64 reads 10. A zero or
    // negative count succeeds and leaves the caller's block empty.
    const int64_t wanted = count < 0 ? 0 : (count < remaining ? count : remaining);
    const size_t n = size_t(wanted);
    // Grows only when a larger block than ever before is asked for, without clearing what
    // the read fills; shrinking keeps the storage.
    m_scratch.resize(n);
    errno = 0;
    if (n != 0 && std::fread(m_scratch.data(), 1, n, file) != n) {
        // The buffer is untouched, but the file position may have moved.
        fail("Failed to read the requested amount", errno);
        return false;
    }
    buffer.swap(m_scratch);
    return true;
}

bool FILEHelper::seek(int64_t offset)
{
    if (file == nullptr) {
        OndraRVP::setLastError(OndraRVP::PlayerError::NoOpenFile);
        return false;
    }
    if (offset > fileSize) {
        // Seeking clears the end-of-file indicator, so a one-byte read at the end sets it again
        // and isEnd() answers true.
        if (fseeko(file, fileSize, SEEK_SET) == 0)
            (void)std::fgetc(file);
        OndraRVP::setLastError(OndraRVP::PlayerError::PositionBeyondEnd);
        return false;
    }
    errno = 0;
    if (fseeko(file, offset, SEEK_SET) != 0) {
        // Copied at once, since the calls below could change errno. A negative offset also ends
        // here, refused by fseeko.
        const int error = errno;
        OndraRVP::setLastError(error);
        fail("Failed to move to the requested position", error);
        return false;
    }
    return true;
}

int64_t FILEHelper::tell() const
{
    return file == nullptr ? -1 : int64_t(ftello(file));
}

bool FILEHelper::isEnd() const
{
    // Reading exactly up to the last byte does not set the indicator; only a read attempted beyond
    // it does.
    return file == nullptr || std::feof(file) != 0;
}

} // namespace OndraSDK
