// A report page made by hand and kept as a template: in the report editor the user starts a
// blank template, adds a second blank page with the new-page button, puts a text unit with a
// typed text and a custom table with a typed value on it, saves that page as a template under
// a name of their own from the page list's menu and quits. After a restart on the
// same home the report's template chooser and the chooser of the new-page button's "Content
// page" list the template, and the page made from it shows the same text and the table with
// its value. What the user sees is checked: the texts of the page view and its items, the
// choosers' entries, the template's file on disk.
#include "tests/journeys/journey_colours.h"
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace journeys;

namespace {

const QString editor = QStringLiteral("EditorMainFrame/EXPORT_REPORT/ExportReportWidget");
const QString pageView = editor + QStringLiteral("/pWorkPreview");
const QString pageList = editor + QStringLiteral("/pEntryView");
const QString toolBar = editor + QStringLiteral("/m_pToolBarWidget/");
const QString newPageButton = editor + QStringLiteral("/pAddOnePageBtn");
// The tool bar's menus have no names of their own: the menu shown.
const QString anyMenu = QStringLiteral("~QMenu");
const QString typedText = QStringLiteral("Pump 7 bearing");
const QString typedValue = QStringLiteral("71.4");
const QString templateName = QStringLiteral("Pump bearing page");
const QString editTextClass = QStringLiteral("Tarvik::EditTextItem");
const QString tableTextClass = QStringLiteral("Tarvik::CustomTextItem");

// The items a graphics view shows in its viewport (class, text, rectangle).
QJsonArray shownItems(Program& program, const QString& view)
{
    return program.request({{"cmd", "graphics"}, {"path", view}}).body.value(QStringLiteral("items")).toArray();
}

QRect rectOf(const QJsonObject& item)
{
    return {item.value(QStringLiteral("x")).toInt(), item.value(QStringLiteral("y")).toInt(),
            item.value(QStringLiteral("width")).toInt(), item.value(QStringLiteral("height")).toInt()};
}

// The items of the class, top to bottom and left to right.
std::vector<QJsonObject> itemsOf(const QJsonArray& items, const QString& itemClass)
{
    std::vector<QJsonObject> found;
    for (const QJsonValue& value : items)
        if (value.toObject().value(QStringLiteral("class")).toString() == itemClass)
            found.push_back(value.toObject());
    std::sort(found.begin(), found.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QRect ra = rectOf(a), rb = rectOf(b);
        return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
    });
    return found;
}

// The classes and texts shown, for a failure message.
std::string describe(const QJsonArray& items)
{
    std::string out;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        out += "\n  " + item.value(QStringLiteral("class")).toString().toStdString();
        if (!item.value(QStringLiteral("text")).toString().isEmpty())
            out += " \"" + item.value(QStringLiteral("text")).toString().toStdString() + "\"";
    }
    return out;
}

// Waits until the view shows an item of the class (the first, top left, is given); false with
// the items shown instead in why.
bool waitForItem(Program& program, const QString& view, const QString& itemClass, QJsonObject* item, std::string* why)
{
    QJsonArray items;
    const QString missing = waitUntilRight([&] {
        items = shownItems(program, view);
        const std::vector<QJsonObject> found = itemsOf(items, itemClass);
        if (found.empty())
            return QStringLiteral("none");
        *item = found.front();
        return QString();
    });
    if (!missing.isEmpty())
        *why = describe(items);
    return missing.isEmpty();
}

// Edits a text in place as a user does: a click and a double click on it, the text typed and
// Return to end the editing.
void typeInto(Program& program, const QString& view, const QRect& where, const QString& text)
{
    const QPoint at = where.center();
    for (const char* kind : {"click", "double", "release"})
        ASSERT_TRUE(program.request({{"cmd", "mouse"}, {"path", view}, {"kind", kind}, {"x", at.x()}, {"y", at.y()}}).ok);
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", view}, {"text", text}, {"key", "Return"}}).ok);
}

