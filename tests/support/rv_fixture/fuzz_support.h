// Header-only helpers of the player's fuzz harnesses: a silent Qt message handler and the
// input held as an anonymous memory file that the file input can open by path.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace rvfuzz {

inline void quietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}
inline void silenceQtLog() { qInstallMessageHandler(quietHandler); }

class MemFile
{
public:
    MemFile(const uint8_t* data, size_t size) : m_fd(memfd_create("rvp_fuzz", 0))
    {
        if (m_fd >= 0 && size > 0 && write(m_fd, data, size) != ssize_t(size)) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~MemFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;
    bool ok() const { return m_fd >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

} // namespace rvfuzz
