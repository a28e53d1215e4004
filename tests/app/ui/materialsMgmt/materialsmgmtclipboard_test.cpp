// The library window's file clipboard and local copying: Cut and Copy of the local selection,
// Paste into a local folder (free names, the questions about taken names, moving only what was
// created and verified) and into the library (copy and cut imports), over temporary folders
// and the application clipboard.
#include "tests/app/ui/materialsMgmt/materialsmgmt_files_fixture.h"

#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"

#include <QLabel>
#include <QTest>
#include <QTextLayout>

using namespace MgmtWindowFixture;

namespace {

// Files that appeared in a folder since the names before.
QStringList added(const QStringList& before, const QStringList& after)
{
    QStringList out;
    for (const QString& name : after)
        if (!before.contains(name))
            out << name;
    return out;
}

} // namespace

// Pasting a copy into the folder the files came from: "-copy" before the last dot, then
// " (N)"; a name taken on disk but not known to the file view is passed over as well.
TEST_F(FilesTest, CopyIntoItsOwnFolderTakesFreeCopyNames)
{
    const QString folder = localPath(QStringLiteral("same"));
    ASSERT_TRUE(writeJpeg(folder + QStringLiteral("/a.jpg")));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/b.x.hrv")));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/c")));
    ASSERT_TRUE(
        writeFile(folder + QStringLiteral("/c-copy"))); // not a picture: the view does not list it
    MaterialsMgmt* w = localWindow(folder, 2); // the picture and the video
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char* source;
        const char* created;
    };
    const Case cases[] {
        { "a.jpg", "a-copy.jpg" },
        { "a.jpg", "a-copy (2).jpg" },
        { "a.jpg", "a-copy (3).jpg" },
        { "b.x.hrv", "b.x-copy.hrv" },
        { "c", "c-copy (2)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        const QString source = folder + QLatin1Char('/') + QLatin1String(c.source);
        w->setClipboardFiles(true, { source.toStdString() });
        const QStringList before = namesIn(folder);
        w->pasteClipboardFiles();
        EXPECT_EQ(added(before, namesIn(folder)), QStringList { QLatin1String(c.created) });
        EXPECT_EQ(QFileInfo(folder + QLatin1Char('/') + QLatin1String(c.created)).size(),
            QFileInfo(source).size());
        EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("0:copied 1 to ") + folder });
        // A copy stays on the clipboard; the view watches the folder again.
        EXPECT_EQ(clipboardPaths(), QStringList { source });
        EXPECT_EQ(w->fileSystemModel()->rootPath(), folder);
    }
}

