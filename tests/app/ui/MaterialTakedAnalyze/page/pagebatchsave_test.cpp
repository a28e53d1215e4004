// Saving the whole working set of the picture page, in place and into a chosen folder, and the
// question when the picture analysis is left with unsaved pictures: which files are written
// under which names, what is asked, what the summary counts, what the working set announces,
// what the open materials refer to afterwards, and what the leave question answers, over saved
// generated pictures.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "core/files/atomicfile.h"
#include "platform/os/osservices.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTimer>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace batchsavetest {

using namespace pagecommandstest;

// A file that cannot be opened reads as an empty array, just as an empty file does, so a
// before-and-after comparison tells only that the bytes differ.
QByteArray savedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The summaries' texts with their two counts, and the name question with its name and the
// check box's count.
class SummaryTranslator : public QTranslator
{
public:
    // The context is compared first, so the same source keys used by another class stay
    // untranslated. A null string means "not known here": Qt then asks the next installed
    // translator or falls back to the source text.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "Tarvik::MateTakedAnlyzWidgetMag") != 0)
            return QString();
        if (qstrcmp(source, "ImagesSavedSuccMsg") == 0)
            return QStringLiteral("saved %1 failed %2");
        // The wording for saving into a folder ends in the same "saved %1 failed %2" as the
        // in-place one, so a test may look for "saved 2 failed 0" in either summary and add the
        // prefix where the difference matters.
        if (qstrcmp(source, "ImagesSavedForName") == 0)
            return QStringLiteral("into the folder: saved %1 failed %2");
        if (qstrcmp(source, "TheSameNameMsg") == 0)
            return QStringLiteral("same name %1");
        if (qstrcmp(source, "DoThisForTheNextStorcWfxqrsL") == 0)
            return QStringLiteral("next %1");
        return QString();
    }
    // A QTranslator with no loaded data reports itself empty, and Qt does not announce a language
    // change for an empty one. The texts here live in code, so the answer has to be given by hand.
    bool isEmpty() const override { return false; }
};

// What one modal window showed: its object name, its label texts and its buttons.
struct Shown
{
    // Empty when the answerer was called without a dialog object.
    QString name;
    // The texts of all labels below the dialog, each followed by '|'; the tests search it with
    // contains() and do not depend on the labels' order.
    QString labels;
    QStringList buttons;
};

