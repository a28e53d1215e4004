#include "core/files/atomicfile.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::atomic<int> g_failWriteIn{0};
std::atomic<int> g_failCommitIn{0};
std::atomic<int> g_failOpenIn{0};

// Counts one call down; true when this is the call that must fail.
bool injectedFailure(std::atomic<int>& countdown)
{
    int value = countdown.load();
    while (value > 0) {
        if (countdown.compare_exchange_weak(value, value - 1))
            return value == 1;
    }
    return false;
}

} // namespace

AtomicFile::AtomicFile(const QString& target) : m_file(target) {}

AtomicFile::~AtomicFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool AtomicFile::open()
{
    m_failed = false;
    m_injectedError = 0;
    m_writeError.clear();
    if (injectedFailure(g_failOpenIn)) {
        m_failed = true;
        m_injectedError = EACCES;
        return false;
    }
    // Unbuffered: every write reaches the system at once, so a write that fails (a full
    // disk) fails with the system's reason in the call that made it.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool AtomicFile::write(const QByteArray& bytes)
{
    return write(bytes.constData(), bytes.size());
}

bool AtomicFile::write(const char* data, qint64 size)
{
    if (m_failed || !m_file.isOpen())
        return false;
    const bool injected = injectedFailure(g_failWriteIn);
    // A write the system took only in part (the disk filled up on the way) says no reason:
    // the rest is written again, and that write fails with it.
    qint64 done = 0;
    while (!injected && done < size) {
        const qint64 written = m_file.write(data + done, size - done);
        if (written <= 0)
            break;
        done += written;
    }
    if (injected || done != size) {
        m_failed = true;
        m_injectedError = injected ? ENOSPC : 0;
        // The system's reason (a full disk, a file too large) is read before the cancel,
        // which puts its own text in its place.
        m_writeError = injected ? QString() : m_file.errorString();
        m_file.cancelWriting();
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    if (injectedFailure(g_failCommitIn)) {
        m_file.cancelWriting();
        m_file.commit(); // discards the temporary file
        m_failed = true;
        m_injectedError = ENOSPC;
        return false;
    }
    return m_file.commit();
}

void AtomicFile::cancel()
{
    m_failed = true;
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
}

QString AtomicFile::errorString() const
{
    // A planned failure fails as a full disk (or a folder that cannot be written) does.
    if (m_injectedError != 0)
        return QString::fromLocal8Bit(std::strerror(m_injectedError));
    if (!m_writeError.isEmpty())
        return m_writeError;
    return m_file.errorString();
}

void AtomicFile::TestControl::failNthWrite(int n)
{
    g_failWriteIn.store(n);
}

void AtomicFile::TestControl::failNthCommit(int n)
{
    g_failCommitIn.store(n);
}

void AtomicFile::TestControl::failNthOpen(int n)
{
    g_failOpenIn.store(n);
}

void AtomicFile::TestControl::reset()
{
    g_failWriteIn.store(0);
    g_failCommitIn.store(0);
    g_failOpenIn.store(0);
}
