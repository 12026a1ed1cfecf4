#include "Generator.h"

#include "common/mGlobals.h"
#include "framework/System.h"
#include "framework/Text.h"

#include <cstdint>

namespace mGlobals {

namespace {

// One operand. The first number, scaled by 100, is always drawn; with a digit flag set it
// is replaced by the draw of that size. int(r x N) rounds to the nearest, so it runs from
// 0 to N, and less one, floored at zero, gives 0 to N - 1.
std::int32_t DrawOperand()
{
    std::int32_t x = fw::ToInt32(fw::Rnd() * 100);
    if (singdigit)
        x = fw::ToInt32(fw::Rnd() * 10);
    if (doubdigit)
        x = fw::ToInt32(fw::Rnd() * 100);
    if (tripdigit)
        x = fw::ToInt32(fw::Rnd() * 1000);
    x = x - 1;
    if (x < 0)
        x = 0;
    return x;
}

// Every re-draw is a whole call, so a re-drawn first operand still keeps its repeat guard.
// The drill clock may tick during the turn; it writes nothing that the generator reads.
void RedrawPrimaryBelow(std::int32_t floor)
{
    while (PrimaryFactor < floor) {
        FindPrimary();
        fw::GiveFrameworkATurn();
    }
}

void RedrawSecondaryBelow(std::int32_t floor)
{
    while (SecondaryFactor < floor) {
        FindSecondary();
        fw::GiveFrameworkATurn();
    }
}

}  // namespace

void FindPrimary()
{
    // PrevPri is 0 at start-up, so the first operand of a run is never 0.
    std::int32_t x = PrevPri;
    while (x == PrevPri) {
        x = DrawOperand();
        fw::GiveFrameworkATurn();
    }
    PrimaryFactor = x;
    PrevPri = x;
}

void FindSecondary()
{
    SecondaryFactor = DrawOperand();
}

void FindResult()
{
    if (AddFunct) {
        if (doubdigit) {
            RedrawPrimaryBelow(10);
            RedrawSecondaryBelow(10);
        }
        if (tripdigit) {
            RedrawPrimaryBelow(100);
            RedrawSecondaryBelow(100);
        }
        Result = PrimaryFactor + SecondaryFactor;
    } else if (subFunct) {
        // Only the first operand has a floor: "57 - 3" is a fair double-digit problem.
        if (doubdigit)
            RedrawPrimaryBelow(10);
        if (tripdigit)
            RedrawPrimaryBelow(100);
        // The second operand is drawn again from its full range until the difference is
        // not negative; 0 - 0 is a fair problem.
        while (PrimaryFactor < SecondaryFactor) {
            FindSecondary();
            fw::GiveFrameworkATurn();
        }
        Result = PrimaryFactor - SecondaryFactor;
    }
}

}  // namespace mGlobals
