// The process that the kill test kills: the game's wallet and build spots paying coins in,
// one frame at a time, on a data folder. With --report it opens the folder as the game
// would at start-up and prints what it holds, one JSON object.
#include <fmt/format.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "game/economy/barracks_builder.h"
#include "game/economy/coin_wallet.h"
#include "game/player/player_controller.h"

namespace {

constexpr const char* kSpots[] = {"KillTest_Infantry", "KillTest_Tanks"};
constexpr int32_t kPrice = 1000;

sf::BarracksBuilder& MakeSpot(sf::World& world, const char* name) {
  world.templates().Register(name, [name](sf::GameObject& root) {
    auto& spot = root.AddComponent<sf::BarracksBuilder>();
    spot.barrackName = name;
    spot.prise = kPrice;
  });
  return *world.Instantiate(name, nullptr, {}, sf::kIdentity)->GetComponent<sf::BarracksBuilder>();
}

}  // namespace

int main(int argc, char** argv) {
  const bool report = argc == 3 && std::strcmp(argv[1], "--report") == 0;
  if (argc != 2 && !report) {
    fmt::print(stderr, "usage: pay_in_subject [--report] DATA_FOLDER\n");
    return 2;
  }
  sf::Log::SetStderrLevel(sf::LogLevel::Error);
  sf::World world(sf::WorldOptions{});
  if (world.Get<sf::Storage>().Open(argv[argc - 1]) != sf::Storage::OpenResult::Ready) return 1;
  auto& wallet = world.CreateObject("Wallet").AddComponent<sf::CoinWallet>();
  auto& player = world.CreateObject("Player").AddComponent<sf::PlayerController>();
  world.StepFrames(1);
  std::vector<sf::BarracksBuilder*> spots;
  for (const char* name : kSpots) spots.push_back(&MakeSpot(world, name));
  world.StepFrames(1);
  if (report) {
    std::string prises;
    for (const sf::BarracksBuilder* spot : spots)
      prises += fmt::format("{}\"{}\": {}", prises.empty() ? "" : ", ", spot->barrackName,
                            spot->CurrentPrise());
    fmt::print("{{\"coins\": {}, \"price\": {}, \"prises\": {{{}}}}}\n", wallet.Coins(), kPrice,
               prises);
    return 0;
  }
  for (sf::BarracksBuilder* spot : spots)
    while (!spot->IsBuilded()) {
      spot->OnPlayerStay(player);
      world.StepFrames(1);
    }
  world.Quit();
  return 0;
}
