#include "save/save_data.h"
