#pragma once
#include <string>
#include <string_view>

namespace sf {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8; every malformed, overlong or surrogate sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace sf
