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
    if (injectedFailure(g_failOpenIn)) {
        m_failed = true;
        m_injectedError = EACCES;
        return false;
    }
    return m_file.open(QIODevice::WriteOnly);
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
    if (injected || m_file.write(data, size) != size) {
        m_failed = true;
        m_injectedError = injected ? ENOSPC : 0;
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
