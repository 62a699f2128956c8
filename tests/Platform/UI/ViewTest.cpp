#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/AnimationGroup.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/testing/UITesting.h"

using namespace pf::ui;
using namespace pf::gfx;
namespace t = pf::ui::testing;

namespace {

class TouchLog : public View {
public:
    using View::View;
    std::vector<std::string> log;
    void touchesBeganWithEvent(const TouchSet& s, const Event&) override {
        log.push_back("began " + std::to_string(int((*s.begin())->locationInView(this).x)));
    }
    void touchesEndedWithEvent(const TouchSet&, const Event&) override { log.push_back("ended"); }
    void touchesCancelledWithEvent(const TouchSet&, const Event&) override { log.push_back("cancelled"); }
};

class Label : public View {
public:
    Label(const Rect& f, std::string text) : View(f), text_(std::move(text)) {}
    std::string displayedText() const override { return text_; }
    void drawRect(const Rect& r) override {
        Context::current()->setFillColor(Color::blackColor());
        StringDrawing::drawInRectWithFontLineBreakModeAlignment(text_, r, *Font::systemFontOfSize(16),
                                                                LineBreakMode::TailTruncation, TextAlignment::Left);
    }

private:
    std::string text_;
};

class StopLog : public pf::Object, public ViewAnimationDelegate, public AnimationDelegate {
public:
    std::vector<std::string> stops;
    void animationDidStopFinishedContext(const std::string& id, bool finished, const pf::Value& ctx) override {
        stops.push_back(id + (finished ? " done " : " cut ") + ctx.toString() + " @" +
                        std::to_string(std::lround((pf::Clock::monotonic() - 1000) * 1000)));
    }
    void animationDidStopFinished(const std::shared_ptr<Animation>& a, bool finished) override {
        stops.push_back(a->keyPath() + (finished ? " done" : " cut") + " @" +
                        std::to_string(std::lround((pf::Clock::monotonic() - 1000) * 1000)));
    }
};

}  // namespace

TEST(ViewTest, FramesConvertAndHitTestHonoursFlags) {
    auto screen = t::makeScreen();
    auto outer = std::make_shared<View>(Rect(10, 20, 200, 200));
    auto inner = std::make_shared<TouchLog>(Rect(50, 50, 50, 50));
    auto cover = std::make_shared<View>(Rect(50, 50, 50, 50));
    screen->addSubview(outer);
    outer->addSubview(inner);
    outer->addSubview(cover);
    EXPECT_EQ(inner->convertPointToView({0, 0}, nullptr), (Point{60, 70}));
    EXPECT_EQ(screen->hitTestWithEvent({70, 80}, nullptr), cover);
    cover->setHidden(true);
    EXPECT_EQ(screen->hitTestWithEvent({70, 80}, nullptr), inner);
    cover->setHidden(false);
    cover->setAlpha(0.005);
    EXPECT_EQ(screen->hitTestWithEvent({70, 80}, nullptr), inner);
    cover->setAlpha(1);
    cover->setUserInteractionEnabled(false);
    EXPECT_EQ(screen->hitTestWithEvent({70, 80}, nullptr), inner);
    outer->bringSubviewToFront(inner);
    EXPECT_EQ(outer->indexOfSubview(inner.get()), 1);
    inner->setTag(7);
    EXPECT_EQ(screen->viewWithTag(7), inner);
    // A scaled view maps its corners about its centre.
    inner->setTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(inner->frame(), Rect(25, 25, 100, 100));

    t::tap(*inner);
    EXPECT_EQ(inner->log, (std::vector<std::string>{"began 25", "ended"}));
}

TEST(ViewTest, RecognisedGestureCancelsTheViewsTouches) {
    pf::Clock::useManual();
    auto screen = t::makeScreen();
    auto v = std::make_shared<TouchLog>(Rect(0, 0, 100, 100));
    screen->addSubview(v);
    int taps = 0, presses = 0;
    auto counter = std::make_shared<pf::Object>();
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    tap->addTargetAction(pf::Action::bind<pf::Object>(counter, [&](pf::Object&, const pf::Value&) { ++taps; }));
    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->addTargetAction(pf::Action::bind<pf::Object>(counter, [&](pf::Object&, const pf::Value& g) {
        if (g.object<GestureRecognizer>()->state() == GestureRecognizerState::Began) ++presses;
    }));
    v->addGestureRecognizer(tap);
    v->addGestureRecognizer(press);
    t::tap(*v);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(presses, 0);
    v->log.clear();
    t::longPress(*v, 0.6);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(v->log, (std::vector<std::string>{"began 50", "cancelled"}));
}

