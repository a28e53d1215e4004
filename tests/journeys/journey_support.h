// The real program as a user meets it: started as a child under a virtual X server with a
// home of its own, driven through the test build's automation channel, its window drawn at
// the key steps of a journey. Every wait has a generous deadline and looks at a state (the
// channel's answer, a file, the process's end), never at a fixed time.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace OndraScene {
struct Scene;
}

namespace journeys {

// Whether Xvfb can be used; the journeys are skipped with this message otherwise.
QString missingDisplayServer();

// A child process that ends with the test: when the thread that started it ends (the test
// crashed, or ctest killed it at its timeout) the kernel sends it the signal, so that no
// program or X server of a run outlives it and keeps a display or the cores.
class ChildProcess : public QProcess
{
public:
    explicit ChildProcess(int signalOnParentDeath);

protected:
    void setupChildProcess() override;

private:
    const int m_signal;
    const qint64 m_parent;
};

// A virtual X server of its own. Xvfb picks the display itself (the first whose socket it can
// bind, which no other server on the machine can take at the same moment) and writes its
// number to a descriptor; only a client with the cookie of its authority file may connect.
// Picking the number before the server is started (xvfb-run -a looks for free lock files)
// lets two starts at the same moment take the same one.
class DisplayServer
{
public:
    DisplayServer();
    ~DisplayServer() { stop(); }
    // Starts the server with its authority file and log in folder and waits until it tells
    // its display; false (with why()) when it ended or said nothing before the deadline.
    bool start(const QString& folder, int deadlineMs = 60000);
    bool running() const { return m_server.state() != QProcess::NotRunning; }
    // ":N", and the authority file a client names in XAUTHORITY.
    QString display() const { return m_display; }
    QString authority() const { return m_authority; }
    qint64 pid() const { return m_pid; }
    QString log() const { return m_log; }
    QString why() const { return m_why; }
    // Ends the server and waits until it has ended (killed when it does not end by itself).
    void stop();

private:
    ChildProcess m_server;
    QString m_display;
    QString m_authority;
    QString m_log;
    QString m_why;
    qint64 m_pid = 0;
};

// Where the pictures of the journeys go (build-test/journeys/) and their index.html.
QString shotFolder();
void writeIndex();

// A fresh home: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME below one folder.
struct Home
{
    explicit Home(const QString& name);
    ~Home();
    QString root;
    QString appData(const QString& application = QStringLiteral("CalidrexAnalyzer")) const;
    QString logFile(const QString& application = QStringLiteral("CalidrexAnalyzer")) const;
    QString database() const { return appData() + QStringLiteral("db/CollectionDatabase.db"); }
    QString lockFile() const { return appData() + QStringLiteral("instance.lock"); }
    QStringList crashNotes(const QString& application = QStringLiteral("CalidrexAnalyzer")) const;
};

// One answer of the channel; ok false carries the channel's error (or the client's).
struct Reply
{
    bool ok = false;
    QString error;
    QJsonObject body;
    QString value() const { return body.value(QStringLiteral("value")).toString(); }
};

// The running program and its channel.
class Program
{
public:
    Program(const Home& home, const QString& journey);
    ~Program();

    // Starts the program with the arguments and connects to its channel; false (with why())
    // when the program ended or the channel did not answer before the deadline.
    bool start(const QStringList& arguments = {}, int deadlineMs = 120000);
    // Starts the program file on an X server of its own (started first) with the journeys'
    // environment (the channel's socket name and token included) and does not connect.
    bool launch(const QString& program, const QStringList& arguments = {});
    QString why() const { return m_why; }
    // What start() launches instead of the build's program file (a deployed copy), and
    // variables added to the program's environment; both set before the start.
    void setProgramFile(const QString& file) { m_programFile = file; }
    void setVariable(const QString& name, const QString& value) { m_variables.insert(name, value); }
    // The program's process id; adopted when it was learnt another way (a started file that
    // runs the program as a child), so that kill() and the end of the journey reach it.
    qint64 pid() const { return m_pid; }
    void adoptPid(qint64 pid) { m_pid = pid; }
    // Where the program's channel listens, and the token every request carries (random bytes
    // of this run, handed over in the environment beside the socket's name).
    QString socketName() const;
    QByteArray token() const { return m_token; }
    // The home the program was started with.
    const Home& home() const { return m_home; }
    // The program's X server (":N" and its authority file once launched).
    const DisplayServer& displayServer() const { return m_display; }
    // How often start() started the program again on a new X server because it could not
    // open the display of the one before.
    int displayRetries() const { return m_displayRetries; }

