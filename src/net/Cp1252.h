#pragma once

#include <string>
#include <string_view>

// The single-byte code page of the wire and of the game's text line (Windows-1252). The core keeps
// text in it; the edges (Qt widgets, files) convert from and to UTF-8.
namespace drovan::net {

// Each character that has no Windows-1252 code becomes '?'; malformed UTF-8 too, one '?' for each
// maximal ill-formed part (a lone continuation byte, a truncated sequence, an overlong form).
std::string Utf8ToCp1252(std::string_view utf8);

// The five codes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same number, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view cp1252);

} // namespace drovan::net
