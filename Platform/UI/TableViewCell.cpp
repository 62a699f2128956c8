/*
 * Builds and draws a table row that is put together lazily and then kept up to date by small
 * refresh steps. Setters store state and call the refresh step it affects, or just ask for layout
 * or display. The refresh steps attach and detach the accessory, the selection mark and the lit
 * background, and layoutSubviews gives the parts their frames. The content view must be attached
 * before anything is placed relative to it, so ensureParts runs ahead of such work. The white
 * group, the separator and the delete or insert control are painted by drawRect and lie beneath
 * the subviews.
 */
#include "Platform/UI/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Context.h"
#include "Platform/UI/Button.h"

namespace pf::ui {

using namespace gfx;

namespace {

const Color kSelectedBlue = Color::colorWithRGB255(5, 140, 245);
const Color kValueBlue = Color::colorWithRGB255(56, 84, 135);
constexpr double kMargin = 10;

// The chevron and the check mark of the built-in accessories.
class AccessoryGlyph : public View {
public:
    AccessoryGlyph(TableViewCellAccessoryType type, Size size) : View(Rect(Point{}, size)), type_(type) {
        setOpaque(false);
        setUserInteractionEnabled(false);
    }
    void drawRect(const Rect&) override {
        Context* ctx = Context::current();
        const Rect b = bounds();
        ctx->setLineWidth(3);
        ctx->setLineCap(LineCap::Square);
        ctx->setLineJoin(LineJoin::Miter);
        ctx->beginPath();
        // The points sit inside the bounds to leave room for the thick stroke. In its 14 by 14 box
        // the tick runs (2, 7), (5.6, 12), (13, 1); in its 10 by 14 box the chevron runs (2, 2),
        // (7, 7), (2, 12).
        if (type_ == TableViewCellAccessoryType::Checkmark) {
            ctx->setStrokeColor(kValueBlue);
            ctx->moveToPoint(b.x() + 2, b.midY());
            ctx->addLineToPoint(b.x() + b.width() * 0.4, b.maxY() - 2);
            ctx->addLineToPoint(b.maxX() - 1, b.y() + 1);
        } else {
            ctx->setStrokeColor(Color::colorWithWhiteAlpha(0.5, 1));
            ctx->moveToPoint(b.x() + 2, b.y() + 2);
            ctx->addLineToPoint(b.maxX() - 3, b.midY());
            ctx->addLineToPoint(b.x() + 2, b.maxY() - 2);
        }
        ctx->strokePath();
    }

private:
    TableViewCellAccessoryType type_;
};

// The round mark of a multi-select row: an empty ring, or a filled disc with a tick while the
// row is selected. A view of its own so that it shows above the selected background.
class SelectionMark : public View {
public:
    SelectionMark() : View(Rect()) {
        setOpaque(false);
        setUserInteractionEnabled(false);
    }
    bool isChecked() const { return checked_; }
    void setChecked(bool on) {
        // refreshSelectionMark calls this on each layout of a multi-select row, so an unchanged
        // state must not cause a redraw.
        if (checked_ == on) return;
        checked_ = on;
        setNeedsDisplay();
    }
    void drawRect(const Rect&) override {
        Context* ctx = Context::current();
        // The inset keeps the outer half of the ring's 1.5 stroke within the bounds. For a 22 by
        // 22 mark the ring is 20 by 20 at (1, 1), and the tick goes (6.2, 11), (9.8, 15), (16, 7).
        const Rect ring = bounds().insetBy(1, 1);
        if (checked_) {
            ctx->setFillColor(Color::colorWithRGB255(230, 60, 50));
            ctx->fillEllipseInRect(ring);
            ctx->setStrokeColor(Color::whiteColor());
            ctx->setLineWidth(2.5);
            ctx->setLineCap(LineCap::Round);
            ctx->setLineJoin(LineJoin::Round);
            ctx->beginPath();
            ctx->moveToPoint(ring.x() + ring.width() * 0.26, ring.midY());
            ctx->addLineToPoint(ring.x() + ring.width() * 0.44, ring.y() + ring.height() * 0.7);
            ctx->addLineToPoint(ring.x() + ring.width() * 0.75, ring.y() + ring.height() * 0.3);
            ctx->strokePath();
        } else {
            ctx->setFillColor(Color::whiteColor());
            ctx->fillEllipseInRect(ring);
            ctx->setStrokeColor(Color::colorWithWhiteAlpha(0.6, 1));
            ctx->setLineWidth(1.5);
            ctx->strokeEllipseInRect(ring);
        }
    }

private:
    bool checked_ = false;
};

std::shared_ptr<Label> makeLabel(std::shared_ptr<Font> font, const Color& color) {
    auto l = std::make_shared<Label>();
    l->setBackgroundColor(Color::clearColor());
    l->setFont(std::move(font));
    l->setTextColor(color);
    // Takes effect when refreshHighlight lights the row, so that text stays readable on the
    // selected background.
    l->setHighlightedTextColor(Color::whiteColor());
    return l;
}

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::whiteColor());
    // The content view is filled here but not yet attached to the cell; ensureParts does that
    // later.
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setBackgroundColor(Color::clearColor());
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    switch (style) {
    case TableViewCellStyle::Default: textLabel_ = makeLabel(Font::boldSystemFontOfSize(20), Color::blackColor()); break;
    case TableViewCellStyle::Subtitle:
        textLabel_ = makeLabel(Font::boldSystemFontOfSize(18), Color::blackColor());
        detailTextLabel_ = makeLabel(Font::systemFontOfSize(14), Color::grayColor());
        break;
    case TableViewCellStyle::Value1:
        textLabel_ = makeLabel(Font::boldSystemFontOfSize(17), Color::blackColor());
        detailTextLabel_ = makeLabel(Font::systemFontOfSize(17), kValueBlue);
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
        break;
    case TableViewCellStyle::Value2:
        textLabel_ = makeLabel(Font::boldSystemFontOfSize(12), kValueBlue);
        textLabel_->setTextAlignment(TextAlignment::Right);
        detailTextLabel_ = makeLabel(Font::boldSystemFontOfSize(15), Color::blackColor());
        break;
    }
    contentView_->addSubview(textLabel_);
    // Stays null in the Default style. The other branches of layoutSubviews use the detail label
    // without a check, so each style laid out with one must create it in the switch above.
    if (detailTextLabel_) contentView_->addSubview(detailTextLabel_);
}

