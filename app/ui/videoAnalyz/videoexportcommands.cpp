// The temperature exports of the open video: the three requests open the export dialog, the
// folder dialog names the file, the player's export job measures the chosen rules of every
// chosen frame and its callback, on the job's thread, puts each frame into the export cache's
// ring (waiting while the ring is full); the cache's writer empties the ring into the CSV file
// behind the main frame's cover page, whose Cancel button stops the job and the writer.
//
// One export runs at a time. Its run state is shared by the manager and the player's
// callback; the cache is released only when both the writer's result and the end of the
// player's job have arrived, so no frame ever reaches a released cache.

#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videoexporttempmatrixdlg.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/lasterror.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace Tarvik {

// One export: the cache the player's callback feeds, and where the export stands.
struct VideoExportRun
{
    // The opening whose player runs the job.
    uint64_t opening = 0;
    // Released on the GUI thread once the result and the job's end are both in; until then
    // the callback may use it from the job's thread.
    std::shared_ptr<TempMartixInfoCache> cache;
    // The job's thread stops waiting for room in the ring.
    std::atomic<bool> stopPushing{false};
    // GUI thread only.
    bool cancelled = false;
    bool resultArrived = false;
    bool jobEnded = false;
    // The player was replaced or the manager goes: the cache stays with the callback, whose
    // job may still be inside it, and goes with the player.
    bool detached = false;
};

namespace {

constexpr auto kRingWait = std::chrono::milliseconds(5);

// A cache released on another thread is deleted on its own (the GUI) thread.
std::shared_ptr<TempMartixInfoCache> makeExportCache()
{
    return std::shared_ptr<TempMartixInfoCache>(new TempMartixInfoCache, [](TempMartixInfoCache* cache) {
        if (QThread::currentThread() == cache->thread())
            delete cache;
        else
            cache->deleteLater();
    });
}

// One delivered frame as the writers take it. The measured points move over: the player
// hands each frame's results to the callback alone.
std::shared_ptr<TempMartixInfo> toExportFrame(const OndraSDK::TempMatrixCallBackData& data)
{
    auto frame = std::make_shared<TempMartixInfo>();
    frame->timeText = data.captureTime;
    frame->freeze = data.freezeFrame;
    for (const auto& entry : data.ruleResults) {
        if (!entry.second)
            continue;
        auto statistics = std::make_shared<RuleStatistics>();
        statistics->ruleId = int32_t(entry.first);
        statistics->maximum = entry.second->maxTemperature;
        statistics->minimum = entry.second->minTemperature;
        statistics->average = entry.second->averageTemperature;
        statistics->points = std::move(entry.second->points);
        frame->mapRuleID2Staticstics[int(entry.first)] = std::move(statistics);
    }
    return frame;
}

std::mutex g_framePauseMutex;
VideoAnalyzWidgetMag::ExportFramePause g_framePause; // empty: frames go on at once

std::chrono::milliseconds framePause()
{
    VideoAnalyzWidgetMag::ExportFramePause pause;
    {
        std::lock_guard<std::mutex> lock(g_framePauseMutex);
        pause = g_framePause;
    }
    return pause ? pause() : std::chrono::milliseconds(0);
}

// Waits the pause in short steps; false as soon as the run is stopped.
bool pauseUnlessStopped(const VideoExportRun& run, std::chrono::milliseconds pause)
{
    const auto until = std::chrono::steady_clock::now() + pause;
    for (;;) {
        if (run.stopPushing.load(std::memory_order_acquire))
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRingWait, until - now));
    }
}

// The player's export callback, on the job's thread: the frame into the ring, waiting in
// short steps while the ring is full, until the run is stopped (a refused push after the
// writer has ended never happens: the ring then takes and releases every frame).
void pushExportFrame(VideoExportRun& run, uint32_t frameNo, const std::shared_ptr<OndraSDK::TempMatrixCallBackData>& data)
{
    TempMartixInfoCache* cache = run.cache.get();
    if (!cache || !data || run.stopPushing.load(std::memory_order_acquire))
        return;
    if (!pauseUnlessStopped(run, framePause()))
        return;
    const std::shared_ptr<TempMartixInfo> frame = toExportFrame(*data);
    while (!cache->pushMatrixFrame(frame)) {
        if (run.stopPushing.load(std::memory_order_acquire))
            return;
        std::this_thread::sleep_for(kRingWait);
    }
    if (cache->isLastExportFrame(frameNo))
        cache->markEndReceived();
}

