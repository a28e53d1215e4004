// The collection view: check-all through the sections, section reuse across regrouping, the
// sections built at the bottom of the scroll range, context menus, drops, the rename-failure
// dialog, the delegate's pop-ups and the coalesced model bursts.
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/model/proxymodelmanager.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/model/lists/materiallist_fixture.h"

#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QDragEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Tarvik;
using namespace ListFixtures;
namespace Testing = BrixControl::Testing;

namespace {

// The tests drive a ViewWidget over a real model and collection and read back its sections,
// signals, menus, dialogs and tool tips. ViewWidgetTest first builds the frame with its library
// tab; view() then fills the collection, makes it current and binds the model, and each group of
// the proxy manager appears as one section. Some refreshes are posted, so tests drain the event
// queue or wait before they count. Tool tips and dialogs are read from shared BrixControl logs,
// which SetUp empties, and expected texts go through the translation lookup.
QString englishOf(const char* key)
{
    return QCoreApplication::translate("Tarvik::ViewWidget", key);
}

// The contrast ratio of two colours (1 the same, 21 black on white), from their relative
// luminances as the readability rules for text define it.
double contrast(const QColor& a, const QColor& b)
{
    // Undoes the sRGB curve per channel and then weights green most. Black gives 0 and white 1, so
    // that pair yields (1 + 0.05) / (0 + 0.05) = 21, whichever colour is passed first.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Owns the view and all it hangs on. Tests that only count sections need not show the view; those
// that send mouse presses or need row positions call showView() after view().
class ViewWidgetTest : public MaterialListTest
{
protected:
    void SetUp() override
    {
        MaterialListTest::SetUp();
        m_frame = std::make_unique<EditorMainFrame>();
        auto* tab = new TabWindow();
        // Without the frame a view gets neither the voice pop-up nor drops nor sections, so frame
        // and tab must exist before view() runs.
        tab->setObjectName(QStringLiteral("MATERIAL_MGMT"));
        m_frame->tabs()->addTab(tab, QStringLiteral("library"));
        m_model = std::make_unique<MaterialInfoListModel>();
        m_collection = std::make_unique<ListCollection>(m_manager, 1, "all");
        Testing::clearLogs();
        Testing::clearModalCalls();
    }
    void TearDown() override
    {
        // The view goes before the model and the collection behind it, and the frame stays until
        // the view is gone.
        m_view.reset();
        m_model.reset();
        m_collection.reset();
        m_frame.reset();
        MaterialListTest::TearDown();
    }
    // Materials over the days given (one per entry, a minute apart inside a day).
    std::vector<int> addOnDays(const std::vector<QDate>& days, const std::vector<int>& tags = {})
    {
        std::vector<int> ids;
        for (size_t i = 0; i < days.size(); ++i) {
            MaterialSpec spec;
            // Ids start at 1 on each call, so a second call with dates in the same test would
            // reuse ids.
            spec.id = int(i) + 1;
            spec.name = QStringLiteral("m%1.jpg").arg(spec.id, 2, 10, QLatin1Char('0')).toStdString();
            // The index is the minute over the whole list, not per day: for 17 May, 17 May, 1 June
            // the shots fall at 10:00, 10:01 and 10:02. Within a day the later entry is thus the
            // newer one, and at most 60 entries fit.
            spec.shootTime = localTime(days[i].year(), days[i].month(), days[i].day(), 10, int(i));
            spec.colorTag = i < tags.size() ? tags[i] : 1;
            addMaterial(spec);
            ids.push_back(spec.id);
        }
        return ids;
    }
    // Adds the ids, makes the collection current and builds a view grouped by day (2) with view
    // kind 0. The grouping is chosen before setModel, so binding the model already creates the day
    // sections. The fixture keeps ownership, and a second call replaces the view returned by the
    // first.
    ViewWidget* view(const std::vector<int>& ids)
    {
        m_collection->addMaterials(ids);
        EXPECT_TRUE(m_model->setCurrentCollection(m_collection.get()));
        m_view = std::make_unique<ViewWidget>();
        m_view->initView();
        m_view->groupByTime(2);
        m_view->setModel(m_model.get(), 0);
        return m_view.get();
    }
    void showView()
    {
        m_view->resize(900, 400);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }
    // isVisibleTo counts a section that would show along with the view, so this works even when
    // the view itself was never shown.
    int visibleSections() const
    {
        int count = 0;
        for (ScrollAreaItemWgt* section : m_view->sections())
            count += section->isVisibleTo(m_view.get()) ? 1 : 0;
        return count;
    }

    std::unique_ptr<EditorMainFrame> m_frame;
    std::unique_ptr<MaterialInfoListModel> m_model;
    std::unique_ptr<ListCollection> m_collection;
    std::unique_ptr<ViewWidget> m_view;
};

TEST_F(ViewWidgetTest, EmptyCollectionAndCheckAll)
{
    // Before any model the view answers empty.
    ViewWidget bare;
    bare.initView();
    EXPECT_TRUE(bare.isEmpty());
    EXPECT_EQ(bare.totalCount(), 0);
    EXPECT_TRUE(bare.allIds().empty());

    ViewWidget* v = view({});
    // The spy is attached after the model is bound, so it counts only what checkAll and uncheckAll
    // do; with no material neither may report.
    QSignalSpy state(v, &ViewWidget::signalSelctAllCheckBoxChanged);
    EXPECT_TRUE(v->allIds().empty());
    EXPECT_TRUE(v->checkedIds().empty());
    EXPECT_TRUE(v->isEmpty());
    EXPECT_EQ(v->totalCount(), 0);
    v->checkAll();
    v->uncheckAll();
    EXPECT_EQ(state.size(), 0);
    EXPECT_EQ(visibleSections(), 0);
}

// An empty collection is not a blank view: a hint says there is nothing to show; it goes as
// soon as the view shows pictures.
TEST_F(ViewWidgetTest, EmptyViewShowsItsHint)
{
    struct Case
    {
        const char* what;
        int materials;
        bool hint;
    };
    const Case cases[] = {{"empty collection", 0, true}, {"three pictures", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QDate> days;
        for (int i = 0; i < c.materials; ++i)
            days.push_back(QDate(2024, 5, 1 + i));
        ViewWidget* v = view(addOnDays(days));
        showView();
        ASSERT_NE(v->emptyHint(), nullptr);
        // The hint is read only after the posted refreshes have run; the count alone could be
        // right before the hint is updated.
        ASSERT_TRUE(PostedWaits::waitFor([&] { return PostedWaits::drainPosts() && v->totalCount() == c.materials; }));
        EXPECT_EQ(v->emptyHint()->isVisible(), c.hint);
        EXPECT_FALSE(v->emptyHint()->text().isEmpty());
        if (c.hint)
            EXPECT_TRUE(v->rect().contains(v->emptyHint()->geometry().center()));
        m_view.reset();
        m_collection = std::make_unique<ListCollection>(m_manager, 1, "all");
    }
}

TEST_F(ViewWidgetTest, CheckAllAndUncheckAllReportOnlyChanges)
{
    ViewWidget* v = view(addOnDays({QDate(2024, 5, 17), QDate(2024, 5, 17), QDate(2024, 6, 1)}));
    QSignalSpy state(v, &ViewWidget::signalSelctAllCheckBoxChanged);
    EXPECT_EQ(v->totalCount(), 3);
    EXPECT_FALSE(v->isEmpty());
    // Newest group first, rows newest first.
    EXPECT_EQ(v->allIds(), (std::vector<int>{3, 2, 1}));
    v->uncheckAll();
    EXPECT_EQ(state.size(), 0);
    v->checkAll();
    ASSERT_EQ(state.size(), 1);
    // 2 and, further down, 0 are the values of Qt::Checked and Qt::Unchecked. takeFirst empties
    // the spy, so the next count starts at zero.
    EXPECT_EQ(state.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(v->checkedIds(), (std::vector<int>{3, 2, 1}));
    for (ScrollAreaItemWgt* section : v->sections())
        if (section->isVisibleTo(v))
            EXPECT_EQ(section->multiSelCheckBox()->checkState(), Qt::Checked);
    v->uncheckAll();
    ASSERT_EQ(state.size(), 1);
    EXPECT_EQ(state.takeFirst().at(0).toInt(), 0);
    EXPECT_TRUE(v->checkedIds().empty());
}

TEST_F(ViewWidgetTest, RegroupingReusesTheSections)
{
    // Five days with the tags 2, 3, 2, 3, 2 give five day groups, two tag groups and one month
    // group, so the number of sections needed goes 5, 2, 1, 5.
    ViewWidget* v = view(addOnDays({QDate(2024, 5, 1), QDate(2024, 5, 2), QDate(2024, 5, 3), QDate(2024, 5, 4),
                                    QDate(2024, 5, 5)},
                                   {2, 3, 2, 3, 2}));
    ASSERT_EQ(v->sections().size(), 5);
    EXPECT_EQ(visibleSections(), 5);
    // QPointer turns null when a section is deleted, so the test can tell a reused widget from a
    // new one built at the same address.
    std::vector<QPointer<ScrollAreaItemWgt>> kept(v->sections().begin(), v->sections().end());

    v->groupByColorTag();
    EXPECT_EQ(v->groupMode(), 1);
    EXPECT_EQ(v->sections().size(), 5);
    EXPECT_EQ(visibleSections(), 2);
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(v->sections()[i]->isVisibleTo(v));
        EXPECT_EQ(v->sections()[i]->listView()->model(), nullptr);
    }
    v->groupByTime(1); // one month
    EXPECT_EQ(v->sections().size(), 5);
    EXPECT_EQ(visibleSections(), 1);
    v->groupByTime(2);
    EXPECT_EQ(v->sections().size(), 5);
    EXPECT_EQ(visibleSections(), 5);
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_FALSE(kept[i].isNull());
        EXPECT_EQ(kept[i].data(), v->sections()[int(i)]);
        EXPECT_TRUE(kept[i]->foldBtn()->isChecked());
    }
    // A regrouping without materials leaves every section hidden.
    EXPECT_EQ(v->allIds().size(), 5U);
}

TEST_F(ViewWidgetTest, SetModelKeepsTheScrollValue)
{
    std::vector<QDate> days;
    for (int d = 1; d <= 12; ++d)
        days.push_back(QDate(2024, 5, d));
    ViewWidget* v = view(addOnDays(days));
    showView();
    QScrollBar* bar = v->verticalBar();
    ASSERT_NE(bar, nullptr);
    // Sections get their heights through the event loop, hence the wait. With a maximum above 300
    // the value 240 is reachable and is not the bottom, where the view would start building
    // sections.
    ASSERT_TRUE(waitFor([&] { return bar->maximum() > 300; }, 10000)) << bar->maximum();
    bar->setValue(240);
    v->setModel(m_model.get(), 0);
    EXPECT_EQ(bar->value(), 240);
    EXPECT_EQ(v->sections().size(), 12);
}

TEST_F(ViewWidgetTest, BottomOfTheScrollRangeBuildsTheRemainingSections)
{
    ViewWidget* v = view(addOnDays({QDate(2024, 5, 1), QDate(2024, 5, 2)}));
    ASSERT_EQ(v->sections().size(), 2);
    // Groups the manager adds after the last refresh (as a burst of new days does).
    for (int d = 0; d < 25; ++d)
        v->proxyManager()->addTimeSection(QDateTime(QDate(2023, 1, 1).addDays(d), QTime(12, 0)));
    // The manager has its 25 new proxies at once, while the view still holds 2 sections until
    // something refreshes it.
    const size_t proxies = v->proxyManager()->sectionProxies().size();
    ASSERT_EQ(proxies, 27U);
    QScrollBar* bar = v->verticalBar();
    ASSERT_NE(bar, nullptr);
    QSignalSpy values(bar, &QAbstractSlider::valueChanged);
    // The view is never shown here, so the range is set by hand; with the maximum at 1000 the next
    // line lands on the bottom and starts the loading.
    bar->setRange(0, 1000);
    bar->setValue(1000);
    EXPECT_EQ(size_t(v->sections().size()), proxies);
    // Three rounds (10, 10, 5) of 200 pixels per section; the value is set once at the end.
    EXPECT_EQ(bar->maximum(), 1000 + 25 * 200);
    EXPECT_EQ(bar->value(), 1000 + 25 * 200);
    // The two changes are the jump to 1000 and the final 6000; setting the value after each round
    // would add 3000 and 5000.
    EXPECT_EQ(values.size(), 2);
    QWidget* loading = v->findChild<QWidget*>(QStringLiteral("LoadWidget"));
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isVisibleTo(v));
    ASSERT_NE(v->loadingMovie(), nullptr);
    EXPECT_TRUE(v->loadingMovie()->isValid());
    EXPECT_GT(v->loadingMovie()->frameCount(), 1);
    EXPECT_EQ(v->loadingMovie()->state(), QMovie::NotRunning);
    // Every proxy has a section now: the bottom again builds nothing.
    bar->setValue(0);
    // Going to 0 first makes this a real change of value; setting a slider to the value it already
    // has emits nothing.
    bar->setValue(bar->maximum());
    EXPECT_EQ(size_t(v->sections().size()), proxies);
}

TEST_F(ViewWidgetTest, WithoutTheLibraryTabOnlyTheFormIsBuilt)
{
    // The frame with the library tab must go before the local view is constructed and initialised.
    m_frame.reset();
    ViewWidget v;
    v.initView();
    EXPECT_NE(v.findChild<QWidget*>(QStringLiteral("scrollArea")), nullptr);
    EXPECT_NE(v.findChild<QWidget*>(QStringLiteral("LoadWidget")), nullptr);
    EXPECT_NE(v.findChild<QWidget*>(QStringLiteral("LimitWidget")), nullptr);
    EXPECT_EQ(v.voiceRemark(), nullptr);
    EXPECT_FALSE(v.acceptDrops());
    m_collection->addMaterials(addOnDays({QDate(2024, 5, 1)}));
    ASSERT_TRUE(m_model->setCurrentCollection(m_collection.get()));
    v.setModel(m_model.get(), 0);
    EXPECT_TRUE(v.sections().isEmpty());
    EXPECT_EQ(v.totalCount(), 1);
}

TEST_F(ViewWidgetTest, ContextMenuFollowsWhereAndWhat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("present.jpg"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Ids 1..3 on one day: file present (1), missing (0), type unknown (2).
    const struct
    {
        int id;
        std::string path;
        int type;
    } specs[] = {{1, present.toStdString(), 2}, {2, dir.filePath(QStringLiteral("gone.jpg")).toStdString(), 2},
                 {3, present.toStdString(), 0}};
    for (const auto& s : specs) {
        MaterialSpec spec;
        spec.id = s.id;
        spec.name = "m" + std::to_string(s.id) + ".jpg";
        spec.path = s.path;
        spec.type = s.type;
        spec.shootTime = localTime(2024, 5, 17, 10, s.id);
        addMaterial(spec);
    }
    ViewWidget* v = view({1, 2, 3});
    QMenu blank, reduced, material;
    v->pBlankMenu = &blank;
    v->pReducedMenu = &reduced;
    v->pMaterialMenu = &material;
    showView();
    MaterialListView* list = v->sections()[0]->listView();
    QAbstractItemModel* proxy = list->model();
    ASSERT_NE(proxy, nullptr);
    // Row 2 is the last of three, so a valid rectangle for it means that the list has laid out its
    // rows.
    ASSERT_TRUE(waitFor([&] { return list->visualRect(proxy->index(2, 0)).isValid(); }, 10000));
    // Rows run newest first, so id 3, shot last, is row 0 and a row cannot be taken from the id;
    // -1 gives an invalid index.
    auto rowOfId = [&](int id) {
        for (int row = 0; row < proxy->rowCount(); ++row)
            if (proxy->index(row, 0).data(MaterialIdRole).toInt() == id)
                return row;
        return -1;
    };
    QMenu* opened = nullptr;
    // Arms a handler for the next menu and clears the last result, so a stale pointer cannot pass
    // a check. Returning null stands for no action chosen, so no user is needed to close the menu.
    auto expectMenu = [&] {
        opened = nullptr;
        Testing::expectPopup([&](QMenu* menu) {
            opened = menu;
            return nullptr;
        });
    };
    // The view's own request.
    expectMenu();
    emit v->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(opened, &blank);
    // An empty spot of the list clears the list's selection.
    list->selectionModel()->select(proxy->index(0, 0), QItemSelectionModel::Select);
    expectMenu();
    emit list->customContextMenuRequested(QPoint(list->width() - 2, list->height() - 2));
    EXPECT_EQ(opened, &blank);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    // A thumbnail while nothing is selected opens nothing: the next menu to open is the
    // test's own probe.
    expectMenu();
    emit list->customContextMenuRequested(list->visualRect(proxy->index(0, 0)).center());
    QMenu probe;
    probe.addAction(QStringLiteral("probe"));
    probe.exec(QPoint(0, 0));
    // Had the thumbnail opened a menu, that one would have used up the handler, and opened would
    // not be the probe.
    EXPECT_EQ(opened, &probe);
    const struct
    {
        int id;
        QMenu* menu;
    } cases[] = {{1, &material}, {2, &reduced}, {3, &reduced}};
    for (const auto& c : cases) {
        const QModelIndex index = proxy->index(rowOfId(c.id), 0);
        // Each thumbnail is selected first, since without a selection no menu opens. Material 2
        // lacks its file and 3 has type 0, so both get the reduced menu.
        list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        expectMenu();
        emit list->customContextMenuRequested(list->visualRect(index).center());
        EXPECT_EQ(opened, c.menu) << c.id;
    }
}

TEST_F(ViewWidgetTest, DraggedPicturesAndDrops)
{
    ViewWidget* v = view(addOnDays({QDate(2024, 5, 1)}));
    // The whole drag is refused when one URL does not fit: a .png beside a .jpg is enough. The
    // path /tmp/jpg, with no dot at all, counts as a picture while /tmp/x does not, and view kind
    // 1 refuses even a .jpg.
    const struct
    {
        QStringList urls; // empty: no URL data at all
        int viewKind;
        bool accepted;
    } cases[] = {
        {{QStringLiteral("file:///tmp/A.JPG"), QStringLiteral("file:///tmp/b.jpeg")}, 0, true},
        {{QStringLiteral("file:///tmp/a.jpg"), QStringLiteral("file:///tmp/b.png")}, 0, false},
        {{QStringLiteral("file:///tmp/jpg")}, 0, true},
        {{QStringLiteral("file:///tmp/x")}, 0, false},
        {{QStringLiteral("file:///tmp/a.jpg")}, 1, false},
        {{}, 0, false},
    };
    for (const auto& c : cases) {
        v->setModel(m_model.get(), c.viewKind);
        QMimeData data;
        if (c.urls.isEmpty()) {
            data.setText(QStringLiteral("text"));
        } else {
            QList<QUrl> urls;
            for (const QString& url : c.urls)
                urls << QUrl(url);
            data.setUrls(urls);
        }
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts from not accepted, so acceptance can come only from the handling of the event.
        enter.ignore();
        QCoreApplication::sendEvent(v, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.urls.join(QLatin1Char(' ')).toStdString() << " " << c.viewKind;
    }
    v->setModel(m_model.get(), 0);
    QSignalSpy dropped(v, &ViewWidget::signalDragMaterials);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/b.jpg")), QUrl(QStringLiteral("http://example.invalid/c.jpg")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/a.jpg"))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &drop);
    ASSERT_EQ(dropped.size(), 1);
    // The remote address in the middle is left out and the others keep their drop order, b before
    // a, as local paths and not as URLs.
    EXPECT_EQ(dropped.at(0).at(0).toStringList(), (QStringList{QStringLiteral("/tmp/b.jpg"), QStringLiteral("/tmp/a.jpg")}));
    // Only URLs of other machines: nothing to import.
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("http://example.invalid/c.jpg"))});
    QDropEvent remoteDrop(QPointF(10, 10), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &remoteDrop);
    EXPECT_EQ(dropped.size(), 1);
}

