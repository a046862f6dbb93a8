#pragma once

#include <functional>
#include <utility>

#include "platform/display/Clip.h"
#include "ui/HandlerSet.h"

class Main;

// What every popup of a screen shares, whatever screen owns it: one hidden
// instance made with the screen; `_open` shows it at the centre of the stage
// and starts the minister talking where it has one (`daijin`); `_close` parks
// it off the stage with the minister stopped; `_remove` unwires every control
// it wired. Its background covers the screen, so while it is open only its own
// controls take taps.
class ModalPopup : public platform::Clip {
 public:
  // Fills and shows the popup.
  virtual void _open() { showAtCentre(); }
  virtual void _close();
  virtual void _remove() { handlers.clear(); }
  bool isOpen() const { return visible; }
  // A popup that another folder gives a screen is handed the game and that
  // screen here, once, from the screen's constructor.
  virtual void attach(Main& main, platform::Container& screen) {}

  // The minister figure, when the popup has one.
  platform::Clip* daijin = nullptr;

 protected:
  // Binds the minister figure (if any) and stops it; call once the layout's
  // children are in place.
  void bindDaijin();
  // Shows the popup at (320, 480) and starts the minister talking.
  void showAtCentre();
  // Acts when the finger is lifted on the element; removed by _remove.
  void wire(platform::DisplayObject& element, std::function<void()> action) {
    handlers.onRelease(element, std::move(action));
  }

  HandlerSet handlers;
};
