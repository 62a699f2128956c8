#pragma once
#include <cstdint>
#include <string>

// Base64, URL and quoted-printable coding of the base library. Same calling convention as
// the UTF converters: input and length (-1: up to the first zero), output and capacity
// (null: 0); the result is the full output length, only whole groups are written, and a zero
// follows when room is left. Callers size the output with a first call without one.

// Standard alphabet with "=" padding; after a group of four that fills the line to lineLength
// with input left, a folded line break (CR, LF, space) follows.
int BexilEncodeBase64(const uint8_t* src, int len, uint8_t* out, int capacity, int lineLength);
// Skips white space; "=" or any other byte outside the alphabet ends the decoding.
int BexilDecodeBase64(const uint8_t* src, int len, uint8_t* out, int capacity);
// Letters and digits pass, every other byte becomes %XX.
int BexilEncodeUrlString(const uint8_t* src, int len, uint8_t* out, int capacity);
// The same for a whole text.
std::string BexilEncodeUrlString(const std::string& text);
// Printable bytes pass except / : ; < = > and backslash; the rest become =XX; a soft break
// "=" CR LF follows a byte that fills the line to lineLength when more input follows.
int BexilEncodeQuotedPrintable(const uint8_t* src, int len, uint8_t* out, int capacity, int lineLength);

// Table-driven CRC-32 (start 0xFFFFFFFF, final complement); 0 for no input.
uint32_t BexilCrc32(const uint8_t* data, int len, const uint32_t table[256]);
// The table of the reflected polynomial 0xEDB88320, as the callers pass it.
const uint32_t* BexilCrc32Table();
