#pragma once

#include <string>
#include <vector>

#include "castle/CastlePop.h"

// The maker's other apps: seven buttons, each opening that app's page on the
// promotion server in the browser.
class AsobuPop : public CastlePop {
 public:
  static constexpr int kApps = 7;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  // Button 1 to 7 was tapped.
  void _btn(int n);
  // The page of app `n`: the promotion server's address and the app's id;
  // empty when there is no such app or its id is not a plain name.
  std::string appUrl(int n) const;
};
