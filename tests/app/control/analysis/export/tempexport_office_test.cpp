// The export files through a spreadsheet: LibreOffice opens each as CSV (comma, quote,
// UTF-8), saves it as a spreadsheet and back as CSV; numbers stay single numeric cells and
// a rule name that looks like a formula stays text. scripts/setup-test installs LibreOffice;
// skipped only where it is missing.
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "core/files/csvhelper.h"
#include "tests/app/control/analysis/export/export_fixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Tarvik;
using namespace ExportFixtures;

namespace {

// Converts in to the format (ods or csv) in the folder; the converted path, empty on failure.
QString convert(const QString& soffice, const QString& in, const QString& format, const QString& folder,
                const QString& profile)
{
    QProcess process;
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                     QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"), format,
                     QStringLiteral("--outdir"), folder, in};
    if (format != QLatin1String("ods"))
        args.removeAt(2);
    process.start(soffice, args);
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return QString();
    const QString out = folder + QLatin1Char('/') + QFileInfo(in).completeBaseName() + QLatin1Char('.') +
                        format.section(QLatin1Char(':'), 0, 0);
    return QFileInfo::exists(out) ? out : QString();
}

} // namespace

class TempExportOffice : public TempExportTest {};

TEST_F(TempExportOffice, NumbersStayNumbersAndFormulaNamesStayText)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/setup-test installs libreoffice-calc-nogui)";
    ExportOwner owner;
    TempMartixInfoCache cache;
    cache.setRuleInfoMap({{1, rule(RuleType_Global, "=SUM(1)")}, {2, rule(RuleType_Line, "a,b")}});
    cache.setMatrixFrameInfo(MatrixFrameInfo::fromSize(4, 3));
    VideoTempExportInfo info;
    info.allFrames = true;
    info.totalFrameCount = 1;
    info.ruleIdVec = {1, 2};
    cache.setVideoTempExportInfo(info);
    const QString path = outPath(QStringLiteral("office.csv"));
    ASSERT_TRUE(runExport(cache, owner, m_cover, path,
                          {frame("t", {ruleRecord(1, 12, -3.5, 1.25), ruleRecord(2, 4, 1831.5, 0.5)})}));
    const QString ods = convert(soffice, path, QStringLiteral("ods"), outPath(QStringLiteral("ods")),
                                outPath(QStringLiteral("profile")));
    ASSERT_FALSE(ods.isEmpty());
    const QString back = convert(soffice, ods, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                                 outPath(QStringLiteral("back")), outPath(QStringLiteral("profile")));
    ASSERT_FALSE(back.isEmpty());
    const QList<QStringList> rows = CSVHelper::readCsv(back);
    const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    int numbers = 0;
    bool nameIsText = false;
    for (const QStringList& row : rows) {
        for (const QString& cell : row) {
            if (cell.contains(QLatin1String("SUM")))
                nameIsText = true;
            if (number.match(cell).hasMatch())
                ++numbers;
        }
    }
    EXPECT_TRUE(nameIsText);
    // 12 matrix values and 4 line values, each a number cell of its own.
    EXPECT_EQ(numbers, 16);
}
