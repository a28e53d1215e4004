// Start-up of the release program against a bare Qt widgets program, in one run, measured the
// same way for both: an Xvfb of the benchmark's own (1920 x 1080, no window manager), libxcb
// watching its root window, and the time from starting the process until its main window (the
// first top-level window of at least 600 x 400) is mapped. Then SIGTERM, and the next start
// once the process has ended.
//  - ours: build-rel's CalidrexAnalyzer with -H on a home folder prepared by one start before
//    the timed ones (its library and settings exist: a restart), HOME and the XDG folders in
//    the benchmark's temporary folder; "first_start_ms" is that preparing start. The
//    temporary folder is made in the build tree's bench folder, not in /tmp: the library
//    page's folder tree opens the folders above the home and watches them for changes, and
//    on a machine that runs test suites /tmp holds so many entries the kernel remembers that
//    watching it alone takes milliseconds (4.7 ms here, against 0.006 ms for /home), a cost of
//    the machine's /tmp that a user's home under /home does not have.
//  - the peer: bench/startup_peer.cpp, an application object and a QMainWindow with a menu
//    bar, a tool bar, a status bar and a central label, shown at 1280 x 768: what a bare Qt
//    widgets program does before its window is up.
// Both run with the same environment and the platform plug-in "xcb"; every iteration starts
// both, in alternating order. "ours_ms" and "peer_ms" are their mean times per start.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Ends the process: SIGTERM, then SIGKILL when it has not ended after 30 s.
void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto start = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (secondsSince(start) > 30) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// An Xvfb of our own and a connection that sees every window mapped on its root. The server
// takes the first free display itself and writes its number on a pipe (-displayfd): a number
// picked here from the free lock files could be taken by another server starting at the same
// moment.
class Display
{
public:
    Display()
    {
        int told[2];
        if (pipe2(told, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, told[1], 3);
        const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24",
                              "-nolisten", "tcp", nullptr};
        char path[] = "PATH=/usr/bin:/bin";
        char* envp[] = {path, nullptr};
        if (posix_spawn(&m_server, argv[0], &actions, nullptr, const_cast<char**>(argv), envp) != 0)
            m_server = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(told[1]);
        // The number, ended by a new line, once the server takes connections.
        std::string number;
        const auto start = Clock::now();
        while (m_server > 0 && number.find('\n') == std::string::npos && secondsSince(start) < 20) {
            pollfd fd{told[0], POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0)
                continue;
            char chunk[16];
            const ssize_t n = read(told[0], chunk, sizeof chunk);
            if (n <= 0)
                break; // the server ended
            number.append(chunk, size_t(n));
        }
        close(told[0]);
        if (m_server > 0 && number.find('\n') != std::string::npos) {
            const std::string name = ":" + number.substr(0, number.find('\n'));
            xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
            if (!xcb_connection_has_error(c)) {
                m_connection = c;
                m_name = name;
            } else {
                xcb_disconnect(c);
            }
        }
        if (!m_connection && m_server > 0) {
            stop(m_server);
            m_server = -1;
        }
        if (!m_connection)
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Display()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        stop(m_server);
    }
    bool ready() const { return m_connection != nullptr; }
    const std::string& name() const { return m_name; }

    // Starts the program and returns the seconds until its main window was mapped; negative
    // when it ended or showed nothing within 60 s. The process is ended before returning.
    double timeToMainWindow(const std::vector<std::string>& args, const std::vector<std::string>& env)
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection))
            std::free(e);
        const auto start = Clock::now();
        const pid_t pid = spawn(args, env);
        if (pid <= 0)
            return -1;
        double seconds = -1;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (seconds < 0 && secondsSince(start) < 60) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return -1;
            poll(&fd, 1, 100);
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection)) {
                if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY && seconds < 0) {
                    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                    const auto at = Clock::now();
                    xcb_get_geometry_reply_t* g =
                        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, map->window), nullptr);
                    if (g && g->width >= 600 && g->height >= 400)
                        seconds = std::chrono::duration<double>(at - start).count();
                    std::free(g);
                }
                std::free(e);
            }
            if (xcb_connection_has_error(m_connection))
                break;
        }
        stop(pid);
        return seconds;
    }

private:
    pid_t m_server = -1;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::string m_name;
};

struct Setup
{
    Setup()
    {
        if (!display.ready() || !dir.isValid())
            return;
        const std::string root = dir.path().toStdString();
        for (const char* sub : {"/data", "/config", "/runtime", "/home"})
            QDir().mkpath(QString::fromStdString(root + sub));
        env = {"DISPLAY=" + display.name(),
               "QT_QPA_PLATFORM=xcb",
               "LANG=C.UTF-8",
               "PATH=/usr/bin:/bin",
               "HOME=" + root,
               "XDG_DATA_HOME=" + root + "/data",
               "XDG_CONFIG_HOME=" + root + "/config",
               "XDG_RUNTIME_DIR=" + root + "/runtime"};
        ours = {std::string(CALIDREX_BIN_DIR) + "/CalidrexAnalyzer", "-H", root + "/home"};
        peer = {STARTUP_PEER};
        // The preparing start: the library and settings of the home folder are made.
        firstStart = display.timeToMainWindow(ours, env);
        ready = firstStart > 0;
    }
    Display display;
    QTemporaryDir dir { QStringLiteral(STARTUP_SCRATCH_DIR "/startup-home-XXXXXX") };
    std::vector<std::string> env, ours, peer;
    double firstStart = -1;
    bool ready = false;
};

Setup& setup()
{
    static Setup made;
    return made;
}

void BM_Startup(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError("Xvfb did not start, or the program showed no main window");
        return;
    }
    double ours = 0, peer = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double o, p;
        if (oursFirst) {
            o = s.display.timeToMainWindow(s.ours, s.env);
            p = s.display.timeToMainWindow(s.peer, s.env);
        } else {
            p = s.display.timeToMainWindow(s.peer, s.env);
            o = s.display.timeToMainWindow(s.ours, s.env);
        }
        oursFirst = !oursFirst;
        if (o < 0 || p < 0) {
            state.SkipWithError("a start showed no main window");
            return;
        }
        ours += o;
        peer += p;
        state.SetIterationTime(o + p);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours * 1e3 / n;
    state.counters["peer_ms"] = peer * 1e3 / n;
    state.counters["first_start_ms"] = s.firstStart * 1e3;
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

} // namespace