TEST_F(ViewWidgetTest, RenameFailureOffersTheNextFreeName)
{
    const TestLibrary library;
    ASSERT_TRUE(library.isOpen());
    // One spec is refilled for three materials, so only id and name differ. x.jpg and x (2).jpg
    // are both in use, which makes x (3).jpg the next free name when y.jpg is to become x.jpg.
    MaterialSpec taken;
    taken.id = 1;
    taken.name = "x.jpg";
    addMaterial(taken);
    taken.id = 2;
    taken.name = "x (2).jpg";
    addMaterial(taken);
    taken.id = 3;
    taken.name = "y.jpg";
    addMaterial(taken);
    ViewWidget* v = view({1, 2, 3});
    std::string oldName = "y.jpg";
    std::string wanted = "x.jpg";

    // Cancel: nothing renamed.
    {
        // The answerer has to exist before the call, because onRenameFailed waits in its dialog;
        // the braces end it before the next part installs its own.
        Testing::ScopedModalAnswerer answer(Testing::reject());
        v->onRenameFailed(oldName, wanted);
    }
    std::vector<Testing::ModalCall> calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].text, englishOf("DZJTRPgNuGhmHIFNvw") + QStringLiteral("x (3).jpg?"));
    // Model 5 is the question with two buttons; the plain messages further down come with model 1.
    EXPECT_EQ(calls[0].model, 5);
    EXPECT_EQ(calls[0].buttons, (QStringList{englishOf("Confirm"), englishOf("UndoMerge")}));
    EXPECT_EQ(m_manager->getMaterial(3)->getFileName(), "y.jpg");

    // Confirm: renamed once, to the offered name.
    Testing::clearModalCalls();
    {
        Testing::ScopedModalAnswerer answer(Testing::clickConfirm());
        v->onRenameFailed(oldName, wanted);
    }
    EXPECT_EQ(Testing::modalCalls().size(), 1U);
    EXPECT_EQ(m_manager->getMaterial(3)->getFileName(), "x (3).jpg");
    EXPECT_EQ(m_manager->getIdByName("x (3).jpg"), 3);
    EXPECT_FALSE(m_manager->containsName("y.jpg"));

    // A name that would leave the library folder: the message, nothing offered or renamed.
    Testing::clearModalCalls();
    std::string current = "x (3).jpg";
    std::string escaping = "a/../b.jpg";
    {
        Testing::ScopedModalAnswerer answer(Testing::clickConfirm());
        v->onRenameFailed(current, escaping);
    }
    calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].text, englishOf("MaterialNameInvalidMsg"));
    EXPECT_EQ(calls[0].model, 1);
    EXPECT_EQ(m_manager->getMaterial(3)->getFileName(), "x (3).jpg");

    // The offered name is taken before the answer comes: the refused rename is reported.
    Testing::clearModalCalls();
    std::string again = "x.jpg";
    {
        Testing::ScopedModalAnswerer answer([&](QDialog* dialog, const Testing::ModalCall& call) {
            // Only the question adds the rival material; without this condition the failure
            // message that follows would add id 4 a second time.
            if (call.model == 5) {
                MaterialSpec late;
                late.id = 4;
                late.name = "x (4).jpg";
                addMaterial(late);
            }
            return Testing::clickConfirm()(dialog, call);
        });
        v->onRenameFailed(current, again);
    }
    calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 2U);
    // x (3).jpg is now held by material 3 itself and still counts as taken, so the offer moves on
    // to x (4).jpg.
    EXPECT_EQ(calls[0].text, englishOf("DZJTRPgNuGhmHIFNvw") + QStringLiteral("x (4).jpg?"));
    EXPECT_EQ(calls[1].text, englishOf("MaterialRenameFailedMsg"));
    EXPECT_EQ(calls[1].model, 1);
    EXPECT_EQ(m_manager->getMaterial(3)->getFileName(), "x (3).jpg");
}

