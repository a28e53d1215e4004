/*
 * Makes the library files the tests work on and looks into them from outside. usePublicRoot sets
 * the folder that databasePath later resolves, so it must be called first. writeOldDatabase builds
 * an old schema through Sqlink in one transaction. sqliteTool hands a command to the sqlite3
 * program, which runSqlite3 starts, reads and reaps under a deadline, and tableColumns is one
 * fixed query on top of it.
 */
#include "tests/app/control/library/library_fixture.h"

#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"
#include "tests/fixtures/core_test_threads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

// Passed to posix_spawnp so that the tool gets this program's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace {
// The connection thread is a QThread: the toolkit's own synchronisation is not instrumented.
const bool g_toolkitSuppressions = (CoreFixtures::useToolkitTsanSuppressions(), true);

// Runs sqlite3 with the arguments; its standard output followed by its standard error, or
// false when it could not be started or had not ended by the deadline (it is killed then). The tool is started by
// posix_spawn: fork would copy the page tables of the sanitized test program on every call
// (a tenth of a second and more each), and the child runs none of the parent's code before
// its exec (a child forked from a busy program under ThreadSanitizer could hang there).
bool runSqlite3(const QStringList& arguments, int timeoutMs, QString* output)
{
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of other programs started meanwhile. A stray copy
    // of a write end would hold back the end of file that the loop below waits for.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    std::vector<std::string> texts {"sqlite3"};
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    // The pointers lead into the strings of texts, so they are taken only once that vector is
    // complete: growing it could move the strings.
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made as descriptors 1 and 2 do not inherit close-on-exec, so they stay open in
    // the tool while the originals close.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // With an empty input the tool can never sit waiting for the terminal of the test run.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
    // The write ends are closed next in this process. While it held them, reading would never
    // reach the end of file, even after the tool had exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    QByteArray read[2];
    // If the start failed, both are false from the outset and the loop is skipped.
    bool open[2] = {spawned == 0, spawned == 0};
    const int fds[2] = {out[0], err[0]};
    const QDeadlineTimer deadline(timeoutMs);
    // Both pipes are served in one loop. Reading one to its end first could block for good, with
    // the tool stuck on the other pipe once that is full.
    while ((open[0] || open[1]) && !deadline.hasExpired()) {
        pollfd waits[2];
        int count = 0;
        for (int i = 0; i < 2; ++i)
            if (open[i])
                waits[count++] = {fds[i], POLLIN, 0};
        // Waits a second at most per turn, and less when the deadline is nearer.
        const int ready = ::poll(waits, nfds_t(count), int(qMin<qint64>(deadline.remainingTime(), 1000)));
        if (ready < 0 && errno != EINTR)
            break;
        for (int w = 0; w < count && ready > 0; ++w) {
            if (!(waits[w].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // waits holds only the pipes still open, so its index is not the pipe's: once standard
            // output has ended, standard error is at waits[0].
            const int i = waits[w].fd == fds[0] ? 0 : 1;
            char buffer[4096];
            const ssize_t n = ::read(fds[i], buffer, sizeof buffer);
            if (n > 0)
                read[i].append(buffer, int(n));
            else if (n == 0 || errno != EINTR)
                open[i] = false;
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    if (spawned != 0)
        return false;
    // The end of both pipes counts as the end of the tool; anything else means the deadline passed
    // or poll failed.
    const bool ended = !open[0] && !open[1];
    if (!ended)
        ::kill(pid, SIGKILL);
    // The child is reaped on either path, or it would stay as a zombie. Its exit status is not
    // examined: an SQL error shows up as text in the output, and the result is still true.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        return false;
    *output = QString::fromUtf8(read[0]) + QString::fromUtf8(read[1]);
    return true;
}

} // namespace

namespace LibraryFixture {

QString templateFolder()
{
    return QStringLiteral(CALIDREX_BIN_DIR);
}

QString templatePath()
{
    return QDir(templateFolder()).filePath(QStringLiteral("CollectionDatabase.db"));
}

void usePublicRoot(const QString& root)
{
    LocationsSetting::setPublicUsersDir(root);
}

QString databasePath()
{
    return LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db"));
}

bool writeOldDatabase(const QString& path, const QString& version, int rows)
{
    // Starts from nothing, whatever an earlier call left at this path.
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file of no bytes is a valid empty SQLite database, so the open below finds an existing
    // file.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    Sqlink::SqlDatabase db;
    if (!db.open(path.toStdString(), true, ""))
        return false;
    // These five tables and four indexes are common to all the old versions; the later ones add
    // tables below.
    QStringList statements = {
        "CREATE TABLE collections (name TEXT, type INTEGER, create_time TEXT DEFAULT (datetime('now','localtime')), "
        "modify_time TEXT DEFAULT (datetime('now','localtime')), color INTEGER DEFAULT 1)",
        "CREATE TABLE collection_materials (collections_rowid INTEGER, materials_rowid INTEGER)",
        "CREATE TABLE materials (file_name TEXT, file_dir TEXT, type INTEGER DEFAULT 1, pixel_width INTEGER, "
        "pixel_height INTEGER, device_serial TEXT, color INTEGER DEFAULT 1, material_flag INTEGER DEFAULT 0, "
        "is_reference INTEGER DEFAULT 1, annotation_flag INTEGER DEFAULT 0, shoot_time TEXT, "
        "create_time TEXT DEFAULT (datetime('now','localtime')), modify_time TEXT DEFAULT (datetime('now','localtime')))",
        "CREATE TABLE material_extend_data (materials_rowid INTEGER, rule_name TEXT, rule_color INTEGER, "
        "alarm_type INTEGER, alarm_upper_threshold INTEGER, alarm_lower_threshold INTEGER)",
        "CREATE TABLE version_upgrade (database_version_num TEXT, software_version_num TEXT, upgrade_state TEXT)",
        "CREATE INDEX collection_materials_collection ON collection_materials (collections_rowid)",
        "CREATE INDEX collection_materials_material ON collection_materials (materials_rowid)",
        "CREATE INDEX material_extend_data_material ON material_extend_data (materials_rowid)",
        "CREATE INDEX materials_shoot_time ON materials (shoot_time)"};
    // This makes 5 tables for "1.0" and "1.1", 6 for "1.2" and 7 for "1.3".
    if (version == QLatin1String("1.2") || version == QLatin1String("1.3"))
        statements << "CREATE TABLE [fusion_match_param](\n  [serial_number] CHAR(32) NOT NULL DEFAULT '',\n"
                      "  [default_scale_ver] INT NOT NULL DEFAULT 0,\n  [default_scale_hor] INT NOT NULL DEFAULT 0,\n"
                      "  [default_offset_ver] INT NOT NULL DEFAULT 0,\n  [default_offset_hor] INT NOT NULL DEFAULT 0,\n"
                      "  [default_basic_ratio] INT NOT NULL DEFAULT 0,\n  [scale_ver] INT NOT NULL DEFAULT 0,\n"
                      "  [scale_hor] INT NOT NULL DEFAULT 0,\n  [offset_ver] INT NOT NULL DEFAULT 0,\n"
                      "  [offset_hor] INT NOT NULL DEFAULT 0);\n";
    if (version == QLatin1String("1.3"))
        statements << "CREATE TABLE [document_property]([guid] VARCHAR(20) NOT NULL UNIQUE,"
                      "[key] VARCHAR(20) NOT NULL,[value] VARCHAR(20) NOT NULL)";
    // Schema, version row and materials go in as one transaction, which also spares a commit for
    // each row.
    if (!db.begin())
        return false;
    for (const QString& statement : statements) {
        if (!db.exec(statement.toStdString()))
            return false;
    }
    if (!version.isEmpty() &&
        !db.exec("INSERT INTO version_upgrade VALUES (?, '1.0.0', 'finished')", Sqlink::Row{version.toStdString()}))
        return false;
    // Five values for the five placeholders, in their order; the material flag is the fixed 2 in
    // the statement. Row 7 is "m7.jpg" with annotation 7 % 6 = 1 and reference 7 % 4 = 3.
    std::vector<Sqlink::Row> materials;
    for (int n = 0; n < rows; ++n)
        materials.push_back({"m" + std::to_string(n) + ".jpg", "/pictures/m" + std::to_string(n) + ".jpg",
                             int64_t(n % 6), int64_t(n % 4), std::string("2024-05-01 09:07:03")});
    if (!db.execMany("INSERT INTO materials (file_name, file_dir, annotation_flag, is_reference, material_flag, "
                     "shoot_time) VALUES (?, ?, ?, ?, 2, ?)",
                     materials))
        return false;
    return db.commit() && db.close();
}

QString sqliteTool(const QString& path, const QString& command, bool readOnly)
{
    QStringList arguments{path, command};
    // The option has to stand before the file name.
    if (readOnly)
        arguments.prepend(QStringLiteral("-readonly"));
    // A reader that did not end in time is ended and started again (a writer is not).
    const int attempts = readOnly ? 3 : 1;
    // Only a tool that did not start or did not end in time is tried again. An SQL error is
    // returned as output at the first attempt.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QString output;
        if (runSqlite3(arguments, readOnly ? 40000 : 120000, &output))
            return output;
    }
    // A text the tests do not expect, so a comparison fails with a readable message.
    return QStringLiteral("<sqlite3 did not finish>");
}

QString tableColumns(const QString& path)
{
    return sqliteTool(path, QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, "
                                           "pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid"));
}

} // namespace LibraryFixture
