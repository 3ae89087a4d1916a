#pragma once
// A fuzz target is written once: in a fuzz build (clang, libFuzzer) it is the fuzzer's entry
// point; in the ordinary tests it is registered by name and replayed over its seeds and the
// inputs that once crashed it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef SF_FUZZ_STANDALONE
#define SF_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
namespace sf::fuzz {
using Target = void (*)(const uint8_t* data, size_t size);
bool Register(const char* name, Target target);
}  // namespace sf::fuzz
#define SF_FUZZ_TARGET(name)                                                                       \
  static int name##_Run(const uint8_t* data, size_t size);                                         \
  static const bool name##_registered =                                                            \
      sf::fuzz::Register(#name, [](const uint8_t* data, size_t size) { name##_Run(data, size); }); \
  static int name##_Run(const uint8_t* data, size_t size)
#endif

namespace sf::fuzz {
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
// Stops the run loudly (libFuzzer and the replay both report it) when a property fails.
[[noreturn]] void Broken(const char* what);
}  // namespace sf::fuzz
