// The report-picture chooser and its models: rows of a report collection with their roles and
// bounded thumbnails, the filter to named radiometric pictures and the case-sensitive search,
// preselection, confirming, and withdrawing the choice by a press outside the entries; the
// chooser as the picture rows' report-picture opener.
#include "tests/app/ui/ExportReport/basket/basket_fixture.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/model/materialgroup.h"
#include "app/model/reportModel/reportcollectionmodel.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/dialogs/choosehotpicdialog.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace Tarvik;
using namespace BasketTest;
namespace T = BrixControl::Testing;

namespace {

// Feeds collections of small generated files to the picture chooser and its row model and reads
// back what they offer. The fill helper writes a file of the wanted kind, wraps it in a group and
// gives the groups to a collection, which a test then sets on a dialog. The path helpers read
// through the list view's own model, so they see rows after filtering and search. Choices are
// confirmed by calling the dialog's slot, or by a modal answerer when the dialog is run from a
// static function or a picture row.
class Chooser : public BasketStage
{
protected:
    void SetUp() override
    {
        BasketStage::SetUp();
        T::installStrictAnswerer([](const std::string& what) { ADD_FAILURE() << what; });
    }
    void TearDown() override
    {
        T::clearModalAnswerer();
        BasketStage::TearDown();
    }
    // V1 and Standard pass the chooser's filter; Plain and Video are there to be filtered out.
    enum Kind { V1, Standard, Plain, Video };
    // One group per file of the report collection, in order.
    void fill(TakedCollectionReport& report, const QList<QPair<QString, Kind>>& files)
    {
        std::vector<MaterialGroup*> groups;
        for (const auto& entry : files) {
            const QString path = file(entry.first);
            // Stays false if writing fails, so the check after the switch stops with the file's
            // name before a group is made for it.
            bool written = false;
            switch (entry.second) {
            case V1: written = writeRadiometricV1(path); break;
            case Standard: written = writeRadiometricStandard(path); break;
            case Plain: written = writePlainJpeg(path, 5); break;
            case Video: {
                QFile video(path);
                // Two bytes are enough here: the group is marked as a video by its type argument,
                // not by what the file holds.
                written = video.open(QIODevice::WriteOnly) && video.write("RV") == 2;
                break;
            }
            }
            ASSERT_TRUE(written) << entry.first.toStdString();
            // The type is 2 for a video and 1 for the three picture kinds. Whether a picture is
            // radiometric is not passed on, so the chooser has to learn that from the file.
            auto* group = new MaterialGroup({}, {path.toStdString()}, entry.second == Video ? 2 : 1);
            group->setMaterialUrls({ReportMaterialUrl(0, path)});
            groups.push_back(group);
        }
        ASSERT_TRUE(report.resetMaterialGroups(groups));
    }
    static QStringList shownPaths(ChooseHotPicDialog& dialog)
    {
        QStringList paths;
        // The model may be missing while a dialog has no collection; the loop condition then
        // leaves the result empty.
        QAbstractItemModel* model = dialog.listView()->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            paths << model->index(row, 0).data(ReportCollectionModel::PathRole).toString();
        return paths;
    }
    static QString selectedPath(ChooseHotPicDialog& dialog)
    {
        // Needs a view that has a model, as a view without one has no selection model. An empty
        // string means that nothing is selected.
        const QModelIndexList selected = dialog.listView()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.first().data(ReportCollectionModel::PathRole).toString();
    }
};

TEST_F(Chooser, RowsAndRolesOfTheModel)
{
    TakedCollectionReport report("ReportCollection");
    const QString picture = file(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(writeTwoColourJpeg(picture, {800, 400}));
    const QString huge = file(QStringLiteral("huge.jpg"));
    // The header alone claims the huge size, so the file itself stays small.
    ASSERT_TRUE(writeJpegHeaderOnly(huge, 20000, 20000));
    auto* first = new MaterialGroup({}, {picture.toStdString()}, 1);
    first->setMaterialUrls({ReportMaterialUrl(0, picture)});
    auto* second = new MaterialGroup({}, {huge.toStdString()}, 1);
    second->setMaterialUrls({ReportMaterialUrl(0, huge)});
    ASSERT_TRUE(report.resetMaterialGroups({first, second}));

    ReportCollectionModel model;
    // A null collection is refused, and the model stays usable with no rows.
    EXPECT_FALSE(model.setCollection(nullptr));
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(model.setCollection(&report));
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex index = model.index(0, 0);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QStringLiteral("wide.jpg"));
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), QStringLiteral("wide.jpg"));
    // 132 is Qt::AlignCenter: AlignVCenter (128) plus AlignHCenter (4).
    EXPECT_EQ(index.data(Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(index.data(Qt::SizeHintRole).toSize(), QSize(80, 100));
    // These roles are written as plain offsets, so renumbering the model's role enum shows up
    // here.
    EXPECT_TRUE(index.data(Qt::UserRole).toDateTime().isValid());
    EXPECT_EQ(index.data(Qt::UserRole + 1).toInt(), 1);
    EXPECT_EQ(index.data(Qt::UserRole + 2).toInt(), 0);
    EXPECT_EQ(index.data(Qt::UserRole + 3).toString(), picture);
    EXPECT_EQ(index.data(Qt::UserRole + 15).toInt(), 4);
    // An offset the model does not serve gives an invalid variant, not a default value.
    EXPECT_FALSE(index.data(Qt::UserRole + 4).isValid());
    // Row 2 is one past the end: the index is invalid and so is its data.
    EXPECT_FALSE(model.index(2, 0).data().isValid());
    EXPECT_EQ(model.flags(index), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);

    // The thumbnail: fitted into 177 x 165, decoded once per path.
    const QImage thumbnail = index.data(Qt::DecorationRole).value<QPixmap>().toImage();
    // 800 x 400 is bound by the width: 177 * 400 / 800 = 88.5, cut to 88, well inside the 165
    // allowed.
    ASSERT_EQ(thumbnail.size(), QSize(177, 88));
    // Sampled 20 pixels in from either side at half height, far from the edge between the colours,
    // and compared loosely because JPEG and scaling shift them a little.
    EXPECT_TRUE(near(thumbnail.pixel(20, 44), kLeftColour));
    EXPECT_TRUE(near(thumbnail.pixel(157, 44), kRightColour));
    index.data(Qt::DecorationRole);
    // Two reads, one decoding. The huge picture has not been asked for yet, so it cannot be in
    // this count.
    EXPECT_EQ(model.decodedCount(), 1);
    // A header of 20000 x 20000 pixels is not decoded.
    EXPECT_TRUE(model.index(1, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());

    // The rows follow the collection: a removed group leaves the model with a reset.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The groups are held by key, so the first entry's key is the one to remove, and the huge
    // picture remains.
    report.onRemoveMaterialGroupToCollection(report.materialGroups().begin()->first);
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data(ReportCollectionModel::PathRole).toString(), huge);
    report.clearMaterialGroups();
    EXPECT_EQ(model.rowCount(), 0);

    // A collection that is no report collection has no rows.
    TakedCollection plain(-6, "WorkCollection");
    // Accepted, unlike null, although it yields no rows; the old collection's rows and decoded
    // pictures are gone as well.
    ASSERT_TRUE(model.setCollection(&plain));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.decodedCount(), 0) << "kept until the reset only";
}

