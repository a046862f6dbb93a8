#pragma once

#include <memory>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/library/RequiredChild.h"

// The castle grounds at the top of the floor column, where the party sets out.
class ListMenuDT : public platform::Clip {
 public:
  int listNo = 0;

  std::vector<platform::RequiredChild> requiredChildren() const;
  // Puts the level's top backdrop under everything and shows the castle rank.
  void _ini(std::shared_ptr<const platform::Image> haikeiBit, int shiroRank);
  void _remove() {}
};
