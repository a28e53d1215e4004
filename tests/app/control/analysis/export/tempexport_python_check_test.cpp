// The export files read back by Python's csv module (tests/tools/check_temp_csv.py): record
// ends, block and row geometry, numbers, and rule names that need quoting or the formula
// apostrophe.
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "tests/app/control/analysis/export/export_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using namespace Tarvik;
using namespace ExportFixtures;

// The empty subclass gives the check a suite name of its own and keeps the set-up of
// TempExportTest.
class TempExportPythonCheck : public TempExportTest {};

TEST_F(TempExportPythonCheck, FilesReadBackWithTheirGeometryAndNames)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // Pairs the name given to the exporter with the text a CSV reader should get back.
    struct Name
    {
        std::string written;
        QString readBack;
    };
    // Comma, quote, line break and non-ASCII names come back unchanged, since the reader removes
    // the quoting. A leading = or - comes back with an apostrophe in front.
    const std::vector<Name> names = {{"a,b", "a,b"},
                                     {"q\"uote", "q\"uote"},
                                     {"two\nlines", "two\nlines"},
                                     {"\xce\x94-Phase", QString::fromUtf8("\xce\x94-Phase")},
                                     {"=SUM(1)", "'=SUM(1)"},
                                     {"-x", "'-x"}};
    // Collects what is expected of each file; the script gets it as JSON and does the comparing.
    QJsonArray files;
    ExportOwner owner;
    // Matrix: one file per name (global 4 x 3, rectangle 3 x 3, line of 4, polygon), and the
    // 100-frame export of a 64 x 48 global rule.
    for (size_t k = 0; k < names.size(); ++k) {
        TempMartixInfoCache cache;
        cache.setRuleInfoMap({{1, rule(RuleType_Global, names[k].written)},
                              {4, rule(RuleType_Rectangle, "Box " + names[k].written, {{250, 0}, {750, 0}, {750, 1000}})},
                              {2, rule(RuleType_Line, "Line")},
                              {5, rule(RuleType_Polygon, "Poly")}});
        // At 5 by 3 the global rule needs 15 points, the count its record gets below.
        cache.setMatrixFrameInfo(MatrixFrameInfo::fromSize(5, 3));
        VideoTempExportInfo info;
        info.allFrames = true;
        info.totalFrameCount = 2;
        // The ids are deliberately out of order here, while the expected blocks and names follow
        // 1, 2, 4, 5.
        info.ruleIdVec = {1, 4, 2, 5};
        cache.setVideoTempExportInfo(info);
        const QString path = outPath(QStringLiteral("matrix%1.csv").arg(k));
        std::vector<std::shared_ptr<TempMartixInfo>> frames;
        for (int f = 0; f < 2; ++f)
            frames.push_back(frame("00:0" + std::to_string(f), {ruleRecord(1, 15, -5.0, 1.25), ruleRecord(4, 9, 30, 0.1),
                                                                 ruleRecord(2, 4, 1, 1), ruleRecord(5, 3, 1, 1)},
                                   f == 1));
        ASSERT_TRUE(runExport(cache, owner, m_cover, path, frames));
        // Each pair is rows, then columns, with one block per frame, so two frames give every rule
        // two equal pairs. The 9 points of rule 4 make 3 by 3, the line is one row of 4, and the
        // polygon is expected as 0 by 0 although its record has 3 points.
        QJsonArray blocks;
        // The target holds rule 1; rules 2, 4 and 5 follow in ascending id.
        for (auto block : {QJsonArray{3, 5}, QJsonArray{3, 5}, QJsonArray{1, 4}, QJsonArray{1, 4}, QJsonArray{3, 3},
                           QJsonArray{3, 3}, QJsonArray{0, 0}, QJsonArray{0, 0}})
            blocks.append(block);
        // The Box name is expected as written even for =SUM(1), because the formula sign is then
        // no longer its first character.
        files.append(QJsonObject{{"path", path},
                                 {"kind", "matrix"},
                                 {"names", QJsonArray{names[k].readBack, "Line", QString::fromStdString("Box " + names[k].written),
                                                      "Poly"}},
                                 {"blocks", blocks}});

        TempMartixInfoCache curves;
        curves.setRuleInfoMap({{1, rule(RuleType_Point, names[k].written)}, {2, rule(RuleType_Line, "L")}});
        VideoTempExportInfo curveInfo;
        curveInfo.exportKind = 1;
        curveInfo.allFrames = true;
        curveInfo.totalFrameCount = 3;
        // Rule 2 is listed first, yet the columns are expected by ascending id. Curve ids 0, 1 and
        // 2 stand for max, min and avg, which gives name.min, L.max and L.avg.
        curveInfo.selectedCurveIDMap = {{2, {0, 2}}, {1, {1}}};
        curves.setVideoTempExportInfo(curveInfo);
        const QString curvePath = outPath(QStringLiteral("curve%1.csv").arg(k));
        // Frame b has no record for rule 1 and frame c none for rule 2, but all three frames are
        // still expected in the file.
        ASSERT_TRUE(runExport(curves, owner, m_cover, curvePath,
                              {frame("a", {ruleRecord(1, 2, 10, 1), ruleRecord(2, 3, 20, 1)}),
                               frame("b", {ruleRecord(2, 3, 21, 1)}), frame("c", {ruleRecord(1, 1, -3, 0)})}));
        files.append(QJsonObject{{"path", curvePath},
                                 {"kind", "curve"},
                                 {"frames", 3},
                                 {"names", QJsonArray{names[k].readBack + ".min", "L.max", "L.avg"}}});
    }
    {
        // A larger export: 64 x 48 is 3072 points a frame, and 100 frames make 307,200 values.
        TempMartixInfoCache cache;
        cache.setRuleInfoMap({{1, rule(RuleType_Global, "Global")}});
        cache.setMatrixFrameInfo(MatrixFrameInfo::fromSize(64, 48));
        VideoTempExportInfo info;
        info.allFrames = true;
        info.totalFrameCount = 100;
        info.ruleIdVec = {1};
        cache.setVideoTempExportInfo(info);
        std::vector<std::shared_ptr<TempMartixInfo>> frames;
        QJsonArray blocks;
        for (int f = 0; f < 100; ++f) {
            // The first frame runs from -40 to about -0.08 degrees and the last from 59 to about
            // 98.92, so the values cover both signs and many decimals.
            frames.push_back(frame(std::to_string(f), {ruleRecord(1, 64 * 48, -40.0 + f, 0.013)}));
            blocks.append(QJsonArray{48, 64});
        }
        const QString path = outPath(QStringLiteral("global100.csv"));
        ASSERT_TRUE(runExport(cache, owner, m_cover, path, frames));
        files.append(QJsonObject{{"path", path}, {"kind", "matrix"}, {"names", QJsonArray{"Global"}}, {"blocks", blocks}});
    }
    const QString sidecar = outPath(QStringLiteral("expected.json"));
    QFile json(sidecar);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(QJsonObject{{"files", files}}).toJson());
    // Closed before the script starts, since buffered data might otherwise not be on disk when it
    // reads the file.
    json.close();
    QProcess checker;
    // The source folder is a string macro joined to the path at compile time, so the script is
    // found whatever the working directory is.
    checker.start(python, {QStringLiteral(CALIDREX_SOURCE_DIR "/tests/tools/check_temp_csv.py"), sidecar});
    ASSERT_TRUE(checker.waitForFinished(120000));
    // The script's own output goes into the failure message, where it can show which file did not
    // match.
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardOutput().toStdString()
                                     << checker.readAllStandardError().toStdString();
}
