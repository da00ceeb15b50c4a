/*
 * Normalises the text once in the constructor and then hands it out from the front, each call
 * erasing what it returned. After that a delimiter stands only between two tokens, which is why
 * countTokens() can count delimiters and add one, and why an empty remainder means the end.
 */
#include "molecule/string_tokenizer.h"

#include <cstdlib>

StringTokenizer::StringTokenizer(const std::string& text, const std::string& delimiter) {
  if (text.empty() || delimiter.empty()) return;
  remainingText = text;
  this->delimiter = delimiter;

  const std::size_t width = delimiter.size();
  std::size_t p = remainingText.find(delimiter);
  while (p != std::string::npos) {
    // ",,a,,b," becomes ",a,b," in this loop and "a,b" after the two tests below it; p never
    // passes the end, so compare() does not throw.
    p += width;
    while (remainingText.compare(p, width, delimiter) == 0) remainingText.erase(p, width);
    p = remainingText.find(delimiter, p);
  }
  if (remainingText.compare(0, width, delimiter) == 0) remainingText.erase(0, width);
  if (remainingText.size() >= width &&
      remainingText.compare(remainingText.size() - width, width, delimiter) == 0)
    remainingText.erase(remainingText.size() - width);
}

int StringTokenizer::countTokens() const {
  if (remainingText.empty()) return 0;
  int count = 1;
  for (std::size_t p = remainingText.find(delimiter); p != std::string::npos;
       p = remainingText.find(delimiter, p + delimiter.size()))
    ++count;
  return count;
}

bool StringTokenizer::hasMoreTokens() const { return !remainingText.empty(); }

std::string StringTokenizer::nextToken() { return nextToken(delimiter); }

std::string StringTokenizer::nextToken(const std::string& delimiter) {
  if (remainingText.empty()) return {};
  const std::size_t p = delimiter.empty() ? std::string::npos : remainingText.find(delimiter);
  std::string token;
  if (p == std::string::npos) {
    token.swap(remainingText);
  } else {
    token = remainingText.substr(0, p);
    remainingText.erase(0, p + delimiter.size());
  }
  return token;
}

// atoi gives 0 for text that is no number, the same as for a real 0.
int StringTokenizer::nextIntToken() { return std::atoi(nextToken().c_str()); }

double StringTokenizer::nextFloatToken() { return std::atof(nextToken().c_str()); }

std::string StringTokenizer::remainingString() const { return remainingText; }

std::string StringTokenizer::filterNextToken(const std::string& filter) {
  std::string token = nextToken();
  if (filter.empty()) return token;
  // The search goes on at p, so a match that starts before the cut stays: "ab" taken from "aabb"
  // leaves "ab".
  for (std::size_t p = token.find(filter); p != std::string::npos; p = token.find(filter, p))
    token.erase(p, filter.size());
  return token;
}
