// The analysis scene: insertion reports and refusals, selection, deletion, feature points,
// rotation, rendering and dropped files.
#include "tests/app/ui/graphicsItem/InfraredDiagram/view/diagram_test_support.h"

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"

#include <gtest/gtest.h>

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QSignalSpy>

using namespace Tarvik;
using DiagramTest::CountedRect;
using DiagramTest::Diagram;

namespace {

using ItemSignal = void (DiagramScene::*)(MeasureItem*);
using ListSignal = void (DiagramScene::*)(QList<MeasureItem*>);
// The signal is overloaded; the typed pointers pick one overload for the spies and for connect().
const ItemSignal kInsertedOne = &DiagramScene::signalItemInserted;
const ListSignal kInsertedList = &DiagramScene::signalItemInserted;

RectMeasureItem* rectRule(int id, const QRectF& rect)
{
    // The rule is returned without an owner; the caller passes it to the scene with
    // addMeasureItem().
    auto* rule = new RectMeasureItem(id);
    rule->setRectInParent(rect, true);
    return rule;
}

TEST(DiagramSceneInsert, FirstAtOnceOthersInTheListSignal)
{
    Diagram d;
    DiagramScene* scene = d.scene();
    QSignalSpy one(scene, kInsertedOne);
    QSignalSpy list(scene, kInsertedList);

    auto* first = rectRule(1, QRectF(10, 10, 40, 40));
    ASSERT_TRUE(scene->addMeasureItem(first));
    // The first item is reported before addMeasureItem() returns, with no turn of the event loop
    // in between.
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one.at(0).at(0).value<MeasureItem*>(), first);
    // These two arrive in the same turn as the first one, so they are held back for the list
    // signal instead of being reported singly.
    auto* second = rectRule(2, QRectF(60, 10, 40, 40));
    auto* dropped = rectRule(3, QRectF(110, 10, 40, 40));
    ASSERT_TRUE(scene->addMeasureItem(second));
    ASSERT_TRUE(scene->addMeasureItem(dropped));
    EXPECT_EQ(one.count(), 1);
    scene->removeMeasureItem(dropped); // deleted while pending: never handed out
    // The list signal needs the event loop. Its list holds neither the first item, which was
    // already reported, nor the removed one.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return list.count() == 1; }, 5000)) << list.count();
    EXPECT_EQ(list.at(0).at(0).value<QList<MeasureItem*>>(), QList<MeasureItem*>{second});

    // Once the pending list has gone out, a new burst begins, and its first item is again reported
    // at once.
    auto* third = rectRule(4, QRectF(160, 10, 40, 40));
    ASSERT_TRUE(scene->addMeasureItem(third));
    ASSERT_EQ(one.count(), 2);
    EXPECT_EQ(one.at(1).at(0).value<MeasureItem*>(), third);
    EXPECT_EQ(third->parentItem(), scene->pictureItem());
    EXPECT_TRUE(third->isSelected());
}

TEST(DiagramSceneInsert, RefusedItemLeavesAndIsDeletedOnTheNextTurn)
{
    Diagram d;
    DiagramScene* scene = d.scene();
    // The slot runs inside addMeasureItem(), so the refusal is known before that call returns and
    // decides its result.
    QObject::connect(scene, kInsertedOne, scene, [](MeasureItem* item) { item->refuseInsert(); });
    QSignalSpy selection(scene, &DiagramScene::signalItemSelectionChange);
    CountedRect::destroyed() = 0;
    auto* refused = new CountedRect(5);
    refused->setRectInParent(QRectF(10, 10, 40, 40), true);
    EXPECT_FALSE(scene->addMeasureItem(refused));
    // Reading the refused item is possible here only because its deletion waits for the event
    // loop. After the wait below the pointer must not be used any more.
    EXPECT_EQ(refused->scene(), nullptr) << "still alive while the signal chain runs";
    EXPECT_TRUE(scene->selectedItems().isEmpty());
    // Adding selects the item and the refusal takes that back, so at least one selection change is
    // seen; the exact number is left open.
    EXPECT_GE(selection.count(), 1);
    EXPECT_EQ(CountedRect::destroyed(), 0);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return CountedRect::destroyed() == 1; }, 5000)) << CountedRect::destroyed();
    EXPECT_TRUE(scene->measureItems().isEmpty());
}

