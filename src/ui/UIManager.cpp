/*
 * Owns the screens, popups, dialogs and consoles and decides which of them is shown, written to or
 * given the back key. Start applies the sound settings and opens the main menu; from then on
 * SetScreen changes the screen and Update runs once per frame. Dialogs live longer than their
 * closing: they are shown at the end of a frame, only marked when hidden, and freed by
 * CollectClosed at the end of Update. Consoles are matched to saved data by position, so the order
 * in which they are added matters.
 */
#include "ui/UIManager.h"

#include "core/ContentErrors.h"
#include "core/GameText.h"
#include "core/JsonReader.h"
#include "platform/Localization.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace cryptmoor {

std::vector<SettingDefinition> DefaultSettings() {
  // The switches are content: settings.json. `content check` validates the file in full; here a damaged
  // entry is only logged and left out, so a bad edit costs one switch rather than the whole popup.
  std::vector<SettingDefinition> settings;
  const std::filesystem::path file = platform::ContentDir() / "settings.json";
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, bad JSON gives a discarded value, so a missing file and a damaged
  // one both end in the check below.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!in.is_open() || root.is_discarded() || !root.is_object()) {
    spdlog::error("settings: cannot read {}", file.string());
    return settings;
  }
  ContentErrors errors;
  const JsonReader reader(&root, "settings.json", "", errors);
  reader.ForEach(
      "settings",
      [&settings, &errors](const JsonReader& entry) {
        // Errors pile up over all entries, so an entry is judged by whether the count grew while
        // it was read. If it goes from 1 to 2, this entry is dropped, and the next one starts from
        // 2 and can still be added.
        const size_t errorsBefore = errors.Count();
        SettingDefinition setting{SettingType::Blur, "", false};
        bool blockedOnPC = false;  // accepted so the file keeps one format; no rule of the manager reads it
        if (!entry.ExpectObject()) return;
        entry.ReadEnum("type", setting.type, true);
        entry.Read("key", setting.key, true);
        entry.Read("defaultValue", setting.defaultValue);
        entry.Read("devOnly", setting.devOnly);
        entry.Read("blockedOnMobile", setting.blockedOnMobile);
        entry.Read("blockedOnPC", blockedOnPC);
        if (errors.Count() == errorsBefore) settings.push_back(std::move(setting));
      },
      true);
  for (const auto& error : errors.All()) spdlog::error("settings: {}", error.ToString());
  return settings;
}

UIManager::UIManager(platform::TimeServices& t)
    : settings(DefaultSettings()), time(t), uiActionQueue(t.scheduler), sequences(t.scheduler) {}

UIManager::~UIManager() = default;

UIScreen& UIManager::AddScreen(std::unique_ptr<UIScreen> screen) {
  screen->manager = this;
  // The vector holds pointers, so the returned reference stays valid when more screens are added.
  // It ends with RemoveScreensAndPopups.
  screens.push_back(std::move(screen));
  return *screens.back();
}

UIPopup& UIManager::AddPopup(std::unique_ptr<UIPopup> popup) {
  popup->manager = this;
  // The order of adding counts: the back key looks through this list from its end.
  popups.push_back(std::move(popup));
  return *popups.back();
}

void UIManager::RemoveScreensAndPopups() {
  screens.clear();
  popups.clear();
  activePopupsNum = 0;
}

GameConsole& UIManager::AddConsole(ConsoleType type) {
  consoles.push_back(std::make_unique<GameConsole>(time.scheduler, type));
  return *consoles.back();
}

void UIManager::Start() {
  auto& loc = platform::GlobalLocalization();
  // Notes must be numbered from 1 without gaps: with notes 1, 2 and 4 the count stops at 2.
  notesCount = 0;
  while (loc.TermExists("MESSAGE_NOTE_" + std::to_string(notesCount + 1))) ++notesCount;
  // Silent until the stored settings are applied, so nothing blares before the player's choice is known.
  ToggleSound(false);
  ToggleMusic(false);
  ToggleSound(IsSettingActive(SettingType::Sound));
  ToggleMusic(IsSettingActive(SettingType::Music));
  SetScreen(ScreenType::MainMenu, false);
}