MatrixFrameInfo matrixFrameInfoOf(const ImageResolution& resolution)
{
    static_assert(sizeof(ImageResolution) == sizeof(MatrixFrameInfo::bytes), "the matrix record is the resolution");
    MatrixFrameInfo info;
    std::memcpy(info.bytes.data(), &resolution, sizeof resolution);
    return info;
}

} // namespace

QString VideoAnalyzWidgetMag::folderLink(const QString& folder, const QString& text)
{
    const QString href = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    // The colour goes on the text: the rich-text label paints an anchor in the palette's
    // link colour whatever the anchor's own style says.
    return QStringLiteral("<a href=\"%1\"><span style='color: #2D7AFF;'>%2</span></a>")
        .arg(href.toHtmlEscaped(), text.toHtmlEscaped());
}

QString VideoAnalyzWidgetMag::makeUniqueExportFileName(const QString& sourcePath, const QString& folder,
                                                       const QString& suffix)
{
    QString source = sourcePath;
    const QStringList parts = source.replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        qWarning("nameList.empty");
        return QString();
    }
    const QStringList pieces = parts.last().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.isEmpty()) {
        qWarning("nameList.empty");
        return QString();
    }
    return uniqueExportFileNameForBase(pieces.first(), folder, suffix);
}

QString VideoAnalyzWidgetMag::uniqueExportFileNameForBase(const QString& base, const QString& folder,
                                                          const QString& suffix)
{
    // Older settings may hold the folder with backslashes.
    const QDir dir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QString name = base + suffix;
    for (int n = 1; QFileInfo(dir.filePath(name)).isFile(); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + suffix;
    return name;
}

TempMartixInfoCache* VideoAnalyzWidgetMag::exportCache() const
{
    return m_exportRun ? m_exportRun->cache.get() : nullptr;
}

void VideoAnalyzWidgetMag::setExportFramePauseForTests(ExportFramePause pause)
{
    std::lock_guard<std::mutex> lock(g_framePauseMutex);
    g_framePause = std::move(pause);
}

// ---------------------------------------------------------------- requests

namespace {

OndraSDK::MeasureRule listedRule(int id, const NormalRuleEntry& entry)
{
    OndraSDK::MeasureRule rule;
    rule.id = id;
    rule.name = entry.param.strName;
    rule.type = entry.type >= 1 && entry.type <= 9 ? int32_t(entry.type) : 0;
    return rule;
}

} // namespace

void VideoAnalyzWidgetMag::onExportTemp()
{
    if (!m_paramModel || !player() || !m_playerPage)
        return;
    VideoTempExportDlgParam param;
    for (const auto& entry : m_paramModel->getRuleMap())
        param.ruleList.push_back(listedRule(entry.first, entry.second));
    openExportDialog(0, param, QString());
}

void VideoAnalyzWidgetMag::onExportTempMetricCSV(muint32 uRuleID)
{
    if (!m_paramModel || !player() || !m_playerPage)
        return;
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    const auto found = rules.find(int(uRuleID));
    if (found == rules.end()) {
        qWarning() << "onExportTempMetricCSV export single rule find error" << uRuleID;
        return;
    }
    VideoTempExportDlgParam param;
    param.ruleList.push_back(listedRule(found->first, found->second));
    param.preselectedRuleIds.push_back(uRuleID);
    openExportDialog(1, param,
                     tr("Guess the rulen temperature information") + QLatin1Char(' ') +
                         QString::fromStdString(found->second.param.strName));
}

void VideoAnalyzWidgetMag::onExportTempCurveCsv(std::map<muint32, std::vector<muint32>> selectedCurveIDMap)
{
    if (!m_paramModel || !player() || !m_playerPage)
        return;
    VideoTempExportDlgParam param;
    param.exportType = 1;
    const NormalRuleMap& rules = m_paramModel->getRuleMap();
    for (const auto& entry : rules)
        param.ruleList.push_back(listedRule(entry.first, entry.second));
    if (rules.empty())
        qWarning() << "onExportTempCurveCsv export curve rule find error, selected rule count:"
                   << selectedCurveIDMap.size();
    param.selectedCurveIDMap = std::move(selectedCurveIDMap);
    openExportDialog(2, param, tr("Export of temperature characteristic valuesName"));
}

void VideoAnalyzWidgetMag::openExportDialog(int mode, const VideoTempExportDlgParam& request, const QString& title)
{
    if (m_exportRun) {
        qWarning("an export is still running");
        return;
    }
    OndraSDK::ZelRVPlayer* current = player();
    if (current->getPlayerState() == OndraSDK::StatePlaying) {
        current->pause();
        m_playerPage->showPlayAction();
        setEditActionsEnabled(true);
    }
    VideoTempExportDlgParam param = request;
    param.currentFrame = m_videoModel ? m_videoModel->currentFrame() + 1 : 1;
    param.totalFrameCount = m_videoModel ? m_videoModel->frameTotal() : 1;
    VideoExportTempMatrixDlg dialog(mode, m_playerPage);
    dialog.setExportParam(param);
    if (!title.isEmpty())
        dialog.SetTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const VideoTempExportInfo info = dialog.exportInfo();
    if (m_videoModel)
        runTempExport(info);
}

// ---------------------------------------------------------------- the run

void VideoAnalyzWidgetMag::runTempExport(const VideoTempExportInfo& chosen)
{
    OndraSDK::ZelRVPlayer* current = player();
    if (!m_paramModel || !current)
        return;
    LocationsSetting locations;
    QString folder = locations.exportVideoTempMatrixPath();
    const QString name = makeUniqueExportFileName(
        m_filePath, folder, QStringLiteral("_video_") + tr("The temperature dataName") + QStringLiteral(".csv"));
    // The public data folder may not exist yet: the whole path is made.
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    VideoSaveAsPathCfgDlg names;
    names.videoPathSelectEdit()->setPath(folder);
    names.fileNameEdit()->setText(name);
    if (names.exec() != QDialog::Accepted)
        return;
    folder = names.savePath();
    const QString fileName = names.fileName();
    locations.setExportVideoTempMatrixPath(folder);

    // The cache is complete before the job can deliver its first frame.
    auto run = std::make_shared<VideoExportRun>();
    run->opening = m_currentOpening.load();
    run->cache = makeExportCache();
    TempMartixInfoCache& cache = *run->cache;
    cache.setOwner(this);
    RuleInfoMap rules;
    for (const auto& entry : m_paramModel->getRuleMap())
        rules[entry.first] = RuleDescription{entry.second.type, entry.second.param};
    cache.setRuleInfoMap(rules);
    cache.setMatrixFrameInfo(matrixFrameInfoOf(m_videoModel ? m_videoModel->getImageResolution() : ImageResolution()));
    VideoTempExportInfo info = chosen;
    info.folder = folder;
    info.fileName = fileName;
    cache.setVideoTempExportInfo(info);
    QPointer<VideoAnalyzWidgetMag> self(this);
    std::weak_ptr<VideoExportRun> weakRun = run;
    cache.setCancelHandler([self, weakRun] {
        const std::shared_ptr<VideoExportRun> cancelled = weakRun.lock();
        if (self && cancelled && cancelled == self->m_exportRun)
            self->cancelExportRun();
    });

    OndraSDK::VideoTempMatrixExportInfo job;
    job.bExportAll = info.allFrames;
    job.unFrameStart = uint32_t(std::max(0, info.firstFrame));
    job.unFrameEnd = uint32_t(std::max(0, info.lastFrame));
    for (int id : info.ruleIdVec)
        job.exportRuleIds.push_back(uint32_t(id));
    job.matrixCallBack = [run](OndraSDK::ZelRVPlayer*, uint32_t frameNo,
                               std::shared_ptr<OndraSDK::TempMatrixCallBackData> data, void*) {
        pushExportFrame(*run, frameNo, data);
    };
    job.exportUserData = run.get();
    if (!current->exportTempMatrix(job)) {
        reportPlayerError();
        // The refused job keeps its callback: the unused cache goes now.
        run->cache.reset();
        return;
    }
    m_exportRun = run;
    if (!cache.startExport(QDir(folder).filePath(fileName))) {
        // The dialog's checks prevent this: nothing to write, so nothing to export.
        qWarning("the export writer did not start");
        run->stopPushing.store(true, std::memory_order_release);
        if (!current->stopOperate())
            reportPlayerError();
        run->resultArrived = true;
    }
}

void VideoAnalyzWidgetMag::cancelExportRun()
{
    const std::shared_ptr<VideoExportRun> run = m_exportRun;
    if (!run || run->resultArrived)
        return;
    run->cancelled = true;
    run->stopPushing.store(true, std::memory_order_release);
    if (OndraSDK::ZelRVPlayer* current = player()) {
        if (!current->stopOperate())
            reportPlayerError();
    }
    if (run->cache)
        run->cache->abortExport();
}

void VideoAnalyzWidgetMag::abortExportRun()
{
    const std::shared_ptr<VideoExportRun> run = m_exportRun;
    if (!run || run->detached)
        return;
    cancelExportRun();
    run->cancelled = true;
    run->stopPushing.store(true, std::memory_order_release);
    if (run->cache)
        run->cache->abortExport();
    // The old player's end of job never reaches the manager; the cache goes with its player.
    run->detached = true;
    run->jobEnded = true;
    finishExportRun();
}

void VideoAnalyzWidgetMag::onExportJobEnded(quint64 opening)
{
    const std::shared_ptr<VideoExportRun> run = m_exportRun;
    if (!run || run->opening != opening || run->jobEnded)
        return;
    qWarning("m_pTempMartixInfoCache->setEndFlag()");
    // A range whose last frame never came (or a stopped job) ends the writer here.
    if (run->cache)
        run->cache->markEndReceived();
    run->jobEnded = true;
    finishExportRun();
}

void VideoAnalyzWidgetMag::finishExportRun()
{
    const std::shared_ptr<VideoExportRun> run = m_exportRun;
    if (!run || !run->resultArrived || !run->jobEnded)
        return;
    // The job has delivered its last frame: nobody else uses the cache now.
    if (!run->detached)
        run->cache.reset();
    m_exportRun.reset();
}

void VideoAnalyzWidgetMag::onGetWriteResult(bool bSuccess)
{
    if (OndraSDK::ZelRVPlayer* current = player()) {
        const bool stopped = current->stopOperate();
        if (!stopped)
            reportPlayerError();
        qWarning() << "onGetWriteResult operate result is :" << stopped;
    }
    const std::shared_ptr<VideoExportRun> run = m_exportRun;
    const bool cancelled = run && run->cancelled;
    const Quillon::ErrorCode error = run && run->cache ? run->cache->writerError() : Quillon::ErrorCode{};
    if (m_playerPage) {
        if (cancelled) {
            m_playerPage->onShowMessage(0, tr("ExportCancelled"), true);
        } else if (bSuccess) {
            const QString folder = LocationsSetting().exportVideoTempMatrixPath();
            m_playerPage->onShowMessage(0, tr("ExportSuccessful") + folderLink(folder, tr("OpenFolder")), true);
        } else {
            m_playerPage->onShowMessage(
                2, tr("ExportFailure") + QLatin1Char(' ') + tr("ErrorCode%1").arg(QString::number(error.code)), true);
        }
    }
    if (run) {
        run->resultArrived = true;
        finishExportRun();
    }
    emit signalExportTempButtonEnabled(true);
}

} // namespace Tarvik
