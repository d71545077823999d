/*
 * Sets up what the asset tests run against: temporary folders, content packs, local servers and a
 * record of the log. TestPack gathers content in memory under digest names and touches the disk
 * only in Write. Nginx writes its configuration into a folder of its own, starts the process and
 * polls the port until it accepts; Stop ends the process and removes that folder. FaultServer
 * passes text commands to a Python process, and LogCapture makes itself the log listener for as
 * long as it lives.
 */
#include "TestSupport.h"
#include "support/AtlasXml.h"

#include "engine/assets/Sha256.h"
#include "engine/render/Bitmap.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace assets_test {

using engine::assets::CatalogFile;
using engine::assets::Sha256;

fs::path MakeTempDir(const std::string& tag) {
  // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that ends
  // in them.
  std::string pattern = (fs::temp_directory_path() / ("beatbout-" + tag + "-XXXXXX")).string();
  // An empty path tells the caller that no folder was made. Otherwise the folder belongs to the
  // caller, who has to remove it.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

std::string RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  // Keeps the low 8 bits of each 32-bit draw. The standard fixes the output of mt19937, so a seed
  // gives the same bytes on every platform.
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// A file that cannot be opened reads as an empty string, so a missing log and an empty one look
// the same.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  // Replaces an existing file. The temporary stream closes at the end of the statement, so the
  // bytes can be read back as soon as this returns.
  std::ofstream(p, std::ios::binary) << bytes;
}

CatalogFile TestPack::AddFile(const std::string& key, const std::string& content, const std::string& ext) {
  CatalogFile f;
  f.sha256 = Sha256::Hex(content);
  f.path = "files/" + f.sha256 + ext;
  f.size = content.size();
  // The same content with the same extension under two keys is stored once, while each key still
  // gets its own record.
  bytes[f.path] = content;
  index.entries[key].files.push_back(f);
  return f;
}

void TestPack::AddDependency(const std::string& key, const std::string& dependency) {
  // Creates the entry if the key is new, and does not check that the dependency exists.
  index.entries[key].dependencies.push_back(dependency);
}

void TestPack::AddCharacter(const std::string& key) {
  engine::render::Bitmap picture(32, 16, {200, 40, 40, 255});
  // Built from the inside out, because each name is a digest: the atlas text contains the
  // picture's name and the description contains the atlas's. Changing a pixel therefore renames
  // all three files.
  const std::string png = picture.EncodePng();
  const std::string pngName = Sha256::Hex(png) + ".png";
  // "idle" finds two frames, the left and right halves of the picture; "left" finds one, which
  // shares the left half with idle0000.
  const std::string xml = testsupport::AtlasXml(
      pngName, {{"idle0000", 0, 0, 16, 16}, {"idle0001", 16, 0, 16, 16}, {"left0000", 0, 0, 16, 16}});
  const std::string xmlName = Sha256::Hex(xml) + ".xml";
  const std::string description =
      "{\"atlas\": \"" + xmlName + "\", \"image\": \"" + pngName +
      "\", \"scale\": 1.0, \"flipX\": false, \"states\": ["
      "{\"name\": \"idle\", \"prefix\": \"idle\", \"fps\": 24, \"loop\": true, \"offset\": [0, 0]},"
      "{\"name\": \"0\", \"prefix\": \"left\", \"fps\": 24, \"loop\": false, \"offset\": [-5, 0]}]}";
  // AddFile hashes the same strings again and so arrives at the names used above. The description
  // goes first, which makes it the first of the files added here.
  AddFile(key, description, ".char.json");
  AddFile(key, xml, ".xml");
  AddFile(key, png, ".png");
}

void TestPack::Write(int64_t version) {
  index.version = version;
  for (const auto& [path, content] : bytes) WriteAll(dir / path, content);
  // The digest must be taken from the very string written to catalog.json; the hash file holds it
  // followed by a newline.
  const std::string json = index.ToJson();
  WriteAll(dir / "catalog.json", json);
  WriteAll(dir / "catalog.hash", Sha256::Hex(json) + "\n");
}

// --- processes -----------------------------------------------------------------------------------

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel for an unused port, which getsockname then reads back; 0 is still the
  // answer if bind fails.
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ::close(s);
  // The socket is closed by now, so another process can take the port before the caller uses it.
  // Nginx::Start retries for that reason.
  return port;
}

namespace {
bool Accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(s);
  return ok;
}
}  // namespace

