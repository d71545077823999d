/*
 * Runs http, https and file requests for a frame loop without blocking it: Get starts a request
 * and returns its id, Poll advances them all and hands out answers. A Request sits in transfers
 * while curl or the file worker has it, may then wait in closing until its output file's flushes
 * are done, and ends in answers. Finish is the way into the last two, for success and failure
 * alike. Curl callbacks run inside Poll's perform step, where the multi handle must not be
 * changed, so adding and removing handles is put off until that step ends. The client's state has
 * no lock.
 */
#include "engine/net/Http.h"

#include "engine/core/Assert.h"
#include "engine/core/Lockstep.h"
#include "engine/net/Answers.h"
#include "engine/net/FileReader.h"
#include "engine/net/WriteBehind.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <deque>
#include <map>
#include <mutex>

namespace engine::net {
namespace {

constexpr size_t kErrorBodyLimit = 64 * 1024;  // what an error answer may keep of its body
constexpr const char* kOfflineError = "offline: network access is switched off";

enum class Scheme { Http, File, Other };

Scheme SchemeOf(const std::string& url) {
  auto starts = [&](const char* prefix) {
    const size_t n = std::strlen(prefix);
    return url.size() >= n && std::equal(prefix, prefix + n, url.begin(), [](char a, char b) {
             // The cast matters because tolower is undefined for negative values, which a plain
             // char above 127 can be.
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (starts("http://") || starts("https://")) return Scheme::Http;
  if (starts("file://")) return Scheme::File;
  return Scheme::Other;
}

// The local path of a file:// address (percent-decoded); false for another host.
bool FilePath(const std::string& url, std::string& path, std::string& error) {
  CURLU* u = curl_url();
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    error = "malformed file address";
  } else {
    char* host = nullptr;
    char* p = nullptr;
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    if (host && *host && std::strcmp(host, "localhost") != 0) {
      error = std::string("file address on another host: ") + host;
    } else if (curl_url_get(u, CURLUPART_PATH, &p, CURLU_URLDECODE) != CURLUE_OK || !p) {
      error = "malformed file address";
    } else {
      path = p;
      ok = true;
    }
    // Both strings belong to the caller of curl_url_get. Either may still be null here, which
    // curl_free accepts.
    curl_free(host);
    curl_free(p);
  }
  curl_url_cleanup(u);
  return ok;
}

}  // namespace

// Everything one request needs from Get to its answer. Curl keeps raw pointers to it (the
// callbacks' user data, the private pointer, curlError), so it must stay at one address until its
// easy handle is cleaned up. That is why the containers pass a unique_ptr around and never move
// the object itself.
struct Request {
  RequestId id = 0;
  std::string url;
  HttpOptions options;
  HttpClient::Callback callback;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::FILE* file = nullptr;
  uint64_t fileEnd = 0;                        // offset of the output file's end
  detail::WriteBehind* writeBehind = nullptr;  // the client's, when options.writeBehind
  uint64_t writeBehindTicket = 0;              // while the worker follows the file
  uint64_t reportedEnd = 0;                    // how far the worker knows the file
  bool started = false;                        // the first body byte (or the end) has been seen
  bool errorBody = false;                      // the status is an error: the body goes to memory, capped
  bool cancelled = false;
  std::string abortReason;  // set when a callback stopped the transfer
  // The start values match no real count, so even a first report of 0 of 0 gets through Progress.
  uint64_t lastReceived = UINT64_MAX, lastTotal = UINT64_MAX;
  // With the client's clock: when the request started, and the low-speed window (start, bytes then).
  double startedAt = 0, windowStart = 0;
  // Value of response.bytes when the current low-speed window began.
  uint64_t windowBytes = 0;
  std::shared_ptr<std::atomic<bool>> fileCancelled;  // file:// jobs on the worker
  char curlError[CURL_ERROR_SIZE] = {};

  // The easy handle is not freed here, because it must first leave the multi handle, which a
  // Request does not know. Whoever destroys a request does both beforehand. The header list goes
  // last, since curl reads it during the transfer.
  ~Request() {
    if (file) std::fclose(file);
    curl_slist_free_all(headers);
  }
  // Curl calls back far more often than the counts change, so a repeat of the last pair is dropped
  // before it reaches the user's function.
  void Progress(uint64_t received, uint64_t total) {
    if (!options.onProgress || (received == lastReceived && total == lastTotal)) return;
    lastReceived = received;
    lastTotal = total;
    options.onProgress(received, total);
  }
};

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Request>> transfers;  // in curl or on the file worker
  detail::Answers<Request> answers;
  std::map<uint64_t, std::unique_ptr<Request>> closing;  // by write-behind ticket: finishing its flushes
  std::vector<RequestId> toAdd;                          // started from inside a curl callback
  std::unique_ptr<detail::FileReader> files;
  std::unique_ptr<detail::WriteBehind> writeBehind;
  std::function<double()> clock;  // time-outs measured here instead of by libcurl (SetClock)
  bool offline = false;
  // True only while curl_multi_perform runs. StartCurl and Cancel read it to decide whether the
  // multi handle may be touched now or only after the step.
  bool inPerform = false;
  bool inPoll = false;

  // Releases the request's curl handle and file, then queues its answer. A good download with
  // write-behind passes through twice: the first pass parks it in closing, and FinishClosed calls
  // again when the worker is done. By then easy, file and ticket are cleared, so the second pass
  // goes straight on to the answer.
  void Finish(std::unique_ptr<Request> r) {
    if (r->easy) {
      curl_multi_remove_handle(multi, r->easy);
      curl_easy_cleanup(r->easy);
      r->easy = nullptr;
    }
    if (r->file) {
      // Closing writes out the last buffered bytes, so a full disk may show up only here and must
      // still turn a good answer into a failed one.
      if (std::fclose(r->file) != 0 && r->response.ok) {
        r->response.ok = false;
        r->response.error = "cannot write " + r->options.outputFile.string() + ": " + std::strerror(errno);
      }
      r->file = nullptr;
    }
    // The ticket is zeroed as it is read; otherwise the second pass would park the request again
    // and it would never be answered.
    if (const uint64_t ticket = std::exchange(r->writeBehindTicket, 0)) {
      if (r->response.ok) {
        // Delivered once the worker is done with the file: a flush error it met must fail it.
        writeBehind->Close(ticket, r->fileEnd);
        closing.emplace(ticket, std::move(r));
        return;
      }
      writeBehind->Drop(ticket);
    }
    if (!r->response.ok && r->response.error.empty()) r->response.error = "failed";
    // Ends a good request with a report of received equal to total, even when the server never
    // announced a length and earlier totals were 0.
    if (r->response.ok) r->Progress(r->response.bytes, r->response.bytes);
    answers.Add(std::move(r));
  }

  void Fail(std::unique_ptr<Request> r, std::string error) {
    r->response.ok = false;
    r->response.error = std::move(error);
    Finish(std::move(r));
  }

  // Moves the request out of transfers, so the caller owns it and must pass it on to Finish or
  // Fail. Null means the id is no longer there, for example after a cancel.
  std::unique_ptr<Request> Take(RequestId id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return nullptr;
    auto r = std::move(it->second);
    transfers.erase(it);
    return r;
  }

  void Complete(CURL* easy, CURLcode code);
  void FinishClosed();
  bool StartCurl(Request& r, std::string& error);
  void RemoveCancelled();
  void ExpireOnClock();
};

namespace {

// Opens the output file at the first body byte, so a failed request never truncates it.
bool OpenOutput(Request& r) {
  curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &r.response.status);
  // The status decides where the body goes. With 400 or more the output file is left untouched and
  // OnWrite collects the error page in memory instead.
  r.errorBody = r.response.status >= 400;
  if (r.errorBody || r.options.outputFile.empty()) return true;
  // Only a 206 carries just the missing part. A server that ignores the range request answers 200
  // with the whole file, and appending that would duplicate the start, so the file is then
  // rewritten.
  const bool append = r.options.appendToFile && r.response.status == 206;
  r.file = std::fopen(r.options.outputFile.c_str(), append ? "ab" : "wb");
  if (!r.file) {
    r.abortReason = "cannot write " + r.options.outputFile.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Offsets count from the start of the file, not of the transfer: resuming a 500 byte file begins
  // at 500, a rewritten one at 0.
  r.fileEnd = append && ::fstat(fileno(r.file), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  r.reportedEnd = r.fileEnd;
  if (r.writeBehind) r.writeBehindTicket = r.writeBehind->Open(fileno(r.file), r.fileEnd);
  return true;
}

// Hands the worker what reached the kernel since the last MB; false (errno set) on a disk error.
bool ReportWritten(Request& r) {
  if (!r.writeBehindTicket || r.fileEnd - r.reportedEnd < detail::WriteBehind::kStartStep) return true;
  if (std::fflush(r.file) != 0) return false;  // the stdio buffer first, so the bytes are in the kernel
  r.reportedEnd = r.fileEnd;
  // The worker's error comes back as an errno value. It is put into errno so that OnWrite can
  // build one message for this and for a failed fwrite or fflush.
  if (const int error = r.writeBehind->Wrote(r.writeBehindTicket, r.fileEnd)) {
    errno = error;
    return false;
  }
  return true;
}

// Receives body bytes from curl. Returning anything but n makes curl abort the transfer, so each
// return of 0 for a failure sets abortReason first, which Complete prefers to curl's generic write
// error. A cancelled request needs no reason, as it gets no answer.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  Request& r = *static_cast<Request*>(user);
  const size_t n = size * count;
  if (r.cancelled) return 0;
  if (!r.started) {
    r.started = true;
    if (!OpenOutput(r)) return 0;
  }
  if (r.errorBody) {
    // Keeps only what still fits: with 60000 bytes stored and 10000 arriving, 5536 are added. The
    // inner min keeps the unsigned subtraction from wrapping. Returning n regardless lets the
    // transfer run to its end, so the caller gets the HTTP status and not an abort.
    r.response.body.append(data, std::min(n, kErrorBodyLimit - std::min(kErrorBodyLimit, r.response.body.size())));
    return n;
  }
  const uint64_t max = r.options.maxBodyBytes;
  // A body of exactly max bytes passes. With max 100 and 90 received, a block of 10 is taken and
  // one of 11 stops the transfer. A max of 0 means no limit.
  if (max > 0 && r.response.bytes + n > max) {
    r.abortReason = "body larger than " + std::to_string(max) + " bytes";
    return 0;
  }
  if (r.file) {
    const bool written = std::fwrite(data, 1, n, r.file) == n;
    r.fileEnd += n;
    if (!written || !ReportWritten(r)) {
      r.abortReason = "cannot write " + r.options.outputFile.string() + ": " + std::strerror(errno);
      return 0;
    }
  } else {
    r.response.body.append(data, n);
  }
  r.response.bytes += n;
  return n;
}

// A nonzero return aborts the transfer. The flag is tested before the report too, so a cancelled
// request reports nothing more.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  Request& r = *static_cast<Request*>(user);
  if (r.cancelled) return 1;
  r.Progress(static_cast<uint64_t>(dlnow), static_cast<uint64_t>(dltotal));
  return r.cancelled ? 1 : 0;  // the progress callback itself may have cancelled
}

}  // namespace

// Sets up the easy handle and adds it to the multi handle. On false the caller must pass the
// request to Fail, whose Finish cleans up whatever was created here.
bool HttpClient::Impl::StartCurl(Request& r, std::string& error) {
  r.easy = curl_easy_init();
  if (!r.easy) {
    error = "cannot create a transfer";
    return false;
  }
  const HttpOptions& o = r.options;
  curl_easy_setopt(r.easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(r.easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.curlError);
  // Keeps libcurl from using signals, which are process-wide and do not mix with worker threads.
  curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(r.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(r.easy, CURLOPT_MAXREDIRS, 5L);
  if (clock) {
    r.startedAt = r.windowStart = clock();  // the limits are checked in Poll (ExpireOnClock)
  } else {
    // Curl wants whole milliseconds: 2.5 s becomes 2500.
    curl_easy_setopt(r.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSec * 1000));
    curl_easy_setopt(r.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutSec * 1000));
  }
  if (!clock && o.lowSpeedBytesPerSec > 0 && o.lowSpeedTimeSec > 0) {
    curl_easy_setopt(r.easy, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSec);
    curl_easy_setopt(r.easy, CURLOPT_LOW_SPEED_TIME, o.lowSpeedTimeSec);
  }
  // Refused early when the Content-Length is already too big; bodies without one are cut in OnWrite.
  if (o.maxBodyBytes > 0) curl_easy_setopt(r.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
  curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
  // Despite its name this switches progress on; with the default of 1 curl would never call
  // OnProgress.
  curl_easy_setopt(r.easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(r.easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(r.easy, CURLOPT_XFERINFODATA, &r);
  if (o.writeBehind && !o.outputFile.empty()) {
    // One worker serves all requests and is made when the first one needs it. Its wake-up only
    // touches the multi handle through curl_multi_wakeup, which may be called from another thread.
    if (!writeBehind) writeBehind = std::make_unique<detail::WriteBehind>([m = multi] { curl_multi_wakeup(m); });
    r.writeBehind = writeBehind.get();
  }
  for (const auto& h : o.headers) r.headers = curl_slist_append(r.headers, h.c_str());
  // Curl does not copy the list, so the request keeps it until the handle is gone.
  if (r.headers) curl_easy_setopt(r.easy, CURLOPT_HTTPHEADER, r.headers);
  if (inPerform) {
    toAdd.push_back(r.id);  // the multi handle cannot be changed from inside its own callbacks
    return true;
  }
  if (curl_multi_add_handle(multi, r.easy) != CURLM_OK) {
    error = "cannot start the transfer";
    return false;
  }
  return true;
}

// Turns curl's verdict into the answer. It runs after the perform step, so Finish may remove the
// handle here.
void HttpClient::Impl::Complete(CURL* easy, CURLcode code) {
  Request* raw = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
  if (!raw || raw->cancelled) return;  // removed with the other cancelled transfers after this step
  auto r = Take(raw->id);
  if (!r) return;
  HttpResponse& resp = r->response;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &resp.status);
  if (code == CURLE_OK) {
    // An empty body never reached OnWrite: the output file still has to exist.
    if (!r->started) {
      r->started = true;
      if (!OpenOutput(*r)) {
        // Copied out first, because r itself is moved away in the same call that passes the
        // reason.
        std::string reason = r->abortReason;
        return Fail(std::move(r), std::move(reason));
      }
    }
    resp.ok = resp.status >= 200 && resp.status < 300;
    if (!resp.ok) resp.error = "HTTP " + std::to_string(resp.status);
  } else if (!r->abortReason.empty()) {
    resp.error = r->abortReason;
  } else if (code == CURLE_FILESIZE_EXCEEDED) {
    resp.error = "body larger than " + std::to_string(r->options.maxBodyBytes) + " bytes";
  } else {
    resp.error = curl_easy_strerror(code);
    if (r->curlError[0]) resp.error += std::string(": ") + r->curlError;
  }
  if (!resp.ok && !r->errorBody) resp.body.clear();  // a cut body is no answer; an error page is kept
  Finish(std::move(r));
}

// Picks up the downloads whose flushes the worker has completed. A flush error reported now still
// fails the request, although the transfer itself went well.
void HttpClient::Impl::FinishClosed() {
  if (!writeBehind) return;
  for (const auto& c : writeBehind->TakeClosed()) {
    auto it = closing.find(c.ticket);
    if (it == closing.end()) continue;  // cancelled meanwhile
    auto r = std::move(it->second);
    closing.erase(it);
    if (c.error != 0) {
      r->response.ok = false;
      r->response.error = "cannot write " + r->options.outputFile.string() + ": " + std::strerror(c.error);
    }
    Finish(std::move(r));
  }
}

// Applies the time limits by the client's own clock. The expired ids are collected first, because
// Fail takes requests out of the map that the loop is walking.
void HttpClient::Impl::ExpireOnClock() {
  if (!clock) return;
  const double now = clock();
  std::vector<std::pair<RequestId, std::string>> expired;
  for (auto& [id, r] : transfers) {
    if (!r->easy || r->cancelled) continue;  // file reads have no time-out
    const HttpOptions& o = r->options;
    const double elapsed = now - r->startedAt;
    curl_off_t connectUs = 0;
    curl_easy_getinfo(r->easy, CURLINFO_CONNECT_TIME_T, &connectUs);
    // The texts begin as libcurl's own time-out does, so callers that retry time-outs still do.
    if (o.timeoutSec > 0 && elapsed >= o.timeoutSec) {
      expired.emplace_back(id, fmt::format("Timeout was reached: no answer within {} s", o.timeoutSec));
    } else if (connectUs == 0 && o.connectTimeoutSec > 0 && elapsed >= o.connectTimeoutSec) {
      expired.emplace_back(id, fmt::format("Timeout was reached: not connected within {} s", o.connectTimeoutSec));
    } else if (o.lowSpeedBytesPerSec > 0 && o.lowSpeedTimeSec > 0 &&
               now - r->windowStart >= double(o.lowSpeedTimeSec)) {
      const uint64_t moved = r->response.bytes - r->windowBytes;
      // Windows follow one another and do not slide. With 1000 bytes/s for 10 s, a window that
      // moved 9999 bytes fails the request, while 10000 starts a new window at the current time
      // and count.
      if (moved < static_cast<uint64_t>(o.lowSpeedBytesPerSec) * static_cast<uint64_t>(o.lowSpeedTimeSec)) {
        expired.emplace_back(id, fmt::format("Timeout was reached: slower than {} bytes/s for {} s",
                                             o.lowSpeedBytesPerSec, o.lowSpeedTimeSec));
      } else {
        r->windowStart = now;
        r->windowBytes = r->response.bytes;
      }
    }
  }
  for (auto& [id, error] : expired) Fail(Take(id), std::move(error));
}

// Destroys cancelled requests without going through Finish, so they get no answer. It must not run
// inside curl_multi_perform. For a file read only the entry goes; the worker's late result then
// finds no request in Poll and is ignored.
void HttpClient::Impl::RemoveCancelled() {
  for (auto it = transfers.begin(); it != transfers.end();) {
    Request& r = *it->second;
    if (r.cancelled) {
      if (r.easy) {
        curl_multi_remove_handle(multi, r.easy);
        curl_easy_cleanup(r.easy);
      }
      if (r.writeBehindTicket) writeBehind->Drop(r.writeBehindTicket);
      it = transfers.erase(it);
    } else {
      ++it;
    }
  }
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  // Global initialisation is per process, however many clients are made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
  ENG_ASSERT(impl_->multi && "curl_multi_init failed: libcurl is unusable");
}

// Both workers' wake-ups hold the multi handle, so both must be gone before it is cleaned up, and
// the easy handles must leave it before that too. Requests still in transfers are dropped without
// calling their callbacks.
HttpClient::~HttpClient() {
  impl_->files.reset();  // joins the workers first
  impl_->writeBehind.reset();
  for (auto& [id, r] : impl_->transfers) {
    if (r->easy) {
      curl_multi_remove_handle(impl_->multi, r->easy);
      curl_easy_cleanup(r->easy);
    }
  }
  impl_->transfers.clear();
  curl_multi_cleanup(impl_->multi);
}

// Failures found here are queued through Fail like any other answer, so the caller receives the id
// in every case and learns of the error through the callback.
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
      if (!m.StartCurl(*r, error)) {
        m.Fail(std::move(r), error);
        return id;
      }
      break;
    case Scheme::File: {
      std::string path;
      if (!FilePath(url, path, error)) {
        m.Fail(std::move(r), error);
        return id;
      }
      if (!m.files) {
        m.files = std::make_unique<detail::FileReader>([multi = m.multi] { curl_multi_wakeup(multi); });
      }
      r->fileCancelled = std::make_shared<std::atomic<bool>>(false);
      m.files->Submit({id, path, r->options.outputFile, r->options.maxBodyBytes, r->fileCancelled});
      break;
    }
  }
  // Entering the request after handing it to the worker is no race: results are looked up only in
  // Poll, however early the worker finishes.
  m.transfers.emplace(id, std::move(r));
  return id;
}

// One step for all requests. The order counts: finished transfers are completed before time-outs
// are checked, so an answer that came in this step wins over its limit, and user callbacks run
// last, when Get and Cancel may change the multi handle again.
void HttpClient::Poll() {
  Impl& m = *impl_;
  ENG_ASSERT(!m.inPoll && "HttpClient::Poll called from inside one of its callbacks");
  m.inPoll = true;

  if (m.files) {
    if (Lockstep()) m.files->WaitIdle();  // engine/core/Lockstep.h
    for (auto& result : m.files->TakeResults()) {
      auto r = m.Take(result.id);
      if (!r) continue;  // cancelled meanwhile
      r->response.ok = result.ok;
      r->response.body = std::move(result.body);
      r->response.bytes = result.bytes;
      r->response.error = std::move(result.error);
      m.Finish(std::move(r));
    }
  }

  m.FinishClosed();

  int running = 0;
  m.inPerform = true;
  curl_multi_perform(m.multi, &running);
  m.inPerform = false;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
    // The code is passed by value because Complete removes the handle, after which msg must not be
    // read.
    if (msg->msg == CURLMSG_DONE) m.Complete(msg->easy_handle, msg->data.result);
  }
  m.RemoveCancelled();
  m.ExpireOnClock();
  // Requests started from a progress callback join curl now and make their first move in the next
  // perform step. The list is swapped out, leaving toAdd empty.
  for (RequestId id : std::exchange(m.toAdd, {})) {
    auto it = m.transfers.find(id);
    if (it == m.transfers.end()) continue;  // cancelled before it could start
    if (curl_multi_add_handle(m.multi, it->second->easy) != CURLM_OK) m.Fail(m.Take(id), "cannot start the transfer");
  }

