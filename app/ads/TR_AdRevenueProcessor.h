#pragma once

namespace trelvik {

// The revenue of shown ads, created with the ads system. A small entry so
// far: the lifetime revenue it will hold.
class TR_AdRevenueProcessor {
public:
    double LifetimeRevenue() const { return _lifetimeRevenue; }

private:
    double _lifetimeRevenue = 0;
};

}  // namespace trelvik
