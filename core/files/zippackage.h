// Writing and reading zip packages (report documents, report templates); the reader is
// minizip's.
//
// The writer produces plain archives: local headers carry the CRC and both sizes (no data
// descriptor), no extra fields, no encryption and no ZIP64; an entry or an archive of 4 GiB
// or more is refused. The reader never extracts anything to disk and never inflates more
// than it was allowed to: a file's declared size is checked against the caller's limit
// before anything is inflated, the output buffer never grows past the declared size, and
// one reader inflates at most a set total over its life.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

class ZipPackageWriter
{
public:
    enum CompressionPolicy { NeverCompress, AutoCompress };
    enum Status { NoError, FileWriteError, FileOpenError, FileError };

    // Writes into `device` (QFile, QSaveFile, QBuffer), from its current position on; a device
    // that is not open yet is opened for writing. The device is not closed by the writer.
    explicit ZipPackageWriter(QIODevice* device);
    ~ZipPackageWriter();
    ZipPackageWriter(const ZipPackageWriter&) = delete;
    ZipPackageWriter& operator=(const ZipPackageWriter&) = delete;

    // AutoCompress deflates and stores an entry as it is when deflating does not shrink it.
    void setCompressionPolicy(CompressionPolicy policy) { m_policy = policy; }
    CompressionPolicy compressionPolicy() const { return m_policy; }

    // The modification time written for the entries added after it; the current time when
    // none is set (a fixed one makes packages byte for byte repeatable).
    void setTimestamp(const QDateTime& time) { m_timestamp = time; }

    // Adds one file entry; false (and the status set) on any failure.
    bool addFile(const QString& name, const QByteArray& bytes);

    // Writes the central directory and flushes the device; false on any failure, also an
    // earlier one. Called by the destructor when not called before.
    bool close();

    Status status() const { return m_status; }
    bool isClosed() const { return m_closed; }

private:
    struct Record;
    void fail(Status status);
    bool write(const QByteArray& bytes);
    static void putCommonFields(QByteArray& out, const Record& record);

    QIODevice* m_device = nullptr;
    std::vector<Record> m_records;
    quint64 m_offset = 0;
    quint64 m_directorySize = 0;
    CompressionPolicy m_policy = AutoCompress;
    QDateTime m_timestamp;
    Status m_status = NoError;
    bool m_closed = false;
};

// What a reader found in an archive's directory, with the bytes of the file its walk read (a
// later reader of a file with those same bytes takes it instead of walking the directory
// again). Immutable; defined in zippackage.cpp.
struct ZipPackageDirectory;

class ZipPackageReader
{
public:
    static constexpr int kMaxEntries = 4096;
    static constexpr int kMaxNameBytes = 255;
    static constexpr qint64 kDefaultTotalLimit = qint64(256) * 1024 * 1024;

    explicit ZipPackageReader(const QString& path);
    // A reader of the file at `path` that takes `known` as its directory when the file has the
    // size and, where the walk read them, the bytes that `known` was found in (comparing them
    // is one read; the walk reads each header field by itself); otherwise, and for a null
    // `known`, it walks the directory itself.
    ZipPackageReader(const QString& path, std::shared_ptr<const ZipPackageDirectory> known);
    explicit ZipPackageReader(const QByteArray& bytes);
    ~ZipPackageReader();
    ZipPackageReader(const ZipPackageReader&) = delete;
    ZipPackageReader& operator=(const ZipPackageReader&) = delete;

    // False when the bytes are no zip archive, or one of more than kMaxEntries entries.
    bool isValid() const { return m_valid; }

    // The file entries in archive order, without directories and without names that are
    // absolute, contain "..", a backslash or a NUL, or are longer than kMaxNameBytes.
    QStringList fileNames() const { return m_names; }

    // Reads the first file entry of exactly that name into `out`. False when there is none,
    // its declared size is above `maxBytes`, the data inflate to more or less than declared,
    // the CRC does not match, the entry is encrypted, or the reader's total would pass
    // totalLimit(); `out` is then empty.
    bool readFile(const QString& name, QByteArray& out, qint64 maxBytes);

    // The directory as this reader has it, for the next reader of the same file; null for
    // bytes in memory and for a file that could not be opened or read.
    std::shared_ptr<const ZipPackageDirectory> directory() const { return m_directory; }

    void setTotalLimit(qint64 bytes) { m_totalLimit = bytes; }
    qint64 totalLimit() const { return m_totalLimit; }
    qint64 totalRead() const { return m_totalRead; }

    // What minizip reads the device through (zippackage.cpp).
    struct Window;

private:
    void open();
    bool openArchive();

    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<Window> m_window;
    void* m_zip = nullptr;
    bool m_valid = false;
    QStringList m_names;
    // Where the first entry of each listed name stands (directory offset, entry number).
    QHash<QString, QPair<quint64, quint64>> m_positions;
    qint64 m_totalLimit = kDefaultTotalLimit;
    qint64 m_totalRead = 0;
    std::shared_ptr<const ZipPackageDirectory> m_directory;
};
