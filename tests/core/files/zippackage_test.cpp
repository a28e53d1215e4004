/*
 * Checks ZipPackageWriter and ZipPackageReader against each other, against python3 and zip, and
 * against archives put together by hand. pattern() and text() supply the two kinds of content,
 * bytes that resist deflate and text that shrinks, and samplePackage() joins both in one package.
 * hostileArchives() holds archives whose names, sizes or checksums the reader has to refuse or
 * limit, and it also supplies the fuzz seeds. le16() and le32() look at raw headers without the
 * reader, so a mistake that writer and reader share would still show.
 */
#include "core/files/zippackage.h"
#include "tests/fixtures/failing_device.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tools/ia_zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A fixed time keeps samplePackage() independent of the clock, so repeated calls can be compared
// by bytes and by offset. ZIP keeps seconds in steps of two, and 26 is even.
const QDateTime kStamp(QDate(2026, 3, 14), QTime(15, 9, 26));

// Computes each byte from its position and the seed, so a test can build the expected content
// again instead of keeping it. With seed 3 the first two bytes are (0 + 51 + 0) ^ 0 = 51 and (131
// + 51 + 0) ^ 0 = 182. The squared term breaks the steady step of 131 and leaves deflate little to
// shorten, which the first test needs for its 700-byte picture. i * i is an int, which limits n to
// 46341.
QByteArray pattern(int n, int seed)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((i * 131 + seed * 17 + (i >> 7) * 29) ^ (i * i >> 3));
    return bytes;
}

// One line is 50 bytes with its newline, so text(400) is 8 whole lines and text(3000) is 60. The
// loop runs up to the next multiple of 50 and left() cuts back, so another n would end inside a
// line.
QByteArray text(int n)
{
    QByteArray bytes;
    while (bytes.size() < n)
        bytes += "<text:p text:style-name=\"P1\">report line</text:p>\n";
    return bytes.left(n);
}

