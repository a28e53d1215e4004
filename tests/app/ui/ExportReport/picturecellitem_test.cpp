// The picture cell: pictures from files (also files that are no picture, pipes and pictures of
// a hostile size), the picture types with a linked picture cell, the caption, the XML names and
// both stored forms.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/configUI/panels/pictureconfigui.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>

using namespace Tarvik;

namespace {

// A picture whose every pixel differs from its neighbours, written as PNG.
QString writeUnevenPicture(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // The colour depends on both coordinates: (0,0) gives 0,0,0, (1,0) gives 7,0,0 and (0,1) gives
    // 1,5,0. The modulo keeps each channel within 0 to 255.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    // PNG loses nothing, so a test can compare what a cell shows with the written file pixel for
    // pixel.
    image.save(path, "PNG");
    return path;
}

// A PNG head that declares width x height and has no pixels.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray bytes = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    // One buffer serves both numbers, since append copies its four bytes before the next
    // conversion overwrites them. A width of 100000 is stored as 00 01 86 a0.
    char be[4];
    qToBigEndian(width, be);
    bytes.append(be, 4);
    qToBigEndian(height, be);
    bytes.append(be, 4);
    bytes.append(QByteArray::fromHex("0806000000"));
    bytes.append(QByteArray(4, '\0'));
    return bytes;
}

// The cell's stored record followed by a marker. A reader that finds 0x600d next has consumed
// exactly the record; being a qint32, the marker can also be cut off again with chop(4).
QByteArray written(PictureUnitItem* cell)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Every stream that reads these bytes is prepared by the same call, so that both ends agree on
    // the encoding.
    prepareReportStream(out);
    cell->serialize(out);
    out << qint32(0x600d);
    return bytes;
}

// Gives each test its own directory and a source of derived pictures whose sizes differ, so that
// the size of a shown pixmap tells where it came from.
class PictureCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The source reads the members when it is called, not when it is installed. A test can
        // therefore change derivedFrom midway, and the two pixmaps may be filled in afterwards.
        // Type 3 gets the 64x48 picture, other types the 40x30 one, and a cell other than
        // derivedFrom a null pixmap.
        PictureUnitItem::setDerivedPictureSource([this](RadiometricCellItem* cell, int type) {
            return cell == derivedFrom ? (type == 3 ? visible : aligned) : QPixmap();
        });
        aligned = QPixmap::fromImage(QImage(writeUnevenPicture(dir.filePath("a.png"), QSize(40, 30))));
        visible = QPixmap::fromImage(QImage(writeUnevenPicture(dir.filePath("v.png"), QSize(64, 48))));
    }
    // The installed source holds a pointer to this fixture, so it has to be removed before the
    // fixture is destroyed.
    void TearDown() override { PictureUnitItem::setDerivedPictureSource({}); }

    QTemporaryDir dir;
    // While this is null, no existing cell matches and the source has no picture to give.
    RadiometricCellItem* derivedFrom = nullptr;
    QPixmap aligned;
    QPixmap visible;
};

TEST_F(PictureCellTest, AFileThatIsNoPictureClearsThePictureButKeepsItsPathAndName)
{
    ContentPageItemObj page;
    // This radiometric cell is never linked. It only keeps the page from being one without
    // pictures, a case in which other rules choose what is shown.
    page.lineAt(0)->insertCell(new RadiometricCellItem(20, 10));
    auto* cell = new PictureUnitItemV2(32, 53);
    page.lineAt(1)->insertCell(cell);
    EXPECT_EQ(cell->type(), 65817);
    EXPECT_TRUE(cell->isTypeOf(65800));
    EXPECT_EQ(cell->cellKind(), 25);
    const QString text = dir.filePath("notes.txt");
    {
        // The inner block closes the file, so the text is on disk before the cell tries to read
        // it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all\n");
    }
    // With an empty name argument the cell takes the file's name, even though the load fails.
    cell->setPicture(text, QString());
    EXPECT_FALSE(cell->isLoaded());
    EXPECT_EQ(cell->pictureName(), QStringLiteral("notes.txt"));
    EXPECT_EQ(cell->captionItem()->name(), QStringLiteral("notes.txt"));
    // Applying a type empties the caption when the file yields no picture, but the path must
    // survive, because it is what the record stores.
    cell->setPictureType(PictureUnitItem::CommonPicture);
    EXPECT_TRUE(cell->captionItem()->name().isEmpty());
    EXPECT_EQ(cell->picturePath(), text);
    const QByteArray bytes = written(cell);
    QDataStream in(bytes);
    prepareReportStream(in);
    // The fields are read by hand in stored order: two sizes, the rectangle, the type, the link's
    // line and index, then the path. A line of -1 stands for no link.
    QSize size;
    QRectF rect;
    qint32 type = 0, line = 0, index = 0;
    QString path;
    in >> size >> size >> rect >> type >> line >> index >> path;
    EXPECT_EQ(type, 1);
    EXPECT_EQ(line, -1);
    EXPECT_EQ(path, text);

    // A readable picture is shown with its file name.
    const QString png = writeUnevenPicture(dir.filePath("cabinet.png"), QSize(50, 20));
    cell->setPicture(png, QString());
    EXPECT_TRUE(cell->isLoaded());
    EXPECT_EQ(cell->captionText(), QStringLiteral("cabinet.png"));
    // Both sides are brought to one format first, because QImage comparison depends on the format
    // and a pixmap may hand back a different one than the file had.
    EXPECT_EQ(cell->currentPicture().toImage().convertToFormat(QImage::Format_RGB32),
              QImage(png).convertToFormat(QImage::Format_RGB32));
    cell->setCaptionVisible(false);
    EXPECT_TRUE(cell->captionText().isEmpty());
}

