/*
 * Binds the advert manager and the user into the given container, leaving a null one unbound.
 */
#include "game/app/project_installer.h"

#include "engine/inject/container.h"
#include "game/ads/ad_manager.h"
#include "game/save/user.h"

namespace sf {

void ProjectInstaller::InstallBindings(Container& container) {
  if (adManager) container.Bind<ADManager>(*adManager);
  if (user) container.Bind<User>(*user);
}

}  // namespace sf
