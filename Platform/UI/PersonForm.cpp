#include "Platform/UI/PersonForm.h"

#include <algorithm>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"

namespace pf::ui {

namespace {

using ab::Property;

struct ListKind {
    Property property;
    const char* newLabel;
    const char* addText;
    KeyboardType keyboard;
};
const ListKind kLists[] = {
    {Property::Phone, ab::labels::Mobile, "添加电话", KeyboardType::PhonePad},
    {Property::Email, ab::labels::Home, "添加电子邮件", KeyboardType::EmailAddress},
    {Property::URL, ab::labels::HomePage, "添加网址", KeyboardType::URL},
};

std::string singleLabel(Property p) {
    switch (p) {
    case Property::LastName: return "姓";
    case Property::FirstName: return "名";
    case Property::Organization: return "公司";
    case Property::JobTitle: return "职位";
    default: return {};
    }
}

const ListKind* listKind(Property p) {
    for (auto& k : kLists)
        if (k.property == p) return &k;
    return nullptr;
}

std::shared_ptr<TextField> makeField(const std::string& text, const std::string& placeholder, const std::string& name) {
    auto f = std::make_shared<TextField>(gfx::Rect(0, 0, 200, 31));
    f->setText(text);
    f->setPlaceholder(placeholder);
    f->setAccessibilityLabel(name);
    f->setClearButtonMode(TextFieldViewMode::WhileEditing);
    f->setFont(gfx::Font::boldSystemFontOfSize(15));
    f->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    return f;
}

}  // namespace

PersonForm::PersonForm(std::vector<Property> displayed) : displayed_(std::move(displayed)) {}

bool PersonForm::shows(Property p) const {
    return displayed_.empty() || std::find(displayed_.begin(), displayed_.end(), p) != displayed_.end();
}

void PersonForm::load(const std::shared_ptr<ab::Person>& person) {
    person_ = person;
    rebuild();
}

void PersonForm::setEditing(bool on) { editing_ = on; }

std::shared_ptr<TextField> PersonForm::makeRowField(const std::string& text, const std::string& placeholder,
                                                   const std::string& name) {
    auto field = makeField(text, placeholder, name);
    field->setDelegate(std::static_pointer_cast<TextFieldDelegate>(sharedAs<PersonForm>()));
    field->addTargetActionForControlEvents(Action(sharedAs<PersonForm>(), &PersonForm::fieldChanged),
                                           ControlEvent::EditingChanged);
    if (!observing_) {
        observing_ = true;
        auto& nc = NotificationCenter::defaultCenter();
        nc.addObserver(sharedAs<PersonForm>(), &PersonForm::keyboardWillChange, Keyboard::kWillShowNotification);
        nc.addObserver(sharedAs<PersonForm>(), &PersonForm::keyboardWillChange, Keyboard::kWillHideNotification);
        if (Keyboard::shared().isVisible()) keyboardTop_ = Keyboard::shared().frame().y();
    }
    return field;
}

void PersonForm::fieldChanged() {
    if (onChange_) onChange_();
}

bool PersonForm::hasContent() const {
    if (person_ && person_->hasImageData()) return true;
    for (const auto& section : sections_)
        for (const auto& row : section)
            if (!(row.field ? row.field->text() : row.value).empty()) return true;
    return false;
}

void PersonForm::rebuild() {
    sections_.clear();
    auto singles = [&](std::initializer_list<Property> props, bool always) {
        std::vector<Row> rows;
        for (Property p : props) {
            if (!always && !shows(p)) continue;
            Row r{p, -1, singleLabel(p), person_ ? person_->copyString(p) : std::string(), ab::kInvalidMultiValueIdentifier, nullptr};
            r.field = makeRowField(r.value, r.label, r.label);
            rows.push_back(std::move(r));
        }
        sections_.push_back(std::move(rows));
    };
    singles({Property::LastName, Property::FirstName}, true);
    singles({Property::Organization, Property::JobTitle}, false);
    for (auto& kind : kLists) {
        std::vector<Row> rows;
        if (shows(kind.property)) {
            const ab::PropertyValue value = person_ ? person_->copyValue(kind.property) : ab::PropertyValue{};
            ab::MultiValue mv;
            if (auto* v = std::get_if<ab::MultiValue>(&value)) mv = *v;
            for (int i = 0; i < mv.count(); ++i) {
                Row r{kind.property, i, ab::localizedLabel(mv.labelAt(i)), mv.stringAt(i), mv.identifierAt(i), nullptr};
                r.field = makeRowField(r.value, r.label, r.label + " " + std::to_string(i + 1));
                r.field->setKeyboardType(kind.keyboard);
                rows.push_back(std::move(r));
            }
            rows.push_back(makeAddRow(kind.property, mv.count()));
        }
        sections_.push_back(std::move(rows));
    }
}

PersonForm::Row PersonForm::makeAddRow(Property property, int index) {
    const ListKind& kind = *listKind(property);
    Row add{property, index, ab::localizedLabel(kind.newLabel), {}, ab::kInvalidMultiValueIdentifier, nullptr};
    add.field = makeRowField({}, kind.addText, kind.addText);
    add.field->setKeyboardType(kind.keyboard);
    add.field->addTargetActionForControlEvents(
        Action::bind<PersonForm>(sharedAs<PersonForm>(), [property](PersonForm& f, const Value&) { f.grow(property); }),
        ControlEvent::EditingChanged);
    return add;
}

void PersonForm::grow(Property property) {
    int visible = 0;
    for (auto& rows : sections_) {
        if (rows.empty()) continue;
        if (rows.front().property == property) {
            if (rows.back().field->text().empty() || rows.back().identifier != ab::kInvalidMultiValueIdentifier) return;
            // The adding field stays where it is and keeps its text; a new one follows it.
            rows.back().field->removeTargetActionForControlEvents(this, ControlEvent::EditingChanged);
            rows.push_back(makeAddRow(property, rows.back().index + 1));
            if (auto table = table_.lock(); table && editing_)
                table->insertRowsAtIndexPathsWithRowAnimation({IndexPath{visible, int(rows.size()) - 1}},
                                                               TableViewRowAnimation::Fade);
            return;
        }
        ++visible;
    }
}

std::vector<std::vector<PersonForm::Row>> PersonForm::visibleSections() const {
    std::vector<std::vector<Row>> out;
    for (size_t s = 0; s < sections_.size(); ++s) {
        std::vector<Row> rows;
        for (auto& r : sections_[s]) {
            if (editing_) {
                rows.push_back(r);
                continue;
            }
            const bool inHeader = s == 0 || r.property == Property::Organization;
            const bool adding = r.index >= 0 && r.value.empty() && r.identifier == ab::kInvalidMultiValueIdentifier;
            if (!inHeader && !adding && !r.value.empty()) rows.push_back(r);
        }
        if (!rows.empty()) out.push_back(std::move(rows));
    }
    return out;
}

std::shared_ptr<TextField> PersonForm::fieldFor(Property property, int index) const {
    for (auto& rows : sections_)
        for (auto& r : rows)
            if (r.property == property && (r.index == -1 || r.index == index)) return r.field;
    return nullptr;
}

std::optional<IndexPath> PersonForm::indexPathFor(Property property, int index) const {
    const auto s = visibleSections();
    for (size_t sec = 0; sec < s.size(); ++sec)
        for (size_t row = 0; row < s[sec].size(); ++row)
            if (s[sec][row].property == property && (s[sec][row].index == -1 || s[sec][row].index == index))
                return IndexPath{int(sec), int(row)};
    return std::nullopt;
}

bool PersonForm::writeTo(ab::Person& person, pf::Error* error) const {
    for (auto& rows : sections_) {
        if (rows.empty()) continue;
        const ListKind* kind = listKind(rows.front().property);
        if (!kind) {
            for (auto& r : rows) {
                const std::string text = r.field->text();
                if (text == person.copyString(r.property)) continue;
                const bool ok = text.empty() ? person.removeValue(r.property, error)
                                             : person.setValue(r.property, text, error);
                if (!ok) return false;
            }
            continue;
        }
        const ab::PropertyValue before = person.copyValue(kind->property);
        ab::MultiValue mv(ab::PropertyType::MultiString);
        if (auto* v = std::get_if<ab::MultiValue>(&before)) mv = *v;
        // Rows name values by identifier, so edits land on the value the row showed.
        std::vector<ab::MultiValueIdentifier> cleared;
        for (auto& r : rows) {
            const std::string text = r.field->text();
            const int at = mv.indexForIdentifier(r.identifier);
            if (r.identifier != ab::kInvalidMultiValueIdentifier && at >= 0) {
                if (text.empty()) cleared.push_back(r.identifier);
                else if (text != mv.stringAt(at)) mv.replaceValue(text, at);
            } else if (!text.empty()) {
                mv.addValue(text, kind->newLabel);
            }
        }
        for (auto id : cleared) mv.removeValue(mv.indexForIdentifier(id));
        const auto* old = std::get_if<ab::MultiValue>(&before);
        if (old ? *old == mv : mv.empty()) continue;
        const bool ok = mv.empty() ? person.removeValue(kind->property, error)
                                   : person.setValue(kind->property, mv, error);
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<View> PersonForm::makeHeaderView(double width) const {
    auto header = std::make_shared<View>(gfx::Rect(0, 0, width, 90));
    header->setBackgroundColor(gfx::Color::clearColor());
    auto photo = std::make_shared<ImageView>(gfx::Rect(10, 14, 64, 64));
    photo->layer().setCornerRadius(6);
    photo->layer().setBorderWidth(1);
    photo->layer().setBorderColor(gfx::Color(0.7, 0.7, 0.7, 1));
    photo->setClipsToBounds(true);
    photo->setContentMode(ContentMode::ScaleAspectFill);
    photo->setBackgroundColor(gfx::Color::whiteColor());
    if (person_)
        if (auto data = person_->copyImageDataWithFormat(ab::ImageFormat::Thumbnail)) photo->setImage(gfx::Image::imageWithData(*data));
    photo->setAccessibilityLabel("照片");
    header->addSubview(photo);
    auto name = std::make_shared<Label>(gfx::Rect(86, 20, width - 96, 26));
    name->setFont(gfx::Font::boldSystemFontOfSize(20));
    name->setBackgroundColor(gfx::Color::clearColor());
    name->setText(person_ ? person_->compositeName() : std::string());
    name->setShadowColor(gfx::Color::whiteColor());
    name->setShadowOffset({0, 1});
    header->addSubview(name);
    auto company = std::make_shared<Label>(gfx::Rect(86, 48, width - 96, 20));
    company->setFont(gfx::Font::systemFontOfSize(15));
    company->setTextColor(gfx::Color(0.3, 0.3, 0.3, 1));
    company->setBackgroundColor(gfx::Color::clearColor());
    company->setText(person_ ? person_->copyString(Property::Organization) : std::string());
    header->addSubview(company);
    return header;
}

int PersonForm::numberOfSectionsInTableView(TableView&) { return int(visibleSections().size()); }

int PersonForm::tableViewNumberOfRowsInSection(TableView&, int section) {
    auto s = visibleSections();
    return section >= 0 && size_t(section) < s.size() ? int(s[size_t(section)].size()) : 0;
}

std::shared_ptr<TableViewCell> PersonForm::tableViewCellForRowAtIndexPath(TableView& table, IndexPath p) {
    table_ = std::static_pointer_cast<TableView>(table.shared_from_this());
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value2, "");
    auto s = visibleSections();
    if (size_t(p.section) >= s.size() || size_t(p.row) >= s[size_t(p.section)].size()) return cell;
    const Row& r = s[size_t(p.section)][size_t(p.row)];
    cell->textLabel()->setText(r.label);
    if (editing_) {
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        const bool last = size_t(p.section) + 1 == s.size() && size_t(p.row) + 1 == s[size_t(p.section)].size();
        r.field->setReturnKeyType(last ? ReturnKeyType::Done : ReturnKeyType::Next);
        const double width = table.bounds().width() - 20;
        r.field->setFrame(gfx::Rect(83, 6, width - 93, 31));
        cell->contentView()->addSubview(r.field);
    } else {
        cell->detailTextLabel()->setText(r.value);
    }
    return cell;
}

std::optional<IndexPath> PersonForm::tableViewWillSelectRowAtIndexPath(TableView&, IndexPath p) {
    if (editing_) return std::nullopt;
    return p;
}

void PersonForm::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    auto s = visibleSections();
    if (size_t(p.section) >= s.size() || size_t(p.row) >= s[size_t(p.section)].size()) return;
    const Row& r = s[size_t(p.section)][size_t(p.row)];
    if (onSelect_) onSelect_(r.property, r.identifier);
}

std::optional<IndexPath> PersonForm::indexPathOfField(const TextField& field) const {
    const auto s = visibleSections();
    for (size_t sec = 0; sec < s.size(); ++sec)
        for (size_t row = 0; row < s[sec].size(); ++row)
            if (s[sec][row].field.get() == &field) return IndexPath{int(sec), int(row)};
    return std::nullopt;
}

void PersonForm::textFieldDidBeginEditing(TextField& field) {
    editingField_ = std::static_pointer_cast<TextField>(field.shared_from_this());
    keepEditedFieldVisible();
}

void PersonForm::textFieldDidEndEditing(TextField& field) {
    if (editingField_.lock().get() == &field) editingField_.reset();
}

bool PersonForm::textFieldShouldReturn(TextField& field) {
    auto table = table_.lock();
    const auto at = indexPathOfField(field);
    if (!table || !at) return true;
    const auto s = visibleSections();
    IndexPath next = *at;
    if (size_t(next.row) + 1 < s[size_t(next.section)].size()) {
        ++next.row;
    } else {
        do {
            ++next.section;
        } while (size_t(next.section) < s.size() && s[size_t(next.section)].empty());
        next.row = 0;
    }
    if (size_t(next.section) >= s.size()) {
        field.resignFirstResponder();
        return false;
    }
    // The next row's cell holds its field only once the row is on screen.
    table->scrollToRowAtIndexPathAtScrollPositionAnimated(next, TableViewScrollPosition::None, false);
    table->layoutIfNeeded();
    s[size_t(next.section)][size_t(next.row)].field->becomeFirstResponder();
    return false;
}

void PersonForm::keyboardWillChange(const pf::Notification& n) {
    if (n.name == Keyboard::kWillShowNotification) {
        keyboardTop_ = Keyboard::endFrameOfNotification(n).y();
    } else {
        keyboardTop_ = -1;
    }
    keepEditedFieldVisible();
}

void PersonForm::keepEditedFieldVisible() {
    auto table = table_.lock();
    if (!table) return;
    gfx::EdgeInsets inset = table->contentInset();
    double overlap = 0;
    if (keyboardTop_ >= 0 && table->window()) {
        const double foot = table->convertPointToView({0, table->bounds().maxY()}, nullptr).y;
        overlap = std::max(0.0, foot - keyboardTop_);
    }
    if (inset.bottom != overlap) {
        inset.bottom = overlap;
        table->setContentInset(inset);
    }
    auto field = editing_ ? editingField_.lock() : nullptr;
    const auto at = field ? indexPathOfField(*field) : std::nullopt;
    if (!at) return;
    const gfx::Rect row = table->rectForRowAtIndexPath(*at);
    const double visible = table->bounds().height() - overlap;
    gfx::Point offset = table->contentOffset();
    if (row.maxY() > offset.y + visible) offset.y = row.maxY() - visible;
    if (row.y() < offset.y) offset.y = row.y();
    if (offset.y != table->contentOffset().y) table->setContentOffsetAnimated(offset, true);
}

}  // namespace pf::ui