TEST_F(Chooser, OnlyNamedRadiometricPicturesShowAndTheSearchIsCaseSensitive)
{
    TakedCollectionReport report("ReportCollection");
    fill(report, {{QStringLiteral("abc-one.jpg"), V1}, {QStringLiteral("plain.jpg"), Plain},
                  {QStringLiteral("ABC-two.jpg"), Standard}, {QStringLiteral("clip.rv"), Video}});
    ChooseHotPicDialog dialog;
    dialog.setCollection(&report);
    // The plain picture and the video are left out, and the other two keep the collection's order.
    EXPECT_EQ(shownPaths(dialog), (QStringList{file(QStringLiteral("abc-one.jpg")), file(QStringLiteral("ABC-two.jpg"))}));
    struct Case
    {
        QString typed;
        QStringList shown;
    };
    // "a.*" would match abc-one.jpg as a pattern, so an empty result shows that the typed text is
    // taken literally. The empty text comes last to show that clearing the line brings both
    // pictures back.
    const Case cases[] = {
        {QStringLiteral("ABC"), {QStringLiteral("ABC-two.jpg")}},
        {QStringLiteral("abc"), {QStringLiteral("abc-one.jpg")}},
        {QStringLiteral("-"), {QStringLiteral("abc-one.jpg"), QStringLiteral("ABC-two.jpg")}},
        {QStringLiteral("a.*"), {}},
        {QString(), {QStringLiteral("abc-one.jpg"), QStringLiteral("ABC-two.jpg")}},
    };
    for (const Case& c : cases) {
        // The same dialog serves all cases, so a case starts from the filter the one before it
        // left behind.
        dialog.searchLine()->setText(c.typed);
        QStringList expected;
        for (const QString& name : c.shown)
            expected << file(name);
        EXPECT_EQ(shownPaths(dialog), expected) << c.typed.toStdString();
    }

    // No radiometric picture: an empty list, confirm stays off.
    TakedCollectionReport plainOnly("ReportCollection");
    fill(plainOnly, {{QStringLiteral("only-plain.jpg"), Plain}});
    ChooseHotPicDialog empty;
    empty.setCollection(&plainOnly);
    // The path is in the collection but not in the filtered list; asking for it must not select or
    // enable anything.
    empty.setCurrentPicture(file(QStringLiteral("only-plain.jpg")));
    EXPECT_TRUE(shownPaths(empty).isEmpty());
    EXPECT_FALSE(empty.GetConfirmBtn()->isEnabled());
    EXPECT_TRUE(empty.selectedPicturePath().isEmpty());
}