// Waits until the page view shows the text; the texts shown last when it does not.
QString waitForSceneText(Program& program, const QString& text)
{
    QJsonArray texts;
    const QString wrong = waitUntilRight([&] {
        texts = program.request({{"cmd", "sceneTexts"}, {"path", pageView}}).body.value(QStringLiteral("texts")).toArray();
        return texts.contains(text) ? QString() : QStringLiteral("missing");
    });
    return wrong.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
}

// Starts the program on the inspection's work with the home's picture and opens the report tab.
void startOnReportTab(Program& program, const Home& home)
{
    ASSERT_TRUE(startOnInspectorWork(program, home, home.root + QStringLiteral("/pictures/IR_0001.jpg")))
        << program.why().toStdString();
    const QString tab = QStringLiteral("EditorMainFrame/pModuleTabBar/=Report");
    ASSERT_TRUE(program.waitFor(tab).ok) << "the window shows no \"Report\" tab";
    ASSERT_TRUE(program.click(tab).ok);
    const Reply shown = program.waitFor(toolBar + QStringLiteral("?New"));
    ASSERT_TRUE(shown.ok) << "the report tab did not open (no \"New\" button in its tool bar): " << shown.error.toStdString();
}

// Chooses an entry of a menu once it shows; answered once the menu has closed.
void chooseEntry(Program& program, const QString& menu, const QString& entry)
{
    const Reply open = program.waitFor(menu, QStringLiteral("visible"), {{"equals", "true"}}, 30000);
    ASSERT_TRUE(open.ok) << "the menu " << menu.toStdString() << " did not open: " << open.error.toStdString();
    const Reply chosen = program.request({{"cmd", "click"}, {"path", menu}, {"action", entry}});
    ASSERT_TRUE(chosen.ok) << "the menu " << menu.toStdString() << " has no entry \"" << entry.toStdString()
                           << "\": " << chosen.error.toStdString();
    ASSERT_TRUE(program.waitFor(menu, QStringLiteral("visible"), {{"equals", "false"}}, 30000).ok)
        << "the menu " << menu.toStdString() << " stays open after \"" << entry.toStdString() << "\"";
}

// Opens a menu with a click on its button (the tool bar's "New", the new-page button) and
// chooses an entry. An entry that does its work at once is answered once the button is up
// again (the click that opened the menu has ended, so the next click is not taken in by it);
// one that opens a dialog holds the button down until the dialog closes.
void chooseFromMenu(Program& program, const QString& button, const QString& menu, const QString& entry,
                    bool opensDialog = false)
{
    ASSERT_TRUE(program.click(button).ok) << "no button " << button.toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseEntry(program, menu, entry));
    if (!opensDialog)
        ASSERT_TRUE(program.waitFor(button, QStringLiteral("down"), {{"equals", "false"}}, 30000).ok)
            << button.toStdString() << " stays pressed after its menu closed";
}

