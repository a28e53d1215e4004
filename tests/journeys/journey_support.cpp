/*
 * Starts the program in a home folder and on a virtual X server of its own, drives it through a
 * local socket, and makes the picture and video files it opens. A Home comes first and gives the
 * paths of the logs, the socket and the X files. Program::start then brings up the display server,
 * launches the process with an environment that points at both, and polls until the automation
 * channel accepts a connection. After that a step is one line of JSON answered by one line, and
 * the waits for cells, notes and a steady picture repeat such requests. The program has to end
 * before its display server does, and both before the home is removed.
 */
#include "tests/journeys/journey_support.h"

#include "platform/ondrata/include/OndraTA/OndraTA.h"
#include "platform/ondrata/include/OndraTA/TempParams.h"
#include "platform/ondrata/scene/Scene.h"
#include "rimage/OndraJPEG.h"
#include "tests/fixtures/scene_picture.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cmath>
#include <iostream>

namespace journeys {

// The result is a reason to skip, not an error: SKIP_WITHOUT_DISPLAY_SERVER skips the test when
// the text is not empty.
QString missingDisplayServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return QStringLiteral("Xvfb is not installed (Debian package xvfb): the journeys need a virtual X server");
    return QString();
}

// The parent's number is taken here, in the test's process, because getpid() after the fork would
// give the child's own. A child whose parent has already ended gets another parent, so
// setupChildProcess sees that getppid() no longer matches.
ChildProcess::ChildProcess(int signalOnParentDeath) : m_signal(signalOnParentDeath), m_parent(::getpid()) {}

void ChildProcess::setupChildProcess()
{
    // Between fork and exec: only calls that are safe there.
    ::prctl(PR_SET_PDEATHSIG, m_signal);
    // The test may have ended before the signal was asked for.
    if (::getppid() != pid_t(m_parent))
        ::raise(m_signal);
}

namespace {

// 32 random bytes from the system's source, in hex.
QByteArray randomToken()
{
    // The size has to be a multiple of 4, since fillRange writes whole quint32 values: 32 bytes
    // are 8 of them.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    // Hex turns the 32 bytes into 64 plain characters, which pass unchanged through an environment
    // variable and a JSON string.
    return bytes.toHex();
}

// An X authority file with one cookie for whatever display the server takes (an entry of the
// family "any" without a display number, which the clients' library matches to every display
// and the server reads whatever its number).
bool writeAuthority(const QString& file)
{
    QByteArray cookie(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(cookie.data()), cookie.size() / 4);
    // A field of an authority entry is its length in two bytes, high byte first, and then its
    // bytes: the 18 characters of the protocol name are preceded by 0x00 0x12, and an empty field
    // is just 0x00 0x00.
    const auto field = [](const QByteArray& bytes) {
        return QByteArray(1, char(bytes.size() >> 8)) + char(bytes.size() & 0xFF) + bytes;
    };
    // The order is fixed by the file format: family, address, display number, protocol name,
    // cookie. The address and the number are the two empty fields, so the entry is 2 + 2 + 2 + 20
    // + 18 = 44 bytes long.
    const QByteArray entry = QByteArray("\xFF\xFF", 2) + field({}) + field({}) + field("MIT-MAGIC-COOKIE-1") + field(cookie);
    QFile out(file);
    // The permissions are narrowed to the owner before the cookie is written, not after, and the
    // flush brings a failing write to light while the result can still tell it.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
           && out.write(entry) == entry.size() && out.flush();
}

} // namespace

// The server ends with the test that started it; SIGTERM lets it remove its socket.
DisplayServer::DisplayServer() : m_server(SIGTERM) {}

