// The page base: its Save button, the progress overlay and the result message; the overlay
// widget itself.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>

#include <functional>

using namespace Tarvik;
namespace T = BrixControl::Testing;

using SettingWidgetTest = SettingsTest;

namespace {
// The item's page inside a shown window of the settings dialog's size.
CountingPage* pageInWindow(CountingItem& item, QWidget& window)
{
    window.resize(651, 520);
    auto* page = static_cast<CountingPage*>(item.widget());
    page->setParent(&window);
    window.show();
    return page;
}
} // namespace

TEST_F(SettingWidgetTest, PageBaseForm)
{
    CountingItem item;
    auto* page = qobject_cast<CountingPage*>(item.widget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_EQ(page->size(), QSize(512, 420));
    EXPECT_EQ(page->settingArea(), page->findChild<QFrame*>(QStringLiteral("pSettingAreaFrame")));
    auto* save = page->findChild<BrixControl::CPrimaryButton*>(QStringLiteral("pSaveBtn"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->minimumSize(), QSize(96, 32));
    EXPECT_EQ(save->maximumSize(), QSize(16777215, 32));
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_EQ(save->toolTip(), QStringLiteral("Save"));
    page->show();
    auto* bar = page->findChild<QFrame*>(QStringLiteral("pControlFrame"));
    ASSERT_NE(bar, nullptr);
    page->setSaveBarVisible(false);
    EXPECT_FALSE(bar->isVisible());
    page->setSaveBarVisible(true);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(SettingWidgetTest, SaveButtonFollowsTheItem)
{
    struct Row
    {
        const char* name;
        std::function<void(CountingItem&, CountingPage&)> act;
        bool enabled;
        int saves;
        int validations;
    };
    const auto clickSave = [](CountingItem&, CountingPage& page) { page.saveButton()->click(); };
    const Row rows[] = {
        {"built", [](CountingItem&, CountingPage&) {}, false, 0, 0},
        {"pending change", [](CountingItem& i, CountingPage&) { i.setValue(5); }, true, 0, 0},
        {"same value again", [](CountingItem& i, CountingPage&) { i.setValue(0); }, false, 0, 0},
        {"abandon", [](CountingItem& i, CountingPage&) { i.setValue(5); i.abandon(); }, false, 0, 0},
        {"saved", [&](CountingItem& i, CountingPage& p) { i.setValue(5); clickSave(i, p); }, false, 1, 1},
        {"change and back", [](CountingItem& i, CountingPage&) { i.setValue(5); i.setValue(0); }, true, 0, 0},
        {"invalid", [&](CountingItem& i, CountingPage& p) { p.valid = false; i.setValue(5); clickSave(i, p); }, true, 0, 1},
    };
    for (const Row& row : rows) {
        QSettings().clear();
        CountingItem item;
        auto* page = static_cast<CountingPage*>(item.widget());
        page->show();
        QApplication::setActiveWindow(page);
        row.act(item, *page);
        EXPECT_EQ(page->saveButton()->isEnabled(), row.enabled) << row.name;
        EXPECT_EQ(item.saves, row.saves) << row.name;
        EXPECT_EQ(page->validations, row.validations) << row.name;
        if (row.saves)
            EXPECT_EQ(QApplication::focusWidget(), page) << row.name;
    }
}

TEST_F(SettingWidgetTest, SaveWithNothingModifiedLogsAndStillSaves)
{
    CountingItem item;
    auto* page = static_cast<CountingPage*>(item.widget());
    DebugLines lines;
    page->saveButton()->setEnabled(true);
    page->saveButton()->click();
    EXPECT_EQ(item.saves, 1);
    EXPECT_EQ(page->validations, 1);
    EXPECT_TRUE(DebugLines::lines().contains(QStringLiteral("There are no setting been changed.")));
    EXPECT_FALSE(page->saveButton()->isEnabled());
}

TEST_F(SettingWidgetTest, ProgressOverlayCounts)
{
    struct Row
    {
        const char* name;
        int total;
        int done;
        QString message;
        QString text;    // as the bar shows it
        int total_after; // counters afterwards
        int done_after;
    };
    const Row rows[] = {
        {"quarter", 4, 1, QStringLiteral("M"), QStringLiteral("M 25%"), 4, 1},
        {"no message", 3, 2, QString(), QStringLiteral("66%"), 3, 2},
        {"done", 4, 4, QStringLiteral("M"), QStringLiteral("M 100%"), 0, 0},
        {"no total", 0, 3, QStringLiteral("M"), QStringLiteral("0%"), 0, 0},
    };
    for (const Row& row : rows) {
        QWidget parent;
        parent.resize(600, 400);
        auto* overlay = new ProgressWidget(&parent);
        EXPECT_TRUE(overlay->isHidden());
        overlay->setMessageText(row.message);
        overlay->setTotal(row.total);
        overlay->setDone(row.done);
        overlay->updateProgress();
        EXPECT_EQ(overlay->progressText(), row.text) << row.name;
        EXPECT_EQ(overlay->total(), row.total_after) << row.name;
        EXPECT_EQ(overlay->done(), row.done_after) << row.name;
    }

    QWidget parent;
    parent.resize(600, 400);
    parent.show();
    auto* overlay = new ProgressWidget(&parent);
    overlay->showOverParent();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 600, 400));
    parent.resize(700, 500);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 700, 500));
    overlay->setTotal(2);
    overlay->setDone(1);
    overlay->updateProgress();
    overlay->finish();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->total(), 0);
    EXPECT_EQ(overlay->progressText(), QStringLiteral("0%"));
}

