#pragma once
// A local test server written in Python: `python3 SCRIPT ARGS...` whose first line of output is
// the port (or ports, space-separated) it listens on once it is ready. Start waits for that line;
// the destructor (or Stop) ends the server. Suites start it in SetUpTestSuite or a test and, in
// SetUp or the test, write SKIP_OR_FAIL_UNLESS_STARTED(server): a machine without python3 skips
// the tests, a server that does not come up fails them.
#include "ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

class PythonServer {
 public:
  PythonServer() : PythonServer("python3") {}
  // `interpreter` is looked up on PATH.
  explicit PythonServer(std::string interpreter) : interpreter_(std::move(interpreter)) {}

  // How long a server may take to print its ports: a guard for loaded machines, not a timing check.
  static constexpr int kStartTimeoutMs = 20000;

  // Starts the script with its arguments and reads the `portCount` ports it prints; false with
  // the reason in Error().
  bool Start(const std::filesystem::path& script, const std::vector<std::string>& args = {}, size_t portCount = 1) {
    Stop();
    pythonMissing_ = false;
    error_.clear();
    std::vector<std::string> argv = {interpreter_, script.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string why;
    if (!child_.Spawn(argv, why)) {
      pythonMissing_ = child_.NotFound();
      error_ =
          pythonMissing_ ? interpreter_ + " is not installed here; " + script.filename().string() + " needs it" : why;
      return false;
    }
    const std::string line = child_.ReadLine(kStartTimeoutMs);
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      char* end = nullptr;
      const long port = std::strtol(word.c_str(), &end, 10);
      if (*end != '\0' || port <= 0 || port > 65535) {
        ports_.clear();  // a line that is not only ports is not the ready line
        break;
      }
      ports_.push_back(static_cast<int>(port));
    }
    if (ports_.size() != portCount) {
      error_ = script.filename().string() + (line.empty() ? " printed nothing" : " printed \"" + line + "\"") +
               " instead of " + std::to_string(portCount) + " port(s)";
      ports_.clear();
      const int status = child_.Stop();
      // A script that died on its own (a traceback on stderr) says so by its exit status.
      if (status >= 0 && WIFEXITED(status)) error_ += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
      return false;
    }
    return true;
  }

  // Ends the server (the destructor does too).
  void Stop() {
    child_.Stop();
    ports_.clear();
  }

  bool Started() const { return !ports_.empty(); }
  // The last Start failed only because python3 is not installed.
  bool PythonMissing() const { return pythonMissing_; }
  const std::string& Error() const { return error_; }

  // The `which`-th printed port (0 when not started).
  int Port(size_t which = 0) const { return which < ports_.size() ? ports_[which] : 0; }
  // "http://127.0.0.1:<port><path>".
  std::string Url(std::string_view path = "", size_t which = 0) const {
    return "http://127.0.0.1:" + std::to_string(Port(which)) + std::string(path);
  }

  // Writes one command line to the server's stdin and reads its one-line answer.
  std::string Ask(const std::string& line, int timeoutMs = 10000) { return child_.Ask(line, timeoutMs); }
  bool Running() { return child_.Running(); }
  pid_t Pid() const { return child_.Pid(); }

 private:
  std::string interpreter_;
  ChildProcess child_;
  std::vector<int> ports_;
  bool pythonMissing_ = false;
  std::string error_;
};

}  // namespace testsupport

// In a void test body or SetUp (needs gtest there): skips the test when python3 is not installed,
// fails it when the server did not start for another reason.
#define SKIP_OR_FAIL_UNLESS_STARTED(server)                                           \
  do {                                                                                \
    if (!(server).Started()) {                                                        \
      if ((server).PythonMissing()) GTEST_SKIP() << (server).Error();                 \
      FAIL() << ((server).Error().empty() ? "server not started" : (server).Error()); \
    }                                                                                 \
  } while (0)
