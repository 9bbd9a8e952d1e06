// The lock that lets one run at a time write a result folder: an exclusive
// system lock on a lock file in the folder, held by a TFolderLock and
// dropped by the system when the program ends in any way, a kill included,
// so a lock is never left stale.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace scrivane {

// The lock file in the folder. It stays after the run: only the system's
// lock on it counts, never whether it exists.
inline constexpr std::string_view kLockFileName = ".scrivane.lock";

// Holds the lock until it is released or destroyed; empty when default made.
class TFolderLock {
 public:
  TFolderLock() = default;
  ~TFolderLock() { Release(); }
  TFolderLock(TFolderLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  TFolderLock& operator=(TFolderLock&& other) noexcept;
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return handle_ != -1; }
  void Release();

 private:
  friend bool LockFolder(const std::string&, TFolderLock&, const std::function<void()>&,
                         std::string&, std::string&);
  intptr_t handle_ = -1;
};

// Takes the lock of the folder (which ends with the path separator) into
// `lock`. When another program holds it, `on_wait` is called once and the
// lock is waited for. True when the lock is held, and also when the folder
// cannot be written to at all, so that no lock file can be made there (then
// no run can write it), or when its file system keeps no locks (`warning`
// then says so); `lock` then stays empty. False with the path and the
// system's reason in `error` otherwise.
bool LockFolder(const std::string& folder, TFolderLock& lock, const std::function<void()>& on_wait,
                std::string& error, std::string& warning);

}  // namespace scrivane
