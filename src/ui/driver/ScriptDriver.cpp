/*
 * Plays a JSON list of steps against the running interface by injecting input events and ticking
 * the host. Loading checks that each step has a known verb; arguments are checked only when their
 * step runs. A step resolves its target to a point in window pixels, waiting a while for it to
 * appear, then sends pointer events there with ticks between them so the interface can react. The
 * first failure is recorded with the step's index and ends the run.
 */
#include "ui/driver/ScriptDriver.h"

#include "core/EnumNames.h"
#include "input/KeyNames.h"
#include "platform/GameClock.h"
#include "platform/Localization.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/driver/StateDump.h"
#include "ui/screens/GameInterface.h"

#include <fstream>
#include <sstream>

namespace cryptmoor {

using nlohmann::json;
using namespace platform;

namespace {
const char* const VERBS[] = {"click", "doubleClick", "drag",   "wheel",      "hover", "key",     "text",
                             "wait",  "waitFor",     "resize", "screenshot", "dump",  "realTime"};

// Gives the first verb in the order of VERBS that the step contains, whatever the order of keys in
// the script; other keys, such as a waitFor's "timeout", are ignored. Empty means the step is no
// object or has no known verb.
std::string VerbOf(const json& step) {
  if (!step.is_object()) return {};
  for (const char* verb : VERBS)
    if (step.contains(verb)) return verb;
  return {};
}

// A widget at 5% alpha or less counts as hidden, so one that has barely begun to fade in is not
// yet a target.
bool Visible(const Widget& w) {
  return w.ActiveInHierarchy() && w.EffectiveAlpha() > 0.05f;
}

// The control a widget belongs to: itself, or the nearest button, toggle or field above it.
Widget* ControlOf(Widget* w) {
  for (Widget* at = w; at; at = at->Parent())
    if (dynamic_cast<SelectableWidget*>(at)) return at;
  return w;
}

int TicksFor(double seconds) {
  return static_cast<int>(GameClock::TicksFor(seconds));
}
}  // namespace

// The script's folder becomes the base for the files its screenshot and dump steps write. A script
// built by FromJson alone keeps an empty base, so its file names stay relative to the working
// directory.
std::optional<ScriptDriver> ScriptDriver::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a parse error comes back as a discarded value, tested below.
  const json steps = json::parse(text.str(), nullptr, false);
  if (steps.is_discarded()) {
    error = file.string() + ": not JSON";
    return std::nullopt;
  }
  auto driver = FromJson(steps, error);
  if (driver) driver->base = file.parent_path();
  if (!driver) error = file.string() + ": " + error;
  return driver;
}

// Step relies on this check: it looks up the step's verb without testing again that there is one.
std::optional<ScriptDriver> ScriptDriver::FromJson(const json& steps, std::string& error) {
  if (!steps.is_array()) {
    error = "a script is a list of steps";
    return std::nullopt;
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    if (VerbOf(steps[i]).empty()) {
      error = "step " + std::to_string(i) + " has no known verb: " + steps[i].dump();
      return std::nullopt;
    }
  }
  return ScriptDriver(steps);
}

// Keeps the first reason and ignores later ones. It reads steps[current], so it may be called only
// while a step is being played.
void ScriptDriver::Fail(const std::string& why) {
  if (failed) return;
  failed = true;
  failure = "script step " + std::to_string(current) + " (" + VerbOf(steps[current]) + "): " + why;
}

void ScriptDriver::Ticks(int count) {
  for (int i = 0; i < count; ++i) host->Tick();
}

void ScriptDriver::Pointer(InputEvent::Type type, Vec2 at, int button) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.button = button;
  host->Inject(e);
}

