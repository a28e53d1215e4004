// The header panel and dialog over a store of real logo files: unchecking clears the preview,
// wide texts wrap in the preview only, 20 characters at most, an import selects the new logo
// in the requesting panel only, an unknown logo name keeps the row, and the record read back.
#include "app/ui/ExportReport/header/documentheaderdialog.h"
#include "app/ui/ExportReport/header/headerconfigui.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/ExportReport/header/header_fixtures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;
using namespace HeaderTest;
using PostedWaits::waitFor;
namespace Testing = BrixControl::Testing;

class HeaderDialogTest : public HeaderHomeTest
{
protected:
    void SetUp() override
    {
        HeaderHomeTest::SetUp();
        ASSERT_TRUE(makeLogoFolder());
        // Loaded in reverse: rows c, b, a.
        ASSERT_TRUE(writeImage(inFolder(QStringLiteral("a.png")), 100, 40));
        ASSERT_TRUE(writeImage(inFolder(QStringLiteral("b.png")), 80, 80));
        ASSERT_TRUE(writeImage(inFolder(QStringLiteral("c.png")), 40, 100));
        m_store = std::make_unique<DocumentHeaderInfoMgr>();
        ASSERT_TRUE(drainLogoTasks());
        ASSERT_EQ(rowNames(m_store->logoModel()), (QStringList{"c.png", "b.png", "a.png"}));
    }
    void TearDown() override
    {
        m_store.reset();
        HeaderHomeTest::TearDown();
    }

    ReportDocumentHeaderInfo sampleRecord() const
    {
        ReportDocumentHeaderInfo info;
        info.left = {true, true, QStringLiteral("b.png"), QStringLiteral("left")};
        info.centre = {true, false, QStringLiteral("a.png"), QStringLiteral("Centre text")};
        info.right = {false, false, QStringLiteral("c.png"), QStringLiteral("right")};
        return info;
    }

    std::unique_ptr<DocumentHeaderInfoMgr> m_store;
};

