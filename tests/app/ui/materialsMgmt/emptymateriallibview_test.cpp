// The empty library page: presses and the drop of JPEG pictures.
#include "app/ui/materialsMgmt/emptymateriallibview.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using Tarvik::EmptyMaterialLibView;

namespace {

// Sends an enter and, when accepted, a drop; answers whether the enter was accepted.
bool dragAndDrop(EmptyMaterialLibView& view, QMimeData& data)
{
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted event can only be the doing of the view.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&view, &enter);
    // Qt sends no drop to a widget that refused the enter, and the helper keeps to that.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &drop);
    return true;
}

} // namespace

// Children are looked up by object name, so renaming a widget or a layout in the view fails here.
TEST(EmptyMaterialLibViewTest, FormAndTexts)
{
    EmptyMaterialLibView view;
    EXPECT_EQ(view.objectName(), QStringLiteral("EmptyMaterialLibView"));
    EXPECT_EQ(view.size(), QSize(565, 394));
    EXPECT_TRUE(view.acceptDrops());
    auto* picture = view.findChild<QLabel*>(QStringLiteral("DefaultPicLabel"));
    ASSERT_NE(picture, nullptr);
    // The ReturnByValue overload gives a QPixmap that can be tested directly, where the older one
    // gives a pointer that may be null.
    EXPECT_FALSE(picture->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("TipsToleadLabel"))->text(), QStringLiteral("Click here or drop JPEG pictures here to import them"));
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("pHintLabel"))->wordWrap());
    for (const char* name : {"verticalLayout_3", "verticalLayout_2", "verticalLayout", "horizontalLayout",
                             "horizontalLayout_2", "horizontalLayout_3"})
        EXPECT_NE(view.findChild<QLayout*>(QLatin1String(name)), nullptr) << name;
}

TEST(EmptyMaterialLibViewTest, DropsOnlyLocalJpegPictures)
{
    struct Row {
        const char* name;
        QList<QUrl> urls;
        bool accepted;
    };
    // The test creates none of these files, so the verdict has to come from the URL alone. The
    // second name has the longer suffix in capitals, which must count as JPEG too.
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/pics/a.jpg"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/pics/b.JPEG"));
    // One unfit entry refuses the whole drag, even beside a good picture. "/tmp/jpg" ends in the
    // right letters but has no suffix, and a remote URL is refused although its name ends in .jpg.
    const Row table[] = {
        {"two pictures", {a, b}, true},
        {"with a video", {a, QUrl::fromLocalFile(QStringLiteral("/tmp/x.rv"))}, false},
        {"with a png", {a, QUrl::fromLocalFile(QStringLiteral("/tmp/c.png"))}, false},
        {"no dot", {QUrl::fromLocalFile(QStringLiteral("/tmp/jpg"))}, false},
        {"remote picture", {QUrl(QStringLiteral("http://h/a.jpg"))}, false},
        {"remote beside a local one", {a, QUrl(QStringLiteral("http://h/a.jpg"))}, false},
        {"no urls", {}, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // A fresh view for each row keeps the signal count of one case out of the next.
        EmptyMaterialLibView view;
        QSignalSpy dropped(&view, &EmptyMaterialLibView::signalDragMaterialsEnded);
        QMimeData data;
        // Plain text that looks like a picture's path is still not a URL, so it must be refused.
        if (row.urls.isEmpty())
            data.setText(QStringLiteral("/tmp/pics/a.jpg"));
        else
            data.setUrls(row.urls);
        EXPECT_EQ(dragAndDrop(view, data), row.accepted);
        if (row.accepted) {
            ASSERT_EQ(dropped.count(), 1);
            // One signal carries all the paths, in the order of the URLs and with their spelling
            // unchanged.
            EXPECT_EQ(dropped.at(0).at(0).toStringList(),
                      QStringList({QStringLiteral("/tmp/pics/a.jpg"), QStringLiteral("/tmp/pics/b.JPEG")}));
        } else {
            // No drop was sent after the refusal, so this shows that the enter by itself announces
            // nothing.
            EXPECT_EQ(dropped.count(), 0);
        }
    }
}

TEST(EmptyMaterialLibViewTest, OnlyALeftPressAsksForAnImport)
{
    EmptyMaterialLibView view;
    QSignalSpy lead(&view, &EmptyMaterialLibView::signalLeadBtnClicked);
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(lead.count(), 0);
    // No release is sent: the signal has to come from the press itself.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(lead.count(), 1);
}
