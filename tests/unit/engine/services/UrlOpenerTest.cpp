/*
 * Checks which addresses may be opened and how the desktop opener hands one to its program. The
 * first test feeds one table to both the address check and the recording opener, so the two cannot
 * drift apart. The second starts a real script as the program and reads back what it received.
 */
#include "engine/services/DesktopUrlOpener.h"

#include "ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace engine::services;
using servicestest::LogCapture;
using servicestest::ReadAll;
using servicestest::TempDir;

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?q=1&r=$(x);y#frag", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"http://127.0.0.1:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"mailto:a@example.com", false},
      {"-http://example.com", false},
      {"http://", false},
      {"https:///path-only", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--option", false},
      {"https://example.com/\x7f", false},
      {"", false},
  };
  RecordingUrlOpener headless;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable);
    EXPECT_EQ(headless.OpenUrl(c.url), c.openable);
  }
  // Only accepted addresses are recorded: the first four rows of the table.
  EXPECT_EQ(headless.opened.size(), 4u);
}

// The desktop opener runs a recorder in place of xdg-open: it must get the address as its one
// and only argument, and no shell may ever see it.
TEST(UrlOpener, DesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
  TempDir dir;
  const auto recorder = dir / "recorder.sh";
  const auto out = dir / "args.txt";
  // The script writes the argument count and the first argument to a temporary name and then
  // renames it, so the wait below never sees a half-written file.
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string()
                          << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  DesktopUrlOpener opener(recorder.string());

  LogCapture log;
  EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(log.lines.size(), 1u);

  // Full of characters a shell would act on. If one ever read the address, the touch inside it
  // would create the file whose absence is checked below.
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}" + (dir / "pwned").string() + ");d='e'|f`id`";
  ASSERT_TRUE(opener.OpenUrl(url));
  // The script's output may appear after OpenUrl has returned, hence the polling with a generous
  // limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(ReadAll(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  DesktopUrlOpener missing((dir / "no-such-program").string());
  EXPECT_FALSE(missing.OpenUrl("https://example.com"));
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
