#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The keys a store may hold and what each of them may hold, given by the game.
// A store that has rules passes every write through them, so that what it
// holds, and so what it writes, is what its load checks accept unchanged.
class KeyRules {
 public:
  virtual ~KeyRules() = default;

  // Makes `value` one that `key` may hold, as the load checks would make it,
  // and says why it had to change (left empty when it is kept as given).
  // False when the key is not one of the store's: nothing is written.
  virtual bool admit(const std::string& key, nlohmann::json& value, std::string& why) const = 0;
};

}  // namespace platform
