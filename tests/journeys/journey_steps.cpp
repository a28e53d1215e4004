#include "tests/journeys/journey_steps.h"

#include <QFile>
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

} // namespace journeys