TEST_F(PictureCellTest, APipeAndAPictureOfAHostileSizeGiveTheNullPictureAtOnce)
{
    PictureUnitItem cell(32, 53);
    const QString fifo = dir.filePath("pipe.png");
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.png");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file has 33 bytes but declares 100000 x 100000 pixels, which at four bytes each
        // would need 40 GB if the declared size were allocated.
        file.write(pngDeclaring(100000, 100000));
    }
    // The directory itself is the fourth case. Each path is tried through the loader alone and
    // through setPicture, and the cell keeps the path although nothing loads.
    for (const QString& path : {fifo, huge, dir.filePath("missing.png"), dir.path()}) {
        cell.setPicturePath(path);
        EXPECT_TRUE(cell.loadPictureFile().isNull()) << path.toStdString();
        cell.setPicture(path, QString());
        EXPECT_FALSE(cell.isLoaded()) << path.toStdString();
        EXPECT_EQ(cell.picturePath(), path);
    }
}

TEST_F(PictureCellTest, TypesTakeTheLinkedPicturesDerivedPicturesAndThePageWithoutPicturesShowsTheFile)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    page.lineAt(0)->insertCell(picture);
    derivedFrom = picture;
    auto* cell = new PictureUnitItem(32, 53);
    page.lineAt(1)->insertCell(cell);
    const QString png = writeUnevenPicture(dir.filePath("file.png"), QSize(30, 10));
    cell->setPicturePath(png);
    cell->setLinkedCell(picture);
    // Linking only marks the cell for a refresh; the setPictureType calls below apply a type at
    // once, without a paint.
    EXPECT_TRUE(cell->isRefreshPending());

    struct Row
    {
        int type;
        QSize size;
    };
    // The file is 30x10, so the sizes show the choice: type 0 prefers the derived picture over the
    // file, type 1 takes the file despite the link, and types 2 and 3 take their own derived
    // pictures.
    for (const Row& row : {Row{0, QSize(40, 30)}, Row{1, QSize(30, 10)}, Row{2, QSize(40, 30)}, Row{3, QSize(64, 48)}}) {
        cell->setPictureType(row.type);
        EXPECT_EQ(cell->pixmap().size(), row.size) << row.type;
        EXPECT_TRUE(cell->isLoaded()) << row.type;
    }
    // The loop ended on type 3, so this is the name given to that type's picture, not the file's
    // name.
    EXPECT_TRUE(cell->pictureName().endsWith(QObject::tr("VisibleLightpanoramaMLXIihMJ")));
    // Type 0 without a derived picture falls back to the file.
    derivedFrom = nullptr;
    cell->setPictureType(0);
    EXPECT_EQ(cell->pixmap().size(), QSize(30, 10));
    EXPECT_EQ(cell->pictureName(), QStringLiteral("file.png"));

    // The picture cell goes: the picture is cleared and the next paint applies the type.
    delete picture;
    // Deleting the radiometric cell clears the link by itself and also leaves the page without any
    // such cell, which the type 2 check below relies on.
    EXPECT_EQ(cell->linkedCell(), nullptr);
    EXPECT_TRUE(cell->isRefreshPending());
    // Without radiometric cells on the page a type-2 cell with a path shows the file.
    cell->setPictureType(2);
    EXPECT_EQ(cell->pixmap().size(), QSize(30, 10));
}

