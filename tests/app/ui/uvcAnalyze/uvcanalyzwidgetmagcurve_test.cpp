// Exporting the live temperature curves as CSV: the chart's samples of the streamed frames
// reach the file, the result toast links the folder, and a folder that cannot be written
// reports the writer's error code; the export cache is gone after either result.
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "rvplayModule/include/PlayerRecords.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/write_lock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <optional>
#include <vector>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

class LiveCurveExport : public UvcLive::LiveWindow
{
protected:
    void SetUp() override
    {
        UvcLive::LiveWindow::SetUp();
        ASSERT_TRUE(data.isValid());
        LocationsSetting::setPublicUsersDir(data.path());
        Os::TestControl::setFreeBytes(quint64(64) << 30);
    }
    void TearDown() override
    {
        Os::TestControl::clearFreeBytes();
        UvcLive::LiveWindow::TearDown();
    }
    // Streams with the curve shown; every handled frame is 100 ms after the one before, so
    // each one is a sample of the curve. The statistics of every rule in every frame are kept
    // by rule id as the player measured them (frames without the rule leave a gap).
    void stream(int frames)
    {
        plugCamera();
        // A warm block and a hot spot that moves into the picture: the maximum, minimum and
        // average differ, and the average changes from frame to frame.
        ASSERT_TRUE(VexSim::update(simNumber, [](VexSim::SimDevice& device) {
            device.scene.rects = {OndraScene::RectShape{10, 10, 90, 60, 41.3}};
            device.scene.hotSpot = OndraScene::HotSpot{-12.0, 150.0, 12.0, 2.0, 0.0, 150.0};
        }));
        clockMs = 1700000000000;
        const auto clock = [this] { return clockMs + 100 * qint64(mag->handledFrames()); };
        mag->setClockForTests(clock);
        mag->centralWidget()->setClockForTests(clock);
        ASSERT_TRUE(connectCamera());
        mag->centralWidget()->onSetRealTimeCurveVisible();
        ASSERT_TRUE(mag->centralWidget()->isRealtimeCurveVisible());
        QObject::connect(mag, &UvcAnalyzWidgetMag::signalUvcColorTagSelected,
                         [this](muint32, std::map<std::string, OndraSDK::CurveStatistics> statistics) {
                             for (const auto& entry : statistics) {
                                 std::vector<std::optional<OndraSDK::CurveStatistics>>& rule =
                                     measured[int(entry.second.ruleId)];
                                 rule.resize(size_t(sampled));
                                 rule.push_back(entry.second);
                             }
                             ++sampled;
                         });
        ASSERT_TRUE(pushFrames(1));
        // A point in the hot spot's path, measured from the second frame on.
        auto* point = new PointMeasureItem(-1);
        point->setPos(QPointF(6, 150));
        mag->centralWidget()->previewWidget()->infraredDiagram()->scene()->addMeasureItem(point);
        pointId = point->ruleId();
        ASSERT_GT(pointId, 0);
        ASSERT_TRUE(pushFrames(frames - 1));
    }
    // Answers the path dialog with the folder and name.
    ScopedModalAnswerer choosePath(const QString& folder, const QString& name)
    {
        return ScopedModalAnswerer([this, folder, name](QDialog* dialog, const ModalCall& call) {
            dialogs << call.className;
            if (auto* names = qobject_cast<VideoSaveAsPathCfgDlg*>(dialog)) {
                names->videoPathSelectEdit()->setText(folder);
                names->fileNameEdit()->setText(name);
                dialog->done(QDialog::Accepted);
                return int(QDialog::Accepted);
            }
            dialog->reject();
            return 0;
        });
    }
    QString toast() const
    {
        BrixControl::CNomalMessage* message = mag->centralWidget()->toast();
        return message ? message->msgText() : QString();
    }
    // Exports the curves and waits for the result.
    bool exportCurves(std::map<muint32, std::vector<muint32>> selection)
    {
        mag->onExportTempCurveCsv(selection);
        if (!mag->exportCache())
            return false;
        return PostedWaits::waitFor([this] { return mag->exportCache() == nullptr; }, 60000);
    }
    QTemporaryDir data;
    QTemporaryDir target;
    QStringList dialogs;
    std::map<int, std::vector<std::optional<OndraSDK::CurveStatistics>>> measured;
    int sampled = 0;
    int pointId = -1;
};

// The cells of the row whose first cell is `name`, without the name and the trailing empty
// cell.
QStringList rowCells(const QString& content, const QString& name)
{
    for (const QString& line : content.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        QStringList cells = line.split(QLatin1Char(','));
        if (cells.isEmpty() || cells.first().trimmed() != name)
            continue;
        cells.removeFirst();
        if (!cells.isEmpty() && cells.last().trimmed().isEmpty())
            cells.removeLast();
        return cells;
    }
    return {};
}

