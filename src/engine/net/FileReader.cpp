/*
 * Reads a local file in chunks of up to 64 KiB, either into memory or as a copy to an output file,
 * and reports a failed read or write as text in the result.
 */
#include "engine/net/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine::net::detail {
namespace {

std::string SystemError(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

FileResult ReadFileJob(const FileJob& job) {
  FileResult result;
  result.id = job.id;
  std::FILE* in = std::fopen(job.path.c_str(), "rb");
  if (!in) {
    result.error = SystemError("cannot read", job.path);
    return result;
  }
  std::FILE* out = nullptr;
  char buffer[64 * 1024];
  for (;;) {
    if (job.cancelled && job.cancelled->load()) {
      result.error = "cancelled";
      break;
    }
    const size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n == 0) {
      if (std::ferror(in)) {
        result.error = SystemError("cannot read", job.path);  // a folder lands here (EISDIR)
      } else {
        result.ok = true;
      }
      break;
    }
    // Checked before the chunk is stored, so the limit is never exceeded: at 100000, a first chunk
    // of 65536 bytes passes, and a second full one would make 131072 and ends the read. Zero means
    // no limit.
    if (job.maxBodyBytes > 0 && result.bytes + n > job.maxBodyBytes) {
      result.error = "body larger than " + std::to_string(job.maxBodyBytes) + " bytes";
      break;
    }
    if (!job.outputFile.empty()) {
      // Opened only once there is data to write, so an unreadable source leaves an existing output
      // file as it was.
      if (!out && !(out = std::fopen(job.outputFile.c_str(), "wb"))) {
        result.error = SystemError("cannot write", job.outputFile);
        break;
      }
      if (std::fwrite(buffer, 1, n, out) != n) {
        result.error = SystemError("cannot write", job.outputFile);
        break;
      }
    } else {
      result.body.append(buffer, n);
    }
    result.bytes += n;
  }
  std::fclose(in);
  if (result.ok && !job.outputFile.empty() && !out && !(out = std::fopen(job.outputFile.c_str(), "wb"))) {
    result.ok = false;  // an empty file still makes an (empty) output file
    result.error = SystemError("cannot write", job.outputFile);
  }
  // fclose writes out buffered bytes, so a full disk may show only here.
  if (out && std::fclose(out) != 0 && result.ok) {
    result.ok = false;
    result.error = SystemError("cannot write", job.outputFile);
  }
  if (!result.ok) result.body.clear();
  return result;
}

}  // namespace engine::net::detail
