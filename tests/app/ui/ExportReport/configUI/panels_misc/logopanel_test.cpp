// The logo cell's panel over the panel harness: the chooser showing the shared logo, the size
// row with its locked ratio, the 1 MiB limit of chosen files with its message, removing and
// restoring the logo, the restore button of an edition without a default logo, and a panel
// over a foreign cell.
#include "app/ui/ExportReport/configUI/panels/logoconfigui.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/paths/locationssetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace Tarvik;

// A PNG of the size with a left half in the colour, padded after its end to exactly `bytes`.
QByteArray paddedPng(int width, int height, QRgb colour, qint64 bytes)
{
    // The left half is one flat colour, so a test can recognise its own picture by a single pixel.
    // With a width of 300, every x below 150 has exactly the given colour.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? colour : qRgb(x % 256, y % 256, 90));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // PNG readers stop at the end chunk, so the zeros change the file's size but not the picture.
    // The data is never cut: when the encoded picture is already longer than `bytes`, or `bytes`
    // is 0, it is returned as encoded, which is why the size-limit test checks the file size
    // again.
    if (data.size() < bytes)
        data.append(QByteArray(int(bytes - data.size()), '\0'));
    return data;
}

// The user picks the file in the chooser's file dialog; the other modal windows (the size
// message) are recorded and confirmed.
void pick(ChoosePictureWgt* chooser, const QString& path, std::vector<BrixControl::Testing::ModalCall>* others = nullptr)
{
    // The answerer is a local, so modal windows are answered only while the choosePicture call
    // below runs.
    BrixControl::Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const BrixControl::Testing::ModalCall& call) {
        if (call.kind == BrixControl::Testing::ModalKind::OpenFileChooser) {
            BrixControl::Testing::setAnswerText(path);
            return int(QDialog::Accepted);
        }
        // Without a list, any further window fails the test. It is still accepted, because a modal
        // window left open would block the run.
        if (others)
            others->push_back(call);
        else
            ADD_FAILURE() << "unexpected modal window " << call.text.toStdString();
        if (dialog)
            dialog->accept();
        return int(QDialog::Accepted);
    });
    chooser->choosePicture(2);
}

// Each test starts with its own public users' directory, no shared logo and a refresh hook that
// acts on the cell last built by show().
class LogoPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // This comes before the shared logo is cleared and before any cell exists, so both already
        // work with the temporary directory.
        LocationsSetting::setPublicUsersDir(m_dir.path() + QStringLiteral("/"));
        LogoItem::clearSharedLogo();
        // The hook reads m_cell when it is called, not when it is registered, so it does nothing
        // until show() has made a cell. The cached pixmap is dropped before the refit, so the cell
        // cannot be fitted around the previous logo's cached picture.
        ReportCellHooks::registerRefreshLogoItems([this] {
            if (m_cell) {
                if (auto* entity = dynamic_cast<PixmapWithCacheEntity*>(m_cell->contentEntity()))
                    entity->dropCachedPixmap();
                m_cell->refit();
            }
        });
        BrixControl::Testing::clearModalCalls();
    }
    void TearDown() override
    {
        // std::nullopt ends the override, whereas an empty string is itself an override that means
        // "no default logo". Left in place, it would reach the tests that follow.
        LogoConfigUI::setDefaultLogoPathOverride(std::nullopt);
        // The harness is a local of the test body and is already gone, so m_cell may point at a
        // destroyed cell. The hook has to go before the shared logo is cleared, or a refresh
        // during the clearing could use that pointer.
        ReportCellHooks::unregisterRefreshLogoItems();
        LogoItem::clearSharedLogo();
    }
    // The QFile closes when the function returns, so the bytes are on disk by the time a caller
    // reads the size or passes the path to the chooser.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Relies on configUI() giving the same panel on both calls: the harness area fills the form of
    // the first, and the tests read the form of the second. The result is null when the cell's
    // panel is of another type.
    LogoConfigUI* show(PanelTest::PanelHarness& harness)
    {
        m_cell = new LogoItem(12, 6);
        harness.place(m_cell, 1);
        harness.area()->setConfigUI(m_cell->configUI());
        return dynamic_cast<LogoConfigUI*>(m_cell->configUI());
    }

    QTemporaryDir m_dir;
    LogoItem* m_cell = nullptr;
};

