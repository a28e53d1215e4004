// The library's journeys: a set of pictures and a video imported into a new collection through
// the library window as a user does (the tool bar's import button and the file chooser), and
// the same import ended by a kill half way. Each asserts what the user sees (the collections
// list, the tiles and their pictures, the messages, the files in the library folder) and ends
// with the program closed and its library database checked.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>

using namespace journeys;

namespace {

// A request the program must carry out; its error otherwise.
#define ASSERT_DONE(reply)                                                                         \
    do {                                                                                           \
        const Reply done = (reply);                                                                \
        ASSERT_TRUE(done.ok) << #reply << ": " << done.error.toStdString();                        \
    } while (false)

const QString frame = QStringLiteral("EditorMainFrame");
const QString collectionsList = frame + QStringLiteral("/MgmtTabPreview/listView");
const QString newCollectionButton = frame + QStringLiteral("/MgmtTabPreview/AddButton");
const QString importButton = frame + QStringLiteral("/MgmtToolBar/LeadButton");
const QString shownCollection = frame + QStringLiteral("/ViewWidget");
const QString message = frame + QStringLiteral("/NomalMessage");
const QString collection = QStringLiteral("Journey");
// The set's pictures (the file chooser lists them) and its video.
constexpr int pictureCount = 25;
constexpr int itemCount = 26;
const QString video = QStringLiteral("VID_0001.rv");

std::string text(const QString& s)
{
    return s.toStdString();
}

// The library database is read with the toolkit's SQL driver, which is loaded as a plugin and
// needs an application object.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "journeys_tests";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
}