// Looks for a widget by term, or by name when no term is given, and returns the control it belongs
// to, so a label inside a button yields the button. Returns null when nothing matches. With
// needInteractable the control must also accept input and be the one a click at its centre would
// reach.
Widget* ScriptDriver::FindWidget(const json& target, bool needInteractable) {
  Canvas& canvas = ui->GetCanvas();
  const std::string term =
      target.contains("term") && target["term"].is_string() ? target["term"].get<std::string>() : "";
  const std::string name =
      target.contains("name") && target["name"].is_string() ? target["name"].get<std::string>() : "";
  // A text also matches by what it displays, so a label filled in without its key is still found
  // in the current language.
  const std::string translated = term.empty() ? std::string() : GlobalLocalization().Format(term);
  Widget* found = nullptr;
  for (Widget* w : canvas.DrawOrder()) {
    if (!Visible(*w)) continue;
    bool matches = false;
    if (!term.empty()) {
      const auto* text = dynamic_cast<const Text*>(w);
      matches = w->textKey == term || w->tooltipKey == term ||
                (text && !translated.empty() && text->GetText() == translated);
    } else if (!name.empty()) {
      matches = w->name == name;
    }
    if (!matches) continue;
    Widget* control = ControlOf(w);
    if (needInteractable) {
      auto* selectable = dynamic_cast<SelectableWidget*>(control);
      if (!selectable || !selectable->IsInteractable() || !control->GroupsBlockRaycasts()) continue;
      // Something on top (a dialog's backdrop) would take the click.
      const Rect r = control->WorldRect();
      const float scale = canvas.Scale();
      // Canvas units with y upward become window pixels with y downward. At scale 2 in a window
      // 1080 high, a rectangle with y 100 and height 50 has its centre at 125, which gives 1080 -
      // 250 = 830.
      const Vec2 centre{(r.x + r.w / 2) * scale, canvas.ScreenSize().y - (r.y + r.h / 2) * scale};
      Widget* hit = canvas.Raycast(centre);
      // The ray may hit a child such as the caption, so the controls are compared and not the
      // widgets.
      if (!hit || ControlOf(hit) != control) continue;
    }
    found = control;  // draw order: the last match is the one on top
  }
  return found;
}

// Turns a target into window pixels; an empty error means success. When several keys are present,
// "at" wins over "cell", and "cell" over "term" and "name". An "at" point is taken as given,
// without a check against the window's bounds.
ScriptDriver::Target ScriptDriver::Resolve(const json& target) {
  if (!target.is_object()) return {{}, "a target is an object"};
  if (target.contains("at")) {
    const auto& at = target["at"];
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
      return {{}, "\"at\" takes [x, y]"};
    return {{at[0].get<float>(), at[1].get<float>()}, {}};
  }
  if (target.contains("cell")) {
    const auto& cell = target["cell"];
    if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer())
      return {{}, "\"cell\" takes [x, y]"};
    const Cell at{cell[0].get<int32_t>(), cell[1].get<int32_t>()};
    Vec2 p = ui->CellToScreen(at);
    // {"cell": [x, y], "item": TEMPLATE}: that item of the room, where it is drawn.
    if (target.contains("item")) {
      if (!target["item"].is_string()) return {{}, "\"item\" takes a template name"};
      const std::optional<Vec2> item = ui->ItemToScreen(at, target["item"].get<std::string>());
      if (!item) return {{}, "no item " + target["item"].dump() + " in cell " + cell.dump()};
      p = *item;
    }
    const Vec2 size = ui->ScreenSize();
    // The far edges are exclusive: in a window 1920 wide, x 1919 passes and 1920 does not.
    if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return {p, "cell " + cell.dump() + " is off screen"};
    return {p, {}};
  }
  if (!target.contains("term") && !target.contains("name")) return {{}, "unknown target " + target.dump()};
  // Both the search and the click point read world rectangles, so the layout is brought up to date
  // first.
  ui->GetCanvas().Layout();
  Widget* w = FindWidget(target, true);
  if (!w) return {{}, "no visible, interactable widget for " + target.dump()};
  const Rect r = w->WorldRect();
  const float scale = ui->GetCanvas().Scale();
  return {{(r.x + r.w / 2) * scale, ui->ScreenSize().y - (r.y + r.h / 2) * scale}, {}};
}

