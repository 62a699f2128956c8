#include "Platform/Graphics/ImageFile.h"

#include <QFile>
#include <QImageReader>
#include <filesystem>

namespace pf::gfx {

std::vector<ImageFile::Candidate> ImageFile::candidatesFor(const std::string& path) {
    std::vector<Candidate> out;
    const std::filesystem::path p(path);
    const std::string stem = p.stem().string();
    if (stem.find("@2x") == std::string::npos) {
        const std::filesystem::path retina = p.parent_path() / (stem + "@2x" + p.extension().string());
        std::error_code ec;
        if (std::filesystem::is_regular_file(retina, ec)) out.push_back({retina.string(), 2.0});
    }
    out.push_back({path, stem.ends_with("@2x") ? 2.0 : 1.0});
    return out;
}

std::optional<Size> ImageFile::sizeOfContentsOfFile(const std::string& path) {
    for (const auto& c : candidatesFor(path)) {
        QFile f(QString::fromStdString(c.path));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QImageReader reader(&f);
        reader.setAutoTransform(false);
        const QSize pixels = reader.size();
        if (!pixels.isValid() || pixels.isEmpty()) continue;
        const double w = pixels.width() / c.scale, h = pixels.height() / c.scale;
        const bool quarterTurn = reader.transformation() & QImageIOHandler::TransformationRotate90;
        return quarterTurn ? Size{h, w} : Size{w, h};
    }
    return std::nullopt;
}

}  // namespace pf::gfx
