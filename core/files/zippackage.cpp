#include "core/files/zippackage.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileDevice>

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Offsets and sizes at and above this need ZIP64, which the packages never use.
constexpr quint64 kZip32Limit = 0xFFFFFFFFull;
// Data handed to zlib and minizip in pieces of at most this size (their counts are 32-bit).
constexpr qint64 kChunk = qint64(1) << 20;

// ---------------------------------------------------------------------------------------
// minizip's file functions over a QIODevice, read only; the "file name" it opens is the
// reader's window on the device.

} // namespace

// minizip reads the headers and names of an archive a byte or a field at a time and seeks
// before nearly each of them: the reads are served from a window of the device that a seek
// does not drop, so that listing a package costs a few reads of the device (read unbuffered)
// instead of one for every byte, or a new read buffer of the device's for every seek.
struct ZipPackageReader::Window
{
    static constexpr qint64 kBytes = 64 * 1024;
    QIODevice* device = nullptr;
    // The device as a file (null for bytes in memory), for minizip's question after every read
    // whether the device failed.
    QFileDevice* file = nullptr;
    // The device's size, asked once (a file's size is a call to the system each time).
    qint64 size = 0;
    qint64 pos = 0;
    // The window holds the device's bytes from start on; end is where the device was found
    // to end (-1 while unknown).
    qint64 start = 0;
    qint64 end = -1;
    QByteArray bytes;
    // The lowest position the device was read from (-1 before the first read): all that
    // minizip was handed lies between there and the device's end.
    qint64 lowest = -1;

    qint64 read(char* out, qint64 wanted)
    {
        // minizip reads headers a byte at a time (and a damaged header on past the end): one
        // byte in the window, or none past the end, is answered first.
        if (wanted == 1) {
            if (end >= 0 && pos >= end)
                return 0;
            const qint64 at = pos - start;
            if (quint64(at) < quint64(bytes.size())) {
                *out = bytes.constData()[at];
                ++pos;
                return 1;
            }
        }
        qint64 done = 0;
        while (done < wanted) {
            const qint64 inWindow = pos - start;
            if (inWindow >= 0 && inWindow < bytes.size()) {
                const qint64 n = std::min<qint64>(wanted - done, bytes.size() - inWindow);
                std::memcpy(out + done, bytes.constData() + inWindow, size_t(n));
                done += n;
                pos += n;
                continue;
            }
            if (end >= 0 && pos >= end)
                break; // nothing past the end
            if (wanted - done >= kBytes) {
                // A large read (inflating an entry) goes to the caller's buffer directly.
                if (!device->seek(pos))
                    break;
                lowest = lowest < 0 ? pos : std::min(lowest, pos);
                const qint64 n = device->read(out + done, wanted - done);
                if (n <= 0)
                    break;
                done += n;
                pos += n;
                continue;
            }
            // Windows start at multiples of their size, so that minizip's walk back from the
            // end of the archive and forth through its directory stays in one or two of them.
            const qint64 from = pos - pos % kBytes;
            if (!device->seek(from))
                break;
            lowest = lowest < 0 ? from : std::min(lowest, from);
            bytes.resize(int(kBytes));
            const qint64 n = device->read(bytes.data(), kBytes);
            bytes.resize(int(std::max<qint64>(n, 0)));
            start = from;
            if (n < kBytes)
                end = from + std::max<qint64>(n, 0);
            if (pos - start >= bytes.size())
                break;
        }
        return done;
    }
};

namespace {

voidpf ZCALLBACK deviceOpen(voidpf, const void* window, int) { return const_cast<void*>(window); }

uLong ZCALLBACK deviceRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    return uLong(static_cast<ZipPackageReader::Window*>(stream)->read(static_cast<char*>(buffer), qint64(size)));
}

uLong ZCALLBACK deviceWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK deviceTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<ZipPackageReader::Window*>(stream)->pos);
}

long ZCALLBACK deviceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* window = static_cast<ZipPackageReader::Window*>(stream);
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = window->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = window->size; break;
    default: return -1;
    }
    // Relative offsets may be negative (two's complement).
    qint64 target = 0;
    if (__builtin_add_overflow(base, static_cast<qint64>(offset), &target) || target < 0)
        return -1;
    // As the device's own seek: a file may be positioned past its end (reads there find
    // nothing), bytes in memory may not.
    if (target > window->size && window->file == nullptr)
        return -1;
    window->pos = target;
    return 0;
}

// The device belongs to the reader: closing the archive leaves it open.
int ZCALLBACK deviceClose(voidpf, voidpf) { return 0; }

