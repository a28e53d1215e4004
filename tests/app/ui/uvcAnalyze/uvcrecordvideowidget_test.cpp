// The live recording panel: the temperature-range entries and the settle interval of range
// requests, the recording time on an injected clock, the start of a recording through the
// super-resolution question and the frame-rate dialog, the state table the owner drives
// (with the frame-rate controls given back as they were before a recording), the busy tip,
// the frame-rate source and its stored choice, and the cursor hint.
#include "app/ui/uvcAnalyze/recordvideocfgdlgs.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "core/settings/basesetting.h"
#include "core/settings/userrecord.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_texts.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;
using Range = USBTempMeasureCapabilities::TempRange;

// A click on the radio button's indicator (the button may be wider than its text).
void pressRadio(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Each test starts from the same stored settings, free space and empty dialog log, then builds its
// panels with makePanel(). The panel reads the stored frame-rate source and rate while it is
// built, so a test that needs other stored values must write them before that call.
class LiveRecordPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any panel exists, so the labels take the placeholder texts, which show
        // the arguments a text was given, as in "VideoReciseName[256 × 192]".
        QCoreApplication::installTranslator(&m_texts);
        ASSERT_TRUE(m_root.isValid());
        // The trailing slash belongs to the expected value: the start signal's path is compared
        // with this string as it stands.
        m_folder = m_root.path() + QStringLiteral("/records/");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        UserDataRecord().setRecVideoPath(m_folder);
        {
            // The inner block ends the life of this QSettings, and with it writes the removals to
            // the file, before the test reads the record. Without the two keys the panel takes the
            // path for a user who never chose a source or a rate.
            QSettings store(BaseRecord::filePath(), QSettings::IniFormat);
            store.remove(QStringLiteral("UserDataRecord/UvcDeviceFrameRateBaseOn"));
            store.remove(QStringLiteral("UserDataRecord/UvcDeviceFrameRateClientSetting"));
        }
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        // 0x200000000 is 2^33 bytes, 8 GiB, so the start of a recording does not depend on the
        // disk of the machine that runs the tests.
        Os::TestControl::setFreeBytes(0x200000000ULL);
        // Tests count the logged dialogs and read entry 0, so calls left by an earlier test would
        // shift both.
        BrixControl::Testing::clearModalCalls();
    }
    void TearDown() override
    {
        // Done here and not at the end of a test, because a failed ASSERT leaves the test body
        // early and a Kelvin or Fahrenheit setting would reach the next test.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        Os::TestControl::clearFreeBytes();
        QCoreApplication::removeTranslator(&m_texts);
    }

    std::unique_ptr<UvcRecordVideoWidget> makePanel()
    {
        auto panel = std::make_unique<UvcRecordVideoWidget>();
        // Range requests of every panel in a test end up in the one list m_ranges, in the order
        // they were sent. The lambda holds the fixture, which outlives the panels since those are
        // locals of the test body.
        QObject::connect(panel.get(), &UvcRecordVideoWidget::signalChangeDevIceTempRange,
                         [this](mint32 id) { m_ranges << id; });
        return panel;
    }

    static QString entry(int low, int high, int unit)
    {
        const QString symbol = temperatureUnitSymbol(unit);
        // The marker %3 stands twice and one arg() call fills both places, so the unit symbol
        // follows each bound.
        return QStringLiteral("%1%3~%2%3").arg(low).arg(high).arg(symbol);
    }

    UvcLiveTexts::PlaceholderTexts m_texts;
    QTemporaryDir m_root;
    QString m_folder;
    QList<int> m_ranges;
};