// Attaches the content view and any accessory chosen so far, once in the life of the cell. Until
// then the background and accessory setters only store their views. A background stored that early
// is not attached here but by the next layoutSubviews.
void TableViewCell::ensureParts() {
    if (partsAdded_) return;
    partsAdded_ = true;
    insertSubviewAtIndex(contentView_, backgroundView_ ? 1 : 0);
    if (shownAccessory_ && !shownAccessory_->superview()) addSubview(shownAccessory_);
}

// Goes through the virtual setters, so subclass overrides see the reset too. Text, image,
// accessories, indentation and the editing flag are kept from the previous row, and whoever fills
// the cell has to set them again.
void TableViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
    hideDeleteConfirmation();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    if (backgroundView_ && partsAdded_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> v) {
    // The old view has to come off here, because refreshHighlight only knows the current one. It
    // then shows the new view at once if the row is lit; null falls back to the default colour.
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(v);
    refreshHighlight();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType t) {
    accessoryType_ = t;
    refreshAccessory();
}
void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
    accessoryView_ = std::move(v);
    refreshAccessory();
}
void TableViewCell::setEditingAccessoryType(TableViewCellAccessoryType t) {
    editingAccessoryType_ = t;
    refreshAccessory();
}
void TableViewCell::setEditingAccessoryView(std::shared_ptr<View> v) {
    editingAccessoryView_ = std::move(v);
    refreshAccessory();
}
void TableViewCell::setIndentationLevel(int n) {
    indentationLevel_ = std::max(0, n);
    setNeedsLayout();
}
void TableViewCell::setIndentationWidth(double w) {
    indentationWidth_ = w;
    setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::builtInAccessory(TableViewCellAccessoryType t) {
    switch (t) {
    case TableViewCellAccessoryType::None: return nullptr;
    case TableViewCellAccessoryType::DisclosureIndicator:
        return std::make_shared<AccessoryGlyph>(t, Size{10, 14});
    case TableViewCellAccessoryType::Checkmark: return std::make_shared<AccessoryGlyph>(t, Size{14, 14});
    case TableViewCellAccessoryType::DetailDisclosureButton:
        // Made on first use and then kept, unlike the two glyphs, which are new on each call. The
        // same button therefore returns after every accessory refresh, and accessoryButton() is
        // null until this type has been asked for.
        if (!accessoryButton_) accessoryButton_ = Button::buttonWithType(ButtonType::DetailDisclosure);
        return accessoryButton_;
    }
    return nullptr;
}

// Chooses the accessory for the current mode, where a custom view wins over a type. The editing
// pair has no fallback to the normal one, so a row with only a normal accessory shows none while
// editing.
void TableViewCell::refreshAccessory() {
    if (shownAccessory_) shownAccessory_->removeFromSuperview();
    if (editing_) shownAccessory_ = editingAccessoryView_ ? editingAccessoryView_ : builtInAccessory(editingAccessoryType_);
    else shownAccessory_ = accessoryView_ ? accessoryView_ : builtInAccessory(accessoryType_);
    // While the delete button is up the choice is only remembered; hideDeleteConfirmation attaches
    // it afterwards.
    if (shownAccessory_ && !deleteButton_ && partsAdded_) addSubview(shownAccessory_);
    setNeedsLayout();
}

void TableViewCell::setSelectedAnimated(bool on, bool) {
    if (selected_ == on) return;
    selected_ = on;
    refreshHighlight();
    refreshSelectionMark();
}

// Creates, updates or drops the mark to match the editing mode, the editing style and the
// selection. It is safe to repeat, and layoutSubviews does so to keep the mark in place when the
// bounds change.
void TableViewCell::refreshSelectionMark() {
    const bool shown = editing_ && editingStyle_ == TableViewCellEditingStyle::MultiSelect;
    if (!shown) {
        if (selectionMark_) selectionMark_->removeFromSuperview();
        selectionMark_.reset();
        return;
    }
    if (!selectionMark_) selectionMark_ = std::make_shared<SelectionMark>();
    // The cast holds because this method is the only place that fills selectionMark_, and it
    // stores nothing but a SelectionMark.
    std::static_pointer_cast<SelectionMark>(selectionMark_)->setChecked(selected_);
    selectionMark_->setFrame(editingControlRect());
    // Above the backgrounds and whatever a subclass put on the cell itself.
    if (partsAdded_) addSubview(selectionMark_);
}

void TableViewCell::setHighlightedAnimated(bool on, bool) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    refreshHighlight();
}

