// The gallery's checks and the translation check, run as the programs they are on windows
// and sources made for the test.
#include "tests/fixtures/core_qt_app.h"
#include "tests/screens/translations_keys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The result of one child process. The exit code stays -1 when the program did not start, ran too
// long or crashed, so such a run cannot be mistaken for the codes 0 and 1 the tests expect.
struct ProgramRun
{
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and collects its output. The call blocks, so files the program writes
// can be read as soon as it returns.
ProgramRun runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The translation check prints its findings to stderr; merged channels bring them into the one
    // readAll below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The child keeps the whole environment of the test and only its Qt platform is replaced, so
    // that its windows need no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProgramRun run;
    // The wait fails after five minutes (300000 ms) and also when the program could not be
    // started. The run then goes back with -1 and an empty output.
    if (!process.waitForFinished(300000))
        return run;
    // The exit code has a meaning only after a normal exit, so a crash is turned into -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// True only if every byte was written. The sizes compared are those of the UTF-8 bytes, not of the
// characters. Opening with WriteOnly drops the old content, which the tests rely on when they
// rewrite a file for the next case, and the file is closed on return, before a child process reads
// it.
bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Wraps finished context elements into a whole .ts document. A %1 inside the messages survives,
// because arg() does not look for place markers in the text it has just inserted.
QString ts(const QString& messages)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
                          "language=\"en_US\">\n%1</TS>\n")
        .arg(messages);
}

// Builds one context element from a flat list that alternates key and English text: four strings
// give two messages. The strings go in without XML escaping, so they must hold no < or &
// characters.
QString context(const QString& name, const QStringList& sourceAndText)
{
    QString body = QStringLiteral("<context>\n    <name>%1</name>\n").arg(name);
    // The bound i + 1 leaves out a last key that has no text after it. The two strings go to a
    // single arg() call, so a %2 within a key is not taken for the place of the translation.
    for (int i = 0; i + 1 < sourceAndText.size(); i += 2)
        body += QStringLiteral("    <message>\n        <source>%1</source>\n        <translation>%2</translation>\n"
                               "    </message>\n")
                    .arg(sourceAndText[i], sourceAndText[i + 1]);
    return body + QStringLiteral("</context>\n");
}

// Each test gets a new fixture and with it an empty folder of its own, which is removed when the
// test ends. The application object is declared first, so it exists before the folder and outlives
// it.
class ScreensChecks : public ::testing::Test
{
protected:
    CoreFixtures::ScopedQtApp<QCoreApplication> app;
    QTemporaryDir dir;
};

} // namespace

