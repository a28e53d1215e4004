#include "platform/sqlink/sqlink.h"

#include "platform/sqlink/sqlinkfilefaults.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QThread>
#include <QVariant>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <type_traits>

namespace Sqlink {

namespace {

// ---- test control ----

struct Plan
{
    TestControl::Operation operation;
    int remaining;
    std::string sqlContains;
};

struct Control
{
    std::mutex mutex;
    bool logging = false;
    std::vector<TestControl::Call> calls;
    std::vector<Plan> plans;
    // Logging on or a plan active, kept under the lock: while it is false a call passes the
    // control without taking the lock (execMany checks every row).
    std::atomic<bool> active{false};
    void update() { active.store(logging || !plans.empty(), std::memory_order_release); }
};

Control& control()
{
    static Control instance;
    return instance;
}

// Logs the call; true when a plan makes it fail.
bool plannedFailure(TestControl::Operation operation, const std::string& sql, const Row& values = Row())
{
    Control& c = control();
    if (!c.active.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.logging)
        c.calls.push_back({operation, sql, values});
    bool fail = false;
    for (auto it = c.plans.begin(); it != c.plans.end();) {
        if (it->operation == operation && (it->sqlContains.empty() || sql.find(it->sqlContains) != std::string::npos) &&
            --it->remaining == 0) {
            fail = true;
            it = c.plans.erase(it);
        } else {
            ++it;
        }
    }
    c.update();
    return fail;
}

// ---- values ----

QVariant toVariant(const Value& value)
{
    switch (value.index()) {
    case 1:
        return QVariant(static_cast<qlonglong>(std::get<int64_t>(value)));
    case 2:
        return QVariant(std::get<double>(value));
    case 3: {
        const std::string& text = std::get<std::string>(value);
        return QVariant(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
    default:
        return QVariant(QVariant::String); // NULL
    }
}

Value fromVariant(const QVariant& variant)
{
    if (variant.isNull())
        return std::monostate();
    switch (static_cast<QMetaType::Type>(variant.type())) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return static_cast<int64_t>(variant.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return variant.toDouble();
    case QMetaType::QByteArray: {
        const QByteArray bytes = variant.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    default: {
        const QString text = variant.toString();
        // Plain ASCII, the usual case, is copied straight across; anything else is encoded.
        const QChar* chars = text.constData();
        const int length = text.size();
        std::string ascii(static_cast<size_t>(length), '\0');
        for (int i = 0; i < length; ++i) {
            const ushort c = chars[i].unicode();
            if (c >= 0x80) {
                const QByteArray utf8 = text.toUtf8();
                return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
            }
            ascii[static_cast<size_t>(i)] = static_cast<char>(c);
        }
        return ascii;
    }
    }
}

// A blank as scanf skips it (isspace of the current locale), the ASCII ones without a call.
inline bool isBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80)
        return u == ' ' || (u >= '\t' && u <= '\r');
    return std::isspace(u) != 0;
}

// A decimal digit (every locale's digits are 0-9).
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an optionally signed decimal number after blanks, as scanf's %d; false (nothing
// consumed) without digits or when the number does not fit an int.
bool readInt(const char*& p, int* out)
{
    const char* s = p;
    while (isBlank(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    if (!isDigit(*s))
        return false;
    int64_t value = 0;
    while (isDigit(*s)) {
        value = value * 10 + (*s++ - '0');
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    *out = static_cast<int>(value);
    p = s;
    return true;
}

// mktime of a local date-time whose minutes and seconds are in 0..59. mktime reads the
// time-zone file anew on each call (a file-system call each time), while the rows of a
// library come in time order and a row holds a few date-times of nearby hours: the starts of
// the last hours met are kept per thread (a few slots picked by the hour) and reused when the
// whole hour has one offset (its last second is 3599 s after its first) and TZ is unchanged;
// any other time goes to mktime itself.
int64_t localMktime(struct tm parts)
{
    struct HourStart
    {
        bool valid = false;
        int year = 0, month = 0, day = 0, hour = 0;
        int64_t seconds = 0;
    };
    struct Hours
    {
        HourStart kept[16];
        std::string zone;
        bool zoneSet = false;
    };
    thread_local Hours hours;
    const int minute = parts.tm_min, second = parts.tm_sec;
    if (minute < 0 || minute > 59 || second < 0 || second > 59)
        return static_cast<int64_t>(std::mktime(&parts));
    const char* zone = std::getenv("TZ");
    if (hours.zoneSet != (zone != nullptr) || (zone && hours.zone != zone)) {
        // Another zone: no kept hour holds.
        for (HourStart& slot : hours.kept)
            slot.valid = false;
        hours.zoneSet = zone != nullptr;
        hours.zone = zone ? zone : "";
    }
    const uint32_t key = static_cast<uint32_t>(parts.tm_year) * 8191u + static_cast<uint32_t>(parts.tm_mon) * 397u +
                         static_cast<uint32_t>(parts.tm_mday) * 31u + static_cast<uint32_t>(parts.tm_hour);
    HourStart& last = hours.kept[(key ^ (key >> 4)) % 16];
    if (last.valid && last.year == parts.tm_year && last.month == parts.tm_mon && last.day == parts.tm_mday &&
        last.hour == parts.tm_hour)
        return last.seconds + minute * 60 + second;
    struct tm first = parts;
    first.tm_min = 0;
    first.tm_sec = 0;
    struct tm end = parts;
    end.tm_min = 59;
    end.tm_sec = 59;
    const int64_t start = static_cast<int64_t>(std::mktime(&first));
    const int64_t finish = static_cast<int64_t>(std::mktime(&end));
    last.valid = start != -1 && finish != -1 && finish - start == 3599;
    last.year = parts.tm_year;
    last.month = parts.tm_mon;
    last.day = parts.tm_mday;
    last.hour = parts.tm_hour;
    last.seconds = start;
    if (!last.valid)
        return static_cast<int64_t>(std::mktime(&parts));
    return start + minute * 60 + second;
}

} // namespace

namespace {

// True when every byte is below 0x80 (eight bytes at a time).
bool isAscii(const char* text, size_t length)
{
    uint64_t bits = 0;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, 8);
        bits |= word;
    }
    for (; i < length; ++i)
        bits |= static_cast<unsigned char>(text[i]);
    return (bits & 0x8080808080808080ull) == 0;
}

// parseLocalDateTime of a NUL-terminated text.
int64_t parseDateTimeText(const char* text, bool* yearRead)
{
    int fields[6] = {0, 0, 0, 0, 0, 0};
    const char separators[6] = {0, '-', '-', ' ', ':', ':'};
    const char* p = text;
    int read = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (separators[i] == ' ') {
                while (isBlank(*p))
                    ++p;
            } else if (*p == separators[i]) {
                ++p;
            } else {
                break;
            }
        }
        if (!readInt(p, &fields[i]))
            break;
        ++read;
    }
    if (yearRead)
        *yearRead = read > 0;
    if (read == 0)
        return -1;
    const int64_t year = static_cast<int64_t>(fields[0]) - 1900;
    const int64_t month = static_cast<int64_t>(fields[1]) - 1;
    if (year < INT_MIN || year > INT_MAX || month < INT_MIN)
        return -1;
    struct tm parts = {};
    parts.tm_year = static_cast<int>(year);
    parts.tm_mon = static_cast<int>(month);
    parts.tm_mday = fields[2];
    parts.tm_hour = fields[3];
    parts.tm_min = fields[4];
    parts.tm_sec = fields[5];
    parts.tm_isdst = -1;
    return localMktime(parts);
}

// The leading decimal number of a NUL-terminated text (blanks and a sign allowed before it).
int64_t leadingInteger(const char* text)
{
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    uint64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + static_cast<uint64_t>(*p++ - '0');
        if (value > (1ull << 62))
            break;
    }
    return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

} // namespace

int64_t parseLocalDateTime(const std::string& text, bool* yearRead)
{
    return parseDateTimeText(text.c_str(), yearRead);
}

int64_t parseLocalDateTime(const char* text, bool* yearRead)
{
    return parseDateTimeText(text ? text : "", yearRead);
}

namespace {

QAtomicInteger<quint64> g_connectionNumber;

QString newConnectionName()
{
    return QStringLiteral("sqlink-%1").arg(g_connectionNumber.fetchAndAddRelaxed(1) + 1);
}

bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The thread the connection lives on: runs the calls handed to it, one at a time.
//
// A caller may instead borrow the idle connection and run its work on its own thread (a
// query read on the SQLite handle needs no hop to this thread and back, and its result is
// then already in the caller's caches); no request starts until the loan ends.
//
// A call is a request on the caller's stack (no allocation), queued under the lock. Both
// sides spin briefly before sleeping: the caller on its answer (most calls take a few
// microseconds), the connection thread on the next request (callers often issue the next
// call at once). Sleeping goes through the lock and condition variables, so no wake-up is
// lost; the spins only read atomics.
class ConnectionThread : public QThread
{
public:
    ConnectionThread() { start(); }
    ~ConnectionThread() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            m_pending.store(true, std::memory_order_release);
        }
        m_wake.notify_all();
        wait();
        // The thread's last step released the lock: taking it once more orders everything the
        // thread did before this object goes (QThread::wait alone is invisible to race
        // checkers).
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    // Runs the work on this thread and waits for it.
    template <typename Work>
    void call(Work&& work)
    {
        if (QThread::currentThread() == this) {
            work();
            return;
        }
        using Callable = std::remove_reference_t<Work>;
        Request request;
        request.work = const_cast<void*>(static_cast<const void*>(&work));
        request.run = [](void* w) { (*static_cast<Callable*>(w))(); };
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_tail)
                m_tail->next = &request;
            else
                m_head = &request;
            m_tail = &request;
            m_pending.store(true, std::memory_order_release);
            if (m_sleeping)
                m_wake.notify_one();
        }
        if (spinUntil([&] { return request.done.load(std::memory_order_acquire); }))
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return request.done.load(std::memory_order_acquire); });
    }

    // Runs the work on the calling thread when the connection is idle (no request queued or
    // running, no other loan); none starts until the work ended. False (nothing ran) when the
    // connection was busy. On this thread the work runs directly.
    template <typename Work>
    bool runHereIfIdle(Work&& work)
    {
        if (QThread::currentThread() == this) {
            work();
            return true;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_head || m_running || m_lent)
                return false;
            m_lent = true;
        }
        struct EndLoan
        {
            ConnectionThread* thread;
            ~EndLoan()
            {
                bool waiting = false;
                {
                    std::lock_guard<std::mutex> lock(thread->m_mutex);
                    thread->m_lent = false;
                    waiting = thread->m_sleeping && thread->m_head;
                }
                if (waiting)
                    thread->m_wake.notify_one();
            }
        } endLoan{this};
        work();
        return true;
    }

