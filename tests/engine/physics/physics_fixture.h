/*
 * Gives physics tests a world, short helpers to fill it, and two components that record trigger
 * callbacks. A test makes an object, adds colliders or a body, and calls Steps to let the
 * simulation see them. The recorders are then read through their public fields.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"

namespace sf::test {

// Writes "Enter other", "Stay other", "Exit other" for each trigger call it gets.
class TriggerLog : public Component {
 public:
  void OnTriggerEnter(Collider& c) override { Add("Enter", c); }
  void OnTriggerStay(Collider& c) override { Add("Stay", c); }
  void OnTriggerExit(Collider& c) override { Add("Exit", c); }
  std::vector<std::string> lines;
  // Matches the whole line, so the caller passes the event and the object's name, such as "Enter
  // Wall".
  size_t Count(const std::string& line) const {
    return std::count(lines.begin(), lines.end(), line);
  }

 private:
  void Add(const char* what, Collider& c) {
    lines.push_back(std::string(what) + " " + c.gameObject().name());
  }
};

// Returns its object to the "pool" (deactivates it) at its first contact.
class OneShot : public Component {
 public:
  void OnTriggerEnter(Collider&) override {
    // Counted before the object is switched off from inside its own callback, so a second hit
    // would reveal a contact delivered after deactivation.
    ++hits;
    gameObject().SetActive(false);
  }
  int hits = 0;
};

// One fixed step per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  World world{WorldOptions{.frameDt = 0.02}};
  // Initialised from world, so it must stay declared after it.
  PhysicsWorld& physics = world.Get<PhysicsWorld>();

  GameObject& Make(const std::string& name, Vec3 position = Vec3(0)) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(position);
    return go;
  }
  template <class T>
  T& Add(GameObject& go) {
    return go.AddComponent<T>();
  }
  SphereCollider& Sphere(GameObject& go, float radius, bool trigger = false) {
    auto& s = go.AddComponent<SphereCollider>();
    s.SetRadius(radius);
    s.SetTrigger(trigger);
    return s;
  }
  BoxCollider& Box(GameObject& go, Vec3 size, bool trigger = false) {
    auto& b = go.AddComponent<BoxCollider>();
    b.SetSize(size);
    b.SetTrigger(trigger);
    return b;
  }
  Rigidbody& Body(GameObject& go, bool kinematic, bool gravity = true) {
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetKinematic(kinematic);
    rb.SetUseGravity(gravity);
    return rb;
  }
  // A frame lasts 0.02 s, so 50 steps simulate one second.
  void Steps(int n) { world.StepFrames(n); }
};

}  // namespace sf::test
