/*
 * Defines Color's shared error context, labelled with the struct's name.
 */
#include "engine/Color.h"

namespace engine {

const platform::ErrorContext Color::errors("struct Color");

}  // namespace engine
