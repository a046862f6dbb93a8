#pragma once

#include <array>
#include <memory>
#include <vector>

#include "expedition/model/Expedition.h"
#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/Picture.h"
#include "platform/library/RequiredChild.h"

// The adventurer as drawn on the floor column: the figure `_in` with its five
// picture layers, a small HP bar, the name tag and the item-use animation.
// It shows what the rules say of its hero and decides nothing.
class DispYusha : public platform::Clip {
 public:
  static constexpr int materWidth = 43;
  // The left edge, in the floor row's units, that the name tag keeps clear of:
  // the floor's name plate in the row's top-left corner ends at -204, and the
  // tag reaches 30 units left of its hero.
  static constexpr int nameTagMinX = -204 + 30 + 4;
  using ImageRef = std::shared_ptr<const platform::Image>;

  std::vector<platform::RequiredChild> requiredChildren() const;
  // Puts the hero's pictures into the five layers, each centred, and its name.
  void _ini(const std::vector<ImageRef>& murabito, const std::vector<ImageRef>& soubi,
            const std::string& letter, int level);
  // Copies position, direction, opacity, pictures, HP bar and glow from the rules.
  void sync(const Expedition::Yusha& y);
  // Plays the item-use animation for item 1 or 2.
  void itemAni(int n);

  // The layers: body, equipment on the first and second step, fallen body and equipment.
  std::array<platform::Picture*, 6> bitmap{};

 protected:
  void ready() override;

 private:
  platform::Clip* in_ = nullptr;
  platform::DisplayObject* materIn_ = nullptr;
  platform::DisplayObject* name_ = nullptr;
  platform::Clip* ani_ = nullptr;
  int lastBlink_ = 1;
};
