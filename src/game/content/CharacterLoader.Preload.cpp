// The preload: size queries, the reachability check, and the downloads behind the download popup.
#include "game/content/CharacterLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Services.h"
#include "game/content/ContentPopups.h"
#include "game/content/LoadFailEvent.h"
#include "game/content/LoadSteps.h"
#include "game/content/SongDataLoader.h"
#include "game/content/SongLoader.h"
#include "game/core/GameUtils.h"

#include <fmt/format.h>

namespace {
using engine::assets::Catalog;
using engine::assets::OpStatus;
}  // namespace

// Stopping the coroutine first keeps the old sequence from acting on the handle released here.
// Only a transfer still running is released, since the sequence releases a finished one itself.
// The popupShown_ test limits the unlock to a lock that this preload took.
void CharacterLoader::StopPreload() {
  engine::StopCoroutine(preloadTask_);
  preloadTask_ = {};
  if (downloadHandle && !downloadHandle->IsDone()) Catalog().Release(downloadHandle);
  if (popupShown_) {
    popupShown_ = false;
    GetContentPopups().HideLoadingData();
    GetContentPopups().LockInput(false);
  }
}

void CharacterLoader::AnswerPreload(bool ok) {
  if (auto done = loadDepenCallback) done(ok);  // a copy: the callback may start the next preload
}

void CharacterLoader::PreLoadData(const std::vector<std::string>& lstChar, const std::string& _songName,
                                  std::function<void(bool)> _loadCallback) {
  // Runs before the new callback is stored, so the replaced preload's caller gets no answer at
  // all.
  StopPreload();
  loadDepenCallback = std::move(_loadCallback);
  std::vector<std::string> names, files;
  for (const std::string& name : lstChar) AddCharacterToDownload(names, name);
  for (const std::string& name : names)
    if (!IsLocal(name)) files.push_back(serverDataUrl + name + ".prefab");
  if (SongLoader* songs = SongLoader::Instance()) {
    for (std::string& key : songs->GetListFileDownFromServer(_songName)) files.push_back(std::move(key));
  }
  if (SongDataLoader* charts = SongDataLoader::Instance()) {
    if (auto key = charts->GetListFileDataPreload(_songName)) files.push_back(std::move(*key));
  }
  // With nothing remote to check, the answer comes before this call returns, so callers must be
  // ready for a synchronous callback.
  if (files.empty()) {
    AnswerPreload(true);
    return;
  }
  preloadTask_ = engine::StartCoroutine(*this, PreloadSequence(std::move(files)));
}

engine::flow::Task CharacterLoader::PreloadSequence(std::vector<std::string> files) {
  ContentPopups& popups = GetContentPopups();
  const double startSec = engine::Time().realTime;
  // Bounded on the catalog's clock, which passes as transfers do (a headless frame clock runs ahead).
  const double deadlineSec = Catalog().Now() + preloadLimitSec;
  // Tells a timeout from an ordinary failure in the log; callers ignore the result and report the
  // load failure either way.
  auto overdue = [this, deadlineSec](const std::string& key) {
    if (Catalog().Now() < deadlineSec) return false;
    engine::log::Warn("preload: {} not ready within {} s; giving up", key, preloadLimitSec);
    return true;
  };
  float totalMb = 0;
  std::vector<std::string> fetch;
  bool sizeFailed = false;
  for (const std::string& key : files) {
    auto size = Catalog().GetDownloadSize(key);
    // One deadline covers all queries and downloads together: with a 30 s limit, queries that take
    // 10 s leave 20 s for the transfers.
    co_await WaitForOperation(size, deadlineSec);
    if (size->Status() != OpStatus::Succeeded) {
      overdue(key);
      ReportLoadFail(key);
      sizeFailed = true;
      break;
    }
    // A size of 0 means nothing to fetch. Megabytes are decimal, so 2,500,000 bytes add 2.5, and
    // the total serves only the log event.
    if (size->Result() > 0) {
      totalMb += static_cast<float>(size->Result()) / 1000000.f;
      fetch.push_back(key);
    }
  }
  if (sizeFailed) {
    popups.ShowLoadError();
    AnswerPreload(false);
    popups.LockInput(false);
    co_return;
  }
  // Asked only when something must be fetched, so a song already on the device passes offline. An
  // unset isReachable counts as reachable.
  if (!fetch.empty() && !(isReachable ? isReachable() : true)) {
    popups.ShowLoadError();
    GameUtils::LogDesignEvent("log_preload_resource_internet_notreachable");
    AnswerPreload(false);
    popups.LockInput(false);
    co_await engine::flow::NextFrame();
    co_return;
  }
  if (fetch.empty()) {
    popups.LockInput(false);
    AnswerPreload(true);
    co_await engine::flow::NextFrame();
    co_return;
  }

  popups.ShowLoadingData();
  popups.LockInput(true);
  // Lets StopPreload take down the popup and the lock if this coroutine is stopped during a
  // download.
  popupShown_ = true;
  for (size_t i = 0; i < fetch.size(); ++i) {
    popups.UpdateFileCount(static_cast<int>(i + 1), static_cast<int>(fetch.size()));
    popups.UpdateProgress(0);
    co_await DependencyDownload(fetch[i], deadlineSec);
    // A local copy, because the callback run by AnswerPreload may start another preload that
    // replaces downloadHandle before the release below.
    auto download = downloadHandle;
    if (download->Status() == OpStatus::Succeeded) {
      Catalog().Release(download);
      continue;
    }
    overdue(fetch[i]);
    ReportLoadFail(fetch[i]);
    popups.ShowLoadError();
    popups.HideLoadingData();
    popups.LockInput(false);
    popupShown_ = false;
    AnswerPreload(false);
    Catalog().Release(download);
    co_return;
  }
  const float elapsedSec = static_cast<float>(engine::Time().realTime - startSec);
  GameUtils::LogDesignEvent(fmt::format("log_down_time_{}_size_{}", elapsedSec, totalMb));
  popups.LockInput(false);
  popups.HideLoadingData();
  // Cleared before answering, so a preload started from the callback does not take this popup down
  // again.
  popupShown_ = false;
  AnswerPreload(true);
}

// Returns on completion or at the deadline without saying which; the caller reads the status from
// downloadHandle.
engine::flow::Task CharacterLoader::DependencyDownload(std::string key, double deadlineSec) {
  downloadHandle = Catalog().DownloadDependencies(key, false);
  auto op = downloadHandle;
  // Shared with the completion callback, which may fire after the deadline or a stop has ended
  // this coroutine.
  auto delivered = std::make_shared<bool>(false);
  op->OnCompleted([delivered](engine::assets::Operation&) { *delivered = true; });
  ProgressThrottle shown;
  while (!*delivered && Catalog().Now() < deadlineSec) {
    if (shown.Rise(op->PercentComplete())) GetContentPopups().UpdateProgress(shown.last);
    co_await engine::flow::NextFrame();
  }
}
