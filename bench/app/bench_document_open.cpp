// Opening a 30 MB Shift-JIS HTML file into a document window (read, decode, load into the editor,
// not shown, so nothing is painted), beside reading and decoding alone. Prints time and peak memory.
#include "windows/document_windows.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "app/main_form.h"
#include "files/pending_file_opener.h"
#include "encoding/text_codec.h"
#include "large_pages.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace quillon;
using namespace quillon::bench;

namespace {

QString pagePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/large.html");
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(largeSjisPage());
        return p;
    }();
    return path;
}

void BM_ReadAndDecode(benchmark::State &state)
{
    const QString path = pagePath();
    resetPeak();
    const long before = statusKiB("VmRSS");
    for (auto _ : state) {
        auto decoded = RecognizeAndDecodeFile(path, true);
        benchmark::DoNotOptimize(std::get<DecodedText>(decoded).text.constData());
    }
    reportMemory(state, before);
}

void BM_OpenIntoDocumentWindow(benchmark::State &state)
{
    const QString path = pagePath();
    QTemporaryDir dataDir;
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    StatusNotes notes;
    PendingFileOpener opener(notes);
    Settings settings;
    const AppPaths paths = AppPaths::resolve(dataDir.path(), QProcessEnvironment());
    TMainForm form({paths, &prompter, &notes, &opener, nullptr, &settings});
    DocumentWindows windows(form);
    resetPeak();
    const long before = statusKiB("VmRSS");
    qsizetype textBytes = 0;
    for (auto _ : state) {
        const DocId doc = windows.CreateMDIChild(path);
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        textBytes = windows.child(doc)->Editor1()->length();
        windows.close(doc);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    reportMemory(state, before);
    // The editor's text and its style bytes are the floor; the goal allows 16 MiB more.
    const double textMiB = double(textBytes) / (1024.0 * 1024.0);
    state.counters["text_MiB"] = textMiB;
    state.counters["goal_MiB"] = 2 * textMiB + 16;
}

} // namespace

BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenIntoDocumentWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pagePath(); // written before any measurement
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
