// The picture page's picture export over saved generated pictures: the dialog's proposal, the
// files each kind writes (read back and decoded), the notes in their order, the stored export
// folder, and failures that leave an existing file byte-identical.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"

#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/exportpicdialog.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/files/atomicfile.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/palette_colours.h"

#include <QDir>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace pagecommandstest {

// How far an exported pixel may be from its temperature's colour after the smooth scaling, the
// colour conversions and the JPEG encoding at quality 100: in luma, at most and on average,
// and in any channel (the colour is shared between neighbouring pixels on the way).
constexpr int kLumaTolerance = 10;
constexpr double kMeanLumaTolerance = 1.2;
constexpr int kChannelTolerance = 40;

// A temperature field on a 64 x 48 raw frame: a ramp rising along x (to the left when
// mirrored) and a little along y, with a hot disc of radius 6 on the warm side. Raw counts
// rise with the temperature, so the field's order is the temperatures' order.
constexpr int fieldWidth = 64, fieldHeight = 48;
bool inHotDisc(int x, int y, bool mirrored)
{
    const int along = mirrored ? fieldWidth - 1 - x : x;
    const int dx = along - 48, dy = y - 16;
    return dx * dx + dy * dy <= 36;
}
uint16_t fieldRaw(int x, int y, bool mirrored)
{
    const int along = mirrored ? fieldWidth - 1 - x : x;
    return uint16_t(3000 + 150 * along + 20 * y + (inHotDisc(x, y, mirrored) ? 2500 : 0));
}

// The V1 picture of the fixtures with the field as its raw frame and a thermal picture of
// 160 x 120, so that the export (at the thermal picture's size) shows the field enlarged 2.5
// times around its overlays.
std::vector<uint8_t> fieldPicture(bool mirrored)
{
    std::unique_ptr<OndraSDK::OndraRImageV1> picture = MaterialFixtures::v1Picture(false);
    picture->setThermalJPEG(MaterialFixtures::jpegImage(160, 120, 1));
    OndraSDK::RawDataInfo raw;
    raw.width = fieldWidth;
    raw.height = fieldHeight;
    raw.validBits = 14;
    raw.data.allocate(uint64_t(fieldWidth) * fieldHeight * 2);
    for (int y = 0; y < fieldHeight; ++y)
        for (int x = 0; x < fieldWidth; ++x)
            qToLittleEndian(fieldRaw(x, y, mirrored), raw.data.bytes() + 2 * (y * fieldWidth + x));
    picture->setRawDataInfo(raw);
    // No visible picture to register with: the thermal picture shows the whole field.
    picture->setImageFusionParams(OndraSDK::ImageFusionParameters{});
    return MaterialFixtures::savedPicture(*picture);
}

// Whether the field is smooth around (fx, fy), field pixels: the two field pixels on each side
// lie inside the field and on the same side of the hot disc's edge. There the picture's own
// filters and scalings leave each count's colour; at the edges they blend counts first.
bool smoothAround(double fx, double fy, bool mirrored)
{
    const int cx = int(std::lround(fx)), cy = int(std::lround(fy));
    if (cx < 2 || cy < 2 || cx > fieldWidth - 3 || cy > fieldHeight - 3)
        return false;
    int discPixels = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
            discPixels += inHotDisc(x, y, mirrored) ? 1 : 0;
    return discPixels == 0 || discPixels == 25;
}

// The grey level (0 .. 255) the picture's automatic display window gives each count of the
// field: the window runs linearly from the count above the coldest thousandth of the frame to
// the count below its hottest thousandth, rounded half up, and clamps outside it.
std::vector<int> fieldGreys(bool mirrored)
{
    std::vector<int> counts;
    for (int y = 0; y < fieldHeight; ++y)
        for (int x = 0; x < fieldWidth; ++x)
            counts.push_back(fieldRaw(x, y, mirrored));
    std::vector<int> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const int low = sorted[n / 1000];
    const int high = sorted[n - n / 1000 - 1];
    std::vector<int> greys;
    for (int count : counts) {
        const int grey = count <= low ? 0
            : count >= high         ? 255
                                    : std::min(255, int(std::floor((count - low) * 255.0 / (high - low) + 0.5)));
        greys.push_back(grey);
    }
    return greys;
}

