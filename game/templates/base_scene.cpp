/*
 * Sets up the base play of the game scene in separate steps: templates, then services, then the
 * interface, plus a state dump for reading it back. The pickup pool made by BuildServices relies
 * on the template that RegisterTemplates puts in the world under the same name, so registration
 * belongs first. BuildHud works only on the object it is given and hands back the safe area for
 * further controls. AddState changes nothing in the world and reads the camera manager and the
 * build spots as they stand.
 */
#include "game/templates/base_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/graphics/directional_light.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/pool/object_pools.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/start_battle_area.h"
#include "game/camera/camera_handler.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_target.h"
#include "game/combat/support_dispay.h"
#include "game/core/game_layers.h"
#include "game/economy/barrack_upgrader.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/loot.h"
#include "game/economy/unit_factory.h"
#include "game/templates/looks.h"
#include "game/templates/player_template.h"
#include "game/templates/tier_bodies.h"
#include "game/templates/ui_builder.h"
#include "game/ui/base_bar.h"
#include "game/ui/battle_zone_hint.h"
#include "game/ui/build_spot_labels.h"
#include "game/ui/coin_display.h"
#include "game/ui/coin_look.h"
#include "game/ui/way_pointer.h"

namespace sf::base_scene {
namespace {
constexpr int LOOT_PREWARM = 64;
constexpr float PICKUP_RADIUS = 0.35f;
constexpr float LOOT_ANGULAR_DRAG = 5;

// Fills the root of one pickup: a light body with a sphere to roll on and a flat coin as its look.
// The coin is a child, so it can be posed apart from the rolling body.
void BuildLoot(GameObject& root) {
  root.SetLayer(game_layers::LOOT);
  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(1);
  // A ball rolls on without end: a thrown pickup must come to lie near where it fell.
  body.SetAngularDrag(LOOT_ANGULAR_DRAG);
  root.AddComponent<SphereCollider>().SetRadius(PICKUP_RADIUS);
  // Must be the name BuildServices gives the pool, or the pickup would name a pool that does not
  // exist.
  root.AddComponent<Loot>().pool = LOOT_TEMPLATE;
  constexpr float COIN_SIZE = 1.1f;
  auto& look = looks::Part(root, "Coin", PrimitiveType::Cylinder, Vec3(0),
                           {COIN_SIZE, 0.12f, COIN_SIZE}, looks::Gold())
                   .AddComponent<CoinLook>();
  look.standOnBody = true;
  // The drawn coin has a radius of 0.55 but the sphere only 0.35. Raising the upright coin by the
  // difference, 0.2, puts its rim on the floor instead of below it.
  look.lift = COIN_SIZE * 0.5f - PICKUP_RADIUS;
}

// Offsets of the base, upgrade and follow views from the follow point.
// The base view stands back far enough to show both build spots beside the tank.
const Vec3 VIEW_OFFSETS[] = {{0, 30, -21}, {0, 9, -9}, {0, 26, -20}};
// Belongs to the base view alone, and has width only along x: the other two axes are zero.
const Vec3 BASE_DEAD_ZONE{9, 0, 0};
// Both build spots, their price labels and a margin, from wherever the tank stands on the base.
constexpr float BASE_FRAME_WIDTH = 34;
}  // namespace

// The tank is loaded before anything is registered, so bad data returns false and leaves the
// world's templates untouched.
bool RegisterTemplates(World& world, const std::filesystem::path& contentFolder,
                       const std::string& playerTemplate, std::string* error) {
  const auto tank = LoadPlayerTank(contentFolder, PLAYER_DATA_FILE, error);
  if (!tank) return false;
  world.templates().Register(LOOT_TEMPLATE, BuildLoot);
  // The lambda keeps its own copy of the tank data, because it runs after this function has
  // returned and the local is gone.
  world.templates().Register(playerTemplate,
                             [tank = *tank](GameObject& root) { BuildPlayerTank(root, tank); });
  tier_bodies::Register(world, *tank);
  return true;
}

// Creates the objects the base play leans on, and returns the pools so that the caller can go on
// using them. The layers are set up first, ahead of every object made here. Wallet and pools hang
// under BasePlay, and the three views under Cameras.
ObjectPools& BuildServices(World& world) {
  game_layers::SetUp(world);
  GameObject& base = world.CreateObject("BasePlay");
  auto& wallet = world.CreateObject("CoinWallet", &base.transform()).AddComponent<CoinWallet>();
  auto coin = AudioClip::Tone("coin", 1318.5f, 0.09f, 0.35f);
  // At most two of these tones sound together, so a heap of coins picked up at once does not add
  // up to a roar. It is set before the clip is moved into the wallet.
  coin->SetMaxVoices(2);
  wallet.getSound = {"Coin", std::move(coin)};
  auto& pools = world.CreateObject("Pools", &base.transform()).AddComponent<ObjectPools>();
  // Pool and template share one name. The prewarm count has the first 64 pickups ready before play
  // needs them.
  pools.AddPool(LOOT_TEMPLATE, LOOT_TEMPLATE, LOOT_PREWARM);

  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<DirectionalLight>();

  world.CreateObject("CameraTarget").AddComponent<CameraTarget>();
  GameObject& main = world.CreateObject("Main Camera");
  main.SetTag("MainCamera");
  main.AddComponent<Camera>();
  // A change of view glides over one second instead of cutting.
  main.AddComponent<CameraBrain>().defaultBlend.seconds = 1;

  GameObject& rig = world.CreateObject("Cameras");
  auto& manager = rig.AddComponent<CameraManager>();
  const char* names[] = {"BaseCamera", "UpgradeCamera", "FollowCamera"};
  // The index ties together a view's name, its entry in VIEW_OFFSETS and its place in
  // `manager.cameras`: base, upgrade, follow. A change in one order has to be made in the others
  // too, and a further view also needs a higher loop bound.
  for (int i = 0; i < 3; ++i) {
    GameObject& go = world.CreateObject(names[i], &rig.transform());
    auto& cam = go.AddComponent<VirtualCamera>();
    cam.SetFollowOffset(VIEW_OFFSETS[i]);
    cam.SetDamping(0.3f);
    cam.SetPriority(i == 0 ? 10 : 5);  // the base view is live at the start
    if (i == 0) {
      auto& handler = go.AddComponent<CameraHandler>();
      // The same offset as the camera got above, so the handler starts from the view already in
      // place.
      handler.fromPos = VIEW_OFFSETS[0];
      // The tank may wander across the base without the view leaving either build spot.
      handler.restingDeadZone = BASE_DEAD_ZONE;
      handler.frameWidth = BASE_FRAME_WIDTH;
    }
    manager.cameras.emplace_back(&cam);
  }
  return pools;
}

// Later children are drawn over earlier ones, so the order of the blocks below is also the order
// of depth. The safe area comes after the world markers and the health bar and therefore covers
// them.
GameObject& BuildHud(GameObject& hud) {
  using namespace ui_builder;
  // Built first, so that everything else on the game screen is drawn over them.
  auto& spotLabels = Fill(hud, "BuildSpotLabels").AddComponent<BuildSpotLabels>();
  // Only the look of a price label is decided here; it starts empty, and BuildSpotLabels calls
  // this whenever it wants a new one.
  spotLabels.makeLabel = [](GameObject& parent) -> Text& {
    Text& price = Label(parent, "BuildSpotPrice", "", 64, Vec2(0), Vec2(300, 90));
    price.color = kPriceColor;
    return price;
  };
  // A mark around the tank on the side where home lies; it takes no taps.
  Image& arrow =
      Panel(hud, "HomePointer", Vec2(0.5f, 0.5f), Vec2(90, 90), Vec4(0.95f, 0.8f, 0.2f, 1));
  arrow.sprite = "circle";
  arrow.raycastTarget = false;
  auto& pointer = arrow.gameObject().AddComponent<HomeWayPointer>();
  pointer.pointerImage = &arrow;
  pointer.orbitRadius = 220;
  // A child of the arrow's panel, so it travels with the arrow round the tank. Both images ignore
  // taps, since either one alone would still catch them.
  Image& homeIcon =
      Panel(arrow.gameObject(), "HomeIcon", Vec2(0.5f, 0.5f), Vec2(50, 50), Vec4(1, 1, 1, 1));
  homeIcon.sprite = "ring";
  homeIcon.raycastTarget = false;
  pointer.iconImage = &homeIcon;
  pointer.icon = homeIcon.gameObject().GetComponent<RectTransform>();

  Text& hint = Label(hud, "BattleZoneHint", StartBattleArea::NO_ARMY_TEXT, 52, Vec2(0.5f, 0.7f),
                     Vec2(900, 150));
  hint.wrap = true;
  // Starts hidden. The component sits on the hud and not on the label, and holds a pointer to it
  // for switching it on.
  hint.SetEnabled(false);
  hud.AddComponent<BattleZoneHint>().text = &hint;

  // Small, so that it hides neither the turret nor the coins flying in.
  const Vec2 barSize(150, 24);
  Image& bar =
      Panel(hud, "HealthBar", Vec2(0.5f, 0.62f), barSize, Vec4(0.125f, 0.137f, 0.15f, 0.85f));
  auto& slider = bar.gameObject().AddComponent<Slider>();
  // The slider serves as a gauge only: dragging it must not change the health shown.
  slider.interactable = false;
  // Sized by the slider's anchors alone: any size of its own would add to the bar's.
  Image& fill =
      Panel(bar.gameObject(), "HealthFill", Vec2(0.5f, 0.5f), Vec2(0), Vec4(0.3f, 0.85f, 0.39f, 1));
  slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
  auto& healthBar = bar.gameObject().AddComponent<HealthBar>();
  healthBar.healthText = &Label(bar.gameObject(), "HealthText", "", 24, Vec2(0.5f, 0.5f), barSize);

  GameObject& safeArea = Fill(hud, "GameSafeArea");
  // The offset is half the panel's size plus a margin of 30: 180 + 30 = 210 across and 55 + 30 =
  // 85 down.
  Image& counter =
      Panel(safeArea, "CoinCounter", Vec2(0, 1), Vec2(360, 110), kPanelColor, Vec2(210, -85));
  counter.sprite = "rounded";
  Image& coinIcon =
      Panel(counter.gameObject(), "CoinIcon", Vec2(0.32f, 0.5f), Vec2(70, 70), kPriceColor);
  coinIcon.sprite = "circle";
  coinIcon.raycastTarget = false;
  Label(counter.gameObject(), "CoinsText", "0", 64, Vec2(0.7f, 0.5f), Vec2(200, 100));
  Button& cheat =
      MakeButton(counter.gameObject(), "CheatButton", "+", Vec2(0.1f, 0.5f), Vec2(90, 90));
  auto& display = counter.gameObject().AddComponent<CoinDisplay>();
  // Found by name among the counter's children, and the result is used unchecked, so the label
  // must be made before this and keep exactly this name.
  display.currencyText =
      counter.gameObject().transform().Find("CoinsText")->gameObject().GetComponent<Text>();
  display.cheatButton = &cheat;
  display.cheatActive = true;

  // In line with the coin counter and 10 below it: that one ends at 85 + 55 = 140, this one begins
  // at 190 - 40 = 150.
  Image& alive =
      Panel(safeArea, "AliveCounter", Vec2(0, 1), Vec2(360, 80), kPanelColor, Vec2(210, -190));
  alive.sprite = "rounded";
  alive.gameObject().AddComponent<SupportDispay>().aliveCount =
      &Label(alive.gameObject(), "AliveCountText", "0 ALIVE", 44, Vec2(0.5f, 0.5f), Vec2(320, 70));
  return safeArea;
}

// Without a game world `camera` is null, while `buildSpots` and `barracks` are still written, as
// empty arrays. Readers can thus loop over both without a check.
void AddState(Json& state, World* gameWorld) {
  CameraManager* cameras = gameWorld ? CameraManager::Instance() : nullptr;
  state["camera"] = cameras ? Json(CameraTypeName(cameras->CurrentCamera())) : Json(nullptr);
  Json spots = Json::array();
  Json barracks = Json::array();
  if (gameWorld)
    for (BarracksBuilder* spot : gameWorld->FindObjectsOfType<BarracksBuilder>()) {
      Json s = Json::object();
      s["name"] = spot->barrackName;
      s["priseLeft"] = spot->CurrentPrise();
      s["built"] = spot->IsBuilded();
      // The search includes inactive parents. A spot with no factory, or whose factory has no
      // upgrader, is still listed but lacks `level` and `upgradePriseLeft`.
      const UnitFactory* factory = spot->GetComponentInParent<UnitFactory>(true);
      if (const BarrackUpgrader* upgrader = factory ? factory->upgrader.Get() : nullptr) {
        s["level"] = upgrader->GetBarrackStats().level;
        s["upgradePriseLeft"] = upgrader->PriseLeft();
      }
      spots.push_back(std::move(s));
      // Holds just the names of the finished spots, a shorter form of the `built` flags above.
      if (spot->IsBuilded()) barracks.push_back(spot->barrackName);
    }
  state["buildSpots"] = spots;
  state["barracks"] = barracks;
}

}  // namespace sf::base_scene
