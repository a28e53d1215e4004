// The working set's thumbnail strip: layout, removal, selection, menus, drags, painting and
// thumbnail preparation of the scene and its items; the side panel's buttons, fold, clear and
// report; the shared scroll position of synchronised views.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistview.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tasks/backgroundworkgroup.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Tarvik;
namespace T = BrixControl::Testing;

using KeyPair = QPair<int, int>;
// Lets a QVariant hold the pair, which pairOf() relies on. The alias avoids the comma that would
// split the macro's argument, and the macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(KeyPair)

namespace {

// Returns a heap item without an owner. The caller has to put it into a scene, which deletes its
// items when it is destroyed.
FileListItem* makeItem(int key, const QString& name = QStringLiteral("IR_0001.jpg"))
{
    auto* item = new FileListItem;
    item->setGroupKey(key);
    item->setName(name);
    return item;
}

// A scene of n items with group keys 1..n.
std::unique_ptr<FileListScene> stripOf(int n)
{
    // Registered under the spelling used in the signal signatures, so that QSignalSpy can record
    // arguments of this type.
    qRegisterMetaType<KeyPair>("QPair<int,int>");
    auto scene = std::make_unique<FileListScene>();
    for (int key = 1; key <= n; ++key)
        scene->addFileListItem(makeItem(key));
    return scene;
}

// The panel's title with its count placeholder (the tests run without the program's texts).
class TitleText : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        // A null string means that this translator has no text, and Qt then falls back to the
        // source text. Every other key therefore appears on the widgets as it is.
        return QByteArray(source) == "PatientsName" ? QStringLiteral("Materials (%1)") : QString();
    }
    // QTranslator calls itself empty when no file was loaded, and installTranslator() counts an
    // empty translator as a failed installation.
    bool isEmpty() const override { return false; }
};

QString titleFor(int count)
{
    return QStringLiteral("Materials (%1)").arg(count);
}

// Reads one argument of a recorded emission as a pair; a value of another type would come back as
// (0, 0).
KeyPair pairOf(const QList<QVariant>& arguments, int index)
{
    return arguments.at(index).value<KeyPair>();
}

// A whole click at a scene position, sent to the scene directly so that no view is needed. The
// release names its button but leaves the set of held buttons empty, as a real release of a single
// button does.
void release(QGraphicsScene* scene, const QPointF& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(at);
    press.setButton(button);
    press.setButtons(button);
    press.setModifiers(modifiers);
    QCoreApplication::sendEvent(scene, &press);
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    up.setScenePos(at);
    up.setButton(button);
    up.setModifiers(modifiers);
    QCoreApplication::sendEvent(scene, &up);
}

QPointF centreOf(const FileListItem* item)
{
    // The bounding rectangle starts at x 30 of the item, so its centre is mapped instead of taking
    // the item's position plus half its size.
    return item->mapToScene(item->boundingRect().center());
}

QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Calls paint() without a scene, so item coordinates are image coordinates. The 170 x 120 picture
// holds the whole bounding rectangle (x 30..165, y 0..115), and on the black ground whatever was
// painted stands out.
QImage paintItem(FileListItem& item)
{
    QImage picture(170, 120, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return picture;
}

// Allows less than 40 steps per channel, because scaling and smoothing blur the plain colours. The
// test colours are much further apart than that, so they cannot be mixed up.
bool near(QRgb pixel, QColor colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40 &&
           qAbs(qBlue(pixel) - colour.blue()) < 40;
}

TEST(FileListSceneTest, LayoutAndCount)
{
    auto scene = std::make_unique<FileListScene>();
    // Attached before the first item is added, so it sees the count after each step.
    QSignalSpy counts(scene.get(), &FileListScene::signalItemsNumChanged);
    for (int key = 1; key <= 3; ++key)
        scene->addFileListItem(makeItem(key));
    const QList<FileListItem*> items = scene->fileListItems();
    ASSERT_EQ(items.size(), 3);
    // The first item starts at 12 and each following one 128 lower, an item height of 116 plus a
    // gap of 12.
    const double ys[] = {12, 140, 268};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->pos(), QPointF(0, ys[i])) << i;
        EXPECT_EQ(items[i]->numberText(), QString::number(i + 1));
        // Adding an item does not make it current; that takes a click.
        EXPECT_FALSE(items[i]->isCurrent());
    }
    // The height follows from the same step: 12 + 3 x 128 = 396.
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 136, 396));
    EXPECT_EQ(items[0]->boundingRect(), QRectF(30, 0, 136, 116));
    EXPECT_EQ(items[0]->deleteButton()->pos(), QPointF(140, 2));
    EXPECT_FALSE(items[0]->deleteButton()->isVisible());
    // A null item is not added, but the count is still announced: the fourth emission repeats 3.
    scene->addFileListItem(nullptr);
    ASSERT_EQ(counts.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(counts[i][0].toInt(), i < 3 ? i + 1 : 3);
    // A position outside the scene rectangle is clamped into it.
    items[2]->setPos(500, -40);
    EXPECT_EQ(items[2]->pos(), QPointF(136, 0));
}

