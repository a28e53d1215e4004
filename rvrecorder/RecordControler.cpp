#include "rvrecorder/RecordControler.h"

#include "rvrecorder/BackgroundWorker.h"
#include "rvrecorder/RecordRecovery.h"
#include "rvrecorder/RecorderTestHooks.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <future>

namespace OndraRVR {

namespace {

// The local 8-bit code page is UTF-8 on this platform.
QString fromLocal(const std::string& text)
{
    return QString::fromUtf8(text.c_str());
}

bool fileExists(const std::string& path)
{
    return QFileInfo::exists(fromLocal(path));
}

// Creates `folder` when it is missing (one level, as the caller's folder of a new file).
void makeFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    const QString f = fromLocal(folder);
    if (!QFileInfo::exists(f))
        QDir().mkdir(f);
}

} // namespace

CRecordControler::CRecordControler()
    : m_storage(std::make_unique<COfflineStorage>(this)), m_alive(std::make_shared<std::atomic<bool>>(true))
{
    Quillon::acquireRecordWorker();
}

CRecordControler::~CRecordControler()
{
    stop();
    // Finish and report a file still open: through a barrier task behind everything this
    // controller queued, or directly when this runs on the worker itself (a callback
    // destroying its recorder) or no worker takes the task.
    const auto finish = [this] {
        m_restartAllowed = false;
        try {
            finishOpenFile();
        } catch (...) {
            m_storage->abandonFile();
        }
        deliverReports();
    };
    bool finished = false;
    const std::shared_ptr<Quillon::RecordWorker> worker = Quillon::currentRecordWorker();
    if (worker && !worker->isWorkerThread()) {
        bool ran = false;
        std::promise<void> barrier;
        std::future<void> passed = barrier.get_future();
        {
            // Fires when the task is gone, run or dropped.
            const std::shared_ptr<void> signal(nullptr, [&barrier](void*) { barrier.set_value(); });
            try {
                worker->enqueue([alive = m_alive, signal, &ran, &finish] {
                    if (alive->load())
                        finish();
                    ran = true;
                });
            } catch (const std::exception&) {
            }
        }
        passed.wait();
        finished = ran;
    }
    if (!finished) {
        // The stop item queued above would come too late: the second it ends is written here.
        m_restartAllowed = false;
        try {
            addOneFrame(STREAM_FRAME_INFO(), false, -1);
        } catch (...) {
        }
        finish();
    }
    m_alive->store(false);
    m_storage.reset();
    Quillon::releaseRecordWorker();
}

// ---- Caller side ------------------------------------------------------------------------

void CRecordControler::setAddiInfoQuery(std::shared_ptr<AddiInfoQuery> query)
{
    std::lock_guard<std::mutex> lock(m_callerMutex);
    m_query = std::move(query);
}

std::shared_ptr<AddiInfoQuery> CRecordControler::addiInfoQuery() const
{
    std::lock_guard<std::mutex> lock(m_callerMutex);
    return m_query;
}

std::string CRecordControler::getVideoRecordingPath() const
{
    std::lock_guard<std::mutex> lock(m_callerMutex);
    return m_recordingPath;
}

void CRecordControler::init()
{
    std::lock_guard<std::mutex> lock(m_callerMutex);
    m_sourceRate.store(-1);
    post("init", [this] { resetOnWorker(false, RawRecordParam(), std::string(), 0); });
}

void CRecordControler::start(const RawRecordParam& request)
{
    if (!addiInfoQuery())
        return;
    if (request.frameRate == 0) {
        reportNow(request.callback, request.user, RecordResult::NoFrameRate, std::string());
        return;
    }
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_callerMutex);
        path = makeRecordFilePath(request, 0);
    }
    if (!isDiskFreeSpace(path, kMinFreeSpace)) {
        reportNow(request.callback, request.user, RecordResult::DiskFull, std::string());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_callerMutex);
        m_request = request;
        m_recordingPath = path;
        m_partCounter = 0;
        const uint64_t generation = ++m_generation;
        m_requestRate.store(static_cast<uint32_t>(request.frameRate));
        m_sourceRate.store(-1);
        m_queuedPeak.store(m_queuedBytes.load());
        m_recording.store(true);
        // Queued under the lock, so that the worker takes the starts in their order.
        post("start", [this, request, path, generation] { resetOnWorker(true, request, path, generation); });
    }
    qDebug().noquote().nospace() << "[INFO]" << "Record Start: " << "file name = " << fromLocal(path) << ".\n";
}

