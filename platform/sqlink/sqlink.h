// The SQL access library: one SQLite connection (UTF-8 std::string texts) and the rows of a
// query.
//
// The connection lives on a private thread (a Qt SQL connection may only be used on the
// thread that created it); every call is carried there and waits for its result, or runs
// directly when made on that thread. A query or an execMany run straight on the engine runs
// on the caller's own thread instead when the connection is idle, holding it meanwhile (no
// other call runs until it ended). Calls from several threads are therefore safe, but a
// transaction belongs to the connection, so callers that mix transactions across threads
// keep them apart themselves.
//
// Test control (Sqlink::TestControl): a call log (operation, statement, bound values),
// planned failures of the n-th call of an operation, optionally counting only calls whose
// statement contains a text, and faults of the file layer under the engine (no journal can be
// made, the database file opens only for reading, the disk is full), which behave as the
// permissions and the file system would, for root as well.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sqlink {

// A bound or read value: NULL, a 64-bit integer, a double or UTF-8 text.
using Value = std::variant<std::monostate, int64_t, double, std::string>;
using Row = std::vector<Value>;

// The value the getters give for a date-time that cannot be read (no year), NULL, a bad
// index or no current row.
constexpr int64_t kNoDateTime = 4291722061;

// The local date-time text read as "%d-%d-%d %d:%d:%d" (as scanf reads it: blanks and
// leading zeros free; a field too large for an int ends the reading there; fields not read
// stay 0, month 0 being the month before January) and converted as mktime does with the
// daylight-saving flag unknown. -1 with yearRead false when not even the year is read.
int64_t parseLocalDateTime(const std::string& text, bool* yearRead = nullptr);
// The same of a NUL-terminated text (read up to its NUL).
int64_t parseLocalDateTime(const char* text, bool* yearRead = nullptr);

// The complete result of one query, copied before selectQuery returned (no statement stays
// open). Column names as the engine names them ("count(*)", "rowid", ...). A query that
// failed (a statement the engine refused, a damaged page, a planned failure) has no rows and
// succeeded() false: callers tell it from an empty result by that, never by the row count.
class SelectQuery
{
public:
    SelectQuery() = default;
    // A copy's current row lies in its own cells.
    SelectQuery(const SelectQuery& other);
    SelectQuery(SelectQuery&& other) noexcept;
    SelectQuery& operator=(const SelectQuery& other);
    SelectQuery& operator=(SelectQuery&& other) noexcept;
    // Large row buffers go back for the next query's result.
    ~SelectQuery();

    // True when the query ran to its end.
    bool succeeded() const { return m_succeeded; }

    // The first call moves to the first row; false when no row is left.
    bool next();
    // Moves to the first row; false when there is none.
    bool first();
    // Index of the result column of that name; -1 when absent.
    int fieldIndex(const std::string& name) const;

    // NULL, a bad index or no current row give 0 / "" / kNoDateTime. getInt gives the low
    // 32 bits of an integer (values above INT_MAX wrap modulo 2^32), a text's leading
    // number, a real's whole part (0 when out of range).
    int getInt(int index) const;
    std::string getString(int index) const;
    // The local date-time text "YYYY-MM-DD hh:mm:ss" (read as "%d-%d-%d %d:%d:%d", fields not
    // read stay 0) as seconds since 1970; kNoDateTime when not even the year is read.
    int64_t getDateTime(int index) const;
    bool isNull(int index) const;

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return static_cast<int>(m_rowCount); }
    const std::vector<std::string>& columnNames() const { return m_columns; }
    // The current row's value (NULL without one).
    Value value(int index) const;

