#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/career/TextMessage.h"
#include "model/world/GameComponent.h"

namespace kelvray {

// The inbox: the messages the game posts, in posting order. The inbox screen
// removes the ones the player dismisses straight from `messages()`.
class UserMessages : public GameComponent {
 public:
  using Messages = std::vector<std::unique_ptr<TextMessage>>;

  // The sender of the game's own messages.
  static constexpr const char* kGameSender = "Quillwick";

  // The live list.
  Messages& messages() { return messages_; }
  const Messages& messages() const { return messages_; }

  // Posts finished texts, stamped with the calendar's season and week
  // (1-based) at this moment. Returns the message posted.
  TextMessage& addMessageFrom(const std::string& from, const std::string& fromTitle, const std::string& msg,
                              const std::optional<std::string>& icon);
  void removeAll() { messages_.clear(); }
  // The welcome message of a new career.
  void addStartingMessages();
  // One of the game's tips, picked at random.
  void addRandomGameTipMessage();
  // The tip keys a tip is picked from now: the logo-package tip only while
  // logo import is offered.
  static std::vector<std::string> getGameTipKeys();

  void newGame() override;
  void weeklyProcessing() override;
  void debug() const override;

  std::string archiveClassName() const override { return "UserMessages"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  Messages messages_;
};

}  // namespace kelvray