// The template's file below the home ("<name>.art" in a template folder); empty when none.
QString templateFile(const Home& home)
{
    QDirIterator files(home.root, {templateName + QStringLiteral(".art")}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// Chooses the saved template in a chooser's list (scrolled to it and grabbed as step); fails
// with the entries the list shows instead when it does not list it.
void chooseSaved(Program& program, const QString& list, const QString& step, const std::string& chooser)
{
    QStringList offered;
    const int row = listedRow(program, list, templateName, &offered);
    if (row >= 0)
        ASSERT_TRUE(program.request({{"cmd", "click"}, {"path", list}, {"row", row}, {"column", 0}}).ok);
    program.shot(step, QStringLiteral("@modal"));
    ASSERT_GE(row, 0) << chooser << " does not list the saved template \"" << templateName.toStdString()
                      << "\"; it lists \"" << offered.join(QStringLiteral("\", \"")).toStdString()
                      << "\" (look at the template folder: is the file there, and is it read at start-up?)";
}

// Ends the program through the channel's quit, as its event loop ends normally.
void quit(Program& program)
{
    ASSERT_TRUE(program.request({{"cmd", "quit"}}).ok);
    EXPECT_EQ(program.waitForExit(), 0) << "the program did not end cleanly when asked to quit; its output:\n"
                                        << program.outputExcerpt();
}

// The tool bar's "New" menu, "New blank template": the editor shows its page list with one
// blank content page.
void newBlankTemplate(Program& program)
{
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(program, toolBar + QStringLiteral("?New"), anyMenu, QStringLiteral("New blank template")));
    const Reply added = program.waitFor(editor + QStringLiteral("/pPageTotalNumLabel"), QStringLiteral("shownText"),
                                        {{"equals", "Pages: 1"}}, 30000);
    ASSERT_TRUE(added.ok) << "\"New blank template\" did not make a report of one blank page: " << added.error.toStdString();
}

// The first start: a blank page with a typed text unit and a custom table with a typed value,
// saved as a template.
void makeTemplate(const Home& home)
{
    Program program(home, QStringLiteral("ReportEdit"));
    ASSERT_NO_FATAL_FAILURE(startOnReportTab(program, home));
    ASSERT_NO_FATAL_FAILURE(newBlankTemplate(program));
    // A second blank page from the page list's new-page button: the cells go on it.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(program, newPageButton, QStringLiteral("pAddOnePageMenu"), QStringLiteral("Blank page")));
    const Reply added = program.waitFor(editor + QStringLiteral("/pPageTotalNumLabel"), QStringLiteral("shownText"),
                                        {{"equals", "Pages: 2"}}, 30000);
    ASSERT_TRUE(added.ok) << "the new-page button's \"Blank page\" added no page: " << added.error.toStdString();
    ASSERT_TRUE(program.click(toolBar + QStringLiteral("?Text unit")).ok) << "the tool bar has no \"Text unit\" button";
    QJsonObject text;
    std::string shown;
    ASSERT_TRUE(waitForItem(program, pageView, editTextClass, &text, &shown))
        << "the \"Text unit\" button put no text unit on the page; the page view shows:" << shown;
    ASSERT_NO_FATAL_FAILURE(typeInto(program, pageView, rectOf(text), typedText));
    const QString textShown = waitForSceneText(program, typedText);
    ASSERT_TRUE(textShown.isEmpty()) << "the text typed into the text unit (\"" << typedText.toStdString()
                                     << "\") is not shown on the page; its texts: " << textShown.toStdString();

    ASSERT_TRUE(program.click(toolBar + QStringLiteral("?Custom table")).ok) << "the tool bar has no \"Custom table\" button";
    QJsonObject table;
    ASSERT_TRUE(waitForItem(program, pageView, tableTextClass, &table, &shown))
        << "the \"Custom table\" button put no table on the page; the page view shows:" << shown;
    // The table's title row first, then its cells: the value goes into the first cell below the title.
    const std::vector<QJsonObject> cells = itemsOf(shownItems(program, pageView), tableTextClass);
    ASSERT_GE(cells.size(), 2u) << "the custom table shows no cell below its title";
    // A first click selects the table, the double click then edits the cell.
    const QPoint cell = rectOf(cells[1]).center();
    ASSERT_TRUE(program.request({{"cmd", "mouse"}, {"path", pageView}, {"kind", "click"}, {"x", cell.x()}, {"y", cell.y()}}).ok);
    ASSERT_NO_FATAL_FAILURE(typeInto(program, pageView, rectOf(cells[1]), typedValue));
    const QString valueShown = waitForSceneText(program, typedValue);
    ASSERT_TRUE(valueShown.isEmpty()) << "the value typed into the custom table's cell (\"" << typedValue.toStdString()
                                      << "\") is not shown on the page; its texts: " << valueShown.toStdString();
    program.shot(QStringLiteral("01-page"));

    // The page's own menu in the page list (the second page's entry, below the first):
    // "Save as template", a name typed, saved.
    const std::vector<QJsonObject> entries = itemsOf(shownItems(program, pageList), QStringLiteral("Tarvik::ContentPageEntryItem"));
    ASSERT_EQ(entries.size(), 2u) << "the page list does not show the two pages; it shows:"
                                  << describe(shownItems(program, pageList));
    const QPoint onEntry = rectOf(entries[1]).center();
    ASSERT_TRUE(program.request({{"cmd", "mouse"}, {"path", pageList}, {"kind", "context"}, {"x", onEntry.x()},
                                 {"y", onEntry.y()}})
                    .ok);
    ASSERT_NO_FATAL_FAILURE(chooseEntry(program, QStringLiteral("pPageContextMenu"), QStringLiteral("pSaveTemplateItem")));
    const QString name = QStringLiteral("@modal/templateNameEdt");
    const Reply dialog = program.waitFor(name);
    ASSERT_TRUE(dialog.ok) << "\"Save as template\" opened no dialog with a name field: " << dialog.error.toStdString();
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", name}, {"text", templateName}}).ok);
    ASSERT_TRUE(program.waitFor(name, QStringLiteral("shownText"), {{"equals", templateName}}).ok)
        << "the name field does not take the name \"" << templateName.toStdString() << "\"";
    program.shot(QStringLiteral("02-save-as-template"), QStringLiteral("@modal"));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply saved = program.waitForNote(QStringLiteral("The template was saved."));
    ASSERT_TRUE(saved.ok) << "saving the template did not say \"The template was saved.\": " << saved.error.toStdString();
    const QString file = templateFile(home);
    EXPECT_FALSE(file.isEmpty()) << "no template file \"" << templateName.toStdString() << ".art\" below the home "
                                 << home.root.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 0) << "the template file " << file.toStdString() << " is empty";
    program.shot(QStringLiteral("03-saved"));

    quit(program);
}

} // namespace

