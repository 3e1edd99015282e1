#pragma once
// BuildIdentity: which build this is, as recordings name it: "skyclimb <version> <hash>",
// the hash taken at build time over every file of src/ and assets/. A recording made by a
// build with another identity cannot be trusted to re-simulate, and is refused.
namespace sky {

class BuildIdentity {
 public:
  static const char* Get();
};

}  // namespace sky
