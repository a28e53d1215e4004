// The picture choosers: which chooser a press or a double click opens, the empty, picture and
// covered states, the report-picture dialog's preselection and the files that are decoded.
#include "app/control/library/collection/takedcollection.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalKind;

// The filters of the open-file choosers shown so far.
QStringList openFileFilters()
{
    QStringList filters;
    for (const auto& call : BrixControl::Testing::modalCalls()) {
        if (call.kind == ModalKind::OpenFileChooser)
            filters << call.buttons.value(0);
    }
    return filters;
}

// sendEvent() delivers straight to the given widget before it returns, so the position is not used
// to find a child under it. The event may live on the stack because sendEvent() does not take
// ownership.
void press(QWidget* widget)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void hover(QWidget* widget, bool enter)
{
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// isHidden() asks whether a label was explicitly hidden, so the answer also holds for a chooser
// that was never shown, where isVisible() would be false for both. Both labels have to exist under
// these object names, as the lookups are dereferenced directly.
bool promptShown(const ChoosePictureWgt& chooser)
{
    return !chooser.findChild<QLabel*>(QStringLiteral("addLabel"))->isHidden()
           && !chooser.findChild<QLabel*>(QStringLiteral("addIconLabel"))->isHidden();
}

QString writePicture(const QTemporaryDir& dir, const char* name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    }
    const QString path = dir.filePath(QString::fromLatin1(name));
    image.save(path, "PNG");
    return path;
}

