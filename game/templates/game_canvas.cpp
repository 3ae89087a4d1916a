/*
 * Builds the whole game canvas in code: one window per WindowType, the HUD with its buttons, the
 * card in each other window, then the reward window and the save notice on top. Widgets are
 * created first and then handed by pointer to the component that runs them, such as Settings or
 * WindowManager. ScreenLayout collects the rects and cards it has to arrange as they are made. The
 * order of creation matters, because later children of the root lie over earlier ones and some
 * steps use objects made before them.
 */
#include "game/templates/game_canvas.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_panel.h"
#include "game/templates/base_scene.h"
#include "game/templates/countdown_hud.h"
#include "game/templates/offer_pop_ups.h"
#include "game/templates/supply_offer.h"
#include "game/templates/ui_builder.h"
#include "game/templates/upgrade_template.h"
#include "game/ui/back_key_handler.h"
#include "game/ui/bonus_life_display.h"
#include "game/ui/gdpr_panel.h"
#include "game/ui/rate_us_panel.h"
#include "game/ui/reward_display.h"
#include "game/ui/save_notice.h"
#include "game/ui/screen_layout.h"
#include "game/ui/settings.h"
#include "game/ui/support_button.h"
#include "game/ui/upgrade_window.h"
#include "game/ui/watch_button.h"
#include "game/ui/window_card.h"
#include "game/ui/window_manager.h"

