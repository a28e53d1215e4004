// The files a user takes away from the picture page: the temperature matrix of a measured
// picture with the blocks of its rules, exported through the tool bar's menu and its dialog,
// and read back as a spreadsheet program reads it.
#include "tests/journeys/journey_steps.h"
#include "tests/journeys/journey_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

using namespace journeys;

namespace {

// The file's rows without their CRLF ends; the rows that end otherwise (a lone LF or CR) are
// counted in badEnds.
QList<QByteArray> csvRows(const QByteArray& bytes, int& badEnds)
{
    QList<QByteArray> rows;
    badEnds = 0;
    int from = 0;
    while (from < bytes.size()) {
        const int lf = bytes.indexOf('\n', from);
        const int end = lf < 0 ? bytes.size() : lf;
        QByteArray row = bytes.mid(from, end - from);
        if (lf < 0 || !row.endsWith('\r'))
            ++badEnds;
        else
            row.chop(1);
        if (row.contains('\r'))
            ++badEnds;
        rows << row;
        from = end + 1;
    }
    return rows;
}

// A number as the C locale writes it: digits with a dot, an optional minus.
std::optional<double> cNumber(const QByteArray& field)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!form.match(QString::fromLatin1(field)).hasMatch())
        return std::nullopt;
    return field.toDouble();
}

// The first run of rows whose first width fields are all numbers (the padding after them
// empty): the picture's matrix. Each row's values.
std::vector<std::vector<double>> matrixOf(const QList<QByteArray>& rows, int width)
{
    std::vector<std::vector<double>> matrix;
    for (const QByteArray& row : rows) {
        const QList<QByteArray> fields = row.split(',');
        std::vector<double> values;
        bool numeric = fields.size() >= width;
        for (int i = 0; numeric && i < fields.size(); ++i) {
            if (i >= width) {
                numeric = fields[i].isEmpty();
                continue;
            }
            const std::optional<double> value = cNumber(fields[i]);
            numeric = value.has_value();
            if (numeric)
                values.push_back(*value);
        }
        if (numeric)
            matrix.push_back(std::move(values));
        else if (!matrix.empty())
            break;
    }
    return matrix;
}

// The rows whose first field is the text (a rule block's name row).
int rowsNamed(const QList<QByteArray>& rows, const QByteArray& name)
{
    int count = 0;
    for (const QByteArray& row : rows)
        if (row.split(',').value(0) == name)
            ++count;
    return count;
}

} // namespace

TEST(Journey, ExportCsv)
{
    SKIP_WITHOUT_DISPLAY_SERVER();
    Home home(QStringLiteral("csv"));
    const QString picture = home.root + QStringLiteral("/pictures/IR_0001.jpg");
    ASSERT_TRUE(files::write(picture, files::measuredPicture()));
    const QString folder = home.root + QStringLiteral("/exports");
    ASSERT_TRUE(QDir().mkpath(folder));
    Program program(home, QStringLiteral("6"));
    ASSERT_TRUE(startOnFile(program, picture)) << program.why().toStdString();
    ASSERT_TRUE(program.waitFor(view).ok) << "the picture is not shown";
    ASSERT_TRUE(waitForResultRows(program, 1)) << "the result table lists nothing for the picture";
    drawPoint(program, files::discX, files::discY);
    ASSERT_TRUE(waitForResultRows(program, 2)) << "the point drawn on the disc is not in the result table";
    drawRectangle(program, 8, 8, 40, 30);
    ASSERT_TRUE(waitForResultRows(program, 3)) << "the rectangle drawn on the background is not in the result table";

    // The tool bar's "More" menu, its matrix export, and the dialog: everything exported,
    // into a folder of the user's choice.
    ASSERT_TRUE(program.click(page + QStringLiteral("/m_pMoreBtn")).ok);
    ASSERT_TRUE(program.waitFor(QStringLiteral("moreMenu")).ok) << "the tool bar's menu did not open";
    const Reply chosen = program.request({{"cmd", "trigger"}, {"path", "moreMenu"}, {"action", "Export temperature matrix"}});
    ASSERT_TRUE(chosen.ok) << "the menu has no matrix export: " << chosen.error.toStdString();
    const Reply dialog = program.waitFor(QStringLiteral("@modal/pathLineEdit"));
    ASSERT_TRUE(dialog.ok) << "the export dialog did not open: " << dialog.error.toStdString();
    ASSERT_TRUE(program.request({{"cmd", "type"}, {"path", "@modal/pathLineEdit"}, {"text", folder}, {"clear", true}}).ok);
    ASSERT_TRUE(program.waitFor(QStringLiteral("@modal/pathLineEdit"), QStringLiteral("shownText"), {{"equals", folder}}).ok);
    const QString name = program.text(QStringLiteral("@modal/nameLineEdit")).value();
    EXPECT_EQ(name, QStringLiteral("IR_0001.csv")) << "the proposed name is not the picture's";
    for (const char* box : {"globelMatrixCheckBox", "tempInfoCheckBox", "picInfoCheckBox", "ruleMatrixCheckBox",
                            "regularTempInfoCheckBox", "regularPicInfoCheckBox"})
        EXPECT_EQ(program.get(QStringLiteral("@modal/") + QLatin1String(box), QStringLiteral("checked")).value(),
                  QStringLiteral("true"))
            << box << " is not ticked on a first export";
    program.shot(QStringLiteral("01-dialog"), QStringLiteral("@modal"));
    ASSERT_TRUE(program.click(QStringLiteral("@modal/ConfirmBtn")).ok);

    const Reply done = program.waitForNote(QStringLiteral("Export"));
    ASSERT_TRUE(done.ok) << "the export said nothing: " << done.error.toStdString();
    EXPECT_FALSE(done.value().contains(QStringLiteral("failed"))) << done.value().toStdString();
    program.shot(QStringLiteral("02-exported"));

    QFile file(QDir(folder).filePath(name.isEmpty() ? QStringLiteral("IR_0001.csv") : name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the program said \"" << done.value().toStdString()
                                                << "\" but there is no file " << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    int badEnds = 0;
    const QList<QByteArray> rows = csvRows(bytes, badEnds);
    EXPECT_EQ(badEnds, 0) << "rows of " << file.fileName().toStdString()
                          << " do not end in CR LF; the first bytes:\n" << bytes.left(300).toStdString();

    // The whole matrix, width x height values in the C locale, the disc's centre at 40 degrees.
    const std::vector<std::vector<double>> matrix = matrixOf(rows, files::discWidth);
    ASSERT_EQ(matrix.size(), size_t(files::discHeight))
        << "the file holds no matrix of " << files::discHeight << " rows of " << files::discWidth
        << " C-locale numbers; its first rows:\n" << bytes.left(600).toStdString();
    for (const std::vector<double>& row : matrix)
        ASSERT_EQ(row.size(), size_t(files::discWidth));
    EXPECT_NEAR(matrix[files::discY][files::discX], 40.0, 0.1) << "the disc's centre";
    EXPECT_NEAR(matrix[4][4], 20.0, 0.1) << "the background";

    // The rule blocks: both rules by their names, each once.
    EXPECT_EQ(rowsNamed(rows, "P"), 1) << "the point's block is not in the file once";
    EXPECT_EQ(rowsNamed(rows, "R"), 1) << "the rectangle's block is not in the file once";
    closeThroughWindow(program, home, true);
}