TEST_F(PictureCellTest, XmlNamesTheTypesAndTheCaptionFlag)
{
    struct Row
    {
        const char* name;
        int type;
    };
    // The match is on the whole name: "opticalFullView" lacks the ending of the type 3 name and
    // falls back to 0, as the empty name does.
    for (const Row& row : {Row{"autoSelect", 0}, Row{"commonPicType", 1}, Row{"opticalAlignType", 2},
                           Row{"opticalFullViewType", 3}, Row{"opticalFullView", 0}, Row{"", 0}})
        EXPECT_EQ(PictureUnitItem::pictureTypeFromXmlName(row.name), row.type) << row.name;
    EXPECT_STREQ(PictureUnitItem::pictureTypeXmlName(7), "autoSelect");
    EXPECT_STREQ(PictureUnitItem::pictureTypeXmlName(-1), "autoSelect");
    EXPECT_STREQ(PictureUnitItem::pictureTypeXmlName(3), "opticalFullViewType");

    ReportTemplatePackage package;
    PictureUnitItem cell(32, 53);
    // The cell accepts an unknown type number, but it is written as "autoSelect", so reading it
    // back gives 0.
    cell.setPictureType(7);
    // The caller owns the returned node, which is not part of a document, and frees it with
    // xmlFreeNode.
    std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> property(cell.propertyXml(&package), xmlFreeNode);
    EXPECT_EQ(xmlChildText(property.get(), "picType"), "autoSelect");
    EXPECT_EQ(xmlChildText(property.get(), "pictureNameVisFlag"), "true");

    // A new cell shows its caption, so each of these values has to switch it off. "True" and "1"
    // do not count as the "true" that the writer produces.
    for (const char* flag : {"True", "false", "1"}) {
        PictureUnitItem reader(32, 53);
        std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> read(xmlNewNode(nullptr, BAD_CAST "property"), xmlFreeNode);
        appendXmlChild(read.get(), newXmlTextElement("picType", std::string("opticalFullView")));
        appendXmlChild(read.get(), newXmlTextElement("pictureNameVisFlag", std::string(flag)));
        EXPECT_TRUE(reader.readPropertyXml(read.get(), &package));
        EXPECT_EQ(reader.pictureType(), 0) << flag;
        EXPECT_FALSE(reader.isCaptionVisible()) << flag;
    }
    PictureUnitItem reader(32, 53);
    EXPECT_FALSE(reader.readPropertyXml(nullptr, &package));
}

TEST_F(PictureCellTest, ASecondFormRecordWhoseLinkNamesNoCellStillConsumesItsPath)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    page.lineAt(0)->insertCell(picture);
    auto* source = new PictureUnitItemV2(32, 53);
    page.lineAt(1)->insertCell(source);
    const QString png = writeUnevenPicture(dir.filePath("kept.png"), QSize(12, 9));
    source->setPicture(png, QString());
    source->setPictureType(1);
    source->setLinkedCell(picture);
    QByteArray first = written(source);
    // Cuts off the four-byte marker, so that a second record can follow directly.
    first.chop(4);
    // The same record linked to a place with no cell, then the record again.
    QByteArray broken = first;
    {
        // Reading up to the type leaves the stream at the link's line. The two numbers then
        // overwrite line and index in place, and the record keeps its length and its path.
        QDataStream patch(&broken, QIODevice::ReadWrite);
        prepareReportStream(patch);
        QSize size;
        QRectF rect;
        qint32 type = 0;
        patch >> size >> size >> rect >> type;
        patch << qint32(9) << qint32(9);
    }
    // The broken record comes first: if its reader stopped before the path, the second cell would
    // start at the wrong byte and its checks and the marker would fail.
    QByteArray bytes = broken + first;
    {
        QDataStream out(&bytes, QIODevice::Append);
        prepareReportStream(out);
        out << qint32(0x600d);
    }
    auto* a = new PictureUnitItemV2(10, 10);
    auto* b = new PictureUnitItemV2(10, 10);
    // Both cells are put on the page before reading, because the stored line and index are looked
    // up there.
    page.lineAt(2)->insertCell(a);
    page.lineAt(2)->insertCell(b);
    QDataStream in(bytes);
    prepareReportStream(in);
    a->deserialize(in);
    b->deserialize(in);
    qint32 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x600d);
    EXPECT_TRUE(in.atEnd());
    // The record carried type 1 and a path, yet the cell with the unresolved link takes neither
    // and stays as a new cell.
    EXPECT_TRUE(a->picturePath().isEmpty());
    EXPECT_EQ(a->pictureType(), 0);
    EXPECT_EQ(b->linkedCell(), picture);
    EXPECT_EQ(b->pictureType(), 1);
    EXPECT_EQ(b->picturePath(), png);
    EXPECT_TRUE(b->isLoaded());

    // Off a page nothing is read.
    PictureUnitItemV2 loose(10, 10);
    QDataStream again(bytes);
    prepareReportStream(again);
    loose.deserialize(again);
    EXPECT_EQ(again.device()->pos(), 0);
}

