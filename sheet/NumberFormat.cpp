#include "sheet/NumberFormat.h"

#include "core/AngleText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tess::sheet {

namespace {

enum class Part : std::uint8_t { Integer, Fraction, Exponent };

enum class TokenKind : std::uint8_t { Literal, Digit, DecimalPoint, Exponent, General };

struct Token {
    TokenKind kind = TokenKind::Literal;
    char placeholder = 0; // '0', '#' or '?' for Digit; the sign ('+' or '-') for Exponent
    Part part = Part::Integer;
    std::string text; // Literal text; "E" or "e" for Exponent
};

struct Section {
    std::vector<Token> tokens;
    int integerDigits = 0;
    int fractionDigits = 0;
    int exponentZeros = 0; // "0" placeholders of the exponent: its minimum width
    bool grouping = false;
    bool exponent = false;
    char exponentSign = '+';
    bool general = false;
    bool integerHasHash = false;
    int percent = 0;
    int thousandScale = 0;

    bool hasDigits() const { return integerDigits + fractionDigits > 0; }
};

bool isPlaceholder(char c) {
    return c == '0' || c == '#' || c == '?';
}

// Splits at ";" outside quotes, escapes and brackets.
std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            const std::size_t close = pattern.find('"', i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = pattern.find(']', i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start <= pattern.size())
        sections.push_back(pattern.substr(std::min(start, pattern.size())));
    return sections;
}

bool startsWithGeneral(std::string_view text, std::size_t at) {
    static constexpr std::string_view word = "general";
    if (text.size() - at < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char c = text[at + k];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != word[k])
            return false;
    }
    return true;
}

Section parseSection(std::string_view text) {
    Section section;
    auto literal = [&section](std::string_view piece) {
        if (!section.tokens.empty() && section.tokens.back().kind == TokenKind::Literal)
            section.tokens.back().text += piece;
        else
            section.tokens.push_back({TokenKind::Literal, 0, Part::Integer, std::string(piece)});
    };

    Part part = Part::Integer;
    bool afterDigit = false; // the previous item was a placeholder or a scaling comma
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isPlaceholder(c)) {
            section.tokens.push_back({TokenKind::Digit, c, part, {}});
            if (part == Part::Integer) {
                ++section.integerDigits;
                section.integerHasHash = section.integerHasHash || c == '#';
            } else if (part == Part::Fraction) {
                ++section.fractionDigits;
            } else if (c == '0') {
                ++section.exponentZeros;
            }
            afterDigit = true;
            continue;
        }
        const bool wasAfterDigit = afterDigit;
        afterDigit = false;
        switch (c) {
        case '"': {
            const std::size_t close = text.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            literal(text.substr(i + 1, end - i - 1));
            i = end;
            break;
        }
        case '\\':
            if (i + 1 < text.size())
                literal(text.substr(++i, 1));
            break;
        case '_':
            ++i;
            literal(" ");
            break;
        case '*':
            ++i;
            break;
        case '[': {
            const std::size_t close = text.find(']', i + 1);
            i = close == std::string_view::npos ? text.size() : close;
            break;
        }
        case '.':
            if (part == Part::Integer) {
                section.tokens.push_back({TokenKind::DecimalPoint, 0, part, {}});
                part = Part::Fraction;
            } else {
                literal(".");
            }
            break;
        case ',':
            if (!wasAfterDigit) {
                literal(",");
            } else if (part == Part::Integer && i + 1 < text.size() && isPlaceholder(text[i + 1]) &&
                       section.tokens.back().kind == TokenKind::Digit) {
                section.grouping = true;
            } else {
                ++section.thousandScale;
                afterDigit = true;
            }
            break;
        case 'E':
        case 'e':
            if (part != Part::Exponent && section.hasDigits() && i + 1 < text.size() &&
                (text[i + 1] == '+' || text[i + 1] == '-')) {
                section.tokens.push_back({TokenKind::Exponent, text[i + 1], part, std::string(1, c)});
                section.exponent = true;
                section.exponentSign = text[i + 1];
                part = Part::Exponent;
                ++i;
            } else {
                literal(text.substr(i, 1));
            }
            break;
        case '%':
            ++section.percent;
            literal("%");
            break;
        case '@': // a text placeholder shows a number as General
            section.tokens.push_back({TokenKind::General, 0, part, {}});
            section.general = true;
            break;
        default:
            if ((c == 'G' || c == 'g') && startsWithGeneral(text, i)) {
                section.tokens.push_back({TokenKind::General, 0, part, {}});
                section.general = true;
                i += 6;
            } else {
                literal(text.substr(i, 1));
            }
            break;
        }
    }
    // ".00" still shows the integer digits, in front of the decimal point.
    if (section.integerDigits == 0 && (section.fractionDigits > 0 || section.exponent)) {
        for (std::size_t k = 0; k < section.tokens.size(); ++k) {
            const Token &token = section.tokens[k];
            if (token.kind == TokenKind::DecimalPoint || token.kind == TokenKind::Digit ||
                token.kind == TokenKind::Exponent) {
                section.tokens.insert(section.tokens.begin() + static_cast<std::ptrdiff_t>(k),
                                      Token{TokenKind::Digit, '#', Part::Integer, {}});
                section.integerDigits = 1;
                section.integerHasHash = true;
                break;
            }
        }
    }
    return section;
}

