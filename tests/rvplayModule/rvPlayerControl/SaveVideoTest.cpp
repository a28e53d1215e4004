// Saving the player's additional-information block into a video in place.
#include "ControlFixture.h"

#include "engine/offline_video.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace ctltest;
using namespace OndraSDK;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so two failed reads
// would compare as equal.
QByteArray contents(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveVideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Writes a 12-frame video with twelve rules, ids 0 to 11. Rule 0 has type 1 and the others
        // type 4, and the second point moves with the id, from (20, 20) to (31, 31). The tests
        // make the block shorter by deleting rules from this set.
        rvfix::RvSpec spec;
        spec.width = 64;
        spec.height = 48;
        spec.fps = 10;
        spec.frames = 12;
        setTempInit(spec.addInfoStream.tempDeviceConfigParams, sceneInit());
        for (int i = 0; i < 12; ++i)
            spec.addInfoStream.measureRuleInfo.rules.push_back(
                sceneRule(i == 0 ? 1 : 4, i, {{1, 1}, {20 + i, 20 + i}}));
        spec.addInfoStream.imagePaletteParams.paletteType = ImagePaletteParameters::IronRed1;
        m_path = m_dir.filePath("save.rv").toStdString();
        // m_layout receives the offsets and lengths of the written file; the tests use them to
        // find the length field and the block.
        ASSERT_TRUE(rvfix::writeRv(m_path, spec, &m_layout));
    }

    // The ASSERT lines leave this helper and not the calling test, so after a failure here the
    // test goes on with a control that is not prepared.
    void openPrepared(FileRVPlayControl& control, const std::string& path)
    {
        StreamOpenParam param;
        param.path = path;
        std::shared_ptr<OndraAnalysisDataCallBack> first;
        ASSERT_TRUE(control.open(param));
        ASSERT_TRUE(control.prepare(first));
    }

    QTemporaryDir m_dir;
    std::string m_path;
    rvfix::RvLayout m_layout;
};

} // namespace

TEST_F(SaveVideoTest, ShorterBlockLeavesZerosAndIsReadBack)
{
    // Taken before the save, because the save overwrites this same file.
    const QByteArray before = contents(m_path);
    {
        FileRVPlayControl control;
        openPrepared(control, m_path);
        // Removes the eight ids 11 down to 4. Ids 0 to 3 stay, which is the count of 4 expected
        // after reopening.
        for (int id = 11; id >= 4; --id) {
            MeasureRule r;
            r.id = id;
            ASSERT_TRUE(control.delNormalMeasureInfo(r));
        }
        ImagePaletteParameters rainbow;
        rainbow.paletteType = ImagePaletteParameters::Rainbow;
        ASSERT_TRUE(control.setPseudoColor(rainbow));
        ASSERT_TRUE(control.saveFileRV(m_path));
        // A successful save over the played file leaves the control's own stream closed.
        EXPECT_FALSE(control.entity().streamIOPtr->isOpen());
    }
    const QByteArray after = contents(m_path);
    // The shorter block must not shrink the file; the freed bytes at the end are checked below.
    ASSERT_EQ(after.size(), before.size());
    uint32_t length = 0;
    // The block's length is a 4-byte number 16 bytes into the first frame.
    std::memcpy(&length, after.constData() + m_layout.frameOffsets[0] + 16, 4);
    // Must hold before the subtraction below: both values are unsigned, and a longer block would
    // wrap to a huge count.
    ASSERT_LT(length, m_layout.addInfoLength);
    const qsizetype shorter = qsizetype(m_layout.addInfoLength - length);
    // The block is the last thing in the file, so the bytes it no longer fills are the file's last
    // ones. A block that went from 900 to 600 bytes would leave 300 zeros.
    EXPECT_EQ(after.right(shorter), QByteArray(shorter, '\0'));
    // Ahead of the block, the 4 length bytes are the one place allowed to differ. They are copied
    // from the new file into the old content, and the rest must then match byte for byte.
    EXPECT_EQ(after.left(qsizetype(m_layout.addInfoOffset)), before.left(qsizetype(m_layout.addInfoOffset)).replace(
        qsizetype(m_layout.frameOffsets[0] + 16), 4, after.mid(qsizetype(m_layout.frameOffsets[0] + 16), 4)));

    // A second control has none of the first one's state, so what it reports was read from the
    // file.
    FileRVPlayControl again;
    openPrepared(again, m_path);
    MeasureRuleInfo rules;
    ASSERT_TRUE(again.tempMeasureRule(rules));
    EXPECT_EQ(rules.rules.size(), 4u);
    EXPECT_EQ(again.streamInfo()->imagePaletteParams.paletteType, uint32_t(ImagePaletteParameters::Rainbow));
}

