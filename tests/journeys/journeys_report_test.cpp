// A report as a user makes one: a 40 degree disc on a background rising from 12 to 28 degrees,
// measured with a point on the disc and a rectangle on the background, handed over to the report editor from the picture page, the
// built-in temperature-difference template chosen, the pages generated and the report exported to ODF text and to PDF.
// What the user gets is checked from outside: the package's structure, LibreOffice's conversion
// of it, the rules' names and values in the text of both PDFs (in degrees Celsius, and in
// Fahrenheit once the user chose it), the borders of the PDF's tables, and the PDF's first page
// drawn among the journey's pictures. On the way the mouse rests on a template tile: the
// preview shows and the chooser still takes the real pointer's click.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"
#include "tests/fixtures/scene_picture.h"
#include "tests/support/odf/odf_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

using namespace journeys;

namespace {

// A tool's run: whether it ended with exit code 0, and what it wrote.
struct ToolRun
{
    bool ok = false;
    QString output;
};

ToolRun runTool(const QString& tool, const QStringList& arguments, int deadlineMs = 240000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForStarted(30000))
        return {false, tool + QStringLiteral(" did not start: ") + process.errorString()};
    const bool ended = process.waitForFinished(deadlineMs);
    ToolRun run;
    run.output = QString::fromLocal8Bit(process.readAll());
    run.ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ended) {
        process.kill();
        process.waitForFinished(10000);
        run.output += QStringLiteral("\n(no end within %1 s)").arg(deadlineMs / 1000);
    }
    return run;
}

// LibreOffice's PDF of the ODF text, made with a profile of its own below the home; empty (the
// failure recorded) when the conversion failed or reported an error.
QString convertWithLibreOffice(const Home& home, const QString& odt)
{
    const QString out = home.root + QStringLiteral("/soffice-out");
    const ToolRun run = runTool(QStringLiteral("soffice"),
                            {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                             QStringLiteral("-env:UserInstallation=file://") + home.root + QStringLiteral("/soffice-profile"),
                             QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out, odt});
    const QString pdf = QDir(out).filePath(QFileInfo(odt).completeBaseName() + QStringLiteral(".pdf"));
    EXPECT_TRUE(run.ok && !run.output.contains(QLatin1String("Error")) && QFileInfo(pdf).size() > 0)
        << "LibreOffice did not convert the exported ODF text " << odt.toStdString() << " to PDF:\n"
        << run.output.toStdString();
    return run.ok && QFileInfo(pdf).size() > 0 ? pdf : QString();
}