// Names taken in the destination: one question per file, with the check box for the files
// after it; ticking it copies all that remain in byte order, declining stops.
TEST_F(FilesTest, TakenNamesAreAskedAbout)
{
    const QString src = localPath(QStringLiteral("from")), dst = localPath(QStringLiteral("to"));
    for (const char* name : { "x.jpg", "p.jpg", "q.jpg", "r.jpg" }) {
        ASSERT_TRUE(writeJpeg(src + QLatin1Char('/') + QLatin1String(name), 1));
        ASSERT_TRUE(writeJpeg(dst + QLatin1Char('/') + QLatin1String(name), 2));
    }
    MaterialsMgmt* w = localWindow(dst, 4);
    ASSERT_NE(w, nullptr);
    const auto from
        = [&](const char* name) { return src + QLatin1Char('/') + QLatin1String(name); };
    const auto to = [&](const char* name) { return dst + QLatin1Char('/') + QLatin1String(name); };
    // The paths and the name are shown unbroken: no-break blanks, and a word joiner after each
    // slash.
    const auto unbroken = [](QString text) {
        return text.replace(QLatin1Char(' '), QChar(0x00A0)).replace(QLatin1Char('/'), QStringLiteral("/") + QChar(0x2060));
    };
    const auto asks = [&](const char* name, const char* as, int icon, const QString& box) {
        return Question { icon, box,
            QStringLiteral("%1 is in %2, as %3?")
                .arg(unbroken(from(name)), unbroken(dst), unbroken(QLatin1String(as))) };
    };
    const QStringList three { from("r.jpg"), from("p.jpg"), from("q.jpg") };
    struct Case
    {
        const char* name;
        QStringList sources;
        std::deque<Answer> answers;
        std::vector<Question> questions;
        QStringList created; // in the order made
    };
    const Case cases[] {
        { "one, confirmed", { from("x.jpg") }, { Answer::Accept },
            { asks("x.jpg", "x (2).jpg", 4, QStringLiteral("-")) }, { to("x (2).jpg") } },
        { "one, declined", { from("x.jpg") }, { Answer::Decline },
            { asks("x.jpg", "x (2).jpg", 4, QStringLiteral("-")) }, {} },
        { "three, each confirmed", three, { Answer::Accept, Answer::Accept, Answer::Accept },
            { asks("r.jpg", "r (2).jpg", 3, QStringLiteral("next 2")),
                asks("p.jpg", "p (2).jpg", 3, QStringLiteral("next 1")),
                asks("q.jpg", "q (2).jpg", 4, QStringLiteral("-")) },
            { to("r (2).jpg"), to("p (2).jpg"), to("q (2).jpg") } },
        { "three, the first ticked", three, { Answer::Tick },
            { asks("r.jpg", "r (2).jpg", 3, QStringLiteral("next 2")) },
            { to("p (2).jpg"), to("q (2).jpg"), to("r (2).jpg") } },
        { "three, the second ticked", three, { Answer::Accept, Answer::Tick },
            { asks("r.jpg", "r (2).jpg", 3, QStringLiteral("next 2")),
                asks("p.jpg", "p (2).jpg", 3, QStringLiteral("next 1")) },
            { to("r (2).jpg"), to("p (2).jpg"), to("q (2).jpg") } },
        { "three, the first declined", three, { Answer::Decline },
            { asks("r.jpg", "r (2).jpg", 3, QStringLiteral("next 2")) }, {} },
    };
    const QStringList original = namesIn(dst);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Question> asked;
        std::vector<std::string> created;
        {
            T::ScopedModalAnswerer answerer(scripted(c.answers, asked));
            created = w->copyLocalFiles(utf8(c.sources), true, w->fileSystemModel()->index(dst));
        }
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(created, utf8(c.created));
        QStringList made = added(original, namesIn(dst));
        QStringList expected;
        for (const QString& path : c.created)
            expected << QFileInfo(path).fileName();
        made.sort();
        expected.sort();
        EXPECT_EQ(made, expected);
        EXPECT_EQ(namesIn(src).size(), 4);
        for (const QString& name : made)
            QFile::remove(dst + QLatin1Char('/') + name);
    }
}

// A cut moves exactly the files it created, and only when it was meant as a cut.
// The question about a taken name, laid out as the dialog shows it: no line ends right after
// a slash (a path is wrapped whole or not at all), and a path too long for the message is
// shortened in its middle, with the whole question as the message's tool tip.
TEST(PasteQuestion, PathsAreNotBrokenAtTheirSlashes)
{
    struct Case
    {
        QString source;
        QString folder;
        bool shortened;
    };
    const QString deep = QStringLiteral("/home/survey/") + QStringLiteral("inspection campaign 2026/").repeated(6);
    const Case cases[] = {
        {QStringLiteral("/home/survey/Site A/IR_0003.jpg"), QStringLiteral("/home/survey/Reports"), false},
        {QStringLiteral("/a/IR_0003.jpg"), QStringLiteral("/home/survey/Reports/2026/north/Site B"), false},
        {deep + QStringLiteral("IR_0003.jpg"), deep + QStringLiteral("copies"), true},
    };
    // The question in its English wording.
    class English : public QTranslator
    {
    public:
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QByteArray(context) == "Tarvik::MaterialsMgmt" && QByteArray(source) == "TheFileAlreadyExistsNziQHfbp"
                       ? QStringLiteral("\"%1\" already exists in %2. Paste it as \"%3\"?")
                       : QString();
        }
        bool isEmpty() const override { return false; }
    } english;
    QCoreApplication::installTranslator(&english);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        CheckBoxDialogWithButton dialog;
        MaterialsMgmt::fillPasteConflict(dialog, c.source, c.folder, QStringLiteral("IR_0003 (2).jpg"), 2);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* message = dialog.findChild<QLabel*>(QStringLiteral("pixmapMsg"));
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(message->isVisible());
        const QString text = message->text();
        QTextLayout layout(text, message->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<int> ends;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(message->contentsRect().width());
            ends.push_back(line.textStart() + line.textLength());
        }
        layout.endLayout();
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            QString before = text.left(ends[i]);
            while (!before.isEmpty() && (before.endsWith(QChar(0x2060)) || before.endsWith(QLatin1Char(' '))))
                before.chop(1);
            EXPECT_FALSE(before.endsWith(QLatin1Char('/'))) << "line " << i + 1 << " ends in a slash: " << before.toStdString();
        }
        EXPECT_EQ(text.contains(QChar(0x2026)), c.shortened);
        if (c.shortened) {
            EXPECT_TRUE(message->toolTip().contains(c.source)) << message->toolTip().toStdString();
            EXPECT_TRUE(message->toolTip().contains(c.folder));
        } else {
            EXPECT_TRUE(message->toolTip().isEmpty());
        }
    }
    QCoreApplication::removeTranslator(&english);
}

