// A reason to stop packing, said with the file it concerns. The output is left as it was.
#pragma once

#include <stdexcept>

namespace velmora::pack {

struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace velmora::pack
