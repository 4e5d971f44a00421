#pragma once

namespace memscribe::testing {

// Whether a sanitizer runtime reserves far more address space than any
// limit a test sets, so that such a test cannot run.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_space_is_reserved = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool address_space_is_reserved = true;
#else
inline constexpr bool address_space_is_reserved = false;
#endif
#else
inline constexpr bool address_space_is_reserved = false;
#endif

}  // namespace memscribe::testing
