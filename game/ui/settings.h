#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/i_pause_handler.h"
#include "game/save/setting_stats.h"

namespace sf {

class Button;
class GameObject;
class Image;
class Text;
class WindowManager;

// The settings window: sound and vibration on or off and the graphics quality level, saved
// at each change. Opening it pauses the game.
class Settings : public Component, public IPauseHandler {
 public:
  static constexpr const char* SAVE_KEY = SettingStats::SAVE_KEY;

  std::string on, off;  // the sound button's two pictures
  WeakRef<Image> soundIcon;
  WeakRef<GameObject> toggleOn, toggleOff;
  WeakRef<Text> vibrationText;  // "On" or "Off" on the vibration button
  WeakRef<Button> openButton, exitButton, soundButton, vibrationButton, qualityButton,
      privacyPolicyButton;
  WindowManager* windowManager = nullptr;
  SettingStats settingStats;
  float volumeBeforePause = 1;

  void OpenSettingsWindow();
  void CloseSettingsWindow();
  void OpenPrivacyPolicy();
  void ChangeSoundState();
  void ChangeVibrationState();
  void ChangeQuality();
  void SetPause(bool isPaused) override;

  void Awake() override;
  void Start() override;
  void Members(MemberTable& t) override;

 private:
  void Load();
  void Save() const;
  void ShowSoundIcon();
  void ShowVibration();
  void ApplyQuality();
  void SetVolume(float volume);
};

}  // namespace sf
