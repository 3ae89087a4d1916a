/*
 * Hands an agent's enabling, disabling and requests on to the crowd of the world's Navigation;
 * while navigation_ is null, as before registration, requests return false and the velocity comes
 * from the parked walking state.
 */
#include "engine/nav/nav_agent.h"

#include "engine/nav/crowd.h"
#include "engine/nav/navigation.h"

namespace sf {

NavAgent::~NavAgent() {
  if (navigation_) navigation_->crowd_->Remove(*this);
}

void NavAgent::OnEnable() { world().Get<Navigation>().crowd_->Add(*this); }

void NavAgent::OnDisable() {
  if (navigation_) navigation_->crowd_->Remove(*this);
}

Vec3 NavAgent::velocity() const {
  return navigation_ ? navigation_->crowd_->VelocityOf(*this) : parked_.velocity;
}

bool NavAgent::AskCrowd(Vec3 target) {
  return navigation_ && navigation_->crowd_->SetDestination(*this, target);
}

bool NavAgent::Warp(Vec3 position) {
  return navigation_ && navigation_->crowd_->Warp(*this, position);
}

}  // namespace sf