// Runs the gallery's self test twice with different English texts: first with two keys missing and
// a label text that is too long, then with all three keys filled and a short text. Both output
// folders are kept for the checks of pictures and reports at the end.
TEST_F(ScreensChecks, RawKeyFailsUntilItHasAnEnglishTextAndClippedLabelsAreReported)
{
    ASSERT_TRUE(dir.isValid());
    // The context is the program's, two of its keys lack their English text: one shown, one
    // shown only while the window was built.
    const QString partTs = dir.filePath(QStringLiteral("part.ts"));
    // The thirty characters given to NarrowText_c5T8 are there to overflow its label. That key has
    // a text, so it must be reported as clipped and not as a raw key.
    ASSERT_TRUE(writeFile(partTs, ts(context(QStringLiteral("SelfTest"),
                                             {QStringLiteral("Other_z9z9"), QStringLiteral("Other"),
                                              QStringLiteral("NarrowText_c5T8"),
                                              QStringLiteral("Thirty characters of label txt")}))));
    const QString out = dir.filePath(QStringLiteral("untranslated"));
    const ProgramRun failing = runProgram(QStringLiteral(CALIDREX_SCREENS),
                                   {out, QStringLiteral("--selftest"), QStringLiteral("--ts"), partTs});
    // The exact code 1 is expected, not just a failure: a crash or a timeout would give -1.
    EXPECT_EQ(failing.exitCode, 1) << failing.output.toStdString();
    // The key is visible on a label, so the message names the window and the label that show it.
    EXPECT_TRUE(failing.output.contains(QStringLiteral("SelfTest-untranslated: raw key: SelfTestWindow/KeyLabel: "
                                                       "label shows the key \"NotTranslated_x7Q2\"")))
        << failing.output.toStdString();
    // No widget is named here: this key is known only from its failed lookup, so the message gives
    // context and key instead.
    EXPECT_TRUE(failing.output.contains(QStringLiteral("SelfTest-transient: raw key: looked up without English "
                                                       "text: SelfTest / TransientTip_k3Y9")))
        << failing.output.toStdString();
    EXPECT_TRUE(failing.output.contains(
        QStringLiteral("SelfTest-clipped: clipped text: SelfTestWindow/NarrowLabel: \"Thirty characters of label txt\"")))
        << failing.output.toStdString();

    const QString englishTs = dir.filePath(QStringLiteral("english.ts"));
    ASSERT_TRUE(writeFile(englishTs, ts(context(QStringLiteral("SelfTest"),
                                                {QStringLiteral("NotTranslated_x7Q2"), QStringLiteral("Ready"),
                                                 QStringLiteral("TransientTip_k3Y9"), QStringLiteral("Gone"),
                                                 QStringLiteral("NarrowText_c5T8"), QStringLiteral("Fits")}))));
    // A second folder keeps the report of the failing run from being overwritten; it is read
    // further down.
    const QString passOut = dir.filePath(QStringLiteral("translated"));
    const ProgramRun passing = runProgram(QStringLiteral(CALIDREX_SCREENS),
                                   {passOut, QStringLiteral("--selftest"), QStringLiteral("--ts"), englishTs});
    EXPECT_EQ(passing.exitCode, 0) << passing.output.toStdString();

    // One picture per state at the window's size, the page and the report with the clipped label.
    const QImage picture(QDir(passOut).filePath(QStringLiteral("SelfTest-clipped.png")));
    // A picture that is missing or unreadable loads as a null image of size 0 x 0, so comparing
    // the size also proves that the file was written.
    EXPECT_EQ(picture.size(), QSize(120, 40));
    EXPECT_EQ(QImage(QDir(passOut).filePath(QStringLiteral("SelfTest-untranslated.png"))).size(), QSize(240, 60));
    EXPECT_FALSE(QImage(QDir(passOut).filePath(QStringLiteral("SelfTest-fixtures.png"))).isNull());
    QFile index(QDir(passOut).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"SelfTest-clipped.png\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    // This report comes from the first, failing run in out, while the page and the pictures above
    // come from passOut.
    QFile report(QDir(out).filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("SelfTest-clipped: FAIL clipped text: SelfTestWindow/NarrowLabel:")))
        << text.toStdString();
    QFile passReport(QDir(passOut).filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(passReport.open(QIODevice::ReadOnly));
    // Comparing the whole text proves that no other line stands in the report of the passing run.
    EXPECT_EQ(QString::fromUtf8(passReport.readAll()), QStringLiteral("No warnings.\n"));
}

// The gallery draws the English texts of the .ts file: a counted text in the form of its count,
// as the program's compiled translation gives it.
TEST_F(ScreensChecks, CountedTextsAreDrawnInTheFormOfTheirCount)
{
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("counted.ts"));
    // The XML is written out here because context() makes only plain translations, without the
    // forms of a counted text.
    ASSERT_TRUE(writeFile(path, ts(QStringLiteral(
        "<context>\n    <name>Page</name>\n"
        "    <message numerus=\"yes\">\n        <source>Tags%1Msg</source>\n        <translation>\n"
        "            <numerusform>The tag of %1 was not saved.</numerusform>\n"
        "            <numerusform>The tags of %1 were not saved.</numerusform>\n"
        "        </translation>\n    </message>\n"
        "    <message>\n        <source>PlainMsg</source>\n        <translation>Saved.</translation>\n    </message>\n"
        "</context>\n"))));
    // No program is started here: the file goes through readTs, englishTexts and TsTranslator
    // within the test itself.
    std::vector<Screens::TsMessage> messages;
    QString error;
    ASSERT_TRUE(Screens::readTs(path, messages, &error)) << error.toStdString();
    const Screens::TsTranslator translator(Screens::englishTexts(messages));
    // The count -1 stands for a lookup without a count and takes the first form, as 1 does; 0 and
    // 5 take the second. The %1 stays in the answer, since the translator only picks the form.
    for (const auto& [count, expected] : std::vector<std::pair<int, QString>>{
             {1, QStringLiteral("The tag of %1 was not saved.")},
             {-1, QStringLiteral("The tag of %1 was not saved.")},
             {0, QStringLiteral("The tags of %1 were not saved.")},
             {5, QStringLiteral("The tags of %1 were not saved.")}})
        EXPECT_EQ(translator.translate("Page", "Tags%1Msg", nullptr, count), expected) << count;
    // A text with a single form is given for any count, here 5.
    EXPECT_EQ(translator.translate("Page", "PlainMsg", nullptr, 5), QStringLiteral("Saved."));
}