TEST_F(LiveRecordPanel, RangeEntriesFromIdsInTheUnitOfTheSettings)
{
    // The bounds are converted and shown as whole numbers: -20 and 150 in Celsius are 253.15 and
    // 423.15 in Kelvin, shown as 253 and 423, and -20 * 1.8 + 32 = -4 and 150 * 1.8 + 32 = 302 in
    // Fahrenheit. The last row is an id without known bounds, which still gets an entry, 0 to 0.
    const struct
    {
        InternationalSetting::TempUnitEnum unit;
        Range range;
        int low;
        int high;
    } cases[] = {
        {InternationalSetting::Celsius, Range(2), -20, 150},   {InternationalSetting::Kelvin, Range(2), 253, 423},
        {InternationalSetting::Fahrenheit, Range(2), -4, 302}, {InternationalSetting::Celsius, Range(6), 0, 650},
        {InternationalSetting::Celsius, Range(1), 30, 45},     {InternationalSetting::Celsius, Range(9), 0, 0},
    };
    auto panel = makePanel();
    // One panel serves all rows, so each filling has to replace the entries of the one before;
    // entries that were only added would break the count of 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.range));
        InternationalSetting().setTempUnit(c.unit);
        // The list form keeps the order it is given: ids 1 and 2 stay at index 1 behind id 3. The
        // form with camera bounds sorts by id instead.
        panel->initTempRangeCombobox(c.range, {Range(3), c.range});
        ASSERT_EQ(panel->rangeComboBox()->count(), 2);
        EXPECT_EQ(panel->rangeComboBox()->itemText(1), entry(c.low, c.high, c.unit));
        EXPECT_EQ(panel->rangeComboBox()->itemData(1, Qt::ToolTipRole).toString(), entry(c.low, c.high, c.unit));
        EXPECT_EQ(panel->rangeComboBox()->currentIndex(), 1);
        EXPECT_EQ(panel->getCurrentTempRange(), int(c.range));
    }
    EXPECT_TRUE(m_ranges.isEmpty()) << "filling the box requests nothing";
}

TEST_F(LiveRecordPanel, RangeEntriesFromTheCameraBoundsInAscendingIds)
{
    auto panel = makePanel();
    // Id 7 is passed first and still lands behind id 3. The bounds lose their fraction without
    // being widened: -30.4 shows as -30, not -31, and 600.4 as 600, not 601.
    panel->initTempRangeCombobox(7u, {{7u, {100.2f, 600.4f}}, {3u, {-30.4f, 120.0f}}});
    ASSERT_EQ(panel->rangeComboBox()->count(), 2);
    EXPECT_EQ(panel->rangeComboBox()->itemData(0).toInt(), 3);
    EXPECT_EQ(panel->rangeComboBox()->itemData(1).toInt(), 7);
    EXPECT_EQ(panel->rangeComboBox()->itemText(0), entry(-30, 120, 0));
    EXPECT_EQ(panel->rangeComboBox()->itemText(1), entry(100, 600, 0));
    EXPECT_EQ(panel->getCurrentTempRange(), 7);
    // A current range that is not listed leaves no selection.
    panel->initTempRangeCombobox(4u, {{7u, {100.0f, 600.0f}}});
    EXPECT_EQ(panel->rangeComboBox()->currentIndex(), -1);
    EXPECT_TRUE(m_ranges.isEmpty());
    panel->initTempRangeCombobox(Range(4), {});
    // With no entries there is no id to read, and the getter answers 0 instead of the requested 4.
    EXPECT_EQ(panel->getCurrentTempRange(), 0);
}

