#include "game/templates/upgrade_template.h"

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
#include "game/ui/upgrade_bar.h"

namespace sf::upgrade_scene {
namespace {
using namespace ui_builder;

const Vec2 kRowSize{820, 170};
const Vec2 kBuySize{260, 130};
const Vec2 kTabSize{380, 110};
const Vec4 kTrackColor{0.125f, 0.137f, 0.15f, 1};
const Vec4 kLevelColor{0.3f, 0.85f, 0.39f, 1};

// A look of a buy button: a child filling it, shown alone in its state.
GameObject& Look(GameObject& button, const std::string& name, const std::string& text, Vec2 anchor,
                 Text** label = nullptr) {
  GameObject& look = Fill(button, name);
  Text& t = Label(look, name + " Text", text, 52, anchor, Vec2(170, 110));
  t.raycastTarget = false;
  if (label) *label = &t;
  return look;
}

BaseUpgradeButton& BuyButton(GameObject& row, const std::string& name) {
  Image& back = Panel(row, name, Vec2(0.83f, 0.5f), kBuySize, kButtonColor);
  back.sprite = "rounded";
  BaseUpgradeButton& buy = back.gameObject().AddComponent<BaseUpgradeButton>();
  buy.button = &back.gameObject().AddComponent<Button>();
  Text* price = nullptr;
  GameObject& coins = Look(back.gameObject(), name + " Coins", "10", Vec2(0.6f, 0.5f), &price);
  Image& coin = Panel(coins, name + " Coin", Vec2(0.2f, 0.5f), Vec2(56, 56), kPriceColor);
  coin.sprite = "circle";
  coin.raycastTarget = false;
  price->color = kPriceColor;
  buy.priseText = price;
  buy.standardState = &coins;
  buy.adsState = &Look(back.gameObject(), name + " Ads", "Watch", Vec2(0.5f));
  buy.maxState = &Look(back.gameObject(), name + " Max", BaseUpgradeSlider::MAX_TEXT, Vec2(0.5f));
  return buy;
}

BaseUpgradeSlider& LevelSlider(GameObject& row, const std::string& name) {
  Image& track = Panel(row, name, Vec2(0.47f, 0.34f), Vec2(300, 34), kTrackColor);
  track.sprite = "rounded";
  Slider& slider = track.gameObject().AddComponent<Slider>();
  slider.interactable = false;
  // Sized by the slider's anchors alone.
  Image& fill = Panel(track.gameObject(), name + " Fill", Vec2(0.5f), Vec2(0), kLevelColor);
  fill.raycastTarget = false;
  slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
  BaseUpgradeSlider& level = track.gameObject().AddComponent<BaseUpgradeSlider>();
  level.levelText = &Label(row, name + " Text", "1/3", 44, Vec2(0.47f, 0.72f), Vec2(300, 70));
  return level;
}

template <class Bar>
void UpgradeRow(GameObject& tab, const std::string& name, const std::string& title,
                UpgradeType type, float y) {
  GameObject& row = ui_builder::Rect(tab, name + "UpgradeBar", Vec2(0.5f, y), kRowSize);
  Label(row, name + "Title", title, 46, Vec2(0.14f, 0.5f), Vec2(220, 90)).bestFit = true;
  LevelSlider(row, name + "Level");
  Bar& bar = row.AddComponent<Bar>();
  bar.upgradeType = type;
  bar.button = &BuyButton(row, name + "UpButton");
}

CanvasGroup& Tab(GameObject& card, UpgradePanel& panel, const std::string& name,
                 const std::string& label, float x) {
  const int index = static_cast<int>(panel.panels.size());
  CanvasGroup& tab = Fill(card, name + "Tab").AddComponent<CanvasGroup>();
  tab.SetShown(index == 0);
  panel.panels.emplace_back(&tab);
  Button& button = MakeButton(card, name + "TabButton", label, Vec2(x, 0.76f), kTabSize);
  button.onClick.Subscribe(panel, [&panel, index] { panel.OpenPanel(index); });
  return tab;
}
}  // namespace

bool LoadContent(World& world, const std::filesystem::path& contentFolder, std::string* error) {
  auto prices = LoadDataRecord<UpPriseData>(contentFolder / UP_PRISE_DATA_FILE, error);
  if (!prices) return false;
  world.Get<UpgradeContent>().priseData = *prices;
  return true;
}

void BuildUpgradeWindow(CanvasGroup& window, GameObject& card, UpgradePanel& panel) {
  panel.window = &window;
  panel.priseData = card.world().Get<UpgradeContent>().priseData;
  GameObject& upgrades = Tab(card, panel, "Upgrade", "Upgrades", 0.28f).gameObject();
  UpgradeRow<HealthUpBar>(upgrades, "Health", "HEALTH", UpgradeType::Health, 0.62f);
  UpgradeRow<DamageUpBar>(upgrades, "Damage", "DAMAGE", UpgradeType::Damage, 0.46f);
  UpgradeRow<SpeedUpBar>(upgrades, "Speed", "SPEED", UpgradeType::Speed, 0.30f);
  GameObject& tiers = Tab(card, panel, "Tier", "Tiers", 0.72f).gameObject();
  BuildTierPanel(tiers, panel);
  Label(tiers, "TierHint", "Complete all three upgrades to unlock the next tank", 48,
        Vec2(0.5f, 0.46f), Vec2(760, 300));
  // Every opening starts on the upgrades.
  panel.WindowOpened.Subscribe(panel, [&panel] { panel.OpenPanel(0); });
}

}  // namespace sf::upgrade_scene