// Runs the page's batch slots and observes them from outside. A slot mostly posts its work and
// returns; the end is the working set's signalMaterialGroupchanged, so a test sets up its spy
// first, keeps its modal answerer installed until that notice has come, and looks at files,
// registry and recorded windows after it.
class BatchSaveTest : public StripTest
{
protected:
    void SetUp() override
    {
        StripTest::SetUp();
        // An invalid temporary folder gives empty paths, so a test must not go on with one.
        ASSERT_TRUE(m_dir.isValid());
        // The application holds a mere pointer to the translator, which is a member of this
        // fixture; TearDown takes it off again before the fixture goes away.
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_translator);
        // These switches are static and outlast the fixture. A test that stops at a failed ASSERT
        // skips its own reset, and a planned write failure or the recording of reveals would reach
        // into the next test.
        AtomicFile::TestControl::reset();
        Os::TestControl::recordReveals(false);
        Os::TestControl::clearRevealLog();
        StripTest::TearDown();
    }
    // Groups of saved offline pictures "p1.jpg" ... (sizes), under keys 1..n with strip
    // entries; the first entry is current and its first picture shown.
    std::vector<std::vector<uint32_t>> savedGroups(const std::vector<int>& sizes)
    {
        std::vector<std::vector<QString>> paths;
        // Runs on across the groups: sizes {2, 1, 1} give {p1.jpg, p2.jpg}, {p3.jpg}, {p4.jpg}. A
        // second call in the same test starts at p1.jpg again and writes the same paths anew, so
        // bytes to compare with must be read after the call.
        int number = 0;
        for (int size : sizes) {
            paths.emplace_back();
            for (int i = 0; i < size; ++i)
                paths.back().push_back(QStringLiteral("p%1.jpg").arg(++number));
        }
        return savedGroupsAt(paths);
    }
    // The same with the pictures saved under the paths (below the temporary folder, folders
    // made as needed), one group per entry.
    std::vector<std::vector<uint32_t>> savedGroupsAt(const std::vector<std::vector<QString>>& paths)
    {
        std::vector<std::vector<uint32_t>> ids;
        std::vector<MaterialGroup*> groups;
        std::vector<int> all;
        // Tests call this once per row. Entries left from the row before would carry the same
        // keys, and item(1) could find one of those instead of the new entry.
        m_scene.clearItems();
        for (const std::vector<QString>& groupPaths : paths) {
            std::vector<unsigned> members;
            std::vector<std::string> filePaths;
            for (const QString& relative : groupPaths) {
                const QString path = m_dir.filePath(relative);
                EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
                const uint32_t id = addSavedOffline(path);
                registered(id)->setModified(false, false);
                members.push_back(id);
                // Taken from the material and not from the requested path, so that the group and
                // the registry hold the same spelling.
                filePaths.push_back(registered(id)->getFilePath());
                all.push_back(int(id));
            }
            ids.emplace_back(members.begin(), members.end());
            groups.push_back(new MaterialGroup(members, filePaths, 1));
        }
        // The working set gets the same pictures twice: as groups, and below as one flat list of
        // ids in the same order, which for sizes {2, 1, 1} has four entries.
        EXPECT_TRUE(workingSet()->setMaterialGroups(groups));
        EXPECT_TRUE(workingSet()->assignTakedIds(all));
        for (std::size_t g = 0; g < paths.size(); ++g) {
            auto* entry = new FileListItem;
            // Keys count from 1 while ids counts from 0: the pictures in ids[1] stand under key 2.
            // These keys are also what the working set's notice lists.
            entry->setGroupKey(int(g) + 1);
            m_scene.addFileListItem(entry);
        }
        // The first group must exist and hold at least one picture, since both its entry and
        // ids[0][0] are used here without a check.
        item(1)->setSelected(true);
        makeCurrent(ids[0][0]);
        // Opening the shown picture marks it; the rows decide what is modified.
        for (const auto& group : ids)
            for (uint32_t id : group)
                registered(id)->setModified(false, false);
        return ids;
    }
    // Looks the material up at each call, because a batch save as changes the path, and may change
    // the object, under an id that stays the same.
    QString pathOf(uint32_t id) const { return QString::fromStdString(registered(id)->getFilePath()); }
    // The file is gone: its path names a folder that is not there.
    void makeGone(uint32_t id)
    {
        // Just the material's own record is changed; the file written by savedGroupsAt() stays on
        // the disk under its old name. A later pathOf() gives the missing path.
        TakedMaterialFileInfo info = registered(id)->getFileInfo();
        info.strFilePath = m_dir.filePath(QStringLiteral("gone/x.jpg")).toStdString();
        registered(id)->setFileInfo(info);
    }
    // Answers every modal window with answer after noting what it showed.
    Testing::Answerer recording(Testing::Answerer answer)
    {
        // The returned answerer holds a copy of answer but refers to this fixture, so it must not
        // outlive the test.
        return [this, answer](QDialog* dialog, const Testing::ModalCall& call) {
            Shown shown{dialog ? dialog->objectName() : QString(), QString(), call.buttons};
            if (dialog)
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    shown.labels += label->text() + QLatin1Char('|');
            // Stored before the answer is given: savingAs() reads the labels of the current window
            // from m_shown.back(), and a window opened while this one is being answered comes
            // after it in the list.
            m_shown.push_back(shown);
            return answer(dialog, call);
        };
    }
    // The default name is the summary of a save in place; a save as shows its own,
    // "BatchSaveAsSummary". An empty result means that no such window came up.
    std::vector<Shown> summaries(const QString& name = QStringLiteral("BatchSaveSummary")) const
    {
        std::vector<Shown> found;
        for (const Shown& shown : m_shown)
            if (shown.name == name)
                found.push_back(shown);
        return found;
    }

    // ---- batch save as ----

    // One answer to the question about a name the folder holds: "Replace" or
    // "Cancel", the check box ticked first or not.
    struct NameAnswer
    {
        bool replace;
        bool tick;
    };
    // What one name question offered.
    struct Question
    {
        QString labels;
        bool boxOffered;
        QString boxText;
    };
    // Answers the folder chooser with the folder, each name question with the next answer (a
    // question beyond them is refused), the summary with its "Open folder" button when asked,
    // and any other window with accept.
    Testing::Answerer savingAs(const QString& folder, std::vector<NameAnswer> answers, bool openFolder = false)
    {
        // The position is shared by all copies of the answerer, since a std::function copies its
        // captures, and the non-mutable lambda can still advance it.
        auto next = std::make_shared<std::size_t>(0);
        return recording([this, folder, answers, openFolder, next](QDialog* dialog, const Testing::ModalCall& call) {
            // The chooser is recognised by its kind and not by a name. The folder is handed over
            // as the answer text, and 1 is the value of QDialog::Accepted.
            if (call.kind == Testing::ModalKind::FolderChooser) {
                Testing::setAnswerText(folder);
                return 1;
            }
            const QString name = dialog ? dialog->objectName() : QString();
            if (name == QStringLiteral("SameNameQuestion")) {
                // Once the list is used up the question is refused without a tick. An unexpected
                // question therefore neither replaces a file nor reads past the end, and still
                // shows up in the size of m_questions.
                const NameAnswer answer = *next < answers.size() ? answers[(*next)++] : NameAnswer{false, false};
                auto* row = dialog->findChild<QWidget*>(QStringLiteral("CheckboxWidget"));
                auto* boxText = dialog->findChild<QLabel*>(QStringLiteral("checkBoxMsg"));
                // recording() has just stored this window, so m_shown.back() is the question
                // itself. isHidden() tells whether the row was hidden explicitly; isVisible()
                // would also depend on whether the dialog is on the screen.
                m_questions.push_back({m_shown.back().labels, row && !row->isHidden(), boxText ? boxText->text() : QString()});
                // Ticked before the button is pressed, because the answer closes the question and
                // the box belongs to it.
                if (answer.tick)
                    dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxState"))->setChecked(true);
                return answer.replace ? Testing::accept()(dialog, call) : Testing::reject()(dialog, call);
            }
            if (openFolder && name == QStringLiteral("BatchSaveAsSummary")) {
                // In this summary the dialog's cancel button is the one that reads "Open folder".
                // It is really clicked, so the code connected to it runs, and the result is
                // whatever the dialog ended with.
                qobject_cast<BrixControl::CBaseDialogWithBottom*>(dialog)->GetCancelBtn()->click();
                return dialog->result();
            }
            return Testing::accept()(dialog, call);
        });
    }
    // Runs batch save as with the answerer to its end (the working set's notice), noting
    // what stood right after the slot had returned.
    void saveAllAs(Testing::Answerer answerer)
    {
        // Calls still queued from the preparation run now, before the lists are cleared and the
        // spy starts to count.
        ASSERT_TRUE(PostedWaits::drainPosts());
        m_shown.clear();
        m_questions.clear();
        // Must exist before the slot is called: with nothing to write, the notice is sent from
        // within the slot and a later spy would miss it.
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        {
            // The answerer covers the slot, which opens the chooser and the name questions, and
            // also the wait, during which the posted tasks lead to the summary.
            Testing::ScopedModalAnswerer scoped(std::move(answerer));
            m_page->onBatchSaveAs();
            ProgressWidget* overlay = m_page->progressOverlay();
            // Read before waitFor() lets events run, so it shows what the slot did by itself and
            // nothing of the tasks it posted.
            m_afterSlot = {overlay ? overlay->total() : 0, int(changed.count())};
            ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() == 1; }));
        }
        // The notice's first argument: the keys of the groups that changed.
        m_changed = changed.front().front().value<QVector<int>>();
        // The sharper copy reaches the page through a queued call: it is waited for as well.
        ASSERT_TRUE(PostedWaits::waitFor([] { return AisrSignalSender::getInstance()->pendingTaskCount() == 0; }));
        // Lets the calls queued by the last task arrive, so that the test finds the page settled.
        ASSERT_TRUE(PostedWaits::drainPosts());
    }
    // A folder below the temporary one holding files with the names ("old" in each).
    QString folderWith(const QString& folder, const QStringList& names)
    {
        const QString path = m_dir.filePath(folder);
        EXPECT_TRUE(QDir().mkpath(path));
        // The three bytes "old" are no picture, so comparing a file's content with "old" tells
        // whether the batch wrote over it.
        for (const QString& name : names)
            EXPECT_TRUE(controltest::writeBytes(QDir(path).filePath(name), {'o', 'l', 'd'}));
        return path;
    }
    // Resolves links, so two spellings of a path below the temporary folder compare equal. A path
    // that does not exist gives an empty string.
    static QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }
    // The file under the path as the picture library reads it: its kind, 0 when it does not
    // open.
    static int kindOf(const QString& path)
    {
        // Opened afresh from the disk and not registered, so the answer rests on the written file
        // and the working set stays as it is.
        std::unique_ptr<TakedMaterial> reread = controltest::openFile(path);
        return reread ? reread->getFileType() : 0;
    }

    // One folder for the whole test, shared by its rows; rows that must not meet each other's
    // files use subfolders numbered by row.
    QTemporaryDir m_dir;
    SummaryTranslator m_translator;
    // In the order in which the windows opened, over the whole test unless a row or saveAllAs()
    // clears it.
    std::vector<Shown> m_shown;
    std::vector<Question> m_questions;
    struct AfterSlot
    {
        int overlayTotal; // the overlay's total (0: reset, not shown)
        int notices;      // the working set's notices already sent
    } m_afterSlot{};
    QVector<int> m_changed;
};

} // namespace batchsavetest

