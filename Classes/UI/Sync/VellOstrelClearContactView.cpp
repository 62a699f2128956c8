/*
 * Lays the panel out once, top to bottom, each part placed from the frame of the one above it, so
 * the order of the steps in build matters. The unsaved count then drives the note, the first
 * button's title and isBackup_ together, and the owner reads isBackup_ to learn what a press of
 * that button means. The waiting state is kept in spinner_ alone: set while waiting, null
 * otherwise. No action is attached to the buttons here; they are handed out through accessors.
 */
#include "Classes/UI/Sync/VellOstrelClearContactView.h"

#include "Classes/UI/Sync/VellOstrelApplicableSceneWordsView.h"
#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

// The parts are made by build, not by the constructor. A view constructed directly has null labels
// and buttons, which setNumOfContacts and startWaite would dereference.
std::shared_ptr<VellOstrelClearContactView> VellOstrelClearContactView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelClearContactView>(frame);
    view->build();
    return view;
}

// Positions come from the width at creation and are not worked out again here, so the frame passed
// to create should already have its final width.
void VellOstrelClearContactView::build() {
    setBackgroundColor(Color::clearColor());
    setSeparatorStyle(TableViewCellSeparatorStyle::None);
    const double width = bounds().width();
    picture_ = std::make_shared<ImageView>(VellOstrelSkit::loadImage("clear_address_book_words.png"));
    picture_->sizeToFit();
    // The size must be fitted first, as the centre depends on the height: a picture 100 high gets
    // its centre at 70 and so its top at 20.
    picture_->setCenter({width / 2, 20 + picture_->frame().height() / 2});
    addSubview(picture_);

    // With that picture ending at 120, the note runs from 130 to 170 and the button below it from
    // 180 to 224.
    noteLabel_ = std::make_shared<Label>(Rect{20, picture_->frame().maxY() + 10, width - 40, 40});
    noteLabel_->setNumberOfLines(2);
    noteLabel_->setFont(pf::gfx::Font::systemFontOfSize(14));
    noteLabel_->setTextColor(Color::darkGrayColor());
    noteLabel_->setBackgroundColor(Color::clearColor());
    addSubview(noteLabel_);

    backupButton_ = Button::buttonWithType(ButtonType::Custom);
    backupButton_->setFrame(Rect{20, noteLabel_->frame().maxY() + 10, width - 40, 44});
    backupButton_->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    UIButtonStyle::installLoginStyle(*backupButton_);
    addSubview(backupButton_);

    scenes_ = VellOstrelApplicableSceneWordsView::initWithMessageAndMessage(
        pf::Bundle::localizedString("手机不用了，转给他人"), pf::Bundle::localizedString("先清空，好以云端通讯录为标准覆盖本机"));
    const Rect s = scenes_->frame();
    // The scenes view keeps the size it gave itself; only its origin is set.
    scenes_->setFrame(Rect{20, backupButton_->frame().maxY() + 20, s.width(), s.height()});
    addSubview(scenes_);

    clearButton_ = Button::buttonWithType(ButtonType::Custom);
    clearButton_->setFrame(Rect{20, scenes_->frame().maxY() + 20, width - 40, 44});
    clearButton_->setBackgroundImageForState(VellOstrelSkit::loadImage("clear_btn_default.png"), ControlState::Normal);
    clearButton_->setBackgroundImageForState(VellOstrelSkit::loadImage("clear_btn_pressed.png"), ControlState::Highlighted);
    clearButton_->setTitleForState(pf::Bundle::localizedString("清空通讯录"), ControlState::Normal);
    clearButton_->setTitleColorForState(Color::whiteColor(), ControlState::Normal);
    clearButton_->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    addSubview(clearButton_);
    // Comes last because it writes to the note and the first button. It gives the panel its
    // cloud-check wording until a real count arrives.
    setNumOfContacts(0);
}

// Zero and negative counts both take the cloud-check wording. The number is joined between two
// separately localized pieces, so it stands between them in every language.
void VellOstrelClearContactView::setNumOfContacts(int count) {
    isBackup_ = count >= 1;
    if (isBackup_) {
        noteLabel_->setText(pf::Bundle::localizedString("有") + pf::stringWithFormat("%d", count) +
                            pf::Bundle::localizedString("个联系人未备份，建议先备份，以免丢失"));
        backupButton_->setTitleForState(pf::Bundle::localizedString("备份全部通讯录"), ControlState::Normal);
    } else {
        noteLabel_->setText(pf::Bundle::localizedString("建议先确认云端通讯录是否完整，以免丢失"));
        backupButton_->setTitleForState(pf::Bundle::localizedString("查看云端通讯录"), ControlState::Normal);
    }
}

// Repeated calls reuse the existing spinner, so spinners don't pile up on the button.
void VellOstrelClearContactView::startWaite() {
    if (!spinner_) {
        spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
        const auto size = spinner_->sizeThatFits({});
        // Centred by height: a spinner 20 high in the 44 high button sits at y 12.
        spinner_->setFrame(Rect{12, (backupButton_->bounds().height() - size.height) / 2, size.width, size.height});
        backupButton_->addSubview(spinner_);
    }
    spinner_->startAnimating();
    backupButton_->setEnabled(false);
    clearButton_->setEnabled(false);
}

// Without an earlier startWaite this just enables both buttons. The spinner is taken off the
// button before the reset, since the reset gives up only this view's own pointer; the next
// startWaite makes a new one.
void VellOstrelClearContactView::stopWaite() {
    if (spinner_) {
        spinner_->stopAnimating();
        spinner_->removeFromSuperview();
        spinner_.reset();
    }
    backupButton_->setEnabled(true);
    clearButton_->setEnabled(true);
}
