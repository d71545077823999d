#pragma once
// The framework's object files: one JSON object per file in the data folder, plain or (with the
// device settings' `encrypt`) encrypted and wrapped as one binary string record (Cryptography.h,
// StringRecord.h). The file of an object of class T opened with the name N is
// "(" + T's full class name + ")" + N + fileType, with the class name's namespaces joined by '.'
// ("(Vask.PlayerPrefs).vsk").
//
//   auto prefs = Vask::File::Open<Vask::PlayerPrefs>("");  // read, or made fresh and written
//   Vask::File::Save(*prefs);                               // replaces the file as one step
//
// Opening reads the file into a fresh object; a missing file is written with the defaults. A file
// that cannot be read or decoded is moved aside (to path + ".unreadable-N") with an error line, and
// a fresh object replaces it. Saving writes a temporary file, syncs it and renames it over the old
// one, so a crash at any moment leaves the old file or the new one. The first opening of a path
// subscribes a save of that object to the application's quit (and pause, with the OnPause flag).
// File work runs on a worker thread that the caller waits for: every call is synchronous.
#include "game/framework/Serializable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Vask {

class File {
 public:
  File() = delete;

  template <typename T>
  static std::shared_ptr<T> Open(std::string_view fileName) {
    std::shared_ptr<Serializable<>> object =
        OpenObject(ClassName(typeid(T)), fileName, [] { return std::make_shared<T>(); });
    return std::static_pointer_cast<T>(object);
  }
  // Writes the object to its path; false (with an error line) when it cannot.
  template <typename T>
  static bool Save(const T& file) {
    return SaveObject(file);
  }
  // Deletes the file; false when there was none or it cannot be removed.
  static bool Delete(const std::string& path);

  // T's full class name as file names use it ("Vask.Audio.Data").
  static std::string ClassName(const std::type_info& type);
  // The file contents of `object` in the plain or the encrypted form; false with the reason.
  static bool Encode(const Serializable<>& object, bool encrypt, std::string& bytes, std::string& error);
  // Reads file contents of either form into `object`; false with the reason.
  static bool Decode(std::string_view bytes, bool encrypt, Serializable<>& object, std::string& error);

 private:
  static std::shared_ptr<Serializable<>> OpenObject(const std::string& className, std::string_view fileName,
                                                    const std::function<std::shared_ptr<Serializable<>>()>& make);
  static bool SaveObject(const Serializable<>& object);
};

}  // namespace Vask

namespace Vask {

template <typename T>
T& Serializable<T>::instance() {
  if (!instance_) instance_ = File::Open<T>("");
  return *instance_;
}

template <typename T>
bool Serializable<T>::Save() {
  return File::Save<T>(instance());
}

}  // namespace Vask
