#include "core/startup/startup.h"

#include "core/app/tserver.h"
#include "core/log/easylog.h"
#include "core/paths/locationssetting.h"
#include "core/posting/taskprocessers.h"
#include "core/posting/threadhandoff.h"
#include "core/settings/basesetting.h"
#include "core/settings/customsetting.h"
#include "core/startup/commandline.h"
#include "core/startup/language.h"
#include "core/startup/startupparts.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrol.h"
#include "platform/faultcatch/faultcatch.h"
#include "platform/os/osservices.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

namespace {

StartupParts& partsStorage()
{
    static StartupParts parts;
    return parts;
}

// ---- clean quit on SIGTERM / SIGINT: the handler only writes a byte into a pipe ----
int g_signalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    (void)written;
}

bool isProcessFolderName(const QString& name, qint64* pid)
{
    bool ok = false;
    const qint64 value = name.toLongLong(&ok);
    if (!ok || value <= 0 || QString::number(value) != name)
        return false;
    *pid = value;
    return true;
}

bool removeEntry(const QFileInfo& entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

void writeTo(FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
}

// 8. The help text, local 8-bit, and a line break on stdout.
void printHelp(const CommandLineOptions& options)
{
    writeTo(stdout, options.helpText().toLocal8Bit() + '\n');
}

// Creates the folder with its parents; false with the system's reason when it cannot.
bool makeFolder(const QString& folder, QString* reason)
{
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::filesystem::create_directories(path, error);
    if (!error && std::filesystem::is_directory(path, error))
        return true;
    *reason = error ? QString::fromLocal8Bit(error.message().c_str())
                    : QString::fromLocal8Bit(std::strerror(ENOTDIR));
    return false;
}

// ---- building the application object: without a usable display the platform plug-in
// ends the process with a fatal message; it becomes one line on stderr and exit code 1 ----
std::mutex g_buildMutex;
QString g_lastBuildWarning;
// The crash reporter's set-up task, joined before such an exit.
std::future<void>* g_crashTask = nullptr;

void applicationBuildHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        QString reason;
        {
            std::lock_guard<std::mutex> lock(g_buildMutex);
            reason = g_lastBuildWarning;
        }
        if (reason.isEmpty())
            reason = message.section(QLatin1Char('\n'), 0, 0);
        reportStartupProblem(QStringLiteral("cannot open a display: ") + reason.simplified());
        if (g_crashTask)
            g_crashTask->wait();
        ::_exit(1); // no crash note, no abort: nothing ran yet
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        std::lock_guard<std::mutex> lock(g_buildMutex);
        g_lastBuildWarning = message.trimmed();
    }
    EasyLog::messageHandler(type, context, message);
}

// The help needs no display: it is answered with a plain core application before the
// application object exists. True when it was printed.
bool printHelpIfAsked(int argc, char** argv)
{
    if (argc < 2)
        return false;
    int coreArgc = argc;
    QCoreApplication core(coreArgc, argv);
    CommandLineOptions options;
    parseCommandLine(options, QCoreApplication::arguments());
    if (options.result != 6)
        return false;
    printHelp(options);
    return true;
}

// Only a tool-mode start opens the files, folder or batch file of its command line, and only
// for its launching application (--openFrom): without a launcher they are not opened, and a
// batch file is a work file of the inspection application only. A start that opens none of
// them says so on stderr (and in the log).
void reportUnusedStartFiles(const CommandLineOptions& options, int launchedFrom)
{
    switch (unusedStartFiles(options.result, !options.paths.isEmpty(), options.toolFlag == 1, launchedFrom)) {
    case UnusedStartFiles::None:
        break;
    case UnusedStartFiles::NotToolMode:
        reportStartupProblem(QStringLiteral("the files, folder or batch file of the command line are opened in tool "
                                            "mode only (-t with --openFrom studio or inspector): nothing is opened"));
        break;
    case UnusedStartFiles::NoLauncher: {
        const QString launcher = QString::fromStdString(options.launchedFrom);
        reportStartupProblem(
            (launcher.isEmpty() ? QStringLiteral("no launching application given (--openFrom)")
                                : QStringLiteral("the launching application \"%1\" (--openFrom) is neither \"studio\" nor "
                                                 "\"inspector\"")
                                      .arg(launcher)) +
            QStringLiteral(": tool mode opens nothing; --openFrom studio opens the file (-F) or folder (-D), "
                           "--openFrom inspector the work file (-F or --jsonFile)"));
        break;
    }
    case UnusedStartFiles::BatchFromStudio:
        reportStartupProblem(QStringLiteral("a batch file (--jsonFile) is a work file of \"inspector\": a start from "
                                            "\"studio\" opens the file (-F) or folder (-D) only; nothing is opened"));
        break;
    }
}

} // namespace

