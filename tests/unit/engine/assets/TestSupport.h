#pragma once
// Helpers of the asset tests: packs written in code, the local servers (nginx as an unprivileged
// foreground process, the fault-injecting server), and a log listener.
#include "engine/assets/CatalogIndex.h"
#include "engine/core/Log.h"

// Relative: the assets benchmark builds these helpers without the tests/ include root.
#include "support/ChildProcess.h"
#include "support/PythonServer.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace assets_test {

namespace fs = std::filesystem;

fs::path MakeTempDir(const std::string& tag);
std::string RandomBytes(size_t n, uint32_t seed);
std::string ReadAll(const fs::path& path);
void WriteAll(const fs::path& path, const std::string& bytes);

// A content pack made in code: files named by their digest under files/, catalog.json, catalog.hash.
struct TestPack {
  fs::path dir;
  engine::assets::CatalogIndex index;
  std::map<std::string, std::string> bytes;  // pack path -> content

  // Adds a file to a key (creating the entry); answers its catalog record.
  engine::assets::CatalogFile AddFile(const std::string& key, const std::string& content, const std::string& ext);
  void AddDependency(const std::string& key, const std::string& dependency);
  // A character key: a picture, an atlas naming it and a description naming the atlas, each by
  // its pack file name, as the packer writes them.
  void AddCharacter(const std::string& key);
  // Writes everything (catalog.json last but one, catalog.hash last).
  void Write(int64_t version);
};

// nginx serving a folder on 127.0.0.1; `slow/` is the same folder at a limited rate.
class Nginx {
 public:
  ~Nginx() { Stop(); }
  // False with the reason when nginx cannot run here.
  bool Start(const fs::path& docroot, const std::string& slowRate, std::string& why);
  void Stop();
  int Port() const { return port_; }
  std::string Url(const std::string& path = "") const;
  // The access log: one "path status range" line per request.
  std::string AccessLog() const;

 private:
  testsupport::ChildProcess child_;
  fs::path prefix_;
  int port_ = 0;
};

// fault_server.py serving a folder (see that file); its first port is the server's.
class FaultServer : public testsupport::PythonServer {
 public:
  // False with the reason in Error() (PythonMissing() when python3 is not installed).
  bool Start(const fs::path& docroot);
  // Arms a fault for the next `count` requests under `prefix` (-1: until Clear).
  void Fault(const std::string& mode, int count, const std::string& prefix = "/files/");
  void Clear();
  // Requests since the last Clear: "path|range|mode;...".
  std::string Log();
};

// Collects log lines while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  bool Has(engine::log::Level level, const std::string& part) const;
  int Count(engine::log::Level level) const;
  std::string All() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<engine::log::Level, std::string>> lines_;
};

int FreePort();

}  // namespace assets_test