TEST(ViewTest, AutoresizingAndLayoutPass) {
    auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto child = std::make_shared<View>(Rect(10, 10, 80, 20));
    child->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    parent->addSubview(child);
    parent->setFrame(Rect(0, 0, 200, 150));
    EXPECT_EQ(child->frame(), Rect(10, 60, 180, 20));
    EXPECT_TRUE(parent->needsLayout());
    parent->layoutIfNeeded();
    EXPECT_FALSE(parent->needsLayout());
}

TEST(ViewTest, ViewAnimationBlockPresentsThenReportsAtItsEnd) {
    pf::Clock::useManual();
    auto screen = t::makeScreen();
    auto v = std::make_shared<View>(Rect(0, 0, 100, 100));
    screen->addSubview(v);
    auto log = std::make_shared<StopLog>();
    View::beginAnimationsContext("slide", pf::Value("ctx"));
    View::setAnimationDuration(0.3);
    View::setAnimationCurve(ViewAnimationCurve::Linear);
    View::setAnimationDelegate(log);
    v->setCenter({150, 50});
    v->setAlpha(0.0);
    View::commitAnimations();
    EXPECT_EQ(v->center(), (Point{150, 50}));  // the model changes at once
    EXPECT_EQ(v->layer().presentationState().position, (Point{50, 50}));
    t::advance(0.15);
    EXPECT_NEAR(v->layer().presentationState().position.x, 100, 1e-6);
    EXPECT_NEAR(v->layer().presentationState().opacity, 0.5, 1e-6);
    EXPECT_TRUE(log->stops.empty());
    t::advance(0.15);
    EXPECT_EQ(log->stops, (std::vector<std::string>{"slide done ctx @300"}));
    EXPECT_EQ(v->layer().presentationState().position, (Point{150, 50}));
    EXPECT_TRUE(v->layer().animationKeys().empty());
}

TEST(ViewTest, ARepeatingGroupRunsItsChildrenAgainEachTime) {
    pf::Clock::useManual();
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(1.0);
    fade->setToValue(0.0);
    fade->setDuration(0.5);
    auto group = std::make_shared<AnimationGroup>();
    group->setAnimations({fade});
    group->setDuration(2);
    group->setRepeatCount(3);
    v->layer().addAnimationForKey(group, "blink");
    t::advance(0.25);
    EXPECT_NEAR(v->layer().presentationState().opacity, 0.5, 1e-6);
    t::advance(1.0);  // past the child's end: the model value shows until the next repetition
    EXPECT_NEAR(v->layer().presentationState().opacity, 1, 1e-6);
    t::advance(1.0);  // 0.25 s into the second repetition
    EXPECT_NEAR(v->layer().presentationState().opacity, 0.5, 1e-6);
    t::advance(4);
    EXPECT_FALSE(v->layer().animationForKey("blink"));
}

TEST(ViewTest, LayerAnimationsRepeatReverseAndCompleteAtOnce) {
    pf::Clock::useManual();
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    auto log = std::make_shared<StopLog>();
    auto a = BasicAnimation::animationWithKeyPath("transform.scale");
    a->setFromValue(1.0);
    a->setToValue(3.0);
    a->setDuration(0.2);
    a->setRepeatCount(2);
    a->setAutoreverses(true);
    a->setDelegate(log);
    v->layer().addAnimationForKey(a, "pulse");
    t::advance(0.1);
    EXPECT_NEAR(v->layer().presentationState().transform.a, 2, 1e-6);
    t::advance(0.2);  // going back in the first repeat
    EXPECT_NEAR(v->layer().presentationState().transform.a, 2, 1e-6);
    t::advance(0.5);
    EXPECT_EQ(log->stops, (std::vector<std::string>{"transform.scale done @800"}));

    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->setToValue(0.0);
    fade->setDuration(5);
    fade->setDelegate(log);
    v->layer().addAnimationForKey(fade, "fade");
    v->layer().addAnimationForKey(fade, "fade");  // replaces: the first stops unfinished
    Layer::completeAllAnimations();
    EXPECT_EQ(log->stops.size(), 3u);
    EXPECT_EQ(log->stops[1], "opacity cut @800");
    EXPECT_EQ(log->stops[2], "opacity done @800");
    EXPECT_FALSE(Layer::hasRunningAnimations());
}

