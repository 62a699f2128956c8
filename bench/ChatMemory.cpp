// Resident memory over a long session: 50 chats of 40 messages each (texts, sent pictures with
// their 240 x 180 thumbnails, received pictures of 1600 x 1200) opened one after another on the
// chat screen over the real store, then closed; the whole walk twice. Resident memory is read
// after each round (after the allocator has handed back what it keeps free), beside the figure
// before the first round.
// Goals: resident memory after the second round no higher than after the first (within 2 MB,
// the allocator's noise); no closed chat screen still alive; no picture in the pool decoded
// larger than a thumbnail (a received 1600 x 1200 picture at full size is 7.7 MB).
// FiftyOtherChats then walks the same 50 chats and 50 never opened before, whose thumbnails are
// all new to the pool: the pool keeps at most its budget of them (8 MB, about 50 of the 400
// thumbnails), so the round over the new chats grows resident memory by no more than the noise
// (it grew by every thumbnail drawn, 21 MB a round, while the pool kept them all), and resident
// memory stays within the budget plus noise of what the first round left.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/VellTableView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "bench/TempHome.h"
#include "tests/support/AddressBookFixture.h"

namespace {

namespace t = pf::ui::testing;
using E = ZrMessageEntity;
constexpr int kChats = 50;  // a round; the store holds twice as many
constexpr int kMessages = 40;
constexpr const char* kUin = "424242";

std::string peer(int chat) { return "139" + std::to_string(10000000 + chat); }

// Every tenth message a picture, every other of them received; the rest texts.
std::shared_ptr<E> message(int chat, int i) {
    auto m = std::make_shared<E>();
    m->mobile = peer(chat);
    m->svrid = 0x5A5A000000000000 + chat * kMessages + i;
    m->state = 2;
    m->time = 1700000000.0 + chat * 86400 + i * 60;
    const bool picture = i % 10 == 3, received = i % 20 == 3;
    m->flag = picture ? (received ? E::kFlagReceived : E::kFlagSent) : (i % 3 ? E::kFlagReceived : E::kFlagSent);
    if (picture) {
        m->contentType = E::kTypePicture;
        m->content = "pic" + std::to_string(chat) + "x" + std::to_string(i);
    } else {
        m->content = i % 2 ? "好的/微笑 明天见" : "周末一起去爬山吗？第" + std::to_string(i) + "条";
    }
    return m;
}

struct Pictures {
    pf::Data full, sentThumb, receivedThumb;
};

// A received picture is kept whole with a thumbnail in a 120-point box, as the receiver makes
// it; a sent one has the sender's 240 x 180 thumbnail.
Pictures pictures() {
    Pictures p{testsupport::AddressBookFixture::samplePhoto(1600, 1200),
               testsupport::AddressBookFixture::samplePhoto(240, 180), {}};
    p.receivedThumb = E::transformImageWidthHeightPath(*pf::gfx::Image::imageWithData(p.full), 120, 120,
                                                       *NvFileManager::thumbImagePath() + "/made.png");
    return p;
}

void writePictures(const E& m, const Pictures& p) {
    const std::string file = m.content + ".png";
    const bool received = m.flag == E::kFlagReceived;
    if (!pf::Files::writeAtomically(*NvFileManager::thumbImagePath() + "/" + file,
                                    received ? p.receivedThumb : p.sentThumb) ||
        !pf::Files::writeAtomically(*NvFileManager::fullImagePath() + "/" + file, p.full))
        std::abort();
}

struct Rig {
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvNavigationController> nav;
};

Rig& rig() {
    static Rig r = [] {
        benchsupport::makeTempHome("brevix-bench-chatmemory");
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        pf::RunLoop::main();
        pf::Clock::useManual();
        ZrDataCenter::initData();
        auto& center = ZrDataCenter::GetInstance();
        center.setUin(std::string(kUin));
        center.setMobile(std::string("13800138000"));
        pf::Files::createDirectories(*NvFileManager::thumbImagePath());
        pf::Files::createDirectories(*NvFileManager::fullImagePath());
        const Pictures files = pictures();
        std::vector<std::shared_ptr<E>> all;
        for (int c = 0; c < 2 * kChats; ++c)
            for (int i = 0; i < kMessages; ++i) {
                auto m = message(c, i);
                if (m->contentType == E::kTypePicture) writePictures(*m, files);
                all.push_back(std::move(m));
            }
        if (!center.insertMessages(all)) std::abort();
        Rig made;
        made.window = t::makeScreen();
        made.nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        made.window->setRootViewController(made.nav);
        t::runUntilIdle();
        return made;
    }();
    return r;
}

double residentMB() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f || std::fscanf(f, "%ld %ld", &pages, &resident) != 2) std::abort();
    std::fclose(f);
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Scrolls back through the older pages until the whole chat has been shown.
void showAll(VellChatViewController& chat, const std::string& mobile) {
    auto& table = *chat.tableView();
    for (int page = 2; chat.data().size() < size_t(kMessages); ++page) {
        if (page > kMessages / VellChatViewController::kPageSize + 1) std::abort();
        auto rows = VellChatViewController::readPages(mobile, false, false, page);
        const auto cursor = VellChatViewController::labelMessages(rows, std::nullopt);
        chat.loadOlderDataEnd(std::move(rows), cursor, table.contentOffset(), table.contentSize());
        table.layoutIfNeeded();
        // Each row drawn once, as a finger scrolling up through them draws it.
        for (double y = table.contentSize().height; y > 0; y -= table.bounds().height()) {
            table.setContentOffset({0, std::max(0.0, y - table.bounds().height())});
            table.layoutIfNeeded();
        }
    }
}

