#include "drill/Generator.h"

#include "common/mGlobals.h"
#include "framework/Outside.h"
#include "framework/testing/RecordingOutside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Operation { Addition, Subtraction, Neither };
enum class Digits { Single, Double, Triple, NoFlag };

void SetLevel(Operation operation, Digits digits)
{
    mGlobals::AddFunct = operation == Operation::Addition;
    mGlobals::subFunct = operation == Operation::Subtraction;
    mGlobals::singdigit = digits == Digits::Single;
    mGlobals::doubdigit = digits == Digits::Double;
    mGlobals::tripdigit = digits == Digits::Triple;
}

// A draw of this size gives operands from 0 to Scale - 1.
int Scale(Digits digits)
{
    switch (digits) {
    case Digits::Single: return 10;
    case Digits::Double: return 100;
    case Digits::Triple: return 1000;
    case Digits::NoFlag: return 100;
    }
    return 0;
}

// The number scaled by 100 is always drawn; a digit flag adds the draw that replaces it.
int RndCallsPerDraw(Digits digits)
{
    return digits == Digits::NoFlag ? 1 : 2;
}

struct Problem {
    int primary;
    int secondary;
    int result;
    bool operator==(const Problem& other) const
    {
        return primary == other.primary && secondary == other.secondary && result == other.result;
    }
};

std::ostream& operator<<(std::ostream& os, const Problem& p)
{
    return os << "{" << p.primary << ", " << p.secondary << " -> " << p.result << "}";
}

Problem CurrentProblem()
{
    return {mGlobals::PrimaryFactor, mGlobals::SecondaryFactor, mGlobals::Result};
}

Problem NextProblem()
{
    mGlobals::FindPrimary();
    mGlobals::FindSecondary();
    mGlobals::FindResult();
    return CurrentProblem();
}

// Counts the draws, so that a test can bound the re-draw loops and check that a scripted
// queue was used up exactly, with nothing taken from the seeded source behind it.
class CountingOutside : public fw::testing::RecordingOutside {
public:
    double Rnd() override
    {
        ++rndCalls;
        return RecordingOutside::Rnd();
    }
    std::int64_t rndCalls = 0;
};

class GeneratorTest : public testing::Test {
protected:
    GeneratorTest() { mGlobals::ResetForNewRun(); }

    CountingOutside outside;
    fw::OutsideScope scope{outside};
};

// ---------------------------------------------------------------------------------------
// Many seeded problems per level: every problem fits, every value turns up, loops end.

constexpr int kProblems = 100000;
// Sane bounds on the draws. A problem takes a handful on average. The longest loop is a
// subtraction from 0 without a digit flag: only a draw of 0 (1.5 in 100) ends it, so some
// of the 1,500 or so such problems take several hundred draws, yet 2,000 is out of reach.
// A loop that did not end would blow these bounds by orders of magnitude.
constexpr double kMeanRndCallsPerProblemAtMost = 16.0;
constexpr std::int64_t kRndCallsPerProblemAtMost = 2000;

struct Range {
    int lo;
    int hi;
    bool Holds(int value) const { return value >= lo && value <= hi; }
};