TEST_F(FilesTest, CutMovesOnlyWhatWasCreated)
{
    struct Case
    {
        const char* name;
        QStringList sources; // in the source folder; "sub/" a folder
        QStringList taken; // already in the destination
        QStringList pasted; // the clipboard's list
        bool intentEntries; // false: URLs only
        bool ownFolder;
        std::deque<Answer> answers;
        QStringList destination; // after
        QStringList sourceAfter; // after
        QString message;
        bool clipboardKept;
    };
    const Case cases[] {
        { "into another folder", { "a.jpg", "b.jpg" }, {}, { "a.jpg", "b.jpg" }, true, false, {},
            { "a.jpg", "b.jpg" }, {}, QStringLiteral("0:moved 2 to %1"), false },
        { "a declined name keeps its source", { "a.jpg", "b.jpg" }, { "b.jpg" },
            { "a.jpg", "b.jpg" }, true, false, { Answer::Decline }, { "a.jpg", "b.jpg" },
            { "b.jpg" }, QStringLiteral("0:moved 1 to %1"), false },
        { "a confirmed name moves", { "a.jpg", "b.jpg" }, { "b.jpg" }, { "a.jpg", "b.jpg" }, true,
            false, { Answer::Accept }, { "a.jpg", "b (2).jpg", "b.jpg" }, {},
            QStringLiteral("0:moved 2 to %1"), false },
        { "the copy fails at the second file", { "a.jpg", "sub/", "c.jpg" }, {},
            { "a.jpg", "sub", "c.jpg" }, true, false, {}, { "a.jpg" }, { "a.jpg", "c.jpg" },
            QStringLiteral("2:The files could not be pasted."), false },
        { "into its own folder", { "a.jpg" }, {}, { "a.jpg" }, true, true, {}, {}, { "a.jpg" },
            QStringLiteral("1:The destination is the folder the files were cut from."), true },
        { "URLs without an intent are a copy", { "a.jpg", "b.jpg" }, {}, { "a.jpg", "b.jpg" },
            false, false, {}, { "a.jpg", "b.jpg" }, { "a.jpg", "b.jpg" },
            QStringLiteral("0:copied 2 to %1"), true },
    };
    // The folders are there before the window lists their parent.
    const auto folders = [&](int round, const Case& c) {
        const QString src = localPath(QStringLiteral("cut%1/src").arg(round));
        return std::make_pair(
            src, c.ownFolder ? src : localPath(QStringLiteral("cut%1/dst").arg(round)));
    };
    int round = 0;
    for (const Case& c : cases) {
        const auto [src, dst] = folders(round++, c);
        ASSERT_TRUE(QDir().mkpath(dst));
        for (const QString& name : c.sources) {
            if (name.endsWith(QLatin1Char('/')))
                ASSERT_TRUE(QDir().mkpath(src + QLatin1Char('/') + name));
            else
                ASSERT_TRUE(writeJpeg(src + QLatin1Char('/') + name, 3));
        }
        for (const QString& name : c.taken)
            ASSERT_TRUE(writeFile(dst + QLatin1Char('/') + name, "taken"));
    }
    MaterialsMgmt* w = localWindow(localPath(QStringLiteral("empty")), 0);
    ASSERT_NE(w, nullptr);
    round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [src, dst] = folders(round++, c);
        QStringList pasted;
        for (const QString& name : c.pasted)
            pasted << src + QLatin1Char('/') + name;
        if (c.intentEntries) {
            w->setClipboardFiles(false, utf8(pasted));
        } else {
            auto* data = new QMimeData;
            QList<QUrl> urls;
            for (const QString& path : pasted)
                urls << QUrl::fromLocalFile(path);
            data->setUrls(urls);
            QGuiApplication::clipboard()->setMimeData(data);
        }
        show(dst, c.ownFolder ? 1 : c.taken.size());
        std::vector<Question> asked;
        {
            T::ScopedModalAnswerer answerer(scripted(c.answers, asked));
            w->pasteClipboardFiles();
        }
        EXPECT_EQ(asked.size(), std::size_t(c.taken.size()));
        if (!c.ownFolder)
            EXPECT_EQ(namesIn(dst), c.destination);
        EXPECT_EQ(namesIn(src), c.sourceAfter);
        // The taken files are as they were.
        for (const QString& name : c.taken) {
            QFile file(dst + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("taken"));
        }
        EXPECT_EQ(takeMessages(),
            QStringList {
                c.message.contains(QLatin1String("%1")) ? c.message.arg(dst) : c.message });
        EXPECT_EQ(clipboardPaths(), c.clipboardKept ? pasted : QStringList());
        QGuiApplication::clipboard()->clear();
    }
}

