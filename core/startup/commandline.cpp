/*
 * Turns the argument list into a filled options record and a result code. An empty list and a bare
 * program name return early, and parse errors, version and help are answered before any option
 * value is copied. After that the source of the work is chosen in a fixed order: -F, --jsonFile,
 * -D, then plain arguments. The parser is only asked to parse, so nothing is printed and the
 * process does not exit; acting on the code is left to the caller. Options that are not given
 * leave their fields as the caller set them.
 */
#include "core/startup/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

int intValue(const QCommandLineParser& parser, const QString& name)
{
    return parser.value(name).toInt(); // text that is no number gives 0
}

} // namespace

int parseCommandLine(CommandLineOptions& options, const QStringList& arguments)
{
    options.toolFlag = 0;
    options.result = 0;
    options.text.clear();
    // Drops the program name, and gives an empty list when there are no arguments at all. These
    // raw arguments remain in paths on the early returns and with --jsonFile; the other sources
    // replace them.
    options.paths = arguments.mid(1);
    if (arguments.isEmpty()) {
        options.text = QStringLiteral("application arguments is empty!");
        options.result = -1;
        return 0;
    }
    if (arguments.size() == 1)
        return 0;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "In tool mode (-t) the program opens what the launching application named with --openFrom hands over:\n"
        "  --openFrom studio     the file (-F) or the pictures of the folder (-D)\n"
        "  --openFrom inspector  the work file (-F, or the batch file)"));
    // This option has no value name, so it is a plain switch: in "-t a.jpg" the picture stays a
    // positional argument.
    const QCommandLineOption tool({QStringLiteral("t"), QStringLiteral("Tool")}, QStringLiteral("Open the program in tool mode."));
    const QCommandLineOption file({QStringLiteral("F"), QStringLiteral("File")}, QStringLiteral("The file to Parse."),
                                  QStringLiteral("path"));
    const QCommandLineOption jsonFile(QStringLiteral("jsonFile"), QStringLiteral("The Batch file path."), QStringLiteral("path"));
    const QCommandLineOption directory(QStringLiteral("D"), QStringLiteral("Batch analysis of all materials in the directory."),
                                       QStringLiteral("directory"));
    // In the parser's default mode a single dash introduces one-letter options, so names of
    // several letters need two dashes: "--UT 1" is this option, while "-UT" is read as -U followed
    // by T.
    const QCommandLineOption tempUnit(QStringLiteral("UT"), QStringLiteral("TempuretureUnit."), QStringLiteral("TempuretureUnit"));
    const QCommandLineOption distUnit(QStringLiteral("UD"), QStringLiteral("DistanceUnit."), QStringLiteral("DistanceUnit"));
    const QCommandLineOption language(QStringLiteral("L"), QStringLiteral("Language."), QStringLiteral("Language"));
    const QCommandLineOption script(QStringLiteral("S"), QStringLiteral("Script."), QStringLiteral("script"));
    const QCommandLineOption openFrom(QStringLiteral("openFrom"), QStringLiteral("Launched application."),
                                      QStringLiteral("application"));
    const QCommandLineOption homePath(QStringLiteral("H"), QStringLiteral("HomePath."), QStringLiteral("HomePath"));
    const QCommandLineOption windowIndex(QStringLiteral("windowIndex"), QStringLiteral("windowIndex"),
                                         QStringLiteral("windowIndex"));
    for (const QCommandLineOption& option :
         {tool, file, jsonFile, directory, tempUnit, distUnit, language, script, openFrom, homePath, windowIndex})
        parser.addOption(option);
    // The built-in help and version options bring the short names -h and -v. Names are
    // case-sensitive, so -h does not clash with -H for the home path.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    // Fails on an unknown option and on an option whose value is missing.
    if (!parser.parse(arguments)) {
        options.text = parser.errorText();
        options.result = -1;
        return -1;
    }
    // Tested before help, so a command line with both gives 5. The text stays empty here, unlike
    // for help.
    if (parser.isSet(version)) {
        options.result = 5;
        return 5;
    }
    if (parser.isSet(help)) {
        options.result = 6;
        options.text = parser.helpText();
        return 6;
    }
    if (parser.isSet(tool))
        options.toolFlag = 1;
    if (parser.isSet(tempUnit))
        options.tempUnit = intValue(parser, tempUnit.names().first());
    if (parser.isSet(distUnit))
        options.distUnit = intValue(parser, distUnit.names().first());
    if (parser.isSet(language))
        options.language = intValue(parser, language.names().first());
    if (parser.isSet(script))
        options.script = intValue(parser, script.names().first());
    if (parser.isSet(windowIndex))
        options.windowIndex = intValue(parser, windowIndex.names().first());
    // The bytes are in the local 8-bit encoding, not UTF-8, so a comparison with non-ASCII text
    // has to use the same encoding.
    if (parser.isSet(openFrom))
        options.launchedFrom = parser.value(openFrom).toLocal8Bit().toStdString();
    if (parser.isSet(homePath))
        options.homePath = parser.value(homePath);

    // The first source found wins: with "-F a.jpg -D pictures" the folder is ignored. A repeated
    // option keeps all its values in paths and the last one in text, so "-F a -F b" gives the
    // paths a and b and the text b. isSet() guarantees at least one value for last().
    if (parser.isSet(file)) {
        options.paths = parser.values(file);
        options.text = options.paths.last();
        options.result = 1;
    } else if (parser.isSet(jsonFile)) {
        options.batchFile = parser.value(jsonFile);
        options.result = 4;
    } else if (parser.isSet(directory)) {
        options.paths = parser.values(directory);
        options.text = options.paths.last();
        options.result = 2;
    } else {
        // Plain arguments: the first of them names the file. Options and their values name
        // none ("-t --openFrom studio a.jpg" names a.jpg).
        options.paths = parser.positionalArguments();
        // value(0) gives an empty text for an empty list, where first() would not be allowed. "-t"
        // alone thus ends with result 3, no paths and no text.
        options.text = options.paths.value(0);
        options.result = 3;
    }
    return options.result;
}