int ZCALLBACK deviceError(voidpf, voidpf stream)
{
    const QFileDevice* file = static_cast<ZipPackageReader::Window*>(stream)->file;
    return file != nullptr && file->error() != QFileDevice::NoError ? 1 : 0;
}

zlib_filefunc64_def deviceFunctions()
{
    zlib_filefunc64_def functions;
    std::memset(&functions, 0, sizeof functions);
    functions.zopen64_file = deviceOpen;
    functions.zread_file = deviceRead;
    functions.zwrite_file = deviceWrite;
    functions.ztell64_file = deviceTell;
    functions.zseek64_file = deviceSeek;
    functions.zclose_file = deviceClose;
    functions.zerror_file = deviceError;
    return functions;
}

// Raw deflate (no zlib header) of all of `bytes`; empty on a zlib failure.
bool rawDeflate(const QByteArray& bytes, QByteArray& out)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(int(std::min<qint64>(qint64(deflateBound(&stream, uLong(bytes.size()))), std::numeric_limits<int>::max())));
    auto* in = reinterpret_cast<const Bytef*>(bytes.constData());
    qint64 consumed = 0;
    qint64 produced = 0;
    int rc = Z_OK;
    do {
        const qint64 inPiece = std::min<qint64>(kChunk, bytes.size() - consumed);
        stream.next_in = const_cast<Bytef*>(in + consumed);
        stream.avail_in = uInt(inPiece);
        const int flush = consumed + inPiece == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (produced == out.size())
                out.resize(int(std::min<qint64>(qint64(out.size()) * 2 + 64, std::numeric_limits<int>::max())));
            stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
            stream.avail_out = uInt(std::min<qint64>(kChunk, out.size() - produced));
            const uInt before = stream.avail_out;
            rc = deflate(&stream, flush);
            produced += before - stream.avail_out;
        } while (rc == Z_OK && (stream.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END)));
        consumed += inPiece - stream.avail_in;
    } while (rc == Z_OK && consumed < bytes.size());
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return false;
    out.resize(int(produced));
    return true;
}

uLong crcOf(const QByteArray& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (qint64 done = 0; done < bytes.size(); done += kChunk) {
        const qint64 piece = std::min<qint64>(kChunk, bytes.size() - done);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.constData() + done), uInt(piece));
    }
    return crc;
}

// MS-DOS date and time of the entries (two-second steps, years from 1980).
void dosDateTime(const QDateTime& time, quint16& date, quint16& clock)
{
    const QDateTime at = time.isValid() ? time : QDateTime::currentDateTime();
    const int year = std::max(1980, std::min(2107, at.date().year()));
    date = quint16(((year - 1980) << 9) | (at.date().month() << 5) | at.date().day());
    clock = quint16((at.time().hour() << 11) | (at.time().minute() << 5) | (at.time().second() / 2));
}

void put16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

bool isPlainAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A name the reader lists: a relative file path that cannot leave the folder it would be
// read into, nor hide part of itself behind a NUL.
bool isListedName(const QByteArray& raw)
{
    if (raw.isEmpty() || raw.size() > ZipPackageReader::kMaxNameBytes || raw.contains('\0'))
        return false;
    if (raw.endsWith('/'))
        return false; // a directory
    if (raw.startsWith('/') || (raw.size() >= 2 && raw.at(1) == ':'))
        return false;
    return !raw.contains("..") && !raw.contains('\\');
}

} // namespace

// ---------------------------------------------------------------------------------------
// Writer
//
// Written by hand rather than with minizip's writer: every entry is complete in memory before
// its local header is written, so the header carries its CRC and sizes and nothing is ever
// patched afterwards (sequential devices work too), and a failed write leaks nothing.

struct ZipPackageWriter::Record {
    QByteArray name;
    quint16 flags = 0;
    quint16 method = 0;
    quint16 time = 0;
    quint16 date = 0;
    quint32 crc = 0;
    quint32 storedSize = 0;
    quint32 size = 0;
    quint32 offset = 0;
};

ZipPackageWriter::ZipPackageWriter(QIODevice* device) : m_device(device)
{
    if (m_device == nullptr || (!m_device->isOpen() && !m_device->open(QIODevice::WriteOnly)) ||
        !m_device->isWritable())
        m_status = FileOpenError;
    else if (!m_device->isSequential())
        m_offset = quint64(m_device->pos());
}

ZipPackageWriter::~ZipPackageWriter()
{
    close();
}