TEST_F(HeaderDialogTest, RecordShowsInPanelsAndPreview)
{
    m_store->setDocumentHeaderInfo(sampleRecord());
    DocumentHeaderDialog dialog;
    dialog.setHeaderInfoMgr(m_store.get());
    EXPECT_EQ(dialog.headerInfo(), sampleRecord());
    // Left: the logo b.png, scaled into the label keeping its aspect ratio.
    const QPixmap left = dialog.previewLabel(0)->pixmap(Qt::ReturnByValue);
    ASSERT_FALSE(left.isNull());
    EXPECT_EQ(left.size(), QSize(20, 20));
    EXPECT_TRUE(dialog.previewLabel(0)->text().isEmpty());
    // Centre: its text; right: off.
    EXPECT_EQ(dialog.previewLabel(1)->text(), QStringLiteral("Centre text"));
    EXPECT_TRUE(dialog.previewLabel(1)->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(dialog.previewLabel(2)->text().isEmpty());
    EXPECT_TRUE(dialog.panel(2)->stackedWidget()->isHidden());
    EXPECT_EQ(dialog.panel(1)->stackedWidget()->currentIndex(), 1);
    EXPECT_EQ(dialog.panel(0)->stackedWidget()->currentIndex(), 0);
}

TEST_F(HeaderDialogTest, UncheckingClearsThePreviewAndKeepsThePart)
{
    struct Case
    {
        int part;
    };
    for (const Case& c : {Case{0}, Case{1}}) {
        m_store->setDocumentHeaderInfo(sampleRecord());
        DocumentHeaderDialog dialog;
        dialog.setHeaderInfoMgr(m_store.get());
        HeaderConfigUI* panel = dialog.panel(c.part);
        QSignalSpy cleared(panel, &HeaderConfigUI::signalClearHeader);
        QTest::mouseClick(panel->headerCheckBox(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, panel->headerCheckBox()->height() / 2));
        EXPECT_FALSE(panel->isHeaderChecked()) << c.part;
        EXPECT_EQ(cleared.count(), 1) << c.part;
        EXPECT_TRUE(dialog.previewLabel(c.part)->text().isEmpty()) << c.part;
        EXPECT_TRUE(dialog.previewLabel(c.part)->pixmap(Qt::ReturnByValue).isNull()) << c.part;
        ReportDocumentHeaderInfo expected = sampleRecord();
        expected.part(c.part).enabled = false;
        EXPECT_EQ(dialog.headerInfo(), expected) << c.part;
    }
}

TEST_F(HeaderDialogTest, WideTextWrapsInThePreviewOnly)
{
    DocumentHeaderDialog dialog;
    dialog.setHeaderInfoMgr(m_store.get());
    const QFontMetrics metrics(DocumentHeaderDialog::measuringFont());
    struct Case
    {
        int part;
        QString text;
    };
    const Case cases[] = {{0, QStringLiteral("WWWWWWWWWWWWWWWWWWWW")}, {2, QStringLiteral("MMMMMMMMMM MMMMMMMMM")},
                          {1, QStringLiteral("short")}};
    for (const Case& c : cases) {
        HeaderConfigUI* panel = dialog.panel(c.part);
        panel->headerCheckBox()->setChecked(true);
        panel->textRadioBtn()->setChecked(true);
        panel->onHeaderCheckBoxClick();
        panel->textEdit()->clear();
        QTest::keyClicks(panel->textEdit(), c.text);
        const QString shown = dialog.previewLabel(c.part)->text();
        const bool wide = metrics.horizontalAdvance(c.text) >= DocumentHeaderDialog::kWrapWidth;
        EXPECT_EQ(shown.contains(QLatin1Char('\n')), wide) << shown.toStdString();
        // No line of the preview is wider than the wrap width plus one character.
        for (const QString& line : shown.split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(line), DocumentHeaderDialog::kWrapWidth + metrics.maxWidth());
        QString joined = shown;
        joined.remove(QLatin1Char('\n'));
        EXPECT_EQ(joined, c.text);
        EXPECT_EQ(dialog.headerInfo().part(c.part).text, c.text);
    }
    ASSERT_TRUE(metrics.horizontalAdvance(cases[0].text) >= DocumentHeaderDialog::kWrapWidth);

    // The twenty-first character cannot be typed.
    HeaderConfigUI* panel = dialog.panel(1);
    panel->textEdit()->clear();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("abcdefghijklmnopqrstu"));
    EXPECT_EQ(panel->contentText(), QStringLiteral("abcdefghijklmnopqrst"));
}