using namespace batchsavetest;

// The modified pictures A and B are written and C, whose path leads nowhere, fails: "saved 2
// failed 1". The notice lists keys 1 and 2 but not 3, as nothing of the third group was written. D
// shares a group with A and shows that an unmodified member is skipped.
TEST_F(BatchSaveTest, WritesEveryModifiedPictureAndCountsTheFailures)
{
    struct Row
    {
        const char* name;
        bool modify; // A, B and C modified (C gone); D never
        QString summary;
        // Group keys, not picture ids. Empty does not mean that no notice comes: it is still sent
        // once, with an empty list.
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
            makeGone(c);
        }
        // Read after savedGroups(), which has just rewritten p1.jpg and its neighbours for this
        // row.
        const QByteArray aBefore = savedBytes(pathOf(a)), bBefore = savedBytes(pathOf(b)), dBefore = savedBytes(pathOf(d));
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        QSignalSpy buttons(m_page, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveBtn);
        {
            // Has to stay installed until the notice has come, because the summary opens from the
            // posted tasks and not from the slot.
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
        // With row.modify false the same comparison demands that the bytes are unchanged.
        EXPECT_EQ(savedBytes(pathOf(a)) != aBefore, row.modify);
        EXPECT_EQ(savedBytes(pathOf(b)) != bBefore, row.modify);
        if (row.modify) {
            EXPECT_FALSE(registered(a)->isModified());
            EXPECT_FALSE(registered(b)->isModified());
            // A failed picture keeps its mark, so it still counts as unsaved.
            EXPECT_TRUE(registered(c)->isModified());
            EXPECT_EQ(takeNote(), std::make_pair(2, QStringLiteral("Saving failed: the file no longer exists (it was moved or deleted after it was opened).")));
        }
        EXPECT_FALSE(m_page->progressOverlay()->isVisible());
    }
}

