// A fresh home folder for a benchmark under the system's temporary folder, prepared as the
// application prepares its own.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Core/HomeFolder.h"

namespace benchsupport {

inline std::string makeTempHome(const std::string& prefix) {
    std::string path = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(path.data())) std::abort();
    pf::HomeFolder::setRoot(path);
    pf::HomeFolder::prepare();
    return path;
}

}  // namespace benchsupport
