// The report editor's document export, offscreen: a report of 50 pages (a titled cover, 48
// content pages each with a radiometric picture, an offline picture written as a file, and a
// text unit, and a summary page) exported through the editor's tool-bar slot, its export
// dialog answered by the widget set's test hook, as ODF text and as PDF.
//
// Peer (same run, same machine): LibreOffice's own PDF export of the ODF text the editor
// wrote, `soffice --headless --norestore -env:UserInstallation=<profile> --convert-to pdf
// --outdir <dir> report.odt`, one process per conversion as a user runs it, with a profile
// made by one untimed conversion first (a user's LibreOffice has its profile already); it
// converts the same document to the same format on the threads LibreOffice chooses.
//
// Counters of BM_Ratios: "odt_per_peer" (our ODF text export's time over the peer's, target
// <= 0.5) and "pdf_per_peer" (our PDF export over the peer's, target <= 1.0). BM_CancelLatency:
// Cancel pressed on the overlay when a random page (1..49) is done; "cancel_ms" is the
// longest time from the press to the generator's end signal over the runs, "cancel_budget"
// that time over 100 ms (target <= 1).
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/dialogs/exportdocumentdialog.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "bench/report_editor_bench.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

constexpr int kContentPages = 48;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The application object with the registry and collections the editor finds, the pictures
// and an editor holding the report.
struct Environment
{
    Environment()
    {
        ReportEditorBench::application(QDir(dir.path()), "report_editor_export", QStringLiteral("ReportEditorExport"));
        out = dir.filePath(QStringLiteral("out"));
        if (!QDir().mkpath(out))
            return;
        std::vector<std::string> paths;
        for (int i = 0; i < kContentPages; ++i) {
            const QString path = dir.filePath(QStringLiteral("IR_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            if (!ReportEditorBench::writeOfflinePicture(path, kWidth, kHeight, i + 1))
                return;
            paths.push_back(path.toStdString());
        }
        editor = std::make_unique<ExportReportWidget>();
        editor->init();
        editor->resize(1280, 800);
        editor->show();
        auto* cover = new CoverPageItemObj;
        const QList<ReportCellItem*> titles = cover->cellsOfType(TextUnitItem::Type);
        if (titles.isEmpty())
            return;
        static_cast<TextUnitItem*>(titles.front())->setText(QStringLiteral("Boiler house survey"));
        if (!editor->appendEntryItem(editor->entryContainer(), new CoverEntryItem(cover)))
            return;
        const std::vector<TakedMaterial*> made = MaterialTakedManager().createTakedMaterialsParallel(paths);
        if (made.size() != paths.size())
            return;
        int index = 0;
        for (TakedMaterial* material : made) {
            if (!material)
                return;
            auto* page = new ContentPageItemObj;
            while (page->lineCount() < 2)
                page->appendLine();
            auto* cell = new RadiometricCellItem(30, 20);
            page->lineAt(0)->insertCell(cell);
            cell->setTakedMaterial(material);
            page->setChiefCell(cell);
            auto* words = new TextUnitItem(64, 3, 1);
            words->setText(QStringLiteral("Finding %1: the bearing housing runs hot").arg(++index));
            words->updateText();
            page->lineAt(1)->insertCell(words);
            if (!editor->appendEntryItem(editor->entryContainer(), new ContentPageEntryItem(page)))
                return;
        }
        if (!editor->appendEntryItem(editor->entryContainer(), new SummaryPageEntryItem))
            return;
        generator = editor->findChild<ReportGenerator*>();
        ready = generator && editor->entryContainer()->entryItems().size() == kContentPages + 2
                && PostedWaits::drainPosts();
    }

    QTemporaryDir dir;
    QString out;
    std::unique_ptr<ExportReportWidget> editor;
    ReportGenerator* generator = nullptr;
    bool ready = false;
};

// Dropped by main() after the run: widgets cannot go once exit() has begun.
std::unique_ptr<Environment> g_environment;

Environment& environment()
{
    if (!g_environment)
        g_environment = std::make_unique<Environment>();
    return *g_environment;
}

// Mean wall times of the exports and of the peer in this run, in milliseconds.
struct Means
{
    double odt = 0;
    double pdf = 0;
    double peer = 0;
};
Means& means()
{
    static Means made;
    return made;
}

ProgressWidget* findOverlay()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* overlay = qobject_cast<ProgressWidget*>(top))
            return overlay;
        if (auto* overlay = top->findChild<ProgressWidget*>())
            return overlay;
    }
    return nullptr;
}

// The export dialog answered with the name and format, the overwrite question confirmed and
// the end dialog closed; counts the end dialogs.
Testing::Answerer answerExport(int format, int* ends)
{
    return [format, ends](QDialog* dialog, const Testing::ModalCall& call) {
        if (auto* exportDialog = qobject_cast<ExportDocumentDialog*>(dialog)) {
            exportDialog->docNameLineEdit()->setText(QStringLiteral("report"));
            exportDialog->formatComboBox()->setCurrentIndex(format == ExportDocumentDialog::PdfFormat ? 1 : 0);
            return Testing::clickConfirm()(dialog, call);
        }
        if (dialog && dialog->objectName() == QLatin1String("ExportDocumentOverwriteQuestion"))
            return Testing::clickConfirm()(dialog, call);
        ++*ends;
        return Testing::reject()(dialog, call);
    };
}

