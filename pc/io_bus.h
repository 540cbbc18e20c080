// SPDX-License-Identifier: MIT
#pragma once
// The I/O port space. Devices map the ports they decode; a read of a port
// that nothing decodes answers FFh (an open bus), a write is dropped.

#include <cstdint>
#include <functional>
#include <vector>

namespace pc {

class IoBus {
 public:
  using Reader = std::function<uint8_t()>;
  using Writer = std::function<void(uint8_t)>;

  // Every port leads to a slot of ports_ by one look in a table (the BIOS
  // writes the CRT controller's cursor registers for every character it
  // puts out); slot 0 is the open bus.
  IoBus() : slot_of_(PORTS, 0), ports_(1) {}

  void map(uint16_t port, Reader reader, Writer writer) {
    uint16_t& slot = slot_of_[port];
    if (slot == 0) {
      slot = uint16_t(ports_.size());
      ports_.emplace_back();
    }
    ports_[slot] = Port{std::move(reader), std::move(writer)};
  }
  void unmap(uint16_t port) {
    ports_[slot_of_[port]] = Port{};
    slot_of_[port] = 0;
  }

  uint8_t in8(uint16_t port) const {
    const Port& p = ports_[slot_of_[port]];
    return p.reader ? p.reader() : 0xFF;
  }
  void out8(uint16_t port, uint8_t value) const {
    const Port& p = ports_[slot_of_[port]];
    if (p.writer) p.writer(value);
  }

 private:
  static constexpr size_t PORTS = 0x10000;
  struct Port {
    Reader reader;
    Writer writer;
  };
  std::vector<uint16_t> slot_of_;
  std::vector<Port> ports_;
};

}  // namespace pc
