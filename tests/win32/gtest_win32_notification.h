// GoogleTest's Notification built on a Win32 event. mingw-w64's win32 thread model has no std::mutex,
// which GoogleTest's own Notification needs; forced in ahead of GoogleTest with
// GTEST_HAS_NOTIFICATION_=1, so the rest of its Windows threading stays as it is.
#pragma once

#include <windows.h>

namespace testing {
namespace internal {

class Notification {
  public:
    Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

  private:
    HANDLE event_;
};

} // namespace internal
} // namespace testing
