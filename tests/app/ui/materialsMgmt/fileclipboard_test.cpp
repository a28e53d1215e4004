// The clipboard's file lists: what a copy and a cut write for the desktop's file managers, and
// how the paths, the drop effect and the intent are read from what other programs write.
#include "app/ui/materialsMgmt/fileclipboard.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include <optional>

using namespace Tarvik;

namespace {

// Format names that desktops use beside the plain URL list. They are matched as exact strings, so
// a changed letter makes an entry invisible to the reader.
const char* kEffect = "Preferred DropEffect";
const char* kGnome = "x-special/gnome-copied-files";
const char* kKde = "application/x-kde-cutselection";

// Takes ints so that values such as 0xfe can be listed without a narrowing error; the cast keeps
// the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Turns the intent into a word, so that a failed comparison prints "cut" or "copy" and not a bare
// number.
const char* intentName(ClipboardIntent intent)
{
    return intent == ClipboardIntent::Cut ? "cut"
        : intent == ClipboardIntent::Copy ? "copy"
                                          : "none";
}

} // namespace

TEST(FileClipboard, WritesEveryEntryTheFileManagersRead)
{
    // The names hold what a URL must escape: a space, "#" (which would start a fragment), "%" and
    // non-ASCII letters. They are not in alphabetical order, so a writer that sorted them would be
    // caught.
    const QStringList paths { QStringLiteral("/data/b.jpg"), QStringLiteral("/data/a b#%.jpg"),
        QStringLiteral("/data/\u00e9t\u00e9/c.hrv") };
    struct Case
    {
        const char* name;
        bool copy;
        QByteArray effect;
        QByteArray gnomeFirst;
        bool kde;
    };
    // The effect is four bytes, lowest first: 5, 0, 0, 0 is read back as 5 and 2, 0, 0, 0 as 2.
    const Case cases[] {
        { "copy", true, bytes({ 5, 0, 0, 0 }), "copy", false },
        { "cut", false, bytes({ 2, 0, 0, 0 }), "cut", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMimeData> data = makeFileMimeData(paths, c.copy);
        ASSERT_NE(data, nullptr);
        const QList<QUrl> urls = data->urls();
        ASSERT_EQ(urls.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(urls[i].toLocalFile(), paths[i]);
        EXPECT_EQ(data->data(kEffect), c.effect);
        // The first line is the verb and each further line one URL. Three paths give four lines; a
        // line feed after the last URL would add an empty fifth one and fail the count.
        const QList<QByteArray> lines = data->data(kGnome).split('\n');
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], c.gnomeFirst);
        // The lines are percent-encoded, so they are decoded before they are compared with the
        // plain paths.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(QUrl::fromEncoded(lines[i + 1]).toLocalFile(), paths[i])
                << lines[i + 1].constData();
        // A copy leaves this entry out altogether; it does not write "0".
        EXPECT_EQ(data->hasFormat(kKde), c.kde);
        if (c.kde)
            EXPECT_EQ(data->data(kKde), QByteArray("1"));
        // What it wrote reads back as it was meant.
        EXPECT_EQ(clipboardFilePaths(data.get()), paths);
        EXPECT_EQ(clipboardDropEffect(data.get()), c.copy ? 5 : 2);
        EXPECT_EQ(
            clipboardIntent(data.get()), c.copy ? ClipboardIntent::Copy : ClipboardIntent::Cut);
    }
    // An empty list gives a null pointer, not an empty object, so callers must test the result
    // before they use it.
    EXPECT_EQ(makeFileMimeData({}, true), nullptr);
}