// Returns once the server has told its display number. On failure why() has the reason and
// display() stays empty. The deadline covers the wait for the number; the process itself has up to
// 30 s before that to start.
bool DisplayServer::start(const QString& folder, int deadlineMs)
{
    // A server still running from an earlier start is ended first, and the old display name is
    // dropped so that a failure below cannot leave it in use.
    stop();
    m_display.clear();
    m_authority = QDir(folder).filePath(QStringLiteral("xauthority"));
    m_log = QDir(folder).filePath(QStringLiteral("xvfb.log"));
    if (!writeAuthority(m_authority)) {
        m_why = QStringLiteral("the X authority file %1 could not be written").arg(m_authority);
        return false;
    }
    // The number comes on the server's standard output (descriptor 1); what it tells besides
    // goes to a log, which a full pipe nobody reads could otherwise stop.
    m_server.setStandardErrorFile(m_log);
    // A screen large enough for the main frame at its full size.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"),
                                            m_authority, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24")});
    // Xvfb picks a free display number itself because of -displayfd, so journeys running side by
    // side do not have to agree on numbers.
    if (!m_server.waitForStarted(30000)) {
        m_why = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }
    m_pid = m_server.processId();
    const QDeadlineTimer deadline(deadlineMs);
    QByteArray told;
    // The number counts once its line is complete: it may arrive in pieces, and "1" followed by
    // "2\n" is display 12, not 1. A server that ends early stops the loop without waiting for the
    // deadline.
    while (!told.contains('\n') && running() && !deadline.hasExpired()) {
        m_server.waitForReadyRead(200);
        told += m_server.readAllStandardOutput();
    }
    bool numbered = false;
    const int number = told.trimmed().toInt(&numbered);
    if (!told.contains('\n') || !numbered) {
        QFile log(m_log);
        // Made before stop() is called, because running() tells here whether the server had ended
        // by itself.
        m_why = QStringLiteral("Xvfb told no display within %1 s%2; its log:\n%3")
                    .arg(deadlineMs / 1000)
                    .arg(running() ? QString() : QStringLiteral(" and ended"))
                    .arg(log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : log.errorString());
        stop();
        return false;
    }
    // An answer of "5\n" becomes ":5", the form DISPLAY takes for a server on this machine.
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

// Does nothing when no server runs, so waitForExit and the destructor of Program can both call it.
// SIGTERM comes first and SIGKILL only after 30 s, since a killed server cannot clean up its
// socket.
void DisplayServer::stop()
{
    if (!running())
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(30000)) {
        m_server.kill();
        m_server.waitForFinished(30000);
    }
}

// The folder is fixed when the tests are built and shared by the journeys; mkpath also succeeds
// when it already exists.
QString shotFolder()
{
    const QString folder = QStringLiteral(CALIDREX_JOURNEY_SHOTS);
    QDir().mkpath(folder);
    return folder;
}

// Builds the page anew from the PNG files found in the folder, so it also lists the pictures of
// other journeys and of earlier runs that are still there.
void writeIndex()
{
    const QDir folder(shotFolder());
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Journeys</title>"
                                  "<style>figure{display:inline-block;margin:8px;vertical-align:top}"
                                  "img{max-width:480px;border:1px solid #888}</style></head><body>\n");
    QString journey;
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        // The part before the first dash is the journey: "03-99-unsaved-question.png" belongs
        // under "03". A heading is written when that part changes, which works because the names
        // come sorted and a journey's files stand together.
        const QString prefix = name.section(QLatin1Char('-'), 0, 0);
        if (prefix != journey) {
            html += QStringLiteral("<h2>Journey %1</h2>\n").arg(prefix.toHtmlEscaped());
            journey = prefix;
        }
        html += QStringLiteral("<figure><a href=\"%1\"><img src=\"%1\"></a><figcaption>%2</figcaption></figure>\n")
                    .arg(name.toHtmlEscaped(), QFileInfo(name).completeBaseName().toHtmlEscaped());
    }
    html += QStringLiteral("</body></html>\n");
    // Journeys run side by side: each writes the whole index at once.
    QSaveFile file(folder.filePath(QStringLiteral("index.html")));
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a reader sees a
    // whole index and the last journey to commit wins.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(html.toUtf8());
        file.commit();
    }
}

// A folder no other home has, of this run or of another on the machine (made by mkdtemp, only
// its owner may enter it, as the run-time folder the program is given must be).
Home::Home(const QString& name)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/calidrex-journey-%1-XXXXXX").arg(name));
    // The QTemporaryDir ends with this constructor and would take the folder with it; from here on
    // the destructor of Home is what removes it.
    folder.setAutoRemove(false);
    root = folder.path();
    // These two folders are what launch() hands to the program as XDG_DATA_HOME and
    // XDG_CONFIG_HOME.
    QDir().mkpath(root + QStringLiteral("/data"));
    QDir().mkpath(root + QStringLiteral("/config"));
}

// Takes everything below root along, including the channel's socket, the X authority file and the
// server's log, so the program that uses this home must have ended.
Home::~Home()
{
    QDir(root).removeRecursively();
}

// Lies below the folder given as XDG_DATA_HOME; a change of one needs a change of the other. The
// slash at the end lets logFile and crashNotes append to it directly.
QString Home::appData(const QString& application) const
{
    return root + QStringLiteral("/data/Calidrex/") + application + QLatin1Char('/');
}

