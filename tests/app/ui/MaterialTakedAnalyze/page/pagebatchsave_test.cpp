// Saving the whole working set of the picture page, and the question when the picture analysis
// is left with unsaved pictures: which files are rewritten, what the summary counts, what the
// working set announces, and what the leave question answers, over saved generated pictures.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "core/files/atomicfile.h"

#include <QDir>
#include <QLabel>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace batchsavetest {

using namespace pagecommandstest;

QByteArray savedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The summary's text with its two counts.
class SummaryTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "Tarvik::MateTakedAnlyzWidgetMag") == 0 && qstrcmp(source, "ImagesSavedSuccMsg") == 0)
            return QStringLiteral("saved %1 failed %2");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// What one modal window showed: its object name, its label texts and its buttons.
struct Shown
{
    QString name;
    QString labels;
    QStringList buttons;
};

class BatchSaveTest : public StripTest
{
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_translator);
        AtomicFile::TestControl::reset();
        StripTest::TearDown();
    }
    // Groups of saved offline pictures "p1.jpg" ... (sizes), under keys 1..n with strip
    // entries; the first entry is current and its first picture shown.
    std::vector<std::vector<uint32_t>> savedGroups(const std::vector<int>& sizes)
    {
        std::vector<std::vector<uint32_t>> ids;
        std::vector<MaterialGroup*> groups;
        std::vector<int> all;
        int number = 0;
        m_scene.clearItems();
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            std::vector<unsigned> members;
            std::vector<std::string> paths;
            for (int i = 0; i < sizes[g]; ++i) {
                const uint32_t id = addSavedOffline(m_dir.filePath(QStringLiteral("p%1.jpg").arg(++number)));
                registered(id)->setModified(false, false);
                members.push_back(id);
                paths.push_back(registered(id)->getFilePath());
                all.push_back(int(id));
            }
            ids.emplace_back(members.begin(), members.end());
            groups.push_back(new MaterialGroup(members, paths, 1));
        }
        EXPECT_TRUE(workingSet()->setMaterialGroups(groups));
        EXPECT_TRUE(workingSet()->assignTakedIds(all));
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            auto* entry = new FileListItem;
            entry->setGroupKey(int(g) + 1);
            m_scene.addFileListItem(entry);
        }
        item(1)->setSelected(true);
        makeCurrent(ids[0][0]);
        // Opening the shown picture marks it; the rows decide what is modified.
        for (const auto& group : ids)
            for (uint32_t id : group)
                registered(id)->setModified(false, false);
        return ids;
    }
    QString pathOf(uint32_t id) const { return QString::fromStdString(registered(id)->getFilePath()); }
    // The file cannot be written (the permission bits do not stop the super-user: a folder
    // that is not there).
    void makeUnwritable(uint32_t id)
    {
        TakedMaterialFileInfo info = registered(id)->getFileInfo();
        info.strFilePath = m_dir.filePath(QStringLiteral("gone/x.jpg")).toStdString();
        registered(id)->setFileInfo(info);
    }
    // Answers every modal window with answer after noting what it showed.
    Testing::Answerer recording(Testing::Answerer answer)
    {
        return [this, answer](QDialog* dialog, const Testing::ModalCall& call) {
            Shown shown{dialog ? dialog->objectName() : QString(), QString(), call.buttons};
            if (dialog)
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    shown.labels += label->text() + QLatin1Char('|');
            m_shown.push_back(shown);
            return answer(dialog, call);
        };
    }
    std::vector<Shown> summaries() const
    {
        std::vector<Shown> found;
        for (const Shown& shown : m_shown)
            if (shown.name == QStringLiteral("BatchSaveSummary"))
                found.push_back(shown);
        return found;
    }

    QTemporaryDir m_dir;
    SummaryTranslator m_translator;
    std::vector<Shown> m_shown;
};

} // namespace batchsavetest

using namespace batchsavetest;