// What other programs put on the clipboard: only an explicit cut is a cut.
TEST(FileClipboard, ReadsPathsEffectAndIntent)
{
    const QList<QUrl> file { QUrl::fromLocalFile(QStringLiteral("/d/a.jpg")) };
    // An unset optional means that the format is absent from the clipboard, which is not the same
    // as a format that is present with empty data.
    struct Case
    {
        const char* name;
        std::optional<QList<QUrl>> urls;
        std::optional<QByteArray> gnome, kde, effect;
        QStringList paths;
        int dropEffect;
        ClipboardIntent intent;
    };
    const QStringList a { QStringLiteral("/d/a.jpg") };
    // The GNOME verb decides first: its copy beats a KDE "1" and its cut beats an effect of 5.
    // With the effect alone, a set lowest bit means copy, so 1, 3 and 5 copy while 2 and 6 cut;
    // bytes fe ff ff ff read as -2, whose lowest bit is clear, and cut too. Three bytes are too
    // few and count as 0, and of five bytes only the first four are read. Without a usable local
    // path the intent is none, even when the effect is 2.
    const Case cases[] {
        { "GNOME copy", {}, QByteArray("copy\nfile:///d/a.jpg"), {}, {}, a, 0,
            ClipboardIntent::Copy },
        { "GNOME cut", {}, QByteArray("cut\nfile:///d/a.jpg"), {}, {}, a, 0, ClipboardIntent::Cut },
        { "GNOME cut, CRLF and a comment", {}, QByteArray("cut\r\n# x\r\nfile:///d/a.jpg\r\n"), {},
            {}, a, 0, ClipboardIntent::Cut },
        { "GNOME copy wins over KDE", file, QByteArray("copy\nfile:///d/a.jpg"), QByteArray("1"),
            {}, a, 0, ClipboardIntent::Copy },
        { "GNOME cut wins over effect 5", file, QByteArray("cut\nfile:///d/a.jpg"), {},
            bytes({ 5, 0, 0, 0 }), a, 5, ClipboardIntent::Cut },
        { "KDE cut", file, {}, QByteArray("1"), {}, a, 0, ClipboardIntent::Cut },
        { "KDE 0", file, {}, QByteArray("0"), {}, a, 0, ClipboardIntent::Copy },
        { "effect 5", file, {}, {}, bytes({ 5, 0, 0, 0 }), a, 5, ClipboardIntent::Copy },
        { "effect 1", file, {}, {}, bytes({ 1, 0, 0, 0 }), a, 1, ClipboardIntent::Copy },
        { "effect 3", file, {}, {}, bytes({ 3, 0, 0, 0 }), a, 3, ClipboardIntent::Copy },
        { "effect 2", file, {}, {}, bytes({ 2, 0, 0, 0 }), a, 2, ClipboardIntent::Cut },
        { "effect 6", file, {}, {}, bytes({ 6, 0, 0, 0 }), a, 6, ClipboardIntent::Cut },
        { "effect of 5 bytes", file, {}, {}, bytes({ 2, 0, 0, 0, 9 }), a, 2, ClipboardIntent::Cut },
        { "negative effect", file, {}, {}, bytes({ 0xfe, 0xff, 0xff, 0xff }), a, -2,
            ClipboardIntent::Cut },
        { "effect of 3 bytes", file, {}, {}, bytes({ 2, 0, 0 }), a, 0, ClipboardIntent::Copy },
        { "URLs only", file, {}, {}, {}, a, 0, ClipboardIntent::Copy },
        { "web and remote URLs left out",
            QList<QUrl> { QUrl(QStringLiteral("http://example.org/a.jpg")),
                QUrl(QStringLiteral("file://otherhost/x.jpg")),
                QUrl(QStringLiteral("file://localhost/d/b.jpg")), file[0] },
            {}, {}, {}, { QStringLiteral("/d/b.jpg"), QStringLiteral("/d/a.jpg") }, 0,
            ClipboardIntent::Copy },
        { "only web URLs", QList<QUrl> { QUrl(QStringLiteral("https://example.org/a.jpg")) }, {},
            {}, bytes({ 2, 0, 0, 0 }), {}, 2, ClipboardIntent::None },
        { "percent-encoded GNOME list", {},
            QByteArray("cut\nfile:///d/a%20b%25.jpg\nfile:///d/%C3%A9.jpg"), {}, {},
            { QStringLiteral("/d/a b%.jpg"), QStringLiteral("/d/\u00e9.jpg") }, 0,
            ClipboardIntent::Cut },
        { "relative and NUL paths left out", {},
            QByteArray("copy\nfile:a.jpg\nfile:///d/x%00y.jpg\nfile:///d/a.jpg"), {}, {}, a, 0,
            ClipboardIntent::Copy },
        { "no entries", {}, {}, {}, {}, {}, 0, ClipboardIntent::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no format is left over from the one before.
        QMimeData data;
        if (c.urls)
            data.setUrls(*c.urls);
        if (c.gnome)
            data.setData(kGnome, *c.gnome);
        if (c.kde)
            data.setData(kKde, *c.kde);
        if (c.effect)
            data.setData(kEffect, *c.effect);
        // When there is no URL list, the paths must come from the lines after the GNOME verb. Only
        // absolute local files stay: "localhost" counts as this machine, another host does not,
        // and a path with an encoded NUL is dropped.
        EXPECT_EQ(clipboardFilePaths(&data), c.paths);
        EXPECT_EQ(clipboardDropEffect(&data), c.dropEffect);
        EXPECT_STREQ(intentName(clipboardIntent(&data)), intentName(c.intent));
    }
    EXPECT_TRUE(clipboardFilePaths(nullptr).isEmpty());
    // Null data gives -1, while data without a usable effect gives 0, so the two can be told
    // apart.
    EXPECT_EQ(clipboardDropEffect(nullptr), -1);
    EXPECT_EQ(clipboardIntent(nullptr), ClipboardIntent::None);
}

namespace {

// A seed of the clipboard harness: the four entries (null: absent) after their length bytes.
std::vector<uint8_t> clipboardSeed(const char* uris, const char* gnome, const char* kde,
    std::vector<uint8_t> effect, bool withEffect = true)
{
    // Four length bytes come first, then the contents in the same order. For "kde_cut" the lengths
    // are 38, 255, 1, 255, followed by the 38 bytes of the list and the "1", 43 bytes in all.
    std::vector<uint8_t> out;
    // A std::string must not be built from a null pointer, so an absent entry becomes an empty
    // text here and the array below remembers that it was absent.
    const std::string parts[] { uris ? uris : "", gnome ? gnome : "", kde ? kde : "" };
    const bool present[] { uris != nullptr, gnome != nullptr, kde != nullptr };
    // 255 marks an absent entry, so a present one may have at most 254 bytes: a length of 255
    // would read as absent, and 256 would wrap round to 0.
    for (int i = 0; i < 3; ++i)
        out.push_back(present[i] ? uint8_t(parts[i].size()) : uint8_t(255));
    // An empty effect with withEffect set is written as length 0, present but empty, and differs
    // from the 255 of an absent one.
    out.push_back(withEffect ? uint8_t(effect.size()) : uint8_t(255));
    for (int i = 0; i < 3; ++i)
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    if (withEffect)
        out.insert(out.end(), effect.begin(), effect.end());
    return out;
}

} // namespace

TEST(FileClipboard, SeedCorpusIsAsCommitted)
{
    // Two URLs, each ended by CR LF as in a text/uri-list; the second has an escaped space.
    const char* list = "file:///d/a.jpg\r\nfile:///d/b%20c.hrv\r\n";
    // The effect seeds run from one to five bytes, to reach both sides of the four that a full
    // value needs. The others cover the verbs, the KDE flag, foreign and relative URLs, an escaped
    // NUL, comments with blank lines, and a clipboard without any entry.
    const SeedCorpus::Seeds seeds {
        { "gnome_copy",
            clipboardSeed(nullptr, "copy\nfile:///d/a.jpg\nfile:///d/b.jpg", nullptr, {}, false) },
        { "gnome_cut",
            clipboardSeed(
                list, "cut\nfile:///d/a.jpg\nfile:///d/b%20c.hrv", nullptr, { 2, 0, 0, 0 }) },
        { "kde_copy", clipboardSeed(list, nullptr, nullptr, {}, false) },
        { "kde_cut", clipboardSeed(list, nullptr, "1", {}, false) },
        { "effect_1_byte", clipboardSeed(list, nullptr, nullptr, { 2 }) },
        { "effect_2_bytes", clipboardSeed(list, nullptr, nullptr, { 2, 0 }) },
        { "effect_3_bytes", clipboardSeed(list, nullptr, nullptr, { 2, 0, 0 }) },
        { "effect_4_bytes_copy", clipboardSeed(list, nullptr, nullptr, { 5, 0, 0, 0 }) },
        { "effect_4_bytes_move", clipboardSeed(list, nullptr, nullptr, { 6, 0, 0, 0 }) },
        { "effect_5_bytes", clipboardSeed(list, nullptr, nullptr, { 2, 0, 0, 0, 7 }) },
        { "non_file_urls",
            clipboardSeed("http://example.org/a.jpg\r\nfile://host/b.jpg\r\nfile:c.jpg\r\nfile:///"
                          "d/e.jpg\r\n",
                nullptr, nullptr, { 2, 0, 0, 0 }) },
        { "percent_encoded",
            clipboardSeed(nullptr,
                "cut\r\nfile:///d/%C3%A9t%C3%A9%23%25.jpg\r\nfile:///d/x%00y.jpg\r\nfile:////d/"
                "z.jpg",
                nullptr, {}, false) },
        { "crlf_list_and_comments",
            clipboardSeed("# from a file manager\r\nfile:///d/a.jpg\r\n\r\nfile:///d/%2e%2e/b.jpg",
                nullptr, "0", { 1, 0, 0, 0 }) },
        { "nothing", clipboardSeed(nullptr, nullptr, nullptr, {}, false) },
    };
    // IsEmpty prints what the result holds when it is not empty, so a failure shows the faults
    // themselves.
    EXPECT_THAT(SeedCorpus::corpusFaults("clipboard_files", seeds), testing::IsEmpty());
}