TEST(DiagramSceneSelection, HandleOfSelectedRuleChangesNothingAndDeletionSignals)
{
    Diagram d;
    DiagramScene* scene = d.scene();
    auto* rule = rectRule(7, QRectF(100, 100, 60, 40));
    scene->addMeasureItem(rule);
    // Adding selects a rule, so the selection is cleared before the spy is made and the counts
    // below start from zero.
    scene->clearSelection();
    QSignalSpy selection(scene, &DiagramScene::signalItemSelectionChange);
    rule->setSelected(true);
    EXPECT_EQ(selection.count(), 1);
    // The signal goes by the set of selected rules, not of graphics items. Rule 7 stays the only
    // one when its handle is selected too, so nothing is emitted.
    rule->nodeLayout()->nodeAt(6)->setSelected(true);
    EXPECT_EQ(selection.count(), 1) << "the handle counts for its rule";
    EXPECT_EQ(scene->selectedRuleIds(), QList<int>{7});

    auto* other = rectRule(8, QRectF(200, 100, 60, 40));
    scene->addMeasureItem(other);
    // Puts marker items on the picture, so the lookups by id below meet items that aren't rules.
    other->applyAdornment(776, QPointF(210, 110), QString("40"));
    other->applyAdornment(777, QPointF(220, 120), QString("10"));
    auto* arit = new LineMeasureItem(9);
    arit->setLine(QLineF(QPointF(10, 200), QPointF(100, 250)));
    ASSERT_TRUE(scene->addAritItem(arit));
    // addAritItem() sets these properties itself: the line was created as an ordinary rule, and
    // afterwards it is marked, dashed and can't be moved.
    EXPECT_TRUE(arit->isArit());
    EXPECT_TRUE(arit->entity()->dashed);
    EXPECT_FALSE(arit->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_EQ(scene->measureItemById(12345), nullptr) << "markers are never taken for rules";
    EXPECT_EQ(scene->measureItemById(8), other);

    QSignalSpy aritDeleted(scene, &DiagramScene::signalAritItemDeleted);
    QSignalSpy deleted(scene, &DiagramScene::signalItemDeleted);
    // A line added with addAritItem() reports its removal through its own signal with a single id,
    // and the general deletion signal stays silent.
    scene->removeMeasureItem(arit);
    ASSERT_EQ(aritDeleted.count(), 1);
    EXPECT_EQ(aritDeleted.at(0).at(0).toInt(), 9);
    EXPECT_EQ(deleted.count(), 0);

    auto* arit2 = new LineMeasureItem(10);
    arit2->setLine(QLineF(QPointF(10, 200), QPointF(100, 250)));
    scene->addAritItem(arit2);
    scene->setFeaturePoint(0, QPointF(5, 5), "Max");
    // Clearing emits one signal that carries the ids of both rules, where single removals emit one
    // each. The arit count stays at the 1 from the removal above.
    scene->clearMeasureItems();
    EXPECT_EQ(aritDeleted.count(), 1) << "the line goes silently";
    ASSERT_EQ(deleted.count(), 1);
    QList<int> ids = deleted.at(0).at(0).value<QList<int>>();
    // Sorted because the order of the ids in the signal isn't part of what is tested.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{7, 8}));
    EXPECT_TRUE(scene->measureItems().isEmpty());
    EXPECT_NE(scene->featurePoint(0), nullptr) << "feature points stay";
}

TEST(DiagramSceneFeaturePoints, OnlyIndexesZeroToTwoInsideThePicture)
{
    Diagram d;
    DiagramScene* scene = d.scene();
    // The refused calls cover an index above 2 and points to the right and left of the 400 x 300
    // picture. None of them may leave a point behind, and asking for index 3 gives null.
    EXPECT_FALSE(scene->setFeaturePoint(3, QPointF(10, 10), "x"));
    EXPECT_FALSE(scene->setFeaturePoint(0, QPointF(500, 10), "x"));
    EXPECT_FALSE(scene->setFeaturePoint(0, QPointF(-1, 10), "x"));
    EXPECT_EQ(scene->featurePoint(0), nullptr);
    EXPECT_EQ(scene->featurePoint(3), nullptr);

    ASSERT_TRUE(scene->setFeaturePoint(1, QPointF(40, 50), "Max 40.0"));
    FeaturePointItem* point = scene->featurePoint(1);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->pos(), QPointF(40, 50));
    EXPECT_TRUE(point->isVisible());
    // An invalid QVariant hides the point without deleting it. Position and text stay as they
    // were, so the empty string passed here doesn't overwrite the label.
    ASSERT_TRUE(scene->setFeaturePoint(1, QVariant(), QString()));
    EXPECT_FALSE(point->isVisible());
    EXPECT_EQ(point->pos(), QPointF(40, 50));
    EXPECT_EQ(point->label()->text(), "Max 40.0");
}