// The colour the export shows at (x, y) of a picture of the size: the palette colours of the
// field's temperatures, scaled up smoothly (each channel interpolated between the four field
// pixels around the point, whose centres sit at half-pixel places).
QColor expectedColour(const std::vector<QColor>& field, QSize size, int x, int y)
{
    const double fx = std::clamp((x + 0.5) * fieldWidth / size.width() - 0.5, 0.0, double(fieldWidth - 1));
    const double fy = std::clamp((y + 0.5) * fieldHeight / size.height() - 0.5, 0.0, double(fieldHeight - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, fieldWidth - 1), y1 = std::min(y0 + 1, fieldHeight - 1);
    const double ax = fx - x0, ay = fy - y0;
    const auto at = [&](int px, int py) { return field[size_t(py * fieldWidth + px)]; };
    const auto mix = [&](int (QColor::*channel)() const) {
        const double top = (at(x0, y0).*channel)() * (1 - ax) + (at(x1, y0).*channel)() * ax;
        const double bottom = (at(x0, y1).*channel)() * (1 - ax) + (at(x1, y1).*channel)() * ax;
        return int(std::lround(top * (1 - ay) + bottom * ay));
    };
    return QColor(mix(&QColor::red), mix(&QColor::green), mix(&QColor::blue));
}


// How an exported picture agrees with the field's colours (see expectedColour), over the pixels
// where the field is smooth (see smoothAround), the field taken shift field pixels to the right.
// Luma is compared on its own: the picture's colour conversions and the JPEG keep it per
// pixel, while they share the colour between neighbouring pixels.
struct Agreement
{
    int compared = 0;
    int worstLuma = 0;
    double meanLuma = 0;
    int worstChannel = 0;
    std::string describe() const
    {
        return std::to_string(compared) + " pixels: luma off by " + std::to_string(worstLuma) + " at most, " +
               std::to_string(meanLuma) + " on average; a channel off by " + std::to_string(worstChannel) + " at most";
    }
};

int luma(const QColor& c)
{
    return int(std::lround(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()));
}

Agreement agreement(const QImage& exported, const std::vector<QColor>& field, bool mirrored, double shift)
{
    Agreement a;
    double sum = 0;
    for (int y = 0; y < exported.height(); ++y) {
        for (int x = 0; x < exported.width(); ++x) {
            const double fx = (x + 0.5) * fieldWidth / exported.width() - 0.5;
            const double fy = (y + 0.5) * fieldHeight / exported.height() - 0.5;
            if (!smoothAround(fx, fy, mirrored) || !smoothAround(fx + shift, fy, mirrored))
                continue;
            const int shiftedX = int(std::lround(x + shift * exported.width() / fieldWidth));
            const QColor shown = exported.pixelColor(x, y);
            const QColor expected = expectedColour(field, exported.size(), shiftedX, y);
            const int off = std::abs(luma(shown) - luma(expected));
            ++a.compared;
            sum += off;
            a.worstLuma = std::max(a.worstLuma, off);
            a.worstChannel = std::max(a.worstChannel, PaletteColours::difference(shown, expected));
        }
    }
    a.meanLuma = a.compared > 0 ? sum / a.compared : 0;
    return a;
}

class ExportTest : public StripTest
{
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_out.isValid());
        Os::TestControl::setFreeBytes(quint64(1) << 32);
    }
    void TearDown() override
    {
        Os::TestControl::clearFreeBytes();
        MaterialImagePainter::TestControl::reset();
        AtomicFile::TestControl::reset();
        StripTest::TearDown();
    }
    // The picture shown on the page and held by the material model.
    void show(uint32_t id)
    {
        makeCurrentGroup({id});
        makeCurrent(id);
        m_page->materialModel()->setTakedMaterial(registered(id), 1, nullptr);
        takeNote();
    }
    uint32_t addSavedPicture(const QString& fileName, bool visible)
    {
        const QString path = m_dir.filePath(fileName);
        EXPECT_TRUE(controltest::writeBytes(path, MaterialFixtures::savedPicture(*MaterialFixtures::v1Picture(visible))));
        std::unique_ptr<TakedMaterial> picture = controltest::openFile(path);
        return picture ? add(std::move(picture)) : 0;
    }
    // Answers the export dialog after fill (and any overwrite question with answer).
    static Testing::Answerer exportAnswer(std::function<void(ExportPicDialog&)> fill,
                                          Testing::Answerer question = Testing::accept())
    {
        return [fill, question](QDialog* dialog, const Testing::ModalCall& call) {
            if (auto* exporting = qobject_cast<ExportPicDialog*>(dialog)) {
                fill(*exporting);
                exporting->onConfirmButtonClicked();
                return exporting->result();
            }
            return question(dialog, call);
        };
    }
    QStringList outFiles() const { return QDir(m_out.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
    QTemporaryDir m_out;
};

} // namespace pagecommandstest

using namespace pagecommandstest;

