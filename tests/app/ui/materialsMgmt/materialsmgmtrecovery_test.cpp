// The library window's local side finishes the interrupted recordings of a folder it shows:
// a recording cut in the middle of its fourth frame (as a killed recorder leaves it, with the
// companion file of its additional information) becomes a playable file of its three complete
// frames under its final name, and the user is told; a file that cannot be recovered is kept
// as it was and told once, however often the folder is shown.
#include "tests/app/ui/materialsMgmt/materialsmgmt_files_fixture.h"

#include "engine/offline_video.h"
#include "rvrecorder/include/RecordingRecovery.h"
#include "tests/fixtures/file_faults.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QFile>

#include <cstdio>

using namespace MgmtWindowFixture;

namespace {

class RecoveryTexts : public QTranslator
{
public:
    // The texts count their recordings: one recording's text differs from the others'.
    QString translate(const char* context, const char* source, const char*, int n) const override
    {
        if (QByteArray(context) != "Tarvik::MaterialsMgmt")
            return QString();
        const QString several = n == 1 ? QString() : QStringLiteral(" (%1 of them)").arg(n);
        if (QByteArray(source) == "RecordingsRecoveredMsg")
            return QStringLiteral("recovered %1") + several;
        if (QByteArray(source) == "RecordingsNotRecoveredMsg")
            return QStringLiteral("kept %1") + several;
        return QString();
    }
    bool isEmpty() const override { return false; }
};

class RecoveryTest : public FilesTest
{
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        QCoreApplication::installTranslator(&m_recoveryTexts);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_recoveryTexts);
        FilesTest::TearDown();
    }

    // "<folder>/rec.hrv.part" with frames 0..2 whole and half of frame 3, no additional
    // information, and its companion file; "<folder>/broken.hrv.part" without one.
    void writeInterrupted(const QString& folder)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        rvfix::RvSpec spec;
        spec.width = 32;
        spec.height = 24;
        spec.frames = 5;
        spec.addInfo = false;
        const QString whole = folder + QStringLiteral("/whole.tmp");
        rvfix::RvLayout layout;
        ASSERT_TRUE(rvfix::writeRv(whole.toStdString(), spec, &layout));
        const QByteArray bytes = FileFaults::bytesOf(whole);
        ASSERT_TRUE(QFile::remove(whole));
        ASSERT_EQ(layout.frameOffsets.size(), 5u);
        const qint64 cut = qint64(layout.frameOffsets[3] + (layout.frameOffsets[4] - layout.frameOffsets[3]) / 2);
        ASSERT_TRUE(writeFile(folder + QStringLiteral("/rec.hrv.part"), bytes.left(int(cut))));
        // The additional information the recorder kept beside it.
        rvfix::RvSpec withInfo = spec;
        withInfo.addInfo = true;
        withInfo.frames = 1;
        rvfix::RvLayout infoLayout;
        const QString info = folder + QStringLiteral("/info.tmp");
        ASSERT_TRUE(rvfix::writeRv(info.toStdString(), withInfo, &infoLayout));
        ASSERT_TRUE(QFile::remove(info));
        m_addInfo = infoLayout.addInfoBlock;
        ASSERT_FALSE(m_addInfo.empty());
        ASSERT_TRUE(OndraRVR::writeRecordingInfo((folder + QStringLiteral("/rec.hrv.part.info")).toStdString(),
                                                 spec.width, spec.height + 2, m_addInfo));
        ASSERT_TRUE(writeFile(folder + QStringLiteral("/broken.hrv.part"), QByteArray(150, 7)));
    }

    // The recovered file: three frames and the additional information, readable as a video.
    void expectPlayable(const QString& path)
    {
        FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
        ASSERT_NE(file, nullptr) << path.toStdString();
        OFFLINE_VIDEO_INFO video{};
        const int32_t status = Offline_Video_Decompose_Video_Info(file, &video);
        std::fclose(file);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(video.frame_general_info.general_info.frame_total, 3u);
        EXPECT_EQ(video.extend_info_length, m_addInfo.size());
    }

    RecoveryTexts m_recoveryTexts;
    std::vector<uint8_t> m_addInfo;
};

} // namespace

TEST_F(RecoveryTest, AShownFolderHasItsInterruptedRecordingsFinishedAndNamed)
{
    MaterialsMgmt* w = localWindow(localPath(QStringLiteral("empty")), 0);
    ASSERT_NE(w, nullptr);
    // Shown through the path box and through the folder tree.
    const struct
    {
        const char* name;
        const char* folder;
        bool tree;
    } cases[] = {{"path box", "byPath", false}, {"folder tree", "byTree", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = localPath(QLatin1String(c.folder));
        writeInterrupted(folder);
        const QByteArray broken = FileFaults::bytesOf(folder + QStringLiteral("/broken.hrv.part"));
        if (c.tree)
            w->onLocalTabIndexChanged(w->fileSystemModel()->index(folder));
        else
            w->onLocalFilePreview(folder);
        const QString recovered = folder + QStringLiteral("/rec.hrv");
        ASSERT_TRUE(drainPosts());
        ASSERT_TRUE(waitFor([&] { return !w->recordingRecoveryRunning(); }, 30000));
        expectPlayable(recovered);
        EXPECT_EQ(namesIn(folder).join(QLatin1Char(' ')).toStdString(), "broken.hrv.part rec.hrv");
        EXPECT_EQ(FileFaults::bytesOf(folder + QStringLiteral("/broken.hrv.part")), broken);
        EXPECT_EQ(takeMessages().join(QLatin1Char('|')).toStdString(), "1:recovered rec.hrv kept broken.hrv.part");

        // Shown again: the kept file is not told a second time; the recovered one is listed.
        show(localPath(QStringLiteral("empty")), 0);
        show(folder, 1);
        ASSERT_TRUE(drainPosts());
        ASSERT_TRUE(waitFor([&] { return !w->recordingRecoveryRunning(); }, 30000));
        EXPECT_EQ(takeMessages().join(QLatin1Char('|')).toStdString(), "");
        EXPECT_EQ(FileFaults::bytesOf(folder + QStringLiteral("/broken.hrv.part")), broken);
    }
}