// The processor time the process has taken so far, in seconds (user and system, from
// /proc); negative when it cannot be read.
double processorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: utime and stime are the 12th and
    // 13th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Waits until the program takes less than a fifth of a core over a second; the share of the
// last second when it never does.
double waitUntilIdle(qint64 pid, int deadlineMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    double share = 1;
    while (clock.elapsed() < deadlineMs) {
        const double before = processorSeconds(pid);
        QElapsedTimer window;
        window.start();
        QThread::msleep(1000);
        const double after = processorSeconds(pid);
        if (before < 0 || after < 0)
            return 1;
        share = (after - before) / (double(window.elapsed()) / 1000);
        if (share < 0.2)
            return share;
    }
    return share;
}

// Two custom tables side by side on a blank template: the custom table button pressed twice.
// The page shows both, and the program comes to rest (before, the line of two tables laid
// itself out again without end, the GUI thread busy for as long as the page was shown).
TEST(Journey, TwoCustomTablesComeToRest)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("twotables"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    Program program(home, QStringLiteral("TwoTables"));
    ASSERT_NO_FATAL_FAILURE(startOnReportTab(program, home));
    ASSERT_NO_FATAL_FAILURE(newBlankTemplate(program));
    const QString button = toolBar + QStringLiteral("?Custom table");
    std::string shown;
    for (int pressed = 1; pressed <= 2; ++pressed) {
        ASSERT_TRUE(program.click(button).ok) << "the tool bar has no \"Custom table\" button";
        // Each table shows its title row and a row of two cells.
        const QString missing = waitUntilRight([&] {
            const QJsonArray items = shownItems(program, pageView);
            shown = describe(items);
            return int(itemsOf(items, tableTextClass).size()) >= 3 * pressed ? QString() : QStringLiteral("missing");
        });
        ASSERT_TRUE(missing.isEmpty()) << "the \"Custom table\" button pressed " << pressed
                                       << " times does not show that many tables; the page view shows:" << shown;
    }
    program.shot(QStringLiteral("01-two-tables"));
    const double share = waitUntilIdle(program.pid());
    EXPECT_LT(share, 0.2) << "the program keeps " << int(share * 100)
                          << " % of a core busy with two custom tables on the page";
    ASSERT_NO_FATAL_FAILURE(quit(program));
}