TEST(FileListSceneTest, RemovingItems)
{
    // The second number of each pair is 0 throughout these tests, as the items stand for whole
    // groups.
    struct Case
    {
        int count;
        int currentKey; // 0: none current
        int removedKey;
        QList<int> keysAfter;
        double heightAfter;
        bool removedSignal;
        KeyPair changedTo; // (-1, -1): no signalItemChanged
    };
    // Removing the current middle item passes the role to its successor, key 3. Removing the last
    // one leaves nothing current and keeps the height of one item, 12 + 128 = 140. An unknown key,
    // 9, changes nothing and emits nothing.
    const Case cases[] = {
        {3, 2, 2, {1, 3}, 268, true, {3, 0}},
        {1, 1, 1, {}, 140, true, {0, 0}},
        {3, 1, 9, {1, 2, 3}, 396, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        auto scene = stripOf(c.count);
        if (c.currentKey) {
            FileListItem* current = scene->fileListItems()[c.currentKey - 1];
            // The current item is set by a click, the same path a user takes, and that position in
            // the list is the key minus one because the keys run from 1.
            release(scene.get(), centreOf(current), Qt::LeftButton, Qt::NoModifier);
            ASSERT_EQ(scene->currentItem(), current);
        }
        // The spies come after the click, whose own change of the current item would otherwise be
        // counted.
        QSignalSpy removed(scene.get(), &FileListScene::signalItemRemoved);
        QSignalSpy changed(scene.get(), &FileListScene::signalItemChanged);
        QSignalSpy counts(scene.get(), &FileListScene::signalItemsNumChanged);
        scene->removeGroupItem(c.removedKey);
        QList<int> keys;
        for (FileListItem* item : scene->fileListItems())
            keys << item->groupKey();
        EXPECT_EQ(keys, c.keysAfter) << c.removedKey;
        EXPECT_EQ(scene->sceneRect().height(), c.heightAfter);
        EXPECT_EQ(removed.size(), c.removedSignal ? 1 : 0);
        EXPECT_EQ(counts.size(), c.removedSignal ? 1 : 0);
        if (c.removedSignal) {
            EXPECT_EQ(removed[0][0].toInt(), c.removedKey);
            EXPECT_EQ(counts[0][0].toInt(), c.keysAfter.size());
        }
        if (c.changedTo.first < 0) {
            EXPECT_TRUE(changed.isEmpty());
            continue;
        }
        ASSERT_EQ(changed.size(), 1);
        // The old side of the change is (0, 0) and not the removed key, since that item no longer
        // exists for a receiver to look up.
        EXPECT_EQ(pairOf(changed[0], 0), KeyPair(0, 0));
        EXPECT_EQ(pairOf(changed[0], 1), c.changedTo);
        if (c.changedTo.first) {
            FileListItem* now = scene->currentItem();
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->groupKey(), c.changedTo.first);
            EXPECT_TRUE(now->isSelected());
            EXPECT_TRUE(now->isCurrent());
            // The third item moved up from y 268 into the second place and took over its number.
            EXPECT_EQ(now->pos(), QPointF(0, 140));
            EXPECT_EQ(now->numberText(), QStringLiteral("2"));
        }
    }
    auto empty = std::make_unique<FileListScene>();
    QSignalSpy counts(empty.get(), &FileListScene::signalItemsNumChanged);
    empty->clearItems();
    // Clearing an empty scene still announces 0, so listeners can bring their state up to date.
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0][0].toInt(), 0);
    // Only the top margin remains here, unlike the 140 left after removing the last item one by
    // one.
    EXPECT_EQ(empty->sceneRect().height(), 12);
    auto full = stripOf(2);
    full->clearItems();
    EXPECT_TRUE(full->fileListItems().isEmpty());
    EXPECT_EQ(full->currentItem(), nullptr);
}

