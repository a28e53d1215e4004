// Cells linked to a radiometric picture cell: the observer entry, relinking, the page's current
// picture cell, the link's XML form and what happens when either side is deleted.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Tarvik;

namespace {

// Counts the changes it hears, by picture cell.
class CountingLinkedCell : public ReportCellItemWithLinkedPic
{
public:
    // Built without a page, so a test decides whether and where the cell is placed. The first
    // argument of the two that follow the size stays null where a generator would go, and the
    // content entity comes from the fixtures.
    CountingLinkedCell()
        : ReportCellItemWithLinkedPic(8, 8, 4, nullptr, new ReportCellTest::TestContentEntity, nullptr)
    {
    }
    // Keeps the subject of each call, so a test sees both how often a picture notified this cell
    // and which picture it was.
    void update(RadiometricCellItem* subject) override { heard.push_back(subject); }
    int cellKind() const override { return 17; }
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }

    std::vector<RadiometricCellItem*> heard;
};

// Counts entries instead of asking whether one exists, so an observer that was attached twice
// shows as 2. The qualified call names the subject base whose list is meant.
int entriesOf(const RadiometricCellItem* picture, IObserver<RadiometricCellItem>* observer)
{
    const auto& list = picture->ISubject<RadiometricCellItem>::observers();
    return int(std::count(list.begin(), list.end(), observer));
}

// Takes over a node that hangs in no document or parent. A node that is part of a tree must not
// come here, as the tree would free it a second time. A null node is fine, because unique_ptr
// skips its deleter then.
std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> ownedNode(xmlNodePtr node)
{
    return {node, xmlFreeNode};
}

// A null argument leaves its child element out altogether, which is a different case from a child
// whose text is no number.
xmlNodePtr linkElement(const char* line, const char* index)
{
    xmlNodePtr link = xmlNewNode(nullptr, BAD_CAST "linkCell");
    if (line)
        appendXmlChild(link, newXmlTextElement("lineNum", std::string(line)));
    if (index)
        appendXmlChild(link, newXmlTextElement("ordinalNum", std::string(index)));
    return link;
}

TEST(LinkedCell, LinkingTwiceKeepsOneObserverEntryAndRelinkingMovesIt)
{
    ContentPageItemObj page;
    auto* a = new RadiometricCellItem(20, 10);
    auto* b = new RadiometricCellItem(20, 10);
    auto* linked = new CountingLinkedCell;
    page.lineAt(0)->insertCell(a);
    page.lineAt(0)->insertCell(b);
    page.lineAt(1)->insertCell(linked);
    EXPECT_EQ(linked->type(), 65794);
    // The cell answers to its own id 65794 and to several others, as a derived kind does to those
    // of its bases, but not to the neighbouring id 65795.
    for (int id : {65728, 65729, 65730, 65731, 65792, 65794})
        EXPECT_TRUE(linked->isTypeOf(id)) << id;
    EXPECT_FALSE(linked->isTypeOf(65795));
    EXPECT_EQ(linked->linkedCell(), nullptr);

    linked->setLinkedCell(a);
    // With a second entry for the same observer, one notification would reach update() twice, and
    // a later relinking could leave one entry behind.
    linked->setLinkedCell(a);
    EXPECT_EQ(entriesOf(a, linked), 1);
    EXPECT_EQ(page.mainPictureCell(), a);

    linked->setLinkedCell(b);
    EXPECT_EQ(entriesOf(a, linked), 0);
    EXPECT_EQ(entriesOf(b, linked), 1);
    EXPECT_EQ(page.mainPictureCell(), b);
    // Linking by itself has not called update() either: after three setLinkedCell() calls and a
    // notification from the old picture the record is still empty. The next call, from the new
    // picture, adds exactly one entry.
    a->notifyLinkedCells();
    EXPECT_TRUE(linked->heard.empty());
    b->notifyLinkedCells();
    ASSERT_EQ(linked->heard.size(), 1u);
    EXPECT_EQ(linked->heard[0], b);

    // Unlinking leaves the page's current picture cell as it was.
    linked->setLinkedCell(nullptr);
    EXPECT_EQ(linked->linkedCell(), nullptr);
    EXPECT_EQ(entriesOf(b, linked), 0);
    EXPECT_EQ(page.mainPictureCell(), b);
}

TEST(LinkedCell, DeletingThePictureUnlinksEveryCellAndDeletingTheCellsAfterwardsIsClean)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    auto* first = new CountingLinkedCell;
    auto* second = new CountingLinkedCell;
    page.lineAt(0)->insertCell(picture);
    page.lineAt(1)->insertCell(first);
    page.lineAt(1)->insertCell(second);
    first->setLinkedCell(picture);
    second->setLinkedCell(picture);
    EXPECT_EQ(page.mainPictureCell(), picture);

    // The deletion itself has to clear both links, since nothing is called on the two cells before
    // their pointers are checked.
    delete picture;
    EXPECT_EQ(first->linkedCell(), nullptr);
    EXPECT_EQ(second->linkedCell(), nullptr);
    // The page forgets the picture too.
    EXPECT_EQ(page.mainPictureCell(), nullptr);
    // An unlinked cell writes an empty element.
    auto link = ownedNode(first->linkCellXml(nullptr));
    ASSERT_TRUE(link);
    // No link means no children at all. The -1 values are for another case, a linked picture that
    // has no place in a page.
    EXPECT_EQ(link->children, nullptr);
    // Deleting the linked cells touches the deleted picture no more (ASan watches).
    delete first;
    delete second;
}