// Only the first of two choices within the settle interval is sent; after it the next choice
// is sent once (the box is connected once, however often the interval ends).
TEST_F(LiveRecordPanel, RangeRequestsSettleBeforeTheNextOne)
{
    auto panel = makePanel();
    panel->initTempRangeCombobox(Range(2), {Range(1), Range(2), Range(3), Range(4)});
    // Ten minutes, so the interval cannot end by itself between the two choices below, however
    // slow the machine is.
    panel->setRangeSettleMsForTests(600000);
    // The ids run one ahead of the indexes: index 2 is range 3, which is sent and starts the
    // interval, and index 3 is range 4, which falls into it and is dropped.
    panel->rangeComboBox()->setCurrentIndex(2);
    panel->rangeComboBox()->setCurrentIndex(3);
    EXPECT_EQ(m_ranges, QList<int>{3});
    EXPECT_EQ(panel->getCurrentTempRange(), 4) << "the box shows the second choice";
    EXPECT_FALSE(panel->isRangeChangeArmed());
    // The interval ends (shortened; an active timer restarts with it).
    panel->setRangeSettleMsForTests(1);
    // Waiting keeps the event loop running, which the timer needs to fire. The rest of the test
    // means nothing while requests are still held back, hence the ASSERT.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return panel->isRangeChangeArmed(); }));
    // Ends the interval a second time by hand. If each end connected the box anew, the next choice
    // would arrive twice and the list would read 3, 1, 1.
    QMetaObject::invokeMethod(panel.get(), "onTempRangeSetTimerEnd");
    panel->setRangeSettleMsForTests(600000);
    panel->rangeComboBox()->setCurrentIndex(0);
    // The extra parentheses are needed because the preprocessor would otherwise take the comma
    // inside the braces as one between macro arguments.
    EXPECT_EQ(m_ranges, (QList<int>{3, 1}));
    // The owner's selection is handled like a choice, the silent one is not sent.
    panel->setRangeSettleMsForTests(1);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return panel->isRangeChangeArmed(); }));
    // The silent selection moves the box from range 1 to 3 and must not use up the interval: the
    // call for range 2 right after it is still expected to be sent.
    panel->reSetCurrentTempRange(3);
    EXPECT_EQ(panel->getCurrentTempRange(), 3);
    panel->setCurrentTempRange(2);
    EXPECT_EQ(m_ranges, (QList<int>{3, 1, 2}));
}

TEST_F(LiveRecordPanel, RangeSelectionWaitsWhileRecording)
{
    auto panel = makePanel();
    panel->initTempRangeCombobox(Range(2), {Range(1), Range(2)});
    // The running record timer alone is what holds back both setters here; no recording was
    // started through the buttons. Once it stops, the same call for range 1 goes through.
    panel->setRecordTimerRunning(true);
    panel->setCurrentTempRange(1);
    panel->reSetCurrentTempRange(1);
    EXPECT_EQ(panel->getCurrentTempRange(), 2);
    EXPECT_TRUE(m_ranges.isEmpty());
    panel->setRecordTimerStop();
    panel->setCurrentTempRange(1);
    EXPECT_EQ(m_ranges, QList<int>{1});
}

TEST_F(LiveRecordPanel, RecordingTimeOnTheInjectedClock)
{
    auto panel = makePanel();
    QTime clock(10, 0, 0);
    // The clock is captured by reference, so assigning to the local variable moves the panel's
    // time without installing a new function.
    panel->setClockForTests([&clock] { return clock; });
    // The third row covers 1.9 seconds and shows 2, so the elapsed time is not simply cut to whole
    // seconds. The last row crosses midnight: 40 s minus 86370 s is -86330 s, and a day of 86400 s
    // added gives the 70 s shown as 00:01:10.
    const struct
    {
        QTime start;
        QTime now;
        const char* shown;
    } cases[] = {
        {QTime(10, 0, 0), QTime(10, 0, 1), " 00:00:01"},
        {QTime(10, 0, 0), QTime(11, 2, 3), " 01:02:03"},
        {QTime(10, 0, 0, 500), QTime(10, 0, 2, 400), " 00:00:02"},
        {QTime(23, 59, 30), QTime(0, 0, 40), " 00:01:10"},
    };
    for (const auto& c : cases) {
        // The start time is taken from the clock when the timer is started, so the clock must be
        // set first.
        clock = c.start;
        panel->setRecordTimerRunning(true);
        EXPECT_TRUE(panel->isRecordTimerRunning());
        clock = c.now;
        // The tick is called directly, so no row has to wait for the real timer.
        QMetaObject::invokeMethod(panel.get(), "onRecorderTimerTimeout");
        EXPECT_EQ(panel->durationLabel()->text(), QStringLiteral("Recording time:") + QLatin1String(c.shown));
        panel->setRecordTimerStop();
        EXPECT_FALSE(panel->isRecordTimerRunning());
        EXPECT_EQ(panel->durationLabel()->text(), QStringLiteral("Recording time:") + QLatin1String(c.shown))
            << "stopping keeps the last time";
    }
}

