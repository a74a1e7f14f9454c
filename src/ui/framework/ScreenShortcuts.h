#pragma once

#include <QString>

#include "foundation/LanguageHelper.h"
#include "services/SoundFactory.h"

namespace kelvray::ui {

// A key's text in the player's language, for a widget.
inline QString qtext(const char* key) { return QString::fromStdString(LanguageHelper::get(key)); }

// The press sound of the game's ordinary buttons.
inline void click() { SoundFactory::sharedInstance().playEffect(SoundEffect::Counter); }

}  // namespace kelvray::ui
