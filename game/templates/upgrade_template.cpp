/*
 * Fills a card with the upgrade window: one tab with a row for each of three upgrades, and one tab
 * of tiers. LoadContent must run before BuildUpgradeWindow, which takes the price growth from the
 * world. A tab button asks the panel to open its index, and the panel's own event then recolours
 * the buttons, so an opening from code looks the same as a click.
 */
#include "game/templates/upgrade_template.h"

#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/data_record.h"
#include "game/economy/upgrade_panel.h"
#include "game/templates/tier_panel_template.h"
#include "game/templates/ui_builder.h"
#include "game/ui/base_upgrade_button.h"
#include "game/ui/base_upgrade_slider.h"
#include "game/ui/screen_layout.h"
#include "game/ui/upgrade_bar.h"

namespace sf::upgrade_scene {
namespace {
using namespace ui_builder;

// Low enough on an upright screen, and far enough right on a sideways one, that the upgrade
// view's tank shows beside it.
const Vec2 kCardSize{900, 860};
const Vec2 kRowSize{820, 130};
const Vec2 kBuySize{260, 120};
const Vec2 kTabSize{380, 100};
const Vec4 kTrackColor{0.32f, 0.35f, 0.4f, 1};
const Vec4 kLevelColor{0.3f, 0.85f, 0.39f, 1};
const Vec4 kIdleTabColor{0.32f, 0.35f, 0.4f, 1};

// A look of a buy button: a child filling it, shown alone in its state.
GameObject& Look(GameObject& button, const std::string& name, const std::string& text, Vec2 anchor,
                 Text** label = nullptr) {
  // The text is handed back only when the caller passes a label, as the coins look does for its
  // price.
  GameObject& look = Fill(button, name);
  Text& t = Label(look, name + " Text", text, 52, anchor, Vec2(160, 110));
  if (label) *label = &t;
  return look;
}

// The three looks lie on top of each other, each filling the button, and are handed over as its
// states.
BaseUpgradeButton& BuyButton(GameObject& row, const std::string& name) {
  Image& back = Panel(row, name, Vec2(0.83f, 0.5f), kBuySize, kButtonColor);
  back.sprite = "rounded";
  BaseUpgradeButton& buy = back.gameObject().AddComponent<BaseUpgradeButton>();
  buy.button = &back.gameObject().AddComponent<Button>();
  Text* price = nullptr;
  GameObject& coins = Look(back.gameObject(), name + " Coins", "10", Vec2(0.62f, 0.5f), &price);
  Image& coin = Panel(coins, name + " Coin", Vec2(0.2f, 0.5f), Vec2(56, 56), kPriceColor);
  coin.sprite = "circle";
  // The coin ignores the pointer, so that a click on it reaches the button.
  coin.raycastTarget = false;
  price->color = kPriceColor;
  buy.priseText = price;
  buy.standardState = &coins;
  buy.adsState = &Look(back.gameObject(), name + " Ads", "Watch", Vec2(0.5f));
  // Uses the slider's own constant, so both show the same word at the top level.
  buy.maxState = &Look(back.gameObject(), name + " Max", BaseUpgradeSlider::MAX_TEXT, Vec2(0.5f));
  return buy;
}

BaseUpgradeSlider& LevelSlider(GameObject& row, const std::string& name) {
  Image& track = Panel(row, name, Vec2(0.47f, 0.34f), Vec2(300, 34), kTrackColor);
  track.sprite = "rounded";
  Slider& slider = track.gameObject().AddComponent<Slider>();
  // The slider only displays the level; players cannot drag it.
  slider.interactable = false;
  // Sized by the slider's anchors alone.
  Image& fill = Panel(track.gameObject(), name + " Fill", Vec2(0.5f), Vec2(0), kLevelColor);
  fill.raycastTarget = false;
  slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
  BaseUpgradeSlider& level = track.gameObject().AddComponent<BaseUpgradeSlider>();
  // A child of the row, not of the track, so that it can stand above the bar.
  level.levelText = &Label(row, name + " Text", "1/3", 44, Vec2(0.47f, 0.74f), Vec2(300, 64));
  return level;
}

template <class Bar>
void UpgradeRow(GameObject& tab, const std::string& name, const std::string& title,
                UpgradeType type, float y) {
  // The anchor is a fraction of the tab's height. Steps of 0.15 on a card of 860 put the row
  // centres 129 apart, about one row height of 130.
  GameObject& row = ui_builder::Rect(tab, name + "UpgradeBar", Vec2(0.5f, y), kRowSize);
  Label(row, name + "Title", title, 46, Vec2(0.14f, 0.5f), Vec2(220, 90));
  LevelSlider(row, name + "Level");
  Bar& bar = row.AddComponent<Bar>();
  bar.upgradeType = type;
  bar.button = &BuyButton(row, name + "UpButton");
}

// The tabs of the window and their buttons, the open one in the button colour whoever opens it.
class Tabs {
 public:
  // Only a reference is kept, so the panel must outlive this object.
  explicit Tabs(UpgradePanel& panel) : panel_(panel) {}