// A PNG whose header claims width x height and that holds no picture data.
QString writeHeaderOnlyPng(const QTemporaryDir& dir, quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    // Width takes bytes 0 to 3 and height bytes 4 to 7; the last three bytes, after depth and
    // colour type, stay zero for the standard compression, filtering and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // depth
    header[9] = 2; // RGB
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(13), chunk.data());
    // A chunk's checksum covers its type and data but not its length, so these two are joined
    // first and the length is kept apart in chunk.
    const QByteArray typed = "IHDR" + header;
    QByteArray crc(4, '\0');
    // The checksum has to be right, or a reader could refuse the header as corrupt and the claimed
    // size would play no part.
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), typed.size())), crc.data());
    // The data chunk added last announces 16 bytes but 6 follow. Its literal needs the explicit
    // length of 8 because it starts with zero bytes.
    bytes += chunk + typed + crc;
    // The start of a picture data chunk, cut short.
    bytes += QByteArray("\0\0\0\x10IDAT", 8) + QByteArray(6, '\x55');
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST(ChoosePictureWgt, TheSourceModeChoosesTheFileFilter)
{
    const struct
    {
        int mode;
        const char* filter;
    } cases[] = {{1, "(*.jpeg *.jpg)"}, {2, "(*.jpeg *.jpg *.png *.bmp)"}, {7, "(*.jpeg *.jpg *.png *.bmp)"}};
    for (const auto& c : cases) {
        BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
        // The record of modal calls is shared, so it is emptied per case; otherwise the filters of
        // earlier cases would show up in the comparison.
        BrixControl::Testing::clearModalCalls();
        ChoosePictureWgt chooser;
        QSignalSpy spy(&chooser, QOverload<const QString&>::of(&ChoosePictureWgt::signalPictureLoaded));
        chooser.setSourceMode(c.mode);
        press(&chooser);
        EXPECT_EQ(openFileFilters(), QStringList{QString::fromLatin1(c.filter)}) << c.mode;
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(ChoosePictureWgt, ADoubleClickOpensTheFileDialogAlsoInReportPictureMode)
{
    TextCellsTest::EnglishTexts english;
    BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    BrixControl::Testing::clearModalCalls();
    ChoosePictureWgtWithLabel wrapper;
    wrapper.setSourceMode(0);
    emit wrapper.signalItemDoubleClicked();
    EXPECT_EQ(openFileFilters(), QStringList{QStringLiteral("(*.jpeg *.jpg *.png *.bmp)")});
    ASSERT_FALSE(BrixControl::Testing::modalCalls().empty());
    EXPECT_EQ(BrixControl::Testing::modalCalls().back().title, QStringLiteral("Select a picture"));
    // The filter follows the source mode.
    BrixControl::Testing::clearModalCalls();
    wrapper.setSourceMode(1);
    emit wrapper.signalItemDoubleClicked();
    EXPECT_EQ(openFileFilters(), QStringList{QStringLiteral("(*.jpeg *.jpg)")});
    wrapper.setSourceMode(0);
    // Without the editor's dialog a press in report-picture mode opens nothing.
    BrixControl::Testing::clearModalCalls();
    // This relies on no opener being installed, which is a static setting; the test that installs
    // one clears it at its end.
    press(wrapper.choosePictureWgt());
    EXPECT_TRUE(BrixControl::Testing::modalCalls().empty());
}

TEST(ChoosePictureWgt, TheCoverShowsOverAPictureAndKeepsPressesFromTheChooser)
{
    BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    BrixControl::Testing::clearModalCalls();
    ChoosePictureWgtWithLabel wrapper;
    ChoosePictureWgt* chooser = wrapper.choosePictureWgt();
    chooser->setSourceMode(2);
    wrapper.show();
    QSignalSpy deleted(&wrapper, &ChoosePictureWgtWithLabel::signalPictureDeleted);

    hover(chooser, true);
    EXPECT_FALSE(chooser->isCoverShown());
    EXPECT_TRUE(promptShown(*chooser));

    QPixmap wide(400, 100);
    wide.fill(Qt::darkCyan);
    wrapper.setPicture(wide);
    EXPECT_FALSE(promptShown(*chooser));
    // The picture is scaled to fit 206 x 150 with its proportions kept: 206 / 400 = 0.515 is the
    // smaller factor, and 100 * 0.515 = 51.5 ends up as 51. The label itself keeps the full area
    // and centres the picture.
    EXPECT_EQ(chooser->pictureLabel()->pixmap()->size(), QSize(206, 51));
    EXPECT_EQ(chooser->pictureLabel()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(chooser->pictureLabel()->size(), QSize(206, 150));
    hover(chooser, true);
    EXPECT_TRUE(chooser->isCoverShown());
    // The press goes to the chooser itself and not to the cover, so the chooser has to turn it
    // down while the cover is shown.
    press(chooser);
    EXPECT_TRUE(BrixControl::Testing::modalCalls().empty());
    hover(chooser, false);
    EXPECT_FALSE(chooser->isCoverShown());
    press(chooser);
    EXPECT_EQ(openFileFilters().size(), 1);

    // A null picture brings the prompt back silently; Delete does so with one signal.
    wrapper.setPicture(QPixmap());
    EXPECT_TRUE(promptShown(*chooser));
    EXPECT_FALSE(chooser->hasPicture());
    EXPECT_EQ(deleted.count(), 0);
    wrapper.setPicture(wide);
    hover(chooser, true);
    chooser->coverWidget()->findChild<QPushButton*>(QStringLiteral("deleteBtn"))->click();
    EXPECT_TRUE(promptShown(*chooser));
    EXPECT_FALSE(chooser->isCoverShown());
    EXPECT_EQ(deleted.count(), 1);
}

TEST(ChoosePictureWgt, AReportPictureChosenOnceIsPreselectedNextTime)
{
    QTemporaryDir dir;
    const QString path = writePicture(dir, "report.png", QSize(60, 40));
    QStringList preselected;
    // The opener is shared by all choosers and captures locals by reference, so it must be removed
    // before this test returns. It gets the path to preselect and gives back the chosen one.
    ChoosePictureWgt::setReportPictureOpener([&](QObject*, const QString& current) {
        preselected << current;
        return path;
    });
    TakedCollectionReport collection("report");
    ChoosePictureWgt chooser;
    chooser.resize(206, 150);
    QSignalSpy loaded(&chooser, QOverload<const QString&>::of(&ChoosePictureWgt::signalPictureLoaded));
    chooser.setCollection(&collection);
    // A null collection is ignored and the earlier one stays in place.
    chooser.setCollection(nullptr);
    EXPECT_EQ(chooser.collection(), &collection);

    // The first call has nothing to preselect and passes an empty string; the second passes the
    // path the first one returned.
    chooser.choosePicture(0);
    chooser.choosePicture(0);
    EXPECT_EQ(preselected, (QStringList{QString(), path}));
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_TRUE(chooser.hasPicture());

    // A file from the file dialog is not remembered.
    const QString file = writePicture(dir, "file.png", QSize(30, 30));
    {
        BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::chooseFile(file));
        chooser.choosePicture(2);
    }
    EXPECT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded.at(2).at(0).toString(), file);
    // The chooser has just loaded file.png, yet picturePath() still names the report picture, the
    // one to preselect next time.
    EXPECT_EQ(chooser.picturePath(), path);

    // Without a report collection nothing is loaded.
    QObject plain;
    ChoosePictureWgt other;
    QSignalSpy otherLoaded(&other, QOverload<const QString&>::of(&ChoosePictureWgt::signalPictureLoaded));
    other.setCollection(&plain);
    other.choosePicture(0);
    EXPECT_EQ(otherLoaded.count(), 0);
    ChoosePictureWgt::setReportPictureOpener({});
}

TEST(ChoosePictureWgt, OnlyRegularFilesOfABoundedSizeAreDecoded)
{
    QTemporaryDir dir;
    ChoosePictureWgt chooser;
    chooser.resize(206, 150);
    const QString picture = writePicture(dir, "picture.png", QSize(800, 600));
    chooser.loadPicture(picture);
    ASSERT_TRUE(chooser.hasPicture());
    // Read at the area's size.
    EXPECT_EQ(chooser.pictureLabel()->pixmap()->size(), QSize(200, 150));

    // One path per reason for refusal: a header claiming 1.6 billion pixels, a directory and a
    // file that does not exist.
    const QString rejected[] = {writeHeaderOnlyPng(dir, 40000, 40000), dir.path(), dir.filePath("missing.png")};
    for (const QString& path : rejected) {
        // A valid picture is loaded first in each round, so that an empty chooser afterwards shows
        // that the refused file cleared the old picture.
        chooser.loadPicture(picture);
        ASSERT_TRUE(chooser.hasPicture());
        BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::chooseFile(path));
        QSignalSpy loaded(&chooser, QOverload<const QString&>::of(&ChoosePictureWgt::signalPictureLoaded));
        chooser.choosePicture(2);
        EXPECT_FALSE(chooser.hasPicture()) << path.toStdString();
        EXPECT_TRUE(promptShown(chooser)) << path.toStdString();
        // The signal reports the choice even when the file is refused.
        EXPECT_EQ(loaded.count(), 1) << path.toStdString();
    }
}

TEST(PictureTypeSelector, ListsTheFourTypesAndSetsOneSilently)
{
    TextCellsTest::EnglishTexts english;
    PictureTypeSelector selector;
    QSignalSpy spy(&selector, &PictureTypeSelector::signalCurIndexChanged);
    ASSERT_EQ(selector.comboBox()->count(), 4);
    EXPECT_EQ(selector.comboBox()->itemText(2), QStringLiteral("Visible-light alignment"));
    // A call on the selector changes the entry silently, while a change on the combo box itself,
    // as a user would make it, is reported.
    selector.setCurrentIndex(3);
    EXPECT_EQ(selector.currentData().toInt(), 3);
    EXPECT_EQ(spy.count(), 0);
    selector.comboBox()->setCurrentIndex(1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(selector.comboBox()->size(), QSize(206, 32));
}

} // namespace