// Tries at once, then again after each tick until the grace time is used up. The point comes from
// the last try, so it fits where the target is now and not where it was when the wait began.
ScriptDriver::Target ScriptDriver::WaitForTarget(const json& target) {
  Target t = Resolve(target);
  for (int waited = 0; !t.error.empty() && waited < TicksFor(TARGET_GRACE_SECONDS); ++waited) {
    host->Tick();
    t = Resolve(target);
  }
  return t;
}

// The first known key decides, in the order any, screen, dialog, then term or name; the others are
// not combined with it. An unknown condition is false, so a waitFor on it runs into its timeout.
bool ScriptDriver::Holds(const json& condition) {
  if (!condition.is_object()) return false;
  // Whichever comes first, for a loop that ends when the fight does.
  if (condition.contains("any") && condition["any"].is_array()) {
    for (const json& one : condition["any"])
      if (Holds(one)) return true;
    return false;
  }
  if (condition.contains("screen"))
    return std::string(EnumName(ui->GetGame().ui.CurrentScreen())) == condition["screen"];
  if (condition.contains("dialog")) {
    const bool open = ui->GetGame().ui.TopDialog() != nullptr && ui->GetGame().ui.TopDialog()->IsActive();
    return open == condition["dialog"].get<bool>();
  }
  if (condition.contains("term") || condition.contains("name")) {
    ui->GetCanvas().Layout();
    const bool interactable = condition.contains("interactable") && condition["interactable"].is_boolean() &&
                              condition["interactable"].get<bool>();
    return FindWidget(condition, interactable) != nullptr;
  }
  return false;
}