// A batch asked for while one runs (its tasks queued, or its folder chooser open) is refused:
// one summary, every picture written once, nothing asked for the refused one; once the run
// has ended the next batch starts.
TEST_F(BatchSaveTest, ASecondBatchWhileOneRunsIsRefused)
{
    struct Row
    {
        const char* name;
        bool firstAs;  // the running batch is a save as
        bool secondAs; // the refused one is
        bool duringChooser; // asked for while the save as chooses its folder
    };
    const Row rows[] = {
        {"save while a save runs", false, false, false},
        {"save as while a save runs", false, true, false},
        {"save while a save as runs", true, false, false},
        {"save while the save as chooses its folder", true, false, true},
    };
    // Gives each save as its own empty folder, twice1 onwards. The pictures are called p1.jpg and
    // p2.jpg in every row, and a shared folder would bring up name questions that upset the count
    // of windows.
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_shown.clear();
        const auto ids = savedGroups({1, 1});
        for (const auto& group : ids)
            registered(group.front())->setModified(true, true);
        const QString folder = folderWith(QStringLiteral("twice%1").arg(++number), {});
        int choosers = 0;
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        {
            Testing::ScopedModalAnswerer answerer(
                recording([&](QDialog* dialog, const Testing::ModalCall& call) {
                    if (call.kind != Testing::ModalKind::FolderChooser)
                        return Testing::accept()(dialog, call);
                    ++choosers;
                    // This request comes from inside the running onBatchSaveAs(), before it has a
                    // folder and before any task exists. It is refused only if the batch counts as
                    // running from the moment the chooser opens.
                    if (row.duringChooser)
                        m_page->onBatchSave();
                    Testing::setAnswerText(folder);
                    return 1;
                }));
            if (row.firstAs)
                m_page->onBatchSaveAs();
            else
                m_page->onBatchSave();
            // The slot has returned but its tasks are still queued, and that already counts as
            // running.
            EXPECT_TRUE(m_page->batchSaveRunning());
            if (!row.duringChooser) {
                if (row.secondAs)
                    m_page->onBatchSaveAs();
                else
                    m_page->onBatchSave();
            }
            // Waits for at least one notice and not for exactly one. If the refused batch had run
            // after all, its notice would arrive by the end of the drain and fail the count of 1
            // below.
            ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() >= 1; }));
            // Whatever a second run queued has run by now.
            ASSERT_TRUE(PostedWaits::drainPosts());
        }
        EXPECT_FALSE(m_page->batchSaveRunning());
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(choosers, row.firstAs ? 1 : 0);
        // The summary belongs to the batch that was started first, whatever kind the refused one
        // was.
        const std::vector<Shown> found = summaries(row.firstAs ? QStringLiteral("BatchSaveAsSummary")
                                                               : QStringLiteral("BatchSaveSummary"));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found.front().labels.contains(QStringLiteral("saved 2 failed 0"))) << found.front().labels.toStdString();
        // The running batch's folder chooser and summary; the refused one showed nothing.
        EXPECT_EQ(m_shown.size(), row.firstAs ? 2u : 1u);
    }
    // Over: the next batch runs.
    const auto ids = savedGroups({1});
    // The new group needs a modified picture, since an in-place batch skips unmodified ones and
    // the summary would read "saved 0 failed 0".
    registered(ids[0][0])->setModified(true, true);
    m_shown.clear();
    QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
    {
        Testing::ScopedModalAnswerer answerer(recording(Testing::accept()));
        m_page->onBatchSave();
        ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() == 1; }));
    }
    ASSERT_EQ(summaries().size(), 1u);
    EXPECT_TRUE(summaries().front().labels.contains(QStringLiteral("saved 1 failed 0")));
}

// What is shown has to be looked up when a picture is written, not when the batch is started. A
// task that remembered A as the shown picture would put A's copy on the page although B is there
// by then.
TEST_F(BatchSaveTest, ThePictureShownWhenItsTurnComesIsTheShownOne)
{
    // Groups {A}, {B}, both modified; A is shown when the batch starts, B by the time the
    // batch's tasks run.
    const auto ids = savedGroups({1, 1});
    const uint32_t a = ids[0][0], b = ids[1][0];
    for (uint32_t id : {a, b})
        registered(id)->setModified(true, true);
    QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
    {
        Testing::ScopedModalAnswerer answerer(recording(Testing::accept()));
        m_page->onBatchSave();
        // Comes after the slot and before the event loop runs, so the batch's tasks are queued but
        // none has started.
        makeCurrent(b, a);
        ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() == 1; }));
    }
    EXPECT_FALSE(registered(a)->isModified());
    EXPECT_FALSE(registered(b)->isModified());
    // The page shows B's written copy, not A's.
    EXPECT_EQ(m_page->currentMaterialId(), b);
    // registered(b) is looked up after the batch, so this compares the model with the object now
    // standing under the id, the one that replaced B on saving.
    EXPECT_EQ(m_page->materialModel()->getTakedMaterial(), registered(b));
}

