// The picture page's CSV exports over generated offline pictures whose rule temperatures the
// test sets: the matrix file of the shown picture (byte for byte), the stored options and
// folder, the failures that write nothing or leave an existing file as it was, the rule file
// of lines and rectangles with its link, and the work on the worker group: the command
// returns before the file exists, the note follows, and a page destroyed meanwhile gets none.
#include "tests/app/ui/MaterialTakedAnalyze/page/page_fixture.h"

#include "app/ui/MaterialTakedAnalyze/dialogs/exporttempmatrix.h"
#include "app/ui/MaterialTakedAnalyze/picturecsvrows.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "core/files/atomicfile.h"
#include "core/paths/locationssetting.h"
#include "platform/os/osservices.h"
#include "core/app/appcontext.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"
#include "tests/fixtures/posted_waits.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <future>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace pagecommandstest {

namespace {

// A file that cannot be opened reads as empty, just as an empty file does, so the tests check for
// a missing file with QFile::exists instead.
QByteArray exportedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Temperatures are whole numbers of 1/8192 degree. Steps of 0.5 are 4096 units, so the cast loses
// nothing: 20.5 becomes 167936, and a start of -0.25 gives -2048, 2048, 6144.
std::shared_ptr<std::vector<int32_t>> countingUp(int n, double from = 20.0)
{
    auto values = std::make_shared<std::vector<int32_t>>();
    for (int i = 0; i < n; ++i)
        values->push_back(int32_t((from + 0.5 * i) * 8192));
    return values;
}

// One character for each option, in the order of the fields array in dialogAnswer. Stored as it
// stands, it holds the digit '1' rather than U+0001, which still reads as on because only code 0
// is off.
const QString kAllOn = QStringLiteral("111111");

} // namespace

