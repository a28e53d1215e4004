// Byte blocks under integer identifiers within a memory limit. When the blocks in memory
// would exceed the limit, the oldest move to spill files in the cache folder within a disk
// budget and the free space of the volume, or are dropped when the cache has no budget (or
// the block is at least the budget). A cache with a budget never deletes an older spill
// file to make room: when a spill does not fit, the block stays in memory and the shortage
// is logged with "[FAIL]".
//
// Every operation is guarded by an internal lock (the main cache is filled from worker-pool
// tasks and emptied on the delayed thread); spill files are written and deleted under it.
//
// Spill file: cache folder + decimal id + ".dat": the id as a big-endian int32, then the
// block's bytes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QPixmap;

class CommonFreeCache : public QObject
{
    Q_OBJECT
public:
    CommonFreeCache(uint32_t memoryLimit, uint32_t diskBudget);
    // Clears the cache and its folder (this process's own folder).
    ~CommonFreeCache() override;

    // Points the cache at a folder, records the volume's free bytes and starts the 5,120 ms
    // very coarse timer that refreshes them (on the owner thread).
    void setCachePath(const QString& folder);
    QString cachePath() const;
    qint64 freeBytes() const;
    bool hasEnoughDiskSpace() const;
    // What the timer does: measure the volume's free bytes again.
    void refreshFreeSpace();

    // The new identifier, or 0 (the vector untouched) when the block exceeds the memory limit.
    int insert(std::vector<uint8_t>&& block);
    // Copies the buffer into a new block; on success releases the buffer and zeroes length.
    int insertBuffer(std::shared_ptr<uint8_t[]>& buffer, uint32_t& length);
    // Moves the block out into data (the entry stays, empty); true when data was delivered.
    bool getResource(int id, std::vector<uint8_t>& data);
    bool getResourceBuffer(int id, std::shared_ptr<uint8_t[]>& buffer, uint32_t& length);
    // A copy of the block, which becomes the newest.
    bool copyResource(int id, std::vector<uint8_t>& data);
    // Stores data under id as the newest block (data is left empty).
    bool replace(int id, std::vector<uint8_t>& data);
    bool remove(int id);
    bool contains(int id) const;
    bool hasValidData(int id) const;
    // Memory ids ascending, then spilled ids ascending.
    std::vector<int> ids() const;
    // Takes the oldest id off the memory queue (its block stays); 0 when empty.
    int takeOldestId();
    bool dropOldestSpill();
    // Empties the cache and every entry of its folder; ids restart at 1.
    void clear();

    // Observation for tests and the start-up check.
    uint64_t memoryBytes() const;
    uint64_t diskBytesUsed() const;
    // The memory total recomputed from the blocks (equals memoryBytes()).
    uint64_t sumOfMemoryBlocks() const;
    // True when no id is both in memory and spilled.
    bool mapsAreDisjoint() const;
    QString spillFilePath(int id) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int allocateId(uint64_t size);
    bool fitsInMemory(uint64_t size, uint64_t limit) const;
    bool canSpill(uint64_t size) const;
    void makeRoom(uint64_t size, const char* caller);
    bool spillToFile(int id, const std::vector<uint8_t>& block);
    bool removeSpillFile(int id);
    void refreshFreeBytes();
    bool removeLocked(int id);
    bool getResourceLocked(int id, std::vector<uint8_t>& data);
    bool replaceLocked(int id, std::vector<uint8_t>& data);
    void storeNewest(int id, std::vector<uint8_t>& data);

    mutable std::recursive_mutex m_mutex;
    std::map<int, std::vector<uint8_t>> m_memory;
    std::map<int, uint64_t> m_spilled;
    std::deque<int> m_memoryQueue;
    std::deque<int> m_spillQueue;
    uint64_t m_diskBytesUsed = 0;
    uint64_t m_memoryBytes = 0; // running total of the blocks in memory
    int m_lastId = 0;
    const uint32_t m_memoryLimit;
    const uint32_t m_diskBudget;
    QString m_path;
    qint64 m_freeBytes = 0;
    int m_timerId = 0;
};

// Deletes the spill file of an id's decimal text in the folder.
bool deleteCacheFile(const QString& folder, const QString& idText);
// Encodes a pixmap into bytes in a named image format ("PNG", "JPG", ...).
QByteArray pixmapToBytes(const QPixmap& pixmap, const char* format);
// UTF-8 text to the debugger output.
void outputDebugText(const std::string& utf8);
