/*
 * Checks the operating system services against independent sources: /proc, Qt's own answers, a
 * forked child and captured output streams. Answers that depend on the machine are replaced
 * through the TestControl hooks, whose settings last until they are cleared or switched off.
 * Several tests ask a service before an application object exists and create one later in their
 * own scope, so the order inside them matters. The environment and the standard streams belong to
 * the whole process, so the two helpers put them back afterwards.
 */
#include "platform/os/osservices.h"
#include "tests/fixtures/core_qt_app.h"
#include "tests/fixtures/core_qt_print.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Control = Os::TestControl;

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old text is copied before the change, because setenv may invalidate the storage that
        // getenv points to.
        if (const char* old = std::getenv(name))
            m_old = old;
        // A null value removes the variable, which is not the same as setting it to an empty text.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable was not set before, so it is removed again rather
        // than left empty.
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Runs f with standard output and standard error sent to files; answers their contents.
std::pair<std::string, std::string> captureOutput(const std::function<void()>& f)
{
    QTemporaryDir dir;
    const std::string outPath = (dir.path() + "/out").toStdString();
    const std::string errPath = (dir.path() + "/err").toStdString();
    // Text still buffered from before belongs to the real streams; without this flush it would end
    // up in the files.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    f();
    // What f left in the stdio buffers must reach the files before the descriptors are switched
    // back.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    // dup2 made descriptors 1 and 2 copies of their own, so closing these four leaves the standard
    // streams open.
    for (int fd : {savedOut, savedErr, out, err})
        ::close(fd);
    auto read = [](const std::string& path) {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    };
    // Both files are read before dir is destroyed, which removes them.
    return {read(outPath), read(errPath)};
}

} // namespace

TEST(OsServices, ExecutableDirBeforeAndAfterTheApplicationObject)
{
    // The first half is about the time before any application object, so one left alive by an
    // earlier test would make it meaningless.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Os::executablePath().toStdString(), self.string());
    EXPECT_EQ(Os::executableDir().toStdString(), self.parent_path().string());
    EXPECT_FALSE(Os::executableDir().endsWith('/'));

    CoreFixtures::ScopedQtApp<QCoreApplication> app;
    EXPECT_EQ(Os::executableDir(), QCoreApplication::applicationDirPath());
}

TEST(OsServices, LargeDisplayPredicate)
{
    struct Case
    {
        int width, height;
        bool large;
    };
    // Both limits are inclusive and both must hold: 1279x1024 fails by one pixel of width,
    // 1920x767 by one of height.
    for (const Case& c : {Case{1280, 768, true}, Case{1279, 1024, false}, Case{1920, 767, false},
                          Case{3840, 2160, true}, Case{0, 0, false}})
        EXPECT_EQ(Os::isLargeDisplaySize(c.width, c.height), c.large) << c.width << "x" << c.height;
}

TEST(OsServices, NoDisplayMeansUnknownSizeAndNoLargeDisplay)
{
    ScopedEnv display("DISPLAY", nullptr);
    EXPECT_FALSE(Os::screenSizeBeforeApplication().has_value());
    EXPECT_FALSE(Os::isLargeDisplay());

    // An injected size counts even though DISPLAY is still unset.
    Control::setScreenSize(QSize(1920, 1080));
    EXPECT_TRUE(Os::isLargeDisplay());
    // Wide enough at 1366, but 700 is below the needed height of 768.
    Control::setScreenSize(QSize(1366, 700));
    EXPECT_FALSE(Os::isLargeDisplay());
    Control::clearScreenSize();
    EXPECT_FALSE(Os::screenSizeBeforeApplication().has_value());
}

TEST(OsServices, FreeBytesOfTheBuildFolderAndInjectedAnswers)
{
    const QString folder = QStringLiteral(CALIDREX_BIN_DIR);
    const std::optional<quint64> free = Os::freeBytes(folder);
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0u);
    const qint64 reference = QStorageInfo(folder).bytesAvailable();
    const double difference = std::abs(static_cast<double>(*free) - static_cast<double>(reference));
    // Free space can change between the two readings, so they may differ by 256 MiB plus one
    // percent: with 100 GiB free, by 1.25 GiB.
    EXPECT_LT(difference, 256.0 * 1024 * 1024 + 0.01 * static_cast<double>(reference));

    EXPECT_FALSE(Os::freeBytes(QStringLiteral("/nonexistent/folder/for/sure")).has_value());
    EXPECT_FALSE(Os::freeBytes(QString()).has_value());

    Control::setFreeBytes(12345u);
    EXPECT_EQ(Os::freeBytes(folder), std::optional<quint64>(12345u));
    // Injecting nullopt plays a failed query; clearing, below, returns to the real answer instead.
    Control::setFreeBytes(std::nullopt);
    EXPECT_FALSE(Os::freeBytes(folder).has_value());
    Control::clearFreeBytes();
    EXPECT_TRUE(Os::freeBytes(folder).has_value());
}

