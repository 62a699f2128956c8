// What the detail screen shows: its rows, the free-call numbers, the header and the card text.
#include <algorithm>
#include <set>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABRecordAddress.h"
#include "Classes/Kernel/Contacts/VellABRecordDate.h"
#include "Classes/Kernel/Contacts/VellABRecordEmail.h"
#include "Classes/Kernel/Contacts/VellABRecordIM.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Contacts/VellABRecordURL.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/StringFormat.h"

namespace {
using Row = std::shared_ptr<NvPersonViewModel>;

Row row(const std::string& label, const std::string& value, int32_t type) {
    return std::make_shared<NvPersonViewModel>(label, value, type);
}

std::string orDefault(const std::string& label, const char* fallback) { return label.empty() ? fallback : label; }

std::string dateText(const pf::Date& date) { return pf::DateFormatter("yyyy年M月d日").format(date.seconds); }

const BusinessCardDTO::Values* values(BusinessCardDTO* card, int32_t type) {
    return card ? card->getDataForType(type) : nullptr;
}

std::string firstValue(BusinessCardDTO* card, int32_t type) {
    auto list = values(card, type);
    return list && !list->empty() ? list->front() : std::string();
}
}  // namespace

std::shared_ptr<BusinessCardDTO> NvPersonViewController::chooseCard() {
    if (sodalDTO_) return sodalDTO_->copy();
    if (!expressRecord_ || !expressRecord_->star() || !ZrDataCenter::GetInstance().isTesvarCanUse()) return nullptr;
    auto numbers = expressRecord_->startPhoneNumber();
    auto found = ZrContactManager::GetInstance().GetLastTimeFullInfo(numbers);
    if (!found) return nullptr;
    auto card = found->copy();
    card->redundance();
    mobileAccount_ = card->mobile();
    getSignature(true);
    return card;
}

void NvPersonViewController::updateModels() {
    Models sections;
    if (isStranger_) {
        if (footerView_ && footerView_->exchangeButton()->tag() == kSaveReceivedCard)
            sections.push_back({row("电话", mobileAccount_, NvPersonViewModel::kPhone)});
    } else {
        auto card = chooseCard();
        auto* c = card.get();
        const auto* full = fullRecord_.get();
        std::vector<Row> phones, mails, rest;
        if (full)
            for (auto& p : full->phones()) phones.push_back(row(orDefault(p->label(), "移动电话"), p->phone(), 0));
        if (auto list = values(c, 11))
            for (auto& n : *list)
                if (!n.empty() && !(expressRecord_ && expressRecord_->recordHasPhones(n))) phones.push_back(row("电话", n, 0));
        if (sodalDTO_) phones.push_back(row("电话", sodalDTO_->mobile(), 0));

        // The light record read from the store may carry no e-mails, so the full record's count too.
        std::set<std::string> ownMails;
        if (full)
            for (auto& e : full->emails()) {
                mails.push_back(row(orDefault(e->label(), "邮箱"), e->email(), 1));
                ownMails.insert(e->email());
            }
        if (auto list = values(c, 2))
            for (auto& m : *list)
                if (!m.empty() && !ownMails.contains(m) && !(expressRecord_ && expressRecord_->isEmailExist(m)))
                    mails.push_back(row("邮箱", m, 1));
        if (!sodalDTO_) {
            std::string names;
            if (gVellABAddressBook && expressRecord_) {
                auto circles = gVellABAddressBook->getNvCircleManager();
                auto all = circles ? circles->circleNames() : std::vector<std::string>{};
                for (size_t i = 0; i < all.size(); ++i)
                    if (circles->isMemberBelongToCircleAtIndex(expressRecord_, int32_t(i)))
                        names += (names.empty() ? "" : ", ") + all[i];
            }
            mails.push_back(row("群组", names.empty() ? " " : names, NvPersonViewModel::kCircles));
        }

        std::string birthday = full && full->birthday() ? dateText(*full->birthday()) : firstValue(c, 8);
        if (!birthday.empty()) rest.push_back(row("生日", birthday, NvPersonViewModel::kBirthday));
        if (full)
            for (auto& a : full->addresses()) rest.push_back(row(orDefault(a->label(), "地址"), a->addressString(), 3));
        if (auto list = values(c, 9))
            for (auto& s : *list)
                if (!s.empty()) rest.push_back(row("学校", s, NvPersonViewModel::kSchool));
        if (full && !full->department().empty()) rest.push_back(row("部门", full->department(), 8));
        if (full && !full->note().empty()) rest.push_back(row("备忘录", full->note(), NvPersonViewModel::kNote));
        if (full) {
            for (auto& u : full->urls()) rest.push_back(row(orDefault(u->label(), "网址URL"), u->url(), 7));
            for (auto& d : full->dates())
                rest.push_back(row(orDefault(d->label(), "日期"), d->date() ? dateText(*d->date()) : "", 5));
            for (auto& im : full->instantMessages())
                rest.push_back(row(orDefault(im->service(), "即时通讯"), im->username(), 10));
        }
        if (auto list = values(c, 3))
            for (auto& v : *list)
                if (!v.empty()) rest.push_back(row("Vell", v, NvPersonViewModel::kInstantMessage));
        // The first card company or title stands in the header when the record has none.
        auto further = [&](int32_t type, const std::string& own, const char* label) {
            auto list = values(c, type);
            if (!list) return;
            for (size_t i = own.empty() ? 1 : 0; i < list->size(); ++i)
                if ((*list)[i] != own) rest.push_back(row(label, (*list)[i], NvPersonViewModel::kCompanyOrTitle));
        };
        further(10, full ? full->company() : "", "公司");
        further(12, full ? full->jobTitle() : "", "职务");
        sections = {phones, mails, rest};
    }
    models_ = std::move(sections);

    sondeNumber_.clear();
    auto& sonde = SondeUserManager::sharedInstance();
    if (isStranger_) {
        if (sonde.hasVoipAbility(StringStrup::GetTelPhoneNumberAreaString(mobileAccount_)))
            sondeNumber_.push_back(mobileAccount_);
    } else if (!models_.empty()) {
        for (auto& r : models_[0])
            if (sonde.hasVoipAbility(StringStrup::GetTelPhoneNumberAreaString(r->value))) sondeNumber_.push_back(r->value);
    }
    if (footerView_) footerView_->actionView()->sondeButton()->setEnabled(!sondeNumber_.empty());
}