protected:
    void run() override
    {
        for (;;) {
            spinUntil([this] { return m_pending.load(std::memory_order_acquire); });
            Request* request = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_sleeping = true;
                m_wake.wait(lock, [this] { return m_stopping || (m_head && !m_lent); });
                m_sleeping = false;
                if (!m_head || m_lent)
                    return;
                m_running = true;
                request = m_head;
                m_head = request->next;
                if (!m_head) {
                    m_tail = nullptr;
                    m_pending.store(false, std::memory_order_relaxed);
                }
            }
            request->run(request->work);
            {
                // Set under the lock so that a caller about to sleep sees it or is woken; the
                // request (on the caller's stack) is not touched after this.
                std::lock_guard<std::mutex> lock(m_mutex);
                request->done.store(true, std::memory_order_release);
                m_running = false;
            }
            m_done.notify_all();
        }
    }

private:
    struct Request
    {
        void* work = nullptr;
        void (*run)(void*) = nullptr;
        Request* next = nullptr;
        std::atomic<bool> done{false};
    };

    // Spins for a short while until the condition holds; false when it did not.
    template <typename Condition>
    static bool spinUntil(Condition condition)
    {
        constexpr auto kSpin = std::chrono::microseconds(50);
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (int i = 0;; ++i) {
            if (condition())
                return true;
            if ((i & 15) == 15 && std::chrono::steady_clock::now() >= until)
                return false;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Request* m_head = nullptr;
    Request* m_tail = nullptr;
    std::atomic<bool> m_pending{false};
    bool m_sleeping = false;
    // A request is running; a caller holds the connection.
    bool m_running = false;
    bool m_lent = false;
    bool m_stopping = false;
};

} // namespace

// ---------------------------------------------------------------------------------------
// SelectQuery

namespace {

// Row buffers of finished results, kept for the next ones: a large result then fills memory
// the process already has instead of fresh pages (each first touched page costs a fault).
template <typename Buffer>
struct BufferShelf
{
    static constexpr size_t kMinimumBytes = 64 * 1024;
    static constexpr size_t kLimitBytes = size_t(64) << 20;
    std::mutex lock;
    std::vector<Buffer> buffers;
    size_t held = 0;

    static size_t bytes(const Buffer& b) { return b.capacity() * sizeof(typename Buffer::value_type); }

