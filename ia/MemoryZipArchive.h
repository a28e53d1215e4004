// Parameter archives held in memory: lists and extracts every file of a zip archive without
// touching the disk, through the unzip library's file-function table over a private copy of
// the archive bytes.
#pragma once

#include "rimage/ImageTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OndraSDK {

struct ArchiveEntry {
    std::string name;               // as stored in the archive, at most 255 bytes
    std::shared_ptr<uint8_t[]> data; // the file's bytes, shared with every copy
    uint64_t size = 0;
};

// The result of loading one archive. Loading never fails as such and never throws: a
// corrupt, truncated or empty archive gives fewer entries or none, and the entries read
// before the first file that could not be read completely are kept. A file that declares
// more than kMaxEntrySize bytes stops the load like a file that cannot be read.
class MemoryZipArchive {
public:
    static constexpr uint64_t kMaxEntrySize = 16ull * 1024 * 1024;

    MemoryZipArchive(const uint8_t* data, uint64_t size);
    explicit MemoryZipArchive(const BareBlock& block) : MemoryZipArchive(block.data, block.length) {}
    ~MemoryZipArchive();
    MemoryZipArchive(const MemoryZipArchive&) = delete;
    MemoryZipArchive& operator=(const MemoryZipArchive&) = delete;

    const std::vector<ArchiveEntry>& entries() const { return m_entries; }
    bool isOpen() const { return m_handle != nullptr; }

    // The archive the library carries: one deflated file, VisfuseParam.dat.
    static BareBlock builtinFusionArchive();

private:
    void load();

    void* m_handle = nullptr; // the unzip handle; owns the memory stream
    std::vector<ArchiveEntry> m_entries;
};

// The memory stream behind the file functions, exposed for checks: seek (0 on success, -1
// for an unknown origin or a negative resulting position) and read (0 past the end).
class MemoryStream {
public:
    MemoryStream(const uint8_t* data, uint64_t size);
    uint64_t read(void* buffer, uint64_t n);
    uint64_t tell() const { return m_position; }
    long seek(uint64_t offset, int origin);
    uint64_t size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};

} // namespace OndraSDK