std::string NvPersonViewController::getSignature(bool load) {
    auto& sigs = BusinessCardDtoSig::GetInstance();
    if (isStranger_) return sigs.getFriendSigByTel(mobileAccount_);
    std::string answer;
    if (!expressRecord_) return answer;
    for (auto& n : expressRecord_->startPhoneNumber()) {
        if (n.empty()) continue;
        answer = load ? sigs.getFriendSigByTelInDetail(n) : sigs.getFriendSigByTel(n);
        if (!answer.empty()) break;
    }
    return answer;
}

void NvPersonViewController::updateHeaderView() {
    if (!headerView_) return;
    auto& contacts = ZrContactManager::GetInstance();
    std::string name;
    if (isStranger_) name = contacts.GetContactNickName(mobileAccount_);
    else if (sodalDTO_) name = sodalDTO_->nickname();
    else name = fullRecord_ && !fullRecord_->name().empty() ? fullRecord_->name() : contacts.GetContactNickName(mobileAccount_);
    headerView_->titleLabel()->setText(name);

    auto card = sodalDTO_ ? sodalDTO_ : contacts.GetContactFullInfo(mobileAccount_);
    auto sex = firstValue(card.get(), 7);
    headerView_->setGenderType(sex == "男" ? 0 : sex == "女" ? 1 : 2);

    std::string title = fullRecord_ ? fullRecord_->jobTitle() : "";
    if (title.empty()) title = firstValue(card.get(), 12);
    std::string company = fullRecord_ ? fullRecord_->company() : "";
    if (company.empty()) company = firstValue(card.get(), 10);
    std::string line;
    if (!title.empty() && !company.empty()) line = title + pf::stringWithFormat("-%@", company);
    else line = title.empty() ? company : title;
    if (!title.empty()) firstTitle_ = title;
    if (!company.empty()) firstCompany_ = company;
    headerView_->companyLabel()->setText(line);
    headerView_->statusLabel()->setText(getSignature(false));

    std::shared_ptr<pf::gfx::Image> head;
    bool hasNumbers = expressRecord_ && !expressRecord_->startPhoneNumber().empty();
    if (isStranger_) head = contacts.GetBigHeadImage(mobileAccount_);
    else if (sodalDTO_) head = sodalDTO_->facedownurl ? contacts.acquireRecommendSmallHeadImage(sodalDTO_->mobile()) : nullptr;
    else if (expressRecord_) {
        head = contacts.GetLastTimeBigHeadImage(expressRecord_->startPhoneNumber());
        if (!head) head = expressRecord_->headImage();
    }
    auto& pool = ObrImagePool::defaultPool();
    if (head) {
        headerView_->photoTipsImageView()->setImage(nullptr);
    } else {
        head = pool.IconImageForNameCache("Contacts/user_avatar_default_l.png", false);
        if (isStranger_ || hasNumbers)
            headerView_->photoTipsImageView()->setImage(
                pool.IconImageForNameCache("NvPersonViewController/pock_tips_icon.png", false));
    }
    headerView_->photoImageView()->setImage(head ? UIImageIconAdditions::iconImageWithWidthCornerRadius(*head, 80, 5)
                                                 : nullptr);
    headerView_->setNeedsLayout();
}

std::string NvPersonViewController::cardInformationShare() {
    std::string text;
    if (expressRecord_ && !expressRecord_->name().empty()) text += pf::stringWithFormat("姓名:%@;", expressRecord_->name());
    std::set<std::string> handled;
    for (auto& section : models_) {
        for (auto& r : section) {
            if (r->modelType == NvPersonViewModel::kCircles || r->label.empty() || handled.contains(r->label)) continue;
            handled.insert(r->label);
            std::vector<Row> group;
            for (auto& other : section)
                if (other->label.starts_with(r->label)) group.push_back(other);
            int start = 1;
            auto lead = [&](const char* label, std::string& first) {
                if (r->label != label || first.empty()) return;
                text += pf::stringWithFormat("\n%@ %d:%@;", r->label, 1, first);
                start = 2;
                first.clear();
            };
            lead("职务", firstTitle_);
            lead("公司", firstCompany_);
            if (group.size() == 1) {
                if (group[0]->value.empty()) continue;
                text += start == 2 ? pf::stringWithFormat("\n%@ %d:%@;", r->label, start, group[0]->value)
                                   : pf::stringWithFormat("\n%@:%@;", r->label, group[0]->value);
            } else if (!group[0]->value.empty()) {
                int n = start;
                for (auto& g : group) text += pf::stringWithFormat("\n%@ %d:%@;", g->label, n++, g->value);
            }
        }
    }
    return text;
}
