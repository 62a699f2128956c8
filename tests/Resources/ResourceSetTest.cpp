// The bundle holds every picture, sound and page the system names, and each one decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::vector<std::string>> tableRows(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(slurp(std::string(BREVIX_SOURCE_DIR) + "/tools/resources/" + name));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream fs(line);
        for (std::string f; std::getline(fs, f, '|');) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

TEST(ResourceSetTest, EveryTabledPictureDecodesAtItsSize) {
    auto rows = tableRows("images.table");
    ASSERT_GT(rows.size(), 600u);
    auto& pool = ObrImagePool::defaultPool();
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        const std::string path = pf::Bundle::resourcePath() + "/" + row[0];
        // A name that carries "@2x" is a file of its own; the loader would look for "@2x@2x".
        auto image = pool.loadImageByPathUsePool(path, false);
        ASSERT_NE(image, nullptr) << row[0];
        EXPECT_EQ(std::to_string(image->pixelWidth()) + "x" + std::to_string(image->pixelHeight()), row[1]) << row[0];
    }
}

TEST(ResourceSetTest, PicturesShowWhatTheyMeanNotTheirNames) {
    std::map<std::string, std::vector<std::string>> byPath;
    for (const auto& row : tableRows("images.table")) {
        ASSERT_EQ(row.size(), 5u);
        byPath[row[0]] = row;
        std::string base = std::filesystem::path(row[0]).filename().string();
        base = base.substr(0, base.find('.'));
        // A caption is a word for the user, never the file's own name.
        const bool caption = row[4].rfind("text:", 0) == 0 || row[4].rfind("page:", 0) == 0;
        if (caption && row[2] != "circle" && row[0].find("/Dial/") == std::string::npos) {
            EXPECT_EQ(row[4].find(base), std::string::npos) << row[0];
        }
        if (row[0].find("CameraAndFilter/") != std::string::npos && row[0].find("_mask") != std::string::npos) {
            EXPECT_EQ(row[1], "640x640") << row[0];
        }
    }
    // Marks for chosen and not chosen are different pictures, not one in two shades.
    auto& pool = ObrImagePool::defaultPool();
    for (auto [on, off] : {std::pair{"Contacts/icon_mobile_sel.png", "Contacts/icon_mobile_unsel.png"},
                           std::pair{"Contacts/vell_checked.png", "Contacts/vell_not_checked.png"}}) {
        EXPECT_NE(byPath["resource/icon/" + std::string(on)][4], byPath["resource/icon/" + std::string(off)][4]) << on;
        auto a = pool.IconImageForNameCache(on, false), b = pool.IconImageForNameCache(off, false);
        ASSERT_TRUE(a && b) << on;
        EXPECT_NE(a->pngData(), b->pngData()) << on;
    }
}

// A picture that stands for a button carries a mark or a shading: two colours at least, each
// over a fair share of its pixels (a one-colour square says nothing of what the button does).
TEST(ResourceSetTest, ButtonPicturesAreNotOneColour) {
    auto& pool = ObrImagePool::defaultPool();
    for (const char* name :
         {"DailLog/dial_button@2x.png", "DailLog/sms_button@2x.png", "DailLog/pmessage_button@2x.png",
          "Contacts/sendsms_nor.png", "Contacts/add_nor.png", "GroupMember/add_nor.png", "ChatView/attachface_nor.png",
          "ChatView/attachpic_nor.png", "NvPersonViewController/ActionButton.png",
          "setting/setting_accountTypeMobile_normal.png", "setting/setting_accountTypeNone_normal.png",
          "setting/setting_accountTypeVell_normal.png", "Ptt/ptt_btn_nor.png", "Contacts/header_icon_user.png",
          "Dial/dial_call.png", "Dial/dialip_call.png", "Dial/dial_del_nor.png", "Dial/dial_del_press.png"}) {
        auto image = pool.loadImageByPathUsePool(pf::Bundle::resourcePath() + "/resource/icon/" + name, false);
        ASSERT_TRUE(image) << name;
        std::map<uint32_t, int> bins;
        const int w = image->pixelWidth(), h = image->pixelHeight();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = image->pixelARGB(x, y);
                ++bins[(p >> 4) & 0x0F0F0F0F];  // colours told apart by their high nibbles
            }
        std::vector<int> counts;
        for (auto [bin, n] : bins) counts.push_back(n);
        std::sort(counts.rbegin(), counts.rend());
        ASSERT_GE(counts.size(), 2u) << name;
        EXPECT_GE(counts[1] * 100, w * h * 3) << name;
    }
}