// Keeps the exports of each test in a temporary folder of its own and drives the page through its
// signals. The usual order is showPicture, then setTemperatures where the values matter, then
// exportMatrix, which answers the dialog and waits for the note that the worker's result brings.
class PageCsvTest : public PageCommandsTest
{
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
        // Reports 4 GiB free, so the result does not hang on the disk of the machine running the
        // tests.
        Os::TestControl::setFreeBytes(quint64(1) << 32);
        // The trailing slash matters: the stored folder is later compared with this string
        // character for character.
        m_folder = m_out.path() + QLatin1Char('/');
        m_window->show();
    }
    void TearDown() override
    {
        // Cleared before the wait below: a hook can refer to locals of the test that set it, and
        // these are gone by now if an assertion ended the test early.
        CsvExportTestControl::setBeforeWrite({});
        AtomicFile::TestControl::reset();
        Os::TestControl::clearFreeBytes();
        // Work still running has to finish before the base class takes down what the page stands
        // on.
        waitForWorkers();
        PageCommandsTest::TearDown();
    }
    // Returns once the pool is idle and the posts it left are delivered. Only after this does an
    // empty message log prove that no note was sent.
    static void waitForWorkers()
    {
        Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance();
        // No pool at all counts as idle. Both counts must be zero, since a task may be queued
        // while no worker is busy yet.
        EXPECT_TRUE(PostedWaits::waitFor(
            [pool] { return !pool || (pool->busyWorkerCount() == 0 && pool->pendingTaskCount() == 0); }, 60000));
        EXPECT_TRUE(PostedWaits::drainPosts());
    }

    // An offline picture of w x h named IR_7.jpg with the extra rules, shown on the page; its
    // global rule then holds temperatures counting up from 20 degrees in steps of 0.5.
    TakedMaterial* showPicture(int w, int h, const std::vector<Rule*>& rules = {}, bool globalRule = true)
    {
        auto picture = std::make_unique<analysistest::OfflineMaterial>(w, h, globalRule);
        picture->setFileName("IR_7.jpg");
        // The rules go in before the picture is moved away at add(); from then on it is reached
        // through the page's model.
        for (Rule* rule : rules)
            picture->addRule(rule);
        const uint32_t id = add(std::move(picture));
        makeCurrent(id);
        TakedMaterial* shown = m_page->materialModel()->getTakedMaterial();
        EXPECT_NE(shown, nullptr);
        // One value for each pixel, the least a global matrix needs: 12 for a 4 x 3 picture. Rule
        // 0 is the global rule, so without it there is nothing to set.
        if (shown && globalRule)
            setTemperatures(0, countingUp(w * h));
        // Drops any note and log entry left from showing the picture, so that the next note
        // awaited is the export's.
        takeNote();
        Testing::clearLogs();
        return shown;
    }
    // Replaces only the temperatures and keeps the rest of the rule's result. A null pointer is
    // allowed and stands for a rule without temperatures. A missing rule ends this helper only,
    // not the test that called it.
    void setTemperatures(uint32_t ruleId, std::shared_ptr<std::vector<int32_t>> temperatures)
    {
        Rule* rule = m_page->materialModel()->getTakedMaterial()->getRule(ruleId);
        ASSERT_NE(rule, nullptr);
        RuleResult result = rule->getRuleResult();
        result.spPointTemps = std::move(temperatures);
        rule->setRuleResult(result);
    }
    // Answers the export dialog with the name, folder and options (through its confirm
    // checks unless bypassed) and records the options it opened with.
    Testing::Answerer dialogAnswer(const QString& name, const QString& folder, const QString& flags,
                                   bool bypassChecks = false)
    {
        // The answer runs later, inside the modal call, and writes m_opened through the captured
        // fixture. Any other dialog that comes up meanwhile is simply accepted.
        return [=](QDialog* dialog, const Testing::ModalCall& call) {
            auto* exporting = qobject_cast<ExportTempMatrix*>(dialog);
            if (!exporting)
                return Testing::accept()(dialog, call);
            m_opened = exporting->options();
            // Starts from what the dialog opened with, so that an option not set here keeps the
            // dialog's own value.
            ExportTempMatrixOptions options = m_opened;
            options.name = name;
            options.path = folder;
            bool* const fields[] = {&options.globalMatrix,     &options.ruleMatrix,   &options.globalTempInfo,
                                    &options.globalDetailInfo, &options.ruleTempInfo, &options.ruleDetailInfo};
            // Character i switches field i, so the flags need at least six characters: "010000"
            // leaves only ruleMatrix on.
            for (int i = 0; i < 6; ++i)
                *fields[i] = flags.at(i) == QLatin1Char('1');
            exporting->setOptions(options);
            if (bypassChecks)
                return Testing::accept()(dialog, call);
            // The dialog's own checks decide here, and its result is passed on as they left it.
            exporting->onConfirmButtonClicked();
            return exporting->result();
        };
    }
    // Runs the matrix export with the answer and waits for its note: {state, text}.
    Testing::MessageCall exportMatrix(const Testing::Answerer& answer)
    {
        {
            // The answerer lives only as long as the command. The dialog is answered within the
            // emit, while the note comes afterwards.
            Testing::ScopedModalAnswerer answerer(answer);
            emit m_page->toolBar()->signalExportTempMatrix();
        }
        return awaitNote();
    }
    // Waits for the note over the work area and takes it: {state, text}.
    Testing::MessageCall awaitNote()
    {
        // An empty text means that no note has come yet. After 60 seconds the expectation fails
        // and the caller gets an empty text, so its own checks fail as well.
        std::pair<int, QString> note{-1, QString()};
        EXPECT_TRUE(PostedWaits::waitFor(
            [&] {
                note = takeNote();
                return !note.second.isEmpty();
            },
            60000))
            << "no note";
        Testing::clearLogs();
        return Testing::MessageCall{note.first, note.second};
    }
    // Hidden files are listed too, so that a temporary file with a leading dot does not go
    // unnoticed.
    QStringList outFiles() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir m_out;
    QString m_folder;
    ExportTempMatrixOptions m_opened;
};

} // namespace pagecommandstest

using namespace pagecommandstest;

TEST_F(PageCsvTest, TheMatrixFileOfTheShownPicture)
{
    showPicture(4, 3, {analysistest::makeRule(1, RuleType_Line, {{0, 0}, {1000, 0}})});
    // Three values for a picture four pixels wide: the rule's row has to be filled up with an
    // empty field. The values -0.25, 0.25 and 0.75 also pin the rounding, halves away from zero:
    // -0.3, 0.3, 0.8.
    setTemperatures(1, countingUp(3, -0.25));
    // The length is given because the text holds zero characters. Without it the string would end
    // after two characters, and a stored text that is not six long reads as all on.
    LocationsSetting().setExportTempMatrixDate(QString::fromLatin1("\x01\x01\x00\x00\x00\x00", 6));
    const auto note = exportMatrix(dialogAnswer(QStringLiteral("m.csv"), m_folder, QStringLiteral("110000")));
    const QString path = m_out.filePath(QStringLiteral("m.csv"));
    EXPECT_EQ(note.state, 0);
    EXPECT_EQ(note.text, QStringLiteral("Exported. ") + savedFolderLink(path));
    // The dialog proposes the picture's name, IR_7.jpg, with the csv ending; the answer then
    // replaces it with m.csv.
    EXPECT_EQ(m_opened.name, QStringLiteral("IR_7.csv"));
    EXPECT_TRUE(m_opened.globalMatrix && m_opened.ruleMatrix);
    EXPECT_FALSE(m_opened.globalTempInfo || m_opened.ruleDetailInfo);
    // Each record has four commas, one for each column of the picture, headings and blank records
    // included. The global rows come first, then the block of rule R1.
    const QByteArray expected = "File path:," + path.toUtf8() + ",,,\r\n"
                                ",,,,\r\n"
                                "Temperature unit,Celsius,,,\r\n"
                                "Distance unit,m,,,\r\n"
                                ",,,,\r\n"
                                ",,,,\r\n"
                                ",,,,\r\n"
                                "20.0,20.5,21.0,21.5,\r\n"
                                "22.0,22.5,23.0,23.5,\r\n"
                                "24.0,24.5,25.0,25.5,\r\n"
                                "R1,,,,\r\n"
                                ",,,,\r\n"
                                ",,,,\r\n"
                                ",,,,\r\n"
                                "-0.3,0.3,0.8,,\r\n"
                                ",,,,\r\n";
    EXPECT_EQ(exportedBytes(path), expected);
}

