#include "Classes/Kernel/ImProtocol/CNetHealth.h"

#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"

namespace {

constexpr int32_t kHelloAfter = 300;
constexpr int32_t kReconnectAfter = 480;
constexpr double kReferenceDate = 978307200.0;  // 2001-01-01 00:00:00 UTC

}  // namespace

CNetHealth& CNetHealth::GetInstance() { return pf::Singletons::get<CNetHealth>(); }

CNetHealth::CNetHealth() : _lastSendingInterval(now()) {}

int32_t CNetHealth::now() { return static_cast<int32_t>(pf::Clock::wallTime() - kReferenceDate); }

void CNetHealth::syncWriteDone() { _lastSendingInterval = now(); }

bool CNetHealth::needHello() const { return now() - _lastSendingInterval > kHelloAfter; }

bool CNetHealth::needReconnect() const { return now() - _lastSendingInterval > kReconnectAfter; }

bool CNetHealth::sayHello() {
    auto& connection = CIMEngine::GetInstance();
    if (needReconnect()) {
        connection.DisConnectToHostTimeOut();
        return false;
    }
    if (connection.GetNetState() != CIMEngine::kStateConnected || !needHello()) return false;
    if (ZrEngineEnvironment().loggedIn()) helloFacade_(pf::Value(kHelloKey));
    return true;
}