    void put(Buffer& buffer)
    {
        const size_t size = bytes(buffer);
        if (size < kMinimumBytes)
            return;
        std::lock_guard<std::mutex> guard(lock);
        if (held + size > kLimitBytes || buffers.size() >= 4)
            return;
        held += size;
        buffers.emplace_back();
        buffers.back().swap(buffer);
    }
    // The smallest kept buffer of at least count values into buffer (when one is kept and
    // the count is not small: a small result takes no large buffer to give it back shrunk).
    void take(Buffer& buffer, size_t count)
    {
        if (bytes(buffer) >= count * sizeof(typename Buffer::value_type) ||
            count * sizeof(typename Buffer::value_type) < kMinimumBytes)
            return;
        std::lock_guard<std::mutex> guard(lock);
        auto best = buffers.end();
        for (auto it = buffers.begin(); it != buffers.end(); ++it)
            if (it->capacity() >= count && (best == buffers.end() || it->capacity() < best->capacity()))
                best = it;
        if (best == buffers.end())
            return;
        held -= bytes(*best);
        buffer.swap(*best);
        buffer.clear();
        best->swap(buffers.back());
        buffers.pop_back();
    }
};

template <typename Buffer>
BufferShelf<Buffer>& shelf()
{
    static BufferShelf<Buffer>* kept = new BufferShelf<Buffer>;  // never destroyed: results may go after static teardown
    return *kept;
}

} // namespace

SelectQuery::~SelectQuery()
{
    shelf<Cells>().put(m_cells);
    shelf<Texts>().put(m_texts);
}

void SelectQuery::reuseBuffers(size_t cells, size_t textBytes)
{
    shelf<Cells>().take(m_cells, cells);
    shelf<Texts>().take(m_texts, textBytes);
}

SelectQuery::SelectQuery(const SelectQuery& other)
    : m_columns(other.m_columns), m_cells(other.m_cells), m_texts(other.m_texts),
      m_columnCount(other.m_columnCount), m_rowCount(other.m_rowCount), m_current(other.m_current),
      m_row(other.m_row ? m_cells.data() + (other.m_row - other.m_cells.data()) : nullptr),
      m_succeeded(other.m_succeeded)
{
}

// A moved vector keeps its buffer: the row stays where it was.
SelectQuery::SelectQuery(SelectQuery&& other) noexcept
    : m_columns(std::move(other.m_columns)), m_cells(std::move(other.m_cells)), m_texts(std::move(other.m_texts)),
      m_columnCount(std::exchange(other.m_columnCount, 0)), m_rowCount(std::exchange(other.m_rowCount, 0)),
      m_current(std::exchange(other.m_current, -1)), m_row(std::exchange(other.m_row, nullptr)),
      m_succeeded(std::exchange(other.m_succeeded, false))
{
}

SelectQuery& SelectQuery::operator=(const SelectQuery& other)
{
    if (this != &other) {
        SelectQuery copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SelectQuery& SelectQuery::operator=(SelectQuery&& other) noexcept
{
    if (this != &other) {
        // The buffers given up go back to the shelf, as at destruction.
        shelf<Cells>().put(m_cells);
        shelf<Texts>().put(m_texts);
        m_columns = std::move(other.m_columns);
        m_cells = std::move(other.m_cells);
        m_texts = std::move(other.m_texts);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_rowCount = std::exchange(other.m_rowCount, 0);
        m_current = std::exchange(other.m_current, -1);
        m_row = std::exchange(other.m_row, nullptr);
        m_succeeded = std::exchange(other.m_succeeded, false);
    }
    return *this;
}

bool SelectQuery::next()
{
    if (m_current + 1 >= m_rowCount) {
        m_current = m_rowCount;
        m_row = nullptr;
        return false;
    }
    ++m_current;
    m_row = m_cells.data() + m_current * static_cast<int64_t>(m_columnCount);
    return true;
}

bool SelectQuery::first()
{
    if (m_rowCount == 0)
        return false;
    m_current = 0;
    m_row = m_cells.data();
    return true;
}

int SelectQuery::fieldIndex(const std::string& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The cell of a NULL.
constexpr uint64_t kNullCell = 0;
// The integer's cell; false when it needs more than 62 bits.
inline bool smallIntegerCell(int64_t value, uint64_t* cell)
{
    *cell = (static_cast<uint64_t>(value) << 2) | 1;
    return (static_cast<int64_t>(*cell) >> 2) == value;
}

// Copies length bytes; most values are a few words long, copied here without a call.
inline void copyShort(char* out, const char* in, size_t length)
{
    // Two overlapping blocks cover any length from one block to two.
    const auto blocks = [&](auto block) {
        constexpr size_t n = sizeof block;
        decltype(block) tail;
        std::memcpy(&block, in, n);
        std::memcpy(&tail, in + length - n, n);
        std::memcpy(out, &block, n);
        std::memcpy(out + length - n, &tail, n);
    };
    struct Sixteen
    {
        uint64_t a, b;
    };
    if (length > 32)
        std::memcpy(out, in, length);
    else if (length >= 16)
        blocks(Sixteen{});
    else if (length >= 8)
        blocks(uint64_t{});
    else if (length >= 4)
        blocks(uint32_t{});
    else
        for (size_t k = 0; k < length; ++k)
            out[k] = in[k];
}

// Writes a text cell's entry (length, characters, NUL) at out; length + 5 bytes.
inline void putText(char* out, const char* bytes, size_t length)
{
    const auto count = static_cast<uint32_t>(length);
    std::memcpy(out, &count, sizeof count);
    copyShort(out + 4, bytes, length);
    out[4 + length] = '\0';
}

// Writes a boxed value's entry (kind byte, 8 bytes) at out; 9 bytes.
template <typename T>
inline void putBoxed(char* out, uint8_t kind, T value)
{
    static_assert(sizeof(T) == 8, "boxed values are 8 bytes");
    out[0] = static_cast<char>(kind);
    std::memcpy(out + 1, &value, 8);
}

} // namespace

void SelectQuery::appendValue(const Value& value)
{
    const uint64_t at = m_texts.size();
    switch (value.index()) {
    case 1: {
        uint64_t cell = 0;
        if (smallIntegerCell(std::get<int64_t>(value), &cell)) {
            m_cells.push_back(cell);
            return;
        }
        m_texts.resize(at + 9);
        putBoxed(m_texts.data() + at, 1, std::get<int64_t>(value));
        m_cells.push_back((at << 2) | 3);
        return;
    }
    case 2:
        m_texts.resize(at + 9);
        putBoxed(m_texts.data() + at, 2, std::get<double>(value));
        m_cells.push_back((at << 2) | 3);
        return;
    case 3: {
        // Below 2 GiB: the toolkit holds no larger text.
        const std::string& text = std::get<std::string>(value);
        m_texts.resize(at + text.size() + 5);
        putText(m_texts.data() + at, text.data(), text.size());
        m_cells.push_back((at << 2) | 2);
        return;
    }
    default:
        m_cells.push_back(kNullCell);
        return;
    }
}

SelectQuery::Decoded SelectQuery::decode(Cell c) const
{
    Decoded d;
    switch (c & 3) {
    case 1:
        d.kind = 1;
        d.integer = static_cast<int64_t>(c) >> 2;
        break;
    case 2:
        d.kind = 3;
        d.text = textOf(c);
        d.length = textLengthOf(c);
        break;
    case 3: {
        const char* at = m_texts.data() + (c >> 2);
        d.kind = at[0];
        if (d.kind == 1)
            std::memcpy(&d.integer, at + 1, 8);
        else
            std::memcpy(&d.real, at + 1, 8);
        break;
    }
    default:
        break;
    }
    return d;
}

Value SelectQuery::value(int index) const
{
    const Cell* c = current(index);
    if (!c)
        return Value();
    const Decoded d = decode(*c);
    switch (d.kind) {
    case 1:
        return d.integer;
    case 2:
        return d.real;
    case 3:
        return std::string(d.text, d.length);
    default:
        return Value();
    }
}

bool SelectQuery::isNull(int index) const
{
    const Cell* c = current(index);
    return !c || *c == kNullCell;
}

int SelectQuery::intOf(Cell c) const
{
    const Decoded d = decode(c);
    int64_t whole = 0;
    switch (d.kind) {
    case 1:
        whole = d.integer;
        break;
    case 2: {
        if (!std::isfinite(d.real) || d.real >= 9.2e18 || d.real <= -9.2e18)
            return 0;
        whole = static_cast<int64_t>(d.real);
        break;
    }
    case 3:
        whole = leadingInteger(d.text);
        break;
    default:
        return 0;
    }
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(whole)));
}

