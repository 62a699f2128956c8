/*
 * Shows a fixed table of pictures and text under a header that states how many ways there are.
 * loadView asks the engine for the kind of account once and stores it, and both the header's
 * wording and the section count follow from that flag. The section number then decides a row's
 * height, its content and whether a tap does anything. Only the first section reacts, by pushing a
 * web page whose address the engine supplies.
 */
#include "Classes/UI/Sync/VellOstrelNetworkInformationViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

void VellOstrelNetworkInformationViewController::loadView() {
    VellOstrelBaseViewController::loadView();
    setTitle("云端");
    // Must be read before the table gets its data source, as numberOfSectionsInTableView depends
    // on it. Keeping the answer also holds the header and the sections to the same count while the
    // page lives.
    mobileAccount_ = VellOstrelEngine::defaultOstrelEngine().isMobileAccount();
    _tableView = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Plain);
    _tableView->setBackgroundColor(Color::clearColor());
    _tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    _tableView->setDataSource(sharedAs<TableViewDataSource>());
    _tableView->setDelegate(sharedAs<TableViewDelegate>());

    auto header = std::make_shared<View>(Rect{0, 0, 320, 44});
    header->addSubview(IconImageView("networkInformation/networkInformation_titleBG.png", Rect{0, 0, 320, 34}));
    auto label = std::make_shared<Label>(Rect{35, 0, 260, 34});
    // The inserted word is "two" for a mobile account and "three" otherwise, so it has to change
    // together with numberOfSectionsInTableView.
    label->setText(pf::stringWithFormat("您可通过以下%@种途径管理云端资料", mobileAccount_ ? "两" : "三"));
    label->setFont(pf::gfx::Font::systemFontOfSize(14));
    label->setTextColor(Color::colorWithWhiteAlpha(0.412, 1));
    label->setBackgroundColor(Color::clearColor());
    header->addSubview(label);
    _tableView->setTableHeaderView(header);
    view()->addSubview(_tableView);
}

int VellOstrelNetworkInformationViewController::numberOfSectionsInTableView(TableView&) { return mobileAccount_ ? 2 : 3; }

// Heights leave room for the pictures placed in tableViewCellForRowAtIndexPath: the first
// section's ends at 5 + 72 = 77 of 81, the second's at 5 + 186 = 191 of 195. A picture of another
// size needs its height changed here too.
double VellOstrelNetworkInformationViewController::tableViewHeightForRowAtIndexPath(TableView&, IndexPath path) {
    switch (path.section) {
    case 0: return 81;
    case 1: return 195;
    case 2: return 80;
    default: return 0;
    }
}

// Builds a new cell on each call rather than reusing one, so no subviews from another section can
// be left in it.
std::shared_ptr<TableViewCell> VellOstrelNetworkInformationViewController::tableViewCellForRowAtIndexPath(TableView&,
                                                                                                         IndexPath path) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "");
    // An empty view stands in for the selection background, leaving the row's pictures without a
    // coloured bar behind them.
    cell->setSelectedBackgroundView(std::make_shared<View>());
    auto& content = *cell->contentView();
    if (path.section == 0) {
        content.addSubview(IconImageView("networkInformation/networkInformation_type1.png", Rect{4, 4, 32, 32}));
        // This is an image view and not a control: the tap is handled as the selection of the row,
        // in tableViewDidSelectRowAtIndexPath.
        auto button = IconImageView("networkInformation/networkInformation_type2_normal.png", Rect{35, 5, 274, 72});
        button->setHighlightedImage(ObrImagePool::defaultPool().IconImageForNameCache(
            "networkInformation/networkInformation_type2_pressed.png", true));
        content.addSubview(button);
        // Has the same frame as the picture and is added after it, so the centred text lies on
        // top.
        auto text = std::make_shared<Label>(Rect{35, 5, 274, 72});
        text->setText("点击进Wap快速管理");
        text->setFont(pf::gfx::Font::systemFontOfSize(18));
        text->setTextColor(Color::whiteColor());
        text->setTextAlignment(pf::gfx::TextAlignment::Center);
        text->setBackgroundColor(Color::clearColor());
        content.addSubview(text);
    } else if (path.section == 1) {
        content.addSubview(IconImageView("networkInformation/networkInformation_type2.png", Rect{4, 4, 32, 32}));
        content.addSubview(IconImageView("networkInformation/networkInformation_type2_content.png", Rect{28, 5, 292, 186}));
    } else {
        content.addSubview(IconImageView("networkInformation/networkInformation_type3.png", Rect{0, 0, 320, 80}));
    }
    return cell;
}

void VellOstrelNetworkInformationViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    // Done before the section test, so a tap on a row that opens nothing does not leave it
    // selected.
    table.deselectRowAtIndexPathAnimated(path, true);
    if (path.section != 0) return;
    // The address is asked for at each tap and not kept from loadView, so it is the engine's
    // current one.
    auto web = std::make_shared<WebModelController>(VellOstrelEngine::defaultOstrelEngine().wapPageURL(),
                                                    pf::Bundle::localizedString("Wap管理云端"));
    web->setNeedBack(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}
