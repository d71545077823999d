#pragma once
// Asynchronous HTTP(S) GET through libcurl's multi interface, polled once per frame.
//
// Get() queues a request and answers its id; the application calls Poll() once per frame, which
// runs one non-blocking transfer step and delivers finished requests: every callback (completion
// and progress) runs on the calling thread, inside Poll, never inside Get. Cancel() drops a request
// and its callback never runs. A 4xx/5xx answer and a time-out are failures. file:// addresses are
// read on a worker thread (curl would read the whole file inside one Poll) and delivered by a later
// Poll. SetOffline(true) fails every http(s) request at once, without touching the network.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

using RequestId = uint64_t;

struct HttpOptions {
  double timeoutSec = 30;         // whole transfer; 0 for none
  double connectTimeoutSec = 10;  // name lookup and connect
  // Abort when fewer than lowSpeedBytesPerSec arrive for lowSpeedTimeSec seconds (0: off).
  long lowSpeedBytesPerSec = 0;
  long lowSpeedTimeSec = 0;
  uint64_t maxBodyBytes = 0;  // abort once the body grows past this (0: no limit)
  // Stream the body into this file instead of memory (created or truncated; see appendToFile).
  std::filesystem::path outputFile;
  // Keep the file's bytes and append, but only when the server answers 206 Partial Content
  // (a Range request); any other answer starts the file over.
  bool appendToFile = false;
  // For a file the caller syncs to the disk before it trusts it (http and https): the body is
  // written back and flushed every few MB while it arrives, on a worker, so that final sync finds
  // little left. A disk error met by those flushes fails the request. Costs disk writes a scratch
  // file never needs.
  bool writeBehind = false;
  // Bytes received so far and the expected total (0 while unknown); only called when they change.
  std::function<void(uint64_t received, uint64_t total)> onProgress;
  std::vector<std::string> headers;  // extra request headers, "Name: value" (Range, If-Range, ...)
};

struct HttpResponse {
  bool ok = false;
  long status = 0;     // HTTP status, 0 when none arrived (and for file://)
  std::string body;    // empty when streamed to a file (an error status keeps its body here)
  uint64_t bytes = 0;  // body bytes received (written to the file, or held in body)
  std::string error;   // why it failed, one line; empty when ok
  std::string url;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET; the callback runs inside a later Poll, exactly once unless cancelled.
  RequestId Get(const std::string& url, HttpOptions options, Callback callback);
  // One transfer step and the delivery of finished requests (once per frame).
  void Poll();
  // Drops the request; its callbacks never run. False when it is unknown or already delivered.
  bool Cancel(RequestId id);
  // Blocks up to maxMs until a transfer or a file read has something for Poll (tools and tests).
  void WaitForActivity(int maxMs);
  // Requests started and not yet delivered or cancelled.
  size_t ActiveRequests() const;

  // Measures the time-outs and the low-speed limit of every later request on this clock (seconds)
  // instead of libcurl's wall clock, checked at each Poll: on a virtual clock a wait lasts as many
  // of its seconds however fast the frames run. Empty: libcurl's own timers.
  void SetClock(std::function<double()> clock);
  // Forced offline (--offline): http(s) requests fail at once, running ones fail; file:// still works.
  void SetOffline(bool offline);
  bool IsOffline() const;
  // False when offline or when the device has no network interface up besides loopback.
  bool IsReachable() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The process-wide client (created on first use; the application may replace it once at start-up).
HttpClient& Http();
void SetHttp(std::unique_ptr<HttpClient> client);

}  // namespace engine::net