std::string SelectQuery::stringOf(Cell c) const
{
    const Decoded d = decode(c);
    switch (d.kind) {
    case 1:
        return std::to_string(d.integer);
    case 2: {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", d.real);
        return buffer;
    }
    case 3:
        return std::string(d.text, d.length);
    default:
        return std::string();
    }
}

int64_t SelectQuery::dateTimeOf(Cell c) const
{
    if (c == kNullCell)
        return kNoDateTime;
    bool yearRead = false;
    const int64_t seconds = parseDateTimeText(stringOf(c).c_str(), &yearRead);
    return yearRead ? seconds : kNoDateTime;
}

// ---------------------------------------------------------------------------------------
// SqlDatabase

struct SqlDatabase::Impl
{
    ConnectionThread thread;
    // Touched only on the connection thread.
    static constexpr size_t kStatementCacheSize = 64;
    std::map<std::string, std::unique_ptr<QSqlQuery>> statements;
    // Statements run on the driver's own SQLite handle, each prepared once and kept: values
    // go in and come out as the engine stores them, without passing through Qt's variants
    // and UTF-16 texts. The Qt statements serve only a driver without a handle.
    sqlite3* handle = nullptr;
    // A kept statement and the size of its last result (a query's result is reserved at that
    // size: its buffers are not grown and copied row by row again).
    struct KeptStatement
    {
        sqlite3_stmt* statement = nullptr;
        size_t cells = 0;
        size_t textBytes = 0;
    };
    std::map<std::string, KeptStatement> handleStatements;
    QString connectionName;
    QSqlDatabase database;
    bool inTransaction = false;
    // Read by any thread.
    mutable std::mutex stateMutex;
    bool open = false;
    bool transaction = false;
    std::string lastError;
    OpenFailure openFailure = OpenFailure::None;

