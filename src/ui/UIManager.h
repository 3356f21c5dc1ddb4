#pragma once
// The screen controller: owns the screens, popups, dialogs and consoles, switches screens, routes console
// lines and keeps the audio mix in step with what is shown. Everything here is state; the interface layer
// draws it, and headless runs and tests drive it directly.
#include "core/Color.h"
#include "core/Enums.h"
#include "core/data/ConsoleMessage.h"
#include "core/data/UIData.h"
#include "core/timing/ActionQueue.h"
#include "ui/GameConsole.h"
#include "ui/LevelMapModes.h"
#include "ui/ModalDialog.h"
#include "ui/ModalDialogDetails.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

#include "platform/TimeServices.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

namespace platform {
class Random;
}

// The hooks into other subsystems the screens need; unset hooks are skipped.
struct UIHooks {
  std::function<void(const std::string& soundId)> playBackgroundMusic;
  std::function<void()> stopMusic;
  std::function<void(const std::string& soundId)> playSound;
  std::function<void(bool lowpass, float seconds)> transitionMixer;
  std::function<void(const std::string& name, float decibels)> setMixerValue;
  std::function<void(bool blurred)> setCameraBlur;
  std::function<void(ScreenType screen)> screenChanged;  // the tutorial's hook
  // The battle screen: set up for the battle that starts (its skill buttons laid out once).
  std::function<void()> initBattleScreen;
};

// One on/off setting: its preference key and its value while nothing is stored.
struct SettingDefinition {
  SettingType type;
  std::string key;
  bool defaultValue = false;
  bool devOnly = false;
  bool blockedOnMobile = false;
};

class UIManager {
 public:
  static constexpr float MOVE_DELAY = 0.2f;

  explicit UIManager(platform::TimeServices& time);
  ~UIManager();

  // Adoption of the configured screens, popups and consoles (in the manager's order).
  UIScreen& AddScreen(std::unique_ptr<UIScreen> screen);
  UIPopup& AddPopup(std::unique_ptr<UIPopup> popup);
  GameConsole& AddConsole(ConsoleType type);
  // The drawn interface leaves before the game: its screens and popups go with it.
  void RemoveScreensAndPopups();

  // Start-up: counts the notes, mutes audio until settings apply, then shows the main menu.
  void Start();

  void SetScreen(ScreenType newScreenType, bool isFading);
  void SetScreen(int screen) { SetScreen(static_cast<ScreenType>(screen), false); }
  void UpdateScreen(ScreenType type);
  void HidePopups(ScreenType type);
  ScreenType CurrentScreen() const { return currentScreen; }
  ScreenType PreviousScreen() const { return previousScreen; }
  bool CurrentScreenBlurred() const;
  UIScreen* GetScreen(ScreenType type) const;
  UIScreen* SlideScreen() const { return GetScreen(ScreenType::TextSlide); }
  bool IsLevelSceneActive() const { return levelSceneActive; }

  // A dialog appears one frame after it is asked for; the answer is its state object.
  ModalDialog& ShowDialog(ModalDialogDetails details);
  // The note is drawn from the run's generator: which note a run finds is part of the run.
  void ShowRandomNote(platform::Random& random);
  const std::vector<std::unique_ptr<ModalDialog>>& Dialogs() const { return dialogs; }
  // The newest dialog still open, or none.
  ModalDialog* TopDialog() const;
  // Every dialog goes (the run they belong to stopped); they are freed at the frame's end.
  void CloseDialogs();
  int NotesCount() const { return notesCount; }

  void WriteConsole(const ConsoleMessage& message, float delay);
  void WriteConsole(const std::string& messageKey, float delay);
  void WriteConsole(ConsoleType type, const std::string& messageKey, float delay);
  void WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay);
  void ClearConsole(ConsoleType type);
  const std::vector<std::unique_ptr<GameConsole>>& Consoles() const { return consoles; }

  void ToggleUI(bool isOn) { isUIEnabled = isOn; }
  bool IsUIEnabled() const { return isUIEnabled; }
  void ToggleStrips(bool isOn, bool showAnimation);
  bool StripsOn() const { return stripsOn; }
  float StripsScaleY() const { return stripsScaleY; }

  void ToggleSound(bool isOn);
  void ToggleMusic(bool isOn);
  void ToggleLowpass(bool isOn);

  // The stored preference read as a bool, or the setting's default (ScaleUI defaults to on).
  bool IsSettingActive(SettingType type) const;
  std::vector<SettingDefinition> settings;

  // Move pacing: with move animations off, moves come at most one per MOVE_DELAY.
  bool MoveAllowed() const { return timeTillNextMove <= 0.0f; }
  void OnPlayerMove();

  // The per-frame step: pacing, then the back key for popups (newest first) and the current screen.
  void Update(float deltaTime, bool cancelPressed);
  // Frees dialogs that closed during the frame.
  void CollectClosed();

  int activePopupsNum = 0;

  // Snapshot of the consoles: a row per console in the manager's order, five cells each.
  std::shared_ptr<UIData> GetState() const { return uiData; }
  void CreateSnapshot();
  void SetState(std::shared_ptr<UIData> data);

  static std::string ToRoman(int number);
  static Color AdjustTextColorToBackground(Color background);
  static float ScaleCameraSizeToFullHD(float size, float screenWidth, float screenHeight);
  static float NormalizeCameraTo16x9Resolution(float x, float screenWidth, float screenHeight);
  static float NormalizeCameraTo9x16Resolution(float x, float screenWidth, float screenHeight);

  UIHooks hooks;
  // Mining and room-transform modes over the level map.
  LevelMapModes& MapModes() { return mapModes; }
  platform::TimeServices& Time() { return time; }
  ActionQueue& UIActionQueue() { return uiActionQueue; }

 private:
  friend class UIScreen;
  friend class UIPopup;

  platform::TimeServices& time;
  std::vector<std::unique_ptr<UIScreen>> screens;
  std::vector<std::unique_ptr<UIPopup>> popups;
  std::vector<std::unique_ptr<GameConsole>> consoles;
  std::vector<std::unique_ptr<ModalDialog>> dialogs;
  std::shared_ptr<UIData> uiData = std::make_shared<UIData>();
  ActionQueue uiActionQueue;
  LevelMapModes mapModes;
  platform::SequenceOwner sequences;
  ScreenType currentScreen = ScreenType::MainMenu;
  ScreenType previousScreen = ScreenType::MainMenu;
  bool levelSceneActive = true;
  bool isUIEnabled = true;
  bool stripsOn = false;
  float stripsScaleY = 1.4f;
  float timeTillNextMove = 0.0f;
  int notesCount = 0;
};

// The eleven settings with their preference keys and defaults.
std::vector<SettingDefinition> DefaultSettings();

}  // namespace cryptmoor
