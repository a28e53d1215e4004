#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"

#include "engine/offline_video.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace OndraSDK {

using OndraRVP::setLastError;
namespace Err = OndraRVP::PlayerError;

namespace {

// The largest frame the player accepts: 8192 x 8192 samples.
constexpr uint64_t kMaxPixels = uint64_t(8192) * 8192;

// A frame geometry the later stages can work with: at least one sample line besides the two
// additional lines, at most kMaxPixels samples, and a frame length between one head plus a
// byte and the heads plus 32-bit samples and two 32-bit additional lines.
bool geometryAccepted(uint64_t width, uint64_t containerHeight, uint64_t frameLength)
{
    if (width == 0 || containerHeight < 3)
        return false;
    const uint64_t height = containerHeight - 2;
    if (width * height > kMaxPixels)
        return false;
    return frameLength >= kFrameHeadsLength + 1 && frameLength <= kFrameHeadsLength + 4 * width * height + 8 * width;
}

} // namespace

ZelFileIO::ZelFileIO() = default;

ZelFileIO::~ZelFileIO()
{
    streamLog("~ZelFileIO()");
    m_file->close();
    m_eventCallBack = nullptr;
    m_dataCallBack = nullptr;
}

void ZelFileIO::sendEvent(int event)
{
    if (m_eventCallBack)
        m_eventCallBack(event);
}

void ZelFileIO::setIOEventCallBack(StreamEventCallBack callBack)
{
    m_eventCallBack = std::move(callBack);
}

bool ZelFileIO::openFile(const std::string& path)
{
    std::string error;
    bool opened = false;
    {
        auto file = m_file.lock();
        file->close();
        opened = file->open(path);
        if (!opened)
            error = file->errorText();
    }
    if (opened) {
        streamLog("[SUCCESS]", "openFile : file name = ", path, ".\n");
        return true;
    }
    streamWarn("[FAIL]", "openFile : file name = ", path, " ", error, ".\n");
    return false;
}

bool ZelFileIO::open(const StreamOpenParam& param)
{
    const bool opened = openFile(param.path);
    if (opened)
        sendEvent(StreamIOEvent::Opened);
    return opened;
}

bool ZelFileIO::isOpen()
{
    return m_file->isOpen();
}

bool ZelFileIO::close()
{
    m_file->close();
    sendEvent(StreamIOEvent::Closed);
    return true;
}

bool ZelFileIO::read(int64_t size)
{
    // Each reading thread keeps its own block, so concurrent reads never share storage and
    // steady reading neither allocates nor clears.
    thread_local ByteBlock block;
    ByteBlock& target = size != 0 ? block : m_readBuffer;
    const int64_t count = size != 0 ? size : int64_t(m_readBuffer.size());
    int64_t position = -1;
    bool readOk = false;
    bool atEnd = false;
    int error = 0;
    {
        auto file = m_file.lock();
        position = file->tell();
        errno = 0;
        readOk = file->read(target, count);
        error = errno;
        atEnd = file->isOpen() && file->isEnd();
    }
    if (!readOk) {
        if (atEnd)
            sendEvent(StreamIOEvent::ReachedEnd);
        setLastError(error);
        return false;
    }
    // Without a receiver the block counts as delivered.
    const bool taken = !m_dataCallBack || m_dataCallBack(position, target.data(), int64_t(target.size()));
    if (!taken && OndraRVP::lastError() == Err::FramePoolFull) {
        (void)m_file->seek(position);
        return false;
    }
    bool endReached = false;
    {
        // The last block leaves the position at the length; the end-of-file indicator is set
        // only by the read after it.
        auto file = m_file.lock();
        endReached = file->isOpen() && (file->isEnd() || file->tell() >= file->fileSize);
    }
    if (endReached)
        sendEvent(StreamIOEvent::ReachedEnd);
    return true;
}

bool ZelFileIO::seek(int64_t position)
{
    return m_file->seek(position);
}

int64_t ZelFileIO::tell()
{
    return m_file->tell();
}