TEST(Journey, ReportPageAsTemplate)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("reportedit"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    ASSERT_NO_FATAL_FAILURE(makeTemplate(home));

    // The second start on the same home: "Generate a report from templates" opens the
    // template chooser, whose content templates list the saved one.
    Program program(home, QStringLiteral("ReportEdit"));
    ASSERT_NO_FATAL_FAILURE(startOnReportTab(program, home));
    ASSERT_NO_FATAL_FAILURE(
        chooseFromMenu(program, toolBar + QStringLiteral("?New"), anyMenu, QStringLiteral("Generate a report from templates"), true));
    const QString tiles = QStringLiteral("@modal/contentSingleListview");
    const Reply chooser = program.waitFor(tiles, QStringLiteral("visible"), {{"equals", "true"}}, 30000);
    ASSERT_TRUE(chooser.ok) << "\"Generate a report from templates\" opened no template chooser: " << chooser.error.toStdString()
                            << treeOf(program, QStringLiteral("@modal"));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/changeSingleContentBtn")).ok);
    const QString list = QStringLiteral("@modal/listviewOne/contentListview");
    ASSERT_TRUE(program.waitFor(list).ok) << "the chooser's \"Modify\" offers no content templates";
    ASSERT_NO_FATAL_FAILURE(
        chooseSaved(program, list, QStringLiteral("04-chooser"), "after the restart the report's template chooser"));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/frame_4/confirmBtn")).ok);
    const Reply chosen = program.waitFor(tiles, QStringLiteral("visible"), {{"equals", "true"}}, 30000);
    ASSERT_TRUE(chosen.ok) << chosen.error.toStdString();
    EXPECT_EQ(program.cell(tiles, 0, 0).value(), templateName) << "the chosen template is not the one for the content pages";
    ASSERT_TRUE(program.click(QStringLiteral("@modal/confirmBtn")).ok);

    // The report's page list is open: its new-page button's "Content page" makes a page of the
    // template, chosen once more in the page's own chooser.
    const QString pages = editor + QStringLiteral("/pPageTotalNumLabel");
    const Reply listed = program.waitFor(newPageButton, QString(), {}, 30000);
    ASSERT_TRUE(listed.ok) << "the report made from the template shows no page list: " << listed.error.toStdString();
    const QString before = program.text(pages).value();
    program.shot(QStringLiteral("05-report"));
    ASSERT_NO_FATAL_FAILURE(
        chooseFromMenu(program, newPageButton, QStringLiteral("pAddOnePageMenu"), QStringLiteral("pAddPageWithTemplateAdction"), true));
    const QString pageChooser = QStringLiteral("@modal/templateView");
    const Reply asked = program.waitFor(pageChooser);
    ASSERT_TRUE(asked.ok) << "\"Content page\" opened no template chooser: " << asked.error.toStdString();
    ASSERT_NO_FATAL_FAILURE(
        chooseSaved(program, pageChooser, QStringLiteral("06-page-chooser"), "the chooser of \"Content page\""));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    const Reply made = program.waitFor(pages, QStringLiteral("shownText"), {{"differs", before}}, 30000);
    ASSERT_TRUE(made.ok) << "choosing the template \"" << templateName.toStdString() << "\" made no page (the page count stays \""
                         << before.toStdString() << "\")";

    // The page made from the template: the typed text, and the table with the typed value.
    const QString textShown = waitForSceneText(program, typedText);
    EXPECT_TRUE(textShown.isEmpty()) << "the page made from the template \"" << templateName.toStdString()
                                     << "\" does not show the text unit's text \"" << typedText.toStdString()
                                     << "\" (look at the template's writing and reading of text units); its texts: "
                                     << textShown.toStdString();
    const QString valueShown = waitForSceneText(program, typedValue);
    EXPECT_TRUE(valueShown.isEmpty()) << "the page made from the template \"" << templateName.toStdString()
                                      << "\" does not show the custom table's value \"" << typedValue.toStdString()
                                      << "\" (look at the template's writing and reading of custom tables); its texts: "
                                      << valueShown.toStdString();
    EXPECT_GE(itemsOf(shownItems(program, pageView), tableTextClass).size(), 2u)
        << "the page made from the template shows no custom table with its title and a cell; it shows:"
        << describe(shownItems(program, pageView));
    program.shot(QStringLiteral("07-page-from-template"));
    quit(program);
}