void UIManager::SetScreen(ScreenType newScreenType, bool isFading) {
  // Setting the current screen again skips this block, so the previous screen is kept and no
  // change is reported, but the consoles and screens below are still updated.
  if (newScreenType != currentScreen) {
    previousScreen = currentScreen;
    currentScreen = newScreenType;
    // The markers belong to the map the player was looking at: a reveal marker left up behind the roulette
    // or a battle would spend a card on a floor that has changed since.
    if (previousScreen == ScreenType::GameLevel) mapModes.EndModes();
    // Runs before the consoles and screens are switched, so a handler that looks at them still
    // finds the old state.
    if (hooks.screenChanged) hooks.screenChanged(newScreenType);
  }
  levelSceneActive = newScreenType != ScreenType::Roulette;
  // The battle log is in view only in battles and the level log everywhere else (the shop's and the
  // floor end's lines land there), so writes to "every active console" reach exactly one of them.
  for (auto& console : consoles) {
    const bool battle = newScreenType == ScreenType::Battle;
    console->activeInScene = console->Type() == ConsoleType::Battle ? battle : !battle;
  }
  for (auto& screen : screens) {
    if (screen->GetScreenType() == newScreenType) {
      screen->Show(isFading);
    } else {
      screen->Hide(isFading);
    }
  }
}

void UIManager::UpdateScreen(ScreenType type) {
  if (type != currentScreen) return;
  if (UIScreen* screen = GetScreen(type)) screen->UpdateData();
}

void UIManager::HidePopups(ScreenType type) {
  if (type != currentScreen) return;
  if (UIScreen* screen = GetScreen(type); screen && screen->IsActive()) screen->HidePopups();
}

bool UIManager::CurrentScreenBlurred() const {
  UIScreen* screen = GetScreen(currentScreen);
  return screen && screen->IsBlurred();
}

UIScreen* UIManager::GetScreen(ScreenType type) const {
  // The first screen of a type wins; callers must be ready for null when none was added.
  for (auto& screen : screens)
    if (screen->GetScreenType() == type) return screen.get();
  return nullptr;
}

// The returned dialog has no content yet, since Show runs later. The reference must not be kept
// after the dialog closes, because the next CollectClosed frees it.
ModalDialog& UIManager::ShowDialog(ModalDialogDetails details) {
  auto dialog = std::make_unique<ModalDialog>(time.scheduler);
  dialog->manager = this;
  ModalDialog* raw = dialog.get();
  dialogs.push_back(std::move(dialog));
  // Shown at the end of the frame, like a freshly created scene object that lays itself out first.
  sequences.AtEndOfFrame([this, raw, details = std::move(details)] {
    // The dialog may have been closed and freed before this runs, so the raw pointer is only
    // compared with the live dialogs and not followed until one matches.
    for (auto& d : dialogs)
      if (d.get() == raw && !raw->Destroyed()) raw->Show(details);
  });
  return *raw;
}

ModalDialog* UIManager::TopDialog() const {
  // Runs from the newest to the oldest, and also finds a dialog that is still waiting to be shown.
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if (!(*it)->Destroyed()) return it->get();
  return nullptr;
}

void UIManager::CloseDialogs() {
  // Hide only marks a dialog as destroyed and leaves it in the list, to be erased later.
  for (auto& dialog : dialogs)
    if (!dialog->Destroyed()) dialog->Hide(false);
}

void UIManager::ShowRandomNote(platform::Random& random) {
  if (notesCount <= 0) {
    spdlog::warn("ShowRandomNote: no notes in the term tables");
    return;
  }
  auto& loc = platform::GlobalLocalization();
  int n = random.Range(1, notesCount + 1);
  ShowDialog(
      ModalDialogDetails(GameText(loc).NoteDialog(n), EventButtonDetails(loc.Format("CONTINUE")), false, true));
}

