/*
 * Captures Qt's log output for tests: the LogLines constructor installs a handler that appends
 * lines to one global list, and the destructor puts the previous handler back. As list and saved
 * handler are shared, captures must not overlap.
 */
#include "ControlFixture.h"

#include <QString>

namespace ctltest {

namespace {

std::mutex g_logMutex;
std::vector<std::string> g_lines;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lines.push_back(text.toStdString());
}

} // namespace

LogLines::LogLines()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lines.clear();
    g_previous = qInstallMessageHandler(collect);
}

LogLines::~LogLines()
{
    // The old handler returns first, so later messages no longer reach the list being emptied.
    qInstallMessageHandler(g_previous);
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lines.clear();
}

bool LogLines::contains(const std::string& text) const { return count(text) > 0; }

size_t LogLines::count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    size_t n = 0;
    for (const std::string& line : g_lines)
        if (line.find(text) != std::string::npos)
            ++n;
    return n;
}

} // namespace ctltest