void CRecordControler::stop()
{
    if (!m_recording.exchange(false))
        return;
    {
        std::lock_guard<std::mutex> lock(m_callerMutex);
        const auto limit = std::chrono::steady_clock::now() + testhooks::stopLimit();
        m_dropQueuedAfter.store(std::chrono::duration_cast<std::chrono::nanoseconds>(limit.time_since_epoch()).count());
        m_stoppedGeneration.store(m_generation);
    }
    // The stop item: no header, not recorded; it ends the second and with it the file.
    post("stop", [this] { addOneFrame(STREAM_FRAME_INFO(), false, -1); });
}

void CRecordControler::inputData(const STREAM_FRAME_INFO& frame)
{
    // Frames outside a recording would be discarded by the worker: they are not queued.
    if (!frame.header || !m_recording.load())
        return;
    const int32_t frameRate = static_cast<int32_t>(frame.header->FrameRate);
    int32_t unknown = -1;
    m_sourceRate.compare_exchange_strong(unknown, frameRate);
    const int32_t sourceRate = m_sourceRate.load();
    const uint32_t rate = static_cast<uint32_t>(sourceRate);
    if (rate < m_requestRate.load() || rate > kMaxSourceRate) {
        if (m_recording.exchange(false)) {
            RawRecordParam request;
            {
                std::lock_guard<std::mutex> lock(m_callerMutex);
                request = m_request;
            }
            reportNow(request.callback, request.user, RecordResult::FrameRateRefused, std::string());
        }
        return;
    }
    if (frameRate != sourceRate) {
        stop();
        return;
    }
    // The queue holds at most kQueueSeconds of the source; what comes beyond is dropped.
    const uint64_t bytes = (frame.data ? frame.data->size() : 0) + sizeof(RVFRAME_PAYLOAD_HEADER);
    const uint64_t bound = std::max(uint64_t(kQueueSeconds) * rate * bytes, kQueueFloorBytes);
    const uint64_t queued = m_queuedBytes.fetch_add(bytes) + bytes;
    if (queued > bound) {
        m_queuedBytes.fetch_sub(bytes);
        if (m_droppedFrames.fetch_add(1) == 0)
            qDebug().noquote().nospace() << "[FAIL]CRecordControler::inputData: "
                                         << "the disk does not keep up, frames are dropped：file name = "
                                         << fromLocal(getVideoRecordingPath()) << ".\n";
        return;
    }
    uint64_t peak = m_queuedPeak.load();
    while (queued > peak && !m_queuedPeak.compare_exchange_weak(peak, queued)) {
    }
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_callerMutex);
        generation = m_generation;
    }
    if (!post("inputData", [this, frame, sourceRate, bytes, generation] {
            m_queuedBytes.fetch_sub(bytes);
            takeQueuedFrame(frame, sourceRate, generation);
        }))
        m_queuedBytes.fetch_sub(bytes);
}

bool CRecordControler::snapshot(const RawSnapshotParam& request)
{
    if (!addiInfoQuery())
        return false;
    std::lock_guard<std::mutex> lock(m_snapshotMutex);
    m_snapshotRequest = request;
    m_snapshotPath = makeSnapshotFilePath(request.directory);
    if (!isDiskFreeSpace(m_snapshotPath, kMinFreeSpace)) {
        reportNow(request.callback, request.user, RecordResult::DiskFull, std::string());
        return false;
    }
    if (!m_storage->writeSnapshot(request.frame, request.thermalJpeg, request.thermalJpegLength,
                                  m_snapshotPath.c_str()))
        return false;
    reportNow(request.callback, request.user, RecordResult::SnapshotWritten, m_snapshotPath);
    return true;
}

void CRecordControler::reportNow(RecordResultCallBack callback, void* user, int32_t code, const std::string& text)
{
    if (callback)
        callback(code, text.c_str(), text.empty() ? 0u : static_cast<uint32_t>(text.size() + 1), user);
}

bool CRecordControler::post(const char* method, std::function<void()> body)
{
    const std::shared_ptr<Quillon::RecordWorker> worker = Quillon::currentRecordWorker();
    try {
        if (worker) {
            worker->enqueue([this, alive = m_alive, body = std::move(body)] {
                if (!alive->load())
                    return;
                try {
                    body();
                } catch (...) {
                    // Treated as a failed write (a frame copy that could not be allocated, say).
                    failWrite();
                }
                deliverReports();
            });
            return true;
        }
    } catch (const std::exception&) {
    }
    qDebug().noquote().nospace() << "[FAIL]CRecordControler::" << method << ": "
                                 << "no record worker, the work is dropped.\n";
    return false;
}

// ---- Worker side ------------------------------------------------------------------------

