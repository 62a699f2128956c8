#include "Platform/UI/NewPersonViewController.h"

#include "Platform/Core/Log.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/PersonForm.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"

namespace pf::ui {

NewPersonViewController::NewPersonViewController() : form_(std::make_shared<PersonForm>()) {
    setTitle("新联系人");
    form_->setEditing(true);
    form_->load(nullptr);
}

void NewPersonViewController::setDisplayedPerson(std::shared_ptr<ab::Person> person) {
    person_ = std::move(person);
    form_->load(person_);
    if (table_) {
        table_->setTableHeaderView(form_->makeHeaderView(table_->bounds().width()));
        table_->reloadData();
        updateDoneButton();
    }
}

void NewPersonViewController::loadView() {
    table_ = std::make_shared<TableView>(Screen::mainScreen().applicationFrame(), TableViewStyle::Grouped);
    table_->setDataSource(form_);
    table_->setDelegate(form_);
    table_->setTableHeaderView(form_->makeHeaderView(table_->bounds().width()));
    setView(table_);
    auto self = sharedAs<NewPersonViewController>();
    // The presenter may have put in a cancel button of its own.
    if (!navigationItem()->leftBarButtonItem()) {
        navigationItem()->setLeftBarButtonItem(BarButtonItem::itemWithTitle("取消", BarButtonItemStyle::Bordered,
                                                                            Action(self, &NewPersonViewController::cancel)));
    }
    navigationItem()->setRightBarButtonItem(
        BarButtonItem::itemWithTitle("完成", BarButtonItemStyle::Done, Action(self, &NewPersonViewController::save)));
    // As the phone's own form: nothing to save while every field is empty.
    std::weak_ptr<NewPersonViewController> weak = self;
    form_->setChangeHandler([weak] {
        if (auto s = weak.lock()) s->updateDoneButton();
    });
    updateDoneButton();
}

void NewPersonViewController::updateDoneButton() {
    if (auto done = navigationItem()->rightBarButtonItem()) done->setEnabled(form_->hasContent());
}

void NewPersonViewController::save() {
    if (completed_ || !form_->hasContent()) return;
    auto person = person_ ? person_ : ab::Person::create();
    auto book = person->book() ? person->book() : book_;
    pf::Error error;
    if (!book) book = ab::AddressBook::create(&error);
    bool ok = book && form_->writeTo(*person, &error);
    if (ok && !person->book()) ok = book->addRecord(person, &error);
    if (ok) ok = book->save(&error);
    if (!ok) {
        log::warn("the contact could not be saved: {}", error.localizedDescription());
        std::make_shared<AlertView>("无法存储联系人", error.localizedDescription(), std::weak_ptr<AlertViewDelegate>(), "好",
                                    std::vector<std::string>{})
            ->show();
        return;
    }
    person_ = person;
    complete(person);
}

void NewPersonViewController::cancel() {
    if (!completed_) complete(nullptr);
}

void NewPersonViewController::complete(const std::shared_ptr<ab::Person>& person) {
    completed_ = true;
    if (auto d = newPersonViewDelegate()) d->newPersonViewControllerDidCompleteWithNewPerson(*this, person);
}

}  // namespace pf::ui
