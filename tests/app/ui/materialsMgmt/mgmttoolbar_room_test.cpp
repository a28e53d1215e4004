// The library window's material tool bar keeps every button's text whole however narrow the
// window gets, under the widget library's style sheet: the window cannot be made narrower
// than the buttons' texts and icons.
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The room the style leaves a button's text beside its icon (and the drop-down mark of a
// button with a menu).
int textRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    if (button->menu())
        room -= button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    return room;
}

} // namespace

TEST(MgmtToolBarRoom, TextButtonsKeepTheirTextsAtAnyWindowWidth)
{
    for (const int width : {854, 520, 300, 120}) {
        SCOPED_TRACE(width);
        QWidget window;
        window.setStyleSheet(BrixControl::libraryStyleSheet());
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* toolBar = new Tarvik::MgmtToolBar(&window);
        layout->addWidget(toolBar);
        toolBar->initUi();
        BrixControl::CMenu more;
        more.addAction(QStringLiteral("Rename"));
        toolBar->setMoreMenu(&more);
        window.resize(width, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        int checked = 0;
        for (const char* name : {"LeadButton", "ColorTagBtn", "MoreButton", "DeleteButton"}) {
            auto* button = toolBar->findChild<QPushButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            ++checked;
            EXPECT_GE(textRoom(button) + 1, button->fontMetrics().horizontalAdvance(button->text()))
                << name << " \"" << button->text().toStdString() << "\" is cut in a window " << window.width()
                << " wide (the button is " << button->width() << " wide)";
        }
        EXPECT_GE(checked, 3);
    }
}