// The temperature the PDF's text shows on the line of the name ("P  40.0°C"); NaN when no line
// of that name shows one in the unit.
double shownValue(const QString& text, const QString& name, const QString& unit)
{
    const QRegularExpression line(QStringLiteral("^\\s*%1\\s+(-?\\d+(?:\\.\\d+)?)\\s*°%2\\s*$")
                                      .arg(QRegularExpression::escape(name), unit),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

// The picture: the disc on a gradient, so that the rectangle's maximum and minimum differ.
OndraScene::Scene reportScene()
{
    OndraScene::Scene scene;
    scene.gradients.push_back({0, 0, files::discWidth - 1, files::discHeight - 1, 12.0, 28.0});
    scene.disks.push_back({double(files::discX), double(files::discY), double(files::discRadius), 40.0});
    return scene;
}

// The rectangle the journey draws, pressed and released on these pixels.
const QRect kRectangle(QPoint(8, 8), QPoint(40, 30));

struct Expected
{
    double disc, maximum, minimum;
};

// The point's and the rectangle's values worked out from the picture's raw counts.
Expected expectedValues()
{
    const std::vector<uint16_t> raw = files::sceneRaw(reportScene(), files::discWidth, files::discHeight);
    const auto at = [&](int x, int y) { return ScenePicture::celsiusOfRaw(raw[size_t(y) * files::discWidth + size_t(x)]); };
    Expected e{at(files::discX, files::discY), -1e9, 1e9};
    for (int y = kRectangle.top(); y <= kRectangle.bottom(); ++y)
        for (int x = kRectangle.left(); x <= kRectangle.right(); ++x) {
            e.maximum = std::max(e.maximum, at(x, y));
            e.minimum = std::min(e.minimum, at(x, y));
        }
    return e;
}

// The rules' names and values in the text of the PDF: the point on the disc, the rectangle's
// maximum and minimum on the background, in the unit ("C" or "F").
void expectRuleValues(const QString& pdf, const QString& unit, const Expected& expected)
{
    SCOPED_TRACE(pdf.toStdString());
    const ToolRun text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.ok) << "pdftotext could not read the PDF: " << text.output.toStdString();
    const struct
    {
        const char* name;
        double expected;
    } rows[] = {{"P", expected.disc}, {"R: Maximum", expected.maximum}, {"R: Minimum", expected.minimum}};
    for (const auto& row : rows) {
        const double shown = shownValue(text.output, QLatin1String(row.name), unit);
        EXPECT_NEAR(shown, row.expected, 0.1)
            << "the PDF does not show \"" << row.name << "\" at " << row.expected << " °" << unit.toStdString()
            << "; its text:\n" << text.output.toStdString();
    }
}

// Waits until no progress overlay shows over the window.
bool waitForIdle(Program& program)
{
    return program.waitFor(QStringLiteral("EditorMainFrame/ProgressWidget"), QStringLiteral("visible"),
                           {{"equals", "false"}}, 120000)
        .ok;
}

// Exports the report with the export dialog in the format ("odt" or "pdf") under the name the
// dialog offers, into the folder it offers, and answers the message of success; the file
// written, or empty (with the failure recorded) when the export did not succeed.
QString exportReport(Program& program, const QString& editor, const QString& format)
{
    const Reply clicked = program.click(editor + QStringLiteral("/m_pExportBtn"));
    EXPECT_TRUE(clicked.ok) << clicked.error.toStdString();
    const QString combo = QStringLiteral("@modal/pFormatComboBox");
    const Reply dialog = program.waitFor(combo);
    EXPECT_TRUE(dialog.ok) << "the export dialog did not open: " << dialog.error.toStdString();
    if (!dialog.ok)
        return {};
    program.request({{"cmd", "type"}, {"path", combo}, {"text", ""},
                     {"key", format == QLatin1String("pdf") ? "End" : "Home"}});
    const Reply chosen = program.waitFor(combo, QStringLiteral("shownText"), {{"contains", "*." + format}});
    EXPECT_TRUE(chosen.ok) << "the format " << format.toStdString() << " is not chosen: " << chosen.error.toStdString();
    const QString name = program.text(QStringLiteral("@modal/pDocNameLineEdit")).value();
    const QString folder = program.text(QStringLiteral("@modal/pFilePathLineEdit")).value();
    const QString file = QDir(folder).filePath(name + QLatin1Char('.') + format);
    QFile::remove(file);
    program.shot(QStringLiteral("04-export-") + format, QStringLiteral("@modal"));
    EXPECT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply done = program.waitFor(QStringLiteral("@modal/OpenFolder"), QString(), {}, 180000);
    EXPECT_TRUE(done.ok) << "the export to " << format.toStdString() << " did not report success: "
                         << done.error.toStdString() << treeOf(program, QStringLiteral("@modal"));
    if (!done.ok)
        return {};
    program.shot(QStringLiteral("05-exported-") + format, QStringLiteral("@modal"));
    EXPECT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    EXPECT_TRUE(waitForIdle(program));
    EXPECT_TRUE(QFileInfo(file).isFile()) << "no file " << file.toStdString() << " after the export";
    return QFileInfo(file).isFile() ? file : QString();
}

// The real pointer of the program's X server, moved (and clicked) by xdotool at a point of the
// screen, as a user's mouse does: the program gets the server's own events (hover, tool-tip
// timer, modality) rather than ones sent to a widget.
bool realPointer(Program& program, const QPoint& at, bool click)
{
    const Reply display = program.request({{"cmd", "display"}});
    EXPECT_TRUE(display.ok) << display.error.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.body.value(QStringLiteral("display")).toString());
    const QString authority = display.body.value(QStringLiteral("xauthority")).toString();
    if (!authority.isEmpty())
        environment.insert(QStringLiteral("XAUTHORITY"), authority);
    QStringList arguments{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    if (click)
        arguments << QStringLiteral("click") << QStringLiteral("1");
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("xdotool"), arguments);
    const bool ran = tool.waitForStarted(30000) && tool.waitForFinished(30000) && tool.exitCode() == 0;
    EXPECT_TRUE(ran) << "xdotool (Debian package xdotool) did not move the pointer: " << tool.errorString().toStdString()
                     << QString::fromLocal8Bit(tool.readAll()).toStdString();
    return ran;
}

