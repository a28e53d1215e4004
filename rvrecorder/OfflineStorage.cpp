/*
 * Writes one recording at a time to a ".part" file, renames it to its final path when it is
 * finished, and writes single snapshot pictures apart from that. writeOneFrame drives a recording:
 * the first frame creates the file, later frames are appended, and a finishing call adds the
 * additional-information block, updates the general information, closes, renames and reports to
 * the client. The open file, its frame count and its byte count are shared by these steps without
 * a lock, so recording calls must come one after the other. A failed write closes the file, and a
 * later frame would then create it anew.
 */
#include "rvrecorder/OfflineStorage.h"

#include "platform/filestream/filestream.h"
#include "rvrecorder/LastError.h"
#include "rvrecorder/RecordRecovery.h"
#include "rvrecorder/RecorderTestHooks.h"
#include "rvrecorder/SnapshotInfo.h"

#include <QDebug>
#include <QSaveFile>
#include <QString>

#include <sys/file.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace OndraRVR {

namespace {

QString fromLocal(const char* text)
{
    // The local 8-bit code page is UTF-8 on this platform.
    return QString::fromUtf8(text);
}

// The suffix goes behind the whole name, "/v/a.rv" becoming "/v/a.rv.part", so both names lie in
// one folder and the final rename stays within it.
std::string partPath(const char* path)
{
    return std::string(path) + kPartSuffix;
}

} // namespace

uint32_t frameTimeMs(uint32_t index, uint32_t rate)
{
    // Frame 100 at rate 30 gives 100000 / 30 = 3333 ms, truncated. In 32 bits the product would
    // already wrap at index 4294968.
    return rate == 0 ? 0 : static_cast<uint32_t>(uint64_t{index} * 1000u / rate);
}

// Only stores the pointer: the controller passes itself while it is still being constructed, so
// nothing may be called through it here.
COfflineStorage::COfflineStorage(RecordStorageClient* controler) : m_controler(controler)
{
}

COfflineStorage::~COfflineStorage()
{
    closeFile();
}

void COfflineStorage::closeFile()
{
    // The frame count is left as it is; createFile resets it for the next file.
    if (m_file)
        Offline_Video_Generate_Deconstruction(&m_file);
    m_file = nullptr;
    m_fileBytes = 0;
}

bool COfflineStorage::writeOneFrame(const STREAM_FRAME_INFO& frame, const char* path, bool finishing)
{
    if (!path)
        return false;
    // Must come before the creation below, or a stop without a recorded frame would create a file
    // just to finish it.
    if (!m_file && finishing)
        return true;
    if (!m_file && !createFile(path))
        return false;
    return finishing ? finishFile(path) : appendFrame(frame, path);
}

bool COfflineStorage::createFile(const char* path)
{
    const std::string part = partPath(path);
    if (::Offline_Video_Generate_Construction(part.c_str(), &m_file) != OFFLINE_PIC_OK) {
        // An open file is recognised by this pointer alone, so a failed creation has to leave it
        // null.
        m_file = nullptr;
        setLastError(RecordError::CreateFailed);
        qDebug().noquote().nospace() << "[FAIL]COfflineStorage::writeOneFrame: "
                                     << "Offline_Video_Generate_Construction() failed：file name = " << fromLocal(path)
                                     << ".\n";
        return false;
    }
    // Held while the file is written (the system drops it with the process): recovery leaves
    // a locked file alone.
    if (::flock(fileno(m_file), LOCK_EX | LOCK_NB) != 0)
        qDebug().noquote().nospace() << "[FAIL]COfflineStorage::writeOneFrame: "
                                     << "the file is not locked：file name = " << fromLocal(path) << ".\n";
    m_frameCount = 0;
    m_fileBytes = 0;
    // Forgets the previous recording's information; otherwise equal information would look already
    // saved and the new file would get no companion.
    m_savedInfo.clear();
    // The companion file comes before the first frame: a file cut off at any moment after
    // its first frame holds what its recovery needs.
    const std::shared_ptr<AddiInfoQuery> query = m_controler ? m_controler->addiInfoQuery() : nullptr;
    // Without a query the companion gets the size of a default-constructed resolution.
    const OndraSDK::mResolution raw = query ? query->getRawResolution() : OndraSDK::mResolution{};
    saveInfo(path, static_cast<uint32_t>(raw.width), static_cast<uint32_t>(raw.height));
    return true;
}