void TableViewCell::refreshHighlight() {
    // Selection and highlight share one look, so ending a touch on a selected row leaves it lit.
    // setSelectionStyle does not call this method, so a new style shows at the next change of
    // either state.
    const bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    std::shared_ptr<View> bg = selectedBackgroundView_;
    if (!bg) {
        if (!defaultSelectedBackground_) defaultSelectedBackground_ = std::make_shared<View>();
        defaultSelectedBackground_->setBackgroundColor(selectionStyle_ == TableViewCellSelectionStyle::Gray
                                                           ? Color::colorWithWhiteAlpha(0.6, 1)
                                                           : kSelectedBlue);
        bg = defaultSelectedBackground_;
    }
    // Once a custom background is set, a default one that is still attached would otherwise remain
    // on the cell.
    if (defaultSelectedBackground_ && defaultSelectedBackground_ != bg) defaultSelectedBackground_->removeFromSuperview();
    if (lit) {
        // The background goes directly below the content view, which must already be a subview for
        // that.
        ensureParts();
        bg->setFrame(bounds());
        if (bg->superview().get() != this) insertSubviewBelowSubview(bg, contentView_);
    } else {
        bg->removeFromSuperview();
    }
    // Labels and images inside the content show their highlighted looks.
    for (auto& v : contentView_->subviews()) {
        if (auto l = std::dynamic_pointer_cast<Label>(v)) l->setHighlighted(lit);
        if (auto i = std::dynamic_pointer_cast<ImageView>(v)) i->setHighlighted(lit);
    }
    setNeedsDisplay();
}

void TableViewCell::setEditingAnimated(bool on, bool) {
    if (editing_ == on) return;
    editing_ = on;
    // Leaving editing closes an open confirmation, while entering it does not. The accessory is
    // refreshed afterwards because hiding the button puts back the editing accessory, which must
    // then give way to the normal one.
    if (!on) hideDeleteConfirmation();
    refreshAccessory();
    refreshSelectionMark();
    setNeedsDisplay();
}