namespace {

const QString rememberedTemplate = QStringLiteral("Temperature difference");
const QString headerText = QStringLiteral("ACME Inspections");
const QString tiles = QStringLiteral("@modal/contentSingleListview");

// The report tool bar's "New", "Generate a report from templates": the template chooser.
void openTemplateChooser(Program& program)
{
    ASSERT_NO_FATAL_FAILURE(
        chooseFromMenu(program, toolBar + QStringLiteral("?New"), anyMenu, QStringLiteral("Generate a report from templates"), true));
    const Reply chooser = program.waitFor(tiles, QStringLiteral("visible"), {{"equals", "true"}}, 30000);
    ASSERT_TRUE(chooser.ok) << "\"Generate a report from templates\" opened no template chooser: " << chooser.error.toStdString()
                            << treeOf(program, QStringLiteral("@modal"));
}

// Waits until the dialog that holds the widget of path has closed.
void waitUntilClosed(Program& program, const QString& path, const char* dialog)
{
    const QString open = waitUntilRight([&] {
        return program.get(path, QStringLiteral("visible")).value() == QLatin1String("true") ? QStringLiteral("open")
                                                                                             : QString();
    });
    ASSERT_TRUE(open.isEmpty()) << dialog << " did not close";
}

// The report tool bar's "Header": the document header dialog.
void openHeaderDialog(Program& program)
{
    ASSERT_TRUE(program.request({{"cmd", "trigger"}, {"path", editor}, {"action", "Header"}}).ok)
        << "the report editor has no \"Header\" action";
    const Reply dialog = program.waitFor(QStringLiteral("@modal/leftHeaderWidget"), QStringLiteral("visible"),
                                         {{"equals", "true"}}, 30000);
    ASSERT_TRUE(dialog.ok) << "\"Header\" opened no header dialog: " << dialog.error.toStdString();
}

} // namespace