    void setError(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        lastError = text;
    }
    std::string lastErrorCopy() const
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        return lastError;
    }
    void setError(const QSqlError& error) { setError(error.text().toUtf8().toStdString()); }
    void setOpenFailure(OpenFailure failure, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        openFailure = failure;
        lastError = text;
    }
    void setState(bool isOpen, bool isInTransaction)
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        open = isOpen;
        transaction = isInTransaction;
    }

    // Runs one prepared statement with its values; the query is left positioned before the
    // first row.
    bool run(QSqlQuery& query, const Row& params)
    {
        for (int i = 0; i < static_cast<int>(params.size()); ++i)
            query.bindValue(i, toVariant(params[static_cast<size_t>(i)]));
        if (!query.exec()) {
            setError(query.lastError());
            return false;
        }
        setError(std::string());
        return true;
    }

    // The prepared statement of the text, kept for the next call with the same text (the
    // engine prepares it again by itself after a schema change); null when it cannot be
    // prepared (the failure is recorded, nothing is kept).
    QSqlQuery* prepared(const std::string& sql)
    {
        if (!database.isOpen()) {
            setError("the database is not open");
            return nullptr;
        }
        auto found = statements.find(sql);
        if (found != statements.end())
            return found->second.get();
        auto query = std::make_unique<QSqlQuery>(database);
        query->setForwardOnly(true);
        if (!query->prepare(QString::fromUtf8(sql.data(), static_cast<int>(sql.size())))) {
            setError(query->lastError());
            return nullptr;
        }
        if (statements.size() >= kStatementCacheSize)
            statements.clear();
        return statements.emplace(sql, std::move(query)).first->second.get();
    }

    bool execDirect(const std::string& sql, const Row& params, int* count)
    {
        if (handle)
            return execOnHandle(sql, params, count, nullptr);
        QSqlQuery* query = prepared(sql);
        if (!query)
            return false;
        const bool ran = run(*query, params);
        if (ran && count)
            *count = query->numRowsAffected();
        query->finish();
        return ran;
    }

    // Runs the statement once per row, stopping at the first failure; the new row ids of an
    // INSERT when asked for.
    bool execRows(const std::string& sql, const std::vector<Row>& rows, std::vector<int64_t>* rowIds)
    {
        if (handle)
            return execRowsOnHandle(sql, rows, rowIds);
        QSqlQuery* query = nullptr;
        for (const Row& row : rows) {
            if (plannedFailure(TestControl::Operation::Exec, sql, row)) {
                setError("planned failure");
                return false;
            }
            if (!query && !(query = prepared(sql)))
                return false;
            const bool ran = run(*query, row);
            if (ran && rowIds)
                rowIds->push_back(query->lastInsertId().toLongLong());
            query->finish();
            if (!ran)
                return false;
        }
        return true;
    }

    // Binds the values to the statement's parameters 1..n; false (the failure recorded) when
    // the counts differ or the engine refuses one. Texts go in as UTF-8: plain ASCII as it
    // is, anything else as the toolkit's conversion gives it (invalid sequences replaced),
    // which is what a text bound through the toolkit stores.
    bool bindValues(sqlite3_stmt* statement, const Row& params)
    {
        if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size())) {
            setError("Parameter count mismatch");
            return false;
        }
        for (int i = 0; i < static_cast<int>(params.size()); ++i) {
            const Value& value = params[static_cast<size_t>(i)];
            int bound = SQLITE_OK;
            switch (value.index()) {
            case 1:
                bound = sqlite3_bind_int64(statement, i + 1, std::get<int64_t>(value));
                break;
            case 2:
                bound = sqlite3_bind_double(statement, i + 1, std::get<double>(value));
                break;
            case 3: {
                const std::string& text = std::get<std::string>(value);
                const bool ascii = isAscii(text.data(), text.size());
                if (ascii) {
                    bound = sqlite3_bind_text64(statement, i + 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
                } else {
                    const QByteArray utf8 = QString::fromUtf8(text.data(), static_cast<int>(text.size())).toUtf8();
                    bound = sqlite3_bind_text64(statement, i + 1, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                                SQLITE_TRANSIENT, SQLITE_UTF8);
                }
                break;
            }
            default:
                bound = sqlite3_bind_null(statement, i + 1);
            }
            if (bound != SQLITE_OK) {
                setError(sqlite3_errmsg(handle));
                return false;
            }
        }
        return true;
    }

    // One statement run on the SQLite handle with its values (a statement that gives rows
    // runs to its first row, as the toolkit's exec does); the rows changed and the new row
    // id when asked for. The prepared statement is kept and reset for the next call.
    bool execOnHandle(const std::string& sql, const Row& params, int* count, int64_t* rowId)
    {
        sqlite3_stmt* statement = preparedStatement(sql);
        if (!statement)
            return false;
        const Reset reset{statement};
        if (!bindValues(statement, params))
            return false;
        const int stepped = sqlite3_step(statement);
        if (stepped != SQLITE_DONE && stepped != SQLITE_ROW) {
            setError(sqlite3_errmsg(handle));
            return false;
        }
        if (count)
            *count = sqlite3_changes(handle);
        if (rowId)
            *rowId = sqlite3_last_insert_rowid(handle);
        setError(std::string());
        return true;
    }

    // execRows on the SQLite handle: the statement is looked up once and reset after each row;
    // its bindings are cleared once at the end (every row binds every parameter anew), the
    // failure or success recorded once.
    bool execRowsOnHandle(const std::string& sql, const std::vector<Row>& rows, std::vector<int64_t>* rowIds)
    {
        sqlite3_stmt* statement = nullptr;
        struct Clear
        {
            sqlite3_stmt*& statement;
            ~Clear()
            {
                if (statement) {
                    sqlite3_reset(statement);
                    sqlite3_clear_bindings(statement);
                }
            }
        } clear{statement};
        for (const Row& row : rows) {
            if (plannedFailure(TestControl::Operation::Exec, sql, row)) {
                setError("planned failure");
                return false;
            }
            if (!statement && !(statement = preparedStatement(sql)))
                return false;
            if (!bindValues(statement, row))
                return false;
            const int stepped = sqlite3_step(statement);
            if (stepped != SQLITE_DONE && stepped != SQLITE_ROW) {
                setError(sqlite3_errmsg(handle));
                return false;
            }
            if (rowIds)
                rowIds->push_back(static_cast<int64_t>(sqlite3_last_insert_rowid(handle)));
            sqlite3_reset(statement);
        }
        if (statement)
            setError(std::string());
        return true;
    }

    struct Reset
    {
        sqlite3_stmt* statement;
        ~Reset()
        {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    };

    void finalizeHandleStatements()
    {
        for (auto& entry : handleStatements)
            sqlite3_finalize(entry.second.statement);
        handleStatements.clear();
    }

    // The prepared statement of the text on the SQLite handle, kept for the next call; null when
    // it cannot be prepared or holds more than one statement (the failure is recorded).
    sqlite3_stmt* preparedStatement(const std::string& sql)
    {
        KeptStatement* kept = keptStatement(sql);
        return kept ? kept->statement : nullptr;
    }

    KeptStatement* keptStatement(const std::string& sql)
    {
        auto found = handleStatements.find(sql);
        if (found != handleStatements.end())
            return &found->second;
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()) + 1, &statement, &tail) !=
            SQLITE_OK) {
            setError(sqlite3_errmsg(handle));
            sqlite3_finalize(statement);
            return nullptr;
        }
        while (tail && *tail && std::isspace(static_cast<unsigned char>(*tail)))
            ++tail;
        if (!statement || (tail && *tail)) {
            setError(statement ? "Unable to execute multiple statements at a time" : "No query");
            sqlite3_finalize(statement);
            return nullptr;
        }
        if (handleStatements.size() >= kStatementCacheSize)
            finalizeHandleStatements();
        KeptStatement entry;
        entry.statement = statement;
        return &handleStatements.emplace(sql, entry).first->second;
    }

    // The query run on the SQLite handle: every row copied out, then the statement reset (no
    // read lock stays held).
    SelectQuery selectOnHandle(const std::string& sql, const Row& params)
    {
        SelectQuery result;
        KeptStatement* kept = keptStatement(sql);
        if (!kept)
            return result;
        sqlite3_stmt* statement = kept->statement;
        const Reset reset{statement};
        result.reuseBuffers(kept->cells, kept->textBytes);
        if (!bindValues(statement, params))
            return result;
        // Columns are read after the first step: a statement the engine prepared again after
        // a schema change may have others.
        int stepped = sqlite3_step(statement);
        const int columns = sqlite3_column_count(statement);
        std::vector<std::string> names;
        names.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            std::string text = name ? name : "";
            // Named as the driver names them: double quotes dropped.
            text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
            names.push_back(std::move(text));
        }
        int64_t rowCount = 0;
        // The cells too are made in large steps and written in place.
        SelectQuery::Cells& cells = result.m_cells;
        cells.resize(std::max<size_t>(kept->cells, static_cast<size_t>(columns)));
        size_t cellsUsed = 0;
        // The text store likewise: room made in large steps, texts copied in place, cut to
        // what was written at the end.
        SelectQuery::Texts& texts = result.m_texts;
        texts.resize(std::max<size_t>(kept->textBytes, 64));
        size_t textUsed = 0;
        // Room for bytes more bytes in the text store, taken.
        const auto room = [&texts, &textUsed](size_t bytes) {
            if (textUsed + bytes > texts.size())
                texts.resize(std::max(2 * texts.size(), textUsed + bytes));
            char* out = texts.data() + textUsed;
            textUsed += bytes;
            return out;
        };
        for (; stepped == SQLITE_ROW; stepped = sqlite3_step(statement)) {
            if (cellsUsed + static_cast<size_t>(columns) > cells.size())
                cells.resize(std::max(2 * cells.size(), cellsUsed + static_cast<size_t>(columns)));
            SelectQuery::Cell* cell = cells.data() + cellsUsed;
            cellsUsed += static_cast<size_t>(columns);
            for (int i = 0; i < columns; ++i, ++cell) {
                // The column's value is fetched once and read through it: each column call
                // would look the column up and check the statement again.
                sqlite3_value* value = sqlite3_column_value(statement, i);
                const char* bytes = nullptr;
                size_t length = 0;
                switch (sqlite3_value_type(value)) {
                case SQLITE_INTEGER: {
                    const int64_t integer = sqlite3_value_int64(value);
                    if (smallIntegerCell(integer, cell))
                        continue;
                    char* out = room(9);
                    putBoxed(out, 1, integer);
                    *cell = (static_cast<uint64_t>(out - texts.data()) << 2) | 3;
                    continue;
                }
                case SQLITE_TEXT:
                    bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
                    length = bytes ? static_cast<size_t>(sqlite3_value_bytes(value)) : 0;
                    break;
                case SQLITE_FLOAT: {
                    const double real = sqlite3_value_double(value);
                    char* out = room(9);
                    putBoxed(out, 2, real);
                    *cell = (static_cast<uint64_t>(out - texts.data()) << 2) | 3;
                    continue;
                }
                case SQLITE_NULL:
                    *cell = kNullCell;
                    continue;
                default: // a blob, kept as a text
                    bytes = static_cast<const char*>(sqlite3_value_blob(value));
                    length = bytes ? static_cast<size_t>(sqlite3_value_bytes(value)) : 0;
                    break;
                }
                char* out = room(length + 5);
                putText(out, bytes, length);
                *cell = (static_cast<uint64_t>(out - texts.data()) << 2) | 2;
            }
            ++rowCount;
        }
        cells.resize(cellsUsed);
        texts.resize(textUsed);
        if (stepped != SQLITE_DONE) {
            setError(sqlite3_errmsg(handle));
            return SelectQuery();
        }
        setError(std::string());
        kept->cells = result.m_cells.size();
        kept->textBytes = result.m_texts.size();
        // A result much smaller than the last one gives its spare room back.
        if (result.m_cells.capacity() > 2 * result.m_cells.size() + 1024)
            result.m_cells.shrink_to_fit();
        if (result.m_texts.capacity() > 2 * result.m_texts.size() + 4096)
            result.m_texts.shrink_to_fit();
        result.m_columns = std::move(names);
        result.m_columnCount = static_cast<uint32_t>(columns);
        result.m_rowCount = rowCount;
        result.m_succeeded = true;
        return result;
    }

    SelectQuery select(const std::string& sql, const Row& params)
    {
        if (handle)
            return selectOnHandle(sql, params);
        SelectQuery result;
        QSqlQuery* query = prepared(sql);
        if (!query || !run(*query, params))
            return result;
        const QSqlRecord record = query->record();
        const int columns = record.count();
        result.m_columns.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            result.m_columns.push_back(record.fieldName(i).toUtf8().toStdString());
        result.m_columnCount = static_cast<uint32_t>(columns);
        while (query->next()) {
            for (int i = 0; i < columns; ++i)
                result.appendValue(fromVariant(query->value(i)));
            ++result.m_rowCount;
        }
        // The rows ended by an error, not by the last row.
        const bool complete = !query->lastError().isValid();
        if (!complete)
            setError(query->lastError());
        query->finish();
        if (!complete) {
            result = SelectQuery();
            return result;
        }
        result.m_succeeded = true;
        return result;
    }

    void closeConnection()
    {
        statements.clear();
        finalizeHandleStatements();
        handle = nullptr;
        if (!connectionName.isEmpty()) {
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            connectionName.clear();
        }
        inTransaction = false;
        setState(false, false);
    }

    // Why a change cannot be written to the open file (empty when it can, or when another
    // process holds the file and the answer is not known): a table made in a transaction that
    // is rolled back, so the file stays as it was.
    std::string writeRefusal()
    {
        if (!handle)
            return std::string();
        // Only the answers of a file that takes no write count; a lock held elsewhere or any
        // other answer leaves the question open.
        auto failed = [this](int rc) {
            const int code = rc & 0xFF;
            // (A full disk is not among them: it may have room again for the next change.)
            if (code != SQLITE_CANTOPEN && code != SQLITE_READONLY && code != SQLITE_IOERR && code != SQLITE_PERM)
                return std::string();
            const char* text = sqlite3_errmsg(handle);
            return std::string(text && *text ? text : sqlite3_errstr(rc));
        };
        int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failed(rc);
        rc = sqlite3_exec(handle, "CREATE TABLE \"sqlink write probe\" (x)", nullptr, nullptr, nullptr);
        std::string refused = rc == SQLITE_OK ? std::string() : failed(rc);
        if (sqlite3_get_autocommit(handle) == 0)
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return refused;
    }

    // Opens a connection of the given name on this thread; false (and nothing left behind)
    // when it cannot.
    static bool openConnection(const QString& name, const QString& path, bool writable, QSqlDatabase* out,
                               std::string* error)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(writable ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"));
        bool ok = db.open();
        if (ok) {
            QSqlQuery probe(db);
            ok = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
            if (!ok)
                *error = probe.lastError().text().toUtf8().toStdString();
        } else {
            *error = db.lastError().text().toUtf8().toStdString();
        }
        if (!ok) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        *out = db;
        return true;
    }
};