    Reply request(QJsonObject request, int deadlineMs = 60000);
    Reply click(const QString& path) { return request({{"cmd", "click"}, {"path", path}}); }
    Reply get(const QString& path, const QString& property)
    {
        return request({{"cmd", "get"}, {"path", path}, {"property", property}});
    }
    Reply text(const QString& path) { return get(path, QStringLiteral("shownText")); }
    // Waits until the widget is visible (no condition) or its property holds the condition
    // ({"equals": ...}, {"contains": ...} or {"differs": ...}).
    Reply waitFor(const QString& path, const QString& property = QString(), QJsonObject condition = {},
                  int timeoutMs = 60000);
    Reply cell(const QString& path, int row, int column)
    {
        return request({{"cmd", "cell"}, {"path", path}, {"row", row}, {"column", column}});
    }
    // Waits until the cell of the item view shows a text for which the predicate holds;
    // the last text shown (empty when the cell never existed) and whether it held.
    std::pair<bool, QString> waitForCell(const QString& path, int row, int column,
                                         const std::function<bool(const QString&)>& holds, int deadlineMs = 60000);
    QJsonArray texts(const QString& path);
    // Waits until a note (the passing messages over a page or the window) has been shown whose
    // text holds the part; that note's text, or ok false with the notes seen. A note closes by
    // itself after a few seconds, so the program's record of the notes shown is read.
    Reply waitForNote(const QString& part, int deadlineMs = 120000);
    // A mouse event at a pixel of the picture the graphics view shows (its own pixels, whatever
    // the view's zoom and the shown picture's resolution).
    Reply mouseOnPicture(const QString& view, const QString& kind, double x, double y, int pictureWidth);
    // Waits until the view shows its picture at the same place and scale in two reads a short
    // settle apart (the window and the view's fit have come to rest).
    Reply waitForSteadyPicture(const QString& view, int pictureWidth, int deadlineMs = 60000);
    // Draws the window of path into <shots>/<journey>-<step>.png.
    void shot(const QString& step, const QString& path = QStringLiteral("EditorMainFrame"));

    // Waits until the process has ended, then ends its X server; the exit code, or -1 when
    // it crashed or the deadline passed (it is then killed).
    int waitForExit(int deadlineMs = 120000);
    void kill();
    QByteArray output() const { return m_output; }
    // The part of the output a failure message shows: a sanitizer's report from its first
    // line (what went wrong and where it was made), else the end of the output.
    std::string outputExcerpt(int size = 6000) const;
    // The program's log so far.
    QString log(const QString& application = QStringLiteral("CalidrexAnalyzer")) const;
    // Waits until the log holds the text (false after the deadline).
    bool waitForLog(const QString& text, int deadlineMs = 120000,
                    const QString& application = QStringLiteral("CalidrexAnalyzer")) const;

private:
    bool connectChannel(int deadlineMs);

    const Home& m_home;
    QString m_journey;
    DisplayServer m_display;
    ChildProcess m_process;
    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_output;
    QString m_why;
    QString m_programFile;
    QProcessEnvironment m_variables;
    qint64 m_pid = 0;
    int m_displayRetries = 0;
    const QByteArray m_token;
};

// The translation keys whose English text differs from the key and that are no English text
// of another key: a visible text equal to one of them is a key the user was shown instead of
// a text.
const std::set<QString>& translationKeys();
// The visible texts that are raw keys ("path: text" each).
QStringList rawKeys(const QJsonArray& texts);

// Test files made by the project's own builders.
namespace files {
// A radiometric (V1) picture of w x h: a disc of discCelsius around (cx, cy) with the radius
// on a background, measured with emissivity 1 at distance 0. A marker above 0 makes the
// bottom-right pixel 1 degree warmer per step, so pictures of one scene differ.
QByteArray discPicture(int w, int h, double cx, double cy, double radius, double discCelsius,
                       double backgroundCelsius, int marker = 0);
// A radiometric (V1) picture of the scene, w x h, measured as discPicture's (which is one).
QByteArray scenePicture(const OndraScene::Scene& scene, int w, int h);
// The raw counts of that picture, row by row (empty when the frame could not be made).
std::vector<uint16_t> sceneRaw(const OndraScene::Scene& scene, int w, int h);
// A radiometric (V1) picture of w x h whose temperature rises from the left edge to the
// right one, with single pixels at other temperatures, measured as the disc picture is; and
// the temperature of its pixel (x, y).
struct Spot
{
    int x, y;
    double celsius;
};
QByteArray spotPicture(int w, int h, double leftCelsius, double rightCelsius, const std::vector<Spot>& spots);
double spotTemperature(int w, int h, double leftCelsius, double rightCelsius, const std::vector<Spot>& spots, int x,
                       int y);
// A standard radiometric picture whose matrix is a gradient.
QByteArray standardPicture(int seed);
// A JPEG without any radiometric data.
QByteArray plainJpeg(int seed);
// A radiometric video of frames at fps with a hot spot moving across a background.
QByteArray hotSpotVideo(int frames, int fps);
bool write(const QString& path, const QByteArray& bytes);

// The picture every measuring journey uses: 160 x 120, a 40 degree disc of radius 25 around
// (80, 60) on 20 degrees.
constexpr int discWidth = 160, discHeight = 120, discX = 80, discY = 60, discRadius = 25;
QByteArray measuredPicture(int marker = 0);

// The set of the import journeys in folder: 20 radiometric V1 pictures "IR_0001.jpg" ..., 3
// standard ones "STD_1.jpg" ..., 2 plain JPEGs "PLAIN_1.jpg" ... and "VID_0001.rv" (300 frames
// at 30 fps); the paths written, or empty when a write failed.
QStringList writeSet(const QString& folder);
} // namespace files

} // namespace journeys
