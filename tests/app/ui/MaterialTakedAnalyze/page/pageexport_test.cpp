// The picture page's picture export over saved generated pictures: the dialog's proposal, the
// files each kind writes (read back and decoded), the notes in their order, the stored export
// folder, and failures that leave an existing file byte-identical.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"

#include "app/ui/MaterialTakedAnalyze/dialogs/exportpicdialog.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/files/atomicfile.h"
#include "core/paths/locationssetting.h"
#include "platform/os/osservices.h"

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

// A temperature field on a 64 x 48 raw frame: a ramp rising along x (to the left when
// mirrored) and a little along y, with a hot disc of radius 6 on the warm side. Raw counts
// rise with the temperature, so the field's order is the temperatures' order.
constexpr int fieldWidth = 64, fieldHeight = 48;
uint16_t fieldRaw(int x, int y, bool mirrored)
{
    const int along = mirrored ? fieldWidth - 1 - x : x;
    const int dx = along - 48, dy = y - 16;
    return uint16_t(3000 + 150 * along + 20 * y + (dx * dx + dy * dy <= 36 ? 2500 : 0));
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
    return MaterialFixtures::savedPicture(*picture);
}

// Ranks of the values (ties share their mean rank).
std::vector<double> ranks(const std::vector<double>& values)
{
    std::vector<size_t> order(values.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        for (size_t k = i; k <= j; ++k)
            rank[order[k]] = (double(i) + double(j)) / 2.0;
        i = j + 1;
    }
    return rank;
}

// Spearman's rank correlation of two equally long series.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = double(ra.size());
    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        meanA += ra[i] / n;
        meanB += rb[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        ab += (ra[i] - meanA) * (rb[i] - meanB);
        aa += (ra[i] - meanA) * (ra[i] - meanA);
        bb += (rb[i] - meanB) * (rb[i] - meanB);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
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
                EXPECT_EQ(call.title, QStringLiteral("ExportPicture"));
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
            EXPECT_TRUE(note.second.startsWith(QStringLiteral("ExportSuccessful <a ")));
            EXPECT_TRUE(note.second.contains(QStringLiteral("href=\"file://") + folder + QLatin1Char('"')))
                << note.second.toStdString();
        } else {
            EXPECT_EQ(note.second, QStringLiteral("ExportFailure"));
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

// The exported thermal picture shows the temperatures of its own picture, pixel by pixel: the
// brightness of every pixel outside the overlays (the palette runs from dark to bright with the
// temperature) follows the order of the source's raw field at that place. Two pictures with
// mirrored fields are exported in turn, so an export of the picture shown before reads as the
// other field.
TEST_F(ExportTest, TheThermalPictureShowsTheTemperaturesOfItsPicture)
{
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "field falling along x" : "field rising along x");
        const QString name = mirrored ? QStringLiteral("b") : QStringLiteral("a");
        const QString source = m_dir.filePath(name + QStringLiteral(".jpg"));
        ASSERT_TRUE(controltest::writeBytes(source, fieldPicture(mirrored)));
        std::unique_ptr<TakedMaterial> opened = controltest::openFile(source);
        ASSERT_NE(opened, nullptr);
        const uint32_t id = add(std::move(opened));
        show(id);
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

        // The overlays (watermark, palette bar, parameter box) where the painter puts them.
        MaterialImagePainter painter;
        painter.setTakedMaterial(registered(id));
        ASSERT_EQ(painter.outputSize(), exported.size());
        const QRectF overlays[] = {painter.watermarkRect(), painter.paletteBarRect(), painter.parameterBoxRect()};
        std::vector<double> shown, own, other;
        for (int y = 0; y < exported.height(); ++y) {
            for (int x = 0; x < exported.width(); ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                if (std::any_of(std::begin(overlays), std::end(overlays),
                                [&](const QRectF& r) { return r.adjusted(-2, -2, 2, 2).contains(centre); }))
                    continue;
                const int rawX = std::min(fieldWidth - 1, int(centre.x() * fieldWidth / exported.width()));
                const int rawY = std::min(fieldHeight - 1, int(centre.y() * fieldHeight / exported.height()));
                shown.push_back(qGray(exported.pixel(x, y)));
                own.push_back(fieldRaw(rawX, rawY, mirrored));
                other.push_back(fieldRaw(rawX, rawY, !mirrored));
            }
        }
        ASSERT_GT(shown.size(), size_t(exported.width() * exported.height() / 2)) << "the overlays cover the picture";
        const double withOwn = rankCorrelation(shown, own);
        // The palette's brightness rises with the temperature nearly everywhere (the overlays'
        // rule markers and the JPEG's ringing lower the correlation to about 0.7 - 0.85).
        EXPECT_GT(withOwn, 0.5) << "the exported pixels do not follow the picture's temperatures";
        EXPECT_LT(rankCorrelation(shown, other), 0.0) << "the exported pixels follow the other picture";
        // The hot disc is the brightest part.
        double disc = 0, rest = 0;
        int discCount = 0, restCount = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            const bool inDisc = own[i] >= 3000 + 2500;
            (inDisc ? disc : rest) += shown[i];
            ++(inDisc ? discCount : restCount);
        }
        ASSERT_GT(discCount, 0);
        EXPECT_GT(disc / discCount, rest / restCount + 20) << "the hot disc is not the bright part";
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
        EXPECT_EQ(Testing::modalCalls().back().text, QStringLiteral("TheFileAlreadyExistselsWvfIh"));
        EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("ExportFailure")));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), original);
        EXPECT_EQ(outFiles(), QStringList{QStringLiteral("n_IR.jpeg")}) << "no temporary file left";
    }
}