TEST(FileListSceneTest, ReleaseChoosesTheCurrentItem)
{
    struct Case
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool selectedBefore;
        bool changes;
    };
    // A plain left or right click on an unselected item makes it current. An item that is already
    // selected, a click with Ctrl or Shift, and the middle button all leave the current item
    // alone.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, false, true},   {Qt::RightButton, Qt::NoModifier, false, true},
        {Qt::LeftButton, Qt::NoModifier, true, false},   {Qt::LeftButton, Qt::ControlModifier, false, false},
        {Qt::LeftButton, Qt::ShiftModifier, false, false}, {Qt::MiddleButton, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        auto scene = stripOf(2);
        FileListItem* first = scene->fileListItems()[0];
        FileListItem* second = scene->fileListItems()[1];
        // Gives every case the same start: the first item is current, so a change to the second
        // can be told from no change.
        release(scene.get(), centreOf(first), Qt::LeftButton, Qt::NoModifier);
        ASSERT_EQ(scene->currentItem(), first);
        if (c.selectedBefore) {
            // The selection is set with the scene's signals blocked, so that nothing reacts to it
            // and the click that follows is the first thing to be observed.
            const QSignalBlocker block(scene.get());
            second->setSelected(true);
        }
        QSignalSpy changed(scene.get(), &FileListScene::signalItemChanged);
        release(scene.get(), centreOf(second), c.button, c.modifiers);
        if (!c.changes) {
            EXPECT_TRUE(changed.isEmpty()) << c.button << " " << int(c.modifiers);
            EXPECT_EQ(scene->currentItem(), first);
            continue;
        }
        ASSERT_EQ(changed.size(), 1);
        // Both sides carry group keys: from key 1, the first item, to key 2.
        EXPECT_EQ(pairOf(changed[0], 0), KeyPair(1, 0));
        EXPECT_EQ(pairOf(changed[0], 1), KeyPair(2, 0));
        EXPECT_EQ(scene->currentItem(), second);
        EXPECT_TRUE(second->isCurrent());
        EXPECT_FALSE(first->isCurrent());
    }
}

TEST(FileListSceneTest, RemoveRequestsAndSynchronisation)
{
    auto scene = stripOf(2);
    FileListItem* second = scene->fileListItems()[1];
    QSignalSpy willRemove(scene.get(), &FileListScene::signalWillRemovedItem);
    QSignalSpy therm(scene.get(), &FileListScene::signalSynchThermParam);
    QSignalSpy image(scene.get(), &FileListScene::signalSynchImgParam);
    // Nothing selected: the menu entries do nothing.
    scene->deleteAction()->trigger();
    scene->synchThermAction()->trigger();
    scene->synchImgAction()->trigger();
    EXPECT_TRUE(willRemove.isEmpty() && therm.isEmpty() && image.isEmpty());
    // The item's own button asks for the removal of its item without any selection.
    emit second->deleteButton()->clicked();
    ASSERT_EQ(willRemove.size(), 1);
    EXPECT_EQ(pairOf(willRemove[0], 0), KeyPair(2, 0));
    // The scene merely asks: the item stays until someone calls removeGroupItem(), which leaves
    // the receiver free to refuse.
    EXPECT_EQ(scene->fileListItems().size(), 2);
    // The click selects the second item, and the same three actions that did nothing before now
    // each name its key.
    release(scene.get(), centreOf(second), Qt::LeftButton, Qt::NoModifier);
    scene->deleteAction()->trigger();
    scene->synchThermAction()->trigger();
    scene->synchImgAction()->trigger();
    ASSERT_EQ(willRemove.size(), 2);
    EXPECT_EQ(pairOf(willRemove[1], 0), KeyPair(2, 0));
    ASSERT_EQ(therm.size(), 1);
    EXPECT_EQ(pairOf(therm[0], 0), KeyPair(2, 0));
    ASSERT_EQ(image.size(), 1);
    EXPECT_EQ(pairOf(image[0], 0), KeyPair(2, 0));
    QStringList pictureTexts;
    for (QAction* action : scene->pictureMenu()->actions())
        pictureTexts << action->text();
    // The order counts too: delete first, then the image and the thermal synchronisation.
    EXPECT_EQ(pictureTexts, (QStringList{scene->deleteAction()->text(), scene->synchImgAction()->text(),
                                         scene->synchThermAction()->text()}));
}

