/*
 * Builds the support offer's interface in two places: the badge and timer ring on the support
 * button, and the window that asks the player to accept. The builders create the widgets and store
 * pointers to them in SupportButton and SupportPopUp, which drive them later. OfferRing is open to
 * other offer buttons too, and PopUpSound supplies the chime.
 */
#include "game/templates/offer_pop_ups.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/templates/game_canvas.h"
#include "game/templates/sounds.h"
#include "game/templates/ui_builder.h"
#include "game/ui/support_button.h"
#include "game/ui/support_pop_up.h"

namespace sf {
namespace {
using namespace ui_builder;

// In the button's top corners while its offer is open: a gold badge and the ring.
void SupportButtonLooks(SupportButton& supportButton) {
  GameObject& button = supportButton.gameObject();
  Image& reward =
      Panel(button, "SupportReward", Vec2(0.5f, 1), Vec2(150, 60), kPriceColor, Vec2(-50, 12));
  reward.sprite = "rounded";
  // Keeps the badge from taking the presses meant for the button under it; the disc and the ring
  // do the same.
  reward.raycastTarget = false;
  Text& free =
      Label(reward.gameObject(), "SupportReward Label", "FREE", 44, Vec2(0.5f), Vec2(136, 52));
  free.color = kPanelColor;
  free.outlineWidth = 0;
  supportButton.rewardState = &reward.gameObject();

  Image& ring = OfferRing(button, "SupportTimer");
  // OfferRing returns only the ring, so the disc is reached as its parent. The ring must stay a
  // direct child of the disc for this to hold.
  supportButton.timerBG = &ring.transform().parent()->gameObject();
  supportButton.timerIcon = &ring;
}

void SupportOffer(GameObject& canvas, ScreenLayout& layout, SupportButton& supportButton) {
  CanvasGroup& window = Window(canvas, "SupportPopUpWindow", true);
  // The window starts hidden and waits for its offer.
  window.SetShown(false);
  GameObject& card = Card(window, layout, "SUPPORT");
  Label(card, "SupportPopUp Text", "Watch an ad to call a squad of support tanks", 52,
        Vec2(0.5f, 0.62f), Vec2(800, 360));
  SupportPopUp& popUp = window.gameObject().AddComponent<SupportPopUp>();
  // Heights are fractions of the card counted from its bottom, so Accept at 0.3 stands above Later
  // at 0.12.
  popUp.getButton = &MakeButton(card, "SupportAcceptButton", "Accept", Vec2(0.5f, 0.3f));
  popUp.dissmissButton = &MakeButton(card, "SupportLaterButton", "Later", Vec2(0.5f, 0.12f));
  popUp.supportButton = &supportButton;
}
}  // namespace

Image& OfferRing(GameObject& button, const std::string& name) {
  static const Vec4 kRingBackColor{0.08f, 0.09f, 0.12f, 0.85f};
  Image& back =
      Panel(button, name + "BG", Vec2(1, 1), Vec2(100, 100), kRingBackColor, Vec2(-50, 12));
  back.sprite = "circle";
  back.raycastTarget = false;
  // A child of the disc, so hiding the disc hides the ring with it.
  Image& ring = Panel(back.gameObject(), name, Vec2(0.5f), Vec2(100, 100), kPriceColor);
  ring.sprite = "ring";
  // Filled radially from the top, the ring can show a part of its circle as time left. No fill
  // amount is set here; that is left to whoever drives the timer.
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;
  ring.fillOrigin = FillOrigin::Top;
  ring.raycastTarget = false;
  return ring;
}

void BuildOfferPopUps(GameObject& canvas, ScreenLayout& layout, SupportButton& supportButton) {
  SupportButtonLooks(supportButton);
  SupportOffer(canvas, layout, supportButton);
}

SoundSO PopUpSound() {
  // Two notes a fifth apart, made on the first call; later calls return a new SoundSO around the
  // same clip.
  static const std::shared_ptr<const AudioClip> clip =
      sounds::Chime("offer", {659.25f, 987.77f}, 0.08f);
  return {"Pop Up", clip};
}

}  // namespace sf