// Chat bubbles are balloons with their tail on the sender's side, inside the corner the chat
// stretches them from; guide bubbles point at what they explain.
TEST(ResourceSetTest, BubblesAreBalloonsWithTheirTailOnTheirSide) {
    struct Case {
        const char* name;
        char tail;  // l, r, u, d: the tail's side
    };
    const Case cases[] = {
        {"ChatView/wl_recive_nor.png", 'l'}, {"ChatView/wl_recive_press.png", 'l'}, {"Ptt/ptt_bg_peer_nor.png", 'l'},
        {"Ptt/ptt_bg_peer_press.png", 'l'},  {"ChatView/wl_send_nor.png", 'r'},     {"ChatView/wl_send_press.png", 'r'},
        {"Ptt/ptt_bg_self_nor.png", 'r'},    {"Ptt/ptt_bg_self_press.png", 'r'},    {"Contacts/bg_group_menu_guide.png", 'u'},
        {"Contacts/bg_add_group_guide.png.png", 'd'},
    };
    auto& pool = ObrImagePool::defaultPool();
    const auto opaque = [](const pf::gfx::Image& image, int x, int y) { return (image.pixelARGB(x, y) >> 24) > 0x80; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = pool.IconImageForNameCache(c.name, false);
        ASSERT_TRUE(image);
        const int w = image->pixelWidth(), h = image->pixelHeight();
        EXPECT_TRUE(opaque(*image, w / 2, h / 2));  // the body
        switch (c.tail) {
        case 'l':
        case 'r': {
            // The tail at the top of its edge, within 20 pixels; the rest of that edge is clear.
            const int x = c.tail == 'l' ? 2 : w - 3;
            int tipRow = -1;
            for (int y = 0; y < 20 && tipRow < 0; ++y)
                if (opaque(*image, x, y)) tipRow = y;
            EXPECT_GE(tipRow, 0);
            EXPECT_FALSE(opaque(*image, x, h / 2));
            EXPECT_FALSE(opaque(*image, x, h - 3));
            EXPECT_TRUE(opaque(*image, c.tail == 'l' ? w - 3 : 2, h / 2));  // the other side is body
            break;
        }
        default: {
            const int y = c.tail == 'u' ? 2 : h - 3;
            EXPECT_TRUE(opaque(*image, w / 2, y));
            EXPECT_FALSE(opaque(*image, w / 6, y));
            EXPECT_TRUE(opaque(*image, w / 6, c.tail == 'u' ? h - 3 : 2));
        }
        }
    }
    const auto received = pool.IconImageForNameCache("ChatView/wl_recive_nor.png", false);
    const auto sent = pool.IconImageForNameCache("ChatView/wl_send_nor.png", false);
    ASSERT_TRUE(received && sent);
    EXPECT_NE(received->pixelARGB(32, 32), sent->pixelARGB(32, 32));  // told apart by colour too
}

TEST(ResourceSetTest, KeypadAndFacePicturesReachThePoolByName) {
    auto& pool = ObrImagePool::defaultPool();
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "star", "0", "#"})
        EXPECT_NE(pool.IconImageForNameCache(std::string("Dial/dial_") + key + "_nor.png", false), nullptr) << key;
    for (int i = 0; i < 107; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d.png", i);
        EXPECT_NE(pool.FaceImageForName(name), nullptr) << name;
    }
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "a%03d.png", i);
        EXPECT_NE(pool.avatarImageForName(name), nullptr) << name;
    }
    EXPECT_NE(pool.syncImageForNameCache("TBStop.png", false), nullptr);
    EXPECT_NE(pf::Bundle::pathForResource("resource/icon/UserGuid/UserGuid_2.png"), "");
}

// Catches code that names an interface picture the table lacks.
TEST(ResourceSetTest, EveryPictureNamedInTheCodeHasAFile) {
    const std::regex literal(R"re("([A-Za-z_][A-Za-z0-9_ ]*/[A-Za-z0-9_/#@ .-]+\.(png|jpg))")re");
    std::set<std::string> missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(BREVIX_SOURCE_DIR) + "/Classes")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = slurp(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1];
            const std::string root = pf::Bundle::resourcePath() + "/";
            if (name.rfind("resource/", 0) == 0 ? !pf::Files::exists(root + name)
                                                : !pf::Files::exists(root + "resource/icon/" + name))
                missing.insert(entry.path().filename().string() + ": " + name);
        }
    }
    for (const auto& m : missing) ADD_FAILURE() << "no picture for " << m;
}

