/*
 * Declares a cell that holds the card it shows, a sent flag and its subviews, which callers reach
 * through getters. Cells come from initWithFrame, since the constructor adds no subviews.
 */
#pragma once
// One nearby user's card in the card-exchange basket: photo in its frame, nickname, and the
// "sent" mark once the own card went to that user.
#include <memory>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class BusinessCardDTO;

class NvBumpBasketCardItemView : public pf::ui::View {
public:
    static std::shared_ptr<NvBumpBasketCardItemView> initWithFrame(const pf::gfx::Rect& frame);
    explicit NvBumpBasketCardItemView(const pf::gfx::Rect& frame);

    void configerForBusinessCard(const std::shared_ptr<BusinessCardDTO>& card);
    void setItemSended(bool sended);
    bool isSended() const { return _isSended; }
    const std::shared_ptr<BusinessCardDTO>& dto() const { return _dto; }
    // Swaps the stored card only; photo and nickname keep showing the old one until
    // configerForBusinessCard runs.
    void setDto(std::shared_ptr<BusinessCardDTO> dto) { _dto = std::move(dto); }

    const std::shared_ptr<pf::ui::ImageView>& headerImageView() const { return _headerImageView; }
    const std::shared_ptr<pf::ui::Label>& nicknameLabel() const { return _nicknameLabel; }
    const std::shared_ptr<pf::ui::ImageView>& sendedImageView() const { return _sendedImageView; }

private:
    void addParts();

    std::shared_ptr<BusinessCardDTO> _dto;
    bool _isSended = false;
    std::shared_ptr<pf::ui::ImageView> _headerBackgroundImageView;
    std::shared_ptr<pf::ui::ImageView> _headerImageView;
    std::shared_ptr<pf::ui::Label> _nicknameLabel;
    // Null until setItemSended(true) is first called; after that it is hidden and shown again, not
    // rebuilt.
    std::shared_ptr<pf::ui::ImageView> _sendedImageView;
};
