// What a pupil types into an answer field: fw::Val reads the number it starts with,
// fw::ToInt32 brings it into the 32-bit range, and JudgeAnswer turns away anything that
// reads 0 unless it is a plain "0".

#include "FuzzSupport.h"

#include "drill/DrillWindow.h"
#include "framework/Text.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <locale.h>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading number of the text, found without fw::Val's own code and converted by the
// C library in the "C" locale, so the two readings can be compared. Only ASCII can take
// part in a number, so the UTF-8 form serves.
double ReferenceVal(const QString& text, bool* tooSmall)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string s = text.toStdString();
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0.0;
    std::string number;
    if (s[i] == '+' || s[i] == '-')
        number += s[i++];
    const std::size_t wholeStart = i;
    while (i < s.size() && IsDigit(s[i]))
        number += s[i++];
    std::size_t digits = i - wholeStart;
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        const std::size_t fractionStart = i;
        while (i < s.size() && IsDigit(s[i]))
            number += s[i++];
        digits += i - fractionStart;
    }
    if (digits == 0)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        const std::size_t exponentStart = j;
        while (j < s.size() && IsDigit(s[j]))
            exponent += s[j++];
        if (j > exponentStart)
            number += exponent;
    }
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    *tooSmall = value != 0.0 && std::fabs(value) < DBL_MIN;
    return value;
}

std::int32_t ReferenceToInt32(double value)
{
    const double rounded = std::round(value);
    if (rounded >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::MakeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The last four bytes, when there are enough, are the problem's right answer.
    std::int32_t result = 7;
    if (size > 4) {
        std::memcpy(&result, data + size - 4, 4);
        size -= 4;
    }
    const QString typed = fuzz::TextFromBytes(data, size);

    const double v = fw::Val(typed);
    fuzz::Require(!std::isnan(v), "Val never gives NaN", typed);
    bool tooSmall = false;
    const double expected = ReferenceVal(typed, &tooSmall);
    // A number too small for a normal double may read as 0 or as its subnormal value.
    if (!(v == expected || (tooSmall && v == 0.0))) {
        std::fprintf(stderr, "Val gives %.17g, strtod %.17g\n", v, expected);
        fuzz::Fail("Val reads the leading number, as strtod would", typed);
    }

    const std::int32_t n = fw::ToInt32(v);
    fuzz::Require(n == ReferenceToInt32(v), "ToInt32 rounds halves away from zero and holds the 32-bit range", typed);

    const tovanu::Verdict verdict = tovanu::JudgeAnswer(typed, result);
    if (n == 0 && typed != QLatin1String("0"))
        fuzz::Require(verdict == tovanu::Verdict::Rejected, "what reads 0 is turned away unless it is \"0\"", typed);
    else if (n == result)
        fuzz::Require(verdict == tovanu::Verdict::Right, "the right number is right", typed);
    else
        fuzz::Require(verdict == tovanu::Verdict::Wrong, "any other number is wrong", typed);

    // The answer written as the program writes numbers is always taken as right.
    const QString written = fw::Str(result);
    fuzz::Require(tovanu::JudgeAnswer(written, result) == tovanu::Verdict::Right, "Str(result) is a right answer",
                  written);
    return 0;
}