TEST(ResourceSetTest, SoundsAreMonoPcmWaves) {
    auto rows = tableRows("sounds.table");
    ASSERT_GE(rows.size(), 15u);
    for (const auto& row : rows) {
        const std::string data = slurp(pf::Bundle::resourcePath() + "/" + row[0]);
        ASSERT_GT(data.size(), 44u) << row[0];
        EXPECT_EQ(data.substr(0, 4), "RIFF") << row[0];
        EXPECT_EQ(data.substr(8, 8), "WAVEfmt ") << row[0];
        EXPECT_EQ(data[22], 1) << row[0];  // one channel
    }
}

TEST(ResourceSetTest, PagesAndTheShortcutTemplateAreThere) {
    for (const char* page : {"Software_PLC.html", "protocol.html", "index_normal_default.html", "channel.txt"})
        EXPECT_NE(pf::Bundle::pathForResource(std::string("resource/html/") + page), "") << page;
    const std::string tmpl = slurp(pf::Bundle::pathForResource("resource/html/DesktopContactsTemplate.html"));
    for (const char* placeholder : {"RECORD_ID", "RECORD_NAME", "TITLE_NAME", "PRECOMPOSED_IMAGE", "STARTUP_IMAGE",
                                    "ADDIMAGE_ONE", "ADDIMAGE_TWO", "RESPOND_HEAD", "RESPOND_TAIL"})
        EXPECT_NE(tmpl.find(placeholder), std::string::npos) << placeholder;
}

TEST(ResourceSetTest, TheCountryListKeepsItsOneLineFormat) {
    std::istringstream in(slurp(pf::Bundle::pathForResource("resource/html/internationalCode.txt")));
    const std::regex line(R"(([^ #]+) ([0-9]{1,4}) ([0-9]{1,2}(\|[0-9]{1,2})*) ([A-Z]))");
    std::map<std::string, std::string> codes;
    std::string first;
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        if (first.empty()) first = text;
        codes[m[1]] = m[2];
    }
    EXPECT_GT(codes.size(), 200u);
    // The number step titles its country button from the first line and starts at "+86".
    EXPECT_TRUE(first.starts_with("中国 86 11 ")) << first;
    EXPECT_EQ(codes["美国"], "1");
    EXPECT_EQ(codes["日本"], "81");
    EXPECT_EQ(codes["英国"], "44");
}

TEST(ResourceSetTest, LoginTextsComeFromTheStringTable) {
    EXPECT_EQ(pf::Bundle::localizedString("nsLogin"), "登录");
    EXPECT_EQ(pf::Bundle::localizedString("nsPrivateProtocolButton"), "隐私条款");
}

}  // namespace

// The paint board's brush fades from an opaque centre to a clear rim; the colour bar's strip
// holds the palette in 37-point bands from x 7, so the bar's index rule reads its colours.
TEST(ResourceSetTest, ThePenBrushIsSoftAndTheColourStripReadsAsThePalette) {
    auto& pool = ObrImagePool::defaultPool();
    const auto brush = pool.IconImageForNameCache("doodle/Particle.png", false);
    ASSERT_TRUE(brush);
    const int c = brush->pixelWidth() / 2;
    EXPECT_EQ(brush->pixelARGB(c, c) >> 24, 255u);
    EXPECT_EQ(brush->pixelARGB(0, 0) >> 24, 0u);
    const uint32_t mid = brush->pixelARGB(c + c * 3 / 4, c) >> 24;
    EXPECT_GT(mid, 0u);
    EXPECT_LT(mid, 255u);
    const auto strip = pool.IconImageForNameCache("doodle/c2b/colorbar.png", false);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->size().width, 306);
    for (int x = 16; x <= 280; x += 6) {
        const int index = (x - UIColorSelectBar::kStripLeft) / UIColorSelectBar::kBand;
        const pf::gfx::Color c2 = UIColorSelectBar::paletteColor(index);
        const uint32_t want = uint32_t(std::lround(c2.red() * 255)) << 16 | uint32_t(std::lround(c2.green() * 255)) << 8 |
                              uint32_t(std::lround(c2.blue() * 255));
        const int inBand = std::clamp(x, UIColorSelectBar::kStripLeft + index * UIColorSelectBar::kBand + 2,
                                      UIColorSelectBar::kStripLeft + (index + 1) * UIColorSelectBar::kBand - 2);
        EXPECT_EQ(strip->pixelARGB(inBand, strip->pixelHeight() / 2) & 0xFFFFFF, want) << x;
    }
}