TEST_F(PageCsvTest, FailuresWriteNothingOrKeepTheOldFile)
{
    const QString readOnly = m_out.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The owner may list and enter the folder but not create files in it.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray old("an earlier export\r\n");
    struct Row
    {
        const char* name;
        std::function<void()> prepare;
        QString folder;
        QString flags;
        bool oldFile;
    };
    // The prepare functions run in the loop below, one row at a time, not while the table is
    // built.
    const Row rows[] = {
        {"no rule results", [this] { showPicture(4, 3, {}, false); }, m_folder, kAllOn, false},
        {"no global temperatures",
         [this] {
             showPicture(4, 3);
             // Only the rule matrix is asked for in this row, yet the missing global temperatures
             // fail the export.
             setTemperatures(0, nullptr);
         },
         m_folder, QStringLiteral("010000"), false},
        {"a matrix smaller than the picture",
         [this] {
             showPicture(4, 3);
             // Eleven values for 4 x 3 = 12 pixels, one short.
             setTemperatures(0, countingUp(11));
         },
         m_folder, QStringLiteral("100000"), false},
        {"a rectangle larger than its temperatures",
         [this] {
             showPicture(4, 3, {analysistest::makeRule(1, RuleType_Rectangle, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})});
             setTemperatures(1, countingUp(11));
         },
         m_folder, QStringLiteral("010000"), false},
        {"a read-only folder", [this] { showPicture(4, 3); }, readOnly + QLatin1Char('/'), kAllOn, false},
        {"a failed write",
         [this] {
             showPicture(4, 3);
             // Armed after the picture is shown, so that nothing done while showing it can use up
             // the failure.
             AtomicFile::TestControl::failNthWrite(1);
         },
         m_folder, kAllOn, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.folder.startsWith(readOnly) && QFileInfo(readOnly).isWritable())
            continue; // running with rights that ignore folder permissions
        const QString path = QDir(row.folder).filePath(QStringLiteral("m.csv"));
        QFile::remove(path);
        if (row.oldFile) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Stores digits first, so that the check of the first option below sees what this export
        // stored: '1' has to have become U+0001 or U+0000.
        LocationsSetting().setExportTempMatrixDate(kAllOn);
        row.prepare();
        // The dialog's checks are bypassed, so the failure has to come from the export itself.
        const auto note = exportMatrix(dialogAnswer(QStringLiteral("m.csv"), row.folder, row.flags, true));
        AtomicFile::TestControl::reset();
        EXPECT_EQ(note.state, 2);
        EXPECT_EQ(note.text, QStringLiteral("Export failed."));
        // The options and the folder were stored before the export failed.
        EXPECT_EQ(LocationsSetting().exportTempMatrixPath(), row.folder);
        EXPECT_EQ(LocationsSetting().exportTempMatrixDate().size(), 6);
        EXPECT_EQ(LocationsSetting().exportTempMatrixDate().at(0), row.flags.at(0) == QLatin1Char('1') ? QChar(1) : QChar(0));
        if (row.oldFile)
            EXPECT_EQ(exportedBytes(path), old);
        else
            EXPECT_FALSE(QFile::exists(path));
        // Only files are counted, so the "locked" folder inside the output folder does not matter.
        EXPECT_EQ(QDir(row.folder).entryList(QDir::Files | QDir::Hidden).size(), row.oldFile ? 1 : 0)
            << "no temporary file left";
    }
    // Write permission is given back so that the temporary folder can be removed with its
    // contents.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(PageCsvTest, TheStoredOptions)
{
    showPicture(4, 3);
    struct Row
    {
        const char* name;
        QString stored;
        bool opened[6];
    };
    // The last literal is split after \x00 because a hex escape takes in every hex digit that
    // follows, here the "a0". The digit '0' in it is a character with a code other than 0, so it
    // reads as on.
    const Row rows[] = {
        {"five characters read as all on", QStringLiteral("10101"), {true, true, true, true, true, true}},
        {"seven characters read as all on", QStringLiteral("0000000"), {true, true, true, true, true, true}},
        {"code 0 is off, anything else on", QString::fromLatin1("\x01\x00" "a0\x00\x02", 6), {true, false, true, true, false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LocationsSetting().setExportTempMatrixDate(row.stored);
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall& call) {
                if (auto* exporting = qobject_cast<ExportTempMatrix*>(dialog))
                    m_opened = exporting->options();
                return Testing::reject()(dialog, call);
            });
            emit m_page->toolBar()->signalExportTempMatrix();
        }
        ASSERT_EQ(Testing::modalCalls().size(), 1u) << "the dialog, and no failure before it";
        const bool opened[6] = {m_opened.globalMatrix,     m_opened.ruleMatrix,   m_opened.globalTempInfo,
                                m_opened.globalDetailInfo, m_opened.ruleTempInfo, m_opened.ruleDetailInfo};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(opened[i], row.opened[i]) << "option " << i;
        EXPECT_EQ(LocationsSetting().exportTempMatrixDate(), row.stored) << "a cancelled dialog stores nothing";
        EXPECT_TRUE(outFiles().isEmpty());
    }

    // An accepted dialog stores 1, 0, 1, 0, 1, 0 as U+0001 and U+0000; the next export opens
    // with them.
    const auto note = exportMatrix(dialogAnswer(QStringLiteral("m.csv"), m_folder, QStringLiteral("101010")));
    EXPECT_EQ(note.state, 0);
    EXPECT_EQ(LocationsSetting().exportTempMatrixDate(), QString::fromLatin1("\x01\x00\x01\x00\x01\x00", 6));
    EXPECT_EQ(LocationsSetting().exportTempMatrixPath(), m_folder);
    // The file is written again only to see which options and folder the dialog opens with.
    exportMatrix(dialogAnswer(QStringLiteral("m.csv"), m_folder, QStringLiteral("101010")));
    EXPECT_TRUE(m_opened.globalMatrix && !m_opened.ruleMatrix && m_opened.globalTempInfo && !m_opened.globalDetailInfo &&
                m_opened.ruleTempInfo && !m_opened.ruleDetailInfo);
    EXPECT_EQ(m_opened.path, m_folder);
}