TEST_F(HeaderDialogTest, WrappingFollowsTheCharacterWidths)
{
    // An independent walk: each line holds the characters whose widths still fit, the
    // overflowing character starting the next line together with the one before it.
    const QFont font = DocumentHeaderDialog::measuringFont();
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("iiiiWWWWWWWWWWWWWWWWWWWWWWWWWWiii");
    const QString wrapped = DocumentHeaderDialog::wrapPreviewText(text, font);
    QString expected = text;
    double sum = 0;
    for (int i = 0; i < expected.size(); ++i) {
        const int before = int(sum);
        sum += metrics.horizontalAdvance(expected.at(i));
        if (sum > DocumentHeaderDialog::kWrapWidth && before > 0 && i > 0) {
            expected.insert(i - 1, QLatin1Char('\n'));
            sum = 0;
        }
    }
    EXPECT_EQ(wrapped, expected);
    EXPECT_GE(wrapped.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(DocumentHeaderDialog::wrapPreviewText(QStringLiteral("ab"), font), QStringLiteral("ab"));
}

TEST_F(HeaderDialogTest, ImportSelectsTheNewLogoInTheRequestingPanelOnly)
{
    m_store->setDocumentHeaderInfo(sampleRecord());
    DocumentHeaderDialog dialog;
    dialog.setHeaderInfoMgr(m_store.get());
    const QString source = outside(QStringLiteral("new logo.png"));
    ASSERT_TRUE(writeImage(source, 90, 30));
    Testing::clearModalCalls();
    {
        Testing::ScopedModalAnswerer answer(Testing::chooseFile(source));
        QTest::mouseClick(dialog.panel(0)->addLogoBtn(), Qt::LeftButton);
    }
    const auto calls = Testing::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Testing::ModalKind::OpenFileChooser);
    ASSERT_TRUE(waitFor([&] { return m_store->logoModel()->rowCount() == 4; }));
    EXPECT_EQ(rowNames(m_store->logoModel()).first(), QStringLiteral("new logo.png"));
    EXPECT_EQ(dialog.panel(0)->currentLogoName(), QStringLiteral("new logo.png"));
    EXPECT_EQ(dialog.panel(0)->logoComboBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.panel(1)->currentLogoName(), QStringLiteral("a.png"));
    EXPECT_EQ(dialog.panel(2)->currentLogoName(), QStringLiteral("c.png"));
    // The next import starts where the last one was chosen.
    Testing::clearModalCalls();
    {
        Testing::ScopedModalAnswerer answer(Testing::chooseFile(QString()));
        QTest::mouseClick(dialog.panel(1)->addLogoBtn(), Qt::LeftButton);
    }
    ASSERT_EQ(Testing::modalCalls().size(), 1u);
    EXPECT_EQ(Testing::modalCalls()[0].text, source);
    // A failed import (the same name again within the second, or a cancelled chooser)
    // leaves the requesting panel's watch off: a later row does not move it.
    ASSERT_TRUE(writeImage(outside(QStringLiteral("other.png")), 20, 20));
    ASSERT_TRUE(m_store->addLogo(outside(QStringLiteral("other.png"))));
    ASSERT_TRUE(waitFor([&] { return m_store->logoModel()->rowCount() == 5; }));
    EXPECT_EQ(dialog.panel(1)->currentLogoName(), QStringLiteral("a.png"));
    EXPECT_EQ(dialog.panel(0)->currentLogoName(), QStringLiteral("new logo.png"));
}

TEST_F(HeaderDialogTest, UnknownLogoKeepsTheRow)
{
    ReportDocumentHeaderInfo info = sampleRecord();
    info.left.pictureName = QStringLiteral("gone.png");
    m_store->setDocumentHeaderInfo(info);
    DocumentHeaderDialog dialog;
    dialog.setHeaderInfoMgr(m_store.get());
    // The combo box keeps its first row, so accepting would store c.png.
    EXPECT_EQ(dialog.panel(0)->logoComboBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.headerInfo().left.pictureName, QStringLiteral("c.png"));
    // Without a store the panels stay as built and imports are ignored.
    DocumentHeaderDialog bare;
    EXPECT_EQ(bare.headerInfo().left.pictureName, QString());
    EXPECT_FALSE(bare.headerInfo().left.enabled);
    EXPECT_TRUE(bare.headerInfo().left.usePicture);
    Testing::clearModalCalls();
    bare.onAddHeaderLogo();
    EXPECT_TRUE(Testing::modalCalls().empty());
}

} // namespace

namespace {

// The first panel stands clear of the title bar: room between the bar's lower edge and the
// "Left" box, as between the panels and the dialog's other edges.
TEST_F(HeaderDialogTest, TheFirstPanelStandsClearOfTheTitleBar)
{
    DocumentHeaderDialog dialog;
    dialog.show();
    QCoreApplication::processEvents();
    QWidget* content = dialog.GetSetUpUiWidget();
    const QRect first(dialog.panel(0)->mapTo(content, QPoint(0, 0)), dialog.panel(0)->size());
    EXPECT_GE(first.top(), 12) << "the Left box is " << first.top() << " pixels below the title bar";
    for (int part = 0; part < 3; ++part) {
        const QRect panel(dialog.panel(part)->mapTo(&dialog, QPoint(0, 0)), dialog.panel(part)->size());
        EXPECT_TRUE(dialog.rect().contains(panel)) << "panel " << part << " is cut";
    }
}

} // namespace
