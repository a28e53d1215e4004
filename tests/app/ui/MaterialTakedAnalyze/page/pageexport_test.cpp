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

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace pagecommandstest {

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