TEST_F(SaveVideoTest, RefusalsWriteNothing)
{
    LogLines log;
    {
        // Nothing is opened here, so there is no parser and the save is refused at that check.
        FileRVPlayControl control;
        EXPECT_FALSE(control.saveFileRV(m_path));
        EXPECT_TRUE(log.contains("[FAIL]FileRVPlayControl::saveFileRV: streamParsePtr = nullptr"));
    }
    const QByteArray before = contents(m_path);
    // The control is fully prepared and then forced into each state, so the state alone causes the
    // refusal. The log text contains the state's number, which keeps the two passes apart in the
    // shared log.
    for (State s : {StateClosed, StateStoppedDuringExport}) {
        FileRVPlayControl control;
        openPrepared(control, m_path);
        control.entity().playerState.store(s);
        EXPECT_FALSE(control.saveFileRV(m_path));
        EXPECT_TRUE(log.contains("m_unipEntityPtr->playerState = " + std::to_string(int(s)) + " false"));
        // Puts the real state back before the control is destroyed at the end of this pass.
        control.entity().playerState.store(StatePrepared);
    }
    // One comparison covers the three refused saves, since they all aimed at this file.
    EXPECT_EQ(contents(m_path), before);
}

// Saving to a path that does not exist succeeds, but writes just the length field and the block.
// The video data ahead of the block is not copied.
TEST_F(SaveVideoTest, MissingTargetIsCreated)
{
    const std::string target = m_dir.filePath("new.rv").toStdString();
    FileRVPlayControl control;
    openPrepared(control, m_path);
    ASSERT_TRUE(control.saveFileRV(target));
    const QByteArray made = contents(target);
    uint32_t length = 0;
    std::memcpy(&length, made.constData() + m_layout.frameOffsets[0] + 16, 4);
    // The new file ends exactly where the block ends, with no zero tail, because there was no
    // longer block before it.
    ASSERT_EQ(uint64_t(made.size()), m_layout.addInfoOffset + length);
    QByteArray head = made.left(qsizetype(m_layout.addInfoOffset));
    // Blanks the length field, the one part of the head that was written. What remains is the gap
    // before the block and must read as zeros.
    head.replace(qsizetype(m_layout.frameOffsets[0] + 16), 4, QByteArray(4, '\0'));
    EXPECT_EQ(head, QByteArray(head.size(), '\0'));
}

TEST_F(SaveVideoTest, FailuresLeaveTheFileAsItWas)
{
    struct Case {
        const char* name;
        // Counts writes within one save: the block is write 1 and the length is write 2.
        int failingWrite;     // 0: none
        bool bigTail;
    } cases[] = {
        {"rest above 100 MiB", 0, true},
        {"length write fails", 2, false},
        {"block write fails", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = m_dir.filePath(QString("copy_%1.rv").arg(c.failingWrite)).toStdString();
        // QFile::copy refuses to overwrite, so a leftover copy has to go first.
        QFile::remove(QString::fromStdString(copy));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(m_path), QString::fromStdString(copy)));
        if (c.bigTail)
            ASSERT_EQ(::truncate(copy.c_str(), off_t(m_layout.size + (101u << 20))), 0);   // sparse
        // Taken after the file was extended, so the big-tail case compares against the extended
        // size.
        const qint64 size = QFileInfo(QString::fromStdString(copy)).size();
        QFile original(QString::fromStdString(copy));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // Reads just the original video's length, so the 101 MiB tail is never loaded into memory.
        const QByteArray before = original.read(qint64(m_layout.size));
        original.close();

        FileRVPlayControl control;
        // The control plays the original while the save goes to the copy, so the target is not the
        // file being played.
        openPrepared(control, m_path);
        MeasureRule r;
        r.id = 11;
        // With a rule less, the new block differs from the one in the copy. A write that was not
        // undone would therefore show in the comparison below.
        ASSERT_TRUE(control.delNormalMeasureInfo(r));
        // The hook is static and outlives this control, so it is set back to 0 straight after the
        // save.
        FileRVPlayControl::failNthSaveWriteForTests(c.failingWrite);
        // Cleared so that 0xA015 can only come from this save and not from an earlier case.
        OndraRVP::setLastError(0);
        EXPECT_FALSE(control.saveFileRV(copy));
        FileRVPlayControl::failNthSaveWriteForTests(0);
        EXPECT_EQ(OndraRVP::lastError(), 0xA015);
        EXPECT_EQ(QFileInfo(QString::fromStdString(copy)).size(), size);
        QFile after(QString::fromStdString(copy));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.read(qint64(m_layout.size)), before);
        after.close();
        QFile::remove(QString::fromStdString(copy));
    }
}
