/*
 * Holds each block in one of two maps, in memory or spilled, with a queue beside each map that
 * gives the order of age. New data passes through makeRoom, which evicts from the front of the
 * memory queue, and then storeNewest, which appends at its back. Reading a spilled block hands its
 * bytes to the caller, leaves an empty entry in memory and deletes the file. The byte totals must
 * change together with the maps. Public methods take the recursive lock, and the private helpers
 * expect it to be held. Nothing can be spilled until setCachePath has given a folder.
 */
#include "core/cache/commonfreecache.h"

#include "platform/os/osservices.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRefreshMs = 5120;

// An absent id is no error: takeOldestId removes ids from the queue while their blocks stay in the
// map.
void eraseFirst(std::deque<int>& queue, int id)
{
    const auto found = std::find(queue.begin(), queue.end(), id);
    if (found != queue.end())
        queue.erase(found);
}

} // namespace

CommonFreeCache::CommonFreeCache(uint32_t memoryLimit, uint32_t diskBudget)
    : m_memoryLimit(memoryLimit), m_diskBudget(diskBudget)
{
}

CommonFreeCache::~CommonFreeCache()
{
    clear();
}

void CommonFreeCache::setCachePath(const QString& folder)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_path = folder;
        // File paths are built by plain concatenation, so the folder must end in a slash: "/tmp/c"
        // becomes "/tmp/c/", and block 7 goes to "/tmp/c/7.dat".
        if (!m_path.isEmpty() && !m_path.endsWith(QLatin1Char('/')))
            m_path += QLatin1Char('/');
        refreshFreeBytes();
    }
    auto start = [this] {
        // A second call changes the folder but keeps the running timer.
        if (m_timerId == 0)
            m_timerId = startTimer(kRefreshMs, Qt::VeryCoarseTimer);
    };
    // A QObject timer can be started only from the object's own thread, so a call from elsewhere
    // queues the start there.
    if (thread() == QThread::currentThread())
        start();
    else
        QMetaObject::invokeMethod(this, start, Qt::QueuedConnection);
}

QString CommonFreeCache::cachePath() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_path;
}

qint64 CommonFreeCache::freeBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_freeBytes;
}

bool CommonFreeCache::hasEnoughDiskSpace() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_freeBytes >= static_cast<qint64>(m_diskBudget);
}

void CommonFreeCache::refreshFreeBytes()
{
    if (m_path.isEmpty())
        return;
    // Creates the folder before measuring, so that later spills also find it in place.
    QDir().mkpath(m_path);
    const std::optional<quint64> available = Os::freeBytes(m_path);
    // A failed measurement counts as 0 bytes free, which makes canSpill refuse every block until a
    // later reading succeeds. The cap keeps a huge value from turning negative in the signed type.
    m_freeBytes = available ? static_cast<qint64>(std::min<quint64>(*available, INT64_MAX)) : 0;
}

void CommonFreeCache::timerEvent(QTimerEvent* event)
{
    // Timers started by other code on this object are left to the base class.
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    refreshFreeSpace();
}

void CommonFreeCache::refreshFreeSpace()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    refreshFreeBytes();
}

int CommonFreeCache::allocateId(uint64_t)
{
    // Increments first, so ids begin at 1 and 0 stays free as the failure result of insert.
    return ++m_lastId;
}

bool CommonFreeCache::fitsInMemory(uint64_t size, uint64_t limit) const
{
    // The sum is taken in 64 bits: 4,000,000,000 plus 500,000,000 would wrap in 32 bits and seem
    // to fit.
    return m_memoryBytes + size <= limit;
}

bool CommonFreeCache::canSpill(uint64_t size) const
{
    // Both conditions must hold. With a budget of 100 and 70 used, a block of 30 fits exactly and
    // one of 31 does not; the free space must be strictly larger than the block.
    return static_cast<qint64>(std::min<uint64_t>(size, INT64_MAX)) < m_freeBytes &&
           m_diskBytesUsed + size <= m_diskBudget;
}