// "PRAGMA integrity_check" of the database, opened read-only; its answer, or why it could not
// be asked.
QString integrityOf(const QString& file)
{
    ensureApplication();
    if (!QFileInfo(file).isFile())
        return QStringLiteral("no database file ") + file;
    static int connections = 0;
    const QString name = QStringLiteral("journey-check-%1").arg(++connections);
    QString answer;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Opened for writing: after a kill the database may hold a hot journal, which SQLite
        // rolls back on the first read (as the program's next start does) and a read-only
        // connection refuses with "attempt to write a readonly database".
        database.setDatabaseName(file);
        if (!database.open()) {
            answer = QStringLiteral("cannot open ") + file + QStringLiteral(": ")
                + database.lastError().text();
        } else {
            QSqlQuery query(database);
            if (!query.exec(QStringLiteral("PRAGMA integrity_check"))) {
                answer = query.lastError().text();
            } else {
                QStringList lines;
                while (query.next())
                    lines << query.value(0).toString();
                answer = lines.join(QLatin1Char('\n'));
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

// The number of items the collections list shows for the collection ("Journey (26/350)");
// -1 while it does not list it.
int listedCount(Program& program, const QString& name, int* row = nullptr)
{
    const QRegularExpression pattern(
        QStringLiteral("^%1 \\((\\d+)/\\d+\\)$").arg(QRegularExpression::escape(name)));
    const QJsonArray items = program.request({ { "cmd", "items" }, { "path", collectionsList } })
                                 .body.value(QStringLiteral("items"))
                                 .toArray();
    for (const QJsonValue& item : items) {
        const QRegularExpressionMatch match
            = pattern.match(item.toObject().value(QStringLiteral("text")).toString());
        if (match.hasMatch()) {
            if (row)
                *row = item.toObject().value(QStringLiteral("row")).toInt();
            return match.captured(1).toInt();
        }
    }
    return -1;
}

// What the collections list shows, one entry a line (for messages).
QString listedCollections(Program& program)
{
    QStringList shown;
    const QJsonArray items = program.request({ { "cmd", "items" }, { "path", collectionsList } })
                                 .body.value(QStringLiteral("items"))
                                 .toArray();
    for (const QJsonValue& item : items)
        shown << item.toObject().value(QStringLiteral("text")).toString();
    return shown.join(QStringLiteral("; "));
}

// Waits until the collections list shows the collection with a count for which holds is
// true; the last count seen.
std::pair<bool, int> waitForCount(Program& program, const QString& name,
    const std::function<bool(int)>& holds, int deadlineMs = 180000)
{
    const QDeadlineTimer deadline(deadlineMs);
    int count = -1;
    for (;;) {
        count = listedCount(program, name);
        if (holds(count))
            return { true, count };
        if (deadline.hasExpired())
            return { false, count };
        QThread::msleep(50);
    }
}

// The tiles of the shown collection: name -> the picture drawn on the tile (16 x 16).
QMap<QString, QImage> tiles(Program& program)
{
    QMap<QString, QImage> shown;
    const QJsonArray items = program.request({ { "cmd", "items" }, { "path", shownCollection } })
                                 .body.value(QStringLiteral("items"))
                                 .toArray();
    for (const QJsonValue& item : items) {
        const QJsonObject tile = item.toObject();
        shown.insert(tile.value(QStringLiteral("text")).toString(),
            QImage::fromData(
                QByteArray::fromBase64(tile.value(QStringLiteral("picture")).toString().toLatin1()),
                "PNG"));
    }
    return shown;
}

// How far two pictures drawn at 16 x 16 are apart: the mean difference of their channels
// (0 .. 255).
double distance(const QImage& a, const QImage& b)
{
    const QImage x = a.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (16.0 * 16.0 * 3.0);
}

// The shown collection's tiles against the set: every tile is one of the set's files, no
// name twice, and every picture's tile shows the picture itself (not a stand-in), the video's
// a picture of its own. Waits while thumbnails are still coming; the faults found, empty
// when there is none.
QStringList tileFaults(
    Program& program, const QString& folder, int expected, int deadlineMs = 120000)
{
    const QDeadlineTimer deadline(deadlineMs);
    QStringList faults;
    for (;;) {
        faults.clear();
        const QMap<QString, QImage> shown = tiles(program);
        if (expected >= 0 && shown.size() != expected)
            faults << QStringLiteral("the collection shows %1 tiles, expected %2: %3")
                          .arg(shown.size())
                          .arg(expected)
                          .arg(QStringList(shown.keys()).join(QStringLiteral(", ")));
        for (auto tile = shown.cbegin(); tile != shown.cend(); ++tile) {
            const QString path = QDir(folder).filePath(tile.key());
            if (!QFileInfo::exists(path)) {
                faults << QStringLiteral("the tile \"%1\" is no file of the imported set")
                              .arg(tile.key());
                continue;
            }
            if (tile.value().isNull()) {
                faults << QStringLiteral("the tile \"%1\" shows no picture").arg(tile.key());
                continue;
            }
            if (tile.key() == video)
                continue;
            const QImage picture(path);
            const double apart = distance(tile.value(), picture);
            if (apart > 20)
                faults << QStringLiteral(
                    "the tile \"%1\" does not show its picture (%2 apart of 255)")
                              .arg(tile.key())
                              .arg(apart, 0, 'f', 1);
        }
        if (faults.isEmpty() || deadline.hasExpired())
            return faults;
        QThread::msleep(250);
    }
}

// Every item the collection lists has its file whole in the library folder: the same bytes
// as the file it was imported from. The faults found.
QStringList libraryFileFaults(Program& program, const QString& sources, const QString& library)
{
    QStringList faults;
    for (const QString& name : tiles(program).keys()) {
        QFile source(QDir(sources).filePath(name));
        QFile copy(QDir(library).filePath(name));
        if (!copy.open(QIODevice::ReadOnly)) {
            faults << QStringLiteral("\"%1\" is listed but not in the library folder %2")
                          .arg(name, library);
            continue;
        }
        if (!source.open(QIODevice::ReadOnly) || source.readAll() != copy.readAll())
            faults << QStringLiteral(
                "\"%1\" is listed but its file in the library folder is not whole (%2 bytes of %3)")
                          .arg(name)
                          .arg(copy.size())
                          .arg(QFileInfo(source).size());
    }
    return faults;
}

// The number of items of the whole library as its all-files entry shows it ("All materials
// (32/10240)"); -1 when it shows none.
int libraryCount(Program& program)
{
    const QString shown = program.text(frame + QStringLiteral("/MgmtTabPreview/AllButton")).value();
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("\\((\\d+)/\\d+\\)$")).match(shown);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The library folder holds one file an item of the library: no copy is left over that no item
// names. The fault, empty when there is none.
QString strayFiles(Program& program, const QString& library)
{
    const QStringList files = QDir(library).entryList(QDir::Files, QDir::Name);
    const int items = libraryCount(program);
    if (files.size() == items)
        return QString();
    return QStringLiteral("the library shows %1 items, its folder %2 holds %3 files: %4")
        .arg(items)
        .arg(library)
        .arg(files.size())
        .arg(files.join(QStringLiteral(", ")));
}

// The end of what the program wrote to its output, for messages about what it did not do.
QString outputTail(Program& program)
{
    const QStringList lines
        = QString::fromLocal8Bit(program.output()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("\nthe end of the program's output:\n")
        + lines.mid(std::max(0, int(lines.size()) - 20)).join(QLatin1Char('\n'));
}

// The number of the files that have a copy in the library folder (the first copy keeps the
// file's name).
int copiesIn(const QString& library, const QStringList& names)
{
    int copies = 0;
    for (const QString& file : QDir(library).entryList(QDir::Files))
        copies += names.contains(file) ? 1 : 0;
    return copies;
}

// Started on the library and shown.
void startOnLibrary(Program& program)
{
    ASSERT_TRUE(program.start()) << text(program.why());
    const Reply library = program.waitFor(frame + QStringLiteral("/MainTab/MATERIAL_MGMT"));
    ASSERT_TRUE(library.ok) << "the library tab is not shown: " << text(library.error);
}

// The first start offers to create the library; its folder is taken as offered. The folder.
QString createLibrary(Program& program)
{
    const Reply offered = program.waitFor(QStringLiteral("@modal/PathEdit"));
    EXPECT_TRUE(offered.ok) << "the first start does not offer to create the library: "
                            << text(offered.error);
    if (!offered.ok)
        return QString();
    const QString folder = program.text(QStringLiteral("@modal/PathEdit/~QLineEdit")).value();
    program.shot(QStringLiteral("01-create-library"), QStringLiteral("@modal"));
    EXPECT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    // Once the library is there, its tool bar is.
    const Reply ready = program.waitFor(importButton);
    EXPECT_TRUE(ready.ok) << "no import button after the library was created in " << text(folder)
                          << ": " << text(ready.error);
    return folder;
}

// A new collection named as the user types it, then shown.
void newCollection(Program& program, const QString& name)
{
    const Reply pressed = program.click(newCollectionButton);
    ASSERT_TRUE(pressed.ok) << "the new-collection button: " << text(pressed.error);
    const QString editor = collectionsList + QStringLiteral("/~QLineEdit");
    const Reply editing = program.waitFor(editor);
    ASSERT_TRUE(editing.ok) << "a new collection opens no name editor: " << text(editing.error);
    ASSERT_DONE(program.request({ { "cmd", "type" }, { "path", editor }, { "text", name },
        { "clear", true }, { "key", "Return" } }));
    const auto listed = waitForCount(
        program, name, [](int count) { return count == 0; }, 60000);
    ASSERT_TRUE(listed.first) << "the new collection is not listed as \"" << text(name)
                              << " (0/350)\"; the list shows: " << text(listedCollections(program));
}

// Shows the collection as a user does, by clicking it in the collections list.
void showCollection(Program& program, const QString& name)
{
    int row = -1;
    ASSERT_GE(listedCount(program, name, &row), 0)
        << "the collection \"" << text(name)
        << "\" is not listed: " << text(listedCollections(program));
    ASSERT_DONE(
        program.request({ { "cmd", "click" }, { "path", collectionsList }, { "row", row } }));
}

// Waits until the message bar shows the text; the text it shows last.
std::pair<bool, QString> waitForMessage(
    Program& program, const QString& expected, int deadlineMs = 180000)
{
    const QString text = message + QStringLiteral("/MsgText");
    const Reply shown = program.waitFor(
        text, QStringLiteral("shownText"), { { "equals", expected } }, deadlineMs);
    return { shown.ok, shown.ok ? expected : program.text(text).value() };
}

// Closes the message bar with its close button (unless it closed itself meanwhile), so that
// the next message is a new one.
void dismissMessage(Program& program)
{
    const Reply shown = program.get(message, QStringLiteral("visible"));
    if (!shown.ok || shown.value() != QLatin1String("true"))
        return;
    program.click(message + QStringLiteral("/MsgCloseBtn"));
    const QDeadlineTimer deadline(60000);
    while (program.get(message, QStringLiteral("visible")).value() == QLatin1String("true")) {
        ASSERT_FALSE(deadline.hasExpired()) << "the message bar does not close";
        QThread::msleep(50);
    }
}

// Presses the import button and answers what comes before the file chooser (the import-mode
// question of the first import: copy, as offered). Ends with the chooser open.
void openChooser(Program& program, const QString& step)
{
    ASSERT_DONE(program.click(importButton));
    const QString name = QStringLiteral("@modal/fileNameEdit");
    const QDeadlineTimer deadline(120000);
    for (;;) {
        if (program.get(name, QStringLiteral("visible")).value() == QLatin1String("true"))
            break;
        if (program.get(QStringLiteral("@modal/confirmBtn"), QStringLiteral("visible")).value()
            == QLatin1String("true")) {
            program.shot(step + QStringLiteral("-import-mode"), QStringLiteral("@modal"));
            ASSERT_DONE(program.click(QStringLiteral("@modal/confirmBtn")));
        }
        ASSERT_FALSE(deadline.hasExpired()) << "the import button opens no file chooser";
        QThread::msleep(100);
    }
}

// In the open chooser: goes to the folder by typing it, then chooses every picture it lists
// (names empty) or the named files; the chooser is confirmed. The chooser lists the folder's
// videos too: the pictures are chosen by their names.
void chooseFiles(
    Program& program, const QString& folder, const QStringList& names, const QString& step)
{
    const QString name = QStringLiteral("@modal/fileNameEdit");
    // The chooser's files, in the list or the detail view, whichever it shows.
    const QString chooserFiles = QStringLiteral("@modal/stackedWidget/~QAbstractItemView");
    ASSERT_DONE(program.request({ { "cmd", "type" }, { "path", name }, { "text", folder },
        { "clear", true }, { "key", "Return" } }));
    const QDeadlineTimer deadline(120000);
    QStringList pictures;
    bool videoListed = false;
    for (;;) {
        pictures.clear();
        videoListed = false;
        const QJsonArray items = program.request({ { "cmd", "items" }, { "path", chooserFiles } })
                                     .body.value(QStringLiteral("items"))
                                     .toArray();
        for (const QJsonValue& item : items) {
            const QString shown = item.toObject().value(QStringLiteral("text")).toString();
            if (shown.endsWith(QLatin1String(".jpg")))
                pictures << shown;
            videoListed = videoListed || shown == video;
        }
        if (pictures.size() == pictureCount && videoListed)
            break;
        ASSERT_FALSE(deadline.hasExpired()) << "the file chooser lists " << pictures.size() << " of the "
                                            << pictureCount << " pictures in " << text(folder)
                                            << (videoListed ? "" : ", and not the video");
        QThread::msleep(100);
    }
    const QStringList chosen = names.isEmpty() ? pictures : names;
    QStringList quoted;
    for (const QString& file : chosen)
        quoted << QLatin1Char('"') + file + QLatin1Char('"');
    ASSERT_DONE(program.request({ { "cmd", "type" }, { "path", name },
        { "text", quoted.join(QLatin1Char(' ')) }, { "clear", true } }));
    const auto typed = [&] { return program.text(name).value().count(QLatin1Char('"')) == 2 * chosen.size(); };
    const QDeadlineTimer named(60000);
    while (!typed()) {
        ASSERT_FALSE(named.hasExpired()) << "the chooser's name field shows \""
                                         << text(program.text(name).value()) << '"';
        QThread::msleep(50);
    }
    if (names.isEmpty())
        program.shot(step + QStringLiteral("-chooser"), QStringLiteral("@modal"));
    ASSERT_DONE(program.request({ { "cmd", "type" }, { "path", name }, { "key", "Return" } }));
}

// Answers the question about files already in the library with "no" (they stay as they
// are; the question is asked when asked is true) until the import's end shows.
void refuseDuplicates(Program& program, bool asked, const std::function<bool()>& ended)
{
    bool answered = !asked;
    const QDeadlineTimer deadline(180000);
    while (!answered || !ended()) {
        if (program.get(QStringLiteral("@modal"), QStringLiteral("objectName")).value()
            == QLatin1String("DuplicateQuestion")) {
            program.shot(QStringLiteral("04-duplicate-question"), QStringLiteral("@modal"));
            ASSERT_DONE(program.click(QStringLiteral("@modal/CancelBtn")));
            answered = true;
            // Answered once: the question goes before it is looked for again.
            const QDeadlineTimer gone(60000);
            while (program.get(QStringLiteral("@modal"), QStringLiteral("objectName")).value()
                == QLatin1String("DuplicateQuestion")) {
                ASSERT_FALSE(gone.hasExpired())
                    << "the question about files in the library does not close";
                QThread::msleep(50);
            }
        }
        ASSERT_FALSE(deadline.hasExpired())
            << (answered ? "the import does not end; the list shows: "
                         : "no question about the files already in the library; the list shows: ")
            << text(listedCollections(program));
        QThread::msleep(100);
    }
}

void expectDatabaseWhole(const Home& home, const char* when)
{
    const QString check = integrityOf(home.database());
    EXPECT_EQ(check, QStringLiteral("ok"))
        << "the library database " << text(home.database()) << " " << when
        << " does not check \"ok\": " << text(check);
}

// The set written into the home's folder "pictures"; the folder.
QString writeSet(const Home& home)
{
    const QString folder = home.root + QStringLiteral("/pictures");
    EXPECT_EQ(files::writeSet(folder).size(), itemCount)
        << "the set could not be written into " << text(folder);
    return folder;
}

// The first start: the library created as offered, a new collection made and shown; the
// library folder.
QString startWithCollection(Program& program)
{
    startOnLibrary(program);
    if (::testing::Test::HasFatalFailure())
        return QString();
    const QString library = createLibrary(program);
    if (::testing::Test::HasFailure())
        return QString();
    newCollection(program, collection);
    if (!::testing::Test::HasFatalFailure())
        showCollection(program, collection);
    return library;
}

// The import button pressed and the files chosen (every picture when names is empty).
void chooseAndImport(
    Program& program, const QString& folder, const QStringList& names, const QString& step)
{
    openChooser(program, step);
    if (!::testing::Test::HasFatalFailure())
        chooseFiles(program, folder, names, step);
}

// What the user finds of the collection is whole: each tile one file of the set showing its
// own picture, each item's file complete in the library folder, and no other file there.
void expectWhole(
    Program& program, const QString& folder, const QString& library, int items, const char* when)
{
    const QStringList faults
        = tileFaults(program, folder, items) + libraryFileFaults(program, folder, library);
    EXPECT_TRUE(faults.isEmpty()) << when << ":\n" << text(faults.join(QLatin1Char('\n')));
    const QString stray = strayFiles(program, library);
    EXPECT_TRUE(stray.isEmpty()) << when << ": " << text(stray);
}

const QString importedMessage = QStringLiteral("The selected files were imported into \"%1\".");

// The set imported into the collection as a user does: the pictures the chooser lists, all
// chosen at once, then the video the chooser lists beside them.
void importSet(Program& program, const QString& folder, const QString& library, const QString& step)
{
    chooseAndImport(program, folder, {}, step);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The collection's count grows as the pictures come in: drawn when caught on the way.
    const int shown = listedCount(program, collection);
    if (shown > 0 && shown < pictureCount)
        program.shot(step + QStringLiteral("-importing"));
    // The bar closes itself after a few seconds: it is looked for from the start.
    const auto told = waitForMessage(program, importedMessage.arg(collection), 120000);
    if (!told.first) {
        // Where it stopped, as the collection and the library folder show it.
        const int copies
            = copiesIn(library, QDir(folder).entryList({ QStringLiteral("*.jpg") }, QDir::Files));
        FAIL() << "the end of the import of " << pictureCount
               << " pictures is not told within 120 s (the message bar shows \""
               << text(told.second) << "\"); the collections list shows "
               << text(listedCollections(program)) << " and the library folder holds copies of "
               << copies << " of them: "
               << (copies == pictureCount
                          ? "they were read and copied, but the import did not store them"
                          : "not every picture was copied")
               << text(outputTail(program));
    }
    const auto pictures = waitForCount(
        program, collection, [](int count) { return count == pictureCount; }, 60000);
    ASSERT_TRUE(pictures.first)
        << "the import was told as ended, but the collection does not list the " << pictureCount
        << " pictures: " << text(listedCollections(program));
    dismissMessage(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    chooseAndImport(program, folder, { video }, step);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto toldAgain = waitForMessage(program, importedMessage.arg(collection), 120000);
    EXPECT_TRUE(toldAgain.first)
        << "the end of the video's import is not told; the message bar shows \""
        << text(toldAgain.second) << '"' << text(outputTail(program));
    const auto all = waitForCount(
        program, collection, [](int count) { return count == itemCount; }, 60000);
    ASSERT_TRUE(all.first) << "the collection does not list the video after the pictures: "
                           << text(listedCollections(program));
}

} // namespace

TEST(Journey, ImportAndBrowse)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("import"));
    const QString folder = writeSet(home);
    ASSERT_FALSE(HasFailure());
    QString library;
    QStringList imported;
    {
        Program program(home, QStringLiteral("2"));
        library = startWithCollection(program);
        ASSERT_FALSE(HasFailure());
        importSet(program, folder, library, QStringLiteral("02"));
        ASSERT_FALSE(HasFatalFailure());
        expectWhole(program, folder, library, itemCount, "after the import");
        program.shot(QStringLiteral("03-imported"));
        imported = tiles(program).keys();
        closeThroughWindow(program, home);
    }
    expectDatabaseWhole(home, "after the import");
    {
        // The library is kept: the same items with their pictures after a new start.
        Program program(home, QStringLiteral("2"));
        startOnLibrary(program);
        ASSERT_FALSE(HasFatalFailure());
        const auto listed = waitForCount(
            program, collection, [](int count) { return count >= 0; }, 60000);
        EXPECT_EQ(listed.second, itemCount)
            << "after a new start the list shows: " << text(listedCollections(program));
        showCollection(program, collection);
        ASSERT_FALSE(HasFatalFailure());
        expectWhole(program, folder, library, itemCount, "after a new start");
        EXPECT_EQ(tiles(program).keys(), imported) << "another set of items after a new start";
        program.shot(QStringLiteral("04-restarted"));
        closeThroughWindow(program, home);
    }
    expectDatabaseWhole(home, "after the new start");
}

TEST(Journey, KillDuringImport)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("kill"));
    const QString folder = writeSet(home);
    ASSERT_FALSE(HasFailure());
    QString library;
    int copiedAtKill = 0;
    {
        Program program(home, QStringLiteral("3"));
        library = startWithCollection(program);
        ASSERT_FALSE(HasFailure());
        chooseAndImport(program, folder, {}, QStringLiteral("01"));
        ASSERT_FALSE(HasFatalFailure());
        // The collection lists the pictures as soon as they are read; their copies fill the
        // library folder after that, and their records are stored last. Killed once the folder
        // holds half of them or more (a fast disk copies them all at once), with the end of the
        // import not told yet.
        const QStringList pictures
            = QDir(folder).entryList({ QStringLiteral("*.jpg") }, QDir::Files);
        const QDeadlineTimer deadline(180000);
        for (;;) {
            copiedAtKill = copiesIn(library, pictures);
            if (copiedAtKill >= pictureCount / 2 || deadline.hasExpired())
                break;
            QThread::msleep(10);
        }
        const QString told = program.text(message + QStringLiteral("/MsgText")).value();
        program.kill();
        EXPECT_NE(program.waitForExit(), 0) << "the program did not end by the kill";
        ASSERT_GE(copiedAtKill, pictureCount / 2)
            << "the library folder never held half of the pictures";
        // A fast machine may end the whole import between two looks at the folder: the kill
        // then comes after it, and what follows checks the start after a kill all the same.
        if (told == importedMessage.arg(collection))
            std::cout << "note: the import had ended before the kill on this machine" << std::endl;
    }
    expectDatabaseWhole(home, "after the kill");
    {
        Program program(home, QStringLiteral("3"));
        startOnLibrary(program);
        ASSERT_FALSE(HasFatalFailure());
        const auto listed = waitForCount(
            program, collection, [](int count) { return count >= 0; }, 60000);
        ASSERT_TRUE(listed.first) << "the collection is gone after the kill: "
                                  << text(listedCollections(program));
        EXPECT_LE(listed.second, itemCount);
        showCollection(program, collection);
        ASSERT_FALSE(HasFatalFailure());
        // No half-imported item: whatever is listed is whole.
        expectWhole(program, folder, library, listed.second, "after the kill");
        program.shot(QStringLiteral("02-after-kill"));

        // Importing again completes the set; what is there already stays as it is.
        chooseAndImport(program, folder, {}, QStringLiteral("03"));
        ASSERT_FALSE(HasFatalFailure());
        refuseDuplicates(program, listed.second > 0,
            [&] { return listedCount(program, collection) == pictureCount; });
        ASSERT_FALSE(HasFatalFailure());
        chooseAndImport(program, folder, { video }, QStringLiteral("05"));
        ASSERT_FALSE(HasFatalFailure());
        refuseDuplicates(
            program, false, [&] { return listedCount(program, collection) == itemCount; });
        ASSERT_FALSE(HasFatalFailure());
        expectWhole(program, folder, library, itemCount, "after importing again");
        program.shot(QStringLiteral("06-imported-again"));
        closeThroughWindow(program, home);
    }
    expectDatabaseWhole(home, "after importing again");
}
