// The object that carries the precompiled standard headers (see StdHeaders.h).