// Opens each chat of a round from `first` on, lets it draw, closes it; the screens it closed, to
// see which live on.
std::vector<std::weak_ptr<VellChatViewController>> walk(Rig& r, int first = 0) {
    std::vector<std::weak_ptr<VellChatViewController>> closed;
    for (int c = first; c < first + kChats; ++c) {
        auto chat = VellChatViewController::initWithMobile(peer(c));
        r.nav->pushViewControllerAnimated(chat, false);
        t::advance(0.5);
        showAll(*chat, peer(c));
        r.nav->popViewControllerAnimated(false);
        t::advance(0.5);
        closed.push_back(chat);
    }
    t::runUntilIdle();
    return closed;
}

void BM_FiftyChatsTwice(benchmark::State& state) {
    auto& r = rig();
    for (auto _ : state) {
        const double before = residentMB();
        auto first = walk(r);
        const double afterFirst = residentMB();
        auto second = walk(r);
        const double afterSecond = residentMB();
        size_t alive = 0;
        for (const auto* round : {&first, &second})
            for (const auto& w : *round) alive += !w.expired();
        state.counters["rssBeforeMB"] = before;
        state.counters["rssRound1MB"] = afterFirst;
        state.counters["rssRound2MB"] = afterSecond;
        state.counters["growthMB"] = afterSecond - afterFirst;
        state.counters["closedScreensAlive"] = double(alive);
        state.counters["poolPictures"] = double(ObrImagePool::defaultPool().count());
        state.counters["poolLargestPixels"] = double(ObrImagePool::defaultPool().largestPixels());
    }
}

void BM_FiftyOtherChats(benchmark::State& state) {
    auto& r = rig();
    auto& pool = ObrImagePool::defaultPool();
    for (auto _ : state) {
        walk(r);
        const double afterSeen = residentMB();
        const size_t poolAfterSeen = pool.budgetedBytes();
        const auto closed = walk(r, kChats);
        const double afterOther = residentMB();
        size_t alive = 0;
        for (const auto& w : closed) alive += !w.expired();
        state.counters["rssSeenChatsMB"] = afterSeen;
        state.counters["rssOtherChatsMB"] = afterOther;
        state.counters["growthMB"] = afterOther - afterSeen;
        state.counters["budgetMB"] = double(ObrImagePool::kPictureBudgetBytes) / (1024.0 * 1024.0);
        state.counters["poolSeenMB"] = double(poolAfterSeen) / (1024.0 * 1024.0);
        state.counters["poolOtherMB"] = double(pool.budgetedBytes()) / (1024.0 * 1024.0);
        state.counters["closedScreensAlive"] = double(alive);
    }
}

}  // namespace

BENCHMARK(BM_FiftyChatsTwice)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftyOtherChats)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
