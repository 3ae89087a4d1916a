/*
 * Keeps the player's sound, vibration and quality choices and applies them. Awake loads the record
 * and sets the volume before the buttons are bound; Start registers as a pause handler and applies
 * the quality. Each Change method flips one flag, updates what depends on it and saves the whole
 * record. The sound flag is the source of the volume outside a pause.
 */
#include "game/ui/settings.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/inject/member_table.h"
#include "engine/services/quality_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pause_manager.h"
#include "game/save/saver.h"
#include "game/ui/window_manager.h"

namespace sf {

void Settings::Members(MemberTable& t) { t.Inject("windowManager", &Settings::windowManager); }

void Settings::Awake() {
  Load();
  ShowSoundIcon();
  ShowVibration();
  // Ties a button's click to a member function; a button that is not there is skipped.
  const auto bind = [this](const WeakRef<Button>& button, void (Settings::*fn)()) {
    if (Button* b = button.Get()) b->onClick.Subscribe(*this, [this, fn] { (this->*fn)(); });
  };
  bind(qualityButton, &Settings::ChangeQuality);
  bind(soundButton, &Settings::ChangeSoundState);
  bind(vibrationButton, &Settings::ChangeVibrationState);
  bind(exitButton, &Settings::CloseSettingsWindow);
  bind(openButton, &Settings::OpenSettingsWindow);
  bind(privacyPolicyButton, &Settings::OpenPrivacyPolicy);
}

void Settings::Start() {
  if (PauseManager* pause = PauseManager::Instance()) pause->Register(this);
  ApplyQuality();
}

void Settings::Load() {
  if (const auto stored = Saver::LoadRecord<SettingStats>(SAVE_KEY)) {
    settingStats = *stored;
    SetVolume(settingStats.sound ? 1.f : 0.f);
  } else {
    // Without a stored record all flags start true, and nothing is written until the player
    // changes one.
    settingStats = SettingStats{true, true, true};
    SetVolume(1);
  }
}

void Settings::Save() const { Saver::Save(settingStats, SAVE_KEY); }

void Settings::OpenSettingsWindow() {
  if (PauseManager* pause = PauseManager::Instance()) pause->SetPause(true);
  if (windowManager) windowManager->OpenWindow(WindowType::Settings, true);
}

void Settings::CloseSettingsWindow() {
  if (PauseManager* pause = PauseManager::Instance()) pause->SetPause(false);
  if (windowManager) windowManager->OpenWindow(WindowType::Game, true);
}

void Settings::OpenPrivacyPolicy() {
  // Leaves the pause alone, so a game paused by the settings window stays paused behind the
  // policy.
  if (windowManager) windowManager->OpenWindow(WindowType::GDPR, true);
}

void Settings::ChangeSoundState() {
  settingStats.sound = !settingStats.sound;
  ShowSoundIcon();
  // Applied at once, even while a pause holds the volume at zero, so switching the sound on can be
  // heard in the open window.
  SetVolume(settingStats.sound ? 1.f : 0.f);
  Log::Info("Volume is {}", settingStats.sound ? 1 : 0);
  Save();
}

void Settings::ChangeVibrationState() {
  settingStats.vibration = !settingStats.vibration;
  ShowVibration();
  Save();
}

void Settings::ChangeQuality() {
  settingStats.quality = !settingStats.quality;
  ApplyQuality();
  Save();
}

void Settings::SetPause(bool isPaused) {
  if (isPaused) {
    volumeBeforePause = world().Get<Audio>().masterVolume();
    SetVolume(0);
  } else {
    // Taken from the flag and not from volumeBeforePause, so a sound change made during the pause
    // still holds after it.
    SetVolume(settingStats.sound ? 1.f : 0.f);
  }
}

void Settings::ShowSoundIcon() {
  if (Image* icon = soundIcon.Get()) icon->sprite = settingStats.sound ? on : off;
}

void Settings::ShowVibration() {
  if (Text* text = vibrationText.Get()) text->text = settingStats.vibration ? "On" : "Off";
}

void Settings::ApplyQuality() {
  world().Get<QualitySettings>().SetLevel(settingStats.quality ? 1 : 0);
  // Exactly one of the two objects is meant to be active: toggleOn at level 0, toggleOff at level
  // 1.
  if (GameObject* go = toggleOn.Get()) go->SetActive(!settingStats.quality);
  if (GameObject* go = toggleOff.Get()) go->SetActive(settingStats.quality);
}

void Settings::SetVolume(float volume) { world().Get<Audio>().SetMasterVolume(volume); }

}  // namespace sf
