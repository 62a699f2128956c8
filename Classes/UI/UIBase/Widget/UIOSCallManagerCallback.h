// What the screen behind a composer or person editor may answer; every operation is optional.
#pragma once

#include <memory>

#include "Platform/AddressBook/Person.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/NewPersonViewController.h"

class UIOSCallManagerCallback {
public:
    virtual ~UIOSCallManagerCallback() = default;
    // Whether the composer goes away animated.
    virtual bool smsControllerWillAnimatedDisappear(pf::ui::MessageComposeViewController*) { return true; }
    // The send has ended: 0 cancelled, 1 sent, 2 failed (also when no composer could be shown).
    virtual void smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController*, int /*result*/) {}
    // Whether the person editor goes away animated; no editor when it was cancelled.
    virtual bool addressBookControllerWillAnimatedDisappear(pf::ui::NewPersonViewController*) { return true; }
    // The editor has ended, with the saved person or none; the cancel button does not call it.
    virtual void addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController&,
                                                            const std::shared_ptr<pf::ab::Person>& /*person*/) {}
};
