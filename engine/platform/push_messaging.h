#pragma once

#include <string>

#include "engine/core/signal.h"

namespace engine {

/// A push message as the app sees it: who sent it.
struct PushMessage {
  std::string from;
};

/// The push messaging service: a registration token event and a message event, each with
/// the sender's name. Events are raised on the main thread.
class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  Signal<const std::string&, const std::string&>& tokenReceived() { return tokenReceived_; }
  Signal<const std::string&, const PushMessage&>& messageReceived() { return messageReceived_; }

 protected:
  Signal<const std::string&, const std::string&> tokenReceived_;
  Signal<const std::string&, const PushMessage&> messageReceived_;
};

/// The desktop build's push messaging: no service sends anything, so it raises no events by
/// itself; tests drive it to raise them.
class DesktopPushMessaging final : public PushMessaging {
 public:
  explicit DesktopPushMessaging(Log& log) : log_(log) {}
  void deliverToken(const std::string& sender, const std::string& token) {
    tokenReceived_.emit(log_, "push token handler", sender, token);
  }
  void deliverMessage(const std::string& sender, const PushMessage& message) {
    messageReceived_.emit(log_, "push message handler", sender, message);
  }

 private:
  Log& log_;
};

}  // namespace engine