std::vector<uint8_t> toVector(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }
QByteArray toBytes(const std::vector<uint8_t>& bytes)
{
    // This constructor copies, so the result outlives a temporary vector such as the one
    // writeZip() returns.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// Reads a little-endian value: the bytes 50 4B 03 04 give 0x04034b50. Each byte goes through
// uint8_t first, because a signed char of 0x80 or more would be sign-extended and spoil the higher
// bytes. The caller must make sure that at + 3 is still inside the array.
uint32_t le32(const QByteArray& bytes, int at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}
// Goes through le32(), so four bytes must be there from this position on, not just two.
uint16_t le16(const QByteArray& bytes, int at) { return uint16_t(le32(bytes, at) & 0xFFFF); }

// A deflated entry for the hand-made archives below, made with zlib directly.
iazip::Entry deflatedEntry(const std::string& name, const QByteArray& bytes)
{
    z_stream stream;
    // Zeroed allocator fields make zlib use its own malloc and free.
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits give raw deflate data without the zlib header and trailer, the form in
    // which a ZIP entry of method 8 is stored.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets the single deflate() call with Z_FINISH take the whole input;
    // total_out then cuts the buffer to what was written.
    std::vector<uint8_t> out(deflateBound(&stream, uLong(bytes.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    iazip::Entry entry;
    entry.name = name;
    entry.method = 8;
    entry.stored = out;
    // ZIP defines the CRC over the unpacked bytes, so it is taken from the input and not from the
    // deflated output.
    entry.crc = iazip::crc32(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    entry.uncompressedSize = uint32_t(bytes.size());
    return entry;
}

iazip::Entry storedEntry(const std::string& name, const QByteArray& bytes)
{
    return iazip::storedEntry(name, toVector(bytes));
}

// A small package as the report writer makes one: "mimetype" stored first, then parts
// that deflate well and one that does not.
QByteArray samplePackage()
{
    QBuffer buffer;
    ZipPackageWriter writer(&buffer);
    writer.setTimestamp(kStamp);
    // The policy applies to the files added after it: "mimetype" is stored, and the later parts
    // are left to the writer's own choice.
    writer.setCompressionPolicy(ZipPackageWriter::NeverCompress);
    writer.addFile("mimetype", "application/vnd.oasis.opendocument.text");
    writer.setCompressionPolicy(ZipPackageWriter::AutoCompress);
    writer.addFile("content.xml", text(3000));
    writer.addFile("Pictures/Picture2.png", pattern(700, 3));
    writer.addFile("META-INF/manifest.xml", text(400));
    // The package is complete only with its central directory at the end, so close() has to come
    // before the buffer is copied.
    writer.close();
    return buffer.data();
}

// Archives a reader must survive, each with what makes it hostile.
std::vector<std::pair<std::string, std::vector<uint8_t>>> hostileArchives()
{
    // The data and CRC belong to the full 1048576 zeros; just the declared size is changed
    // afterwards.
    iazip::Entry liar = deflatedEntry("zeros.bin", QByteArray(1 << 20, '\0'));
    liar.uncompressedSize = 100; // declared small, inflates to 1 MiB
    iazip::Entry badCrc = storedEntry("crc.bin", pattern(300, 5));
    // Flipping one bit makes the CRC wrong whatever its value was, while sizes and data still
    // agree.
    badCrc.crc ^= 0x10u;
    iazip::Entry huge = storedEntry("huge.bin", pattern(64, 6));
    // Declares 2147483632 bytes where 64 are stored. That is 16 below 2^31, so the number stays
    // positive even in a signed 32-bit int.
    huge.uncompressedSize = 0x7FFFFFF0u;
    // The archive names are also keys: the bounds test looks its archives up by them, and the seed
    // test passes them on.
    return {
        {"names.zip", iazip::writeZip({storedEntry("../x", "up"), storedEntry("/etc/x", "root"),
                                       storedEntry("a\\b", "slash"), storedEntry("C:x", "drive"),
                                       storedEntry("dir/", ""), storedEntry("ok.txt", "fine"),
                                       storedEntry("ok.txt", "second")})},
        {"zeros_declared_small.zip", iazip::writeZip({liar})},
        {"zeros_honest.zip", iazip::writeZip({deflatedEntry("zeros.bin", QByteArray(1 << 20, '\0'))})},
        {"bad_crc.zip", iazip::writeZip({badCrc})},
        {"huge_declared.zip", iazip::writeZip({huge})},
    };
}

TEST(ZipPackage, WrittenPackageReadsBackWithPlainLocalHeaders)
{
    const QByteArray package = samplePackage();
    // "mimetype" first, stored, without extra field or data descriptor, its text at 38.
    EXPECT_EQ(le32(package, 0), 0x04034b50u);
    EXPECT_EQ(le16(package, 6) & 0x8, 0);  // no data descriptor
    EXPECT_EQ(le16(package, 8), 0);        // stored
    EXPECT_EQ(le16(package, 28), 0);       // no extra field
    EXPECT_EQ(package.mid(30, 8), QByteArray("mimetype"));
    // The local header takes 30 bytes and the name 8, which puts the text at 38. It is 39 bytes
    // long, so the next local header starts at 77.
    EXPECT_EQ(package.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));

    // Every local header carries the CRC and sizes itself: walk them without the directory.
    struct Seen { QByteArray name; int method; };
    std::vector<Seen> seen;
    int at = 0;
    // The walk ends at the first signature that is not a local header's, which in a sound package
    // is the start of the central directory.
    while (le32(package, at) == 0x04034b50u) {
        const int flags = le16(package, at + 6);
        const int nameLength = le16(package, at + 26);
        EXPECT_EQ(flags & 0x9, 0) << at; // neither encrypted nor with a data descriptor
        EXPECT_EQ(le16(package, at + 28), 0) << at;
        const QByteArray name = package.mid(at + 30, nameLength);
        const uint32_t size = le32(package, at + 22);
        const uint32_t stored = le32(package, at + 18);
        const QByteArray data = package.mid(at + 30 + nameLength, int(stored));
        // The CRC covers unpacked bytes, so the slice cut from the package can be checked directly
        // only where the entry is stored.
        if (le16(package, at + 8) == 0)
            EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())), le32(package, at + 14));
        EXPECT_GT(size, 0u) << name.constData();
        seen.push_back({name, le16(package, at + 8)});
        // The step to the next header counts neither an extra field nor a data descriptor, which
        // is why both are expected to be absent above.
        at += 30 + nameLength + int(stored);
    }
    // Must be an ASSERT, since the lines below index up to seen[3].
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].name, QByteArray("content.xml"));
    EXPECT_EQ(seen[1].method, 8);  // text deflates
    EXPECT_EQ(seen[2].method, 0);  // the noisy picture does not shrink: stored
    EXPECT_EQ(seen[3].method, 8);

    ZipPackageReader reader(package);
    ASSERT_TRUE(reader.isValid());
    EXPECT_THAT(reader.fileNames(), testing::ElementsAre("mimetype", "content.xml", "Pictures/Picture2.png",
                                                         "META-INF/manifest.xml"));
    QByteArray out;
    ASSERT_TRUE(reader.readFile("content.xml", out, 1 << 20));
    EXPECT_EQ(out, text(3000));
    // The cap is inclusive: 700 bytes fit a cap of exactly 700.
    ASSERT_TRUE(reader.readFile("Pictures/Picture2.png", out, 700));
    EXPECT_EQ(out, pattern(700, 3));
    EXPECT_FALSE(reader.readFile("Pictures/Picture2.png", out, 699)); // declared above the cap
    // out still held the 700 bytes of the read before, so this shows that a refused read empties
    // it.
    EXPECT_TRUE(out.isEmpty());
    // A name has to match in full; "content" is just the beginning of "content.xml".
    EXPECT_FALSE(reader.readFile("content", out, 1 << 20));
}