void ZipPackageWriter::fail(Status status)
{
    if (m_status == NoError)
        m_status = status;
}

bool ZipPackageWriter::write(const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = m_device->write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            fail(FileWriteError);
            return false;
        }
        done += n;
    }
    m_offset += quint64(bytes.size());
    return true;
}

bool ZipPackageWriter::addFile(const QString& name, const QByteArray& bytes)
{
    if (m_closed || m_status != NoError)
        return false;
    const QByteArray rawName = name.toUtf8();
    if (rawName.isEmpty() || rawName.size() > 0xFFFF || rawName.contains('\0') || quint64(bytes.size()) >= kZip32Limit ||
        m_records.size() >= 0xFFFF) {
        fail(FileError);
        return false;
    }

    QByteArray deflated;
    const bool compress = m_policy == AutoCompress && !bytes.isEmpty() && rawDeflate(bytes, deflated) &&
                          deflated.size() < bytes.size();
    const QByteArray& stored = compress ? deflated : bytes;
    // The local header, the data, and what the central directory will add for this entry
    // must all stay below the 32-bit offsets.
    const quint64 end = m_offset + 30 + quint64(rawName.size()) + quint64(stored.size()) + m_directorySize + 46 +
                        quint64(rawName.size()) + 22;
    if (end >= kZip32Limit) {
        fail(FileError);
        return false;
    }

    Record record;
    record.name = rawName;
    // Bit 11: the name is UTF-8 (plain ASCII names leave it clear, as most writers do).
    record.flags = isPlainAscii(rawName) ? 0 : quint16(1u << 11);
    record.method = compress ? Z_DEFLATED : 0;
    dosDateTime(m_timestamp, record.date, record.time);
    record.crc = quint32(crcOf(bytes));
    record.storedSize = quint32(stored.size());
    record.size = quint32(bytes.size());
    record.offset = quint32(m_offset);

    QByteArray header;
    put32(header, 0x04034b50);
    putCommonFields(header, record);
    header.append(rawName);
    if (!write(header) || !write(stored))
        return false;
    m_directorySize += 46 + quint64(rawName.size());
    m_records.push_back(record);
    return true;
}

// Version needed, flags, method, time, date, CRC, both sizes, name length and an empty extra
// field: what a local header and a directory entry share.
void ZipPackageWriter::putCommonFields(QByteArray& out, const Record& record)
{
    put16(out, 20);
    put16(out, record.flags);
    put16(out, record.method);
    put16(out, record.time);
    put16(out, record.date);
    put32(out, record.crc);
    put32(out, record.storedSize);
    put32(out, record.size);
    put16(out, quint32(record.name.size()));
    put16(out, 0);
}

bool ZipPackageWriter::close()
{
    if (m_closed)
        return m_status == NoError;
    m_closed = true;
    if (m_status != NoError)
        return false;
    QByteArray directory;
    for (const Record& record : m_records) {
        put32(directory, 0x02014b50);
        put16(directory, (3u << 8) | 20); // made by: Unix, 2.0
        putCommonFields(directory, record);
        put16(directory, 0);              // comment length
        put16(directory, 0);              // disk
        put16(directory, 0);              // internal attributes
        put32(directory, 0100644u << 16); // a regular file, rw-r--r--
        put32(directory, record.offset);
        directory.append(record.name);
    }
    const quint32 start = quint32(m_offset);
    const quint32 size = quint32(directory.size());
    put32(directory, 0x06054b50);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, quint32(m_records.size()));
    put16(directory, quint32(m_records.size()));
    put32(directory, size);
    put32(directory, start);
    put16(directory, 0);
    if (write(directory)) {
        if (auto* file = qobject_cast<QFileDevice*>(m_device)) {
            if (!file->flush() || file->error() != QFileDevice::NoError)
                fail(FileWriteError);
        }
    }
    return m_status == NoError;
}

// ---------------------------------------------------------------------------------------
// Reader

// What a reader's walk found, with the bytes it walked: the walk reads nothing but the bytes
// from `from` to the end of the file, so a file of the same size with the same bytes there
// walks to the same result, whatever else in it changed.
struct ZipPackageDirectory
{
    qint64 size = 0;
    qint64 from = 0;
    QByteArray bytes;
    bool valid = false;
    QStringList names;
    QHash<QString, QPair<quint64, quint64>> positions;
};

ZipPackageReader::ZipPackageReader(const QString& path) : ZipPackageReader(path, nullptr) {}

