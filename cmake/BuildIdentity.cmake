# Writes the build's identity into OUT: the version and a hash of every file under src/ and
# assets/ (their paths and contents), so that two builds made from different sources or art
# never share one. Run at build time by the sky_launch target whenever one of those files changes.
#   cmake -DROOT=<source dir> -DVERSION=<x.y> -DOUT=<file.cpp> -P BuildIdentity.cmake
file(GLOB_RECURSE inputs RELATIVE ${ROOT} ${ROOT}/src/* ${ROOT}/assets/*)
list(SORT inputs)
set(listing "")
foreach(f IN LISTS inputs)
  file(SHA256 ${ROOT}/${f} h)
  string(APPEND listing "${f} ${h}\n")
endforeach()
string(SHA256 all "${listing}")
string(SUBSTRING ${all} 0 16 short)
set(text "// Made by cmake/BuildIdentity.cmake at build time.\n#include \"platform/launch/BuildIdentity.h\"\n\nnamespace sky {\nconst char* BuildIdentity::Get() { return \"skyclimb ${VERSION} ${short}\"; }\n}  // namespace sky\n")
file(WRITE ${OUT} "${text}")