namespace sf {
namespace {
using namespace ui_builder;

const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kCardSize{900, 1100};
}  // namespace

// Gives a window its full-size area, a panel on it and a title, and returns the panel's object for
// the caller to fill. Child names come from the window's, as in "RewardWindow Area" and
// "RewardWindow Card". Each call adds an entry to layout.windowAreas and layout.cards, so call it
// once per window.
GameObject& Card(CanvasGroup& window, ScreenLayout& layout, const std::string& title) {
  GameObject& area = Fill(window.gameObject(), window.gameObject().name() + " Area");
  layout.windowAreas.emplace_back(area.GetComponent<RectTransform>());
  Image& panel = Panel(area, window.gameObject().name() + " Card", kCentre, kCardSize, kPanelColor);
  panel.sprite = "panel";
  GameObject& card = panel.gameObject();
  WindowCard& look = card.AddComponent<WindowCard>();
  look.window = &window;
  layout.cards.emplace_back(&look);
  Label(card, window.gameObject().name() + " Title", title, 80, Vec2(0.5f, 0.88f), Vec2(820, 140));
  return card;
}

namespace {
// Five buttons share the settings card: a little lower than the others.
const Vec2 kSettingSize{560, 130};

// A button with its name on the left and room on the right for what it is set to.
Button& SettingButton(GameObject& card, const std::string& name, const std::string& label,
                      float y) {
  Button& button = MakeButton(card, name, label, Vec2(0.5f, y), kSettingSize);
  // Relies on MakeButton naming its label "<name> Label"; the result of Find is used unchecked, so
  // a change to that naming breaks this line.
  auto* text = button.transform().Find(name + " Label")->gameObject().GetComponent<RectTransform>();
  // On a button 560 wide the label is anchored about 202 from the left, which leaves room for the
  // value that kSettingValue anchors at 448.
  text->SetAnchors(Vec2(0.36f, 0.5f), Vec2(0.36f, 0.5f));
  text->sizeDelta = Vec2(340, 110);
  return button;
}
const Vec2 kSettingValue{0.8f, 0.5f};

void Body(GameObject& card, const std::string& text) {
  Label(card, card.name() + " Text", text, 52, Vec2(0.5f, 0.62f), Vec2(800, 360)).wrap = true;
}
}  // namespace

GameCanvas BuildGameCanvas(World& world) {
  GameCanvas out;
  GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  ScreenLayout& layout = root.AddComponent<ScreenLayout>();
  out.root = &root;
  WindowManager& manager = root.AddComponent<WindowManager>();
  out.windowManager = &manager;
  root.AddComponent<BackKeyHandler>().windowManager = &manager;

  std::vector<CanvasGroup*> windows;
  // Windows are created in enum order, so the position in the vector equals the WindowType value.
  // The lookup lambda below depends on this, and so on the types running from 0 without gaps.
  for (int i = 0; i < kWindowTypeCount; ++i) {
    const auto type = static_cast<WindowType>(i);
    windows.push_back(
        &Window(root, std::string(WindowTypeName(type)) + "Window", type != WindowType::Game));
    windows.back()->SetShown(
        type == WindowType::Game);  // as the manager will open them, from the first frame
  }
  for (CanvasGroup* w : windows) manager.windows.emplace_back(w);
  auto window = [&](WindowType t) -> CanvasGroup& { return *windows[static_cast<size_t>(t)]; };

  // The game screen: the settings and support buttons over the 3D view.
  GameObject& hud = window(WindowType::Game).gameObject();
  GameObject& safe = base_scene::BuildHud(hud);
  // Registered with the layout so that the HUD's content follows the safe area of the screen.
  layout.safeRects.emplace_back(safe.GetComponent<RectTransform>());
  BuildCountdown(safe);
  // Lives on the HUD but is wired up much later, when the Settings component receives it as
  // openButton.
  Button& openSettings =
      MakeButton(safe, "SettingsButton", "Settings", Vec2(1, 1), Vec2(260, 120), Vec2(-160, -85));
  Button& support = MakeButton(safe, "SupportButton", "Support", Vec2(0, 0), Vec2(260, 140));
  // Sideways the stick takes the lower left corner.
  layout.placements.push_back({support.GetComponent<RectTransform>(), Vec2(0, 0), Vec2(170, 380),
                               Vec2(1, 0), Vec2(-170, 380)});
  // Kept in the result, and also needed by BuildOfferPopUps below.
  out.supportButton = &support.gameObject().AddComponent<SupportButton>();

  GameObject& upgrade = Card(window(WindowType::Upgrade), layout, "UPGRADES");
  UpgradePanel& upgradePanel = upgrade.AddComponent<UpgradePanel>();
  UpgradeWindow& upgradeWindow = upgrade.AddComponent<UpgradeWindow>();
  upgradeWindow.upgradePanel = &upgradePanel;
  // Needs the card and its UpgradePanel to exist already; the close button is added afterwards
  // because it belongs to UpgradeWindow.
  upgrade_scene::BuildUpgradeWindow(window(WindowType::Upgrade), upgrade, upgradePanel, layout);
  upgradeWindow.closeButton =
      &MakeButton(upgrade, "CloseUpgradeButton", "Close", Vec2(0.5f, 0.12f));

  GameObject& bonus = Card(window(WindowType::BonusLife), layout, "CONTINUE?");
  Body(bonus, "Watch an ad to continue with full health");
  Button& bonusWatch = MakeButton(bonus, "BonusLifeWatchButton", "Watch", Vec2(0.5f, 0.3f));
  Button& bonusClose = MakeButton(bonus, "BonusLifeCloseButton", "No, thanks", Vec2(0.5f, 0.12f));
  BonusLifeDisplay& bonusDisplay = bonus.AddComponent<BonusLifeDisplay>();
  // Given the window's whole CanvasGroup, not just the card that this component sits on.
  bonusDisplay.window = &window(WindowType::BonusLife);
  bonusDisplay.adButton = &bonusWatch;
  bonusDisplay.closeButton = &bonusClose;

  GameObject& alert = Card(window(WindowType::AdsAlert), layout, "FREE COINS");
  Body(alert, "Watch an ad to get a reward");
  Watch_Button& watch = MakeButton(alert, "WatchButton", "Watch", Vec2(0.5f, 0.2f))
                            .gameObject()
                            .AddComponent<Watch_Button>();
  // The alert window goes both to the watch button on its card and to the manager.
  watch.adsAlert = &window(WindowType::AdsAlert);
  manager.adsAlert = &window(WindowType::AdsAlert);
  // Dereferences supportButton, so it must stay after the line that sets it. BuildSupplyOffer
  // likewise needs the HUD's safe rect.
  BuildOfferPopUps(root, layout, *out.supportButton);
  BuildSupplyOffer(root, safe, layout);

  GameObject& rate = Card(window(WindowType::RateUs), layout, "RATE US");
  Body(rate, "Do you like the game?");
  RateUsPanel& ratePanel = rate.AddComponent<RateUsPanel>();
  ratePanel.excellentButton = &MakeButton(rate, "RateUsButton", "Rate", Vec2(0.5f, 0.3f));
  ratePanel.exitButton = &MakeButton(rate, "RateLaterButton", "Later", Vec2(0.5f, 0.12f));

  GameObject& settingsCard = Card(window(WindowType::Settings), layout, "SETTINGS");
  // The four setting rows are 0.14 of the card apart: 154 of its 1100 height, which leaves a gap
  // of 24 between buttons 130 high.
  Button& sound = SettingButton(settingsCard, "SoundButton", "Sound", 0.70f);
  Image& soundIcon = Panel(sound.gameObject(), "SoundIcon", kSettingValue, Vec2(100, 100), Vec4(1));
  // The icon lies on top of its button and would otherwise catch the touches meant for it.
  soundIcon.raycastTarget = false;
  Button& vibration = SettingButton(settingsCard, "VibrationButton", "Vibration", 0.56f);
  Text& vibrationText =
      Label(vibration.gameObject(), "VibrationState", "On", 44, kSettingValue, Vec2(170, 90));
  Button& quality = SettingButton(settingsCard, "QualityButton", "Quality", 0.42f);
  // "Low" and "High" share one spot on the button, so only one should show at a time. Mind the
  // names: toggleOn is the "Low" label and toggleOff the "High" one.
  GameObject& toggleOn =
      Label(quality.gameObject(), "QualityLow", "Low", 44, kSettingValue, Vec2(170, 90))
          .gameObject();
  GameObject& toggleOff =
      Label(quality.gameObject(), "QualityHigh", "High", 44, kSettingValue, Vec2(170, 90))
          .gameObject();
  Button& privacy = MakeButton(settingsCard, "PrivacyPolicyButton", "Privacy Policy",
                               Vec2(0.5f, 0.28f), kSettingSize);
  Button& exit = MakeButton(settingsCard, "SettingsExitButton", "Close", Vec2(0.5f, 0.12f));
  Settings& settings = settingsCard.AddComponent<Settings>();
  // These two names and the icon go to Settings together; no sprite is set on the icon here.
  settings.on = "sound_on";
  settings.off = "sound_off";
  settings.soundIcon = &soundIcon;
  settings.toggleOn = &toggleOn;
  settings.toggleOff = &toggleOff;
  settings.openButton = &openSettings;
  settings.exitButton = &exit;
  settings.soundButton = &sound;
  settings.vibrationButton = &vibration;
  settings.vibrationText = &vibrationText;
  settings.qualityButton = &quality;
  settings.privacyPolicyButton = &privacy;

  GameObject& gdpr = Card(window(WindowType::GDPR), layout, "PRIVACY POLICY");
  Body(gdpr, "We use advertising and analytics services. Accept to go on.");
  // Accept is the one button on this card: there is no way to close it without accepting.
  gdpr.AddComponent<GDPRPanel>().acceptButton =
      &MakeButton(gdpr, "GDPRAcceptButton", "Accept", Vec2(0.5f, 0.12f));

  GameObject& lose = Card(window(WindowType::Lose), layout, "LEVEL FAILED");
  // The lose and win cards have no component of their own; the manager holds their buttons
  // directly.
  manager.loseButton = &MakeButton(lose, "RestartButton", "Retry", Vec2(0.5f, 0.12f));

  GameObject& win = Card(window(WindowType::Win), layout, "LEVEL COMPLETE");
  manager.winButton = &MakeButton(win, "NextLevelButton", "Next", Vec2(0.5f, 0.12f));

  // The ads alert's coin reward, over every window.
  CanvasGroup& rewardWindow = Window(root, "RewardWindow", true);
  // This window is not in manager.windows and the loop above did not set its state, so it is
  // hidden here and its CanvasGroup is handed to RewardDisplay.
  rewardWindow.SetShown(false);
  GameObject& reward = Card(rewardWindow, layout, "REWARD");
  RewardDisplay& rewardDisplay = reward.AddComponent<RewardDisplay>();
  rewardDisplay.canvasGroup = &rewardWindow;
  rewardDisplay.text = &Label(reward, "RewardAmount", "0", 120, Vec2(0.5f, 0.55f), Vec2(600, 200));
  rewardDisplay.getButton = &MakeButton(reward, "GetRewardButton", "Take", Vec2(0.5f, 0.12f));

  // Over every window, under the top row of the game screen, while progress cannot be saved.
  GameObject& noticeArea = Fill(root, "SaveNoticeArea");
  // A second safe rect, directly under the root: inside the HUD's one the notice would lie beneath
  // the other windows.
  layout.safeRects.emplace_back(noticeArea.GetComponent<RectTransform>());
  Image& notice =
      Panel(noticeArea, "SaveNotice", Vec2(0.5f, 1), Vec2(900, 110), kPanelColor, Vec2(0, -220));
  // The notice lies over every window, so it must not take touches meant for the buttons below it.
  notice.raycastTarget = false;
  Label(notice.gameObject(), "SaveNoticeText", SaveNotice::TEXT, 52, kCentre, Vec2(860, 100))
      .color = kPriceColor;
  notice.gameObject().SetActive(false);
  // Placed on the root rather than on the notice, which starts inactive, so that the component
  // stays active and can show the panel.
  root.AddComponent<SaveNotice>().panel = &notice.gameObject();
  return out;
}

}  // namespace sf
