// SPDX-License-Identifier: MIT
#pragma once
// A host file descriptor, closed with its owner: open files, and the
// directories that DOS holds open so that a path is always resolved from
// the folder a drive was given, whatever the host renames or links later.

namespace pc::dos {

class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  ~HostFd();
  HostFd(HostFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  HostFd& operator=(HostFd&& other) noexcept;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace pc::dos
