#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/share/ShareService.h"

namespace platform {

class Stage;

// A share service that does what it is told: whether it offers a sheet, the
// step at which it refuses, and when a launched sheet reports back. It keeps
// what every launched sheet held and writes each to the log as a
// "share: text=… url=… picture=…" line. Tests script it, and the phone
// profiles that stand in for iOS use it with its defaults. Completions are
// posted to the stage, so they arrive between ticks as a real sheet's would;
// one whose sheet was released first is dropped.
class ScriptedShare : public ShareService {
 public:
  // A step of making and filling a sheet, to refuse.
  enum class Step { kNone, kCreate, kClear, kSetText, kAddUrl, kAddImage, kLaunch };

  // What one launched sheet held.
  struct Shared {
    std::string text;
    std::vector<std::string> urls;
    std::vector<std::shared_ptr<const Image>> images;
  };

  explicit ScriptedShare(Stage& stage);

  // Whether a sheet is offered at all.
  bool offered = true;
  // The step that fails from now on (kNone: every step succeeds).
  Step failAt = Step::kNone;
  // Whether a launched sheet reports a completed share by itself, as a player
  // who posts at once would; otherwise complete() does.
  bool completeOnLaunch = true;

  bool available(Target) const override { return offered; }
  std::unique_ptr<ShareSheet> createSheet(Target target, Completion onComplete) override;

  // Posts the completion of the sheet launched last; nothing when that sheet
  // has been released.
  void complete(bool shared);

  // Every launched sheet's contents, oldest first.
  const std::vector<Shared>& launched() const { return launched_; }
  // Sheets made so far, and those still held by the game.
  int sheetsMade() const { return static_cast<int>(made_.size()); }
  int sheetsHeld() const;

 private:
  class Sheet;

  Stage& stage_;
  std::vector<Shared> launched_;
  // Each sheet's completion lives as long as the sheet: a weak handle to it
  // tells whether the sheet is still held.
  std::vector<std::weak_ptr<Completion>> made_;
  std::weak_ptr<Completion> last_;
  // Sheets that outlive the service refuse every step.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
