// The template cloud's models in and out of keyed archives, and their equality.
#include <gtest/gtest.h>

#include "Classes/Kernel/Tools/NvSmsCloudClassesModel.h"
#include "Classes/Kernel/Tools/NvSmsCloudFavorModel.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "tests/Classes/Kernel/Tools/SmsCloudFixture.h"

namespace {

using namespace smscloudtest;

// Archives the model and reads it back as a new object. Both model families are registered first
// so that the archived class names can be turned into objects again. Null means that a step
// failed, so callers assert the result before using it.
template <class T>
std::shared_ptr<T> roundTrip(const std::shared_ptr<T>& model) {
    NvSmsCloudClassesModel::registerArchiveClass();
    NvSmsCloudFavorModel::registerArchiveClass();
    const auto data = pf::KeyedArchiver::archivedData(pf::Value(model));
    EXPECT_TRUE(data);
    return data ? pf::KeyedUnarchiver::unarchiveData(*data).object<T>() : nullptr;
}

// An object of a class of its own name whose fields are given.
struct Stored : pf::Object, pf::Coding {
    Stored(std::string name, pf::Dict fields) : name(std::move(name)), fields(std::move(fields)) {}
    // The archive records this name instead of the C++ type, which lets a test write an object
    // posing as a model with fields missing, or one of an unknown class.
    std::string archiveClassName() const override { return name; }
    void encodeWithCoder(pf::KeyedArchiver& c) const override {
        for (const auto& [k, v] : fields) c.encode(k, v);
    }
    // These objects are only written; reading is left to the class registered under the name.
    bool initWithCoder(const pf::KeyedUnarchiver&) override { return false; }
    std::string name;
    pf::Dict fields;
};

TEST(NvSmsCloudModelsTest, TheCatalogueRoundTripsWithEveryField) {
    auto catalogue = std::make_shared<NvSmsCloudClassesModel>();
    catalogue->vertime = 1300000123;
    // Fractions of .25 and .5 are exact in binary, so the times can be compared with EXPECT_EQ
    // after the trip.
    catalogue->lastRequestTime = 1300000000.25;
    auto c = category(7, 55, {3, 4}, 1299999999.5);
    c->name = "节日祝福";
    // Larger than one byte can hold, so storing the flag in a narrower type would show up.
    c->recomFlag = 300;
    c->picUrl = "http://p/7.png";
    c->smsContentModels[0]->sms = "新年\r\n快乐";
    c->smsContentModels[0]->star = 5;
    c->smsContentModels[1]->className = "节日祝福";
    catalogue->smsCloudClasses = {c, category(8, 0)};

    const auto back = roundTrip(catalogue);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->vertime, 1300000123);
    EXPECT_EQ(back->lastRequestTime, 1300000000.25);
    ASSERT_EQ(back->smsCloudClasses.size(), 2u);
    const auto& b = *back->smsCloudClasses[0];
    EXPECT_EQ(b.classid, 7);
    EXPECT_EQ(b.name, "节日祝福");
    EXPECT_EQ(b.vertime, 55);
    EXPECT_EQ(b.lastRequestTime, 1299999999.5);
    EXPECT_EQ(b.recomFlag, 300);
    EXPECT_EQ(b.picUrl, "http://p/7.png");
    EXPECT_EQ(idsOf(b.smsContentModels), (std::vector<int>{3, 4}));
    // The LF is lost on the way through the archive, so template text is not byte for byte what
    // was put in. The favourites below show the same change.
    EXPECT_EQ(b.smsContentModels[0]->sms, "新年\r快乐") << "a stored CR LF comes back as CR";
    EXPECT_EQ(b.smsContentModels[0]->star, 5);
    EXPECT_EQ(b.smsContentModels[1]->className, "节日祝福");
    // Category 8 had no picture, and the absent value comes back absent instead of as an empty
    // string.
    EXPECT_EQ(back->smsCloudClasses[1]->picUrl, std::nullopt);

    auto favors = std::make_shared<NvSmsCloudFavorModel>();
    favors->iFavorSMSes = {sms(9, "a\r\nb"), sms(2)};
    const auto favorsBack = roundTrip(favors);
    ASSERT_TRUE(favorsBack);
    EXPECT_EQ(idsOf(favorsBack->iFavorSMSes), (std::vector<int>{9, 2}));
    EXPECT_EQ(favorsBack->iFavorSMSes[0]->sms, "a\rb");
}

TEST(NvSmsCloudModelsTest, MissingKeysDecodeAsZeroAndOnlyModelClassesDecode) {
    NvSmsCloudClassesModel::registerArchiveClass();
    // A category stored without "classid" is category 0, not the -1 of a new one.
    EXPECT_EQ(NvSmsCloudClassModel().classid, -1);
    // The list holds a category with nothing but a name and an object of an unregistered class.
    // The second has a plausible "classid" of 4, so only its class can be the reason for leaving
    // it out.
    const auto data = pf::KeyedArchiver::archivedData(pf::Value(std::make_shared<Stored>(
        NvSmsCloudClassesModel::kArchiveClassName,
        pf::Dict{{"smsCloudClasses",
                  pf::Array{pf::Value(std::make_shared<Stored>(NvSmsCloudClassModel::kArchiveClassName,
                                                               pf::Dict{{"name", "x"}})),
                            pf::Value(std::make_shared<Stored>("Intruder", pf::Dict{{"classid", 4}}))}}})));
    ASSERT_TRUE(data);
    const auto back = pf::KeyedUnarchiver::unarchiveData(*data).object<NvSmsCloudClassesModel>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->vertime, 0);
    ASSERT_EQ(back->smsCloudClasses.size(), 1u) << "an object of another class is left out";
    // Decoding overwrites the -1 set at construction with the 0 that a missing number reads as, so
    // -1 cannot be used to spot an incomplete stored category.
    EXPECT_EQ(back->smsCloudClasses[0]->classid, 0);
    EXPECT_EQ(back->smsCloudClasses[0]->name, "x");
    EXPECT_TRUE(back->smsCloudClasses[0]->smsContentModels.empty());
}

TEST(NvSmsCloudModelsTest, ModelsAreEqualByTheirIds) {
    // Same id, but version, request time and name all differ, so equality says nothing about
    // whether the contents are current.
    auto a = category(1, 5, {}, 0);
    auto b = category(1, 9, {}, 1);
    b->name = "other";
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_FALSE(a->isEqual(*category(2, 5)));
    // The same template in two categories is one template.
    auto s = sms(3, "x");
    // Neither the text nor the category name counts, only the template id. Code that must tell two
    // such copies apart has to compare those fields itself.
    auto t = sms(3, "y");
    t->className = "c9";
    EXPECT_TRUE(s->isEqual(*t));
    EXPECT_FALSE(s->isEqual(*sms(4, "x")));
}

}  // namespace
