#include "engine/loop/ScriptProbes.h"

#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <fmt/core.h>

#include <climits>
#include <cmath>

namespace engine::loop {

platform::ScriptProbes MakeScriptProbes(std::function<bool(const std::string& file)> screenshot) {
  platform::ScriptProbes p;
  p.tapPoint = [](Node* n) -> std::optional<Vec2> {
    auto* rt = n->GetComponent<ui::RectTransform>();
    if (!rt) return std::nullopt;
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<ui::PointerHandler*>(c.get()); h && h->AcceptsInput() && c->IsActiveAndEnabled())
        return rt->CanvasCenter();
    return std::nullopt;
  };
  p.scrollIntoView = [](Node* n) { return ui::ScrollIntoView(*n); };
  p.text = [](Node* n) -> std::optional<std::string> {
    if (auto* t = n->GetComponent<ui::Text>()) return t->text;
    return std::nullopt;
  };
  // Where the source was heard at the runtime's frame moment (what a script stamps against); on the
  // virtual device that is its position. Only while it plays: a source set to a position it has not
  // started from (a battle's track during the countdown) has not reached it.
  p.audioPosition = [](Node* n) -> std::optional<double> {
    if (auto* a = n->GetComponent<sound::AudioSource>(); a && a->IsPlaying())
      return a->HeardTimeAt(platform::Runtime::Instance().Time().realTime);
    return std::nullopt;
  };
  p.muted = [](Node* n) -> std::optional<bool> {
    if (auto* a = n->GetComponent<sound::AudioSource>()) return a->Mute();
    return std::nullopt;
  };
  p.pref = [](const std::string& key) -> std::optional<std::string> {
    auto& s = store::Prefs();
    if (!s.HasKey(key)) return std::nullopt;
    if (int i = s.GetInt(key, INT_MIN); i != INT_MIN || s.GetInt(key, INT_MAX) == INT_MIN) return std::to_string(i);
    float f = s.GetFloat(key, NAN);
    if (!std::isnan(f)) return fmt::format("{}", f);
    return s.GetString(key);
  };
  p.screenshot = std::move(screenshot);
  return p;
}

}  // namespace engine::loop
