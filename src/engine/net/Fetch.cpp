// The HTTP client of the browser build: the same interface as Http.cpp, over emscripten's fetch API
// (the page's XMLHttpRequest) instead of libcurl. The browser delivers a transfer's events between
// frames; they are only recorded there, and the callbacks run inside Poll as on desktop. Time-outs
// and the low-speed limit are measured on the client's clock (SetClock) at each Poll; a transfer
// that passes one is aborted. file:// addresses read the page's own file system.
#include "engine/net/Http.h"

#include "engine/core/Assert.h"
#include "engine/core/Lockstep.h"
#include "engine/net/Answers.h"
#include "engine/net/FileReader.h"

#include <emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

// Stops the browser's request behind a transfer: no handler of it runs again.
// clang-format off
EM_JS(void, AbortRequest, (int id), {
  var xhr = typeof Fetch !== 'undefined' && Fetch.xhrs ? Fetch.xhrs[id - 1] : null;
  if (!xhr) return;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  xhr.abort();
});
// clang-format on

namespace engine::net {
namespace {

constexpr size_t kErrorBodyLimit = 64 * 1024;
constexpr const char* kOfflineError = "offline: network access is switched off";

enum class Scheme { Http, File, Other };

Scheme SchemeOf(const std::string& url) {
  auto starts = [&](const char* prefix) {
    const size_t n = std::strlen(prefix);
    return url.size() >= n && std::equal(prefix, prefix + n, url.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (starts("http://") || starts("https://")) return Scheme::Http;
  if (starts("file://")) return Scheme::File;
  return Scheme::Other;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path of a file:// address (percent-decoded); false for another host.
bool FilePath(const std::string& url, std::string& path, std::string& error) {
  std::string rest = url.substr(7);
  const size_t slash = rest.find('/');
  const std::string host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") {
    error = "file address on another host: " + host;
    return false;
  }
  if (slash == std::string::npos) {
    error = "malformed file address";
    return false;
  }
  rest = rest.substr(slash);
  rest = rest.substr(0, rest.find_first_of("?#"));
  path.clear();
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%') {
      const int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1, lo = hi >= 0 ? HexValue(rest[i + 2]) : -1;
      if (lo < 0) {
        error = "malformed file address";
        return false;
      }
      path += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return true;
}

}  // namespace

struct Request {
  RequestId id = 0;
  std::string url;
  HttpOptions options;
  HttpClient::Callback callback;
  HttpResponse response;
  emscripten_fetch_t* fetch = nullptr;   // while the browser transfers it
  std::vector<std::string> headerParts;  // names and values the fetch's header list points into
  std::vector<const char*> headerList;
  bool isFile = false;
  bool cancelled = false;
  uint64_t lastReceived = UINT64_MAX, lastTotal = UINT64_MAX;
  double startedAt = 0, windowStart = 0;
  uint64_t windowBytes = 0;
  bool headersSeen = false;  // for the connect time-out

  void Progress(uint64_t received, uint64_t total) {
    if (!options.onProgress || (received == lastReceived && total == lastTotal)) return;
    lastReceived = received;
    lastTotal = total;
    options.onProgress(received, total);
  }
};

struct HttpClient::Impl {
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Request>> transfers;  // in the browser or on the file reader
  detail::Answers<Request> answers;
  std::unique_ptr<detail::FileReader> files;
  std::function<double()> clock;
  bool offline = false;
  bool inPoll = false;

  // Progress seen between frames, reported inside the next Poll (received, total).
  std::map<RequestId, std::pair<uint64_t, uint64_t>> progress;

  void Close(Request& r) {
    emscripten_fetch_t* f = std::exchange(r.fetch, nullptr);
    if (!f) return;
    // Closing frees the transfer but leaves a running request going, whose later events would write
    // into the freed memory: the request is silenced and aborted first.
    if (f->readyState != 4) AbortRequest(static_cast<int>(f->id));  // 4: done
    emscripten_fetch_close(f);
  }

  void Finish(std::unique_ptr<Request> r) {
    Close(*r);
    if (!r->response.ok && r->response.error.empty()) r->response.error = "failed";
    if (r->response.ok) r->Progress(r->response.bytes, r->response.bytes);
    answers.Add(std::move(r));
  }

  void Fail(std::unique_ptr<Request> r, std::string error) {
    r->response.ok = false;
    r->response.error = std::move(error);
    r->response.body.clear();
    Finish(std::move(r));
  }

  std::unique_ptr<Request> Take(RequestId id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return nullptr;
    auto r = std::move(it->second);
    transfers.erase(it);
    return r;
  }

  bool Start(Request& r, std::string& error);
  void Done(emscripten_fetch_t* fetch, bool success);
  void ExpireOnClock();

  // The browser's callbacks reach the newest client through `current` (a transfer checks it is its own).
  static inline Impl* current = nullptr;
  static void OnSuccess(emscripten_fetch_t* fetch) {
    if (current) current->Done(fetch, true);
  }
  static void OnError(emscripten_fetch_t* fetch) {
    if (current) current->Done(fetch, false);
  }
  static void OnProgress(emscripten_fetch_t* fetch);
};

namespace {

RequestId IdOf(emscripten_fetch_t* fetch) {
  return static_cast<RequestId>(reinterpret_cast<uintptr_t>(fetch->userData));
}

// Writes the body into the output file: appended only to a 206 answer of a Range request.
bool WriteOutput(Request& r, const char* data, uint64_t n, std::string& error) {
  const bool append = r.options.appendToFile && r.response.status == 206;
  std::FILE* file = std::fopen(r.options.outputFile.c_str(), append ? "ab" : "wb");
  bool ok = file && (n == 0 || std::fwrite(data, 1, n, file) == n);
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok) error = "cannot write " + r.options.outputFile.string() + ": " + std::strerror(errno);
  return ok;
}

}  // namespace

void HttpClient::Impl::OnProgress(emscripten_fetch_t* fetch) {
  if (!current) return;
  auto it = current->transfers.find(IdOf(fetch));
  if (it == current->transfers.end() || it->second->fetch != fetch) return;
  it->second->headersSeen = true;
  current->progress[it->first] = {fetch->dataOffset + fetch->numBytes, fetch->totalBytes};
}

bool HttpClient::Impl::Start(Request& r, std::string& error) {
#ifdef __EMSCRIPTEN_PTHREADS__
  // A transfer's events come to the thread that started it, between that thread's tasks; a worker
  // thread never returns to the browser, so they would never come: the page's thread starts them.
  if (!emscripten_is_main_browser_thread()) {
    error = "a transfer can only start on the page's thread";
    return false;
  }
#endif
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.onprogress = OnProgress;
  attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(r.id));
  const HttpOptions& o = r.options;
  if (!clock && o.timeoutSec > 0) attr.timeoutMSecs = static_cast<unsigned long>(o.timeoutSec * 1000);
  for (const auto& h : o.headers) {
    const size_t colon = h.find(':');
    if (colon == std::string::npos) continue;
    std::string value = h.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    r.headerParts.push_back(h.substr(0, colon));
    r.headerParts.push_back(value);
  }
  for (const auto& part : r.headerParts) r.headerList.push_back(part.c_str());
  r.headerList.push_back(nullptr);
  attr.requestHeaders = r.headerList.data();
  if (clock) r.startedAt = r.windowStart = clock();
  r.fetch = emscripten_fetch(&attr, r.url.c_str());
  if (!r.fetch) {
    error = "cannot start the transfer";
    return false;
  }
  return true;
}

void HttpClient::Impl::Done(emscripten_fetch_t* fetch, bool success) {
  auto it = transfers.find(IdOf(fetch));
  // Not ours any more: cancelled, timed out, or another client's.
  if (it == transfers.end() || it->second->fetch != fetch || it->second->cancelled) return;
  auto r = Take(IdOf(fetch));
  progress.erase(r->id);
  HttpResponse& resp = r->response;
  resp.status = fetch->status;
  const uint64_t n = fetch->numBytes;
  const char* data = fetch->data;
  if (success) {
    const uint64_t max = r->options.maxBodyBytes;
    if (max > 0 && n > max) return Fail(std::move(r), "body larger than " + std::to_string(max) + " bytes");
    resp.bytes = n;
    std::string error;
    if (!r->options.outputFile.empty()) {
      if (!WriteOutput(*r, data, n, error)) return Fail(std::move(r), error);
    } else {
      resp.body.assign(data ? data : "", data ? n : 0);
    }
    resp.ok = true;
  } else if (resp.status >= 400) {
    // An error page is kept (capped) as on desktop; the output file is left alone.
    resp.body.assign(data ? data : "", data ? std::min<uint64_t>(n, kErrorBodyLimit) : 0);
    resp.error = "HTTP " + std::to_string(resp.status);
  } else if (resp.status > 0 || r->headersSeen || fetch->statusText[0]) {
    // The answer's head came and its body broke off (the connection closed or reset before the
    // announced length; the browser then reports status 0 but keeps the head's status text): the
    // desktop client's words for it, so the catalog retries it as there.
    resp.status = 0;
    resp.error = "Transferred a partial file: the body broke off after the answer's head";
  } else {
    resp.error = "Couldn't connect to server";
  }
  Finish(std::move(r));
}

void HttpClient::Impl::ExpireOnClock() {
  if (!clock) return;
  const double now = clock();
  std::vector<std::pair<RequestId, std::string>> expired;
  for (auto& [id, r] : transfers) {
    if (r->isFile || r->cancelled) continue;
    const HttpOptions& o = r->options;
    const double elapsed = now - r->startedAt;
    if (o.timeoutSec > 0 && elapsed >= o.timeoutSec) {
      expired.emplace_back(id, fmt::format("Timeout was reached: no answer within {} s", o.timeoutSec));
    } else if (!r->headersSeen && o.connectTimeoutSec > 0 && elapsed >= o.connectTimeoutSec) {
      expired.emplace_back(id, fmt::format("Timeout was reached: not connected within {} s", o.connectTimeoutSec));
    } else if (o.lowSpeedBytesPerSec > 0 && o.lowSpeedTimeSec > 0 &&
               now - r->windowStart >= double(o.lowSpeedTimeSec)) {
      const uint64_t received = r->lastReceived == UINT64_MAX ? 0 : r->lastReceived;
      const uint64_t moved = received - std::min(received, r->windowBytes);
      if (moved < static_cast<uint64_t>(o.lowSpeedBytesPerSec) * static_cast<uint64_t>(o.lowSpeedTimeSec)) {
        expired.emplace_back(id, fmt::format("Timeout was reached: slower than {} bytes/s for {} s",
                                             o.lowSpeedBytesPerSec, o.lowSpeedTimeSec));
      } else {
        r->windowStart = now;
        r->windowBytes = received;
      }
    }
  }
  for (auto& [id, error] : expired) Fail(Take(id), std::move(error));
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) { Impl::current = impl_.get(); }

HttpClient::~HttpClient() {
  Impl& m = *impl_;
  for (auto& [id, r] : m.transfers) {
    r->cancelled = true;
    m.Close(*r);
  }
  m.transfers.clear();
  if (Impl::current == impl_.get()) Impl::current = nullptr;
}

RequestId HttpClient::Get(const std::string& url, HttpOptions options, Callback callback) {
  Impl& m = *impl_;
  auto r = std::make_unique<Request>();
  r->id = m.nextId++;
  r->url = url;
  r->response.url = url;
  r->options = std::move(options);
  r->callback = std::move(callback);
  const RequestId id = r->id;
  std::string error;
  switch (SchemeOf(url)) {
    case Scheme::Other:
      m.Fail(std::move(r), "unsupported address (http, https and file only): " + url);
      return id;
    case Scheme::Http:
      if (m.offline) {
        m.Fail(std::move(r), kOfflineError);
        return id;
      }
      // Registered first: the browser may answer a failure from inside emscripten_fetch.
      m.transfers.emplace(id, std::move(r));
      if (Request& started = *m.transfers[id]; !m.Start(started, error)) m.Fail(m.Take(id), error);
      return id;
    case Scheme::File: {
      std::string path;
      if (!FilePath(url, path, error)) {
        m.Fail(std::move(r), error);
        return id;
      }
      if (!m.files) m.files = std::make_unique<detail::FileReader>([] {});
      r->isFile = true;
      auto cancelled = std::make_shared<std::atomic<bool>>(false);
      m.files->Submit({id, path, r->options.outputFile, r->options.maxBodyBytes, cancelled});
      break;
    }
  }
  m.transfers.emplace(id, std::move(r));
  return id;
}

void HttpClient::Poll() {
  Impl& m = *impl_;
  ENG_ASSERT(!m.inPoll && "HttpClient::Poll called from inside one of its callbacks");
  m.inPoll = true;
  if (m.files) {
    if (Lockstep()) m.files->WaitIdle();
    for (auto& result : m.files->TakeResults()) {
      auto r = m.Take(result.id);
      if (!r) continue;
      r->response.ok = result.ok;
      r->response.body = std::move(result.body);
      r->response.bytes = result.bytes;
      r->response.error = std::move(result.error);
      m.Finish(std::move(r));
    }
  }
  // Progress first (a callback may cancel), then the limits on the clock.
  for (auto& [id, p] : std::exchange(m.progress, {})) {
    auto it = m.transfers.find(id);
    if (it == m.transfers.end() || it->second->cancelled) continue;
    Request& r = *it->second;
    const uint64_t max = r.options.maxBodyBytes;
    if (max > 0 && (p.first > max || p.second > max)) {
      m.Fail(m.Take(id), "body larger than " + std::to_string(max) + " bytes");
      continue;
    }
    r.Progress(p.first, p.second);
  }
  for (auto it = m.transfers.begin(); it != m.transfers.end();) {
    if (it->second->cancelled) {
      m.Close(*it->second);
      it = m.transfers.erase(it);
    } else {
      ++it;
    }
  }
  m.ExpireOnClock();
  m.answers.Deliver();
  m.inPoll = false;
}

void HttpClient::SetClock(std::function<double()> clock) { impl_->clock = std::move(clock); }

bool HttpClient::Cancel(RequestId id) {
  Impl& m = *impl_;
  if (m.answers.Drop(id)) return true;
  auto it = m.transfers.find(id);
  if (it == m.transfers.end() || it->second->cancelled) return false;
  Request& r = *it->second;
  r.cancelled = true;
  r.callback = nullptr;
  r.options.onProgress = nullptr;
  m.progress.erase(id);
  // Removed now unless a progress callback of this Poll is running: then at the end of its loop.
  if (!m.inPoll) {
    m.Close(r);
    m.transfers.erase(it);
  }
  return true;
}

// The page cannot block: a transfer moves on only when the frame returns to the browser.
void HttpClient::WaitForActivity(int) {}

size_t HttpClient::ActiveRequests() const {
  const Impl& m = *impl_;
  size_t n = m.answers.Count();
  for (const auto& [id, r] : m.transfers) n += !r->cancelled;
  return n;
}

void HttpClient::SetOffline(bool offline) {
  Impl& m = *impl_;
  m.offline = offline;
  if (!offline) return;
  std::vector<RequestId> running;
  for (const auto& [id, r] : m.transfers) {
    if (!r->isFile && !r->cancelled) running.push_back(id);
  }
  for (RequestId id : running) m.Fail(m.Take(id), kOfflineError);
}

bool HttpClient::IsOffline() const { return impl_->offline; }

bool HttpClient::IsReachable() const {
  if (impl_->offline) return false;
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

namespace {
std::unique_ptr<HttpClient>& GlobalClient() {
  static std::unique_ptr<HttpClient> global;
  return global;
}
}  // namespace

HttpClient& Http() {
  auto& global = GlobalClient();
  if (!global) global = std::make_unique<HttpClient>();
  return *global;
}

void SetHttp(std::unique_ptr<HttpClient> replacement) { GlobalClient() = std::move(replacement); }

}  // namespace engine::net