QString Home::logFile(const QString& application) const
{
    return appData(application) + QStringLiteral("log/") + application + QStringLiteral(".log");
}

// Gives file names, not contents. A log folder that was never made gives an empty list, the same
// as no crash.
QStringList Home::crashNotes(const QString& application) const
{
    return QDir(appData(application) + QStringLiteral("log")).entryList({QStringLiteral("*.crash")}, QDir::Files);
}

// The program is killed with the test that started it.
Program::Program(const Home& home, const QString& journey)
    : m_home(home), m_journey(journey), m_process(SIGKILL), m_token(randomToken())
{
}

// A journey that failed halfway may leave the program running. It is ended before the display
// server, so that it does not lose its display while it still runs.
Program::~Program()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The number the program told over its channel can differ from that of the process started
        // here, for example when the file started is a wrapper, so both are killed.
        kill();
        m_process.kill();
        m_process.waitForFinished(30000);
    }
    m_display.stop();
}

// Picks the part of the output worth quoting: from the line of the earliest sanitizer report on,
// at most size bytes, or the last size bytes when there is no report. For a report on the very
// first line lastIndexOf gives -1, and the 1 added makes that offset 0.
std::string Program::outputExcerpt(int size) const
{
    int from = -1;
    for (const char* head : {"==ERROR: ", "ERROR: LeakSanitizer", "runtime error: ", "WARNING: ThreadSanitizer"}) {
        const int at = m_output.indexOf(head);
        if (at >= 0 && (from < 0 || at < from))
            from = at;
    }
    if (from < 0)
        return m_output.right(size).toStdString();
    // The line the report starts on, and as much of the report as fits.
    from = m_output.lastIndexOf('\n', from) + 1;
    return m_output.mid(from, size).toStdString();
}

// A name that begins with a slash is taken by QLocalSocket as a path of its own, so the socket
// lies in the home and no two homes share one. The whole path has to fit a Unix socket address,
// 108 bytes on Linux, which limits how long a home's name may be.
QString Program::socketName() const
{
    return QStringLiteral("%1/channel").arg(m_home.root);
}

// Launches the program, connects to it and asks for its process number. The deadline holds for
// each attempt, not for all of them together.
bool Program::start(const QStringList& arguments, int deadlineMs)
{
    const QString file = m_programFile.isEmpty() ? QStringLiteral(CALIDREX_BIN_DIR "/CalidrexAnalyzer") : m_programFile;
    // A program that could not open the display its server told is started once more on a
    // new server (counted, and told in the output with the server's log): the display is the
    // machine's, not the program's, and a journey asks about the program.
    for (int attempt = 1;; ++attempt) {
        if (!launch(file, arguments))
            return false;
        if (connectChannel(deadlineMs))
            break;
        // Attempts 1 and 2 can lead to a restart and attempt 3 is final. Any other reason for a
        // missing channel is the program's own and ends the start at once.
        if (attempt == 3 || !m_output.contains("cannot open a display"))
            return false;
        // The log is read before the next launch, because the new server writes to a file of the
        // same name.
        QFile log(m_display.log());
        const QString note = QStringLiteral("the program could not open %1; its X server's log:\n%2\nstarted again on a new server")
                                 .arg(m_display.display(),
                                      log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : log.errorString());
        m_output += "\n(" + note.toLocal8Bit() + ")\n";
        std::cout << "note: " << note.toStdString() << std::endl;
        // launch() keeps a server that is still running, so this stop is what makes the next
        // attempt get a new one.
        m_display.stop();
        ++m_displayRetries;
    }
    // The first request also proves that the channel accepts the token. Without an answer m_pid
    // becomes 0, which kill() passes over.
    const Reply pid = request({{"cmd", "pid"}});
    m_pid = pid.body.value(QStringLiteral("pid")).toVariant().toLongLong();
    return pid.ok;
}