TEST(OsServices, RevealChoosesShowItemsForFilesAndShowFoldersForFolders)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/shot 1.jpg";
    QFile(file).open(QIODevice::WriteOnly);

    Control::clearRevealLog();
    Control::recordReveals(true);
    Os::revealInFileManager(file);
    Os::revealInFileManager(dir.path() + "/");
    Os::revealInFileManager(dir.path() + "/missing.jpg");
    // With the second argument set, the same file is logged as openUrl on its folder instead of
    // ShowItems on the file.
    Control::recordReveals(true, true);
    Os::revealInFileManager(file);
    Control::recordReveals(false);

    const auto log = Control::revealLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].method, QStringLiteral("ShowItems"));
    EXPECT_EQ(log[0].url, QUrl::fromLocalFile(file).toString());
    EXPECT_TRUE(log[0].url.startsWith(QStringLiteral("file:///")));
    EXPECT_EQ(log[1].method, QStringLiteral("ShowFolders"));
    // The folder was passed with a trailing slash, but its logged address has none.
    EXPECT_EQ(log[1].url, QUrl::fromLocalFile(dir.path()).toString());
    // A path that does not exist is handled like a file.
    EXPECT_EQ(log[2].method, QStringLiteral("ShowItems"));
    EXPECT_EQ(log[3].method, QStringLiteral("openUrl"));
    EXPECT_EQ(log[3].url, QUrl::fromLocalFile(dir.path()).toString());
}

TEST(OsServices, PublicRootPlusApplicationNameIsTheAppDataLocation)
{
    QTemporaryDir home;
    // The temporary byte array lives until the constructor returns, and setenv copies the text, so
    // no dangling pointer stays behind.
    ScopedEnv homeVar("HOME", home.path().toUtf8().constData());
    ScopedEnv dataVar("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData());
    ScopedEnv configVar("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData());

    // Before the application object exists.
    EXPECT_EQ(Os::defaultPublicRoot(QStringLiteral("Org")), home.path() + "/data/Org/");

    CoreFixtures::ScopedQtApp<QCoreApplication> app;
    QCoreApplication::setOrganizationName(QStringLiteral("Org"));
    QCoreApplication::setApplicationName(QStringLiteral("App"));
    EXPECT_EQ(Os::defaultPublicRoot(QStringLiteral("Org")) + QStringLiteral("App/"),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/"));
    // An empty organization adds no path segment, and no doubled slash either.
    EXPECT_EQ(Os::defaultPublicRoot(QString()), home.path() + "/data/");
}

TEST(OsServices, ProcessLiveness)
{
    EXPECT_TRUE(Os::isProcessAlive(Os::processId()));
    EXPECT_EQ(Os::processId(), static_cast<qint64>(::getpid()));
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of buffers inherited from the parent, which
    // could print test output twice.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // A finished child keeps its process id until it is waited for, so it must be reaped before it
    // can count as gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(Os::isProcessAlive(child));
    EXPECT_FALSE(Os::isProcessAlive(0));
    EXPECT_FALSE(Os::isProcessAlive(-1));
    // 2^40 does not fit a 32-bit process id; cut down to its low 32 bits it would become 0.
    EXPECT_FALSE(Os::isProcessAlive(qint64(1) << 40));
}

TEST(OsServices, DebugOutputOnlyOnRequestAndOnlyOnStandardError)
{
    {
        ScopedEnv off("CALIDREX_DEBUG_OUTPUT", nullptr);
        const auto [out, err] = captureOutput([] { Os::debugOutput(QStringLiteral("quiet")); });
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "");
    }
    {
        ScopedEnv on("CALIDREX_DEBUG_OUTPUT", "1");
        // The literal is split because a C directly after \xb0 would be read as another hex digit
        // of the escape.
        const auto [out, err] = captureOutput([] { Os::debugOutput(QString::fromUtf8("log line \xc2\xb0" "C")); });
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "log line \xc2\xb0" "C\n");
    }
}

TEST(OsServices, FontSubstitutesMapWindowsFamiliesOntoInstalledFonts)
{
    // Registering twice must not add entries twice: the lists below still hold each substitute
    // once.
    Os::registerFontSubstitutes();
    Os::registerFontSubstitutes();
    // The toolkit keeps substitute names in lower case.
    EXPECT_EQ(QFont::substitutes(QStringLiteral("Segoe UI")), QStringList{QStringLiteral("dejavu sans")});
    EXPECT_EQ(QFont::substitutes(QStringLiteral("Microsoft YaHei")),
              (QStringList{QStringLiteral("noto sans cjk sc"), QStringLiteral("dejavu sans")}));

    // Resolving a font needs the GUI application; the substitutes registered before it was created
    // still apply.
    CoreFixtures::ScopedQtApp<QGuiApplication> app;
    QFont font(QStringLiteral("Segoe UI"), 9);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
}