void CRecordControler::resetOnWorker(bool newRequest, const RawRecordParam& request, const std::string& path,
                                     uint64_t generation)
{
    // A stop item still queued, or a recording still running, has left a file open: it ends
    // before the next one begins. A new start supersedes any restart after the size limit.
    const bool restart = m_restartAllowed;
    m_restartAllowed = false;
    finishOpenFile();
    m_restartAllowed = restart;
    m_positionInSecond = 0;
    m_workerSourceRate = -1;
    if (newRequest) {
        recoverFolderOf(request, path);
        m_workerRequest = request;
        m_workerPath = path;
        m_workerGeneration = generation;
        m_closing = false;
        m_stopReason = RecordResult::Finished;
    }
}

void CRecordControler::recoverFolderOf(const RawRecordParam& request, const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    for (const RecoveredRecording& r : recoverUnfinishedRecordings(folder))
        report(request, r.recovered ? RecordResult::Recovered : RecordResult::RecoveryFailed,
               r.recovered ? r.path : r.partPath);
}

void CRecordControler::finishOpenFile()
{
    if (m_storage->isFileOpen() && !m_storage->writeOneFrame(STREAM_FRAME_INFO(), m_workerPath.c_str(), true))
        failWrite();
}

void CRecordControler::endRecordingOnWorker()
{
    // Only the recording this worker state belongs to: a newer start keeps its flag.
    std::lock_guard<std::mutex> lock(m_callerMutex);
    if (m_generation == m_workerGeneration)
        m_recording.store(false);
}

void CRecordControler::failWrite()
{
    m_storage->abandonFile();
    endRecordingOnWorker();
    m_closing = true;
    reportDroppedFrames();
    report(m_workerRequest, RecordResult::WriteFailed, std::string());
}

void CRecordControler::takeQueuedFrame(const STREAM_FRAME_INFO& frame, int32_t sourceRate, uint64_t generation)
{
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (generation == m_stoppedGeneration.load() && now >= m_dropQueuedAfter.load()) {
        m_droppedFrames.fetch_add(1);
        return;
    }
    addOneFrame(frame, true, sourceRate);
}

void CRecordControler::reportDroppedFrames()
{
    const uint32_t dropped = m_droppedFrames.exchange(0);
    if (dropped == 0)
        return;
    qDebug().noquote().nospace() << "[FAIL]CRecordControler::reportDroppedFrames: "
                                 << "frames dropped：file name = " << fromLocal(m_workerPath)
                                 << " count = " << dropped << ".\n";
    report(m_workerRequest, RecordResult::FramesDropped, std::to_string(dropped));
}

void CRecordControler::addOneFrame(const STREAM_FRAME_INFO& frame, bool recordFlag, int32_t sourceRate)
{
    if (frame.header && !recordFlag)
        return;
    if (m_workerSourceRate == -1) {
        // A stop item before the first frame: no file was opened.
        if (!frame.header)
            return;
        m_workerSourceRate = sourceRate;
    }
    const uint32_t rate = static_cast<uint32_t>(m_workerSourceRate);
    const uint32_t requested = static_cast<uint32_t>(m_workerRequest.frameRate);
    if (rate == 0 || requested == 0)
        return;
    if (!frame.header) {
        // A stop: the rest of the second holds no frame, and the file ends.
        m_positionInSecond = 0;
        saveOneFrame(frame, false);
        return;
    }
    // Each frame is written as it comes, so that a file cut off at any moment holds every
    // frame before it: of each second of the source the requested number, spread evenly.
    ++m_positionInSecond;
    if (isKeptPosition(m_positionInSecond, rate, requested))
        saveOneFrame(frame, recordFlag);
    if (m_positionInSecond < rate)
        return;
    m_positionInSecond = 0;
    // Every second written is kept recoverable.
    if (m_storage->isFileOpen() && !m_closing && !m_storage->checkpoint(m_workerPath.c_str()))
        failWrite();
}

bool CRecordControler::isKeptPosition(uint32_t position, uint32_t source, uint32_t requested)
{
    // The i-th kept frame of a second is its entry i x source / requested (1-based,
    // truncated): the position is kept when the first i reaching it lands on it.
    if (position == 0 || source == 0 || requested == 0)
        return false;
    const uint64_t i = (uint64_t{position} * requested + source - 1) / source;
    return i >= 1 && i <= requested && i * source / requested == position;
}

