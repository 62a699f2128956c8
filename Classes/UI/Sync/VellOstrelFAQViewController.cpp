/*
 * Shows each question as a section header of a plain table and its answer as that section's single
 * row, which exists only while the section is open. The constructor fills parallel vectors of
 * titles, contents and open flags, all indexed by section, and the table callbacks read them. A
 * tap on a header flips one flag and reloads the table, which then asks again for row counts,
 * arrows and heights. The cell takes its height from the same method the table uses, so the drawn
 * pieces and the row stay in step.
 */
#include "Classes/UI/Sync/VellOstrelFAQViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AttributedLabel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// Runs parallel to answers(): entry i is answered by entry i there. The first seven form a set of
// their own, so a question added or moved here shifts the count and the indexes used in the
// constructor.
const char* const kQuestions[] = {
    "用手机号和Vell号同步有什么区别？我该如何选择？ ",
    "我之前用Vell号备份过，现在想改用手机号要怎么操作？",
    "我同时用多部手机，之前已用一个手机号备份过，现在还需重新激活吗？",
    "我之前使用过的手机帐号可以继续使用吗？",
    "手机帐号如何保护我的通讯录隐私安全？",
    "更换手机设备时，如何实现通讯录的转移？",
    "更换手机号时，如何实现通讯录的转移？",
    "使用Vell号时，为什么我要设置通讯录密码？它有什么作用？",
    "使用Vell号时，忘记通讯录密码，如何找回？",
};
// Shorter wordings of the last two questions above, paired in the constructor with answers 7 and
// 8.
const char* const kShortQuestions[] = {"为什么我要设置通讯录密码？它有什么作用？", "忘记通讯录密码，如何找回？"};

// Reads both addresses from the settings at call time, so a controller keeps those it was built
// with. The space after each address sets it apart from the words that follow, as the answer label
// looks for links in this text.
std::vector<std::string> answers() {
    const std::string cloud = pf::Settings::string("VellOstrelWapPageURL");
    const std::string reset = pf::Settings::string("VellOstrelPasswordResetURL");
    return {
        "手机帐号只能通过短信验证重置密码，在网页上也只能通过官方网站管理；Vell号帐号无需手机验证，"
        "还可以通过Vell的各项网络服务和邮箱管理。您可按自己的习惯选择。",
        "请先确认手机上的通讯录是完整的（必要时先用Vell号恢复），再用手机号登录并备份，然后到云端通讯录网站" +
            cloud + " 清除旧的云端资料。",
        "不需要重新激活。用同一个手机号和密码登录即可，两部手机的通讯录会合并在一起；如果想分开保存，请使用不同的手机号。",
        "可以继续使用。如果忘记了密码，可以通过短信验证重置。",
        "通讯录的存储和传输都按国际标准加密，备份免费保存在Vell的服务器上。请确保所用的手机号一直有效。",
        "把SIM卡装到新手机上，用手机号和密码登录，然后点击“恢复通讯录”即可。",
        "如果旧手机号仍在使用，一切照旧；否则请注销旧帐号，到云端通讯录网站" + cloud +
            " 清除云端资料，再用新手机号注册。",
        "Vell把您的通讯录保存在它的应用箱中，设置通讯录密码后，即使Vell号被盗，通讯录依然安全。",
        pf::stringWithFormat("请登入%@ 进行通讯录密码的重置。", reset),
    };
}

}  // namespace

// Keeps the three vectors equal in length. A style without a branch leaves them empty, so the
// table has no sections and the unchecked lookups by section are not reached.
VellOstrelFAQViewController::VellOstrelFAQViewController(int faqStyle) : _faqStyle(faqStyle) {
    const auto all = answers();
    if (faqStyle == 0 || faqStyle == 2) {
        const size_t n = faqStyle == 0 ? 7 : 9;
        _titles.assign(std::begin(kQuestions), std::begin(kQuestions) + n);
        _contents.assign(all.begin(), all.begin() + long(n));
        _titleStates.assign(n, false);
    } else if (faqStyle == 1) {
        _titles.assign(std::begin(kShortQuestions), std::end(kShortQuestions));
        _contents = {all[7], all[8]};
        _titleStates.assign(2, true);
    }
}

std::shared_ptr<VellOstrelFAQViewController> VellOstrelFAQViewController::initWithFAQStyle(int faqStyle) {
    return std::make_shared<VellOstrelFAQViewController>(faqStyle);
}

void VellOstrelFAQViewController::loadView() {
    VellOstrelBaseViewController::loadView();
    setTitle("常见问题");
    _tableView = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Plain);
    _tableView->setBackgroundColor(Color::clearColor());
    _tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    _tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    _tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(_tableView);
}

// An open section has one row and a closed one none, so folding needs nothing but the flag and a
// reload.
int VellOstrelFAQViewController::tableViewNumberOfRowsInSection(TableView&, int section) {
    return section < int(_titleStates.size()) && _titleStates[size_t(section)] ? 1 : 0;
}