// The main frame with an analysis and a report tab, and a work collection of a picture group
// (key 1) and a video group (key 2).
class StripWithFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any widget exists, so titles set in constructors already find their
        // text.
        QCoreApplication::installTranslator(&m_texts);
        m_frame = std::make_unique<EditorMainFrame>();
        // The object names are what switchToTab() and currentTabName() go by. The order matters as
        // well: index 0 is the analysis tab and index 1 the report tab.
        for (const char* name : {"FILE_ANALYSIS", "EXPORT_REPORT"}) {
            auto* tab = new LeaveCheckTab;
            tab->setObjectName(QLatin1String(name));
            m_frame->tabs()->addTab(tab, QLatin1String(name));
            m_tabs << tab;
        }
        m_editor = new ExportReportWidget;
        m_tabs[1]->setAreaWidget(m_editor, TabWindow::PlainArea);
        m_manager = new CollectionManager();
        m_manager->setObjectName(QStringLiteral("CollectionManager"));
        ASSERT_TRUE(m_manager->initTakedCollections());
        // The code under test finds the manager through this function, so a different one left
        // over from elsewhere would make every later group setting pointless.
        ASSERT_EQ(findCollectionManager(), m_manager);
    }
    void TearDown() override
    {
        // The manager goes before the frame, and the translator is taken out last, after the
        // widgets that use its texts. The tab and editor pointers must not be used once the frame
        // is reset.
        delete m_manager;
        m_frame.reset();
        QCoreApplication::removeTranslator(&m_texts);
    }
    // Replaces the work collection's groups, one for each kind (1 a picture, 2 a video). The order
    // gives the keys: in {1, 2} key 1 is the picture and key 2 the video. The new groups are
    // handed over and not freed here.
    void setGroups(std::initializer_list<int> kinds)
    {
        m_manager->getWorkCollection()->clearMaterialGroups();
        std::vector<MaterialGroup*> groups;
        for (int kind : kinds)
            groups.push_back(new MaterialGroup({}, {}, kind));
        m_manager->getWorkCollection()->setMaterialGroups(groups);
    }
    // A tab whose consent to being left is set by the test and which counts how often it was
    // asked.
    struct LeaveCheckTab : TabWindow
    {
        bool canLeave() override
        {
            ++asked;
            return allow;
        }
        bool allow = true;
        int asked = 0;
    };
    // The unchecked cast holds because SetUp() puts nothing but these tabs into the list.
    LeaveCheckTab* analysisTab() const { return static_cast<LeaveCheckTab*>(m_tabs[0]); }

    TitleText m_texts;
    std::unique_ptr<EditorMainFrame> m_frame;
    QList<TabWindow*> m_tabs;
    ExportReportWidget* m_editor = nullptr;
    CollectionManager* m_manager = nullptr;
};

TEST_F(StripWithFrame, ContextMenuByGroupKindInTheAnalysisTab)
{
    setGroups({1, 2});
    auto scene = stripOf(3); // key 3 is not in the work collection
    struct Case
    {
        int key;
        bool analysisTab;
        QStringList menu; // empty: none shown
    };
    const QString del = scene->deleteAction()->text();
    // A picture offers all three entries and a video just the removal. No menu appears in the
    // report tab, nor for an item whose key has no group in the work collection.
    const Case cases[] = {
        {1, true, {del, scene->synchImgAction()->text(), scene->synchThermAction()->text()}},
        {2, true, {del}},
        {1, false, {}},
        {3, true, {}},
    };
    for (const Case& c : cases) {
        m_frame->switchToTab(QLatin1String(c.analysisTab ? "FILE_ANALYSIS" : "EXPORT_REPORT"));
        QStringList shown;
        // Collects the entries of a menu if one opens and returns null, so no entry is chosen. It
        // is set up before the event because a menu may block until it is answered.
        T::expectPopup([&](QMenu* menu) {
            for (QAction* action : menu->actions())
                shown << action->text();
            return nullptr;
        });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScenePos(centreOf(scene->fileListItems()[c.key - 1]));
        event.setScreenPos(QPoint(10, 10));
        QCoreApplication::sendEvent(scene.get(), &event);
        // The expectation refers to this iteration's local list, so it has to end here and must
        // not catch a menu of the next case.
        QCoreApplication::processEvents(); // lets an unused popup expectation run out
        EXPECT_EQ(shown, c.menu) << c.key << " " << c.analysisTab;
    }
}

