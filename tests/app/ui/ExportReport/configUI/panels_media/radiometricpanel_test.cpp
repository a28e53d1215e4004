// The radiometric picture panel over picture cells on the harness page with a report
// collection: the heat-map type deciding the chooser's source, the preset path of a cell
// without material, chosen files opened as materials (the report's record of a known file,
// the path uses counted, materials the cell does not take freed), the check boxes, and a
// corrupt picture file that leaves the boxes filled.
#include "tests/app/ui/ExportReport/configUI/panels_media/media_fixtures.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/panels/radiometricconfigui.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

using namespace Tarvik;
using MediaPanelTest::shown;
using PanelTest::PanelHarness;

// The write is tried only if the file opened, and a short write counts as failure. The file is
// closed and flushed when the function returns, so the caller can read it at once.
bool writeFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// A radiometric picture file of our own writer.
QString writeRadiometric(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns a path.
    EXPECT_TRUE(writeFile(path, MaterialFixtures::savedPicture(*MaterialFixtures::standardPicture())));
    return path;
}

// Bundles a harness with the report collection its panel area works on. The usual order is: build
// the stage, make files known, show a cell's panel, then act on its chooser.
struct RadiometricStage
{
    explicit RadiometricStage(int pictures = 1) : harness(pictures)
    {
        // The collection is set before any panel is shown, so each panel shown through the stage
        // finds it.
        harness.area()->setReportCollection(&report);
    }

    // The report knows the file under a library id.
    void knowFile(const QString& path, int libraryId)
    {
        // The new group joins the earlier ones and the whole list is handed over, so a second call
        // still carries the files of the first. A failed ASSERT leaves only this function; the
        // calling test runs on.
        auto* group = new MaterialGroup({}, {path.toStdString()}, 1);
        group->setMaterialUrls({ReportMaterialUrl(libraryId, path, 1)});
        groups.push_back(group);
        ASSERT_TRUE(report.resetMaterialGroups(groups));
    }

    // Clearing the area first makes the panel fill its rows anew even if it is the one already
    // shown. The result is null when the cell's panel is of another kind.
    RadioMetricConfigUI* show(RadiometricCellItem* cell)
    {
        harness.area()->setConfigUI(nullptr);
        harness.area()->setConfigUI(cell->configUI());
        return dynamic_cast<RadioMetricConfigUI*>(cell->configUI());
    }

    // The widget is looked up afresh on each call, so tests need not hold a pointer across a
    // change of panel.
    ChoosePictureWgtWithLabel* chooser() const
    {
        return shown<ChoosePictureWgtWithLabel>(harness, "pChoosePicWidget");
    }

    // Declared before the harness and therefore destroyed after it: the panel area holds the
    // address of this report and must not outlive it.
    TakedCollectionReport report{"report"};
    std::vector<MaterialGroup*> groups;
    PanelHarness harness;
};

// Collects one filter text per recorded file chooser, so the length of the list is also the number
// of choosers opened. value(0) yields an empty text instead of failing when a call recorded none.
QStringList openFileFilters()
{
    QStringList filters;
    for (const auto& call : BrixControl::Testing::modalCalls()) {
        if (call.kind == BrixControl::Testing::ModalKind::OpenFileChooser)
            filters << call.buttons.value(0);
    }
    return filters;
}

