/*
 * Records each subscription and answers it as scripted, through the same send methods that can be
 * called directly. Those methods post closures to the stage, and a callback is looked up only when
 * its closure runs.
 */
#include "platform/push/ScriptedPush.h"

#include "platform/stage/Stage.h"

namespace platform {

ScriptedPush::ScriptedPush(Stage& stage) : stage_(stage) {}

void ScriptedPush::subscribe(const Options& options) {
  subscriptions_.push_back(options);
  switch (answer) {
    case Answer::kToken:
      sendToken(token);
      break;
    case Answer::kRefuse:
      sendStatus({"error", "subscription refused"});
      break;
    case Answer::kSilence:
      break;
  }
}

void ScriptedPush::sendToken(const std::string& t) {
  // The raw this is used only after the weak pointer shows the service still exists.
  stage_.post([this, alive = std::weak_ptr<bool>(alive_), t] {
    if (alive.lock() && onToken) onToken(t);
  });
}

void ScriptedPush::sendNotification(const Notification& n) {
  stage_.post([this, alive = std::weak_ptr<bool>(alive_), n] {
    if (alive.lock() && onNotification) onNotification(n);
  });
}

void ScriptedPush::sendStatus(const Status& s) {
  stage_.post([this, alive = std::weak_ptr<bool>(alive_), s] {
    if (alive.lock() && onStatus) onStatus(s);
  });
}

}  // namespace platform
