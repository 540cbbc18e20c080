// SPDX-License-Identifier: MIT
#pragma once
// The I/O port space. Devices map the ports they decode; a read of a port
// that nothing decodes answers FFh (an open bus), a write is dropped.

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace pc {

class IoBus {
 public:
  using Reader = std::function<uint8_t()>;
  using Writer = std::function<void(uint8_t)>;

  void map(uint16_t port, Reader reader, Writer writer) {
    ports_[port] = Port{std::move(reader), std::move(writer)};
  }
  void unmap(uint16_t port) { ports_.erase(port); }

  uint8_t in8(uint16_t port) const {
    auto it = ports_.find(port);
    return it != ports_.end() && it->second.reader ? it->second.reader() : 0xFF;
  }
  void out8(uint16_t port, uint8_t value) const {
    auto it = ports_.find(port);
    if (it != ports_.end() && it->second.writer) it->second.writer(value);
  }

 private:
  struct Port {
    Reader reader;
    Writer writer;
  };
  std::unordered_map<uint16_t, Port> ports_;
};

}  // namespace pc