SqlDatabase::SqlDatabase() : d(std::make_unique<Impl>()) {}

SqlDatabase::~SqlDatabase()
{
    Impl* impl = d.get();
    impl->thread.call([impl] {
        if (impl->inTransaction) {
            QSqlQuery(impl->database).exec(QStringLiteral("ROLLBACK"));
            impl->inTransaction = false;
        }
        impl->closeConnection();
    });
}

namespace {

// The first answer of a one-value pragma as text; empty when the engine gave none.
QString pragmaValue(QSqlQuery& query, const QString& statement)
{
    QString value;
    if (query.exec(statement) && query.next())
        value = query.value(0).toString();
    query.finish();
    return value;
}

// Sets a pragma and reads it back: the engine may keep another value (a journal mode it
// cannot leave while another connection holds the file, for one) without saying so.
void setPragma(QSqlQuery& query, const QString& file, const QString& name, const QString& value,
               const QString& expected)
{
    pragmaValue(query, QStringLiteral("PRAGMA %1=%2").arg(name, value));
    const QString readBack = pragmaValue(query, QStringLiteral("PRAGMA %1").arg(name));
    if (readBack.compare(expected, Qt::CaseInsensitive) != 0)
        qCritical().noquote() << "[FAIL]" << "the database" << file << "kept" << name << readBack << "instead of"
                              << value;
}

} // namespace

