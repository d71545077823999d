#pragma once
// A component unique in the process that makes its own object on first access: a node named
// "----------" + class name + "----------" with a T on it, kept across scene changes.
//
//   class FileDelegate : public Vask::Scripton<FileDelegate> { ... };
//   FileDelegate::Init();              // creates it when missing, logs "<name> Initialized."
//   FileDelegate::instance().Save(...);
//
// A subclass that overrides OnDestroy calls the base.
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/TypeName.h"

namespace Vask {

template <typename T>
class Scripton : public engine::Component {
 public:
  static T& instance() {
    if (!instance_) {
      auto node = engine::Node::Create("----------" + detail::ShortTypeName(typeid(T)) + "----------");
      T* t = node->template AddComponent<T>();
      engine::SceneManager::Instance().Persistent().AddRoot(std::move(node));
      instance_ = t;
    }
    return *instance_;
  }
  static void Init() { engine::log::Info("{} Initialized.", instance().node().Name()); }
  // The instance when one exists, without making it.
  static T* Existing() { return instance_; }

 protected:
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace Vask