TEST_F(ExportTest, TheDialogProposesTheNameAndTheKindsOfThePicture)
{
    struct Row
    {
        const char* name;
        QString fileName;
        bool visible;
        QString proposal;
        int kinds;
    };
    const Row rows[] = {
        {"two dots", QStringLiteral("a.b.jpg"), true, QStringLiteral("a.b"), 3},
        {"no visible picture", QStringLiteral("c.jpg"), false, QStringLiteral("c"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(addSavedPicture(row.fileName, row.visible));
        QString proposal;
        int kinds = -1;
        bool visibleRow = true;
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
                auto* exporting = qobject_cast<ExportPicDialog*>(dialog);
                EXPECT_NE(exporting, nullptr);
                EXPECT_EQ(call.title, QStringLiteral("Export picture"));
                if (exporting) {
                    proposal = exporting->nameEdit()->text();
                    kinds = exporting->kindList()->count();
                    visibleRow = !exporting->visiblePreview()->isHidden();
                }
                return Testing::reject()(dialog, call);
            });
            emit m_page->toolBar()->signalExportPic();
        }
        EXPECT_EQ(proposal, row.proposal);
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(visibleRow, row.visible);
        EXPECT_TRUE(outFiles().isEmpty());
        EXPECT_EQ(takeNote().second, QString());
    }
}

TEST_F(ExportTest, EachKindWritesItsFiles)
{
    struct Row
    {
        const char* name;
        int position; // in the kind list
        bool visibleLost; // the visible picture's parked bytes are gone
        QStringList files;
        int lastState; // of the last note
    };
    const Row rows[] = {
        {"thermal and visible", 0, false, {QStringLiteral("n_DR.jpeg"), QStringLiteral("n_IR.jpeg")}, 0},
        {"thermal only", 1, false, {QStringLiteral("n_IR.jpeg")}, 0},
        {"visible only", 2, false, {QStringLiteral("n_DR.jpeg")}, 0},
        {"the visible picture cannot be read", 0, true, {QStringLiteral("n_IR.jpeg")}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(m_out.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_out.path()));
        const uint32_t id = addSavedPicture(QStringLiteral("p.jpg"), true);
        show(id);
        if (row.visibleLost) {
            const int block = int(registered(id)->visibleJpegCacheId());
            ASSERT_NE(block, 0);
            for (CommonFreeCache* cache : {TServer::mainByteCache(), TServer::secondByteCache()})
                if (cache)
                    cache->remove(block);
            ASSERT_FALSE(registered(id)->getVisiblePicture() && !registered(id)->getVisiblePicture()->vecData.empty());
        }
        TakedMaterial* before = registered(id);
        const std::vector<uint8_t> thermalBefore = before->getThermalJpegData().vecData;
        const QString folder = m_out.path() + QLatin1Char('/');
        {
            Testing::ScopedModalAnswerer answerer(exportAnswer([&](ExportPicDialog& dialog) {
                dialog.kindList()->setCurrentIndex(row.position);
                dialog.nameEdit()->setText(QStringLiteral("  n  "));
                dialog.folderEdit()->setText(folder);
            }));
            emit m_page->toolBar()->signalExportPic();
        }
        EXPECT_EQ(outFiles(), row.files);
        EXPECT_EQ(LocationsSetting().exportPicPath(), folder);
        const auto note = takeNote();
        EXPECT_EQ(note.first, row.lastState);
        if (row.lastState == 0) {
            EXPECT_TRUE(note.second.startsWith(QStringLiteral("Exported. <a ")));
            EXPECT_TRUE(note.second.contains(QStringLiteral("href=\"file://") + folder + QLatin1Char('"')))
                << note.second.toStdString();
        } else {
            EXPECT_EQ(note.second, QStringLiteral("Export failed."));
        }
        for (const QString& file : row.files) {
            QImageReader reader(m_out.filePath(file));
            EXPECT_EQ(reader.format(), QByteArray("jpeg"));
            EXPECT_FALSE(reader.read().isNull());
        }
        if (row.files.size() == 2) {
            // Thermal first, then visible.
            EXPECT_LE(QFileInfo(m_out.filePath(QStringLiteral("n_IR.jpeg"))).lastModified(),
                      QFileInfo(m_out.filePath(QStringLiteral("n_DR.jpeg"))).lastModified());
        }
        if (row.files.contains(QStringLiteral("n_DR.jpeg"))) {
            // The visible picture as stored, without an overlay.
            EXPECT_EQ(QImageReader(m_out.filePath(QStringLiteral("n_DR.jpeg"))).size(), QSize(48, 36));
        }
        // The export works on a copy.
        EXPECT_EQ(registered(id), before);
        EXPECT_EQ(before->getThermalJpegData().vecData, thermalBefore);
    }
}

