/*
 * Supplies what report generation tests need: the shipped templates loaded in the editor's
 * manager, a known template choice, and generated picture files grouped for the generator.
 * ReportGenerationFixture sets the program folder, lets the base fixture build the editor, then
 * waits for the templates. A test then makes groups, starts a generation and calls
 * waitForGeneration. Picture content is computed from a seed alone, so the same seed gives the
 * same pixels and temperatures.
 */
#include "tests/support/report/reporttemplatefixture.h"

#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/paths/locationssetting.h"
#include "rimage/OndraJPEG.h"
#include "rimage/StandardRImage.h"
#include "tests/fixtures/posted_waits.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>

#include <cmath>
#include <utility>
#include <vector>

namespace ReportEditorTest {

using namespace Tarvik;

namespace {

constexpr int kMatrixWidth = 32;
constexpr int kMatrixHeight = 24;
// The templates load on the delayed-task thread, which other work of the program shares: on a
// busy machine that takes longer than the usual wait.
constexpr int kTemplateLoadBudgetMs = 120000;

// Each channel is a pattern of x and y shifted by the seed and wrapped to 0-255. With seed 1 the
// pixel at (0, 0) is (29, 13, 7) before compression.
QByteArray jpegOf(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 9 + seed * 29) & 0xFF, (y * 11 + seed * 13) & 0xFF, (x * y + seed * 7) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Missing parent folders are made first. A size of 0 fails before the file is opened, so an empty
// encoder result neither creates nor truncates a file, and a short write counts as failure too.
bool writeFile(const QString& path, const char* data, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return size > 0 && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size;
}

} // namespace

QString shippedTemplateName(int kind)
{
    switch (kind) {
    case 2:
        return QStringLiteral("DoubleRadiometric");
    case 3:
        return QStringLiteral("Electricity");
    default:
        return QStringLiteral("LargeRadiometric");
    }
}

QString shippedTemplatesProgramDir()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Works in two stages: first each template file must exist in the data root or be imported, then
// the manager must have all of them loaded. A file on disk is not enough, since loading happens
// later on another thread.
bool waitForShippedTemplates(ReportTemplateMgr* manager)
{
    if (!manager)
        return false;
    // The manager copied the shipped files into the data root when it was made. A build that
    // writes them anew meanwhile (its tool replaces one file after the other) can leave one out
    // of that copy, which then never loads: it is imported once the build has written it again.
    const std::pair<QString, int> awaited[] = {{QStringLiteral("LargeCommon"), 1},
                                               {shippedTemplateName(1), 1},
                                               {shippedTemplateName(2), 2},
                                               {shippedTemplateName(3), 3}};
    for (const auto& [name, kind] : awaited) {
        // A file that is already in the data root needs no import; the second stage waits for it
        // to load.
        if (QFileInfo::exists(ReportTemplateMgr::templateFolder(kind) + name + QStringLiteral(".art")))
            continue;
        const QString shipped = ReportTemplateMgr::defaultTemplateFolder(kind) + name + QStringLiteral(".art");
        // The import is tried only after the shipped file has appeared. The budget applies to each
        // missing file and once more to the loading below, so the total wait can exceed one
        // budget.
        if (!PostedWaits::waitFor([&shipped] { return QFileInfo::exists(shipped); }, kTemplateLoadBudgetMs) ||
            !manager->importTemplate(shipped, kind))
            return false;
    }
    // "LargeCommon" is asked for separately because shippedTemplateName(1) names only the
    // radiometric template of kind 1.
    return PostedWaits::waitFor([manager] {
        if (!manager->findTemplate(QStringLiteral("LargeCommon"), 1))
            return false;
        for (int kind : {1, 2, 3}) {
            if (!manager->findTemplate(shippedTemplateName(kind), kind))
                return false;
        }
        return true;
    }, kTemplateLoadBudgetMs);
}

ReportTemplateInfo shippedChoice(bool withCover, bool withSummary, bool withAppendix)
{
    ReportTemplateInfo info;
    // The cover name passes through templateTypeNames, while the content template names below are
    // stored untranslated.
    info.coverName = ReportTemplateMgr::templateTypeNames(withCover ? QStringLiteral("Default") : QStringLiteral("None"));
    for (int kind : {1, 2, 3})
        info.contentTemplates.insert(kind, shippedTemplateName(kind));
    info.withSummary = withSummary;
    info.withAppendix = withAppendix;
    return info;
}

// The picture is put together from three parts, a small JPEG, a float matrix of the same 32 x 24
// size and one measuring rule, then serialised into a memory block and written out. It returns
// false when either the serialising or the writing fails.
bool writeRadiometricPicture(const QString& path, int seed)
{
    OndraSDK::StandardRImage picture;
    picture.setDefault();
    const QByteArray jpeg = jpegOf(kMatrixWidth, kMatrixHeight, seed);
    OndraSDK::Image thermal;
    thermal.format = 6;
    thermal.width = kMatrixWidth;
    thermal.height = kMatrixHeight;
    thermal.bitsPerPixel = 24;
    thermal.data.assign(reinterpret_cast<const uint8_t*>(jpeg.constData()), uint64_t(jpeg.size()));
    picture.setThermalJPEG(thermal);
    // A warm diagonal over a gradient, shifted by the seed: no two pictures alike, none uniform.
    std::vector<float> values(std::size_t(kMatrixWidth * kMatrixHeight));
    // Values are stored row by row. With seed 1, (10, 10) lies on the diagonal and gets 18 + 2.5 +
    // 5 + 0.75 + 12 = 38.25, while (20, 10) lies off it and gets 28.75.
    for (int y = 0; y < kMatrixHeight; ++y)
        for (int x = 0; x < kMatrixWidth; ++x)
            values[std::size_t(y * kMatrixWidth + x)] =
                float(18.0 + 0.25 * x + 0.5 * y + seed * 0.75 + (std::abs(x - y) < 3 ? 12.0 : 0.0));
    OndraSDK::IRDataInfo matrix;
    matrix.width = kMatrixWidth;
    matrix.height = kMatrixHeight;
    // The length is in bytes, not values: 768 floats of 4 bytes make 3072.
    matrix.data.assign(reinterpret_cast<const uint8_t*>(values.data()), uint64_t(values.size() * sizeof(float)));
    picture.setIRDataInfo(matrix);
    OndraSDK::MeasureRuleItem global;
    global.type = 1;
    global.name = "Global";
    // The corners are inclusive, (0, 0) to (31, 23), so the rule spans the whole matrix.
    global.points = {{0, 0}, {kMatrixWidth - 1, kMatrixHeight - 1}};
    global.emissivity = 62259;
    OndraSDK::MeasureRuleInfo rules;
    rules.rules.push_back(global);
    picture.setMeasureRuleInfo(rules);
    OndraSDK::SharedBlock out;
    if (!OndraSDK::saveImage(out, &picture, OndraSDK::Image()))
        return false;
    return writeFile(path, reinterpret_cast<const char*>(out.bytes()), qint64(out.length));
}

bool writePlainPicture(const QString& path, int seed)
{
    const QByteArray jpeg = jpegOf(64, 48, seed);
    return writeFile(path, jpeg.constData(), jpeg.size());
}

ClientReportGenerator* generatorOf(ExportReportWidget* editor)
{
    return editor ? editor->findChild<ClientReportGenerator*>() : nullptr;
}

// The search starts at the top-level window, so an overlay parented to the window instead of the
// editor is found as well.
ProgressWidget* progressOf(ExportReportWidget* editor)
{
    QWidget* top = editor ? editor->window() : nullptr;
    return top ? top->findChild<ProgressWidget*>() : nullptr;
}

void ReportGenerationFixture::SetUp()
{
    m_pictures = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_pictures->isValid());
    ASSERT_TRUE(QDir(shippedTemplatesProgramDir() + QStringLiteral("DefaultReportTemplate")).exists());
    // This must come before the base SetUp, which makes the editor and with it the template
    // manager that copies the shipped files from this folder.
    LocationsSetting::setApplicationDirForTests(shippedTemplatesProgramDir());
    ReportEditorFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // code below would go on with an editor that may not exist.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitForShippedTemplates(editor()->templateMgr()));
    editor()->setCurrentTemplateInfo(shippedChoice(false, true, true));
}