struct LevelCase {
    const char* name;
    Operation operation;
    Digits digits;
    // Every problem lies within these.
    Range primary;
    Range secondary;
    Range result;
    // Every value of these turns up among the problems (every value of `primary` too).
    // Sums near either end, and a difference's second operand near the top, need rare
    // operands together; these stop where each value is still expected some 30 times.
    Range secondarySeen;
    Range resultSeen;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const LevelCase kLevels[] = {
    // name                      operation              digits          primary     secondary   result       secondarySeen resultSeen
    {"AdditionSingle",          Operation::Addition,    Digits::Single, {0, 9},     {0, 9},     {0, 18},     {0, 9},     {0, 18}},
    {"AdditionDouble",          Operation::Addition,    Digits::Double, {10, 99},   {10, 99},   {20, 198},   {10, 99},   {22, 190}},
    {"AdditionTriple",          Operation::Addition,    Digits::Triple, {100, 999}, {100, 999}, {200, 1998}, {100, 999}, {500, 1700}},
    {"SubtractionSingle",       Operation::Subtraction, Digits::Single, {0, 9},     {0, 9},     {0, 9},      {0, 9},     {0, 9}},
    {"SubtractionDouble",       Operation::Subtraction, Digits::Double, {10, 99},   {0, 99},    {0, 99},     {0, 90},    {0, 90}},
    {"SubtractionTriple",       Operation::Subtraction, Digits::Triple, {100, 999}, {0, 999},   {0, 999},    {0, 650},   {0, 650}},
    {"NoDigitFlagAddition",     Operation::Addition,    Digits::NoFlag, {0, 99},    {0, 99},    {0, 198},    {0, 99},    {5, 190}},
    {"NoDigitFlagSubtraction",  Operation::Subtraction, Digits::NoFlag, {0, 99},    {0, 99},    {0, 99},     {0, 90},    {0, 90}},
};
// clang-format on

void ExpectEveryValueSeen(const std::vector<int>& counts, Range range, const char* what)
{
    for (int value = range.lo; value <= range.hi; ++value) {
        if (counts[value] == 0) {
            ADD_FAILURE() << what << " " << value << " never turned up";
            return;
        }
    }
}

class GeneratorLevels : public GeneratorTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(GeneratorLevels, SeededProblemsFitTheirLevel)
{
    const LevelCase& level = GetParam();
    outside.Seed(20261214);
    SetLevel(level.operation, level.digits);

    // Large enough for the largest sum, 999 + 999.
    std::vector<int> primaries(2000), secondaries(2000), results(2000);
    std::int64_t fewestCalls = std::numeric_limits<std::int64_t>::max();
    std::int64_t mostCalls = 0;

    for (int i = 0; i < kProblems; ++i) {
        const std::int32_t previous = mGlobals::PrevPri;
        const std::int64_t callsBefore = outside.rndCalls;
        mGlobals::FindPrimary();
        ASSERT_NE(mGlobals::PrimaryFactor, previous) << "problem " << i;
        mGlobals::FindSecondary();
        mGlobals::FindResult();
        const Problem p = CurrentProblem();
        const std::int64_t calls = outside.rndCalls - callsBefore;
        fewestCalls = std::min(fewestCalls, calls);
        mostCalls = std::max(mostCalls, calls);

        ASSERT_TRUE(level.primary.Holds(p.primary)) << "problem " << i << ": " << p;
        ASSERT_TRUE(level.secondary.Holds(p.secondary)) << "problem " << i << ": " << p;
        ASSERT_TRUE(level.result.Holds(p.result)) << "problem " << i << ": " << p;
        if (level.operation == Operation::Addition) {
            ASSERT_EQ(p.result, p.primary + p.secondary) << "problem " << i;
        } else {
            ASSERT_LE(p.secondary, p.primary) << "problem " << i;
            ASSERT_EQ(p.result, p.primary - p.secondary) << "problem " << i;
        }
        ASSERT_EQ(mGlobals::PrevPri, p.primary) << "problem " << i;
        ++primaries[p.primary];
        ++secondaries[p.secondary];
        ++results[p.result];
    }

    ExpectEveryValueSeen(primaries, level.primary, "first operand");
    ExpectEveryValueSeen(secondaries, level.secondarySeen, "second operand");
    ExpectEveryValueSeen(results, level.resultSeen, "result");

