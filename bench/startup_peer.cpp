// The bare Qt widgets program the start-up benchmark starts beside CalidrexAnalyzer: an
// application object and a main window with a menu bar, a tool bar, a status bar and a
// central widget, shown at the program's window size, then the event loop. SIGTERM keeps its
// default action and ends the process at once: a quit() from inside a signal handler does not
// wake an event loop that waits in poll(), and the benchmark waited 30 s for its SIGKILL.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("startupPeerWindow"));
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Analyse"));
    window.setCentralWidget(new QLabel(QStringLiteral("Pictures")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1280, 768);
    window.show();
    return QApplication::exec();
}
