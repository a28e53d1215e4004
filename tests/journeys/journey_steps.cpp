#include "tests/journeys/journey_steps.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <QJsonObject>

#include <cmath>

namespace journeys {

// Every visible window's texts, the keys among them listed.
void expectNoRawKeys(Program& program, const QString& window)
{
    const QStringList raw = rawKeys(program.texts(window));
    EXPECT_TRUE(raw.isEmpty()) << "the window shows translation keys instead of texts:\n"
                               << raw.join(QLatin1Char('\n')).toStdString();
}

// Closes the program through its window's close button and checks that it ended cleanly
// and left its home in order.
void closeThroughWindow(Program& program, const Home& home, bool unsavedQuestion)
{
    const Reply close = program.click(QStringLiteral("EditorMainFrame/pCloseWinBtn"));
    ASSERT_TRUE(close.ok) << "the close button: " << close.error.toStdString();
    if (unsavedQuestion) {
        // Unsaved changes: the question is answered with "Yes" (quit without them).
        const Reply asked = program.waitFor(QStringLiteral("@modal/=Yes"));
        ASSERT_TRUE(asked.ok) << "closing with unsaved rules did not ask: " << asked.error.toStdString();
        program.shot(QStringLiteral("99-unsaved-question"), QStringLiteral("@modal"));
        ASSERT_TRUE(program.click(QStringLiteral("@modal/=Yes")).ok);
    }
    const int exitCode = program.waitForExit();
    EXPECT_EQ(exitCode, 0) << "the program did not end cleanly after its close button; its output:\n"
                           << program.outputExcerpt();
    EXPECT_FALSE(QFile::exists(home.lockFile())) << "the instance lock was left behind";
    EXPECT_TRUE(home.crashNotes().isEmpty()) << "crash notes: " << home.crashNotes().join(' ').toStdString();
    EXPECT_TRUE(program.log().contains(QStringLiteral("log release."))) << "the log was not closed";
}

// The picture page of the analysis tab and its parts.
const QString page = QStringLiteral("EditorMainFrame/FILE_ANALYSIS");
const QString view = page + QStringLiteral("/graphicsView");
const QString results = page + QStringLiteral("/ThermReusltView");

// The temperature a result cell shows (" 40.0 °C"); NaN when it shows none.
double celsius(const QString& cell)
{
    const QString number = cell.trimmed().section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && cell.contains(QStringLiteral("°C")) ? value : std::nan("");
}

// The row of the result table whose name cell is name; -1 when there is none.
int resultRow(Program& program, const QString& name)
{
    const int rows = program.request({{"cmd", "rows"}, {"path", results}}).body.value(QStringLiteral("rows")).toInt();
    for (int row = 0; row < rows; ++row)
        if (program.cell(results, row, 0).value().trimmed() == name)
            return row;
    return -1;
}

int resultRows(Program& program)
{
    return program.request({{"cmd", "rows"}, {"path", results}}).body.value(QStringLiteral("rows")).toInt();
}

// Waits until the result table has rows rows (a rule drawn shows up as a row).
bool waitForResultRows(Program& program, int rows)
{
    return program.waitForCell(results, rows - 1, 0, [](const QString& name) { return !name.trimmed().isEmpty(); }).first;
}

// A point rule drawn with the tool bar's point tool at a pixel of the picture. The channel
// handles the click before the mouse events that follow it.
void drawPoint(Program& program, int x, int y)
{
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pDrawPtRuleBtn")).ok);
    for (const char* kind : {"press", "release"}) {
        const Reply done = program.mouseOnPicture(view, QLatin1String(kind), x, y, files::discWidth);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
    }
}

// A rule dragged with a tool of the tool bar (its object name) between two pixels.
void drawByDrag(Program& program, const QString& tool, int x0, int y0, int x1, int y1)
{
    ASSERT_TRUE(program.click(page + QLatin1Char('/') + tool).ok) << tool.toStdString();
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("press"), x0, y0, files::discWidth).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), (x0 + x1) / 2, (y0 + y1) / 2, files::discWidth).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), x1, y1, files::discWidth).ok);
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("release"), x1, y1, files::discWidth).ok);
}

// A rectangle rule dragged with the tool bar's rectangle tool between two pixels.
void drawRectangle(Program& program, int x0, int y0, int x1, int y1)
{
    drawByDrag(program, QStringLiteral("m_pDrawRectRuleBtn"), x0, y0, x1, y1);
}

// The program started in tool mode as the launching application opens a file with it.
bool startOnFile(Program& program, const QString& file)
{
    return program.start({QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("studio"),
                          QStringLiteral("-F"), file});
}

