#include "game/camera/camera_target.h"

namespace sf {

void CameraTarget::Awake() {
  Singleton::Awake();
  transform().SetParent(nullptr, true);
}

void CameraTarget::Start() {
  // On the player from the level's start, so that a tour sets out from it and the first
  // frame shows the view at rest.
  if (GameObject* p = player.Get()) transform().SetPosition(p->transform().position());
}

void CameraTarget::SetPlayer(sf::GameObject& playerRoot) {
  player = &playerRoot;
  if (!showTarget) target = &playerRoot;
}

float CameraTarget::DistanceTo(const sf::GameObject& node) const {
  return sf::Distance(transform().position(), node.transform().position());
}

void CameraTarget::Update() {
  if (showTarget)
    if (sf::GameObject* t = target.Get()) distance = DistanceTo(*t);
}

void CameraTarget::FollowToTarget() {
  sf::GameObject* t = target.Get();
  if (!t) return;
  const float dt = time().deltaTime();
  const sf::Vec3 here = transform().position();
  const sf::Vec3 there = t->transform().position();
  if (showTarget)
    transform().SetPosition(sf::MoveTowards(here, there, dt * travelSpeed_));
  else
    transform().SetPosition(here + (there - here) * sf::Clamp01(dt * 500));
}

void CameraTarget::BeginShow(sf::GameObject& newTarget, float newSpeed) {
  // One show at a time: a newer request replaces the pending one.
  StopRoutine(showRoutine_);
  target = &newTarget;
  travelSpeed_ = newSpeed;
  showTarget = true;
  // Fresh, so that an arrival test cannot pass on the last show's distance.
  distance = DistanceTo(newTarget);
}

void CameraTarget::ChangeTarget(sf::GameObject& newTarget, float lookTime) {
  BeginShow(newTarget, speed);
  showRoutine_ = StartRoutine(ShowRoutine(lookTime));
  OnEnabledInput().Raise(false);
}

void CameraTarget::ChangeTargetInChain(sf::GameObject& newTarget, float lookTime, float _speed) {
  BeginShow(newTarget, _speed);
  showRoutine_ = StartRoutine(ChainRoutine(lookTime));
  OnEnabledInput().Raise(false);
}

void CameraTarget::ChangeTargetToPlayer() {
  StopRoutine(showRoutine_);
  showRoutine_ = StartRoutine(ShowPlayer());
}

sf::Routine CameraTarget::ShowRoutine(float lookTime) {
  OnEnabledInput().Raise(false);
  co_await sf::Until([this] { return distance < SHOW_ARRIVAL; });
  co_await sf::Seconds(lookTime);
  ChangeTargetToPlayer();
}

sf::Routine CameraTarget::ChainRoutine(float lookTime) {
  OnEnabledInput().Raise(false);
  co_await sf::Until([this] { return distance < CHAIN_ARRIVAL; });
  co_await sf::Seconds(lookTime);
  TargetReached.Raise();
}

sf::Routine CameraTarget::ShowPlayer() {
  target = player;
  co_await sf::Until([this] {
    sf::GameObject* p = player.Get();
    return !p || DistanceTo(*p) < PLAYER_ARRIVAL;
  });
  OnEnabledInput().Raise(true);
  showTarget = false;
}

}  // namespace sf
