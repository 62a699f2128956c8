#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(UserDefaults, SurviveRelaunchAndTellAbsentFromZero) {
    {
        auto& d = pf::UserDefaults::standard();
        d.set("kPlennSwitch", 0);
        d.set("SvrTime", -2.7);
        d.set("name", "张三");
        d.set("blob", pf::Data{1, 2, 3});
        d.set("gone", true);
        d.remove("gone");
        d.set("list", pf::Array{1, pf::Dict{{"a", "b"}}});
    }
    testsupport::simulateRelaunch();  // no synchronize: the store still saves when it goes
    auto& d = pf::UserDefaults::standard();
    EXPECT_TRUE(d.contains("kPlennSwitch"));
    EXPECT_EQ(d.object("kPlennSwitch"), pf::Value(0));
    EXPECT_FALSE(d.contains("absent"));
    EXPECT_TRUE(d.object("absent").isNull());
    EXPECT_EQ(d.integer("absent"), 0);
    EXPECT_DOUBLE_EQ(d.doubleValue("SvrTime"), -2.7);
    EXPECT_EQ(d.string("name"), "张三");
    EXPECT_EQ(d.data("blob"), (pf::Data{1, 2, 3}));
    EXPECT_FALSE(d.data("name"));
    EXPECT_FALSE(d.contains("gone"));
    EXPECT_EQ(d.array("list").size(), 2u);
    EXPECT_EQ(d.string("kPlennSwitch"), "0");
    auto file = pf::PropertyList::readFile(pf::UserDefaults::path());
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["name"], pf::Value("张三"));
    auto raw = pf::Files::read(pf::UserDefaults::path());
    EXPECT_EQ(pf::stringFromData(*raw).rfind("<?xml", 0), 0u);
}

TEST(UserDefaults, RegisteredDefaultsAnswerButAreNotStored) {
    auto& d = pf::UserDefaults::standard();
    d.registerDefaults({{"kPlennSwitch", 15}});
    EXPECT_EQ(d.integer("kPlennSwitch"), 15);
    EXPECT_FALSE(d.contains("kPlennSwitch"));
    d.set("kPlennSwitch", 7);
    d.set("bad", pf::Value(std::make_shared<pf::Object>()));  // no property-list form: refused
    EXPECT_FALSE(d.contains("bad"));
    pf::RunLoop::main().runUntilIdle();  // the pending save runs at the next pass
    auto file = pf::PropertyList::readFile(pf::UserDefaults::path());
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, pf::Value(pf::Dict{{"kPlennSwitch", 7}}));
}

TEST(UserDefaults, CorruptFileIsSetAsideNotLost) {
    std::string path = pf::UserDefaults::path();
    ASSERT_TRUE(pf::Files::writeAtomically(path, pf::dataFromString("<plist><dict><key>x</key>")));
    auto& d = pf::UserDefaults::standard();
    EXPECT_FALSE(d.contains("x"));
    d.set("y", 1);
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(pf::stringFromData(*pf::Files::read(path + ".corrupt")), "<plist><dict><key>x</key>");
    EXPECT_EQ(pf::PropertyList::readFile(path)->asDict().size(), 1u);
}

TEST(Settings, OverrideThenEnvironmentThenUserDefaultsThenBuiltIn) {
    std::string builtIn = testsupport::homePath() + "/Settings.plist";
    std::string env = testsupport::homePath() + "/env.plist";
    ASSERT_TRUE(pf::PropertyList::writeFile(builtIn, pf::Dict{{"a", "built"}, {"b", "built"}, {"c", "built"}, {"d", 4}},
                                            pf::PropertyList::Format::Xml));
    ASSERT_TRUE(pf::PropertyList::writeFile(env, pf::Dict{{"a", "env"}}, pf::PropertyList::Format::Xml));
    ::setenv("BREVIX_SETTINGS", env.c_str(), 1);
    pf::Bundle::setResourcePath(testsupport::homePath());
    pf::Settings::reload();
    pf::UserDefaults::standard().set("b", "user");
    pf::UserDefaults::standard().set("a", "user");
    pf::Settings::set("c", "override");
    EXPECT_EQ(pf::Settings::string("a"), "env");
    EXPECT_EQ(pf::Settings::string("b"), "user");
    EXPECT_EQ(pf::Settings::string("c"), "override");
    EXPECT_EQ(pf::Settings::integer("d"), 4);
    EXPECT_TRUE(pf::Settings::value("none").isNull());
    ::unsetenv("BREVIX_SETTINGS");
}

TEST(Settings, GenerationMovesOnWithEveryChangeAReadCouldSee) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"override", [] { pf::Settings::set("g", 1); }},
        {"overrides cleared", [] { pf::Settings::clearOverrides(); }},
        {"reload", [] { pf::Settings::reload(); }},
        {"user default set", [] { pf::UserDefaults::standard().set("g", 2); }},
        {"user default removed", [] { pf::UserDefaults::standard().remove("g"); }},
        {"store replaced", [] { pf::Singletons::install(std::make_shared<pf::UserDefaults>()); }},
    };
    for (const auto& [name, change] : changes) {
        const uint64_t before = pf::Settings::generation();
        EXPECT_EQ(pf::Settings::generation(), before) << name;
        change();
        EXPECT_NE(pf::Settings::generation(), before) << name;
    }
    // Reads alone leave it.
    const uint64_t now = pf::Settings::generation();
    pf::Settings::value("g");
    pf::UserDefaults::standard().contains("g");
    EXPECT_EQ(pf::Settings::generation(), now);
}

}  // namespace
