// The picture adding widgets and picture lists: the grid of thumbnails of opened materials
// with its select-all box, the "Add" button's two sources, one thumbnail's bounded picture as
// drawn, the checked paths and states of the list models, reordering the chosen
// pictures by a drop (outside data refused), and the hover preview.
#include "tests/app/ui/ExportReport/basket/basket_fixture.h"

#include "app/control/material/materialtakedmanager.h"
#include "app/model/reportModel/boundedpicture.h"
#include "app/ui/ExportReport/configUI/addPictures/picselectwidget.h"
#include "app/ui/ExportReport/configUI/addPictures/picturelists.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QCheckBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

using namespace Tarvik;
using namespace BasketTest;
namespace T = BrixControl::Testing;

namespace {

// Stage for the picture widgets. A modal dialog that a test did not announce is reported as a
// failure, and materials opened through open() are taken out of the registry again.
class AddPictures : public BasketStage
{
protected:
    void SetUp() override
    {
        BasketStage::SetUp();
        T::installStrictAnswerer([](const std::string& what) { ADD_FAILURE() << what; });
    }
    void TearDown() override
    {
        // The materials go before BasketStage::TearDown(), while the base stage they were opened
        // on still stands.
        for (takeid id : m_opened)
            applicationRegistry()->removeTakedMaterial(id);
        T::clearModalAnswerer();
        BasketStage::TearDown();
    }
    // Opened materials over generated pictures.
    QList<int> open(int count)
    {
        QList<int> ids;
        for (int i = 0; i < count; ++i) {
            // The number comes from all materials opened so far, not from this call: after open(5)
            // the next call begins with open-5.jpg, so files still in use are not overwritten.
            const QString path = file(QStringLiteral("open-%1.jpg").arg(m_opened.size()));
            EXPECT_TRUE(writeTwoColourJpeg(path, {120, 90}));
            takeid id = 0;
            // The registry writes the new identifier into id, and TearDown() needs it to remove
            // the material.
            EXPECT_TRUE(applicationRegistry()->addMaterialTaked(id, path.toStdString()));
            m_opened.push_back(id);
            ids << int(id);
        }
        return ids;
    }
    std::vector<takeid> m_opened;
};

TEST_F(AddPictures, TheGridOfThumbnails)
{
    struct Case
    {
        int count;
        int rows;
        int inSecondRow;
    };
    // With five columns the expected row count is count / 5 + 1: five pictures fill the first row
    // and still get an empty second one, six put one picture into it, and none leaves a single
    // row.
    const Case cases[] = {{5, 2, 0}, {6, 2, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        ClientAddWidget dialog;
        dialog.setPictures(open(c.count));
        EXPECT_EQ(dialog.table()->rowCount(), c.rows) << c.count;
        EXPECT_EQ(dialog.table()->columnCount(), 5);
        int second = 0;
        // The loop is skipped when one row is expected, as there is no second row to look into.
        for (int column = 0; column < 5 && c.rows > 1; ++column)
            second += dialog.table()->cellWidget(1, column) ? 1 : 0;
        EXPECT_EQ(second, c.inSecondRow) << c.count;
        EXPECT_EQ(dialog.thumbnails().size(), c.count);
    }

    // The thumbnail shows its picture (read bounded, scaled to 60 x 60).
    ClientAddWidget dialog;
    const QList<int> ids = open(1);
    dialog.setPictures(ids);
    PicSelectWidget* thumbnail = dialog.thumbnails().first();
    EXPECT_EQ(thumbnail->pictureId(), ids.first());
    EXPECT_EQ(thumbnail->size(), QSize(60, 60));
    // Drawn in the dialog, under its style sheets.
    const QImage drawn = thumbnail->grab().toImage();
    // The pixel reads below need the full 60 x 60 image, so another size ends the test here.
    ASSERT_EQ(drawn.size(), QSize(60, 60));
    // The 120 x 90 picture changes colour in the middle, which is x = 30 in the tile. The samples
    // keep well away from that border, where scaling and JPEG blur the colours.
    EXPECT_TRUE(near(drawn.pixel(10, 30), kLeftColour));
    EXPECT_TRUE(near(drawn.pixel(50, 30), kRightColour));
    // Samples near the lower edge show that the picture fills the whole height of the tile.
    EXPECT_TRUE(near(drawn.pixel(10, 55), kLeftColour));
    EXPECT_TRUE(near(drawn.pixel(55, 55), kRightColour));
}

TEST_F(AddPictures, SkippedIdentifiersKeepTheBoxPartlyChecked)
{
    QList<int> ids = open(2);
    // No material was opened under this number. It goes in the middle, so the two real pictures
    // are ids[0] and ids[2] from here on.
    ids.insert(1, 987654);
    ClientAddWidget dialog;
    dialog.setPictures(ids);
    // The dialog counts the identifiers it was given, not the thumbnails it could make: 3 against
    // 2. The select-all box works with the larger number, so it cannot become fully checked here.
    EXPECT_EQ(dialog.pictureCount(), 3);
    const QList<PicSelectWidget*> thumbnails = dialog.thumbnails();
    ASSERT_EQ(thumbnails.size(), 2);
    thumbnails[0]->setChecked(true);
    EXPECT_EQ(dialog.selectAllBox()->checkState(), Qt::PartiallyChecked);
    thumbnails[1]->setChecked(true);
    EXPECT_EQ(dialog.selectAllBox()->checkState(), Qt::PartiallyChecked) << "three counted, two checked";
    EXPECT_EQ(dialog.checkedPictures(), (QList<int>{ids[0], ids[2]}));
    thumbnails[0]->setChecked(false);
    thumbnails[1]->setChecked(false);
    EXPECT_EQ(dialog.selectAllBox()->checkState(), Qt::Unchecked);

    // A click on the partly checked box checks all.
    thumbnails[0]->setChecked(true);
    ASSERT_EQ(dialog.selectAllBox()->checkState(), Qt::PartiallyChecked);
    dialog.selectAllBox()->click();
    EXPECT_TRUE(thumbnails[0]->isChecked() && thumbnails[1]->isChecked());
    EXPECT_EQ(dialog.selectAllBox()->checkState(), Qt::PartiallyChecked) << "the skipped one still counts";
}

TEST_F(AddPictures, TheAddButtonsTwoSources)
{
    AddPicturesWidget widget;
    const QList<int> ids = open(3);
    widget.setCandidateIds(ids);
    // The signal has two overloads of one name, one with identifiers and one with file paths. A
    // spy on each shows which source the button used.
    QSignalSpy chosenIds(&widget, QOverload<QList<int>>::of(&AddPicturesWidget::hasCheckedPictures));
    QSignalSpy chosenFiles(&widget, QOverload<QStringList>::of(&AddPicturesWidget::hasCheckedPictures));
    QList<QList<int>> preChecked;
    {
        // The dialog: the second picture checked and confirmed.
        T::ScopedModalAnswerer answer([&](QDialog* dialog, const T::ModalCall&) {
            // The answerer is handed the dialog as a plain QDialog; anything but the expected one
            // is answered with 0, which is a rejection.
            auto* client = qobject_cast<ClientAddWidget*>(dialog);
            if (!client)
                return 0;
            QList<int> checked;
            for (PicSelectWidget* thumbnail : client->thumbnails())
                if (thumbnail->isChecked())
                    checked << thumbnail->pictureId();
            // The checked pictures are noted before this answer checks one itself, so the list
            // shows the state in which the dialog opened.
            preChecked << checked;
            client->thumbnails()[1]->setChecked(true);
            // 1 is QDialog::Accepted, so the dialog counts as confirmed.
            return 1;
        });
        widget.addButton()->click();
        // The next line reads the first recorded signal, so the test must stop if there is none.
        ASSERT_EQ(chosenIds.count(), 1);
        EXPECT_EQ(chosenIds.at(0).at(0).value<QList<int>>(), QList<int>{ids[1]});
        // Reopening checks the last choice.
        widget.addButton()->click();
    }
    // Two openings were noted: the first with nothing checked, the second with the picture
    // confirmed in the first.
    ASSERT_EQ(preChecked.size(), 2);
    EXPECT_TRUE(preChecked[0].isEmpty());
    EXPECT_EQ(preChecked[1], QList<int>{ids[1]});
    {
        T::ScopedModalAnswerer cancel(T::reject());
        widget.addButton()->click();
    }
    // The two signals are those of the two confirmed openings above; the cancelled one adds none
    // and leaves the remembered choice as it was.
    EXPECT_EQ(chosenIds.count(), 2) << "a cancelled dialog emits nothing";
    EXPECT_EQ(widget.checkedIds(), QList<int>{ids[1]});

    // The file dialog: several files, or none.
    widget.setSourceMode(0);
    {
        T::ScopedModalAnswerer none(T::reject());
        // The log of modal calls still holds the dialogs from above, so it is emptied to leave
        // just the file chooser.
        T::clearModalCalls();
        widget.addButton()->click();
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::OpenFileChooser);
        // For a file chooser the recorded buttons hold its name filter.
        EXPECT_EQ(T::modalCalls()[0].buttons, QStringList{QStringLiteral("Images Files (*.jpg *.png *.bmp *.jpeg)")});
    }
    EXPECT_EQ(chosenFiles.count(), 0);
    {
        // One answer carries several files separated by line breaks, here two. The files need not
        // exist, as the widget only passes the paths on.
        T::ScopedModalAnswerer two(T::chooseFile(QStringLiteral("/p/a.jpg\n/p/b.png")));
        widget.addButton()->click();
    }
    ASSERT_EQ(chosenFiles.count(), 1);
    EXPECT_EQ(chosenFiles.at(0).at(0).toStringList(), (QStringList{QStringLiteral("/p/a.jpg"), QStringLiteral("/p/b.png")}));
    widget.setSourceMode(5);
    widget.addButton()->click();
    // The total is still the two identifier signals and the one file signal from before.
    EXPECT_EQ(chosenFiles.count() + chosenIds.count(), 3) << "other modes do nothing";
}

TEST_F(AddPictures, ThumbnailDrawsTheBoundedPictureItDecoded)
{
    PicSelectWidget thumbnail;
    const auto drawn = [&thumbnail] { return thumbnail.grab().toImage(); };
    // A two-coloured picture is drawn scaled into the 60 x 60 tile: left half red, right half
    // blue, also below the check box; no style sheet reads the file again.
    const QString small = file(QStringLiteral("small.jpg"));
    ASSERT_TRUE(writeTwoColourJpeg(small, {90, 60}));
    // The counter runs on across pictures and tests, so only its difference says something about
    // this thumbnail.
    const int readsBefore = boundedPictureReads();
    thumbnail.setPicture(small, 4);
    EXPECT_EQ(boundedPictureReads(), readsBefore + 1);
    EXPECT_TRUE(thumbnail.pictureArea()->styleSheet().isEmpty());
    EXPECT_EQ(thumbnail.pictureId(), 4);
    QImage image = drawn();
    ASSERT_EQ(image.size(), QSize(60, 60));
    // The 90 x 60 picture is stretched to the square tile, which moves its colour border from x =
    // 45 to x = 30. Shrunk in proportion it would be just 40 high and leave some of these spots
    // bare.
    for (const QPoint spot : {QPoint(5, 5), QPoint(10, 50), QPoint(25, 30)})
        EXPECT_TRUE(near(image.pixel(spot), kLeftColour)) << spot.x() << "," << spot.y();
    for (const QPoint spot : {QPoint(55, 5), QPoint(50, 50), QPoint(35, 30)})
        EXPECT_TRUE(near(image.pixel(spot), kRightColour)) << spot.x() << "," << spot.y();

    // A file whose header claims 20000 x 20000 is not decoded and shows no picture (not the
    // previous one either).
    const QString huge = file(QStringLiteral("huge.jpg"));
    ASSERT_TRUE(writeJpegHeaderOnly(huge, 20000, 20000));
    const int readsBeforeHuge = boundedPictureReads();
    thumbnail.setPicture(huge, 3);
    // An unchanged counter shows that the size in the header was enough to turn the picture down.
    // The identifier and the path are taken over all the same.
    EXPECT_EQ(boundedPictureReads(), readsBeforeHuge);
    EXPECT_EQ(thumbnail.pictureId(), 3);
    EXPECT_EQ(thumbnail.picturePath(), huge);
    EXPECT_TRUE(thumbnail.pictureArea()->styleSheet().isEmpty());
    image = drawn();
    for (const QPoint spot : {QPoint(10, 50), QPoint(50, 50)}) {
        // Either colour here would mean that the small picture from before is still being drawn.
        EXPECT_FALSE(near(image.pixel(spot), kLeftColour)) << spot.x() << "," << spot.y();
        EXPECT_FALSE(near(image.pixel(spot), kRightColour)) << spot.x() << "," << spot.y();
    }

    // isChecked() is true for the full check mark only, so a partly checked thumbnail does not
    // count as chosen.
    thumbnail.setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(thumbnail.isChecked());
    thumbnail.setCheckState(Qt::Checked);
    EXPECT_TRUE(thumbnail.isChecked());
}

TEST_F(AddPictures, ListModelsFollowTheirCheckBoxes)
{
    PictureInfosModel pictures;
    // addPicture() fills a row that is already there, so the rows are made first.
    pictures.setRowCount(3);
    const QStringList paths{QStringLiteral("/p/one.jpg"), QStringLiteral("two.jpg"), QStringLiteral("/q/three.jpg")};
    for (int row = 0; row < 3; ++row)
        pictures.addPicture(paths[row], row);
    // Column 1 shows the row number counted from 1, so row 1 reads "2"; column 2 shows the part of
    // the path after its last slash.
    EXPECT_EQ(pictures.item(1, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(pictures.item(1, 2)->text(), QStringLiteral("two.jpg"));
    EXPECT_EQ(pictures.item(2, 2)->text(), QStringLiteral("three.jpg"));
    EXPECT_TRUE(pictures.checkedPaths().isEmpty());
    // The boxes are checked from the bottom up, yet the paths come back in row order: one.jpg
    // before three.jpg.
    pictures.item(2, 0)->setCheckState(Qt::Checked);
    pictures.item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(pictures.checkedPaths(), (QStringList{paths[0], paths[2]}));
    EXPECT_FALSE(pictures.item(0, 2)->isEditable());

    SDataCheckBoxModel states;
    states.setRowCount(2);
    states.addRow(QStringLiteral("Max"), 0);
    states.addRow(QStringLiteral("Min"), 1);
    // checkStates() takes its keys from this role and not from the visible text, hence "max" and
    // not "Max" in the maps below.
    states.item(0, 0)->setData(QStringLiteral("max"), kPicturePathRole);
    states.item(1, 0)->setData(QStringLiteral("min"), kPicturePathRole);
    // New rows of this model start checked, unlike those of the picture list, so the select-all
    // header is on from the beginning.
    EXPECT_EQ(states.headerData(0, Qt::Horizontal, kSelectAllHeaderRole).toBool(), true);
    EXPECT_EQ(states.checkStates(), (QMap<QString, bool>{{QStringLiteral("max"), true}, {QStringLiteral("min"), true}}));
    states.item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(states.checkStates(), (QMap<QString, bool>{{QStringLiteral("max"), true}, {QStringLiteral("min"), false}}));
}

// A model of five chosen pictures p0..p4 with working-set indexes 10..14.
std::unique_ptr<SelectedPicModel> chosenPictures()
{
    auto model = std::make_unique<SelectedPicModel>();
    for (int row = 0; row < 5; ++row) {
        auto* item = new QStandardItem(QStringLiteral("p%1.jpg").arg(row));
        item->setData(QStringLiteral("/d/p%1.jpg").arg(row), kSelectedPicPathRole);
        // Index and row differ by 10, so a mix-up of the two shows in the expected orders.
        item->setData(10 + row, kWorkingSetIndexRole);
        // The second column is there for the drop that must be refused on it. The model takes over
        // both items.
        model->appendRow({item, new QStandardItem(QStringLiteral("x"))});
    }
    return model;
}

TEST_F(AddPictures, ChosenPicturesMoveByADrop)
{
    struct Case
    {
        int source;
        int target;
        QList<int> order;
    };
    // The picture is taken out and then put in so that it ends at the target row. For 1 to 4,
    // removing 11 leaves 10, 12, 13, 14, and position 4 is then the end.
    const Case cases[] = {
        {4, 1, {10, 14, 11, 12, 13}},
        {1, 4, {10, 12, 13, 14, 11}},
        {2, 2, {10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        auto model = chosenPictures();
        // mimeData() leaves the new object to its caller, so it is held in a unique_ptr.
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(c.source, 0)}));
        ASSERT_TRUE(data);
        // The text of the drag data is the source row. The drop reads it back as a number, which
        // the refused cases below rely on.
        EXPECT_EQ(data->text(), QString::number(c.source));
        // Row and column -1 with a valid index is Qt's form for a drop onto an item, not between
        // items.
        ASSERT_TRUE(model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, model->index(c.target, 0)));
        EXPECT_EQ(model->indexesInWorkingSet(), c.order) << c.source << "->" << c.target;
        // Name and path must travel together, so both are read at the target row.
        EXPECT_EQ(model->index(c.target, 0).data().toString(), QStringLiteral("p%1.jpg").arg(c.source));
        EXPECT_EQ(model->index(c.target, 0).data(kSelectedPicPathRole).toString(), QStringLiteral("/d/p%1.jpg").arg(c.source));
        EXPECT_EQ(model->rowCount(), 5);
    }
    EXPECT_EQ(chosenPictures()->mimeTypes(), QStringList{QStringLiteral("drag")});

    // Refused: column 1, between rows, a source row outside the model, texts that are no number.
    struct Refused
    {
        const char* what;
        QString text;
        QByteArray index;
        int targetRow;
        int targetColumn;
    };
    // Each entry spoils one thing and keeps the rest valid: row 4 does belong with index 14, and
    // row 1, column 0 is a good target. A refusal can therefore be traced to the value named.
    const Refused refused[] = {
        {"column 1", QStringLiteral("4"), "14", 1, 1},
        {"between rows", QStringLiteral("4"), "14", -1, 0},
        {"row 99", QStringLiteral("99"), "14", 1, 0},
        {"row -1", QStringLiteral("-1"), "14", 1, 0},
        {"text x", QStringLiteral("x"), "14", 1, 0},
        {"index x", QStringLiteral("4"), "x", 1, 0},
    };
    for (const Refused& r : refused) {
        auto model = chosenPictures();
        QMimeData data;
        data.setText(r.text);
        data.setData(QStringLiteral("drag"), "/d/p4.jpg");
        data.setData(QStringLiteral("PicsIndexInWorkingSet"), r.index);
        // An invalid index stands for a drop that hits no item.
        const QModelIndex target = r.targetRow < 0 ? QModelIndex() : model->index(r.targetRow, r.targetColumn);
        EXPECT_FALSE(model->dropMimeData(&data, Qt::MoveAction, -1, -1, target)) << r.what;
        // A refusal must leave the order alone as well; a drop that returned false after removing
        // a row would show here.
        EXPECT_EQ(model->indexesInWorkingSet(), (QList<int>{10, 11, 12, 13, 14})) << r.what;
    }
}

TEST_F(AddPictures, HoverPreview)
{
    const QString picture = file(QStringLiteral("preview.jpg"));
    // Twice the size expected in the preview: 560 x 364 becomes 280 x 182.
    ASSERT_TRUE(writeTwoColourJpeg(picture, {560, 364}));
    SelectedPicModel model;
    for (int row = 0; row < 2; ++row) {
        auto* item = new QStandardItem(QStringLiteral("preview.jpg"));
        item->setData(picture, kSelectedPicPathRole);
        model.appendRow({item, new QStandardItem(QStringLiteral("x"))});
    }
    SelectPicView view;
    EXPECT_EQ(view.hoverPause(), 1500);
    // The default pause has been checked, so it is cut to 10 ms to keep the test short.
    view.setHoverPause(10);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QWidget* viewport = view.viewport();
    const QRect cell = view.visualRect(model.index(0, 0));
    // The event is sent straight to the viewport, with the global position worked out to match;
    // the real mouse pointer is not moved.
    auto move = [&](const QPoint& at) {
        QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    move(cell.center());
    ASSERT_TRUE(view.isPausing());
    // A second move within the pause: the preview has to appear at this later position, 16 pixels
    // below it, and not where the pointer entered the cell.
    const QPoint last = cell.center() + QPoint(2, 1);
    move(last);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return view.thumbnailPopup()->isVisible(); }));
    EXPECT_EQ(view.thumbnailPopup()->pos(), viewport->mapToGlobal(last) + QPoint(0, 16));
    EXPECT_EQ(view.thumbnailPopup()->nameLabel()->text(), QStringLiteral("preview.jpg"));
    const QPixmap shown = view.thumbnailPopup()->pictureLabel()->pixmap(Qt::ReturnByValue);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(280, 182));
    EXPECT_TRUE(near(shown.toImage().pixel(40, 90), kLeftColour));

    // A column-1 cell hides it; leaving the view too.
    move(view.visualRect(model.index(0, 1)).center());
    EXPECT_FALSE(view.thumbnailPopup()->isVisible());
    EXPECT_FALSE(view.isPausing());
    // One cell height further down is row 1 of the first column. The preview must be visible again
    // before the Leave event, or its disappearance would prove nothing.
    move(cell.center() + QPoint(0, cell.height()));
    ASSERT_TRUE(PostedWaits::waitFor([&] { return view.thumbnailPopup()->isVisible(); }));
    QEvent leave(QEvent::Leave);
    // Leave goes to the view itself, whereas the mouse moves went to its viewport.
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.thumbnailPopup()->isVisible());

    // A path without "/" is its own name.
    ShowThumbnailWidget preview;
    preview.setPicture(QStringLiteral("plain-name.jpg"));
    EXPECT_EQ(preview.nameLabel()->text(), QStringLiteral("plain-name.jpg"));
}

} // namespace
