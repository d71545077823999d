// Configure-time check of the web compiler's options (cmake/WebDeps.cmake): a virtual function with
// shared_ptr parameters by value, called through the thunk of its second base, whose body fills a
// local buffer before it moves the parameters into members. Exits 0 when the members hold what
// the caller passed.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

struct Tab {
  virtual ~Tab() = default;
  virtual void Set(std::shared_ptr<int> a, std::shared_ptr<int> b) = 0;
};
struct Base {
  virtual ~Base() = default;
  int pad[5] = {};
};

__attribute__((noinline)) bool Probe(std::string_view s) { return s.size() == 99; }

struct Controller : Base, Tab {
  std::shared_ptr<int> x, y;
  bool seen = false;
  void Set(std::shared_ptr<int> a, std::shared_ptr<int> b) override;
};

__attribute__((noinline)) void Controller::Set(std::shared_ptr<int> a, std::shared_ptr<int> b) {
  volatile char buffer[256];
  for (int i = 0; i < 256; ++i) buffer[i] = 0x5a;
  seen = Probe(std::string_view(const_cast<const char*>(buffer), sizeof buffer));
  x = std::move(a);
  y = std::move(b);
}

int main() {
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
  Controller c;
  Tab* tab = &c;
  tab->Set(a, b);
  const bool ok = c.x == a && c.y == b && a.use_count() == 2 && b.use_count() == 2;
  std::printf("by-value arguments through a tail call: %s\n", ok ? "intact" : "overwritten");
  if (!ok) {  // the members hold garbage: leave without running their destructors
    std::fflush(stdout);
    std::_Exit(1);
  }
  return 0;
}
