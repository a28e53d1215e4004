/*
 * Checks what the log writes, in three ways: messages logged here and read back from the log file,
 * direct calls on EasyLog, and child runs of this same program whose exit status, streams and
 * files are examined. The file and the log thread are shared by the whole process, so lines are
 * found by a marker text of their own, and a test that stops the thread or switches the file
 * restores it before it ends. Lines that go through the log thread need flushLog before the file
 * is read.
 */
#include "tests/core/tserver/core_app_test_support.h"

#include "core/log/easylog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <thread>
#include <vector>

using namespace CoreAppTest;

namespace {

// Runs fn with the debugger output switched on and the standard error stream captured.
QString captureDebugOutput(const std::function<void()>& fn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stderr.txt"));
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Keeps the real stream so that it can be put back. Descriptor 2 belongs to the process, so
    // output of other threads lands in the file as well while fn runs.
    const int saved = ::dup(2);
    ::dup2(file, 2);
    ::setenv("CALIDREX_DEBUG_OUTPUT", "1", 1);
    // fn has to flush the log itself: a line the log thread writes after this call would miss the
    // file.
    fn();
    ::unsetenv("CALIDREX_DEBUG_OUTPUT");
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    QFile captured(path);
    captured.open(QIODevice::ReadOnly);
    return QString::fromUtf8(captured.readAll());
}

// The mode selects the branch that main takes in the child. logFile is a file for "quiet" and
// "fatal" but a folder for "fatalBeforeTheLog".
QProcessEnvironment childEnvironment(const QByteArray& mode, const QString& logFile)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORE_APP_CHILD"), QString::fromLatin1(mode));
    environment.insert(QStringLiteral("CORE_APP_CHILD_LOG"), logFile);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing file reads like an empty one, so the callers fail at their content checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Log, InfoLineHasTheDocumentedFormat)
{
    qInfo("log init.");
    flushLog();
    const QStringList lines = logLinesWith(QStringLiteral(">>log init."));
    ASSERT_EQ(lines.size(), 1);
    const QRegularExpression format(QStringLiteral(
        "^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3}\\]\\[QtInfoMsg\\]\\[\\]\\[0x[0-9a-f]+\\]\\[:0\\]\\[\\]>>log init\\.$"));
    EXPECT_TRUE(format.match(lines.first()).hasMatch()) << lines.first().toStdString();
}

TEST(Log, EveryMessageTypeNamesItself)
{
    qDebug("type table debug");
    qWarning("type table warning");
    qCritical("type table critical");
    qInfo("type table info");
    flushLog();
    const struct
    {
        const char* text;
        const char* type;
    } table[] = {{"type table debug", "[QtDebug]"},
                 {"type table warning", "[QtWarning]"},
                 {"type table critical", "[QtCritical]"},
                 {"type table info", "[QtInfoMsg]"}};
    for (const auto& row : table) {
        const QStringList lines = logLinesWith(QString::fromLatin1(">>") + QLatin1String(row.text));
        ASSERT_EQ(lines.size(), 1) << row.text;
        EXPECT_TRUE(lines.first().contains(QLatin1String(row.type))) << lines.first().toStdString();
    }
    // Asked directly, because logging a fatal message would end the test process.
    EXPECT_EQ(EasyLog::typeName(QtFatalMsg), QStringLiteral("QtFatal"));
    // QtMsgType runs from 0 to 4, so 5 and -1 are the nearest values outside it; both give an
    // empty name.
    EXPECT_EQ(EasyLog::typeName(5), QString());
    EXPECT_EQ(EasyLog::typeName(-1), QString());
}

TEST(Log, PlaceholdersInsideTheMessageStayAsTheyAre)
{
    QMessageLogContext context;
    // If the message were inserted first and further fields added with QString::arg, its %1 would
    // be replaced by the next field.
    const QString line = EasyLog::formatLine(QtWarningMsg, context, QStringLiteral("100%1 %7 done"));
    EXPECT_TRUE(line.endsWith(QStringLiteral("[:0][]>>100%1 %7 done"))) << line.toStdString();
}

TEST(Log, ATypeOutsideTheRangeReachesOnlyTheDebuggerOutput)
{
    QMessageLogContext context;
    const QString captured = captureDebugOutput([&] {
        // No Qt macro produces this type, so the handler is called directly. The flush stays
        // inside the lambda so that the line is written while the stream is still captured.
        EasyLog::messageHandler(static_cast<QtMsgType>(7), context, QStringLiteral("custom type seven"));
        flushLog();
    });
    EXPECT_TRUE(captured.contains(QStringLiteral("[][][0x"))) << captured.toStdString();
    EXPECT_TRUE(captured.contains(QStringLiteral(">>custom type seven\n"))) << captured.toStdString();
    EXPECT_TRUE(logLinesWith(QStringLiteral("custom type seven")).isEmpty());
}

