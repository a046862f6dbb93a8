#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/push/PushService.h"

namespace platform {

class Stage;

// A push service that does what it is told: the styles it supports, and what
// a subscription brings (a token, a refusal, or nothing). Tests script it,
// and the phone profiles that stand in for iOS use it with its defaults.
// Every notice is posted to the stage, so it arrives between ticks as a real
// service's would; one posted after the listener went away is dropped.
class ScriptedPush : public PushService {
 public:
  // What a subscription is answered with.
  enum class Answer { kToken, kRefuse, kSilence };

  // A device token in the form phones give it: 64 hexadecimal digits.
  static constexpr const char* kDefaultToken =
      "7a656d6f207374616e642d696e207075736820746f6b656e2030303030303031";

  explicit ScriptedPush(Stage& stage);

  std::vector<Style> styles = {Style::kAlert, Style::kBadge, Style::kSound};
  Answer answer = Answer::kToken;
  std::string token = kDefaultToken;

  std::vector<Style> supportedStyles() const override { return styles; }
  void subscribe(const Options& options) override;

  // Notices as the platform would post them.
  void sendToken(const std::string& token);
  void sendNotification(const Notification& notification);
  void sendStatus(const Status& status);

  // Every subscription asked for, oldest first.
  const std::vector<Options>& subscriptions() const { return subscriptions_; }

 private:
  Stage& stage_;
  std::vector<Options> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
