// Typing at the end of a 30 MB page and of a 10 KB page in a real document window with its
// status panels (byte counts on): 200 keys, and 200 Japanese characters committed by an input
// method. Prints the CPU time per keystroke for both pages and their ratio; a keystroke should
// cost the same whatever the size of the page.
#include "large_pages.h"

#include <QAction> // before the window headers, which the tests get from their precompiled header

#include "shell_fixture.h"

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <ctime>

using namespace quillon;
using namespace quillon::bench;

namespace {

constexpr int Keystrokes = 200;

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QByteArray smallPage()
{
    const QByteArray &large = largeSjisPage();
    return large.first(large.lastIndexOf("\r\n", 10 * 1024) + 2);
}

void typeKey(QWidget *view, int i)
{
    const QChar c = QChar(u'a' + i % 26);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
    QApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i % 26, Qt::NoModifier, QString(c));
    QApplication::sendEvent(view, &release);
}

void commitJapanese(QWidget *view, int i)
{
    static const QString text = QStringLiteral("日本語の文章を入力します");
    QInputMethodEvent preedit(text.mid(i % text.size(), 1), {});
    QApplication::sendEvent(view, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text.mid(i % text.size(), 1));
    QApplication::sendEvent(view, &commit);
}

// CPU seconds per keystroke at the end of page, events (painting included) processed after
// each key as the event loop would.
double perKeystroke(const QByteArray &page, void (*type)(QWidget *, int))
{
    testing::Shell shell([](Settings &s) { s.chkViewBytes = true; });
    shell.open(QStringLiteral("page.html"), page);
    Editor *editor = shell.editor();
    editor->setCaretPosition(editor->length());
    QWidget *view = editor->view();
    view->setFocus();
    QApplication::processEvents(); // the first paint styles the text up to the end
    typeKey(view, 0);              // and the first count of the size panel
    QApplication::processEvents();
    const double start = cpuSeconds();
    for (int i = 0; i < Keystrokes; ++i) {
        type(view, i);
        QApplication::processEvents();
    }
    return (cpuSeconds() - start) / Keystrokes;
}

void report(benchmark::State &state, double large, double small)
{
    state.counters["cpu_ms_per_key_30MB"] = large * 1e3;
    state.counters["cpu_ms_per_key_10KB"] = small * 1e3;
    state.counters["ratio_30MB_to_10KB"] = large / small;
}

void BM_TypeKeys(benchmark::State &state)
{
    double large = 0, small = 0;
    for (auto _ : state) {
        large = perKeystroke(largeSjisPage(), typeKey);
        small = perKeystroke(smallPage(), typeKey);
    }
    report(state, large, small);
}

void BM_TypeJapaneseThroughInputMethod(benchmark::State &state)
{
    double large = 0, small = 0;
    for (auto _ : state) {
        large = perKeystroke(largeSjisPage(), commitJapanese);
        small = perKeystroke(smallPage(), commitJapanese);
    }
    report(state, large, small);
}

} // namespace

BENCHMARK(BM_TypeKeys)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TypeJapaneseThroughInputMethod)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return quillon::bench::runWidgetBenchmarks(argc, argv);
}
