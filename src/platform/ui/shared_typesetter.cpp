/*
 * Builds the typesetter on the first call and returns the same one after.
 */
#include "platform/ui/shared_typesetter.h"

namespace velmora::ui {

typesetting::Typesetter& SharedTypesetter() {
    static typesetting::Typesetter typesetter;
    return typesetter;
}

}  // namespace velmora::ui
