#pragma once
// The person card of a messaging contact: owner, nickname, head image fields and typed
// fields, each a list of strings under the field type's key. Several values of one type
// travel as one text joined with 0x01.
//
// Head images live in the thumbnail folder: "<mobile>_<facetime>.png" downloaded from the
// address plus "/150", its big companion with "_o.png" from "/480", and the own picture set
// on this phone as "<mobile>_set.png" (never downloaded small). A download is unmasked and
// must read as an image; one that does not clears the address, a failed one leaves it. Names
// are made only from plain numbers and only addresses of the allowed hosts are fetched, so a
// card the server or a peer sent can neither leave the folder nor make the phone fetch
// anywhere else.
//
// Split by section: BusinessCardDTO.cpp (typed fields, copy, text forms),
// BusinessCardDTOHeadImage.cpp (head images, address-book link).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvHttpManager.h"
#include "Platform/Core/Object.h"

namespace pf::gfx {
class Image;
}

class BusinessCardDTO : public pf::Object, public NvHttpManagerDelegate {
public:
    using Values = std::vector<std::string>;
    using ImageRef = std::shared_ptr<const pf::gfx::Image>;
    static constexpr int32_t kLastType = 12;
    static constexpr char kValueSeparator = '\x01';
    static constexpr int32_t kSavedHeadBit = 0x100;

    ~BusinessCardDTO() override;

    // The dictionary key of a field type ("" for an unknown type).
    static std::string keyForType(int32_t type);
    // The shown label of a field type ("" for an unknown type).
    static std::string rowNodeTypeName(int32_t type);
    // The types of which a card may hold more values: phone, e-mail, school, company, title.
    static std::vector<int32_t> PersonInfoCanAddMoreFeilds();
    // 0 to 1: how complete the card is; 0 without a card.
    static double PersonInfoCompletePercent(const BusinessCardDTO* card);
    // Whether a number from outside may become part of a file name or task id: digits with an
    // optional leading "+", 1 to 20 characters.
    static bool isPlainNumber(const std::string& number);
    // Whether a head-image address may be fetched: http or https to a host of the setting
    // "HeadImageHosts" (comma-separated domains, each also covering its subdomains).
    static bool isAllowedHeadImageUrl(const std::string& url);

    // The card's own list of the type; null for an unknown type and for an empty list (which
    // is dropped). Type 1 is not stored: it comes back as a new "time|address" entry, which
    // `headEntry` holds.
    Values* getDataForType(int32_t type);
    // The values of the type joined with 0x01, "" when there are none.
    std::string getStringForType(int32_t type) const;
    // Stores the list under the type; unknown types are ignored.
    void setValueForType(Values list, int32_t type);
    // Replaces the type's values by the text split at 0x01; NO for an unknown type.
    bool lazyAddObjectForType(const std::string& text, int32_t type);
    // The same, answering YES whatever the type.
    bool lazyAddObjectByAllForType(const std::string& text, int32_t type) {
        lazyAddObjectForType(text, type);
        return true;
    }

    // A new card with the same owner, names, head fields and values; the lists of types 0, 1
    // and 5 are not carried over.
    std::shared_ptr<BusinessCardDTO> copy() const;
    // Drops the values that are blank after trimming, and the lists that end up empty.
    void redundance();
    // The card as SMS text.
    std::string getSmsString() const;

    // Same typed values and nickname.
    bool sameContentAs(const BusinessCardDTO& other) const;

    // The relation word: bits 0-7 the group relation, bit 8 the head image saved to the address book.
    void setGroupNature(int32_t value) { nature = (nature & ~0xff) | (value & 0xff); }
    int32_t getGroupNature() const { return nature & 0xff; }
    bool isSaveHeadImage() const { return (nature & kSavedHeadBit) != 0; }
    // Also writes the head-image file and relation word to the contact table.
    void setIsSaveHeadImage(bool saved);

    // Head images (BusinessCardDTOHeadImage.cpp). A missing file starts a download and the
    // answer is null; the image arrives with "CONTACT_INFO_EVENT" or "CONTACT_BIG_FACE".
    // The file name of the small head image of the current stamp; none for a number that is
    // not plain.
    std::optional<std::string> headImageName() const;
    // The own picture's name, "<mobile>_set.png".
    std::optional<std::string> selfHeadImageName() const;
    ImageRef LoadFaceImageAddress();
    // The head image shown large on exchanged cards: the downloaded one, none while it loads.
    ImageRef getNetBigHead() { return LoadFaceImageAddress(); }
    void UpDateHead();
    void httpGetImage(const std::string& url);
    // POSTs the bytes to the address under the owner's number as task id, counting them as
    // written traffic; its answer leaves the card as it is.
    void httpPostImageImage(const std::string& url, const pf::Data& data);
    ImageRef GetOriginalHeadImage();
    ImageRef getSelfHead();
    ImageRef getSelfBigHead();
    ImageRef GetBigHead();
    void OnGetHead();
    // The image scaled to fit the box, keeping its proportions (unchanged when it fits).
    static ImageRef transformImageWidthHeight(const ImageRef& image, double width, double height);
    // The older protocol's save of the messenger number, nobody waiting for its answer; and
    // that answer: 0 says "CONTACT_INFOU_EVENT" with the number.
    void ReqUpLoadVellInfo();
    void RespUpLoadInfo(int32_t result);
    // Links the card to the address-book record of its number.
    void SyncWithPhoneBook();
    bool IsARecord();

    void httpManagerDidFinishWithResultWithTaskIdWithRequest(NvHttpManager& manager, int result,
                                                            const std::string& taskId,
                                                            const std::shared_ptr<pf::net::HttpRequest>& request) override;

    const std::string& mobile() const { return mobile_; }
    void setMobile(const std::string& mobile) { mobile_ = mobile; }
    const std::string& nickname() const { return nickname_; }
    void setNickname(const std::string& nickname) { nickname_ = nickname; }

    int32_t facetime = 0;
    std::optional<std::string> facedownurl;
    std::optional<std::string> faceaddr;  // the local head-image file
    std::string faceupkey;
    int32_t nature = 0;
    double datatime = 0;
    uint32_t recordId = 0;
    ImageRef avatarImage;
    ImageRef recordHead;
    ImageRef postImage;
    std::map<std::string, Values> businessCardData;
    std::string recordName;
    bool isRecord = false;
    bool bInGroup = false;

private:
    // A file of the thumbnail folder, none without one.
    static std::optional<std::string> thumbFile(const std::string& name);
    static ImageRef readThumb(const std::string& name);
    void startDownload(const std::string& taskId, const std::string& url);

    std::string mobile_;
    std::string nickname_;
    Values headEntry_;
};
