#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/task.h"
#include "engine/scene/component.h"

namespace sf {

class CustomAnimation;
class GameObject;

// A panel shown and hidden by activating its content object, optionally animated and after
// a delay of wall-clock time.
class UIPanel : public Component {
 public:
  WeakRef<GameObject> _content;
  WeakRef<CustomAnimation> _showAnimation;
  WeakRef<CustomAnimation> _hideAnimation;
  Vec4 _showingColor{0, 1, 0, 0.1f};
  Vec4 _hidenColor{1, 0, 0, 0.1f};

  GameObject* Content() const { return _content.Get(); }
  Vec4 ShowingColor() const { return _showingColor; }
  Vec4 HidenColor() const { return _hidenColor; }
  // The content is set and active with all its parents.
  bool IsShowing() const;

  virtual bool TryShow(bool animation);
  virtual bool TryHide(bool animation);
  virtual void Show(bool animation);
  virtual void Show();
  virtual void Hide(bool animation);
  virtual void Hide();
  void Show(float delay, bool animation);
  void Hide(float delay, bool animation);

  void Members(MemberTable& t) override;

 private:
  Task<void> After(int milliseconds, bool show, bool animation);
};

}  // namespace sf
