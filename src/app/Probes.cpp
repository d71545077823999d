/*
 * Builds the set of callbacks through which a headless script looks into the running game. The
 * node probes search the given node for the component that holds the answer and return nullopt
 * when it has none, so a script can tell "not there" from a real value. Nodes are used unchecked,
 * so the caller has to pass a live one.
 */
#include "Probes.h"

#include "Engine.h"

#include "engine/platform/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <climits>
#include <cmath>
#include <fmt/core.h>

namespace app {

engine::platform::ScriptProbes MakeScriptProbes() {
  engine::platform::ScriptProbes p;
  p.tapPoint = [](engine::Node* n) -> std::optional<engine::Vec2> {
    auto* rt = n->GetComponent<engine::ui::RectTransform>();
    if (!rt) return std::nullopt;
    // A node with a rect but no enabled, input-accepting handler gives no point, so a script
    // cannot tap a disabled button.
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<engine::ui::PointerHandler*>(c.get()); h && h->AcceptsInput() && c->IsActiveAndEnabled())
        return rt->CanvasCenter();
    return std::nullopt;
  };
  p.scrollIntoView = [](engine::Node* n) { return engine::ui::ScrollIntoView(*n); };
  p.text = [](engine::Node* n) -> std::optional<std::string> {
    if (auto* t = n->GetComponent<engine::ui::Text>()) return t->text;
    return std::nullopt;
  };
  // Where the source was heard at the runtime's frame moment (what a script stamps against); on the
  // virtual device that is its position.
  p.audioPosition = [](engine::Node* n) -> std::optional<double> {
    if (auto* a = n->GetComponent<engine::sound::AudioSource>())
      return a->HeardTimeAt(engine::platform::Runtime::Instance().Time().realTime);
    return std::nullopt;
  };
  p.muted = [](engine::Node* n) -> std::optional<bool> {
    if (auto* a = n->GetComponent<engine::sound::AudioSource>()) return a->Mute();
    return std::nullopt;
  };
  p.pref = [](const std::string& key) -> std::optional<std::string> {
    auto& s = engine::store::Prefs();
    if (!s.HasKey(key)) return std::nullopt;
    // INT_MIN as the fallback marks "not an integer". A stored INT_MIN would look the same, so a
    // second read with INT_MAX as the fallback settles it: only a really stored INT_MIN comes back
    // again.
    if (int i = s.GetInt(key, INT_MIN); i != INT_MIN || s.GetInt(key, INT_MAX) == INT_MIN) return std::to_string(i);
    float f = s.GetFloat(key, NAN);
    if (!std::isnan(f)) return fmt::format("{}", f);
    return s.GetString(key);
  };
  p.screenshot = [](const std::string& file) { return QueueScreenshot(file); };
  return p;
}

}  // namespace app
