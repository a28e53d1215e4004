// Log lines of the stream inputs, parsers and decoders: one UTF-8 text per message, written
// to Qt's message logger as it stands (no quotes, no added spaces).
#pragma once

#include <QDebug>
#include <QString>

#include <sstream>
#include <string>

namespace OndraSDK {

template <typename... Parts>
std::string streamText(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// A debug line made of the parts, streamed in order.
template <typename... Parts>
void streamLog(const Parts&... parts)
{
    qDebug().noquote() << QString::fromStdString(streamText(parts...));
}

// A warning line (failures, which begin with "[FAIL]").
template <typename... Parts>
void streamWarn(const Parts&... parts)
{
    qWarning().noquote() << QString::fromStdString(streamText(parts...));
}

} // namespace OndraSDK
