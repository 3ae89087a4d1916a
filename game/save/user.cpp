/*
 * Keeps the rating answer as one integer preference: a value above zero means answered.
 */
#include "game/save/user.h"

#include "game/save/stored_prefs.h"

namespace sf {

bool User::CheckRateUs() { return StoredPrefs::GetInt(RATE_US_KEY, FALSE_VALUE) > 0; }

void User::SaveRateUsKey() { StoredPrefs::SetInt(RATE_US_KEY, TRUE_VALUE); }

}  // namespace sf