TEST_F(Chooser, PreselectionAndConfirming)
{
    TakedCollectionReport report("ReportCollection");
    fill(report, {{QStringLiteral("first.jpg"), V1}, {QStringLiteral("second.jpg"), V1}});
    {
        ChooseHotPicDialog dialog;
        EXPECT_FALSE(dialog.GetConfirmBtn()->isEnabled());
        EXPECT_EQ(dialog.selectedId(), -1);
        dialog.setCollection(&report);
        // The second picture is asked for because the first is also the fallback and would not
        // tell a match from a miss.
        dialog.setCurrentPicture(file(QStringLiteral("second.jpg")));
        EXPECT_EQ(selectedPath(dialog), file(QStringLiteral("second.jpg")));
        EXPECT_TRUE(dialog.GetConfirmBtn()->isEnabled());
        // Confirming is what hands out the result; the slot is called directly, so the dialog need
        // not run modally.
        dialog.onConfirmBtnClicked();
        EXPECT_EQ(dialog.selectedPicturePath(), file(QStringLiteral("second.jpg")));
        EXPECT_EQ(dialog.selectedId(), 0);
    }
    // An unknown path: the first picture, whose path comes back on confirm.
    T::ScopedModalAnswerer yes(T::clickConfirm());
    T::clearModalCalls();
    // This call runs the dialog modally, so it returns once the answerer has pressed confirm.
    EXPECT_EQ(ChooseHotPicDialog::chooseReportPicture(&report, QStringLiteral("/elsewhere.jpg")),
              file(QStringLiteral("first.jpg")));
    ASSERT_EQ(T::modalCalls().size(), 1u);
    EXPECT_EQ(T::modalCalls()[0].className, QStringLiteral("Tarvik::ChooseHotPicDialog"));
    // Without a collection nothing can be chosen: confirm stays off and nothing comes back.
    EXPECT_TRUE(ChooseHotPicDialog::chooseReportPicture(nullptr, QString()).isEmpty());
}

TEST_F(Chooser, PressesOutsideTheEntriesWithdrawTheChoice)
{
    TakedCollectionReport report("ReportCollection");
    fill(report, {{QStringLiteral("one.jpg"), V1}});
    ChooseHotPicDialog dialog;
    dialog.setCollection(&report);
    dialog.show();
    QListView* list = dialog.listView();
    // An entry has no rectangle until the shown list has been laid out, and the click positions
    // below are taken from it.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return list->visualRect(list->model()->index(0, 0)).isValid(); }));
    const QRect entry = list->visualRect(list->model()->index(0, 0));
    // Sends press and release straight to the given widget, with the position in that widget's own
    // coordinates. The release carries NoButton as its state because no button is held any longer.
    auto press = [](QWidget* widget, const QPoint& at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        QMouseEvent up(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &up);
    };
    struct Case
    {
        const char* what;
        QWidget* widget;
        QPoint at;
        bool confirm;
    };
    // Order matters: both withdrawing presses follow one that selected the entry, so they have a
    // choice to take back.
    const Case cases[] = {
        {"an entry", list->viewport(), entry.center(), true},
        {"empty list space", list->viewport(), QPoint(list->viewport()->width() - 5, list->viewport()->height() - 5), false},
        {"the entry again", list->viewport(), entry.center(), true},
        {"the dialog outside the list", &dialog, QPoint(5, dialog.height() / 2), false},
    };
    for (const Case& c : cases) {
        press(c.widget, c.at);
        EXPECT_EQ(dialog.GetConfirmBtn()->isEnabled(), c.confirm) << c.what;
        EXPECT_EQ(list->selectionModel()->hasSelection(), c.confirm) << c.what;
    }
}

TEST_F(Chooser, ThePictureRowsOpenTheChooser)
{
    TakedCollectionReport report("ReportCollection");
    fill(report, {{QStringLiteral("row.jpg"), V1}});
    // The opener is shared by the picture rows, not tied to one of them, so it must be taken out
    // again at the end.
    ChooseHotPicDialog::installAsReportPictureOpener();
    {
        ChoosePictureWgt row;
        row.resize(206, 150);
        row.setCollection(&report);
        // The signal is overloaded; the variant with the path has to be picked by type.
        QSignalSpy loaded(&row, QOverload<const QString&>::of(&ChoosePictureWgt::signalPictureLoaded));
        T::ScopedModalAnswerer yes(T::clickConfirm());
        // The row has no picture yet, so the chooser falls back to the first one, which confirming
        // returns.
        row.choosePicture(0);
        ASSERT_EQ(loaded.count(), 1);
        EXPECT_EQ(loaded.at(0).at(0).toString(), file(QStringLiteral("row.jpg")));
    }
    // Without this, picture rows in later tests would still open the chooser.
    ChoosePictureWgt::setReportPictureOpener({});
}

} // namespace