// The exported thermal picture shows the temperatures of its own picture, pixel by pixel:
// every pixel is the palette colour of the field's temperature at that place through the
// picture's palette and display window (within what the smooth scaling and the JPEG leave),
// wherever the field is smooth. Two pictures with mirrored fields are exported in turn: an
// export of the picture shown before, a display range 3 % off or a picture shifted by a field
// pixel fails.
TEST_F(ExportTest, TheThermalPictureShowsTheTemperaturesOfItsPicture)
{
    // Without the superposed overlays (watermark, palette bar, parameter box), restored after.
    struct BareExports
    {
        BareExports()
        {
            SuperpositionSetting bare;
            bare.enable = false;
            record.setSuperpositionSetting(bare);
        }
        ~BareExports() { record.setSuperpositionSetting(before); }
        UserDataRecord record;
        const SuperpositionSetting before = record.superpositionSetting();
    } bareExports;
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "field falling along x" : "field rising along x");
        const QString name = mirrored ? QStringLiteral("b") : QStringLiteral("a");
        const QString source = m_dir.filePath(name + QStringLiteral(".jpg"));
        ASSERT_TRUE(controltest::writeBytes(source, fieldPicture(mirrored)));
        std::unique_ptr<TakedMaterial> opened = controltest::openFile(source);
        ASSERT_NE(opened, nullptr);
        const uint32_t id = add(std::move(opened));
        show(id);
        // No rule texts, markers or superposed overlays: every pixel is the picture's own.
        registeredIr(id)->setTextShowPos(3);
        {
            Testing::ScopedModalAnswerer answerer(exportAnswer([&](ExportPicDialog& dialog) {
                dialog.kindList()->setCurrentIndex(1); // thermal only
                dialog.nameEdit()->setText(name);
                dialog.folderEdit()->setText(m_out.path());
            }));
            emit m_page->toolBar()->signalExportPic();
        }
        const QImage exported(m_out.filePath(name + QStringLiteral("_IR.jpeg")));
        ASSERT_FALSE(exported.isNull());
        ASSERT_EQ(exported.size(), QSize(160, 120));

        // The field's colours through the picture's palette and its automatic window.
        const std::vector<QColor> table = PaletteColours::table(
            uint32_t(MaterialRecordAccess::palette(*registered(id)).paletteType));
        ASSERT_EQ(table.size(), 256u);
        std::vector<QColor> own, other;
        for (int grey : fieldGreys(mirrored))
            own.push_back(table[size_t(grey)]);
        for (int grey : fieldGreys(!mirrored))
            other.push_back(table[size_t(grey)]);

        const Agreement withOwn = agreement(exported, own, mirrored, 0.0);
        ASSERT_GT(withOwn.compared, exported.width() * exported.height() / 2) << "the disc and the borders cover the picture";
        EXPECT_LE(withOwn.worstLuma, kLumaTolerance) << withOwn.describe();
        EXPECT_LE(withOwn.meanLuma, kMeanLumaTolerance) << withOwn.describe();
        EXPECT_LE(withOwn.worstChannel, kChannelTolerance) << withOwn.describe();
        // The other picture's field does not pass for this one.
        const Agreement withOther = agreement(exported, other, mirrored, 0.0);
        EXPECT_GT(withOther.meanLuma, 10 * kMeanLumaTolerance) << withOther.describe();
    }
}

TEST_F(ExportTest, AFailureLeavesAnExistingFileAsItWas)
{
    const QByteArray original("an earlier export");
    for (bool encoding : {false, true}) {
        SCOPED_TRACE(encoding ? "failing encoding" : "failing write");
        show(addSavedPicture(QStringLiteral("p.jpg"), true));
        const QString target = m_out.filePath(QStringLiteral("n_IR.jpeg"));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(original);
        }
        Testing::clearModalCalls();
        if (encoding)
            MaterialImagePainter::TestControl::failNextEncoding();
        else
            AtomicFile::TestControl::failNthWrite(1);
        {
            Testing::ScopedModalAnswerer answerer(exportAnswer([&](ExportPicDialog& dialog) {
                dialog.kindList()->setCurrentIndex(1);
                dialog.nameEdit()->setText(QStringLiteral("n"));
                dialog.folderEdit()->setText(m_out.path());
            }));
            emit m_page->toolBar()->signalExportPic();
        }
        AtomicFile::TestControl::reset();
        MaterialImagePainter::TestControl::reset();
        ASSERT_EQ(Testing::modalCalls().size(), 2u) << "the export and the overwrite question";
        EXPECT_EQ(Testing::modalCalls().back().text, QStringLiteral("The file already exists. Replace it?"));
        EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("Export failed.")));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), original);
        EXPECT_EQ(outFiles(), QStringList{QStringLiteral("n_IR.jpeg")}) << "no temporary file left";
    }
}
