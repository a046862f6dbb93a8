/*
 * Moves an element between its shown and parked places and recognises the parked one.
 */
#include "ui/StagePlacement.h"

#include "platform/display/DisplayObject.h"

void StagePlacement::showAtCentre(platform::DisplayObject& element) {
  element.visible = true;
  element.x = kCentreX;
  element.y = kCentreY;
}

void StagePlacement::park(platform::DisplayObject& element) {
  element.visible = false;
  element.x = platform::kParkX;
}

bool StagePlacement::isParked(const platform::DisplayObject& element) {
  // Both tests are needed: an element merely hidden at its place doesn't count as parked.
  return !element.visible && element.x == platform::kParkX;
}
