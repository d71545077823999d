#include "game/framework/File.h"

#include "engine/core/Paths.h"
#include "engine/core/Threads.h"
#include "game/framework/Cryptography.h"
#include "game/framework/Device.h"
#include "game/framework/FileDelegate.h"
#include "game/framework/StringRecord.h"
#include "game/framework/TypeName.h"

#include <exception>
#include <filesystem>
#include <thread>

namespace Vask {
namespace {

namespace fs = std::filesystem;

// File work runs on its own thread, and the caller waits for it. Not in the page: its file system
// lives on the page's thread, which runs a worker's file calls for it, so a worker would only make
// the page's thread wait for work it does itself.
void OnWorker(const std::function<void()>& work) {
  if constexpr (!engine::kThreads || engine::kPage) return work();
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) { failure = std::current_exception(); }
  });
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

// Moves an unreadable file out of the way: path + ".unreadable-N" with the first free N.
bool MoveAside(const std::string& path, std::string& movedTo) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = path + ".unreadable-" + std::to_string(n);
    if (fs::exists(candidate, ec)) continue;
    fs::rename(path, candidate, ec);
    if (ec) return false;
    movedTo = candidate;
    return true;
  }
  return false;
}

bool WriteObject(const Serializable<>& object, bool encrypt) {
  if (object.path.empty()) return false;
  std::string bytes, error;
  if (!File::Encode(object, encrypt, bytes, error)) {
    Device::LogError("File cannot be encoded: " + object.path + "\n" + error);
    return false;
  }
  if (!engine::paths::WriteFileAtomic(object.path, bytes)) {
    Device::LogError("File cannot be written: " + object.path);
    return false;
  }
  return true;
}

}  // namespace

std::string File::ClassName(const std::type_info& type) {
  std::string name = detail::FullTypeName(type);
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
  return name;
}

bool File::Encode(const Serializable<>& object, bool encrypt, std::string& bytes, std::string& error) {
  std::string json = object.ToJson();
  if (!encrypt) {
    bytes = std::move(json);
    return true;
  }
  std::string base64;
  const Device& d = Device::instance();
  if (!Cryptography::Encrypt(json, d.passwordHash, d.saltKey, d.viKey, base64, error)) return false;
  bytes = StringRecord::Write(base64);
  return true;
}

bool File::Decode(std::string_view bytes, bool encrypt, Serializable<>& object, std::string& error) {
  if (!encrypt) return object.FromJson(bytes, error);
  std::string base64, json;
  if (!StringRecord::Read(bytes, base64, error)) return false;
  if (!Cryptography::Decrypt(base64, json, error)) return false;
  return object.FromJson(json, error);
}

bool File::Delete(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

std::shared_ptr<Serializable<>> File::OpenObject(const std::string& className, std::string_view fileName,
                                                 const std::function<std::shared_ptr<Serializable<>>()>& make) {
  const Device& device = Device::instance();
  const std::string path = Device::filePath("(" + className + ")" + std::string(fileName) + device.fileType);
  std::shared_ptr<Serializable<>> object = make();
  object->path = path;
  if (path.empty()) {
    // Runs without a data folder (a scene run inside a test) keep their objects in memory.
    Device::LogInfo("File storage has no data folder: " + className + " is kept in memory only");
    return object;
  }
  FileDelegate& delegate = FileDelegate::instance();
  const bool encrypt = device.encrypt;

  OnWorker([&] {
    // At most two rounds: an unreadable file is moved aside and the second round writes a fresh one.
    for (int round = 0; round < 2; ++round) {
      std::error_code ec;
      if (!fs::exists(path, ec)) {
        WriteObject(*object, encrypt);
        return;
      }
      std::string bytes, error;
      std::shared_ptr<Serializable<>> read = make();
      if (!engine::paths::ReadFile(path, bytes)) error = "the file cannot be read";
      else if (File::Decode(bytes, encrypt, *read, error)) {
        object = std::move(read);
        object->path = path;
        return;
      }
      Device::LogError("Can't deserialize, file format not found.\nAttemping create another file. \n" + error);
      std::string movedTo;
      if (!MoveAside(path, movedTo)) {
        Device::LogError("File cannot be moved aside, a fresh object is kept in memory: " + path);
        return;
      }
      Device::LogError("File moved aside to " + movedTo);
    }
  });

  if (delegate.IsOpened(path)) return object;
  delegate.openedFiles.push_back({path, object->ToJson()});
  delegate.onQuit.push_back([object] {
    Device::LogInfo("File saved, event OnApplicationQuit\n" + object->path);
    OnWorker([&] { SaveObject(*object); });
  });
  if (device.saveEvent & OnPause) {
    delegate.onPause.push_back([object](bool status) {
      if (!status) return;
      Device::LogInfo("File saved, event OnApplicationPause(bool status)\n" + object->path);
      OnWorker([&] { SaveObject(*object); });
    });
  }
  Device::LogInfo("File Openned.\n" + path);
  return object;
}

bool File::SaveObject(const Serializable<>& object) {
  bool ok = false;
  const bool encrypt = Device::instance().encrypt;
  OnWorker([&] { ok = WriteObject(object, encrypt); });
  return ok;
}

}  // namespace Vask
