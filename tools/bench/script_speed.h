// How fast the script reader takes a long script: parsing it, and the commands and conditions that steer it.
#pragma once

namespace velmora::bench {

struct ScriptSpeed {
    double openMilliseconds = 0;
    double linesPerSecond = 0;
};

// A script of 100,000 lines, opened and then read line by line with every condition tested.
ScriptSpeed MeasureScript();

}  // namespace velmora::bench
