#pragma once

class CastleScreen;

// The castle's one-off notices: the first greeting, the review request, the
// level-clear notice (and the ending after the last level), and the
// strengthening: the construction over the castle, then its complete notice.
class CastleNotices {
 public:
  explicit CastleNotices(CastleScreen& scene) : scene_(scene) {}

  void showFirst();
  void showReview();
  // Look 1 a level cleared, look 2 the last one (the ending follows).
  void showClear(int look);
  void clearOk();
  // The ending has finished: it leaves the screen at the next tick.
  void endingDone();

  // The construction starts for the rank just paid; the gold shows at once.
  void startStrengthening();
  // The per-tick step while the construction shows: the new rank on its
  // change frame, then the hold.
  void strengtheningStep();
  // Fills the strengthening-complete notice for the current castle rank.
  void fillStrengthened();
  void closeStrengthened();

 private:
  void firstOk();
  void reviewOk();
  void reviewNg();

  CastleScreen& scene_;
};
