// The letter-and-digit substitution the results record passes through: applied twice it
// gives the text back, it keeps the length, replaces each of A-Z, a-z, 0-9 by another
// of its own kind, and passes every other code unit (lone surrogates included) as it is.

#include "FuzzSupport.h"

#include "results/Handoff.h"

namespace {

enum class Kind { Capital, Small, Digit, Other };

Kind KindOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return Kind::Capital;
    if (u >= u'a' && u <= u'z')
        return Kind::Small;
    if (u >= u'0' && u <= u'9')
        return Kind::Digit;
    return Kind::Other;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::MakeApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::TextFromBytes(data, size);
    const QString once = mGlobals::mEncodeWordReverse(text);

    fuzz::Require(once.size() == text.size(), "the substitution keeps the length", text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Kind kind = KindOf(text[i]);
        if (kind == Kind::Other)
            fuzz::Require(once[i] == text[i], "a character outside A-Z, a-z, 0-9 passes as it is", text);
        else
            fuzz::Require(KindOf(once[i]) == kind && once[i] != text[i],
                          "a letter or digit becomes another of its own kind", text);
    }
    fuzz::Require(mGlobals::mEncodeWordReverse(once) == text, "applied twice, the substitution gives the text back",
                  text);
    return 0;
}