  m.answers.Deliver();
  m.inPoll = false;
}

// Set this before starting requests: each takes its start time, or else its curl time-outs, in
// StartCurl.
void HttpClient::SetClock(std::function<double()> clock) { impl_->clock = std::move(clock); }

// Looks in each place a request can be: ready answers, files being closed, running transfers.
// False means the id is unknown, already delivered or already cancelled.
bool HttpClient::Cancel(RequestId id) {
  Impl& m = *impl_;
  if (m.answers.Drop(id)) return true;
  // This map is keyed by ticket, so the id has to be searched for.
  for (auto c = m.closing.begin(); c != m.closing.end(); ++c) {
    if (c->second->id == id) {
      m.writeBehind->Drop(c->first);
      m.closing.erase(c);
      return true;
    }
  }
  auto it = m.transfers.find(id);
  if (it == m.transfers.end() || it->second->cancelled) return false;
  Request& r = *it->second;
  r.cancelled = true;
  r.callback = nullptr;
  r.options.onProgress = nullptr;
  if (r.fileCancelled) r.fileCancelled->store(true);
  if (!m.inPerform) m.RemoveCancelled();  // inside a curl callback the handle is removed after the step
  return true;
}

// Sleeps until curl has socket activity, a worker wakes it or maxMs pass. Answers already queued
// would wake nothing, so they are checked first.
void HttpClient::WaitForActivity(int maxMs) {
  Impl& m = *impl_;
  if (m.answers.AnyReady()) return;
  curl_multi_poll(m.multi, nullptr, 0, maxMs, nullptr);
}