// What the user chose for reports is there at the next start: the content template picked in
// the template chooser, and the header's text.
TEST(Journey, ReportChoicesSurviveARestart)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("reportchoices"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    const QString leftText = QStringLiteral("@modal/leftHeaderWidget/pTextEdit");
    {
        Program program(home, QStringLiteral("ReportChoices"));
        ASSERT_NO_FATAL_FAILURE(startOnReportTab(program, home));
        // The header: the left part shows a typed text.
        ASSERT_NO_FATAL_FAILURE(openHeaderDialog(program));
        if (program.get(QStringLiteral("@modal/leftHeaderWidget/headerCheckBox"), QStringLiteral("checked")).value() != "true")
            ASSERT_TRUE(program.click(QStringLiteral("@modal/leftHeaderWidget/headerCheckBox")).ok);
        ASSERT_TRUE(program.click(QStringLiteral("@modal/leftHeaderWidget/textRadioBtn")).ok);
        ASSERT_TRUE(program.waitFor(leftText, QStringLiteral("visible"), {{"equals", "true"}}, 30000).ok)
            << "the header's left part offers no text field";
        ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", leftText}, {"text", headerText}}).ok);
        ASSERT_TRUE(program.waitFor(leftText, QStringLiteral("shownText"), {{"equals", headerText}}).ok)
            << "the header's text field does not take \"" << headerText.toStdString() << "\"";
        program.shot(QStringLiteral("01-header"), QStringLiteral("@modal"));
        ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
        ASSERT_NO_FATAL_FAILURE(waitUntilClosed(program, QStringLiteral("@modal/leftHeaderWidget"), "the header dialog"));
        // The template: the built-in "Temperature difference" for the content page.
        ASSERT_NO_FATAL_FAILURE(openTemplateChooser(program));
        ASSERT_TRUE(program.click(QStringLiteral("@modal/changeSingleContentBtn")).ok);
        const QString list = QStringLiteral("@modal/listviewOne/contentListview");
        ASSERT_TRUE(program.waitFor(list).ok) << "the chooser's \"Modify\" offers no content templates";
        QStringList offered;
        const int row = listedRow(program, list, rememberedTemplate, &offered);
        ASSERT_GE(row, 0) << "no built-in template \"" << rememberedTemplate.toStdString() << "\" among \""
                          << offered.join(QStringLiteral("\", \"")).toStdString() << "\"";
        ASSERT_TRUE(program.request({{"cmd", "click"}, {"path", list}, {"row", row}, {"column", 0}}).ok);
        ASSERT_TRUE(program.click(QStringLiteral("@modal/frame_4/confirmBtn")).ok);
        ASSERT_TRUE(program.waitFor(tiles, QStringLiteral("visible"), {{"equals", "true"}}, 30000).ok);
        EXPECT_EQ(program.cell(tiles, 0, 0).value(), rememberedTemplate);
        program.shot(QStringLiteral("02-template"), QStringLiteral("@modal"));
        ASSERT_TRUE(program.click(QStringLiteral("@modal/confirmBtn")).ok);
        ASSERT_NO_FATAL_FAILURE(waitUntilClosed(program, tiles, "the template chooser"));
        quit(program);
    }

    // The next start on the same home.
    Program program(home, QStringLiteral("ReportChoices"));
    ASSERT_NO_FATAL_FAILURE(startOnReportTab(program, home));
    // The templates are read from their files after the start, on a worker: the chooser's
    // tile shows the remembered one once it has been read.
    ASSERT_NO_FATAL_FAILURE(openTemplateChooser(program));
    QString offered;
    const QString notOffered = waitUntilRight([&] {
        offered = program.cell(tiles, 0, 0).value();
        return offered == rememberedTemplate ? QString() : offered;
    });
    program.shot(QStringLiteral("03-chooser-after-restart"), QStringLiteral("@modal"));
    ASSERT_TRUE(notOffered.isEmpty()) << "after the restart the template chooser does not offer the template chosen before, \""
                                      << rememberedTemplate.toStdString() << "\", but \"" << offered.toStdString() << "\"";
    ASSERT_TRUE(program.click(QStringLiteral("@modal/cancelBtn")).ok);
    ASSERT_NO_FATAL_FAILURE(waitUntilClosed(program, tiles, "the template chooser"));
    ASSERT_NO_FATAL_FAILURE(openHeaderDialog(program));
    const Reply shown = program.waitFor(leftText, QStringLiteral("shownText"), {{"equals", headerText}}, 30000);
    program.shot(QStringLiteral("04-header-after-restart"), QStringLiteral("@modal"));
    EXPECT_TRUE(shown.ok) << "after the restart the header's text is not \"" << headerText.toStdString()
                          << "\": " << shown.error.toStdString();
    EXPECT_EQ(program.get(QStringLiteral("@modal/leftHeaderWidget/headerCheckBox"), QStringLiteral("checked")).value(),
              QStringLiteral("true"));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);
    quit(program);
}
