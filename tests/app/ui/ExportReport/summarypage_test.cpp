// The summary table and the summary page: dates and times of shoot times in local time, the
// rows fitted and filled, the selectable remarks, nothing stored, and the page's lines, thumbnail, entries
// of taken materials and refresh signal.
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QSignalSpy>

#include "tests/app/ui/ExportReport/summary_fixtures.h"
#include "tests/fixtures/time_zone_scope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

using namespace Tarvik;

namespace {

using SummaryFixtures::Entries;
using SummaryFixtures::text;

// Records what a page tells its observers. The pointer kept on destruction is there to be compared
// by address; the object behind it is going away and must not be used through it.
class Observer : public IObserver<SummaryPageItemObj>
{
public:
    void update(SummaryPageItemObj* subject) override { (void)subject; ++updates; }
    void subjectDestroyed(SummaryPageItemObj* subject) override { destroyed = subject; }
    int updates = 0;
    SummaryPageItemObj* destroyed = nullptr;
};

} // namespace

TEST(SummaryCell, IsAHeaderOfFourColumnsWithoutTitleHandlesOrStoredForm)
{
    SummaryItem summary;
    EXPECT_EQ(summary.type(), 65802);
    // The item answers to several type numbers besides its own 65802, so a check for one of these
    // more general kinds also accepts a summary table. 65820 is outside that set.
    for (const int t : {65728, 65729, 65730, 65731, 65792, 65794, 65802})
        EXPECT_TRUE(summary.isTypeOf(t)) << t;
    EXPECT_FALSE(summary.isTypeOf(65820));
    EXPECT_EQ(summary.cellKind(), 2);
    EXPECT_EQ(summary.typeName(), "baseCell");
    EXPECT_EQ(summary.unitSize().width(), 64);
    // A unit is 26 pixels wide, so 64 units make 1664 pixels, and four equal columns get 1664 / 4
    // = 416 each.
    EXPECT_EQ(summary.rectWidth(), 1664);
    EXPECT_FALSE(summary.isTitleVisible());
    ASSERT_EQ(summary.rowCount(), 1);
    ASSERT_EQ(summary.columnCount(), 4);
    const QStringList header = {QObject::tr("TheFileName"), QObject::tr("Date"), QObject::tr("Time"),
                                QObject::tr("Remark")};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(text(summary, 0, c), header[c]);
        EXPECT_EQ(summary.grid()->cellAt(0, c)->width(), 416);
    }
    EXPECT_NE(dynamic_cast<SummaryItemConfigUI*>(summary.configUI()), nullptr);
    summary.setLinkedCell(nullptr);
    EXPECT_EQ(summary.linkedCell(), nullptr);

    // Nothing written, nothing read.
    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    // The node belongs to no document, so the test frees it itself. Success together with an empty
    // child list shows that writing adds nothing and still does not count as a failure.
    ReportTemplatePackage package;
    EXPECT_TRUE(summary.writeXml(row, &package));
    EXPECT_EQ(row->children, nullptr);
    xmlFreeNode(row);
    QByteArray bytes;
    {
        // The inner block ends the stream before the bytes are looked at.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepareReportStream(out);
        summary.serialize(out);
    }
    EXPECT_TRUE(bytes.isEmpty());
    QByteArray sentinel;
    {
        // A known number stands where the table's data would be. If deserialize took even one
        // byte, the read after it would no longer give 77.
        QDataStream out(&sentinel, QIODevice::WriteOnly);
        out << qint32(77);
    }
    QDataStream in(sentinel);
    summary.deserialize(in);
    qint32 value = 0;
    in >> value;
    EXPECT_EQ(value, 77);
}

