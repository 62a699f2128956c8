#pragma once
// A display condition of a banner: which conditions apply and the state each must have.
struct CPushBannarTipsCondition {
    int iuseBits = 0;
    int ibitflag = 0;
};
