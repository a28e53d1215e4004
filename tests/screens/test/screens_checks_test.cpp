// The gallery's checks and the translation check, run as the programs they are on windows
// and sources made for the test.
#include "tests/fixtures/core_qt_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString output;
};

ProgramRun runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(300000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString ts(const QString& messages)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
                          "language=\"en_US\">\n%1</TS>\n")
        .arg(messages);
}

QString context(const QString& name, const QStringList& sourceAndText)
{
    QString body = QStringLiteral("<context>\n    <name>%1</name>\n").arg(name);
    for (int i = 0; i + 1 < sourceAndText.size(); i += 2)
        body += QStringLiteral("    <message>\n        <source>%1</source>\n        <translation>%2</translation>\n"
                               "    </message>\n")
                    .arg(sourceAndText[i], sourceAndText[i + 1]);
    return body + QStringLiteral("</context>\n");
}

class ScreensChecks : public ::testing::Test
{
protected:
    CoreFixtures::ScopedQtApp<QCoreApplication> app;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ScreensChecks, RawKeyFailsUntilItHasAnEnglishTextAndClippedLabelsAreReported)
{
    ASSERT_TRUE(dir.isValid());
    const QString emptyTs = dir.filePath(QStringLiteral("empty.ts"));
    ASSERT_TRUE(writeFile(emptyTs, ts(QString())));
    const QString out = dir.filePath(QStringLiteral("untranslated"));
    const ProgramRun failing = runProgram(QStringLiteral(CALIDREX_SCREENS),
                                   {out, QStringLiteral("--selftest"), QStringLiteral("--ts"), emptyTs});
    EXPECT_EQ(failing.exitCode, 1) << failing.output.toStdString();
    EXPECT_TRUE(failing.output.contains(QStringLiteral("SelfTest-untranslated: raw key: SelfTestWindow/KeyLabel: "
                                                       "label shows the key \"NotTranslated_x7Q2\"")))
        << failing.output.toStdString();

    const QString englishTs = dir.filePath(QStringLiteral("english.ts"));
    ASSERT_TRUE(writeFile(englishTs, ts(context(QStringLiteral("SelfTest"),
                                                {QStringLiteral("NotTranslated_x7Q2"), QStringLiteral("Ready")}))));
    const QString passOut = dir.filePath(QStringLiteral("translated"));
    const ProgramRun passing = runProgram(QStringLiteral(CALIDREX_SCREENS),
                                   {passOut, QStringLiteral("--selftest"), QStringLiteral("--ts"), englishTs});
    EXPECT_EQ(passing.exitCode, 0) << passing.output.toStdString();

    // One picture per state at the window's size, the page and the report with the clipped label.
    const QImage picture(QDir(passOut).filePath(QStringLiteral("SelfTest-clipped.png")));
    EXPECT_EQ(picture.size(), QSize(120, 40));
    EXPECT_EQ(QImage(QDir(passOut).filePath(QStringLiteral("SelfTest-untranslated.png"))).size(), QSize(240, 60));
    EXPECT_FALSE(QImage(QDir(passOut).filePath(QStringLiteral("SelfTest-fixtures.png"))).isNull());
    QFile index(QDir(passOut).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"SelfTest-clipped.png\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    QFile report(QDir(passOut).filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("SelfTest-clipped: warning: clipped text: SelfTestWindow/NarrowLabel:")))
        << text.toStdString();
}

TEST_F(ScreensChecks, TranslationCheckFindsMissingAndUnusedKeys)
{
    ASSERT_TRUE(dir.isValid());
    const QString sources = dir.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString code = QStringLiteral("#include <QCoreApplication>\nQString a() { return "
                                        "QCoreApplication::translate(\"Ctx\", \"KeyOne_ab12\"); }\n");
    ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("a.cpp")), code));
    const QString tsFile = dir.filePath(QStringLiteral("en.ts"));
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
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile(QDir(sources).filePath(QStringLiteral("a.cpp")), code + c.extraCode)) << c.name;
        ASSERT_TRUE(writeFile(tsFile, ts(context(QStringLiteral("Ctx"), c.texts)))) << c.name;
        const ProgramRun run = check();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(run.output.contains(c.message)) << c.name << "\n" << run.output.toStdString();
        }
    }
}
