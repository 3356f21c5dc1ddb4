/*
 * These tests check how a click sound attaches itself to a button and which source plays it. A
 * FakeButton stands for the widget: it keeps the listeners it accepts, and Press calls them as a
 * real click would. The SoundFixture supplies the sound system, and its silent output records what
 * was started, so a test presses and then counts the records. The sound, the button and an own
 * source are passed by address, so they are declared before the component that uses them.
 */
#include "SoundFixture.h"
#include "presentation/ButtonClickSound.h"
#include "presentation/IClickSoundTarget.h"

namespace cryptmoor {
namespace {

using platform::AudioChannel;

// Two flags decide which listeners the fake accepts. A refused listener is dropped and the call
// returns false, which tells the component to try the other event or give up.
class FakeButton : public IClickSoundTarget {
 public:
  FakeButton(bool isButton, bool hasClickTrigger) : isButton(isButton), hasClickTrigger(hasClickTrigger) {}
  bool AddPointerClickListener(std::function<void()> listener) override {
    if (!hasClickTrigger) return false;
    pointerClick.push_back(std::move(listener));
    return true;
  }
  bool AddButtonClickListener(std::function<void()> listener) override {
    if (!isButton) return false;
    buttonClick.push_back(std::move(listener));
    return true;
  }
  bool IsButton() const override { return isButton; }
  bool IsInteractable() const override { return interactable; }
  // What a press delivers: the trigger list's listeners, then the button's own click event.
  void Press() {
    if (isButton && !interactable) return;  // a disabled button sends no click event
    // Both lists run on one press, so a component that had hooked itself into both would sound
    // twice.
    for (auto& l : pointerClick) l();
    for (auto& l : buttonClick) l();
  }

  bool isButton;
  bool hasClickTrigger;
  bool interactable = true;
  std::vector<std::function<void()>> pointerClick;
  std::vector<std::function<void()>> buttonClick;
};

using ButtonClickSoundTest = SoundFixture;

TEST_F(ButtonClickSoundTest, HooksTheClickItFindsAndPlaysOnTheUIChannel) {
  struct Case {
    const char* what;
    bool isButton;
    bool hasClickTrigger;
    size_t pointerListeners;
    size_t buttonListeners;
  };
  // When both events exist the pointer trigger wins and the button's own event stays empty; that
  // is how one press makes one sound.
  const Case cases[] = {
      {"button with a click trigger", true, true, 1, 0},
      {"plain button", true, false, 0, 1},
      {"trigger only", false, true, 1, 0},
      {"neither", false, false, 0, 0},
  };
  SoundEntity click = MakeSound(SoundType::UI, {MakeClip("click", 0.1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The records gather across the cases, so each one starts from an empty list.
    silent->ClearRecords();
    FakeButton button(c.isButton, c.hasClickTrigger);
    ButtonClickSound component(sounds, &button, &click);
    EXPECT_EQ(button.pointerClick.size(), c.pointerListeners);
    EXPECT_EQ(button.buttonClick.size(), c.buttonListeners);
    button.Press();
    Run(0.2);
    const size_t expected = c.pointerListeners + c.buttonListeners;
    ASSERT_EQ(silent->Records().size(), expected) << "exactly one click sound per press";
    // Without a listener there is no record, and index 0 would be out of range.
    if (expected) {
      EXPECT_EQ(silent->Records()[0].channel, AudioChannel::UI);
    }
  }
}

TEST_F(ButtonClickSoundTest, DisabledButtonIsSilentEvenWhenItsTriggerFires) {
  SoundEntity click = MakeSound(SoundType::UI, {MakeClip("click", 0.1)});
  FakeButton button(true, true);
  ButtonClickSound component(sounds, &button, &click);
  button.interactable = false;
  // The listeners are called directly because Press returns early for a disabled button. The
  // component must therefore ask IsInteractable when it plays, not when it is attached.
  for (auto& l : button.pointerClick) l();  // pointer triggers fire on disabled buttons too
  component.PlayClickSound();
  EXPECT_TRUE(silent->Records().empty());

  button.interactable = true;
  button.Press();
  EXPECT_EQ(silent->Records().size(), 1u);
}

TEST_F(ButtonClickSoundTest, OwnSourcePlaysAOneShotThere) {
  SoundEntity click = MakeSound(SoundType::UI, {MakeClip("click", 0.1)});
  // An SFX source with a UI sound tells the two apart: the record shows the source's channel, not
  // the one matching the sound's type.
  platform::AudioSource own(engine, AudioChannel::SFX);
  FakeButton button(true, false);
  ButtonClickSound component(sounds, &button, &click, &own);
  button.Press();
  ASSERT_EQ(silent->Records().size(), 1u);
  EXPECT_EQ(silent->Records()[0].channel, AudioChannel::SFX);
  EXPECT_TRUE(own.IsPlaying());
  EXPECT_FALSE(channels.uiSource.IsPlaying());
}

TEST_F(ButtonClickSoundTest, ListenerOutlivingItsComponentDoesNothing) {
  SoundEntity click = MakeSound(SoundType::UI, {MakeClip("click", 0.1)});
  FakeButton button(true, false);
  { ButtonClickSound component(sounds, &button, &click); }
  // The component is gone but its listener is still in the button's list and gets called here, so
  // it must notice that its owner no longer exists.
  button.Press();
  EXPECT_TRUE(silent->Records().empty());
}

}  // namespace
}  // namespace cryptmoor
