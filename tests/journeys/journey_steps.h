// The steps several journeys take on the picture page: opening the program on a file, drawing
// rules on the picture, reading the result table, and closing the program as a user does.
#pragma once

#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>
#include <utility>

#define SKIP_WITHOUT_DISPLAY_SERVER()                                       \
    do {                                                                    \
        const QString missing = ::journeys::missingDisplayServer();         \
        if (!missing.isEmpty())                                             \
            GTEST_SKIP() << missing.toStdString();                          \
    } while (false)

namespace journeys {

// The picture page of the analysis tab and its parts.
extern const QString page;
extern const QString view;
extern const QString results;

// Every visible window's texts, the keys among them listed.
void expectNoRawKeys(Program& program, const QString& window);

// Closes the program through its window's close button and checks that it ended cleanly
// and left its home in order; unsavedQuestion: the program asks first, and is answered "Yes".
void closeThroughWindow(Program& program, const Home& home, bool unsavedQuestion = false);

// The temperature a result cell shows (" 40.0 °C"); NaN when it shows none.
double celsius(const QString& cell);

// The row of the result table whose name cell is name; -1 when there is none.
int resultRow(Program& program, const QString& name);
int resultRows(Program& program);
// Waits until the result table has rows rows (a rule drawn shows up as a row).
bool waitForResultRows(Program& program, int rows);

// A point rule drawn with the tool bar's point tool at a pixel of the picture.
void drawPoint(Program& program, int x, int y);
// A rule dragged with a tool of the tool bar (its object name) between two pixels.
void drawByDrag(Program& program, const QString& tool, int x0, int y0, int x1, int y1);
// A rectangle rule dragged with the tool bar's rectangle tool between two pixels.
void drawRectangle(Program& program, int x0, int y0, int x1, int y1);

// The program started in tool mode as the launching application opens a file with it.
bool startOnFile(Program& program, const QString& file);

// The video page's player: the frame its counter shows (1 for the first; -1 when it shows no
// number); the frame it shows in two reads a settle apart (the player stands; -1 when it
// never stood still); a jump with the frame box and its confirm button, answered once the
// counter shows the frame.
int shownFrame(Program& program);
int steadyFrame(Program& program, int deadlineMs = 60000);
bool jumpTo(Program& program, int frame);

// The program started in tool mode as an inspection's work file opens it, with the picture as
// the work's one picture ("Node 1", part "Disc"): the report tab is there beside the
// picture's page. The work file is written below the home.
bool startOnInspectorWork(Program& program, const Home& home, const QString& picture);

// The visible widgets' tree below path (object name, class, text), for a failure message.
std::string treeOf(Program& program, const QString& path);

// The row of the item view whose first column shows the text; -1 when none does (offered: the
// texts shown).
int listedRow(Program& program, const QString& list, const QString& text, QStringList* offered);

// The first point's temperature as the result box over the picture of a graphics view shows
// it ("P1 40.0"); NaN when it shows none (box: the box's text, or the first text shown).
double pointOnPicture(Program& program, const QString& view, QString* box);
// Waits until the point reads expected within tolerance; whether it did and the box shown last.
std::pair<bool, QString> pointReads(Program& program, const QString& view, double expected, double tolerance);

} // namespace journeys
