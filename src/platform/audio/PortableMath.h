#pragma once

namespace platform {

// exp, log, sin and cos from IEEE 754 basic arithmetic only, which rounds the same on every machine:
// what is built on these comes out bit for bit the same whichever libm the program links (libm's
// functions are only faithfully rounded, and implementations differ in the last bit). Accurate to a
// few units in the last place; built for the synthesiser's constants and per-sample angles, not speed.
class PortableMath {
public:
    struct SinCos {
        double sin;
        double cos;
    };

    // 0 below -745 and infinity above 709.8, as std::exp.
    static double Exp(double x);
    // x > 0; -infinity for 0, NaN below.
    static double Log(double x);
    // |x| up to 1e6 radians (NaN beyond); quickest within pi / 4.
    static SinCos SinCosOf(double x);
};

}  // namespace platform
