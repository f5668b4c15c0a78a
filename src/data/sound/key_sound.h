#pragma once

namespace korvi::data {

// The click that accompanies a key press at the till (adding a product, "+", "−",
// removing a line, a small quantity, "Encaisser").
class KeySound
{
public:
    virtual ~KeySound() = default;

    // Plays the click, or does nothing; returns at once in either case.
    virtual void tap() = 0;
};

} // namespace korvi::data