// Where a widget, or a cell of a view, stands on the screen.
QRect screenRect(Program& program, const QString& path, int row = -1)
{
    QJsonObject request{{"cmd", "where"}, {"path", path}};
    if (row >= 0) {
        request.insert(QStringLiteral("row"), row);
        request.insert(QStringLiteral("column"), 0);
    }
    const Reply where = program.request(request);
    EXPECT_TRUE(where.ok) << where.error.toStdString();
    const QJsonObject& b = where.body;
    return QRect(b.value(QStringLiteral("x")).toInt(), b.value(QStringLiteral("y")).toInt(),
                 b.value(QStringLiteral("width")).toInt(), b.value(QStringLiteral("height")).toInt());
}

QPoint screenCentre(Program& program, const QString& path, int row = -1)
{
    return screenRect(program, path, row).center();
}

// The ruled lines of a picture of a page: rows with a horizontal run of at least `length`
// dark pixels, neighbouring rows counted once (text draws no such runs), and the same for
// columns.
struct RuledLines
{
    int rows = 0;
    int columns = 0;
};

RuledLines ruledLines(const QImage& page, int horizontal, int vertical)
{
    RuledLines lines;
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
    bool previous = false;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= horizontal;
        lines.rows += line && !previous ? 1 : 0;
        previous = line;
    }
    previous = false;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= vertical;
        lines.columns += line && !previous ? 1 : 0;
        previous = line;
    }
    return lines;
}

} // namespace