TEST_F(StripWithFrame, PanelButtonsFollowTheCount)
{
    ThumbnailWidget panel;
    auto scene = std::make_unique<FileListScene>();
    panel.setFileListScene(scene.get());
    auto* clear = panel.findChild<QPushButton*>(QStringLiteral("clearButton"));
    auto* report = panel.findChild<QPushButton*>(QStringLiteral("reportButton"));
    auto* save = panel.findChild<QPushButton*>(QStringLiteral("saveButton"));
    auto* saveAs = panel.findChild<QPushButton*>(QStringLiteral("saveAsButton"));
    auto* title = panel.findChild<QLabel*>(QStringLiteral("labelTitle"));
    ASSERT_TRUE(clear && report && save && saveAs && title);
    const QString zero = titleFor(0);
    EXPECT_EQ(title->text(), zero);
    // Without items all four buttons start disabled.
    EXPECT_FALSE(clear->isEnabled() || report->isEnabled() || save->isEnabled() || saveAs->isEnabled());
    EXPECT_EQ(panel.width(), 213);
    struct Case
    {
        std::initializer_list<int> kinds;
        int count;
        bool clearOn;
        bool reportOn;
        const char* tip;
    };
    // A video on its own can be cleared but not reported, and the tip says so. In the last row the
    // picture group still exists, yet the count of 0 disables both buttons, so the passed count
    // has the first say.
    const Case cases[] = {
        {{1}, 1, true, true, "ReportButton"},
        {{2}, 1, true, false, "ThehotvideodoeMsg"},
        {{1}, 0, false, false, "PleaseaddmoremateMsg"},
    };
    for (const Case& c : cases) {
        setGroups(c.kinds);
        panel.onUpdateToolBar(c.count);
        EXPECT_EQ(clear->isEnabled(), c.clearOn) << c.tip;
        EXPECT_EQ(report->isEnabled(), c.reportOn) << c.tip;
        // Untranslated keys come back unchanged, so the comparison is in effect with the key
        // itself.
        EXPECT_EQ(report->toolTip(), QCoreApplication::translate("ThumbnailWidget", c.tip));
        EXPECT_EQ(title->text(), titleFor(c.count));
    }
    // The scene's count reaches the panel.
    setGroups({1});
    // No direct call this time: the clear button, disabled by the last row, comes back on through
    // the connection made by setFileListScene().
    scene->addFileListItem(makeItem(1));
    EXPECT_TRUE(clear->isEnabled());
    // Both save buttons are enabled here through slots of their own, separately from the item
    // count.
    panel.onUpdateBatchSaveBtn(true);
    panel.onUpdateBatchSaveAsBtn(true);
    EXPECT_TRUE(save->isEnabled() && saveAs->isEnabled());
    QSignalSpy saved(&panel, &ThumbnailWidget::signalBatchSaveBtnClicked);
    QSignalSpy savedAs(&panel, &ThumbnailWidget::signalBatchSaveAsBtnClicked);
    save->click();
    // Saving under another name is reached through the first entry of the button's menu and not
    // through a click on the button.
    panel.saveAsMenu()->actions().first()->trigger();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(savedAs.size(), 1);
}