TEST(LinkedCell, DeletingALinkedCellDetachesItFromThePicture)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    page.lineAt(0)->insertCell(picture);
    auto* linked = new CountingLinkedCell;
    page.lineAt(1)->insertCell(linked);
    linked->setLinkedCell(picture);
    // The picture's own palette bar listens too.
    const auto& observers = picture->ISubject<RadiometricCellItem>::observers();
    // The test relies on observers() giving the picture's own list by reference: the same variable
    // shows two entries here and one after the delete.
    ASSERT_EQ(observers.size(), 2u);
    delete linked;
    ASSERT_EQ(observers.size(), 1u);
    EXPECT_EQ(observers.front(), static_cast<IObserver<RadiometricCellItem>*>(picture->paletteCell()));
    // Walks the list once more after the delete. An entry left behind would be called through a
    // dangling pointer here.
    picture->notifyLinkedCells();
}

// One link element to read and its expected result. A null line or index leaves that child out of
// the element.
struct ReadRow
{
    const char* line;
    const char* index;
    bool linksPicture;   // to the radiometric cell at line 2, index 0
};

TEST(LinkedCell, TheLinkIsWrittenAsLineAndIndexAndReadOnlyToARadiometricCell)
{
    const ReadRow rows[] = {
        {"2", "0", true},
        {"2", nullptr, false},    // a number missing
        {nullptr, "0", false},
        {"3", "0", false},        // a test cell there
        {"2", "5", false},        // no cell there
        {"x", "0", false},        // not a number: line 0, where nothing is
    };
    // Each row gets its own page and cells, so a link made by one row cannot satisfy the next.
    for (const ReadRow& row : rows) {
        ContentPageItemObj page;
        auto* picture = new RadiometricCellItem(20, 10);
        page.lineAt(2)->insertCell(picture);
        page.lineAt(3)->insertCell(new ReportCellTest::TestCell(5, 8, 8));
        auto* linked = new CountingLinkedCell;
        page.lineAt(5)->insertCell(linked);
        auto link = ownedNode(linkElement(row.line, row.index));
        // The return value is true even for the rows that link nothing, so a caller learns the
        // outcome from linkedCell() and not from the result.
        EXPECT_TRUE(linked->readLinkCellXml(link.get()));
        EXPECT_EQ(linked->linkedCell(), row.linksPicture ? picture : nullptr)
            << (row.line ? row.line : "-") << "/" << (row.index ? row.index : "-");
        // The link and the observer entry have to agree: a rejected position must not leave the
        // cell listening to the picture.
        EXPECT_EQ(entriesOf(picture, linked), row.linksPicture ? 1 : 0);
    }
}

TEST(LinkedCell, AFailedReadKeepsTheLinkAndTheWrittenLinkReadsBack)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    page.lineAt(2)->insertCell(new ReportCellTest::TestCell(5, 8, 8));
    page.lineAt(2)->insertCell(picture);
    auto* linked = new CountingLinkedCell;
    page.lineAt(4)->insertCell(linked);
    EXPECT_TRUE(linked->readLinkCellXml(nullptr));
    EXPECT_EQ(linked->linkedCell(), nullptr);
    linked->setLinkedCell(picture);

    auto written = ownedNode(linked->linkCellXml(nullptr));
    EXPECT_EQ(xmlChildText(written.get(), "lineNum"), "2");
    EXPECT_EQ(xmlChildText(written.get(), "ordinalNum"), "1");

    auto empty = ownedNode(xmlNewNode(nullptr, BAD_CAST "linkCell"));
    // An element without numbers reads as a success and changes nothing, so reading one cannot be
    // used to unlink a cell.
    EXPECT_TRUE(linked->readLinkCellXml(empty.get()));
    EXPECT_EQ(linked->linkedCell(), picture);

    auto* reader = new CountingLinkedCell;
    page.lineAt(6)->insertCell(reader);
    EXPECT_TRUE(reader->readLinkCellXml(written.get()));
    EXPECT_EQ(reader->linkedCell(), picture);

    // A picture cell outside a page gives -1 for both.
    RadiometricCellItem loose(20, 10);
    CountingLinkedCell outside;
    // Linking works without a page. Only the position is lacking, so both children are written,
    // with -1 as their text.
    outside.setLinkedCell(&loose);
    auto looseLink = ownedNode(outside.linkCellXml(nullptr));
    EXPECT_EQ(xmlChildText(looseLink.get(), "lineNum"), "-1");
    EXPECT_EQ(xmlChildText(looseLink.get(), "ordinalNum"), "-1");
    // Both cells are locals, so the link is undone while picture and observer are still alive.
    outside.setLinkedCell(nullptr);
}

} // namespace