// A source goes only when its copy is there with the source's size.
TEST_F(FilesTest, SourcesGoOnlyAfterTheirCopiesAreVerified)
{
    const QString src = localPath(QStringLiteral("verify/src")),
                  dst = localPath(QStringLiteral("verify/dst"));
    for (const char* name : { "same.jpg", "short.jpg", "missing.jpg", "folder.jpg" })
        ASSERT_TRUE(writeFile(src + QLatin1Char('/') + QLatin1String(name), "0123456789"));
    ASSERT_TRUE(writeFile(dst + QStringLiteral("/same.jpg"), "0123456789"));
    ASSERT_TRUE(writeFile(dst + QStringLiteral("/short.jpg"), "01234"));
    ASSERT_TRUE(QDir().mkpath(dst + QStringLiteral("/folder.jpg")));
    MaterialsMgmt* w = localWindow(src, 4);
    ASSERT_NE(w, nullptr);
    const QStringList names { "same.jpg", "short.jpg", "missing.jpg", "folder.jpg" };
    QStringList sources, copies;
    for (const QString& name : names) {
        sources << src + QLatin1Char('/') + name;
        copies << dst + QLatin1Char('/') + name;
    }
    std::vector<std::string> removed;
    w->removeOriginalFiles(removed, utf8(sources), utf8(copies));
    EXPECT_EQ(removed, utf8({ sources[0] }));
    EXPECT_EQ(namesIn(src), (QStringList { "folder.jpg", "missing.jpg", "short.jpg" }));
}

// Cut and Copy put the local selection on the clipboard; what they refuse leaves it as it was.
TEST_F(FilesTest, CutAndCopyCommands)
{
    // Folders are made before the window lists their parent.
    const auto gone
        = [&](int i) { return m_root.path() + QStringLiteral("/elsewhere/gone%1").arg(i); };
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(writeJpeg(gone(i) + QStringLiteral("/g.jpg")));
    MaterialsMgmt* w = localWindow(localPath(), 3);
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char* name;
        QStringList selected;
        bool cut;
        bool whole;
        bool removeShown; // the shown folder disappears first
        QStringList paths; // the clipboard's afterwards (sorted); empty: unchanged
        QString message;
    };
    const Case cases[] {
        { "Cut with only folders", { "full", "empty" }, true, false, false, {}, {} },
        { "Cut of a file and a folder", { "a.jpg", "full" }, true, false, false,
            { localPath("a.jpg") }, {} },
        { "Copy of a file", { "a.jpg" }, false, false, false, { localPath("a.jpg") }, {} },
        { "Copy all, nothing selected", {}, false, true, false,
            { localPath("a.jpg"), localPath("empty"), localPath("full") }, {} },
        { "Cut all on a folder", { "full" }, true, true, false, { localPath("full/d.jpg") }, {} },
        { "Cut all with no child path", { "empty" }, true, true, false, {},
            QStringLiteral("2:The selected folder holds no files.") },
        { "Cut in an unreadable folder", {}, true, false, true, {},
            QStringLiteral("2:You need permission to read this folder.") },
        { "Copy all in an unreadable folder", {}, false, true, true, {},
            QStringLiteral("2:You need permission to read this folder.") },
    };
    int removed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
        if (c.removeShown) {
            show(gone(removed), 1);
            // Gone before the window hears of it: the tree's folder is no longer readable.
            ASSERT_TRUE(QDir(gone(removed++)).removeRecursively());
        } else {
            show(localPath(), 3);
            selectLocal(c.selected);
        }
        if (c.cut)
            w->cutLocalSelection(c.whole);
        else
            w->copyLocalSelection(c.whole);
        QStringList paths = clipboardPaths();
        paths.sort();
        EXPECT_EQ(paths, c.paths);
        if (c.paths.isEmpty())
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
        else
            EXPECT_STREQ(clipboardIntentNow() == ClipboardIntent::Cut ? "cut" : "copy",
                c.cut ? "cut" : "copy");
        EXPECT_EQ(takeMessages(), c.message.isEmpty() ? QStringList() : QStringList { c.message });
        ASSERT_TRUE(drainPosts());
    }
    // An empty list leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    w->setClipboardFiles(false, {});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
}

