#pragma once
// Root passes every permission check, which would make write-protected files and folders writable. This
// drops the overriding capabilities from the calling thread and from the threads it starts, for the
// guard's lifetime.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mox::testing {

class PermissionChecksEnforced {
 public:
  PermissionChecksEnforced() {
    EXPECT_EQ(syscall(SYS_capget, &header_, saved_), 0);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
      reduced[cap / 32].effective &= ~(1u << (cap % 32));
    EXPECT_EQ(syscall(SYS_capset, &header_, reduced), 0);
  }
  ~PermissionChecksEnforced() { syscall(SYS_capset, &header_, saved_); }
  PermissionChecksEnforced(const PermissionChecksEnforced&) = delete;
  PermissionChecksEnforced& operator=(const PermissionChecksEnforced&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

}  // namespace mox::testing