private:
    friend class SqlDatabase;
    // One value in 8 bytes, its kind in the two low bits and its content above them:
    //   0  NULL (the whole cell is 0);
    //   1  an integer that fits in 62 bits;
    //   2  a text (or blob): its place in the text store, where its length (4 bytes) comes
    //      first and a NUL follows it;
    //   3  a real, or an integer of more than 62 bits: its place in the text store, where a
    //      kind byte (1 integer, 2 real) and its 8 bytes lie.
    using Cell = uint64_t;
    // A cell's value as the Value alternatives number it (kind 0 NULL, 1 integer, 2 real,
    // 3 text).
    struct Decoded
    {
        int kind = 0;
        int64_t integer = 0;
        double real = 0;
        const char* text = nullptr;
        size_t length = 0;
    };
    // Makes the elements of a buffer without clearing them (each is written before it is
    // read): a result's buffers are sized in large steps and then filled in place.
    template <typename T>
    struct UnclearedAllocator : std::allocator<T>
    {
        template <typename U>
        struct rebind
        {
            using other = UnclearedAllocator<U>;
        };
        UnclearedAllocator() = default;
        template <typename U>
        UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
        {
        }
        template <typename U>
        void construct(U* at) noexcept
        {
            ::new (static_cast<void*>(at)) U;
        }
        template <typename U, typename... Args>
        void construct(U* at, Args&&... args)
        {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    using Cells = std::vector<Cell, UnclearedAllocator<Cell>>;
    using Texts = std::vector<char, UnclearedAllocator<char>>;
    const Cell* current(int index) const;
    Decoded decode(Cell cell) const;
    // getInt and getString of a cell that is not of their common kind.
    int intOf(Cell cell) const;
    std::string stringOf(Cell cell) const;
    // getDateTime of a cell that is not a text.
    int64_t dateTimeOf(Cell cell) const;
    // Takes kept buffers that hold at least cells values and textBytes bytes of text.
    void reuseBuffers(size_t cells, size_t textBytes);
    // A text cell's characters (followed by a NUL) and their count.
    const char* textOf(Cell cell) const { return m_texts.data() + (cell >> 2) + 4; }
    size_t textLengthOf(Cell cell) const
    {
        uint32_t length;
        std::memcpy(&length, m_texts.data() + (cell >> 2), sizeof length);
        return length;
    }
    void appendValue(const Value& value);
    std::vector<std::string> m_columns;
    // The rows one after the other, columnCount() cells each; their texts (and the values too
    // large for a cell) one after the other in one store, copied once from the engine and
    // read in place by the getters.
    Cells m_cells;
    Texts m_texts;
    // m_columns.size(), read by every getter.
    uint32_t m_columnCount = 0;
    int64_t m_rowCount = 0;
    int64_t m_current = -1;
    // The current row's first cell; null without a current row.
    const Cell* m_row = nullptr;
    bool m_succeeded = false;
};

// The getters' common cases (an integer read as one, a text as a text or a date-time) are read
// here in place.
inline const SelectQuery::Cell* SelectQuery::current(int index) const
{
    // An unsigned comparison: a negative index is out of range as well.
    if (!m_row || static_cast<unsigned>(index) >= m_columnCount)
        return nullptr;
    return m_row + index;
}

inline int SelectQuery::getInt(int index) const
{
    if (!m_row || static_cast<unsigned>(index) >= m_columnCount)
        return 0;
    const Cell c = m_row[index];
    // The low 32 bits of the integer lie right above the kind.
    if ((c & 3) == 1)
        return static_cast<int>(static_cast<uint32_t>(c >> 2));
    return intOf(c);
}

inline int64_t SelectQuery::getDateTime(int index) const
{
    if (!m_row || static_cast<unsigned>(index) >= m_columnCount)
        return kNoDateTime;
    const Cell c = m_row[index];
    if ((c & 3) == 2) {
        bool yearRead = false;
        const int64_t seconds = parseLocalDateTime(textOf(c), &yearRead);
        return yearRead ? seconds : kNoDateTime;
    }
    return dateTimeOf(c);
}

inline std::string SelectQuery::getString(int index) const
{
    if (!m_row || static_cast<unsigned>(index) >= m_columnCount)
        return std::string();
    const Cell c = m_row[index];
    if ((c & 3) == 2)
        return std::string(textOf(c), textLengthOf(c));
    return stringOf(c);
}

class SqlDatabase
{
public:
    SqlDatabase();
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Why the last open failed.
    enum class OpenFailure {
        None,
        Refused,  // no file, no database, a password, a connection already open
        ReadOnly, // a read-write open the engine could only make read-only
        Damaged,  // the quick check found damage (or could not read the file to its end)
    };

    // Opens an existing database file: flag true read-write, false read-only. False for a
    // non-empty password (files are not protected), a missing file (nothing is created), a
    // file that is no database, or a connection already open; false too for a read-write
    // open of a file the engine can only read (no write would reach it) and for a file that
    // fails its quick check (nothing is written to a damaged file: it stays as it was). A
    // 5 s busy timeout; read-write: journal mode DELETE and synchronous FULL, read back and a
    // difference logged with "[FAIL]".
    bool open(const std::string& path, bool flag, const std::string& password);
    // The reason of the last failed open (None after a successful one).
    OpenFailure openFailure() const;
    // False while a transaction is open; otherwise the file is released.
    bool close();
    bool isOpen() const;

    // Runs exactly one statement (a second statement in the text: false, nothing runs);
    // count (when given) receives the rows changed.
    bool exec(const std::string& sql, int* count = nullptr);
    bool exec(const std::string& sql, const Row& params, int* count = nullptr);
    // One prepared statement run once per row, stopping at the first failure; rowIds (when
    // given) receives the new row id of each row an INSERT added.
    bool execMany(const std::string& sql, const std::vector<Row>& rows, std::vector<int64_t>* rowIds = nullptr);
    // A failed query gives a result without rows whose succeeded() is false.
    SelectQuery selectQuery(const std::string& sql);
    SelectQuery selectQuery(const std::string& sql, const Row& params);

    // BEGIN IMMEDIATE; commit and rollback are false when no transaction is open. A commit
    // the engine refuses rolls the transaction back.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;
    // The engine's text of the last failure (empty after a success).
    std::string lastErrorText() const;

    // A consistent copy of the open database (no transaction open) written to a temporary
    // file beside path, checked by a separate read-only connection (integrity check "ok"),
    // synced and renamed over path. A failure removes the temporary file and leaves an
    // existing file at path untouched.
    bool backupTo(const std::string& path);

private:
    friend void TestControlRunOnConnectionThread(SqlDatabase&, const std::function<void()>&);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Runs the work on the connection's own thread and waits for it (tests of calls made there).
void TestControlRunOnConnectionThread(SqlDatabase& database, const std::function<void()>& work);

namespace TestControl {

enum class Operation { Open, Exec, Select, Begin, Commit, Rollback, Close, Backup };

struct Call
{
    Operation operation;
    std::string sql; // the statement, or the path of open and backupTo
    Row values;
};

// Calls are logged only while logging is on (off at start).
void setLogging(bool on);
// The log of every call since the last clear (execMany logs one Exec per row).
std::vector<Call> calls();
void clearCalls();
// The n-th call (1 = the next) of the operation from now fails without running; with a
// text, only calls whose statement contains it are counted. Several plans may be active.
void failCall(Operation operation, int n, const std::string& sqlContains = std::string());
// Drops every plan and clears the log (logging stays as it is); the file faults below go too.
void reset();

// Faults of the file layer under every connection, for the engine's files whose path contains
// the text (every file with an empty text); a connection opened before the first fault was
// planned in the process is not reached. Several may be active at once.
enum class FileFault {
    // No journal can be created, as in a folder that cannot be written: the database opens,
    // and the first change of a transaction fails.
    RefuseJournal,
    // A read-write open of the database file gets it for reading only, as a file without
    // write permission (or immutable) gives it even to root.
    ReadOnlyDatabase,
    // Every write to the file fails as on a full disk.
    DiskFull,
};
void setFileFault(FileFault fault, bool on, const std::string& pathContains = std::string());
void clearFileFaults();

} // namespace TestControl

} // namespace Sqlink
