// The links to a written file or its folder, as the picture page and the video page show them:
// read as HTML the way a label reads them, every awkward folder name comes back whole, the
// link text stays text, and a click on the picture page's link shows that folder.
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "platform/os/osservices.h"
#include "tests/app/ui/MaterialTakedAnalyze/linkanchors.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Tarvik;
using linkanchors::anchorsOf;

TEST(SavedFolderLinkTest, EveryFolderNameComesBackWhole)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString text = QStringLiteral("Open <the> \"folder\" & go");
    Os::TestControl::recordReveals(true);
    for (const QString& name : linkanchors::awkwardFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = QDir(root.path()).absoluteFilePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/x 1.jpeg");
        struct Shown
        {
            const char* place;
            QString html;
            QString target; // the local path the address must give back
            QString text;
        };
        const Shown shown[] = {
            {"picture page folder link", savedFolderLink(file), folder + QLatin1Char('/'), QStringLiteral("Open folder")},
            {"picture page file link", savedLink(savedFileUrl(file), text), file, text},
            {"work area notification", savedLink(savedFileUrl(folder), text), folder, text},
            {"video page folder link", VideoAnalyzWidgetMag::folderLink(folder, text), folder, text},
        };
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.place);
            const auto anchors = anchorsOf(s.html);
            ASSERT_EQ(anchors.size(), 1u) << s.html.toStdString();
            EXPECT_EQ(anchors.front().text, s.text);
            const QUrl url(anchors.front().href);
            EXPECT_TRUE(url.isLocalFile()) << anchors.front().href.toStdString();
            EXPECT_EQ(url.toLocalFile(), s.target) << anchors.front().href.toStdString();
        }
        // The click on the picture page's note shows the folder itself.
        Os::TestControl::clearRevealLog();
        revealSavedLink(anchorsOf(savedFolderLink(file)).front().href);
        const auto reveals = Os::TestControl::revealLog();
        ASSERT_EQ(reveals.size(), 1u);
        EXPECT_EQ(reveals.front().method, QStringLiteral("ShowFolders"));
        EXPECT_EQ(QUrl(reveals.front().url).toLocalFile(), folder);
    }
    Os::TestControl::recordReveals(false);
    Os::TestControl::clearRevealLog();
}
