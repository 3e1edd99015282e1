// The standard headers most of the code base includes, precompiled once per build when
// SKY_PCH is on (the sanitizer build's default). Every file still includes what it uses:
// the release build compiles without this header and catches a missing include.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
