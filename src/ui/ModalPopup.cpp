/*
 * Shows and parks a popup through StagePlacement, starting and stopping `daijin` along with it;
 * the pointer stays null where the layout has none.
 */
#include "ui/ModalPopup.h"

#include "ui/StagePlacement.h"

void ModalPopup::_close() {
  StagePlacement::park(*this);
  if (daijin) daijin->gotoAndStop(1);
}

void ModalPopup::bindDaijin() {
  daijin = childAs<platform::Clip>("daijin");
  if (daijin) daijin->gotoAndStop(1);
}

void ModalPopup::showAtCentre() {
  StagePlacement::showAtCentre(*this);
  if (daijin) daijin->gotoAndPlay(1);
}