namespace {

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant driverHandle = db.driver()->handle();
    if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(driverHandle.constData());
    return nullptr;
}

enum class CheckResult { Ok, Busy, Damaged };

// The engine's quick check of the open file; answer gets what it found.
CheckResult quickCheck(const QSqlDatabase& db, QString* answer)
{
    QSqlQuery pragma(db);
    CheckResult result = CheckResult::Ok;
    if (pragma.exec(QStringLiteral("PRAGMA quick_check")) && pragma.next()) {
        *answer = pragma.value(0).toString();
        if (*answer != QLatin1String("ok"))
            result = CheckResult::Damaged;
    } else {
        *answer = pragma.lastError().text();
        // Another process holding the file (an instance beside this one writing a
        // transaction) leaves it unchecked, not damaged.
        sqlite3* handle = handleOf(db);
        const int code = handle ? (sqlite3_extended_errcode(handle) & 0xFF) : 0;
        result = code == SQLITE_BUSY || code == SQLITE_LOCKED ? CheckResult::Busy : CheckResult::Damaged;
    }
    pragma.finish();
    return result;
}

} // namespace

bool SqlDatabase::open(const std::string& path, bool flag, const std::string& password)
{
    Impl* impl = d.get();
    if (plannedFailure(TestControl::Operation::Open, path)) {
        impl->setOpenFailure(OpenFailure::Refused, "planned failure");
        return false;
    }
    bool result = false;
    impl->thread.call([&] {
        if (impl->database.isOpen()) {
            impl->setOpenFailure(OpenFailure::Refused, "a database is already open");
            return;
        }
        if (!password.empty()) {
            impl->setOpenFailure(OpenFailure::Refused, "password-protected databases are not supported");
            return;
        }
        const QString file = QString::fromUtf8(path.data(), static_cast<int>(path.size()));
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            impl->setOpenFailure(OpenFailure::Refused, "no database file at " + path);
            return;
        }
        installFileLayer();
        auto refuse = [&](OpenFailure failure, const std::string& why) {
            qCritical().noquote() << "[FAIL]" << "the database" << file << "was not opened:" << QString::fromStdString(why);
            impl->setOpenFailure(failure, why);
        };
        // A damaged file is not used (reads over a damaged page fail, writes would spread the
        // damage), and it is checked through a connection that only reads: nothing is written
        // to it, its time included, so it stays as it was for a copy or a repair.
        std::string error;
        QString answer;
        CheckResult checked = CheckResult::Ok;
        {
            const QString name = newConnectionName();
            QSqlDatabase reader;
            if (!Impl::openConnection(name, file, false, &reader, &error)) {
                impl->setOpenFailure(OpenFailure::Refused, error);
                return;
            }
            checked = quickCheck(reader, &answer);
            reader.close();
            reader = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        if (checked == CheckResult::Damaged)
            return refuse(OpenFailure::Damaged, "the quick check answered " + answer.toUtf8().toStdString());
        if (checked == CheckResult::Busy)
            qWarning().noquote() << "the database" << file << "is busy in another process; its quick check is left out:"
                                 << answer;
        const QString name = newConnectionName();
        QSqlDatabase db;
        if (!Impl::openConnection(name, file, flag, &db, &error)) {
            impl->setOpenFailure(OpenFailure::Refused, error);
            return;
        }
        impl->connectionName = name;
        impl->database = db;
        impl->handle = handleOf(db);
        if (flag) {
            // The engine falls back to reading quietly when the file cannot be written; its
            // transactions would then begin and commit while every write failed. In a folder
            // that cannot be written the file opens for writing while no journal can be made
            // beside it, and every transaction would fail at its first change: a change that
            // needs the journal, rolled back, proves the file takes changes before anything
            // relies on it. (A file another process holds stays unproven.)
            std::string refused;
            if (!impl->handle || sqlite3_db_readonly(impl->handle, "main") != 0) {
                refused = "the database file can only be read";
            } else {
                QSqlQuery pragma(db);
                setPragma(pragma, file, QStringLiteral("journal_mode"), QStringLiteral("DELETE"),
                          QStringLiteral("delete"));
                setPragma(pragma, file, QStringLiteral("synchronous"), QStringLiteral("FULL"), QStringLiteral("2"));
                pragma.finish();
                if (checked != CheckResult::Busy) {
                    const std::string probe = impl->writeRefusal();
                    if (!probe.empty())
                        refused = "a change cannot be written: " + probe;
                }
            }
            if (!refused.empty()) {
                db = QSqlDatabase();
                impl->closeConnection();
                return refuse(OpenFailure::ReadOnly, refused);
            }
        }
        impl->setState(true, false);
        impl->setOpenFailure(OpenFailure::None, std::string());
        result = true;
    });
    return result;
}

SqlDatabase::OpenFailure SqlDatabase::openFailure() const
{
    std::lock_guard<std::mutex> lock(d->stateMutex);
    return d->openFailure;
}

bool SqlDatabase::close()
{
    if (plannedFailure(TestControl::Operation::Close, std::string()))
        return false;
    Impl* impl = d.get();
    bool result = false;
    impl->thread.call([&] {
        if (impl->inTransaction) {
            impl->setError("a transaction is open");
            return;
        }
        impl->closeConnection();
        result = true;
    });
    return result;
}

bool SqlDatabase::isOpen() const
{
    std::lock_guard<std::mutex> lock(d->stateMutex);
    return d->open;
}

bool SqlDatabase::exec(const std::string& sql, int* count)
{
    return exec(sql, Row(), count);
}

