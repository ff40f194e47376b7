#pragma once
// Splitting an annotation line into its TAB-separated columns, and the numbers in them.

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace tallowby {

// The first TAB at or after at, or end. Eight bytes are looked at in one step: the lowest byte of
// the word that equals TAB is found with a borrow that stops at it (bytes above it may show
// falsely, below it never), so the lowest mark is the first TAB.
inline const char* NextTab(const char* at, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL, kTabs = kOnes * '\t';
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        const uint64_t x = word ^ kTabs;
        const uint64_t marks = (x - kOnes) & ~x & kHighs;
        if (marks) return at + std::countr_zero(marks) / 8;
    }
    while (at < end && *at != '\t') ++at;
    return at;
}

// The first N columns; the last one holds the rest of the line (TABs included). Missing columns
// are empty.
template <size_t N>
std::array<std::string_view, N> SplitColumns(std::string_view line) {
    std::array<std::string_view, N> columns{};
    const char* at = line.data();
    const char* const end = at + line.size();
    const char* begin = at;
    for (size_t i = 0; i + 1 < N; ++i) {
        at = NextTab(at, end);
        columns[i] = std::string_view(begin, static_cast<size_t>(at - begin));
        if (at == end) return columns;
        begin = ++at;
    }
    columns[N - 1] = std::string_view(begin, static_cast<size_t>(end - begin));
    return columns;
}

// Column index of a line without splitting the rest (empty when the line has fewer columns).
[[nodiscard]] std::string_view ColumnAt(std::string_view line, int index);

// A coordinate: a whole decimal number (digits only, nothing before or after them) from lowest to
// 2147483647. Nothing for any other text ("", "abc", "-1", "1e5", "3000000000"), and the line
// holding it is skipped.
// Every line of an annotation has two: inline, and a plain loop instead of from_chars.
[[nodiscard]] inline std::optional<int> Coordinate(std::string_view text, int lowest) {
    constexpr size_t kMostDigits = 18;  // no overflow of 64 bits below this many digits
    if (text.empty() || text.size() > kMostDigits) {
        while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);  // leading zeros are allowed
        if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    }
    uint64_t value = 0;
    for (char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (digit > 9) return std::nullopt;  // no sign, no blank, nothing after the digits
        value = value * 10 + digit;
    }
    if (value > static_cast<uint64_t>(INT_MAX) || static_cast<int>(value) < lowest) return std::nullopt;
    return static_cast<int>(value);
}

// "+" is the plus strand; any other text (including "-" and ".") is minus.
[[nodiscard]] inline bool PlusStrand(std::string_view text) { return text == "+"; }

}  // namespace tallowby
