#include "support/folder_lock.h"

#include "support/platform.h"

namespace scrivane {

TFolderLock& TFolderLock::operator=(TFolderLock&& other) noexcept {
  // Without this check a self-move would release the lock it is meant to keep.
  if (this != &other) {
    Release();
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

void TFolderLock::Release() {
  if (handle_ == -1) return;
  platform::ReleaseFileLock(handle_);
  handle_ = -1;
}

bool LockFolder(const std::string& folder, TFolderLock& lock, const std::function<void()>& on_wait,
                std::string& error, std::string& warning) {
  lock.Release();
  const std::string path = folder + std::string(kLockFileName);
  std::string reason;
  intptr_t handle = -1;
  platform::LockState state = platform::AcquireFileLock(path, false, handle, reason);
  if (state == platform::LockState::Busy) {
    if (on_wait) on_wait();
    state = platform::AcquireFileLock(path, true, handle, reason);
  }
  switch (state) {
    case platform::LockState::Held:
      lock.handle_ = handle;
      return true;
    case platform::LockState::ReadOnly:
      return true;
    case platform::LockState::Unsupported:
      warning = "The result folder " + folder + " cannot be locked (" + reason +
                "); a second run on it at the same time would mix its files with this one's.";
      return true;
    case platform::LockState::Busy:
    case platform::LockState::Failed:
      break;
  }
  error = "Cannot lock the result folder with " + path + ": " + reason;
  return false;
}

}  // namespace scrivane