void CommonFreeCache::makeRoom(uint64_t size, const char* caller)
{
    qWarning().noquote() << QStringLiteral("call %1++++++++").arg(QLatin1String(caller)) << "id queue:"
                         << m_memoryQueue.size() << "data size:" << size << "limit size" << m_memoryLimit;
    // Evicts from the oldest on and stops as soon as the new size fits. With a limit of 100,
    // blocks of 40 and 50 in memory and 30 wanted, 120 is too much; evicting the 40 leaves 50 + 30
    // = 80, and the loop ends.
    while (!fitsInMemory(size, m_memoryLimit) && !m_memoryQueue.empty()) {
        const int oldest = m_memoryQueue.front();
        m_memoryQueue.pop_front();
        const auto found = m_memory.find(oldest);
        if (found == m_memory.end())
            continue;
        const uint64_t blockSize = found->second.size();
        // With a budget of 1000, a block of 999 bytes is spilled and one of 1000 is dropped. A
        // budget of 0 drops every evicted block.
        if (m_diskBudget != 0 && blockSize < m_diskBudget) {
            // Older spill files are the only copy of other blocks: none is deleted to make
            // room. When this one does not fit, it stays in memory.
            if (!spillToFile(oldest, found->second))
                return;
        }
        // Reached only once the block is on disk or is to be dropped. The iterator is still valid,
        // as spillToFile leaves m_memory alone.
        m_memoryBytes -= blockSize;
        m_memory.erase(found);
    }
}

bool CommonFreeCache::spillToFile(int id, const std::vector<uint8_t>& block)
{
    const uint64_t size = block.size();
    if (size > m_diskBudget)
        return false;
    if (!canSpill(size)) {
        qWarning() << "[FAIL]" << "no room to spill cache block" << id << "of" << size << "bytes (free" << m_freeBytes
                   << "bytes, used" << m_diskBytesUsed << "of" << m_diskBudget << "); it stays in memory.";
        return false;
    }
    if (m_path.isEmpty())
        return false;
    // Unbuffered: the id and the block go to the file as they are, never through a buffer.
    QFile file(spillFilePath(id));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    // Most significant byte first, which is the default order of the QDataStream that reads it
    // back: id 258 is written as 0, 0, 1, 2.
    const uchar idBytes[4] = {uchar(uint32_t(id) >> 24), uchar(uint32_t(id) >> 16), uchar(uint32_t(id) >> 8),
                              uchar(uint32_t(id))};
    const bool written = file.write(reinterpret_cast<const char*>(idBytes), 4) == 4 &&
                         (size == 0 || file.write(reinterpret_cast<const char*>(block.data()), static_cast<qint64>(size)) ==
                                           static_cast<qint64>(size));
    file.close();
    // The write results and the error state after close are both checked. A partial file is
    // removed, and the maps and totals are still untouched at this point.
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    // Lowers the last reading at once, so that several spills between two timer ticks do not count
    // on the same free bytes.
    m_freeBytes -= static_cast<qint64>(size);
    m_diskBytesUsed += size;
    m_spilled[id] = size;
    m_spillQueue.push_back(id);
    return true;
}

bool CommonFreeCache::removeSpillFile(int id)
{
    if (m_spilled.empty())
        return false;
    const auto found = m_spilled.find(id);
    if (found == m_spilled.end())
        return true;
    // Deleted at once, under the lock: a later spill of the same id is never hit.
    deleteCacheFile(m_path, QString::number(id));
    // m_freeBytes is not raised here; the space shows up at the next measurement.
    m_diskBytesUsed -= found->second;
    m_spilled.erase(found);
    eraseFirst(m_spillQueue, id);
    return true;
}

void CommonFreeCache::storeNewest(int id, std::vector<uint8_t>& data)
{
    // Creates the entry if there is none. Callers must make sure the id is not in the memory queue
    // already, since it is appended without a check.
    std::vector<uint8_t>& slot = m_memory[id];
    // Takes the old size off before the swap and adds the new one after it, which keeps the total
    // equal to the sum of the blocks.
    m_memoryBytes -= slot.size();
    slot.swap(data);
    m_memoryBytes += slot.size();
    m_memoryQueue.push_back(id);
}

int CommonFreeCache::insert(std::vector<uint8_t>&& block)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const uint64_t size = block.size();
    // Returns before the move, so the caller still has its data when the block is refused.
    if (size > m_memoryLimit)
        return 0;
    // Room is made before the block is stored, so the new block cannot be evicted by its own
    // insertion. If a spill fails, the block is stored all the same and the total can pass the
    // limit.
    if (!fitsInMemory(size, m_memoryLimit))
        makeRoom(size, "insert");
    const int id = allocateId(size);
    std::vector<uint8_t> taken(std::move(block));
    storeNewest(id, taken);
    return id;
}