UnusedStartFiles unusedStartFiles(int commandLineResult, bool pathsGiven, bool toolMode, int launchedFrom)
{
    const bool filesGiven = commandLineResult == 1 || commandLineResult == 2 || commandLineResult == 4 ||
                            (commandLineResult == 3 && pathsGiven);
    if (!filesGiven)
        return UnusedStartFiles::None;
    if (!toolMode)
        return UnusedStartFiles::NotToolMode;
    if (launchedFrom == 2)
        return UnusedStartFiles::NoLauncher;
    if (launchedFrom == 1 && commandLineResult == 4)
        return UnusedStartFiles::BatchFromStudio;
    return UnusedStartFiles::None;
}

QString programName()
{
    return QString::fromLocal8Bit(BrandkitSpace::Brandkit::getSoftName().c_str());
}

void reportStartupProblem(const QString& reason)
{
    writeTo(stderr, (programName() + QStringLiteral(": ") + reason + QLatin1Char('\n')).toLocal8Bit());
    if (EasyLog::isConfigured())
        qWarning().noquote() << "[FAIL]" << reason;
}

// The main frame's style sheet, compiled into this library (outside any namespace, as the
// resource macro needs).
static void initStyleResources()
{
    Q_INIT_RESOURCE(mainframe_style);
}

QString programStyleSheet()
{
    initStyleResources();
    QString sheet = BrixControl::libraryStyleSheet();
    QFile frameSheet(QStringLiteral(":/DevUrar/Qss/Editor/MainFrame.qss"));
    if (frameSheet.open(QIODevice::ReadOnly))
        sheet += QString::fromUtf8(frameSheet.readAll());
    return sheet;
}

void setStartupParts(const StartupParts& parts)
{
    partsStorage() = parts;
}

const StartupParts& startupParts()
{
    return partsStorage();
}

bool isLargeDisplay()
{
    return Os::isLargeDisplay();
}

QString crashDumpFolder()
{
    const QString company = QString::fromLocal8Bit(BrandkitSpace::Brandkit::getCompanyName().c_str());
    return Os::defaultPublicRoot(company) + QString::fromLocal8Bit(BrandkitSpace::Brandkit::getSoftName().c_str()) +
           QStringLiteral("/log/");
}

void crashHandlerSetup()
{
    if (!Faultcatch::start())
        return;
    Faultcatch::setDumpFolder(crashDumpFolder().toLocal8Bit().toStdString());
    Faultcatch::setReportTag(39783);
    Faultcatch::setKeepCount(5);
}

void loadApplicationFont()
{
    Os::registerFontSubstitutes();
    QApplication::setFont(AppearanceSetting().font());
}

void prepareProcessFolders()
{
    const QString own = QString::number(Os::processId());
    const QString cacheRoot = LocationsSetting::cacheRootDir();
    QDir(cacheRoot).mkpath(QStringLiteral("."));
    const QFileInfoList cacheEntries =
        QDir(cacheRoot).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : cacheEntries) {
        qint64 pid = 0;
        const bool processFolder = entry.isDir() && !entry.isSymLink() && isProcessFolderName(entry.fileName(), &pid);
        if (entry.fileName() == own) {
            // Left by a dead process that had the same id: empty it.
            if (!processFolder || !removeEntry(entry))
                qWarning() << "[FAIL]" << "cannot empty the cache folder" << entry.absoluteFilePath();
            continue;
        }
        if (processFolder && Os::isProcessAlive(pid))
            continue;
        if (!removeEntry(entry))
            qWarning() << "[FAIL]" << "cannot remove" << entry.absoluteFilePath();
    }
    if (!QDir().mkpath(LocationsSetting::cacheDir()))
        qWarning() << "[FAIL]" << "cannot create the cache folder" << LocationsSetting::cacheDir();

    const QFileInfoList tempEntries =
        QDir(LocationsSetting::tempRootDir()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : tempEntries) {
        qint64 pid = 0;
        if (entry.isSymLink() || !isProcessFolderName(entry.fileName(), &pid) || entry.fileName() == own)
            continue;
        if (!Os::isProcessAlive(pid) && !removeEntry(entry))
            qWarning() << "[FAIL]" << "cannot remove" << entry.absoluteFilePath();
    }
}

void emptyOwnTempFolder()
{
    const QDir temp(LocationsSetting::tempDir());
    if (!temp.exists())
        return;
    for (const QFileInfo& entry : temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isFile() && !entry.isSymLink() && entry.isReadable() && entry.isWritable())
            QFile::remove(entry.absoluteFilePath());
    }
}