// The start with super-resolution on: declining the question starts nothing; accepting
// switches super-resolution off, then runs the frame-rate dialog, then starts the recorder.
TEST_F(LiveRecordPanel, StartAsksBeforeSwitchingSuperResolutionOff)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        auto panel = makePanel();
        panel->setDeviceStreamInfo(256, 192, 25);
        QStringList events;
        // The panel asks its owner for the state by a signal, and the test plays the owner. The
        // connection is direct, so the answer is in the panel before the emit returns and the
        // click handler can go on with it.
        QObject::connect(panel.get(), &UvcRecordVideoWidget::signalGetISRToggled,
                         [&] { panel->setRecordWidgetISREnabled(true); });
        QObject::connect(panel.get(), &UvcRecordVideoWidget::signalSetISRToggled,
                         [&](bool on) { events << QStringLiteral("isr %1").arg(on); });
        QObject::connect(panel.get(), &UvcRecordVideoWidget::signalStartRVRecorder,
                         [&](const QString& path, muint32 rate) { events << QStringLiteral("start %1 %2").arg(path).arg(rate); });
        // Must be in place before the click, because the dialogs are answered from inside it.
        // Dialog names go into the same list as the signals, so a single comparison proves the
        // order across both.
        ScopedModalAnswerer answerer([&](QDialog* dialog, const ModalCall& call) {
            events << call.className;
            // Two kinds of dialog arrive here, told apart by type. The limit of 25 is the rate
            // given to setDeviceStreamInfo, and the 12 typed here must come back in the start
            // signal.
            if (auto* rate = qobject_cast<RecordVideoFrameRateCfgDlg*>(dialog)) {
                EXPECT_EQ(rate->maxFrameRate(), 25);
                rate->frameLineEdit()->setText(QStringLiteral("12"));
                rate->accept();
                return rate->result();
            }
            EXPECT_TRUE(call.buttons.contains(QStringLiteral("OK")) && call.buttons.contains(QStringLiteral("Cancel")))
                << call.buttons.join(QLatin1Char(',')).toStdString();
            if (accept)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        });
        panel->beginButton()->click();
        if (!accept) {
            EXPECT_EQ(events, QStringList{QStringLiteral("Tarvik::CheckBoxDialogWithButton")});
            EXPECT_FALSE(panel->isRecordTimerRunning());
            EXPECT_TRUE(panel->beginButton()->isEnabled());
            continue;
        }
        // The bool is formatted as a number, so "isr 0" is the request to switch off. The path in
        // the last entry is the recording folder stored in SetUp.
        EXPECT_EQ(events, (QStringList{QStringLiteral("Tarvik::CheckBoxDialogWithButton"), QStringLiteral("isr 0"),
                                       QStringLiteral("Tarvik::RecordVideoFrameRateCfgDlg"),
                                       QStringLiteral("start %1 12").arg(m_folder)}));
        EXPECT_TRUE(panel->isRecordTimerRunning());
        EXPECT_FALSE(panel->beginButton()->isEnabled());
        EXPECT_TRUE(panel->endButton()->isEnabled());
    }
}

TEST_F(LiveRecordPanel, CancelledFrameRateDialogStartsNothing)
{
    auto panel = makePanel();
    panel->setDeviceStreamInfo(256, 192, 25);
    bool started = false;
    QObject::connect(panel.get(), &UvcRecordVideoWidget::signalStartRVRecorder, [&] { started = true; });
    ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    panel->beginButton()->click();
    // Only one dialog appears: nobody answers the super-resolution query in this test, so the
    // panel takes it as off and skips the question.
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].className, QStringLiteral("Tarvik::RecordVideoFrameRateCfgDlg"));
    EXPECT_FALSE(started);
    EXPECT_FALSE(panel->isRecordTimerRunning());
    // The panel is never shown, so isVisible() would be false for every child. isVisibleTo() tells
    // whether the child would be visible if the panel were.
    EXPECT_TRUE(panel->stateEnd()->isVisibleTo(panel.get()));
}

