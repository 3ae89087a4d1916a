/*
 * Keeps keyboard and gamepad focus on one control of the top window. Reading or moving the focus
 * starts from Candidates, which reruns the layout and filters its elements, so the answer follows
 * the current interface. Move and Next hand that list to Ensure first and take a step only if the
 * focus was still valid.
 */
#include "engine/ui/ui_focus.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace sf {

// Each enabled group met on the way up replaces the last, so the outermost wins. The group test
// precedes the canvas test so that a group on the canvas object itself counts too.
RectTransform* UiFocus::WindowOf(RectTransform& rt) {
  RectTransform* window = nullptr;
  for (Transform* t = &rt.transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->enabled())
      window = go.GetComponent<RectTransform>();
    if (auto* c = go.GetComponent<Canvas>(); c && rt.canvas() == c)
      return window ? window : &c->rectTransform();
  }
  return window;
}

std::vector<Selectable*> UiFocus::Candidates() {
  struct Entry {
    Selectable* s;
    RectTransform* window;
  };
  std::vector<Entry> entries;
  layout_.Run();
  for (const UiElement& e : layout_.elements()) {
    Selectable* s = e.selectable;
    if (!s || !s->enabled() || !s->IsInteractable()) continue;
    if (e.rect->groupAlpha() <= 0 || !e.rect->groupBlocksRaycasts()) continue;
    entries.push_back({s, WindowOf(*e.rect)});
  }
  std::vector<Selectable*> out;
  if (entries.empty()) return out;
  // If windows have draw indices 3 and 12, only the controls of the second remain.
  const auto top =
      std::max_element(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return (a.window ? a.window->drawIndex() : -1) < (b.window ? b.window->drawIndex() : -1);
      });
  for (const Entry& e : entries)
    if (e.window == top->window) out.push_back(e.s);
  return out;
}

// Leaves focused_ set when it returns null, so a control covered by a window has the focus again
// once that window closes, unless another was set meanwhile.
Selectable* UiFocus::focused() {
  Selectable* s = focused_.Get();
  if (!s) return nullptr;
  const auto candidates = Candidates();
  return std::find(candidates.begin(), candidates.end(), s) != candidates.end() ? s : nullptr;
}

void UiFocus::Set(Selectable* s) { focused_ = s; }

bool UiFocus::Ensure(const std::vector<Selectable*>& candidates) {
  if (candidates.empty()) return false;
  if (std::find(candidates.begin(), candidates.end(), focused_.Get()) != candidates.end())
    return true;
  // Reading order: the highest, then the leftmost.
  const auto first =
      std::min_element(candidates.begin(), candidates.end(), [](Selectable* a, Selectable* b) {
        const Vec2 ca = a->rectTransform().screenRect().center(),
                   cb = b->rectTransform().screenRect().center();
        return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
      });
  Set(*first);
  return false;
}

void UiFocus::Move(Vec2 direction) {
  const auto candidates = Candidates();
  // When Ensure has just restored a lost focus it returns false, so that input selects the first
  // control and does not also step past it.
  if (!Ensure(candidates) || glm::length2(direction) == 0) return;
  const Vec2 dir = glm::normalize(direction);
  const Vec2 from = focused_->rectTransform().screenRect().center();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : candidates) {
    const Vec2 d = s->rectTransform().screenRect().center() - from;
    const float along = glm::dot(d, dir);
    // Skipping along <= 0 also keeps a control with the same centre from dividing by zero below.
    if (s == focused_.Get() || along <= 0) continue;
    // Favours near controls that lie close to the line of the move.
    const float score = along / glm::length2(d);
    // Moving right, a control at (100, 0) scores 0.01 and beats a nearer one at (60, 60), which
    // scores 0.0083. On a tie the earlier drawn stays.
    if (score > bestScore) best = s, bestScore = score;
  }
  if (best) Set(best);
}

void UiFocus::Next(bool backwards) {
  const auto candidates = Candidates();
  if (!Ensure(candidates)) return;
  const auto at =
      std::find(candidates.begin(), candidates.end(), focused_.Get()) - candidates.begin();
  const auto n = static_cast<std::ptrdiff_t>(candidates.size());
  // Adding n - 1 steps back without a negative remainder: from 0 of 4 it gives 3.
  Set(candidates[static_cast<size_t>((at + (backwards ? n - 1 : 1)) % n)]);
}

}  // namespace sf
