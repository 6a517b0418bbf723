/*
 * Formats a number by a custom picture such as "#,##0.00;(0.00)". FormatPicture splits the picture
 * into sections, and ChooseSection picks one by sign or zero, scans it and rounds the digits to
 * the places it offers. PictureWriter then walks the same section again and fills its placeholders
 * from the rounded digits. Scan and writer read quotes, escapes and exponents by matching rules,
 * and must stay in step: a placeholder counted by one but not written by the other would shift
 * every digit after it.
 */
#include "platform/base/number_picture.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace pev::numeric {

namespace {

bool StartsWithAt(std::string_view s, std::size_t i, std::string_view what) {
    return s.substr(i, what.size()) == what;
}

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Splits at unquoted, unescaped ';' into at most three sections.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            std::size_t close = format.find(c, i + 1);
            // An unclosed quote runs to the end of the format, so no later ';' splits it.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
            if (sections.size() == 2) break;
        }
    }
    // Pushed even when empty, so the list has at least one section and index 0 is valid for
    // ChooseSection.
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

// What one section's picture asks for, read before anything is written.
struct SectionScan {
    int digitCount = 0;   // placeholders, '0' and '#'
    int decimalPos = -1;  // placeholders before the point
    int firstDigit = std::numeric_limits<int>::max();
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    int scaleAdjust = 0;  // powers of ten: '%' +2, per mille +3, each scaling ',' -3
};