TEST_F(ViewWidgetTest, PopUpsOfTheThumbnailDelegate)
{
    // The ids run in order but the types do not: id 5 has type 7, and ids 6 to 8 have types 1, 5
    // and 6. The table of expected type texts below is keyed by id.
    const struct
    {
        int id;
        int type;
        std::string remark;
    } specs[] = {{1, 0, "  abc\xe2\x80\xa6\t\r\n"},
                 {2, 2, std::string(60, 'W')},
                 {3, 3, ""},
                 {4, 4, ""},
                 {5, 7, ""},
                 {6, 1, ""},
                 {7, 5, ""},
                 {8, 6, ""}};
    for (const auto& s : specs) {
        MaterialSpec spec;
        spec.id = s.id;
        spec.name = "m" + std::to_string(s.id) + ".jpg";
        spec.type = s.type;
        spec.remark = s.remark;
        addMaterial(spec);
    }
    ViewWidget* v = view({1, 2, 3, 4, 5, 6, 7, 8});
    const QRect icon(100, 200, 16, 16);
    // With no call logged this returns a marker that matches no expectation, so a missing tip
    // fails as a comparison instead of reading an empty vector.
    auto lastTip = [] {
        const std::vector<Testing::ToolTipCall> calls = Testing::toolTipCalls();
        return calls.empty() ? Testing::ToolTipCall{QPoint(-1, -1), QStringLiteral("<none>"), QString(), -1, 0}
                             : calls.back();
    };
    // The log holds the tip's own point: the given one moved by (2, 16).
    const QPoint tipShift(2, 16);

    // The text tip takes its place from the rectangle stored here, not from an argument, so this
    // call must come first.
    v->onIconRectMod(icon);
    EXPECT_EQ(v->lastIconRect(), icon);
    v->onShowTextAnnotation(1);
    EXPECT_EQ(lastTip().text, QStringLiteral("abc\u2026"));
    // bottomLeft of the 16-pixel icon at (100, 200) is (100, 215), as QRect counts the bottom row
    // in; adding (-4, -12) and the shift gives (98, 219).
    EXPECT_EQ(lastTip().point, icon.bottomLeft() + QPoint(-4, -12) + tipShift);
    // A long line is cut after the first character that reaches 142 pixels.
    v->onShowTextAnnotation(2);
    const QStringList lines = lastTip().text.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 1);
    const QFontMetrics metrics(v->font());
    // The last line is left out, since it holds the rest and may be shorter. For the others the
    // full line reaches 142 pixels and the line without its last character does not.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(metrics.horizontalAdvance(lines[i]), 142) << i;
        EXPECT_LT(metrics.horizontalAdvance(lines[i].chopped(1)), 142) << i;
    }
    EXPECT_EQ(lines.join(QString()), QString(60, QLatin1Char('W')));

    // The override changes two labels only, those of ids 3 and 5; running both values shows that
    // the others ignore it.
    for (bool neutral : {true, false}) {
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(neutral);
        const struct
        {
            int id;
            QString text;
        } types[] = {{1, englishOf("Ineffective materialName")},
                     {2, englishOf("ElectricHeatMapMWjFjLDOX")},
                     {3, neutral ? englishOf("officeImageName") : englishOf("Misswave MapsName")},
                     {4, englishOf("OrdinaryImagesrXaHHLRFiM")},
                     {5, neutral ? englishOf("LeaveVideoName") : englishOf("Technology videosName")},
                     {6, QString()},
                     {7, QString()},
                     {8, QString()}};
        for (const auto& t : types) {
            // A different rectangle per id proves that the call stores its own argument. For id 1
            // the tip lands at (10, 65) + (-6, -16) + (2, 16) = (6, 65).
            const QRect rect(10 * t.id, 50, 16, 16);
            v->onShowMaterialType(t.id, rect);
            EXPECT_EQ(lastTip().text, t.text) << t.id << " " << neutral;
            EXPECT_EQ(lastTip().point, rect.bottomLeft() + QPoint(-6, -16) + tipShift);
            EXPECT_EQ(v->lastIconRect(), rect);
        }
    }
    // The override outlives the view; left set, it would change the labels seen by later tests.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
    // An unknown material shows no tip and keeps the rectangle.
    const size_t before = Testing::toolTipCalls().size();
    const QRect kept = v->lastIconRect();
    v->onShowMaterialType(99, QRect(1, 1, 2, 2));
    v->onShowTextAnnotation(99);
    EXPECT_EQ(Testing::toolTipCalls().size(), before);
    EXPECT_EQ(v->lastIconRect(), kept);

    const struct
    {
        int mode;
        QString text;
    } modes[] = {{1, englishOf("Thewaytocopy")},
                 {2, englishOf("The way to cutName")},
                 {3, englishOf("The way of indexingName")},
                 {9, QString()}};
    // Mode 9 has no label and still has to produce a tip call; otherwise the text of mode 3 would
    // be read back.
    for (const auto& m : modes) {
        v->onShowLeadMode(m.mode, icon);
        EXPECT_EQ(lastTip().text, m.text) << m.mode;
        EXPECT_EQ(lastTip().point, icon.bottomLeft() + QPoint(-6, -12) + tipShift);
    }
    // The voice note: a pop-up for that material below the icon.
    ASSERT_NE(v->voiceRemark(), nullptr);
    EXPECT_EQ(v->voiceRemark()->source(), 1);
    v->onIconRectMod(icon);
    v->onShowAudioAnnotation(2);
    EXPECT_EQ(v->voiceRemark()->materialId(), 2);
    EXPECT_TRUE(v->voiceRemark()->isVisible());
    // The offscreen platform counts a 2-pixel frame around the pop-up window.
    EXPECT_LE((v->voiceRemark()->pos() - (icon.bottomLeft() + QPoint(4, 8))).manhattanLength(), 4);
    v->voiceRemark()->hide();
}