// The video page's player (spelt out: constants of other files may not be made yet when
// these are).
#define VIDEO_PLAYER "EditorMainFrame/FILE_ANALYSIS/VideoPlayerWidget"

int shownFrame(Program& program)
{
    bool ok = false;
    const int frame = program.text(QStringLiteral(VIDEO_PLAYER "/pCurrentFrameLabel")).value().trimmed().toInt(&ok);
    return ok ? frame : -1;
}

// Waits until the counter shows the same frame in two reads a settle apart: the player stands.
int steadyFrame(Program& program, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    int last = shownFrame(program);
    while (!deadline.hasExpired()) {
        QThread::msleep(300);
        const int now = shownFrame(program);
        if (now == last && now > 0)
            return now;
        last = now;
    }
    return -1;
}

// Jumps to a frame (1 for the first) with the control bar's frame box and its confirm button,
// and waits until the counter shows it.
bool jumpTo(Program& program, int frame)
{
    const QString box = QStringLiteral(VIDEO_PLAYER "/pFrameSpinBox");
    if (!program.request({{"cmd", "type"}, {"path", box}, {"text", QString::number(frame)}, {"clear", true}}).ok)
        return false;
    if (!program.waitFor(box, QStringLiteral("shownText"), {{"equals", QString::number(frame)}}).ok)
        return false;
    if (!program.click(QStringLiteral(VIDEO_PLAYER "/pJumpConfirmBtn")).ok)
        return false;
    return program.waitFor(QStringLiteral(VIDEO_PLAYER "/pCurrentFrameLabel"), QStringLiteral("shownText"), {{"equals", QString::number(frame)}}).ok;
}

// The first point's temperature as the picture's result box shows it ("P1 60.0"); NaN when it
// shows none.
double pointOnPicture(Program& program, const QString& view, QString* box)
{
    static const QRegularExpression reading(QStringLiteral("\\bP1\\s+(-?[0-9]+\\.[0-9])"));
    const QJsonArray texts = program.request({{"cmd", "sceneTexts"}, {"path", view}}).body.value(QStringLiteral("texts")).toArray();
    for (const QJsonValue& text : texts) {
        const QRegularExpressionMatch match = reading.match(text.toString());
        if (match.hasMatch()) {
            *box = text.toString();
            return match.captured(1).toDouble();
        }
    }
    *box = texts.isEmpty() ? QStringLiteral("(no text on the picture)") : texts.first().toString();
    return std::nan("");
}

// Waits until the point reads expected within tolerance; whether it did and the box shown last.
std::pair<bool, QString> pointReads(Program& program, const QString& view, double expected, double tolerance)
{
    const QDeadlineTimer deadline(60000);
    QString box;
    for (;;) {
        if (std::abs(pointOnPicture(program, view, &box) - expected) <= tolerance)
            return {true, box};
        if (deadline.hasExpired())
            return {false, box};
        QThread::msleep(100);
    }
}
bool startOnInspectorWork(Program& program, const Home& home, const QString& picture)
{
    const QString work = home.root + QStringLiteral("/work.json");
    const QJsonObject group{{"measureNodeName", "Node 1"}, {"partName", "Disc"}, {"partCode", "D1"},
                            {"partPhaseType", "0"}, {"picPaths", QJsonArray{picture}}};
    const QByteArray inner = QJsonDocument(QJsonObject{{"picGroupList", QJsonArray{group}}}).toJson(QJsonDocument::Compact);
    if (!files::write(work, QJsonDocument(QJsonObject{{"data", QString::fromUtf8(inner)}}).toJson()))
        return false;
    return program.start({QStringLiteral("-t"), QStringLiteral("--openFrom"), QStringLiteral("inspector"),
                          QStringLiteral("-F"), work});
}

std::string treeOf(Program& program, const QString& path)
{
    const Reply tree = program.request({{"cmd", "tree"}, {"path", path}});
    if (!tree.ok)
        return tree.error.toStdString();
    std::string out;
    for (const QJsonValue& widget : tree.body.value(QStringLiteral("widgets")).toArray()) {
        const QJsonObject w = widget.toObject();
        out += "\n  " + w.value(QStringLiteral("path")).toString().toStdString() + " ["
               + w.value(QStringLiteral("class")).toString().toStdString() + "] \""
               + w.value(QStringLiteral("text")).toString().toStdString() + "\"";
    }
    return out;
}

int listedRow(Program& program, const QString& list, const QString& text, QStringList* offered)
{
    const int rows = program.request({{"cmd", "rows"}, {"path", list}}).body.value(QStringLiteral("rows")).toInt();
    for (int row = 0; row < rows; ++row) {
        offered->append(program.cell(list, row, 0).value());
        if (offered->last() == text)
            return row;
    }
    return -1;
}

} // namespace journeys