// Python's zipfile is an independent reader of what we write, Info-ZIP's zip an independent
// writer of what we read.
TEST(ZipPackage, OtherToolsAgreeWithUs)
{
    const QString python = QStandardPaths::findExecutable("python3");
    const QString zip = QStandardPaths::findExecutable("zip");
    if (python.isEmpty() || zip.isEmpty())
        GTEST_SKIP() << "python3 and zip are installed by scripts/setup-test";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ours(dir.filePath("ours.zip"));
    ASSERT_TRUE(ours.open(QIODevice::WriteOnly));
    ASSERT_EQ(ours.write(samplePackage()), samplePackage().size());
    // Closing flushes QFile's buffer, so that the other process sees the whole package.
    ours.close();
    QProcess check;
    // testzip() reads every entry and returns None when all CRCs match. Each printed line then
    // gives name, unpacked size, method and length of the extra field, so "mimetype 39 0 0" means
    // 39 bytes, stored, no extra field.
    check.start(python, {"-c", "import sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1])\n"
                               "assert z.testzip() is None\n"
                               "for i in z.infolist(): print(i.filename, i.file_size, i.compress_type, len(i.extra))\n",
                         ours.fileName()});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().constData();
    EXPECT_EQ(check.readAllStandardOutput(), QByteArray("mimetype 39 0 0\ncontent.xml 3000 8 0\n"
                                                        "Pictures/Picture2.png 700 0 0\n"
                                                        "META-INF/manifest.xml 400 8 0\n"));

    QFile a(dir.filePath("a.xml"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(text(5000));
    a.close();
    QFile b(dir.filePath("b.bin"));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(pattern(2000, 9));
    b.close();
    QProcess pack;
    // Running zip inside the folder lets it take relative names, so the entries are called "a.xml"
    // and "b.bin" without a path.
    pack.setWorkingDirectory(dir.path());
    pack.start(zip, {"-6", "-X", "-q", "theirs.zip", "a.xml", "b.bin"});
    ASSERT_TRUE(pack.waitForFinished(60000));
    ASSERT_EQ(pack.exitCode(), 0);
    // A QString is a path to open, while a QByteArray is taken as the archive itself.
    ZipPackageReader reader(dir.filePath("theirs.zip"));
    ASSERT_TRUE(reader.isValid());
    EXPECT_THAT(reader.fileNames(), testing::ElementsAre("a.xml", "b.bin"));
    QByteArray out;
    ASSERT_TRUE(reader.readFile("a.xml", out, 5000));
    EXPECT_EQ(out, text(5000));
    ASSERT_TRUE(reader.readFile("b.bin", out, 5000));
    EXPECT_EQ(out, pattern(2000, 9));
}

TEST(ZipPackage, HostileArchivesAreReadWithinBounds)
{
    const auto archives = hostileArchives();
    // An unknown name fails the test but still returns a reader, over empty bytes, so the callers
    // can use the pointer without a null check.
    auto reader = [&](const std::string& name) {
        for (const auto& [file, bytes] : archives)
            if (file == name)
                return std::make_unique<ZipPackageReader>(toBytes(bytes));
        ADD_FAILURE() << name;
        return std::make_unique<ZipPackageReader>(QByteArray());
    };
    QByteArray out;

    // Names that could leave the folder, directories: not listed; of two entries of one
    // name the first is read.
    auto names = reader("names.zip");
    ASSERT_TRUE(names->isValid());
    EXPECT_THAT(names->fileNames(), testing::ElementsAre("ok.txt"));
    ASSERT_TRUE(names->readFile("ok.txt", out, 100));
    EXPECT_EQ(out, QByteArray("fine"));
    // A name left out of the list cannot be read by asking for it either.
    EXPECT_FALSE(names->readFile("../x", out, 100));

    // The archives open, and the read is what has to fail. In the first, the declared 100 bytes
    // pass the cap of 65536, so the refusal has to come from what the data inflates to. The honest
    // one declares 1 MiB against the same cap. The 300 bytes of "crc.bin" fit their cap easily,
    // which leaves the checksum as the reason.
    struct Case { const char* archive; const char* entry; qint64 cap; };
    for (const Case& c : {Case{"zeros_declared_small.zip", "zeros.bin", 64 * 1024},
                          Case{"zeros_honest.zip", "zeros.bin", 64 * 1024},
                          Case{"bad_crc.zip", "crc.bin", 1 << 20},
                          Case{"huge_declared.zip", "huge.bin", 64 * 1024}}) {
        auto r = reader(c.archive);
        ASSERT_TRUE(r->isValid()) << c.archive;
        EXPECT_FALSE(r->readFile(c.entry, out, c.cap)) << c.archive;
        EXPECT_TRUE(out.isEmpty()) << c.archive;
        // A refused entry must not use up any of the reader's total.
        EXPECT_EQ(r->totalRead(), 0) << c.archive;
    }
    // The honest one reads with room for it.
    ASSERT_TRUE(reader("zeros_honest.zip")->readFile("zeros.bin", out, 1 << 20));
    EXPECT_EQ(out, QByteArray(1 << 20, '\0'));

    // Damaged bytes: no archive at all, or cut in the middle.
    EXPECT_FALSE(ZipPackageReader(QByteArray("PK\x03\x04 not really")).isValid());
    // The stored picture alone takes 700 bytes, so the first 200 end long before the central
    // directory.
    EXPECT_FALSE(ZipPackageReader(samplePackage().left(200)).isValid());
    EXPECT_FALSE(ZipPackageReader(QString("/nonexistent/package.odt")).isValid());
}

TEST(ZipPackage, EntryCountAndTotalAreBounded)
{
    std::vector<iazip::Entry> entries;
    // The names "e0", "e1" and so on are distinct, so no entry drops out as a duplicate. Exactly
    // kMaxEntries is accepted; one more makes the whole archive invalid rather than shortening its
    // list.
    for (int i = 0; i < ZipPackageReader::kMaxEntries; ++i)
        entries.push_back(storedEntry("e" + std::to_string(i), "x"));
    EXPECT_TRUE(ZipPackageReader(toBytes(iazip::writeZip(entries))).isValid());
    entries.push_back(storedEntry("one-too-many", "x"));
    EXPECT_FALSE(ZipPackageReader(toBytes(iazip::writeZip(entries))).isValid());

    ZipPackageReader reader(toBytes(iazip::writeZip({storedEntry("a", pattern(60, 1)), storedEntry("b", pattern(60, 2))})));
    // Entry "a" brings the total to 60. "b" would make it 120, above 100, and is refused although
    // the cap of its own call is 1000; the total stays at 60.
    reader.setTotalLimit(100);
    QByteArray out;
    ASSERT_TRUE(reader.readFile("a", out, 1000));
    EXPECT_FALSE(reader.readFile("b", out, 1000));
    EXPECT_EQ(reader.totalRead(), 60);
}

// A reader given the directory of an earlier reader of the same file takes it instead of
// walking the directory again, and reads the same entries; a file written again, even in
// place with the same size, is walked anew and read as it now is.
TEST(ZipPackage, ReaderTakesTheDirectoryOfTheSameUnchangedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("package.zip");
    // The ASSERTs leave only this lambda, not the test. The file is closed when the lambda ends,
    // so a reader opened afterwards sees all the bytes.
    auto writeFile = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const QByteArray first = toBytes(iazip::writeZip({storedEntry("a.txt", "first"), storedEntry("b.txt", pattern(80, 1))}));
    writeFile(first);

    ZipPackageReader walked(path);
    ASSERT_TRUE(walked.isValid());
    ASSERT_NE(walked.directory(), nullptr);
    ZipPackageReader again(path, walked.directory());
    // Compares the pointers: the second reader shares the very directory it was given, not an
    // equal copy.
    EXPECT_EQ(again.directory(), walked.directory());
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.fileNames(), walked.fileNames());
    QByteArray out;
    ASSERT_TRUE(again.readFile("b.txt", out, 1000));
    EXPECT_EQ(out, pattern(80, 1));
    // Each reader keeps its own total.
    again.setTotalLimit(100);
    // This reader has already read 80 bytes, and 80 more would pass 100: a limit set late still
    // counts earlier reads. The third reader starts from zero and may read the same entry.
    EXPECT_FALSE(again.readFile("b.txt", out, 1000));
    ZipPackageReader third(path, walked.directory());
    third.setTotalLimit(100);
    EXPECT_TRUE(third.readFile("b.txt", out, 1000));

    // The same size and inode, other names and bytes.
    const QByteArray second = toBytes(iazip::writeZip({storedEntry("c.txt", "other"), storedEntry("d.txt", pattern(80, 2))}));
    // Equal sizes make sure that the change below cannot be noticed by the file's length. Both
    // archives use names of five characters and contents of 5 and 80 bytes.
    ASSERT_EQ(second.size(), first.size());
    writeFile(second);
    ZipPackageReader changed(path, walked.directory());
    EXPECT_NE(changed.directory(), walked.directory());
    ASSERT_TRUE(changed.isValid());
    EXPECT_EQ(changed.fileNames(), QStringList({"c.txt", "d.txt"}));
    EXPECT_FALSE(changed.readFile("b.txt", out, 1000));
    ASSERT_TRUE(changed.readFile("d.txt", out, 1000));
    EXPECT_EQ(out, pattern(80, 2));

    // An archive found unreadable reads as unreadable from its kept directory too.
    writeFile(first.left(first.size() - 10));
    ZipPackageReader cut(path);
    EXPECT_FALSE(cut.isValid());
    ZipPackageReader cutAgain(path, cut.directory());
    EXPECT_EQ(cutAgain.directory(), cut.directory());
    EXPECT_FALSE(cutAgain.isValid());
    // Bytes in memory have no file to compare with.
    EXPECT_EQ(ZipPackageReader(first).directory(), nullptr);
}

// A write failure anywhere - in the first entry, in a picture, in the central directory - is
// a failed package, never a quiet success.
TEST(ZipPackage, WriteFailuresAreReported)
{
    const QByteArray whole = samplePackage();
    // The end record closes the package with the directory's offset (4 bytes) and the comment
    // length (2 bytes), so the offset starts 6 bytes before the end. This holds only for a package
    // without an archive comment.
    const int directory = int(le32(whole, whole.size() - 6));
    // As offsets in the package, 20 lies in the first local header, 50 in the "mimetype" text,
    // directory - 300 in the stored picture, directory + 10 in the first directory record and size
    // - 5 in the end record.
    for (const qint64 limit : {qint64(20), qint64(50), qint64(directory - 300), qint64(directory + 10),
                               qint64(whole.size() - 5)}) {
        FailingDevice device(limit);
        ZipPackageWriter writer(&device);
        writer.setTimestamp(kStamp);
        writer.setCompressionPolicy(ZipPackageWriter::NeverCompress);
        bool ok = writer.addFile("mimetype", "application/vnd.oasis.opendocument.text");
        writer.setCompressionPolicy(ZipPackageWriter::AutoCompress);
        // The call stands to the left of &&, so it runs even after an earlier failure. With ok
        // first, the remaining calls would be skipped and the writer's behaviour after an error
        // would go untested.
        ok = writer.addFile("content.xml", text(3000)) && ok;
        ok = writer.addFile("Pictures/Picture2.png", pattern(700, 3)) && ok;
        ok = writer.addFile("META-INF/manifest.xml", text(400)) && ok;
        ok = writer.close() && ok;
        EXPECT_FALSE(ok) << limit;
        EXPECT_NE(writer.status(), ZipPackageWriter::NoError) << limit;
    }
    // With -1 the device cannot be opened. The writer reports that from its constructor on, and
    // later calls fail instead of writing.
    FailingDevice unopenable(-1);
    ZipPackageWriter refused(&unopenable);
    EXPECT_EQ(refused.status(), ZipPackageWriter::FileOpenError);
    EXPECT_FALSE(refused.addFile("mimetype", "x"));
    EXPECT_FALSE(refused.close());

    // On Linux, writes to /dev/full fail for lack of space. QFile buffers, so the short deflated
    // entry may be accepted at first and the error appear only on flushing; hence close() is the
    // call that is checked. Where the device cannot be opened, this part is passed over.
    QFile full("/dev/full");
    if (full.open(QIODevice::WriteOnly)) {
        ZipPackageWriter writer(&full);
        writer.addFile("content.xml", text(3000));
        EXPECT_FALSE(writer.close());
    }
}

// The seeds of the reader's fuzz harness: packages our writer makes and the hostile archives.
TEST(ZipPackage, FuzzSeedsAreCommitted)
{
    // The seeds are built anew on each run, so an edit to pattern(), text(), samplePackage() or
    // the hostile archives also changes what is handed to corpusFaults().
    SeedCorpus::Seeds seeds = hostileArchives();
    seeds.emplace_back("package.zip", toVector(samplePackage()));
    EXPECT_THAT(SeedCorpus::corpusFaults("zip_package_read", seeds), testing::IsEmpty());
}

} // namespace
