// Colour tags and refreshes after a save survive a process killed right after them: the test
// program runs itself as the child that tags pictures of the library and refreshes saved
// ones, stops after a given call and is killed there. Afterwards every row's colour says what
// its picture file says.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "app/control/material/materialfiles.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/test_child_process.h"

#include "rimage/OndraJPEG.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace LibraryData;

namespace {

// The child is this same program started again, so the run's folder and the call to stop at reach
// it through the environment.
const char kTagKillRoot[] = "CALIDREX_TAG_KILL_ROOT";
const char kTagKillStop[] = "CALIDREX_TAG_KILL_STOP";
// The parent keeps only lines with this prefix, so other text on the child's standard output
// cannot be taken for progress.
const char kTagKillPrefix[] = "CHILD ";
constexpr int kTagKillPictures = 24;
constexpr int kTagKillCalls = 6;

void tagKillSay(const std::string& line)
{
    std::fprintf(stdout, "%s%s\n", kTagKillPrefix, line.c_str());
    // Output to a pipe is buffered and SIGKILL discards what is still in the buffer, so without
    // the flush the parent would wait for lines that never arrive.
    std::fflush(stdout);
}

QString tagKillPicture(const QString& root, int i)
{
    return root + QStringLiteral("/lib/p%1.jpg").arg(i);
}

// The colour names a saved picture carries, by the library's colour tag (2 red .. 6 grey).
const char* const kColourNames[] = {"", "", "Red", "Yellow", "Green", "Blue", "Grey"};

// The code a picture file stores for the library's colour tag.
int fileCodeOfTag(int tag)
{
    // A tag outside 2 to 6 ends in the default branch. That includes the 1 the test gives every
    // new row, which therefore stands for a file without a colour.
    switch (tag) {
    case 2:
        return OndraSDK::ImageFeatureInfo::ColorTagRed;
    case 3:
        return OndraSDK::ImageFeatureInfo::ColorTagYellow;
    case 4:
        return OndraSDK::ImageFeatureInfo::ColorTagGreen;
    case 5:
        return OndraSDK::ImageFeatureInfo::ColorTagBlue;
    case 6:
        return OndraSDK::ImageFeatureInfo::ColorTagGrey;
    default:
        return OndraSDK::ImageFeatureInfo::ColorTagNone;
    }
}

// Reads the colour from the file's bytes on disk, without the manager or the database, so that it
// can serve as an independent check of the rows. A file that cannot be opened or parsed gives -1.
int storedFileCode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    OndraSDK::ImageFeatureInfo feature;
    if (!OndraSDK::getImageFeatureInfo(
            feature, OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))))
        return -1;
    return feature.colorTag;
}

QString tagKillFolderTemplate()
{
    // Data already written survives the death of the process even in a memory file system, so the
    // faster folder tests the same thing. Without a writable one the ordinary temporary folder is
    // used.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/calidrex-tag-kill-XXXXXX");
}

} // namespace

// The child's side, run from main() before the tests. Call n (from 1): odd calls tag eight
// pictures, even calls save three pictures with a new colour (the file written first, as the
// picture page does) and refresh them.
CALIDREX_TEST_CHILD(LibraryTagKillChild)
{
    const QString root = QString::fromLocal8Bit(qgetenv(kTagKillRoot));
    // A missing or unreadable number becomes 0, which matches no call. The child then runs through
    // to "finished", and the parent rejects that because it expects "stopped".
    const int stop = qgetenv(kTagKillStop).toInt();
    LibraryFixture::usePublicRoot(root);
    auto* database = new FileMgmtDatabase(Tarvik::applicationPointer());
    // The parent has already created the database in the run's folder, so no template is needed
    // here. Each early return has its own code or shares one with a neighbouring step, and the
    // parent prints it on failure.
    if (!database->openDatabase("/nonexistent/", "CollectionDatabase.db"))
        return 2;
    auto* manager = new MaterialManager;
    if (!manager->loadMaterialsFromDatabase())
        return 3;
    // Work posted by the load is finished first, so that what is still waiting at the kill comes
    // from the calls below.
    if (!drainPosts())
        return 3;
    std::vector<MaterialSql> rows;
    std::vector<int> ids;
    if (!database->getAllMaterials(rows))
        return 4;
    for (const MaterialSql& row : rows)
        if (manager->getMaterial(row.rowid))
            ids.push_back(row.rowid);
    if (ids.size() != std::size_t(kTagKillPictures))
        return 4;
    tagKillSay("open");
    for (int call = 1; call <= kTagKillCalls; ++call) {
        // Calls 1 to 6 use the tags 3, 4, 5, 6, 2, 3, so neighbouring calls never write the same
        // colour.
        const int tag = 2 + call % 5;
        if (call % 2) {
            std::vector<int> tagged;
            // Steps of 3 through 24 pictures give eight different ones. Call 1 takes 5, 8, 11, 14,
            // 17, 20, 23 and 2, and calls 3 and 5 take the other two thirds, so no picture is
            // tagged twice by the odd calls.
            for (int k = 0; k < 8; ++k)
                tagged.push_back(ids[std::size_t((call * 5 + k * 3) % kTagKillPictures)]);
            if (!manager->setColorTag(tagged, tag))
                return 5;
        } else {
            // Call 2 saves pictures 14, 15 and 16, call 4 saves 4, 5 and 6, and call 6 saves 18,
            // 19 and 20. Picture 14 was tagged by call 1, so a late write of the older tag would
            // show up as a wrong row.
            for (int k = 0; k < 3; ++k) {
                Material* material = manager->getMaterial(ids[std::size_t((call * 7 + k) % kTagKillPictures)]);
                if (!material || !Tarvik::modifyFileColorTag(material->getFilePath(), kColourNames[tag]))
                    return 6;
                Tarvik::MateExtendData data;
                data.iRefreshKind = 0;
                data.colorTag.strColorName = kColourNames[tag];
                manager->refreshMaterialAfterSave(material->getFileName(), data);
            }
        }
        tagKillSay("call " + std::to_string(call));
        if (call == stop) {
            // Killed while it stands here, its posted work still waiting.
            tagKillSay("stopped");
            // Sleeping runs no event loop, so events posted to this thread stay undelivered until
            // the kill arrives.
            for (;;)
                QThread::sleep(1);
        }
    }
    tagKillSay("finished");
    return 0;
}

