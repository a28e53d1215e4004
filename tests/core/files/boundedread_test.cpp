// Reading a file of bounded size: at most the bytes asked for, whatever the file holds, and
// the same bytes from a device that tells no size.
#include "core/files/boundedread.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Byte i is i * 31 + i / 256 cut to a char. The second term shifts each block of 256 by one, so
// byte 0 is 0 but byte 256 is 1, and a piece read from 256 bytes off does not compare equal.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + i / 256);
    return bytes;
}

// A device that tells no size and hands out at most a few bytes a read.
class Trickle : public QIODevice
{
public:
    explicit Trickle(const QByteArray& bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }
    // For a sequential device QIODevice::size() gives only the bytes available now, so the reader
    // cannot plan on a total.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // With 10 bytes held, reads that ask for 7 or more get 7, then 3, then 0 at the end.
        const qint64 n = std::min<qint64>({maxSize, 7, qint64(m_bytes.size()) - m_at});
        std::copy(m_bytes.constData() + m_at, m_bytes.constData() + m_at + n, data);
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

TEST(BoundedRead, ReadsAtMostWhatIsAskedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row
    {
        const char* name;
        int fileSize;
        qint64 maxBytes;
        int skipped;
    } rows[] = {
        {"empty file", 0, 100, 0},
        {"smaller than asked for", 1000, 100000, 0},
        {"exactly as asked for", 4096, 4096, 0},
        {"one byte more than asked for", 4097, 4096, 0},
        {"much larger than asked for, over several pieces", 150000, 100001, 0},
        {"from a position", 5000, 100000, 1234},
        {"nothing asked for", 10, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray content = pattern(row.fileSize);
        const QString path = dir.filePath(QStringLiteral("f"));
        {
            // The inner scope closes the file, which flushes it before it is opened for reading.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(content), qint64(content.size()));
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(in.seek(row.skipped));
        // mid() stops at the end of the content: 5000 bytes from 1234 on give 3766, although
        // 100000 are asked for.
        const QByteArray expected = content.mid(row.skipped, int(std::max<qint64>(0, row.maxBytes)));
        EXPECT_EQ(readUpTo(in, row.maxBytes), expected);
        Trickle trickle(content.mid(row.skipped));
        EXPECT_EQ(readUpTo(trickle, row.maxBytes), expected);
    }
}

} // namespace
