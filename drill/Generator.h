#pragma once

// The problem generator. It keeps the problem in mGlobals (PrimaryFactor, SecondaryFactor,
// Result) and has no state of its own; PrevPri carries the repeat guard from call to call.
// Callers always call the three in this order, with nothing in between, then read the
// problem.
namespace mGlobals {

// A new first operand, never the value that the previous call produced.
void FindPrimary();
// A new second operand; it may equal the first or the previous one.
void FindSecondary();
// Re-draws operands that do not fit the level (and a second operand that would make a
// negative difference), then sets Result. Without an operation flag it changes nothing.
void FindResult();

}  // namespace mGlobals
