/*
 * Unpacks a zip archive held in memory by letting minizip read it through a table of callbacks
 * that work on a private MemoryStream. The constructor opens the archive and runs load(), which
 * walks from file to file and appends each finished entry, so the list is complete once
 * construction ends. The unzip handle owns the stream: unzClose in the destructor deletes it
 * through closeStream.
 */
#include "ia/MemoryZipArchive.h"

#include "ia/BuiltinTables.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace OndraSDK {

// ---------------------------------------------------------------------------------------
// Memory stream

MemoryStream::MemoryStream(const uint8_t* data, uint64_t size)
{
    if (data != nullptr && size > 0)
        m_bytes.assign(data, data + size);
}

uint64_t MemoryStream::read(void* buffer, uint64_t n)
{
    // A seek may leave the position beyond the end, so it is compared before the unsigned
    // subtraction, which would otherwise wrap to a huge count. With 10 bytes and position 8, a
    // request for 5 copies 2.
    const uint64_t remaining = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const uint64_t count = std::min(n, remaining);
    if (count > 0) {
        std::memcpy(buffer, m_bytes.data() + m_position, static_cast<size_t>(count));
        m_position += count;
    }
    return count;
}

long MemoryStream::seek(uint64_t offset, int origin)
{
    // Offsets relative to the current position or the end may be negative (two's complement).
    const int64_t relative = static_cast<int64_t>(offset);
    int64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        // Refusing offsets above the int64 maximum keeps the position convertible to the signed
        // base that a later relative seek starts from.
        if (offset > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return -1;
        m_position = offset;
        return 0;
    case ZLIB_FILEFUNC_SEEK_CUR: base = static_cast<int64_t>(m_position); break;
    case ZLIB_FILEFUNC_SEEK_END: base = static_cast<int64_t>(m_bytes.size()); break;
    default: return -1;
    }
    int64_t target = 0;
    // In a 100-byte stream, -22 from the end lands on 78, while -101 is refused and leaves the
    // position as it was. A target past the end is accepted.
    if (__builtin_add_overflow(base, relative, &target) || target < 0)
        return -1;
    m_position = static_cast<uint64_t>(target);
    return 0;
}

namespace {

// The "file name" handed to the unzip open call.
struct ArchiveSource {
    const uint8_t* data;
    uint64_t size;
};

voidpf ZCALLBACK openStream(voidpf, const void* filename, int)
{
    const auto* source = static_cast<const ArchiveSource*>(filename);
    if (source == nullptr || source->data == nullptr || source->size == 0)
        return nullptr;
    // An exception must not travel through minizip's C code, so a failed copy becomes a null
    // stream and the open fails.
    try {
        return new MemoryStream(source->data, source->size);
    } catch (const std::exception&) {
        return nullptr;
    }
}

uLong ZCALLBACK readStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    return static_cast<uLong>(static_cast<MemoryStream*>(stream)->read(buffer, size));
}

uLong ZCALLBACK writeStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellStream(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->tell(); }

long ZCALLBACK seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    return static_cast<MemoryStream*>(stream)->seek(offset, origin);
}

int ZCALLBACK closeStream(voidpf, voidpf stream)
{
    // Pairs with the new in openStream.
    delete static_cast<MemoryStream*>(stream);
    return 0;
}

int ZCALLBACK errorStream(voidpf, voidpf) { return 0; }

} // namespace

// ---------------------------------------------------------------------------------------
// Archive

MemoryZipArchive::MemoryZipArchive(const uint8_t* data, uint64_t size)
{
    zlib_filefunc64_def functions;
    std::memset(&functions, 0, sizeof functions);
    functions.zopen64_file = openStream;
    functions.zread_file = readStream;
    functions.zwrite_file = writeStream;
    functions.ztell64_file = tellStream;
    functions.zseek64_file = seekStream;
    functions.zclose_file = closeStream;
    functions.zerror_file = errorStream;
    // A local is enough here: openStream copies the bytes while unzOpen2_64 is still running.
    const ArchiveSource source{data, size};
    m_handle = unzOpen2_64(&source, &functions);
    if (m_handle != nullptr) {
        try {
            // The handle stays set when load() throws, so the destructor still closes the archive.
            load();
        } catch (const std::exception&) {
            // entries read so far are kept
        }
    }
}

MemoryZipArchive::~MemoryZipArchive()
{
    if (m_handle != nullptr)
        unzClose(static_cast<unzFile>(m_handle));
}

void MemoryZipArchive::load()
{
    unzFile zip = static_cast<unzFile>(m_handle);
    char name[256];
    unz_file_info64 info;
    auto readInfo = [&] {
        // Clearing the buffer and offering one byte less than its size keeps a terminating zero
        // even when the stored name fills it.
        std::memset(name, 0, sizeof name);
        return unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK;
    };
    if (unzGoToFirstFile(zip) != UNZ_OK || !readInfo())
        return;
    for (;;) {
        // The declared size is tested before memory is reserved for it, which also keeps the cast
        // to unsigned in the read loop within range.
        if (info.uncompressed_size > kMaxEntrySize || unzOpenCurrentFile(zip) != UNZ_OK)
            return;
        ArchiveEntry entry;
        entry.name = name;
        entry.size = info.uncompressed_size;
        entry.data.reset(new (std::nothrow) uint8_t[entry.size > 0 ? entry.size : 1]);
        if (!entry.data) {
            unzCloseCurrentFile(zip);
            return;
        }
        uint64_t got = 0;
        // One call may deliver less than was asked for, so reading goes on until the declared size
        // is reached. A return of 0 or below ends it, and the shortfall then discards this entry.
        while (got < entry.size) {
            const int n = unzReadCurrentFile(zip, entry.data.get() + got, static_cast<unsigned>(entry.size - got));
            if (n <= 0)
                break;
            got += static_cast<uint64_t>(n);
        }
        if (got < entry.size) {
            unzCloseCurrentFile(zip);
            return;
        }
        m_entries.push_back(std::move(entry));
        if (unzCloseCurrentFile(zip) != UNZ_OK || unzGoToNextFile(zip) != UNZ_OK || !readInfo())
            return;
    }
}

BareBlock MemoryZipArchive::builtinFusionArchive()
{
    return BareBlock(builtin::kFusionArchive, builtin::kFusionArchiveSize);
}

} // namespace OndraSDK