void installQuitHandlers(QCoreApplication& app)
{
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "[FAIL]" << "no signal pipe; SIGTERM ends the process at once.";
    } else {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
            char buffer[16];
            while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
            }
            qInfo() << "quit requested by a signal.";
            app.quit();
        });
        struct sigaction action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
        QObject::connect(&app, &QObject::destroyed, [] {
            ::signal(SIGTERM, SIG_DFL);
            ::signal(SIGINT, SIG_DFL);
        });
    }
    bool ok = false;
    const int quitAfter = qEnvironmentVariableIntValue("CALIDREX_QUIT_AFTER_MS", &ok);
    if (ok && quitAfter >= 0) {
        // A repeating timer: quit() ends every running loop (a modal dialog's as well), and a
        // loop started later is ended at the next tick.
        auto* timer = new QTimer(&app);
        QObject::connect(timer, &QTimer::timeout, &app, &QCoreApplication::quit);
        timer->start(quitAfter);
    }
}

namespace Tarvik {

bool TServer::init(const CommandLineOptions& options)
{
    // 1. The context.
    createContext();
    AppContext* context = m_context.get();
    // 2. The public root (the users' public folder of the original platform).
    QString root = Os::defaultPublicRoot(organizationName());
    // 3. The command line.
    context->commandLine = options;
    if (options.toolFlag == 1) {
        context->mode = 1;
        if (!options.homePath.isEmpty()) {
            root = QDir::cleanPath(QDir::fromNativeSeparators(options.homePath)) + QStringLiteral("/Public/");
            qInfo() << "home path:" << options.homePath;
        }
        if (options.launchedFrom == "inspector")
            context->launchedFrom = 0;
        else if (options.launchedFrom == "studio")
            context->launchedFrom = 1;
        else
            context->launchedFrom = 2;
    }
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    context->usersDir = root;
    // 4.
    qInfo().noquote() << "osHomePath" << root;
    // 5. The data folder, then a single instance (a lock file a crashed instance cannot
    // leave behind for good). Every refused start says why.
    const QString folder = root + applicationName() + QLatin1Char('/');
    QString reason;
    if (!makeFolder(folder, &reason)) {
        reportStartupProblem(QStringLiteral("cannot create the data folder %1: %2").arg(folder, reason));
        return false;
    }
    if (context->mode != 1) {
        const QString lockPath = folder + QStringLiteral("instance.lock");
        auto lock = std::make_unique<QLockFile>(lockPath);
        lock->setStaleLockTime(0);
        errno = 0;
        if (!lock->tryLock(0)) {
            const int systemError = errno;
            if (lock->error() == QLockFile::LockFailedError) {
                reportStartupProblem(QStringLiteral("another instance is running (lock %1)").arg(lockPath));
            } else {
                const QString why = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError))
                                    : lock->error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                                  : QStringLiteral("unknown error");
                reportStartupProblem(QStringLiteral("cannot create the lock file %1: %2").arg(lockPath, why));
            }
            return false;
        }
        context->instanceLock = std::move(lock);
        if (CustomSetting::instance().isToolMode()) {
            reportStartupProblem(QStringLiteral("this installation starts only in tool mode (option -t)"));
            return false;
        }
    }
    // 6. The application pointer and the public root of every folder function.
    installApplicationPointer();
    LocationsSetting::setPublicUsersDir(root);
    // 7.
    const StartupParts& parts = startupParts();
    if (parts.initSettingManager && !parts.initSettingManager(this))
        qWarning("Setting manager init failed.");
    // 8.
    startContextThreads();
    // 9. Per-process cache and temp folders.
    prepareProcessFolders();
    // 10.
    QDir().mkpath(LocationsSetting::videoRecordingDir());
    // 11. Both byte-block caches spill into the own cache folder (free bytes recorded, the
    // refresh timer started).
    context->mainByteCache.setCachePath(LocationsSetting::cacheDir());
    context->secondByteCache.setCachePath(LocationsSetting::cacheDir());
    // 12. Free space of the cache drive against the main byte-block cache's disk budget.
    if (context->mainByteCache.freeBytes() < static_cast<qint64>(AppContext::kMainCacheDiskBudget))
        emit signalNoEnoughHardDiskSpace();
    // 13, 14. The log.
    startLogging();
    EasyLog::configure(
        LocationsSetting::logFilePath(applicationName() + QStringLiteral(".log")).toLocal8Bit().toStdString());
    qInfo("log init.");
    qInfo().noquote() << "osHomePath" << root;
    qInfo().noquote() << "homePath" << options.homePath;
    // 15, 16. Queued functions and the two task queues.
    registerFunctionType();
    createProcessers();
    // 17.
    addLibraryPath(LocationsSetting::pluginsDir());
    qInfo("load plugin.");
    // 18. Language, script and units from the command line.
    InternationalSetting international;
    QLocale::Language language = international.language();
    QLocale::Script script = international.script();
    if (options.language != -1)
        language = static_cast<QLocale::Language>(options.language);
    if (options.script != -1)
        script = static_cast<QLocale::Script>(options.script);
    international.setLanguage(language, script);
    if (options.tempUnit != -1) {
        if (options.tempUnit >= 0 && options.tempUnit <= 2)
            international.setTempUnit(static_cast<InternationalSetting::TempUnitEnum>(options.tempUnit));
        else
            reportStartupProblem(QStringLiteral("temperature unit %1 (--UT) is none of 0 (Celsius), 1 (Kelvin), "
                                                "2 (Fahrenheit); the unit setting is kept")
                                     .arg(options.tempUnit));
    }
    if (options.distUnit != -1) {
        if (options.distUnit >= 0 && options.distUnit <= 2)
            international.setLengthUnit(static_cast<InternationalSetting::MetricSystemEnum>(options.distUnit));
        else
            reportStartupProblem(QStringLiteral("distance unit %1 (--UD) is none of 0 (metre), 1 (foot), 2 (millimetre); "
                                                "the unit setting is kept")
                                     .arg(options.distUnit));
    }
    reportUnusedStartFiles(options, context->launchedFrom);
    // 19. The numbers and dates follow the language of the texts shown.
    const QLocale::Language shownLanguage = loadTranslators();
    if (options.language != -1 && shownLanguage != language)
        reportStartupProblem(QStringLiteral("there are no texts in %1 (-L %2): the texts, numbers and dates are %3")
                                 .arg(QLocale::languageToString(language))
                                 .arg(options.language)
                                 .arg(QLocale::languageToString(shownLanguage)));
    // 20.
    if (parts.openDatabase &&
        !parts.openDatabase(this, LocationsSetting::applicationDirWithSeparator(), QStringLiteral("CollectionDatabase.db")))
        qWarning("openDatabase.");
    // 21, 22.
    loadApplicationFont();
    loadStyle();
    setWindowIcon(BrandkitSpace::Brandkit::getSoftwareIcon());
    // 23.
    InternationalSetting::setDefaultLocale(shownLanguage, shownLanguage == language ? international.script()
                                                                                   : QLocale::AnyScript);
    applyLocale();
    return true;
}