int CommonFreeCache::insertBuffer(std::shared_ptr<uint8_t[]>& buffer, uint32_t& length)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A null buffer is accepted only with length 0, which stores an empty block.
    if (length > m_memoryLimit || (!buffer && length > 0))
        return 0;
    std::vector<uint8_t> block(buffer.get(), buffer.get() + length);
    // Locks the mutex a second time on this thread, which works because it is recursive.
    const int id = insert(std::move(block));
    if (id != 0) {
        // Gives up this reference only; other owners of the array keep it.
        buffer.reset();
        length = 0;
    }
    return id;
}

bool CommonFreeCache::getResource(int id, std::vector<uint8_t>& data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return getResourceLocked(id, data);
}

bool CommonFreeCache::getResourceLocked(int id, std::vector<uint8_t>& data)
{
    const auto inMemory = m_memory.find(id);
    if (inMemory != m_memory.end()) {
        // The entry receives whatever the caller's vector held, so its size is counted again after
        // the swap.
        m_memoryBytes -= inMemory->second.size();
        inMemory->second.swap(data);
        m_memoryBytes += inMemory->second.size();
        return !data.empty();
    }
    const auto spilled = m_spilled.find(id);
    if (spilled == m_spilled.end())
        return false;
    const uint64_t size = spilled->second;
    QFile file(spillFilePath(id));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("open file failed");
        return false;
    }
    // A foreign or damaged file is refused before anything is allocated.
    const qint64 fileSize = file.size();
    QDataStream in(&file);
    qint32 storedId = 0;
    in >> storedId;
    // The file must hold this id and exactly four bytes more than the recorded size: a block of 10
    // bytes needs a file of 14.
    if (fileSize < 4 || in.status() != QDataStream::Ok || storedId != id ||
        static_cast<uint64_t>(fileSize) != size + 4) {
        qWarning() << "[FAIL]" << "spill file of cache block" << id << "does not match it (" << fileSize << "bytes, id"
                   << storedId << ")";
        return false;
    }
    if (size > m_memoryLimit) {
        removeSpillFile(id);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        qWarning() << "[FAIL]" << "spill file of cache block" << id << "cannot be read";
        return false;
    }
    file.close();
    if (!fitsInMemory(size, m_memoryLimit))
        makeRoom(size, "getResource");
    std::vector<uint8_t> empty;
    // Keeps the id known with no bytes, so that replace can fill it again. The id is in both maps
    // until the next statement, which the lock hides from other threads.
    storeNewest(id, empty);
    removeSpillFile(id);
    // Comes last, so every failure on the way from disk leaves the caller's vector as it was.
    data.swap(bytes);
    return true;
}

bool CommonFreeCache::getResourceBuffer(int id, std::shared_ptr<uint8_t[]>& buffer, uint32_t& length)
{
    std::vector<uint8_t> bytes;
    if (!getResource(id, bytes) || bytes.size() > UINT32_MAX)
        return false;
    // A vector cannot hand its storage to a shared_ptr, so the bytes are copied. The lock has been
    // released by now, and the local vector is the only source.
    std::shared_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    buffer = std::move(copy);
    length = static_cast<uint32_t>(bytes.size());
    return true;
}

bool CommonFreeCache::copyResource(int id, std::vector<uint8_t>& data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::vector<uint8_t> block;
    if (!getResourceLocked(id, block))
        return false;
    // The move out left the entry empty and replaceLocked will take the block, so the caller's
    // copy is made in between. An empty block in memory ends above with false.
    std::vector<uint8_t> copy = block;
    if (!replaceLocked(id, block))
        return false;
    data.swap(copy);
    return true;
}

bool CommonFreeCache::replace(int id, std::vector<uint8_t>& data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return replaceLocked(id, data);
}