bool Nginx::Start(const fs::path& docroot, const std::string& slowRate, std::string& why) {
  const char* binary = "/usr/sbin/nginx";
  if (::access(binary, X_OK) != 0) {
    why = "nginx is not installed at /usr/sbin/nginx (package nginx-light)";
    return false;
  }
  prefix_ = MakeTempDir("nginx");
  fs::create_directories(prefix_ / "tmp");
  // Each attempt takes a new port and rewrites the configuration with it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    port_ = FreePort();
    const std::string p = prefix_.string();
    // With daemon and master process off, nginx stays a single child that child_ can watch and
    // stop. The pid, lock, log and temp paths point into the prefix folder, so no system folder
    // has to be writable.
    const std::string conf = "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + p +
                             "/nginx.pid;\nlock_file " + p + "/nginx.lock;\nerror_log " + p +
                             "/error.log warn;\nevents { worker_connections 64; }\nhttp {\n"
                             "  log_format t '$uri $status \"$http_range\"';\n  access_log " +
                             p +
                             "/access.log t;\n"
                             "  client_body_temp_path " +
                             p + "/tmp/body;\n  proxy_temp_path " + p +
                             "/tmp/proxy;\n"
                             "  fastcgi_temp_path " +
                             p + "/tmp/fastcgi;\n  uwsgi_temp_path " + p +
                             "/tmp/uwsgi;\n"
                             "  scgi_temp_path " +
                             p +
                             "/tmp/scgi;\n  default_type application/octet-stream;\n  sendfile on;\n"
                             "  server {\n    listen 127.0.0.1:" +
                             std::to_string(port_) + ";\n    root " + docroot.string() +
                             ";\n"
                             "    location /slow/ { alias " +
                             docroot.string() + "/; sendfile off; limit_rate " + slowRate + "; }\n  }\n}\n";
    WriteAll(prefix_ / "nginx.conf", conf);
    // A failed spawn ends the attempts, since another port would not help.
    if (!child_.Spawn({binary, "-p", p, "-e", p + "/error.log", "-c", p + "/nginx.conf"}, why)) return false;
    // Waits up to 200 x 25 ms, about 5 s, and gives up early when the process exits, as it does
    // when its port is taken.
    for (int i = 0; i < 200 && child_.Running(); ++i) {
      if (Accepts(port_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    child_.Stop();
    why = "nginx did not start: " + ReadAll(prefix_ / "error.log");
  }
  return false;
}

void Nginx::Stop() {
  // The process goes first because it writes its logs into the folder removed next. AccessLog
  // therefore has to be read before Stop.
  child_.Stop();
  std::error_code ec;
  // The error_code form does not throw, which matters because the destructor calls Stop too.
  if (!prefix_.empty()) fs::remove_all(prefix_, ec);
  prefix_.clear();
}

std::string Nginx::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

std::string Nginx::AccessLog() const { return ReadAll(prefix_ / "access.log"); }

bool FaultServer::Start(const fs::path& docroot) {
  return PythonServer::Start(fs::path(BEATBOUT_SOURCE_DIR) / "tests/unit/engine/assets/fault_server.py",
                             {docroot.string()});
}

void FaultServer::Fault(const std::string& mode, int count, const std::string& prefix) {
  // The fields are separated by spaces, so the mode must not contain one.
  Ask("fault " + mode + " " + std::to_string(count) + " " + prefix);
}

void FaultServer::Clear() { Ask("clear"); }

std::string FaultServer::Log() { return Ask("log"); }

// --- log -------------------------------------------------------------------------------------------

LogCapture::LogCapture() {
  // The listener keeps `this`, so it has to be unset before the object dies. Lines may come from
  // other threads, hence the lock, and the text is copied because the view need not outlive the
  // call.
  engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, std::string(line));
  });
}

// Sets no listener instead of restoring an earlier one, so captures should follow one another, not
// nest.
LogCapture::~LogCapture() { engine::log::SetListener(nullptr); }

bool LogCapture::Has(engine::log::Level level, const std::string& part) const {
  std::lock_guard lock(mutex_);
  for (const auto& [l, line] : lines_) {
    // The level must match exactly: a warning is not found when asking for errors.
    if (l == level && line.find(part) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(engine::log::Level level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& [l, line] : lines_) n += l == level;
  return n;
}

std::string LogCapture::All() const {
  std::lock_guard lock(mutex_);
  std::string all;
  for (const auto& [l, line] : lines_) all += line + "\n";
  return all;
}

}  // namespace assets_test