    const double meanCalls = static_cast<double>(outside.rndCalls) / kProblems;
    EXPECT_GE(fewestCalls, 2 * RndCallsPerDraw(level.digits));
    EXPECT_LE(mostCalls, kRndCallsPerProblemAtMost);
    EXPECT_LE(meanCalls, kMeanRndCallsPerProblemAtMost);
    std::ostringstream figures;
    figures << "mean " << meanCalls << ", fewest " << fewestCalls << ", most " << mostCalls;
    RecordProperty("RndCallsPerProblem", figures.str());
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratorLevels, testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// A single draw, without any floor: the range and the weights of rounding to the nearest.

struct DrawCase {
    const char* name;
    Digits digits;
};

void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.name;
}

const DrawCase kDraws[] = {
    {"Single", Digits::Single},
    {"Double", Digits::Double},
    {"Triple", Digits::Triple},
    {"NoDigitFlag", Digits::NoFlag},
};

class OperandDraws : public GeneratorTest, public testing::WithParamInterface<DrawCase> {};

// int(r x N) reaches 0 and N only from half a step, so after less one and the floor at
// zero, 0 comes 1.5 times as often as a middle value and the top value half as often.
TEST_P(OperandDraws, RoundToTheNearestWeighsTheEnds)
{
    constexpr int kDrawCount = 1000000;
    const int scale = Scale(GetParam().digits);
    outside.Seed(99);
    SetLevel(Operation::Addition, GetParam().digits);

    std::vector<int> counts(scale);
    for (int i = 0; i < kDrawCount; ++i) {
        mGlobals::FindSecondary();
        ASSERT_GE(mGlobals::SecondaryFactor, 0) << "draw " << i;
        ASSERT_LT(mGlobals::SecondaryFactor, scale) << "draw " << i;
        ++counts[mGlobals::SecondaryFactor];
    }
    EXPECT_EQ(outside.rndCalls, std::int64_t{kDrawCount} * RndCallsPerDraw(GetParam().digits));
    ExpectEveryValueSeen(counts, {0, scale - 1}, "operand");

    double middle = 0;
    for (int value = 1; value <= scale - 2; ++value)
        middle += counts[value];
    middle /= scale - 2;
    EXPECT_NEAR(counts[0] / middle, 1.5, 0.25);
    EXPECT_NEAR(counts[scale - 1] / middle, 0.5, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OperandDraws, testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The repeat guard holds across problems, rounds, levels and operations.

TEST_F(GeneratorTest, FirstOperandNeverRepeatsAcrossRoundsLevelsAndOperations)
{
    struct Setting {
        Operation operation;
        Digits digits;
    };
    std::vector<Setting> settings;
    for (Operation operation : {Operation::Addition, Operation::Subtraction, Operation::Neither})
        for (Digits digits : {Digits::Single, Digits::Double, Digits::Triple, Digits::NoFlag})
            settings.push_back({operation, digits});

    outside.Seed(5);
    std::mt19937 pick(11);  // which setting each round uses
    std::uniform_int_distribution<std::size_t> anySetting(0, settings.size() - 1);
    // 0 at the start of a run, so this also checks that the first operand is never 0.
    std::int32_t previous = mGlobals::PrevPri;
    for (int round = 0; round < 10000; ++round) {
        const Setting& setting = settings[anySetting(pick)];
        SetLevel(setting.operation, setting.digits);
        for (int problem = 0; problem < 10; ++problem) {
            mGlobals::FindPrimary();
            ASSERT_NE(mGlobals::PrimaryFactor, previous) << "round " << round << ", problem " << problem;
            mGlobals::FindSecondary();
            mGlobals::FindResult();
            // A floor's re-draw is a call of its own and leaves its own value behind.
            ASSERT_EQ(mGlobals::PrevPri, mGlobals::PrimaryFactor) << "round " << round << ", problem " << problem;
            previous = mGlobals::PrevPri;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Problems from chosen random numbers.

// An operand of 0 that comes from int(r x N) = 0; a plain 0 in a script comes from 1.
constexpr int kZeroFromRoundedZero = -1;
// The number scaled by 100 that a digit flag's draw replaces; as an operand it would be 98.
constexpr double kReplacedRandom = 0.99;

double RandomFor(int operand, int scale)
{
    if (operand == kZeroFromRoundedZero)
        return 0.2 / scale;
    return (operand + 0.75) / scale;  // rounds to operand + 1
}

struct ScriptedCase {
    const char* name;
    Operation operation;
    Digits digits;
    // The operands that the draws give, in the order the generator draws them, per problem.
    std::vector<std::vector<int>> draws;
    std::vector<Problem> problems;
    int resultBefore = 0;
};

void PrintTo(const ScriptedCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const std::vector<ScriptedCase> kScripted = {
    // PrevPri starts at 0: both ways of drawing 0 are refused.
    {"FirstOperandOfARunIsNeverZero", Operation::Addition, Digits::Single,
     {{kZeroFromRoundedZero, 0, 3, 5}},
     {{3, 5, 8}}},
    // The repeat guard is on the first operand only.
    {"FirstOperandRedrawnWhenItRepeats", Operation::Addition, Digits::Single,
     {{6, 1}, {6, 6, 2, 1}},
     {{6, 1, 7}, {2, 1, 3}}},
    {"OperandsMayBeEqual", Operation::Addition, Digits::Single,
     {{4, 4}},
     {{4, 4, 8}}},
    // 5 is refused by the floor; its re-draw only has to differ from 5, so 45 comes again.
    {"DoubleAdditionMayRepeatFirstOperandAfterFloor", Operation::Addition, Digits::Double,
     {{45, 30}, {5, 20, 45}},
     {{45, 30, 75}, {45, 20, 65}}},
    // The first operand is raised above the floor before the second.
    {"DoubleAdditionFloorsFirstThenSecond", Operation::Addition, Digits::Double,
     {{5, 3, 45, 10}},
     {{45, 10, 55}}},
    {"TripleAdditionFloorsSecondOperand", Operation::Addition, Digits::Triple,
     {{420, 42, 7, 100}},
     {{420, 100, 520}}},
    {"DoubleSubtractionKeepsSecondBelowFloor", Operation::Subtraction, Digits::Double,
     {{57, 3}},
     {{57, 3, 54}}},
    {"TripleSubtractionFloorsFirstOperandOnly", Operation::Subtraction, Digits::Triple,
     {{42, 7, 250}},
     {{250, 7, 243}}},
    {"SubtractionRedrawsSecondUntilNotGreater", Operation::Subtraction, Digits::Double,
     {{57, 80, 58, 57}},
     {{57, 57, 0}}},
    {"SingleSubtractionFromZeroRedrawsSecondToZero", Operation::Subtraction, Digits::Single,
     {{4, 2}, {0, 7, 3, kZeroFromRoundedZero}},
     {{4, 2, 2}, {0, 0, 0}}},
    // One random number per draw, and nothing is floored but at 0.
    {"NoDigitFlagAdditionHasNoFloor", Operation::Addition, Digits::NoFlag,
     {{kZeroFromRoundedZero, 4, 0}},
     {{4, 0, 4}}},
    {"NoDigitFlagSubtractionHasNoFloor", Operation::Subtraction, Digits::NoFlag,
     {{5, 8, 99, 5}},
     {{5, 5, 0}}},
    // The double-digit floor belongs to the operations: without one nothing is re-drawn.
    {"NoOperationFlagChangesNothing", Operation::Neither, Digits::Double,
     {{5, 3}},
     {{5, 3, 1234}},
     1234},
};
// clang-format on

class ScriptedProblems : public GeneratorTest, public testing::WithParamInterface<ScriptedCase> {};

TEST_P(ScriptedProblems, ComeOutAsScripted)
{
    const ScriptedCase& c = GetParam();
    SetLevel(c.operation, c.digits);
    mGlobals::Result = c.resultBefore;
    std::int64_t queued = 0;
    for (const std::vector<int>& problem : c.draws) {
        for (int operand : problem) {
            if (c.digits != Digits::NoFlag) {
                outside.randoms.push_back(kReplacedRandom);
                ++queued;
            }
            outside.randoms.push_back(RandomFor(operand, Scale(c.digits)));
            ++queued;
        }
    }

    for (std::size_t i = 0; i < c.problems.size(); ++i) {
        EXPECT_EQ(NextProblem(), c.problems[i]) << "problem " << i;
        EXPECT_EQ(mGlobals::PrevPri, mGlobals::PrimaryFactor) << "problem " << i;
    }
    // Exactly the scripted numbers were drawn: none left over, none from the seeded source.
    EXPECT_TRUE(outside.randoms.empty()) << outside.randoms.size() << " left over";
    EXPECT_EQ(outside.rndCalls, queued);
}

INSTANTIATE_TEST_SUITE_P(Draws, ScriptedProblems, testing::ValuesIn(kScripted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