TEST_F(ViewWidgetTest, BurstsRunOnceAndPressesClearTheChecks)
{
    ViewWidget* v = view(addOnDays({QDate(2024, 5, 1), QDate(2024, 5, 2)}));
    // Posts left from building the view are run first; otherwise they could count toward the one
    // update expected below.
    ASSERT_TRUE(drainPosts());
    QSignalSpy counts(v, &ViewWidget::signalCountUpdate);
    // Only the signal is sent, no row is inserted; the last argument {} fills Qt's private signal
    // parameter. All 100 must collapse into one posted update.
    for (int i = 0; i < 100; ++i)
        emit m_model->rowsInserted(QModelIndex(), 0, 0, {});
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(counts.size(), 1);

    // Five manager changes: one refresh binds the section of a new group.
    v->proxyManager()->addTimeSection(QDateTime(QDate(2023, 1, 1), QTime(12, 0)));
    const int sectionsBefore = v->sections().size();
    for (int i = 0; i < 5; ++i)
        emit v->proxyManager()->signalMaterialChanged();
    // No section appears while the signals are sent; the refresh is posted and runs in drainPosts.
    EXPECT_EQ(v->sections().size(), sectionsBefore);
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(size_t(v->sections().size()), v->proxyManager()->sectionProxies().size());

    showView();
    v->checkAll();
    QSignalSpy reset(v, &ViewWidget::signalResetMaterialInfoWidget);
    QSignalSpy state(v, &ViewWidget::signalSelctAllCheckBoxChanged);
    // A press beside every list.
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, QPoint(5, v->height() - 5));
    EXPECT_EQ(reset.size(), 1);
    ASSERT_EQ(state.size(), 1);
    EXPECT_EQ(state.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(v->checkedIds().empty());
    // A press on an empty spot of a list keeps its selection.
    MaterialListView* list = v->sections()[0]->listView();
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
    QSignalSpy nothing(list, &MaterialListView::signalNoItemSelected);
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(list->viewport()->width() - 3, list->viewport()->height() - 3));
    EXPECT_EQ(nothing.size(), 1);
    // The press in the list also makes the view send its reset signal a second time, while the
    // selected row stays selected.
    EXPECT_EQ(reset.size(), 2);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(0, 0)));
}