// Enabled states of the buttons and frame-rate controls through the states the owner
// drives, for a camera with the custom rate, one with the device rate chosen and a camera
// family that keeps the custom rate disabled.
TEST_F(LiveRecordPanel, StateTable)
{
    // The enumerators give the order of the columns in read() and in every States list below. A
    // new control has to go in at the same position in all of them, before ControlCount, which
    // sizes the array.
    enum Control { Begin, End, Snapshot, DeviceRadio, CustomRadio, CustomEdit, Down, RangeBox, ControlCount };
    using States = std::array<bool, ControlCount>;
    const auto read = [](UvcRecordVideoWidget& p) {
        return States{p.beginButton()->isEnabled(),       p.endButton()->isEnabled(),
                      p.snapshotButton()->isEnabled(),    p.deviceRadioButton()->isEnabled(),
                      p.customRadioButton()->isEnabled(), p.customLineEdit()->isEnabled(),
                      p.downButton()->isEnabled(),        p.rangeComboBox()->isEnabled()};
    };
    // In each row the state after a recording equals the one before it. The rows differ only in
    // the custom radio button, the edit and the apply button, so a recording that simply enabled
    // everything at its end would fail the second and third rows.
    const struct
    {
        const char* name;
        const char* baseOn; // stored frame-rate source
        bool fpga;
        States streaming;
        States idleAgain;
    } cameras[] = {
        {"custom rate", "2", false, {1, 0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1}},
        {"device rate", "1", false, {1, 0, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 1, 1, 0, 0, 1}},
        {"fpga family", "2", true, {1, 0, 1, 1, 0, 0, 0, 1}, {1, 0, 1, 1, 0, 0, 0, 1}},
    };
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.name);
        // Stored before the panel is built, since the choice is read during construction.
        UserDataRecord().setUvcDeviceFrameRateBaseOn(QLatin1String(c.baseOn));
        auto panel = makePanel();
        // Without a camera there is no range to choose either.
        EXPECT_EQ(read(*panel), (States{0, 0, 0, 0, 0, 0, 0, 0})) << "no stream";
        EXPECT_EQ(panel->durationLabel()->text(), QStringLiteral("Recording time: 00:00:00"));
        EXPECT_EQ(panel->resolutionLabel()->text(), QStringLiteral("VideoReciseName[- -]"));
        EXPECT_TRUE(panel->stateEnd()->isVisibleTo(panel.get()));
        EXPECT_FALSE(panel->stateBegin()->isVisibleTo(panel.get()));

        // The owner releases the range box with a call of its own, here before the stream is
        // known, and the box has to be enabled once both calls are done.
        panel->setTempRangeChangedBoxEnable(true);
        panel->setDeviceStreamInfo(256, 192, 25);
        if (c.fpga)
            panel->setFpgaDeviceEnable();
        else
            panel->setAppDeviceEnable();
        // The application family enables the custom controls; the stored choice keeps the
        // device rate's edit disabled as the stream gives it.
        if (!c.fpga)
            QMetaObject::invokeMethod(panel.get(), "onFrameRateChanged", Q_ARG(int, QByteArray(c.baseOn).toInt()));
        EXPECT_EQ(read(*panel), c.streaming) << "streaming";
        EXPECT_EQ(panel->resolutionLabel()->text(), QStringLiteral("VideoReciseName[256 \u00d7 192]"));
        EXPECT_EQ(panel->deviceRadioButton()->text(), QStringLiteral("TheFrameRateOfName[25 fps]"));

        // Accepts the frame-rate dialog with the rate it proposes. It stays in force to the end of
        // the loop body.
        ScopedModalAnswerer answerer(BrixControl::Testing::accept());
        panel->beginButton()->click();
        // A state between idle and recording: the start has been requested, but snapshot and range
        // box stay usable until the owner reports the recording with changeToRecordState().
        EXPECT_EQ(read(*panel), (States{0, 1, 1, 0, 0, 0, 0, 1})) << "recording requested";
        EXPECT_TRUE(panel->stateBegin()->isVisibleTo(panel.get()));
        EXPECT_TRUE(panel->stateIcon()->isVisibleTo(panel.get()));
        EXPECT_FALSE(panel->stateEnd()->isVisibleTo(panel.get()));
        EXPECT_TRUE(panel->isRecordTimerRunning());

        panel->changeToRecordState();
        EXPECT_EQ(read(*panel), (States{0, 1, 0, 0, 0, 0, 0, 0})) << "recording";

        panel->endButton()->click();
        // The owner's answer to the end button; the test gives it itself because no owner is
        // connected.
        panel->quitRecordState();
        EXPECT_EQ(read(*panel), c.idleAgain) << "idle";
        EXPECT_FALSE(panel->isRecordTimerRunning());
        EXPECT_TRUE(panel->stateEnd()->isVisibleTo(panel.get()));

        panel->setNoStreamState();
        EXPECT_EQ(read(*panel), (States{0, 0, 0, 0, 0, 0, 0, 0})) << "no stream again";
    }
}

