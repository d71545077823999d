#pragma once
// A settings object unique in the process (not a screen object): made on first access from the
// settings file named after its class (Settings.h: <folder>/<ClassName>.json), kept until the end.
//
//   class Audio : public Vask::ScriptableSingleton<Audio> { void Apply(const Settings& s) override; };
//   Audio::Init();                  // once, at start-up: runs Initialize()
//   Audio::instance().musicOn ...   // from anywhere
//
// The default Initialize logs the nickname "----------" + class name + "----------" followed by
// " Initialized".
#include "engine/core/Log.h"
#include "game/framework/Settings.h"
#include "game/framework/TypeName.h"

#include <memory>
#include <string>

namespace Vask {

template <typename T>
class ScriptableSingleton {
 public:
  static inline bool IsInitialized = false;

  virtual ~ScriptableSingleton() = default;

  static T& instance() {
    static std::unique_ptr<T> object = [] {
      auto t = std::make_unique<T>();
      static_cast<ScriptableSingleton&>(*t).Apply(Settings::Read(AssetName()));
      return t;
    }();
    return *object;
  }
  // Runs the asset's initialisation once per process.
  static void Init() {
    if (IsInitialized) return;
    IsInitialized = true;
    static_cast<ScriptableSingleton&>(instance()).Initialize();
  }
  static std::string AssetName() { return detail::ShortTypeName(typeid(T)); }
  static std::string Nickname() { return "----------" + AssetName() + "----------"; }

 protected:
  // Takes the asset's values from its settings file (empty settings when there is none).
  virtual void Apply(const Settings&) {}
  virtual void Initialize() { engine::log::Info("{} Initialized", Nickname()); }
};

}  // namespace Vask