void TableViewCell::setEditingStyle(TableViewCellEditingStyle s) {
    editingStyle_ = s;
    refreshSelectionMark();
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setGroupPosition(TableViewCellGroupPosition p) {
    if (groupPosition_ == p) return;
    groupPosition_ = p;
    // A grouped cell is clear so that the table shows outside the rounded corners; drawRect paints
    // its white itself.
    setBackgroundColor(p == TableViewCellGroupPosition::None ? Color::whiteColor() : Color::clearColor());
    setNeedsDisplay();
}

void TableViewCell::setSeparator(TableViewCellSeparatorStyle style, const Color& color) {
    separatorStyle_ = style;
    separatorColor_ = color;
    setNeedsDisplay();
}

void TableViewCell::showDeleteConfirmation(const std::string& title, Action onConfirm) {
    ensureParts();
    // A second call replaces the button instead of stacking another. Hiding also puts the
    // accessory back, which is why it is taken off again further down.
    hideDeleteConfirmation();
    deleteButton_ = Button::buttonWithType(ButtonType::Custom);
    deleteButton_->setTitleForState(title, ControlState::Normal);
    deleteButton_->titleLabel()->setFont(Font::boldSystemFontOfSize(14));
    deleteButton_->setBackgroundColor(Color::colorWithRGB255(204, 20, 20));
    deleteButton_->layer().setCornerRadius(5);
    deleteButton_->addTargetActionForControlEvents(std::move(onConfirm), ControlEvent::TouchUpInside);
    // Only detached: shownAccessory_ still holds it for when the button goes away.
    if (shownAccessory_) shownAccessory_->removeFromSuperview();
    addSubview(deleteButton_);
    setNeedsLayout();
    // Gives the button its frame before returning instead of at the next layout pass.
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    if (shownAccessory_) addSubview(shownAccessory_);
    setNeedsLayout();
}

// Shared by the painted control and the selection mark. In a row 44 high it spans x 8 to 30 and y
// 11 to 33, inside the 32 that layoutSubviews leaves free at the left.
Rect TableViewCell::editingControlRect() const {
    return Rect(8, bounds().midY() - 11, 22, 22);
}

void TableViewCell::layoutSubviews() {
    ensureParts();
    if (backgroundView_ && !backgroundView_->superview()) insertSubviewAtIndex(backgroundView_, 0);
    const Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this) selectedBackgroundView_->setFrame(b);
    if (defaultSelectedBackground_ && defaultSelectedBackground_->superview().get() == this)
        defaultSelectedBackground_->setFrame(b);
    // A row's editing control always gets its room; not indenting keeps a grouped row's
    // background where it is, never puts the control over the content. Rows without a
    // control move right only when the table says so (a screen may draw its own mark there).
    const bool control = editingStyle_ != TableViewCellEditingStyle::None;
    // Without a control, an unset tableIndents_ counts as no, so such a cell outside a table does
    // not move.
    const bool indents = control || (tableIndents_.value_or(false) && indentWhileEditing_);
    double left = editing_ && indents ? 32 : 0;
    double right = b.width();
    if (deleteButton_) {
        // Width is the title plus 16, but at least 63: a title 40 wide gives 63, one 60 wide gives
        // 76. In a cell 320 wide the 63 button starts at 247 and the content ends at 243.
        const double w = std::max(63.0, deleteButton_->sizeThatFits({}).width + 16);
        deleteButton_->setFrame(Rect(b.width() - kMargin - w, b.midY() - 16, w, 32));
        right = deleteButton_->frame().x() - 4;
    } else if (shownAccessory_) {
        // The accessory keeps its own size and is only positioned. The 10 by 14 chevron in a 320
        // by 44 cell lands at (300, 15), and the content ends at 296.
        const Size s = shownAccessory_->bounds().size;
        shownAccessory_->setFrame(Rect(b.width() - kMargin - s.width, std::round(b.midY() - s.height / 2), s.width, s.height));
        right = shownAccessory_->frame().x() - 4;
    }
    // Must come before the label layout, which measures the content view's new bounds. Labels use
    // its coordinates, so the editing shift moves them without further work.
    contentView_->setFrame(Rect(left, 0, std::max(0.0, right - left), b.height()));
    refreshSelectionMark();

    const Rect c = contentView_->bounds();
    const double indent = indentationLevel_ * indentationWidth_;
    // Level 2 at width 10 starts at 30; an image 30 wide then pushes the text to 70. In content
    // 296 wide that leaves 216 for the text.
    double x = kMargin + indent;
    if (auto img = imageView_->image()) {
        const Size s = img->size();
        imageView_->setFrame(Rect(x, std::round(c.midY() - s.height / 2), s.width, s.height));
        x = imageView_->frame().maxX() + kMargin;
    } else {
        imageView_->setFrame(Rect());
    }
    const double w = std::max(0.0, c.width() - x - kMargin);
    auto height = [](const Label& l) { return std::ceil(l.font()->lineHeight()); };
    switch (style_) {
    case TableViewCellStyle::Default: textLabel_->setFrame(Rect(x, 0, w, c.height())); break;
    case TableViewCellStyle::Subtitle: {
        const double th = height(*textLabel_);
        // An empty detail takes no height, so the title is centred alone. With line heights 22 and
        // 17 in 44, the title starts at 3 and the detail at 25.
        const double dh = detailTextLabel_->text().empty() ? 0 : height(*detailTextLabel_);
        const double top = std::round((c.height() - th - dh) / 2);
        textLabel_->setFrame(Rect(x, top, w, th));
        detailTextLabel_->setFrame(Rect(x, top + th, w, dh));
        break;
    }
    case TableViewCellStyle::Value1: {
        // The detail is served first and the title gets what is left after a gap of 6. With 276 to
        // share and a detail of 200, the title is cut to 70 at most.
        const double dw = std::min(w, detailTextLabel_->sizeThatFits({}).width);
        const double tw = std::min(textLabel_->sizeThatFits({}).width, std::max(0.0, w - dw - 6));
        textLabel_->setFrame(Rect(x, 0, tw, c.height()));
        detailTextLabel_->setFrame(Rect(x + w - dw, 0, dw, c.height()));
        break;
    }
    case TableViewCellStyle::Value2:
        // A fixed title column of 67 and a gap of 6, so details line up from row to row when their
        // indent and image match.
        textLabel_->setFrame(Rect(x, 0, 67, c.height()));
        detailTextLabel_->setFrame(Rect(x + 73, 0, std::max(0.0, w - 73), c.height()));
        break;
    }
}