// Decimal exponent of a positive value after rounding to 15 significant digits.
int decimalExponent(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char *e = buf;
    while (*e && *e != 'e')
        ++e;
    return *e ? std::atoi(e + 1) : 0;
}

double scaleByPowerOfTen(double value, int exponent) {
    return exponent >= 0 ? value / std::pow(10.0, exponent) : value * std::pow(10.0, -exponent);
}

bool allZero(const std::string &digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

// Renders the digits of a non-negative value into the section's tokens.
// `isZero` tells whether every digit shown is zero.
std::string renderSection(const Section &section, double value, bool &isZero) {
    for (int k = 0; k < section.percent; ++k)
        value *= 100.0;
    for (int k = 0; k < section.thousandScale; ++k)
        value /= 1000.0;

    std::string integer;
    std::string fraction;
    std::string exponentText;
    if (section.hasDigits()) {
        int exponent = 0;
        int attempts = 0;
        do {
            double mantissa = value;
            if (section.exponent && value != 0) {
                if (attempts == 0) {
                    exponent = decimalExponent(value);
                    if (section.integerHasHash && section.integerDigits > 1) {
                        // Engineering steps: the exponent is a multiple of the integer width.
                        const int step = section.integerDigits;
                        exponent = (exponent >= 0 ? exponent : exponent - step + 1) / step * step;
                    } else {
                        exponent -= section.integerDigits - 1;
                    }
                } else {
                    exponent +=
                        section.integerHasHash && section.integerDigits > 1 ? section.integerDigits : 1;
                }
                mantissa = scaleByPowerOfTen(value, exponent);
            }
            const std::string fixed = FormatFixed(mantissa, section.fractionDigits, 1);
            const std::size_t point = fixed.find('.');
            integer = fixed.substr(0, point);
            fraction = point == std::string::npos ? std::string() : fixed.substr(point + 1);
            ++attempts;
            // Rounding 9.99 to 10.0 widens the mantissa: take the next exponent.
        } while (section.exponent && value != 0 && attempts < 3 &&
                 static_cast<int>(integer.size()) > section.integerDigits);
        if (integer == "0")
            integer.clear();
        isZero = allZero(integer) && allZero(fraction);
        if (section.exponent) {
            const std::string digits = std::to_string(std::abs(exponent));
            const std::size_t width = static_cast<std::size_t>(std::max(section.exponentZeros, 1));
            // "E+" shows the sign always, "E-" only for negative exponents.
            exponentText = exponent < 0 ? "-" : section.exponentSign == '+' ? "+" : "";
            exponentText += std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
        }
    } else {
        isZero = value == 0;
    }

    // Trailing fraction zeros on "#" and "?" placeholders are dropped or blanked.
    std::vector<const Token *> fractionTokens;
    std::vector<const Token *> integerTokens;
    for (const Token &token : section.tokens) {
        if (token.kind == TokenKind::Digit && token.part == Part::Fraction)
            fractionTokens.push_back(&token);
        else if (token.kind == TokenKind::Digit && token.part == Part::Integer)
            integerTokens.push_back(&token);
    }
    std::size_t significantFraction = fraction.size();
    while (significantFraction > 0 && fraction[significantFraction - 1] == '0' &&
           fractionTokens[significantFraction - 1]->placeholder != '0')
        --significantFraction;

    // Digits of the integer part, shown right-aligned on the placeholders.
    const int integerCount = static_cast<int>(integerTokens.size());
    std::vector<std::string> integerPieces(integerTokens.size());
    int digitsShown = 0;
    for (int p = 0; p < integerCount; ++p) { // p counts placeholders from the right
        const Token &token = *integerTokens[static_cast<std::size_t>(integerCount - 1 - p)];
        std::string &piece = integerPieces[static_cast<std::size_t>(integerCount - 1 - p)];
        if (p < static_cast<int>(integer.size()))
            piece = integer[integer.size() - 1 - static_cast<std::size_t>(p)];
        else if (token.placeholder == '0')
            piece = "0";
        else if (token.placeholder == '?')
            piece = " ";
    }
    if (integerCount > 0 && static_cast<int>(integer.size()) > integerCount)
        integerPieces.front().insert(
            0, integer.substr(0, integer.size() - static_cast<std::size_t>(integerCount)));
    for (const std::string &piece : integerPieces)
        for (char c : piece)
            digitsShown += (c >= '0' && c <= '9') ? 1 : 0;

    std::string out;
    std::size_t integerIndex = 0;
    std::size_t fractionIndex = 0;
    int digitsLeft = digitsShown;
    for (const Token &token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::DecimalPoint:
            out += '.';
            break;
        case TokenKind::General:
            out += formatGeneral(value);
            break;
        case TokenKind::Exponent:
            out += token.text;
            out += exponentText;
            break;
        case TokenKind::Digit:
            if (section.general)
                break;
            if (token.part == Part::Integer) {
                for (char c : integerPieces[integerIndex]) {
                    out += c;
                    if (c >= '0' && c <= '9') {
                        --digitsLeft;
                        if (section.grouping && digitsLeft > 0 && digitsLeft % 3 == 0)
                            out += ',';
                    }
                }
                ++integerIndex;
            } else if (token.part == Part::Fraction) {
                if (fractionIndex < significantFraction)
                    out += fraction[fractionIndex];
                else if (token.placeholder == '?')
                    out += ' ';
                else if (token.placeholder == '0')
                    out += '0';
                ++fractionIndex;
            }
            break;
        }
    }
    if (section.general)
        isZero = value == 0;
    return out;
}

} // namespace