void ReportGenerationFixture::TearDown()
{
    // A run still going is cancelled while the editor and its generator exist; the base TearDown
    // then deletes the editor.
    if (ClientReportGenerator* generator = generatorOf(editor()))
        generator->cancel();
    ReportEditorFixture::TearDown();
    // The template manager stores its choice when it goes: the next test starts from none.
    QSettings().remove(QStringLiteral("accessibility/reportTemplate"));
    LocationsSetting::setApplicationDirForTests(QString());
    m_pictures.reset();
}

// The seed counter runs on across calls, so pictures of a later call get new names and contents. A
// first makeGroups(2, 2) writes g0-0-1, g0-1-2, g1-0-3 and g1-1-4. A failed write is reported, but
// its reference is still appended, which keeps the group sizes as asked.
QVector<QVector<ReportMaterialUrl>> ReportGenerationFixture::makeGroups(int count, int perGroup, bool radiometric)
{
    QVector<QVector<ReportMaterialUrl>> groups;
    for (int i = 0; i < count; ++i) {
        QVector<ReportMaterialUrl> group;
        for (int j = 0; j < perGroup; ++j) {
            const int seed = m_nextSeed++;
            const QString path = m_pictures->filePath(QStringLiteral("g%1-%2-%3.jpg").arg(i).arg(j).arg(seed));
            const bool written = radiometric ? writeRadiometricPicture(path, seed) : writePlainPicture(path, seed);
            EXPECT_TRUE(written) << path.toStdString();
            group.append(ReportMaterialUrl(0, path));
        }
        groups.append(group);
    }
    return groups;
}

bool ReportGenerationFixture::waitForGeneration(int timeoutMs)
{
    ClientReportGenerator* generator = generatorOf(editor());
    if (!generator)
        return false;
    // Posts are drained only once the run has ended. If no run is active the first wait is met at
    // once, so the generation must be started before this call.
    return PostedWaits::waitFor([generator] { return !generator->isGenerating(); }, timeoutMs) &&
           PostedWaits::drainPosts();
}

} // namespace ReportEditorTest