TEST_F(StripWithFrame, FoldClearAndReport)
{
    ThumbnailWidget panel;
    auto* main = panel.findChild<QWidget*>(QStringLiteral("mainWidget"));
    auto* folded = panel.findChild<QWidget*>(QStringLiteral("pickupWidget"));
    auto* label = panel.findChild<VLabel*>(QStringLiteral("labelNum"));
    ASSERT_TRUE(main && folded && label);
    // Exactly one of the two parts is hidden. isHidden() is used because the panel itself is never
    // shown, so isVisible() would be false for both.
    EXPECT_FALSE(folded->isHidden() == main->isHidden());
    EXPECT_TRUE(folded->isHidden());
    panel.findChild<QPushButton*>(QStringLiteral("pickupButton"))->click();
    EXPECT_TRUE(main->isHidden());
    EXPECT_FALSE(folded->isHidden());
    // The label is no button, so it gets a real mouse click; clicking the count unfolds the panel
    // again.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(main->isHidden());
    EXPECT_TRUE(folded->isHidden());
    EXPECT_EQ(label->toolTip(), titleFor(0));

    // Clearing asks first.
    QSignalSpy cleared(&panel, &ThumbnailWidget::signalClearAll);
    // Refusal comes first: the spy keeps counting over both passes, so it must read 0 and then 1.
    for (const bool yes : {false, true}) {
        T::clearModalCalls();
        // Answers the dialog as soon as it opens, which would otherwise block the test, and ends
        // with the pass.
        T::ScopedModalAnswerer answerer(yes ? T::accept() : T::reject());
        panel.onClearBtnClicked();
        const std::vector<T::ModalCall> calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].size, 1);
        EXPECT_EQ(calls[0].model, 3);
        EXPECT_EQ(calls[0].text, QCoreApplication::translate("ThumbnailWidget", "emptyAllMaterialInTheSheet"));
        EXPECT_EQ(cleared.size(), yes ? 1 : 0);
    }

    // The report button leaves the analysis tab only when it agrees.
    m_frame->switchToTab(QStringLiteral("FILE_ANALYSIS"));
    // The editor's reload asks for the templates first (accepted here).
    auto reportButton = [&panel] {
        // Presses the report button and returns how many template dialogs came up, which serves as
        // the sign that the editor was reloaded. Earlier dialogs are cleared first, so each call
        // counts its own.
        T::clearModalCalls();
        T::ScopedModalAnswerer answerer([](QDialog*, const T::ModalCall& call) {
            // Comparing the end of the class name lets a namespace in front of it pass. Any other
            // dialog is rejected, so an unexpected one cannot block the test.
            return call.className.endsWith(QLatin1String("ChooseTemplateDialog")) ? int(QDialog::Accepted)
                                                                                  : int(QDialog::Rejected);
        });
        panel.onReportBtnClicked();
        int reloads = 0;
        for (const T::ModalCall& call : T::modalCalls())
            reloads += call.className.endsWith(QLatin1String("ChooseTemplateDialog")) ? 1 : 0;
        return reloads;
    };
    // When the tab refuses, the button asks once and goes no further: the same tab stays open, no
    // dialog appears and the editor is still in its reset state.
    analysisTab()->allow = false;
    EXPECT_EQ(reportButton(), 0);
    EXPECT_EQ(analysisTab()->asked, 1);
    EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("FILE_ANALYSIS"));
    EXPECT_TRUE(m_editor->pageViewReset());
    analysisTab()->allow = true;
    // With consent the tab changes and the editor loads, after which its page view no longer
    // counts as reset.
    EXPECT_EQ(reportButton(), 1);
    EXPECT_EQ(m_frame->currentTabName(), QStringLiteral("EXPORT_REPORT"));
    EXPECT_FALSE(m_editor->pageViewReset());
}

TEST(FileListSceneTest, DragsOfJpegFilesOnly)
{
    struct Case
    {
        QList<QUrl> urls;
        bool text;
        bool accepted;
    };
    // The suffix in capitals and the longer spelling are both to be taken as JPEG.
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.JPG"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.jpeg"));
    // One unsuitable file turns down the whole drag; the JPEG files beside it are not picked out.
    // Plain text is refused even when it reads like a file name, and so is a web address ending in
    // .jpg.
    const Case cases[] = {
        {{a, b}, false, true},
        {{a, b, QUrl::fromLocalFile(QStringLiteral("/tmp/c.png"))}, false, false},
        {{a, QUrl::fromLocalFile(QStringLiteral("/tmp/noext"))}, false, false},
        {{}, true, false},
        {{QUrl(QStringLiteral("http://h/a.jpg"))}, false, false},
    };
    for (const Case& c : cases) {
        auto scene = stripOf(1);
        QList<QList<QUrl>> dropped;
        // A lambda copies the list because the signal passes it by non-const reference.
        QObject::connect(scene.get(), &FileListScene::signalFileDragIn,
                         [&](QList<QUrl>& files) { dropped << files; });
        QMimeData data;
        if (c.text)
            data.setText(QStringLiteral("a.jpg"));
        else
            data.setUrls(c.urls);
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(&data);
        enter.setPossibleActions(Qt::CopyAction);
        enter.setProposedAction(Qt::CopyAction);
        // Events start out accepted in Qt, so this is cleared first; a true value afterwards can
        // only come from the scene.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(scene.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.urls.size();
        // A refused drag is never followed by a drop, so there is nothing more to check in that
        // case.
        if (!c.accepted)
            continue;
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(&data);
        drop.setPossibleActions(Qt::CopyAction);
        drop.setProposedAction(Qt::CopyAction);
        QCoreApplication::sendEvent(scene.get(), &drop);
        ASSERT_EQ(dropped.size(), 1);
        // The urls must arrive complete and in the dragged order.
        EXPECT_EQ(dropped[0], c.urls);
    }
}

