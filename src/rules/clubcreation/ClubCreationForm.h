#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/career/NewClubSetup.h"
#include "services/SoundEffect.h"
#include "rules/clubcreation/ClubBadges.h"

namespace kelvray {

// What the club-creation screen holds and decides: the mode (a new club or
// a take-over), the two typed names, the nationality and the badge, whether
// the form is complete, and the inputs the club setup runs on. The screen
// shows what this says and plays the sounds it names.
class ClubCreationForm {
 public:
  enum class Mode { Start, NewClub, TakeOver };
  // In the order Next checks them.
  enum class Field { Name, Nationality, Stadium, Badge };

  // What a take-over reads of the chosen club.
  struct ClubFacts {
    int uuid = -1;
    std::string name;
    std::string countryCode;
    std::string stadium;
    std::string logoFilename;
  };

  struct NextOutcome {
    enum class Kind {
      Refused,  // `missing` is the field to flash
      Start,    // run the club setup now
      Ignored,  // the setup has already run
    } kind;
    std::optional<Field> missing;
    std::optional<SoundEffect> sound;
  };

  // The placeholders are the fields' texts while nothing is typed.
  ClubCreationForm(std::u16string namePlaceholder, std::u16string stadiumPlaceholder);

  Mode mode() const { return mode_; }
  bool panelShown() const { return panelShown_; }
  void showPanel() { panelShown_ = true; }
  // A taken-over club's details are its own: nothing can be typed or picked.
  bool inputsLocked() const { return mode_ == Mode::TakeOver; }

  const std::u16string& clubName() const { return clubName_; }
  const std::u16string& stadiumName() const { return stadiumName_; }
  const std::u16string& namePlaceholder() const { return namePlaceholder_; }
  const std::u16string& stadiumPlaceholder() const { return stadiumPlaceholder_; }
  void setClubName(std::u16string text) { clubName_ = std::move(text); }
  void setStadiumName(std::u16string text) { stadiumName_ = std::move(text); }

  const std::optional<std::string>& selectedNat() const { return selectedNat_; }
  void setSelectedNat(std::string code) { selectedNat_ = std::move(code); }
  const std::optional<ClubBadges::Badge>& selectedLogo() const { return selectedLogo_; }
  // False (nothing chosen) while the inputs are locked or for no badge.
  bool pickBadge(std::size_t index);
  // Full for the chosen badge, and for every badge while none is chosen.
  double badgeAlpha(const std::string& imageName) const;

  int existingTeamUUID() const { return existingTeamUUID_; }

  // Back to an empty new club.
  void setNewMode();
  // The club's details fill the form and lock it. A logo that is none of
  // the badges leaves no badge chosen.
  void setExitingMode(const ClubFacts& club);

  // The first field missing, in the order name, nationality, stadium,
  // badge; nothing when the form is complete.
  std::optional<Field> okToContinue() const;
  // Next: refused with the field to flash, or the setup to run (once only).
  NextOutcome pressNext();
  // The setup changed nothing (the club to take over was gone): Next may
  // try again.
  void setupFailed() { started_ = false; }
  bool started() const { return started_; }

  NewClubSetup::Inputs inputs() const;

 private:
  bool isTyped(const std::u16string& text, const std::u16string& placeholder) const;

  std::u16string namePlaceholder_;
  std::u16string stadiumPlaceholder_;
  std::u16string clubName_;
  std::u16string stadiumName_;
  std::optional<std::string> selectedNat_;
  std::optional<ClubBadges::Badge> selectedLogo_;
  int existingTeamUUID_ = -1;
  Mode mode_ = Mode::Start;
  bool panelShown_ = false;
  bool started_ = false;
};

}  // namespace kelvray
