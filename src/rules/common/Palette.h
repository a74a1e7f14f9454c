#pragma once

#include <array>
#include <cstdint>

// The game's look in one place: every colour a screen paints, as a packed
// 0xRRGGBBAA number (the screens turn it into Qt's colour with
// colourFromRGBA in ui/framework/Colours.h). Plain C++ on purpose, so the
// rules can name colours without Qt.
//
// The screen, panel and header colours are picked to sit under the bundle's
// art, which is drawn in white and gold with navy (0x14213D) outlines; the
// rest are the colours each screen names for its texts and marks. Role colours and the
// percent scale are rules, not looks: they stay in foundation's Helper.
namespace kelvray::palette {

// ---- Screens ----
// The dark navy the art's outlines are drawn in, lifted a touch at the top
// and sunk at the bottom so a full screen reads as a gentle gradient.
inline constexpr std::uint32_t kScreenBackground = 0x14213DFF;
inline constexpr std::uint32_t kScreenBackgroundTop = 0x1B2C50FF;
inline constexpr std::uint32_t kScreenBackgroundBottom = 0x0C152AFF;
// The bar across the top of a screen (title, back, balance): a lighter band
// of the same navy, opaque so lists scroll under it cleanly.
inline constexpr std::uint32_t kHeaderBar = 0x22365EFF;
// The hairline under the header bar and between panels.
inline constexpr std::uint32_t kSeparator = 0xFFFFFF1A;

// ---- Popups ----
// The panel a dialog stands on, and its rim.
inline constexpr std::uint32_t kPanel = 0x1D2F55FF;
inline constexpr std::uint32_t kPanelRim = 0xFFFFFF30;
// What covers the screen beneath a popup: a dark navy veil standing in for
// the dark blur; black at 0.9 where translucency is unwanted.
inline constexpr std::uint32_t kPopupVeil = 0x070C18C8;
inline constexpr std::uint32_t kPopupVeilOpaque = 0x000000E6;

// ---- Text ----
inline constexpr std::uint32_t kText = 0xFFFFFFE6;
// The digits after the point of a two-tone number.
inline constexpr std::uint32_t kTextFraction = 0xFFFFFFB6;
// Secondary text: youth fill-ins, captions.
inline constexpr std::uint32_t kTextDim = 0xFFFFFF90;
// The user's own club, and the fraction of its two-tone numbers.
inline constexpr std::uint32_t kUserClub = 0xFFFF00FF;
inline constexpr std::uint32_t kUserClubFraction = 0xFFFF00B0;
inline constexpr std::uint32_t kManOfTheMatch = 0x6EDD86FF;

// ---- Money ----
inline constexpr std::uint32_t kMoneyPositive = 0x2EB82EFF;
inline constexpr std::uint32_t kMoneyNegative = 0xFF6666FF;

// ---- List rows ----
// Plain rows alternate, even rows (from 0) first.
inline constexpr std::uint32_t kRowEven = 0xFFFFFF06;
inline constexpr std::uint32_t kRowOdd = 0xFFFFFF0C;
// League tables: the leader, the promotion places, the relegation places.
inline constexpr std::uint32_t kRowLeader = 0xFFFF0040;
inline constexpr std::uint32_t kRowPromotion = 0xB3FFB330;
inline constexpr std::uint32_t kRowRelegation = 0xFF666650;
// Form boxes: won, lost, drawn (the platform's dark grey).
inline constexpr std::uint32_t kFormWin = 0x00B33CFF;
inline constexpr std::uint32_t kFormLoss = 0xE60000FF;
inline constexpr std::uint32_t kFormDraw = 0x555555FF;
// A substitute's role box.
inline constexpr std::uint32_t kSubstitute = 0xFF5500FF;

// ---- Buttons: backgrounds and borders by look ----
inline constexpr std::uint32_t kButtonBackground = 0x00000010;  // deselected, disabled
inline constexpr std::uint32_t kButtonBackgroundSelected = 0xFFFFFF05;
inline constexpr std::uint32_t kButtonBackgroundHighlighted = 0xFFFFFF30;
inline constexpr std::uint32_t kButtonBorder = 0xFFFFFF30;
inline constexpr std::uint32_t kButtonBorderHighlighted = 0xFFFFFFFF;
// A button's caption before the look's alpha is applied.
inline constexpr std::uint32_t kButtonText = 0xFFFFFFFF;

// ---- Progress bars ----
// The one scheme the game gives its bars: a white fill on a faint white
// underlay inside a grey rim (white level 0.6 at alpha 0.8).
inline constexpr std::uint32_t kBarFill = 0xFFFFFFFF;
inline constexpr std::uint32_t kBarUnderlay = 0xFFFFFF11;
inline constexpr std::uint32_t kBarRim = 0x999999CC;

// ---- Text fields ----
// A field's resting background, and the red it flashes when refused (the
// platform's red).
inline constexpr std::uint32_t kFieldResting = 0xFFFFFF12;
inline constexpr std::uint32_t kFieldRefused = 0xFF3B30FF;

// ---- Particle bursts ----
inline constexpr std::array<std::uint32_t, 5> kParticleColours = {0xE0BBE4FF, 0x957DADFF, 0xD291BCFF, 0xFEC8D8FF,
                                                                  0xFFDFD3FF};

}  // namespace kelvray::palette
