// A key typed at the end of a text view holding a long text, at the chat field's width in the
// system font: each key lays the text out again for its content size. Texts: Chinese with no
// space to wrap at (every line breaks between characters), and Latin words; ms_per_key is the
// time of one key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/UI/TextView.h"

namespace {

std::string text(bool chinese, int64_t units) {
    const std::string piece = chinese ? "今天我们去公园散步天气很好" : "meet me at the station ";
    std::string out;
    while (int64_t(out.size()) < units * (chinese ? 3 : 1)) out += piece;
    return out.substr(0, size_t(units * (chinese ? 3 : 1)));
}

void typeAKey(benchmark::State& state, bool chinese) {
    auto view = std::make_shared<pf::ui::TextView>(pf::gfx::Rect{0, 0, 234, 40});
    view->setFont(pf::gfx::Font::systemFontOfSize(16));
    view->setText(text(chinese, state.range(0)));
    const std::string key = chinese ? "好" : "a";
    double seconds = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        view->insertText(key);
        view->deleteBackward();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
    // Two edits an iteration, each laying the text out.
    state.counters["ms_per_key"] = seconds / double(state.iterations()) / 2 * 1e3;
}

void BM_KeyIntoChinese(benchmark::State& state) { typeAKey(state, true); }
void BM_KeyIntoLatin(benchmark::State& state) { typeAKey(state, false); }

}  // namespace

BENCHMARK(BM_KeyIntoChinese)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyIntoLatin)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