// Starts the display server if none runs, then the process. It does not wait for the channel; that
// is the part of connectChannel.
bool Program::launch(const QString& program, const QStringList& arguments)
{
    if (!m_display.running() && !m_display.start(m_home.root)) {
        m_why = m_display.why();
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program would inherit a platform set for the tests, such as "offscreen", and then not
    // use the X server at all.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("CALIDREX_QUIT_AFTER_MS"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("HOME"), m_home.root);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.root);
    // On a Wayland desktop the program could otherwise open its window there instead of on the
    // virtual screen.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), m_display.display());
    environment.insert(QStringLiteral("XAUTHORITY"), m_display.authority());
    // The X keyboard library copies keymap names with strndup from buffers without a
    // terminator; the suites' strict string checks would stop the program in that library
    // before its window appears, so the program runs with the sanitizers' ordinary checks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1:abort_on_error=0"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=" CALIDREX_SOURCE_DIR "/tests/support/lsan_journeys.supp:print_suppressions=0"));
    environment.insert(QStringLiteral("CALIDREX_AUTOMATION_SOCKET"), socketName());
    environment.insert(QStringLiteral("CALIDREX_AUTOMATION_TOKEN"), QString::fromLatin1(m_token));
    // The journey's own variables go in last, so they replace any value set above under the same
    // name.
    environment.insert(m_variables);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_home.root);
    // One stream for both outputs keeps them together, so outputExcerpt also finds the sanitizers'
    // reports, which go to standard error.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(30000)) {
        m_why = QStringLiteral("%1 did not start: %2").arg(program, m_process.errorString());
        m_display.stop();
        return false;
    }
    // A first value, so that kill() has a target while the channel is not open yet; start()
    // replaces it with the number the program tells.
    m_pid = m_process.processId();
    return true;
}

// Tries again until the program listens, with a new socket for each try. It looks first whether
// the program still runs, so a crash at start is told at once with its exit code instead of after
// the whole deadline.
bool Program::connectChannel(int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning) {
            m_output += m_process.readAll();
            m_why = QStringLiteral("the program ended (exit code %1) before its automation channel opened:\n%2")
                        .arg(m_process.exitCode())
                        .arg(QString::fromStdString(outputExcerpt()));
            return false;
        }
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketName());
        if (socket->waitForConnected(1000)) {
            m_socket = std::move(socket);
            return true;
        }
        m_output += m_process.readAll();
        // Serves as the pause between two tries: it ends early when the program ends, and QProcess
        // takes in the program's output meanwhile.
        m_process.waitForFinished(100);
    }
    m_why = QStringLiteral("the automation channel did not open within %1 s; program output:\n%2")
                .arg(deadlineMs / 1000)
                .arg(QString::fromStdString(outputExcerpt()));
    return false;
}

// Sends one request and blocks until its answer line is there; requests are not overlapped. A lost
// connection or a passed deadline comes back as a Reply with an error text, so callers need to
// look at ok only.
Reply Program::request(QJsonObject request, int deadlineMs)
{
    Reply reply;
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState) {
        reply.error = QStringLiteral("no connection to the program (it ended?)");
        return reply;
    }
    request.insert(QStringLiteral("token"), QString::fromLatin1(m_token));
    // Compact JSON has no line breaks of its own, as those inside strings are escaped, so the
    // newline marks the end of the request.
    m_socket->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    m_socket->flush();
    const QDeadlineTimer deadline(deadlineMs);
    while (!m_socket->canReadLine()) {
        if (deadline.hasExpired() || m_socket->state() != QLocalSocket::ConnectedState) {
            reply.error = QStringLiteral("no answer to %1 within %2 s")
                              .arg(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)))
                              .arg(deadlineMs / 1000);
            return reply;
        }
        m_socket->waitForReadyRead(200);
        m_output += m_process.readAll();
    }
    // A line that is no JSON object gives an empty body, and the missing "ok" then reads as false.
    const QJsonObject body = QJsonDocument::fromJson(m_socket->readLine()).object();
    reply.ok = body.value(QStringLiteral("ok")).toBool();
    reply.error = body.value(QStringLiteral("error")).toString();
    reply.body = body;
    return reply;
}

// The waiting is done in the program; condition holds what to wait for, such as {"equals", "12"},
// and is passed on as it is apart from the keys set here.
Reply Program::waitFor(const QString& path, const QString& property, QJsonObject condition, int timeoutMs)
{
    condition.insert(QStringLiteral("cmd"), QStringLiteral("wait"));
    condition.insert(QStringLiteral("path"), path);
    if (!property.isEmpty())
        condition.insert(QStringLiteral("property"), property);
    condition.insert(QStringLiteral("timeoutMs"), timeoutMs);
    // This side waits 60 s longer than the program does, so that the program's own answer about a
    // timeout, with its reason, arrives first: 30 s there are 90 s here.
    return request(condition, timeoutMs + 60000);
}

