/*
 * Shows a band when the stores' health hands over a notice, and counts it down by polls. The layer
 * owns the band and band_ only points to it, so the layer must outlive this object, whose
 * destructor takes the band down.
 */
#include "app/SaveNotice.h"

#include "platform/display/Msg.h"
#include "platform/display/TextField.h"

SaveNotice::SaveNotice(platform::Container& layer, const platform::Library& library,
                       platform::SaveHealth& health)
    : layer_(layer), library_(library), health_(health) {}

SaveNotice::~SaveNotice() {
  hide();
}

std::string SaveNotice::message(const platform::SaveHealth::Notice& notice) {
  const std::string where = notice.where.string();
  if (notice.trouble == platform::SaveHealth::Trouble::notLocked) {
    return platform::Msg("データフォルダを確保できないため、\nこのプレイは保存されません。\n{1}")
        .arg(where);
  }
  return platform::Msg(
             "データを保存できません。\n空き容量と書き込みの許可を\nお確かめください。\n{1}")
      .arg(where);
}

void SaveNotice::poll() {
  if (const auto notice = health_.takeNotice()) show(*notice);
  if (!band_) return;
  // The poll that shows a band already counts: 192 becomes 191 at once, and the band goes 191
  // polls later.
  if (--ticksLeft_ <= 0) return hide();
  // Above whatever the game put on the screen since.
  layer_.setChildIndex(band_, layer_.numChildren() - 1);
}

void SaveNotice::show(const platform::SaveHealth::Notice& notice) {
  // A new notice replaces a band still showing and restarts its time.
  hide();
  auto band = library_.create("SaveNotice");
  if (auto* text = dynamic_cast<platform::TextField*>(band->child("msg_txt"))) {
    text->setText(message(notice));
  }
  band->name = "saveNotice";
  band_ = layer_.addChild(std::move(band));
  ticksLeft_ = kShowTicks;
}

void SaveNotice::hide() {
  if (!band_) return;
  layer_.removeChild(band_);
  band_ = nullptr;
}
