/*
 * Holds the entries of the club-creation form and decides whether it can go ahead. setNewMode and
 * setExitingMode fill the fields for the two modes, okToContinue finds the first gap, and
 * pressNext turns that into a refusal or a single start. inputs then hands the entries over with
 * the names converted to UTF-8. A name field holds its placeholder until something is typed, so
 * completeness is judged by comparing the two.
 */
#include "rules/clubcreation/ClubCreationForm.h"

#include "rules/clubcreation/NameFieldRules.h"

namespace kelvray {

namespace {
constexpr double kDimmedBadgeAlpha = 0.25;
}  // namespace

// The names copy the placeholder members, not the parameters, which have been moved from by then.
// This relies on the placeholders being declared before the names.
ClubCreationForm::ClubCreationForm(std::u16string namePlaceholder, std::u16string stadiumPlaceholder)
    : namePlaceholder_(std::move(namePlaceholder)),
      stadiumPlaceholder_(std::move(stadiumPlaceholder)),
      clubName_(namePlaceholder_),
      stadiumName_(stadiumPlaceholder_) {}

bool ClubCreationForm::pickBadge(std::size_t index) {
  const auto& badges = ClubBadges::getColoursAndTeamLogos();
  // The lock is checked here as well as the range, so a taken-over club keeps its badge even if
  // the screen passes a pick on.
  if (inputsLocked() || index >= badges.size()) return false;
  selectedLogo_ = badges[index];
  return true;
}

double ClubCreationForm::badgeAlpha(const std::string& imageName) const {
  return !selectedLogo_ || selectedLogo_->right == imageName ? 1.0 : kDimmedBadgeAlpha;
}

void ClubCreationForm::setNewMode() {
  mode_ = Mode::NewClub;
  // The same -1 the form starts with, so the id of a club chosen earlier does not reach the setup.
  existingTeamUUID_ = -1;
  clubName_ = namePlaceholder_;
  stadiumName_ = stadiumPlaceholder_;
  selectedNat_.reset();
  selectedLogo_.reset();
}

void ClubCreationForm::setExitingMode(const ClubFacts& club) {
  clubName_ = NameFieldRules::fromUtf8(club.name);
  stadiumName_ = NameFieldRules::fromUtf8(club.stadium);
  selectedNat_ = club.countryCode;
  selectedLogo_ = ClubBadges::findLogoEntry(club.logoFilename);
  panelShown_ = true;
  mode_ = Mode::TakeOver;
  existingTeamUUID_ = club.uuid;
}

bool ClubCreationForm::isTyped(const std::u16string& text, const std::u16string& placeholder) const {
  // Text equal to the placeholder counts as missing even if the player typed it.
  return !text.empty() && text != placeholder;
}

std::optional<ClubCreationForm::Field> ClubCreationForm::okToContinue() const {
  if (!isTyped(clubName_, namePlaceholder_)) return Field::Name;
  // A nationality set to an empty code is treated like none at all.
  if (!selectedNat_ || selectedNat_->empty()) return Field::Nationality;
  if (!isTyped(stadiumName_, stadiumPlaceholder_)) return Field::Stadium;
  if (!selectedLogo_) return Field::Badge;
  return std::nullopt;
}

ClubCreationForm::NextOutcome ClubCreationForm::pressNext() {
  // A second press while the first is still leaving the screen must not
  // disperse the new squad and rebuild the leagues again.
  if (started_) return {NextOutcome::Kind::Ignored, std::nullopt, std::nullopt};
  if (const auto missing = okToContinue()) return {NextOutcome::Kind::Refused, missing, SoundEffect::Error};
  // Stays set until setupFailed clears it, so further presses are ignored.
  started_ = true;
  return {NextOutcome::Kind::Start, std::nullopt, SoundEffect::Counter};
}

NewClubSetup::Inputs ClubCreationForm::inputs() const {
  // Completeness is not checked here: a missing nationality becomes an empty string and a missing
  // badge leaves the default, so okToContinue should have passed first.
  NewClubSetup::Inputs in;
  in.existingTeamUUID = existingTeamUUID_;
  in.selectedNat = selectedNat_.value_or(std::string());
  if (selectedLogo_) in.selectedLogo = *selectedLogo_;
  in.clubName = NameFieldRules::toUtf8(clubName_);
  in.stadiumName = NameFieldRules::toUtf8(stadiumName_);
  return in;
}

}  // namespace kelvray