// Only the press is sent, without a release, since the picture area reacts to the press. The
// handler, including any dialog answered for it, has finished when this returns.
void press(QWidget* widget)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(RadiometricPanel, TheHeatMapTypeDecidesWhereTheNextPictureComesFromAndIsStoredAtOnce)
{
    RadiometricStage stage;
    RadiometricCellItem* cell = stage.harness.pictures().first();
    // Starting with type 1 and switching to 0 later covers both sources: type 1 opens the file
    // chooser, type 0 asks the report's picture opener.
    cell->setPictureType(1);
    stage.show(cell);
    auto* types = shown<BrixControl::CComboBox>(stage.harness, "pHotPicTypeComboBox");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemData(0).toInt(), 0);
    EXPECT_EQ(types->itemData(1).toInt(), 1);
    EXPECT_EQ(types->currentIndex(), 1);
    {
        BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
        BrixControl::Testing::clearModalCalls();
        press(stage.chooser()->choosePictureWgt());
        EXPECT_EQ(openFileFilters(), QStringList{QStringLiteral("(*.jpeg *.jpg)")});
    }

    QStringList asked;
    ChoosePictureWgt::setReportPictureOpener([&asked](QObject* collection, const QString& current) {
        asked << (qobject_cast<TakedCollectionReport*>(collection) ? current : QStringLiteral("no collection"));
        return QString();
    });
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is sent by hand. Nothing else is confirmed or closed before the type is read from the
    // cell.
    types->setCurrentIndex(0);
    emit types->activated(0);
    EXPECT_EQ(cell->pictureType(), 0);
    BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    BrixControl::Testing::clearModalCalls();
    press(stage.chooser()->choosePictureWgt());
    // The opener is set through a static call and refers to a local list, so it is removed before
    // the test ends and cannot be called with a dead reference.
    ChoosePictureWgt::setReportPictureOpener({});
    EXPECT_TRUE(openFileFilters().isEmpty());
    EXPECT_EQ(asked, QStringList{cell->materialPath()});
}

TEST(RadiometricPanel, ACellWithoutMaterialGetsThePagesFirstPicturePathAndShowsNoPicture)
{
    // The page starts without picture cells, so the cell placed next is its only one and has no
    // material.
    RadiometricStage stage(0);
    auto* cell = new RadiometricCellItem(10, 8);
    stage.harness.place(cell, 0);
    // Two paths are given so that the test can tell the first from the last. The path is only a
    // preset: the chooser names it but holds no picture.
    stage.harness.page()->setMaterialUrls({ReportMaterialUrl(0, QStringLiteral("/pictures/first.jpg"), 1),
                                           ReportMaterialUrl(0, QStringLiteral("/pictures/second.jpg"), 1)});
    stage.show(cell);
    EXPECT_EQ(stage.chooser()->picturePath(), QStringLiteral("/pictures/first.jpg"));
    EXPECT_FALSE(stage.chooser()->choosePictureWgt()->hasPicture());
}

TEST(RadiometricPanel, AChosenFileBecomesTheCellsMaterialWithTheReportsRecordAndEveryUseCounted)
{
    QTemporaryDir dir;
    RadiometricStage stage;
    RadiometricCellItem* cell = stage.harness.pictures().first();
    const QString known = writeRadiometric(dir, QStringLiteral("known.jpg"));
    const QString unknown = writeRadiometric(dir, QStringLiteral("unknown.jpg"));
    stage.knowFile(known, 41);
    RadioMetricConfigUI* panel = stage.show(cell);
    ASSERT_TRUE(panel);

    // Returns -1 for a path the report does not know, which keeps it apart from a known path with
    // 0 uses. The table is read again on each call.
    const auto uses = [&stage](const QString& path) {
        const auto& counts = stage.report.pathUseCounts();
        const auto found = counts.find(path.toStdString());
        return found == counts.end() ? -1 : found->second;
    };
    emit stage.chooser()->signalPictureLoaded(known);
    // The report took the known file with a count of 0; choosing it counts one more use.
    const int usesAfterFirst = uses(known);
    EXPECT_EQ(usesAfterFirst, 1);
    ASSERT_TRUE(cell->material());
    EXPECT_EQ(cell->materialPath(), known);
    TakedMaterialFileInfo info = cell->material()->getFileInfo();
    const ReportMaterialUrl reference = stage.report.getReportMaterialUrl(known);
    // The id comes from the report's record made by knowFile(). The unknown file further down has
    // no such record and gets 0.
    EXPECT_EQ(info.iLibraryId, 41);
    EXPECT_EQ(QString::fromStdString(info.strFileName), reference.fileName());
    EXPECT_TRUE(cell->material()->isModified());

    // Loading another file replaces the cell's material, so the file info has to be fetched again;
    // the copy taken above still describes the first file.
    emit stage.chooser()->signalPictureLoaded(unknown);
    ASSERT_TRUE(cell->material());
    info = cell->material()->getFileInfo();
    EXPECT_EQ(info.iLibraryId, 0);
    EXPECT_EQ(QString::fromStdString(info.strFileName), QStringLiteral("unknown.jpg"));

    // Choosing the known file again raises its count from 1 to 2, although the cell had used it
    // before: uses are counted, not distinct files.
    emit stage.chooser()->signalPictureLoaded(known);
    EXPECT_EQ(uses(known), usesAfterFirst + 1);
    // A path new to the report enters with 0.
    EXPECT_EQ(uses(unknown), 0);

    // Delete in the chooser: the cell keeps no material.
    emit stage.chooser()->signalPictureDeleted();
    EXPECT_FALSE(cell->material());
    EXPECT_FALSE(cell->hasMaterialFlag());
}