// One export through the editor; true when it ended with the written file.
bool exportThroughEditor(Environment& env, int format)
{
    UserDataRecord().setExportReportPath(env.out);
    int ends = 0;
    bool ended = false;
    bool success = false;
    const QMetaObject::Connection end =
        QObject::connect(env.generator, &ReportGenerator::signalEndGenerateReport, [&](bool ok, const QString&) {
            ended = true;
            success = ok;
        });
    Testing::ScopedModalAnswerer answerer(answerExport(format, &ends));
    env.editor->onExportDocument();
    const bool done = PostedWaits::waitFor([&] { return ended && ends > 0; }, 600000);
    QObject::disconnect(end);
    return done && success;
}

void BM_EditorExport(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.ready) {
        state.SkipWithError("the pictures or the editor could not be made");
        return;
    }
    const int format = state.range(0) == 1 ? ExportDocumentDialog::PdfFormat : ExportDocumentDialog::OdtFormat;
    double elapsed = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!exportThroughEditor(env, format)) {
            state.SkipWithError("the export failed");
            return;
        }
        elapsed += double(clock.elapsed());
        ++runs;
    }
    (format == ExportDocumentDialog::PdfFormat ? means().pdf : means().odt) = elapsed / runs;
    state.counters["ms"] = elapsed / runs;
}
BENCHMARK(BM_EditorExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

bool convertWithSoffice(const QString& soffice, const QString& profile, const QString& odt, const QString& outDir)
{
    QProcess process;
    process.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                            QStringLiteral("-env:UserInstallation=file://") + profile,
                            QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                            outDir, odt});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return false;
    return QFileInfo(QDir(outDir).filePath(QStringLiteral("report.pdf"))).size() > 0;
}

void BM_PeerSofficeToPdf(benchmark::State& state)
{
    Environment& env = environment();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!env.ready || soffice.isEmpty()) {
        state.SkipWithError(soffice.isEmpty() ? "soffice is not installed" : "the editor could not be made");
        return;
    }
    // The document the editor wrote.
    if (!exportThroughEditor(env, ExportDocumentDialog::OdtFormat)) {
        state.SkipWithError("the export failed");
        return;
    }
    const QString odt = QDir(env.out).filePath(QStringLiteral("report.odt"));
    const QString profile = env.dir.filePath(QStringLiteral("soffice-profile"));
    const QString converted = env.dir.filePath(QStringLiteral("converted"));
    if (!convertWithSoffice(soffice, profile, odt, converted)) {
        state.SkipWithError("soffice could not convert the document");
        return;
    }
    double elapsed = 0;
    int runs = 0;
    for (auto _ : state) {
        QFile::remove(QDir(converted).filePath(QStringLiteral("report.pdf")));
        QElapsedTimer clock;
        clock.start();
        if (!convertWithSoffice(soffice, profile, odt, converted)) {
            state.SkipWithError("soffice could not convert the document");
            return;
        }
        elapsed += double(clock.elapsed());
        ++runs;
    }
    means().peer = elapsed / runs;
    state.counters["ms"] = elapsed / runs;
}
BENCHMARK(BM_PeerSofficeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Ratios(benchmark::State& state)
{
    for (auto _ : state) {
    }
    const Means& m = means();
    if (m.peer <= 0 || m.odt <= 0 || m.pdf <= 0) {
        state.SkipWithError("an export or the peer did not run");
        return;
    }
    state.counters["odt_per_peer"] = m.odt / m.peer;
    state.counters["pdf_per_peer"] = m.pdf / m.peer;
}
BENCHMARK(BM_Ratios)->Iterations(1);

void BM_CancelLatency(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.ready) {
        state.SkipWithError("the pictures or the editor could not be made");
        return;
    }
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pageOf(1, kContentPages + 1);
    double longest = 0;
    for (auto _ : state) {
        const int cancelAt = pageOf(random);
        UserDataRecord().setExportReportPath(env.out);
        int pages = 0;
        bool ended = false;
        QElapsedTimer clock;
        const QMetaObject::Connection step =
            QObject::connect(env.generator, &ReportGenerator::signalGeneOnePageFinished, [&](bool) {
                if (++pages != cancelAt)
                    return;
                ProgressWidget* overlay = findOverlay();
                clock.start();
                if (overlay)
                    emit overlay->signalCancelRequested();
            });
        const QMetaObject::Connection end =
            QObject::connect(env.generator, &ReportGenerator::signalEndGenerateReport, [&](bool, const QString&) {
                ended = true;
                if (clock.isValid())
                    longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
            });
        int ends = 0;
        {
            Testing::ScopedModalAnswerer answerer(answerExport(ExportDocumentDialog::OdtFormat, &ends));
            env.editor->onExportDocument();
            const bool done = PostedWaits::waitFor([&] { return ended; }, 600000) && PostedWaits::drainPosts();
            QObject::disconnect(step);
            QObject::disconnect(end);
            if (!done || !clock.isValid() || !env.generator->wasCancelled() || ends != 0) {
                state.SkipWithError("the export was not cancelled");
                return;
            }
        }
    }
    state.counters["cancel_ms"] = longest;
    state.counters["cancel_budget"] = longest / 100.0;
}
BENCHMARK(BM_CancelLatency)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchApplication::runThenDrop(argc, argv, [] {
        const bool drained = !g_environment || PostedWaits::drainPosts();
        g_environment.reset();
        return drained;
    });
}