bool TServer::initManagers()
{
    const StartupParts& parts = startupParts();
    if (mode() == 1) {
        if (parts.initTakedCollections && !parts.initTakedCollections(this))
            qWarning("CollectionManager init.");
    } else {
        if (parts.initMaterialManager && !parts.initMaterialManager(this))
            qWarning("MaterialManager init.");
        if (parts.initCollectionManager && !parts.initCollectionManager(this))
            qWarning("CollectionManager init.");
    }
    if (parts.createMaterialTakedManager)
        parts.createMaterialTakedManager(this);
    if (parts.initUsbDeviceManager && !parts.initUsbDeviceManager(this))
        qWarning("USBDeviceManager init failed.");
    return true;
}

void TServer::release()
{
    qInfo() << "[SUCC]" << "log release.";
    if (!applicationPointer() || !m_context)
        return;
    AppContext* context = m_context.get();
    // Nothing that may still use a manager runs when the managers go: the pool first, then
    // the delayed thread's queue (drained, then the thread ends).
    context->workerPool.stop();
    if (context->delayedThread.isRunning()) {
        auto drained = std::make_shared<std::promise<void>>();
        std::future<void> done = drained->get_future();
        if (DelayedProcesser::post([drained] { drained->set_value(); }))
            done.wait();
        endThread(context->delayedThread);
        ThreadHandOff::acquire();
    }
    for (const char* name :
         {"MaterialTakedManager", "CollectionManager", "MaterialManager", "FileMgmtDatabase", "SettingManager"}) {
        if (QObject* child = findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            delete child;
    }
    emptyOwnTempFolder();
    if (context->idleThread.isRunning()) {
        endThread(context->idleThread);
        ThreadHandOff::acquire();
    }
}

void TServer::loadStyle()
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("CQestaStyle")))
        setStyle(style);
    else
        qDebug("[scc][CQestaApplication::LoadStyle]The CQestaStyle does not exist.");
    QString sheet;
    BrixControl::InitResource(applicationDirPath() + QStringLiteral("/rcc/guiresourceDark.rcc"), sheet, false);
    setStyleSheet(programStyleSheet() + sheet);
}

} // namespace Tarvik

