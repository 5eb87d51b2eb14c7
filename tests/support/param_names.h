#pragma once
// Names for the cases of parameterized tests, so that a test list reads as
// the table of cases does. Every name is a valid test name (ASCII letters,
// digits and '_') and the same case always gets the same name; a generator
// that gave two cases of one table the same name stops the test binary at
// start, so a clash cannot go unseen.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace test_names {

namespace detail {

inline const char* symbolWord(char c)
{
    switch (c) {
    case '=': return "Eq";
    case '<': return "Lt";
    case '>': return "Gt";
    case '+': return "Plus";
    case '-': return "Minus";
    case '*': return "Star";
    case '/': return "Slash";
    case '\\': return "Backslash";
    case '(': return "Open";
    case ')': return "Close";
    case ',': return "Comma";
    case '.': return "Dot";
    case '\'': return "Apos";
    case '"': return "Quote";
    case '~': return "Tilde";
    case '%': return "Percent";
    case '_': return "Underscore";
    case '!': return "Bang";
    case '?': return "Question";
    case ':': return "Colon";
    case ';': return "Semicolon";
    case '|': return "Bar";
    case '#': return "Hash";
    case '^': return "Caret";
    case '&': return "Amp";
    case '@': return "At";
    case '$': return "Dollar";
    case '[': return "OpenBracket";
    case ']': return "CloseBracket";
    case '{': return "OpenBrace";
    case '}': return "CloseBrace";
    case '`': return "Backtick";
    case ' ': return "Space";
    case '\t': return "Tab";
    case '\n': return "Newline";
    case '\r': return "Cr";
    default: return nullptr;
    }
}

inline bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The code point of the UTF-8 sequence at `i` (advancing `i`); a byte that
// starts no valid sequence stands for itself.
inline std::uint32_t nextCodePoint(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + extra >= text.size())
        extra = 0;
    std::uint32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return point;
}

}  // namespace detail

// Spells a text as a test name: runs of letters and digits stay as they are,
// other characters become words ("=" Eq, "'" Apos, "<>" Ne, "~" Tilde, ...)
// and characters outside ASCII their code point ("U4E2D"), all joined by
// '_'. Blanks between the parts of a text only separate them; inside quotes,
// where they belong to the text, they are spelled "Space". An empty text is
// "Empty".
inline std::string spelled(std::string_view text)
{
    std::string out;
    const auto add = [&](std::string_view word) {
        if (!out.empty())
            out += '_';
        out += word;
    };
    char quote = 0;  // the quote of the literal the text is in, if any
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (detail::isWordChar(c)) {
            std::size_t end = i;
            while (end < text.size() && detail::isWordChar(text[end]))
                ++end;
            add(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::uint32_t point = detail::nextCodePoint(text, i);
            char hex[16];
            std::snprintf(hex, sizeof hex, "U%04X", static_cast<unsigned>(point));
            add(hex);
            continue;
        }
        const std::string_view pair = text.substr(i, 2);
        if (pair == "<>" || pair == "<=" || pair == ">=") {
            add(pair == "<>" ? "Ne" : pair == "<=" ? "Le" : "Ge");
            i += 2;
            continue;
        }
        if (c == ' ' && !quote) {
            ++i;
            continue;
        }
        if (c == '~' && quote && i + 1 < text.size() && !detail::isWordChar(text[i + 1])) {
            // A tilde in a literal takes the next character as it is.
            add("Tilde");
            ++i;
            const char* escaped = detail::symbolWord(text[i]);
            if (escaped) {
                add(escaped);
                ++i;
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            if (!quote)
                quote = c;
            else if (quote == c)
                quote = 0;
        }
        const char* word = detail::symbolWord(c);
        if (word) {
            add(word);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "Char%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            add(hex);
        }
        ++i;
    }
    return out.empty() ? std::string("Empty") : out;
}

// For tables whose case has a `name` member.
struct ByName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

// For tables of texts: the text, spelled.
struct ByText {
    template <class Text>
    std::string operator()(const testing::TestParamInfo<Text>& info) const
    {
        return spelled(info.param);
    }
};

// For a switch: "Off" and "On".
inline std::string offOn(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "On" : "Off";
}

}  // namespace test_names