void UIManager::WriteConsole(const ConsoleMessage& message, float delay) {
  for (auto& c : consoles)
    if (c->activeInScene && c->enabled) c->WriteMessage(message, delay);
}

void UIManager::WriteConsole(const std::string& messageKey, float delay) {
  WriteConsole(ConsoleMessage(messageKey), delay);
}

void UIManager::WriteConsole(ConsoleType type, const std::string& messageKey, float delay) {
  WriteConsole(type, ConsoleMessage(messageKey), delay);
}

void UIManager::WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) {
  // Goes by type alone, so a hidden console gets the line too; its own queue then ignores the
  // delay if nothing is already running.
  for (auto& c : consoles)
    if (c->Type() == type) c->WriteMessage(message, delay);
}

void UIManager::ClearConsole(ConsoleType type) {
  for (auto& c : consoles)
    if (c->Type() == type) c->Clear();
}

void UIManager::ToggleStrips(bool isOn, bool showAnimation) {
  stripsOn = isOn;
  float target = isOn ? 1.0f : 1.4f;
  // A tween still running would go on writing the scale against the new one. It is found by its
  // target, which is why the new tween sets the same one below.
  time.tweens.KillTweensOf(&stripsScaleY);
  if (!showAnimation) {
    stripsScaleY = target;
    return;
  }
  time.tweens.Value(stripsScaleY, target, 0.5f, [this](float v) { stripsScaleY = v; })
      .SetEase(isOn ? platform::Ease::EaseOutCubic : platform::Ease::EaseInCubic)
      .SetTarget(&stripsScaleY);
}

void UIManager::ToggleSound(bool isOn) {
  // Without the hook nothing is sent or remembered, so it must be set before Start for the stored
  // choice to reach the mixer.
  if (hooks.setMixerValue) hooks.setMixerValue("MasterVolume", isOn ? 0.0f : -80.0f);
}

void UIManager::ToggleMusic(bool isOn) {
  if (hooks.setMixerValue) hooks.setMixerValue("MusicVolume", isOn ? 0.0f : -80.0f);
}

void UIManager::ToggleLowpass(bool isOn) {
  if (hooks.transitionMixer) hooks.transitionMixer(isOn, 0.1f);
}

// The first entry of the type decides. A blocked or dev-only switch is off whatever was stored;
// otherwise a stored value beats the default, so a stored 0 turns off a switch that is on by
// default. ScaleUI counts as on when nothing is stored, and a type without an entry is off.
bool UIManager::IsSettingActive(SettingType type) const {
  for (const auto& s : settings) {
    if (s.type != type) continue;
    if (s.blockedOnMobile || s.devOnly) return false;
    bool fallback = type == SettingType::ScaleUI ? true : s.defaultValue;
    auto& prefs = platform::GlobalPreferences();
    return prefs.HasKey(s.key) ? prefs.GetInt(s.key, 0) > 0 : fallback;
  }
  return false;
}

void UIManager::OnPlayerMove() {
  // With the move animation on there is no extra wait.
  timeTillNextMove = IsSettingActive(SettingType::MoveAnimation) ? 0.0f : MOVE_DELAY;
}

void UIManager::Update(float deltaTime, bool cancelPressed) {
  if (timeTillNextMove > 0.0f) timeTillNextMove -= deltaTime;
  // The back key closes the newest closable popup first; only with none open does the screen see it.
  if (cancelPressed) {
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
      if (!(*it)->Destroyed() && (*it)->IsActive() && (*it)->allowHide) {
        (*it)->PressCancel();
        // The press is used up here, so neither the popups nor the screen react to it in the same
        // frame.
        cancelPressed = false;
        break;
      }
    }
  }
  if (cancelPressed) {
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
      if ((*it)->IsOpen() && (*it)->allowHide) {
        (*it)->Update(true);
        cancelPressed = false;
        break;
      }
    }
  }
  // The screen is updated in every frame while active, with the key press only if nothing above
  // took it.
  if (UIScreen* screen = GetScreen(currentScreen); screen && screen->IsActive()) screen->Update(cancelPressed);
  CollectClosed();
}