std::shared_ptr<View> VellOstrelFAQViewController::tableViewViewForHeaderInSection(TableView&, int section) {
    auto& pool = ObrImagePool::defaultPool();
    auto header = std::make_shared<ImageView>(pool.IconImageForNameCache("faq/faq_titleBG.png", true));
    header->setFrame(Rect{0, 0, 320, 51});
    header->setUserInteractionEnabled(true);
    const bool open = _titleStates[size_t(section)];
    auto arrow = std::make_shared<ImageView>(
        pool.IconImageForNameCache(open ? "faq/faq_titleArrowDown.png" : "faq/faq_titleArrowRight.png", true));
    // The image turns from 10 x 14 to 14 x 10 when open. Both frames have their vertical centre at
    // 24 (17 + 7 and 19 + 5), so the arrow keeps its height in the header.
    arrow->setFrame(open ? Rect{12, 19, 14, 10} : Rect{15, 17, 10, 14});
    header->addSubview(arrow);
    auto question = std::make_shared<Label>(Rect{46, 0, 270, 51});
    question->setText(_titles[size_t(section)]);
    question->setTextColor(Color::colorWithWhiteAlpha(0.2, 1));
    question->setFont(pf::gfx::Font::boldSystemFontOfSize(14));
    question->setNumberOfLines(2);
    question->setAdjustsFontSizeToFitWidth(true);
    question->setMinimumFontSize(12);
    question->setBackgroundColor(Color::clearColor());
    header->addSubview(question);
    auto button = Button::buttonWithType(ButtonType::Custom);
    // Covers the whole header and is added last, above arrow and text, so a tap anywhere on the
    // question reaches it.
    button->setFrame(Rect{0, 0, 320, 51});
    // The tag is how titleButtonPressed learns which section was tapped.
    button->setTag(section);
    button->addTargetActionForControlEvents(pf::Action(self(), &VellOstrelFAQViewController::titleButtonPressed),
                                            ControlEvent::TouchUpInside);
    header->addSubview(button);
    return header;
}

void VellOstrelFAQViewController::titleButtonPressed(const pf::Value& sender) {
    auto button = sender.object<Button>();
    if (!button) return;
    const int section = button->tag();
    if (section < 0 || section >= int(_titleStates.size())) return;
    const bool wasOpen = _titleStates[size_t(section)];
    _titleStates[size_t(section)] = !wasOpen;
    // The reload must come before the scroll: row 0 of the section exists only once the table has
    // seen the flag set. After closing there is no such row, hence the test of the earlier state.
    _tableView->reloadData();
    if (!wasOpen) _tableView->scrollToRowAtIndexPathAtScrollPositionAnimated({section, 0}, TableViewScrollPosition::Top, true);
}

// Measures the answer at most 290 wide and 640 high and adds 48 for the background pieces around
// it. A text 51 high gives 99.
double VellOstrelFAQViewController::tableViewHeightForRowAtIndexPath(TableView&, IndexPath path) {
    pf::gfx::AttributedString text(_contents[size_t(path.section)]);
    const pf::gfx::Range all{0, text.length()};
    text.setFont(all, pf::gfx::Font::systemFontOfSize(14));
    pf::gfx::ParagraphStyle style;
    style.alignment = pf::gfx::TextAlignment::Justified;
    text.setParagraphStyle(all, style);
    double height = AttributedLabel::sizeOfAttributedTextConstrainedToSize(text, {290, 640}).height + 48;
    // Two long answers get 30 more. Section 0 covers the first answer in sets 0 and 2 and, in set
    // 1, the password answer, which is the same text as section 7 of set 2.
    if (path.section == 0 || (_faqStyle == 2 && path.section == 7)) height += 30;
    return height;
}

// Builds a new cell on each call and stretches only the middle background piece. With a height of
// 99 the middle is 51 high from y 26, the bottom piece runs from 77 to 84, and 15 stay free below.
std::shared_ptr<TableViewCell> VellOstrelFAQViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                         IndexPath path) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "FAQCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::clearColor());
    const double height = tableViewHeightForRowAtIndexPath(table, path);
    auto& pool = ObrImagePool::defaultPool();
    const auto piece = [&](const char* name, const Rect& frame) {
        auto image = std::make_shared<ImageView>(pool.IconImageForNameCache(name, true));
        image->setFrame(frame);
        cell->contentView()->addSubview(image);
    };
    piece("faq/faq_shadow.png", Rect{0, 0, 320, 10});
    piece("faq/faq_contentBG_top.png", Rect{11, 10, 298, 16});
    piece("faq/faq_contentBG_middle.png", Rect{11, 26, 298, height - 48});
    piece("faq/faq_contentBG_down.png", Rect{11, 26 + height - 48, 298, 7});
    auto answer = std::make_shared<AttributedLabel>(Rect{23, 24, 274, height - 48});
    answer->setTag(kAnswerLabelTag);
    // Font and justified alignment must match those in tableViewHeightForRowAtIndexPath, or the
    // measured height no longer fits the text shown.
    answer->setFont(pf::gfx::Font::systemFontOfSize(14));
    answer->setTextColor(Color::colorWithWhiteAlpha(0.525, 1));
    answer->setTextAlignment(pf::gfx::TextAlignment::Justified);
    answer->setVerticalAlignment(TextVerticalAlignment::Center);
    answer->setUnderlinesLinks(true);
    answer->setAutomaticallyDetectsLinks(true);
    answer->setText(_contents[size_t(path.section)]);
    answer->setDelegate(std::static_pointer_cast<AttributedLabelDelegate>(self()));
    answer->setBackgroundColor(Color::clearColor());
    cell->contentView()->addSubview(answer);
    return cell;
}

void VellOstrelFAQViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
}

// Returns false because the link is handled here; without a navigation controller the tap has no
// effect.
bool VellOstrelFAQViewController::attributedLabelShouldFollowLink(AttributedLabel&, const AttributedLabel::Link& link) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<WebModelController>(link.url, ""), true);
    return false;
}

Color VellOstrelFAQViewController::attributedLabelColorForLink(AttributedLabel&, const AttributedLabel::Link& link) {
    return link.url.empty() ? Color(0.376, 0.463, 0.624) : Color(0.02, 0.431, 0.745);
}