TEST_F(LiveRecordPanel, FailedStartReturnsToIdle)
{
    auto panel = makePanel();
    panel->setDeviceStreamInfo(256, 192, 25);
    // Together with the timer this puts the panel into the recording look without a click or a
    // dialog, as it stands when the recorder then reports an error.
    panel->showRecordingUi();
    panel->setRecordTimerRunning(true);
    // The owner reports the error first and then leaves the recording state. After both calls the
    // timer has stopped and the controls are those of an idle stream, the custom rate included.
    panel->setRecordErrorStat();
    panel->quitRecordState();
    EXPECT_FALSE(panel->isRecordTimerRunning());
    EXPECT_TRUE(panel->beginButton()->isEnabled());
    EXPECT_FALSE(panel->endButton()->isEnabled());
    EXPECT_TRUE(panel->customRadioButton()->isEnabled());
}

TEST_F(LiveRecordPanel, BusyTipShowsWithoutBlocking)
{
    auto panel = makePanel();
    // isVisible() is true only if all parents are shown too, so without this the tip could never
    // count as visible.
    panel->show();
    ASSERT_NE(panel->busyTip(), nullptr);
    EXPECT_FALSE(panel->busyTip()->isVisible());
    panel->setFreezeDiagShowEnable(true);
    ASSERT_NE(panel->busyTip(), nullptr);
    EXPECT_TRUE(panel->busyTip()->isVisible());
    // The tip did not go through the modal call log, and the call that showed it has already
    // returned while the tip is still up.
    EXPECT_TRUE(BrixControl::Testing::modalCalls().empty());
    panel->setFreezeDiagShowEnable(false);
    // Hiding gives the tip up altogether, and the next showing provides one again, so a pointer
    // from busyTip() must not be kept across these calls.
    EXPECT_EQ(panel->busyTip(), nullptr);
    panel->setFreezeDiagShowEnable(true);
    ASSERT_NE(panel->busyTip(), nullptr);
    EXPECT_TRUE(panel->busyTip()->isVisible());
}

TEST_F(LiveRecordPanel, FrameRateTexts)
{
    auto panel = makePanel();
    EXPECT_EQ(panel->timeFrameRateLabel()->text(), QStringLiteral("- -"));
    EXPECT_EQ(panel->renderingFrameRateLabel()->text(), QStringLiteral("- -"));
    // Rates are rounded to one decimal, which is kept even when it is zero: 24.84 becomes 24.8 and
    // 9.96 becomes 10.0.
    panel->onRenderingFrameRateChanged(24.84);
    panel->setTimeFrameRate(9.96);
    EXPECT_EQ(panel->renderingFrameRateLabel()->text(), QStringLiteral("24.8fps"));
    EXPECT_EQ(panel->timeFrameRateLabel()->text(), QStringLiteral("10.0fps"));
    panel->initFrameRateShowLabel();
    EXPECT_EQ(panel->renderingFrameRateLabel()->text(), QStringLiteral("- -"));

    ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    // The camera refused the user's own rate: the notice names it.
    panel->customLineEdit()->setText(QStringLiteral("29"));
    panel->setFrameRateFailed();
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    const ModalCall call = BrixControl::Testing::modalCalls()[0];
    EXPECT_EQ(call.className, QStringLiteral("BrixControl::CModalTipDialog"));
    // The arguments are the lowest and highest rate that may be asked for, 1 and 30, and then the
    // refused rate, taken from the edit's text at the time of the call.
    EXPECT_EQ(call.text, QStringLiteral("Frame rate change faMsg[1|30|29]"));
    EXPECT_EQ(call.size, 0);
    EXPECT_EQ(call.model, 2);
    EXPECT_EQ(call.buttons.size(), 1);
}

