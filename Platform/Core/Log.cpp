#include "Platform/Core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace pf::log {

spdlog::logger& logger() {
    // Never destroyed: a detached thread may still be logging while the process exits.
    static const auto* instance = new std::shared_ptr<spdlog::logger>([] {
        auto l = spdlog::stderr_color_mt("brevix");
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        return l;
    }());
    return **instance;
}

void setLevel(const std::string& level) { logger().set_level(spdlog::level::from_str(level)); }

}  // namespace pf::log