// Two groups of one picture, with A written in every row. B carries the case: a remark of 1025
// bytes raises a question and one of 1024 does not, and refusing the question counts as a failure,
// just as a failed write does.
TEST_F(BatchSaveTest, LongRemarksAskAndFailedWritesLeaveTheFile)
{
    struct Row
    {
        const char* name;
        std::size_t remark;
        bool failWrite;
        // Windows other than the summary.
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
        // One byte per character, so the length is the size in bytes. The write failure row uses
        // 0, which empties the remark and keeps the question out of that row.
        remark.strText.assign(row.remark, 'r');
        registered(b)->setTextRemark(remark);
        const QByteArray bBefore = savedBytes(pathOf(b));
        QSignalSpy changed(workingSet(), &TakedCollection::signalMaterialGroupchanged);
        {
            // "No" to the remark question, then the summary closed.
            Testing::ScopedModalAnswerer answerer(recording(Testing::reject()));
            // Called before the failure is planned: the slot has only posted its tasks, so the
            // count of writes starts with the batch's first one, which is A's.
            m_page->onBatchSave();
            // The first group's write succeeds, the second's is the one that fails.
            if (row.failWrite)
                AtomicFile::TestControl::failNthWrite(2);
            ASSERT_TRUE(PostedWaits::waitFor([&] { return changed.count() == 1; }));
        }
        // Cleared before the next row writes its files and starts its batch.
        AtomicFile::TestControl::reset();
        // The summary is taken off. The conversion to int comes first, so that an empty list gives
        // -1 and not a huge unsigned number.
        EXPECT_EQ(int(m_shown.size()) - 1, row.questions);
        ASSERT_EQ(summaries().size(), 1u);
        EXPECT_TRUE(summaries().front().labels.contains(row.summary)) << summaries().front().labels.toStdString();
        // The row with 1024 bytes is the one in which B is written; in the other two its file must
        // keep its bytes.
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
        // Runs once the groups exist and changes the materials or the groups; the ids come by
        // group, as savedGroups() returns them.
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
             // A modified picture of the plain kind joins the shown picture's group. It borrows
             // that picture's file information with the kind changed, so the kind is what keeps it
             // from counting as unsaved.
             std::unique_ptr<TakedMaterial> plain = controltest::plainFixture();
             TakedMaterialFileInfo info = registered(ids[0][0])->getFileInfo();
             info.iFileType = MaterialKind_PlainPicture;
             plain->setFileInfo(info);
             plain->setModified(true, true);
             const uint32_t id = add(std::move(plain));
             MaterialGroup* group = workingSet()->getMaterialGroup(1);
             // getTakedIds() fills a local list here; the longer list takes effect when it is set
             // on the group.
             std::vector<unsigned> members = group->getTakedIds();
             members.push_back(id);
             group->setTakedIds(members);
         },
         false},
        {"nothing modified", [](const std::vector<std::vector<uint32_t>>&) {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With groups {A}, {B, C}, ids[1][1] is C: neither the shown picture nor the first of its
        // group, so a look at the shown or the first pictures alone would miss it.
        const auto ids = savedGroups({1, 2});
        row.prepare(ids);
        EXPECT_EQ(m_page->hasUnsavedMaterials(), row.unsaved);
    }
}

