// The size row: the observed cell's size in hundreds of pixels in the default locale, typed
// sizes read as shown, the handles that enable the edits, the limits, the kept ratio and a
// destroyed cell.
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <memory>

namespace {

using namespace Tarvik;
using ReportCellTest::TestCell;

// The default locale for the scope of a test.
class ScopedLocale
{
public:
    // m_previous copies the default before the body replaces it, so the destructor can put it back
    // even when a failed ASSERT leaves the test early.
    explicit ScopedLocale(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// A cell with the given handles.
class HandleCell : public ReportCellItem
{
public:
    // 20 by 10 units, with the flags passed straight to the base. The two stream overrides return
    // the stream untouched, so such a cell stores nothing.
    explicit HandleCell(int flags) : ReportCellItem(20, 10, flags, nullptr, new ReportCellTest::TestContentEntity) {}
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }
};

// Counts the notices the cell sends its observers.
struct NoticeCounter : IObserver<ReportCellItem>
{
    void update(ReportCellItem* subject) override
    {
        (void)subject;
        ++updates;
    }
    int updates = 0;
};

void type(BrixControl::CLineEdit* edit, const QString& text)
{
    // Setting the text by code ends no edit, so the signal a user's Enter or focus change would
    // cause is emitted by hand.
    edit->setText(text);
    emit edit->editingFinished();
}

TEST(WidthAndHeightSettingWidget, ShowsTheSizeInTheDefaultLocale)
{
    // A width unit is 26 pixels and a height unit 10: 64 units give 1664, shown as 16.64, and 52
    // give 520, shown as 5.20 with its trailing zero.
    const struct
    {
        const char* locale;
        const char* width;
        const char* height;
    } cases[] = {{"C", "16.64", "5.20"}, {"de_DE", "16,64", "5,20"}, {"en_US", "16.64", "5.20"}};
    PanelTest::PanelHarness harness(0);
    auto* cell = new TestCell(70, 64, 52);
    harness.place(cell, 1);
    for (const auto& c : cases) {
        // Set before the row is built, so the texts are made in this locale. The row is destroyed
        // first at the end of the turn, then the old default returns.
        ScopedLocale locale{QLocale(QString::fromLatin1(c.locale))};
        WidthAndHeightSettingWidget row;
        row.setReportCell(cell);
        EXPECT_EQ(row.widthEdit()->text(), QString::fromLatin1(c.width)) << c.locale;
        EXPECT_EQ(row.heightEdit()->text(), QString::fromLatin1(c.height)) << c.locale;
        // Confirming the shown text changes nothing.
        NoticeCounter counter;
        // Attached only after setReportCell, so notices from taking the cell are not counted. The
        // cell outlives the counter, hence the detach at the end of the turn.
        cell->attach(&counter);
        emit row.widthEdit()->editingFinished();
        emit row.heightEdit()->editingFinished();
        EXPECT_EQ(counter.updates, 0) << c.locale;
        EXPECT_EQ(cell->rectInParent().size(), QSizeF(1664, 520)) << c.locale;
        cell->detach(&counter);
    }
}

TEST(WidthAndHeightSettingWidget, TypedSizesAreLimitedAndTextThatIsNoSizeIsRefused)
{
    ScopedLocale locale{QLocale(QStringLiteral("de_DE"))};
    PanelTest::PanelHarness harness(0);
    auto* cell = new TestCell(70, 40, 20);
    harness.place(cell, 1);
    WidthAndHeightSettingWidget row;
    row.setReportCell(cell);
    EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("10,40"));

    // In the shown notation and as a C number.
    type(row.widthEdit(), QStringLiteral("13,00"));
    EXPECT_EQ(cell->rectInParent().width(), 1300);
    // The dot is no decimal sign in German, yet the value is taken as 7.8, giving 780 pixels, and
    // the edit is then rewritten in the shown notation.
    type(row.widthEdit(), QStringLiteral("7.8"));
    EXPECT_EQ(cell->rectInParent().width(), 780);
    EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("7,80"));

    // A refused text leaves the pixels alone and the edit goes back to the last accepted size: 780
    // stays as 7,80 and 200 as 2,00.
    const char* refused[] = {"abc", "-3", "0", ""};
    for (const char* text : refused) {
        type(row.widthEdit(), QString::fromLatin1(text));
        EXPECT_EQ(cell->rectInParent().width(), 780) << text;
        EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("7,80")) << text;
        type(row.heightEdit(), QString::fromLatin1(text));
        EXPECT_EQ(cell->rectInParent().height(), 200) << text;
        EXPECT_EQ(row.heightEdit()->text(), QStringLiteral("2,00")) << text;
    }

    // Past the limits: the line width and 2554 pixels (a cell outside a line keeps them as
    // given).
    type(row.widthEdit(), QStringLiteral("20"));
    // 20 means 2000 pixels, which is cut to 64 * 26 = 1664; the edit shows the cut value, not the
    // typed one.
    EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("16,64"));
    EXPECT_EQ(cell->rectInParent().width(), 1664);
    // Declared before its row, so the row is destroyed first and never outlives the cell it
    // observes. Its 30 means 3000 pixels, cut to 2554.
    TestCell loose(70, 40, 20);
    WidthAndHeightSettingWidget looseRow;
    looseRow.setReportCell(&loose);
    type(looseRow.heightEdit(), QStringLiteral("30"));
    EXPECT_EQ(looseRow.heightEdit()->text(), QStringLiteral("25,54"));
    EXPECT_DOUBLE_EQ(looseRow.cellHeight(), 2554);
    EXPECT_EQ(loose.rectInParent().height(), 2554);
}