bool CommonFreeCache::replaceLocked(int id, std::vector<uint8_t>& data)
{
    const uint64_t size = data.size();
    if (size > m_memoryLimit) {
        // Data over the limit is refused, and the block stored under the id is lost as well.
        removeLocked(id);
        return false;
    }
    if (!removeLocked(id))
        return false;
    // Runs after the removal, so the old block's bytes count as free. With a limit of 100 and 90
    // in use, replacing a block of 40 by one of 50 gives 50 + 50 = 100 and evicts nothing.
    if (!fitsInMemory(size, m_memoryLimit))
        makeRoom(size, "replace");
    storeNewest(id, data);
    std::vector<uint8_t>().swap(data);
    return true;
}

bool CommonFreeCache::remove(int id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return removeLocked(id);
}

bool CommonFreeCache::removeLocked(int id)
{
    if (id == 0)
        return false;
    const auto found = m_memory.find(id);
    if (found != m_memory.end()) {
        m_memoryBytes -= found->second.size();
        m_memory.erase(found);
        eraseFirst(m_memoryQueue, id);
        return true;
    }
    return removeSpillFile(id);
}

bool CommonFreeCache::contains(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_memory.count(id) != 0 || m_spilled.count(id) != 0;
}

bool CommonFreeCache::hasValidData(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto found = m_memory.find(id);
    if (found != m_memory.end())
        return !found->second.empty();
    if (m_spilled.count(id) == 0)
        return false;
    QFile file(spillFilePath(id));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("open file failed");
        return false;
    }
    // The first four bytes are the id, so only a longer file holds block data. The block is
    // neither loaded nor moved.
    return file.size() > 4;
}

std::vector<int> CommonFreeCache::ids() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::vector<int> result;
    for (const auto& entry : m_memory)
        result.push_back(entry.first);
    for (const auto& entry : m_spilled)
        result.push_back(entry.first);
    return result;
}

int CommonFreeCache::takeOldestId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_memoryQueue.empty())
        return 0;
    const int id = m_memoryQueue.front();
    // The block still counts in m_memoryBytes, but makeRoom walks the queue and no longer finds
    // it. The caller takes over deciding its fate.
    m_memoryQueue.pop_front();
    return id;
}

bool CommonFreeCache::dropOldestSpill()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_spillQueue.empty())
        return false;
    // The id is passed by value, which matters because removeSpillFile erases this very queue
    // element.
    return removeSpillFile(m_spillQueue.front());
}

void CommonFreeCache::clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Ids are handed out again from 1, so an id kept from before the call may later name a
    // different block.
    m_lastId = 0;
    m_diskBytesUsed = 0;
    m_memoryBytes = 0;
    m_memory.clear();
    m_spilled.clear();
    m_memoryQueue.clear();
    m_spillQueue.clear();
    // An empty path would make QDir use the current working directory, and the loop below would
    // delete its contents.
    if (m_path.isEmpty())
        return;
    const QFileInfoList entries =
        QDir(m_path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // QFile::remove fails on a folder, which is then deleted with everything in it.
        if (!QFile::remove(entry.absoluteFilePath()) && entry.isDir())
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

uint64_t CommonFreeCache::memoryBytes() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_memoryBytes;
}

uint64_t CommonFreeCache::diskBytesUsed() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_diskBytesUsed;
}

uint64_t CommonFreeCache::sumOfMemoryBlocks() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    uint64_t sum = 0;
    for (const auto& entry : m_memory)
        sum += entry.second.size();
    return sum;
}

bool CommonFreeCache::mapsAreDisjoint() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (const auto& entry : m_memory)
        if (m_spilled.count(entry.first))
            return false;
    return true;
}

QString CommonFreeCache::spillFilePath(int id) const
{
    // deleteCacheFile builds the same name by itself, so the two must change together.
    return m_path + QString::number(id) + QStringLiteral(".dat");
}

bool deleteCacheFile(const QString& folder, const QString& idText)
{
    QFile file(folder + idText + QStringLiteral(".dat"));
    // False also when there was no such file. The folder has to end in a slash.
    return file.exists() && file.remove();
}

QByteArray pixmapToBytes(const QPixmap& pixmap, const char* format)
{
    QByteArray bytes;
    // Writes straight into bytes, which grows as the pixmap is encoded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, format);
    return bytes;
}

void outputDebugText(const std::string& utf8)
{
    // The length is passed as an int, so longer text is cut at INT32_MAX bytes instead of
    // overflowing to a negative length.
    Os::debugOutput(QString::fromUtf8(utf8.c_str(), static_cast<int>(std::min<size_t>(utf8.size(), INT32_MAX))));
}
