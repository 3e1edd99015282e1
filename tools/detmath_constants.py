#!/usr/bin/env python3
"""Derives the constants of src/platform/math/ (DetMath) and the reference table of its test.

    tools/detmath_constants.py constants   prints the polynomial coefficients, the pieces of
                                           pi/2 and the words of 2/pi, from 300-bit arithmetic
    tools/detmath_constants.py table       prints tests/platform/math/DetMathTable.inc: inputs
                                           and their correctly rounded results (float), or the
                                           300-bit value (double), as exact hex literals

Needs python3-mpmath. The polynomials are Chebyshev interpolants (mpmath.chebyfit) of the
remainders after the first terms, on the reduced ranges the functions use: sin and cos on
[0, (pi/4)^2] in s = x^2, atan on [0, tan(pi/8)^2].
"""
import sys

import mpmath as mp

mp.mp.prec = 300
PI = mp.pi


def fit(f, b, deg):
    return [float(c) for c in reversed(mp.chebyfit(f, [0, b], deg + 1))]  # lowest first


def worst_rel(g, ev, coeffs, b):
    worst = 0
    for i in range(1, 3001):
        x = mp.sqrt(b * i / 3000)
        worst = max(worst, abs(ev(x, x * x, coeffs) / g(x) - 1))
    return float(mp.log(worst, 2))


def horner(c, s):
    r = mp.mpf(0)
    for k in reversed(c):
        r = r * s + mp.mpf(k)
    return r


def rounded_bits(x, bits):
    e = mp.floor(mp.log(abs(x), 2))
    return mp.nint(x * 2 ** (bits - 1 - e)) / 2 ** (bits - 1 - e)


def constants():
    sin_r = lambda s: (mp.sin(mp.sqrt(s)) / mp.sqrt(s) - 1) / s if s else mp.mpf(-1) / 6
    cos_r = lambda s: (mp.cos(mp.sqrt(s)) - 1 + s / 2) / s ** 2 if s else mp.mpf(1) / 24
    atan_r = lambda s: (mp.atan(mp.sqrt(s)) / mp.sqrt(s) - 1) / s if s else mp.mpf(-1) / 3
    odd = lambda x, s, c: x + x * s * horner(c, s)
    even = lambda x, s, c: 1 - s / 2 + s * s * horner(c, s)
    quarter, tan8 = (PI / 4) ** 2, mp.tan(PI / 8) ** 2
    for name, r, b, deg, ev, g in [("SinForFloat", sin_r, quarter, 3, odd, mp.sin),
                                   ("CosForFloat", cos_r, quarter, 3, even, mp.cos),
                                   ("AtanUnit", atan_r, tan8, 6, odd, mp.atan),
                                   ("SinKernel (double)", sin_r, quarter, 6, odd, mp.sin),
                                   ("CosKernel (double)", cos_r, quarter, 6, even, mp.cos)]:
        c = fit(r, b, deg)
        print(f"{name}: relative error 2^{worst_rel(g, ev, c, b):.1f}")
        print("  " + ", ".join(float.hex(v) for v in c))
    rest = PI / 2
    for name in ("kPio2Hi", "kPio2Mid", "kPio2Low"):
        piece = rounded_bits(rest, 33)
        rest -= piece
        print(f"{name} = {float.hex(float(piece))}  (tail {float.hex(float(rest))})")
    for name, v in [("kInvPio2", 2 / PI), ("kPio4", PI / 4), ("kPio2", PI / 2), ("kPi", PI),
                    ("kTanPio8", mp.tan(PI / 8))]:
        print(f"{name} = {float.hex(float(v))}")
    v, words = 2 / PI, []
    for _ in range(8):
        v *= 2 ** 32
        w = int(mp.floor(v))
        words.append(w)
        v -= w
    print("kTwoOverPi = " + ", ".join("0x%08x" % w for w in words))


def f32(x):
    """x rounded to the nearest float (binary32), ties to even, as an exact mpf."""
    if x == 0:
        return mp.mpf(0)
    e = int(mp.floor(mp.log(abs(x), 2)))
    e = max(e, -126)
    scale = mp.mpf(2) ** (23 - e)
    return mp.nint(x * scale) / scale  # mp.nint rounds half to even


def hexd(x):
    mant, exp = float.hex(float(x)).split("p")
    mant = mant.rstrip("0").rstrip(".")
    return mant + "p" + exp


def hexf(x):
    return hexd(x) + "f"