TEST_F(LogoPanelTest, FilesUpToOneMebibyteBecomeTheLogoLargerOnesAreRefused)
{
    PanelTest::PanelHarness harness(0);
    LogoConfigUI* panel = show(harness);
    ASSERT_NE(panel, nullptr);
    const Ui_LogoConfigUI& form = panel->form();
    ASSERT_NE(form.choosePicWgtWithLabel, nullptr);
    EXPECT_EQ(form.choosePicWgtWithLabel->choosePictureWgt()->sourceMode(), 2);
    EXPECT_EQ(form.widthAndHeightWgt->reportCell(), m_cell);
    EXPECT_TRUE(form.widthAndHeightWgt->isAspectRatioLocked());
    // Compared with itself later instead of with a fixed path, so the check does not depend on
    // which logo is in force at the start.
    const QString before = LogoItem::currentLogoPath();

    std::vector<BrixControl::Testing::ModalCall> calls;
    // One byte over: the message, the chooser shows the logo of before, nothing stored.
    const QString tooLarge = writeFile(QStringLiteral("large.png"), paddedPng(300, 100, qRgb(10, 200, 10), 1048577));
    // 1048577 is 1024 * 1024 + 1. The check makes sure the padding really set the size.
    ASSERT_EQ(QFileInfo(tooLarge).size(), 1048577);
    pick(form.choosePicWgtWithLabel->choosePictureWgt(), tooLarge, &calls);
    // The file dialog is not in the list, since pick() answers it before recording, so the single
    // entry is the size message.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("The file may be at most 1 MB."));
    EXPECT_EQ(calls[0].size, 1);
    EXPECT_EQ(calls[0].model, 4);
    EXPECT_EQ(calls[0].buttons.size(), 1);
    EXPECT_EQ(LogoItem::currentLogoPath(), before);
    EXPECT_FALSE(QFileInfo::exists(LogoItem::storedLogoPath()));
    EXPECT_EQ(form.choosePicWgtWithLabel->choosePictureWgt()->hasPicture(), !m_cell->currentLogo().isNull());

    // Exactly 1 MiB: stored as the shared logo, no message.
    const QString exact = writeFile(QStringLiteral("exact.png"), paddedPng(300, 100, qRgb(200, 10, 10), 1048576));
    ASSERT_EQ(QFileInfo(exact).size(), 1048576);
    pick(form.choosePicWgtWithLabel->choosePictureWgt(), exact, &calls);
    // The list is not emptied between the two picks, so a count still at 1 means the second file
    // raised no message.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(LogoItem::currentLogoPath(), LogoItem::storedLogoPath());
    const QImage stored(LogoItem::storedLogoPath());
    EXPECT_EQ(stored.size(), QSize(300, 100));
    // x = 20 lies in the flat left half and PNG is lossless, so the colour matches exactly. It
    // also tells this picture from the refused green one of the same size.
    EXPECT_EQ(stored.pixel(20, 50), qRgb(200, 10, 10));
    EXPECT_EQ(m_cell->currentLogo().size(), QSize(300, 100));
}