TEST(SummaryCell, RowsShowFileDateAndTimeInLocalTimeAndUnknownTimesAsUnknown)
{
    // The expected texts hold for one time zone only, so it is fixed here and the result does not
    // depend on the machine that runs the test.
    TimeZoneScope berlin("Europe/Berlin");
    const QString unknown = QObject::tr("Unknown");
    struct Case
    {
        qint64 time;
        QString date;
        QString clock;
    };
    // Berlin is one hour ahead of UTC in winter and two in summer: 1625097599 is 23:59:59 UTC on
    // 30 June, which becomes 01:59:59 on 1 July, so the date moves as well as the clock.
    const Case cases[] = {
        {0, unknown, unknown},
        {-1, unknown, unknown},
        {4291722061LL, unknown, unknown},
        {1609459200, QStringLiteral("2021-01-01"), QStringLiteral("01:00:00")},   // midnight UTC
        {1625097599, QStringLiteral("2021-07-01"), QStringLiteral("01:59:59")},   // summer time
        // Only the low 32 bits count: 2^32 + 1609459200.
        {4294967296LL + 1609459200LL, QStringLiteral("2021-01-01"), QStringLiteral("01:00:00")},
    };
    // The list is filled by hand because the cases carry more than an entry does. The pointers
    // lead to separately allocated entries, so they stay valid while the owning vector grows.
    Entries entries({});
    for (const Case& c : cases)
        entries.owned.push_back(std::make_unique<SummaryEntry>(SummaryEntry{QStringLiteral("IR_%1.jpg").arg(c.time), c.time}));
    for (const auto& entry : entries.owned)
        entries.pointers << entry.get();
    SummaryItem summary;
    // Rows must be fitted before they are filled, since filling does not create rows. Six cases
    // and the header make seven rows.
    summary.fitRowCount(entries.pointers);
    ASSERT_EQ(summary.rowCount(), int(std::size(cases)) + 1);
    summary.setSummaryRows(entries.pointers, false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Row 0 is the header, so entry i stands in row i + 1.
        const int row = int(i) + 1;
        EXPECT_EQ(text(summary, row, 0), QStringLiteral("IR_%1.jpg").arg(cases[i].time));
        EXPECT_EQ(text(summary, row, 1), cases[i].date) << cases[i].time;
        EXPECT_EQ(text(summary, row, 2), cases[i].clock) << cases[i].time;
        EXPECT_TRUE(text(summary, row, 3).isEmpty());
        EXPECT_TRUE(summary.grid()->cellAt(row, 3)->isSelectable());
        // Only the remark is open to the user; the other three columns come from the entry and
        // cannot be selected.
        for (int c = 0; c < 3; ++c)
            EXPECT_FALSE(summary.grid()->cellAt(row, c)->isSelectable()) << row << "," << c;
    }
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(summary.grid()->cellAt(0, c)->isSelectable()) << c;
    // Fewer entries drop rows; none leaves the header alone.
    summary.fitRowCount(entries.pointers.mid(0, 2));
    // Two entries and the header.
    EXPECT_EQ(summary.rowCount(), 3);
    summary.fitRowCount({});
    EXPECT_EQ(summary.rowCount(), 1);
    EXPECT_EQ(text(summary, 0, 0), QObject::tr("TheFileName"));
}

TEST(SummaryCell, RefillingUnchangedTextsLeavesTheCellsAlone)
{
    TimeZoneScope berlin("Europe/Berlin");
    SummaryItem summary;
    Entries entries({{QStringLiteral("IR_0001.jpg"), 1609459200}});
    summary.fitRowCount(entries.pointers);
    summary.setSummaryRows(entries.pointers, false);
    TableTextCellItem* file = summary.grid()->cellAt(1, 0);
    const double fitted = file->height();
    // A height no text needs: fitting the text again would take it back.
    file->setHeight(fitted + 37);
    // Makes sure the extra height was accepted, as otherwise the checks below would pass without
    // showing anything.
    ASSERT_DOUBLE_EQ(file->height(), fitted + 37);
    // The first argument counts entries, not table rows: 0 fills table row 1, just below the
    // header.
    summary.fillRow(0, *entries.pointers[0]);
    EXPECT_DOUBLE_EQ(file->height(), fitted + 37);
    // The height belongs to the whole row, so the date cell beside the file name has grown by the
    // same 37 pixels.
    EXPECT_DOUBLE_EQ(summary.grid()->cellAt(1, 1)->height(), fitted + 37);
    // A new file name is set and fitted.
    entries.pointers[0]->fileText = QStringLiteral("IR_0002.jpg");
    summary.fillRow(0, entries.pointers[0]);
    EXPECT_EQ(text(summary, 1, 0), QStringLiteral("IR_0002.jpg"));
    // Setting a new text measures the row again, which also drops the 37 extra pixels.
    EXPECT_DOUBLE_EQ(file->height(), fitted);
    // The remark the user typed stays.
    summary.setCellData(1, 3, QStringLiteral("hot spot"), TableCellGrid::TextRole);
    summary.fillRow(0, *entries.pointers[0]);
    EXPECT_EQ(text(summary, 1, 3), QStringLiteral("hot spot"));
    // Rows beyond the table are not filled.
    summary.fillRow(5, *entries.pointers[0]);
    // A null entry is passed over like a row that does not exist; neither call adds a row.
    summary.fillRow(0, nullptr);
    EXPECT_EQ(summary.rowCount(), 2);
}

TEST(SummaryPage, IsMadeOfATitleLineAndATableWithItsHeader)
{
    SummaryPageItemObj page;
    EXPECT_EQ(page.type(), 66081);
    ASSERT_EQ(page.lineCount(), 2);
    ASSERT_NE(page.titleItem, nullptr);
    ASSERT_NE(page.summaryItem, nullptr);
    EXPECT_EQ(page.cellAt(0, 0), page.titleItem);
    EXPECT_EQ(page.cellAt(1, 0), page.summaryItem);
    EXPECT_EQ(page.titleItem->unitSize().width(), 64);
    EXPECT_EQ(page.titleItem->text(), page.pageTitle());
    EXPECT_EQ(page.pageTitle(), SummaryPageItemObj::tr("SummaryPageYqpmBgbduR"));
    EXPECT_EQ(page.summaryItem->rowCount(), 1);
    auto* lines = static_cast<QGraphicsLinearLayout*>(page.layout());
    qreal left = 0, top = 0, right = 0, bottom = 0;
    lines->getContentsMargins(&left, &top, &right, &bottom);
    // The rectangle serves only to compare four margins in one check; its last two values are the
    // right and bottom margins, not a size.
    EXPECT_EQ(QRectF(left, top, right, bottom), QRectF(200, 200, 200, 200));
    EXPECT_EQ(lines->spacing(), 16);

    // The forwarders reach the table.
    Entries entries({{QStringLiteral("x.jpg"), 0}});
    page.fitRowCount(entries.pointers);
    page.setSummaryRows(entries.pointers, false);
    EXPECT_EQ(page.summaryItem->rowCount(), 2);
    EXPECT_EQ(text(*page.summaryItem, 1, 0), QStringLiteral("x.jpg"));
    // An empty list of picture cells takes the row just added away again and leaves the header.
    page.setRowsFromPictureCells({});
    EXPECT_EQ(page.summaryItem->rowCount(), 1);
}