TEST_F(PageCsvTest, TheRuleFileOfALineOrARectangle)
{
    // The rectangle spans rows 100 .. 300 per mille of 240: 49 rows.
    showPicture(8, 240,
                {analysistest::makeRule(1, RuleType_Line, {{0, 0}, {1000, 0}}),
                 analysistest::makeRule(2, RuleType_Rectangle, {{0, 100}, {500, 100}, {500, 300}, {0, 300}}),
                 analysistest::makeRule(3, RuleType_Ellipse, {{0, 100}, {500, 100}, {500, 300}, {0, 300}})});
    // The space and the # must be escaped in the link: an unescaped # would start a fragment and
    // cut the path short.
    const QString folder = m_out.filePath(QStringLiteral("a b#"));
    ASSERT_TRUE(QDir().mkpath(folder));
    LocationsSetting().setExportTempMatrixPath(folder);
    struct Row
    {
        const char* name;
        uint32_t ruleId;
        int values;
        bool chosen;
        int records; // -1: nothing at all; 0: a failure note
        int fields;
    };
    // The number of fields is the number of values divided by the rows, not the picture's width:
    // 1470 / 49 = 30. With 1475 values the remaining 5 are dropped, and 48 values for 49 rows give
    // no field at all, which is a failure.
    const Row rows[] = {
        {"a line of 120 values", 1, 120, true, 1, 120},
        {"a rectangle of 49 x 30", 2, 49 * 30, true, 49, 30},
        {"the rectangle with 5 more", 2, 49 * 30 + 5, true, 49, 30},
        {"fewer values than rows", 2, 48, true, 0, 0},
        {"an ellipse", 3, 10, true, -1, 0},
        {"a cancelled chooser", 1, 120, false, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = QDir(folder).filePath(QStringLiteral("r.csv"));
        QFile::remove(path);
        auto values = std::make_shared<std::vector<int32_t>>();
        // Whole degrees from 0 to 39, repeating, so each field ends in ".0".
        for (int i = 0; i < row.values; ++i)
            values->push_back((i % 40) * 8192);
        setTemperatures(row.ruleId, values);
        Testing::clearModalCalls();
        {
            Testing::ScopedModalAnswerer answerer(row.chosen ? Testing::chooseFile(path) : Testing::reject());
            emit m_page->workArea()->signalExportTempMetrixCSV(row.ruleId);
        }
        const auto calls = Testing::modalCalls();
        // The chooser opens even for the ellipse and for too few values; what can be exported
        // shows only afterwards.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, Testing::ModalKind::SaveFileChooser);
        EXPECT_EQ(calls[0].text, folder);
        if (row.records < 0) {
            // Nothing is expected here, so there is no note to wait for; the idle pool shows that
            // none is still to come.
            waitForWorkers();
            EXPECT_TRUE(Testing::messageCalls().empty());
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        const auto note = awaitNote();
        if (row.records == 0) {
            EXPECT_EQ(note.state, 2);
            EXPECT_EQ(note.text, QStringLiteral("Export failed."));
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(note.state, 0);
        const QString href = savedFileUrl(path);
        EXPECT_TRUE(href.endsWith(QStringLiteral("/a%20b%23/r.csv")));
        EXPECT_EQ(QUrl(href).toLocalFile(), path);
        EXPECT_EQ(note.text, QStringLiteral("Exported. <a style='color: #2D7AFF;' href=\"%1\">Open file</a>").arg(href));
        QByteArray expected;
        // In records of 30 fields, the second starts with value 30 and its eleventh field is value
        // 40, which wraps to 0.0.
        for (int r = 0; r < row.records; ++r) {
            for (int f = 0; f < row.fields; ++f)
                expected += QByteArray::number((r * row.fields + f) % 40) + ".0,";
            expected += "\r\n";
        }
        EXPECT_EQ(exportedBytes(path), expected);
    }
}

TEST_F(PageCsvTest, TheFileIsWrittenAfterTheCommandReturns)
{
    for (bool destroyPage : {false, true}) {
        SCOPED_TRACE(destroyPage ? "the page destroyed meanwhile" : "the page stays");
        // A pass that finds the page destroyed builds a new one, so the passes do not depend on
        // their order.
        if (!m_window) {
            m_window = std::make_unique<PicAnalyzeTabWindow>();
            m_page = new MateTakedAnlyzWidgetMag(m_window.get());
            m_page->initPageWidgets(m_window.get());
            m_page->installIntoTabWindow(m_window.get());
            m_window->show();
        }
        showPicture(64, 48);
        const QString path = m_out.filePath(QStringLiteral("async.csv"));
        QFile::remove(path);
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        std::atomic<bool> entered{false};
        // The hook keeps its own copy of the gate but only a reference to the flag, so it must be
        // cleared before the flag goes out of scope.
        CsvExportTestControl::setBeforeWrite([gate, &entered] {
            entered = true;
            gate.wait();
        });
        {
            Testing::ScopedModalAnswerer answerer(dialogAnswer(QStringLiteral("async.csv"), m_folder, kAllOn));
            emit m_page->toolBar()->signalExportTempMatrix();
        }
        // The command has returned; the worker holds before writing.
        ASSERT_TRUE(PostedWaits::waitFor([&entered] { return entered.load(); }, 60000));
        // Certain rather than a matter of timing, as the worker cannot go on until the gate opens.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(Testing::messageCalls().empty());
        if (destroyPage) {
            m_window.reset();
            // The page was created with the window as its parent and went with it, so the pointer
            // must not be used again.
            m_page = nullptr;
        }
        // Opened only after the page is gone, so the worker finishes its job with no page left to
        // report to.
        release.set_value();
        if (destroyPage) {
            // The export outlives its page: the file is still written, only the note is dropped.
            EXPECT_TRUE(PostedWaits::waitFor([&path] { return QFile::exists(path); }, 60000));
            waitForWorkers();
            EXPECT_TRUE(Testing::messageCalls().empty());
        } else {
            const auto note = awaitNote();
            EXPECT_EQ(note.state, 0);
        }
        CsvExportTestControl::setBeforeWrite({});
        const QByteArray bytes = exportedBytes(path);
        // 64 line ends in all, 48 of them for the rows of the matrix. The rule options are on too,
        // but the picture has only its global rule, so no rule block adds to the count.
        EXPECT_EQ(bytes.count("\r\n"), 5 + 1 + 5 + 1 + 3 + 1 + 48) << "header, global block and matrix";
    }
}