std::string formatGeneral(double value) {
    if (!std::isfinite(value) || value == 0)
        return value == 0 ? "0" : FormatFixed(value, 0);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const auto integerLength = static_cast<std::size_t>(exponent + 1);
            if (digits.size() <= integerLength) {
                out += digits + std::string(integerLength - digits.size(), '0');
            } else {
                out += digits.substr(0, integerLength) + "." + digits.substr(integerLength);
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        const std::string exponentDigits = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "E-" : "E+";
        if (exponentDigits.size() < 2)
            out += '0';
        out += exponentDigits;
    }
    return out;
}

std::string formatNumber(double value, const std::string &pattern) {
    if (!std::isfinite(value))
        return FormatFixed(value, 0);
    const std::vector<std::string_view> sections = splitSections(pattern);
    std::string_view chosen = sections.front();
    bool autoMinus = value < 0;
    if (value < 0 && sections.size() >= 2) {
        chosen = sections[1];
        autoMinus = false;
    } else if (value == 0 && sections.size() >= 3) {
        chosen = sections[2];
    }
    if (chosen.empty()) // an empty pattern is "General"; an empty later section hides the value
        return sections.size() == 1 ? formatGeneral(value) : std::string();

    const Section section = parseSection(chosen);
    bool isZero = false;
    std::string text = renderSection(section, std::fabs(value), isZero);
    if (autoMinus && !isZero)
        text.insert(0, "-");
    return text;
}

std::string shortestText(double value) {
    if (!std::isfinite(value))
        return FormatFixed(value, 0);
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : FormatFixed(value, 15);
}

std::optional<double> readTypedNumber(const std::string &text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return std::nullopt;
    // Ordinary words never reach the converter, so typing text costs no exception.
    for (char c : trimmed) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
    }
    try {
        return StrToFloatEx(trimmed);
    } catch (const TConversionError &) {
        return std::nullopt;
    }
}

} // namespace tess::sheet
