#include "tests/rvrecorder/RecorderTestSupport.h"

#include <QElapsedTimer>
#include <QThread>

#include <fstream>
#include <stdexcept>
#include <iterator>

namespace rvrtest {

FakeQuery::FakeQuery() : addiInfo(64, 0xA5)
{
}

bool FakeQuery::getAddiInfo(OndraSDK::SharedBlock& block)
{
    if (throwOnAddiInfo.load())
        throw std::runtime_error("no add-info block");
    if (addiInfo.empty()) {
        block.clear();
        return false;
    }
    block.assign(addiInfo.data(), addiInfo.size());
    return true;
}

int32_t CallbackLog::callback(int32_t code, const char* text, uint32_t size, void* user)
{
    auto* log = static_cast<CallbackLog*>(user);
    std::lock_guard<std::mutex> lock(log->m_mutex);
    log->m_entries.push_back(Entry{code, text ? std::string(text) : std::string("(null)"), size});
    log->m_cv.notify_all();
    return 0;
}

std::vector<CallbackLog::Entry> CallbackLog::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

std::vector<int32_t> CallbackLog::codes() const
{
    std::vector<int32_t> out;
    for (const Entry& e : entries())
        out.push_back(e.code);
    return out;
}

bool CallbackLog::waitForCount(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_entries.size() >= count; });
}

namespace {

struct LogStore
{
    std::mutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
};

LogStore& store()
{
    static LogStore s;
    return s;
}

void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    LogStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines << text;
}

} // namespace

LogCapture::LogCapture()
{
    LogStore& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.lines.clear();
    }
    s.previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(store().previous);
}

QStringList LogCapture::lines() const
{
    LogStore& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

bool LogCapture::contains(const QString& text) const
{
    for (const QString& line : lines())
        if (line.contains(text))
            return true;
    return false;
}

bool LogCapture::waitFor(const QString& text, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (!contains(text)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(2);
    }
    return true;
}

OndraRVR::STREAM_FRAME_INFO makeFrame(uint32_t width, uint32_t height, uint32_t rate, uint32_t stamp, uint16_t seed)
{
    OndraRVR::STREAM_FRAME_INFO frame;
    frame.header = std::make_shared<OndraRVR::RVFRAME_PAYLOAD_HEADER>();
    OndraRVR::RVFRAME_PAYLOAD_HEADER& h = *frame.header;
    const uint32_t bytes = width * height * 2;
    h.MagicNo = 0x11111111;  // the recorder writes its own
    h.HeaderLen = 7;
    h.StreamLen = bytes;
    h.stRTDataInfo.FrmNum = 9999;
    h.stRTDataInfo.StdStamp = stamp;
    const uint16_t when[8] = {2024, 9, 4, 26, 8, 15, 2, 7};
    std::copy(std::begin(when), std::end(when), std::begin(h.AbsTime));
    h.FrameWidth = width;
    h.FrameHeight = height;
    h.RawDataLen = bytes;
    h.FrameRate = rate;
    h.DataType = 9;
    h.DataFlag = 0;
    frame.data = std::make_shared<std::vector<uint8_t>>(bytes);
    for (uint32_t i = 0; i < bytes / 2; ++i) {
        const uint16_t v = static_cast<uint16_t>((seed + i) & 0x3FFF);
        (*frame.data)[2 * i] = static_cast<uint8_t>(v);
        (*frame.data)[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return frame;
}

std::time_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

} // namespace rvrtest