TEST(Journey, ReportFromATemplate)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("report"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::scenePicture(reportScene(), files::discWidth, files::discHeight)));
    const Expected values = expectedValues();
    ASSERT_GT(values.maximum - values.minimum, 2.0) << "the rectangle's pixels span no range";
    // The program opened with the picture as an inspection's work file hands it over: the
    // report tab is there beside the picture's page.
    Program program(home, QStringLiteral("Report"));
    ASSERT_TRUE(startOnInspectorWork(program, home, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
    ASSERT_TRUE(program.mouseOnPicture(view, QStringLiteral("move"), 0, 0, files::discWidth).ok);
    drawPoint(program, files::discX, files::discY);
    ASSERT_TRUE(waitForResultRows(program, 2)) << "the point drawn on the disc is not in the result table";
    drawRectangle(program, kRectangle.left(), kRectangle.top(), kRectangle.right(), kRectangle.bottom());
    ASSERT_TRUE(waitForResultRows(program, 3)) << "the rectangle drawn on the background is not in the result table";
    program.shot(QStringLiteral("01-rules"));

    // The picture page's report button: the rules are saved into the picture first (the report
    // reads the picture's file), and the template chooser opens over the report tab.
    ASSERT_TRUE(program.click(page + QStringLiteral("/reportButton")).ok);
    const Reply prompt = program.waitFor(QStringLiteral("@modal/saveLaterButton"), QString(), {}, 30000);
    ASSERT_TRUE(prompt.ok) << "the unsaved rules are not asked about: " << prompt.error.toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply saved = program.waitFor(QStringLiteral("@modal/pixmapMsg"), QString(), {}, 60000);
    ASSERT_TRUE(saved.ok) << "the picture's save did not end: " << saved.error.toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const QString tiles = QStringLiteral("@modal/contentSingleListview");
    const Reply chooser = program.waitFor(tiles, QStringLiteral("visible"), {{"equals", "true"}}, 30000);
    ASSERT_TRUE(chooser.ok) << "the template chooser did not open: " << chooser.error.toStdString()
                            << treeOf(program, QStringLiteral("@modal"));
    // The built-in "Temperature difference" template, whose table lists the rules, is chosen
    // for the content page.
    ASSERT_TRUE(program.click(QStringLiteral("@modal/changeSingleContentBtn")).ok);
    const QString list = QStringLiteral("@modal/listviewOne/contentListview");
    ASSERT_TRUE(program.waitFor(list).ok) << "the content templates are not offered";
    const QString wanted = QStringLiteral("Temperature difference");
    QStringList offered;
    const int row = listedRow(program, list, wanted, &offered);
    ASSERT_GE(row, 0) << "no built-in template \"" << wanted.toStdString() << "\" among \""
                      << offered.join(QStringLiteral("\", \"")).toStdString() << "\"";
    ASSERT_TRUE(program.request({{"cmd", "click"}, {"path", list}, {"row", row}, {"column", 0}}).ok);
    ASSERT_TRUE(program.click(QStringLiteral("@modal/frame_4/confirmBtn")).ok);
    const Reply chosen = program.waitFor(tiles, QStringLiteral("visible"), {{"equals", "true"}}, 30000);
    ASSERT_TRUE(chosen.ok) << chosen.error.toStdString();
    EXPECT_EQ(program.cell(tiles, 0, 0).value(), wanted) << "the chosen template is not the one for the pages";
    program.shot(QStringLiteral("02-template"), QStringLiteral("@modal"));
    // The mouse rests on the chosen template's tile: its preview shows beside it, and the
    // chooser still takes the user's click (the real pointer's, through the X server) on
    // Confirm.
    ASSERT_TRUE(realPointer(program, screenCentre(program, tiles, 0), false));
    // The tool tip the resting pointer brings (the window manager's focus, which starts the
    // toolkit's own timer, is not there under the bare X server).
    ASSERT_TRUE(program.request({{"cmd", "mouse"}, {"path", tiles}, {"kind", "tooltip"}}).ok);
    const Reply preview = program.waitFor(QStringLiteral("@modal/previewPopover"), QStringLiteral("visible"),
                                          {{"equals", "true"}}, 30000);
    ASSERT_TRUE(preview.ok) << "resting on a tile shows no preview: " << preview.error.toStdString()
                            << treeOf(program, QStringLiteral("@modal"));
    program.shot(QStringLiteral("02-tile-preview"), QStringLiteral("@modal/previewPopover"));
    ASSERT_TRUE(program.waitFor(tiles).ok) << "the chooser is no longer the window that takes the input"
                                           << treeOf(program, QStringLiteral("@modal"));
    // Off the tile the preview goes; then the click.
    const QPoint confirm = screenCentre(program, QStringLiteral("@modal/confirmBtn"));
    ASSERT_TRUE(realPointer(program, confirm, false));
    const Reply gone = program.waitFor(QStringLiteral("@modal/previewPopover"), QStringLiteral("visible"),
                                       {{"equals", "false"}}, 30000);
    ASSERT_TRUE(gone.ok) << "the preview stays when the mouse leaves the tile: " << gone.error.toStdString();
    ASSERT_TRUE(realPointer(program, confirm, true));
    const QString editor = QStringLiteral("EditorMainFrame/EXPORT_REPORT/ExportReportWidget");
    // The cover, the summary, the picture's content page and the appendix.
    const Reply pages = program.waitFor(editor + QStringLiteral("/pPageTotalNumLabel"), QStringLiteral("shownText"),
                                        {{"equals", "Pages: 4"}}, 60000);
    ASSERT_TRUE(pages.ok) << "the report's four pages were not generated: " << pages.error.toStdString();
    ASSERT_TRUE(waitForIdle(program)) << "the generation did not end";
    program.shot(QStringLiteral("03-generated"));
    // The panel column beside the page is framed by nothing but its own dark ground.
    {
        const QImage window(QDir(shotFolder()).filePath(QStringLiteral("Report-03-generated.png")));
        ASSERT_FALSE(window.isNull());
        const QRect frame = screenRect(program, editor + QStringLiteral("/pAttributeSettingFrame"))
                                .translated(-screenRect(program, QStringLiteral("EditorMainFrame")).topLeft());
        const QPoint topLeft = frame.topLeft();
        const int width = frame.width();
        const int height = frame.height();
        for (const QPoint& edge : {topLeft + QPoint(0, height / 2), topLeft + QPoint(width / 2, 0),
                                   topLeft + QPoint(width / 2, height - 1)}) {
            ASSERT_TRUE(window.rect().contains(edge));
            EXPECT_EQ(window.pixelColor(edge), QColor(0x28, 0x2D, 0x36))
                << "the panel column's edge at " << edge.x() << "," << edge.y() << " is drawn "
                << window.pixelColor(edge).name().toStdString();
        }
    }

    const QString odt = exportReport(program, editor, QStringLiteral("odt"));
    ASSERT_FALSE(odt.isEmpty());
    const QString pdf = exportReport(program, editor, QStringLiteral("pdf"));
    ASSERT_FALSE(pdf.isEmpty());

    // The ODF text is a sound package, and LibreOffice converts it.
    const QStringList faults = OdfCheck::checkPackage(odt);
    EXPECT_TRUE(faults.isEmpty()) << "the exported ODF text is no sound package:\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
    const QString converted = convertWithLibreOffice(home, odt);
    ASSERT_FALSE(converted.isEmpty());

    // What the reader sees: the first page of the PDF among the journey's pictures, and the
    // text of both PDFs.
    const QString firstPage = QDir(shotFolder()).filePath(QStringLiteral("Report-06-pdf-page1"));
    const ToolRun render = runTool(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                                QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), pdf, firstPage});
    EXPECT_TRUE(render.ok) << "pdftoppm could not draw the PDF's first page: " << render.output.toStdString();
    // The content page's tables ("Judgment criteria", the temperatures) are drawn with their
    // grid, as in the editor: ruled lines across them and between their columns.
    const QString pagePictures = QDir(home.root).filePath(QStringLiteral("pdf-page"));
    const ToolRun all = runTool(QStringLiteral("pdftoppm"), QStringList{QStringLiteral("-r"), QStringLiteral("80"),
                                                                         QStringLiteral("-png"), pdf, pagePictures});
    ASSERT_TRUE(all.ok) << "pdftoppm could not draw the PDF: " << all.output.toStdString();
    int ruledPages = 0;
    for (const QString& name : QDir(home.root).entryList({QStringLiteral("pdf-page-*.png")}, QDir::Files, QDir::Name)) {
        const QImage page(QDir(home.root).filePath(name));
        ASSERT_FALSE(page.isNull()) << name.toStdString();
        // 3 cm across, a line of text (0.4 cm) down, at 80 dpi.
        const RuledLines lines = ruledLines(page, 94, 12);
        if (lines.rows >= 3 && lines.columns >= 2) {
            ++ruledPages;
            page.save(QDir(shotFolder()).filePath(QStringLiteral("Report-07-pdf-table-page.png")));
        }
    }
    EXPECT_GE(ruledPages, 1) << "no page of the PDF draws a table's borders";
    writeIndex();
    for (const QString& file : {pdf, converted})
        expectRuleValues(file, QStringLiteral("C"), values);

    // Fahrenheit, chosen on the settings' units page: the next export shows the values in it.
    ASSERT_TRUE(program.click(QStringLiteral("EditorMainFrame/pSettingBtn")).ok);
    ASSERT_TRUE(program.waitFor(QStringLiteral("@modal/=Units")).ok) << "the settings have no units page";
    ASSERT_TRUE(program.click(QStringLiteral("@modal/=Units")).ok);
    const QString unitPage = QStringLiteral("@modal/MeasurementUnitSettingWidget");
    ASSERT_TRUE(program.waitFor(unitPage + QStringLiteral("/tempUnitComb")).ok);
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", unitPage + QStringLiteral("/tempUnitComb")}, {"text", ""},
                                 {"key", "End"}})
                    .ok);
    ASSERT_TRUE(
        program.waitFor(unitPage + QStringLiteral("/tempUnitComb"), QStringLiteral("shownText"), {{"contains", "F"}}).ok)
        << "Fahrenheit is not chosen";
    ASSERT_TRUE(program.click(unitPage + QStringLiteral("/pSaveBtn")).ok);
    ASSERT_TRUE(program.click(QStringLiteral("@modal/CloseBtn")).ok);
    const QString fahrenheit = exportReport(program, editor, QStringLiteral("pdf"));
    ASSERT_FALSE(fahrenheit.isEmpty());
    const auto inFahrenheit = [](double c) { return c * 9.0 / 5.0 + 32.0; };
    expectRuleValues(fahrenheit, QStringLiteral("F"),
                     {inFahrenheit(values.disc), inFahrenheit(values.maximum), inFahrenheit(values.minimum)});
    closeThroughWindow(program, home, true);
}
