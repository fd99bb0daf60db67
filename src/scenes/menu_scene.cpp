// The menu scene "MainMenu", composed in code.
//
// Portrait screens (at least 540x960 reference pixels) stack it: the title
// and level at the top with the next-item showcase and its caption under
// them, the settings row at the bottom with the endless control above it,
// and the tap-to-play band filling the middle between the two. Landscape
// screens (at least 960x540) keep the title, level and showcase in a column
// at the left, the settings in one row in the bottom-right corner with the
// endless control above it, and give the band the rest: the right part
// above them. Everything drawn keeps kMargin from the screen's edges: 16 dp
// on the narrowest screens in use (2/3 dp to the reference pixel on a phone
// 360 CSS pixels across).
#include "scenes/menu_scene.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "levels/item.h"
#include "levels/level_management.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "scenes/game_templates.h"
#include "scenes/scene_kit.h"
#include "screens/analytics_manager.h"
#include "screens/device_icon.h"
#include "screens/fps_display.h"
#include "screens/loading_circle.h"
#include "screens/main_menu.h"
#include "screens/rate_box.h"
#include "screens/score_manager.h"
#include "screens/showcase_view.h"
#include "screens/text_script.h"

namespace jelly {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kControl{0, 0, 0, 0.22f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kControlSize = 84;
constexpr float kMargin = 24;
// The column of the title, level and showcase: the middle of the screen on
// portrait screens, kColumnWidth wide at the left edge on landscape ones.
constexpr float kColumnWidth = 320;
constexpr Vec2 kTopPortrait{0.5f, 1}, kTopLeft{0, 1};
constexpr float kColumnCentre = kMargin + kColumnWidth / 2;
// The settings row: controls a little smaller on landscape screens, so that
// four fit in one row under the endless control (still 48 CSS pixels across
// on the narrowest phones).
constexpr float kLandscapeControl = 76, kLandscapeStep = 88;
// From the bottom: the version's line, then the settings row, then the
// endless control.
constexpr float kVersionHeight = 16, kSettingsBottom = kMargin + kVersionHeight + 8;
constexpr float kEndlessBottom = kSettingsBottom + kControlSize + 12;
constexpr float kLandscapeEndlessBottom = kMargin + kLandscapeControl + 12;
// Where the settings row's middle sits from the right edge on landscape screens.
constexpr float kRightColumnCentre = kMargin + 170;

engine::Text& label(GameObject obj, const char* text, float size) { return kit::addLabel(obj, text, size); }

// An element hanging from the top of the title column, `top` pixels down.
GameObject columnElement(const char* name, float top, Vec2 size) {
  GameObject obj = kit::uiObject(name, kTopPortrait, {0, -top}, size);
  kit::onLandscape(obj, kTopLeft, {0.5f, 1}, {kColumnCentre, -top}, size);
  return obj;
}

// A round control with an icon, calling `action` on the menu.
GameObject control(const char* name, const char* iconName, std::function<void()> action) {
  GameObject obj = kit::uiObject(name, {0.5f, 0}, {0, 0}, {kControlSize, kControlSize});
  kit::addPanel(obj, kControl, kControlSize / 2);
  if (iconName) kit::addIcon(obj, iconName);
  kit::addButton(obj, std::move(action));
  return obj;
}

// The settings controls side by side along the bottom edge on portrait
// screens, and in one row in the bottom-right corner on landscape ones.
void placeSettings(const std::vector<GameObject>& controls) {
  const int n = static_cast<int>(controls.size());
  for (int i = 0; i < n; ++i) {
    auto* rect = controls[i].GetComponent<engine::RectTransform>();
    rect->anchor = {(i + 0.5f) / n, 0};
    rect->pivot = {0.5f, 0};
    rect->offset = {0, kSettingsBottom};
    const float x = -kRightColumnCentre + (i - (n - 1) / 2.0f) * kLandscapeStep;
    rect->landscape =
        engine::Placement{{1, 0}, {0.5f, 0}, {x, kMargin}, {kLandscapeControl, kLandscapeControl}, {0, 0}};
  }
}

void buildShowcase(MenuSceneParts& parts) {
  GameObject showcase = engine::Instantiate(makeItemTemplate(), {0.0f, 0.75f, 0}, engine::Quat(1, 0, 0, 0));
  showcase.setName("ShowcaseItem");
  auto* item = showcase.GetComponent<Item>();
  parts.showcase = item;
  item->mainMenuItem = true;
  item->confetti = makeConfettiTemplate();
  GameObject caption = columnElement("ItemText", 416, {kColumnWidth, 50});
  item->ItemText = &label(caption, "", 30);
  auto& anim = caption.AddComponent<engine::Animation>();
  anim.clip = "pulse";
  anim.duration = 0.9f;
  anim.strength = 0.12f;

  // The camera keeps the turning figure inside its frame, under the level.
  GameObject frame = columnElement("ShowcaseFrame", 232, {300, 180});
  GameObject camera = engine::CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().fieldOfView = 50;
  auto& view = camera.AddComponent<ShowcaseView>();
  view.frame = frame;
  view.showcase = showcase;
}

void buildTitle() {
  label(columnElement("Title", kMargin, {kColumnWidth, 72}), "JELLY RUN", 52);
  label(columnElement("LevelCaption", 104, {300, 36}), "LEVEL", 28);
  label(columnElement("levelText", 140, {300, 84}), "1", 80);
}

// The middle band: a tap anywhere in it plays the next level. It fills the
// width between the showcase's caption and the endless control on portrait
// screens; on landscape ones it fills the screen right of the column, above
// the endless control. Its hand and words stay together in its middle.
constexpr float kAbove = 474, kBelow = kEndlessBottom + kControlSize + 8;
constexpr float kLandscapeLeft = kMargin + kColumnWidth + 8, kLandscapeBelow = kLandscapeEndlessBottom + kControlSize + 8;
// The band's centre from the screen's middle, in either orientation: the
// reset question, the loading indicator and the band's own group sit there.
constexpr Vec2 kBandCentre{0, (kBelow - kAbove) / 2};
constexpr Vec2 kLandscapeBandCentre{(kLandscapeLeft - kMargin) / 2, (kLandscapeBelow - kMargin) / 2};
constexpr float kHand = 110, kTapText = 50, kHandGap = 12;

// `obj` placed at the band's centre plus `offset` on either screen.
void atBandCentre(GameObject obj, Vec2 offset) {
  auto* rect = obj.GetComponent<engine::RectTransform>();
  rect->anchor = rect->pivot = kCentre;
  rect->offset = kBandCentre + offset;
  kit::onLandscape(obj, kCentre, kLandscapeBandCentre + offset, rect->size);
}

GameObject buildTapBand(engine::Ref<MainMenu> menu, GameObject& tapText) {
  GameObject band = kit::uiObject("TapToPlay", {0.5f, 0}, {0, kBelow}, {0, -(kAbove + kBelow)});
  auto* rect = band.GetComponent<engine::RectTransform>();
  rect->stretch = {1, 1};
  rect->landscape = engine::Placement{{0, 0}, {0, 0}, {kLandscapeLeft, kLandscapeBelow},
                                      {-(kLandscapeLeft + kMargin), -(kLandscapeBelow + kMargin)}, {1, 1}};
  // Enter or a pad's south button plays too: the focus starts on the band.
  kit::addButton(band, [menu] { if (menu) menu->PlayGame(); }).defaultFocus = true;
  // The hand just above the words, the pair centred in the band.
  constexpr float kGroup = kHand + kHandGap + kTapText;
  GameObject hand = kit::uiObject("TapHand", kCentre, {0, kGroup / 2 - kHand / 2}, {kHand, kHand}, band);
  kit::addIcon(hand, "tap_hand");
  // With a keyboard or a gamepad in hand, the key or button that plays.
  hand.AddComponent<DeviceIcon>().icons = {"tap_hand", "key_enter", "pad_south"};
  tapText = kit::uiObject("TapToPlayText", kCentre, {0, kTapText / 2 - kGroup / 2}, {300, kTapText}, band);
  label(tapText, "TAP TO PLAY", 36);
  tapText.AddComponent<TextScript>();
  return band;
}

// The endless control, a pill carrying the best endless distance.
GameObject buildEndlessControl(engine::Ref<MainMenu> menu) {
  constexpr Vec2 kSize{230, kControlSize};
  GameObject endless = kit::uiObject("EndlessButton", {0.5f, 0}, {0, kEndlessBottom}, kSize);
  kit::onLandscape(endless, {1, 0}, {0.5f, 0}, {-kRightColumnCentre, kLandscapeEndlessBottom}, kSize);
  kit::addPanel(endless, kControl, kControlSize / 2);
  kit::addButton(endless, [menu] { if (menu) menu->infiniteLevel(); });
  label(kit::uiObject("EndlessSign", {0.04f, 0.5f}, {0, 0}, {80, 70}, endless), "\xE2\x88\x9E", 44);
  GameObject best = kit::uiObject("EndlessBest", {0.94f, 0.5f}, {0, 0}, {130, 40}, endless);
  kit::addLabel(best, "BEST 0", 18);
  return endless;
}

void buildControls(engine::Ref<MainMenu> menu, MenuSceneParts& m) {
  buildTitle();
  m.tapToPlay = buildTapBand(menu, m.tapToPlayText);
  m.endless = buildEndlessControl(menu);

  // The settings; rate only where a store link is set up, quit only where
  // the program can end itself.
  const std::string_view platform = engine::Application::platform();
  std::vector<GameObject> settings;
  settings.push_back(m.musicToggle = control("AudioButton", "music_on", [menu] { if (menu) menu->onClickAudioButton(); }));
  settings.push_back(m.soundToggle = control("SoundButton", "sound_on", [menu] { if (menu) menu->onClickSoundButton(); }));
  settings.push_back(m.reset = control("ResetButton", "restart", [menu] { if (menu) menu->onClickRestartButton(); }));
  if (RateBox::shownOn(platform)) {
    // The control's action reaches the rate box it carries, made after it:
    // set through the control's own action, the press clicks as every other.
    auto rateBox = std::make_shared<engine::Ref<RateBox>>();
    m.rate = control("RateButton", "star", [rateBox] { if (*rateBox) (*rateBox)->ClickRateNow(); });
    *rateBox = &m.rate.AddComponent<RateBox>();
    m.rateBox = *rateBox;
    settings.push_back(m.rate);
  }
  if (MainMenu::quitShownOn(platform)) {
    m.quit = control("QuitButton", nullptr, [menu] { if (menu) menu->QuitGame(); });
    label(m.quit, "X", 40);
    settings.push_back(m.quit);
  }
  placeSettings(settings);
  // This build's version, small: in the bottom-right corner under the
  // settings on portrait screens, under the showcase's caption on landscape ones.
  // A little further in than the margin on the right: a last "f" of the
  // commit's hash reaches past its advance, and its ink must keep the margin.
  constexpr float kLastLetterOverhang = 2;
  GameObject version =
      kit::uiObject("VersionText", {1, 0}, {-(kMargin + kLastLetterOverhang), kMargin}, {240, kVersionHeight});
  kit::onLandscape(version, {0, 0}, {kMargin, kMargin}, {240, kVersionHeight});
  label(version, engine::Application::version(), 12).alignment = TextAnchor::LowerRight;

  // The loading indicator, shown where the band was (the band hides) while
  // the game scene loads.
  GameObject ring = m.loadingIndicator = kit::uiObject("CircularProgress", kCentre, {0, 0}, {120, 120});
  atBandCentre(ring, {0, 30});
  kit::addIcon(ring, "loading_ring");
  ring.AddComponent<LoadingCircle>();
  GameObject loading = m.loadingText = kit::uiObject("CirculeProgressText", kCentre, {0, 0}, {300, 40});
  atBandCentre(loading, {0, -70});
  label(loading, "LOADING...", 28);

  // The reset confirmation, modal, hidden until the reset control is
  // pressed; its box stands where the band was (the band hides meanwhile).
  m.resetPanel = kit::question("ResetPanel", "RESET PROGRESS?", [menu] { if (menu) menu->onClickRestartYesButton(); },
                               [menu] { if (menu) menu->onClickRestartNoButton(); });
  atBandCentre(kit::childNamed(m.resetPanel, "QuestionBox"), {0, 0});
  m.resetYes = kit::childNamed(m.resetPanel, "YesButton");
  m.resetNo = kit::childNamed(m.resetPanel, "NoButton");
}
}  // namespace

MenuSceneParts buildMenuScene() {
  MenuSceneParts parts;
  // The menu wears the look of the level to play next.
  if (auto fog = engine::parseHtmlColor(LevelManagement::getLevel()->FogColor())) engine::RenderSettings::setFogColor(*fog);
  buildShowcase(parts);
  GameObject menuObject = engine::CreateObject("MainMenu");
  auto& menu = menuObject.AddComponent<MainMenu>();
  parts.menu = &menu;
  buildControls(parts.menu, parts);
  menu.background = parts.resetPanel;
  menu.tapToplayGameImage = parts.tapToPlay;
  menu.tapToplayGameText = parts.tapToPlayText;
  menu.endlessBestText = kit::childNamed(parts.endless, "EndlessBest").GetComponent<engine::Text>();
  menuObject.AddComponent<AnalyticsManager>();
  menuObject.AddComponent<ScoreManager>();
  if (std::getenv("JELLYRUN_SHOW_FPS")) engine::CreateObject("fps").AddComponent<FPSDisplay>();
  return parts;
}

}  // namespace jelly