// confirmClose() returns true when the page may be left. "Save later" allows it without writing,
// "Cancel" forbids it, and "Save" allows it only if every picture was written: with A written and
// B failed the answer is false.
TEST_F(BatchSaveTest, LeavingAsksAndSavesBeforeAnswering)
{
    struct Row
    {
        const char* name;
        bool modified;
        // Makes a new answerer for each run of a row.
        std::function<Testing::Answerer()> answer;
        bool failWrite;
        bool result;
        int prompts;
        // Refers to A's file. It is true in the failing row as well, where the second write, B's,
        // is the one that fails.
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
        // Planned before the call, unlike for a batch started by its slot: confirmClose() runs the
        // batch to its end before it returns, so there is no moment in between.
        if (row.failWrite)
            AtomicFile::TestControl::failNthWrite(2);
        // Starts as the opposite of what is expected, so the check below cannot pass on a value
        // that was not set by the call.
        bool result = !row.result;
        {
            Testing::ScopedModalAnswerer answerer(recording(row.answer()));
            result = m_page->confirmClose();
        }
        AtomicFile::TestControl::reset();
        EXPECT_EQ(result, row.result);
        int prompts = 0;
        // Counted by name, because the batch started by "Save" adds its summary to the same list.
        for (const Shown& shown : m_shown)
            if (shown.name == QStringLiteral("UnsavedPicturesPrompt")) {
                ++prompts;
                EXPECT_EQ(shown.buttons, (QStringList{QStringLiteral("Save later"), QStringLiteral("Save"),
                                                      QStringLiteral("Cancel")}));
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
        // Holds in every row, including the refused and the failed one, so a later batch is not
        // turned away.
        EXPECT_FALSE(m_page->batchSaveRunning());
    }
}

// The folder holds two of the three names. A kept name is no failure, it is left out of both
// counts: keeping a.jpg and replacing b.jpg gives "saved 2 failed 0". A ticked box makes one
// answer stand for both names.
TEST_F(BatchSaveTest, SaveAsAsksOncePerNameTheFolderHolds)
{
    struct Row
    {
        const char* name;
        std::vector<NameAnswer> answers;
        // The box is offered while further names are in question: at a.jpg one more is left, "next
        // 1", and at b.jpg none, so the last question has no box.
        std::vector<std::pair<bool, QString>> questions; // box offered, its text
        bool aWritten;
        bool bWritten;
        QString summary;
    };
    const Row rows[] = {
        {"each replaced", {{true, false}, {true, false}}, {{true, QStringLiteral("next 1")}, {false, QString()}}, true, true,
         QStringLiteral("saved 3 failed 0")},
        {"UndoMerge with the box", {{false, true}}, {{true, QStringLiteral("next 1")}}, false, false,
         QStringLiteral("saved 1 failed 0")},
        {"ReplacementMsg with the box", {{true, true}}, {{true, QStringLiteral("next 1")}}, true, true,
         QStringLiteral("saved 3 failed 0")},
        {"kept, then replaced", {{false, false}, {true, false}}, {{true, QStringLiteral("next 1")}, {false, QString()}},
         false, true, QStringLiteral("saved 2 failed 0")},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString source = QStringLiteral("src%1/").arg(++number);
        const QString folder = folderWith(QStringLiteral("out%1").arg(number), {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        // Groups {a}, {b}, {c}; the folder holds a and b.
        const auto ids = savedGroupsAt({{source + "a.jpg"}, {source + "b.jpg"}, {source + "c.jpg"}});
        saveAllAs(savingAs(folder, row.answers));

        ASSERT_EQ(m_questions.size(), row.questions.size());
        for (std::size_t j = 0; j < m_questions.size(); ++j) {
            SCOPED_TRACE(j);
            // The questions come in the order of the groups.
            EXPECT_TRUE(m_questions[j].labels.contains(j == 0 ? QStringLiteral("same name a.jpg") : QStringLiteral("same name b.jpg")))
                << m_questions[j].labels.toStdString();
            EXPECT_EQ(m_questions[j].boxOffered, row.questions[j].first);
            // The text is compared only where the box was offered; without it the label's content
            // does not matter.
            if (row.questions[j].first) {
                EXPECT_EQ(m_questions[j].boxText, row.questions[j].second);
            }
        }
        const QDir out(folder);
        // The prepared files hold just "old", so any other content means that the batch replaced
        // them.
        EXPECT_EQ(savedBytes(out.filePath(QStringLiteral("a.jpg"))) != "old", row.aWritten);
        EXPECT_EQ(savedBytes(out.filePath(QStringLiteral("b.jpg"))) != "old", row.bWritten);
        EXPECT_EQ(kindOf(out.filePath(QStringLiteral("c.jpg"))), 3);
        // A kept name leaves the picture on its own file.
        EXPECT_EQ(canonical(pathOf(ids[0][0])), canonical(row.aWritten ? out.filePath(QStringLiteral("a.jpg")) : m_dir.filePath(source + "a.jpg")));
        EXPECT_EQ(canonical(pathOf(ids[1][0])), canonical(row.bWritten ? out.filePath(QStringLiteral("b.jpg")) : m_dir.filePath(source + "b.jpg")));
        const std::vector<Shown> found = summaries(QStringLiteral("BatchSaveAsSummary"));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found.front().labels.contains(QStringLiteral("into the folder: ") + row.summary)) << found.front().labels.toStdString();
        EXPECT_EQ(found.front().buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Open folder")}));
        // a.jpg, b.jpg and c.jpg, whether kept or replaced.
        EXPECT_EQ(out.entryList(QDir::Files).size(), 3) << "no temporary file left";
    }
}

// Pictures of one batch with the same name must not overwrite each other: the second a.jpg becomes
// a(1).jpg without a question. The number goes before the whole ending, giving x(1).thm.jpeg. The
// file's kind follows the ending as well: .thm.jpeg gives 2, while .THM.JPEG and .jpg give 3.
TEST_F(BatchSaveTest, SaveAsGivesEveryPictureItsOwnFileAndKeepsTheStandardPictureRule)
{
    struct Row
    {
        const char* name;
        std::vector<std::vector<QString>> sources; // below a folder of the row
        QStringList inFolder;
        std::vector<NameAnswer> answers;
        int questions;
        // One entry per picture, in the order of the groups laid end to end. In the last row the
        // first a.jpg is kept off the folder, and the second becomes a(2).jpg because a(1).jpg is
        // already there.
        std::vector<std::pair<QString, int>> written; // per picture: its new name (empty: none) and kind
    };
    const Row rows[] = {
        {"two a.jpg into an empty folder", {{"s1/a.jpg"}, {"s2/a.jpg"}}, {}, {}, 0,
         {{QStringLiteral("a.jpg"), 3}, {QStringLiteral("a(1).jpg"), 3}}},
        {"two a.jpg in one group", {{"s1/a.jpg", "s2/a.jpg"}}, {}, {}, 0,
         {{QStringLiteral("a.jpg"), 3}, {QStringLiteral("a(1).jpg"), 3}}},
        {"two offline x.thm.jpeg", {{"s1/x.thm.jpeg"}, {"s2/x.thm.jpeg"}}, {}, {}, 0,
         {{QStringLiteral("x.thm.jpeg"), 2}, {QStringLiteral("x(1).thm.jpeg"), 2}}},
        {"the ending in capitals and a plain jpg", {{"s1/x.THM.JPEG", "s1/x.jpg"}}, {}, {}, 0,
         {{QStringLiteral("x.THM.JPEG"), 3}, {QStringLiteral("x.jpg"), 3}}},
        {"the folder holds a.jpg and a(1).jpg, the first kept", {{"s1/a.jpg"}, {"s2/a.jpg"}},
         {QStringLiteral("a.jpg"), QStringLiteral("a(1).jpg")}, {{false, false}}, 1,
         {{QString(), 0}, {QStringLiteral("a(2).jpg"), 3}}},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString base = QStringLiteral("names%1/").arg(++number);
        std::vector<std::vector<QString>> sources;
        // Filled in the same order as pictures below and as the row's written list, so one index
        // means the same picture in all three.
        std::vector<QString> sourcePaths;
        for (const auto& group : row.sources) {
            sources.emplace_back();
            for (const QString& path : group) {
                sources.back().push_back(base + path);
                sourcePaths.push_back(m_dir.filePath(base + path));
            }
        }
        // Lies below the row's own base next to the sources, so the files of earlier rows cannot
        // clash with this row's names.
        const QString folder = folderWith(base + "out", row.inFolder);
        const auto ids = savedGroupsAt(sources);
        std::vector<uint32_t> pictures;
        for (const auto& group : ids)
            pictures.insert(pictures.end(), group.begin(), group.end());
        saveAllAs(savingAs(folder, row.answers));

        EXPECT_EQ(int(m_questions.size()), row.questions);
        const QDir out(folder);
        int written = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(i);
            const QString& name = row.written[i].first;
            if (name.isEmpty()) {
                // A picture whose name was kept still refers to the file it was opened from, and
                // it does not count as written.
                EXPECT_EQ(canonical(pathOf(pictures[i])), canonical(sourcePaths[i]));
                continue;
            }
            ++written;
            EXPECT_EQ(kindOf(out.filePath(name)), row.written[i].second);
            // Each material refers to its own new file.
            EXPECT_EQ(canonical(pathOf(pictures[i])), canonical(out.filePath(name)));
        }
        // Files that were there before stay as they were, both the one asked about and the one
        // that merely blocked a number.
        for (const QString& kept : row.inFolder) {
            EXPECT_EQ(savedBytes(out.filePath(kept)), "old");
        }
        // Exactly the earlier files plus one new file per written picture: 2 + 1 in the last row.
        EXPECT_EQ(out.entryList(QDir::Files).size(), row.inFolder.size() + written);
        const std::vector<Shown> found = summaries(QStringLiteral("BatchSaveAsSummary"));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found.front().labels.contains(QStringLiteral("saved %1 failed 0").arg(written)));
    }
}

TEST_F(BatchSaveTest, SaveAsCountsPicturesNotGroups)
{
    struct Row
    {
        const char* name;
        std::vector<std::vector<QString>> sources;
        // Right after the slot. In the first row there are two groups and three pictures, but
        // a.jpg and b.jpg are kept, so d.jpg alone is left to write and the total is 1.
        int overlayTotal;
        QStringList written;
        QString summary;
    };
    // The folder holds a.jpg and b.jpg; both are kept for all with the box.
    const Row rows[] = {
        {"a group holds a further picture", {{"a.jpg", "d.jpg"}, {"b.jpg"}}, 1, {QStringLiteral("d.jpg")},
         QStringLiteral("saved 1 failed 0")},
        {"everything kept", {{"a.jpg"}, {"b.jpg"}}, 0, {}, QStringLiteral("saved 0 failed 0")},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString base = QStringLiteral("count%1/").arg(++number);
        std::vector<std::vector<QString>> sources;
        for (const auto& group : row.sources) {
            sources.emplace_back();
            for (const QString& name : group)
                sources.back().push_back(base + "src/" + name);
        }
        const QString folder = folderWith(base + "out", {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        savedGroupsAt(sources);
        // A single answer, "Cancel" with the box ticked, settles both names, hence the one
        // question below.
        saveAllAs(savingAs(folder, {{false, true}}));

        EXPECT_EQ(m_questions.size(), 1u);
        EXPECT_EQ(m_afterSlot.overlayTotal, row.overlayTotal);
        // Nothing to write: no task, the slot itself ends the batch; otherwise it only posts.
        EXPECT_EQ(m_afterSlot.notices, row.written.isEmpty() ? 1 : 0);
        const QDir out(folder);
        // The two files that were there before, plus the written ones.
        EXPECT_EQ(out.entryList(QDir::Files).size(), 2 + row.written.size());
        for (const QString& name : row.written)
            EXPECT_EQ(kindOf(out.filePath(name)), 3) << name.toStdString();
        const std::vector<Shown> found = summaries(QStringLiteral("BatchSaveAsSummary"));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found.front().labels.contains(row.summary)) << found.front().labels.toStdString();
    }
}

TEST_F(BatchSaveTest, SaveAsWorksOnTheNewFilesAfterwards)
{
    struct Row
    {
        const char* name;
        // The shown picture a comes first in its group, so 1 hits a and leaves b to be written.
        int failWrite; // the n-th write fails (0: none)
        bool currentWritten;
        QString summary;
    };
    const Row rows[] = {
        {"both written", 0, true, QStringLiteral("saved 2 failed 0")},
        {"the shown picture's write fails", 1, false, QStringLiteral("saved 1 failed 1")},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString base = QStringLiteral("after%1/").arg(++number);
        const QString folder = folderWith(base + "out", {});
        // One group {a, b}; a is shown.
        const auto ids = savedGroupsAt({{base + "src/a.jpg", base + "src/b.jpg"}});
        const uint32_t a = ids[0][0], b = ids[0][1];
        registered(a)->setModified(true, true);
        const QString aSource = pathOf(a);
        const QByteArray aBefore = savedBytes(aSource);
        // A QPointer turns null when its object is deleted, which a plain pointer would not show.
        const QPointer<TakedMaterialAnalyzControl> controlBefore = m_page->analyzControl();
        // Planned after the folder and the source pictures have been prepared, so none of that
        // writing is counted and the first write is the batch's own.
        if (row.failWrite)
            AtomicFile::TestControl::failNthWrite(row.failWrite);
        saveAllAs(savingAs(folder, {}));
        AtomicFile::TestControl::reset();

        const QString aTarget = QDir(folder).filePath(QStringLiteral("a.jpg"));
        EXPECT_EQ(savedBytes(aSource), aBefore) << "the old file stays";
        EXPECT_EQ(QFileInfo::exists(aTarget), row.currentWritten);
        // Where the material a must point from now on: the new file, or after a failed write still
        // the file it was opened from.
        const QString aNow = canonical(row.currentWritten ? aTarget : aSource);
        EXPECT_EQ(canonical(pathOf(a)), aNow);
        // The page works on the new file: the shown material, the parameter model and a
        // renewed analysis control whose sharper copy was asked for at once.
        ASSERT_NE(m_page->materialModel()->getTakedMaterial(), nullptr);
        // Compared by file and not by address, because the objects may be replaced on saving; the
        // parameter model below must have followed to the same file.
        EXPECT_EQ(canonical(QString::fromStdString(m_page->materialModel()->getTakedMaterial()->getFilePath())), aNow);
        ASSERT_NE(m_page->paramSettingModel()->getTakedMaterial(), nullptr);
        EXPECT_EQ(canonical(QString::fromStdString(m_page->paramSettingModel()->getTakedMaterial()->getFilePath())), aNow);
        if (row.currentWritten) {
            // The old control is gone (an address alone may be handed out again).
            EXPECT_TRUE(controlBefore.isNull()) << "the analysis control is renewed";
            ASSERT_NE(m_page->analyzControl(), nullptr);
            // makeCurrent() stopped the old control's timer, so this one belongs to the new
            // control. A QTimer keeps its interval after it has fired, so the 0 can still be read
            // although saveAllAs() has let events run.
            const QList<QTimer*> timers = m_page->analyzControl()->findChildren<QTimer*>();
            ASSERT_EQ(timers.size(), 1);
            EXPECT_EQ(timers.front()->interval(), 0);
            EXPECT_FALSE(registered(a)->isModified());
        } else {
            // The change was not written anywhere, so the picture must still count as unsaved.
            EXPECT_TRUE(registered(a)->isModified());
        }
        // The picture that is not shown refers to its new file as well.
        EXPECT_EQ(canonical(pathOf(b)), canonical(QDir(folder).filePath(QStringLiteral("b.jpg"))));
        EXPECT_FALSE(registered(b)->isModified());
        // Group 1 is listed in both rows: one written picture is enough, and when a fails b is
        // still written.
        EXPECT_EQ(m_changed, QVector<int>{1});
        const std::vector<Shown> found = summaries(QStringLiteral("BatchSaveAsSummary"));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found.front().labels.contains(row.summary)) << found.front().labels.toStdString();
        // The renewed control has a timer of its own, which must not run on into the next row.
        m_page->analyzControl()->stopAisrTimer();
    }
}

TEST_F(BatchSaveTest, SaveAsSummaryOpensTheFolderOnlyFromItsButton)
{
    for (bool openFolder : {true, false}) {
        SCOPED_TRACE(openFolder ? "OpenFolder" : "OK");
        // Gives reveal1/ and reveal0/, so the second run finds an empty folder and no name
        // question.
        const QString base = QStringLiteral("reveal%1/").arg(int(openFolder));
        const QString folder = folderWith(base + "out", {});
        savedGroupsAt({{base + "src/a.jpg"}});
        // Without this the folder opened in the first run would still be in the log and be counted
        // in the second.
        Os::TestControl::clearRevealLog();
        Os::TestControl::recordReveals(true);
        saveAllAs(savingAs(folder, {}, openFolder));
        Os::TestControl::recordReveals(false);

        ASSERT_EQ(summaries(QStringLiteral("BatchSaveAsSummary")).size(), 1u) << "the summary is closed";
        const auto reveals = Os::TestControl::revealLog();
        // Opening a folder is recorded as a reveal: one for "Open folder", none for "OK".
        ASSERT_EQ(reveals.size(), openFolder ? 1u : 0u);
        if (openFolder) {
            // The log holds a URL, which is turned back into a local path before both sides are
            // resolved.
            EXPECT_EQ(canonical(QUrl(reveals.front().url).toLocalFile()), canonical(folder));
        }
    }
}
