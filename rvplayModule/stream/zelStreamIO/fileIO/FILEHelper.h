// Byte-level access to a video file: a buffered stdio stream opened for shared reading
// with 64-bit positions, its length measured at opening, and the text of the last failure.
// FILETSPtr is the self-locking handle the file input reaches it through: every call made
// through its -> is one call under the file's mutex.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace OndraSDK {

// An allocator whose new elements are left uninitialised (default-initialised): a block that
// a read fills at once is not cleared first (the player's blocks are megabytes, and every
// opened file grows a new one).
template <class T>
class UninitialisedAllocator : public std::allocator<T>
{
public:
    template <class U>
    struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Bytes read from a file; resize() leaves new bytes uninitialised.
using ByteBlock = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

// The UTF-16 form of a UTF-8 path, for callers that want it. Files are opened with the
// UTF-8 bytes as they are, so nothing depends on this conversion: invalid UTF-8 gives an
// empty string. Never throws.
std::wstring toWideString(const std::string& text);

class FILEHelper
{
public:
    FILEHelper() = default;
    FILEHelper(const FILEHelper&) = delete;
    FILEHelper& operator=(const FILEHelper&) = delete;
    virtual ~FILEHelper();

    // Opens the path for reading ("rb"; other readers and writers may open it too) and
    // measures its length. The caller closes an earlier file first.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return file != nullptr; }
    // Reads min(count, remaining) bytes from the current position; on success they replace
    // the buffer's contents. A short read leaves the buffer as it was and answers false;
    // at the end of the file the answer is false with "Reached end of file".
    bool read(ByteBlock& buffer, int64_t count);
    // Moves to an absolute offset; an offset equal to the length is accepted. Beyond the end
    // the stream is left at its end with last error 38; without a file last error 6.
    bool seek(int64_t offset);
    // Current position, -1 without a file.
    int64_t tell() const;
    // The end-of-file indicator (true without a file).
    bool isEnd() const;
    std::string errorText() const { return errorMessage; }

    FILE* file = nullptr;
    int64_t fileSize = 0;
    std::string filePath;
    // The description of the last failure: the message, then ": " and the system's text of
    // errno (at most 99 characters) when there is one.
    std::string errorMessage;

private:
    void fail(const char* message, int error);

    // Storage that the next successful read swaps into the caller's block; the caller's
    // previous storage comes back, so steady reading allocates nothing, and growing it
    // clears nothing.
    ByteBlock m_scratch;
};

class FILEHelperMutexWrapper : public FILEHelper
{
public:
    std::mutex mutex;
};

// A pointer to a T with a `mutex` member whose -> locks that mutex for one call.
template <typename T>
class WrapperPtr
{
public:
    class Guard
    {
    public:
        explicit Guard(T* target) : m_target(target), m_lock(target->mutex) {}
        T* operator->() const { return m_target; }
        T& operator*() const { return *m_target; }

    private:
        T* m_target;
        std::unique_lock<std::mutex> m_lock;
    };

    explicit WrapperPtr(T* target) : m_target(target) {}
    Guard operator->() const { return Guard(m_target); }
    // Holds the lock for a sequence of calls on the guard.
    Guard lock() const { return Guard(m_target); }

private:
    T* m_target;
};

class FILETSPtr : public FILEHelperMutexWrapper, public WrapperPtr<FILEHelperMutexWrapper>
{
public:
    FILETSPtr() : WrapperPtr<FILEHelperMutexWrapper>(this) {}
    using WrapperPtr<FILEHelperMutexWrapper>::operator->;
    using WrapperPtr<FILEHelperMutexWrapper>::lock;
};

} // namespace OndraSDK