TEST_F(PictureCellTest, ADoubleClickOffersAnImportOnlyForACellThatShowsAFile)
{
    // This cell is put on no page or scene, so the test deletes it itself; the other one belongs
    // to the scene once added.
    auto* picture = new RadiometricCellItem(20, 10);
    auto* cell = new PictureUnitItem(32, 53);
    QGraphicsScene scene;
    scene.addItem(cell);
    auto* panel = qobject_cast<PictureConfigUI*>(cell->configUI());
    ASSERT_TRUE(panel);
    int offers = 0;
    QObject::connect(panel, &PictureConfigUI::signalItemDoubleClicked, [&offers] { ++offers; });
    // The event goes straight to the cell through the scene, so no view is needed.
    auto doubleClick = [&] {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setButton(Qt::LeftButton);
        event.setPos(QPointF(20, 20));
        scene.sendEvent(cell, &event);
    };
    struct Row
    {
        int type;
        bool linked;
        int offers;
    };
    // A linked picture cell without material still offers the import for type 0.
    const Row rows[] = {{0, false, 1}, {1, false, 1}, {2, false, 0}, {3, false, 0}, {0, true, 1}, {2, true, 0}};
    for (const Row& row : rows) {
        offers = 0;
        cell->setLinkedCell(row.linked ? picture : nullptr);
        cell->setPictureType(row.type);
        doubleClick();
        EXPECT_EQ(offers, row.offers) << row.type << " " << row.linked;
    }
    // The link is removed before its target is deleted.
    cell->setLinkedCell(nullptr);
    delete picture;
}

} // namespace

// The caption under the picture belongs to the cell's space in its line: a text on the next
// line starts below the caption instead of under it.
TEST_F(PictureCellTest, TheNextLineStartsBelowTheCaption)
{
    ContentPageItemObj page;
    auto* cell = new PictureUnitItem(32, 10);
    auto* below = new TextUnitItem(40, 3, 1);
    page.lineAt(0)->insertCell(cell);
    page.lineAt(1)->insertCell(below);
    cell->setPicture(writeUnevenPicture(dir.filePath("c.png"), QSize(48, 20)), QStringLiteral("Front wall"));
    ASSERT_TRUE(cell->isCaptionVisible());
    ASSERT_FALSE(cell->captionText().isEmpty());
    // The page is in no outer layout, so it is given its preferred size here for its lines to be
    // laid out.
    page.resize(page.effectiveSizeHint(Qt::PreferredSize));
    // Measures the content without the caption, in scene coordinates, so that cells of different
    // lines can be compared.
    const auto sceneRect = [](const ReportCellItem* item) { return item->mapRectToScene(item->contentEntity()->rect()); };
    // The lines are not yet in place when resize returns; measuring earlier could find both cells
    // at the same height.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return sceneRect(below).top() > sceneRect(cell).top(); }));
    const QRectF picture = sceneRect(cell);
    const QRectF caption = cell->captionItem()->mapRectToScene(cell->captionItem()->rectInParent());
    const QRectF next = sceneRect(below);
    ASSERT_GT(caption.height(), 0);
    // The small tolerance absorbs rounding from mapping to the scene.
    EXPECT_GE(caption.top(), picture.bottom() - 1e-6);
    EXPECT_FALSE(caption.intersects(next)) << caption.bottom() << " over " << next.top();
    EXPECT_GE(next.top(), caption.bottom() - 1e-6);
    // The preferred height is a whole number of cell units, the same count that unitSize reports.
    EXPECT_EQ(cell->effectiveSizeHint(Qt::PreferredSize).height(), cell->unitSize().height() * double(kCellUnitHeight));
}