// Polls from this side, because holds is a function of the test and cannot be sent along. The cell
// is read at least once, even with a deadline of 0. On failure the second value is the last text
// read, or empty when the cell could never be read.
std::pair<bool, QString> Program::waitForCell(const QString& path, int row, int column,
                                              const std::function<bool(const QString&)>& holds, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    QString last;
    for (;;) {
        const Reply shown = cell(path, row, column);
        if (shown.ok) {
            last = shown.value();
            if (holds(last))
                return {true, last};
        }
        // A program that has ended will not change the cell any more, so the rest of the deadline
        // is not waited out.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return {false, last};
        QThread::msleep(100);
    }
}

// Sends one mouse event at a pixel of the picture, not of the view. A drag is a press, some moves
// and a release, in that order; the wait for a steady picture happens at the press, and the later
// events rely on it.
Reply Program::mouseOnPicture(const QString& view, const QString& kind, double x, double y, int pictureWidth)
{
    // The view fits the picture to its size again as the window settles: a press waits until
    // the shown picture stands still, and the channel maps the pixel with the view's transform
    // of the moment the event is delivered (so a fit between here and there moves nothing).
    if (kind == QLatin1String("press")) {
        const Reply settled = waitForSteadyPicture(view, pictureWidth);
        if (!settled.ok)
            return settled;
    }
    // "held" marks a move as part of a drag. The probe in waitForSteadyPicture leaves it out, as
    // its moves must not draw anything.
    return request({{"cmd", "mouse"},
                    {"path", view},
                    {"kind", kind},
                    {"x", x},
                    {"y", y},
                    {"picture", true},
                    {"of", pictureWidth},
                    {"held", kind == QLatin1String("move")}});
}

Reply Program::waitForSteadyPicture(const QString& view, int pictureWidth, int deadlineMs)
{
    // Where the picture's top-right pixel is shown, read twice a settle apart; a mouse move
    // without a button is what the probe sends.
    const auto where = [this, &view, pictureWidth](Reply& reply) {
        // This corner moves with the scale as well as with a shift. In a picture 320 wide, a scale
        // going from 2.0 to 2.1 moves pixel 319 by about 32 points of the view, while pixel 0
        // could stay where it was.
        reply = request({{"cmd", "mouse"}, {"path", view}, {"kind", "move"}, {"x", pictureWidth - 1}, {"y", 0},
                         {"picture", true}, {"of", pictureWidth}});
        return QStringLiteral("%1,%2 of %3")
            .arg(reply.body.value(QStringLiteral("x")).toInt())
            .arg(reply.body.value(QStringLiteral("y")).toInt())
            .arg(reply.body.value(QStringLiteral("pictureWidth")).toInt());
    };
    const QDeadlineTimer deadline(deadlineMs);
    Reply reply;
    QString last = where(reply);
    for (;;) {
        if (!reply.ok)
            return reply;
        QThread::msleep(300);
        const QString now = where(reply);
        // The check of ok is needed here: two failed answers would both read "0,0 of 0" and pass
        // for a picture that stands still. A failed one is returned at the top of the next round
        // instead.
        if (reply.ok && now == last)
            return reply;
        if (deadline.hasExpired()) {
            // The last probe itself may have succeeded, so its answer has to be turned into a
            // failure.
            reply.ok = false;
            reply.error = QStringLiteral("the picture in %1 did not stand still within %2 s (shown at %3, then %4)")
                              .arg(view)
                              .arg(deadlineMs / 1000)
                              .arg(last, now);
            return reply;
        }
        last = now;
    }
}

