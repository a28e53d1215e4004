// The picture panel over picture cells on the harness page: the source it offers for each type
// and page state, the double click that asks for a file, the caption box, and a type choice
// written to the cell before the rows switch while filling writes nothing.
#include "tests/app/ui/ExportReport/configUI/panels_media/media_fixtures.h"

#include "app/ui/ExportReport/configUI/panels/pictureconfigui.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/message_log.h"

#include <gtest/gtest.h>

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QtGlobal>

#include <vector>

namespace {

using namespace Tarvik;
using MediaPanelTest::shown;
using PanelTest::PanelHarness;

// Exactly one of the two sources may be hidden. EXPECT_NE reports a breach but lets the test go
// on, and the result then describes the chooser alone. Both widgets must exist, as they are used
// without a null check.
bool chooserOffered(const PanelHarness& harness)
{
    auto* chooser = shown<QWidget>(harness, "choosePicWgtWithLabel");
    auto* selector = shown<QWidget>(harness, "relatedSelector");
    EXPECT_NE(chooser->isHidden(), selector->isHidden());
    return !chooser->isHidden();
}

// A picture file with uneven content: horizontal and vertical ramps of different colours.
QString writeRamps(const QTemporaryDir& dir)
{
    // The ramps stay in the colour range: the largest red is 119 * 2 = 238 and the largest green
    // 79 * 3 = 237. Only the product needs the remainder, for example 119 * 79 = 9401 gives 185.
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 2, y * 3, (x * y) % 256));
    }
    // The file lives only as long as the caller's temporary directory, which therefore has to
    // outlive every use of the path.
    const QString path = dir.filePath(QStringLiteral("ramps.png"));
    image.save(path);
    return path;
}

int openFileChoices()
{
    // The list holds the recorded modal calls since it was last cleared. The comparison adds 1 for
    // a file chooser and 0 for other dialogs.
    int count = 0;
    for (const auto& call : BrixControl::Testing::modalCalls())
        count += call.kind == BrixControl::Testing::ModalKind::OpenFileChooser;
    return count;
}

void doubleClick(PictureUnitItem* cell)
{
    // The event goes straight through the scene, so the cell must already be placed on the page;
    // otherwise scene() is null.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(Qt::LeftButton);
    event.setPos(QPointF(10, 10));
    cell->scene()->sendEvent(cell, &event);
}

TEST(PicturePanel, TypeZeroOffersTheChooserUntilThePageHoldsPictureCells)
{
    PanelHarness harness(0);
    auto* cell = new PictureUnitItem(20, 12);
    harness.place(cell, 1);
    harness.area()->setConfigUI(cell->configUI());
    EXPECT_TRUE(chooserOffered(harness));

    RadiometricCellItem* picture = harness.addPicture(0, QStringLiteral("/pictures/later.jpg"));
    cell->setLinkedCell(picture);
    // The panel is taken down and shown again so that its rows are filled from the page as it is
    // now, with a picture cell on it.
    harness.area()->setConfigUI(nullptr);
    harness.area()->setConfigUI(cell->configUI());
    EXPECT_FALSE(chooserOffered(harness));
    EXPECT_EQ(shown<RelatedPicSelectWidget>(harness, "relatedSelector")->currentData().value<RadiometricCellItem*>(),
              picture);
}

TEST(PicturePanel, TypeOneOffersTheChooserShowingTheLoadedPicture)
{
    QTemporaryDir dir;
    // The page has two picture cells on purpose: for type 1 they must not bring up the picture
    // selector, as they do for type 0.
    PanelHarness harness(2);
    auto* cell = new PictureUnitItem(20, 12);
    harness.place(cell, 1);
    cell->setPictureType(PictureUnitItem::CommonPicture);
    cell->setPicture(writeRamps(dir), QString());
    harness.area()->setConfigUI(cell->configUI());
    EXPECT_TRUE(chooserOffered(harness));
    auto* chooser = shown<ChoosePictureWgtWithLabel>(harness, "choosePicWgtWithLabel");
    EXPECT_TRUE(chooser->choosePictureWgt()->hasPicture());
    // Source mode and picture type are numbered separately: type 1 goes with mode 2 here.
    EXPECT_EQ(chooser->choosePictureWgt()->sourceMode(), 2);
    EXPECT_EQ(shown<PictureTypeSelector>(harness, "picTypeSelector")->currentData().toInt(), 1);
}