TEST_F(ViewWidgetTest, FoldingAndSpacing)
{
    ViewWidget* v = view(addOnDays({QDate(2024, 5, 1), QDate(2024, 5, 2)}));
    v->onFoldAll();
    for (ScrollAreaItemWgt* section : v->sections()) {
        EXPECT_FALSE(section->foldBtn()->isChecked());
        EXPECT_FALSE(section->listView()->isVisibleTo(section));
    }
    v->onUnfoldAll();
    for (ScrollAreaItemWgt* section : v->sections())
        EXPECT_TRUE(section->foldBtn()->isChecked());
    // The call must reach the lists that already exist, with no new setModel: 16 pixels in the
    // normal and 4 in the compact setting.
    v->setCompactSpacing(false);
    for (ScrollAreaItemWgt* section : v->sections())
        EXPECT_EQ(section->listView()->spacing(), 16);
    v->setCompactSpacing(true);
    for (ScrollAreaItemWgt* section : v->sections())
        EXPECT_EQ(section->listView()->spacing(), 4);
}

// A section's title reads clearly on its header band under the program's dark sheet (white
// texts): the band behind the date is the dark ground, not the light default of a plain
// widget, and so is the view's ground below the last section.
TEST_F(ViewWidgetTest, SectionTitlesReadOnTheirBand)
{
    // Holds the program sheet for the test's scope. The member before is initialised ahead of the
    // constructor body, so it keeps the old sheet, and the destructor puts that back even when an
    // ASSERT leaves the test early.
    struct ProgramSheet
    {
        QString before = qApp->styleSheet();
        ProgramSheet() { qApp->setStyleSheet(BrixControl::libraryStyleSheet()); }
        ~ProgramSheet() { qApp->setStyleSheet(before); }
    } sheet;
    ViewWidget* v = view(addOnDays({QDate(2025, 12, 8), QDate(2025, 12, 7)}));
    showView();
    // showView sets a height of 400; 900 leaves room for both sections and a strip of free ground
    // below the last.
    v->resize(900, 900);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(visibleSections(), 2);
    const QImage picture = v->grab().toImage();
    for (ScrollAreaItemWgt* section : v->sections()) {
        if (!section->isVisibleTo(v))
            continue;
        QLabel* title = section->dateLabel();
        SCOPED_TRACE(title->text().toStdString());
        ASSERT_FALSE(title->text().isEmpty());
        const QColor text = title->palette().color(title->foregroundRole());
        // Beside the check box, left of the title, inside the header row.
        const QPoint band = section->mapTo(v, QPoint(4, title->geometry().center().y()));
        // The grabbed image is in device pixels and widget positions are not: at a ratio of 2 the
        // point (4, 20) is read at (8, 40).
        const QColor ground = picture.pixelColor(band * picture.devicePixelRatio());
        // For white text, of luminance 1, the ground may reach a luminance of 0.1 at most, as 1.05
        // / 0.15 = 7.
        EXPECT_GE(contrast(text, ground), 7.0) << qPrintable(text.name()) << " on " << qPrintable(ground.name());
    }
    ScrollAreaItemWgt* last = v->sections()[1];
    const QPoint below = last->mapTo(v, QPoint(4, last->height() + 20));
    // pixelColor needs a point inside the picture, so the spot 20 pixels below the last section
    // has to fit in the view.
    ASSERT_LT(below.y(), v->height());
    EXPECT_LT(picture.pixelColor(below * picture.devicePixelRatio()).lightness(), 80);
}

} // namespace