TEST(ViewTest, WindowsStackByLevel) {
    auto normal = t::makeScreen();
    auto alert = std::make_shared<Window>(Rect(0, 0, 320, 480));
    alert->setWindowLevel(WindowLevel::Alert);
    auto bar = std::make_shared<Window>(Rect(0, 0, 320, 20));
    bar->setWindowLevel(WindowLevel::StatusBar);
    alert->makeKeyAndVisible();
    bar->setHidden(false);
    auto ws = Window::visibleWindows();
    ASSERT_EQ(ws.size(), 3u);
    EXPECT_EQ(ws[0], normal);
    EXPECT_EQ(ws[1], bar);
    EXPECT_EQ(ws[2], alert);
    EXPECT_TRUE(alert->isKeyWindow());
    EXPECT_FALSE(normal->isKeyWindow());
    normal->makeKeyAndVisible();
    EXPECT_EQ(Window::keyWindow(), normal);
}

TEST(ScreenshotTest, SampleScreenHasTheExpectedPixels) {
    auto screen = t::makeScreen();
    screen->setBackgroundColor(Color::whiteColor());
    auto title = std::make_shared<Label>(Rect(20, 30, 280, 30), "通讯录 联系人");
    title->setBackgroundColor(Color::clearColor());
    screen->addSubview(title);
    // A picture: a green square.
    ImageContext::begin(Size{40, 40}, false, 2);
    Context::current()->setFillColor(Color::greenColor());
    Context::current()->fillRect(Rect(0, 0, 40, 40));
    auto picture = ImageContext::currentImage();
    ImageContext::end();
    auto imageView = std::make_shared<View>(Rect(20, 80, 40, 40));
    imageView->layer().setContents(picture);
    screen->addSubview(imageView);
    // A rounded, bordered red box.
    auto box = std::make_shared<View>(Rect(100, 80, 100, 60));
    box->setBackgroundColor(Color::redColor());
    box->layer().setCornerRadius(12);
    box->layer().setBorderWidth(3);
    box->layer().setBorderColor(Color::blueColor());
    box->setClipsToBounds(true);
    screen->addSubview(box);
    // A translucent black overlay over the lower half.
    auto overlay = std::make_shared<View>(Rect(0, 240, 320, 240));
    overlay->setBackgroundColor(Color::blackColor());
    overlay->setAlpha(0.5);
    screen->addSubview(overlay);
    EXPECT_EQ(t::findViewByText("通讯录 联系人"), title);

    const std::string path = ::testing::TempDir() + "/sample-screen.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    auto shot = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->pixelWidth(), 640);
    EXPECT_EQ(shot->pixelARGB(10, 10), 0xFFFFFFFFu);           // background
    EXPECT_EQ(shot->pixelARGB(80, 200), 0xFF00FF00u);          // the picture
    EXPECT_EQ(shot->pixelARGB(300, 220), 0xFFFF0000u);         // inside the box
    EXPECT_EQ(shot->pixelARGB(300, 162), 0xFF0000FFu);         // its top border
    EXPECT_EQ(shot->pixelARGB(201, 161), 0xFFFFFFFFu);         // cut corner
    const uint32_t dim = shot->pixelARGB(100, 700);            // white under half black
    EXPECT_NEAR(int((dim >> 16) & 0xFF), 128, 2);
    int dark = 0;  // the title's glyphs
    for (int y = 60; y < 120; ++y)
        for (int x = 40; x < 300; ++x)
            if (((shot->pixelARGB(x, y) >> 8) & 0xFF) < 100) ++dark;
    EXPECT_GT(dark, 200);
    std::printf("screenshot: %s\n", path.c_str());
}