  // The index is the number of panels so far: 0 for the first tab, 1 for the second. It also fits
  // looks_ as long as tabs enter the panel's list only through here.
  GameObject& Add(GameObject& card, const std::string& name, const std::string& label, float x) {
    const int index = static_cast<int>(panel_.panels.size());
    CanvasGroup& tab = Fill(card, name + "Tab").AddComponent<CanvasGroup>();
    tab.SetShown(index == 0);
    panel_.panels.emplace_back(&tab);
    // The button belongs to the card, not to its tab, so it stays visible while the tab is hidden.
    Button& button = MakeButton(card, name + "TabButton", label, Vec2(x, 0.755f), kTabSize);
    looks_.emplace_back(button.GetComponent<Image>());
    // Captures the panel and the index but not this object, so the click does not depend on its
    // lifetime.
    button.onClick.Subscribe(panel_, [&panel = panel_, index] { panel.OpenPanel(index); });
    return tab.gameObject();
  }
  void Light(int index) {
    // A button image that is gone is passed over, and an index that fits no tab leaves all of them
    // idle.
    for (size_t i = 0; i < looks_.size(); ++i)
      if (Image* look = looks_[i].Get())
        look->color = static_cast<int>(i) == index ? kButtonColor : kIdleTabColor;
  }

 private:
  UpgradePanel& panel_;
  std::vector<WeakRef<Image>> looks_;
};
}  // namespace

bool LoadContent(World& world, const std::filesystem::path& contentFolder, std::string* error) {
  auto prices = LoadDataRecord<UpPriseData>(contentFolder / UP_PRISE_DATA_FILE, error);
  if (!prices) return false;
  // Stored only after a successful read, so a failed load leaves the world's data as it was.
  world.Get<UpgradeContent>().priseData = *prices;
  return true;
}

void BuildUpgradeWindow(CanvasGroup& window, GameObject& card, UpgradePanel& panel,
                        ScreenLayout& layout) {
  panel.window = &window;
  // Read once, at build time; a later load does not pass through here again.
  panel.priseData = card.world().Get<UpgradeContent>().priseData;
  auto& rect = *card.GetComponent<RectTransform>();
  rect.sizeDelta = kCardSize;
  // Half the card plus a margin of 24: 430 + 24 = 454 up from the bottom edge on an upright
  // screen, 450 + 24 = 474 in from the right edge on a sideways one.
  layout.placements.push_back({&rect, Vec2(0.5f, 0), Vec2(0, kCardSize.y * 0.5f + 24),
                               Vec2(1, 0.5f), Vec2(-kCardSize.x * 0.5f - 24, 0)});

  // Owned by the panel's handler that lights the open tab's button.
  auto tabs = std::make_shared<Tabs>(panel);
  // Must be the first tab added, because opening the window selects index 0.
  GameObject& upgrades = tabs->Add(card, "Upgrade", "Upgrades", 0.28f);
  UpgradeRow<HealthUpBar>(upgrades, "Health", "HEALTH", UpgradeType::Health, 0.6f);
  UpgradeRow<DamageUpBar>(upgrades, "Damage", "DAMAGE", UpgradeType::Damage, 0.45f);
  UpgradeRow<SpeedUpBar>(upgrades, "Speed", "SPEED", UpgradeType::Speed, 0.3f);
  GameObject& tiers = tabs->Add(card, "Tier", "Tiers", 0.72f);
  BuildTierPanel(tiers, panel);
  panel.OnPanelOpened.Subscribe(panel, [tabs](int index) { tabs->Light(index); });
  // Every opening starts on the upgrades.
  panel.WindowOpened.Subscribe(panel, [&panel] { panel.OpenPanel(0); });
}

}  // namespace sf::upgrade_scene