// One overlay per page: a second start reuses it, so one finish leaves nothing blocking.
TEST_F(SettingWidgetTest, OneProgressOverlayPerPage)
{
    CountingItem item;
    QWidget window;
    CountingPage* page = pageInWindow(item, window);
    page->showUpdateProgress(5);
    page->setUpdateProgress(2);
    ProgressWidget* first = page->updateProgressOverlay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &window);
    EXPECT_EQ(first->progressText(), QStringLiteral("Updating the settings… 40%"));
    page->showUpdateProgress(3);
    EXPECT_EQ(page->updateProgressOverlay(), first);
    EXPECT_EQ(first->total(), 3);
    EXPECT_EQ(first->done(), 0);
    EXPECT_EQ(window.findChildren<ProgressWidget*>().size(), 1);
    page->finishUpdateProgress();
    EXPECT_EQ(page->updateProgressOverlay(), nullptr);
    for (ProgressWidget* overlay : window.findChildren<ProgressWidget*>())
        EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(window.findChildren<ProgressWidget*>().isEmpty());
    // Without an overlay the progress calls change nothing.
    page->setUpdateProgress(1);
    page->finishUpdateProgress();
    EXPECT_TRUE(window.findChildren<ProgressWidget*>().isEmpty());
}

TEST_F(SettingWidgetTest, ResultMessageDimsTheWindowWhileItRuns)
{
    CountingItem item;
    QWidget window;
    CountingPage* page = pageInWindow(item, window);
    for (const bool success : {true, false}) {
        T::clearModalCalls();
        bool dimmed = false;
        QWidget* parent = nullptr;
        T::ScopedModalAnswerer answerer([&](QDialog* dialog, const T::ModalCall&) {
            parent = dialog ? dialog->parentWidget() : nullptr;
            for (QFrame* frame : window.findChildren<QFrame*>(QStringLiteral("pSettingResultDimmer"))) {
                dimmed = frame->isVisible() && frame->size() == window.size() &&
                         frame->styleSheet() == QStringLiteral("background-color:rgba(0,0,0,180)");
            }
            return 1;
        });
        showSettingResult(page, success, QStringLiteral("t"));
        const auto calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, success ? T::ModalKind::Success : T::ModalKind::Error);
        EXPECT_EQ(calls[0].text, QStringLiteral("t"));
        EXPECT_EQ(calls[0].size, 0);
        EXPECT_TRUE(dimmed);
        EXPECT_EQ(parent, page);
        EXPECT_TRUE(window.findChildren<QFrame*>(QStringLiteral("pSettingResultDimmer")).isEmpty());
    }
}