TEST_F(BatchSaveTest, WritesEveryModifiedPictureAndCountsTheFailures)
{
    struct Row
    {
        const char* name;
        bool modify; // A, B and C modified (C unwritable); D never
        QString summary;
        QVector<int> changed;
    };
    const Row rows[] = {
        {"modified pictures", true, QStringLiteral("saved 2 failed 1"), {1, 2}},
        {"nothing modified", false, QStringLiteral("saved 0 failed 0"), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_shown.clear();
        // Groups: {A, D}, {B}, {C}.
        const auto ids = savedGroups({2, 1, 1});
        const uint32_t a = ids[0][0], d = ids[0][1], b = ids[1][0], c = ids[2][0];
        if (row.modify) {
            for (uint32_t id : {a, b, c})
                registered(id)->setModified(true, true);
            makeUnwritable(c);
        }
        const QByteArray aBefore = savedBytes(pathOf(a)), bBefore = savedBytes(pathOf(b)), dBefore = savedBytes(pathOf(d));
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        QSignalSpy buttons(m_page, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveBtn);
        {
            Testing::ScopedModalAnswerer answerer(recording(Testing::accept()));
            m_page->onBatchSave();
            EXPECT_TRUE(summaries().empty()) << "the slot only posts its tasks";
            ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() == 1; }));
        }
        ASSERT_EQ(summaries().size(), 1u);
        EXPECT_TRUE(summaries().front().labels.contains(row.summary)) << summaries().front().labels.toStdString();
        EXPECT_EQ(changed.front().front().value<QVector<int>>(), row.changed);
        EXPECT_GE(buttons.count(), 1) << "the batch buttons are evaluated again";
        EXPECT_EQ(savedBytes(pathOf(d)), dBefore) << "an unmodified picture is left alone";
        EXPECT_EQ(savedBytes(pathOf(a)) != aBefore, row.modify);
        EXPECT_EQ(savedBytes(pathOf(b)) != bBefore, row.modify);
        if (row.modify) {
            EXPECT_FALSE(registered(a)->isModified());
            EXPECT_FALSE(registered(b)->isModified());
            EXPECT_TRUE(registered(c)->isModified());
            EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("SaveFailedNoneWritePermissionTckMXDXsG")));
        }
        EXPECT_FALSE(m_page->progressOverlay()->isVisible());
    }
}

TEST_F(BatchSaveTest, LongRemarksAskAndFailedWritesLeaveTheFile)
{
    struct Row
    {
        const char* name;
        std::size_t remark;
        bool failWrite;
        int questions;
        QString summary;
    };
    const Row rows[] = {
        {"a remark of 1025 bytes answered No", 1025, false, 1, QStringLiteral("saved 1 failed 1")},
        {"a remark of 1024 bytes", 1024, false, 0, QStringLiteral("saved 2 failed 0")},
        {"an injected write failure", 0, true, 0, QStringLiteral("saved 1 failed 1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_shown.clear();
        const auto ids = savedGroups({1, 1});
        const uint32_t a = ids[0][0], b = ids[1][0];
        registered(a)->setModified(true, true);
        registered(b)->setModified(true, true);
        TextRemarkInfo remark = registered(b)->getTextRemark();
        remark.strText.assign(row.remark, 'r');
        registered(b)->setTextRemark(remark);
        const QByteArray bBefore = savedBytes(pathOf(b));
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        {
            // "No" to the remark question, then the summary closed.
            Testing::ScopedModalAnswerer answerer(recording(Testing::reject()));
            m_page->onBatchSave();
            // The first group's write succeeds, the second's is the one that fails.
            if (row.failWrite)
                AtomicFile::TestControl::failNthWrite(2);
            ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() == 1; }));
        }
        AtomicFile::TestControl::reset();
        EXPECT_EQ(int(m_shown.size()) - 1, row.questions);
        ASSERT_EQ(summaries().size(), 1u);
        EXPECT_TRUE(summaries().front().labels.contains(row.summary)) << summaries().front().labels.toStdString();
        if (row.remark != 1024) {
            EXPECT_EQ(savedBytes(pathOf(b)), bBefore);
        }
    }
}

