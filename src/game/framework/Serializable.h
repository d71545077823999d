#pragma once
// Objects kept in the framework's object files (File.h). A class derives from Serializable<T>,
// says how its fields read and write as JSON, and gets one process-wide object, opened from its
// file on first use and saved on quit (and on pause when the device settings ask for it):
//
//   struct Data : Vask::Serializable<Data> {
//     bool enableMusic = true;
//     std::string ToJson() const override;
//     bool FromJson(std::string_view json, std::string& error) override;
//   };
//   Data::instance().enableMusic = false;
//   Data::Save();
//
// Serializable<> is the common base: the object's file path and its JSON form.
#include <memory>
#include <string>
#include <string_view>

namespace Vask {

template <typename T = void>
class Serializable;

template <>
class Serializable<void> {
 public:
  virtual ~Serializable() = default;
  // The full path of the object's file, set when the object is opened.
  std::string path;
  // The JSON text of the object's fields.
  virtual std::string ToJson() const = 0;
  // Reads the fields present in `json` (the others keep their values); false with the reason when
  // the text is not a JSON object of this kind. The object may be half read then: drop it.
  virtual bool FromJson(std::string_view json, std::string& error) = 0;
};

class File;

template <typename T>
class Serializable : public Serializable<void> {
 public:
  // The process-wide object: opened from its file on first access (File::Open<T>("")).
  static T& instance();
  // Writes the process-wide object to its file now; false when it cannot be written.
  static bool Save();
  // Forgets the process-wide object, so that the next access opens its file again (a test's second
  // run). The forgotten object stays subscribed to the quit and pause saves.
  static void Reload() { instance_.reset(); }

 private:
  static inline std::shared_ptr<T> instance_;
};

}  // namespace Vask

// The definitions of instance() and Save() follow File in File.h.
#include "game/framework/File.h"
