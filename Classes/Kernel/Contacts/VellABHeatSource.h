#pragma once
// Where the contact search reads the dial heat of numbers. The dialer's store of heats is the
// one the application installs at start-up (pf::Singletons::install<VellABHeatSource>); the
// base knows no heats. Lookups may come from the contacts model's reload on the work queue.
#include <cstdint>
#include <string>

class VellABHeatSource {
public:
    virtual ~VellABHeatSource() = default;

    static VellABHeatSource& GetInstance();

    // Whether any number has heat, so a caller asking for many numbers can skip them all.
    virtual bool hasHeats() const { return false; }
    // The heat of the number (any form), 0 without one.
    virtual int32_t heatOfNumber(const std::string& /*number*/) const { return 0; }
};
