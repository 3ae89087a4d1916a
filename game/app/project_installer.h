/*
 * Declares the installer whose two pointers must be set before InstallBindings is called.
 */
#pragma once
#include "game/app/installer.h"

namespace sf {

class ADManager;
class User;

// The process-wide bindings.
class ProjectInstaller : public Installer {
 public:
  ADManager* adManager = nullptr;
  User* user = nullptr;
  void InstallBindings(Container& container) override;
};

}  // namespace sf
