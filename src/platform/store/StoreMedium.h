#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/store/SaveHealth.h"

namespace platform {

// Where flushed stores live: what a flush writes and the next open reads back.
// The game's medium is a folder of fsync'd files; simulations and crash tests
// use memory images, each exactly what a kill at that instant would leave.
class StoreMedium {
 public:
  struct Loaded {
    bool present = false;  // false: never written, the store starts empty
    std::string text;
    std::string problem;  // when present but unusable: why, for the log
  };

  virtual ~StoreMedium() = default;

  // The text store `name` was last written with. A copy longer than maxBytes
  // comes back as a problem, without being read whole.
  virtual Loaded read(const std::string& name, std::size_t maxBytes) = 0;
  // Replaces the stored copy whole, or leaves the old one: never a mix. A
  // failure is logged and reported as false.
  virtual bool write(const std::string& name, const std::string& text) = 0;
  // Moves the stored copy out of the store's way, keeping it; logs why.
  virtual void setAside(const std::string& name, const std::string& why) = 0;
  // Where store `name` is kept, for messages.
  virtual std::filesystem::path where(const std::string& name) const = 0;
  // Work a write may leave for later so that its data reaches the medium
  // sooner (for files: letting go of the copies it replaced, making the next
  // temporary files). The writer thread calls it once a batch is written; a
  // write left untidied does it first itself.
  virtual void tidy() {}

  // How the writes of its stores went (each store's flush reports here).
  SaveHealth& health() { return health_; }

 private:
  SaveHealth health_;
};

}  // namespace platform