TEST(FileListItemTest, PaintingTheStack)
{
    // Strong in one channel each, which keeps them apart even with the tolerance of near().
    const QColor red(230, 20, 20), green(20, 200, 20), blue(20, 20, 230);
    struct Probe
    {
        QPoint at;
        QColor colour;
        bool is;
    };
    struct Case
    {
        QList<QImage> thumbnails;
        std::vector<Probe> probes;
    };
    // Each probe pair straddles an edge. The wide picture covers x 38..159 and y 4..94, so (159,
    // 94) is red and (160, 50) is not; the tall one covers x 64..132 and y 4..95. In the stack,
    // the top card is 98 wide from x 38 and ends at 135, so (140, 20) already shows the second
    // card.
    const Case cases[] = {
        // 4:3: 122 x 91 at (38, 4).
        {{solid(400, 300, red)},
         {{{38, 4}, red, true}, {{159, 94}, red, true}, {{160, 50}, red, false}, {{100, 95}, red, false}}},
        // 3:4: 69 x 92 at (64, 4).
        {{solid(300, 400, red)},
         {{{64, 4}, red, true}, {{132, 95}, red, true}, {{63, 50}, red, false}, {{133, 50}, red, false}}},
        // Three cards 98 x 73, the first on top.
        {{solid(400, 300, red), solid(400, 300, green), solid(400, 300, blue)},
         {{{40, 6}, red, true}, {{140, 20}, green, true}, {{155, 90}, blue, true}, {{135, 70}, red, true}}},
    };
    for (const Case& c : cases) {
        FileListItem item;
        item.setName(QStringLiteral("IR_0001.jpg"));
        // Emitting the item's own signal hands over the thumbnails at once, without the worker
        // pool, so painting can be tested alone.
        emit item.signalUpdate(c.thumbnails);
        ASSERT_EQ(item.thumbnails().size(), c.thumbnails.size());
        const QImage picture = paintItem(item);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(near(picture.pixel(probe.at), probe.colour), probe.is)
                << probe.at.x() << "," << probe.at.y() << " of " << c.thumbnails.size();
    }
    // No thumbnails: only the faint frame, the tag and the name; a long name is elided.
    FileListItem bare;
    bare.setName(QStringLiteral("a_very_long_material_name_that_goes_on_and_on.jpg"));
    bare.setColorTag(QStringLiteral(":/Editor/Button/Images/Button/common_delete.svg"));
    const QImage empty = paintItem(bare);
    // The middle stays black, which shows that no picture or placeholder is drawn there.
    EXPECT_EQ(qRed(empty.pixel(90, 50)), 0);
    EXPECT_NE(empty.pixel(38, 4), qRgb(0, 0, 0)); // the frame's corner
    // The tool tip keeps the full name, as the painted one may be cut short.
    EXPECT_EQ(bare.toolTip(), bare.name());
}