int runMain(int argc, char** argv)
{
    // 1. Logging hooks: nothing is written until the log file is configured. The crash
    // reporter's alternate stack for this (the GUI) thread, so that a stack overflow here
    // still leaves a note.
    EasyLog::initialize(argc, argv);
    qInstallMessageHandler(EasyLog::messageHandler);
    Faultcatch::installSignalStack();
    if (printHelpIfAsked(argc, argv))
        return 0;
    // 2.
    QCoreApplication::setAttribute(isLargeDisplay() ? Qt::AA_EnableHighDpiScaling : Qt::AA_DisableHighDpiScaling);
    // Every widget of the program paints in raster: its windows need no GL surface, so the
    // window system's GL stack is not loaded when the first window is shown.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // 3, 4. The crash reporter, asynchronously (the identity is compile-time data, so the
    // task may read it before initBrandkit has run).
    std::future<void> crashTask = std::async(crashHandlerSetup);
    // 5.
    BrandkitSpace::Brandkit::initBrandkit();
    QString application = QString::fromLocal8Bit(BrandkitSpace::Brandkit::getSoftName().c_str());
    if (CustomSetting::instance().isToolMode())
        application = QStringLiteral("Analyzer Tool");
    const QString organisation = QString::fromLocal8Bit(BrandkitSpace::Brandkit::getCompanyName().c_str());
    // 6. Without a usable display the build ends the process (exit code 1, one line).
    g_crashTask = &crashTask;
    qInstallMessageHandler(applicationBuildHandler);
    Tarvik::TServer app(argc, argv, organisation, application);
    qInstallMessageHandler(EasyLog::messageHandler);
    g_crashTask = nullptr;
    installQuitHandlers(app);
    bool helpShown = false;
    const int exitCode = runMainSequence(app, &helpShown);
    // 15 (end). The crash reporter is closed only after a real run.
    crashTask.wait();
    if (!helpShown)
        Faultcatch::close();
    // 16. The context (its worker pool stopped first) and the application object go.
    return exitCode;
}

int runMainSequence(Tarvik::TServer& app, bool* helpShown)
{
    // 7.
    auto options = std::make_unique<CommandLineOptions>();
    parseCommandLine(*options, QCoreApplication::arguments());
    if (helpShown)
        *helpShown = options->result == 6;
    if (options->result == 6) {
        // 8. Help: printed, nothing else runs.
        printHelp(*options);
        return 0;
    }
    // A command line the parser refuses is told (stderr now, the log once it is up) and
    // start-up goes on without its options.
    const bool commandLineRefused = options->result == -1 && QCoreApplication::arguments().size() > 1;
    const QString refusal = options->text + QStringLiteral(" (see --help for the options)");
    if (commandLineRefused)
        reportStartupProblem(refusal);
    // 9.
    int exitCode = -1;
    const StartupParts& parts = startupParts();
    std::unique_ptr<QWidget> frame(parts.createMainFrame ? parts.createMainFrame() : nullptr);
    bool started = app.init(*options); // 10
    if (started && commandLineRefused)
        qWarning().noquote() << "[FAIL]" << refusal;
    if (started) {
        // 11.
        const int check = parts.checkCollectionDatabase ? parts.checkCollectionDatabase() : 2;
        if (check == 0) {
            reportStartupProblem(QStringLiteral("cannot open the library database %1")
                                .arg(LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db"))));
            const QString precise =
                parts.collectionDatabaseFailureText ? parts.collectionDatabaseFailureText() : QString();
            BrixControl::CModalTipDialog::ShowMessageError(
                precise.isEmpty() ? QCoreApplication::translate("QObject", "DatabaseInitializatiIvidwNUv") : precise, 1,
                nullptr);
            started = false;
        } else if (check == 1) {
            started = !parts.upgradeCollectionDatabase || parts.upgradeCollectionDatabase();
        }
    }
    if (started) {
        // 12 .. 14.
        app.initManagers();
        if (frame && parts.initMainFrame)
            parts.initMainFrame(frame.get());
        if (!app.languageLoaded())
            BrixControl::CModalTipDialog::ShowMessageError(
                QStringLiteral("Loading language failed. Language has been switched to English for you."), 1, nullptr);
        if (frame)
            frame->show();
        // The line that tells a watching process the program is up and running its loop.
        QTimer::singleShot(0, &app, [] { qInfo("started."); });
        exitCode = QApplication::exec();
    }
    // 15.
    frame.reset();
    app.release();
    return exitCode;
}
