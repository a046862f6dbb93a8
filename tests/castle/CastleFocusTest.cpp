#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "platform/input/Focus.h"

namespace {

using platform::KeyAction;

struct FocusFixture : CastleFixture {
  using CastleFixture::CastleFixture;
  platform::Focus& focus() { return h.stage().focus(); }
  std::string focused() {
    platform::DisplayObject* o = focus().focused();
    return o ? ScriptRunner::pathOf(h.stage(), *o) : "none";
  }
  std::string press(KeyAction a) {
    focus().act(a);
    h.stage().runPosted();
    return focused();
  }
  std::string order() {
    std::string s;
    for (platform::DisplayObject* o : focus().controls()) {
      s += (s.empty() ? "" : " ") + ScriptRunner::pathOf(h.stage(), *o);
    }
    return s;
  }
};

}  // namespace

TEST(CastleFocus, Explore) {
  FocusFixture f;
  f.passBanner();
  std::cout << f.order() << "\n";
  std::cout << f.press(KeyAction::Next) << "\n";
}