TEST(FileListItemTest, ThumbnailsArriveOnTheGuiThreadOnly)
{
    TServer* app = applicationPointer();
    ASSERT_NE(app, nullptr);
    Quillon::BackgroundWorkGroup& pool = app->context()->workerPool;
    // The counter runs for the whole program, so its value is noted first and compared at the end
    // instead of being expected to be 0.
    const int offThread = thumbnailPixmapsOffGuiThread();
    {
        FileListItem item;
        QSignalSpy updates(&item, &FileListItem::signalUpdate);
        const QPixmap wide = QPixmap::fromImage(solid(800, 600, Qt::red));
        const QPixmap tall = QPixmap::fromImage(solid(300, 400, Qt::blue));
        item.loadThumbnailsAsync({wide, tall});
        // Still empty right after the call: the results need the event loop, which has not run
        // yet.
        EXPECT_TRUE(item.thumbnails().isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return item.thumbnails().size() == 2; }, 10000));
        // One update for both pictures together, not one for each.
        EXPECT_EQ(updates.size(), 1);
        // Scaled to fit 136 x 116 with the proportions kept: 800 x 600 is limited by the width,
        // 136 x 600 / 800 = 102, and 300 x 400 by the height, 116 x 300 / 400 = 87.
        EXPECT_EQ(item.thumbnails()[0].size(), QSize(136, 102));
        EXPECT_EQ(item.thumbnails()[1].size(), QSize(87, 116));
    }
    // Deleted while twenty tasks wait: the results are dropped.
    {
        auto* item = new FileListItem;
        // Large pictures and many tasks make it likely that work is still waiting or running when
        // the item is deleted.
        const QPixmap big = QPixmap::fromImage(solid(1600, 1200, Qt::green));
        for (int i = 0; i < 20; ++i)
            item->loadThumbnailsAsync({big});
        delete item;
    }
    // Both numbers are needed: a task leaves the queue when a worker takes it, so an empty queue
    // alone does not mean that the work is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pool.pendingTaskCount() == 0 && pool.busyWorkerCount() == 0; }, 20000));
    // With the pool idle, the results already posted are delivered now, inside this test, where
    // reaching the deleted item would show up.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(thumbnailPixmapsOffGuiThread(), offThread);
}

TEST(FileListViewTest, EmptyHintAndSharedScrollPosition)
{
    // The empty-strip picture sits at ((W - 64) / 2, H / 3).
    FileListView hint;
    // Without a frame the drawing area is the full 200 x 600, which the expected position is
    // worked out from.
    hint.setFrameShape(QFrame::NoFrame);
    hint.resize(200, 600);
    hint.setStyleSheet(QStringLiteral("QGraphicsView{background: black;}"));
    // grab() renders the widget without showing it on a screen.
    const QImage drawn = hint.grab().toImage();
    bool inside = false;
    // The picture should fill x 68..131, from (200 - 64) / 2, and y 200..263, from 600 / 3. One
    // pixel differing from the corner's background is enough, so the test does not depend on the
    // drawing itself.
    for (int y = 200; y < 264 && !inside; ++y)
        for (int x = 68; x < 132 && !inside; ++x)
            inside = drawn.pixel(x, y) != drawn.pixel(2, 2);
    EXPECT_TRUE(inside);
    bool outside = false;
    // The area above must be plain background; it stops at 190 to leave ten rows of margin for
    // soft edges.
    for (int y = 0; y < 190 && !outside; ++y)
        for (int x = 0; x < 200 && !outside; ++x)
            outside = drawn.pixel(x, y) != drawn.pixel(2, 2);
    EXPECT_FALSE(outside);

    // Two synchronised views of one scene: the second opens where the first was left.
    auto scene = stripOf(12);
    // Twelve items make the scene 12 + 12 x 128 = 1548 high, so a view of 300 can really scroll to
    // 600.
    FileListView pictures, videos;
    for (FileListView* view : {&pictures, &videos}) {
        view->setScene(scene.get());
        view->setScrollSynchronized();
        view->resize(200, 300);
    }
    pictures.show();
    // The scroll range and the shared position depend on the view being laid out, so the test
    // waits until the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pictures));
    pictures.verticalScrollBar()->setValue(600);
    // Hidden before the other is shown, as if the user switched between two pages holding the
    // views.
    pictures.hide();
    videos.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&videos));
    // An overlap is enough, because the two views need not end up at exactly the same pixel.
    EXPECT_TRUE(videos.visibleSceneArea().intersects(ScrollSynchronizer::instance()->visibleArea()));
    // Separates a restored position from a view that simply opened at the top.
    EXPECT_GT(videos.verticalScrollBar()->value(), 300);
    // Alternates the height between 300 and 301 so that every call is a real resize. If resizing
    // piled up connections, the single scroll below would be written more than once.
    for (int i = 0; i < 50; ++i)
        videos.resize(200, 300 + (i % 2));
    const int writes = ScrollSynchronizer::instance()->writeCount();
    // The value is above 300 here, so going back by 100 stays within the range and is a real
    // change of position.
    videos.verticalScrollBar()->setValue(videos.verticalScrollBar()->value() - 100);
    EXPECT_EQ(ScrollSynchronizer::instance()->writeCount(), writes + 1);
}

} // namespace
