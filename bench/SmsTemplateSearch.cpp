// The favourites search of the SMS template screen over 1,000 templates of about 70 Chinese
// characters: each keystroke of an 8-digit keypad query and of an 8-letter query through the
// screen's search (rows, match and results reload), beside the bare matcher calls over the same
// texts and queries. Reported per query: the slowest keystroke of each and the ratio of their
// totals. Goal: one frame (16 ms) per keystroke, within 3x of the bare matcher.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/testing/UITesting.h"
#include "bench/TempHome.h"

namespace {

constexpr int kTemplates = 1000;
constexpr int kCharacters = 70;
namespace t = pf::ui::testing;
using Clock = std::chrono::steady_clock;

// Greetings' common characters; every tenth template starts with 祝你新年 so the queries match.
std::vector<std::string> templates() {
    const std::vector<std::string> pool = {"祝", "你", "新", "年", "快", "乐", "万", "事", "如", "意", "身", "体",
                                           "健", "康", "工", "作", "顺", "利", "家", "庭", "幸", "福", "美", "满",
                                           "心", "想", "成", "真", "天", "天", "开", "心", "，", "。", "朋", "友"};
    std::vector<std::string> out;
    for (int i = 0; i < kTemplates; ++i) {
        std::string text = i % 10 == 0 ? "祝你新年" : "";
        for (int c = int(pf::Text::utf16Length(text)); c < kCharacters; ++c)
            text += pool[size_t(i * 7 + c * 13 + c / 5) % pool.size()];
        out.push_back(text);
    }
    return out;
}

struct Screen {
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvShareMessageViewController> screen;
    std::vector<std::u16string> texts;
};

Screen& screen() {
    static Screen s = [] {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench");
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        pf::RunLoop::main();
        pf::Clock::useManual();
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        Screen made;
        auto favors = NvSmsCloudManager::shareInstance().loadAllFavors();
        int id = 1;
        for (const auto& text : templates()) {
            auto sms = std::make_shared<NvSmsCloudSmsContentModel>();
            sms->smsid = id++;
            sms->sms = text;
            sms->className = "节日祝福";
            favors->iFavorSMSes.push_back(sms);
            made.texts.push_back(pf::Text::toUtf16(text));
        }
        if (!favors->writeToFile()) std::abort();
        made.window = t::makeScreen();
        auto root = std::make_shared<NvCommonController>();
        auto nav = NvNavigationController::withRootViewController(root);
        made.window->setRootViewController(nav);
        t::runUntilIdle();
        made.screen = NvShareMessageViewController::create();
        nav->pushViewControllerAnimated(made.screen, false);
        t::runUntilIdle();
        made.screen->tabButtonBarDidSelectedDeSelected(*made.screen->tabButtonBar(), 1, 0);
        t::runUntilIdle();
        if (made.screen->favorRows().size() != size_t(kTemplates)) std::abort();
        return made;
    }();
    return s;
}

// The bare matcher over every text for one query; the number of matches.
size_t bareSearch(const std::vector<std::u16string>& texts, const std::u16string& query, bool t9) {
    size_t found = 0;
    for (const auto& text : texts) {
        const PinyinRange r = t9 ? T9MatchRange(text.c_str(), query.c_str()) : PinyinMatchRange(text.c_str(), query.c_str());
        found += r.length > 0;
    }
    return found;
}

void typeEachPrefix(benchmark::State& state, const std::string& query, bool t9) {
    auto& s = screen();
    double slowestScreen = 0, slowestBare = 0, totalScreen = 0, totalBare = 0;
    size_t found = 0, bareFound = 0;
    for (auto _ : state) {
        double iterationSlowest = 0;
        for (size_t n = 1; n <= query.size(); ++n) {
            const std::string prefix = query.substr(0, n);
            auto start = Clock::now();
            s.screen->updateSmsSearchWithSearchStringIsT9Search(prefix, t9);
            const double screenTime = std::chrono::duration<double>(Clock::now() - start).count();
            found += s.screen->searchResultDataSource().size();
            start = Clock::now();
            bareFound += bareSearch(s.texts, pf::Text::toUtf16(prefix), t9);
            const double bareTime = std::chrono::duration<double>(Clock::now() - start).count();
            iterationSlowest = std::max(iterationSlowest, screenTime);
            slowestScreen = std::max(slowestScreen, screenTime);
            slowestBare = std::max(slowestBare, bareTime);
            totalScreen += screenTime;
            totalBare += bareTime;
        }
        state.SetIterationTime(iterationSlowest);
    }
    if (found != bareFound) state.SkipWithError("the screen and the bare matcher found different templates");
    if (found == 0) state.SkipWithError("the query matched nothing");
    state.counters["screen_slowest_ms"] = slowestScreen * 1000;
    state.counters["bare_slowest_ms"] = slowestBare * 1000;
    state.counters["ratio"] = totalBare > 0 ? totalScreen / totalBare : 0;
}

// 祝你新年 ("zhunixin") on the keypad and in letters.
void KeypadKeystroke(benchmark::State& state) { typeEachPrefix(state, "94864946", true); }
void LetterKeystroke(benchmark::State& state) { typeEachPrefix(state, "zhunixin", false); }

}  // namespace

BENCHMARK(KeypadKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LetterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
