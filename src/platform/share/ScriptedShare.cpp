/*
 * Plays out a share sheet without a platform: each step is checked against the scripted failure,
 * accepted content gathers in the sheet, and launching copies it to the service's list and the
 * log. The sheet alone owns its completion while the service keeps weak handles, so releasing a
 * sheet both cancels its pending report and lowers the held count. Reports go through the stage's
 * queue and run when that queue does.
 */
#include "platform/share/ScriptedShare.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/stage/Stage.h"

namespace platform {

namespace {

// The text on one log line: line breaks written as escapes.
std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

class ScriptedShare::Sheet : public ShareSheet {
 public:
  Sheet(ScriptedShare& owner, std::shared_ptr<Completion> onComplete)
      : owner_(&owner), ownerAlive_(owner.alive_), onComplete_(std::move(onComplete)) {}

  bool clear() override {
    if (!takes(Step::kClear)) return false;
    content_ = {};
    return true;
  }
  bool setText(const std::string& text) override {
    if (!takes(Step::kSetText)) return false;
    content_.text = text;
    return true;
  }
  bool addUrl(const std::string& url) override {
    if (!takes(Step::kAddUrl)) return false;
    content_.urls.push_back(url);
    return true;
  }
  bool addImage(std::shared_ptr<const Image> image) override {
    // A null image is refused before the script is consulted, so it leaves no log line.
    if (!image || !takes(Step::kAddImage)) return false;
    content_.images.push_back(std::move(image));
    return true;
  }
  bool launch() override {
    if (!takes(Step::kLaunch)) return false;
    std::string urls, pictures;
    // The comma depends on what has been joined so far: "a" and "b" give "a,b".
    for (const auto& u : content_.urls) urls += (urls.empty() ? "" : ",") + u;
    for (const auto& i : content_.images) pictures += (pictures.empty() ? "" : ",") + i->name();
    logInfo("share: text=", oneLine(content_.text), " url=", urls, " picture=", pictures);
    // Stored as a copy, so refilling the sheet later leaves this record as launched.
    owner_->launched_.push_back(content_);
    // Must be set before complete(), which reports to whatever sheet this names.
    owner_->last_ = onComplete_;
    if (owner_->completeOnLaunch) owner_->complete(true);
    return true;
  }

 private:
  bool takes(Step step) const {
    // Checked first, because the owner pointer dangles once the service is gone.
    if (ownerAlive_.expired()) return false;
    if (owner_->failAt != step) return true;
    logInfo("share: the sheet refused a step (scripted failure)");
    return false;
  }

  ScriptedShare* owner_;
  std::weak_ptr<bool> ownerAlive_;
  std::shared_ptr<Completion> onComplete_;
  Shared content_;
};

ScriptedShare::ScriptedShare(Stage& stage) : stage_(stage) {}

std::unique_ptr<ShareSheet> ScriptedShare::createSheet(Target, Completion onComplete) {
  if (!offered || failAt == Step::kCreate) {
    logInfo("share: no sheet could be made");
    return nullptr;
  }
  auto completion = std::make_shared<Completion>(std::move(onComplete));
  made_.push_back(completion);
  return std::make_unique<Sheet>(*this, std::move(completion));
}

void ScriptedShare::complete(bool shared) {
  // The handle is copied now, so a launch before the queue runs does not redirect this report.
  stage_.post([target = last_, shared] {
    // Held while it runs: the handler may release the sheet it came from.
    if (auto c = target.lock(); c && *c) (*c)(shared);
  });
}

int ScriptedShare::sheetsHeld() const {
  return static_cast<int>(
      std::count_if(made_.begin(), made_.end(), [](const auto& w) { return !w.expired(); }));
}

}  // namespace platform
