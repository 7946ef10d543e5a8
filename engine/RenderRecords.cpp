/*
 * Defines the error contexts of Sprite, Plate and Strip, each named after its struct.
 */
#include "engine/Plate.h"
#include "engine/Sprite.h"
#include "engine/Strip.h"

namespace engine {

const platform::ErrorContext Sprite::errors("struct Sprite");
const platform::ErrorContext Plate::errors("struct Plate");
const platform::ErrorContext Strip::errors("struct Strip");

}  // namespace engine
