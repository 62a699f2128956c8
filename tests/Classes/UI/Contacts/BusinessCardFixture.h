// The own business card screen over a manager that holds the own card and records what the
// screen sends, uploads and asks for, inside a navigation stack.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Contacts/BusinessCardTableViewCell.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/testing/UITesting.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

constexpr const char* kOwn = "13800138000";

class OwnCardManager : public ZrContactManager {
public:
    std::shared_ptr<BusinessCardDTO> GetContactFullInfo(const std::string& number) override {
        return number == kOwn ? card : nullptr;
    }
    void reqSetUserInfoModifyHead(const std::shared_ptr<BusinessCardDTO>& sent, bool modifyHead) override {
        this->sent.push_back(sent);
        EXPECT_FALSE(modifyHead);
    }
    void upLoadHeadImg(const std::shared_ptr<const pf::gfx::Image>& photo) override { uploads.push_back(photo); }
    std::shared_ptr<pf::gfx::Image> GetBigHeadImage(const std::string& number) override {
        return number == kOwn ? bigHead : nullptr;
    }
    std::shared_ptr<pf::gfx::Image> GetLastTimeOriginalHeadImage(const std::vector<std::string>& mobiles) override {
        originalAsked.push_back(mobiles);
        return mobiles == std::vector<std::string>{kOwn} ? originalHead : nullptr;
    }
    std::shared_ptr<BusinessCardDTO> card;
    std::vector<std::shared_ptr<BusinessCardDTO>> sent;
    std::vector<std::shared_ptr<const pf::gfx::Image>> uploads;
    std::shared_ptr<pf::gfx::Image> bigHead, originalHead;
    std::vector<std::vector<std::string>> originalAsked;
};

class OwnAccount : public ZrDataCenter {
public:
    std::optional<std::string> mobile() const override { return std::string(kOwn); }
};

class BusinessCardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        manager = std::make_shared<OwnCardManager>();
        pf::Singletons::install<ZrContactManager>(manager);
        pf::Singletons::install<ZrDataCenter>(std::make_shared<OwnAccount>());
        screen = t::makeScreen();
    }

    std::shared_ptr<BusinessCardDTO> ownCard(const std::string& name) {
        auto card = std::make_shared<BusinessCardDTO>();
        card->setMobile(kOwn);
        card->setNickname(name);
        manager->card = card;
        return card;
    }

    // The screen pushed over a root screen (a plain screen unless given).
    std::shared_ptr<BusinessCardViewController> show(std::shared_ptr<BusinessCardViewController> card = nullptr,
                                                     std::shared_ptr<ViewController> root = nullptr) {
        if (!card) card = BusinessCardViewController::create();
        nav = NvNavigationController::withRootViewController(root ? root : std::make_shared<NvCommonController>());
        screen->setRootViewController(nav);
        t::runUntilIdle();
        nav->pushViewControllerAnimated(card, false);
        t::runUntilIdle();
        return card;
    }

    static std::vector<std::string> titles(const BusinessCardViewController& card) {
        std::vector<std::string> out;
        for (auto& row : card.dataSource()) out.push_back(row->dataTitle);
        return out;
    }

    static std::shared_ptr<BusinessCardTableViewCell> cell(BusinessCardViewController& card, int row) {
        card.tableView()->scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath::indexPathForRowInSection(row, 0),
                                                                        TableViewScrollPosition::None, false);
        t::runUntilIdle();
        return std::dynamic_pointer_cast<BusinessCardTableViewCell>(
            card.tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0)));
    }

    // The screen's own back item in the bar.
    bool tapBack() {
        auto item = nav->topViewController()->navigationItem()->leftBarButtonItem();
        if (!item || !item->customView() || !item->customView()->window()) return false;
        t::tap(*item->customView());
        t::runUntilIdle();
        return true;
    }

    std::shared_ptr<OwnCardManager> manager;
    std::shared_ptr<Window> screen;
    std::shared_ptr<NvNavigationController> nav;
};

