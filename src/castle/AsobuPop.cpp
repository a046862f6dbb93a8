/*
 * Runs a pop-up with kApps numbered buttons that open other apps' pages in the browser. _ini fills
 * the icons and labels from the app list and wires the buttons; a press goes through _btn, which
 * asks appUrl for the address. An empty address means there is nothing to open, and the refusal
 * sound plays instead.
 */
#include "castle/AsobuPop.h"

#include <algorithm>

#include "app/Main.h"
#include "common/MyUtil.h"
#include "platform/display/TextField.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

namespace {

// An id goes into the address as one path segment: letters, digits, dot,
// underscore and hyphen only, so it can never add a host, a query or a path.
bool plainId(const std::string& id) {
  // "." and ".." consist of allowed characters, but in an address they mean the current and the
  // parent folder.
  if (id.empty() || id == "." || id == "..") return false;
  return std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

}  // namespace

std::vector<platform::RequiredChild> AsobuPop::requiredChildren() const {
  using platform::RequiredChild;
  // These names must match the ones _ini binds.
  std::vector<RequiredChild> r = {RequiredChild::of("close_btn")};
  for (int i = 1; i <= kApps; ++i) {
    const std::string b = "btn" + std::to_string(i);
    r.push_back(RequiredChild::of(b));
    r.push_back(RequiredChild::of<platform::Clip>(b + ".icon"));
    r.push_back(RequiredChild::of<platform::TextField>(b + ".label"));
  }
  return r;
}

void AsobuPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  StagePlacement::park(*this);
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  for (int i = 1; i <= kApps; ++i) {
    const std::string b = "btn" + std::to_string(i);
    bind::need<platform::Clip>(*this, b + ".icon")->gotoAndStop(i);
    const auto& apps = main->otherApps();
    // With fewer apps than buttons the spare ones get an empty label but stay wired.
    bind::need<platform::TextField>(*this, b + ".label")
        ->setText(i <= static_cast<int>(apps.size()) ? apps[i - 1].title : "");
    wire(*bind::need(*this, b), [this, i] { _btn(i); });
  }
}

std::string AsobuPop::appUrl(int n) const {
  const auto& apps = main->otherApps();
  // `n` counts from 1. The range is tested first, so the index is valid when the id is read.
  if (n < 1 || n > static_cast<int>(apps.size()) || !plainId(apps[n - 1].id)) return {};
  return "http://" + main->domain() + "/" + apps[n - 1].id;
}

void AsobuPop::_btn(int n) {
  const std::string url = appUrl(n);
  if (url.empty()) {
    main->sound().ngSound.play();
    return;
  }
  main->sound().clickSound.play();
  MyUtil::webOpen(main->browser(), url);
}
