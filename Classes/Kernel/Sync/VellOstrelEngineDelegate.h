#pragma once
// What the cloud-store engine reports to its delegates (callback modes 0 and 2), on the main
// thread; each method receives the engine first.
#include <memory>
#include <string>

#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"

class VellOstrelEngine;

class VellOstrelEngineLoginDelegate {
public:
    virtual ~VellOstrelEngineLoginDelegate() = default;
    virtual void ostrelEngineLoginNeedVerifyCodeVerifyCodeURL(VellOstrelEngine*, const std::string&) {}
    virtual void ostrelEngineLoginNeedOstrelPassword(VellOstrelEngine*) {}
    virtual void ostrelEngineLoginSuccess(VellOstrelEngine*) {}
    virtual void ostrelEngineLoginFailedWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginRegisterMobileAccountSuccess(VellOstrelEngine*) {}
    virtual void ostrelEngineLoginRegisterMobileAccountFailedWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginVerifyMobileAccountSuccess(VellOstrelEngine*) {}
    virtual void ostrelEngineLoginVerifyMobileAccountFailedWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginStatusQuerySuccessWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginStatusQueryFailedWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginOstrelPasswordQuerySuccessWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginOstrelPasswordQueryFailedWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginOstrelPasswordSetSuccessWithResultCode(VellOstrelEngine*, int) {}
    virtual void ostrelEngineLoginOstrelPasswordSetFailedWithResultCode(VellOstrelEngine*, int) {}
};

class VellOstrelEngineSyncDelegate {
public:
    virtual ~VellOstrelEngineSyncDelegate() = default;
    virtual void ostrelEngineSyncBegin(VellOstrelEngine*) {}
    // A fraction from 0 to 1.
    virtual void ostrelEngineSyncProgressChangedCurrentProgress(VellOstrelEngine*, float) {}
    virtual void ostrelEngineSyncSuccessWithStatics(VellOstrelEngine*, const std::shared_ptr<VellOstrelEngineSyncStatics>&) {}
    virtual void ostrelEngineSyncFailedReason(VellOstrelEngine*, int) {}
    virtual void ostrelEngineSyncInterruptBecauseOfNetworkError(VellOstrelEngine*) {}
};

class VellOstrelEngineQueryUtilDelegate {
public:
    virtual ~VellOstrelEngineQueryUtilDelegate() = default;
    virtual void ostrelEngineQueryUtilTotalLocalResult(VellOstrelEngine*, const std::shared_ptr<VellOstrelEngineSyncStatics>&) {}
    virtual void ostrelEngineQueryUtilTotalServerResult(VellOstrelEngine*, const std::shared_ptr<VellOstrelEngineSyncStatics>&) {}
    virtual void ostrelEngineQueryUtilTotalServerResultFailed(VellOstrelEngine*) {}
};