void UIManager::CollectClosed() {
  // Dialogs are freed here and not in Hide, because Hide is called from a dialog's own button
  // listeners and would destroy the object it runs in.
  std::erase_if(dialogs, [](const std::unique_ptr<ModalDialog>& d) { return d->Destroyed(); });
}

void UIManager::CreateSnapshot() {
  uiData->consoleMessages.clear();
  for (auto& c : consoles) {
    // Rows have a fixed length and are filled from the front: 3 messages take cells 0 to 2 and the
    // rest stay null. The messages are copied, so later writes do not change the snapshot.
    std::vector<std::shared_ptr<ConsoleMessage>> row(UIData::MAX_LINES);
    const auto& messages = c->Messages();
    for (size_t i = 0; i < messages.size() && i < row.size(); ++i)
      row[i] = std::make_shared<ConsoleMessage>(messages[i]);
    uiData->consoleMessages.push_back(std::move(row));
  }
}

void UIManager::SetState(std::shared_ptr<UIData> data) {
  if (!data) return;
  uiData = std::move(data);
  // Row 0 goes to the first console added, row 1 to the second; extra rows or consoles are left
  // alone.
  for (size_t i = 0; i < uiData->consoleMessages.size() && i < consoles.size(); ++i) {
    std::vector<ConsoleMessage> list;
    for (auto& cell : uiData->consoleMessages[i]) {
      // The first null cell ends the row, as CreateSnapshot leaves no gaps between messages.
      if (!cell) break;
      list.push_back(*cell);
    }
    consoles[i]->LoadData(std::move(list));
  }
}

std::string UIManager::ToRoman(int number) {
  if (number < 0 || number >= 4000) throw std::out_of_range("insert value betwheen 1 and 3999");
  // Must stay in falling order with the subtractive pairs included, since the loop takes the
  // largest value that fits. 1994 gives M, CM, XC and IV, which makes MCMXCIV; without 900 it
  // would start MDCCCC.
  static const std::pair<int, const char*> NUMERALS[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string out;
  for (auto& [value, text] : NUMERALS) {
    while (number >= value) {
      out += text;
      number -= value;
    }
  }
  return out;
}

Color UIManager::AdjustTextColorToBackground(Color c) {
  // The sum runs from 0 for black to 3 for white, and above half the text turns dark. A background
  // of 232, 220, 200 gives about 2.56 and gets dark text; 40, 40, 40 gives about 0.47 and gets
  // white.
  float sum = (c.r + c.g + c.b) / 255.0f;
  if (sum > 1.5f) return Color{40, 40, 40, 255};  // 0.15686275 of full scale
  return Color{255, 255, 255, 255};
}

float UIManager::ScaleCameraSizeToFullHD(float size, float w, float h) {
  // Only the height scales the size: 1280x720 gives 720 / 1080, two thirds of it. A square window
  // counts as portrait.
  return w > h ? size * h / 1080.0f : size * h / 1920.0f;
}

float UIManager::NormalizeCameraTo16x9Resolution(float x, float w, float h) {
  // Multiplies by 16:9 over the window's own ratio: 1920x1080 keeps x, while the wider 2560x1080
  // gives 0.75 of it. The width must not be 0.
  return x * 16.0f * h / (w * 9.0f);
}
float UIManager::NormalizeCameraTo9x16Resolution(float x, float w, float h) {
  // The same for portrait: 1080x1920 keeps x, and the taller 1080x2400 gives 1.25 times x.
  return x * 9.0f * h / (w * 16.0f);
}

}  // namespace cryptmoor