void COfflineStorage::saveInfo(const char* path, uint32_t width, uint32_t height)
{
    const std::shared_ptr<AddiInfoQuery> query = m_controler ? m_controler->addiInfoQuery() : nullptr;
    OndraSDK::SharedBlock block;
    if (query)
        query->getAddiInfo(block);
    std::vector<uint8_t> info;
    // Copies the block into a vector so that it can be compared with, and kept as, the saved
    // information.
    if (!block.isEmpty())
        info.assign(block.bytes(), block.bytes() + block.length);
    // Empty information writes no companion file and leaves one written earlier in place.
    if (info.empty() || info == m_savedInfo)
        return;
    // Remembered only after a successful write, so the next checkpoint tries again after a
    // failure.
    if (writeRecordingInfo(partPath(path) + kInfoSuffix, width, height, info))
        m_savedInfo = std::move(info);
    else
        qDebug().noquote().nospace() << "[FAIL]COfflineStorage::checkpoint: "
                                     << "the additional information is not saved：file name = " << fromLocal(path) << ".\n";
}

bool COfflineStorage::updateGeneralInfo(const char* path, const char* method, GENERAL_INFO_EX_PARAM& general)
{
    const std::shared_ptr<AddiInfoQuery> query = m_controler ? m_controler->addiInfoQuery() : nullptr;
    const OndraSDK::mResolution raw = query ? query->getRawResolution() : OndraSDK::mResolution{};
    // Handed back through the reference, so that checkpoint can reuse the values just written
    // without asking the query again.
    general = GENERAL_INFO_EX_PARAM{m_frameCount, static_cast<uint32_t>(raw.width), static_cast<uint32_t>(raw.height)};
    if (Offline_Video_Update_General_Info_Ex(&general, m_file) == OFFLINE_PIC_OK)
        return true;
    setLastError(RecordError::GeneralInfoFailed);
    qDebug().noquote().nospace() << "[FAIL]COfflineStorage::" << method << ": "
                                 << "Offline_Video_Update_General_Info_Ex() failed：file name = " << fromLocal(path)
                                 << " frameCount = " << m_frameCount << ".\n";
    // After a false result the file is gone, and callers must return without using it.
    closeFile();
    return false;
}

bool COfflineStorage::checkpoint(const char* path)
{
    // With no open file or no frame there is nothing to recover, which counts as success and not
    // as a write failure.
    if (!m_file || !path || m_frameCount == 0)
        return true;
    GENERAL_INFO_EX_PARAM general{};
    if (!updateGeneralInfo(path, "checkpoint", general))
        return false;
    saveInfo(path, general.display_height, general.display_width);
    return true;
}

