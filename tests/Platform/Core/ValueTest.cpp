#include <gtest/gtest.h>

#include <thread>

#include "Platform/Core/Action.h"
#include "Platform/Core/Callback.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Value.h"

namespace {

struct Thing : pf::Object {
    int calls = 0;
    pf::Value last;
    const pf::Error* lastError = nullptr;
    void ping() { ++calls; }
    void take(const pf::Value& v) { ++calls; last = v; }
    void reply(const pf::Value& v, const pf::Error* e) { ++calls; last = v; lastError = e; }
};

TEST(Value, KindsAndLenientConversions) {
    pf::Dict d{{"n", 3}, {"s", "42abc"}, {"b", true}, {"x", 2.75}, {"date", pf::Date{10.5}},
               {"data", pf::dataFromString("hi")}, {"list", pf::Array{1, "two"}}};
    pf::Value v(d);
    EXPECT_TRUE(v.isDict());
    EXPECT_EQ(v["n"].asInt(), 3);
    EXPECT_EQ(v["s"].toInt(), 42);
    EXPECT_EQ(v["x"].toInt(), 2);
    EXPECT_TRUE(v["b"].toBool());
    EXPECT_EQ(v["date"].asDate().seconds, 10.5);
    EXPECT_TRUE(v["date"].isDate());
    EXPECT_FALSE(v["date"].isNumber());
    EXPECT_EQ(v["list"].asArray()[1].asString(), "two");
    EXPECT_TRUE(v["absent"].isNull());
    EXPECT_EQ(v["absent"].toInt(-1), -1);
    EXPECT_TRUE(v["n"]["deeper"].isNull());
    EXPECT_THROW(v["n"].asString(), std::bad_variant_access);
    EXPECT_EQ(pf::Value(" yes").toBool(), true);
    EXPECT_EQ(pf::Value("0").toBool(), false);
    EXPECT_EQ(pf::Value(int64_t(1) << 40).toString(), "1099511627776");
}

TEST(Value, HoldsObjectsAndComparesByIdentity) {
    auto a = std::make_shared<Thing>();
    pf::Value v(a);
    EXPECT_EQ(v.object<Thing>(), a);
    EXPECT_EQ(v, pf::Value(a));
    EXPECT_NE(v, pf::Value(std::make_shared<Thing>()));
    EXPECT_TRUE(pf::Value(std::shared_ptr<Thing>()).isNull());
}

TEST(Action, CallsLiveTargetAndSkipsDeadOne) {
    auto t = std::make_shared<Thing>();
    pf::Action ping(t, &Thing::ping);
    pf::Action take(t, &Thing::take);
    EXPECT_TRUE(ping());
    EXPECT_TRUE(take(pf::Value(7)));
    EXPECT_EQ(t->calls, 2);
    EXPECT_EQ(t->last.asInt(), 7);
    EXPECT_TRUE(ping.sameAs(pf::Action(t, &Thing::ping)));
    EXPECT_FALSE(ping.sameAs(take));
    t.reset();
    EXPECT_FALSE(ping());
    EXPECT_FALSE(ping.targetAlive());
    EXPECT_FALSE(pf::Action()());
}

TEST(Callback, PassesResultAndErrorWhileObjectLives) {
    auto t = std::make_shared<Thing>();
    pf::Callback cb(t, &Thing::reply);
    pf::Error err("ZrErrorDomain", 1);
    EXPECT_TRUE(cb(pf::Value("ok")));
    EXPECT_EQ(t->lastError, nullptr);
    EXPECT_TRUE(cb({}, &err));
    EXPECT_EQ(t->lastError, &err);
    EXPECT_EQ(err.localizedDescription(), "ZrErrorDomain error 1");
    std::weak_ptr<Thing> w = t;
    t.reset();
    EXPECT_FALSE(cb(pf::Value("late")));
    EXPECT_TRUE(w.expired());
}

struct Counter {
    static inline int alive = 0;
    Counter() { ++alive; }
    ~Counter() { --alive; }
    int n = 0;
};
struct NeedsCounter {
    NeedsCounter() { pf::Singletons::get<Counter>().n += 1; }
};

TEST(Singletons, OneInstancePerTypeUntilReset) {
    pf::Singletons::get<NeedsCounter>();
    pf::Singletons::get<NeedsCounter>();
    EXPECT_EQ(pf::Singletons::get<Counter>().n, 1);
    EXPECT_EQ(Counter::alive, 1);
    pf::Singletons::reset();
    EXPECT_EQ(Counter::alive, 0);
    EXPECT_EQ(pf::Singletons::existing<Counter>(), nullptr);
    auto fake = std::make_shared<Counter>();
    fake->n = 99;
    pf::Singletons::install(fake);
    EXPECT_EQ(pf::Singletons::get<Counter>().n, 99);
}

TEST(Singletons, EveryThreadFindsTheInstanceOfTheMoment) {
    pf::Singletons::reset();
    Counter& made = pf::Singletons::get<Counter>();
    EXPECT_EQ(&pf::Singletons::get<Counter>(), &made);
    auto fake = std::make_shared<Counter>();
    pf::Singletons::install(fake);
    EXPECT_EQ(&pf::Singletons::get<Counter>(), fake.get());
    Counter* seen = nullptr;
    std::thread([&] { seen = &pf::Singletons::get<Counter>(); }).join();
    EXPECT_EQ(seen, fake.get());
    fake->n = 5;
    fake.reset();
    pf::Singletons::reset();
    EXPECT_EQ(Counter::alive, 0);
    EXPECT_EQ(pf::Singletons::get<Counter>().n, 0) << "a new instance after the reset";
    pf::Singletons::reset();
}

TEST(Value, IntegersFromTexts) {
    const std::pair<const char*, int64_t> cases[] = {
        {"0", 0}, {"007", 7}, {"123456789012345678", 123456789012345678}, {"-12", -12}, {"+3", 3}, {" 5", 5},
        {"12a", 12}, {"", 0}, {"x", 0}, {"99999999999999999999", INT64_MAX}, {"1234567890123456789", 1234567890123456789}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(pf::Value(text).toInt(), expected) << text;
}

}  // namespace