TEST_F(BatchSaveTest, UnsavedPicturesAreFoundInEveryPictureOfAGroup)
{
    struct Row
    {
        const char* name;
        std::function<void(const std::vector<std::vector<uint32_t>>&)> prepare;
        bool unsaved;
    };
    const Row rows[] = {
        {"the shown picture modified",
         [this](const std::vector<std::vector<uint32_t>>& ids) { registered(ids[0][0])->setModified(true, true); }, true},
        {"the second picture of a group modified",
         [this](const std::vector<std::vector<uint32_t>>& ids) { registered(ids[1][1])->setModified(true, true); }, true},
        {"only a plain picture modified",
         [this](const std::vector<std::vector<uint32_t>>& ids) {
             std::unique_ptr<TakedMaterial> plain = controltest::plainFixture();
             TakedMaterialFileInfo info = registered(ids[0][0])->getFileInfo();
             info.iFileType = MaterialKind_PlainPicture;
             plain->setFileInfo(info);
             plain->setModified(true, true);
             const uint32_t id = add(std::move(plain));
             MaterialGroup* group = workingSet()->getMaterialGroup(1);
             std::vector<unsigned> members = group->getTakedIds();
             members.push_back(id);
             group->setTakedIds(members);
         },
         false},
        {"nothing modified", [](const std::vector<std::vector<uint32_t>>&) {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto ids = savedGroups({1, 2});
        row.prepare(ids);
        EXPECT_EQ(m_page->hasUnsavedMaterials(), row.unsaved);
    }
}

TEST_F(BatchSaveTest, LeavingAsksAndSavesBeforeAnswering)
{
    struct Row
    {
        const char* name;
        bool modified;
        std::function<Testing::Answerer()> answer;
        bool failWrite;
        bool result;
        int prompts;
        bool written;
        QString summary; // empty: none
    };
    const Row rows[] = {
        {"nothing unsaved", false, [] { return Testing::reject(); }, false, true, 0, false, QString()},
        {"save later", true, [] { return Testing::clickCustom(0); }, false, true, 1, false, QString()},
        {"cancel", true, [] { return Testing::reject(); }, false, false, 1, false, QString()},
        {"save", true, [] { return Testing::accept(); }, false, true, 1, true, QStringLiteral("saved 2 failed 0")},
        {"save with a failing write", true, [] { return Testing::accept(); }, true, false, 1, true,
         QStringLiteral("saved 1 failed 1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_shown.clear();
        const auto ids = savedGroups({1, 1});
        const uint32_t a = ids[0][0], b = ids[1][0];
        const QByteArray aBefore = savedBytes(pathOf(a));
        if (row.modified) {
            registered(a)->setModified(true, true);
            registered(b)->setModified(true, true);
        }
        if (row.failWrite)
            AtomicFile::TestControl::failNthWrite(2);
        bool result = !row.result;
        {
            Testing::ScopedModalAnswerer answerer(recording(row.answer()));
            result = m_page->confirmClose();
        }
        AtomicFile::TestControl::reset();
        EXPECT_EQ(result, row.result);
        int prompts = 0;
        for (const Shown& shown : m_shown)
            if (shown.name == QStringLiteral("UnsavedPicturesPrompt")) {
                ++prompts;
                EXPECT_EQ(shown.buttons, (QStringList{QStringLiteral("SavelaterButton"), QStringLiteral("Save"),
                                                      QStringLiteral("UndoMerge")}));
            }
        EXPECT_EQ(prompts, row.prompts);
        // Written before the call returned.
        EXPECT_EQ(savedBytes(pathOf(a)) != aBefore, row.written);
        if (row.written) {
            EXPECT_FALSE(registered(a)->isModified());
        }
        const std::vector<Shown> found = summaries();
        ASSERT_EQ(found.size(), row.summary.isEmpty() ? 0u : 1u);
        if (!row.summary.isEmpty()) {
            EXPECT_TRUE(found.front().labels.contains(row.summary)) << found.front().labels.toStdString();
        }
        EXPECT_FALSE(m_page->batchSaveRunning());
    }
}