// Positions are counted in placeholders, not characters. For "#0.0#" the result is digitCount 4,
// decimalPos 2, firstDigit 1 (placeholders before the first '0') and lastDigit 3 (placeholders up
// to and including the last '0').
SectionScan ScanSection(std::string_view s) {
    SectionScan r;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '#':
                ++r.digitCount;
                break;
            case '0':
                if (r.firstDigit == std::numeric_limits<int>::max()) r.firstDigit = r.digitCount;
                ++r.digitCount;
                r.lastDigit = r.digitCount;
                break;
            case '.':
                if (r.decimalPos < 0) r.decimalPos = r.digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Its meaning
                // depends on what follows, so its position is kept until a later comma or the end
                // of the scan settles it.
                if (r.digitCount > 0 && r.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == r.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        // Placeholders stand between the earlier comma and this one, so the
                        // earlier one asked for grouping.
                        r.thousandSeps = true;
                    }
                    thousandPos = r.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                r.scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                std::size_t close = s.find(c, i + 1);
                i = close == std::string_view::npos ? s.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e':
                if ((i + 1 < s.size() && s[i + 1] == '0') ||
                    (i + 2 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') && s[i + 2] == '0')) {
                    r.scientific = true;
                    // The sign and zeros of the exponent are stepped over here, or the zeros would
                    // be counted as placeholders.
                    if (s[i + 1] != '0') ++i;
                    while (i + 1 < s.size() && s[i + 1] == '0') ++i;
                }
                break;
            default:
                if (StartsWithAt(s, i, kPerMille)) {
                    r.scaleAdjust += 3;
                    // The loop's own ++i takes the last byte of the symbol.
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    if (r.decimalPos < 0) r.decimalPos = r.digitCount;
    if (thousandPos >= 0) {
        // Commas right before the point scale, others group: "0,," gives -6, so 5000000 shows as
        // 5, while "#,##0" has its comma at 1 and the point at 4 and turns grouping on.
        if (thousandPos == r.decimalPos)
            r.scaleAdjust -= thousandCount * 3;
        else
            r.thousandSeps = true;
    }
    return r;
}

// The section that shows the value, and the value rounded as that section asks: a value that
// rounds to zero takes the zero section when there is one.
struct ChosenSection {
    std::string_view text;
    int index = 0;
    Digits n;
    SectionScan scan;
};

ChosenSection ChooseSection(const Digits& value, const std::vector<std::string_view>& sections) {
    auto pick = [&](int which) -> int {
        // A missing or empty section falls back to the first one.
        if (which >= static_cast<int>(sections.size()) || sections[which].empty()) return 0;
        return which;
    };
    ChosenSection c;
    c.index = pick(value.d.empty() ? 2 : value.negative ? 1 : 0);
    for (;;) {
        // Starts again from the unrounded value, since a second pass uses another section's scale
        // and places. There are at most two passes: the second already uses the section that
        // pick(2) returns.
        c.n = value;
        c.scan = ScanSection(sections[c.index]);
        if (!c.n.d.empty()) {
            c.n.scale += c.scan.scaleAdjust;
            // Digits to keep are the integer digits plus the decimal placeholders: 1234.567 with
            // "0.00" has scale 4 and 3 - 1 = 2 decimals, so 6 digits stay and give 1234.57. A
            // scientific picture keeps one digit for each placeholder.
            int pos = c.scan.scientific ? c.scan.digitCount
                                        : c.n.scale + c.scan.digitCount - c.scan.decimalPos;
            RoundDigits(c.n, pos);
            if (c.n.d.empty()) {
                int zero = pick(2);
                // With "0.00;(0.00);none", -0.004 starts in the second section, rounds to nothing
                // and moves to the third.
                if (zero != c.index) {
                    c.index = zero;
                    continue;
                }
            }
        } else {
            c.n.negative = false;
            c.n.scale = 0;
        }
        break;
    }
    c.text = sections[c.index];
    return c;
}

// Writes one section's picture over the rounded digits, left to right.
class PictureWriter {
  public:
    PictureWriter(const Digits& n, const SectionScan& scan, const Culture& culture)
        : n_(n), scan_(scan), culture_(culture), scientific_(scan.scientific) {
        // Become the least number of integer digits, and minus the least number of decimals:
        // "#0.0#" gives 1 and -1.
        firstDigit_ = scan.firstDigit < scan.decimalPos ? scan.decimalPos - scan.firstDigit : 0;
        lastDigit_ = scan.lastDigit > scan.decimalPos ? scan.decimalPos - scan.lastDigit : 0;
        if (scan.scientific) {
            digPos_ = scan.decimalPos;
            adjust_ = 0;
        } else {
            // digPos_ is the place of the next digit, 1 for units and 0 for the first decimal.
            // adjust_ compares the number's integer digits with the integer placeholders: 1234 in
            // "0" gives 3 extra digits, 12 in "0000" gives -2, two placeholders to pass first.
            digPos_ = n.scale > scan.decimalPos ? n.scale : scan.decimalPos;
            adjust_ = n.scale - scan.decimalPos;
        }
        PlaceSeparators();
    }

    std::string Write(std::string_view s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            // The point triggers this too, so ".00" still shows the whole part of 12.5.
            if (adjust_ > 0 && (c == '#' || c == '0' || c == '.')) WriteExtraIntegerDigits();
            switch (c) {
                case '#':
                case '0':
                    WritePlaceholder();
                    break;
                case '.':
                    WritePoint();
                    break;
                case '%':
                    out_ += culture_.percentSymbol;
                    break;
                // Writes nothing, as ScanSection has already turned it into grouping or scaling.
                case ',':
                    break;
                case '\'':
                case '"': {
                    std::size_t close = s.find(c, i + 1);
                    if (close == std::string_view::npos) close = s.size();
                    out_.append(s.substr(i + 1, close - i - 1));
                    i = close;
                    break;
                }
                case '\\':
                    if (i + 1 < s.size()) out_.push_back(s[++i]);
                    break;
                case 'E':
                case 'e':
                    WriteExponent(s, i);
                    break;
                default:
                    if (StartsWithAt(s, i, kPerMille)) {
                        out_ += culture_.perMilleSymbol;
                        i += kPerMille.size() - 1;
                    } else {
                        out_.push_back(c);
                    }
                    break;
            }
        }
        return std::move(out_);
    }

  private:
    // Where group separators go, counted in digits left of the point, largest last.
    void PlaceSeparators() {
        // A group size of zero would keep the loop below from ever advancing.
        if (scan_.thousandSeps && culture_.groupSize > 0 && !culture_.groupSeparator.empty()) {
            // Counts only places that will be written: 12 has none to separate in "#,##0", but in
            // "0,000" the four forced digits give "0,012".
            int totalDigits = digPos_ + (adjust_ < 0 ? adjust_ : 0);
            int numDigits = firstDigit_ > totalDigits ? firstDigit_ : totalDigits;
            for (int p = culture_.groupSize; p < numDigits; p += culture_.groupSize)
                sepPositions_.push_back(p);
        }
        sepIndex_ = static_cast<int>(sepPositions_.size()) - 1;
    }

    // '\0' means the digits have run out; stripped zeros are then supplied by the callers.
    char NextDigit() const { return cur_ < n_.d.size() ? n_.d[cur_] : '\0'; }

    void MaybeSeparator() {
        // Must run after a digit is written and before digPos_ drops. For 1234567 in groups of
        // three the positions are 3 and 6, so separators follow the digits at places 7 and 4.
        if (scan_.thousandSeps && digPos_ > 1 && sepIndex_ >= 0 &&
            digPos_ == sepPositions_[sepIndex_] + 1) {
            out_ += culture_.groupSeparator;
            --sepIndex_;
        }
    }

    // The integer digits beyond the picture's placeholders, written at the first one.
    void WriteExtraIntegerDigits() {
        while (adjust_ > 0) {
            char d = NextDigit();
            if (d) ++cur_;
            out_.push_back(d ? d : '0');
            MaybeSeparator();
            --digPos_;
            --adjust_;
        }
    }

    void WritePlaceholder() {
        char d;
        // The number has no digit at this place yet: '0' is written from the first '0' of the
        // picture onwards, and nothing for a '#' before it.
        if (adjust_ < 0) {
            ++adjust_;
            d = digPos_ <= firstDigit_ ? '0' : '\0';
        } else {
            d = NextDigit();
            if (d)
                ++cur_;
            else
                d = digPos_ > lastDigit_ ? '0' : '\0';
        }
        if (d) {
            out_.push_back(d);
            MaybeSeparator();
        }
        --digPos_;
    }

    void WritePoint() {
        if (digPos_ != 0 || decimalWritten_) return;
        // The point needs a forced decimal or a digit still to come, so 3 in "0.##" shows as "3".
        if (lastDigit_ < 0 || (scan_.decimalPos < scan_.digitCount && NextDigit())) {
            out_ += culture_.decimalSeparator;
            decimalWritten_ = true;
        }
    }

    // The first "E0", "E+0" or "E-0" of a scientific picture writes the exponent; any other
    // 'E' is a literal.
    void WriteExponent(std::string_view s, std::size_t& i) {
        const char c = s[i];
        if (!scientific_) {
            out_.push_back(c);
            // The sign and zeros are copied along with the letter, because ScanSection did not
            // count them as placeholders either.
            if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) out_.push_back(s[++i]);
            while (i + 1 < s.size() && s[i + 1] == '0') out_.push_back(s[++i]);
            return;
        }
        bool positiveSign = false;
        int zeros = 0;
        if (i + 1 < s.size() && s[i + 1] == '0') {
            // "E0" reads as "E-0".
        } else if (i + 2 < s.size() && s[i + 1] == '+' && s[i + 2] == '0') {
            positiveSign = true;
            ++i;
        } else if (i + 2 < s.size() && s[i + 1] == '-' && s[i + 2] == '0') {
            ++i;
        } else {
            // No exponent follows this letter, so scientific_ stays set for a later one.
            out_.push_back(c);
            return;
        }
        while (i + 1 < s.size() && s[i + 1] == '0') {
            ++zeros;
            ++i;
        }
        if (zeros > 10) zeros = 10;
        // The integer placeholders take the first digits: 1234.5 in "0.00E+00" has scale 4 and one
        // such placeholder, so the exponent is 3 and the text "1.23E+03".
        int exponent = n_.d.empty() ? 0 : n_.scale - scan_.decimalPos;
        AppendExponent(out_, exponent, c, zeros, positiveSign, culture_);
        scientific_ = false;
    }

    const Digits& n_;
    const SectionScan& scan_;
    const Culture& culture_;
    bool scientific_;
    int firstDigit_ = 0;
    int lastDigit_ = 0;
    int digPos_ = 0;
    int adjust_ = 0;
    std::vector<int> sepPositions_;
    int sepIndex_ = -1;
    std::string out_;
    std::size_t cur_ = 0;
    bool decimalWritten_ = false;
};

}  // namespace

std::string FormatPicture(const Digits& value, std::string_view format, const Culture& culture) {
    const ChosenSection chosen = ChooseSection(value, SplitSections(format));
    std::string out = PictureWriter(chosen.n, chosen.scan, culture).Write(chosen.text);
    // Only the first section gets an automatic sign, as a negative section brings its own marks:
    // -5 gives "-5" with "0" and "(5)" with "0;(0)".
    if (chosen.n.negative && chosen.index == 0 && !chosen.n.d.empty())
        out.insert(0, culture.negativeSign);
    return out;
}

}  // namespace pev::numeric