bool COfflineStorage::appendFrame(const STREAM_FRAME_INFO& frame, const char* path)
{
    const uint64_t rawLen = frame.data ? frame.data->size() : 0;
    // This is the requested rate, not the source's: the controller has already thinned the frames
    // to it.
    const uint32_t rate = m_controler ? static_cast<uint32_t>(m_controler->recordRequest().frameRate) : 0;

    RVFRAME_HEADER head{};
    head.frame_index = m_frameCount;
    // The time follows from the count of frames written, not from their arrival: at a requested
    // rate of 25, frame 50 is stamped 2000 ms.
    head.time_stamp = frameTimeMs(m_frameCount, rate);

    RVFRAME_PAYLOAD_HEADER payload{};
    payload.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
    payload.HeaderLen = OFFLINE_VIDEO_PAYLOAD_HEADER_LEN;
    payload.FormatCode = 5;
    payload.FormatFlag = 1;
    payload.stRTDataInfo.FrmNum = m_frameCount;
    payload.FrameRate = rate;
    payload.DataType = 2;
    // Only these fields come from the camera's header. The frame number and rate above stay the
    // recording's own, since the source's would not match the thinned frames.
    if (frame.header) {
        const RVFRAME_PAYLOAD_HEADER& in = *frame.header;
        payload.StreamLen = in.StreamLen;
        payload.stRTDataInfo.StdStamp = in.stRTDataInfo.StdStamp;
        std::copy(std::begin(in.AbsTime), std::end(in.AbsTime), std::begin(payload.AbsTime));
        payload.FrameWidth = in.FrameWidth;
        payload.FrameHeight = in.FrameHeight;
        payload.RawDataLen = in.RawDataLen;
        payload.DataFlag = in.DataFlag;
    }

    testhooks::frameWriteGate();
    // The engine refuses an empty frame; a frame beyond 32-bit length cannot be stored.
    int32_t status = OFFLINE_VIDEO_ERR;
    // A frame without a header is refused here too: the status keeps its initial error and takes
    // the failure path below. The length is checked before the cast that would cut it to 32 bits.
    if (frame.header && rawLen != 0 && rawLen <= std::numeric_limits<uint32_t>::max())
        status = Offline_Video_Generate_One_Raw_Frame(&head, &payload, frame.data->data(),
                                                      static_cast<uint32_t>(rawLen), m_file);
    if (status != OFFLINE_PIC_OK) {
        setLastError(RecordError::AppendFailed);
        qDebug().noquote().nospace() << "[FAIL]COfflineStorage::writeOneFrame: "
                                     << "Offline_Video_Generate_One_Raw_Frame() failed：file name = " << fromLocal(path)
                                     << " frameCount = " << m_frameCount << " rawDataLen = " << rawLen << ".\n";
        closeFile();
        return false;
    }
    // The bytes before the first frame are counted once, together with that frame. The controller
    // compares this running sum with its size limit, so it must grow with each append.
    if (m_frameCount == 0)
        m_fileBytes = OFFLINE_VIDEO_FIRST_FRAME;
    m_fileBytes += OFFLINE_VIDEO_FRAME_HEADS_LEN + rawLen;
    ++m_frameCount;
    // The first frame makes the file recoverable at once.
    return m_frameCount != 1 || checkpoint(path);
}

bool COfflineStorage::finishFile(const char* workerPath)
{
    // Its own copy: the report of the finished file may start the continuation, which gives
    // the recording (whose path this points into) the continuation's path.
    const std::string finished(workerPath);
    const char* const path = finished.c_str();
    // The block goes behind the last frame, so no frame may be appended after this step.
    if (Offline_Video_Generate_Load_Info(m_file) != 0) {
        qDebug().noquote().nospace() << "[FAIL]COfflineStorage::writeOneFrame: "
                                     << "Offline_Video_Generate_Load_Info() failed：file name = " << fromLocal(path)
                                     << " frameCount = " << m_frameCount << ".\n";
        closeFile();
        return false;
    }
    GENERAL_INFO_EX_PARAM general{};
    if (!updateGeneralInfo(path, "writeOneFrame", general))
        return false;
    // Kept for the log lines, because the member is cleared before they are written.
    const uint32_t frames = m_frameCount;
    const bool closed = Offline_Video_Generate_Deconstruction(&m_file) == OFFLINE_PIC_OK;
    // Cleared before the client is told: its report may set up a continuation, and the next frame
    // must then find no open file and create a new one.
    m_file = nullptr;
    m_fileBytes = 0;
    m_frameCount = 0;
    // The complete file replaces whatever was at the path (rename is atomic on one file
    // system); only now is it reported.
    if (!closed || std::rename(partPath(path).c_str(), path) != 0) {
        // Nothing is removed on this path, so the companion file stays beside the ".part" file.
        qDebug().noquote().nospace() << "[FAIL]COfflineStorage::writeOneFrame: "
                                     << (closed ? "rename failed：file name = " : "close failed：file name = ")
                                     << fromLocal(path) << " frameCount = " << frames << ".\n";
        return false;
    }
    // Removed only after the rename: until then the recording is still unfinished and its recovery
    // needs the companion.
    std::remove((partPath(path) + kInfoSuffix).c_str());
    if (m_controler)
        m_controler->onRecordFileFinished();
    qDebug().noquote().nospace() << "[INFO]" << "Record End: " << "file name = " << fromLocal(path)
                                 << " ;frameCount = " << frames << ".\n";
    return true;
}