// Each stop gets a new folder, database and child, so a failure names the call after which rows
// and files parted.
TEST(LibraryTagKill, RowsAgreeWithTheFilesAfterAKill)
{
    const std::vector<uint8_t> picture = MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(false));
    ASSERT_FALSE(picture.empty());
    for (int stop = 1; stop <= kTagKillCalls; ++stop) {
        const std::string label = "killed after call " + std::to_string(stop);
        QTemporaryDir runRoot(tagKillFolderTemplate());
        ASSERT_TRUE(runRoot.isValid());
        const QString root = runRoot.path();
        LibraryFixture::usePublicRoot(root);
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        QDir().mkpath(root + QStringLiteral("/lib"));
        {
            // The block closes this database before the child opens the same file.
            FileMgmtDatabase database(nullptr);
            ASSERT_TRUE(database.openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
            for (int i = 0; i < kTagKillPictures; ++i) {
                const QString path = tagKillPicture(root, i);
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_EQ(file.write(reinterpret_cast<const char*>(picture.data()), qint64(picture.size())),
                          qint64(picture.size()));
                file.close();
                MaterialSql r;
                r.file_name = QFileInfo(path).fileName().toStdString();
                r.file_dir = path.toStdString();
                // Flag 1 marks a complete row, so the child's load has nothing to repair and
                // leaves the files alone.
                r.material_flag = 1;
                r.type = 3;
                r.is_reference = 3;
                r.color = 1;
                r.annotation_flag = 4;
                r.shoot_time = 1700000000 + i;
                int id = 0;
                ASSERT_TRUE(database.addMaterial(id, r));
            }
        }
        {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kTagKillRoot), root);
            environment.insert(QString::fromLatin1(kTagKillStop), QString::number(stop));
            // A killed child cannot remove its temporary home. Placed under the run's folder, it
            // disappears together with runRoot.
            environment.insert(QStringLiteral("TMPDIR"), root);
            child.setProcessChannelMode(QProcess::SeparateChannels);
            TestChildren::start(child, "LibraryTagKillChild", environment);
            ASSERT_TRUE(child.waitForStarted(60000));
            QStringList said;
            const QDeadlineTimer deadline(240000);
            // While nothing has been said the index is -1, for which value() returns an empty
            // string instead of failing.
            while (!deadline.hasExpired() && said.value(said.size() - 1) != QLatin1String("stopped")) {
                while (child.canReadLine()) {
                    const QString line = QString::fromUtf8(child.readLine()).trimmed();
                    if (line.startsWith(QLatin1String(kTagKillPrefix)))
                        said << line.mid(int(qstrlen(kTagKillPrefix)));
                }
                if (child.state() == QProcess::NotRunning)
                    break;
                child.waitForReadyRead(100);
            }
            // The process id of an ended child is 0, and kill() with 0 would signal the test's own
            // process group.
            if (child.state() != QProcess::NotRunning)
                ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(60000);
            ASSERT_EQ(said.value(said.size() - 1), QStringLiteral("stopped"))
                << label << ": " << said.join(' ').toStdString() << ", exit code " << child.exitCode() << "\n"
                << child.readAllStandardError().right(2000).toStdString();
            // The line before "stopped" must name the requested call, which shows that the child
            // completed it and went no further.
            ASSERT_EQ(said.value(said.size() - 2), QStringLiteral("call %1").arg(stop)) << label;
        }
        // Every row's colour is the one its file carries; the calls changed some of them.
        const QStringList rows = LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                                            QStringLiteral("SELECT file_dir, color FROM materials"), false)
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(rows.size(), kTagKillPictures) << label;
        int changed = 0;
        for (const QString& row : rows) {
            // The sqlite3 output separates columns with a vertical bar, so the path is field 0 and
            // the colour field 1.
            const QString path = row.section(QLatin1Char('|'), 0, 0);
            const int tag = row.section(QLatin1Char('|'), 1, 1).toInt();
            const int code = storedFileCode(path);
            changed += code != OndraSDK::ImageFeatureInfo::ColorTagNone;
            EXPECT_EQ(code, fileCodeOfTag(tag)) << label << ": " << row.toStdString();
        }
        // Rows and files that were never touched would agree as well. At least one coloured file
        // is needed for the comparison to mean anything.
        EXPECT_GT(changed, 0) << label;
    }
}
