// The log lines written while a MessageLog lives, for the analysis engine's tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace analysislog {

// The debug and warning lines while it lives.
class MessageLog
{
public:
    // The inner block frees the lock before the handler goes in. Clearing first keeps an earlier
    // log's lines out of this one.
    MessageLog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
            lines().clear();
        }
        m_previous = qInstallMessageHandler(&MessageLog::handler);
    }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }
    // Needs a whole line equal to the text, while count() also accepts a part of a line.
    bool contains(const QString& text) const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return lines().contains(text);
    }
    int count(const QString& part) const
    {
        std::lock_guard<std::mutex> lock(mutex());
        int n = 0;
        for (const QString& l : lines())
            n += l.contains(part) ? 1 : 0;
        return n;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    // Qt may call this from several threads, hence the lock. The text is stored and not passed on
    // to m_previous, so nothing is printed while a log lives.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines() << text;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace analysislog
