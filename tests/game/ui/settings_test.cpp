/*
 * Checks that the settings reach the systems they control (audio volume, quality level, haptics)
 * and survive a restart through SETTINGS.json. Tests either tap the real buttons or call the
 * window's methods, then compare live state, icons and the saved text. Boot is a separate step and
 * not part of SetUp, so that a test can prepare the data folder before the game reads it. After a
 * restart the settings pointer has to be fetched again.
 */
#include "game/ui/settings.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/services/haptics.h"
#include "engine/services/quality_settings.h"
#include "engine/storage/storage.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/vibration.h"
#include "game/core/pause_manager.h"
#include "game/ui/window_manager.h"
#include "tests/game/game_harness.h"

namespace sf::testing {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void Boot() {
    h.options().level = 1;
    h.BootToGame();
    settings = h.world().FindObjectOfType<Settings>();
    ASSERT_NE(settings, nullptr);
  }
  float Volume() { return h.world().Get<Audio>().masterVolume(); }
  int Quality() { return h.world().Get<QualitySettings>().currentLevel(); }
  GameHarness h;
  Settings* settings = nullptr;
};

TEST_F(SettingsTest, FirstRunIsSoundOnHighQualityAndWritesNothing) {
  Boot();
  EXPECT_EQ(Volume(), 1);
  EXPECT_EQ(Quality(), 1);
  // The off toggle shows while quality is high; after a change to low the on toggle shows instead.
  EXPECT_TRUE(settings->toggleOff.Get()->activeSelf());
  EXPECT_FALSE(settings->toggleOn.Get()->activeSelf());
  EXPECT_EQ(settings->soundIcon.Get()->sprite, "sound_on");
  // Defaults are not saved by themselves: the file appears only after a change.
  EXPECT_FALSE(std::filesystem::exists(h.dataFolder() / "SETTINGS.json"));
}

TEST_F(SettingsTest, TheWindowPausesAndItsTogglesAreSavedAcrossARestart) {
  Boot();
  ASSERT_TRUE(h.Tap("SettingsButton").ok());
  EXPECT_TRUE(PauseManager::Instance()->IsPaused());
  EXPECT_EQ(h.world().FindObjectOfType<WindowManager>()->GetWindowType(), WindowType::Settings);
  EXPECT_EQ(Volume(), 0) << "paused with sound on mutes";
  ASSERT_TRUE(h.Tap("SoundButton").ok());
  ASSERT_TRUE(h.Tap("QualityButton").ok());
  // The whole text is compared, so key order, indentation and the untouched vibration value are
  // part of the check.
  EXPECT_EQ(h.FileText("SETTINGS.json"),
            "{\n  \"sound\": false,\n  \"vibration\": true,\n  \"quality\": false\n}");
  ASSERT_TRUE(h.Tap("SettingsExitButton").ok());
  EXPECT_FALSE(PauseManager::Instance()->IsPaused());
  // Resuming must restore the player's choice and not simply full volume.
  EXPECT_EQ(Volume(), 0) << "sound off stays silent after the pause";
  EXPECT_EQ(Quality(), 0);

  h.Restart();
  // The old pointer belongs to the world before the restart. The values read below come from the
  // file, as nothing else carries them over.
  settings = h.world().FindObjectOfType<Settings>();
  EXPECT_FALSE(settings->settingStats.sound);
  EXPECT_EQ(settings->soundIcon.Get()->sprite, "sound_off");
  EXPECT_EQ(Volume(), 0);
  EXPECT_EQ(Quality(), 0);
  EXPECT_TRUE(settings->toggleOn.Get()->activeSelf());
}

TEST_F(SettingsTest, SoundOnIsRestoredAfterThePauseAndQualityTwiceWritesTwice) {
  Boot();
  settings->OpenSettingsWindow();
  settings->CloseSettingsWindow();
  EXPECT_EQ(Volume(), 1);
  // Only the difference is used, so writes made while booting do not count.
  const int before = h.world().Get<Storage>().writesDone();
  settings->ChangeQuality();
  h.Seconds(Storage::kCommitEverySeconds);  // presses further apart than the store's commits
  settings->ChangeQuality();
  h.Seconds(Storage::kCommitEverySeconds);
  EXPECT_EQ(h.world().Get<Storage>().writesDone() - before, 2);
  // Two changes cancel out: quality goes from 1 to 0 and back to 1, yet each was written.
  EXPECT_EQ(Quality(), 1);
}

TEST_F(SettingsTest, TheVibrationButtonSwitchesHapticsOffAndOnAndIsSaved) {
  Boot();
  const auto played = [this] { return h.world().Get<Haptics>().played().size(); };
  EXPECT_EQ(settings->vibrationText.Get()->text, "On");
  ASSERT_TRUE(h.Tap("SettingsButton").ok());
  ASSERT_TRUE(h.Tap("VibrationButton").ok());
  EXPECT_EQ(settings->vibrationText.Get()->text, "Off");
  EXPECT_EQ(h.FileText("SETTINGS.json"),
            "{\n  \"sound\": true,\n  \"vibration\": false,\n  \"quality\": true\n}");
  // Taps may have played haptics before this, so the size is compared with this count and not with
  // 0.
  const size_t before = played();
  Vibration::MadeVibration(HapticType::Success);
  EXPECT_EQ(played(), before) << "switched off, nothing plays";

  h.Restart();
  settings = h.world().FindObjectOfType<Settings>();
  EXPECT_EQ(settings->vibrationText.Get()->text, "Off");
  ASSERT_TRUE(h.Tap("SettingsButton").ok());
  ASSERT_TRUE(h.Tap("VibrationButton").ok());
  Vibration::MadeVibration(HapticType::Success);
  // The restart began a new list and the button tap itself added nothing to it, so this one call
  // is the only entry.
  EXPECT_EQ(played(), 1u);
}

TEST_F(SettingsTest, ADamagedSettingsFileFallsBackToDefaults) {
  // Valid JSON with a value of the wrong type. It has to be in place before Boot, and the error
  // has to be announced before Boot as well, since loading happens there.
  WriteFileAtomic(h.dataFolder() / "SETTINGS.json", R"({"sound": "off"})");
  h.ExpectError("SETTINGS.json is damaged (field \"sound\" is not true or false)");
  Boot();
  EXPECT_TRUE(settings->settingStats.sound);
  EXPECT_EQ(Volume(), 1);
  // The damaged file is kept under a new name, so the player's data is not simply lost.
  EXPECT_TRUE(std::filesystem::exists(h.dataFolder() / "SETTINGS.json.corrupt"));
}

}  // namespace
}  // namespace sf::testing