TEST(RadiometricPanel, AMaterialNoCellTakesIsFreed)
{
    QTemporaryDir dir;
    RadiometricStage stage(0);
    // A panel over a cell of another kind, shown in the panel area: the material is built,
    // the use counted, and the material freed (LSan reports it otherwise).
    auto* other = new PictureUnitItem(20, 12);
    stage.harness.place(other, 1);
    // The panel is built by hand over a cell that is not a radiometric one, so there is no cell to
    // take the loaded material.
    RadioMetricConfigUI panel(other);
    stage.harness.area()->setConfigUI(&panel);
    const QString path = writeRadiometric(dir, QStringLiteral("stray.jpg"));
    emit stage.chooser()->signalPictureLoaded(path);
    // count() on the table tells only that the path was entered, 1 or 0, and not how often it was
    // used.
    EXPECT_EQ(stage.report.pathUseCounts().count(path.toStdString()), 1u);
    // The panel is a local declared after the stage and is destroyed first, so the area must let
    // go of it here.
    stage.harness.area()->setConfigUI(nullptr);
}

TEST(RadiometricPanel, ThePartlyCheckedBoxesShowTheBarAndTheName)
{
    RadiometricStage stage;
    RadiometricCellItem* cell = stage.harness.pictures().first();
    // Both parts start hidden, so the boxes are filled unchecked and the partly checked state
    // below is a real change for each.
    cell->setPaletteVisible(false);
    cell->setCaptionVisible(false);
    stage.show(cell);
    auto* bar = shown<BrixControl::CCheckBox>(stage.harness, "pSetPsudoColorBarCheckBox");
    auto* name = shown<BrixControl::CCheckBox>(stage.harness, "pictureNameCheckBox");
    EXPECT_EQ(bar->checkState(), Qt::Unchecked);
    EXPECT_EQ(name->checkState(), Qt::Unchecked);
    for (QCheckBox* box : {static_cast<QCheckBox*>(bar), static_cast<QCheckBox*>(name)}) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    EXPECT_TRUE(cell->isPaletteVisible());
    EXPECT_TRUE(cell->isCaptionVisible());
    // Only the name box is cleared again, which shows that the way back to hidden works too.
    name->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(cell->isCaptionVisible());
}

TEST(RadiometricPanel, ACorruptPictureFileLeavesTheBoxesReflectingTheCell)
{
    QTemporaryDir dir;
    RadiometricStage stage(0);
    // The cell gets its path before the file exists. The broken file is written before the panel
    // is shown, so the panel meets it while filling.
    const QString path = dir.filePath(QStringLiteral("corrupt.jpg"));
    auto* cell = stage.harness.addPicture(0, path);
    // A JPEG start the reader accepts, cut before any picture data.
    ASSERT_TRUE(writeFile(path, {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01}));
    // Both are switched on because a new check box starts unchecked: if filling stopped at the
    // unreadable picture, the boxes would not show the cell's state.
    cell->setPaletteVisible(true);
    cell->setCaptionVisible(true);
    stage.show(cell);
    EXPECT_EQ(stage.chooser()->picturePath(), path);
    EXPECT_FALSE(stage.chooser()->choosePictureWgt()->hasPicture());
    EXPECT_EQ(shown<QCheckBox>(stage.harness, "pSetPsudoColorBarCheckBox")->checkState(), Qt::Checked);
    EXPECT_EQ(shown<QCheckBox>(stage.harness, "pictureNameCheckBox")->checkState(), Qt::Checked);
}

} // namespace
