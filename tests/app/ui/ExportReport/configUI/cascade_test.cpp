// The property selectors: the kind of binding, and the cascading property box (its default,
// the look-up of a property by identifier, a choice in the popup and where the popup hangs).
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

using namespace Tarvik;

// Three properties shaped as the document properties: a row with its own identifier and two
// leaves, its name ("Pn-name") and its value ("Pn").
std::unique_ptr<QStandardItemModel> propertyTree()
{
    // Row n sits at index n - 1, so for n = 2 the row item(1) has the key "P2-row", its child(0)
    // "Name 2" has "P2-name" and its child(1) "Value 2" has "P2". The tests name leaves by these
    // positions.
    auto model = std::make_unique<QStandardItemModel>();
    for (int n = 1; n <= 3; ++n) {
        auto* row = new QStandardItem(QStringLiteral("Property %1").arg(n));
        row->setData(QStringLiteral("P%1-row").arg(n), PropertyDataRole);
        // Only the row gets a label. It differs from the row's display text "Property n", so a
        // test can tell which of the two was read.
        row->setData(QStringLiteral("Property %1 : value %1").arg(n), PropertyLabelRole);
        auto* name = new QStandardItem(QStringLiteral("Name %1").arg(n));
        name->setData(QStringLiteral("P%1-name").arg(n), PropertyDataRole);
        auto* value = new QStandardItem(QStringLiteral("Value %1").arg(n));
        value->setData(QStringLiteral("P%1").arg(n), PropertyDataRole);
        // The name goes in before the value. The expected default "P1-name" rests on this order,
        // as it is the first leaf below the first row.
        row->appendRow(name);
        row->appendRow(value);
        model->appendRow(row);
    }
    // The caller keeps ownership and hands the box a raw pointer. The tests therefore declare the
    // model before the box, so that the box is destroyed first.
    return model;
}

// Turns the out-parameter into a return value. The path runs from the top row down to the chosen
// leaf, two entries in propertyTree(), and is empty when nothing is selected; last() may only be
// called on a path that is not empty.
QList<QModelIndex> selectedPath(const CascadeComboBox& box)
{
    QList<QModelIndex> path;
    box.selectedIndexes(path);
    return path;
}

TEST(CascadeComboBox, ANullIdentifierSelectsAndReportsTheDefaultLeaf)
{
    // The harness has to be alive during the look-up: once its property model is unregistered,
    // selectProperty() finds nothing, as a test below shows.
    PanelTest::PanelHarness harness(0);
    auto model = propertyTree();
    CascadeComboBox box;
    box.setPropertyModel(model.get());
    // The default is the key of the first leaf, not of the first row: going down from "P1-row" to
    // its child(0) gives "P1-name".
    EXPECT_EQ(box.defaultValue(), QVariant(QStringLiteral("P1-name")));
    QSignalSpy spy(&box, &CascadeComboBox::signalPropertySelectFinshed);

    // An invalid QVariant and -1 both mean "no identifier" and must end at the same default leaf.
    for (const QVariant& value : {QVariant(), QVariant(-1)}) {
        spy.clear();
        // Text and spy are reset in each round, otherwise the second value could pass on what the
        // first one left behind.
        box.setText(QString());
        box.selectProperty(value);
        // An ASSERT, since spy.at(0) below is out of range when nothing was reported.
        ASSERT_EQ(spy.count(), 1) << value.toString().toStdString();
        EXPECT_EQ(spy.at(0).at(0).value<QModelIndex>(), model->item(0)->child(0)->index());
        EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("Name 1"));
        EXPECT_EQ(box.text(), QStringLiteral("Name 1"));
        EXPECT_EQ(box.cascadeBox()->lineEdit()->toolTip(), QStringLiteral("Name 1"));
        const QList<QModelIndex> path = selectedPath(box);
        ASSERT_EQ(path.size(), 2);
        EXPECT_EQ(path.last(), model->item(0)->child(0)->index());
    }
}