size_t HttpClient::ActiveRequests() const {
  const Impl& m = *impl_;
  size_t n = m.answers.Count() + m.closing.size();
  // A request cancelled inside a curl callback stays in the map until the step ends, but no longer
  // counts.
  for (const auto& [id, r] : m.transfers) n += !r->cancelled;
  return n;
}

// Going offline fails the running http transfers at once and makes Get refuse new ones. File reads
// have no easy handle and carry on, as do downloads that are only waiting for their flushes.
void HttpClient::SetOffline(bool offline) {
  Impl& m = *impl_;
  ENG_ASSERT(!m.inPerform && "SetOffline called from a progress callback: call it between frames");
  m.offline = offline;
  if (!offline) return;
  std::vector<RequestId> running;
  for (const auto& [id, r] : m.transfers) {
    if (r->easy && !r->cancelled) running.push_back(id);
  }
  for (RequestId id : running) m.Fail(m.Take(id), kOfflineError);
}

bool HttpClient::IsOffline() const { return impl_->offline; }

// Asks whether a network interface other than loopback is up, running and has an IPv4 or IPv6
// address. No connection is tried, so true does not promise that a server can be reached.
bool HttpClient::IsReachable() const {
  if (impl_->offline) return false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return true;  // cannot tell: let the requests answer
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    const bool usable = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    // An interface may be listed without an address, hence the null check.
    up = usable && a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

namespace {
std::unique_ptr<HttpClient>& GlobalClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}
}  // namespace

// Makes a default client on first use, and again after SetHttp was given null.
HttpClient& Http() {
  auto& client = GlobalClient();
  if (!client) client = std::make_unique<HttpClient>();
  return *client;
}

// Destroys the previous client, so references obtained from Http before this call must not be used
// any more.
void SetHttp(std::unique_ptr<HttpClient> client) { GlobalClient() = std::move(client); }

}  // namespace engine::net