TEST(WidthAndHeightSettingWidget, TheCellsHandlesEnableTheEdits)
{
    // Bit 4 frees both edits whatever else is set. Without it bit 1 frees the width and wins over
    // bit 2: 1 | 2 leaves the height disabled, and only 2 alone frees it.
    const struct
    {
        int flags;
        bool width;
        bool height;
    } cases[] = {{4, true, true}, {1 | 2 | 4, true, true}, {1, true, false}, {1 | 2, true, false},
                 {2, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        HandleCell cell(c.flags);
        WidthAndHeightSettingWidget row;
        EXPECT_FALSE(row.widthEdit()->isEnabled());
        EXPECT_FALSE(row.heightEdit()->isEnabled());
        row.setReportCell(&cell);
        EXPECT_EQ(row.widthEdit()->isEnabled(), c.width) << c.flags;
        EXPECT_EQ(row.heightEdit()->isEnabled(), c.height) << c.flags;
        row.setReportCell(nullptr);
    }
}

TEST(WidthAndHeightSettingWidget, ALockedRowKeepsTheCellsRatio)
{
    ScopedLocale locale{QLocale::c()};
    // 30 by 20 units would be 780 / 200 = 3.9, so the ratio of 2.0 expected below is the one given
    // to the constructor, not one worked out from the size.
    auto cellOwner = std::make_unique<TestCell>(70, 30, 20, "ratioCell", 2.0);
    TestCell* cell = cellOwner.get();
    WidthAndHeightSettingWidget row;
    row.setReportCell(cell);
    row.lockAspectRatio();
    EXPECT_TRUE(row.isAspectRatioLocked());
    EXPECT_DOUBLE_EQ(row.aspectRatio(), 2.0);

    type(row.widthEdit(), QStringLiteral("10.40"));
    EXPECT_EQ(row.heightEdit()->text(), QStringLiteral("5.20"));
    EXPECT_DOUBLE_EQ(row.cellHeight(), 520);
    EXPECT_EQ(cell->rectInParent().size(), QSizeF(1040, 520));

    // A height whose width would pass the line is cut at the line width.
    type(row.heightEdit(), QStringLiteral("10"));
    // 10 means 1000 pixels of height and 2000 of width. The width is cut to 1664 and the height
    // follows it, 1664 / 2 = 832, so the ratio survives the limit.
    EXPECT_DOUBLE_EQ(row.cellWidth(), 1664);
    EXPECT_DOUBLE_EQ(row.cellHeight(), 832);
    EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("16.64"));
}

TEST(WidthAndHeightSettingWidget, AVisiblePaletteBarNarrowsTheWidthLimit)
{
    PanelTest::PanelHarness harness(1);
    RadiometricCellItem* picture = harness.pictures().first();
    WidthAndHeightSettingWidget row;
    row.setReportCell(picture);
    ASSERT_NE(picture->paletteCell(), nullptr);
    picture->setPaletteVisible(true);
    const int bar = static_cast<int>(picture->paletteCell()->rectInParent().width());
    // With a bar of no width the next check would hold even if the limit ignored the bar.
    ASSERT_GT(bar, 0);
    EXPECT_DOUBLE_EQ(row.maximumCellSize().width(), 1664 - bar);
    EXPECT_DOUBLE_EQ(row.maximumCellSize().height(), 2554);
    // The row is not given the cell again: the limit has to follow the bar's present state when it
    // is asked for.
    picture->setPaletteVisible(false);
    EXPECT_DOUBLE_EQ(row.maximumCellSize().width(), 1664);
}

TEST(WidthAndHeightSettingWidget, FollowsTheCellAndForgetsItWhenItIsDestroyed)
{
    ScopedLocale locale{QLocale::c()};
    PanelTest::PanelHarness harness(0);
    auto* cell = new TestCell(70, 40, 20);
    harness.place(cell, 1);
    WidthAndHeightSettingWidget row;
    row.setReportCell(cell);
    // The size changes on the cell itself, not through the edits, so the new texts can only come
    // from the row observing it.
    cell->setRectInParent(QRectF(cell->rectInParent().topLeft(), QSizeF(520, 300)), false);
    EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("5.20"));
    EXPECT_EQ(row.heightEdit()->text(), QStringLiteral("3.00"));

    // The row outlives the cell here. It must drop its pointer during the deletion, or the edits
    // below would write to freed memory.
    delete cell;
    EXPECT_EQ(row.reportCell(), nullptr);
    EXPECT_EQ(row.widthEdit()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(row.heightEdit()->text(), QStringLiteral("0.00"));
    // Later edits reach no cell.
    type(row.widthEdit(), QStringLiteral("8"));
    type(row.heightEdit(), QStringLiteral("4"));
    // Without a cell the row still keeps the typed value, 8 * 100 = 800 pixels.
    EXPECT_DOUBLE_EQ(row.cellWidth(), 800);
}

} // namespace