bool ZelFileIO::isEnd()
{
    return m_file->isEnd();
}

int64_t ZelFileIO::size()
{
    auto file = m_file.lock();
    return file->isOpen() ? file->fileSize : 0;
}

bool ZelFileIO::fetchStreamDataInfo(StreamDataInfo* info)
{
    if (info == nullptr) {
        streamWarn("[FAIL]ZelFileIO::fetchStreamDataInfo: ", "pDataInfo = nullptr", "\n");
        return false;
    }
    OFFLINE_VIDEO_INFO video{};
    std::string path;
    int32_t status = OFFLINE_VIDEO_ERR;
    uint32_t capacity = 0;
    {
        auto file = m_file.lock();
        path = file->filePath;
        if (file->file != nullptr)
            status = Offline_Video_Decompose_Video_Info(file->file, &video);
        if (status == 0)
            status = Offline_Video_Frame_Capacity(file->file, &video, &capacity);
    }
    if (status != 0) {
        setLastError(Err::SaveStepFailed);
        streamWarn("[FAIL]", "openFile decompose_video failed：file name = ", path, status, ".\n");
        return false;
    }
    GENERAL_INFO& general = video.frame_general_info.general_info;
    // A header that claims more frames than the file holds is taken at what it holds (the
    // parser, the slider and the curve count these), and its claim kept for the notice.
    const uint32_t claimed = general.frame_total;
    if (claimed > capacity) {
        streamWarn("[FAIL]", "openFile: the header of ", path, " claims ", claimed, " frames, the file holds ", capacity,
                   ".\n");
        general.frame_total = capacity;
        if (general.fps != 0)
            general.total_time = std::min(general.total_time, capacity / general.fps);
    }
    // The total time is in whole seconds: a recording of fewer frames than one second holds
    // is complete with a total time of 0.
    const bool shorterThanASecond = general.frame_total > 0 && general.frame_total < general.fps;
    if (general.total_time == 0 && !shorterThanASecond) {
        setLastError(Err::SaveStepFailed);
        streamWarn("[FAIL]", "openFile decompose_video failed：file name = ", path, " ",
                   "struStreamBasicInfo.totalTime = 0", ".\n");
        return false;
    }
    if (!geometryAccepted(general.width, general.height, video.one_raw_data_length)) {
        setLastError(Err::SaveStepFailed);
        streamWarn("[FAIL]", "openFile decompose_video failed：file name = ", path, " frame geometry refused: width = ",
                   general.width, ", height = ", general.height, ", frameLength = ", video.one_raw_data_length, ".\n");
        return false;
    }
    StreamBasicInfo& basic = info->basicInfo;
    basic.frameRate = general.fps;
    basic.frameTotal = general.frame_total;
    basic.width = general.width;
    basic.height = general.height - 2;
    basic.validBits = 14;
    basic.totalTime = general.total_time;
    basic.bitRate = basic.width * basic.height / std::max<uint32_t>(basic.totalTime, 1) * 8;
    basic.frameLength = video.one_raw_data_length;
    basic.claimedFrameTotal = claimed > capacity ? claimed : 0;
    info->videoInfoValid = 1;
    info->videoInfo.resize(sizeof video);
    std::memcpy(info->videoInfo.data(), &video, sizeof video);
    return true;
}

bool ZelFileIO::checkFileIsPlay(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        setLastError(Err::FileReaderCheck);
        streamWarn("[FAIL]", "openFile failed：file name = ", path, ".\n");
        return false;
    }
    OFFLINE_VIDEO_INFO video{};
    const int32_t status = Offline_Video_Decompose_Video_Info(file, &video);
    std::fclose(file);
    if (status != 0) {
        setLastError(Err::SaveStepFailed);
        streamWarn("[FAIL]", "openFile decompose_video failed：file name = ", path, status, ".\n");
        return false;
    }
    return video.extend_info_offset != 0 && video.extend_info_length != 0;
}

} // namespace OndraSDK
