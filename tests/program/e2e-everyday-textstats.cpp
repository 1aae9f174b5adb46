// Text statistics: word frequencies in a std::map, the longest words with
// std::partial_sort, letter counts in a std::array, line lengths, and a
// report of the most common words via a vector of pairs sorted by a lambda.
// RUN: %e2e %s
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Splits a fixed text into lines and the lines into words, gathers all the counts in one pass,
// then prints several rankings from them. analyse fills a Stats and main only reads it. The
// ordered map matters beyond lookup, because its alphabetical order settles ties in the frequency
// report.
static const char *const text =
    "It was the best of times, it was the worst of times,\n"
    "it was the age of wisdom, it was the age of foolishness,\n"
    "it was the epoch of belief, it was the epoch of incredulity,\n"
    "it was the season of Light, it was the season of Darkness.\n";

struct Stats {
  std::map<std::string, int> words;
  std::array<int, 26> letters{};
  std::vector<std::size_t> lineLengths;
  int sentences = 0;
  std::set<std::string> capitalised;
};

std::string lower(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return word;
}

Stats analyse(const std::string &input) {
  Stats stats;
  std::istringstream lines(input);
  std::string line;
  while (std::getline(lines, line)) {
    stats.lineLengths.push_back(line.size());
    std::string word;
    // The added space ends a word that reaches the end of the line, so it is stored by the same
    // branch as the others.
    for (char c : line + " ") {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += c;
        // Upper and lower case share a counter; the subtraction maps 'a' to 0 and 'z' to 25.
        ++stats.letters[std::tolower(static_cast<unsigned char>(c)) - 'a'];
        continue;
      }
      if (c == '.')
        ++stats.sentences;
      if (word.empty())
        continue;
      // Tested before lowering, so "It" enters this set while the map counts it under "it".
      if (std::isupper(static_cast<unsigned char>(word[0])))
        stats.capitalised.insert(word);
      ++stats.words[lower(word)];
      word.clear();
    }
  }
  return stats;
}

int main() {
  Stats stats = analyse(text);
  std::vector<std::pair<std::string, int>> common(stats.words.begin(),
                                                  stats.words.end());
  // Stability keeps equal counts alphabetical: it, of, the and was have 8 each, then age leads the
  // words with 2.
  std::stable_sort(common.begin(), common.end(),
                   [](const auto &a, const auto &b) { return a.second > b.second; });
  std::printf("distinct %zu\n", stats.words.size());
  for (std::size_t i = 0; i < 5 && i < common.size(); ++i)
    std::printf("%-8s %d\n", common[i].first.c_str(), common[i].second);

  std::vector<std::string> keys;
  for (const auto &entry : stats.words)
    keys.push_back(entry.first);
  // Only the first three places are put in order, which requires at least three distinct words.
  // Equal lengths fall back to the alphabet, so foolishness precedes incredulity.
  std::partial_sort(keys.begin(), keys.begin() + 3, keys.end(),
                    [](const std::string &a, const std::string &b) {
                      return a.size() != b.size() ? a.size() > b.size() : a < b;
                    });
  std::printf("longest %s %s %s\n", keys[0].c_str(), keys[1].c_str(),
              keys[2].c_str());

  // max_element returns the first maximum: e, s and t all occur 22 times, so e is printed.
  auto most = std::max_element(stats.letters.begin(), stats.letters.end());
  std::printf("letter %c x%d\n", static_cast<char>('a' + (most - stats.letters.begin())),
              *most);
  std::size_t total = 0;
  for (std::size_t n : stats.lineLengths)
    total += n;
  std::printf("lines %zu avg %.2f sentences %d\n", stats.lineLengths.size(),
              static_cast<double>(total) / stats.lineLengths.size(), stats.sentences);
  for (const std::string &w : stats.capitalised)
    std::printf("cap %s\n", w.c_str());
  return 0;
}