TEST_F(LiveCurveExport, TheStreamedSamplesAreWrittenAndTheFolderIsLinked)
{
    constexpr int kFrames = 12;
    ASSERT_NO_FATAL_FAILURE(stream(kFrames));
    ASSERT_EQ(sampled, kFrames);

    const QString folder = target.filePath(QStringLiteral("curves"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        const auto answer = choosePath(folder, QStringLiteral("live.csv"));
        ASSERT_TRUE(exportCurves({{0u, {0u, 1u, 2u}}, {muint32(pointId), {0u}}}));
    }
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Tarvik::VideoSaveAsPathCfgDlg")});
    QFile file(QDir(folder).filePath(QStringLiteral("live.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << toast().toStdString();
    const QString content = QString::fromUtf8(file.readAll());

    // The reference: the player's statistics of each frame, in Celsius with one decimal, a
    // blank cell where the rule was not yet measured.
    const auto expectedCells = [this](int ruleId, int statistic) {
        QStringList cells;
        std::vector<std::optional<OndraSDK::CurveStatistics>> frames = measured[ruleId];
        frames.resize(size_t(sampled));
        for (const auto& s : frames) {
            if (!s) {
                cells << QString();
                continue;
            }
            const int32_t value = statistic == 0 ? s->maxTemperature : statistic == 1 ? s->minTemperature
                                                                                       : s->averageTemperature;
            cells << QString::number(value / 8192.0, 'f', 1);
        }
        return cells;
    };
    const auto nameOf = [this](int ruleId) {
        return QString::fromStdString(mag->paramModel()->getRuleMap().at(ruleId).param.strName);
    };
    ASSERT_NE(expectedCells(0, 0), expectedCells(0, 1)) << "the scene must not be uniform";
    ASSERT_NE(expectedCells(0, 2).first(), expectedCells(0, 2).last()) << "the frames must differ";
    ASSERT_TRUE(expectedCells(pointId, 0).first().isEmpty());
    struct Row {
        int ruleId;
        int statistic;
        const char* suffix;
    };
    const Row rows[] = {{0, 0, ".max"}, {0, 1, ".min"}, {0, 2, ".avg"}, {pointId, 0, ".max"}};
    for (const Row& row : rows) {
        QStringList cells = rowCells(content, nameOf(row.ruleId) + QLatin1String(row.suffix));
        for (QString& cell : cells)
            cell = cell.trimmed();
        EXPECT_EQ(cells, expectedCells(row.ruleId, row.statistic))
            << row.ruleId << row.suffix << "\n" << content.toStdString();
    }
    EXPECT_TRUE(rowCells(content, nameOf(pointId) + QStringLiteral(".min")).isEmpty()) << "not selected";

    EXPECT_TRUE(toast().startsWith(QLatin1String("Saved. "))) << toast().toStdString();
    const QRegularExpressionMatch href = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(toast());
    ASSERT_TRUE(href.hasMatch()) << toast().toStdString();
    EXPECT_EQ(QDir(QUrl(href.captured(1)).toLocalFile()).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(LocationsSetting().exportLiveTempCurvePath(), folder);
    EXPECT_EQ(mag->exportCache(), nullptr);
}

// The proposed name counts up past the files in the export folder, the way the video export's
// does; a folder of that name is not a file and does not count.
TEST_F(LiveCurveExport, TheProposedNameCountsUpPastExistingFiles)
{
    ASSERT_NO_FATAL_FAILURE(stream(2));
    const QString folder = target.filePath(QStringLiteral("named"));
    ASSERT_TRUE(QDir().mkpath(folder));
    LocationsSetting().setExportLiveTempCurvePath(folder);
    const QString base =
        mag->centralWidget()->currentDeviceSerial() + QStringLiteral("_UVC_") + UvcAnalyzWidgetMag::tr("The temperature dataName");
    const auto proposed = [this] {
        QString name;
        const ScopedModalAnswerer answer([&name](QDialog* dialog, const ModalCall&) {
            if (auto* names = qobject_cast<VideoSaveAsPathCfgDlg*>(dialog))
                name = names->fileNameEdit()->text();
            dialog->reject();
            return 0;
        });
        mag->onExportTempCurveCsv({{0u, {0u}}});
        return name;
    };
    EXPECT_EQ(proposed().toStdString(), (base + QStringLiteral(".csv")).toStdString());
    for (const QString& taken : {base + QStringLiteral(".csv"), base + QStringLiteral("_1.csv")}) {
        QFile file(QDir(folder).filePath(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder).mkdir(base + QStringLiteral("_2.csv")));
    EXPECT_EQ(proposed().toStdString(), (base + QStringLiteral("_2.csv")).toStdString());
    EXPECT_EQ(mag->exportCache(), nullptr);
}

TEST_F(LiveCurveExport, AnUnwritableFolderReportsTheWritersErrorCode)
{
    ASSERT_NO_FATAL_FAILURE(stream(4));
    const QString folder = target.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteLock::lock(folder));
    bool finished = false;
    {
        const auto answer = choosePath(folder, QStringLiteral("live.csv"));
        finished = exportCurves({{0u, {0u}}});
    }
    WriteLock::unlock(folder);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("live.csv"))));
    const QRegularExpressionMatch code = QRegularExpression(QStringLiteral("Export failed. Error code (\\d+)")).match(toast());
    ASSERT_TRUE(code.hasMatch()) << toast().toStdString();
    EXPECT_NE(code.captured(1).toInt(), 0);
    EXPECT_EQ(mag->exportCache(), nullptr);
}

} // namespace
