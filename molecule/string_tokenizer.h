#pragma once
// Splits a text into tokens at a delimiter of one or more characters. Runs of
// the delimiter count as one and a delimiter at either end is ignored, so no
// token is ever empty while the stored delimiter is used.
#include <ios>
#include <sstream>
#include <string>

class StringTokenizer {
 public:
  // An empty text or an empty delimiter leaves nothing to hand out.
  StringTokenizer(const std::string& text, const std::string& delimiter);

  int countTokens() const;
  bool hasMoreTokens() const;
  // The empty string once everything has been handed out.
  std::string nextToken();
  // Splits at the given delimiter for this call only; the text was
  // normalised for the stored delimiter alone.
  std::string nextToken(const std::string& delimiter);
  int nextIntToken();
  double nextFloatToken();
  std::string remainingString() const;
  // The next token with every occurrence of filter removed.
  std::string filterNextToken(const std::string& filter);

 private:
  std::string remainingText;
  std::string delimiter;
};

// Reads one value from the start of text with the given base manipulator
// (std::dec, std::hex, ...); trailing text is ignored. On false, value is not
// to be used.
template <typename T>
bool from_string(T& value, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&)) {
  std::istringstream stream(text);
  return !(stream >> manipulator >> value).fail();
}