TEST(DiagramSceneRender, PreviewAndSizedImages)
{
    // Sizes are fitted into 800 x 600 with the aspect kept: 1000 x 500 is limited by its width
    // (factor 0.8), 500 x 1000 by its height (factor 0.6). A side of 0 gives an empty size.
    EXPECT_EQ(DiagramScene::previewRenderSize(QSize(1000, 500)), QSize(800, 400));
    EXPECT_EQ(DiagramScene::previewRenderSize(QSize(500, 1000)), QSize(300, 600));
    EXPECT_TRUE(DiagramScene::previewRenderSize(QSize(0, 300)).isEmpty());

    DiagramScene scene;
    // Without a picture both render calls return a null image, and setting an empty picture leaves
    // the preview in that state.
    EXPECT_TRUE(scene.renderPreviewImage().isNull());
    EXPECT_TRUE(scene.renderImage(QSize(200, 200)).isNull());
    scene.setImage(QImage());
    EXPECT_TRUE(scene.renderPreviewImage().isNull()) << "an empty picture";

    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    scene.setImage(picture);
    // The preview image has the picture's own size, not the 800 x 400 that previewRenderSize()
    // gives for it.
    EXPECT_EQ(scene.renderPreviewImage().size(), QSize(1000, 500));

    QImage small(400, 300, QImage::Format_RGB32);
    small.fill(QColor(200, 100, 50));
    scene.setImage(small);
    const QImage sized = scene.renderImage(QSize(200, 200));
    ASSERT_EQ(sized.size(), QSize(200, 200));
    // 400 x 300 into 200 x 200: the picture fills the rows 0..149, the band below is black.
    EXPECT_EQ(sized.pixelColor(100, 5), QColor(200, 100, 50));
    // Rows 100 and 160 lie on either side of the picture's lower edge at 300 * 0.5 = 150, so a
    // picture centred in the square would fail here.
    EXPECT_EQ(sized.pixelColor(100, 100), QColor(200, 100, 50));
    EXPECT_EQ(sized.pixelColor(100, 160), QColor(Qt::black));
    EXPECT_EQ(sized.pixelColor(100, 199), QColor(Qt::black));
}

TEST(DiagramSceneRotation, TruncatingQuarterTurns)
{
    Diagram d;
    DiagramScene* scene = d.scene();
    scene->setForegroundTexts("<b>T</b>", QString());
    ForegroundTextItem* text = scene->foregroundTextItem(0);
    ASSERT_NE(text, nullptr);
    const QRectF visible = d.view()->mapToScene(QRect(0, 0, 400, 300)).boundingRect();
    // The text margin is a 64th of the shorter visible side, cut to a whole number: if 200 x 150
    // scene units are visible, 150 / 64 = 2.34 gives 2.
    const double m = int(std::min(visible.width(), visible.height()) / 64);

    // Full turns are dropped, so 450 is kept as 90. The text moves to the corner at the other end
    // of the 300 pixel side.
    scene->setImageRotation(450);
    EXPECT_DOUBLE_EQ(scene->imageRotation(), 90);
    EXPECT_EQ(text->pos(), QPointF(m, 300 - m));
    // A negative angle keeps its sign and isn't turned into 270. This matters for the cases below,
    // where 270 swaps the sides and -90 doesn't.
    scene->setImageRotation(-90);
    EXPECT_DOUBLE_EQ(scene->imageRotation(), -90);
    EXPECT_EQ(text->pos(), QPointF(m, m));

    struct Case
    {
        float degrees;
        bool swapped;
    };
    for (const Case& c : {Case{90, true}, Case{270, true}, Case{450, true}, Case{0, false}, Case{180, false},
                          Case{-90, false}}) {
        scene->fitSceneRect(c.degrees, 400, 300);
        EXPECT_EQ(scene->sceneRect().size(), c.swapped ? QSizeF(300, 400) : QSizeF(400, 300)) << c.degrees;
    }
}

TEST(DiagramSceneDrop, OnlyJpegFilesAreAccepted)
{
    DiagramScene scene;
    struct Case
    {
        QStringList files;
        bool accepted;
    };
    // The suffix is compared without regard to case, and one file of another kind, or without a
    // suffix, refuses the whole drag.
    const Case cases[] = {
        {{"/tmp/a.JPG"}, true},
        {{"/tmp/b.jpeg", "/tmp/c.jpg"}, true},
        {{"/tmp/a.png"}, false},
        {{"/tmp/noext"}, false},
        {{"/tmp/a.jpg", "/tmp/b.png"}, false},
    };
    for (const Case& c : cases) {
        // The event doesn't take ownership of the mime data, so the data is declared first and
        // outlives the event.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : c.files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(&data);
        enter.setProposedAction(Qt::CopyAction);
        // Events start out accepted; clearing the flag makes sure that an accepted result comes
        // from the scene's handler.
        enter.ignore();
        QApplication::sendEvent(&scene, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.files.join(',').toStdString();
    }

    QSignalSpy dropped(&scene, &DiagramScene::signalFileDragInDiagramScence);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/x.jpg")});
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    // The drop is sent without a drag enter before it, and the signal is emitted before
    // sendEvent() returns.
    QApplication::sendEvent(&scene, &drop);
    ASSERT_EQ(dropped.count(), 1);
}

} // namespace