TEST_F(LogoPanelTest, RemovingAndRestoringBringTheDefaultLogoBack)
{
    const QString defaultPath = QString::fromLocal8Bit(BrandkitSpace::Brandkit::getLogoPath().c_str());
    ASSERT_FALSE(defaultPath.isEmpty());
    PanelTest::PanelHarness harness(0);
    LogoConfigUI* panel = show(harness);
    const Ui_LogoConfigUI& form = panel->form();
    // isVisibleTo() tells whether the button would show if its parent did, so the check works
    // without a window on screen.
    EXPECT_TRUE(form.restoreBtn->isVisibleTo(form.restoreBtn->parentWidget()));
    ChoosePictureWgt* chooser = form.choosePicWgtWithLabel->choosePictureWgt();
    pick(chooser, writeFile(QStringLiteral("mine.png"), paddedPng(200, 100, qRgb(1, 2, 250), 0)));
    ASSERT_EQ(LogoItem::currentLogoPath(), LogoItem::storedLogoPath());

    // Removed: no stored file; then restored: the default logo in the cell and the chooser.
    emit form.choosePicWgtWithLabel->signalPictureDeleted();
    EXPECT_FALSE(QFileInfo::exists(LogoItem::storedLogoPath()));
    // Emptied by hand so that hasPicture() after the click can only be true because restoring
    // filled the chooser again.
    chooser->setPicture(QPixmap());
    ASSERT_FALSE(chooser->hasPicture());
    form.restoreBtn->click();
    EXPECT_EQ(LogoItem::currentLogoPath(), defaultPath);
    EXPECT_FALSE(LogoItem::isCustomLogo());
    const QImage reference(defaultPath);
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(m_cell->currentLogo().size(), reference.size());
    EXPECT_TRUE(chooser->hasPicture());
    EXPECT_TRUE(form.restoreBtn->isVisibleTo(form.restoreBtn->parentWidget()));
}

TEST_F(LogoPanelTest, WithoutADefaultLogoTheRestoreButtonNeverShows)
{
    // Set before show(), so the panel is built with the override already in force.
    LogoConfigUI::setDefaultLogoPathOverride(QString());
    PanelTest::PanelHarness harness(0);
    LogoConfigUI* panel = show(harness);
    const Ui_LogoConfigUI& form = panel->form();
    EXPECT_FALSE(form.restoreBtn->isVisibleTo(form.restoreBtn->parentWidget()));
    pick(form.choosePicWgtWithLabel->choosePictureWgt(),
         writeFile(QStringLiteral("mine.png"), paddedPng(200, 100, qRgb(1, 2, 250), 0)));
    EXPECT_FALSE(form.restoreBtn->isVisibleTo(form.restoreBtn->parentWidget()));
    emit form.choosePicWgtWithLabel->signalPictureDeleted();
    EXPECT_FALSE(form.restoreBtn->isVisibleTo(form.restoreBtn->parentWidget()));
    // Called directly, since a user has no visible button to click; restoring with no default must
    // not bring the button up either.
    panel->onRestoreBtnClick();
    EXPECT_FALSE(form.restoreBtn->isVisibleTo(form.restoreBtn->parentWidget()));
}

TEST_F(LogoPanelTest, APanelOverAForeignCellFillsNothingAndIgnoresPictures)
{
    // This cell is not a LogoItem, so the panel has no logo cell to work on. The form is built
    // straight into a plain widget, without the harness, and m_cell stays null, so the refresh
    // hook does nothing.
    RadiometricCellItem foreign(10, 8);
    LogoConfigUI panel(&foreign);
    QWidget container;
    panel.setupUi(&container);
    EXPECT_EQ(container.objectName(), QStringLiteral("LogoConfigUI"));
    ASSERT_NE(panel.form().choosePicWgtWithLabel, nullptr);
    EXPECT_EQ(panel.form().widthAndHeightWgt->reportCell(), nullptr);
    EXPECT_FALSE(panel.form().choosePicWgtWithLabel->choosePictureWgt()->hasPicture());
    const QString path = writeFile(QStringLiteral("mine.png"), paddedPng(200, 100, qRgb(1, 2, 250), 0));
    // No list is passed, so this also requires that the ignored picture raises no message.
    pick(panel.form().choosePicWgtWithLabel->choosePictureWgt(), path);
    EXPECT_FALSE(QFileInfo::exists(LogoItem::storedLogoPath()));
    panel.onRestoreBtnClick();
    panel.onLogoPictureDeleted();
    EXPECT_FALSE(LogoItem::logoReplaced());
    // The form is taken down while its container still exists; the container is destroyed before
    // the panel, in reverse order of declaration.
    panel.clearUi(&container);
}

} // namespace