// Runs the translation check on a small source tree. The first loop varies the contexts that the
// .ts file lists, the second varies the code and the keys of the context Ctx.
TEST_F(ScreensChecks, TranslationCheckFindsMissingAndUnusedKeys)
{
    ASSERT_TRUE(dir.isValid());
    // The folder must be named src: page.cpp includes "src/page.h", and this is found only from
    // the folder's parent, which collectSourceKeys passes to lupdate as an include root.
    const QString sources = dir.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString code = QStringLiteral("#include <QCoreApplication>\nQString a() { return "
                                        "QCoreApplication::translate(\"Ctx\", \"KeyOne_ab12\"); }\n");
    // A class in a namespace, declared in a header included by its path from the source root:
    // its tr() looks keys up under the qualified name.
    ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("page.h")),
                          QStringLiteral("#include <QObject>\nnamespace Ns {\nclass Page : public QObject\n{\n"
                                         "    Q_OBJECT\npublic:\n    QString note();\n};\n}\n")));
    const QString pageCode = QStringLiteral("#include \"src/page.h\"\nnamespace Ns {\nQString Page::note() { return "
                                            "tr(\"PageNote_gh78\"); }\n}\n");
    // A text helper of one key in a fixed context, which lupdate does not see.
    const QString helperCode = QStringLiteral("static QString uiText(const char* key)\n{\n    return "
                                              "QCoreApplication::translate(\"Helper\", key);\n}\n"
                                              "QString c() { return uiText(\"HelperKey_ij90\"); }\n");
    ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("a.cpp")), code));
    const QString tsFile = dir.filePath(QStringLiteral("en.ts"));
    // Each call reads the sources and the .ts file anew, so a case has to write both before it
    // calls this.
    const auto check = [&] {
        return runProgram(QStringLiteral(CALIDREX_TRANSLATIONS_CHECK),
                          {QStringLiteral("--ts"), tsFile, QStringLiteral("--lupdate"), QStringLiteral(CALIDREX_LUPDATE),
                           sources});
    };
    struct Case
    {
        const char* name;
        QString extraCode;
        QStringList texts;
        int exitCode;
        QString message;
    };
    // KeyTwo_cd34 is in the code but not in the .ts file, so it is missing; Gone_ef56 is in the
    // .ts file but in no source, so it is unused. Either one alone makes the exit code 1.
    const std::vector<Case> cases = {
        {"complete", QString(), {QStringLiteral("KeyOne_ab12"), QStringLiteral("One")}, 0, QString()},
        {"key without English text",
         QStringLiteral("QString b() { return QCoreApplication::translate(\"Ctx\", \"KeyTwo_cd34\"); }\n"),
         {QStringLiteral("KeyOne_ab12"), QStringLiteral("One")},
         1,
         QStringLiteral("no English text: Ctx / KeyTwo_cd34")},
        {"key no source uses",
         QString(),
         {QStringLiteral("KeyOne_ab12"), QStringLiteral("One"), QStringLiteral("Gone_ef56"), QStringLiteral("Gone")},
         1,
         QStringLiteral("no source uses: Ctx / Gone_ef56")},
    };
    const QStringList pageTexts = {QStringLiteral("PageNote_gh78"), QStringLiteral("Note")};
    const QStringList helperTexts = {QStringLiteral("HelperKey_ij90"), QStringLiteral("Helper")};
    // The contexts the keys are looked up in at run time.
    struct PlacedCase
    {
        const char* name;
        QString pageContext;
        QString helperContext;
        int exitCode;
        QString message;
    };
    // In the second case lupdate finds Ns::Page / PageNote_gh78 while the .ts file lists Page /
    // PageNote_gh78, so the key counts as missing. The third case does the same with the helper's
    // context.
    const std::vector<PlacedCase> placed = {
        {"class and helper contexts", QStringLiteral("Ns::Page"), QStringLiteral("Helper"), 0, QString()},
        {"class key under the bare class name", QStringLiteral("Page"), QStringLiteral("Helper"), 1,
         QStringLiteral("no English text: Ns::Page / PageNote_gh78")},
        {"helper key in another context", QStringLiteral("Ns::Page"), QStringLiteral("Ctx"), 1,
         QStringLiteral("no English text: Helper / HelperKey_ij90")},
    };
    // These two files are written once and stay in place for both loops; only a.cpp and the .ts
    // file change.
    ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("page.cpp")), pageCode));
    ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("c.cpp")), helperCode));
    for (const PlacedCase& c : placed) {
        ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("a.cpp")), code)) << c.name;
        QString contexts = context(QStringLiteral("Ctx"), {QStringLiteral("KeyOne_ab12"), QStringLiteral("One")});
        contexts += context(c.pageContext, pageTexts);
        contexts += context(c.helperContext, helperTexts);
        ASSERT_TRUE(writeFile(tsFile, ts(contexts))) << c.name;
        const ProgramRun run = check();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(run.output.contains(c.message)) << c.name << "\n" << run.output.toStdString();
        }
    }
    // The page and helper sources are still there in the second loop. Without their texts even the
    // complete case would report missing keys and exit with 1.
    const QString allPlaced = context(QStringLiteral("Ns::Page"), pageTexts) + context(QStringLiteral("Helper"), helperTexts);
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("a.cpp")), code + c.extraCode)) << c.name;
        ASSERT_TRUE(writeFile(tsFile, ts(context(QStringLiteral("Ctx"), c.texts) + allPlaced))) << c.name;
        const ProgramRun run = check();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(run.output.contains(c.message)) << c.name << "\n" << run.output.toStdString();
        }
    }
}

// The gallery draws every widget as the program styles it: no screen gives a widget a style
// sheet of its own (a sheet of the gallery's made the colour-tag picker's swatches look
// coloured while the program drew an empty grey strip). Only the program's own sheet is set,
// on the application.
TEST(ScreensSources, NoScreenStylesAWidgetWithASheetOfItsOwn)
{
    const QDir folder(QStringLiteral(CALIDREX_SOURCE_DIR "/tests/screens"));
    // entryList does not descend into subfolders, so only the files directly in the folder are
    // searched.
    const QStringList sources = folder.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    // With a wrong path the list would be empty and the loop would pass without checking anything.
    ASSERT_GT(sources.size(), 20);
    QStringList found;
    for (const QString& name : sources) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            // The permitted call is recognised only when it stands on one line in exactly this
            // spelling; broken over two lines it would be reported.
            if (line.contains(QLatin1String("setStyleSheet(")) && !line.contains(QLatin1String("setStyleSheet(programStyleSheet())")))
                found << QStringLiteral("%1:%2: %3").arg(name).arg(i + 1).arg(line.trimmed());
        }
    }
    // Findings are gathered over all the files first, so one failure lists every place with its
    // file and line.
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
