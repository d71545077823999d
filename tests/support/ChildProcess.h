#pragma once
// A helper process of a test (a local server) with its stdin and stdout as pipes. Spawn starts it,
// ReadLine/Ask talk to it line by line, Stop (or the destructor) closes its stdin, sends SIGTERM
// and reaps it, so no test leaves a server running behind it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (looked up on PATH); false with the reason in `why`.
  bool Spawn(const std::vector<std::string>& argv, std::string& why) {
    Stop();
    notFound_ = false;
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
      why = std::string("pipe failed: ") + std::strerror(errno);
      return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
      why = std::string("pipe failed: ") + std::strerror(errno);
      ::close(in[0]);
      ::close(in[1]);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // glibc reports a program that cannot be executed here, not as an exit status of the child.
    const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    if (rc != 0) {
      notFound_ = rc == ENOENT;
      why = "cannot start " + argv[0] + ": " + std::strerror(rc);
      pid_ = -1;
      Stop();
      return false;
    }
    return true;
  }

  // The last Spawn failed because its program is not installed.
  bool NotFound() const { return notFound_; }

  // The next line of its stdout without the newline; empty after `timeoutMs` or when it closes stdout.
  std::string ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const size_t nl = buffered_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffered_.substr(0, nl);
        buffered_.erase(0, nl + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (out_ < 0 || left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) return {};
      char buf[4096];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return {};
      buffered_.append(buf, static_cast<size_t>(n));
    }
  }

  // Writes one line to its stdin and reads one line back (empty after `timeoutMs`).
  std::string Ask(const std::string& line, int timeoutMs = 10000) {
    const std::string text = line + "\n";
    if (in_ < 0 || ::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return {};
    return ReadLine(timeoutMs);
  }

  // Still alive (reaps it when it has ended).
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    return true;
  }

  // Closes its stdin, sends SIGTERM and reaps it; answers its waitpid status (-1 if none ran).
  int Stop() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    int status = -1;
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    buffered_.clear();
    return status;
  }

  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool notFound_ = false;
  std::string buffered_;
};

}  // namespace testsupport
