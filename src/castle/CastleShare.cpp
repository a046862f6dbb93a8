/*
 * Shares a text from the castle by one of two ways. Both entry points first ask whether the device
 * offers a share sheet, and without one they pass the text to the game's `_tw`. Otherwise
 * shareOnSheet() replaces the sheet in `socialTW`, asks for the picture, fills the sheet step by
 * step and launches it.
 */
#include "castle/CastleShare.h"

#include <exception>

#include "app/Main.h"
#include "castle/CastleScreen.h"
#include "castle/Murabito.h"
#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/share/ShareService.h"

namespace {

// The first line of every share.
constexpr const char* kShareOpening =
    platform::N_("王様「樹齢千年の木で作ったこんぼうである」勇者「しょぼ・・」");

// Whether the device has a share sheet for the share's service.
bool shareSheetOffered(const Main& main) {
  // The share service may be null, so it is tested before it is asked.
  return main.share() && main.share()->available(platform::ShareService::Target::kTwitter);
}

}  // namespace

void CastleShare::shareLine() {
  auto& s = scene_;
  // Read from the message box, so the shared line is the one on display, with its names already
  // filled in.
  const auto* t = dynamic_cast<const platform::TextField*>(s.msg_mc->child("msg_txt"));
  const std::string line = t ? t->text() : std::string();
  s.game().sound().clickSound.play();
  if (!shareSheetOffered(s.game())) {
    s.game()._tw(line);
    return;
  }
  // The constant is only marked for translation; resolving it here gives the wording at the time
  // of the share.
  const std::string opening = s.game().library().translator().resolve(kShareOpening);
  shareOnSheet(opening + "\n-------------------\n" + line, [this] { return sharePicture(); });
}

void CastleShare::shareGame() {
  auto& s = scene_;
  if (!shareSheetOffered(s.game())) {
    s.game()._tw("");
    return;
  }
  // The picture function runs before shareOnSheet() returns, so holding the scene by reference is
  // enough.
  shareOnSheet(s.game().library().translator().resolve(kShareOpening) + "\n", [&s] {
    if (!s.SNSBIT) s.SNSBIT = s.game().library().image("SNSBIT");
    return s.SNSBIT;
  });
}

void CastleShare::replaceSocailUI() {
  auto& s = scene_;
  // The old sheet goes first: its outcome, if still on its way, is dropped.
  s.socialTW.reset();
  s.socialTW = s.game().share()->createSheet(platform::ShareService::Target::kTwitter,
                                             [this](bool shared) { onConmpleteTW(shared); });
}

void CastleShare::onConmpleteTW(bool) {}

// Follows the conversation's `stat`: the king's picture in 1, the handed piece in 2 and 3, the
// villager's second look in 5 and the minister's in 6. Null is a valid answer and means a share
// without a picture.
std::shared_ptr<const platform::Image> CastleShare::sharePicture() const {
  auto& s = scene_;
  auto& pictures = s.game().pictures();
  const auto& murabito = *s.murabito;
  switch (s.stat) {
    case 1:
      return s.game().library().image("King-1");
    case 2:
    case 3:
      if (murabito.soubiNo < 1 || murabito.soubiNo > Limits::soubiMax) return nullptr;
      return pictures.getSoubiBitMapDataIcon(murabito.soubiNo);
    case 5: {
      if (murabito.murabitoNo < 1 || murabito.murabitoNo > Limits::murabitoMax) return nullptr;
      const auto& looks = pictures.getMurabitoBitMapData(murabito.murabitoNo);
      return looks.size() > 1 ? looks[1] : nullptr;
    }
    case 6:
      return s.game().library().image("Minister-1");
    default:
      return nullptr;
  }
}

void CastleShare::shareOnSheet(
    const std::string& text,
    const std::function<std::shared_ptr<const platform::Image>()>& picture) {
  auto& s = scene_;
  // A refused step ends the share quietly: the player sees nothing, and the
  // browser does not open in its place.
  try {
    replaceSocailUI();
    // Asked for inside the try, so a picture that throws ends the share just as a failing sheet
    // does.
    auto image = picture();
    auto& sheet = s.socialTW;
    // Stops at the first step that returns false, so launch() is reached only with everything in
    // place. A null picture counts as done.
    const bool done = sheet && sheet->clear() && sheet->setText(text) &&
                      sheet->addUrl("http://" + s.game().domain() + "/rq-zemo") &&
                      (!image || sheet->addImage(std::move(image))) && sheet->launch();
    if (!done) platform::logWarn("share: the share sheet failed; nothing was shared");
  } catch (const std::exception& e) {
    platform::logWarn("share: the share sheet failed: ", e.what());
  }
}