bool SqlDatabase::exec(const std::string& sql, const Row& params, int* count)
{
    if (plannedFailure(TestControl::Operation::Exec, sql, params)) {
        d->setError("planned failure");
        return false;
    }
    Impl* impl = d.get();
    bool result = false;
    impl->thread.call([&] { result = impl->execDirect(sql, params, count); });
    return result;
}

bool SqlDatabase::execMany(const std::string& sql, const std::vector<Row>& rows, std::vector<int64_t>* rowIds)
{
    Impl* impl = d.get();
    bool result = false;
    // Run on the engine's handle on this thread while the connection is idle, like a query.
    bool done = false;
    impl->thread.runHereIfIdle([&] {
        if (impl->handle) {
            result = impl->execRows(sql, rows, rowIds);
            done = true;
        }
    });
    if (!done)
        impl->thread.call([&] { result = impl->execRows(sql, rows, rowIds); });
    return result;
}

SelectQuery SqlDatabase::selectQuery(const std::string& sql)
{
    return selectQuery(sql, Row());
}

SelectQuery SqlDatabase::selectQuery(const std::string& sql, const Row& params)
{
    if (plannedFailure(TestControl::Operation::Select, sql, params)) {
        d->setError("planned failure");
        return SelectQuery();
    }
    Impl* impl = d.get();
    SelectQuery result;
    // A query read on the SQLite handle runs on this thread while the connection is idle.
    bool done = false;
    impl->thread.runHereIfIdle([&] {
        if (impl->handle) {
            result = impl->selectOnHandle(sql, params);
            done = true;
        }
    });
    if (!done)
        impl->thread.call([&] { result = impl->select(sql, params); });
    return result;
}

bool SqlDatabase::begin()
{
    if (plannedFailure(TestControl::Operation::Begin, "BEGIN IMMEDIATE"))
        return false;
    Impl* impl = d.get();
    bool result = false;
    impl->thread.call([&] {
        if (impl->inTransaction) {
            impl->setError("a transaction is already open");
            return;
        }
        result = impl->execDirect("BEGIN IMMEDIATE", Row(), nullptr);
        impl->inTransaction = result;
        impl->setState(impl->database.isOpen(), result);
    });
    return result;
}

bool SqlDatabase::commit()
{
    Impl* impl = d.get();
    bool result = false;
    const bool planned = plannedFailure(TestControl::Operation::Commit, "COMMIT");
    impl->thread.call([&] {
        if (!impl->inTransaction) {
            impl->setError("no transaction is open");
            return;
        }
        result = !planned && impl->execDirect("COMMIT", Row(), nullptr);
        if (!result) {
            // A transaction that cannot be made permanent is abandoned, never left open.
            std::string reason = planned ? std::string("planned failure") : impl->lastErrorCopy();
            QSqlQuery(impl->database).exec(QStringLiteral("ROLLBACK"));
            impl->setError(reason);
        }
        impl->inTransaction = false;
        impl->setState(impl->database.isOpen(), false);
    });
    return result;
}

bool SqlDatabase::rollback()
{
    if (plannedFailure(TestControl::Operation::Rollback, "ROLLBACK"))
        return false;
    Impl* impl = d.get();
    bool result = false;
    impl->thread.call([&] {
        if (!impl->inTransaction) {
            impl->setError("no transaction is open");
            return;
        }
        result = impl->execDirect("ROLLBACK", Row(), nullptr);
        // A failed rollback means the engine already ended the transaction.
        impl->inTransaction = false;
        impl->setState(impl->database.isOpen(), false);
    });
    return result;
}

bool SqlDatabase::inTransaction() const
{
    std::lock_guard<std::mutex> lock(d->stateMutex);
    return d->transaction;
}

std::string SqlDatabase::lastErrorText() const
{
    std::lock_guard<std::mutex> lock(d->stateMutex);
    return d->lastError;
}

bool SqlDatabase::backupTo(const std::string& path)
{
    if (plannedFailure(TestControl::Operation::Backup, path)) {
        d->setError("planned failure");
        return false;
    }
    Impl* impl = d.get();
    bool result = false;
    impl->thread.call([&] {
        if (!impl->database.isOpen() || impl->inTransaction) {
            impl->setError(impl->inTransaction ? "a transaction is open" : "the database is not open");
            return;
        }
        const QString target = QString::fromUtf8(path.data(), static_cast<int>(path.size()));
        if (target.isEmpty()) {
            impl->setError("no backup path");
            return;
        }
        const QString temporary =
            target + QStringLiteral(".part-%1-%2").arg(::getpid()).arg(g_connectionNumber.fetchAndAddRelaxed(1) + 1);
        QFile::remove(temporary);
        auto fail = [&](const std::string& why) {
            QFile::remove(temporary);
            impl->setError(why);
        };
        if (!impl->execDirect("VACUUM INTO ?", Row{temporary.toUtf8().toStdString()}, nullptr))
            return fail(impl->lastErrorCopy());
        // A second, short-lived read-only connection checks the copy.
        bool intact = false;
        {
            const QString name = newConnectionName();
            std::string error;
            QSqlDatabase check;
            if (Impl::openConnection(name, temporary, false, &check, &error)) {
                {
                    QSqlQuery query(check);
                    intact = query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
                             query.value(0).toString() == QLatin1String("ok") && !query.next();
                }
                check.close();
                check = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
            }
        }
        if (!intact)
            return fail("the copy failed its integrity check");
        if (!syncPath(temporary, false))
            return fail("the copy could not be synced");
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
            return fail("the copy could not be renamed over " + path);
        syncPath(QFileInfo(target).absolutePath(), true);
        impl->setError(std::string());
        result = true;
    });
    return result;
}

void TestControlRunOnConnectionThread(SqlDatabase& database, const std::function<void()>& work)
{
    database.d->thread.call(work);
}

// ---------------------------------------------------------------------------------------
// TestControl

namespace TestControl {

std::vector<Call> calls()
{
    std::lock_guard<std::mutex> lock(control().mutex);
    return control().calls;
}

void clearCalls()
{
    std::lock_guard<std::mutex> lock(control().mutex);
    control().calls.clear();
}

void failCall(Operation operation, int n, const std::string& sqlContains)
{
    if (n < 1)
        return;
    std::lock_guard<std::mutex> lock(control().mutex);
    control().plans.push_back({operation, n, sqlContains});
    control().update();
}

void setLogging(bool on)
{
    std::lock_guard<std::mutex> lock(control().mutex);
    control().logging = on;
    control().update();
}

void reset()
{
    {
        std::lock_guard<std::mutex> lock(control().mutex);
        control().plans.clear();
        control().calls.clear();
        control().update();
    }
    clearFileFaults();
}

} // namespace TestControl

} // namespace Sqlink