void ScriptDriver::Step(const json& step) {
  const std::string verb = VerbOf(step);
  // Indexing a const json requires the key to exist, which the check at loading ensures.
  const json& arg = step[verb];
  if (verb == "click" || verb == "doubleClick") {
    const Target t = WaitForTarget(arg);
    if (!t.error.empty()) return Fail(t.error);
    // The pointer arrives a tick before the press, so the interface sees it over the target first.
    Pointer(InputEvent::Type::PointerMove, t.point);
    Ticks(1);
    for (int i = 0; i < (verb == "click" ? 1 : 2); ++i) {
      Pointer(InputEvent::Type::PointerDown, t.point);
      Ticks(1);
      Pointer(InputEvent::Type::PointerUp, t.point);
      // A double click leaves six ticks between the first release and the second press, and one
      // after the second release. With the ticks around the loop, a click takes 6 ticks and a
      // double click 13.
      Ticks(i == 0 && verb == "doubleClick" ? 6 : 1);
    }
    Ticks(3);
  } else if (verb == "drag") {
    if (!arg.is_object() || !arg.contains("from") || !arg.contains("to")) return Fail("drag takes from and to");
    const Target from = WaitForTarget(arg["from"]);
    if (!from.error.empty()) return Fail(from.error);
    // The end is resolved once, without a wait, and before the button goes down, so a bad end
    // never leaves a drag half done.
    const Target to = Resolve(arg["to"]);
    if (!to.error.empty()) return Fail(to.error);
    Pointer(InputEvent::Type::PointerMove, from.point);
    Ticks(1);
    Pointer(InputEvent::Type::PointerDown, from.point);
    Ticks(1);
    constexpr int STEPS = 12;
    // The way is cut into twelve moves of a tick each, so the drag is seen as motion and not as
    // one jump. From x 100 to x 220 the pointer moves 10 pixels a tick, and the last move lands on
    // the end before the release.
    for (int i = 1; i <= STEPS; ++i) {
      const float k = static_cast<float>(i) / STEPS;
      Pointer(InputEvent::Type::PointerMove, from.point + (to.point - from.point) * k);
      Ticks(1);
    }
    Pointer(InputEvent::Type::PointerUp, to.point);
    Ticks(3);
  } else if (verb == "hover") {
    // The pointer comes to rest there: a tooltip follows after its delay (wait for it), and one showing
    // elsewhere goes.
    const Target t = WaitForTarget(arg);
    if (!t.error.empty()) return Fail(t.error);
    Pointer(InputEvent::Type::PointerMove, t.point);
    Ticks(1);
  } else if (verb == "wheel") {
    if (!arg.is_object() || !arg.contains("at") || !arg.contains("delta") || !arg["delta"].is_number())
      return Fail("wheel takes at and delta");
    const Target t = WaitForTarget(arg["at"]);
    if (!t.error.empty()) return Fail(t.error);
    Pointer(InputEvent::Type::PointerMove, t.point);
    Ticks(1);
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.position = t.point;
    e.delta = arg["delta"].get<float>();
    host->Inject(e);
    Ticks(3);
  } else if (verb == "key") {
    const auto code = arg.is_string() ? KeyCodeFromName(arg.get<std::string>()) : std::nullopt;
    if (!code) return Fail("unknown key " + arg.dump());
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = *code;
    host->Inject(e);
    Ticks(1);
    // The same event is sent again with only its type changed, so the release carries the key that
    // was pressed.
    e.type = InputEvent::Type::KeyUp;
    host->Inject(e);
    Ticks(3);
  } else if (verb == "text") {
    if (!arg.is_string()) return Fail("text takes a string");
    const std::string text = arg.get<std::string>();
    for (size_t i = 0; i < text.size();) {
      // UTF-8 to code points.
      const auto c = static_cast<unsigned char>(text[i]);
      const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      // The lead byte keeps only its payload bits, and each following byte adds six. For the bytes
      // C3 A9 the length is 2, the mask is 1F, and 3 shifted by six plus 29 hex gives E9, the
      // letter é.
      char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
      for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
      i += length;
      InputEvent e;
      e.type = InputEvent::Type::Text;
      e.text = cp;
      host->Inject(e);
    }
    Ticks(2);
  } else if (verb == "wait") {
    if (!arg.is_number() || arg.get<double>() < 0) return Fail("wait takes seconds");
    // At least one tick passes, even for a wait of 0.
    Ticks(std::max(1, TicksFor(arg.get<double>())));
  } else if (verb == "waitFor") {
    const double timeout =
        step.contains("timeout") && step["timeout"].is_number() ? step["timeout"].get<double>() : 10.0;
    const int limit = TicksFor(timeout);
    // The condition is tested before each tick, so one that already holds costs no time, and a
    // timeout of 0 still gets one test.
    for (int i = 0; !Holds(arg); ++i) {
      if (i >= limit) return Fail("timed out after " + std::to_string(timeout) + " s waiting for " + arg.dump());
      host->Tick();
    }
  } else if (verb == "resize") {
    if (!arg.is_array() || arg.size() != 2 || !arg[0].is_number_integer() || !arg[1].is_number_integer() ||
        arg[0].get<int>() < 1 || arg[1].get<int>() < 1)
      return Fail("resize takes [width, height]");
    if (!host->Resize(arg[0].get<int>(), arg[1].get<int>())) return Fail("the window could not be resized");
    Ticks(3);
  } else if (verb == "screenshot") {
    if (!arg.is_string()) return Fail("screenshot takes a file name");
    if (!host->Screenshot(base / arg.get<std::string>())) return Fail("cannot write " + arg.get<std::string>());
  } else if (verb == "realTime") {
    if (!arg.is_number() || arg.get<double>() < 0) return Fail("realTime takes seconds");
    host->RunRealTime(arg.get<double>());
  } else if (verb == "dump") {
    if (!arg.is_string()) return Fail("dump takes a file name");
    std::ofstream out(base / arg.get<std::string>(), std::ios::binary);
    nlohmann::json state = DumpState(*ui);
    host->DescribeWindow(state);
    out << state.dump(2) << "\n";
    // A failed open leaves the stream in a failed state too, so this one test covers both opening
    // and writing.
    if (!out) return Fail("cannot write " + arg.get<std::string>());
  }
}

// The host and interface are only borrowed and must outlive the call. The loop advances the index
// even after a failed step, which is why Fail builds its message while the index still names that
// step.
int ScriptDriver::Run(ScriptHost& hostIn, GameInterface& interface) {
  host = &hostIn;
  ui = &interface;
  failed = false;
  for (current = 0; current < steps.size() && !failed; ++current) Step(steps[current]);
  if (failed) return FAILED;
  return 0;
}

}  // namespace cryptmoor