// Waits for a note that contains part. The answer holds all notes shown, and under "value" the
// trimmed text of the first one that matched.
Reply Program::waitForNote(const QString& part, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    QStringList seen;
    for (;;) {
        const Reply notes = request({{"cmd", "notes"}});
        if (!notes.ok)
            return notes;
        // Emptied each round, so the failure message lists the notes shown at the end and not
        // every note that came and went.
        seen.clear();
        for (const QJsonValue& note : notes.body.value(QStringLiteral("notes")).toArray()) {
            const QString text = note.toObject().value(QStringLiteral("text")).toString();
            if (text.contains(part)) {
                Reply found = notes;
                found.body.insert(QStringLiteral("value"), text.trimmed());
                return found;
            }
            seen << text;
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            Reply missing;
            missing.error = QStringLiteral("no note with \"%1\" within %2 s; the notes shown: %3")
                                .arg(part)
                                .arg(deadlineMs / 1000)
                                .arg(seen.isEmpty() ? QStringLiteral("none") : QLatin1Char('"') + seen.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
            return missing;
        }
        QThread::msleep(100);
    }
}

// A failed request gives an empty array, the same as a window without texts.
QJsonArray Program::texts(const QString& path)
{
    return request({{"cmd", "texts"}, {"path", path}}).body.value(QStringLiteral("texts")).toArray();
}

// The program writes the PNG itself. The index is built after its answer, when the new file is
// there to be listed, and the file's name starts with the journey because writeIndex groups by
// that part.
void Program::shot(const QString& step, const QString& path)
{
    const QString file = QDir(shotFolder()).filePath(m_journey + QLatin1Char('-') + step + QStringLiteral(".png"));
    request({{"cmd", "grab"}, {"path", path}, {"file", file}});
    writeIndex();
}

// Gives the exit code of a program that ended by itself. It gives -1 when the program crashed, or
// when it was still running at the deadline and had to be killed. The display server is stopped
// either way, after the program.
int Program::waitForExit(int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        m_process.waitForFinished(200);
        m_output += m_process.readAll();
    }
    if (m_process.state() != QProcess::NotRunning) {
        kill();
        m_process.kill();
        m_process.waitForFinished(30000);
        m_display.stop();
        return -1;
    }
    // Takes what the program wrote between the last read and its end, where a sanitizer's report
    // on leaks would stand.
    m_output += m_process.readAll();
    m_display.stop();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void Program::kill()
{
    // The check matters: kill() with 0 would signal the whole process group of the test, and with
    // -1 every process the user may signal.
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGKILL);
}