// Paste on the library side imports: a copy keeps the clipboard, a cut moves the files it took
// and clears the clipboard when the import ends; the library's own files cannot be cut into it.
TEST_F(FilesTest, PasteIntoTheLibrary)
{
    useFolderSettings();
    ASSERT_TRUE(writePicture(libraryFile(QStringLiteral("d.jpg"))));
    storeMaterial(1, libraryFile(QStringLiteral("d.jpg")));
    MaterialsMgmt* w = makeLibraryWindow(false, true);
    ASSERT_NE(w, nullptr);
    const QString src = localPath(QStringLiteral("pics"));
    struct Case
    {
        const char* name;
        QStringList files;
        bool cut;
        bool fromLibrary;
        std::deque<Answer> answers;
        QStringList imported; // "name:lead mode" of the new rows
        QStringList kept; // sources still there
        bool clipboardKept;
        QString message; // the refusal, when one
    };
    const Case cases[] {
        { "a copy", { "c1.jpg", "c2.jpg" }, false, false, {}, { "c1.jpg:1", "c2.jpg:1" },
            { "c1.jpg", "c2.jpg" }, true, {} },
        { "a cut", { "m1.jpg", "m2.jpg" }, true, false, {}, { "m1.jpg:2", "m2.jpg:2" }, {}, false,
            {} },
        { "a cut with a declined duplicate", { "d.jpg", "e.jpg" }, true, false, { Answer::Decline },
            { "e.jpg:2" }, { "d.jpg" }, false, {} },
        { "a cut from the library folder", { "d.jpg" }, true, true, {}, {}, {}, true,
            QStringLiteral("2:already in %1") },
    };
    int seed = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paths;
        for (const QString& name : c.files) {
            const QString path = c.fromLibrary ? libraryFile(name) : src + QLatin1Char('/') + name;
            if (!c.fromLibrary)
                ASSERT_TRUE(writeJpeg(path, seed++));
            paths << path;
        }
        const QString before = LibraryFixture::sqliteTool(
            LibraryFixture::databasePath(), QStringLiteral("SELECT max(rowid) FROM materials"))
                                   .trimmed();
        w->setClipboardFiles(!c.cut, utf8(paths));
        takeMessages();
        std::vector<Question> asked;
        {
            T::ScopedModalAnswerer answerer(scripted(c.answers, asked));
            w->pasteClipboardFiles();
            ASSERT_TRUE(waitFor([&] { return !w->importRunning(); }, 120000));
            ASSERT_TRUE(drainPosts());
        }
        EXPECT_EQ(asked.size(), c.answers.size());
        const QString rows = LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
            QStringLiteral("SELECT file_name || ':' || is_reference FROM materials WHERE rowid > "
                           "%1 ORDER BY file_name")
                .arg(before.toInt()));
        EXPECT_EQ(rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts), c.imported);
        if (!c.fromLibrary) {
            QStringList kept;
            for (const QString& name : c.files)
                if (QFile::exists(src + QLatin1Char('/') + name))
                    kept << name;
            EXPECT_EQ(kept, c.kept);
        } else {
            EXPECT_TRUE(QFile::exists(paths.first()));
        }
        EXPECT_EQ(clipboardPaths(), c.clipboardKept ? paths : QStringList());
        if (!c.message.isEmpty()) {
            QString all = w->collectionsList()->allButton()->text();
            all = all.left(all.lastIndexOf(QLatin1Char('('))).trimmed();
            EXPECT_EQ(takeMessages(), QStringList { c.message.arg(all) });
        }
    }
    // No current collection: nothing happens.
    w->collectionsList()->allButton()->setChecked(false);
    w->collectionsList()->listView()->clearSelection();
    w->collectionsList()->listView()->setCurrentIndex(QModelIndex());
    ASSERT_EQ(w->collectionsList()->currentCollection(), nullptr);
    ASSERT_TRUE(writeJpeg(src + QStringLiteral("/n.jpg"), 99));
    w->setClipboardFiles(false, { (src + QStringLiteral("/n.jpg")).toStdString() });
    w->pasteClipboardFiles();
    EXPECT_FALSE(w->importRunning());
    EXPECT_TRUE(QFile::exists(src + QStringLiteral("/n.jpg")));
    EXPECT_EQ(clipboardPaths(), QStringList { src + QStringLiteral("/n.jpg") });
}