// The stored source chooses the button at start (the camera's own rate until the user chose
// a custom one); pressing a button stores the choice; the apply button sends the custom rate,
// and a rate that cannot be asked for is refused before it reaches the camera.
TEST_F(LiveRecordPanel, FrameRateSourceAndCustomRate)
{
    auto panel = makePanel();
    EXPECT_TRUE(panel->deviceRadioButton()->isChecked()) << "no stored source";
    // No custom rate was ever stored: the camera's own is proposed once a stream runs.
    EXPECT_EQ(panel->customLineEdit()->text(), QString());
    panel->setDeviceStreamInfo(256, 192, 25);
    EXPECT_EQ(panel->customLineEdit()->text(), QStringLiteral("25"));
    // The clicks go to a point inside the buttons that depends on their height, so the layout must
    // have placed them first.
    panel->show();
    // This button is already checked, so the press changes no check state, yet the choice must be
    // stored and the custom edit disabled.
    pressRadio(panel->deviceRadioButton());
    EXPECT_TRUE(panel->deviceRadioButton()->isChecked());
    EXPECT_FALSE(panel->customLineEdit()->isEnabled());
    EXPECT_EQ(UserDataRecord().uvcDeviceFrameRateBaseOn(), 1);
    pressRadio(panel->customRadioButton());
    EXPECT_TRUE(panel->customLineEdit()->isEnabled());
    EXPECT_TRUE(panel->downButton()->isEnabled());
    EXPECT_EQ(UserDataRecord().uvcDeviceFrameRateBaseOn(), 2);

    QList<int> rates;
    QObject::connect(panel.get(), &UvcRecordVideoWidget::signalChangeDevIceRate, [&](int rate) { rates << rate; });
    panel->customLineEdit()->setText(QStringLiteral("17"));
    panel->downButton()->click();
    {
        ScopedModalAnswerer answerer(BrixControl::Testing::reject());
        // No number, nothing at all, one below the lowest rate and one above the highest. The
        // limit is the fixed 30, not the 25 of the running stream. setText() also gets in what a
        // validator would stop at the keyboard.
        for (const char* refused : {"x", "", "0", "31"}) {
            panel->customLineEdit()->setText(QLatin1String(refused));
            panel->downButton()->click();
        }
        // Four notices for four refused entries also show that the accepted 17 raised none.
        ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 4u);
        for (const ModalCall& call : BrixControl::Testing::modalCalls())
            EXPECT_EQ(call.text, QStringLiteral("EnterFrameRateMsg[1|30]"));
    }
    EXPECT_EQ(rates, (QList<int>{17}));
    // The 17 was only signalled, so the setting still reads as 0, the value for a missing key.
    // Storing the rate is left to the receiver of the signal.
    EXPECT_EQ(UserDataRecord().uvcDeviceFrameRateClientSetting(), 0) << "the panel does not store the rate";

    UserDataRecord().setUvcDeviceFrameRateBaseOn(QStringLiteral("1"));
    UserDataRecord().setUvcDeviceFrameRateClientSetting(QStringLiteral("12"));
    // A second panel stands for the next program start. It shows the stored 12 before any stream
    // runs, where the first panel had an empty edit.
    auto again = makePanel();
    EXPECT_TRUE(again->deviceRadioButton()->isChecked());
    EXPECT_EQ(again->customLineEdit()->text(), QStringLiteral("12"));
}

TEST_F(LiveRecordPanel, CursorOverRadioButtons)
{
    auto panel = makePanel();
    // The events are made by hand and delivered with sendEvent(), so the test does not depend on
    // where the real pointer is. sendEvent() takes no ownership, which allows events on the stack
    // and sending the same one twice.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel->customRadioButton(), &enter);
    // The cursor is read from the panel, not from the button, because that is where the hint is
    // set.
    EXPECT_EQ(panel->cursor().shape(), Qt::ForbiddenCursor) << "disabled without a stream";
    QCoreApplication::sendEvent(panel->customRadioButton(), &leave);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
    panel->setDeviceStreamInfo(256, 192, 25);
    QCoreApplication::sendEvent(panel->deviceRadioButton(), &enter);
    // The same enter event now leaves the arrow in place, since the stream has enabled the button
    // under it.
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
