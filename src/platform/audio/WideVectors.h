#pragma once
// SKY_WIDE_VECTORS before a function with long loops over samples: on x86-64 Linux it is built
// twice, for the baseline's 4-wide vectors and for AVX2's 8-wide ones, and the loader picks the
// widest the processor has. Every lane does the very operations of a narrow one (contraction
// into fused multiply-adds is off for the whole build), so both give the same samples bit for bit.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
#define SKY_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define SKY_WIDE_VECTORS
#endif