void CRecordControler::saveOneFrame(const STREAM_FRAME_INFO& frame, bool recordFlag)
{
    const bool finishing = m_closing || !recordFlag;
    if (!m_storage->writeOneFrame(frame, m_workerPath.c_str(), finishing)) {
        failWrite();
        return;
    }
    if (finishing)
        return;
    const bool larger = isRecordingFileLarger();
    const bool noSpace = !isDiskFreeSpace(m_workerPath, kMinFreeSpace);
    if (larger)
        qDebug().noquote().nospace() << "[FAIL]CRecordControler::saveOneFrame: "
                                     << "isRecordingFileLarger failed：file name = " << fromLocal(m_workerPath)
                                     << " fileBytes = " << m_storage->fileBytes() << ".\n";
    if (noSpace)
        qDebug().noquote().nospace() << "[FAIL]CRecordControler::saveOneFrame: "
                                     << "isDiskFreeSpace failed：file name = " << fromLocal(m_workerPath) << ".\n";
    if (!larger && !noSpace)
        return;
    // The file ends with this frame; the free-space reason wins when both trip. Later
    // entries find the controller closing until the next start (or the restart after the
    // size limit, which onRecordFileFinished runs).
    m_stopReason = noSpace ? RecordResult::DiskFull : RecordResult::FileTooLarge;
    if (noSpace)
        endRecordingOnWorker();
    m_closing = true;
    finishOpenFile();
}

bool CRecordControler::isRecordingFileLarger() const
{
    // The running byte count of the file being written is its size.
    return m_storage->fileBytes() > testhooks::sizeLimit();
}

void CRecordControler::onRecordFileFinished()
{
    const int32_t reason = m_stopReason;
    m_stopReason = RecordResult::Finished;
    reportDroppedFrames();
    if (m_workerRequest.callback) {
        report(m_workerRequest, reason, m_workerPath);
        if (reason == RecordResult::FileTooLarge && m_restartAllowed) {
            restartAfterSizeLimit();
            return;
        }
    }
    if (reason == RecordResult::FileTooLarge)
        endRecordingOnWorker();
}

void CRecordControler::restartAfterSizeLimit()
{
    // The continuation "<base>_<n>": the next part number whose file (or unfinished file)
    // does not exist yet, so a continuation never replaces a file.
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_callerMutex);
        if (m_generation != m_workerGeneration)
            return;  // a newer start takes over
        do {
            path = makeRecordFilePath(m_workerRequest, ++m_partCounter);
        } while (fileExists(path) || fileExists(path + kPartSuffix));
    }
    if (!isDiskFreeSpace(path, kMinFreeSpace)) {
        report(m_workerRequest, RecordResult::DiskFull, std::string());
        endRecordingOnWorker();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_callerMutex);
        if (m_generation != m_workerGeneration)
            return;
        m_recordingPath = path;
    }
    m_workerPath = path;
    m_closing = false;
    qDebug().noquote().nospace() << "[INFO]" << "Record Start: " << "file name = " << fromLocal(path) << ".\n";
}

void CRecordControler::report(const RawRecordParam& request, int32_t code, const std::string& text)
{
    if (request.callback)
        m_reports.push_back(Report{request.callback, request.user, code, text});
}

void CRecordControler::deliverReports()
{
    // Nothing of the controller is used once the first callback runs: it may destroy it.
    std::vector<Report> reports;
    reports.swap(m_reports);
    for (const Report& r : reports)
        r.callback(r.code, r.text.c_str(), r.text.empty() ? 0u : static_cast<uint32_t>(r.text.size() + 1), r.user);
}

// ---- Paths, time and free space ---------------------------------------------------------

std::string CRecordControler::makeRecordFilePath(const RawRecordParam& request, uint32_t part)
{
    std::string path = request.path;
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const char* suffix = request.fileType == 1 ? ".hrv" : ".rv";
    const std::string name = part == 0 ? base + suffix : base + "_" + std::to_string(part) + suffix;
    makeFolder(folder);
    return folder + name;
}

std::string CRecordControler::makeSnapshotFilePath(const std::string& directory)
{
    // The directory is UTF-8, which is also the local code page here.
    const std::string folder = directory + "/";
    makeFolder(folder);
    return folder + "IR_" + currentTimeStamp() + ".jpeg";
}

std::string CRecordControler::currentTimeStamp()
{
    const std::chrono::system_clock::time_point now = testhooks::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32] = {};
    const size_t n = std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    std::snprintf(text + n, sizeof text - n, "%03lld", ms < 0 ? ms + 1000 : ms);
    return text;
}

bool CRecordControler::isDiskFreeSpace(const std::string& path, uint64_t threshold)
{
    // The folder of the file, or its nearest existing ancestor (a folder not made yet, a
    // relative path): there are no drive letters here.
    QString folder = QFileInfo(fromLocal(path)).absolutePath();
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    uint64_t available = 0;
    return testhooks::freeSpace(folder.toUtf8().toStdString(), &available) && available >= threshold;
}

} // namespace OndraRVR
