#include "Classes/UI/UIMessage/ChatContentObjects.h"

#include "Classes/Kernel/Chat/PenDrawLines.h"
#include "Classes/Kernel/Chat/PenDrawPicture.h"

std::shared_ptr<pf::gfx::Image> ChatContentObjects::pictureOf(const pf::Value& v) {
    auto picture = v.object<PenDrawPicture>();
    return picture ? picture->image : nullptr;
}

std::vector<pf::Data> ChatContentObjects::recordsOf(const pf::Array& array) {
    std::vector<pf::Data> records;
    for (const pf::Value& v : array)
        if (v.isData()) records.push_back(v.asData());
    return records;
}

ChatContentObjects::Drawing ChatContentObjects::drawingOf(const pf::Dict& d) {
    Drawing out;
    if (auto lines = d.find("lines"); lines != d.end())
        if (auto l = lines->second.object<PenDrawLines>()) out.strokes = l->strokes;
    if (auto image = d.find("image"); image != d.end()) out.image = pictureOf(image->second);
    auto number = [](const pf::Dict& s, const char* key) -> int32_t {
        auto v = s.find(key);
        if (v == s.end()) return 0;
        if (v->second.isInt()) return int32_t(v->second.asInt());
        return v->second.isDouble() ? int32_t(v->second.asDouble()) : 0;
    };
    if (auto size = d.find("size"); size != d.end() && size->second.isDict()) {
        out.width = number(size->second.asDict(), "width");
        out.height = number(size->second.asDict(), "height");
    }
    return out;
}