TEST(CascadeComboBox, AKnownLeafIsShownSilentlyAndNodesOrUnknownKeysChangeNothing)
{
    PanelTest::PanelHarness harness(0);
    auto model = propertyTree();
    CascadeComboBox box;
    box.setPropertyModel(model.get());
    QSignalSpy spy(&box, &CascadeComboBox::signalPropertySelectFinshed);

    // "P3" is the key of item(2)->child(1), so the box shows "Value 3". Unlike the default leaf, a
    // leaf found by its key is not reported.
    box.selectProperty(QStringLiteral("P3"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(box.text(), QStringLiteral("Value 3"));
    const QList<QModelIndex> path = selectedPath(box);
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path.first(), model->item(2)->index());
    EXPECT_EQ(path.last(), model->item(2)->child(1)->index());

    // Three different misses: "P2-row" exists but belongs to a row with children, "gone" matches
    // no item, and 0 is an ordinary unknown key. If 0 counted as "no identifier" like -1, the text
    // would change to "Name 1".
    for (const QVariant& value : {QVariant(QStringLiteral("P2-row")), QVariant(QStringLiteral("gone")), QVariant(0)}) {
        box.selectProperty(value);
        EXPECT_EQ(box.text(), QStringLiteral("Value 3")) << value.toString().toStdString();
        EXPECT_EQ(selectedPath(box).last(), model->item(2)->child(1)->index());
    }
    // The spy was never cleared, so this covers all four selectProperty() calls of the test.
    EXPECT_EQ(spy.count(), 0);
}

TEST(CascadeComboBox, NothingIsLookedUpWithoutTheEditorsPropertyModel)
{
    PanelTest::PanelHarness harness(0);
    // The box still gets a filled model of its own below, which shows that this alone does not
    // enable the look-up.
    harness.unregisterPropertyModel();
    auto model = propertyTree();
    CascadeComboBox box;
    box.setPropertyModel(model.get());
    QSignalSpy spy(&box, &CascadeComboBox::signalPropertySelectFinshed);
    box.selectProperty(QStringLiteral("P2"));
    // With the property model registered this call would report "Name 1". The count of 0 shows
    // that the default leaf depends on the registration as well.
    box.selectProperty(QVariant());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(selectedPath(box).isEmpty());
}

TEST(CascadeComboBox, AnEmptyModelKeepsTheDefault)
{
    PanelTest::PanelHarness harness(0);
    auto model = propertyTree();
    // Declared before the box, so it is still alive when the box that points to it is destroyed.
    QStandardItemModel empty;
    CascadeComboBox box;
    box.setPropertyModel(model.get());
    // The empty model becomes the current one but yields no new default, while nullptr is ignored
    // altogether: model() stays at &empty and the default stays "P1-name" from the first model.
    box.setPropertyModel(&empty);
    box.setPropertyModel(nullptr);
    EXPECT_EQ(box.defaultValue(), QVariant(QStringLiteral("P1-name")));
    EXPECT_EQ(box.model(), &empty);
    QSignalSpy spy(&box, &CascadeComboBox::signalPropertySelectFinshed);
    // The remembered default has no matching item in the empty model, so nothing is shown or
    // reported.
    box.selectProperty(QVariant());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(box.text().isEmpty());
}

TEST(CascadeComboBox, APopupChoiceShowsTheTextBeforeItIsReported)
{
    PanelTest::PanelHarness harness(0);
    auto model = propertyTree();
    CascadeComboBox box;
    box.setPropertyModel(model.get());
    QString shownAtReport;
    int reports = 0;
    // The text is read inside the slot, because a check after the emit could not tell whether the
    // box was updated before or after it reported.
    QObject::connect(&box, &CascadeComboBox::signalPropertySelectFinshed, [&](const QModelIndex&, const QString&) {
        shownAtReport = box.text();
        ++reports;
    });
    QSignalSpy spy(&box, &CascadeComboBox::signalPropertySelectFinshed);
    const QModelIndex leaf = model->item(1)->child(1)->index();
    // The signal is emitted by hand in place of a choice in the popup. Its text differs from the
    // leaf's own to keep the two sources apart: the box shows "Value 2", taken from the index, and
    // passes "as reported" on unchanged.
    emit box.cascadeBox()->selectFinshed(leaf, QStringLiteral("as reported"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(shownAtReport, QStringLiteral("Value 2"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("as reported"));
    EXPECT_EQ(selectedPath(box).last(), leaf);
}

TEST(CascadeComboBox, ThePopupHangsBelowTheBoxRightAligned)
{
    PanelTest::PanelHarness harness(0);
    auto model = propertyTree();
    CascadeComboBox box;
    box.setPropertyModel(model.get());
    // The leaf is chosen before the popup opens, so that there is a path for the popup to show.
    box.selectProperty(QStringLiteral("P2"));
    box.move(300, 120);
    box.resize(221, 24);
    box.show();
    box.cascadeBox()->showPopup();
    // The view is null while no popup is open, hence the ASSERT before it is used.
    BrixControl::CColumnView* view = box.cascadeBox()->getCurColumnViewPort();
    ASSERT_NE(view, nullptr);
    QWidget* popup = view->window();
    // The corner is the last pixel inside the cascade box, in screen coordinates. With a corner at
    // (520, 143) and a popup 300 wide, the popup belongs at (220, 145).
    const QPoint corner = box.cascadeBox()->mapToGlobal(box.cascadeBox()->rect().bottomRight());
    EXPECT_EQ(popup->pos(), QPoint(corner.x() - popup->width(), corner.y() + 2));
    // The popup shows the selected path.
    EXPECT_EQ(view->currentIndex(), model->item(1)->child(1)->index());
    // A move elsewhere is put back.
    popup->move(0, 0);
    // Read straight after the move with no event processing in between, so the popup has to be
    // back in place by the time move() returns.
    EXPECT_EQ(popup->pos(), QPoint(corner.x() - popup->width(), corner.y() + 2));
    box.cascadeBox()->hidePopup();
}

// The text unit's picture properties: a click on the field opens the list as the arrow does
// (and takes no text cursor), a second click closes it; every column is wide enough for the
// names it shows ("Measurement parameters" was cut to "Measure...ameters").
TEST(TextUnitCascadeComboBox, AClickOnTheFieldOpensColumnsThatShowWholeNames)
{
    PanelTest::PanelHarness harness(0);
    // Declared before the box because the box works on this object's filter model until it is
    // destroyed.
    CustomCellPropertyModel properties;
    TextUnitCascadeComboBox box;
    box.setPropertyModel(static_cast<QAbstractItemModel*>(properties.pictureFilterModel()));
    box.move(300, 120);
    box.resize(221, 24);
    box.show();
    // The click needs a window that is really on the screen, and the popup is placed relative to
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLineEdit* field = box.cascadeBox()->lineEdit();
    EXPECT_TRUE(field->isReadOnly());
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    BrixControl::CColumnView* view = box.cascadeBox()->getCurColumnViewPort();
    ASSERT_NE(view, nullptr) << "a click on the field did not open the list";
    // Every name of the tree's first two levels, whole in its column (a group's column opens
    // when the group is current).
    QAbstractItemModel* tree = view->model();
    // Measured with the view's own font; another font would give widths that do not match what the
    // columns draw.
    const QFontMetrics metrics(view->font());
    int names = 0;
    bool measurement = false;
    for (int row = 0; row < tree->rowCount(); ++row) {
        const QModelIndex group = tree->index(row, 0);
        view->setCurrentIndex(group);
        // The child column opens as a result of the new current index. Pending events are handled
        // first so that the widths read next include it.
        QCoreApplication::processEvents();
        const QList<int> widths = view->columnWidths();
        // Column 0 holds the groups and column 1 the children of the current group. Without a
        // second width, widths.at(1) in the check would be out of range.
        ASSERT_GE(widths.size(), 2) << row;
        const auto check = [&](const QModelIndex& index, int column) {
            const QString name = index.data(Qt::DisplayRole).toString();
            measurement = measurement || name == QStringLiteral("Measurement parameters");
            ++names;
            // The name must fit with 24 pixels to spare: a name 150 pixels wide needs a column of
            // at least 174.
            EXPECT_GE(widths.at(column), metrics.horizontalAdvance(name) + 24) << name.toStdString();
        };
        check(group, 0);
        for (int child = 0; child < tree->rowCount(group); ++child)
            check(tree->index(child, 0, group), 1);
    }
    // Guards against an empty pass: with no rows in the tree the loop would check nothing and
    // still succeed.
    EXPECT_GT(names, 10);
    EXPECT_TRUE(measurement) << "the English names were not read";
    // The popup stays on the screen and its right edge at the box's.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(view->window()->frameGeometry())) ;
    // A second click on the field closes it again.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    // No current view means that the popup is closed.
    EXPECT_EQ(box.cascadeBox()->getCurColumnViewPort(), nullptr);
}

TEST(TextUnitCascadeComboBox, SearchesAnyModelAndGivesTheChosenPropertysText)
{
    PanelTest::PanelHarness harness(0);
    // Model, filter and box are declared in this order because each refers to the one before it;
    // they are destroyed in reverse.
    auto model = propertyTree();
    textCellSortFilterProxyModel filter;
    filter.setSourceModel(model.get());
    TextUnitCascadeComboBox box;
    EXPECT_TRUE(box.selectedPropertyText().isEmpty());
    box.setPropertyModel(static_cast<QAbstractItemModel*>(&filter));
    // Over the filter the property rows are the leaves.
    EXPECT_EQ(box.defaultValue(), QVariant(QStringLiteral("P1-row")));
    // In the unfiltered box a row key such as "P2-row" is refused because the row has children.
    // Here the rows count as leaves, so "P3-row" can be selected.
    box.selectProperty(QStringLiteral("P3-row"));
    EXPECT_EQ(box.text(), QStringLiteral("Property 3"));
    // This text comes from the row's PropertyLabelRole, while text() above shows its display text
    // "Property 3".
    EXPECT_EQ(box.selectedPropertyText(), QStringLiteral("Property 3 : value 3"));
}

TEST(RelevancyPropertyTypeSelector, AppendsItsKindsAndSetsOneSilently)
{
    // Loaded before any selector is filled, since the item texts are compared in English below.
    TextCellsTest::EnglishTexts english;
    ASSERT_TRUE(english.loaded);
    RelevancyPropertyTypeSelector selector;
    QSignalSpy spy(&selector, &RelevancyPropertyTypeSelector::signalCurIndexChanged);
    selector.initDocumentTypes();
    // The second call adds its entries again instead of replacing them: two kinds per call make 4.
    selector.initDocumentTypes();
    EXPECT_EQ(selector.comboBox()->count(), 4);
    selector.setCurrentIndex(1);
    EXPECT_EQ(selector.currentIndex(), 1);
    // Setting the index through the selector is silent. The change made on the inner combo box
    // further down is reported.
    EXPECT_EQ(spy.count(), 0);

    RelevancyPropertyTypeSelector all;
    all.initAllTypes();
    ASSERT_EQ(all.comboBox()->count(), 3);
    const char* texts[] = {"None", "Document property", "Picture property"};
    for (int i = 0; i < 3; ++i) {
        // Each entry stores its kind as item data, here equal to its position: 0, 1 and 2.
        EXPECT_EQ(all.comboBox()->itemData(i).toInt(), i);
        EXPECT_EQ(all.comboBox()->itemText(i), QString::fromLatin1(texts[i]));
    }
    QSignalSpy allSpy(&all, &RelevancyPropertyTypeSelector::signalCurIndexChanged);
    all.comboBox()->setCurrentIndex(2);
    ASSERT_EQ(allSpy.count(), 1);
    EXPECT_EQ(allSpy.at(0).at(0).toInt(), 2);
}

} // namespace