TEST(SummaryPage, ThumbnailIsThePagePictureOutsideAScene)
{
    // Allocated on the heap because the scene takes the page over in addItem and deletes it.
    auto* page = new SummaryPageItemObj;
    const QImage alone = page->thumbnailPixmap().toImage();
    ASSERT_FALSE(alone.isNull());
    // Both pictures are brought to one pixel format first, so that only their content is compared.
    EXPECT_EQ(alone.convertToFormat(QImage::Format_RGB32),
              QPixmap(QString::fromLatin1(kSummaryPageThumbnail)).toImage().convertToFormat(QImage::Format_RGB32));
    QGraphicsScene scene;
    scene.addItem(page);
    const QPixmap drawn = page->thumbnailPixmap();
    EXPECT_EQ(drawn.size(), QSize(2100, 2970));
    // The table's top border is drawn: the scene, not the stored picture.
    const QImage image = drawn.toImage();
    // The table's place in the scene is used directly as pixel positions, which works because the
    // page lies at the scene's origin and is drawn at one pixel per scene unit.
    const QRectF table = page->summaryItem->mapRectToScene(page->summaryItem->rectInParent());
    int dark = 0;
    for (int x = int(table.left()) + 5; x < int(table.right()) - 5; ++x)
        dark += qGray(image.pixel(x, int(table.top()))) < 128 ? 1 : 0;
    // More than half of the row has to be dark. A table 1664 pixels wide needs over 832 dark
    // pixels, which a few letters or side borders could not supply.
    EXPECT_GT(dark, int(table.width()) / 2);
}

TEST(SummaryPage, EntriesComeFromTakenMaterialsAndThePanelRefreshesItsOwnPage)
{
    // The starting values are recognisable, so a call that should leave the entry alone can be
    // told from one that clears it.
    SummaryEntry entry{QStringLiteral("kept"), 42};
    TakedMaterial material;
    TakedMaterialFileInfo info;
    // The two bytes are one character in UTF-8. Reading the name as Latin-1 would give two
    // characters and fail the comparison below.
    info.strFileName = "IR_\xC3\xA4.jpg";
    material.setFileInfo(info);
    // This is a copy, so the changed shoot time reaches the material only through setDeviceParams.
    DeviceParams params = material.getDeviceParams();
    params.llShootTime = 1609459200;
    material.setDeviceParams(params);
    materialEntryFromTakedMaterial(&entry, nullptr);
    EXPECT_EQ(entry.fileText, QStringLiteral("kept"));
    EXPECT_EQ(entry.shootTime, 42);
    // A null entry gives the function nowhere to write; the call just has to return.
    materialEntryFromTakedMaterial(nullptr, &material);
    materialEntryFromTakedMaterial(&entry, &material);
    EXPECT_EQ(entry.fileText, QString::fromUtf8("IR_\xC3\xA4.jpg"));
    EXPECT_EQ(entry.shootTime, 1609459200);

    SummaryPageItemObj page;
    // A second page shows that a refresh reaches the panel's own page and not every summary page.
    SummaryPageItemObj other;
    QSignalSpy spy(&page, &SummaryPageItemObj::signalUpdateSummaryItem);
    QSignalSpy otherSpy(&other, &SummaryPageItemObj::signalUpdateSummaryItem);
    auto* panel = qobject_cast<SummaryItemConfigUI*>(page.summaryItem->configUI());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->page, &page);
    panel->onRefresh();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(otherSpy.count(), 0);
    // A panel on another kind of page, or on none, asks nothing.
    ContentPageItemObj content;
    // The panel can hold any kind of page, so it has to check the kind before asking for a
    // refresh.
    panel->page = &content;
    panel->onRefresh();
    panel->page = nullptr;
    panel->onRefresh();
    EXPECT_EQ(spy.count(), 1);

    // The page's observers hear that it goes.
    Observer observer;
    auto* doomed = new SummaryPageItemObj;
    doomed->attach(&observer);
    delete doomed;
    // The page is already deleted here; the two pointers are compared but not followed.
    EXPECT_EQ(observer.destroyed, doomed);
}