TEST(Log, AfterTheIdleThreadEndedLinesTakeTheDirectPath)
{
    stopIdleThread();
    EXPECT_FALSE(LogObject::exists());
    qWarning("written without a log thread");
    // No flush here: without a log object the line is written during the qWarning call itself,
    // right after a notice line, which is why the last two lines are examined.
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("log thread already exist!"));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(">>written without a log thread")));
    EXPECT_TRUE(lines.last().contains(QStringLiteral("[QtWarning]")));
    // Later tests count on flushLog, which has nothing to wait for while this thread is down.
    restartIdleThread();
    ASSERT_TRUE(LogObject::exists());
}

TEST(Log, EightThreadsLoggingWhileTheLogThreadStopsLoseNothing)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &started] {
            started.fetch_add(1);
            for (int i = 0; i < kLines; ++i)
                qWarning("racing line %d.%d", t, i);
        });
    ASSERT_TRUE(waitUntil([&] { return started.load() == kThreads; }));
    // The threads have all begun and are probably still logging, so some lines go through the log
    // object and later ones take the direct path.
    stopIdleThread();
    for (std::thread& thread : threads)
        thread.join();
    // Restarted only after the joins, so that flushLog has a thread to wait on and no new line can
    // arrive.
    restartIdleThread();
    flushLog();
    // Exactly 8 * 300 = 2400: a lost line gives fewer, a line written on both paths gives more.
    EXPECT_EQ(logLinesWith(QStringLiteral(">>racing line ")).size(), kThreads * kLines);
}

TEST(Log, TheFileStartsOverAtItsSizeLimitWithoutBackups)
{
    // Lines still waiting for the log thread belong in the usual file, so they are written before
    // the switch.
    flushLog();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limited.log"));
    EasyLog::configure(path.toStdString(), 4096);
    constexpr int kLineBytes = 100; // 99 characters and the newline
    std::size_t expectedSize = 0;
    int firstLine = 0;
    bool grewTooLarge = false;
    for (int i = 0; i < 200; ++i) {
        const QString text = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')) + QString(96, QLatin1Char('x'));
        if (expectedSize >= 4096) {
            expectedSize = 0;
            firstLine = i;
        }
        // Writes the text as it is, without the usual prefix, and before returning, so the size
        // can be checked straight away.
        EasyLog::logOnLogThreadExit(QtWarningMsg, text);
        expectedSize += kLineBytes;
        // One line may cross the limit, so up to one line length above it is accepted.
        if (QFileInfo(path).size() > 4096 + kLineBytes)
            grewTooLarge = true;
    }
    // Back to the shared file before any assertion can leave the test; the folder of the other one
    // is removed at the end.
    EasyLog::configure(logPath().toStdString());
    EXPECT_FALSE(grewTooLarge);
    const QList<QByteArray> lines = readFile(path).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    ASSERT_EQ(lines.size() - 1, 200 - firstLine); // the last element is after the final newline
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("%1").arg(firstLine + i, 3, 10, QLatin1Char('0')).toLatin1()));
    // Hidden files are listed too, so that a backup under a dotted name would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("limited.log")});
}

TEST(Log, NothingReachesTheStandardOutputOrTheWorkingFolder)
{
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    // The log folder does not exist yet, so the child's configure call has to create it.
    const QString logFile = dir.filePath(QStringLiteral("log/child.log"));
    QProcess child;
    child.setProcessEnvironment(childEnvironment("quiet", logFile));
    child.setWorkingDirectory(work);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.readAllStandardOutput(), QByteArray());
    EXPECT_TRUE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    const QByteArray written = readFile(logFile);
    EXPECT_TRUE(written.contains(">>after configure"));
    // Lines logged before configure are dropped, not kept for the file; this text also matches the
    // child's info line.
    EXPECT_FALSE(written.contains("before configure"));
}

TEST(Log, AFatalMessageKeepsItsLine)
{
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("log/fatal.log"));
    QProcess child;
    child.setProcessEnvironment(childEnvironment("fatal", logFile));
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    ASSERT_TRUE(child.waitForFinished(60000));
    // qFatal aborts the process, so a normal exit would mean that the message was not treated as
    // fatal.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    bool found = false;
    // The child does not flush, so the line must be in the file before the abort. Type and text
    // are looked for in one line, since the earlier warning is in the file too.
    for (const QByteArray& line : readFile(logFile).split('\n'))
        if (line.contains("[QtFatal]") && line.endsWith(">>boom"))
            found = true;
    EXPECT_TRUE(found) << readFile(logFile).toStdString();
}

TEST(Log, AFatalMessageBeforeTheLogFileGoesToStderrAndIntoTheCrashNote)
{
    QTemporaryDir dir;
    QProcess child;
    child.setProcessEnvironment(childEnvironment("fatalBeforeTheLog", dir.path()));
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    const QByteArray err = child.readAllStandardError();
    EXPECT_TRUE(err.contains("[QtFatal]")) << err.toStdString();
    EXPECT_TRUE(err.contains(">>too early\nsecond line\n")) << err.toStdString();
    if (underThreadSanitizer())
        return;
    const QStringList notes = QDir(dir.path()).entryList({QStringLiteral("*.crash")}, QDir::Files);
    ASSERT_EQ(notes.size(), 1) << err.toStdString();
    const QByteArray note = readFile(dir.filePath(notes.first()));
    EXPECT_TRUE(note.contains("\nfatal: too early\n")) << note.toStdString(); // its first line
}
