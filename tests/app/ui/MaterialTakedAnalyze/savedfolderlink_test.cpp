// The folder link of a written file: the four escaped characters and the way back to the
// folder.
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Tarvik;

TEST(SavedFolderLinkTest, EscapesAndReadsBack)
{
    struct Row
    {
        const char* path;
        const char* url;
        const char* folder;
    };
    const Row rows[] = {
        {"/tmp/a b#c;%d/x.jpeg", "file:///tmp/a%20b%23c%3B%25d/", "/tmp/a b#c;%d/"},
        {"/tmp/plain/n_IR.jpeg", "file:///tmp/plain/", "/tmp/plain/"},
        {"/x.jpeg", "file:///", "/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const QString url = savedFolderUrl(QString::fromUtf8(row.path));
        EXPECT_EQ(url, QString::fromUtf8(row.url));
        EXPECT_EQ(QUrl(url).toLocalFile(), QString::fromUtf8(row.folder));
    }
    const QString link = savedFolderLink(QStringLiteral("/tmp/a b/x.jpeg"));
    EXPECT_EQ(link, QStringLiteral("<a style='color: #2D7AFF;' href=\"file:///tmp/a%20b/\">OpenFolder</a>"));
}