ZipPackageReader::ZipPackageReader(const QString& path, std::shared_ptr<const ZipPackageDirectory> known)
{
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: the reader keeps a window of its own (see Window).
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_device = std::move(file);
    if (known && m_device->size() == known->size && m_device->seek(known->from) &&
        m_device->read(known->size - known->from) == known->bytes) {
        // The walk would read what it read before: only the archive's end record is read again
        // (minizip reads entries from there), and an archive found unreadable stays so.
        m_names = known->names;
        m_positions = known->positions;
        m_valid = known->valid && openArchive();
        m_directory = std::move(known);
        return;
    }
    open();
    if (m_window && m_window->lowest >= 0) {
        auto directory = std::make_shared<ZipPackageDirectory>();
        directory->size = m_window->size;
        directory->from = m_window->lowest;
        if (m_device->seek(directory->from))
            directory->bytes = m_device->read(directory->size - directory->from);
        directory->valid = m_valid;
        directory->names = m_names;
        directory->positions = m_positions;
        if (directory->bytes.size() == directory->size - directory->from)
            m_directory = std::move(directory);
    }
}

ZipPackageReader::ZipPackageReader(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    if (!buffer->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_device = std::move(buffer);
    open();
}

ZipPackageReader::~ZipPackageReader()
{
    if (m_zip != nullptr)
        unzClose(static_cast<unzFile>(m_zip));
}

// minizip on the device: false when it finds no archive there.
bool ZipPackageReader::openArchive()
{
    zlib_filefunc64_def functions = deviceFunctions();
    m_window = std::make_unique<Window>();
    m_window->device = m_device.get();
    m_window->file = qobject_cast<QFileDevice*>(m_device.get());
    m_window->size = m_device->size();
    m_zip = unzOpen2_64(m_window.get(), &functions);
    return m_zip != nullptr;
}

void ZipPackageReader::open()
{
    if (!openArchive())
        return;
    unzFile zip = static_cast<unzFile>(m_zip);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK || global.number_entry > ZPOS64_T(kMaxEntries))
        return;

    QByteArray name(0xFFFF + 1, '\0');
    unz_file_info64 info;
    int entries = 0;
    for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
        // The count in the end record can lie: the entries are counted as they are walked.
        if (rc != UNZ_OK || ++entries > kMaxEntries)
            return;
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            return;
        const QByteArray raw = name.left(int(std::min<uLong>(info.size_filename, uLong(name.size()))));
        if (!isListedName(raw))
            continue;
        const QString text = QString::fromUtf8(raw);
        if (m_names.contains(text))
            continue; // the first entry of a name is the one read
        unz64_file_pos position;
        if (unzGetFilePos64(zip, &position) != UNZ_OK)
            return;
        m_names.append(text);
        m_positions.insert(text, qMakePair(quint64(position.pos_in_zip_directory), quint64(position.num_of_file)));
    }
    m_valid = true;
}

bool ZipPackageReader::readFile(const QString& name, QByteArray& out, qint64 maxBytes)
{
    out.clear();
    if (!m_valid)
        return false;
    const auto found = m_positions.constFind(name);
    if (found == m_positions.constEnd())
        return false;
    unzFile zip = static_cast<unzFile>(m_zip);
    unz64_file_pos position{found->first, found->second};
    unz_file_info64 info;
    if (unzGoToFilePos64(zip, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Encrypted entries and methods other than stored and deflate are not read.
    if ((info.flag & 1u) != 0 || (info.compression_method != 0 && info.compression_method != Z_DEFLATED))
        return false;
    // The declared size decides before anything is inflated.
    const quint64 declared = info.uncompressed_size;
    if (maxBytes < 0 || declared > quint64(maxBytes) || declared > quint64(std::numeric_limits<int>::max()) ||
        quint64(m_totalRead) + declared > quint64(m_totalLimit))
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    QByteArray data(int(declared), '\0');
    qint64 got = 0;
    bool ok = true;
    // minizip hands out at most the declared size; a stream that holds more fails its CRC,
    // one that holds less ends early.
    while (got < qint64(declared)) {
        const int n = unzReadCurrentFile(zip, data.data() + got, unsigned(std::min<qint64>(kChunk, qint64(declared) - got)));
        if (n <= 0) {
            ok = false;
            break;
        }
        got += n;
    }
    char extra = 0;
    if (ok && unzReadCurrentFile(zip, &extra, 1) != 0)
        ok = false;
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;
    if (!ok)
        return false;
    m_totalRead += got;
    out = std::move(data);
    return true;
}