# Inputs: small and middling angles, multiples of pi/2 as floats (the worst cancellations), the
# game's own ranges (degrees to radians, time-scaled), and huge floats up to FLT_MAX.
ANGLES = ["0x1p-10", "0x1.8p-5", "0.1", "0.5", "0.785398", "1", "1.5707964", "2", "3",
          "3.1415927", "4.712389", "6.2831855", "-0.3", "-2.5", "10", "-33.3", "100", "1000.25",
          "12345.678", "-98765.4", "1048575.9", "1048576", "2e6", "-3.5e7", "1e10",
          "-1e20", "1e30", "0x1p100", "3.4028235e38", "0x1.921fb6p+1", "0x1.921fb6p+2",
          "0x1.2d97c8p+3", "0x1.921fb6p+23", "-0x1.921fb6p+24", "0x1.99bc5cp+27", "0x1.6a09e6p-1"]
TANGENTS = ["0x1p-10", "0.1", "0.4142135", "0.4142136", "0.5", "0.75", "1", "-1", "1.5", "2.414213",
            "-3", "10", "1e3", "-1e6", "1e20", "3.4028235e38"]
POINTS = [("1", "1"), ("1", "-1"), ("-1", "-1"), ("-1", "1"), ("0.3", "0.4"), ("-0.3", "0.4"),
          ("5", "-12"), ("-5", "-12"), ("1e-30", "1"), ("1", "1e-30"), ("1e-30", "-1"),
          ("-1e30", "1e-30"), ("3", "0.001"), ("0x1.6b811cp+115", "0x1.cc8b34p+118"),
          ("-0x1.ae9a6p-11", "0x1.84f92p-3"), ("7", "7.0000005")]
UNITS = ["0x1p-10", "0.1", "-0.25", "0.5", "-0.5", "0.7071068", "0.9", "-0.99", "0.9999999", "1", "-1"]
HYPOTS = [("3", "4"), ("1e-30", "1e-30"), ("2e38", "2e38"), ("-5", "12"), ("1", "0x1p-13"), ("0.1", "0.2")]
FMODS = [("370", "360"), ("-370", "360"), ("725.5", "360"), ("1e10", "360"), ("-1e10", "3"), ("3e38", "0.7"),
         ("5", "0x1p-140"), ("0.5", "0.2"), ("-0.0000001", "360"), ("104.5", "104.5")]
# The hardest cases a search of random floats found (0.5002 ulp off): within the 1-ulp bound,
# though not correctly rounded.
HARD = [("Sin", "0x1.5282ccp+58"), ("Atan", "0x1.4d6d0ep-2"), ("Sin", "0x1.a3f10ap+26")]
DOUBLE_ANGLES = ["0.1", "1", "-2.5", "10", "100.125", "3141.5926", "-12345.678", "1570796.3",
                 "0x1.7122dap+7", "6.283185307179586", "1e7"]


def table():
    def parse(t):
        return mp.mpf(float.fromhex(t) if "0x" in t else float(t))

    def inp(t):
        return f32(parse(t))

    def unary(inputs, g):
        return [f"{{{hexf(inp(a))}, {hexf(f32(g(inp(a))))}}}" for a in inputs]

    def binary(pairs, g):
        return [f"{{{hexf(inp(a))}, {hexf(inp(b))}, {hexf(g(inp(a), inp(b)))}}}" for a, b in pairs]

    def double(inputs, g):
        return [f"{{{hexd(parse(a))}, {hexd(g(parse(a)))}}}" for a in inputs]

    c_fmod = lambda x, y: mp.sign(x) * mp.fmod(abs(x), abs(y))  # C's sign: that of x
    tables = [("Unary kSin", unary(ANGLES, mp.sin)), ("Unary kCos", unary(ANGLES, mp.cos)),
              ("Unary kAtan", unary(TANGENTS, mp.atan)),
              ("Binary kAtan2", binary(POINTS, lambda y, x: f32(mp.atan2(y, x)))),
              ("Unary kAsin", unary(UNITS, mp.asin)), ("Unary kAcos", unary(UNITS, mp.acos)),
              ("Binary kHypot", binary(HYPOTS, lambda x, y: f32(mp.sqrt(x * x + y * y)))),
              ("Binary kFmod", binary(FMODS, c_fmod)),
              ("Unary kSinHard", unary([a for n, a in HARD if n == "Sin"], mp.sin)),
              ("Unary kAtanHard", unary([a for n, a in HARD if n == "Atan"], mp.atan)),
              ("UnaryDouble kSinDouble", double(DOUBLE_ANGLES, mp.sin)),
              ("UnaryDouble kCosDouble", double(DOUBLE_ANGLES, mp.cos))]
    out = ["// Made by tools/detmath_constants.py table: inputs as floats (or doubles) and their results",
           "// correctly rounded from 300-bit arithmetic (doubles: the 300-bit value itself, rounded to",
           "// double).",
           "// clang-format off"]
    for name, rows in tables:
        out.append(f"constexpr {name}[] = {{")
        out += [f"    {r}," for r in rows]
        out.append("};")
    out.append("// clang-format on")
    print("\n".join(out))


if __name__ == "__main__":
    {"constants": constants, "table": table}[sys.argv[1] if len(sys.argv) > 1 else "constants"]()