int COfflineStorage::Offline_Video_Generate_Load_Info(FILE* file)
{
    static const char* const kPrefix = "[FAIL]COfflineStorage::Offline_Video_Generate_Load_Info: ";
    OndraSDK::SharedBlock block;
    if (const std::shared_ptr<AddiInfoQuery> query = m_controler ? m_controler->addiInfoQuery() : nullptr)
        query->getAddiInfo(block);
    const uint64_t length = block.isEmpty() ? 0 : block.length;

    if (!file || filestream::seek(file, 0, SEEK_END) != 0) {
        qDebug().noquote().nospace() << kPrefix << "fseek failed：file name = " << ".\n";
        return OFFLINE_VIDEO_READ_FILE_ERR;
    }
    // Taken before the write, since this offset, where the block begins, is what gets registered
    // in the frame head.
    const int64_t position = filestream::tell(file);
    // A position of 0 means a file without content and a negative one a failed query; both are
    // refused. The length must fit the 32-bit field it is registered in.
    const bool fits = position > 0 && length <= std::numeric_limits<uint32_t>::max();
    // An empty block skips the write but is still registered, with length 0. The flush brings a
    // buffered write error to light before the head refers to the block.
    if (!fits || (length != 0 && filestream::write(block.bytes(), 1, length, file) != length)
        || filestream::flush(file) != 0) {
        qDebug().noquote().nospace() << kPrefix << "fwrite failed：struAddInfoBin.uSize = " << length << ".\n";
        return OFFLINE_VIDEO_READ_FILE_ERR;
    }
    m_fileBytes += length;
    if (Offline_Video_Update_One_Frame_Header_Ex(static_cast<uint64_t>(position), static_cast<uint32_t>(length), file)
        != OFFLINE_PIC_OK) {
        setLastError(RecordError::LoadInfoFailed);
        qDebug().noquote().nospace() << kPrefix << "Offline_Video_Update_One_Frame_Header() failed：struAddInfoBin.uSize = "
                                     << length << ".\n";
        return OFFLINE_VIDEO_WRITE_FRAME_HEAD_ERR;
    }
    return 0;
}

bool COfflineStorage::writeSnapshot(const STREAM_FRAME_INFO& frame, const std::shared_ptr<uint8_t>& thermalJpeg,
                                    int32_t thermalJpegLength, const char* path)
{
    // The controller calls this on the caller's thread while its worker may be recording, so it
    // must not touch the open file, its counters or the saved information.
    const std::shared_ptr<AddiInfoQuery> query = m_controler ? m_controler->addiInfoQuery() : nullptr;
    if (!path || !query)
        return false;
    std::vector<uint8_t> picture;
    if (!buildSnapshotPicture(*query, frame, thermalJpeg.get(), thermalJpegLength, picture))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so an earlier
    // picture survives each failed return.
    QSaveFile file(fromLocal(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = static_cast<qint64>(picture.size());
    if (file.write(reinterpret_cast<const char*>(picture.data()), size) != size) {
        // Discards the temporary file after a short write, so that a truncated picture cannot
        // reach the path.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace OndraRVR
