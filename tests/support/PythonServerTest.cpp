// The launcher the server-backed suites share: the ports it reads, the channel to the server, the
// process it leaves behind (none), and failures that say why, with a missing interpreter kept
// apart from a broken script (the first skips a suite, the second must fail it).
#include "support/PythonServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace {

using testsupport::PythonServer;
using testsupport::TempDir;

// The unnamed stream is destroyed at the end of its own statement, so the body is flushed and
// closed before the path is returned and an interpreter can be started on it. An existing file of
// that name is overwritten.
std::filesystem::path Script(const TempDir& dir, const char* name, const std::string& body) {
  const auto path = dir.Path() / name;
  std::ofstream(path) << body;
  return path;
}

// A connection to a listening socket completes from the kernel's backlog, so this returns true
// even though the Python script never calls accept.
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

// Binding to port 0 lets the kernel pick free ports, so parallel runs do not collide. Both sockets
// listen before the ports are printed, which makes that line a true ready signal, and the flush is
// needed because Python buffers output that goes to a pipe. The loop over stdin keeps the process
// alive until its input is closed.
const char* kTwoListeners = R"(import socket, sys
a = socket.socket(); a.bind(("127.0.0.1", 0)); a.listen()
b = socket.socket(); b.bind(("127.0.0.1", 0)); b.listen()
print(a.getsockname()[1], b.getsockname()[1], flush=True)
for line in sys.stdin:
    print("echo", line.strip(), sys.argv[1], flush=True)
)";

TEST(PythonServer, ReadsThePortsTalksOverStdinAndLeavesNoProcess) {
  TempDir dir("pyserver");
  const auto script = Script(dir, "two.py", kTwoListeners);
  pid_t pid = -1;
  {
    // The inner scope makes the destructor run before the process check below; the pid is copied
    // out because the server object is gone by then.
    PythonServer server;
    server.Start(script, {"arg"}, 2);
    SKIP_OR_FAIL_UNLESS_STARTED(server);
    EXPECT_TRUE(Accepts(server.Port(0)));
    EXPECT_TRUE(Accepts(server.Port(1)));
    EXPECT_NE(server.Port(0), server.Port(1));
    EXPECT_EQ(server.Port(2), 0);
    EXPECT_EQ(server.Url("/x", 1), "http://127.0.0.1:" + std::to_string(server.Port(1)) + "/x");
    EXPECT_EQ(server.Ask("hello"), "echo hello arg");
    pid = server.Pid();
    ASSERT_GT(pid, 0);
  }
  // Ended and reaped: not even a zombie is left.
  EXPECT_EQ(::kill(pid, 0), -1);
  // The error code matters as much as the -1: kill also fails with EPERM for a process that exists
  // but may not be signalled.
  EXPECT_EQ(errno, ESRCH);
}

TEST(PythonServer, ScriptsThatDoNotComeUpFailWithTheirReason) {
  TempDir dir("pyserver");
  // A script that surely comes up is tried first, so a machine without the interpreter skips here
  // instead of failing every row below.
  if (PythonServer probe; !probe.Start(Script(dir, "probe.py", "print(1, flush=True)\n")) && probe.PythonMissing())
    GTEST_SKIP() << probe.Error();
  struct Case {
    const char* body;  // nullptr: the script does not exist
    size_t ports;
    std::string error;
  };
  const Case cases[] = {
      {"import sys\nsys.exit(3)\n", 1, "bad.py printed nothing instead of 1 port(s) (exit status 3)"},
      {nullptr, 1, "bad.py printed nothing instead of 1 port(s) (exit status 2)"},
      {"import sys\nprint('ready', flush=True)\nsys.stdin.read()\n", 1,
       "bad.py printed \"ready\" instead of 1 port(s)"},
      {"import sys\nprint(8080, 'x', flush=True)\nsys.stdin.read()\n", 1, "printed \"8080 x\" instead of 1 port(s)"},
      {"import sys\nprint(70000, flush=True)\nsys.stdin.read()\n", 1, "printed \"70000\" instead of 1 port(s)"},
      {"import sys\nprint(8080, 8081, flush=True)\nsys.stdin.read()\n", 3, "instead of 3 port(s)"},
  };
  for (const Case& c : cases) {
    const auto script = dir.Path() / "bad.py";
    // The rows share one file name, so the previous script has to go or the nullptr row would run
    // it. For that row the interpreter itself exits with status 2.
    std::filesystem::remove(script);
    if (c.body) Script(dir, "bad.py", c.body);
    PythonServer server;
    EXPECT_FALSE(server.Start(script, {}, c.ports)) << c.error;
    EXPECT_FALSE(server.Started());
    EXPECT_FALSE(server.PythonMissing()) << c.error;
    // A substring is enough, so rows may give just the telling part. For "8080 x" the valid first
    // port is dropped again when the second word fails to parse.
    EXPECT_NE(server.Error().find(c.error), std::string::npos) << server.Error();
    EXPECT_FALSE(server.Running()) << c.error;  // a server that printed something else is stopped too
  }
}

// The launch itself fails here, so the otherwise working script never runs and the message comes
// from the missing program, not from a port line.
TEST(PythonServer, AMissingInterpreterIsToldApartSoSuitesSkip) {
  TempDir dir("pyserver");
  PythonServer server("beatbout-no-such-python");
  EXPECT_FALSE(server.Start(Script(dir, "two.py", kTwoListeners), {"arg"}, 2));
  EXPECT_TRUE(server.PythonMissing());
  EXPECT_EQ(server.Error(), "beatbout-no-such-python is not installed here; two.py needs it");
  EXPECT_EQ(server.Port(), 0);
}

}  // namespace