TEST(PicturePanel, ADoubleClickAsksForAFileOnlyWhenTheCellShowsOne)
{
    PanelHarness harness(1);
    RadiometricCellItem* withMaterial = harness.pictures().first();
    auto* empty = new RadiometricCellItem(10, 8);
    harness.place(empty, 0);
    auto* cell = new PictureUnitItem(20, 12);
    harness.place(cell, 1);
    // The answerer rejects each dialog, so a double click returns at once with no file chosen,
    // while the call is still recorded. It has to stay alive for the whole loop.
    BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    struct Case
    {
        int type;
        RadiometricCellItem* related;
        int choices;
    };
    // Type 0 depends on the related cell: 0 choosers with material, 1 without. Type 1 asks
    // although the related cell has material. Types 2 and 3 do not ask even with the empty cell,
    // so there the type decides.
    const Case cases[] = {{0, withMaterial, 0}, {0, empty, 1}, {1, withMaterial, 1}, {2, empty, 0}, {3, empty, 0}};
    for (const Case& c : cases) {
        cell->setLinkedCell(c.related);
        cell->setPictureType(c.type);
        harness.area()->setConfigUI(nullptr);
        harness.area()->setConfigUI(cell->configUI());
        // Cleared after the panel is shown, so that only the double click is counted and not the
        // previous case.
        BrixControl::Testing::clearModalCalls();
        doubleClick(cell);
        EXPECT_EQ(openFileChoices(), c.choices) << c.type;
    }
}

TEST(PicturePanel, APartlyCheckedCaptionBoxShowsTheCaption)
{
    PanelHarness harness(1);
    auto* cell = new PictureUnitItem(20, 12);
    harness.place(cell, 1);
    // The caption starts hidden, so the partly checked state has to make a real change to pass.
    cell->setCaptionVisible(false);
    harness.area()->setConfigUI(cell->configUI());
    auto* box = shown<BrixControl::CCheckBox>(harness, "pictureNameCheckBox");
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    box->setTristate(true);
    // Any state other than unchecked counts as on. A handler comparing with Qt::Checked alone
    // would leave the caption hidden here.
    box->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(cell->isCaptionVisible());
    box->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(cell->isCaptionVisible());
}

TEST(PicturePanel, ATypeChoiceWritesTheCellBeforeTheRowsSwitchAndFillingWritesNothing)
{
    PanelHarness harness(1);
    auto* cell = new PictureUnitItem(20, 12);
    harness.place(cell, 1);
    cell->setPictureType(PictureUnitItem::OpticalAlign);
    cell->setCaptionVisible(true);
    harness.area()->setConfigUI(cell->configUI());
    // Setting the rows while filling can fire their change signals. Type, caption and path must
    // come through unchanged, or merely selecting a cell would alter the report.
    EXPECT_EQ(cell->pictureType(), int(PictureUnitItem::OpticalAlign));
    EXPECT_TRUE(cell->isCaptionVisible());
    EXPECT_TRUE(cell->picturePath().isEmpty());
    EXPECT_FALSE(chooserOffered(harness));

    // When the chooser appears, the cell already has the new type.
    auto* chooser = shown<QWidget>(harness, "choosePicWgtWithLabel");
    // No picture type has the value -1, so if the chooser is never shown the comparison below
    // fails instead of passing by chance.
    int typeWhenShown = -1;
    struct Watch : QObject
    {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // ShowToParent reaches a child that is made visible even while its parents are not on
            // screen, which a plain Show event does not.
            if (event->type() == QEvent::ShowToParent)
                onShow();
            // Returning false passes the event on, so watching does not change how the chooser
            // behaves.
            return false;
        }
    } watch;
    watch.onShow = [&] { typeWhenShown = cell->pictureType(); };
    chooser->installEventFilter(&watch);
    shown<PictureTypeSelector>(harness, "picTypeSelector")->comboBox()->setCurrentIndex(1);
    chooser->removeEventFilter(&watch);
    EXPECT_EQ(typeWhenShown, int(PictureUnitItem::CommonPicture));
    EXPECT_TRUE(chooserOffered(harness));
}

TEST(PicturePanel, TypeZeroWithoutPageOnlyLogs)
{
    PanelHarness harness(1);
    auto* cell = new PictureUnitItem(20, 12);
    harness.place(cell, 1);
    // The page pointer is cleared after placing and before showing, because the panel looks at it
    // while it is filled.
    cell->configUI()->page = nullptr;
    {
        TestLog::MessageLog warnings({QtWarningMsg});
        harness.area()->setConfigUI(cell->configUI());
        EXPECT_EQ(warnings.count(QStringLiteral("pageObj is nullptr")), 1);
    }
    // The rows stay as the form made them: both shown.
    EXPECT_FALSE(shown<QWidget>(harness, "choosePicWgtWithLabel")->isHidden());
    // Both rows are checked one by one because chooserOffered() demands that one of them is
    // hidden.
    EXPECT_FALSE(shown<QWidget>(harness, "relatedSelector")->isHidden());
}

} // namespace
