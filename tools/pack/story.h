// Reads one story folder ("1/" with App/, Main/ and Season_S/Seria_E/) into what is to be packed from it.
#pragma once

#include "pack/plan.h"
#include "pack/source_tree.h"

namespace velmora::pack {

// Refuses, with a PackError that names the file, a story without its descriptor or one of its required tables, and
// an episode without its script.
StoryPlan PlanStory(const SourceTree& stories, int number);

}  // namespace velmora::pack
