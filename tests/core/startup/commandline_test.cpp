/*
 * Feeds argument lists to parseCommandLine and checks both the number it returns and the record it
 * fills. The table covers one option combination per row, and the later tests look closer at the
 * help text, option values and a reused record. The numbers tell the kind of start: -1 for an
 * error, 0 for nothing after the program name, 1 for -F, 2 for -D, 3 for plain files or other
 * options alone, 4 for --jsonFile, 5 for version and 6 for help.
 */
#include "core/startup/commandline.h"
#include "tests/fixtures/core_qt_print.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Case
{
    const char* name;
    QStringList arguments;
    // Kept apart from result because the two differ for an empty list: the call returns 0 while
    // the record holds -1.
    int returned;
    int result;
    int tool;
    // Depends on the case: the error message, the last -F file, the directory or the first plain
    // file.
    QString text;
    // For an unknown option, --jsonFile and version this is every argument after the program name,
    // options included.
    QStringList paths;
};

} // namespace

TEST(ParseCommandLine, Table)
{
    const QString prog = QStringLiteral("prog");
    const Case cases[] = {
        {"empty", {}, 0, -1, 0, QStringLiteral("application arguments is empty!"), {}},
        {"program only", {prog}, 0, 0, 0, QString(), {}},
        {"plain files", {prog, "a.jpg", "b.jpg"}, 3, 3, 0, "a.jpg", {"a.jpg", "b.jpg"}},
        {"files", {prog, "-t", "-F", "a.jpg", "-F", "b.jpg"}, 1, 1, 1, "b.jpg", {"a.jpg", "b.jpg"}},
        // Both names of the file and tool options give the same record.
        {"long names", {prog, "--Tool", "--File", "a.jpg", "-F", "b.jpg"}, 1, 1, 1, "b.jpg", {"a.jpg", "b.jpg"}},
        {"short file name", {prog, "-F", "x.jpg"}, 1, 1, 0, "x.jpg", {"x.jpg"}},
        {"long file name", {prog, "--File", "x.jpg"}, 1, 1, 0, "x.jpg", {"x.jpg"}},
        {"unknown option", {prog, "--bogus", "x.jpg"}, -1, -1, 0, "Unknown option 'bogus'.", {"--bogus", "x.jpg"}},
        {"batch wins over directory", {prog, "-t", "--jsonFile", "j", "-D", "d"}, 4, 4, 1, QString(), {"-t", "--jsonFile", "j", "-D", "d"}},
        {"directory", {prog, "-D", "pics"}, 2, 2, 0, "pics", {"pics"}},
        {"version", {prog, "-t", "-v"}, 5, 5, 0, QString(), {"-t", "-v"}},
        // Plain arguments name files; options and their values do not.
        {"unit that is no number", {prog, "--UT", "abc"}, 3, 3, 0, QString(), {}},
        {"plain file after options", {prog, "-t", "--openFrom", "studio", "a.jpg"}, 3, 3, 1, "a.jpg", {"a.jpg"}},
    };
    for (const Case& c : cases) {
        // A new record for each row, so a value left by one row cannot satisfy the next.
        CommandLineOptions options;
        EXPECT_EQ(parseCommandLine(options, c.arguments), c.returned) << c.name;
        EXPECT_EQ(options.result, c.result) << c.name;
        EXPECT_EQ(options.toolFlag, c.tool) << c.name;
        EXPECT_EQ(options.text, c.text) << c.name;
        EXPECT_EQ(options.paths, c.paths) << c.name;
    }
}

TEST(ParseCommandLine, HelpReadsNoOtherOptionAndCarriesTheDescriptions)
{
    CommandLineOptions options;
    // Help ends the reading of options: -t is given too, yet the tool flag stays 0.
    EXPECT_EQ(parseCommandLine(options, {QStringLiteral("prog"), QStringLiteral("-h"), QStringLiteral("-t")}), 6);
    EXPECT_EQ(options.toolFlag, 0);
    EXPECT_EQ(options.helpText(), options.text);
    // The texts are matched exactly, case and spelling included, so a reworded description has to
    // change here as well.
    for (const char* text : {"Open the program in tool mode.", "The file to Parse.", "The Batch file path.",
                             "Batch analysis of all materials", "TempuretureUnit.", "DistanceUnit.",
                             "Language.", "Script.", "Launched application.", "HomePath.", "--windowIndex <windowIndex>",
                             "-F, --File <path>", "--jsonFile <path>", "-D <directory>", "-t, --Tool"})
        EXPECT_TRUE(options.text.contains(QLatin1String(text))) << text;
    // The options stand in the documented order, then help and version.
    const int tool = options.text.indexOf(QLatin1String("--Tool"));
    // indexOf gives -1 for a text that is not found. From here on that breaks the rising chain
    // below, and a missing --Tool is caught by the loop above.
    const int file = options.text.indexOf(QLatin1String("-F, --File <path>"));
    const int json = options.text.indexOf(QLatin1String("--jsonFile"));
    const int window = options.text.indexOf(QLatin1String("--windowIndex"));
    const int help = options.text.indexOf(QLatin1String("--help"));
    const int version = options.text.indexOf(QLatin1String("--version"));
    EXPECT_LT(tool, file);
    EXPECT_LT(file, json);
    EXPECT_LT(json, window);
    EXPECT_LT(window, help);
    EXPECT_LT(help, version);
}

TEST(ParseCommandLine, ValuesAndErrors)
{
    CommandLineOptions options;
    EXPECT_EQ(parseCommandLine(options, {QStringLiteral("prog"), QStringLiteral("--bogus")}), -1);
    EXPECT_EQ(options.result, -1);
    EXPECT_TRUE(options.text.contains(QLatin1String("bogus"))) << options.text.toStdString();

    CommandLineOptions missingValue;
    // An option that needs a value but ends the list is an error, like an unknown option.
    EXPECT_EQ(parseCommandLine(missingValue, {QStringLiteral("prog"), QStringLiteral("-F")}), -1);
    EXPECT_FALSE(missingValue.text.isEmpty());

    CommandLineOptions values;
    // The returned number is not looked at here; the same outcome is read from values.result
    // below.
    parseCommandLine(values, {"prog", "-t", "--UT", "2", "--UD", "1", "-L", "42", "-S", "5", "--openFrom", "Studio",
                              "-H", "/data/home", "--windowIndex", "3", "x.jpg"});
    EXPECT_EQ(values.toolFlag, 1);
    EXPECT_EQ(values.tempUnit, 2);
    EXPECT_EQ(values.distUnit, 1);
    EXPECT_EQ(values.language, 42);
    EXPECT_EQ(values.script, 5);
    EXPECT_EQ(values.launchedFrom, "Studio");
    EXPECT_EQ(values.homePath, QStringLiteral("/data/home"));
    EXPECT_EQ(values.windowIndex, 3);
    EXPECT_EQ(values.result, 3);
    // The first plain argument, not the first argument after the program name (an option).
    EXPECT_EQ(values.text, QStringLiteral("x.jpg"));
    EXPECT_EQ(values.paths, QStringList{QStringLiteral("x.jpg")});

    // A second parse starts from a cleared tool flag, result and text.
    EXPECT_EQ(parseCommandLine(values, {QStringLiteral("prog")}), 0);
    EXPECT_EQ(values.toolFlag, 0);
    EXPECT_TRUE(values.text.isEmpty());
}