// Empty while the file does not exist, so waitForLog can start before the program has made its
// log.
QString Program::log(const QString& application) const
{
    QFile file(m_home.logFile(application));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the whole file anew every 20 ms. A text already in the log from an earlier step satisfies
// it at once: it waits for the text to be there, not for it to come again.
bool Program::waitForLog(const QString& text, int deadlineMs, const QString& application) const
{
    const QDeadlineTimer deadline(deadlineMs);
    while (!log(application).contains(text)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Reads the English translation file once and keeps the result for the test's process. A source
// text counts as a key when an English text for it differs: a source "rule_title" shown as "Title"
// is one, a source "Yes" shown as "Yes" is not.
const std::set<QString>& translationKeys()
{
    static const std::set<QString> keys = [] {
        std::set<QString> found;
        QFile file(QStringLiteral(CALIDREX_SOURCE_DIR "/translations/CalidrexAnalyzer_en.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return found;
        QXmlStreamReader xml(&file);
        QString source;
        std::set<QString> english;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                // A message's source stands before its translation in the file, so it is kept for
                // the translation element that follows.
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // A text that counts holds its forms (one, several) in elements of their own.
                QStringList texts;
                // Text directly inside the element gathers here. readElementText consumes a form
                // together with its end tag, so the first end tag this loop meets is that of the
                // translation itself.
                QString text;
                while (!xml.atEnd()) {
                    const QXmlStreamReader::TokenType token = xml.readNext();
                    if (token == QXmlStreamReader::Characters)
                        text += xml.text();
                    else if (token == QXmlStreamReader::StartElement)
                        texts << xml.readElementText();
                    else if (token == QXmlStreamReader::EndElement)
                        break;
                }
                // With forms present, text holds just the white space between them and is dropped.
                if (texts.isEmpty())
                    texts << text;
                for (const QString& form : texts) {
                    english.insert(form);
                    if (!source.isEmpty() && form != source)
                        found.insert(source);
                }
            }
        }
        // A key that is also the English text of another key ("Tag") can be either.
        for (const QString& text : english)
            found.erase(text);
        return found;
    }();
    return keys;
}

// Lists the shown texts that are keys, each with its widget's path. The whole trimmed text has to
// equal a key; a key inside a longer text is not reported.
QStringList rawKeys(const QJsonArray& texts)
{
    QStringList raw;
    for (const QJsonValue& entry : texts) {
        const QJsonObject text = entry.toObject();
        const QString shown = text.value(QStringLiteral("text")).toString().trimmed();
        if (translationKeys().count(shown))
            raw << QStringLiteral("%1 (%2): %3")
                       .arg(text.value(QStringLiteral("path")).toString(), text.value(QStringLiteral("what")).toString(),
                            shown);
    }
    return raw;
}

namespace files {

namespace {

using ScenePicture::globalRule;
using ScenePicture::greyOf;
using ScenePicture::jpegImage;
using ScenePicture::q13;
using ScenePicture::saved;

OndraSDK::MeasureModelParameters sceneModel()
{
    return ScenePicture::model();
}

OndraSDK::MeasureExpertParameters sceneExpert()
{
    return ScenePicture::expert();
}

} // namespace

// A radiometric (V1) picture of the scene, measured with emissivity 1 at distance 0.
QByteArray scenePicture(const OndraScene::Scene& scene, int w, int h)
{
    return ScenePicture::pictureBytes(scene, w, h);
}

std::vector<uint16_t> sceneRaw(const OndraScene::Scene& scene, int w, int h)
{
    return ScenePicture::rawCounts(scene, w, h);
}

// A disc of one temperature on an even background. A marker above 0 warms the bottom right pixel
// by that many degrees, so pictures that are otherwise alike differ: background 20 and marker 3
// give 23 in that corner.
QByteArray discPicture(int w, int h, double cx, double cy, double radius, double discCelsius,
                       double backgroundCelsius, int marker)
{
    OndraScene::Scene scene;
    scene.background = backgroundCelsius;
    if (marker > 0)
        scene.rects.push_back({w - 1, h - 1, w - 1, h - 1, backgroundCelsius + marker});
    scene.disks.push_back({cx, cy, radius, discCelsius});
    return scenePicture(scene, w, h);
}

namespace {

// A gradient from the left edge to the right one with single warm or cold pixels on it; a spot is
// a rectangle whose two corners are the same pixel. Picture and expected temperature both come
// from this scene, so they cannot drift apart.
OndraScene::Scene spotScene(int w, int h, double leftCelsius, double rightCelsius, const std::vector<Spot>& spots)
{
    OndraScene::Scene scene;
    scene.background = leftCelsius;
    scene.gradients.push_back({0, 0, w - 1, h - 1, leftCelsius, rightCelsius});
    for (const Spot& spot : spots)
        scene.rects.push_back({spot.x, spot.y, spot.x, spot.y, spot.celsius});
    return scene;
}

} // namespace

QByteArray spotPicture(int w, int h, double leftCelsius, double rightCelsius, const std::vector<Spot>& spots)
{
    return scenePicture(spotScene(w, h, leftCelsius, rightCelsius, spots), w, h);
}

// Takes the same arguments as spotPicture and then the pixel to ask about, and works the value out
// from the scene without reading a file.
double spotTemperature(int w, int h, double leftCelsius, double rightCelsius, const std::vector<Spot>& spots, int x,
                       int y)
{
    return OndraScene::expectedTemperature(spotScene(w, h, leftCelsius, rightCelsius, spots), x, y);
}

// A picture that carries its temperatures as a matrix of floats instead of raw counts. The seed
// shifts the matrix and leaves the visible grey ramp the same.
QByteArray standardPicture(int seed)
{
    const int w = 80, h = 60;
    OndraSDK::StandardRImage picture;
    picture.setDefault();
    QImage grey(w, h, QImage::Format_RGB888);
    std::vector<float> values(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // One row after the other. With seed 1 the left edge is 16 degrees and the right edge,
            // x = 79, is 36.
            values[size_t(y) * size_t(w) + size_t(x)] = float(15.0 + 20.0 * x / (w - 1) + seed);
            // Spreads the 80 columns over the grey levels: column 0 gives 0, column 40 gives 10200
            // / 79 = 129 and column 79 gives 255.
            const int level = (x * 255) / (w - 1);
            grey.setPixel(x, y, qRgb(level, level, level));
        }
    picture.setThermalJPEG(jpegImage(grey));
    OndraSDK::IRDataInfo matrix;
    matrix.width = w;
    matrix.height = h;
    // The matrix is stored as the bytes of its floats in the machine's order: 80 x 60 x 4 = 19200
    // bytes.
    matrix.data.assign(reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(float));
    picture.setIRDataInfo(matrix);
    OndraSDK::MeasureRuleInfo rules;
    rules.rules.push_back(globalRule(w, h));
    picture.setMeasureRuleInfo(rules);
    return saved(picture);
}

// An ordinary JPEG without measuring data, coloured by its seed. The masks wrap values past 255
// round: row 89 gives 267, which becomes 11.
QByteArray plainJpeg(int seed)
{
    QImage image(120, 90, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 2 + seed * 40) & 0xFF, (y * 3) & 0xFF, (seed * 90) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A clip with a warm spot crossing it, returned as the bytes of its file, or empty when it could
// not be written or read back. For 300 frames the spot starts at x = 6 and moves 52 / 300, about
// 0.17 pixels, a frame, which brings it close to x = 58. The number of frames must be above 0, as
// the step is divided by it.
QByteArray hotSpotVideo(int frames, int fps)
{
    const int w = 64, h = 48;
    OndraScene::Scene scene;
    scene.background = 20.0;
    // Across the picture from left to right over the whole clip.
    scene.hotSpots.push_back({6.0, h / 2.0, 4.0, double(w - 12) / frames, 0.0, 60.0});
    const OndraSDK::MeasureModelParameters model = sceneModel();
    OndraSDK::TempInitParameters init;
    init.calibrationData = OndraScene::makeCalibrationBlock(OndraScene::CalibrationConstants{});
    rvfix::RvSpec spec;
    spec.width = uint32_t(w);
    spec.height = uint32_t(h);
    spec.fps = uint32_t(fps);
    spec.frames = uint32_t(frames);
    const std::vector<uint8_t> lines = OndraScene::makeAddLines(w, 25.0, 50.0, 0, false, 0);
    // The scene, the model and the lines are captured by value, so the function stored in spec
    // does not depend on the local variables here.
    spec.frameData = [scene, model, lines](uint32_t frame) {
        const OndraSDK::RawDataInfo raw =
            OndraScene::renderRaw(scene, frame, OndraScene::CalibrationConstants{}, model, sceneExpert(), w, h);
        std::vector<uint8_t> bytes(raw.data.bytes(), raw.data.bytes() + raw.data.length);
        // A frame is its raw counts followed by the additional lines, which are the same for each
        // frame and therefore made once.
        bytes.insert(bytes.end(), lines.begin(), lines.end());
        return bytes;
    };
    OndraSDK::StreamDataInfo& info = spec.addInfoStream;
    OndraSDK::setTempInit(info.tempDeviceConfigParams, init);
    OndraSDK::setModel(info.tempDeviceConfigParams, model);
    OndraSDK::MeasureRuleItem global;
    global.type = 1;
    global.id = 0;
    global.name = "rule0";
    // The corners are pixels of the picture, so the last one is (63, 47) and the rule covers the
    // whole frame.
    global.points = {{0, 0}, {w - 1, h - 1}};
    global.emissivity = 65536;
    global.distance = 0;
    global.reflectedTemperature = q13(20);
    info.measureRuleInfo.rules = {global};
    info.imagePaletteParams.paletteType = OndraSDK::ImagePaletteParameters::IronRed1;
    // The writer needs a real file. The folder goes when this function returns, so the clip is
    // read into memory before that.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("video.rv"));
    QByteArray bytes;
    if (folder.isValid() && rvfix::writeRv(path.toStdString(), spec)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    return bytes;
}

// Makes the folders on the way and replaces a file that is there. Empty bytes are refused before
// the file is opened, so a picture or clip that could not be made shows up as a failed write and
// leaves no empty file.
bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The picture the journeys measure: a disc of 40 degrees on a background of 20, placed by the
// constants that the drawing steps also use.
QByteArray measuredPicture(int marker)
{
    return discPicture(discWidth, discHeight, discX, discY, discRadius, 40.0, 20.0, marker);
}

// Writes the mixed folder of pictures and a clip. It is all or nothing for the caller: the paths
// in the order written, or an empty list when any file failed.
QStringList writeSet(const QString& folder)
{
    QStringList paths;
    const auto add = [&paths, &folder](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder).filePath(name);
        if (write(path, bytes))
            paths << path;
    };
    // The number is padded to four digits, so 7 gives IR_0007.jpg and sorting by name keeps the
    // order of the numbers. It also serves as the marker, which makes each file's contents its
    // own.
    for (int i = 1; i <= 20; ++i)
        add(QStringLiteral("IR_%1.jpg").arg(i, 4, 10, QLatin1Char('0')), measuredPicture(i));
    for (int i = 1; i <= 3; ++i)
        add(QStringLiteral("STD_%1.jpg").arg(i), standardPicture(i));
    for (int i = 1; i <= 2; ++i)
        add(QStringLiteral("PLAIN_%1.jpg").arg(i), plainJpeg(i));
    // 300 frames at 30 a second are a clip of 10 s.
    add(QStringLiteral("VID_0001.rv"), hotSpotVideo(300, 30));
    // 20 + 3 + 2 + 1 files. A file that failed is missing from paths, so this count has to change
    // together with the loops above.
    return paths.size() == 26 ? paths : QStringList();
}

} // namespace files

} // namespace journeys