void TableViewCell::drawRect(const Rect&) {
    Context* ctx = Context::current();
    const Rect b = bounds();
    if (groupPosition_ != TableViewCellGroupPosition::None) {
        // The rounded white group, cut where the cell meets its neighbours.
        const double r = 10;
        const bool top = groupPosition_ == TableViewCellGroupPosition::Top || groupPosition_ == TableViewCellGroupPosition::Single;
        const bool bottom =
            groupPosition_ == TableViewCellGroupPosition::Bottom || groupPosition_ == TableViewCellGroupPosition::Single;
        // The half-point inset keeps the whole 1-wide outline inside the cell.
        const Rect in = b.insetBy(0.5, 0.5);
        Path p;
        p.moveToPoint({in.x(), in.midY()});
        // A radius of 0.01 is in effect a square corner, so one path serves all positions: Top
        // rounds the upper two corners, Middle none, Single all four.
        p.addArcToPoint({in.x(), in.y()}, {in.midX(), in.y()}, top ? r : 0.01);
        p.addArcToPoint({in.maxX(), in.y()}, {in.maxX(), in.midY()}, top ? r : 0.01);
        p.addArcToPoint({in.maxX(), in.maxY()}, {in.midX(), in.maxY()}, bottom ? r : 0.01);
        p.addArcToPoint({in.x(), in.maxY()}, {in.x(), in.midY()}, bottom ? r : 0.01);
        p.closeSubpath();
        ctx->addPath(p);
        ctx->setFillColor(Color::whiteColor());
        ctx->fillPath();
        ctx->addPath(p);
        ctx->setStrokeColor(Color::colorWithWhiteAlpha(0.67, 1));
        ctx->setLineWidth(1);
        ctx->strokePath();
    } else if (separatorStyle_ != TableViewCellSeparatorStyle::None) {
        ctx->setFillColor(separatorColor_);
        ctx->fillRect(Rect(b.x(), b.maxY() - 1, b.width(), 1));
    }
    // MultiSelect is left out because its mark is a subview. The bars are centred in the 22 disc:
    // 12 long from an offset of 5, and 3 thick; insert adds the upright one to make a plus.
    if (editing_ && (editingStyle_ == TableViewCellEditingStyle::Delete ||
                     editingStyle_ == TableViewCellEditingStyle::Insert)) {
        const Rect c = editingControlRect();
        const bool del = editingStyle_ == TableViewCellEditingStyle::Delete;
        ctx->setFillColor(del ? Color::colorWithRGB255(220, 30, 30) : Color::colorWithRGB255(40, 170, 40));
        ctx->fillEllipseInRect(c);
        ctx->setFillColor(Color::whiteColor());
        ctx->fillRect(Rect(c.x() + 5, c.midY() - 1.5, 12, 3));
        if (!del) ctx->fillRect(Rect(c.midX() - 1.5, c.y() + 5, 3, 12));
    }
}

// Reports the main label only, which every style creates; the detail text is not included.
std::string TableViewCell::displayedText() const { return textLabel_->text(); }

}  // namespace pf::ui
