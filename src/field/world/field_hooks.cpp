// The field's hooks, empty until the field scene wires them.
#include "field/world/field_hooks.h"

namespace ost {

constinit TFieldHooks FieldHooks{};

}  // namespace ost
